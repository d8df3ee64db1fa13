/*
 * Shows the current stock or the movement history of a warehouse location or of a pallet, on
 * screen or as a report. The screen's tag, read at the first activation, decides between location
 * and pallet mode; before that neither mode holds and cmdGet does nothing. Choosing an aisle fills
 * the middle list, and choosing there fills cboPltLoc, the key that the queries and reports share.
 * The option, sort and usage tabs copy their keys into members, and cmdGet picks one of four
 * queries from the mode and the option key. A change of warehouse has to reload the aisles and
 * then the middle list, in that order.
 */
#include "inquiry/frmQueryPltLoc.h"

#include "core/ControlEvents.h"
#include "core/ControlState.h"
#include "core/DocumentFind.h"
#include "core/Executor.h"
#include "core/FlexGrid.h"
#include "core/Messages.h"
#include "core/ScreenKit.h"
#include "core/ScreenRegistry.h"
#include "core/Session.h"
#include "core/SqlValue.h"
#include "core/Tag.h"
#include "core/WaitCursor.h"
#include "output/ReportClass.h"
#include "pickers/CodeChecks.h"
#include "pickers/GridFill.h"
#include "pickers/GridLayout.h"
#include "pickers/Lookup.h"
#include "pickers/PickerSession.h"

#include <QCoreApplication>
#include <QDate>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QTabBar>
#include <QVBoxLayout>

