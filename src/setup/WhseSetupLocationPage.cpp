// The LOC_MAINT page: the attributes of existing locations, in full, aisle by
// aisle.
#include "setup/WhseSetupLocationPage.h"

#include "setup/frmWhseSetup.h"

#include "setup/LayoutRules.h"
#include "setup/LocationChanges.h"
#include "core/NumberBox.h"
#include "core/CountText.h"
#include "core/DocumentFind.h"
#include "core/ScreenKit.h"

#include "core/Executor.h"
#include "core/FlexGrid.h"
#include "core/MainFrame.h"
#include "core/Messages.h"
#include "core/ScreenFramework.h"
#include "core/Session.h"
#include "core/SqlValue.h"
#include "core/Decimal.h"
#include "core/ValueHelpers.h"
#include "pickers/GridFill.h"
#include "pickers/GridLayout.h"
#include "pickers/ListHelpers.h"
#include "pickers/MasterCombos.h"
#include "pickers/PickerControls.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <cmath>

namespace wms {

namespace {
using TypeCode::C;
using TypeCode::N;

// The Save button belongs to the main frame, so without a frame the call does nothing. The page
// enables it when rows are ticked or updated, since saving works on ticked rows.
void enableSave(bool enabled)
{
    if (MainFrame *frame = mainFrame())
        frame->setButtonEnabled(QStringLiteral("cmdSave"), enabled);
}
} // namespace

// ---- LOC_MAINT ----------------------------------------------------------------

WhseSetupLocationPage::WhseSetupLocationPage(frmWhseSetup *form)
    : WhseSetupPage(form, QStringLiteral("LOC_MAINT"))
{
    fraLocMaint = makeNamed<QGroupBox>(form, "fraLocMaint");
    fraLocMaint->setTitle(QStringLiteral("Locations Maintenance"));
    grdAisle = makeNamed<FlexGrid>(fraLocMaint, "grdAisle");
    grdAisle->setMaximumWidth(160);

    auto *options = new QGroupBox(QStringLiteral("Select Options"), fraLocMaint);
    txtAisle = makeLineEdit(options, "txtAisle");
    makeReadOnly(txtAisle);
    cboLocZone = makeCombo(options, "cboLocZone", false);
    cboLocStorage = makeCombo(options, "cboLocStorage", false);
    auto *opt = new QGridLayout(options);
    addField(opt, 0, 0, QStringLiteral("Aisle"), txtAisle);
    addField(opt, 1, 0, QStringLiteral("Zone"), cboLocZone);
    addField(opt, 2, 0, QStringLiteral("Storage Type"), cboLocStorage);

    txtLocation = makeLineEdit(fraLocMaint, "txtLocation");
    makeReadOnly(txtLocation);
    // The check digit is treated as text: it is not limited to numbers here, nor is it among the
    // boxes Validate_Location_Fields tests.
    txtCheckDigit = makeLineEdit(fraLocMaint, "txtCheckDigit");
    txtLocPHeight = makeLineEdit(fraLocMaint, "txtLocPHeight");
    takeNumbersOnly(txtLocPHeight);
    txtLocPWidth = makeLineEdit(fraLocMaint, "txtLocPWidth");
    takeNumbersOnly(txtLocPWidth);
    txtLocPDepth = makeLineEdit(fraLocMaint, "txtLocPDepth");
    takeNumbersOnly(txtLocPDepth);
    txtLocPVolume = makeLineEdit(fraLocMaint, "txtLocPVolume");
    txtLocUHeight = makeLineEdit(fraLocMaint, "txtLocUHeight");
    takeNumbersOnly(txtLocUHeight);
    txtLocUWidth = makeLineEdit(fraLocMaint, "txtLocUWidth");
    takeNumbersOnly(txtLocUWidth);
    txtLocUDepth = makeLineEdit(fraLocMaint, "txtLocUDepth");
    takeNumbersOnly(txtLocUDepth);
    txtLocUVolume = makeLineEdit(fraLocMaint, "txtLocUVolume");
    takeNumbersOnly(txtLocUVolume);
    // The physical volume is worked out in Load_Location_Record and so cannot be typed, whereas
    // the usable volume is an entry of its own that is copied to the grid.
    makeReadOnly(txtLocPVolume);
    txtLocWeight = makeLineEdit(fraLocMaint, "txtLocWeight");
    takeNumbersOnly(txtLocWeight);
    txtLocMaxPallet = makeLineEdit(fraLocMaint, "txtLocMaxPallet");
    takeNumbersOnly(txtLocMaxPallet);
    txtLocMaxSKU = makeLineEdit(fraLocMaint, "txtLocMaxSKU");
    takeNumbersOnly(txtLocMaxSKU);
    cboLocStatus = makeCombo(fraLocMaint, "cboLocStatus", false);
    chkLocBonded = makeNamed<QCheckBox>(fraLocMaint, "chkLocBonded");
    chkLocBonded->setText(QStringLiteral("Bonded"));
    cmdSelectAll = makeNamed<QPushButton>(fraLocMaint, "cmdSelectAll");
    cmdSelectAll->setText(QStringLiteral("Select All"));
    cmdSelectNone = makeNamed<QPushButton>(fraLocMaint, "cmdSelectNone");
    cmdSelectNone->setText(QStringLiteral("Select None"));
    cmdFilter = makeNamed<QPushButton>(fraLocMaint, "cmdFilter");
    cmdFilter->setText(QStringLiteral("Filter"));
    cmdUpdateSelected = makeNamed<QPushButton>(fraLocMaint, "cmdUpdateSelected");
    cmdUpdateSelected->setText(QStringLiteral("Selected Grid Rows Update"));
    cmdUpdateCurrent = makeNamed<QPushButton>(fraLocMaint, "cmdUpdateCurrent");
    cmdUpdateCurrent->setText(QStringLiteral("Current Grid Row Update"));

    auto *fields = new QGridLayout;
    addField(fields, 0, 0, QStringLiteral("Location"), txtLocation);
    addField(fields, 0, 1, QStringLiteral("Chk Digit"), txtCheckDigit);
    const QStringList titles = {QStringLiteral("Height (mm)"), QStringLiteral("Width (mm)"), QStringLiteral("Depth (mm)"),
                                QStringLiteral("Volume (M3)")};
    // The titles go one column to the right, because column 0 of the two rows below holds the
    // labels Physical and Usable.
    for (int i = 0; i < titles.size(); ++i)
        fields->addWidget(new QLabel(titles[i], fraLocMaint), 1, i + 1);
    fields->addWidget(new QLabel(QStringLiteral("Physical"), fraLocMaint), 2, 0);
    fields->addWidget(txtLocPHeight, 2, 1);
    fields->addWidget(txtLocPWidth, 2, 2);
    fields->addWidget(txtLocPDepth, 2, 3);
    fields->addWidget(txtLocPVolume, 2, 4);
    fields->addWidget(new QLabel(QStringLiteral("Usable"), fraLocMaint), 3, 0);
    fields->addWidget(txtLocUHeight, 3, 1);
    fields->addWidget(txtLocUWidth, 3, 2);
    fields->addWidget(txtLocUDepth, 3, 3);
    fields->addWidget(txtLocUVolume, 3, 4);
    addField(fields, 4, 0, QStringLiteral("Weight (kg)"), txtLocWeight);
    addField(fields, 4, 1, QStringLiteral("Maximum Pallets"), txtLocMaxPallet);
    addField(fields, 5, 0, QStringLiteral("Maximum SKUs"), txtLocMaxSKU);
    addField(fields, 5, 1, QStringLiteral("Status"), cboLocStatus);
    fields->addWidget(chkLocBonded, 6, 1);
    auto *buttons = new QHBoxLayout;
    for (QPushButton *b : {cmdSelectAll, cmdSelectNone, cmdFilter, cmdUpdateSelected, cmdUpdateCurrent})
        buttons->addWidget(b);

    auto *right = new QVBoxLayout;
    right->addWidget(options);
    right->addLayout(fields);
    right->addLayout(buttons);
    auto *main = new QHBoxLayout(fraLocMaint);
    // The aisle list keeps to its maximum width; the stretch factor on the right-hand side gives
    // the remaining width to the fields.
    main->addWidget(grdAisle);
    main->addLayout(right, 1);

    // The columns starting with phy_ are the physical dimensions, the plain Height, Width and
    // Depth the usable ones. The physical volume has no binding, so loading and clearing must each
    // deal with it separately.
    m_fields.bind(txtCheckDigit, QStringLiteral("checkdigit"))
        .bind(txtLocPHeight, QStringLiteral("phy_height"))
        .bind(txtLocPWidth, QStringLiteral("phy_width"))
        .bind(txtLocPDepth, QStringLiteral("phy_depth"))
        .bind(txtLocUHeight, QStringLiteral("Height"))
        .bind(txtLocUWidth, QStringLiteral("Width"))
        .bind(txtLocUDepth, QStringLiteral("Depth"))
        .bind(txtLocUVolume, QStringLiteral("Volume"))
        .bind(txtLocWeight, QStringLiteral("weight"))
        .bind(txtLocMaxPallet, QStringLiteral("pallet_unit"))
        .bind(txtLocMaxSKU, QStringLiteral("multi_sku"));
    connect(grdAisle, &FlexGrid::cellClicked, this, [this] { grdAisle_Click(); });
    connect(cmdUpdateCurrent, &QPushButton::clicked, this, [this] { cmdUpdateCurrent_Click(); });
    connect(cmdUpdateSelected, &QPushButton::clicked, this, [this] { cmdUpdateSelected_Click(); });
    // Ticking changes the grid alone. Saving then sends the ticked rows with the values they hold
    // there, whether or not an update button was used.
    connect(cmdSelectAll, &QPushButton::clicked, this, [this] {
        Mark_All_Rows(true);
        enableSave(true);
    });
    connect(cmdSelectNone, &QPushButton::clicked, this, [this] {
        Mark_All_Rows(false);
        enableSave(false);
    });
    connect(cmdFilter, &QPushButton::clicked, this, [this] { cmdFilter_Click(); });
}

// The grids are laid out before the aisles are loaded into one of them. The list of locations is
// not filled here: it waits for an aisle.
void WhseSetupLocationPage::setUpPage()
{
    Setup_Gridbox(QStringLiteral("LOCATIONS"), 3, list());
    Setup_Gridbox(QStringLiteral("LOCATIONSAISLE"), 0, grdAisle);
    Load_Aisle_List();
    Load_Zone_Combo(cboLocZone, m_form->warehouse(), false);
    Load_Parameter_Combo(cboLocStorage, QStringLiteral("STORAGE"), true);
    Load_Parameter_Combo(cboLocStatus, QStringLiteral("WZL_STATUS"), true);
    // The first status is preselected, or none when the list is empty. Zone and storage type get
    // no such default, and validation asks for both.
    cboLocStatus->setCurrentIndex(cboLocStatus->count() > 0 ? 0 : -1);
}

// Showing the page again for the same warehouse keeps the chosen aisle, so its locations can be
// loaded again without another click.
void WhseSetupLocationPage::Load_Aisle_List()
{
    // An aisle belongs to its warehouse: another warehouse starts without one.
    if (m_form->warehouse() != m_aisleWarehouse) {
        txtAisle->clear();
        m_aisleWarehouse = m_form->warehouse();
    }
    // Only the heading row stays, so a warehouse without aisles, or a failed read, shows an empty
    // list instead of the previous warehouse's aisles.
    grdAisle->setRows(1);
    auto rows = ExecuteSQL(QStringLiteral("get_aisle ") + SQL_Value(m_form->warehouse(), C));
    if (!rows || rows->rowCount() == 0)
        return;
    for (int r = 0; r < rows->rowCount(); ++r)
        grdAisle->AddItem(rows->text(r, u"Aisle"));
    // The heading is fixed only once there is a row beneath it.
    grdAisle->setFixedRows(grdAisle->Rows() > 1 ? 1 : 0);
    // The rows are new, so the remembered highlight no longer points at the aisle it was set on.
    m_lastAisleRow = 0;
}

void WhseSetupLocationPage::grdAisle_Click()
{
    // A click on the heading, or in a list without aisles, changes nothing.
    if (grdAisle->Rows() < 2 || grdAisle->Row() < 1)
        return;
    // The main frame is disabled during the load so the user cannot start something else from it
    // halfway. An early return added between here and the end would have to enable it again.
    MainFrame *frame = mainFrame();
    if (frame)
        frame->setFrameEnabled(false);
    // The returned row is remembered so that the next click can hand it back as the one to take
    // the highlight from.
    m_lastAisleRow = Highlight_Grid_Row(m_lastAisleRow, grdAisle);
    txtAisle->setText(grdAisle->TextMatrix(grdAisle->Row(), 0));
    // Both combos also hold the values of the last record read, and the list query sends the zone
    // along. Emptying them first keeps the previous location's zone out of the new aisle's query.
    cboLocZone->setCurrentIndex(-1);
    cboLocStorage->setCurrentIndex(-1);
    Load_Location_List();
    if (frame)
        frame->setFrameEnabled(true);
}

// Without an aisle the list stays as it is and no query is sent. The storage type takes no part
// here; it goes along only when a single record is read.
void WhseSetupLocationPage::Load_Location_List()
{
    if (txtAisle->text().trimmed().isEmpty())
        return;
    Load_Grid(list(), QStringLiteral("exec get_warehouse_locations ") + SQL_Value(QStringLiteral("LOCATIONS"), C)
                                + QStringLiteral(", ") + SQL_Value(m_form->warehouse(), C) + QStringLiteral(", ")
                                + SQL_Value(txtAisle->text(), C) + QStringLiteral(", ")
                                + SQL_Value(cboLocZone->currentText(), C));
}

void WhseSetupLocationPage::Load_Location_Record()
{
    if (list()->Rows() < 2)
        return;
    // This is the list's call with two more arguments, storage type and location. The location
    // comes from its box, so the caller must have filled that first.
    auto rows = ExecuteSQL(QStringLiteral("exec get_warehouse_locations ") + SQL_Value(QStringLiteral("LOCATIONS"), C)
                           + QStringLiteral(", ") + SQL_Value(m_form->warehouse(), C) + QStringLiteral(", ")
                           + SQL_Value(txtAisle->text(), C) + QStringLiteral(", ") + SQL_Value(cboLocZone->currentText(), C)
                           + QStringLiteral(", ") + SQL_Value(cboLocStorage->currentText(), C) + QStringLiteral(", ")
                           + SQL_Value(txtLocation->text(), C));
    // A location not found leaves nothing of the location before under its code.
    if (!documentFound(rows, txtLocation, QString(), [this] { Clear_Location_Fields(); }))
        return;
    const ResultSet &r = *rows;
    m_fields.load(r);
    // Only "Y", after trimming, ticks the box; an empty or different value unticks it, so the
    // previous location's tick does not remain.
    chkLocBonded->setChecked(r.text(0, u"Bonded").trimmed() == QLatin1String("Y"));
    Find_In_List(r.text(0, u"Status"), cboLocStatus);
    Find_In_List(r.text(0, u"Zone"), cboLocZone);
    Find_In_List(r.text(0, u"storage"), cboLocStorage);
    // Worked out from the boxes, so it must follow m_fields.load(). With millimetres in them, 2500
    // x 1100 x 900 gives 2.475 cubic metres.
    const Decimal volume =
        cubicMetres(To_Decimal(txtLocPHeight->text()), To_Decimal(txtLocPDepth->text()), To_Decimal(txtLocPWidth->text()));
    // Three decimals when they hold the volume, else every digit: never cut.
    txtLocPVolume->setText(Format_Exact_Number(volume, QStringLiteral("#0.000")));
}

// Both update buttons call this before they touch a grid cell, so a refused entry leaves the rows
// unchanged. It stops at the first failure, and the user corrects one thing at a time.
bool WhseSetupLocationPage::Validate_Location_Fields()
{
    // Returning false from the lambda lets each test show its message, move the focus and leave in
    // a single statement.
    auto fail = [](const QString &text, QWidget *focus) {
        titledBox(text, Msg::Critical);
        if (focus)
            Set_Focus_Safe(focus);
        return false;
    };
    // The figures come first because the comparison of dimensions further down needs real numbers
    // to work with.
    if (!numberBoxesValid({txtLocPHeight, txtLocPWidth, txtLocPDepth, txtLocUHeight, txtLocUWidth, txtLocUDepth,
                                  txtLocUVolume, txtLocWeight, txtLocMaxPallet, txtLocMaxSKU}))
        return false;
    if (cboLocZone->currentText().isEmpty())
        return fail(QStringLiteral("Error! Zone must be specified."), cboLocZone);
    // A text being present is not enough: it must also match an entry of the list. A negative
    // index means that it does not.
    if (Find_In_List_Trimmed(cboLocZone->currentText(), cboLocZone, false) < 0)
        return fail(QStringLiteral("Error! Invalid Zone."), cboLocZone);
    if (cboLocStorage->currentText().isEmpty())
        return fail(QStringLiteral("Error! Storage Type must be specified."), cboLocStorage);
    if (Find_In_List_Trimmed(cboLocStorage->currentText(), cboLocStorage, false) < 0)
        return fail(QStringLiteral("Error! Invalid Storage Type."), cboLocStorage);
    // Equal dimensions pass: usable 2000 within physical 2000 is accepted, 2001 is refused. No box
    // gets the focus, since any of the three pairs may be the cause.
    if (To_Decimal(txtLocUHeight->text()) > To_Decimal(txtLocPHeight->text())
        || To_Decimal(txtLocUWidth->text()) > To_Decimal(txtLocPWidth->text())
        || To_Decimal(txtLocUDepth->text()) > To_Decimal(txtLocPDepth->text()))
        return fail(QStringLiteral("Physical Dimension cannot be smaller than Usable Dimension"), nullptr);
    return true;
}

// Changes the grid only; the database sees the values when the ticked rows are saved. Location,
// check digit and tick are left out on purpose of the shared copy, because the same fields may go
// to many rows and those three belong to one row each.
void WhseSetupLocationPage::Copy_Location_Fields(int row)
{
    FlexGrid *g = list();
    g->setTextMatrix(row, ColPhyHeight, txtLocPHeight->text());
    g->setTextMatrix(row, ColPhyWidth, txtLocPWidth->text());
    g->setTextMatrix(row, ColPhyDepth, txtLocPDepth->text());
    g->setTextMatrix(row, ColHeight, txtLocUHeight->text());
    g->setTextMatrix(row, ColWidth, txtLocUWidth->text());
    g->setTextMatrix(row, ColDepth, txtLocUDepth->text());
    g->setTextMatrix(row, ColVolume, txtLocUVolume->text());
    g->setTextMatrix(row, ColWeight, txtLocWeight->text());
    g->setTextMatrix(row, ColZone, cboLocZone->currentText());
    g->setTextMatrix(row, ColStorage, cboLocStorage->currentText());
    g->setTextMatrix(row, ColPallets, txtLocMaxPallet->text());
    g->setTextMatrix(row, ColSkus, txtLocMaxSKU->text());
    g->setTextMatrix(row, ColStatus, cboLocStatus->currentText());
    g->setTextMatrix(row, ColBonded, To_Yes_No(chkLocBonded->isChecked()));
}

void WhseSetupLocationPage::cmdUpdateCurrent_Click()
{
    FlexGrid *g = list();
    // The row is tested before the fields, so without a current location no validation message
    // appears.
    if (g->Row() < 1 || g->Row() >= g->Rows() || !Validate_Location_Fields())
        return;
    const int row = g->Row();
    // Saving takes ticked rows, so the updated row is ticked here; otherwise its changes would
    // stay in the grid.
    g->setTextMatrix(row, ColFlag, QStringLiteral("Y"));
    // A single row is being changed, so the check digit may go along, which the update of several
    // rows leaves out.
    g->setTextMatrix(row, ColCheckDigit, txtCheckDigit->text());
    Copy_Location_Fields(row);
    enableSave(true);
}

void WhseSetupLocationPage::cmdUpdateSelected_Click()
{
    FlexGrid *g = list();
    if (g->Rows() < 2 || !Validate_Location_Fields())
        return;
    // The ticks decide which rows take the values, not the current row. The location whose fields
    // are shown is changed only if it is ticked itself.
    for (int r = 1; r < g->Rows(); ++r)
        if (g->TextMatrix(r, ColFlag) == QLatin1String("Y"))
            Copy_Location_Fields(r);
    enableSave(true);
}

// Counting starts at 1 to spare the heading row. Unticked rows get an "N"; the other code tests
// for "Y" alone.
void WhseSetupLocationPage::Mark_All_Rows(bool selected)
{
    FlexGrid *g = list();
    for (int r = 1; r < g->Rows(); ++r)
        g->setTextMatrix(r, ColFlag, selected ? QStringLiteral("Y") : QStringLiteral("N"));
}

void WhseSetupLocationPage::cmdFilter_Click()
{
    FlexGrid *g = list();
    // With fewer than three rows there is at most one location below the heading, and nothing to
    // narrow down.
    if (g->Rows() < 3)
        return;
    // Ticked rows move up in place. With rows 1 to 4 marked Y, N, Y, N, row 1 stays, row 3 is
    // copied onto row 2 and kept ends at 3. As kept never passes r, no row is overwritten before
    // it has been looked at.
    int kept = 1;
    for (int r = 1; r < g->Rows(); ++r) {
        if (g->TextMatrix(r, ColFlag) != QLatin1String("Y"))
            continue;
        if (kept != r)
            for (int c = 0; c < g->Cols(); ++c)
                g->setTextMatrix(kept, c, g->TextMatrix(r, c));
        ++kept;
    }
    // The heading takes row 0, so kept is also the new row count: 3 in the example, 1 when nothing
    // is ticked. The rows leave the list only; no location is deleted.
    g->setRows(kept);
}

// Saves the ticked grid rows, not the boxes: an edit in the boxes counts only after an update
// button has copied it. The order of the tests matters, since a failure already reported must be
// caught before the missing answer is, or the user would be told twice.
void WhseSetupLocationPage::Redefine_Locations()
{
    const LocationSaveOutcome saved = Save_Ticked_Locations(list());
    if (saved.ticked == 0) {
        Show_Message(QStringLiteral("No location is ticked: nothing was saved."), {}, Msg::Exclamation);
    } else if (saved.failed) {
        // Said by ExecuteSQL (a refusal in the database's own words): nothing more.
    } else if (!saved.answered) {
        // No answer counts as a failure: the call changes all or none, and none is what the user is told.
        Show_Message(QStringLiteral("Location modifications were not saved."),
                     QStringLiteral("The database gave no answer. %1")
                         .arg(saved.ticked == 1 ? QStringLiteral("The ticked location was not saved.")
                                                : QStringLiteral("None of the %1 was saved.")
                                                      .arg(countText(saved.ticked, QStringLiteral("ticked location")))),
                     Msg::Critical);
    } else if (!saved.refusals.isEmpty()) {
        // The refusals stand one to a line, and the added text says that none of the ticked
        // locations was changed, so the user does not take it for a partial save.
        Show_Message(saved.refusals.join(u'\r') + u'\r',
                     QStringLiteral("Nothing was saved: %1")
                         .arg(saved.ticked == 1 ? QStringLiteral("the ticked location was not changed.")
                                                : QStringLiteral("none of the %1 was changed.")
                                                      .arg(countText(saved.ticked, QStringLiteral("ticked location")))),
                     Msg::Critical);
    } else {
        // Reached only with at least one ticked row, no failure, an answer and no refusal.
        Show_Message(QStringLiteral("Location modifications have been saved in the database."), {}, Msg::Information);
    }
}

void WhseSetupLocationPage::Delete_Locations()
{
    // The second button, No, is the default, so pressing Enter by habit deletes nothing.
    if (askBox(QStringLiteral("Confirm deletion of selected locations?"), Msg::YesNo | Msg::DefaultButton2)
        != Msg::Yes)
        return;
    FlexGrid *g = list();
    QString errors;
    for (int r = g->Rows() - 1; r >= 1; --r) {
        if (g->TextMatrix(r, ColFlag) != QLatin1String("Y"))
            continue;
        // Each ticked location gets its own call, with the warehouse taken from its row and not
        // from the form. One refusal therefore does not stop the remaining rows from being tried.
        const auto answer = Result_Protocol::of(ExecuteSQL(Procedure_Call_Text(QStringLiteral("delete_location"))
                                                               .arg(g->TextMatrix(r, ColWarehouse), C)
                                                               .arg(g->TextMatrix(r, ColLocation), C)
                                                               .arg(Current_Login()->User_ID, C)));
        // Refusals are collected and shown in one box after the loop, instead of interrupting it
        // for each location.
        if (answer.answered && answer.SQLstatus < 0)
            errors += answer.sqlmsg + u'\r';
    }
    if (!errors.trimmed().isEmpty())
        Show_Message(errors, {}, Msg::Critical);
    else
        Show_Message(QStringLiteral("Selected Locations deleted."), {}, Msg::Information);
}

// Also runs when a location is not found. The aisle stays, so the list can be loaded again. The
// physical volume is emptied by hand because it is not among the bound fields.
void WhseSetupLocationPage::Clear_Location_Fields()
{
    txtLocation->clear();
    m_fields.clear();
    txtLocPVolume->clear();
    chkLocBonded->setChecked(false);
    cboLocStatus->setCurrentIndex(-1);
    cboLocZone->setCurrentIndex(-1);
    cboLocStorage->setCurrentIndex(-1);
}

// ---- the page in front ---------------------------------------------------------

QWidget *WhseSetupLocationPage::frame() const { return fraLocMaint; }

void WhseSetupLocationPage::showPage() { setUpPage(); }

void WhseSetupLocationPage::loadList() { Load_Location_List(); }

void WhseSetupLocationPage::saveRecord() { Redefine_Locations(); }

void WhseSetupLocationPage::deleteRecord() { Delete_Locations(); }

void WhseSetupLocationPage::clearRecord() { Clear_Location_Fields(); }

void WhseSetupLocationPage::rowClicked(int row)
{
    // The location code is in column 2 of this list, not in column 0 as on the LOC_LITE page. It
    // must be in the box before the load, which reads it from there.
    txtLocation->setText(list()->TextMatrix(row, 2));
    Load_Location_Record();
}

} // namespace wms

#include "moc_WhseSetupLocationPage.cpp"
