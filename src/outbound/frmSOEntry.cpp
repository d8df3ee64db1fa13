// The sales order screen's shell: construction, the key area and the page
// tabs, the settings, Clear and Get, and the buttons the order status
// switches. The pages (SOEntryHeaderPage, SOEntryLinesPage) own the rest.
#include "outbound/frmSOEntry.h"
#include "outbound/SOEntryHeaderPage.h"
#include "core/ControlEvents.h"
#include "outbound/SOEntryLinesPage.h"
#include "outbound/SalesOrderRules.h"

#include "core/Config.h"
#include "core/UnsavedEdits.h"
#include "core/ControlState.h"
#include "core/DateBoxes.h"
#include "core/Decimal.h"
#include "core/DocumentFind.h"
#include "core/Executor.h"
#include "core/FormProtocol.h"
#include "core/LookupCombo.h"
#include "core/Messages.h"
#include "core/PageTabFocus.h"
#include "core/ResultSet.h"
#include "core/ScreenKit.h"
#include "core/ScreenRegistry.h"
#include "core/Session.h"
#include "core/SqlValue.h"
#include "core/Tag.h"
#include "core/TypeCodes.h"
#include "output/MailAdvice.h"
#include "core/AccessHelpers.h"
#include "pickers/DialogOpeners.h"
#include "pickers/ListHelpers.h"
#include "pickers/Lookup.h"
#include "pickers/MasterReads.h"

#include <QPointer>
#include <QCheckBox>
#include <QDate>
#include <QDateTime>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QVBoxLayout>

#include <cmath>

