// The purchase order, returns, scanning and putaway screens over scripted
// answers: what they send, what they refuse to send, and how they take the
// answers.
#include "support/ScreenFixture.h"
#include "support/NamedControl.h"
#include "support/UiDriver.h"

#include "core/ControlState.h"
#include "core/FlexGrid.h"
#include "core/LookupCombo.h"
#include "core/Messages.h"
#include "inbound/frmMRA.h"
#include "inbound/frmNBPutaway.h"
#include "inbound/frmPOEntry.h"
#include "inbound/frmQueryPO.h"
#include "inbound/frmReceiptScan.h"
#include "pickers/CodeChecks.h"
#include "pickers/DialogOpeners.h"
#include "core/Session.h"
#include "core/ValueHelpers.h"

#include <QApplication>
#include <QTest>
#include <QCheckBox>
#include <QDate>
#include <QDialog>
#include <QFocusEvent>
#include <QCoreApplication>
#include <QLocale>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace wms;
using namespace wms::test;

using PurchaseOrderScreensTest = ScreenFixture;

namespace {

// Column names for answers that carry nothing but an outcome. Each row scripted with it needs
// three values in this order: a status number, then two message texts. In these tests 0 is success
// and a negative number a refusal. A procedure that also answers an order number or a status
// spells out its own column list instead.
const QStringList kStatus = {"SQLstatus", "sqlmsg", "sqlmsg2"};

// Masks the box style down to bits 4 to 6, so that a comparison with Msg::Critical doesn't depend
// on whatever else the style holds: 0x13 and 0x10 both give 0x10.
int iconOf(const ScriptedMessages::Box &box)
{
    return box.style & 0x70;
}

// The scanning dialog on ACME's receipt RC1, pallet P1, reading qualified
// barcodes with start "#", no end and the given field codes.
void qualifiedScan(RecordingDatabase &db, frmReceiptScan &dialog, std::initializer_list<const char *> codes)
{
    // These three values come back as the second to fourth arguments of each receipt_scan_insert
    // call, after the user, so the expected call texts below depend on them.
    ctl<QLineEdit>(&dialog, "txtClient")->setText(QStringLiteral("ACME"));
    ctl<QLineEdit>(&dialog, "txtReceiptNo")->setText(QStringLiteral("RC1"));
    ctl<QLineEdit>(&dialog, "txtPallet")->setText(QStringLiteral("P1"));
    setTag(ctl<QLabel>(&dialog, "lblBarcode"), QStringLiteral("QUALIFIED"));
    const QStringList identifier{"param_value"};
    // The same procedure is scripted once per identifier, so the order of these answers gives them
    // their meaning: start mark, end mark, then the field codes. Adding or moving one shifts each
    // code after it to another field.
    db.answer("client_parameter_tbl_get", identifier, {{"#"}}); // START
    db.answer("client_parameter_tbl_get", identifier, {{""}});  // END
    // A code belongs to a field by its place in the list. The callers pass twelve, with the item's
    // code fifth and the quantity's sixth; a shorter or reordered list would make scans such as
    // "#IABC" land in the wrong field.
    for (const char *code : codes)
        db.answer("client_parameter_tbl_get", identifier, {{QString::fromLatin1(code)}});
    // This has to come last, because it is the call that asks for the identifiers and so needs the
    // answers above to be scripted already.
    dialog.Load_Data_Identifiers(QStringLiteral("ACME"));
}

// Leaving the quantity box asks get_uom whether the unit takes decimals, then rewrites the typed
// text: to at most three decimals for "Y", to a whole number for "N" or when the unit has no row.
// Results are compared as text, so 0.5 must stay "0.5" and not become "0.500".
TEST_F(PurchaseOrderScreensTest, QuantitiesRoundToTheirUnitHalvesAwayFromZero)
{
    auto *form = open<frmPOEntry>(QStringLiteral("frmPOEntry"), QStringLiteral("mnuEditPO"));
    ASSERT_NE(form, nullptr);
    // The values are picked to tell rounding rules apart. Rounding halves to even would turn 2.5
    // into 2 and 1.0625 into 1.062; adding a half and cutting down would turn -2.5 into -2. 1.0005
    // and 2.0015 have no exact binary form, so they come out right only if the half is judged on
    // the decimal value typed.
    const struct
    {
        const char *decimals; // nullptr: no row for the unit
        const char *typed, *rounded;
    } cases[] = {{"Y", "12.3456", "12.346"}, {"N", "2.5", "3"},      {"N", "3.5", "4"},         {"N", "-2.5", "-3"},
                 {"Y", "1.0625", "1.063"},   {nullptr, "2.7", "3"},  {"Y", "0.5", "0.5"},       {"Y", "1.0005", "1.001"},
                 {"Y", "0.0005", "0.001"},   {"Y", "-0.0005", "-0.001"}, {"Y", "2.0015", "2.002"}};
    for (const auto &c : cases) {
        // Both lists start empty in each round. An answer left from the round before would give
        // the case without a row a unit after all, and an older call would be the one read by
        // value(0) below.
        db.clearAnswers();
        db.clearCalls();
        if (c.decimals)
            db.answer("get_uom", {"decimals"}, {{QString::fromLatin1(c.decimals)}});
        ctl<LookupCombo>(form, "cboUnit2")->setEditText(QStringLiteral("EA"));
        ctl<QLineEdit>(form, "txtQty2")->setText(QString::fromLatin1(c.typed));
        form->txtQty2_LostFocus();
        EXPECT_EQ(ctl<QLineEdit>(form, "txtQty2")->text(), QString::fromLatin1(c.rounded)) << c.typed;
        // value(0) yields an empty string when no call was recorded, so a lookup that didn't
        // happen fails this comparison instead of reading past the list. The text is compared
        // exactly, with its two spaces before the argument.
        EXPECT_EQ(db.callsTo("get_uom").value(0), QStringLiteral("get_uom  N'EA'"));
    }
    db.clearAnswers();
}

// Follows Save_PO_Header through both outcomes. A negative status ends the save at once, with no
// shipping data and no new read of the order; zero or above lets the form take the answered number
// and status and go on to the shipping update.
TEST_F(PurchaseOrderScreensTest, OnlyASavedHeaderTakesTheAnsweredNumberAndStatus)
{
    auto *form = open<frmPOEntry>(QStringLiteral("frmPOEntry"), QStringLiteral("mnuEditPO"));
    ASSERT_NE(form, nullptr);
    ctl<LookupCombo>(form, "cboClient")->setEditText(QStringLiteral("ACME"));
    ctl<LookupCombo>(form, "cboOrder")->setEditText(QStringLiteral("PO-9"));
    ctl<QLabel>(form, "lblStatus")->setText(QStringLiteral("WAITING"));

    // Order_No and Status are null in the refused row. A form that copied them before looking at
    // SQLstatus would blank both controls, so finding PO-9 and WAITING still there proves that the
    // status is judged first.
    db.answer("upd_purchase_order", {"SQLstatus", "sqlmsg", "sqlmsg2", "Order_No", "Status"},
              {{-1, "Error! Invalid Supplier Code.", "X", QVariant(), QVariant()}});
    db.clearCalls();
    form->Save_PO_Header();
    EXPECT_EQ(ctl<LookupCombo>(form, "cboOrder")->currentText(), QStringLiteral("PO-9"));
    EXPECT_EQ(ctl<QLabel>(form, "lblStatus")->text(), QStringLiteral("WAITING"));
    EXPECT_TRUE(db.callsTo("po_ship_info_update").isEmpty()) << "a refused header saves no shipping data";
    EXPECT_TRUE(db.callsTo("get_purchase_order").isEmpty()) << "and runs no Find that would ask to create again";
    EXPECT_EQ(iconOf(messages.lastBox()), Msg::Critical);

    // A warning is a save: number and status are taken, shipping data saved quietly.
    db.clearAnswers();
    // The answered number differs from the typed one on purpose: the box changing from PO-9 to
    // PO-10 shows that the number comes from the database's answer and not from what the user
    // entered.
    db.answer("upd_purchase_order", {"SQLstatus", "sqlmsg", "sqlmsg2", "Order_No", "Status"},
              {{1, "Saved with a warning.", "", "PO-10", "DATA ENTRY"}});
    // The shipping update is scripted to be refused, so the save must cope with a failure in its
    // second step. The header's number and status, taken before it, have to survive that.
    db.answer("po_ship_info_update", kStatus, {{-1, "refused", ""}});
    // This answers a read of the order after the save. It carries the new number and status,
    // because a read that gave the old ones would overwrite what the save had just put on the
    // form.
    db.answer("get_purchase_order", {"Order_No", "Status"}, {{"PO-10", "DATA ENTRY"}});
    messages.clear();
    form->Save_PO_Header();
    EXPECT_EQ(ctl<LookupCombo>(form, "cboOrder")->currentText(), QStringLiteral("PO-10"));
    EXPECT_EQ(ctl<QLabel>(form, "lblStatus")->text(), QStringLiteral("DATA ENTRY"));
    ASSERT_EQ(db.callsTo("po_ship_info_update").size(), 1);
    EXPECT_TRUE(db.callsTo("po_ship_info_update").value(0).endsWith(QStringLiteral("N'N'")));
    ASSERT_FALSE(messages.boxes().isEmpty());
    // The first box is looked at, since others may follow it, and just its first 21 characters,
    // which are the length of the scripted text, since the form may add more behind it.
    EXPECT_EQ(messages.boxes().first().text.left(21), QStringLiteral("Saved with a warning."));

    // After Clear the header goes as a new order's, not with the status last shown.
    ctl<QLabel>(form, "lblStatus")->setText(QStringLiteral("CLOSED"));
    form->Clear_PO_Header();
    EXPECT_EQ(ctl<QLabel>(form, "lblStatus")->text(), QStringLiteral("DATA ENTRY"));
}

// The detail page without a document goes back to the header page, which shows the header.
TEST_F(PurchaseOrderScreensTest, TheDetailPageWithoutADocumentReturnsToTheHeaderPage)
{
    // The tab's index and Current_Page both record which page is shown, and they must agree. A
    // form that moved the tab back but left Current_Page on the detail page would show one page
    // and act for the other, so both are checked for each screen.
    auto *po = open<frmPOEntry>(QStringLiteral("frmPOEntry"), QStringLiteral("mnuEditPO"));
    ASSERT_NE(po, nullptr);
    ctl<LookupCombo>(po, "cboOrder")->setEditText(QString());
    ctl<QTabBar>(po, "tabPage")->setCurrentIndex(1);
    // Lets events that are waiting run before the check, so the way back to the header counts even
    // when the form posts it to the event loop and doesn't do it inside the index change.
    QCoreApplication::processEvents();
    EXPECT_EQ(ctl<QTabBar>(po, "tabPage")->currentIndex(), 0);
    EXPECT_EQ(po->Current_Page, QStringLiteral("HEADER"));

    auto *mra = open<frmMRA>(QStringLiteral("frmMRA"), QStringLiteral("mnuMRA"));
    ASSERT_NE(mra, nullptr);
    ctl<LookupCombo>(mra, "cboMRAref")->setEditText(QString());
    ctl<QTabBar>(mra, "tabPage")->setCurrentIndex(1);
    QCoreApplication::processEvents();
    EXPECT_EQ(ctl<QTabBar>(mra, "tabPage")->currentIndex(), 0);
    EXPECT_EQ(mra->Current_Page, QStringLiteral("HEADER"));
}

// The detail page opens for the order last read from the database, as long as its number is still
// the one in the box. The test goes through the three states in turn: a number typed but not
// loaded, the same number loaded, and another number typed over the loaded one.
TEST_F(PurchaseOrderScreensTest, TheDetailPageWaitsForASavedHeaderAndAnUnknownSupplierIsSaidOnLeaving)
{
    auto *po = open<frmPOEntry>(QStringLiteral("frmPOEntry"), QStringLiteral("mnuEditPO"));
    ASSERT_NE(po, nullptr);
    ctl<LookupCombo>(po, "cboClient")->setEditText(QStringLiteral("ACME"));
    auto *tabs = ctl<QTabBar>(po, "tabPage");
    // A typed number not saved yet: back to the header, with what to do.
    ctl<LookupCombo>(po, "cboOrder")->setEditText(QStringLiteral("PO-NEW"));
    // Emptied so that the size check below counts the boxes of this one page change and nothing
    // said while the form opened.
    messages.clear();
    tabs->setCurrentIndex(1);
    QCoreApplication::processEvents();
    EXPECT_EQ(po->Current_Page, QStringLiteral("HEADER"));
    ASSERT_EQ(messages.boxes().size(), 1);
    EXPECT_TRUE(messages.lastBox().text.contains(QStringLiteral("save the Purchase Order header first")))
        << qPrintable(messages.lastBox().text);
    // The order the database answered opens its lines; another number typed over it does not.
    db.answer("get_purchase_order", {"Order_No", "Status"}, {{"PO-NEW", "DATA ENTRY"}});
    // The load is what changes the outcome: the number in the box is the same as in the refused
    // attempt above, and it now opens the detail page because the database has answered it.
    ASSERT_TRUE(po->Load_Purchase_Order());
    tabs->setCurrentIndex(1);
    QCoreApplication::processEvents();
    EXPECT_EQ(po->Current_Page, QStringLiteral("DETAIL"));
    // Goes back first because QTabBar reports a change only when the index really changes; setting
    // index 1 while on page 1 would leave the form unasked.
    tabs->setCurrentIndex(0);
    QCoreApplication::processEvents();
    ctl<LookupCombo>(po, "cboOrder")->setEditText(QStringLiteral("PO-OTHER"));
    tabs->setCurrentIndex(1);
    QCoreApplication::processEvents();
    EXPECT_EQ(po->Current_Page, QStringLiteral("HEADER"));

    // The supplier is checked as its box is left: an unknown code is said then.
    const struct { bool known; int boxes; } cases[] = {{false, 1}, {true, 0}};
    // Both rounds use the same code, and the scripted answer alone decides whether it is known. An
    // answer with columns but no row stands for a code the database doesn't have.
    for (const auto &c : cases) {
        messages.clear();
        db.clearAnswers();
        ctl<LookupCombo>(po, "cboSupplier")->setEditText(QStringLiteral("NOSUCH"));
        if (c.known)
            db.answer("get_supplier", {"Supplier", "supplier_name"}, {{"NOSUCH", "No Such Ltd"}});
        else
            db.answer("get_supplier", {"Supplier", "supplier_name"}, {});
        po->cboSupplier_LostFocus();
        // Asserted, not just expected, because the next check reads the last box and needs one to
        // be there.
        ASSERT_EQ(messages.boxes().size(), c.boxes) << c.known;
        if (c.boxes) {
            // Said as every code box says an unknown code, named once.
            EXPECT_EQ(messages.lastBox().text, QStringLiteral("Supplier NOSUCH not found."));
        } else {
            EXPECT_EQ(ctl<QLineEdit>(po, "txtSupplier")->text(), QStringLiteral("No Such Ltd"));
        }
    }
}

// Authorisation comes as a condition on top of the user's question. The first half sets the rule
// and expects no release call; the second lifts it and expects the call, with client, order number
// and user as its three arguments.
TEST_F(PurchaseOrderScreensTest, AReleaseNeedingAuthorisationSendsNothingWhenItIsNotGiven)
{
    auto *form = open<frmPOEntry>(QStringLiteral("frmPOEntry"), QStringLiteral("mnuEditPO"));
    ASSERT_NE(form, nullptr);
    ctl<LookupCombo>(form, "cboClient")->setEditText(QStringLiteral("ACME"));
    ctl<LookupCombo>(form, "cboOrder")->setEditText(QStringLiteral("PO-9"));
    form->PO_Authorisation_Required = true;
    // With Yes waiting, a declined question can't be the reason why nothing is sent; the missing
    // authorisation has to be.
    messages.answer(Msg::Yes);
    db.clearCalls();
    form->cmdRelease_Click();
    EXPECT_TRUE(db.callsTo("po_release_update").isEmpty());
    EXPECT_EQ(messages.lastBox().text.left(29), QStringLiteral("Purchase Order Not Authorised"));

    // Without the rule the release goes after the question; a refusal keeps the status.
    form->PO_Authorisation_Required = false;
    ctl<QLabel>(form, "lblStatus")->setText(QStringLiteral("DATA ENTRY"));
    // The refused row carries a status of its own, "X". It would appear in the label if the form
    // took the answer's Status without looking at SQLstatus, which is what the last check guards
    // against.
    db.answer("po_release_update", {"SQLstatus", "sqlmsg", "sqlmsg2", "Status"}, {{-1, "Error! No line.", "", "X"}});
    messages.answer(Msg::Yes);
    form->cmdRelease_Click();
    EXPECT_EQ(db.callsTo("po_release_update").value(0),
              QStringLiteral("po_release_update  N'ACME',  N'PO-9',  N'CLERK1'"));
    EXPECT_EQ(ctl<QLabel>(form, "lblStatus")->text(), QStringLiteral("DATA ENTRY"));
}

// A loaded order keeps its number locked until Clear; Release is offered
// only while the order is in data entry with lines, and no more once the
// release is answered; a saved line leaves no product code without its name.
TEST_F(PurchaseOrderScreensTest, ALoadedOrderIsLockedAndReleasedOnce)
{
    auto *form = open<frmPOEntry>(QStringLiteral("frmPOEntry"), QStringLiteral("mnuEditPO"));
    ASSERT_NE(form, nullptr);
    auto *order = ctl<LookupCombo>(form, "cboOrder");
    auto *release = ctl<QPushButton>(form, "cmdRelease");
    ctl<LookupCombo>(form, "cboClient")->setEditText(QStringLiteral("ACME"));
    // Both orders are answered with the same single line, so the status is the one thing that can
    // make Release differ between the rounds.
    const struct { const char *status; bool releasable; } cases[] = {{"DATA ENTRY", true}, {"WAITING", false}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.status);
        // Clearing does two jobs here: it unlocks the number for typing, and it drops the order
        // loaded before, without which leaving the box with PO-7 in it again would read nothing.
        form->Clear_PO_Header();
        EXPECT_FALSE(isControlLocked(order)) << "a new order's number may be typed";
        order->setEditText(QStringLiteral("PO-7"));
        db.clearAnswers();
        db.answer("get_purchase_order", {"Order_No", "Status", "Supplier"}, {{"PO-7", c.status, "SUNFOODS"}});
        db.answer("get_po_detail", {"line_no", "Item_No"}, {{1, "RICE-5KG"}});
        // Leaving the box drives the whole load: it reads the header, then the lines, locks the
        // number and decides whether Release is offered. Both answers must therefore be scripted
        // before it.
        form->cboOrder_LostFocus();
        EXPECT_TRUE(isControlLocked(order)) << "the order shown keeps its number";
        EXPECT_EQ(release->isEnabled(), c.releasable);
    }
    // Released: the answer's status shows and Release is offered no more.
    form->PO_Authorisation_Required = false;
    form->Clear_PO_Header();
    order->setEditText(QStringLiteral("PO-7"));
    db.clearAnswers();
    db.answer("get_purchase_order", {"Order_No", "Status", "Supplier"}, {{"PO-7", "DATA ENTRY", "SUNFOODS"}});
    db.answer("get_po_detail", {"line_no", "Item_No"}, {{1, "RICE-5KG"}});
    form->cboOrder_LostFocus();
    ASSERT_TRUE(release->isEnabled());
    // The order as the database keeps it after the release, read again.
    db.clearAnswers();
    db.answer("get_purchase_order", {"Order_No", "Status", "Supplier"}, {{"PO-7", "WAITING", "SUNFOODS"}});
    db.answer("get_po_detail", {"line_no", "Item_No"}, {{1, "RICE-5KG"}});
    db.answer("po_release_update", {"SQLstatus", "sqlmsg", "sqlmsg2", "Status"}, {{0, "", "", "WAITING"}});
    messages.answer(Msg::Yes);
    form->cmdRelease_Click();
    EXPECT_EQ(ctl<QLabel>(form, "lblStatus")->text(), QStringLiteral("WAITING"));
    EXPECT_FALSE(release->isEnabled()) << "a released order is offered no second release";

