// Grid layouts and grid filling over scripted answers: call texts, the
// layout applied to the grid, the fill, the row marks and colours.
#include "PickerFixture.h"

#include "pickers/GridFill.h"
#include "pickers/GridLayout.h"

#include "core/FlexGrid.h"
#include "core/FlexGridModel.h"
#include "core/Messages.h"
#include "support/GridLayoutAnswer.h"
#include "support/TestMainFrame.h"

#include <QDate>
#include <QFont>
#include <QFontMetrics>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QCoreApplication>

using namespace wms;
using namespace wms::test;

namespace {

// Google Test builds a new fixture object for each test, so the grid starts untouched and the
// settings of one test do not reach the next. A test scripts the answer to a database call by
// name, runs one of the grid functions, then reads the result from three places: the grid's cells
// and sizes, the call texts that db recorded, and the boxes that messages recorded.
class GridTest : public PickerFixture
{
protected:
    // A layout row holds the form width, the column's title, its width and its alignment letter.
    // The tests give the form width in the first row and a Null in the rows after it.
    void layout(const QList<QVariantList> &rows) { answerGridLayout(db, rows); }

    FlexGrid grid;
};

} // namespace

TEST_F(GridTest, SetupGridboxAppliesTitlesWidthsAlignmentsAndToolTip)
{
    layout({{7000, "  Code ", 10, "L"}, {QVariant(), "Name", 30, "r"}, {QVariant(), "Hidden", 8, "C"},
            {QVariant(), "Odd", 5, "X"}, {QVariant(), "-", 9, "L"}});
    // The grid starts with a size that the layout does not have, so the 5 columns and the single
    // title row checked below can only come from the setup.
    grid.setCols(2);
    grid.setRows(5);
    // Column 3 is still outside the two-column grid here. Its alignment has to outlast the growth
    // to five columns, because the layout's letter X sets none in its place.
    grid.setColAlignment(3, 9);
    Setup_Gridbox("TESTKEY", 1, &grid);

    // The whole call text is compared, spaces included: two stand before a quoted argument, while
    // a NULL argument has one.
    EXPECT_EQ(db.lastCall(), "system_gridtitle_get  N'TESTKEY'");
    EXPECT_EQ(grid.Rows(), 1);
    EXPECT_EQ(grid.Cols(), 5);
    EXPECT_EQ(grid.FixedRows(), 1);
    EXPECT_EQ(grid.FixedCols(), 1);
    EXPECT_EQ(grid.TextMatrix(0, 0), "Code");
    EXPECT_EQ(grid.TextMatrix(0, 4), "-") << "a hidden column keeps its title";
    // A layout width counts 110 units a column step, so 10 gives 1100 and 30 gives 3300. The title
    // "-" hides its column, which makes the last width 0 although the layout says 9.
    const int widths[] = {1100, 3300, 880, 550, 0};
    for (int c = 0; c < 5; ++c)
        EXPECT_EQ(grid.ColWidth(c), widths[c]) << "column " << c;
    // The letters become the grid's alignment numbers: L gives 1, R gives 7 and C gives 4.
    EXPECT_EQ(grid.ColAlignment(0), 1);
    EXPECT_EQ(grid.ColAlignment(1), 7) << "alignment letters are read in any case";
    EXPECT_EQ(grid.ColAlignmentFixed(2), 4);
    EXPECT_EQ(grid.ColAlignment(3), 9) << "an unknown alignment leaves the column's";
    EXPECT_EQ(grid.RowHeightMin(), 240);
    EXPECT_EQ(grid.toolTip(), "(Grid Key: TESTKEY)");
}

// The same layout is set up twice under different session values, so a difference in the sizes
// comes from those values and not from the layout.
TEST_F(GridTest, GridRatioScalesColumnsAndRowsOnlyWithGridResizing)
{
    pickers::setSessionValuesForTest({1.5, 2.0, 1.5, 240, false, false});
    layout({{7000, "Code", 10, "L"}});
    Setup_Gridbox("TESTKEY", 0, &grid);
    // 10 times 110 is 1100, and the factor 1.5 makes it 1650. The row height goes from 240 to 480
    // by the factor 2.0.
    EXPECT_EQ(grid.ColWidth(0), 1650);
    EXPECT_EQ(grid.RowHeightMin(), 480);

    // The first value stays 1.5 while the second and third drop to 1.0. The column returning to
    // 1100 shows that the first value alone does not widen it.
    pickers::setSessionValuesForTest({1.5, 1.0, 1.0, 300, false, false});
    Setup_Gridbox("TESTKEY", 0, &grid);
    EXPECT_EQ(grid.ColWidth(0), 1100) << "without grid resizing the factors are 1";
    EXPECT_EQ(grid.RowHeightMin(), 300);
}

