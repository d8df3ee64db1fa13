// The truck loading screen: construction, loading, the selection boxes, the
// two order lists and putting orders on and off the load.
#include "outbound/frmTruckLoading.h"
#include "core/FigureBoxes.h"
#include "core/UnsavedEdits.h"
#include "core/Messages.h"
#include "core/ControlEvents.h"
#include "core/ResultSet.h"
#include "core/Session.h"

#include "outbound/ShipmentHelpers.h"

#include "core/DateBoxes.h"
#include "core/DocumentFind.h"
#include "core/Decimal.h"
#include "core/Executor.h"
#include "core/FlexGrid.h"
#include "core/FormProtocol.h"
#include "core/ControlState.h"
#include "core/LookupCombo.h"
#include "core/ScreenKit.h"
#include "core/ScreenRegistry.h"
#include "core/SqlValue.h"
#include "core/Tag.h"
#include "core/TypeCodes.h"
#include "core/ValueHelpers.h"
#include "output/ReportClass.h"
#include "pickers/GridFill.h"
#include "pickers/GridLayout.h"
#include "pickers/Lookup.h"
#include "pickers/MasterCombos.h"
#include "pickers/MasterReads.h"
#include "pickers/Numbering.h"
#include "session/SessionGlobals.h"

#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabBar>
#include <QVBoxLayout>

