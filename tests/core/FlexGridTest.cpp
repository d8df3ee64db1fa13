#include "core/FlexGrid.h"
#include "core/FlexGridModel.h"
#include "core/ResultSet.h"
#include "core/ScreenFramework.h"

#include <QCoreApplication>
#include <QFontMetrics>
#include <QHeaderView>
#include <QWidget>
#include <QScrollBar>
#include <QHBoxLayout>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

using namespace wms;

namespace {

// A grid laid out as the screens do it: title row, then data rows.
void layOut(FlexGrid &grid, const QStringList &titles)
{
    grid.setRows(0);
    grid.setCols(int(titles.size()));
    grid.AddItem(titles.join(u'\t'));
    grid.setFixedRows(1);
}

} // namespace

TEST(FlexGrid, TextArrayIndexIsRowTimesColsPlusCol)
{
    FlexGrid grid;
    grid.setCols(4);
    grid.setRows(3);
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 4; ++c)
            grid.setTextArray(r * 4 + c, QStringLiteral("%1,%2").arg(r).arg(c));
    const struct { int row, col; } cells[] = {{0, 0}, {0, 3}, {1, 0}, {1, 2}, {2, 3}};
    for (const auto &cell : cells) {
        EXPECT_EQ(grid.TextMatrix(cell.row, cell.col), QStringLiteral("%1,%2").arg(cell.row).arg(cell.col));
        EXPECT_EQ(grid.TextArray(cell.row * 4 + cell.col), grid.TextMatrix(cell.row, cell.col));
    }
    // One past the last cell, and negative indexes, are outside the grid.
    grid.setTextArray(12, QStringLiteral("x"));
    grid.setTextArray(-1, QStringLiteral("x"));
    grid.setTextMatrix(3, 0, QStringLiteral("x"));
    grid.setTextMatrix(0, 4, QStringLiteral("x"));
    EXPECT_EQ(grid.Rows(), 3);
    EXPECT_EQ(grid.TextArray(12), QString());
    EXPECT_EQ(grid.TextMatrix(0, 4), QString());
}