namespace wms {

WMS_REGISTER_FORM(frmSOEntry);

using namespace TypeCode;
using salesorder::kDataEntry;

frmSOEntry::frmSOEntry(QWidget *parent)
    : Screen(parent)
{
    setObjectName(QStringLiteral("frmSOEntry"));
    setWindowTitle(QStringLiteral("Sales Order Entry"));
    setToolbarLetters(QStringLiteral("CDGVPSO"));
    setCaptionFromStatusBar(true);

    buildKeyArea();
    keepsUnsavedWork(this, [this] { return !Given_Despatch.isEmpty(); });
    m_headerPage = new SOEntryHeaderPage(this);
    m_linesPage = new SOEntryLinesPage(this);
    m_linesLock.showsLinesIn(m_linesPage->frame(), m_linesPage->lineKey());
    buildActions();

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(fraSOheader);
    layout->addWidget(tabPage);
    layout->addWidget(m_headerPage->frame(), 1);
    layout->addWidget(m_linesPage->frame(), 1);
    auto *actions = new QHBoxLayout;
    for (QPushButton *b : {cmdRelease, cmdPickAssign, cmdDO, cmdInvoice, cmdDespatchLabel, cmdDliveryASNFile,
                           cmdDeliveryData, cmdFileAttachment, cmdSODuplicate, cmdSODetailCopy})
        actions->addWidget(b);
    actions->addStretch(1);
    layout->addLayout(actions);
    m_linesPage->frame()->setVisible(false);
    wireEvents();
}

frmSOEntry::~frmSOEntry() = default;

ScreenPage *frmSOEntry::frontPage() const
{
    for (ScreenPage *page : {static_cast<ScreenPage *>(m_headerPage), static_cast<ScreenPage *>(m_linesPage)})
        if (page->key() == Current_Page)
            return page;
    return nullptr;
}

Decimal frmSOEntry::loadedLineQty() const
{
    return m_linesPage->loadedLineQty();
}

void frmSOEntry::buildKeyArea()
{
    fraSOheader = makeFrame(this, "fraSOheader");
    auto *g = new QGridLayout(fraSOheader);
    cboClient = makeCombo(fraSOheader, QStringLiteral("cboClient"));
    upperCaseTyping(cboClient);
    txtClient = makeLineEdit(fraSOheader, QStringLiteral("txtClient"));
    makeReadOnly(txtClient);
    cboOrder = makeCombo(fraSOheader, QStringLiteral("cboOrder"), true,
                         QStringLiteral("Sales Order Number - Blank for system generated."));
    upperCaseTyping(cboOrder);
    limitTextLength(cboOrder, 25);
    cboCustomer = makeCombo(fraSOheader, QStringLiteral("cboCustomer"));
    upperCaseTyping(cboCustomer);
    cboCustomerName = makeCombo(fraSOheader, QStringLiteral("cboCustomerName"));
    cboOrderType = makeCombo(fraSOheader, QStringLiteral("cboOrderType"), false);
    txtReference = makeLineEdit(fraSOheader, QStringLiteral("txtReference"));
    upperCaseTyping(txtReference);
    lblDocumentRef = makeLabel(fraSOheader, QStringLiteral("Document Ref"), QStringLiteral("lblDocumentRef"));
    txtCustPO = makeLineEdit(fraSOheader, QStringLiteral("txtCustPO"));
    txtDelivery = makeLineEdit(fraSOheader, QStringLiteral("txtDelivery"));
    makeReadOnly(txtDelivery);
    cmdDelivery = makeButton(fraSOheader, "cmdDelivery", QStringLiteral("..."));
    txtDateEntry = makeLineEdit(fraSOheader, QStringLiteral("txtDateEntry"));
    makeReadOnly(txtDateEntry);
    txtStatus = makeLineEdit(fraSOheader, QStringLiteral("txtStatus"));
    makeReadOnly(txtStatus);
    chkBackOrder = makeNamed<QCheckBox>(fraSOheader, QStringLiteral("chkBackOrder"));
    chkBackOrder->setText(QStringLiteral("Back Order"));
    chkBackOrder->setToolTip(QStringLiteral("Back order automatically when the quantity is insufficient"));
    chkFullPickFlag = makeNamed<QCheckBox>(fraSOheader, QStringLiteral("chkFullPickFlag"));
    chkFullPickFlag->setText(QStringLiteral("Full Pick Only"));
    chkFullPickFlag->setToolTip(QStringLiteral("Pick only when all items and quantities can be fulfilled"));
    addField(g, 0, 0, QStringLiteral("Client"), cboClient);
    g->addWidget(txtClient, 0, 2, 1, 2);
    addField(g, 0, 2, QStringLiteral("Sales Order"), cboOrder);
    addField(g, 1, 0, QStringLiteral("Customer"), cboCustomer);
    g->addWidget(cboCustomerName, 1, 2, 1, 2);
    addField(g, 1, 2, QStringLiteral("Order Type"), cboOrderType);
    g->addWidget(lblDocumentRef, 2, 0);
    g->addWidget(txtReference, 2, 1);
    addField(g, 2, 1, QStringLiteral("Customer PO"), txtCustPO);
    addField(g, 2, 2, QStringLiteral("Delivery Date"), txtDelivery);
    g->addWidget(cmdDelivery, 2, 6);
    addField(g, 3, 0, QStringLiteral("Date Entry"), txtDateEntry);
    addField(g, 3, 1, QStringLiteral("Status"), txtStatus);
    g->addWidget(chkBackOrder, 3, 4);
    g->addWidget(chkFullPickFlag, 3, 5);

    tabPage = makeNamed<QTabBar>(this, QStringLiteral("tabPage"));
    addKeyedTab(tabPage, QStringLiteral("Order Header"), QStringLiteral("HEADER"));
    addKeyedTab(tabPage, QStringLiteral("Order Details"), QStringLiteral("DETAIL"));
}

void frmSOEntry::buildActions()
{
    cmdRelease = makeButton(this, "cmdRelease", QStringLiteral("Release To Whse"));
    cmdPickAssign = makeButton(this, "cmdPickAssign", QStringLiteral("Sales Order Pick"));
    cmdDO = makeButton(this, "cmdDO", QStringLiteral("Delivery Order"));
    cmdInvoice = makeButton(this, "cmdInvoice", QStringLiteral("DO with Price"));
    cmdDespatchLabel = makeButton(this, "cmdDespatchLabel", QStringLiteral("Despatch Label"));
    cmdDliveryASNFile = makeButton(this, "cmdDliveryASNFile", QStringLiteral("Delivery ASN "));
    cmdDeliveryData = makeButton(this, "cmdDeliveryData", QStringLiteral("Delivery Data"));
    cmdFileAttachment = makeButton(this, "cmdFileAttachment", QStringLiteral("File Attachment"), QStringLiteral("Multiple files attachment"));
    cmdSODuplicate = makeButton(this, "cmdSODuplicate", QStringLiteral("Duplicate Orders"), QStringLiteral("Duplicate Sales Orders To..."));
    cmdSODetailCopy = makeButton(this, "cmdSODetailCopy", QStringLiteral("Copy SO Detail"), QStringLiteral("Copy Sales Order Detail From..."));
    cmdInvoice->setVisible(false);
}


void frmSOEntry::wireEvents()
{
    connect(tabPage, &QTabBar::currentChanged, this, [this] { tabPage_Click(); });
    connect(txtStatus, &QLineEdit::textChanged, this, [this] { txtStatus_Change(); });
    connect(txtDelivery, &QLineEdit::textChanged, this, [this] { txtDelivery_Change(); });
    connect(cboOrderType, qOverload<int>(&QComboBox::activated), this, [this] { cboOrderType_Click(); });
    connect(cboOrder, &QComboBox::editTextChanged, this, [this] { Validate_Key_Field(cboOrder, 25); });
    connect(cmdRelease, &QPushButton::clicked, this, [this] { cmdRelease_Click(); });
    connect(cmdPickAssign, &QPushButton::clicked, this, [this] { cmdPickAssign_Click(); });
    connect(cmdDO, &QPushButton::clicked, this, [this] { cmdDO_Click(); });
    connect(cmdInvoice, &QPushButton::clicked, this, [this] { cmdInvoice_Click(); });
    connect(cmdDespatchLabel, &QPushButton::clicked, this, [this] { cmdDespatchLabel_Click(); });
    connect(cmdDliveryASNFile, &QPushButton::clicked, this, [this] { cmdDliveryASNFile_Click(); });
    connect(cmdDeliveryData, &QPushButton::clicked, this, [this] { cmdDeliveryData_Click(); });
    connect(cmdFileAttachment, &QPushButton::clicked, this, [this] { cmdFileAttachment_Click(); });
    connect(cmdSODuplicate, &QPushButton::clicked, this, [this] { cmdTool_Click(QStringLiteral("frmSODuplicate")); });
    connect(cmdSODetailCopy, &QPushButton::clicked, this, [this] { cmdTool_Click(QStringLiteral("frmSOCopy")); });
    // A cancelled popup leaves the date as it was.
    connect(cmdDelivery, &QPushButton::clicked, this, [this] {
        if (const auto date = Popup_Date(deliveryDate()))
            setDelivery(*date);
    });
    wireKeyLookups();
    // Header entries typed since the order was read: activation keeps them,
    // and Clear and closing ask before they are lost. The order's key (client
    // and number) is no entry: typing it only says which order to show.
    const auto isKey = [this](const QWidget *w) {
        return w == cboClient || w == cboOrder || cboClient->isAncestorOf(w) || cboOrder->isAncestorOf(w);
    };
    for (QLineEdit *e : fraSOheader->findChildren<QLineEdit *>())
        if (!isKey(e))
            connect(e, &QLineEdit::textEdited, this, [this] { Header_Edited = true; });
    for (QCheckBox *c : fraSOheader->findChildren<QCheckBox *>())
        connect(c, &QCheckBox::clicked, this, [this] { Header_Edited = true; });
    for (QComboBox *c : fraSOheader->findChildren<QComboBox *>())
        if (!isKey(c))
            connect(c, qOverload<int>(&QComboBox::activated), this, [this] { Header_Edited = true; });
    connect(m_headerPage, &SOEntryHeaderPage::edited, this, [this] { Header_Edited = true; });
    for (QWidget *w : {static_cast<QWidget *>(cboClient), static_cast<QWidget *>(cboCustomer)})
        w->installEventFilter(this);
    // The client and the order number are the screen's key (Clear puts the
    // cursor in the first empty one).
    markKeyBox(cboClient);
    // An emptied client or customer names none.
    nameBoxBeside(cboClient, txtClient);
    nameBoxBeside(cboCustomer, cboCustomerName);
    // The order number: a number typed loads its order
    // on Enter or on leaving the box, and while an order is shown the box is
    // locked and says to Clear first when typed into.
    loadTypedKey(cboOrder, [this] { cboOrder_Validate(); });
}

void frmSOEntry::wireKeyLookups()
{
    clientLookupBox(cboClient);
    // A client typed again (the box's text moved off the client read) is
    // read again when the box is left; leaving it untouched reads nothing.
    connect(cboClient, &QComboBox::editTextChanged, this, [this](const QString &text) {
        if (text.trimmed() != m_clientRead)
            m_clientRead.clear();
    });
    cboClient->onDropDown = [this] {
        txtClient->clear();
        cmdClear();
        m_clientRead.clear(); // the client chosen is read, whichever it is
        Client_Lookup_Open = true;
        QString search = cboClient->currentText();
        Select_Client(cboClient, search, QStringLiteral("CODE"), txtClient);
        Client_Lookup_Open = false;
        cboClient_LostFocus();
    };
    cboOrder->onDropDown = [this] {
        if (client().isEmpty()) {
            refuseAt(cboClient, QStringLiteral("Please specify Client"), QString(), Msg::Information);
            return;
        }
        Popup_Select_Row(QStringLiteral("SALESORDER"), cboOrder,
                         {client(), cboOrder->currentText(), cboCustomer->currentText(), txtReference->text(),
                          m_headerPage->field(QStringLiteral("invoice_no"))});
        cboOrder_Validate();
    };
    // Its leaving steps say an unknown customer in the screen's own words.
    checksItsOwnCode(cboCustomer);
    cboCustomer->onDropDown = [this] {
        Select_Customer(cboCustomer, client(), cboCustomer->currentText(), QStringLiteral("CODE"), cboCustomerName);
        Customer_Activate();
    };
    cboCustomerName->onDropDown = [this] {
        Select_Customer(cboCustomer, client(), cboCustomerName->currentText(), QStringLiteral("NAME"), cboCustomerName);
        Customer_Activate();
    };
}

bool frmSOEntry::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::FocusOut) {
        if (watched == cboClient && !Client_Lookup_Open && focusLeavesBox(cboClient, event))
            cboClient_LostFocus();
        else if (watched == cboCustomer && focusLeavesBox(cboCustomer, event)
                 && cboCustomer->currentText().trimmed() != Tag(cboCustomer))
            Customer_Activate();
    }
    return Screen::eventFilter(watched, event);
}

