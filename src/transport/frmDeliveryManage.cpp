/*
 * Plans a warehouse's deliveries: one grid lists the requirement per day, a double-click on a day
 * opens its sales orders, and a click on an order selects it for its lines or for a new delivery
 * date. The order grid serves two views, orders and order lines, and m_showsLines tells which one
 * it holds, so every handler that reads or refills it depends on that flag. Dates are kept in
 * m_dates and merely displayed in the boxes. The chart swaps places with the requirement grid and
 * draws from m_chartData, which outlives a failed read.
 */
#include "transport/frmDeliveryManage.h"

#include "core/ChartSupport.h"
#include "core/DateBoxes.h"
#include "core/Executor.h"
#include "core/FlexGrid.h"
#include "core/LookupCombo.h"
#include "core/Messages.h"
#include "core/ResultSet.h"
#include "core/ScreenKit.h"
#include "core/ScreenRegistry.h"
#include "core/Session.h"
#include "core/SqlValue.h"
#include "core/ValueHelpers.h"
#include "pickers/DialogOpeners.h"
#include "pickers/GridFill.h"
#include "pickers/GridLayout.h"
#include "pickers/Lookup.h"
#include "pickers/PickerSession.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QVBoxLayout>

#include <algorithm>
#include <cfenv>
#include <cmath>

