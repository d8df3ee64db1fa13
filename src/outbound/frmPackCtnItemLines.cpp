// The carton item packing screen's Details page: the items left to pack of
// the attached orders, the chosen carton's contents, moves by signed
// quantity with the refresh of the two rows touched, new cartons and
// pallets, and the cartons' and pallets' package data.
#include "outbound/PackDetailPage.h"
#include "outbound/frmPackCtnItem.h"
#include "core/NumberText.h"
#include "core/Messages.h"
#include "core/ResultSet.h"
#include "core/Session.h"
#include "outbound/ShipmentHelpers.h"


#include "core/ControlState.h"
#include "core/DateBoxes.h"
#include "core/Decimal.h"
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
#include "pickers/Numbering.h"
#include "session/SessionGlobals.h"

#include <QCoreApplication>
#include <QLineEdit>
#include <QPushButton>

namespace wms {

using namespace TypeCode;

namespace {

// Light green above 0, light yellow at 0, light red below.
QColor quantityColour(const Decimal &quantity)
{
    if (quantity > Decimal())
        return QColor(0x00, 0xFF, 0x00);
    if (quantity.isNegative())
        return QColor(0xFF, 0x00, 0x00);
    return QColor(0xFF, 0xFF, 0x00);
}

// Identifies a line by item, size, colour and class, in columns 0, 4, 5 and 6 of either grid. The
// overload for a result set must join the same four values in the same order, or a refreshed row
// is not found in its grid.
QString lineKey(const FlexGrid *grid, int row)
{
    return grid->TextMatrix(row, 0) + grid->TextMatrix(row, 4) + grid->TextMatrix(row, 5) + grid->TextMatrix(row, 6);
}

// Looks at the first row of the result alone, so the caller must have made sure there is one.
QString lineKey(const ResultSet &rows)
{
    return rows.text(0, u"Item_No") + rows.text(0, u"Item_Size") + rows.text(0, u"Item_Color")
         + rows.text(0, u"Item_Class");
}


} // namespace

// Reads the whole list for the client, customer and shipment number. Refresh_Order_Item_Line calls
// the same procedure with the item added to update a single row.
void PackDetailPage::Load_Order_Items()
{
    grdOrderItem->setRows(grdOrderItem->FixedRows());
    Load_Grid(grdOrderItem, Procedure_Call_Text(QStringLiteral("so_picked_shipment_no_get"))
                                .arg(cboClient->currentText(), C)
                                .arg(cboCustomer->currentText(), C)
                                .arg(cboShipmentNo->currentText(), C));
    // Row 0 is the heading, so the colouring of the quantity column starts at 1.
    for (int r = 1; r < grdOrderItem->Rows(); ++r)
        grdOrderItem->setCellBackColor(r, 2, quantityColour(Decimal::typed(grdOrderItem->TextMatrix(r, 2))));
    letWindowsRepaint();
}

void PackDetailPage::Load_Carton_Items()
{
    // The grid is emptied before the carton is tested, so with no carton chosen it shows no lines
    // instead of those of the carton shown before.
    grdCarton->setRows(grdCarton->FixedRows());
    if (cboCarton->currentText().trimmed().isEmpty())
        return;
    Load_Grid(grdCarton, Procedure_Call_Text(QStringLiteral("shipment_packing_detail_carton_get"))
                             .arg(cboClient->currentText(), C)
                             .arg(cboShipmentNo->currentText(), C)
                             .arg(cboCarton->currentText(), C));
}

// Copies the selected row of either grid into the item boxes, from which the moves are sent. A
// grid holding no more than its heading changes nothing.
void PackDetailPage::Take_Line(FlexGrid *grid)
{
    if (grid->Rows() <= 1)
        return;
    const int row = grid->Row();
    txtItem->setText(grid->TextMatrix(row, 0));
    txtSize->setText(grid->TextMatrix(row, 4));
    txtColor->setText(grid->TextMatrix(row, 5));
    txtClass->setText(grid->TextMatrix(row, 6));
    // The box takes the line's value as the workstation writes it, read back exactly.
    txtQty->setText(Decimal::typed(grid->TextMatrix(row, 2)).shown());
    // The tag remembers the line's full quantity while the clerk edits the box. For a line of 12
    // it stays 12, so a typed 15 is refused and a typed 5 accepted.
    setTag(txtQty, txtQty->text());
    txtUnitPrice->setText(Get_Item_Price(cboClient->currentText(), txtItem->text(), QStringLiteral("RETAIL")).shown());
}

void PackDetailPage::grdOrderItem_Click()
{
    Take_Line(grdOrderItem);
}

void PackDetailPage::grdCarton_Click()
{
    Take_Line(grdCarton);
}

// The click handler runs first because cmdAdd_Click takes item and quantity from the boxes. The
// box then holds the line's full quantity, so a double click moves all of it.
void PackDetailPage::grdOrderItem_DblClick()
{
    grdOrderItem_Click();
    cmdAdd_Click();
}

void PackDetailPage::grdCarton_DblClick()
{
    grdCarton_Click();
    cmdRemove_Click();
}

// Maps the price type to a column of the product read. The type is trimmed and upper-cased first,
// so " fob " gives fob_price, and a type not in the table, RETAIL included, gives retail_price.
Decimal PackDetailPage::Get_Item_Price(const QString &clientCode, const QString &item, const QString &priceType)
{
    static const QHash<QString, QString> columns = {{QStringLiteral("FOB"), QStringLiteral("fob_price")},
                                                    {QStringLiteral("EX-WORK"), QStringLiteral("ex_work_price")},
                                                    {QStringLiteral("LANDED"), QStringLiteral("landed_price")},
                                                    {QStringLiteral("EXPORT"), QStringLiteral("export_price")},
                                                    {QStringLiteral("DEALER"), QStringLiteral("dealer_price")}};
    const QString column = columns.value(priceType.trimmed().toUpper(), QStringLiteral("retail_price"));
    const auto rows = ExecuteSQL(Procedure_Call_Text(QStringLiteral("get_product_info")).arg(clientCode, C).arg(item, C));
    // An unknown product or an absent column gives a price of 0, with no message.
    if (!rows || rows->rowCount() == 0 || !rows->hasColumn(column))
        return Decimal();
    return Decimal::leading(rows->text(0, column));
}

// The typed quantity to move: an empty box moves nothing, and one that is no
// number or not above 0 is refused, never sent as a move of 0.
bool PackDetailPage::quantityToMove()
{
    // An empty box returns false before the number check is reached, so pressing a button with no
    // quantity does nothing.
    if (txtQty->text().trimmed().isEmpty() || !numberBoxesValid({txtQty}))
        return false;
    if (Decimal::typed(txtQty->text()) <= Decimal()) {
        refuseAt(txtQty, QStringLiteral("The quantity to pack must be more than 0."), QString(), Msg::Critical);
        return false;
    }
    return true;
}

// The row of "Item To Pack" holding the typed item (and its size and colour
// when typed): the chosen row when it does, else the first that does; -1 for none.
int PackDetailPage::typedItemRow() const
{
    const QString item = txtItem->text().trimmed();
    if (item.isEmpty())
        return -1;
    // An empty size or colour box matches any row, and case and outer blanks do not count. Item a1
    // with no size fits both A1 in M and A1 in L; with size L typed only the second fits.
    const auto holds = [&](int row) {
        const auto same = [&](int col, const QLineEdit *box) {
            return box->text().trimmed().isEmpty()
                || grdOrderItem->TextMatrix(row, col).trimmed().compare(box->text().trimmed(), Qt::CaseInsensitive) == 0;
        };
        return grdOrderItem->TextMatrix(row, 0).trimmed().compare(item, Qt::CaseInsensitive) == 0 && same(4, txtSize)
            && same(5, txtColor);
    };
    // The selected row is tried first because several rows can hold the same item, for instance
    // with different lots, and the clerk's choice among them must stand.
    const int chosen = grdOrderItem->Row();
    if (chosen >= 1 && chosen < grdOrderItem->Rows() && holds(chosen))
        return chosen;
    for (int row = 1; row < grdOrderItem->Rows(); ++row)
        if (holds(row))
            return row;
    return -1;
}

// Moves goods from the order list into the carton. The item comes from the boxes, while grade,
// class, batch, lots, dates and supplier come from the grid row, so the right row must be selected
// before any cell is read.
void PackDetailPage::cmdAdd_Click()
{
    if (grdOrderItem->Rows() <= 1 || refuseWhenClosed() || !quantityToMove())
        return;
    // A typed item packs from its own row, clicked or not.
    const int typed = typedItemRow();
    if (typed < 0) {
        Show_Message(QStringLiteral("Item not found among the items to pack."), txtItem->text(), Msg::Critical);
        return;
    }
    // When another row is selected, or the quantity was typed without a click, the tag does not
    // hold this row's quantity. The row is then selected and its quantity becomes the limit for
    // the check below.
    if (typed != grdOrderItem->Row() || Tag(txtQty).trimmed().isEmpty()) {
        grdOrderItem->setRow(typed);
        setTag(txtQty, grdOrderItem->TextMatrix(typed, 2));
    }
    // Equal quantities pass: with 12 on the row, 12 may be packed and 13 is refused.
    if (Decimal::typed(Tag(txtQty)) < Decimal::typed(txtQty->text())) {
        refuseAt(txtQty, QStringLiteral("Quanity to pack cannot be greater than available."), QString(), Msg::Critical);
        return;
    }
    const int row = grdOrderItem->Row();
    auto cell = [this, row](int c) { return grdOrderItem->TextMatrix(row, c); };
    Update_Carton_Line(Decimal::typed(txtQty->text()), cell(3), cell(6), cell(7), cell(8), cell(9), cell(10), cell(11),
                       cell(12));
    Update_Shipment_Package(false);
}

// Takes goods out of the carton by the same update as packing, with the quantity negated. The
// limit is the quantity Take_Line stored from the carton row.
void PackDetailPage::cmdRemove_Click()
{
    if (grdCarton->Rows() <= 1 || refuseWhenClosed() || !quantityToMove())
        return;
    if (Decimal::typed(Tag(txtQty)) < Decimal::typed(txtQty->text())) {
        refuseAt(txtQty, QStringLiteral("Quanity to pack cannot be greater than available."), QString(), Msg::Critical);
        return;
    }
    const int row = grdCarton->Row();
    auto cell = [this, row](int c) { return grdCarton->TextMatrix(row, c); };
    // A typed 5 is sent as -5; quantityToMove has made sure that the typed number is above 0, so
    // the sign cannot turn round.
    Update_Carton_Line(-Decimal::typed(txtQty->text()), cell(3), cell(6), cell(7), cell(8), cell(9), cell(10), cell(11),
                       cell(12));
}

// Packs straight from the boxes without looking at a row of either grid, which is why the batch,
// lots, dates and supplier go out empty.
void PackDetailPage::txtQty_Enter()
{
    if (refuseWhenClosed() || !quantityToMove())
        return;
    Update_Carton_Line(Decimal::typed(txtQty->text()), QStringLiteral("01"), QString(), QString(), QString(), QString(),
                       QString(), QString(), QString());
}

// Gives the quantity for scans, where the sign button decides the direction: 5 stays 5 under plus
// and becomes -5 under minus.
Decimal PackDetailPage::signedQuantity() const
{
    const Decimal quantity = Decimal::typed(txtQty->text());
    return cmdPlusMinus->text() == u"-" ? -quantity : quantity;
}

// Every move on this page, by button, quantity box or scan, ends here. A positive quantity packs
// into the chosen carton and a negative one takes out. Item, size, colour and barcode are read
// from the boxes, so callers must fill them before the call and clear them after it.
void PackDetailPage::Update_Carton_Line(const Decimal &quantity, const QString &grade, const QString &itemClass,
                                        const QString &batch, const QString &lot, const QString &customLot,
                                        const QString &expiry, const QString &production, const QString &supplier,
                                        const QString &pallet)
{
    // A class given by the caller wins; callers that have none pass an empty string and the class
    // box is used.
    const QString lineClass = itemClass.trimmed().isEmpty() ? txtClass->text() : itemClass;
    Procedure_Call_Text call(QStringLiteral("shipment_packing_detail_carton_update"));
    // The arguments are told apart by position alone, so their order must stay. The pallet comes
    // last and is added just when there is one, giving 18 arguments instead of 17.
    call.arg(signedOnUserId(), C)
        .arg(cboClient->currentText(), C)
        .arg(cboShipmentNo->currentText(), C)
        .arg(cboCarton->currentText(), C)
        .arg(txtItem->text(), C)
        .arg(quantity.toVariant(), N)
        .arg(grade, C)
        .arg(txtSize->text(), C)
        .arg(txtColor->text(), C)
        .arg(lineClass, C)
        .arg(batch, C)
        .arg(lot, C)
        .arg(customLot, C)
        .arg(expiry, DATE)
        .arg(production, DATE)
        .arg(supplier, C)
        .arg(txtBarcode->text(), C);
    // A qualified scan names the pallet its carton stands on.
    if (!pallet.trimmed().isEmpty())
        call.arg(pallet, C);
    const Result_Protocol answer = Result_Protocol::of(ExecuteSQL(call));
    // Without an answer nothing on the screen changes, and the quantity stays in its box.
    if (!answer.answered)
        return;
    // A negative status is shown to the clerk, and the rows are still read again, so the grids
    // show what the database holds after the call.
    if (answer.SQLstatus < 0)
        Show_Message(answer.sqlmsg, answer.sqlmsg2, Msg::Critical);
    // The header's order list reads its packed quantities again when shown.
    m_form->Orders_Stale = true;
    // Both refreshes look their row up by the item boxes, so they have to run before a caller
    // empties those.
    Refresh_Order_Item_Line();
    Refresh_Carton_Line();
    txtQty->clear();
    setTag(txtQty, QString());
}

// Reads one line again and writes it into its row, which spares reloading the list after each
// move. If the read returns nothing, the grid stays as it is.
void PackDetailPage::Refresh_Order_Item_Line()
{
    const auto rows = ExecuteSQL(Procedure_Call_Text(QStringLiteral("so_picked_shipment_no_get"))
                                     .arg(cboClient->currentText(), C)
                                     .arg(cboCustomer->currentText(), C)
                                     .arg(cboShipmentNo->currentText(), C)
                                     .arg(txtItem->text(), C)
                                     .arg(txtSize->text(), C)
                                     .arg(txtColor->text(), C)
                                     .arg(txtClass->text(), C));
    if (!rows || rows->rowCount() == 0)
        return;
    const QString key = lineKey(*rows);
    const Decimal quantity = Decimal::leading(rows->text(0, u"Qty"));
    for (int r = 1; r < grdOrderItem->Rows(); ++r) {
        if (lineKey(grdOrderItem, r) != key)
            continue;
        // The quantity is taken from the database, not worked out from the one on the screen, so
        // packing done elsewhere shows here as well.
        grdOrderItem->setTextMatrix(r, 2, quantity.shown());
        // Its picked and packed quantities as a whole read shows them.
        for (const auto &[column, name] : {std::pair{14, u"qty_picked"}, std::pair{15, u"qty_packed"}})
            if (column < grdOrderItem->Cols() && rows->columnIndex(name) >= 0)
                grdOrderItem->setTextMatrix(r, column, shownCellText(*rows, 0, rows->columnIndex(name)));
        // The row is selected so that it stays the current one for the next move, and its colour
        // follows the new quantity.
        grdOrderItem->setRow(r);
        grdOrderItem->setCol(2);
        grdOrderItem->setCellBackColor(r, 2, quantityColour(quantity));
        return;
    }
}

// Three outcomes: the line is in the grid and gets its new quantity, it is new to the carton and
// is added at the end, or the read finds nothing and the whole carton is loaded again.
void PackDetailPage::Refresh_Carton_Line()
{
    // With no carton chosen, Load_Carton_Items just empties the grid.
    if (cboCarton->currentText().trimmed().isEmpty()) {
        Load_Carton_Items();
        return;
    }
    const auto rows = ExecuteSQL(Procedure_Call_Text(QStringLiteral("shipment_packing_detail_carton_get"))
                                     .arg(cboClient->currentText(), C)
                                     .arg(cboShipmentNo->currentText(), C)
                                     .arg(cboCarton->currentText(), C)
                                     .arg(txtItem->text(), C)
                                     .arg(txtSize->text(), C)
                                     .arg(txtColor->text(), C)
                                     .arg(txtClass->text(), C));
    // Nothing is returned, for example, when the last piece of an item has been taken out. The
    // full reload then drops the row.
    if (!rows || rows->rowCount() == 0) {
        Load_Carton_Items();
        return;
    }
    const QString key = lineKey(*rows);
    for (int r = 1; r < grdCarton->Rows(); ++r) {
        if (lineKey(grdCarton, r) == key) {
            grdCarton->setTextMatrix(r, 2, Decimal::leading(rows->text(0, u"Qty")).shown());
            letWindowsRepaint();
            return;
        }
    }
    // Rows count from 0, so the old row count is the index of the new row: with a heading and two
    // lines, the count is 3 and the new line becomes row 3.
    const int row = grdCarton->Rows();
    grdCarton->setRows(row + 1);
    // The order here is the grid's column order. cmdRemove_Click reads grade, class, batch, lots,
    // dates and supplier back by these positions, and lineKey uses 0, 4, 5 and 6, so a change must
    // be made in all of them.
    const QStringList columns = {QStringLiteral("Item_No"), QStringLiteral("UOM"),       QStringLiteral("Qty"),
                                 QStringLiteral("Grade"),   QStringLiteral("Item_Size"), QStringLiteral("Item_Color"),
                                 QStringLiteral("Item_Class"), QStringLiteral("batch"),  QStringLiteral("lot"),
                                 QStringLiteral("custom_lot"), QStringLiteral("Expiry"), QStringLiteral("Prod_Date"),
                                 QStringLiteral("Supplier")};
    for (int c = 0; c < columns.size() && c < grdCarton->Cols(); ++c)
        grdCarton->setTextMatrix(row, c, shownCellText(*rows, 0, rows->columnIndex(columns[c])));
    letWindowsRepaint();
}

// The caption itself is the state that signedQuantity reads. Focus goes to the barcode box so that
// the next scan uses the new sign.
void PackDetailPage::cmdPlusMinus_Click()
{
    cmdPlusMinus->setText(cmdPlusMinus->text() == u"+" ? QStringLiteral("-") : QStringLiteral("+"));
    Set_Focus_Safe(txtBarcode);
}

// Draws the next carton number for the client's working warehouse. The closed check comes first,
// so a refused click uses up no number, and an empty number leaves the chosen carton as it is.
void PackDetailPage::cmdNewCarton_Click()
{
    if (client().isEmpty() || refuseWhenClosed())
        return;
    const QString number = Get_Next_Document_Id(shipment::workingWarehouse(client()), QStringLiteral("CARTON NO")).trimmed();
    if (number.isEmpty())
        return;
    Choose_Carton(number);
}

void PackDetailPage::cmdNewPallet_Click()
{
    if (client().isEmpty() || refuseWhenClosed())
        return;
    const QString number = Fetch_Next_Pallet_No(cboClient->currentText(), cboCustomer->currentText()).trimmed();
    if (number.isEmpty())
        return;
    // The check suffix is cut from the end: with a suffix length of 1, 1234567 is listed as
    // 123456.
    Choose_Pallet(number.left(number.size() - Globals().Pallet_Check_Suffix_Length));
}

// Lists a carton when new and selects it, which reads its package data and contents.
void PackDetailPage::Choose_Carton(const QString &carton)
{
    if (cboCarton->findText(carton) < 0)
        cboCarton->addItem(carton);
    Find_In_List(carton, cboCarton);
    // Called directly so that the package data and contents are read for this carton at this
    // point, before a line is packed into it.
    cboCarton_Click();
}

// Lists and selects the pallet but does not itself read its measures; cboPallet_LostFocus does
// that.
void PackDetailPage::Choose_Pallet(const QString &pallet)
{
    if (cboPallet->findText(pallet) < 0)
        cboPallet->addItem(pallet);
    Find_In_List(pallet, cboPallet);
}

// The package data goes first and may also switch the pallet box to the carton's stored pallet;
// the contents follow.
void PackDetailPage::cboCarton_Click()
{
    Load_Package_Dimensions(QStringLiteral("BOX"), cboCarton->currentText());
    Load_Carton_Items();
}

void PackDetailPage::cboPallet_LostFocus()
{
    // Cleared up front because Load_Package_Dimensions leaves m_pallet alone when the pallet has
    // no data. Without this, the measures of the pallet shown before would stay.
    m_pallet.clear();
    const QString pallet = cboPallet->currentText().trimmed();
    if (pallet.isEmpty())
        return;
    // A typed pallet that is not in the list is accepted as a new one and added.
    if (!Find_In_List(pallet, cboPallet)) {
        cboPallet->addItem(pallet);
        Find_In_List(pallet, cboPallet);
    }
    Load_Package_Dimensions(QStringLiteral("PALLET"), cboPallet->currentText());
}

// Serves cartons and pallets with one read, told apart by the package type. Anything other than
// PALLET is treated as a carton.
void PackDetailPage::Load_Package_Dimensions(const QString &packageType, const QString &packageNo)
{
    const auto rows = ExecuteSQL(Procedure_Call_Text(QStringLiteral("shipment_packing_package_get"))
                                     .arg(cboClient->currentText(), C)
                                     .arg(cboShipmentNo->currentText(), C)
                                     .arg(packageType, C)
                                     .arg(packageNo, C));
    if (!rows || rows->rowCount() == 0) {
        // A carton without package data starts with none: it is never saved
        // with the measures of the carton shown before. Its pallet stays chosen.
        if (packageType != u"PALLET") {
            m_box.clear();
            cboShipPacking->setCurrentIndex(-1);
            cboShipPacking->setCurrentText(QString());
        }
        return;
    }
    if (packageType != u"PALLET") {
        m_box.load(*rows);
        cboShipPacking->setCurrentText(rows->text(0, u"ship_packing"));
        // The pallet stored with the carton becomes the chosen one, and is put at the top of the
        // list if it was not there.
        const QString pallet = rows->text(0, u"pallet_no");
        if (!Find_In_List(pallet, cboPallet)) {
            cboPallet->insertItem(0, pallet);
            cboPallet->setCurrentIndex(0);
        }
    }
    // Reached for both types: a carton's row fills the pallet measures as well as its own, so no
    // second read is needed for its pallet.
    m_pallet.load(*rows);
}

} // namespace wms
