// Stock Count Entry by real keys and clicks (xdotool under openbox), on the
// smallest screen the program is made for: the count's first location is
// chosen with its lines listed; a count saved with F8 moves the clerk on to
// the next line to count (its count selected, so the next count typed
// replaces it) and after the location's last line empties the line; a
// location typed that is not known empties the list and the line below it.
#include "RealInput.h"

using namespace wms;
using namespace wms::test;

namespace {

class StockCountTypedDbTest : public RealInputDbTest
{
protected:
    QString screenSize() const override { return QStringLiteral("1024x768"); }

    // CORAL's demo stock take holds one line at B02-05-3; a second pallet
    // found there, not counted yet, makes two lines to count.
    void SetUp() override
    {
        RealInputDbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        ASSERT_TRUE(testDb->adminExec(QStringLiteral(
            "insert into stock_count_line (stocktake_ref, found, warehouse, location, aisle, pallet_no, client, item_no, "
            "uom, grade, system_qty, count_no) "
            "select stocktake_ref, true, warehouse, location, aisle, 'C0000009511', client, item_no, uom, grade, 12, 0 "
            "from stock_count_line where stocktake_ref = 'ST-DEMO-01' and pallet_no = 'C0000009510'")));
        first = scalar(QStringLiteral("select rec_num from stock_count_line where stocktake_ref = 'ST-DEMO-01' "
                                      "and pallet_no = 'C0000009510'"));
        second = scalar(QStringLiteral("select rec_num from stock_count_line where stocktake_ref = 'ST-DEMO-01' "
                                       "and pallet_no = 'C0000009511'"));
        ASSERT_FALSE(first.isEmpty());
        ASSERT_FALSE(second.isEmpty());
    }

    // The screen open with CORAL's count read (typed and left with Tab).
    void openCoralsCount()
    {
        startProgram();
        ASSERT_NO_FATAL_FAILURE(signOn());
        ASSERT_NO_FATAL_FAILURE(mainWindowOnDisplay());
        ASSERT_NO_FATAL_FAILURE(openScreen(QStringLiteral("mnuTopInventory"), QStringLiteral("mnuStockCountEntry"),
                                           QStringLiteral("frmStockCount"), QStringLiteral("cboClient")));
        ASSERT_NO_FATAL_FAILURE(focusOn(QStringLiteral("cboClient")));
        key(QStringLiteral("ctrl+a"));
        type(QStringLiteral("CORAL"));
        key(QStringLiteral("Tab"));
        answerBoxes([](const Probe &p) { return p.gridRows(QStringLiteral("grdLocation")) > 0; });
    }

    // Clicks the first location of the list, as a clerk starts there; the
    // reading once its two lines are listed.
    Probe chooseFirstLocation()
    {
        const Probe p = waitFor([](const Probe &p) { return p.settled() && p.gridRows(QStringLiteral("grdLocation")) > 0; });
        click(p.gridRow(QStringLiteral("grdLocation"), 1));
        const Probe chosen = waitFor([](const Probe &p) {
            return p.settled() && p.focus() == u"grdLocation" && p.gridRows(QStringLiteral("Grid")) == 2;
        }, 5000);
        EXPECT_EQ(chosen.gridRows(QStringLiteral("Grid")), 2) << seen(chosen);
        return chosen;
    }

    // Clicks a row of the count lines and waits for its line below.
    void showLine(int row, const QString &recNum)
    {
        const Probe p = waitFor([&](const Probe &p) { return p.settled() && p.gridRows(QStringLiteral("Grid")) >= row; });
        ASSERT_GE(p.gridRows(QStringLiteral("Grid")), row) << seen(p);
        click(p.gridRow(QStringLiteral("Grid"), row));
        const Probe shown = waitFor([&](const Probe &p) { return p.settled() && p.text(QStringLiteral("txtLineNo")) == recNum; });
        ASSERT_EQ(shown.text(QStringLiteral("txtLineNo")), recNum) << seen(shown);
    }

    // The row of the count lines that holds the line (its pallet as shown:
    // the demo's without its check suffix).
    static int rowOf(const Probe &p, const QString &pallet)
    {
        EXPECT_GE(p.gridRows(QStringLiteral("Grid")), 1);
        for (int r = 1; r <= p.gridRows(QStringLiteral("Grid")); ++r)
            for (int c = 0; c < 4; ++c)
                if (p.cell(QStringLiteral("Grid"), r, c) == pallet)
                    return r;
        return 0;
    }

    QString countOf(const QString &recNum)
    {
        return scalar(QStringLiteral("select coalesce(count_qty::text, '-') from stock_count_line where rec_num = ") + recNum);
    }

