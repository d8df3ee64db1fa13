#include "pickers/GridFill.h"

#include "pickers/PickerSession.h"

#include "core/CountText.h"
#include "core/ControlState.h"
#include "core/DateBoxes.h"
#include "core/Decimal.h"
#include "core/NumberText.h"
#include "core/Config.h"
#include "core/Executor.h"
#include "core/FlexGrid.h"
#include "core/FlexGridModel.h"
#include "core/MainFrame.h"
#include "core/Messages.h"
#include "core/Session.h"

#include <QApplication>
#include <QDate>
#include <QDateTime>
#include <QFontMetrics>
#include <QStyle>
#include <QGuiApplication>
#include <QScrollBar>
#include <QHash>
#include <QLocale>
#include <QPalette>
#include <QRegularExpression>

#include <cmath>

namespace wms {

namespace {

const QString kLoadingText = QStringLiteral("Please wait. Loading row... ");

QColor paletteColour(int index)
{
    switch (index) {
    case 8: return QColor(128, 128, 128);
    case 9: return QColor(0, 0, 255);
    case 10: return QColor(0, 255, 0);
    case 11: return QColor(0, 255, 255);
    case 12: return QColor(255, 0, 0);
    case 13: return QColor(255, 0, 255);
    case 14: return QColor(255, 255, 0);
    default: return {};
    }
}

const QColor kOrange(255, 192, 128);

QString decimalText(double value, const QString &separator)
{
    QString text = QString::number(value, 'g', 15);
    if (separator != u".")
        text.replace(u'.', separator);
    return text;
}

// The cell text of a value with the date format and decimal separator given
// (a grid fill takes them once, when it starts).
QString cellTextIn(const QVariant &value, const QString &dateFormat, const QString &separator)
{
    if (value.isNull())
        return {};
    if (value.metaType() == QMetaType::fromType<Decimal>()) {
        QString text = value.value<Decimal>().toString();
        if (separator != u".")
            text.replace(u'.', separator);
        return text;
    }
    switch (value.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
        return decimalText(value.toDouble(), separator);
    case QMetaType::Bool:
        return value.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    case QMetaType::QDate: {
        // A long list repeats few dates: each is formatted once (per date format).
        static QString cachedFormat;
        static QHash<qint64, QString> cache;
        if (dateFormat != cachedFormat) {
            cache.clear();
            cachedFormat = dateFormat;
        }
        const QDate date = value.toDate();
        const qint64 day = date.toJulianDay();
        if (const auto it = cache.constFind(day); it != cache.constEnd())
            return *it;
        if (cache.size() >= 4096)
            cache.clear();
        return *cache.insert(day, QLocale::c().toString(date, dateFormat));
    }
    case QMetaType::QDateTime: {
        // A moment as every date and time shows (shortDateTimeText); a
        // timestamp column holding dates shows the date alone.
        const QDateTime when = value.toDateTime();
        QString text = QLocale::c().toString(when.date(), dateFormat);
        if (when.time() != QTime(0, 0))
            text += QLocale::c().toString(when.time(), QStringLiteral(" HH:mm"));
        return text;
    }
    case QMetaType::QString: {
        // A date a procedure hands over as ISO text shows as a date.
        const QString text = value.toString();
        if (mayBeIsoDate(text))
            if (const QVariant date = isoDateValue(text); date.isValid())
                return cellTextIn(date, dateFormat, separator);
        return text;
    }
    default:
        return value.toString();
    }
}

// Answers up to this size are written row by row with the progress text of
// each row; larger ones in one step (nothing repaints during the load anyway).
constexpr int kRowByRowLimit = 1000;

} // namespace

QString gridCellText(const QVariant &value)
{
    return cellTextIn(value, Program().Short_Date_Format, Program().Decimal_Separator);
}

std::function<QString(const QVariant &)> gridCellTextOfNow()
{
    return [dateFormat = Program().Short_Date_Format, separator = Program().Decimal_Separator](const QVariant &value) {
        return cellTextIn(value, dateFormat, separator);
    };
}

namespace {
// Tells the user that values meant for the grid were not shown, naming the
// grid and its layout, once for a fill.
void reportDroppedValues(const FlexGrid *grid, qint64 count)
{
    if (count <= 0)
        return;
    // The layout's key shows as the grid's tool tip: "(Grid Key: KEY)".
    const QString key = grid->toolTip().trimmed();
    const QString name = grid->gridModel()->gridName() + (key.isEmpty() ? QString() : u' ' + key);
    Show_Message(QStringLiteral("Error in grid text array. Specified Index invald"),
                 QStringLiteral("Not every value fits in grid %1: %2 %3 not shown. Please advise vendor.")
                     .arg(name, countText(count, QStringLiteral("value")),
                          count == 1 ? QStringLiteral("is") : QStringLiteral("are")),
                 Msg::Critical);
}
} // namespace

void Set_Grid_Text(FlexGrid *grid, int index, const QString &text)
{
    if (!grid || text.isEmpty())
        return;
    // A refused index counts as a dropped value in the grid kit.
    const qint64 droppedBefore = FlexGridModel::droppedCells();
    grid->setTextArray(index, text);
    reportDroppedValues(grid, FlexGridModel::droppedCells() - droppedBefore);
}

void Load_Grid(FlexGrid *grid, const QString &sql, int gridColumns)
{
    if (!grid)
        return;
    grid->setRows(1);
    if (sql.trimmed().isEmpty())
        return;
    loadGridRows(grid, ExecuteSQL(sql), gridColumns);
}

void loadGridRows(FlexGrid *grid, const std::optional<ResultSet> &rows, int gridColumns)
{
    if (!grid)
        return;
    grid->setRows(1);
    if (!rows)
        return;
    enableKeepingFocus(grid, false);
    if (rows->isEmpty()) {
        enableKeepingFocus(grid, true);
        return;
    }
    const int resultCols = gridColumns >= 0 ? std::min(gridColumns, rows->columnCount()) : rows->columnCount();
    const int count = rows->rowCount();

    QApplication::setOverrideCursor(Qt::WaitCursor);
    letWindowsRepaint();
    MainFrame *frame = mainFrame();
    if (frame)
        frame->setFrameEnabled(false);
    grid->setRedraw(false);
    const QString panelBefore = frame ? frame->panelText(2) : QString();

    const int cols = grid->Cols();
    // A value beyond the grid's last column is not shown: the grid kit counts
    // it, and the user hears of it once the load is done.
    const qint64 droppedBefore = FlexGridModel::droppedCells();
    if (count > kRowByRowLimit) {
        // Large answers go in one step; the progress text shows the start and the end.
        // The grid keeps the answer and turns a cell into text when it is first
        // read, with the date format and separator of now.
        if (frame)
            frame->setPanelText(2, kLoadingText + QString::number(2));
        grid->gridModel()->appendRows(*rows, gridCellTextOfNow(), resultCols);
        if (frame)
            frame->setPanelText(2, kLoadingText + QString::number(grid->Rows()));
    } else {
        grid->setRows(1 + count);
        qint64 beyond = 0;
        for (int r = 0; r < count; ++r) {
            const int gridRow = r + 1;
            if (frame)
                frame->setPanelText(2, kLoadingText + QString::number(gridRow + 1));
            for (int i = 0; i < resultCols; ++i) {
                if (rows->value(r, i).isNull())
                    continue;
                // By row and column: an index past the row's end would land in the next row.
                if (i < cols)
                    grid->setTextMatrix(gridRow, i, shownCellText(*rows, r, i));
                else
                    beyond += !gridCellText(rows->value(r, i)).isEmpty();
            }
        }
        grid->gridModel()->noteDropped(beyond, QStringLiteral("answer of %1 columns").arg(resultCols));
    }
    const qint64 dropped = FlexGridModel::droppedCells() - droppedBefore;

    grid->setRedraw(true);
    if (frame) {
        frame->setPanelText(2, panelBefore);
        frame->setFrameEnabled(true);
    }
    QApplication::restoreOverrideCursor();
    letWindowsRepaint();
    grid->setFixedRows(grid->Rows() > 1 ? 1 : 0);
    if (grid->Rows() < 2)
        titledBox(QStringLiteral("No records found for specified criterion."), Msg::OkOnly);
    reportDroppedValues(grid, dropped);
    // The load used to pause half a second here; the grid is ready at once.
    enableKeepingFocus(grid, true);
}

namespace {
// Bold text is wider: a column whose highlighted text would be cut grows to
// show it whole (hidden columns, of width 0, stay hidden).
void widenForBoldRow(FlexGrid *grid, int row)
{
    QFont bold = grid->font();
    bold.setBold(true);
    const QFontMetrics metrics(bold);
    const int padding = 2 * grid->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, grid) + 6;
    for (int c = 0; c < grid->Cols(); ++c) {
        const int width = grid->columnWidth(c);
        if (width <= 0 || grid->isColumnHidden(c))
            continue;
        const int needed = metrics.horizontalAdvance(grid->TextMatrix(row, c)) + padding;
        if (needed > width)
            grid->setColWidth(c, FlexGrid::pixelsToTwips(needed));
    }
}
} // namespace