QString frmSOEntry::client() const
{
    return cboClient->currentText().trimmed();
}

QString frmSOEntry::customer() const
{
    return cboCustomer->currentText().trimmed();
}

QString frmSOEntry::orderNo() const
{
    return cboOrder->currentText().trimmed();
}

void frmSOEntry::Form_Load()
{
    User_Full_Name = Get_User_Name(signedOnUserId());
    User_Email = Get_Employee_Email(signedOnUserId());
    m_linesPage->setupGrid();
    Load_Order_Type_Combo(cboOrderType, QStringLiteral("SALES"));
    Default_Current_Client(cboClient, txtClient);
    // The client given by the session has its name shown already (read
    // once): its parameters and lists follow without a second check.
    if (!client().isEmpty() && !txtClient->text().trimmed().isEmpty())
        clientTaken(client());
    else if (!client().isEmpty())
        cboClient_LostFocus();
    setTag(cmdRelease, QStringLiteral("50"));
    Entry_Mode = QStringLiteral("NEW");
    Load_SO_Config();
    tabPage_Click();
    cmdClear();
    m_headerPage->loadChoices();
    cmdDeliveryData->setToolTip(Translate(QStringLiteral("Update Delivery Data. Update of CLOSED sales order must be enabled")));
    m_linesPage->showBarcodeScan();
}

