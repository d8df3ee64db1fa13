
/*
 * Builds and runs the screen that shows, saves and deletes one client at a time. The constructor
 * makes the controls and ties them to pickers, record columns and handlers; Form_Load then sets
 * the empty state, and the first Form_Activate fills the letter list and the client list. A row
 * clicked in the client list, or a typed code that is left, leads to cmdGet, which loads the
 * client and brings the lists into step, or clears the screen when none is found. The access
 * status kept as the tag of cboStatus governs saving, and Current_Page decides whether Save and
 * Delete act on the client or on a stock owner.
 */
#include "master/frmClient.h"

#include "master/EntityAddress.h"
#include "master/ClientRules.h"
#include "master/frmOrderStatus.h"
#include "master/frmUDFparameter.h"
#include "core/FigureBoxes.h"
#include "core/Executor.h"
#include "core/FlexGrid.h"
#include "core/MainFrame.h"
#include "core/Messages.h"
#include "core/NumberBox.h"
#include "core/ScreenFramework.h"
#include "core/ScreenKit.h"
#include "core/ScreenRegistry.h"
#include "core/Session.h"
#include "core/SqlValue.h"
#include "pickers/GridFill.h"
#include "pickers/GridLayout.h"
#include "pickers/ListFollow.h"
#include "pickers/ListHelpers.h"
#include "pickers/Lookup.h"
#include "pickers/MasterReads.h"
#include "pickers/PickerControls.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QPointer>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPixmap>
#include <QPushButton>
#include <QTabBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace wms {

WMS_REGISTER_FORM(frmClient);

namespace {
using TypeCode::C;

// Turns a stored code into a tab. The keys are gathered in tab order, so a position in the list is
// also a tab index: for tabPricing the list is N, B, R, S, and position 2 is the Receipt Costing
// tab.
void selectKey(QTabBar *bar, const QString &value)
{
    QStringList keys;
    for (int i = 0; i < bar->count(); ++i)
        keys << bar->tabData(i).toString();
    // QTabBar ignores an index outside its tabs, so such an answer would leave the tab of the
    // previous record current.
    bar->setCurrentIndex(master::tabIndexForKey(value, keys));
}

} // namespace

