// The despatch screen: construction, loading, pages, the toolbar commands,
// warehouse and client with the client's settings, the order filter and the
// list of orders awaiting despatch.
#include "outbound/frmDeliveryOrder.h"
#include "outbound/DespatchData.h"
#include "core/ControlEvents.h"
#include "outbound/DespatchRepackPage.h"
#include "core/Messages.h"
#include "core/ResultSet.h"
#include "core/Session.h"
#include "outbound/SalesOrderRules.h"

#include "outbound/ShipmentHelpers.h"

#include "core/Config.h"
#include "core/DateBoxes.h"
#include "core/Executor.h"
#include "core/FlexGrid.h"
#include "core/FormProtocol.h"
#include "core/LookupCombo.h"
#include "core/ScreenKit.h"
#include "core/ScreenRegistry.h"
#include "core/SqlValue.h"
#include "core/Tag.h"
#include "core/TypeCodes.h"
#include "core/ValueHelpers.h"
#include "core/WaitCursor.h"
#include "output/ReportClass.h"
#include "pickers/DialogOpeners.h"
#include "pickers/GridFill.h"
#include "pickers/GridLayout.h"
#include "pickers/ListHelpers.h"
#include "pickers/Lookup.h"
#include "pickers/MasterCombos.h"
#include "pickers/MasterReads.h"
#include "session/LoginClass.h"
#include "session/SessionGlobals.h"

#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QStringList>
#include <QMouseEvent>
#include <QPushButton>
#include <QSpinBox>
#include <QTabBar>
#include <QVBoxLayout>

#include <cmath>

