// The item inventory inquiry on the real database with the demo data: the
// cereal's buckets by grade, the orders behind its sales bucket, the month's
// receipt and picks, the stock of its lot, the serials of a pallet, a page of
// the stock list, and nothing at all of a client outside the user's group.
#include "inquiry/QueryItemSerialPage.h"
#include "inquiry/QueryItemStockListPage.h"
#include "inquiry/QueryItemStockPage.h"
#include "inquiry/frmQueryItem.h"

#include "OutputTestSupport.h"
#include "inquiry/QueryItemAttributePage.h"
#include "output/ReportClass.h"

#include "core/Executor.h"
#include "core/FlexGrid.h"
#include "core/LookupCombo.h"
#include "core/MainFrame.h"
#include "core/ScreenFramework.h"
#include "core/SqlValue.h"
#include "core/ValueHelpers.h"
#include "pickers/PickerSession.h"
#include "support/NamedControl.h"
#include "support/SignedOnDbFixture.h"
#include "support/TestMainFrame.h"
#include "support/UiDriver.h"

#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QDateEdit>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QTabBar>
#include <QTest>

#include <gtest/gtest.h>

using namespace wms;
using namespace wms::test;

namespace {

class QueryItemDbTest : public SignedOnDbTest
{
protected:
    void SetUp() override
    {
        // When the sign-on does not succeed, neither the warehouse nor the main frame is set up.
        if (!startSignedOn(supervisor(), reportsFolder()))
            return;
        pickers::setCurrentWarehouse(QStringLiteral("WH01"));
        showMainFrame();
    }

    // Opens the inquiry inside the main frame, as openInquiry's callers need real focus and tab
    // handling. The client is set before the item because item codes belong to a client. An empty
    // item opens the form with none chosen.
    frmQueryItem *openInquiry(const QString &client, const QString &item)
    {
        auto *form = new frmQueryItem;
        mainFrame()->addScreen(form)->show();
        // Lets the pending show events run before the fields are filled.
        QCoreApplication::processEvents();
        setOnlyItem(ctl<LookupCombo>(form, "cboClient"), client);
        form->setItem(item, QString());
        // Drops whatever was said while opening, so a test sees only the messages of its own
        // steps.
        messages.clear();
        return form;
    }

    // The data rows of the grid whose column holds the text.
    static int rowsWith(const FlexGrid *grid, int col, const QString &text)
    {
        int n = 0;
        // Starts at row 1 because row 0 holds the headings. The text must match exactly; a cell
        // that merely contains it is not counted.
        for (int r = 1; r < grid->Rows(); ++r)
            n += grid->TextMatrix(r, col) == text ? 1 : 0;
        return n;
    }
    // Gives a column as a list, which tests sort when the order of rows does not matter and also
    // print to explain a failure.
    static QStringList column(const FlexGrid *grid, int col)
    {
        QStringList out;
        for (int r = 1; r < grid->Rows(); ++r)
            out << grid->TextMatrix(r, col);
        return out;
    }

