// The stock maintenance screen over the recording database: the entry checks
// of relabels and adjustments, the save's checks per mode, the two-phase
// calls and what the saves send.
#include "StockMaintainView.h"

#include "core/FlexGrid.h"
#include "core/MainFrame.h"
#include "core/Messages.h"
#include "core/ScreenFramework.h"
#include "core/ScreenKit.h"
#include "core/Session.h"
#include "pickers/PickerSession.h"
#include "support/GridLayoutAnswer.h"
#include "support/SignedOnFixture.h"

#include <QCoreApplication>
#include <QGroupBox>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

using namespace wms;
using namespace wms::test;

namespace {

// Shared fixture for the screen tests. A test gets its screen from open(), sets entries through
// the returned view, queues the database's replies with db.answer or db.answerStatus, then calls a
// save or check and reads back db.callsTo and messages. Replies have to be queued before the call
// that uses them.
class StockMaintainTest : public SignedOnFixture
{
protected:
    // The base SetUp runs first because the session, database and messages used here come from it.
    // Picker session values are reset since one test below sets its own, and the main frame must
    // exist before open() can add a screen to it.
    void SetUp() override
    {
        SignedOnFixture::SetUp();
        session.User_Group = QStringLiteral("CLERKS");
        pickers::setSessionValuesForTest({});
        showMainFrame();
    }

    // Opens the screen in the mode named by modeTag and returns a view on it. The product and
    // access replies are queued before the form is built, so they are ready for whatever it asks
    // while opening. The pointer belongs to the fixture; tests must not delete it.
    StockMaintainView *open(const QString &modeTag)
    {
        db.answer("get_matching_product", {"item_no"}, {{"CEREAL-500"}});
        db.answerStatus("authorise_user_access_entity", 0);
        auto *form = new frmStockMaintain;
        // The tag is the only way the mode reaches the form, so it is set before the form is shown
        // and before Set_Maintenance_Mode runs.
        setTag(form, modeTag);
        mainFrame()->addScreen(form)->show();
        QCoreApplication::processEvents();
        form->Set_Maintenance_Mode();
        // Drops anything reported while opening, so a test sees only the messages its own steps
        // cause.
        messages.clear();
        views.push_back(std::make_unique<StockMaintainView>(form));
        return views.back().get();
    }

    // A relabel or adjustment entry that passes every check.
    void fillValid(StockMaintainView *f)
    {
        f->cboClient->setEditText("ACME");
        f->cboItem->setEditText("CEREAL-500");
        f->cboLooseUOM->clear();
        f->cboLooseUOM->addItem("EA");
        f->cboLooseUOM->setCurrentIndex(0);
        f->cboDocRef->setEditText("REF1");
        // The grade list is rebuilt with QA at index 2, which the QA cases select by number. A
        // grade typed in but absent from these three, such as Z, is refused.
        f->cboGrade->clear();
        f->cboGrade->addItems({"A", "B", "QA"});
        f->cboGrade->setCurrentIndex(0);
        // The tag holds the grade the stock has now, while the box holds the grade wanted. The QA
        // rules compare the two, so both start at A.
        setTag(f->cboGrade, "A");
        // Disabled boxes are not checked, so a valid entry can leave them blank. A case that tests
        // one of them has to enable it first; "lot needed" does no more than that to get its
        // error.
        for (QWidget *w : std::initializer_list<QWidget *>{f->txtLotNo, f->txtBatchNo, f->txtExpiry, f->txtProdDate,
                                                           f->cboItemSize, f->cboItemColor, f->cboItemClass,
                                                           f->txtWeight, f->txtHeight, f->txtWidth, f->txtDepth,
                                                           f->cboSupplier, f->cboOwner})
            w->setEnabled(false);
        f->cboDestPallet->setEditText("A000000901");
        f->cboReason->setEditText("COUNT");
        f->txtLooseQty->setText("5");
    }