int Highlight_Grid_Row(int previousRow, FlexGrid *grid)
{
    if (!grid)
        return 0;
    const int newRow = grid->RowSel();
    if (grid->Row() < 1) {
        titledBox(QStringLiteral("Invalid Selection - Grid is Empty."), Msg::Critical);
        return 0;
    }
    // Only the two rows change, cell by cell: the view repaints those cells,
    // not the grid (switching redraw off and on would repaint all of it).
    if (previousRow > 0 && previousRow != newRow) {
        const int row = previousRow < grid->Rows() ? previousRow : 1;
        for (int c = 0; c < grid->Cols(); ++c)
            grid->setCellFontBold(row, c, false);
    }
    for (int c = 0; c < grid->Cols(); ++c)
        grid->setCellFontBold(newRow, c, true);
    widenForBoldRow(grid, newRow);
    grid->setRow(newRow);
    return newRow;
}

// After a row's cells are styled (redraw off): the grid's column moves to the
// last, as the styling leaves it, but the view stays where it was, so a list
// shows its first column, never scrolled right by its colouring.
static void lastColumnKeepingView(FlexGrid *grid)
{
    QScrollBar *across = grid->horizontalScrollBar();
    const int shownFrom = across ? across->value() : 0;
    grid->setCol(std::max(0, grid->Cols() - 1));
    grid->setRedraw(true);
    grid->Refresh();
    if (across)
        across->setValue(shownFrom);
}

