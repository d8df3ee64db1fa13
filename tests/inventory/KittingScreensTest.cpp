// The kitting screens over scripted answers: the bill of materials' set cost
// (stored only after a good read that found it changed), its tab rule and
// the question before a whole bill goes; the kit order's tab rule, the
// warehouse and grade an order loads, a completed-kit row that leaves the
// header's grade alone, the module set-up, the question before a delete and
// the entry a deleted component leaves;
// dekitting's number of sets and the calls it refuses to send.
#include "inventory/KitOrderPages.h"
#include "inventory/frmBOMaterial.h"
#include "inventory/frmDekitting.h"
#include "inventory/frmKittingOrder.h"

#include "core/NumberText.h"
#include "core/FlexGrid.h"
#include "core/LookupCombo.h"
#include "core/Messages.h"
#include "core/ScreenKit.h"
#include "support/GridLayoutAnswer.h"
#include "support/KeptNumberPlaces.h"
#include "support/ScreenFixture.h"
#include "support/ScriptedMessages.h"
#include "support/UiDriver.h"

#include <QCheckBox>
#include <QDate>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>

#include <gtest/gtest.h>

#include <iterator>

using namespace wms;
using namespace wms::test;

namespace {

// Column names of a status row. Tests put kit_order before them or Order_Status after them, and
// the row's values must follow the same order. SQLstatus is 0 for success; the tests use 1 for a
// warning and -1 for a refusal.
const QStringList kStatus = {"SQLstatus", "sqlmsg", "sqlmsg2"};
// Rows answered for get_bom_master are positional, so a test that varies the currency or the
// stored cost must put it in the fourth or fifth place.
const QStringList kBomMaster = {"setcode", "Description", "version", "Currency", "standard_cost",
                                "Status", "maker", "Last_Update"};
// Qty comes third and unit_cost fourth. A line's cost is their product, and the set's cost is the
// sum over the lines.
const QStringList kBomDetail = {"Item_No", "UOM", "Qty", "unit_cost", "maker", "Last_Update", "item_description"};

// Runs the real forms against scripted database answers and message replies. The usual order in a
// test is to queue the answers, fill the boxes by widget name, call the form's own handler, then
// look at the recorded calls, the boxes and the last message. Calls and messages pile up until
// they are cleared, so a count covers just what happened since the last clear.
class KittingScreensTest : public ScreenFixture
{
protected:
    static QLineEdit *box(const QObject *form, const char *name) { return child<QLineEdit>(form, name); }
    static LookupCombo *combo(const QObject *form, const char *name) { return child<LookupCombo>(form, name); }

    // Opens the bill of materials for ACME with one set, TEA-GIFT, in its list. The caller picks
    // the stored cost, which is what a later click on the set compares with the total of the
    // component lines.
    frmBOMaterial *openBom(const QVariant &storedCost)
    {
        // Queued before the form is opened, so that the status list and the set list find their
        // rows whenever the form asks.
        db.answer("parameter_get", {"Param_Code"}, {{"ACTIVE"}, {"INACTIVE"}});
        db.answer("get_bom_master", kBomMaster,
                  {{"TEA-GIFT", "Tea gift set", "1", "SGD", storedCost, "ACTIVE", "DEMO", "2026-12-01"}});
        auto *f = open<frmBOMaterial>(QStringLiteral("frmBOMaterial"), QString());
        combo(f, "cboClient")->setEditText("ACME");
        f->LoadBOMMaster();
        return f;
    }

    // Opens the kit order screen for ACME with no order number. A test that needs an order enters
    // the number itself and queues the order's rows before it calls cmdGet.
    frmKittingOrder *openKitOrder()
    {
        db.answer("get_client_warehouse", {"Warehouse"}, {{"WH01"}, {"WH02"}});
        auto *f = open<frmKittingOrder>(QStringLiteral("frmKittingOrder"), QString());
        combo(f, "cboClient")->setEditText("ACME");
        return f;
    }