    // Keeps each view alive until the fixture goes. The views are held by pointer, so the
    // addresses given out by open() stay good when the vector grows.
    std::vector<std::unique_ptr<StockMaintainView>> views;
};

// The result is warehouse, hyphen, location, held to 18 characters by shortening the warehouse
// only. WAREHOUSE123 with A-01-01 keeps 10 characters of the warehouse: 10 + 1 + 7 = 18. An empty
// location still leaves the hyphen.
TEST(LocationPalletRule, WarehouseCutToLeaveRoomForTheLocation)
{
    EXPECT_EQ(Location_Pallet_ID("WH01", "A-01-01"), "WH01-A-01-01");
    EXPECT_EQ(Location_Pallet_ID("WAREHOUSE123", "A-01-01"), "WAREHOUSE1-A-01-01");
    EXPECT_EQ(Location_Pallet_ID("WH01", ""), "WH01-");
    EXPECT_LE(Location_Pallet_ID("WAREHOUSE123456789", "A-01-01").size(), 18);
}

// Each case starts from an entry that passes and spoils one thing, so the message that appears can
// only come from that change. Relabel and adjustment must give the same answers, hence the run
// over both modes.
TEST_F(StockMaintainTest, ValidItemAttributesChecksInOrder)
{
    // One row of the table: change is applied to the valid entry, allowQa goes into
    // Allow_QA_Relabel, and message is the exact box text expected.
    struct Case
    {
        const char *name;
        std::function<void(StockMaintainView *)> change;
        bool allowQa;
        QString message; // empty: passes
    };
    // The QA rows cover both directions. With the tag at A, choosing QA is a change to QA; with
    // the tag at QA, choosing A is a change of QA; each is refused unless allowQa is set. Tag QA
    // with QA still chosen is refused as well when it is off.
    const QList<Case> cases{
        {"valid entry", [](auto *) {}, false, {}},
        {"no product", [](auto *f) { f->cboItem->setEditText(" "); }, false, "Error! Invalid Product"},
        {"no unit", [](auto *f) { f->cboLooseUOM->clear(); }, false, "Error! Please specify UOM!"},
        {"no reference", [](auto *f) { f->cboDocRef->setEditText(" "); }, false, "Error! Invalid Document Reference!"},
        {"lot needed", [](auto *f) { f->txtLotNo->setEnabled(true); }, false, "Error! Invalid Lot Number"},
        {"lot kept", [](auto *f) { f->txtLotNo->setEnabled(true); f->txtLotNo->setText("L1"); }, false, {}},
        {"expiry not a date", [](auto *f) { f->txtExpiry->setEnabled(true); f->txtExpiry->setText("31/02/2027"); }, false,
         "Error! Invalid Expiry / Used By Date"},
        {"expiry empty", [](auto *f) { f->txtExpiry->setEnabled(true); }, false, "Error! Invalid Expiry / Used By Date"},
        {"grade not listed", [](auto *f) { f->cboGrade->setEditText("Z"); }, false, "Error! Invalid Product Grade"},
        {"to QA without the parameter", [](auto *f) { f->cboGrade->setCurrentIndex(2); }, false,
         "Change to QA grade not allowed."},
        {"to QA with the parameter", [](auto *f) { f->cboGrade->setCurrentIndex(2); }, true, {}},
        {"QA relabel kept QA", [](auto *f) { f->cboGrade->setCurrentIndex(2); setTag(f->cboGrade, "QA"); }, false,
         "Change to QA grade not allowed."},
        {"QA relabel to A", [](auto *f) { setTag(f->cboGrade, "QA"); }, false, "Change of QA grade not allowed."},
        {"QA relabel to A allowed", [](auto *f) { setTag(f->cboGrade, "QA"); }, true, {}},
        {"supplier not listed", [](auto *f) { f->cboSupplier->setEnabled(true); f->cboSupplier->setEditText("X"); }, false,
         "Error! Invalid Supplier ID"},
        {"weight zero", [](auto *f) { f->txtWeight->setEnabled(true); f->txtWeight->setText("0"); }, false,
         "Error! Invalid Weight."},
        {"weight without digits", [](auto *f) { f->txtWeight->setEnabled(true); f->txtWeight->setText("kg"); }, false,
         "Error! Invalid Weight."},
        {"negative weight", [](auto *f) { f->txtWeight->setEnabled(true); f->txtWeight->setText("-1"); }, false,
         "Error! Invalid Weight."},
        {"weight kept", [](auto *f) { f->txtWeight->setEnabled(true); f->txtWeight->setText("0.5"); }, false, {}},
        {"negative height", [](auto *f) { f->txtHeight->setEnabled(true); f->txtHeight->setText("-0.1"); }, false,
         "Error! Invalid Dimensions (Height)."},
        {"depth zero", [](auto *f) { f->txtDepth->setEnabled(true); }, false, "Error! Invalid Dimensions (Depth)"},
        {"no destination pallet", [](auto *f) { f->cboDestPallet->setEditText(""); }, false, "Error! Invalid Pallet ID"},
        {"no reason", [](auto *f) { f->cboReason->setEditText(""); }, false, "Error! Please specify valid reason code."},
    };
    for (const QString mode : {"g_fReLabel", "g_fAdjustments"}) {
        auto *f = open(mode);
        for (const Case &c : cases) {
            SCOPED_TRACE(std::string(c.name) + " in " + mode.toStdString());
            // Refilling before every case puts the grade, its tag and the disabled boxes back, so
            // one case's enabled box does not fail the next.
            fillValid(f);
            f->Allow_QA_Relabel = c.allowQa;
            c.change(f);
            messages.clear();
            const bool ok = f->Valid_Item_Attributes();
            EXPECT_EQ(ok, c.message.isEmpty());
            // For a passing case the expected text is empty, so this also proves that no box was
            // shown.
            EXPECT_EQ(messages.lastBox().text, c.message);
        }
        f->close();
    }
}

// Runs the whole cmdSave path rather than a single check, and judges each case both by the message
// and by whether item_relocation_update was sent.
TEST_F(StockMaintainTest, ItemTransferSaveChecks)
{
    auto *f = open("g_fItemXfr");
    // Puts entries, grid and replies back to a transfer that would succeed. It must run before
    // every case, because a refused save leaves its queued replies unused and they would answer
    // the next one.
    const auto prepare = [&] {
        f->cboClient->setEditText("ACME");
        f->cboPallet->setEditText("A000000901");
        f->cboWarehouse->setEditText("WH01");
        f->cboDestWhse->setEditText("WH01");
        f->cboDestLocation->setEditText("A02-02-1");
        f->cboDestPallet->setEditText("A000000099");
        // Row 0 is the heading, so two rows make one stock row, and row 1 is chosen. The "no row
        // chosen" case goes back to row 0.
        f->grdItem->setRows(2);
        f->grdItem->setRow(1);
        setTag(f->cboGrade, "A");
        // The tag carries the quantity available and the text the quantity to transfer. The limit
        // is inclusive: 18 of 18 goes through, 19 is refused.
        setTag(f->txtLooseQty, "18");
        f->txtLooseQty->setText("18");
        f->Location_Pallet_Rule = false;
        db.clearAnswers();
        db.clearCalls();
        db.answerStatus("authorise_user_access_entity", 0);
        db.answer("location_status_get", {"status", "zone"}, {{"AVAIL", "A"}});
        db.answer("get_next_seq", {"next_seq"}, {{"IT0001"}});
        messages.clear();
    };
    struct Case
    {
        const char *name;
        std::function<void()> change;
        QString message;
        bool sent;
    };
    const QList<Case> cases{
        {"exact quantity", [] {}, "Item transferred.", true},
        {"one more", [&] { f->txtLooseQty->setText("19"); }, "Transfer Qty greater than Qty Available!", false},
        {"QA stock", [&] { setTag(f->cboGrade, "QA"); }, "Item Transfer of QA Grade Stock not permited", false},
        {"same pallet", [&] { f->cboDestPallet->setEditText("A000000901"); },
         "Error! Transfer within the same pallet not allowed.", false},
        {"case differs", [&] { f->cboDestPallet->setEditText("a000000005"); }, "Item transferred.", true},
        {"location not available",
         [&] { db.clearAnswers(); db.answerStatus("authorise_user_access_entity", 0);
               // The replies are cleared first so that HOLD is what the location check reads
               // instead of the AVAIL queued by prepare. Clearing also removes the access reply,
               // which is why it is queued again.
               db.answer("location_status_get", {"status", "zone"}, {{"HOLD", "A"}}); },
         "Error! Invalid Location!", false},
        {"no row chosen", [&] { f->grdItem->setRow(0); }, "", false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        prepare();
        c.change();
        // Queued after the change, because the location case clears all replies.
        db.answer("item_relocation_update", {"SQLstatus", "sqlmsg", "sqlmsg2", "Rec_Num"},
                  {{0, "Item transferred.", "", 9}});
        // The reference is left blank with a get_next_seq reply waiting, and the save still goes
        // through.
        f->cboDocRef->setEditText("");
        f->cmdSave();
        EXPECT_EQ(!db.callsTo("item_relocation_update").isEmpty(), c.sent);
        // An empty message means a silent stop: with no row chosen the save shows no box at all.
        if (!c.message.isEmpty()) {
            EXPECT_TRUE(messages.texts().join('|').contains(c.message)) << messages.texts().join('|').toStdString();
        } else
            EXPECT_TRUE(messages.boxes().isEmpty());
    }

    // The location pallet rule derives the destination pallet.
    prepare();
    // With the rule on, the pallet entered, A000000099, is ignored. WH01 and A02-02-1 give
    // WH01-A02-02-1, which goes out with a 0 added at the end, as WH01-A02-02-10.
    f->Location_Pallet_Rule = true;
    db.answer("item_relocation_update", {"SQLstatus", "sqlmsg", "sqlmsg2", "Rec_Num"}, {{0, "ok", "", 9}});
    f->cboDocRef->setEditText("");
    f->cmdSave();
    ASSERT_EQ(db.callsTo("item_relocation_update").size(), 1);
    EXPECT_TRUE(db.callsTo("item_relocation_update")[0].contains("N'WH01-A02-02-10'"));
}

// Status 1 from the procedure is a question, not a result: the screen asks the user and repeats
// the call only on Yes. Status 0 is success and -1 a refusal, and the confirmed call can still be
// refused.
TEST_F(StockMaintainTest, TransferConfirmationIsATrailingArgument)
{
    auto *f = open("g_fItemXfr");
    f->cboClient->setEditText("ACME");
    f->cboPallet->setEditText("A000000901");
    f->cboWarehouse->setEditText("WH01");
    f->cboDestWhse->setEditText("WH01");
    f->cboDestPallet->setEditText("A000000902");
    f->cboDocRef->setEditText("R1");
    f->Current_Rec_Num = "6";
    f->txtLooseQty->setText("5");
    const QStringList cols{"SQLstatus", "sqlmsg", "sqlmsg2", "Rec_Num"};

    // No: nothing more is sent.
    db.answer("item_relocation_update", cols, {{1, "Mix the items on it?", "", QVariant()}});
    // The user's reply is queued before the call, since the box is answered while
    // UpdateItemRelocation runs.
    messages.answer(Msg::No);
    EXPECT_FALSE(f->UpdateItemRelocation());
    ASSERT_EQ(db.callsTo("item_relocation_update").size(), 1);
    const QString first = db.callsTo("item_relocation_update")[0];
    EXPECT_TRUE(first.endsWith("N'R1', NULL, NULL, NULL")) << first.toStdString();

    // Yes: the same text with a trailing "Y"; a refused confirmed call fails.
    db.clearCalls();
    db.clearAnswers();
    db.answer("item_relocation_update", cols, {{1, "Mix the items on it?", "", QVariant()}});
    // Replies are used in the order queued: the question answers the first call, this refusal the
    // confirmed one.
    db.answer("item_relocation_update", cols, {{-1, "Transfer Qty greater than Qty Available!", "", QVariant()}});
    messages.clear();
    messages.answer(Msg::Yes);
    EXPECT_FALSE(f->UpdateItemRelocation());
    ASSERT_EQ(db.callsTo("item_relocation_update").size(), 2);
    const QString confirmed = db.callsTo("item_relocation_update")[1];
    EXPECT_TRUE(confirmed.startsWith(first + ", ") && confirmed.endsWith("N'Y'") && confirmed.size() == first.size() + 7)
        << confirmed.toStdString();
    EXPECT_EQ(messages.lastBox().style & Msg::IconMask, Msg::Critical);

    // Yes and accepted: true, with the information box.
    db.clearCalls();
    db.clearAnswers();
    db.answer("item_relocation_update", cols, {{1, "Mix?", "", QVariant()}});
    db.answer("item_relocation_update", cols, {{0, "Item transferred.", "", 11}});
    messages.clear();
    messages.answer(Msg::Yes);
    EXPECT_TRUE(f->UpdateItemRelocation());
    // On success the Rec_Num returned by the confirmed call, 11, is kept in the tag of grdDest.
    EXPECT_EQ(Tag(f->grdDest), "11");
}

// Unlike the item transfer, this call always carries its confirmation flag as the last argument,
// so confirming changes N to Y in place and adds nothing.
TEST_F(StockMaintainTest, PalletRelocationFlagsTheConfirmedCall)
{
    auto *f = open("g_fTransfer");
    f->cboWarehouse->setEditText("WH01");
    f->cboLocation->setEditText("A01-02-1");
    f->cboPallet->setEditText("A000000901");
    f->cboDestWhse->setEditText("WH01");
    f->cboDestLocation->setEditText("A01-02-2");
    f->cboDocRef->setEditText("R1");
    db.answerStatus("pallet_relocation", 1, "Relocate the pallet there?");
    db.answerStatus("pallet_relocation", 0, "Pallet relocated.");
    messages.answer(Msg::Yes);
    EXPECT_TRUE(f->UpdatePalletLocation());
    const QStringList calls = db.callsTo("pallet_relocation");
    ASSERT_EQ(calls.size(), 2);
    EXPECT_TRUE(calls[0].endsWith("N'N'"));
    // Cutting the last two characters of the first call and adding Y' turns the closing N'N' into
    // N'Y'. The rest must be identical, so the confirmed move is the one the user was asked about.
    EXPECT_EQ(calls[1], calls[0].left(calls[0].size() - 2) + "Y'");
    // The pallet entered as A000000901 is sent with a 0 added at the end.
    EXPECT_TRUE(calls[0].contains("N'A0000009010'"));
}

// The dates of the record shown live in the tags of their boxes and are sent from there even when
// the boxes are blank. Starting a new item must drop them along with the record number, or the new
// stock would inherit the old record's data.
TEST_F(StockMaintainTest, AdjustmentKeepsHiddenDatesAndSendsANewItemWithoutTheOldKey)
{
    auto *f = open("g_fAdjustments");
    fillValid(f);
    f->Current_Rec_Num = "6";
    setTag(f->cboItem, "6");
    setTag(f->txtExpiry, "30/06/2027");
    setTag(f->txtProdDate, "30/06/2026");
    f->txtExpiry->clear();
    f->txtProdDate->clear();
    db.answer("stock_adjustment_update", {"SQLstatus", "sqlmsg", "sqlmsg2", "Rec_Num"}, {{0, "ok", "", 6}});
    EXPECT_TRUE(f->UpdateStockAdjust());
    // value(0) gives an empty string when nothing was sent, so the checks below fail cleanly
    // instead of reading past the list.
    QString call = db.callsTo("stock_adjustment_update").value(0);
    // The tags are in day/month/year order and the call has them as year-month-day: 30/06/2027
    // becomes 2027-06-30.
    EXPECT_TRUE(call.contains("2026-06-30'}, ") && call.contains("2027-06-30'}, ")) << call.toStdString();
    EXPECT_TRUE(call.endsWith("N'6'"));

    db.clearCalls();
    f->cmdEnableAddItem_Click();
    // Filled again so that the new item has a complete entry. Only the call's text matters from
    // here; the result of the save is not checked.
    fillValid(f);
    f->UpdateStockAdjust();
    call = db.callsTo("stock_adjustment_update").value(0);
    EXPECT_TRUE(call.startsWith("exec stock_adjustment_update NULL, ")) << call.toStdString();
    EXPECT_FALSE(call.contains("2027-06-30")) << "nothing of the record shown before goes with the new item";
    EXPECT_TRUE(call.endsWith(", NULL")) << call.toStdString();
}

TEST_F(StockMaintainTest, SerialListsHoldOnlyTheShownRecordsNumbersOnce)
{
    auto *f = open("g_fItemXfr");
    f->cboClient->setEditText("BETA");
    f->cboItem->setEditText("USB-C-1M");
    f->Current_Rec_Num = "8";
    db.answer("item_serial_pallet_get", {"Serial_No"}, {{"SN1"}, {"SN2"}});
    f->LoadSerial();
    f->cmdSelectAll_Click();
    EXPECT_EQ(f->txtLooseQty->text(), "2");
    f->txtSerialNo->setText("SN1");
    f->cmdSerialAdd_Click();
    // Three rows are the heading plus SN1 and SN2, so typing SN1 again added nothing. SN9 was not
    // among the loaded numbers but is accepted, making four.
    EXPECT_EQ(f->grdDest->Rows(), 3) << "a listed serial number is not added twice" << f->grdDest->Rows();
    f->txtSerialNo->setText("SN9");
    f->cmdSerialAdd_Click();
    EXPECT_EQ(f->grdDest->Rows(), 4);

    // A refused serial call stops the rest and fails the transfer as a whole.
    db.answerStatus("item_serial_pallet_update", 0);
    db.answerStatus("item_serial_pallet_update", -1, "Error! More serial numbers than units on the stock record.");
    // Three numbers are listed. The first call succeeds, the second is refused, and the third is
    // never sent, hence two calls and a false result.
    EXPECT_FALSE(f->UpdateSerialPallet("9"));
    EXPECT_EQ(db.callsTo("item_serial_pallet_update").size(), 2);
}

// A pallet chosen from its list while no source warehouse is given: the Find
// that follows says so at the warehouse box, and the source boxes stay open
// for it (they close only over a pallet read).
TEST_F(StockMaintainTest, APalletChosenWithoutAWarehouseLeavesTheSourceBoxesOpenForIt)
{
    auto *f = open("g_fTransfer");
    f->cboClient->setEditText("ACME");
    f->cboWarehouse->setEditText(QString());
    emptyCombo(f->cboPallet);
    // The list offers one pallet, taken at once.
    pickers::setSessionValuesForTest({1, 1, 1, 240, false, true});
    answerGridLayout(db, {{6000, "Pallet", 12, "L"}, {QVariant(), "Location", 12, "L"}});
    db.answer("frmPopupHelp_grid_get", {"col_1", "col_2"}, {{"A000000901", "A01-02-1"}});
    messages.clear();
    // Calling an empty std::function throws, so the test stops here if the screen has not attached
    // its drop-down handler.
    ASSERT_TRUE(bool(f->cboPallet->onDropDown));
    f->cboPallet->onDropDown();
    // Lets events posted by the choice run before the box and the messages are read.
    QCoreApplication::processEvents();
    ASSERT_EQ(f->cboPallet->currentText(), "A000000901");
    EXPECT_TRUE(messages.texts().contains("Error! Warehouse must be specified.")) << messages.texts().join(u'|').toStdString();
    auto *source = f->form->findChild<QGroupBox *>("fClient");
    ASSERT_NE(source, nullptr);
    EXPECT_TRUE(source->isEnabled());
    // isEnabledTo looks at the box and its parents below the form, so the result does not depend
    // on whether the form itself is enabled.
    EXPECT_TRUE(f->cboWarehouse->isEnabledTo(f->form)) << "the warehouse box named takes the warehouse";
}

// The customs declaration type is the user's choice: Clear leaves it blank,
// never the list's first code.
TEST_F(StockMaintainTest, ClearLeavesTheCustomsTypeBlank)
{
    for (const char *mode : {"g_fTransfer", "g_fItemXfr"}) {
        SCOPED_TRACE(mode);
        auto *f = open(mode);
        f->cboCustomType->clear();
        f->cboCustomType->addItems({QString(), QStringLiteral("EXPORT"), QStringLiteral("RE-EXPORT")});
        // Starts on RE-EXPORT, so a Clear that leaves the box untouched fails the test.
        f->cboCustomType->setCurrentIndex(2);
        f->form->cmdClear();
        EXPECT_EQ(f->cboCustomType->currentText(), QString());
    }
}

TEST_F(StockMaintainTest, LocationMoveChecksBeforeSending)
{
    auto *f = open("g_fLoc2Loc");
    f->grdFrom->setCols(14);
    // The tabs split this into 14 cells, matching setCols above: record 6 first, the client last,
    // and the quantity of 18 that the move may not exceed.
    f->grdFrom->AddItem("6\tA000000901\tCEREAL-500\tA\t18\t2\t18\tEA\t\t\t\t\t\tACME");
    f->grdFrom->setRow(1);
    f->cboDocRef->setEditText("R1");
    struct Case
    {
        const char *name;
        QString location, qty;
        bool sent;
    };
    const QList<Case> cases{{"no to-location", "", "5", false},
                            {"more than the row holds", "A02-02-1", "19", false},
                            {"zero", "A02-02-1", "0", false},
                            {"not a number", "A02-02-1", "abc", false},
                            {"the row's quantity", "A02-02-1", "18", true}};
    // A refused entry must show a box and send nothing. The limit is inclusive here too: 18 goes
    // out, 19 does not.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        db.clearCalls();
        db.answerStatus("authorise_user_access_entity", 0);
        db.answerStatus("stock_relocation_update", 0);
        f->cboLocationTo->setEditText(c.location);
        f->txtMoveQty->setText(c.qty);
        messages.clear();
        f->UpdateStockRelocation();
        EXPECT_EQ(!db.callsTo("stock_relocation_update").isEmpty(), c.sent);
        if (!c.sent) {
            EXPECT_FALSE(messages.boxes().isEmpty());
        }
    }
    // A refused move is reported.
    db.clearAnswers();
    // The four refused cases left success replies unused, so the queue is emptied before this
    // refusal is added. The entries are not set again, which is why the loop has to end on the
    // case that passes.
    db.answerStatus("authorise_user_access_entity", 0);
    db.answerStatus("stock_relocation_update", -1, "Error! Location A02-03-1 is not available.");
    messages.clear();
    EXPECT_FALSE(f->UpdateStockRelocation());
    EXPECT_EQ(messages.lastBox().style & Msg::IconMask, Msg::Critical);
}

} // namespace