namespace wms {

WMS_REGISTER_FORM(frmTruckLoading);

using namespace TypeCode;

namespace {

// Cuts a list back to its title row (kept also when the list lost its fixed row).
void titleRowOnly(FlexGrid *grid)
{
    grid->setRows(1);
}

const QString kLoadedLetters = QStringLiteral("CGPV");
const QString kEmptyLetters = QStringLiteral("G");

} // namespace

frmTruckLoading::frmTruckLoading(QWidget *parent)
    : Screen(parent)
{
    setObjectName(QStringLiteral("frmTruckLoading"));
    setWindowTitle(QStringLiteral("Warehouse Operation: Truck Loading"));
    setToolbarLetters(kEmptyLetters);
    setCaptionFromStatusBar(true);
    buildSelection();
    buildLoad();
    buildLists();
    buildSummaryAndPrint();
    auto *top = new QHBoxLayout;
    top->addWidget(fraSelect, 1);
    top->addWidget(fraLoadRef, 1);
    auto *lists = new QHBoxLayout;
    auto *waiting = new QVBoxLayout;
    waiting->addWidget(makeLabel(this, QStringLiteral("Pending Delivery Orders")));
    waiting->addWidget(grdUnSelected, 1);
    auto *moves = new QVBoxLayout;
    moves->addStretch(1);
    moves->addWidget(cmdSelect);
    moves->addWidget(cmdUnSelect);
    moves->addStretch(1);
    auto *loading = new QVBoxLayout;
    loading->addWidget(makeLabel(this, QStringLiteral("Loading Delivery Orders")));
    loading->addWidget(grdSelected, 1);
    lists->addLayout(waiting, 1);
    lists->addLayout(moves);
    lists->addLayout(loading, 1);
    auto *bottom = new QHBoxLayout;
    bottom->addWidget(fraLoading, 1);
    bottom->addWidget(fraPrintOption, 1);
    auto *scan = new QVBoxLayout;
    scan->addWidget(tabScan);
    scan->addWidget(txtScan);
    bottom->addLayout(scan, 1);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(lists, 1);
    layout->addLayout(bottom);
    wireEvents();
}

void frmTruckLoading::buildSelection()
{
    fraSelect = makeFrame(this, "fraSelect");
    auto *g = new QGridLayout(fraSelect);
    cboWarehouse = makeCombo(fraSelect, QStringLiteral("cboWarehouse"));
    cboClient = makeCombo(fraSelect, QStringLiteral("cboClient"));
    txtClient = makeLineEdit(fraSelect, QStringLiteral("txtClient"));
    makeReadOnly(txtClient);
    cboCustomer = makeCombo(fraSelect, QStringLiteral("cboCustomer"));
    cboRouteID = makeCombo(fraSelect, QStringLiteral("cboRouteID"));
    cboDespatchGrid = makeCombo(fraSelect, QStringLiteral("cboDespatchGrid"), false);
    addField(g, 0, 0, QStringLiteral("Warehouse"), cboWarehouse);
    addField(g, 1, 0, QStringLiteral("Client"), cboClient);
    g->addWidget(txtClient, 1, 2);
    addField(g, 2, 0, QStringLiteral("Customer"), cboCustomer);
    addField(g, 3, 0, QStringLiteral("Route ID"), cboRouteID);
    addField(g, 4, 0, QStringLiteral("Despatch Station"), cboDespatchGrid);
}

void frmTruckLoading::buildLoad()
{
    fraLoadRef = makeFrame(this, "fraLoadRef", QStringLiteral("Load Reference Information"));
    auto *g = new QGridLayout(fraLoadRef);
    cboLoadRef = makeCombo(fraLoadRef, QStringLiteral("cboLoadRef"));
    upperCaseTyping(cboLoadRef);
    txtDespatchDate = makeLineEdit(fraLoadRef, QStringLiteral("txtDespatchDate"));
    makeReadOnly(txtDespatchDate);
    cmdDate = makeButton(fraLoadRef, "cmdDate", QStringLiteral("..."));
    describeButton(cmdDate, QStringLiteral("Choose ") + QStringLiteral("Despatch Date"));
    txtCarrier = makeLineEdit(fraLoadRef, QStringLiteral("txtCarrier"));
    txtContainer = makeLineEdit(fraLoadRef, QStringLiteral("txtContainer"));
    fitContainerNumber(txtContainer);
    txtVehicle = makeLineEdit(fraLoadRef, QStringLiteral("txtVehicle"));
    m_transport.bind(txtCarrier, despatchdata::Carrier)
        .bind(txtContainer, despatchdata::Container)
        .bind(txtVehicle, despatchdata::Vehicle);
    for (QLineEdit *e : {txtCarrier, txtContainer, txtVehicle})
        makeReadOnly(e);
    txtTruckLoadVolume = makeLineEdit(fraLoadRef, QStringLiteral("txtTruckLoadVolume"));
    txtTruckLoadWeight = makeLineEdit(fraLoadRef, QStringLiteral("txtTruckLoadWeight"));
    makeReadOnly(txtTruckLoadVolume);
    makeReadOnly(txtTruckLoadWeight);
    cmdDeliveryData = makeButton(fraLoadRef, "cmdDeliveryData", QStringLiteral("Delivery Data"),
                             QStringLiteral("Update Transport Data - Carrier, Vehicle, Container, Route and Driver"));
    cmdJobCost = makeButton(fraLoadRef, "cmdJobCost", QStringLiteral("Job Cost Entry"), QStringLiteral("Update Job Costs"));
    cmdConnote = makeButton(fraLoadRef, "cmdConnote", QStringLiteral("Connote"), QStringLiteral("Print Consignment Note"));
    cmdPallet = makeButton(fraLoadRef, "cmdPallet", QStringLiteral("Pallet Dimensions"),
                       QStringLiteral("Update Despatch Pallet Dimensions / Weight"));
    addField(g, 0, 0, QStringLiteral("Load Reference"), cboLoadRef);
    addField(g, 0, 1, QStringLiteral("Despatch Date"), withButton(txtDespatchDate, cmdDate));
    addField(g, 1, 0, QStringLiteral("Carrier"), txtCarrier);
    addField(g, 1, 1, QStringLiteral("Container Number"), txtContainer);
    addField(g, 2, 0, QStringLiteral("Vehicle Number"), txtVehicle);
    addField(g, 3, 0, QStringLiteral("Load Volume Limit"), txtTruckLoadVolume);
    addField(g, 3, 1, QStringLiteral("Load Weight Limit"), txtTruckLoadWeight);
    auto *buttons = new QHBoxLayout;
    for (QPushButton *b : {cmdDeliveryData, cmdJobCost, cmdConnote, cmdPallet})
        buttons->addWidget(b);
    g->addLayout(buttons, 4, 0, 1, 5);
}

void frmTruckLoading::buildLists()
{
    grdUnSelected = makeNamed<FlexGrid>(this, QStringLiteral("grdUnSelected"));
    grdSelected = makeNamed<FlexGrid>(this, QStringLiteral("grdSelected"));
    cmdSelect = makeButton(this, "cmdSelect", QStringLiteral(">"), QStringLiteral("Select"));
    cmdUnSelect = makeButton(this, "cmdUnSelect", QStringLiteral("<"), QStringLiteral("UnSelect"));
}

void frmTruckLoading::buildSummaryAndPrint()
{
    fraLoading = makeFrame(this, "fraLoading", QStringLiteral("Loaded Summary"));
    auto *s = new QGridLayout(fraLoading);
    txtNumDO = makeLineEdit(fraLoading, QStringLiteral("txtNumDO"));
    makeReadOnly(txtNumDO);
    auto value = [this](const char *name, const QString &tip) {
        QLabel *l = makeLabel(fraLoading, QString(), QString::fromLatin1(name));
        l->setToolTip(tip);
        l->setMinimumWidth(70);
        return l;
    };
    lblItemCount = value("lblItemCount", {});
    lblItemQty = value("lblItemQty", QStringLiteral("Number of Units"));
    lblVolume = value("lblVolume", QStringLiteral("Load Volume (m3)"));
    lblWeight = value("lblWeight", QStringLiteral("kgs"));
    addField(s, 0, 0, QStringLiteral("Number of DO"), txtNumDO);
    addField(s, 1, 0, QStringLiteral("Item Count"), lblItemCount);
    addField(s, 2, 0, QStringLiteral("Unit Count"), lblItemQty);
    addField(s, 3, 0, QStringLiteral("Volume (m3)"), lblVolume);
    addField(s, 4, 0, QStringLiteral("Weight (kg)"), lblWeight);

    fraPrintOption = makeFrame(this, "fraPrintOption", QStringLiteral("Print Option"));
    fraPrintOption->setToolTip(QStringLiteral("Print Options"));
    auto *p = new QGridLayout(fraPrintOption);
    const QString captions[4] = {QStringLiteral("Manifest"), QStringLiteral("Carrier Order"), QStringLiteral("Invoice"),
                                 QStringLiteral("Summary")};
    const QString tips[4] = {QStringLiteral("Load Manifest"), QStringLiteral("Transport Order"), QString(),
                             QStringLiteral("Load Summary")};
    for (int i = 0; i < 4; ++i) {
        txtCopy[i] = makeLineEdit(fraPrintOption, QStringLiteral("txtCopy(%1)").arg(i), CopyCountLength,
                                  QStringLiteral("Number of copies - Max: 9"));
        txtCopy[i]->setText(QStringLiteral("0"));
        udnCopy[i] = makeUpDown(fraPrintOption, QStringLiteral("udnCopy(%1)").arg(i), this, [this, i](bool up) {
            if (up)
                udnCopy_UpClick(i);
            else
                udnCopy_DownClick(i);
        });
        QLabel *caption = makeLabel(fraPrintOption, captions[i]);
        caption->setToolTip(tips[i]);
        p->addWidget(caption, i, 0);
        p->addWidget(txtCopy[i], i, 1);
        p->addWidget(udnCopy[i], i, 2);
    }

    tabScan = makeNamed<QTabBar>(this, QStringLiteral("tabScan"));
    addKeyedTab(tabScan, QStringLiteral("SELECT"), QStringLiteral("SELECT"), QStringLiteral("Select Scanning"));
    addKeyedTab(tabScan, QStringLiteral("UNSELECT"), QStringLiteral("UNSELECT"), QStringLiteral("UnSelect Scanning"));
    txtScan = makeLineEdit(this, QStringLiteral("txtScan"), 0, QStringLiteral("Scan Delivery Order To DeSelect"));
    upperCaseTyping(txtScan);
}

void frmTruckLoading::wireEvents()
{
    // A warehouse chosen from the list starts a new load: the screen is
    // cleared for it. A list left unanswered changes nothing.
    // The load's despatch data not yet stored is asked about first: No keeps
    // the warehouse and the load as they were.
    cboWarehouse->onDropDown = [this] {
        const QString before = cboWarehouse->currentText();
        if (!Popup_Select(QStringLiteral("WAREHOUSE"), cboWarehouse, cboWarehouse->currentText(), QString(), QString()))
            return;
        if (!mayLoseChanges(despatchDataUnsaved(), Losing::Cleared)) {
            cboWarehouse->setCurrentText(before);
            return;
        }
        clearLoad();
        // As after the toolbar's Clear: the client emptied names nothing.
        emptyNamesOfEmptyCodes(this);
    };
    cboWarehouse->installEventFilter(this);
    upperCaseTyping(cboClient);
    connect(cboClient, &QComboBox::editTextChanged, this, [this] { Client_Typed = true; });
    clientLookupBox(cboClient);
    cboClient->onDropDown = [this] {
        if (!Client_Typed)
            cboClient->setCurrentText(QString());
        Popup_Select(QStringLiteral("CLIENT"), cboClient, cboClient->currentText(), cboWarehouse->currentText(),
                     QString(), txtClient, QStringLiteral("WHSE_CLIENT"));
        Client_Typed = false;
    };
    cboClient->installEventFilter(this);
    cboLoadRef->onDropDown = [this] { cboLoadRef_DropDown(); };
    // The document's key: cboWarehouse, cboClient and cboLoadRef (Clear puts the cursor in the first empty one).
    markKeyBox(cboWarehouse);
    markKeyBox(cboClient);
    nameBoxBeside(cboClient, txtClient);
    // A warehouse typed is checked as one chosen from its list: a known one
    // is taken as the choice is; an unknown one is said and stays in the box
    // for correcting, nothing cleared, locked or read under it.
    takeTypedCode(cboWarehouse, QStringLiteral("Warehouse"));
    // A load reference typed is looked up before anything is written: a load
    // with orders on it, found over edits, asks first; one without starts a
    // new load, its clearing asked over edits. No leaves the screen as it was.
    loadTypedKey(cboLoadRef, [this] {
        // (Find shows the orders read here: they are not asked for again.)
        const auto loading = ExecuteSQL(loadingOrdersCall());
        if (loading && loading->rowCount() > 0) {
            if (!foundKeyMayShow(cboLoadRef))
                return;
        } else {
            documentNotFound(cboLoadRef, QString(), {}, loading.has_value());
            if (keyLoadLeftScreen(cboLoadRef))
                return;
        }
        findOrders(loading);
    });
    cboCustomer->onDropDown = [this] {
        Select_Customer(cboCustomer, cboClient->currentText(), cboCustomer->currentText(), QStringLiteral("CODE"));
    };
    cboRouteID->onDropDown = [this] {
        Popup_Select_Row(QStringLiteral("ROUTE"), cboRouteID, {cboWarehouse->currentText(), cboRouteID->currentText()});
    };
    connect(grdUnSelected, &FlexGrid::cellClicked, this, [this] { grdUnSelected_Click(); });
    connect(grdSelected, &FlexGrid::cellClicked, this, [this] { grdSelected_Click(); });
    connect(grdUnSelected, &FlexGrid::cellDoubleClicked, this, [this] {
        if (grdUnSelected->Rows() > 1)
            cmdSelect_Click();
    });
    connect(grdSelected, &FlexGrid::cellDoubleClicked, this, [this] {
        if (grdSelected->Rows() > 1)
            cmdUnSelect_Click();
    });
    // A filter of the waiting list changed and left reads the list again, as
    // Find does: a despatch station emptied lists the orders of every station.
    for (LookupCombo *filter : {cboCustomer, cboDespatchGrid, cboRouteID})
        onFocusOut(filter, [this, filter] { waitingFilterLeft(filter); });
    connect(cmdSelect, &QPushButton::clicked, this, [this] { cmdSelect_Click(); });
    connect(cmdUnSelect, &QPushButton::clicked, this, [this] { cmdUnSelect_Click(); });
    connect(tabScan, &QTabBar::currentChanged, this, [this] { tabScan_Click(); });
    txtScan->installEventFilter(this);
    connect(cmdDate, &QPushButton::clicked, this, [this] { cmdDate_Click(); });
    connect(cmdDeliveryData, &QPushButton::clicked, this, [this] { cmdDeliveryData_Click(); });
    connect(cmdJobCost, &QPushButton::clicked, this, [this] { cmdJobCost_Click(); });
    connect(cmdConnote, &QPushButton::clicked, this, [this] { cmdConnote_Click(); });
    connect(cmdPallet, &QPushButton::clicked, this, [this] { cmdPallet_Click(); });
}

bool frmTruckLoading::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::FocusOut) {
        if (watched == cboWarehouse && focusLeavesBox(cboWarehouse, event))
            cboWarehouse_LostFocus();
        else if (watched == cboClient && focusLeavesBox(cboClient, event)) {
            // Left by Tab (or Shift+Tab) the user goes on to the box Tab
            // reaches; otherwise the scanner takes over once the client is read.
            const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
            cboClient_LostFocus(reason != Qt::TabFocusReason && reason != Qt::BacktabFocusReason);
        }
    } else if (watched == txtScan && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Tab || key == Qt::Key_Return || key == Qt::Key_Enter) {
            txtScan_KeyPress(key);
            return true;
        }
        txtScan_KeyPress(key);
    }
    return Screen::eventFilter(watched, event);
}