TEST_F(GridTest, AisleKeyReadsTheWarehouseLayoutWithFixedRowHeight)
{
    // A row factor of 2.0 on a height of 240 would give 480, as in the test before. The 315
    // expected below shows that this layout takes neither value.
    pickers::setSessionValuesForTest({1.0, 2.0, 1.0, 240, false, false});
    db.answer("system_gridtitle_whse_aisle", {"form_width", "col_title", "col_width", "col_align"}, {{5000, "Aisle", 8, "C"}, {QVariant(), "A", 6, "C"}});
    Setup_Gridbox("LOCZONEAISLE", 1, &grid, nullptr, "WH01");
    EXPECT_EQ(db.lastCall(), "system_gridtitle_whse_aisle  N'WH01'");
    EXPECT_EQ(grid.RowHeightMin(), 315);
    EXPECT_EQ(grid.Cols(), 2);
}

// A failed call must be noticed before the grid is changed. A setup that cleared first would leave
// one row and lose the text in row 2.
TEST_F(GridTest, FailedLayoutCallShowsTheMessageAndLeavesTheGrid)
{
    grid.setCols(3);
    grid.setRows(4);
    grid.setTextMatrix(2, 1, "kept");
    db.fail("system_gridtitle_get", DbError{-1, "relation does not exist", {}, false});
    messages.answer(Msg::No); // the error log's abort question
    Setup_Gridbox("TESTKEY", 0, &grid);
    EXPECT_TRUE(messages.texts().contains("Gridbox Configuration Not defined."));
    EXPECT_EQ(grid.Rows(), 4);
    EXPECT_EQ(grid.TextMatrix(2, 1), "kept");
}

// An empty key goes out as an unquoted NULL, not as an empty quoted text, and the tool tip is left
// out because there is no key to name.
TEST_F(GridTest, EmptyKeySendsNullAndSetsNoToolTip)
{
    Setup_Gridbox(QString(), 0, &grid);
    EXPECT_EQ(db.lastCall(), "system_gridtitle_get NULL");
    EXPECT_EQ(grid.Cols(), 0);
    EXPECT_TRUE(grid.toolTip().isEmpty());
}

TEST_F(GridTest, GradeMatrixFixedColumnsByMode)
{
    const QStringList columns = {"col_title", "col_width", "col_align"};
    const struct
    {
        QString mode;
        QString modeAfter;
        // The number of fixed columns follows the mode: 4 for SIZE, 3 for GRADE and 0 for a mode
        // that is neither. An empty mode is turned into SIZE.
        int fixed;
    } cases[] = {{"", "SIZE", 4}, {"GRADE", "GRADE", 3}, {"OTHER", "OTHER", 0}};
    for (const auto &c : cases) {
        db.answer("gridbox_grade_matrix_generate", columns,
                  {{"Grade", 6, "L"}, {"Color", 8, "L"}, {"Class", 8, "L"}, {"UOM", 6, "C"}, {"S", 6, "R"}});
        // The function writes the mode it used back through this argument, so it gets a copy that
        // it can change and the table stays constant.
        QString mode = c.mode;
        Setup_Grade_Matrix_Grid(mode, &grid, "CORAL", "TEE");
        EXPECT_EQ(mode, c.modeAfter);
        EXPECT_EQ(grid.FixedCols(), c.fixed) << c.mode.toStdString();
        EXPECT_EQ(grid.Rows(), 1);
        EXPECT_EQ(grid.TextMatrix(0, 4), "S");
        // The layout width 6 times 110 gives 660.
        EXPECT_EQ(grid.ColWidth(4), 660);
    }
    // The first call belongs to the case with the empty mode. That it carries SIZE shows the
    // default is chosen before the call is sent, not just reported back afterwards.
    EXPECT_EQ(db.callsTo("gridbox_grade_matrix_generate").first(),
              "gridbox_grade_matrix_generate  N'SIZE',  N'CORAL',  N'TEE'");
}