// The three callbacks given to m_shown read txtClientCode at the moment they are called. They are
// created before the box exists, so none of them may run until the body below has made it.
frmClient::frmClient(QWidget *parent)
    : Screen(parent)
    , m_shown(QStringLiteral("Client"), [this] { return txtClientCode->text(); },
              [this] { return anyRow(Procedure_Call_Text(QStringLiteral("client_master_get")).arg(txtClientCode, C)); },
              [this] { cmdGet(); })
{
    setObjectName(QStringLiteral("frmClient"));
    setWindowTitle(QStringLiteral("Client Profiles Maintenance"));
    setToolbarLetters(QStringLiteral("CGSD"));
    setCaptionFromStatusBar(true);

    // Qt's default Tab order follows the order in which the controls are created, so the order of
    // the make calls in this constructor is behaviour as well as layout. Moving one changes where
    // Tab goes next.
    grdPrefix = makeNamed<FlexGrid>(this, QStringLiteral("grdPrefix"));
    Label2 = makeLabel(this, QStringLiteral("List of Clients"), QStringLiteral("Label2"));
    Grid = makeNamed<FlexGrid>(this, QStringLiteral("Grid"));

    fraClient = makeNamed<QGroupBox>(this, QStringLiteral("fraClient"));
    fraClient->setTitle(QStringLiteral("Client Code"));
    txtClientCode = makeLineEdit(fraClient, QStringLiteral("txtClientCode"), 12);
    // The record's key: the client code (Clear puts the cursor in the first empty one).
    markKeyBox(txtClientCode);
    upperCaseTyping(txtClientCode);
    txtCountryCode = makeLineEdit(fraClient, QStringLiteral("txtCountryCode"), 3, QStringLiteral("3 Digit Country Code"));
    txtEAN = makeLineEdit(fraClient, QStringLiteral("txtEAN"), 6, QStringLiteral("6 digit EAN Code"));
    cboStatus = makeCombo(fraClient, QStringLiteral("cboStatus"), false);
    lblNote = makeLabel(fraClient, QStringLiteral("Update Disabled"), QStringLiteral("lblNote"));
    lblNote->setStyleSheet(QStringLiteral("color: red"));
    // Hidden until applyAccessRule finds a client with access status N; cmdClear hides it again.
    lblNote->hide();
    auto *head = new QGridLayout(fraClient);
    head->addWidget(txtClientCode, 0, 0);
    addField(head, 0, 1, QStringLiteral("GS1 Company Code"), txtCountryCode);
    head->addWidget(txtEAN, 0, 4);
    addField(head, 0, 3, QStringLiteral("Status"), cboStatus);
    head->addWidget(lblNote, 1, 0, 1, 2);

    // The second string of each pair is the page's key. STK_OWNER is also the value that cmdSave
    // and cmdDelete look for in Current_Page, so the spellings have to stay the same.
    tabPage = makeTabs(this, QStringLiteral("tabPage"),
                       {{QStringLiteral("Client Details"), QStringLiteral("ADDRESS")},
                        {QStringLiteral("Billing Address"), QStringLiteral("BILLING")},
                        {QStringLiteral("Client Configuration"), QStringLiteral("CONFIGURATION")},
                        {QStringLiteral("Stock Owners"), QStringLiteral("STK_OWNER")},
                        {QStringLiteral("UDF Parameters"), QStringLiteral("UDF_PARAMETER")}});
    const char *const tips[] = {"Addresses", "Billing Address ", "Client Specific Configuration",
                                "Customer Stock Owner Code", "UDF Parameters"};
    // The 5 has to match the length of tips as well as the number of tabs above. With a sixth page
    // and no sixth tip, raising it would read past the end of the array.
    for (int i = 0; i < 5; ++i)
        tabPage->setTabToolTip(i, QString::fromLatin1(tips[i]));
    // Every page's tab shows: the lists at the left give way first.
    tabPage->setMinimumWidth(tabPage->sizeHint().width());

    // Client Details.
    fraAddress = makeNamed<QGroupBox>(this, QStringLiteral("fraAddress"));
    fraAddress->setTitle(QStringLiteral("Client Address"));
    cboClientName = makeCombo(fraAddress, QStringLiteral("cboClientName"), true, QStringLiteral("Client Name"));
    txtStreet = makeLineEdit(fraAddress, QStringLiteral("txtStreet"), 80);
    txtBuilding = makeLineEdit(fraAddress, QStringLiteral("txtBuilding"), 80);
    txtStreet3 = makeLineEdit(fraAddress, QStringLiteral("txtStreet3"), 80);
    txtCity = makeLineEdit(fraAddress, QStringLiteral("txtCity"), 80);
    cboState = makeCombo(fraAddress, QStringLiteral("cboState"));
    cboCountry = makeCombo(fraAddress, QStringLiteral("cboCountry"));
    txtPostCode = makeLineEdit(fraAddress, QStringLiteral("txtPostCode"), 20);
    txtPhone = makeLineEdit(fraAddress, QStringLiteral("txtPhone"), 20);
    txtFax = makeLineEdit(fraAddress, QStringLiteral("txtFax"), 20);
    // (Made in reading order: Tab goes Fax Number, Contact Person, Email.)
    txtContact = makeLineEdit(fraAddress, QStringLiteral("txtContact"), 80);
    txtEmail = makeLineEdit(fraAddress, QStringLiteral("txtEmail"), 255);
    imgLogo = makeNamed<QLabel>(fraAddress, QStringLiteral("imgLogo"));
    imgLogo->setFixedSize(96, 96);
    imgLogo->setFrameShape(QFrame::Box);
    // The picture is stretched to fill the fixed square and its proportions are not kept: a logo
    // of 200 by 50 is drawn as wide as it is high.
    imgLogo->setScaledContents(true);
    fraLogo = makeNamed<QGroupBox>(fraAddress, QStringLiteral("fraLogo"));
    fraLogo->setTitle(QStringLiteral("Logo Filename"));
    cboLogo = makeCombo(fraLogo, QStringLiteral("cboLogo"));
    cmdSaveLogo = makeNamed<QToolButton>(fraLogo, QStringLiteral("cmdSaveLogo"));
    cmdSaveLogo->setText(QStringLiteral("Upload"));
    cmdSaveLogo->setToolTip(QStringLiteral("Upload Logo"));
    auto *logo = new QHBoxLayout(fraLogo);
    logo->addWidget(makeLabel(fraLogo, QStringLiteral("Logo")));
    logo->addWidget(cboLogo, 1);
    logo->addWidget(cmdSaveLogo);
    auto *addr = new QGridLayout(fraAddress);
    addField(addr, 0, 0, QStringLiteral("Name"), cboClientName, 2);
    addField(addr, 1, 0, QStringLiteral("Address"), txtStreet, 2);
    addField(addr, 2, 0, QString(), txtBuilding, 2);
    addField(addr, 3, 0, QString(), txtStreet3, 2);
    addField(addr, 4, 0, QString(), txtCity, 2);
    addField(addr, 5, 0, QStringLiteral("State"), cboState);
    addField(addr, 5, 1, QStringLiteral("Country  "), cboCountry);
    addField(addr, 6, 0, QStringLiteral("Postal Code"), txtPostCode);
    addField(addr, 6, 1, QStringLiteral("Telephone"), txtPhone);
    addField(addr, 7, 0, QStringLiteral("Fax Number"), txtFax);
    addField(addr, 7, 1, QStringLiteral("Contact Person"), txtContact);
    addField(addr, 8, 0, QStringLiteral("Email"), txtEmail, 2);
    // The logo stands in column 4 beside rows 0 to 3, and its upload box runs under all five
    // columns at row 9. A field row added after Email has to push that 9 down.
    addr->addWidget(imgLogo, 0, 4, 4, 1);
    addr->addWidget(fraLogo, 9, 0, 1, 5);

    // Billing Address.
    fraBilling = makeNamed<QGroupBox>(this, QStringLiteral("fraBilling"));
    fraBilling->setTitle(QStringLiteral("Billing Address"));
    cboCompany = makeCombo(fraBilling, QStringLiteral("cboCompany"));
    cboCurrency = makeCombo(fraBilling, QStringLiteral("cboCurrency"));
    cboPaymentTerm = makeCombo(fraBilling, QStringLiteral("cboPaymentTerm"));
    txtBill_To = makeLineEdit(fraBilling, QStringLiteral("txtBill_To"), 80);
    txtBillStreet = makeLineEdit(fraBilling, QStringLiteral("txtBillStreet"), 80);
    txtBillBuilding = makeLineEdit(fraBilling, QStringLiteral("txtBillBuilding"), 80);
    txtBillStreet3 = makeLineEdit(fraBilling, QStringLiteral("txtBillStreet3"), 80);
    txtBillTown = makeLineEdit(fraBilling, QStringLiteral("txtBillTown"), 80);
    cboBillState = makeCombo(fraBilling, QStringLiteral("cboBillState"));
    cboBillCountry = makeCombo(fraBilling, QStringLiteral("cboBillCountry"));
    txtBillPostCode = makeLineEdit(fraBilling, QStringLiteral("txtBillPostCode"), 20);
    cboBankCode = makeCombo(fraBilling, QStringLiteral("cboBankCode"));
    txtAcctNo = makeLineEdit(fraBilling, QStringLiteral("txtAcctNo"), 20);
    auto *bill = new QGridLayout(fraBilling);
    addField(bill, 0, 0, QStringLiteral("Company"), cboCompany);
    addField(bill, 0, 1, QStringLiteral("Costing Currency"), cboCurrency);
    addField(bill, 1, 0, QStringLiteral("Payment Term"), cboPaymentTerm);
    addField(bill, 2, 0, QStringLiteral("Bill to "), txtBill_To, 2);
    addField(bill, 3, 0, QStringLiteral("Address"), txtBillStreet, 2);
    addField(bill, 4, 0, QString(), txtBillBuilding, 2);
    addField(bill, 5, 0, QString(), txtBillStreet3, 2);
    addField(bill, 6, 0, QString(), txtBillTown, 2);
    addField(bill, 7, 0, QStringLiteral("State"), cboBillState);
    addField(bill, 7, 1, QStringLiteral("Country"), cboBillCountry);
    addField(bill, 8, 0, QStringLiteral("Postal Code"), txtBillPostCode);
    addField(bill, 9, 0, QStringLiteral("Client Bank"), cboBankCode);
    addField(bill, 9, 1, QStringLiteral("Bank Account #"), txtAcctNo);

    // Client Configuration.
    fraConfig = makeNamed<QGroupBox>(this, QStringLiteral("fraConfig"));
    fraConfig->setTitle(QStringLiteral("Client Configuration"));
    cboPutawayMethod = makeCombo(fraConfig, QStringLiteral("cboPutawayMethod"), false);
    cboPickMethod = makeCombo(fraConfig, QStringLiteral("cboPickMethod"), false);
    cboPickSeqMethod = makeCombo(fraConfig, QStringLiteral("cboPickSeqMethod"), false);
    // (Beside Pick Sequence Method, where Tab goes next.)
    cboPickBy = makeCombo(fraConfig, QStringLiteral("cboPickBy"), false);
    chkReference = makeNamed<QCheckBox>(fraConfig, QStringLiteral("chkReference"));
    chkReference->setText(QStringLiteral("Unique Reference #"));
    chkReference->setToolTip(QStringLiteral("Allow Unique Document Reference Only"));
    chkBackOrderFlag = makeNamed<QCheckBox>(fraConfig, QStringLiteral("chkBackOrderFlag"));
    chkBackOrderFlag->setText(QStringLiteral("Backorder Sales Orders"));
    chkBackOrderFlag->setToolTip(QStringLiteral("Default value for Customer Master"));
    chkTruckLoading = makeNamed<QCheckBox>(fraConfig, QStringLiteral("chkTruckLoading"));
    chkTruckLoading->setText(QStringLiteral("Truck Loading "));
    chkTruckLoading->setToolTip(QStringLiteral("If checked, Required Truck Loading"));
    chkDlvryConfirmation = makeNamed<QCheckBox>(fraConfig, QStringLiteral("chkDlvryConfirmation"));
    chkDlvryConfirmation->setText(QStringLiteral("Delivery Confirmation"));
    chkDlvryConfirmation->setToolTip(
        QStringLiteral("If unchecked, Despatch stock cleared on DO printing, Else at delivery confirmation"));
    chkCustOwner = makeNamed<QCheckBox>(fraConfig, QStringLiteral("chkCustOwner"));
    chkCustOwner->setText(QStringLiteral("Customer Stock Ownership"));
    chkCustOwner->setToolTip(QStringLiteral("Require Stock Ownership for Product Owned by Client"));
    Frame1 = makeNamed<QGroupBox>(fraConfig, QStringLiteral("Frame1"));
    Frame1->setTitle(QStringLiteral("Interface Files Creation Setting"));
    // The keys are read separately for each direction: P is Putaway here but Picked in
    // tabOutgoing. None comes first in both bars, which Form_Load and cmdClear rely on when they
    // choose index 0.
    tabIncoming = makeTabs(Frame1, QStringLiteral("tabIncoming"),
                           {{QStringLiteral("None"), QStringLiteral("N")},
                            {QStringLiteral("Check In"), QStringLiteral("C")},
                            {QStringLiteral("Putaway"), QStringLiteral("P")}});
    tabOutgoing = makeTabs(Frame1, QStringLiteral("tabOutgoing"),
                           {{QStringLiteral("None"), QStringLiteral("N")},
                            {QStringLiteral("Picked"), QStringLiteral("P")},
                            {QStringLiteral("Despatch"), QStringLiteral("D")}});
    const auto tabTips = [](QTabBar *bar, const QStringList &texts) {
        // Stops at the shorter of the two lists, so a bar with more tabs than texts keeps its last
        // tabs without a tip.
        for (int i = 0; i < texts.size() && i < bar->count(); ++i)
            bar->setTabToolTip(i, texts.at(i));
    };
    tabTips(tabIncoming, {QStringLiteral("No Interface"), QStringLiteral("On Receipt CheckIn"),
                       QStringLiteral("On Putaway to Storage")});
    tabTips(tabOutgoing, {QStringLiteral("No Interface"), QStringLiteral("On Pick Confirmation"),
                       QStringLiteral("On Despatch")});
    txtPrefixInship = makeLineEdit(Frame1, QStringLiteral("txtPrefixInship"), 20);
    txtPrefixOutship = makeLineEdit(Frame1, QStringLiteral("txtPrefixOutship"), 20);
    auto *iface = new QGridLayout(Frame1);
    addField(iface, 0, 0, QStringLiteral("Incoming Shipment"), tabIncoming);
    iface->addWidget(txtPrefixInship, 0, 2);
    addField(iface, 1, 0, QStringLiteral("Outgoing Shipment"), tabOutgoing);
    iface->addWidget(txtPrefixOutship, 1, 2);
    cboSeqGroup = makeNamed<QComboBox>(fraConfig, QStringLiteral("cboSeqGroup"));
    tabPickPackFirst = makeTabs(fraConfig, QStringLiteral("tabPickPackFirst"),
                                {{QStringLiteral("No"), QStringLiteral("N")}, {QStringLiteral("YES"), QStringLiteral("Y")}});
    // NA has to stay the first tab, because cmdClear resets the pricing of a new client by index 0
    // and not by its key.
    tabPricing = makeTabs(fraConfig, QStringLiteral("tabPricing"),
                          {{QStringLiteral("NA"), QStringLiteral("N")},
                           {QStringLiteral("Costing and Selling"), QStringLiteral("B")},
                           {QStringLiteral("Receipt Costing"), QStringLiteral("R")},
                           {QStringLiteral("Selling Pricing"), QStringLiteral("S")}});
    tabTips(tabPricing, {QStringLiteral("Not Applicable"), QStringLiteral("Costing and Selling"),
                      QStringLiteral("Receipt Costing"), QStringLiteral("Selling Pricing")});
    cboRCHchangeCS = makeCombo(fraConfig, QStringLiteral("cboRCHchangeCS"), false,
                               QStringLiteral("Header Change Control String"));
    cboSOHchangeCS = makeCombo(fraConfig, QStringLiteral("cboSOHchangeCS"), false,
                               QStringLiteral("Header Change Control String"));
    txtPalletLength = makeLineEdit(fraConfig, QStringLiteral("txtPalletLength"), 2,
                                   QStringLiteral("Pallet Number Length - Max 18"));
    txtPalletAlpha = makeLineEdit(fraConfig, QStringLiteral("txtPalletAlpha"), 1,
                                  QStringLiteral("Pallet Numbering Running Alpha"));
    txtPalletAlpha->setAlignment(Qt::AlignCenter);
    upperCaseTyping(txtPalletAlpha);
    txtPalletSeq = makeLineEdit(fraConfig, QStringLiteral("txtPalletSeq"), 12, QStringLiteral("Last Pallet Number"));
    txtPalletSeq->setAlignment(Qt::AlignRight);
    auto *cfg = new QGridLayout(fraConfig);
    addField(cfg, 0, 0, QStringLiteral("RF Putaway Method"), cboPutawayMethod);
    addField(cfg, 0, 1, QStringLiteral("Pick Method"), cboPickMethod);
    addField(cfg, 1, 0, QStringLiteral("Pick Sequence Method"), cboPickSeqMethod);
    addField(cfg, 1, 1, QStringLiteral("Pick By Method"), cboPickBy);
    cfg->addWidget(chkReference, 2, 0, 1, 2);
    cfg->addWidget(chkBackOrderFlag, 2, 2, 1, 2);
    cfg->addWidget(chkTruckLoading, 3, 0, 1, 2);
    cfg->addWidget(chkDlvryConfirmation, 3, 2, 1, 2);
    cfg->addWidget(chkCustOwner, 4, 0, 1, 2);
    cfg->addWidget(Frame1, 5, 0, 1, 4);
    addField(cfg, 6, 0, QStringLiteral("Document Series"), cboSeqGroup);
    addField(cfg, 6, 1, QStringLiteral("Pick Pack First"), tabPickPackFirst);
    addField(cfg, 7, 0, QStringLiteral("Product Pricing"), tabPricing, 2);
    addField(cfg, 8, 0, QStringLiteral("Receipt Control"), cboRCHchangeCS);
    addField(cfg, 8, 1, QStringLiteral("Sales Order Control"), cboSOHchangeCS);
    addField(cfg, 9, 0, QStringLiteral("Pallet Numbering"), txtPalletLength);
    cfg->addWidget(txtPalletAlpha, 9, 2);
    cfg->addWidget(txtPalletSeq, 9, 3);
    fraWarehouse = makeNamed<QGroupBox>(fraConfig, QStringLiteral("fraWarehouse"));
    fraWarehouse->setTitle(QStringLiteral("Warehouses"));
    fraWarehouse->setToolTip(QStringLiteral("Warehouses that serve the client"));
    lstWarehouse = makeNamed<QListWidget>(fraWarehouse, QStringLiteral("lstWarehouse"));
    lstWarehouse->setMaximumHeight(110);
    auto *whse = new QVBoxLayout(fraWarehouse);
    whse->addWidget(lstWarehouse);
    cfg->addWidget(fraWarehouse, 10, 0, 1, 4);

    // Stock Owners.
    fraStockOwner = makeNamed<QGroupBox>(this, QStringLiteral("fraStockOwner"));
    fraStockOwner->setTitle(QStringLiteral("Stock Owner"));
    txtStockOwner = makeLineEdit(fraStockOwner, QStringLiteral("txtStockOwner"), 20);
    upperCaseTyping(txtStockOwner);
    txtStockOwnerName = makeLineEdit(fraStockOwner, QStringLiteral("txtStockOwnerName"), 80);
    txtRemark = makeLineEdit(fraStockOwner, QStringLiteral("txtRemark"), 255);
    cmdCustomer = makeNamed<QPushButton>(fraStockOwner, QStringLiteral("cmdCustomer"));
    cmdCustomer->setText(QStringLiteral("Customer"));
    cmdCustomer->setToolTip(QStringLiteral("Default Customer as Stock Owner"));
    grdStockOwner = makeNamed<FlexGrid>(fraStockOwner, QStringLiteral("grdStockOwner"));
    auto *own = new QGridLayout(fraStockOwner);
    addField(own, 0, 0, QStringLiteral("Stock Owner"), txtStockOwner);
    own->addWidget(cmdCustomer, 0, 3);
    addField(own, 1, 0, QStringLiteral("Name"), txtStockOwnerName, 2);
    addField(own, 2, 0, QStringLiteral("Remark"), txtRemark, 2);
    own->addWidget(grdStockOwner, 3, 0, 1, 4);

    auto *left = new QVBoxLayout;
    left->addWidget(Label2);
    left->addWidget(Grid, 1);
    auto *right = new QVBoxLayout;
    right->addWidget(fraClient);
    // A QTabBar has no pages of its own, so the frames added below all share this column. A change
    // of tab is reported to tabPage_Click.
    right->addWidget(tabPage);
    right->addWidget(fraAddress);
    right->addWidget(fraBilling);
    right->addWidget(fraConfig);
    right->addWidget(fraStockOwner);
    // The stretch takes the height left over, which keeps the frames at the top of the column
    // whichever of them are visible.
    right->addStretch();
    auto *main = new QHBoxLayout(this);
    main->addWidget(grdPrefix);
    // The letter list gets no stretch and so no share of spare width. What is left is split 1 to
    // 2: of 300 spare pixels, about 100 go to the client list and 200 to the record, as far as
    // minimum sizes allow.
    main->addLayout(left, 1);
    main->addLayout(right, 2);

    // Pickers.
    const auto parameterPicker = [](LookupCombo *box, const char *group) {
        // Box and group are captured by value because the lambda is called long after
        // parameterPicker has returned. The group is held as a bare pointer, which works for the
        // string literals passed below; text in a temporary buffer would be gone by the time the
        // list drops down.
        box->onDropDown = [box, group] { Select_Parameter(QString::fromLatin1(group), box); };
    };
    parameterPicker(cboPickMethod, "PICK METHOD");
    parameterPicker(cboPutawayMethod, "PUTAWAY METHOD");
    parameterPicker(cboPickSeqMethod, "PICK SEQUENCE");
    parameterPicker(cboCountry, "COUNTRY");
    parameterPicker(cboBillCountry, "COUNTRY");
    parameterPicker(cboCurrency, "CURRENCY");
    parameterPicker(cboPaymentTerm, "PAY-TERM");
    parameterPicker(cboBankCode, "BANK");
    // The pick is handed the code box and the address fields together, so choosing a name can fill
    // both. txtEmail is not among the fields passed, although m_record binds it with the rest of
    // the address.
    cboClientName->onDropDown = [this] {
        pickEntityWithAddress(txtClientCode, cboClientName,
                              {.street = txtStreet, .building = txtBuilding, .street3 = txtStreet3, .town = txtCity,
                               .state = cboState, .country = cboCountry, .postCode = txtPostCode, .phone = txtPhone,
                               .fax = txtFax, .contactPerson = txtContact});
    };
    // Each state box is paired with the country box of its own address. Crossing the pairs would
    // offer client states for the billing country.
    master::pickStateOfCountry(cboState, cboCountry);
    master::pickStateOfCountry(cboBillState, cboBillCountry);
    cboStatus->onDropDown = [this] {
        Popup_Select_Row(QStringLiteral("APP_STATUS"), cboStatus, {QStringLiteral("ENTITY"), QStringLiteral("A")});
    };
    cboCompany->onDropDown = [this] {
        QString search = cboCompany->currentText();
        Select_Company(cboCompany, search);
    };
    cboPickBy->onDropDown = [this] {
        Popup_Select_Row(QStringLiteral("PARAMETER"), cboPickBy, {QStringLiteral("PICK_BY")});
    };
    // The lists to choose a code from take one typed as well: found and
    // shown, or said unknown and kept for correcting (the save refuses a code
    // its list does not hold).
    for (QComboBox *box : {static_cast<QComboBox *>(cboStatus), static_cast<QComboBox *>(cboPutawayMethod),
                           static_cast<QComboBox *>(cboPickMethod), static_cast<QComboBox *>(cboPickSeqMethod),
                           static_cast<QComboBox *>(cboPickBy)})
        takeTypedCode(box);
    cboLogo->onDropDown = [this] { Choose_Logo_File(cboLogo); };
    cboRCHchangeCS->onDropDown = [this] { HelpGenControlString(cboRCHchangeCS); };
    cboSOHchangeCS->onDropDown = [this] { HelpGenControlString(cboSOHchangeCS); };
    // The masks change only through their dialog.
    Set_Control_Locked(cboRCHchangeCS, true);
    Set_Control_Locked(cboSOHchangeCS, true);

    // The record's text fields and the client_master_get columns they show.
    master::bindEntityAddress(m_record, {txtContact, txtStreet, txtBuilding, txtStreet3, txtCity, cboState, cboCountry,
                                         txtPostCode, txtPhone, txtFax, txtEmail})
        .bind(txtBill_To, QStringLiteral("bill_to"))
        .bind(txtBillStreet, QStringLiteral("bill_street"))
        .bind(txtBillBuilding, QStringLiteral("bill_building"))
        .bind(txtBillStreet3, QStringLiteral("bill_street3"))
        .bind(txtBillTown, QStringLiteral("bill_town"))
        .bind(cboBillState, QStringLiteral("bill_state"))
        .bind(cboBillCountry, QStringLiteral("bill_country"))
        .bind(txtBillPostCode, QStringLiteral("bill_postcode"))
        .bind(txtEAN, QStringLiteral("ean_code"))
        .bind(txtCountryCode, QStringLiteral("country_code"))
        .bind(txtPalletLength, QStringLiteral("pallet_length"))
        .bind(txtPalletAlpha, QStringLiteral("pallet_alpha"))
        .bind(txtPalletSeq, QStringLiteral("pallet_seq"))
        .bind(cboPaymentTerm, QStringLiteral("payment_term"))
        .bind(cboCurrency, QStringLiteral("Currency"))
        .bind(txtPrefixInship, QStringLiteral("file_prefix_inship"))
        .bind(txtPrefixOutship, QStringLiteral("file_prefix_outship"))
        .bind(txtAcctNo, QStringLiteral("acct_no"))
        .bind(cboCompany, QStringLiteral("Company"));

    // textChanged is emitted for text set by code as well as for typing, so the key is checked
    // when a row of the list fills the box too. The next connection uses textEdited, which is
    // emitted for the user's edits alone; otherwise choosing a row would at once make the list
    // leave that row.
    connect(txtClientCode, &QLineEdit::textChanged, this, [this] { Validate_Key_Field(txtClientCode); });
    // A code typed over the one listed leaves no row of the list current.
    connect(txtClientCode, &QLineEdit::textEdited, this, [this] { leaveCodeListRow(Grid, txtClientCode->text(), m_lastRow); });
    // Digits only, refused as typed: a letter never reaches them.
    for (QLineEdit *box : {txtCountryCode, txtEAN, txtPalletSeq})
        takeNumbersOnly(box);
    // editingFinished comes when Enter is pressed or the box loses the focus, so the check sees
    // the finished value and not each keystroke. The last argument is the refocus flag of
    // checkNumeric: it is false for the country and EAN codes and true for the pallet sequence.
    connect(txtCountryCode, &QLineEdit::editingFinished, this,
            [this] { checkNumeric(txtCountryCode, QStringLiteral("Invalid Country Code."), false); });
    connect(txtEAN, &QLineEdit::editingFinished, this,
            [this] { checkNumeric(txtEAN, QStringLiteral("Invalid EAN Code."), false); });
    connect(txtPalletSeq, &QLineEdit::editingFinished, this,
            [this] { checkNumeric(txtPalletSeq, QStringLiteral("Pallet Sequence MUST be numeric."), true); });
    // currentChanged is emitted when the index really changes. Code that sets index 0 while page 0
    // is already current gets no signal, so Select_Client_Row and cmdClear also call tabPage_Click
    // themselves. When the index does change, the handler runs twice in a row and has to bear
    // that.
    connect(tabPage, &QTabBar::currentChanged, this, [this] { tabPage_Click(); });
    connect(Grid, &FlexGrid::cellClicked, this, [this] { Grid_Click(); });
    // The list's current row is the record shown (txtClientCode), none while none is.
    Grid->followShownRecord(0, txtClientCode);
    // A click on a letter is what changes Current_Prefix by hand; the client list is then read
    // again for it.
    connect(grdPrefix, &FlexGrid::cellClicked, this, [this] { grdPrefix_Click(); });
    connect(grdStockOwner, &FlexGrid::cellClicked, this, [this] { grdStockOwner_Click(); });
    // The list's current row is the record shown (txtStockOwner), none while none is.
    grdStockOwner->followShownRecord(0, txtStockOwner);
    connect(cmdCustomer, &QPushButton::clicked, this, [this] { cmdCustomer_Click(); });
    connect(cmdSaveLogo, &QToolButton::clicked, this, [this] { cmdSaveLogo_Click(); });
    // A stored client's code typed and left shows the client as stored.
    m_shown.watchEdits(this, {txtClientCode});
    connect(txtClientCode, &QLineEdit::editingFinished, this, [this] { m_shown.keyLeft(); });
}