// Loading and life cycle -------------------------------------------------------

void frmTruckLoading::Form_Load()
{
    cmdJobCost->setVisible(false);
    cboWarehouse->setCurrentText(shipment::workingWarehouse(QString()));
    Setup_Gridbox(QStringLiteral("TRUCKLOAD"), 2, grdUnSelected);
    Setup_Gridbox(QStringLiteral("TRUCKLOAD"), 2, grdSelected);
    clearLoad();
    const char *tags[4] = {"MANIFEST", "CARRIER", "INVOICE", "SUMMARY"};
    for (int i = 0; i < 4; ++i)
        setTag(txtCopy[i], QString::fromLatin1(tags[i]));
    Client_Typed = false;
}

void frmTruckLoading::Form_Activate()
{
    setLetters();
    // The scanner takes over once the client is known; until then the screen
    // opens in its key box (the kit's opening focus).
    if (!cboClient->currentText().trimmed().isEmpty())
        Set_Focus_Safe(txtScan);
}

void frmTruckLoading::Form_Unload()
{
    Close_Report_Window();
}

void frmTruckLoading::setLetters()
{
    setToolbarLetters(grdSelected->Rows() > 1 ? kLoadedLetters : kEmptyLetters);
    Set_Toolbar(formName(), windowTitle(), toolbarLetters());
}

