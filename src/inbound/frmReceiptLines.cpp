// Receipt lines: item entry and defaults, the line record (load, save,
// delete), the lines grid, pallets and putaway locations.
#include "inbound/frmReceipt.h"

#include "inbound/ReceiptRules.h"
#include "inbound/ReceiptShared.h"

#include "core/Messages.h"
#include "core/Session.h"
#include "core/Config.h"
#include "core/DateBoxes.h"
#include "core/Executor.h"
#include "core/FlexGrid.h"
#include "core/LookupCombo.h"
#include "core/ScreenFramework.h"
#include "core/ScreenKit.h"
#include "core/SqlValue.h"
#include "core/TypeCodes.h"
#include "core/ValueHelpers.h"
#include "pickers/CodeChecks.h"
#include "pickers/GridFill.h"
#include "pickers/ListHelpers.h"
#include "pickers/MasterCombos.h"
#include "pickers/MasterReads.h"
#include "pickers/Numbering.h"
#include "pickers/ProductConfig.h"
#include "session/SessionGlobals.h"

#include <QApplication>
#include <QDate>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>

namespace wms {

using namespace TypeCode;
using namespace receipt;
using inbound::palletShown;

namespace {
// Joins warehouse and location into a pallet number, e.g. warehouse W1 and location A0101 give
// W1-A0101. New_Pallet_ID and both cboLocation handlers build the number this way, so they have to
// share one separator.
const QString kLocationPalletSeparator = QStringLiteral("-");

QString trimmedText(const QComboBox *combo)
{
    return combo->currentText().trimmed();
}
} // namespace

// Empties what belongs to one line's goods but leaves item, units, grade, unit cost and line
// number alone. Clear_Receipt_Line resets those itself, and Apply_Item_Defaults needs them kept
// when it calls this on a change of item.
void frmReceipt::Clear_Line_Attributes()
{
    for (QLineEdit *e : {mskQty, txtQty2, txtSize, txtColor, txtClass, txtWeight, txtHeight, txtWidth, txtDepth,
                         txtLotNo, txtBatchNo, txtCustomLot, txtProdDate, txtExpiry})
        e->clear();
    cboCountry->setCurrentIndex(-1);
    // Index -1 drops the selection but keeps the owner list, whereas clear() on the packing box
    // below removes its entries too.
    cboOwner->setCurrentIndex(-1);
    txtLineSupplier->clear();
    cboPPQpacking->clear();
    // The pack quantity starts at 1, not blank.
    txtPPQqty->setText(QStringLiteral("1"));
    for (QLineEdit *e : txtUDF)
        e->clear();
    txtCatchWeight->clear();
    txtLineRemark->clear();
    // The status belongs to a loaded line. Load_Receipt_Line therefore sets it again after the
    // item defaults, which may come through here.
    Current_Line_Status.clear();
    // A location entered together with a pallet survives a change of item; without a pallet it is
    // dropped.
    if (cboPallet->currentText().isEmpty()) {
        cboLocation->clear();
        cboLocation->setCurrentText(QString());
    }
    cmdSerial->setEnabled(false);
}

// Brings the entry area back to a new, empty line. The scan buttons come last because
// Set_Scan_Buttons reads the line number, quantity, pallet and status as they stand after the
// reset.
void frmReceipt::Clear_Receipt_Line()
{
    // Arms cboItemNo_LostFocus again; a save that keeps its fields on screen disarms it.
    Item_Entry_Armed = true;
    txtLineNo->clear();
    cboItemNo->clear();
    cboItemNo->setCurrentText(QString());
    // With no item remembered, the next one entered counts as new in Apply_Item_Defaults and gets
    // its own grade and clean attributes.
    setTag(cboItemNo, QString());
    // Puts the item box back in the tab order, which cboItemNo_LostFocus takes it out of once an
    // item is accepted.
    cboItemNo->setFocusPolicy(Qt::StrongFocus);
    cboLinePO->clear();
    cboLinePO->setCurrentText(QString());
    // The purchase order chosen for the receipt is offered, already selected, as the order of the
    // new line.
    if (!trimmedText(cboPurchase).isEmpty()) {
        cboLinePO->addItem(trimmedText(cboPurchase));
        cboLinePO->setCurrentIndex(0);
    }
    cboItemDescr->clear();
    cboItemDescr->setCurrentText(QString());
    cboUOM->setCurrentIndex(-1);
    cboUOM2->setCurrentIndex(-1);
    cboGrade->setCurrentText(QString());
    txtLineStatus->clear();
    mskUnitCost->clear();
    Clear_Line_Attributes();
    // An empty grid row tells Refresh_Receipt_Line_Row to append a row instead of overwriting one.
    Current_Grid_Row.clear();
    Current_Line_Status.clear();
    Set_Scan_Buttons();
}

// Sets up the entry fields for the item in cboItemNo: units, grade, open attributes, purchase
// order values and locations. The item box's tag must still hold the previously applied item.
// Load_Receipt_Line calls this too and then writes the stored values over the defaults, so
// anything set here is only a starting value there.
void frmReceipt::Apply_Item_Defaults()
{
    const QString clientCode = client();
    const QString item = trimmedText(cboItemNo);
    if (item.isEmpty())
        return;
    const QString description = Get_Product_Description(clientCode, item);
    cboItemDescr->setCurrentText(description);
    // An item without a description stops here, before attributes are cleared or fields opened for
    // it.
    if (description.trimmed().isEmpty())
        return;
    // The tag is the item applied last. With A100 in the tag, entering B200 is a new item, while
    // entering A100 again is not. Load_Receipt_Line sets the tag beforehand so that a stored line
    // never counts as new.
    const bool newItem = item != Tag(cboItemNo);
    if (newItem) {
        Clear_Line_Attributes();
    } else {
        // The same item again loses just its quantity, unless Clear_Item_Data asks for the full
        // clearing.
        txtQty2->clear();
        if (Clear_Item_Data)
            Clear_Line_Attributes();
    }
    cmdLineCheckIn->setEnabled(true);
    // Both unit lists must be filled before Find_In_List picks the item's whole and loose units
    // from them further down.
    Load_UOM_Combo(cboUOM, clientCode, item);
    Load_UOM_Combo(cboUOM2, clientCode, item);
    const Product_Config_Record cfg = Get_Product_Config(clientCode, item);
    // Another item starts from its own grade, never the previous item's.
    if (newItem)
        cboGrade->setCurrentText(cfg.Default_Grade.trimmed());
    // From here the product configuration decides which attributes can be entered. Later steps
    // read the enabled state of lot, batch and size, so they have to follow these calls.
    Set_Control_Enabled(txtLotNo, cfg.Lot_Required);
    Set_Control_Enabled(txtBatchNo, cfg.Batch_Required);
    // A date the item captures can be typed as well as picked: the line save demands it.
    Set_Control_Enabled(txtExpiry, cfg.Expiry_Required, 1);
    Set_Control_Enabled(txtProdDate, cfg.Production_Required, 1);
    // Button 0 belongs to the expiry date, button 1 to the production date.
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
    // An item that captures no owner loses the previous one. A purchase order read below may still
    // put owners into the box.
    if (!cfg.Owner_Required) {
        cboOwner->clear();
        cboOwner->setCurrentText(QString());
    }
    Set_Control_Enabled(cboCountry, cfg.Country_Origin_Required);
    Set_Control_Enabled(cboPPQpacking, cfg.Nonstandard_Pack);
    Set_Control_Enabled(txtPPQqty, cfg.Nonstandard_Pack);
    Set_Control_Enabled(txtCatchWeight, cfg.Catch_Weight);
    // Serial entry and scanning exclude each other: an item with the serial flag gets the serial
    // button, any other item the scan button.
    cmdSerial->setEnabled(Check_Serial_Flag(clientCode, item, QStringLiteral("T")));
    cmdScan->setEnabled(!cmdSerial->isEnabled());
    // With manual location assignment a serial item cannot be checked in by line, which takes back
    // the enabling done above.
    if (cboLocAssign->currentText() == kManual && cmdSerial->isEnabled())
        cmdLineCheckIn->setEnabled(false);
    // The attribute button needs an item without serial entry and at least one open field among
    // lot, batch and size.
    cmdAttribute->setEnabled(!cmdSerial->isEnabled()
                             && (txtLotNo->isEnabled() || txtBatchNo->isEnabled() || txtSize->isEnabled()));
    Find_In_List(Get_Whole_Loose_Packing(clientCode, item), cboUOM);
    Find_In_List(Get_Whole_Loose_UOM(clientCode, item), cboUOM2);
    BarcodeTargets targets;
    targets.item = cboItemNo;
    targets.grade = cboGrade;
    targets.quantity = txtQty2;
    targets.size = txtSize;
    targets.colour = txtColor;
    targets.itemClass = txtClass;
    Fetch_Product_Barcode(clientCode, item, targets);
    // On an ASN receipt the grade announced for the item replaces the default one. If the read
    // fails or finds no row, the grade already shown stays.
    if (lblASN->text() == u"Y") {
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
    // Last resort for a grade that is still blank: the item's default first, then the system
    // setting.
    if (cboGrade->currentText().trimmed().isEmpty())
        cboGrade->setCurrentText(cfg.Default_Grade.trimmed().isEmpty() ? Read_System_Config(QStringLiteral("DEFAULT RCPTGRADE"), QString())
                                                                       : cfg.Default_Grade.trimmed());
    if (!trimmedText(cboPurchase).isEmpty()) {
        const auto lines = ExecuteSQL(Procedure_Call_Text(QStringLiteral("get_poline_qty"))
                                          .arg(clientCode, C)
                                          .arg(trimmedText(cboPurchase), C)
                                          .arg(item, C)
                                          .arg(cboOwner->currentText(), C));
        // A single matching order line settles currency, cost and owner. With several, their
        // owners are listed and none is selected, so the user has to choose. With none, the fields
        // stay as they are.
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
    // Preferred locations are loaded just for a blank box, so a location already chosen is not
    // replaced.
    if (trimmedText(cboLocation).isEmpty())
        Load_Preferred_Locations(cboLocation, clientCode, item);
    if (cboGrade->currentText() == u"QA")
        Show_Message(QStringLiteral("QA Inspection required for item"), item, Msg::Information);
    // Bonded goods are recognised by how the grade begins: with prefix BD, grade BD1 is bonded and
    // A1 is not. The test sits at the end because ASN, item default and system setting may each
    // have changed the grade before.
    const QString prefix = Globals().Bonded_Prefix;
    const bool bonded = cboGrade->currentText().left(prefix.size()) == prefix;
    Set_Control_Enabled(txtCustomLot, Custom_Lot_As_Permit || bonded);
    Set_Control_Enabled(cmdLotNo, bonded);
}

// Takes over an item once the user leaves the box: check the code, apply the defaults, remember
// the item, then test it against the ASN. An item that fails the ASN test clears the whole line.
void frmReceipt::cboItemNo_LostFocus()
{
    // Unarmed means the fields of a saved line were kept on purpose; applying the defaults again
    // would empty the quantity and possibly more.
    if (trimmedText(cboItemNo).isEmpty() || !Item_Entry_Armed)
        return;
    if (!Item_Code_Valid(client(), trimmedText(cboItemNo)))
        return;
    Apply_Item_Defaults();
    // Must follow Apply_Item_Defaults, which compares the tag with the box to tell a new item from
    // a repeated one.
    setTag(cboItemNo, trimmedText(cboItemNo));
    QApplication::processEvents();
    if (ASNItemValidate())
        Set_Focus_Safe(txtQty2);
    else
        Clear_Receipt_Line();
    // An accepted item leaves the tab order and is then reached by mouse click. After a rejected
    // one the box is empty and stays reachable by Tab.
    cboItemNo->setFocusPolicy(trimmedText(cboItemNo).isEmpty() ? Qt::StrongFocus : Qt::ClickFocus);
}

// Number of pallets the entered quantity fills. It gives 0 when item or unit is blank or the read
// fails, and Save_Receipt_Line asks its question just for more than 1, so 0 lets the save go on.
int frmReceipt::Get_Pallet_Count()
{
    const QString item = trimmedText(cboItemNo);
    const QString loose = trimmedText(cboUOM2);
    if (item.isEmpty() || loose.isEmpty())
        return 0;
    const auto rows = ExecuteSQL(Procedure_Call_Text(QStringLiteral("get_packing_qty")).arg(client(), C).arg(item, C).literal(QStringLiteral("'PALLET'")));
    if (!rows) {
        Show_Message(QStringLiteral("Pallet quantity of item could not be read."), item, Msg::Critical);
        return 0;
    }
    // An item without a pallet packing row goes into the calculation with 0 per pallet and no
    // lowest unit.
    const double perPallet = rows->rowCount() ? To_Double(rows->text(0, u"luom_equivalent")) : 0;
    const QString lowest = rows->rowCount() ? rows->text(0, u"lowest_uom") : QString();
    return inbound::palletCount(To_Double(txtQty2->text()), perPallet, cboUOM2->currentText(), lowest);
}

// Shelf life in days. A failed read and an item without a row both give 0, on which
// Save_Receipt_Line fills in no expiry date.
double frmReceipt::Get_Shelf_Life(const QString &clientCode, const QString &item)
{
    const auto rows = ExecuteSQL(Procedure_Call_Text(QStringLiteral("product_shelf_life_get")).arg(clientCode, C).arg(item, C));
    if (!rows) {
        Show_Message(QStringLiteral("Shelf life of item could not be read."), item, Msg::Critical);
        return 0;
    }
    return rows->rowCount() ? To_Double(rows->text(0, u"shelf_life")) : 0;
}

// Shows a stored line for editing. The order matters: item and tag first, then the item defaults,
// then the stored values over them, and the scan buttons once everything they read is in place.
void frmReceipt::Load_Receipt_Line(long lineNo)
{
    const auto rows = ExecuteSQL(Procedure_Call_Text(QStringLiteral("get_receipt_detail"))
                                     .arg(client(), C)
                                     .arg(receiptNo(), C)
                                     .arg(QVariant(), C)
                                     .arg(QString::number(lineNo), N));
    // If the line cannot be read or no longer exists, the screen keeps what it shows.
    if (!rows || rows->rowCount() == 0)
        return;
    // A column missing from the answer reads as empty text, so its field is blanked and does not
    // keep the previous line's value.
    auto col = [&](QStringView name) { return rows->hasColumn(name) ? rows->text(0, name) : QString(); };
    txtLineNo->setText(col(u"Line_No"));
    cboItemNo->setCurrentText(col(u"Item_No"));
    setTag(cboItemNo, col(u"Item_No"));
    // Runs before the stored values are filled in because it empties the quantity and may set
    // grade, owner, currency and cost itself.
    Apply_Item_Defaults();
    // The check suffix is left off on screen; Save_Receipt_Line appends it again when it sends the
    // pallet.
    cboPallet->setCurrentText(palletShown(col(u"pallet_no"), Program().Pallet_Check_Suffix.size()));
    Find_In_List(col(u"Input_UOM"), cboUOM2);
    txtQty2->setText(col(u"Input_Qty"));
    cboGrade->setCurrentText(col(u"Grade"));
    txtLotNo->setText(col(u"Lot_No"));
    txtBatchNo->setText(col(u"Batch_No"));
    txtLineSupplier->setText(col(u"Supplier"));
    // The defaults may have listed several owners from the purchase order; the stored owner
    // replaces them all.
    cboOwner->clear();
    cboOwner->addItem(col(u"Owner"));
    cboOwner->setCurrentIndex(0);
    txtExpiry->setText(shownDate(col(u"expiry_date")));
    txtProdDate->setText(shownDate(col(u"Prod_Date")));
    txtSize->setText(col(u"Item_Size"));
    txtColor->setText(col(u"Item_Color"));
    txtClass->setText(col(u"Item_Class"));
    cboCountry->setCurrentText(col(u"origin_country"));
    cboPPQpacking->setCurrentText(col(u"PPQ_Packing"));
    txtPPQqty->setText(col(u"ppq_qty"));
    txtWidth->setText(col(u"Width"));
    txtDepth->setText(col(u"Depth"));
    txtHeight->setText(col(u"Height"));
    txtWeight->setText(col(u"weight"));
    cboCurrency->setCurrentText(col(u"Currency"));
    mskUnitCost->setText(col(u"unit_cost"));
    txtLineStatus->setText(col(u"Status"));
    cboLocation->setCurrentText(col(u"Location"));
    // The boxes count from 0 but the columns from 1: box 0 takes udf1, box 4 takes udf5.
    for (int i = 0; i < 5; ++i)
        txtUDF[i]->setText(col(QStringLiteral("udf%1").arg(i + 1)));
    txtCustomLot->setText(col(u"custom_lot"));
    txtCatchWeight->setText(col(u"catch_weight"));
    txtLineRemark->setText(col(u"line_remark"));
    const QString po = col(u"client_po_no");
    // An order that is not in the list is put at the top and selected, so the line keeps the order
    // it was stored with.
    if (!Find_In_List(po, cboLinePO)) {
        cboLinePO->insertItem(0, po);
        cboLinePO->setCurrentIndex(0);
    }
    cmdUpdateUDF->setEnabled(txtStatus->text() != kDataEntry);
    // Set after the item defaults, which can clear it, and before Set_Scan_Buttons, which decides
    // by it.
    Current_Line_Status = col(u"Status");
    Set_Scan_Buttons();
}

// Pallet number for a line that needs one. Where pallets follow locations it is built from
// warehouse and location; otherwise, or while the location is blank, the next number is drawn. The
// result can be empty, so Save_Receipt_Line checks it.
QString frmReceipt::New_Pallet_ID()
{
    if (Location_Pallet && !cboLocation->currentText().isEmpty())
        return cboWarehouse->currentText() + kLocationPalletSeparator + cboLocation->currentText();
    const QString next = Fetch_Next_Pallet_No(cboClient->currentText(), cboCustomer->currentText()).trimmed();
    return palletShown(next, Program().Pallet_Check_Suffix.size());
}

// Draws a number even where pallets follow locations. Check_Pallet_Location relies on this when
// the user asks for a new pallet. If none is drawn, the current pallet stays.
void frmReceipt::cmdPallet_Click()
{
    const QString next = Fetch_Next_Pallet_No(cboClient->currentText(), cboCustomer->currentText()).trimmed();
    if (!next.isEmpty())
        cboPallet->setCurrentText(palletShown(next, Program().Pallet_Check_Suffix.size()));
}

void frmReceipt::cboLocation_Change()
{
    // A location holds at most 16 characters: of 18 entered, the last two are cut off with a beep.
    if (cboLocation->currentText().size() > 16) {
        QApplication::beep();
        cboLocation->setCurrentText(cboLocation->currentText().left(16));
    }
    // Fills a blank pallet and leaves any other alone. A location changed further therefore no
    // longer shows in the pallet until cboLocation_LostFocus rebuilds it.
    if (cboPallet->currentText().isEmpty() && Location_Pallet)
        cboPallet->setCurrentText(cboLocation->currentText().isEmpty()
                                      ? QString()
                                      : cboWarehouse->currentText() + kLocationPalletSeparator + cboLocation->currentText());
}

void frmReceipt::cboLocation_LostFocus()
{
    // Unlike the change handler this also replaces a pallet already shown, so that it matches the
    // finished location.
    if (Location_Pallet && !cboLocation->currentText().isEmpty())
        cboPallet->setCurrentText(cboWarehouse->currentText() + kLocationPalletSeparator + cboLocation->currentText());
}

// Compares the entered location with the one the pallet already has and settles a difference with
// the user. It may change the location box and, through the reference, the caller's pallet. The
// result is true just for a cancelled question; a failed move is reported through
// m_palletMoveFailed instead.
bool frmReceipt::Check_Pallet_Location(QWidget *locationBox, const QString &warehouse, QString &pallet)
{
    auto *location = qobject_cast<QComboBox *>(locationBox);
    // Without a pallet, or with a widget that is no combo box, there is nothing to compare.
    if (pallet.trimmed().isEmpty() || !location)
        return false;
    const auto rows = ExecuteSQL(Procedure_Call_Text(QStringLiteral("get_exist_pallet_location"))
                                     .arg(warehouse, C)
                                     .arg(pallet + Program().Pallet_Check_Suffix, C));
    const Result_Protocol palletAnswer = Result_Protocol::of(rows);
    const bool answered = palletAnswer.answered;
    const QString stored = palletAnswer.text(u"Location");
    // Without an answer the status counts as 0 and the stored location is empty;
    // palletLocationStep is told separately that no answer came.
    const int status = answered ? palletAnswer.SQLstatus : 0;
    switch (inbound::palletLocationStep(answered, stored, location->currentText(), status)) {
    case inbound::PalletLocationStep::Pass:
        return false;
    case inbound::PalletLocationStep::TakeStoredLocation:
        Set_Combo_Text(location, stored);
        Show_Message(palletAnswer.sqlmsg, stored, Msg::Information);
        return false;
    case inbound::PalletLocationStep::Ask:
        break;
    }
    const QString question = Translate(QStringLiteral("Pallet has been assigned to putaway location ")) + stored
        + QStringLiteral("\r\r") + Translate(QStringLiteral("Reassign putaway location to ")) + location->currentText()
        + u'?' + QStringLiteral("\r\r") + Translate(QStringLiteral("Yes - Assign to Location,  No - Assign New Pallet"));
    // The third button, Cancel, is the default, so pressing Enter neither moves the pallet nor
    // draws a new one.
    const int answer = Messages().showBox(Msg::YesNoCancel | Msg::DefaultButton3, Program().Profile_Name, question);
    if (answer == Msg::Yes) {
        Result_Protocol moved;
        const bool ok = Run_Procedure(Procedure_Call_Text(QStringLiteral("pallet_location_change_update"))
                                          .arg(client(), C)
                                          .arg(receiptNo(), C)
                                          .arg(warehouse, C)
                                          .arg(pallet, C)
                                          .arg(location->currentText(), C),
                                      true, &moved);
        // The grid is read again whether or not the move worked, so it shows what is stored now.
        Load_Receipt_Lines();
        // A move that failed stops the save: the line must not go to a location its pallet is not at.
        m_palletMoveFailed = !ok;
        return false;
    }
    if (answer == Msg::No) {
        // The new number goes into the pallet box first and is copied from there into the caller's
        // variable, which Save_Receipt_Line writes back and sends.
        cmdPallet_Click();
        pallet = cboPallet->currentText();
        return false;
    }
    // On Cancel the location box returns to where the pallet already is.
    Set_Combo_Text(location, stored);
    return true;
}

// Saves the line in the entry fields. Pallet, status, expiry and location are settled first,
// because lineSaveCall reads the boxes as they stand. What follows depends on the answer's status,
// the current tab and whether the fields are to be cleared.
void frmReceipt::Save_Receipt_Line()
{
    // A measure or price that is no number would be stored as nothing: said before anything is drawn or sent.
    if (!numberBoxesValid({txtQty2, txtPPQqty, txtWidth, txtDepth, txtHeight, txtWeight, mskUnitCost, txtCatchWeight}))
        return;
    // With manual assignment and pallets that follow locations, the pallet is rebuilt on each
    // save, even over an entered one. In the other cases a number is needed just for a blank box.
    if (cboLocAssign->currentText() == kManual && Location_Pallet)
        cboPallet->setCurrentText(New_Pallet_ID());
    if (cboPallet->currentText().trimmed().isEmpty())
        cboPallet->setCurrentText(New_Pallet_ID());
    if (cboPallet->currentText().trimmed().isEmpty()) {
        Show_Message(QStringLiteral("No pallet number could be drawn for the line."),
                     QStringLiteral("Please check the client's pallet numbering."), Msg::Critical);
        return;
    }
    // Sent with the line: lineSaveCall takes the status from this box.
    txtLineStatus->setText(QStringLiteral("WAITING"));
    if (Input_Method == 2) {
        const int pallets = Get_Pallet_Count();
        // More than one pallet needs a Yes; No is the default button, and anything but Yes ends
        // the save before it is sent.
        if (pallets > 1
            && askBox(QStringLiteral("Number of Pallet Receiving  = ") + QString::number(pallets) + QStringLiteral("\r\rContinue?"),
                   Msg::YesNo | Msg::DefaultButton2) != Msg::Yes)
            return;
    }
    // A required expiry date left blank is worked out from today. A shelf life of 30 days on 1
    // March gives 31 March; part days are cut off, and 0 leaves the box blank.
    if (txtExpiry->isEnabled() && txtExpiry->text().trimmed().isEmpty()) {
        const double days = Get_Shelf_Life(client(), trimmedText(cboItemNo));
        if (days > 0)
            txtExpiry->setText(QDate::currentDate().addDays(qint64(days)).toString(Program().Short_Date_Format));
    }
    QString pallet = cboPallet->currentText();
    // Reset before the check, or a move that failed in an earlier save would stop this one as
    // well.
    m_palletMoveFailed = false;
    Check_Pallet_Location(cboLocation, cboWarehouse->currentText(), pallet);
    if (m_palletMoveFailed)
        return;
    cboPallet->setCurrentText(pallet);

    // Built after the last change to the boxes. The check suffix is added to what is sent, not to
    // what is shown.
    QString text = lineSaveCall(txtQty2->text(), cboPallet->currentText().trimmed() + Program().Pallet_Check_Suffix,
                                cboUserDefined->currentText());
    Result_Protocol a;
    if (!runChangingLine(text, a))
        return;
    // Status -200 is a question, not a refusal: the answer's own text is shown, and just a Yes
    // sends the line again.
    if (a.SQLstatus == -200) {
        if (askBox(Translate(a.sqlmsg) + QStringLiteral("\r\r") + a.sqlmsg2, Msg::YesNo | Msg::DefaultButton2) != Msg::Yes)
            return;
        // The call ends with the three characters 'Y'. Cutting them off and adding 'N' changes the
        // last parameter alone, so a call ending in 'Y','Y' now ends in 'Y','N'. This holds as
        // long as that literal stays last in lineSaveCall.
        text.chop(3);
        text += QStringLiteral("'N'");
        if (!runChangingLine(text, a))
            return;
    }
    // Taken from the latest answer. If the resend answers -200 again, it is treated as an error
    // and not asked a second time.
    const int status = a.SQLstatus;
    // The resend after a confirmation answers the line's number itself.
    const QString lineNo = a.text(u"Line_No");
    // A negative status shows the error and keeps the quantity for another try. Zero is a silent
    // success, and a positive status is a success with a message.
    if (status < 0) {
        a.show();
    } else {
        txtQty2->clear();
        if (status > 0)
            Show_Message(a.sqlmsg, a.sqlmsg2, Msg::Information);
    }
    // The ITEM tab reads the whole grid again, even after a refusal; the other tabs update the one
    // saved row, and just after a success.
    if (tabInputMethod->tabData(tabInputMethod->currentIndex()).toString() == u"ITEM") {
        Load_Receipt_Lines();
    } else if (status >= 0) {
        // Comes before the clearing below: the row update needs the line number box and the
        // remembered grid row to tell a changed line from a new one.
        Refresh_Receipt_Line_Row(lineNo);
        if (Clear_Line_After_Save)
            Clear_Receipt_Line();
        // The fields may stay for the next entry, but without a line number the next save does not
        // name the line just stored.
        txtLineNo->clear();
        // Such a pallet belongs to the location just used, so the next line must not inherit it.
        if (cboLocAssign->currentText() == kManual && Location_Pallet) {
            cboPallet->clear();
            cboPallet->setCurrentText(QString());
        }
    }
    lblCheckSum->setText(QString::number(Get_Order_Checksum(QStringLiteral("RECEIPT"), client(), receiptNo())));
    if (Clear_Line_After_Save)
        return;
    // The kept fields would be partly emptied if leaving the item box applied the defaults again,
    // so that handler is switched off until Clear_Receipt_Line arms it.
    Item_Entry_Armed = false;
    Set_Focus_Safe(cboItemNo);
}

// Builds the text of the save without sending it. Both procedures get the same parameters by
// position, so their order must not change. Quantity, pallet and user-defined value come from the
// caller, the rest from the boxes. The last literal has to stay at the end, because
// Save_Receipt_Line swaps it after a confirmation.
QString frmReceipt::lineSaveCall(const QVariant &qty, const QString &pallet, const QString &userDefined) const
{
    Procedure_Call_Text call(Input_Method == 2 ? QStringLiteral("receipt_item_udf") : QStringLiteral("update_receipt_detail_udf"));
    call.arg(client(), C)
        .arg(receiptNo(), C)
        .arg(txtLineNo->text(), N)
        .arg(cboLinePO->currentText(), C)
        .arg(pallet, C)
        .arg(cboLocation->currentText(), C)
        .arg(cboItemNo->currentText(), C)
        .arg(cboUOM2->currentText(), C)
        .arg(qty, N)
        .arg(cboGrade->currentText(), C)
        .arg(txtLotNo->text(), C)
        .arg(txtBatchNo->text(), C)
        .arg(txtLineSupplier->text(), C)
        .arg(cboOwner->currentText(), C)
        .arg(txtExpiry->text(), DATE)
        .arg(txtProdDate->text(), DATE)
        .arg(Tag(txtDate), DATE)
        .arg(txtSize->text(), C)
        .arg(txtColor->text(), C)
        .arg(txtClass->text(), C)
        .arg(cboCountry->currentText(), C)
        .arg(cboPPQpacking->currentText(), C)
        .arg(txtPPQqty->text(), N)
        .arg(txtWidth->text(), N)
        .arg(txtDepth->text(), N)
        .arg(txtHeight->text(), N)
        .arg(txtWeight->text(), N)
        .arg(cboCurrency->currentText(), C)
        .arg(mskUnitCost->text(), N)
        .arg(userDefined, C);
    for (QLineEdit *e : txtUDF)
        call.arg(e->text(), C);
    call.arg(txtLineStatus->text(), C)
        .arg(signedOnUserId(), C)
        .arg(txtCustomLot->text(), C)
        .arg(txtCatchWeight->text(), N)
        .arg(txtLineRemark->text(), C)
        .literal(QStringLiteral("'Y'"))
        .literal(QStringLiteral("'Y'"));
    return call.text();
}

// Runs one line save; a call that fails or answers no row is reported and
// leaves the fields as they are.
bool frmReceipt::runChangingLine(const QString &callText, Result_Protocol &answer)
{
    const auto rows = ExecuteSQL(callText);
    if (!rows)
        return false;
    // Overwrites the caller's answer, so after a confirmed resend the first answer's question is
    // gone.
    answer = Result_Protocol::of(rows);
    if (!answer.answered) {
        Show_Message(QStringLiteral("Receipt line not saved."), QStringLiteral("The database gave no answer."), Msg::Critical);
        return false;
    }
    return true;
}

void frmReceipt::Delete_Receipt_Line()
{
    // Without a loaded line there is nothing to delete.
    if (txtLineNo->text().trimmed().isEmpty()) {
        titledBox(QStringLiteral("Please select line to delete."), Msg::Critical);
        return;
    }
    // Remembered before the reload, which cuts the grid down to its heading row.
    const int top = Grid->TopRow();
    if (askBox(Translate(QStringLiteral("Delete selected receipt line?")), Msg::YesNo) != Msg::Yes)
        return;
    Run_Procedure(Procedure_Call_Text(QStringLiteral("delete_receipt_line"))
                      .arg(client(), C)
                      .arg(receiptNo(), C)
                      .arg(txtLineNo->text(), N)
                      .arg(signedOnUserId(), C),
                  true);
    // The list is read again whatever the delete returned, so it shows the lines that are really
    // left.
    Load_Receipt_Lines();
    // After a delete the list may be too short for the old position, which is then not restored.
    if (top < Grid->Rows())
        Grid->setTopRow(top);
    cmdClear();
}

// Reads all lines of the receipt into the grid, then updates the checksum and the command state.
// It is also the fallback when Refresh_Receipt_Line_Row cannot update a single row.
void frmReceipt::Load_Receipt_Lines()
{
    // Read before the rows are dropped. A blank line number means a new line, so the view moves
    // down by one: top row 5 becomes 6, while for a loaded line it stays 5.
    const int target = Grid->TopRow() + (txtLineNo->text().trimmed().isEmpty() ? 1 : 0);
    // Leaves just the heading row, which is also the result when client or receipt is blank.
    Grid->setRows(1);
    if (client().isEmpty() || receiptNo().isEmpty())
        return;
    Load_Grid(Grid, Procedure_Call_Text(QStringLiteral("gridbox_receipt_detail_get"))
                        .arg(QStringLiteral("RCD2"), C)
                        .arg(client(), C)
                        .arg(receiptNo(), C));
    lblCheckSum->setText(QString::number(Get_Order_Checksum(QStringLiteral("RECEIPT"), client(), receiptNo())));
    if (Grid->Rows() > 1 && target < Grid->Rows())
        Grid->setTopRow(target);
    Set_Receipt_Command_State();
}

// Updates the grid for one saved line without reading the others. A loaded line overwrites the row
// it was clicked in, a new one is appended, and whatever does not fit that plan falls back to a
// full reload.
void frmReceipt::Refresh_Receipt_Line_Row(const QString &lineNo)
{
    // Without a loaded line, a row remembered from an earlier click must not be overwritten.
    if (txtLineNo->text().trimmed().isEmpty())
        Current_Grid_Row.clear();
    const auto rows = ExecuteSQL(Procedure_Call_Text(QStringLiteral("gridbox_receipt_detail_get"))
                                     .arg(QStringLiteral("RCD2"), C)
                                     .arg(client(), C)
                                     .arg(receiptNo(), C)
                                     .arg(lineNo, N));
    if (!rows) {
        Load_Receipt_Lines();
        return;
    }
    if (rows->rowCount() == 0)
        return;
    // The appended row is remembered, so it is the one filled below.
    if (Current_Grid_Row.isEmpty()) {
        Grid->setRows(Grid->Rows() + 1);
        Grid->setRow(Grid->Rows() - 1);
        Current_Grid_Row = QString::number(Grid->Rows() - 1);
    }
    const int row = Current_Grid_Row.toInt();
    // Row 0 holds the headings, and a remembered row can lie beyond a grid that has since become
    // shorter; neither may be written to.
    if (row < 1 || row >= Grid->Rows()) {
        Load_Receipt_Lines();
        return;
    }
    // An answer narrower than the grid cannot fill the row: the whole grid is read again.
    if (int(rows->columns().size()) < Grid->Cols()) {
        Load_Receipt_Lines();
        return;
    }
    const int cols = Grid->Cols();
    for (int c = 0; c < cols; ++c)
        Grid->setTextMatrix(row, c, rows->text(0, c));
    Grid->setFixedRows(Grid->Rows() > 1 ? 1 : 0);
    const int line = lineNo.toInt();
    if (line >= Grid->Rows() - 1) {
        const int top = line <= 7 ? line : line - 7;
        if (top < Grid->Rows() - 1)
            Grid->setTopRow(top);
    }
    Set_Receipt_Command_State();
}

void frmReceipt::Grid_Click()
{
    // Row 0 is the heading and loads nothing.
    if (Grid->Row() < 1)
        return;
    // The flag swallows exactly one click and resets itself.
    if (Ignore_Next_Grid_Click) {
        Ignore_Next_Grid_Click = false;
        return;
    }
    const int top = Grid->TopRow();
    // Column 0 of the grid holds the line number.
    const long lineNo = Grid->TextMatrix(Grid->Row(), 0).toLong();
    const int row = Grid->Row();
    Load_Receipt_Line(lineNo);
    Highlighted_Row = Highlight_Grid_Row(Highlighted_Row, Grid);
    if (top > 1 && top < Grid->Rows())
        Grid->setTopRow(top);
    // Ties the loaded line to its row, so that a later save updates this row and does not append
    // another.
    Current_Grid_Row = QString::number(row);
    Set_Focus_Safe(txtQty2);
}

// Sets the scan, quantity and attribute controls from the line's status, quantity and existing
// scans. It overrides what Apply_Item_Defaults chose for them, so Load_Receipt_Line calls it at
// the end.
void frmReceipt::Set_Scan_Buttons()
{
    bool hasScans = false;
    // A closed line is not looked up and goes on as having no scans; scanButtons still sees its
    // status.
    if (Current_Line_Status != u"CLOSED") {
        const auto rows = ExecuteSQL(Procedure_Call_Text(QStringLiteral("receipt_scan_get"))
                                         .arg(client(), C)
                                         .arg(receiptNo(), C)
                                         .arg(cboPallet->currentText(), C)
                                         .arg(txtLineNo->text(), C));
        // A failed read counts as no scans.
        hasScans = rows && rows->rowCount() > 0;
    }
    const inbound::ScanButtons b = inbound::scanButtons(Current_Line_Status, To_Number(txtQty2->text()), hasScans);
    cmdScan->setEnabled(b.scan);
    txtQty2->setEnabled(b.quantity);
    cmdAttribute->setEnabled(b.attributes);
}

} // namespace wms