// Puts the screen in its empty state without reading the list of clients, which waits for the
// first activation. The flag set here is what allows that one load.
void frmClient::Form_Load()
{
    m_firstActivation = true;
    // The layouts come first because Load_Client_List later passes Grid->Cols() as the number of
    // columns to fill.
    Setup_Gridbox(QStringLiteral("CLIENTPROFILE"), 0, Grid);
    Setup_Gridbox(QStringLiteral("CLIENTSTOCKOWNER"), 0, grdStockOwner);
    m_reportFolder = Current_Login()->ReportPath;
    // Runs before cboSeqGroup is filled, so the reset of that combo inside cmdClear acts on an
    // empty list and has to be repeated below.
    cmdClear();
    txtClientCode->setReadOnly(false);
    Load_Generic_Combo(cboSeqGroup, QStringLiteral("seq_group"), QStringLiteral("last_number_counter"));
    cboSeqGroup->addItem(QStringLiteral("<WAREHOUSE>"));
    // A combo box that receives its first item makes it current by itself. Without this line a new
    // client would open with the first series already chosen, and nobody would have picked it.
    cboSeqGroup->setCurrentIndex(-1);
    tabIncoming->setCurrentIndex(0);
    tabOutgoing->setCurrentIndex(0);
    // The page is already the first one after cmdClear, so no signal would come from setting it;
    // the call is made directly.
    tabPage_Click();
    // At level 49 the whole upload box is hidden, with the file list and the button inside it.
    // imgLogo belongs to fraAddress, so the picture itself stays visible to users below 50.
    fraLogo->setVisible(Current_Login()->AccessLvl >= 50);
    txtClientCode->setToolTip(Translate(QStringLiteral("Only upper case alpha and numeric characters plus _()-/& are allowed.")));
    lblNote->setToolTip(Translate(QStringLiteral("Access is not authorised. Changes cannot be saved.")));
    // The screen opens with the cursor in its key box, as Customers and
    // Suppliers do: a code typed at once lands there, never in the letters
    // list (the first control made, which would take the focus otherwise).
    txtClientCode->setFocus();
}