void frmSOEntry::Form_Activate()
{
    // Without a client there is nothing to read: the screen opens (and comes
    // back from a message box) without a word, ready for a client. Find still
    // reports the missing client.
    if (client().isEmpty()) {
        Set_Focus_Safe(cboClient);
        return;
    }
    // The shown order is read again, unless the header holds entries not yet
    // saved: those are kept (a read would put the stored values over them).
    if (Entry_Mode == u"EXISTING" && Header_Edited)
        return;
    findOrder();
}

bool frmSOEntry::Form_QueryUnload()
{
    // Closing (Return - F12) asks only when entries of the header or of the
    // line in hand are not yet saved.
    return mayLoseChanges(Header_Edited || (Current_Page == u"DETAIL" && m_linesPage->lineEdited()), Losing::Closed);
}

void frmSOEntry::Load_SO_Config()
{
    const auto rows = ExecuteSQL(QStringLiteral("get_system_config "));
    if (rows) {
        for (int r = 0; r < rows->rowCount(); ++r) {
            const QString code = rows->text(r, u"Cfg_Code");
            const QString value = rows->text(r, u"cfg_value");
            if (code == u"DEFAULT SOTYPE")
                Default_SO_Type = value;
            else if (code == u"BACKDATE DELIVERY")
                No_Backdate_Delivery = value == u"N";
            else
                m_linesPage->takeSetting(code, value);
        }
    }
    m_linesPage->applySettings();
}

void frmSOEntry::cboClient_LostFocus()
{
    const QString code = client();
    if (Client_Lookup_Open || code.isEmpty() || code == m_clientRead)
        return;
    // An unknown client is said and kept for correcting: nothing is read under it.
    const QString name = checkTypedClient(cboClient, true);
    txtClient->setText(name);
    m_clientRead.clear();
    if (name.isEmpty())
        return;
    clientTaken(code);
}

