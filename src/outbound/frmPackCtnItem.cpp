// The carton item packing screen: construction, loading, the toolbar, the
// shipment packing header, the customer's picked orders with attaching and
// detaching, closing and reopening, the package save, labels and the packing
// list.
#include "outbound/frmPackCtnItem.h"
#include "core/Messages.h"
#include "core/ResultSet.h"
#include "outbound/SalesOrderRules.h"

#include "outbound/ShipmentHelpers.h"

#include "core/ControlState.h"
#include "core/DateBoxes.h"
#include "core/Executor.h"
#include "core/FlexGrid.h"
#include "core/FormProtocol.h"
#include "core/LookupCombo.h"
#include "core/ScreenKit.h"
#include "core/ScreenRegistry.h"
#include "core/Session.h"
#include "core/SqlValue.h"
#include "core/Tag.h"
#include "core/TypeCodes.h"
#include "core/WaitCursor.h"
#include "output/DocumentPrint.h"
#include "output/ReportClass.h"
#include "pickers/DialogOpeners.h"
#include "pickers/GridFill.h"
#include "pickers/GridLayout.h"
#include "pickers/ListHelpers.h"
#include "pickers/Lookup.h"
#include "pickers/Numbering.h"
#include "session/LoginClass.h"
#include "session/SessionGlobals.h"

#include <QDateEdit>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QVBoxLayout>

#include <utility>

