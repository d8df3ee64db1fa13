// Entry aids of the receipt screen: the look-ups of the header and line
// boxes, what leaving a box brings in, the quantity box's checks and
// rounding, the date checks and the attribute series generator.
#include "inbound/frmReceipt.h"

#include "inbound/ReceiptRules.h"
#include "inbound/ReceiptShared.h"

#include "core/Session.h"
#include "core/Config.h"
#include "core/ResultSet.h"
#include "core/Messages.h"
#include "core/Config.h"
#include "core/ControlText.h"
#include "core/Executor.h"
#include "core/LookupCombo.h"
#include "core/ScreenFramework.h"
#include "core/ScreenRegistry.h"
#include "core/SqlValue.h"
#include "core/TypeCodes.h"
#include "core/ValueHelpers.h"
#include "pickers/CodeChecks.h"
#include "pickers/DialogOpeners.h"
#include "pickers/ListHelpers.h"
#include "pickers/Lookup.h"
#include "pickers/MasterCombos.h"
#include "pickers/MasterReads.h"
#include "session/AuthoriserClass.h"

#include <QDate>
#include <QDialog>
#include <QEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>

#include <memory>

namespace wms {

using namespace TypeCode;
using namespace receipt;

// Reacts to what the clerk does in the entry boxes and fills in what follows from it.
// wireEntryEvents connects the drop-downs, buttons and event filter; entryEvent then hands key
// presses and focus changes to the handler of the box concerned. The handlers read master data
// through stored procedures and pickers and write the result into neighbouring boxes. Three
// memories keep a repeated visit from undoing the clerk's edits: Last_PO_Checked, shared by the
// header and line order boxes, the tag of cboItemNo, which holds the item whose defaults were
// applied, and Shipment_Remarks, the text last appended to the remarks.
void frmReceipt::wireEntryEvents()
{
    for (QWidget *w : {static_cast<QWidget *>(cboCustomer), static_cast<QWidget *>(cboSupplier),
                       static_cast<QWidget *>(cboPurchase), static_cast<QWidget *>(cboLinePO),
                       static_cast<QWidget *>(cboUOM2), static_cast<QWidget *>(txtQty2),
                       static_cast<QWidget *>(txtExpiry), static_cast<QWidget *>(txtProdDate)})
        w->installEventFilter(this);
    // activated fires on a choice by the user, not on setCurrentIndex. Clearing or loading a
    // header can therefore select a shipment without its fields being pulled over the receipt's
    // own.
    connect(cboShipment, qOverload<int>(&QComboBox::activated), this, [this] { cboShipment_Click(); });
    connect(cmdAttribute, &QPushButton::clicked, this, [this] { cmdAttribute_Click(); });
    connect(cmdDate, &QPushButton::clicked, this, [this] { cmdDate_Click(); });
    // editTextChanged also fires when code sets the text, so loaded numbers are checked as well as
    // typed ones.
    connect(cboReceiptNo, &QComboBox::editTextChanged, this, [this] { Validate_Key_Field(cboReceiptNo, 20); });

    cboCustomer->onDropDown = [this] {
        Select_Customer(cboCustomer, client(), cboCustomer->currentText(), QStringLiteral("CODE"), txtCustomer);
    };
    cboSupplier->onDropDown = [this] {
        Select_Supplier(cboSupplier, client(), cboSupplier->currentText(), QStringLiteral("APPROVED"), txtSupplier);
    };
    cboPurchase->onDropDown = [this] {
        QString key = client();
        QString search = cboPurchase->currentText();
        Popup_Select_Text(cboPurchase, QStringLiteral("PURCHASE"), key, search, QStringLiteral("WAITING"));
    };
    cboLinePO->onDropDown = [this] {
        QString key = client();
        QString search = cboLinePO->currentText();
        Popup_Select_Text(cboLinePO, QStringLiteral("PURCHASE"), key, search, QStringLiteral("WAITING"));
    };
    cboDocRef->onDropDown = [this] {
        // The search goes by document reference, but the pick lands in cboReceiptNo. The test
        // below looks at the number standing in that box, not at whether a row was picked.
        Popup_Select_Row(QStringLiteral("RECEIPT"), cboReceiptNo,
                         {client(), cboReceiptNo->currentText(), Mode_Status, QString(), cboDocRef->currentText()});
        if (!receiptNo().isEmpty())
            cmdGet();
    };
    cboPallet->onDropDown = [this] {
        Popup_Select(QStringLiteral("PALLET_SCAN"), cboPallet, client(), receiptNo(), QString());
        Ignore_Next_Grid_Click = true;
    };
    cboOwner->onDropDown = [this] {
        Popup_Select(QStringLiteral("STOCK_OWNER"), cboOwner, client(), cboOwner->currentText(),
                     cboItemNo->currentText(), nullptr, receiptNo(), QString(), QString());
    };
    cboItemNo->onDropDown = [this] {
        // While the picker is open the flag is down and the line frame disabled. The flag goes up
        // again before cboItemNo_LostFocus is called by hand, so that call runs with item entry
        // armed.
        Item_Entry_Armed = false;
        fraDetail->setEnabled(false);
        QString search = cboItemNo->currentText();
        // The narrowest source wins: an ASN receipt (tag set by Load_Receipt_Header), then the
        // line's order, the header's order, the sales order, and last the client's general list.
        // With order A on the line and B in the header, the items of A are offered. The sales
        // order search passes the customer where the others pass ACTIVE.
        if (Tag(cboReceiptNo) == u"Y")
            Select_Item(cboItemNo, client(), search, QStringLiteral("ASN"), QStringLiteral("ACTIVE"), cboItemDescr, receiptNo());
        else if (!cboLinePO->currentText().trimmed().isEmpty())
            Select_Item(cboItemNo, client(), search, QStringLiteral("PO"), QStringLiteral("ACTIVE"), cboItemDescr,
                        cboLinePO->currentText().trimmed());
        else if (!cboPurchase->currentText().trimmed().isEmpty())
            Select_Item(cboItemNo, client(), search, QStringLiteral("PO"), QStringLiteral("ACTIVE"), cboItemDescr,
                        cboPurchase->currentText().trimmed());
        else if (!cboSalesOrder->currentText().trimmed().isEmpty())
            Select_Item(cboItemNo, client(), search, QStringLiteral("SO"), cboCustomer->currentText(), cboItemDescr,
                        cboSalesOrder->currentText().trimmed());
        else
            Select_Item(cboItemNo, client(), search, QStringLiteral("M2"), QStringLiteral("ACTIVE"), cboItemDescr);
        Item_Entry_Armed = true;
        cboItemNo_LostFocus();
        Ignore_Next_Grid_Click = true;
        // The frame must be enabled before the focus moves, as Qt gives no focus to a disabled
        // widget.
        fraDetail->setEnabled(true);
        Set_Focus_Safe(txtQty2);
    };
    cboItemDescr->onDropDown = [this] {
        QString search = cboItemDescr->currentText();
        // The search text is a description, but the chosen code still goes to cboItemNo, so the
        // item handler is run for that box.
        Select_Item(cboItemNo, client(), search, QStringLiteral("D2"), QStringLiteral("ACTIVE"), cboItemDescr);
        cboItemNo_LostFocus();
        Ignore_Next_Grid_Click = true;
        Set_Focus_Safe(txtQty2);
    };
}

// Returning true swallows the event, which happens just for a refused key in the quantity box.
// Focus events return false so that the widget still does its own focus handling.
bool frmReceipt::entryEvent(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress && watched == txtQty2) {
        const QString typed = static_cast<QKeyEvent *>(event)->text();
        // Keys without text, such as the arrows or Shift, have nothing to check and pass through.
        return !typed.isEmpty() && !txtQty2_KeyPress(typed.at(0));
    }
    if (event->type() == QEvent::FocusIn) {
        if (watched == cboUOM2)
            cboUOM2_GotFocus();
        else if (watched == txtQty2)
            txtQty2_GotFocus();
    } else if (event->type() == QEvent::FocusOut) {
        if (watched == cboCustomer)
            cboCustomer_LostFocus();
        else if (watched == cboSupplier)
            cboSupplier_LostFocus();
        else if (watched == cboPurchase)
            cboPurchase_LostFocus();
        else if (watched == cboLinePO)
            cboLinePO_LostFocus();
        else if (watched == txtQty2)
            txtQty2_LostFocus();
        else if (watched == txtExpiry || watched == txtProdDate)
            Date_LostFocus(static_cast<QLineEdit *>(watched));
        else if (watched == cboPallet)
            cboPallet_LostFocus();
        else if (watched == txtCatchWeight)
            txtCatchWeight_LostFocus();
    }
    return false;
}