    QString first, second;
};

TEST_F(StockCountTypedDbTest, ASavedCountMovesOnToTheNextLineAndTheLastEmptiesTheLine)
{
    ASSERT_NO_FATAL_FAILURE(openCoralsCount());
    // Opened on the count: its first location chosen, with its lines listed.
    const Probe opened = waitFor([](const Probe &p) { return p.settled() && p.gridRows(QStringLiteral("Grid")) == 2; }, 10000);
    EXPECT_EQ(opened.text(QStringLiteral("cboLocation")).toStdString(), "B02-05-3") << seen(opened);
    EXPECT_EQ(opened.gridRows(QStringLiteral("Grid")), 2) << "the chosen location's lines" << seen(opened);
    const Probe listed = chooseFirstLocation();
    const int firstRow = rowOf(listed, QStringLiteral("C000000951"));
    const int secondRow = rowOf(listed, QStringLiteral("C0000009511"));
    ASSERT_GT(firstRow, 0) << seen(listed);
    ASSERT_EQ(secondRow, firstRow + 1) << "the found pallet is listed after the demo's" << seen(listed);
    ASSERT_NO_FATAL_FAILURE(showLine(firstRow, first));
    ASSERT_NO_FATAL_FAILURE(focusOn(QStringLiteral("txtCountQty")));
    key(QStringLiteral("ctrl+a"));
    type(QStringLiteral("39"));
    key(QStringLiteral("F8"));
    answerBoxes([&](const Probe &p) { return p.text(QStringLiteral("txtLineNo")) == second; });
    Probe p = waitFor([&](const Probe &p) { return p.settled() && p.text(QStringLiteral("txtLineNo")) == second; }, 10000);
    EXPECT_EQ(countOf(first).toStdString(), "39");
    ASSERT_EQ(p.text(QStringLiteral("txtLineNo")), second) << "the next line to count is shown" << seen(p);
    EXPECT_EQ(p.focus().toStdString(), "txtCountQty") << seen(p);

    // Typed over at once: the count selected is replaced, the next line saved.
    type(QStringLiteral("11"));
    key(QStringLiteral("F8"));
    answerBoxes([](const Probe &p) { return p.text(QStringLiteral("txtLineNo")).isEmpty(); });
    p = waitFor([](const Probe &p) { return p.settled() && p.text(QStringLiteral("txtLineNo")).isEmpty(); }, 10000);
    EXPECT_EQ(countOf(first).toStdString(), "39") << "the first line keeps its count";
    EXPECT_EQ(countOf(second).toStdString(), "11");
    // After the location's last line: nothing of it stays to be saved again.
    EXPECT_EQ(p.text(QStringLiteral("txtLineNo")).toStdString(), "") << seen(p);
    EXPECT_EQ(p.text(QStringLiteral("txtCountQty")).toStdString(), "") << seen(p);
    EXPECT_EQ(p.text(QStringLiteral("txtPallet")).toStdString(), "") << seen(p);
    EXPECT_EQ(p.focus().toStdString(), "txtPallet") << "a new line starts in its Pallet ID" << seen(p);
}

TEST_F(StockCountTypedDbTest, AnUnknownLocationTypedEmptiesTheListAndTheLineBelowIt)
{
    ASSERT_NO_FATAL_FAILURE(openCoralsCount());
    const Probe listed = chooseFirstLocation();
    ASSERT_NO_FATAL_FAILURE(showLine(rowOf(listed, QStringLiteral("C000000951")), first));

    ASSERT_NO_FATAL_FAILURE(focusOn(QStringLiteral("cboLocation")));
    key(QStringLiteral("ctrl+a"));
    type(QStringLiteral("ZZ-1"));
    key(QStringLiteral("Tab"));
    const QStringList said = answerBoxes([](const Probe &p) { return p.gridRows(QStringLiteral("Grid")) == 0; });
    const Probe p = waitFor([](const Probe &p) { return p.settled() && p.gridRows(QStringLiteral("Grid")) == 0; }, 10000);
    EXPECT_TRUE(said.contains(QStringLiteral("Location ZZ-1 not found."))) << said.join(u" | ").toStdString();
    ASSERT_EQ(p.gridRows(QStringLiteral("Grid")), 0) << seen(p);
    for (const char *box : {"txtLineNo", "txtPallet", "cboItem", "txtCountQty"})
        EXPECT_EQ(p.text(QString::fromLatin1(box)).toStdString(), "") << box << " of a line no longer listed" << seen(p);

    // F8 now saves no line of the location before.
    key(QStringLiteral("F8"));
    answerBoxes([](const Probe &) { return true; });
    EXPECT_EQ(countOf(first).toStdString(), "38") << "the demo's count stays";
}

// Clear (F6) with a count line shown from Count Qty: the line empties, the
// count (client and count) stays in hand and the cursor goes to Pallet ID,
// where the next line is keyed: the keys typed next land there.
TEST_F(StockCountTypedDbTest, ClearKeepsTheCountAndTheNextKeysStartTheNextLineInPalletID)
{
    ASSERT_NO_FATAL_FAILURE(openCoralsCount());
    const Probe listed = chooseFirstLocation();
    ASSERT_NO_FATAL_FAILURE(showLine(rowOf(listed, QStringLiteral("C000000951")), first));
    ASSERT_NO_FATAL_FAILURE(focusOn(QStringLiteral("txtCountQty")));
    const QString count = probe().text(QStringLiteral("cboStockTake"));
    ASSERT_FALSE(count.isEmpty());
    key(QStringLiteral("F6"));
    answerBoxes([](const Probe &p) { return p.text(QStringLiteral("txtLineNo")).isEmpty(); }, 5000);
    Probe p = waitFor([](const Probe &p) { return p.settled() && p.focus() == u"txtPallet"; }, 5000);
    EXPECT_EQ(p.focus().toStdString(), "txtPallet") << seen(p);
    EXPECT_EQ(p.text(QStringLiteral("txtLineNo")).toStdString(), "") << seen(p);
    EXPECT_EQ(p.text(QStringLiteral("cboClient")).toStdString(), "CORAL") << seen(p);
    EXPECT_EQ(p.text(QStringLiteral("cboStockTake")), count) << seen(p);
    type(QStringLiteral("C00"));
    p = waitFor([](const Probe &p) { return p.text(QStringLiteral("txtPallet")) == u"C00"; }, 5000);
    EXPECT_EQ(p.text(QStringLiteral("txtPallet")).toStdString(), "C00") << seen(p);
    EXPECT_EQ(p.text(QStringLiteral("txtCountQty")).toStdString(), "") << seen(p);
}

} // namespace
