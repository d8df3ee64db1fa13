// The receipt detail page: item entry and defaults, the line record (load,
// save, delete, line check-in), the lines grid, pallets and putaway
// locations, the line boxes' checks and the dialogs a line is handed to.
#include "inbound/ReceiptDetailPage.h"

#include "inbound/ReceiptHeaderPage.h"
#include "inbound/ReceiptRules.h"
#include "inbound/ReceiptShared.h"
#include "inbound/ReceiptState.h"
#include "inbound/frmReceiptScan.h"

#include "core/MainFrame.h"
#include "core/NumberText.h"
#include "core/Config.h"
#include "core/DialogExchange.h"
#include "core/DialogParent.h"
#include "core/ControlState.h"
#include "core/ControlText.h"
#include "core/DateBoxes.h"
#include "core/Decimal.h"
#include "core/Executor.h"
#include "core/FlexGrid.h"
#include "core/KeyBox.h"
#include "core/LookupCombo.h"
#include "core/Messages.h"
#include "core/ResultSet.h"
#include "core/ScreenFramework.h"
#include "core/ScreenKit.h"
#include "core/ScreenRegistry.h"
#include "core/Session.h"
#include "core/SqlValue.h"
#include "core/Tag.h"
#include "core/TypeCodes.h"
#include "core/TypedIdBox.h"
#include "core/UnsavedEdits.h"
#include "core/ValueHelpers.h"
#include "pickers/CodeChecks.h"
#include "pickers/DialogOpeners.h"
#include "pickers/GridFill.h"
#include "pickers/GridLayout.h"
#include "pickers/ListHelpers.h"
#include "pickers/Lookup.h"
#include "pickers/MasterCombos.h"
#include "pickers/MasterReads.h"
#include "pickers/Numbering.h"
#include "pickers/ProductConfig.h"
#include "pickers/WholeLooseQuantity.h"
#include "output/DirectLabelUtility.h"
#include "session/SessionGlobals.h"

#include <QPointer>
#include <QApplication>
#include <QDate>
#include <QDialog>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QVBoxLayout>

#include <memory>

