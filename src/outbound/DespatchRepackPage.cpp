// The despatch screen's Repacking page: the picked list, moving picks to
// another pallet and unpicking by line, pallet or order.
#include "outbound/DespatchRepackPage.h"
#include "outbound/frmDeliveryOrder.h"

#include "core/ControlEvents.h"
#include "core/CountText.h"
#include "core/ControlState.h"
#include "core/Config.h"
#include "core/DialogExchange.h"
#include "core/Executor.h"
#include "core/FlexGrid.h"
#include "core/Messages.h"
#include "core/NumberBox.h"
#include "core/ResultSet.h"
#include "core/ScreenKit.h"
#include "core/ScreenRegistry.h"
#include "core/Session.h"
#include "core/SqlValue.h"
#include "core/Tag.h"
#include "core/TypeCodes.h"
#include "core/ValueHelpers.h"
#include "outbound/frmCartonPacking.h"
#include "pickers/GridFill.h"
#include "pickers/GridLayout.h"
#include "pickers/Numbering.h"
#include "session/SessionGlobals.h"

#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QStringList>
#include <QTabBar>
#include <QVBoxLayout>

#include <cmath>

namespace wms {

using namespace TypeCode;

namespace {

// The destination box holds a pallet number without its check suffix, while the repack and pallet
// cancelling calls send it with one: "P100" and a suffix "X" give "P100X". An empty input would
// give the bare suffix, so both callers refuse an empty box first.
QString withSuffix(const QString &pallet)
{
    return pallet.trimmed() + Program().Pallet_Check_Suffix;
}

} // namespace

DespatchRepackPage::DespatchRepackPage(frmDeliveryOrder *shell)
    : ScreenPage(QStringLiteral("REPACK"), shell)
    , m_shell(shell)
{
    fraRepack = makeFrame(shell, "fraRepack", QStringLiteral("Repackaging Options"));
    auto *v = new QVBoxLayout(fraRepack);
    tabPickedOption = makeNamed<QTabBar>(fraRepack, QStringLiteral("tabPickedOption"));
    tabPickedOption->setToolTip(QStringLiteral("Repacking Option"));
    // The keys, not the captions, decide what saveRecord runs and which frames are shown. This tab
    // must stay first, because allowUnpicking leaves index 0 alone.
    addKeyedTab(tabPickedOption, QStringLiteral("Pallet Reconfigure"), QStringLiteral("RECONFIGURE"),
           QStringLiteral("Repalletise picks"));
    addKeyedTab(tabPickedOption, QStringLiteral("UnPick Line"), QStringLiteral("LINE"),
           QStringLiteral("Cancel selected line from sales order"));
    addKeyedTab(tabPickedOption, QStringLiteral("UnPick Pallet"), QStringLiteral("PALLET"),
           QStringLiteral("Cancel selected pallet"));
    addKeyedTab(tabPickedOption, QStringLiteral("UnPick Sales Order"), QStringLiteral("SALESORDER"),
           QStringLiteral("Cancel picked sales order"));
    grdSOPicked = makeNamed<FlexGrid>(fraRepack, QStringLiteral("grdSOPicked"));
    grdSOPicked->setToolTip(QStringLiteral("Click 'SAVE' to complete action."));
    fraSourcePallet = makeFrame(fraRepack, "fraSourcePallet", QStringLiteral("Source Pallet"));
    auto *sp = new QGridLayout(fraSourcePallet);
    txtSourcePallet = makeLineEdit(fraSourcePallet, QStringLiteral("txtSourcePallet"), 0, QStringLiteral("Source Pallet"));
    // The source boxes are read-only because they mirror the clicked row. Typed text could
    // disagree with the line kept in the tag of txtSourcePallet, which is what a repack sends.
    makeReadOnly(txtSourcePallet);
    txtSelectedItem = makeLineEdit(fraSourcePallet, QStringLiteral("txtSelectedItem"), 0,
                                   QStringLiteral("Selected Item Code"));
    makeReadOnly(txtSelectedItem);
    txtRepackUOM = makeLineEdit(fraSourcePallet, QStringLiteral("txtRepackUOM"), 0, QStringLiteral("Item UOM"));
    makeReadOnly(txtRepackUOM);
    addField(sp, 0, 0, QStringLiteral("Source Pallet"), txtSourcePallet);
    addField(sp, 0, 1, QStringLiteral("Selected Item"), txtSelectedItem);
    addField(sp, 0, 2, QStringLiteral("UOM"), txtRepackUOM);
    fraReconfigure = makeFrame(fraRepack, "fraReconfigure");
    auto *rc = new QGridLayout(fraReconfigure);
    txtDestPallet = makeLineEdit(fraReconfigure, QStringLiteral("txtDestPallet"), 0, QStringLiteral("Destination"));
    upperCaseTyping(txtDestPallet);
    cmdNewPallet = makeButton(fraReconfigure, "cmdNewPallet", QStringLiteral("New Pallet"), QStringLiteral("Next Pallet Number"));
    txtRepackQty = makeLineEdit(fraReconfigure, QStringLiteral("txtRepackQty"));
    takeNumbersOnly(txtRepackQty);
    cmdRepackCarton = makeButton(fraReconfigure, "cmdRepackCarton", QStringLiteral("#"),
                             QStringLiteral("Repalletize by carton number"));
    addField(rc, 0, 0, QStringLiteral("Destination Pallet"), txtDestPallet);
    rc->addWidget(cmdNewPallet, 0, 2);
    addField(rc, 0, 2, QStringLiteral("Quantity To Move"), txtRepackQty);
    rc->addWidget(cmdRepackCarton, 0, 6);
    // The quantity box is watched for focus so that it can be checked on entry and on leaving; see
    // eventFilter.
    txtRepackQty->installEventFilter(this);
    v->addWidget(tabPickedOption);
    v->addWidget(grdSOPicked, 1);
    v->addWidget(fraSourcePallet);
    v->addWidget(fraReconfigure);
    // The signals are connected last. QTabBar emits currentChanged when its first tab is added,
    // which would run tabPickedOption_Click before the frames it shows and hides exist.
    connect(tabPickedOption, &QTabBar::currentChanged, this, [this] { tabPickedOption_Click(); });
    connect(grdSOPicked, &FlexGrid::cellClicked, this, [this] { grdSOPicked_Click(); });
    connect(cmdNewPallet, &QPushButton::clicked, this, [this] { cmdNewPallet_Click(); });
    connect(cmdRepackCarton, &QPushButton::clicked, this, [this] { cmdRepackCarton_Click(); });
}

QWidget *DespatchRepackPage::frame() const
{
    return fraRepack;
}

bool DespatchRepackPage::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == txtRepackQty && event->type() == QEvent::FocusIn)
        txtRepackQty_GotFocus();
    else if (watched == txtRepackQty && focusLeavesBox(txtRepackQty, event))
        txtRepackQty_LostFocus();
    // The focus events are only observed here. The base class still decides the result, so the box
    // gets its normal focus handling.
    return ScreenPage::eventFilter(watched, event);
}

