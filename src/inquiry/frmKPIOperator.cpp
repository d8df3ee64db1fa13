/*
 * Shows operators' tasks for a warehouse and date range as a grid, a bar chart or a summary by
 * zone. Refresh_Activity reloads chart and grid together, started by activation, the timer, the
 * refresh button or a change of movement tab. The zone view follows its own path: opening it or
 * changing its task tab loads the zones, and the selected zone then loads its tasks. Warehouse and
 * dates come from the shared boxes in m_keys, though the zone queries use only the warehouse.
 */
#include "inquiry/frmKPIOperator.h"

#include "core/ControlState.h"
#include "core/DateBoxes.h"
#include "core/Decimal.h"
#include "core/Executor.h"
#include "core/FieldLabels.h"
#include "core/FlexGrid.h"
#include "core/LookupCombo.h"
#include "core/ScreenKit.h"
#include "core/ScreenRegistry.h"
#include "core/Session.h"
#include "core/SqlValue.h"
#include "core/TypeCodes.h"
#include "core/ValueHelpers.h"
#include "core/WaitCursor.h"
#include "inquiry/KpiChart.h"
#include "output/ReportClass.h"
#include "pickers/GridFill.h"
#include "pickers/GridLayout.h"
#include "pickers/ListHelpers.h"
#include "pickers/MasterCombos.h"
#include "session/SessionGlobals.h"

#include <QApplication>
#include <QCheckBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QTabBar>
#include <QTimer>
#include <QVBoxLayout>