namespace wms {

// Runs the despatch screen of a warehouse: a warehouse and client choice leads to the list of
// orders awaiting despatch, and the chosen order is worked on through the pallet, address and
// repack pages. Current_Page holds the key of the open tab, and the toolbar commands branch on it,
// so one cmdGet, cmdSave or cmdClear does different work on different pages. The order list and
// the pallet page share one load, identified by the session number in lblSession, while
// Despatch_Data carries the transport details and dates beside it. Clear4NextDespatch ends a load
// and opens the next with a new session number and today's dates. Widgets are built before events
// are wired, and Form_Load sets the starting state before the default client's orders are read.
WMS_REGISTER_FORM(frmDeliveryOrder);

using namespace TypeCode;
using salesorder::despatchSessionNo;

namespace {

// The toolbar letters of the order list. The other pages use the second set, which lacks P and V.
const QString kPrintLetters = QStringLiteral("CGPVSO");
const QString kPageLetters = QStringLiteral("CGSO");

} // namespace

// buildSelection and buildPages must run before the layout is filled, since it takes the frames
// and the repack page they create. wireEvents comes last: it connects widgets from both, and by
// then the tabs exist, so adding them cannot start a page switch.
frmDeliveryOrder::frmDeliveryOrder(QWidget *parent)
    : Screen(parent)
{
    setObjectName(QStringLiteral("frmDeliveryOrder"));
    setWindowTitle(QStringLiteral("Delivery Orders"));
    setToolbarLetters(kPrintLetters);
    setCaptionFromStatusBar(true);
    buildSelection();
    buildPages();
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(fraWhse);
    layout->addWidget(fraCommand);
    layout->addWidget(tabPage);
    // The four pages stand one below the other in the same layout with equal stretch. Form_Load
    // and tabPage_Click leave one of them visible, and that one takes the free height.
    for (QWidget *page : {static_cast<QWidget *>(fraSOlist), static_cast<QWidget *>(fraPallet),
                          static_cast<QWidget *>(fraDelivery), m_repack->frame()})
        layout->addWidget(page, 1);
    wireEvents();
}

void frmDeliveryOrder::buildSelection()
{
    fraWhse = makeFrame(this, "fraWhse");
    auto *g = new QGridLayout(fraWhse);
    cboWarehouse = makeCombo(fraWhse, QStringLiteral("cboWarehouse"));
    cboClient = makeCombo(fraWhse, QStringLiteral("cboClient"));
    cboOrderFilter = makeCombo(fraWhse, QStringLiteral("cboOrderFilter"), false);
    cboSelection = makeCombo(fraWhse, QStringLiteral("cboSelection"), false);
    txtSalesOrder = makeLineEdit(fraWhse, QStringLiteral("txtSalesOrder"), 0, QStringLiteral("Current Selected Sales Order"));
    makeReadOnly(txtSalesOrder);
    cmdDeliveryData = makeButton(fraWhse, "cmdDeliveryData", QStringLiteral("Despatch Data"),
                             QStringLiteral("Update Transport Info - Carrier, Vehicle, Container, Route and Driver"));
    cmdPallet = makeButton(fraWhse, "cmdPallet", QStringLiteral("Pallet Dimension"),
                       QStringLiteral("Update Selected Order Pallets Dimensions"));
    addField(g, 0, 0, QStringLiteral("Warehouse"), cboWarehouse);
    addField(g, 0, 1, QStringLiteral("Client"), cboClient);
    addField(g, 1, 0, QStringLiteral("Orders Filter Option"), cboOrderFilter);
    addField(g, 1, 1, QStringLiteral("Filter Value"), cboSelection);
    addField(g, 2, 0, QStringLiteral("Selected SO"), txtSalesOrder);
    g->addWidget(cmdDeliveryData, 2, 2);
    g->addWidget(cmdPallet, 2, 3);

    fraCommand = makeFrame(this, "fraCommand", QStringLiteral("Report Options"));
    auto *c = new QHBoxLayout(fraCommand);
    // The tags, not the positions, tell the copy boxes apart later: setClientCopies looks for "DN"
    // to place the client's default count. Tags and captions must stay in the same order.
    const char *tags[3] = {"DL", "PL", "DN"};
    const QString captions[3] = {QStringLiteral("Despatch Label"), QStringLiteral("Packing List"),
                                 QStringLiteral("Delivery Order")};
    for (int i = 0; i < 3; ++i) {
        txtCopy[i] = makeLineEdit(fraCommand, QStringLiteral("txtCopy(%1)").arg(i), CopyCountLength);
        txtCopy[i]->setText(QStringLiteral("0"));
        setTag(txtCopy[i], QString::fromLatin1(tags[i]));
        // The index is captured by value because the handler runs long after this loop has ended.
        udnCopy[i] = makeUpDown(fraCommand, QStringLiteral("udnCopy(%1)").arg(i), this, [this, i](bool up) {
            if (up)
                udnCopy_UpClick(i);
            else
                udnCopy_DownClick(i);
        });
        c->addWidget(makeLabel(fraCommand, captions[i]));
        c->addWidget(txtCopy[i]);
        c->addWidget(udnCopy[i]);
    }
    c->addStretch(1);

    // Pages are recognised by their keys, which tabPage_Click, cmdGet, cmdSave and cmdClear
    // compare as text. SOLIST must stay the first tab, because Form_Load opens index 0 and sets
    // Current_Page to SOLIST by hand.
    tabPage = makeNamed<QTabBar>(this, QStringLiteral("tabPage"));
    addKeyedTab(tabPage, QStringLiteral("Sales Orders"), QStringLiteral("SOLIST"),
           QStringLiteral("List of Sales Orders Awaiting Despatch"));
    addKeyedTab(tabPage, QStringLiteral("Pallet-Item"), QStringLiteral("PALLET"),
           QStringLiteral("Pallet-Item of Selected Sales Order"));
    addKeyedTab(tabPage, QStringLiteral("Delivery Address"), QStringLiteral("ADDRESS"),
           QStringLiteral("Delivery Address of Current Selected Sales Order"));
    addKeyedTab(tabPage, QStringLiteral("Repacking"), QStringLiteral("REPACK"),
           QStringLiteral("Repacking and Cancellation of Current Selected Sales Order"));
}

void frmDeliveryOrder::buildPages()
{
    fraSOlist = makeFrame(this, "fraSOlist",
                      QStringLiteral("Sales Orders - When more than 1 order is selected, PREVIEW is deactivated."));
    auto *s = new QVBoxLayout(fraSOlist);
    grdSO = makeNamed<FlexGrid>(fraSOlist, QStringLiteral("grdSO"));
    grdDOlist = makeNamed<FlexGrid>(fraSOlist, QStringLiteral("grdDOlist"));
    grdDOlist->setToolTip(QStringLiteral("For holding of DO to be printed"));
    lblSession = makeLabel(fraSOlist, QString(), QStringLiteral("lblSession"));
    s->addWidget(grdSO, 1);
    s->addWidget(grdDOlist);
    s->addWidget(lblSession);
    // A group box has no double-click signal, so the frame's mouse events are watched in
    // eventFilter.
    fraSOlist->installEventFilter(this);

    fraPallet = makeFrame(this, "fraPallet", QStringLiteral("Pallet-Item List"));
    auto *p = new QVBoxLayout(fraPallet);
    grdPallet = makeNamed<FlexGrid>(fraPallet, QStringLiteral("grdPallet"));
    p->addWidget(grdPallet);

    buildAddressPage();
    // The repack page supplies its own frame, which the constructor puts into the layout, so it
    // has to exist by the end of this method.
    m_repack = new DespatchRepackPage(this);
}

// Builds the address page and ties its text boxes to field names. A new address box needs an entry
// in m_address as well as a place in the grid. The customer, delivery code and delivery date are
// not part of that binding and are handled separately.
void frmDeliveryOrder::buildAddressPage()
{
    fraDelivery = makeFrame(this, "fraDelivery", QStringLiteral("Delivery Detail"));
    auto *g = new QGridLayout(fraDelivery);
    auto line = [this](const char *name, const QString &tip = {}) {
        return makeLineEdit(fraDelivery, QString::fromLatin1(name), 0, tip);
    };
    cboCustomer = makeCombo(fraDelivery, QStringLiteral("cboCustomer"), false);
    cboDlvr_Code = makeCombo(fraDelivery, QStringLiteral("cboDlvr_Code"), false);
    txtDelivery = line("txtDelivery");
    // The date is not typed here. Code fills the box, as when cmdClear sets today's date through
    // setDeliveryDate.
    makeReadOnly(txtDelivery);
    cmdDelivery = makeButton(fraDelivery, "cmdDelivery", QStringLiteral("..."));
    describeButton(cmdDelivery, QStringLiteral("Choose ") + QStringLiteral("Deliver Date"));
    txtDlvr_to = line("txtDlvr_to");
    txtDlvr_Street = line("txtDlvr_Street", QStringLiteral("Address 1 - House # / Street"));
    txtDlvr_Bldg = line("txtDlvr_Bldg", QStringLiteral("Address 2 - Building / Unit #"));
    txtDlvr_Street3 = line("txtDlvr_Street3", QStringLiteral("Address 3"));
    txtDlvr_Town = line("txtDlvr_Town", QStringLiteral("Address 4 - Town / City"));
    txtDlvr_State = line("txtDlvr_State", QStringLiteral("State / Province"));
    txtDlvr_Country = line("txtDlvr_Country");
    txtDlvr_PostCode = line("txtDlvr_PostCode", QStringLiteral("Post / Zip Code"));
    txtPhone = line("txtPhone");
    txtContact = line("txtContact");
    txtRemarks = line("txtRemarks");
    m_address.bind(txtDlvr_to, QStringLiteral("dlvr_to"))
        .bind(txtDlvr_Street, QStringLiteral("dlvr_street"))
        .bind(txtDlvr_Bldg, QStringLiteral("dlvr_bldg"))
        .bind(txtDlvr_Street3, QStringLiteral("dlvr_street3"))
        .bind(txtDlvr_Town, QStringLiteral("dlvr_town"))
        .bind(txtDlvr_State, QStringLiteral("dlvr_state"))
        .bind(txtDlvr_Country, QStringLiteral("dlvr_country"))
        .bind(txtDlvr_PostCode, QStringLiteral("dlvr_postcode"))
        .bind(txtPhone, QStringLiteral("telephone"))
        .bind(txtContact, QStringLiteral("Contact"))
        .bind(txtRemarks, QStringLiteral("Remarks"));
    addField(g, 0, 0, QStringLiteral("Customer"), cboCustomer);
    addField(g, 0, 1, QStringLiteral("Delivery Code"), cboDlvr_Code);
    addField(g, 1, 0, QStringLiteral("Deliver Date"), txtDelivery);
    g->addWidget(cmdDelivery, 1, 2);
    addField(g, 2, 0, QStringLiteral("Company Name"), txtDlvr_to, 3);
    g->addWidget(txtDlvr_Street, 3, 1, 1, 3);
    g->addWidget(txtDlvr_Bldg, 4, 1, 1, 3);
    g->addWidget(txtDlvr_Street3, 5, 1, 1, 3);
    g->addWidget(txtDlvr_Town, 6, 1);
    g->addWidget(txtDlvr_State, 6, 3);
    addField(g, 7, 0, QStringLiteral("Country"), txtDlvr_Country);
    g->addWidget(txtDlvr_PostCode, 7, 3);
    addField(g, 8, 0, QStringLiteral("Phone Number"), txtPhone);
    addField(g, 8, 1, QStringLiteral("Contact Person"), txtContact);
    addField(g, 9, 0, QStringLiteral("Remarks"), txtRemarks, 3);
}

void frmDeliveryOrder::wireEvents()
{
    // Form_Load raises Switching_Page while it sets the first tab, so that the change of index
    // does not run a page load in the middle of start-up.
    connect(tabPage, &QTabBar::currentChanged, this, [this] {
        if (!Switching_Page)
            tabPage_Click();
    });
    // A warehouse chosen from the list starts a new despatch: the orders
    // listed and the client go. A list left unanswered changes nothing.
    // Despatch data given and not yet sent are asked about first: No keeps
    // the warehouse and the load as they were.
    cboWarehouse->onDropDown = [this] {
        // The list puts its choice into the box before the question about unsent despatch data is
        // asked, so the old text is kept to be put back on a No.
        const QString before = cboWarehouse->currentText();
        if (!Popup_Select(QStringLiteral("WAREHOUSE"), cboWarehouse, cboWarehouse->currentText(),
                          cboWarehouse->currentText(), QString()))
            return;
        if (!despatchDataMayDrop(Losing::Cleared)) {
            cboWarehouse->setCurrentText(before);
            return;
        }
        // Held until the handler ends, because warehouseChosen calls cmdClear, which can reach the
        // same question through despatchDataMayDrop. The user has already answered it here.
        const LosingAgreed agreed(true);
        warehouseChosen();
    };
    upperCaseTyping(cboClient);
    // This signal also comes when code changes the text, not just on typing. Code that fills the
    // box itself therefore sets Client_Typed back to false afterwards.
    connect(cboClient, &QComboBox::editTextChanged, this, [this] { Client_Typed = true; });
    clientLookupBox(cboClient);
    // The orders to despatch are listed by warehouse and client.
    markKeyBox(cboWarehouse);
    markKeyBox(cboClient);
    // A warehouse typed is checked as one chosen from its list: a known one
    // is taken as the choice is (the screen cleared for it); an unknown one is
    // said and stays in the box for correcting, nothing cleared.
    takeTypedCode(cboWarehouse, QStringLiteral("Warehouse"));
    cboClient->onDropDown = [this] {
        // Asked before the list opens, unlike for the warehouse, because the load is cleared
        // before a client is picked. A No leaves the client, the list and the load untouched.
        if (!despatchDataMayDrop(Losing::Cleared))
            return;
        const LosingAgreed agreed(true);
        grdSO->setRows(grdSO->FixedRows());
        // On the address and repack pages cmdClear resets just that page, so Clear4NextDespatch is
        // called as well to drop the load and return to the order list.
        cmdClear();
        // A client that was typed stays in the box and is handed to the list. One that was merely
        // left over from before is emptied first, so that it does not narrow the new choice.
        if (!Client_Typed)
            cboClient->setCurrentText(QString());
        Clear4NextDespatch();
        Popup_Select_Row(QStringLiteral("CLIENT"), cboClient,
                         {cboClient->currentText(), cboWarehouse->currentText(), QString(),
                          QStringLiteral("DESPATCH_CLIENT")});
        // A list closed without a choice can leave the box blank. The session's current client
        // then stands in.
        if (cboClient->currentText().trimmed().isEmpty())
            cboClient->setCurrentText(Globals().Current_Client);
        // Emptying or filling the box above has set the flag again. It is reset so that the next
        // opening of the list does not take this client for a typed one.
        Client_Typed = false;
        // A choice from the list goes through the same steps as a typed client that is left:
        // check, warehouse, customers, orders and settings.
        cboClient_LostFocus();
    };
    cboClient->installEventFilter(this);
    // The activated signal comes from the user's choice and not from setCurrentIndex, so Form_Load
    // and Clear4NextDespatch can reset these boxes without starting a read.
    connect(cboOrderFilter, &QComboBox::activated, this, [this] { cboOrderFilter_Click(); });
    connect(cboSelection, &QComboBox::activated, this, [this] {
        if (!client().isEmpty() && !cboWarehouse->currentText().trimmed().isEmpty())
            cmdGet();
    });
    takeTypedCode(cboSelection, {}, [this] {
        if (!client().isEmpty() && !cboWarehouse->currentText().trimmed().isEmpty())
            cmdGet();
    });
    connect(grdSO, &FlexGrid::cellClicked, this, [this] { grdSO_Click(); });
    connect(grdSO, &FlexGrid::cellDoubleClicked, this, [this] { grdSO_DblClick(); });
    connect(grdPallet, &FlexGrid::cellClicked, this, [this] { grdPallet_Click(); });
    connect(cboCustomer, &QComboBox::activated, this, [this] { cboCustomer_Click(); });
    connect(cboDlvr_Code, &QComboBox::activated, this, [this] { cboDlvr_Code_Click(); });
    connect(cmdDeliveryData, &QPushButton::clicked, this, [this] { cmdDeliveryData_Click(); });
    connect(cmdPallet, &QPushButton::clicked, this, [this] { cmdPallet_Click(); });
    connect(cmdDelivery, &QPushButton::clicked, this, [this] { cmdDelivery_Click(); });
}

// Neither branch swallows the event: it goes on to the base class, so the client box and the frame
// still react as usual. The handlers run before the watched widget gets the event.
bool frmDeliveryOrder::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == cboClient && focusLeavesBox(cboClient, event))
        cboClient_LostFocus();
    else if (watched == fraSOlist && event->type() == QEvent::MouseButtonDblClick)
        fraSOlist_DblClick();
    return Screen::eventFilter(watched, event);
}

