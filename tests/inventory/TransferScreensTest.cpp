// The transfer order screens over the recording database: the ownership
// transfer's line rules (a processed order takes no line and saves no header,
// a refused header stops the line, a refused line is shown as an error and
// stays in its fields) and the inter-warehouse transfer's Process button and
// processing answers.
#include "inventory/InterWhseTransferPages.h"
#include "inventory/OwnerTransferPages.h"
#include "inventory/frmInterWhseTransfer.h"
#include "inventory/frmItemOwnerTransfer.h"

#include "core/DialogExchange.h"
#include "core/FlexGrid.h"
#include "core/LookupCombo.h"
#include "core/Messages.h"
#include "core/RecordBinding.h"
#include "core/ScreenRegistry.h"
#include "support/ScreenFixture.h"
#include "support/ScriptedMessages.h"
#include "support/UiDriver.h"

#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

using namespace wms;
using namespace wms::test;

namespace {

// Runs the transfer forms against a database double that returns prepared answers and records the
// calls made to it. The helpers prepare an order's answers, open its form through its registered
// name and load it with cmdGet, so the answers must be in place before the form reads. A test then
// usually clears the recorded calls, prepares the reply to a save or to processing, acts, and
// checks the calls sent and the messages shown. The ownership tests come first and share the row
// layout below; the inter-warehouse tests have their own fixture.
const QStringList kOwnerOrder{"SQLstatus",  "sqlmsg",       "sqlmsg2",     "dest_client", "Status",   "order_date",
                              "Warehouse",  "Remark",       "Line_No",     "orig_client", "orig_item_no", "UOM",
                              "Qty",        "Grade",        "orig_owner",  "dest_item_no", "dest_owner", "line_status"};

// Builds one result row in the order of kOwnerOrder, 18 values for 18 columns, so a column added
// to one must be added at the same place in the other. A null line number stands for an order
// without lines and leaves the source item null as well; the other line values stay filled in.
QVariantList ownerRow(const QString &status, const QVariant &line)
{
    return {0, "", "", "BETA", status, "2026-12-14", "WH01", "", line, "ACME", line.isNull() ? QVariant() : "CEREAL-500",
            "EA", 10, "A", "ACME", "OAT-CEREAL", "BETA", "OPEN"};
}

class TransferScreensTest : public ScreenFixture
{
protected:
    // Loads order OT00000001 in the given status and leaves the form on DETAIL, where cmdSave is
    // about a line. withLine decides more than the grid: an order loaded with a line saves its
    // header before the line, while one without goes straight to the line.
    frmItemOwnerTransfer *openOwnerOrder(const QString &status, bool withLine)
    {
        db.answer("get_owner_trf", kOwnerOrder, {ownerRow(status, withLine ? QVariant(1) : QVariant())});
        auto *f = open<frmItemOwnerTransfer>(QStringLiteral("frmItemOwnerTransfer"), QStringLiteral("mnuOwnerItemTrf"));
        EXPECT_NE(f, nullptr);
        child<LookupCombo>(f, "cboClient")->setEditText("ACME");
        child<LookupCombo>(f, "cboOrder")->setEditText("OT00000001");
        f->cmdGet();
        chooseTab(child<QTabBar>(f, "tabPage"), "DETAIL");
        return f;
    }

    // A line that passes the screen's checks: 10 of Acme's cereal to Beta.
    // The owners of a line: the source one typed, the destination one
    // chosen from its list.
    static void setOwners(frmItemOwnerTransfer *f, const QString &from, const QString &to)
    {
        // The list is replaced by the one wanted owner, so the choice does not depend on which
        // owners the form had loaded.
        child<LookupCombo>(f, "cboCustomer")->setEditText(from);
        auto *dest = child<LookupCombo>(f, "cboNewCustomer");
        dest->clear();
        dest->addItem(to);
        dest->setCurrentIndex(0);
    }

