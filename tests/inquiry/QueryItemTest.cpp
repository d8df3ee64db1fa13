// The item inventory inquiry over the recording database: its tab table,
// the call each tab sends, the drill-down from a bucket's code, the stock
// list's paging, the attribute criteria and the reports.
#include "inquiry/QueryItemAttributePage.h"
#include "inquiry/QueryItemRules.h"
#include "inquiry/QueryItemSerialPage.h"
#include "inquiry/QueryItemStockListPage.h"
#include "inquiry/QueryItemStockPage.h"
#include "inquiry/frmQueryItem.h"

#include "core/DateBoxes.h"
#include "core/FlexGrid.h"
#include "core/LookupCombo.h"
#include "core/Messages.h"
#include "core/Session.h"
#include "core/Tag.h"
#include "output/ReportClass.h"
#include "support/NamedControl.h"
#include "support/ScreenFixture.h"
#include "support/UiDriver.h"

#include <QCheckBox>
#include <QDialog>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>

#include <gtest/gtest.h>

using namespace wms;
using namespace wms::test;
using namespace wms::queryitem;

namespace {

// Compares the tab table with a literal copy, row by row in display order. Captions must match to
// the character, including the trailing space in "Matrix ". Every tab's layout is then looked up
// by its key: a tab names either a stored grid layout with a count of fixed columns or a matrix
// mode, and SERIAL names neither.
TEST(QueryItemRules, TabsCarryTheirKeysLettersItemNeedAndGridLayouts)
{
    struct Row
    {
        const char *caption, *key, *letters;
        bool needsItem;
        const char *gridKey;
        int fixedCols;
        const char *matrix;
    };
    const Row expected[] = {
        {"Stock Status", "INVSUMMARY", "CGVP", true, "", 0, "GRADE"},
        {"Stock Detail", "INVDETAIL", "CGVP", true, "STQI1", 2, ""},
        {"Matrix ", "MATRIX", "CG", true, "", 0, "SIZE"},
        {"Trx Detail", "TRXDETAIL", "CGVP", true, "MVTXD1", 4, ""},
        {"Trx Summary", "TRXSUMMARY", "CGVP", true, "QITXSM", 2, ""},
        {"PO Detail", "PURCHASE", "CG", true, "QIPODE2", 3, ""},
        {"Receipt Detail", "RECEIPT", "CG", true, "QIITRC", 3, ""},
        {"Sales Orders", "SALESORDER", "CG", true, "QISODE", 3, ""},
        {"Attribute Qry", "ATTRIBUTE", "CGVP", false, "QISTKAT", 4, ""},
        {"Serial Query", "SERIAL", "CGVP", false, "", 0, ""},
        {"OS Picks", "OS_PICKS", "CGVP", true, "QIITMVP", 4, ""},
        {"OS Putaway", "OS_PUTAWAY", "CGVP", true, "QIITMVS", 4, ""},
        {"Stock List", "QISTKLIST", "CVP", false, "QISTKLIST", 1, ""},
    };
    // Stops the test when the counts differ, because the loop runs over the real table and indexes
    // the expected array with the same number; an added tab would otherwise read past its end.
    ASSERT_EQ(queryTabs().size(), int(std::size(expected)));
    for (int i = 0; i < queryTabs().size(); ++i) {
        const auto &tab = queryTabs().at(i);
        const auto &row = expected[i];
        EXPECT_EQ(tab.caption, QLatin1String(row.caption));
        EXPECT_EQ(tab.key, QLatin1String(row.key));
        EXPECT_EQ(tab.letters, QLatin1String(row.letters)) << row.key;
        EXPECT_EQ(tab.needsItem, row.needsItem) << row.key;
        const TabLayout layout = layoutOfKey(tab.key);
        EXPECT_EQ(layout.gridKey, QLatin1String(row.gridKey)) << row.key;
        EXPECT_EQ(layout.fixedCols, row.fixedCols) << row.key;
        EXPECT_EQ(layout.matrixMode, QLatin1String(row.matrix)) << row.key;
    }
    // REPLENISH has a layout but no tab of its own. It is reached from a bucket's code, as the
    // drill-down test below shows, so the loop over the tabs cannot cover it.
    EXPECT_EQ(layoutOfKey(QStringLiteral("REPLENISH")).gridKey, QStringLiteral("QIITMVR"));
}

// Maps a bucket code to a grid layout, a query and the argument for that query. "First" means the
// order in which the keywords are tried, not their place in the text: "RECEIVING PUTAWAY" goes to
// the put-away tasks and "SALES RESERVED" yields RESERVED, although the other word stands first in
// both. Changing that order changes where such combined codes lead.
TEST(QueryItemRules, DrillDownGoesByTheFirstKeywordOfTheBucketCode)
{
    struct Row
    {
        const char *code, *layout, *query, *argument;
    };
    const Row rows[] = {
        {"ON ORDER", "PURCHASE", "PURCHASE", "ON ORDER"},
        {"ASN", "RECEIPT", "RECEIPT", "ASN"},
        {"PUTAWAY", "OS_PUTAWAY", "TASKS", "S"},
        {"RECEIVING PUTAWAY", "OS_PUTAWAY", "TASKS", "S"},
        {"RECEIVING", "RECEIPT", "RECEIPT", "RECEIVING"},
        {"RESERVED", "SALESORDER", "SALESORDER", "RESERVED"},
        {"SALES RESERVED", "SALESORDER", "SALESORDER", "RESERVED"},
        {"SALES", "SALESORDER", "SALESORDER", "SALES"},
        {"PICKING", "OS_PICKS", "TASKS", "P"},
        {"REPLENISH", "REPLENISH", "TASKS", "R"},
        {"PICKED", "SALESORDER", "SALESORDER", "PICKED"},
    };
    for (const auto &r : rows) {
        const auto drill = drillDownFor(QString::fromLatin1(r.code));
        // Has to be fatal, since the next lines read through the result and a code without a
        // drill-down has nothing to read.
        ASSERT_TRUE(drill) << r.code;
        EXPECT_EQ(drill->layoutKey, QLatin1String(r.layout)) << r.code;
        EXPECT_EQ(drill->query, QLatin1String(r.query)) << r.code;
        EXPECT_EQ(drill->argument, QLatin1String(r.argument)) << r.code;
    }
    // A bucket that leads nowhere gives an empty result, and so does an empty code. "ON HAND"
    // shows that sharing the word ON with "ON ORDER" is not enough for a match.
    for (const char *none : {"ON HAND", "AVAILABLE", "HOLD", ""})
        EXPECT_FALSE(drillDownFor(QString::fromLatin1(none))) << none;
}

// The page helpers take the texts of the screen and return a number of at least 1. An unknown last
// page is an empty text, which must not pull the result down to 0, and a negative current page
// such as -5 comes back as 1 rather than -4.
TEST(QueryItemRules, PagingNeverAsksForPageZero)
{
    EXPECT_EQ(firstPage(), 1);
    EXPECT_EQ(previousPage(QStringLiteral("1")), 1);
    EXPECT_EQ(previousPage(QStringLiteral("4")), 3);
    EXPECT_EQ(nextPage(QStringLiteral("3"), QStringLiteral("7")), 4);
    EXPECT_EQ(nextPage(QStringLiteral("7"), QStringLiteral("7")), 7) << "Next on the last page stays";
    EXPECT_EQ(nextPage(QStringLiteral("1"), QString()), 1) << "no last page known yet: page 1, not 0";
    EXPECT_EQ(nextPage(QStringLiteral("-5"), QStringLiteral("3")), 1);
    EXPECT_EQ(lastPage(QStringLiteral("9")), 9);
    EXPECT_EQ(lastPage(QString()), 1);

    struct Entry
    {
        const char *typed;
        int page;
        bool load;
    };
    // What a typed page becomes: 3.7 is cut to 3, not rounded to 4; 12abc keeps its leading
    // digits; 0 and plain text fall back to page 1 and still load. A negative number is the
    // exception: -2 is returned unchanged with load false, so the caller must look at load before
    // using the page.
    for (const Entry &e : {Entry{"3.7", 3, true}, Entry{"0", 1, true}, Entry{"abc", 1, true}, Entry{"-2", -2, false},
                           Entry{"12abc", 12, true}}) {
        const PageEntry got = pageBoxEntry(QString::fromLatin1(e.typed));
        EXPECT_EQ(got.page, e.page) << e.typed;
        EXPECT_EQ(got.load, e.load) << e.typed;
    }
}

// Pins both sides of the switch: on 9 March the range starts on 1 February, on 10 March it starts
// on 1 March. The January case shows that stepping back a month also steps back the year, from 5
// January 2026 to 1 December 2025.
TEST(QueryItemRules, DateRangeOpensOnThisMonthFromTheTenth)
{
    EXPECT_EQ(startDateFor(QDate(2026, 3, 9)), QDate(2026, 2, 1));
    EXPECT_EQ(startDateFor(QDate(2026, 3, 10)), QDate(2026, 3, 1));
    EXPECT_EQ(startDateFor(QDate(2026, 1, 5)), QDate(2025, 12, 1));
}

// The option is matched without regard to its letter case, as the lower-case "stock status" shows.
// An option without a template returns an empty name, which the caller has to treat as "nothing to
// print"; the report test further down checks that with EXPIRY.
TEST(QueryItemRules, OnlyThreeReportOptionsHaveTemplates)
{
    EXPECT_EQ(attributeReportTemplate(QStringLiteral("stock status")), QStringLiteral("Stock Status - Attribute.rpt"));
    EXPECT_EQ(attributeReportTemplate(QStringLiteral("ITEM-LOCATION")), QStringLiteral("Item Locations - Attribute.rpt"));
    EXPECT_EQ(attributeReportTemplate(QStringLiteral("LOCATION-ITEM")), QStringLiteral("Location Item - Attribute.rpt"));
    EXPECT_TRUE(attributeReportTemplate(QStringLiteral("EXPIRY")).isEmpty());
}

// Shared steps for the tests that drive the real form. The database only records calls and returns
// scripted rows, so a test scripts its answers, acts on the controls, and then reads the recorded
// calls, the grid or the message boxes.
class QueryItemScreenTest : public ScreenFixture
{
protected:
    // Uses a non-fatal check because the fatal googletest macros work only in functions returning
    // void. A null form can therefore reach the caller, which is why each test repeats the check
    // with ASSERT_NE before touching the form.
    frmQueryItem *openScreen()
    {
        auto *form = open<frmQueryItem>(QStringLiteral("frmQueryItem"), QStringLiteral("mnuQryItems"));
        EXPECT_NE(form, nullptr);
        return form;
    }
    // Sets the client and item that the expected calls and report values below are written for:
    // ACME and CEREAL-500. Changing either here breaks those literals.
    void chooseItem(frmQueryItem *form)
    {
        setOnlyItem(ctl<LookupCombo>(form, "cboClient"), QStringLiteral("ACME"));
        form->setItem(QStringLiteral("CEREAL-500"), QStringLiteral("Cereal"));
    }
    // The last call of a procedure (its name in any letter case).
    QString callTo(const QString &procedure) const
    {
        // Searches from the newest call backwards, so repeated queries give the latest one. The
        // space added to the name keeps a procedure from matching a longer one that begins the
        // same way; text in front of the name is allowed. Without a match the result is an empty
        // string, which tests use as "not sent".
        for (auto it = db.calls().crbegin(); it != db.calls().crend(); ++it)
            if (it->contains(procedure + u' ', Qt::CaseInsensitive))
                return *it;
        return {};
    }
    // The grade matrix layout: bucket, item, unit and two grades.
    void answerGradeLayout()
    {
        // Each answer row describes one grid column, so this layout puts the bucket name in column
        // 0 and the first grade in column 3, the column the drill-down test clicks.
        db.answer(QStringLiteral("gridbox_grade_matrix_generate"),
                  {QStringLiteral("col_title"), QStringLiteral("col_width"), QStringLiteral("col_align")},
                  {{QStringLiteral("Stock Bucket"), 14, QStringLiteral("L")},
                   {QStringLiteral("Item"), 12, QStringLiteral("L")},
                   {QStringLiteral("UOM"), 6, QStringLiteral("C")},
                   {QStringLiteral("Good stock"), 8, QStringLiteral("R")},
                   {QStringLiteral("Second grade"), 8, QStringLiteral("R")}});
    }
};

// Runs through the tabs with one set of criteria and compares the literals of each call, so a
// swapped, missing or extra argument fails. literalsOf returns a date in three pieces, which is
// why 2026-01-31 is listed as "2026", "-01", "-31".
TEST_F(QueryItemScreenTest, EachTabSendsItsCallWithTheCriteriaInOrder)
{
    auto *form = openScreen();
    ASSERT_NE(form, nullptr);
    chooseItem(form);
    ctl<QDateEdit>(form, "DTPickerStartDate")->setDate(QDate(2026, 1, 31));
    // The end date is the last day of a month on purpose of the table below: PURCHASE sends the
    // following day, so 28 February must leave as 2026-03-01, while the other dated tabs send
    // 2026-02-28 itself.
    ctl<QDateEdit>(form, "DTPickerEndDate")->setDate(QDate(2026, 2, 28));
    ctl<QRadioButton>(form, "optByLocation")->setChecked(true);
    // The two radio buttons show up as arguments: this one as QTY in the Stock Detail call, the
    // location sort as LOCATION at the end of the Trx Detail call.
    ctl<QRadioButton>(form, "optStatusByQty")->setChecked(true);
    struct Row
    {
        const char *key, *procedure;
        QStringList literals;
    };
    // (the first tab is in front already: start on the second)
    const QList<Row> rows{
        {"INVDETAIL", "get_item_stock_status", {"ACME", "CEREAL-500", "NULL", "QTY"}},
        {"INVSUMMARY", "item_grade_stock_get", {"ACME", "CEREAL-500"}},
        {"MATRIX", "item_size_color_stock_get", {"ACME", "CEREAL-500"}},
        {"TRXDETAIL", "gridbox_item_movement_get",
         {"MVTXD1", "ACME", "CEREAL-500", "2026", "-01", "-31", "2026", "-02", "-28", "NULL", "LOCATION"}},
        {"TRXSUMMARY", "gridbox_transaction_summary_get",
         {"QITXSM", "ACME", "CEREAL-500", "NULL", "2026", "-01", "-31", "2026", "-02", "-28"}},
        {"PURCHASE", "rpt_item_purchase", {"ACME", "CEREAL-500", "2026", "-01", "-31", "2026", "-03", "-01"}},
        {"RECEIPT", "gridbox_item_receipt_get", {"QIITRC", "ACME", "CEREAL-500", "2026", "-01", "-31", "2026", "-02", "-28"}},
        {"SALESORDER", "get_item_salesorder", {"QISODE", "ACME", "CEREAL-500", "2026", "-01", "-31", "2026", "-02", "-28"}},
        {"OS_PICKS", "stock_movement_get", {"QIITMVP", "ACME", "CEREAL-500", "P", "Y"}},
        {"OS_PUTAWAY", "stock_movement_get", {"QIITMVS", "ACME", "CEREAL-500", "S", "Y"}},
        {"QISTKLIST", "frmQueryItem_grid_page_get", {"QISTKLIST", "1", QString::number(form->pageSize()), "ACME"}},
    };
    for (const auto &row : rows) {
        // Forgets the previous tab's calls, so that a hit can only come from this tab. OS_PICKS
        // and OS_PUTAWAY share one procedure and differ only in layout key and task letter; an old
        // call could otherwise be taken for the new one.
        db.clearCalls();
        chooseTab(ctl<QTabBar>(form, "tabOption"), QString::fromLatin1(row.key));
        EXPECT_EQ(form->queryKey(), QLatin1String(row.key));
        const QString call = callTo(QString::fromLatin1(row.procedure));
        ASSERT_FALSE(call.isEmpty()) << row.key << " sent " << db.calls().join(u'|').toStdString();
        EXPECT_EQ(literalsOf(call), row.literals) << call.toStdString();
    }
}

// Changing to a tab that needs an item while none is chosen must be quiet: no query and no message
// box. The complaint about a missing item belongs to printing, which the report test covers.
TEST_F(QueryItemScreenTest, TabsThatNeedAnItemSendNothingWithoutOne)
{
    auto *form = openScreen();
    ASSERT_NE(form, nullptr);
    setOnlyItem(ctl<LookupCombo>(form, "cboClient"), QStringLiteral("ACME"));
    for (const char *key : {"INVSUMMARY", "TRXDETAIL", "SALESORDER", "OS_PICKS"}) {
        db.clearCalls();
        messages.clear();
        chooseTab(ctl<QTabBar>(form, "tabOption"), QString::fromLatin1(key));
        EXPECT_TRUE(db.callsTo(QStringLiteral("item_grade_stock_get")).isEmpty()) << key;
        EXPECT_TRUE(db.callsTo(QStringLiteral("gridbox_item_movement_get")).isEmpty()) << key;
        EXPECT_TRUE(db.callsTo(QStringLiteral("stock_movement_get")).isEmpty()) << key;
        EXPECT_TRUE(messages.boxes().isEmpty()) << key;
    }
    // The attribute query needs no item: the client and fourteen nulls.
    db.clearCalls();
    // The attribute tab is marked as not needing an item, so choosing it queries at once. The call
    // has sixteen literals: the layout key, the client, and NULL for each criterion left blank
    // rather than an empty string.
    chooseTab(ctl<QTabBar>(form, "tabOption"), QStringLiteral("ATTRIBUTE"));
    QStringList expected{QStringLiteral("QISTKAT"), QStringLiteral("ACME")};
    for (int i = 0; i < 14; ++i)
        expected << QStringLiteral("NULL");
    EXPECT_EQ(literalsOf(callTo(QStringLiteral("get_attribute_qty"))), expected);
}

// The grid shows only the translated bucket name, so the page keeps the codes in a separate list.
// The list runs parallel to the data rows: grid row 1 belongs to entry 0, because row 0 is the
// header. A click looks at the quantity in the cell first and then at the code of its row.
TEST_F(QueryItemScreenTest, DrillDownGoesByTheBucketCodeNotItsTranslatedName)
{
    answerGradeLayout();
    auto *form = openScreen();
    ASSERT_NE(form, nullptr);
    chooseItem(form);
    // The names as a user of another language sees them; the codes stay.
    db.answer(QStringLiteral("item_grade_stock_get"),
              {QStringLiteral("stock_code"), QStringLiteral("stock_description"), QStringLiteral("item_no"),
               QStringLiteral("uom"), QStringLiteral("grade_1")},
              {{QStringLiteral("SALES"), QStringLiteral("Commandes"), QStringLiteral("CEREAL-500"), QStringLiteral("EA"), 36},
               {QStringLiteral("ON HAND"), QStringLiteral("En stock"), QStringLiteral("CEREAL-500"), QStringLiteral("EA"), 0},
               {QStringLiteral("SALES"), QStringLiteral("Commandes"), QStringLiteral("CEREAL-500"), QStringLiteral("KG"), "0.4"}});
    // The stock rows were scripted after the screen had opened, so the query has to run again to
    // bring them into the grid.
    form->cmdGet();
    FlexGrid *grid = ctl<FlexGrid>(form, "Grid");
    ASSERT_EQ(grid->Rows(), 4);
    EXPECT_EQ(grid->TextMatrix(1, 0), QStringLiteral("Commandes"));
    // SALES must appear twice. The list is positional, and dropping the duplicate would shift the
    // codes of the rows after it.
    EXPECT_EQ(form->stockPage()->bucketCodes(),
              (QStringList{QStringLiteral("SALES"), QStringLiteral("ON HAND"), QStringLiteral("SALES")}));

    db.clearCalls();
    clickGridRow(grid, 2, 3); // a 0 cell: nothing
    EXPECT_TRUE(db.callsTo(QStringLiteral("item_query_order_get")).isEmpty());
    clickGridRow(grid, 1, 3);
    // The last argument is the code SALES, not the "Commandes" shown in the cell. The drill-down
    // also asks for its own layout, QISODE2, where the Sales Orders tab uses QISODE.
    EXPECT_EQ(literalsOf(callTo(QStringLiteral("item_query_order_get"))),
              (QStringList{QStringLiteral("QISODE2"), QStringLiteral("ACME"), QStringLiteral("CEREAL-500"),
                           QStringLiteral("SALES")}));
    EXPECT_EQ(form->queryKey(), QStringLiteral("INVSUMMARY")) << "the drill-down keeps the tab";

    // A fraction of a unit is stock, never rounded away to no drill-down.
    form->cmdGet();
    // Because the drill-down left the tab key alone, cmdGet reruns the stock query, and the header
    // and three buckets must be back before row 3 can be clicked.
    ASSERT_EQ(grid->Rows(), 4);
    db.clearCalls();
    // This cell holds 0.4. Read as a whole number it would be 0 and be treated like the empty cell
    // above, so the check for stock has to keep the fraction.
    clickGridRow(grid, 3, 3);
    EXPECT_EQ(db.callsTo(QStringLiteral("item_query_order_get")).size(), 1);
}

TEST_F(QueryItemScreenTest, StockListPagingAsksForPagesFromOne)
{
    // The first scripted answer of a procedure stays in force until cleared, so earlier answers
    // must go before the two-column layout is scripted.
    db.clearAnswers();
    answerGridLayout(db, 2); // item and last page
    auto *form = openScreen();
    ASSERT_NE(form, nullptr);
    setOnlyItem(ctl<LookupCombo>(form, "cboClient"), QStringLiteral("ACME"));
    chooseTab(ctl<QTabBar>(form, "tabOption"), QStringLiteral("QISTKLIST"));
    auto *page = form->stockListPage();
    // Next before any page with rows: page 1 again, never page 0.
    db.clearCalls();
    page->cmdNext_Click();
    // The page number is the second literal, after the layout key. Reading it with value() gives
    // an empty string when the call is missing, so the check fails instead of stopping the
    // program.
    EXPECT_EQ(literalsOf(callTo(QStringLiteral("frmQueryItem_grid_page_get"))).value(1), QStringLiteral("1"));
    EXPECT_EQ(ctl<QLineEdit>(form, "txtPage")->text(), QStringLiteral("1"));

    // A page with rows tells the last page; Next stops there.
    db.answer(QStringLiteral("frmQueryItem_grid_page_get"), {QStringLiteral("item_no"), QStringLiteral("last_page")},
              {{QStringLiteral("A"), 2}});
    page->cmdPage1_Click();
    // The last page is not computed by the screen: it arrives in the last_page column of the rows
    // and is remembered for the Next button. An empty page therefore tells nothing about it.
    EXPECT_EQ(page->lastPageTag(), QStringLiteral("2"));
    // The first click goes from page 1 to 2; the second would be 3 but is held at the remembered
    // last page, so both the page box and the latest call stay at 2.
    page->cmdNext_Click();
    page->cmdNext_Click();
    EXPECT_EQ(ctl<QLineEdit>(form, "txtPage")->text(), QStringLiteral("2"));
    EXPECT_EQ(literalsOf(callTo(QStringLiteral("frmQueryItem_grid_page_get"))).value(1), QStringLiteral("2"));

    // A clicked row becomes the item, without a query.
    db.clearCalls();
    clickGridRow(ctl<FlexGrid>(form, "Grid"), 1, 0);
    EXPECT_EQ(form->itemText(), QStringLiteral("A"));
    EXPECT_TRUE(db.callsTo(QStringLiteral("frmQueryItem_grid_page_get")).isEmpty());
}

TEST_F(QueryItemScreenTest, AttributeDatesSurviveFindAndTravelAsDates)
{
    auto *form = openScreen();
    ASSERT_NE(form, nullptr);
    setOnlyItem(ctl<LookupCombo>(form, "cboClient"), QStringLiteral("ACME"));
    chooseTab(ctl<QTabBar>(form, "tabOption"), QStringLiteral("ATTRIBUTE"));
    ctl<QLineEdit>(form, "txtLotNo")->setText(QStringLiteral("L2601"));
    // The date is typed in the user's short date format, as the form expects it, whatever format
    // the session is set to.
    ctl<QLineEdit>(form, "txtExpiry")->setText(shortDateText(QDate(2027, 1, 31)));
    db.clearCalls();
    form->cmdGet();
    const QString call = callTo(QStringLiteral("get_attribute_qty"));
    // The typed text must be turned into an ODBC date escape with an ISO date, so that the server
    // does not depend on the user's format. Both spellings, with and without the space after the
    // d, are accepted.
    EXPECT_TRUE(call.contains(QStringLiteral("{d '2027-01-31'}")) || call.contains(QStringLiteral("{d'2027-01-31'}")))
        << call.toStdString();
    EXPECT_EQ(literalsOf(call).value(3), QStringLiteral("L2601"));
    // Running the query must leave the criteria in their boxes, so the user can refine and search
    // again; only Clear removes them.
    EXPECT_FALSE(ctl<QLineEdit>(form, "txtExpiry")->text().isEmpty());

    // Clear empties the criteria on this tab.
    form->cmdClear();
    EXPECT_TRUE(ctl<QLineEdit>(form, "txtLotNo")->text().isEmpty());
    EXPECT_TRUE(ctl<QLineEdit>(form, "txtExpiry")->text().isEmpty());
}

TEST_F(QueryItemScreenTest, ReportsOfTabsAndOptions)
{
    auto *form = openScreen();
    ASSERT_NE(form, nullptr);
    chooseItem(form);
    // A tab without a report says so and prints nothing.
    chooseTab(ctl<QTabBar>(form, "tabOption"), QStringLiteral("PURCHASE"));
    // The report engine is shared and remembers its last report name. Emptying it first makes the
    // check below meaningful: a name found there could only come from this preview.
    Report_Engine().reportName(QString());
    messages.clear();
    form->cmdPreview();
    EXPECT_EQ(messages.lastBox().text, QStringLiteral("No Report Template Available."));
    EXPECT_TRUE(Report_Engine().reportName().isEmpty());

    // An attribute report option without a template does not run the last template.
    Report_Engine().reportName(QStringLiteral("Item History.rpt"));
    messages.clear();
    // The opposite starting point: a template name is already set, as after an earlier report. The
    // missing template must be noticed from the option itself and end in the message, not in a run
    // with the remembered name.
    form->attributePage()->Print_Attribute_Report(QStringLiteral("EXPIRY"));
    EXPECT_EQ(messages.lastBox().text, QStringLiteral("No Report Template Available."));

    // Trx Detail passes its dates as dates, the sort, "ALL" and an empty seventh.
    chooseTab(ctl<QTabBar>(form, "tabOption"), QStringLiteral("TRXDETAIL"));
    ctl<QDateEdit>(form, "DTPickerStartDate")->setDate(QDate(2013, 3, 1));
    ctl<QDateEdit>(form, "DTPickerEndDate")->setDate(QDate(2013, 8, 15));
    ctl<QRadioButton>(form, "optByDate")->setChecked(true);
    form->cmdPreview();
    EXPECT_EQ(Report_Engine().reportName(), QStringLiteral("Item History.rpt"));
    QStringList values;
    for (const auto &p : Report_Engine().parameterList())
        values << p.second;
    // The report takes its parameters by position: client, item, start, end, sort, then ALL and an
    // empty text. The dates are in ISO form and the end date is sent as chosen, without an added
    // day. The empty last value must stay in the list so that the count is right.
    EXPECT_EQ(values, (QStringList{QStringLiteral("ACME"), QStringLiteral("CEREAL-500"), QStringLiteral("2013-03-01"),
                                   QStringLiteral("2013-08-15"), QStringLiteral("DATE"), QStringLiteral("ALL"),
                                   QString()}));

    // Without an item a tab that needs one asks for it first.
    form->setItem(QString(), QString());
    // The tab table marks SERIAL as not needing an item for its query, yet printing from it still
    // asks for one.
    chooseTab(ctl<QTabBar>(form, "tabOption"), QStringLiteral("SERIAL"));
    messages.clear();
    form->cmdPrint();
    EXPECT_EQ(messages.lastBox().text, QStringLiteral("Error! Item No must be specified."));
}

} // namespace

