/*
 * Supplies the four stock maintenance modes on top of StockPalletPage, which calls back into the
 * overrides here. Reading a pallet runs afterGet, which sets the destination boxes; choosing a
 * record on it runs applyMode and then offerAttributes. A save enters at saveMode, which draws a
 * reference number, sends the mode's procedure through runTwoPhase and reads the pallet again.
 * Status 0 means done, 1 asks a question and a negative one refuses. Where serial numbers go with
 * the stock, both updates share one TransactionScope, so neither is committed alone.
 */
#include "inventory/StockMaintainPages.h"

#include "inventory/frmStockMaintain.h"

#include "core/ControlState.h"
#include "core/Decimal.h"
#include "core/AccessHelpers.h"
#include "core/Config.h"
#include "core/DateBoxes.h"
#include "core/Executor.h"
#include "core/FlexGrid.h"
#include "core/MainFrame.h"
#include "core/Messages.h"
#include "core/ScreenFramework.h"
#include "core/ScreenKit.h"
#include "core/Session.h"
#include "core/SqlValue.h"
#include "core/ValueHelpers.h"
#include "core/WaitCursor.h"
#include "pickers/CodeChecks.h"
#include "pickers/ProductConfig.h"
#include "session/AuthoriserClass.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace wms {

namespace {
using TypeCode::C;
using TypeCode::N;
using TypeCode::DATE;


} // namespace

// ---- pallet relocation ------------------------------------------------------------

PalletTransferPage::PalletTransferPage(frmStockMaintain *form)
    : StockPalletPage(form, QStringLiteral("g_fTransfer"), QStringLiteral("T"))
{
}

void PalletTransferPage::applyMode()
{
    Set_Control_Enabled(cboReason, false, 0);
    Set_Control_Enabled(cboItem, false, 1);
    cmdItemPallet->setEnabled(false);
}

// Called by getRecord once the source boxes are closed and the items are loaded. The pallet keeps
// its number in a relocation, so the number is copied across and the destination box and
// next-number button are closed.
void PalletTransferPage::afterGet(const QString &pallet)
{
    cboDestPallet->setEditText(pallet);
    Set_Control_Enabled(cboDestPallet, false, 1);
    cmdPallet->setEnabled(false);
    if (auto *frame = mainFrame())
        frame->setButtonEnabled(QStringLiteral("cmdGet"), false);
    // A pallet number that contains its location's code is not carried over: pallet A01-7 at
    // location A01 leaves the box blank. A blank location matches too, since a string contains the
    // empty one. saveMode fills a blank box from the source pallet.
    if (pallet.contains(cboLocation->currentText()))
        cboDestPallet->setEditText(QString());
}

void PalletTransferPage::saveMode()
{
    if (cboDestPallet->currentText().isEmpty())
        cboDestPallet->setEditText(cboPallet->currentText());
    if (!drawReference(QStringLiteral("PALLET RELOCATION")))
        return;
    if (!UpdatePalletLocation())
        return;
    // The pallet now stands at the destination, so the source location must take that value before
    // getRecord asks for the items there.
    cboLocation->setEditText(cboDestLocation->currentText());
    emptyCombo(cboDestLocation);
    getRecord();
    Clear_Item_Attributes();
}