void frmSOEntry::clientTaken(const QString &code)
{
    m_clientRead = code;
    m_headerPage->clientChosen(code);
    const QString cp = QStringLiteral("CLIENT_PARAMETER");
    const QString ci = QStringLiteral("CLIENT_INTERFACE");
    // The client's parameters in one call (the data identifiers in one more).
    const ClientParameters parameters = Get_Client_Parameters(code, QString());
    auto param = [&](const QString &group, const char *name) { return parameters.value(group, QString::fromLatin1(name)); };
    Export_SO_On_Release = param(ci, "EXPORT_SALESORDER") == u"Y";
    Print_SO_On_Release = param(cp, "PRINT_SALESORDER") == u"Y";
    Pick_Advice_Enabled = !param(ci, "PICK_IN_PROGRESS").isEmpty();
    m_linesPage->takeClientParameters(parameters);
    const bool mandatory = Read_System_Config(QStringLiteral("MANDATORY SO DOCREF"), QString()) == u"Y"
        || param(cp, "MANDATORY SO DOCREF") == u"Y";
    lblDocumentRef->setStyleSheet(mandatory ? QStringLiteral("color: blue;") : QString());
    m_linesPage->Load_Data_Identifiers(code);
    // A typed client arranges the Transport tab as a chosen one does.
    m_headerPage->Arrange_Transport_Tab();
}

void frmSOEntry::tabPage_Click()
{
    if (tabPage->currentIndex() > 0 && orderNo().isEmpty()) {
        const QSignalBlocker block(tabPage);
        tabPage->setCurrentIndex(0);
        return;
    }
    // The header page empties the line in hand on the lines page: not unasked
    // (No stays on the lines page with the line as typed).
    if (currentTabKey(tabPage) == u"HEADER" && Current_Page == u"DETAIL") {
        bool lineTyped = m_linesPage->lineEdited();
        for (const QWidget *field : editedFields(this))
            lineTyped = lineTyped || m_linesPage->frame()->isAncestorOf(field);
        if (lineTyped && !mayLoseChanges(true, Losing::Cleared)) {
            const QSignalBlocker block(tabPage);
            for (int i = 0; i < tabPage->count(); ++i)
                if (tabPage->tabData(i).toString().compare(u"DETAIL", Qt::CaseInsensitive) == 0)
                    tabPage->setCurrentIndex(i);
            return;
        }
    }
    Current_Page = currentTabKey(tabPage);
    for (ScreenPage *page : {static_cast<ScreenPage *>(m_headerPage), static_cast<ScreenPage *>(m_linesPage)})
        page->frame()->setVisible(page == frontPage());
    fraSOheader->setEnabled(Current_Page == u"HEADER");
    if (Current_Page == u"HEADER")
        m_linesPage->clearRecord();
    else if (Current_Page == u"DETAIL")
        m_linesPage->showPage();
    // The page's own steps may have opened boxes again: locked again as the order stands.
    if (m_headerLock.locked() || m_linesLock.locked())
        lockOrderShown();
    Release_Activate();
}

void frmSOEntry::txtStatus_Change()
{
    cmdDO->setEnabled(txtStatus->text() == u"PICKED");
    cmdPickAssign->setEnabled(txtStatus->text() == u"PICKING");
}

void frmSOEntry::Release_Activate()
{
    static const QStringList releasable = {QStringLiteral("DATA ENTRY"), QStringLiteral("WAITING"),
                                           QStringLiteral("BACKORDER"), QStringLiteral("BACK ORDER"),
                                           QStringLiteral("SCHEDULED")};
    // An order whose lines still wait on back order may be released again
    // while its picked part is picked and delivered.
    static const QStringList underway = {QStringLiteral("PICKING"), QStringLiteral("PICKED"), QStringLiteral("DO PRINT")};
    cmdRelease->setEnabled(m_linesPage->gridRows() > 1
                           && (releasable.contains(txtStatus->text())
                               || (underway.contains(txtStatus->text()) && m_linesPage->Back_Order_Open())));
}

void frmSOEntry::cmdClear()
{
    // On the detail page Clear empties the line in hand; with none in hand it
    // clears the order as on the header page, so that it works on every tab.
    // A line in hand with entries not yet saved is emptied only when the
    // user agrees, as closing asks; No keeps the entries.
    if (Current_Page == u"DETAIL" && m_linesPage->hasLineInHand()) {
        if (!mayLoseChanges(m_linesPage->lineEdited(), Losing::Cleared))
            return;
        m_linesPage->clearRecord();
        m_linesPage->focusItem();
        return;
    }
    if (Current_Page == u"HEADER" || Current_Page == u"DETAIL") {
        // Asked only for entries typed since the order was read or saved: an
        // order just loaded has nothing to lose.
        if (!mayLoseChanges(Header_Edited && Entry_Mode != u"DELETE", Losing::Cleared))
            return;
        const bool fromDetail = Current_Page != u"HEADER";
        {
            const QSignalBlocker block(tabPage);
            tabPage->setCurrentIndex(std::max(tabIndexOfKey(tabPage, QStringLiteral("HEADER")), 0));
        }
        if (fromDetail)
            tabPage_Click(); // the header page in front
        Clear_SO_Header();
        Enable_Order_Keys(true);
        m_linesPage->clearRecord();
        m_headerPage->showFirstOption();
        Entry_Mode = QStringLiteral("NEW");
        Customer_Default_Grade.clear();
        Header_Edited = false;
        if (fromDetail)
            Set_Focus_Safe(cboOrder);
    }
}

