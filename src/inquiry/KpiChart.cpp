/*
 * Turns answer rows into tables of labels and numbers and draws such tables as bar charts. An
 * answer passes through operatorChartTable or orderChartTable into a KpiChartTable; setTable keeps
 * it, and redraw combines it with the stored settings into one ChartDescription for draw. The
 * other setters only store their values, so they belong before setTable, or need a redraw after
 * them.
 */
#include "inquiry/KpiChart.h"

#include "core/ResultSet.h"

#include <QCheckBox>
#include <QRegularExpression>

#include <algorithm>
#include <cmath>

namespace wms {

double kpiLeadingNumber(const QVariant &value)
{
    if (value.isNull() || !value.isValid())
        return 0;
    bool ok = false;
    const double number = value.toDouble(&ok);
    if (ok)
        return number;
    // Reached only by values that do not convert as a whole: "-3.5 kg" gives -3.5, while "n/a" has
    // no match and counts as 0.
    static const QRegularExpression leading(QStringLiteral("^\\s*[-+]?(\\d+\\.?\\d*|\\.\\d+)"));
    const auto match = leading.match(value.toString());
    return match.hasMatch() ? match.captured(0).trimmed().toDouble() : 0;
}

KpiChartTable kpiChartTable(const ResultSet &rows, const QString &labelColumn, const QStringList &valueColumns,
                            int categories)
{
    if (rows.rowCount() == 0)
        return KpiChartTable::blank(categories, int(valueColumns.size()));
    KpiChartTable table;
    // Stops at the shorter of the two counts, so 3 rows with a limit of 25 give 3 categories.
    for (int i = 0; i < std::min(categories, rows.rowCount()); ++i) {
        QList<double> values(valueColumns.size(), 0.0);
        table.labels << rows.text(i, labelColumn);
        for (int s = 0; s < valueColumns.size(); ++s)
            values[s] = kpiLeadingNumber(rows.value(i, valueColumns[s]));
        table.values << values;
    }
    return table;
}

KpiChartTable KpiChartTable::blank(int categories, int series)
{
    KpiChartTable table;
    for (int i = 0; i < categories; ++i) {
        table.labels << QString();
        table.values << QList<double>(series, 0.0);
    }
    return table;
}

KpiChartTable operatorChartTable(const ResultSet &rows)
{
    return kpiChartTable(rows, QStringLiteral("operator"), {QStringLiteral("assigned"), QStringLiteral("completed")}, 25);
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
    // contains compares whole texts, so "Picking" or a status with trailing blanks finds no group.
    for (int g = 0; g < groups.size(); ++g)
        if (groups[g].contains(status))
            return g;
    return -1;
}

KpiChartTable orderChartTable(const ResultSet &rows)
{
    constexpr int kCategories = 5;
    // The 7 must match the number of groups in orderStatusGroup, whose result indexes the inner
    // list directly.
    KpiChartTable table = KpiChartTable::blank(kCategories, 7);
    // r is shared by both loops: the inner one leaves it on the first row of the next type. Rows
    // must therefore come grouped by type; types A, A, B, A make three categories, A, B and A.
    // Rows after the fifth run are not read.
    int r = 0;
    for (int category = 0; category < kCategories && r < rows.rowCount(); ++category) {
        const QString type = rows.text(r, u"document_type");
        table.labels[category] = type;
        for (; r < rows.rowCount() && rows.text(r, u"document_type") == type; ++r) {
            const int group = orderStatusGroup(rows.text(r, u"Order_Status"));
            if (group >= 0)
                table.values[category][group] += kpiLeadingNumber(rows.value(r, u"Qty"));
        }
    }
    return table;
}

KpiAxisScale kpiAxisScale(double top)
{
    if (top <= 0)
        return {5, 6};
    // The step: 1, 2 or 5 times a power of ten, for at most ten steps.
    const double raw = std::ceil(top) / 10;
    // Tries 1, 2, 5, 10, 20, 50 and so on until the step reaches a tenth of the top. For 37, raw
    // is 3.7 and the step becomes 5; for 120, raw is 12 and the step becomes 20.
    double step = 1;
    while (step < raw) {
        if (step * 2 >= raw) {
            step *= 2;
            break;
        }
        if (step * 5 >= raw) {
            step *= 5;
            break;
        }
        step *= 10;
    }
    // Rounds the axis up to a whole step: 37 with step 5 needs 8 steps, so the axis ends at 40
    // with 9 ticks, one more than the steps because zero has a tick too.
    const int steps = std::max(1, int(std::ceil(top / step)));
    return {steps * step, steps + 1};
}

KpiChart::KpiChart(QWidget *parent)
    : ChartArea(parent)
{
    // Nothing yet: a scale without bars until the first table comes.
    ChartDescription blank;
    blank.kind = ChartDescription::StackedBars;
    const KpiAxisScale scale = kpiAxisScale(0);
    blank.valueTop = scale.top;
    blank.ticks = scale.ticks;
    draw(blank);
}

void KpiChart::followBoxes(const QCheckBox *stacked, const QCheckBox *legend)
{
    m_stacked = stacked->isChecked();
    m_legendShown = legend->isChecked();
}

void KpiChart::setTitleLook(const QString &text, const QFont &font, const QColor &colour)
{
    m_title = text;
    m_titleFont = font;
    m_titleColour = colour;
}

void KpiChart::setTable(const KpiChartTable &table)
{
    m_table = table;
    redraw();
}

void KpiChart::redraw()
{
    ChartDescription d;
    d.kind = m_stacked ? ChartDescription::StackedBars : ChartDescription::Bars;
    d.categories = m_table.labels;
    for (int s = 0; s < m_series.size(); ++s) {
        ChartSeries series{m_series[s].legend, m_series[s].colour, {}};
        // Turns the table round, from values per category to values per series: rows {3, 1} and
        // {5, 2} become series {3, 5} and {1, 2}. A row shorter than the series list gives 0, so
        // each series still has one value per category.
        for (const auto &row : std::as_const(m_table.values))
            series.values << (s < row.size() ? row[s] : 0.0);
        d.series << series;
    }
    double top = 0;
    // The axis must reach the tallest bar: a stacked bar is as high as the sum of its values, a
    // side-by-side one as its largest. Values 3 and 1 need 4 or 3. Negative values do not lower
    // the sum.
    for (const auto &row : std::as_const(m_table.values)) {
        double sum = 0, most = 0;
        for (double v : row)
            sum += std::max(v, 0.0), most = std::max(most, v);
        top = std::max(top, m_stacked ? sum : most);
    }
    // Counts: the axis steps by whole numbers, and an empty chart still has a scale.
    const KpiAxisScale scale = kpiAxisScale(top);
    d.valueTop = scale.top;
    d.ticks = scale.ticks;
    d.valueTitle = m_axisTitle;
    d.valueFormat = QStringLiteral("%.0f");
    d.legendShown = m_legendShown;
    // Many series side by side would cut their texts: they stand in a column.
    d.legendAlignment = m_series.size() > LegendBelowSeries ? Qt::AlignRight : Qt::AlignBottom;
    // Rows that hold only zeros count as empty too: they get the note, and the plot keeps its
    // default colour.
    const bool empty = top <= 0;
    d.note = empty ? QStringLiteral("No data to chart for the chosen selection.") : QString();
    if (!empty)
        d.plotColour = m_plotColour;
    if (!m_title.isEmpty()) {
        d.title = m_title;
        d.titleFont = m_titleFont;
        d.titleColour = m_titleColour;
    }
    draw(d);
}

} // namespace wms

#include "moc_KpiChart.cpp"