    // Queues what loading one order reads: its header, with the given status, and one
    // completed-kit row. The two grades differ on purpose, B in the header and C in the kit row,
    // so a test can tell which of them a grade box was filled from.
    void answerKitOrder(const QString &status)
    {
        // The warehouse is WH02, the second in the list that openKitOrder answers, so a box left
        // on the first entry would not pass for a loaded one.
        db.answer("get_kit_order",
                  {"Status", "req_date", "order_date", "setcode", "UOM", "req_qty", "Owner", "pack_station", "Remark",
                   "qty_completed", "warehouse", "grade"},
                  {{status, "2026-12-20", "2026-12-14", "TEA-GIFT", "EA", 5, "", "K-01", "gifts", 0, "WH02", "B"}});
        db.answer("kit_order_set_get",
                  {"line_no", "pallet", "location", "uom", "qty", "grade", "batch_no", "lot_no", "country",
                   "expiry_date", "production_date", "voucher_ref", "voucher_date"},
                  {{1, "A000077001", "K-02", "EA", 5, "C", "", "", "", "", "", "V1", "2026-12-14"}});
    }
};

TEST_F(KittingScreensTest, TheSetCostIsStoredOnlyAfterAGoodReadThatFoundItChanged)
{
    struct Case
    {
        const char *what;
        QVariant stored;
        bool readFails;
        bool costSent;
        // lineCost is the first component's 2 x 1.5. It is null where the read fails, because
        // there is no line to compare it with.
        const char *currency, *setCost, *lineCost; // costs in the set's currency
    } cases[] = {
        {"stored cost differs from the lines", 6.0, false, true, "SGD", "9.00", "3.00"},
        {"stored cost equals the lines", 9.0, false, false, "SGD", "9.00", "3.00"},
        {"the read failed", 6.0, true, false, "SGD", "6.00", nullptr},
        {"a set in yen", 6.0, false, true, "JPY", "9", "3"},
    };
    // Gives SGD two decimal places and JPY none, which is why the same total shows as 9.00 in one
    // case and 9 in the other. It must live as long as the loop, since the costs are formatted
    // inside it.
    const KeptNumberPlaces places({{{QStringLiteral("SGD"), 2}, {QStringLiteral("JPY"), 0}}, {}});
    // The cost given here does not matter: every case reloads the list with its own stored cost
    // before it clicks.
    auto *f = openBom(0.0);
    for (const Case &c : cases) {
        // Drops answers that an earlier case left unused, so they cannot be served to this one.
        // The grid layout goes with them and has to be queued again.
        db.clearAnswers();
        answerGridLayout(db, 26);
        db.answer("get_bom_master", kBomMaster,
                  {{"TEA-GIFT", "Tea gift set", "1", c.currency, c.stored, "ACTIVE", "DEMO", "2026-12-01"}});
        f->LoadBOMMaster();
        if (c.readFails)
            db.fail("get_bom_detail", DbError{-1, "relation does not exist", {}, false});
        else
            db.answer("get_bom_detail", kBomDetail,
                      {{"KIT-MUG", "EA", 2, 1.5, "DEMO", "2026-12-01", "Mug"},
                       {"KIT-TEA", "EA", 3, 2.0, "DEMO", "2026-12-01", "Tea"}});
        // Cleared right before the click, so the count below holds just the cost updates that the
        // click caused.
        db.clearCalls();
        // Row 0 is the heading, so the first set is row 1.
        clickGridRow(child<FlexGrid>(f, "grdSet"), 1);
        EXPECT_EQ(db.callsTo("update_bom_cost").size(), c.costSent ? 1 : 0) << c.what;
        if (!c.readFails) {
            EXPECT_EQ(box(f, "txtStandardCost")->text(), c.setCost) << c.what;
            EXPECT_EQ(child<FlexGrid>(f, "grdBOM")->TextMatrix(1, 4), c.lineCost) << c.what;
        } else {
            // After a failed read the box still shows the cost from the set's own row, not a total
            // of zero.
            EXPECT_EQ(box(f, "txtStandardCost")->text(), c.setCost) << c.what;
        }
    }
}

// Three rules on one open form: the component tab needs a set code, deleting a bill needs a Yes,
// and a missing client stops the delete before the question. Each part clears the messages or
// calls it counts, because the parts share the same records.
TEST_F(KittingScreensTest, BillOfMaterialsTabsProposalsAndDeletes)
{
    auto *f = openBom(6.0);
    // The status box holds the proposal for a new entry; the listed set is ACTIVE, so its status
    // was not copied here by loading the list.
    EXPECT_EQ(combo(f, "cboStatus")->currentText(), "INACTIVE");
    // The components need a set code.
    combo(f, "cboSetCode")->setEditText("  ");
    messages.clear();
    // The set code is two blanks, so the check must not take blanks for a code. After the refusal
    // the tab bar has to go back to SETCODE, or the tab shown and the page in use would differ.
    chooseTab(child<QTabBar>(f, "tabOption"), "COMPONENT");
    EXPECT_EQ(messages.lastBox().text, "Please specify the set code to be updated.");
    EXPECT_EQ(currentTabKey(child<QTabBar>(f, "tabOption")), "SETCODE");

    // A whole bill goes only after Yes.
    combo(f, "cboSetCode")->setEditText("TEA-GIFT");
    db.clearCalls();
    // The reply must be queued before cmdDelete, because the question is put and answered inside
    // that call.
    messages.answer(Msg::No);
    f->cmdDelete();
    EXPECT_TRUE(db.callsTo("delete_bom_master").isEmpty());
    // Queued after the refused run, so this success belongs to the run that is answered with Yes.
    db.answerStatus("delete_bom_master", 0, "Bill of materials TEA-GIFT deleted.");
    messages.answer(Msg::Yes);
    f->cmdDelete();
    EXPECT_EQ(db.callsTo("delete_bom_master").size(), 1);
    EXPECT_TRUE(combo(f, "cboSetCode")->currentText().isEmpty());

    // Without a client nothing is asked or sent.
    combo(f, "cboClient")->setEditText("");
    messages.clear();
    db.clearCalls();
    f->cmdDelete();
    // The whole list of messages is compared, not just the last one. That proves the delete
    // question was not put before the client was found missing.
    EXPECT_EQ(messages.texts(), QStringList{"Error! Client is required."});
    EXPECT_TRUE(db.callsTo("delete_bom_master").isEmpty());
}

// The handler is called directly because setting the text does not move the focus, and the check
// belongs to leaving the component box.
TEST_F(KittingScreensTest, AComponentCannotBeItsOwnSet)
{
    auto *f = openBom(6.0);
    combo(f, "cboSetCode")->setEditText("TEA-GIFT");
    combo(f, "cboComponent")->setEditText("TEA-GIFT");
    messages.clear();
    f->cboComponent_LostFocus();
    EXPECT_EQ(messages.lastBox().text, "Product cannot be component to itself!");
    // The style also carries other bits, such as the buttons, so the icon is masked out before it
    // is compared.
    EXPECT_EQ(messages.lastBox().style & Msg::IconMask, Msg::Critical);
}

// Follows the kit tab through its three states: refused with no order loaded, open once a RELEASED
// order is read, and read again after a posting. The order number and the answers must be in place
// before cmdGet, since the tab rule looks at the loaded order.
TEST_F(KittingScreensTest, KitUpdateOpensOnlyForAProcessedOrder)
{
    auto *f = openKitOrder();
    auto *tabs = child<QTabBar>(f, "tabPage");
    messages.clear();
    chooseTab(tabs, "KITSET");
    EXPECT_EQ(messages.lastBox().text, "Kit Update can only be activated after the order is processed");
    EXPECT_EQ(currentTabKey(tabs), "HEADER");
    // isVisibleTo asks whether the page would show if the form did, so the check does not depend
    // on a window being on screen.
    EXPECT_TRUE(f->headerPage()->frame()->isVisibleTo(f));

    answerKitOrder("RELEASED");
    combo(f, "cboKitOrder")->setEditText("KO00000001");
    f->cmdGet();
    chooseTab(tabs, "KITSET");
    EXPECT_EQ(currentTabKey(tabs), "KITSET");
    EXPECT_TRUE(f->kitSetPage()->frame()->isVisibleTo(f));

    // Posting shows the order as the posting left it: read again, quantity completed included.
    clickGridRow(child<FlexGrid>(f, "grdKitSet"), 1);
    db.answer("kit_order_set_process", QStringList(kStatus) << "Order_Status", {{0, "Line 1 posted", "", "COMPLETED"}});
    // Forgets the get_kit_order call made by cmdGet, so the single one counted below must be the
    // reading that follows the posting.
    db.clearCalls();
    child<QPushButton>(f, "cmdPost")->click();
    const QStringList posted = db.callsTo("kit_order_set_process");
    ASSERT_EQ(posted.size(), 1);
    // The clicked row's line_no is 1, and it must be among the arguments. The test does not tie it
    // to a position.
    EXPECT_TRUE(literalsOf(posted.first()).contains("1")) << posted.first().toStdString();
    EXPECT_EQ(db.callsTo("get_kit_order").size(), 1);
}

// The header page and the kit page have a grade box each. Loading puts B in cboGrade; clicking the
// kit row puts C in cboKitGrade and must leave cboGrade alone, or the next header save would store
// the kit row's grade for the whole order.
TEST_F(KittingScreensTest, LoadingFillsWarehouseAndGradeAndAKitRowLeavesTheHeaderGrade)
{
    auto *f = openKitOrder();
    answerKitOrder("RELEASED");
    combo(f, "cboKitOrder")->setEditText("KO00000001");
    f->cmdGet();
    EXPECT_EQ(combo(f, "cboWarehouse")->currentText(), "WH02");
    EXPECT_EQ(combo(f, "cboGrade")->currentText(), "B");
    EXPECT_EQ(box(f, "txtStatus")->text(), "RELEASED");

    chooseTab(child<QTabBar>(f, "tabPage"), "KITSET");
    clickGridRow(child<FlexGrid>(f, "grdKitSet"), 1);
    EXPECT_EQ(combo(f, "cboKitGrade")->currentText(), "C");
    EXPECT_EQ(box(f, "txtPalletNo")->text(), "A000077001");
    EXPECT_EQ(combo(f, "cboGrade")->currentText(), "B");

    // The header's save sends the order's warehouse and grade.
    db.clearCalls();
    // The save is made from the header tab, after the kit row was clicked, so a grade that had
    // leaked across would show up in the arguments.
    chooseTab(child<QTabBar>(f, "tabPage"), "HEADER");
    db.answer("update_kit_order", QStringList{"kit_order"} + kStatus, {{"KO00000001", 0, "saved", ""}});
    // Queued for the question a good header save can put; No keeps the run to the update itself.
    messages.answer(Msg::No);
    f->cmdSave();
    const QStringList sent = db.callsTo("update_kit_order");
    ASSERT_EQ(sent.size(), 1);
    const QStringList args = literalsOf(sent.first());
    EXPECT_TRUE(args.contains("WH02")) << sent.first().toStdString();
    EXPECT_TRUE(args.contains("B")) << sent.first().toStdString();
}

// A successful delete must empty the item and quantity, so that a following save has nothing to
// send. A refused delete keeps them, because the line still exists and the user may go on with it.
TEST_F(KittingScreensTest, ADeletedComponentLeavesTheEntrySoThatSaveCannotMakeItAgain)
{
    struct Case
    {
        int status;
        bool entryKept;
    } cases[] = {{0, false}, {-1, true}};
    auto *f = openKitOrder();
    ASSERT_NE(f, nullptr);
    // Both answers are queued before the loop: the first pass takes status 0, the second takes -1.
    for (const Case &c : cases) // answered in turn
        db.answerStatus("delete_kit_detail", c.status, c.status ? "Order already released" : "deleted");
    for (const Case &c : cases) {
        SCOPED_TRACE(c.status);
        // Set again in each pass, so that the second does not depend on what the first delete did
        // to the boxes.
        combo(f, "cboKitOrder")->setEditText("KO00000001");
        db.answer("get_kit_detail", {"Item_No", "Description", "Owner", "UOM", "Qty", "a", "b", "Grade"},
                  {{"TEA-50", "Tea 50 g", "", "EA", 2, "", "", "01"}});
        auto *page = f->componentPage();
        page->Load__Grid();
        clickGridRow(child<FlexGrid>(f, "Grid"), 1);
        ASSERT_EQ(combo(f, "cboItem")->currentText(), "TEA-50");
        page->deleteRecord();
        // Exactly one in both passes, because the calls are cleared at the end of the loop.
        ASSERT_EQ(db.callsTo("delete_kit_detail").size(), 1);
        EXPECT_EQ(combo(f, "cboItem")->currentText().isEmpty(), !c.entryKept);
        EXPECT_EQ(box(f, "mskItemQty")->text().isEmpty(), !c.entryKept);

        // Save after the delete: a deleted line is not sent again.
        db.answerStatus("update_kit_detail", 0, "saved");
        page->saveRecord();
        // The save is checked after a successful delete only. After a refused one the entry is
        // still there and sending it is allowed.
        if (!c.entryKept)
            EXPECT_TRUE(db.callsTo("update_kit_detail").isEmpty());
        db.clearCalls();
    }
}

// A component's quantity travels exactly as typed (never through the 15
// digits of a double); one that is not above zero is refused.
TEST_F(KittingScreensTest, AComponentQuantityIsSentExactly)
{
    const struct
    {
        // A null sent means the quantity must be refused. 123456789.123456789 has 18 digits, more
        // than a double can hold, and 0.000000001 would come out in exponent form from a plain
        // double-to-text conversion.
        const char *typed, *sent;
    } cases[] = {{"0.1", "0.1"}, {"123456789.123456789", "123456789.123456789"}, {"0.000000001", "0.000000001"},
                 {"0", nullptr}, {"-1", nullptr}};
    auto *f = openKitOrder();
    ASSERT_NE(f, nullptr);
    for (const auto &c : cases) {
        SCOPED_TRACE(c.typed);
        combo(f, "cboKitOrder")->setEditText("KO00000001");
        db.answer("get_kit_detail", {"Item_No", "Description", "Owner", "UOM", "Qty", "a", "b", "Grade"},
                  {{"TEA-50", "Tea 50 g", "", "EA", 2, "", "", "01"}});
        auto *page = f->componentPage();
        page->Load__Grid();
        clickGridRow(child<FlexGrid>(f, "Grid"), 1);
        ASSERT_EQ(combo(f, "cboItem")->currentText(), "TEA-50");
        // Makes sure EA is in the list, since setCurrentText on a box that is not editable can
        // only pick an existing entry. Looking first keeps later passes from adding it twice.
        if (combo(f, "cboItemUOM")->findText("EA") < 0)
            combo(f, "cboItemUOM")->addItem("EA");
        combo(f, "cboItemUOM")->setCurrentText("EA");
        // Typed after the row click, because the click fills the box with the row's quantity of 2.
        box(f, "mskItemQty")->setText(QString::fromLatin1(c.typed));
        db.clearCalls();
        db.answer("get_matching_product", {"Item_No"}, {{"TEA-50"}});
        // Queued for 0 and -1 as well, so for them the empty call list must come from the form's
        // own check.
        db.answerStatus("update_kit_detail", 0, "saved");
        page->saveRecord();
        const QStringList sent = db.callsTo("update_kit_detail");
        if (!c.sent) {
            EXPECT_TRUE(sent.isEmpty());
            // Leaves before first() is called on an empty list and before the null text is
            // converted.
            continue;
        }
        ASSERT_EQ(sent.size(), 1);
        // The literal is compared as text, so 1e-09 or a rounded number would not match.
        EXPECT_TRUE(literalsOf(sent.first()).contains(QString::fromLatin1(c.sent))) << sent.first().toStdString();
    }
}

// Quantities read from rows keep every digit: a component's quantity loads
// into its box as stored, and dekitting shows each component's quantity per
// set and for the whole sets exactly (never six digits of a double).
TEST_F(KittingScreensTest, QuantitiesReadFromRowsKeepEveryDigit)
{
    const struct
    {
        // The second figure is the first times three: 1.2345678 x 3 = 3.7037034. In doubles 0.1 x
        // 3 is not exactly 0.3, so the product needs decimal arithmetic too.
        const char *perSet, *forThreeSets;
    } cases[] = {{"0.1", "0.3"},
                 {"1.2345678", "3.7037034"},
                 {"0.000000001", "0.000000003"},
                 {"123456.789", "370370.367"}};
    // One list of quantities feeds two reads: the kit order's components and the set's bill of
    // materials. The quantities go in as text, so no digit is lost before the screens see them.
    QList<QVariantList> components, bom;
    for (const auto &c : cases) {
        components.append({"TEA-50", "Tea 50 g", "", "EA", QString::fromLatin1(c.perSet), "", "", "01"});
        bom.append({"KIT-MUG", "EA", QString::fromLatin1(c.perSet), "2.5", "DEMO", "2026-12-01", "Mug"});
    }
    auto *order = openKitOrder();
    ASSERT_NE(order, nullptr);
    combo(order, "cboKitOrder")->setEditText("KO00000001");
    db.answer("get_kit_detail", {"Item_No", "Description", "Owner", "UOM", "Qty", "a", "b", "Grade"}, components);
    order->componentPage()->Load__Grid();
    // Row i + 1 belongs to case i, because row 0 is the heading.
    for (int i = 0; i < int(std::size(cases)); ++i) {
        clickGridRow(child<FlexGrid>(order, "Grid"), i + 1);
        EXPECT_EQ(box(order, "mskItemQty")->text(), QString::fromLatin1(cases[i].perSet));
    }

    auto *f = open<frmDekitting>(QStringLiteral("frmDekitting"), QString());
    ASSERT_NE(f, nullptr);
    combo(f, "cboClient")->setEditText("ACME");
    combo(f, "cboSetcode")->setEditText("TEA-GIFT");
    db.answer("get_bom_detail", kBomDetail, bom);
    // 3.9 is cut to 3, not rounded to 4. With 4 sets the first line would need 0.4 instead of the
    // expected 0.3.
    box(f, "txtQty")->setText("3.9");
    f->txtQty_LostFocus();
    EXPECT_EQ(box(f, "txtQty")->text(), "3") << "whole sets";
    auto *grid = child<FlexGrid>(f, "Grid");
    // Four cases and the heading make five rows. The assert stops the test before cells of missing
    // rows are read.
    ASSERT_EQ(grid->Rows(), int(std::size(cases)) + 1);
    for (int i = 0; i < int(std::size(cases)); ++i) {
        // Column 4 holds the quantity per set and column 5 the quantity for all sets.
        EXPECT_EQ(grid->TextMatrix(i + 1, 4), QString::fromLatin1(cases[i].perSet));
        EXPECT_EQ(grid->TextMatrix(i + 1, 5), QString::fromLatin1(cases[i].forThreeSets));
    }
}

// A status of 1 counts as stored with a warning: the returned order number is entered in the box,
// but the save stops at the message. Having exactly one box proves that no question about the
// components followed it.
TEST_F(KittingScreensTest, AWarningFromTheHeaderSaveOffersNoComponentsRequirement)
{
    auto *f = openKitOrder();
    db.answer("update_kit_order", QStringList{"kit_order"} + kStatus, {{"KO00000002", 1, "Check the date", ""}});
    messages.clear();
    f->cmdSave();
    ASSERT_EQ(messages.boxes().size(), 1);
    EXPECT_EQ(messages.lastBox().style & Msg::IconMask, Msg::Critical);
    EXPECT_TRUE(db.callsTo("generate_kit_detail").isEmpty());
    EXPECT_EQ(combo(f, "cboKitOrder")->currentText(), "KO00000002");
}

TEST_F(KittingScreensTest, AKitOrderIsDeletedOnlyAfterYes)
{
    auto *f = openKitOrder();
    combo(f, "cboKitOrder")->setEditText("KO00000001");
    // One answer is enough for both runs, because the run answered with No must not reach the
    // database.
    db.answerStatus("kit_order_delete", 0, "deleted");
    messages.answer(Msg::No);
    f->cmdDelete();
    EXPECT_TRUE(db.callsTo("kit_order_delete").isEmpty());
    messages.answer(Msg::Yes);
    f->cmdDelete();
    EXPECT_EQ(db.callsTo("kit_order_delete").size(), 1);
    EXPECT_TRUE(combo(f, "cboKitOrder")->currentText().isEmpty());
    // The form is back in the state of a new order, not left showing the deleted one's status.
    EXPECT_EQ(box(f, "txtStatus")->text(), "DATA ENTRY");
}

// One form goes through the life of a dekitting: whole sets, refused numbers, a call without an
// answer, a good call and a repeat. The steps depend on each other, since the last refusal needs
// the COMPLETED order that the step before it loaded.
TEST_F(KittingScreensTest, DekittingTakesWholeSetsAndSendsOnlyANewDekitting)
{
    auto *f = open<frmDekitting>(QStringLiteral("frmDekitting"), QString());
    combo(f, "cboClient")->setEditText("ACME");
    combo(f, "cboSetcode")->setEditText("TEA-GIFT");
    db.answer("get_bom_detail", kBomDetail,
              {{"KIT-MUG", "EA", 1, 2.5, "DEMO", "2026-12-01", "Mug"},
               {"KIT-TEA", "EA", 2, 1.75, "DEMO", "2026-12-01", "Tea"}});
    box(f, "txtQty")->setText("3.9");
    // Leaving the box cuts the number to whole sets and fills the grid from the bill: 2 tea per
    // set x 3 sets = 6.
    f->txtQty_LostFocus();
    EXPECT_EQ(box(f, "txtQty")->text(), "3");
    auto *grid = child<FlexGrid>(f, "Grid");
    ASSERT_EQ(grid->Rows(), 3);
    EXPECT_EQ(grid->TextMatrix(1, 0), "1");
    EXPECT_EQ(grid->TextMatrix(2, 5), "6");

    // A number of sets that is not whole and 1 or more is not sent.
    for (const char *sets : {"0", "-2", "", "abc"}) {
        box(f, "txtQty")->setText(sets);
        db.clearCalls();
        messages.clear();
        // The number was set without leaving the box, so cmdProcess_Click has to do its own check
        // and cannot rely on txtQty_LostFocus.
        f->cmdProcess_Click();
        EXPECT_TRUE(db.callsTo("dekit_insitu_process").isEmpty()) << sets;
        EXPECT_EQ(messages.lastBox().text, "The number of sets must be a whole number of 1 or more.") << sets;
    }

    // An unanswered call is reported.
    box(f, "txtQty")->setText("2");
    messages.clear();
    f->cmdProcess_Click();
    // The count starts at the clear in the loop's last pass, and the refused numbers sent nothing,
    // so this one call comes from the click above. No status row was queued for it, and that must
    // be shown as an error.
    EXPECT_EQ(db.callsTo("dekit_insitu_process").size(), 1);
    EXPECT_EQ(messages.lastBox().style & Msg::IconMask, Msg::Critical);

    // A processed order is not sent again.
    db.answer("dekit_insitu_process", QStringList(kStatus) << "Order_No" << "Order_Status",
              {{0, "Dekitted", "", "DK00000001", "COMPLETED"}});
    // The processed order is read back under its new number, here with the order's own columns
    // instead of component lines.
    db.answer("get_kit_detail", {"setcode", "Order_Status", "req_date", "set_qty"},
              {{"TEA-GIFT", "COMPLETED", QDate(2026, 12, 1), 2}});
    f->cmdProcess_Click();
    EXPECT_EQ(combo(f, "cboOrderNo")->currentText(), "DK00000001");
    EXPECT_EQ(box(f, "txtStatus")->text(), "COMPLETED");
    db.clearCalls();
    messages.clear();
    f->cmdProcess_Click();
    EXPECT_TRUE(db.callsTo("dekit_insitu_process").isEmpty());
    EXPECT_EQ(messages.lastBox().text, "Order already processed");

    // In-situ stays ticked.
    child<QCheckBox>(f, "chkInSitu")->click();
    // A click would normally untick the box, so the screen has to set it again.
    EXPECT_TRUE(child<QCheckBox>(f, "chkInSitu")->isChecked());
}

} // namespace

