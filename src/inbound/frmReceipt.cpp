#include "inbound/frmReceipt.h"

#include "inbound/ReceiptBreakBulk.h"
#include "inbound/ReceiptCostingPage.h"
#include "inbound/ReceiptNoticePage.h"
#include "inbound/ReceiptRules.h"
#include "inbound/ReceiptShared.h"

#include "core/Config.h"
#include "core/ControlText.h"
#include "core/Executor.h"
#include "core/FlexGrid.h"
#include "core/MainFrame.h"
#include "core/LookupCombo.h"
#include "core/AccessHelpers.h"
#include "core/Messages.h"
#include "core/ScreenFramework.h"
#include "core/ScreenKit.h"
#include "core/ScreenRegistry.h"
#include "core/Session.h"
#include "core/SqlValue.h"
#include "core/TypeCodes.h"
#include "core/ValueHelpers.h"
#include "exchange/InterfaceExport.h"
#include "output/DirectLabelPrint.h"
#include "output/DocumentPrint.h"
#include "output/MailAdvice.h"
#include "output/ReportClass.h"
#include "pickers/CodeChecks.h"
#include "pickers/DialogOpeners.h"
#include "pickers/GridFill.h"
#include "pickers/GridLayout.h"
#include "pickers/ListHelpers.h"
#include "pickers/Lookup.h"
#include "pickers/MasterCombos.h"
#include "pickers/MasterReads.h"
#include "pickers/Numbering.h"
#include "pickers/PickerControls.h"
#include "pickers/ProductConfig.h"

#include <QApplication>
#include <QDate>
#include <QDialog>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QTabBar>
#include <QVBoxLayout>