// Fills the letter list and the client list on the first activation after Form_Load. Later
// activations return at once, so coming back to the screen keeps the list, its position and the
// client shown.
void frmClient::Form_Activate()
{
    if (!m_firstActivation)
        return;
    // Cleared before the loads and not after them. They let events run, and a second activation
    // arriving in between would otherwise start the same load again.
    m_firstActivation = false;
    Load_Prefix_Grid(grdPrefix, QStringLiteral("CLIENT"), QString());
    // The list opens on a letter that has clients, shown as chosen.
    Current_Prefix = openingPrefix(grdPrefix, Current_Prefix, m_lastPrefixRow);
    const QPointer<frmClient> self(this); // the list's load lets events run
    Load_Client_List(Current_Prefix);
    // The QPointer turns null if the screen is destroyed while the list loads. From then on no
    // member may be touched, not even to set the focus.
    if (!self)
        return;
    // Loading the lists moves no cursor: a screen just opened keeps it in
    // Client Code unless the user put it elsewhere.
    if (QWidget *now = focusWidget(); !now || now == grdPrefix || grdPrefix->isAncestorOf(now))
        txtClientCode->setFocus();
}

// ---- list ------------------------------------------------------------------

void frmClient::Load_Client_List(const QString &prefix)
{
    // Remembered before the rows go, since emptying the grid loses the scroll position. restoreTop
    // puts it back at the end.
    const int top = Grid->TopRow();
    // Leaves the heading row alone, so data rows start at index 1 here and in the other methods
    // that read this grid.
    Grid->setRows(1);
    // The answer is each row's whole record (read again when a row is chosen):
    // the list shows the columns its layout has.
    Load_Grid(Grid, Procedure_Call_Text(QStringLiteral("client_master_get"))
                        .arg(prefix, C)
                        .arg(QString(), C)
                        .arg(Current_Login()->User_Group, C)
                        .arg(QStringLiteral("N"), C)
                        .arg(QStringLiteral("CLIENTPROFILE"), C),
              Grid->Cols());
    // Events handled here can close the screen, the same case that Form_Activate guards against. A
    // false answer therefore ends the method before the grid or another member is used.
    if (!letEventsRun(this))
        return;
    for (int r = 1; r < Grid->Rows(); ++r) {
        // Column 2 of the layout has to stay the flag column. The comparison is exact: D gives
        // DISABLED, N gives RED, and every other value, an empty one included, gives BLACK.
        const QString flag = Grid->TextMatrix(r, 2);
        Set_Grid_Row_Colour(Grid, r,
                            flag == u"D"   ? QStringLiteral("DISABLED")
                            : flag == u"N" ? QStringLiteral("RED")
                                           : QStringLiteral("BLACK"));
    }
    // Comes last because the grid has to have its rows again before it can be scrolled to one of
    // them.
    restoreTop(Grid, top);
}

