// The packing list screen's packing frame: the chosen order line, the pallet
// and package it goes into with their measures, saving a packing line and
// the lines already packed in the chosen package.
#include "outbound/frmPackDespatch.h"
#include "core/NumberBox.h"
#include "core/ControlState.h"
#include "core/NumberText.h"
#include "core/Messages.h"
#include "core/ResultSet.h"
#include "core/Session.h"

#include "outbound/ShipmentHelpers.h"

#include "core/DateBoxes.h"
#include "core/Decimal.h"
#include "core/Executor.h"
#include "core/FlexGrid.h"
#include "core/LookupCombo.h"
#include "core/ScreenKit.h"
#include "core/SqlValue.h"
#include "core/Tag.h"
#include "core/ValueHelpers.h"
#include "pickers/GridFill.h"
#include "pickers/Numbering.h"
#include "session/SessionGlobals.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStringList>
#include <QVBoxLayout>

namespace wms {

using namespace TypeCode;
using namespace shipment;

// Builds the packing frame and carries one order line into a pallet and package. Clicking an order
// line fills the item boxes and their tags, the pallet and package boxes bring their stored
// measures, and Save_Packing_Line sends all of it with the header and transport data in one call.
// Adding or removing a line then rereads both grids, so they show what the database holds. The
// tags of txtItem and txtUOM carry the order line and record number, which the user does not see.
void frmPackDespatch::buildPacking()
{
    fraPacking = makeNamed<QGroupBox>(this, QStringLiteral("fraPacking"));
    auto *v = new QVBoxLayout(fraPacking);
    grdOrderItem = makeNamed<FlexGrid>(fraPacking, QStringLiteral("grdOrderItem"));
    grdCarton = makeNamed<FlexGrid>(fraPacking, QStringLiteral("grdCarton"));
    auto line = [this](const char *name, const QString &tip = {}) {
        return makeLineEdit(fraPacking, QString::fromLatin1(name), 0, tip);
    };
    txtItem = line("txtItem");
    txtUOM = line("txtUOM");
    // The item and unit come from the chosen order line alone; typing over them would part them
    // from the tags that identify that line.
    for (QLineEdit *e : {txtItem, txtUOM})
        makeReadOnly(e);
    txtQty = line("txtQty");
    takeNumbersOnly(txtQty);
    cboPallet = makeCombo(fraPacking, QStringLiteral("cboPallet"));
    cboCarton = makeCombo(fraPacking, QStringLiteral("cboCarton"));
    cboShipPack = makeCombo(fraPacking, QStringLiteral("cboShipPack"));
    for (LookupCombo *c : {cboPallet, cboCarton, cboShipPack})
        upperCaseTyping(c);
    txtPltHeight = line("txtPltHeight");
    txtPltDepth = line("txtPltDepth");
    txtPltWidth = line("txtPltWidth");
    txtPltWeight = line("txtPltWeight");
    txtBoxHeight = line("txtBoxHeight");
    txtBoxDepth = line("txtBoxDepth");
    txtBoxWidth = line("txtBoxWidth");
    txtBoxWeight = line("txtBoxWeight");
    // The bound names serve twice: they are the columns read from the package answer and the keys
    // by which Save_Packing_Line asks for the texts. Renaming one means changing it in both
    // places.
    m_pallet.bind(txtPltHeight, QStringLiteral("plt_height"))
        .bind(txtPltDepth, QStringLiteral("plt_depth"))
        .bind(txtPltWidth, QStringLiteral("plt_width"))
        .bind(txtPltWeight, QStringLiteral("plt_weight"));
    m_box.bind(txtBoxHeight, QStringLiteral("box_height"))
        .bind(txtBoxDepth, QStringLiteral("box_depth"))
        .bind(txtBoxWidth, QStringLiteral("box_width"))
        .bind(txtBoxWeight, QStringLiteral("box_weight"));
    txtNumPack = line("txtNumPack", QStringLiteral("Number of Packages"));
    takeNumbersOnly(txtNumPack);
    cmdNewPallet = makeButton(fraPacking, "cmdNewPallet", QStringLiteral("New Pallet"),
                                    QStringLiteral("Next Pallet Number"));
    cmdAdd = makeButton(fraPacking, "cmdAdd", QStringLiteral("Add"), QStringLiteral("Add To Carton"));
    cmdRemove = makeButton(fraPacking, "cmdRemove", QStringLiteral("Remove"),
                                 QStringLiteral("Remove from Carton"));

    auto *g = new QGridLayout;
    addField(g, 0, 0, QStringLiteral("Item Code"), txtItem);
    addField(g, 0, 1, QStringLiteral("UOM"), txtUOM);
    addField(g, 0, 2, QStringLiteral("Quantity"), txtQty);
    addField(g, 1, 0, QStringLiteral("Pallet Number"), cboPallet);
    g->addWidget(cmdNewPallet, 1, 2);
    addField(g, 1, 2, QStringLiteral("Package Number"), cboCarton);
    g->addWidget(txtNumPack, 1, 6);
    addField(g, 2, 0, QStringLiteral("Plt Height"), txtPltHeight);
    addField(g, 2, 1, QStringLiteral("Plt Depth"), txtPltDepth);
    addField(g, 2, 2, QStringLiteral("Plt Width"), txtPltWidth);
    addField(g, 2, 3, QStringLiteral("Plt Weight"), txtPltWeight);
    addField(g, 3, 0, QStringLiteral("Box Height"), txtBoxHeight);
    addField(g, 3, 1, QStringLiteral("Box Depth"), txtBoxDepth);
    addField(g, 3, 2, QStringLiteral("Box Width"), txtBoxWidth);
    addField(g, 3, 3, QStringLiteral("Box Weight"), txtBoxWeight);
    addField(g, 4, 0, QStringLiteral("Ship Packing"), cboShipPack);
    auto *moves = new QHBoxLayout;
    moves->addStretch(1);
    moves->addWidget(cmdAdd);
    moves->addWidget(cmdRemove);
    v->addWidget(grdOrderItem, 1);
    v->addLayout(g);
    v->addLayout(moves);
    v->addWidget(grdCarton, 1);
}

// Empties the tags along with the texts, because Save_Packing_Line sends the tags as the order
// line and record number and would otherwise still name the former line.
void frmPackDespatch::clearOrderLine()
{
    for (QLineEdit *e : {txtItem, txtUOM, txtQty})
        e->clear();
    setTag(txtItem, QString());
    setTag(txtUOM, QString());
}

// Order line -------------------------------------------------------------------------

void frmPackDespatch::grdOrderItem_Click()
{
    // The title row counts as a row, so fewer than 2 rows means an empty list and row 0 is the
    // title.
    if (grdOrderItem->Rows() < 2 || grdOrderItem->Row() < 1)
        return;
    Previous_Item_Row = Highlight_Grid_Row(Previous_Item_Row, grdOrderItem);
    const int r = grdOrderItem->Row();
    // The columns follow the list in Load_Order_Lines: 0 is the order line, 2 the record number, 3
    // the item, 4 the unit and 5 the pending quantity. The first two are kept as tags for saving.
    setTag(txtItem, grdOrderItem->TextMatrix(r, 0));
    txtItem->setText(grdOrderItem->TextMatrix(r, 3));
    txtUOM->setText(grdOrderItem->TextMatrix(r, 4));
    setTag(txtUOM, grdOrderItem->TextMatrix(r, 2));
    // The whole pending quantity is proposed; the user may lower it to pack the line over several
    // packages.
    txtQty->setText(grdOrderItem->TextMatrix(r, 5));
}

// Pallets and packages ------------------------------------------------------------------

void frmPackDespatch::cmdNewPallet_Click()
{
    const QString client = cboClient->currentText().trimmed();
    if (client.isEmpty())
        return;
    QString pallet = Fetch_Next_Pallet_No(cboClient->currentText(), QString()).trimmed();
    if (pallet.isEmpty())
        return;
    // The check suffix is cut off the fetched number: with a suffix length of 2, PLT00123 is
    // listed as PLT001. The length is held to the size of the number, so a shorter one becomes
    // empty.
    pallet.chop(qMin<qsizetype>(Globals().Pallet_Check_Suffix_Length, pallet.size()));
    chooseListed(cboPallet, pallet);
}

void frmPackDespatch::cboPallet_LostFocus()
{
    // The measures go first, so an emptied pallet box does not keep those of the pallet named
    // before.
    m_pallet.clear();
    const QString pallet = cboPallet->currentText().trimmed();
    if (pallet.isEmpty())
        return;
    chooseListed(cboPallet, pallet);
    Load_Package_Data(QStringLiteral("PALLET"), pallet);
}

// Reads the measures alone; the package's lines are listed when the box is left, or by
// Load_Packing after it calls this.
void frmPackDespatch::cboCarton_Click()
{
    Load_Package_Data(QStringLiteral("BOX"), cboCarton->currentText());
}

void frmPackDespatch::cboCarton_LostFocus()
{
    // Measures and lines of the former package are removed before the blank check, so an emptied
    // box leaves none of them behind.
    m_box.clear();
    resetGrid(grdCarton);
    Previous_Carton_Row = 0;
    const QString carton = cboCarton->currentText().trimmed();
    if (carton.isEmpty())
        return;
    chooseListed(cboCarton, carton);
    Load_Package_Data(QStringLiteral("BOX"), carton);
    Load_Carton_Lines();
}

// Reads the stored measures of one package, where kind is PALLET or BOX and number is looked up
// within the packing in the header. A failed call is treated like an unknown package: the measures
// of that kind are emptied.
void frmPackDespatch::Load_Package_Data(const QString &kind, const QString &number)
{
    const auto rows = ExecuteSQL(Procedure_Call_Text(QStringLiteral("shipment_packing_package_get"))
                                     .arg(cboClient->currentText(), C)
                                     .arg(cboPacking->currentText(), C)
                                     .arg(kind, C)
                                     .arg(number, C));
    if (!rows || rows->rowCount() == 0) {
        // A new carton or pallet shows no measures of the one chosen before.
        if (kind != u"PALLET") {
            m_box.clear();
            // A new carton is one package until told otherwise (as stored).
            txtNumPack->setText(QStringLiteral("1"));
        } else {
            m_pallet.clear();
        }
        return;
    }
    if (kind != u"PALLET") {
        m_box.load(*rows);
        txtNumPack->setText(cellText(rows, u"num_pack"));
        cboShipPack->setCurrentText(cellText(rows, u"ship_packing"));
        // A stored package brings its pallet with it. One without a pallet leaves the pallet box
        // as it is.
        if (const QString pallet = cellText(rows, u"pallet_no").trimmed(); !pallet.isEmpty())
            chooseListed(cboPallet, pallet, true);
    }
    // This runs for both kinds, so a box answer also fills the pallet measures from its own plt_
    // columns, while a pallet answer leaves the box measures alone.
    m_pallet.load(*rows);
}

void frmPackDespatch::Load_Carton_Lines()
{
    // The grid is emptied before the blank check and the call, so neither a blank package nor a
    // failed read leaves another package's lines on view.
    resetGrid(grdCarton);
    Previous_Carton_Row = 0;
    if (cboCarton->currentText().trimmed().isEmpty())
        return;
    const auto rows = ExecuteSQL(Procedure_Call_Text(QStringLiteral("shipment_packing_detail_get"))
                                     .arg(cboClient->currentText(), C)
                                     .arg(cboPacking->currentText(), C)
                                     .arg(cboCarton->currentText(), C));
    // cmdRemove_Click reads column 0 as the line number and column 4 as the item, so these
    // positions must stay.
    static const char16_t *const columns[] = {u"Line_No", u"Order_No", u"order_line", u"Rec_Num", u"Item_No",
                                              u"UOM", u"Qty", u"Grade", u"batch", u"lot", u"Expiry", u"Prod_Date",
                                              u"Item_Size", u"Item_Color", u"Item_Class", u"Supplier", u"custom_lot"};
    for (int r = 0; rows && r < rows->rowCount(); ++r) {
        QStringList cells;
        for (const char16_t *name : columns)
            cells << (rows->hasColumn(name) ? shownCellText(*rows, r, rows->columnIndex(name)) : QString());
        grdCarton->AddItem(cells.join(u'\t'));
    }
    fixTitleRow(grdCarton);
}

void frmPackDespatch::grdCarton_Click()
{
    if (grdCarton->Rows() < 2 || grdCarton->Row() < 1)
        return;
    // The highlighted row is also the choice cmdRemove_Click works on.
    Previous_Carton_Row = Highlight_Grid_Row(Previous_Carton_Row, grdCarton);
}

// Saving and removing packing lines ----------------------------------------------------------

// A packing line needs a quantity above 0 that reads as a number.
bool frmPackDespatch::quantityReady(bool tell)
{
    const QString qty = txtQty->text().trimmed();
    // The tell flag governs the message for an empty box alone; a quantity of 0 or less is
    // reported either way.
    if (qty.isEmpty()) {
        if (tell)
            refuseAt(txtQty, QStringLiteral("Please enter the quantity to pack."), Msg::Critical);
        return false;
    }
    if (!numberBoxesValid({txtQty}))
        return false;
    // Zero and negative numbers are refused here: 0 and -3 fail, 0.5 passes. The check for a
    // readable number comes first, so this comparison works on a real value.
    if (Decimal::typed(qty) <= Decimal()) {
        refuseAt(txtQty, QStringLiteral("The quantity to pack must be more than 0."), Msg::Critical);
        return false;
    }
    return true;
}

// Sends the chosen line with the packing's header, transport data and measures, and returns true
// once the database has accepted it. It does not check the quantity itself, so callers run
// quantityReady first. The arguments go by position, and their order must stay that of the
// procedure.
bool frmPackDespatch::Save_Packing_Line()
{
    const Transport &t = Packing_Transport;
    const Result_Protocol answer = Result_Protocol::of(ExecuteSQL(Procedure_Call_Text(QStringLiteral("shipment_packing_update"))
                                     .arg(cboClient->currentText(), C)
                                     .arg(cboPacking->currentText(), C)
                                     .arg(cboCustomer->currentText(), C)
                                     .arg(0, N)
                                     .arg(dtpDate, DATE)
                                     .arg(orderType(), C)
                                     .arg(cboOrderNo->currentText(), C)
                                     .arg(Tag(txtItem), N)
                                     .arg(t.Carrier, C)
                                     .arg(t.Route, C)
                                     .arg(t.Vehicle, C)
                                     .arg(t.Driver, C)
                                     .arg(t.Despatch_Date, DATE)
                                     .arg(t.Ship_Mode, C)
                                     .arg(t.AWB_No, C)
                                     .arg(t.HAWB_No, C)
                                     .arg(t.BL_No, C)
                                     .arg(t.Vessel, C)
                                     .arg(t.Voyage, C)
                                     .arg(t.Container, C)
                                     .arg(cboPallet->currentText(), C)
                                     .arg(m_pallet.text(QStringLiteral("plt_height")), C)
                                     .arg(m_pallet.text(QStringLiteral("plt_depth")), C)
                                     .arg(m_pallet.text(QStringLiteral("plt_width")), C)
                                     .arg(m_pallet.text(QStringLiteral("plt_weight")), C)
                                     .arg(cboCarton->currentText(), C)
                                     .arg(txtNumPack->text(), C)
                                     .arg(m_box.text(QStringLiteral("box_height")), C)
                                     .arg(m_box.text(QStringLiteral("box_depth")), C)
                                     .arg(m_box.text(QStringLiteral("box_width")), C)
                                     .arg(m_box.text(QStringLiteral("box_weight")), C)
                                     .arg(cboShipPack->currentText(), C)
                                     .arg(txtItem->text(), C)
                                     .arg(Tag(txtUOM), N)
                                     .arg(txtQty->text(), N)
                                     .arg(txtRemark->text(), C)
                                     .arg(signedOnUserId(), C)));
    // With no answer there is no message to show from it, so the method just reports failure and
    // leaves the entry as typed.
    if (!answer.answered)
        return false;
    if (answer.SQLstatus != 0) {
        Show_Message(answer.sqlmsg, answer.sqlmsg2, Msg::Critical);
        return false;
    }
    // The number comes back from the database, which numbers a new packing. Putting it in the box
    // makes the next line join this packing instead of starting another.
    cboPacking->setCurrentText(answer.text(u"shipment_no"));
    Show_Status(answer.text(u"Status"));
    // The entry is emptied after success, so pressing Add again finds no quantity and does not
    // send the same line twice.
    txtQty->clear();
    setTag(txtItem, QString());
    txtItem->clear();
    txtUOM->clear();
    return true;
}

void frmPackDespatch::cmdSave()
{
    if (quantityReady(true))
        Save_Packing_Line();
}

void frmPackDespatch::cmdAdd_Click()
{
    // An empty quantity ends the click without a message, unlike cmdSave, which asks for one.
    if (txtQty->text().trimmed().isEmpty() || !quantityReady(true))
        return;
    Save_Packing_Line();
    // The row is remembered before the reread, which empties the grid and with it the current row.
    const int row = grdOrderItem->Row();
    Load_Order_Lines();
    Load_Carton_Lines();
    if (grdOrderItem->Rows() > 1) {
        // The row is kept within the lines that are left. If row 5 of five lines was packed in
        // full, the reread grid has 5 rows with the title, and row 4 is chosen; a row below 1
        // becomes 1.
        grdOrderItem->setRow(qBound(1, row, grdOrderItem->Rows() - 1));
        // Choosing the row as a click would fills the item boxes again, so the next line can be
        // added at once.
        grdOrderItem_Click();
    }
}

// Removes the package line the user chose, after a question.
void frmPackDespatch::cmdRemove_Click()
{
    // The row highlighted by a click is taken, not the grid's current row, so a line the user
    // never chose cannot be removed. Each reread of the package sets it back to 0.
    const int row = Previous_Carton_Row;
    if (row < 1 || row >= grdCarton->Rows()) {
        titledBox(QStringLiteral("Please choose the packed line to remove."), Msg::Critical);
        return;
    }
    const QString lineNo = grdCarton->TextMatrix(row, 0);
    // No is the default button, so a hasty Enter does not delete the line.
    if (askBox(Translate(QStringLiteral("Remove line %1 (%2) from package %3?"))
                .arg(lineNo, grdCarton->TextMatrix(row, 4), cboCarton->currentText().trimmed()),
            Msg::YesNo | Msg::DefaultButton2)
        != Msg::Yes)
        return;
    const Result_Protocol answer = Result_Protocol::of(ExecuteSQL(Procedure_Call_Text(QStringLiteral("shipment_packing_detail_delete"))
                                     .arg(cboClient->currentText(), C)
                                     .arg(cboPacking->currentText(), C)
                                     .arg(cboCarton->currentText(), C)
                                     .arg(lineNo, N)
                                     .arg(signedOnUserId(), C)));
    if (answer.SQLstatus != 0 && answer.answered)
        Show_Message(answer.sqlmsg, answer.sqlmsg2, Msg::Critical);
    // Both grids are reread even after a refusal, since the removal changes what is pending on the
    // order as well as what is in the package.
    Load_Order_Lines();
    Load_Carton_Lines();
}

} // namespace wms
