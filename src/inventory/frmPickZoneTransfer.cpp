// The pick zone transfer screen: a day's pick requirement of a zone, and
// the replenishments that bring whole pallets into it.
#include "inventory/frmPickZoneTransfer.h"

#include "core/NumberText.h"
#include "core/Decimal.h"
#include "core/ControlEvents.h"
#include "core/Executor.h"
#include "core/FlexGrid.h"
#include "core/Messages.h"
#include "core/ScreenKit.h"
#include "core/ScreenRegistry.h"
#include "core/Session.h"
#include "core/SqlValue.h"
#include "core/TypeCodes.h"
#include "core/ValueHelpers.h"
#include "core/WaitCursor.h"
#include "pickers/GridFill.h"
#include "pickers/GridLayout.h"
#include "pickers/Lookup.h"
#include "pickers/MasterCombos.h"

#include <QCheckBox>
#include <QDate>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace wms {

WMS_REGISTER_FORM(frmPickZoneTransfer);

using namespace TypeCode;

namespace {
// The listing's columns in grid order after the mark.
const char *const kColumns[] = {"Item_No", "Grade",     "UOM",       "qty_reqd",        "qty_in_zone",
                                "qty_in_trf", "qty_2_trf", "qty_avail", "item_description"};
} // namespace

frmPickZoneTransfer::frmPickZoneTransfer(QWidget *parent)
    : Screen(parent)
{
    setObjectName(QStringLiteral("frmPickZoneTransfer"));
    setWindowTitle(QStringLiteral("Picks Zone Transfer"));
    setToolbarLetters(QStringLiteral("CG"));
    setCaptionFromStatusBar(true);

    auto *fraHeader = makeFrame(this, QStringLiteral("fraHeader"));
    cboClient = makeCombo(fraHeader, QStringLiteral("cboClient"), true, QStringLiteral("Client Code"));
    upperCaseTyping(cboClient);
    cboWarehouse = makeCombo(fraHeader, QStringLiteral("cboWarehouse"), false);
    dtpPickDate = makeDateBox(fraHeader, QStringLiteral("dtpPickDate"));
    cboPickZone = makeCombo(fraHeader, QStringLiteral("cboPickZone"), false);
    chkListAll = makeCheck(fraHeader, QStringLiteral("chkListAll"), QStringLiteral("List All"));
    cmdTransfer = makeButton(fraHeader, QStringLiteral("cmdTransfer"), QStringLiteral("Create Transfer"),
                             QStringLiteral("NOTE : Whole selecteded pallet will be transfered"));
    auto *g = new QGridLayout(fraHeader);
    addField(g, 0, 0, QStringLiteral("Client"), cboClient);
    addField(g, 0, 2, QStringLiteral("Warehouse"), cboWarehouse);
    addField(g, 1, 0, QStringLiteral("Pick Date"), dtpPickDate);
    addField(g, 1, 2, QStringLiteral("Pick Zone"), cboPickZone);
    g->addWidget(chkListAll, 2, 1);
    g->addWidget(cmdTransfer, 2, 3);

    Grid = makeNamed<FlexGrid>(this, QStringLiteral("Grid"));
    auto *v = new QVBoxLayout(this);
    v->addWidget(fraHeader);
    v->addWidget(Grid, 1);

    // editTextChanged fires for text set by code as well as for typing, so Form_Load has to lower
    // this flag after it has put the default client in the box.
    connect(cboClient, &QComboBox::editTextChanged, this, [this] { m_clientTyped = true; });
    clientLookupBox(cboClient);
    markKeyBox(cboClient); // the picks listed are the client's
    cboClient->onDropDown = [this] { cboClient_DropDown(); };
    onFocusOut(cboClient, [this] { cboClient_LostFocus(); });
    cboPickZone->onDropDown = [this] { cboPickZone_DropDown(); };
    connect(Grid, &FlexGrid::cellClicked, this, [this] { Grid_Click(); });
    connect(cmdTransfer, &QPushButton::clicked, this, [this] { cmdTransfer_Click(); });
}

// The grid is laid out before cmdClear runs, because cmdClear cuts the rows down to the fixed ones
// and so needs the layout's headings in place.
void frmPickZoneTransfer::Form_Load()
{
    Setup_Gridbox(QStringLiteral("PICKZONETRANSFER"), 2, Grid);
    cmdClear();
    Default_Current_Client(cboClient);
    // With the flag down, the first opening of the client list empties the box before it searches,
    // instead of searching for the client put in above.
    m_clientTyped = false;
    // The client put in at load fills the warehouses and zones as leaving
    // the box would.
    if (!cboClient->currentText().trimmed().isEmpty())
        cboClient_LostFocus();
}

