/*
 * Supplies the common parts of the dashboard charts: the key controls, the conversion of query
 * answers into chart tables, and the drawing. The controls have to be created with make before
 * load can fill them and start the timer. Both conversions return a table of fixed size with one
 * label and one list of values per row, which drawDashboardChart turns into one bar set per
 * series. No chart data is kept between draws; each draw builds a new chart and disposes of the
 * one it replaces.
 */
#include "inquiry/DashboardChart.h"

#include "core/LookupCombo.h"
#include "core/ResultSet.h"
#include "core/ScreenKit.h"
#include "core/Session.h"
#include "pickers/ListHelpers.h"
#include "pickers/MasterCombos.h"
#include "session/SessionGlobals.h"
#include "core/ValueHelpers.h"

#include <QBarCategoryAxis>
#include <QCheckBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QBarSet>
#include <QBarSeries>
#include <QChart>
#include <QChartView>
#include <QLegend>
#include <QStackedBarSeries>
#include <QValueAxis>

namespace wms {

// The controls belong to the form, but the layout is returned without a parent, so the caller must
// install it. A null clientBox simply leaves out the client field. The timer is created stopped
// and nothing is connected to it here.
QGridLayout *DashboardKeys::make(QWidget *form, QWidget *clientBox)
{
    cboWhse = makeCombo(form, QStringLiteral("cboWhse"));
    txtStartDate = makeNamed<QDateEdit>(form, QStringLiteral("txtStartDate"));
    txtEndDate = makeNamed<QDateEdit>(form, QStringLiteral("txtEndDate"));
    for (QDateEdit *d : {txtStartDate, txtEndDate})
        d->setCalendarPopup(true);
    txtTime = makeLineEdit(form, QStringLiteral("txtTime"));
    makeReadOnly(txtTime);
    chkStacked = makeCheck(form, QStringLiteral("chkStacked"), QStringLiteral("Stacked"));
    chkLegend = makeCheck(form, QStringLiteral("chkLegend"), QStringLiteral("Legend"));
    chkStacked->setChecked(true);
    chkLegend->setChecked(true);
    cmdRefresh = makeButton(form, QStringLiteral("cmdRefresh"), QStringLiteral("Refresh"), QStringLiteral("Reload Data"));
    Timer1 = new QTimer(form);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(TickMilliseconds);
    auto *keys = new QGridLayout;
    addField(keys, 0, 0, QStringLiteral("Warehouse"), cboWhse);
    if (clientBox)
        addField(keys, 0, 2, QStringLiteral("Client"), clientBox);
    addField(keys, 1, 0, QStringLiteral("Start Date"), txtStartDate);
    addField(keys, 1, 2, QStringLiteral("End Date"), txtEndDate);
    addField(keys, 2, 0, QStringLiteral("Auto Refresh Approx. Every Minute"), txtTime);
    auto *checks = new QHBoxLayout;
    checks->addWidget(chkStacked);
    checks->addWidget(chkLegend);
    checks->addWidget(cmdRefresh);
    checks->addStretch(1);
    keys->addLayout(checks, 2, 2, 1, 2);
    return keys;
}

void DashboardKeys::load(const QDate &today)
{
    Load_User_Warehouse_Combo(cboWhse, signedOnUserId());
    // If the current warehouse is not in the user's list, the combo is left without a selection
    // instead of standing on some other warehouse.
    if (!Find_In_List(Globals().Current_Warehouse, cboWhse))
        cboWhse->setCurrentIndex(-1);
    txtStartDate->setDate(today);
    txtEndDate->setDate(today);
    Timer1->start();
}

// Creates every row in advance, so the converters can assign by index. With 5 rows and 7 series
// there are 5 empty labels and 5 lists of 7 zeros.
DashboardChartTable::DashboardChartTable(int rows, int series)
{
    for (int r = 0; r < rows; ++r) {
        labels << QString();
        values << QList<double>(series, 0.0);
    }
}

// Shows at most 25 operators and ignores later rows. With 3 operators, rows 3 to 24 are labelled
// "--" and keep their zeros; an answer with no rows at all returns blank labels instead.
DashboardChartTable operatorChartTable(const ResultSet &rows)
{
    constexpr int kRows = 25;
    DashboardChartTable table(kRows, 2);
    if (rows.isEmpty())
        return table;
    for (int r = 0; r < kRows; ++r) {
        if (r < rows.rowCount()) {
            table.labels[r] = rows.text(r, u"operator");
            table.values[r] = {To_Double(rows.text(r, u"assigned")), To_Double(rows.text(r, u"completed"))};
        } else {
            table.labels[r] = QStringLiteral("--");
        }
    }
    return table;
}

// Returns the position of the status group, which is also the series index in orderChartTable:
// "BACK ORDER" gives 1 and "LOADED" gives 4. The comparison is exact, including case, and an
// unknown status gives -1. The number of groups must match the 7 series of that table.
int orderStatusGroup(const QString &status)
{
    static const QList<QStringList> groups = {
        {QStringLiteral("DATA ENTRY")},
        {QStringLiteral("WAITING"), QStringLiteral("BACK ORDER")},
        {QStringLiteral("PICKING"), QStringLiteral("PUTAWAY"), QStringLiteral("LOADING")},
        {QStringLiteral("PICKED"), QStringLiteral("IN TRANSIT")},
        {QStringLiteral("DESPATCHED"), QStringLiteral("DO PRINT"), QStringLiteral("LOADED")},
        {QStringLiteral("CLOSED")},
        {QStringLiteral("DELETED")},
    };
    for (int g = 0; g < groups.size(); ++g)
        if (groups[g].contains(status))
            return g;
    return -1;
}

// Sums quantities per document type and status group. The rows must arrive sorted by
// document_type, because a type that comes back later would take a second chart row. Two rows of
// one type, WAITING with 3 and BACK ORDER with 2, add up to 5 in group 1. Types after the fifth
// are left out.
DashboardChartTable orderChartTable(const ResultSet &rows)
{
    constexpr int kRows = 5;
    DashboardChartTable table(kRows, 7);
    int r = 0;
    for (int chartRow = 0; chartRow < kRows && r < rows.rowCount(); ++chartRow) {
        const QString type = rows.text(r, u"document_type");
        table.labels[chartRow] = type;
        // The inner loop alone advances r, so it stops on the first row of the next type, where
        // the outer loop carries on.
        for (; r < rows.rowCount() && rows.text(r, u"document_type") == type; ++r) {
            const int group = orderStatusGroup(rows.text(r, u"Order_Status"));
            // Rows with an unknown status are passed over, as -1 is no valid index.
            if (group >= 0)
                table.values[chartRow][group] += To_Double(rows.text(r, u"Qty"));
        }
    }
    return table;
}

void drawDashboardChart(QChartView *view, const DashboardChartTable &table, const QList<DashboardSeries> &series,
                        bool stacked, bool legend, const QString &axisTitle)
{
    auto *chart = new QChart;
    QAbstractBarSeries *bars = stacked ? static_cast<QAbstractBarSeries *>(new QStackedBarSeries)
                                       : static_cast<QAbstractBarSeries *>(new QBarSeries);
    for (int s = 0; s < series.size(); ++s) {
        auto *set = new QBarSet(series[s].legend);
        set->setColor(series[s].colour);
        // A table row with fewer values than there are series is filled up with zeros, so each set
        // has one bar per category.
        for (int r = 0; r < table.rows(); ++r)
            *set << (s < table.values[r].size() ? table.values[r][s] : 0.0);
        bars->append(set);
    }
    chart->addSeries(bars);
    auto *categories = new QBarCategoryAxis;
    QStringList labels = table.labels;
    // Categories must differ: empty rows get labels of blanks of their own length.
    for (int r = 0; r < labels.size(); ++r)
        if (labels[r].isEmpty() || labels.indexOf(labels[r]) < r)
            labels[r] = labels[r] + QString(r + 1, QLatin1Char(' '));
    categories->append(labels);
    // An axis can be attached to a series only after both have been added to the same chart, so
    // the order of these calls matters.
    chart->addAxis(categories, Qt::AlignBottom);
    bars->attachAxis(categories);
    auto *valueAxis = new QValueAxis;
    valueAxis->setTitleText(axisTitle);
    valueAxis->setLabelFormat(QStringLiteral("%d"));
    chart->addAxis(valueAxis, Qt::AlignLeft);
    bars->attachAxis(valueAxis);
    chart->legend()->setVisible(legend);
    chart->legend()->setAlignment(Qt::AlignBottom);
    chart->setPlotAreaBackgroundBrush(QColor(255, 255, 0));
    chart->setPlotAreaBackgroundVisible(true);
    // The view gives up ownership of its former chart when a new one is set. The old pointer is
    // therefore fetched first and deleted afterwards, or each refresh would leak a chart.
    QChart *old = view->chart();
    view->setChart(chart);
    if (old && old != chart)
        delete old;
}

} // namespace wms