namespace wms {

using namespace TypeCode;
using namespace receipt;
using inbound::palletShown;

namespace {
const QString kLocationPalletSeparator = QStringLiteral("-");

QString trimmedText(const QComboBox *combo)
{
    return combo->currentText().trimmed();
}

} // namespace

ReceiptDetailPage::ReceiptDetailPage(frmReceipt *shell, ReceiptHeaderPage *header, ReceiptState &state)
    : ScreenPage(QStringLiteral("DETAIL"), shell)
    , m_shell(shell)
    , m_header(header)
    , m_state(state)
{
    buildDetail();
    bindLine();
    wire();
}

// The line's fields by the columns of its answer ("get_receipt_detail"),
// which name the values of its save call as well.
void ReceiptDetailPage::bindLine()
{
    m_line.bind(txtLineNo, QStringLiteral("Line_No"))
        .bind(cboLinePO, QStringLiteral("client_po_no"))
        .bind(cboPallet, QStringLiteral("pallet_no"))
        .bind(cboLocation, QStringLiteral("Location"))
        .bind(cboItemNo, QStringLiteral("Item_No"))
        .bind(cboUOM2, QStringLiteral("Input_UOM"))
        .bind(txtQty2, QStringLiteral("Input_Qty"))
        .bind(cboGrade, QStringLiteral("Grade"))
        .bind(txtLotNo, QStringLiteral("Lot_No"))
        .bind(txtBatchNo, QStringLiteral("Batch_No"))
        .bind(txtLineSupplier, QStringLiteral("Supplier"))
        .bind(cboOwner, QStringLiteral("Owner"))
        .bind(txtExpiry, QStringLiteral("expiry_date"))
        .bind(txtProdDate, QStringLiteral("Prod_Date"))
        .bind(txtSize, QStringLiteral("Item_Size"))
        .bind(txtColor, QStringLiteral("Item_Color"))
        .bind(txtClass, QStringLiteral("Item_Class"))
        .bind(cboCountry, QStringLiteral("origin_country"))
        .bind(cboPPQpacking, QStringLiteral("PPQ_Packing"))
        .bind(txtPPQqty, QStringLiteral("ppq_qty"))
        .bind(txtWidth, QStringLiteral("Width"))
        .bind(txtDepth, QStringLiteral("Depth"))
        .bind(txtHeight, QStringLiteral("Height"))
        .bind(txtWeight, QStringLiteral("weight"))
        .bind(cboCurrency, QStringLiteral("Currency"))
        .bind(mskUnitCost, QStringLiteral("unit_cost"));
    for (int i = 0; i < 5; ++i)
        m_line.bind(txtUDF[i], QStringLiteral("udf%1").arg(i + 1));
    m_line.bind(txtLineStatus, QStringLiteral("Status"))
        .bind(txtCustomLot, QStringLiteral("custom_lot"))
        .bind(txtCatchWeight, QStringLiteral("catch_weight"))
        .bind(txtLineRemark, QStringLiteral("line_remark"));
}

QWidget *ReceiptDetailPage::lineEntry() const
{
    return fraDetailSub;
}

QWidget *ReceiptDetailPage::frame() const
{
    return fraDetail;
}

QString ReceiptDetailPage::client() const
{
    return m_header->client();
}

QString ReceiptDetailPage::receiptNo() const
{
    return m_header->receiptNo();
}

QString ReceiptDetailPage::itemNo() const
{
    return cboItemNo->currentText();
}

QString ReceiptDetailPage::receivedQty() const
{
    return txtQty2->text();
}

QString ReceiptDetailPage::palletNo() const
{
    return cboPallet->currentText();
}

QString ReceiptDetailPage::lineNo() const
{
    return txtLineNo->text();
}

QString ReceiptDetailPage::location() const
{
    return cboLocation->currentText();
}

bool ReceiptDetailPage::hasItemAndQty() const
{
    return !cboItemNo->currentText().trimmed().isEmpty() && To_Number(txtQty2->text()) > 0;
}

int ReceiptDetailPage::lineRows() const
{
    return Grid->Rows();
}

void ReceiptDetailPage::emptyGrid()
{
    Grid->setRows(1);
    m_linesShownFor.clear();
    lblCheckSum->clear(); // the total of the lines gone
}

void ReceiptDetailPage::clearPalletAndItem()
{
    cboPallet->setCurrentText(QString());
    cboItemNo->setCurrentText(QString());
}

bool ReceiptDetailPage::lineEntryEmpty() const
{
    return txtLineNo->text().trimmed().isEmpty() && cboPallet->currentText().trimmed().isEmpty()
           && cboItemNo->currentText().trimmed().isEmpty();
}

void ReceiptDetailPage::clearPallets()
{
    cboPallet->clear();
    cboPallet->setCurrentText(QString());
}

void ReceiptDetailPage::clearItemList()
{
    cboItemNo->clear();
    setTag(cboItemNo, QString());
}

void ReceiptDetailPage::setPalletEntry(bool open)
{
    Set_Control_Enabled(cboPallet, open);
    cmdPallet->setEnabled(open);
}

void ReceiptDetailPage::setPalletButtonEnabled(bool enabled)
{
    cmdPallet->setEnabled(enabled);
}

void ReceiptDetailPage::showLineCheckIn(bool shown)
{
    cmdLineCheckIn->setVisible(shown);
}

void ReceiptDetailPage::setLineCheckInEnabled(bool enabled)
{
    cmdLineCheckIn->setEnabled(enabled);
}

void ReceiptDetailPage::setDetailEnabled(bool enabled)
{
    fraDetail->setEnabled(enabled);
}

void ReceiptDetailPage::setCustomLotCaption(const QString &caption)
{
    lblCustomLot->setText(caption);
}

void ReceiptDetailPage::formLoad()
{
    Setup_Gridbox(QStringLiteral("RCD2"), 3, Grid, m_shell);
    setTag(cmdSerial, QStringLiteral("Receipt"));
}

// The line page may come to the front with a receipt number, into a
// warehouse whose zones have locations unless putaway is manual.
bool ReceiptDetailPage::openPage()
{
    tabAttribute_Click();
    fraDetailSub->setEnabled(m_header->receiptType().trimmed() != u"DROPSHIP");
    fraDetail->setToolTip(Translate(QStringLiteral("Drop Shipment details are to be amended at Sales Order")));
    if (receiptNo().isEmpty()) {
        refuseAt(m_header->receiptBox(), QStringLiteral("Please specify Receipt Number."), Msg::Critical);
        return false;
    }
    // No lines are entered against a number the user may not read.
    if (m_header->sayNumberRefused())
        return false;
    if (!m_header->manualAssign() && Check_Zones_Without_Locations(m_header->warehouse(), QString())) {
        titledBox(QStringLiteral("Receipt into specified warehouse not allowed"), Msg::Critical);
        return false;
    }
    cmdPallet->setEnabled(!m_header->manualAssign() || !m_state.Location_Pallet);
    m_header->setClientFrameEnabled(false);
    m_state.Detail_Page_Open = true;
    if (!m_header->purchaseOrder().isEmpty()) {
        cboLinePO->insertItem(0, m_header->purchaseOrder());
        cboLinePO->setCurrentIndex(0);
    }
    Set_Control_Enabled(cboLinePO, m_header->purchaseOrder().isEmpty());
    // The lines the receipt's Find read are shown already: a long receipt is
    // not read twice.
    if (m_linesShownFor != linesKey())
        Load_Receipt_Lines();
    return true;
}

QString ReceiptDetailPage::linesKey() const
{
    return client() + u'\n' + receiptNo();
}

void ReceiptDetailPage::wire()
{
    m_quantity = new WholeLooseQuantity({mskQty, cboUOM, txtQty2, cboUOM2, txtLineQty}, [this] { return client(); },
                                        [this] { return trimmedText(cboItemNo); }, this);
    connect(tabInputMethod, &QTabBar::currentChanged, this, [this] { tabInputMethod_Click(); });
    connect(tabAttribute, &QTabBar::currentChanged, this, [this] { tabAttribute_Click(); });
    connect(cboLocation, &QComboBox::editTextChanged, this, [this] { cboLocation_Change(); });
    connect(Grid, &FlexGrid::cellClicked, this, [this] { Grid_Click(); });
    Grid->loadsRowInto(fraDetail);
    connect(cmdPallet, &QPushButton::clicked, this, [this] { cmdPallet_Click(); });
    connect(cmdLineCheckIn, &QPushButton::clicked, this, [this] { m_shell->cmdLineCheckIn_Click(); });
    connect(cmdScan, &QPushButton::clicked, this, [this] { cmdScan_Click(); });
    connect(cmdQbarcode, &QPushButton::clicked, this, [this] { cmdQbarcode_Click(); });
    connect(cmdSerial, &QPushButton::clicked, this, [this] { cmdSerial_Click(); });
    connect(cmdQueryPO, &QPushButton::clicked, this, [this] { cmdQueryPO_Click(); });
    cboLocation->onDropDown = [this] {
        Popup_Select(QStringLiteral("RECEIPT LOCATION"), cboLocation, client(), cboLocation->currentText(),
                     cboItemNo->currentText(), nullptr, m_header->warehouse(), cboGrade->currentText(), QString());
    };
    for (QWidget *w : {static_cast<QWidget *>(cboItemNo), static_cast<QWidget *>(cboLocation),
                       static_cast<QWidget *>(cboLinePO), static_cast<QWidget *>(cboUOM2),
                       static_cast<QWidget *>(txtQty2), static_cast<QWidget *>(txtExpiry),
                       static_cast<QWidget *>(txtProdDate), static_cast<QWidget *>(cboPallet),
                       static_cast<QWidget *>(txtCatchWeight)})
        w->installEventFilter(this);
    connect(cmdAttribute, &QPushButton::clicked, this, [this] { cmdAttribute_Click(); });
    cboLinePO->onDropDown = [this] {
        QString key = client();
        QString search = cboLinePO->currentText();
        Popup_Select_Text(cboLinePO, QStringLiteral("PURCHASE"), key, search, QStringLiteral("WAITING"));
    };
    cboPallet->onDropDown = [this] {
        Popup_Select(QStringLiteral("PALLET_SCAN"), cboPallet, client(), receiptNo(), QString());
        Ignore_Next_Grid_Click = true;
    };
    cboOwner->onDropDown = [this] {
        Popup_Select(QStringLiteral("STOCK_OWNER"), cboOwner, client(), cboOwner->currentText(),
                     cboItemNo->currentText(), nullptr, receiptNo(), QString(), QString());
    };
    cboItemNo->onDropDown = [this] {
        Item_Entry_Armed = false;
        fraDetail->setEnabled(false);
        QString search = cboItemNo->currentText();
        if (m_header->fetchedAsNotice())
            Select_Item(cboItemNo, client(), search, QStringLiteral("ASN"), QStringLiteral("ACTIVE"), cboItemDescr, receiptNo());
        else if (!cboLinePO->currentText().trimmed().isEmpty())
            Select_Item(cboItemNo, client(), search, QStringLiteral("PO"), QStringLiteral("ACTIVE"), cboItemDescr,
                        cboLinePO->currentText().trimmed());
        else if (!m_header->purchaseOrder().isEmpty())
            Select_Item(cboItemNo, client(), search, QStringLiteral("PO"), QStringLiteral("ACTIVE"), cboItemDescr,
                        m_header->purchaseOrder());
        else if (!m_header->salesOrder().isEmpty())
            Select_Item(cboItemNo, client(), search, QStringLiteral("SO"), m_header->customer(), cboItemDescr,
                        m_header->salesOrder());
        else
            Select_Item(cboItemNo, client(), search, QStringLiteral("M2"), QStringLiteral("ACTIVE"), cboItemDescr);
        Item_Entry_Armed = true;
        cboItemNo_LostFocus();
        Ignore_Next_Grid_Click = true;
        fraDetail->setEnabled(true);
        Set_Focus_Safe(firstQuantityBox());
    };
    cboItemDescr->onDropDown = [this] {
        QString search = cboItemDescr->currentText();
        Select_Item(cboItemNo, client(), search, QStringLiteral("D2"), QStringLiteral("ACTIVE"), cboItemDescr);
        cboItemNo_LostFocus();
        Ignore_Next_Grid_Click = true;
        Set_Focus_Safe(firstQuantityBox());
    };
    connect(cmdLocation, &QPushButton::clicked, this, [this] { cmdLocation_Click(); });
    connect(cmdLabelUtility, &QPushButton::clicked, this, [this] { cmdLabelUtility_Click(); });
    for (int i = 0; i < 3; ++i)
        connect(cmdSizeColorClass[i], &QPushButton::clicked, this, [this, i] { cmdSizeColorClass_Click(i); });
    connect(cmdDateAttr[0], &QPushButton::clicked, this, [this] { m_shell->pickDate(txtExpiry); });
    connect(cmdDateAttr[1], &QPushButton::clicked, this, [this] { m_shell->pickDate(txtProdDate); });
    connect(cmdLotNo, &QPushButton::clicked, this, [this] { cmdLotNo_Click(); });
    connect(cmdUpdateUDF, &QPushButton::clicked, this, [this] { cmdUpdateUDF_Click(); });
    cboGrade->onDropDown = [this] { cboGrade_DropDown(); };
    cboCurrency->onDropDown = [this] { Select_Parameter(QStringLiteral("CURRENCY"), cboCurrency); };
    takeTypedCode(cboCurrency, QStringLiteral("Currency"));
    cboCountry->onDropDown = [this] { Select_Parameter(QStringLiteral("COUNTRY"), cboCountry); };
    cboPPQpacking->onDropDown = [this] { Select_Parameter(QStringLiteral("PPQ_PACKING"), cboPPQpacking); };
    for (QLineEdit *e : {txtBatchNo, txtLotNo, txtCustomLot, txtSize, txtColor, txtClass})
        upperCaseTyping(e);
    upperCaseTyping(cboCountry);
    txtCatchWeight->setToolTip(QStringLiteral("Catch Weight in Kg"));
    txtCustomLot->setToolTip(QStringLiteral("Customs Lot Number"));
    cboPPQpacking->setToolTip(QStringLiteral("Pre-Pack Package UOM"));
    const QString udfTips[] = {QStringLiteral("User Defined Field 1"), QStringLiteral("User Defined Field 2"),
                               QStringLiteral("User Defined Field 3"), QStringLiteral("User Defined Field 4"),
                               QStringLiteral("User Defined Field 5")};
    for (int i = 0; i < 5; ++i) {
        txtUDF[i]->setToolTip(udfTips[i]);
        limitTextLength(txtUDF[i], 50);
    }
    for (QLineEdit *e : {txtSize, txtColor, txtClass, txtLotNo})
        limitTextLength(e, 50);
}

bool ReceiptDetailPage::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress && watched == txtQty2) {
        const QString typed = static_cast<QKeyEvent *>(event)->text();
        if (!typed.isEmpty() && !txtQty2_KeyPress(typed.at(0)))
            return true;
    }
    if (event->type() == QEvent::FocusIn) {
        if (watched == cboUOM2)
            cboUOM2_GotFocus();
        else if (watched == txtQty2)
            txtQty2_GotFocus();
    } else if (event->type() == QEvent::FocusOut) {
        if (watched == cboLinePO)
            cboLinePO_LostFocus();
        else if (watched == txtQty2)
            txtQty2_LostFocus();
        else if (watched == txtExpiry || watched == txtProdDate)
            Date_LostFocus(static_cast<QLineEdit *>(watched));
        else if (watched == cboPallet)
            cboPallet_LostFocus();
        else if (watched == txtCatchWeight)
            txtCatchWeight_LostFocus();
        else if (watched == cboItemNo)
            cboItemNo_LostFocus();
        else if (watched == cboLocation)
            cboLocation_LostFocus();
    }
    return ScreenPage::eventFilter(watched, event);
}