// Every way of writing past the grid's end: the value is refused, and a
// value that held something counts as dropped (tests check the count stays
// zero) and is warned of with the grid's name; an empty one loses nothing.
TEST(FlexGrid, EveryWriteOutsideTheGridCountsAsADroppedValue)
{
    struct Case
    {
        const char *what;
        std::function<void(FlexGrid &)> write;
        qint64 dropped;
    };
    const std::vector<Case> cases = {
        {"cell past the last column", [](FlexGrid &g) { g.setTextMatrix(1, 3, "x"); }, 1},
        {"cell past the last row", [](FlexGrid &g) { g.setTextMatrix(3, 0, "x"); }, 1},
        {"index past the last cell", [](FlexGrid &g) { g.setTextArray(9, "x"); }, 1},
        {"negative index", [](FlexGrid &g) { g.setTextArray(-1, "x"); }, 1},
        {"empty text outside", [](FlexGrid &g) { g.setTextMatrix(1, 7, ""); g.setTextArray(40, ""); }, 0},
        {"added row with parts beyond", [](FlexGrid &g) { g.AddItem("a\tb\tc\td\t\tf"); }, 2},
        {"appended answer wider than the grid",
         [](FlexGrid &g) {
             g.appendRows(ResultSet::fromRows({"a", "b", "c", "d", "e"},
                                              {{1, 2, 3, 4, QVariant()}, {1, 2, 3, QString(), 5}, {1, 2, 3, 4, 5}}));
         },
         4},
        {"cell inside", [](FlexGrid &g) { g.setTextMatrix(2, 2, "x"); g.setTextArray(8, "y"); }, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        FlexGrid grid;
        grid.setObjectName("grdTest");
        layOut(grid, {"A", "B", "C"});
        grid.setRows(3);
        const qint64 before = FlexGridModel::droppedCells();
        c.write(grid);
        EXPECT_EQ(FlexGridModel::droppedCells() - before, c.dropped);
        EXPECT_EQ(grid.Cols(), 3);
    }
    FlexGrid grid;
    grid.setObjectName("grdTest");
    EXPECT_EQ(grid.gridModel()->gridName(), "grdTest");
}

TEST(FlexGrid, ChangingColsKeepsCellsInPlaceAndMovesTheirIndex)
{
    FlexGrid grid;
    layOut(grid, {"A", "B", "C"});
    grid.AddItem("a1\tb1\tc1");
    grid.AddItem("a2\tb2\tc2");
    grid.setCols(5);
    EXPECT_EQ(grid.TextMatrix(2, 1), QStringLiteral("b2"));
    EXPECT_EQ(grid.TextArray(2 * 5 + 1), QStringLiteral("b2"));
    EXPECT_EQ(grid.TextMatrix(2, 4), QString());
    grid.setCols(2);
    EXPECT_EQ(grid.TextMatrix(1, 1), QStringLiteral("b1"));
    EXPECT_EQ(grid.TextArray(2 * 2 + 0), QStringLiteral("a2"));
    EXPECT_EQ(grid.TextMatrix(1, 2), QString());
}

TEST(FlexGrid, AddItemSplitsOnTabsAndInsertsWhereAsked)
{
    FlexGrid grid;
    layOut(grid, {"Code", "Name", "Qty"});
    grid.AddItem("A\tApple\t5\tdropped");
    grid.AddItem("C");
    grid.AddItem("B\tBanana\t7", 2);
    ASSERT_EQ(grid.Rows(), 4);
    EXPECT_EQ(grid.TextMatrix(0, 1), QStringLiteral("Name"));
    EXPECT_EQ(grid.TextMatrix(1, 2), QStringLiteral("5"));
    EXPECT_EQ(grid.TextMatrix(2, 0), QStringLiteral("B"));
    EXPECT_EQ(grid.TextMatrix(3, 0), QStringLiteral("C"));
    EXPECT_EQ(grid.TextMatrix(3, 1), QString());
    grid.RemoveItem(2);
    EXPECT_EQ(grid.Rows(), 3);
    EXPECT_EQ(grid.TextMatrix(2, 0), QStringLiteral("C"));
}

TEST(FlexGrid, TitleRowIsTheHeaderAndDataRowsAreModelRows)
{
    FlexGrid grid;
    layOut(grid, {"Code", "Name"});
    grid.AddItem("A\tApple");
    grid.AddItem("B\tBanana");
    QAbstractItemModel *model = grid.model();
    EXPECT_EQ(model->rowCount(), 2);
    EXPECT_EQ(model->headerData(1, Qt::Horizontal).toString(), QStringLiteral("Name"));
    EXPECT_EQ(model->data(model->index(1, 0)).toString(), QStringLiteral("B"));
    // A grid cut back to its title row shows no rows but keeps its titles.
    grid.setRows(1);
    EXPECT_EQ(model->rowCount(), 0);
    EXPECT_EQ(model->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Code"));
}

TEST(FlexGrid, CurrentCellFollowsRowsAndFixedRowsAsLoadsExpect)
{
    FlexGrid grid;
    layOut(grid, {"Code", "Name"});
    grid.AddItem("A\tApple");
    grid.AddItem("B\tBanana");
    grid.setRow(2);
    grid.setCol(1);
    EXPECT_EQ(grid.Text(), QStringLiteral("Banana"));
    EXPECT_EQ(grid.RowSel(), 2);

    // Emptying to the title row leaves no data row to be current.
    grid.setRows(1);
    EXPECT_EQ(grid.Row(), 0);
    grid.setFixedRows(0);
    // A load adds rows, then makes row 0 fixed again: the first data row is current.
    grid.AddItem("C\tCherry");
    grid.AddItem("D\tDate");
    EXPECT_EQ(grid.Row(), 0);
    grid.setFixedRows(1);
    EXPECT_EQ(grid.Row(), 1);
    EXPECT_EQ(grid.currentIndex().row(), 0);
    // Row may be moved onto the title row for formatting it.
    grid.setRow(0);
    grid.setCol(0);
    grid.setCellFontBold(true);
    EXPECT_TRUE(grid.gridModel()->cellBold(0, 0));
    EXPECT_EQ(grid.model()->headerData(0, Qt::Horizontal, Qt::FontRole).value<QFont>().bold(), true);
}

TEST(FlexGrid, CellFormatsBelongToTheCurrentCellAndMoveWithRows)
{
    FlexGrid grid;
    layOut(grid, {"Status", "Code"});
    grid.AddItem("WAITING\tA");
    grid.AddItem("CLOSED\tB");
    grid.setRow(2);
    grid.setCol(0);
    grid.setCellBackColor(QColor(255, 0, 255));
    grid.setCellForeColor(Qt::red);
    EXPECT_EQ(grid.CellBackColor(), QColor(255, 0, 255));
    grid.AddItem("NEW\tC", 1);
    // The formatted cell is now row 3.
    EXPECT_EQ(grid.gridModel()->cellBackColor(3, 0), QColor(255, 0, 255));
    EXPECT_FALSE(grid.gridModel()->cellBackColor(2, 0).isValid());
    const QModelIndex shown = grid.model()->index(2, 0);
    EXPECT_EQ(grid.model()->data(shown, Qt::BackgroundRole).value<QBrush>().color(), QColor(255, 0, 255));
    EXPECT_EQ(grid.model()->data(shown, Qt::ForegroundRole).value<QBrush>().color(), QColor(Qt::red));

    // Clear empties text and formats, title row included, and keeps the shape.
    grid.Clear();
    EXPECT_EQ(grid.Rows(), 4);
    EXPECT_EQ(grid.Cols(), 2);
    EXPECT_EQ(grid.TextMatrix(0, 0), QString());
    EXPECT_FALSE(grid.gridModel()->cellBackColor(3, 0).isValid());
}

TEST(FlexGrid, ColumnWidthsAreTwipsAndZeroHidesTheColumn)
{
    FlexGrid grid;
    layOut(grid, {"Code", "Name", "Hidden"});
    grid.setColWidth(0, 1500);
    grid.setColWidth(2, 0);
    EXPECT_EQ(grid.columnWidth(0), 100);
    EXPECT_EQ(grid.ColWidth(0), 1500);
    EXPECT_TRUE(grid.isColumnHidden(2));
    EXPECT_EQ(grid.ColWidth(2), 0);
    // A column count change rebuilds the header; the widths stay.
    grid.setCols(4);
    EXPECT_EQ(grid.columnWidth(0), 100);
    EXPECT_TRUE(grid.isColumnHidden(2));
    grid.setColWidth(2, 900);
    EXPECT_FALSE(grid.isColumnHidden(2));
    EXPECT_EQ(grid.columnWidth(2), 60);
}

TEST(FlexGrid, FilledColumnsWidenToTheirValuesOrTitleAndNeverShrinkOrShowHiddenOnes)
{
    const QString pallet = QStringLiteral("PLT-2026-000123456789");
    const QString title = QStringLiteral("NUMBER OF RECORDS EXPORTED");
    // The ways screens fill a grid: rows added, cells written, a deferred fill.
    const std::vector<std::pair<const char *, std::function<void(FlexGrid &)>>> fills = {
        {"AddItem", [&](FlexGrid &g) { g.AddItem(pallet + "\t1\tsecret value long\tx"); }},
        {"TextMatrix", [&](FlexGrid &g) {
             g.setRows(2);
             g.setTextMatrix(1, 0, pallet);
             g.setTextMatrix(1, 2, QStringLiteral("secret value long"));
         }},
        {"changed after the fill", [&](FlexGrid &g) {
             g.AddItem(QStringLiteral("x\t1\ty\tz"));
             QCoreApplication::processEvents();
             g.setTextMatrix(1, 0, pallet);
             g.setTextMatrix(1, 2, QStringLiteral("secret value long"));
         }},
        {"deferred", [&](FlexGrid &g) {
             g.setRedraw(false);
             for (int i = 0; i < 3; ++i)
                 g.AddItem(pallet + "\t1");
             g.setRedraw(true);
         }},
    };
    for (const auto &[how, fill] : fills) {
        FlexGrid grid;
        layOut(grid, {"Pallet", title, "Hidden", "Wide"});
        grid.setColWidth(0, 300);
        grid.setColWidth(1, 300);
        grid.setColWidth(2, 0);
        grid.setColWidth(3, 6000);
        fill(grid);
        QCoreApplication::processEvents();
        const QFontMetrics cells(grid.font());
        const QFontMetrics titles(grid.horizontalHeader()->font());
        EXPECT_GE(grid.columnWidth(0), cells.horizontalAdvance(pallet)) << how;
        EXPECT_GE(grid.columnWidth(1), titles.horizontalAdvance(title)) << how << ": the title is not cut";
        EXPECT_TRUE(grid.isColumnHidden(2)) << how;
        EXPECT_EQ(grid.columnWidth(3), 400) << how << ": a wide column stays as laid out";
        EXPECT_EQ(grid.ColWidth(0), 300) << how << ": the layout's width is still answered";
    }
}

// A text measured once is not measured again, but never in another font: the
// same values filled again after the grid's font grew, or shown bold, widen
// their column to what they need in that font.
TEST(FlexGrid, ValuesFilledAgainAreMeasuredInTheFontTheyShowIn)
{
    const QString code = QStringLiteral("WMWMWMWMWMWMWMWMWMWM");
    const std::vector<std::pair<const char *, std::function<QFont(FlexGrid &)>>> changes = {
        {"a larger font", [](FlexGrid &g) {
             QFont larger = g.font();
             larger.setPointSize(larger.pointSize() * 3);
             g.setFont(larger);
             g.setRows(1);
             g.AddItem(QStringLiteral("WMWMWMWMWMWMWMWMWMWM"));
             return larger;
         }},
        {"the row shown bold", [](FlexGrid &g) {
             g.setCellFontBold(1, 0, true);
             QFont bold = g.font();
             bold.setBold(true);
             return bold;
         }},
    };
    for (const auto &[how, change] : changes) {
        FlexGrid grid;
        layOut(grid, {"Code"});
        grid.setColWidth(0, 150);
        grid.AddItem(code);
        QCoreApplication::processEvents();
        const QFont shown = change(grid);
        QCoreApplication::processEvents();
        EXPECT_GE(grid.columnWidth(0), QFontMetrics(shown).horizontalAdvance(code)) << how;
    }
}

TEST(FlexGrid, AlignmentCodesMapToQtAlignment)
{
    const struct { int code; QString text; Qt::Alignment expected; } cases[] = {
        {1, "12", Qt::AlignLeft | Qt::AlignVCenter},
        {4, "abc", Qt::AlignHCenter | Qt::AlignVCenter},
        {7, "abc", Qt::AlignRight | Qt::AlignVCenter},
        {0, "x", Qt::AlignLeft | Qt::AlignTop},
        {8, "x", Qt::AlignRight | Qt::AlignBottom},
        {9, "1,250.50", Qt::AlignRight | Qt::AlignVCenter},
        {9, "-3", Qt::AlignRight | Qt::AlignVCenter},
        {9, "A100", Qt::AlignLeft | Qt::AlignVCenter},
    };
    for (const auto &c : cases)
        EXPECT_EQ(FlexGridModel::qtAlignment(c.code, c.text), c.expected) << c.code << " " << qPrintable(c.text);
}

TEST(FlexGrid, RedrawOffDefersChangesToOneReset)
{
    FlexGrid grid;
    layOut(grid, {"Code", "Qty"});
    QSignalSpy inserted(grid.model(), &QAbstractItemModel::rowsInserted);
    QSignalSpy reset(grid.model(), &QAbstractItemModel::modelReset);
    grid.setRedraw(false);
    for (int i = 0; i < 500; ++i) {
        grid.AddItem(QString());
        grid.setTextArray((grid.Rows() - 1) * grid.Cols(), QString::number(i));
    }
    EXPECT_EQ(grid.Rows(), 501);
    grid.setRedraw(true);
    EXPECT_EQ(inserted.count(), 0);
    EXPECT_EQ(reset.count(), 1);
    EXPECT_EQ(grid.model()->rowCount(), 500);
    EXPECT_EQ(grid.model()->data(grid.model()->index(499, 0)).toString(), QStringLiteral("499"));
}

TEST(FlexGrid, AppendRowsFromAResultDropsExtraColumnsAndNulls)
{
    FlexGrid grid;
    layOut(grid, {"Code", "Name"});
    const ResultSet rows = ResultSet::fromRows({"code", "name", "extra"},
                                               {{"A", "Apple", "x"}, {"B", QVariant(), "y"}});
    grid.appendRows(rows);
    ASSERT_EQ(grid.Rows(), 3);
    EXPECT_EQ(grid.TextMatrix(1, 1), QStringLiteral("Apple"));
    EXPECT_EQ(grid.TextMatrix(2, 1), QString());
    EXPECT_EQ(grid.TextArray(3 * 2 - 1), QString());
    grid.appendRows(rows, [](const QVariant &v) { return v.isNull() ? QStringLiteral("-") : v.toString().toLower(); });
    EXPECT_EQ(grid.TextMatrix(3, 0), QStringLiteral("a"));
    EXPECT_EQ(grid.TextMatrix(4, 1), QStringLiteral("-"));
}

TEST(FlexGrid, SelectionColumnShowsYAsACheckMark)
{
    FlexGrid grid;
    layOut(grid, {"Sel", "Key"});
    grid.AddItem("Y\tK1");
    grid.AddItem("N\tK2");
    grid.setSelectionColumn(true);
    QAbstractItemModel *model = grid.model();
    EXPECT_EQ(model->data(model->index(0, 0), Qt::CheckStateRole).toInt(), int(Qt::Checked));
    EXPECT_EQ(model->data(model->index(1, 0), Qt::CheckStateRole).toInt(), int(Qt::Unchecked));
    EXPECT_FALSE(model->data(model->index(0, 0)).isValid());
    grid.setRowSelected(2, true);
    EXPECT_TRUE(grid.isRowSelected(2));
    EXPECT_EQ(grid.TextMatrix(2, 0), QStringLiteral("Y"));
}

TEST(FlexGrid, ClickMakesTheCellCurrentAndReportsGridCoordinates)
{
    FlexGrid grid;
    layOut(grid, {"Code", "Name"});
    grid.AddItem("A\tApple");
    grid.AddItem("B\tBanana");
    grid.resize(300, 200);
    grid.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&grid));
    QSignalSpy clicked(&grid, &FlexGrid::cellClicked);
    const QRect cell = grid.visualRect(grid.model()->index(1, 1));
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, cell.center());
    ASSERT_EQ(clicked.count(), 1);
    EXPECT_EQ(clicked.at(0).at(0).toInt(), 2);
    EXPECT_EQ(clicked.at(0).at(1).toInt(), 1);
    EXPECT_EQ(grid.Row(), 2);
    EXPECT_EQ(grid.Col(), 1);
    EXPECT_EQ(grid.Text(), QStringLiteral("Banana"));
}

