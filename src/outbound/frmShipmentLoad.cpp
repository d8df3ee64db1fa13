// The shipment loading screen: construction, the shipment header (find,
// save, close), the delivery orders that travel in it, the despatch data
// dialog and printing. The container page is in frmShipmentLoadDetail.cpp.
#include "outbound/frmShipmentLoad.h"
#include "outbound/DespatchData.h"
#include "core/UnsavedEdits.h"
#include "core/ControlEvents.h"
#include "core/Messages.h"
#include "core/ResultSet.h"
#include "core/Session.h"
#include "outbound/SalesOrderRules.h"

#include "outbound/ShipmentHelpers.h"

#include "core/DateBoxes.h"
#include "core/Executor.h"
#include "core/FlexGrid.h"
#include "core/FormProtocol.h"
#include "core/LookupCombo.h"
#include "core/MainFrame.h"
#include "core/ScreenKit.h"
#include "core/ScreenRegistry.h"
#include "core/SqlValue.h"
#include "core/Tag.h"
#include "core/WaitCursor.h"
#include "output/DocumentPrint.h"
#include "output/ReportClass.h"
#include "pickers/GridFill.h"
#include "pickers/GridLayout.h"
#include "pickers/Lookup.h"
#include "session/SessionGlobals.h"

#include <QDateEdit>
#include <QDialog>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QVBoxLayout>

#include <memory>

namespace wms {

// Keeps one shipment's header and the delivery orders that travel in it. Client and shipment
// number are the key: Load_Shipment reads the stored header and then the orders, containers and
// pallets that depend on it. Double clicks on the order grid add or remove an order at once,
// creating the shipment through Save_Header if there is no number yet. Current_Page decides what
// the toolbar may do, Shipment_Shown tells a stored shipment from a new one, and Reading_Lists
// keeps focus changes caused by loading from counting as the user leaving a field.
WMS_REGISTER_FORM(frmShipmentLoad);

using namespace TypeCode;
using salesorder::kDataEntry;
using namespace shipment;

namespace {

const QString kLetters = QStringLiteral("CGPSV");
const QString kShipmentLoad = QStringLiteral("SHIPLOADSO");
// One layout serves both the pallet grid and the container grid, so a change to it shows in both.
const QString kShipmentPallets = QStringLiteral("SHIPLOADPLT");

} // namespace

frmShipmentLoad::frmShipmentLoad(QWidget *parent)
    : Screen(parent)
{
    setObjectName(QStringLiteral("frmShipmentLoad"));
    setWindowTitle(QStringLiteral("Shipment Loading"));
    setToolbarLetters(kLetters);
    setCaptionFromStatusBar(true);
    // The three builders create the widgets that the layout and wireEvents use through member
    // pointers. wireEvents therefore comes last.
    buildKey();
    buildHeader();
    buildDetail();
    cmdClose = makeNamed<QPushButton>(this, QStringLiteral("cmdClose"));
    cmdClose->setText(QStringLiteral("Close Shipment"));
    cmdDelivery = makeNamed<QPushButton>(this, QStringLiteral("cmdDelivery"));
    cmdDelivery->setText(QStringLiteral("Print DO"));
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cmdDelivery);
    buttons->addWidget(cmdClose);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(fraClient);
    layout->addWidget(tabPage);
    layout->addWidget(fraHeader, 1);
    layout->addWidget(fraDetail, 1);
    layout->addLayout(buttons);
    wireEvents();
}

void frmShipmentLoad::buildKey()
{
    fraClient = makeNamed<QGroupBox>(this, QStringLiteral("fraClient"));
    auto *g = new QGridLayout(fraClient);
    cboClient = makeCombo(fraClient, QStringLiteral("cboClient"));
    cboCustomer = makeCombo(fraClient, QStringLiteral("cboCustomer"));
    cboShipmentNo = makeCombo(fraClient, QStringLiteral("cboShipmentNo"));
    upperCaseTyping(cboCustomer);
    upperCaseTyping(cboShipmentNo);
    dtpDate = makeDateBox(fraClient, QStringLiteral("dtpDate"));
    lblStatus = makeLabel(fraClient, kDataEntry, QStringLiteral("lblStatus"));
    addField(g, 0, 0, QStringLiteral("Client"), cboClient);
    addField(g, 0, 1, QStringLiteral("Customer"), cboCustomer);
    addField(g, 0, 2, QStringLiteral("Shipment Number"), cboShipmentNo);
    addField(g, 1, 0, QStringLiteral("Loading Date"), dtpDate);
    addField(g, 1, 1, QStringLiteral("Status"), lblStatus);

    tabPage = makeNamed<QTabBar>(this, QStringLiteral("tabPage"));
    addKeyedTab(tabPage, QStringLiteral("Header"), QStringLiteral("HEADER"));
    addKeyedTab(tabPage, QStringLiteral("Details"), QStringLiteral("DETAIL"));
}

