// The dialogs a receipt line is handed to from the detail page: scanning,
// serials, the purchase order's lines, attributes, putaway locations, labels,
// size/colour/class, the next customs lot and the user-defined fields.
#include "inbound/ReceiptDetailPage.h"

#include "inbound/ReceiptHeaderPage.h"
#include "inbound/ReceiptShared.h"
#include "inbound/frmReceiptScan.h"
#include "inbound/ReceiptState.h"

#include "core/MainFrame.h"
#include "core/DialogExchange.h"
#include "core/DialogParent.h"
#include "core/ControlState.h"
#include "core/ControlText.h"
#include "core/DateBoxes.h"
#include "core/Decimal.h"
#include "core/Executor.h"
#include "core/FlexGrid.h"
#include "core/KeyBox.h"
#include "core/LookupCombo.h"
#include "core/Messages.h"
#include "core/ResultSet.h"
#include "core/ScreenKit.h"
#include "core/ScreenRegistry.h"
#include "core/Session.h"
#include "core/SqlValue.h"
#include "core/Tag.h"
#include "core/TypeCodes.h"
#include "core/ValueHelpers.h"
#include "pickers/CodeChecks.h"
#include "pickers/DialogOpeners.h"
#include "pickers/ListHelpers.h"
#include "pickers/Lookup.h"
#include "pickers/MasterReads.h"
#include "pickers/Numbering.h"
#include "pickers/ProductConfig.h"
#include "pickers/WholeLooseQuantity.h"
#include "output/DirectLabelUtility.h"

#include <QDialog>
#include <QLineEdit>