void DespatchRepackPage::setupGrid()
{
    // The handlers below read this grid by fixed column numbers (3 to 7 and 13), so a change to
    // the layout must keep those columns in place.
    Setup_Gridbox(QStringLiteral("DELIVERYPICKED"), 6, grdSOPicked, m_shell);
}

void DespatchRepackPage::emptyList()
{
    grdSOPicked->setRows(grdSOPicked->FixedRows());
}

void DespatchRepackPage::allowUnpicking(bool allowed)
{
    // Starts at 1 so that Pallet Reconfigure stays usable when unpicking is not allowed.
    for (int i = 1; i < tabPickedOption->count(); ++i)
        tabPickedOption->setTabEnabled(i, allowed);
}

void DespatchRepackPage::getRecord()
{
    txtSelectedItem->clear();
    txtDestPallet->clear();
    txtRepackUOM->clear();
    txtRepackQty->clear();
    Load_Picked_List();
}

void DespatchRepackPage::tabPickedOption_Click()
{
    const QString key = currentTabKey(tabPickedOption);
    // The line and sales order tabs show neither frame: the first works from the rows marked in
    // the grid, the second from the shell's sales order.
    fraSourcePallet->setVisible(key == u"RECONFIGURE" || key == u"PALLET");
    fraReconfigure->setVisible(key == u"RECONFIGURE");
    // A line chosen for one action must not be carried into another, so each change of tab drops
    // the selection.
    clearRecord();
    // Until the shell reports itself loaded, a change of tab sets the frames and clears the boxes
    // without reading the list.
    if (m_shell->isLoaded())
        Load_Picked_List();
}