    // A line saved: the line boxes are empty for the next line, the product with its description.
    ctl<LookupCombo>(form, "cboItem")->setEditText(QStringLiteral("RICE-5KG"));
    ctl<LookupCombo>(form, "cboItemDescr")->setEditText(QStringLiteral("Rice 5 kg"));
    ctl<QLineEdit>(form, "txtQty2")->setText(QStringLiteral("4"));
    // The order is WAITING by now, and the save still goes through: line changes don't end with
    // the release. Both product boxes are checked because code and description are separate
    // controls and could otherwise be emptied one without the other.
    db.answer("upd_order_line", kStatus, {{0, "", ""}});
    form->Save_PO_Line();
    EXPECT_TRUE(ctl<LookupCombo>(form, "cboItem")->currentText().isEmpty());
    EXPECT_TRUE(ctl<LookupCombo>(form, "cboItemDescr")->currentText().isEmpty());
}

// Delete_PO_Line has three gates in a row: the order's status, the user's answer, then the
// server's. A CLOSED order is refused by the form itself, while a WAITING one gets as far as the
// question.
TEST_F(PurchaseOrderScreensTest, LineDeletesAskFirstAndShowEveryRefusalAsOne)
{
    auto *form = open<frmPOEntry>(QStringLiteral("frmPOEntry"), QStringLiteral("mnuEditPO"));
    ASSERT_NE(form, nullptr);
    ctl<LookupCombo>(form, "cboClient")->setEditText(QStringLiteral("ACME"));
    ctl<LookupCombo>(form, "cboOrder")->setEditText(QStringLiteral("PO-9"));
    ctl<QLabel>(form, "lblStatus")->setText(QStringLiteral("CLOSED"));
    ctl<QLineEdit>(form, "txtLine")->setText(QStringLiteral("1"));
    // The calls are cleared just this once, so the later checks add up: the empty list after the
    // No also covers the CLOSED attempt, and the count of one at the end covers all three deletes.
    db.clearCalls();
    form->Delete_PO_Line();
    EXPECT_EQ(messages.lastBox().text, QStringLiteral("Error! Purchase Order cannot be modified."));

    ctl<QLabel>(form, "lblStatus")->setText(QStringLiteral("WAITING"));
    messages.answer(Msg::No);
    form->Delete_PO_Line();
    EXPECT_TRUE(db.callsTo("delete_po_detail").isEmpty()) << "No to the question sends nothing";

    // Entered again so that this delete has a line to work on, whatever the declined one left in
    // the box.
    ctl<QLineEdit>(form, "txtLine")->setText(QStringLiteral("1"));
    // The status is -2 here where other refusals use -1: a form that tested for -1 alone would
    // take this one for a success and say nothing critical.
    db.answer("delete_po_detail", kStatus, {{-2, "Error! Line already received.", ""}});
    messages.answer(Msg::Yes);
    form->Delete_PO_Line();
    ASSERT_EQ(db.callsTo("delete_po_detail").size(), 1);
    EXPECT_EQ(messages.lastBox().text, QStringLiteral("Error! Line already received."));
    EXPECT_EQ(iconOf(messages.lastBox()), Msg::Critical);
}

