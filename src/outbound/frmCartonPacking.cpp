// The carton sorting dialog.
#include "outbound/frmCartonPacking.h"
#include "core/Messages.h"
#include "core/ResultSet.h"
#include "core/Session.h"

#include "core/DateBoxes.h"
#include "core/Decimal.h"
#include "core/Executor.h"
#include "core/FlexGrid.h"
#include "core/ScreenKit.h"
#include "core/ScreenRegistry.h"
#include "core/SqlValue.h"
#include "core/Tag.h"
#include "core/TypeCodes.h"
#include "core/ValueHelpers.h"
#include "core/WaitCursor.h"
#include "pickers/GridFill.h"
#include "pickers/GridLayout.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QStringList>
#include <QVBoxLayout>

namespace wms {

WMS_REGISTER_FORM(frmCartonPacking);

using namespace TypeCode;

// Builds the dialog with four read-only fields, the two carton grids and the buttons between them.
// The grids stay empty here: Form_Load lays them out and Form_Activate fills them.
frmCartonPacking::frmCartonPacking(QWidget *parent)
    : Dialog(parent)
{
    setObjectName(QStringLiteral("frmCartonPacking"));
    setWindowTitle(QStringLiteral("Carton Sorting"));
    setCaptionFromStatusBar(true);
    auto line = [this](QLineEdit *&box, const char *name) {
        box = makeLineEdit(this, QString::fromLatin1(name));
        makeReadOnly(box);
    };
    line(txtClient, "txtClient");
    line(txtSalesOrder, "txtSalesOrder");
    line(txtSourcePallet, "txtSourcePallet");
    line(txtDestPallet, "txtDestPallet");
    // The fields have to exist before they are bound to their exchange keys. PickedLine has no
    // field to bind, so takeValues receives it.
    m_exchange.bind(txtClient, cartonsorting::Client)
        .bind(txtSalesOrder, cartonsorting::SalesOrder)
        .bind(txtSourcePallet, cartonsorting::SourcePallet)
        .bind(txtDestPallet, cartonsorting::DestPallet);
    auto *g = new QGridLayout;
    addField(g, 0, 0, QStringLiteral("Client"), txtClient);
    addField(g, 0, 1, QStringLiteral("Sales Order"), txtSalesOrder);
    addField(g, 1, 0, QStringLiteral("Source Pallet"), txtSourcePallet);
    addField(g, 1, 1, QStringLiteral("Destination Pallet"), txtDestPallet);
    grdSource = makeNamed<FlexGrid>(this, QStringLiteral("grdSource"));
    grdDestination = makeNamed<FlexGrid>(this, QStringLiteral("grdDestination"));
    cmdSelect = makeNamed<QPushButton>(this, QStringLiteral("cmdSelect"));
    cmdSelect->setText(QStringLiteral(">"));
    cmdUnselect = makeNamed<QPushButton>(this, QStringLiteral("cmdUnselect"));
    cmdUnselect->setText(QStringLiteral("<"));
    cmdProcess = makeNamed<QPushButton>(this, QStringLiteral("cmdProcess"));
    cmdProcess->setText(QStringLiteral("Process"));
    auto *moves = new QVBoxLayout;
    moves->addStretch(1);
    moves->addWidget(cmdSelect);
    moves->addWidget(cmdUnselect);
    moves->addStretch(1);
    auto *lists = new QHBoxLayout;
    lists->addWidget(grdSource, 1);
    lists->addLayout(moves);
    lists->addWidget(grdDestination, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cmdProcess);
    auto *v = new QVBoxLayout(this);
    v->addLayout(g);
    v->addLayout(lists, 1);
    v->addLayout(buttons);
    // A click on a row moves it at once. The ">" and "<" buttons call the same two handlers and
    // act on the grid's current row.
    connect(grdSource, &FlexGrid::cellClicked, this, [this] { grdSource_Click(); });
    connect(grdDestination, &FlexGrid::cellClicked, this, [this] { grdDestination_Click(); });
    connect(cmdSelect, &QPushButton::clicked, this, [this] { grdSource_Click(); });
    connect(cmdUnselect, &QPushButton::clicked, this, [this] { grdDestination_Click(); });
    connect(cmdProcess, &QPushButton::clicked, this, [this] { cmdProcess_Click(); });
}

void frmCartonPacking::takeValues(const DialogValues &values)
{
    // The line's key rides unseen on the source pallet field, whose text shows the pallet itself.
    // cmdProcess_Click sends it as a number with the repack.
    setTag(txtSourcePallet, values.value(cartonsorting::PickedLine));
}

void frmCartonPacking::Form_Load()
{
    Setup_Carton_Grids();
}

void frmCartonPacking::Form_Activate()
{
    // The lists are read once: a later activation (after a message box, say)
    // keeps the moves made so far.
    if (m_listed)
        return;
    // Set before the reading starts, so an activation that comes while the lists are being filled
    // does not read them a second time.
    m_listed = true;
    Load_Pallet_Cartons(grdSource, txtSourcePallet->text());
    Load_Pallet_Cartons(grdDestination, txtDestPallet->text());
}

// Both grids get the same layout, because moveRow carries cells across by position: carton in
// column 0, quantity in column 1, mark in column 2.
void frmCartonPacking::Setup_Carton_Grids()
{
    Setup_Gridbox(QStringLiteral("CARTONPACK"), 0, grdSource);
    Setup_Gridbox(QStringLiteral("CARTONPACK"), 0, grdDestination);
}

// One procedure fills both lists; only the pallet differs. Client and order come from the fields,
// so these must be filled before the first activation.
void frmCartonPacking::Load_Pallet_Cartons(FlexGrid *grid, const QString &pallet)
{
    Load_Grid(grid, Procedure_Call_Text(QStringLiteral("product_serial_pallet_carton_get"))
                        .arg(txtClient->text(), C)
                        .arg(txtSalesOrder->text(), C)
                        .arg(pallet, C));
}

// Takes the current row out of one grid and adds it to the other, on screen only. The mark becomes
// the third cell; an empty mark leaves that cell out, as for a carton going back to the source.
void frmCartonPacking::moveRow(FlexGrid *from, FlexGrid *to, const QString &mark)
{
    // Row 0 is the title and must not be moved; a row past the end means nothing is chosen.
    const int row = from->Row();
    if (row < 1 || row >= from->Rows())
        return;
    const QString carton = from->TextMatrix(row, 0);
    // A carton of a unit that takes decimals moves with its fraction.
    const Decimal qty = Decimal::typed(from->TextMatrix(row, 1));
    // Neither grid has a fixed row while rows are taken out and added; the title is fixed again at
    // the end only where a data row remains. Moving the only carton leaves the source with 1 row
    // and nothing fixed, while an empty destination grows to 2 rows with its title fixed.
    from->setFixedRows(0);
    to->setFixedRows(0);
    from->RemoveItem(row);
    QStringList cells{carton, qty.shown()};
    if (!mark.isEmpty())
        cells << mark;
    to->AddItem(cells.join(u'\t'));
    from->setFixedRows(from->Rows() > 1 ? 1 : 0);
    to->setFixedRows(to->Rows() > 1 ? 1 : 0);
}

void frmCartonPacking::grdSource_Click()
{
    if (grdSource->Rows() < 2)
        return;
    // "N" marks a carton moved in this dialog. cmdProcess_Click records the rows that are not
    // marked "Y", so a carton moved back before then leaves no trace.
    moveRow(grdSource, grdDestination, QStringLiteral("N"));
}

void frmCartonPacking::grdDestination_Click()
{
    if (grdDestination->Rows() < 2)
        return;
    const int row = grdDestination->Row();
    if (row < 1)
        return;
    // "Y" comes with the list as read, for a carton that was on the destination pallet already. It
    // may not go back, since the source list never held it.
    if (grdDestination->TextMatrix(row, 2) == u"Y") {
        Show_Message(QStringLiteral("Carton originally on pallet. Cannot be unselect."), QString(), Msg::Critical);
        return;
    }
    moveRow(grdDestination, grdSource, QString());
}

void frmCartonPacking::cmdProcess_Click()
{
    if (grdDestination->Rows() < 2)
        return;
    // Declared outside the block so that the transaction has ended before the dialog is accepted.
    bool saved = false;
    {
        WaitCursor wait;
        // The carton moves and the repack of their quantity stand or fall together.
        TransactionScope scope;
        Decimal moved;
        // Stops at the first failed update; the cartons after it are not sent.
        for (int r = 1; r < grdDestination->Rows() && !scope.failed(); ++r) {
            const Decimal qty = Decimal::typed(grdDestination->TextMatrix(r, 1));
            // Cartons already on the pallet are neither sent nor counted. With rows of 5 marked
            // "Y", 2.5 marked "N" and 3 marked "N", two updates run and moved ends at 5.5.
            if (grdDestination->TextMatrix(r, 2) == u"Y")
                continue;
            Run_Procedure(Procedure_Call_Text(QStringLiteral("despatch_carton_pallet_update"))
                              .arg(signedOnUserId(), C)
                              .arg(txtClient->text(), C)
                              .arg(txtSalesOrder->text(), C)
                              .arg(txtSourcePallet->text(), C)
                              .arg(txtDestPallet->text(), C)
                              .arg(grdDestination->TextMatrix(r, 0), C),
                          true);
            moved += qty;
        }
        // One repack covers the sum of all moved cartons. If nothing was moved it is skipped, and
        // the commit that follows still closes the dialog when it succeeds. The destination pallet
        // gets the check suffix here, whereas the carton updates above send it as the field shows
        // it.
        if (moved > Decimal() && !scope.failed())
            Run_Procedure(Procedure_Call_Text(QStringLiteral("update_despatch_repack"))
                              .arg(txtClient->text(), C)
                              .arg(txtSalesOrder->text(), C)
                              .arg(Tag(txtSourcePallet), N)
                              .arg(txtDestPallet->text().trimmed() + Program().Pallet_Check_Suffix, C)
                              .arg(moved.toVariant(), N)
                              .arg(signedOnUserId(), C),
                          true);
        // Accepting depends on the commit itself and not just on the calls before it having gone
        // through.
        saved = scope.commit();
    }
    // A refusal (shown as the scope ends) keeps the dialog and its moves open.
    if (saved)
        accept();
}

} // namespace wms

#include "moc_frmCartonPacking.cpp"