namespace wms {

WMS_REGISTER_FORM(frmPackCtnItem);

using namespace TypeCode;
using salesorder::kDataEntry;

namespace {

const QString kLetters = QStringLiteral("CDGVPS");
// A closed packing offers no save.
const QString kClosedLetters = QStringLiteral("CDGVP");

QString dateText(const QVariant &value)
{
    const QDate d = value.toDate();
    return d.isValid() ? QLocale::c().toString(d, Program().Short_Date_Format) : value.toString();
}

} // namespace

frmPackCtnItem::frmPackCtnItem(QWidget *parent)
    : Screen(parent)
{
    setObjectName(QStringLiteral("frmPackCtnItem"));
    setWindowTitle(QStringLiteral("Carton Item Packing"));
    setToolbarLetters(kLetters);
    buildKey();
    buildHeader();
    buildDetail();
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(fraClient);
    layout->addWidget(tabPage);
    layout->addWidget(fraHeader, 1);
    layout->addWidget(fraDetail, 1);
    wireEvents();
    wireLookups();
}

void frmPackCtnItem::buildKey()
{
    fraClient = makeFrame(this, "fraClient");
    auto *g = new QGridLayout(fraClient);
    cboClient = makeCombo(fraClient, QStringLiteral("cboClient"));
    upperCaseTyping(cboClient);
    cboCustomer = makeCombo(fraClient, QStringLiteral("cboCustomer"));
    upperCaseTyping(cboCustomer);
    cboShipmentNo = makeCombo(fraClient, QStringLiteral("cboShipmentNo"));
    upperCaseTyping(cboShipmentNo);
    dtpDate = makeNamed<QDateEdit>(fraClient, QStringLiteral("dtpDate"));
    dtpDate->setCalendarPopup(true);
    dtpDate->setDisplayFormat(Program().Short_Date_Format);
    lblStatus = makeLabel(fraClient, kDataEntry, QStringLiteral("lblStatus"));
    addField(g, 0, 0, QStringLiteral("Client"), cboClient);
    addField(g, 0, 1, QStringLiteral("Shipment Number"), cboShipmentNo);
    addField(g, 1, 0, QStringLiteral("Customer"), cboCustomer);
    addField(g, 1, 1, QStringLiteral("Packing Date"), dtpDate);
    addField(g, 2, 0, QStringLiteral("Status"), lblStatus);

    tabPage = makeNamed<QTabBar>(this, QStringLiteral("tabPage"));
    addKeyedTab(tabPage, QStringLiteral("Header"), QStringLiteral("HEADER"));
    addKeyedTab(tabPage, QStringLiteral("Details"), QStringLiteral("DETAIL"));
}

void frmPackCtnItem::buildHeader()
{
    fraHeader = makeFrame(this, "fraHeader");
    auto *v = new QVBoxLayout(fraHeader);
    auto *methods = new QHBoxLayout;
    tabInputMethod = makeNamed<QTabBar>(fraHeader, QStringLiteral("tabInputMethod"));
    addKeyedTab(tabInputMethod, QStringLiteral("Item Code"), QStringLiteral("ITEM"), QStringLiteral("No Barcode"));
    addKeyedTab(tabInputMethod, QStringLiteral("EAN Barcode"), QStringLiteral("EAN"), QStringLiteral("EAN Barcode"));
    addKeyedTab(tabInputMethod, QStringLiteral("Qualified"), QStringLiteral("QLD"), QStringLiteral("Data Identifier Barcode"));
    methods->addWidget(makeLabel(fraHeader, QStringLiteral("Input Method")));
    methods->addWidget(tabInputMethod);
    methods->addStretch(1);
    v->addLayout(methods);

    auto *g = new QGridLayout;
    cboCarrier = makeCombo(fraHeader, QStringLiteral("cboCarrier"));
    cboVehicle = makeCombo(fraHeader, QStringLiteral("cboVehicle"));
    cboDriver = makeCombo(fraHeader, QStringLiteral("cboDriver"));
    cboRoute = makeCombo(fraHeader, QStringLiteral("cboRoute"));
    cboShipMode = makeCombo(fraHeader, QStringLiteral("cboShipMode"));
    cboContainer = makeCombo(fraHeader, QStringLiteral("cboContainer"));
    for (LookupCombo *c : {cboCarrier, cboVehicle, cboRoute, cboShipMode, cboContainer})
        upperCaseTyping(c);
    const QString dateCaptions[3] = {QStringLiteral("Despatch Date"), QStringLiteral("ETD"), QStringLiteral("ETA")};
    for (int i = 0; i < 3; ++i) {
        txtDate[i] = makeLineEdit(fraHeader, QStringLiteral("txtDate(%1)").arg(i));
        // Dates are chosen on the calendar, so a typed text never reaches the save as no date.
        makeReadOnly(txtDate[i]);
        cmdDate[i] = makeButton(fraHeader, QStringLiteral("cmdDate(%1)").arg(i).toLatin1().constData(), QStringLiteral("..."));
        describeButton(cmdDate[i], QStringLiteral("Choose ") + dateCaptions[i]);
        addField(g, 3 + i, 1, dateCaptions[i], txtDate[i]);
        g->addWidget(cmdDate[i], 3 + i, 4);
    }
    txtAWB = makeLineEdit(fraHeader, QStringLiteral("txtAWB"));
    txtHAWB = makeLineEdit(fraHeader, QStringLiteral("txtHAWB"));
    txtBL = makeLineEdit(fraHeader, QStringLiteral("txtBL"));
    txtVessel = makeLineEdit(fraHeader, QStringLiteral("txtVessel"));
    txtVoyage = makeLineEdit(fraHeader, QStringLiteral("txtVoyage"));
    txtRemark = makeLineEdit(fraHeader, QStringLiteral("txtRemark"));
    m_transport.bind(txtAWB, QStringLiteral("AWB"))
        .bind(txtHAWB, QStringLiteral("hawb"))
        .bind(txtBL, QStringLiteral("bill_of_lading"))
        .bind(txtVessel, QStringLiteral("VESSEL"))
        .bind(txtVoyage, QStringLiteral("voyage_no"))
        .bind(txtRemark, QStringLiteral("Remark"));
    addField(g, 0, 0, QStringLiteral("Carrier"), cboCarrier);
    addField(g, 0, 1, QStringLiteral("Vehicle Number"), cboVehicle);
    addField(g, 1, 0, QStringLiteral("Driver"), cboDriver);
    addField(g, 1, 1, QStringLiteral("Route"), cboRoute);
    addField(g, 2, 0, QStringLiteral("Shipping Mode"), cboShipMode);
    addField(g, 2, 1, QStringLiteral("Container Number"), cboContainer);
    addField(g, 3, 0, QStringLiteral("Airway Bill"), txtAWB);
    addField(g, 4, 0, QStringLiteral("House Airway Bill"), txtHAWB);
    addField(g, 5, 0, QStringLiteral("Bill of Lading"), txtBL);
    addField(g, 6, 0, QStringLiteral("Vessel / Airline"), txtVessel);
    addField(g, 6, 1, QStringLiteral("Voyage / Flight No"), txtVoyage);
    addField(g, 7, 0, QStringLiteral("Remarks"), txtRemark, 2);
    v->addLayout(g);

    cmdStatusUpdate = makeButton(fraHeader, "cmdStatusUpdate", QStringLiteral("Close Shipment Packing"));
    auto *row = new QHBoxLayout;
    row->addStretch(1);
    row->addWidget(cmdStatusUpdate);
    v->addLayout(row);
    grdSO = makeNamed<FlexGrid>(fraHeader, QStringLiteral("grdSO"));
    v->addWidget(grdSO, 1);
}

void frmPackCtnItem::buildDetail()
{
    fraDetail = makeFrame(this, "fraDetail");
    auto *v = new QVBoxLayout(fraDetail);
    v->addWidget(makeLabel(fraDetail, QStringLiteral("Item To Pack")));
    grdOrderItem = makeNamed<FlexGrid>(fraDetail, QStringLiteral("grdOrderItem"));
    v->addWidget(grdOrderItem, 1);

    auto *entry = new QGridLayout;
    lblBarcode = makeLabel(fraDetail, QStringLiteral("EAN Barcode"), QStringLiteral("lblBarcode"));
    txtBarcode = makeLineEdit(fraDetail, QStringLiteral("txtBarcode"), 0, QStringLiteral("EAN Barcode Reading"));
    upperCaseTyping(txtBarcode);
    txtItem = makeLineEdit(fraDetail, QStringLiteral("txtItem"), 0, QStringLiteral("Item Code"));
    upperCaseTyping(txtItem);
    txtSize = makeLineEdit(fraDetail, QStringLiteral("txtSize"), 0, QStringLiteral("Item Size"));
    txtColor = makeLineEdit(fraDetail, QStringLiteral("txtColor"), 0, QStringLiteral("Item Color"));
    txtClass = makeLineEdit(fraDetail, QStringLiteral("txtClass"));
    txtLotNo = makeLineEdit(fraDetail, QStringLiteral("txtLotNo"));
    txtBatchNo = makeLineEdit(fraDetail, QStringLiteral("txtBatchNo"));
    txtUnitPrice = makeLineEdit(fraDetail, QStringLiteral("txtUnitPrice"), 0, QStringLiteral("Item Unit Price"));
    txtQty = makeLineEdit(fraDetail, QStringLiteral("txtQty"), 0, QStringLiteral("Quantity"));
    cmdPlusMinus = makeButton(fraDetail, "cmdPlusMinus", QStringLiteral("+"),
                          QStringLiteral("+ : Add to Carton / - : Remove from Carton"));
    cmdAdd = makeButton(fraDetail, "cmdAdd", QStringLiteral("Add"), QStringLiteral("Add To Carton"));
    cmdRemove = makeButton(fraDetail, "cmdRemove", QStringLiteral("Remove"), QStringLiteral("Remove from Carton"));
    entry->addWidget(lblBarcode, 0, 0);
    entry->addWidget(txtBarcode, 0, 1, 1, 3);
    entry->addWidget(cmdPlusMinus, 0, 4);
    addField(entry, 1, 0, QStringLiteral("Product ID"), txtItem);
    addField(entry, 1, 1, QStringLiteral("Size"), txtSize);
    addField(entry, 1, 2, QStringLiteral("Color"), txtColor);
    addField(entry, 2, 0, QStringLiteral("Class"), txtClass);
    addField(entry, 2, 1, QStringLiteral("Lot No"), txtLotNo);
    addField(entry, 2, 2, QStringLiteral("Batch No"), txtBatchNo);
    addField(entry, 3, 0, QStringLiteral("Unit Price"), txtUnitPrice);
    addField(entry, 3, 1, QStringLiteral("Quantity"), txtQty);
    entry->addWidget(cmdAdd, 3, 4);
    entry->addWidget(cmdRemove, 3, 5);
    v->addLayout(entry);

    fraPalletCarton = makeFrame(fraDetail, "fraPalletCarton");
    auto *pc = new QGridLayout(fraPalletCarton);
    cboCarton = makeCombo(fraPalletCarton, QStringLiteral("cboCarton"), true, QStringLiteral("Carton Number"));
    upperCaseTyping(cboCarton);
    cmdNewCarton = makeButton(fraPalletCarton, "cmdNewCarton", QStringLiteral("+"), QStringLiteral("Next Carton Number"));
    cmdPrintCarton = makeButton(fraPalletCarton, "cmdPrintCarton", QStringLiteral("Label"));
    cboShipPacking = makeCombo(fraPalletCarton, QStringLiteral("cboShipPacking"), true,
                               QStringLiteral("Shipping Packing Requirement"));
    txtPackID = makeLineEdit(fraPalletCarton, QStringLiteral("txtPackID"), 0, QStringLiteral("Shipment Pack Number"));
    txtPackID->setText(QStringLiteral("1"));
    txtNumPack = makeLineEdit(fraPalletCarton, QStringLiteral("txtNumPack"), 0, QStringLiteral("Number of Packages"));
    txtNumPack->setText(QStringLiteral("1"));
    makeReadOnly(txtNumPack);
    txtBoxHeight = makeLineEdit(fraPalletCarton, QStringLiteral("txtBoxHeight"), 0, QStringLiteral("Carton Height"));
    txtBoxWidth = makeLineEdit(fraPalletCarton, QStringLiteral("txtBoxWidth"), 0, QStringLiteral("Carton Width"));
    txtBoxDepth = makeLineEdit(fraPalletCarton, QStringLiteral("txtBoxDepth"), 0, QStringLiteral("Carton Depth"));
    txtBoxWeight = makeLineEdit(fraPalletCarton, QStringLiteral("txtBoxWeight"), 0, QStringLiteral("Carton Weight"));
    m_box.bind(txtBoxHeight, QStringLiteral("box_height"))
        .bind(txtBoxDepth, QStringLiteral("box_depth"))
        .bind(txtBoxWidth, QStringLiteral("box_width"))
        .bind(txtBoxWeight, QStringLiteral("box_weight"))
        .bind(txtPackID, QStringLiteral("pack_id"))
        .bind(txtNumPack, QStringLiteral("num_pack"));
    addField(pc, 0, 0, QStringLiteral("Carton ID"), cboCarton);
    pc->addWidget(cmdNewCarton, 0, 2);
    pc->addWidget(cmdPrintCarton, 0, 3);
    addField(pc, 1, 0, QStringLiteral("Carton Ship Packing"), cboShipPacking);
    addField(pc, 1, 2, QStringLiteral("Pack #"), txtPackID);
    addField(pc, 1, 3, QStringLiteral("Packs"), txtNumPack);
    addField(pc, 2, 0, QStringLiteral("Height"), txtBoxHeight);
    addField(pc, 2, 1, QStringLiteral("Width"), txtBoxWidth);
    addField(pc, 2, 2, QStringLiteral("Depth"), txtBoxDepth);
    addField(pc, 2, 3, QStringLiteral("Weight"), txtBoxWeight);

    fraPallet = makeFrame(fraPalletCarton, "fraPallet");
    auto *p = new QGridLayout(fraPallet);
    cboPallet = makeCombo(fraPallet, QStringLiteral("cboPallet"), true, QStringLiteral("Pallet Number"));
    upperCaseTyping(cboPallet);
    cmdNewPallet = makeButton(fraPallet, "cmdNewPallet", QStringLiteral("+"), QStringLiteral("Next Pallet Number"));
    cmdPrintPallet = makeButton(fraPallet, "cmdPrintPallet", QStringLiteral("Label"));
    txtPltHeight = makeLineEdit(fraPallet, QStringLiteral("txtPltHeight"), 0, QStringLiteral("Pallet Height"));
    txtPltWidth = makeLineEdit(fraPallet, QStringLiteral("txtPltWidth"), 0, QStringLiteral("Pallet Width"));
    txtPltDepth = makeLineEdit(fraPallet, QStringLiteral("txtPltDepth"), 0, QStringLiteral("Pallet Depth"));
    txtPltWeight = makeLineEdit(fraPallet, QStringLiteral("txtPltWeight"), 0, QStringLiteral("Pallet Weight"));
    m_pallet.bind(txtPltHeight, QStringLiteral("plt_height"))
        .bind(txtPltDepth, QStringLiteral("plt_depth"))
        .bind(txtPltWidth, QStringLiteral("plt_width"))
        .bind(txtPltWeight, QStringLiteral("plt_weight"));
    addField(p, 0, 0, QStringLiteral("Pallet Number"), cboPallet);
    p->addWidget(cmdNewPallet, 0, 2);
    p->addWidget(cmdPrintPallet, 0, 3);
    addField(p, 1, 0, QStringLiteral("Height"), txtPltHeight);
    addField(p, 1, 1, QStringLiteral("Width"), txtPltWidth);
    addField(p, 1, 2, QStringLiteral("Depth"), txtPltDepth);
    addField(p, 1, 3, QStringLiteral("Weight"), txtPltWeight);
    pc->addWidget(fraPallet, 3, 0, 1, 8);
    v->addWidget(fraPalletCarton);

    v->addWidget(makeLabel(fraDetail, QStringLiteral("Carton Item Packed")));
    grdCarton = makeNamed<FlexGrid>(fraDetail, QStringLiteral("grdCarton"));
    v->addWidget(grdCarton, 1);
}

void frmPackCtnItem::wireEvents()
{
    connect(tabPage, &QTabBar::currentChanged, this, [this] { tabPage_Click(); });
    connect(tabInputMethod, &QTabBar::currentChanged, this, [this] { tabInputMethod_Click(); });
    connect(cboClient, &QComboBox::editTextChanged, this, [this] { Client_Typed = true; });
    cboShipmentNo->installEventFilter(this);
    cboPallet->installEventFilter(this);
    txtQty->installEventFilter(this);
    txtBarcode->installEventFilter(this);
    lblBarcode->installEventFilter(this);
    // A double click on an order is one choice: its second click (which the
    // view reports as another click) does not toggle the order back.
    connect(grdSO, &FlexGrid::cellClicked, this, [this] {
        if (std::exchange(Order_Double_Clicked, false))
            return;
        grdSO_Click();
    });
    connect(grdSO, &FlexGrid::cellDoubleClicked, this, [this] { Order_Double_Clicked = true; });
    grdSO->viewport()->installEventFilter(this);
    connect(cmdStatusUpdate, &QPushButton::clicked, this, [this] { cmdStatusUpdate_Click(); });
    connect(cmdPrintCarton, &QPushButton::clicked, this, [this] { cmdPrintCarton_Click(); });
    connect(cmdPrintPallet, &QPushButton::clicked, this, [this] { cmdPrintPallet_Click(); });
    for (int i = 0; i < 3; ++i)
        connect(cmdDate[i], &QPushButton::clicked, this, [this, i] { cmdDate_Click(i); });
    connect(grdOrderItem, &FlexGrid::cellClicked, this, [this] { grdOrderItem_Click(); });
    connect(grdOrderItem, &FlexGrid::cellDoubleClicked, this, [this] { grdOrderItem_DblClick(); });
    connect(grdCarton, &FlexGrid::cellClicked, this, [this] { grdCarton_Click(); });
    connect(grdCarton, &FlexGrid::cellDoubleClicked, this, [this] { grdCarton_DblClick(); });
    connect(cmdAdd, &QPushButton::clicked, this, [this] { cmdAdd_Click(); });
    connect(cmdRemove, &QPushButton::clicked, this, [this] { cmdRemove_Click(); });
    connect(cmdPlusMinus, &QPushButton::clicked, this, [this] { cmdPlusMinus_Click(); });
    connect(cmdNewCarton, &QPushButton::clicked, this, [this] { cmdNewCarton_Click(); });
    connect(cmdNewPallet, &QPushButton::clicked, this, [this] { cmdNewPallet_Click(); });
    connect(cboCarton, &QComboBox::activated, this, [this] { cboCarton_Click(); });
}

void frmPackCtnItem::wireLookups()
{
    cboClient->onDropDown = [this] {
        QString search = Client_Typed ? cboClient->currentText() : QString();
        Select_Client(cboClient, search, QStringLiteral("CODE"));
        Client_Typed = false;
        Load_Data_Identifiers(cboClient->currentText());
    };
    cboCustomer->onDropDown = [this] {
        Select_Customer(cboCustomer, cboClient->currentText(), cboCustomer->currentText(), QStringLiteral("CODE"));
        if (!cboCustomer->currentText().trimmed().isEmpty())
            Load_Picked_Orders();
    };
    cboShipmentNo->onDropDown = [this] {
        Popup_Select_Row(QStringLiteral("SHIP PACK"), cboShipmentNo,
                         {cboClient->currentText(), cboShipmentNo->currentText()});
        // The lookup moves the focus on, which loads the chosen number.
    };
    cboShipMode->onDropDown = [this] { Select_Parameter(QStringLiteral("SHIP MODE"), cboShipMode); };
    cboDriver->onDropDown = [this] { Select_Parameter(QStringLiteral("DRIVER"), cboDriver); };
    cboShipPacking->onDropDown = [this] { Select_Parameter(QStringLiteral("SHIP_PACKING"), cboShipPacking); };
    cboCarrier->onDropDown = [this] {
        Popup_Select_Row(QStringLiteral("ENTITY"), cboCarrier,
                         {cboCarrier->currentText(), QStringLiteral("CARRIER"),
                          Current_Login() ? Current_Login()->User_Group : QString()});
    };
    cboVehicle->onDropDown = [this] {
        Popup_Select_Row(QStringLiteral("EQUIPMENT"), cboVehicle, {QStringLiteral("TRUCK"), cboVehicle->currentText()});
    };
    cboRoute->onDropDown = [this] {
        Popup_Select_Row(QStringLiteral("ROUTE"), cboRoute, {shipment::workingWarehouse(client()), cboRoute->currentText()});
    };
}

bool frmPackCtnItem::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == grdSO->viewport() && event->type() == QEvent::MouseButtonPress)
        Order_Double_Clicked = false;
    if (event->type() == QEvent::FocusOut) {
        if (watched == cboShipmentNo)
            cboShipmentNo_LostFocus();
        else if (watched == cboPallet)
            cboPallet_LostFocus();
    } else if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            if (watched == txtQty) {
                txtQty_Enter();
                return true;
            }
            if (watched == txtBarcode) {
                txtBarcode_Enter();
                return true;
            }
        }
    } else if (event->type() == QEvent::MouseButtonRelease && watched == lblBarcode) {
        lblBarcode_Click();
    }
    return Screen::eventFilter(watched, event);
}