TEST_F(GridTest, LoadGridFillsRowsWithProgressAndDropsExtraColumns)
{
    // The load uses the main frame's status panel while it runs, so the frame has to exist first.
    // The panel's text and the enabled state of frame and grid are checked once the load is over.
    TestMainFrame frame;
    frame.setPanelText(2, "Receipts");
    layout({{7000, "A", 5, "L"}, {QVariant(), "B", 5, "L"}, {QVariant(), "C", 5, "L"}, {QVariant(), "D", 5, "L"},
            {QVariant(), "E", 5, "L"}});
    Setup_Gridbox("TESTKEY", 0, &grid);
    // Three result columns go into five grid columns, so the last two stay empty. Three rows and
    // the title row make the four rows expected.
    db.answer("report_rows", {"a", "b", "c"}, {{"x1", 12.5, QVariant()}, {"x2", 2, "t"}, {"x3", QVariant(), "z"}});
    Load_Grid(&grid, "report_rows N'Q'");
    EXPECT_EQ(grid.Rows(), 4);
    EXPECT_EQ(grid.FixedRows(), 1);
    EXPECT_EQ(grid.Cols(), 5) << "filling never changes the column count";
    EXPECT_EQ(grid.TextMatrix(1, 1), "12.5");
    EXPECT_EQ(grid.TextMatrix(1, 2), "") << "a Null leaves the cell empty";
    EXPECT_EQ(grid.TextMatrix(3, 2), "z");
    EXPECT_TRUE(grid.TextMatrix(1, 3).isEmpty());
    EXPECT_EQ(frame.panelText(2), "Receipts") << "the status text comes back after the load";
    EXPECT_TRUE(frame.isEnabled());
    EXPECT_TRUE(grid.isEnabled());
    EXPECT_TRUE(messages.boxes().isEmpty());

    // More result columns than grid columns: the values beyond are not shown,
    // counted by the grid kit and said once, naming the grid, to any user.
    grid.setObjectName("grdLines");
    // The grid has five columns. The first row loses 6 and 7, and the second loses just 6 because
    // its last value is Null, which makes the 3 dropped values.
    db.answer("wide_rows", {"a", "b", "c", "d", "e", "f", "g"}, {{1, 2, 3, 4, 5, 6, 7}, {1, 2, 3, 4, 5, 6, QVariant()}});
    // The count is a static of the model, shared by the grids of the whole program, so a test
    // compares the difference and not the count itself.
    const qint64 droppedBefore = FlexGridModel::droppedCells();
    Load_Grid(&grid, "wide_rows");
    EXPECT_EQ(grid.Rows(), 3);
    EXPECT_EQ(grid.TextMatrix(1, 4), "5");
    EXPECT_EQ(grid.TextMatrix(2, 0), "1") << "a value beyond the row's end does not land in the next row";
    EXPECT_EQ(FlexGridModel::droppedCells() - droppedBefore, 3);
    ASSERT_EQ(messages.boxes().size(), 1) << messages.texts().join(u'|').toStdString();
    EXPECT_TRUE(messages.texts().first().startsWith("Error in grid text array. Specified Index invald") && messages.texts().first().contains("Not every value fits in grid grdLines (Grid Key: TESTKEY): 3 values are not shown."))
        << messages.texts().first().toStdString();

    // Columns beyond the grid that hold nothing lose nothing: no report.
    messages.clear();
    db.answer("wide_empty", {"a", "b", "c", "d", "e", "f", "g"}, {{1, 2, 3, 4, 5, QVariant(), QString()}});
    Load_Grid(&grid, "wide_empty");
    EXPECT_EQ(grid.TextMatrix(1, 4), "5");
    // Still measured from before the earlier load, so an unchanged 3 means this load added
    // nothing.
    EXPECT_EQ(FlexGridModel::droppedCells() - droppedBefore, 3);
    EXPECT_TRUE(messages.boxes().isEmpty()) << messages.texts().join(u'|').toStdString();
}

TEST_F(GridTest, LoadGridWithoutRowsOrWithFailedCallKeepsTheTitleRowQuietly)
{
    layout({{7000, "A", 5, "L"}});
    Setup_Gridbox("TESTKEY", 0, &grid);
    // The old row makes the grid two rows long, so a count of 1 after the load proves that an
    // empty answer still clears the data rows.
    grid.AddItem("old");
    db.answer("no_rows", {"a"}, {});
    Load_Grid(&grid, "no_rows");
    EXPECT_EQ(grid.Rows(), 1);
    EXPECT_EQ(grid.FixedRows(), 1) << "fixed rows unchanged";
    EXPECT_TRUE(grid.isEnabled());
    // A call text of blanks is treated like an answer without rows: the title row stays and no box
    // appears.
    Load_Grid(&grid, "   ");
    EXPECT_EQ(grid.Rows(), 1);
    EXPECT_TRUE(messages.boxes().isEmpty());
}