    std::unique_ptr<TestMainFrame> frame;
};

// Walks one form through its tabs. They all fill the same grid, so row numbers and columns found
// on one tab mean nothing after the next step.
TEST_F(QueryItemDbTest, AnItemsBucketsOrdersHistoryLotAndSerials)
{
    auto *form = openInquiry(QStringLiteral("ACME"), QStringLiteral("CEREAL-500"));
    FlexGrid *grid = form->grid();
    auto *tabs = ctl<QTabBar>(form, "tabOption");

    // Stock status: the buckets by grade (grade A is the first grade column).
    form->cmdGet();
    const int onHand = findGridRow(grid, 0, QStringLiteral("ON HAND"));
    // Row 0 is the heading, so a data row that was found has a number above zero. The check must
    // stop the test, since the number is used as an index next.
    ASSERT_GT(onHand, 0) << column(grid, 0).join(u',').toStdString();
    EXPECT_EQ(grid->TextMatrix(0, 3), QStringLiteral("Good stock"));
    // The cell is compared as a number, so the check does not fix how the quantity is formatted.
    EXPECT_EQ(To_Double(grid->TextMatrix(onHand, 3)), 1020.0);
    const int sales = findGridRow(grid, 0, QStringLiteral("SALES ORDER"));
    ASSERT_GT(sales, 0);
    EXPECT_EQ(To_Double(grid->TextMatrix(sales, 3)), 36.0);

    // Its sales bucket lists the orders behind it.
    clickGridRow(grid, sales, 3);
    EXPECT_EQ(form->queryKey(), QStringLiteral("INVSUMMARY"));
    QStringList orders = column(grid, 0);
    // Sorted, so that the test asks for exactly these two orders but not for their sequence.
    orders.sort();
    EXPECT_EQ(orders, (QStringList{QStringLiteral("PLAN-0001"), QStringLiteral("PLAN-0002")}));

    // Trx Detail: the month's receipt and the picks.
    chooseTab(tabs, QStringLiteral("TRXDETAIL"));
    // Choosing the tab has to load it, as no cmdGet is called here. Column 1 holds the kind of
    // movement and column 2 the document number.
    EXPECT_EQ(rowsWith(grid, 1, QStringLiteral("RECEIPT")), 1) << column(grid, 1).join(u',').toStdString();
    EXPECT_EQ(rowsWith(grid, 2, QStringLiteral("RC00001820")), 1);
    EXPECT_EQ(rowsWith(grid, 1, QStringLiteral("PICK")), 2);

    // Receipt Detail shows the receipt's line.
    chooseTab(tabs, QStringLiteral("RECEIPT"));
    EXPECT_GE(rowsWith(grid, 0, QStringLiteral("RC00001820")), 1);

    // Attribute Qry finds the item by its lot (no item needed).
    form->setItem(QString(), QString());
    // With the item emptied above, the lot is the criterion that finds the stock. It is set after
    // the tab is chosen and before cmdGet runs the query.
    chooseTab(tabs, QStringLiteral("ATTRIBUTE"));
    ctl<QLineEdit>(form, "txtLotNo")->setText(QStringLiteral("L2601"));
    form->cmdGet();
    // The whole pallet column is compared, so a row from another lot would fail the test as surely
    // as a missing one.
    QStringList pallets = column(grid, 14);
    pallets.sort();
    EXPECT_EQ(pallets, (QStringList{QStringLiteral("A000000001"), QStringLiteral("A000000003")}));
    EXPECT_EQ(rowsWith(grid, 0, QStringLiteral("CEREAL-500")), 2);

    // Serial Query by pallet.
    setOnlyItem(ctl<LookupCombo>(form, "cboClient"), QStringLiteral("BETA"));
    chooseTab(tabs, QStringLiteral("SERIAL"));
    chooseTab(ctl<QTabBar>(form, "tabSerial"), QStringLiteral("PALLET"));
    // The pallet is put in as typed text and not picked from the list, so the query has to work
    // from the text alone.
    ctl<LookupCombo>(form, "cboSerial0")->setEditText(QStringLiteral("B000000901"));
    form->cmdGet();
    EXPECT_GE(grid->Rows(), 2);
    EXPECT_EQ(rowsWith(grid, 0, QStringLiteral("SN0001")), 1);
    // The count must equal the number of data rows, which means that no serial of another pallet
    // is listed. With 2 rows, the heading and one serial, the count has to be 1.
    EXPECT_EQ(rowsWith(grid, 2, QStringLiteral("B000000901")), grid->Rows() - 1);
}

// The report each tab prints, written to PDF from the screen's own run and read back.
// A code typed and left by Tab loads at once, as one chosen from the list; a
// cleared code leaves no name and no rows of the item before.
TEST_F(QueryItemDbTest, ACodeLeftByTabLoadsAndAClearedCodeLeavesNothing)
{
    // Starts without an item, so that the rows seen later can only come from the typed code.
    auto *form = openInquiry(QStringLiteral("ACME"), QString());
    FlexGrid *grid = form->grid();
    auto *item = ctl<LookupCombo>(form, "cboItemNo");
    auto *name = ctl<LookupCombo>(form, "cboItemName");
    // Sends real key events instead of calling setItem, because what is tested is the loading that
    // happens when the box is left. The events are processed after taking focus and again after
    // the Tab, so that handling is finished before the checks.
    const auto typeAndTab = [item](const QString &code) {
        item->setFocus();
        QCoreApplication::processEvents();
        // Selecting everything makes the typed code replace the old one. For an empty code there
        // are no keys to send, so Delete removes the selected text instead.
        item->lineEdit()->selectAll();
        if (code.isEmpty())
            QTest::keyClick(item->lineEdit(), Qt::Key_Delete);
        else
            QTest::keyClicks(item->lineEdit(), code);
        QTest::keyClick(item->lineEdit(), Qt::Key_Tab);
        QCoreApplication::processEvents();
    };
    // The expected bucket rows exist only on the stock status tab, so the test first makes sure
    // the form opened there.
    ASSERT_EQ(form->queryKey(), QStringLiteral("INVSUMMARY"));

    typeAndTab(QStringLiteral("CEREAL-500"));
    // If the focus had stayed, the checks below would say nothing about leaving the box.
    ASSERT_FALSE(item->hasFocus()) << "the Tab left the box";
    EXPECT_FALSE(name->currentText().isEmpty());
    EXPECT_GT(findGridRow(grid, 0, QStringLiteral("ON HAND")), 0) << "the stock status loads without F7";

    typeAndTab(QString());
    EXPECT_EQ(name->currentText(), QString());
    // Only the heading row is left, so the cereal's buckets are gone.
    EXPECT_EQ(grid->Rows(), 1);
    // Covers both rounds: neither loading the code nor clearing it may bring up a message.
    EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join(u'|').toStdString();
}

TEST_F(QueryItemDbTest, TheTabsReportsPrintTheItemsRows)
{
    auto *form = openInquiry(QStringLiteral("ACME"), QStringLiteral("CEREAL-500"));
    auto *tabs = ctl<QTabBar>(form, "tabOption");
    // Exports whatever report the engine currently holds, so it must be called after the step that
    // prepares one. The name only chooses the file, which keeps the PDFs of the tabs apart.
    const auto printed = [&](const QString &name) {
        QString pdf = dataFolder.filePath(name + QStringLiteral(".pdf"));
        Report_Engine().Export_Report(pdf);
        return pdfText(pdf);
    };
    struct Row
    {
        const char *tab, *templateName;
        QStringList expected;
    };
    // Each case gives the tab, the template it must choose and texts that must appear in the PDF.
    // The stock status expects "1,020", the same quantity the grid test reads as 1020, here with
    // its printed separator.
    const QList<Row> rows{
        {"INVSUMMARY", "Item Inventory Summary.rpt", {QStringLiteral("ON HAND"), QStringLiteral("1,020")}},
        {"TRXDETAIL", "Item History.rpt", {QStringLiteral("RC00001820"), QStringLiteral("PICK")}},
        {"TRXSUMMARY", "Item Inventory Movement.rpt", {QStringLiteral("RECEIPT"), QStringLiteral("PICK")}},
        {"QISTKLIST", "ProductIDInventoryStatus.rpt", {QStringLiteral("CEREAL-500"), QStringLiteral("JUICE-1L")}},
        {"INVDETAIL", "Item Locations - Attribute.rpt", {QStringLiteral("A01-01-1"), QStringLiteral("P-01-01")}},
    };
    for (const auto &row : rows) {
        chooseTab(tabs, QString::fromLatin1(row.tab));
        messages.clear();
        // The report name is emptied first. Otherwise a preview that set nothing could pass on the
        // name left by the tab before.
        Report_Engine().reportName(QString());
        form->cmdPreview();
        EXPECT_EQ(Report_Engine().reportName(), QLatin1String(row.templateName)) << row.tab;
        const QString text = printed(QString::fromLatin1(row.tab));
        for (const QString &expected : row.expected)
            EXPECT_TRUE(text.contains(expected)) << row.tab << ": " << expected.toStdString() << " in "
                                                 << text.toStdString();
    }
    // The stock status report of the lot chosen on the attribute tab.
    form->setItem(QString(), QString());
    chooseTab(tabs, QStringLiteral("ATTRIBUTE"));
    ctl<QLineEdit>(form, "txtLotNo")->setText(QStringLiteral("L2602"));
    // The report is asked of the page directly, with no cmdGet before it, so the lot typed above
    // has to be enough.
    form->attributePage()->Print_Attribute_Report(QStringLiteral("STOCK STATUS"));
    const QString lot = printed(QStringLiteral("attribute"));
    // Either the location or the lot number proves that the chosen lot was printed. The next check
    // proves the filter: the item's other lot must not appear.
    EXPECT_TRUE(lot.contains(QStringLiteral("A01-01-2")) || lot.contains(QStringLiteral("L2602"))) << lot.toStdString();
    EXPECT_FALSE(lot.contains(QStringLiteral("L2601"))) << lot.toStdString();
}

// Works out the expected pages from the product table and the form's own page size, so the test
// holds when either of them changes.
TEST_F(QueryItemDbTest, StockListPagesCarryTheLastPage)
{
    auto *form = openInquiry(QStringLiteral("ACME"), QString());
    chooseTab(ctl<QTabBar>(form, "tabOption"), QStringLiteral("QISTKLIST"));
    FlexGrid *grid = form->grid();
    ASSERT_GE(grid->Rows(), 2);
    const QString count = scalar(QStringLiteral("select count(*) from product_master where client = 'ACME'"));
    const int pageSize = form->pageSize();
    // Division rounded up. With a page size of 20, 45 products give 64 / 20 = 3 pages and 40 give
    // 59 / 20 = 2. No products would give 0, which is why the comparisons use at least 1.
    const int last = (count.toInt() + pageSize - 1) / pageSize;
    EXPECT_EQ(form->stockListPage()->lastPageTag(), QString::number(std::max(last, 1)));
    // The first page is full or, when there are fewer products than fit, holds all of them. The
    // heading row is taken off before comparing.
    EXPECT_EQ(grid->Rows() - 1, std::min(count.toInt(), pageSize));
    const int cereal = findGridRow(grid, 0, QStringLiteral("CEREAL-500"));
    ASSERT_GT(cereal, 0);
    EXPECT_EQ(To_Double(grid->TextMatrix(cereal, 3)), 1020.0);
    // Last and Next stay within the pages there are.
    form->stockListPage()->cmdPageLast_Click();
    // Next is pressed while already on the last page, so the page number must stay where it is and
    // the grid must still have rows.
    form->stockListPage()->cmdNext_Click();
    EXPECT_EQ(ctl<QLineEdit>(form, "txtPage")->text(), QString::number(std::max(last, 1)));
    EXPECT_GE(grid->Rows(), 2);
}

TEST_F(QueryItemDbTest, TheMatrixShowsTheTeesFreeStockBySizeAndColour)
{
    // Beside the demo's black M tees: black and white S, and white L that is
    // all reserved (no free stock, so no cell).
    ASSERT_TRUE(testDb->adminExec(QStringLiteral(
        "insert into stock (warehouse, location, pallet_no, client, item_no, grade, lot_no, item_size, item_color, "
        "item_class, packing, qty, qty_reserved, stock_status, receipt_date) values "
        "('WH01', 'A01-02-1', 'C0000009010', 'CORAL', 'TEE-BASIC', 'A', 'T2612', 'S', 'BLACK', 'STD', 'PCS', 3, 0, "
        "'AVAIL', date '2026-07-20'), "
        "('WH01', 'A01-02-1', 'C0000009010', 'CORAL', 'TEE-BASIC', 'A', 'T2612', 'S', 'WHITE', 'STD', 'PCS', 5, 0, "
        "'AVAIL', date '2026-07-20'), "
        "('WH01', 'A01-02-1', 'C0000009010', 'CORAL', 'TEE-BASIC', 'A', 'T2612', 'L', 'WHITE', 'STD', 'PCS', 2, 2, "
        "'AVAIL', date '2026-07-20')")));
    // Free stock is the quantity less the reserved part, for available stock only. The rows added
    // above have no size M, so this remains the demo's own figure.
    const double blackM = To_Double(scalar(QStringLiteral(
        "select sum(qty - qty_reserved) from stock where client = 'CORAL' and item_no = 'TEE-BASIC' "
        "and item_color = 'BLACK' and item_size = 'M' and stock_status = 'AVAIL'")));
    // With no black M stock, the cell would have nothing to show and the comparison below would
    // prove little.
    ASSERT_GT(blackM, 0) << "the demo's black M tees";

    auto *form = openInquiry(QStringLiteral("CORAL"), QStringLiteral("TEE-BASIC"));
    chooseTab(ctl<QTabBar>(form, "tabOption"), QStringLiteral("MATRIX"));
    FlexGrid *grid = form->grid();
    EXPECT_TRUE(messages.boxes().isEmpty());
    // The sizes come in their natural order; sorted by letter they would be L, M, S. They start at
    // column 4, after the four leading columns.
    EXPECT_EQ((QStringList{grid->TextMatrix(0, 4), grid->TextMatrix(0, 5), grid->TextMatrix(0, 6)}),
              (QStringList{QStringLiteral("S"), QStringLiteral("M"), QStringLiteral("L")}));
    // The heading plus one row for each colour. A third data row would mean that stock of one
    // colour had been split.
    ASSERT_EQ(grid->Rows(), 3) << column(grid, 1).join(u',').toStdString();
    const int black = findGridRow(grid, 1, QStringLiteral("BLACK"));
    const int white = findGridRow(grid, 1, QStringLiteral("WHITE"));
    ASSERT_GT(black, 0);
    ASSERT_GT(white, 0);
    EXPECT_EQ(grid->TextMatrix(black, 0), QStringLiteral("A"));
    EXPECT_EQ(grid->TextMatrix(black, 2), QStringLiteral("STD"));
    // The 3 black S pieces added above, none of them reserved.
    EXPECT_EQ(To_Double(grid->TextMatrix(black, 4)), 3.0);
    EXPECT_EQ(To_Double(grid->TextMatrix(black, 5)), blackM);
    EXPECT_EQ(To_Double(grid->TextMatrix(white, 4)), 5.0);
    // No white M was added, and a combination without stock leaves the cell empty rather than
    // showing a zero.
    EXPECT_TRUE(grid->TextMatrix(white, 5).isEmpty());
    // White L has 2 pieces with 2 reserved, so 2 - 2 = 0 are free and the cell stays empty as
    // well.
    EXPECT_TRUE(grid->TextMatrix(white, 6).isEmpty()) << "reserved stock is not free";
    // Four leading columns and three sizes make 7.
    EXPECT_EQ(grid->Cols(), 7) << "no column beyond the item's sizes";
}

// Tests the limit twice, first on the database calls themselves and then on the form, so that
// neither can hide a gap in the other.
TEST_F(QueryItemDbTest, AClientOutsideTheGroupShowsNothing)
{
    // The supervisors may see BETA only.
    ASSERT_TRUE(testDb->adminExec(QStringLiteral(
        "insert into user_group_access_control (groupid, access_kind, code, grant_flag) "
        "values ('SUPERVISORS', 'CLIENT', 'BETA', 'Y')")));
    // Every query of the inquiry, with ACME typed in: no rows.
    const QStringList calls{
        QStringLiteral("item_grade_stock_get N'ACME', N'CEREAL-500'"),
        QStringLiteral("exec get_item_stock_status N'ACME', N'CEREAL-500', NULL, N'QTY'"),
        QStringLiteral("get_attribute_qty N'QISTKAT', N'ACME', NULL, N'L2601', NULL, NULL, NULL, NULL, NULL, NULL, "
                       "NULL, NULL, NULL, NULL, NULL, NULL"),
        QStringLiteral("exec gridbox_item_movement_get N'MVTXD1', N'ACME', N'CEREAL-500', {d '2000-01-01'}, "
                       "{d '2100-01-01'}, NULL, N'DATE'"),
        QStringLiteral("exec gridbox_transaction_summary_get N'QITXSM', N'ACME', N'CEREAL-500', NULL, "
                       "{d '2000-01-01'}, {d '2100-01-01'}"),
        QStringLiteral("exec gridbox_item_receipt_get N'QIITRC', N'ACME', N'CEREAL-500', NULL, NULL"),
        QStringLiteral("exec get_item_salesorder N'QISODE', N'ACME', N'CEREAL-500', NULL, NULL"),
        QStringLiteral("exec rpt_item_purchase N'ACME', N'CEREAL-500', NULL, NULL"),
        QStringLiteral("exec item_query_order_get N'QISODE2', N'ACME', N'CEREAL-500', N'SALES'"),
        QStringLiteral("exec item_query_order_get N'QIPODE2', N'ACME', N'CEREAL-500', N'ON ORDER'"),
        QStringLiteral("stock_movement_get N'QIITMVP', N'ACME', N'CEREAL-500', N'P', N'N'"),
        QStringLiteral("product_serial_movements_get N'ACME', NULL, NULL, NULL"),
        QStringLiteral("frmQueryItem_grid_page_get N'QISTKLIST', 1, 20, N'ACME'"),
    };
    for (const QString &call : calls) {
        const auto rows = ExecuteSQL(call);
        // A call that fails gives no result at all and stops the test here. Only a call that runs
        // and returns no rows meets the expectation.
        ASSERT_TRUE(rows) << call.toStdString();
        EXPECT_EQ(rows->rowCount(), 0) << call.toStdString();
    }
    // The serial query answers the refusal.
    const auto refused = ExecuteSQL(QStringLiteral("serial_number_query N'ACME', N'ALL', N'CEREAL-500', NULL, NULL"));
    ASSERT_TRUE(refused);
    // Unlike the calls above, this one reports the refusal in its answer, with a negative status.
    EXPECT_LT(Result_Protocol::of(refused).SQLstatus, 0);
    // BETA, in the group, still answers.
    const auto beta = ExecuteSQL(QStringLiteral("item_grade_stock_get N'BETA', N'USB-C-1M'"));
    ASSERT_TRUE(beta);
    // The counter-check: had the grant shut out everyone, the empty results above would prove
    // nothing about ACME.
    EXPECT_GT(beta->rowCount(), 0);

    // On the screen the typed client shows nothing and says so.
    auto *form = openInquiry(QStringLiteral("ACME"), QStringLiteral("CEREAL-500"));
    form->cmdGet();
    // openInquiry cleared the messages, so the box checked next comes from this cmdGet.
    EXPECT_EQ(form->grid()->Rows(), 1);
    EXPECT_EQ(messages.lastBox().text, QStringLiteral("No records found for specified criterion."));
}

// An item the group may not work with (its product group is not granted) is
// said with the refusal a call naming it answers, not as not found; an
// unknown item still is.
TEST_F(QueryItemDbTest, AnItemOutsideTheGroupsProductGroupsIsSaidRefusedNotNotFound)
{
    ASSERT_TRUE(testDb->adminExec(QStringLiteral(
        "insert into user_group_access_control (groupid, access_kind, code, grant_flag) "
        "values ('SUPERVISORS', 'PRODUCT GROUP', 'FOOD', 'Y')")));
    auto *form = openInquiry(QStringLiteral("ACME"), QStringLiteral("CEREAL-500"));
    auto *item = ctl<QComboBox>(form, "cboItemNo");
    ASSERT_NE(item, nullptr);
    // The first code exists but lies outside the granted product group, the second does not exist.
    // The two have to be told apart by the message.
    const std::pair<const char *, const char *> cases[] = {
        {"JUICE-1L", "Error! User is not authorised for item JUICE-1L of client ACME."},
        {"NOSUCH", "Item NOSUCH not found."},
    };
    for (const auto &[typed, said] : cases) {
        SCOPED_TRACE(typed);
        // Cleared in each round, so that the text of the first case cannot reach the second.
        messages.clear();
        item->setFocus(Qt::OtherFocusReason);
        QCoreApplication::processEvents();
        item->lineEdit()->selectAll();
        QTest::keyClicks(item->lineEdit(), QString::fromLatin1(typed));
        // The Tab goes to the widget that has the focus at that moment, as a user's key would, and
        // leaving the box starts the check of the code.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCoreApplication::processEvents();
        // All messages are joined and compared as a whole, so a second message beside the expected
        // one also fails the case.
        EXPECT_EQ(messages.texts().join(u'|'), QString::fromLatin1(said));
    }
}

} // namespace
