// The sales order screen: construction, the pages and tabs, the settings,
// Clear and Get, and the buttons the order status switches.
#include "outbound/frmSOEntry.h"
#include "core/Messages.h"
#include "core/ResultSet.h"
#include "core/Session.h"
#include "outbound/SalesOrderRules.h"


#include "core/Config.h"
#include "core/ControlState.h"
#include "core/DateBoxes.h"
#include "core/Executor.h"
#include "core/FlexGrid.h"
#include "core/FormProtocol.h"
#include "core/LookupCombo.h"
#include "core/ScreenKit.h"
#include "core/ScreenRegistry.h"
#include "core/SqlValue.h"
#include "core/Tag.h"
#include "core/ValueHelpers.h"
#include "output/MailAdvice.h"
#include "pickers/DialogOpeners.h"
#include "pickers/GridLayout.h"
#include "pickers/ListHelpers.h"
#include "pickers/Lookup.h"
#include "pickers/MasterCombos.h"
#include "pickers/MasterReads.h"
#include "pickers/ProductConfig.h"
#include "pickers/StockFigures.h"
#include "session/SessionGlobals.h"

#include <QApplication>
#include <QCheckBox>
#include <QDate>
#include <QDateEdit>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTabBar>
#include <QVBoxLayout>

#include <cmath>

