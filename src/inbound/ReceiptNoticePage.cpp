// The advance shipping notice page of the receipt screen: its lines and
// their release to the warehouse.
#include "inbound/ReceiptNoticePage.h"

#include "inbound/frmReceipt.h"

#include "core/ControlEvents.h"
#include "core/ControlState.h"
#include "core/DateBoxes.h"
#include "core/Decimal.h"
#include "core/DocumentFind.h"
#include "core/Executor.h"
#include "core/FlexGrid.h"
#include "core/LookupCombo.h"
#include "core/Messages.h"
#include "core/NumberBox.h"
#include "core/ScreenKit.h"
#include "core/Session.h"
#include "core/SqlValue.h"
#include "core/TypeCodes.h"
#include "core/ValueHelpers.h"
#include "pickers/GridFill.h"
#include "pickers/GridLayout.h"
#include "pickers/ListHelpers.h"
#include "pickers/Lookup.h"
#include "pickers/MasterCombos.h"
#include "pickers/MasterReads.h"
#include "pickers/ProductConfig.h"

#include <QGridLayout>
#include <QBoxLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QVBoxLayout>

namespace wms {

using namespace TypeCode;

namespace {
// Cuts the spaces round a box's text, so a box holding only spaces counts as blank in the tests
// below and a code typed as " A1 " is looked up as "A1".
QString trimmed(const QComboBox *combo)
{
    return combo->currentText().trimmed();
}

} // namespace

// build() has to run before wire(), which connects and sets handlers on the widgets that build()
// creates. The shell is kept as well as passed to the base, since the receipt's key, purchase
// order and sales order are read from it.
ReceiptNoticePage::ReceiptNoticePage(frmReceipt *shell)
    : ScreenPage(QStringLiteral("ASN"), shell)
    , m_shell(shell)
{
    build();
    wire();
}

// Holds the list and the line's fields. The release button stands in a frame of its own, which the
// shell places through placeCommandFrame().
QWidget *ReceiptNoticePage::frame() const
{
    return fraASN;
}

// Asked of the shell at every call and not kept here, so a client changed in the header is what
// the next load, save or delete on this page uses. receiptNo() works the same way.
QString ReceiptNoticePage::client() const
{
    return m_shell->client();
}

QString ReceiptNoticePage::receiptNo() const
{
    return m_shell->receiptNo();
}

void ReceiptNoticePage::layOutGrid()
{
    Setup_Gridbox(QStringLiteral("RCASN01"), 2, grdASN, m_shell);
}

// The tab handler is called directly because the tabs were added before wire() connected
// currentChanged, so nothing has yet hidden one of the two attribute frames. The lines are then
// read for whatever receipt the shell shows now.
void ReceiptNoticePage::showPage()
{
    tabASNAttributes_Click();
    Load_ASN_Lines();
}

void ReceiptNoticePage::build()
{
    fraASN = makeNamed<QGroupBox>(m_shell, QStringLiteral("fraASN"));
    grdASN = makeNamed<FlexGrid>(fraASN, QStringLiteral("grdASN"));
    (new QVBoxLayout(fraASN))->addWidget(grdASN);
    // Its parent is the shell and not fraASN, so the release button can sit in another row and be
    // shown or hidden apart from the page.
    fraASNCommand = makeNamed<QGroupBox>(m_shell, QStringLiteral("fraASNCommand"));
    cmdASNRelease = makeButton(fraASNCommand, "cmdASNRelease", QStringLiteral("Release to Whse"));
    (new QHBoxLayout(fraASNCommand))->addWidget(cmdASNRelease);
    cmdExpiryDate = makeButton(fraASN, "cmdDateAttr2", QStringLiteral("..."));
    describeButton(cmdExpiryDate, QStringLiteral("Pick the expiry date"));
    cmdProdDate = makeButton(fraASN, "cmdDateAttr3", QStringLiteral("..."));
    describeButton(cmdProdDate, QStringLiteral("Pick the production date"));
    fraASN->setTitle(QStringLiteral("ASN Details"));
    fraASNDetail = makeNamed<QGroupBox>(fraASN, QStringLiteral("fraASNDetail"));
    auto *d = new QGridLayout(fraASNDetail);
    // The number of the line being edited. The user cannot type it: a click in the list sets it,
    // and a clear or a successful save empties it. Save and delete send whatever stands here, so
    // it must go on matching the fields shown.
    txtASNLine = makeLineEdit(fraASNDetail, QStringLiteral("txtASNLine"));
    takeNumbersOnly(txtASNLine);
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
    // Shown only: the status is loaded with the line through m_line, but Save_ASN_Line() does not
    // send it.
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
    // The order in which the tabs are added matters: tabASNAttributes_Click() picks the frame from
    // the tab's position, not from its data.
    const int t1 = tabASNAttributes->addTab(QStringLiteral("1"));
    tabASNAttributes->setTabData(t1, QStringLiteral("PAGE1"));
    tabASNAttributes->setTabToolTip(t1, QStringLiteral("Item Attributes - 1"));
    const int t2 = tabASNAttributes->addTab(QStringLiteral("2"));
    tabASNAttributes->setTabData(t2, QStringLiteral("PAGE2"));
    tabASNAttributes->setTabToolTip(t2, QStringLiteral("Item Attributes - 2"));
    d->addWidget(tabASNAttributes, 5, 0, 1, 6);
    // The frames are indexed from 1 to match the page number, which is the tab's index plus one.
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
    addField(a1, 1, 0, QStringLiteral("Expiry Date"), withButton(txtASNExpiryDate, cmdExpiryDate));
    addField(a1, 1, 1, QStringLiteral("Production Date"), withButton(txtASNProdDate, cmdProdDate));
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
    // Both frames share the same grid cell and rely on tabASNAttributes_Click() to keep just one
    // of them visible. A third frame would need its own tab and a longer loop there.
    d->addWidget(fraASNAttributes[1], 6, 0, 1, 6);
    d->addWidget(fraASNAttributes[2], 6, 0, 1, 6);
    // The dates start closed, as no item is chosen yet. Fill_ASN_Item_Defaults() opens each one
    // when the item's configuration requires it.
    for (QWidget *w : {static_cast<QWidget *>(txtASNExpiryDate), static_cast<QWidget *>(txtASNProdDate)})
        Set_Control_Enabled(w, false);
    fraASN->layout()->addWidget(fraASNDetail);
    cmdASNRelease->setToolTip(QStringLiteral("Release To Warehouse For Receipt CheckIn"));
    // The names serve twice: as the columns of the row that grdASN_Click() loads, and as the keys
    // by which Save_ASN_Line() asks for the text. A name changed here must change there too. The
    // line number, description, unit, packaging and dates are left out and are loaded, saved and
    // cleared by hand.
    m_line.bind(cboASNItemNo, QStringLiteral("Item_No"))
        .bind(txtASNQty, QStringLiteral("Qty"))
        .bind(cboASNGrade, QStringLiteral("Grade"))
        .bind(txtASNLotNo, QStringLiteral("Lot_No"))
        .bind(txtASNBatchNo, QStringLiteral("Batch_No"))
        .bind(cboASNOwner, QStringLiteral("Owner"))
        .bind(txtASNItemSize, QStringLiteral("Item_Size"))
        .bind(txtASNItemColor, QStringLiteral("Item_Color"))
        .bind(txtASNItemClass, QStringLiteral("Item_Class"))
        .bind(cboASNLineSupplier, QStringLiteral("Supplier"))
        .bind(cboASNOrigin, QStringLiteral("origin_country"))
        .bind(txtASNPackQty, QStringLiteral("ppq_qty"))
        .bind(cboASNCurrency, QStringLiteral("Currency"))
        .bind(txtASNPrice, QStringLiteral("unit_cost"))
        .bind(txtASNLineStatus, QStringLiteral("Status"))
        .bind(cboASNPO, QStringLiteral("client_po_no"))
        .bind(txtASNCartonNo, QStringLiteral("carton_no"))
        .bind(txtASNLineRemark, QStringLiteral("line_remark"));
}


void ReceiptNoticePage::wire()
{
    // The click reads the line again from the database and does not copy the cells, so fields the
    // list does not show are filled as well.
    connect(grdASN, &FlexGrid::cellClicked, this, [this] { grdASN_Click(); });
    // The list's current row is the record shown (txtASNLine), none while none is.
    grdASN->followShownRecord(0, txtASNLine);
    connect(tabASNAttributes, &QTabBar::currentChanged, this, [this] { tabASNAttributes_Click(); });
    connect(cmdASNRelease, &QPushButton::clicked, this, [this] { cmdASNRelease_Click(); });
    onFocusOut(cboASNItemNo, [this] { cboASNItemNo_LostFocus(); });
    connect(cmdExpiryDate, &QPushButton::clicked, this, [this] { m_shell->pickDate(txtASNExpiryDate); });
    connect(cmdProdDate, &QPushButton::clicked, this, [this] { m_shell->pickDate(txtASNProdDate); });
    // The first source that is filled decides which items are offered: the header's purchase
    // order, the line's own, the header's sales order, then the client's items at large. With P1
    // in the header and P2 on the line, the list is that of P1. The sales order search passes the
    // customer where the others pass "ACTIVE".
    cboASNItemNo->onDropDown = [this] {
        QString search = cboASNItemNo->currentText();
        if (!m_shell->purchaseOrder().isEmpty())
            Select_Item(cboASNItemNo, client(), search, QStringLiteral("PO"), QStringLiteral("ACTIVE"), cboASNItemDescr,
                        m_shell->purchaseOrder());
        else if (!trimmed(cboASNPO).isEmpty())
            Select_Item(cboASNItemNo, client(), search, QStringLiteral("PO"), QStringLiteral("ACTIVE"), cboASNItemDescr,
                        trimmed(cboASNPO));
        else if (!m_shell->salesOrder().isEmpty())
            Select_Item(cboASNItemNo, client(), search, QStringLiteral("SO"), m_shell->customer(), cboASNItemDescr,
                        m_shell->salesOrder());
        else
            Select_Item(cboASNItemNo, client(), search, QStringLiteral("M2"), QStringLiteral("ACTIVE"), cboASNItemDescr);
    };
    // The lookup is handed the item number box as well as this one. The defaults are filled here
    // because a choice made from the description does not pass through cboASNItemNo_LostFocus().
    // With no item number in the box the call returns at once.
    cboASNItemDescr->onDropDown = [this] {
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
    takeTypedCode(cboASNCurrency, QStringLiteral("Currency"));
    cboASNOrigin->onDropDown = [this] { Select_Parameter(QStringLiteral("COUNTRY"), cboASNOrigin); };
    cboASNLineSupplier->onDropDown = [this] {
        Select_Supplier(cboASNLineSupplier, client(), cboASNLineSupplier->currentText(), QStringLiteral("APPROVED"));
    };
}

// ---------------------------------------------------------------- notice lines

void ReceiptNoticePage::tabASNAttributes_Click()
{
    // The first tab has index 0 and gives page 1, so frame 1 is shown and frame 2 hidden. With no
    // current tab the index is -1, the page is 0 and both are hidden.
    const int page = tabASNAttributes->currentIndex() + 1;
    for (int i = 1; i <= 2; ++i)
        fraASNAttributes[i]->setVisible(i == page);
}

void ReceiptNoticePage::Load_ASN_Lines()
{
    // Cut back to the heading row before the key is tested, so a blank client or receipt number
    // leaves an empty list and not the lines of the receipt shown before.
    grdASN->setRows(1);
    if (client().isEmpty() || receiptNo().isEmpty())
        return;
    // Called without a line number here to list the receipt's lines; grdASN_Click() adds the
    // number to the same procedure to read a single one.
    Load_Grid(grdASN, Procedure_Call_Text(QStringLiteral("receipt_asn_get")).arg(client(), C).arg(receiptNo(), C));
    // Brings the newest rows into view in a long list. With 12 rows, heading included, the top row
    // becomes 5, so rows 5 to 11 are the seven at the end; up to 8 rows nothing is scrolled.
    if (grdASN->Rows() > 8)
        grdASN->setTopRow(grdASN->Rows() - 7);
}

void ReceiptNoticePage::grdASN_Click()
{
    // Row 0 is the heading, so fewer than two rows means there is no line to show, and a current
    // row below 1 is not a line.
    if (grdASN->Rows() < 2 || grdASN->Row() < 1)
        return;
    // Column 0 of the list holds the line number. It goes into the box first because the read
    // below takes it from there.
    txtASNLine->setText(grdASN->TextMatrix(grdASN->Row(), 0));
    const auto rows = ExecuteSQL(Procedure_Call_Text(QStringLiteral("receipt_asn_get"))
                                     .arg(client(), C)
                                     .arg(receiptNo(), C)
                                     .arg(txtASNLine->text(), N));
    // A line gone since the list was read leaves nothing of the line before
    // under its number: the fields stand ready for a new line.
    if (!documentFound(rows, nullptr, QString(), [this] { Clear_ASN_Line(); }))
        return;
    // A column the answer does not have reads as blank, so its field is emptied and does not keep
    // the value of the previous line.
    auto col = [&](QStringView name) { return rows->hasColumn(name) ? rows->text(0, name) : QString(); };
    // The item comes first, as Fill_ASN_Item_Defaults() takes it from this box.
    cboASNItemNo->setCurrentText(col(u"Item_No"));
    // Must run before the line's values are loaded, because it writes the item's defaults into the
    // same boxes. With a default grade of A and a line saved as B, the box gets A here and B from
    // m_line.load(). It also fills the unit lists that Find_In_List() searches below.
    Fill_ASN_Item_Defaults();
    // Every field takes the line shown (the carton and remark too), none
    // keeps the one before.
    m_line.load(*rows);
    Find_In_List(col(u"UOM"), cboASNUOM);
    Find_In_List(col(u"PPQ_Packing"), cboASNPackaging);
    // Dates are not bound in m_line because they pass through shownDate() on their way to the box.
    txtASNExpiryDate->setText(shownDate(col(u"expiry_date")));
    txtASNProdDate->setText(shownDate(col(u"Prod_Date")));
}

void ReceiptNoticePage::cboASNItemNo_LostFocus()
{
    const QString item = trimmed(cboASNItemNo);
    // A blank item is let through without a message, so the user can tab past the box.
    if (item.isEmpty())
        return;
    // Anything but exactly "ACTIVE" stops here: the item stays in its box, no defaults are filled,
    // and the message comes again each time the box is left with that code.
    if (Get_Product_Status(client(), item) != u"ACTIVE") {
        Show_Message(QStringLiteral("Invalid / Inactive Product ID."), QString(), Msg::Critical);
        return;
    }
    Fill_ASN_Item_Defaults();
    // The fetch is handed the page's own boxes. It follows the defaults, so anything it writes to
    // the grade or attribute boxes stands over them.
    BarcodeTargets targets;
    targets.item = cboASNItemNo;
    targets.grade = cboASNGrade;
    targets.quantity = txtASNQty;
    targets.size = txtASNItemSize;
    targets.colour = txtASNItemColor;
    targets.itemClass = txtASNItemClass;
    Fetch_Product_Barcode(client(), item, targets);
    // A quantity that reads as zero is emptied so that the user types into a blank box; a quantity
    // such as 5 is kept.
    if (Decimal::typed(txtASNQty->text()).isZero())
        txtASNQty->clear();
    Set_Focus_Safe(txtASNQty);
}

// Called when the item box is left, when an item is picked by description and when a line is
// clicked. It overwrites the grade, units and owner, so a caller with values of its own must set
// them afterwards. A blank item changes nothing.
void ReceiptNoticePage::Fill_ASN_Item_Defaults()
{
    const QString item = trimmed(cboASNItemNo);
    if (item.isEmpty())
        return;
    const QString clientCode = client();
    cboASNItemDescr->setCurrentText(Get_Product_Description(clientCode, item));
    // The item's units, read once for both lists and the units chosen below.
    const ItemUnits units = Read_Item_Units(clientCode, item);
    // Both lists are filled before Find_In_List() below picks the loose unit for the quantity and
    // the whole unit for the packaging.
    fillUnitList(cboASNUOM, units);
    fillUnitList(cboASNPackaging, units);
    // The item's configuration decides which attributes may be entered; each flag opens or closes
    // one box.
    const Product_Config_Record cfg = Get_Product_Config(clientCode, item);
    Set_Control_Enabled(txtASNLotNo, cfg.Lot_Required);
    Set_Control_Enabled(txtASNBatchNo, cfg.Batch_Required);
    Set_Control_Enabled(txtASNExpiryDate, cfg.Expiry_Required);
    // The button copies the state of its box, so the calendar cannot put a date into a box that is
    // closed. The production date's button does the same.
    cmdExpiryDate->setEnabled(txtASNExpiryDate->isEnabled());
    Set_Control_Enabled(txtASNProdDate, cfg.Production_Required);
    cmdProdDate->setEnabled(txtASNProdDate->isEnabled());
    Set_Control_Enabled(txtASNItemSize, cfg.Size_Required);
    Set_Control_Enabled(txtASNItemColor, cfg.Colour_Required);
    Set_Control_Enabled(txtASNItemClass, cfg.Class_Required);
    Set_Control_Enabled(cboASNLineSupplier, cfg.Supplier_Required);
    Set_Control_Enabled(cboASNOwner, cfg.Owner_Required);
    Set_Control_Enabled(cboASNOrigin, cfg.Country_Origin_Required);
    Set_Control_Enabled(cboASNPackaging, cfg.Nonstandard_Pack);
    cboASNGrade->setCurrentText(cfg.Default_Grade);
    Find_In_List(units.units.loose, cboASNUOM);
    Find_In_List(units.units.whole, cboASNPackaging);
    // An item that needs an owner starts with the first on its list, or with none when the list is
    // empty. For other items the box is emptied, so the owner of the previous item is not carried
    // over.
    if (cboASNOwner->isEnabled()) {
        Load_Product_Owner_Combo(cboASNOwner, clientCode, item);
        cboASNOwner->setCurrentIndex(cboASNOwner->count() > 0 ? 0 : -1);
    } else {
        cboASNOwner->clear();
    }
    // Only the purchase order in the header is looked up for terms; the one on the line, cboASNPO,
    // is not consulted here.
    const QString po = m_shell->purchaseOrder();
    if (!po.isEmpty()) {
        const auto lines = ExecuteSQL(Procedure_Call_Text(QStringLiteral("get_poline_qty"))
                                          .arg(clientCode, C)
                                          .arg(po, C)
                                          .arg(item, C)
                                          .arg(QString(), C));
        // One matching order line settles the currency, price and owner. With two or more the
        // terms are ambiguous, so only their owners are offered, and the currency and price stay
        // as they are. With none, nothing changes.
        if (lines && lines->rowCount() == 1) {
            cboASNCurrency->setCurrentText(lines->text(0, u"Currency"));
            txtASNPrice->setText(lines->text(0, u"unit_cost"));
            cboASNOwner->setCurrentText(lines->text(0, u"Owner"));
        } else if (lines && lines->rowCount() > 1) {
            cboASNOwner->clear();
            for (int r = 0; r < lines->rowCount(); ++r)
                cboASNOwner->addItem(lines->text(r, u"Owner"));
            // A combo selects the first entry added to it when it was empty, so the choice is
            // taken back here and the user has to pick the owner.
            cboASNOwner->setCurrentIndex(-1);
        }
    }
    // Tests the grade in the box at this moment. When a line is clicked that is still the item's
    // default, as the line's own grade is loaded later.
    if (cboASNGrade->currentText() == u"QA")
        titledBox(QStringLiteral("QA Inspection required for item - ") + item, Msg::Information);
}

void ReceiptNoticePage::Save_ASN_Line()
{
    // The arguments go by position, so their order must match the procedure's parameters. Most
    // come from m_line; the line number, unit, dates and packaging are not bound there and are
    // read from their boxes.
    Procedure_Call_Text call(QStringLiteral("receipt_asn_update"));
    call.arg(client(), C)
        .arg(receiptNo(), C)
        .arg(txtASNLine->text(), N)
        .arg(m_line.text(QStringLiteral("client_po_no")), C)
        .arg(m_line.text(QStringLiteral("Item_No")), C)
        .arg(cboASNUOM->currentText(), C)
        .arg(m_line.text(QStringLiteral("Qty")), N)
        .arg(m_line.text(QStringLiteral("Currency")), C)
        .arg(m_line.text(QStringLiteral("unit_cost")), N)
        .arg(m_line.text(QStringLiteral("Grade")), C)
        .arg(m_line.text(QStringLiteral("Lot_No")), C)
        .arg(m_line.text(QStringLiteral("Batch_No")), C)
        .arg(m_line.text(QStringLiteral("Supplier")), C)
        .arg(m_line.text(QStringLiteral("Owner")), C)
        .arg(txtASNExpiryDate->text(), DATE)
        .arg(txtASNProdDate->text(), DATE)
        .arg(m_line.text(QStringLiteral("Item_Size")), C)
        .arg(m_line.text(QStringLiteral("Item_Color")), C)
        .arg(m_line.text(QStringLiteral("Item_Class")), C)
        .arg(m_line.text(QStringLiteral("origin_country")), C)
        .arg(cboASNPackaging->currentText(), C)
        .arg(m_line.text(QStringLiteral("ppq_qty")), N)
        .arg(m_line.text(QStringLiteral("carton_no")), C)
        .arg(m_line.text(QStringLiteral("line_remark")), C)
        .arg(signedOnUserId(), C);
    // Three outcomes: no answer leaves the fields alone without a message here, a status other
    // than 0 shows the refusal and keeps what was typed for correction, and 0 prepares the next
    // line.
    const Result_Protocol a = Result_Protocol::of(ExecuteSQL(call));
    if (a.answered && a.SQLstatus != 0) {
        Show_Message(a.sqlmsg, a.sqlmsg2, Msg::Critical);
    } else if (a.answered) {
        // The shell says whether the whole line is cleared. If not, the item and its attributes
        // stay for a similar line.
        if (m_shell->clearsLineAfterSave())
            Clear_ASN_Line();
        // The line number is emptied even when the other fields stay; otherwise the next save
        // would be sent under the number of the line just saved.
        txtASNLine->clear();
        txtASNQty->clear();
        Set_Focus_Safe(cboASNItemNo);
    }
    // The list is read again whatever the outcome, so it shows the lines as they now stand in the
    // database.
    Load_ASN_Lines();
}

void ReceiptNoticePage::Delete_ASN_Line()
{
    // A delete names its line and is confirmed first.
    if (txtASNLine->text().trimmed().isEmpty()) {
        titledBox(QStringLiteral("Please select line to delete."), Msg::Critical);
        return;
    }
    // "No" is the default button, so a stray Enter keeps the line, and any answer but Yes returns
    // before the database is touched.
    if (askBox(Translate(QStringLiteral("Delete selected line?")), Msg::YesNo | Msg::DefaultButton2) != Msg::Yes)
        return;
    const Result_Protocol a = Result_Protocol::of(ExecuteSQL(Procedure_Call_Text(QStringLiteral("receipt_asn_line_delete"))
                                             .arg(client(), C)
                                             .arg(receiptNo(), C)
                                             .arg(txtASNLine->text(), N)
                                             .arg(signedOnUserId(), C)));
    if (a.answered)
        titledBox(a.sqlmsg, a.SQLstatus == 0 ? Msg::Information : Msg::Critical);
    // These steps follow a refused delete as well as a successful one. The fields are emptied
    // either way, so after a refusal the line must be clicked again. The shell then sets which
    // receiving fields are open.
    Load_ASN_Lines();
    Clear_ASN_Line();
    m_shell->Enable_Receiving_Fields();
}

void ReceiptNoticePage::Clear_ASN_Line()
{
    // Empties the bound fields; the loops below cover the ones m_line does not know. A new field
    // left out of the binding has to be added to one of them, or it would keep the value of the
    // line before.
    m_line.clear();
    for (QLineEdit *e : {txtASNLine, txtASNExpiryDate, txtASNProdDate})
        e->clear();
    for (QComboBox *c : {static_cast<QComboBox *>(cboASNUOM), static_cast<QComboBox *>(cboASNPackaging),
                         static_cast<QComboBox *>(cboASNItemDescr)})
        emptyCombo(c);
}

void ReceiptNoticePage::cmdASNRelease_Click()
{
    // Asked before anything is sent, with "No" as the default button, because the release concerns
    // the whole receipt and not one line.
    if (askBox(Translate(QStringLiteral("ASN detail entry completed?")), Msg::YesNo | Msg::DefaultButton2) != Msg::Yes)
        return;
    const auto rows = ExecuteSQL(Procedure_Call_Text(QStringLiteral("receipt_asn_release"))
                                     .arg(client(), C)
                                     .arg(receiptNo(), C)
                                     .arg(signedOnUserId(), C));
    const Result_Protocol a = Result_Protocol::of(rows);
    if (!a.answered)
        return;
    // Unlike save and delete, which take only 0 as success, a release passes on the new status for
    // 0 and above: 0 and 1 update the receipt's status on the shell, -1 leaves it. This comes
    // before the result is shown, so the shell already has the new status by then.
    if (a.SQLstatus >= 0)
        m_shell->setReceiptStatus(a.text(u"Status"));
    a.show(true);
}

// The shell chooses the row; the page only hands over its frame and keeps the pointer for
// showCommandFrame().
void ReceiptNoticePage::placeCommandFrame(QBoxLayout *row) const
{
    row->addWidget(fraASNCommand);
}

// Hides or shows only the release button's frame; the list and the line's fields are not affected.
void ReceiptNoticePage::showCommandFrame(bool shown)
{
    fraASNCommand->setVisible(shown);
}

} // namespace wms

#include "moc_ReceiptNoticePage.cpp"