bool PalletTransferPage::UpdatePalletLocation()
{
    WaitCursor wait;
    // The two phases differ in the last argument: N for the first call, Y for the confirmed one.
    // Arguments are positional, so their order must match the procedure's.
    const auto call = [&](const QString &flag) {
        return QStringLiteral("exec pallet_relocation ") + SQL_Value(cboWarehouse->currentText(), C)
               + QStringLiteral(", ") + SQL_Value(cboLocation->currentText(), C) + QStringLiteral(", ")
               + SQL_Value(palletWithSuffix(cboPallet->currentText()), C) + QStringLiteral(", ")
               + SQL_Value(cboDestWhse->currentText(), C) + QStringLiteral(", ")
               + SQL_Value(cboDestLocation->currentText(), C) + QStringLiteral(", ")
               + SQL_Value(cboDocRef->currentText(), C) + QStringLiteral(", ") + SQL_Value(signedOnUserId(), C)
               + QStringLiteral(", ") + SQL_Value(flag, C);
    };
    int status = 0;
    QString msg, msg2;
    if (!runTwoPhase(call(QStringLiteral("N")), call(QStringLiteral("Y")), QStringLiteral("UpdatePalletLocation"),
                     false, status, msg, msg2, nullptr))
        return false;
    // A status other than 0 gives false, including a 1 that comes back after the user has
    // confirmed, and saveMode then skips the reload.
    if (status == 0) {
        Show_Message(msg, msg2, Msg::Information);
        return true;
    }
    Show_Message(msg, msg2, status < 0 ? Msg::Critical : Msg::Information);
    return false;
}

// ---- item transfer ----------------------------------------------------------------

ItemTransferPage::ItemTransferPage(frmStockMaintain *form)
    : StockPalletPage(form, QStringLiteral("g_fItemXfr"), QStringLiteral("U"))
{
}

void ItemTransferPage::applyMode()
{
    Set_Control_Enabled(txtLooseQty, true);
    cmdPallet->setVisible(true);
    lblSerialAvail->setText(Translate(QStringLiteral("Available")));
    lblSerialSelect->setText(Translate(QStringLiteral("To Relocate")));
}

// Stock keeps its attributes when it moves, so the reason, the remark and the serial lists are
// offered and the product configuration is not used.
void ItemTransferPage::offerAttributes(const Product_Config_Record &, bool serialTracked)
{
    cboReason->setEnabled(true);
    txtRemark->setEnabled(true);
    offerSerials(serialTracked);
}

// The checks stand before drawReference, so a refused transfer uses up no reference number. The
// grade tested is the Tag, the stored one, not what the box now shows.
void ItemTransferPage::saveMode()
{
    if (Tag(cboGrade) == u"QA") {
        Show_Message(QStringLiteral("Item Transfer of QA Grade Stock not permited"), {}, Msg::Critical);
        return;
    }
    if (!Location_Is_Available(cboDestWhse->currentText(), cboDestLocation->currentText())) {
        refuseAt(cboDestLocation, QStringLiteral("Error! Invalid Location!"), {}, Msg::Critical);
        return;
    }
    // Under this rule the destination location decides the pallet and replaces what was typed. It
    // must come before the same-pallet check, which would otherwise test a number that is not
    // sent.
    if (Location_Pallet_Rule)
        cboDestPallet->setEditText(Location_Pallet_ID(cboDestWhse->currentText(), cboDestLocation->currentText()));
    if (cboPallet->currentText() == cboDestPallet->currentText()) {
        refuseAt(cboDestPallet, QStringLiteral("Error! Transfer within the same pallet not allowed."), {}, Msg::Critical);
        return;
    }
    // The Tag holds the available quantity read with the record. With 10 available, 10 passes and
    // 11 is refused.
    if (Decimal::value(Tag(txtLooseQty)) < Decimal::typed(txtLooseQty->text())) {
        refuseAt(txtLooseQty, QStringLiteral("Transfer Qty greater than Qty Available!"), {}, Msg::Critical);
        return;
    }
    if (!drawReference(QStringLiteral("ITEM TRANSFER")))
        return;
    if (!UpdateItemRelocation())
        return;
    reloadPallet();
    emptyCombo(cboDestPallet);
    emptyCombo(cboDestLocation);
    // showDestinationLocation may have closed this box for a pallet whose location was known.
    Set_Control_Enabled(cboDestLocation, true);
}