QString frmTruckLoading::loadRef() const
{
    return cboLoadRef->currentText().trimmed();
}

// Toolbar ------------------------------------------------------------------------

void frmTruckLoading::cmdClear()
{
    if (mayLoseChanges(despatchDataUnsaved(), Losing::Cleared))
        clearLoad();
}

bool frmTruckLoading::Form_QueryUnload()
{
    return mayLoseChanges(despatchDataUnsaved(), Losing::Closed);
}

void frmTruckLoading::clearLoad()
{
    cboClient->clear();
    cboClient->setCurrentText(QString());
    cboLoadRef->clear();
    cboLoadRef->setCurrentText(QString());
    titleRowOnly(grdUnSelected);
    titleRowOnly(grdSelected);
    Waiting_Row = Loading_Row = 0;
    forgetChosenOrder();
    txtDespatchDate->setText(shortDateText(QDate::currentDate()));
    // All the despatch data belongs to the load: a cleared screen starts the
    // next load without the last one's waybills or vessel.
    m_transport.clear();
    Load_Data.clear();
    Driver_Vehicle.clear();
    Load_Delivery_Date = QDate::currentDate();
    txtNumDO->clear();
    for (QLabel *l : {lblItemCount, lblItemQty, lblVolume, lblWeight})
        l->clear();
    txtScan->clear();
    txtTruckLoadWeight->clear();
    txtTruckLoadVolume->clear();
    Waiting_Read = false;
    despatchDataStored();
}