// Loading and life cycle -------------------------------------------------------

void frmPackCtnItem::Form_Load()
{
    Setup_Grids();
    Default_Current_Client(cboClient);
    Load_Data_Identifiers(cboClient->currentText());
    tabPage->setCurrentIndex(0);
    tabPage_Click();
    cmdClear();
    if (tabInputMethod->currentIndex() != 1)
        tabInputMethod->setCurrentIndex(1); // runs the input method's handling
    else
        tabInputMethod_Click();
}

void frmPackCtnItem::Form_Unload()
{
    Close_Report_Window();
}

// The screen takes no function keys: a scanner's keys never save or clear.
int frmPackCtnItem::Form_KeyUp(int)
{
    return 0;
}

void frmPackCtnItem::Setup_Grids()
{
    Setup_Gridbox(QStringLiteral("CARTONITEMPACK1"), 0, grdSO, this);
    Setup_Gridbox(QStringLiteral("CARTONITEMPACK2"), 3, grdOrderItem, this);
    Setup_Gridbox(QStringLiteral("CARTONITEMPACKED"), 3, grdCarton, this);
}

QString frmPackCtnItem::client() const
{
    return cboClient->currentText().trimmed();
}

QString frmPackCtnItem::shipmentNo() const
{
    return cboShipmentNo->currentText().trimmed();
}

