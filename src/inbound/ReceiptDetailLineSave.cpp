// The receipt detail page's line save and delete: the pallet drawn for an
// empty box or checked against its putaway location, the save call's
// arguments, the box a refusal names, and a split line's portions.
#include "inbound/ReceiptDetailPage.h"

#include "inbound/ReceiptHeaderPage.h"
#include "inbound/ReceiptRules.h"
#include "inbound/ReceiptShared.h"
#include "inbound/ReceiptState.h"
#include "inbound/frmReceiptScan.h"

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

#include <QDate>
#include <QLineEdit>
#include <QPointer>
#include <QScopeGuard>

namespace wms {

using namespace TypeCode;
using namespace receipt;
using inbound::palletShown;

int ReceiptDetailPage::Get_Pallet_Count()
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
    const Decimal perPallet = rows->rowCount() ? Decimal::value(rows->value(0, u"luom_equivalent")) : Decimal();
    const QString lowest = rows->rowCount() ? rows->text(0, u"lowest_uom") : QString();
    return inbound::palletCount(To_Decimal(txtQty2->text()), perPallet, cboUOM2->currentText(), lowest);
}

double ReceiptDetailPage::Get_Shelf_Life(const QString &clientCode, const QString &item)
{
    const auto rows = ExecuteSQL(Procedure_Call_Text(QStringLiteral("product_shelf_life_get")).arg(clientCode, C).arg(item, C));
    if (!rows) {
        Show_Message(QStringLiteral("Shelf life of item could not be read."), item, Msg::Critical);
        return 0;
    }
    return rows->rowCount() ? To_Double(rows->text(0, u"shelf_life")) : 0;
}

QString ReceiptDetailPage::New_Pallet_ID()
{
    if (m_state.Location_Pallet && !cboLocation->currentText().isEmpty())
        return m_header->warehouse() + kLocationPalletSeparator + cboLocation->currentText();
    const QString next = Fetch_Next_Pallet_No(m_header->clientText(), m_header->customer()).trimmed();
    return palletShown(next, Program().Pallet_Check_Suffix.size());
}

bool ReceiptDetailPage::Check_Pallet_Location(QWidget *locationBox, const QString &warehouse, QString &pallet)
{
    auto *location = qobject_cast<QComboBox *>(locationBox);
    if (pallet.trimmed().isEmpty() || !location)
        return false;
    const auto rows = ExecuteSQL(Procedure_Call_Text(QStringLiteral("get_exist_pallet_location"))
                                     .arg(warehouse, C)
                                     .arg(pallet + Program().Pallet_Check_Suffix, C));
    const Result_Protocol palletAnswer = Result_Protocol::of(rows);
    const bool answered = palletAnswer.answered;
    const QString stored = palletAnswer.text(u"Location");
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
    // The pallet kept for the next line of this receipt stands where its
    // earlier lines put it: the line goes there too, nothing asked.
    if (palletListedAt(pallet, stored)) {
        Set_Combo_Text(location, stored);
        return false;
    }
    const QString question = Translate(QStringLiteral("Pallet has been assigned to putaway location ")) + stored
        + QStringLiteral("\r\r") + Translate(QStringLiteral("Reassign putaway location to ")) + location->currentText()
        + u'?' + QStringLiteral("\r\r") + Translate(QStringLiteral("Yes - Assign to Location,  No - Assign New Pallet"));
    const int answer = askBox(question, Msg::YesNoCancel | Msg::DefaultButton3);
    if (answer == Msg::Yes) {
        Result_Protocol moved;
        const bool ok = Run_Procedure(Procedure_Call_Text(QStringLiteral("pallet_location_change_update"))
                                          .arg(client(), C)
                                          .arg(receiptNo(), C)
                                          .arg(warehouse, C)
                                          .arg(pallet, C)
                                          .arg(location->currentText(), C),
                                      true, &moved);
        Load_Receipt_Lines();
        // A move that failed stops the save: the line must not go to a location its pallet is not at.
        m_palletMoveFailed = !ok;
        return false;
    }
    if (answer == Msg::No) {
        cmdPallet_Click();
        pallet = cboPallet->currentText();
        return false;
    }
    Set_Combo_Text(location, stored);
    return true;
}