// A row click loads the component's boxes from the values read, not from the
// grid's formatted text: saving the line again keeps 1.235 and 0.8765.
TEST_F(KittingScreensTest, ARowSavedAgainKeepsItsQuantityAndCostExactly)
{
    // With two places in the program's number format, a cost taken back from formatted text would
    // be 0.88 instead of 0.8765.
    Program().Numeric_Format = QStringLiteral("#,##0.00");
    auto *f = openBom(9.0);
    db.answer("get_bom_detail", kBomDetail, {{"KIT-MUG", "EA", "1.235", "0.8765", "DEMO", "2026-12-01", "Mug"}});
    // The set is chosen first, because the component tab opened below needs a set code.
    clickGridRow(child<FlexGrid>(f, "grdSet"), 1);
    auto *grid = child<FlexGrid>(f, "grdBOM");
    ASSERT_EQ(grid->Rows(), 2);
    EXPECT_EQ(grid->TextMatrix(1, 2), "1.235") << "the grid shows the quantity with its unit's places (up to three)";
    chooseTab(child<QTabBar>(f, "tabOption"), "COMPONENT");
    clickGridRow(grid, 1);
    EXPECT_EQ(box(f, "mskQty")->text(), "1.235");
    EXPECT_EQ(box(f, "txtUnitCost")->text(), "0.8765");
    // Forgets the calls made while loading, so the count below belongs to cmdSave.
    db.clearCalls();
    db.answerStatus("update_bom_detail", 0, "Component saved.");
    f->cmdSave();
    ASSERT_EQ(db.callsTo("update_bom_detail").size(), 1);
    const QStringList literals = literalsOf(db.callsTo("update_bom_detail").first());
    EXPECT_TRUE(literals.contains("1.235") && literals.contains("0.8765")) << literals.join(", ").toStdString();
}