bool ItemTransferPage::UpdateItemRelocation()
{
    WaitCursor wait;
    const auto field = [this](const char *column) { return m_record.text(QString::fromLatin1(column)); };
    Procedure_Call_Text base(QStringLiteral("exec item_relocation_update"));
    base.arg(signedOnUserId(), C)
        .arg(QStringLiteral("Y"), C)
        .arg(Current_Rec_Num, N)
        .arg(palletWithSuffix(cboPallet->currentText()), C)
        .arg(cboWarehouse->currentText(), C)
        .arg(palletWithSuffix(cboDestPallet->currentText()), C)
        .arg(cboDestWhse->currentText(), C)
        .arg(cboDestLocation->currentText(), C)
        .arg(cboClient->currentText(), C)
        .arg(cboItem->currentText(), C)
        .arg(field("Lot_No"), C)
        .arg(field("Batch_No"), C)
        .arg(dateOf(field("receipt_date")), DATE)
        .arg(dateOf(field("Prod_Date")), DATE)
        .arg(dateOf(field("expiry_date")), DATE)
        .arg(field("Item_Size"), C)
        .arg(field("Item_Color"), C)
        .arg(field("Item_Class"), C)
        .arg(cboGrade->currentText(), C)
        .arg(cboSupplier->currentText(), C)
        .arg(cboOwner->currentText(), C)
        .arg(field("Item_Weight"), N)
        .arg(field("item_height"), N)
        .arg(field("item_width"), N)
        .arg(field("item_depth"), N)
        .arg(Maintenance_Mode, C)
        .arg(txtLooseQty->text(), N)
        .arg(cboDocRef->currentText(), C)
        .arg(cboReason->currentText(), C)
        .arg(field("custom_lot"), C)
        .arg(field("stk_udf1"), C);
    // The confirmed call differs from the first by its trailing confirmation.
    const QString first = base.text();
    // arg extends the object it is called on, so the text of the first call is taken and the
    // object copied before the confirmation is added.
    Procedure_Call_Text confirmedCall = base;
    const QString confirmed = confirmedCall.arg(QStringLiteral("Y"), C).text();
    int status = 0;
    QString msg, msg2, recNum;
    // False means there is no answer to show; a refusal returns true with a negative status. The
    // closing message is shown after the lambda has returned and the scope has ended.
    const bool answered = [&] {
        TransactionScope scope;
        if (!runTwoPhase(first, confirmed, QStringLiteral("UpdateItemRelocation"), true, status, msg, msg2, &recNum))
            return false;
        setTag(grdDest, recNum);
        if (status < 0)
            return true;
        // The serial numbers go with the moved stock or not at all.
        if (!UpdateSerialPallet(recNum)) {
            scope.rollback();
            status = -1;
            msg = QStringLiteral("Error updating pallet for serial numbers");
            msg2 = QStringLiteral("The transfer was not made.");
            return true;
        }
        // A failed commit becomes a negative status, so the same path below reports it and
        // saveMode keeps the typed entries.
        if (!scope.commit()) {
            status = -1;
            msg = QStringLiteral("The transfer was not made.");
            msg2.clear();
        }
        return true;
    }();
    if (!answered)
        return false;
    if (status < 0) {
        Show_Message(msg, msg2, Msg::Critical);
        return false;
    }
    Show_Message(msg, msg2, Msg::Information);
    return true;
}

// ---- relabel and adjustment ---------------------------------------------------------