bool frmPackCtnItem::packingClosed() const
{
    return lblStatus->text() != kDataEntry;
}

void frmPackCtnItem::tabPage_Click()
{
    Current_Page = currentTabKey(tabPage);
    const bool header = Current_Page == u"HEADER";
    fraClient->setEnabled(header);
    fraHeader->setVisible(header);
    fraDetail->setVisible(Current_Page == u"DETAIL");
}

// Toolbar ------------------------------------------------------------------------

void frmPackCtnItem::cmdClear()
{
    if (Current_Page == u"HEADER")
        Clear_Header();
    for (QLineEdit *box : {txtBarcode, txtItem, txtSize, txtColor, txtClass, txtUnitPrice, txtQty})
        box->clear();
    // The limit belongs to the line that was in the boxes.
    setTag(txtQty, QString());
}

void frmPackCtnItem::cmdGet()
{
    if (cboCustomer->currentText().trimmed().isEmpty()) {
        Show_Message(QStringLiteral("Please specify Customer."), QString(), Msg::Critical);
        return;
    }
    Load_Picked_Orders();
}

void frmPackCtnItem::cmdSave()
{
    if (refuseWhenClosed())
        return;
    if (Current_Page == u"HEADER")
        Update_Shipment_Master();
    else
        Update_Shipment_Package(true);
}

