// The receipt header: client change, defaults, clear, load, save, delete,
// the receipt type and location assign rules, and the receipt notes.
#include "inbound/frmReceipt.h"

#include "inbound/ReceiptRules.h"
#include "inbound/ReceiptShared.h"

#include "core/Messages.h"
#include "core/Session.h"
#include "core/DateBoxes.h"
#include "core/Config.h"
#include "core/ControlState.h"
#include "core/Executor.h"
#include "core/FlexGrid.h"
#include "core/LookupCombo.h"
#include "core/ScreenFramework.h"
#include "core/SqlValue.h"
#include "core/TypeCodes.h"
#include "output/DocumentPrint.h"
#include "output/ReportClass.h"
#include "pickers/CodeChecks.h"
#include "pickers/ListHelpers.h"
#include "pickers/MasterCombos.h"
#include "pickers/MasterReads.h"

#include <QDate>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>

namespace wms {

using namespace TypeCode;
using namespace receipt;

namespace {

// Carries a receipt header through its life: choosing a client, setting defaults, clearing,
// loading, saving, deleting and printing. A valid client brings its settings and then the
// defaults, which choose warehouse, receipt type and location assignment by calling the same
// handlers a user's choice would. Order matters there: the warehouse fills the station and
// operator lists, and the type rules end in cboLocAssign_Click, which sets Manual_Putaway and the
// operator box. New_Receipt tells a fresh header from a stored one, and the tag of txtDate holds
// the ISO date that is saved, while its text is for display.
void selectIfListed(QComboBox *combo, const QString &text)
{
    // The result is dropped on purpose: an unlisted value is not added to the list, unlike the
    // warehouse and the check-in station in Load_Receipt_Header.
    Find_In_List(text, combo);
}
} // namespace

void frmReceipt::cboClient_LostFocus()
{
    const QString code = client();
    // Written back so that the box shows the same code the look-ups below use.
    cboClient->setCurrentText(code);
    // Whatever the client's length, its settings are the only ones in force:
    // no client, or one not on file, leaves none of the previous client's.
    Clear_Client_Settings();
    if (code.isEmpty()) {
        fraHeader->setEnabled(false);
        return;
    }
    // The name doubles as the test for existence, so a client stored with a blank name is refused
    // as well.
    if (Get_Client_Field(code, QStringLiteral("client_name")).isEmpty()) {
        Show_Message(QStringLiteral("Specified Client ID invalid."), QString(), Msg::Critical);
        fraHeader->setEnabled(false);
        return;
    }
    // Also enables fraHeader again at its end, which lifts the lock left by an earlier invalid
    // code.
    Set_Receipt_Defaults();
    cmdJobCost->setEnabled(Get_Client_Parameter(code, QString(), QStringLiteral("CLIENT_PARAMETER"), QStringLiteral("JOB_COSTING")) == u"Y");
    // "N" is the client saying no export, as much as a blank.
    const QString exportReceipt =
        Get_Client_Parameter(code, QString(), QStringLiteral("CLIENT_PARAMETER"), QStringLiteral("EXPORT_RECEIPT")).trimmed();
    // Blank, "N" and "n" switch the export off; any other value switches it on.
    cmdExportReceiptData->setEnabled(!exportReceipt.isEmpty() && exportReceipt.toUpper() != u"N");
    Inship_Export_Mode = Generic_Lookup(code, QStringLiteral("interface_export_inship"), QStringLiteral("client_master"), QString()).trimmed();
    Email_Receipt_Procedure =
        Get_Client_Parameter(code, QString(), QStringLiteral("EMAIL_PARAMETER"), QStringLiteral("EMAIL_RECEIPT_PROCEDURE"));
    Clear_Check_In_Station =
        Get_Client_Parameter(code, QString(), QStringLiteral("CLIENT_PARAMETER"), QStringLiteral("CLEAR_CHECKIN")) == u"Y";
    Clear_Item_Data =
        Get_Client_Parameter(code, QString(), QStringLiteral("CLIENT_PARAMETER"), QStringLiteral("CLEAR_ITEMDATA")) == u"Y";
    // The three parts are joined in the order start, pallet, end, so "[", "P" and "]" would give
    // the prefix "[P]". A part the client has not set adds nothing.
    Pallet_Scan_Prefix.clear();
    for (const char *part : {"DATA_IDENTIFIER_START", "DATA_IDENTIFIER_PALLET", "DATA_IDENTIFIER_END"})
        Pallet_Scan_Prefix += Get_Client_Parameter(code, QString(), QStringLiteral("CLIENT_APP_IDENTIFIER"), QString::fromLatin1(part));
    // Once a valid client is in, Tab no longer stops at this box, though a click still does.
    cboClient->setFocusPolicy(Qt::ClickFocus);
}

// Must reset every setting that cboClient_LostFocus reads from the client. That method returns
// early for a blank or unknown code and relies on this reset; a setting added there and not here
// would carry over from the previous client.
void frmReceipt::Clear_Client_Settings()
{
    cmdJobCost->setEnabled(false);
    cmdExportReceiptData->setEnabled(false);
    Inship_Export_Mode.clear();
    Email_Receipt_Procedure.clear();
    Clear_Check_In_Station = false;
    Clear_Item_Data = false;
    Pallet_Scan_Prefix.clear();
}

void frmReceipt::Set_Receipt_Defaults()
{
    const QString code = client();
    cboReceiptNo->clear();
    Load_Shipment_Combo(cboShipment, QStringLiteral("IMPORT"), QStringLiteral("CLOSED"), code);
    Load_Warehouse_Combo(cboWarehouse, code, QString());
    if (cboWarehouse->count() > 0) {
        cboWarehouse->setCurrentIndex(0);
        // Fills the check-in stations and operators for the chosen warehouse, which the type and
        // location rules below work on.
        cboWarehouse_Click();
    }
    // Without a warehouse the stations of the previous client must not stay on offer.
    if (cboWarehouse->currentText().trimmed().isEmpty())
        cboCheckIn->clear();
    QString type = Get_Client_Parameter(code, QString(), QStringLiteral("CLIENT_PARAMETER"), QStringLiteral("DEFAULT RCPTTYPE"));
    // The client's own default comes first; the system setting is asked only when that is blank.
    if (type.trimmed().isEmpty())
        type = Read_System_Config(QStringLiteral("DEFAULT RCPTTYPE"), QString());
    if (Find_In_List(type, cboReceiptType))
        cboReceiptType_Click();
    Default_Location_Assign =
        Get_Client_Parameter(code, QString(), QStringLiteral("CLIENT_PARAMETER"), QStringLiteral("DEFAULT_LOCATION_ASSIGN"));
    if (Default_Location_Assign.trimmed().isEmpty())
        Default_Location_Assign = Read_System_Config(QStringLiteral("DEFAULT_LOCATION_ASSIGN"), QString());
    // Applied after the type rules, so a default found in the list replaces the assignment those
    // rules have just chosen.
    if (Find_In_List(Default_Location_Assign, cboLocAssign))
        cboLocAssign_Click();
    const bool va = Check_Value_Add_Activity(code);
    cmdVAService->setEnabled(va);
    // Kept so that Clear_Receipt_Header can put both check-in buttons back to this state after a
    // type rule has disabled them.
    Check_In_Allowed = va;
    fraHeader->setEnabled(true);
}

void frmReceipt::Clear_Receipt_Header()
{
    New_Receipt = true;
    // Runs before the boxes are emptied, because it selects a warehouse, type and station of its
    // own; the lines below then clear what a new receipt must not start with.
    Set_Receipt_Defaults();
    Set_Control_Locked(cboReceiptNo, false);
    Checklist_Printed = false;
    cboWarehouse->setEnabled(true);
    cboCheckIn->setEnabled(true);
    cboPalletType->setCurrentIndex(-1);
    txtPalletQty->clear();
    m_header.clear();
    cboReceiptNo->clear();
    cboReceiptNo->setCurrentText(QString());
    const QDate today = QDate::currentDate();
    // Save_Receipt_Header reads this tag and not the displayed text, so the two must be set
    // together.
    setTag(txtDate, today.toString(Qt::ISODate));
    txtDate->setText(longDateText(today));
    Initial_Receipt_Date = Tag(txtDate);
    txtStatus->setText(Mode_Status);
    cboPurchase->clear();
    cboPurchase->setCurrentText(QString());
    cboDocRef->clear();
    cboDocRef->setCurrentText(QString());
    for (QLineEdit *e : {txtSupplier, txtETA, txtCustomer})
        e->clear();
    Shipment_Remarks.clear();
    cboShipment->setCurrentIndex(cboShipment->count() > 0 ? 0 : -1);
    // The defaults above have just picked a station; a client with this setting wants the clerk to
    // choose it each time.
    if (Clear_Check_In_Station)
        cboCheckIn->clear();
    cboZone->setCurrentIndex(cboZone->count() > 0 ? 0 : -1);
    cboSalesOrder->setCurrentIndex(-1);
    for (QComboBox *c : {cboTrucker, cboContainer, cboPallet}) {
        c->clear();
        c->setCurrentText(QString());
    }
    // Down to a single row, which drops the lines of the receipt shown before.
    Grid->setRows(1);
    cboClient->setEnabled(true);
    cmdCheckIn->setEnabled(Check_In_Allowed);
    cmdLineCheckIn->setEnabled(Check_In_Allowed);
    cboReceiptType->setEnabled(true);
    fraClient->setEnabled(true);
    // A cleared header is a new receipt: a notice fetched before no longer holds the pages.
    tabPage->setEnabled(true);
    // Load_Receipt_Header enables it again for a closed receipt that has no debit note yet.
    cmdDebitNote->setEnabled(false);
}

void frmReceipt::Load_Receipt_Header(const QString &clientCode, const QString &number, const QString &thirdKey)
{
    if (clientCode.trimmed().isEmpty() || number.trimmed().isEmpty())
        return;
    const auto rows = ExecuteSQL(Procedure_Call_Text(QStringLiteral("get_receipt_master"))
                                     .arg(clientCode, C)
                                     .arg(number, C)
                                     .arg(thirdKey, C));
    if (!rows || rows->rowCount() == 0) {
        titledBox(QStringLiteral("Receipt Number not found."), Msg::Critical);
        // Only the number is dropped and the header marked as new; the other boxes keep their
        // contents.
        cboReceiptNo->setCurrentText(QString());
        New_Receipt = true;
        return;
    }
    // A column the procedure does not return reads as blank instead of failing the load.
    auto col = [&](QStringView name) { return rows->hasColumn(name) ? rows->text(0, name) : QString(); };
    Shipment_Remarks.clear();
    const QString type = col(u"receipt_type");
    // The manual type overrides the stored flag, so such a receipt loads with manual assignment
    // whatever was saved.
    const QString assign = type == kManual ? kManual : col(u"loc_assign_flag");
    // Selected before the type, because cboReceiptType_Click passes the current assignment to the
    // rules as one of their inputs.
    if (Find_In_List(assign, cboLocAssign))
        cboLocAssign_Click();
    if (Find_In_List(type, cboReceiptType))
        cboReceiptType_Click();
    // Taken from the box once more, since the handlers above run only for values found in their
    // lists.
    Manual_Putaway = cboLocAssign->currentText() == kManual;
    cboReceiptNo->setCurrentText(col(u"receipt_no"));
    // The item drop-down reads this tag: "Y" restricts its search to the items of this receipt.
    setTag(cboReceiptNo, col(u"asn_flag"));
    lblASN->setText(col(u"asn_flag"));
    // The first ten characters are the date part, so a time behind it does not spoil the parsing.
    // An unreadable date leaves an empty tag, and saving is then refused until a date is given.
    const QDate date = QDate::fromString(col(u"receipt_date").left(10), Qt::ISODate);
    setTag(txtDate, date.isValid() ? date.toString(Qt::ISODate) : QString());
    txtDate->setText(longDateText(date));
    Initial_Receipt_Date = Tag(txtDate); // a refused change goes back to the stored date
    const QString operatorId = col(u"putaway_operator");
    const QString status = col(u"status");
    // A warehouse no longer in the list is put on top, so the receipt shows and saves the one it
    // was stored with.
    if (!Find_In_List(col(u"warehouse"), cboWarehouse)) {
        cboWarehouse->insertItem(0, col(u"warehouse"));
        cboWarehouse->setCurrentIndex(0);
    }
    // Reloads the station and operator lists, so the receipt's own station and operator can only
    // be selected after this.
    cboWarehouse_Click();
    Set_Combo_Text(cboPurchase, col(u"client_po_no"));
    m_header.load(*rows);
    selectIfListed(cboShipment, col(u"shipment_no"));
    txtETA->setText(col(u"eta"));
    selectIfListed(cboCustomType, col(u"custom_type"));
    txtCustomer->setText(col(u"customer").trimmed().isEmpty() ? QString() : Get_Customer_Name(clientCode, col(u"customer")));
    // Must follow the reload above, or the inserted station would be wiped again. A blank station
    // is not added.
    if (!Find_In_List(col(u"receipt_station"), cboCheckIn) && !col(u"receipt_station").isEmpty()) {
        cboCheckIn->insertItem(0, col(u"receipt_station"));
        cboCheckIn->setCurrentIndex(0);
    }
    Set_Combo_Text(cboDocRef, col(u"receipt_ref_no"));
    selectIfListed(cboZone, col(u"zone"));
    Set_Combo_Text(cboTrucker, col(u"trucker"));
    New_Receipt = false;
    // Locked so that the number on screen stays that of the loaded receipt; Clear_Receipt_Header
    // unlocks it.
    Set_Control_Locked(cboReceiptNo, true);
    // An order or container missing from its list is inserted and selected, so saving does not
    // blank it. Blank values add no entry.
    for (const auto &[value, combo] : {std::pair{col(u"client_so_no"), cboSalesOrder}, std::pair{col(u"container"), cboContainer}}) {
        if (!value.trimmed().isEmpty() && !Find_In_List(value, combo)) {
            combo->insertItem(0, value);
            combo->setCurrentIndex(0);
        }
    }
    txtStatus->setText(status);
    txtSupplier->setText(Get_Supplier_Name(clientCode, cboSupplier->currentText()));
    // Comes late because the warehouse reload replaces the operator list, and cboLocAssign_Click
    // may deselect the operator.
    selectIfListed(cboOperator, operatorId);
    // A closed receipt with an empty debit note box enables the button; an existing note or any
    // other status disables it.
    cmdDebitNote->setEnabled(txtDebitNote->text().trimmed().isEmpty() && status == u"CLOSED");
    if (ASN_Mode != u"Y") {
        // Set both ways, so loading a released receipt frees the pages that an unreleased one had
        // blocked.
        tabPage->setEnabled(status != u"ASN ENTRY");
        if (status == u"ASN ENTRY")
            Show_Message(QStringLiteral("Receipt ASN is not release for Check In yet."),
                         QStringLiteral("Please release it first if correct."), Msg::Critical);
    }
}

bool frmReceipt::Save_Receipt_Header()
{
    const QDate date = QDate::fromString(Tag(txtDate), Qt::ISODate);
    if (!date.isValid()) {
        // A stored receipt without a date cannot be compared with today: it is given one first.
        Show_Message(QStringLiteral("Please specify Receipt Date."), QString(), Msg::Critical);
        return false;
    }
    if (date > QDate::currentDate()
        && askBox(Translate(QStringLiteral("Receipt Date is in advance. Continue?")), Msg::YesNo) != Msg::Yes)
        return false;
    // An empty number means that the procedure will create a receipt, hence the extra question. A
    // refusal puts the clerk in the number box to enter an existing one.
    if (receiptNo().isEmpty()
        && askBox(QStringLiteral("Update NEW receipt?"), Msg::YesNo | Msg::Question) != Msg::Yes) {
        Set_Focus_Safe(cboReceiptNo);
        return false;
    }
    // The arguments carry no names, so their order is the contract with the procedure. The blank
    // and constant ones hold their places; adding or dropping one shifts all that follow.
    Procedure_Call_Text call(QStringLiteral("update_receipt_master"));
    call.arg(client(), C)
        .arg(receiptNo(), C)
        .arg(cboCheckIn->currentText(), C)
        .arg(cboOperator->currentText(), C)
        .arg(cboWarehouse->currentText(), C)
        .arg(cboZone->currentText(), C)
        .arg(cboReceiptType->currentText(), C)
        .arg(m_header.text(QStringLiteral("carrier")), C)
        .arg(m_header.text(QStringLiteral("vehicle")), C)
        .arg(cboContainer->currentText(), C)
        .arg(Tag(txtDate), DATE)
        .arg(m_header.text(QStringLiteral("customer")), C)
        .arg(m_header.text(QStringLiteral("supplier")), C)
        .arg(cboShipment->currentText(), C)
        .arg(m_header.text(QStringLiteral("ship_mode")), C)
        .arg(m_header.text(QStringLiteral("awb_no")), C)
        .arg(m_header.text(QStringLiteral("hawb_no")), C)
        .arg(m_header.text(QStringLiteral("bl_no")), C)
        .arg(m_header.text(QStringLiteral("VESSEL")), C)
        .arg(txtETA->text(), DATE)
        .arg(cboPurchase->currentText(), C)
        .arg(cboSalesOrder->currentText(), C)
        .arg(cboDocRef->currentText(), C)
        .arg(m_header.text(QStringLiteral("remarks")), C)
        .arg(Mode_Status, C)
        .arg(signedOnUserId(), C)
        .arg(QStringLiteral("Y"), C)
        .arg(cboTrucker->currentText(), C)
        .arg(ASN_Mode, C)
        .arg(QString(), C)
        .arg(cboLocAssign->currentText(), C)
        .arg(cboCustomType->currentText(), C)
        .arg(m_header.text(QStringLiteral("custom_permit_no")), C)
        .arg(m_header.text(QStringLiteral("voyage_no")), C)
        .arg(m_header.text(QStringLiteral("seal_id")), C);
    // The header and its pallet movement stand or fall together.
    const QString typedNumber = cboReceiptNo->currentText();
    // Declared outside the transaction block because status and message are still needed after the
    // commit.
    Result_Protocol answer;
    {
        TransactionScope scope;
        answer = Result_Protocol::of(ExecuteSQL(call));
        // Without an answer there is no database message to show, so this case gets its own text,
        // apart from a refusal.
        if (!answer.answered) {
            TransactionScope::noteFailure();
            Show_Message(QStringLiteral("Receipt header not saved."), QStringLiteral("The database gave no answer."), Msg::Critical);
            return false;
        }
        if (!answer.done(true)) {
            TransactionScope::noteFailure();
            answer.show();
            return false;
        }
        // Must come before the pallet movement, which reads the number from this box. For a new
        // receipt this is where the assigned number first appears.
        cboReceiptNo->setCurrentText(answer.text(u"receipt_no"));
        Post_Pallet_Stock_Movement();
        // Post_Pallet_Stock_Movement returns nothing; its failure is noted on the transaction and
        // shows up here as a failed commit.
        if (!scope.commit()) {
            // The assigned number was not kept, so the typed one returns. Otherwise the next save
            // would take the receipt for an existing one and skip the question about a new
            // receipt.
            cboReceiptNo->setCurrentText(typedNumber);
            return false;
        }
    }
    // Set after the commit and before the check list test below, which reads the status from this
    // box.
    txtStatus->setText(answer.text(u"Status"));
    // A status above zero means saved with a remark, so it is shown as information and the method
    // goes on.
    if (answer.SQLstatus > 0)
        Show_Message(answer.sqlmsg, answer.sqlmsg2, Msg::Information);
    cboReceiptType->setEnabled(false);
    // Offered once per receipt, while its status is still data entry. The flag goes up whatever is
    // answered inside Print_Report, and Clear_Receipt_Header takes it down.
    if (Print_Check_List && !Checklist_Printed && txtStatus->text() == kDataEntry) {
        Print_Report(Print_Preview);
        Checklist_Printed = true;
    }
    cboClient->setEnabled(false);
    // Reads a new receipt back to show what the database stored; this also clears New_Receipt and
    // locks the number. An existing receipt is not read again.
    if (New_Receipt)
        Load_Receipt_Header(client(), receiptNo(), QString());
    return true;
}

// The pallets that came with the receipt, by type; blank fields keep what stands.
void frmReceipt::Post_Pallet_Stock_Movement()
{
    const auto rows = ExecuteSQL(Procedure_Call_Text(QStringLiteral("pallet_stock_movements_update"))
                                     .arg(signedOnUserId(), C)
                                     .arg(client(), C)
                                     .arg(receiptNo(), C)
                                     .arg(cboPalletType->currentText(), C)
                                     .arg(QStringLiteral("IN"), C)
                                     .arg(txtPalletQty->text(), N));
    const Result_Protocol a = Result_Protocol::of(rows);
    if (a.done(true))
        return;
    // Makes the caller's commit fail, so the header is not saved without its pallets.
    TransactionScope::noteFailure();
    a.show(true);
}

void frmReceipt::Delete_Receipt()
{
    if (askBox(Translate(QStringLiteral("Delete Current Receipt/ASN?")), Msg::YesNo) != Msg::Yes)
        return;
    // The screen is cleared only after a successful delete; a refused receipt stays in view.
    if (Run_Procedure(Procedure_Call_Text(QStringLiteral("delete_receipt")).arg(client(), C).arg(receiptNo(), C).arg(signedOnUserId(), C)))
        cmdClear();
}

void frmReceipt::cboReceiptType_Click()
{
    // The changes made below to the boxes can raise this handler again. The guard turns such
    // nested calls away, so one choice applies the rules once.
    if (m_inTypeRules)
        return;
    const inbound::ReceiptTypeRules r = inbound::receiptTypeRules(
        cboReceiptType->currentText(), signedOnUserId(), supportUserId(),
        cboLocAssign->currentText());
    // A type without rules leaves the controls exactly as they are.
    if (!r.applies)
        return;
    m_inTypeRules = true;
    // Back to a common starting state first, so nothing hidden or disabled by the previous type
    // survives into this one.
    Set_Control_Enabled(cboPallet, true);
    cmdPallet->setEnabled(true);
    cmdLineCheckIn->hide();
    cboLocAssign->setEnabled(true);
    cmdBreakBulk->hide();
    using Zone = inbound::ReceiptTypeRules::ZoneList;
    switch (r.zone) {
    case Zone::Empty:
        cboZone->clear();
        break;
    case Zone::NoSelection:
        cboZone->setCurrentIndex(-1);
        break;
    case Zone::DespatchStations:
        Load_WhseStation(cboZone, cboWarehouse->currentText(), QStringLiteral("DESPATCH"));
        // The first station, past the blank entry the list starts with.
        cboZone->setCurrentIndex(-1);
        // Stops as soon as an entry is selected: for a list of "", "D1", "D2" it takes index 1.
        // With nothing but blanks, no station is selected.
        for (int i = 0; i < cboZone->count() && cboZone->currentIndex() < 0; ++i)
            if (!cboZone->itemText(i).trimmed().isEmpty())
                cboZone->setCurrentIndex(i);
        break;
    case Zone::StorageZones:
        Load_Zone_Combo(cboZone, cboWarehouse->currentText(), true);
        break;
    case Zone::Keep:
        break;
    }
    Set_Control_Enabled(cboZone, r.zoneEnabled);
    if (r.clearCustomer) {
        cboCustomer->setCurrentText(QString());
        txtCustomer->clear();
    }
    Set_Control_Enabled(cboCustomer, r.customerEnabled);
    if (r.clearSalesOrder)
        cboSalesOrder->clear();
    if (r.deselectSalesOrder)
        cboSalesOrder->setCurrentIndex(-1);
    Set_Control_Enabled(cboSalesOrder, r.salesOrderEnabled);
    if (!r.forcedLocAssign.isEmpty())
        Find_In_List(r.forcedLocAssign, cboLocAssign);
    Set_Control_Enabled(cboLocAssign, r.locAssignEnabled);
    cmdBreakBulk->setVisible(r.breakBulkVisible);
    if (r.lineCheckInShown) {
        cmdLineCheckIn->show();
        // Shown but not usable yet; clearing the header enables it when Check_In_Allowed is set.
        cmdLineCheckIn->setEnabled(false);
    }
    if (r.clearPallets) {
        cboPallet->clear();
        cboPallet->setCurrentText(QString());
    }
    m_inTypeRules = false;
    // Called by hand, so that an assignment forced above takes effect on Manual_Putaway, the
    // button text and the operator.
    cboLocAssign_Click();
    // Has to follow cboLocAssign_Click, which disables and deselects the operator when the
    // assignment is not manual. The signed-on user is preferred, then the first entry.
    if (r.operatorSelectsUser) {
        cboOperator->setEnabled(true);
        if (!Find_In_List(signedOnUserId(), cboOperator) && cboOperator->count() > 0)
            cboOperator->setCurrentIndex(0);
    }
    if (r.checkInDisabled)
        cmdCheckIn->setEnabled(false);
    if (r.rerunInputMethod)
        tabInputMethod_Click();
}

void frmReceipt::cboLocAssign_Click()
{
    Manual_Putaway = cboLocAssign->currentText() == kManual;
    Set_Control_Enabled(cboOperator, Manual_Putaway);
    if (Manual_Putaway) {
        cmdCheckIn->setText(Translate(QStringLiteral("Confirm Receipt")));
        // An operator already chosen is kept; only a blank box is filled with the signed-on user.
        if (cboOperator->currentText().trimmed().isEmpty())
            Set_Combo_Text(cboOperator, signedOnUserId());
    } else {
        cmdCheckIn->setText(Translate(QStringLiteral("CheckIn Receipt")));
        // Without manual put-away a receipt names no operator, so a choice left from before is
        // dropped.
        cboOperator->setCurrentIndex(-1);
    }
}

void frmReceipt::cboWarehouse_Click()
{
    // Noted before the list is reloaded, which loses the selection. The operator is chosen again
    // below if the new warehouse lists the same name.
    const QString noted = cboOperator->currentText();
    Load_WhseStation(cboCheckIn, cboWarehouse->currentText(), QStringLiteral("CHECK-IN"));
    // Station lists start with a blank entry, so index 1 is the first real station: "", "IN1",
    // "IN2" gives IN1. A list holding just the blank is left alone.
    if (cboCheckIn->count() > 1)
        cboCheckIn->setCurrentIndex(1);
    Load_Task_Operator_Combo(cboOperator, cboWarehouse->currentText(), client(), QStringLiteral("S"), QStringLiteral("Y"));
    if (!noted.trimmed().isEmpty())
        Find_In_List(noted, cboOperator);
}

void frmReceipt::Print_Report(bool preview)
{
    const QString clientCode = client();
    const QString number = receiptNo();
    if (number.isEmpty()) {
        Show_Message(QStringLiteral("Please specify Receipt Number."), QString(), Msg::Critical);
        return;
    }
    QString templateName;
    // On the costing page the template does not depend on the receipt's status.
    if (Page_Key == u"COSTING") {
        templateName = Get_System_Report_Template(QStringLiteral("SYSRPT - GOODS RECEIPT NOTE (COSTING)"));
    } else {
        const QString status = txtStatus->text().trimmed();
        if (status == u"ASN ENTRY") {
            templateName = Get_System_Report_Template(QStringLiteral("SYSRPT - ASN ADVICE"));
        } else if (status == kDataEntry) {
            // Yes prints the check list, No the goods receipt note, and Cancel ends without a
            // report.
            const int answer = askBox(QStringLiteral("Print Check List? (Else GRN)"), Msg::YesNoCancel);
            if (answer == Msg::Cancel)
                return;
            templateName = Get_Report_Template(clientCode,
                                               answer == Msg::Yes ? QStringLiteral("REPORT_TEMPLATE_CHECKLIST")
                                                                  : QStringLiteral("REPORT_TEMPLATE_GRN"),
                                               QString(), true);
        } else {
            templateName = Get_Report_Template(clientCode, QStringLiteral("REPORT_TEMPLATE_GRN"), QString(), true);
        }
    }
    ReportClass &report = Report_Engine();
    // The template and both parameters are set before the report runs; they go by position, 1 for
    // the client and 2 for the receipt number.
    report.reportName(templateName);
    report.Parm_List(1, clientCode);
    report.Parm_List(2, number);
    if (preview)
        report.Preview_Report();
    else
        report.Print_Report();
}

} // namespace wms
