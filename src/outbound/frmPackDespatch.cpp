// The packing list screen: construction, the header (client, customer,
// shipment packing, order type and order), the order lines still to pack,
// the transport data dialog, closing and printing. The packing frame
// (pallets, packages, packing lines) is in frmPackDespatchLines.cpp.
#include "outbound/frmPackDespatch.h"

#include "outbound/DespatchHelpers.h"
#include "outbound/OutboundKit.h"
#include "outbound/SOEntryHelpers.h"
#include "outbound/ShipmentHelpers.h"

#include "core/Executor.h"
#include "core/FlexGrid.h"
#include "core/FormProtocol.h"
#include "core/LookupCombo.h"
#include "core/ScreenKit.h"
#include "core/ScreenRegistry.h"
#include "core/SqlValue.h"
#include "core/Tag.h"
#include "core/WaitCursor.h"
#include "output/DocumentPrint.h"
#include "output/ReportClass.h"
#include "pickers/GridFill.h"
#include "pickers/GridLayout.h"
#include "pickers/ListHelpers.h"
#include "pickers/Lookup.h"

#include <QDateEdit>
#include <QDialog>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStringList>
#include <QTabBar>
#include <QVBoxLayout>

#include <memory>

namespace wms {

WMS_REGISTER_FORM(frmPackDespatch);

using namespace TypeCode;
using namespace soentry;
using namespace outbound;
using namespace shipment;

namespace {

const QString kLetters = QStringLiteral("CPVS");

} // namespace

frmPackDespatch::frmPackDespatch(QWidget *parent)
    : Screen(parent)
{
    setObjectName(QStringLiteral("frmPackDespatch"));
    setWindowTitle(QStringLiteral("Packing List"));
    setToolbarLetters(kLetters);
    setCaptionFromStatusBar(true);
    buildHeader();
    buildPacking();
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(fraClient);
    layout->addWidget(fraPacking, 1);
    wireEvents();
}

void frmPackDespatch::buildHeader()
{
    fraClient = makeNamed<QGroupBox>(this, QStringLiteral("fraClient"));
    auto *g = new QGridLayout(fraClient);
    cboClient = makeCombo(fraClient, QStringLiteral("cboClient"));
    txtClientName = makeLineEdit(fraClient, QStringLiteral("txtClientName"));
    makeReadOnly(txtClientName);
    cboCustomer = makeCombo(fraClient, QStringLiteral("cboCustomer"));
    cboPacking = makeCombo(fraClient, QStringLiteral("cboPacking"));
    cboOrderNo = makeCombo(fraClient, QStringLiteral("cboOrderNo"));
    for (LookupCombo *c : {cboCustomer, cboPacking, cboOrderNo})
        upperCaseTyping(c);
    tabOrderType = makeNamed<QTabBar>(fraClient, QStringLiteral("tabOrderType"));
    despatch::addTab(tabOrderType, QStringLiteral("Sales Orders"), QStringLiteral("SO"));
    despatch::addTab(tabOrderType, QStringLiteral("Delivery Order"), QStringLiteral("DO"));
    dtpDate = makeNamed<QDateEdit>(fraClient, QStringLiteral("dtpDate"));
    setupDateBox(dtpDate, false);
    txtRemark = makeLineEdit(fraClient, QStringLiteral("txtRemark"));
    lblStatus = makeLabel(fraClient, kDataEntry, QStringLiteral("lblStatus"));
    cmdShippingData = button(fraClient, "cmdShippingData", QStringLiteral("Shipment Details"),
                             QStringLiteral("Update Shipment Info"));
    cmdClose = button(fraClient, "cmdClose", QStringLiteral("Close Packing"), QStringLiteral("Close Shipment Packing"));
    addField(g, 0, 0, QStringLiteral("Client"), cboClient);
    g->addWidget(txtClientName, 0, 2, 1, 2);
    addField(g, 1, 0, QStringLiteral("Customer"), cboCustomer);
    addField(g, 1, 1, QStringLiteral("Shipment Packing No"), cboPacking);
    g->addWidget(tabOrderType, 2, 0, 1, 2);
    addField(g, 3, 0, QStringLiteral("Delivery Note"), cboOrderNo);
    addField(g, 3, 1, QStringLiteral("Shipment Date"), dtpDate);
    addField(g, 4, 0, QStringLiteral("Remark"), txtRemark, 2);
    addField(g, 5, 0, QStringLiteral("Status"), lblStatus);
    g->addWidget(cmdShippingData, 5, 2);
    g->addWidget(cmdClose, 5, 3);
}

void frmPackDespatch::wireEvents()
{
    upperCaseTyping(cboClient);
    connect(cboClient, &QComboBox::editTextChanged, this, [this] { Client_Typed = true; });
    cboClient->onDropDown = [this] {
        if (!Client_Typed)
            cboClient->setCurrentText(QString());
        QString search = cboClient->currentText();
        Select_Client(cboClient, search, QStringLiteral("CODE"), txtClientName, false);
        Client_Typed = false;
    };
    cboCustomer->onDropDown = [this] {
        Select_Customer(cboCustomer, cboClient->currentText(), cboCustomer->currentText(), QStringLiteral("CODE"));
    };
    cboOrderNo->onDropDown = [this] { cboOrderNo_DropDown(); };
    cboPacking->onDropDown = [this] { cboPacking_DropDown(); };
    cboShipPack->onDropDown = [this] { Select_Parameter(QStringLiteral("SHIP_PACKING"), cboShipPack); };
    connect(cmdShippingData, &QPushButton::clicked, this, [this] { cmdShippingData_Click(); });
    connect(cmdClose, &QPushButton::clicked, this, [this] { cmdClose_Click(); });
    connect(grdOrderItem, &FlexGrid::cellClicked, this, [this] { grdOrderItem_Click(); });
    connect(grdCarton, &FlexGrid::cellClicked, this, [this] { grdCarton_Click(); });
    connect(cmdNewPallet, &QPushButton::clicked, this, [this] { cmdNewPallet_Click(); });
    connect(cboCarton, &QComboBox::activated, this, [this] { cboCarton_Click(); });
    connect(cmdAdd, &QPushButton::clicked, this, [this] { cmdAdd_Click(); });
    connect(cmdRemove, &QPushButton::clicked, this, [this] { cmdRemove_Click(); });
    cboPallet->installEventFilter(this);
    cboCarton->installEventFilter(this);
}

bool frmPackDespatch::eventFilter(QObject *watched, QEvent *event)
{
    if (userLeftField(event, Reading_Lists)) {
        if (watched == cboPallet)
            cboPallet_LostFocus();
        else if (watched == cboCarton)
            cboCarton_LostFocus();
    }
    return Screen::eventFilter(watched, event);
}

// Life cycle ---------------------------------------------------------------------

void frmPackDespatch::Form_Load()
{
    Setup_Gridbox(QStringLiteral("DELVRYPACKITEM"), 4, grdOrderItem, this);
    Setup_Gridbox(QStringLiteral("DELVRYPACKCTN"), 4, grdCarton, this);
    Default_Current_Client(cboClient, txtClientName);
    Client_Typed = false;
    Opened_Time = QDateTime::currentDateTime();
    // Until a packing is chosen or the transport data is entered, lines carry today's despatch date.
    Packing_Transport.Despatch_Date = QDate::currentDate();
    cmdClear();
}

void frmPackDespatch::Form_Activate()
{
    Set_Toolbar(formName(), windowTitle(), kLetters);
}

QString frmPackDespatch::orderType() const
{
    return despatch::tabKey(tabOrderType);
}

// Toolbar ------------------------------------------------------------------------

void frmPackDespatch::cmdClear()
{
    cboCustomer->clear();
    cboCustomer->setCurrentText(QString());
    cboPacking->clear();
    cboPacking->setCurrentText(QString());
    lblStatus->setText(kDataEntry);
    dtpDate->setDate(QDate::currentDate());
    // The next packing starts without the previous one's transport data.
    Packing_Transport = Transport{};
    Packing_Transport.Despatch_Date = QDate::currentDate();
    for (LookupCombo *c : {cboOrderNo, cboCarton, cboPallet}) {
        c->clear();
        c->setCurrentText(QString());
    }
    resetGrid(grdOrderItem);
    resetGrid(grdCarton);
    Previous_Item_Row = Previous_Carton_Row = 0;
    clearOrderLine();
    Lines_Order.clear();
    txtRemark->clear();
    txtNumPack->setText(QStringLiteral("1"));
    for (QLineEdit *e : {txtBoxHeight, txtBoxDepth, txtBoxWidth, txtBoxWeight, txtPltHeight, txtPltDepth, txtPltWidth,
                         txtPltWeight})
        e->clear();
    tabOrderType->setEnabled(true);
    Packing_Shown = false;
}

void frmPackDespatch::cmdPrint()
{
    Print_Packing_List(false);
}

void frmPackDespatch::cmdPreview()
{
    Print_Packing_List(true);
}

// Orders and their lines still to pack ---------------------------------------------------

void frmPackDespatch::cboOrderNo_DropDown()
{
    if (orderType() == u"SO")
        Popup_Select_Row(QStringLiteral("SALESORDER"), cboOrderNo,
                         {cboClient->currentText(), cboOrderNo->currentText(), QString(), QString(), QString(),
                          QStringLiteral("PICKING")});
    else
        Popup_Select_Row(QStringLiteral("DELIVERY ORDER"), cboOrderNo,
                         {cboClient->currentText(), cboOrderNo->currentText(), QStringLiteral("DO"), QString(),
                          cboCustomer->currentText()});
    Load_Order_Lines();
}

void frmPackDespatch::Load_Order_Lines()
{
    resetGrid(grdOrderItem);
    Previous_Item_Row = 0;
    // An order line chosen for another order is never packed into this one.
    const QString order = orderType() + u'~' + cboOrderNo->currentText().trimmed();
    if (order != Lines_Order)
        clearOrderLine();
    Lines_Order = order;
    if (cboOrderNo->currentText().trimmed().isEmpty())
        return;
    const QString type = orderType();
    QString procedure;
    if (type == u"DO")
        procedure = QStringLiteral("do_packing_pending_get");
    else if (type == u"SO")
        procedure = QStringLiteral("shipment_packing_salesorder_get");
    else
        return;
    const auto rows = ExecuteSQL(Procedure_Call_Text(procedure).arg(cboClient->currentText(), C).arg(cboOrderNo->currentText(), C));
    static const char16_t *const columns[] = {u"order_line", u"row_id", u"Rec_Num", u"Item_No", u"UOM", u"pend_qty",
                                              u"Grade", u"batch", u"lot", u"Expiry", u"Prod_Date", u"Item_Size",
                                              u"Item_Color", u"Item_Class", u"Supplier", u"custom_lot"};
    for (int r = 0; rows && r < rows->rowCount(); ++r) {
        const double pending = rows->value(r, u"pend_qty").toDouble();
        cboCustomer->setCurrentText(rows->text(r, u"Customer"));
        const int tab = Find_Tab(rows->text(r, u"source_document"), tabOrderType) - 1;
        tabOrderType->setCurrentIndex(tab < 0 ? 0 : tab);
        tabOrderType->setEnabled(false);
        if (pending == 0)
            continue;
        QStringList cells;
        for (const char16_t *name : columns)
            cells << (rows->hasColumn(name) ? gridCellText(rows->value(r, name)) : QString());
        grdOrderItem->AddItem(cells.join(u'\t'));
    }
    Lines_Order = orderType() + u'~' + cboOrderNo->currentText().trimmed();
    fixTitleRow(grdOrderItem);
}

// Choosing a shipment packing -------------------------------------------------------------

void frmPackDespatch::cboPacking_DropDown()
{
    Popup_Select_Row(QStringLiteral("SHIP PACK"), cboPacking, {cboClient->currentText(), cboPacking->currentText()});
    Load_Packing();
}

void frmPackDespatch::Load_Packing()
{
    if (cboPacking->currentText().trimmed().isEmpty())
        return;
    ReadingLists reading(Reading_Lists);
    const auto rows = ExecuteSQL(Procedure_Call_Text(QStringLiteral("shipment_packing_get"))
                                     .arg(cboClient->currentText(), C)
                                     .arg(cboPacking->currentText(), C));
    if (rows && rows->rowCount() > 0) {
        // The stored transport data, so that the next line saved keeps it.
        Transport t;
        t.Carrier = col(rows, u"Carrier");
        t.Container = col(rows, u"Container");
        t.Vehicle = col(rows, u"vehicle");
        t.Route = col(rows, u"route");
        t.Driver = col(rows, u"driver");
        t.Despatch_Date = answeredDate(rows, u"despatch_date");
        if (!t.Despatch_Date.isValid())
            t.Despatch_Date = QDate::currentDate();
        t.AWB_No = col(rows, u"AWB");
        t.HAWB_No = col(rows, u"hawb");
        t.BL_No = col(rows, u"bill_of_lading");
        t.Vessel = col(rows, u"VESSEL");
        t.Voyage = col(rows, u"voyage_no");
        t.Ship_Mode = col(rows, u"ship_mode");
        Packing_Transport = t;
        cboCustomer->setCurrentText(col(rows, u"Customer"));
        showDate(dtpDate, answeredDate(rows, u"ship_date"));
        lblStatus->setText(col(rows, u"Status"));
        txtRemark->setText(col(rows, u"Remark"));
        const int tab = Find_Tab(col(rows, u"source_document"), tabOrderType) - 1;
        tabOrderType->setCurrentIndex(tab < 0 ? 0 : tab);
        cboOrderNo->clear();
        cboOrderNo->addItem(col(rows, u"Order_No"));
        listPackages(*rows, cboPallet, cboCarton);
        Packing_Shown = true;
    } else if (rows && Packing_Shown) {
        // A number the database does not know is a new packing: its lines never
        // go out with the transport data, pallets and cartons of the stored
        // packing shown before; the customer and order stay.
        Packing_Transport = Transport{};
        Packing_Transport.Despatch_Date = QDate::currentDate();
        lblStatus->setText(kDataEntry);
        txtRemark->clear();
        for (LookupCombo *c : {cboCarton, cboPallet}) {
            c->clear();
            c->setCurrentText(QString());
        }
        for (QLineEdit *e : {txtBoxHeight, txtBoxDepth, txtBoxWidth, txtBoxWeight, txtPltHeight, txtPltDepth,
                             txtPltWidth, txtPltWeight})
            e->clear();
        Packing_Shown = false;
    }
    if (cboOrderNo->count() > 0)
        cboOrderNo->setCurrentIndex(0);
    Load_Order_Lines();
    if (cboCarton->count() > 0) {
        cboCarton->setCurrentIndex(0);
        cboCarton_Click();
    }
    Load_Carton_Lines();
}

// Transport data dialog -----------------------------------------------------------------

void frmPackDespatch::cmdShippingData_Click()
{
    std::unique_ptr<QWidget> dialog(ScreenRegistry::instance().create(QStringLiteral("frmDeliveryData")));
    auto *dlg = qobject_cast<QDialog *>(dialog.get());
    if (!dlg)
        return;
    const Transport &t = Packing_Transport;
    setChildText(dlg, "txtClient", cboClient->currentText());
    setChildText(dlg, "txtSalesOrder", cboOrderNo->currentText());
    setChildText(dlg, "txtCustomer", cboCustomer->currentText());
    setChildText(dlg, "cboCarrier", t.Carrier);
    setChildText(dlg, "cboContainer", t.Container);
    setChildText(dlg, "cboVehicle", t.Vehicle);
    setChildText(dlg, "cboRoute", t.Route);
    setChildText(dlg, "cboDriver", t.Driver);
    setTag(dlg, cboClient->currentText());
    setChildText(dlg, "txtAWB", t.AWB_No);
    setChildText(dlg, "txtHAWB", t.HAWB_No);
    setChildText(dlg, "txtBL", t.BL_No);
    setChildText(dlg, "txtVessel", t.Vessel);
    setChildText(dlg, "txtVoyage", t.Voyage);
    setChildText(dlg, "cboShipMode", t.Ship_Mode);
    auto *despatchBox = dlg->findChild<QDateEdit *>(QStringLiteral("dtpDespatch"));
    if (auto *form = dynamic_cast<FormBase *>(dlg))
        form->Load();
    // The dialog shows the packing's despatch date, not a new one.
    if (despatchBox && t.Despatch_Date.isValid())
        despatchBox->setDate(t.Despatch_Date);
    dlg->exec();
    auto *abort = dlg->findChild<QPushButton *>(QStringLiteral("cmdAbort"));
    if (!abort || Tag(abort) != u"N")
        return;
    Transport back;
    back.Carrier = childText(dlg, "cboCarrier");
    back.Container = childText(dlg, "cboContainer");
    back.Vehicle = childText(dlg, "cboVehicle");
    back.Route = childText(dlg, "cboRoute");
    back.Driver = childText(dlg, "cboDriver");
    back.AWB_No = childText(dlg, "txtAWB");
    back.HAWB_No = childText(dlg, "txtHAWB");
    back.BL_No = childText(dlg, "txtBL");
    back.Vessel = childText(dlg, "txtVessel");
    back.Voyage = childText(dlg, "txtVoyage");
    back.Ship_Mode = childText(dlg, "cboShipMode");
    back.Despatch_Date = despatchBox ? despatchBox->date() : t.Despatch_Date;
    Packing_Transport = back;
}

// Close and print ---------------------------------------------------------------------

void frmPackDespatch::cmdClose_Click()
{
    closeShipmentPacking(cboClient->currentText(), cboPacking->currentText(), lblStatus);
}

void frmPackDespatch::Print_Packing_List(bool preview)
{
    const QString client = cboClient->currentText().trimmed();
    const QString packing = cboPacking->currentText().trimmed();
    if (client.isEmpty()) {
        box(QStringLiteral("Invalid Client!"), Msg::Critical);
        cboClient->setFocus();
        return;
    }
    if (packing.isEmpty()) {
        box(QStringLiteral("Invalid Shipment Packing Reference!"), Msg::Critical);
        cboPacking->setFocus();
        return;
    }
    const QString templateName =
        Get_Report_Template(cboClient->currentText(), QStringLiteral("REPORT_TEMPLATE_PACKING"), QString(), true);
    WaitCursor wait;
    ReportClass &report = Report_Engine();
    report.reportName(templateName);
    report.Parm_List(1, client);
    report.Parm_List(2, packing);
    report.Parm_List(3, userId());
    if (preview)
        report.Preview_Report();
    else
        report.Print_Report();
}

} // namespace wms

#include "moc_frmPackDespatch.cpp"
