// The sales order screen's header page: its controls, the header's record
// binding, the drop-downs and buttons of the header.
#include "outbound/SOEntryHeaderPage.h"
#include "core/FigureBoxes.h"
#include "core/NumberBox.h"
#include "core/UnsavedEdits.h"
#include "outbound/frmSOEntry.h"

#include "core/DateBox.h"
#include "core/LookupCombo.h"
#include "core/ScreenKit.h"
#include "core/Session.h"
#include "core/Tag.h"
#include "pickers/DialogOpeners.h"
#include "pickers/Lookup.h"

#include <QCheckBox>
#include <QDate>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QVBoxLayout>

namespace wms {

namespace {

// Gives an empty group while nobody is logged in, so the lookups that pass it on can still be
// called. The carrier and vehicle lookups send it as their last value.
QString userGroup()
{
    return Current_Login() ? Current_Login()->User_Group : QString();
}

} // namespace

// The order of the three calls matters: build() creates the controls, bindFields() pairs them with
// columns, and wireEvents() connects them and searches fraHeader for its children. bindFields()
// also uses the form's own txtReference and txtCustPO, so the form has to create those two boxes
// before it constructs this page.
SOEntryHeaderPage::SOEntryHeaderPage(frmSOEntry *form)
    : ScreenPage(QStringLiteral("HEADER"), form)
    , m_form(form)
{
    build();
    bindFields();
    wireEvents();
}

// The list is put together from the member pointers at each call, so it is of use only once
// build() has run. It cuts across the frames: cboCarrier sits in the delivery frame, cmdMap in the
// address frame, cmdDebitNote in the billing frame and the rest in the transport frame.
QList<QWidget *> SOEntryHeaderPage::stillTaken() const
{
    return {cmdDebitNote, cmdMap, cmdTOupdate, txtLoading, txtETDTime, txtLoadRef, txtGoodsDescr, txtUnloadRef,
            txtETATime, cboTOcurrency, txtPrice, txtTransportOrder, cboCarrier};
}

QWidget *SOEntryHeaderPage::frame() const
{
    return fraHeader;
}

// Creates the controls from top to bottom and gives fraHeader its own layout last, because that
// layout takes in frames made by buildTransport() and buildCustomsAndBilling(). Each control gets
// an object name equal to its member name, apart from the numbered boxes, which are named like
// "txtSoUDF(1)".
void SOEntryHeaderPage::build()
{
    fraHeader = makeFrame(m_form, "fraHeader", QStringLiteral("Sales Order Header"));
    auto *top = new QGridLayout;
    // For the combos that sit directly in fraHeader. Only cboDeliveryTerm takes the default and
    // accepts typed text; the warehouse, despatch station and picker have to be chosen from their
    // lists.
    auto combo = [this](const char *name, bool editable = true) {
        return makeCombo(fraHeader, QString::fromLatin1(name), editable);
    };
    cboWarehouse = combo("cboWarehouse", false);
    cboDespatch = combo("cboDespatch", false);
    dtpPickDate = makeDateBox(fraHeader, QStringLiteral("dtpPickDate"), true); // a stored order may have none
    // A fresh page proposes today as the pick date.
    dtpPickDate->setDate(QDate::currentDate());
    txtETA = makeLineEdit(fraHeader, QStringLiteral("txtETA"));
    // The ETA is not typed, because choosing it has a second effect: the handler of cmdETA also
    // moves the delivery date. Typed text would skip that step and would leave the box's tag, from
    // which the handler reads the date, behind the text shown.
    makeReadOnly(txtETA);
    cmdETA = makeButton(fraHeader, "cmdETA", QStringLiteral("..."));
    cboOperator = combo("cboOperator", false);
    cboDeliveryTerm = combo("cboDeliveryTerm");
    // The two numbers are the row and the field's place in that row, not a grid column, as each
    // field brings its caption along. Widgets added straight to a grid further down count real
    // grid columns instead.
    addField(top, 0, 0, QStringLiteral("Warehouse"), cboWarehouse);
    addField(top, 0, 1, QStringLiteral("Despatch Station"), cboDespatch);
    addField(top, 0, 2, QStringLiteral("Pick By"), dtpPickDate);
    addField(top, 1, 0, QStringLiteral("ETA Date"), withButton(txtETA, cmdETA));
    addField(top, 1, 1, QStringLiteral("Assigned Picker"), cboOperator);
    addField(top, 1, 2, QStringLiteral("Term of Delivery"), cboDeliveryTerm);

    fraDlvryAddress = makeFrame(fraHeader, "fraDlvryAddress", QStringLiteral("Customer Delivery Address"));
    auto *a = new QGridLayout(fraDlvryAddress);
    auto line = [](QWidget *parent, const char *name) { return makeLineEdit(parent, QString::fromLatin1(name)); };
    // Pick only, as a choice here runs Show_Delivery_Address() with the code, which has to be one
    // from the list.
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
    // Three fields a row, so that the order fits a 1024x768 screen.
    addField(a, 0, 0, QStringLiteral("Delivery Code"), cboDlvr_Code);
    addField(a, 0, 1, QStringLiteral("Deliver To"), txtDlvr_to, 2);
    addField(a, 1, 0, QStringLiteral("Street"), txtDlvr_Street);
    addField(a, 1, 1, QStringLiteral("Building"), txtDlvr_Bldg);
    addField(a, 1, 2, QStringLiteral("Street 3"), txtDlvr_Street3);
    addField(a, 2, 0, QStringLiteral("Town"), txtDlvr_Town);
    addField(a, 2, 1, QStringLiteral("State"), txtDlvr_State);
    addField(a, 2, 2, QStringLiteral("Country"), txtDlvr_Country);
    addField(a, 3, 0, QStringLiteral("Postal Code"), txtDlvr_PostCode);
    addField(a, 3, 1, QStringLiteral("Contact"), txtContact);
    addField(a, 3, 2, QStringLiteral("Telephone"), txtPhone);
    // Added by grid column: the three fields of this row fill columns 0 to 5, two for each field,
    // so the button goes into column 6.
    a->addWidget(cmdMap, 3, 6);

    // Each tab gets its caption, its key and its tooltip. The key is not always the caption in
    // capitals: "Instructions" has INSTRUCTION and "Customs" has CUSTOM. Captions can therefore be
    // reworded freely, while a changed key has to be changed wherever it is compared.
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
    // The shipment can only be picked, and a pick runs cboShipment_Click(). The carrier, vehicle,
    // route and container below also accept typed text; for the first three, wireLookups() hands
    // that text to the lookup.
    cboShipment = makeCombo(fraDelivery, QStringLiteral("cboShipment"), false);
    cboCarrier = makeCombo(fraDelivery, QStringLiteral("cboCarrier"));
    cboVehicle = makeCombo(fraDelivery, QStringLiteral("cboVehicle"));
    cboRoute = makeCombo(fraDelivery, QStringLiteral("cboRoute"));
    txtStop = line(fraDelivery, "txtStop");
    cboContainer = makeCombo(fraDelivery, QStringLiteral("cboContainer"));
    txtSealID = line(fraDelivery, "txtSealID");
    fitContainerNumber(txtSealID);
    fitContainerNumber(cboContainer);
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
    // The consignment and payment term boxes get the same treatment in wireLookups().
    upperCaseTyping(txtInvoice);
    txtHostInvoice = line(fraDelivery, "txtHostInvoice");
    cboCurrency = makeCombo(fraDelivery, QStringLiteral("cboCurrency"));
    txtNumTrip = line(fraDelivery, "txtNumTrip");
    // The running row of this grid. The last field of each row raises it with r++, so a field
    // added or moved must keep the r++ on the row's final call, or the later fields land on top of
    // each other.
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
    addField(d, r, 0, QStringLiteral("ETD"), withButton(txtETD, cmdDate));
    addField(d, r, 1, QStringLiteral("Bill of Lading"), txtBL);
    addField(d, r++, 2, QStringLiteral("House AWB"), txtHAWB);
    addField(d, r, 0, QStringLiteral("AWB"), txtAWB);
    addField(d, r, 1, QStringLiteral("Ship Mode"), cboShipMode);
    addField(d, r++, 2, QStringLiteral("Consignment"), txtConsignment);
    addField(d, r, 0, QStringLiteral("Invoice"), txtInvoice);
    addField(d, r, 1, QStringLiteral("Host Invoice"), txtHostInvoice);
    addField(d, r++, 2, QStringLiteral("Currency"), cboCurrency);
    addField(d, r++, 0, QStringLiteral("Estimated Trips"), txtNumTrip);
    // The boxes count from 1 to match their captions and columns, so element 0 is not used here
    // and the array needs six elements. With r at 7 after the rows above, boxes 1 to 3 fill row 7
    // and boxes 4 and 5 take the first two places of row 8.
    for (int u = 1; u <= 5; ++u) {
        txtSoUDF[u] = makeLineEdit(fraDelivery, QStringLiteral("txtSoUDF(%1)").arg(u));
        addField(d, r + (u - 1) / 3, (u - 1) % 3, QStringLiteral("SO - UDF%1").arg(u), txtSoUDF[u]);
    }

    // Both calls must come before the page layout below, which adds fraTransport, fraCustom and
    // fraBilling.
    buildTransport();
    buildCustomsAndBilling();

    auto *v = new QVBoxLayout(fraHeader);
    v->addLayout(top);
    v->addWidget(fraDlvryAddress);
    v->addWidget(tabOption);
    // A QTabBar has no pages of its own, so the five frames are stacked in one column beneath it.
    // Qt layouts give a hidden widget no room, so the column is only as high as the frames that
    // are visible.
    for (QGroupBox *f : {fraInstruction, fraDelivery, fraTransport, fraCustom, fraBilling})
        v->addWidget(f);
    // Takes up the spare height, so that the frames stay together at the top instead of spreading
    // out.
    v->addStretch(1);
}

// Needs fraHeader as the parent of its frame and leaves the frame's place on the page to build().
// Inside it nests a second frame for the processing dates, which has a grid of its own.
void SOEntryHeaderPage::buildTransport()
{
    auto line = [](QWidget *parent, const char *name) { return makeLineEdit(parent, QString::fromLatin1(name)); };
    fraTransport = makeFrame(fraHeader, "fraTransport", QStringLiteral("Transport Order"));
    auto *t = new QGridLayout(fraTransport);
    txtTransportOrder = line(fraTransport, "txtTransportOrder");
    txtTransportOrder->setToolTip(QStringLiteral("Transport Order Number"));
    makeReadOnly(txtTransportOrder);
    cmdTOupdate = makeButton(fraTransport, "cmdTOupdate", QStringLiteral("Update Transport Order"),
                         QStringLiteral("Generate and Update Transport Order"));
    // Separate from cboCurrency in the delivery frame: the transport order can have its own
    // currency. Both boxes use the same CURRENCY lookup group.
    cboTOcurrency = makeCombo(fraTransport, QStringLiteral("cboTOcurrency"), true, QStringLiteral("Transport Order Currency"));
    txtPrice = line(fraTransport, "txtPrice");
    takeNumbersOnly(txtPrice);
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
    // The order number fills grid columns 0 and 1, so the button goes into column 2. The currency
    // then gets field place 2 and not 1, because place 1 would begin in the button's column.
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
    // These boxes only display the order's progress. Of the six, just txtDeliveryOrder is bound to
    // a column in bindFields(); the five dates are not, so code that shows an order has to fill
    // them separately.
    for (QLineEdit *e : {txtDatePicked, txtDatePacked, txtDateDOPrint, txtDateDespatched, txtDateClosed, txtDeliveryOrder})
        makeReadOnly(e);
    // Labels rather than boxes, as nobody types here. The picker and the updating user are bound
    // in bindFields(), while lblUpdate is not and needs its text set separately.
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
    // Spans all six grid columns, the width of three fields, beneath the last row of transport
    // fields.
    t->addWidget(fraProcessDate, 4, 0, 1, 6);

}

// Like buildTransport(), it makes frames inside fraHeader and leaves placing them to build(). Both
// grids hold two fields a row, so a widget added by hand after one field goes into grid column 2.
void SOEntryHeaderPage::buildCustomsAndBilling()
{
    auto line = [](QWidget *parent, const char *name) { return makeLineEdit(parent, QString::fromLatin1(name)); };
    fraCustom = makeFrame(fraHeader, "fraCustom", QStringLiteral("Customs Information"));
    auto *c = new QGridLayout(fraCustom);
    txtCustomerVAT = line(fraCustom, "txtCustomerVAT");
    txtCustomPermit = line(fraCustom, "txtCustomPermit");
    // Pick only, and not among the pairs of bindFields(), so the declaration type has to be read
    // and shown separately.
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
    // Read-only to the user but still bound to debit_note, so the number comes from the record and
    // not from typing.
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
    // The checkbox carries its own caption, so it goes straight into the grid without addField(),
    // beside the payment term in columns 0 and 1.
    b->addWidget(chkServiceNonBill, 4, 2);
    addField(b, 5, 0, QStringLiteral("Debit Note"), txtDebitNote);
    b->addWidget(cmdDebitNote, 5, 2);

}

// Pairs text boxes and labels with the record's column names. A new plain text field of the header
// needs its pair here besides its control in build(). Combos, the checkbox, the dates and the
// transport order's fields are not in the list and are handled apart from it. The column names mix
// cases, such as "Contact" and "VESSEL"; keep each spelling as it stands.
void SOEntryHeaderPage::bindFields()
{
    // The first two boxes belong to the form, not to this page, yet they are part of the same
    // record. Each bind() returns the binding, which lets the pairs be chained.
    m_header.bind(m_form->txtReference, QStringLiteral("reference_no"))
        .bind(m_form->txtCustPO, QStringLiteral("customer_po_no"))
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
    // Box u goes with column udf followed by the same number, so txtSoUDF[1] is paired with udf1
    // and txtSoUDF[5] with udf5.
    for (int u = 1; u <= 5; ++u)
        m_header.bind(txtSoUDF[u], QStringLiteral("udf%1").arg(u));
    // The header's other boxes the save reads (the carrier, vehicle, route,
    // container and the rest picked from their lists) are the record's too.
    watchRecordFieldsIn(fraHeader);
}

// The combos are connected by activated, which Qt sends only for a choice made by the user. Code
// that fills the page from a stored order can therefore set them without running the click
// handlers. The loops at the end find only controls that already exist, so anything created later
// must be connected by itself.
void SOEntryHeaderPage::wireEvents()
{
    // Unlike activated, currentChanged is also sent when code switches the tab, and when the first
    // tab is added to an empty bar. Connecting only now, after build(), keeps the handler from
    // running while the frames are still being made.
    connect(tabOption, &QTabBar::currentChanged, this, [this] { tabOption_Click(); });
    connect(cboWarehouse, qOverload<int>(&QComboBox::activated), this, [this] { cboWarehouse_Click(); });
    connect(cmdDebitNote, &QPushButton::clicked, this, [this] { cmdDebitNote_Click(); });
    connect(cboShipment, qOverload<int>(&QComboBox::activated), this, [this] { cboShipment_Click(); });
    connect(cmdTOupdate, &QPushButton::clicked, this, [this] { cmdTOupdate_Click(); });
    connect(cmdMap, &QPushButton::clicked, this, [this] { cmdMap_Click(); });
    // The delivery date follows a chosen ETA by the customer's delivery window.
    connect(cmdETA, &QPushButton::clicked, this, [this] {
        // The calendar starts from the ISO date kept in the box's tag, such as 2024-03-10, so it
        // does not depend on how the box displays the date. An empty or unreadable tag gives an
        // invalid QDate. If no date comes back, the ETA and the delivery date both stay as they
        // were.
        const auto eta = Popup_Date(QDate::fromString(Tag(txtETA), Qt::ISODate));
        if (!eta)
            return;
        // The delivery date is counted back from the ETA: an ETA of 10 March with a window of 3
        // days gives 7 March, and a window of 0 gives the same day.
        setEta(*eta);
        m_form->setDelivery(eta->addDays(-m_form->Delivery_Window_Days));
    });
    // The ETD goes by the text shown in its box and, unlike the ETA, moves no other date here.
    connect(cmdDate, &QPushButton::clicked, this, [this] { Popup_Date_Select(txtETD->text(), txtETD, {}); });
    wireLookups();
    // The delivery code opens no lookup; its list has to be filled elsewhere, and the choice is
    // handled by the connection below.
    cboDlvr_Code->onDropDown = nullptr;
    connect(cboDlvr_Code, qOverload<int>(&QComboBox::activated), this,
            [this] { Show_Delivery_Address(cboDlvr_Code->currentText()); });
    // Header entries typed since the order was read: activation keeps them.
    for (QLineEdit *e : fraHeader->findChildren<QLineEdit *>())
        connect(e, &QLineEdit::textEdited, this, &SOEntryHeaderPage::edited);
    // clicked is sent for the user's own clicks, where toggled would also report a box set by code
    // and so mark a freshly read order as edited.
    for (QCheckBox *c : fraHeader->findChildren<QCheckBox *>())
        connect(c, &QCheckBox::clicked, this, &SOEntryHeaderPage::edited);
    // This covers picks from a list. Typing into an editable combo is already caught by the loop
    // over the line edits, because Qt keeps the combo's editor as its child and findChildren()
    // searches all levels.
    for (QComboBox *c : fraHeader->findChildren<QComboBox *>())
        connect(c, qOverload<int>(&QComboBox::activated), this, &SOEntryHeaderPage::edited);
}

// Gives the combos their onDropDown handlers. The handlers read the boxes when they run, not now,
// so a lookup works with the texts and the warehouse as they stand at that moment.
void SOEntryHeaderPage::wireLookups()
{
    // Parameter lookups: the chosen code becomes the box's text.
    const std::pair<LookupCombo *, const char *> parameterLookups[] = {
        {cboCurrency, "CURRENCY"}, {cboTOcurrency, "CURRENCY"}, {cboShipMode, "SHIP MODE"},
        {cboDeliveryTerm, "DELIVERY_TERM"}, {cboPaymentTerm, "PAY-TERM"}};
    // Each handler holds its own copy of the combo pointer and the group name, since the table is
    // local and gone once this method returns. Opening cboShipMode, for example, calls
    // Select_Parameter() with "SHIP MODE". The groups are spelled with a space, an underscore or a
    // hyphen, and must be kept exactly so.
    for (const auto &[combo, group] : parameterLookups)
        combo->onDropDown = [combo = combo, group = QString::fromLatin1(group)] { Select_Parameter(group, combo); };

    // Row lookups of the Delivery page.
    cboCarrier->onDropDown = [this] {
        // The values go by position, and the order differs between lookups: here the typed text
        // comes before the kind, CARRIER.
        Popup_Select_Row(QStringLiteral("ENTITY"), cboCarrier,
                         {cboCarrier->currentText(), QStringLiteral("CARRIER"), userGroup()});
    };
    cboVehicle->onDropDown = [this] {
        // Here the kind, TRUCK, comes first and the typed text second, the reverse of the carrier
        // lookup.
        Popup_Select_Row(QStringLiteral("EQUIPMENT"), cboVehicle,
                         {QStringLiteral("TRUCK"), cboVehicle->currentText(), userGroup()});
    };
    cboRoute->onDropDown = [this] {
        // Routes are looked up for the chosen warehouse, so its text goes first; this lookup takes
        // no user group.
        Popup_Select_Row(QStringLiteral("ROUTE"), cboRoute, {cboWarehouse->currentText(), cboRoute->currentText()});
    };

    // Reference boxes take codes in upper case, as typed.
    upperCaseTyping(txtConsignment);
    // The payment term is an editable combo, so its code can be typed as well as picked from the
    // PAY-TERM lookup.
    upperCaseTyping(cboPaymentTerm);
}

} // namespace wms

#include "moc_SOEntryHeaderPage.cpp"