void frmSOEntry::Clear_SO_Header()
{
    cboClient->setEnabled(true);
    cboCustomer->clear();
    cboCustomer->setCurrentText(QString());
    cboCustomerName->clear();
    cboCustomerName->setCurrentText(QString());
    setTag(cboCustomer, QString());
    Unknown_Customer.clear();
    Shown_Order.clear();
    Given_Despatch.clear();
    if (Find_In_List(Default_SO_Type, cboOrderType))
        cboOrderType_Click();
    else
        Order_Class.clear();
    cboOrder->clear();
    cboOrder->setCurrentText(QString());
    chkBackOrder->setChecked(false);
    chkFullPickFlag->setChecked(false);
    setDelivery(QDate::currentDate());
    txtStatus->setText(kDataEntry);
    Set_Control_Locked(cboOrder, false);
    txtDateEntry->setText(shortDateText(QDate::currentDate()));
    setTag(cmdRelease, QStringLiteral("50"));
    fraSOheader->setEnabled(true);
    // The header's fields (the reference and customer PO with them).
    m_headerPage->clearRecord();
    m_linesPage->clearOrder();
    // Nothing of the order shown before carries over to a new one: the
    // buttons of a closed order.
    cmdDeliveryData->setVisible(false);
    Release_Activate();
    cmdDespatchLabel->setEnabled(false);
    m_linesPage->Select_Attribute_Tab(QStringLiteral("PG1"));
    m_headerLock.unlock();
    m_linesLock.unlock();
    offerPageCommands();
}

void frmSOEntry::cmdGet()
{
    // Find (F7) asked by the user says a number no order has; a new order
    // may still take it.
    findOrder(true);
}

void frmSOEntry::findOrder(bool sayUnknown)
{
    if (client().isEmpty()) {
        refuseAt(cboClient, QStringLiteral("Error! Invalid Client."), Msg::Critical);
        return;
    }
    if (!orderNo().isEmpty() || !txtReference->text().trimmed().isEmpty()
        || !m_headerPage->field(QStringLiteral("invoice_no")).trimmed().isEmpty()) {
        if (GetSOInfo(true) || orderNo().isEmpty()) {
            Entry_Mode = QStringLiteral("EXISTING");
            return;
        }
        // The order found was kept back over what is typed (No): nothing changes.
        if (Order_Kept_Back)
            return;
        // The number of the client's order of another customer: said now,
        // with what is typed kept (a save would be refused under it).
        // (Without a customer the read above was by the number alone.)
        const QString holder = Order_Refusal.isEmpty() && !customer().isEmpty() ? orderNumberHolder() : QString();
        if (!holder.isEmpty()) {
            Show_Message(QStringLiteral("Sales order ") + orderNo() + QStringLiteral(" is an order of customer ") + holder
                             + QStringLiteral(", not of ") + (customer().isEmpty() ? QStringLiteral("the customer typed") : customer())
                             + u'.',
                         QStringLiteral("Choose customer ") + holder
                             + QStringLiteral(" to show it, or type another number for a new order."),
                         Msg::Exclamation);
            if (Entry_Mode == u"EXISTING" || !Shown_Order.isEmpty())
                documentNotFound(cboOrder, QString(), [this] {
                    Clear_SO_Header();
                    m_linesPage->clearRecord();
                });
            Entry_Mode = QStringLiteral("NEW");
            keepCodeForCorrecting(cboOrder);
            return;
        }
        // A number that finds no order leaves nothing of the order shown
        // before (a save would send it under this number); a new order may
        // take the number typed. A refused number, said already, keeps the
        // number over an empty form too, and no save takes it.
        const bool said = sayUnknown && Order_Refusal.isEmpty() && !orderNo().isEmpty();
        if (said || Entry_Mode == u"EXISTING" || !Shown_Order.isEmpty() || !Order_Refusal.isEmpty())
            documentNotFound(cboOrder, said ? QStringLiteral("Sales order") : QString(), [this] {
                Clear_SO_Header();
                m_linesPage->clearRecord();
                // No status: no order is shown, not even a new one.
                if (!Order_Refusal.isEmpty())
                    txtStatus->clear();
            });
        Entry_Mode = QStringLiteral("NEW");
        // A refused number (another client's order, say) stays with the
        // cursor, to be put right.
        if (!Order_Refusal.isEmpty())
            keepCodeForCorrecting(cboOrder);
    }
}