// ---------------------------------------------------------------- header boxes

void frmReceipt::cboCustomer_LostFocus()
{
    if (cboCustomer->currentText().trimmed().isEmpty())
        return;
    txtCustomer->setText(Get_Customer_Name(client(), cboCustomer->currentText()));
    Load_Pending_SO();
}

void frmReceipt::Load_Pending_SO()
{
    const QString customer = cboCustomer->currentText().trimmed();
    if (customer.isEmpty())
        return;
    // Emptied before the query, so a failed read leaves no orders of the previous customer on
    // offer.
    cboSalesOrder->clear();
    const auto rows = ExecuteSQL(Procedure_Call_Text(QStringLiteral("get_pending_so")).arg(client(), C).arg(customer, C));
    if (rows)
        for (int r = 0; r < rows->rowCount(); ++r)
            cboSalesOrder->addItem(rows->text(r, u"Order_No"));
    // From here on Tab passes over the customer box; a click still reaches it.
    cboCustomer->setFocusPolicy(Qt::ClickFocus);
}

void frmReceipt::cboSupplier_LostFocus()
{
    // Cleared first, so that emptying the code does not leave the old supplier's name beside it.
    txtSupplier->clear();
    if (!cboSupplier->currentText().trimmed().isEmpty())
        txtSupplier->setText(Get_Supplier_Name(client(), cboSupplier->currentText()));
}