// Makes the clicked letter the current one and reads its clients. Current_Prefix outlives the
// click: Delete_Client uses it to read the same list again, and cmdGet passes it on when the lists
// follow a client.
void frmClient::grdPrefix_Click()
{
    m_lastPrefixRow = Highlight_Grid_Row(m_lastPrefixRow, grdPrefix);
    // Fewer than two rows means that there is nothing under the heading, and row 0 is the heading
    // itself. In both cases the old letter and its list stay.
    if (grdPrefix->Rows() < 2 || grdPrefix->Row() < 1)
        return;
    Current_Prefix = grdPrefix->TextMatrix(grdPrefix->Row(), 0);
    // Has to stay the last statement. The load lets events run, so a line after it could find the
    // screen gone.
    Load_Client_List(Current_Prefix);
}

// Marks the clicked row, loads its client and then puts the cursor in the code box, so that
// another code can be typed without a further click. A grid with just its heading is ignored.
void frmClient::Grid_Click()
{
    if (Grid->Rows() < 2)
        return;
    m_lastRow = Highlight_Grid_Row(m_lastRow, Grid);
    Select_Client_Row();
    Set_Focus_Safe(txtClientCode);
}

// Loads the client of the current row. Column 0, the code, is all that is taken from the list; the
// record itself is read by cmdGet.
void frmClient::Select_Client_Row()
{
    if (Grid->Row() < 1)
        return;
    // The client is shown from its first page. The direct call after it covers the case where that
    // page is already current and the bar emits no signal.
    tabPage->setCurrentIndex(0);
    tabPage_Click();
    // Setting the text by code runs the key check but not the handler for typed edits, so the row
    // just chosen stays current.
    txtClientCode->setText(Grid->TextMatrix(Grid->Row(), 0));
    // A client gone since the list was read leaves nothing of another one.
    cmdGet();
}

