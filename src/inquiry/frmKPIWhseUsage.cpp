/*
 * Shows how one warehouse's space is used, in views picked by a tab. A tab change or a newly
 * chosen warehouse goes to selectView, which shows one of three frames and loads it; the Refresh
 * button goes to refreshView, which reloads by the view key kept in m_viewKey. The entry methods
 * take the m_loading guard and the inner ones do not, so the inner ones can call each other.
 * m_shownWarehouse remembers what was last loaded, so that leaving the box unchanged costs no
 * call.
 */
#include "inquiry/frmKPIWhseUsage.h"

#include "core/Config.h"
#include "core/ControlEvents.h"
#include "core/DateBoxes.h"
#include "core/Decimal.h"
#include "core/Executor.h"
#include "core/FlexGrid.h"
#include "core/Messages.h"
#include "core/ScreenFramework.h"
#include "core/ScreenKit.h"
#include "core/ScreenRegistry.h"
#include "core/SqlValue.h"
#include "core/WaitCursor.h"
#include "inquiry/KpiChart.h"
#include "inquiry/KpiLocationMatrix.h"
#include "pickers/GridLayout.h"
#include "pickers/ListHelpers.h"
#include "pickers/MasterCombos.h"
#include "session/SessionGlobals.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateTime>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QTabBar>
#include <QVBoxLayout>