namespace {

// The attribute boxes keep their text when the user changes tab or item, even while they are
// disabled. The test fills the lot where it is allowed, moves to an item and tab where it does not
// apply, and checks that the report leaves it out.
TEST_F(QueryItemScreenTest, AttributeCriteriaFollowTheItemInTheBoxAndStockDetailPrintsNoHiddenOnes)
{
    auto *form = openScreen();
    ASSERT_NE(form, nullptr);
    chooseItem(form); // an item that captures no attribute (no configuration answered)
    chooseTab(ctl<QTabBar>(form, "tabOption"), QStringLiteral("INVDETAIL"));
    EXPECT_FALSE(ctl<QLineEdit>(form, "txtLotNo")->isEnabled());
    // Without an item the attribute query may search any lot.
    form->setItem(QString(), QString());
    chooseTab(ctl<QTabBar>(form, "tabOption"), QStringLiteral("ATTRIBUTE"));
    EXPECT_TRUE(ctl<QLineEdit>(form, "txtLotNo")->isEnabled());
    ctl<QLineEdit>(form, "txtLotNo")->setText(QStringLiteral("L2601"));

    // The Stock Detail report covers the item, not the lot left on the attribute tab.
    chooseItem(form);
    chooseTab(ctl<QTabBar>(form, "tabOption"), QStringLiteral("INVDETAIL"));
    form->cmdPreview();
    // Stock Detail prints with the same template as the ITEM-LOCATION option of the attribute
    // reports, so its parameter list has places for attribute criteria too.
    EXPECT_EQ(Report_Engine().reportName(), QStringLiteral("Item Locations - Attribute.rpt"));
    QStringList values;
    for (const auto &p : Report_Engine().parameterList())
        values << p.second;
    // Fatal because the positions read below must exist; the third value must be empty although
    // L2601 was typed earlier.
    ASSERT_GE(values.size(), 3);
    EXPECT_EQ(values.at(1), QStringLiteral("CEREAL-500"));
    EXPECT_TRUE(values.at(2).isEmpty()) << values.at(2).toStdString();
}

} // namespace

