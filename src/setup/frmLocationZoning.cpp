/*
 * Draws one level of a warehouse as a coloured map, with bays and slots down the side and aisles
 * across the top, and changes a location's zone or status when its cell is clicked.
 * LocationZoningMap does this work inside a host widget and asks the host for the warehouse
 * through the warehouse callback; frmLocationZoning is the standalone host and adds a warehouse
 * list. Choosing a warehouse builds the aisle header, then the level list, then the legend, then
 * the map, and each step reads what the earlier ones left in the grids. The current row of the
 * legend grid is shared state: zone painting takes its colour from there, and a click on the map
 * takes its target zone from there.
 */
#include "setup/frmLocationZoning.h"

#include "setup/LayoutRules.h"
#include "core/MainFrame.h"
#include "core/ScreenKit.h"

#include "core/Config.h"
#include "core/Executor.h"
#include "core/FlexGrid.h"
#include "core/FlexGridModel.h"
#include "core/Messages.h"
#include "core/ScreenFramework.h"
#include "core/ScreenRegistry.h"
#include "core/Session.h"
#include "core/SqlValue.h"
#include "core/ValueHelpers.h"
#include "pickers/GridFill.h"
#include "pickers/GridLayout.h"
#include "pickers/PickerControls.h"

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QTabBar>
#include <QVBoxLayout>