// A list beside a screen's fields is made as wide as its columns, each
// fitted to its values first: every column shows whole, in a narrow layout
// too, and nothing is scrolled out of view.
TEST(FlexGrid, ShowColumnsWholeMakesTheGridAsWideAsItsFittedColumns)
{
    QWidget window;
    auto *layout = new QHBoxLayout(&window);
    auto *grid = new FlexGrid(&window);
    layout->addWidget(grid);
    layout->addWidget(new QWidget(&window), 1);
    layOut(*grid, {"Location", "Status", "Zone"});
    for (int c = 0; c < 3; ++c)
        grid->setColWidth(c, 300); // 20 pixels: narrower than the values
    grid->AddItem("A01-01-1\tAVAILABLE FOR PUTAWAY\tA");
    window.resize(300, 200);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    grid->showColumnsWhole();
    QCoreApplication::processEvents();
    const QFontMetrics cells(grid->font());
    EXPECT_GE(grid->horizontalHeader()->sectionSize(1), cells.horizontalAdvance(QStringLiteral("AVAILABLE FOR PUTAWAY")));
    EXPECT_EQ(grid->horizontalScrollBar()->maximum(), 0) << "a column is cut at the grid's edge";
    EXPECT_GE(grid->viewport()->width(), grid->horizontalHeader()->length());
}