void frmShipmentLoad::buildHeader()
{
    fraHeader = makeNamed<QGroupBox>(this, QStringLiteral("fraHeader"));
    auto *g = new QGridLayout(fraHeader);
    auto combo = [this](const char *name) { return makeCombo(fraHeader, QString::fromLatin1(name)); };
    auto line = [this](const char *name) { return makeLineEdit(fraHeader, QString::fromLatin1(name)); };
    auto date = [this](const char *name) { return makeDateBox(fraHeader, QString::fromLatin1(name), true); };
    cboCarrier = combo("cboCarrier");
    cboVehicle = combo("cboVehicle");
    cboDriver = combo("cboDriver");
    cboRoute = combo("cboRoute");
    cboShipMode = combo("cboShipMode");
    for (LookupCombo *c : {cboCarrier, cboVehicle, cboRoute, cboShipMode})
        upperCaseTyping(c);
    dtpDespatchDate = date("dtpDespatchDate");
    dtpETD = date("dtpETD");
    dtpETA = date("dtpETA");
    txtAWB = line("txtAWB");
    txtHAWB = line("txtHAWB");
    txtBL = line("txtBL");
    txtVessel = line("txtVessel");
    txtVoyage = line("txtVoyage");
    txtRemark = line("txtRemark");
    // Ties each control to a field name. Load_Shipment fills the controls from the result through
    // this binding, and Save_Header asks for the texts by the same names, so a name changed here
    // must change there too. The three dates and the container are not bound and are handled by
    // hand.
    m_transport.bind(cboCarrier, QStringLiteral("Carrier"))
        .bind(cboVehicle, QStringLiteral("vehicle"))
        .bind(cboDriver, QStringLiteral("driver"))
        .bind(cboRoute, QStringLiteral("route"))
        .bind(cboShipMode, QStringLiteral("ship_mode"))
        .bind(txtAWB, QStringLiteral("AWB"))
        .bind(txtHAWB, QStringLiteral("hawb"))
        .bind(txtBL, QStringLiteral("bill_of_lading"))
        .bind(txtVessel, QStringLiteral("VESSEL"))
        .bind(txtVoyage, QStringLiteral("voyage_no"))
        .bind(txtRemark, QStringLiteral("Remark"));
    addField(g, 0, 0, QStringLiteral("Carrier"), cboCarrier);
    addField(g, 0, 1, QStringLiteral("Vehicle Number"), cboVehicle);
    addField(g, 0, 2, QStringLiteral("Driver"), cboDriver);
    addField(g, 1, 0, QStringLiteral("Route"), cboRoute);
    addField(g, 1, 1, QStringLiteral("Despatch Date"), dtpDespatchDate);
    addField(g, 1, 2, QStringLiteral("Shipping Mode"), cboShipMode);
    addField(g, 2, 0, QStringLiteral("ETD"), dtpETD);
    addField(g, 2, 1, QStringLiteral("ETA"), dtpETA);
    addField(g, 3, 0, QStringLiteral("Airway Bill"), txtAWB);
    addField(g, 3, 1, QStringLiteral("House Airway Bill"), txtHAWB);
    addField(g, 3, 2, QStringLiteral("Bill of Lading"), txtBL);
    addField(g, 4, 0, QStringLiteral("Vessel / Airline"), txtVessel);
    addField(g, 4, 1, QStringLiteral("Voyage / Flight No"), txtVoyage);
    addField(g, 5, 0, QStringLiteral("Remarks"), txtRemark, 3);
    grdSO = makeNamed<FlexGrid>(fraHeader, QStringLiteral("grdSO"));
    g->addWidget(grdSO, 6, 0, 1, 6);
    g->setRowStretch(6, 1);
}