void frmPackCtnItem::cmdDelete()
{
    // A shipment packing is not deleted from this screen.
}

void frmPackCtnItem::cmdPrint()
{
    Print_Packing_List(false);
}

void frmPackCtnItem::cmdPreview()
{
    Print_Packing_List(true);
}

// Header -------------------------------------------------------------------------

void frmPackCtnItem::Clear_Header()
{
    for (LookupCombo *c : {cboCustomer, cboShipmentNo, cboCarrier, cboDriver, cboRoute, cboShipMode}) {
        c->clear();
        c->setCurrentText(QString());
    }
    for (LookupCombo *c : {cboVehicle, cboContainer}) {
        c->setCurrentIndex(-1);
        c->setCurrentText(QString());
    }
    dtpDate->setDate(QDate::currentDate());
    Show_Status(kDataEntry);
    Packing_Stored = false;
    for (QLineEdit *box : txtDate)
        box->clear();
    m_transport.clear();
    grdSO->setRows(grdSO->FixedRows());
    grdOrderItem->setRows(grdOrderItem->FixedRows());
    grdCarton->setRows(grdCarton->FixedRows());
    Clear_Packing_Fields();
    // Scanned values belong to the packing they were scanned for.
    Clear_Scanned_Values();
    Set_Control_Enabled(cboClient, true, 1);
}

