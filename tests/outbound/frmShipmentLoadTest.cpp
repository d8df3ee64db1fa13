// The shipment loading screen over scripted answers: finding a shipment
// keeps its stored transport data for the next save, attaching orders,
// closing shows a refusal as a refusal, the container choices, and the
// container list where a click only chooses a pallet.
#include "outbound/frmDeliveryData.h"
#include "outbound/frmShipmentLoad.h"

#include "core/FlexGrid.h"
#include "core/LookupCombo.h"
#include "core/Messages.h"
#include "core/ScreenRegistry.h"
#include "core/Tag.h"
#include "PackingFixture.h"
#include "support/NamedControl.h"
#include "support/ScreenFixture.h"
#include "support/ScriptedMessages.h"
#include "support/UiDriver.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>

#include <gtest/gtest.h>

using namespace wms;
using namespace wms::test;

namespace {

// Names the columns of a shipment_packing_get answer. answerShipment fills its row by position, so
// a column added or moved here needs the same change in that row: 20 names, 20 values.
const QStringList kHeaderColumns = {"Carrier", "Container", "AWB", "hawb", "bill_of_lading", "VESSEL", "voyage_no",
                                    "ship_mode", "despatch_date", "ETD", "eta", "Customer", "ship_date", "Status",
                                    "Remark", "vehicle", "route", "driver", "pallet_no", "carton_no"};
// Each row describes one pallet, but load_volume and load_weight are totals of the whole load and
// repeat on every row.
const QStringList kPalletColumns = {"pallet_no", "sales_order", "Customer", "pallet_volume", "pallet_weight",
                                    "Container", "load_volume", "load_weight"};

// Opens the screen over a scripted database and scripted message boxes. The tests fill controls by
// name and mostly call the screen's handlers directly, so an answer has to be scripted before the
// handler that uses it runs.
class frmShipmentLoadTest : public ScreenFixture
{
protected:
    // Leaves the screen open with client ACME chosen, which the tests later expect among the
    // arguments sent. What was recorded while opening and choosing is dropped last, so a test
    // counts only its own calls and boxes.
    void SetUp() override
    {
        ScreenFixture::SetUp();
        form = open<frmShipmentLoad>(QStringLiteral("frmShipmentLoad"), QStringLiteral("mnuShipmentLoad"));
        // A fatal failure in SetUp keeps googletest from running the test body, so no test goes on
        // with a null form.
        ASSERT_NE(form, nullptr);
        ctl<LookupCombo>(form, "cboClient")->setCurrentText(QStringLiteral("ACME"));
        db.clearCalls();
        messages.clear();
    }

    // Scripts the four answers that finding SH000001 needs: header, orders, containers and
    // pallets. It loads nothing itself; the test still has to set the number and call cmdGet.
    void answerShipment()
    {
        // The four dates all differ (despatch 14, ETD 15, ETA 20, ship date 13), so a date taken
        // from a neighbouring column shows up as a wrong one.
        db.answer("shipment_packing_get", kHeaderColumns,
                  {{"FASTFREIGHT", "C1", "AWB-1", "HAWB-1", "BL-1", "MV STAR", "V12", "SEA", QDate(2026, 12, 14), QDate(2026, 12, 15),
                    QDate(2026, 12, 20), "FAIRMART", QDate(2026, 12, 13), "DATA ENTRY", "fragile", "TRK-07", "R-NORTH",
                    "J. SMITH", "", ""}});
        // One order is already in the shipment (Y) and one is not (N), so the list holds both
        // kinds.
        db.answer("shipment_load_delivery_order_get", {"Selected", "sales_order", "Customer", "delivery_order", "delivery_date"},
                  {{"Y", "SO1", "FAIRMART", "DO1", QDate(2026, 12, 14)}, {"N", "SO2", "FAIRMART", "DO2", QDate(2026, 12, 14)}});
        db.answer("shipment_container_get", {"Container"}, {{"C1"}, {"C2"}});
        // The load totals agree with the pallets: 1.2 + 1.2 = 2.4 and 300 + 350 = 650. Both pallet
        // lists of the Details page are filled from this procedure, so P0001 is on row 1 and P0002
        // on row 2 in each.
        db.answer("sales_order_picked_pallet_get", kPalletColumns,
                  {{"P0001", "SO1", "FAIRMART", 1.2, 300, "C1", 2.4, 650}, {"P0002", "SO1", "FAIRMART", 1.2, 350, "C1", 2.4, 650}});
    }

