/*
 * Fills a grid and a bar chart from the same stored procedure. Activation, the button, a client
 * choice and the timer lead to one refresh, which stamps the time, then loads the chart, then the
 * grid. Each of the two loads runs the call itself, with a text built afresh from the key boxes.
 * Form_Load has to come before the first refresh, since it fills the client list, sets the dates
 * and gives the chart its series.
 */
#include "inquiry/frmKPIOrder.h"

#include "core/DateBoxes.h"
#include "core/Executor.h"
#include "core/FlexGrid.h"
#include "core/LookupCombo.h"
#include "core/ScreenKit.h"
#include "core/ScreenRegistry.h"
#include "core/Session.h"
#include "core/SqlValue.h"
#include "core/TypeCodes.h"
#include "core/WaitCursor.h"
#include "inquiry/KpiChart.h"
#include "pickers/GridFill.h"
#include "pickers/GridLayout.h"
#include "pickers/ListHelpers.h"
#include "pickers/MasterCombos.h"
#include "session/SessionGlobals.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QTimer>
#include <QVBoxLayout>

namespace wms {

WMS_REGISTER_FORM(frmKPIOrder);

namespace {

const QList<KpiSeries> &orderSeries()
{
    // Caption and colour go together by position. The seven entries equal the 7 passed to
    // KpiChartTable::blank below, so a series added here needs that number changed too.
    static const QList<KpiSeries> series = {
        {QStringLiteral("DATA ENTRY"), QColor(255, 0, 0)},
        {QStringLiteral("WAITING / BACK ORDER"), QColor(0, 255, 0)},
        {QStringLiteral("PICKING / PUTAWAY / LOADING"), QColor(0, 0, 255)},
        {QStringLiteral("PICKED / IN TRANSIT"), QColor(255, 255, 0)},
        {QStringLiteral("DESPATCHED / LOADED"), QColor(255, 0, 255)},
        {QStringLiteral("CLOSED"), QColor(0, 255, 255)},
        {QStringLiteral("DELETED"), QColor(255, 255, 255)},
    };
    return series;
}

} // namespace

frmKPIOrder::frmKPIOrder(QWidget *parent)
    : Screen(parent)
{
    setObjectName(QStringLiteral("frmKPIOrder"));
    setWindowTitle(QStringLiteral("Inquiry - Orders Summary"));
    setToolbarLetters(QString(QLatin1String("")));
    setCaptionFromStatusBar(true);
    cboClient = makeCombo(this, QStringLiteral("cboClient"));
    upperCaseTyping(cboClient);
    Grid = makeNamed<FlexGrid>(this, QStringLiteral("Grid"));
    msChart = makeNamed<KpiChart>(this, QStringLiteral("msChart"));
    msChart->setMinimumSize(420, 300);
    auto *top = new QVBoxLayout(this);
    // Has to run before the connects below, which use the button and the timer held in m_keys.
    top->addLayout(m_keys.make(this, cboClient));
    auto *body = new QHBoxLayout;
    auto *fraGrid = makeFrame(this, QStringLiteral("fraGrid"), QStringLiteral("Order Summary"));
    (new QVBoxLayout(fraGrid))->addWidget(Grid);
    auto *fraChart = makeFrame(this, QStringLiteral("fraChart"));
    (new QVBoxLayout(fraChart))->addWidget(msChart);
    body->addWidget(fraGrid, 1);
    body->addWidget(fraChart, 2);
    top->addLayout(body, 1);

    connect(m_keys.cmdRefresh, &QPushButton::clicked, this, [this] { Refresh_Order_Summary(); });
    // Qt sends activated for a user's choice only, so setting the index in Form_Load starts no
    // refresh.
    connect(cboClient, &QComboBox::activated, this, [this] { Refresh_Order_Summary(); });
    connect(m_keys.Timer1, &QTimer::timeout, this, [this] { Timer1_Timer(); });
}

void frmKPIOrder::Form_Load()
{
    Setup_Gridbox(QStringLiteral("KPIORDER"), 0, Grid);
    msChart->setSeries(orderSeries());
    msChart->setAxisTitle(QStringLiteral("Number of Orders"));
    msChart->setPlotColour(QColor(255, 255, 0));
    msChart->followBoxes(m_keys.chkStacked, m_keys.chkLegend);
    msChart->setTable(KpiChartTable::blank(5, 7));
    Load_Client_Combo(cboClient, Current_Login() ? Current_Login()->User_Group : QString());
    // Added after the list is loaded so that it stands first; callText sends it as plain text,
    // just like a client code.
    cboClient->insertItem(0, QStringLiteral("ALL"));
    cboClient->setCurrentIndex(0);
    m_keys.load(m_clock().date());
}

void frmKPIOrder::Form_Activate()
{
    Refresh_Order_Summary();
}

void frmKPIOrder::Form_Unload()
{
    m_keys.Timer1->stop();
}

void frmKPIOrder::Timer1_Timer()
{
    Refresh_Order_Summary();
}

QString frmKPIOrder::callText() const
{
    // The arguments go by position: warehouse, client, first date, last date.
    return Procedure_Call_Text(QStringLiteral("kpi_whse_order_status_get"))
        .arg(m_keys.cboWhse->currentText(), TypeCode::C)
        .arg(cboClient->currentText(), TypeCode::C)
        .arg(m_keys.txtStartDate->date(), TypeCode::DATE)
        .arg(m_keys.txtEndDate->date(), TypeCode::DATE);
}

void frmKPIOrder::Refresh_Order_Summary()
{
    // A refresh that lets events run never starts a second one.
    if (m_busy)
        return;
    // Puts the flag back to false on every way out, an exception included; otherwise one failure
    // would stop all later refreshes.
    const QScopedValueRollback busy(m_busy, true);
    WaitCursor wait;
    m_keys.txtTime->setText(shortDateTimeText(m_clock()));
    Load_Order_Chart();
    Load_Order_Grid();
}

void frmKPIOrder::Load_Order_Chart()
{
    const auto rows = ExecuteSQL(callText());
    msChart->followBoxes(m_keys.chkStacked, m_keys.chkLegend);
    // A failed call blanks the chart instead of leaving the figures of an earlier choice.
    msChart->setTable(rows ? orderChartTable(*rows) : KpiChartTable::blank(5, 7));
}

void frmKPIOrder::Load_Order_Grid()
{
    // Only the heading row is kept before the call, so a failed one leaves no old records.
    Grid->setRows(1);
    Grid->setFixedRows(0);
    const auto rows = ExecuteSQL(callText());
    if (!rows)
        return;
    for (int r = 0; r < rows->rowCount(); ++r)
        Grid->AddItem(rows->text(r, u"document_type") + QLatin1Char('\t') + rows->text(r, u"Order_Status")
                      + QLatin1Char('\t') + rows->text(r, u"Qty"));
    // The heading is fixed only with a record under it: 3 records make 4 rows with one fixed, no
    // records make 1 row with none.
    Grid->setFixedRows(Grid->Rows() > 1 ? 1 : 0);
}

} // namespace wms

#include "moc_frmKPIOrder.cpp"
