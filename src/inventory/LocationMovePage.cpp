/*
 * Moves stock between two locations by listing what each holds and sending one chosen row's
 * quantity to the stored procedure stock_relocation_update. Picking a warehouse, client or
 * location fills the boxes, and LoadLocationStock turns those boxes into the rows of either grid.
 * A click on the source grid copies the row's quantity into the quantity box; a double click runs
 * UpdateStockRelocation, then reloads both grids. formLoad has to run before any load, because the
 * column count passed to the query comes from the grid layout it sets up.
 */
#include "inventory/LocationMovePage.h"

#include "inventory/StockPalletPage.h"
#include "inventory/frmStockMaintain.h"

#include "core/ControlState.h"
#include "core/Decimal.h"
#include "core/AccessHelpers.h"
#include "core/Executor.h"
#include "core/FlexGrid.h"
#include "core/Messages.h"
#include "core/NumberBox.h"
#include "core/ScreenFramework.h"
#include "core/ScreenKit.h"
#include "core/Session.h"
#include "core/SqlValue.h"
#include "core/ValueHelpers.h"
#include "core/WaitCursor.h"
#include "pickers/GridFill.h"
#include "pickers/GridLayout.h"
#include "pickers/ListHelpers.h"
#include "pickers/Lookup.h"
#include "pickers/Numbering.h"
#include "pickers/PickerControls.h"
#include "session/SessionGlobals.h"

#include <QApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QPointer>
#include <QLineEdit>