void frmPackCtnItem::Clear_Packing_Fields()
{
    for (LookupCombo *c : {cboCarton, cboShipPacking, cboPallet}) {
        c->clear();
        c->setCurrentText(QString());
    }
    m_box.clear();
    m_pallet.clear();
}

// The status shown decides the close/reopen button and what a closed
// packing no longer offers: saves, attaching and packing.
void frmPackCtnItem::Show_Status(const QString &status)
{
    lblStatus->setText(status);
    const bool closed = packingClosed();
    cmdStatusUpdate->setText(Translate(closed ? QStringLiteral("Reopen Shipment Packing")
                                              : QStringLiteral("Close Shipment Packing")));
    setToolbarLetters(closed ? kClosedLetters : kLetters);
    if (isLoaded() && isVisible())
        Set_Toolbar(formName(), windowTitle(), toolbarLetters());
    for (QWidget *w : std::initializer_list<QWidget *>{cmdAdd, cmdRemove, txtQty, cmdNewCarton, cmdNewPallet})
        w->setEnabled(!closed);
    if (isLoaded())
        tabInputMethod_Click();
}

bool frmPackCtnItem::refuseWhenClosed()
{
    if (!packingClosed())
        return false;
    Show_Message(QStringLiteral("Error! Shipment packing is closed."), shipmentNo(), Msg::Critical);
    return true;
}

void frmPackCtnItem::cboShipmentNo_LostFocus()
{
    if (shipmentNo().isEmpty())
        return;
    Load_Shipment();
}

void frmPackCtnItem::Load_Shipment()
{
    if (shipmentNo() != Loaded_Number)
        Clear_Scanned_Values();
    Loaded_Number = shipmentNo();
    const bool storedOnView = Packing_Stored;
    const auto rows = ExecuteSQL(Procedure_Call_Text(QStringLiteral("shipment_packing_get"))
                                     .arg(cboClient->currentText(), C)
                                     .arg(cboShipmentNo->currentText(), C));
    Packing_Stored = rows && rows->rowCount() > 0;
    if (Packing_Stored) {
        cboCustomer->setCurrentText(rows->text(0, u"Customer"));
        dtpDate->setDate(rows->value(0, u"ship_date").toDate());
        cboCarrier->setCurrentText(rows->text(0, u"Carrier"));
        // The stored transport data are shown, so that a save keeps them.
        cboVehicle->setCurrentText(rows->text(0, u"vehicle"));
        cboRoute->setCurrentText(rows->text(0, u"route"));
        cboDriver->setCurrentText(rows->text(0, u"driver"));
        txtDate[0]->setText(dateText(rows->value(0, u"despatch_date")));
        txtDate[1]->setText(dateText(rows->value(0, u"ETD")));
        txtDate[2]->setText(dateText(rows->value(0, u"eta")));
        cboShipMode->setCurrentText(rows->text(0, u"ship_mode"));
        cboContainer->setCurrentText(rows->text(0, u"Container"));
        m_transport.load(*rows);
        shipment::listPackages(*rows, cboPallet, cboCarton);
        Show_Status(rows->text(0, u"Status"));
    } else if (rows && storedOnView) {
        // A number the database does not know is a new packing: it never takes
        // the header and cartons of the stored packing shown before (what was
        // typed for it stays); the customer stays.
        for (LookupCombo *c : {cboCarrier, cboVehicle, cboDriver, cboRoute, cboShipMode, cboContainer}) {
            c->setCurrentIndex(-1);
            c->setCurrentText(QString());
        }
        for (QLineEdit *box : txtDate)
            box->clear();
        m_transport.clear();
        dtpDate->setDate(QDate::currentDate());
        Clear_Packing_Fields();
        Show_Status(kDataEntry);
    }
    Load_Picked_Orders();
    Load_Order_Items();
    if (cboCarton->count() > 0) {
        cboCarton->setCurrentIndex(0);
        cboCarton_Click();
    } else {
        cboCarton->setCurrentIndex(-1);
        cboCarton->setCurrentText(QString());
    }
    Load_Carton_Items();
    // The chosen carton's own pallet stays chosen (its package data selected
    // it), so that the next package save does not move the carton.
    if (cboCarton->currentText().trimmed().isEmpty())
        cboPallet->setCurrentIndex(cboPallet->count() > 0 ? 0 : -1);
    Set_Control_Enabled(cboClient, false, 1);
}

