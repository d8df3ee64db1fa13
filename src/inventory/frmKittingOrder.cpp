// The kit order screen's shell: the client frame, the tabs and their rule,
// the toolbar's dispatch to the page in front, loading and printing an
// order and the check that the client's kitting module is set up.
#include "inventory/frmKittingOrder.h"
#include "inventory/KitOrderPages.h"

#include "core/UnsavedEdits.h"
#include "core/ControlEvents.h"
#include "core/ControlState.h"
#include "core/DocumentFind.h"
#include "core/Executor.h"
#include "core/LookupCombo.h"
#include "core/Messages.h"
#include "core/ScreenKit.h"
#include "core/ScreenRegistry.h"
#include "core/Session.h"
#include "core/SqlValue.h"
#include "core/TypeCodes.h"
#include "output/DocumentPrint.h"
#include "output/ReportClass.h"
#include "pickers/Lookup.h"

#include <QDate>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QTabBar>
#include <QVBoxLayout>

#include <cmath>

namespace wms {

// Runs the kit order screen: a client frame above three tabbed pages, with Save, Delete and Clear
// handed to the page in front. An order comes in through cboKitOrder_LostFocus, by leaving the
// number box or by Get; it writes the status and dates to the frame, gives the rows to the header
// page and then has the other two pages load. The status text also decides whether Kit Update may
// open, and m_loadedOrder tells an order already shown from a number merely typed.
WMS_REGISTER_FORM(frmKittingOrder);

using namespace TypeCode;

namespace {
// Keys of the tabs. The code compares these and not the captions, which differ: the tab captioned
// Setcode has the key HEADER, and Kit Update has KITSET.
const QString kHeader = QStringLiteral("HEADER");
const QString kDetail = QStringLiteral("DETAIL");
const QString kKitSet = QStringLiteral("KITSET");
// Status of an order not yet processed. tabPage_Click compares the status box with exactly this
// text to keep Kit Update closed.
const QString kDataEntry = QStringLiteral("DATA ENTRY");
} // namespace

frmKittingOrder::frmKittingOrder(QWidget *parent)
    : Screen(parent)
{
    setObjectName(QStringLiteral("frmKittingOrder"));
    setWindowTitle(QStringLiteral("Kit Order Update"));
    setToolbarLetters(QStringLiteral("CDGPVS"));
    setCaptionFromStatusBar(true);

    fraClient = makeFrame(this, QStringLiteral("fraClient"));
    cboClient = makeCombo(fraClient, QStringLiteral("cboClient"), true, QStringLiteral("Client Code"));
    upperCaseTyping(cboClient);
    txtClient = makeLineEdit(fraClient, QStringLiteral("txtClient"), 0, QStringLiteral("Client Name"));
    makeReadOnly(txtClient);
    fitNameText(txtClient);
    cboKitOrder = makeCombo(fraClient, QStringLiteral("cboKitOrder"), true, QStringLiteral("Kit Order Number"));
    upperCaseTyping(cboKitOrder);
    txtOrderDate = makeDateBox(fraClient, QStringLiteral("txtOrderDate"));
    txtReqDate = makeDateBox(fraClient, QStringLiteral("txtReqDate"));
    txtStatus = makeLineEdit(fraClient, QStringLiteral("txtStatus"));
    makeReadOnly(txtStatus);
    auto *g = new QGridLayout(fraClient);
    addField(g, 0, 0, QStringLiteral("Client"), cboClient);
    g->addWidget(txtClient, 0, 2, 1, 2);
    addField(g, 1, 0, QStringLiteral("Kit Order"), cboKitOrder);
    addField(g, 1, 2, QStringLiteral("Status"), txtStatus);
    addField(g, 2, 0, QStringLiteral("Kitting Date"), txtReqDate);
    addField(g, 2, 2, QStringLiteral("Order Date"), txtOrderDate);

    tabPage = makeTabs(this, QStringLiteral("tabPage"), {});
    addKeyedTab(tabPage, QStringLiteral("Setcode"), kHeader);
    addKeyedTab(tabPage, QStringLiteral("Components"), kDetail);
    addKeyedTab(tabPage, QStringLiteral("Kit Update"), kKitSet, QStringLiteral("Posting of Completed Sets"));

    m_header = new KitOrderHeaderPage(this, this);
    m_components = new KitOrderComponentPage(this, this);
    m_kitSets = new KitOrderSetPage(this, this);

    auto *v = new QVBoxLayout(this);
    v->addWidget(fraClient);
    v->addWidget(tabPage);
    // The casts give the braced list the single element type it needs, as the page classes differ.
    // Each frame has stretch 1, and hidden frames take no room, so the page in front fills the
    // space.
    for (ScreenPage *page : {static_cast<ScreenPage *>(m_header), static_cast<ScreenPage *>(m_components),
                             static_cast<ScreenPage *>(m_kitSets)})
        v->addWidget(page->frame(), 1);

    // Changes made by code raise the flag too, so Form_Load lowers it after filling in the default
    // client.
    connect(cboClient, &QComboBox::editTextChanged, this, [this] { Client_Typed = true; });
    clientLookupBox(cboClient);
    showTypedClientName(cboClient, txtClient);
    cboClient->onDropDown = [this] { cboClient_DropDown(); };
    // A client typed shows its name and sets the order up as the list's choice does.
    showTypedClientName(cboClient, txtClient, [this] { clientChosen(); });
    cboKitOrder->onDropDown = [this] { cboKitOrder_DropDown(); };
    connect(cboKitOrder, &QComboBox::editTextChanged, this, [this] { Validate_Key_Field(cboKitOrder, 20); });
    // The document's key: cboClient and cboKitOrder (Clear puts the cursor in the first empty one).
    markKeyBox(cboClient);
    loadTypedKey(cboKitOrder, [this] { cboKitOrder_LostFocus(); });
    // Connected after the pages are built, because tabPage_Click uses all three frames.
    connect(tabPage, &QTabBar::currentChanged, this, [this] { tabPage_Click(); });
}

void frmKittingOrder::Form_Load()
{
    m_components->showPage();
    m_kitSets->showPage();
    Default_Current_Client(cboClient, txtClient);
    m_header->loadWarehouses();
    // The tab to fall back on must be known before tabPage_Click runs, since a refused Kit Update
    // returns to it.
    m_previousTab = kHeader;
    Client_Typed = false;
    tabPage_Click();
    m_header->clearRecord();
    Set_Focus_Safe(cboKitOrder);
}

QString frmKittingOrder::client() const
{
    return cboClient->currentText();
}

QString frmKittingOrder::kitOrder() const
{
    return cboKitOrder->currentText();
}

void frmKittingOrder::setKitOrder(const QString &number)
{
    setOnlyItem(cboKitOrder, number);
}

QString frmKittingOrder::status() const
{
    return txtStatus->text();
}

void frmKittingOrder::setStatus(const QString &status)
{
    txtStatus->setText(status);
}

// Disabling the group box disables every box in it, so the client and the order number cannot
// change under a locked header. clearOrderKey undoes both steps.
void frmKittingOrder::lockHeader()
{
    fraClient->setEnabled(false);
    m_header->setLocked(true);
}

void frmKittingOrder::clearOrderKey()
{
    emptyCombo(cboKitOrder);
    // With no order counted as loaded, the next unknown number is accepted as that of a new order
    // and not reported as not found.
    m_loadedOrder.clear();
    txtStatus->setText(kDataEntry);
    txtReqDate->setDate(QDate::currentDate());
    txtOrderDate->setDate(QDate::currentDate());
    // The order date is today's for a new order and the loaded one otherwise.
    txtOrderDate->hide();
    fraClient->setEnabled(true);
    m_header->setLocked(false);
}

// Any key other than DETAIL and KITSET gives the header page, so the result is never null once the
// constructor has run.
ScreenPage *frmKittingOrder::pageInFront() const
{
    const QString key = currentTabKey(tabPage);
    if (key == kDetail)
        return m_components;
    if (key == kKitSet)
        return m_kitSets;
    return m_header;
}

void frmKittingOrder::cmdSave()
{
    pageInFront()->saveRecord();
}

void frmKittingOrder::cmdDelete()
{
    pageInFront()->deleteRecord();
}

void frmKittingOrder::cmdClear()
{
    // The page clears itself first. Only on the header does the cursor then go to the order
    // number, ready for the next order.
    pageInFront()->clearRecord();
    if (pageInFront() == m_header)
        Set_Focus_Safe(cboKitOrder);
}

void frmKittingOrder::cmdGet()
{
    cboKitOrder_LostFocus();
}

void frmKittingOrder::cmdPrint()
{
    PrintKitOrder(false);
}

void frmKittingOrder::cmdPreview()
{
    PrintKitOrder(true);
}

// Opens the page of the chosen tab, except Kit Update while the status is DATA ENTRY. If the user
// goes from Components to Kit Update then, the bar returns to Components, the frames stay as they
// are and m_previousTab remains DETAIL.
void frmKittingOrder::tabPage_Click()
{
    const QString key = currentTabKey(tabPage);
    if (key == kKitSet && txtStatus->text() == kDataEntry) {
        // Moving the bar back would otherwise emit currentChanged and call this method again. The
        // bar is put back before the message, so the refused tab is not in front while it is read.
        const QSignalBlocker quiet(tabPage);
        tabPage->setCurrentIndex(tabIndexOfKey(tabPage, m_previousTab));
        Show_Message(QStringLiteral("Kit Update can only be activated after the order is processed"));
        return;
    }
    m_header->frame()->setVisible(key == kHeader);
    m_components->frame()->setVisible(key == kDetail);
    m_kitSets->frame()->setVisible(key == kKitSet);
    m_previousTab = key;
}

void frmKittingOrder::cboClient_DropDown()
{
    // A client that was only shown is wiped, so the search is blank; typed text is kept as the
    // search. Wiping the box raises the flag through editTextChanged, so it is lowered after that.
    if (!Client_Typed)
        cboClient->setEditText(QString());
    Client_Typed = false;
    QString search = cboClient->currentText();
    Select_Client(cboClient, search, QStringLiteral("CODE"), txtClient, false);
    clientChosen();
}

void frmKittingOrder::clientChosen()
{
    // The box can still be blank when the list was closed without a choice; nothing is set up for
    // a blank client.
    if (cboClient->currentText().trimmed().isEmpty())
        return;
    txtOrderDate->setDate(QDate::currentDate());
    txtReqDate->setDate(QDate::currentDate());
    KittingModuleSetup();
    m_header->loadWarehouses();
}

// Checks that the client has its kitting set-up and offers to create it. Declining brings a
// warning but does not close the screen, and clientChosen goes on to load the warehouses either
// way.
void frmKittingOrder::KittingModuleSetup()
{
    const QString client = cboClient->currentText();
    const auto rows = ExecuteSQL(Procedure_Call_Text(QStringLiteral("kitting_code_check")).arg(client, C));
    // An empty result counts as 0, the same as a count of 0, and leads to the question below; 1 or
    // more ends the check here.
    const long count = rows && !rows->isEmpty() ? std::lround(rows->value(0, u"nCount").toDouble()) : 0;
    if (count > 0)
        return;
    // No is the default button, so pressing Enter by habit does not start the set-up.
    if (askBox(QStringLiteral("KITTING Module not set up for specified client.\r\rProceed with Setup?."),
               Msg::YesNo | Msg::Question | Msg::DefaultButton2)
        != Msg::Yes) {
        titledBox(QStringLiteral("Kitting will not function properly for ") + client, Msg::Critical);
        return;
    }
    // A refused set-up is shown as the failure it is.
    Result_Protocol answer;
    Run_Procedure(Procedure_Call_Text(QStringLiteral("initialse_kitting_module")).arg(client, C).arg(signedOnUserId(), C),
                  false, &answer);
}

void frmKittingOrder::cboKitOrder_DropDown()
{
    Popup_Select_Row(QStringLiteral("KITTING"), cboKitOrder,
                     {cboClient->currentText(), cboKitOrder->currentText(), txtStatus->text(), QString(),
                      QStringLiteral("KITTING")});
}

// Has three outcomes for a number: an order found is shown, an unknown number typed over a loaded
// order is reported, and an unknown number with nothing loaded is kept for a new order. A blank
// number skips the lookup and goes straight to the two page loads at the end.
void frmKittingOrder::cboKitOrder_LostFocus()
{
    if (!cboKitOrder->currentText().trimmed().isEmpty()) {
        const auto rows = ExecuteSQL(Procedure_Call_Text(QStringLiteral("get_kit_order"))
                                         .arg(cboClient->currentText(), C)
                                         .arg(txtStatus->text(), C)
                                         .arg(cboKitOrder->currentText(), C));
        // Looked up before anything is written: an order found over edits
        // asks first, and No (or a number said unknown over them) leaves
        // the screen as it was.
        if (rows && !rows->isEmpty()) {
            if (!foundKeyMayShow(cboKitOrder))
                return;
            // The status is set along with the dates before the header page loads its record, and
            // it is what tabPage_Click goes by when Kit Update is chosen next.
            txtStatus->setText(rows->text(0, u"Status"));
            txtReqDate->setDate(rows->value(0, u"req_date").toDate());
            txtOrderDate->setDate(rows->value(0, u"order_date").toDate());
            m_header->loadRecord(*rows);
            // Remembered so that a later unknown number is known to replace a real order. With K1
            // loaded, typing an unknown K9 is reported; on a cleared screen the same K9 simply
            // stays in the box.
            m_loadedOrder = cboKitOrder->currentText().trimmed();
        } else if (!m_loadedOrder.isEmpty()) {
            // A number that finds no order leaves nothing of the order shown
            // before; a new order may take the number typed.
            documentNotFound(cboKitOrder, QString(), [this] { m_header->clearRecord(); });
            if (keyLoadLeftScreen(cboKitOrder))
                return;
        }
    }
    // Both pages load even if they are not in front, so changing tabs needs no further read and
    // they do not keep the rows of an earlier order.
    m_components->Load__Grid();
    m_kitSets->LoadKitSet();
}

// Print and Preview share this method and differ only in its last call. The client and the order
// are checked before the template is looked up, as the template is chosen for the client.
void frmKittingOrder::PrintKitOrder(bool preview)
{
    const QString client = cboClient->currentText().trimmed();
    const QString order = cboKitOrder->currentText().trimmed();
    if (client.isEmpty()) {
        refuseAt(cboClient, QStringLiteral("Invalid Client!"), Msg::Critical);
        return;
    }
    if (order.isEmpty()) {
        refuseAt(cboKitOrder, QStringLiteral("Please specify the kit order to print."), Msg::Critical);
        return;
    }
    const QString templateName =
        Get_Report_Template(cboClient->currentText(), QStringLiteral("SYSRPT - KIT_ORDER"), QString(), true);
    // Without a template there is nothing to run, so the method ends before the report engine is
    // touched.
    if (templateName.isEmpty())
        return;
    ReportClass &report = Report_Engine();
    report.reportName(templateName);
    // Parameters go by number, 1 for the client and 2 for the order, both trimmed, and have to be
    // set before the report runs.
    report.Parm_List(1, client);
    report.Parm_List(2, order);
    preview ? report.Preview_Report() : report.Print_Report();
}

} // namespace wms

#include "moc_frmKittingOrder.cpp"
