// The sales order merge screen: the header, the tabs and the toolbar's
// merge, reversal and print; the pages hold the plan list and the lines.
#include "outbound/frmSOMerge.h"
#include "outbound/SOMergePages.h"

#include "core/DocumentFind.h"
#include "core/UnsavedEdits.h"
#include "core/KeyBox.h"
#include "core/DateBoxes.h"
#include "core/Executor.h"
#include "core/FieldLabels.h"
#include "core/FlexGrid.h"
#include "core/Messages.h"
#include "core/ControlState.h"
#include "core/ScreenKit.h"
#include "core/ScreenRegistry.h"
#include "core/Session.h"
#include "core/SqlValue.h"
#include "core/TypeCodes.h"
#include "core/WaitCursor.h"
#include "output/AlertReport.h"
#include "output/DocumentPrint.h"
#include "pickers/MasterReads.h"
#include "pickers/DialogOpeners.h"
#include "pickers/Lookup.h"

#include <QDate>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QVBoxLayout>

namespace wms {

// Gathers a client's shipment plans into one merged order by stored procedure calls and keeps the
// header boxes in step with their answers. The client box and the order box are the keys: a key is
// looked up first, the user is asked if edits would be lost, and only then is the header filled
// and the plan list loaded. The plan page reports choices through Update_Plan_Selection, which
// also records them locally for the Deselect button. cmdSave accepts the status DATA ENTRY alone
// and leads into release, pick generation and the alert report; cmdDelete takes the merge back.
WMS_REGISTER_FORM(frmSOMerge);

using namespace TypeCode;

frmSOMerge::frmSOMerge(QWidget *parent)
    : Screen(parent)
{
    setObjectName(QStringLiteral("frmSOMerge"));
    setWindowTitle(QStringLiteral("Sales Order Merge"));
    setToolbarLetters(QStringLiteral("CDGSPV"));
    setCaptionFromStatusBar(true);

    fraSOheader = makeFrame(this, QStringLiteral("fraSOheader"));
    cboClient = makeCombo(fraSOheader, QStringLiteral("cboClient"), true, QStringLiteral("Client Code"));
    upperCaseTyping(cboClient);
    txtClient = makeLineEdit(fraSOheader, QStringLiteral("txtClient"));
    makeReadOnly(txtClient);
    fitNameText(txtClient);
    cboMergeOrder = makeCombo(fraSOheader, QStringLiteral("cboMergeOrder"), true, QStringLiteral("Merge Order Number"));
    upperCaseTyping(cboMergeOrder);
    txtStatus = makeLineEdit(fraSOheader, QStringLiteral("txtStatus"), 0, QStringLiteral("Order Status"));
    makeReadOnly(txtStatus);
    txtDate = makeLineEdit(fraSOheader, QStringLiteral("txtDate"), 0, QStringLiteral("Delivery Date"));
    makeReadOnly(txtDate);
    cmdDate = makeButton(fraSOheader, QStringLiteral("cmdDate"), QStringLiteral("..."));
    describeButton(cmdDate, QStringLiteral("Delivery Date"));
    cmdUnselect = makeButton(fraSOheader, QStringLiteral("cmdUnselect"), QStringLiteral("Deselect Plans"),
                             QStringLiteral("Give up the plans chosen on this screen"));
    // Nothing has been chosen yet. Update_Plan_Selection switches the button on with the first
    // accepted choice, and forgetChosenPlans switches it off again.
    cmdUnselect->setEnabled(false);
    auto *g = new QGridLayout(fraSOheader);
    addField(g, 0, 0, QStringLiteral("Client"), cboClient);
    g->addWidget(txtClient, 0, 2, 1, 2);
    addField(g, 1, 0, QStringLiteral("Merged Order No"), cboMergeOrder);
    addField(g, 1, 2, QStringLiteral("Status"), txtStatus);
    g->addWidget(cmdUnselect, 2, 3);
    addField(g, 2, 0, QStringLiteral("Delivery Date"), withButton(txtDate, cmdDate));

    tabPage = makeTabs(this, QStringLiteral("tabPage"), {});
    addKeyedTab(tabPage, QStringLiteral("Header"), QStringLiteral("HEADER"), QStringLiteral("List of Shipment Plan"));
    addKeyedTab(tabPage, QStringLiteral("Order Details"), QStringLiteral("PLAN"),
                QStringLiteral("Last Selected Sales Order Details"));
    addKeyedTab(tabPage, QStringLiteral("Selected Details"), QStringLiteral("SELECTED"),
                QStringLiteral("Details of Selected Sales Orders"));

    m_plans = new SOMergePlanPage(this, this);
    m_details = new SOMergeDetailPage(this, this);
    // Both page frames sit in the same layout with the same stretch, so one has to be hidden.
    // HEADER is the first tab, and tabPage_Click swaps the two from then on.
    m_details->frame()->hide();

    auto *v = new QVBoxLayout(this);
    v->addWidget(fraSOheader);
    v->addWidget(tabPage);
    v->addWidget(m_plans->frame(), 1);
    v->addWidget(m_details->frame(), 1);

    // Qt emits this signal for text set by code as well as for typing. Whoever fills the client
    // box must therefore reset Client_Typed afterwards, or a filled-in client would count as a
    // typed search.
    connect(cboClient, &QComboBox::editTextChanged, this, [this] { Client_Typed = true; });
    clientLookupBox(cboClient);
    cboClient->onDropDown = [this] { cboClient_DropDown(); };
    // A client typed shows its name and its shipment plans as a chosen one
    // does; an unknown one is said and leaves none of the last client's.
    // The client is looked up before anything is written: an unknown one
    // drops nothing typed, a known one over edits asks first.
    loadTypedKey(cboClient, [this] {
        Client_Typed = false;
        const QString name = Get_Client_Field(client().trimmed(), QStringLiteral("client_name"));
        if (name.isEmpty()) {
            documentNotFound(cboClient, QStringLiteral("Client"), [this] {
                txtClient->clear();
                clearHeaderTab();
            });
            return;
        }
        if (!foundKeyMayShow(cboClient))
            return;
        // The clearing comes before the name and the plans are written, since it would wipe the
        // plan list again if it ran later. It leaves the client box alone.
        cmdClear();
        txtClient->setText(name);
        Load_Shipment_Plans();
    });
    cboMergeOrder->onDropDown = [this] { cboMergeOrder_DropDown(); };
    loadTypedKey(cboMergeOrder, [this] { Load_Merged_Order(); });
    connect(cboMergeOrder, &QComboBox::editTextChanged, this, [this] { Validate_Key_Field(cboMergeOrder, 20); });
    connect(cmdDate, &QPushButton::clicked, this, [this] { cmdDate_Click(); });
    connect(cmdUnselect, &QPushButton::clicked, this, [this] { cmdUnselect_Click(); });
    // Connected last, after the tabs and both pages exist. Adding the first tab to a QTabBar
    // already emits currentChanged, and tabPage_Click uses both page pointers.
    connect(tabPage, &QTabBar::currentChanged, this, [this] { tabPage_Click(); });
}

QString frmSOMerge::client() const
{
    return cboClient->currentText();
}

QString frmSOMerge::mergeOrder() const
{
    return cboMergeOrder->currentText();
}

void frmSOMerge::setMergeOrder(const QString &orderNo)
{
    setOnlyItem(cboMergeOrder, orderNo);
    cboMergeOrder->setEditText(orderNo);
}

// Prepares both pages, empties the header and then fills in the default client. Client_Typed is
// reset after that fill because the fill can set it. The closing tabPage_Click loads the plans, so
// it must come after the client is known.
void frmSOMerge::Form_Load()
{
    m_plans->showPage();
    m_details->showPage();
    cmdClear();
    Default_Current_Client(cboClient, txtClient);
    Client_Typed = false;
    tabPage_Click();
}

// Clears on the HEADER tab and does nothing on the other two. Code that must drop the local
// choices whatever the tab, as cmdDelete does, calls forgetChosenPlans itself.
void frmSOMerge::cmdClear()
{
    if (currentTabKey(tabPage) != u"HEADER")
        return;
    clearHeaderTab();
}

// Puts the screen into the state of a new merged order without a call that changes the merge: no
// number, today's date and the status text that cmdSave requires. The client code and name stay,
// so callers that need them gone clear them separately.
void frmSOMerge::clearHeaderTab()
{
    // The choices stay with the merged order on the server.
    forgetChosenPlans();
    m_plans->clearRecord();
    m_details->clearRows();
    emptyCombo(cboMergeOrder);
    txtDate->setText(shortDateText(QDate::currentDate()));
    txtStatus->setText(QStringLiteral("DATA ENTRY"));
}

// The list, the order it belongs to and the button are reset together, because cmdUnselect_Click
// relies on all three agreeing. This is local bookkeeping and sends no "N" to the server.
void frmSOMerge::forgetChosenPlans()
{
    m_chosenHere.clear();
    m_chosenFor.clear();
    cmdUnselect->setEnabled(false);
}

void frmSOMerge::cmdUnselect_Click()
{
    // The order box can be edited after plans were chosen. If it no longer shows the order the
    // choices were made for, the "N" calls would carry the wrong number, so nothing is sent.
    if (m_chosenHere.isEmpty() || m_chosenFor != mergeOrder().trimmed())
        return;
    if (askBox(Translate(QStringLiteral("Deselect the plans chosen on this screen for merged order %1?").arg(m_chosenFor)),
               Msg::YesNo | Msg::DefaultButton2)
        != Msg::Yes)
        return;
    // The loop runs over a copy because Update_Plan_Selection removes each accepted plan from
    // m_chosenHere. With two plans the member shrinks from 2 to 1 to 0 while the copy still yields
    // both.
    const QList<QStringList> chosen = m_chosenHere;
    for (const QStringList &plan : chosen)
        Update_Plan_Selection(plan.at(0), plan.at(1), QStringLiteral("N"));
    // The list is read again whatever the single answers were. A plan whose "N" was refused stays
    // in m_chosenHere, and the button stays enabled for another try.
    Load_Shipment_Plans();
}

// Sends one plan with the flag "Y" or "N" and updates the local bookkeeping only after status 0.
// No answer, a negative status and a positive one all return false and leave m_chosenHere as it
// was. With quiet set, the two kinds of refusal are not shown, but the result is still false.
bool frmSOMerge::Update_Plan_Selection(const QString &planCustomer, const QString &planOrder, const QString &flag,
                                       bool quiet)
{
    const Result_Protocol answer = Result_Protocol::of(ExecuteSQL(Procedure_Call_Text(QStringLiteral("merge_order_select_update"))
                                                                      .arg(signedOnUserId(), C)
                                                                      .arg(client(), C)
                                                                      .arg(mergeOrder(), C)
                                                                      .arg(planCustomer, C)
                                                                      .arg(planOrder, C)
                                                                      .arg(flag, C)));
    if (!answer.answered)
        return false;
    if (answer.SQLstatus < 0) {
        if (!quiet)
            Show_Message(answer.sqlmsg, answer.sqlmsg2, Msg::Critical);
        return false;
    }
    if (answer.SQLstatus > 0) {
        if (!quiet)
            Show_Message(answer.sqlmsg, answer.sqlmsg2, Msg::Information);
        return false;
    }
    const QString merged = answer.text(u"merge_order");
    // The first choice goes out with an empty order number and the answer brings the number of the
    // merged order. It must be in the box before the next lines, which file the plan under the
    // number shown there. A number already in the box is not replaced.
    if (mergeOrder().trimmed().isEmpty() && !merged.isEmpty())
        setMergeOrder(merged);
    const QString order = mergeOrder().trimmed();
    // The list describes a single merged order. If plans were recorded for order A and this one
    // was accepted for order B, A's entries are dropped first, so Deselect cannot send them under
    // B.
    if (order != m_chosenFor) {
        m_chosenHere.clear();
        m_chosenFor = order;
    }
    const QStringList plan{planCustomer, planOrder};
    // Removing first serves both flags: "N" ends here, and a repeated "Y" leaves one entry instead
    // of two.
    m_chosenHere.removeAll(plan);
    if (flag == u"Y")
        m_chosenHere << plan;
    cmdUnselect->setEnabled(!m_chosenHere.isEmpty());
    return true;
}

void frmSOMerge::cboClient_DropDown()
{
    // The list's choice starts the screen again: not over what is typed unasked.
    if (!recordMayLoadOverEdits(this))
        return;
    txtClient->clear();
    cmdClear();
    // A typed text narrows the client list, while a client that was merely filled in gives an
    // empty search, so the list is not limited to the current one.
    QString search = Client_Typed ? cboClient->currentText() : QString();
    Select_Client(cboClient, search, QStringLiteral("CODE"), txtClient, false);
    // The pick may itself have changed the box's text and so set the flag, hence the reset after
    // the call.
    Client_Typed = false;
    if (!client().trimmed().isEmpty())
        Load_Shipment_Plans();
}

void frmSOMerge::cboMergeOrder_DropDown()
{
    if (client().trimmed().isEmpty()) {
        refuseAt(cboClient, QStringLiteral("Please specify Client"), QString(), Msg::Information);
        return;
    }
    Popup_Select_Row(QStringLiteral("SALESORDER"), cboMergeOrder,
                     {client(), mergeOrder(), m_plans->customer(), QString(), QString(), txtStatus->text()});
    // Also runs when the popup left the number as it was. An empty box returns at once, and an
    // unchanged number is read again.
    Load_Merged_Order();
}

void frmSOMerge::cmdGet()
{
    Load_Merged_Order();
}

// Shared by the toolbar's Get, the typed key and the drop-down. It asks the server first and then
// takes one of three ways: a non-zero status leaves the screen alone, no answer goes to the
// not-found handling, and a found order replaces the header and the plan list.
void frmSOMerge::Load_Merged_Order()
{
    if (mergeOrder().trimmed().isEmpty())
        return;
    // Looked up before anything is written: a number not found drops nothing
    // typed, an order found over edits asks first.
    const auto rows = ExecuteSQL(Procedure_Call_Text(QStringLiteral("get_sales_order"))
                                     .arg(client(), C)
                                     .arg(m_plans->customer(), C)
                                     .arg(mergeOrder(), C));
    const Result_Protocol answer = Result_Protocol::of(rows);
    if (answer.answered && answer.SQLstatus != 0)
        return;
    // Choices are kept when the same order is loaded again, so Deselect still works after a
    // refresh. For another number they are forgotten. The comparison uses the number in the box,
    // so it must run after that number is final.
    const auto forgetOthers = [this] {
        if (mergeOrder().trimmed() != m_chosenFor)
            forgetChosenPlans();
    };
    if (!answer.answered) {
        // An unknown number leaves nothing of the merge order shown before.
        documentNotFound(cboMergeOrder, QStringLiteral("Merge order"), [this, forgetOthers] {
            forgetOthers();
            clearHeaderTab();
        }, rows.has_value());
        return;
    }
    if (!foundKeyMayShow(cboMergeOrder))
        return;
    // Placed after the question above: a user who keeps the edits also keeps the recorded choices.
    forgetOthers();
    txtDate->setText(shownDate(answer.text(u"delivery_date")));
    txtStatus->setText(answer.text(u"Status"));
    m_plans->loadOrderHeader(answer.rows);
    Load_Shipment_Plans();
}

void frmSOMerge::Load_Shipment_Plans()
{
    m_plans->Load_Shipment_Plans();
}

// Shows the frame for the tab and reads its content from the server on each switch, so choices
// made in the plan list appear under SELECTED without further notice between the pages. PLAN
// depends on the current plan of the plan page, which keeps it while hidden.
void frmSOMerge::tabPage_Click()
{
    const QString key = currentTabKey(tabPage);
    const bool header = key == u"HEADER";
    m_plans->frame()->setVisible(header);
    m_details->frame()->setVisible(!header);
    if (header)
        Load_Shipment_Plans();
    else if (key == u"PLAN")
        m_details->Load_Plan_Details(m_plans->currentPlan());
    else if (key == u"SELECTED")
        m_details->Load_Selected_Details();
}

// Merges the chosen plans, then offers the release. The status text is the gate: clearHeaderTab
// writes DATA ENTRY for a new order, Load_Merged_Order writes what is stored, and any other text
// is refused before a question is asked.
void frmSOMerge::cmdSave()
{
    if (txtStatus->text() != u"DATA ENTRY") {
        Show_Message(QStringLiteral("Marge order already processed."), QString(), Msg::Critical);
        return;
    }
    if (askBox(Translate(QStringLiteral("Merge selected orders. Proceed?")), Msg::YesNo | Msg::DefaultButton2) != Msg::Yes)
        return;
    Procedure_Call_Text call(QStringLiteral("merge_order_process"));
    call.arg(signedOnUserId(), C).arg(client(), C).arg(mergeOrder(), C);
    // The plan page's values follow the three fixed arguments in the order it returns them. The
    // arguments carry no names here, so a change in that order changes what the procedure
    // receives.
    for (const QString &value : m_plans->mergeValues())
        call.arg(value, C);
    const Result_Protocol answer = Result_Protocol::of(ExecuteSQL(call));
    if (!answer.answered)
        return;
    // Only a negative status counts as a failure here. Zero and positive ones both go on to
    // PROCESSED.
    if (answer.SQLstatus < 0) {
        Show_Message(answer.sqlmsg, answer.sqlmsg2, Msg::Critical);
        return;
    }
    forgetChosenPlans();
    // Set before the release is offered, so that a user who declines it still has a screen on
    // which a second Save is refused.
    txtStatus->setText(QStringLiteral("PROCESSED"));
    Show_Message(answer.sqlmsg, answer.sqlmsg2, Msg::Information);
    Release_Merged_Order();
}

// Two questions in a row, each guarding one server step: release, then pick generation. Leaving at
// either one keeps what was done before it; the merge itself is not undone.
void frmSOMerge::Release_Merged_Order()
{
    if (mergeOrder().trimmed().isEmpty())
        return;
    if (askBox(Translate(QStringLiteral("Release Merged Order for Picking?")), Msg::YesNo | Msg::DefaultButton1) != Msg::Yes)
        return;
    Result_Protocol release;
    {
        // The inner block ends the wait cursor before the message boxes below open.
        WaitCursor wait;
        release = Result_Protocol::of(ExecuteSQL(Procedure_Call_Text(QStringLiteral("release_sales_order"))
                                                     .arg(client(), C)
                                                     .arg(m_plans->customer(), C)
                                                     .arg(mergeOrder(), C)
                                                     .arg(QString(), C)
                                                     .arg(signedOnUserId(), C)));
    }
    if (!release.answered)
        return;
    // Written before the sign of the status is tested, so a refused release also shows the status
    // text its answer carries.
    txtStatus->setText(release.text(u"Status"));
    if (release.SQLstatus < 0) {
        Show_Message(release.sqlmsg, release.sqlmsg2, Msg::Critical);
        return;
    }
    Show_Message(release.sqlmsg, release.sqlmsg2, Msg::Information);
    if (askBox(Translate(QStringLiteral("Generate Pick Tasks Now?")), Msg::YesNo | Msg::DefaultButton1) != Msg::Yes)
        return;
    Result_Protocol pick;
    {
        WaitCursor wait;
        pick = Result_Protocol::of(ExecuteSQL(Procedure_Call_Text(QStringLiteral("manual_pick_sales_order"))
                                                  .arg(client(), C)
                                                  .arg(m_plans->customer(), C)
                                                  .arg(mergeOrder(), C)
                                                  .arg(QString(), C)
                                                  .arg(QString(), C)
                                                  .arg(signedOnUserId(), C)));
    }
    if (!pick.answered)
        return;
    // Stricter than the release above: any non-zero status is shown as critical and leaves the
    // order status unchanged.
    if (pick.SQLstatus != 0) {
        Show_Message(pick.sqlmsg, pick.sqlmsg2, Msg::Critical);
    } else {
        Show_Message(pick.sqlmsg, pick.sqlmsg2, Msg::Information);
        txtStatus->setText(pick.text(u"Status"));
    }
    // Runs after a successful and after a refused pick generation alike. It is skipped when there
    // was no answer or the user declined.
    Print_Alert_Report(client(), mergeOrder(), QStringLiteral("SYSRPT - SHORT SUPPLIED ALERT"));
}

// Sends the reversal after a question that defaults to No. A failure keeps the screen as it is, so
// the order can still be seen and tried again.
void frmSOMerge::cmdDelete()
{
    if (askBox(Translate(QStringLiteral("Reverse merged order. Proceed?")), Msg::YesNo | Msg::DefaultButton2) != Msg::Yes)
        return;
    const Result_Protocol answer = Result_Protocol::of(ExecuteSQL(Procedure_Call_Text(QStringLiteral("merge_order_reverse"))
                                                                      .arg(signedOnUserId(), C)
                                                                      .arg(client(), C)
                                                                      .arg(mergeOrder(), C)));
    if (!answer.answered)
        return;
    if (answer.SQLstatus < 0) {
        Show_Message(answer.sqlmsg, answer.sqlmsg2, Msg::Critical);
        return;
    }
    // Needed beside cmdClear, which does nothing on the PLAN and SELECTED tabs. The reversed
    // order's plans must not stay open to Deselect.
    forgetChosenPlans();
    cmdClear();
    Show_Message(answer.sqlmsg, answer.sqlmsg2, Msg::Information);
}

void frmSOMerge::cmdPrint()
{
    Print_Merged_Order(false);
}

void frmSOMerge::cmdPreview()
{
    Print_Merged_Order(true);
}

void frmSOMerge::Print_Merged_Order(bool preview)
{
    WaitCursor wait;
    Print_Document(QStringLiteral("REPORT_TEMPLATE_SO"), client().trimmed(), QString(), mergeOrder().trimmed(), preview,
                   1);
}

void frmSOMerge::cmdDate_Click()
{
    const QPoint at = fraSOheader->pos() + txtDate->pos();
    // Leaving the popup without a date gives an empty optional and the box keeps its text.
    if (const auto date = Popup_Date(boxDate(txtDate->text()), {FlexGrid::pixelsToTwips(at.x()), FlexGrid::pixelsToTwips(at.y())}))
        txtDate->setText(longDateText(*date));
}

} // namespace wms

#include "moc_frmSOMerge.cpp"