// Loading and life cycle -------------------------------------------------------

void frmDeliveryOrder::Form_Load()
{
    cboWarehouse->setCurrentText(shipment::workingWarehouse(QString()));
    Setup_Despatch_Grid(QStringLiteral("SO"));
    Setup_Despatch_Grid(QStringLiteral("PLT"));
    Setup_Despatch_Grid(QStringLiteral("PICKED"));
    grdDOlist->setVisible(false);
    resetDespatchDates();
    Load_Parameter_Combo(cboOrderFilter, QStringLiteral("SO_SELECT"), true);
    // Added after the parameter list is loaded so that it stands first. cboOrderFilter_Click
    // compares this text in capitals with "ALL ORDERS", so the two must be changed together.
    cboOrderFilter->insertItem(0, QStringLiteral("All Orders"));
    cboOrderFilter->setCurrentIndex(0);
    cboOrderFilter_Click();
    // The session number is shown to the support user only (a setting, not a built-in ID).
    lblSession->setVisible(isSupportUser());
    // Gives the screen its first session number, which Load_Pending_Orders needs further down to
    // recognise the rows of this load.
    Clear4NextDespatch();
    Switching_Page = true;
    tabPage->setCurrentIndex(0);
    Switching_Page = false;
    // Set by hand because the page switch was held back above, so tabPage_Click has not recorded
    // the page.
    Current_Page = QStringLiteral("SOLIST");
    m_repack->tabPickedOption_Click();
    fraSOlist->setVisible(true);
    for (QWidget *page : {static_cast<QWidget *>(fraPallet), static_cast<QWidget *>(fraDelivery), m_repack->frame()})
        page->setVisible(false);
    // Unpicking needs a signed-on user at or above the configured level, with 40 when none is
    // configured: at 40, a level of 40 may unpick and 39 may not. Without a login it is refused.
    const int unpickLevel = Read_System_Config(QStringLiteral("DESPATCH_UNPICK_LEVEL"), 40);
    const bool mayUnpick = Current_Login() && Current_Login()->AccessLvl >= unpickLevel;
    m_repack->allowUnpicking(mayUnpick);
    // The client defaults to the user's current one, as on Sales Orders and
    // Receipts, and its orders are listed.
    Default_Current_Client(cboClient);
    // Filling in the default client counts as a text change, so the flag is lowered again. The
    // first opening of the client list then starts from an empty box.
    Client_Typed = false;
    if (!client().isEmpty())
        cboClient_LostFocus();
}