namespace wms {

WMS_REGISTER_FORM(frmSOEntry);

using namespace TypeCode;
using salesorder::kDataEntry;

namespace {

// The index (from 0) of the tab with that key; -1 when none has it.
int tabIndexOfKey(const QString &key, const QTabBar *tabs)
{
    for (int i = 0; i < tabs->count(); ++i)
        if (tabs->tabData(i).toString().compare(key, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

} // namespace

frmSOEntry::frmSOEntry(QWidget *parent)
    : Screen(parent)
{
    setObjectName(QStringLiteral("frmSOEntry"));
    setWindowTitle(QStringLiteral("Sales Order Entry"));
    setToolbarLetters(QStringLiteral("CDGVPSO"));
    setCaptionFromStatusBar(true);

    buildKeyArea();
    buildHeaderPage();
    buildDetailPage();
    buildActions();
    bindHeaderFields();

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(fraSOheader);
    layout->addWidget(tabPage);
    layout->addWidget(fraHeader, 1);
    layout->addWidget(fraDetail, 1);
    auto *actions = new QHBoxLayout;
    for (QPushButton *b : {cmdRelease, cmdPickAssign, cmdDO, cmdInvoice, cmdDespatchLabel, cmdDliveryASNFile,
                           cmdDeliveryData, cmdFileAttachment, cmdSODuplicate, cmdSODetailCopy})
        actions->addWidget(b);
    actions->addStretch(1);
    layout->addLayout(actions);
    fraDetail->setVisible(false);
    wireEvents();
}

void frmSOEntry::bindHeaderFields()
{
    m_header.bind(txtReference, QStringLiteral("reference_no"))
        .bind(txtCustPO, QStringLiteral("customer_po_no"))
        .bind(txtInvoice, QStringLiteral("invoice_no"))
        .bind(txtConsignment, QStringLiteral("consignment_no"))
        .bind(lblPickedBy, QStringLiteral("picked_by"))
        .bind(lblUpdateBy, QStringLiteral("updated_by"))
        .bind(txtSealID, QStringLiteral("seal_id"))
        .bind(txtPhone, QStringLiteral("telephone"))
        .bind(txtContact, QStringLiteral("Contact"))
        .bind(txtBill_To, QStringLiteral("bill_to"))
        .bind(txtBill_Street, QStringLiteral("bill_street"))
        .bind(txtBill_Bldg, QStringLiteral("bill_bldg"))
        .bind(txtBill_Street3, QStringLiteral("bill_street3"))
        .bind(txtBill_Town, QStringLiteral("bill_town"))
        .bind(txtBill_State, QStringLiteral("bill_state"))
        .bind(txtBill_Country, QStringLiteral("bill_country"))
        .bind(txtBill_PostCode, QStringLiteral("bill_postcode"))
        .bind(txtDlvr_to, QStringLiteral("dlvr_to"))
        .bind(txtDlvr_Street, QStringLiteral("dlvr_street"))
        .bind(txtDlvr_Bldg, QStringLiteral("dlvr_bldg"))
        .bind(txtDlvr_Street3, QStringLiteral("dlvr_street3"))
        .bind(txtDlvr_Town, QStringLiteral("dlvr_town"))
        .bind(txtDlvr_State, QStringLiteral("dlvr_state"))
        .bind(txtDlvr_Country, QStringLiteral("dlvr_country"))
        .bind(txtDlvr_PostCode, QStringLiteral("dlvr_postcode"))
        .bind(txtStop, QStringLiteral("dlvry_stop"))
        .bind(txtRemarks, QStringLiteral("Remarks"))
        .bind(txtCustomPermit, QStringLiteral("custom_permit_no"))
        .bind(txtVessel, QStringLiteral("VESSEL"))
        .bind(txtVoyageNo, QStringLiteral("voyage_no"))
        .bind(txtAWB, QStringLiteral("awb_no"))
        .bind(txtHAWB, QStringLiteral("hawb_no"))
        .bind(txtBL, QStringLiteral("bl_no"))
        .bind(txtPickingInstr, QStringLiteral("picking_instruction"))
        .bind(txtPackingInstr, QStringLiteral("packing_instruction"))
        .bind(txtDeliveryInstr, QStringLiteral("delivery_instruction"))
        .bind(txtCustomText1, QStringLiteral("custom_text1"))
        .bind(txtCustomText2, QStringLiteral("custom_text2"))
        .bind(txtCustomerVAT, QStringLiteral("customer_vat_id"))
        .bind(txtDebitNote, QStringLiteral("debit_note"))
        .bind(txtHostInvoice, QStringLiteral("host_invoice"))
        .bind(txtNumTrip, QStringLiteral("num_trip"))
        .bind(txtDeliveryOrder, QStringLiteral("do_no"));
    for (int u = 1; u <= 5; ++u)
        m_header.bind(txtSoUDF[u], QStringLiteral("udf%1").arg(u));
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

void frmSOEntry::buildHeaderPage()
{
    fraHeader = makeFrame(this, "fraHeader", QStringLiteral("Sales Order Header"));
    auto *top = new QGridLayout;
    auto combo = [this](const char *name, bool editable = true) {
        return makeCombo(fraHeader, QString::fromLatin1(name), editable);
    };
    cboWarehouse = combo("cboWarehouse", false);
    cboDespatch = combo("cboDespatch", false);
    dtpPickDate = makeNamed<QDateEdit>(fraHeader, QStringLiteral("dtpPickDate"));
    dtpPickDate->setCalendarPopup(true);
    dtpPickDate->setDate(QDate::currentDate());
    txtETA = makeLineEdit(fraHeader, QStringLiteral("txtETA"));
    makeReadOnly(txtETA);
    cmdETA = makeButton(fraHeader, "cmdETA", QStringLiteral("..."));
    cboOperator = combo("cboOperator", false);
    cboDeliveryTerm = combo("cboDeliveryTerm");
    addField(top, 0, 0, QStringLiteral("Warehouse"), cboWarehouse);
    addField(top, 0, 1, QStringLiteral("Despatch Station"), cboDespatch);
    addField(top, 0, 2, QStringLiteral("Pick By"), dtpPickDate);
    addField(top, 1, 0, QStringLiteral("ETA Date"), txtETA);
    top->addWidget(cmdETA, 1, 6);
    addField(top, 1, 1, QStringLiteral("Assigned Picker"), cboOperator);
    addField(top, 1, 2, QStringLiteral("Term of Delivery"), cboDeliveryTerm);

    fraDlvryAddress = makeFrame(fraHeader, "fraDlvryAddress", QStringLiteral("Customer Delivery Address"));
    auto *a = new QGridLayout(fraDlvryAddress);
    auto line = [](QWidget *parent, const char *name) { return makeLineEdit(parent, QString::fromLatin1(name)); };
    cboDlvr_Code = makeCombo(fraDlvryAddress, QStringLiteral("cboDlvr_Code"), false);
    txtDlvr_to = line(fraDlvryAddress, "txtDlvr_to");
    txtDlvr_Street = line(fraDlvryAddress, "txtDlvr_Street");
    txtDlvr_Bldg = line(fraDlvryAddress, "txtDlvr_Bldg");
    txtDlvr_Street3 = line(fraDlvryAddress, "txtDlvr_Street3");
    txtDlvr_Town = line(fraDlvryAddress, "txtDlvr_Town");
    txtDlvr_State = line(fraDlvryAddress, "txtDlvr_State");
    txtDlvr_Country = line(fraDlvryAddress, "txtDlvr_Country");
    txtDlvr_PostCode = line(fraDlvryAddress, "txtDlvr_PostCode");
    txtContact = line(fraDlvryAddress, "txtContact");
    txtPhone = line(fraDlvryAddress, "txtPhone");
    cmdMap = makeButton(fraDlvryAddress, "cmdMap", QStringLiteral("Map"), QStringLiteral("View delivery address map, if available"));
    addField(a, 0, 0, QStringLiteral("Delivery Code"), cboDlvr_Code);
    addField(a, 0, 1, QStringLiteral("Deliver To"), txtDlvr_to);
    addField(a, 1, 0, QStringLiteral("Street"), txtDlvr_Street);
    addField(a, 1, 1, QStringLiteral("Building"), txtDlvr_Bldg);
    addField(a, 2, 0, QStringLiteral("Street 3"), txtDlvr_Street3);
    addField(a, 2, 1, QStringLiteral("Town"), txtDlvr_Town);
    addField(a, 3, 0, QStringLiteral("State"), txtDlvr_State);
    addField(a, 3, 1, QStringLiteral("Country"), txtDlvr_Country);
    addField(a, 4, 0, QStringLiteral("Postal Code"), txtDlvr_PostCode);
    addField(a, 4, 1, QStringLiteral("Contact"), txtContact);
    addField(a, 5, 0, QStringLiteral("Telephone"), txtPhone);
    a->addWidget(cmdMap, 5, 3);

    tabOption = makeNamed<QTabBar>(fraHeader, QStringLiteral("tabOption"));
    addKeyedTab(tabOption, QStringLiteral("Instructions"), QStringLiteral("INSTRUCTION"), QStringLiteral("Delivery Instructions"));
    addKeyedTab(tabOption, QStringLiteral("Delivery"), QStringLiteral("DELIVERY"), QStringLiteral("Other Delivery Information"));
    addKeyedTab(tabOption, QStringLiteral("Transport"), QStringLiteral("TRANSPORT"), QStringLiteral("Print Transport Order"));
    addKeyedTab(tabOption, QStringLiteral("Customs"), QStringLiteral("CUSTOM"), QStringLiteral("Customs Information"));
    addKeyedTab(tabOption, QStringLiteral("Billing"), QStringLiteral("BILLING"), QStringLiteral("Billing Address"));

    fraInstruction = makeFrame(fraHeader, "fraInstruction", QStringLiteral("Order Instructions"));
    auto *i = new QGridLayout(fraInstruction);
    txtPickingInstr = line(fraInstruction, "txtPickingInstr");
    txtPackingInstr = line(fraInstruction, "txtPackingInstr");
    txtDeliveryInstr = line(fraInstruction, "txtDeliveryInstr");
    txtRemarks = line(fraInstruction, "txtRemarks");
    addField(i, 0, 0, QStringLiteral("Picking"), txtPickingInstr);
    addField(i, 1, 0, QStringLiteral("Packing"), txtPackingInstr);
    addField(i, 2, 0, QStringLiteral("Delivery"), txtDeliveryInstr);
    addField(i, 3, 0, QStringLiteral("Remarks"), txtRemarks);

    fraDelivery = makeFrame(fraHeader, "fraDelivery", QStringLiteral("Delivery Information"));
    auto *d = new QGridLayout(fraDelivery);
    cboShipment = makeCombo(fraDelivery, QStringLiteral("cboShipment"), false);
    cboCarrier = makeCombo(fraDelivery, QStringLiteral("cboCarrier"));
    cboVehicle = makeCombo(fraDelivery, QStringLiteral("cboVehicle"));
    cboRoute = makeCombo(fraDelivery, QStringLiteral("cboRoute"));
    txtStop = line(fraDelivery, "txtStop");
    cboContainer = makeCombo(fraDelivery, QStringLiteral("cboContainer"));
    txtSealID = line(fraDelivery, "txtSealID");
    txtVessel = line(fraDelivery, "txtVessel");
    txtVoyageNo = line(fraDelivery, "txtVoyageNo");
    txtETD = line(fraDelivery, "txtETD");
    cmdDate = makeButton(fraDelivery, "cmdDate", QStringLiteral("..."));
    txtBL = line(fraDelivery, "txtBL");
    txtHAWB = line(fraDelivery, "txtHAWB");
    txtAWB = line(fraDelivery, "txtAWB");
    cboShipMode = makeCombo(fraDelivery, QStringLiteral("cboShipMode"));
    txtConsignment = line(fraDelivery, "txtConsignment");
    txtInvoice = line(fraDelivery, "txtInvoice");
    upperCaseTyping(txtInvoice);
    txtHostInvoice = line(fraDelivery, "txtHostInvoice");
    cboCurrency = makeCombo(fraDelivery, QStringLiteral("cboCurrency"));
    txtNumTrip = line(fraDelivery, "txtNumTrip");
    int r = 0;
    addField(d, r, 0, QStringLiteral("Shipment #"), cboShipment);
    addField(d, r, 1, QStringLiteral("Carrier"), cboCarrier);
    addField(d, r++, 2, QStringLiteral("Vehicle"), cboVehicle);
    addField(d, r, 0, QStringLiteral("Route"), cboRoute);
    addField(d, r, 1, QStringLiteral("Drop"), txtStop);
    addField(d, r++, 2, QStringLiteral("Container"), cboContainer);
    addField(d, r, 0, QStringLiteral("Seal ID"), txtSealID);
    addField(d, r, 1, QStringLiteral("Vessel / Flight"), txtVessel);
    addField(d, r++, 2, QStringLiteral("Voyage No"), txtVoyageNo);
    addField(d, r, 0, QStringLiteral("ETD"), txtETD);
    d->addWidget(cmdDate, r, 2);
    addField(d, r, 1, QStringLiteral("Bill of Lading"), txtBL);
    addField(d, r++, 2, QStringLiteral("House AWB"), txtHAWB);
    addField(d, r, 0, QStringLiteral("AWB"), txtAWB);
    addField(d, r, 1, QStringLiteral("Ship Mode"), cboShipMode);
    addField(d, r++, 2, QStringLiteral("Consignment"), txtConsignment);
    addField(d, r, 0, QStringLiteral("Invoice"), txtInvoice);
    addField(d, r, 1, QStringLiteral("Host Invoice"), txtHostInvoice);
    addField(d, r++, 2, QStringLiteral("Currency"), cboCurrency);
    addField(d, r++, 0, QStringLiteral("Estimated Trips"), txtNumTrip);
    for (int u = 1; u <= 5; ++u) {
        txtSoUDF[u] = makeLineEdit(fraDelivery, QStringLiteral("txtSoUDF(%1)").arg(u));
        addField(d, r + (u - 1) / 3, (u - 1) % 3, QStringLiteral("SO - UDF%1").arg(u), txtSoUDF[u]);
    }

    fraTransport = makeFrame(fraHeader, "fraTransport", QStringLiteral("Transport Order"));
    auto *t = new QGridLayout(fraTransport);
    txtTransportOrder = line(fraTransport, "txtTransportOrder");
    txtTransportOrder->setToolTip(QStringLiteral("Transport Order Number"));
    makeReadOnly(txtTransportOrder);
    cmdTOupdate = makeButton(fraTransport, "cmdTOupdate", QStringLiteral("Update Transport Order"),
                         QStringLiteral("Generate and Update Transport Order"));
    cboTOcurrency = makeCombo(fraTransport, QStringLiteral("cboTOcurrency"), true, QStringLiteral("Transport Order Currency"));
    txtPrice = line(fraTransport, "txtPrice");
    txtLoading = line(fraTransport, "txtLoading");
    txtLoading->setToolTip(QStringLiteral("ETD or Loading Date"));
    txtETDTime = line(fraTransport, "txtETDTime");
    txtETDTime->setToolTip(QStringLiteral("Loading Time"));
    txtETATime = line(fraTransport, "txtETATime");
    txtETATime->setToolTip(QStringLiteral("Time of Delivery"));
    txtLoadRef = line(fraTransport, "txtLoadRef");
    txtLoadRef->setToolTip(QStringLiteral("Loading Reference"));
    txtUnloadRef = line(fraTransport, "txtUnloadRef");
    txtUnloadRef->setToolTip(QStringLiteral("Unloading Regerence"));
    txtGoodsDescr = line(fraTransport, "txtGoodsDescr");
    txtGoodsDescr->setToolTip(QStringLiteral("Goods Description"));
    addField(t, 0, 0, QStringLiteral("Transport Order"), txtTransportOrder);
    t->addWidget(cmdTOupdate, 0, 2);
    addField(t, 0, 2, QStringLiteral("Currency"), cboTOcurrency);
    addField(t, 1, 0, QStringLiteral("Price"), txtPrice);
    addField(t, 1, 1, QStringLiteral("Loading Date"), txtLoading);
    addField(t, 1, 2, QStringLiteral("Loading Time"), txtETDTime);
    addField(t, 2, 0, QStringLiteral("Time of Delivery"), txtETATime);
    addField(t, 2, 1, QStringLiteral("Loading Reference"), txtLoadRef);
    addField(t, 2, 2, QStringLiteral("Unloading Ref"), txtUnloadRef);
    addField(t, 3, 0, QStringLiteral("Goods Description"), txtGoodsDescr);
    fraProcessDate = makeFrame(fraTransport, "fraProcessDate", QStringLiteral("Processing Dates"));
    auto *p = new QGridLayout(fraProcessDate);
    txtDatePicked = line(fraProcessDate, "txtDatePicked");
    txtDatePacked = line(fraProcessDate, "txtDatePacked");
    txtDateDOPrint = line(fraProcessDate, "txtDateDOPrint");
    txtDateDespatched = line(fraProcessDate, "txtDateDespatched");
    txtDateClosed = line(fraProcessDate, "txtDateClosed");
    txtDeliveryOrder = line(fraProcessDate, "txtDeliveryOrder");
    for (QLineEdit *e : {txtDatePicked, txtDatePacked, txtDateDOPrint, txtDateDespatched, txtDateClosed, txtDeliveryOrder})
        makeReadOnly(e);
    lblPickedBy = makeLabel(fraProcessDate, QString(), QStringLiteral("lblPickedBy"));
    lblUpdate = makeLabel(fraProcessDate, QString(), QStringLiteral("lblUpdate"));
    lblUpdateBy = makeLabel(fraProcessDate, QString(), QStringLiteral("lblUpdateBy"));
    addField(p, 0, 0, QStringLiteral("Picked"), txtDatePicked);
    addField(p, 0, 1, QStringLiteral("Packed"), txtDatePacked);
    addField(p, 0, 2, QStringLiteral("DO Printed"), txtDateDOPrint);
    addField(p, 1, 0, QStringLiteral("Despatched"), txtDateDespatched);
    addField(p, 1, 1, QStringLiteral("Closed"), txtDateClosed);
    addField(p, 1, 2, QStringLiteral("Delivery Order"), txtDeliveryOrder);
    addField(p, 2, 0, QStringLiteral("Picked By"), lblPickedBy);
    addField(p, 2, 1, QStringLiteral("Last Update"), lblUpdate);
    addField(p, 2, 2, QStringLiteral("Updated By"), lblUpdateBy);
    t->addWidget(fraProcessDate, 4, 0, 1, 6);

    fraCustom = makeFrame(fraHeader, "fraCustom", QStringLiteral("Customs Information"));
    auto *c = new QGridLayout(fraCustom);
    txtCustomerVAT = line(fraCustom, "txtCustomerVAT");
    txtCustomPermit = line(fraCustom, "txtCustomPermit");
    cboCustomType = makeCombo(fraCustom, QStringLiteral("cboCustomType"), false);
    txtCustomText1 = line(fraCustom, "txtCustomText1");
    txtCustomText2 = line(fraCustom, "txtCustomText2");
    addField(c, 0, 0, QStringLiteral("Customer VAT ID"), txtCustomerVAT);
    addField(c, 0, 1, QStringLiteral("Customs Permit"), txtCustomPermit);
    addField(c, 1, 0, QStringLiteral("Declaration Type"), cboCustomType);
    addField(c, 2, 0, QStringLiteral("Customs Text 1"), txtCustomText1);
    addField(c, 2, 1, QStringLiteral("Customs Text 2"), txtCustomText2);

    fraBilling = makeFrame(fraHeader, "fraBilling", QStringLiteral("Billing Address"));
    auto *b = new QGridLayout(fraBilling);
    txtBill_To = line(fraBilling, "txtBill_To");
    txtBill_Street = line(fraBilling, "txtBill_Street");
    txtBill_Bldg = line(fraBilling, "txtBill_Bldg");
    txtBill_Street3 = line(fraBilling, "txtBill_Street3");
    txtBill_Town = line(fraBilling, "txtBill_Town");
    txtBill_State = line(fraBilling, "txtBill_State");
    txtBill_Country = line(fraBilling, "txtBill_Country");
    txtBill_PostCode = line(fraBilling, "txtBill_PostCode");
    cboPaymentTerm = makeCombo(fraBilling, QStringLiteral("cboPaymentTerm"));
    chkServiceNonBill = makeNamed<QCheckBox>(fraBilling, QStringLiteral("chkServiceNonBill"));
    chkServiceNonBill->setText(QStringLiteral("Service Not Billable"));
    txtDebitNote = line(fraBilling, "txtDebitNote");
    makeReadOnly(txtDebitNote);
    cmdDebitNote = makeButton(fraBilling, "cmdDebitNote", QStringLiteral("Generate Billing"));
    addField(b, 0, 0, QStringLiteral("Bill To"), txtBill_To);
    addField(b, 0, 1, QStringLiteral("Street"), txtBill_Street);
    addField(b, 1, 0, QStringLiteral("Building"), txtBill_Bldg);
    addField(b, 1, 1, QStringLiteral("Street 3"), txtBill_Street3);
    addField(b, 2, 0, QStringLiteral("Town"), txtBill_Town);
    addField(b, 2, 1, QStringLiteral("State"), txtBill_State);
    addField(b, 3, 0, QStringLiteral("Country"), txtBill_Country);
    addField(b, 3, 1, QStringLiteral("Postal Code"), txtBill_PostCode);
    addField(b, 4, 0, QStringLiteral("Payment Term"), cboPaymentTerm);
    b->addWidget(chkServiceNonBill, 4, 2);
    addField(b, 5, 0, QStringLiteral("Debit Note"), txtDebitNote);
    b->addWidget(cmdDebitNote, 5, 2);

    auto *v = new QVBoxLayout(fraHeader);
    v->addLayout(top);
    v->addWidget(fraDlvryAddress);
    v->addWidget(tabOption);
    for (QGroupBox *f : {fraInstruction, fraDelivery, fraTransport, fraCustom, fraBilling})
        v->addWidget(f);
    v->addStretch(1);
}

void frmSOEntry::buildDetailPage()
{
    fraDetail = makeFrame(this, "fraDetail");
    grdSales = makeNamed<FlexGrid>(fraDetail, QStringLiteral("grdSales"));
    auto line = [](QWidget *parent, const char *name) { return makeLineEdit(parent, QString::fromLatin1(name)); };
    auto combo = [](QWidget *parent, const char *name, bool editable = true) {
        return makeCombo(parent, QString::fromLatin1(name), editable);
    };
    auto *entry = new QGridLayout;
    txtLineNo = line(fraDetail, "txtLineNo");
    makeReadOnly(txtLineNo);
    cboItem = combo(fraDetail, "cboItem");
    upperCaseTyping(cboItem);
    cboItemName = combo(fraDetail, "cboItemName");
    cboGrade = combo(fraDetail, "cboGrade");
    cboGrade->setToolTip(QStringLiteral("Required Item Stock Grade"));
    upperCaseTyping(cboGrade);
    txtQty = line(fraDetail, "txtQty");
    txtQty->setToolTip(QStringLiteral("Quantity (Whole)"));
    cboUOM = combo(fraDetail, "cboUOM", false);
    txtQty2 = line(fraDetail, "txtQty2");
    txtQty2->setToolTip(QStringLiteral("Quantity (loose)"));
    cboUOM2 = combo(fraDetail, "cboUOM2", false);
    addField(entry, 0, 0, QStringLiteral("Line #"), txtLineNo);
    addField(entry, 0, 1, QStringLiteral("Product ID"), cboItem);
    addField(entry, 0, 2, QStringLiteral("Description"), cboItemName);
    addField(entry, 1, 0, QStringLiteral("Grade"), cboGrade);
    addField(entry, 1, 1, QStringLiteral("Quantity (Whole)"), txtQty);
    addField(entry, 1, 2, QStringLiteral("Whole UOM"), cboUOM);
    addField(entry, 2, 1, QStringLiteral("Quantity (loose)"), txtQty2);
    addField(entry, 2, 2, QStringLiteral("Loose UOM"), cboUOM2);
    auto *aids = new QHBoxLayout;
    cmdCarton = makeButton(fraDetail, "cmdCarton", QStringLiteral("Carton"), QStringLiteral("Input Required Carton Number"));
    cmdImage = makeButton(fraDetail, "cmdImage", QStringLiteral("Image"), QStringLiteral("Search by Item Image"));
    cmdSubstitute = makeButton(fraDetail, "cmdSubstitute", QStringLiteral("Substitute"), QStringLiteral("Substitute Item Code HELP"));
    cmdSetcode = makeButton(fraDetail, "cmdSetcode", QStringLiteral("Set Code"), QStringLiteral("Set code requirement entry"));
    cmdStockMatrix = makeButton(fraDetail, "cmdStockMatrix", QStringLiteral("Matrix"), QStringLiteral("Item Size-Color Matrix Query"));
    cmdLabelUtility = makeButton(fraDetail, "cmdLabelUtility", QStringLiteral("Labels"), QStringLiteral("Label Print Utility"));
    cmdStockQuery = makeButton(fraDetail, "cmdStockQuery", QStringLiteral("Stock"), QStringLiteral("Batch-Lot... Status"));
    for (QPushButton *b : {cmdCarton, cmdImage, cmdSubstitute, cmdSetcode, cmdStockMatrix, cmdLabelUtility, cmdStockQuery})
        aids->addWidget(b);

    tabAttribute = makeNamed<QTabBar>(fraDetail, QStringLiteral("tabAttribute"));
    addKeyedTab(tabAttribute, QStringLiteral("1"), QStringLiteral("PG1"));
    addKeyedTab(tabAttribute, QStringLiteral("2"), QStringLiteral("PG2"));
    addKeyedTab(tabAttribute, QStringLiteral("UDF"), QStringLiteral("UDF"));
    addKeyedTab(tabAttribute, QStringLiteral("R"), QStringLiteral("REMARK"), QStringLiteral("Line Remarks and Qualified Barcode Scan"));
    addKeyedTab(tabAttribute, QStringLiteral("Stk"), QStringLiteral("STOCK"), QStringLiteral("Stock Status"));
    attributePages = makeNamed<QStackedWidget>(fraDetail, QStringLiteral("attributePages"));
    for (int i = 1; i <= 5; ++i) {
        fraAttributes[i] = makeFrame(attributePages, "fraAttributes");
        fraAttributes[i]->setObjectName(QStringLiteral("fraAttributes(%1)").arg(i));
        attributePages->addWidget(fraAttributes[i]);
    }

    // Page 1: lot, batch, dates, size-colour-class, price.
    QGroupBox *p1 = fraAttributes[1];
    auto *g1 = new QGridLayout(p1);
    cboLotNo = combo(p1, "cboLotNo");
    upperCaseTyping(cboLotNo);
    cboBatchNo = combo(p1, "cboBatchNo");
    upperCaseTyping(cboBatchNo);
    txtExpiry = line(p1, "txtExpiry");
    cmdExpiryDate = makeButton(p1, "cmdExpiryDate", QStringLiteral("..."));
    txtProdDate = line(p1, "txtProdDate");
    cmdProdDate = makeButton(p1, "cmdProdDate", QStringLiteral("..."));
    txtSize = line(p1, "txtSize");
    txtColor = line(p1, "txtColor");
    txtClass = line(p1, "txtClass");
    for (int i = 0; i < 3; ++i) {
        cmdSizeColorClass[i] = makeButton(p1, "cmdSizeColorClass", QStringLiteral("..."));
        cmdSizeColorClass[i]->setObjectName(QStringLiteral("cmdSizeColorClass(%1)").arg(i));
        setTag(cmdSizeColorClass[i], QString::fromLatin1(i == 0 ? "SIZE" : i == 1 ? "COLOR" : "CLASS"));
    }
    cmdAttribute = makeButton(p1, "cmdAttribute", QStringLiteral("Lots"), QStringLiteral("Order Line Entry By Lots Range"));
    setTag(cmdAttribute, QStringLiteral("SALES"));
    picPrice = makeNamed<QWidget>(p1, QStringLiteral("picPrice"));
    auto *pp = new QGridLayout(picPrice);
    mskUnitPrice = line(picPrice, "mskUnitPrice");
    txtLineDiscount = line(picPrice, "txtLineDiscount");
    txtLineGST = line(picPrice, "txtLineGST");
    addField(pp, 0, 0, QStringLiteral("Unit Price"), mskUnitPrice);
    addField(pp, 0, 1, QStringLiteral("Discount (%)"), txtLineDiscount);
    addField(pp, 0, 2, QStringLiteral("GST"), txtLineGST);
    addField(g1, 0, 0, QStringLiteral("Lot Number"), cboLotNo);
    addField(g1, 0, 1, QStringLiteral("Batch Number"), cboBatchNo);
    addField(g1, 1, 0, QStringLiteral("Expiry Date"), txtExpiry);
    g1->addWidget(cmdExpiryDate, 1, 2);
    addField(g1, 1, 1, QStringLiteral("Production Date"), txtProdDate);
    g1->addWidget(cmdProdDate, 1, 4);
    addField(g1, 2, 0, QStringLiteral("Size"), txtSize);
    g1->addWidget(cmdSizeColorClass[0], 2, 2);
    addField(g1, 2, 1, QStringLiteral("Color"), txtColor);
    g1->addWidget(cmdSizeColorClass[1], 2, 4);
    addField(g1, 2, 2, QStringLiteral("Class"), txtClass);
    g1->addWidget(cmdSizeColorClass[2], 2, 6);
    g1->addWidget(cmdAttribute, 0, 6);
    g1->addWidget(picPrice, 3, 0, 1, 7);

    // Page 2: serial, pallet, receipt date, location, supplier, prepack, customs lot, country.
    QGroupBox *p2 = fraAttributes[2];
    auto *g2 = new QGridLayout(p2);
    cboSerialNo = combo(p2, "cboSerialNo");
    cboPallet = combo(p2, "cboPallet");
    upperCaseTyping(cboPallet);
    txtReceipt = line(p2, "txtReceipt");
    cboLocation = combo(p2, "cboLocation");
    cboLocation->setToolTip(QStringLiteral("Required Pick Location"));
    upperCaseTyping(cboLocation);
    cboSupplier = combo(p2, "cboSupplier");
    cboPPQpacking = combo(p2, "cboPPQpacking");
    cboPPQpacking->setToolTip(QStringLiteral("PrePack Packing"));
    txtPPQqty = line(p2, "txtPPQqty");
    txtPPQqty->setToolTip(QStringLiteral("PrePack Quantity"));
    cboCustomLot = combo(p2, "cboCustomLot");
    cboCustomLot->setToolTip(QStringLiteral("Customs Permit or Lot - as required"));
    cmdCustomLot = makeButton(p2, "cmdCustomLot", QStringLiteral("..."), QStringLiteral("Update Customs Permit Number"));
    lblCustomLot = makeLabel(p2, QStringLiteral("Customs Permits"), QStringLiteral("lblCustomLot"));
    cboCountry = combo(p2, "cboCountry");
    addField(g2, 0, 0, QStringLiteral("Serial No"), cboSerialNo);
    addField(g2, 0, 1, QStringLiteral("Pallet"), cboPallet);
    addField(g2, 1, 0, QStringLiteral("Receipt Date"), txtReceipt);
    addField(g2, 1, 1, QStringLiteral("Location"), cboLocation);
    addField(g2, 2, 0, QStringLiteral("Supplier"), cboSupplier);
    addField(g2, 2, 1, QStringLiteral("Country of Origin"), cboCountry);
    addField(g2, 3, 0, QStringLiteral("PrePack Packing"), cboPPQpacking);
    addField(g2, 3, 1, QStringLiteral("PrePack Quantity"), txtPPQqty);
    g2->addWidget(lblCustomLot, 4, 0);
    g2->addWidget(cboCustomLot, 4, 1);
    g2->addWidget(cmdCustomLot, 4, 2);

    // Page 3: user-defined fields.
    auto *g3 = new QGridLayout(fraAttributes[3]);
    for (int u = 1; u <= 6; ++u) {
        txtUDF[u] = makeLineEdit(fraAttributes[3], QStringLiteral("txtUDF%1").arg(u));
        addField(g3, (u - 1) / 3, (u - 1) % 3, QStringLiteral("UDF%1").arg(u), txtUDF[u]);
    }
    cmdUDFUpdate = makeButton(fraAttributes[3], "cmdUDFUpdate", QStringLiteral("Update UDFs"));
    g3->addWidget(cmdUDFUpdate, 2, 0);

    // Page 4: remarks and the qualified barcode.
    auto *g4 = new QGridLayout(fraAttributes[4]);
    txtLineRemark = line(fraAttributes[4], "txtLineRemark");
    txtUserDefined = line(fraAttributes[4], "txtUserDefined");
    txtLineStatus = line(fraAttributes[4], "txtLineStatus");
    makeReadOnly(txtLineStatus);
    txtBarcode = line(fraAttributes[4], "txtBarcode");
    upperCaseTyping(txtBarcode);
    lblBarcode = makeLabel(fraAttributes[4], QStringLiteral("Qualified Barcode"), QStringLiteral("lblBarcode"));
    addField(g4, 0, 0, QStringLiteral("Line Remark"), txtLineRemark);
    addField(g4, 0, 1, QStringLiteral("User Defined"), txtUserDefined);
    addField(g4, 1, 0, QStringLiteral("Line Status"), txtLineStatus);
    g4->addWidget(lblBarcode, 2, 0);
    g4->addWidget(txtBarcode, 2, 1, 1, 3);

    // Page 5: stock figures.
    auto *g5 = new QGridLayout(fraAttributes[5]);
    const std::pair<QLineEdit **, const char *> figures[] = {
        {&txtQOH, "txtQOH"}, {&txtQtyAvail, "txtQtyAvail"}, {&txtQtySales, "txtQtySales"},
        {&txtQtyReserved, "txtQtyReserved"}, {&txtQOO, "txtQOO"}, {&txtQtyFree, "txtQtyFree"},
        {&txtQtyPicking, "txtQtyPicking"}, {&txtQtyPicked, "txtQtyPicked"}, {&txtQtyRecvg, "txtQtyRecvg"},
        {&txtQtyNonPick, "txtQtyNonPick"}, {&txtQtyReplenish, "txtQtyReplenish"}};
    const char *captions[] = {"On Hand", "Available", "Sales Order", "Reserved", "On Order", "Free", "Picking",
                              "Despatching", "Receiving", "Non-Pick", "Replenishment"};
    int i = 0;
    for (const auto &[box, name] : figures) {
        *box = line(fraAttributes[5], name);
        makeReadOnly(*box);
        addField(g5, i / 4, i % 4, QString::fromLatin1(captions[i]), *box);
        ++i;
    }
    lblUOM = makeLabel(fraAttributes[5], QString(), QStringLiteral("lblUOM"));
    cmdPickLine = makeButton(fraAttributes[5], "cmdPickLine", QStringLiteral("Pick Line Selected"));
    g5->addWidget(lblUOM, 3, 0);
    g5->addWidget(cmdPickLine, 3, 3);

    auto *v = new QVBoxLayout(fraDetail);
    v->addWidget(grdSales, 1);
    v->addLayout(entry);
    v->addLayout(aids);
    v->addWidget(tabAttribute);
    v->addWidget(attributePages);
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
    connect(tabOption, &QTabBar::currentChanged, this, [this] { tabOption_Click(); });
    connect(tabAttribute, &QTabBar::currentChanged, this, [this] { tabAttribute_Click(); });
    connect(txtStatus, &QLineEdit::textChanged, this, [this] { txtStatus_Change(); });
    connect(txtDelivery, &QLineEdit::textChanged, this, [this] { txtDelivery_Change(); });
    connect(cboOrderType, qOverload<int>(&QComboBox::activated), this, [this] { cboOrderType_Click(); });
    connect(cboWarehouse, qOverload<int>(&QComboBox::activated), this, [this] { cboWarehouse_Click(); });
    connect(cboGrade, qOverload<int>(&QComboBox::activated), this, [this] { cboGrade_Click(); });
    connect(cboOrder, &QComboBox::editTextChanged, this, [this] { Validate_Key_Field(cboOrder, 25); });
    connect(grdSales, &FlexGrid::cellClicked, this, [this] { grdSales_Click(); });
    connect(txtBarcode, &QLineEdit::returnPressed, this, [this] { txtBarcode_Enter(); });
    connect(cmdRelease, &QPushButton::clicked, this, [this] { cmdRelease_Click(); });
    connect(cmdPickAssign, &QPushButton::clicked, this, [this] { cmdPickAssign_Click(); });
    connect(cmdPickLine, &QPushButton::clicked, this, [this] { cmdPickLine_Click(); });
    connect(cmdDO, &QPushButton::clicked, this, [this] { cmdDO_Click(); });
    connect(cmdInvoice, &QPushButton::clicked, this, [this] { cmdInvoice_Click(); });
    connect(cmdDespatchLabel, &QPushButton::clicked, this, [this] { cmdDespatchLabel_Click(); });
    connect(cmdDebitNote, &QPushButton::clicked, this, [this] { cmdDebitNote_Click(); });
    connect(cmdUDFUpdate, &QPushButton::clicked, this, [this] { cmdUDFUpdate_Click(); });
    connect(cmdDliveryASNFile, &QPushButton::clicked, this, [this] { cmdDliveryASNFile_Click(); });
    connect(cmdDeliveryData, &QPushButton::clicked, this, [this] { cmdDeliveryData_Click(); });
    connect(cboShipment, qOverload<int>(&QComboBox::activated), this, [this] { cboShipment_Click(); });
    connect(cmdTOupdate, &QPushButton::clicked, this, [this] { cmdTOupdate_Click(); });
    connect(cmdStockQuery, &QPushButton::clicked, this, [this] { cmdStockQuery_Click(); });
    connect(cmdCustomLot, &QPushButton::clicked, this, [this] { cmdCustomLot_Click(); });
    connect(cmdFileAttachment, &QPushButton::clicked, this, [this] { cmdFileAttachment_Click(); });
    connect(cmdMap, &QPushButton::clicked, this, [this] { cmdMap_Click(); });
    connect(cmdSODuplicate, &QPushButton::clicked, this, [this] { cmdTool_Click(QStringLiteral("frmSODuplicate")); });
    connect(cmdSODetailCopy, &QPushButton::clicked, this, [this] { cmdTool_Click(QStringLiteral("frmSOCopy")); });
    connect(cmdCarton, &QPushButton::clicked, this, [this] { cmdTool_Click(QStringLiteral("frmSOCarton")); });
    connect(cmdSetcode, &QPushButton::clicked, this, [this] { cmdTool_Click(QStringLiteral("frmSOSetcode")); });
    connect(cmdImage, &QPushButton::clicked, this, [this] { cmdTool_Click(QStringLiteral("frmQueryItemImage")); });
    connect(cmdAttribute, &QPushButton::clicked, this, [this] { cmdTool_Click(QStringLiteral("frmAttributeGenerator")); });
    connect(cmdLabelUtility, &QPushButton::clicked, this, [this] { cmdTool_Click(QStringLiteral("frmLabelUtility")); });
    // A cancelled popup leaves the date as it was.
    connect(cmdDelivery, &QPushButton::clicked, this, [this] {
        if (const auto date = Popup_Date(QDate::fromString(Tag(txtDelivery).left(10), Qt::ISODate)))
            setDelivery(*date);
    });
    // The delivery date follows a chosen ETA by the customer's delivery window.
    connect(cmdETA, &QPushButton::clicked, this, [this] {
        const auto eta = Popup_Date(QDate::fromString(Tag(txtETA).left(10), Qt::ISODate));
        if (!eta)
            return;
        setEta(eta->toString(Qt::ISODate));
        setDelivery(eta->addDays(-Delivery_Window_Days));
    });
    connect(cmdDate, &QPushButton::clicked, this, [this] { Popup_Date_Select(txtETD->text(), txtETD, {}); });
    connect(cmdExpiryDate, &QPushButton::clicked, this, [this] { Popup_Date_Select(txtExpiry->text(), txtExpiry, {}); });
    connect(cmdProdDate, &QPushButton::clicked, this, [this] { Popup_Date_Select(txtProdDate->text(), txtProdDate, {}); });

    cboClient->onDropDown = [this] {
        txtClient->clear();
        cmdClear();
        Client_Lookup_Open = true;
        QString search = cboClient->currentText();
        Select_Client(cboClient, search, QStringLiteral("CODE"), txtClient);
        Client_Lookup_Open = false;
        cboClient_LostFocus();
    };
    cboOrder->onDropDown = [this] {
        if (client().isEmpty()) {
            Show_Message(QStringLiteral("Please specify Client"), QString(), Msg::Information);
            return;
        }
        Popup_Select_Row(QStringLiteral("SALESORDER"), cboOrder,
                         {client(), cboOrder->currentText(), cboCustomer->currentText(), txtReference->text(),
                          txtInvoice->text()});
        cboOrder_Validate();
    };
    cboCustomer->onDropDown = [this] {
        Select_Customer(cboCustomer, client(), cboCustomer->currentText(), QStringLiteral("CODE"), cboCustomerName);
        Customer_Activate();
    };
    cboCustomerName->onDropDown = [this] {
        Select_Customer(cboCustomer, client(), cboCustomerName->currentText(), QStringLiteral("NAME"), cboCustomerName);
        Customer_Activate();
    };
    cboItem->onDropDown = [this] {
        Item_Lookup_Open = true;
        grdSales->setEnabled(false);
        QString search = cboItem->currentText();
        Select_Item(cboItem, client(), search, QStringLiteral("M2"), QStringLiteral("ACTIVE"), cboItemName);
        Item_Lookup_Open = false;
        cboItem_LostFocus();
        grdSales->setEnabled(true);
        QApplication::processEvents();
        Set_Focus_Safe(txtQty2);
    };
    wireLookups();
    cboDlvr_Code->onDropDown = nullptr;
    connect(cboDlvr_Code, qOverload<int>(&QComboBox::activated), this,
            [this] { Show_Delivery_Address(cboDlvr_Code->currentText()); });
    // Header entries typed since the order was read: activation keeps them.
    for (QGroupBox *area : {fraSOheader, fraHeader}) {
        for (QLineEdit *e : area->findChildren<QLineEdit *>())
            connect(e, &QLineEdit::textEdited, this, [this] { Header_Edited = true; });
        for (QCheckBox *c : area->findChildren<QCheckBox *>())
            connect(c, &QCheckBox::clicked, this, [this] { Header_Edited = true; });
        for (QComboBox *c : area->findChildren<QComboBox *>())
            connect(c, qOverload<int>(&QComboBox::activated), this, [this] { Header_Edited = true; });
    }
    for (QWidget *w : {static_cast<QWidget *>(cboClient), static_cast<QWidget *>(cboOrder),
                       static_cast<QWidget *>(cboCustomer), static_cast<QWidget *>(cboItem),
                       static_cast<QWidget *>(txtQty), static_cast<QWidget *>(txtQty2)})
        w->installEventFilter(this);
}

bool frmSOEntry::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::FocusOut) {
        if (watched == cboClient && !Client_Lookup_Open)
            cboClient_LostFocus();
        else if (watched == cboOrder)
            cboOrder_Validate();
        else if (watched == cboCustomer && cboCustomer->currentText().trimmed() != Tag(cboCustomer))
            Customer_Activate();
        else if (watched == cboItem && !Item_Lookup_Open)
            cboItem_LostFocus();
        else if (watched == cboSerialNo)
            cboSerialNo_LostFocus();
        else if (watched == txtQty || watched == txtQty2)
            txtQty_LostFocus(static_cast<QLineEdit *>(watched));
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
    Attribute_Tab_Default = 1;
    Setup_Gridbox(QStringLiteral("SOENT01"), 1, grdSales, this);
    Load_Order_Type_Combo(cboOrderType, QStringLiteral("SALES"));
    Default_Current_Client(cboClient, txtClient);
    if (!client().isEmpty())
        cboClient_LostFocus();
    setTag(cmdRelease, QStringLiteral("50"));
    Entry_Mode = QStringLiteral("NEW");
    Load_SO_Config();
    tabPage_Click();
    cmdClear();
    Load_Parameter_Combo(cboCustomType, QStringLiteral("CUSTOM_DECLARE_TYPE"), false);
    cboCustomType->insertItem(0, QString());
    cboCustomType->setCurrentIndex(cboCustomType->count() > 2 ? 2 : 0);
    cmdDeliveryData->setToolTip(Translate(QStringLiteral("Update Delivery Data. Update of CLOSED sales order must be enabled")));
    lblBarcode->setVisible(true);
    txtBarcode->setVisible(true);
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
    cmdGet();
}

bool frmSOEntry::Form_QueryUnload()
{
    return true;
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
            else if (code == u"SO INVENTORY")
                SO_Inventory_Check = value == u"Y";
            else if (code == u"BACKDATE DELIVERY")
                No_Backdate_Delivery = value == u"N";
            else if (code == u"CLEAR4ITEM")
                Clear_Item_After_Line = value == u"Y";
            else if (code == u"METHODSTOCKQUERY")
                Stock_Query_Method = value;
            else if (code == u"BONDED PREFIX") {
                SO_Bonded_Prefix = value;
                SO_Bonded_Prefix_Length = value.size();
            } else if (code == u"CUSTOM_LOT_AS_PERMIT_NO")
                Custom_Lot_As_Permit = value == u"Y";
        }
    }
    if (Custom_Lot_As_Permit)
        lblCustomLot->setText(Translate(QStringLiteral("Customs Permit")));
    cmdCustomLot->setEnabled(Custom_Lot_As_Permit);
}

void frmSOEntry::cboClient_LostFocus()
{
    const QString code = client();
    if (Client_Lookup_Open || code.isEmpty())
        return;
    txtClient->setText(Get_Client_Field(code, QStringLiteral("client_name")));
    Load_Shipment_Combo(cboShipment, QStringLiteral("EXPORT"), QStringLiteral("CLOSED"), code);
    Load_Warehouse_Combo(cboWarehouse, code, QString());
    if (cboWarehouse->count() > 0) {
        cboWarehouse->setCurrentIndex(0);
        cboWarehouse_Click();
    }
    const QString cp = QStringLiteral("CLIENT_PARAMETER");
    const QString ci = QStringLiteral("CLIENT_INTERFACE");
    // The client's parameters in one call (the data identifiers in one more).
    const ClientParameters parameters = Get_Client_Parameters(code, QString());
    auto param = [&](const QString &group, const char *name) { return parameters.value(group, QString::fromLatin1(name)); };
    Export_SO_On_Release = param(ci, "EXPORT_SALESORDER") == u"Y";
    Print_SO_On_Release = param(cp, "PRINT_SALESORDER") == u"Y";
    Pick_Advice_Enabled = !param(ci, "PICK_IN_PROGRESS").isEmpty();
    No_Advance_SO = param(cp, "NO ADVANCE SO") == u"Y";
    Client_GST_Percent = To_Number(param(cp, "GST_PERCENT"));
    const double tab = To_Number(param(cp, "ATTRIBUTE_TAB_DEFAULT_SO"));
    Attribute_Tab_Default = static_cast<int>(std::nearbyint(tab));
    if (Attribute_Tab_Default > tabAttribute->count())
        Attribute_Tab_Default = tabAttribute->count();
    if (Attribute_Tab_Default <= 0)
        Attribute_Tab_Default = 1;
    const bool mandatory = Read_System_Config(QStringLiteral("MANDATORY SO DOCREF"), QString()) == u"Y"
        || param(cp, "MANDATORY SO DOCREF") == u"Y";
    lblDocumentRef->setStyleSheet(mandatory ? QStringLiteral("color: blue;") : QString());
    Load_Data_Identifiers(code);
    // A typed client arranges the Transport tab as a chosen one does.
    Arrange_Transport_Tab();
}

void frmSOEntry::tabPage_Click()
{
    if (tabPage->currentIndex() > 0 && orderNo().isEmpty()) {
        const QSignalBlocker block(tabPage);
        tabPage->setCurrentIndex(0);
        return;
    }
    Current_Page = currentTabKey(tabPage);
    fraHeader->setVisible(Current_Page == u"HEADER");
    fraDetail->setVisible(Current_Page == u"DETAIL");
    fraSOheader->setEnabled(Current_Page == u"HEADER");
    if (Current_Page == u"HEADER") {
        Clear_SO_Line();
    } else if (Current_Page == u"DETAIL") {
        Select_Attribute_Tab(tabAttribute->tabData(Attribute_Tab_Default - 1).toString());
        Set_Focus_Safe(cboItem);
    }
    Release_Activate();
}

void frmSOEntry::tabOption_Click()
{
    const QString key = currentTabKey(tabOption);
    fraDelivery->setVisible(key == u"DELIVERY");
    fraBilling->setVisible(key == u"BILLING");
    fraInstruction->setVisible(key == u"INSTRUCTION");
    fraTransport->setVisible(key == u"TRANSPORT");
    fraCustom->setVisible(key == u"CUSTOM");
    if (key == u"TRANSPORT")
        GetSOTransportOrder();
}

void frmSOEntry::tabAttribute_Click()
{
    attributePages->setCurrentIndex(std::max(tabAttribute->currentIndex(), 0));
    if (currentTabKey(tabAttribute) == u"STOCK") {
        cboGrade_Click();
        lblUOM->setText(Get_Whole_Loose_UOM(client(), cboItem->currentText()).trimmed());
    }
}

void frmSOEntry::Select_Attribute_Tab(const QString &key)
{
    const int i = tabIndexOfKey(key, tabAttribute);
    if (i >= 0) {
        const QSignalBlocker block(tabAttribute);
        tabAttribute->setCurrentIndex(i);
    }
    tabAttribute_Click();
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
    cmdRelease->setEnabled(grdSales->Rows() > 1
                           && (releasable.contains(txtStatus->text())
                               || (underway.contains(txtStatus->text()) && Back_Order_Open())));
}

void frmSOEntry::Enable_Order_Keys(bool open)
{
    for (QWidget *w : {static_cast<QWidget *>(cboClient), static_cast<QWidget *>(txtClient),
                       static_cast<QWidget *>(cboCustomer), static_cast<QWidget *>(cboCustomerName)})
        w->setEnabled(open);
    cboOrderType->setFocusPolicy(open ? Qt::StrongFocus : Qt::NoFocus);
    Set_Control_Locked(cboOrder, !open);
}

void frmSOEntry::setDelivery(const QDate &date)
{
    setTag(txtDelivery, date.toString(Qt::ISODate));
    txtDelivery->setText(longDateText(date));
}

void frmSOEntry::setEta(const QString &value)
{
    const QDate date = QDate::fromString(value.left(10), Qt::ISODate);
    setTag(txtETA, date.isValid() ? date.toString(Qt::ISODate) : QString());
    txtETA->setText(longDateText(date));
}

void frmSOEntry::cmdClear()
{
    if (Current_Page == u"HEADER") {
        if (txtStatus->text() == kDataEntry && Entry_Mode == u"EXISTING"
            && askBox(QStringLiteral("Changes may be lost when cleared. Proceed?"), Msg::YesNo) != Msg::Yes)
            return;
        {
            const QSignalBlocker block(tabPage);
            tabPage->setCurrentIndex(std::max(tabIndexOfKey(QStringLiteral("HEADER"), tabPage), 0));
        }
        Clear_SO_Header();
        Enable_Order_Keys(true);
        Clear_SO_Line();
        tabOption->setCurrentIndex(0);
        tabOption_Click();
        Entry_Mode = QStringLiteral("NEW");
        Customer_Default_Grade.clear();
        Header_Edited = false;
    } else if (Current_Page == u"DETAIL") {
        Clear_SO_Line();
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
    if (Find_In_List(Default_SO_Type, cboOrderType))
        cboOrderType_Click();
    cboOrder->clear();
    cboOrder->setCurrentText(QString());
    cboPaymentTerm->setCurrentText(QString());
    chkBackOrder->setChecked(false);
    chkFullPickFlag->setChecked(false);
    chkServiceNonBill->setChecked(false);
    m_header.clear();
    setDelivery(QDate::currentDate());
    dtpPickDate->setDate(QDate::currentDate());
    lblUpdate->clear();
    txtStatus->setText(kDataEntry);
    cboDlvr_Code->setCurrentIndex(-1);
    grdSales->setRows(1);
    cboCarrier->setCurrentText(QString());
    cboContainer->setCurrentIndex(-1);
    for (QComboBox *c : {static_cast<QComboBox *>(cboVehicle), static_cast<QComboBox *>(cboRoute)}) {
        c->clear();
        c->setCurrentText(QString());
    }
    txtETD->clear();
    setTag(txtPhone, QString());
    cboShipment->setCurrentIndex(-1);
    cboShipMode->setCurrentText(QString());
    Set_Control_Locked(cboOrder, false);
    txtDateEntry->setText(shortDateText(QDate::currentDate()));
    setTag(cmdRelease, QStringLiteral("50"));
    cboDespatch->setCurrentIndex(cboDespatch->count() > 0 ? 0 : -1);
    fraSOheader->setEnabled(true);
    cboGrade->setCurrentText(QStringLiteral("01"));
    setTag(cmdMap, QString());
    txtLoading->setText(shortDateText(QDate::currentDate()));
    for (QLineEdit *e : {txtETDTime, txtLoadRef, txtGoodsDescr, txtUnloadRef, txtETATime, txtPrice, txtTransportOrder,
                         txtDatePicked, txtDatePacked, txtDateDOPrint, txtDateDespatched, txtDateClosed})
        e->clear();
    for (QComboBox *c : {static_cast<QComboBox *>(cboDeliveryTerm), static_cast<QComboBox *>(cboTOcurrency)}) {
        c->clear();
        c->setCurrentText(QString());
    }
    cmdUDFUpdate->setEnabled(false);
    setEta(QString());
    // Nothing of the order shown before carries over to a new one: its
    // customs type, debit note and the buttons of a closed order.
    cboCustomType->setCurrentIndex(cboCustomType->count() > 2 ? 2 : 0);
    cmdDeliveryData->setVisible(false);
    cmdDebitNote->setEnabled(false);
    Release_Activate();
    cmdDespatchLabel->setEnabled(false);
    Select_Attribute_Tab(QStringLiteral("PG1"));
}

void frmSOEntry::Clear_SO_Line()
{
    txtLineNo->clear();
    cboItem->setCurrentText(QString());
    cboItem->setFocusPolicy(Qt::StrongFocus);
    cboItemName->clear();
    cboItemName->setCurrentText(QString());
    for (QComboBox *c : {static_cast<QComboBox *>(cboUOM), static_cast<QComboBox *>(cboUOM2)}) {
        c->clear();
        setTag(c, QString());
    }
    for (QLineEdit *e : {txtQty, txtQty2}) {
        e->clear();
        setTag(e, QString());
    }
    txtQty2->setEnabled(true);
    cboGrade->setCurrentText(QStringLiteral("01"));
    cboSupplier->setCurrentIndex(-1);
    cboSupplier->setCurrentText(QString());
    cboLocation->clear();
    cboLocation->setCurrentText(QString());
    mskUnitPrice->clear();
    for (QLineEdit *e : {txtReceipt, txtExpiry, txtProdDate, txtSize, txtColor, txtClass, txtPPQqty, txtUserDefined,
                         txtLineRemark, txtLineDiscount})
        e->clear();
    cboLotNo->setCurrentText(QString());
    cboBatchNo->setCurrentText(QString());
    for (QComboBox *c : {static_cast<QComboBox *>(cboPallet), static_cast<QComboBox *>(cboCustomLot),
                         static_cast<QComboBox *>(cboPPQpacking), static_cast<QComboBox *>(cboSerialNo)}) {
        c->clear();
        c->setCurrentText(QString());
    }
    txtLineStatus->setText(QStringLiteral("WAITING"));
    Clear_Stock_Fields(this);
    Set_Control_Enabled(cboLocation, true);
    Set_Control_Enabled(cboPallet, true);
    cmdPickLine->setEnabled(false);
    for (int u = 1; u <= 6; ++u)
        txtUDF[u]->clear();
    cboCountry->setCurrentText(QString());
    txtLineGST->setText(QString::number(Client_GST_Percent));
    setTag(cmdInvoice, QString());
    cmdInvoice->setVisible(false);
    Loaded_Line_Qty = 0;
}

void frmSOEntry::cmdGet()
{
    if (client().isEmpty()) {
        titledBox(QStringLiteral("Error! Invalid Client."), Msg::Critical);
        Set_Focus_Safe(cboClient);
        return;
    }
    if (!orderNo().isEmpty() || !txtReference->text().trimmed().isEmpty() || !txtInvoice->text().trimmed().isEmpty()) {
        GetSOInfo(true);
        Entry_Mode = QStringLiteral("EXISTING");
    }
}

void frmSOEntry::cboOrder_Validate()
{
    grdSales->setRows(1);
    if (!orderNo().isEmpty())
        cmdGet();
    if (!customer().isEmpty())
        Price_Activate(picPrice, client(), customer());
}

void frmSOEntry::cmdHelp()
{
    Show_Help(QStringLiteral("SALESORDER"));
}

void frmSOEntry::cmdPostIt()
{
    Show_PostIt(cboClient->currentText(), QStringLiteral("SALESORDER"), cboOrder->currentText(), false);
}

} // namespace wms

#include "moc_frmSOEntry.cpp"