void frmPackCtnItem::Load_Picked_Orders()
{
    grdSO->setRows(grdSO->FixedRows());
    Load_Grid(grdSO, Procedure_Call_Text(QStringLiteral("sales_order_picked_get"))
                         .arg(cboClient->currentText(), C)
                         .arg(cboCustomer->currentText(), C)
                         .arg(cboShipmentNo->currentText(), C));
    const QString number = cboShipmentNo->currentText();
    if (number.trimmed().isEmpty())
        return;
    for (int r = 1; r < grdSO->Rows(); ++r)
        if (grdSO->TextMatrix(r, 3) == number)
            grdSO->setTextMatrix(r, 0, QStringLiteral("Y"));
}

void frmPackCtnItem::grdSO_Click()
{
    if (grdSO->Rows() <= 1)
        return;
    if (shipmentNo().isEmpty()) {
        if (askBox(Translate(QStringLiteral("New Packing Reference?")), Msg::YesNo | Msg::Question) != Msg::Yes)
            return;
        const int row = grdSO->Row();
        const QString number = Get_Next_Document_Id(shipment::workingWarehouse(client()), QStringLiteral("SHIPMENT_NO"));
        if (number.trimmed().isEmpty())
            return;
        cboShipmentNo->setCurrentText(number);
        Update_Shipment_Master();
        // Attach only to a packing the save created; a refused one keeps no number.
        if (!Packing_Stored) {
            cboShipmentNo->setCurrentText(QString());
            return;
        }
        if (row < grdSO->Rows())
            grdSO->setRow(row);
    }
    if (refuseWhenClosed())
        return;
    const int row = grdSO->Row();
    if (row < 1 || row >= grdSO->Rows())
        return;
    const QString flag = grdSO->TextMatrix(row, 0) == u"Y" ? QStringLiteral("N") : QStringLiteral("Y");
    grdSO->setTextMatrix(row, 0, flag);
    const Result_Protocol answer = Result_Protocol::of(ExecuteSQL(Procedure_Call_Text(QStringLiteral("so_picked_shipment_no_update"))
                                     .arg(signedOnUserId(), C)
                                     .arg(cboClient->currentText(), C)
                                     .arg(cboCustomer->currentText(), C)
                                     .arg(grdSO->TextMatrix(row, 1), C)
                                     .arg(grdSO->TextMatrix(row, 2), C)
                                     .arg(cboShipmentNo->currentText(), C)
                                     .arg(flag, C)));
    // Without an answer the marks show what is stored, not the toggled flag.
    if (!answer.answered) {
        Load_Picked_Orders();
        return;
    }
    if (answer.SQLstatus != 0) {
        // The marks show what is stored, not the refused change.
        Load_Picked_Orders();
        Show_Message(answer.sqlmsg, answer.sqlmsg2, Msg::Critical);
    }
    Load_Order_Items();
}

void frmPackCtnItem::Update_Shipment_Master()
{
    const Result_Protocol answer = Result_Protocol::of(ExecuteSQL(Procedure_Call_Text(QStringLiteral("shipment_packing_master_update"))
                                     .arg(signedOnUserId(), C)
                                     .arg(cboClient->currentText(), C)
                                     .arg(cboShipmentNo->currentText(), C)
                                     .arg(cboCustomer->currentText(), C)
                                     .arg(dtpDate->date(), DATE)
                                     .arg(cboCarrier->currentText(), C)
                                     .arg(cboVehicle->currentText(), C)
                                     .arg(cboDriver->currentText(), C)
                                     .arg(cboRoute->currentText(), C)
                                     .arg(txtDate[0]->text(), DATE)
                                     .arg(txtDate[1]->text(), DATE)
                                     .arg(txtDate[2]->text(), DATE)
                                     .arg(cboShipMode->currentText(), C)
                                     .arg(m_transport.text(QStringLiteral("AWB")), C)
                                     .arg(m_transport.text(QStringLiteral("hawb")), C)
                                     .arg(m_transport.text(QStringLiteral("bill_of_lading")), C)
                                     .arg(m_transport.text(QStringLiteral("VESSEL")), C)
                                     .arg(m_transport.text(QStringLiteral("voyage_no")), C)
                                     .arg(cboContainer->currentText(), C)
                                     .arg(m_transport.text(QStringLiteral("Remark")), C)));
    if (!answer.answered)
        return;
    const int status = answer.SQLstatus;
    Show_Message(answer.sqlmsg, answer.sqlmsg2, status == 0 ? Msg::Information : Msg::Critical);
    const QString number = answer.text(u"shipment_no");
    // A refused save keeps what was typed for a correction.
    if (status < 0)
        return;
    cboShipmentNo->setCurrentText(number);
    cboShipmentNo_LostFocus();
}

