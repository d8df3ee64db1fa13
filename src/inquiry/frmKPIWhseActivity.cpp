/*
 * Shows one warehouse's figures by running three report procedures with the same warehouse and
 * dates: one fills the figure boxes, one the chart, one the grid. The constructor builds the
 * widgets and, while doing so, fills m_figures, which ties each summary column to its box and
 * later drives the loading. Button, timer, opening and leaving the warehouse box all end in
 * refresh(), where m_refreshing keeps out a second run. The data frame and the chart frame share
 * one place on the screen, and cmdBarChart_Click swaps them.
 */
#include "inquiry/frmKPIWhseActivity.h"

#include "core/ControlState.h"
#include "core/ControlEvents.h"
#include "core/DateBoxes.h"
#include "core/Decimal.h"
#include "core/Executor.h"
#include "core/FlexGrid.h"
#include "core/Messages.h"
#include "core/ScreenFramework.h"
#include "core/ScreenKit.h"
#include "core/ScreenRegistry.h"
#include "core/Session.h"
#include "core/SqlValue.h"
#include "core/WaitCursor.h"
#include "inquiry/DashboardKeys.h"
#include "inquiry/KpiChart.h"
#include "pickers/GridLayout.h"
#include "pickers/ListHelpers.h"
#include "pickers/MasterCombos.h"
#include "session/SessionGlobals.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QTimer>
#include <QVBoxLayout>