// The despatch data of the load as the screen holds it: what the Delivery
// Data dialog gives back, shown or not.
DialogValues frmTruckLoading::despatchData() const
{
    DialogValues data = m_transport.values();
    for (auto it = Load_Data.cbegin(); it != Load_Data.cend(); ++it)
        data.insert(it.key(), it.value());
    data.insert(despatchdata::DespatchDate, txtDespatchDate->text());
    data.insert(despatchdata::DeliveryDate, despatchdata::dateValue(Load_Delivery_Date));
    return data;
}

// The keys given are stored now as the screen holds them (none: all of them,
// as after a clear, where nothing was given).
void frmTruckLoading::despatchDataStored(const QStringList &keys)
{
    m_stored.stored(despatchData(), keys);
}

// Despatch data given in the dialog (or a despatch date chosen) reaches the
// database only as an order joins the load or the load is saved with its
// documents: until then Clear and Return ask before they drop it.
bool frmTruckLoading::despatchDataUnsaved() const
{
    return m_stored.unsaved(despatchData());
}

QStringList frmTruckLoading::waitingFilters() const
{
    return {cboCustomer->currentText().trimmed(), cboDespatchGrid->currentText().trimmed(),
            cboRouteID->currentText().trimmed()};
}

void frmTruckLoading::waitingFilterLeft(QWidget *filter)
{
    if (!Waiting_Read || holdsCodeNotTaken(filter) || waitingFilters() == Waiting_Filters)
        return;
    cmdGet();
}

