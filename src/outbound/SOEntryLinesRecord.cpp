// The sales order lines page's record: the grid, reading a line, the item's
// line controls, the line check and save, the narrow line updates, the stock
// query aids and the qualified barcode scan.
#include "outbound/SOEntryLinesPage.h"
#include "outbound/SOEntryHeaderPage.h"
#include "outbound/frmSOEntry.h"
#include "core/MainFrame.h"
#include "core/LineChoice.h"
#include "core/Decimal.h"
#include "core/Messages.h"
#include "core/ResultSet.h"
#include "core/ScreenKit.h"
#include "core/Session.h"


#include "core/ControlState.h"
#include "core/ErrorLog.h"
#include "core/DateBoxes.h"
#include "core/Executor.h"
#include "core/FlexGrid.h"
#include "core/KeyBox.h"
#include "core/LookupCombo.h"
#include "core/SqlValue.h"
#include "core/Tag.h"
#include "core/TypeCodes.h"
#include "core/ValueHelpers.h"
#include "pickers/CodeChecks.h"
#include "pickers/DialogOpeners.h"
#include "pickers/GridFill.h"
#include "pickers/GridLayout.h"
#include "pickers/ListHelpers.h"
#include "pickers/MasterReads.h"
#include "pickers/ProductConfig.h"
#include "pickers/StockFigures.h"
#include "session/SessionGlobals.h"

#include <QApplication>
#include <QCheckBox>
#include <QDate>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QRegularExpression>
#include <QStackedWidget>
#include <QTabBar>

#include <cmath>