namespace wms {

WMS_REGISTER_FORM(frmKPIWhseUsage);

namespace {
using TypeCode::C;

const QString AutoTip = QStringLiteral("Auto Refresh Approx. Every Minute");
} // namespace

frmKPIWhseUsage::frmKPIWhseUsage(QWidget *parent)
    : Screen(parent)
{
    setObjectName(QStringLiteral("frmKPIWhseUsage"));
    setWindowTitle(QStringLiteral("Inquiry - Warehouse Utilisation"));
    setToolbarLetters(QStringLiteral(""));
    setCaptionFromStatusBar(true);

    auto *Frame1 = makeFrame(this, QStringLiteral("Frame1"));
    cboWareHouse = makeCombo(Frame1, QStringLiteral("cboWareHouse"), false);
    tabOption = makeTabs(Frame1, QStringLiteral("tabOption"), {});
    // The upper-case word is the tab's key. It is what currentTabKey returns, what selectView and
    // refreshView compare, and for the utilisation views the end of the grid layout's name, so
    // changing a key means changing all of these.
    addKeyedTab(tabOption, QStringLiteral("Aisle"), QStringLiteral("AISLE"), QStringLiteral("Aisle Utilisation"));
    addKeyedTab(tabOption, QStringLiteral("Zone"), QStringLiteral("ZONE"), QStringLiteral("Zone Utilisation"));
    addKeyedTab(tabOption, QStringLiteral("Summary"), QStringLiteral("SUMMARY"),
                QStringLiteral("Warehouse Utilisation Summary"));
    addKeyedTab(tabOption, QStringLiteral("Location (L)"), QStringLiteral("LOCATION"),
                QStringLiteral("Matrix of locations used"));
    addKeyedTab(tabOption, QStringLiteral("Location (A)"), QStringLiteral("LOC_AISLE"),
                QStringLiteral("Matrix of locations used (by Aisle)"));
    addKeyedTab(tabOption, QStringLiteral("Projected"), QStringLiteral("PROJECTED"),
                QStringLiteral("Projected Locations Requirement"));
    cmdRefresh = makeButton(Frame1, QStringLiteral("cmdRefresh"), QStringLiteral("Refresh"), QStringLiteral("Reload data"));
    chkStacked = makeCheck(Frame1, QStringLiteral("chkStacked"), QStringLiteral("Stacked Bar"));
    chkLegend = makeCheck(Frame1, QStringLiteral("chkLegend"), QStringLiteral("Legend"));
    chkStacked->setChecked(true);
    chkLegend->setChecked(true);
    txtTime = makeLineEdit(Frame1, QStringLiteral("txtTime"), 0, AutoTip);
    makeReadOnly(txtTime);
    auto *top = new QGridLayout(Frame1);
    addField(top, 0, 0, QStringLiteral("Warehouse"), cboWareHouse);
    top->addWidget(cmdRefresh, 0, 2);
    top->addWidget(chkStacked, 0, 3);
    top->addWidget(chkLegend, 0, 4);
    addField(top, 0, 5, QStringLiteral("Last Refreshed"), txtTime);
    top->addWidget(tabOption, 1, 0, 1, 7);

    fraUtilisation = makeFrame(this, QStringLiteral("fraUtilisation"), QStringLiteral("Warehouse Utilisation"));
    Grid = makeNamed<FlexGrid>(fraUtilisation, QStringLiteral("Grid"));
    msChart = makeNamed<KpiChart>(fraUtilisation, QStringLiteral("msChart"));
    msChart->setAxisTitle(QStringLiteral("Locations"));
    auto *utilisation = new QHBoxLayout(fraUtilisation);
    utilisation->addWidget(Grid, 2);
    utilisation->addWidget(msChart, 3);

    fraProjected = makeFrame(this, QStringLiteral("fraProjected"), QStringLiteral("Projected Warehouse Locations Required"));
    grdProjected = makeNamed<FlexGrid>(fraProjected, QStringLiteral("grdProjected"));
    txtPalletLocation = makeLineEdit(fraProjected, QStringLiteral("txtPalletLocation"), 0, AutoTip);
    txtVolume = makeLineEdit(fraProjected, QStringLiteral("txtVolume"), 0, AutoTip);
    txtMTon = makeLineEdit(fraProjected, QStringLiteral("txtMTon"), 0, AutoTip);
    auto *totals = new QGridLayout;
    for (auto *box : {txtPalletLocation, txtVolume, txtMTon})
        makeReadOnly(box);
    addField(totals, 0, 0, QStringLiteral("Total Pallet Location"), txtPalletLocation);
    addField(totals, 0, 1, QStringLiteral("Total Volume"), txtVolume);
    addField(totals, 0, 2, QStringLiteral("Total MTon"), txtMTon);
    auto *projected = new QVBoxLayout(fraProjected);
    projected->addWidget(grdProjected, 1);
    projected->addLayout(totals);

    // The matrix gets two functions instead of two values, because neither is known yet: the
    // warehouse list and m_separator are filled in Form_Load, and the warehouse changes later.
    fraWhseLayout = new KpiLocationMatrix(this, [this] { return warehouse(); }, [this] { return m_separator; });

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(Frame1);
    // The three frames lie one below the other with equal stretch. Since selectView leaves only
    // one of them shown, and a hidden widget takes no room, that one gets the whole space.
    layout->addWidget(fraUtilisation, 1);
    layout->addWidget(fraProjected, 1);
    layout->addWidget(fraWhseLayout, 1);
    resize(1000, 650);

    // A warehouse is read once it is chosen: from the list at once, typed
    // (the box steps through its warehouses letter by letter) once the box is
    // left or Enter is pressed. The warehouse shown is not read again.
    connect(cboWareHouse, qOverload<int>(&QComboBox::activated), this, [this] {
        // Qt sends activated for a step by key as well as for a click in the list. Typing a letter
        // sets the flag, the box moves on, and the signal ends here without a load; the load comes
        // when Enter is pressed or the box is left.
        if (m_keyStepping) {
            m_keyStepping = false;
            return;
        }
        warehouseChosen();
    });
    // A filter sees the key before the box handles it, so the flag is already set when the box
    // sends activated.
    cboWareHouse->installEventFilter(this);
    onFocusOut(cboWareHouse, [this] { warehouseChosen(); });
    onEnterKey(cboWareHouse, [this] { warehouseChosen(); });
    connect(tabOption, &QTabBar::currentChanged, this, [this] { tabOption_Click(); });
    connect(cmdRefresh, &QPushButton::clicked, this, [this] { Refresh_View(); });
}

bool frmKPIWhseUsage::eventFilter(QObject *watched, QEvent *event)
{
    // A key in the closed box steps its choice; the list's own keys and a
    // click choose.
    if (watched == cboWareHouse) {
        // A key that changes nothing, such as an arrow at the end of the list, sends no activated
        // and leaves the flag set. A mouse press or the loss of focus clears it, or the next
        // choice by mouse would be taken for a key step and ignored.
        if (event->type() == QEvent::KeyPress)
            m_keyStepping = true;
        else if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::FocusOut)
            m_keyStepping = false;
    }
    // The filter only notes the event and passes it on, so the box still works as usual.
    return Screen::eventFilter(watched, event);
}