// A description that gives way keeps the amount after it in view in a
// narrow grid, and takes its width back when the grid widens.
TEST(FlexGrid, AGivingColumnNarrowsSoTheColumnsAfterItStayInView)
{
    QWidget window;
    auto *layout = new QHBoxLayout(&window);
    auto *grid = new FlexGrid(&window);
    layout->addWidget(grid);
    layOut(*grid, {"Code", "Description", "Amount"});
    grid->setColWidth(0, 1200);
    grid->setColWidth(1, 2640);
    grid->setColWidth(2, 1100);
    const QString longText = QStringLiteral("Minimum charge top-up Pallet storage Nov 2026");
    grid->AddItem(QStringLiteral("STORAGE-PLT	") + longText + QStringLiteral("	12,345.67"));
    grid->setGivingColumn(1);
    window.resize(330, 200);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    QCoreApplication::processEvents();
    const QFontMetrics cells(grid->font());
    const int amountRight = grid->columnViewportPosition(2) + grid->columnWidth(2);
    EXPECT_LE(amountRight, grid->viewport()->width()) << "the amount is cut at the grid's edge";
    EXPECT_GE(grid->columnWidth(2), cells.horizontalAdvance(QStringLiteral("12,345.67")));
    EXPECT_LT(grid->columnWidth(1), cells.horizontalAdvance(longText));
    EXPECT_GE(grid->columnWidth(1), cells.averageCharWidth() * 16) << "a few words stay readable";

    window.resize(1400, 200);
    QCoreApplication::processEvents();
    EXPECT_GE(grid->columnWidth(1), cells.horizontalAdvance(longText)) << "room again: the whole description";
}

TEST(IndexInArray, FindsTheFirstDataRowWithExactlyThatText)
{
    FlexGrid grid;
    layOut(grid, {"PALLET", "Loc"});
    grid.AddItem("P001\tA-01");
    grid.AddItem("P002\tA-02");
    grid.AddItem("P002\tA-03");
    grid.AddItem("p003\tA-04");
    const struct { QString text; int col; int expected; } cases[] = {
        {"P002", 0, 2},    // first of two
        {"A-01", 1, 1},
        {"PALLET", 0, 0},  // the title row is never looked at
        {"P003", 0, 0},    // letter case counts
        {"P00", 0, 0},     // whole cell only
        {"P001", 1, 0},    // another column
        {"P001", 5, 0},    // no such column
    };
    for (const auto &c : cases)
        EXPECT_EQ(Index_In_Array(c.text, &grid, c.col), c.expected) << qPrintable(c.text);
    grid.setRows(1);
    EXPECT_EQ(Index_In_Array("P001", &grid, 0), 0);
    EXPECT_EQ(Index_In_Array("P001", nullptr, 0), 0);
}