// The Save button and the note follow the loaded client's access status,
// however it was loaded: no user saves a client whose row denies updates
// (one the user may not work on).
void frmClient::applyAccessRule(const QString &accessStatus)
{
    // The button and the note are decided by separate tests. The button follows clientSaveAllowed,
    // while the note appears for N after trimming and upper-casing, so " n " shows it too.
    const bool allowed = master::clientSaveAllowed(accessStatus);
    lblNote->setVisible(accessStatus.trimmed().toUpper() == u"N");
    // With no main frame there is no button to set and just the note changes. cmdSave therefore
    // tests the same rule again for itself.
    if (MainFrame *frame = mainFrame())
        frame->setButtonEnabled(QStringLiteral("cmdSave"), allowed);
}

// ---- record ----------------------------------------------------------------

bool frmClient::Load_Client()
{
    // The old picture goes before the first possible return, so neither a failed load nor a client
    // with no logo can show the logo of the client before it.
    imgLogo->clear();
    if (txtClientCode->text().trimmed().isEmpty())
        return false;
    // A query that fails and a code that no row matches both give false, the same answer as an
    // empty box. cmdGet treats the three alike.
    auto rows = ExecuteSQL(Procedure_Call_Text(QStringLiteral("client_master_get")).arg(txtClientCode, C));
    if (!rows || rows->rowCount() == 0)
        return false;
    m_shown.loaded();
    MainFrame *frame = mainFrame();
    // Get is off while the fields are being filled and is switched on again just before the final
    // return. A return added between the two places would leave the button off.
    if (frame)
        frame->setButtonEnabled(QStringLiteral("cmdGet"), false);
    const ResultSet &r = *rows;
    // Reads a column of row 0 by name. It refers to the result held in rows, so it must not be
    // kept beyond this method.
    const auto t = [&r](const char16_t *column) { return r.text(0, QStringView(column)); };
    cboClientName->clear();
    Set_Combo_Text(cboClientName, t(u"client_name"));
    Set_Combo_Text(cboStatus, t(u"Status"));
    // The box shows the Status column, while its tag carries a different one, access_status.
    // applyAccessRule and cmdSave work from the tag, so it has to be set before the rule is
    // applied below.
    setTag(cboStatus, t(u"access_status"));
    // Fills the address, billing and other text fields in one call, from the column names bound in
    // the constructor. A field bound there needs no line of its own here.
    m_record.load(r);
    // Kept apart from the combo because the stored series may be missing from its list. The combo
    // is then left with no choice, while m_loadedSeries still holds what was stored.
    m_loadedSeries = t(u"seq_group");
    if (!Find_In_List(m_loadedSeries, cboSeqGroup))
        cboSeqGroup->setCurrentIndex(-1);
    Set_Combo_Text(cboPickBy, t(u"pick_by"));
    // A box is ticked for exactly Y. Other values, an empty column included, untick it, so no tick
    // is left from the client shown before.
    chkReference->setChecked(t(u"Reference") == u"Y");
    chkBackOrderFlag->setChecked(t(u"backorder_flag") == u"Y");
    chkDlvryConfirmation->setChecked(t(u"dlvry_confirmation") == u"Y");
    chkCustOwner->setChecked(t(u"customer_owner") == u"Y");
    chkTruckLoading->setChecked(t(u"truck_loading") == u"Y");
    // With costing B the Costing and Selling tab, index 1, has the matching key. The two interface
    // bars and the Pick Pack First bar below are set in the same way.
    selectKey(tabPricing, t(u"costing"));
    selectKey(tabIncoming, t(u"interface_export_inship"));
    selectKey(tabOutgoing, t(u"interface_export_outship"));
    Set_Combo_Text(cboRCHchangeCS, t(u"rch_change_cs"));
    Set_Combo_Text(cboSOHchangeCS, t(u"soh_change_cs"));
    selectKey(tabPickPackFirst, t(u"pick_pack_first"));
    setOnlyItem(cboBankCode, t(u"bank_code"));
    // The logo is shown from its bytes; no file is written for it.
    const QByteArray logo = r.value(0, u"logo").toByteArray();
    QImage picture;
    // The image format is worked out from the bytes themselves. Empty data and bytes that are no
    // readable picture both leave the label blank, as it was cleared at the start, and the load
    // goes on.
    if (!logo.isEmpty() && picture.loadFromData(logo))
        imgLogo->setPixmap(QPixmap::fromImage(picture));
    setOnlyItem(cboPutawayMethod, t(u"putaway_method"));
    setOnlyItem(cboPickMethod, t(u"pick_method"));
    setOnlyItem(cboPickSeqMethod, t(u"pick_seq_method"));
    // Reads the warehouses by the code in txtClientCode, so the ticks belong to the client just
    // loaded.
    Load_Warehouses();
    applyAccessRule(Tag(cboStatus));
    if (frame)
        frame->setButtonEnabled(QStringLiteral("cmdGet"), true);
    return true;
}