namespace wms {

WMS_REGISTER_FORM(frmLocationZoning);

namespace {
using TypeCode::C;
// Green marks the status AVAIL and red every other status, in the legend, in the map and after a
// toggle alike.
const QColor kGreen(0, 255, 0);
const QColor kRed(255, 0, 0);
} // namespace

namespace setup {

// The map is owned by parentWidget, while form is the widget that gets disabled during loads; they
// are separate arguments because a host may want more than the container locked. The host has to
// assign the warehouse callback before the first load, since the queries call it.
LocationZoningMap::LocationZoningMap(QWidget *parentWidget, QWidget *form, bool standalone)
    : QObject(parentWidget)
    , m_form(form)
    , m_standalone(standalone)
{
    m_container = new QWidget(parentWidget);
    tabOption = makeNamed<QTabBar>(m_container, "tabOption");
    tabOption->addTab(QStringLiteral("Zoning"));
    // The tab data, not the caption, becomes Zoning_Option, so a caption can change without
    // touching the comparisons with ZONE and STATUS.
    tabOption->setTabData(0, QStringLiteral("ZONE"));
    tabOption->addTab(QStringLiteral("Status"));
    tabOption->setTabData(1, QStringLiteral("STATUS"));
    grdLevel = makeNamed<FlexGrid>(m_container, "grdLevel");
    grdZone = makeNamed<FlexGrid>(m_container, "grdZone");
    grdWhseLayout = makeNamed<FlexGrid>(m_container, "grdWhseLayout");
    lblWarning = makeLabel(m_container, QStringLiteral("Warning"), "lblWarning");
    lblWarning->setWordWrap(true);
    grdLevel->setMaximumWidth(120);
    grdZone->setMaximumWidth(220);

    auto *side = new QVBoxLayout;
    side->addWidget(tabOption);
    side->addWidget(grdLevel, 1);
    side->addWidget(grdZone, 2);
    auto *mapArea = new QVBoxLayout;
    mapArea->addWidget(grdWhseLayout, 1);
    mapArea->addWidget(lblWarning);
    auto *main = new QHBoxLayout(m_container);
    main->setContentsMargins(0, 0, 0, 0);
    main->addLayout(side);
    main->addLayout(mapArea, 1);

    // Connected after the tabs are added: QTabBar emits currentChanged when its first tab goes in,
    // and viewChange would then run before the host has assigned the warehouse callback.
    connect(tabOption, &QTabBar::currentChanged, this, [this] { viewChange(); });
    connect(grdLevel, &FlexGrid::cellClicked, this, [this] { showCurrentLevel(); });
    connect(grdZone, &FlexGrid::cellClicked, this, [this] { grdZone_Click(); });
    connect(grdWhseLayout, &FlexGrid::cellClicked, this, [this] { grdWhseLayout_Click(); });
}

void LocationZoningMap::setFormEnabled(bool enabled)
{
    if (m_form)
        m_form->setEnabled(enabled);
}

// The first viewChange sets Zoning_Option and loads the legend. The level list comes after it, so
// the closing showCurrentLevel is needed to paint the map for the level just selected.
void LocationZoningMap::pageSetUp()
{
    Setup_Gridbox(QStringLiteral("LOCZONEAISLE"), 3, grdWhseLayout, nullptr, warehouse());
    viewChange();
    Load_Level_List();
    showCurrentLevel();
}

// Switches between the two views: takes the option from the current tab, sets the hints, reloads
// the legend and repaints the level. The legend has to be loaded before showCurrentLevel, because
// the zone map looks its colours up in it.
void LocationZoningMap::viewChange()
{
    Zoning_Option = tabOption->tabData(tabOption->currentIndex()).toString();
    const QString beginning = m_standalone ? QStringLiteral("Rezoning of locations has immediate impact ")
                                           : QStringLiteral("Re-zoned locations has immediate impact ");
    if (Zoning_Option == QLatin1String("ZONE")) {
        grdWhseLayout->setToolTip(Translate(QStringLiteral("Click location to redefine zone.")));
        lblWarning->setText(Translate(beginning + QStringLiteral("on putaway and storage. Administrator must be ")
                                      + QStringLiteral("conversant with the implication."))
                            + u'\r'
                            + Translate(QStringLiteral("NOTE: To re-zone location - select target zone and click ")
                                        + QStringLiteral("on location to be re-zoned.")));
        Load_Zone_Legend(warehouse());
    } else if (Zoning_Option == QLatin1String("STATUS")) {
        grdWhseLayout->setToolTip(Translate(QStringLiteral("Click location to toggle status.")));
        lblWarning->setText(Translate(QStringLiteral("Location status change has immediate impact ")
                                      + QStringLiteral("on putaway and storage. Administrator must be ")
                                      + QStringLiteral("conversant with the implication."))
                            + u'\r' + Translate(QStringLiteral("NOTE: Click on location to toggle the status."))
                            + QString(10, u' ') + QStringLiteral("Legend: A (<=25), B (<=50), C (<=75), D (<=100), E (>100)"));
        Load_Status_Legend();
    }
    showCurrentLevel();
}

// Fills the legend with one row per zone and gives each a colour computed from its position and
// the number of zones. A failed read counts as no zones: the legend keeps its header and the form
// is never disabled.
void LocationZoningMap::Load_Zone_Legend(const QString &whse)
{
    Setup_Gridbox(QStringLiteral("LOCZONE"), 0, grdZone);
    grdZone->setRows(1);
    auto rows = ExecuteSQL(QStringLiteral("get_zone ") + SQL_Value(whse, C));
    if (rows)
        for (int r = 0; r < rows->rowCount(); ++r)
            grdZone->AddItem(rows->text(r, u"Zone") + QStringLiteral("\t"));
    const int zones = grdZone->Rows() - 1;
    // The header is fixed once there is a zone row below it; with the header alone, no row is
    // fixed.
    grdZone->setFixedRows(zones > 0 ? 1 : 0);
    // The refill has replaced the rows, so the remembered highlight row belongs to the former list
    // and must not be handed to Highlight_Grid_Row.
    m_lastZoneRow = 0;
    if (zones == 0)
        return;
    setFormEnabled(false);
    for (int i = 1; i <= zones; ++i) {
        const ZoneColour colour = zoneColour(i, zones);
        // Red and green share the component c and blue takes n; columns 2 to 4 show the same three
        // numbers as text when the grid layout has them.
        const QColor back(colour.c, colour.c, colour.n);
        if (grdZone->Cols() > 4) {
            grdZone->setTextMatrix(i, 2, QString::number(colour.c));
            grdZone->setTextMatrix(i, 3, QString::number(colour.c));
            grdZone->setTextMatrix(i, 4, QString::number(colour.n));
        }
        grdZone->setCellBackColor(i, 0, back);
        grdZone->setCellForeColor(i, 0, colour.whiteText() ? Qt::white : Qt::black);
        // legendColour reads column 1, so this cell is what the map is painted from; column 0
        // carries the zone name on the same colour.
        if (grdZone->Cols() > 1)
            grdZone->setCellBackColor(i, 1, back);
    }
    // Selects the first zone so that a click on the map has a target before the user picks one.
    grdZone->setRow(1);
    grdZone_Click();
    if (!letEventsRun(this))
        return;
    setFormEnabled(true);
}

// This legend is for reading: the status map uses kGreen and kRed directly, and choosing a row
// here changes nothing but the highlight.
void LocationZoningMap::Load_Status_Legend()
{
    Setup_Gridbox(QStringLiteral("LOCZONESTATUS"), 0, grdZone);
    grdZone->setRows(1);
    grdZone->AddItem(QStringLiteral("AVAIL"));
    grdZone->setRow(1);
    grdZone->setCellBackColor(1, 0, kGreen);
    grdZone->AddItem(QStringLiteral("BLOCKED"));
    grdZone->setRow(2);
    grdZone->setCellBackColor(2, 0, kRed);
    grdZone->setFixedRows(1);
    m_lastZoneRow = 0;
}

// Fills the level list and selects its first level. The standalone screen lays the grid out once
// in Setup_Level_Grid and replaces just the rows here, whereas the embedded map lays it out again
// on each load. With a blank warehouse the standalone list is left with its header row.
void LocationZoningMap::Load_Level_List()
{
    const QString whse = warehouse();
    if (!m_standalone) {
        Setup_Gridbox(QStringLiteral("LOCZONELEVEL"), 0, grdLevel);
        if (whse.trimmed().isEmpty())
            return;
        Load_Grid(grdLevel, QStringLiteral("location_part_get ") + SQL_Value(whse, C) + QStringLiteral(", ")
                                + SQL_Value(QStringLiteral("LEVEL"), C));
    } else {
        grdLevel->setRows(1);
        if (whse.trimmed().isEmpty())
            return;
        auto rows = ExecuteSQL(QStringLiteral("location_part_get ") + SQL_Value(whse, C) + QStringLiteral(", ")
                               + SQL_Value(QStringLiteral("LEVEL"), C));
        if (rows)
            for (int r = 0; r < rows->rowCount(); ++r)
                grdLevel->AddItem(rows->text(r, u"location_part"));
        grdLevel->setFixedRows(grdLevel->Rows() > 1 ? 1 : 0);
    }
    m_lastLevelRow = 0;
    if (grdLevel->Rows() > 1)
        grdLevel->setRow(1);
}

// Repaints the map for the selected level with the layout that fits Zoning_Option. Without a level
// row it returns before the form is disabled, so every path that disables the form goes on to
// letEventsRun.
void LocationZoningMap::showCurrentLevel()
{
    if (grdLevel->Rows() < 2)
        return;
    setFormEnabled(false);
    if (grdLevel->Row() < 1)
        grdLevel->setRow(1);
    const QString level = grdLevel->TextMatrix(grdLevel->Row(), 0);
    m_lastLevelRow = Highlight_Grid_Row(m_lastLevelRow, grdLevel);
    if (Zoning_Option == QLatin1String("ZONE"))
        Show_Zone_Layout(level);
    else if (Zoning_Option == QLatin1String("STATUS"))
        Show_Status_Layout(level);
    // Waiting events run while the form is still disabled. After a false answer the method leaves
    // without touching the object again.
    if (!letEventsRun(this))
        return;
    setFormEnabled(true);
}

void LocationZoningMap::grdZone_Click()
{
    if (grdZone->Rows() < 2)
        return;
    m_lastZoneRow = Highlight_Grid_Row(m_lastZoneRow, grdZone);
}

// Searches the header from column 3, because columns 0 to 2 hold bay, level and slot. With aisles
// A, B and C, aisle B is found in column 4.
int LocationZoningMap::aisleColumn(const QString &aisle) const
{
    for (int c = 3; c < grdWhseLayout->Cols(); ++c)
        if (grdWhseLayout->TextMatrix(0, c) == aisle)
            return c;
    return -1; // an aisle the header lacks is not painted
}

void LocationZoningMap::showMapTop()
{
    // Filling moves the current row down the map; the user starts at its first bay.
    if (grdWhseLayout->Rows() > 1)
        grdWhseLayout->setTopRow(1);
}

// Appends a map row and returns its index; the tabs spread the three texts over columns 0 to 2. On
// a map holding just the header, Rows() becomes 2 and the result is 1.
int LocationZoningMap::startMapRow(const QString &bay, const QString &level, const QString &slot)
{
    grdWhseLayout->AddItem(bay + u'\t' + level + u'\t' + slot);
    grdWhseLayout->setFixedRows(1);
    const int row = grdWhseLayout->Rows() - 1;
    grdWhseLayout->setRow(row);
    return row;
}

// Paints each location of the level in its zone's legend colour. Filling it moves the legend's
// current row, since Select_Zone_Row and legendColour work together through that row.
void LocationZoningMap::Show_Zone_Layout(const QString &level)
{
    grdWhseLayout->setRows(1);
    if (!m_standalone && level.isEmpty())
        return;
    auto rows = ExecuteSQL(QStringLiteral("location_usage_level_get ") + SQL_Value(warehouse(), C) + QStringLiteral(", ")
                           + SQL_Value(level, C));
    if (!rows || rows->rowCount() == 0)
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // Redraw is off and the wait cursor is on for the whole loop; both are undone after it, so a
    // return added inside the loop would have to undo them too.
    grdWhseLayout->setRedraw(false);
    QString rowKey;
    int row = 0;
    for (int r = 0; r < rows->rowCount(); ++r) {
        const QString key = rows->text(r, u"bay") + u' ' + rows->text(r, u"sLot");
        // A map row collects consecutive records with the same bay and slot, one cell per aisle.
        // This relies on the order of the answer: records 01 1, 01 1, 01 2 make two rows, but a
        // pair that came back later would open a second row. The level is not in the key because
        // the query asks for one level.
        if (r == 0 || key != rowKey) {
            rowKey = key;
            row = startMapRow(rows->text(r, u"bay"), rows->text(r, u"Level"), rows->text(r, u"sLot"));
        }
        const int col = aisleColumn(rows->text(r, u"Aisle"));
        if (col < 0)
            continue;
        grdWhseLayout->setCol(col);
        // Has to come before legendColour, which returns the colour of whichever legend row is
        // current.
        Select_Zone_Row(rows->text(r, u"Zone"));
        grdWhseLayout->setCellBackColor(row, col, legendColour());
    }
    grdWhseLayout->setRedraw(true);
    showMapTop();
    QApplication::restoreOverrideCursor();
}

// Builds rows like Show_Zone_Layout, but colours by status and writes a usage letter into each
// cell.
void LocationZoningMap::Show_Status_Layout(const QString &level)
{
    // Set before the query, so the early return for a failed or empty read must restore it;
    // override cursors stack, and each set needs its own restore.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    grdWhseLayout->setRows(1);
    auto rows = ExecuteSQL(QStringLiteral("level_location_status_get ") + SQL_Value(warehouse(), C) + QStringLiteral(", ")
                           + SQL_Value(level, C));
    if (!rows || rows->rowCount() == 0) {
        QApplication::restoreOverrideCursor();
        return;
    }
    grdWhseLayout->setRedraw(false);
    QString rowKey;
    int row = 0;
    // Starts each painting without a letter to repeat, so a leading cell that has no band stays
    // blank instead of taking one from the level shown before.
    m_previousLetter.clear();
    for (int r = 0; r < rows->rowCount(); ++r) {
        const QString key = rows->text(r, u"bay") + u' ' + rows->text(r, u"sLot");
        if (r == 0 || key != rowKey) {
            rowKey = key;
            row = startMapRow(rows->text(r, u"bay"), rows->text(r, u"Level"), rows->text(r, u"sLot"));
        }
        const int col = aisleColumn(rows->text(r, u"Aisle"));
        if (col < 0)
            continue;
        grdWhseLayout->setCol(col);
        grdWhseLayout->setCellBackColor(row, col, rows->text(r, u"Status") == QLatin1String("AVAIL") ? kGreen : kRed);
        QString letter;
        // The standalone screen works the letter out from percent_used; the embedded map shows the
        // used_flag that the query supplies.
        if (m_standalone) {
            bool band = true;
            letter = usageLetter(rows->text(r, u"percent_used"), &band);
            if (!band)
                letter = m_previousLetter; // no band below 0: the cell repeats the one before
            m_previousLetter = letter;
        } else {
            letter = rows->text(r, u"used_flag");
        }
        grdWhseLayout->setTextMatrix(row, col, letter);
    }
    grdWhseLayout->setRedraw(true);
    showMapTop();
    QApplication::restoreOverrideCursor();
}

// Gives the background of the current legend row, or an invalid QColor when the legend has no zone
// row, has no second column or has its header row current.
QColor LocationZoningMap::legendColour() const
{
    if (grdZone->Rows() < 2 || grdZone->Cols() < 2 || grdZone->Row() < 1)
        return {};
    return grdZone->gridModel()->cellBackColor(grdZone->Row(), 1);
}

// Makes the first legend row with this zone name current and highlights it; an unknown zone leaves
// the current row where it was.
void LocationZoningMap::Select_Zone_Row(const QString &zone)
{
    if (grdZone->Rows() < 2)
        return;
    for (int r = 1; r < grdZone->Rows(); ++r) {
        if (grdZone->TextMatrix(r, 0) == zone) {
            grdZone->setRow(r);
            grdZone_Click();
            return;
        }
    }
}

// Assembles the code of the current cell: aisle from the column header, then bay, level and slot
// from columns 0, 1 and 2. A cell under aisle 03 in the row 12, 1, 2 passes 03, 12, 1, 2 and the
// separator to joinLocationCode.
QString LocationZoningMap::currentLocationCode() const
{
    const int row = grdWhseLayout->Row();
    return joinLocationCode(grdWhseLayout->TextMatrix(0, grdWhseLayout->Col()), grdWhseLayout->TextMatrix(row, 0),
                            grdWhseLayout->TextMatrix(row, 1), grdWhseLayout->TextMatrix(row, 2), Location_Separator);
}

// Runs waiting events first and reads Zoning_Option afterwards, so a tab change handled in between
// decides which update is made.
void LocationZoningMap::grdWhseLayout_Click()
{
    if (!letEventsRun(this))
        return;
    if (Zoning_Option == QLatin1String("ZONE"))
        Update_Location_Zone();
    else if (Zoning_Option == QLatin1String("STATUS"))
        Update_Location_Status();
}

// Stores the legend's current zone for the clicked location, then repaints that one cell instead
// of reloading the level. The cell keeps its colour when there is no answer or the status is
// negative; in the negative case the answer's message is shown.
void LocationZoningMap::Update_Location_Zone()
{
    if (warehouse().trimmed().isEmpty() || grdWhseLayout->Rows() < 2 || grdWhseLayout->Row() < 1)
        return;
    // Row and column are taken before the database call, so the cell painted afterwards is the one
    // the call was made for.
    const int row = grdWhseLayout->Row();
    const int col = grdWhseLayout->Col();
    const QString zone = grdZone->Rows() > 1 ? grdZone->TextMatrix(grdZone->Row(), 0) : QString();
    const auto answer = Result_Protocol::of(ExecuteSQL(QStringLiteral("location_zone_update") + SQL_Value(warehouse(), C)
                                                       + QStringLiteral(", ") + SQL_Value(currentLocationCode(), C)
                                                       + QStringLiteral(", ") + SQL_Value(zone, C) + QStringLiteral(", ")
                                                       + SQL_Value(Current_Login()->User_ID, C)));
    if (!answer.answered)
        return;
    if (answer.SQLstatus < 0) {
        answer.show();
        return;
    }
    grdWhseLayout->setCellBackColor(row, col, legendColour());
}

// Sends the location and user but no target status: the database picks the new one and returns it
// in loc_status. An answer of AVAIL turns the cell green, anything else red; the usage letter in
// the cell is left alone.
void LocationZoningMap::Update_Location_Status()
{
    if (warehouse().trimmed().isEmpty() || grdWhseLayout->Rows() < 2 || grdWhseLayout->Row() < 1)
        return;
    const int row = grdWhseLayout->Row();
    const int col = grdWhseLayout->Col();
    const auto answer = Result_Protocol::of(ExecuteSQL(QStringLiteral("location_status_update") + SQL_Value(warehouse(), C)
                                                       + QStringLiteral(", ") + SQL_Value(currentLocationCode(), C)
                                                       + QStringLiteral(", ") + SQL_Value(Current_Login()->User_ID, C)));
    if (!answer.answered)
        return;
    if (answer.SQLstatus < 0) {
        answer.show();
        return;
    }
    grdWhseLayout->setCellBackColor(row, col, answer.text(u"loc_status") == QLatin1String("AVAIL") ? kGreen : kRed);
}

} // namespace setup

// ---- the location zoning screen ---------------------------------------------------

frmLocationZoning::frmLocationZoning(QWidget *parent)
    : Screen(parent)
{
    setObjectName(QStringLiteral("frmLocationZoning"));
    setWindowTitle(QStringLiteral("Location Zoning Maintenance"));
    setToolbarLetters(QString(""));
    setCaptionFromStatusBar(true);
    grdWhse = makeNamed<FlexGrid>(this, "grdWhse");
    grdWhse->setMaximumWidth(220);
    txtSelectedWhse = makeLineEdit(this, "txtSelectedWhse");
    makeReadOnly(txtSelectedWhse);
    // The screen is both the parent of the map and the form the map disables; true selects the
    // standalone behaviour.
    map = new setup::LocationZoningMap(this, this, true);
    // Evaluated at each call, so the map sees a newly chosen warehouse without being told.
    map->warehouse = [this] { return m_warehouse; };

    auto *left = new QVBoxLayout;
    left->addWidget(grdWhse, 1);
    left->addWidget(txtSelectedWhse);
    auto *main = new QHBoxLayout(this);
    main->addLayout(left);
    main->addWidget(map->container(), 1);
    connect(grdWhse, &FlexGrid::cellClicked, this, [this] { grdWhse_Click(); });
}

// Lays out the level grid once, which the standalone Load_Level_List relies on, and reads the
// separator that currentLocationCode needs before the warehouse list offers anything to click.
void frmLocationZoning::Form_Load()
{
    map->Setup_Level_Grid();
    map->Location_Separator = Read_System_Config(QStringLiteral("LOC_SEPARATOR"), QString());
    LoadGridSel(grdWhse, QStringLiteral("GRIDSEL_WHSE"));
}

// The view is rebuilt on a resize, which queries the database again; the isLoaded test keeps this
// from happening before Form_Load has prepared the map.
void frmLocationZoning::resizeEvent(QResizeEvent *event)
{
    Screen::resizeEvent(event);
    if (isLoaded())
        map->viewChange();
}

// Fills the warehouse list for the user's group, with the screen disabled until the rows are in
// and waiting events have run.
void frmLocationZoning::LoadGridSel(FlexGrid *grid, const QString &gridKey)
{
    Setup_Gridbox(gridKey, 0, grid);
    setEnabled(false);
    Load_Grid(grid, QStringLiteral("frmPopupHelp_grid_get ") + SQL_Value(QStringLiteral("GRIDSEL_WHSE"), C)
                        + QStringLiteral(", ") + SQL_Value(Current_Login()->User_Group, C));
    if (!letEventsRun(this))
        return;
    setEnabled(true);
}

void frmLocationZoning::grdWhse_Click()
{
    m_lastWhseRow = Highlight_Grid_Row(m_lastWhseRow, grdWhse);
    if (grdWhse->Rows() < 2 || grdWhse->Row() < 1)
        return;
    // Must be set before Load_Warehouse_Zoning, because the map reads it back through the
    // warehouse callback. A blank code is shown in the text box but loads nothing.
    m_warehouse = grdWhse->TextMatrix(grdWhse->Row(), 0);
    txtSelectedWhse->setText(m_warehouse);
    setEnabled(false);
    if (!m_warehouse.trimmed().isEmpty())
        Load_Warehouse_Zoning();
    if (!letEventsRun(this))
        return;
    setEnabled(true);
}

void frmLocationZoning::Load_Warehouse_Zoning()
{
    map->Load_Warehouse();
}

void frmLocationZoning::Build_Layout_Header()
{
    map->Build_Layout_Header();
}

namespace setup {

void LocationZoningMap::Setup_Level_Grid()
{
    Setup_Gridbox(QStringLiteral("LOCZONELEVEL"), 0, grdLevel);
}

// The order matters: aisleColumn needs the new header to place locations, and viewChange ends by
// painting the level that Load_Level_List has just selected.
void LocationZoningMap::Load_Warehouse()
{
    enableKeepingFocus(grdWhseLayout, false);
    Build_Layout_Header();
    Load_Level_List();
    viewChange();
    enableKeepingFocus(grdWhseLayout, true);
}

// Writes one column per aisle between the three fixed columns and a blank closing one. A blank
// warehouse or a read without rows returns before the grid is touched.
void LocationZoningMap::Build_Layout_Header()
{
    const QString whse = warehouse();
    if (whse.trimmed().isEmpty())
        return;
    auto rows = ExecuteSQL(QStringLiteral("get_aisle ") + SQL_Value(whse, C));
    if (!rows || rows->rowCount() == 0)
        return;
    FlexGrid *g = grdWhseLayout;
    g->setRows(1);
    // Three leading columns plus the closing one make the 4: with 5 aisles there are 9 columns,
    // the aisles in 3 to 7 and the blank one in 8.
    g->setCols(rows->rowCount() + 4);
    g->setTextMatrix(0, 0, QStringLiteral("Bay"));
    g->setTextMatrix(0, 1, QStringLiteral("Lvl"));
    g->setTextMatrix(0, 2, QStringLiteral("Slot"));
    for (int r = 0; r < rows->rowCount(); ++r)
        g->setTextMatrix(0, r + 3, rows->text(r, u"Aisle"));
    g->setTextMatrix(0, g->Cols() - 1, QString());
    g->setFixedRows(1);
    g->setFixedCols(3);
    g->setRowHeight(0, 440);
    for (int c = 0; c < g->Cols(); ++c) {
        g->setColWidth(c, 440);
        g->setColAlignment(c, 4);
        g->setColAlignmentFixed(c, 4);
    }
}

} // namespace setup

} // namespace wms

#include "moc_frmLocationZoning.cpp"