QString frmPickZoneTransfer::initialMark(const QString &qtyToTransfer, const QString &qtyAvailable)
{
    // Both tests are for exactly zero. A row with 40 to transfer and 15 available is marked "Y"
    // although the stock falls short, while 40 to transfer with 0 available gets "N".
    if (Decimal::value(qtyToTransfer).isZero())
        return QStringLiteral("N");
    if (Decimal::value(qtyAvailable).isZero())
        return QStringLiteral("N");
    return QStringLiteral("Y");
}

// Puts the date back to today and empties the listing, but leaves client, warehouse and zone as
// chosen. The rows and m_qtyToTransfer are emptied together, since the one is looked up by the
// position of the other.
void frmPickZoneTransfer::cmdClear()
{
    dtpPickDate->setDate(QDate::currentDate());
    Grid->setRows(Grid->FixedRows());
    m_qtyToTransfer.clear();
}

void frmPickZoneTransfer::cmdGet()
{
    // The old listing goes before the call is made, so a read that fails or finds nothing leaves
    // an empty grid and not the rows of an earlier choice.
    Grid->setRows(Grid->FixedRows());
    m_qtyToTransfer.clear();
    // The arguments go by position, so their order here has to stay that of the procedure. The
    // check box travels as a yes or no text.
    const auto rows = ExecuteSQL(Procedure_Call_Text(QStringLiteral("pick_zone_transfer_get"))
                                     .arg(cboClient->currentText(), C)
                                     .arg(cboWarehouse->currentText(), C)
                                     .arg(dtpPickDate->date(), DATE)
                                     .arg(cboPickZone->currentText(), C)
                                     .arg(To_Yes_No(chkListAll->isChecked() ? 1 : 0), C));
    if (!rows || rows->isEmpty())
        return;
    for (int r = 0; r < rows->rowCount(); ++r) {
        // The mark takes cell 0, which moves the entries of kColumns one to the right: Item_No,
        // Grade and UOM stand in cells 1, 2 and 3. cmdTransfer_Click reads them by those numbers,
        // so a change to the head of kColumns must be made there too.
        QStringList cells{initialMark(rows->text(r, u"qty_2_trf"), rows->text(r, u"qty_avail"))};
        for (const char *column : kColumns)
            cells << shownCellText(*rows, r, rows->columnIndex(QString::fromLatin1(column)));
        Grid->AddItem(cells.join(QLatin1Char('\t')));
        // One quantity is added for each grid row in the same pass, so entry i belongs to grid row
        // FixedRows() + i. A row added without its quantity would shift the quantities of the rows
        // after it.
        m_qtyToTransfer << rows->value(r, u"qty_2_trf");
    }
}

void frmPickZoneTransfer::Grid_Click()
{
    if (Grid->Rows() <= Grid->FixedRows())
        return;
    const int row = Grid->Row();
    // A click on a heading row changes no mark.
    if (row < Grid->FixedRows())
        return;
    // Whatever is not "Y" turns into "Y", so a row that initialMark left at "N" can still be
    // marked by hand, and cmdTransfer_Click then sends it like the others.
    Grid->setTextMatrix(row, 0, Grid->TextMatrix(row, 0) == u"Y" ? QStringLiteral("N") : QStringLiteral("Y"));
}