void frmDeliveryOrder::Form_Activate()
{
    Set_Toolbar(formName(), windowTitle(), kPrintLetters);
}

// The answer decides whether the window may close. The clean-up waits for Form_Unload, so a
// refused close leaves the load as it was.
bool frmDeliveryOrder::Form_QueryUnload()
{
    return despatchDataMayDrop(Losing::Closed);
}

void frmDeliveryOrder::Form_Unload()
{
    Clear_Incomplete_Despatch();
    Close_Report_Window();
}

// The trimmed code, used for tests and lookups. clientCode below gives the text just as it stands
// in the box.
QString frmDeliveryOrder::client() const
{
    return cboClient->currentText().trimmed();
}

QString frmDeliveryOrder::clientCode() const
{
    return cboClient->currentText();
}

QString frmDeliveryOrder::customerCode() const
{
    return cboCustomer->currentText();
}

QString frmDeliveryOrder::salesOrder() const
{
    return txtSalesOrder->text();
}

QString frmDeliveryOrder::lblSessionText() const
{
    return lblSession->text();
}

// The number is made from the signed-on user's ID. Clear4NextDespatch shows it in lblSession, and
// the screen reads it back from that label even when the label is hidden.
QString frmDeliveryOrder::newSessionNo() const
{
    return despatchSessionNo(signedOnUserId());
}