void DespatchRepackPage::Load_Picked_List()
{
    grdSOPicked->setRows(grdSOPicked->FixedRows());
    Load_Grid(grdSOPicked, Procedure_Call_Text(QStringLiteral("despatch_so_get"))
                               .arg(m_shell->clientCode(), C)
                               .arg(m_shell->salesOrder(), C));
    // Picked_Row points into the list just replaced. It is reset so that the next click does not
    // treat an old row number as the highlighted one.
    Picked_Row = 0;
}

void DespatchRepackPage::clearRecord()
{
    txtSourcePallet->clear();
    // The tag has to go with the text, because Repack_Picked_Line looks at the tag to tell whether
    // a line was chosen.
    setTag(txtSourcePallet, QString());
    txtDestPallet->clear();
    txtSelectedItem->clear();
    txtRepackUOM->clear();
    txtRepackQty->clear();
}

// Runs the action of the current tab, and does nothing for an unknown key. Each action checks its
// own input, so no check is made here.
void DespatchRepackPage::saveRecord()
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

void DespatchRepackPage::grdSOPicked_Click()
{
    // Fewer than two rows means that there is only the title row and nothing to select.
    if (grdSOPicked->Rows() < 2)
        return;
    const int row = grdSOPicked->Row();
    if (currentTabKey(tabPickedOption) == u"LINE") {
        // On this tab the bold font is the mark itself: a click turns it on or off, and
        // Cancel_Picked_Lines later reads it back from the grid. No separate list of marked rows
        // is kept, so bold must not be used here for anything else.
        if (row >= 1)
            Set_Grid_Row_Bold(grdSOPicked, row, !grdSOPicked->CellFontBold());
        return;
    }
    // The earlier row is passed in and the result kept, so that the next click knows which
    // highlight to replace.
    Picked_Row = Highlight_Grid_Row(Picked_Row, grdSOPicked);
    if (row < 1)
        return;
    txtSourcePallet->setText(grdSOPicked->TextMatrix(row, 4));
    txtSelectedItem->setText(grdSOPicked->TextMatrix(row, 5));
    txtRepackUOM->setText(grdSOPicked->TextMatrix(row, 6));
    // Kept as the upper limit that txtRepackQty_LostFocus applies to the quantity to move.
    Source_Qty = Decimal::typed(grdSOPicked->TextMatrix(row, 7));
    // Column 13 identifies the picked line. It is kept in the tag, out of the user's sight, for
    // the repack call and the carton dialog.
    setTag(txtSourcePallet, grdSOPicked->TextMatrix(row, 13));
}

void DespatchRepackPage::cmdNewPallet_Click()
{
    const QString pallet = Fetch_Next_Pallet_No(m_shell->clientCode().trimmed(), m_shell->customerCode().trimmed());
    // The box takes the number without its check suffix, since withSuffix adds it again on saving:
    // "P001234X" with a suffix length of 1 becomes "P001234". An empty answer leaves the box as it
    // was.
    if (!pallet.isEmpty())
        txtDestPallet->setText(pallet.left(pallet.size() - Globals().Pallet_Check_Suffix_Length));
}

void DespatchRepackPage::txtRepackQty_GotFocus()
{
    // Checked on entry so that the destination is asked for before a quantity is typed.
    // Repack_Picked_Line checks it again on saving.
    if (txtDestPallet->text().trimmed().isEmpty()) {
        refuseAt(txtDestPallet, QStringLiteral("Please specify Destination Pallet."), Msg::Information);
    }
}