void frmPackCtnItem::Update_Shipment_Package(bool showSuccess)
{
    if (refuseWhenClosed())
        return;
    const Result_Protocol answer = Result_Protocol::of(ExecuteSQL(Procedure_Call_Text(QStringLiteral("shipment_packing_data_update"))
                                     .arg(signedOnUserId(), C)
                                     .arg(cboClient->currentText(), C)
                                     .arg(cboShipmentNo->currentText(), C)
                                     .arg(cboPallet->currentText(), C)
                                     .arg(m_pallet.text(QStringLiteral("plt_height")), C)
                                     .arg(m_pallet.text(QStringLiteral("plt_depth")), C)
                                     .arg(m_pallet.text(QStringLiteral("plt_width")), C)
                                     .arg(m_pallet.text(QStringLiteral("plt_weight")), C)
                                     .arg(cboCarton->currentText(), C)
                                     .arg(m_box.text(QStringLiteral("box_height")), C)
                                     .arg(m_box.text(QStringLiteral("box_depth")), C)
                                     .arg(m_box.text(QStringLiteral("box_width")), C)
                                     .arg(m_box.text(QStringLiteral("box_weight")), C)
                                     .arg(m_box.text(QStringLiteral("pack_id")), C)
                                     .arg(cboShipPacking->currentText(), C)));
    if (!answer.answered)
        return;
    const int status = answer.SQLstatus;
    if (status < 0)
        Show_Message(answer.sqlmsg, answer.sqlmsg2, Msg::Critical);
    else if (showSuccess)
        Show_Message(answer.sqlmsg, answer.sqlmsg2, Msg::Information);
    cboCarton_Click();
}

void frmPackCtnItem::cmdStatusUpdate_Click()
{
    Change_Status();
}

void frmPackCtnItem::Change_Status()
{
    const bool open = lblStatus->text() == kDataEntry;
    const QString question = open ? QStringLiteral("Close Shipment Packing?") : QStringLiteral("Reopen Shipment Packing?");
    if (askBox(Translate(question), Msg::YesNo | Msg::Question) != Msg::Yes)
        return;
    const Result_Protocol answer = Result_Protocol::of(ExecuteSQL(Procedure_Call_Text(open ? QStringLiteral("shipment_packing_close")
                                                          : QStringLiteral("shipment_packing_reopen"))
                                     .arg(cboClient->currentText(), C)
                                     .arg(cboShipmentNo->currentText(), C)
                                     .arg(signedOnUserId(), C)));
    if (answer.answered) {
        const int status = answer.SQLstatus;
        // A refusal keeps the status shown and says so as a refusal.
        if (status >= 0 && answer.rows.hasColumn(u"Status"))
            Show_Status(answer.text(u"Status"));
        Show_Message(answer.sqlmsg, answer.sqlmsg2, status < 0 ? Msg::Critical : Msg::Information);
    }
    Show_Status(lblStatus->text());
}

void frmPackCtnItem::Print_Packing_List(bool preview)
{
    if (client().isEmpty()) {
        titledBox(QStringLiteral("Invalid Client!"), Msg::Critical);
        Set_Focus_Safe(cboClient);
        return;
    }
    if (shipmentNo().isEmpty()) {
        titledBox(QStringLiteral("Invalid Shipment Packing Reference!"), Msg::Critical);
        Set_Focus_Safe(cboShipmentNo);
        return;
    }
    {
        WaitCursor wait;
        ReportClass &report = Report_Engine();
        report.reportName(Get_Report_Template(cboClient->currentText(), QStringLiteral("REPORT_TEMPLATE_PACKING"),
                                              QString(), true));
        report.Parm_List(1, client());
        report.Parm_List(2, shipmentNo());
        report.Parm_List(3, signedOnUserId());
        if (preview)
            report.Preview_Report();
        else
            report.Print_Report();
    }
    if (lblStatus->text() == kDataEntry
        && askBox(Translate(QStringLiteral("Closing Shipment?")), Msg::YesNo | Msg::Question) == Msg::Yes)
        Change_Status();
    // The questions took the focus: the preview comes back in front of the main window.
    if (preview)
        if (QWidget *window = Report_Engine().Report_Window()) {
            window->raise();
            window->activateWindow();
        }
}

void frmPackCtnItem::cmdPrintCarton_Click()
{
    Print_Label(QStringLiteral("LABEL_SHIP_PACK_CARTON"), cboCarton->currentText());
}

void frmPackCtnItem::cmdPrintPallet_Click()
{
    Print_Label(QStringLiteral("LABEL_SHIP_PACK_PALLET"), cboPallet->currentText());
}

void frmPackCtnItem::Print_Label(const QString &templateCode, const QString &number)
{
    if (client().isEmpty() || shipmentNo().isEmpty() || number.trimmed().isEmpty())
        return;
    ReportClass &report = Report_Engine();
    report.reportName(Get_Report_Template(cboClient->currentText(), templateCode, QString(), true));
    report.Parm_List(1, client());
    report.Parm_List(2, shipmentNo());
    report.Parm_List(3, number);
    // Only the support user (a setting, not a built-in ID) previews labels.
    if (isSupportUser())
        report.Preview_Report();
    else
        report.Print_Report();
}

void frmPackCtnItem::cmdDate_Click(int index)
{
    const QPoint at = txtDate[index]->mapTo(this, QPoint(0, 0));
    Popup_Date_Select(txtDate[index]->text(), txtDate[index], {at.x() * 15, at.y() * 15});
}

} // namespace wms

#include "moc_frmPackCtnItem.cpp"