void ReceiptDetailPage::buildDetail()
{
    fraDetail = makeNamed<QGroupBox>(m_shell, QStringLiteral("fraDetail"));
    Grid = makeNamed<FlexGrid>(fraDetail, QStringLiteral("Grid"));
    fraDetailSub = makeNamed<QGroupBox>(fraDetail, QStringLiteral("fraDetailSub"));
    auto *d = new QGridLayout(fraDetailSub);
    cboItemNo = makeCombo(fraDetailSub, QStringLiteral("cboItemNo"));
    upperCaseTyping(cboItemNo);
    // A line is keyed by its product: Clear on the Details page puts the cursor
    // here; a product typed is the new line's first entry, not lost unasked.
    markKeyBox(cboItemNo);
    startsALine(cboItemNo);
    cboItemDescr = makeCombo(fraDetailSub, QStringLiteral("cboItemDescr"));
    cboLinePO = makeCombo(fraDetailSub, QStringLiteral("cboLinePO"));
    upperCaseTyping(cboLinePO);
    cmdQueryPO = makeButton(fraDetailSub, "cmdQueryPO", QStringLiteral("..."));
    mskQty = makeLineEdit(fraDetailSub, QStringLiteral("mskQty"));
    cboUOM = makeCombo(fraDetailSub, QStringLiteral("cboUOM"), false);
    txtQty2 = makeLineEdit(fraDetailSub, QStringLiteral("txtQty2"));
    cboUOM2 = makeCombo(fraDetailSub, QStringLiteral("cboUOM2"), false);
    txtLineQty = makeLineEdit(fraDetailSub, QStringLiteral("txtLineQty"), 0,
                              QStringLiteral("The line's quantity: the whole quantity in its unit and the loose quantity"));
    txtLineNo = makeLineEdit(fraDetailSub, QStringLiteral("txtLineNo"));
    makeReadOnly(txtLineNo);
    cboPallet = makeCombo(fraDetailSub, QStringLiteral("cboPallet"));
    upperCaseTyping(cboPallet);
    // The pallet the clerk labels or scans; a new number is drawn only for an empty box.
    takesTypedId(cboPallet);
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
    addField(d, 4, 2, QStringLiteral("Line Quantity"), txtLineQty);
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

void ReceiptDetailPage::tabInputMethod_Click()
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
    const bool open = !m_header->manualAssign() || !m_state.Location_Pallet;
    Set_Control_Enabled(cboPallet, open);
    cmdPallet->setEnabled(open);
}

void ReceiptDetailPage::tabAttribute_Click()
{
    const int page = tabAttribute->currentIndex() + 1;
    for (int i = 1; i <= 4; ++i)
        fraAttributes[i]->setVisible(i == page);
}

void ReceiptDetailPage::Clear_Line_Attributes()
{
    for (QLineEdit *e : {mskQty, txtQty2, txtSize, txtColor, txtClass, txtWeight, txtHeight, txtWidth, txtDepth,
                         txtLotNo, txtBatchNo, txtCustomLot, txtProdDate, txtExpiry})
        e->clear();
    cboCountry->setCurrentIndex(-1);
    cboOwner->setCurrentIndex(-1);
    txtLineSupplier->clear();
    cboPPQpacking->clear();
    txtPPQqty->setText(QStringLiteral("1"));
    for (QLineEdit *e : txtUDF)
        e->clear();
    txtCatchWeight->clear();
    txtLineRemark->clear();
    Current_Line_Status.clear();
    if (cboPallet->currentText().isEmpty()) {
        cboLocation->clear();
        cboLocation->setCurrentText(QString());
    }
    cmdSerial->setEnabled(false);
}

void ReceiptDetailPage::Clear_Receipt_Line()
{
    Item_Entry_Armed = true;
    txtLineNo->clear();
    cboItemNo->clear();
    cboItemNo->setCurrentText(QString());
    setTag(cboItemNo, QString());
    cboItemNo->setFocusPolicy(Qt::StrongFocus);
    cboLinePO->clear();
    cboLinePO->setCurrentText(QString());
    if (!m_header->purchaseOrder().isEmpty()) {
        cboLinePO->addItem(m_header->purchaseOrder());
        cboLinePO->setCurrentIndex(0);
    }
    cboItemDescr->clear();
    cboItemDescr->setCurrentText(QString());
    cboUOM->setCurrentIndex(-1);
    cboUOM2->setCurrentIndex(-1);
    cboGrade->setCurrentText(QString());
    txtLineStatus->clear();
    mskUnitCost->clear();
    Clear_Line_Attributes();
    Current_Grid_Row.clear();
    Current_Line_Status.clear();
    Set_Scan_Buttons();
    // An emptied line holds nothing typed (the PO and defaults it shows again included).
    recordFieldsSettled(m_line.controls());
}

