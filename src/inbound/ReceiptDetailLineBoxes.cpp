// The receipt line's boxes as they are entered and left: the product typed
// (said once when unknown, its defaults when known), the quantity, dates,
// grade, catch weight, the line's order, the pallet and its location.
#include "inbound/ReceiptDetailPage.h"

#include "inbound/ReceiptHeaderPage.h"
#include "inbound/ReceiptRules.h"
#include "inbound/ReceiptShared.h"
#include "inbound/ReceiptState.h"
#include "inbound/frmReceiptScan.h"

#include "core/Config.h"
#include "core/DialogParent.h"
#include "core/ControlState.h"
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
#include "pickers/ListHelpers.h"
#include "pickers/Lookup.h"
#include "pickers/MasterCombos.h"
#include "pickers/MasterReads.h"
#include "pickers/Numbering.h"
#include "pickers/ProductConfig.h"
#include "pickers/WholeLooseQuantity.h"
#include "output/DirectLabelUtility.h"
#include "session/SessionGlobals.h"

#include <QPointer>
#include <QApplication>
#include <QDate>
#include <QLineEdit>

namespace wms {

using namespace TypeCode;
using namespace receipt;
using inbound::palletShown;

void ReceiptDetailPage::keepUnknownItem(const QString &item, bool say)
{
    const QPointer<QWidget> kept(cboItemNo);
    if (say && item != Said_Unknown_Item)
        Show_Message(QStringLiteral("Invalid Product ID."), QString(), Msg::Critical);
    if (!kept)
        return;
    Said_Unknown_Item = item;
    keepCodeForCorrecting(kept);
}

void ReceiptDetailPage::cboItemNo_LostFocus()
{
    const QString item = trimmedText(cboItemNo);
    if (item.isEmpty() || !Item_Entry_Armed)
        return;
    // One message for an unknown product as its box is left (the boxes after
    // it say nothing more), and the code stays for correcting.
    Said_Unknown_Item.clear();
    if (!Matching_Product_Exists(client(), item)) {
        keepUnknownItem(item, true);
        return;
    }
    if (!Item_Code_Valid(client(), item)) {
        keepUnknownItem(item, false);
        return;
    }
    Apply_Item_Defaults();
    setTag(cboItemNo, trimmedText(cboItemNo));
    if (!letEventsRun(this))
        return;
    if (ASNItemValidate()) {
        if (!Set_Focus_Safe(firstQuantityBox()))
            return;
    } else
        Clear_Receipt_Line();
    cboItemNo->setFocusPolicy(trimmedText(cboItemNo).isEmpty() ? Qt::StrongFocus : Qt::ClickFocus);
}

QWidget *ReceiptDetailPage::firstQuantityBox() const
{
    // Tab from the product reaches the whole quantity next: it is skipped
    // only for an item counted in one unit.
    const ItemUnits &units = m_quantity->units();
    const QString whole = units.units.whole.trimmed(), loose = units.units.loose.trimmed();
    const bool ownWhole = !whole.isEmpty() && whole.compare(loose, Qt::CaseInsensitive) != 0;
    if (ownWhole && mskQty->isVisible() && mskQty->isEnabled() && !mskQty->isReadOnly())
        return mskQty;
    return txtQty2;
}

void ReceiptDetailPage::cmdPallet_Click()
{
    const QString next = Fetch_Next_Pallet_No(m_header->clientText(), m_header->customer()).trimmed();
    if (!next.isEmpty())
        cboPallet->setCurrentText(palletShown(next, Program().Pallet_Check_Suffix.size()));
}

void ReceiptDetailPage::cboLocation_Change()
{
    if (cboLocation->currentText().size() > 16) {
        QApplication::beep();
        cboLocation->setCurrentText(cboLocation->currentText().left(16));
    }
    if (cboPallet->currentText().isEmpty() && m_state.Location_Pallet)
        cboPallet->setCurrentText(cboLocation->currentText().isEmpty()
                                      ? QString()
                                      : m_header->warehouse() + kLocationPalletSeparator + cboLocation->currentText());
}

void ReceiptDetailPage::cboLocation_LostFocus()
{
    if (m_state.Location_Pallet && !cboLocation->currentText().isEmpty())
        cboPallet->setCurrentText(m_header->warehouse() + kLocationPalletSeparator + cboLocation->currentText());
}

bool ReceiptDetailPage::ASNItemValidate()
{
    if (cboItemNo->currentText().isEmpty())
        return false;
    const Result_Protocol a = Result_Protocol::of(ExecuteSQL(Procedure_Call_Text(QStringLiteral("item_validate_asn"))
                                             .arg(client(), C)
                                             .arg(receiptNo(), C)
                                             .arg(cboItemNo->currentText(), C)
                                             .arg(signedOnUserId(), C)));
    if (a.answered && a.SQLstatus == 0)
        return true;
    if (a.answered)
        Show_Message(a.sqlmsg, a.sqlmsg2, Msg::Critical);
    return false;
}

void ReceiptDetailPage::cboLinePO_LostFocus()
{
    const QString po = cboLinePO->currentText().trimmed();
    if (po.isEmpty() || po == m_state.Last_PO_Checked)
        return;
    if (Find_In_List_Trimmed(po, cboLinePO, false) >= 0)
        m_state.Last_PO_Checked = po;
    else
        titledBox(QStringLiteral("Error! Purchase Order is not pending - ") + po, Msg::Critical);
}

void ReceiptDetailPage::cboUOM2_GotFocus()
{
    const QString item = cboItemNo->currentText().trimmed();
    if (item.isEmpty() || (item != Said_Unknown_Item && Matching_Product_Exists(client(), item)))
        return;
    cboItemDescr->setCurrentText(QString());
    setTag(cboItemNo, QString());
    keepUnknownItem(item, true);
}

void ReceiptDetailPage::txtQty2_GotFocus()
{
    const QString item = cboItemNo->currentText().trimmed();
    if (item.isEmpty())
        return;
    if (item != Said_Unknown_Item && Matching_Product_Exists(client(), item)) {
        if (item != Tag(cboItemNo)) {
            Apply_Item_Defaults();
            setTag(cboItemNo, item);
        }
        return;
    }
    keepUnknownItem(item, true);
}

bool ReceiptDetailPage::txtQty2_KeyPress(QChar key)
{
    // Digits and the decimal separator of the workstation's number format: a
    // key the quantity would not be read with is refused as it is typed.
    const QString decimal = Program().Decimal_Separator.isEmpty() ? QStringLiteral(".") : Program().Decimal_Separator;
    if (key.isDigit() || decimal.contains(key) || key == u'\r' || key == u'\b' || key.unicode() < 32)
        return true;
    Show_Message(QStringLiteral("Only Numeric charters are permited."), QString(key), Msg::Critical);
    return false;
}

void ReceiptDetailPage::txtQty2_LostFocus()
{
    // A blank quantity (the cursor passing a new line) writes nothing, never a 0.
    if (txtQty2->text().trimmed().isEmpty())
        return;
    // A pasted text that is no number keeps its place and is said so, never read as 0.
    if (!numberText(txtQty2->text())) {
        refuseAt(txtQty2, QStringLiteral("Only Numeric charters are permited."), txtQty2->text(), Msg::Critical);
        return;
    }
    if (cboPPQpacking->isEnabled() && Decimal::typed(txtPPQqty->text()) <= Decimal(1))
        txtPPQqty->setText(Decimal::typed(txtQty2->text()).shown());
    roundQuantityToUnit(txtQty2, cboUOM2->currentText().trimmed());
}

void ReceiptDetailPage::Date_LostFocus(QLineEdit *dateBox)
{
    // A text that is no date is said so and kept, to be put right.
    if (!Validate_Date_Text(dateBox->text())) {
        Set_Focus_Safe(dateBox);
        return;
    }
    // A date taken shows in the program's date form, as the grid shows it.
    const QDate date = boxDate(dateBox->text());
    if (date.isValid() && dateBox->text() != shortDateText(date))
        dateBox->setText(shortDateText(date));
}

void ReceiptDetailPage::cboGrade_DropDown()
{
    Select_Parameter(QStringLiteral("GRADE"), cboGrade);
    // A bonded grade opens the customs lot and its number button.
    const QString prefix = Globals().Bonded_Prefix;
    const bool bonded = cboGrade->currentText().left(prefix.size()) == prefix;
    Set_Control_Enabled(txtCustomLot, bonded);
    Set_Control_Enabled(cmdLotNo, bonded);
}

void ReceiptDetailPage::txtCatchWeight_LostFocus()
{
    // Blank stays blank, and a text that is no number stays for the save to say.
    if (const auto weight = Decimal::fromTyped(txtCatchWeight->text()); weight && !txtCatchWeight->text().trimmed().isEmpty())
        txtCatchWeight->setText(weight->shown());
}

void ReceiptDetailPage::cboPallet_LostFocus()
{
    const QString text = cboPallet->currentText();
    const QString stripped = inbound::stripPalletPrefix(text, m_state.Pallet_Scan_Prefix);
    if (stripped != text)
        cboPallet->setCurrentText(stripped);
}

void ReceiptDetailPage::Apply_Item_Defaults()
{
    const QString clientCode = client();
    const QString item = trimmedText(cboItemNo);
    if (item.isEmpty())
        return;
    const QString description = Get_Product_Description(clientCode, item);
    cboItemDescr->setCurrentText(description);
    if (description.trimmed().isEmpty())
        return;
    const bool newItem = item != Tag(cboItemNo);
    if (newItem) {
        Clear_Line_Attributes();
    } else {
        mskQty->clear();
        txtQty2->clear();
        if (m_state.Clear_Item_Data)
            Clear_Line_Attributes();
    }
    cmdLineCheckIn->setEnabled(true);
    // The item's units, read once for the item: both unit lists, the whole
    // and loose unit chosen below and the line quantity come from them.
    const ItemUnits &units = m_quantity->units();
    fillUnitList(cboUOM, units);
    fillUnitList(cboUOM2, units);
    const Product_Config_Record cfg = Get_Product_Config(clientCode, item);
    // Another item starts from its own grade, never the previous item's.
    if (newItem)
        cboGrade->setCurrentText(cfg.Default_Grade.trimmed());
    Set_Control_Enabled(txtLotNo, cfg.Lot_Required);
    Set_Control_Enabled(txtBatchNo, cfg.Batch_Required);
    // A date the item captures can be typed as well as picked: the line save demands it.
    Set_Control_Enabled(txtExpiry, cfg.Expiry_Required, 1);
    Set_Control_Enabled(txtProdDate, cfg.Production_Required, 1);
    cmdDateAttr[0]->setEnabled(cfg.Expiry_Required);
    cmdDateAttr[1]->setEnabled(cfg.Production_Required);
    Set_Control_Enabled(txtSize, cfg.Size_Required);
    Set_Control_Enabled(txtColor, cfg.Colour_Required);
    Set_Control_Enabled(txtClass, cfg.Class_Required);
    Set_Control_Enabled(txtWeight, cfg.Weight_Required);
    for (QLineEdit *e : {txtHeight, txtWidth, txtDepth})
        Set_Control_Enabled(e, cfg.Dimensions_Required);
    Set_Control_Enabled(txtLineSupplier, cfg.Supplier_Required);
    Set_Control_Enabled(cboOwner, cfg.Owner_Required);
    if (!cfg.Owner_Required) {
        cboOwner->clear();
        cboOwner->setCurrentText(QString());
    }
    Set_Control_Enabled(cboCountry, cfg.Country_Origin_Required);
    Set_Control_Enabled(cboPPQpacking, cfg.Nonstandard_Pack);
    Set_Control_Enabled(txtPPQqty, cfg.Nonstandard_Pack);
    Set_Control_Enabled(txtCatchWeight, cfg.Catch_Weight);
    cmdSerial->setEnabled(Check_Serial_Flag(clientCode, item, QStringLiteral("T")));
    cmdScan->setEnabled(!cmdSerial->isEnabled());
    if (m_header->manualAssign() && cmdSerial->isEnabled())
        cmdLineCheckIn->setEnabled(false);
    cmdAttribute->setEnabled(!cmdSerial->isEnabled()
                             && (txtLotNo->isEnabled() || txtBatchNo->isEnabled() || txtSize->isEnabled()));
    Find_In_List(units.units.whole, cboUOM);
    Find_In_List(units.units.loose, cboUOM2);
    BarcodeTargets targets;
    targets.item = cboItemNo;
    targets.grade = cboGrade;
    targets.quantity = txtQty2;
    targets.size = txtSize;
    targets.colour = txtColor;
    targets.itemClass = txtClass;
    Fetch_Product_Barcode(clientCode, item, targets);
    if (m_header->noticeMark() == u"Y") {
        const auto grade = ExecuteSQL(Procedure_Call_Text(QStringLiteral("receipt_asn_item_get"))
                                          .arg(clientCode, C)
                                          .arg(receiptNo(), C)
                                          .arg(cboItemNo->currentText(), C));
        if (grade && grade->rowCount() > 0)
            cboGrade->setCurrentText(grade->text(0, u"Grade"));
    } else if (newItem && !cfg.Default_Grade.trimmed().isEmpty()) {
        // A newly chosen item is received in its own grade, as it is ordered.
        cboGrade->setCurrentText(cfg.Default_Grade.trimmed());
    }
    if (cboGrade->currentText().trimmed().isEmpty())
        cboGrade->setCurrentText(cfg.Default_Grade.trimmed().isEmpty() ? Read_System_Config(QStringLiteral("DEFAULT RCPTGRADE"), QString())
                                                                       : cfg.Default_Grade.trimmed());
    if (!m_header->purchaseOrder().isEmpty()) {
        const auto lines = ExecuteSQL(Procedure_Call_Text(QStringLiteral("get_poline_qty"))
                                          .arg(clientCode, C)
                                          .arg(m_header->purchaseOrder(), C)
                                          .arg(item, C)
                                          .arg(cboOwner->currentText(), C));
        if (lines && lines->rowCount() == 1) {
            cboCurrency->setCurrentText(lines->text(0, u"Currency"));
            mskUnitCost->setText(lines->text(0, u"unit_cost"));
            Find_In_List(lines->text(0, u"Owner"), cboOwner);
        } else if (lines && lines->rowCount() > 1) {
            cboOwner->clear();
            for (int r = 0; r < lines->rowCount(); ++r)
                cboOwner->addItem(lines->text(r, u"Owner"));
            cboOwner->setCurrentIndex(-1);
        }
    }
    if (trimmedText(cboLocation).isEmpty())
        Load_Preferred_Locations(cboLocation, clientCode, item);
    if (cboGrade->currentText() == u"QA")
        Show_Message(QStringLiteral("QA Inspection required for item"), item, Msg::Information);
    const QString prefix = Globals().Bonded_Prefix;
    const bool bonded = cboGrade->currentText().left(prefix.size()) == prefix;
    Set_Control_Enabled(txtCustomLot, m_state.Custom_Lot_As_Permit || bonded);
    Set_Control_Enabled(cmdLotNo, bonded);
}

} // namespace wms