// A cancelled lookup must not be handled as a choice. The number still standing shows that no
// answer was copied into the order box, and the missing get_purchase_order call shows that no
// order was loaded on the strength of it.
TEST_F(PurchaseOrderScreensTest, CancellingTheLetterOfCreditLookupKeepsTheOrder)
{
    auto *form = open<frmPOEntry>(QStringLiteral("frmPOEntry"), QStringLiteral("mnuEditPO"));
    ASSERT_NE(form, nullptr);
    ctl<LookupCombo>(form, "cboClient")->setEditText(QStringLiteral("ACME"));
    ctl<LookupCombo>(form, "cboOrder")->setEditText(QStringLiteral("PO-9"));
    db.clearCalls();
    ctl<LookupCombo>(form, "cboLCno")->showPopup(); // the lookup answers no row: cancelled
    EXPECT_EQ(ctl<LookupCombo>(form, "cboOrder")->currentText(), QStringLiteral("PO-9"));
    EXPECT_TRUE(db.callsTo("get_purchase_order").isEmpty());
}

// Each putaway scan needs a pallet and a location. If either is missing the form sends nothing;
// with both it sends one update, then clears the two boxes and reads the receipt's pallets again,
// even after a refusal.
TEST_F(PurchaseOrderScreensTest, PutawaySendsALocationOnlyWithPalletAndLocation)
{
    auto *form = open<frmNBPutaway>(QStringLiteral("frmNBPutaway"), QStringLiteral("mnuNBPutaway"));
    ASSERT_NE(form, nullptr);
    ctl<LookupCombo>(form, "cboClient")->setEditText(QStringLiteral("ACME"));
    ctl<LookupCombo>(form, "cboReceiptNo")->setEditText(QStringLiteral("RC1"));
    db.clearCalls();
    // One pair lacks the pallet, one the location, and the last has a space in both, which must
    // count as nothing entered. The calls are not cleared between rounds, so the single check
    // after the loop covers all three. std::pair turns the literals into const char pointers,
    // which gives the list one element type despite their different lengths.
    for (const auto &[pallet, location] : {std::pair{"", "A01-01-1"}, std::pair{"P1", ""}, std::pair{" ", " "}}) {
        ctl<QLineEdit>(form, "txtPallet")->setText(QString::fromLatin1(pallet));
        ctl<QLineEdit>(form, "txtLocation")->setText(QString::fromLatin1(location));
        form->txtLocation_Enter();
    }
    EXPECT_TRUE(db.callsTo("receipt_pallet_location_update").isEmpty());

    // A refusal is scripted so that the checks below show what happens on failure: a critical box,
    // and still both scan boxes emptied, ready for the next pallet.
    db.answer("receipt_pallet_location_update", kStatus, {{-1, "Error! Location F-001 is not a location of warehouse WH01.", ""}});
    db.answer("receipt_pallet_get", {"pallet_no", "Location", "Volume", "weight", "Status"},
              {{"P10", "A01-01-1", "1.8", "10", "WAITING"}});
    ctl<QLineEdit>(form, "txtPallet")->setText(QStringLiteral("P1"));
    ctl<QLineEdit>(form, "txtLocation")->setText(QStringLiteral("F-001"));
    form->txtLocation_Enter();
    EXPECT_EQ(db.callsTo("receipt_pallet_location_update").value(0),
              QStringLiteral("receipt_pallet_location_update  N'CLERK1',  N'ACME',  N'RC1',  N'P1',  N'F-001'"));
    EXPECT_EQ(iconOf(messages.lastBox()), Msg::Critical);
    EXPECT_TRUE(ctl<QLineEdit>(form, "txtPallet")->text().isEmpty());
    EXPECT_TRUE(ctl<QLineEdit>(form, "txtLocation")->text().isEmpty());
    // Row 0 is the heading, so the first pallet answered stands in row 1, and a grid with one
    // pallet has two rows. The other grid checks count rows the same way.
    EXPECT_EQ(ctl<FlexGrid>(form, "grdPallet")->TextMatrix(1, 0), QStringLiteral("P10"))
        << "a pallet shows as answered (its ID as shown), never cut again";
}

