#pragma once

#include "core/ChartSupport.h"

#include <QColor>
#include <QFont>
#include <QList>
#include <QStringList>

class QCheckBox;
class QVariant;

namespace wms {

class ResultSet;

// One series of a bar chart: its legend text and its fill colour.
struct KpiSeries
{
    QString legend;
    QColor colour;
};

// The data of a bar chart: a label per category and, per category, one value
// per series (values[category][series]).
struct KpiChartTable
{
    QStringList labels;
    QList<QList<double>> values;

    // `categories` categories without label, each with zero for every series.
    static KpiChartTable blank(int categories, int series);
    int rows() const { return int(labels.size()); }
};

// The number a value begins with: a number as it is, a text's leading number
// ("12 pallets" is 12), 0 for an empty or null value.
double kpiLeadingNumber(const QVariant &value);

// A table of at most `categories` categories from answer rows in the order
// returned: each row's label column and value columns (by leading number).
// Rows beyond `categories` are not read, and there are no categories past the
// last row: empty filler categories would take the chart's width from the
// rows shown. Without any row there are `categories` blank ones (an empty
// chart keeps its axes).
KpiChartTable kpiChartTable(const ResultSet &rows, const QString &labelColumn, const QStringList &valueColumns,
                            int categories);

// The operator chart: up to 25 categories of operator, assigned and
// completed, in the order answered; rows after the 25th are not read. An
// empty answer leaves 25 categories without label or bars.
KpiChartTable operatorChartTable(const ResultSet &rows);

// The order chart: 5 categories (document types) by 7 status groups, each run
// of consecutive rows of one document type making one category; statuses
// outside the groups (letter case counts) add nothing.
KpiChartTable orderChartTable(const ResultSet &rows);
// The group (0 to 6) of an order status, -1 when it belongs to none.
int orderStatusGroup(const QString &status);

// The value axis of a chart of counts: its top and number of ticks, so that
// every step is a whole number (1, 2 or 5 times a power of ten); a chart
// without data gets 0 to 5.
struct KpiAxisScale
{
    double top;
    int ticks;
};
KpiAxisScale kpiAxisScale(double top);

// A bar chart over a table: categories along the bottom, one bar set per
// series with its legend text and colour, stacked or side by side, legend
// below, a title on the value axis. Settings apply when the chart is drawn
// (setTable or redraw), so a box ticked meanwhile shows at the next load.
// What it drew last is its description().
class KpiChart : public ChartArea
{
    Q_OBJECT

public:
    explicit KpiChart(QWidget *parent = nullptr);

    void setSeries(const QList<KpiSeries> &series) { m_series = series; }
    void setStacked(bool stacked) { m_stacked = stacked; }
    void setLegendShown(bool shown) { m_legendShown = shown; }
    // Stacked and legend as a dashboard's two boxes are ticked now.
    void followBoxes(const QCheckBox *stacked, const QCheckBox *legend);
    void setAxisTitle(const QString &title) { m_axisTitle = title; }
    // The fixed look of a dashboard: the plot's back colour and the chart's
    // title text with its font and colour.
    void setPlotColour(const QColor &colour) { m_plotColour = colour; }
    void setTitleLook(const QString &text, const QFont &font, const QColor &colour);

    // Takes the data and draws the chart with the settings above.
    void setTable(const KpiChartTable &table);
    void redraw();

    const KpiChartTable &table() const { return m_table; }
    const QList<KpiSeries> &series() const { return m_series; }
    bool isStacked() const { return description().kind == ChartDescription::StackedBars; }
    bool legendShown() const { return description().legendShown; }
    // The note an empty chart shows on its plot ("" when it has data).
    QString note() const { return description().note; }
    // Up to this many series the legend stands below the chart, more beside it.
    static constexpr int LegendBelowSeries = 4;

private:
    KpiChartTable m_table;
    QList<KpiSeries> m_series;
    QString m_axisTitle;
    QColor m_plotColour;
    QString m_title;
    QFont m_titleFont;
    QColor m_titleColour;
    bool m_stacked = true;
    bool m_legendShown = true;
};

} // namespace wms
