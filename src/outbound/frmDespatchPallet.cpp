// The pallet dimensions dialog.
#include "outbound/frmDespatchPallet.h"
#include "outbound/DespatchData.h"
#include "core/Messages.h"
#include "core/ResultSet.h"
#include "core/Session.h"


#include "core/DateBoxes.h"
#include "core/Executor.h"
#include "core/FlexGrid.h"
#include "core/NumberBox.h"
#include "core/ScreenKit.h"
#include "core/ScreenRegistry.h"
#include "core/SqlValue.h"
#include "core/TypeCodes.h"
#include "pickers/GridFill.h"
#include "pickers/Lookup.h"
#include "pickers/GridLayout.h"
#include "pickers/ListHelpers.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace wms {

// Lists the pallets of one sales order and writes back the measures of one pallet at a time. The
// opener's values arrive through m_exchange in four read-only key boxes, which both the read and
// the update take their arguments from. Form_Load prepares the grid and the packing types,
// Form_Activate reads the pallets, and Grid_Click copies the current row into the boxes.
// cmdUpdate_Click sends the boxes and reads the list again, so the grid shows what the database
// holds. m_boldRow carries the highlighted row between clicks and is reset with each refill.
WMS_REGISTER_FORM(frmDespatchPallet);

using namespace TypeCode;

frmDespatchPallet::frmDespatchPallet(QWidget *parent)
    : Dialog(parent)
{
    setObjectName(QStringLiteral("frmDespatchPallet"));
    setWindowTitle(QStringLiteral("Pallet Dimensions Maintenance"));
    setLogsAccess(true);
    auto *g = new QGridLayout;
    // Takes the member pointer by reference, so the new box is stored in the member itself; the
    // loops and bindings below need it filled.
    auto line = [this](QLineEdit *&box, const char *name) { box = makeLineEdit(this, QString::fromLatin1(name)); };
    line(txtClient, "txtClient");
    line(txtSalesOrder, "txtSalesOrder");
    line(txtCustomer, "txtCustomer");
    line(txtDeliveryOrder, "txtDeliveryOrder");
    // The keys say which order is read and updated, so they come from the opener and cannot be
    // typed over.
    for (QLineEdit *key : {txtClient, txtSalesOrder, txtCustomer, txtDeliveryOrder})
        makeReadOnly(key);
    // Must follow the creation of the four boxes, since their pointers are null until then.
    m_exchange.bind(txtClient, despatchdata::Client)
        .bind(txtSalesOrder, despatchdata::SalesOrder)
        .bind(txtCustomer, despatchdata::Customer)
        .bind(txtDeliveryOrder, despatchdata::DeliveryOrder);
    line(txtPallet, "txtPallet");
    upperCaseTyping(txtPallet);
    line(txtHeight, "txtHeight");
    line(txtDepth, "txtDepth");
    line(TxtWidth, "TxtWidth");
    line(txtWeight, "txtWeight");
    line(txtPackCount, "txtPackCount");
    // The same five boxes are checked again by numberBoxesValid before an update; a measure added
    // here belongs in that list too.
    for (QLineEdit *box : {txtHeight, txtDepth, TxtWidth, txtWeight, txtPackCount})
        takeNumbersOnly(box);
    cboPackingUnit = makeCombo(this, QStringLiteral("cboPackingUnit"), false);
    takeTypedCode(cboPackingUnit, QStringLiteral("Packing Type"));
    addField(g, 0, 0, QStringLiteral("Client"), txtClient);
    addField(g, 0, 1, QStringLiteral("Sales Order"), txtSalesOrder);
    addField(g, 1, 0, QStringLiteral("Customer"), txtCustomer);
    addField(g, 1, 1, QStringLiteral("Delivery Order"), txtDeliveryOrder);
    addField(g, 2, 0, QStringLiteral("License Tag"), txtPallet);
    addField(g, 2, 1, QStringLiteral("Packing Type"), cboPackingUnit);
    addField(g, 3, 0, QStringLiteral("Height (mm)"), txtHeight);
    addField(g, 3, 1, QStringLiteral("Depth (mm)"), txtDepth);
    addField(g, 4, 0, QStringLiteral("Width (mm)"), TxtWidth);
    addField(g, 4, 1, QStringLiteral("Weight (kg)"), txtWeight);
    addField(g, 5, 0, QStringLiteral("Pack Count"), txtPackCount);
    Grid = makeNamed<FlexGrid>(this, QStringLiteral("Grid"));
    cmdUpdate = makeNamed<QPushButton>(this, QStringLiteral("cmdUpdate"));
    cmdUpdate->setText(QStringLiteral("Update"));
    cmdAbort = makeNamed<QPushButton>(this, QStringLiteral("cmdAbort"));
    cmdAbort->setText(QStringLiteral("Abort"));
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cmdUpdate);
    buttons->addWidget(cmdAbort);
    auto *v = new QVBoxLayout(this);
    v->addLayout(g);
    v->addWidget(Grid, 1);
    v->addLayout(buttons);
    connect(Grid, &FlexGrid::cellClicked, this, [this] { Grid_Click(); });
    connect(cmdUpdate, &QPushButton::clicked, this, [this] { cmdUpdate_Click(); });
    // Closes the dialog without writing what is still in the boxes. Updates already sent stay, as
    // each one is stored by its own call.
    connect(cmdAbort, &QPushButton::clicked, this, [this] { accept(); });
}

