#include "inquiry/DashboardChart.h"

#include "core/ResultSet.h"
#include "core/ValueHelpers.h"

#include <QBarCategoryAxis>
#include <QBarSet>
#include <QBarSeries>
#include <QChart>
#include <QChartView>
#include <QLegend>
#include <QStackedBarSeries>
#include <QValueAxis>

namespace wms {

DashboardChartTable::DashboardChartTable(int rows, int series)
{
    for (int r = 0; r < rows; ++r) {
        labels << QString();
        values << QList<double>(series, 0.0);
    }
}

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

DashboardChartTable orderChartTable(const ResultSet &rows)
{
    constexpr int kRows = 5;
    DashboardChartTable table(kRows, 7);
    int r = 0;
    for (int chartRow = 0; chartRow < kRows && r < rows.rowCount(); ++chartRow) {
        const QString type = rows.text(r, u"document_type");
        table.labels[chartRow] = type;
        for (; r < rows.rowCount() && rows.text(r, u"document_type") == type; ++r) {
            const int group = orderStatusGroup(rows.text(r, u"Order_Status"));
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
    QChart *old = view->chart();
    view->setChart(chart);
    if (old && old != chart)
        delete old;
}

} // namespace wms