TEST_F(PurchaseOrderScreensTest, PutawayShowsNoReceiptOfAnotherClientOrOfANumberNotFound)
{
    auto *form = open<frmNBPutaway>(QStringLiteral("frmNBPutaway"), QStringLiteral("mnuNBPutaway"));
    ASSERT_NE(form, nullptr);
    const QStringList header{"receipt_date", "Status", "receipt_ref_no", "Warehouse"};
    const QStringList pallets{"pallet_no", "Location", "Volume", "weight", "Status"};
    // Puts the form back to RC1 on view, with its header fields and one pallet, before each part
    // of the test. A failed ASSERT in here leaves just the lambda and not the test, so later
    // checks may then fail as well; the first failure reported is the one to look at.
    auto loadRC1 = [&] {
        db.clearAnswers();
        db.answer("get_receipt_master", header, {{QDate(2026, 12, 1), "DATA ENTRY", "REF-1", "WH01"}});
        db.answer("receipt_pallet_get", pallets, {{"P10", "A01-01-1", "1.8", "10", "WAITING"}});
        ctl<LookupCombo>(form, "cboClient")->setEditText(QStringLiteral("ACME"));
        ctl<LookupCombo>(form, "cboReceiptNo")->setEditText(QStringLiteral("RC1"));
        form->cmdGet();
        ASSERT_EQ(ctl<FlexGrid>(form, "grdPallet")->Rows(), 2);
        ASSERT_EQ(ctl<QLineEdit>(form, "txtDocRef")->text(), QStringLiteral("REF-1"));
    };

    // Another client: the receipt of the one before goes.
    loadRC1();
    ctl<QLineEdit>(form, "txtPallet")->setText(QStringLiteral("P1"));
    // The text change alone must clear the receipt: no button is pressed and no focus is moved.
    // Otherwise RC1 of the first client would stand under the second client's code until something
    // else happened.
    ctl<LookupCombo>(form, "cboClient")->setEditText(QStringLiteral("OTHER"));
    EXPECT_TRUE(ctl<LookupCombo>(form, "cboReceiptNo")->currentText().isEmpty());
    EXPECT_EQ(ctl<FlexGrid>(form, "grdPallet")->Rows(), 1);
    for (QLineEdit *box : {ctl<QLineEdit>(form, "txtDocRef"), ctl<QLineEdit>(form, "txtWarehouse"), ctl<QLineEdit>(form, "txtStatus"), ctl<QLineEdit>(form, "txtPallet")})
        EXPECT_TRUE(box->text().isEmpty()) << box->objectName().toStdString();

    // A number not found: nothing of the receipt before stays under it.
    loadRC1();
    // With the answers gone, RC404 finds no receipt. The typed number has to stay so that the user
    // can correct it, while the fields and pallets of RC1 must go, or they would read as belonging
    // to RC404.
    db.clearAnswers();
    ctl<LookupCombo>(form, "cboReceiptNo")->setEditText(QStringLiteral("RC404"));
    form->cmdGet();
    EXPECT_EQ(ctl<LookupCombo>(form, "cboReceiptNo")->currentText(), QStringLiteral("RC404"));
    EXPECT_EQ(ctl<FlexGrid>(form, "grdPallet")->Rows(), 1);
    EXPECT_TRUE(ctl<QLineEdit>(form, "txtDocRef")->text().isEmpty());
    EXPECT_TRUE(ctl<QLineEdit>(form, "txtWarehouse")->text().isEmpty());

    // The same client typed again keeps what is shown.
    loadRC1();
    ctl<LookupCombo>(form, "cboClient")->setEditText(QStringLiteral("ACME"));
    EXPECT_EQ(ctl<FlexGrid>(form, "grdPallet")->Rows(), 2);

    // After a putaway the pallet's old lines are not left on view.
    db.answer("get_receipt_detail", {"Line_No", "pallet_no", "Item_No", "UOM", "Qty", "Status"},
              {{1, "P10", "RICE-5KG", "BOX", 10, "WAITING"}});
    ctl<QLineEdit>(form, "txtPallet")->setText(QStringLiteral("P1"));
    form->txtPallet_Enter();
    ASSERT_EQ(ctl<FlexGrid>(form, "Grid")->Rows(), 2);
    db.answer("receipt_pallet_location_update", kStatus, {{0, "Pallet put away.", ""}});
    ctl<QLineEdit>(form, "txtLocation")->setText(QStringLiteral("A01-02-1"));
    form->txtLocation_Enter();
    EXPECT_EQ(ctl<FlexGrid>(form, "Grid")->Rows(), 1);
}

// A pallet's and a line's volume show in cubic metres, exact: never 0, an
// exponent or a binary tail.
TEST_F(PurchaseOrderScreensTest, PutawayShowsVolumesInCubicMetresExactly)
{
    auto *form = open<frmNBPutaway>(QStringLiteral("frmNBPutaway"), QStringLiteral("mnuNBPutaway"));
    ASSERT_NE(form, nullptr);
    // The line's volume is the product of the three dimensions divided by 1,000,000,000: 300 x 200
    // x 35 is 2,100,000, shown as 0.0021. The quantity of 10 in each row isn't multiplied in. The
    // smallest case, 1 x 1 x 1, needs all nine decimals, where a general number format would
    // switch to an exponent.
    const struct
    {
        const char *width, *depth, *height, *lineVolume, *palletVolume, *palletShown;
    } cases[] = {{"300", "200", "35", "0.0021", "0.0021000", "0.0021"},
                 {"1", "1", "1", "0.000000001", "0.00000001", "0.00000001"},
                 {"110", "110", "110", "0.001331", "0.3", "0.3"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.lineVolume);
        db.clearAnswers();
        db.answer("get_receipt_master", {"receipt_date", "Status", "receipt_ref_no", "Warehouse"},
                  {{QDate(2026, 12, 1), "DATA ENTRY", "REF-1", "WH01"}});
        // The pallet's volume comes ready from the server as text and is tidied, not computed:
        // 0.0021000 loses its trailing zeros, and 0.3 must not pick up the tail that a double
        // would give it.
        db.answer("receipt_pallet_get", {"pallet_no", "Location", "Volume", "weight", "Status"},
                  {{"P10", "A01-01-1", c.palletVolume, "10", "WAITING"}});
        ctl<LookupCombo>(form, "cboClient")->setEditText(QStringLiteral("ACME"));
        ctl<LookupCombo>(form, "cboReceiptNo")->setEditText(QStringLiteral("RC1"));
        form->cmdGet();
        ASSERT_EQ(ctl<FlexGrid>(form, "grdPallet")->Rows(), 2);
        EXPECT_EQ(ctl<FlexGrid>(form, "grdPallet")->TextMatrix(1, 2), QString::fromLatin1(c.palletShown));
        db.answer("get_receipt_detail", {"Line_No", "pallet_no", "Item_No", "UOM", "Qty", "Width", "Depth", "Height", "Status"},
                  {{1, "P10", "RICE-5KG", "BOX", 10, c.width, c.depth, c.height, "WAITING"}});
        ctl<QLineEdit>(form, "txtPallet")->setText(QStringLiteral("P1"));
        form->txtPallet_Enter();
        ASSERT_EQ(ctl<FlexGrid>(form, "Grid")->Rows(), 2);
        EXPECT_EQ(ctl<FlexGrid>(form, "Grid")->TextMatrix(1, 8), QString::fromLatin1(c.lineVolume));
    }
}