void Set_Grid_Row_Bold(FlexGrid *grid, int row, bool bold)
{
    if (!grid || row <= 0)
        return;
    grid->setRedraw(false);
    for (int c = 0; c < grid->Cols(); ++c)
        grid->setCellFontBold(row, c, bold);
    lastColumnKeepingView(grid);
}

void Set_Grid_Row_Colour(FlexGrid *grid, int row, const QString &colourWord)
{
    if (!grid || row <= 0)
        return;
    QColor colour(0, 0, 0);
    if (colourWord == u"BLUE")
        colour = QColor(0, 0, 255);
    else if (colourWord == u"GREEN" || colourWord == u"AVAIL" || colourWord == u"AVAILABLE")
        colour = QColor(0, 255, 0);
    else if (colourWord == u"GREY" || colourWord == u"DISABLED" || colourWord == u"INACTIVE")
        colour = QGuiApplication::palette().color(QPalette::Disabled, QPalette::WindowText);
    else if (colourWord == u"RED" || colourWord == u"BLOCKED")
        colour = QColor(255, 0, 0);
    grid->setRedraw(false);
    for (int c = 0; c < grid->Cols(); ++c)
        grid->setCellForeColor(row, c, colour);
    lastColumnKeepingView(grid);
}

void Colour_Grid_Order_Status(FlexGrid *grid, int statusCol)
{
    if (!grid || !pickers::gridColourCoding())
        return;
    for (int r = 1; r < grid->Rows(); ++r) {
        const QString status = grid->TextMatrix(r, statusCol);
        int index = 0;
        if (status == u"DATA ENTRY" || status == u"ASN ENTRY")
            index = 11;
        else if (status == u"WAITING")
            index = 10;
        else if (status == u"BACK ORDER")
            index = 12;
        else if (status == u"PICKING" || status == u"CHECK IN")
            index = 14;
        else if (status == u"PICKED" || status == u"PUTAWAY")
            index = 9;
        else if (status == u"CLOSED")
            index = 13;
        else if (status == u"CANCELLED")
            index = 8;
        if (index)
            grid->setCellBackColor(r, 0, paletteColour(index));
    }
}