// Toolbar ------------------------------------------------------------------------

void frmDeliveryOrder::cmdGet()
{
    // The address and repack pages need a chosen order, while the order list and the pallet page
    // are read without this check.
    const bool chosen = !txtSalesOrder->text().trimmed().isEmpty();
    if (Current_Page == u"SOLIST") {
        fraCommand->raise();
        Load_Pending_Orders();
    } else if (Current_Page == u"PALLET") {
        fraCommand->raise();
        Load_Pallet_Items();
    } else if (Current_Page == u"ADDRESS") {
        if (chosen) {
            Load_Delivery_Address();
        } else {
            // Emptied before the message so that the address of an earlier order does not remain
            // on the page.
            Clear_Delivery_Address();
            noOrderMessage();
        }
    } else if (Current_Page == u"REPACK") {
        if (chosen)
            m_repack->getRecord();
        else
            noOrderMessage();
    }
}

void frmDeliveryOrder::cmdSave()
{
    // Both pages work on the same load, so saving from either one does the same thing.
    if (Current_Page == u"SOLIST" || Current_Page == u"PALLET")
        Update_Load_Pallets();
    else if (Current_Page == u"ADDRESS")
        Save_Delivery_Address();
    else if (Current_Page == u"REPACK")
        m_repack->saveRecord();
}