void DespatchRepackPage::txtRepackQty_LostFocus()
{
    // Moving the whole quantity is allowed: with a source of 10, an entry of 10 stays and 11 is
    // cleared. A blank box is not compared, so the user can leave it without a message.
    if (!txtRepackQty->text().trimmed().isEmpty() && Decimal::typed(txtRepackQty->text()) > Source_Qty) {
        titledBox(QStringLiteral("Quantity to be repacked cannot be greater than Source"), Msg::Critical);
        txtRepackQty->clear();
        Set_Focus_Safe(txtRepackQty);
    }
}

// Runs a changing call and shows the message of its answer, as information for status 0 and as an
// error for any other status. Without an answer no message is shown here. Nothing is returned, so
// callers cannot tell success from refusal and reload the list either way.
void DespatchRepackPage::showAnswer(const QString &call)
{
    const Result_Protocol answer = Result_Protocol::of(ExecuteSQL(call));
    if (answer.answered)
        titledBox(answer.sqlmsg, answer.SQLstatus == 0 ? Msg::Information : Msg::Critical);
}

void DespatchRepackPage::Repack_Picked_Line()
{
    if (Tag(txtSourcePallet).trimmed().isEmpty()) {
        titledBox(QStringLiteral("Please select line to repack."), Msg::Critical);
        return;
    }
    // Tested as a number, so an entry of "0" or "0.00" is refused as well.
    if (Decimal::typed(txtRepackQty->text()).isZero()) {
        refuseAt(txtRepackQty, QStringLiteral("Please specify quantity to be repacked."), Msg::Critical);
        return;
    }
    if (txtDestPallet->text().trimmed().isEmpty()) {
        refuseAt(txtDestPallet, QStringLiteral("Please select Destination Pallet #."), Msg::Critical);
        return;
    }
    // The line from the tag says what is moved, and the text of the source box is not sent. The
    // destination gets its check suffix back here.
    showAnswer(Procedure_Call_Text(QStringLiteral("update_despatch_repack"))
                   .arg(m_shell->clientCode(), C)
                   .arg(m_shell->salesOrder(), C)
                   .arg(Tag(txtSourcePallet), N)
                   .arg(withSuffix(txtDestPallet->text()), C)
                   .arg(txtRepackQty->text(), N)
                   .arg(signedOnUserId(), C));
    // Read again whatever the answer was, so the list shows what the database holds and not what
    // was asked for.
    Load_Picked_List();
    setTag(txtSourcePallet, QStringLiteral("0"));
}

void DespatchRepackPage::Cancel_Picked_Lines()
{
    if (grdSOPicked->Rows() < 2)
        return;
    // The marks are gathered before anything is cancelled, so the question can give their number
    // and the calls no longer depend on the grid.
    QList<QPair<QString, QString>> marked;
    for (int r = 1; r < grdSOPicked->Rows(); ++r) {
        // CellFontBold tells of the current cell, so each row has to be made current before its
        // mark can be read. The grid's current row is therefore moved by this loop.
        grdSOPicked->setRow(r);
        grdSOPicked->setCol(0);
        // The line number is rounded to a whole number before it is sent, so a cell showing
        // "1234.00" goes out as "1234".
        if (grdSOPicked->CellFontBold())
            marked.append({grdSOPicked->TextMatrix(r, 3),
                           QString::number(std::llround(To_Double(grdSOPicked->TextMatrix(r, 13))))});
    }
    // Unpicking gives stock back: one question for all the marked lines.
    if (!marked.isEmpty()
        && askBox(QStringLiteral("Confirm cancellation of %1?").arg(countText(marked.size(), QStringLiteral("marked line"))),
               Msg::YesNo | Msg::DefaultButton2)
               != Msg::Yes)
        return;
    // Each marked line is a call of its own with its own message, and a refused line does not stop
    // the ones after it. With three lines marked, up to three messages follow. With none marked,
    // the question is skipped and the list is only read again.
    for (const auto &line : marked)
        showAnswer(Procedure_Call_Text(QStringLiteral("cancel_despatch_picked_line"))
                       .arg(m_shell->clientCode(), C)
                       .arg(line.first, C)
                       .arg(line.second, C)
                       .arg(signedOnUserId(), C));
    Load_Picked_List();
}

