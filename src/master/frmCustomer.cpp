
/*
 * Builds and runs the screen on which the customers of one client are looked up, edited, saved and
 * deleted. The client comes first: choosing one loads its code prefixes, the prefix picks the
 * customer list, and a click in that list or a typed code loads one record with its delivery
 * addresses and instructions. The tab bar holds the state the commands share, because
 * Current_Page_Key decides which frame is visible and what Save, Delete, Clear and Preview act on.
 * The constructor makes the boxes, binds them to record columns and connects the signals;
 * Form_Load then has to set the first page before a client is loaded.
 */
#include "master/frmCustomer.h"

#include "master/EntityAddress.h"
#include "master/frmUDFparameter.h"
#include "core/FigureBoxes.h"
#include "core/UnsavedEdits.h"
#include "core/ControlState.h"
#include "core/MainFrame.h"
#include "core/DateBoxes.h"
#include "core/Choosers.h"
#include "core/DocumentFind.h"
#include "core/Executor.h"
#include "core/FlexGrid.h"
#include "core/KeyBox.h"
#include "core/Messages.h"
#include "core/NumberBox.h"
#include "core/ScreenFramework.h"
#include "core/ScreenKit.h"
#include "core/ScreenRegistry.h"
#include "core/Session.h"
#include "core/SqlValue.h"
#include "output/ReportClass.h"
#include "pickers/GridFill.h"
#include "pickers/GridLayout.h"
#include "pickers/ListFollow.h"
#include "pickers/ListHelpers.h"
#include "pickers/Lookup.h"
#include "pickers/MasterCombos.h"
#include "pickers/MasterReads.h"
#include "pickers/PickerControls.h"
#include "pickers/PickerSession.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTabBar>
#include <QVBoxLayout>