    // Set by SetUp for each test; the fixture does not delete it itself.
    frmShipmentLoad *form = nullptr;
};

// Nothing is edited between the find and the save, so whatever the save sends must come from what
// the find stored.
TEST_F(frmShipmentLoadTest, FindingAShipmentShowsItsStoredHeaderAndASaveKeepsIt)
{
    answerShipment();
    ctl<LookupCombo>(form, "cboShipmentNo")->setCurrentText(QStringLiteral("SH000001"));
    form->cmdGet();
    EXPECT_EQ(ctl<LookupCombo>(form, "cboCarrier")->currentText(), "FASTFREIGHT");
    EXPECT_EQ(ctl<LookupCombo>(form, "cboVehicle")->currentText(), "TRK-07");
    EXPECT_EQ(ctl<LookupCombo>(form, "cboRoute")->currentText(), "R-NORTH");
    EXPECT_EQ(ctl<LookupCombo>(form, "cboDriver")->currentText(), "J. SMITH");
    EXPECT_EQ(ctl<LookupCombo>(form, "cboCustomer")->currentText(), "FAIRMART");
    EXPECT_EQ(ctl<QDateEdit>(form, "dtpETA")->date(), QDate(2026, 12, 20));
    EXPECT_EQ(ctl<QLineEdit>(form, "txtRemark")->text(), "fragile");
    EXPECT_EQ(ctl<QLabel>(form, "lblStatus")->text(), "DATA ENTRY");
    // Row 0 is the heading, so two orders make three rows. This is an ASSERT because the next line
    // reads row 1.
    ASSERT_EQ(ctl<FlexGrid>(form, "grdSO")->Rows(), 3);
    EXPECT_EQ(ctl<FlexGrid>(form, "grdSO")->TextMatrix(1, 3), "DO1");
    // The choices begin with a blank entry and "ALL PALLETS"; the shipment's own containers follow
    // from index 2. Other tests choose by these indexes.
    EXPECT_EQ(ctl<LookupCombo>(form, "cboContainer")->itemText(0), "");
    EXPECT_EQ(ctl<LookupCombo>(form, "cboContainer")->itemText(1), "ALL PALLETS");
    EXPECT_EQ(ctl<LookupCombo>(form, "cboContainer")->itemText(2), "C1");
    // The list stands on "ALL PALLETS" although the header stores C1. The save below therefore
    // cannot get C1 from the text shown here.
    EXPECT_EQ(ctl<LookupCombo>(form, "cboContainer")->currentText(), "ALL PALLETS");

    db.answer("shipment_packing_master_update", {"shipment_no", "SQLstatus", "sqlmsg", "sqlmsg2"},
              {{"SH000001", 0, "Shipment SH000001 saved.", ""}});
    form->cmdSave();
    // value(0) gives an empty call when nothing was sent, so a missing save fails on the size
    // check instead of reading past the end of the list.
    const QStringList sent = callArgs(db.callsTo("shipment_packing_master_update").value(0));
    // Must stop the test on a mismatch, because the lines below index into the list up to 18.
    ASSERT_EQ(sent.size(), 20) << sent.join('|').toStdString();
    // Arguments are checked by position, counted from 0. Driver comes before route here, while the
    // answer has route before driver, so swapped values would be caught.
    EXPECT_EQ(sent[6], "TRK-07");
    EXPECT_EQ(sent[7], "J. SMITH");
    EXPECT_EQ(sent[8], "R-NORTH");
    EXPECT_EQ(sent[18], "C1") << "the stored container is kept, not erased, by a header save";
    // style is a set of bits; masking it with Msg::Critical tells a refusal from a plain message
    // whatever buttons the box has.
    EXPECT_EQ(messages.lastBox().style & Msg::Critical, 0);
}

// An unknown number keeps what was typed for it, but never takes the header
// (nor the customer) of the stored shipment shown before.
TEST_F(frmShipmentLoadTest, AnUnknownShipmentNeverShowsThePreviousShipmentsHeader)
{
    // First half: no shipment has been shown yet, so the carrier is the user's own typing and has
    // to survive a find that fails.
    ctl<LookupCombo>(form, "cboCarrier")->setCurrentText(QStringLiteral("OWNCARRIER"));
    ctl<LookupCombo>(form, "cboShipmentNo")->setCurrentText(QStringLiteral("NOSUCH"));
    // Columns without rows are how the database says that there is no such shipment.
    db.answer("shipment_packing_get", kHeaderColumns, {});
    form->cmdGet();
    EXPECT_EQ(ctl<LookupCombo>(form, "cboCarrier")->currentText(), "OWNCARRIER");
    // The find stops at the missing header and does not go on to ask for orders.
    EXPECT_TRUE(db.callsTo("shipment_load_delivery_order_get").isEmpty());

    // The empty header answer is dropped before the full one is scripted, so the second half
    // starts from a real find.
    db.clearAnswers();
    answerShipment();
    ctl<LookupCombo>(form, "cboShipmentNo")->setCurrentText(QStringLiteral("SH000001"));
    form->cmdGet();
    // Makes sure the stored header really was on the screen; otherwise the empty fields checked
    // below would prove nothing.
    ASSERT_EQ(ctl<LookupCombo>(form, "cboCarrier")->currentText(), "FASTFREIGHT");
    db.clearAnswers();
    db.answer("shipment_packing_get", kHeaderColumns, {});
    ctl<LookupCombo>(form, "cboShipmentNo")->setCurrentText(QStringLiteral("NOSUCH"));
    form->cmdGet();
    EXPECT_EQ(ctl<LookupCombo>(form, "cboShipmentNo")->currentText(), "NOSUCH");
    EXPECT_EQ(ctl<LookupCombo>(form, "cboCustomer")->currentText(), "") << "the previous shipment's customer";
    // Takes fields of both kinds, lists and text boxes, all of which held stored values a moment
    // ago (FASTFREIGHT, TRK-07, AWB-1, fragile).
    for (const QString &shown : {ctl<LookupCombo>(form, "cboCarrier")->currentText(), ctl<LookupCombo>(form, "cboVehicle")->currentText(),
                                 ctl<QLineEdit>(form, "txtAWB")->text(), ctl<QLineEdit>(form, "txtRemark")->text()})
        EXPECT_TRUE(shown.isEmpty()) << shown.toStdString();
    // The status does not go blank with the other fields: a screen without a stored shipment reads
    // DATA ENTRY.
    EXPECT_EQ(ctl<QLabel>(form, "lblStatus")->text(), "DATA ENTRY");
}

TEST_F(frmShipmentLoadTest, ARefusedHeaderSaveIsShownAsARefusalAndKeepsTheTypedNumber)
{
    ctl<LookupCombo>(form, "cboShipmentNo")->setCurrentText(QStringLiteral("SH000009"));
    // The refusal comes with a null shipment_no. Copying it to the screen unchecked would wipe out
    // the number the user typed.
    db.answer("shipment_packing_master_update", {"shipment_no", "SQLstatus", "sqlmsg", "sqlmsg2"},
              {{QVariant(), -1, "Error! Shipment SH000009 is closed.", ""}});
    form->cmdSave();
    EXPECT_NE(messages.lastBox().style & Msg::Critical, 0);
    EXPECT_EQ(ctl<LookupCombo>(form, "cboShipmentNo")->currentText(), "SH000009");
}

// One row of the close table: the user's reply, the database's answer, and what the screen must
// show afterwards.
struct CloseCase
{
    const char *what;
    int answer;         // to "Close Shipment Packing?"
    // Whether shipment_packing_close has to be called; without a call, the answered status plays
    // no part.
    bool sent;
    int status;         // SQLstatus answered
    // The text expected in lblStatus, which also decides whether cmdClose must be enabled.
    const char *shownStatus;
    bool critical;
};

TEST_F(frmShipmentLoadTest, CloseAsksAndShowsARefusalAsARefusal)
{
    // For example "refused": Yes is replied, the procedure answers -1, the label stays at DATA
    // ENTRY and the last box is critical. With "closed" the answer 0 turns the label to CLOSED.
    const CloseCase cases[] = {
        {"No ends", Msg::No, false, 0, "DATA ENTRY", false},
        {"closed", Msg::Yes, true, 0, "CLOSED", false},
        {"refused", Msg::Yes, true, -1, "DATA ENTRY", true},
    };
    for (const CloseCase &c : cases) {
        SCOPED_TRACE(c.what);
        // All cases share one open screen, so calls, answers and boxes are emptied each time
        // round.
        db.clearCalls();
        db.clearAnswers();
        messages.clear();
        // Needed because the "closed" case leaves CLOSED in the label, and cmdClose_Click does
        // nothing then; the "refused" case would never reach the database.
        ctl<QLabel>(form, "lblStatus")->setText(QStringLiteral("DATA ENTRY"));
        ctl<LookupCombo>(form, "cboShipmentNo")->setCurrentText(QStringLiteral("SH000001"));
        db.answer("shipment_packing_close", {"Status", "SQLstatus", "sqlmsg", "sqlmsg2"},
                  {{c.status == 0 ? "CLOSED" : "DATA ENTRY", c.status,
                    c.status == 0 ? "Shipment closed." : "Error! Pallets still to load.", ""}});
        // The reply has to be waiting before the handler runs, since the question comes up inside
        // it.
        messages.answer(c.answer);
        form->cmdClose_Click();
        EXPECT_EQ(db.callsTo("shipment_packing_close").size(), c.sent ? 1 : 0);
        EXPECT_EQ(ctl<QLabel>(form, "lblStatus")->text(), c.shownStatus);
        // After a No the last box is the question itself, so there is no outcome to judge.
        if (c.sent) {
            // & binds tighter than ?:, so the masked style is turned into a bool before the
            // comparison.
            EXPECT_EQ(messages.lastBox().style & Msg::Critical ? true : false, c.critical);
        }
        EXPECT_EQ(messages.boxes().value(0).text, "Close Shipment Packing?");
        // The "refused" case follows the "closed" one, which left the button disabled, so this
        // also checks that the button comes back on.
        EXPECT_EQ(ctl<QPushButton>(form, "cmdClose")->isEnabled(), c.shownStatus != QStringLiteral("CLOSED"))
            << "a closed shipment is not offered closing again";
    }
    // Closed: the button (or the last pallet loaded) asks nothing and sends nothing.
    ctl<QLabel>(form, "lblStatus")->setText(QStringLiteral("CLOSED"));
    db.clearCalls();
    messages.clear();
    form->cmdClose_Click();
    EXPECT_TRUE(messages.boxes().isEmpty());
    EXPECT_TRUE(db.callsTo("shipment_packing_close").isEmpty());
}

// Goes through both replies in one test: No must leave row and database untouched, Yes must save a
// header first and then attach.
TEST_F(frmShipmentLoadTest, AttachingWithoutANumberAsksForOneAndNoChangesNothing)
{
    // The order list is built by hand instead of through cmdGet. Row 0 is the heading; columns 0
    // to 3 hold the mark, sales order, customer and delivery order.
    ctl<FlexGrid>(form, "grdSO")->setCols(5);
    ctl<FlexGrid>(form, "grdSO")->setRows(2);
    ctl<FlexGrid>(form, "grdSO")->setTextMatrix(1, 0, "N");
    ctl<FlexGrid>(form, "grdSO")->setTextMatrix(1, 1, "SO2");
    ctl<FlexGrid>(form, "grdSO")->setTextMatrix(1, 2, "FAIRMART");
    ctl<FlexGrid>(form, "grdSO")->setTextMatrix(1, 3, "DO2");
    ctl<FlexGrid>(form, "grdSO")->setRow(1);
    messages.answer(Msg::No);
    form->grdSO_DblClick();
    EXPECT_EQ(ctl<FlexGrid>(form, "grdSO")->TextMatrix(1, 0), "N");
    EXPECT_TRUE(db.callsTo("so_picked_shipment_no_update").isEmpty());
    EXPECT_TRUE(db.callsTo("shipment_packing_master_update").isEmpty());

    // Yes: the header saved, numbered by the database, then the order attached.
    db.answer("shipment_packing_master_update", {"shipment_no", "SQLstatus", "sqlmsg", "sqlmsg2"},
              {{"SH000002", 0, "Shipment SH000002 saved.", ""}});
    // The new shipment is read back after the save. Its order still answers N here because the
    // attach has not happened yet.
    db.answer("shipment_packing_get", {"Customer", "Status"}, {{"FAIRMART", "DATA ENTRY"}});
    db.answer("shipment_load_delivery_order_get", {"Selected", "sales_order", "Customer", "delivery_order", "delivery_date"},
              {{"N", "SO2", "FAIRMART", "DO2", QDate(2026, 12, 14)}});
    db.answerStatus("so_picked_shipment_no_update", 0);
    messages.answer(Msg::Yes);
    ctl<FlexGrid>(form, "grdSO")->setRow(1);
    form->grdSO_DblClick();
    // Argument 2 is the shipment number. It goes out as NULL, which leaves the numbering to the
    // database.
    EXPECT_EQ(callArgs(db.callsTo("shipment_packing_master_update").value(0)).value(2), "NULL");
    const QStringList sent = callArgs(db.callsTo("so_picked_shipment_no_update").value(0));
    // SH000002 exists only in the answer to the save, so finding it here proves that the attach
    // ran after the save and used its number. The closing Y is the new mark, the opposite of the
    // row's N.
    EXPECT_EQ(sent, (QStringList{"CLERK1", "ACME", "FAIRMART", "SO2", "DO2", "SH000002", "Y"}));
    // The scripted list still says N, so the Y must have been put on the row after the attach
    // succeeded.
    EXPECT_EQ(ctl<FlexGrid>(form, "grdSO")->TextMatrix(1, 0), "Y");
    // The button's tag carries the bare order number; its text is only for the eye.
    EXPECT_EQ(Tag(ctl<QPushButton>(form, "cmdDelivery")), "SO2");
    EXPECT_EQ(ctl<QPushButton>(form, "cmdDelivery")->text(), "Print DO : SO2");
}

TEST_F(frmShipmentLoadTest, ARefusedNewShipmentAttachesNothing)
{
    ctl<FlexGrid>(form, "grdSO")->setCols(5);
    ctl<FlexGrid>(form, "grdSO")->setRows(2);
    ctl<FlexGrid>(form, "grdSO")->setTextMatrix(1, 0, "N");
    ctl<FlexGrid>(form, "grdSO")->setTextMatrix(1, 1, "SO2");
    ctl<FlexGrid>(form, "grdSO")->setRow(1);
    // The refusal carries a number, and the columns stand in another order than in the other
    // tests. SQLstatus -1 has to win over the number, whatever their order.
    db.answer("shipment_packing_master_update", {"SQLstatus", "sqlmsg", "sqlmsg2", "shipment_no"},
              {{-1, "Error! Invalid customer.", "", "SH000003"}});
    messages.answer(Msg::Yes);
    form->grdSO_DblClick();
    EXPECT_TRUE(db.callsTo("so_picked_shipment_no_update").isEmpty());
    EXPECT_EQ(ctl<LookupCombo>(form, "cboShipmentNo")->currentText(), "") << "the number answered names no shipment";
    EXPECT_EQ(ctl<FlexGrid>(form, "grdSO")->TextMatrix(1, 0), "N");
    EXPECT_NE(messages.lastBox().style & Msg::Critical, 0);
}

// Runs the dialog twice from the same start, first left with cmdAbort and then with cmdUpdate, to
// show that only the second brings data back.
TEST_F(frmShipmentLoadTest, TheDespatchDataDialogChangesTheScreenOnlyWhenLeftWithDone)
{
    ctl<FlexGrid>(form, "grdSO")->setCols(5);
    ctl<FlexGrid>(form, "grdSO")->setRows(2);
    ctl<FlexGrid>(form, "grdSO")->setTextMatrix(1, 0, "Y");
    ctl<FlexGrid>(form, "grdSO")->setTextMatrix(1, 1, "SO1");
    ctl<FlexGrid>(form, "grdSO")->setRow(1);
    // Clicking an attached order (Y) hands it to cmdDelivery; without that, cmdDelivery_Click
    // would do nothing.
    form->grdSO_Click();
    // Index 1 is "ALL PALLETS", a choice for the list that must reach the dialog as a blank
    // container.
    ctl<LookupCombo>(form, "cboContainer")->addItems({"", "ALL PALLETS", "C1"});
    ctl<LookupCombo>(form, "cboContainer")->setCurrentIndex(1);
    ctl<LookupCombo>(form, "cboVehicle")->setCurrentText(QStringLiteral("TRK-07"));
    // The registry is shared by the whole test program. The dialog is added only if it is absent,
    // and only then removed at the end, so other tests find the registry as it was.
    const bool registered = ScreenRegistry::instance().contains(QStringLiteral("frmDeliveryData"));
    if (!registered)
        ScreenRegistry::instance().add(QStringLiteral("frmDeliveryData"), [] { return new frmDeliveryData; });

    QString offeredContainer, offeredVehicle, offeredOrder;
    // The handler is set before cmdDelivery_Click because that call does not return while the
    // dialog is open. This is also why it may capture local variables by reference.
    handleNextModal([&](QWidget *dialog) {
        offeredContainer = dialog->findChild<QComboBox *>("cboContainer")->currentText();
        offeredVehicle = dialog->findChild<QComboBox *>("cboVehicle")->currentText();
        offeredOrder = dialog->findChild<QLineEdit *>("txtSalesOrder")->text();
        // A change is made before cancelling; without one, an unchanged vehicle would prove
        // nothing.
        dialog->findChild<QComboBox *>("cboVehicle")->setCurrentText("TRK-09");
        dialog->findChild<QPushButton *>("cmdAbort")->click();
    });
    form->cmdDelivery_Click();
    EXPECT_EQ(offeredOrder, "SO1");
    EXPECT_EQ(offeredVehicle, "TRK-07");
    EXPECT_EQ(offeredContainer, "") << "\"ALL PALLETS\" is no container";
    EXPECT_EQ(ctl<LookupCombo>(form, "cboVehicle")->currentText(), "TRK-07") << "cancelled: nothing taken back";
    // The minimum date is how the edit shows that no date has been given.
    EXPECT_EQ(ctl<QDateEdit>(form, "dtpDespatchDate")->date(), ctl<QDateEdit>(form, "dtpDespatchDate")->minimumDate()) << "and no date made up";

    handleNextModal([](QWidget *dialog) {
        dialog->findChild<QComboBox *>("cboVehicle")->setCurrentText("TRK-09");
        dialog->findChild<QPushButton *>("cmdUpdate")->click();
    });
    form->cmdDelivery_Click();
    EXPECT_EQ(ctl<LookupCombo>(form, "cboVehicle")->currentText(), "TRK-09");
    // The screen had no despatch date, so leaving with cmdUpdate brings back today's.
    EXPECT_EQ(ctl<QDateEdit>(form, "dtpDespatchDate")->date(), QDate::currentDate());
    // The dialog's blank container does not replace the "ALL PALLETS" choice.
    EXPECT_EQ(ctl<LookupCombo>(form, "cboContainer")->currentText(), "ALL PALLETS");
    if (!registered)
        ScreenRegistry::instance().remove(QStringLiteral("frmDeliveryData"));
}

// With a number already on the screen, the double click asks nothing and saves no header; it goes
// straight to the attach.
TEST_F(frmShipmentLoadTest, ARefusedAttachReloadsTheMarksAndShowsTheRefusal)
{
    ctl<LookupCombo>(form, "cboShipmentNo")->setCurrentText(QStringLiteral("SH000001"));
    ctl<FlexGrid>(form, "grdSO")->setCols(5);
    ctl<FlexGrid>(form, "grdSO")->setRows(2);
    ctl<FlexGrid>(form, "grdSO")->setTextMatrix(1, 0, "N");
    ctl<FlexGrid>(form, "grdSO")->setTextMatrix(1, 1, "SO2");
    ctl<FlexGrid>(form, "grdSO")->setRow(1);
    db.answerStatus("so_picked_shipment_no_update", -1, "Error! Order SO2 is in shipment SH000007.");
    // The reload after the refusal gets this answer, so the mark ends as the stored N and not as
    // the Y that was tried.
    db.answer("shipment_load_delivery_order_get", {"Selected", "sales_order", "Customer", "delivery_order", "delivery_date"},
              {{"N", "SO2", "FAIRMART", "DO2", QDate(2026, 12, 14)}});
    form->grdSO_DblClick();
    EXPECT_EQ(ctl<FlexGrid>(form, "grdSO")->TextMatrix(1, 0), "N") << "the list shows what is stored";
    EXPECT_NE(messages.lastBox().style & Msg::Critical, 0);
}

// The counterpart of clicking an attached order: the row's N must leave both the button's text and
// its tag without an order.
TEST_F(frmShipmentLoadTest, AClickOnADetachedOrderLeavesNothingToPrint)
{
    ctl<FlexGrid>(form, "grdSO")->setCols(5);
    ctl<FlexGrid>(form, "grdSO")->setRows(2);
    ctl<FlexGrid>(form, "grdSO")->setTextMatrix(1, 0, "N");
    ctl<FlexGrid>(form, "grdSO")->setTextMatrix(1, 1, "SO2");
    ctl<FlexGrid>(form, "grdSO")->setRow(1);
    form->grdSO_Click();
    EXPECT_EQ(ctl<QPushButton>(form, "cmdDelivery")->text(), "Print DO : ");
    EXPECT_EQ(Tag(ctl<QPushButton>(form, "cmdDelivery")), "");
    // No modal handler is set here, because no dialog may open.
    form->cmdDelivery_Click(); // does nothing without an order
}

TEST_F(frmShipmentLoadTest, ClearEmptiesTheShipmentButKeepsTheClient)
{
    answerShipment();
    ctl<LookupCombo>(form, "cboShipmentNo")->setCurrentText(QStringLiteral("SH000001"));
    form->cmdGet();
    form->cmdClear();
    EXPECT_EQ(ctl<LookupCombo>(form, "cboClient")->currentText(), "ACME");
    // The combos are checked in one loop; the object name in the message tells which one failed.
    for (LookupCombo *c : {ctl<LookupCombo>(form, "cboShipmentNo"), ctl<LookupCombo>(form, "cboCustomer"), ctl<LookupCombo>(form, "cboCarrier"), ctl<LookupCombo>(form, "cboVehicle"), ctl<LookupCombo>(form, "cboRoute"),
                           ctl<LookupCombo>(form, "cboDriver"), ctl<LookupCombo>(form, "cboShipMode"), ctl<LookupCombo>(form, "cboContainer")})
        EXPECT_EQ(c->currentText(), "") << c->objectName().toStdString();
    // An empty text could also be the blank entry, so the count shows that even the blank and "ALL
    // PALLETS" are gone.
    EXPECT_EQ(ctl<LookupCombo>(form, "cboContainer")->count(), 0);
    EXPECT_EQ(ctl<QLabel>(form, "lblStatus")->text(), "DATA ENTRY");
    EXPECT_EQ(ctl<FlexGrid>(form, "grdSO")->Rows(), 1);
    EXPECT_EQ(ctl<QLineEdit>(form, "txtAWB")->text(), "");

    // On the Details page Clear does nothing.
    ctl<LookupCombo>(form, "cboCustomer")->setCurrentText(QStringLiteral("FAIRMART"));
    // Index 1 is the Details page. The customer typed just before must still be there after
    // cmdClear.
    ctl<QTabBar>(form, "tabPage")->setCurrentIndex(1);
    form->cmdClear();
    EXPECT_EQ(ctl<LookupCombo>(form, "cboCustomer")->currentText(), "FAIRMART");
}

TEST_F(frmShipmentLoadTest, TheDetailsPageSavesNoHeader)
{
    ctl<QTabBar>(form, "tabPage")->setCurrentIndex(1);
    // The frame's buttons follow the page shown: save goes off on the Details page and comes back
    // on page 0.
    EXPECT_FALSE(frame->isButtonEnabled(QStringLiteral("cmdSave")));
    EXPECT_FALSE(ctl<QGroupBox>(form, "fraClient")->isEnabled());
    // A disabled button does not stop the key, so cmdSave has to check the page itself.
    form->cmdSave(); // F8 reaches the screen all the same
    EXPECT_TRUE(db.callsTo("shipment_packing_master_update").isEmpty());
    ctl<QTabBar>(form, "tabPage")->setCurrentIndex(0);
    EXPECT_TRUE(frame->isButtonEnabled(QStringLiteral("cmdSave")));
    EXPECT_TRUE(ctl<QGroupBox>(form, "fraClient")->isEnabled());
}

// Starts each test with SH000001 loaded and the Details page open. The container choices are then
// blank, "ALL PALLETS", C1 and C2, at indexes 0 to 3.
class ContainerPageTest : public frmShipmentLoadTest
{
protected:
    // The shipment is found before the page is switched. Only calls and boxes are cleared at the
    // end; the scripted answers stay, because the pallet lists are read again during the tests.
    void SetUp() override
    {
        frmShipmentLoadTest::SetUp();
        answerShipment();
        ctl<LookupCombo>(form, "cboShipmentNo")->setCurrentText(QStringLiteral("SH000001"));
        form->cmdGet();
        ctl<QTabBar>(form, "tabPage")->setCurrentIndex(1);
        db.clearCalls();
        messages.clear();
    }
};

TEST_F(ContainerPageTest, ASingleClickOnlyChoosesAPalletAndRemoveTakesTheChosenOneOut)
{
    ASSERT_EQ(ctl<FlexGrid>(form, "grdContainer")->Rows(), 3);
    // The labels show the load totals from the pallet rows: the volume 2.4 and the weight 650,
    // without added decimals.
    EXPECT_EQ(ctl<QLabel>(form, "lblVolume")->text(), "2.4");
    EXPECT_EQ(ctl<QLabel>(form, "lblWeight")->text(), "650");
    db.answerStatus("sales_order_picked_pallet_container_update", 0);
    // Filling the list chooses no pallet. Remove acts only on one picked through
    // grdContainer_Click, so it sends nothing yet.
    form->cmdRemove_Click();
    EXPECT_TRUE(db.callsTo("sales_order_picked_pallet_container_update").isEmpty()) << "nothing chosen yet";

    ctl<FlexGrid>(form, "grdContainer")->setRow(2);
    form->grdContainer_Click();
    EXPECT_TRUE(db.callsTo("sales_order_picked_pallet_container_update").isEmpty()) << "a click changes nothing";

    form->cmdRemove_Click();
    const QStringList sent = callArgs(db.callsTo("sales_order_picked_pallet_container_update").value(0));
    // The last argument is the container, and NULL takes the pallet out of it. P0002 is the pallet
    // on row 2, the one clicked.
    EXPECT_EQ(sent, (QStringList{"CLERK1", "ACME", "FAIRMART", "SO1", "P0002", "SH000001", "NULL"}));
}

TEST_F(ContainerPageTest, LoadingNeedsAContainerAndSendsTheChosenOne)
{
    ctl<FlexGrid>(form, "grdPallet")->setRow(1);
    ctl<LookupCombo>(form, "cboContainer")->setCurrentIndex(0); // the blank entry
    form->grdPallet_DblClick();
    EXPECT_EQ(messages.lastBox().text, "Please specify container number bing loaded");
    EXPECT_TRUE(db.callsTo("sales_order_picked_pallet_container_update").isEmpty());

    db.answerStatus("sales_order_picked_pallet_container_update", -1, "Error! Pallet P0001 is in container C2.");
    // Index 2 is C1, the first real container after the blank and "ALL PALLETS".
    ctl<LookupCombo>(form, "cboContainer")->setCurrentIndex(2);
    ctl<FlexGrid>(form, "grdPallet")->setRow(1);
    form->grdPallet_DblClick();
    const QStringList sent = callArgs(db.callsTo("sales_order_picked_pallet_container_update").value(0));
    EXPECT_EQ(sent.value(4), "P0001");
    EXPECT_EQ(sent.value(6), "C1");
    EXPECT_NE(messages.lastBox().style & Msg::Critical, 0);
    // Counting starts at the end of SetUp, so reads made when the container was changed count too;
    // hence at least 2 and not exactly 2.
    EXPECT_GE(db.callsTo("sales_order_picked_pallet_get").size(), 2) << "both lists read again";
}

TEST_F(ContainerPageTest, ATypedContainerJoinsTheChoicesAndIsChosen)
{
    // The old pallets are dropped from the script, so C9 is answered as a container with nothing
    // in it.
    db.clearAnswers();
    db.answer("sales_order_picked_pallet_get", kPalletColumns, {});
    ctl<LookupCombo>(form, "cboContainer")->setCurrentText(QStringLiteral("C9"));
    // Setting the text in code moves no focus, so the handler that takes in a typed container is
    // called by hand.
    form->cboContainer_LostFocus();
    EXPECT_EQ(ctl<LookupCombo>(form, "cboContainer")->itemText(ctl<LookupCombo>(form, "cboContainer")->count() - 1), "C9");
    EXPECT_EQ(ctl<LookupCombo>(form, "cboContainer")->currentText(), "C9");
    EXPECT_TRUE(callArgs(db.callsTo("sales_order_picked_pallet_get").last()).contains("C9"));
    // The labels showed totals for the loaded shipment. With no pallet row to read totals from,
    // they must be emptied, not left as they were.
    EXPECT_EQ(ctl<QLabel>(form, "lblVolume")->text(), "") << "an empty container shows no totals";
}

TEST_F(ContainerPageTest, AddWithNothingLeftToLoadOffersTheClose)
{
    // One row is just the heading, which means that no pallet is left to load.
    ctl<FlexGrid>(form, "grdPallet")->setRows(1);
    messages.answer(Msg::No);
    form->cmdAdd_Click();
    // This question is worded differently from the one cmdClose_Click asks.
    EXPECT_EQ(messages.boxes().value(0).text, "Close Shipment?");
    EXPECT_NE(messages.boxes().value(0).style & Msg::DefaultButton2, 0) << "No is the default";
    EXPECT_TRUE(db.callsTo("shipment_packing_close").isEmpty());
}

} // namespace
