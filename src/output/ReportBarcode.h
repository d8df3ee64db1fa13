#pragma once

#include <QImage>
#include <QList>
#include <QRectF>
#include <QString>

class QPainter;

namespace wms {

// One barcode symbol encoded by libzint, kept as the symbol's bars (in the
// symbol's own units) so that it prints sharp on any device. The
// human-readable line is not drawn with the bars: it is kept as text
// (humanText) for the layout to print under them, fitted to the box like any
// other text, so that long data is never cut or run past the box.
class ReportBarcode
{
public:
    // Encodes data as the zint symbology; an empty symbol (with the reason)
    // when the data cannot be encoded in it. showText keeps the symbology's
    // human-readable line (check digits and the like as zint forms it).
    static ReportBarcode encode(int symbology, const QString &data, bool showText, QString *error = nullptr);

    bool isNull() const { return m_size.isEmpty(); }
    QSizeF size() const { return m_size; }
    QString data() const { return m_data; }
    // The human-readable line to print under the bars; empty when it is not
    // shown or the symbology has none (two-dimensional symbols).
    QString humanText() const { return m_humanText; }

    // Draws the symbol into target, scaled to fit and keeping its quiet zone.
    // Two-dimensional symbols keep their aspect; linear ones stretch.
    void paint(QPainter &painter, const QRectF &target) const;
    // The symbol as a picture, moduleSize pixels per symbol unit.
    QImage toImage(int moduleSize = 4) const;

private:
    QSizeF m_size;
    QList<QRectF> m_bars;
    QList<QPair<QPointF, double>> m_dots;     // circles (MaxiCode and the like): centre, diameter
    QList<QPair<QPointF, double>> m_hexagons; // centre, diameter
    QString m_data;
    QString m_humanText;
    bool m_twoDimensional = false;
};

} // namespace wms