namespace wms {

WMS_REGISTER_FORM(frmCustomer);

namespace {
using TypeCode::C;

QPlainTextEdit *makeTextArea(QWidget *parent, const QString &name, int maxLength)
{
    // A QPlainTextEdit has no maximum length of its own as a QLineEdit has, so the limit is put on
    // by limitTextLength(). The height is capped at 48 pixels to keep the box a few lines tall
    // within its form row.
    auto *box = makeNamed<QPlainTextEdit>(parent, name);
    box->setMaximumHeight(48);
    limitTextLength(box, maxLength);
    return box;
}

// One tab of the page bar. The key is what the code compares, while caption and tip are only
// shown, so wording can change freely but a key cannot.
struct PageTab
{
    const char *caption, *key, *tip;
};
// The order here is the order of the tabs, and the first entry is the page the screen opens on.
// Each key must match the literals tested in tabOption_Click() and in the commands; a key spelled
// differently would give a tab that shows no frame.
const PageTab pageTabs[] = {{"Customer Info", "DETAIL", "Customer Address"},
                            {"Billing Address", "BILLING", "Billing Address and Info"},
                            {"Configuration", "CONFIGURATION", "Customer Configuration"},
                            {"Customer Instructions", "INSTRUCTION", "Customer Specific Instructions"},
                            {"Delivery Address", "DELIVERY", "Delivery Address Maintenance"},
                            {"UDF Parameters", "UDF_PARAMETER", "UDF Parameters"}};
} // namespace

// Makes all widgets first, then binds and connects them, because the bindings take the pointers as
// they are at that moment. The three functions given to m_shown read the key, ask whether such a
// customer is stored, and load it; they use cboClient and txtCustomer, which are still unmade
// here, so they may run only after the boxes exist.
frmCustomer::frmCustomer(QWidget *parent)
    : Screen(parent)
    , m_shown(QStringLiteral("Customer"), [this] { return recordKeyOf({client(), txtCustomer->text()}); },
              [this] {
                  return anyRow(Procedure_Call_Text(QStringLiteral("exec get_customer_info")).arg(client(), C).arg(txtCustomer, C));
              },
              [this] { cmdGet(); })
{
    setObjectName(QStringLiteral("frmCustomer"));
    setWindowTitle(QStringLiteral("Customer Profiles Maintenance"));
    setToolbarLetters(QStringLiteral("CDGVS"));
    setCaptionFromStatusBar(true);

    fraClient = makeNamed<QGroupBox>(this, QStringLiteral("fraClient"));
    cboClient = makeCombo(fraClient, QStringLiteral("cboClient"), true, QStringLiteral("Client Code"));
    upperCaseTyping(cboClient);
    auto *cl = new QGridLayout(fraClient);
    addField(cl, 0, 0, QStringLiteral("Client"), cboClient);

    tabOption = makeNamed<QTabBar>(this, QStringLiteral("tabOption"));
    // The key is kept as tab data, from where currentTabKey() and selectPage() read it. Adding the
    // first tab already makes it current, but tabOption_Click() is connected only further down, so
    // no page handling runs while the frames are still missing.
    for (const PageTab &t : pageTabs) {
        const int i = tabOption->addTab(QString::fromLatin1(t.caption));
        tabOption->setTabData(i, QString::fromLatin1(t.key));
        tabOption->setTabToolTip(i, QString::fromLatin1(t.tip));
    }

    fraCustomer = makeNamed<QGroupBox>(this, QStringLiteral("fraCustomer"));
    fraCustomer->setTitle(QStringLiteral("Customer Information"));
    grdPrefix = makeNamed<FlexGrid>(fraCustomer, QStringLiteral("grdPrefix"));
    grdCustomer = makeNamed<FlexGrid>(fraCustomer, QStringLiteral("grdCustomer"));
    txtCustomer = makeLineEdit(fraCustomer, QStringLiteral("txtCustomer"), 20);
    upperCaseTyping(txtCustomer);
    // The customer's key: client and code (Clear puts the cursor in the first empty one).
    markKeyBox(txtCustomer);
    // Tab from the client goes on to the customer code (the prefix and
    // customer lists are picked by a click).
    setTabOrder(cboClient, txtCustomer);
    cboStatus = makeCombo(fraCustomer, QStringLiteral("cboStatus"), false);
    txtEANCountry = makeLineEdit(fraCustomer, QStringLiteral("txtEANCountry"), 3, QStringLiteral("Country Code"));
    txtEAN = makeLineEdit(fraCustomer, QStringLiteral("txtEAN"), 8, QStringLiteral("Company Code"));

    // Customer Info.
    fraDetail = makeNamed<QGroupBox>(fraCustomer, QStringLiteral("fraDetail"));
    cboCustName = makeCombo(fraDetail, QStringLiteral("cboCustName"));
    txtShortName = makeLineEdit(fraDetail, QStringLiteral("txtShortName"), 20);
    upperCaseTyping(txtShortName);
    txtStreet = makeLineEdit(fraDetail, QStringLiteral("txtStreet"), 80, QStringLiteral("Street 1- House # / Block # / Street"));
    txtBuilding = makeLineEdit(fraDetail, QStringLiteral("txtBuilding"), 80, QStringLiteral("Street 2 - Building / Unit #"));
    txtStreet3 = makeLineEdit(fraDetail, QStringLiteral("txtStreet3"), 80, QStringLiteral("Street 3"));
    txtCity = makeLineEdit(fraDetail, QStringLiteral("txtCity"), 80, QStringLiteral("Street 4 - Town / City"));
    cboState = makeCombo(fraDetail, QStringLiteral("cboState"));
    cboCountry = makeCombo(fraDetail, QStringLiteral("cboCountry"));
    txtPostCode = makeLineEdit(fraDetail, QStringLiteral("txtPostCode"), 10);
    txtContact = makeLineEdit(fraDetail, QStringLiteral("txtContact"), 80);
    txtPhone = makeLineEdit(fraDetail, QStringLiteral("txtPhone"), 20);
    txtFax = makeLineEdit(fraDetail, QStringLiteral("txtFax"), 20);
    txtEmail = makeTextArea(fraDetail, QStringLiteral("txtEmail"), 255);
    auto *det = new QGridLayout(fraDetail);
    addField(det, 0, 0, QStringLiteral("Customer Name"), cboCustName);
    addField(det, 0, 1, QStringLiteral("Short Name"), txtShortName);
    addField(det, 1, 0, QStringLiteral("Address"), txtStreet, 2);
    addField(det, 2, 0, QString(), txtBuilding, 2);
    addField(det, 3, 0, QString(), txtStreet3, 2);
    addField(det, 4, 0, QString(), txtCity, 2);
    addField(det, 5, 0, QStringLiteral("State"), cboState);
    addField(det, 5, 1, QStringLiteral("Country"), cboCountry);
    addField(det, 6, 0, QStringLiteral("Postal Code"), txtPostCode);
    addField(det, 6, 1, QStringLiteral("Contact Person"), txtContact);
    addField(det, 7, 0, QStringLiteral("Telephone"), txtPhone);
    addField(det, 7, 1, QStringLiteral("Fax"), txtFax);
    addField(det, 8, 0, QStringLiteral("Email Address"), txtEmail, 2);

    // Billing Address.
    fraBilling = makeNamed<QGroupBox>(fraCustomer, QStringLiteral("fraBilling"));
    txtBill_To = makeLineEdit(fraBilling, QStringLiteral("txtBill_To"), 80, QStringLiteral("Person/Company to bill"));
    txtBill_Street = makeLineEdit(fraBilling, QStringLiteral("txtBill_Street"), 80, QStringLiteral("Street 1 - House #/Unit# / Street"));
    txtBill_Building = makeLineEdit(fraBilling, QStringLiteral("txtBill_Building"), 80, QStringLiteral("Building / Unit #"));
    txtBillStreet3 = makeLineEdit(fraBilling, QStringLiteral("txtBillStreet3"), 80, QStringLiteral("Bill Street 3"));
    txtBill_Town = makeLineEdit(fraBilling, QStringLiteral("txtBill_Town"), 80, QStringLiteral("Bill Street 4 / Town / City"));
    cboBillState = makeCombo(fraBilling, QStringLiteral("cboBillState"));
    cboBillCountry = makeCombo(fraBilling, QStringLiteral("cboBillCountry"));
    txtBill_PostCode = makeLineEdit(fraBilling, QStringLiteral("txtBill_PostCode"), 20);
    cboPaymentTerm = makeCombo(fraBilling, QStringLiteral("cboPaymentTerm"), true, QStringLiteral("Term of Payment"));
    cboPriceType = makeCombo(fraBilling, QStringLiteral("cboPriceType"), true, QStringLiteral("Pricing that Customer is entitling"));
    cboCurrency = makeCombo(fraBilling, QStringLiteral("cboCurrency"));
    auto *bil = new QGridLayout(fraBilling);
    addField(bil, 0, 0, QStringLiteral("Bill To"), txtBill_To, 2);
    addField(bil, 1, 0, QStringLiteral("Billing Address"), txtBill_Street, 2);
    addField(bil, 2, 0, QString(), txtBill_Building, 2);
    addField(bil, 3, 0, QString(), txtBillStreet3, 2);
    addField(bil, 4, 0, QString(), txtBill_Town, 2);
    addField(bil, 5, 0, QStringLiteral("State"), cboBillState);
    addField(bil, 5, 1, QStringLiteral("Country"), cboBillCountry);
    addField(bil, 6, 0, QStringLiteral("Postal Code"), txtBill_PostCode);
    addField(bil, 6, 1, QStringLiteral("Payment Term"), cboPaymentTerm);
    addField(bil, 7, 0, QStringLiteral("Price Type"), cboPriceType);
    addField(bil, 7, 1, QStringLiteral("Currency"), cboCurrency);

    // Configuration.
    fraConfig = makeNamed<QGroupBox>(fraCustomer, QStringLiteral("fraConfig"));
    chkFullPickFlag = makeNamed<QCheckBox>(fraConfig, QStringLiteral("chkFullPickFlag"));
    chkFullPickFlag->setText(QStringLiteral("Full Pick Order"));
    chkFullPickFlag->setToolTip(QStringLiteral("Pick Order only when it can be fulfilled completely"));
    chkBackOrder = makeNamed<QCheckBox>(fraConfig, QStringLiteral("chkBackOrder"));
    chkBackOrder->setText(QStringLiteral("Backorder"));
    chkBackOrder->setToolTip(QStringLiteral("If inadequate stock, backorder outstanding requirement"));
    cboPickBy = makeCombo(fraConfig, QStringLiteral("cboPickBy"), false);
    cboSeqGroup = makeNamed<QComboBox>(fraConfig, QStringLiteral("cboSeqGroup"));
    cboSeqGroup->setToolTip(QStringLiteral("Leave blank if control at client level"));
    cboDespatch = makeNamed<QComboBox>(fraConfig, QStringLiteral("cboDespatch"));
    cboDespatch->setToolTip(QStringLiteral("Default Despatch Station"));
    cboStockOwner = makeCombo(fraConfig, QStringLiteral("cboStockOwner"), true, QStringLiteral("Controlling Stock Owner"));
    cboCustomerGroup = makeCombo(fraConfig, QStringLiteral("cboCustomerGroup"), true,
                                 QStringLiteral("Customer Grouping - to facilitate Sales Campaign"));
    upperCaseTyping(cboCustomerGroup);
    cboProductGroup = makeCombo(fraConfig, QStringLiteral("cboProductGroup"));
    txtPickWindow = makeLineEdit(fraConfig, QStringLiteral("txtPickWindow"), 5, QStringLiteral("Number of Days"));
    txtDeliveryWindow = makeLineEdit(fraConfig, QStringLiteral("txtDeliveryWindow"), 5, QStringLiteral("Number of Days"));
    txtPickWindow->setAlignment(Qt::AlignRight);
    txtDeliveryWindow->setAlignment(Qt::AlignRight);
    takeWholeNumbersOnly(txtPickWindow);
    takeWholeNumbersOnly(txtDeliveryWindow);
    txtPalletSeq = makeLineEdit(fraConfig, QStringLiteral("txtPalletSeq"), 9, QStringLiteral("Last Pallet Number"));
    txtPalletSeq->setAlignment(Qt::AlignRight);
    txtPalletLength = makeLineEdit(fraConfig, QStringLiteral("txtPalletLength"), 2, QStringLiteral("Pallet Number Length"));
    txtPalletLength->setAlignment(Qt::AlignCenter);
    txtPalletAlpha = makeLineEdit(fraConfig, QStringLiteral("txtPalletAlpha"), 1, QStringLiteral("Pallet Running Alpha"));
    txtPalletAlpha->setAlignment(Qt::AlignCenter);
    upperCaseTyping(txtPalletAlpha);
    // (The boxes of each page are made in reading order: Tab goes row by row.)
    auto *cfg = new QGridLayout(fraConfig);
    cfg->addWidget(chkFullPickFlag, 0, 0, 1, 2);
    cfg->addWidget(chkBackOrder, 0, 2, 1, 2);
    addField(cfg, 1, 0, QStringLiteral("Pick By Method"), cboPickBy);
    addField(cfg, 1, 1, QStringLiteral("Document Series"), cboSeqGroup);
    addField(cfg, 2, 0, QStringLiteral("Default Despatch"), cboDespatch);
    addField(cfg, 2, 1, QStringLiteral("Stock Owner Group"), cboStockOwner);
    addField(cfg, 3, 0, QStringLiteral("Customer Group"), cboCustomerGroup);
    addField(cfg, 3, 1, QStringLiteral("Product Group"), cboProductGroup);
    addField(cfg, 4, 0, QStringLiteral("Pick Window"), txtPickWindow);
    addField(cfg, 4, 1, QStringLiteral("Delivery Window"), txtDeliveryWindow);
    addField(cfg, 5, 0, QStringLiteral("Pallet Numbers"), txtPalletSeq);
    // addField() counts in pairs of label and box, while addWidget() counts single grid columns.
    // The pallet number takes the first pair, columns 0 and 1, so the length and the letter go in
    // columns 2 and 3 of the same row without labels of their own.
    cfg->addWidget(txtPalletLength, 5, 2);
    cfg->addWidget(txtPalletAlpha, 5, 3);

    // Customer Instructions.
    fraInstruction = makeNamed<QGroupBox>(fraCustomer, QStringLiteral("fraInstruction"));
    fraInstruction->setTitle(QStringLiteral("Special Instruction"));
    grdInstruction = makeNamed<FlexGrid>(fraInstruction, QStringLiteral("grdInstruction"));
    lblInstructionNote = makeLabel(fraInstruction, QString(), QStringLiteral("lblInstructionNote"));
    txtReference = makeLineEdit(fraInstruction, QStringLiteral("txtReference"), 20);
    txtRefDate = makeDateBox(fraInstruction, QStringLiteral("txtRefDate"));
    cboTaskType = makeCombo(fraInstruction, QStringLiteral("cboTaskType"));
    txtSpecialInstruction = makeTextArea(fraInstruction, QStringLiteral("txtSpecialInstruction"), 255);
    auto *ins = new QGridLayout(fraInstruction);
    ins->addWidget(grdInstruction, 0, 0, 1, 4);
    ins->addWidget(lblInstructionNote, 1, 0, 1, 4);
    addField(ins, 2, 0, QStringLiteral("Reference"), txtReference);
    addField(ins, 2, 1, QStringLiteral("Valid Till Date"), txtRefDate);
    addField(ins, 3, 0, QStringLiteral("Instruction Type"), cboTaskType);
    addField(ins, 4, 0, QStringLiteral("Instruction"), txtSpecialInstruction, 2);

    auto *cust = new QGridLayout(fraCustomer);
    cust->addWidget(grdPrefix, 0, 0, 3, 1);
    cust->addWidget(grdCustomer, 0, 1, 3, 1);
    auto *head = new QGridLayout;
    addField(head, 0, 0, QStringLiteral("Customer Code"), txtCustomer);
    addField(head, 0, 1, QStringLiteral("Status"), cboStatus);
    addField(head, 1, 0, QStringLiteral("GS1 Company Code"), txtEANCountry);
    head->addWidget(txtEAN, 1, 2);
    cust->addLayout(head, 0, 2);
    // The four page frames share this one cell. That works because tabOption_Click() shows at most
    // one of them at a time; two visible together would be drawn over each other.
    cust->addWidget(fraDetail, 1, 2);
    cust->addWidget(fraBilling, 1, 2);
    cust->addWidget(fraConfig, 1, 2);
    cust->addWidget(fraInstruction, 1, 2);
    cust->setColumnStretch(1, 1);
    cust->setColumnStretch(2, 2);

    // The record's fields and the get_customer_info columns they show.
    master::bindEntityAddress(m_record, {txtContact, txtStreet, txtBuilding, txtStreet3, txtCity, cboState, cboCountry,
                                         txtPostCode, txtPhone, txtFax, txtEmail})
        .bind(txtShortName, QStringLiteral("ShortName"))
        .bind(cboPaymentTerm, QStringLiteral("payment_term"))
        .bind(txtEAN, QStringLiteral("ean_code"))
        .bind(txtEANCountry, QStringLiteral("country_code"))
        .bind(txtPalletSeq, QStringLiteral("pallet_seq"))
        .bind(txtPalletLength, QStringLiteral("pallet_length"))
        .bind(txtPalletAlpha, QStringLiteral("pallet_alpha"))
        .bind(cboStockOwner, QStringLiteral("stk_owner_group"))
        .bind(cboCustomerGroup, QStringLiteral("customer_group"))
        .bind(cboProductGroup, QStringLiteral("product_group"))
        .bind(cboCurrency, QStringLiteral("Currency"))
        .bind(txtPickWindow, QStringLiteral("pick_window"))
        .bind(txtDeliveryWindow, QStringLiteral("delivery_window"));
    // The billing address and price type have a binding of their own, apart from m_record. Payment
    // term and currency stand on the same page but are bound in m_record above, so work done
    // through m_billing alone does not reach them.
    m_billing.bind(txtBill_To, QStringLiteral("bill_to"))
        .bind(txtBill_Street, QStringLiteral("bill_street"))
        .bind(txtBill_Building, QStringLiteral("bill_building"))
        .bind(txtBillStreet3, QStringLiteral("bill_street3"))
        .bind(txtBill_Town, QStringLiteral("bill_town"))
        .bind(cboBillState, QStringLiteral("bill_state"))
        .bind(cboBillCountry, QStringLiteral("bill_country"))
        .bind(txtBill_PostCode, QStringLiteral("bill_postcode"))
        .bind(cboPriceType, QStringLiteral("price_type"));

    // Delivery Address.
    fraDelivery = makeNamed<QGroupBox>(this, QStringLiteral("fraDelivery"));
    // This frame is a child of the screen and not of fraCustomer, because the delivery page hides
    // fraCustomer as a whole, and a frame inside a hidden parent could not be shown.
    fraDelivery->setTitle(QStringLiteral("Delivery Address"));
    grdDelivery = makeNamed<FlexGrid>(fraDelivery, QStringLiteral("grdDelivery"));
    txtDlvr_Code = makeLineEdit(fraDelivery, QStringLiteral("txtDlvr_Code"), 20);
    upperCaseTyping(txtDlvr_Code);
    txtDlvr_To = makeLineEdit(fraDelivery, QStringLiteral("txtDlvr_To"), 80);
    txtDlvr_Street = makeLineEdit(fraDelivery, QStringLiteral("txtDlvr_Street"), 80);
    txtDlvr_Building = makeLineEdit(fraDelivery, QStringLiteral("txtDlvr_Building"), 80);
    txtDlvrStreet3 = makeLineEdit(fraDelivery, QStringLiteral("txtDlvrStreet3"), 80);
    txtDlvr_Town = makeLineEdit(fraDelivery, QStringLiteral("txtDlvr_Town"), 80);
    cboDlvr_State = makeCombo(fraDelivery, QStringLiteral("cboDlvr_State"));
    cboDlvr_Country = makeCombo(fraDelivery, QStringLiteral("cboDlvr_Country"));
    txtDlvr_PostCode = makeLineEdit(fraDelivery, QStringLiteral("txtDlvr_PostCode"), 20);
    txtDlvr_Contact = makeLineEdit(fraDelivery, QStringLiteral("txtDlvr_Contact"), 80);
    txtDlvr_Phone = makeLineEdit(fraDelivery, QStringLiteral("txtDlvr_Phone"), 20);
    txtDlvr_Fax = makeLineEdit(fraDelivery, QStringLiteral("txtDlvr_Fax"), 20);
    txtDlvr_Email = makeLineEdit(fraDelivery, QStringLiteral("txtDlvr_Email"), 255);
    txtDlvr_Email2 = makeLineEdit(fraDelivery, QStringLiteral("txtDlvr_Email2"), 255);
    cboRoute = makeCombo(fraDelivery, QStringLiteral("cboRoute"));
    txtDrop = makeLineEdit(fraDelivery, QStringLiteral("txtDrop"), 6);
    cboMapFilename = makeCombo(fraDelivery, QStringLiteral("cboMapFilename"));
    cmdMapView = makeNamed<QPushButton>(fraDelivery, QStringLiteral("cmdMapView"));
    cmdMapView->setText(QStringLiteral("View"));
    txtInstruction = makeTextArea(fraDelivery, QStringLiteral("txtInstruction"), 255);
    auto *dl = new QGridLayout(fraDelivery);
    dl->addWidget(grdDelivery, 0, 0, 1, 4);
    addField(dl, 1, 0, QStringLiteral("Delivery Code"), txtDlvr_Code);
    addField(dl, 1, 1, QStringLiteral("Name"), txtDlvr_To);
    addField(dl, 2, 0, QStringLiteral("Address"), txtDlvr_Street, 2);
    addField(dl, 3, 0, QString(), txtDlvr_Building, 2);
    addField(dl, 4, 0, QString(), txtDlvrStreet3, 2);
    addField(dl, 5, 0, QString(), txtDlvr_Town, 2);
    addField(dl, 6, 0, QStringLiteral("State"), cboDlvr_State);
    addField(dl, 6, 1, QStringLiteral("Country"), cboDlvr_Country);
    addField(dl, 7, 0, QStringLiteral("Postal Code"), txtDlvr_PostCode);
    addField(dl, 7, 1, QStringLiteral("Contact Person"), txtDlvr_Contact);
    addField(dl, 8, 0, QStringLiteral("Telephone "), txtDlvr_Phone);
    addField(dl, 8, 1, QStringLiteral("Fax"), txtDlvr_Fax);
    addField(dl, 9, 0, QStringLiteral("Email Address"), txtDlvr_Email);
    addField(dl, 9, 1, QStringLiteral("Email Address 2"), txtDlvr_Email2);
    addField(dl, 10, 0, QStringLiteral("Route"), cboRoute);
    addField(dl, 10, 1, QStringLiteral("Drop"), txtDrop);
    addField(dl, 11, 0, QStringLiteral("Map Filename"), cboMapFilename);
    dl->addWidget(cmdMapView, 11, 2);
    addField(dl, 12, 0, QStringLiteral("Instruction"), txtInstruction, 2);

    auto *main = new QVBoxLayout(this);
    main->addWidget(fraClient);
    main->addWidget(tabOption);
    main->addWidget(fraCustomer, 1);
    main->addWidget(fraDelivery, 1);

    // Client entry.
    connect(cboClient, &QComboBox::editTextChanged, this, [this] { Client_Text_Typed = true; });
    clientLookupBox(cboClient);
    cboClient->onDropDown = [this] { cboClient_DropDown(); };
    // The activated signal comes only from a choice made by the user, not from text set in code.
    // Code that puts a client in the box therefore has to call cboClient_Click() itself, as
    // Form_Load() does.
    connect(cboClient, qOverload<int>(&QComboBox::activated), this, [this] { cboClient_Click(); });
    // A client typed (Tab, Enter or a click elsewhere) loads its prefixes and
    // customers as one chosen from the list; an unknown one leaves no list of
    // the client shown before.
    loadTypedKey(cboClient, [this] {
        // A client without a name counts as unknown. The clean-up handed to documentNotFound()
        // cuts both lists to their heading row and forgets the prefix, so that the next client
        // does not open on a letter belonging to the former one.
        if (Get_Client_Field(client(), QStringLiteral("client_name")).isEmpty()) {
            documentNotFound(cboClient, QStringLiteral("Client"), [this] {
                cmdClear();
                grdPrefix->setRows(1);
                grdCustomer->setRows(1);
                Current_Prefix.clear();
            });
            return;
        }
        // The client exists, but it may still be kept from showing; leaving here loads nothing and
        // keeps the lists as they are.
        if (!foundKeyMayShow(cboClient))
            return;
        // What was typed has now been accepted as a client, so the next drop-down should offer the
        // full list instead of searching for this code.
        Client_Text_Typed = false;
        cboClient_Click();
    });

    // Pickers of the record.
    cboCustName->onDropDown = [this] {
        // The name picker also fills the address, telephone, fax and contact boxes named here from
        // the entry chosen. The email box is not among them and keeps its text.
        pickEntityWithAddress(txtCustomer, cboCustName,
                              {.street = txtStreet, .building = txtBuilding, .street3 = txtStreet3, .town = txtCity,
                               .state = cboState, .country = cboCountry, .postCode = txtPostCode, .phone = txtPhone,
                               .fax = txtFax, .contactPerson = txtContact});
    };
    master::pickStateOfCountry(cboState, cboCountry);
    master::pickStateOfCountry(cboBillState, cboBillCountry);
    cboStatus->onDropDown = [this] { Popup_Select_Row(QStringLiteral("APP_STATUS"), cboStatus, {QStringLiteral("ENTITY")}); };
    cboPickBy->onDropDown = [this] { Popup_Select_Row(QStringLiteral("PARAMETER"), cboPickBy, {QStringLiteral("PICK_BY")}); };
    // The inner function runs long after this helper has gone out of scope, so it copies the box
    // pointer and the group pointer. Keeping a bare pointer to the group works only because each
    // call below passes a string literal, which lives as long as the program; a temporary text
    // would not.
    const auto parameterPicker = [](LookupCombo *box, const char *group) {
        box->onDropDown = [box, group] { Select_Parameter(QString::fromLatin1(group), box); };
    };
    parameterPicker(cboCountry, "COUNTRY");
    parameterPicker(cboBillCountry, "COUNTRY");
    parameterPicker(cboPaymentTerm, "PAY-TERM");
    parameterPicker(cboPriceType, "PRICE TYPE");
    parameterPicker(cboCurrency, "CURRENCY");
    parameterPicker(cboProductGroup, "Product Group");
    parameterPicker(cboTaskType, "CUST_DELIVERY");
    parameterPicker(cboDlvr_Country, "COUNTRY");
    cboCustomerGroup->onDropDown = [this] {
        Select_Customer(cboCustomerGroup, client(), cboCustomerGroup->currentText(), QStringLiteral("CODE"));
    };
    cboStockOwner->onDropDown = [this] {
        Popup_Select(QStringLiteral("STOCK_OWNER"), cboStockOwner, client(), cboStockOwner->currentText(),
                     QStringLiteral("OWNER"));
    };
    master::pickStateOfCountry(cboDlvr_State, cboDlvr_Country);
    // The warehouse is asked for at each opening of the list, so the routes offered follow the
    // warehouse current at that time and not the one at the time the screen was made.
    cboRoute->onDropDown = [this] {
        Popup_Select_Row(QStringLiteral("ROUTE"), cboRoute, {pickers::currentWarehouse(), cboRoute->currentText()});
    };
    // A cancelled file choice returns an empty name, and the file name already in the box is then
    // kept.
    cboMapFilename->onDropDown = [this] {
        const QString file = chooseOpenFile(this, QString());
        if (!file.isEmpty())
            cboMapFilename->setEditText(file);
    };

    // textChanged also fires when code sets the text, so a loaded or copied code is checked like a
    // typed one. The connection after it uses textEdited, which fires for typing only; otherwise
    // the click in the list that fills this box would give up the very row it came from.
    connect(txtCustomer, &QLineEdit::textChanged, this, [this] { Validate_Key_Field(txtCustomer, 20); });
    // A code typed over the one listed leaves no row of the list current.
    connect(txtCustomer, &QLineEdit::textEdited, this,
            [this] { leaveCodeListRow(grdCustomer, txtCustomer->text(), m_lastCustomerRow); });
    connect(txtDlvr_Code, &QLineEdit::textChanged, this, [this] { Validate_Key_Field(txtDlvr_Code, 20); });
    // Digits only, refused as typed: a letter never reaches them.
    for (QLineEdit *box : {txtEANCountry, txtEAN, txtPalletSeq})
        takeNumbersOnly(box);
    // editingFinished comes on Enter or when the box loses focus, so the whole number is looked at
    // once, after typing, rather than at each key. The two checks that follow work the same way.
    connect(txtEANCountry, &QLineEdit::editingFinished, this,
            [this] { numericCheck(txtEANCountry, QStringLiteral("Error! Invalid Country code.")); });
    connect(txtEAN, &QLineEdit::editingFinished, this,
            [this] { numericCheck(txtEAN, QStringLiteral("Error! Invalid EAN code.")); });
    connect(txtPalletSeq, &QLineEdit::editingFinished, this,
            [this] { numericCheck(txtPalletSeq, QStringLiteral("Error! Pallet Sequence MUST be numeric.")); });
    connect(txtDlvr_PostCode, &QLineEdit::editingFinished, this, [this] { txtDlvr_PostCode_LostFocus(); });
    connect(cmdMapView, &QPushButton::clicked, this, [this] { cmdMapView_Click(); });
    // Connected after the tabs were added, so from here on each change of tab, by mouse or by
    // selectPage(), runs the page handling.
    connect(tabOption, &QTabBar::currentChanged, this, [this] { tabOption_Click(); });
    connect(grdPrefix, &FlexGrid::cellClicked, this, [this] { grdPrefix_Click(); });
    connect(grdCustomer, &FlexGrid::cellClicked, this, [this] { grdCustomer_Click(); });
    // The list's current row is the record shown (txtCustomer), none while none is.
    grdCustomer->followShownRecord(0, txtCustomer);
    connect(grdDelivery, &FlexGrid::cellClicked, this, [this] { grdDelivery_Click(); });
    // The list's current row is the record shown (txtDlvr_Code), none while none is.
    grdDelivery->followShownRecord(0, txtDlvr_Code);
    connect(grdInstruction, &FlexGrid::cellClicked, this, [this] { grdInstruction_Click(); });
    // The list's current row is the record shown (txtReference), none while none is.
    grdInstruction->followShownRecord(0, txtReference);
    // A stored customer's code typed and left shows the customer as stored.
    m_shown.watchEdits(this, {cboClient, txtCustomer});
    connect(txtCustomer, &QLineEdit::editingFinished, this, [this] { m_shown.keyLeft(); });
}

// The common reading of the client code. Blanks at both ends are cut, so a box with nothing but
// spaces counts as empty in every isEmpty() test on this result.
QString frmCustomer::client() const
{
    return cboClient->currentText().trimmed();
}

// The order matters: the grid layouts are set before rows are loaded into them, and the page is
// set before a client is loaded, because cboClient_Click() starts with cmdClear(), which depends
// on Current_Page_Key.
void frmCustomer::Form_Load()
{
    Setup_Gridbox(QStringLiteral("CUSTPROFILER1"), 0, grdCustomer);
    Setup_Gridbox(QStringLiteral("CUSTPROFILER2"), 0, grdDelivery);
    Setup_Gridbox(QStringLiteral("CUSTPROFILER3"), 0, grdInstruction);
    // Called by hand, since the first tab became current before the signal was connected. Without
    // it the page key would not be set and all the page frames would be visible together.
    tabOption_Click();
    Load_Generic_Combo(cboSeqGroup, QStringLiteral("seq_group"), QStringLiteral("last_number_counter"));
    // A combo box that is filled takes its first item as current. Setting -1 leaves no series
    // chosen, so that the first one is not saved for a customer by accident; the box's tip gives
    // blank the meaning of control at client level.
    cboSeqGroup->setCurrentIndex(-1);
    cboClient->setEnabled(true);
    Client_Text_Typed = false;
    lblInstructionNote->setText(Translate(QStringLiteral("The effective instruction is the last updated.")));
    // Both windows start at zero days, so a new customer has a number in them from the beginning.
    txtPickWindow->setText(QStringLiteral("0"));
    txtDeliveryWindow->setText(QStringLiteral("0"));
    Clear_Instruction_Fields();
    // The default client is put in by code, which gives no activated signal, so its lists are
    // loaded by the call below. With no default the screen waits with empty lists.
    Default_Current_Client(cboClient);
    if (!client().isEmpty())
        cboClient_Click();
}

// ---- client and lists ------------------------------------------------------

void frmCustomer::cboClient_DropDown()
{
    // Client_Text_Typed becomes true on any change of the box's text, also one made in code. If
    // the text was typed, say AB, it stays and is used as the search text; if it is the client
    // chosen earlier, it is blanked so that the list is not narrowed to that one client.
    if (!Client_Text_Typed)
        cboClient->setEditText(QString());
    // Read after the blanking above, because the order decides whether the old client limits the
    // search.
    QString search = cboClient->currentText();
    const bool chosen = Select_Client(cboClient, search, QStringLiteral("CODE"), nullptr, false);
    // The blanking and the choice both changed the text and so set the flag; it is put back here
    // whether or not something was chosen.
    Client_Text_Typed = false;
    // A list escaped, or a client kept back over what is typed, loads (and
    // clears) nothing.
    if (chosen)
        cboClient_Click();
}

void frmCustomer::cboClient_Click()
{
    // What is on the screen belongs to the client shown before, so it is cleared before the empty
    // test, and also when the new client is blank.
    cmdClear();
    if (client().isEmpty())
        return;
    // The prefix grid has to be filled first, since openingPrefix() picks the letter from its rows
    // and also sets m_lastPrefixRow to the row it chose.
    Load_Prefix_Grid(grdPrefix, QStringLiteral("CUSTOMER"), client());
    // The list opens on a letter that has customers, shown as chosen.
    Current_Prefix = openingPrefix(grdPrefix, Current_Prefix, m_lastPrefixRow);
    // When no prefix comes back, ALL is passed on, which Load_Customer_List() turns into an empty
    // pattern instead of a first letter.
    Load_Customer_List(Current_Prefix.isEmpty() ? QStringLiteral("ALL") : Current_Prefix);
    Load_Station_Combo(cboDespatch, client(), pickers::currentWarehouse());
    // As with the series, filling the list must not choose a despatch station for the customer.
    cboDespatch->setCurrentIndex(-1);
    // Once a client is loaded, Tab passes over this box and goes to the customer's boxes; a mouse
    // click can still reach it.
    cboClient->setFocusPolicy(Qt::ClickFocus);
    // The client's setting is kept in a member and shown in the tick at once, so an entry for a
    // new customer begins with the client's own rule.
    Client_Backorder_Default = Get_Client_Backorder_Flag(client());
    chkBackOrder->setChecked(Client_Backorder_Default);
}

// Reads the client's backorder setting as a yes or no. A blank code, a failed query, an answer
// without rows and any value other than Y all give false, so false does not prove that the client
// is set to N.
bool frmCustomer::Get_Client_Backorder_Flag(const QString &code)
{
    if (code.trimmed().isEmpty())
        return false;
    auto rows = ExecuteSQL(QStringLiteral("client_master_field_get ") + SQL_Value(code, C)
                           + QStringLiteral(", 'backorder_flag' "));
    return rows && rows->rowCount() > 0 && rows->text(0, u"data_string") == u"Y";
}

// Refills the customer list for one prefix, for a client already in the box. The scroll position
// is saved before the rows are dropped and restored after the colouring, so reading the same list
// again does not jump to the top.
void frmCustomer::Load_Customer_List(const QString &prefix)
{
    const int top = grdCustomer->TopRow();
    // ALL, in any letter case, gives an empty pattern, while a prefix gets a trailing percent
    // sign: B becomes B%, the SQL form for everything starting with B. Only the comparison is made
    // in capitals; the prefix itself goes into the pattern as it was given.
    const QString pattern = prefix.toUpper() == u"ALL" ? QString() : prefix + u'%';
    grdCustomer->setRows(1);
    // The answer is each row's whole record (read again when a row is chosen):
    // the list shows the columns its layout has.
    Load_Grid(grdCustomer, Procedure_Call_Text(QStringLiteral("get_customer_info"))
                               .arg(client(), C)
                               .arg(pattern, C)
                               .arg(QString(), C)
                               .arg(QString(), C)
                               .arg(QStringLiteral("CUSTPROFILER1"), C),
              grdCustomer->Cols());
    // Starts at 1 because row 0 is the heading. Column 2 holds the status: an INACTIVE customer is
    // greyed through the DISABLED colour but stays in the list and can still be chosen. A change
    // to the order of the columns must be followed here.
    for (int r = 1; r < grdCustomer->Rows(); ++r)
        Set_Grid_Row_Colour(grdCustomer, r,
                            grdCustomer->TextMatrix(r, 2) == u"INACTIVE" ? QStringLiteral("DISABLED")
                                                                         : QStringLiteral("BLACK"));
    restoreTop(grdCustomer, top);
}

void frmCustomer::grdPrefix_Click()
{
    // The grid is switched off while the list loads, so a second click cannot start another load
    // in the middle of the first. Nothing returns early between here and the last line, so it is
    // switched on again even when no row was picked.
    enableKeepingFocus(grdPrefix, false);
    m_lastPrefixRow = Highlight_Grid_Row(m_lastPrefixRow, grdPrefix);
    // Row 0 is the heading; a click there changes neither the prefix remembered nor the customers
    // listed.
    if (grdPrefix->Rows() > 1 && grdPrefix->Row() >= 1) {
        Current_Prefix = grdPrefix->TextMatrix(grdPrefix->Row(), 0);
        Load_Customer_List(Current_Prefix);
    }
    enableKeepingFocus(grdPrefix, true);
}

void frmCustomer::grdCustomer_Click()
{
    if (grdCustomer->Rows() < 2 || grdCustomer->Row() < 1)
        return;
    // The code has to be copied before cmdClear(). Clearing empties txtCustomer, and the grid
    // follows that box, so afterwards the clicked row is no longer the current one.
    const QString code = grdCustomer->TextMatrix(grdCustomer->Row(), 0);
    cmdClear();
    m_lastCustomerRow = Highlight_Grid_Row(m_lastCustomerRow, grdCustomer);
    // The calls that follow work on the code in this box, so it is set before the customer, the
    // delivery list and the instructions are read.
    txtCustomer->setText(code);
    Load_Customer();
    Load_Delivery_List();
    Load_Delivery_Instructions();
    // The delivery address stored under the customer's own code is the one opened first: for
    // customer C100 the delivery code becomes C100 too, and that address is loaded. Other
    // addresses are picked from the delivery list.
    txtDlvr_Code->setText(code);
    Load_Customer_Delivery();
    Set_Focus_Safe(txtCustomer);
}

// Goes to the page with the given key and makes sure that its handling runs. A key that no tab has
// changes nothing.
void frmCustomer::selectPage(const QString &key)
{
    for (int i = 0; i < tabOption->count(); ++i)
        if (tabOption->tabData(i).toString() == key) {
            // setCurrentIndex() signals only a real change, so a page that is already current
            // needs the direct call. Either way tabOption_Click() runs once.
            if (tabOption->currentIndex() == i)
                tabOption_Click();
            else
                tabOption->setCurrentIndex(i);
            return;
        }
}

// Shows the page of the current tab. The key is stored first because the commands and the
// visibility lines below read it. The delivery and parameter pages need more than a switch of
// frames: the first can be refused, and the second opens another window.
void frmCustomer::tabOption_Click()
{
    Current_Page_Key = currentTabKey(tabOption);
    if (Current_Page_Key == u"DELIVERY") {
        // Delivery addresses belong to a customer, so both a client and a customer name must be
        // present. The name is tested here and not the code, although the message speaks of the
        // number.
        if (client().isEmpty() || cboCustName->currentText().trimmed().isEmpty()) {
            // Back on the details, the cursor in the first of the two left empty.
            const QPointer<QWidget> box(client().isEmpty() ? static_cast<QWidget *>(cboClient) : cboCustName);
            Messages().showBox(Msg::Critical, Program().App_Title, QStringLiteral("Please specify Client and Customer No."));
            // Events go on while the message is open, so the screen may be closed and its boxes
            // destroyed meanwhile. The QPointer is then null, and the method leaves without
            // touching any member.
            if (!box)
                return;
            // This changes the tab and so runs this method again for DETAIL, which sets the key
            // and the frames. The outer call therefore has nothing left to show; it only places
            // the cursor and returns.
            selectPage(QStringLiteral("DETAIL"));
            Set_Focus_Safe(box);
            return;
        }
        // Handled like a click in the delivery list, so the row current there is taken up before
        // the page appears.
        grdDelivery_Click();
    }
    // The customer frame, with its lists and its four inner pages, and the delivery frame replace
    // each other. The inner frames are set as well, so the right one is ready when fraCustomer
    // comes back.
    fraCustomer->setVisible(Current_Page_Key != u"DELIVERY");
    fraDelivery->setVisible(Current_Page_Key == u"DELIVERY");
    fraDetail->setVisible(Current_Page_Key == u"DETAIL");
    fraBilling->setVisible(Current_Page_Key == u"BILLING");
    fraConfig->setVisible(Current_Page_Key == u"CONFIGURATION");
    fraInstruction->setVisible(Current_Page_Key == u"INSTRUCTION");
    // This tab has no frame: the parameters open in a separate editor. The call comes last because
    // it may change the page again through selectPage(), and lines after it would then work on a
    // changed key.
    if (Current_Page_Key == u"UDF_PARAMETER")
        Open_Customer_UDF_Parameters();
}

// Opens the parameter editor for the customer shown. It needs a client and a customer code; the
// trimmed code and the name in the box are passed on, so a name edited but not saved is the one
// the editor gets.
void frmCustomer::Open_Customer_UDF_Parameters()
{
    if (client().isEmpty()) {
        Show_Message(QStringLiteral("Please select client"), QString(), Msg::Information);
        return;
    }
    if (txtCustomer->text().trimmed().isEmpty()) {
        Show_Message(QStringLiteral("Please select customer to update"), QString(), Msg::Information);
    } else {
        auto *editor = new frmUDFparameter;
        editor->setWindowTitle(Translate(QStringLiteral("Customer Configuration Parameter")));
        // Tag, title and owner are all set before the editor is shown, so it never appears without
        // knowing whose parameters it holds.
        setTag(editor, QStringLiteral("CUST_UDF_GROUP"));
        editor->setOwner(client(), Get_Client_Field(client(), QStringLiteral("client_name")),
                         txtCustomer->text().trimmed(), cboCustName->currentText());
        editor->showModeless();
    }
    // Returns to the first page whether the editor opened or only the customer was missing.
    // Leaving the parameter tab also lets it be chosen again, because clicking the current tab
    // gives no change signal.
    selectPage(QStringLiteral("DETAIL"));
}

// ---- commands --------------------------------------------------------------

void frmCustomer::cmdGet()
{
    // The fields are emptied before anything is checked or read, so values of the customer shown
    // before cannot be mixed with the record to come. The code itself is still needed and is read
    // from its box below.
    Clear_Customer_Fields();
    if (client().isEmpty()) {
        refuseAt(cboClient, QStringLiteral("Error! Client must be specified."), Msg::Critical);
        return;
    }
    // The trimmed code is written back to the box, because the loads and the list search read it
    // from there.
    if (!txtCustomer->text().trimmed().isEmpty())
        txtCustomer->setText(txtCustomer->text().trimmed());
    const bool loaded = Load_Customer();
    // The delivery list and the instructions are read for any code that is not blank, also when no
    // record was loaded, so the lists of the former customer do not remain beside the new code.
    if (!txtCustomer->text().trimmed().isEmpty()) {
        Load_Delivery_List();
        Load_Delivery_Instructions();
    }
    // The list follows the customer shown.
    if (loaded)
        followCodeInLists(codeLists(), txtCustomer->text(), Current_Prefix, m_lastPrefixRow, m_lastCustomerRow);
    else
        leaveCodeListRow(grdCustomer, txtCustomer->text(), m_lastCustomerRow);
}

void frmCustomer::cmdSave()
{
    // The three checks apply to every page, so an instruction or a delivery address cannot be
    // saved without a client, a customer code and a customer name. They run in the order of entry,
    // and the first one that fails stops the save with the cursor at its box.
    if (client().isEmpty()) {
        refuseAt(cboClient, QStringLiteral("Error! Client is required."), QString(), Msg::Critical);
        return;
    }
    if (txtCustomer->text().trimmed().isEmpty()) {
        refuseAt(txtCustomer, QStringLiteral("Error! Customer Code is required."), QString(), Msg::Critical);
        return;
    }
    if (cboCustName->currentText().trimmed().isEmpty()) {
        refuseAt(cboCustName, QStringLiteral("Error! Customer Name is required."), QString(), Msg::Critical);
        return;
    }
    // The page decides what is stored. With C100 on the screen, Save on the instruction page
    // writes one instruction and on the delivery page one address.
    if (Current_Page_Key == u"INSTRUCTION") {
        // An instruction that was not saved keeps what was typed.
        if (Save_Delivery_Instruction())
            Clear_Instruction_Fields();
    } else if (Current_Page_Key == u"DELIVERY") {
        Save_Customer_Delivery();
    } else {
        // Details, billing and configuration are parts of a single record, so a save from any of
        // them goes through this one call and covers edits made on the other two.
        Update_Customer_Master();
    }
}

void frmCustomer::cmdDelete()
{
    if (client().isEmpty()) {
        refuseAt(cboClient, QStringLiteral("Invalid Client !"), QString(), Msg::Critical);
        return;
    }
    if (txtCustomer->text().trimmed().isEmpty()) {
        refuseAt(txtCustomer, QStringLiteral("Invalid Customer !"), QString(), Msg::Critical);
        return;
    }
    // Only three pages have something of their own to delete. On the billing and configuration
    // pages the command passes the checks and then does nothing, so a customer can be deleted only
    // from the details page.
    if (Current_Page_Key == u"DETAIL")
        Delete_Customer();
    else if (Current_Page_Key == u"DELIVERY")
        Delete_Customer_Delivery();
    else if (Current_Page_Key == u"INSTRUCTION")
        Delete_Delivery_Instruction();
}

void frmCustomer::cmdClear()
{
    // Clears only what the page is about: on the delivery page the customer stays and just the
    // address boxes are emptied, and on the billing page just the billing boxes. The remaining
    // pages clear the customer together with the instruction fields.
    if (Current_Page_Key == u"DELIVERY") {
        Clear_Delivery_Fields();
    } else if (fraBilling->isVisibleTo(this) && Current_Page_Key == u"BILLING") {
        Clear_Billing_Fields();
    } else {
        // Emptying the code also leaves the customer list without a current row, since the grid
        // follows this box.
        txtCustomer->clear();
        Clear_Customer_Fields();
        Clear_Instruction_Fields();
    }
}

void frmCustomer::cmdPreview()
{
    ReportClass &engine = Report_Engine();
    // The instruction page prints a report of its own, while each other page, delivery included,
    // prints the list of customers. The parameters are numbered by position, so they have to stay
    // in the order the report expects.
    if (Current_Page_Key == u"INSTRUCTION") {
        engine.reportName(QStringLiteral("Delivery Instruction.rpt"));
        engine.Parm_List(1, client());
        engine.Parm_List(2, txtCustomer->text().trimmed());
        engine.Parm_List(3, txtDlvr_Code->text().trimmed());
        engine.Parm_List(4, QStringLiteral("ALL"));
        engine.Parm_List(5, QStringLiteral("ALL"));
    } else {
        // Without a client the words All Clients stand in for the code, both as the parameter and
        // in the heading. For client C01 the heading reads Customers Listing for C01.
        const QString who = client().isEmpty() ? QStringLiteral("All Clients") : client();
        engine.reportName(QStringLiteral("Customer List.rpt"));
        engine.Parm_List(1, who);
        engine.Subtitle(QStringLiteral("Customers Listing for ") + who);
    }
    // Comes last, after the report name and the parameters of the chosen branch have been set.
    engine.Preview_Report();
}

} // namespace wms

#include "moc_frmCustomer.cpp"