// Every warehouse the client could be served from, the client's own ticked
// (none for a new client).
void frmClient::Load_Warehouses()
{
    // Emptied before the query, so that a failed one leaves no warehouses instead of those of the
    // previous client.
    lstWarehouse->clear();
    auto rows = ExecuteSQL(Procedure_Call_Text(QStringLiteral("client_warehouse_get")).arg(txtClientCode, C));
    if (!rows)
        return;
    for (int r = 0; r < rows->rowCount(); ++r) {
        const QString code = rows->text(r, u"warehouse");
        const QString description = rows->text(r, u"description").trimmed();
        // Code W1 with description Main reads "W1 - Main"; with a blank description it reads "W1".
        // Giving lstWarehouse as the parent adds the item to the list, which then owns it and
        // deletes it on clear().
        auto *item = new QListWidgetItem(description.isEmpty() ? code : code + QStringLiteral(" - ") + description,
                                         lstWarehouse);
        // The bare code is stored beside the label, so Served_Warehouses does not have to cut it
        // out of the displayed text.
        item->setData(Qt::UserRole, code);
        // Without the selectable flag a row can be ticked but not highlighted, so the tick is the
        // one mark that counts.
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
        item->setCheckState(rows->text(r, u"served") == u"Y" ? Qt::Checked : Qt::Unchecked);
    }
}