void frmKPIWhseUsage::warehouseChosen()
{
    m_keyStepping = false;
    // Several signals can report the same choice. After Enter has loaded a warehouse, leaving the
    // box finds it equal to m_shownWarehouse and stops here.
    if (m_loading || warehouse() == m_shownWarehouse)
        return;
    const QScopedValueRollback guard(m_loading, true);
    selectView();
}

QString frmKPIWhseUsage::warehouse() const
{
    return cboWareHouse->currentText().trimmed();
}

void frmKPIWhseUsage::Form_Load()
{
    Load_Facility_Combo(cboWareHouse, QString());
    Find_In_List(Globals().Current_Warehouse, cboWareHouse);
    // Read before the first view is selected, since the location matrix asks for the separator
    // through its function.
    m_separator = Read_System_Config(QStringLiteral("LOC_SEPARATOR"), QString());
    // Called directly so that the first view loads even though no tab has been clicked.
    tabOption_Click();
}

void frmKPIWhseUsage::tabOption_Click()
{
    if (m_loading)
        return;
    // Reset on every way out, exceptions included; a flag left set would block the tabs, the
    // button and the warehouse box alike.
    const QScopedValueRollback guard(m_loading, true);
    selectView();
}

void frmKPIWhseUsage::Refresh_View()
{
    if (m_loading)
        return;
    const QScopedValueRollback guard(m_loading, true);
    refreshView();
}

// The caller must hold the m_loading guard. For the same reason this method calls refreshView and
// not Refresh_View, which would see the flag and return without loading.
void frmKPIWhseUsage::selectView()
{
    m_viewKey = currentTabKey(tabOption);
    m_shownWarehouse = warehouse();
    // All three are hidden first, so each branch below has only its own frame to show.
    fraUtilisation->hide();
    fraWhseLayout->hide();
    fraProjected->hide();
    if (m_viewKey == QLatin1String("LOCATION") || m_viewKey == QLatin1String("LOC_AISLE")) {
        fraWhseLayout->show();
        // Both location tabs use the same matrix and differ only in the kind of part asked for:
        // LOCATION asks for "LEVEL", LOC_AISLE for "AISLE".
        fraWhseLayout->Load_Location_Parts(m_viewKey == QLatin1String("LOCATION") ? QStringLiteral("LEVEL")
                                                                                   : QStringLiteral("AISLE"));
        fraWhseLayout->grdLocationPart_Click();
    } else if (m_viewKey == QLatin1String("PROJECTED")) {
        fraProjected->show();
        // Called directly because refreshView returns at once for a blank warehouse, whereas this
        // load must still empty the rows and totals of the last one.
        Load_Space_Projection();
    } else {
        fraUtilisation->show();
        // With a blank warehouse refreshView sets no time, so the time of the view before must not
        // stay beside this one.
        txtTime->clear();
        // The load lays out the grid itself: its titles are read once.
        if (warehouse().isEmpty())
            Set_Utilisation_Layout();
        Format_Utilisation_Chart();
        refreshView();
    }
}