void frmShipmentLoad::wireEvents()
{
    // Connected after the tabs were added: the first tab makes QTabBar emit currentChanged, and
    // tabPage_Click needs the header and detail frames, which did not exist then.
    connect(tabPage, &QTabBar::currentChanged, this, [this] { tabPage_Click(); });
    upperCaseTyping(cboClient);
    connect(cboClient, &QComboBox::editTextChanged, this, [this] { Client_Typed = true; });
    clientLookupBox(cboClient);
    cboClient->onDropDown = [this] {
        // A client that was not typed is blanked before the search, so the list is not narrowed to
        // it. Blanking the text sets Client_Typed through the signal above, which is one reason
        // for the reset after the selection.
        if (!Client_Typed)
            cboClient->setCurrentText(QString());
        QString search = cboClient->currentText();
        Select_Client(cboClient, search, QStringLiteral("CODE"));
        Client_Typed = false;
    };
    cboClient->installEventFilter(this);
    cboCustomer->onDropDown = [this] {
        Select_Customer(cboCustomer, cboClient->currentText(), cboCustomer->currentText(), QStringLiteral("CODE"));
        // The order list is filtered by customer, so a chosen customer reloads it. An empty box
        // leaves the present list.
        if (!cboCustomer->currentText().trimmed().isEmpty())
            Load_Delivery_Orders();
    };
    cboShipmentNo->onDropDown = [this] { cboShipmentNo_DropDown(); };
    // The document's key: cboClient and cboShipmentNo (Clear puts the cursor in the first empty one).
    markKeyBox(cboClient);
    loadTypedKey(cboShipmentNo, [this] { Load_Shipment(); });
    cboShipMode->onDropDown = [this] { Select_Parameter(QStringLiteral("SHIP MODE"), cboShipMode); };
    // Read once while the screen is built and copied into the lambdas. Without a login it is an
    // empty string, so the popups still get their full argument list.
    const QString group = Current_Login() ? Current_Login()->User_Group : QString();
    cboCarrier->onDropDown = [this, group] {
        Popup_Select_Row(QStringLiteral("ENTITY"), cboCarrier, {cboCarrier->currentText(), QStringLiteral("CARRIER"), group});
    };
    cboVehicle->onDropDown = [this, group] {
        Popup_Select_Row(QStringLiteral("EQUIPMENT"), cboVehicle, {QStringLiteral("TRUCK"), cboVehicle->currentText(), group});
    };
    cboRoute->onDropDown = [this] {
        Popup_Select_Row(QStringLiteral("ROUTE"), cboRoute, {shipment::workingWarehouse(cboClient->currentText()), cboRoute->currentText()});
    };
    connect(grdSO, &FlexGrid::cellClicked, this, [this] { grdSO_Click(); });
    connect(grdSO, &FlexGrid::cellDoubleClicked, this, [this] { grdSO_DblClick(); });
    connect(cmdClose, &QPushButton::clicked, this, [this] { cmdClose_Click(); });
    connect(cmdDelivery, &QPushButton::clicked, this, [this] { cmdDelivery_Click(); });
    // Qt emits activated for a choice made by the user and not for an index set by code, so
    // filling or presetting this box does not run the handler.
    connect(cboContainer, &QComboBox::activated, this, [this] { cboContainer_Click(); });
    cboContainer->installEventFilter(this);
    connect(grdPallet, &FlexGrid::cellDoubleClicked, this, [this] { grdPallet_DblClick(); });
    connect(grdContainer, &FlexGrid::cellClicked, this, [this] { grdContainer_Click(); });
    connect(cmdAdd, &QPushButton::clicked, this, [this] { cmdAdd_Click(); });
    connect(cmdRemove, &QPushButton::clicked, this, [this] { cmdRemove_Click(); });
}

// Turns leaving the client or container box into the LostFocus handlers. Reading_Lists is passed
// along so that focus moved by a running load is not taken for the user. The event is always
// handed on to the base class and never swallowed here.
bool frmShipmentLoad::eventFilter(QObject *watched, QEvent *event)
{
    if (userLeftField(event, Reading_Lists)) {
        if (watched == cboClient && focusLeavesBox(cboClient, event))
            cboClient_LostFocus();
        else if (watched == cboContainer)
            cboContainer_LostFocus();
    }
    return Screen::eventFilter(watched, event);
}