// Clearing follows the open page. On the order list and pallet pages a No to the question keeps
// the whole load. On the address page the date goes back to today and the address boxes are left
// alone.
void frmDeliveryOrder::cmdClear()
{
    if (Current_Page == u"SOLIST" || Current_Page == u"PALLET") {
        if (despatchDataMayDrop(Losing::Cleared))
            Clear4NextDespatch();
    }
    else if (Current_Page == u"ADDRESS")
        setDeliveryDate(QDate::currentDate());
    else if (Current_Page == u"REPACK")
        m_repack->clearRecord();
}

// Print and preview share one routine and differ in this flag alone.
void frmDeliveryOrder::cmdPrint()
{
    Print_Despatch_Documents(false);
}

void frmDeliveryOrder::cmdPreview()
{
    Print_Despatch_Documents(true);
}

void frmDeliveryOrder::cmdPostIt()
{
    if (!txtSalesOrder->text().trimmed().isEmpty())
        Show_PostIt(cboClient->currentText(), QStringLiteral("SALESORDER"), txtSalesOrder->text(), false);
}

void frmDeliveryOrder::cmdHelp()
{
    Show_Help(QStringLiteral("DESPATCH MODULE"), this);
}

// Sends the user back to the order list. When called from cmdGet during a page switch, this starts
// a second switch inside the first, which tabPage_Click is arranged to allow for.
void frmDeliveryOrder::noOrderMessage()
{
    titledBox(QStringLiteral("Please Select Sales Orders."), Msg::Critical);
    selectPage(QStringLiteral("SOLIST"));
}

// An unknown key does nothing. Choosing the tab that is already open gives no signal, so its page
// is not read again.
void frmDeliveryOrder::selectPage(const QString &key)
{
    const int index = tabIndexOfKey(tabPage, key);
    if (index < 0)
        return;
    if (tabPage->currentIndex() != index)
        tabPage->setCurrentIndex(index); // runs the page switch
}

// Ends the current load and starts an empty one. It asks nothing itself, so callers must settle
// unsent despatch data first. The unfinished despatch is cleared at the start, while the old
// session number and order are still on screen.
void frmDeliveryOrder::Clear4NextDespatch()
{
    Clear_Incomplete_Despatch();
    grdPallet->setRows(grdPallet->FixedRows());
    grdSO->setRows(grdSO->FixedRows());
    m_repack->emptyList();
    cboWarehouse->setEnabled(true);
    txtSalesOrder->clear();
    cboSelection->setCurrentIndex(-1);
    // Coming from the address or repack page, this switch reads the order list again, so the grid
    // emptied above may fill up for the client in the box. From the pallet page or the list
    // itself, nothing is read and the grid stays empty.
    selectPage(QStringLiteral("SOLIST"));
    lblSession->setText(newSessionNo());
    // Nothing of the last order's despatch data goes with the next load.
    Despatch_Data.clear();
    resetDespatchDates();
    // Recorded after today's dates are in, so that they belong to the starting state and do not
    // count as unsent changes.
    m_despatchStored.stored(Despatch_Data);
}

// The test compares Despatch_Data with what m_despatchStored last recorded, so whatever saves or
// resets the data must record it again, or the user is asked about changes that are already kept.
bool frmDeliveryOrder::despatchDataMayDrop(Losing how) const
{
    return mayLoseChanges(m_despatchStored.unsaved(Despatch_Data), how);
}

// Records the five transport details as stored. The despatch and delivery dates are not among the
// keys passed.
void frmDeliveryOrder::loadDespatchDataStored()
{
    namespace dd = despatchdata;
    m_despatchStored.stored(Despatch_Data, {dd::Carrier, dd::Container, dd::Vehicle, dd::Route, dd::Driver});
}

// Both dates are held as text in the form dateValue gives. They are read back with dateOf, as
// despatchDate does, so a date written in another form may not be understood.
void frmDeliveryOrder::resetDespatchDates()
{
    const QString today = despatchdata::dateValue(QDate::currentDate());
    Despatch_Data.insert(despatchdata::DespatchDate, today);
    Despatch_Data.insert(despatchdata::DeliveryDate, today);
}