namespace wms {

WMS_REGISTER_FORM(frmKPIWhseActivity);

namespace {
using TypeCode::C;
using TypeCode::DATE;

// In milliseconds: 64000 / 1000 is 64 seconds, which the label on the screen rounds to a minute.
constexpr int RefreshInterval = 64000;
} // namespace


// Only builds and connects the widgets. The warehouse list, the dates, the first figures and the
// start of the timer are left to Form_Load.
frmKPIWhseActivity::frmKPIWhseActivity(QWidget *parent)
    : Screen(parent)
{
    setObjectName(QStringLiteral("frmKPIWhseActivity"));
    setWindowTitle(QStringLiteral("Inquiry - Warehouse Operations Status"));
    setToolbarLetters(QStringLiteral(""));
    setCaptionFromStatusBar(true);

    auto *fraWhse = makeFrame(this, QStringLiteral("fraWhse"));
    cboWarehouse = makeCombo(fraWhse, QStringLiteral("cboWarehouse"));
    upperCaseTyping(cboWarehouse);
    txtStartDate = makeDateBox(fraWhse, QStringLiteral("txtStartDate"));
    txtEndDate = makeDateBox(fraWhse, QStringLiteral("txtEndDate"));
    txtTime = makeLineEdit(fraWhse, QStringLiteral("txtTime"));
    makeReadOnly(txtTime);
    chkStacked = makeCheck(fraWhse, QStringLiteral("chkStacked"), QStringLiteral("Stacked Bar"));
    chkLegend = makeCheck(fraWhse, QStringLiteral("chkLegend"), QStringLiteral("Legend"));
    chkStacked->setChecked(true);
    chkLegend->setChecked(true);
    cmdRefresh = makeButton(fraWhse, QStringLiteral("cmdRefresh"), QStringLiteral("Refresh"), QStringLiteral("Reload Data"));
    cmdBarChart = makeButton(fraWhse, QStringLiteral("cmdBarChart"), QStringLiteral("Bar Chart"));
    auto *top = new QGridLayout(fraWhse);
    addField(top, 0, 0, QStringLiteral("Warehouse"), cboWarehouse);
    addField(top, 0, 1, QStringLiteral("Start Date"), txtStartDate);
    addField(top, 0, 2, QStringLiteral("End Date"), txtEndDate);
    top->addWidget(cmdRefresh, 0, 6);
    top->addWidget(cmdBarChart, 0, 7);
    top->addWidget(chkStacked, 1, 0);
    top->addWidget(chkLegend, 1, 1);
    top->addWidget(makeLabel(fraWhse, QStringLiteral("Auto Refresh Approx. Every Minute")), 1, 2, 1, 2);
    top->addWidget(txtTime, 1, 4, 1, 2);

    fraData = makeFrame(this, QStringLiteral("fraData"), QStringLiteral("Warehouse Tasks Summary"));
    Grid = makeNamed<FlexGrid>(fraData, QStringLiteral("Grid"));
    auto *fraWOSummary = makeFrame(fraData, QStringLiteral("fraWOSummary"), QStringLiteral("Work Orders Summary"));
    auto *wo = new QGridLayout(fraWOSummary);
    const QStringList states{QStringLiteral("Pending"), QStringLiteral("In Progress"), QStringLiteral("Closed"),
                             QStringLiteral("TOTAL")};
    for (int s = 0; s < states.size(); ++s)
        wo->addWidget(makeLabel(fraWOSummary, states[s]), 0, s + 1);
    const QList<std::pair<QString, QString>> taskTypes{{QStringLiteral("Putaway"), QStringLiteral("s")},
                                                       {QStringLiteral("Picking"), QStringLiteral("p")},
                                                       {QStringLiteral("Replenishment"), QStringLiteral("r")},
                                                       {QStringLiteral("Relocation"), QStringLiteral("l")}};
    // Box names and column names differ in the last suffix alone, a capital T against a small t.
    // For Picking (p), the In Progress box is txtwopi with column swopi, and the TOTAL box is
    // txtwopT with column swopt. Both lists must keep the order of the state captions above,
    // because s indexes all three.
    const QStringList boxSuffix{QStringLiteral("a"), QStringLiteral("i"), QStringLiteral("c"), QStringLiteral("T")};
    const QStringList columnSuffix{QStringLiteral("a"), QStringLiteral("i"), QStringLiteral("c"), QStringLiteral("t")};
    for (int t = 0; t < taskTypes.size(); ++t) {
        wo->addWidget(makeLabel(fraWOSummary, taskTypes[t].first), t + 1, 0);
        for (int s = 0; s < boxSuffix.size(); ++s) {
            auto *box = makeLineEdit(fraWOSummary, QStringLiteral("txtwo") + taskTypes[t].second + boxSuffix[s]);
            makeReadOnly(box);
            // loadFigures looks the column up under exactly this key, so it has to match the name
            // the procedure returns.
            m_figures.insert(QStringLiteral("swo") + taskTypes[t].second + columnSuffix[s], box);
            wo->addWidget(box, t + 1, s + 1);
        }
    }
    auto *orders = new QVBoxLayout;
    orders->addWidget(figureFrame(fraData, QStringLiteral("fraPOStatus"), QStringLiteral("Purchase Orders"),
                                  {{QStringLiteral("Data Entry"), QStringLiteral("PO:d")},
                                   {QStringLiteral("Waiting"), QStringLiteral("PO:w")},
                                   {QStringLiteral("Receiving"), QStringLiteral("PO:r")},
                                   {QStringLiteral("Closed"), QStringLiteral("PO:c")},
                                   {QStringLiteral("TOTAL"), QStringLiteral("PO:T")}}));
    orders->addWidget(figureFrame(fraData, QStringLiteral("fraSOStatus"), QStringLiteral("Sales Orders"),
                                  {{QStringLiteral("Data Entry"), QStringLiteral("SO:d")},
                                   {QStringLiteral("Waiting"), QStringLiteral("SO:w")},
                                   {QStringLiteral("Back Order"), QStringLiteral("SO:B")},
                                   {QStringLiteral("Closed"), QStringLiteral("SO:c")},
                                   {QStringLiteral("TOTAL"), QStringLiteral("SO:T")}}));
    orders->addWidget(figureFrame(fraData, QStringLiteral("fraDOStatus"), QStringLiteral("Delivery Orders"),
                                  {{QStringLiteral("Plts Pending"), QStringLiteral(":DU")},
                                   {QStringLiteral("Plts Delivering"), QStringLiteral(":DA")},
                                   {QStringLiteral("Plts Delivered"), QStringLiteral(":DC")},
                                   {QStringLiteral("DO Delivered"), QStringLiteral(":DM")}}));
    auto *left = new QVBoxLayout;
    left->addWidget(Grid, 1);
    left->addWidget(fraWOSummary);
    auto *data = new QHBoxLayout(fraData);
    data->addLayout(left, 2);
    data->addLayout(orders, 1);

    fraBarChart = makeFrame(this, QStringLiteral("fraBarChart"), QStringLiteral("Warehouse Activities"));
    msChart = makeNamed<KpiChart>(fraBarChart, QStringLiteral("msChart"));
    msChart->setAxisTitle(QStringLiteral("Tasks"));
    // The dashboard's fixed look: a yellow plot and its caption in magenta.
    msChart->setPlotColour(QColor(255, 255, 0));
    QFont captionFont(QStringLiteral("Algerian"), 8);
    captionFont.setBold(true);
    msChart->setTitleLook(Translate(QStringLiteral("Warehouse Activities")), captionFont, QColor(255, 0, 255));
    (new QVBoxLayout(fraBarChart))->addWidget(msChart);

    auto *body = new QGridLayout;
    // Both frames go into the same cell, so they would lie on top of each other if
    // cmdBarChart_Click did not keep one of them hidden.
    body->addWidget(fraData, 0, 0);
    body->addWidget(fraBarChart, 0, 0);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(fraWhse);
    layout->addLayout(body, 1);
    resize(1000, 650);

    Timer1 = makeNamed<QTimer>(this, QStringLiteral("Timer1"));
    // The interval is set here but nothing ticks until Form_Load starts the timer.
    Timer1->setInterval(RefreshInterval);
    connect(Timer1, &QTimer::timeout, this, [this] { Timer1_Timer(); });
    connect(cmdRefresh, &QPushButton::clicked, this, [this] { Refresh_Activity(); });
    connect(cmdBarChart, &QPushButton::clicked, this, [this] { cmdBarChart_Click(); });
    // Goes through the user's path, not the timer's, so leaving the box blank brings up the
    // message.
    onFocusOut(cboWarehouse, [this] { Refresh_Activity(); });
}

// A frame of labelled figure boxes. A box key "PO:d" names the box txtPOd and
// the column spod; ":DU" the box txtDU and the column sdu.
QGroupBox *frmKPIWhseActivity::figureFrame(QWidget *parent, const QString &name, const QString &caption,
                                           const QList<std::pair<QString, QString>> &boxes)
{
    auto *frame = makeFrame(parent, name, caption);
    auto *grid = new QGridLayout(frame);
    int row = 0;
    for (const auto &[label, key] : boxes) {
        // Splits at the colon: "PO:d" gives "PO" and "d", while ":DU" gives an empty prefix and
        // "DU".
        const QString prefix = key.section(QLatin1Char(':'), 0, 0), suffix = key.section(QLatin1Char(':'), 1);
        auto *box = makeLineEdit(frame, QStringLiteral("txt") + prefix + suffix);
        makeReadOnly(box);
        // The column key is put in lower case while the box name keeps its capitals: "SO:B" makes
        // the box txtSOB and the column ssob. No two keys may become equal in lower case, since
        // insert would replace the first box and it would never be filled.
        m_figures.insert((QStringLiteral("s") + prefix + suffix).toLower(), box);
        addField(grid, row++, 0, label, box);
    }
    return frame;
}

void frmKPIWhseActivity::Form_Load()
{
    Setup_Gridbox(QStringLiteral("KPIWHSEACTIVITY"), 0, Grid);
    // Gives the chart its series and check boxes before any data, so it is already set up if the
    // warehouse turns out to be blank and no load follows.
    Format_Activity_Chart();
    msChart->redraw();
    Load_Facility_Combo(cboWarehouse, QString());
    // With the user's warehouse not in the list, nothing is selected. The text is then blank and
    // the refresh below ends without a call, instead of showing the figures of some other
    // warehouse.
    if (!Find_In_List(Globals().Current_Warehouse, cboWarehouse))
        cboWarehouse->setCurrentIndex(-1);
    // Both dates come from m_clock, so a clock meant to govern the opening range must be set
    // before the form loads.
    const QDate today = m_clock().date();
    txtStartDate->setDate(today);
    txtEndDate->setDate(today);
    // The chart frame has not been hidden at this point, so this first call hides it and the
    // screen opens on the data frame with the button reading "Chart On".
    cmdBarChart_Click();
    Timer1->start();
    // The dashboard shows the day's figures of the user's warehouse as it
    // opens, as the other dashboards do; without a warehouse it waits quietly.
    refresh(true);
}

void frmKPIWhseActivity::Form_Unload()
{
    // Ends the ticks that Form_Load started, so a closed screen runs no more calls.
    Timer1->stop();
}

void frmKPIWhseActivity::Refresh_Activity()
{
    refresh(false);
}

void frmKPIWhseActivity::Timer1_Timer()
{
    refresh(true);
}

// Every part of a refresh runs even when another part's call failed.
void frmKPIWhseActivity::refresh(bool byTimer)
{
    // A request that arrives during a refresh is dropped, not queued; the next tick or click loads
    // the data.
    if (m_refreshing)
        return;
    // Taken before the warehouse check on purpose. A message box lets events run, and a tick or a
    // focus change raised while it is open then returns at the test above instead of opening
    // another message.
    const QScopedValueRollback guard(m_refreshing, true);
    if (cboWarehouse->currentText().trimmed().isEmpty()) {
        if (!byTimer) {
            refuseAt(cboWarehouse, QStringLiteral("Please Selected Warehouse."), Msg::Critical);
        }
        return;
    }
    WaitCursor wait;
    // Stamped before the three loads, so the time shown is when the refresh began, whether or not
    // its calls succeed.
    txtTime->setText(shortDateTimeText(m_clock()));
    loadFigures();
    Load_Activity_Chart();
    Load_Activity_Grid();
}

QString frmKPIWhseActivity::callText(const QString &name) const
{
    // The three procedures take these arguments in this order. The boxes are read at each call, so
    // the text follows what they hold at that moment.
    return Procedure_Call_Text(name)
        .arg(cboWarehouse->currentText().trimmed(), C)
        .arg(txtStartDate->date(), DATE)
        .arg(txtEndDate->date(), DATE);
}

// The figures belong to this refresh: without a row every box is emptied
// rather than keep the last warehouse's or range's counts.
void frmKPIWhseActivity::loadFigures()
{
    // Only the first row is read, and the keys of m_figures serve as its column names. A box added
    // in the constructor therefore needs no change here, provided the procedure returns its
    // column.
    const auto rows = ExecuteSQL(callText(QStringLiteral("rpt_whse_activity_summary")));
    for (auto it = m_figures.cbegin(); it != m_figures.cend(); ++it)
        it.value()->setText(rows && rows->rowCount() > 0 ? rows->text(0, it.key()) : QString());
}

void frmKPIWhseActivity::Load_Activity_Chart()
{
    const auto rows = ExecuteSQL(callText(QStringLiteral("rpt_whse_activity_barchart")));
    // A failed call is turned into an empty result, so the table is replaced either way and old
    // bars do not stay. The columns stand in the order of the series in Format_Activity_Chart:
    // completed, assigned, unassigned. Change both together, or bars get the wrong caption and
    // colour.
    msChart->setTable(kpiChartTable(rows ? *rows : ResultSet(), QStringLiteral("Movement"),
                                    {QStringLiteral("completed"), QStringLiteral("assigned"), QStringLiteral("unassigned")},
                                    6));
    Format_Activity_Chart();
    msChart->redraw();
}

void frmKPIWhseActivity::Format_Activity_Chart()
{
    // The captions pass through Translate each time, as this runs at opening and again after every
    // chart load.
    msChart->setSeries({{Translate(QStringLiteral("Completed")), QColor(0, 255, 0)},
                        {Translate(QStringLiteral("Assigned")), QColor(0, 0, 255)},
                        {Translate(QStringLiteral("Unassigned")), QColor(255, 0, 0)}});
    msChart->followBoxes(chkStacked, chkLegend);
}

void frmKPIWhseActivity::Load_Activity_Grid()
{
    // Cut back to the heading row before the call, so a failed call leaves an empty grid rather
    // than earlier movements.
    Grid->setRows(1);
    const auto rows = ExecuteSQL(callText(QStringLiteral("rpt_whse_activity")));
    if (rows) {
        for (int i = 0; i < rows->rowCount(); ++i) {
            const QString unassigned = rows->text(i, u"unassigned"), assigned = rows->text(i, u"assigned"),
                          completed = rows->text(i, u"completed");
            // A total is given only when all three counts are present: 4, 3 and 5 give 12, but 4,
            // blank and 5 give a blank total, not 9 that would pass for a full sum.
            const bool whole = !unassigned.isEmpty() && !assigned.isEmpty() && !completed.isEmpty();
            const QString total =
                whole ? (Decimal::leading(unassigned) + Decimal::leading(assigned) + Decimal::leading(completed)).toString()
                      : QString();
            // The cells follow the grid's own column order, with unassigned first, which is the
            // reverse of the chart's. The empty string at the end leaves the sixth cell blank.
            Grid->AddItem(QStringList{rows->text(i, u"Movement"), unassigned, assigned, completed, total, QString()}.join(
                QLatin1Char('\t')));
        }
    }
    // The heading is fixed only when at least one movement stands below it; with none, the grid
    // has a single unfixed row.
    Grid->setFixedRows(Grid->Rows() > 1 ? 1 : 0);
}

void frmKPIWhseActivity::cmdBarChart_Click()
{
    // Asks isHidden and not isVisible, because a frame also counts as not visible while the screen
    // around it has yet to be shown, and the first call from Form_Load would then turn the wrong
    // way.
    const bool show = fraBarChart->isHidden();
    fraBarChart->setVisible(show);
    fraData->setVisible(!show);
    // The caption tells what the next click does: "Chart Off" while the chart is shown, "Chart On"
    // while the data is.
    cmdBarChart->setText(Translate(show ? QStringLiteral("Chart Off") : QStringLiteral("Chart On")));
}

} // namespace wms

#include "moc_frmKPIWhseActivity.cpp"
