/*
 * Encodes data with libzint and draws the resulting symbol at any size. encode copies the shapes
 * and the text out of the zint symbol, which is freed on return, so a ReportBarcode does not
 * depend on the library afterwards. paint scales those shapes into a target rectangle, and toImage
 * uses paint on a picture of its own. An empty m_size marks a failed symbol, for which both draw
 * nothing.
 */
#include "output/ReportBarcode.h"

#include "output/ZintLibrary.h"

#include <QPainter>
#include <QPainterPath>

#include <cmath>
#include <memory>

namespace wms {

namespace {
// Frees the symbol on each way out of encode, and with it the vector that hangs from it.
struct SymbolDeleter
{
    // Only made after the library loaded.
    void operator()(zint_symbol *symbol) const { zintLibrary()->destroy(symbol); }
};
} // namespace

ReportBarcode ReportBarcode::encode(int symbology, const QString &data, bool showText, QString *error)
{
    ReportBarcode barcode;
    // Kept even when encoding fails. The early returns leave m_size empty, so the caller sees
    // isNull.
    barcode.m_data = data;
    if (data.isEmpty()) {
        if (error)
            *error = QStringLiteral("no data to encode");
        return barcode;
    }
    QString missing;
    const ZintLibrary *zint = zintLibrary(&missing);
    if (!zint) {
        if (error)
            *error = missing;
        return barcode;
    }
    std::unique_ptr<zint_symbol, SymbolDeleter> symbol(zint->create());
    if (!symbol) {
        if (error)
            *error = QStringLiteral("out of memory");
        return barcode;
    }
    symbol->symbology = symbology;
    // The bars only: the layout prints the human-readable line itself.
    symbol->show_hrt = 0;
    // Tells zint that the bytes are UTF-8, matching the conversion below.
    symbol->input_mode = UNICODE_MODE;
    // Makes the blank margin part of the symbol's width and height, so it is scaled along with the
    // bars.
    symbol->output_options |= BARCODE_QUIET_ZONES;
    const QByteArray utf8 = data.toUtf8();
    const int status = zint->encode_and_buffer_vector(symbol.get(), reinterpret_cast<const unsigned char *>(utf8.constData()),
                                                         int(utf8.size()), 0);
    // Codes below ZINT_ERROR are warnings, and the symbol is still used; a missing vector counts
    // as a failure too.
    if (status >= ZINT_ERROR || !symbol->vector) {
        if (error)
            *error = QString::fromUtf8(symbol->errtxt);
        return barcode;
    }
    const zint_vector *vector = symbol->vector;
    barcode.m_size = QSizeF(vector->width, vector->height);
    barcode.m_twoDimensional = zint->cap(symbology, ZINT_CAP_FIXED_RATIO) != 0;
    for (auto *r = vector->rectangles; r; r = r->next)
        if (r->colour == -1 || r->colour == 7) // foreground or black
            barcode.m_bars << QRectF(r->x, r->y, r->width, r->height);
    for (auto *h = vector->hexagons; h; h = h->next)
        barcode.m_hexagons << qMakePair(QPointF(h->x, h->y), double(h->diameter));
    // Circles with a colour set are background ones and are left out.
    for (auto *c = vector->circles; c; c = c->next)
        if (!c->colour)
            barcode.m_dots << qMakePair(QPointF(c->x, c->y), double(c->diameter));
    if (showText)
        barcode.m_humanText = QString::fromUtf8(reinterpret_cast<const char *>(symbol->text));
    return barcode;
}

void ReportBarcode::paint(QPainter &painter, const QRectF &target) const
{
    // Also keeps the divisions below from dividing by zero.
    if (isNull() || target.isEmpty())
        return;
    double sx = target.width() / m_size.width();
    double sy = target.height() / m_size.height();
    QPointF origin = target.topLeft();
    if (m_twoDimensional) {
        // The smaller scale fits both ways and the rest is shared out as margin: a 20 by 20 symbol
        // in a 100 by 60 target gets scale 3, is drawn 60 by 60 and starts 20 from the left.
        const double s = std::min(sx, sy);
        origin += QPointF((target.width() - m_size.width() * s) / 2, (target.height() - m_size.height() * s) / 2);
        sx = sy = s;
    }
    painter.save();
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::black);
    // Without smoothing the bars keep hard edges instead of grey ones.
    painter.setRenderHint(QPainter::Antialiasing, false);
    for (const QRectF &bar : m_bars)
        painter.drawRect(QRectF(origin.x() + bar.x() * sx, origin.y() + bar.y() * sy, bar.width() * sx, bar.height() * sy));
    for (const auto &[centre, diameter] : m_dots)
        painter.drawEllipse(QPointF(origin.x() + centre.x() * sx, origin.y() + centre.y() * sy), diameter * sx / 2,
                            diameter * sy / 2);
    for (const auto &[centre, diameter] : m_hexagons) {
        QPainterPath path;
        for (int i = 0; i < 6; ++i) {
            // Corners lie at 30, 90, 150 degrees and so on, half a diameter from the centre, so
            // the hexagon stands on a point.
            const double angle = M_PI / 3 * i + M_PI / 6;
            const QPointF p(origin.x() + (centre.x() + diameter / 2 * std::cos(angle)) * sx,
                            origin.y() + (centre.y() + diameter / 2 * std::sin(angle)) * sy);
            i ? path.lineTo(p) : path.moveTo(p);
        }
        path.closeSubpath();
        painter.drawPath(path);
    }
    painter.restore();
}

QImage ReportBarcode::toImage(int moduleSize) const
{
    if (isNull())
        return {};
    // Rounded up so that no part is cut off: a height of 10.1 units at 4 pixels each is 40.4 and
    // becomes 41.
    const QSize pixels(int(std::ceil(m_size.width() * moduleSize)), int(std::ceil(m_size.height() * moduleSize)));
    QImage image(pixels, QImage::Format_RGB32);
    // A new QImage holds undefined pixels, and paint draws only the black parts, so the background
    // must be filled first.
    image.fill(Qt::white);
    QPainter painter(&image);
    paint(painter, QRectF(QPointF(0, 0), QSizeF(pixels)));
    return image;
}

} // namespace wms