namespace wms {

namespace {
using TypeCode::C;
using TypeCode::N;


// Leaves a single row, which the click handlers count as no stock: they return while Rows() is
// below 2, and a move needs a row of 1 or more.
void resetGrid(FlexGrid *g)
{
    g->setRows(1);
    g->setFixedRows(0);
}
} // namespace

LocationMovePage::LocationMovePage(frmStockMaintain *form)
    : ScreenPage(QStringLiteral("g_fLoc2Loc"), form)
    , m_form(form)
{
    fraLoc2Loc = makeFrame(form, QStringLiteral("fraLoc2Loc"), QStringLiteral("Location 2 Location"));
    cboClientID = makeCombo(fraLoc2Loc, QStringLiteral("cboClientID"));
    cboWhseFrom = makeCombo(fraLoc2Loc, QStringLiteral("cboWhseFrom"));
    cboLocationFrom = makeCombo(fraLoc2Loc, QStringLiteral("cboLocationFrom"));
    cboWhseTo = makeCombo(fraLoc2Loc, QStringLiteral("cboWhseTo"));
    cboLocationTo = makeCombo(fraLoc2Loc, QStringLiteral("cboLocationTo"));
    for (auto *b : {cboClientID, cboWhseFrom, cboLocationFrom, cboWhseTo, cboLocationTo})
        upperCaseTyping(b);
    // Holds the reference that moves and the report are keyed by. It stays hidden; txtDocRef shows
    // a copy once a number is drawn.
    cboDocRef = makeCombo(fraLoc2Loc, QStringLiteral("cboDocRef"));
    cboDocRef->hide();
    txtMoveQty = makeLineEdit(fraLoc2Loc, QStringLiteral("txtMoveQty"), 15);
    takeNumbersOnly(txtMoveQty);
    txtDocRef = makeLineEdit(fraLoc2Loc, QStringLiteral("txtDocRef"), 30);
    grdFrom = makeNamed<FlexGrid>(fraLoc2Loc, QStringLiteral("grdFrom"));
    grdTo = makeNamed<FlexGrid>(fraLoc2Loc, QStringLiteral("grdTo"));
    auto *l2l = new QGridLayout(fraLoc2Loc);
    addField(l2l, 0, 0, QStringLiteral("Client"), cboClientID);
    addField(l2l, 0, 1, QStringLiteral("Reference"), txtDocRef);
    addField(l2l, 1, 0, QStringLiteral("Warehouse From"), cboWhseFrom);
    addField(l2l, 1, 1, QStringLiteral("Warehouse To"), cboWhseTo);
    addField(l2l, 2, 0, QStringLiteral("Location From"), cboLocationFrom);
    addField(l2l, 2, 1, QStringLiteral("Location To"), cboLocationTo);
    addField(l2l, 3, 0, QStringLiteral("Quantity to Move"), txtMoveQty);
    l2l->addWidget(grdFrom, 4, 0, 1, 2);
    l2l->addWidget(grdTo, 4, 2, 1, 2);

    // editTextChanged also fires when code changes the text, so the flag can be set without
    // typing. That is why the client drop-down resets it as its last step before loading.
    connect(cboClientID, &QComboBox::editTextChanged, this, [this] { m_clientTyped = true; });
    // The locations, client and both lists belong to the warehouse being left, so they are cleared
    // before the picker opens, even if nothing new is then picked. A warehouse chosen here is
    // copied to the destination box, which is then locked.
    cboWhseFrom->onDropDown = [this] {
        clearRecord();
        Popup_Select(QStringLiteral("WAREHOUSE"), cboWhseFrom, cboWhseFrom->currentText(), QString(), QString());
        if (!cboWhseFrom->currentText().trimmed().isEmpty()) {
            Set_Combo_Text(cboWhseTo, cboWhseFrom->currentText());
            cboWhseTo->setEnabled(false);
        }
    };
    // A warehouse moved from that is emptied (by the user, or by Clear) no
    // longer names the one moved to: that box takes a warehouse again.
    connect(cboWhseFrom, &QComboBox::currentTextChanged, this, [this](const QString &text) {
        if (text.trimmed().isEmpty())
            cboWhseTo->setEnabled(true);
    });
    cboWhseTo->onDropDown = [this] {
        Popup_Select(QStringLiteral("WAREHOUSE"), cboWhseTo, cboWhseTo->currentText(), QString(), QString());
    };
    clientLookupBox(cboClientID);
    // A move is keyed by its client and the location it leaves.
    markKeyBox(cboClientID);
    markKeyBox(cboLocationFrom);
    // A location typed is one of the warehouse's: an unknown one is said and kept.
    takeTypedCode(cboLocationFrom, QStringLiteral("Location"));
    cboClientID->onDropDown = [this] {
        // Text left by an earlier pick is dropped so that it doesn't narrow the new search; text
        // typed since then is kept as the search term.
        if (!m_clientTyped)
            cboClientID->setEditText(QString());
        QString search = cboClientID->currentText();
        Select_Client(cboClientID, search, QStringLiteral("CODE"));
        // Must follow Select_Client: filling in the picked client changes the text and sets the
        // flag again.
        m_clientTyped = false;
        LoadLocationStock(grdFrom, cboWhseFrom->currentText(), cboLocationFrom->currentText(),
                          cboClientID->currentText());
    };
    cboLocationFrom->onDropDown = [this] {
        Popup_Select_Row(QStringLiteral("LOCATION"), cboLocationFrom,
                         {cboWhseFrom->currentText(), cboLocationFrom->currentText()});
        LoadLocationStock(grdFrom, cboWhseFrom->currentText(), cboLocationFrom->currentText(),
                          cboClientID->currentText());
    };
    cboLocationTo->onDropDown = [this] {
        Popup_Select_Row(QStringLiteral("LOCATION"), cboLocationTo,
                         {cboWhseTo->currentText(), cboLocationTo->currentText()});
        cboLocationTo_Chosen();
    };
    connect(grdFrom, &FlexGrid::cellClicked, this, [this] { grdFrom_Click(); });
    connect(grdFrom, &FlexGrid::cellDoubleClicked, this, [this] { grdFrom_DblClick(); });
}

QWidget *LocationMovePage::frame() const
{
    return fraLoc2Loc;
}

void LocationMovePage::formLoad()
{
    // Both grids take the same layout, so a column number means the same thing in either one.
    Setup_Gridbox(QStringLiteral("LOC2LOC"), 0, grdFrom);
    Setup_Gridbox(QStringLiteral("LOC2LOC"), 0, grdTo);
    m_clientTyped = false;
}

// Sets both warehouses without locking the destination, unlike a pick in cboWhseFrom.
void LocationMovePage::setMode()
{
    fraLoc2Loc->setVisible(true);
    Set_Combo_Text(cboWhseFrom, Globals().Current_Warehouse);
    Set_Combo_Text(cboWhseTo, Globals().Current_Warehouse);
}

void LocationMovePage::printReport(bool preview)
{
    printStockMaintenanceReport(cboClientID, cboDocRef, QStringLiteral("T"), preview);
}

// Keeps the warehouses, the quantity and the document reference, so moves made after a clear still
// go under the reference already drawn.
void LocationMovePage::clearRecord()
{
    emptyCombo(cboLocationTo);
    emptyCombo(cboLocationFrom);
    emptyCombo(cboClientID);
    resetGrid(grdFrom);
    resetGrid(grdTo);
    m_lastFromRow = 0;
}

void LocationMovePage::LoadLocationStock(FlexGrid *grid, const QString &warehouse, const QString &location,
                                         const QString &client)
{
    // Emptying comes before the check for blanks, so a missing warehouse or location leaves an
    // empty list and not the rows of the previous location.
    resetGrid(grid);
    // The remembered highlight row refers to the source grid only, and its old rows are gone.
    if (grid == grdFrom)
        m_lastFromRow = 0;
    if (warehouse.trimmed().isEmpty() || location.trimmed().isEmpty())
        return;
    WaitCursor wait;
    Load_Grid(grid, QStringLiteral("exec location_pallet_items ") + SQL_Value(warehouse, C) + QStringLiteral(", ")
                        + SQL_Value(location, C) + QStringLiteral(", ") + SQL_Value(QString(), C)
                        + QStringLiteral(", ") + SQL_Value(client, C) + QStringLiteral(", ") + SQL_Value(QString(), C)
                        + QStringLiteral(", ") + SQL_Value(QString(), N) + QStringLiteral(", ")
                        + SQL_Value(QStringLiteral("LOC2LOC"), C),
              grid->Cols()); // the columns its layout has (the client's among them, hidden)
    letWindowsRepaint();
}

void LocationMovePage::cboLocationTo_Chosen()
{
    if (cboLocationTo->currentText() == cboLocationFrom->currentText() && !cboLocationTo->currentText().isEmpty()) {
        // With the box emptied, the load below finds no location and just clears the destination
        // list.
        emptyCombo(cboLocationTo);
        Show_Message(QStringLiteral("Relocation cannot be to same location."), {}, Msg::Critical);
    }
    LoadLocationStock(grdTo, cboWhseTo->currentText(), cboLocationTo->currentText(), cboClientID->currentText());
}

void LocationMovePage::grdFrom_Click()
{
    if (grdFrom->Rows() < 2)
        return;
    // The previous row is passed in and the new one kept, so the next click knows which highlight
    // to replace.
    m_lastFromRow = Highlight_Grid_Row(m_lastFromRow, grdFrom);
    // Column 4 is the quantity the row holds, the same cell UpdateStockRelocation uses as the
    // upper limit.
    txtMoveQty->setText(grdFrom->TextMatrix(grdFrom->Row(), 4));
}

void LocationMovePage::grdFrom_DblClick()
{
    if (grdFrom->Rows() < 2)
        return;
    const QPointer<LocationMovePage> alive(this);
    UpdateStockRelocation();
    if (!alive)
        return; // the screen closed while a message was up
    // Both lists are read again whether or not the move went through, since the result of
    // UpdateStockRelocation is not looked at here.
    LoadLocationStock(grdFrom, cboWhseFrom->currentText(), cboLocationFrom->currentText(), cboClientID->currentText());
    LoadLocationStock(grdTo, cboWhseTo->currentText(), cboLocationTo->currentText(), cboClientID->currentText());
}

// Checks the row, client, destination and quantity in that order, and returns false at the first
// refusal. Only then is a reference drawn if needed and the move sent.
bool LocationMovePage::UpdateStockRelocation()
{
    // Read once, so the checks and the call all refer to the same row.
    const int row = grdFrom->Row();
    if (row < 1 || row >= grdFrom->Rows())
        return false;
    // Checked here as the save checks: the row's client, a to-location and
    // a quantity the row holds.
    const QString client = grdFrom->TextMatrix(row, 13);
    // The client is taken from the row because cboClientID may be blank; a row without a client
    // skips this check.
    if (!client.isEmpty() && !Authorise_User_Entity(QStringLiteral("CLIENT"), client, QString()))
        return false;
    if (cboLocationTo->currentText().trimmed().isEmpty()) {
        refuseAt(cboLocationTo, QStringLiteral("Error! Please specify the location to move to."), {}, Msg::Critical);
        return false;
    }
    const Decimal qty = Decimal::typed(txtMoveQty->text());
    // For a row holding 40, an entry of 40 or 12 passes, while 0, 41 or text that is not a number
    // is refused, all with the same message.
    if (!numberText(txtMoveQty->text().trimmed()) || qty <= Decimal() || qty > Decimal::typed(grdFrom->TextMatrix(row, 4))) {
        Show_Message(QStringLiteral("Error! Quantity greater than Qty Available!"), txtMoveQty->text(), Msg::Critical);
        return false;
    }
    // Drawn after the checks, so a refused move uses up no number. Later moves find the box filled
    // and share the reference.
    if (cboDocRef->currentText().trimmed().isEmpty()) {
        bool ok = true;
        Get_Next_Sequence(cboDocRef, cboWhseFrom->currentText(), QStringLiteral("PALLET RELOCATION"), QString(), &ok);
        // A success flag alone is not enough: a blank reference also stops the move.
        if (!ok || cboDocRef->currentText().trimmed().isEmpty()) {
            Show_Message(QStringLiteral("Error! No document reference could be drawn."), {}, Msg::Critical);
            return false;
        }
        txtDocRef->setText(cboDocRef->currentText());
    }
    // Arguments go by position: user, reference, the row's column 0, destination warehouse,
    // destination location, quantity. The source location is not passed, so column 0 is what
    // identifies the stock being moved.
    const QString sql = Procedure_Call_Text(QStringLiteral("stock_relocation_update"))
                            .arg(signedOnUserId(), C)
                            .arg(cboDocRef->currentText(), C)
                            .arg(grdFrom->TextMatrix(row, 0), N)
                            .arg(cboWhseTo->currentText(), C)
                            .arg(cboLocationTo->currentText(), C)
                            .arg(txtMoveQty->text(), N);
    return Run_Procedure(sql, true);
}

} // namespace wms

#include "moc_LocationMovePage.cpp"