TEST(FlexGrid, FormatsFollowTheirRowsThroughRemovalsShrinksAndColumnChanges)
{
    FlexGrid grid;
    layOut(grid, {"Code", "Qty"});
    for (int i = 1; i <= 6; ++i)
        grid.AddItem(QStringLiteral("R%1\t%1").arg(i));
    grid.setCellFontBold(2, 1, true);
    grid.setCellBackColor(5, 0, Qt::green);
    grid.RemoveItem(1); // row 2 becomes row 1, row 5 becomes row 4
    EXPECT_TRUE(grid.gridModel()->cellBold(1, 1));
    EXPECT_FALSE(grid.gridModel()->cellBold(2, 1));
    EXPECT_EQ(grid.gridModel()->cellBackColor(4, 0), QColor(Qt::green));
    EXPECT_FALSE(grid.gridModel()->cellBackColor(5, 0).isValid());
    grid.setCols(3); // formats keep their row and column
    EXPECT_TRUE(grid.gridModel()->cellBold(1, 1));
    EXPECT_FALSE(grid.gridModel()->cellBold(1, 2));
    grid.setRows(3); // rows beyond the grid lose their formats for good
    grid.setRows(6);
    EXPECT_FALSE(grid.gridModel()->cellBackColor(4, 0).isValid());
    EXPECT_TRUE(grid.gridModel()->cellBold(1, 1));
}

TEST(FlexGrid, ADeferredFormatChangeAnnouncesOnlyItsRows)
{
    FlexGrid grid;
    layOut(grid, {"Code", "Qty"});
    for (int i = 1; i <= 1000; ++i)
        grid.AddItem(QStringLiteral("R%1\t%1").arg(i));
    QSignalSpy changed(grid.model(), &QAbstractItemModel::dataChanged);
    grid.setRedraw(false);
    grid.setCellFontBold(10, 0, false); // nothing to undo: nothing to announce
    grid.setCellFontBold(40, 0, true);
    grid.setCellFontBold(40, 1, true);
    grid.setCellFontBold(42, 1, true);
    grid.setRedraw(true);
    ASSERT_EQ(changed.count(), 1);
    EXPECT_EQ(changed.at(0).at(0).value<QModelIndex>().row(), 39);
    EXPECT_EQ(changed.at(0).at(1).value<QModelIndex>().row(), 41);
    EXPECT_TRUE(grid.gridModel()->cellBold(40, 1));
    EXPECT_FALSE(grid.gridModel()->cellBold(41, 1));
}