namespace wms {

WMS_REGISTER_FORM(frmKPIOperator);

namespace {

// Built at the first call and kept for the whole run, so the returned reference stays valid.
const QList<KpiSeries> &operatorSeries()
{
    static const QList<KpiSeries> series = {{QStringLiteral("Assigned"), QColor(255, 0, 0)},
                                                  {QStringLiteral("Completed"), QColor(0, 255, 0)}};
    return series;
}

// Every result row as one tab-separated grid row.
void addRows(FlexGrid *grid, const ResultSet &rows, const QStringList &columns)
{
    // The order of the column names is the order of the grid's cells, so it has to match the
    // layout set up for that grid.
    for (int r = 0; r < rows.rowCount(); ++r) {
        QStringList cells;
        for (const QString &c : columns)
            cells << rows.text(r, c);
        grid->AddItem(cells.join(QLatin1Char('\t')));
    }
    // The header is fixed only when rows stand beneath it: 4 rows in all give 1 fixed row, a lone
    // header gives 0.
    grid->setFixedRows(grid->Rows() > 1 ? 1 : 0);
}

} // namespace

frmKPIOperator::frmKPIOperator(QWidget *parent)
    : Screen(parent)
{
    setObjectName(QStringLiteral("frmKPIOperator"));
    setWindowTitle(QStringLiteral("Inquiry - Operators Activities Query"));
    setToolbarLetters(QStringLiteral("VP"));
    setCaptionFromStatusBar(true);
    tabPage = makeTabs(this, QStringLiteral("tabPage"), {});
    addKeyedTab(tabPage, QStringLiteral("Grid"), QStringLiteral("GRID"), QStringLiteral("List of Tasks by Operators in grid"));
    addKeyedTab(tabPage, QStringLiteral("Bar Chart"), QStringLiteral("BARCHART"),
                QStringLiteral("Display Tasks by Operator in Bar Charts"));
    addKeyedTab(tabPage, QStringLiteral("Zones"), QStringLiteral("ZONES"), QStringLiteral("List Tasks by Zone"));
    Grid = makeNamed<FlexGrid>(this, QStringLiteral("Grid"));
    fraChart = makeFrame(this, QStringLiteral("fraChart"));
    // Each pair is caption and key, and the key is what the chart procedure receives: the tab
    // reading Replenishment sends "Replenish". Captions can change freely, keys cannot.
    tabMovement = makeTabs(fraChart, QStringLiteral("tabMovement"),
                           {{QStringLiteral("Check In"), QStringLiteral("Check In")},
                            {QStringLiteral("Putaway"), QStringLiteral("Putaway")},
                            {QStringLiteral("Replenishment"), QStringLiteral("Replenish")},
                            {QStringLiteral("Relocation"), QStringLiteral("Relocation")},
                            {QStringLiteral("Picking"), QStringLiteral("Picking")},
                            {QStringLiteral("Others"), QStringLiteral("Others")}});
    msChart = makeNamed<KpiChart>(fraChart, QStringLiteral("msChart"));
    msChart->setMinimumSize(420, 300);
    auto *chartBox = new QVBoxLayout(fraChart);
    chartBox->addWidget(tabMovement);
    chartBox->addWidget(msChart, 1);
    fraZone = makeFrame(this, QStringLiteral("fraZone"), QStringLiteral("Outstanding Tasks Summary by Zones"));
    grdZone = makeNamed<FlexGrid>(fraZone, QStringLiteral("grdZone"));
    // Here too the key goes to the procedures, so Putaway sends "S" to both zone queries.
    tabMove = makeTabs(fraZone, QStringLiteral("tabMove"),
                       {{QStringLiteral("Picking"), QStringLiteral("P")},
                        {QStringLiteral("Putaway"), QStringLiteral("S")},
                        {QStringLiteral("Replenish"), QStringLiteral("R")}});
    grdTasks = makeNamed<FlexGrid>(fraZone, QStringLiteral("grdTasks"));
    auto *zoneBox = new QVBoxLayout(fraZone);
    zoneBox->addWidget(tabMove);
    zoneBox->addWidget(grdZone, 1);
    zoneBox->addWidget(makeLabel(fraZone, QStringLiteral("Tasks / Activities Details")));
    zoneBox->addWidget(grdTasks, 2);
    auto *top = new QVBoxLayout(this);
    top->addLayout(m_keys.make(this));
    top->addWidget(tabPage);
    top->addWidget(Grid, 1);
    top->addWidget(fraChart, 1);
    top->addWidget(fraZone, 1);

    // The signals are connected after all tabs are added, so filling the tab bars starts no query.
    connect(m_keys.cmdRefresh, &QPushButton::clicked, this, [this] { Refresh_Activity(); });
    // Grid and chart only come into view with what the last refresh loaded, while Zones queries
    // anew each time it is opened.
    connect(tabPage, &QTabBar::currentChanged, this, [this] {
        showPage();
        if (tabKey(tabPage) == u"ZONES")
            Load_Zone_Summary();
    });
    // The movement key narrows just the chart, but the whole refresh runs, so the grid and the
    // time shown stay in step with it.
    connect(tabMovement, &QTabBar::currentChanged, this, [this] { Refresh_Activity(); });
    connect(tabMove, &QTabBar::currentChanged, this, [this] { Load_Zone_Summary(); });
    connect(grdZone, &FlexGrid::cellClicked, this, [this] { Zone_Click(); });
    connect(m_keys.Timer1, &QTimer::timeout, this, [this] { Timer1_Timer(); });
}

// A tab bar without a current tab answers an empty key, and showPage then hides all three views.
QString frmKPIOperator::tabKey(const QTabBar *tabs) const
{
    return tabs->currentIndex() < 0 ? QString() : tabs->tabData(tabs->currentIndex()).toString();
}

// Prepares an empty chart and grid; the figures come with Form_Activate. The day handed to m_keys
// comes from m_clock, not straight from the system.
void frmKPIOperator::Form_Load()
{
    Setup_Activity_Chart();
    Setup_Gridbox(QStringLiteral("KPIOPERATOR"), 0, Grid);
    showPage();
    m_keys.load(m_clock().date());
}

void frmKPIOperator::Form_Activate()
{
    Refresh_Activity();
}

void frmKPIOperator::Form_Unload()
{
    // A tick after unloading would query for a screen no longer in use.
    m_keys.Timer1->stop();
}

void frmKPIOperator::Timer1_Timer()
{
    Refresh_Activity();
}

void frmKPIOperator::showPage()
{
    const QString key = tabKey(tabPage);
    Grid->setVisible(key == u"GRID");
    fraChart->setVisible(key == u"BARCHART");
    fraZone->setVisible(key == u"ZONES");
}

void frmKPIOperator::Refresh_Activity()
{
    // A tick, click or tab change that arrives while a refresh is still running is dropped, not
    // queued. The rollback below clears the flag on every way out, so a failed load cannot block
    // later refreshes.
    if (m_busy)
        return;
    const QScopedValueRollback busy(m_busy, true);
    WaitCursor wait;
    // Taken before the queries, so the time shown is when the refresh began.
    m_keys.txtTime->setText(shortDateTimeText(m_clock()));
    Load_Activity_Chart();
    Load_Activity_Grid();
}

void frmKPIOperator::Load_Activity_Chart()
{
    const auto rows = ExecuteSQL(Procedure_Call_Text(QStringLiteral("rpt_whse_operator_activity_chart"))
                                     .arg(m_keys.cboWhse->currentText(), TypeCode::C)
                                     .arg(tabKey(tabMovement), TypeCode::C)
                                     .arg(m_keys.txtStartDate->date(), TypeCode::DATE)
                                     .arg(m_keys.txtEndDate->date(), TypeCode::DATE));
    msChart->followBoxes(m_keys.chkStacked, m_keys.chkLegend);
    // A failed query draws the same blank table as at start-up, so no bars of an earlier selection
    // remain.
    msChart->setTable(rows ? operatorChartTable(*rows) : KpiChartTable::blank(25, 2));
}

void frmKPIOperator::Setup_Activity_Chart()
{
    msChart->setSeries(operatorSeries());
    msChart->setAxisTitle(QStringLiteral("Number of Movements"));
    msChart->setPlotColour(QColor(255, 255, 0));
    msChart->followBoxes(m_keys.chkStacked, m_keys.chkLegend);
    msChart->setTable(KpiChartTable::blank(25, 2));
}

void frmKPIOperator::Load_Activity_Grid()
{
    // The layout is set up again on each refresh, before rows are added, because AddItem only
    // appends.
    Setup_Gridbox(QStringLiteral("KPIOPERATOR"), 0, Grid);
    const auto rows = ExecuteSQL(Procedure_Call_Text(QStringLiteral("rpt_whse_operator_activity"))
                                     .arg(m_keys.cboWhse->currentText(), TypeCode::C)
                                     .arg(m_keys.txtStartDate->date(), TypeCode::DATE)
                                     .arg(m_keys.txtEndDate->date(), TypeCode::DATE));
    if (!rows) {
        Grid->setFixedRows(0);
        return;
    }
    for (int r = 0; r < rows->rowCount(); ++r) {
        const QString assigned = rows->text(r, u"assigned");
        const QString completed = rows->text(r, u"completed");
        // The fifth cell is worked out here, not by the procedure: 3 assigned and 5 completed show
        // 8. Decimal does the sum, so fractions pick up no binary rounding.
        Grid->AddItem(QStringList{rows->text(r, u"operator"), rows->text(r, u"Movement"), assigned, completed,
                                  (Decimal::leading(assigned) + Decimal::leading(completed)).toString()}
                          .join(QLatin1Char('\t')));
    }
    Grid->setFixedRows(Grid->Rows() > 1 ? 1 : 0);
}

void frmKPIOperator::Load_Zone_Summary()
{
    // Both grids are set up before the query, so a warehouse without outstanding tasks does not
    // keep showing the tasks of a zone listed earlier.
    Setup_Gridbox(QStringLiteral("KPIOPERATORZONE"), 0, grdZone);
    Setup_Gridbox(QStringLiteral("KPIOPERATORTASKS"), 0, grdTasks);
    grdZone->setToolTip(Translate(QStringLiteral("Operators Count appropriate only where operator is assigned to single zone.")));
    // The highlighted row belonged to the old list; Zone_Click below starts from none.
    Highlighted_Row = 0;
    const auto rows = ExecuteSQL(Procedure_Call_Text(QStringLiteral("movements_zone_get"))
                                     .arg(m_keys.cboWhse->currentText(), TypeCode::C)
                                     .arg(tabKey(tabMove), TypeCode::C));
    if (!rows || rows->isEmpty())
        return;
    addRows(grdZone, *rows,
            {QStringLiteral("Zone"), QStringLiteral("task_count"), QStringLiteral("move_count"),
             QStringLiteral("operator_count"), QStringLiteral("average_operator")});
    // Zone_Click works on the grid's current row, so the first zone is made current and then
    // handled as if it had been clicked.
    grdZone->setRow(1);
    Zone_Click();
}

void frmKPIOperator::Zone_Click()
{
    Highlighted_Row = Highlight_Grid_Row(Highlighted_Row, grdZone);
    Load_Zone_Tasks();
}

void frmKPIOperator::Load_Zone_Tasks()
{
    // With only the header there is no zone to ask for.
    if (grdZone->Rows() < 2)
        return;
    grdTasks->setRows(1);
    grdTasks->setFixedRows(0);
    // Read before pending events are handled below, so a selection they move does not change which
    // zone is queried. When letEventsRun answers false, the load ends there without touching the
    // screen again.
    const QString zone = grdZone->TextMatrix(grdZone->Row(), 0);
    WaitCursor wait;
    if (!letEventsRun(this))
        return;
    const auto rows = ExecuteSQL(Procedure_Call_Text(QStringLiteral("stock_movements_zone_get"))
                                     .arg(m_keys.cboWhse->currentText(), TypeCode::C)
                                     .arg(tabKey(tabMove), TypeCode::C)
                                     .arg(zone, TypeCode::C));
    // After a failed query the task grid keeps just its header, as cleared above.
    if (rows)
        addRows(grdTasks, *rows,
                {QStringLiteral("works_order"), QStringLiteral("Item_No"), QStringLiteral("UOM"), QStringLiteral("Qty"),
                 QStringLiteral("location_from"), QStringLiteral("location_to"), QStringLiteral("task_no"),
                 QStringLiteral("activity")});
}

void frmKPIOperator::Print_Report(bool preview)
{
    ReportClass &report = Report_Engine();
    report.reportName(QStringLiteral("Operator Productivity.rpt"));
    // Parameters go by position. Warehouse and dates come from the same boxes as the grid query,
    // the dates as yyyy-MM-dd text; the tab in front and the movement chosen have no effect on the
    // report.
    report.Parm_List(1, m_keys.cboWhse->currentText());
    report.Parm_List(2, m_keys.txtStartDate->date().toString(QStringLiteral("yyyy-MM-dd")));
    report.Parm_List(3, m_keys.txtEndDate->date().toString(QStringLiteral("yyyy-MM-dd")));
    report.Parm_List(4, QStringLiteral("ALL"));
    if (preview)
        report.Preview_Report();
    else
        report.Print_Report();
}

} // namespace wms

#include "moc_frmKPIOperator.cpp"