void frmTruckLoading::cmdGet()
{
    findOrders(std::nullopt);
}

void frmTruckLoading::findOrders(const std::optional<ResultSet> &loading)
{
    titleRowOnly(grdUnSelected);
    titleRowOnly(grdSelected);
    if (cboWarehouse->currentText().trimmed().isEmpty()) {
        Show_Message(QStringLiteral("Please specify select options."), QStringLiteral("Minimum option: Warehouse"),
                     Msg::Critical);
        return;
    }
    Load_Waiting_Orders();
    if (!loadRef().isEmpty())
        Load_Loading_Orders(loading);
}

void frmTruckLoading::cmdPreview()
{
    Print_Load_Documents(true);
}

void frmTruckLoading::cmdPrint()
{
    Print_Load_Documents(false);
}

void frmTruckLoading::cmdHelp()
{
    Show_Help(QStringLiteral("DESPATCH MODULE"), this);
}

// Selection boxes --------------------------------------------------------------

void frmTruckLoading::cboWarehouse_LostFocus()
{
    const QString warehouse = cboWarehouse->currentText().trimmed();
    if (warehouse.isEmpty() || holdsCodeNotTaken(cboWarehouse))
        return;
    if (!Warehouse_Locked && (!Current_Login() || Current_Login()->AccessLvl < 40)) {
        Warehouse_Locked = true;
        cboWarehouse->setEnabled(false);
    }
    cboDespatchGrid->clear();
    Load_WhseStation(cboDespatchGrid, warehouse, QStringLiteral("DESPATCH"));
}

void frmTruckLoading::cboClient_LostFocus(bool toScan)
{
    cboLoadRef->clear();
    cboLoadRef->setCurrentText(QString());
    const QString client = cboClient->currentText().trimmed();
    if (client.isEmpty())
        return;
    // An unknown client is said, shows no name (never the previous client's)
    // and lists no load.
    const QString name = checkTypedClient(cboClient, true);
    txtClient->setText(name);
    if (name.isEmpty())
        return;
    // A warehouse typed and refused stands for correcting: nothing is read under it.
    if (holdsCodeNotTaken(cboWarehouse))
        return;
    // Loads are made where the client's goods are.
    const QString warehouse = shipment::workingWarehouse(client, cboWarehouse->currentText());
    // The other warehouse's stations go: the list is not narrowed by station.
    if (!warehouse.isEmpty() && warehouse != cboWarehouse->currentText().trimmed()) {
        cboWarehouse->setCurrentText(warehouse);
        cboDespatchGrid->clear();
    }
    const auto loads =
        ExecuteSQL(Procedure_Call_Text(QStringLiteral("open_load_ref_get")).arg(cboClient->currentText(), C).arg(QStringLiteral("LOADING"), C));
    if (loads) {
        for (int r = 0; r < loads->rowCount(); ++r)
            cboLoadRef->addItem(loads->text(r, u"load_summary"));
        if (cboLoadRef->count() > 0)
            cboLoadRef->setCurrentIndex(0);
    }
    cmdGet();
    cmdJobCost->setVisible(Get_Client_Parameter(client, QString(), QStringLiteral("CLIENT_PARAMETER"),
                                                QStringLiteral("JOB_COSTING"))
                           == u"Y");
    if (toScan)
        Set_Focus_Safe(txtScan);
}

void frmTruckLoading::cboLoadRef_DropDown()
{
    if (Popup_Select(QStringLiteral("LOAD REFERENCE"), cboLoadRef, cboClient->currentText(), cboLoadRef->currentText(),
                     cboWarehouse->currentText())
        && !loadRef().isEmpty())
        cmdGet();
}