// Life cycle ---------------------------------------------------------------------

void frmShipmentLoad::Form_Load()
{
    // The order matters: the grids get their layouts before anything is cleared, and tabPage_Click
    // must set Current_Page to HEADER before cmdClear, which otherwise does nothing.
    Default_Current_Client(cboClient);
    Setup_Gridbox(kShipmentLoad, 0, grdSO, this);
    Setup_Gridbox(kShipmentPallets, 1, grdPallet, this);
    Setup_Gridbox(kShipmentPallets, 1, grdContainer, this);
    tabPage->setCurrentIndex(0);
    // Called by hand because setCurrentIndex emits no signal when the tab is already the first
    // one.
    tabPage_Click();
    cmdClear();
    Opened_Time = QDateTime::currentDateTime();
    // Last, because filling in the default client above may have marked it as typed.
    Client_Typed = false;
}

void frmShipmentLoad::Form_Activate()
{
    Set_Toolbar(formName(), windowTitle(), kLetters);
    // Set_Toolbar is given the full set of letters, Save among them, so the rule that Save belongs
    // to the HEADER page is applied again after it.
    if (auto *frame = mainFrame())
        frame->setButtonEnabled(QStringLiteral("cmdSave"), Current_Page == u"HEADER");
}

void frmShipmentLoad::Form_Unload()
{
    Close_Report_Window();
}

// The trimmed forms serve the tests for empty and the report parameters. The procedure calls in
// this code send the text of the boxes as it stands.
QString frmShipmentLoad::client() const
{
    return cboClient->currentText().trimmed();
}

QString frmShipmentLoad::shipmentNo() const
{
    return cboShipmentNo->currentText().trimmed();
}

// Toolbar ------------------------------------------------------------------------

void frmShipmentLoad::cmdClear()
{
    // On the DETAIL page the key frame is disabled, and clearing there would empty the shipment
    // the page is working on.
    if (Current_Page == u"HEADER")
        Clear_Shipment();
}

void frmShipmentLoad::cmdGet()
{
    Load_Shipment();
}

void frmShipmentLoad::cmdSave()
{
    // The Details page has no header to save (its Save button is off; F8 too).
    if (Current_Page != u"HEADER")
        return;
    Save_Header();
}

void frmShipmentLoad::cmdPrint()
{
    Print_Shipment(false);
}

void frmShipmentLoad::cmdPreview()
{
    Print_Shipment(true);
}

void frmShipmentLoad::cmdHelp()
{
    Show_Help(QStringLiteral("DESPATCH MODULE"), this);
}

void frmShipmentLoad::tabPage_Click()
{
    // Disabling the key fields moves the focus out of them: that is no edit.
    ReadingLists reading(Reading_Lists);
    // Kept as a member because cmdClear, cmdSave and Form_Activate decide by it.
    Current_Page = currentTabKey(tabPage);
    const bool header = Current_Page == u"HEADER";
    fraClient->setEnabled(header);
    // Before the screen has loaded, the toolbar is left alone and the detail page reads nothing.
    // Form_Activate sets the Save button once the screen becomes active.
    if (auto *frame = mainFrame(); frame && isLoaded())
        frame->setButtonEnabled(QStringLiteral("cmdSave"), header);
    fraHeader->setVisible(header);
    fraDetail->setVisible(Current_Page == u"DETAIL");
    if (Current_Page != u"DETAIL" || !isLoaded())
        return;
    Load_Pallets(grdPallet, QString());
    // With two or more entries the one at index 1 is chosen; with one or none, -1 is passed,
    // meaning no choice. So three entries give index 1 and a single entry gives -1.
    chooseContainer(cboContainer->count() > 1 ? 1 : -1);
}

// The shipment key -----------------------------------------------------------------

void frmShipmentLoad::cboClient_LostFocus()
{
    // A shipment number belongs to its client. It is emptied before the order list is read,
    // because that query sends the number along and would otherwise mix the old shipment with the
    // new client.
    cboShipmentNo->clear();
    cboShipmentNo->setCurrentText(QString());
    // An unknown client is said and kept for correcting: no order is listed under it.
    if (!client().isEmpty() && !checkTypedClient(cboClient, true).isEmpty())
        Load_Delivery_Orders();
}

