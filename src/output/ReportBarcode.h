#pragma once

#include <QImage>
#include <QList>
#include <QRectF>
#include <QString>

class QPainter;

namespace wms {

// One barcode symbol encoded by libzint, kept as the symbol's bars (in the
// symbol's own units) so that it prints sharp on any device.
class ReportBarcode
{
public:
    // Encodes data as the zint symbology; an empty symbol (with the reason)
    // when the data cannot be encoded in it.
    static ReportBarcode encode(int symbology, const QString &data, bool showText, QString *error = nullptr);

    bool isNull() const { return m_size.isEmpty(); }
    QSizeF size() const { return m_size; }
    QString data() const { return m_data; }

    // Draws the symbol into target, scaled to fit and keeping its quiet zone.
    // Two-dimensional symbols keep their aspect; linear ones stretch.
    void paint(QPainter &painter, const QRectF &target) const;
    // The symbol as a picture, moduleSize pixels per symbol unit.
    QImage toImage(int moduleSize = 4) const;

private:
    struct Text
    {
        QPointF position;
        double fontSize = 0;
        int halign = 0;
        QString text;
    };
    QSizeF m_size;
    QList<QRectF> m_bars;
    QList<QPair<QPointF, double>> m_dots;     // circles (MaxiCode and the like): centre, diameter
    QList<QPair<QPointF, double>> m_hexagons; // centre, diameter
    QList<Text> m_texts;
    QString m_data;
    bool m_twoDimensional = false;
};

} // namespace wms