void AttributeChangePage::offerAttributes(const Product_Config_Record &config, bool serialTracked)
{
    // Valid_Item_Attributes checks boxes such as lot and batch just while they are enabled, so
    // this table also decides what a save demands. The three dimensions share one setting, as do
    // the two PPQ fields.
    const std::initializer_list<std::pair<QWidget *, bool>> flags{
        {txtLotNo, config.Lot_Required},         {txtBatchNo, config.Batch_Required},
        {txtExpiry, config.Expiry_Required},     {txtProdDate, config.Production_Required},
        {cboItemSize, config.Size_Required},     {cboItemColor, config.Colour_Required},
        {cboItemClass, config.Class_Required},   {txtWeight, config.Weight_Required},
        {txtHeight, config.Dimensions_Required}, {txtWidth, config.Dimensions_Required},
        {txtDepth, config.Dimensions_Required},  {cboSupplier, config.Supplier_Required},
        {cboOwner, config.Owner_Required},       {cboCountry, config.Country_Origin_Required},
        {cboPPQpacking, config.Nonstandard_Pack}, {txtPPQqty, config.Nonstandard_Pack}};
    for (const auto &[w, on] : flags)
        Set_Control_Enabled(w, on);
    // Clearing drops the list as well as the text. The stored owner stays in the Tag, and
    // attributeCall sends it from there.
    if (!cboOwner->isEnabled())
        cboOwner->clear();
    // Must stand before offerSerials, which closes the quantity again for a serial-tracked
    // product.
    Set_Control_Enabled(txtLooseQty, true);
    cboReason->setEnabled(true);
    txtRemark->setEnabled(true);
    offerSerials(serialTracked);
    Set_Control_Enabled(txtSerialNo, config.Serial_Required);
    cmdSerialAdd->setEnabled(config.Serial_Required);
    // A disabled date box shows nothing; its Tag keeps the stored date,
    // which the save sends instead of NULL.
    if (!txtExpiry->isEnabled())
        txtExpiry->clear();
    if (!txtProdDate->isEnabled())
        txtProdDate->clear();
}

StockAdjustPage::StockAdjustPage(frmStockMaintain *form)
    : AttributeChangePage(form, QStringLiteral("g_fAdjustments"), QStringLiteral("A"))
{
}

void StockAdjustPage::applyMode()
{
    Set_Control_Enabled(txtLooseQty, true);
    Set_Control_Enabled(cboReceiptDate, true);
    cboSupplier->setEnabled(true);
    cboItem->setVisible(true);
    Set_Control_Enabled(cboGrade, true);
    Set_Control_Enabled(cboLooseUOM, true);
    lblSerialAvail->setText(Translate(QStringLiteral("Original")));
    lblSerialSelect->setText(Translate(QStringLiteral("Revised")));
}

// An adjustment works in place, so the destination takes the source's own pallet and location and
// is closed. The boxes must still be filled, because attributeCall reads the destination, not the
// source.
void StockAdjustPage::afterGet(const QString &pallet)
{
    cboDestPallet->setEditText(pallet);
    cboDestLocation->setEditText(cboLocation->currentText());
    Set_Control_Enabled(cboDestPallet, false, 1);
    Set_Control_Enabled(cboDestWhse, false, 1);
    Set_Control_Enabled(cboDestLocation, false, 1);
    cmdPallet->setEnabled(false);
    Set_Control_Enabled(cboItem, true);
}

// An adjustment stays on its pallet's location.
void StockAdjustPage::showDestinationLocation(const QString &)
{
}

// The reference is drawn before Valid_Item_Attributes because that check refuses a blank one. If
// the check then fails, the number stays in the box and the next save uses it again.
void StockAdjustPage::saveMode()
{
    if (Tag(cboGrade) == u"QA") {
        Show_Message(QStringLiteral("Adjustment of QA Grade Stock not allowed."), {}, Msg::Critical);
        return;
    }
    if (!drawReference(QStringLiteral("STOCK ADJUSTMENT")))
        return;
    if (!Valid_Item_Attributes())
        return;
    if (!UpdateStockAdjust())
        return;
    // With no source pallet, the destination just saved becomes the source, so the reload has
    // something to read: warehouse WH1 and pallet P100 give WH1-P100.
    if (cboPallet->currentText().trimmed().isEmpty()) {
        cboPallet->setEditText(cboDestWhse->currentText() + QLatin1Char('-') + cboDestPallet->currentText());
        cboLocation->setEditText(cboDestLocation->currentText());
    }
    reloadPallet();
}

