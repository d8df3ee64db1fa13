// The despatch screen's Repacking page: the picked list, moving picks to
// another pallet and unpicking by line, pallet or order.
#include "outbound/frmDeliveryOrder.h"
#include "core/Messages.h"
#include "core/ResultSet.h"


#include "core/Config.h"
#include "core/DateBoxes.h"
#include "core/DialogExchange.h"
#include "core/Executor.h"
#include "core/FlexGrid.h"
#include "core/LookupCombo.h"
#include "core/ScreenKit.h"
#include "core/Session.h"
#include "core/ScreenRegistry.h"
#include "core/SqlValue.h"
#include "core/Tag.h"
#include "core/TypeCodes.h"
#include "core/ValueHelpers.h"
#include "outbound/frmCartonPacking.h"
#include "pickers/GridFill.h"
#include "pickers/Numbering.h"
#include "session/SessionGlobals.h"

#include <QLabel>
#include <QLineEdit>
#include <QStringList>
#include <QTabBar>

#include <cmath>

namespace wms {

using namespace TypeCode;

namespace {

// Every action of the page ends in a database procedure or a dialog, and the picked grid is then
// read again rather than edited in place. Save_Repacking runs the action that belongs to the
// chosen tab. A grid click fills the source boxes, Source_Qty and the tag of txtSourcePallet,
// which the repack then uses; on the LINE tab it toggles bold instead, and Cancel_Picked_Lines
// reads that bold as its mark. The pallet boxes hold numbers without the check suffix, so
// withSuffix puts it back before a pallet goes to a procedure.
QString withSuffix(const QString &pallet)
{
    return pallet.trimmed() + Program().Pallet_Check_Suffix;
}

} // namespace

// Rows are cut back to the fixed headings before the call, so picks of the order shown before do
// not linger. Picked_Row returns to 0 because the highlighted row number belonged to the old rows.
void frmDeliveryOrder::Load_Picked_List()
{
    grdSOPicked->setRows(grdSOPicked->FixedRows());
    Load_Grid(grdSOPicked, Procedure_Call_Text(QStringLiteral("despatch_so_get"))
                               .arg(cboClient->currentText(), C)
                               .arg(txtSalesOrder->text(), C));
    Picked_Row = 0;
}

void frmDeliveryOrder::Clear_Repack_Fields()
{
    txtSourcePallet->clear();
    // The tag goes with the text: Repack_Picked_Line tests and sends the tag, not the pallet
    // shown, so a tag left behind would still name the old line.
    setTag(txtSourcePallet, QString());
    txtDestPallet->clear();
    txtSelectedItem->clear();
    txtRepackUOM->clear();
    txtRepackQty->clear();
}

// Goes by the key of the tab, not its position, so tabs can be reordered freely. A key outside
// these four saves nothing.
void frmDeliveryOrder::Save_Repacking()
{
    const QString key = currentTabKey(tabPickedOption);
    if (key == u"RECONFIGURE")
        Repack_Picked_Line();
    else if (key == u"LINE")
        Cancel_Picked_Lines();
    else if (key == u"PALLET")
        Cancel_Picked_Pallet();
    else if (key == u"SALESORDER")
        Cancel_Picked_Order();
}

void frmDeliveryOrder::grdSOPicked_Click()
{
    if (grdSOPicked->Rows() < 2)
        return;
    const int row = grdSOPicked->Row();
    // On the LINE tab a click only marks: the first makes the row bold, a second takes it off. The
    // source boxes and Picked_Row stay as they were.
    if (currentTabKey(tabPickedOption) == u"LINE") {
        if (row >= 1)
            Set_Grid_Row_Bold(grdSOPicked, row, !grdSOPicked->CellFontBold());
        return;
    }
    // Takes the row highlighted before and gives back the one to remember for the next click.
    Picked_Row = Highlight_Grid_Row(Picked_Row, grdSOPicked);
    if (row < 1)
        return;
    txtSourcePallet->setText(grdSOPicked->TextMatrix(row, 4));
    txtSelectedItem->setText(grdSOPicked->TextMatrix(row, 5));
    txtRepackUOM->setText(grdSOPicked->TextMatrix(row, 6));
    // Kept as a number because txtRepackQty_LostFocus compares the typed quantity with it.
    Source_Qty = To_Double(grdSOPicked->TextMatrix(row, 7));
    // Column 13 identifies the picked line for the repack; Cancel_Picked_Lines sends the same
    // column.
    setTag(txtSourcePallet, grdSOPicked->TextMatrix(row, 13));
}

void frmDeliveryOrder::cmdNewPallet_Click()
{
    const QString pallet = Fetch_Next_Pallet_No(cboClient->currentText().trimmed(), cboCustomer->currentText().trimmed());
    // The suffix is cut off because withSuffix adds it again when the repack is sent. With a
    // suffix length of 2, a number of 10 characters shows its first 8. An empty number leaves the
    // box untouched.
    if (!pallet.isEmpty())
        txtDestPallet->setText(pallet.left(pallet.size() - Globals().Pallet_Check_Suffix_Length));
}

void frmDeliveryOrder::txtRepackQty_GotFocus()
{
    if (txtDestPallet->text().trimmed().isEmpty()) {
        titledBox(QStringLiteral("Please specify Destination Pallet."), Msg::Information);
        // Focus goes back only to a box that can take it; otherwise the message alone is given.
        if (txtDestPallet->isEnabled() && txtDestPallet->isVisible())
            txtDestPallet->setFocus();
    }
}

// With a Source_Qty of 40, 40 passes and 41 is refused. An empty box passes, and since a refused
// quantity is cleared before the focus returns, the user can leave again without a second message.
void frmDeliveryOrder::txtRepackQty_LostFocus()
{
    if (!txtRepackQty->text().trimmed().isEmpty() && To_Double(txtRepackQty->text()) > Source_Qty) {
        titledBox(QStringLiteral("Quantity to be repacked cannot be greater than Source"), Msg::Critical);
        txtRepackQty->clear();
        txtRepackQty->setFocus();
    }
}

// Status 0 shows as information, anything else as an error; without an answer nothing is shown
// here. The outcome is not returned, so callers go on to reload the list after a refusal too.
void frmDeliveryOrder::showAnswer(const QString &call)
{
    const Result_Protocol answer = Result_Protocol::of(ExecuteSQL(call));
    if (answer.answered)
        titledBox(answer.sqlmsg, answer.SQLstatus == 0 ? Msg::Information : Msg::Critical);
}

void frmDeliveryOrder::Repack_Picked_Line()
{
    if (Tag(txtSourcePallet).trimmed().isEmpty()) {
        titledBox(QStringLiteral("Please select line to repack."), Msg::Critical);
        return;
    }
    if (To_Double(txtRepackQty->text()) == 0) {
        titledBox(QStringLiteral("Please specify quantity to be repacked."), Msg::Critical);
        return;
    }
    if (txtDestPallet->text().trimmed().isEmpty()) {
        titledBox(QStringLiteral("Please select Destination Pallet #."), Msg::Critical);
        return;
    }
    // The line goes by its tag alone: the source pallet number is not among the arguments. The
    // destination gets its check suffix back here.
    showAnswer(Procedure_Call_Text(QStringLiteral("update_despatch_repack"))
                   .arg(cboClient->currentText(), C)
                   .arg(txtSalesOrder->text(), C)
                   .arg(Tag(txtSourcePallet), N)
                   .arg(withSuffix(txtDestPallet->text()), C)
                   .arg(txtRepackQty->text(), N)
                   .arg(signedOnUserId(), C));
    Load_Picked_List();
    setTag(txtSourcePallet, QStringLiteral("0"));
}

void frmDeliveryOrder::Cancel_Picked_Lines()
{
    if (grdSOPicked->Rows() < 2)
        return;
    // The marks are gathered before anything is asked or cancelled: the question needs their
    // number, and the reload at the end replaces the rows that carry them.
    QList<QPair<QString, QString>> marked;
    for (int r = 1; r < grdSOPicked->Rows(); ++r) {
        // CellFontBold tells of the current cell only, so the grid's current cell has to be moved
        // to each row before it is read.
        grdSOPicked->setRow(r);
        grdSOPicked->setCol(0);
        if (grdSOPicked->CellFontBold())
            marked.append({grdSOPicked->TextMatrix(r, 3),
                           QString::number(std::llround(To_Double(grdSOPicked->TextMatrix(r, 13))))});
    }
    // Unpicking gives stock back: one question for all the marked lines.
    if (!marked.isEmpty()
        && askBox(QStringLiteral("Confirm cancellation of %1 marked line(s)?").arg(marked.size()),
               Msg::YesNo | Msg::DefaultButton2)
               != Msg::Yes)
        return;
    // One call for each line, each with its own answer box, so a refusal of one does not stop the
    // rest. The number from column 13 was rounded to a whole one: 1207.0 goes out as 1207.
    for (const auto &line : marked)
        showAnswer(Procedure_Call_Text(QStringLiteral("cancel_despatch_picked_line"))
                       .arg(cboClient->currentText(), C)
                       .arg(line.first, C)
                       .arg(line.second, C)
                       .arg(signedOnUserId(), C));
    Load_Picked_List();
}

void frmDeliveryOrder::Cancel_Picked_Pallet()
{
    if (txtSalesOrder->text().trimmed().isEmpty()) {
        titledBox(QStringLiteral("Please select Sales Order"), Msg::Critical);
        return;
    }
    if (txtSourcePallet->text().trimmed().isEmpty()) {
        titledBox(QStringLiteral("Please select pallet to cancel."), Msg::Critical);
        return;
    }
    // The second button, No, is the default, so pressing Enter by habit cancels nothing.
    if (askBox(QStringLiteral("Confirm cancellation of pallet?"), Msg::YesNo | Msg::DefaultButton2) != Msg::Yes)
        return;
    showAnswer(Procedure_Call_Text(QStringLiteral("cancel_despatch_soline"))
                   .arg(cboClient->currentText(), C)
                   .arg(txtSalesOrder->text(), C)
                   .arg(withSuffix(txtSourcePallet->text()), C)
                   .arg(signedOnUserId(), C));
    Load_Picked_List();
}

// Needs only the client and the order number; neither the highlighted row nor the bold marks
// matter here.
void frmDeliveryOrder::Cancel_Picked_Order()
{
    if (txtSalesOrder->text().trimmed().isEmpty()) {
        titledBox(QStringLiteral("Please select Sales Order"), Msg::Critical);
        return;
    }
    if (askBox(QStringLiteral("Confirm cancellation of all picks of sales order?"), Msg::YesNo | Msg::DefaultButton2)
        != Msg::Yes)
        return;
    showAnswer(Procedure_Call_Text(QStringLiteral("cancel_despatch_so"))
                   .arg(cboClient->currentText(), C)
                   .arg(txtSalesOrder->text(), C)
                   .arg(signedOnUserId(), C));
    Load_Picked_List();
}

void frmDeliveryOrder::cmdRepackCarton_Click()
{
    const QString source = txtSourcePallet->text().trimmed();
    const QString dest = txtDestPallet->text().trimmed();
    if (source.isEmpty()) {
        Show_Message(QStringLiteral("Please specify source pallet."), QString(), Msg::Critical);
        return;
    }
    if (dest.isEmpty()) {
        Show_Message(QStringLiteral("Please specify destination pallet."), QString(), Msg::Critical);
        return;
    }
    // Both numbers are compared trimmed, so a stray blank does not make one pallet look like two.
    if (source == dest) {
        Show_Message(QStringLiteral("Source and destination pallet cannot be the same."), QString(), Msg::Critical);
        return;
    }
    // The dialog is opened by name through the registry, so a program without that screen gives a
    // message instead. The pallets are handed over as shown, without withSuffix, and the tag goes
    // along as the picked line.
    if (ScreenRegistry::instance().contains(QStringLiteral("frmCartonPacking"))) {
        namespace cs = cartonsorting;
        exchangeWithDialog(QStringLiteral("frmCartonPacking"), {{cs::Client, cboClient->currentText()},
                                                                {cs::SalesOrder, txtSalesOrder->text()},
                                                                {cs::SourcePallet, txtSourcePallet->text()},
                                                                {cs::PickedLine, Tag(txtSourcePallet)},
                                                                {cs::DestPallet, txtDestPallet->text()}});
    } else {
        Show_Message(QStringLiteral("Carton Sorting is not available."), QString(), Msg::Information);
    }
    // Runs on both branches, so the boxes are emptied even when the dialog was not available.
    Clear_Repack_Fields();
    Load_Picked_List();
}

} // namespace wms
