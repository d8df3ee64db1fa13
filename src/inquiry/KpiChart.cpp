#include "inquiry/KpiChart.h"

#include "core/ResultSet.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QCheckBox>
#include <QChart>
#include <QLegend>
#include <QRegularExpression>
#include <QStackedBarSeries>
#include <QValueAxis>

#include <algorithm>

namespace wms {

double kpiLeadingNumber(const QVariant &value)
{
    if (value.isNull() || !value.isValid())
        return 0;
    bool ok = false;
    const double number = value.toDouble(&ok);
    if (ok)
        return number;
    static const QRegularExpression leading(QStringLiteral("^\\s*[-+]?(\\d+\\.?\\d*|\\.\\d+)"));
    const auto match = leading.match(value.toString());
    return match.hasMatch() ? match.captured(0).trimmed().toDouble() : 0;
}

KpiChartTable kpiChartTable(const ResultSet &rows, const QString &labelColumn, const QStringList &valueColumns,
                            int categories, const QString &filler)
{
    KpiChartTable table;
    const bool any = rows.rowCount() > 0;
    for (int i = 0; i < categories; ++i) {
        QList<double> values(valueColumns.size(), 0.0);
        if (i < rows.rowCount()) {
            table.labels << rows.text(i, labelColumn);
            for (int s = 0; s < valueColumns.size(); ++s)
                values[s] = kpiLeadingNumber(rows.value(i, valueColumns[s]));
        } else {
            table.labels << (any ? filler : QString());
        }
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
    return kpiChartTable(rows, QStringLiteral("operator"), {QStringLiteral("assigned"), QStringLiteral("completed")}, 25,
                         QStringLiteral("--"));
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

KpiChartTable orderChartTable(const ResultSet &rows)
{
    constexpr int kCategories = 5;
    KpiChartTable table = KpiChartTable::blank(kCategories, 7);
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

KpiChart::KpiChart(QWidget *parent)
    : QChartView(new QChart, parent)
{
    setRenderHint(QPainter::Antialiasing);
    chart()->legend()->setAlignment(Qt::AlignBottom);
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
    QChart *c = chart();
    c->removeAllSeries();
    for (QAbstractAxis *axis : c->axes())
        c->removeAxis(axis), delete axis;

    QAbstractBarSeries *bars = m_stacked ? static_cast<QAbstractBarSeries *>(new QStackedBarSeries)
                                         : static_cast<QAbstractBarSeries *>(new QBarSeries);
    double top = 0;
    for (int s = 0; s < m_series.size(); ++s) {
        auto *set = new QBarSet(m_series[s].legend);
        set->setColor(m_series[s].colour);
        set->setBorderColor(m_series[s].colour.darker(130));
        for (const auto &row : std::as_const(m_table.values))
            *set << (s < row.size() ? row[s] : 0.0);
        bars->append(set);
    }
    for (const auto &row : std::as_const(m_table.values)) {
        double sum = 0, most = 0;
        for (double v : row)
            sum += std::max(v, 0.0), most = std::max(most, v);
        top = std::max(top, m_stacked ? sum : most);
    }
    c->addSeries(bars);

    // A category axis takes each label once: repeated labels ("--", blanks)
    // are told apart by trailing zero-width spaces that show nothing.
    QStringList labels;
    for (const QString &label : std::as_const(m_table.labels)) {
        QString unique = label;
        while (labels.contains(unique))
            unique += QChar(0x200B);
        labels << unique;
    }
    auto *categories = new QBarCategoryAxis;
    categories->append(labels);
    c->addAxis(categories, Qt::AlignBottom);
    bars->attachAxis(categories);
    auto *values = new QValueAxis;
    values->setRange(0, top > 0 ? top * 1.1 : 1);
    values->setTitleText(m_axisTitle);
    values->setLabelFormat(QStringLiteral("%.0f"));
    c->addAxis(values, Qt::AlignLeft);
    bars->attachAxis(values);

    c->legend()->setVisible(m_legendShown);
    c->legend()->setAlignment(Qt::AlignBottom);
    if (m_plotColour.isValid()) {
        c->setPlotAreaBackgroundBrush(m_plotColour);
        c->setPlotAreaBackgroundVisible(true);
    }
    if (!m_title.isEmpty()) {
        c->setTitle(m_title);
        c->setTitleFont(m_titleFont);
        c->setTitleBrush(m_titleColour);
    }
    m_drawnStacked = m_stacked;
    m_drawnLegend = m_legendShown;
}

} // namespace wms

#include "moc_KpiChart.cpp"