TEST_F(PurchaseOrderScreensTest, PutawayLoadsATypedOrScannedReceiptNumber)
{
    const QStringList header{"receipt_date", "Status", "receipt_ref_no", "Warehouse"};
    const QStringList pallets{"pallet_no", "Location", "Volume", "weight", "Status"};
    // The two ways a number can be finished: with the Enter key, or by moving to the next field.
    // Each must load the receipt exactly once.
    const char *ways[] = {"Enter", "Tab"};
    for (const char *way : ways) {
        auto *form = open<frmNBPutaway>(QStringLiteral("frmNBPutaway"), QStringLiteral("mnuNBPutaway"));
        ASSERT_NE(form, nullptr);
        // Takes away what the round before left on the form; with RC1 still on view the second way
        // would have nothing to load.
        form->cmdClear();
        // Qt delivers focus changes just to widgets of the active window, and the second way
        // relies on the number box noticing that it loses the focus.
        QApplication::setActiveWindow(form->window());
        ctl<LookupCombo>(form, "cboClient")->setEditText(QStringLiteral("ACME"));
        auto *number = ctl<LookupCombo>(form, "cboReceiptNo");
        number->setFocus();
        QCoreApplication::processEvents();
        // Typed (or scanned), as a user types it.
        QTest::keyClicks(number, QStringLiteral("RC1"));
        db.clearAnswers();
        // Cleared after the typing, so that the count of one below measures what Enter or leaving
        // does and not what single keys might have caused.
        db.clearCalls();
        db.answer("get_receipt_master", header, {{QDate(2026, 12, 1), "DATA ENTRY", "REF-1", "WH01"}});
        db.answer("receipt_pallet_get", pallets, {{"P10", "A01-01-1", "1.8", "10", "WAITING"}});
        if (QByteArray(way) == "Enter") {
            pressKey(number, Qt::Key_Return);
        } else {
            ctl<QLineEdit>(form, "txtPallet")->setFocus();
            QCoreApplication::processEvents();
        }
        EXPECT_EQ(db.callsTo("get_receipt_master").size(), 1) << way;
        EXPECT_EQ(ctl<QLineEdit>(form, "txtDocRef")->text(), QStringLiteral("REF-1")) << way;
        EXPECT_EQ(ctl<FlexGrid>(form, "grdPallet")->Rows(), 2) << way;
        // The receipt on view is not read again as the field is passed.
        number->setFocus();
        QCoreApplication::processEvents();
        ctl<QLineEdit>(form, "txtPallet")->setFocus();
        QCoreApplication::processEvents();
        EXPECT_EQ(db.callsTo("get_receipt_master").size(), 1) << way;
    }
}

// Goes through what the order box does when it is left: an unknown number stays and asks nothing,
// a known one loads whatever its status, and a second leaving reads nothing. The later parts check
// that fields of a vanished line or of another client's order can't slip into a save.
TEST_F(PurchaseOrderScreensTest, ATypedOrderNumberLoadsOnLeavingWhateverItsStatusAndAGoneLineLeavesNoFields)
{
    auto *form = open<frmPOEntry>(QStringLiteral("frmPOEntry"), QStringLiteral("mnuEditPO"));
    ASSERT_NE(form, nullptr);
    ctl<LookupCombo>(form, "cboClient")->setEditText(QStringLiteral("ACME"));
    // Not found: the number stays for a new order's save, nothing is asked or made.
    ctl<LookupCombo>(form, "cboOrder")->setEditText(QStringLiteral("PO-9"));
    db.clearCalls();
    messages.clear();
    // Columns without a row mean that the order doesn't exist. The single read below shows that
    // the form did ask, so the silence isn't due to a lookup that was skipped.
    db.answer("get_purchase_order", {"Order_No", "Status"}, {});
    form->cboOrder_LostFocus();
    EXPECT_EQ(ctl<LookupCombo>(form, "cboOrder")->currentText(), QStringLiteral("PO-9"));
    EXPECT_EQ(db.callsTo("get_purchase_order").size(), 1);
    EXPECT_TRUE(db.callsTo("upd_purchase_order").isEmpty());
    EXPECT_TRUE(messages.boxes().isEmpty()) << "leaving the field asks nothing";
    // Found, though released (the list offers only orders in data entry): loaded with its lines.
    const QString statuses[] = {QStringLiteral("RELEASED"), QStringLiteral("DATA ENTRY")};
    for (const QString &status : statuses) {
        // Without this the second round would find PO-7 already loaded and would read nothing, so
        // the new status would not appear.
        form->Clear_PO_Header();
        ctl<LookupCombo>(form, "cboOrder")->setEditText(QStringLiteral("PO-7"));
        db.clearCalls();
        db.clearAnswers();
        db.answer("get_purchase_order", {"Order_No", "Status", "Supplier"}, {{"PO-7", status, "SUNFOODS"}});
        db.answer("get_po_detail", {"line_no", "Item_No"}, {{1, "RICE-5KG"}});
        form->cboOrder_LostFocus();
        EXPECT_EQ(ctl<QLabel>(form, "lblStatus")->text(), status);
        EXPECT_EQ(ctl<LookupCombo>(form, "cboSupplier")->currentText(), QStringLiteral("SUNFOODS")) << qPrintable(status);
        EXPECT_EQ(ctl<FlexGrid>(form, "grdOrder")->Rows(), 2) << qPrintable(status);
        // Leaving it again reads nothing more.
        db.clearCalls();
        form->cboOrder_LostFocus();
        EXPECT_TRUE(db.callsTo("get_purchase_order").isEmpty()) << qPrintable(status);
    }
    db.clearAnswers();
    form->Clear_PO_Header();
    ctl<LookupCombo>(form, "cboOrder")->setEditText(QStringLiteral("PO-9"));

    // A line clicked that the server no longer has: no line number stays to
    // carry the fields shown into a save.
    db.answer("get_po_detail", {"line_no", "Item_No"}, {{1, "RICE-5KG"}});
    // Reads the lines for the number in the box without a header load before it, which is enough
    // to put one line in the grid to click on.
    form->Load_PO_Lines();
    ASSERT_EQ(ctl<FlexGrid>(form, "grdOrder")->Rows(), 2);
    // Dropped after the grid is filled and before the click: the grid still shows the line while
    // the server no longer answers it, as when somebody else deletes it in between.
    db.clearAnswers();
    ctl<QLineEdit>(form, "txtLotNo")->setText(QStringLiteral("L-OLD"));
    // The click handler takes its line from the grid's current row, so the row is set first; row 1
    // is the first line under the heading.
    ctl<FlexGrid>(form, "grdOrder")->setRow(1);
    form->grdOrder_Click();
    EXPECT_TRUE(ctl<QLineEdit>(form, "txtLine")->text().isEmpty());
    EXPECT_TRUE(ctl<QLineEdit>(form, "txtLotNo")->text().isEmpty());
    EXPECT_EQ(ctl<FlexGrid>(form, "grdOrder")->Rows(), 1) << "the grid shows what is left";

    // Another client typed over a loaded order starts a new order: nothing of
    // the first client's order goes to a save under the second.
    db.answer("get_purchase_order", {"Order_No", "Status", "Supplier", "supplier_name"},
              {{"PO-9", "DATA ENTRY", "SUNFOODS", "Sun Foods"}});
    ASSERT_TRUE(form->Load_Purchase_Order());
    ASSERT_EQ(ctl<QLineEdit>(form, "txtSupplier")->text(), QStringLiteral("Sun Foods"));
    ctl<LookupCombo>(form, "cboClient")->setEditText(QStringLiteral("BETA"));
    EXPECT_TRUE(ctl<LookupCombo>(form, "cboOrder")->currentText().isEmpty());
    EXPECT_TRUE(ctl<LookupCombo>(form, "cboSupplier")->currentText().isEmpty());
    EXPECT_TRUE(ctl<QLineEdit>(form, "txtSupplier")->text().isEmpty());
}