// The order lists ----------------------------------------------------------------

QString frmTruckLoading::loadingOrdersCall() const
{
    return Procedure_Call_Text(QStringLiteral("get_loadref_do2"))
        .arg(cboWarehouse->currentText(), C)
        .arg(cboClient->currentText(), C)
        .arg(QStringLiteral("LOADING"), C)
        .arg(cboLoadRef->currentText(), C);
}

void frmTruckLoading::Load_Waiting_Orders()
{
    titleRowOnly(grdUnSelected);
    Waiting_Row = 0;
    forgetChosenOrder();
    Waiting_Read = true;
    Waiting_Filters = waitingFilters();
    Load_Grid(grdUnSelected, Procedure_Call_Text(QStringLiteral("get_loadref_do2"))
                                 .arg(cboWarehouse->currentText(), C)
                                 .arg(cboClient->currentText(), C)
                                 .arg(QStringLiteral("WAITING"), C)
                                 .arg(QString(), C)
                                 .arg(cboCustomer->currentText(), C)
                                 .arg(cboDespatchGrid->currentText(), C)
                                 .arg(cboRouteID->currentText(), C));
}

void frmTruckLoading::Load_Loading_Orders(const std::optional<ResultSet> &read)
{
    titleRowOnly(grdSelected);
    Loading_Row = 0;
    forgetChosenOrder();
    if (read)
        loadGridRows(grdSelected, read);
    else
        Load_Grid(grdSelected, loadingOrdersCall());
    Show_Load_Summary();
    setLetters();
    Get_Truck_Capacity();
}

void frmTruckLoading::Get_Truck_Capacity()
{
    // Without a known truck no capacity is shown: never another truck's.
    txtTruckLoadVolume->clear();
    txtTruckLoadWeight->clear();
    if (txtVehicle->text().trimmed().isEmpty())
        return;
    const auto rows = ExecuteSQL(QStringLiteral("get_equipment 'TRUCK', ") + SQL_Value(txtVehicle->text(), C));
    if (!rows || rows->rowCount() == 0)
        return;
    auto number = [&](QStringView column) { return rows->hasColumn(column) ? Decimal::value(rows->value(0, column)) : Decimal(); };
    // Cubic metres from millimetres, exact (300 x 200 x 35 mm is 0.0021 m3).
    const Decimal volume =
        (number(u"load_height") * number(u"load_width") * number(u"load_length")).divided(Decimal(1000000000));
    txtTruckLoadVolume->setText(volume.toString());
    txtTruckLoadWeight->setText(number(u"load_weight").toString());
    // A truck's own driver is proposed as the truck is first read: the lists
    // read again for the same truck keep the driver the load holds (one given
    // in Delivery Data among it).
    const QString vehicle = txtVehicle->text().trimmed();
    if (vehicle != Driver_Vehicle)
        Load_Data.insert(despatchdata::Driver, rows->hasColumn(u"Driver") ? rows->text(0, u"Driver") : QString());
    Driver_Vehicle = vehicle;
}

void frmTruckLoading::clickRow(FlexGrid *grid, int &previousRow)
{
    previousRow = Highlight_Grid_Row(previousRow, grid);
    const int r = grid->Row();
    if (r < 1)
        return;
    Clicked_Client = grid->TextMatrix(r, 0);
    Clicked_DO = grid->TextMatrix(r, 1);
    Clicked_Customer = grid->TextMatrix(r, 3);
    Clicked_Sales_Order = grid->TextMatrix(r, 4);
    cmdPallet->setText(Clicked_Sales_Order + Translate(QStringLiteral(" Pallet Dimensions")));
    cboClient->setCurrentText(Clicked_Client);
}

// The order chosen in a list goes with the list read again or emptied: no
// button names it and none of them works on it until one is chosen again.
void frmTruckLoading::forgetChosenOrder()
{
    Clicked_Client.clear();
    Clicked_DO.clear();
    Clicked_Customer.clear();
    Clicked_Sales_Order.clear();
    cmdPallet->setText(Translate(QStringLiteral("Pallet Dimensions")));
}

void frmTruckLoading::grdUnSelected_Click()
{
    // A click only chooses the order: its despatch data is written when it
    // joins the load.
    if (grdUnSelected->Rows() > 1)
        clickRow(grdUnSelected, Waiting_Row);
}