// Rows appended from a result set are made into text when read, and hold a
// text of their own only once written or moved; whatever the grid does with
// them meanwhile, it must read as a grid filled cell by cell.
TEST(FlexGrid, AppendedRowsTurnIntoTextWhenReadAndBehaveAsFilledRows)
{
    QList<QVariantList> values;
    for (int i = 1; i <= 8; ++i)
        values << QVariantList{QStringLiteral("K%1").arg(i), i * 10, i % 3 ? QVariant(QStringLiteral("n%1").arg(i)) : QVariant()};
    const ResultSet rows = ResultSet::fromRows({"key", "qty", "note"}, values);
    auto expectedGrid = [&](FlexGrid &grid) {
        layOut(grid, {"Key", "Qty", "Note"});
        grid.AddItem("above");
        for (const QVariantList &v : values)
            grid.AddItem(v.at(0).toString() + u'\t' + v.at(1).toString() + u'\t' + v.at(2).toString());
    };
    int converted = 0;
    auto toText = [&converted](const QVariant &v) { ++converted; return v.isNull() ? QString() : v.toString(); };
    auto lazyGrid = [&](FlexGrid &grid) {
        layOut(grid, {"Key", "Qty", "Note"});
        grid.AddItem("above");
        converted = 0;
        grid.appendRows(rows, toText);
    };
    auto same = [](FlexGrid &lazy, FlexGrid &filled, const char *step) {
        ASSERT_EQ(lazy.Rows(), filled.Rows()) << step;
        ASSERT_EQ(lazy.Cols(), filled.Cols()) << step;
        for (int r = 0; r < lazy.Rows(); ++r)
            for (int c = 0; c < lazy.Cols(); ++c)
                EXPECT_EQ(lazy.TextMatrix(r, c), filled.TextMatrix(r, c)) << step << " cell " << r << "," << c;
    };

    {
        FlexGrid lazy, filled;
        lazyGrid(lazy);
        expectedGrid(filled);
        EXPECT_EQ(converted, 0) << "nothing converted by the fill itself";
        EXPECT_EQ(lazy.gridModel()->pendingCells(), 24);
        EXPECT_EQ(lazy.TextMatrix(3, 1), QStringLiteral("20"));
        EXPECT_EQ(lazy.model()->data(lazy.model()->index(2, 1)).toString(), QStringLiteral("20"));
        EXPECT_EQ(lazy.TextArray(3 * 3 + 1), QStringLiteral("20"));
        EXPECT_EQ(lazy.gridModel()->pendingCells(), 24) << "a read keeps no text: the value stays in the answer";
        lazy.setTextMatrix(3, 2, QStringLiteral("n2")); // the text it shows already
        lazy.setTextMatrix(4, 0, QStringLiteral("edited"));
        filled.setTextMatrix(4, 0, QStringLiteral("edited"));
        EXPECT_EQ(lazy.TextMatrix(4, 0), QStringLiteral("edited")) << "a write is never overwritten by a later read";
        same(lazy, filled, "read and written");
        same(lazy, filled, "read again");
        EXPECT_EQ(lazy.gridModel()->pendingCells(), 23) << "only the cell written holds a text of its own";
        lazy.setTextMatrix(4, 0, QStringLiteral("K3"));
        filled.setTextMatrix(4, 0, QStringLiteral("K3"));
        for (int r = 2; r < lazy.Rows(); ++r)
            for (int c = 0; c < lazy.Cols(); ++c)
                lazy.setTextMatrix(r, c, QStringLiteral("w%1.%2").arg(r).arg(c));
        EXPECT_EQ(lazy.gridModel()->pendingCells(), 0) << "every cell written: the answer is let go";
        EXPECT_EQ(lazy.TextMatrix(9, 2), QStringLiteral("w9.2"));
    }
    // Rows added or removed before, inside and after the appended rows.
    const struct { const char *step; std::function<void(FlexGrid &)> change; } changes[] = {
        {"insert before", [](FlexGrid &g) { g.AddItem("new", 1); }},
        {"insert title", [](FlexGrid &g) { g.AddItem("new", 0); }},
        {"insert inside", [](FlexGrid &g) { g.AddItem("new", 5); }},
        {"add after", [](FlexGrid &g) { g.AddItem("new"); }},
        {"remove before", [](FlexGrid &g) { g.RemoveItem(1); }},
        {"remove inside", [](FlexGrid &g) { g.RemoveItem(6); }},
        {"remove last", [](FlexGrid &g) { g.RemoveItem(g.Rows() - 1); }},
        {"shrink", [](FlexGrid &g) { g.setRows(5); }},
        {"shrink and grow", [](FlexGrid &g) { g.setRows(4); g.setRows(12); }},
        {"fewer columns", [](FlexGrid &g) { g.setCols(2); }},
        {"more columns", [](FlexGrid &g) { g.setCols(5); }},
        {"cleared", [](FlexGrid &g) { g.Clear(); }},
        {"appended again", [&](FlexGrid &g) { g.TextMatrix(2, 2); g.appendRows(rows, toText); }},
        {"moved twice", [](FlexGrid &g) { g.RemoveItem(1); g.AddItem("x", 1); g.AddItem("y", 0); g.RemoveItem(0); }},
        {"written, then rows added and removed after",
         [](FlexGrid &g) {
             g.setTextMatrix(4, 1, QStringLiteral("w"));
             g.AddItem("after1");
             g.AddItem("after2");
             g.RemoveItem(g.Rows() - 2);
             g.setTextMatrix(g.Rows() - 1, 2, QStringLiteral("z"));
             g.RemoveItem(1);
         }},
        {"every appended cell written, then rows added",
         [](FlexGrid &g) {
             g.AddItem("after");
             for (int r = 2; r < 10; ++r)
                 for (int c = 0; c < 3; ++c)
                     g.setTextMatrix(r, c, QStringLiteral("w%1.%2").arg(r).arg(c));
             g.AddItem("last", 5);
         }},
        {"written and cut", [](FlexGrid &g) { g.setTextMatrix(6, 0, QStringLiteral("w")); g.AddItem("after"); g.setRows(8); g.AddItem("more"); }},
    };
    for (const auto &c : changes) {
        FlexGrid lazy, filled;
        lazyGrid(lazy);
        expectedGrid(filled);
        lazy.TextMatrix(5, 2); // one cell already converted
        c.change(lazy);
        if (std::string(c.step) == "appended again")
            for (const QVariantList &v : values)
                filled.AddItem(v.at(0).toString() + u'\t' + v.at(1).toString() + u'\t' + v.at(2).toString());
        else
            c.change(filled);
        same(lazy, filled, c.step);
    }
}

// A grid wider than the answer: the columns past the answer's are blank
// cells of the appended rows, written and read as any other.
TEST(FlexGrid, AppendedRowsHaveBlankCellsPastTheAnswersColumns)
{
    const ResultSet rows = ResultSet::fromRows({"key", "qty"}, {{"K1", 1}, {"K2", 2}, {"K3", 3}});
    FlexGrid lazy, filled;
    layOut(lazy, {"Key", "Qty", "Note"});
    layOut(filled, {"Key", "Qty", "Note"});
    lazy.appendRows(rows);
    filled.AddItem("K1\t1");
    filled.AddItem("K2\t2");
    filled.AddItem("K3\t3");
    auto same = [&](const char *step) {
        ASSERT_EQ(lazy.Rows(), filled.Rows()) << step;
        for (int r = 0; r < lazy.Rows(); ++r)
            for (int c = 0; c < 3; ++c)
                EXPECT_EQ(lazy.TextMatrix(r, c), filled.TextMatrix(r, c)) << step << " cell " << r << "," << c;
    };
    same("filled");
    for (FlexGrid *g : {&lazy, &filled}) {
        g->setTextMatrix(2, 2, QStringLiteral("note"));
        g->AddItem("K4\t4\tfour");
    }
    same("a note written");
    EXPECT_EQ(lazy.gridModel()->pendingCells(), 6);
    for (FlexGrid *g : {&lazy, &filled})
        for (int r = 1; r <= 3; ++r)
            g->setTextMatrix(r, 0, QStringLiteral("k%1").arg(r)), g->setTextMatrix(r, 1, QStringLiteral("q%1").arg(r));
    EXPECT_EQ(lazy.gridModel()->pendingCells(), 0);
    same("every cell of the answer written");
    for (FlexGrid *g : {&lazy, &filled})
        g->RemoveItem(2);
    same("a row removed");
}