// More than 1,000 rows take the fill in one step. The expected texts are in the formats that held
// during the load, which must not depend on when a cell is first read.
TEST_F(GridTest, LargeLoadShowsEveryCellInTheFormatsOfItsLoad)
{
    layout({{7000, "Code", 5, "L"}, {QVariant(), "Date", 5, "L"}, {QVariant(), "Qty", 5, "R"}, {QVariant(), "Ok", 5, "L"}});
    Setup_Gridbox("TESTKEY", 0, &grid);
    QList<QVariantList> rows;
    for (int i = 0; i < 1500; ++i)
        rows << QVariantList{QStringLiteral("C%1").arg(i), QDate(2026, 3, 1).addDays(i % 40), i + 0.5,
                             i % 2 == 0};
    // A Null that still has the date type, as opposed to a variant without a type. Record 7 lands
    // in grid row 8 because the title takes row 0.
    rows[7][1] = QVariant(QMetaType(QMetaType::QDate));
    db.answer("big_rows", {"code", "day", "qty", "ok"}, rows);
    const QString format = Program().Short_Date_Format, separator = Program().Decimal_Separator;
    Program().Short_Date_Format = "dd/MM/yyyy";
    Program().Decimal_Separator = ",";
    Load_Grid(&grid, "big_rows");
    // Formats changed after the load do not reach its cells, read or not.
    Program().Short_Date_Format = "yyyy-MM-dd";
    Program().Decimal_Separator = ".";
    // The formats are different again by now. Cells formatted on reading would show 2026-03-01 and
    // 1499.5 below instead of 01/03/2026 and 1499,5.
    ASSERT_EQ(grid.Rows(), 1501);
    EXPECT_EQ(grid.TextMatrix(1, 0), "C0");
    EXPECT_EQ(grid.TextMatrix(1, 1), "01/03/2026");
    // Grid row 1500 holds record 1499. 1499 modulo 40 is 19, so the day is 19 days after 1 March,
    // which reads 20/03/2026.
    EXPECT_EQ(grid.TextMatrix(1500, 1), QDate(2026, 3, 1).addDays(1499 % 40).toString("dd/MM/yyyy"));
    EXPECT_EQ(grid.TextMatrix(8, 1), "") << "a Null date stays empty";
    EXPECT_EQ(grid.TextMatrix(1500, 2), "1499,5");
    EXPECT_EQ(grid.TextMatrix(1, 3), "True");
    EXPECT_EQ(grid.TextMatrix(2, 3), "False");
    Program().Short_Date_Format = format;
    Program().Decimal_Separator = separator;
}

// An answer wider than the grid, filled row by row and (above 1,000 rows) in
// one step: every value beyond the grid counts and is said once; with
// gridColumns the columns after those are the screen's record, not the
// grid's, and lose nothing.
TEST_F(GridTest, ValuesBeyondTheGridCountInBothFillsUnlessTheyAreNotTheGrids)
{
    layout({{7000, "A", 5, "L"}, {QVariant(), "B", 5, "L"}});
    Setup_Gridbox("TESTKEY", 0, &grid);
    struct Case
    {
        int rows;
        int gridColumns;
        qint64 dropped;
    };
    // The grid has two columns and the answer four, with one filled value per row beyond the grid.
    // At -1 or 4 both extra columns count, giving one loss a row. At 2 neither counts. At 3 just
    // the third column counts, and among three records only record 1 fills it, so 1 is lost.
    const Case cases[] = {{3, -1, 3}, {1500, -1, 1500}, {3, 2, 0}, {1500, 2, 0}, {3, 3, 1}, {1500, 4, 1500}};
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.rows << " rows, gridColumns " << c.gridColumns);
        QList<QVariantList> rows;
        // Odd records fill the third column and even records the fourth, so no row has both.
        for (int i = 0; i < c.rows; ++i)
            rows << QVariantList{i, "b", i % 2 == 0 ? QVariant() : QVariant("c"), i % 2 == 0 ? QVariant("d") : QVariant()};
        // Adding 1 turns -1 into 0, which keeps a minus sign out of the call name. The names
        // differ from case to case, for example wide_3_0 and wide_3_3, so no case gets the answer
        // of another.
        const QString call = QStringLiteral("wide_%1_%2").arg(c.rows).arg(c.gridColumns + 1);
        db.answer(call, {"a", "b", "c", "d"}, rows);
        messages.clear();
        const qint64 before = FlexGridModel::droppedCells();
        Load_Grid(&grid, call, c.gridColumns);
        // The grid still holds the rows of the case before. The exact count shows that a load
        // replaces them and does not append.
        ASSERT_EQ(grid.Rows(), 1 + c.rows);
        EXPECT_EQ(grid.TextMatrix(c.rows, 1), "b");
        EXPECT_EQ(FlexGridModel::droppedCells() - before, c.dropped);
        // One box covers the whole load, even when 1,500 values are lost.
        EXPECT_EQ(messages.boxes().size(), c.dropped > 0 ? 1 : 0) << messages.texts().join(u'|').toStdString();
    }
}