TEST_F(PurchaseOrderScreensTest, PassingThroughTheProductFieldKeepsTheLinesGradeAndUnit)
{
    auto *form = open<frmPOEntry>(QStringLiteral("frmPOEntry"), QStringLiteral("mnuEditPO"));
    ASSERT_NE(form, nullptr);
    ctl<LookupCombo>(form, "cboClient")->setEditText(QStringLiteral("ACME"));
    ctl<LookupCombo>(form, "cboOrder")->setEditText(QStringLiteral("PO-9"));
    // Sends the box a focus-out event directly, so the test needs neither an active window nor a
    // real move of the focus. sendEvent runs the handlers before it returns and doesn't take
    // ownership, which is why an event on the stack will do.
    auto leaveProduct = [&] {
        QFocusEvent out(QEvent::FocusOut);
        QCoreApplication::sendEvent(ctl<LookupCombo>(form, "cboItem"), &out);
    };
    // The first leaving makes RICE-5KG the product the form has dealt with. Grade and unit are
    // chosen after that, as a user would override presets; set earlier, they could be replaced by
    // that first leaving.
    ctl<LookupCombo>(form, "cboItem")->setEditText(QStringLiteral("RICE-5KG"));
    leaveProduct();
    ctl<LookupCombo>(form, "cboGrade")->setEditText(QStringLiteral("B"));
    ctl<LookupCombo>(form, "cboUnit2")->setEditText(QStringLiteral("CTN"));
    // Cleared after the first leaving, so the empty get_product_config list speaks for the second
    // one alone.
    db.clearCalls();
    leaveProduct(); // the same product again: what was chosen for the line stays
    EXPECT_EQ(ctl<LookupCombo>(form, "cboGrade")->currentText(), QStringLiteral("B"));
    EXPECT_EQ(ctl<LookupCombo>(form, "cboUnit2")->currentText(), QStringLiteral("CTN"));
    EXPECT_TRUE(db.callsTo("get_product_config").isEmpty());
    ctl<LookupCombo>(form, "cboItem")->setEditText(QStringLiteral("CEREAL-500"));
    leaveProduct(); // another product takes its own presets
    // No grade is scripted for the new product, so the check asks just that the old line's B is
    // gone and not for a particular preset.
    EXPECT_NE(ctl<LookupCombo>(form, "cboGrade")->currentText(), QStringLiteral("B"));
}

// A product typed on an order's line and left shows its description; an
// unknown one is said and leaves no description of the product before.
TEST_F(PurchaseOrderScreensTest, ATypedProductShowsItsDescriptionAndAnUnknownOneIsSaid)
{
    auto *form = open<frmPOEntry>(QStringLiteral("frmPOEntry"), QStringLiteral("mnuEditPO"));
    ASSERT_NE(form, nullptr);
    ctl<LookupCombo>(form, "cboClient")->setEditText(QStringLiteral("ACME"));
    auto *item = ctl<LookupCombo>(form, "cboItem");
    auto *description = ctl<LookupCombo>(form, "cboItemDescr");
    const struct
    {
        const char *typed;
        // Rows to answer, each holding one description; an empty list stands for a product the
        // database doesn't have.
        QList<QVariantList> answer;
        const char *description, *message;
    } cases[] = {
        {"CEREAL-500", {{QStringLiteral("Crunchy Oat Cereal 500g")}}, "Crunchy Oat Cereal 500g", ""},
        {"NOSUCH", {}, "", "Item NOSUCH not found."},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.typed);
        // Put in beforehand in both rounds, so that a form which left the box alone would fail
        // whether the product is known or not.
        description->setEditText(QStringLiteral("a description shown before"));
        item->setEditText(QString::fromLatin1(c.typed));
        db.clearAnswers();
        db.answer("product_description_get", {"Description"}, c.answer);
        messages.clear();
        QFocusEvent out(QEvent::FocusOut);
        QCoreApplication::sendEvent(item, &out);
        EXPECT_EQ(description->currentText(), QString::fromLatin1(c.description));
        // All the messages are joined and compared as a whole, so a second box, or one in the
        // round where the product is known, fails as surely as a wrong text.
        EXPECT_EQ(messages.texts().join(u'|'), QString::fromLatin1(c.message));
    }
}

TEST_F(PurchaseOrderScreensTest, OrderLineNumbersAndDatesTravelAsValuesInTheWorkstationsOwnForm)
{
    auto *form = open<frmPOEntry>(QStringLiteral("frmPOEntry"), QStringLiteral("mnuEditPO"));
    ASSERT_NE(form, nullptr);
    // The program values are shared by whatever else runs in this process, and the test changes
    // the separators and the typed date format. The copy is taken before either change and put
    // back by the last statement.
    const ProgramValues before = Program();
    // In German form the comma marks the decimals and the point groups thousands. So "1,5" must be
    // understood as one and a half, survive the rounding and be shown with its comma again.
    loadLocaleSeparators(QLocale(QLocale::German, QLocale::Germany));
    ctl<LookupCombo>(form, "cboClient")->setEditText(QStringLiteral("ACME"));
    ctl<LookupCombo>(form, "cboOrder")->setEditText(QStringLiteral("PO-9"));
    db.answer("get_uom", {"decimals"}, {{"Y"}});
    ctl<LookupCombo>(form, "cboUnit2")->setEditText(QStringLiteral("KG"));
    ctl<QLineEdit>(form, "txtQty2")->setText(QStringLiteral("1,5"));
    form->txtQty2_LostFocus();
    EXPECT_EQ(ctl<QLineEdit>(form, "txtQty2")->text(), QStringLiteral("1,5"));

    // A price that is not a number is refused with a message, not sent as empty.
    ctl<QLineEdit>(form, "txtUnitCost")->setText(QStringLiteral("abc"));
    // From here to the accepted save nothing is cleared, so the later count of one also proves
    // that neither the bad price nor the bad date sent a line.
    db.clearCalls();
    form->Save_PO_Line();
    EXPECT_TRUE(db.callsTo("upd_order_line").isEmpty());
    EXPECT_EQ(messages.lastBox().text.left(22), QStringLiteral("Error! Invalid Number."));

    // So is a typed expiry that is no date.
    ctl<QLineEdit>(form, "txtUnitCost")->setText(QStringLiteral("2,25"));
    Program().Typed_Date_Format = QStringLiteral("dd.MM.yyyy");
    ctl<QLineEdit>(form, "txtExpiry")->setText(QStringLiteral("31.02.2027"));
    form->Save_PO_Line();
    EXPECT_TRUE(db.callsTo("upd_order_line").isEmpty());
    EXPECT_TRUE(messages.lastBox().text.startsWith(QStringLiteral("Specified Date INVALD")))
        << messages.lastBox().text.toStdString();

    // A day and month of one digit and a year of two are accepted. The day comes first, so this is
    // 3 April 2027 and travels as {d'2027-04-03'}, which doesn't depend on the workstation's own
    // format.
    ctl<QLineEdit>(form, "txtExpiry")->setText(QStringLiteral("3.4.27"));
    db.answer("upd_order_line", kStatus, {{0, "", ""}});
    form->Save_PO_Line();
    ASSERT_EQ(db.callsTo("upd_order_line").size(), 1);
    // Positions count from 0: the quantity is argument 10 and the price argument 12. Both must go
    // with a decimal point whatever the screen shows, so 1,5 is sent as 1.5 and 2,25 as 2.25; a
    // comma would read as a separator between arguments.
    const QStringList args = literalsOf(db.callsTo("upd_order_line").value(0));
    EXPECT_EQ(args.value(10), QStringLiteral("1.5"));
    EXPECT_EQ(args.value(12), QStringLiteral("2.25"));
    EXPECT_TRUE(db.callsTo("upd_order_line").value(0).contains(QStringLiteral("{d'2027-04-03'}")))
        << db.callsTo("upd_order_line").value(0).toStdString();

    // A number of containers that is no number stops the header save before anything goes.
    ctl<QLineEdit>(form, "txtNumContainer")->setText(QStringLiteral("two"));
    db.clearCalls();
    form->Save_PO_Header();
    EXPECT_TRUE(db.callsTo("upd_purchase_order").isEmpty());
    EXPECT_TRUE(db.callsTo("po_ship_info_update").isEmpty());
    EXPECT_EQ(messages.lastBox().text.left(22), QStringLiteral("Error! Invalid Number."));
    Program() = before;
}