namespace wms {

WMS_REGISTER_FORM(frmQueryPltLoc);

namespace {
using TypeCode::C;
// The values the screen's tag is compared with. A tag equal to neither leaves the screen in no
// mode, so the middle list and cmdGet stay idle.
const QString LocationMode = QStringLiteral("g_fQueryLocation");
const QString PalletMode = QStringLiteral("g_fQueryPallet");

} // namespace

frmQueryPltLoc::frmQueryPltLoc(QWidget *parent)
    : Screen(parent)
{
    setObjectName(QStringLiteral("frmQueryPltLoc"));
    setWindowTitle(QStringLiteral("Query Location"));
    setToolbarLetters(QStringLiteral("CGVP"));
    setCaptionFromStatusBar(true);

    auto *Frame1 = makeFrame(this, QStringLiteral("Frame1"));
    cboWarehouse = makeCombo(Frame1, QStringLiteral("cboWarehouse"));
    cboPltLoc = makeCombo(Frame1, QStringLiteral("cboPltLoc"));
    // The stock queried is a warehouse's pallet or location.
    markKeyBox(cboWarehouse);
    // A warehouse typed is one of the list: an unknown one is said and kept.
    takeTypedCode(cboWarehouse, QStringLiteral("Warehouse"));
    markKeyBox(cboPltLoc);
    upperCaseTyping(cboWarehouse);
    upperCaseTyping(cboPltLoc);
    lblPltLoc = makeLabel(Frame1, QStringLiteral("Location"), QStringLiteral("lblPltLoc"));
    // In each tab bar the second text is the key: handlers compare it and queries and reports send
    // it, so a caption can change freely but a key cannot.
    tabOption = makeTabs(Frame1, QStringLiteral("tabOption"),
                         {{QStringLiteral("Status"), QStringLiteral("STATUS")},
                          {QStringLiteral("History"), QStringLiteral("HISTORY")}});
    fraSort = makeFrame(Frame1, QStringLiteral("fraSort"), QStringLiteral("Sort By"));
    tabSort = makeTabs(fraSort, QStringLiteral("tabSort"),
                       {{QStringLiteral("Date"), QStringLiteral("DATE")}, {QStringLiteral("Item"), QStringLiteral("ITEM")}});
    (new QHBoxLayout(fraSort))->addWidget(tabSort);
    fraStatus = makeFrame(Frame1, QStringLiteral("fraStatus"));
    tabStatus = makeTabs(fraStatus, QStringLiteral("tabStatus"),
                         {{QStringLiteral("ALL"), QString()},
                          {QStringLiteral("Avail"), QStringLiteral("AVAIL")},
                          {QStringLiteral("Blocked"), QStringLiteral("BLOCKED")}});
    tabUsage = makeNamed<QTabBar>(fraStatus, QStringLiteral("tabUsage"));
    addKeyedTab(tabUsage, QStringLiteral("All"), QStringLiteral("ALL"), QStringLiteral("Query All Locations"));
    addKeyedTab(tabUsage, QStringLiteral("Occupied"), QStringLiteral("OCCUPIED"), QStringLiteral("Query Allocated Location"));
    addKeyedTab(tabUsage, QStringLiteral("Empty"), QStringLiteral("EMPTY"), QStringLiteral("Query Unallocated Locations"));
    addKeyedTab(tabUsage, QStringLiteral("PickFace"), QStringLiteral("PICKFACE"), QStringLiteral("Query Pickface Locatons"));
    auto *status = new QGridLayout(fraStatus);
    addField(status, 0, 0, QStringLiteral("Location Status"), tabStatus);
    addField(status, 0, 1, QStringLiteral("Location Usage Status"), tabUsage);
    FrameHistory = makeFrame(Frame1, QStringLiteral("FrameHistory"));
    DTPickerStartDate = makeDateBox(FrameHistory, QStringLiteral("DTPickerStartDate"));
    DTPickerEndDate = makeDateBox(FrameHistory, QStringLiteral("DTPickerEndDate"));
    lblStartDate = makeLabel(FrameHistory, QStringLiteral("Start Date"), QStringLiteral("lblStartDate"));
    lblEndDate = makeLabel(FrameHistory, QStringLiteral("End Date"), QStringLiteral("lblEndDate"));
    auto *history = new QHBoxLayout(FrameHistory);
    // The casts give the entries one common type, without which the braced list of labels and date
    // boxes would not compile.
    for (QWidget *w : {static_cast<QWidget *>(lblStartDate), static_cast<QWidget *>(DTPickerStartDate),
                       static_cast<QWidget *>(lblEndDate), static_cast<QWidget *>(DTPickerEndDate)})
        history->addWidget(w);

    auto *top = new QGridLayout(Frame1);
    addField(top, 0, 0, QStringLiteral("Warehouse"), cboWarehouse);
    top->addWidget(lblPltLoc, 0, 2);
    top->addWidget(cboPltLoc, 0, 3);
    addField(top, 1, 0, QStringLiteral("Query Option"), tabOption);
    top->addWidget(fraSort, 1, 2, 1, 2);
    top->addWidget(fraStatus, 2, 0, 1, 4);
    top->addWidget(FrameHistory, 3, 0, 1, 4);

    grdAisle = makeNamed<FlexGrid>(this, QStringLiteral("grdAisle"));
    grdPltLoc = makeNamed<FlexGrid>(this, QStringLiteral("grdPltLoc"));
    Grid = makeNamed<FlexGrid>(this, QStringLiteral("Grid"));
    auto *grids = new QHBoxLayout;
    // The aisle and location lists take the width of their columns (a
    // status seen as "St" / "A" is not read); the stock grid the rest.
    grids->addWidget(grdAisle, 0);
    grids->addWidget(grdPltLoc, 0);
    grids->addWidget(Grid, 1);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(Frame1);
    layout->addLayout(grids, 1);
    resize(1100, 600);

    // Connected only after the tabs are filled: QTabBar signals a change when its first tab is
    // added, which would otherwise run the handlers on a half-built screen.
    cboWarehouse->onDropDown = [this] { cboWarehouse_DropDown(); };
    cboPltLoc->onDropDown = [this] { cboPltLoc_DropDown(); };
    onFocusOut(cboWarehouse, [this] { cboWarehouse_LostFocus(); });
    onEnterKey(cboPltLoc, [this] { cmdGet(); });
    connect(tabOption, &QTabBar::currentChanged, this, [this] { tabOption_Click(); });
    connect(tabSort, &QTabBar::currentChanged, this, [this] { tabSort_Click(); });
    // This bar has no stored key; QueryLocStatus reads the current tab itself each time.
    connect(tabStatus, &QTabBar::currentChanged, this, [this] { QueryLocStatus(); });
    connect(tabUsage, &QTabBar::currentChanged, this, [this] { tabUsage_Click(); });
    connect(grdAisle, &FlexGrid::cellClicked, this, [this] { grdAisle_Click(); });
    connect(grdPltLoc, &FlexGrid::cellClicked, this, [this] { grdPltLoc_Click(); });
}

// ---- loading -------------------------------------------------------------------------

void frmQueryPltLoc::Form_Load()
{
    // The history period starts out as the last month up to today. addMonths falls back to the
    // last valid day, so from 31 March it gives the end of February.
    DTPickerStartDate->setDate(QDate::currentDate().addMonths(-1));
    DTPickerEndDate->setDate(QDate::currentDate());
    // The signals report changes only, so the keys of the tabs selected at the start are fetched
    // by calling the handlers. No mode is set yet, so the cmdGet reached from tabSort_Click would
    // query nothing.
    tabSort_Click();
    tabUsage_Click();
    cboWarehouse->setEditText(pickers::currentWarehouse());
}

// Does the first load once the screen is active. The tag is read here rather than in the
// constructor, because an opener can set it only after the screen exists.
void frmQueryPltLoc::Form_Activate()
{
    if (!m_firstActivation)
        return;
    WaitCursor wait;
    // On false the method leaves without touching another member, and the first load still counts
    // as not done.
    if (!letEventsRun(this))
        return;
    // The mode must be known before the calls below: tabOption_Click chooses the visible frames by
    // it, and grdAisle_Click chooses between locations and pallets.
    m_mode = Tag(this);
    tabOption_Click();
    LoadAisles();
    grdAisle_Click();
    // Cleared last, so that cboWarehouse_LostFocus stays out of the way while the first load is
    // running.
    m_firstActivation = false;
}

bool frmQueryPltLoc::locationMode() const
{
    return m_mode == LocationMode;
}

bool frmQueryPltLoc::palletMode() const
{
    return m_mode == PalletMode;
}

QString frmQueryPltLoc::warehouse() const
{
    return cboWarehouse->currentText().trimmed();
}

QString frmQueryPltLoc::pltLoc() const
{
    return cboPltLoc->currentText().trimmed();
}

// Row 0 is the heading, so a grid of 5 rows holds 4 results and a grid of 1 row holds none.
int frmQueryPltLoc::resultRows() const
{
    return Grid->Rows() - 1;
}

// Fills the aisle list only; callers follow it with grdAisle_Click to fill the middle list for the
// row selected here.
void frmQueryPltLoc::LoadAisles()
{
    Setup_Gridbox(QStringLiteral("LOCATIONSAISLE"), 0, grdAisle);
    Load_Grid(grdAisle, Procedure_Call_Text(QStringLiteral("get_aisle")).arg(warehouse(), C));
    // Pallet mode alone offers all aisles at once. The word "All" is then sent as the aisle, as
    // grdAisle_Click takes the text of column 0.
    if (palletMode())
        grdAisle->AddItem(QStringLiteral("All"));
    if (grdAisle->Rows() > 1)
        grdAisle->setRow(1);
    grdAisle->showColumnsWhole();
    // A fresh list has no marked row, and the warehouse it belongs to is remembered so that
    // cboWarehouse_LostFocus can tell whether a reload is due.
    m_aisleRow = 0;
    m_aisleWarehouse = warehouse();
}

// The middle grid serves both modes, so its layout is set again before each load. The aisle is the
// third argument here and the layout key the last.
void frmQueryPltLoc::LoadAisleLocations(const QString &aisle)
{
    Setup_Gridbox(QStringLiteral("LOCSTKHELPLOC"), 0, grdPltLoc);
    Load_Grid(grdPltLoc, Procedure_Call_Text(QStringLiteral("get_whse_location_status"))
                             .arg(warehouse(), C)
                             .arg(QString(), C)
                             .arg(aisle, C)
                             .arg(QStringLiteral("LOCSTKHELPLOC"), C));
    m_listRow = 0;
    // The two percentage columns are coloured only when there is a data row below the heading.
    if (grdPltLoc->Rows() > 1) {
        Colour_Grid_Percentage(grdPltLoc, 1);
        Colour_Grid_Percentage(grdPltLoc, 2);
    }
    grdPltLoc->showColumnsWhole();
}

// The pallet counterpart of LoadAisleLocations. Its procedure wants the last two arguments the
// other way round, the layout key before the aisle, so the two calls cannot simply be merged.
void frmQueryPltLoc::LoadAislePallets(const QString &aisle)
{
    Setup_Gridbox(QStringLiteral("PALLET_QUERY"), 0, grdPltLoc);
    Load_Grid(grdPltLoc, Procedure_Call_Text(QStringLiteral("pallet_location_get"))
                             .arg(warehouse(), C)
                             .arg(QString(), C)
                             .arg(QStringLiteral("PALLET_QUERY"), C)
                             .arg(aisle, C));
    m_listRow = 0;
    grdPltLoc->showColumnsWhole();
}

// Location mode shows the status frame for the status option, and the dates with the sort frame
// for history. Pallet mode shows the sort frame alone for history and none of the three for
// status, as its history query sends no dates.
void frmQueryPltLoc::ShowOptionFrames(const QString &optionKey)
{
    const bool history = optionKey == u"HISTORY";
    lblStartDate->setEnabled(history);
    lblEndDate->setEnabled(history);
    const bool dates = history && locationMode();
    DTPickerStartDate->setEnabled(dates);
    DTPickerEndDate->setEnabled(dates);
    FrameHistory->setEnabled(dates);
    FrameHistory->setVisible(dates);
    fraStatus->setVisible(!history && locationMode());
    fraSort->setVisible(history);
    SetupResultGrid();
}

// Reads m_optionKey, so the key must be stored before this runs. The pallet status query needs a
// third layout and sets that one itself.
void frmQueryPltLoc::SetupResultGrid()
{
    if (m_optionKey == u"HISTORY")
        Setup_Gridbox(QStringLiteral("MVHIST1"), 3, Grid);
    else
        Setup_Gridbox(QStringLiteral("LOCSTK1"), 1, Grid);
}

// Empties the location or pallet box and lays out the result grid again. The warehouse, tabs,
// dates and both lists on the left keep their state.
void frmQueryPltLoc::ClearQuery()
{
    emptyCombo(cboPltLoc);
    SetupResultGrid();
}

// ---- commands ------------------------------------------------------------------------

void frmQueryPltLoc::cmdClear()
{
    ClearQuery();
}

// The one entry for the toolbar, the Enter key, list clicks and most tab changes. Each query
// checks its own key, so this can be called with the box empty.
void frmQueryPltLoc::cmdGet()
{
    const bool history = m_optionKey == u"HISTORY";
    if (locationMode())
        history ? QueryLocHistory() : QueryLocStatus();
    else if (palletMode())
        history ? QueryPltHistory() : QueryPltStatus();
}

void frmQueryPltLoc::cmdPrint()
{
    runReport(false);
}

void frmQueryPltLoc::cmdPreview()
{
    runReport(true);
}

// Only the option tab chooses the report; the difference between a location and a pallet is
// handled inside each report method.
void frmQueryPltLoc::runReport(bool preview)
{
    if (currentTabKey(tabOption) == u"HISTORY")
        LocHistoryReport(preview);
    else
        LocStatusReport(preview);
}

// ---- queries -------------------------------------------------------------------------

void frmQueryPltLoc::QueryLocStatus()
{
    Grid->setRows(1);
    if (warehouse().isEmpty())
        return;
    const QString location = pltLoc();
    // What is typed counts as a beginning unless it already holds a wildcard: "A01" becomes
    // "A01%", "A%2" stays as it is, and an empty box gives "%", which matches every location.
    const QString pattern = location.contains(u'%') ? location : location + u'%';
    {
        // The inner block ends the wait cursor before a message box can open; the other queries do
        // the same.
        WaitCursor wait;
        Load_Grid(Grid, Procedure_Call_Text(QStringLiteral("exec gridbox_location_attribute_get"))
                            .arg(QStringLiteral("LOCSTK1"), C)
                            .arg(warehouse(), C)
                            .arg(pattern, C)
                            .arg(m_usageKey, C)
                            .arg(currentTabKey(tabStatus), C));
    }
    if (resultRows() < 1)
        titledBox(QStringLiteral("No records found for specified criterion."), Msg::OkOnly);
}

// Unlike the status query this one sends the location exactly as typed, with no wildcard added, so
// an empty box is refused. The refusal comes before the grid is touched and leaves the earlier
// result standing.
void frmQueryPltLoc::QueryLocHistory()
{
    const QString location = pltLoc();
    if (location.isEmpty()) {
        refuseAt(cboPltLoc, QStringLiteral("Error! Location No must be specified."), Msg::OkOnly);
        return;
    }
    SetupResultGrid();
    {
        WaitCursor wait;
        Load_Grid(Grid, Procedure_Call_Text(QStringLiteral("exec gridbox_movements_history_get"))
                            .arg(QStringLiteral("MVHIST1"), C)
                            .arg(m_sortKey, C)
                            .arg(warehouse(), C)
                            .arg(QString(), C)
                            .arg(location, C)
                            .arg(DTPickerStartDate->date(), TypeCode::DATE)
                            .arg(DTPickerEndDate->date().addDays(1), TypeCode::DATE));
    }
    if (resultRows() < 1)
        titledBox(QStringLiteral("No records matching search criterion found for location ") + location + u'.',
                  Msg::Information);
}

// Uses the same procedure and layout as the location history, but fills the pallet argument and
// stops there: no location and no dates are sent.
void frmQueryPltLoc::QueryPltHistory()
{
    if (pltLoc().isEmpty()) {
        refuseAt(cboPltLoc, QStringLiteral("Error! Pallet No must be specified."), Msg::OkOnly);
        return;
    }
    // The history is keyed by the stored ID; the user is told of the pallet as typed.
    const QString pallet = pltLoc();
    Setup_Gridbox(QStringLiteral("MVHIST1"), 3, Grid);
    {
        WaitCursor wait;
        Load_Grid(Grid, Procedure_Call_Text(QStringLiteral("exec gridbox_movements_history_get"))
                            .arg(QStringLiteral("MVHIST1"), C)
                            .arg(m_sortKey, C)
                            .arg(warehouse(), C)
                            .arg(pallet + Program().Pallet_Check_Suffix, C));
    }
    if (resultRows() < 1)
        titledBox(QStringLiteral("No records matching search criterion found for pallet ") + pallet + u'.',
                  Msg::Information);
}

// A status query without a pallet would ask for the suffix alone: it is
// refused like the history of no pallet.
void frmQueryPltLoc::QueryPltStatus()
{
    // Set before the pallet is checked, so the pallet columns replace the location layout from
    // SetupResultGrid even when the query is refused.
    Setup_Gridbox(QStringLiteral("PLTSTK1"), 3, Grid);
    const QString pallet = pltLoc();
    if (pallet.isEmpty()) {
        refuseAt(cboPltLoc, QStringLiteral("Error! Pallet No must be specified."), Msg::OkOnly);
        return;
    }
    {
        WaitCursor wait;
        Load_Grid(Grid, Procedure_Call_Text(QStringLiteral("exec gridbox_warehouse_pallet_get"))
                            .arg(QStringLiteral("PLTSTK1"), C)
                            .arg(warehouse(), C)
                            .arg(pallet + Program().Pallet_Check_Suffix, C));
    }
    // With no stock found, the rest works out the reason in order: a pallet the user may not see,
    // one that existed and is now empty, or one never created.
    if (resultRows() > 0)
        return;
    // A pallet outside the user's clients or the group's limits is said so.
    if (keyRefused(cboPltLoc, QStringLiteral("Pallet")))
        return;
    // The history list matches by pattern: only the pallet itself counts.
    bool existed = false;
    // The list is asked with the pallet as typed, without the suffix, and its column 0 is compared
    // ignoring case and outer blanks. For "p100" a row "P100 " counts, while "P1001" does not. The
    // loop stops at the first match.
    if (const auto rows = ExecuteSQL(Procedure_Call_Text(QStringLiteral("exec get_history_pallet"))
                                         .arg(warehouse(), C)
                                         .arg(pallet, C)))
        for (int r = 0; r < rows->rowCount() && !existed; ++r)
            existed = rows->text(r, 0).trimmed().compare(pallet, Qt::CaseInsensitive) == 0;
    titledBox(QStringLiteral("Pallet ") + pallet
                  + (existed ? QStringLiteral(" is empty.") : QStringLiteral(" has not been created in the database.")),
              Msg::Information);
}

// ---- reports -------------------------------------------------------------------------

// In pallet mode a report is about the pallet, keyed by its ID with the check
// suffix as the pallet queries send it; empty when no pallet is given.
QString frmQueryPltLoc::reportPallet() const
{
    if (!palletMode() || pltLoc().isEmpty())
        return {};
    return pltLoc() + Program().Pallet_Check_Suffix;
}

// Tells whether the location or pallet box is filled, and if not refuses with the wording of the
// current mode.
bool frmQueryPltLoc::reportKeyGiven()
{
    if (!pltLoc().isEmpty())
        return true;
    refuseAt(cboPltLoc,
             palletMode() ? QStringLiteral("Error! Pallet No must be specified.") : QStringLiteral("Location No must be selected."),
             Msg::OkOnly);
    return false;
}

// Only pallet mode needs a key here: in location mode an empty box is passed on as an empty
// location. The location goes out as typed, without the "%" that the grid query adds.
void frmQueryPltLoc::LocStatusReport(bool preview)
{
    if (palletMode() && !reportKeyGiven())
        return;
    ReportClass &report = Report_Engine();
    report.reportName(QStringLiteral("Warehouse Locations - Detail.Rpt"));
    // Parameters are matched by number, so the numbers must follow the report's own order. All of
    // them have to be set before the preview or print call at the end.
    report.Parm_List(1, cboWarehouse->currentText());
    report.Parm_List(2, QStringLiteral("ALL"));
    report.Parm_List(3, currentTabKey(tabUsage));
    report.Parm_List(4, currentTabKey(tabStatus));
    report.Parm_List(5, QString());
    report.Parm_List(6, palletMode() ? QString() : pltLoc());
    // Location and pallet exclude each other: parameter 6 is empty in pallet mode, and 7 is set in
    // that mode only.
    if (palletMode())
        report.Parm_List(7, reportPallet());
    preview ? report.Preview_Report() : report.Print_Report();
}

// Needs a key in both modes. A location goes into parameter 2 and a pallet, with its suffix, into
// parameter 6.
void frmQueryPltLoc::LocHistoryReport(bool preview)
{
    if (!reportKeyGiven())
        return;
    ReportClass &report = Report_Engine();
    report.reportName(QStringLiteral("Location History.rpt"));
    report.Parm_List(1, warehouse());
    report.Parm_List(2, palletMode() ? QString() : pltLoc());
    // The dates go out as text in a fixed year-month-day form, which does not depend on the user's
    // regional settings.
    report.Parm_List(3, DTPickerStartDate->date().toString(QStringLiteral("yyyy-MM-dd")));
    report.Parm_List(4, DTPickerEndDate->date().toString(QStringLiteral("yyyy-MM-dd")));
    report.Parm_List(5, m_sortKey);
    if (palletMode())
        report.Parm_List(6, reportPallet());
    preview ? report.Preview_Report() : report.Print_Report();
}

// ---- events --------------------------------------------------------------------------

void frmQueryPltLoc::cboWarehouse_DropDown()
{
    Popup_Select(QStringLiteral("WAREHOUSE"), cboWarehouse, cboWarehouse->currentText(), QString(), QString());
    grdAisle->setRows(1);
    // Emptied here because grdAisle_Click returns early for a warehouse without aisles, and the
    // old warehouse's entries would otherwise stay in the list.
    grdPltLoc->setRows(1);
    ClearQuery();
    LoadAisles();
    grdAisle_Click();
}

// A warehouse typed over the one the aisles show reloads them, so that the
// aisles and the list never belong to another warehouse than the queries.
void frmQueryPltLoc::cboWarehouse_LostFocus()
{
    if (m_firstActivation || warehouse() == m_aisleWarehouse)
        return;
    // Needed for the same case as in the drop-down: with no aisle found, nothing later would clear
    // this list.
    grdPltLoc->setRows(1);
    ClearQuery();
    LoadAisles();
    grdAisle_Click();
}

void frmQueryPltLoc::cboPltLoc_DropDown()
{
    const QString whse = warehouse();
    if (whse.isEmpty()) {
        refuseAt(cboWarehouse, QStringLiteral("Warehouse must be specified."), Msg::OkOnly);
        return;
    }
    if (locationMode()) {
        // The pop-up takes its filters by position in a list of 15. The warehouse and the typed
        // beginning come first, so "A1" offers the matches of "A1%", and the remaining entries are
        // left empty.
        QStringList keys{whse, cboPltLoc->currentText() + u'%'};
        while (keys.size() < 15)
            keys << QString();
        Popup_Select_Row(QStringLiteral("LOCATION"), cboPltLoc, keys);
        // The check covers whatever stands in the box after the pop-up, picked or typed, and a
        // location that fails it is not queried.
        if (!Location_Is_Available(whse, cboPltLoc->currentText())) {
            Show_Message(QStringLiteral("Warehouse location blocked or invalid."),
                         whse + QStringLiteral(" - ") + cboPltLoc->currentText(), Msg::Critical);
            return;
        }
    } else if (palletMode()) {
        Popup_Select(QStringLiteral("PALLET_QUERY"), cboPltLoc, whse, cboPltLoc->currentText(), m_optionKey);
    }
    // An empty box means there is nothing to look up, so the refusal message of the query is
    // avoided.
    if (!pltLoc().isEmpty())
        cmdGet();
}

// The key must be stored first, since both the result layout and cmdGet go by it. The query is
// repeated only when a location or pallet is given.
void frmQueryPltLoc::tabOption_Click()
{
    m_optionKey = currentTabKey(tabOption);
    ShowOptionFrames(m_optionKey);
    if (!pltLoc().isEmpty())
        cmdGet();
}

// The sort order is applied by the history procedures and not in the grid, so a new order means a
// new query.
void frmQueryPltLoc::tabSort_Click()
{
    m_sortKey = currentTabKey(tabSort);
    if (!pltLoc().isEmpty())
        cmdGet();
}

// Any usage but "ALL" is a question about the whole warehouse, so the location box is emptied
// first. With "A01" typed, choosing Empty sends the pattern "%" with the usage "EMPTY".
void frmQueryPltLoc::tabUsage_Click()
{
    m_usageKey = currentTabKey(tabUsage);
    if (m_usageKey != u"ALL")
        emptyCombo(cboPltLoc);
    // The usage filter belongs to the status query alone; under history the key is just kept for
    // later.
    if (m_optionKey == u"STATUS")
        QueryLocStatus();
}

// Fills the middle list for the current aisle and words the label and tooltip by the mode. It is
// called from code after each aisle load as well as by a click, and it starts no stock query.
void frmQueryPltLoc::grdAisle_Click()
{
    if (grdAisle->Rows() < 2)
        return;
    m_aisleRow = Highlight_Grid_Row(m_aisleRow, grdAisle);
    const QString aisle = grdAisle->TextMatrix(grdAisle->Row(), 0);
    if (locationMode()) {
        LoadAisleLocations(aisle);
        lblPltLoc->setText(Translate(QStringLiteral("Location")));
        cboPltLoc->setToolTip(Translate(QStringLiteral("Please select Location from grid")));
    } else if (palletMode()) {
        LoadAislePallets(aisle);
        lblPltLoc->setText(Translate(QStringLiteral("Pallet Number")));
        cboPltLoc->setToolTip(Translate(QStringLiteral("Please select Pallet from grid")));
    }
}

// Column 0 holds the location or the pallet, depending on which load filled the list, so one
// handler serves both modes. The box is set before cmdGet, which reads its key from there.
void frmQueryPltLoc::grdPltLoc_Click()
{
    if (grdPltLoc->Rows() < 2)
        return;
    m_listRow = Highlight_Grid_Row(m_listRow, grdPltLoc);
    cboPltLoc->setEditText(grdPltLoc->TextMatrix(grdPltLoc->Row(), 0));
    cmdGet();
}

} // namespace wms

#include "moc_frmQueryPltLoc.cpp"