void frmDespatchPallet::Form_Load()
{
    Setup_Gridbox(QStringLiteral("DESPATCHPALLET"), 0, Grid);
    // Only the usual types: Grid_Click adds others to the list as it meets them on stored pallets.
    cboPackingUnit->addItems({QStringLiteral("PALLET"), QStringLiteral("CARTON"), QStringLiteral("UNIT")});
    cboPackingUnit->setCurrentIndex(0);
}

// The read belongs here and not in Form_Load because it needs the client and the order in their
// boxes. Another activation reads again, and measures typed but not updated are then replaced by
// the stored ones.
void frmDespatchPallet::Form_Activate()
{
    Load_Pallet_Dimensions();
}

void frmDespatchPallet::Load_Pallet_Dimensions()
{
    // The fixed row is released first, then the grid is cut to row 0, the heading, so that AddItem
    // starts below it.
    Grid->setFixedRows(0);
    Grid->setRows(1);
    const auto rows = ExecuteSQL(Procedure_Call_Text(QStringLiteral("delivery_pallet_get"))
                                     .arg(txtClient->text(), C)
                                     .arg(txtSalesOrder->text(), C));
    // A call that gave no result leaves just the heading, as an order without pallets does.
    if (rows)
        for (int r = 0; r < rows->rowCount(); ++r)
            Grid->AddItem(QStringList{rows->text(r, u"pallet_no"), rows->text(r, u"Height"), rows->text(r, u"Depth"),
                                      rows->text(r, u"Width"), rows->text(r, u"weight"), rows->text(r, u"packing_unit"),
                                      rows->text(r, u"pack_count")}
                              .join(u'\t'));
    // The heading is fixed again only when a pallet stands below it: three pallets give 4 rows
    // with 1 fixed, none gives 1 row with 0 fixed.
    Grid->setFixedRows(Grid->Rows() > 1 ? 1 : 0);
    // The remembered row number belonged to the old list and could now point to another pallet, or
    // past the end.
    m_boldRow = 0;
    // Moves off the heading to the first pallet, so that Grid_Click does not copy the column
    // titles into the boxes.
    if (Grid->Rows() > 1 && Grid->Row() < 1)
        Grid->setRow(1);
    Grid_Click();
}

// The column numbers follow the order in which Load_Pallet_Dimensions joins the fields, from 0 for
// the pallet to 6 for the pack count; a change there must be made here too.
void frmDespatchPallet::Grid_Click()
{
    if (Grid->Rows() < 2)
        return;
    m_boldRow = Highlight_Grid_Row(m_boldRow, Grid);
    const int r = Grid->Row();
    txtPallet->setText(Grid->TextMatrix(r, 0));
    txtHeight->setText(Grid->TextMatrix(r, 1));
    txtDepth->setText(Grid->TextMatrix(r, 2));
    TxtWidth->setText(Grid->TextMatrix(r, 3));
    txtWeight->setText(Grid->TextMatrix(r, 4));
    // A stored packing type outside the usual three is shown as it is, so
    // that the next Update keeps it rather than erasing it.
    const QString packing = Grid->TextMatrix(r, 5).trimmed();
    // Find_In_List also selects the entry it finds, which is why it is called once more after the
    // type is added. An added type stays in the list, so the next pallet with it is found at once.
    if (!Find_In_List(packing, cboPackingUnit)) {
        if (!packing.isEmpty()) {
            cboPackingUnit->addItem(packing);
            Find_In_List(packing, cboPackingUnit);
        } else {
            // No entry is chosen, so the packing type of the pallet shown before is not carried
            // over to this one.
            cboPackingUnit->setCurrentIndex(-1);
        }
    }
    txtPackCount->setText(Grid->TextMatrix(r, 6));
}

void frmDespatchPallet::cmdUpdate_Click()
{
    // A measure typed as no number would be stored as none: it is refused first.
    if (!numberBoxesValid({txtHeight, txtDepth, TxtWidth, txtWeight, txtPackCount}))
        return;
    // The values come from the boxes, not from the grid row, so a license tag typed over the shown
    // one is the tag that is sent.
    const Result_Protocol answer = Result_Protocol::of(ExecuteSQL(Procedure_Call_Text(QStringLiteral("delivery_pallet_update"))
                                     .arg(txtClient->text(), C)
                                     .arg(txtPallet->text(), C)
                                     .arg(txtHeight->text(), N)
                                     .arg(txtDepth->text(), N)
                                     .arg(TxtWidth->text(), N)
                                     .arg(txtWeight->text(), N)
                                     .arg(txtSalesOrder->text(), C)
                                     .arg(txtDeliveryOrder->text(), C)
                                     .arg(txtCustomer->text(), C)
                                     .arg(cboPackingUnit->currentText(), C)
                                     .arg(txtPackCount->text(), N)
                                     .arg(signedOnUserId(), C)
                                     .arg(QStringLiteral("Y"), C)));
    // The answer is read: a refusal is shown, not passed over.
    if (answer.SQLstatus < 0 && !answer.failed) // (a failed call was said by ExecuteSQL)
        Show_Message(answer.answered ? answer.sqlmsg : QStringLiteral("Pallet not updated."),
                     answer.sqlmsg2, Msg::Critical);
    // Reads again after a refusal as well, so the boxes go back to stored values instead of
    // showing measures that were not accepted.
    Load_Pallet_Dimensions();
}

} // namespace wms

#include "moc_frmDespatchPallet.cpp"
