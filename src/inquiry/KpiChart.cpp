#include "inquiry/KpiChart.h"

#include "core/ResultSet.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QCheckBox>
#include <QChart>
#include <QGraphicsSimpleTextItem>
#include <QLegend>
#include <QRegularExpression>
#include <QStackedBarSeries>
#include <QValueAxis>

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

KpiAxisScale kpiAxisScale(double top)
{
    if (top <= 0)
        return {5, 6};
    // The step: 1, 2 or 5 times a power of ten, for at most ten steps.
    const double raw = std::ceil(top) / 10;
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
    const int steps = std::max(1, int(std::ceil(top / step)));
    return {steps * step, steps + 1};
}

KpiChart::KpiChart(QWidget *parent)
    : QChartView(new QChart, parent)
    , m_noteItem(new QGraphicsSimpleTextItem(chart()))
{
    setRenderHint(QPainter::Antialiasing);
    chart()->legend()->setAlignment(Qt::AlignBottom);
    m_noteItem->hide();
    connect(chart(), &QChart::plotAreaChanged, this, [this] { showNote(); });
}

// The note of an empty chart stands in the middle of its plot area.
void KpiChart::showNote()
{
    m_noteItem->setText(m_note);
    m_noteItem->setVisible(!m_note.isEmpty());
    const QRectF plot = chart()->plotArea();
    const QRectF text = m_noteItem->boundingRect();
    m_noteItem->setPos(plot.center() - QPointF(text.width() / 2, text.height() / 2));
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
    // Counts: the axis steps by whole numbers, and an empty chart still has a scale.
    const KpiAxisScale scale = kpiAxisScale(top);
    auto *values = new QValueAxis;
    values->setRange(0, scale.top);
    values->setTickCount(scale.ticks);
    values->setTitleText(m_axisTitle);
    values->setLabelFormat(QStringLiteral("%.0f"));
    c->addAxis(values, Qt::AlignLeft);
    bars->attachAxis(values);

    c->legend()->setVisible(m_legendShown);
    // Many series side by side would cut their texts: they stand in a column.
    c->legend()->setAlignment(m_series.size() > LegendBelowSeries ? Qt::AlignRight : Qt::AlignBottom);
    const bool empty = top <= 0;
    m_note = empty ? QStringLiteral("No data to chart for the chosen selection.") : QString();
    c->setPlotAreaBackgroundVisible(!empty && m_plotColour.isValid());
    if (!empty && m_plotColour.isValid())
        c->setPlotAreaBackgroundBrush(m_plotColour);
    showNote();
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