void Colour_Grid_Due_Dates(FlexGrid *grid, int dateCol, int statusCol, qint16 daysToAdd)
{
    if (!grid || !pickers::gridColourCoding())
        return;
    const QDate today = QDate::currentDate();
    const QLocale locale;
    for (int r = 1; r < grid->Rows(); ++r) {
        const QString text = grid->TextMatrix(r, dateCol).trimmed();
        if (text.isEmpty())
            continue;
        // The cell as it shows (date, and time of day when not midnight) or as ISO text.
        QDateTime when = QLocale::c().toDateTime(text, Program().Short_Date_Format + QStringLiteral(" HH:mm"));
        if (!when.isValid())
            when = QDateTime(boxDate(text), QTime(0, 0));
        if (!when.isValid())
            continue;
        const QString status = grid->TextMatrix(r, statusCol);
        if (status == u"CANCELLED" || status == u"CLOSED")
            continue;
        const QDateTime due = when.addDays(daysToAdd);
        const QDateTime start(today, QTime(0, 0));
        int index = 13;
        if (due == start)
            index = 10;
        else if (due > start)
            index = 11;
        grid->setCellBackColor(r, dateCol, paletteColour(index));
    }
}

void Colour_Grid_Percentage(FlexGrid *grid, int percentCol)
{
    if (!grid || grid->Rows() < 2)
        return;
    static const QRegularExpression leadingNumber(QStringLiteral("^\\s*[-+]?(\\d+\\.?\\d*|\\.\\d+)"));
    for (int r = 1; r < grid->Rows(); ++r) {
        const QRegularExpressionMatch match = leadingNumber.match(grid->TextMatrix(r, percentCol));
        const double value = match.hasMatch() ? match.captured(0).trimmed().toDouble() : 0.0;
        const double rounded = std::nearbyint(value);
        QColor colour;
        if (rounded == 0)
            colour = paletteColour(10);
        else if (rounded >= 1 && rounded <= 49)
            colour = paletteColour(14);
        else if (rounded >= 51 && rounded <= 89)
            colour = kOrange;
        else if (rounded >= 91 && rounded <= 109)
            colour = paletteColour(13);
        else if (rounded >= 110)
            colour = paletteColour(12);
        if (colour.isValid())
            grid->setCellBackColor(r, percentCol, colour);
    }
}

void Reset_Grid_Selection(FlexGrid *grid)
{
    if (!grid)
        return;
    for (int r = 1; r < grid->Rows(); ++r)
        grid->setTextMatrix(r, 0, QStringLiteral("N"));
}

void Select_Grid_Row_By_Key(FlexGrid *grid, const QString &key)
{
    if (!grid)
        return;
    for (int r = 1; r < grid->Rows(); ++r) {
        if (grid->TextMatrix(r, 1) == key) {
            grid->setTextMatrix(r, 0, QStringLiteral("Y"));
            return;
        }
    }
}

void Hide_Blank_Grid_Columns(FlexGrid *grid)
{
    if (!grid || grid->Rows() < 2)
        return;
    for (int c = 0; c < grid->Cols(); ++c) {
        bool filled = false;
        for (int r = 1; r < grid->Rows() && !filled; ++r)
            filled = !grid->TextMatrix(r, c).trimmed().isEmpty();
        if (!filled)
            grid->setColWidth(c, 0);
    }
}

} // namespace wms