QString frmSOEntry::orderReadCall(const QString &customer, const QString &reference, const QString &invoice) const
{
    return Procedure_Call_Text(QStringLiteral("get_sales_order"))
        .arg(cboClient->currentText(), C)
        .arg(customer, C)
        .arg(cboOrder->currentText(), C)
        .arg(reference, C)
        .arg(invoice, C);
}

QString frmSOEntry::orderNumberHolder() const
{
    if (orderNo().isEmpty())
        return QString();
    const Result_Protocol answer = Result_Protocol::of(ExecuteSQL(orderReadCall(QString(), QString(), QString())));
    if (!answer.answered || (answer.rows.hasColumn(u"SQLstatus") && answer.SQLstatus < 0))
        return QString();
    const QString holder = answer.text(QStringLiteral("Customer")).trimmed();
    return holder.isEmpty() ? QStringLiteral("?") : holder;
}

bool frmSOEntry::GetSOInfo(bool showErrors)
{
    if (orderNo().isEmpty())
        return false;
    SQL_Text = orderReadCall(cboCustomer->currentText(), txtReference->text(), m_headerPage->field(QStringLiteral("invoice_no")));
    Order_Refusal.clear();
    Order_Kept_Back = false;
    const auto rows = ExecuteSQL(SQL_Text);
    const Result_Protocol answer = Result_Protocol::of(rows);
    if (!answer.answered) {
        // No order of this client under the number: the number of another
        // client's order is said, and no new order takes it.
        if (rows && !orderNo().isEmpty()) {
            Order_Refusal = keyRefusalText(cboOrder, QStringLiteral("Sales order"));
            if (showErrors && !Order_Refusal.isEmpty())
                Show_Message(Order_Refusal, QString(), Msg::Critical);
        }
        return false;
    }
    auto c = [&](const char *name) { return answer.text(QString::fromLatin1(name)); };
    if (answer.rows.hasColumn(u"SQLstatus") && answer.SQLstatus < 0) {
        Order_Refusal = answer.sqlmsg;
        if (showErrors)
            Show_Message(answer.sqlmsg, answer.sqlmsg2, Msg::Critical);
        return false;
    }
    // The order typed was found: shown over what is typed on the screen only
    // once the user agrees.
    Order_Kept_Back = !foundKeyMayShow(cboOrder);
    if (Order_Kept_Back)
        return false;
    Given_Despatch.clear();
    cboOrder->setCurrentText(c("Order_No"));
    Set_Control_Locked(cboOrder, !orderNo().isEmpty());
    txtDateEntry->setText(shortDateText(answeredDate(answer.rows, u"create_date")));
    // An order without a delivery date shows none, never the date shown before.
    setDelivery(answeredDate(answer.rows, u"delivery_date"));
    txtStatus->setText(c("Status"));
    chkFullPickFlag->setChecked(c("full_pick_flag").trimmed() == u"Y");
    chkBackOrder->setChecked(c("backorder").trimmed() == u"Y");
    // The order's type and its class, or none: never those of the order
    // shown before (the release goes by the class).
    if (Find_In_List(c("ORDER_TYPE").trimmed(), cboOrderType))
        cboOrderType_Click();
    else
        Order_Class.clear();
    cboCustomer->setCurrentText(c("Customer"));
    // The tag holds the key as typing compares it (trimmed): leaving the
    // customer box on the order's own customer reads nothing again.
    setTag(cboCustomer, customer());
    Unknown_Customer.clear();
    cboCustomerName->setCurrentText(c("customer_name"));
    setTag(cmdRelease, c("Priority").trimmed().isEmpty() ? QStringLiteral("50") : c("Priority"));
    // The header page's fields (the reference and customer PO with them).
    m_headerPage->loadRecord(answer);
    Entry_Mode = QStringLiteral("EXISTING");
    cmdDeliveryData->setVisible(txtStatus->text() == u"CLOSED");

    m_linesPage->LoadSODetail(cboClient->currentText(), cboCustomer->currentText(), cboOrder->currentText());
    Enable_Order_Keys(false);
    m_headerPage->loadDeliveryCodes();
    m_headerPage->showDeliveryCode(c("Dlvr_code"));
    Customer_Default_Grade = Get_Client_Parameter(client(), customer(), QStringLiteral("CUSTOMER_PARAMETER"),
                                                  QStringLiteral("DEFAULT_SO_GRADE"));
    m_linesPage->enableUdfUpdate(txtStatus->text() != kDataEntry);
    m_headerPage->enableForStatus(txtStatus->text());
    Release_Activate();
    cmdDespatchLabel->setEnabled(txtStatus->text() != kDataEntry);
    Header_Edited = false;
    Shown_Order = shownOrderKey();
    lockOrderShown();
    return true;
}