// An answer kept as the driver's bytes, as the libpq fetch keeps it: column 0
// is text, column 1 a number; every third note is Null.
class BytesSource final : public RowSource
{
public:
    explicit BytesSource(int rows)
    {
        for (int r = 0; r < rows; ++r) {
            // Distinct values past the first stretch, so the grid stops
            // looking for repeats in both columns; repeats before it.
            const int n = r < 100 ? r % 3 : r;
            m_text.push_back(r % 3 == 2 ? std::optional<QByteArray>() : QStringLiteral("Äpfel %1").arg(n).toUtf8());
            m_qty.push_back(QByteArray::number(n) + ".50");
        }
    }
    int rowCount() const override { return int(m_text.size()); }
    QVariant value(int row, int column) const override
    {
        if (column == 1)
            return QString::fromLatin1(m_qty[size_t(row)]);
        const auto &text = m_text[size_t(row)];
        return text ? QVariant(QString::fromUtf8(*text)) : QVariant(QMetaType::fromType<QString>(), nullptr);
    }
    bool rawValue(int row, int column, QByteArrayView *bytes) const override
    {
        if (column == 0 && !m_text[size_t(row)])
            return false;
        *bytes = column == 0 ? QByteArrayView(*m_text[size_t(row)]) : QByteArrayView(m_qty[size_t(row)]);
        return true;
    }
    bool textColumn(int column) const override { return column == 0; }

private:
    std::vector<std::optional<QByteArray>> m_text;
    std::vector<QByteArray> m_qty;
};

// A text column shows its bytes as they are; the cell text function turns
// the other values and the Nulls, before and after the grid stops looking
// for repeated values (at 1,024 reads of a column).
TEST(FlexGrid, AppendedTextShowsAsItIsAndOtherValuesThroughTheCellTextFunction)
{
    constexpr int kRows = 3000;
    const ResultSet rows = ResultSet::fromSource({"note", "qty"}, std::make_shared<BytesSource>(kRows));
    FlexGrid grid;
    layOut(grid, {"Note", "Qty"});
    grid.appendRows(rows, [](const QVariant &v) {
        return v.isNull() ? QStringLiteral("(none)") : u'<' + v.toString().toUpper() + u'>';
    });
    for (int pass = 0; pass < 2; ++pass)
        for (int r = 0; r < kRows; ++r) {
            const int n = r < 100 ? r % 3 : r;
            const QString note = r % 3 == 2 ? QStringLiteral("(none)") : QStringLiteral("Äpfel %1").arg(n);
            ASSERT_EQ(grid.TextMatrix(r + 1, 0), note) << "row " << r << " pass " << pass;
            ASSERT_EQ(grid.TextMatrix(r + 1, 1), QStringLiteral("<%1.50>").arg(n)) << "row " << r << " pass " << pass;
        }
}

// A reference of digits in a text column of the answer (a payment reference,
// a document number): the column stands left as every text does, whatever
// its cells read like; a number column of the answer stands right. A grid
// given its cells by hand, with no answer's column kinds, still guesses by
// the cell.
class KindsSource final : public RowSource
{
public:
    int rowCount() const override { return 2; }
    QVariant value(int row, int column) const override
    {
        static const char *cells[2][2] = {{"000123", "12.50"}, {"PV-7", "3"}};
        return QString::fromLatin1(cells[row][column]);
    }
    bool textColumn(int column) const override { return column == 0; }
    bool numericColumn(int column) const override { return column == 1; }
};

TEST(FlexGrid, AnAnswersTextColumnStandsLeftAndItsNumbersRight)
{
    FlexGrid grid;
    layOut(grid, {"Payment Reference", "Amount"});
    grid.appendRows(ResultSet::fromSource({"payment_reference", "amount"}, std::make_shared<KindsSource>()));
    ASSERT_EQ(grid.TextMatrix(1, 0), QStringLiteral("000123"));
    const auto alignment = [&grid](int row, int col) {
        return Qt::Alignment(grid.model()->data(grid.model()->index(row, col), Qt::TextAlignmentRole).toInt());
    };
    for (int r = 0; r < 2; ++r) {
        EXPECT_EQ(alignment(r, 0), Qt::AlignLeft | Qt::AlignVCenter) << "text row " << r;
        EXPECT_EQ(alignment(r, 1), Qt::AlignRight | Qt::AlignVCenter) << "number row " << r;
    }
    FlexGrid byHand;
    layOut(byHand, {"Code", "Qty"});
    byHand.AddItem("A1\t12");
    EXPECT_EQ(Qt::Alignment(byHand.model()->data(byHand.model()->index(0, 1), Qt::TextAlignmentRole).toInt()),
              Qt::AlignRight | Qt::AlignVCenter);
}

// The view asks for a cell's roles all at once; the answer must be the one
// each role gives alone.
TEST(FlexGrid, AllRolesAtOnceMatchEachRoleAlone)
{
    FlexGrid grid;
    layOut(grid, {"Sel", "Code", "Qty"});
    grid.AddItem("Y\tA1\t12.5");
    grid.AddItem("N\tB2\tx");
    grid.setSelectionColumn(true);
    grid.setFixedCols(1);
    grid.setColAlignment(2, 9);
    grid.setCellFontBold(1, 1, true);
    grid.setCellBackColor(2, 2, Qt::red);
    grid.setCellForeColor(1, 2, Qt::blue);
    grid.appendRows(ResultSet::fromRows({"s", "c", "q"}, {{"N", "C3", 7}}));
    const int roles[] = {Qt::DisplayRole, Qt::CheckStateRole, Qt::TextAlignmentRole, Qt::BackgroundRole,
                         Qt::ForegroundRole, Qt::FontRole, Qt::DecorationRole, Qt::ToolTipRole};
    for (int r = 0; r < grid.model()->rowCount(); ++r)
        for (int c = 0; c < 3; ++c) {
            std::vector<QModelRoleData> all;
            for (int role : roles)
                all.emplace_back(role);
            const QModelIndex index = grid.model()->index(r, c);
            grid.model()->multiData(index, all);
            for (const QModelRoleData &d : all)
                EXPECT_EQ(d.data(), grid.model()->data(index, d.role())) << r << "," << c << " role " << d.role();
        }
    QModelRoleData outside[] = {QModelRoleData(Qt::DisplayRole)};
    outside[0].setData(QStringLiteral("stale"));
    grid.model()->multiData(QModelIndex(), outside);
    EXPECT_FALSE(outside[0].data().isValid());
}