namespace {

// Walks through the serial sub-tabs on one open form, so each step also checks that nothing is
// left from the one before: labels, enabled boxes, and rows in the grid.
TEST_F(QueryItemScreenTest, SerialSubTabsLabelTheirRangeAndAnswerStatusRows)
{
    auto *form = openScreen();
    ASSERT_NE(form, nullptr);
    chooseItem(form);
    chooseTab(ctl<QTabBar>(form, "tabOption"), QStringLiteral("SERIAL"));
    auto *subTabs = ctl<QTabBar>(form, "tabSerial");
    auto *from = ctl<LookupCombo>(form, "cboSerial0");

    chooseTab(subTabs, QStringLiteral("RECEIPT"));
    EXPECT_EQ(ctl<QLabel>(form, "lblSerial0")->text(), QStringLiteral("Receipt From"));
    EXPECT_EQ(ctl<QLabel>(form, "lblSerial1")->text(), QStringLiteral("Receipt To"));

    messages.clear();
    chooseTab(subTabs, QStringLiteral("ALL"));
    // ALL has no range, so the box is locked, and the label must return from "Receipt From" to its
    // default wording.
    EXPECT_FALSE(from->isEnabled());
    EXPECT_EQ(ctl<QLabel>(form, "lblSerial0")->text(), QStringLiteral("Serial Number From"));
    EXPECT_EQ(messages.lastBox().text, QStringLiteral("This Option may return excessive records. Please use with caution."));

    chooseTab(subTabs, QStringLiteral("SERIAL"));
    messages.clear();
    // The argument picks the box of the range, 0 for the "from" side. The plain serial sub-tab has
    // no lookup list to offer, so the request ends in a message.
    form->serialPage()->Lookup_Serial_Criterion(0);
    EXPECT_EQ(messages.lastBox().text, QStringLiteral("Help Window not available"));

    // A warning row (99999) is shown and its rows load; a refusal (-1) loads nothing.
    const QStringList columns{QStringLiteral("serial_no"), QStringLiteral("item_no"), QStringLiteral("SQLstatus"),
                              QStringLiteral("sqlmsg"), QStringLiteral("sqlmsg2")};
    from->setEditText(QStringLiteral("SN1"));
    // The procedure reports its status in columns of the ordinary result rows, so one row can
    // carry both data and a message. The screen has to read the status before it decides whether
    // to fill the grid.
    db.answer(QStringLiteral("serial_number_query"), columns,
              {{QStringLiteral("SN1"), QStringLiteral("CEREAL-500"), 99999, QStringLiteral("Check"), QString()}});
    messages.clear();
    form->cmdGet();
    EXPECT_EQ(messages.lastBox().text, QStringLiteral("Check"));
    EXPECT_EQ(form->grid()->Rows(), 2);
    // The sub-tab's key goes along as the second argument, and the "to" box left blank is sent as
    // NULL, not as a copy of the "from" value.
    EXPECT_EQ(literalsOf(db.lastCall()),
              (QStringList{QStringLiteral("ACME"), QStringLiteral("SERIAL"), QStringLiteral("CEREAL-500"),
                           QStringLiteral("SN1"), QStringLiteral("NULL")}));
    // Needed before scripting the refusal: the warning answer would otherwise be returned again.
    db.clearAnswers();
    db.answer(QStringLiteral("serial_number_query"), columns,
              {{QVariant(), QVariant(), -1, QStringLiteral("Error! Not yours."), QString()}});
    form->cmdGet();
    EXPECT_EQ(messages.lastBox().text, QStringLiteral("Error! Not yours."));
    // Only the header remains. The row loaded by the previous query must be gone, so that a
    // refusal never leaves old results standing.
    EXPECT_EQ(form->grid()->Rows(), 1);

    // The Stock sub-tab needs an item; a delivery date range goes as ISO dates.
    form->setItem(QString(), QString());
    chooseTab(subTabs, QStringLiteral("STOCK"));
    db.clearCalls();
    form->cmdGet();
    EXPECT_EQ(messages.lastBox().text, QStringLiteral("Please specify item code"));
    // The missing item is caught before the database is reached, so not a single call is recorded.
    EXPECT_TRUE(db.calls().isEmpty());
    chooseItem(form);
    chooseTab(subTabs, QStringLiteral("DELIVERED"));
    from->setEditText(shortDateText(QDate(2026, 3, 1)));
    ctl<LookupCombo>(form, "cboSerial1")->setEditText(shortDateText(QDate(2026, 3, 31)));
    form->cmdGet();
    // Here the dates travel as Unicode text literals in ISO form, unlike the date escapes of the
    // attribute query. The boxes hold serial numbers on other sub-tabs, so the conversion depends
    // on the sub-tab in front.
    EXPECT_TRUE(db.lastCall().contains(QStringLiteral("N'2026-03-01'"))) << db.lastCall().toStdString();
    EXPECT_TRUE(db.lastCall().contains(QStringLiteral("N'2026-03-31'"))) << db.lastCall().toStdString();
}

} // namespace