// What the database no longer takes of the order shown is locked: a closed
// or cancelled order's header, and the lines of one being picked or past it.
// What it still takes (a line's UDFs and customs lot, a transport order, the
// debit note, the closed order's delivery data) stays open.
void frmSOEntry::lockOrderShown()
{
    const QString status = txtStatus->text().trimmed().toUpper();
    const bool loaded = !orderNo().isEmpty() && Entry_Mode == u"EXISTING";
    const bool headerClosed = loaded && (status == u"CLOSED" || status == u"CANCELLED");
    const bool linesClosed = headerClosed || (loaded && (status == u"PICKING" || status == u"PICKED"));
    if (headerClosed)
        m_headerLock.lock({txtReference, txtCustPO, txtDelivery, cmdDelivery, chkBackOrder, chkFullPickFlag, cboOrderType,
                           m_headerPage->frame()},
                          m_headerPage->stillTaken());
    else
        m_headerLock.unlock();
    if (linesClosed)
        m_linesLock.lock({m_linesPage->frame()}, m_linesPage->stillTaken());
    else
        m_linesLock.unlock();
    offerPageCommands();
}

bool frmSOEntry::pageLocked() const
{
    return Current_Page == u"DETAIL" ? m_linesLock.locked() : m_headerLock.locked();
}

// Save is offered on a page the order still takes; Delete (of the whole
// order or of a line) is greyed once picking started, as the lines' changes
// are.
void frmSOEntry::offerPageCommands()
{
    const bool orderDeletable = !m_linesLock.locked();
    QString letters = QStringLiteral("CGVPO");
    if (orderDeletable)
        letters.insert(1, u'D');
    if (!pageLocked())
        letters.insert(letters.indexOf(u'O'), u'S');
    offerToolbarLetters(*this, letters);
}

QString frmSOEntry::shownOrderKey() const
{
    return client() + QChar(u'\x1f') + orderNo();
}

void frmSOEntry::forgetShownOrder()
{
    Shown_Order.clear();
}

void frmSOEntry::cboOrder_Validate()
{
    // Leaving the key on the order already shown (read by Find, chosen from
    // the list or left before) reads nothing again: one read per open.
    if (!orderNo().isEmpty() && Entry_Mode == u"EXISTING" && Shown_Order == shownOrderKey())
        return;
    m_linesPage->emptyGrid();
    if (!orderNo().isEmpty())
        findOrder();
    if (!customer().isEmpty())
        m_linesPage->priceActivate(client(), customer());
}

void frmSOEntry::cmdSave()
{
    if (pageLocked())
        return; // Save is greyed: the order takes no change on this page
    if (!Authorise_User_Entity(QStringLiteral("CLIENT"), cboClient->currentText(), cboCustomer->currentText())) {
        cboClient->clear();
        Set_Focus_Safe(cboClient);
        return;
    }
    if (Entry_Mode == u"NEW" && !orderNo().isEmpty()) {
        // The number of an order of another customer: a new header is never
        // saved over it (the order is read by its customer too).
        if (!orderNumberHolder().isEmpty()) {
            Show_Message(QStringLiteral("Sales Order existing. New sales order create aborted."), QString(), Msg::Critical);
            return;
        }
        GetSOInfo(false);
        if (Entry_Mode == u"EXISTING") {
            Show_Message(QStringLiteral("Sales Order existing. New sales order create aborted."), QString(), Msg::Critical);
            return;
        }
        // A number the user may not read is none a new order may take.
        if (!Order_Refusal.isEmpty()) {
            refuseAt(cboOrder, Order_Refusal, orderNo(), Msg::Critical);
            return;
        }
    }
    if (customer().isEmpty()) {
        refuseAt(cboCustomer, QStringLiteral("Error! Customer is required."), Msg::Critical);
        return;
    }
    // The header's customer: typed and saved at once (F8 in its box), it is
    // read first; one the database does not know is refused.
    const bool header = Current_Page == u"HEADER";
    if (header && customer() != Tag(cboCustomer)) {
        Customer_Activate();
        if (customer() == Unknown_Customer)
            return;
    }
    if (header && customer() == Unknown_Customer) {
        refuseAt(cboCustomer, QStringLiteral("Error! Invalid Customer."), customer(), Msg::Critical);
        return;
    }
    if (ScreenPage *page = frontPage())
        page->saveRecord();
    if (Current_Page == u"HEADER")
        Set_Focus_Safe(tabPage);
}

void frmSOEntry::cmdDelete()
{
    if (m_linesLock.locked())
        return; // Delete is greyed: the order is picked or past it
    if (ScreenPage *page = frontPage())
        page->deleteRecord();
}

} // namespace wms

#include "moc_frmSOEntry.cpp"