void frmShipmentLoad::cboShipmentNo_DropDown()
{
    Popup_Select_Row(QStringLiteral("SHIP PACK"), cboShipmentNo, {cboClient->currentText(), cboShipmentNo->currentText()});
    Load_Shipment();
}

// Reads the shipment named by the key and shows it whole, or treats the number as new. An empty
// number or a failed query changes nothing. With a row found, the user is asked before edits are
// replaced. Without one, the question comes up only if a stored shipment is on screen; over an
// empty form the typed header simply stays for the new number.
void frmShipmentLoad::Load_Shipment()
{
    if (shipmentNo().isEmpty())
        return;
    // Setting texts and filling grids can move the focus. While this guard lives, the event filter
    // does not answer that with the LostFocus handlers, which would empty the very number being
    // loaded.
    ReadingLists reading(Reading_Lists);
    const auto rows = ExecuteSQL(Procedure_Call_Text(QStringLiteral("shipment_packing_get"))
                                     .arg(cboClient->currentText(), C)
                                     .arg(cboShipmentNo->currentText(), C));
    if (!rows)
        return;
    // A shipment found, or a new number over the shipment shown, replaces
    // what is typed only once the user agrees.
    if (rows->rowCount() > 0 ? !foundKeyMayShow(cboShipmentNo)
                             : Shipment_Shown && unknownKeyKeepsShownEdits(cboShipmentNo)
                                   && !keyMayLoadOverEdits(cboShipmentNo))
        return;
    if (rows->rowCount() == 0) {
        // A number the database does not know is a new shipment: nothing of
        // the stored shipment shown before stays, its customer neither.
        if (Shipment_Shown) {
            // Clear_Shipment empties the number box, so the typed number is held here and put
            // back. It must be back before the order list is read, as the query uses it.
            const QString number = cboShipmentNo->currentText();
            Clear_Shipment();
            cboShipmentNo->setCurrentText(number);
            Load_Delivery_Orders();
        }
        return;
    }
    Shipment_Shown = true;
    // The container has no bound control in the header. It is remembered only to be sent back by
    // Save_Header, which would otherwise store an empty one.
    Header_Container = cellText(rows, u"Container");
    // The stored transport data is shown, so that saving the header again keeps it.
    m_transport.load(*rows);
    dtpDespatchDate->showDate(answeredDate(rows, u"despatch_date"));
    dtpETD->showDate(answeredDate(rows, u"ETD"));
    dtpETA->showDate(answeredDate(rows, u"eta"));
    // Set before Load_Delivery_Orders, which filters by the customer in this box.
    cboCustomer->setCurrentText(cellText(rows, u"Customer"));
    dtpDate->showDate(answeredDate(rows, u"ship_date"));
    Show_Status(cellText(rows, u"Status"));
    Load_Delivery_Orders();
    Load_Container_List();
    Load_Pallets(grdPallet, QString());
}

// True when the header was stored.
bool frmShipmentLoad::Save_Header()
{
    // The arguments go by position. Texts come from the boxes or from m_transport by bound name,
    // dates straight from their controls, and the container from the value read with the shipment.
    // An empty shipment number is allowed: grdSO_DblClick sends one to have a number assigned.
    const Result_Protocol answer = Result_Protocol::of(ExecuteSQL(Procedure_Call_Text(QStringLiteral("shipment_packing_master_update"))
                                     .arg(signedOnUserId(), C)
                                     .arg(cboClient->currentText(), C)
                                     .arg(cboShipmentNo->currentText(), C)
                                     .arg(cboCustomer->currentText(), C)
                                     .arg(dtpDate, DATE)
                                     .arg(m_transport.text(QStringLiteral("Carrier")), C)
                                     .arg(m_transport.text(QStringLiteral("vehicle")), C)
                                     .arg(m_transport.text(QStringLiteral("driver")), C)
                                     .arg(m_transport.text(QStringLiteral("route")), C)
                                     .arg(dtpDespatchDate, DATE)
                                     .arg(dtpETD, DATE)
                                     .arg(dtpETA, DATE)
                                     .arg(m_transport.text(QStringLiteral("ship_mode")), C)
                                     .arg(m_transport.text(QStringLiteral("AWB")), C)
                                     .arg(m_transport.text(QStringLiteral("hawb")), C)
                                     .arg(m_transport.text(QStringLiteral("bill_of_lading")), C)
                                     .arg(m_transport.text(QStringLiteral("VESSEL")), C)
                                     .arg(m_transport.text(QStringLiteral("voyage_no")), C)
                                     .arg(Header_Container, C)
                                     .arg(m_transport.text(QStringLiteral("Remark")), C)));
    if (!answer.answered)
        return false;
    // Only status 0 counts as stored. A positive status is reported as critical too and does not
    // reload the header.
    const bool stored = answer.SQLstatus == 0;
    Show_Message(answer.sqlmsg, answer.sqlmsg2, stored ? Msg::Information : Msg::Critical);
    // A refusal that names no number leaves the typed one.
    if (const QString number = answer.text(u"shipment_no").trimmed(); !number.isEmpty())
        cboShipmentNo->setCurrentText(number);
    // A refused save keeps what was typed for a correction.
    if (stored)
        Load_Shipment();
    // After a stored save the shipment was read back, which also rebuilt the order grid, so
    // callers must not rely on the grid's current row. The result tells of the save, not of that
    // reading.
    return stored;
}