void ReceiptDetailPage::Apply_Item_Defaults()
{
    const QString clientCode = client();
    const QString item = trimmedText(cboItemNo);
    if (item.isEmpty())
        return;
    const QString description = Get_Product_Description(clientCode, item);
    cboItemDescr->setCurrentText(description);
    if (description.trimmed().isEmpty())
        return;
    const bool newItem = item != Tag(cboItemNo);
    if (newItem) {
        Clear_Line_Attributes();
    } else {
        mskQty->clear();
        txtQty2->clear();
        if (m_state.Clear_Item_Data)
            Clear_Line_Attributes();
    }
    cmdLineCheckIn->setEnabled(true);
    // The item's units, read once for the item: both unit lists, the whole
    // and loose unit chosen below and the line quantity come from them.
    const ItemUnits &units = m_quantity->units();
    fillUnitList(cboUOM, units);
    fillUnitList(cboUOM2, units);
    const Product_Config_Record cfg = Get_Product_Config(clientCode, item);
    // Another item starts from its own grade, never the previous item's.
    if (newItem)
        cboGrade->setCurrentText(cfg.Default_Grade.trimmed());
    Set_Control_Enabled(txtLotNo, cfg.Lot_Required);
    Set_Control_Enabled(txtBatchNo, cfg.Batch_Required);
    // A date the item captures can be typed as well as picked: the line save demands it.
    Set_Control_Enabled(txtExpiry, cfg.Expiry_Required, 1);
    Set_Control_Enabled(txtProdDate, cfg.Production_Required, 1);
    cmdDateAttr[0]->setEnabled(cfg.Expiry_Required);
    cmdDateAttr[1]->setEnabled(cfg.Production_Required);
    Set_Control_Enabled(txtSize, cfg.Size_Required);
    Set_Control_Enabled(txtColor, cfg.Colour_Required);
    Set_Control_Enabled(txtClass, cfg.Class_Required);
    Set_Control_Enabled(txtWeight, cfg.Weight_Required);
    for (QLineEdit *e : {txtHeight, txtWidth, txtDepth})
        Set_Control_Enabled(e, cfg.Dimensions_Required);
    Set_Control_Enabled(txtLineSupplier, cfg.Supplier_Required);
    Set_Control_Enabled(cboOwner, cfg.Owner_Required);
    if (!cfg.Owner_Required) {
        cboOwner->clear();
        cboOwner->setCurrentText(QString());
    }
    Set_Control_Enabled(cboCountry, cfg.Country_Origin_Required);
    Set_Control_Enabled(cboPPQpacking, cfg.Nonstandard_Pack);
    Set_Control_Enabled(txtPPQqty, cfg.Nonstandard_Pack);
    Set_Control_Enabled(txtCatchWeight, cfg.Catch_Weight);
    cmdSerial->setEnabled(Check_Serial_Flag(clientCode, item, QStringLiteral("T")));
    cmdScan->setEnabled(!cmdSerial->isEnabled());
    if (m_header->manualAssign() && cmdSerial->isEnabled())
        cmdLineCheckIn->setEnabled(false);
    cmdAttribute->setEnabled(!cmdSerial->isEnabled()
                             && (txtLotNo->isEnabled() || txtBatchNo->isEnabled() || txtSize->isEnabled()));
    Find_In_List(units.units.whole, cboUOM);
    Find_In_List(units.units.loose, cboUOM2);
    BarcodeTargets targets;
    targets.item = cboItemNo;
    targets.grade = cboGrade;
    targets.quantity = txtQty2;
    targets.size = txtSize;
    targets.colour = txtColor;
    targets.itemClass = txtClass;
    Fetch_Product_Barcode(clientCode, item, targets);
    if (m_header->noticeMark() == u"Y") {
        const auto grade = ExecuteSQL(Procedure_Call_Text(QStringLiteral("receipt_asn_item_get"))
                                          .arg(clientCode, C)
                                          .arg(receiptNo(), C)
                                          .arg(cboItemNo->currentText(), C));
        if (grade && grade->rowCount() > 0)
            cboGrade->setCurrentText(grade->text(0, u"Grade"));
    } else if (newItem && !cfg.Default_Grade.trimmed().isEmpty()) {
        // A newly chosen item is received in its own grade, as it is ordered.
        cboGrade->setCurrentText(cfg.Default_Grade.trimmed());
    }
    if (cboGrade->currentText().trimmed().isEmpty())
        cboGrade->setCurrentText(cfg.Default_Grade.trimmed().isEmpty() ? Read_System_Config(QStringLiteral("DEFAULT RCPTGRADE"), QString())
                                                                       : cfg.Default_Grade.trimmed());
    if (!m_header->purchaseOrder().isEmpty()) {
        const auto lines = ExecuteSQL(Procedure_Call_Text(QStringLiteral("get_poline_qty"))
                                          .arg(clientCode, C)
                                          .arg(m_header->purchaseOrder(), C)
                                          .arg(item, C)
                                          .arg(cboOwner->currentText(), C));
        if (lines && lines->rowCount() == 1) {
            cboCurrency->setCurrentText(lines->text(0, u"Currency"));
            mskUnitCost->setText(lines->text(0, u"unit_cost"));
            Find_In_List(lines->text(0, u"Owner"), cboOwner);
        } else if (lines && lines->rowCount() > 1) {
            cboOwner->clear();
            for (int r = 0; r < lines->rowCount(); ++r)
                cboOwner->addItem(lines->text(r, u"Owner"));
            cboOwner->setCurrentIndex(-1);
        }
    }
    if (trimmedText(cboLocation).isEmpty())
        Load_Preferred_Locations(cboLocation, clientCode, item);
    if (cboGrade->currentText() == u"QA")
        Show_Message(QStringLiteral("QA Inspection required for item"), item, Msg::Information);
    const QString prefix = Globals().Bonded_Prefix;
    const bool bonded = cboGrade->currentText().left(prefix.size()) == prefix;
    Set_Control_Enabled(txtCustomLot, m_state.Custom_Lot_As_Permit || bonded);
    Set_Control_Enabled(cmdLotNo, bonded);
}

void ReceiptDetailPage::keepUnknownItem(const QString &item, bool say)
{
    const QPointer<QWidget> kept(cboItemNo);
    if (say && item != Said_Unknown_Item)
        Show_Message(QStringLiteral("Invalid Product ID."), QString(), Msg::Critical);
    if (!kept)
        return;
    Said_Unknown_Item = item;
    keepCodeForCorrecting(kept);
}

void ReceiptDetailPage::cboItemNo_LostFocus()
{
    const QString item = trimmedText(cboItemNo);
    if (item.isEmpty() || !Item_Entry_Armed)
        return;
    // One message for an unknown product as its box is left (the boxes after
    // it say nothing more), and the code stays for correcting.
    Said_Unknown_Item.clear();
    if (!Matching_Product_Exists(client(), item)) {
        keepUnknownItem(item, true);
        return;
    }
    if (!Item_Code_Valid(client(), item)) {
        keepUnknownItem(item, false);
        return;
    }
    Apply_Item_Defaults();
    setTag(cboItemNo, trimmedText(cboItemNo));
    if (!letEventsRun(this))
        return;
    if (ASNItemValidate()) {
        if (!Set_Focus_Safe(firstQuantityBox()))
            return;
    } else
        Clear_Receipt_Line();
    cboItemNo->setFocusPolicy(trimmedText(cboItemNo).isEmpty() ? Qt::StrongFocus : Qt::ClickFocus);
}

QWidget *ReceiptDetailPage::firstQuantityBox() const
{
    // Tab from the product reaches the whole quantity next: it is skipped
    // only for an item counted in one unit.
    const ItemUnits &units = m_quantity->units();
    const QString whole = units.units.whole.trimmed(), loose = units.units.loose.trimmed();
    const bool ownWhole = !whole.isEmpty() && whole.compare(loose, Qt::CaseInsensitive) != 0;
    if (ownWhole && mskQty->isVisible() && mskQty->isEnabled() && !mskQty->isReadOnly())
        return mskQty;
    return txtQty2;
}

int ReceiptDetailPage::Get_Pallet_Count()
{
    const QString item = trimmedText(cboItemNo);
    const QString loose = trimmedText(cboUOM2);
    if (item.isEmpty() || loose.isEmpty())
        return 0;
    const auto rows = ExecuteSQL(Procedure_Call_Text(QStringLiteral("get_packing_qty")).arg(client(), C).arg(item, C).literal(QStringLiteral("'PALLET'")));
    if (!rows) {
        Show_Message(QStringLiteral("Pallet quantity of item could not be read."), item, Msg::Critical);
        return 0;
    }
    const Decimal perPallet = rows->rowCount() ? Decimal::value(rows->value(0, u"luom_equivalent")) : Decimal();
    const QString lowest = rows->rowCount() ? rows->text(0, u"lowest_uom") : QString();
    return inbound::palletCount(To_Decimal(txtQty2->text()), perPallet, cboUOM2->currentText(), lowest);
}

double ReceiptDetailPage::Get_Shelf_Life(const QString &clientCode, const QString &item)
{
    const auto rows = ExecuteSQL(Procedure_Call_Text(QStringLiteral("product_shelf_life_get")).arg(clientCode, C).arg(item, C));
    if (!rows) {
        Show_Message(QStringLiteral("Shelf life of item could not be read."), item, Msg::Critical);
        return 0;
    }
    return rows->rowCount() ? To_Double(rows->text(0, u"shelf_life")) : 0;
}

void ReceiptDetailPage::Load_Receipt_Line(long lineNo)
{
    const auto rows = ExecuteSQL(Procedure_Call_Text(QStringLiteral("get_receipt_detail"))
                                     .arg(client(), C)
                                     .arg(receiptNo(), C)
                                     .arg(QVariant(), C)
                                     .arg(QString::number(lineNo), N));
    if (!rows || rows->rowCount() == 0)
        return;
    auto col = [&](QStringView name) { return rows->hasColumn(name) ? rows->text(0, name) : QString(); };
    txtLineNo->setText(col(u"Line_No"));
    cboItemNo->setCurrentText(col(u"Item_No"));
    setTag(cboItemNo, col(u"Item_No"));
    Apply_Item_Defaults();
    // The fields with rules of their own: the pallet (answered as shown),
    // units and packing only as listed, the owner as stored, dates
    // shown short, and the line's order added to the orders listed.
    static const QStringList ruled = {QStringLiteral("Line_No"),     QStringLiteral("Item_No"),     QStringLiteral("pallet_no"),
                                      QStringLiteral("Input_UOM"),   QStringLiteral("PPQ_Packing"), QStringLiteral("Owner"),
                                      QStringLiteral("expiry_date"), QStringLiteral("Prod_Date"),   QStringLiteral("client_po_no")};
    cboPallet->setCurrentText(col(u"pallet_no"));
    Find_In_List(col(u"Input_UOM"), cboUOM2);
    cboPPQpacking->setCurrentText(col(u"PPQ_Packing"));
    cboOwner->clear();
    cboOwner->addItem(col(u"Owner"));
    cboOwner->setCurrentIndex(0);
    txtExpiry->setText(shownDate(col(u"expiry_date")));
    txtProdDate->setText(shownDate(col(u"Prod_Date")));
    const QString po = col(u"client_po_no");
    if (!Find_In_List(po, cboLinePO)) {
        cboLinePO->insertItem(0, po);
        cboLinePO->setCurrentIndex(0);
    }
    // The other fields take their columns as they stand.
    const QStringList columns = m_line.values().keys();
    for (const QString &column : columns)
        if (!ruled.contains(column, Qt::CaseInsensitive))
            m_line.setText(column, col(column));
    cmdUpdateUDF->setEnabled(m_header->status() != kDataEntry);
    Current_Line_Status = col(u"Status");
    Set_Scan_Buttons();
}