// Gives the codes of the ticked warehouses in list order, taken from the item data and not from
// the label. The result is empty when nothing is ticked or when the warehouses could not be read.
QStringList frmClient::Served_Warehouses() const
{
    QStringList codes;
    for (int i = 0; i < lstWarehouse->count(); ++i)
        if (lstWarehouse->item(i)->checkState() == Qt::Checked)
            codes << lstWarehouse->item(i)->data(Qt::UserRole).toString();
    return codes;
}

// Bundles both grids with a way to load another letter, for followCodeInLists to use after a
// client is shown. The callback captures this, so the bundle must not outlive the screen; cmdGet
// makes a new one for each call.
CodeLists frmClient::codeLists()
{
    return {grdPrefix, Grid, QStringLiteral("CLIENT"), QString(), [this](const QString &prefix) { Load_Client_List(prefix); }};
}

void frmClient::checkNumeric(QLineEdit *box, const QString &message, bool refocus)
{
    sayBadFigureAndKeepIt(box, message, refocus);
}

// ---- commands --------------------------------------------------------------

void frmClient::cmdGet()
{
    // An empty box, a failed query and an unknown code all arrive here. After the message the
    // whole screen is cleared, the typed code included, so nothing of an earlier client stays
    // beside a code that was not found.
    if (!Load_Client()) {
        Show_Message(QStringLiteral("Invalid Client Code"), QString(), Msg::Critical);
        cmdClear();
        return;
    }
    // The list follows the client shown.
    followCodeInLists(codeLists(), txtClientCode->text(), Current_Prefix, m_lastPrefixRow, m_lastRow);
}

void frmClient::cmdSave()
{
    // Tested here as well as on the button, because applyAccessRule cannot disable Save when there
    // is no main frame. The tag comes from Load_Client, or from cmdClear for a new client.
    if (!master::clientSaveAllowed(Tag(cboStatus))) {
        Show_Message(QStringLiteral("User not authorised to update client data."), QString(), Msg::Critical);
        return;
    }
    // One Save command serves two kinds of record. On the stock owner page it saves the owner; on
    // the other pages, Billing Address and Client Configuration among them, it saves the client as
    // a whole.
    if (Current_Page == u"STK_OWNER")
        Save_Stock_Owner();
    else
        Update_Client_Master();
}

// Divides the work by page as cmdSave does: the stock owner on its own page, and the entire client
// on the others, whichever part of it is in view.
void frmClient::cmdDelete()
{
    if (Current_Page == u"STK_OWNER") {
        Delete_Stock_Owner();
        return;
    }
    Delete_Client();
}

void frmClient::Delete_Client()
{
    // Checked before the question is asked, so the user does not confirm a deletion that has no
    // client code.
    if (txtClientCode->text().trimmed().isEmpty()) {
        Show_Message(QStringLiteral("Invalid Client Code"), QString(), Msg::Critical);
        cmdClear();
        return;
    }
    // The answer has to be Yes; No, or a box closed with another result, ends the method before
    // the procedure runs.
    if (Messages().showBox(Msg::YesNo, Program().App_Title, Translate(QStringLiteral("Confirm deletion?"))) != Msg::Yes)
        return;
    Run_Procedure(Procedure_Call_Text(QStringLiteral("delete_client"))
                      .arg(txtClientCode, C)
                      .arg(Current_Login()->User_ID, C),
                  false);
    // Reads the list again under the letter already chosen, so the user stays in the same part of
    // it. It is the last step because the load lets events run.
    Load_Client_List(Current_Prefix);
}

// Returns the screen to an empty new client. Form_Load uses it for the opening state, and cmdGet
// and Delete_Client use it after a code they cannot accept, so a field added to the screen needs
// its reset here or a binding in m_record.
void frmClient::cmdClear()
{
    // The counterpart of m_shown.loaded() in Load_Client: the client shown is dropped before its
    // code and fields are emptied.
    m_shown.forget();
    txtClientCode->clear();
    clearList(cboClientName);
    // A new client starts with no address, billing or company of the previous one.
    m_record.clear();
    cboSeqGroup->setCurrentIndex(-1);
    // Emptied together with the combo, so that the series of the previous client is not taken for
    // that of a new one.
    m_loadedSeries.clear();
    for (QComboBox *box : {static_cast<QComboBox *>(cboPickSeqMethod), static_cast<QComboBox *>(cboPickMethod),
                           static_cast<QComboBox *>(cboPutawayMethod)}) {
        clearList(box);
        box->setEditText(QString());
    }
    clearList(cboPickBy);
    for (QCheckBox *box : {chkReference, chkBackOrderFlag, chkTruckLoading, chkDlvryConfirmation, chkCustOwner})
        box->setChecked(false);
    tabPricing->setCurrentIndex(0);
    tabIncoming->setCurrentIndex(0);
    tabOutgoing->setCurrentIndex(0);
    clearList(cboRCHchangeCS);
    clearList(cboSOHchangeCS);
    // If another page was current, this already runs tabPage_Click through the signal; the call
    // below is for the case where the first page was current.
    tabPage->setCurrentIndex(0);
    tabPage_Click();
    selectKey(tabPickPackFirst, QStringLiteral("N"));
    Set_Combo_Text(cboStatus, QStringLiteral("ACTIVE"));
    // cmdSave decides by this tag. If it were left alone, a new client started after one with
    // status N would still carry that N.
    setTag(cboStatus, QStringLiteral("E"));
    clearList(cboBankCode);
    imgLogo->clear();
    clearList(cboLogo);
    // This and the enabling of Save below undo by hand what applyAccessRule set for the previous
    // client.
    lblNote->hide();
    // txtClientCode is already empty at this point, so the list comes back for a client with no
    // code. Called before the box was cleared, it would bring back the ticks of the old client.
    Load_Warehouses();
    if (MainFrame *frame = mainFrame())
        frame->setButtonEnabled(QStringLiteral("cmdSave"), true);
    Set_Focus_Safe(txtClientCode);
}

} // namespace wms

#include "moc_frmClient.cpp"