// Resets everything except the client. Header_Container and Shipment_Shown go with the visible
// fields: a container left behind would be saved into the next shipment, and a flag left set would
// make a new number look like a change away from a stored one.
void frmShipmentLoad::Clear_Shipment()
{
    cboCustomer->clear();
    cboCustomer->setCurrentText(QString());
    cboShipmentNo->clear();
    cboShipmentNo->setCurrentText(QString());
    dtpDate->setDate(QDate::currentDate());
    Show_Status(kDataEntry);
    for (DateBox *d : {dtpDespatchDate, dtpETD, dtpETA})
        d->setBlank();
    m_transport.clear();
    for (FlexGrid *g : {grdSO, grdPallet, grdContainer})
        resetGrid(g);
    // Row 0 is the title row of the grids, so 0 stands for no container row.
    Chosen_Container_Row = 0;
    setDeliveryTag(QString());
    // setDeliveryTag with an empty order leaves the caption as "Print DO : ", so the plain caption
    // is written after it.
    cmdDelivery->setText(Translate(QStringLiteral("Print DO")));
    cboContainer->clear();
    cboContainer->setCurrentText(QString());
    Header_Container.clear();
    Shipment_Shown = false;
}

// Delivery orders of the shipment ---------------------------------------------------

void frmShipmentLoad::Load_Delivery_Orders()
{
    // Rebuilds the grid for the client, customer and shipment in the key boxes. Callers must have
    // set those first. A "Y" in column 0 marks an order that is in the shipment and is shown bold;
    // the loop starts at 1 to pass over the title row.
    ReadingLists reading(Reading_Lists);
    resetGrid(grdSO);
    Load_Grid(grdSO, Procedure_Call_Text(QStringLiteral("shipment_load_delivery_order_get"))
                         .arg(cboClient->currentText(), C)
                         .arg(cboCustomer->currentText(), C)
                         .arg(cboShipmentNo->currentText(), C));
    for (int r = 1; r < grdSO->Rows(); ++r)
        if (grdSO->TextMatrix(r, 0) == u"Y")
            Set_Grid_Row_Bold(grdSO, r, true);
    fixTitleRow(grdSO);
}

void frmShipmentLoad::setDeliveryTag(const QString &order)
{
    // The tag is the working value and the caption only shows it: cmdDelivery_Click reads the tag.
    // For an order A100 the button reads "Print DO : A100".
    setTag(cmdDelivery, order);
    cmdDelivery->setText(Translate(QStringLiteral("Print DO")) + QStringLiteral(" : ") + order);
}

void frmShipmentLoad::grdSO_Click()
{
    if (grdSO->Rows() < 2 || grdSO->Row() < 1)
        return;
    const int r = grdSO->Row();
    // A row marked "N" offers no order to print and empties the tag. Any other mark takes the
    // order number from column 1.
    setDeliveryTag(grdSO->TextMatrix(r, 0) == u"N" ? QString() : grdSO->TextMatrix(r, 1));
}

