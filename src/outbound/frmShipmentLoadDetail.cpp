// The shipment loading screen's Details page: picked pallets of the
// shipment's delivery orders loaded into its containers, with the chosen
// container's volume and weight as the database totals them.
#include "outbound/frmShipmentLoad.h"
#include "core/FigureBoxes.h"
#include "core/ControlState.h"
#include "core/Messages.h"
#include "core/ResultSet.h"
#include "core/Session.h"

#include "outbound/ShipmentHelpers.h"

#include "core/DateBoxes.h"
#include "core/Executor.h"
#include "core/FlexGrid.h"
#include "core/LookupCombo.h"
#include "core/ScreenKit.h"
#include "core/SqlValue.h"
#include "pickers/GridFill.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStringList>
#include <QVBoxLayout>

namespace wms {

using namespace TypeCode;
using namespace shipment;

namespace {

// This text goes to the pallet read as the container argument, exactly as a real container number
// would, so it must stay the text that sales_order_picked_pallet_get is called with.
const QString kAllPallets = QStringLiteral("ALL PALLETS");

} // namespace

// Only creates and places the controls of the page; no signal is connected and no list is read
// here. The other methods use these pointers without checking them, so this has to run before any
// of them.
void frmShipmentLoad::buildDetail()
{
    fraDetail = makeNamed<QGroupBox>(this, QStringLiteral("fraDetail"));
    auto *v = new QVBoxLayout(fraDetail);
    auto *top = new QGridLayout;
    cboContainer = makeCombo(fraDetail, QStringLiteral("cboContainer"));
    fitContainerNumber(cboContainer);
    upperCaseTyping(cboContainer);
    lblVolume = makeLabel(fraDetail, QString(), QStringLiteral("lblVolume"));
    lblVolume->setToolTip(QStringLiteral("Load Volume (m3)"));
    lblWeight = makeLabel(fraDetail, QString(), QStringLiteral("lblWeight"));
    lblWeight->setToolTip(QStringLiteral("Load Weight (Kgs)"));
    addField(top, 0, 0, QStringLiteral("Container Number"), cboContainer);
    addField(top, 0, 1, QStringLiteral("Volume (m3)"), lblVolume);
    addField(top, 0, 2, QStringLiteral("Weight (Kgs)"), lblWeight);
    grdPallet = makeNamed<FlexGrid>(fraDetail, QStringLiteral("grdPallet"));
    grdContainer = makeNamed<FlexGrid>(fraDetail, QStringLiteral("grdContainer"));
    cmdAdd = makeNamed<QPushButton>(fraDetail, QStringLiteral("cmdAdd"));
    cmdAdd->setText(QStringLiteral(">"));
    cmdAdd->setToolTip(QStringLiteral("Add To Carton"));
    cmdRemove = makeNamed<QPushButton>(fraDetail, QStringLiteral("cmdRemove"));
    cmdRemove->setText(QStringLiteral("<"));
    cmdRemove->setToolTip(QStringLiteral("Remove from Carton"));
    auto *moves = new QVBoxLayout;
    moves->addStretch(1);
    moves->addWidget(cmdAdd);
    moves->addWidget(cmdRemove);
    moves->addStretch(1);
    auto *grids = new QHBoxLayout;
    grids->addWidget(grdPallet, 1);
    grids->addLayout(moves);
    grids->addWidget(grdContainer, 1);
    v->addLayout(top);
    v->addLayout(grids, 1);
}

// Container choices: a blank entry, "ALL PALLETS", then the shipment's containers.
void frmShipmentLoad::Load_Container_List()
{
    cboContainer->clear();
    const auto rows = ExecuteSQL(Procedure_Call_Text(QStringLiteral("shipment_container_get"))
                                     .arg(cboClient->currentText(), C)
                                     .arg(cboCustomer->currentText(), C)
                                     .arg(cboShipmentNo->currentText(), C));
    // A failed read and a shipment without containers end alike: the list stays empty, without
    // even the two fixed entries, and no pallets are read from here.
    if (!rows || rows->rowCount() == 0)
        return;
    for (int r = 0; r < rows->rowCount(); ++r)
        cboContainer->addItem(rows->text(r, u"Container"));
    // Both entries go in at index 0, so the later one ends up on top. With containers A and B the
    // list becomes blank, ALL PALLETS, A, B, and index 1 chosen below is ALL PALLETS.
    cboContainer->insertItem(0, kAllPallets);
    cboContainer->insertItem(0, QString());
    chooseContainer(1);
}

// Choosing an entry in code lists its pallets as a user's choice does.
void frmShipmentLoad::chooseContainer(int index)
{
    cboContainer->setCurrentIndex(index);
    cboContainer_Click();
}

void frmShipmentLoad::cboContainer_Click()
{
    resetGrid(grdContainer);
    Chosen_Container_Row = 0;
    const QString container = cboContainer->currentText();
    // The blank entry must stop here: an empty container is what Load_Pallets is given for the
    // left-hand list, so going on would ask for those same pallets in the container's grid.
    if (container.trimmed().isEmpty())
        return;
    Load_Pallets(grdContainer, container);
}

// Takes a container number typed by hand. One not in the list is added to the box only; the
// database first hears of it when a pallet is moved into it.
void frmShipmentLoad::cboContainer_LostFocus()
{
    const QString typed = cboContainer->currentText().trimmed();
    if (typed.isEmpty())
        return;
    // Compares the entry's text as well as its index, since typing can leave the index on an
    // earlier entry. Without this return, merely leaving the box would read the list again and
    // drop the chosen pallet row.
    if (cboContainer->currentIndex() >= 0 && cboContainer->itemText(cboContainer->currentIndex()).trimmed() == typed)
        return; // already the chosen entry
    int index = cboContainer->findText(typed);
    if (index < 0) {
        cboContainer->addItem(typed);
        // A new entry is appended, so it is the last one: with four entries before, it gets index
        // 4.
        index = cboContainer->count() - 1;
    }
    chooseContainer(index);
}

// Serves both grids: callers pass an empty container for grdPallet and the container box's text
// for grdContainer. Only the latter touches the totals and the chosen row.
void frmShipmentLoad::Load_Pallets(FlexGrid *grid, const QString &container)
{
    resetGrid(grid);
    if (grid == grdContainer)
        Chosen_Container_Row = 0;
    const auto rows = ExecuteSQL(Procedure_Call_Text(QStringLiteral("sales_order_picked_pallet_get"))
                                     .arg(cboClient->currentText(), C)
                                     .arg(cboCustomer->currentText(), C)
                                     .arg(cboShipmentNo->currentText(), C)
                                     .arg(container, C));
    if (!rows || rows->rowCount() == 0) {
        // An empty container weighs nothing: the previous totals do not stay.
        if (grid == grdContainer) {
            lblVolume->clear();
            lblWeight->clear();
        }
        return;
    }
    if (grid == grdContainer) {
        lblVolume->setText(cellText(rows, u"load_volume"));
        lblWeight->setText(cellText(rows, u"load_weight"));
    }
    // The column order is a contract with Update_Pallet_Container, which reads pallet, order and
    // customer back from columns 0, 1 and 2. Tabs separate the cells.
    for (int r = 0; r < rows->rowCount(); ++r)
        grid->AddItem(QStringList{rows->text(r, u"pallet_no"), rows->text(r, u"sales_order"), rows->text(r, u"Customer"),
                                  rows->text(r, u"pallet_volume"), rows->text(r, u"pallet_weight"),
                                  rows->text(r, u"Container")}
                          .join(u'\t'));
    fixTitleRow(grid);
}

// Moves one pallet into the container, or out of it when the container is empty. The row must be a
// pallet row, not title row 0; the callers check that. Nothing is returned: they read both lists
// again either way, so a refused move shows as the database has it.
void frmShipmentLoad::Update_Pallet_Container(FlexGrid *grid, int row, const QString &container)
{
    // Arguments are filled by position, and the customer comes from the pallet's row, not from
    // cboCustomer.
    const Result_Protocol answer = Result_Protocol::of(ExecuteSQL(Procedure_Call_Text(QStringLiteral("sales_order_picked_pallet_container_update"))
                                     .arg(signedOnUserId(), C)
                                     .arg(cboClient->currentText(), C)
                                     .arg(grid->TextMatrix(row, 2), C)
                                     .arg(grid->TextMatrix(row, 1), C)
                                     .arg(grid->TextMatrix(row, 0), C)
                                     .arg(cboShipmentNo->currentText(), C)
                                     .arg(container, C)));
    if (!answer.answered)
        return;
    // Any status other than 0 is shown, positive ones included.
    if (answer.SQLstatus != 0)
        Show_Message(answer.sqlmsg, answer.sqlmsg2, Msg::Critical);
}

void frmShipmentLoad::grdPallet_DblClick()
{
    if (grdPallet->Rows() < 2 || grdPallet->Row() < 1)
        return;
    const QString container = cboContainer->currentText();
    // Without a container the update would mean taking the pallet out, as cmdRemove_Click does, so
    // the move is refused first.
    if (container.trimmed().isEmpty()) {
        refuseAt(cboContainer, QStringLiteral("Please specify container number bing loaded"), QString(), Msg::Critical);
        return;
    }
    Update_Pallet_Container(grdPallet, grdPallet->Row(), container);
    Load_Pallets(grdPallet, QString());
    Load_Pallets(grdContainer, container);
}

void frmShipmentLoad::cmdAdd_Click()
{
    grdPallet_DblClick();
    // One row is the title alone, so the question comes when no pallet is left to load. A closed
    // shipment is not asked about, and No is the default button.
    if (grdPallet->Rows() < 2 && !shipmentClosed()
        && askBox(Translate(QStringLiteral("Close Shipment?")), Msg::YesNo | Msg::DefaultButton2) == Msg::Yes)
        cmdClose_Click();
}

// A click only chooses the pallet; the remove button takes it out.
void frmShipmentLoad::grdContainer_Click()
{
    if (grdContainer->Rows() < 2 || grdContainer->Row() < 1)
        return;
    Chosen_Container_Row = Highlight_Grid_Row(Chosen_Container_Row, grdContainer);
}

void frmShipmentLoad::cmdRemove_Click()
{
    // Uses the row the user clicked, not the grid's current row. The reload below sets it back to
    // 0, so after removing row 2 a second press does nothing instead of taking out the pallet that
    // moved up into row 2.
    const int row = Chosen_Container_Row;
    if (row < 1 || row >= grdContainer->Rows())
        return;
    // Must come before the reloads, because the pallet's keys are read from the grid row.
    Update_Pallet_Container(grdContainer, row, QString());
    Load_Pallets(grdPallet, QString());
    Load_Pallets(grdContainer, cboContainer->currentText());
}

} // namespace wms