void frmTruckLoading::grdSelected_Click()
{
    if (grdSelected->Rows() > 1)
        clickRow(grdSelected, Loading_Row);
}

void frmTruckLoading::newLoadReference()
{
    Get_Next_Sequence(cboLoadRef, cboWarehouse->currentText(), QStringLiteral("TRIP REFERENCE"));
}

void frmTruckLoading::cmdSelect_Click()
{
    const int r = grdUnSelected->Row();
    if (grdUnSelected->Rows() < 2)
        return;
    if (r < 1) {
        Show_Message(QStringLiteral("Please select one of the order."), {}, Msg::Exclamation);
        return;
    }
    if (loadRef().isEmpty()) {
        if (askBox(QStringLiteral("Create New Load Reference?"), Msg::YesNo) != Msg::Yes) {
            cboLoadRef->setFocus();
            return;
        }
        newLoadReference();
    }
    Select_Delivery_Order(grdUnSelected->TextMatrix(r, 0), grdUnSelected->TextMatrix(r, 3),
                          grdUnSelected->TextMatrix(r, 1));
}

void frmTruckLoading::cmdUnSelect_Click()
{
    const int r = grdSelected->Row();
    if (grdSelected->Rows() < 2)
        return;
    if (r < 1) {
        Show_Message(QStringLiteral("Please select one of the order."), {}, Msg::Exclamation);
        return;
    }
    Unselect_Delivery_Order(grdSelected->TextMatrix(r, 0), grdSelected->TextMatrix(r, 3), grdSelected->TextMatrix(r, 1));
}

void frmTruckLoading::Select_Delivery_Order(const QString &client, const QString &customer,
                                            const QString &deliveryOrder)
{
    const Result_Protocol answer = Result_Protocol::of(ExecuteSQL(Procedure_Call_Text(QStringLiteral("truckload_do_select"))
                                     .arg(cboLoadRef->currentText(), C)
                                     .arg(client, C)
                                     .arg(customer, C)
                                     .arg(deliveryOrder, C)
                                     .arg(m_transport.text(despatchdata::Container), C)
                                     .arg(m_transport.text(despatchdata::Carrier), C)
                                     .arg(m_transport.text(despatchdata::Vehicle), C)
                                     .arg(Load_Data.value(despatchdata::Driver), C)
                                     .arg(Load_Data.value(despatchdata::Route), C)
                                     .arg(signedOnUserId(), C)));
    const int status = answer.SQLstatus;
    if (status < 0 && answer.answered)
        Show_Message(answer.sqlmsg, answer.sqlmsg2, Msg::Critical);
    // The order's despatch data and transport order are written once, as it joins the load.
    if (status == 0) {
        recordFieldsSettled(m_transport.controls()); // the load holds its transport now
        despatchDataStored({despatchdata::Carrier, despatchdata::Container, despatchdata::Vehicle, despatchdata::Driver,
                            despatchdata::Route});
        Update_Despatch_Data(answer.text(u"client"), answer.text(u"order_no"));
    }
    Load_Waiting_Orders();
    Load_Loading_Orders();
    noOrderChosenAfterAMove();
}

// After an order is moved no other is chosen in its place: a second press
// of the button (or a scanner's Enter on it) asks for a choice, never puts
// on or takes off an order nobody picked.
void frmTruckLoading::noOrderChosenAfterAMove()
{
    grdUnSelected->setRow(0);
    grdSelected->setRow(0);
}

void frmTruckLoading::Unselect_Delivery_Order(const QString &client, const QString &customer,
                                              const QString &deliveryOrder)
{
    const Result_Protocol answer = Result_Protocol::of(ExecuteSQL(Procedure_Call_Text(QStringLiteral("truckload_do_unselect"))
                                     .arg(cboLoadRef->currentText(), C)
                                     .arg(client, C)
                                     .arg(customer, C)
                                     .arg(deliveryOrder, C)
                                     .arg(signedOnUserId(), C)));
    if (answer.SQLstatus < 0 && answer.answered)
        Show_Message(answer.sqlmsg, answer.sqlmsg2, Msg::Critical);
    Load_Waiting_Orders();
    Load_Loading_Orders();
    noOrderChosenAfterAMove();
}

} // namespace wms

#include "moc_frmTruckLoading.cpp"