    // The destination client is not typed here: it is BETA from the loaded header row.
    static void typeLine(frmItemOwnerTransfer *f)
    {
        setOwners(f, QStringLiteral("ACME"), QStringLiteral("BETA"));
        child<LookupCombo>(f, "cboItem")->setEditText("CEREAL-500");
        child<LookupCombo>(f, "cboNewItem")->setEditText("OAT-CEREAL");
        child<QLineEdit>(f, "txtQty")->setText("10");
    }
};

TEST_F(TransferScreensTest, AProcessedOwnershipOrderTakesNoLineAndSavesNoHeader)
{
    ScriptedMessages messages;
    auto *f = openOwnerOrder(QStringLiteral("CLOSED"), true);
    // Shown locked: the line's boxes take no typing and Save, though pressed, sends nothing.
    EXPECT_TRUE(f->orderLocked());
    EXPECT_TRUE(child<QLineEdit>(f, "txtQty")->isReadOnly());
    // setText and setEditText work on read-only boxes too, so the form does hold a complete line
    // and only the order's lock can keep Save from sending it.
    typeLine(f);
    db.clearCalls();
    f->cmdSave();
    EXPECT_TRUE(db.callsTo("update_owner_trf_master").isEmpty());
    EXPECT_TRUE(db.callsTo("update_owner_trf_detail").isEmpty());
    // A locked order is passed over in silence: Save sends nothing and gives no message either.
    EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join(u'|').toStdString();
}

TEST_F(TransferScreensTest, ARefusedHeaderStopsTheLineSave)
{
    ScriptedMessages messages;
    auto *f = openOwnerOrder(QStringLiteral("DATA ENTRY"), true); // loaded with lines: the header is saved first
    typeLine(f);
    db.clearCalls();
    // A status below zero in SQLstatus is a refusal. The order number comes back all the same, so
    // the form has to judge by the status and not by whether a number was returned.
    db.answer("update_owner_trf_master", {"SQLstatus", "sqlmsg", "sqlmsg2", "owner_trf_ref", "Status", "order_date"},
              {{-1, "Error! Please specify a warehouse of client ACME.", "", "OT00000001", "DATA ENTRY", "2026-12-14"}});
    f->cmdSave();
    // Exactly one header call shows that the save was tried and stopped there, and not that Save
    // did nothing at all.
    EXPECT_EQ(db.callsTo("update_owner_trf_master").size(), 1);
    EXPECT_TRUE(db.callsTo("update_owner_trf_detail").isEmpty()) << "no line without a saved header";
    EXPECT_EQ(messages.lastBox().style & Msg::Critical, Msg::Critical);
}

TEST_F(TransferScreensTest, ARefusedLineIsShownAsAnErrorAndStaysInItsFields)
{
    ScriptedMessages messages;
    auto *f = openOwnerOrder(QStringLiteral("DATA ENTRY"), false); // no lines: straight to the line
    typeLine(f);
    db.clearCalls();
    // The procedure's own text is expected in the box unchanged, so the user reads the reason the
    // database gave.
    db.answerStatus("update_owner_trf_detail", -1, "ERROR! Transfer Qty CANNOT be greater than Available Qty");
    f->cmdSave();
    ASSERT_EQ(db.callsTo("update_owner_trf_detail").size(), 1);
    EXPECT_TRUE(db.callsTo("update_owner_trf_master").isEmpty());
    EXPECT_EQ(messages.lastBox().text, "ERROR! Transfer Qty CANNOT be greater than Available Qty");
    EXPECT_EQ(messages.lastBox().style & Msg::Critical, Msg::Critical);
    // The typed values stay so that the user can correct the quantity and save again without
    // entering the line anew.
    EXPECT_EQ(child<QLineEdit>(f, "txtQty")->text(), "10");
    EXPECT_EQ(child<LookupCombo>(f, "cboItem")->currentText(), "CEREAL-500");
}

// A stored unit price shows every digit it holds (four decimals at least), so
// a line saved again sends back the price it holds, never a rounding of it.
TEST_F(TransferScreensTest, AStoredPriceShowsEveryDigitAndASaveSendsItBack)
{
    ScriptedMessages messages;
    // Shown and sent differ where the display pads to four decimals: 2.5 is shown as 2.5000 and
    // goes back as 2.5. The five decimals of 12.34565 would be lost by rounding to four, and the
    // 18 digits of the last price are more than a double can hold.
    const struct
    {
        const char *stored, *shown, *sent;
    } prices[] = {{"12.34565", "12.34565", "12.34565"},
                  {"2.5", "2.5000", "2.5"},
                  {"7", "7.0000", "7"},
                  {"0.000000001", "0.000000001", "0.000000001"},
                  {"123456789.123456789", "123456789.123456789", "123456789.123456789"}};
    auto *f = openOwnerOrder(QStringLiteral("DATA ENTRY"), true);
    QStringList columns = kOwnerOrder;
    columns << "unit_price";
    for (const auto &c : prices) {
        SCOPED_TRACE(c.stored);
        QVariantList row = ownerRow(QStringLiteral("DATA ENTRY"), 1);
        row << QString::fromLatin1(c.stored);
        // The order is loaded once, before the loop, without a price column. Each pass replaces
        // the answers, so that clicking the line reads it with this pass's price.
        db.clearAnswers(); // the line is read with this price
        db.answer("get_owner_trf", columns, {row});
        auto *grid = child<FlexGrid>(f, "Grid");
        // Row 0 is the grid's heading, so the first line is row 1 and the grid needs at least two
        // rows.
        ASSERT_GE(grid->Rows(), 2);
        grid->setRow(1);
        // Setting the row in code is not a click, so the handler that reads the line into the
        // fields is called directly.
        f->linePage()->Grid_Click();
        EXPECT_EQ(child<QLineEdit>(f, "mskUnitPrice")->text(), QString::fromLatin1(c.shown));
        // Owners and quantity are filled in again, but the price box is left alone: what is sent
        // can only come from the price that was loaded.
        setOwners(f, QStringLiteral("ACME"), QStringLiteral("BETA"));
        child<QLineEdit>(f, "txtQty")->setText("10");
        db.clearCalls();
        // The order has a line, so its header is saved first. Without this successful answer the
        // line would not be sent at all.
        db.answer("update_owner_trf_master", {"SQLstatus", "sqlmsg", "sqlmsg2", "owner_trf_ref", "Status", "order_date"},
                  {{0, "", "", "OT00000001", "DATA ENTRY", "2026-12-14"}});
        db.answerStatus("update_owner_trf_detail", 0, "Line saved.");
        f->cmdSave();
        const QStringList sent = db.callsTo("update_owner_trf_detail");
        ASSERT_EQ(sent.size(), 1);
        // The commas on both sides make the match cover the whole argument: ", 7, " is not found
        // in ", 7.0000, ". They also show that the price goes as a bare number without quotes.
        EXPECT_TRUE(sent.first().contains(QStringLiteral(", ") + QString::fromLatin1(c.sent) + QStringLiteral(", ")))
            << sent.first().toStdString();
    }
}

// One destination and quantity to try against a fixed source: client ACME, owner ACME, item
// CEREAL-500.
struct LineRuleCase
{
    // Becomes the last part of the generated test name, so it must be unique among the cases and
    // hold no spaces or punctuation.
    const char *name;
    const char *destClient;
    const char *destOwner;
    const char *destItem;
    const char *qty;
    const char *message; // empty: the line passes
};

// Joins the ownership fixture to the case parameter, so each case opens an order of its own.
class OwnerLineRules : public TransferScreensTest, public ::testing::WithParamInterface<LineRuleCase>
{
};

// Asks the line page for its refusal without saving, so the rule is checked apart from any
// database answer.
TEST_P(OwnerLineRules, TheScreenRefusesWhatCannotBeSaved)
{
    const LineRuleCase c = GetParam();
    auto *f = openOwnerOrder(QStringLiteral("DATA ENTRY"), false);
    auto *newClient = child<LookupCombo>(f, "cboNewClient");
    // The loaded header gives BETA as the destination client, so it has to be replaced for the
    // cases that stay within ACME.
    newClient->clear();
    newClient->addItem(QString::fromLatin1(c.destClient));
    newClient->setCurrentIndex(0);
    setOwners(f, QStringLiteral("ACME"), QString::fromLatin1(c.destOwner));
    child<LookupCombo>(f, "cboItem")->setEditText("CEREAL-500");
    child<LookupCombo>(f, "cboNewItem")->setEditText(QString::fromLatin1(c.destItem));
    child<QLineEdit>(f, "txtQty")->setText(QString::fromLatin1(c.qty));
    EXPECT_EQ(f->linePage()->lineRefusal(), c.message);
}

// A transfer is to itself when client, owner and item are all the same. A blank destination item
// counts as the source item: ACME, ACME and blank is refused just like ACME, ACME and CEREAL-500.
// With owner FAIRMART the blank item passes, because the owner differs. Both 0 and -1 are tried,
// as the quantity must be above zero.
INSTANTIATE_TEST_SUITE_P(
    Cases, OwnerLineRules,
    ::testing::Values(LineRuleCase{"ToAnotherClient", "BETA", "BETA", "OAT-CEREAL", "10", ""},
                      LineRuleCase{"ToAnotherOwnerOfTheClient", "ACME", "FAIRMART", "", "10", ""},
                      LineRuleCase{"ToItself", "ACME", "ACME", "CEREAL-500", "10", "Stock cannot be transfered to itself!"},
                      LineRuleCase{"ToItselfWithTheProductLeftBlank", "ACME", "ACME", "", "10",
                                   "Stock cannot be transfered to itself!"},
                      LineRuleCase{"ZeroQuantity", "BETA", "BETA", "OAT-CEREAL", "0",
                                   "Quantity to be transfered cannot be ZERO or negative."},
                      LineRuleCase{"NegativeQuantity", "BETA", "BETA", "OAT-CEREAL", "-1",
                                   "Quantity to be transfered cannot be ZERO or negative."}),
    [](const ::testing::TestParamInfo<LineRuleCase> &info) { return std::string(info.param.name); });

TEST_F(TransferScreensTest, DeletingAWholeOwnershipOrderAsksFirst)
{
    ScriptedMessages messages;
    auto *f = openOwnerOrder(QStringLiteral("DATA ENTRY"), true);
    // On HEADER, cmdDelete is about the whole order; openOwnerOrder leaves the form on DETAIL.
    chooseTab(child<QTabBar>(f, "tabPage"), "HEADER");
    db.clearCalls();
    // The reply is set before the call because the question is asked inside cmdDelete.
    messages.answer(Msg::No);
    f->cmdDelete();
    EXPECT_TRUE(db.callsTo("delete_owner_trf").isEmpty());
    db.answerStatus("delete_owner_trf", 0, "Transfer order OT00000001 deleted.");
    messages.answer(Msg::Yes);
    f->cmdDelete();
    ASSERT_EQ(db.callsTo("delete_owner_trf").size(), 1);
    // The third argument is NULL when the whole order goes and no single line is meant.
    EXPECT_EQ(literalsOf(db.callsTo("delete_owner_trf").at(0)).value(2), "NULL");
}

// ---- the inter-warehouse transfer order ---------------------------------------------

class InterWhseTransferTest : public ScreenFixture
{
protected:
    // Loads order TRF00000001 with the given status and number of lines. The station and warehouse
    // lists are answered along with the order, so that the form has entries for its boxes. The
    // form stays on the tab it opens with.
    frmInterWhseTransfer *openOrder(const QString &status, int lines)
    {
        db.answer("inter_whse_transfer_order_get",
                  {"Status", "create_date", "whse_source", "whse_dest", "despatch", "checkin_dest", "Remarks"},
                  {{status, "2026-12-14", "WH01", "WH02", "OUT01", "IN21", ""}});
        QList<QVariantList> rows;
        // Lines are numbered from 1; with lines = 0 the loop adds none and the detail query
        // returns an empty result.
        for (int i = 1; i <= lines; ++i)
            rows.append({i, "CEREAL-500", "Cereal", "EA", 10, "A"});
        db.answer("iwt_detail_get", {"Line_No", "Item_No", "Description", "UOM", "Qty", "Grade"}, rows);
        db.answer("get_whse_station2", {"station"}, {{"OUT01"}, {"OUT02"}});
        db.answer("get_facility_type", {"Warehouse"}, {{"WH01"}, {"WH02"}});
        auto *f = open<frmInterWhseTransfer>(QStringLiteral("frmInterWhseTransfer"), QStringLiteral("mnuInterWhseTransfer"));
        EXPECT_NE(f, nullptr);
        child<LookupCombo>(f, "cboClient")->setEditText("ACME");
        child<LookupCombo>(f, "cboOrder")->setEditText("TRF00000001");
        f->cmdGet();
        return f;
    }
};

// An order's status and number of lines, with the state the Process button must have for them.
struct ProcessStateCase
{
    const char *status;
    int lines;
    bool enabled;
};

// Joins the inter-warehouse fixture to the case parameter.
class ProcessButtonState : public InterWhseTransferTest, public ::testing::WithParamInterface<ProcessStateCase>
{
};

// Looks at the button straight after cmdGet, without opening DETAIL first: the form must know
// whether there are lines without the user showing them.
TEST_P(ProcessButtonState, IsOfferedOnlyForAnOrderInDataEntryWithLinesRightAfterItLoads)
{
    const ProcessStateCase c = GetParam();
    auto *f = openOrder(QString::fromLatin1(c.status), c.lines);
    EXPECT_EQ(child<QPushButton>(f, "cmdProcess")->isEnabled(), c.enabled);
}

// Both conditions are needed. DATA ENTRY with 0 lines is off for want of a line, and WAITING or
// PICKING with 2 lines is off because of the status alone.
INSTANTIATE_TEST_SUITE_P(Cases, ProcessButtonState,
                         ::testing::Values(ProcessStateCase{"DATA ENTRY", 2, true}, ProcessStateCase{"DATA ENTRY", 0, false},
                                           ProcessStateCase{"WAITING", 2, false}, ProcessStateCase{"PICKING", 2, false}));

// A transfer order number of a warehouse outside the group's limits is said
// with its refusal, stays over an empty form with no status, and no save takes
// it for a new order; another number typed is not refused for it.
TEST_F(InterWhseTransferTest, ARefusedOrderNumberLoadsNothingAndIsNoNewOrdersNumber)
{
    ScriptedMessages messages;
    const QString refusal = QStringLiteral("Error! User is not authorised for warehouse WH01.");
    auto *f = open<frmInterWhseTransfer>(QStringLiteral("frmInterWhseTransfer"), QStringLiteral("mnuInterWhseTransfer"));
    ASSERT_NE(f, nullptr);
    child<LookupCombo>(f, "cboClient")->setEditText("ACME");
    child<LookupCombo>(f, "cboOrder")->setEditText("TRF00000009");
    // The order query returns no row, which by itself could also mean a number that does not
    // exist; the reason comes from the separate refusal query below.
    db.answer("inter_whse_transfer_order_get", {"Status", "create_date"}, {});
    db.answer("key_refusal_get", {"refusal"}, {{refusal}});
    f->cmdGet();
    EXPECT_EQ(messages.texts().filter(refusal).size(), 1) << messages.texts().join(u'|').toStdString();
    // The number stays in the box so the user can see what was refused, and that is why the form
    // must not take it for the number of a new order.
    EXPECT_EQ(child<LookupCombo>(f, "cboOrder")->currentText(), QStringLiteral("TRF00000009"));
    EXPECT_TRUE(child<QLabel>(f, "lblStatus")->text().isEmpty()) << "no order, not even a new one, is shown";

    // Both warehouses are filled in with other values than the refused one, so the header looks
    // like a new order that could be saved.
    child<LookupCombo>(f, "cboWhseSource")->setEditText("WH02");
    child<LookupCombo>(f, "cboWhseDest")->setEditText("WH03");
    db.clearCalls();
    // A successful answer is ready, so if the save were sent nothing would hide it and the check
    // on the calls would find it.
    db.answerStatus("iwt_order_update", 0, "Order saved.");
    f->cmdSave();
    EXPECT_TRUE(db.callsTo("iwt_order_update").isEmpty());
    // The count runs over the whole test: one message from cmdGet and one from this save make 2.
    EXPECT_EQ(messages.texts().filter(refusal).size(), 2) << messages.texts().join(u'|').toStdString();

    // The refusal belongs to the number and not to the form. The count must stay at 2 after this
    // save.
    child<LookupCombo>(f, "cboOrder")->setEditText("TRF00000010");
    f->cmdSave();
    EXPECT_EQ(messages.texts().filter(refusal).size(), 2) << "another number is not refused";
}

TEST_F(InterWhseTransferTest, ProcessReleasesWithTenAndPicksAtTheDespatchStation)
{
    ScriptedMessages messages;
    auto *f = openOrder(QStringLiteral("DATA ENTRY"), 2);
    db.clearCalls();
    // The old answers still say DATA ENTRY. With them left in place the form would read the order
    // as if processing had changed nothing.
    db.clearAnswers(); // the order is read again as processing left it
    answerGridLayout(db, 26);
    // The despatch stations went with the cleared answers and are given again for the order's
    // second read.
    db.answer("get_whse_station2", {"station"}, {{"OUT01"}, {"OUT02"}});
    // The release leaves the order in WAITING and the pick takes it to PICKING, so the two calls
    // have to go in this order.
    db.answer("release_sales_order", {"SQLstatus", "sqlmsg", "sqlmsg2", "status"},
              {{0, "Sales order TRF00000001 released to warehouse.", "", "WAITING"}});
    db.answer("manual_pick_sales_order", {"SQLstatus", "sqlmsg", "sqlmsg2", "status", "works_order"},
              {{0, "Pick tasks generated.", "", "PICKING", "WO1"}});
    db.answer("inter_whse_transfer_order_get",
              {"Status", "create_date", "whse_source", "whse_dest", "despatch", "checkin_dest", "Remarks"},
              {{"PICKING", "2026-12-14", "WH01", "WH02", "OUT01", "IN21", ""}});
    f->cmdProcess_Click();
    // value(0) gives an empty string when no call was made, so the comparison below fails plainly
    // instead of reading past the end of the list.
    const QStringList release = literalsOf(db.callsTo("release_sales_order").value(0));
    EXPECT_EQ(release.mid(0, 4), (QStringList{"ACME", "ACME", "TRF00000001", "10"}));
    const QStringList pick = literalsOf(db.callsTo("manual_pick_sales_order").value(0));
    // The fifth argument is the despatch station of the loaded order.
    EXPECT_EQ(pick.value(4), "OUT01");
    EXPECT_EQ(child<QLabel>(f, "lblStatus")->text(), "PICKING");
    EXPECT_FALSE(child<QPushButton>(f, "cmdProcess")->isEnabled()) << "set again after processing";
    // The last box carries the pick's message and not the release's, as the pick is the step that
    // finishes processing.
    EXPECT_EQ(messages.lastBox().text, "Pick tasks generated.");
}

TEST_F(InterWhseTransferTest, AReleaseWithoutAPickIsNotReportedAsDone)
{
    ScriptedMessages messages;
    auto *f = openOrder(QStringLiteral("DATA ENTRY"), 2);
    db.answer("release_sales_order", {"SQLstatus", "sqlmsg", "sqlmsg2", "status"},
              {{0, "Sales order TRF00000001 released to warehouse.", "", "WAITING"}});
    // The pick returns no row at all, so there is no status to read. That must count as a failure,
    // although the release before it went through.
    db.answer("manual_pick_sales_order", QStringList{"SQLstatus", "sqlmsg", "sqlmsg2"}, {});
    f->cmdProcess_Click();
    EXPECT_EQ(messages.lastBox().style & Msg::Critical, Msg::Critical);
    // Only this part of the text is checked, so the box may say more, such as how far the order
    // got.
    EXPECT_TRUE(messages.lastBox().text.contains("Pick tasks were not generated."));
}

TEST_F(InterWhseTransferTest, ARefusedReleaseSendsNoPick)
{
    ScriptedMessages messages;
    auto *f = openOrder(QStringLiteral("DATA ENTRY"), 2);
    db.clearCalls();
    // The status here is 1 and not negative: a warning from the release stops processing as well,
    // so only 0 lets the pick follow.
    db.answer("release_sales_order", {"SQLstatus", "sqlmsg", "sqlmsg2", "status"},
              {{1, "Warning! No stock allocated.", "", "DATA ENTRY"}});
    f->cmdProcess_Click();
    EXPECT_TRUE(db.callsTo("manual_pick_sales_order").isEmpty());
    EXPECT_EQ(messages.lastBox().style & Msg::Critical, Msg::Critical);
}

TEST_F(InterWhseTransferTest, ALineIsRefusedOnTheScreenOutsideDataEntryAndForNoQuantity)
{
    ScriptedMessages messages;
    auto *f = openOrder(QStringLiteral("WAITING"), 1);
    chooseTab(child<QTabBar>(f, "tabPage"), "DETAIL");
    // Item and quantity are valid on purpose, which leaves the order's status as the only ground
    // for refusal.
    child<LookupCombo>(f, "cboItem")->setEditText("CEREAL-500");
    child<QLineEdit>(f, "txtQty")->setText("5");
    db.clearCalls();
    // The page's save is called directly, so the refusal is shown to come from the page itself and
    // not from a check in the form around it.
    f->linesPage()->Save_Transfer_Line();
    EXPECT_EQ(messages.lastBox().text, "Order already processed. Amendment is not allowed.");
    EXPECT_TRUE(db.callsTo("iwt_detail_update").isEmpty());
}

// A line's quantity goes as typed, to the last digit (a double keeps only
// fifteen or so); one that is not above zero is refused on the screen.
TEST_F(InterWhseTransferTest, ALineQuantityIsSentExactlyAsTyped)
{
    ScriptedMessages messages;
    // A null in sent marks a quantity that must be refused. The smallest steps on either side of
    // zero are tried: 0.000000001 is sent and -0.000000001 is not, so the check cannot work on a
    // rounded value.
    const struct
    {
        const char *typed, *sent;
    } cases[] = {{"0.1", "0.1"},
                 {"123456789.123456789", "123456789.123456789"},
                 {"0.000000001", "0.000000001"},
                 {"0", nullptr},
                 {"-0.000000001", nullptr}};
    auto *f = openOrder(QStringLiteral("DATA ENTRY"), 1);
    chooseTab(child<QTabBar>(f, "tabPage"), "DETAIL");
    for (const auto &c : cases) {
        SCOPED_TRACE(c.typed);
        // Item and quantity are entered anew in each pass, since a saved line may have left the
        // fields changed.
        child<LookupCombo>(f, "cboItem")->setEditText("CEREAL-500");
        child<QLineEdit>(f, "txtQty")->setText(QString::fromLatin1(c.typed));
        db.clearCalls();
        db.answerStatus("iwt_detail_update", 0, "Line saved.");
        f->linesPage()->Save_Transfer_Line();
        const QStringList sent = db.callsTo("iwt_detail_update");
        if (!c.sent) {
            EXPECT_TRUE(sent.isEmpty());
            EXPECT_EQ(messages.lastBox().text, "Zero and negative quantity is not allowed");
            continue;
        }
        ASSERT_EQ(sent.size(), 1);
        // The quantity is the sixth argument. It is compared as text, because comparing numbers
        // would hide lost digits.
        EXPECT_EQ(literalsOf(sent.first()).value(5), QString::fromLatin1(c.sent)) << sent.first().toStdString();
    }
}

// A stock query that closes at once: with a choice of one stock row (grade
// "B", quantity 7, lot "L9", batch "B9", dates) or without any.
class ClosingStockQuery : public QDialog, public BoundDialog
{
public:
    explicit ClosingStockQuery(bool choose)
        : m_choose(choose)
    {
        // A zero timer fires only when events are next run, so the dialog closes itself once it is
        // open and waiting. With the dialog as the timer's context, the call is dropped if the
        // dialog is destroyed first.
        QTimer::singleShot(0, this, [this] { m_choose ? accept() : reject(); });
    }
    // An empty binding: this dialog takes no keys from its caller.
    const RecordBinding &exchangeBinding() const override { return m_keys; }
    DialogValues givenValues() const override
    {
        // An empty answer and no cells at all: a page that copied the cells without looking at the
        // answer would blank the line.
        if (!m_choose)
            return {{"answer", ""}};
        DialogValues given{{"answer", "SELECTED"}};
        // The position decides the field: 0 is the grade, 1 the quantity, 5 the lot, 6 the batch,
        // 7 the expiry date and 8 the production date.
        const QStringList cells{"B", "7", "", "", "", "L9", "B9", "2027-01-31", "2026-01-31"};
        // All 18 cells are given though only nine have a place in the list; value(c) returns an
        // empty string for 9 to 17.
        for (int c = 0; c < 18; ++c)
            given.insert(QStringLiteral("cell%1").arg(c), cells.value(c));
        return given;
    }

private:
    RecordBinding m_keys;
    bool m_choose;
};

// Closing the stock query without a choice leaves the line as typed (grade,
// quantity, lot, batch and dates), also with the quantity help on; a choice
// fills them.
TEST_F(InterWhseTransferTest, AStockQueryClosedWithoutAChoiceLeavesTheLineAsTyped)
{
    ScriptedMessages messages;
    db.answer("client_parameter_tbl_get", {"param_value"}, {{"Y"}}); // the quantity help is on
    // The grades the box must list: "A" is set on the line beforehand and "B" comes with the
    // chosen stock row.
    db.answer("parameter_get", {"Param_Code"}, {{"01"}, {"A"}, {"B"}});
    // The first case expects exactly what is typed below, the second what the dialog's cells hold.
    // No typed value equals its chosen one, so neither result can pass for the other.
    const struct
    {
        bool choose;
        const char *qty, *lot, *batch, *expiry, *production;
    } cases[] = {{false, "5", "LOT1", "BATCH1", "2026-12-31", "2026-06-30"},
                 {true, "7", "L9", "B9", "2027-01-31", "2026-01-31"}};
    auto *f = openOrder(QStringLiteral("DATA ENTRY"), 1);
    chooseTab(child<QTabBar>(f, "tabPage"), "DETAIL");
    for (const auto &c : cases) {
        SCOPED_TRACE(c.choose ? "chosen" : "closed");
        // Registered anew in each pass, so the next query opened behaves as the case asks. The
        // flag is copied into the factory, which runs later, when the page opens the dialog.
        ScreenRegistry::instance().add("frmStockQuery", [choose = c.choose] { return new ClosingStockQuery(choose); });
        child<LookupCombo>(f, "cboItem")->setEditText("CEREAL-500");
        auto *grade = child<LookupCombo>(f, "cboGrade");
        grade->setCurrentIndex(grade->findText("A"));
        // If "A" were not listed, the index would be -1 and the box empty, and the check after the
        // query would say nothing about keeping the grade.
        ASSERT_EQ(grade->currentText(), "A");
        child<QLineEdit>(f, "txtQty")->setText("5");
        child<QLineEdit>(f, "txtLotNo")->setText("LOT1");
        child<QLineEdit>(f, "txtBatchNo")->setText("BATCH1");
        child<QLineEdit>(f, "txtExpiry")->setText("2026-12-31");
        child<QLineEdit>(f, "txtProdDate")->setText("2026-06-30");
        f->linesPage()->cmdStockQuery_Click();
        EXPECT_EQ(grade->currentText(), c.choose ? "B" : "A");
        EXPECT_EQ(child<QLineEdit>(f, "txtQty")->text(), c.qty);
        EXPECT_EQ(child<QLineEdit>(f, "txtLotNo")->text(), c.lot);
        EXPECT_EQ(child<QLineEdit>(f, "txtBatchNo")->text(), c.batch);
        EXPECT_EQ(child<QLineEdit>(f, "txtExpiry")->text(), c.expiry);
        EXPECT_EQ(child<QLineEdit>(f, "txtProdDate")->text(), c.production);
    }
    ScreenRegistry::instance().remove("frmStockQuery");
}

// A cleared line holds no grade of the list's choosing ("01" is no grade the
// item's stock need be in): the line waits for the user's or the item's.
TEST_F(InterWhseTransferTest, AClearedLineHoldsNoGradeNobodyChose)
{
    // "01" comes first on purpose: a box that fell back to its first entry when cleared would show
    // it and fail the test.
    db.answer("parameter_get", {"Param_Code"}, {{"01"}, {"A"}, {"B"}});
    auto *f = openOrder(QStringLiteral("DATA ENTRY"), 1);
    chooseTab(child<QTabBar>(f, "tabPage"), "DETAIL");
    auto *grade = child<LookupCombo>(f, "cboGrade");
    // A grade is set first, so the empty box at the end is the work of Clear_Line_Fields and not
    // just the state the page opened in.
    grade->setCurrentIndex(grade->findText("A"));
    f->linesPage()->Clear_Line_Fields();
    EXPECT_EQ(grade->currentText(), QString());
}

} // namespace
