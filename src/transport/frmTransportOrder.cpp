/*
 * Runs the entry, release, printing and deletion of transport orders, with a header page and a
 * lines page sharing one set of key boxes. Choosing a client prepares the lists that depend on it;
 * choosing an order passes through cboOrder_Click to tabPage_Click, which reads the header or the
 * lines for the tab in front. m_pageKey holds the tab last accepted and directs Save, Clear and
 * Delete. The status box holds the state of the order shown, and release goes ahead only while it
 * reads DATA ENTRY.
 */
#include "transport/frmTransportOrder.h"

#include "transport/TransportOrderPages.h"

#include "core/ControlState.h"
#include "core/UnsavedEdits.h"
#include "core/ControlEvents.h"
#include "core/ControlText.h"
#include "core/DateBoxes.h"
#include "core/DocumentFind.h"
#include "core/Executor.h"
#include "core/FormProtocol.h"
#include "core/FormRouting.h"
#include "core/LookupCombo.h"
#include "core/Messages.h"
#include "core/ScreenKit.h"
#include "core/ScreenRegistry.h"
#include "core/Session.h"
#include "core/SqlValue.h"
#include "core/Tag.h"
#include "core/WaitCursor.h"
#include "output/DocumentPrint.h"
#include "output/ReportClass.h"
#include "pickers/CodeChecks.h"
#include "pickers/ListHelpers.h"
#include "pickers/Lookup.h"
#include "pickers/MasterReads.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QVBoxLayout>