// Toggles an order in or out of the shipment. If there is no shipment number, the header is saved
// first to obtain one; then the mark is changed in the grid, sent to the server, and corrected
// from the server if it was not accepted.
void frmShipmentLoad::grdSO_DblClick()
{
    cmdDelivery->setText(Translate(QStringLiteral("Print DO")));
    if (grdSO->Rows() < 2 || grdSO->Row() < 1)
        return;
    // Remembered before the save, because a successful Save_Header reloads the shipment and with
    // it this grid.
    int row = grdSO->Row();
    if (shipmentNo().isEmpty()) {
        if (askBox(Translate(QStringLiteral("New Shipment Number?")), Msg::YesNo | Msg::DefaultButton1) != Msg::Yes)
            return;
        // The header save draws the "SHIPMENT_NO" number under its counter's
        // lock: one series for every screen, so a new number never names a
        // shipment that exists. Without a stored shipment the order has
        // nothing to join.
        cboShipmentNo->setCurrentText(QString());
        if (!Save_Header()) {
            cboShipmentNo->setCurrentText(QString());
            return;
        }
        // The reloaded list may be shorter. If row 5 was clicked and four rows came back, title
        // included, the valid rows are 0 to 3 and the click no longer names an order, so nothing
        // is toggled.
        if (shipmentNo().isEmpty() || row >= grdSO->Rows())
            return;
        grdSO->setRow(row);
    }
    row = grdSO->Row();
    // "Y" becomes "N"; anything else, an empty cell included, becomes "Y".
    const QString mark = grdSO->TextMatrix(row, 0) == u"Y" ? QStringLiteral("N") : QStringLiteral("Y");
    grdSO->setTextMatrix(row, 0, mark);
    // Sets the tag alone. The caption follows at the end through setDeliveryTag, once the answer
    // is in.
    setTag(cmdDelivery, mark == u"Y" ? grdSO->TextMatrix(row, 1) : QString());
    Set_Grid_Row_Bold(grdSO, row, mark == u"Y");
    const Result_Protocol answer = Result_Protocol::of(ExecuteSQL(Procedure_Call_Text(QStringLiteral("so_picked_shipment_no_update"))
                                     .arg(signedOnUserId(), C)
                                     .arg(cboClient->currentText(), C)
                                     .arg(grdSO->TextMatrix(row, 2), C)
                                     .arg(grdSO->TextMatrix(row, 1), C)
                                     .arg(grdSO->TextMatrix(row, 3), C)
                                     .arg(cboShipmentNo->currentText(), C)
                                     .arg(mark, C)));
    // Without an answer the list shows what is stored, not the toggled mark.
    if (!answer.answered) {
        Load_Delivery_Orders();
        setDeliveryTag(QString());
        return;
    }
    // A refusal reloads the list first, so the stored mark already stands behind the message.
    if (answer.SQLstatus != 0) {
        Load_Delivery_Orders();
        Show_Message(answer.sqlmsg, answer.sqlmsg2, Msg::Critical);
    }
    // The pallet list is read again after any answer, since the orders in the shipment may have
    // changed.
    Load_Pallets(grdPallet, QString());
    setDeliveryTag(Tag(cmdDelivery));
}

// Despatch data dialog and the delivery order print ------------------------------------