// A number that isn't found keeps its place in the box while the customer, delivery address and
// delivery note of the earlier memo are emptied. The status turns to DATA ENTRY, which marks the
// form as holding a new memo.
TEST_F(PurchaseOrderScreensTest, AReturnsAdviceNotFoundLeavesNothingOfTheOneBefore)
{
    auto *form = open<frmMRA>(QStringLiteral("frmMRA"), QStringLiteral("mnuMRA"));
    ASSERT_NE(form, nullptr);
    ctl<LookupCombo>(form, "cboClient")->setEditText(QStringLiteral("ACME"));
    ctl<LookupCombo>(form, "cboMRAref")->setEditText(QStringLiteral("MRA0000001"));
    db.answer("mra_master_get", {"Customer", "Status", "DELIVER_TO", "delivery_note"},
              {{"FAIRMART", "RELEASED", "FairMart Supermarkets", "DO-9001"}});
    form->cmdGet();
    ASSERT_EQ(ctl<LookupCombo>(form, "cboCustomer")->currentText(), QStringLiteral("FAIRMART"));
    db.clearAnswers();
    ctl<LookupCombo>(form, "cboMRAref")->setEditText(QStringLiteral("MRA0000404"));
    form->cmdGet();
    EXPECT_EQ(messages.lastBox().text, QStringLiteral("Returns advice MRA0000404 not found."));
    EXPECT_EQ(ctl<LookupCombo>(form, "cboMRAref")->currentText(), QStringLiteral("MRA0000404"));
    EXPECT_TRUE(ctl<LookupCombo>(form, "cboCustomer")->currentText().isEmpty());
    EXPECT_TRUE(ctl<QLineEdit>(form, "txtDlvr_to")->text().isEmpty());
    EXPECT_TRUE(ctl<LookupCombo>(form, "cboDeliveryNote")->currentText().isEmpty());
    EXPECT_EQ(ctl<QLabel>(form, "lblStatus")->text(), QStringLiteral("DATA ENTRY"));
}

// A memo number outside the group's limits is said with its refusal, stays
// with no status, and no save takes it for a new memo.
TEST_F(PurchaseOrderScreensTest, ARefusedReturnsAdviceNumberIsNoNewMemosNumber)
{
    auto *form = open<frmMRA>(QStringLiteral("frmMRA"), QStringLiteral("mnuMRA"));
    ASSERT_NE(form, nullptr);
    const QString refusal = QStringLiteral("Error! User is not authorised for warehouse WH01.");
    ctl<LookupCombo>(form, "cboClient")->setEditText(QStringLiteral("ACME"));
    ctl<LookupCombo>(form, "cboMRAref")->setEditText(QStringLiteral("MRA0000001"));
    // The memo query answers no row, the same as for a number that doesn't exist. What tells the
    // two apart is key_refusal_get, which here gives a reason; the form then leaves the status
    // empty where an unknown number would get DATA ENTRY.
    db.answer("mra_master_get", {"Customer", "Status"}, {});
    db.answer("key_refusal_get", {"refusal"}, {{refusal}});
    form->cmdGet();
    EXPECT_EQ(messages.texts().filter(refusal).size(), 1) << messages.texts().join(u'|').toStdString();
    EXPECT_EQ(ctl<LookupCombo>(form, "cboMRAref")->currentText(), QStringLiteral("MRA0000001"));
    EXPECT_TRUE(ctl<QLabel>(form, "lblStatus")->text().isEmpty());
    db.clearCalls();
    // A successful save is scripted so that the form's own check is the one thing that can stop
    // it; no refusal from the server can hide a call that should not have been made.
    db.answer("mra_master_update", {"SQLstatus", "sqlmsg", "sqlmsg2", "Status", "mra_ref"},
              {{0, "Saved.", "", "DATA ENTRY", "MRA0000001"}});
    form->cmdSave();
    EXPECT_TRUE(db.callsTo("mra_master_update").isEmpty());
    // The messages are not cleared between the two steps, so the count of two is one refusal from
    // the Get and one from the Save: the user is told again why nothing was stored.
    EXPECT_EQ(messages.texts().filter(refusal).size(), 2) << messages.texts().join(u'|').toStdString();
}

// A record builds up over several scans and is sent when item and quantity are both known, in
// whichever order they come. Here the quantity comes first, so the record goes with the second
// scan.
TEST_F(PurchaseOrderScreensTest, AQualifiedScanIsSentOnceItsRecordIsComplete)
{
    frmReceiptScan dialog;
    qualifiedScan(db, dialog, {"B", "A", "P", "C", "I", "Q", "LT", "E", "D", "S", "K", "N"});
    db.answer("receipt_scan_insert",
              {"SQLstatus", "sqlmsg", "sqlmsg2", "barcode_no", "Item_No", "Qty", "Grade", "Item_Size", "Item_Color",
               "Item_Class", "Batch_No", "Lot_No", "Status"},
              {{0, "", "", "ABC", "ABC", 5, "01", "", "", "", "", "", "SCANNED"}});
    db.clearCalls();
    ctl<LookupCombo>(&dialog, "cboGrade")->setCurrentText(QStringLiteral("01"));
    // A quantity before the item is kept; the item scanned next completes the record.
    ctl<QLineEdit>(&dialog, "txtBarcode")->setText(QStringLiteral("#q5"));
    dialog.txtBarcode_Enter();
    EXPECT_EQ(messages.lastBox().text, QStringLiteral("Please scan Item Code first."));
    EXPECT_TRUE(db.callsTo("receipt_scan_insert").isEmpty());
    ctl<QLineEdit>(&dialog, "txtBarcode")->setText(QStringLiteral("#IABC"));
    dialog.txtBarcode_Enter();
    ASSERT_EQ(db.callsTo("receipt_scan_insert").size(), 1);
    // The quantity kept from the first scan goes last, unquoted, beside the item from the second.
    // Parts without a value go as NULL and not as empty text. Changing the order of the arguments
    // here also moves the positions that the next test reads.
    EXPECT_EQ(db.callsTo("receipt_scan_insert").value(0).toStdString(),
              QStringLiteral("receipt_scan_insert  N'CLERK1',  N'ACME',  N'RC1',  N'P1', NULL, NULL,  N'ABC',  N'+',  "
                             "N'01', NULL, NULL, 5").toStdString());
    ASSERT_EQ(ctl<FlexGrid>(&dialog, "Grid")->Rows(), 2) << messages.texts().join(QStringLiteral(" / ")).toStdString();
    EXPECT_EQ(ctl<FlexGrid>(&dialog, "Grid")->TextMatrix(1, 2), QStringLiteral("ABC"));
    EXPECT_TRUE(dialog.scanValues()[inbound::ScanField::Item].isEmpty()) << "a sent record starts afresh";
    EXPECT_TRUE(ctl<QLineEdit>(&dialog, "txtBarcode")->text().isEmpty());
}

TEST_F(PurchaseOrderScreensTest, AQuantityThatIsNoNumberIsNoReadingAndAnUntickedCartonIsNotSent)
{
    frmReceiptScan dialog;
    qualifiedScan(db, dialog, {"", "", "", "", "I", "Q", "", "", "", "", "", ""}); // only item and quantity coded
    db.answer("receipt_scan_insert",
              {"SQLstatus", "sqlmsg", "sqlmsg2", "barcode_no", "Item_No", "Qty", "Status"},
              {{0, "", "", "ABC", "ABC", 5, "SCANNED"}});
    ctl<QLineEdit>(&dialog, "txtCarton")->setText(QStringLiteral("CT1")); // typed, then carton scanning left off
    db.clearCalls();
    // One reading may hold several fields: with no end mark set, each "#" starts the next one. The
    // item part is good and the quantity part isn't, and nothing may be sent on the strength of
    // the good half.
    ctl<QLineEdit>(&dialog, "txtBarcode")->setText(QStringLiteral("#IABC#QX"));
    dialog.txtBarcode_Enter();
    EXPECT_TRUE(db.callsTo("receipt_scan_insert").isEmpty()) << "the server would count it as one unit";
    EXPECT_TRUE(messages.texts().join(u'|').contains(QStringLiteral("Invalid barcode reading.")));
    ctl<QLineEdit>(&dialog, "txtBarcode")->setText(QStringLiteral("#Q5"));
    dialog.txtBarcode_Enter();
    // This scan held just a quantity, yet the call carries item ABC: the item read together with
    // the bad quantity was kept, so the user need not scan it again.
    ASSERT_EQ(db.callsTo("receipt_scan_insert").size(), 1);
    const QStringList args = literalsOf(db.callsTo("receipt_scan_insert").value(0));
    EXPECT_EQ(args.value(5), QStringLiteral("NULL")) << "no carton while carton scanning is off";
    EXPECT_EQ(args.value(6), QStringLiteral("ABC"));
    EXPECT_EQ(args.value(11), QStringLiteral("5"));

    // A post the server refuses keeps the dialog and its scans.
    db.answer("receipt_scan_post", kStatus, {{-1, "Error! Location not found.", ""}});
    dialog.cmdProcess_Click();
    // The dialog isn't run modally here, so result() tells whether cmdProcess_Click accepted it.
    // It must do so when the post succeeds and not before, since a closed dialog would take the
    // scans away after a refusal.
    EXPECT_NE(dialog.result(), QDialog::Accepted);
    db.clearAnswers();
    db.answer("receipt_scan_post", kStatus, {{0, "Posted.", ""}});
    dialog.cmdProcess_Click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
}