void frmKPIWhseUsage::refreshView()
{
    if (warehouse().isEmpty())
        return;
    WaitCursor wait;
    // Recorded here as well, since the button gets here without selectView; warehouseChosen then
    // finds nothing new to load.
    m_shownWarehouse = warehouse();
    txtTime->setText(shortDateTimeText(QDateTime::currentDateTime()));
    if (m_viewKey == QLatin1String("AISLE"))
        Load_Aisle_Utilisation();
    else if (m_viewKey == QLatin1String("ZONE"))
        Load_Zone_Utilisation();
    else if (m_viewKey == QLatin1String("SUMMARY"))
        Load_Usage_Summary();
    else if (m_viewKey == QLatin1String("PROJECTED"))
        Load_Space_Projection();
}

void frmKPIWhseUsage::Set_Utilisation_Layout()
{
    if (m_viewKey == QLatin1String("AISLE"))
        fraUtilisation->setTitle(Translate(QStringLiteral("Aisle Utilisation")));
    else if (m_viewKey == QLatin1String("ZONE"))
        fraUtilisation->setTitle(Translate(QStringLiteral("Zone Utilisation")));
    else if (m_viewKey == QLatin1String("SUMMARY"))
        fraUtilisation->setTitle(Translate(QStringLiteral("Warehouse Utilisation Summary")));
    // The titles of a view are read once; a reload only empties its rows.
    const QString layout = QStringLiteral("KPIWHSEUSAGE") + m_viewKey;
    // Aisle, Zone and Summary share one grid, so the layout's name is remembered, not just that
    // one was set. Going from AISLE to ZONE changes KPIWHSEUSAGEAISLE to KPIWHSEUSAGEZONE and sets
    // the grid up again; a second load of AISLE takes the short way.
    if (layout == m_gridLayout) {
        // The heading is released before it becomes the only row; the loaders fix it again once a
        // record stands below it.
        Grid->setFixedRows(0);
        Grid->setRows(1);
        return;
    }
    Setup_Gridbox(layout, 1, Grid);
    // Noted only after the set-up has returned, so an exception there leaves the old name and the
    // next load tries again.
    m_gridLayout = layout;
}

void frmKPIWhseUsage::Format_Utilisation_Chart()
{
    // The number of series has to agree with the columns each loader hands to kpiChartTable: one
    // for the summary, two (free, then used) for aisles and zones.
    const bool summary = m_viewKey == QLatin1String("SUMMARY");
    if (summary)
        msChart->setSeries({{Translate(QStringLiteral("Number of Locations")), QColor(0, 0, 255)}});
    else
        msChart->setSeries({{Translate(QStringLiteral("Free")), QColor(0, 255, 0)},
                            {Translate(QStringLiteral("Used")), QColor(255, 0, 0)}});
    msChart->followBoxes(chkStacked, chkLegend);
    msChart->redraw();
}

void frmKPIWhseUsage::Load_Aisle_Utilisation()
{
    // The second argument names the column that labels both the grid's rows and the chart's bars.
    loadUtilisation(QStringLiteral("rpt_whse_aisle_utilisation"), QStringLiteral("Aisle"));
}

void frmKPIWhseUsage::Load_Zone_Utilisation()
{
    loadUtilisation(QStringLiteral("rpt_whse_zone_utilisation"), QStringLiteral("Zone"));
}

// Every record into the grid (label, free, used, their sum); the first 20
// into the chart.
void frmKPIWhseUsage::loadUtilisation(const QString &call, const QString &labelColumn)
{
    Set_Utilisation_Layout();
    if (warehouse().isEmpty())
        return;
    const auto rows = ExecuteSQL(Procedure_Call_Text(call).arg(warehouse(), C));
    // A failed call counts as an answer without rows, so the grid keeps its heading alone and the
    // chart's old table is still replaced.
    const ResultSet answer = rows ? *rows : ResultSet();
    for (int i = 0; i < answer.rowCount(); ++i) {
        const QString unused = answer.text(i, u"Unused"), used = answer.text(i, u"Used");
        // 12 unused and 30 used give 42; if either is blank the total is blank too, so that a part
        // is not shown as the whole.
        const QString total = unused.isEmpty() || used.isEmpty()
                                  ? QString()
                                  : (Decimal::leading(unused) + Decimal::leading(used)).toString();
        Grid->AddItem(QStringList{answer.text(i, labelColumn), unused, used, total}.join(QLatin1Char('\t')));
    }
    Grid->setFixedRows(Grid->Rows() > 1 ? 1 : 0);
    // Unused comes before Used to match the Free and Used series set in Format_Utilisation_Chart;
    // swapped, the colours would tell the opposite.
    msChart->setTable(kpiChartTable(answer, labelColumn, {QStringLiteral("Unused"), QStringLiteral("Used")}, 20));
    Format_Utilisation_Chart();
}