void frmShipmentLoad::cmdDelivery_Click()
{
    // Hands the transport data of the header to the despatch dialog for the order in the tag and
    // takes the edited values back. Without an order in the tag there is nothing to print and the
    // dialog does not open.
    const QString order = Tag(cmdDelivery);
    if (order.isEmpty())
        return;
    namespace dd = despatchdata;
    // "ALL PALLETS" lists pallets; it names no container.
    const QString container = cboContainer->currentText().trimmed();
    // The dialog needs dates; empty ones are offered as today and come back
    // to this screen only when the dialog is left with Done.
    const DialogValues values{
        {dd::Mode, QStringLiteral("DO")},
        {dd::Warehouse, shipment::workingWarehouse(cboClient->currentText())},
        {dd::Client, cboClient->currentText()},
        {dd::SalesOrder, order},
        {dd::Customer, cboCustomer->currentText()},
        {dd::Carrier, cboCarrier->currentText()},
        {dd::Container, container == u"ALL PALLETS" ? QString() : container},
        {dd::Vehicle, cboVehicle->currentText()},
        {dd::Route, cboRoute->currentText()},
        {dd::Driver, cboDriver->currentText()},
        {dd::AWB, txtAWB->text()},
        {dd::HAWB, txtHAWB->text()},
        {dd::BL, txtBL->text()},
        {dd::Vessel, txtVessel->text()},
        {dd::Voyage, txtVoyage->text()},
        {dd::ShipMode, cboShipMode->currentText()},
        {dd::DespatchDate, dd::dateValue(dtpDespatchDate->isBlank() ? QDate::currentDate() : dtpDespatchDate->date())},
        {dd::DeliveryDate, dd::dateValue(dtpETD->isBlank() ? QDate::currentDate() : dtpETD->date())},
    };
    // Two results are kept apart: back exists only when the values are to be taken over, while
    // given is also read afterwards without it. So a print reported by the dialog resets the
    // button even if the edits were not taken.
    DialogValues given;
    const auto back = exchangeWithDialog(QStringLiteral("frmDeliveryData"), values, &given);
    if (back) {
        given = *back;
        cboCarrier->setCurrentText(back->value(dd::Carrier));
        // The container chosen there becomes this screen's choice (an
        // unnamed one leaves "ALL PALLETS" chosen).
        const QString chosen = back->value(dd::Container).trimmed();
        if (!chosen.isEmpty()) {
            // A container the box does not list yet is added first; findText would otherwise give
            // -1 and the choice would be lost.
            if (cboContainer->findText(chosen) < 0)
                cboContainer->addItem(chosen);
            chooseContainer(cboContainer->findText(chosen));
        } else if (container != u"ALL PALLETS") {
            // The dialog came back without a container although one had been chosen here, so that
            // choice is dropped.
            chooseContainer(-1);
        }
        cboVehicle->setCurrentText(back->value(dd::Vehicle));
        cboRoute->setCurrentText(back->value(dd::Route));
        cboDriver->setCurrentText(back->value(dd::Driver));
        // A blank date went out as today and comes back filled, so after Done the despatch date
        // and ETD are no longer blank and the next header save sends them.
        dtpDespatchDate->setDate(dd::dateOf(*back, dd::DespatchDate));
        dtpETD->setDate(dd::dateOf(*back, dd::DeliveryDate));
        txtAWB->setText(back->value(dd::AWB));
        txtHAWB->setText(back->value(dd::HAWB));
        txtBL->setText(back->value(dd::BL));
        txtVessel->setText(back->value(dd::Vessel));
        txtVoyage->setText(back->value(dd::Voyage));
        cboShipMode->setCurrentText(back->value(dd::ShipMode));
    }
    if (given.value(dd::Printed) == u"P") {
        // A printed order is done with: the empty tag makes a second click on the button do
        // nothing until another order is chosen.
        setTag(cmdDelivery, QString());
        cmdDelivery->setText(Translate(QStringLiteral("Print DO")));
    }
}

// Close and print -------------------------------------------------------------------

void frmShipmentLoad::cmdClose_Click()
{
    if (shipmentClosed())
        return; // closed already (the last pallet loaded offers closing too)
    closeShipmentPacking(cboClient->currentText(), cboShipmentNo->currentText(), lblStatus);
    // closeShipmentPacking is given the label itself. Passing the label's text through Show_Status
    // afterwards brings the Close button in line with whatever it now says.
    Show_Status(lblStatus->text());
}

bool frmShipmentLoad::shipmentClosed() const
{
    // The label's text is the only place the closed state is kept here, so code that writes the
    // status should go through Show_Status.
    return lblStatus->text().trimmed() == u"CLOSED";
}

void frmShipmentLoad::Show_Status(const QString &status)
{
    // The label must be written first, because shipmentClosed reads it to decide whether the
    // button stays enabled.
    lblStatus->setText(status);
    cmdClose->setEnabled(!shipmentClosed());
}

void frmShipmentLoad::Print_Shipment(bool preview)
{
    WaitCursor wait;
    ReportClass &report = Report_Engine();
    // The template is looked up per client before the parameters are set.
    report.reportName(Get_Report_Template(cboClient->currentText(), QStringLiteral("REPORT_TEMPLATE_SHIPMENT_CONTAINER"),
                                          QString(), true));
    // Parameters go by number. The second is passed as an empty string so that the shipment number
    // keeps its place as the third.
    report.Parm_List(1, client());
    report.Parm_List(2, QString());
    report.Parm_List(3, shipmentNo());
    if (preview) {
        report.Preview_Report();
    } else {
        int copies = 1;
        report.Print_Report(copies);
    }
}

} // namespace wms

#include "moc_frmShipmentLoad.cpp"