QDate frmDeliveryOrder::despatchDate() const
{
    return despatchdata::dateOf(Despatch_Data, despatchdata::DespatchDate);
}

void frmDeliveryOrder::tabPage_Click()
{
    // cmdGet below can call noOrderMessage, which selects SOLIST and runs this method again before
    // the first run has finished. Current_Page may therefore have changed by the time cmdGet
    // returns.
    Previous_Page = Current_Page;
    Current_Page = currentTabKey(tabPage);
    if (Current_Page == u"SOLIST") {
        // Moving from the pallet page back to the list keeps the load and the marked orders. From
        // another page the unfinished despatch is cleared and the list is read afresh.
        if (Previous_Page != u"PALLET") {
            Clear_Incomplete_Despatch();
            cmdGet();
        }
        Set_Toolbar(formName(), windowTitle(), kPrintLetters);
    } else {
        // Set before cmdGet on purpose: if the page is refused for want of an order, the inner
        // switch to the list sets the list's toolbar, and that one must be the last.
        Set_Toolbar(formName(), windowTitle(), kPageLetters);
        cmdGet();
    }
    // Read from Current_Page after cmdGet, not from the tab first clicked. With ADDRESS clicked
    // and no order chosen, Current_Page is SOLIST by now, and the order list is what gets shown.
    fraSOlist->setVisible(Current_Page == u"SOLIST");
    fraPallet->setVisible(Current_Page == u"PALLET");
    fraDelivery->setVisible(Current_Page == u"ADDRESS");
    m_repack->frame()->setVisible(Current_Page == u"REPACK");
    fraCommand->lower();
}

void frmDeliveryOrder::Setup_Despatch_Grid(const QString &kind)
{
    if (kind == u"SO")
        Setup_Gridbox(QStringLiteral("DELIVERYSO"), 3, grdSO, this);
    else if (kind == u"PLT")
        Setup_Gridbox(QStringLiteral("DELIVERYPLT"), 4, grdPallet, this);
    else if (kind == u"PICKED")
        m_repack->setupGrid();
}

// Warehouse, client, filter ------------------------------------------------------

void frmDeliveryOrder::warehouseChosen()
{
    grdSO->setRows(grdSO->FixedRows());
    // Removes the entries and the text alike. With no client, Load_Pending_Orders lists nothing
    // until one is chosen.
    cboClient->clear();
    cmdClear();
}

void frmDeliveryOrder::cboClient_LostFocus()
{
    // A code of fewer than three characters, an empty box included, is passed over without a
    // message.
    if (client().size() < 3)
        return;
    // A warehouse typed and refused stands for correcting (the focus passes
    // through this box on its way back to it): it is not replaced by the
    // client's, and nothing is read under it.
    if (holdsCodeNotTaken(cboWarehouse))
        return;
    // An unknown client is said and kept for correcting: nothing is read under it.
    if (checkTypedClient(cboClient, true).isEmpty())
        return;
    // The orders are listed where the client's goods are.
    const QString warehouse = shipment::workingWarehouse(client(), cboWarehouse->currentText());
    // The client's working warehouse may replace the one shown. An empty answer keeps the box as
    // it is.
    if (!warehouse.isEmpty())
        cboWarehouse->setCurrentText(warehouse);
    Load_Customer_Combo(cboCustomer, client(), false);
    // The filter's reset lists the orders once the warehouse is known; they are
    // not read a second time.
    cboOrderFilter_Click();
    // The filter's reset reads the orders when a warehouse is present, so this call covers the
    // blank case. Either way there is one read.
    if (cboWarehouse->currentText().trimmed().isEmpty())
        cmdGet();
    // True for exactly "D" after trimming and capitals, so " d " counts, while a blank or another
    // letter does not.
    Export_By_DO = Generic_Lookup(client(), QStringLiteral("interface_export_outship"), QStringLiteral("client_master"),
                                  QStringLiteral("client"))
                       .trimmed()
                       .toUpper()
                   == u"D";
    // The option and file prefix are read for such clients alone. For others they keep their
    // earlier values, so they must not be used unless Export_By_DO is true.
    if (Export_By_DO) {
        Despatch_Option = Get_Client_Parameter(client(), QString(), QStringLiteral("CLIENT_INTERFACE"),
                                               QStringLiteral("DESPATCH_OPTION"))
                              .trimmed()
                              .toUpper();
        if (Despatch_Option.isEmpty())
            Despatch_Option = QStringLiteral("INDIVIDUAL");
        Outship_File_Prefix = Generic_Lookup(client(), QStringLiteral("file_prefix_outship"),
                                             QStringLiteral("client_master"), QStringLiteral("client"));
    }
    // Leaving the box again with the same client must not overwrite counts typed since.
    if (client() != m_copiesClient)
        setClientCopies();
}