void frmReceipt::cboPurchase_LostFocus()
{
    const QString po = cboPurchase->currentText().trimmed();
    // Loading an order overwrites remarks, ship mode and supplier. Leaving the box again with the
    // same order must not repeat that, or the clerk's changes to them would be lost.
    if (po.isEmpty() || po == Last_PO_Checked)
        return;
    Load_PO_Header();
    // Noted even when the order was not found, so an unknown number is not queried again on every
    // exit.
    Last_PO_Checked = po;
}

void frmReceipt::Load_PO_Header()
{
    const auto rows = ExecuteSQL(Procedure_Call_Text(QStringLiteral("get_purchase_order"))
                                     .arg(client(), C)
                                     .arg(cboPurchase->currentText().trimmed(), C));
    if (rows && rows->rowCount() > 0) {
        txtRemarks->setText(rows->text(0, u"Remarks"));
        cboShipMode->setCurrentText(rows->text(0, u"transport_mode"));
        cboSupplier->setCurrentText(rows->text(0, u"Supplier"));
    }
    // Read from whatever code the box now holds: the order's supplier if it was found, otherwise
    // the one already there.
    txtSupplier->setText(Get_Supplier_Name(client(), cboSupplier->currentText()));
}

void frmReceipt::cboShipment_Click()
{
    const QString shipment = cboShipment->currentText();
    const auto rows = ExecuteSQL(Procedure_Call_Text(QStringLiteral("tms_shipment_master_get"))
                                     .arg(client(), C)
                                     .arg(QStringLiteral("IMPORT"), C)
                                     .arg(shipment, C));
    // A shipment that cannot be read leaves the header boxes and the remembered remarks as they
    // are.
    if (!rows || rows->rowCount() == 0)
        return;
    txtAWB->setText(rows->text(0, u"awb_no"));
    txtHAWB->setText(rows->text(0, u"hawb_no"));
    txtBL->setText(rows->text(0, u"bl_no"));
    txtETA->setText(rows->text(0, u"eta"));
    txtVessel->setText(rows->text(0, u"vessel_flight"));
    // The remarks of a shipment chosen before give way to this one's; the clerk's own stay.
    QString remarks = txtRemarks->text();
    // With "Fragile" typed and "Urgent" from the first shipment, the box reads "Fragile Urgent"
    // and the remembered tail is " Urgent". A second shipment with "Cold" chops those 7 characters
    // and gives "Fragile Cold". If the clerk has typed after the tail, it no longer matches and
    // stays as part of the clerk's text.
    if (!Shipment_Remarks.isEmpty() && remarks.endsWith(Shipment_Remarks))
        remarks.chop(Shipment_Remarks.size());
    // The leading space belongs to the remembered tail, so it is chopped together with the text.
    Shipment_Remarks = u' ' + rows->text(0, u"Remarks");
    txtRemarks->setText(remarks + Shipment_Remarks);
    // The shipment's supplier fills an empty supplier box; a supplier the clerk gave stays.
    if (cboSupplier->currentText().trimmed().isEmpty() && !rows->text(0, u"Supplier").trimmed().isEmpty()) {
        cboSupplier->setCurrentText(rows->text(0, u"Supplier"));
        // Setting the text raises no focus event, so the name look-up is called directly.
        cboSupplier_LostFocus();
    }
    Load_Container_Combo(cboContainer, client(), QStringLiteral("IMPORT"), shipment);
}

// ---------------------------------------------------------------- line boxes

void frmReceipt::cboLinePO_LostFocus()
{
    const QString po = cboLinePO->currentText().trimmed();
    if (po.isEmpty() || po == Last_PO_Checked)
        return;
    // The result is an index, so 0 is a hit too. Only an accepted order is remembered; a refused
    // one brings the message again the next time the box is left.
    if (Find_In_List_Trimmed(po, cboLinePO, false) >= 0)
        Last_PO_Checked = po;
    else
        titledBox(QStringLiteral("Error! Purchase Order is not pending - ") + po, Msg::Critical);
}