QString ReceiptDetailPage::New_Pallet_ID()
{
    if (m_state.Location_Pallet && !cboLocation->currentText().isEmpty())
        return m_header->warehouse() + kLocationPalletSeparator + cboLocation->currentText();
    const QString next = Fetch_Next_Pallet_No(m_header->clientText(), m_header->customer()).trimmed();
    return palletShown(next, Program().Pallet_Check_Suffix.size());
}

void ReceiptDetailPage::cmdPallet_Click()
{
    const QString next = Fetch_Next_Pallet_No(m_header->clientText(), m_header->customer()).trimmed();
    if (!next.isEmpty())
        cboPallet->setCurrentText(palletShown(next, Program().Pallet_Check_Suffix.size()));
}

void ReceiptDetailPage::cboLocation_Change()
{
    if (cboLocation->currentText().size() > 16) {
        QApplication::beep();
        cboLocation->setCurrentText(cboLocation->currentText().left(16));
    }
    if (cboPallet->currentText().isEmpty() && m_state.Location_Pallet)
        cboPallet->setCurrentText(cboLocation->currentText().isEmpty()
                                      ? QString()
                                      : m_header->warehouse() + kLocationPalletSeparator + cboLocation->currentText());
}

void ReceiptDetailPage::cboLocation_LostFocus()
{
    if (m_state.Location_Pallet && !cboLocation->currentText().isEmpty())
        cboPallet->setCurrentText(m_header->warehouse() + kLocationPalletSeparator + cboLocation->currentText());
}

bool ReceiptDetailPage::Check_Pallet_Location(QWidget *locationBox, const QString &warehouse, QString &pallet)
{
    auto *location = qobject_cast<QComboBox *>(locationBox);
    if (pallet.trimmed().isEmpty() || !location)
        return false;
    const auto rows = ExecuteSQL(Procedure_Call_Text(QStringLiteral("get_exist_pallet_location"))
                                     .arg(warehouse, C)
                                     .arg(pallet + Program().Pallet_Check_Suffix, C));
    const Result_Protocol palletAnswer = Result_Protocol::of(rows);
    const bool answered = palletAnswer.answered;
    const QString stored = palletAnswer.text(u"Location");
    const int status = answered ? palletAnswer.SQLstatus : 0;
    switch (inbound::palletLocationStep(answered, stored, location->currentText(), status)) {
    case inbound::PalletLocationStep::Pass:
        return false;
    case inbound::PalletLocationStep::TakeStoredLocation:
        Set_Combo_Text(location, stored);
        Show_Message(palletAnswer.sqlmsg, stored, Msg::Information);
        return false;
    case inbound::PalletLocationStep::Ask:
        break;
    }
    // The pallet kept for the next line of this receipt stands where its
    // earlier lines put it: the line goes there too, nothing asked.
    if (palletListedAt(pallet, stored)) {
        Set_Combo_Text(location, stored);
        return false;
    }
    const QString question = Translate(QStringLiteral("Pallet has been assigned to putaway location ")) + stored
        + QStringLiteral("\r\r") + Translate(QStringLiteral("Reassign putaway location to ")) + location->currentText()
        + u'?' + QStringLiteral("\r\r") + Translate(QStringLiteral("Yes - Assign to Location,  No - Assign New Pallet"));
    const int answer = askBox(question, Msg::YesNoCancel | Msg::DefaultButton3);
    if (answer == Msg::Yes) {
        Result_Protocol moved;
        const bool ok = Run_Procedure(Procedure_Call_Text(QStringLiteral("pallet_location_change_update"))
                                          .arg(client(), C)
                                          .arg(receiptNo(), C)
                                          .arg(warehouse, C)
                                          .arg(pallet, C)
                                          .arg(location->currentText(), C),
                                      true, &moved);
        Load_Receipt_Lines();
        // A move that failed stops the save: the line must not go to a location its pallet is not at.
        m_palletMoveFailed = !ok;
        return false;
    }
    if (answer == Msg::No) {
        cmdPallet_Click();
        pallet = cboPallet->currentText();
        return false;
    }
    Set_Combo_Text(location, stored);
    return true;
}