TEST_F(PurchaseOrderScreensTest, ACartonTheServerRefusesIsNotKept)
{
    frmReceiptScan dialog;
    ctl<QLineEdit>(&dialog, "txtClient")->setText(QStringLiteral("ACME"));
    ctl<QLineEdit>(&dialog, "txtReceiptNo")->setText(QStringLiteral("RC1"));
    ctl<QLineEdit>(&dialog, "txtPallet")->setText(QStringLiteral("P1"));
    ctl<QLineEdit>(&dialog, "txtCarton")->setText(QStringLiteral("CT1"));
    // The refusal's number is far from the usual -1, and the box must be emptied all the same.
    // Leaving the field is what triggers the check.
    db.answer("receipt_carton_exist_check", kStatus, {{-999, "Carton Number already used.", "CT1 is on receipt RC0"}});
    dialog.txtCarton_LostFocus();
    EXPECT_TRUE(ctl<QLineEdit>(&dialog, "txtCarton")->text().isEmpty());
    EXPECT_EQ(iconOf(messages.lastBox()), Msg::Critical);

    // The box is empty because of the refusal above. With carton scanning ticked, that now blocks
    // the next scan in the form itself, so goods can't be booked under the refused carton.
    ctl<QCheckBox>(&dialog, "chkCartonScan")->setChecked(true);
    ctl<QLineEdit>(&dialog, "txtBarcode")->setText(QStringLiteral("CEREAL-500"));
    db.clearCalls();
    dialog.txtBarcode_Enter();
    EXPECT_TRUE(db.callsTo("receipt_scan_insert").isEmpty());
    EXPECT_EQ(messages.lastBox().text, QStringLiteral("Carton Number is Required."));
}

TEST_F(PurchaseOrderScreensTest, TheLinePickerConvertsOnlyWithAReceipt)
{
    frmQueryPO dialog;
    ctl<QLineEdit>(&dialog, "txtClient")->setText(QStringLiteral("ACME"));
    ctl<QLineEdit>(&dialog, "txtPO")->setText(QStringLiteral("PO-1"));
    db.clearCalls();
    dialog.cmdImportPO_Click();
    EXPECT_EQ(messages.lastBox().text, QStringLiteral("Please Specify Receipt Number."));
    EXPECT_TRUE(db.callsTo("convert_po2receipt").isEmpty());
    // Hands over the receipt number by its key, which is the one thing missing for the conversion;
    // client and order stay as typed, and the same click now sends the call.
    dialog.takeValues({{querypo::Receipt, QStringLiteral("RC1")}});
    // A status of 1 is a warning that counts as a save for a purchase order header. Here it means
    // that nothing was converted, so it must look like a failure to the user.
    db.answer("convert_po2receipt", kStatus, {{1, "Nothing left to receive.", ""}});
    dialog.cmdImportPO_Click();
    EXPECT_EQ(db.callsTo("convert_po2receipt").value(0),
              QStringLiteral("convert_po2receipt  N'ACME',  N'RC1',  N'PO-1',  N'CLERK1'"));
    EXPECT_EQ(iconOf(messages.lastBox()), Msg::Critical) << "a warning is shown as a failure";
    EXPECT_TRUE(Tag(ctl<FlexGrid>(&dialog, "Grid")).isEmpty()) << "a conversion hands no line back";
}

// The receipt's line picker opened through the pickers: it shows the order
// given, answers the chosen line's cells, and a cancel answers no line.
TEST_F(PurchaseOrderScreensTest, TheLinePickerOpenerHandsTheOrderAndReadsTheChosenLine)
{
    // The picker hands cells back by position, so the names c5 to c10 don't matter, but their
    // number does. Column 0, the mark, isn't handed back: the line number in column 1 becomes
    // result[0] and the value "10" in column 10 becomes result[9].
    db.answer("get_po_detail", {"mark", "line_no", "item_no", "qty", "uom", "c5", "c6", "c7", "c8", "c9", "c10"},
              {{"", "3", "RICE-5KG", "12", "BAG", "5", "6", "7", "8", "9", "10"}});
    QStringList result;
    // Registered before the opener is called, since the opener doesn't return until its dialog is
    // closed; without a handler in place nothing would press a button.
    handleNextModal([](QWidget *modal) {
        EXPECT_EQ(ctl<QLineEdit>(modal, "txtClient")->text(), QStringLiteral("ACME"));
        EXPECT_EQ(ctl<QLineEdit>(modal, "txtPO")->text(), QStringLiteral("PO-1"));
        ctl<FlexGrid>(modal, "Grid")->setRow(1);
        ctl<QPushButton>(modal, "cmdSelect")->click();
    });
    Show_Query_PO({QStringLiteral("ACME"), QStringLiteral("PO-1"), QStringLiteral("frmReceipt"), QStringLiteral("RC1")},
                  result);
    const QString shown = db.callsTo("get_po_detail").value(0);
    EXPECT_TRUE(shown.contains(QStringLiteral("N'ACME',  N'PO-1'"))) << shown.toStdString();
    ASSERT_GE(result.size(), 11);
    // Entry 10, behind the ten cells, tells whether a line was chosen. A caller has to look at it
    // first, because after a cancel the list still has its eleven entries, with empty text in the
    // chosen line's places.
    EXPECT_EQ(result[10], QStringLiteral("SELECTED"));
    EXPECT_EQ(result.mid(0, 4), (QStringList{"3", "RICE-5KG", "12", "BAG"}));
    EXPECT_EQ(result[9], QStringLiteral("10"));

    QStringList cancelled;
    handleNextModal([](QWidget *modal) { ctl<QPushButton>(modal, "cmdAbort")->click(); });
    Show_Query_PO({QStringLiteral("ACME"), QStringLiteral("PO-1"), QStringLiteral("frmReceipt"), QStringLiteral("RC1")},
                  cancelled);
    ASSERT_GE(cancelled.size(), 11);
    EXPECT_TRUE(cancelled[10].isEmpty()) << "a cancel answers no line";
    EXPECT_TRUE(cancelled[0].isEmpty());
}

TEST_F(PurchaseOrderScreensTest, AReturnsAdviceIsReleasedOnlyFromDataEntry)
{
    auto *form = open<frmMRA>(QStringLiteral("frmMRA"), QStringLiteral("mnuMRA"));
    ASSERT_NE(form, nullptr);
    ctl<LookupCombo>(form, "cboClient")->setEditText(QStringLiteral("ACME"));
    ctl<LookupCombo>(form, "cboMRAref")->setEditText(QStringLiteral("MRA0000001"));
    // Differs from the real status in its letter case alone, and the release is refused: the
    // comparison is exact, so whatever sets this label must write DATA ENTRY in capitals.
    ctl<QLabel>(form, "lblStatus")->setText(QStringLiteral("Data Entry"));
    db.clearCalls();
    form->cmdRelease_Click();
    EXPECT_EQ(messages.lastBox().text, QStringLiteral("MRA Memo already released or closed."));
    EXPECT_TRUE(db.callsTo("mra_authorise").isEmpty());

    ctl<QLabel>(form, "lblStatus")->setText(QStringLiteral("DATA ENTRY"));
    // The new status is taken from this answer and not assumed by the form. This procedure's
    // columns have no sqlmsg2, so the shared column list doesn't fit here.
    db.answer("mra_authorise", {"SQLstatus", "sqlmsg", "Status"}, {{0, "Authorised.", "RELEASED"}});
    form->cmdRelease_Click();
    EXPECT_EQ(ctl<QLabel>(form, "lblStatus")->text(), QStringLiteral("RELEASED"));

    // Printing needs client, customer and reference, in that order.
    ctl<LookupCombo>(form, "cboCustomer")->setEditText(QString());
    form->Print_Report(true);
    EXPECT_EQ(messages.lastBox().text, QStringLiteral("Error! Customer must be specified."));
}

} // namespace