namespace {

// The serial grid turns its cells into text when they are read; a date
// format changed after the fill does not reach them.
TEST_F(QueryItemScreenTest, SerialCellsKeepTheFormatsOfTheirFill)
{
    auto *form = openScreen();
    ASSERT_NE(form, nullptr);
    chooseItem(form);
    chooseTab(ctl<QTabBar>(form, "tabOption"), QStringLiteral("SERIAL"));
    chooseTab(ctl<QTabBar>(form, "tabSerial"), QStringLiteral("SERIAL"));
    ctl<LookupCombo>(form, "cboSerial0")->setEditText(QStringLiteral("SN1"));
    // These settings are global to the program, so they are kept here and put back at the end for
    // the tests that follow.
    const QString format = Program().Short_Date_Format, separator = Program().Decimal_Separator;
    Program().Short_Date_Format = QStringLiteral("dd/MM/yyyy");
    Program().Decimal_Separator = QStringLiteral(",");
    // The answer holds a real date and a real number, not text, so the formatting is left to the
    // grid and the change of settings after the query can make a difference.
    db.answer(QStringLiteral("serial_number_query"),
              {QStringLiteral("serial_no"), QStringLiteral("received"), QStringLiteral("qty")},
              {{QStringLiteral("SN1"), QDate(2026, 3, 1), 1.5}});
    form->cmdGet();
    Program().Short_Date_Format = QStringLiteral("yyyy-MM-dd");
    Program().Decimal_Separator = QStringLiteral(".");
    ASSERT_EQ(form->grid()->Rows(), 2);
    // Expected in the format of the fill: 1 March 2026 as 01/03/2026 and 1.5 with a comma. Reading
    // the settings at the time of the call would give 2026-03-01 and 1.5.
    EXPECT_EQ(form->grid()->TextMatrix(1, 1), QStringLiteral("01/03/2026"));
    EXPECT_EQ(form->grid()->TextMatrix(1, 2), QStringLiteral("1,5"));
    Program().Short_Date_Format = format;
    Program().Decimal_Separator = separator;
}

TEST_F(QueryItemScreenTest, HideEmptyHidesTheColumnsAQueryLeftBlank)
{
    auto *form = openScreen();
    ASSERT_NE(form, nullptr);
    chooseItem(form);
    ctl<QCheckBox>(form, "chkHideEmptyColumn")->setChecked(true);
    // Only batch_no is blank in the single row, so the third column is the one to hide. A hidden
    // column is one of width 0, which is how the checks below tell it apart.
    db.answer(QStringLiteral("get_item_stock_status"),
              {QStringLiteral("location"), QStringLiteral("pallet_no"), QStringLiteral("batch_no")},
              {{QStringLiteral("A01-01-1"), QStringLiteral("A000000001"), QString()}});
    chooseTab(ctl<QTabBar>(form, "tabOption"), QStringLiteral("INVDETAIL"));
    FlexGrid *grid = form->grid();
    ASSERT_EQ(grid->Rows(), 2);
    EXPECT_GT(grid->ColWidth(0), 0);
    EXPECT_EQ(grid->ColWidth(2), 0) << "the blank column";
    // Unticking changes nothing until the next query lays the grid out again.
    ctl<QCheckBox>(form, "chkHideEmptyColumn")->setChecked(false);
    EXPECT_EQ(grid->ColWidth(2), 0);
    form->cmdGet();
    EXPECT_GT(grid->ColWidth(2), 0);
}

} // namespace