namespace {

// The titles as the view shows them, left to right (the header's visual order).
QStringList shownTitles(const FlexGrid &grid)
{
    QStringList titles;
    for (int shown = 0; shown < grid.horizontalHeader()->count(); ++shown)
        titles << grid.model()->headerData(grid.horizontalHeader()->logicalIndex(shown), Qt::Horizontal).toString();
    return titles;
}

} // namespace

// A column order moves where the columns show, never what a column index
// reads or writes; the order outlives every way the grid is filled again.
TEST(FlexGrid, ColumnOrderMovesTheViewOnlyAndOutlivesFillsAndColumnChanges)
{
    struct Case
    {
        const char *name;
        std::function<void(FlexGrid &)> change;
        QStringList shown;
    };
    const std::vector<Case> cases = {
        {"rows added", [](FlexGrid &g) { g.AddItem("2\tB\tY"); }, {"Status", "Code", "Line"}},
        {"deferred fill (one model reset)",
         [](FlexGrid &g) {
             g.setRedraw(false);
             g.setRows(1);
             g.AddItem("3\tC\tN");
             g.setRedraw(true);
         },
         {"Status", "Code", "Line"}},
        {"a column added: it follows the order",
         [](FlexGrid &g) {
             g.setCols(4);
             g.setTextMatrix(0, 3, "Extra");
         },
         {"Status", "Code", "Line", "Extra"}},
        {"a column dropped that the order names",
         [](FlexGrid &g) { g.setCols(2); }, {"Code", "Line"}},
        {"laid out again under redraw off",
         [](FlexGrid &g) {
             g.setRedraw(false);
             g.setRows(0);
             g.setCols(3);
             g.AddItem("Line\tCode\tStatus");
             g.AddItem("4\tD\tN");
             g.setRedraw(true);
         },
         {"Status", "Code", "Line"}},
        {"the order dropped", [](FlexGrid &g) { g.setColumnOrder({}); }, {"Line", "Code", "Status"}},
        {"an order with repeats and strangers",
         [](FlexGrid &g) { g.setColumnOrder({1, 1, 7, -1}); }, {"Code", "Line", "Status"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        FlexGrid grid;
        layOut(grid, {"Line", "Code", "Status"});
        grid.AddItem("1\tA\tN");
        grid.setColumnOrder({2, 1, 0});
        EXPECT_EQ(shownTitles(grid), QStringList({"Status", "Code", "Line"}));
        c.change(grid);
        QCoreApplication::processEvents();
        EXPECT_EQ(shownTitles(grid), c.shown);
        QStringList ordered;
        for (const int col : grid.columnOrder())
            ordered << grid.TextMatrix(0, col);
        EXPECT_EQ(ordered, c.shown) << "columnOrder answers the view's order";
        // Reads and writes by index keep the grid's own columns.
        EXPECT_EQ(grid.TextMatrix(0, 0), "Line");
        EXPECT_EQ(grid.TextMatrix(0, 1), "Code");
        grid.setTextMatrix(1, 1, "X");
        EXPECT_EQ(grid.model()->data(grid.model()->index(0, 1)).toString(), "X");
    }
}

// A current cell the program puts in the last column (as a row's styling
// leaves it) never scrolls the list right: not when the list shows after it
// was set (a screen opening), nor when the list is filled again (a list read
// again after a clear). Its row still comes into view.
TEST(FlexGrid, AListWhoseCurrentColumnIsTheLastOpensAndRefillsAtItsFirstColumn)
{
    struct Case
    {
        const char *name;
        bool shownFirst;  // the current cell set while the list shows
        bool refill;      // then emptied and filled again
    };
    const Case cases[] = {{"set while hidden, then shown", false, false},
                          {"set while shown, then read again", true, true},
                          {"set while hidden, shown, then read again", false, true}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        FlexGrid list;
        list.resize(220, 160);
        layOut(list, {"Sel", "Warehouse", "Order", "Customer", "Name", "Status", "Session"});
        for (int r = 1; r <= 30; ++r)
            list.AddItem(QStringLiteral("N\tWH01\tSO%1\tFAIRMART\tFairMart Supermarkets\tPICKED\tS1").arg(r));
        for (int col = 0; col < list.Cols(); ++col)
            list.setColumnWidth(col, 120);
        if (c.shownFirst) {
            list.show();
            QCoreApplication::processEvents();
        }
        // Styled as the kit styles a row: drawing off, the column moved to
        // the last, drawing on.
        list.setRedraw(false);
        list.setRow(25);
        list.setCol(list.Cols() - 1);
        list.setRedraw(true);
        if (!c.shownFirst) {
            list.show();
            QCoreApplication::processEvents();
        }
        EXPECT_GT(list.verticalScrollBar()->value(), 0) << "the current row is brought into view";
        if (c.refill) {
            list.setRows(1);
            for (int r = 1; r <= 3; ++r)
                list.AddItem(QStringLiteral("N\tWH01\tSO%1\tFAIRMART\tFairMart Supermarkets\tPICKED\tS1").arg(r));
            list.setRow(1);
            QCoreApplication::processEvents();
        }
        ASSERT_GT(list.horizontalScrollBar()->maximum(), 0) << "the columns do not all fit";
        EXPECT_EQ(list.horizontalScrollBar()->value(), 0) << "the list shows its first column";
        EXPECT_EQ(list.Col(), list.Cols() - 1);

        // A column a screen asks for while the list shows still comes into view.
        list.horizontalScrollBar()->setValue(list.horizontalScrollBar()->maximum());
        list.setCol(0);
        EXPECT_EQ(list.horizontalScrollBar()->value(), 0);
    }
}
