// The ZONE page: storage zones and the stations that serve them.
#include "setup/WhseSetupZonePage.h"

#include "setup/frmWhseSetup.h"
#include "core/NumberBox.h"
#include "core/ControlState.h"
#include "core/ScreenFramework.h"
#include "core/MainFrame.h"

#include "core/ScreenKit.h"

#include "core/Executor.h"
#include "core/FlexGrid.h"
#include "core/Messages.h"
#include "core/Session.h"
#include "core/SqlValue.h"
#include "core/ValueHelpers.h"
#include "pickers/GridFill.h"
#include "pickers/GridLayout.h"
#include "pickers/ListHelpers.h"
#include "pickers/Lookup.h"
#include "pickers/PickerControls.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QTabBar>

namespace wms {

namespace {
using TypeCode::C;
using TypeCode::N;
} // namespace

// Builds the widgets, then ties them to m_fields and m_shown. The functions given to m_shown read
// txtZoneCode when they are called, not here: the box is created in the body, after m_shown is
// constructed, so none of them may run before that. The first supplies the key from warehouse and
// zone code, the second asks whether get_zone finds a row for it, and the third loads it.
WhseSetupZonePage::WhseSetupZonePage(frmWhseSetup *form)
    : WhseSetupPage(form, QStringLiteral("ZONE"))
    , m_shown(QStringLiteral("Zone"), [this] { return recordKeyOf({m_form->warehouse(), txtZoneCode->text()}); },
              [this] {
                  return anyRow(Procedure_Call_Text(QStringLiteral("get_zone"))
                                    .arg(m_form->warehouse(), C)
                                    .arg(txtZoneCode->text(), C));
              },
              [this] { Load_Zone(); })
{
    fraZone = makeNamed<QGroupBox>(form, "fraZone");
    fraZone->setTitle(QStringLiteral("Zone Configuration"));
    txtZoneCode = makeLineEdit(fraZone, "txtZoneCode");
    upperCaseTyping(txtZoneCode);
    txtZoneName = makeLineEdit(fraZone, "txtZoneName");
    cboZoneType = makeCombo(fraZone, "cboZoneType");
    chkDefaultZone = makeNamed<QCheckBox>(fraZone, "chkDefaultZone");
    chkDefaultZone->setText(QStringLiteral("Default"));
    fraAutoZoning = makeNamed<QGroupBox>(fraZone, "fraAutoZoning");
    fraAutoZoning->setTitle(QStringLiteral("Auto-Zoning (Picks per Period)"));
    txtPick = makeLineEdit(fraAutoZoning, "txtPick");
    takeNumbersOnly(txtPick);
    tabPeriod = makeNamed<QTabBar>(fraAutoZoning, "tabPeriod");
    // The order of the entries matters: clearing a zone selects index 0 to mean NA, so that entry
    // has to stay first.
    const struct
    {
        const char *caption, *key, *tip;
    } periods[] = {{"NA", "", "Not Applicable"}, {"Week", "W", "Week"}, {"Month", "M", "Month"}};
    for (const auto &p : periods) {
        const int i = tabPeriod->addTab(QString::fromLatin1(p.caption));
        // The key travels as tab data so that Save_Zone can send it without looking at the
        // caption; with the Month tab chosen it sends M.
        tabPeriod->setTabData(i, QString::fromLatin1(p.key));
        tabPeriod->setTabToolTip(i, QString::fromLatin1(p.tip));
    }
    auto *auto_ = new QHBoxLayout(fraAutoZoning);
    auto_->addWidget(new QLabel(QStringLiteral("Picks Count"), fraAutoZoning));
    auto_->addWidget(txtPick);
    auto_->addWidget(new QLabel(QStringLiteral("Picking Period"), fraAutoZoning));
    auto_->addWidget(tabPeriod);
    fraAmbiance = makeNamed<QGroupBox>(fraZone, "fraAmbiance");
    fraAmbiance->setTitle(QStringLiteral("Ambiance"));
    txtDegreeFrom = makeLineEdit(fraAmbiance, "txtDegreeFrom");
    takeNumbersOnly(txtDegreeFrom);
    txtDegreeTo = makeLineEdit(fraAmbiance, "txtDegreeTo");
    takeNumbersOnly(txtDegreeTo);
    txtHumidity = makeLineEdit(fraAmbiance, "txtHumidity");
    takeNumbersOnly(txtHumidity);
    auto *ambiance = new QGridLayout(fraAmbiance);
    addField(ambiance, 0, 0, QStringLiteral("\u00b0 From"), txtDegreeFrom);
    addField(ambiance, 0, 1, QStringLiteral("\u00b0 To"), txtDegreeTo);
    addField(ambiance, 0, 2, QStringLiteral("Humidity (%)"), txtHumidity);
    txtZoneArea = makeLineEdit(fraZone, "txtZoneArea");
    takeNumbersOnly(txtZoneArea);
    txtZoneLocation = makeLineEdit(fraZone, "txtZoneLocation");
    txtZonePallet = makeLineEdit(fraZone, "txtZonePallet");
    makeReadOnly(txtZoneLocation);
    makeReadOnly(txtZonePallet);

    auto *stations = new QGroupBox(fraZone);
    grdCheckIn = makeNamed<FlexGrid>(stations, "grdCheckIn");
    grdDespatch = makeNamed<FlexGrid>(stations, "grdDespatch");
    lblZoneNote = makeLabel(stations, QStringLiteral("Notice"), "lblZoneNote");
    lblZoneNote->setWordWrap(true);
    auto *stationLayout = new QHBoxLayout(stations);
    stationLayout->addWidget(grdCheckIn);
    stationLayout->addWidget(grdDespatch);
    stationLayout->addWidget(lblZoneNote);

    auto *grid = new QGridLayout(fraZone);
    addField(grid, 0, 0, QStringLiteral("Zone Code"), txtZoneCode);
    addField(grid, 0, 1, QStringLiteral("Description"), txtZoneName, 2);
    addField(grid, 1, 0, QStringLiteral("Zone Type"), cboZoneType);
    grid->addWidget(chkDefaultZone, 1, 3);
    grid->addWidget(fraAutoZoning, 2, 0, 1, 6);
    grid->addWidget(fraAmbiance, 3, 0, 1, 6);
    addField(grid, 4, 0, QStringLiteral("Zone Area (SQM)"), txtZoneArea);
    addField(grid, 4, 1, QStringLiteral("Locations"), txtZoneLocation);
    addField(grid, 4, 2, QStringLiteral("Pallets"), txtZonePallet);
    grid->addWidget(stations, 5, 0, 1, 6);

    cboZoneType->onDropDown = [this] { Select_Parameter(QStringLiteral("ZONE_TYPE"), cboZoneType); };
    // The column names serve twice: Load_Zone fills the boxes from a get_zone row, and Save_Zone
    // reads them back by the same names, so a binding renamed here must be renamed there too. The
    // pallet and location counts are bound for display; Save_Zone does not send them.
    m_fields.bind(txtZoneName, QStringLiteral("Description"))
        .bind(cboZoneType, QStringLiteral("Zone_type"))
        .bind(txtPick, QStringLiteral("pick_rate"))
        .bind(txtDegreeFrom, QStringLiteral("degree_from"))
        .bind(txtDegreeTo, QStringLiteral("degree_to"))
        .bind(txtHumidity, QStringLiteral("humidity"))
        .bind(txtZoneArea, QStringLiteral("zone_area"))
        .bind(txtZonePallet, QStringLiteral("num_pallet"))
        .bind(txtZoneLocation, QStringLiteral("num_location"));
    // The signal's arguments are dropped; tickStation works from the grid's current row instead.
    connect(grdCheckIn, &FlexGrid::cellClicked, this, [this] { tickStation(grdCheckIn); });
    connect(grdDespatch, &FlexGrid::cellClicked, this, [this] { tickStation(grdDespatch); });
    // A stored zone's code typed and left shows it as stored.
    m_shown.watchEdits(fraZone, {txtZoneCode});
    connect(txtZoneCode, &QLineEdit::editingFinished, this, [this] { m_shown.keyLeft(); });
}

void WhseSetupZonePage::Set_Page_Note()
{
    // Each sentence goes to Translate on its own and the results are joined afterwards. The 8 is
    // spelled out here and again in tickStation's message, so a change to MaxStationsPerType means
    // changing both texts.
    lblZoneNote->setText(Translate(QStringLiteral("MAKE CHANGE ONLY WHEN OPERATION IS HALTED")) + u'\r'
                         + Translate(QStringLiteral("Zone's Stations change are AUTO updated to User Group access"))
                         + u'\r'
                         + Translate(QStringLiteral("Select stations closest to Zone (Maximum of 8 stations per station type.)")));
}

void WhseSetupZonePage::Load_Zone_List()
{
    // No zone code is given here, where Load_Zone passes one, so this asks for the warehouse's
    // list. ZONETYPE1 is also the layout name showPage sets up for this grid, and the two must
    // stay the same.
    Load_Grid(list(), Procedure_Call_Text(QStringLiteral("get_zone"))
                                .arg(m_form->warehouse(), C)
                                .arg(QString(), C)
                                .arg(QStringLiteral("ZONETYPE1"), C));
}

// The station type is used twice, as a filter and as the tail of the layout name: CHECK-IN gives
// ZONETYPECHECK-IN, the name showPage passes to Setup_Gridbox for that grid.
void WhseSetupZonePage::Load_Station_Choices(FlexGrid *grid, const QString &warehouse, const QString &stationType)
{
    // Leaves just the heading in row 0, so stations of a warehouse shown earlier do not linger if
    // the load brings nothing.
    grid->setRows(1);
    Load_Grid(grid, Procedure_Call_Text(QStringLiteral("tms_station_master_get2"))
                        .arg(QStringLiteral("ZONETYPE") + stationType, C)
                        .arg(warehouse, C)
                        .arg(QString(), C)
                        .arg(stationType, C)
                        .arg(QString(), C));
}

// Leaves the zone code alone, because Load_Zone calls this and then queries by that code. Callers
// that want a blank page clear txtZoneCode themselves.
void WhseSetupZonePage::Clear_Zone_Fields()
{
    m_shown.forget();
    m_fields.clear();
    // Has to follow m_fields.clear(), since the type combo is one of the bound fields and the
    // default would be wiped again.
    Set_Combo_Text(cboZoneType, QStringLiteral("STORAGE"));
    Clear_Zone_Options();
}

// Covers what the binding does not hold: the period tab, the default tick and the station ticks.
// The ticks must go before another zone is loaded, because Load_Zone_Stations just adds to what is
// already selected.
void WhseSetupZonePage::Clear_Zone_Options()
{
    txtPick->clear();
    tabPeriod->setCurrentIndex(0);
    chkDefaultZone->setChecked(false);
    Reset_Grid_Selection(grdCheckIn);
    Reset_Grid_Selection(grdDespatch);
}

// Clears first and queries second, so a code that is not stored leaves an empty record under the
// typed code, ready to be filled in as a new zone.
void WhseSetupZonePage::Load_Zone()
{
    if (!Has_Text(txtZoneCode->text()))
        return;
    Clear_Zone_Fields();
    auto rows = ExecuteSQL(Procedure_Call_Text(QStringLiteral("get_zone"))
                               .arg(m_form->warehouse(), C)
                               .arg(txtZoneCode->text(), C));
    if (!rows || rows->rowCount() == 0)
        return;
    // Reached only with a row in hand. Clear_Zone_Fields has already made m_shown forget the
    // previous zone, so a failed or empty answer leaves no zone marked as shown.
    m_shown.loaded();
    const ResultSet &r = *rows;
    clearList(cboZoneType);
    m_fields.load(r);
    chkDefaultZone->setChecked(r.text(0, u"default_zone").trimmed() == QLatin1String("Y"));
    const QString period = r.text(0, u"Period");
    // Find_Tab's position is taken as counted from one, while QTabBar counts from zero: Week sits
    // at index 1, so Find_Tab has to give 2 for it. A zone without a period goes straight to the
    // NA tab.
    tabPeriod->setCurrentIndex(period.isEmpty() ? 0 : Find_Tab(period, tabPeriod) - 1);
    Load_Zone_Stations();
}

void WhseSetupZonePage::Load_Zone_Stations()
{
    if (txtZoneCode->text().trimmed().isEmpty())
        return;
    auto rows = ExecuteSQL(Procedure_Call_Text(QStringLiteral("zone_station_get"))
                               .arg(m_form->warehouse(), C)
                               .arg(txtZoneCode->text(), C));
    if (!rows)
        return;
    for (int r = 0; r < rows->rowCount(); ++r) {
        const QString type = rows->text(r, u"station_type");
        // The stored type decides which grid gets the station; a row of some other type matches
        // neither and is passed over.
        FlexGrid *grid = type == QLatin1String("CHECK-IN") ? grdCheckIn
                         : type == QLatin1String("DESPATCH") ? grdDespatch
                                                             : nullptr;
        if (grid)
            Select_Grid_Row_By_Key(grid, rows->text(r, u"station"));
    }
}

// Column 0 holds the tick as Y or N. Counting starts at row 1 because row 0 is the heading.
qint16 WhseSetupZonePage::Count_Ticked_Rows(const FlexGrid *grid)
{
    qint16 count = 0;
    for (int r = 1; r < grid->Rows(); ++r)
        if (grid->TextMatrix(r, 0) == QLatin1String("Y"))
            ++count;
    return count;
}

void WhseSetupZonePage::tickStation(FlexGrid *grid)
{
    const int row = grid->Row();
    if (row < 1 || row >= grid->Rows())
        return;
    grid->setCol(0);
    // Just an exact N turns into Y; any other content becomes N.
    grid->setTextMatrix(row, 0, grid->TextMatrix(row, 0) == QLatin1String("N") ? QStringLiteral("Y") : QStringLiteral("N"));
    // The count is taken after the toggle, so the new tick is included. With eight stations
    // ticked, a ninth makes the count 9, the message appears and this row alone goes back to N.
    // Unticking lowers the count and passes.
    if (Count_Ticked_Rows(grid) > MaxStationsPerType) {
        Show_Message(QStringLiteral("Maximum allowed is 8 Stations per Storage Zone"), {}, Msg::Information);
        grid->setTextMatrix(row, 0, QStringLiteral("N"));
    }
}

// Runs its checks from the cheapest to the one that may ask the user, and opens the transaction
// after them, so no question or complaint about the input is shown while it is open. The page is
// emptied after a successful commit; on the earlier returns the user's entries stay in place.
void WhseSetupZonePage::Save_Zone()
{
    if (!Has_Text(txtZoneCode->text()))
        return;
    // These five boxes are the ones sent below as type N, so their text must be valid as numbers
    // before the call is put together.
    if (!numberBoxesValid({txtPick, txtDegreeFrom, txtDegreeTo, txtHumidity, txtZoneArea}))
        return;
    if (Count_Ticked_Rows(grdCheckIn) == 0) {
        titledBox(QStringLiteral("There is no work station selected for Receiving"), Msg::Critical);
        return;
    }
    if (Count_Ticked_Rows(grdDespatch) == 0) {
        titledBox(QStringLiteral("There is no work station selected for Despatch"), Msg::Critical);
        return;
    }
    if (!m_shown.maySave()) {
        // Of the early returns here, this is the one that sets the flag, which tells a save turned
        // down at the question apart from one stopped by a check.
        saveDeclined = true;
        return;
    }
    const QString period = tabPeriod->tabData(tabPeriod->currentIndex()).toString();
    // The zone and its stations stand or fall together.
    TransactionScope scope;
    const auto answer = Result_Protocol::of(ExecuteSQL(Procedure_Call_Text(QStringLiteral("zones_update"))
                               .arg(Current_Login()->User_ID, C)
                               .arg(m_form->warehouse(), C)
                               .arg(txtZoneCode->text(), C)
                               .arg(m_fields.text(QStringLiteral("Description")), C)
                               .arg(m_fields.text(QStringLiteral("Zone_type")), C)
                               .arg(m_fields.text(QStringLiteral("pick_rate")), N)
                               .arg(period, C)
                               .arg(To_Yes_No(chkDefaultZone->isChecked()), C)
                               .arg(m_fields.text(QStringLiteral("degree_from")), N)
                               .arg(m_fields.text(QStringLiteral("degree_to")), N)
                               .arg(m_fields.text(QStringLiteral("humidity")), N)
                               .arg(m_fields.text(QStringLiteral("zone_area")), N)));
    if (!answer.answered)
        return;
    if (answer.SQLstatus < 0) {
        // Rolling back before the message means the transaction does not stay open while the user
        // reads it.
        scope.rollback();
        answer.show();
        return;
    }
    // The stations follow once zones_update has accepted the zone. Their return values are
    // ignored; trouble is reported through TransactionScope and comes out in the commit below.
    Save_Zone_Stations(grdCheckIn, QStringLiteral("CHECK-IN"));
    Save_Zone_Stations(grdDespatch, QStringLiteral("DESPATCH"));
    Execute_Command(QStringLiteral("zone_checkin_despatch_update"));
    if (!scope.commit()) {
        Show_Message(QStringLiteral("Error! The zone was not saved."), QStringLiteral("Its stations could not be written."),
                     Msg::Critical);
        return;
    }
    // The text came with the zones_update answer but is held until the commit succeeds, so the
    // user is not told of success for a zone whose stations then fail.
    Show_Message(answer.sqlmsg, answer.sqlmsg2, Msg::Information);
    m_form->Refresh_Page_List();
    txtZoneName->clear();
    txtZoneCode->clear();
    Clear_Zone_Fields();
}

// Handles one station type per call, so Save_Zone needs both calls to store a zone completely. The
// result is 0 on either path and says nothing about success.
int WhseSetupZonePage::Save_Zone_Stations(FlexGrid *grid, const QString &stationType)
{
    const int rowCount = grid->Rows();
    const auto answer = Result_Protocol::of(ExecuteSQL(QStringLiteral("zone_station_delete") + SQL_Value(m_form->warehouse(), C) + QStringLiteral(", ")
                           + SQL_Value(txtZoneCode->text(), C) + QStringLiteral(", ") + SQL_Value(stationType, C)
                           + QStringLiteral(", ") + SQL_Value(Current_Login()->User_ID, C) + QStringLiteral(", ")
                           + SQL_Value(QStringLiteral("Y"), C)));
    if (answer.answered && answer.SQLstatus < 0) {
        // Marks the surrounding transaction as failed, since the caller does not look at the
        // return value; without this Save_Zone could go on to commit the zone without its
        // stations.
        TransactionScope::noteFailure();
        answer.show();
        return 0;
    }
    for (int r = 1; r < rowCount; ++r) {
        if (grid->TextMatrix(r, 0) != QLatin1String("Y"))
            continue;
        // One call per ticked row, with the station code taken from column 1. With three stations
        // ticked out of ten, three calls are made.
        Execute_Command(Procedure_Call_Text(QStringLiteral("zone_station_update"))
                            .arg(m_form->warehouse(), C)
                            .arg(txtZoneCode->text(), C)
                            .arg(stationType, C)
                            .arg(grid->TextMatrix(r, 1), C)
                            .arg(Current_Login()->User_ID, C)
                            .arg(QStringLiteral("N"), C));
    }
    return 0;
}

// Works on the code in the box, whether it was typed or came from the list. The question has No as
// its default button, so pressing Enter by reflex does not delete the zone.
void WhseSetupZonePage::Delete_Zone()
{
    if (!Has_Text(txtZoneCode->text())) {
        refuseAt(txtZoneCode, QStringLiteral("Error! Invalid Zone Provided"), Msg::Critical);
        return;
    }
    // A zone is removed only after the user confirms it.
    if (askBox(Translate(QStringLiteral("Delete selected zone?")) + QStringLiteral("\n\n") + txtZoneCode->text(), Msg::YesNo | Msg::Question | Msg::DefaultButton2)
        != Msg::Yes)
        return;
    const auto answer = Result_Protocol::of(ExecuteSQL(QStringLiteral("exec del_zone_details ") + SQL_Value(m_form->warehouse(), C) + QStringLiteral(", ")
                           + SQL_Value(txtZoneCode->text(), C) + QStringLiteral(", ")
                           + SQL_Value(Current_Login()->User_ID, C)));
    if (!answer.answered)
        return;
    if (answer.SQLstatus < 0) {
        answer.show();
        return;
    }
    // Done after the deletion is accepted, so a refused or unanswered one leaves the zone on
    // screen. The list is read again to drop the deleted row.
    m_form->cmdClear();
    m_form->Refresh_Page_List();
}

// ---- the page in front ---------------------------------------------------------

QWidget *WhseSetupZonePage::frame() const { return fraZone; }

// The layouts are set up before the station grids are filled, so that the rows arrive in prepared
// columns. The stations depend on the warehouse, so they are read again whenever the page is
// shown.
void WhseSetupZonePage::showPage()
{
    const QString whse = m_form->warehouse();
    Setup_Gridbox(QStringLiteral("ZONETYPE1"), 1, list());
    Setup_Gridbox(QStringLiteral("ZONETYPECHECK-IN"), 1, grdCheckIn);
    Setup_Gridbox(QStringLiteral("ZONETYPEDESPATCH"), 1, grdDespatch);
    Load_Station_Choices(grdCheckIn, whse, QStringLiteral("CHECK-IN"));
    Load_Station_Choices(grdDespatch, whse, QStringLiteral("DESPATCH"));
    txtZoneName->clear();
    txtZoneCode->clear();
}

void WhseSetupZonePage::loadList() { Load_Zone_List(); }

void WhseSetupZonePage::saveRecord() { Save_Zone(); }

void WhseSetupZonePage::deleteRecord() { Delete_Zone(); }

void WhseSetupZonePage::clearRecord()
{
    txtZoneCode->clear();
    txtZoneName->clear();
    Clear_Zone_Fields();
}

void WhseSetupZonePage::rowClicked(int row)
{
    // QLineEdit emits editingFinished for user input, not for setText, so the zone would not load
    // by itself; hence the explicit Load_Zone at the end.
    txtZoneCode->setText(list()->TextMatrix(row, 0));
    // A zone needs stations of both kinds before it can be saved.
    const auto missing = [this](const FlexGrid *grid, const QString &prompt) {
        // The heading counts as a row, so two rows mean at least one station to choose from. With
        // fewer, Save_Zone could never pass its check for a ticked station, which is why the
        // button is disabled.
        if (grid->Rows() >= 2)
            return;
        titledBox(prompt + whseBox()->text(), Msg::Information);
        if (MainFrame *frame = mainFrame())
            frame->setButtonEnabled(QStringLiteral("cmdSave"), false);
    };
    missing(grdCheckIn, QStringLiteral("Please define Check In stations for Warehouse "));
    missing(grdDespatch, QStringLiteral("Please define Despatch Grids for Warehouse "));
    // Runs even when stations are missing, so the zone can still be viewed.
    Load_Zone();
}

} // namespace wms

#include "moc_WhseSetupZonePage.cpp"