namespace {

TEST_F(QueryItemScreenTest, TheImageButtonRerunsTheTabsQueryAndKeepsTheItem)
{
    auto *form = openScreen();
    ASSERT_NE(form, nullptr);
    chooseItem(form);
    chooseTab(ctl<QTabBar>(form, "tabOption"), QStringLiteral("INVDETAIL"));
    db.clearCalls();
    // An item confirmed with OK in the browser is neither taken into the
    // inquiry nor left behind for the next screen that opens the browser.
    handleNextModal([](QWidget *dialog) {
        EXPECT_EQ(ctl<QLineEdit>(dialog, "txtClient")->text(), QStringLiteral("ACME"));
        EXPECT_EQ(ctl<QLineEdit>(dialog, "txtProduct")->text(), QStringLiteral("CEREAL-500"));
        // Picks a different item than the one the browser opened with; confirming the same one
        // could not show whether the inquiry had taken it over.
        ctl<QLineEdit>(dialog, "txtProduct")->setText(QStringLiteral("JUICE-1L"));
        ctl<QPushButton>(dialog, "cmdOK")->click();
    });
    ctl<QPushButton>(form, "cmdImage")->click();
    // The browser hands its choice over through this global value, so the inquiry must empty it
    // after the dialog closes.
    EXPECT_TRUE(Program().Selected_Image_Item.isEmpty()) << Program().Selected_Image_Item.toStdString();
    EXPECT_EQ(form->itemText(), QStringLiteral("CEREAL-500"));
    EXPECT_FALSE(callTo(QStringLiteral("get_item_stock_status")).isEmpty());
}

// The query returns one row per size, and the page turns these into one grid row per grade,
// colour, class and unit, placing each quantity by its size name. The layout supplies the columns:
// four descriptive ones, then S, M and L at 4, 5 and 6.
TEST_F(QueryItemScreenTest, TheMatrixPutsEachSizesStockUnderItsSizeColumn)
{
    auto *form = openScreen();
    ASSERT_NE(form, nullptr);
    chooseItem(form);
    db.answer(QStringLiteral("gridbox_grade_matrix_generate"),
              {QStringLiteral("col_title"), QStringLiteral("col_width"), QStringLiteral("col_align")},
              {{QStringLiteral("Grade"), 6, QStringLiteral("L")}, {QStringLiteral("Color"), 8, QStringLiteral("L")},
               {QStringLiteral("Class"), 8, QStringLiteral("L")}, {QStringLiteral("UOM"), 6, QStringLiteral("C")},
               {QStringLiteral("S"), 6, QStringLiteral("R")}, {QStringLiteral("M"), 6, QStringLiteral("R")},
               {QStringLiteral("L"), 6, QStringLiteral("R")}});
    const QStringList columns{QStringLiteral("grade"),   QStringLiteral("item_color"), QStringLiteral("item_class"),
                              QStringLiteral("uom"),     QStringLiteral("item_no"),    QStringLiteral("item_size"),
                              QStringLiteral("qty_free")};
    const auto row = [](const char *colour, const char *size, int qty) {
        return QVariantList{QStringLiteral("A"), QString::fromLatin1(colour), QStringLiteral("STD"), QStringLiteral("EA"),
                            QStringLiteral("CEREAL-500"), QString::fromLatin1(size), qty};
    };
    // M comes before S here, so filling in order of arrival would swap 7 and 4. XL is not in the
    // layout and must get a new column, 7, at the right instead of being dropped.
    db.answer(QStringLiteral("item_size_color_stock_get"), columns,
              {row("BLACK", "M", 7), row("BLACK", "S", 4), row("WHITE", "L", 2), row("WHITE", "XL", 1)});
    chooseTab(ctl<QTabBar>(form, "tabOption"), QStringLiteral("MATRIX"));
    FlexGrid *grid = form->grid();
    ASSERT_EQ(grid->Rows(), 3) << "one row per grade, colour, class and unit";
    EXPECT_EQ(grid->FixedRows(), 1);
    struct Cell
    {
        int row, col;
        const char *text;
    };
    // Row 1 gathers both BLACK rows, with 4 under S and 7 under M. A size without a row stays an
    // empty text, not a 0.
    for (const Cell &c : {Cell{0, 4, "S"}, Cell{0, 5, "M"}, Cell{0, 6, "L"}, Cell{0, 7, "XL"}, Cell{1, 0, "A"},
                          Cell{1, 1, "BLACK"}, Cell{1, 2, "STD"}, Cell{1, 3, "EA"}, Cell{1, 4, "4"}, Cell{1, 5, "7"},
                          Cell{1, 6, ""}, Cell{2, 1, "WHITE"}, Cell{2, 4, ""}, Cell{2, 6, "2"}, Cell{2, 7, "1"}})
        EXPECT_EQ(grid->TextMatrix(c.row, c.col), QLatin1String(c.text)) << c.row << "," << c.col;
    EXPECT_EQ(form->querySql(), callTo(QStringLiteral("item_size_color_stock_get")));

    db.clearAnswers(); // the first scripted answer of a procedure stays until cleared
    db.answer(QStringLiteral("item_size_color_stock_get"), columns, {});
    messages.clear();
    form->cmdGet();
    // An empty result clears the two old rows down to the header and explains itself with a
    // message, so an item without sizes does not look like one without stock.
    EXPECT_EQ(grid->Rows(), 1);
    EXPECT_TRUE(messages.texts().join(u'|').contains(QStringLiteral("Item inventory is not controlled by Size and Color")))
        << messages.texts().join(u'|').toStdString();
}

} // namespace