namespace wms {

using namespace TypeCode;
using namespace receipt;

// Shared by both scan buttons; the Qualified entry is "Y" for one and empty for the other. The
// checks belong to the callers, as nothing is tested here.
void ReceiptDetailPage::openScanDialog(bool qualified)
{
    exchangeWithDialog(QStringLiteral("frmReceiptScan"), {{receiptscan::Client, m_header->clientText()},
                                                          {receiptscan::ReceiptNo, m_header->receiptNoText()},
                                                          {receiptscan::Pallet, cboPallet->currentText()},
                                                          {receiptscan::LineNo, txtLineNo->text()},
                                                          {receiptscan::Location, cboLocation->currentText()},
                                                          {receiptscan::Qualified, qualified ? QStringLiteral("Y") : QString()}});
    // Runs however the dialog ended, since no result is looked at here.
    m_shell->cmdGet();
}

// The checks run in order and stop at the first that fails, so the user gets one message at a
// time. A location is demanded only under manual assignment. The enabled state of cmdSerial stands
// for a serial controlled item, as Apply_Item_Defaults sets it.
void ReceiptDetailPage::cmdScan_Click()
{
    if (receiptNo().isEmpty())
        refuseAt(m_header->receiptBox(), QStringLiteral("Receipt Header must be specified."), QString(), Msg::Critical);
    else if (cboPallet->currentText().trimmed().isEmpty())
        refuseAt(cboPallet, QStringLiteral("Please specify pallet number that is being check in."), QString(), Msg::Critical);
    else if (m_header->manualAssign() && cboLocation->currentText().trimmed().isEmpty())
        refuseAt(cboLocation, QStringLiteral("Please specify putaway location."), QString(), Msg::Critical);
    else if (cmdSerial->isEnabled())
        Show_Message(QStringLiteral("Item is serial number controlled."), QStringLiteral("Receipt Scan is not suitable,"),
                     Msg::Critical);
    else
        openScanDialog(false);
}

// Makes the same checks as cmdScan_Click except the one for serials, so a serial controlled item
// may go through the qualified scan.
void ReceiptDetailPage::cmdQbarcode_Click()
{
    if (receiptNo().isEmpty())
        refuseAt(m_header->receiptBox(), QStringLiteral("Please specify Receipt Number."), QString(), Msg::Critical);
    else if (cboPallet->currentText().trimmed().isEmpty())
        refuseAt(cboPallet, QStringLiteral("Please specify pallet number that is being check in."), QString(), Msg::Critical);
    else if (m_header->manualAssign() && cboLocation->currentText().trimmed().isEmpty())
        refuseAt(cboLocation, QStringLiteral("Please specify putaway location."), QString(), Msg::Critical);
    else
        openScanDialog(true);
}

void ReceiptDetailPage::cmdSerial_Click()
{
    // The serials are counted against the line's whole quantity.
    if (!foldWholeQuantity())
        return;
    // Faults are gathered here and shown together. With no pallet, no item and a quantity of 0,
    // outside manual assignment, the text becomes "Invalid Pallet, Item Code or Quantity = ZERO".
    QString m;
    auto add = [&m](const QString &name) { m = m.trimmed().isEmpty() ? QStringLiteral("Invalid ") + name : m + QStringLiteral(", ") + name; };
    if (client().isEmpty())
        m = QStringLiteral("Invalid Client");
    if (!m_header->manualAssign() && cboPallet->currentText().trimmed().isEmpty())
        add(QStringLiteral("Pallet"));
    // Under manual assignment the location is what must be given; a blank pallet is no fault and
    // gets a new number. That number stays in the box even when a later check stops the click.
    if (m_header->manualAssign()) {
        if (cboLocation->currentText().trimmed().isEmpty())
            add(QStringLiteral("Location"));
        if (cboPallet->currentText().trimmed().isEmpty())
            cboPallet->setCurrentText(New_Pallet_ID());
    }
    if (cboItemNo->currentText().trimmed().isEmpty())
        add(QStringLiteral("Item Code"));
    if (Decimal::typed(txtQty2->text()).isZero())
        m = m.trimmed().isEmpty() ? QStringLiteral("Quantity = ZERO") : m + QStringLiteral(" or ") + QStringLiteral("Quantity = ZERO");
    if (!m.isEmpty()) {
        titledBox(m, Msg::Critical);
        return;
    }
    OwnedDialog<QWidget> dialog(ScreenRegistry::instance().create(QStringLiteral("frmSerialUpdate")));
    if (!dialog) {
        Show_Message(dialogNotAvailableText(QStringLiteral("frmSerialUpdate")));
        return;
    }
    // The dialog reaches the receipt screen through this property. It is stored as a plain QObject
    // pointer, so it has to be read back as that type.
    dialog->setProperty("frmCaller", QVariant::fromValue(static_cast<QObject *>(m_shell)));
    if (auto *d = qobject_cast<QDialog *>(dialog.get()))
        d->exec();
    // Tested again because the dialog may have been destroyed while it ran its own event loop.
    if (!dialog)
        return;
    const auto *countBox = dialog->findChild<QLineEdit *>(QStringLiteral("txtSerialCount"));
    // A missing count box, or text that is no whole number, counts as 0.
    const int count = countBox ? countBox->text().toInt() : 0;
    // The count has been copied by now. countBox points into the dialog and must not be used after
    // this.
    dialog.reset();
    // A line that already has a number takes the count as its quantity: 10 typed and 8 serials
    // saves 8, and no serials deletes the line. A new line is saved only when both agree, so 10
    // typed and 8 serials leaves it on screen unsaved.
    if (!txtLineNo->text().trimmed().isEmpty() || Decimal::typed(txtQty2->text()) == Decimal(count)) {
        txtQty2->setText(QString::number(count));
        if (count != 0)
            Save_Receipt_Line();
        else
            Delete_Receipt_Line();
    }
    // Apply_Item_Defaults holds check-in back for a serial controlled item under manual
    // assignment; it opens here once the serial dialog has been through.
    cmdLineCheckIn->setEnabled(m_header->manualAssign());
}

void ReceiptDetailPage::cmdQueryPO_Click()
{
    if (client().isEmpty()) {
        refuseAt(m_header->clientBox(), QStringLiteral("Please specify Client."), Msg::Critical);
        return;
    }
    if (cboLinePO->currentText().trimmed().isEmpty()) {
        refuseAt(cboLinePO, QStringLiteral("Please specify purchase order."), Msg::Critical);
        return;
    }
    QStringList result;
    Show_Query_PO({m_header->clientText(), cboLinePO->currentText(), m_shell->objectName(), m_header->receiptNoText()}, result);
    // The dialog may hand back a shorter list. Padding it to 11 entries keeps at(10) and the reads
    // below within range.
    while (result.size() < 11)
        result << QString();
    // A dialog closed without choosing a line keeps the line as typed; the
    // grid still shows any lines the order was converted into.
    if (result.at(10) != u"SELECTED") {
        Load_Receipt_Lines();
        return;
    }
    // Must come before the values are filled in: it clears the quantity, may clear the attributes,
    // and fills the unit list that the next line searches. Run later, it would wipe what the
    // chosen order line brought.
    Apply_Item_Defaults();
    Find_In_List(result.at(1), cboUOM2);
    txtQty2->setText(result.at(2));
    // The tag keeps the quantity handed over even after the user edits the box.
    setTag(txtQty2, result.at(2));
    Find_In_List(result.at(3), cboGrade);
    txtLotNo->setText(result.at(4));
    txtBatchNo->setText(result.at(5));
    txtExpiry->setText(result.at(6));
    txtProdDate->setText(result.at(7));
    Load_Receipt_Lines();
}

void ReceiptDetailPage::cmdAttribute_Click()
{
    // Without an item there is nothing to generate attributes for, so the click is passed over
    // without a message.
    if (cboItemNo->currentText().trimmed().isEmpty())
        return;
    // The generator's keys (mode, then the line), by name: this folder does
    // not include the product master's.
    exchangeWithDialog(QStringLiteral("frmAttributeGenerator"),
                       {{QStringLiteral("mode"), Tag(cmdAttribute)},
                        {QStringLiteral("client"), client()},
                        {QStringLiteral("document"), receiptNo()},
                        {QStringLiteral("reference"), m_header->documentRef()},
                        {QStringLiteral("item"), cboItemNo->currentText()},
                        {QStringLiteral("uom"), cboUOM2->currentText()},
                        {QStringLiteral("currency"), cboCurrency->currentText()},
                        {QStringLiteral("value"), mskUnitCost->text()},
                        {QStringLiteral("lot"), txtLotNo->text()},
                        {QStringLiteral("batch"), txtBatchNo->text()},
                        {QStringLiteral("size"), txtSize->text()},
                        {QStringLiteral("grade"), cboGrade->currentText()},
                        {QStringLiteral("prod_date"), txtProdDate->text()},
                        {QStringLiteral("expiry"), txtExpiry->text()},
                        {QStringLiteral("pallet"), cboPallet->currentText()},
                        {QStringLiteral("location"), cboLocation->currentText()}});
    // No value is taken back from the dialog; the lines are read again to show whatever it stored.
    Load_Receipt_Lines();
}

void ReceiptDetailPage::cmdLocation_Click()
{
    auto dialog = makeDialog(QStringLiteral("frmLocationHelp"));
    if (!dialog)
        return;
    // The dialog starts in the receipt's warehouse, and the client travels in the tag of the same
    // box.
    if (auto *w = dialog->findChild<QWidget *>(QStringLiteral("txtWarehouse"))) {
        setControlText(w, m_header->warehouse());
        setTag(w, client());
    }
    showModal(dialog.get());
    if (!dialog)
        return;
    // The grid is disabled while the choice is put into the boxes and enabled again at the end.
    // Any return added between the two would leave it disabled.
    enableKeepingFocus(Grid, false);
    const auto *select = dialog->findChild<QWidget *>(QStringLiteral("cmdSelect"));
    const auto *locations = dialog->findChild<QWidget *>(QStringLiteral("grdLocation"));
    // The answer comes back in tags: "Y" on the select button means a location was chosen, and the
    // grid's tag holds it. Otherwise the location and pallet stay as they were.
    if (select && locations && Tag(select) == u"Y") {
        cboLocation->setCurrentText(Tag(locations));
        // Where the location serves as the pallet, warehouse W1 and location A01 give pallet
        // W1-A01. It is set here because this choice does not pass through the location box being
        // left, where cboLocation_LostFocus would do it.
        if (m_state.Location_Pallet)
            cboPallet->setCurrentText(m_header->warehouse() + u'-' + cboLocation->currentText());
    }
    dialog.reset();
    enableKeepingFocus(Grid, true);
}

void ReceiptDetailPage::cmdLabelUtility_Click()
{
    // Labels are asked for by line number, so a line not yet saved has none to print.
    if (txtLineNo->text().trimmed().isEmpty())
        return;
    exchangeWithDialog(QStringLiteral("frmLabelUtility"), {{labelutility::Client, client()},
                                                           {labelutility::DocumentType, QStringLiteral("RECEIPT")},
                                                           {labelutility::OrderNo, receiptNo()},
                                                           {labelutility::LineNo, txtLineNo->text()},
                                                           {labelutility::ItemNo, cboItemNo->currentText()},
                                                           {labelutility::LabelsRequired, txtQty2->text()}});
}

void ReceiptDetailPage::cmdSizeColorClass_Click(int index)
{
    // The order size, colour, class must match the cmdSizeColorClass buttons, whose tags tell the
    // list what to offer. The index is checked before either array is read.
    QLineEdit *const targets[] = {txtSize, txtColor, txtClass};
    if (index < 0 || index > 2)
        return;
    Popup_Select(QStringLiteral("SIZECOLORCLASS"), targets[index], Tag(cmdSizeColorClass[index]), client(),
                 cboItemNo->currentText());
}

void ReceiptDetailPage::cmdLotNo_Click()
{
    if (receiptNo().isEmpty())
        return;
    txtLotNo->setText(Get_Next_Custom_Lot(m_header->warehouse(), client(), cboItemNo->currentText(), receiptNo()));
}

void ReceiptDetailPage::cmdUpdateUDF_Click()
{
    Procedure_Call_Text call(QStringLiteral("receipt_udf_update"));
    call.arg(client(), C).arg(receiptNo(), C).arg(txtLineNo->text(), C);
    // Every field is sent, blank ones too, so that each keeps its position and the user ID comes
    // last.
    for (QLineEdit *e : txtUDF)
        call.arg(e->text(), C);
    call.arg(signedOnUserId(), C);
    const Result_Protocol a = Result_Protocol::of(ExecuteSQL(call));
    // The row is refreshed before the message and whatever the answer, so the grid already shows
    // what is stored while the user reads it.
    Refresh_Receipt_Line_Row(txtLineNo->text());
    if (a.answered)
        a.show(true);
}

} // namespace wms
