// The detail page of the purchase order screen: loading an order and its
// line grid, and entering, saving and deleting one line at a time.

#include "inbound/frmPOEntry.h"
#include "core/NumberBox.h"
#include "core/LineChoice.h"
#include "core/UnsavedEdits.h"
#include "core/ControlState.h"
#include "core/LookupCombo.h"

#include "core/DocumentFind.h"
#include "core/Decimal.h"
#include "core/Executor.h"
#include "core/FlexGrid.h"
#include "core/DateBoxes.h"
#include "core/Messages.h"
#include "core/ScreenFramework.h"
#include "core/ScreenKit.h"
#include "core/Session.h"
#include "core/SqlValue.h"
#include "core/ValueHelpers.h"
#include "core/ControlEvents.h"
#include "pickers/ProductConfig.h"
#include "pickers/CodeChecks.h"
#include "pickers/GridFill.h"
#include "pickers/ListHelpers.h"
#include "pickers/Lookup.h"
#include "pickers/MasterReads.h"

#include <QPointer>
#include <QDate>
#include <QDateTime>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStackedLayout>
#include <QTabBar>
#include <QVBoxLayout>

namespace wms {

namespace {
using TypeCode::C;
using TypeCode::DATE;
using TypeCode::N;

const QString kLinesDataEntry = QStringLiteral("DATA ENTRY");


QLineEdit *upperBox(QWidget *parent, const char *name, int length, const QString &tip = {})
{
    QLineEdit *box = makeLineEdit(parent, QString::fromLatin1(name), length, tip);
    upperCaseTyping(box);
    return box;
}

void setSwitched(QWidget *control, bool on)
{
    Set_Control_Enabled(control, on, 0);
}

QString dateText(const QVariant &value)
{
    return shortDateText(value.toDate());
}
} // namespace

void frmPOEntry::buildDetailPage()
{
    fraDetail = makeNamed<QGroupBox>(this, QStringLiteral("fraDetail"));
    grdOrder = makeNamed<FlexGrid>(fraDetail, QStringLiteral("grdOrder"));
    txtLine = makeLineEdit(fraDetail, QStringLiteral("txtLine"), 9);
    takeNumbersOnly(txtLine);
    txtLine->setAlignment(Qt::AlignCenter);
    makeReadOnly(txtLine);
    cboItem = makeCombo(fraDetail, QStringLiteral("cboItem"), true, QStringLiteral("Product Code"));
    upperCaseTyping(cboItem);
    cmdStock = makeNamed<QPushButton>(fraDetail, QStringLiteral("cmdStock"));
    cmdStock->setText(QStringLiteral("Stock"));
    cboItemDescr = makeCombo(fraDetail, QStringLiteral("cboItemDescr"));
    cboGrade = makeCombo(fraDetail, QStringLiteral("cboGrade"), true, QStringLiteral("Item Stock Grade"));
    cboUnit2 = makeCombo(fraDetail, QStringLiteral("cboUnit2"), true, QStringLiteral("Item Unit of Measure (Loose Unit)"));
    upperCaseTyping(cboUnit2);
    txtQty2 = makeLineEdit(fraDetail, QStringLiteral("txtQty2"), 9, QStringLiteral("Quantity Required"));
    takeNumbersOnly(txtQty2);
    txtQty2->setAlignment(Qt::AlignRight);
    cboUnit = makeCombo(fraDetail, QStringLiteral("cboUnit"));
    txtQty = makeLineEdit(fraDetail, QStringLiteral("txtQty"), 9);
    for (QWidget *hidden : {static_cast<QWidget *>(cboUnit), static_cast<QWidget *>(txtQty)}) {
        hidden->setEnabled(false);
        hidden->setVisible(false);
    }
    txtLineStatus = makeLineEdit(fraDetail, QStringLiteral("txtLineStatus"));
    makeReadOnly(txtLineStatus);

    tabAttribute = makeNamed<QTabBar>(fraDetail, QStringLiteral("tabAttribute"));
    const std::pair<const char *, const char *> tabs[] = {{"1", "PAGE1"}, {"2", "PAGE2"}, {"3", "PAGE3"}, {"UDF", "PAGE4"}};
    const char *tips[] = {"Attributes List 1", "Attributes List 2", "Line Remark", ""};
    for (int i = 0; i < 4; ++i) {
        tabAttribute->addTab(QString::fromLatin1(tabs[i].first));
        tabAttribute->setTabData(i, QString::fromLatin1(tabs[i].second));
        tabAttribute->setTabToolTip(i, QString::fromLatin1(tips[i]));
    }

    picPG1 = makeNamed<QWidget>(fraDetail, QStringLiteral("picPG1"));
    cboCustomer = makeCombo(picPG1, QStringLiteral("cboCustomer"));
    upperCaseTyping(cboCustomer);
    picPrice = makeNamed<QWidget>(picPG1, QStringLiteral("picPrice"));
    cboCurrency = makeCombo(picPrice, QStringLiteral("cboCurrency"));
    txtUnitCost = makeLineEdit(picPrice, QStringLiteral("txtUnitCost"));
    txtUnitCost->setAlignment(Qt::AlignRight);
    auto *price = new QGridLayout(picPrice);
    price->setContentsMargins(0, 0, 0, 0);
    addField(price, 0, 0, QStringLiteral("Currency"), cboCurrency);
    addField(price, 0, 1, QStringLiteral("Unit Price"), txtUnitCost);
    txtRequiredDate = makeLineEdit(picPG1, QStringLiteral("txtRequiredDate"));
    txtLotNo = upperBox(picPG1, "txtLotNo", 20);
    txtBatchNo = upperBox(picPG1, "txtBatchNo", 20);
    txtExpiry = makeLineEdit(picPG1, QStringLiteral("txtExpiry"));
    txtProdDate = makeLineEdit(picPG1, QStringLiteral("txtProdDate"));
    auto *p1 = new QGridLayout(picPG1);
    addField(p1, 0, 0, QStringLiteral("Customer Owner"), cboCustomer);
    p1->addWidget(picPrice, 1, 0, 1, 2);
    addField(p1, 0, 1, QStringLiteral("Requirement Date"), txtRequiredDate);
    addField(p1, 2, 0, QStringLiteral("Lot Number"), txtLotNo);
    addField(p1, 2, 1, QStringLiteral("Batch Number"), txtBatchNo);
    addField(p1, 3, 0, QStringLiteral("Expiry Date"), txtExpiry);
    addField(p1, 3, 1, QStringLiteral("Production Date"), txtProdDate);

    picPG2 = makeNamed<QWidget>(fraDetail, QStringLiteral("picPG2"));
    txtSize = upperBox(picPG2, "txtSize", 20);
    txtColor = upperBox(picPG2, "txtColor", 20);
    txtClass = upperBox(picPG2, "txtClass", 10);
    txtWidth = makeLineEdit(picPG2, QStringLiteral("txtWidth"), 20);
    takeNumbersOnly(txtWidth);
    txtDepth = makeLineEdit(picPG2, QStringLiteral("txtDepth"), 10);
    takeNumbersOnly(txtDepth);
    txtHeight = makeLineEdit(picPG2, QStringLiteral("txtHeight"), 10);
    takeNumbersOnly(txtHeight);
    txtWeight = makeLineEdit(picPG2, QStringLiteral("txtWeight"), 10, QStringLiteral("Total Weight of Goods in pallet"));
    takeNumbersOnly(txtWeight);
    auto *p2 = new QGridLayout(picPG2);
    addField(p2, 0, 0, QStringLiteral("Item Size"), txtSize);
    addField(p2, 0, 1, QStringLiteral("Item Color"), txtColor);
    addField(p2, 0, 2, QStringLiteral("Item Class"), txtClass);
    addField(p2, 1, 0, QStringLiteral("Item Width"), txtWidth);
    addField(p2, 1, 1, QStringLiteral("Item Depth"), txtDepth);
    addField(p2, 1, 2, QStringLiteral("Item Height"), txtHeight);
    addField(p2, 2, 0, QStringLiteral("Item Weight"), txtWeight);

    picPG3 = makeNamed<QWidget>(fraDetail, QStringLiteral("picPG3"));
    txtLineRemark = makeNamed<QPlainTextEdit>(picPG3, QStringLiteral("txtLineRemark"));
    limitTextLength(txtLineRemark, 200);
    auto *p3 = new QGridLayout(picPG3);
    addField(p3, 0, 0, QStringLiteral("Line Remark"), txtLineRemark);

    picPG4 = makeNamed<QWidget>(fraDetail, QStringLiteral("picPG4"));
    auto *p4 = new QGridLayout(picPG4);
    QLineEdit **udfs[] = {&txtUDF1, &txtUDF2, &txtUDF3, &txtUDF4, &txtUDF5};
    for (int i = 0; i < 5; ++i) {
        *udfs[i] = makeLineEdit(picPG4, QStringLiteral("txtUDF%1").arg(i + 1), 200);
        addField(p4, i / 3, i % 3, QStringLiteral("UDF%1").arg(i + 1), *udfs[i]);
    }

    auto *line = new QGridLayout;
    addField(line, 0, 0, QStringLiteral("Line #"), txtLine);
    auto *item = new QHBoxLayout;
    item->addWidget(cboItem, 1);
    item->addWidget(cmdStock);
    auto *itemBox = new QWidget(fraDetail);
    item->setContentsMargins(0, 0, 0, 0);
    itemBox->setLayout(item);
    addField(line, 0, 1, QStringLiteral("Product ID"), itemBox);
    // Three to a row, so that the order fits a 1024x768 screen; the product's
    // description has a row of its own, read whole ("Crunchy Oat Cereal 500g").
    addField(line, 0, 2, QStringLiteral("Line Status"), txtLineStatus);
    addField(line, 1, 0, QStringLiteral("Product Description"), cboItemDescr, 3);
    addField(line, 2, 0, QStringLiteral("Item Grade"), cboGrade);
    addField(line, 2, 1, QStringLiteral("UOM"), cboUnit2);
    addField(line, 2, 2, QStringLiteral("Quantity"), txtQty2);
    auto *pages = new QVBoxLayout;
    pages->addWidget(tabAttribute);
    for (QWidget *page : {picPG1, picPG2, picPG3, picPG4})
        pages->addWidget(page);
    auto *v = new QVBoxLayout(fraDetail);
    v->addWidget(grdOrder, 1);
    v->addLayout(line);
    v->addLayout(pages);
    picPG2->hide();
    picPG3->hide();
    picPG4->hide();
    fraDetail->hide();

    connect(tabAttribute, &QTabBar::currentChanged, this, [this] { tabAttribute_Click(); });
    connect(grdOrder, &FlexGrid::cellClicked, this, [this] { grdOrder_Click(); });
    connect(grdOrder, &FlexGrid::cellDoubleClicked, this, [this] { grdOrder_Click(); });
    // The lines list's current row is the line shown, none while none is.
    grdOrder->followShownRecord(0, txtLine);
    // The line's boxes are the order's record too (its save reads them one
    // by one): a quantity typed over a line is asked for before another line,
    // Clear or Return drops it.
    watchRecordFieldsIn(fraDetail, {txtLine});
    // Its leaving steps say an unknown code in the screen's own words.
    checksItsOwnCode(cboItem);
    onFocusOut(cboItem, [this] {
        // Passing through the field with the same product keeps the line's unit, grade and price.
        const QString item = cboItem->currentText().trimmed();
        if (!item.isEmpty() && item != m_settingsItem) {
            Load_Item_Settings();
            // An unknown product is said (its description shows blank).
            if (cboItemDescr->currentText().isEmpty()) {
                const QPointer<QWidget> kept(cboItem);
                documentNotFound(cboItem, QStringLiteral("Item"), {});
                keepCodeForCorrecting(kept);
            }
        }
    });
    onFocusOut(txtQty2, [this] { txtQty2_LostFocus(); });
    onFocusOut(cboUnit2, [this] { Validate_UOM_Combo(cboUnit2); });
    // The document's key: cboClient and cboOrder (Clear puts the cursor in the first empty one).
    markKeyBox(cboClient);
    loadTypedKey(cboOrder, [this] { cboOrder_LostFocus(); });
    connect(cboOrder, &QComboBox::editTextChanged, this, [this] { Validate_Key_Field(cboOrder, 20); });
}

void frmPOEntry::tabAttribute_Click()
{
    picPG1->hide();
    picPG2->hide();
    picPG3->hide();
    picPG4->hide();
    const QString key = tabAttribute->tabData(tabAttribute->currentIndex()).toString();
    QWidget *page = key == u"PAGE1" ? picPG1 : key == u"PAGE2" ? picPG2 : key == u"PAGE3" ? picPG3
                  : key == u"PAGE4" ? picPG4 : nullptr;
    if (page) {
        page->show();
        page->raise();
    }
}

// ---------------------------------------------------------------- load

bool frmPOEntry::Load_Purchase_Order()
{
    const auto rows = ExecuteSQL(Procedure_Call_Text(QStringLiteral("get_purchase_order"))
                                     .arg(client(), C)
                                     .arg(cboOrder->currentText(), C)
                                     .arg(txtReference->text(), C));
    const bool found = rows && rows->rowCount() > 0;
    // A reference typed to find its order (no number given) is the key of
    // that find, no edit to be asked about; typed under an order it is one.
    if (found && cboOrder->currentText().trimmed().isEmpty())
        recordFieldsSettled({txtReference});
    // A typed number's order found over edits asks now: No shows nothing of it.
    if (found && !foundKeyMayShow(cboOrder))
        return false;
    if (found) {
        m_orderClient = client().toUpper();
        auto text = [&](const char *column) { return rows->text(0, QString::fromLatin1(column)); };
        cboSupplier->setEditText(text("Supplier").trimmed());
        showStoredState(*rows);
        txtReference->setText(text("reference_no").trimmed());
        Find_In_List(text("ORDER_TYPE").trimmed(), cboOrderType);
        // The order found (by number or by reference) is the screen's order from now on.
        const QString order = text("Order_No").trimmed();
        if (!Find_In_List(order, cboOrder))
            cboOrder->setEditText(order);
        m_loadedOrder = order;
        // The order shown keeps its number: another is typed after Clear - F6.
        Set_Control_Locked(cboOrder, true);
        cboPaymentTerm->setEditText(text("payment_term").trimmed());
        m_header.load(*rows);
        cboShipMode->setEditText(text("transport_mode"));
        Set_Combo_Text(cboLCno, text("letter_of_credit"));
        dtpLCexpiry->setText(dateText(rows->value(0, u"lc_expiry")));
        cboShipFrom->setEditText(text("ship_from"));
        cboShipTo->setEditText(text("ship_to"));
        dtpETD->setText(dateText(rows->value(0, u"ETD")));
        dtpETA->setText(dateText(rows->value(0, u"eta")));
        dtpLCreqdDate->setText(dateText(rows->value(0, u"lc_reqd_date")));
        dtpLCissueDate->setText(dateText(rows->value(0, u"lc_issue_date")));
    }
    Clear_PO_Line();
    return found;
}

// What the database keeps of the order by itself (its status, who made and
// changed it when, the last receipt, the approval): shown as read.
void frmPOEntry::showStoredState(const ResultSet &rows)
{
    auto text = [&](const char *column) { return rows.text(0, QString::fromLatin1(column)).trimmed(); };
    lblStatus->setText(text("Status"));
    lblCreated->setText(dateText(rows.value(0, u"create_date")));
    lblCreatedBy->setText(text("maker"));
    lblReceived->setText(dateText(rows.value(0, u"last_receipt")));
    lblReceipt->setText(text("received_by"));
    lblUpdated->setText(shortDateTimeText(rows.value(0, u"Last_Update").toDateTime()));
    lblUpdatedBy->setText(text("updated_by"));
    txtApprovalLevel->setText(text("approval_level"));
    txtApprovalFlag->setText(text("approval_flag").isEmpty() ? QStringLiteral("N") : text("approval_flag"));
}

// After an action that changed the order in the database (release, a line
// saved or deleted, the shipment saved, the approval checked) its stored
// state is read again; the boxes being typed keep what they show.
void frmPOEntry::readStoredState()
{
    if (m_loadedOrder.isEmpty())
        return;
    const auto rows = ExecuteSQL(Procedure_Call_Text(QStringLiteral("get_purchase_order"))
                                     .arg(client(), C)
                                     .arg(m_loadedOrder, C)
                                     .arg(QString(), C));
    if (!rows || rows->rowCount() == 0)
        return;
    showStoredState(*rows);
    const QString status = lblStatus->text();
    setSaveDelete(status == kOrderDataEntry || status == u"WAITING");
    lockOrderShown();
    updateReleaseButton();
}

void frmPOEntry::Load_PO_Lines()
{
    const int top = grdOrder->TopRow();
    grdOrder->setRows(1);
    m_highlightedRow = 0;
    Load_Grid(grdOrder, QStringLiteral("EXEC ")
                            + Procedure_Call_Text(QStringLiteral("get_po_detail"))
                                  .arg(QStringLiteral("POENTRY"), C)
                                  .arg(cboClient->currentText(), C)
                                  .arg(cboOrder->currentText(), C)
                                  .text());
    if (top > 1 && top < grdOrder->Rows())
        grdOrder->setTopRow(top);
    updateReleaseButton();
}

void frmPOEntry::grdOrder_Click()
{
    if (grdOrder->Rows() <= 1)
        return;
    m_highlightedRow = Highlight_Grid_Row(m_highlightedRow, grdOrder);
    txtLine->setText(grdOrder->TextMatrix(grdOrder->Row(), 0).trimmed());
    const auto rows = ExecuteSQL(QStringLiteral("EXEC ")
                                 + Procedure_Call_Text(QStringLiteral("get_po_detail"))
                                       .arg(QStringLiteral("POENTRY"), C)
                                       .arg(cboClient->currentText(), C)
                                       .arg(cboOrder->currentText(), C)
                                       .arg(txtLine->text(), N)
                                       .text());
    if (!rows)
        return;
    if (rows->rowCount() == 0) {
        // The line is gone: its number must not carry the fields shown to a save.
        Clear_PO_Line();
        Load_PO_Lines();
        return;
    }
    auto text = [&](const char *column) { return rows->text(0, QString::fromLatin1(column)); };
    // Numbers in the workstation's own form, as the save reads them.
    auto number = [&](const char *column) { return numberShown(rows->value(0, QString::fromLatin1(column))); };
    txtRequiredDate->setText(dateText(rows->value(0, u"req_delivery")));
    cboItem->setEditText(text("Item_No"));
    Load_Item_Settings();
    Set_Combo_Text(cboItemDescr, text("Description"));
    cboUnit2->setEditText(text("UOM"));
    txtQty2->setText(number("Qty"));
    // The whole quantity beside the loose one: a line saved again keeps it.
    if (!text("Whole_UOM").isEmpty() && !Find_In_List(text("Whole_UOM"), cboUnit))
        cboUnit->setEditText(text("Whole_UOM"));
    txtQty->setText(number("Whole_Qty"));
    cboCurrency->setEditText(text("Currency"));
    txtUnitCost->setText(number("unit_cost"));
    cboGrade->setEditText(text("Grade"));
    txtLotNo->setText(text("lot"));
    txtBatchNo->setText(text("batch"));
    txtExpiry->setText(dateText(rows->value(0, u"expiry_date")));
    txtProdDate->setText(dateText(rows->value(0, u"Prod_Date")));
    txtSize->setText(text("Item_Size"));
    txtColor->setText(text("Item_Color"));
    txtClass->setText(text("Item_Class"));
    txtWidth->setText(number("item_width"));
    txtDepth->setText(number("item_depth"));
    txtHeight->setText(number("item_height"));
    txtWeight->setText(number("Item_Weight"));
    txtUDF1->setText(text("udf1"));
    txtUDF2->setText(text("udf2"));
    txtUDF3->setText(text("udf3"));
    txtUDF4->setText(text("udf4"));
    txtUDF5->setText(text("udf5"));
    cboCustomer->setEditText(text("Owner"));
    txtLineStatus->setText(text("Status"));
    // The stored remark, so that saving the line again keeps it.
    txtLineRemark->setPlainText(text("line_remark"));
    m_lineTyped = false; // the stored line as read
}

void frmPOEntry::cboOrder_LostFocus()
{
    // A number typed loads its order whatever its status (the list offers only
    // orders in data entry); one not found stays in the field, so that the
    // next save makes that order instead of drawing a new number.
    const QString typed = cboOrder->currentText().trimmed();
    if (typed.isEmpty() || headerSaved())
        return;
    // Another number than the order shown: nothing of that order is looked
    // up with it (its reference) or left on view, so that a number not found
    // shows a new order's empty header.
    // The number is looked up before anything of the order shown goes: one
    // found over edits asks first; one not found starts a new order, its
    // clearing asked over edits (No keeps the screen as it was).
    if (!m_loadedOrder.isEmpty()) {
        const auto rows = ExecuteSQL(Procedure_Call_Text(QStringLiteral("get_purchase_order"))
                                         .arg(client(), C)
                                         .arg(typed, C)
                                         .arg(QString(), C));
        const auto clearShown = [this, typed] {
            Clear_PO_Header();
            cboOrder->setEditText(typed);
            grdOrder->setRows(1);
            m_highlightedRow = 0;
        };
        if (rows && rows->rowCount() > 0) {
            if (!foundKeyMayShow(cboOrder))
                return;
            clearShown();
        } else {
            documentNotFound(cboOrder, QString(), clearShown, rows.has_value());
            if (keyLoadLeftScreen(cboOrder))
                return;
        }
    }
    loadOrder(false);
}

void frmPOEntry::txtQty2_LostFocus()
{
    // A new line's quantity stays blank when the cursor passes (a save puts it in the item box).
    roundQuantityToUnit(txtQty2, cboUnit2->currentText());
}

// ---------------------------------------------------------------- line entry

void frmPOEntry::Load_Item_Settings()
{
    const QString item = cboItem->currentText().trimmed();
    if (item.isEmpty())
        return;
    Set_Combo_Text(cboItemDescr, Get_Product_Description(client(), item));
    // The item's units and its whole and loose unit, each read once.
    const ItemUnits units = Read_Item_Units(client(), item);
    fillUnitList(cboUnit, units);
    Find_In_List(units.units.whole, cboUnit);
    fillUnitList(cboUnit2, units);
    Find_In_List(units.units.loose, cboUnit2);
    Item_Config = Get_Product_Config(client(), item);
    m_settingsItem = item;
    setSwitched(txtLotNo, Item_Config.Lot_Required);
    setSwitched(txtBatchNo, Item_Config.Batch_Required);
    setSwitched(txtExpiry, Item_Config.Expiry_Required);
    setSwitched(txtProdDate, Item_Config.Production_Required);
    setSwitched(txtSize, Item_Config.Size_Required);
    setSwitched(txtColor, Item_Config.Colour_Required);
    setSwitched(txtClass, Item_Config.Class_Required);
    setSwitched(txtWeight, Item_Config.Weight_Required);
    setSwitched(txtHeight, Item_Config.Dimensions_Required);
    setSwitched(txtWidth, Item_Config.Dimensions_Required);
    setSwitched(txtDepth, Item_Config.Dimensions_Required);
    setSwitched(cboCustomer, Item_Config.Owner_Required);
    cboGrade->setEditText(Item_Config.Default_Grade);
    Get_Item_Cost(client(), cboSupplier->currentText(), item, cboCurrency, txtUnitCost);
    Set_Focus_Safe(txtQty2);
}

void frmPOEntry::Save_PO_Line()
{
    if (cboCustomer->count() > 0 && !Find_In_List(cboCustomer->currentText(), cboCustomer)) {
        refuseAt(cboCustomer, QStringLiteral("Invalid Customer Code."), Msg::Exclamation);
        return;
    }
    const std::pair<QLineEdit *, const char *> numbers[] = {{txtQty2, "Quantity"},     {txtUnitCost, "Unit Price"},
                                                            {txtWidth, "Item Width"},  {txtDepth, "Item Depth"},
                                                            {txtHeight, "Item Height"}, {txtWeight, "Item Weight"}};
    for (const auto &[field, label] : numbers) {
        // A number that cannot be read is refused, never sent as empty.
        if (!field->text().trimmed().isEmpty() && !numberText(field->text())) {
            Show_Message(QStringLiteral("Error! Invalid Number."),
                         Translate(QString::fromLatin1(label)) + QStringLiteral(": ") + field->text().trimmed(),
                         Msg::Critical);
            Set_Focus_Safe(field);
            return;
        }
    }
    if (!dateBoxesValid({txtRequiredDate, txtExpiry, txtProdDate}))
        return;
    if (Update_Order_Line()) {
        Load_PO_Lines();
        Clear_PO_Line();
        readStoredState();
    }
    Set_Focus_Safe(cboItem);
}

bool frmPOEntry::Update_Order_Line()
{
    const QString required = dateBoxValue(txtRequiredDate->text());
    const auto rows = ExecuteSQL(Procedure_Call_Text(QStringLiteral("upd_order_line"))
                                     .arg(client(), C)
                                     .arg(cboOrder->currentText().trimmed(), C)
                                     .arg(txtLine->text(), C)
                                     .arg(cboSupplier->currentText(), C)
                                     .arg(txtReference->text(), C)
                                     .arg(cboCustomer->currentText(), C)
                                     .arg(cboItem->currentText(), C)
                                     .arg(cboUnit->currentText(), C)
                                     .arg(txtQty->text(), N)
                                     .arg(cboUnit2->currentText(), C)
                                     .arg(txtQty2->text(), N)
                                     .arg(cboCurrency->currentText(), C)
                                     .arg(txtUnitCost->text(), N)
                                     .arg(required.isEmpty() ? QVariant() : QVariant(required), DATE)
                                     .arg(cboGrade->currentText(), C)
                                     .arg(txtLotNo->text(), C)
                                     .arg(txtBatchNo->text(), C)
                                     .arg(dateArgument(txtExpiry), DATE)
                                     .arg(dateArgument(txtProdDate), DATE)
                                     .arg(txtSize->text(), C)
                                     .arg(txtColor->text(), C)
                                     .arg(txtClass->text(), C)
                                     .arg(txtWidth->text(), N)
                                     .arg(txtDepth->text(), N)
                                     .arg(txtHeight->text(), N)
                                     .arg(txtWeight->text(), N)
                                     .arg(signedOnUserId(), C)
                                     .arg(txtLineRemark->toPlainText(), C)
                                     .arg(txtUDF1->text(), C)
                                     .arg(txtUDF2->text(), C)
                                     .arg(txtUDF3->text(), C)
                                     .arg(txtUDF4->text(), C)
                                     .arg(txtUDF5->text(), C));
    const Result_Protocol a = Result_Protocol::of(rows);
    if (a.done())
        return true;
    a.show();
    return false;
}

void frmPOEntry::Delete_PO_Line()
{
    const QString status = lblStatus->text().trimmed();
    if (status != kLinesDataEntry && status != u"WAITING") {
        titledBox(QStringLiteral("Error! Purchase Order cannot be modified."), Msg::Critical);
        return;
    }
    // A new line (none chosen from the list) has nothing stored to remove.
    if (!lineChosenToDelete(txtLine->text()))
        return;
    if (askBox(Translate(QStringLiteral("Confirm deletion of selected line?")), Msg::YesNo | Msg::DefaultButton2) != Msg::Yes)
        return;
    const auto rows = ExecuteSQL(Procedure_Call_Text(QStringLiteral("delete_po_detail"))
                                     .arg(cboClient->currentText(), C)
                                     .arg(cboOrder->currentText(), C)
                                     .arg(txtLine->text(), C)
                                     .arg(signedOnUserId(), C));
    // Any status but 0 is a refusal and shows as one.
    if (const Result_Protocol a = Result_Protocol::of(rows); a.answered)
        titledBox(a.sqlmsg, a.done() ? Msg::Information : Msg::Critical);
    Load_PO_Lines();
    Clear_PO_Line();
    readStoredState();
}

void frmPOEntry::Clear_PO_Line()
{
    m_settingsItem.clear();
    cboUnit->clear();
    cboCustomer->clear();
    // The product with its description: never a code without its name.
    cboItem->setEditText(QString());
    cboItemDescr->clear();
    cboItemDescr->setEditText(QString());
    cboCurrency->setCurrentIndex(-1);
    cboCurrency->setEditText(QString());
    txtLine->clear();
    cboUnit->setEditText(QString());
    cboUnit2->setEditText(QString());
    for (QLineEdit *box : {txtQty, txtQty2, txtUnitCost, txtLineStatus, txtBatchNo, txtLotNo, txtExpiry, txtProdDate,
                           txtSize, txtColor, txtClass, txtWeight, txtHeight, txtWidth, txtDepth, txtUDF1, txtUDF2,
                           txtUDF3, txtUDF4, txtUDF5})
        box->clear();
    txtLineRemark->clear();
    m_lineTyped = false;
}

} // namespace wms