namespace wms {

WMS_REGISTER_FORM(frmTransportOrder);

namespace {
using TypeCode::C;

// The first two are tab keys, compared with m_pageKey; the third is an order status, compared with
// the text in the status box.
const QString kHeader = QStringLiteral("HEADER");
const QString kDetail = QStringLiteral("DETAIL");
const QString kDataEntry = QStringLiteral("DATA ENTRY");

// Spaces alone count as blank, so a key box holding only spaces stops a command just as an empty
// one does.
bool blank(const QString &text)
{
    return text.trimmed().isEmpty();
}
} // namespace

frmTransportOrder::frmTransportOrder(QWidget *parent)
    : Screen(parent)
{
    setObjectName(QStringLiteral("frmTransportOrder"));
    setWindowTitle(QStringLiteral("Transport Order Entry"));
    setToolbarLetters(QStringLiteral("CDGVPS"));
    setCaptionFromStatusBar(true);

    fraClient = makeFrame(this, QStringLiteral("fraClient"));
    cboClient = makeCombo(fraClient, QStringLiteral("cboClient"), true, QStringLiteral("Client Code"));
    upperCaseTyping(cboClient);
    txtClientName = makeLineEdit(fraClient, QStringLiteral("txtClientName"));
    makeReadOnly(txtClientName);
    cboOrder = makeCombo(fraClient, QStringLiteral("cboOrder"), true,
                         QStringLiteral("Manual Order Reference - input relevant reference"));
    upperCaseTyping(cboOrder);
    limitTextLength(cboOrder, 20);
    cboOrderType = makeCombo(fraClient, QStringLiteral("cboOrderType"), false, QStringLiteral("Select Order Type"));
    txtClientRef = makeLineEdit(fraClient, QStringLiteral("txtClientRef"), 50);
    txtDate = makeLineEdit(fraClient, QStringLiteral("txtDate"), 20, QStringLiteral("Order Entry Date"));
    makeReadOnly(txtDate);
    txtStatus = makeLineEdit(fraClient, QStringLiteral("txtStatus"), 20, QStringLiteral("Order Status"));
    makeReadOnly(txtStatus);
    auto *keys = new QGridLayout(fraClient);
    addField(keys, 0, 0, QStringLiteral("Client"), cboClient);
    addField(keys, 0, 1, QString(), txtClientName);
    addField(keys, 0, 2, QStringLiteral("Transport Order "), cboOrder);
    addField(keys, 1, 0, QStringLiteral("Order Type"), cboOrderType);
    addField(keys, 1, 1, QStringLiteral("Client Reference"), txtClientRef);
    addField(keys, 1, 2, QStringLiteral("Entry Date"), txtDate);
    addField(keys, 1, 3, QStringLiteral("Status"), txtStatus);

    tabPage = makeTabs(this, QStringLiteral("tabPage"), {});
    // Tabs are found by key rather than by position, so captions and order can change without
    // touching the code that switches on them.
    addKeyedTab(tabPage, QStringLiteral("Order Header"), kHeader);
    addKeyedTab(tabPage, QStringLiteral("Order Detail"), kDetail);

    m_header = new TransportOrderHeaderPage(this);
    m_lines = new TransportOrderLinesPage(this);

    cmdRelease = makeButton(this, QStringLiteral("cmdRelease"), QStringLiteral("Order Release"));

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(fraClient);
    layout->addWidget(tabPage);
    layout->addWidget(m_header->frame(), 1);
    layout->addWidget(m_lines->frame(), 1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cmdRelease);
    layout->addLayout(buttons);

    clientLookupBox(cboClient);
    cboClient->onDropDown = [this] { cboClient_DropDown(); };
    connect(cboClient->lineEdit(), &QLineEdit::textEdited, this, [this] {
        m_clientTyped = true;
        // No name of the client before stays beside the one being typed.
        txtClientName->clear();
        // The client typed next is prepared afresh, even the one before.
        m_preparedClient.clear();
    });
    // A client typed in is prepared as one chosen through the lookup, its
    // name shown beside it (read once, by the box's check); an unknown code is
    // said and kept by the box's check, and prepares nothing.
    onFocusOut(cboClient, [this] {
        // Leaving the box unchanged must not prepare the client again, since that would put the
        // default pickup and delivery points over those of the order shown. Typing empties
        // m_preparedClient, which lets the check through.
        if (client() == m_preparedClient)
            return;
        const QString name = client().isEmpty() ? QString() : checkTypedClient(cboClient, true);
        txtClientName->setText(name);
        if (!client().isEmpty() && name.isEmpty())
            return;
        Load_Transport_Client();
    });
    // An order is loaded by its list (the lookup) or typed (loadTypedKey):
    // the combo's own "activated" as a typed order is left would load it a
    // second time, past the question over what is typed.
    cboOrder->onDropDown = [this] { cboOrder_DropDown(); };
    // The document's key: cboClient and cboOrder (Clear puts the cursor in the first empty one).
    markKeyBox(cboClient);
    loadTypedKey(cboOrder, [this] { cboOrder_Click(); });
    // Connected only after the tabs are added: QTabBar reports a change of current tab when it
    // gets its first one, and tabPage_Click would then run before Form_Load has set up the lines
    // grid.
    connect(tabPage, &QTabBar::currentChanged, this, [this] { tabPage_Click(); });
    connect(cmdRelease, &QPushButton::clicked, this, [this] { cmdRelease_Click(); });
}

void frmTransportOrder::Form_Load()
{
    // The grid is laid out before the client is prepared, because preparing the client already
    // loads lists into the lines page.
    m_lines->setupGrid();
    Default_Current_Client(cboClient, txtClientName);
    Load_Transport_Client();
    Load_Order_Type_Combo(cboOrderType, QStringLiteral("TRANSPORT"));
    if (cboOrderType->count() > 0)
        cboOrderType->setCurrentIndex(0);
    m_lines->loadUnits();
    // A new order starts in data entry on today's date.
    txtDate->setText(shortDateText(QDate::currentDate()));
    txtStatus->setText(kDataEntry);
    chooseTab(kHeader);
    // Called directly because chooseTab does nothing, and so sends no signal, when the header tab
    // is already current. This call sets m_pageKey and shows the right frame.
    tabPage_Click();
}

QString frmTransportOrder::client() const
{
    return cboClient->currentText().trimmed();
}

QString frmTransportOrder::orderNo() const
{
    return cboOrder->currentText().trimmed();
}

QString frmTransportOrder::orderType() const
{
    return cboOrderType->currentText().trimmed();
}

QString frmTransportOrder::clientRef() const
{
    return txtClientRef->text();
}

QString frmTransportOrder::status() const
{
    return txtStatus->text();
}

QDate frmTransportOrder::entryDate() const
{
    return boxDate(txtDate->text());
}

void frmTransportOrder::cmdHelp()
{
    Show_Help(QStringLiteral("frmTransportOrder"), this);
}

void frmTransportOrder::cmdGet()
{
    Get_Transport_Order(cboClient->currentText(), cboOrder->currentText());
}

// Reads one order into the header boxes; with either key blank it leaves the screen untouched. The
// same procedure also lists orders: here the second argument is blank and the third names the
// order, while Load_Open_Transport_Orders passes OPEN as the second and no third.
void frmTransportOrder::Get_Transport_Order(const QString &client, const QString &order)
{
    if (blank(client) || blank(order))
        return;
    const std::optional<ResultSet> rows = ExecuteSQL(Procedure_Call_Text(QStringLiteral("tms_transport_order_get"))
                                                         .arg(client, C)
                                                         .arg(QString(), C)
                                                         .arg(order, C));
    // Clearing the header is handed over as the action for an order that is not found, so the
    // boxes need not go on showing the order before.
    if (!documentFound(rows, cboOrder, QStringLiteral("Transport order"), [this] { Clear_Transport_Header(); }))
        return;
    const QString type = rows->text(0, u"ORDER_TYPE");
    // A type missing from the list leaves the combo without a choice; otherwise the type of the
    // order shown before would stand beside this one.
    if (!Find_In_List(type, cboOrderType))
        cboOrderType->setCurrentIndex(-1);
    txtDate->setText(shownDate(rows->text(0, u"order_date")));
    txtStatus->setText(rows->text(0, u"Order_Status"));
    txtClientRef->setText(rows->text(0, u"client_ref"));
    m_header->loadOrder(*rows);
}

// Reads the order in the key boxes again, then sets the release button from the status just read,
// since cmdGet alone does not touch the button.
void frmTransportOrder::Reload_Order()
{
    cmdGet();
    cmdRelease->setEnabled(m_pageKey == kHeader && status() == kDataEntry);
}

void frmTransportOrder::cmdSave()
{
    if (m_pageKey == kHeader) {
        m_header->Save_Transport_Header();
    } else if (m_pageKey == kDetail) {
        // The list is read again and the line boxes emptied only after a successful save; a
        // refused line stays in its boxes to be corrected.
        if (m_lines->Save_Requirement_Line()) {
            m_lines->Load_Requirement_Lines();
            m_lines->Clear_Requirement_Line();
            // The next line starts in its first box, not the box the save was pressed in.
            m_lines->focusNewLine();
        }
    }
}

void frmTransportOrder::cmdClear()
{
    if (m_pageKey == kHeader)
        Clear_Transport_Header();
    else if (m_pageKey == kDetail)
        m_lines->Clear_Requirement_Line();
}

// Puts the screen back to a new order. The client stays, because Default_Points needs it to find
// the warehouse.
void frmTransportOrder::Clear_Transport_Header()
{
    txtDate->setText(shortDateText(QDate::currentDate()));
    txtStatus->setText(kDataEntry);
    emptyCombo(cboOrder);
    txtClientRef->clear();
    m_header->clearHeader();
    // A new order after Clear starts as one on opening: the client's
    // warehouse as pickup point, the miscellaneous delivery point.
    Default_Points();
    // The status needs no test here, as it was set to DATA ENTRY above; only the tab decides.
    cmdRelease->setEnabled(m_pageKey == kHeader);
}

// Overwrites both points without looking at what they hold, so it belongs only where a new order
// starts or the client changes. Without a client both are left alone.
void frmTransportOrder::Default_Points()
{
    if (blank(cboClient->currentText()))
        return;
    m_header->setPickupCode(Fetch_Client_Warehouse(client()));
    m_header->setDeliveryCode(QStringLiteral("MISCELLANEOUS"));
}

// Both boxes are tested even when the first fails, so two blanks give two messages. The order
// number is not part of this check; callers that need one test it themselves.
bool frmTransportOrder::Check_Transport_Keys()
{
    bool ok = true;
    if (blank(cboClient->currentText())) {
        titledBox(QStringLiteral("Invalid Client Code."), Msg::Critical);
        ok = false;
    }
    if (blank(cboOrderType->currentText())) {
        titledBox(QStringLiteral("Invalid Order Type."), Msg::Critical);
        ok = false;
    }
    return ok;
}

// Asks the database to change the status, then shows what it answered. A successful answer that
// carries a status is shown directly; in the other cases the whole order is read again, so the box
// does not keep a status that was only asked for.
bool frmTransportOrder::Set_Transport_Status(const QString &client, const QString &order, const QString &status)
{
    if (!Check_Transport_Keys())
        return false;
    Result_Protocol answer;
    Run_Procedure(Procedure_Call_Text(QStringLiteral("tms_transport_order_status_update"))
                      .arg(client, C)
                      .arg(order, C)
                      .arg(status, C)
                      .arg(signedOnUserId(), C),
                  true, &answer);
    // The status shown is the stored one, whatever the answer.
    if (answer.done(true) && !answer.text(u"Order_Status").isEmpty())
        txtStatus->setText(answer.text(u"Order_Status"));
    else
        Reload_Order();
    // The parameter named status hides the method, hence this->. After a release from DATA ENTRY
    // to WAITING the button goes grey.
    cmdRelease->setEnabled(m_pageKey == kHeader && this->status() == kDataEntry);
    return answer.done(true);
}

void frmTransportOrder::cmdRelease_Click()
{
    if (blank(cboClient->currentText()) || blank(cboOrder->currentText())) {
        // The cursor goes to the first box missing: the client if it is blank, otherwise the
        // order.
        refuseAt(blank(cboClient->currentText()) ? static_cast<QWidget *>(cboClient) : cboOrder, QStringLiteral("Please specify client and/or order"), Msg::Information);
        return;
    }
    // Tested again here, apart from the button's enabled state, so an order in another status is
    // left alone without a message.
    if (status() != kDataEntry)
        return;
    if (askBox(QStringLiteral("No amendment is allowed once order is released. Continue?"), Msg::YesNo) != Msg::Yes)
        return;
    // The result is not needed: Set_Transport_Status has already brought the status box and the
    // button up to date.
    Set_Transport_Status(client(), orderNo(), QStringLiteral("WAITING"));
}

void frmTransportOrder::cmdPrint()
{
    Run_Transport_Report(false);
}

void frmTransportOrder::cmdPreview()
{
    Run_Transport_Report(true);
}

// Preview and print share the same checks and parameters. The difference comes at the end:
// printing also moves the order to IN PROGRESS, a preview changes nothing stored.
void frmTransportOrder::Run_Transport_Report(bool preview)
{
    const QString templateName = Get_Report_Template(client(), QStringLiteral("REPORT_TEMPLATE_TO"), QString(), true);
    if (!Check_Transport_Keys())
        return;
    // A document is printed for an order: without its number there is none.
    if (blank(cboOrder->currentText())) {
        refuseAt(cboOrder, QStringLiteral("Please specify client and/or order"), Msg::Information);
        return;
    }
    if (templateName.isEmpty())
        return;
    {
        // The inner block limits the wait cursor to the report run, so it is gone before the
        // status change, which may open a message box.
        WaitCursor wait;
        Report_Engine().reportName(templateName);
        Report_Engine().Parm_List(1, client());
        Report_Engine().Parm_List(2, QString());
        Report_Engine().Parm_List(3, orderNo());
        Report_Engine().Parm_List(4, QStringLiteral("N"));
        if (preview)
            Report_Engine().Preview_Report();
        else
            Report_Engine().Print_Report();
    }
    if (!preview)
        Set_Transport_Status(client(), orderNo(), QStringLiteral("IN PROGRESS"));
}

// Deletes one line or the whole order, depending on the tab. The procedure takes client, order and
// user; on the detail tab the line number is added as a fourth argument, and that alone makes it a
// line delete.
void frmTransportOrder::cmdDelete()
{
    if (!Check_Transport_Keys())
        return;
    const bool line = m_pageKey == kDetail;
    Procedure_Call_Text call(QStringLiteral("tms_transport_order_delete"));
    call.arg(client(), C).arg(orderNo(), C).arg(signedOnUserId(), C);
    if (line) {
        // Without this stop the call would go out with a blank line number.
        if (blank(m_lines->lineNo())) {
            titledBox(QStringLiteral("Please specify line to delete"), Msg::Critical);
            return;
        }
        call.arg(m_lines->lineNo(), C);
    }
    // The call is already built from the boxes by now, so the answer to the question decides only
    // whether it is sent.
    if (askBox(QStringLiteral("Deleted selected order/line?"), Msg::YesNo | Msg::DefaultButton2) != Msg::Yes)
        return;
    const Result_Protocol answer = Result_Protocol::of(ExecuteSQL(call));
    // With no answer there is no message text to show and the screen stays as it was.
    if (!answer.answered)
        return;
    // The procedure's own message is shown for success and refusal alike; a negative status, such
    // as -1, only changes the icon to critical.
    titledBox(answer.sqlmsg, answer.SQLstatus < 0 ? Msg::Critical : Msg::Information);
    if (!answer.done(true))
        return;
    if (line) {
        m_lines->Load_Requirement_Lines();
        m_lines->Clear_Requirement_Line();
    } else {
        // The header is cleared before the open orders are read, because that read puts back the
        // text it finds in the order box, which would be the number just deleted.
        Clear_Transport_Header();
        Load_Open_Transport_Orders();
    }
}

// Does nothing when the tab is already current or the key is unknown. A real change sends
// currentChanged, so tabPage_Click runs within this call.
void frmTransportOrder::chooseTab(const QString &key)
{
    const int index = tabIndexOfKey(tabPage, key);
    if (index >= 0 && tabPage->currentIndex() != index)
        tabPage->setCurrentIndex(index);
}

// Makes the screen match the tab in front: loads its data, shows its frame and sets the release
// button. It is also called directly, to load an order on the tab already open.
void frmTransportOrder::tabPage_Click()
{
    const QString key = currentTabKey(tabPage);
    if (key == kDetail && (blank(cboClient->currentText()) || blank(cboOrder->currentText()))) {
        titledBox(QStringLiteral("Please specified Client and Order Number"), Msg::Information);
        // Going back to the header tab runs this method again through the signal, and that inner
        // run sets everything up; the outer one must therefore leave at once.
        chooseTab(kHeader);
        return;
    }
    // Set before the loading below, because Clear_Transport_Header and Reload_Order read it to
    // decide on the release button.
    m_pageKey = key;
    if (key == kHeader) {
        // With no order chosen the boxes are kept, so a new order being entered survives a change
        // of tab.
        if (!blank(cboOrder->currentText()))
            cmdGet();
        cmdRelease->setEnabled(status() == kDataEntry);
    } else if (key == kDetail) {
        m_lines->Load_Requirement_Lines();
        m_lines->Clear_Requirement_Line();
        cmdRelease->setEnabled(false);
    }
    m_header->frame()->setVisible(key == kHeader);
    m_lines->frame()->setVisible(key == kDetail);
    // The keys are locked while lines are shown, so the lines on screen keep belonging to the
    // client and order above them.
    fraClient->setEnabled(key == kHeader);
}

void frmTransportOrder::cboClient_DropDown()
{
    // The list's choice starts the screen again: not over what is typed unasked.
    if (!recordMayLoadOverEdits(this))
        return;
    txtClientName->clear();
    // The key boxes are enabled only on the header tab, so this clears the header and not a line.
    cmdClear();
    // Typed text narrows the lookup; a client that was chosen or defaulted is not used as a
    // search, so the list opens unfiltered.
    QString search = m_clientTyped ? cboClient->currentText() : QString();
    Select_Client(cboClient, search, QStringLiteral("CODE"), txtClientName);
    Load_Transport_Client();
    m_clientTyped = false;
}

// Loads what depends on the client: default points, open orders, waiting containers, billing
// groups and the status change mask. Every route to a new client ends here, and a blank client
// changes nothing.
void frmTransportOrder::Load_Transport_Client()
{
    if (blank(cboClient->currentText()))
        return;
    // Remembered so that leaving the client box afterwards does not prepare the same client a
    // second time.
    m_preparedClient = client();
    Default_Points();
    Load_Open_Transport_Orders();
    m_lines->Load_Waiting_Containers(client());
    m_lines->loadBillingGroups(client());
    m_changeMask = Get_Change_Status_Mask(client(), QStringLiteral("TO"));
}

void frmTransportOrder::Load_Open_Transport_Orders()
{
    if (blank(cboClient->currentText()))
        return;
    // Clearing an editable combo also empties its text, so the number shown is kept aside and put
    // back after the list is filled.
    const QString shown = cboOrder->currentText();
    cboOrder->clear();
    const std::optional<ResultSet> rows = ExecuteSQL(Procedure_Call_Text(QStringLiteral("tms_transport_order_get"))
                                                         .arg(client(), C)
                                                         .arg(QStringLiteral("OPEN"), C));
    if (rows)
        for (int row = 0; row < rows->rowCount(); ++row)
            cboOrder->addItem(rows->text(row, u"Order_No"));
    // A combo selects its first entry when items are added to an empty one. Undoing that keeps the
    // first open order from appearing as if it had been chosen.
    cboOrder->setCurrentIndex(-1);
    cboOrder->setEditText(shown);
}

// Brings up an order from its number alone, for the client already in the box.
void frmTransportOrder::Show_Order(const QString &order)
{
    if (blank(order))
        return;
    int index = cboOrder->findText(order, Qt::MatchExactly);
    // An order missing from the open list, for example one no longer open, is added so that it can
    // be selected like the others.
    if (index < 0) {
        cboOrder->addItem(order);
        index = cboOrder->count() - 1;
    }
    cboOrder->setCurrentIndex(index);
    cboOrder_Click();
}

// On the detail tab the header is read first, as tabPage_Click loads only the lines there.
void frmTransportOrder::cboOrder_Click()
{
    // The header tab reads the order itself: once, so an unknown one is said once.
    if (currentTabKey(tabPage) != kHeader)
        cmdGet();
    tabPage_Click();
}

void frmTransportOrder::cboOrder_DropDown()
{
    if (Popup_Select_Row(QStringLiteral("TRANSPORT"), cboOrder,
                         {cboClient->currentText(), cboOrder->currentText(), QStringLiteral("OPEN")}))
        cboOrder_Click();
}

// Opens the air waybill screen on the number in the header, cut into its three key parts by
// position. With a blank number nothing opens.
void frmTransportOrder::cmdAWB_Click()
{
    const QString awb = m_header->awbNumber().trimmed();
    if (awb.isEmpty())
        return;
    // Characters 1 to 3, 4 to 6 and 7 to 14 are taken, each padded with spaces to full width:
    // "123ABC45678901" gives "123", "ABC" and "45678901", while "123AB" gives "123", "AB " and
    // eight spaces.
    const QString airline = awb.mid(0, 3).leftJustified(3, u' ');
    const QString origin = awb.mid(3, 3).leftJustified(3, u' ');
    const QString serial = awb.mid(6, 8).leftJustified(8, u' ');
    QWidget *form = Open_Screen(QStringLiteral("frmAWB"), QStringLiteral("mnuAirWaybill"));
    if (!form)
        return;
    // Another folder's screen, opened by name: its key boxes are reached by name.
    auto put = [form](const char *name, const QString &text) {
        // A box the other screen does not have is passed over, so a renamed box there shows up as
        // a blank field and not as an error.
        if (auto *box = form->findChild<QWidget *>(QString::fromLatin1(name)))
            setControlText(box, text);
    };
    put("cboAirline", airline);
    put("cboCountry", origin);
    put("cboAirWaybill", serial);
    // Runs after the three keys are in place, since they name the waybill to read.
    callFormCommand(form, QStringLiteral("cmdGet"));
    // A waybill not stored yet starts from this order's client and consignee.
    auto *awbClient = form->findChild<QWidget *>(QStringLiteral("cboClient"));
    // Tested only after the read: a client already in the box means the waybill has its own data,
    // and neither client nor consignee is replaced.
    if (awbClient && controlText(awbClient).trimmed().isEmpty()) {
        put("cboClient", client());
        put("cboConsignee", m_header->deliveryCode());
    }
}

} // namespace wms

#include "moc_frmTransportOrder.cpp"