// A cell is addressed by a single index that runs along the rows: row times the number of columns,
// plus the column. With 3 columns and 2 rows the valid indexes are 0 to 5.
TEST_F(GridTest, SetGridTextRefusesIndexesOutsideTheGridAndSaysSo)
{
    grid.setObjectName("grdLines");
    grid.setCols(3);
    grid.setRows(2);
    const qint64 droppedBefore = FlexGridModel::droppedCells();
    // 5 is 1 times 3 plus 2, so the text goes to row 1, column 2, the last cell.
    Set_Grid_Text(&grid, 5, "last");
    Set_Grid_Text(&grid, 4, "");
    Set_Grid_Text(&grid, 7, "");
    EXPECT_EQ(grid.TextMatrix(1, 2), "last");
    EXPECT_EQ(grid.TextMatrix(1, 1), "");
    EXPECT_TRUE(messages.boxes().isEmpty()) << "an empty text outside the grid loses nothing";
    EXPECT_EQ(FlexGridModel::droppedCells(), droppedBefore);
    // 6 would be the first cell of row 2, which does not exist. The grid does not grow to take it:
    // the text is counted as lost and reported.
    Set_Grid_Text(&grid, 6, "beyond");
    EXPECT_EQ(grid.Rows(), 2);
    EXPECT_EQ(FlexGridModel::droppedCells() - droppedBefore, 1);
    // This grid was not set up from a layout, so the message names it without a grid key. It also
    // uses the singular for one value.
    ASSERT_EQ(messages.boxes().size(), 1);
    EXPECT_TRUE(messages.texts().first().startsWith("Error in grid text array. Specified Index invald") && messages.texts().first().contains("Not every value fits in grid grdLines: 1 value is not shown."))
        << messages.texts().first().toStdString();
}

// The function returns the row it made bold, and the caller hands that row back as the previous
// one at the next call. A previous row of 0 means there is none yet.
TEST_F(GridTest, HighlightBoldsTheNewRowAndUnboldsThePrevious)
{
    grid.setCols(2);
    grid.setRows(6);
    grid.setRow(3);
    EXPECT_EQ(Highlight_Grid_Row(0, &grid), 3);
    EXPECT_TRUE(grid.gridModel()->cellBold(3, 1));
    grid.setRow(5);
    EXPECT_EQ(Highlight_Grid_Row(3, &grid), 5);
    EXPECT_FALSE(grid.gridModel()->cellBold(3, 0));
    EXPECT_TRUE(grid.gridModel()->cellBold(5, 0));

    // A previous row beyond the grid un-bolds row 1.
    grid.setCellFontBold(1, 0, true);
    grid.setRow(2);
    // The grid has rows 0 to 5, so 7 no longer exists, as can happen when a list was reloaded
    // shorter.
    EXPECT_EQ(Highlight_Grid_Row(7, &grid), 2);
    EXPECT_FALSE(grid.gridModel()->cellBold(1, 0));

    // With just the title row there is nothing to highlight: the function returns 0, which a
    // caller can pass on as no previous row, and tells the user.
    FlexGrid empty;
    empty.setCols(2);
    empty.setRows(1);
    EXPECT_EQ(Highlight_Grid_Row(2, &empty), 0);
    EXPECT_EQ(messages.lastBox().text, "Invalid Selection - Grid is Empty.");
}

TEST_F(GridTest, AHighlightedRowShowsItsBoldTextWhole)
{
    grid.setCols(3);
    grid.setRows(3);
    grid.setTextMatrix(2, 0, QStringLiteral("AVAILABLE"));
    grid.setTextMatrix(2, 1, QStringLiteral("X"));
    QFont bold = grid.font();
    bold.setBold(true);
    const int boldWidth = QFontMetrics(bold).horizontalAdvance(QStringLiteral("AVAILABLE"));
    // The column is exactly as wide as the plain text, which leaves no room for the wider bold
    // one. Widths are set in twips but checked below in pixels.
    grid.setColWidth(0, FlexGrid::pixelsToTwips(QFontMetrics(grid.font()).horizontalAdvance(QStringLiteral("AVAILABLE"))));
    grid.setColWidth(1, FlexGrid::pixelsToTwips(80));
    grid.setColWidth(2, 0); // hidden
    grid.setRow(2);
    Highlight_Grid_Row(0, &grid);
    EXPECT_GT(grid.columnWidth(0), boldWidth) << "not cut to \"AVAILA...\"";
    EXPECT_EQ(grid.columnWidth(1), 80) << "a column wide enough keeps its width";
    EXPECT_EQ(grid.columnWidth(2), 0) << "a hidden column stays hidden";
}