// Whether a line of this receipt's list stands on the pallet (as shown) at the location.
bool ReceiptDetailPage::palletListedAt(const QString &pallet, const QString &location) const
{
    int palletCol = -1;
    int locationCol = -1;
    for (int c = 0; c < Grid->Cols(); ++c) {
        const QString title = Grid->TextMatrix(0, c).trimmed();
        if (palletCol < 0 && title.compare(u"Pallet", Qt::CaseInsensitive) == 0)
            palletCol = c;
        if (locationCol < 0 && title.compare(u"Location", Qt::CaseInsensitive) == 0)
            locationCol = c;
    }
    if (palletCol < 0 || locationCol < 0 || pallet.trimmed().isEmpty())
        return false;
    for (int r = 1; r < Grid->Rows(); ++r)
        if (Grid->TextMatrix(r, palletCol).trimmed().compare(pallet.trimmed(), Qt::CaseInsensitive) == 0
            && Grid->TextMatrix(r, locationCol).trimmed().compare(location.trimmed(), Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

void ReceiptDetailPage::Save_Receipt_Line()
{
    if (m_header->sayNumberRefused())
        return;
    // A date that is no date would be stored as none: said first, its page
    // in front and the cursor in it (a click on another line asked first and
    // was answered No: the box was never left).
    for (QLineEdit *date : {txtExpiry, txtProdDate})
        if (!date->text().trimmed().isEmpty() && !boxDate(date->text()).isValid()) {
            showAttributeOf(date);
            dateBoxesValid({date});
            return;
        }
    // A measure or price that is no number would be stored as nothing: said before anything is drawn or sent.
    if (!numberBoxesValid({mskQty, txtQty2, txtPPQqty, txtWidth, txtDepth, txtHeight, txtWeight, mskUnitCost, txtCatchWeight}))
        return;
    // The save takes one quantity: a whole quantity typed beside the loose one goes into it first.
    if (!foldWholeQuantity())
        return;
    // What the save fills in for itself (a pallet number drawn for an empty
    // box, the expiry from the item's shelf life) stands only once the line
    // is stored: a save refused or stopped leaves these boxes as the user
    // left them, never showing a number nothing was saved under.
    const QString givenPallet = cboPallet->currentText();
    const QString givenExpiry = txtExpiry->text();
    bool stored = false;
    const QPointer<ReceiptDetailPage> self(this);
    const auto keepGiven = qScopeGuard([&] {
        if (stored || !self)
            return;
        cboPallet->setCurrentText(givenPallet);
        txtExpiry->setText(givenExpiry);
    });
    if (m_header->manualAssign() && m_state.Location_Pallet)
        cboPallet->setCurrentText(New_Pallet_ID());
    if (cboPallet->currentText().trimmed().isEmpty())
        cboPallet->setCurrentText(New_Pallet_ID());
    if (cboPallet->currentText().trimmed().isEmpty()) {
        Show_Message(QStringLiteral("No pallet number could be drawn for the line."),
                     QStringLiteral("Please check the client's pallet numbering."), Msg::Critical);
        return;
    }
    txtLineStatus->setText(QStringLiteral("WAITING"));
    if (Input_Method == 2) {
        const int pallets = Get_Pallet_Count();
        if (pallets > 1
            && askBox(QStringLiteral("Number of Pallet Receiving  = ") + QString::number(pallets) + QStringLiteral("\r\rContinue?"),
                   Msg::YesNo | Msg::DefaultButton2) != Msg::Yes)
            return;
    }
    if (txtExpiry->isEnabled() && txtExpiry->text().trimmed().isEmpty()) {
        const double days = Get_Shelf_Life(client(), trimmedText(cboItemNo));
        if (days > 0)
            txtExpiry->setText(shortDateText(QDate::currentDate().addDays(qint64(days))));
    }
    QString pallet = cboPallet->currentText();
    m_palletMoveFailed = false;
    Check_Pallet_Location(cboLocation, m_header->warehouse(), pallet);
    if (m_palletMoveFailed)
        return;
    cboPallet->setCurrentText(pallet);

    QString text = lineSaveCall(txtQty2->text(), cboPallet->currentText().trimmed() + Program().Pallet_Check_Suffix,
                                cboUserDefined->currentText());
    Result_Protocol a;
    if (!runChangingLine(text, a))
        return;
    if (a.SQLstatus == -200) {
        if (askBox(Translate(a.sqlmsg) + QStringLiteral("\r\r") + a.sqlmsg2, Msg::YesNo | Msg::DefaultButton2) != Msg::Yes)
            return;
        text.chop(3);
        text += QStringLiteral("'N'");
        if (!runChangingLine(text, a))
            return;
    }
    const int status = a.SQLstatus;
    stored = status >= 0;
    // The resend after a confirmation answers the line's number itself.
    const QString lineNo = a.text(u"Line_No");
    if (status < 0) {
        a.show();
        // A refusal of a lot, batch or expiry left out puts the cursor in
        // that box (on its attribute page), so what is typed next fills it.
        if (QWidget *box = refusedAttributeBox(a.sqlmsg)) {
            Item_Entry_Armed = false;
            Set_Focus_Safe(box);
            return;
        }
    } else {
        txtQty2->clear();
        if (status > 0)
            Show_Message(a.sqlmsg, a.sqlmsg2, Msg::Information);
    }
    if (currentTabKey(tabInputMethod) == u"ITEM") {
        Load_Receipt_Lines();
    } else if (status >= 0) {
        Refresh_Receipt_Line_Row(lineNo);
        if (m_state.Clear_Line_After_Save)
            Clear_Receipt_Line();
        txtLineNo->clear();
        if (m_header->manualAssign() && m_state.Location_Pallet) {
            cboPallet->clear();
            cboPallet->setCurrentText(QString());
        }
    }
    // A line the database took is stored: what its boxes still show (the
    // pallet, location and attributes kept for the next line) is no edit.
    if (status >= 0)
        m_line.markStored();
    lblCheckSum->setText(QString::number(Get_Order_Checksum(QStringLiteral("RECEIPT"), client(), receiptNo())));
    if (m_state.Clear_Line_After_Save)
        return;
    Item_Entry_Armed = false;
    Set_Focus_Safe(cboItemNo);
}

QWidget *ReceiptDetailPage::refusedAttributeBox(const QString &refusal)
{
    const struct {
        const char *named;
        QLineEdit *box;
    } boxes[] = {{"Lot Number", txtLotNo}, {"Batch Number", txtBatchNo}, {"Expiry Date", txtExpiry}};
    for (const auto &b : boxes) {
        if (!refusal.contains(QLatin1String(b.named)) || !b.box->isEnabled())
            continue;
        showAttributeOf(b.box);
        return b.box;
    }
    return nullptr;
}

void ReceiptDetailPage::showAttributeOf(QWidget *box)
{
    for (int i = 1; i <= 4; ++i) {
        if (fraAttributes[i]->isAncestorOf(box) && tabAttribute->currentIndex() != i - 1)
            tabAttribute->setCurrentIndex(i - 1);
    }
}

bool ReceiptDetailPage::foldWholeQuantity()
{
    return m_quantity->fold();
}

QString ReceiptDetailPage::lineSaveCall(const QVariant &qty, const QString &pallet, const QString &userDefined) const
{
    Procedure_Call_Text call(Input_Method == 2 ? QStringLiteral("receipt_item_udf") : QStringLiteral("update_receipt_detail_udf"));
    // The line's values in the order of the call's arguments.
    auto field = [this](const char *column) { return m_line.text(QString::fromLatin1(column)); };
    call.arg(client(), C)
        .arg(receiptNo(), C)
        .arg(field("Line_No"), N)
        .arg(field("client_po_no"), C)
        .arg(pallet, C)
        .arg(field("Location"), C)
        .arg(field("Item_No"), C)
        .arg(field("Input_UOM"), C)
        .arg(qty, N)
        .arg(field("Grade"), C)
        .arg(field("Lot_No"), C)
        .arg(field("Batch_No"), C)
        .arg(field("Supplier"), C)
        .arg(field("Owner"), C)
        .arg(field("expiry_date"), DATE)
        .arg(field("Prod_Date"), DATE)
        .arg(m_header->receiptDate(), DATE)
        .arg(field("Item_Size"), C)
        .arg(field("Item_Color"), C)
        .arg(field("Item_Class"), C)
        .arg(field("origin_country"), C)
        .arg(field("PPQ_Packing"), C)
        .arg(field("ppq_qty"), N)
        .arg(field("Width"), N)
        .arg(field("Depth"), N)
        .arg(field("Height"), N)
        .arg(field("weight"), N)
        .arg(field("Currency"), C)
        .arg(field("unit_cost"), N)
        .arg(userDefined, C);
    for (const char *udf : {"udf1", "udf2", "udf3", "udf4", "udf5"})
        call.arg(field(udf), C);
    call.arg(field("Status"), C)
        .arg(signedOnUserId(), C)
        .arg(field("custom_lot"), C)
        .arg(field("catch_weight"), N)
        .arg(field("line_remark"), C)
        .literal(QStringLiteral("'Y'"))
        .literal(QStringLiteral("'Y'"));
    return call.text();
}

// Runs one line save; a call that fails or answers no row is reported and
// leaves the fields as they are.
bool ReceiptDetailPage::runChangingLine(const QString &callText, Result_Protocol &answer)
{
    const auto rows = ExecuteSQL(callText);
    if (!rows)
        return false;
    answer = Result_Protocol::of(rows);
    if (!answer.answered) {
        Show_Message(QStringLiteral("Receipt line not saved."), QStringLiteral("The database gave no answer."), Msg::Critical);
        return false;
    }
    return true;
}

void ReceiptDetailPage::Delete_Receipt_Line()
{
    // Without a loaded line there is nothing to delete.
    if (txtLineNo->text().trimmed().isEmpty()) {
        titledBox(QStringLiteral("Please select line to delete."), Msg::Critical);
        return;
    }
    const int top = Grid->TopRow();
    if (askBox(Translate(QStringLiteral("Delete selected receipt line?")), Msg::YesNo) != Msg::Yes)
        return;
    Run_Procedure(Procedure_Call_Text(QStringLiteral("delete_receipt_line"))
                      .arg(client(), C)
                      .arg(receiptNo(), C)
                      .arg(txtLineNo->text(), N)
                      .arg(signedOnUserId(), C),
                  true);
    Load_Receipt_Lines();
    if (top < Grid->Rows())
        Grid->setTopRow(top);
    m_shell->clearPage();
}

void ReceiptDetailPage::Write_Break_Bulk_Line(const Decimal &qty, const QString &userDefined, const QString &pallet)
{
    const QString value = userDefined.trimmed().isEmpty() ? cboUserDefined->currentText() : userDefined;
    const QString call = lineSaveCall(qty.toVariant(), pallet.trimmed() + Program().Pallet_Check_Suffix, value);
    // The split was confirmed as a whole: a line that would ask for a
    // confirmation, or is refused, fails the split.
    const Result_Protocol a = Result_Protocol::of(ExecuteSQL(call));
    if (!a.answered || a.SQLstatus < 0) {
        TransactionScope::noteFailure();
        if (a.answered)
            Show_Message(a.sqlmsg, a.sqlmsg2, Msg::Critical);
    }
}

} // namespace wms