void frmKPIWhseUsage::Load_Usage_Summary()
{
    // Empties the grid or lays it out before anything is added; without it each reload would
    // append its rows to the last ones.
    Set_Utilisation_Layout();
    if (warehouse().isEmpty())
        return;
    const auto rows = ExecuteSQL(Procedure_Call_Text(QStringLiteral("rpt_whse_location_usage")).arg(warehouse(), C));
    const ResultSet answer = rows ? *rows : ResultSet();
    // Each record is one percentage with its number of locations, so unlike the aisle and zone
    // views there is no sum to work out.
    for (int i = 0; i < answer.rowCount(); ++i)
        Grid->AddItem(answer.text(i, u"percentage") + QLatin1Char('\t') + answer.text(i, u"location_count"));
    Grid->setFixedRows(Grid->Rows() > 1 ? 1 : 0);
    msChart->setTable(kpiChartTable(answer, QStringLiteral("percentage"), {QStringLiteral("location_count")}, 6));
    Format_Utilisation_Chart();
}

// The totals belong to the warehouse shown: a load without rows (or for no
// warehouse) empties them rather than leave another load's figures.
void frmKPIWhseUsage::Load_Space_Projection()
{
    // This grid only ever has one layout, so a flag is enough where the shared grid needs a name.
    if (m_projectedLaidOut) {
        grdProjected->setFixedRows(0);
        grdProjected->setRows(1);
    } else {
        Setup_Gridbox(QStringLiteral("KPIWHSEUSAGEPROJECTED"), 1, grdProjected);
        m_projectedLaidOut = true;
    }
    // Cleared ahead of both early returns below, so each of them leaves the boxes blank.
    for (auto *box : {txtMTon, txtVolume, txtPalletLocation})
        box->clear();
    if (warehouse().isEmpty())
        return;
    const auto rows =
        ExecuteSQL(Procedure_Call_Text(QStringLiteral("rpt_whse_space_reqn_projection")).arg(warehouse(), C));
    if (!rows || rows->rowCount() == 0)
        return;
    // The totals are taken from the first row alone, which is why the test for an empty answer has
    // to come before.
    txtMTon->setText(rows->text(0, u"weight_total"));
    txtVolume->setText(rows->text(0, u"volume_total"));
    txtPalletLocation->setText(rows->text(0, u"pallet_total"));
    // The twelve columns are written in this order, one cell each, so the list has to stay in step
    // with the headings of the KPIWHSEUSAGEPROJECTED layout. It is built once and kept for later
    // loads.
    static const QStringList columns{QStringLiteral("reqd_date"),  QStringLiteral("Client"),     QStringLiteral("weight_in"),
                                     QStringLiteral("weight_out"), QStringLiteral("wgt_avail"),  QStringLiteral("volume_in"),
                                     QStringLiteral("volume_out"), QStringLiteral("vol_avail"),  QStringLiteral("pallet_in"),
                                     QStringLiteral("pallet_out"), QStringLiteral("pallet_avail"), QStringLiteral("Source")};
    for (int i = 0; i < rows->rowCount(); ++i) {
        QStringList cells;
        for (const QString &column : columns)
            cells << rows->text(i, column);
        grdProjected->AddItem(cells.join(QLatin1Char('\t')));
    }
    grdProjected->setFixedRows(grdProjected->Rows() > 1 ? 1 : 0);
}

} // namespace wms

#include "moc_frmKPIWhseUsage.cpp"