void frmReceipt::cboUOM2_GotFocus()
{
    const QString item = cboItemNo->currentText().trimmed();
    if (item.isEmpty() || Matching_Product_Exists(client(), item))
        return;
    Show_Message(QStringLiteral("Invalid Product ID."), QString(), Msg::Critical);
    cboItemNo->clear();
    cboItemNo->setCurrentText(QString());
    // Without its tag the item counts as new, so txtQty2_GotFocus applies the defaults again when
    // a code is re-entered.
    setTag(cboItemNo, QString());
    Set_Focus_Safe(cboItemNo);
}

void frmReceipt::txtQty2_GotFocus()
{
    const QString item = cboItemNo->currentText().trimmed();
    if (item.isEmpty())
        return;
    if (Matching_Product_Exists(client(), item)) {
        // Defaults are applied once per item. Coming back to the quantity with the same item keeps
        // what was changed on the line; a different item brings its own defaults.
        if (item != Tag(cboItemNo)) {
            Apply_Item_Defaults();
            setTag(cboItemNo, item);
        }
        return;
    }
    Show_Message(QStringLiteral("Invalid Product ID."), QString(), Msg::Critical);
    // The focus is set after cmdClear, so that the clerk ends in the item box whatever the
    // clearing does with the focus.
    cmdClear();
    Set_Focus_Safe(cboItemNo);
}

bool frmReceipt::txtQty2_KeyPress(QChar key)
{
    // Digits and the decimal separator of the workstation's number format: a
    // key the quantity would not be read with is refused as it is typed.
    const QString decimal = Program().Decimal_Separator.isEmpty() ? QStringLiteral(".") : Program().Decimal_Separator;
    // Control characters below 32 pass, which lets Enter, Backspace and Ctrl shortcuts through.
    // With "," as separator, "5" and "," are taken while "." and "-" are refused.
    if (key.isDigit() || decimal.contains(key) || key == u'\r' || key == u'\b' || key.unicode() < 32)
        return true;
    Show_Message(QStringLiteral("Only Numeric charters are permited."), QString(key), Msg::Critical);
    return false;
}

void frmReceipt::txtQty2_LostFocus()
{
    // A packing quantity of 0 or 1 counts as not yet given: with 12 in the quantity box it becomes
    // 12, while a 6 entered there stays.
    if (cboPPQpacking->isEnabled() && To_Double(txtPPQqty->text()) <= 1)
        txtPPQqty->setText(Format_Number(To_Double(txtQty2->text()), QStringLiteral("General Number")));
    if (txtQty2->text().trimmed().isEmpty())
        return;
    // A pasted text that is no number keeps its place and is said so, never read as 0.
    if (!numberText(txtQty2->text())) {
        Show_Message(QStringLiteral("Only Numeric charters are permited."), txtQty2->text(), Msg::Critical);
        Set_Focus_Safe(txtQty2);
        return;
    }
    const auto unit = ExecuteSQL(Procedure_Call_Text(QStringLiteral("get_uom")).arg(cboUOM2->currentText().trimmed(), C));
    // Only "Y" lets the unit keep decimals; a blank or other value has roundQuantity treat it as a
    // unit without them.
    const bool decimals = cellText(unit, u"decimals") == u"Y";
    txtQty2->setText(Format_Number(inbound::roundQuantity(To_Double(txtQty2->text()), decimals), QStringLiteral("General Number")));
}

void frmReceipt::Date_LostFocus(QLineEdit *dateBox)
{
    // A text that is no date is said so and kept, to be put right.
    if (!Validate_Date_Text(dateBox->text()))
        Set_Focus_Safe(dateBox);
}

void frmReceipt::cmdAttribute_Click()
{
    if (cboItemNo->currentText().trimmed().isEmpty())
        return;
    // The unique_ptr owns the dialog, so it is destroyed when this method ends, on every path.
    std::unique_ptr<QWidget> dialog(ScreenRegistry::instance().create(QStringLiteral("frmAttributeGenerator")));
    if (!dialog) {
        Show_Message(dialogNotAvailableText(QStringLiteral("frmAttributeGenerator")));
    } else {
        // Must be set before exec(), which does not return until the dialog is closed.
        dialog->setProperty("frmCaller", QVariant::fromValue(static_cast<QObject *>(this)));
        if (auto *d = qobject_cast<QDialog *>(dialog.get()))
            d->exec();
    }
    // Reached after the dialog has closed, so lines it has written show up in the grid.
    Load_Receipt_Lines();
}

} // namespace wms