namespace wms {

using namespace TypeCode;

// Reads, edits, checks and saves one sales order line at a time through the page's line controls.
// A grid click leads through GetSOLine and Item_Activate to filled boxes; a save goes through
// Validate_SO_Line, Update_SO_Line and Clear_SO_Line, then LoadSODetail fills the grid again. A
// barcode scan fills the same boxes piece by piece and asks the form to save once the line is
// complete. Loaded_Line_Qty, the unit and quantity tags and Line_Saved_During_Scan carry state
// between these steps. Settings and client parameters need to be in place first, since the checks
// read them from members.
void SOEntryLinesPage::showPage()
{
    Select_Attribute_Tab(tabAttribute->tabData(Attribute_Tab_Default - 1).toString());
    Set_Focus_Safe(cboItem);
}

// Takes one setting per call and only stores it. Codes outside this chain are ignored, and a
// switch counts as on for exactly "Y". What shows on screen follows in applySettings, so that has
// to run after the settings are in.
void SOEntryLinesPage::takeSetting(const QString &code, const QString &value)
{
    if (code == u"SO INVENTORY")
        SO_Inventory_Check = value == u"Y";
    else if (code == u"CLEAR4ITEM")
        Clear_Item_After_Line = value == u"Y";
    else if (code == u"METHODSTOCKQUERY")
        Stock_Query_Method = value;
    else if (code == u"BONDED PREFIX") {
        SO_Bonded_Prefix = value;
        // Kept beside the prefix so that Validate_SO_Line can cut the same number of characters
        // from the grade before comparing the two.
        SO_Bonded_Prefix_Length = value.size();
    } else if (code == u"CUSTOM_LOT_AS_PERMIT_NO")
        Custom_Lot_As_Permit = value == u"Y";
}

// Puts the stored permit setting on the screen. The label is changed only when the setting is on;
// there is no branch that puts the former wording back.
void SOEntryLinesPage::applySettings()
{
    if (Custom_Lot_As_Permit)
        lblCustomLot->setText(Translate(QStringLiteral("Customs Permit")));
    cmdCustomLot->setEnabled(Custom_Lot_As_Permit);
}

// Stores what the line checks and showPage need from the client. It reads the number of tabs, so
// the tab bar must have been built before this runs.
void SOEntryLinesPage::takeClientParameters(const ClientParameters &parameters)
{
    const QString cp = QStringLiteral("CLIENT_PARAMETER");
    No_Advance_SO = parameters.value(cp, QStringLiteral("NO ADVANCE SO")) == u"Y";
    Client_GST_Percent = Decimal::leading(parameters.value(cp, QStringLiteral("GST_PERCENT")));
    const double tab = To_Number(parameters.value(cp, QStringLiteral("ATTRIBUTE_TAB_DEFAULT_SO")));
    // Rounds to the nearest whole number; under the default rounding mode a half goes to the even
    // neighbour, so 2.5 gives tab 2.
    Attribute_Tab_Default = static_cast<int>(std::nearbyint(tab));
    // Tab numbers count from 1 and showPage subtracts 1 for the index. The upper limit is applied
    // first and the lower one second, so an empty tab bar still ends at 1: with five tabs, 9
    // becomes 5 and 0 or -2 becomes 1.
    if (Attribute_Tab_Default > tabAttribute->count())
        Attribute_Tab_Default = tabAttribute->count();
    if (Attribute_Tab_Default <= 0)
        Attribute_Tab_Default = 1;
}

// Lays out the grid under the same "SOENT01" code that LoadSODetail and GetSOLine send with their
// reads. It also puts the opening tab back to the first, so client parameters taken before this
// call lose their tab choice.
void SOEntryLinesPage::setupGrid()
{
    Attribute_Tab_Default = 1;
    Setup_Gridbox(QStringLiteral("SOENT01"), 1, grdSales, m_form);
}

void SOEntryLinesPage::showBarcodeScan()
{
    lblBarcode->setVisible(true);
    txtBarcode->setVisible(true);
}

// Resets what belongs to the order rather than to the line; the line boxes themselves are emptied
// by Clear_SO_Line.
void SOEntryLinesPage::clearOrder()
{
    // One row is the heading row. The rest of the page treats a count of 1 as a grid without
    // lines.
    grdSales->setRows(1);
    // No line's grade before an item is entered (the item gives it).
    cboGrade->setCurrentText(QString());
    cmdUDFUpdate->setEnabled(false);
}

void SOEntryLinesPage::emptyGrid()
{
    grdSales->setRows(1);
}

void SOEntryLinesPage::enableUdfUpdate(bool enabled)
{
    cmdUDFUpdate->setEnabled(enabled);
}

void SOEntryLinesPage::priceActivate(const QString &clientCode, const QString &customerCode)
{
    Price_Activate(picPrice, clientCode, customerCode);
}

int SOEntryLinesPage::gridRows() const
{
    return grdSales->Rows();
}

QString SOEntryLinesPage::lineNo() const
{
    return txtLineNo->text();
}

QString SOEntryLinesPage::itemCode() const
{
    return cboItem->currentText();
}

void SOEntryLinesPage::setItemCode(const QString &item)
{
    cboItem->setEditText(item);
}

QString SOEntryLinesPage::looseQty() const
{
    return txtQty2->text();
}

bool SOEntryLinesPage::lotsEntryEnabled() const
{
    return cmdAttribute->isEnabled();
}

// Reads the boxes as they stand, so entries not yet saved are included. The unit is the loose one,
// from cboUOM2.
QMap<QString, QString> SOEntryLinesPage::attributeSeriesLine() const
{
    return {{QStringLiteral("mode"), Tag(cmdAttribute)},
            {QStringLiteral("item"), cboItem->currentText()},
            {QStringLiteral("uom"), cboUOM2->currentText()},
            {QStringLiteral("value"), mskUnitPrice->text()},
            {QStringLiteral("lot"), cboLotNo->currentText()},
            {QStringLiteral("batch"), cboBatchNo->currentText()},
            {QStringLiteral("size"), txtSize->text()},
            {QStringLiteral("grade"), cboGrade->currentText()},
            {QStringLiteral("prod_date"), txtProdDate->text()},
            {QStringLiteral("expiry"), txtExpiry->text()}};
}

void SOEntryLinesPage::tabAttribute_Click()
{
    // A tab bar without a current tab reports -1, which is raised to 0 so that the first page
    // shows.
    attributePages->setCurrentIndex(std::max(tabAttribute->currentIndex(), 0));
    // The stock figures are fetched when their tab comes up, from the grade, lot and other filters
    // in the boxes at that moment.
    if (currentTabKey(tabAttribute) == u"STOCK") {
        cboGrade_Click();
        lblUOM->setText(Get_Whole_Loose_UOM(client(), cboItem->currentText()).trimmed());
    }
}

// Moves to the tab with the given key and then runs the click handler itself. An unknown key
// leaves the current tab in place, but its page is still brought up again.
void SOEntryLinesPage::Select_Attribute_Tab(const QString &key)
{
    const int i = tabIndexOfKey(tabAttribute, key);
    if (i >= 0) {
        // Holds back the tab bar's own change signal, so the handler runs once through the call
        // below and also runs when the tab was already the current one.
        const QSignalBlocker block(tabAttribute);
        tabAttribute->setCurrentIndex(i);
    }
    tabAttribute_Click();
}

// Spaces do not count as an entry. The line number alone is enough, and so is either quantity
// without an item.
bool SOEntryLinesPage::hasLineInHand() const
{
    return !txtLineNo->text().trimmed().isEmpty() || !cboItem->currentText().trimmed().isEmpty()
        || !txtQty->text().trimmed().isEmpty() || !txtQty2->text().trimmed().isEmpty();
}

void SOEntryLinesPage::focusItem()
{
    Set_Focus_Safe(cboItem);
}

// Locks the item box and marks that this method did it. Clear_SO_Line undoes the lock by that
// mark, so a box that was already locked for another reason is not marked and stays locked after
// the clear.
void SOEntryLinesPage::keepLineProduct()
{
    if (!isControlLocked(cboItem)) {
        cboItem->setProperty("keptLineProduct", true);
        Set_Control_Locked(cboItem, true);
    }
    cboItem->setFocusPolicy(Qt::ClickFocus);
}

// Brings the line controls back to an unsaved new line. It runs after a successful save and when
// GetSOLine finds its line gone. Tags are emptied along with the texts, because later quantity
// sums read the tags.
void SOEntryLinesPage::Clear_SO_Line()
{
    Line_Edited = false;
    txtLineNo->clear();
    // Empties just the boxes in the bound list. The units, quantities, supplier, pallet and serial
    // number are outside it and are emptied one by one below.
    m_line.clear();
    // The product kept for the line is free again (a lock of the closed
    // order's lines stays its own).
    if (cboItem->property("keptLineProduct").toBool()) {
        cboItem->setProperty("keptLineProduct", false);
        Set_Control_Locked(cboItem, false);
    }
    cboItem->setFocusPolicy(Qt::StrongFocus);
    emptyCombo(cboItemName);
    for (QComboBox *c : {static_cast<QComboBox *>(cboUOM), static_cast<QComboBox *>(cboUOM2)}) {
        c->clear();
        setTag(c, QString());
    }
    for (QLineEdit *e : {txtQty, txtQty2}) {
        e->clear();
        setTag(e, QString());
    }
    setQuantityEnabled(true);
    cboGrade->setCurrentText(QString());
    cboSupplier->setCurrentIndex(-1);
    cboSupplier->setCurrentText(QString());
    emptyCombo(cboPallet);
    emptyCombo(cboSerialNo);
    // A new line starts in the one status that SOLineRemove accepts for removal.
    txtLineStatus->setText(QStringLiteral("WAITING"));
    Clear_Stock_Fields(m_form);
    // Location and pallet shut each other out once a line is read, so both are opened again for
    // the next one.
    Set_Control_Enabled(cboLocation, true);
    Set_Control_Enabled(cboPallet, true);
    cmdPickLine->setEnabled(false);
    // A new line starts from the client's rate, so takeClientParameters has to run before the
    // clear for the current client's rate to show.
    txtLineGST->setText(Client_GST_Percent.shown());
    setTag(m_form->cmdInvoice, QString());
    m_form->cmdInvoice->setVisible(false);
    // Without this the former line's quantity would stay in the member that Validate_SO_Line adds
    // to the free stock of a stored line.
    Loaded_Line_Qty = Decimal();
}

// Refills the grid from the stored order and keeps the user's place in it. The line argument is
// sent blank here, whereas GetSOLine calls the same procedure with a line number. A blank order
// leaves just the heading row.
void SOEntryLinesPage::LoadSODetail(const QString &clientCode, const QString &customerCode, const QString &order)
{
    const int top = grdSales->TopRow();
    grdSales->setRows(1);
    if (order.trimmed().isEmpty())
        return;
    Load_Grid(grdSales, Procedure_Call_Text(QStringLiteral("get_sales_details"))
                            .arg(clientCode, C)
                            .arg(customerCode, C)
                            .arg(order, C)
                            .arg(QString(), C)
                            .arg(QStringLiteral("SOENT01"), C));
    // The old scroll position is restored only while it still lies before the last row. With 20
    // rows, a top of 12 comes back; a top of 19 does not.
    if (top > 1 && top < grdSales->Rows() - 1)
        grdSales->setTopRow(top);
    m_form->Release_Activate();
}

// Takes the clicked row as the line in hand. A grid with nothing but its heading row is ignored.
void SOEntryLinesPage::grdSales_Click()
{
    if (grdSales->Rows() <= 1)
        return;
    grdSales->setCol(0);
    // The highlighter is given the row marked before and returns the one to remember for the next
    // click.
    Last_Grid_Row = Highlight_Grid_Row(Last_Grid_Row, grdSales);
    GetSOLine();
    // Decided after the read, because GetSOLine may have cleared the line number on finding no
    // stored line. An empty number counts as 0 and leaves picking shut.
    cmdPickLine->setEnabled(To_Double(txtLineNo->text()) > 0);
}

// Reads the line afresh from the database instead of from the grid's cells; the grid supplies just
// the line number, from its first column. The order of the steps matters: the item's defaults go
// in first and the stored values are laid over them.
void SOEntryLinesPage::GetSOLine()
{
    Line_Edited = false;
    txtLineNo->setText(grdSales->TextMatrix(grdSales->Row(), 0));
    setQuantityEnabled(true);
    const auto rows = ExecuteSQL(Procedure_Call_Text(QStringLiteral("get_sales_details"))
                                     .arg(m_form->cboClient->currentText(), C)
                                     .arg(m_form->cboCustomer->currentText(), C)
                                     .arg(m_form->cboOrder->currentText(), C)
                                     .arg(txtLineNo->text(), C)
                                     .arg(QStringLiteral("SOENT01"), C));
    if (!rows)
        return;
    if (rows->rowCount() == 0) {
        // A line no longer stored: the controls never show another line's
        // values under its number.
        Clear_SO_Line();
        return;
    }
    auto c = [&](const char *name) { return cellText(rows, QString::fromLatin1(name)); };
    cboItem->setCurrentText(c("Item_No"));
    // Has to come before the load below. It empties both date boxes, refills the lot and batch
    // lists, and sets price, grade and units from the item's defaults, which would overwrite the
    // values stored for the line.
    Item_Activate();
    m_line.load(*rows);
    // The boxes the line's list does not serve: the units and quantities
    // (their tags keep them as loaded), the supplier, pallet and serial lists,
    // and the order's currency.
    Set_Combo_Text(cboSupplier, c("Supplier"));
    cboUOM->setCurrentText(c("whole_uom"));
    setTag(cboUOM, c("whole_uom"));
    Set_Combo_Text(cboUOM2, c("Input_UOM"));
    setTag(cboUOM2, c("Input_UOM"));
    txtQty->setText(c("whole"));
    setTag(txtQty, c("whole"));
    txtQty2->setText(c("Input_Qty"));
    // The tag keeps the quantity in Decimal's own display form while the box shows the text as it
    // was read.
    setTag(txtQty2, Decimal::value(c("Input_Qty")).shown());
    // A closed line shows its quantities but takes no change to them.
    setQuantityEnabled(c("line_status") != u"CLOSED");
    m_form->headerPage()->setCurrency(c("Currency"));
    Set_Combo_Text(cboPallet, c("Pallet"));
    const bool hasPallet = !cboPallet->currentText().isEmpty(), hasLocation = !cboLocation->currentText().isEmpty();
    // A line names a pallet or a location: whichever is filled shuts the other box, and with both
    // empty both stay open.
    Set_Control_Enabled(cboLocation, !hasPallet);
    Set_Control_Enabled(cboPallet, !hasLocation);
    Set_Combo_Text(cboSerialNo, c("Serial_No"));
    cboGrade_Click();
    // Worked out from the tags, which hold the stored units and quantities, so typing in the boxes
    // afterwards does not change it. Validate_SO_Line counts this amount as available when the
    // line is saved again.
    Loaded_Line_Qty = Get_Unit_Qty(client(), cboItem->currentText(), Tag(cboUOM), Decimal::typed(Tag(txtQty)), Tag(cboUOM2),
                                   Decimal::typed(Tag(txtQty2)));
}

// Fills a list with the values kept for an item, the kind telling which sort: Item_Activate asks
// with "L" for the lot list and "B" for the batch list. The list is emptied first, so a blank
// client or item, or a failed read, leaves it empty.
void SOEntryLinesPage::Load_Item_Control(QComboBox *list, const QString &clientCode, const QString &item, const QString &kind)
{
    list->clear();
    if (clientCode.trimmed().isEmpty() || item.trimmed().isEmpty())
        return;
    const QString sql = Procedure_Call_Text(QStringLiteral("get_item_control")).arg(clientCode, C).arg(item, C).arg(kind, C);
    const auto rows = ExecuteSQL(sql);
    if (!rows)
        return;
    for (int r = 0; r < rows->rowCount(); ++r)
        list->addItem(rows->text(r, u"Attribute"));
    // A combo box selects the first entry added to an empty list. Taking the selection away keeps
    // that first lot or batch from looking like a choice the user made.
    list->setCurrentIndex(-1);
}

// Hides the price panel for price type "NA" and shows it for other answers. When the read fails,
// the panel stays as it was.
void SOEntryLinesPage::Price_Activate(QWidget *panel, const QString &clientCode, const QString &customerCode)
{
    const QString sql = Procedure_Call_Text(QStringLiteral("check_customer_pricetype")).arg(clientCode, C).arg(customerCode, C);
    const auto rows = ExecuteSQL(sql);
    if (!rows)
        return;
    // A customer without a price type shows prices, never the panel as the
    // customer before left it.
    panel->setVisible(cellText(rows, u"price_type") != u"NA");
}

// Sets the line controls up for the item in the box: which attributes may be entered, the lists
// behind them, and the price, grade and units. It replaces values already in the boxes, so a
// caller holding stored values must put them in afterwards, as GetSOLine does.
void SOEntryLinesPage::Item_Activate()
{
    const QString item = cboItem->currentText().trimmed();
    cboItemName->setCurrentText(Get_Product_Description(client(), item));
    const Product_Config_Record config = Get_Product_Config(client(), item);
    Set_Control_Enabled(cboLotNo, config.Lot_Required);
    // The series generator's button follows the lot box; lotsEntryEnabled reports this same state
    // to the form.
    cmdAttribute->setEnabled(cboLotNo->isEnabled());
    Set_Control_Enabled(cboBatchNo, config.Batch_Required);
    // For the two dates it is the button that is opened or shut, not the text box.
    // Scanned_Line_Complete relies on this and looks at the buttons to learn whether a date is
    // required.
    cmdExpiryDate->setEnabled(config.Expiry_Required);
    txtExpiry->clear();
    cmdProdDate->setEnabled(config.Production_Required);
    txtProdDate->clear();
    Set_Control_Enabled(txtSize, config.Size_Required);
    cmdSizeColorClass[0]->setEnabled(txtSize->isEnabled());
    Set_Control_Enabled(txtColor, config.Colour_Required);
    cmdSizeColorClass[1]->setEnabled(txtColor->isEnabled());
    Set_Control_Enabled(txtClass, config.Class_Required);
    cmdSizeColorClass[2]->setEnabled(txtClass->isEnabled());
    Set_Control_Enabled(cmdStockMatrix, config.Size_Required);
    Set_Control_Enabled(cboSupplier, config.Supplier_Required);
    Set_Control_Enabled(cboPPQpacking, config.Nonstandard_Pack);
    Set_Control_Enabled(txtPPQqty, config.Nonstandard_Pack);
    Set_Control_Enabled(cboCountry, config.Country_Origin_Required);
    cboSerialNo->setEnabled(Check_Serial_Flag(client(), item, QStringLiteral("T")));
    // Only a box the item uses gets its list read, which saves a database call for the others.
    if (cboLotNo->isEnabled())
        Load_Item_Control(cboLotNo, client(), item, QStringLiteral("L"));
    if (cboBatchNo->isEnabled())
        Load_Item_Control(cboBatchNo, client(), item, QStringLiteral("B"));
    m_form->headerPage()->fetchSellingPrice(cboItem->currentText(), mskUnitPrice);
    // A new line asks for the grade the item is kept in (received stock takes
    // the item's default grade); the customer's default grade serves an item
    // without one.
    cboGrade->setCurrentText(!config.Default_Grade.trimmed().isEmpty() ? config.Default_Grade : m_form->Customer_Default_Grade);
    const WholeLooseUnits units = Get_Whole_Loose_Units(client(), item);
    cboUOM->clear();
    // The whole unit is a list of one entry, selected at once. The loose unit is set as text in
    // its own box.
    cboUOM->addItem(units.whole);
    cboUOM->setCurrentIndex(0);
    Set_Combo_Text(cboUOM2, units.loose);
    keepLineProduct();
    // Comes after the grade is set, because the stock figures are fetched for the grade in the
    // box.
    if (SO_Inventory_Check)
        cboGrade_Click();
    // Only an item with sizes goes to the barcode lookup. The lookup is handed the boxes
    // themselves, so the filling is left to it.
    if (cmdSizeColorClass[0]->isEnabled()) {
        BarcodeTargets targets;
        targets.item = cboItem;
        targets.grade = cboGrade;
        targets.quantity = txtQty2;
        targets.size = txtSize;
        targets.colour = txtColor;
        targets.itemClass = txtClass;
        Fetch_Product_Barcode(client(), item, targets);
    }
    Set_Focus_Safe(txtQty2);
}

// Fills in the name and units without the rest of Item_Activate: the product is not locked, and
// the grade, dates and price stay as they are. Validate_SO_Line needs this, having just put the
// saved line's grade back.
void SOEntryLinesPage::showKeptItem(const QString &item)
{
    cboItemName->setCurrentText(Get_Product_Description(client(), item));
    const WholeLooseUnits units = Get_Whole_Loose_Units(client(), item);
    cboUOM->clear();
    cboUOM->addItem(units.whole);
    cboUOM->setCurrentIndex(0);
    Set_Combo_Text(cboUOM2, units.loose);
}

// Checks the code on leaving the box. A known item sets up the line and sends the cursor to the
// loose quantity. A scan calls this with the default argument, so an unknown scanned code empties
// the box.
void SOEntryLinesPage::cboItem_LostFocus(bool keepForCorrecting)
{
    const QString item = cboItem->currentText().trimmed();
    // While the item lookup is open the box has lost focus to it, and a half-typed code must not
    // be checked yet.
    if (Item_Lookup_Open || item.isEmpty())
        return;
    if (Matching_Product_Exists(client(), item)) {
        Item_Activate();
        Set_Focus_Safe(txtQty2);
        return;
    }
    Show_Message(QStringLiteral("Invalid Item Code"), client() + QStringLiteral(", ") + item, Msg::Critical);
    if (!keepForCorrecting) {
        cboItem->setCurrentText(QString());
        return;
    }
    // Typed and left: the code stays, selected, with the focus back in its
    // box once the move that left it is done (the Tab or click goes on after
    // the message closes).
    QTimer::singleShot(0, cboItem, [kept = QPointer<QComboBox>(cboItem)] {
        // The pointer is tested again after the focus call, because moving the focus can run other
        // handlers and the box may be gone by then.
        if (kept && Set_Focus_Safe(kept) && kept)
            selectBoxText(kept);
    });
}

// Refreshes the stock figures for the attributes now in the boxes and decides whether a customs
// lot may be entered. Other methods call it whenever those figures must be current, not just on a
// change of grade.
void SOEntryLinesPage::cboGrade_Click()
{
    if (!client().isEmpty() && !cboItem->currentText().trimmed().isEmpty()) {
        StockCriteria criteria;
        criteria.grade = cboGrade->currentText();
        criteria.lotNo = cboLotNo->currentText();
        criteria.batchNo = cboBatchNo->currentText();
        criteria.size = txtSize->text();
        criteria.colour = txtColor->text();
        criteria.itemClass = txtClass->text();
        // The order's customer is no stock filter: an order takes the client's
        // stock whoever it is held for, as the release allocates it.
        criteria.supplier = cboSupplier->currentText();
        criteria.packing = cboPPQpacking->currentText();
        criteria.warehouse = m_form->headerPage()->warehouse();
        Show_Item_Stock(m_form, client(), cboItem->currentText(), criteria);
    }
    const QString prefix = Globals().Bonded_Prefix;
    // Compares only as many characters as the prefix has. With a prefix of "BD", grade "BD1" opens
    // the customs lot and grade "A1" shuts it, unless the permit setting keeps it open for all
    // grades.
    Set_Control_Enabled(cboCustomLot, Custom_Lot_As_Permit || cboGrade->currentText().left(prefix.size()) == prefix);
}

// Serves both quantity boxes. The box passed in decides the unit used for rounding: the whole
// quantity goes by cboUOM, the loose one by cboUOM2.
void SOEntryLinesPage::txtQty_LostFocus(QLineEdit *box)
{
    roundQuantityToUnit(box, (box == txtQty ? cboUOM : cboUOM2)->currentText());
}

// Runs the checks in turn and saves if none stops it: product status, the customer's purchasing
// list, free stock, then the bonded grade. Each stop returns before the save, leaving the entries
// in place. The purchasing list and, without the advance order ban, the stock check can be passed
// by the user's answer.
void SOEntryLinesPage::Validate_SO_Line()
{
    const QString item = cboItem->currentText();
    const QString status = Get_Product_Status(m_form->cboClient->currentText(), item);
    if (status == u"BLOCK ALL") {
        titledBox(QStringLiteral("Item has been blocked from receiving and issuing.") + QStringLiteral("\r\r")
                + QStringLiteral("PLEASE INFORM SUPERVISOR."),
            Msg::Critical);
        return;
    }
    if (status == u"BLOCKED") {
        titledBox(QStringLiteral("Item has been blocked from issuing."), Msg::Critical);
        return;
    }
    if (!Stock_Owner_Valid(m_form->cboClient->currentText(), m_form->cboCustomer->currentText(), item)
        && askBox(QStringLiteral("Item is not in Customer Purchasing List.") + u'\r'
                   + QStringLiteral("Please update ELSE item may not be picked. Continue?"),
               Msg::OkCancel) != Msg::Ok) {
        Set_Focus_Safe(cboItem);
        return;
    }
    // Either setting turns the stock check on. What differs is the outcome: No_Advance_SO refuses
    // the line, while SO_Inventory_Check alone asks.
    if (No_Advance_SO || SO_Inventory_Check) {
        // Compared exactly: 0.7 free and 0.1 of the line's own make the 0.8 required.
        const Decimal required = Get_Unit_Qty(m_form->cboClient->currentText(), item, cboUOM->currentText(),
                                              Decimal::typed(txtQty->text()), cboUOM2->currentText(),
                                              Decimal::typed(txtQty2->text()));
        // A negative total ends the save here, with no message from this method.
        if (required.isNegative())
            return;
        // The figures may date from another item or grade. This call refreshes the free quantity
        // before its tag is read on the next line.
        cboGrade_Click();
        Decimal available = Decimal::typed(Tag(txtQtyFree));
        // Applies only to a line already stored. With 3 free and a stored quantity of 10, raising
        // the line to 12 passes against 13, while 14 is too much.
        if (!txtLineNo->text().trimmed().isEmpty())
            available += Loaded_Line_Qty;
        if (required > available) {
            const QString text = QStringLiteral("Required Qty (") + required.toString()
                + QStringLiteral(") is greater than Free Qty (") + Tag(txtQtyFree) + QStringLiteral(").");
            if (No_Advance_SO) {
                titledBox(text + QStringLiteral("\r\n\r\n") + QStringLiteral("Item Line not accepted as ADVANCE SALES ORDER is not allowed."),
                    Msg::Critical);
                return;
            }
            if (askBox(text + QStringLiteral(" Continue?"), Msg::YesNo | Msg::Question) != Msg::Yes)
                return;
            // This only informs. The line goes on to be saved after the message closes.
            if (!m_form->chkBackOrder->isChecked())
                titledBox(QStringLiteral("Warning! Back Order mode has not been assigned for this Sales Order. ")
                        + QStringLiteral("\r\n\r\n")
                        + QStringLiteral("You should release this Sales Order to the warehouse only after stocks for this item has been replenished.")
                        + QStringLiteral("\r\n")
                        + QStringLiteral("If you release this Sales Order now, this line item will be Closed immediately with zero ")
                        + QStringLiteral("or partial fulfillment, as there are insufficient stocks in the warehouse to fulfill it.")
                        + QStringLiteral("\r\n\r\n")
                        + QStringLiteral("If you still want to release the Sales Order immediately, you should consider enabling the 'Back Order' mode for this Sales Order."),
                    Msg::Information);
        }
    }
    const QString prefix = SO_Bonded_Prefix;
    // The order type is compared first, so other order types take any grade. With a prefix of
    // "BD", a BONDED order accepts "BD2" and refuses "A2".
    if (m_form->cboOrderType->currentText() == u"BONDED" && cboGrade->currentText().left(SO_Bonded_Prefix_Length) != prefix) {
        titledBox(QStringLiteral("Only bonded grade is allowed for BONDED order."), Msg::Critical);
        return;
    }
    // A refused line stays as entered, to be put right.
    const QString grade = cboGrade->currentText();
    if (!Update_SO_Line())
        return;
    const int top = grdSales->TopRow();
    const int lineNo = txtLineNo->text().trimmed().toInt();
    LoadSODetail(m_form->cboClient->currentText(), m_form->cboCustomer->currentText(), m_form->cboOrder->currentText());
    int newTop = top;
    if (lineNo == 0 && grdSales->Rows() >= 10)
        newTop = grdSales->Rows() - 9;
    if (newTop > 0 && newTop < grdSales->Rows())
        grdSales->setTopRow(newTop);
    // Uses the copy taken at the start of the method, since the save has cleared the line controls
    // by now.
    cboItem->setCurrentText(Clear_Item_After_Line ? QString() : item);
    // The item kept for the next line keeps the grade its line was saved
    // with (the item is not entered again, so nothing else would set it),
    // and shows its name and units beside it: never a code without its name.
    if (!Clear_Item_After_Line && !item.trimmed().isEmpty()) {
        cboGrade->setCurrentText(grade);
        showKeptItem(item.trimmed());
    }
    Clear_Stock_Fields(m_form);
    Set_Focus_Safe(cboItem);
}

// Sends the whole line to the database and returns true only when it was stored. Arguments are
// matched by position, so a new field must go in at the place the procedure expects.
// Validate_SO_Line holds the checks; calling this directly passes them by.
bool SOEntryLinesPage::Update_SO_Line()
{
    Procedure_Call_Text call(QStringLiteral("upd_SO_line"));
    auto field = [this](const char *column) { return m_line.text(QString::fromLatin1(column)); };
    // A receipt date that can be read goes as a date value. Text that cannot be read as a date is
    // passed on as it stands instead of being dropped.
    const QDate receipt = boxDate(field("receipt_date"));
    call.arg(m_form->cboClient->currentText(), C).arg(m_form->cboCustomer->currentText(), C)
        .arg(m_form->cboOrder->currentText(), C).arg(m_form->txtReference->text(), C).arg(txtLineNo->text(), N)
        .arg(field("Item_No"), C).arg(cboUOM->currentText(), C).arg(txtQty->text(), N)
        .arg(cboUOM2->currentText(), C).arg(txtQty2->text(), N).arg(m_form->headerPage()->currency(), C)
        .arg(field("unit_price"), N)
        .arg(receipt.isValid() ? QVariant(receipt) : QVariant(field("receipt_date")), DATE)
        .arg(field("Lot_No"), C).arg(field("Batch_No"), C).arg(field("Item_Size"), C)
        .arg(field("Item_Color"), C).arg(field("Item_Class"), C).arg(field("Grade"), C)
        .arg(field("Prod_Date"), DATE).arg(field("expiry_date"), DATE).arg(cboSupplier->currentText(), C)
        .arg(field("line_status"), C).arg(signedOnUserId(), C).arg(QStringLiteral("Y"), C)
        .arg(field("location_picked"), C).arg(field("custom_lot"), C)
        .arg(cboPallet->currentText() + Program().Pallet_Check_Suffix, C).arg(field("PPQ_Packing"), C)
        .arg(field("ppq_qty"), C).arg(field("user_defined"), C);
    // The six user-defined fields follow as single arguments, in number order, between the general
    // user field and the discount.
    for (int u = 1; u <= 6; ++u)
        call.arg(m_line.text(QStringLiteral("udf%1").arg(u)), C);
    call.arg(field("line_discount"), N).arg(field("line_gst"), N).arg(field("line_remark"), C)
        .arg(field("origin_country"), C).arg(cboSerialNo->currentText(), C);
    const QString sql = call.text();
    const Result_Protocol answer = Result_Protocol::of(ExecuteSQL(sql));
    if (!answer.answered) {
        // A call that failed was said by ExecuteSQL: nothing more is said.
        if (!answer.failed)
            Log_Runtime_Error(QStringLiteral("frmSOEntry.Update_SO_Line"), sql, -1,
                              QStringLiteral("No answer to the line save."), {}, {});
        return false;
    }
    // Any status other than 0 is a refusal. The line controls are not cleared, so the user can
    // correct the entries and save again.
    if (answer.SQLstatus != 0) {
        Show_Message(answer.sqlmsg, answer.sqlmsg2, Msg::Critical);
        return false;
    }
    Clear_SO_Line();
    // Set on saves outside a scan as well; txtBarcode_Enter resets it before it parses. It tells
    // that method that the line is already stored and needs no second save.
    Line_Saved_During_Scan = true;
    return true;
}

// Writes just the six user-defined fields of a stored line, leaving quantities and attributes
// alone. That is why it can stay in use when the rest of a line is locked. A line without a number
// has nothing to update.
void SOEntryLinesPage::cmdUDFUpdate_Click()
{
    if (txtLineNo->text().trimmed().isEmpty())
        return;
    Procedure_Call_Text call(QStringLiteral("sales_details_udf_update"));
    call.arg(m_form->cboClient->currentText(), C).arg(m_form->cboOrder->currentText(), C).arg(txtLineNo->text(), C);
    for (int u = 1; u <= 6; ++u)
        call.arg(m_line.text(QStringLiteral("udf%1").arg(u)), C);
    call.arg(signedOnUserId(), C);
    const Result_Protocol answer = Result_Protocol::of(ExecuteSQL(call.text()));
    if (!answer.answered)
        return;
    Show_Message(answer.sqlmsg, answer.sqlmsg2,
                 answer.SQLstatus == 0 ? Msg::Information : Msg::Critical);
}

// Stores a single named field of the line without the checks and the clearing of a full save. It
// does nothing until the order has a number.
void SOEntryLinesPage::Update_Line_Field(const QString &field, const QString &value)
{
    if (m_form->orderNo().isEmpty())
        return;
    Run_Procedure(Procedure_Call_Text(QStringLiteral("sales_details_field_update"))
                      .arg(signedOnUserId(), C)
                      .arg(m_form->cboClient->currentText(), C)
                      .arg(m_form->cboOrder->currentText(), C)
                      .arg(txtLineNo->text(), N)
                      .arg(field, C)
                      .arg(value, C));
}

void SOEntryLinesPage::cmdCustomLot_Click()
{
    Update_Line_Field(QStringLiteral("custom_lot"), cboCustomLot->currentText());
}

void SOEntryLinesPage::cmdStockQuery_Click()
{
    // A refusal keeps the cursor in the box it names.
    if (Select_From_Stock(Stock_Query_Method, QStringLiteral("Y"), false))
        Set_Focus_Safe(txtQty2);
}

// Opens the stock query filled from the line and carries the chosen stock back into the boxes. A
// true result means the query ran, not that something was chosen: closing it without a choice also
// returns true.
bool SOEntryLinesPage::Select_From_Stock(const QString &mode, const QString &itemRequired, bool passGrade)
{
    if (client().isEmpty()) {
        titledBox(QStringLiteral("Please specify Client Code."), Msg::Critical);
        return false;
    }
    // Only "N" lifts the need for an item, so a blank argument still requires one.
    if (itemRequired.trimmed() != u"N" && cboItem->currentText().trimmed().isEmpty()) {
        refuseAt(cboItem, QStringLiteral("Please specify Item Code."), Msg::Critical);
        return false;
    }
    QStringList request;
    // The request is a list of 22 texts read by position. Creating all of them first lets the
    // slots be set by index and leaves the unused ones blank.
    for (int i = 0; i < 22; ++i)
        request << QString();
    request[0] = m_form->cboClient->currentText();
    request[1] = cboItem->currentText();
    request[2] = QStringLiteral("frmSOEntry");
    request[3] = QStringLiteral("TRUE");
    request[4] = mode;
    request[5] = m_form->headerPage()->warehouse();
    request[6] = m_form->cboCustomer->currentText();
    request[7] = m_form->cboOrder->currentText();
    request[9] = cboLotNo->currentText();
    // Slots 8 and 20 stay blank unless the caller asks for the line's own grade and customs lot to
    // go along.
    if (passGrade) {
        request[8] = cboGrade->currentText();
        request[20] = cboCustomLot->currentText();
    }
    request[21] = m_form->headerPage()->warehouse();
    QStringList answer;
    // The grid is shut while the query is open, so a click on it cannot bring another line into
    // the controls that the answer is meant for.
    enableKeepingFocus(grdSales, false);
    Show_Stock_Query(request, answer);
    // The screen may have been closed while the query was up. From here the members must not be
    // touched in that case, so this returns before the grid is opened again.
    if (!letEventsRun(this))
        return false;
    enableKeepingFocus(grdSales, true);
    // Reads a slot of the answer, giving blank for a position beyond its end, so a short answer,
    // such as one left empty, is handled like blank fields.
    auto at = [&](int i) { return i < answer.size() ? answer.at(i) : QString(); };
    if (at(20) == u"SELECTED") {
        if (!at(0).isEmpty())
            cboGrade->setCurrentText(at(0));
        // The chosen quantity always goes into the tag but into the box only when that is empty.
        // With 5 typed and 8 chosen, the box stays at 5 and the tag holds 8.
        setTag(txtQty2, at(1));
        // The chosen stock's quantity is offered as the line's quantity.
        if (txtQty2->text().trimmed().isEmpty())
            txtQty2->setText(at(1));
        cboLotNo->setCurrentText(at(5));
        cboBatchNo->setCurrentText(at(6));
        txtExpiry->setText(at(7));
        txtProdDate->setText(at(8));
        txtColor->setText(at(9));
        txtSize->setText(at(10));
        txtClass->setText(at(11));
        cboCustomLot->setCurrentText(at(12));
        if (cboPPQpacking->isEnabled()) {
            cboPPQpacking->setCurrentText(at(15));
            txtPPQqty->setText(at(16));
        }
        // Slot 14 serves both cases: the mode of the query decides whether it is a location or a
        // pallet, and other modes leave it unused.
        if (mode == u"LOCATION")
            cboLocation->setCurrentText(at(14));
        else if (mode == u"PALLET")
            Set_Combo_Text(cboPallet, at(14));
        // Matters when the query was allowed to run without an item; an item already in the box is
        // kept.
        if (cboItem->currentText().trimmed().isEmpty())
            cboItem->setCurrentText(at(17));
        // The grade, lot and other filters may have changed just now, so the stock figures are
        // fetched again.
        cboGrade_Click();
    } else if (at(20) == u"GENERATE") {
        // This answer puts nothing in the line controls; only the grid is read again from the
        // stored order.
        LoadSODetail(m_form->cboClient->currentText(), m_form->cboCustomer->currentText(), m_form->cboOrder->currentText());
    }
    return true;
}

// Leaving the serial number: a line with a serial number is one loose unit.
// Passing over an empty box keeps the quantity typed for the line.
void SOEntryLinesPage::cboSerialNo_LostFocus()
{
    const bool serial = !cboSerialNo->currentText().isEmpty();
    if (serial) {
        txtQty->clear();
        txtQty2->setText(QStringLiteral("1"));
        setTag(txtQty2, QStringLiteral("1"));
    }
    // Emptying the serial box opens both quantities again, with whatever they held.
    setQuantityEnabled(!serial);
}

// The whole and the loose quantity make the line's quantity together: both
// are typed, or neither.
void SOEntryLinesPage::setQuantityEnabled(bool enabled)
{
    txtQty->setEnabled(enabled);
    txtQty2->setEnabled(enabled);
}

// Deletes the stored line in hand, provided its status is still WAITING. The status compared is
// the one shown on screen; the procedure's own answer has the last word.
void SOEntryLinesPage::SOLineRemove()
{
    // A new line (none chosen from the list) has nothing stored to remove.
    if (!lineChosenToDelete(txtLineNo->text()))
        return;
    if (txtLineStatus->text().trimmed() != u"WAITING") {
        titledBox(QStringLiteral("Error! Selected order line have been processed."), Msg::Critical);
        return;
    }
    const QString sql = Procedure_Call_Text(QStringLiteral("delete_SO_line"))
                        .arg(m_form->cboClient->currentText(), C)
                        .arg(m_form->cboCustomer->currentText(), C)
                        .arg(m_form->cboOrder->currentText(), C)
                        .arg(txtLineNo->text(), C)
                        .arg(cboItem->currentText(), C)
                        .arg(signedOnUserId(), C);
    const Result_Protocol answer = Result_Protocol::of(ExecuteSQL(sql));
    if (answer.answered) {
        // A negative status is a refusal and keeps the line in the controls. Zero or above counts
        // as removed and clears the form's entries.
        if (answer.SQLstatus < 0) {
            Show_Message(answer.sqlmsg, answer.sqlmsg2, Msg::Critical);
        } else {
            Show_Message(answer.sqlmsg, answer.sqlmsg2, Msg::Information);
            txtLineNo->clear();
            m_form->cmdClear();
        }
    }
    // The grid is read again whether or not the removal succeeded, so it shows what the database
    // now holds.
    LoadSODetail(m_form->cboClient->currentText(), m_form->cboCustomer->currentText(), m_form->cboOrder->currentText());
    Set_Focus_Safe(cboItem);
}

// Whether a line of the order still waits on back order (the lines grid's
// "Back Order" column).
bool SOEntryLinesPage::Back_Order_Open() const
{
    constexpr int backOrderColumn = 9;
    // Starts at 1 to pass over the heading row. One amount above zero is enough, and a grid
    // without lines gives false.
    for (int r = 1; r < grdSales->Rows(); ++r)
        if (Decimal::typed(grdSales->TextMatrix(r, backOrderColumn)) > Decimal())
            return true;
    return false;
}

// Asks the database to pick the line in hand alone. The button opens only after a grid click that
// left a line number above zero, and the grid is read again afterwards to show the result.
void SOEntryLinesPage::cmdPickLine_Click()
{
    const QString call = Procedure_Call_Text(QStringLiteral("pick_order_line_selected"))
                             .arg(m_form->cboClient->currentText(), C)
                             .arg(m_form->cboCustomer->currentText(), C)
                             .arg(m_form->cboOrder->currentText(), C)
                             .arg(txtLineNo->text(), C)
                             .arg(signedOnUserId(), C);
    const Result_Protocol answer = Result_Protocol::of(ExecuteSQL(call));
    // A refusal shows as one, never with the information icon.
    if (answer.answered)
        Show_Message(answer.sqlmsg, answer.sqlmsg2,
                     answer.SQLstatus < 0 ? Msg::Critical : Msg::Information);
    LoadSODetail(m_form->cboClient->currentText(), m_form->cboCustomer->currentText(), m_form->cboOrder->currentText());
}

// Reads the codes that mark each kind of value in the client's barcodes. They are gathered in a
// local set and stored in one go at the end. A blank client returns early and keeps the set
// already loaded.
void SOEntryLinesPage::Load_Data_Identifiers(const QString &clientCode)
{
    if (clientCode.trimmed().isEmpty())
        return;
    const QString group = QStringLiteral("CLIENT_APP_IDENTIFIER");
    // The group's parameters in one call.
    const ClientParameters parameters = Get_Client_Parameters(clientCode, QString(), group);
    auto param = [&](const char *code) { return parameters.value(group, QString::fromLatin1(code)); };
    salesorder::DataIdentifiers ids;
    ids.start = param("DATA_IDENTIFIER_START");
    ids.end = param("DATA_IDENTIFIER_END");
    // The order must match the field numbers of salesorder::DataIdentifiers, because the loop
    // below pairs them by index. A field added there needs its code at the same place here.
    const char *codes[] = {"DATA_IDENTIFIER_ITEM", "DATA_IDENTIFIER_QTY", "DATA_IDENTIFIER_PALLET",
                           "DATA_IDENTIFIER_LOT", "DATA_IDENTIFIER_BATCH", "DATA_IDENTIFIER_SIZE",
                           "DATA_IDENTIFIER_COLOR", "DATA_IDENTIFIER_CLASS", "DATA_IDENTIFIER_EXPIRY",
                           "DATA_IDENTIFIER_PRODUCTION"};
    for (int f = 0; f < salesorder::DataIdentifiers::FieldCount; ++f)
        ids.codes[f] = param(codes[f]);
    ids.saveAfterScan = param("DATA_IDENTIFIER_SAVE") == u"Y";
    Data_Identifier_Set = ids;
}

// Handles a whole scan: parse it, empty the box, save if that is still due, and put the cursor
// back for the next scan. The text is raised to capitals first, so the values reach the line boxes
// in capitals.
void SOEntryLinesPage::txtBarcode_Enter()
{
    Line_Saved_During_Scan = false;
    Parse_Qualified_Barcode(txtBarcode->text().toUpper());
    txtBarcode->clear();
    // Covers a scan that did not save its line while being parsed. With the client's
    // save-after-scan setting on, an item and a loose quantity above zero are enough here; the
    // form's save still runs its own checks for missing entries.
    if (!Line_Saved_During_Scan && Data_Identifier_Set.saveAfterScan && !cboItem->currentText().trimmed().isEmpty()
        && Decimal::typed(txtQty2->text()) > Decimal())
        m_form->cmdSave();
    Set_Focus_Safe(txtBarcode);
}

// Splits the scan at the start mark and hands the pieces on in their scanned order. If the item
// needs a lot and the pieces are item, quantity, lot, the first two return false and the third
// triggers the save.
void SOEntryLinesPage::Parse_Qualified_Barcode(const QString &scan)
{
    Line_Saved_During_Scan = false;
    for (const QString &piece : salesorder::splitQualifiedBarcode(scan, Data_Identifier_Set.start)) {
        // Once the scan has saved its line, the rest of it belongs to no line.
        if (Apply_Barcode_Field(piece))
            break;
    }
}

// Puts one piece of the scan into its box and tests whether the line is now complete. True means
// the save was called for, which ends the parsing; whether the line was stored is told by
// Line_Saved_During_Scan.
bool SOEntryLinesPage::Apply_Barcode_Field(const QString &field)
{
    QString value;
    switch (salesorder::matchBarcodeField(Data_Identifier_Set, field, &value)) {
    case salesorder::DataIdentifiers::Item:
        cboItem->setCurrentText(value);
        // Runs the same check as leaving the box by hand. For a known item this opens the boxes it
        // needs, which Scanned_Line_Complete then reads; it also empties the dates, so the item
        // should come before them in a barcode.
        cboItem_LostFocus();
        break;
    case salesorder::DataIdentifiers::Qty: txtQty2->setText(value); break;
    case salesorder::DataIdentifiers::Pallet: Set_Combo_Text(cboPallet, value); break;
    case salesorder::DataIdentifiers::Lot: cboLotNo->setCurrentText(value); break;
    case salesorder::DataIdentifiers::Batch: cboBatchNo->setCurrentText(value); break;
    case salesorder::DataIdentifiers::Size: txtSize->setText(value); break;
    case salesorder::DataIdentifiers::Color: txtColor->setText(value); break;
    case salesorder::DataIdentifiers::Class: txtClass->setText(value); break;
    case salesorder::DataIdentifiers::Expiry: txtExpiry->setText(value); break;
    case salesorder::DataIdentifiers::Production: txtProdDate->setText(value); break;
    default:
        Show_Message(QStringLiteral("Invalid barcode reading."), QStringLiteral("Please rescan/check barcode."), Msg::Critical);
        break;
    }
    if (!Scanned_Line_Complete())
        return false;
    // Reset just before the save so that the flag reflects this save alone; Update_SO_Line sets it
    // again when the line is stored.
    Line_Saved_During_Scan = false;
    m_form->cmdSave();
    return true;
}

// Tells whether the line has all that its item requires. It depends on Item_Activate having opened
// or shut the attribute boxes, so without an item it asks for one and returns false.
bool SOEntryLinesPage::Scanned_Line_Complete()
{
    if (cboItem->currentText().isEmpty()) {
        Show_Message(QStringLiteral("Please scan Item Code first."), QString(), Msg::Critical);
        return false;
    }
    // A shut box counts as filled, because the item does not use that attribute.
    auto filled = [](QWidget *control, const QString &text) { return !control->isEnabled() || !text.isEmpty(); };
    // An item with lot and expiry needs three entries: quantity, lot and expiry date. An item with
    // neither, and no other attribute in use, is complete as soon as the quantity is in.
    return !txtQty2->text().isEmpty() && filled(cboLotNo, cboLotNo->currentText())
        && filled(cboBatchNo, cboBatchNo->currentText())
        && (!cmdExpiryDate->isEnabled() || !txtExpiry->text().isEmpty())
        && (!cmdProdDate->isEnabled() || !txtProdDate->text().isEmpty()) && filled(txtSize, txtSize->text())
        && filled(txtColor, txtColor->text()) && filled(txtClass, txtClass->text());
}

} // namespace wms