// The words are matched in exact case: "blue" gives black like the empty text does. Column 2 is
// read to show that the colour reaches the end of the row.
TEST_F(GridTest, RowColourWordsAndBold)
{
    grid.setCols(3);
    grid.setRows(3);
    const struct
    {
        QString word;
        QColor colour;
    } cases[] = {{"BLUE", QColor(0, 0, 255)}, {"AVAIL", QColor(0, 255, 0)}, {"AVAILABLE", QColor(0, 255, 0)},
                 {"BLOCKED", QColor(255, 0, 0)}, {"BLACK", QColor(0, 0, 0)}, {"", QColor(0, 0, 0)},
                 {"blue", QColor(0, 0, 0)}};
    for (const auto &c : cases) {
        Set_Grid_Row_Colour(&grid, 1, c.word);
        EXPECT_EQ(grid.gridModel()->cellForeColor(1, 2), c.colour) << c.word.toStdString();
    }
    Set_Grid_Row_Colour(&grid, 0, "RED");
    // An unmatched word would still give black, which is a valid colour. An invalid one therefore
    // means that the title row was not touched at all.
    EXPECT_FALSE(grid.gridModel()->cellForeColor(0, 0).isValid());
    Set_Grid_Row_Bold(&grid, 2, true);
    EXPECT_TRUE(grid.gridModel()->cellBold(2, 0));
    EXPECT_TRUE(grid.gridModel()->cellBold(2, 2));
}

// A list shown with more columns than fit, its rows coloured or made bold as
// they are added (a supplier list by status), still shows its first column:
// the styling moves the grid's column, never the view.
TEST_F(GridTest, ColouredOrBoldRowsLeaveAShownListAtItsFirstColumn)
{
    FlexGrid list;
    list.resize(200, 150);
    list.setCols(6);
    list.setRows(1);
    // Six columns of 150 pixels need 900 in a list 200 wide, so the view could scroll sideways.
    for (int c = 0; c < 6; ++c)
        list.setColumnWidth(c, 150);
    list.show();
    QCoreApplication::processEvents();
    // Odd rows are coloured and even rows made bold, so both kinds of styling run on the shown
    // list.
    for (int r = 1; r <= 5; ++r) {
        list.AddItem(QStringLiteral("CODE%1\tname\tA\tB\tC\tSTATUS").arg(r));
        list.setRow(1);
        if (r % 2)
            Set_Grid_Row_Colour(&list, list.Rows() - 1, QStringLiteral("GREY"));
        else
            Set_Grid_Row_Bold(&list, list.Rows() - 1, true);
        // Events are handled after each row so that a scroll the grid had put off would take place
        // before the check.
        QCoreApplication::processEvents();
    }
    ASSERT_GT(list.horizontalScrollBar()->maximum(), 0) << "the columns do not all fit";
    EXPECT_EQ(list.horizontalScrollBar()->value(), 0) << "the list shows its first column";
    EXPECT_EQ(list.Col(), 5) << "the grid's column is the last, as the styling leaves it";
}

// A list filled and coloured before its screen shows (a master screen's list
// filled as it loads) opens at its first column: its current cell, in the
// last column after the styling, does not scroll it as it shows. A user's
// own scrolling stays when the list is hidden and shown again.
TEST_F(GridTest, AListFilledWhileHiddenOpensAtItsFirstColumn)
{
    QWidget screen;
    screen.resize(200, 150);
    // The list is a child of the screen and shows with it. It is declared after the screen so that
    // it is destroyed first; in the other order the screen would delete a child that lives on the
    // stack.
    FlexGrid list(&screen);
    list.resize(200, 150);
    list.setCols(6);
    list.setRows(1);
    for (int c = 0; c < 6; ++c)
        list.setColumnWidth(c, 150);
    for (int r = 1; r <= 3; ++r) {
        list.AddItem(QStringLiteral("CODE%1\tname\tA\tB\tC\tSTATUS").arg(r));
        Set_Grid_Row_Colour(&list, list.Rows() - 1, QStringLiteral("BLACK"));
    }
    list.setRow(1);
    screen.show();
    QCoreApplication::processEvents();
    ASSERT_GT(list.horizontalScrollBar()->maximum(), 0) << "the columns do not all fit";
    EXPECT_EQ(list.horizontalScrollBar()->value(), 0) << "the list opens at its first column";
    EXPECT_EQ(list.Row(), 1);

    const int scrolled = list.horizontalScrollBar()->maximum();
    list.horizontalScrollBar()->setValue(scrolled);
    list.hide();
    // The current cell moves to the first column while the list is hidden. If showing it scrolled
    // to the current cell, the view would jump back from the far right.
    list.setCol(0);
    list.show();
    QCoreApplication::processEvents();
    EXPECT_EQ(list.horizontalScrollBar()->value(), scrolled) << "the user's scrolling stays";
}