void DespatchRepackPage::Cancel_Picked_Pallet()
{
    if (m_shell->salesOrder().trimmed().isEmpty()) {
        titledBox(QStringLiteral("Please select Sales Order"), Msg::Critical);
        return;
    }
    // The source box is filled by a click on a row, so an empty one means that no pallet has been
    // chosen.
    if (txtSourcePallet->text().trimmed().isEmpty()) {
        titledBox(QStringLiteral("Please select pallet to cancel."), Msg::Critical);
        return;
    }
    // No is the default button, so pressing Enter by habit does not cancel the pallet.
    if (askBox(QStringLiteral("Confirm cancellation of pallet?"), Msg::YesNo | Msg::DefaultButton2) != Msg::Yes)
        return;
    // The call names the pallet with its check suffix and does not send the line in the tag, so
    // the clicked row serves only to choose the pallet.
    showAnswer(Procedure_Call_Text(QStringLiteral("cancel_despatch_soline"))
                   .arg(m_shell->clientCode(), C)
                   .arg(m_shell->salesOrder(), C)
                   .arg(withSuffix(txtSourcePallet->text()), C)
                   .arg(signedOnUserId(), C));
    Load_Picked_List();
}

void DespatchRepackPage::Cancel_Picked_Order()
{
    // The sales order comes from the shell, so this action needs no selected row, only an order.
    if (m_shell->salesOrder().trimmed().isEmpty()) {
        titledBox(QStringLiteral("Please select Sales Order"), Msg::Critical);
        return;
    }
    // As with the pallet, the default answer is No and anything but Yes leaves the picks alone.
    if (askBox(QStringLiteral("Confirm cancellation of all picks of sales order?"), Msg::YesNo | Msg::DefaultButton2)
        != Msg::Yes)
        return;
    showAnswer(Procedure_Call_Text(QStringLiteral("cancel_despatch_so"))
                   .arg(m_shell->clientCode(), C)
                   .arg(m_shell->salesOrder(), C)
                   .arg(signedOnUserId(), C));
    Load_Picked_List();
}

// Hands the selected line to the carton dialog, which does the moving by carton. The quantity box
// plays no part, so it is neither checked nor passed on. A refusal returns early and keeps the
// selection for another try.
void DespatchRepackPage::cmdRepackCarton_Click()
{
    const QString source = txtSourcePallet->text().trimmed();
    const QString dest = txtDestPallet->text().trimmed();
    if (source.isEmpty()) {
        refuseAt(txtSourcePallet, QStringLiteral("Please specify source pallet."), QString(), Msg::Critical);
        return;
    }
    if (dest.isEmpty()) {
        refuseAt(txtDestPallet, QStringLiteral("Please specify destination pallet."), QString(), Msg::Critical);
        return;
    }
    // Both numbers are trimmed and compared as they stand in the boxes, without the check suffix,
    // so "P100" and "P100 " count as the same pallet.
    if (source == dest) {
        refuseAt(txtDestPallet, QStringLiteral("Source and destination pallet cannot be the same."), QString(), Msg::Critical);
        return;
    }
    // The registry is asked first, so a program without this screen gives a message instead of
    // trying to open it.
    if (ScreenRegistry::instance().contains(QStringLiteral("frmCartonPacking"))) {
        namespace cs = cartonsorting;
        // The tag goes along as the picked line, because the pallet number alone does not say
        // which row was clicked. The dialog's result is not looked at.
        exchangeWithDialog(QStringLiteral("frmCartonPacking"), {{cs::Client, m_shell->clientCode()},
                                                                {cs::SalesOrder, m_shell->salesOrder()},
                                                                {cs::SourcePallet, txtSourcePallet->text()},
                                                                {cs::PickedLine, Tag(txtSourcePallet)},
                                                                {cs::DestPallet, txtDestPallet->text()}});
    } else {
        Show_Message(QStringLiteral("Carton Sorting is not available."), QString(), Msg::Information);
    }
    // As the dialog's result is not read, the selection is dropped and the list read again in
    // either case, so no source line from before the dialog stays in the boxes.
    clearRecord();
    Load_Picked_List();
}

} // namespace wms

#include "moc_DespatchRepackPage.cpp"