// Whether a line of this receipt's list stands on the pallet (as shown) at the location.
bool ReceiptDetailPage::palletListedAt(const QString &pallet, const QString &location) const
{
    int palletCol = -1;
    int locationCol = -1;
    for (int c = 0; c < Grid->Cols(); ++c) {
        const QString title = Grid->TextMatrix(0, c).trimmed();
        if (palletCol < 0 && title.compare(u"Pallet", Qt::CaseInsensitive) == 0)
            palletCol = c;
        if (locationCol < 0 && title.compare(u"Location", Qt::CaseInsensitive) == 0)
            locationCol = c;
    }
    if (palletCol < 0 || locationCol < 0 || pallet.trimmed().isEmpty())
        return false;
    for (int r = 1; r < Grid->Rows(); ++r)
        if (Grid->TextMatrix(r, palletCol).trimmed().compare(pallet.trimmed(), Qt::CaseInsensitive) == 0
            && Grid->TextMatrix(r, locationCol).trimmed().compare(location.trimmed(), Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

void ReceiptDetailPage::Save_Receipt_Line()
{
    if (m_header->sayNumberRefused())
        return;
    // A measure or price that is no number would be stored as nothing: said before anything is drawn or sent.
    if (!numberBoxesValid({mskQty, txtQty2, txtPPQqty, txtWidth, txtDepth, txtHeight, txtWeight, mskUnitCost, txtCatchWeight}))
        return;
    // The save takes one quantity: a whole quantity typed beside the loose one goes into it first.
    if (!foldWholeQuantity())
        return;
    if (m_header->manualAssign() && m_state.Location_Pallet)
        cboPallet->setCurrentText(New_Pallet_ID());
    if (cboPallet->currentText().trimmed().isEmpty())
        cboPallet->setCurrentText(New_Pallet_ID());
    if (cboPallet->currentText().trimmed().isEmpty()) {
        Show_Message(QStringLiteral("No pallet number could be drawn for the line."),
                     QStringLiteral("Please check the client's pallet numbering."), Msg::Critical);
        return;
    }
    txtLineStatus->setText(QStringLiteral("WAITING"));
    if (Input_Method == 2) {
        const int pallets = Get_Pallet_Count();
        if (pallets > 1
            && askBox(QStringLiteral("Number of Pallet Receiving  = ") + QString::number(pallets) + QStringLiteral("\r\rContinue?"),
                   Msg::YesNo | Msg::DefaultButton2) != Msg::Yes)
            return;
    }
    if (txtExpiry->isEnabled() && txtExpiry->text().trimmed().isEmpty()) {
        const double days = Get_Shelf_Life(client(), trimmedText(cboItemNo));
        if (days > 0)
            txtExpiry->setText(shortDateText(QDate::currentDate().addDays(qint64(days))));
    }
    QString pallet = cboPallet->currentText();
    m_palletMoveFailed = false;
    Check_Pallet_Location(cboLocation, m_header->warehouse(), pallet);
    if (m_palletMoveFailed)
        return;
    cboPallet->setCurrentText(pallet);

    QString text = lineSaveCall(txtQty2->text(), cboPallet->currentText().trimmed() + Program().Pallet_Check_Suffix,
                                cboUserDefined->currentText());
    Result_Protocol a;
    if (!runChangingLine(text, a))
        return;
    if (a.SQLstatus == -200) {
        if (askBox(Translate(a.sqlmsg) + QStringLiteral("\r\r") + a.sqlmsg2, Msg::YesNo | Msg::DefaultButton2) != Msg::Yes)
            return;
        text.chop(3);
        text += QStringLiteral("'N'");
        if (!runChangingLine(text, a))
            return;
    }
    const int status = a.SQLstatus;
    // The resend after a confirmation answers the line's number itself.
    const QString lineNo = a.text(u"Line_No");
    if (status < 0) {
        a.show();
        // A refusal of a lot, batch or expiry left out puts the cursor in
        // that box (on its attribute page), so what is typed next fills it.
        if (QWidget *box = refusedAttributeBox(a.sqlmsg)) {
            Item_Entry_Armed = false;
            Set_Focus_Safe(box);
            return;
        }
    } else {
        txtQty2->clear();
        if (status > 0)
            Show_Message(a.sqlmsg, a.sqlmsg2, Msg::Information);
    }
    if (tabInputMethod->tabData(tabInputMethod->currentIndex()).toString() == u"ITEM") {
        Load_Receipt_Lines();
    } else if (status >= 0) {
        Refresh_Receipt_Line_Row(lineNo);
        if (m_state.Clear_Line_After_Save)
            Clear_Receipt_Line();
        txtLineNo->clear();
        if (m_header->manualAssign() && m_state.Location_Pallet) {
            cboPallet->clear();
            cboPallet->setCurrentText(QString());
        }
    }
    // A line the database took is stored: what its boxes still show (the
    // pallet, location and attributes kept for the next line) is no edit.
    if (status >= 0)
        m_line.markStored();
    lblCheckSum->setText(QString::number(Get_Order_Checksum(QStringLiteral("RECEIPT"), client(), receiptNo())));
    if (m_state.Clear_Line_After_Save)
        return;
    Item_Entry_Armed = false;
    Set_Focus_Safe(cboItemNo);
}

QWidget *ReceiptDetailPage::refusedAttributeBox(const QString &refusal)
{
    const struct {
        const char *named;
        QLineEdit *box;
    } boxes[] = {{"Lot Number", txtLotNo}, {"Batch Number", txtBatchNo}, {"Expiry Date", txtExpiry}};
    for (const auto &b : boxes) {
        if (!refusal.contains(QLatin1String(b.named)) || !b.box->isEnabled())
            continue;
        for (int i = 1; i <= 4; ++i) {
            if (fraAttributes[i]->isAncestorOf(b.box) && tabAttribute->currentIndex() != i - 1)
                tabAttribute->setCurrentIndex(i - 1);
        }
        return b.box;
    }
    return nullptr;
}

bool ReceiptDetailPage::foldWholeQuantity()
{
    return m_quantity->fold();
}

QString ReceiptDetailPage::lineSaveCall(const QVariant &qty, const QString &pallet, const QString &userDefined) const
{
    Procedure_Call_Text call(Input_Method == 2 ? QStringLiteral("receipt_item_udf") : QStringLiteral("update_receipt_detail_udf"));
    // The line's values in the order of the call's arguments.
    auto field = [this](const char *column) { return m_line.text(QString::fromLatin1(column)); };
    call.arg(client(), C)
        .arg(receiptNo(), C)
        .arg(field("Line_No"), N)
        .arg(field("client_po_no"), C)
        .arg(pallet, C)
        .arg(field("Location"), C)
        .arg(field("Item_No"), C)
        .arg(field("Input_UOM"), C)
        .arg(qty, N)
        .arg(field("Grade"), C)
        .arg(field("Lot_No"), C)
        .arg(field("Batch_No"), C)
        .arg(field("Supplier"), C)
        .arg(field("Owner"), C)
        .arg(field("expiry_date"), DATE)
        .arg(field("Prod_Date"), DATE)
        .arg(m_header->receiptDate(), DATE)
        .arg(field("Item_Size"), C)
        .arg(field("Item_Color"), C)
        .arg(field("Item_Class"), C)
        .arg(field("origin_country"), C)
        .arg(field("PPQ_Packing"), C)
        .arg(field("ppq_qty"), N)
        .arg(field("Width"), N)
        .arg(field("Depth"), N)
        .arg(field("Height"), N)
        .arg(field("weight"), N)
        .arg(field("Currency"), C)
        .arg(field("unit_cost"), N)
        .arg(userDefined, C);
    for (const char *udf : {"udf1", "udf2", "udf3", "udf4", "udf5"})
        call.arg(field(udf), C);
    call.arg(field("Status"), C)
        .arg(signedOnUserId(), C)
        .arg(field("custom_lot"), C)
        .arg(field("catch_weight"), N)
        .arg(field("line_remark"), C)
        .literal(QStringLiteral("'Y'"))
        .literal(QStringLiteral("'Y'"));
    return call.text();
}

// Runs one line save; a call that fails or answers no row is reported and
// leaves the fields as they are.
bool ReceiptDetailPage::runChangingLine(const QString &callText, Result_Protocol &answer)
{
    const auto rows = ExecuteSQL(callText);
    if (!rows)
        return false;
    answer = Result_Protocol::of(rows);
    if (!answer.answered) {
        Show_Message(QStringLiteral("Receipt line not saved."), QStringLiteral("The database gave no answer."), Msg::Critical);
        return false;
    }
    return true;
}

void ReceiptDetailPage::Delete_Receipt_Line()
{
    // Without a loaded line there is nothing to delete.
    if (txtLineNo->text().trimmed().isEmpty()) {
        titledBox(QStringLiteral("Please select line to delete."), Msg::Critical);
        return;
    }
    const int top = Grid->TopRow();
    if (askBox(Translate(QStringLiteral("Delete selected receipt line?")), Msg::YesNo) != Msg::Yes)
        return;
    Run_Procedure(Procedure_Call_Text(QStringLiteral("delete_receipt_line"))
                      .arg(client(), C)
                      .arg(receiptNo(), C)
                      .arg(txtLineNo->text(), N)
                      .arg(signedOnUserId(), C),
                  true);
    Load_Receipt_Lines();
    if (top < Grid->Rows())
        Grid->setTopRow(top);
    m_shell->clearPage();
}

void ReceiptDetailPage::Load_Receipt_Lines()
{
    const int target = Grid->TopRow() + (txtLineNo->text().trimmed().isEmpty() ? 1 : 0);
    Grid->setRows(1);
    m_linesShownFor.clear();
    if (client().isEmpty() || receiptNo().isEmpty())
        return;
    Load_Grid(Grid, Procedure_Call_Text(QStringLiteral("gridbox_receipt_detail_get"))
                        .arg(QStringLiteral("RCD2"), C)
                        .arg(client(), C)
                        .arg(receiptNo(), C));
    m_linesShownFor = linesKey();
    lblCheckSum->setText(QString::number(Get_Order_Checksum(QStringLiteral("RECEIPT"), client(), receiptNo())));
    if (Grid->Rows() > 1 && target < Grid->Rows())
        Grid->setTopRow(target);
    m_shell->Set_Receipt_Command_State();
}

void ReceiptDetailPage::Refresh_Receipt_Line_Row(const QString &lineNo)
{
    if (txtLineNo->text().trimmed().isEmpty())
        Current_Grid_Row.clear();
    const auto rows = ExecuteSQL(Procedure_Call_Text(QStringLiteral("gridbox_receipt_detail_get"))
                                     .arg(QStringLiteral("RCD2"), C)
                                     .arg(client(), C)
                                     .arg(receiptNo(), C)
                                     .arg(lineNo, N));
    if (!rows) {
        Load_Receipt_Lines();
        return;
    }
    if (rows->rowCount() == 0)
        return;
    if (Current_Grid_Row.isEmpty()) {
        Grid->setRows(Grid->Rows() + 1);
        Grid->setRow(Grid->Rows() - 1);
        Current_Grid_Row = QString::number(Grid->Rows() - 1);
    }
    const int row = Current_Grid_Row.toInt();
    if (row < 1 || row >= Grid->Rows()) {
        Load_Receipt_Lines();
        return;
    }
    // An answer narrower than the grid cannot fill the row: the whole grid is read again.
    if (int(rows->columns().size()) < Grid->Cols()) {
        Load_Receipt_Lines();
        return;
    }
    const int cols = Grid->Cols();
    for (int c = 0; c < cols; ++c)
        Grid->setTextMatrix(row, c, shownCellText(*rows, 0, c));
    Grid->setFixedRows(Grid->Rows() > 1 ? 1 : 0);
    const int line = lineNo.toInt();
    if (line >= Grid->Rows() - 1) {
        const int top = line <= 7 ? line : line - 7;
        if (top < Grid->Rows() - 1)
            Grid->setTopRow(top);
    }
    m_shell->Set_Receipt_Command_State();
}

void ReceiptDetailPage::Grid_Click()
{
    if (Grid->Row() < 1)
        return;
    if (Ignore_Next_Grid_Click) {
        Ignore_Next_Grid_Click = false;
        return;
    }
    const int top = Grid->TopRow();
    const long lineNo = Grid->TextMatrix(Grid->Row(), 0).toLong();
    const int row = Grid->Row();
    Load_Receipt_Line(lineNo);
    Highlighted_Row = Highlight_Grid_Row(Highlighted_Row, Grid);
    if (top > 1 && top < Grid->Rows())
        Grid->setTopRow(top);
    Current_Grid_Row = QString::number(row);
    Set_Focus_Safe(txtQty2);
}

void ReceiptDetailPage::Set_Scan_Buttons()
{
    bool hasScans = false;
    // No receipt number yet: no scan can be stored under it.
    if (Current_Line_Status != u"CLOSED" && !receiptNo().isEmpty()) {
        const auto rows = ExecuteSQL(Procedure_Call_Text(QStringLiteral("receipt_scan_get"))
                                         .arg(client(), C)
                                         .arg(receiptNo(), C)
                                         .arg(cboPallet->currentText(), C)
                                         .arg(txtLineNo->text(), C));
        hasScans = rows && rows->rowCount() > 0;
    }
    const inbound::ScanButtons b = inbound::scanButtons(Current_Line_Status, To_Number(txtQty2->text()), hasScans);
    cmdScan->setEnabled(b.scan);
    // The whole quantity is part of the line's quantity: typed only where the loose one is.
    mskQty->setEnabled(b.quantity);
    txtQty2->setEnabled(b.quantity);
    cmdAttribute->setEnabled(b.attributes);
}

bool ReceiptDetailPage::ASNItemValidate()
{
    if (cboItemNo->currentText().isEmpty())
        return false;
    const Result_Protocol a = Result_Protocol::of(ExecuteSQL(Procedure_Call_Text(QStringLiteral("item_validate_asn"))
                                             .arg(client(), C)
                                             .arg(receiptNo(), C)
                                             .arg(cboItemNo->currentText(), C)
                                             .arg(signedOnUserId(), C)));
    if (a.answered && a.SQLstatus == 0)
        return true;
    if (a.answered)
        Show_Message(a.sqlmsg, a.sqlmsg2, Msg::Critical);
    return false;
}

void ReceiptDetailPage::Write_Break_Bulk_Line(const Decimal &qty, const QString &userDefined, const QString &pallet)
{
    const QString value = userDefined.trimmed().isEmpty() ? cboUserDefined->currentText() : userDefined;
    const QString call = lineSaveCall(qty.toVariant(), pallet.trimmed() + Program().Pallet_Check_Suffix, value);
    // The split was confirmed as a whole: a line that would ask for a
    // confirmation, or is refused, fails the split.
    const Result_Protocol a = Result_Protocol::of(ExecuteSQL(call));
    if (!a.answered || a.SQLstatus < 0) {
        TransactionScope::noteFailure();
        if (a.answered)
            Show_Message(a.sqlmsg, a.sqlmsg2, Msg::Critical);
    }
}

void ReceiptDetailPage::openScanDialog(bool qualified)
{
    exchangeWithDialog(QStringLiteral("frmReceiptScan"), {{receiptscan::Client, m_header->clientText()},
                                                          {receiptscan::ReceiptNo, m_header->receiptNoText()},
                                                          {receiptscan::Pallet, cboPallet->currentText()},
                                                          {receiptscan::LineNo, txtLineNo->text()},
                                                          {receiptscan::Location, cboLocation->currentText()},
                                                          {receiptscan::Qualified, qualified ? QStringLiteral("Y") : QString()}});
    m_shell->cmdGet();
}

void ReceiptDetailPage::cmdScan_Click()
{
    if (receiptNo().isEmpty())
        refuseAt(m_header->receiptBox(), QStringLiteral("Receipt Header must be specified."), QString(), Msg::Critical);
    else if (cboPallet->currentText().trimmed().isEmpty())
        refuseAt(cboPallet, QStringLiteral("Please specify pallet number that is being check in."), QString(), Msg::Critical);
    else if (m_header->manualAssign() && cboLocation->currentText().trimmed().isEmpty())
        refuseAt(cboLocation, QStringLiteral("Please specify putaway location."), QString(), Msg::Critical);
    else if (cmdSerial->isEnabled())
        Show_Message(QStringLiteral("Item is serial number controlled."), QStringLiteral("Receipt Scan is not suitable,"),
                     Msg::Critical);
    else
        openScanDialog(false);
}

void ReceiptDetailPage::cmdQbarcode_Click()
{
    if (receiptNo().isEmpty())
        refuseAt(m_header->receiptBox(), QStringLiteral("Please specify Receipt Number."), QString(), Msg::Critical);
    else if (cboPallet->currentText().trimmed().isEmpty())
        refuseAt(cboPallet, QStringLiteral("Please specify pallet number that is being check in."), QString(), Msg::Critical);
    else if (m_header->manualAssign() && cboLocation->currentText().trimmed().isEmpty())
        refuseAt(cboLocation, QStringLiteral("Please specify putaway location."), QString(), Msg::Critical);
    else
        openScanDialog(true);
}

void ReceiptDetailPage::cmdSerial_Click()
{
    // The serials are counted against the line's whole quantity.
    if (!foldWholeQuantity())
        return;
    QString m;
    auto add = [&m](const QString &name) { m = m.trimmed().isEmpty() ? QStringLiteral("Invalid ") + name : m + QStringLiteral(", ") + name; };
    if (client().isEmpty())
        m = QStringLiteral("Invalid Client");
    if (!m_header->manualAssign() && cboPallet->currentText().trimmed().isEmpty())
        add(QStringLiteral("Pallet"));
    if (m_header->manualAssign()) {
        if (cboLocation->currentText().trimmed().isEmpty())
            add(QStringLiteral("Location"));
        if (cboPallet->currentText().trimmed().isEmpty())
            cboPallet->setCurrentText(New_Pallet_ID());
    }
    if (cboItemNo->currentText().trimmed().isEmpty())
        add(QStringLiteral("Item Code"));
    if (Decimal::typed(txtQty2->text()).isZero())
        m = m.trimmed().isEmpty() ? QStringLiteral("Quantity = ZERO") : m + QStringLiteral(" or ") + QStringLiteral("Quantity = ZERO");
    if (!m.isEmpty()) {
        titledBox(m, Msg::Critical);
        return;
    }
    OwnedDialog<QWidget> dialog(ScreenRegistry::instance().create(QStringLiteral("frmSerialUpdate")));
    if (!dialog) {
        Show_Message(dialogNotAvailableText(QStringLiteral("frmSerialUpdate")));
        return;
    }
    dialog->setProperty("frmCaller", QVariant::fromValue(static_cast<QObject *>(m_shell)));
    if (auto *d = qobject_cast<QDialog *>(dialog.get()))
        d->exec();
    if (!dialog)
        return;
    const auto *countBox = dialog->findChild<QLineEdit *>(QStringLiteral("txtSerialCount"));
    const int count = countBox ? countBox->text().toInt() : 0;
    dialog.reset();
    if (!txtLineNo->text().trimmed().isEmpty() || Decimal::typed(txtQty2->text()) == Decimal(count)) {
        txtQty2->setText(QString::number(count));
        if (count != 0)
            Save_Receipt_Line();
        else
            Delete_Receipt_Line();
    }
    cmdLineCheckIn->setEnabled(m_header->manualAssign());
}

void ReceiptDetailPage::cmdQueryPO_Click()
{
    if (client().isEmpty()) {
        refuseAt(m_header->clientBox(), QStringLiteral("Please specify Client."), Msg::Critical);
        return;
    }
    if (cboLinePO->currentText().trimmed().isEmpty()) {
        refuseAt(cboLinePO, QStringLiteral("Please specify purchase order."), Msg::Critical);
        return;
    }
    QStringList result;
    Show_Query_PO({m_header->clientText(), cboLinePO->currentText(), m_shell->objectName(), m_header->receiptNoText()}, result);
    while (result.size() < 11)
        result << QString();
    // A dialog closed without choosing a line keeps the line as typed; the
    // grid still shows any lines the order was converted into.
    if (result.at(10) != u"SELECTED") {
        Load_Receipt_Lines();
        return;
    }
    Apply_Item_Defaults();
    Find_In_List(result.at(1), cboUOM2);
    txtQty2->setText(result.at(2));
    setTag(txtQty2, result.at(2));
    Find_In_List(result.at(3), cboGrade);
    txtLotNo->setText(result.at(4));
    txtBatchNo->setText(result.at(5));
    txtExpiry->setText(result.at(6));
    txtProdDate->setText(result.at(7));
    Load_Receipt_Lines();
}

void ReceiptDetailPage::cboLinePO_LostFocus()
{
    const QString po = cboLinePO->currentText().trimmed();
    if (po.isEmpty() || po == m_state.Last_PO_Checked)
        return;
    if (Find_In_List_Trimmed(po, cboLinePO, false) >= 0)
        m_state.Last_PO_Checked = po;
    else
        titledBox(QStringLiteral("Error! Purchase Order is not pending - ") + po, Msg::Critical);
}

void ReceiptDetailPage::cboUOM2_GotFocus()
{
    const QString item = cboItemNo->currentText().trimmed();
    if (item.isEmpty() || (item != Said_Unknown_Item && Matching_Product_Exists(client(), item)))
        return;
    cboItemDescr->setCurrentText(QString());
    setTag(cboItemNo, QString());
    keepUnknownItem(item, true);
}

void ReceiptDetailPage::txtQty2_GotFocus()
{
    const QString item = cboItemNo->currentText().trimmed();
    if (item.isEmpty())
        return;
    if (item != Said_Unknown_Item && Matching_Product_Exists(client(), item)) {
        if (item != Tag(cboItemNo)) {
            Apply_Item_Defaults();
            setTag(cboItemNo, item);
        }
        return;
    }
    keepUnknownItem(item, true);
}

bool ReceiptDetailPage::txtQty2_KeyPress(QChar key)
{
    // Digits and the decimal separator of the workstation's number format: a
    // key the quantity would not be read with is refused as it is typed.
    const QString decimal = Program().Decimal_Separator.isEmpty() ? QStringLiteral(".") : Program().Decimal_Separator;
    if (key.isDigit() || decimal.contains(key) || key == u'\r' || key == u'\b' || key.unicode() < 32)
        return true;
    Show_Message(QStringLiteral("Only Numeric charters are permited."), QString(key), Msg::Critical);
    return false;
}

void ReceiptDetailPage::txtQty2_LostFocus()
{
    if (cboPPQpacking->isEnabled() && Decimal::typed(txtPPQqty->text()) <= Decimal(1))
        txtPPQqty->setText(Decimal::typed(txtQty2->text()).shown());
    if (txtQty2->text().trimmed().isEmpty())
        return;
    // A pasted text that is no number keeps its place and is said so, never read as 0.
    if (!numberText(txtQty2->text())) {
        refuseAt(txtQty2, QStringLiteral("Only Numeric charters are permited."), txtQty2->text(), Msg::Critical);
        return;
    }
    txtQty2->setText(Apply_UOM_Decimals(cboUOM2->currentText().trimmed(), Decimal::typed(txtQty2->text())).shown());
}

void ReceiptDetailPage::Date_LostFocus(QLineEdit *dateBox)
{
    // A text that is no date is said so and kept, to be put right.
    if (!Validate_Date_Text(dateBox->text())) {
        Set_Focus_Safe(dateBox);
        return;
    }
    // A date taken shows in the program's date form, as the grid shows it.
    const QDate date = boxDate(dateBox->text());
    if (date.isValid() && dateBox->text() != shortDateText(date))
        dateBox->setText(shortDateText(date));
}

void ReceiptDetailPage::cmdAttribute_Click()
{
    if (cboItemNo->currentText().trimmed().isEmpty())
        return;
    // The generator's keys (mode, then the line), by name: this folder does
    // not include the product master's.
    exchangeWithDialog(QStringLiteral("frmAttributeGenerator"),
                       {{QStringLiteral("mode"), Tag(cmdAttribute)},
                        {QStringLiteral("client"), client()},
                        {QStringLiteral("document"), receiptNo()},
                        {QStringLiteral("reference"), m_header->documentRef()},
                        {QStringLiteral("item"), cboItemNo->currentText()},
                        {QStringLiteral("uom"), cboUOM2->currentText()},
                        {QStringLiteral("currency"), cboCurrency->currentText()},
                        {QStringLiteral("value"), mskUnitCost->text()},
                        {QStringLiteral("lot"), txtLotNo->text()},
                        {QStringLiteral("batch"), txtBatchNo->text()},
                        {QStringLiteral("size"), txtSize->text()},
                        {QStringLiteral("grade"), cboGrade->currentText()},
                        {QStringLiteral("prod_date"), txtProdDate->text()},
                        {QStringLiteral("expiry"), txtExpiry->text()},
                        {QStringLiteral("pallet"), cboPallet->currentText()},
                        {QStringLiteral("location"), cboLocation->currentText()}});
    Load_Receipt_Lines();
}

void ReceiptDetailPage::cboGrade_DropDown()
{
    Select_Parameter(QStringLiteral("GRADE"), cboGrade);
    // A bonded grade opens the customs lot and its number button.
    const QString prefix = Globals().Bonded_Prefix;
    const bool bonded = cboGrade->currentText().left(prefix.size()) == prefix;
    Set_Control_Enabled(txtCustomLot, bonded);
    Set_Control_Enabled(cmdLotNo, bonded);
}

void ReceiptDetailPage::txtCatchWeight_LostFocus()
{
    txtCatchWeight->setText(Decimal::typed(txtCatchWeight->text()).shown());
}

void ReceiptDetailPage::cboPallet_LostFocus()
{
    const QString text = cboPallet->currentText();
    const QString stripped = inbound::stripPalletPrefix(text, m_state.Pallet_Scan_Prefix);
    if (stripped != text)
        cboPallet->setCurrentText(stripped);
}

void ReceiptDetailPage::cmdLocation_Click()
{
    auto dialog = makeDialog(QStringLiteral("frmLocationHelp"));
    if (!dialog)
        return;
    if (auto *w = dialog->findChild<QWidget *>(QStringLiteral("txtWarehouse"))) {
        setControlText(w, m_header->warehouse());
        setTag(w, client());
    }
    showModal(dialog.get());
    if (!dialog)
        return;
    enableKeepingFocus(Grid, false);
    const auto *select = dialog->findChild<QWidget *>(QStringLiteral("cmdSelect"));
    const auto *locations = dialog->findChild<QWidget *>(QStringLiteral("grdLocation"));
    if (select && locations && Tag(select) == u"Y") {
        cboLocation->setCurrentText(Tag(locations));
        if (m_state.Location_Pallet)
            cboPallet->setCurrentText(m_header->warehouse() + u'-' + cboLocation->currentText());
    }
    dialog.reset();
    enableKeepingFocus(Grid, true);
}

void ReceiptDetailPage::cmdLabelUtility_Click()
{
    if (txtLineNo->text().trimmed().isEmpty())
        return;
    exchangeWithDialog(QStringLiteral("frmLabelUtility"), {{labelutility::Client, client()},
                                                           {labelutility::DocumentType, QStringLiteral("RECEIPT")},
                                                           {labelutility::OrderNo, receiptNo()},
                                                           {labelutility::LineNo, txtLineNo->text()},
                                                           {labelutility::ItemNo, cboItemNo->currentText()},
                                                           {labelutility::LabelsRequired, txtQty2->text()}});
}

void ReceiptDetailPage::cmdSizeColorClass_Click(int index)
{
    QLineEdit *const targets[] = {txtSize, txtColor, txtClass};
    if (index < 0 || index > 2)
        return;
    Popup_Select(QStringLiteral("SIZECOLORCLASS"), targets[index], Tag(cmdSizeColorClass[index]), client(),
                 cboItemNo->currentText());
}

void ReceiptDetailPage::cmdLotNo_Click()
{
    if (receiptNo().isEmpty())
        return;
    txtLotNo->setText(Get_Next_Custom_Lot(m_header->warehouse(), client(), cboItemNo->currentText(), receiptNo()));
}

void ReceiptDetailPage::cmdUpdateUDF_Click()
{
    Procedure_Call_Text call(QStringLiteral("receipt_udf_update"));
    call.arg(client(), C).arg(receiptNo(), C).arg(txtLineNo->text(), C);
    for (QLineEdit *e : txtUDF)
        call.arg(e->text(), C);
    call.arg(signedOnUserId(), C);
    const Result_Protocol a = Result_Protocol::of(ExecuteSQL(call));
    Refresh_Receipt_Line_Row(txtLineNo->text());
    if (a.answered)
        a.show(true);
}

} // namespace wms

#include "moc_ReceiptDetailPage.cpp"