// The two functions run first with colour coding off and then with it on, over the same rows, so
// the colours can only come from the session value.
TEST_F(GridTest, OrderStatusAndDueDateColoursNeedColourCoding)
{
    grid.setCols(3);
    grid.setRows(1);
    const QDate today = QDate::currentDate();
    // The dates are put in the cells as text in the program's short format, because the due date
    // colouring has just the cell's text to work from.
    const QString fmt = Program().Short_Date_Format;
    grid.AddItem("a\t" + today.toString(fmt) + "\tWAITING");
    grid.AddItem("b\t" + today.addDays(3).toString(fmt) + "\tPICKING");
    grid.AddItem("c\t" + today.addDays(-2).toString(fmt) + "\tCANCELLED");
    grid.AddItem("d\t" + today.addDays(-2).toString(fmt) + "\tUNKNOWN");
    Colour_Grid_Order_Status(&grid, 2);
    Colour_Grid_Due_Dates(&grid, 1, 2, 0);
    EXPECT_FALSE(grid.gridModel()->cellBackColor(1, 0).isValid());
    EXPECT_FALSE(grid.gridModel()->cellBackColor(1, 1).isValid());

    pickers::setSessionValuesForTest({1, 1, 1, 240, true, false});
    Colour_Grid_Order_Status(&grid, 2);
    // WAITING gives green, PICKING yellow and CANCELLED grey, while a status that is not known
    // leaves the cell without a colour.
    EXPECT_EQ(grid.gridModel()->cellBackColor(1, 0), QColor(0, 255, 0));
    EXPECT_EQ(grid.gridModel()->cellBackColor(2, 0), QColor(255, 255, 0));
    EXPECT_EQ(grid.gridModel()->cellBackColor(3, 0), QColor(128, 128, 128));
    EXPECT_FALSE(grid.gridModel()->cellBackColor(4, 0).isValid());
    Colour_Grid_Due_Dates(&grid, 1, 2, 0);
    EXPECT_EQ(grid.gridModel()->cellBackColor(1, 1), QColor(0, 255, 0)) << "due today";
    EXPECT_EQ(grid.gridModel()->cellBackColor(2, 1), QColor(0, 255, 255)) << "due later";
    // Rows 3 and 4 have the same date, two days ago. Only the status keeps row 3 uncoloured, while
    // the unknown status of row 4 does not stop it from showing as overdue.
    EXPECT_FALSE(grid.gridModel()->cellBackColor(3, 1).isValid()) << "cancelled rows are left";
    EXPECT_EQ(grid.gridModel()->cellBackColor(4, 1), QColor(255, 0, 255)) << "overdue";
}

TEST_F(GridTest, PercentageBands)
{
    // The cell's text is read as a number: a percent sign does not prevent that, and a text
    // without digits gets the colour of 0.4. The bands have gaps, so 50, 90 and -5 stay
    // uncoloured, and 100 has a colour different from 109.5.
    const struct
    {
        QString text;
        QColor colour;
    } cases[] = {{"0.4", QColor(0, 255, 0)},        {"no digits", QColor(0, 255, 0)}, {"49.4", QColor(255, 255, 0)},
                 {"50", QColor()},                   {"75%", QColor(255, 192, 128)},  {"90", QColor()},
                 {"109.5", QColor(255, 0, 0)},      {"100", QColor(255, 0, 255)},    {"-5", QColor()},
                 {"2.5", QColor(255, 255, 0)}};
    grid.setCols(2);
    grid.setRows(1);
    for (const auto &c : cases)
        grid.AddItem("x\t" + c.text);
    Colour_Grid_Percentage(&grid, 1);
    // Case 0 stands in grid row 1, below the title row.
    for (int i = 0; i < int(std::size(cases)); ++i)
        EXPECT_EQ(grid.gridModel()->cellBackColor(i + 1, 1), cases[i].colour) << cases[i].text.toStdString();
}

