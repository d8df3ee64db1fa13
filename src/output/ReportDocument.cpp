/*
 * Draws a laid-out report onto any Qt paint device, turning millimetre positions into device
 * pixels. Whole-document output to a paged device and the rendering of one page as a picture both
 * go through the same page painter, so they differ only in the target rectangle and resolution
 * they hand it. That painter takes its scale from the target and draws the items in list order,
 * later ones over earlier ones. The document itself is only read, and page indexes count from 0
 * while the print range counts from 1.
 */
#include "output/ReportDocument.h"

#include "output/ReportBarcode.h"

#include <QFont>
#include <QPagedPaintDevice>
#include <QPainter>

#include <cmath>

namespace wms {

QSizeF ReportDocument::paperSize() const
{
    const QSizeF size = pageSize.size(QPageSize::Millimeter);
    // A4 is 210 x 297 mm upright, so landscape gives 297 x 210.
    return orientation == QPageLayout::Landscape ? size.transposed() : size;
}

QPageLayout ReportDocument::pageLayout() const
{
    // The template places everything itself: the device gets the whole sheet.
    return QPageLayout(pageSize, orientation, QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
}

namespace {

// The size follows the scale of the target, not just the device: 10 pt on a 300 dpi device at full
// size is about 41.7 pixels and comes back as 10 pt, while a target half as wide gives 5 pt. The
// floor of 0.5 keeps the size positive, as Qt requires.
QFont fontFor(const ReportTextStyle &style, double pixelsPerMm, const QPaintDevice *device)
{
    QFont font(style.fontFamily);
    // Point sizes are absolute; the device converts points to pixels at its
    // own resolution, so the size is expressed in that device's points.
    const double pixels = style.fontSize / 72.0 * 25.4 * pixelsPerMm;
    const int dpi = device ? device->logicalDpiY() : 96;
    font.setPointSizeF(std::max(0.5, pixels * 72.0 / dpi));
    font.setBold(style.bold);
    font.setItalic(style.italic);
    font.setUnderline(style.underline);
    return font;
}

QPen penFor(const ReportDrawItem &item, double pixelsPerMm)
{
    // Zero width means no outline: a box can still show its fill, a line vanishes.
    if (item.penWidth <= 0)
        return Qt::NoPen;
    QPen pen(item.penColor, std::max(0.5, item.penWidth * pixelsPerMm), item.penStyle);
    // Flat caps end a line exactly at its end points; Qt's default square cap would lengthen it by
    // half the pen width at each end.
    pen.setCapStyle(Qt::FlatCap);
    return pen;
}

} // namespace

void ReportDocument::paintPage(QPainter &painter, int index, const QRectF &target) const
{
    if (index < 0 || index >= pages.size())
        return;
    const QSizeF paper = paperSize();
    // One scale from the width serves both directions, so the target must have the paper's
    // proportions.
    const double scale = target.width() / paper.width(); // device pixels per mm
    auto map = [&](const QRectF &mm) {
        return QRectF(target.x() + mm.x() * scale, target.y() + mm.y() * scale, mm.width() * scale, mm.height() * scale);
    };
    auto mapPoint = [&](const QPointF &mm) { return QPointF(target.x() + mm.x() * scale, target.y() + mm.y() * scale); };

    painter.save();
    for (const ReportDrawItem &item : pages.at(index).items) {
        const QRectF r = map(item.rect);
        switch (item.kind) {
        case ReportDrawItem::Text: {
            // The background comes before the empty test, so a field without text still shows its
            // colour.
            if (item.style.background.isValid())
                painter.fillRect(r, item.style.background);
            if (item.text.isEmpty())
                break;
            const QFont font = fontFor(item.style, scale, painter.device());
            painter.setFont(font);
            painter.setPen(item.style.color);
            // The layout fitted every text to its box (docs/report-templates.md,
            // "Long values"), measured at print resolution; on a device whose
            // font hinting makes it a little wider (a preview on screen) it
            // runs over and shows whole: drawText clips to its rectangle
            // unless told not to.
            int flags = int(item.style.align | item.style.valign) | Qt::TextDontClip;
            // Lines already broken by the layout are joined without word wrap, so that the device
            // cannot break them again.
            if (!item.lines.isEmpty())
                painter.drawText(r, flags, item.lines.join(u'\n'));
            else
                painter.drawText(r, item.style.wrap ? flags | Qt::TextWordWrap : flags, item.text);
            break;
        }
        case ReportDrawItem::Line:
            painter.setPen(penFor(item, scale));
            painter.drawLine(QLineF(mapPoint(item.line.p1()), mapPoint(item.line.p2())));
            break;
        case ReportDrawItem::Box:
            painter.setPen(penFor(item, scale));
            painter.setBrush(item.fill.isValid() ? QBrush(item.fill) : QBrush(Qt::NoBrush));
            if (item.radius > 0)
                painter.drawRoundedRect(r, item.radius * scale, item.radius * scale);
            else
                painter.drawRect(r);
            painter.setBrush(Qt::NoBrush);
            break;
        case ReportDrawItem::Image: {
            if (item.image.isNull())
                break;
            QRectF place = r;
            if (item.keepAspect) {
                // A square picture in a 40 x 20 box becomes 20 x 20 and starts 10 from the left
                // edge.
                const QSizeF size = QSizeF(item.image.size()).scaled(r.size(), Qt::KeepAspectRatio);
                place = QRectF(r.x() + (r.width() - size.width()) / 2, r.y() + (r.height() - size.height()) / 2,
                               size.width(), size.height());
            }
            painter.drawImage(place, item.image);
            break;
        }
        case ReportDrawItem::Barcode:
            if (item.barcode)
                item.barcode->paint(painter, r);
            break;
        }
    }
    painter.restore();
}

bool ReportDocument::paintAll(QPagedPaintDevice &device, int fromPage, int toPage) const
{
    // Set before the painter begins, so that the first sheet already has the right size and
    // orientation.
    device.setPageLayout(pageLayout());
    QPainter painter;
    if (!painter.begin(&device))
        return false;
    const int first = std::max(1, fromPage);
    // With 5 pages, a range of 2 to 9 prints 2 to 5; a toPage of 0 runs to the last page.
    const int last = toPage > 0 ? std::min(toPage, pageCount()) : pageCount();
    const double pixelsPerMm = device.logicalDpiX() / 25.4;
    const QSizeF paper = paperSize();
    const QRectF target(0, 0, paper.width() * pixelsPerMm, paper.height() * pixelsPerMm);
    bool ok = true;
    for (int page = first; page <= last; ++page) {
        // Beginning the painter already opened the first sheet, so a new one is asked for only
        // between pages.
        if (page > first && !device.newPage()) {
            ok = false;
            break;
        }
        paintPage(painter, page - 1, target);
    }
    // end() stands first so that it runs even after a failed page.
    return painter.end() && ok;
}

// A4 at 96 dpi gives 794 x 1123 pixels. An index out of range returns a blank white sheet.
QImage ReportDocument::renderPage(int index, double dotsPerInch) const
{
    const QSizeF paper = paperSize();
    const double pixelsPerMm = dotsPerInch / 25.4;
    QImage image(QSize(int(std::lround(paper.width() * pixelsPerMm)), int(std::lround(paper.height() * pixelsPerMm))),
                 QImage::Format_RGB32);
    const int dotsPerMeter = int(std::lround(dotsPerInch / 0.0254));
    image.setDotsPerMeterX(dotsPerMeter);
    image.setDotsPerMeterY(dotsPerMeter);
    // A new QImage holds undefined pixels, so the paper must be filled before painting.
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    paintPage(painter, index, QRectF(QPointF(0, 0), QSizeF(image.size())));
    painter.end();
    return image;
}

} // namespace wms