namespace wms {

WMS_REGISTER_FORM(frmDeliveryManage);

namespace {
using TypeCode::C;
// Sets three things at once: the number of chart points, the default distance from Date From to
// Date To, and the end date asked for the chart. Opened on 1 March, the form proposes 1 March to
// 15 March.
constexpr int ChartDays = 14;
} // namespace

namespace planning {

// Rows are matched to points by position, not by date, so a day without a row leaves no gap in the
// chart. Three rows give three labelled points followed by eleven placeholders; of twenty rows the
// first fourteen are used.
QList<QPair<QString, int>> chartPoints(const ResultSet &rows)
{
    QList<QPair<QString, int>> points;
    for (int i = 0; i < ChartDays; ++i) {
        if (i < rows.rowCount()) {
            // The column may arrive as a real date or as something else; a value that is not a
            // QDate keeps the text the result set gives for it.
            const QVariant day = rows.value(i, u"delivery_date");
            const QString label = day.typeId() == QMetaType::QDate ? shortDateText(day.toDate())
                                                                    : rows.text(i, u"delivery_date");
            // std::nearbyint follows the current floating-point rounding mode, so the mode is set
            // first. In this mode 2.5 becomes 2 and 3.5 becomes 4.
            std::fesetround(FE_TONEAREST);
            const int trips = static_cast<int>(std::nearbyint(To_Double(rows.text(i, u"trip_count"))));
            points.append({label, trips});
        } else {
            points.append({QStringLiteral("--"), 0});
        }
    }
    return points;
}

} // namespace planning

frmDeliveryManage::frmDeliveryManage(QWidget *parent)
    : Screen(parent)
{
    setObjectName(QStringLiteral("frmDeliveryManage"));
    setWindowTitle(QStringLiteral("Delivery Manage"));
    setToolbarLetters(QStringLiteral("CG"));
    setCaptionFromStatusBar(true);

    fraWhse = makeFrame(this, QStringLiteral("fraWhse"));
    cboWarehouse = makeCombo(fraWhse, QStringLiteral("cboWarehouse"), true);
    markKeyBox(cboWarehouse); // the deliveries listed are a warehouse's
    // A warehouse typed is one of the list: an unknown one is said and kept.
    takeTypedCode(cboWarehouse, QStringLiteral("Warehouse"));
    upperCaseTyping(cboWarehouse);
    tabChartType = makeTabs(fraWhse, QStringLiteral("tabChartType"),
                            {{QStringLiteral("Bar"), QStringLiteral("BAR")}, {QStringLiteral("Line"), QStringLiteral("LINE")}});
    cmdChart = makeButton(fraWhse, QStringLiteral("cmdChart"), QStringLiteral("Chart"), QStringLiteral("Toggle Chart Display"));
    auto *whse = new QGridLayout(fraWhse);
    addField(whse, 0, 0, QStringLiteral("Warehouse"), cboWarehouse);
    fraSO = makeFrame(this, QStringLiteral("fraSO"), QStringLiteral("Sales Orders"));
    // Boxes 0 and 1 are the period in the warehouse frame, box 2 is the delivery date in the order
    // frame. Both frames must therefore exist before this loop, and the same index later selects
    // the entry of m_dates.
    for (int i = 0; i < 3; ++i) {
        QWidget *owner = i < 2 ? static_cast<QWidget *>(fraWhse) : static_cast<QWidget *>(fraSO);
        txtDate[i] = makeLineEdit(owner, QStringLiteral("txtDate(%1)").arg(i));
        makeReadOnly(txtDate[i]);
        cmdDate[i] = makeButton(owner, QStringLiteral("cmdDate(%1)").arg(i), QStringLiteral("..."));
        // The index is captured by value because the loop variable is gone by the time a button is
        // pressed.
        connect(cmdDate[i], &QPushButton::clicked, this, [this, i] { cmdDate_Click(i); });
    }
    addField(whse, 1, 0, QStringLiteral("Date From"), withButton(txtDate[0], cmdDate[0]));
    addField(whse, 2, 0, QStringLiteral("Date To"), withButton(txtDate[1], cmdDate[1]));
    auto *chartLabel = makeLabel(fraWhse, QStringLiteral("Type of Chart"));
    chartLabel->setToolTip(QStringLiteral("Select Option before opening Chart"));
    whse->addWidget(chartLabel, 3, 0);
    whse->addWidget(tabChartType, 3, 1);
    whse->addWidget(cmdChart, 4, 1);
    whse->setRowStretch(5, 1);

    fraDelivery = makeFrame(this, QStringLiteral("fraDelivery"), QStringLiteral("Delivery Requirement"));
    Grid = makeNamed<FlexGrid>(fraDelivery, QStringLiteral("Grid"));
    (new QVBoxLayout(fraDelivery))->addWidget(Grid);

    grdSO = makeNamed<FlexGrid>(fraSO, QStringLiteral("grdSO"));
    txtSalesOrder = makeLineEdit(fraSO, QStringLiteral("txtSalesOrder"), 20);
    upperCaseTyping(txtSalesOrder);
    cmdSODetails = makeButton(fraSO, QStringLiteral("cmdSODetails"), QStringLiteral("Details"),
                              QStringLiteral("Display Sales Order Details"));
    cmdCloseSO = makeButton(fraSO, QStringLiteral("cmdCloseSO"), QStringLiteral("Close"));
    auto *so = new QGridLayout(fraSO);
    so->addWidget(grdSO, 0, 0, 1, 6);
    addField(so, 1, 0, QStringLiteral("Selected Sales Order"), txtSalesOrder);
    addField(so, 1, 1, QStringLiteral("Delivery Date"), withButton(txtDate[2], cmdDate[2]));
    so->addWidget(cmdSODetails, 1, 4);
    so->addWidget(cmdCloseSO, 1, 5);
    so->setRowStretch(0, 1);

    fraChart = makeFrame(this, QStringLiteral("fraChart"), QStringLiteral("2 weeks Delivery Schedule"));
    msChart = makeNamed<ChartArea>(fraChart, QStringLiteral("msChart"));
    (new QVBoxLayout(fraChart))->addWidget(msChart);

    // The three panels share one column with equal stretch. A hidden panel takes no room in a Qt
    // layout, so showing or hiding a frame is enough to hand its space to the others.
    auto *panels = new QVBoxLayout;
    panels->addWidget(fraDelivery, 1);
    panels->addWidget(fraSO, 1);
    panels->addWidget(fraChart, 1);
    auto *top = new QHBoxLayout(this);
    top->addWidget(fraWhse);
    top->addLayout(panels, 1);

    // The list is read again after each drop-down, whatever the picker did, because the load takes
    // the warehouse from the combo's text and returns by itself when that is empty.
    cboWarehouse->onDropDown = [this] {
        Popup_Select(QStringLiteral("WAREHOUSE"), cboWarehouse, QString(), cboWarehouse->currentText(), QString());
        Load_Delivery_Requirement();
    };
    connect(Grid, &FlexGrid::cellDoubleClicked, this, [this] { Grid_DblClick(); });
    connect(grdSO, &FlexGrid::cellClicked, this, [this] { grdSO_Click(); });
    connect(cmdSODetails, &QPushButton::clicked, this, [this] { cmdSODetails_Click(); });
    connect(cmdCloseSO, &QPushButton::clicked, this, [this] { cmdCloseSO_Click(); });
    connect(cmdChart, &QPushButton::clicked, this, [this] { cmdChart_Click(); });
    connect(tabChartType, &QTabBar::currentChanged, this, [this] { tabChartType_Click(); });
}

// Sets the starting warehouse and period and shows only the requirement panel. It calls no read
// itself; the rows come with cmdGet or with the warehouse drop-down.
void frmDeliveryManage::Form_Load()
{
    Setup_Gridbox(QStringLiteral("DELIVERYMANAGE"), 1, Grid);
    setOnlyItem(cboWarehouse, pickers::currentWarehouse());
    setDate(0, QDate::currentDate());
    setDate(1, QDate::currentDate().addDays(ChartDays));
    fraDelivery->setVisible(true);
    fraSO->setVisible(false);
    fraChart->setVisible(false);
}

// Keeps the stored date and its box in step. The queries read m_dates and not the box text, so a
// date written straight into a box would be shown but not used. An invalid date empties the box.
void frmDeliveryManage::setDate(int index, const QDate &date)
{
    m_dates[index] = date;
    txtDate[index]->setText(date.isValid() ? shortDateText(date) : QString());
}

void frmDeliveryManage::cmdGet()
{
    Load_Delivery_Requirement();
}

// Refills the requirement grid for the chosen warehouse and period. Without a warehouse it returns
// before touching the grid, so the rows already listed stay.
void frmDeliveryManage::Load_Delivery_Requirement()
{
    const QString warehouse = cboWarehouse->currentText().trimmed();
    if (warehouse.isEmpty())
        return;
    // Row 0 is the heading and survives. The remembered row goes back to 0 together with the rows,
    // otherwise the next highlight would start from a row that no longer exists.
    Grid->setRows(1);
    m_lastRow = 0;
    Load_Grid(Grid, Procedure_Call_Text(QStringLiteral("delivery_transport_reqn_get"))
                        .arg(warehouse, C)
                        .arg(m_dates[0], TypeCode::DATE)
                        .arg(m_dates[1], TypeCode::DATE));
}

void frmDeliveryManage::cmdDate_Click(int index)
{
    const QDate start = m_dates[index].isValid() ? m_dates[index] : QDate::currentDate();
    const auto chosen = Popup_Date(start);
    if (!chosen)
        return; // a cancelled picker leaves the date as it was
    // The period dates are just stored and take effect at the next read. Index 2 belongs to an
    // order, so it goes through the question and the procedure instead of being set here.
    if (index < 2) {
        setDate(index, *chosen);
        return;
    }
    Change_Delivery_Date(*chosen);
}

// With no order in the box the date is only displayed and nothing is sent. Otherwise the number
// must match the row last clicked, since the client sent with it comes from that row; the
// comparison ignores case.
void frmDeliveryManage::Change_Delivery_Date(const QDate &date)
{
    const QString order = txtSalesOrder->text().trimmed();
    if (order.isEmpty()) {
        setDate(2, date);
        return;
    }
    // Only the order clicked in the list moves, with its own client.
    if (order.compare(m_selectedOrder, Qt::CaseInsensitive) != 0 || m_selectedClient.isEmpty()) {
        titledBox(QStringLiteral("Please select the sales order from the list."), Msg::Information);
        return;
    }
    // Any answer other than Yes returns before the procedure runs, leaving both the order and the
    // displayed date as they were.
    if (askBox(QStringLiteral("Change the delivery date of sales order ") + order + QStringLiteral(" to ")
                   + shortDateText(date) + QStringLiteral("?"),
               Msg::YesNo | Msg::Question | Msg::DefaultButton2) != Msg::Yes)
        return;
    Result_Protocol answer;
    Run_Procedure(Procedure_Call_Text(QStringLiteral("delivery_date_change_salesorder"))
                      .arg(signedOnUserId(), C)
                      .arg(m_selectedClient, C)
                      .arg(order, C)
                      .arg(date, TypeCode::DATE),
                  false, &answer);
    // The box takes the new date only when the procedure reports success, so after a refusal it
    // still shows the former one. The lists below are read again in both cases.
    if (answer.done())
        setDate(2, date);
    Load_Delivery_Requirement();
    // The order list is read for the day that was double-clicked, not for the new date. It is
    // skipped while order lines are shown, because the reload would replace them with orders while
    // the button and title still spoke of lines.
    if (m_selectedDeliveryDate.isValid() && !m_showsLines)
        Load_Day_Sales_Orders(m_selectedDeliveryDate);
}

// Opens the orders of the double-clicked day. The first grid column has to hold the date; a row
// whose first cell gives no valid date opens nothing, and row 0 is the heading.
void frmDeliveryManage::Grid_DblClick()
{
    if (Grid->Rows() < 2 || Grid->Row() < 1)
        return;
    m_lastRow = Highlight_Grid_Row(m_lastRow, Grid);
    const QDate day = boxDate(Grid->TextMatrix(Grid->Row(), 0));
    if (!day.isValid())
        return;
    // This day is remembered for later steps: it fills the date box when an order is clicked, and
    // it is what the list returns to from the lines view.
    m_selectedDeliveryDate = day;
    // The panel may have been left in the lines view, so flag, caption and tooltip are put back
    // before orders are loaded. With the flag still set, grdSO_Click would ignore clicks on the
    // new rows.
    m_showsLines = false;
    cmdSODetails->setText(QStringLiteral("Details"));
    cmdSODetails->setToolTip(QStringLiteral("Display Sales Order Details"));
    Load_Day_Sales_Orders(day);
    fraSO->setTitle(QStringLiteral("Sales Orders - ") + shortDateText(day));
    fraSO->setVisible(true);
    fraSO->raise();
}

void frmDeliveryManage::Load_Day_Sales_Orders(const QDate &deliveryDate)
{
    // The layout is set on each load because the lines view gives the same grid other columns.
    // grdSO_Click relies on this one having client, order and customer in columns 0, 1 and 2.
    Setup_Gridbox(QStringLiteral("DELIVERYMANAGESO"), 2, grdSO);
    grdSO->setRows(1);
    m_lastSORow = 0;
    Load_Grid(grdSO, Procedure_Call_Text(QStringLiteral("warehouse_sales_order_get"))
                         .arg(cboWarehouse->currentText().trimmed(), C)
                         .arg(deliveryDate, TypeCode::DATE));
}

// A click on an order row selects that order with its own client; while the
// grid shows an order's lines a click selects nothing.
void frmDeliveryManage::grdSO_Click()
{
    if (m_showsLines || grdSO->Rows() < 2 || grdSO->Row() < 1)
        return;
    m_lastSORow = Highlight_Grid_Row(m_lastSORow, grdSO);
    const int row = grdSO->Row();
    // Client, order and customer are copied out of the grid because its rows are replaced once the
    // lines are shown, while later calls still need all three.
    m_selectedClient = grdSO->TextMatrix(row, 0);
    m_selectedOrder = grdSO->TextMatrix(row, 1).trimmed();
    txtSalesOrder->setText(m_selectedOrder);
    m_selectedCustomer = grdSO->TextMatrix(row, 2);
    setDate(2, m_selectedDeliveryDate);
}

// Switches the order grid between its two views. The button caption names the view the next press
// brings, so it reads Orders while lines are shown and Details while orders are shown.
void frmDeliveryManage::cmdSODetails_Click()
{
    if (!m_showsLines) {
        m_showsLines = true;
        cmdSODetails->setText(QStringLiteral("Orders"));
        cmdSODetails->setToolTip(QStringLiteral("Display Sales Orders List"));
        fraSO->setTitle(QStringLiteral("Sales Details - ") + txtSalesOrder->text());
        Load_Sales_Order_Lines();
    } else {
        m_showsLines = false;
        cmdSODetails->setText(QStringLiteral("Details"));
        cmdSODetails->setToolTip(QStringLiteral("Display Sales Order Details"));
        fraSO->setTitle(QStringLiteral("Sales Orders - ") + shortDateText(m_selectedDeliveryDate));
        Load_Day_Sales_Orders(m_selectedDeliveryDate);
    }
}

// Client and customer come from the row last clicked, as no box on the screen holds them. The
// remembered highlight row is reset here too, since it counted rows of the order list.
void frmDeliveryManage::Load_Sales_Order_Lines()
{
    Setup_Gridbox(QStringLiteral("SOENT01"), 1, grdSO);
    grdSO->setRows(1);
    m_lastSORow = 0;
    Load_Grid(grdSO, Procedure_Call_Text(QStringLiteral("get_sales_details"))
                         .arg(m_selectedClient, C)
                         .arg(m_selectedCustomer, C)
                         .arg(txtSalesOrder->text().trimmed(), C)
                         .arg(QString(), TypeCode::N)
                         .arg(QStringLiteral("SOENT01"), C));
}

void frmDeliveryManage::cmdCloseSO_Click()
{
    grdSO->setRows(1);
    fraSO->setVisible(false);
    fraSO->lower();
}

void frmDeliveryManage::cmdChart_Click()
{
    m_chartOn = !m_chartOn;
    if (m_chartOn) {
        fraChart->raise();
        // Draws the data already held before the read starts. If that read fails, the chart still
        // appears in the chart type now selected.
        Format_Delivery_Chart();
        Load_Delivery_Chart();
    } else {
        fraChart->lower();
    }
    // Chart and requirement grid are opposites of one flag, so exactly one of the two panels is
    // set visible. The order panel keeps whatever state it had.
    fraChart->setVisible(m_chartOn);
    fraDelivery->setVisible(!m_chartOn);
}

void frmDeliveryManage::tabChartType_Click()
{
    // While the chart is off nothing is drawn; cmdChart_Click reads the selected type when it
    // opens the chart.
    if (m_chartOn)
        Format_Delivery_Chart();
}

// Draws the chart's data as the selected chart type asks.
void frmDeliveryManage::Format_Delivery_Chart()
{
    ChartDescription chart;
    chart.kind = currentTabKey(tabChartType) == QLatin1String("LINE") ? ChartDescription::Line : ChartDescription::Bars;
    chart.title = QStringLiteral("2 weeks Delivery Schedule");
    chart.categoryTitle = QStringLiteral("Delivery Date");
    ChartSeries trips{QStringLiteral("Delivery Trips Requirment"), QColor(0, 0, 255), {}};
    // Starting at 1 keeps the value axis from having zero height when no day has a trip. Counts of
    // 0, 3 and 5 give a top of 5, fourteen zeros give 1.
    int top = 1;
    for (const auto &point : m_chartData) {
        chart.categories << point.first;
        trips.values << point.second;
        top = std::max(top, point.second);
    }
    chart.series << trips;
    chart.valueTop = top;
    chart.valueTitle = QStringLiteral("Trips Count");
    chart.valueFormat = QStringLiteral("%d");
    chart.plotColour = QColor(255, 255, 0);
    msChart->draw(chart);
}

// The chart counts from Date From over two weeks, whatever Date To says.
void frmDeliveryManage::Load_Delivery_Chart()
{
    const QDate from = m_dates[0].isValid() ? m_dates[0] : QDate::currentDate();
    // Asks the same procedure as the requirement grid but with its own end date: a Date From of 1
    // March sends 1 March and 15 March.
    const auto rows = ExecuteSQL(Procedure_Call_Text(QStringLiteral("delivery_transport_reqn_get"))
                                     .arg(cboWarehouse->currentText().trimmed(), C)
                                     .arg(from, TypeCode::DATE)
                                     .arg(from.addDays(ChartDays), TypeCode::DATE));
    if (!rows)
        return; // a failed read was reported; the chart keeps the data it had
    // No deliveries in the period: the chart shows none, never another
    // warehouse's or period's.
    m_chartData = planning::chartPoints(*rows);
    Format_Delivery_Chart();
}

} // namespace wms

#include "moc_frmDeliveryManage.cpp"
