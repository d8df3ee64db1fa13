#pragma once

#include "output/ReportTemplate.h"

#include <QImage>
#include <QLineF>
#include <QList>
#include <QPageLayout>
#include <QRectF>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <memory>

class QPainter;
class QPagedPaintDevice;

namespace wms {

class ReportBarcode;

// One thing to draw on a page, placed in millimetres from the paper's top left.
struct ReportDrawItem
{
    enum Kind { Text, Line, Box, Image, Barcode };

    Kind kind = Text;
    QRectF rect;
    QLineF line;
    QString text;             // the value as printed, whole
    // The lines the layout broke text into when it did not fit its box on
    // one line (they print as they stand); empty: text prints as designed.
    QStringList lines;
    ReportTextStyle style;    // for text, the font size the layout fitted
    double penWidth = 0.25;
    Qt::PenStyle penStyle = Qt::SolidLine;
    QColor penColor = Qt::black;
    QColor fill;
    double radius = 0;
    QImage image;
    bool keepAspect = true;
    std::shared_ptr<const ReportBarcode> barcode;
};

struct ReportPage
{
    QList<ReportDrawItem> items;
};

// What a band instance carried, for the spreadsheet export: its text items by
// their left edge, with the values behind them.
struct ReportSheetCell
{
    double x = 0;
    double y = 0;
    double width = 0;
    QVariant value;      // the typed value of a field; the words of a text
    QString text;        // as printed
    QString format;
    bool bold = false;
};

struct ReportSheetRow
{
    ReportSection::Kind kind = ReportSection::Detail;
    QList<ReportSheetCell> cells;
};

// A laid-out report: its pages, ready to paint on any device, and its rows
// for a spreadsheet.
class ReportDocument
{
public:
    QString title;
    QPageSize pageSize = QPageSize(QPageSize::A4);
    QPageLayout::Orientation orientation = QPageLayout::Portrait;
    QList<ReportPage> pages;
    QList<ReportSheetRow> sheet;

    QSizeF paperSize() const; // mm
    int pageCount() const { return int(pages.size()); }
    QPageLayout pageLayout() const;

    // Paints page index into target, a rectangle in the painter's device
    // pixels that stands for the whole sheet of paper.
    void paintPage(QPainter &painter, int index, const QRectF &target) const;
    // Paints every page on a paged device (a printer, a PDF writer), one
    // sheet each; false when the device could not start or take a page.
    bool paintAll(QPagedPaintDevice &device, int fromPage = 1, int toPage = 0) const;
    // One page as a picture at the given resolution (preview, tests).
    QImage renderPage(int index, double dotsPerInch) const;
};

} // namespace wms