TEST_F(GridTest, SelectionColumnAndHiddenBlankColumns)
{
    grid.setCols(4);
    grid.setRows(1);
    grid.AddItem("Y\tK1\t  \tv");
    grid.AddItem("Y\tK2\t\tw");
    // Column 2 holds just blanks or nothing in the three data rows. Column 3 is empty here but
    // filled in the two rows above, which is enough to keep it shown.
    grid.AddItem("N\tK2\t \t");
    for (int c = 0; c < 4; ++c)
        grid.setColWidth(c, 1000);
    grid.setTextMatrix(0, 2, "Title");
    Reset_Grid_Selection(&grid);
    EXPECT_EQ(grid.TextMatrix(1, 0), "N");
    EXPECT_EQ(grid.TextMatrix(2, 0), "N");
    // The key is looked up in column 1 and the mark is set in column 0. Rows 2 and 3 both carry
    // K2.
    Select_Grid_Row_By_Key(&grid, "K2");
    EXPECT_EQ(grid.TextMatrix(2, 0), "Y");
    EXPECT_EQ(grid.TextMatrix(3, 0), "N") << "only the first row with the key";
    Hide_Blank_Grid_Columns(&grid);
    EXPECT_EQ(grid.ColWidth(2), 0) << "blank data cells hide the column, whatever its title";
    EXPECT_EQ(grid.ColWidth(3), 1000);
    EXPECT_EQ(grid.Rows(), 4) << "no row is removed";

    // A grid without data rows has no filled cell in any column, so a plain test for blanks would
    // hide them all. The width must stay 500.
    FlexGrid titleOnly;
    titleOnly.setCols(2);
    titleOnly.setRows(1);
    titleOnly.setColWidth(0, 500);
    Hide_Blank_Grid_Columns(&titleOnly);
    EXPECT_EQ(titleOnly.ColWidth(0), 500);
}

TEST_F(GridTest, ParameterGridSendsDsForAnEmptyModeAndPutsAllFirst)
{
    grid.setCols(3);
    grid.setRows(1);
    // The two answers to the same call are used in turn: the first load gets no rows and the
    // second gets one.
    db.answer("parameter_get2", {"param_code", "param_desc", "param_value"}, {});
    db.answer("parameter_get2", {"param_code", "param_desc", "param_value"}, {{"A", "Alpha", "1"}});
    QString mode = "  ";
    Load_Parameter_Grid(&grid, "GRIDCOL", true, mode);
    // The blank mode is replaced in the caller's variable too, so the second load below starts
    // with DS.
    EXPECT_EQ(mode, "DS");
    EXPECT_EQ(db.lastCall(), "parameter_get2  N'PARAMETER',  N'GRIDCOL', NULL,  N'DS',  N'STORE'");
    // The title row and ALL: the entry is added even when the answer has no rows.
    EXPECT_EQ(grid.Rows(), 2);
    EXPECT_EQ(grid.TextMatrix(1, 0), "ALL");

    Load_Parameter_Grid(&grid, "GRIDCOL", true, mode);
    EXPECT_EQ(grid.TextMatrix(1, 0), "ALL");
    EXPECT_EQ(grid.TextMatrix(2, 0), "A");
}

// The test does not call Setup_Gridbox and leaves that to the load. The last recorded call being
// parameter_get shows that the rows are asked for after the layout.
TEST_F(GridTest, SelectOptionGridListsDescriptionCodeAndValue)
{
    layout({{6000, "Description", 25, "L"}, {QVariant(), "Code", 10, "L"}, {QVariant(), "Value", 10, "L"}});
    // The answer has the code before the description while the grid shows the description first,
    // so the values cannot be copied across in the order they arrive.
    db.answer("parameter_get", {"Param_Code", "Param_desc", "param_value"}, {{"A", "Alpha", QVariant()}, {"B", "Beta", "2"}});
    Load_Select_Option_Grid(&grid, "SO_SELECT", 0);
    EXPECT_EQ(db.lastCall(), "parameter_get  N'SO_SELECT', NULL,  N'DESC',  N'STORE'");
    EXPECT_EQ(grid.Rows(), 3);
    EXPECT_EQ(grid.TextMatrix(1, 0), "Alpha");
    EXPECT_EQ(grid.TextMatrix(1, 1), "A");
    EXPECT_EQ(grid.TextMatrix(2, 2), "2");
    EXPECT_EQ(grid.FixedRows(), 1);
}
