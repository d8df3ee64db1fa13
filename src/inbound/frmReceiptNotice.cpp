// The advance shipping notice page (its lines and their release) and the
// landed costing page of the receipt screen.
#include "inbound/frmReceipt.h"

#include "inbound/ReceiptShared.h"

#include "core/Messages.h"
#include "core/Session.h"
#include "core/DateBoxes.h"
#include "core/ControlState.h"
#include "core/Executor.h"
#include "core/FlexGrid.h"
#include "core/LookupCombo.h"
#include "core/ScreenKit.h"
#include "core/SqlValue.h"
#include "core/Tag.h"
#include "core/TypeCodes.h"
#include "core/ValueHelpers.h"
#include "pickers/GridFill.h"
#include "pickers/ListHelpers.h"
#include "pickers/Lookup.h"
#include "pickers/MasterCombos.h"
#include "pickers/MasterReads.h"
#include "pickers/ProductConfig.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QVBoxLayout>

namespace wms {

using namespace TypeCode;
using namespace receipt;

namespace {
// Type tag of a costing line that is a service charge. Save_Costing_Line sends the tag of
// cbotxtCostID along with the code, so the tag has to be right before a save. Clicking a grid row
// replaces it with the code_type of that row.
const QString kService = QStringLiteral("SERVICE");

// Reads the text shown in the box, typed or picked, so a key typed by hand counts the same as one
// chosen from the list. Blanks alone count as empty.
QString trimmed(const QComboBox *combo)
{
    return combo->currentText().trimmed();
}

// Drops the list as well as the text. It is meant for boxes whose entries belong to one product,
// where the old entries would be wrong for the next one.
void emptyCombo(QComboBox *combo)
{
    combo->clear();
    combo->setCurrentText(QString());
}
} // namespace

// ---------------------------------------------------------------- layout

void frmReceipt::buildASNPage()
{
    // fraASN with its layout and cmdASNRelease must exist before this runs: the detail box is
    // added to that layout at the end, and the button is only given its tool tip here.
    fraASN->setTitle(QStringLiteral("ASN Details"));
    fraASNDetail = makeNamed<QGroupBox>(fraASN, QStringLiteral("fraASNDetail"));
    auto *d = new QGridLayout(fraASNDetail);
    txtASNLine = makeLineEdit(fraASNDetail, QStringLiteral("txtASNLine"));
    // The line number is not for typing. grdASN_Click fills it from the clicked row, and saving or
    // clearing empties it, so it tells which stored line the boxes stand for.
    makeReadOnly(txtASNLine);
    txtASNLine->setAlignment(Qt::AlignCenter);
    cboASNPO = makeCombo(fraASNDetail, QStringLiteral("cboASNPO"), true, QStringLiteral("PO to import from"));
    upperCaseTyping(cboASNPO);
    cboASNItemNo = makeCombo(fraASNDetail, QStringLiteral("cboASNItemNo"));
    upperCaseTyping(cboASNItemNo);
    cboASNItemDescr = makeCombo(fraASNDetail, QStringLiteral("cboASNItemDescr"));
    cboASNUOM = makeCombo(fraASNDetail, QStringLiteral("cboASNUOM"), false, QStringLiteral("Unit of Measure (Loose)"));
    txtASNQty = makeLineEdit(fraASNDetail, QStringLiteral("txtASNQty"));
    txtASNQty->setAlignment(Qt::AlignRight);
    cboASNCurrency = makeCombo(fraASNDetail, QStringLiteral("cboASNCurrency"));
    txtASNPrice = makeLineEdit(fraASNDetail, QStringLiteral("txtASNPrice"));
    cboASNGrade = makeCombo(fraASNDetail, QStringLiteral("cboASNGrade"), true, QStringLiteral("Product Grade"));
    txtASNLineStatus = makeLineEdit(fraASNDetail, QStringLiteral("txtASNLineStatus"), 20);
    makeReadOnly(txtASNLineStatus);
    txtASNCartonNo = makeLineEdit(fraASNDetail, QStringLiteral("txtASNCartonNo"), 20);
    txtASNLineRemark = makeLineEdit(fraASNDetail, QStringLiteral("txtASNLineRemark"), 200);
    addField(d, 0, 0, QStringLiteral("Line #"), txtASNLine);
    addField(d, 0, 1, QStringLiteral("Line PO"), cboASNPO);
    addField(d, 0, 2, QStringLiteral("Line Status"), txtASNLineStatus);
    addField(d, 1, 0, QStringLiteral("Product ID"), cboASNItemNo);
    addField(d, 1, 1, QStringLiteral("Item Description"), cboASNItemDescr, 2);
    addField(d, 2, 0, QStringLiteral("Quantity"), txtASNQty);
    addField(d, 2, 1, QStringLiteral("UOM"), cboASNUOM);
    addField(d, 2, 2, QStringLiteral("Item Grade"), cboASNGrade);
    addField(d, 3, 0, QStringLiteral("Currency"), cboASNCurrency);
    addField(d, 3, 1, QStringLiteral("Price"), txtASNPrice);
    addField(d, 3, 2, QStringLiteral("Carton Number"), txtASNCartonNo);
    addField(d, 4, 0, QStringLiteral("Remark"), txtASNLineRemark, 3);

    tabASNAttributes = makeNamed<QTabBar>(fraASNDetail, QStringLiteral("tabASNAttributes"));
    // The order of the tabs matters. tabASNAttributes_Click takes the tab index plus one as the
    // index into fraASNAttributes, so the first tab belongs to frame 1 and the second to frame 2.
    const int t1 = tabASNAttributes->addTab(QStringLiteral("1"));
    tabASNAttributes->setTabData(t1, QStringLiteral("PAGE1"));
    tabASNAttributes->setTabToolTip(t1, QStringLiteral("Item Attributes - 1"));
    const int t2 = tabASNAttributes->addTab(QStringLiteral("2"));
    tabASNAttributes->setTabData(t2, QStringLiteral("PAGE2"));
    tabASNAttributes->setTabToolTip(t2, QStringLiteral("Item Attributes - 2"));
    d->addWidget(tabASNAttributes, 5, 0, 1, 6);
    fraASNAttributes[1] = makeNamed<QGroupBox>(fraASNDetail, QStringLiteral("fraASNAttributes1"));
    fraASNAttributes[1]->setTitle(QStringLiteral("Attributes"));
    fraASNAttributes[2] = makeNamed<QGroupBox>(fraASNDetail, QStringLiteral("fraASNAttributes2"));
    fraASNAttributes[2]->setTitle(QStringLiteral("Fashion"));
    auto *a1 = new QGridLayout(fraASNAttributes[1]);
    txtASNLotNo = makeLineEdit(fraASNAttributes[1], QStringLiteral("txtASNLotNo"), 20);
    txtASNBatchNo = makeLineEdit(fraASNAttributes[1], QStringLiteral("txtASNBatchNo"), 20);
    txtASNExpiryDate = makeLineEdit(fraASNAttributes[1], QStringLiteral("txtASNExpiryDate"));
    txtASNProdDate = makeLineEdit(fraASNAttributes[1], QStringLiteral("txtASNProdDate"));
    cboASNLineSupplier = makeCombo(fraASNAttributes[1], QStringLiteral("cboASNLineSupplier"));
    cboASNOwner = makeCombo(fraASNAttributes[1], QStringLiteral("cboASNOwner"), true, QStringLiteral("Customer-Owner of Stock"));
    cboASNOrigin = makeCombo(fraASNAttributes[1], QStringLiteral("cboASNOrigin"), true, QStringLiteral("Country of Origin"));
    cboASNPackaging = makeCombo(fraASNAttributes[1], QStringLiteral("cboASNPackaging"), false,
                                QStringLiteral("Pre-Pack Quantity Packing"));
    txtASNPackQty = makeLineEdit(fraASNAttributes[1], QStringLiteral("txtASNPackQty"));
    txtASNPackQty->setAlignment(Qt::AlignRight);
    addField(a1, 0, 0, QStringLiteral("Lot Number"), txtASNLotNo);
    addField(a1, 0, 1, QStringLiteral("Batch Number"), txtASNBatchNo);
    addField(a1, 1, 0, QStringLiteral("Expiry Date"), withButton(txtASNExpiryDate, cmdDateAttr[2]));
    addField(a1, 1, 1, QStringLiteral("Production Date"), withButton(txtASNProdDate, cmdDateAttr[3]));
    addField(a1, 2, 0, QStringLiteral("Line Supplier"), cboASNLineSupplier);
    addField(a1, 2, 1, QStringLiteral("Stock Owner"), cboASNOwner);
    addField(a1, 3, 0, QStringLiteral("Country of Origin"), cboASNOrigin);
    addField(a1, 3, 1, QStringLiteral("PPQ Packaging"), cboASNPackaging);
    addField(a1, 4, 0, QStringLiteral("Pack Quantity"), txtASNPackQty);
    auto *a2 = new QGridLayout(fraASNAttributes[2]);
    txtASNItemSize = makeLineEdit(fraASNAttributes[2], QStringLiteral("txtASNItemSize"), 20);
    txtASNItemColor = makeLineEdit(fraASNAttributes[2], QStringLiteral("txtASNItemColor"), 20);
    txtASNItemClass = makeLineEdit(fraASNAttributes[2], QStringLiteral("txtASNItemClass"), 10);
    for (QLineEdit *e : {txtASNItemSize, txtASNItemColor, txtASNItemClass})
        upperCaseTyping(e);
    addField(a2, 0, 0, QStringLiteral("Item Size"), txtASNItemSize);
    addField(a2, 0, 1, QStringLiteral("Item Color"), txtASNItemColor);
    addField(a2, 1, 0, QStringLiteral("Item Class"), txtASNItemClass);
    // Both frames take the same cell of the grid, so only one may be visible at a time.
    // tabASNAttributes_Click does the switching.
    d->addWidget(fraASNAttributes[1], 6, 0, 1, 6);
    d->addWidget(fraASNAttributes[2], 6, 0, 1, 6);
    // The date boxes start closed because no product is chosen yet. Fill_ASN_Item_Defaults opens
    // them, with their buttons, when the product asks for an expiry or production date.
    for (QWidget *w : {static_cast<QWidget *>(txtASNExpiryDate), static_cast<QWidget *>(txtASNProdDate)})
        Set_Control_Enabled(w, false);
    fraASN->layout()->addWidget(fraASNDetail);
    cmdASNRelease->setToolTip(QStringLiteral("Release To Warehouse For Receipt CheckIn"));
}

// Only the code, the two currencies, the unit price and the exchange rate are left for entry on
// this page. The other boxes are read-only and are filled from the database or by the service
// charge pick.
void frmReceipt::buildCostingPage()
{
    fraCosting->setTitle(QStringLiteral("Costing"));
    auto *page = new QGroupBox(fraCosting);
    auto *c = new QGridLayout(page);
    txtLine = makeLineEdit(page, QStringLiteral("txtLine"));
    makeReadOnly(txtLine);
    txtLine->setAlignment(Qt::AlignCenter);
    cbotxtCostID = makeCombo(page, QStringLiteral("cbotxtCostID"));
    upperCaseTyping(cbotxtCostID);
    txtCostItemDesc = makeLineEdit(page, QStringLiteral("txtCostItemDesc"));
    makeReadOnly(txtCostItemDesc);
    txtCostGrade = makeLineEdit(page, QStringLiteral("txtCostGrade"), 20);
    txtCostUOM = makeLineEdit(page, QStringLiteral("txtCostUOM"), 20);
    txtCostQty = makeLineEdit(page, QStringLiteral("txtCostQty"), 20);
    txtCostQty->setAlignment(Qt::AlignRight);
    // Grade, unit and quantity come from the clicked costing row, or are set to fixed values when
    // a service charge is picked, so they cannot be typed over.
    for (QLineEdit *e : {txtCostGrade, txtCostUOM, txtCostQty})
        makeReadOnly(e);
    cboInvoiceCurrency = makeCombo(page, QStringLiteral("cboInvoiceCurrency"));
    upperCaseTyping(cboInvoiceCurrency);
    txtUnitCost = makeLineEdit(page, QStringLiteral("txtUnitCost"));
    txtUnitCost->setAlignment(Qt::AlignRight);
    cboLocalCurrency = makeCombo(page, QStringLiteral("cboLocalCurrency"));
    upperCaseTyping(cboLocalCurrency);
    txtExchangeRate = makeLineEdit(page, QStringLiteral("txtExchangeRate"), 20);
    txtExchangeRate->setAlignment(Qt::AlignRight);
    txtInvoiceTotal = makeLineEdit(page, QStringLiteral("txtInvoiceTotal"), 20);
    txtServiceTotal = makeLineEdit(page, QStringLiteral("txtServiceTotal"), 20);
    txtLCF = makeLineEdit(page, QStringLiteral("txtLCF"), 20);
    // The two totals and the factor are shown as receipt_costing_get returns them. Nothing on this
    // page works them out, so they change only when the costing is loaded again.
    for (QLineEdit *e : {txtInvoiceTotal, txtServiceTotal, txtLCF}) {
        makeReadOnly(e);
        e->setAlignment(Qt::AlignRight);
    }
    addField(c, 0, 0, QStringLiteral("Line #"), txtLine);
    addField(c, 0, 1, QStringLiteral("Product ID"), cbotxtCostID);
    addField(c, 0, 2, QStringLiteral("Description"), txtCostItemDesc);
    addField(c, 1, 0, QStringLiteral("Grade"), txtCostGrade);
    addField(c, 1, 1, QStringLiteral("UOM"), txtCostUOM);
    addField(c, 1, 2, QStringLiteral("Quantity"), txtCostQty);
    addField(c, 2, 0, QStringLiteral("Invoice Currency"), cboInvoiceCurrency);
    addField(c, 2, 1, QStringLiteral("Unit Price"), txtUnitCost);
    addField(c, 2, 2, QStringLiteral("Exchange Rate"), txtExchangeRate);
    addField(c, 3, 0, QStringLiteral("Local Currency"), cboLocalCurrency);
    addField(c, 3, 1, QStringLiteral("Invoice Total"), txtInvoiceTotal);
    addField(c, 3, 2, QStringLiteral("Services Charges"), txtServiceTotal);
    addField(c, 4, 0, QStringLiteral("Landed Cost Factor"), txtLCF);
    fraCosting->layout()->addWidget(page);
}

// Call this after both pages are built and the grids and buttons exist, because it uses all of
// those pointers at once. The lambdas read the boxes when they run, not when they are wired, so
// each lookup sees the client and order of that moment.
void frmReceipt::wireNoticeAndCosting()
{
    connect(grdASN, &FlexGrid::cellClicked, this, [this] { grdASN_Click(); });
    connect(tabASNAttributes, &QTabBar::currentChanged, this, [this] { tabASNAttributes_Click(); });
    connect(cmdASNRelease, &QPushButton::clicked, this, [this] { cmdASNRelease_Click(); });
    // The event filter lets the form see the events of this box, focus changes among them, before
    // the box handles them.
    cboASNItemNo->installEventFilter(this);
    cboASNItemNo->onDropDown = [this] {
        // The lookup can take the focus from the box. While this flag is set,
        // cboASNItemNo_LostFocus returns at once, so a half-typed search text is not reported as
        // an invalid product.
        ASN_Item_Lookup_Open = true;
        QString search = cboASNItemNo->currentText();
        // The first order number found decides which products are offered: the purchase order of
        // the receipt, then that of the line, then the sales order, and the wider product search
        // only when all three are blank. With P1 on the receipt and P2 on the line, the lookup
        // uses P1. The sales order search passes the customer where the others pass ACTIVE.
        if (!trimmed(cboPurchase).isEmpty())
            Select_Item(cboASNItemNo, client(), search, QStringLiteral("PO"), QStringLiteral("ACTIVE"), cboASNItemDescr,
                        trimmed(cboPurchase));
        else if (!trimmed(cboASNPO).isEmpty())
            Select_Item(cboASNItemNo, client(), search, QStringLiteral("PO"), QStringLiteral("ACTIVE"), cboASNItemDescr,
                        trimmed(cboASNPO));
        else if (!trimmed(cboSalesOrder).isEmpty())
            Select_Item(cboASNItemNo, client(), search, QStringLiteral("SO"), cboCustomer->currentText(), cboASNItemDescr,
                        trimmed(cboSalesOrder));
        else
            Select_Item(cboASNItemNo, client(), search, QStringLiteral("M2"), QStringLiteral("ACTIVE"), cboASNItemDescr);
        // Each branch must reach this reset. If the flag stayed set, the product check on leaving
        // the box would be skipped from then on.
        ASN_Item_Lookup_Open = false;
    };
    cboASNItemDescr->onDropDown = [this] {
        // This searches by description, but the item number box is the main target and the
        // description box the second. The focus never was in the item number box, so the defaults
        // are filled from here instead of waiting for it to be left.
        QString search = cboASNItemDescr->currentText();
        Select_Item(cboASNItemNo, client(), search, QStringLiteral("D2"), QStringLiteral("ACTIVE"), cboASNItemDescr);
        Fill_ASN_Item_Defaults();
    };
    cboASNPO->onDropDown = [this] {
        QString key = client();
        QString search = cboASNPO->currentText();
        Popup_Select_Text(cboASNPO, QStringLiteral("PURCHASE"), key, search, QStringLiteral("WAITING"));
    };
    cboASNGrade->onDropDown = [this] { Select_Parameter(QStringLiteral("GRADE"), cboASNGrade); };
    cboASNCurrency->onDropDown = [this] { Select_Parameter(QStringLiteral("CURRENCY"), cboASNCurrency); };
    cboASNOrigin->onDropDown = [this] { Select_Parameter(QStringLiteral("COUNTRY"), cboASNOrigin); };
    cboASNLineSupplier->onDropDown = [this] {
        Select_Supplier(cboASNLineSupplier, client(), cboASNLineSupplier->currentText(), QStringLiteral("APPROVED"));
    };

    connect(grdCosting, &FlexGrid::cellClicked, this, [this] { grdCosting_Click(); });
    connect(cmdProcess, &QPushButton::clicked, this, [this] { cmdProcess_Click(); });
    // A pick here makes the line a service charge, whatever it was before. Such a charge has no
    // stock details of its own, so it gets a fixed unit, grade and a quantity of 1.
    cbotxtCostID->onDropDown = [this] {
        setTag(cbotxtCostID, kService);
        Select_Parameter(QStringLiteral("SERVICE_CHARGE"), cbotxtCostID, txtCostItemDesc);
        txtCostUOM->setText(QStringLiteral("EA"));
        txtCostGrade->setText(QStringLiteral("01"));
        txtCostQty->setText(QStringLiteral("1"));
    };
    // A new currency on either side changes the rate, so both boxes share one handler that looks
    // it up again after the pick.
    cboInvoiceCurrency->onDropDown = [this] { Pick_Costing_Currency(cboInvoiceCurrency); };
    cboLocalCurrency->onDropDown = [this] { Pick_Costing_Currency(cboLocalCurrency); };
}

// ---------------------------------------------------------------- notice lines

void frmReceipt::tabASNAttributes_Click()
{
    // The tab index counts from 0 and the frames from 1. The second tab has index 1, which gives
    // page 2, so frame 2 is shown and frame 1 hidden. With no current tab the index is -1, page is
    // 0 and both frames are hidden.
    const int page = tabASNAttributes->currentIndex() + 1;
    for (int i = 1; i <= 2; ++i)
        fraASNAttributes[i]->setVisible(i == page);
}

void frmReceipt::Load_ASN_Lines()
{
    // Keeps only the heading row. This comes before the key check, so a form without a client or
    // receipt number does not go on showing the lines of the previous receipt.
    grdASN->setRows(1);
    if (client().isEmpty() || receiptNo().isEmpty())
        return;
    Load_Grid(grdASN, Procedure_Call_Text(QStringLiteral("receipt_asn_get")).arg(client(), C).arg(receiptNo(), C));
    // Scrolls a long list to its end, where the last seven rows stay in view. With 20 rows,
    // heading included, the top row becomes 13 and rows 13 to 19 follow from there. Up to 8 rows
    // the grid is left alone.
    if (grdASN->Rows() > 8)
        grdASN->setTopRow(grdASN->Rows() - 7);
}

// Shows the clicked line in the entry boxes. It reads the line again from the database instead of
// using the grid cells, since a third argument narrows receipt_asn_get to one line. Column 0 of
// the grid must therefore hold the line number.
void frmReceipt::grdASN_Click()
{
    if (grdASN->Rows() < 2 || grdASN->Row() < 1)
        return;
    txtASNLine->setText(grdASN->TextMatrix(grdASN->Row(), 0));
    const auto rows = ExecuteSQL(Procedure_Call_Text(QStringLiteral("receipt_asn_get"))
                                     .arg(client(), C)
                                     .arg(receiptNo(), C)
                                     .arg(txtASNLine->text(), N));
    if (!rows || rows->rowCount() == 0)
        return;
    // A column that the result does not have gives an empty text, so its box is emptied instead of
    // keeping the value of the line shown before.
    auto col = [&](QStringView name) { return rows->hasColumn(name) ? rows->text(0, name) : QString(); };
    cboASNItemNo->setCurrentText(col(u"Item_No"));
    // This must come before the boxes below are filled. It loads the unit and packaging lists that
    // Find_In_List searches, and it writes defaults for grade, owner, currency and price. If the
    // default grade is A and the line was stored with B, the later assignment leaves B; the other
    // way round, the stored value would be lost.
    Fill_ASN_Item_Defaults();
    Find_In_List(col(u"UOM"), cboASNUOM);
    txtASNQty->setText(col(u"Qty"));
    cboASNGrade->setCurrentText(col(u"Grade"));
    txtASNLotNo->setText(col(u"Lot_No"));
    txtASNBatchNo->setText(col(u"Batch_No"));
    cboASNOwner->setCurrentText(col(u"Owner"));
    txtASNExpiryDate->setText(shownDate(col(u"expiry_date")));
    txtASNProdDate->setText(shownDate(col(u"Prod_Date")));
    txtASNItemSize->setText(col(u"Item_Size"));
    txtASNItemColor->setText(col(u"Item_Color"));
    txtASNItemClass->setText(col(u"Item_Class"));
    cboASNLineSupplier->setCurrentText(col(u"Supplier"));
    cboASNOrigin->setCurrentText(col(u"origin_country"));
    Find_In_List(col(u"PPQ_Packing"), cboASNPackaging);
    txtASNPackQty->setText(col(u"ppq_qty"));
    cboASNCurrency->setCurrentText(col(u"Currency"));
    txtASNPrice->setText(col(u"unit_cost"));
    txtASNLineStatus->setText(col(u"Status"));
    cboASNPO->setCurrentText(col(u"client_po_no"));
    // The carton and remark belong to the line shown, not to the one before.
    txtASNCartonNo->setText(col(u"carton_no"));
    txtASNLineRemark->setText(col(u"line_remark"));
}

// Checks a typed product when its box is left. An empty box is accepted without a message, and an
// open lookup is left to finish. A product that is not ACTIVE stops here, before any defaults are
// filled in.
void frmReceipt::cboASNItemNo_LostFocus()
{
    const QString item = trimmed(cboASNItemNo);
    if (item.isEmpty() || ASN_Item_Lookup_Open)
        return;
    if (Get_Product_Status(client(), item) != u"ACTIVE") {
        Show_Message(QStringLiteral("Invalid / Inactive Product ID."), QString(), Msg::Critical);
        return;
    }
    // The defaults go in first and the barcode lookup second, so what the barcode supplies for
    // grade, size, colour or class replaces the general default of the product.
    Fill_ASN_Item_Defaults();
    BarcodeTargets targets;
    targets.item = cboASNItemNo;
    targets.grade = cboASNGrade;
    targets.quantity = txtASNQty;
    targets.size = txtASNItemSize;
    targets.colour = txtASNItemColor;
    targets.itemClass = txtASNItemClass;
    Fetch_Product_Barcode(client(), item, targets);
    // A quantity that reads as 0 is blanked, so that the user types into an empty box and does not
    // have to remove the zero first.
    if (To_Double(txtASNQty->text()) == 0)
        txtASNQty->clear();
    Set_Focus_Safe(txtASNQty);
}

// Sets the line boxes up for the product in cboASNItemNo: texts, unit lists, which attributes may
// be entered, and order prices. It overwrites grade and owner, so a caller with stored values must
// put them in afterwards, as grdASN_Click does. With an empty item it changes nothing.
void frmReceipt::Fill_ASN_Item_Defaults()
{
    const QString item = trimmed(cboASNItemNo);
    if (item.isEmpty())
        return;
    const QString clientCode = client();
    cboASNItemDescr->setCurrentText(Get_Product_Description(clientCode, item));
    // Both lists must be loaded before the Find_In_List calls further down, which choose the loose
    // unit and packing from them.
    Load_UOM_Combo(cboASNUOM, clientCode, item);
    Load_UOM_Combo(cboASNPackaging, clientCode, item);
    const Product_Config_Record cfg = Get_Product_Config(clientCode, item);
    Set_Control_Enabled(txtASNLotNo, cfg.Lot_Required);
    Set_Control_Enabled(txtASNBatchNo, cfg.Batch_Required);
    Set_Control_Enabled(txtASNExpiryDate, cfg.Expiry_Required);
    // The date button takes its state from the box just set, so a date cannot be picked into a box
    // that the product keeps closed.
    cmdDateAttr[2]->setEnabled(txtASNExpiryDate->isEnabled());
    Set_Control_Enabled(txtASNProdDate, cfg.Production_Required);
    cmdDateAttr[3]->setEnabled(txtASNProdDate->isEnabled());
    Set_Control_Enabled(txtASNItemSize, cfg.Size_Required);
    Set_Control_Enabled(txtASNItemColor, cfg.Colour_Required);
    Set_Control_Enabled(txtASNItemClass, cfg.Class_Required);
    Set_Control_Enabled(cboASNLineSupplier, cfg.Supplier_Required);
    Set_Control_Enabled(cboASNOwner, cfg.Owner_Required);
    Set_Control_Enabled(cboASNOrigin, cfg.Country_Origin_Required);
    Set_Control_Enabled(cboASNPackaging, cfg.Nonstandard_Pack);
    cboASNGrade->setCurrentText(cfg.Default_Grade);
    Find_In_List(Get_Whole_Loose_UOM(clientCode, item), cboASNUOM);
    Find_In_List(Get_Whole_Loose_Packing(clientCode, item), cboASNPackaging);
    if (cboASNOwner->isEnabled()) {
        Load_Product_Owner_Combo(cboASNOwner, clientCode, item);
        // The first owner is offered as the default. An empty list gets index -1, which means no
        // selection.
        cboASNOwner->setCurrentIndex(cboASNOwner->count() > 0 ? 0 : -1);
    } else {
        cboASNOwner->clear();
    }
    const QString po = trimmed(cboPurchase);
    // Only the purchase order of the receipt is used here, not the one on the line. If the order
    // has no line for the product, or the query fails, the values set so far stay.
    if (!po.isEmpty()) {
        const auto lines = ExecuteSQL(Procedure_Call_Text(QStringLiteral("get_poline_qty"))
                                          .arg(clientCode, C)
                                          .arg(po, C)
                                          .arg(item, C)
                                          .arg(QString(), C));
        // A single order line leaves no doubt, so its currency, price and owner are taken over.
        if (lines && lines->rowCount() == 1) {
            cboASNCurrency->setCurrentText(lines->text(0, u"Currency"));
            txtASNPrice->setText(lines->text(0, u"unit_cost"));
            cboASNOwner->setCurrentText(lines->text(0, u"Owner"));
        } else if (lines && lines->rowCount() > 1) {
            // With several order lines the right one is not known. Their owners are listed, one
            // entry for each line, and none is selected, so the user has to choose. Currency and
            // price are left as they were. Three lines give three entries and index -1.
            cboASNOwner->clear();
            for (int r = 0; r < lines->rowCount(); ++r)
                cboASNOwner->addItem(lines->text(r, u"Owner"));
            cboASNOwner->setCurrentIndex(-1);
        }
    }
    // This looks at the default grade just set, so clicking a stored line of such a product shows
    // the notice too, before the line's own grade is filled in. It informs only and does not hold
    // up the entry.
    if (cboASNGrade->currentText() == u"QA")
        titledBox(QStringLiteral("QA Inspection required for item - ") + item, Msg::Information);
}

// Sends all boxes of the line, then reloads the grid whatever the result. The arguments carry no
// names, so their order must stay that of the procedure. On a refusal, or when no answer comes,
// the boxes keep what was typed.
void frmReceipt::Save_ASN_Line()
{
    Procedure_Call_Text call(QStringLiteral("receipt_asn_update"));
    call.arg(client(), C)
        .arg(receiptNo(), C)
        .arg(txtASNLine->text(), N)
        .arg(cboASNPO->currentText(), C)
        .arg(cboASNItemNo->currentText(), C)
        .arg(cboASNUOM->currentText(), C)
        .arg(txtASNQty->text(), N)
        .arg(cboASNCurrency->currentText(), C)
        .arg(txtASNPrice->text(), N)
        .arg(cboASNGrade->currentText(), C)
        .arg(txtASNLotNo->text(), C)
        .arg(txtASNBatchNo->text(), C)
        .arg(cboASNLineSupplier->currentText(), C)
        .arg(cboASNOwner->currentText(), C)
        .arg(txtASNExpiryDate->text(), DATE)
        .arg(txtASNProdDate->text(), DATE)
        .arg(txtASNItemSize->text(), C)
        .arg(txtASNItemColor->text(), C)
        .arg(txtASNItemClass->text(), C)
        .arg(cboASNOrigin->currentText(), C)
        .arg(cboASNPackaging->currentText(), C)
        .arg(txtASNPackQty->text(), N)
        .arg(txtASNCartonNo->text(), C)
        .arg(txtASNLineRemark->text(), C)
        .arg(signedOnUserId(), C);
    const Result_Protocol a = Result_Protocol::of(ExecuteSQL(call));
    if (a.answered && a.SQLstatus != 0) {
        Show_Message(a.sqlmsg, a.sqlmsg2, Msg::Critical);
    } else if (a.answered) {
        // With Clear_Line_After_Save off, values such as grade, lot and price stay for the next
        // similar line. The line number and quantity are emptied in both cases, so the next save
        // does not go out under the number of the line just saved.
        if (Clear_Line_After_Save)
            Clear_ASN_Line();
        txtASNLine->clear();
        txtASNQty->clear();
        Set_Focus_Safe(cboASNItemNo);
    }
    Load_ASN_Lines();
}

void frmReceipt::Delete_ASN_Line()
{
    // A delete names its line and is confirmed first.
    if (txtASNLine->text().trimmed().isEmpty()) {
        titledBox(QStringLiteral("Please select line to delete."), Msg::Critical);
        return;
    }
    // The second button, No, is the default, so pressing Enter by habit does not delete the line.
    if (askBox(Translate(QStringLiteral("Delete selected line?")), Msg::YesNo | Msg::DefaultButton2) != Msg::Yes)
        return;
    const Result_Protocol a = Result_Protocol::of(ExecuteSQL(Procedure_Call_Text(QStringLiteral("receipt_asn_line_delete"))
                                             .arg(client(), C)
                                             .arg(receiptNo(), C)
                                             .arg(txtASNLine->text(), N)
                                             .arg(signedOnUserId(), C)));
    if (a.answered)
        titledBox(a.sqlmsg, a.SQLstatus == 0 ? Msg::Information : Msg::Critical);
    // These steps run after a refused delete as well. The grid is read first, so that
    // Enable_Receiving_Fields runs last, with the remaining lines already loaded.
    Load_ASN_Lines();
    Clear_ASN_Line();
    Enable_Receiving_Fields();
}

// Empties the values only. Which attribute boxes are open stays as the last product left it, until
// Fill_ASN_Item_Defaults runs for another one.
void frmReceipt::Clear_ASN_Line()
{
    for (QLineEdit *e : {txtASNLine, txtASNQty, txtASNLotNo, txtASNBatchNo, txtASNExpiryDate, txtASNProdDate,
                         txtASNItemSize, txtASNItemColor, txtASNItemClass, txtASNPackQty, txtASNPrice, txtASNLineStatus,
                         txtASNCartonNo, txtASNLineRemark})
        e->clear();
    for (QComboBox *c : {static_cast<QComboBox *>(cboASNItemNo), static_cast<QComboBox *>(cboASNGrade),
                         static_cast<QComboBox *>(cboASNOwner), static_cast<QComboBox *>(cboASNLineSupplier),
                         static_cast<QComboBox *>(cboASNOrigin), static_cast<QComboBox *>(cboASNCurrency),
                         static_cast<QComboBox *>(cboASNPO), static_cast<QComboBox *>(cboASNItemDescr)})
        c->setCurrentText(QString());
    // Units and packings were loaded for one product, so their lists go too. The boxes above lose
    // only their text.
    for (QComboBox *c : {static_cast<QComboBox *>(cboASNUOM), static_cast<QComboBox *>(cboASNPackaging),
                         static_cast<QComboBox *>(cboASNItemDescr)})
        emptyCombo(c);
}

// Confirms, then releases the notice. The raw rows are kept beside the Result_Protocol made from
// them, because the new receipt status is read from the Status column of the same answer.
void frmReceipt::cmdASNRelease_Click()
{
    if (askBox(Translate(QStringLiteral("ASN detail entry completed?")), Msg::YesNo | Msg::DefaultButton2) != Msg::Yes)
        return;
    const auto rows = ExecuteSQL(Procedure_Call_Text(QStringLiteral("receipt_asn_release"))
                                     .arg(client(), C)
                                     .arg(receiptNo(), C)
                                     .arg(signedOnUserId(), C));
    const Result_Protocol a = Result_Protocol::of(rows);
    if (!a.answered)
        return;
    // Here zero and positive results both count as released, unlike a line save, where only 0 is
    // success. A result of 0 or 1 updates the status box; -1 leaves it, and the message is shown
    // either way.
    if (a.SQLstatus >= 0)
        txtStatus->setText(rows->text(0, u"Status"));
    a.show(true);
}

// ---------------------------------------------------------------- costing

void frmReceipt::Load_Receipt_Costing()
{
    grdCosting->setRows(1);
    // One call text serves twice: the first run gives the totals, read from the first row, and
    // Load_Grid runs it again for the lines.
    const Procedure_Call_Text call = Procedure_Call_Text(QStringLiteral("receipt_costing_get")).arg(client(), C).arg(receiptNo(), C);
    const auto rows = ExecuteSQL(call);
    if (rows && rows->rowCount() > 0) {
        txtInvoiceTotal->setText(rows->text(0, u"invoice_total"));
        txtServiceTotal->setText(rows->text(0, u"service_total"));
        txtLCF->setText(rows->text(0, u"lcf"));
        // A blank currency in the answer does not wipe the one already chosen in the box.
        if (!rows->text(0, u"local_currency").trimmed().isEmpty())
            cboLocalCurrency->setCurrentText(rows->text(0, u"local_currency"));
    }
    Load_Grid(grdCosting, call);
}

// Has the database create the costing lines of the receipt, which needs a receipt number. The page
// is loaded again even if the procedure fails, so it shows what is really stored.
void frmReceipt::Create_Costing_Lines()
{
    if (receiptNo().isEmpty())
        return;
    Run_Procedure(Procedure_Call_Text(QStringLiteral("receipt_costing_detail_create")).arg(client(), C).arg(receiptNo(), C).arg(signedOnUserId(), C),
                  true);
    Load_Receipt_Costing();
}

// Brings the clicked costing line into the entry boxes, reading it again by its number from column
// 0.
void frmReceipt::grdCosting_Click()
{
    if (grdCosting->Rows() < 2)
        return;
    // The returned row is remembered, so that the next click can hand it back as the row
    // highlighted before.
    Costing_Previous_Row = Highlight_Grid_Row(Costing_Previous_Row, grdCosting);
    if (grdCosting->Row() < 1)
        return;
    const long line = grdCosting->TextMatrix(grdCosting->Row(), 0).toLong();
    const auto rows = ExecuteSQL(Procedure_Call_Text(QStringLiteral("receipt_costing_get"))
                                     .arg(client(), C)
                                     .arg(receiptNo(), C)
                                     .arg(QString::number(line), N));
    if (!rows || rows->rowCount() == 0)
        return;
    txtLine->setText(rows->text(0, u"Line_No"));
    Set_Combo_Text(cbotxtCostID, rows->text(0, u"Item_No"));
    // The tag must be set before the description is looked up below, which depends on it, and
    // Save_Costing_Line later sends it as the type of the line.
    setTag(cbotxtCostID, rows->text(0, u"code_type"));
    txtCostGrade->setText(rows->text(0, u"Grade"));
    txtCostUOM->setText(rows->text(0, u"UOM"));
    txtCostQty->setText(rows->text(0, u"Qty"));
    cboInvoiceCurrency->setCurrentText(rows->text(0, u"invoice_Currency"));
    txtUnitCost->setText(rows->text(0, u"unit_cost"));
    // Only the tag PRODUCT leads to the product description. Any other tag, an empty one included,
    // is looked up among the service charges.
    txtCostItemDesc->setText(Tag(cbotxtCostID) != u"PRODUCT"
                                 ? Get_Parameter_Desc(QStringLiteral("SERVICE_CHARGE"), cbotxtCostID->currentText())
                                 : Get_Product_Description(client(), cbotxtCostID->currentText()));
    // The code of a stored line is locked, as a new pick would turn the line into a service charge
    // with quantity 1. Clear_Costing_Line opens the box again.
    Set_Control_Enabled(cbotxtCostID, false, 1);
}

// The rate is looked up from both boxes, invoice currency first, whichever of them was changed. A
// result of 0 or less leaves the rate box alone, so a rate typed by hand is kept.
void frmReceipt::Pick_Costing_Currency(QComboBox *currencyBox)
{
    Select_Parameter(QStringLiteral("CURRENCY"), currencyBox);
    const double rate = Fetch_Exchange_Rate(client(), cboInvoiceCurrency->currentText(), cboLocalCurrency->currentText());
    if (rate > 0)
        txtExchangeRate->setText(Format_Number(rate, QStringLiteral("General Number")));
}

void frmReceipt::Save_Costing_Line()
{
    // The rate goes as a number read in the workstation's own number format;
    // a text that is no number there is refused here, never guessed at.
    if (!numberBoxesValid({txtExchangeRate, txtUnitCost}))
        return;
    Procedure_Call_Text call(QStringLiteral("receipt_costing_update"));
    call.arg(client(), C)
        .arg(receiptNo(), C)
        .arg(txtLine->text(), N)
        .arg(Tag(cbotxtCostID), C)
        .arg(cbotxtCostID->currentText(), C)
        .arg(txtCostGrade->text(), C)
        .arg(txtCostUOM->text(), C)
        .arg(txtCostQty->text(), N)
        .arg(cboInvoiceCurrency->currentText(), C)
        .arg(txtUnitCost->text(), N)
        .arg(cboLocalCurrency->currentText(), C)
        .arg(cboDocRef->currentText(), C)
        .arg(txtExchangeRate->text(), N)
        .arg(signedOnUserId(), C);
    // The result is held over the reload, which renews the grid, the totals and perhaps the local
    // currency but not the other entry boxes. That is why a refused line can still be there
    // afterwards.
    const bool saved = Run_Procedure(call, true);
    Load_Receipt_Costing();
    // A refused line stays as typed, to be put right and saved again.
    if (saved)
        Clear_Costing_Line();
}

// The line number decides how much is deleted, and the question is worded to match. With 3 in
// txtLine the user is asked about the selected line; with an empty box, about the costing of the
// whole receipt. The same text is then sent to the procedure.
void frmReceipt::Delete_Costing_Line()
{
    const QString question = txtLine->text().trimmed().isEmpty() ? QStringLiteral("Delete costing for receipt?")
                                                                  : QStringLiteral("Delete selected line?");
    if (askBox(Translate(question), Msg::YesNo | Msg::DefaultButton2) != Msg::Yes)
        return;
    Run_Procedure(Procedure_Call_Text(QStringLiteral("receipt_costing_delete"))
                      .arg(client(), C)
                      .arg(receiptNo(), C)
                      .arg(txtLine->text(), N)
                      .arg(signedOnUserId(), C),
                  true);
    Load_Receipt_Costing();
}

// Makes the boxes ready for a new service charge. Local currency and exchange rate are kept for
// the next line. As txtLine is now empty, a delete from this state asks about the whole receipt.
void frmReceipt::Clear_Costing_Line()
{
    txtLine->clear();
    cbotxtCostID->clear();
    cbotxtCostID->setCurrentText(QString());
    setTag(cbotxtCostID, kService);
    for (QLineEdit *e : {txtCostGrade, txtCostUOM, txtCostQty, txtUnitCost, txtCostItemDesc})
        e->clear();
    cboInvoiceCurrency->setCurrentText(QString());
    Set_Control_Enabled(cbotxtCostID, true, 1);
}

// Posts the costing once the user confirms, with No as the default answer. Lines and totals are
// then read again whatever the outcome, so the page does not rest on the values from before the
// posting.
void frmReceipt::cmdProcess_Click()
{
    if (askBox(Translate(QStringLiteral("Receipt costing entry completed?")), Msg::YesNo | Msg::DefaultButton2) != Msg::Yes)
        return;
    Run_Procedure(Procedure_Call_Text(QStringLiteral("receipt_costing_post")).arg(client(), C).arg(receiptNo(), C).arg(signedOnUserId(), C),
                  false);
    Load_Receipt_Costing();
}

} // namespace wms
