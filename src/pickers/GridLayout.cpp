/*
 * Shapes FlexGrids from the column rows that stored procedures answer, and fills some of them with
 * data. Setup_Gridbox reads a layout through Grid_Layout and leaves the grid with its title row
 * alone, so a fill has to come after it; Load_Prefix_Grid and Load_Select_Option_Grid run both
 * steps themselves. Load_Size_Color_Matrix and Load_Parameter_Grid do no layout and work on the
 * one the caller has made. The layout widths and most heights are twips at design size, multiplied
 * by a screen factor and then rounded by roundTwips.
 */
#include "pickers/GridLayout.h"

#include "pickers/GridFill.h"
#include "pickers/LettersList.h"
#include "pickers/PickerControls.h"
#include "pickers/PickerSession.h"

#include "core/ControlState.h"
#include "core/NumberText.h"
#include "core/TypeCodes.h"
#include "core/Executor.h"
#include "core/FlexGrid.h"
#include "core/MainFrame.h"
#include "core/Messages.h"
#include "core/Session.h"
#include "core/SqlValue.h"

#include <QLabel>
#include <QPushButton>
#include <QWidget>

#include <algorithm>
#include <cmath>
#include <numeric>

namespace wms {

namespace {

// This key changes two things: Grid_Layout calls another procedure and passes the second key
// instead of this one, and Setup_Gridbox takes a minimum row height that is not scaled.
const QString kAisleKey = QStringLiteral("LOCZONEAISLE");

// The -1 is no alignment but a sign to applyColumn to leave the column as it is, so a blank or
// unknown letter is no error.
int alignmentCode(const QString &align)
{
    const QString a = align.toUpper();
    if (a == u"L")
        return 1;
    if (a == u"R")
        return 7;
    if (a == u"C")
        return 4;
    return -1;
}

// Width and alignment of one column, as a layout row gives them.
void applyColumn(FlexGrid *grid, int col, const GridLayoutColumn &column)
{
    int width = column.width;
    // A title that translates to "-" hides its column, whatever width the row gives. The column
    // still exists, so the indexes of the columns after it do not shift.
    if (Translate(column.title) == u"-")
        width = 0;
    // A width of 10 is 10 * 110 = 1100 twips at a factor of 1, and 825 at 0.75. The product is
    // rounded once, at the end, so no error adds up on the way.
    grid->setColWidth(col, roundTwips(width * 110 * pickers::gridColFactor()));
    const int code = alignmentCode(column.align);
    // The fixed cells get the same code as the data cells, so a title lines up with the values
    // under it.
    if (code >= 0) {
        grid->setColAlignment(col, code);
        grid->setColAlignmentFixed(col, code);
    }
}

void layOutForm(QWidget *form, int formWidthTwips)
{
    // A screen inside the main window (an MDI child) is sized and placed by
    // its window and the window's layout: moved within it, it would leave a
    // blank band at its top and left.
    if (!form->isWindow())
        return;
    const double ratio = pickers::widthRatio();
    const int formWidth = roundTwips(formWidthTwips * ratio);
    // Layouts place the buttons and the label; the width and the place of the
    // form are what the layout decides here.
    form->resize(FlexGrid::twipsToPixels(formWidth), form->height());
    if (MainFrame *frame = mainFrame()) {
        if (QWidget *main = frame->frameWindow()) {
            // The form is centred on the client area's width but on the whole window's height. A
            // form larger than the window would get a negative offset, which std::max turns into
            // 0: with an area 1000 wide, a form of 600 starts at 200, and one of 1200 starts at 0
            // and not at -100. The origin is added because a top-level window is moved in screen
            // coordinates.
            const QSize area = frame->clientAreaSize();
            const int left = (area.width() - form->width()) / 2;
            const int top = (main->height() - form->height()) / 2;
            const QPoint origin = main->mapToGlobal(QPoint(0, 0));
            form->move(origin.x() + std::max(0, left), origin.y() + std::max(0, top));
        }
    }
}

} // namespace

// std::nearbyint follows the current rounding mode, which by default takes a half to the even
// neighbour: 412.5 gives 412 and 413.5 gives 414, where std::round would give 413 and 414.
int roundTwips(double twips) { return int(std::nearbyint(twips)); }

std::optional<QList<GridLayoutColumn>> Grid_Layout(const QString &gridKey, const QString &secondKey)
{
    const QString sql = gridKey == kAisleKey
                            ? Procedure_Call_Text(QStringLiteral("system_gridtitle_whse_aisle")).arg(secondKey, TypeCode::C).text()
                            : Procedure_Call_Text(QStringLiteral("system_gridtitle_get")).arg(gridKey, TypeCode::C).text();
    auto rows = ExecuteSQL(sql);
    // A failed call and an empty layout stay apart here: Setup_Gridbox shows its message for the
    // first and builds a grid without columns for the second.
    if (!rows)
        return std::nullopt;
    QList<GridLayoutColumn> columns;
    columns.reserve(rows->rowCount());
    // These two columns are looked for first because an answer may come without them; the entry
    // then keeps its defaults, 0 for formWidth and -1 for colNo.
    const bool hasFormWidth = rows->hasColumn(u"form_width");
    const bool hasColNo = rows->hasColumn(u"col_no");
    for (int r = 0; r < rows->rowCount(); ++r) {
        GridLayoutColumn column;
        if (hasFormWidth)
            column.formWidth = rows->value(r, u"form_width").toInt();
        column.title = rows->text(r, u"col_title").trimmed();
        column.width = rows->value(r, u"col_width").toInt();
        column.align = rows->text(r, u"col_align");
        if (hasColNo)
            column.colNo = rows->value(r, u"col_no").toInt();
        columns << column;
    }
    return columns;
}

// The layout is read before the grid is touched, so that a failed call leaves the old columns and
// rows standing. The form is sized only when it has an object name; one without a name is left
// alone.
void Setup_Gridbox(const QString &gridKey, int fixedCols, FlexGrid *grid, QWidget *form, const QString &secondKey)
{
    if (!grid)
        return;
    letWindowsRepaint();
    const int titleHeight = roundTwips(435 * pickers::gridRowFactor());
    const int minRowHeight = gridKey == kAisleKey ? 315 : roundTwips(pickers::gridRowHeight() * pickers::gridRowFactor());

    letWindowsRepaint();
    const auto layout = Grid_Layout(gridKey, secondKey);
    if (!layout) {
        Show_Message(QStringLiteral("Gridbox Configuration Not defined."), {}, Msg::Critical);
        return;
    }
    const int formWidth = layout->isEmpty() ? 0 : layout->first().formWidth;
    const int columnCount = int(layout->size());
    // The grid's columns in the layout's own order; the answer's order (the
    // user's) is the order they are shown in.
    QList<int> own(columnCount);
    // Two orders are worked out. own[c] is the layout entry that grid column c takes, and shown[p]
    // is the grid column seen at place p. For colNo 2, 0, 1 in the answer, own becomes 1, 2, 0 and
    // shown becomes 2, 0, 1, so the view begins with grid column 2. The sort is stable, so without
    // col_no, when each entry has -1, both lists stay 0, 1, 2.
    std::iota(own.begin(), own.end(), 0);
    std::stable_sort(own.begin(), own.end(),
                     [&](int a, int b) { return layout->at(a).colNo < layout->at(b).colNo; });
    QList<int> shown(columnCount);
    for (int c = 0; c < columnCount; ++c)
        shown[own.at(c)] = c;

    if (form && !form->objectName().isEmpty())
        layOutForm(form, formWidth);

    grid->setRedraw(false);
    grid->setRows(0);
    grid->setCols(columnCount);
    grid->AddItem(QString());
    // The grid has two rows while the fixed row is set, so that one row lies beyond the title row
    // at that moment. The spare row goes again at the end of this block, once the heights are set.
    grid->setRows(2);
    grid->setFixedRows(1);
    // The cap keeps a short or empty layout from getting more fixed columns than it has: 4 asked
    // for with 2 columns gives 2.
    grid->setFixedCols(std::min(fixedCols, columnCount));
    grid->setRowHeight(0, titleHeight);
    grid->setRowHeightMin(minRowHeight);
    grid->setRows(1);

    for (int c = 0; c < columnCount; ++c) {
        const GridLayoutColumn &column = layout->at(own.at(c));
        applyColumn(grid, c, column);
        grid->setTextMatrix(0, c, column.title);
    }
    // The order is given in grid column numbers, so it is set only once the columns exist and have
    // their titles.
    grid->setColumnOrder(shown);
    grid->setRedraw(true);
    grid->setToolTip(gridKey.isEmpty() ? QString() : QStringLiteral("(Grid Key: %1)").arg(gridKey));
    // The layout used to end with a pause of a second; screens open without it.
    letWindowsRepaint();
}

// An empty mode is filled in before the grid is checked, so the caller's text becomes "SIZE" even
// when there is no grid. When the call fails the grid keeps its columns and rows, and no message
// is shown from here.
void Setup_Grade_Matrix_Grid(QString &mode, FlexGrid *grid, const QString &client, const QString &item)
{
    if (mode.isEmpty())
        mode = QStringLiteral("SIZE");
    const int fixedCols = mode == u"GRADE" ? 3 : mode == u"SIZE" ? 4 : 0;
    if (!grid)
        return;
    grid->Refresh();
    auto rows = ExecuteSQL(Procedure_Call_Text(QStringLiteral("gridbox_grade_matrix_generate"))
                               .arg(mode, TypeCode::C)
                               .arg(client, TypeCode::C)
                               .arg(item, TypeCode::C));
    if (!rows)
        return;
    QStringList titles;
    QList<GridLayoutColumn> columns;
    for (int r = 0; r < rows->rowCount(); ++r) {
        GridLayoutColumn column;
        column.title = rows->text(r, u"col_title").trimmed();
        column.width = rows->value(r, u"col_width").toInt();
        column.align = rows->text(r, u"col_align");
        // The mark "-" is kept out of translation. The titles are joined by tabs because AddItem
        // takes a whole row as one text with a tab between cells.
        titles << (column.title == u"-" ? column.title : Translate(column.title));
        columns << column;
    }
    grid->setRedraw(false);
    grid->setRows(0);
    grid->setCols(int(columns.size()));
    grid->AddItem(titles.join(u'\t'));
    grid->setColumnOrder({}); // the matrix is shown in its own order
    grid->setRows(2);
    grid->setFixedRows(1);
    grid->setFixedCols(std::min(fixedCols, int(columns.size())));
    grid->setRowHeight(0, roundTwips(515 * pickers::gridRowFactor()));
    grid->setRowHeightMin(roundTwips(pickers::gridRowHeight() * pickers::gridRowFactor()));
    grid->setRows(1);
    for (int c = 0; c < columns.size(); ++c)
        applyColumn(grid, c, columns.at(c));
    grid->setRedraw(true);
}

// Turns one row per size into one column per size. Two rows for the same grade, colour, class and
// unit, with 5 of size S and 3 of size M, become one grid row with 5 under S and 3 under M. The
// call text is answered on every path, also without a grid, when nothing is sent.
QString Load_Size_Color_Matrix(FlexGrid *grid, const QString &client, const QString &item,
                               const std::optional<QString> &warehouse)
{
    Procedure_Call_Text call(QStringLiteral("item_size_color_stock_get"));
    call.arg(client, TypeCode::C).arg(item, TypeCode::C);
    if (warehouse)
        call.arg(*warehouse, TypeCode::C);
    const QString sql = call.text();
    if (!grid)
        return sql;
    // Dropping the old data rows before the call means that a failed one leaves no stock of
    // another item on show. It also makes the row numbers below start right under the title row.
    grid->setRows(1);
    const auto rows = ExecuteSQL(sql);
    if (!rows)
        return sql;
    if (rows->isEmpty()) {
        grid->setFixedRows(0);
        Show_Message(QStringLiteral("Item inventory is not controlled by Size and Color"), {}, Msg::Information);
        return sql;
    }
    // Columns 0 to 3 hold the key and sizes begin at column 4. A narrower grid is widened first so
    // that the four key cells exist.
    constexpr int firstSize = 4;
    if (grid->Cols() < firstSize)
        grid->setCols(firstSize);
    // This list runs beside the grid's data rows: entry n belongs to grid row n + 1, since row 0
    // holds the titles. Both must grow together, or quantities land in another key's row.
    QStringList lines;
    for (int r = 0; r < rows->rowCount(); ++r) {
        const QStringList key{rows->text(r, u"grade"), rows->text(r, u"item_color"), rows->text(r, u"item_class"),
                              rows->text(r, u"uom")};
        // The tab keeps the parts apart, so "A" with "BC" is not taken for "AB" with "C".
        const QString lineKey = key.join(u'\t');
        int line = int(lines.indexOf(lineKey));
        if (line < 0) {
            lines << lineKey;
            line = int(lines.size()) - 1;
            grid->setRows(grid->Rows() + 1);
            for (int c = 0; c < firstSize; ++c)
                grid->setTextMatrix(line + 1, c, key.at(c));
        }
        const QString size = rows->text(r, u"item_size");
        // The search covers the columns added for earlier rows too, so a size the layout lacks
        // gets one new column and not one per row. The first column with the title wins.
        int column = -1;
        for (int c = firstSize; c < grid->Cols() && column < 0; ++c)
            if (grid->TextMatrix(0, c) == size)
                column = c;
        if (column < 0) {
            column = grid->Cols();
            grid->setCols(column + 1);
            grid->setTextMatrix(0, column, size);
        }
        // The quantity is set and not added up, which relies on the answer having one row per key
        // and size.
        grid->setTextMatrix(line + 1, column, shownCellText(*rows, r, rows->columnIndex(u"qty_free")));
    }
    grid->setFixedRows(grid->Rows() > 1 ? 1 : 0);
    return sql;
}

// Set on a grid the kit filled as a letters list.
constexpr const char *LettersListProperty = "wmsLettersList";

void Load_Prefix_Grid(FlexGrid *grid, const QString &ownerType, const QString &ownerKey)
{
    Setup_Gridbox(QStringLiteral("GRIDPREFIX"), 0, grid);
    Load_Grid(grid, Procedure_Call_Text(QStringLiteral("prefix_listing_get"))
                        .arg(ownerType, TypeCode::C)
                        .arg(ownerKey, TypeCode::C));
    // The prefix list stands beside the screen's own list: its prefix and
    // count show whole.
    if (grid) {
        grid->showColumnsWhole();
        // A dynamic property marks the grid, so isLettersList can ask any QWidget without knowing
        // FlexGrid. The mark is set even when the fill brought no rows.
        grid->setProperty(LettersListProperty, true);
    }
}

bool isLettersList(const QWidget *grid)
{
    // A property that was never set reads as an invalid QVariant, which toBool turns into false.
    return grid && grid->property(LettersListProperty).toBool();
}

void Load_Select_Option_Grid(FlexGrid *grid, const QString &parameterGroup, int widenColumn)
{
    Setup_Gridbox(QStringLiteral("GRIDSELLECTOPTION"), 0, grid);
    if (!grid)
        return;
    // This has to follow Setup_Gridbox, which sets each column's width from the layout. An index
    // outside the grid, such as -1, widens nothing.
    if (widenColumn >= 0 && widenColumn < grid->Cols())
        grid->setColWidth(widenColumn, roundTwips(FlexGrid::pixelsToTwips(grid->width()) * pickers::widthRatio()));
    auto rows = ExecuteSQL(Procedure_Call_Text(QStringLiteral("parameter_get"))
                               .arg(parameterGroup, TypeCode::C)
                               .arg(QString(), TypeCode::C)
                               .arg(QStringLiteral("DESC"), TypeCode::C)
                               .arg(Current_Login()->User_Group, TypeCode::C));
    if (rows && !rows->isEmpty()) {
        grid->setRedraw(false);
        // The cells go in by position, so the layout's own columns must stand in this order:
        // description, code, value.
        for (int r = 0; r < rows->rowCount(); ++r)
            grid->AddItem(rows->text(r, u"Param_desc") + u'\t' + rows->text(r, u"Param_Code") + u'\t'
                          + rows->text(r, u"param_value"));
        grid->setRedraw(true);
    }
    // The title row is fixed only when a data row lies below it; with the title row alone no row
    // is fixed.
    grid->setFixedRows(grid->Rows() > 1 ? 1 : 0);
}

void Load_Parameter_Grid(FlexGrid *grid, const QString &parameterGroup, bool addAll, QString &listingMode)
{
    if (!grid)
        return;
    grid->setRows(1);
    // A mode of blanks counts as empty too, and the caller's text is changed before the call uses
    // it.
    if (listingMode.trimmed().isEmpty())
        listingMode = QStringLiteral("DS");
    Load_Grid(grid, Procedure_Call_Text(QStringLiteral("parameter_get2"))
                        .arg(QStringLiteral("PARAMETER"), TypeCode::C)
                        .arg(parameterGroup, TypeCode::C)
                        .arg(QString(), TypeCode::C)
                        .arg(listingMode, TypeCode::C)
                        .arg(Current_Login()->User_Group, TypeCode::C));
    if (addAll) {
        // Index 1 puts the entry right under the title row and pushes the loaded codes down by
        // one. It is added after the fill, and also when the fill brought nothing.
        grid->AddItem(QStringLiteral("ALL"), 1);
        grid->setFixedRows(1);
    }
}

} // namespace wms