// The copy boxes as a newly chosen client asks, every box at once, so that no
// count typed for the client before is printed for this one: the delivery
// orders take the client's default copies, the despatch labels and packing
// lists (no client setting of their own) the "0" of a fresh screen. The same
// client left again keeps the counts typed for it.
void frmDeliveryOrder::setClientCopies()
{
    m_copiesClient = client();
    // The digits at the start of the default count, rounded down.
    const QString copies = Get_Client_Parameter(client(), QString(), QStringLiteral("CLT_REPORT_FLAG"),
                                                QStringLiteral("DEFAULT_COPY_DO"))
                               .trimmed();
    // Takes digits and at most one decimal point from the start: "2.5 sets" gives "2.5" and so 2
    // copies, "1.2.3" stops at the second point and gives 1, and a text starting with a letter
    // gives 0.
    int end = 0;
    while (end < copies.size() && (copies.at(end).isDigit() || (copies.at(end) == u'.' && !copies.left(end).contains(u'.'))))
        ++end;
    for (int i = 0; i < 3; ++i)
        txtCopy[i]->setText(Tag(txtCopy[i]) == u"DN" ? QString::number(int(std::floor(copies.left(end).toDouble())))
                                                     : QStringLiteral("0"));
}

void frmDeliveryOrder::cboOrderFilter_Click()
{
    // This return comes before the box is disabled, so it cannot leave the filter locked.
    if (client().isEmpty())
        return;
    cboOrderFilter->setEnabled(false);
    Order_Filter = cboOrderFilter->currentText().toUpper();
    cboSelection->clear();
    cboSelection->setEnabled(true);
    if (Order_Filter != u"ALL ORDERS") {
        const auto rows = ExecuteSQL(Procedure_Call_Text(QStringLiteral("delivery_os_so_filter_value_get"))
                                         .arg(Order_Filter, C)
                                         .arg(cboClient->currentText(), C));
        // When the read fails, the list holds just the blank entry added below, and the screen
        // stays usable.
        if (rows)
            for (int r = 0; r < rows->rowCount(); ++r)
                cboSelection->addItem(rows->text(r, u"Filter"));
    } else {
        cboSelection->setEnabled(false);
    }
    // The blank entry lets the user take a filter value back.
    cboSelection->insertItem(0, QString());
    cboOrderFilter->setEnabled(true);
    // cmdGet reads whichever page is open, so a filter changed on the address page reloads the
    // address and not the order list.
    if (!client().isEmpty() && !cboWarehouse->currentText().trimmed().isEmpty())
        cmdGet();
}

void frmDeliveryOrder::Load_Pending_Orders()
{
    // Emptied before the client is tested, so that no orders of an earlier client stay listed when
    // the box is blank.
    grdSO->setRows(grdSO->FixedRows());
    if (client().isEmpty())
        return;
    {
        WaitCursor wait;
        Load_Grid(grdSO, Procedure_Call_Text(QStringLiteral("so_pending_delivery_get"))
                             .arg(cboWarehouse->currentText(), C)
                             .arg(cboClient->currentText(), C)
                             .arg(Order_Filter, C)
                             .arg(cboSelection->currentText(), C));
    }
    // Reading the list again loses the marks, so they are rebuilt from the data. The last column
    // is compared with this screen's session number, and matching orders get "Y" in the first
    // column and bold type. A grid layout that puts another column last would break this. Row 0 is
    // the heading.
    const QString session = lblSession->text();
    for (int r = 1; r < grdSO->Rows(); ++r) {
        if (grdSO->TextMatrix(r, grdSO->Cols() - 1) == session) {
            grdSO->setTextMatrix(r, 0, QStringLiteral("Y"));
            Set_Grid_Row_Bold(grdSO, r, true);
        }
    }
}

// The arrow stops at 9: 8 becomes 9, and a count of 9 or more is left as it is. The limit belongs
// to the arrow and is not applied to typed text here.
void frmDeliveryOrder::udnCopy_UpClick(int index)
{
    const double value = To_Double(txtCopy[index]->text());
    if (value < 9)
        txtCopy[index]->setText(QString::number(value + 1));
}

// Counts down to 0 and no further, so 1 becomes 0 and 0 stays.
void frmDeliveryOrder::udnCopy_DownClick(int index)
{
    const double value = To_Double(txtCopy[index]->text());
    if (value > 0)
        txtCopy[index]->setText(QString::number(value - 1));
}

} // namespace wms

#include "moc_frmDeliveryOrder.cpp"