bool StockAdjustPage::UpdateStockAdjust()
{
    WaitCursor wait;
    if (Adjust_Authorisation) {
        AuthoriserClass authoriser;
        QString required = QStringLiteral("Y");
        QString sameUser;
        if (!authoriser.Authorised(QStringLiteral("Process Stock Adjustment?"), required, sameUser)) {
            Show_Message(QStringLiteral("Stock Adjustment NOT Authorised!"), QStringLiteral("Request aborted."),
                         Msg::Critical);
            return false;
        }
    }
    Procedure_Call_Text call = attributeCall(QStringLiteral("exec stock_adjustment_update"));
    // A new item goes without the key of the record shown before it.
    call.arg(Current_Rec_Num.isEmpty() ? QString() : Tag(cboItem), C);
    int status = 0;
    QString msg, msg2, recNum;
    TransactionScope scope;
    if (!runTwoPhase(call.text(), call.text(), QStringLiteral("UpdateStockAdjust"), false, status, msg, msg2, &recNum))
        return false;
    // UpdateSerialAdjustment reads this Tag: the revised numbers go under the record just
    // answered, while grdSrc keeps the original record's number.
    setTag(grdDest, recNum);
    if (status != 0) {
        scope.rollback();
        Show_Message(msg, msg2, status < 0 ? Msg::Critical : Msg::Information);
        return false;
    }
    // The serial updates come before the commit, so a refused number also keeps the stock change
    // from being committed.
    if (!UpdateSerialAdjustment() || !scope.commit())
        return false;
    Show_Message(msg, msg2, Msg::Information);
    return true;
}

ItemRelabelPage::ItemRelabelPage(frmStockMaintain *form)
    : AttributeChangePage(form, QStringLiteral("g_fReLabel"), QStringLiteral("L"))
{
}

void ItemRelabelPage::applyMode()
{
    Set_Control_Enabled(txtLooseQty, false, 1);
    Set_Control_Enabled(cboLooseUOM, false, 1);
    Set_Control_Enabled(cboReceiptDate, true);
    cmdPallet->setVisible(true);
    Set_Control_Enabled(cboSupplier, true);
    Set_Control_Enabled(cboGrade, true);
}

void ItemRelabelPage::afterGet(const QString &pallet)
{
    cboDestPallet->setEditText(pallet);
    cboDestLocation->setEditText(cboLocation->currentText());
    Set_Control_Enabled(cboItem, false, 1);
}

// A relabelled pallet shows where it stands; the location box stays as set.
void ItemRelabelPage::showDestinationLocation(const QString &location)
{
    cboDestLocation->setEditText(location);
}

// The order is the same as for an adjustment: reference, attribute check, update. getRecord then
// shows the first item's attributes, which are cleared again.
void ItemRelabelPage::saveMode()
{
    if (!drawReference(QStringLiteral("ITEM RELABEL")))
        return;
    if (!Valid_Item_Attributes())
        return;
    if (!UpdateItemRelable())
        return;
    getRecord();
    Clear_Item_Attributes();
}

// attributeCall carries the destination pallet, so the source pallet is added here as the last
// argument. Stock and serial numbers are committed together.
bool ItemRelabelPage::UpdateItemRelable()
{
    WaitCursor wait;
    Procedure_Call_Text call = attributeCall(QStringLiteral("exec item_relabel_update"));
    call.arg(cboPallet->currentText(), C);
    int status = 0;
    QString msg, msg2, recNum;
    TransactionScope scope;
    if (!runTwoPhase(call.text(), call.text(), QStringLiteral("UpdateItemRelable"), false, status, msg, msg2, &recNum))
        return false;
    setTag(grdDest, recNum);
    if (status != 0) {
        scope.rollback();
        Show_Message(msg, msg2, Msg::Critical);
        return false;
    }
    // One message serves both a refused serial number and a failed commit, as the relabel is not
    // made in either case.
    if (!UpdateSerialPallet(recNum) || !scope.commit()) {
        Show_Message(QStringLiteral("Error updating pallet for serial numbers"), QStringLiteral("The relabel was not made."),
                     Msg::Critical);
        return false;
    }
    Show_Message(msg, msg2, Msg::Information);
    return true;
}

} // namespace wms

#include "moc_StockMaintainPages.cpp"