namespace wms {

WMS_REGISTER_FORM(frmReceipt);

using namespace TypeCode;
using inbound::palletShown;

using namespace receipt;

frmReceipt::CommandStarter &receipt::commandStarter()
{
    static frmReceipt::CommandStarter starter = [](const QString &program, const QStringList &args,
                                                   const QString &folder) {
        return QProcess::startDetached(program, args, folder);
    };
    return starter;
}

void frmReceipt::setCommandStarter(CommandStarter starter)
{
    commandStarter() = std::move(starter);
}

frmReceipt::frmReceipt(QWidget *parent)
    : Screen(parent)
{
    setObjectName(QStringLiteral("frmReceipt"));
    setWindowTitle(QStringLiteral("Receipt Check In"));
    setToolbarLetters(QStringLiteral("CDGVPSO"));
    setCaptionFromStatusBar(true);

    tabPage = makeNamed<QTabBar>(this, QStringLiteral("tabPage"));
    tabPage->setToolTip(QStringLiteral("Page Option"));
    tabPage->addTab(QStringLiteral("Receipt Header"));
    tabPage->setTabData(0, QStringLiteral("HEADER"));
    tabPage->addTab(QStringLiteral("Receipt Details"));
    tabPage->setTabData(1, QStringLiteral("DETAIL"));

    buildHeader();
    buildDetail();
    buildCommands();
    m_breakBulk = new ReceiptBreakBulk(this);
    cmdBreakBulk->setToolTip(QStringLiteral("Sort Sales Order Requirement."));
    cboCustomer->setToolTip(QStringLiteral("Customer Returned From"));
    cboSalesOrder->setToolTip(QStringLiteral("Returned Sales Order Number"));
    m_notice = new ReceiptNoticePage(this);
    m_costing = new ReceiptCostingPage(this);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(fraClient);
    layout->addWidget(tabPage);
    layout->addWidget(fraHeader, 1);
    layout->addWidget(fraDetail, 1);
    layout->addWidget(m_costing->frame(), 1);
    layout->addWidget(m_notice->frame(), 1);
    layout->addWidget(m_breakBulk->frame(), 1);
    auto *commands = new QHBoxLayout;
    commands->addWidget(fraReceiptCommand);
    commands->addWidget(m_notice->commandFrame());
    commands->addWidget(m_costing->commandFrame());
    commands->addWidget(cmdBreakBulk);
    commands->addWidget(cmdReceiptCartonLabel);
    commands->addWidget(cmdVAService);
    commands->addWidget(cmdFileAttachment);
    commands->addStretch(1);
    layout->addLayout(commands);

    connect(tabPage, &QTabBar::currentChanged, this, [this] {
        if (isLoaded())
            tabPage_Click();
    });
    connect(tabInputMethod, &QTabBar::currentChanged, this, [this] { tabInputMethod_Click(); });
    connect(tabAttribute, &QTabBar::currentChanged, this, [this] { tabAttribute_Click(); });
    connect(cboReceiptType, qOverload<int>(&QComboBox::activated), this, [this] { cboReceiptType_Click(); });
    connect(cboLocAssign, qOverload<int>(&QComboBox::activated), this, [this] { cboLocAssign_Click(); });
    connect(cboWarehouse, qOverload<int>(&QComboBox::activated), this, [this] { cboWarehouse_Click(); });
    connect(cboLocation, &QComboBox::editTextChanged, this, [this] { cboLocation_Change(); });
    connect(Grid, &FlexGrid::cellClicked, this, [this] { Grid_Click(); });
    connect(cmdPallet, &QPushButton::clicked, this, [this] { cmdPallet_Click(); });
    connect(cmdCheckIn, &QPushButton::clicked, this, [this] { cmdCheckIn_Click(); });
    connect(cmdLineCheckIn, &QPushButton::clicked, this, [this] { cmdLineCheckIn_Click(); });
    connect(cmdLabel, &QPushButton::clicked, this, [this] { cmdLabel_Click(); });
    connect(cmdScan, &QPushButton::clicked, this, [this] { cmdScan_Click(); });
    connect(cmdQbarcode, &QPushButton::clicked, this, [this] { cmdQbarcode_Click(); });
    connect(cmdSerial, &QPushButton::clicked, this, [this] { cmdSerial_Click(); });
    connect(cmdQueryPO, &QPushButton::clicked, this, [this] { cmdQueryPO_Click(); });
    connect(cmdVAService, &QPushButton::clicked, this, [this] { cmdVAService_Click(); });
    // Text typed since the last look-up is its search text; otherwise the look-up lists every client.
    connect(cboClient->lineEdit(), &QLineEdit::textEdited, this, [this] { Client_Typed = true; });
    cboClient->onDropDown = [this] {
        if (!Client_Typed) {
            cboClient->clear();
            cboClient->setCurrentText(QString());
        }
        QString search = cboClient->currentText();
        Select_Client(cboClient, search);
        Client_Typed = false;
        if (!client().isEmpty())
            cboClient_LostFocus();
    };
    cboReceiptNo->onDropDown = [this] {
        Popup_Select_Row(QStringLiteral("RECEIPT"), cboReceiptNo, {client(), cboReceiptNo->currentText(), Mode_Status});
        if (!receiptNo().isEmpty())
            cmdGet();
    };
    cboLocation->onDropDown = [this] {
        Popup_Select(QStringLiteral("RECEIPT LOCATION"), cboLocation, client(), cboLocation->currentText(),
                     cboItemNo->currentText(), nullptr, cboWarehouse->currentText(), cboGrade->currentText(), QString());
    };
    for (QWidget *w : {static_cast<QWidget *>(cboClient), static_cast<QWidget *>(cboItemNo),
                       static_cast<QWidget *>(cboLocation)})
        w->installEventFilter(this);
    wireEntryEvents();
    wireSideCommands();
    wireCrossDock();
}

void frmReceipt::buildHeader()
{
    fraClient = makeNamed<QGroupBox>(this, QStringLiteral("fraClient"));
    cboClient = makeCombo(fraClient, QStringLiteral("cboClient"));
    upperCaseTyping(cboClient);
    cboReceiptNo = makeCombo(fraClient, QStringLiteral("cboReceiptNo"));
    upperCaseTyping(cboReceiptNo);
    limitTextLength(cboReceiptNo, 20);
    txtStatus = makeLineEdit(fraClient, QStringLiteral("txtStatus"));
    makeReadOnly(txtStatus);
    cboReceiptType = makeCombo(fraClient, QStringLiteral("cboReceiptType"), false);
    cboLocAssign = makeCombo(fraClient, QStringLiteral("cboLocAssign"), false);
    txtDate = makeLineEdit(fraClient, QStringLiteral("txtDate"));
    makeReadOnly(txtDate);
    cmdDate = makeButton(fraClient, "cmdDate", QStringLiteral("..."));
    cboDocRef = makeCombo(fraClient, QStringLiteral("cboDocRef"));
    upperCaseTyping(cboDocRef);
    cboPurchase = makeCombo(fraClient, QStringLiteral("cboPurchase"));
    upperCaseTyping(cboPurchase);
    lblASN = makeLabel(fraClient, QStringLiteral("N"), QStringLiteral("lblASN"));
    auto *c = new QGridLayout(fraClient);
    addField(c, 0, 0, QStringLiteral("Client"), cboClient);
    addField(c, 0, 1, QStringLiteral("Receipt Number"), cboReceiptNo);
    addField(c, 0, 2, QStringLiteral("Status"), txtStatus);
    addField(c, 1, 0, QStringLiteral("Receipt Type"), cboReceiptType);
    addField(c, 1, 1, QStringLiteral("Location Assign"), cboLocAssign);
    describeButton(cmdDate, QStringLiteral("Pick the receipt date"));
    addField(c, 1, 2, QStringLiteral("Receipt Date"), withButton(txtDate, cmdDate));
    addField(c, 2, 0, QStringLiteral("Document Reference"), cboDocRef);
    addField(c, 2, 1, QStringLiteral("Master PO"), cboPurchase);
    addField(c, 2, 2, QStringLiteral("ASN?"), lblASN);

    fraHeader = makeNamed<QGroupBox>(this, QStringLiteral("fraHeader"));
    auto *h = new QGridLayout(fraHeader);
    auto combo = [this](const char *name, bool editable = true) {
        return makeCombo(fraHeader, QString::fromLatin1(name), editable);
    };
    auto line = [this](const char *name) { return makeLineEdit(fraHeader, QString::fromLatin1(name)); };
    cboWarehouse = combo("cboWarehouse", false);
    cboCheckIn = combo("cboCheckIn", false);
    cboOperator = combo("cboOperator", false);
    cboZone = combo("cboZone", false);
    cboCarrier = combo("cboCarrier");
    txtVehicle = line("txtVehicle");
    cboContainer = combo("cboContainer");
    cboCustomer = combo("cboCustomer");
    upperCaseTyping(cboCustomer);
    txtCustomer = line("txtCustomer");
    makeReadOnly(txtCustomer);
    cboSupplier = combo("cboSupplier");
    upperCaseTyping(cboSupplier);
    txtSupplier = line("txtSupplier");
    makeReadOnly(txtSupplier);
    cboShipment = combo("cboShipment", false);
    cboShipMode = combo("cboShipMode");
    txtAWB = line("txtAWB");
    txtHAWB = line("txtHAWB");
    txtBL = line("txtBL");
    txtVessel = line("txtVessel");
    txtETA = line("txtETA");
    cboSalesOrder = combo("cboSalesOrder", false);
    txtRemarks = line("txtRemarks");
    cboTrucker = combo("cboTrucker");
    cboCustomType = combo("cboCustomType", false);
    txtCustomPermit = line("txtCustomPermit");
    txtVoyageNo = line("txtVoyageNo");
    txtSealID = line("txtSealID");
    txtDebitNote = line("txtDebitNote");
    makeReadOnly(txtDebitNote);
    cboPalletType = combo("cboPalletType");
    txtPalletQty = line("txtPalletQty");
    int r = 0;
    addField(h, r, 0, QStringLiteral("Warehouse"), cboWarehouse);
    addField(h, r, 1, QStringLiteral("Check In Station"), cboCheckIn);
    addField(h, r++, 2, QStringLiteral("Operator"), cboOperator);
    addField(h, r, 0, QStringLiteral("Storage Zone"), cboZone);
    addField(h, r, 1, QStringLiteral("Carrier / Forwarder"), cboCarrier);
    addField(h, r++, 2, QStringLiteral("Vehicle Number"), txtVehicle);
    addField(h, r, 0, QStringLiteral("Customer"), cboCustomer);
    addField(h, r, 1, QStringLiteral("Customer Name"), txtCustomer);
    addField(h, r++, 2, QStringLiteral("Sales Order"), cboSalesOrder);
    addField(h, r, 0, QStringLiteral("Default Supplier"), cboSupplier);
    addField(h, r, 1, QStringLiteral("Supplier Name"), txtSupplier);
    addField(h, r++, 2, QStringLiteral("Container Number"), cboContainer);
    addField(h, r, 0, QStringLiteral("Shipment #"), cboShipment);
    addField(h, r, 1, QStringLiteral("Shipping Mode"), cboShipMode);
    cmdETA = makeButton(fraHeader, "cmdETA", QStringLiteral("..."));
    describeButton(cmdETA, QStringLiteral("Pick the ETA date"));
    addField(h, r++, 2, QStringLiteral("ETA Date"), withButton(txtETA, cmdETA));
    addField(h, r, 0, QStringLiteral("Airway Bill (AWB)"), txtAWB);
    addField(h, r, 1, QStringLiteral("House Airway Bill"), txtHAWB);
    addField(h, r++, 2, QStringLiteral("Bill of Lading"), txtBL);
    addField(h, r, 0, QStringLiteral("Vessel / Flight"), txtVessel);
    addField(h, r, 1, QStringLiteral("Voyage Number"), txtVoyageNo);
    addField(h, r++, 2, QStringLiteral("Container Seal No"), txtSealID);
    addField(h, r, 0, QStringLiteral("Customs Type"), cboCustomType);
    addField(h, r, 1, QStringLiteral("Customs Permit No"), txtCustomPermit);
    addField(h, r++, 2, QStringLiteral("Trucker"), cboTrucker);
    addField(h, r, 0, QStringLiteral("Pallet Type"), cboPalletType);
    addField(h, r, 1, QStringLiteral("Pallet Quantity"), txtPalletQty);
    addField(h, r++, 2, QStringLiteral("Debit Note"), txtDebitNote);
    addField(h, r++, 0, QStringLiteral("Remarks"), txtRemarks, 3);
    m_header.bind(cboSupplier, QStringLiteral("supplier"))
        .bind(cboShipMode, QStringLiteral("ship_mode"))
        .bind(txtAWB, QStringLiteral("awb_no"))
        .bind(txtHAWB, QStringLiteral("hawb_no"))
        .bind(txtBL, QStringLiteral("bl_no"))
        .bind(txtVessel, QStringLiteral("VESSEL"))
        .bind(txtVoyageNo, QStringLiteral("voyage_no"))
        .bind(txtCustomPermit, QStringLiteral("custom_permit_no"))
        .bind(cboCustomer, QStringLiteral("customer"))
        .bind(txtRemarks, QStringLiteral("remarks"))
        .bind(cboCarrier, QStringLiteral("carrier"))
        .bind(txtDebitNote, QStringLiteral("debit_note"))
        .bind(txtSealID, QStringLiteral("seal_id"))
        .bind(txtVehicle, QStringLiteral("vehicle"));
}

void frmReceipt::buildDetail()
{
    fraDetail = makeNamed<QGroupBox>(this, QStringLiteral("fraDetail"));
    Grid = makeNamed<FlexGrid>(fraDetail, QStringLiteral("Grid"));
    fraDetailSub = makeNamed<QGroupBox>(fraDetail, QStringLiteral("fraDetailSub"));
    auto *d = new QGridLayout(fraDetailSub);
    cboItemNo = makeCombo(fraDetailSub, QStringLiteral("cboItemNo"));
    upperCaseTyping(cboItemNo);
    cboItemDescr = makeCombo(fraDetailSub, QStringLiteral("cboItemDescr"));
    cboLinePO = makeCombo(fraDetailSub, QStringLiteral("cboLinePO"));
    upperCaseTyping(cboLinePO);
    cmdQueryPO = makeButton(fraDetailSub, "cmdQueryPO", QStringLiteral("..."));
    mskQty = makeLineEdit(fraDetailSub, QStringLiteral("mskQty"));
    cboUOM = makeCombo(fraDetailSub, QStringLiteral("cboUOM"), false);
    txtQty2 = makeLineEdit(fraDetailSub, QStringLiteral("txtQty2"));
    cboUOM2 = makeCombo(fraDetailSub, QStringLiteral("cboUOM2"), false);
    txtLineNo = makeLineEdit(fraDetailSub, QStringLiteral("txtLineNo"));
    makeReadOnly(txtLineNo);
    cboPallet = makeCombo(fraDetailSub, QStringLiteral("cboPallet"));
    upperCaseTyping(cboPallet);
    cmdPallet = makeButton(fraDetailSub, "cmdPallet", QString());
    cmdPallet->setToolTip(QStringLiteral("Next Pallet Number"));
    cboGrade = makeCombo(fraDetailSub, QStringLiteral("cboGrade"));
    upperCaseTyping(cboGrade);
    tabInputMethod = makeNamed<QTabBar>(fraDetailSub, QStringLiteral("tabInputMethod"));
    tabInputMethod->addTab(QStringLiteral("Pallet"));
    tabInputMethod->setTabData(0, QStringLiteral("PALLET"));
    tabInputMethod->setTabToolTip(0, QStringLiteral("Receive by PALLET"));
    tabInputMethod->addTab(QStringLiteral("Item"));
    tabInputMethod->setTabData(1, QStringLiteral("ITEM"));
    tabInputMethod->setTabToolTip(1, QStringLiteral("Receive by ITEM"));
    tabAttribute = makeNamed<QTabBar>(fraDetailSub, QStringLiteral("tabAttribute"));
    const struct
    {
        const char *caption, *key, *tip;
    } pages[] = {{"1", "PAGE1", "Item Attributes - 1"},
                 {"2", "PAGE2", "Item Attributes - 2"},
                 {"3", "PAGE3", "Customs Lot and Remarks"},
                 {"UDF", "PAGE4", "Users Defined Fields and Unit Price"}};
    for (const auto &p : pages) {
        const int i = tabAttribute->addTab(QString::fromLatin1(p.caption));
        tabAttribute->setTabData(i, QString::fromLatin1(p.key));
        tabAttribute->setTabToolTip(i, QString::fromLatin1(p.tip));
    }
    for (int i = 1; i <= 4; ++i)
        fraAttributes[i] = makeNamed<QGroupBox>(fraDetailSub, QStringLiteral("fraAttributes%1").arg(i));
    auto *a1 = new QGridLayout(fraAttributes[1]);
    txtSize = makeLineEdit(fraAttributes[1], QStringLiteral("txtSize"));
    txtColor = makeLineEdit(fraAttributes[1], QStringLiteral("txtColor"));
    txtClass = makeLineEdit(fraAttributes[1], QStringLiteral("txtClass"));
    cboLocation = makeCombo(fraAttributes[1], QStringLiteral("cboLocation"));
    upperCaseTyping(cboLocation);
    txtBatchNo = makeLineEdit(fraAttributes[1], QStringLiteral("txtBatchNo"));
    txtLotNo = makeLineEdit(fraAttributes[1], QStringLiteral("txtLotNo"));
    txtExpiry = makeLineEdit(fraAttributes[1], QStringLiteral("txtExpiry"));
    txtProdDate = makeLineEdit(fraAttributes[1], QStringLiteral("txtProdDate"));
    cmdLotNo = makeButton(fraAttributes[1], "cmdLotNo", QStringLiteral("..."));
    describeButton(cmdLotNo, QStringLiteral("Next customs lot number"));
    cmdLocation = makeButton(fraAttributes[1], "cmdLocation", QStringLiteral("..."));
    describeButton(cmdLocation, QStringLiteral("Choose the putaway location"));
    cboLocation->setToolTip(QStringLiteral("Putaway Location"));
    const QString dateButtonNames[] = {QStringLiteral("Pick the expiry date"), QStringLiteral("Pick the production date")};
    for (int i = 0; i < 2; ++i) {
        cmdDateAttr[i] = makeButton(fraAttributes[1], "cmdDateAttr", QStringLiteral("..."));
        cmdDateAttr[i]->setObjectName(QStringLiteral("cmdDateAttr%1").arg(i));
        describeButton(cmdDateAttr[i], dateButtonNames[i]);
    }
    const char *const kinds[] = {"SIZE", "COLOR", "CLASS"};
    const QString kindNames[] = {QStringLiteral("Choose the item size"), QStringLiteral("Choose the item colour"),
                                 QStringLiteral("Choose the item class")};
    for (int i = 0; i < 3; ++i) {
        cmdSizeColorClass[i] = makeButton(fraAttributes[1], "cmdSizeColorClass", QStringLiteral("..."));
        cmdSizeColorClass[i]->setObjectName(QStringLiteral("cmdSizeColorClass%1").arg(i));
        setTag(cmdSizeColorClass[i], QString::fromLatin1(kinds[i]));
        describeButton(cmdSizeColorClass[i], kindNames[i]);
    }
    addField(a1, 0, 0, QStringLiteral("Item Size"), withButton(txtSize, cmdSizeColorClass[0]));
    addField(a1, 0, 1, QStringLiteral("Item Color"), withButton(txtColor, cmdSizeColorClass[1]));
    addField(a1, 0, 2, QStringLiteral("Item Class"), withButton(txtClass, cmdSizeColorClass[2]));
    addField(a1, 1, 0, QStringLiteral("Location"), withButton(cboLocation, cmdLocation));
    addField(a1, 1, 1, QStringLiteral("Batch Number"), txtBatchNo);
    addField(a1, 1, 2, QStringLiteral("Lot Number"), txtLotNo);
    addField(a1, 2, 0, QStringLiteral("Expiry Date"), withButton(txtExpiry, cmdDateAttr[0]));
    addField(a1, 2, 1, QStringLiteral("Production Date"), withButton(txtProdDate, cmdDateAttr[1]));
    auto *a2 = new QGridLayout(fraAttributes[2]);
    cboCountry = makeCombo(fraAttributes[2], QStringLiteral("cboCountry"));
    cboOwner = makeCombo(fraAttributes[2], QStringLiteral("cboOwner"));
    upperCaseTyping(cboOwner);
    txtCatchWeight = makeLineEdit(fraAttributes[2], QStringLiteral("txtCatchWeight"));
    txtWeight = makeLineEdit(fraAttributes[2], QStringLiteral("txtWeight"));
    txtHeight = makeLineEdit(fraAttributes[2], QStringLiteral("txtHeight"));
    txtDepth = makeLineEdit(fraAttributes[2], QStringLiteral("txtDepth"));
    txtWidth = makeLineEdit(fraAttributes[2], QStringLiteral("txtWidth"));
    cboPPQpacking = makeCombo(fraAttributes[2], QStringLiteral("cboPPQpacking"), false);
    txtPPQqty = makeLineEdit(fraAttributes[2], QStringLiteral("txtPPQqty"));
    addField(a2, 0, 0, QStringLiteral("Country of Origin"), cboCountry);
    addField(a2, 0, 1, QStringLiteral("Stock Owner"), cboOwner);
    addField(a2, 0, 2, QStringLiteral("Catch Weight"), txtCatchWeight);
    addField(a2, 1, 0, QStringLiteral("Pack Weight"), txtWeight);
    addField(a2, 1, 1, QStringLiteral("Pack Height"), txtHeight);
    addField(a2, 1, 2, QStringLiteral("Pack Depth"), txtDepth);
    addField(a2, 2, 0, QStringLiteral("Pack Width"), txtWidth);
    addField(a2, 2, 1, QStringLiteral("Package UOM/Qty"), cboPPQpacking);
    a2->addWidget(txtPPQqty, 2, 4);
    auto *a3 = new QGridLayout(fraAttributes[3]);
    txtLineStatus = makeLineEdit(fraAttributes[3], QStringLiteral("txtLineStatus"));
    makeReadOnly(txtLineStatus);
    cboUserDefined = makeCombo(fraAttributes[3], QStringLiteral("cboUserDefined"));
    cboUserDefined->setToolTip(QStringLiteral("User Defined Parameter"));
    txtLineRemark = makeLineEdit(fraAttributes[3], QStringLiteral("txtLineRemark"));
    txtCustomLot = makeLineEdit(fraAttributes[3], QStringLiteral("txtCustomLot"));
    lblCustomLot = makeLabel(fraAttributes[3], QStringLiteral("Customs Lot No"), QStringLiteral("lblCustomLot"));
    lblCheckSum = makeLabel(fraAttributes[3], QString(), QStringLiteral("lblCheckSum"));
    addField(a3, 0, 0, QStringLiteral("Line Status"), txtLineStatus);
    addField(a3, 0, 1, QStringLiteral("User Defined"), cboUserDefined);
    a3->addWidget(lblCustomLot, 1, 0);
    a3->addWidget(withButton(txtCustomLot, cmdLotNo), 1, 1);
    addField(a3, 1, 1, QStringLiteral("Remarks"), txtLineRemark);
    addField(a3, 2, 0, QStringLiteral("Checksum Total Qty"), lblCheckSum);
    auto *a4 = new QGridLayout(fraAttributes[4]);
    cboCurrency = makeCombo(fraAttributes[4], QStringLiteral("cboCurrency"));
    mskUnitCost = makeLineEdit(fraAttributes[4], QStringLiteral("mskUnitCost"));
    addField(a4, 0, 0, QStringLiteral("Currency"), cboCurrency);
    addField(a4, 0, 1, QStringLiteral("Price"), mskUnitCost);
    for (int i = 0; i < 5; ++i) {
        txtUDF[i] = makeLineEdit(fraAttributes[4], QStringLiteral("txtUDF%1").arg(i + 1));
        addField(a4, 1 + i / 2, i % 2, QStringLiteral("UDF %1").arg(i + 1), txtUDF[i]);
    }
    cmdUpdateUDF = makeButton(fraAttributes[4], "cmdUpdateUDF", QStringLiteral("Update UDFs"));
    a4->addWidget(cmdUpdateUDF, 3, 3);
    txtLineSupplier = makeLineEdit(fraDetailSub, QStringLiteral("txtLineSupplier"));
    cmdSerial = makeButton(fraDetailSub, "cmdSerial", QStringLiteral("Serial No"));
    cmdScan = makeButton(fraDetailSub, "cmdScan", QStringLiteral("Scanning"));
    cmdQbarcode = makeButton(fraDetailSub, "cmdQbarcode", QStringLiteral("Qualified Barcode"));
    cmdAttribute = makeButton(fraDetailSub, "cmdAttribute", QStringLiteral("Attributes"));
    setTag(cmdAttribute, QStringLiteral("Receipt"));
    cmdAttribute->setToolTip(QStringLiteral("Check In by series attributes range (per pallet)"));
    cmdLineCheckIn = makeButton(fraDetailSub, "cmdLineCheckIn", QStringLiteral("CheckIn Line"));
    cmdLabelUtility = makeButton(fraDetailSub, "cmdLabelUtility", QStringLiteral("Item Label Utility"));
    cmdLabelUtility->setToolTip(QStringLiteral("Label Print Utility"));

    addField(d, 0, 0, QStringLiteral("Receipt Option"), tabInputMethod);
    addField(d, 0, 1, QStringLiteral("Line #"), txtLineNo);
    addField(d, 0, 2, QStringLiteral("Pallet Number"), cboPallet);
    d->addWidget(cmdPallet, 0, 6);
    addField(d, 1, 0, QStringLiteral("Product ID"), cboItemNo);
    addField(d, 1, 1, QStringLiteral("Item Description"), cboItemDescr, 2);
    describeButton(cmdQueryPO, QStringLiteral("Purchase Order Details"));
    addField(d, 2, 0, QStringLiteral("Line PO"), withButton(cboLinePO, cmdQueryPO));
    addField(d, 2, 2, QStringLiteral("Item Grade"), cboGrade);
    addField(d, 3, 0, QStringLiteral("Qty"), mskQty);
    addField(d, 3, 1, QStringLiteral("UOM (W)"), cboUOM);
    addField(d, 3, 2, QStringLiteral("Supplier"), txtLineSupplier);
    addField(d, 4, 0, QStringLiteral("Quantity"), txtQty2);
    addField(d, 4, 1, QStringLiteral("UOM"), cboUOM2);
    d->addWidget(tabAttribute, 5, 0, 1, 6);
    for (int i = 1; i <= 4; ++i)
        d->addWidget(fraAttributes[i], 6, 0, 1, 6);
    auto *buttons = new QHBoxLayout;
    for (QPushButton *b : {cmdSerial, cmdScan, cmdQbarcode, cmdAttribute, cmdLineCheckIn, cmdLabelUtility})
        buttons->addWidget(b);
    d->addLayout(buttons, 7, 0, 1, 6);

    auto *dl = new QVBoxLayout(fraDetail);
    dl->addWidget(Grid, 1);
    dl->addWidget(fraDetailSub);
}

void frmReceipt::buildCommands()
{
    fraReceiptCommand = makeNamed<QGroupBox>(this, QStringLiteral("fraReceiptCommand"));
    cmdCheckIn = makeButton(fraReceiptCommand, "cmdCheckIn", QStringLiteral("Check In"));
    cmdLabel = makeButton(fraReceiptCommand, "cmdLabel", QStringLiteral("Pallet Label"));
    cmdNullifyReceipt = makeButton(fraReceiptCommand, "cmdNullifyReceipt", QStringLiteral("Nullify Receipt"));
    cmdDebitNote = makeButton(fraReceiptCommand, "cmdDebitNote", QStringLiteral("Generate Billing"));
    cmdJobCost = makeButton(fraReceiptCommand, "cmdJobCost", QStringLiteral("Job Costing"));
    cmdEmailGRN = makeButton(fraReceiptCommand, "cmdEmailGRN", QStringLiteral("Email GRN"));
    cmdExportReceiptData = makeButton(fraReceiptCommand, "cmdExportReceiptData", QStringLiteral("Export Data"));
    auto *rc = new QHBoxLayout(fraReceiptCommand);
    for (QPushButton *b : {cmdCheckIn, cmdLabel, cmdNullifyReceipt, cmdDebitNote, cmdJobCost, cmdEmailGRN,
                           cmdExportReceiptData})
        rc->addWidget(b);
    cmdBreakBulk = makeButton(this, "cmdBreakBulk", QStringLiteral("BreakBulk"));
    cmdReceiptCartonLabel = makeButton(this, "cmdReceiptCartonLabel", QStringLiteral("Print Carton Label"));
    cmdVAService = makeButton(this, "cmdVAService", QStringLiteral("VA Services"));
    cmdFileAttachment = makeButton(this, "cmdFileAttachment", QStringLiteral("File Attachment"));
    cmdBreakBulk->hide();
}

QString frmReceipt::client() const
{
    return cboClient->currentText().trimmed();
}

QString frmReceipt::receiptNo() const
{
    return cboReceiptNo->currentText().trimmed();
}

QString frmReceipt::purchaseOrder() const
{
    return cboPurchase->currentText().trimmed();
}

QString frmReceipt::salesOrder() const
{
    return cboSalesOrder->currentText().trimmed();
}

QString frmReceipt::customer() const
{
    return m_header.text(QStringLiteral("customer"));
}

QString frmReceipt::documentRef() const
{
    return cboDocRef->currentText();
}

void frmReceipt::setReceiptStatus(const QString &status)
{
    txtStatus->setText(status);
}

QString frmReceipt::itemNo() const
{
    return cboItemNo->currentText();
}

QString frmReceipt::receivedQty() const
{
    return txtQty2->text();
}

QString frmReceipt::palletNo() const
{
    return cboPallet->currentText();
}

bool frmReceipt::eventFilter(QObject *watched, QEvent *event)
{
    if (entryEvent(watched, event))
        return true;
    if (event->type() == QEvent::FocusOut) {
        if (watched == cboClient)
            cboClient_LostFocus();
        else if (watched == cboItemNo)
            cboItemNo_LostFocus();
        else if (watched == cboLocation)
            cboLocation_LostFocus();
    }
    return Screen::eventFilter(watched, event);
}

// ---------------------------------------------------------------- load, mode, pages

void frmReceipt::Form_Load()
{
    Setup_Gridbox(QStringLiteral("RCD2"), 3, Grid, this);
    m_costing->layOutGrid();
    m_notice->layOutGrid();
    cmdJobCost->setEnabled(false);
    cmdExportReceiptData->setEnabled(false);
    Default_Current_Client(cboClient);
    cboClient_LostFocus();
    cboLocAssign->clear();
    cboLocAssign->addItems({QStringLiteral("SYSTEM"), kManual});
    Load_Order_Type_Combo(cboReceiptType, QStringLiteral("RECEIPT"));
    setTag(cmdSerial, QStringLiteral("Receipt"));
    tabPage_Click();
    tabInputMethod_Click();
    fraHeader->setTitle(Translate(QStringLiteral("WARNING: Do not mix manual and system putaway pallets in one receipt.")));
    fraHeader->setEnabled(false);
    Load_Parameter_Combo(cboCustomType, QStringLiteral("CUSTOM_DECLARE_TYPE"), false);
    cboCustomType->insertItem(0, QString());
    cboCustomType->setCurrentIndex(cboCustomType->count() > 1 ? 1 : -1);
    Load_Parameter_Combo(cboPalletType, QStringLiteral("PALLET_TYPE"), false);
    cmdNullifyReceipt->setVisible(Current_Login() && Current_Login()->AccessLvl >= 50);
}

void frmReceipt::Form_Activate()
{
    if (!m_modeSet) {
        m_modeSet = true;
        Set_Receipt_Mode();
        cmdClear();
        Clear_Receipt_Header();
    }
    Item_Entry_Armed = true;
}

void frmReceipt::Set_Receipt_Mode()
{
    Mode_Status = kDataEntry;
    ASN_Mode = QStringLiteral("N");
    fraReceiptCommand->hide();
    m_notice->commandFrame()->hide();
    m_costing->commandFrame()->hide();
    const QString tag = Tag(this);
    QSignalBlocker block(tabPage);
    if (tag == u"g_fASN") {
        m_notice->commandFrame()->show();
        ASN_Mode = QStringLiteral("Y");
        Mode_Status = QStringLiteral("ASN ENTRY");
        const int last = tabPage->count() - 1;
        tabPage->removeTab(last);
        tabPage->insertTab(last, QStringLiteral("ASN Details"));
        tabPage->setTabData(last, QStringLiteral("ASN"));
        tabPage->setTabToolTip(last, Translate(QStringLiteral("Advanced Ship Notes")));
    } else if (tag == u"g_fReceiptCosting") {
        m_costing->commandFrame()->show();
        const int i = tabPage->addTab(QStringLiteral("Costing"));
        tabPage->setTabData(i, QStringLiteral("COSTING"));
        tabPage->setTabToolTip(i, Translate(QStringLiteral("Receipt Costing")));
    } else {
        fraReceiptCommand->show();
    }
    const auto rows = ExecuteSQL(QStringLiteral("get_system_config "));
    if (rows) {
        const struct
        {
            const char *code;
            bool *flag;
        } flags[] = {{"RcptCLEAR4ITEM", &Clear_Line_After_Save}, {"RCVDDATECHANGE", &Date_Change_Check},
                     {"LOCATIONPALLET", &Location_Pallet},       {"prtCHECKLIST", &Print_Check_List},
                     {"prtGRN", &Print_GRN},                     {"PRINTPREVIEW", &Print_Preview},
                     {"DATE_MANUAL", &Date_Manual},              {"CUSTOM_LOT_AS_PERMIT_NO", &Custom_Lot_As_Permit}};
        for (int r = 0; r < rows->rowCount(); ++r) {
            const QString code = rows->text(r, u"Cfg_Code");
            for (const auto &f : flags)
                if (code == QLatin1String(f.code))
                    *f.flag = rows->text(r, u"cfg_value") == u"Y";
        }
    }
    if (Custom_Lot_As_Permit)
        lblCustomLot->setText(Translate(QStringLiteral("Customs Permit")));
}

void frmReceipt::selectPage(int index)
{
    QSignalBlocker block(tabPage);
    tabPage->setCurrentIndex(index);
}

void frmReceipt::tabPage_Click()
{
    Page_Key = tabPage->tabData(tabPage->currentIndex()).toString().toUpper();
    fraDetail->setToolTip(QString());
    m_breakBulk->frame()->hide();
    Detail_Page_Open = false;
    if (mainFrame())
        mainFrame()->setButtonEnabled(QStringLiteral("cmdDelete"), txtStatus->text() != u"CLOSED");
    auto refuse = [this](const QString &message) {
        titledBox(message, Msg::Critical);
        selectPage(Previous_Page_Index);
        tabPage_Click();
    };
    if (Page_Key == u"HEADER") {
        cboPallet->setCurrentText(QString());
        cboItemNo->setCurrentText(QString());
        Clear_Receipt_Line();
        Set_Receipt_Command_State();
        Enable_Receiving_Fields();
    } else if (Page_Key == u"DETAIL") {
        tabAttribute_Click();
        fraDetailSub->setEnabled(cboReceiptType->currentText().trimmed() != u"DROPSHIP");
        fraDetail->setToolTip(Translate(QStringLiteral("Drop Shipment details are to be amended at Sales Order")));
        if (receiptNo().isEmpty()) {
            refuse(QStringLiteral("Please specify Receipt Number."));
            return;
        }
        if (cboLocAssign->currentText() != kManual
            && Check_Zones_Without_Locations(cboWarehouse->currentText(), QString())) {
            refuse(QStringLiteral("Receipt into specified warehouse not allowed"));
            return;
        }
        cmdPallet->setEnabled(cboLocAssign->currentText() != kManual || !Location_Pallet);
        fraClient->setEnabled(false);
        Detail_Page_Open = true;
        if (!cboPurchase->currentText().trimmed().isEmpty()) {
            cboLinePO->insertItem(0, cboPurchase->currentText().trimmed());
            cboLinePO->setCurrentIndex(0);
        }
        Set_Control_Enabled(cboLinePO, cboPurchase->currentText().trimmed().isEmpty());
        Load_Receipt_Lines();
        cmdClear();
    } else if (Page_Key == u"COSTING") {
        if (receiptNo().isEmpty()) {
            refuse(QStringLiteral("Please specify Receipt Number."));
            return;
        }
        if (mainFrame())
            mainFrame()->setButtonEnabled(QStringLiteral("cmdDelete"), true);
    }
    fraHeader->setVisible(Page_Key == u"HEADER");
    fraDetail->setVisible(Page_Key == u"DETAIL");
    for (ScreenPage *page : {static_cast<ScreenPage *>(m_costing), static_cast<ScreenPage *>(m_notice)})
        page->frame()->setVisible(Page_Key == page->key());
    Previous_Page_Index = tabPage->currentIndex();
    if (ScreenPage *page = pageInFront())
        page->showPage();
    Set_Receipt_Command_State();
}

void frmReceipt::tabInputMethod_Click()
{
    Input_Method = tabInputMethod->currentIndex() + 1;
    if (Input_Method == 2) {
        cboPallet->clear();
        cboPallet->setCurrentText(QString());
        cboPallet->setEnabled(false);
        txtLineNo->clear();
        cmdPallet->setEnabled(false);
        return;
    }
    const bool open = cboLocAssign->currentText() != kManual || !Location_Pallet;
    Set_Control_Enabled(cboPallet, open);
    cmdPallet->setEnabled(open);
}

void frmReceipt::tabAttribute_Click()
{
    const int page = tabAttribute->currentIndex() + 1;
    for (int i = 1; i <= 4; ++i)
        fraAttributes[i]->setVisible(i == page);
}

void frmReceipt::Enable_Receiving_Fields()
{
    const bool open = txtStatus->text() == kDataEntry;
    cboWarehouse->setEnabled(open);
    cboCheckIn->setEnabled(open);
}

void frmReceipt::Set_Receipt_Command_State()
{
    const inbound::ReceiptCommandState state = inbound::receiptCommandState(receiptNo(), txtStatus->text(), Grid->Rows());
    cmdCheckIn->setEnabled(state.checkIn);
    cmdEmailGRN->setEnabled(state.emailGRN);
}

// ---------------------------------------------------------------- toolbar

bool frmReceipt::headerClientAllowed()
{
    if (Authorise_User_Entity(QStringLiteral("CLIENT"), client(), QString()))
        return true;
    cboClient->setCurrentText(QString());
    Set_Focus_Safe(cboClient);
    return false;
}

ScreenPage *frmReceipt::pageInFront() const
{
    for (ScreenPage *page : {static_cast<ScreenPage *>(m_costing), static_cast<ScreenPage *>(m_notice)})
        if (page->key() == Page_Key)
            return page;
    return nullptr;
}

// The notice and costing pages take the toolbar's Save, Delete and Clear
// when in front; the header and detail pages check the client first.
void frmReceipt::cmdSave()
{
    if (ScreenPage *page = pageInFront()) {
        page->saveRecord();
        return;
    }
    if (!headerClientAllowed())
        return;
    if (Page_Key == u"DETAIL")
        Save_Receipt_Line();
    else
        Save_Receipt_Header();
}

void frmReceipt::cmdDelete()
{
    if (ScreenPage *page = pageInFront()) {
        page->deleteRecord();
        return;
    }
    if (!headerClientAllowed())
        return;
    if (Page_Key == u"DETAIL")
        Delete_Receipt_Line();
    else
        Delete_Receipt();
}

void frmReceipt::cmdClear()
{
    if (ScreenPage *page = pageInFront())
        page->clearRecord();
    else if (Page_Key == u"DETAIL")
        clearDetailPage();
    else
        clearHeaderPage();
    if (Page_Key == u"ASN")
        lblASN->setText(QStringLiteral("Y"));
    if (cboPurchase->currentText().trimmed().isEmpty()) {
        cboItemNo->clear();
        setTag(cboItemNo, QString());
    }
    Set_Receipt_Command_State();
}

void frmReceipt::clearHeaderPage()
{
    Clear_Receipt_Header();
    Clear_Receipt_Line();
    m_costing->clearAll();
    m_notice->Clear_ASN_Line();
    cboPallet->setCurrentText(QString());
    cboItemNo->setCurrentText(QString());
    lblASN->setText(QStringLiteral("N"));
}

void frmReceipt::clearDetailPage()
{
    cboPallet->setCurrentText(QString());
    cboItemNo->setCurrentText(QString());
    m_breakBulk->frame()->hide();
    fraDetail->setEnabled(true);
    fraReceiptCommand->setEnabled(true);
    Clear_Receipt_Line();
}

void frmReceipt::cmdGet()
{
    if (cboReceiptNo->currentText().trimmed() == u"%") {
        cboReceiptNo->setCurrentText(QString());
        return;
    }
    if (receiptNo().isEmpty()) {
        cmdClear();
        cmdPallet->setEnabled(false);
        return;
    }
    Load_Receipt_Header(client(), receiptNo(), QString());
    if (receiptNo().isEmpty()) {
        // Not found: the screen holds a new receipt, nothing of the one shown before.
        clearHeaderPage();
        Set_Receipt_Command_State();
        return;
    }
    Load_Receipt_Lines();
    cmdPallet->setEnabled(!Location_Pallet);
    Set_Control_Enabled(cboPallet, !Location_Pallet);
    Checklist_Printed = true;
    cboClient->setEnabled(false);
    Enable_Receiving_Fields();
    if (mainFrame())
        mainFrame()->setButtonEnabled(QStringLiteral("cmdDelete"), txtStatus->text() != u"CLOSED");
}

void frmReceipt::cmdPrint()
{
    Print_Report(false);
}

void frmReceipt::cmdPreview()
{
    Print_Report(true);
}

void frmReceipt::cmdPostIt()
{
    Show_PostIt(client(), QStringLiteral("RECEIPT"), receiptNo(), false);
}

} // namespace wms

#include "moc_frmReceipt.cpp"