// Sends one call for each marked row and sorts the answers three ways: done rows are counted,
// refused rows are noted and the run goes on, and a row without an answer ends the run.
void frmPickZoneTransfer::cmdTransfer_Click()
{
    const int rowCount = Grid->Rows();
    if (rowCount <= Grid->FixedRows())
        return;
    QString failedRows;
    QStringList reasons;
    bool cutShort = false;
    int processed = 0;
    {
        // The inner block ends the life of the wait cursor before the list is read again and
        // before a message box opens.
        WaitCursor wait;
        for (int row = Grid->FixedRows(); row < rowCount; ++row) {
            if (Grid->TextMatrix(row, 0) != u"Y")
                continue;
            // Turns the grid row into a position in m_qtyToTransfer: with one fixed row, grid row
            // 3 is entry 2, the third quantity. A row beyond the end of that list sends an empty
            // QVariant as its quantity.
            const int listed = row - Grid->FixedRows();
            const QVariant qty = listed < m_qtyToTransfer.size() ? m_qtyToTransfer.at(listed) : QVariant();
            const Result_Protocol answer =
                Result_Protocol::of(ExecuteSQL(Procedure_Call_Text(QStringLiteral("pick_zone_transfer_process"))
                                                   .arg(signedOnUserId(), C)
                                                   .arg(cboClient->currentText(), C)
                                                   .arg(Grid->TextMatrix(row, 1), C)
                                                   .arg(Grid->TextMatrix(row, 2), C)
                                                   .arg(Grid->TextMatrix(row, 3), C)
                                                   .arg(qty, N)
                                                   .arg(cboWarehouse->currentText(), C)
                                                   .arg(cboPickZone->currentText(), C)));
            if (!answer.answered) {
                // The rows after this one were not sent: say so rather than
                // end as if the run were complete.
                cutShort = true;
                // The number noted is the grid's own row index, so with one heading row the first
                // listed item is row 1.
                failedRows += QStringLiteral("  ") + QString::number(row);
                // A call that failed was said by ExecuteSQL in its own words.
                if (!answer.failed)
                    reasons << QString::number(row) + QStringLiteral(": ") + Translate(QStringLiteral("no answer"));
                break;
            }
            if (answer.SQLstatus != 0) {
                // A refusal concerns this row alone; the later marked rows are still sent.
                failedRows += QStringLiteral("  ") + QString::number(row);
                reasons << QString::number(row) + QStringLiteral(": ") + answer.sqlmsg;
            } else {
                ++processed;
            }
        }
    }
    // The list is read again, so that a second click cannot send the same
    // transfers twice (what was created now counts as on its way).
    if (processed > 0 || cutShort)
        cmdGet();
    // Tested before the ordinary failures, because a run cut short has filled failedRows too and
    // would otherwise be reported as if the later rows had been tried.
    if (cutShort) {
        Show_Message(Translate(QStringLiteral("The run was cut short; later rows were not processed.")),
                     failedRows + QLatin1Char('\n') + reasons.join(QLatin1Char('\n')), Msg::Critical);
        return;
    }
    if (!failedRows.trimmed().isEmpty()) {
        Show_Message(Translate(QStringLiteral("Error processing following rows:")),
                     failedRows + QLatin1Char('\n') + reasons.join(QLatin1Char('\n')), Msg::Critical);
        return;
    }
    Show_Message(Translate(QStringLiteral("Required transfers processed.")), QString(), Msg::Information);
}

void frmPickZoneTransfer::cboClient_DropDown()
{
    // A client that was not typed is taken out of the box first, so that the search does not start
    // from the client already chosen.
    if (!m_clientTyped)
        emptyCombo(cboClient);
    QString search = cboClient->currentText();
    Select_Client(cboClient, search, QStringLiteral("CODE"), nullptr, false);
    // The client chosen from the list gets its warehouses and zones at once, without waiting for
    // the focus to leave the box.
    cboClient_LostFocus();
}

void frmPickZoneTransfer::cboClient_LostFocus()
{
    if (cboClient->currentText().trimmed().isEmpty())
        return;
    // An unknown client is said and kept for correcting: nothing is read under it.
    if (checkTypedClient(cboClient, true).isEmpty())
        return;
    // The order matters: the zones are read for the warehouse in the box, so the first warehouse
    // must be selected before they are loaded. A client without warehouses leaves the box at index
    // -1.
    Load_Warehouse_Combo(cboWarehouse, cboClient->currentText(), QString());
    cboWarehouse->setCurrentIndex(cboWarehouse->count() > 0 ? 0 : -1);
    Load_Zone_Combo(cboPickZone, cboWarehouse->currentText(), true);
}

void frmPickZoneTransfer::cboPickZone_DropDown()
{
    // The warehouse and client are read as the list opens, so a warehouse changed after the zones
    // were loaded is taken into account. Without a login the user group goes as an empty text.
    Popup_Select_Row(QStringLiteral("WHSE_ZONE"), cboPickZone,
                     {cboWarehouse->currentText(), QStringLiteral("N"), QString(), QString(), Current_Login() ? Current_Login()->User_Group : QString(),
                      QStringLiteral("PICK_PACK"), cboClient->currentText()});
}

} // namespace wms

#include "moc_frmPickZoneTransfer.cpp"
