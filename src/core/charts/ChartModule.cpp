// The chart library, loaded by the program the first time a chart is made:
// Qt Charts (and the graphics libraries behind it) stays out of the program's
// start-up. It draws the program's plain chart descriptions.
#include "core/ChartSupport.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QGraphicsSimpleTextItem>
#include <QLegend>
#include <QLineSeries>
#include <QStackedBarSeries>
#include <QValueAxis>
#include <QFontMetrics>
#include <QPen>

#include <algorithm>
#include <cmath>

namespace {

using wms::ChartDescription;

// A category axis takes each label once: repeated labels ("--", blanks) are
// told apart by trailing zero-width spaces that show nothing.
QStringList distinctLabels(const QStringList &categories)
{
    QStringList labels;
    for (const QString &label : categories) {
        QString unique = label;
        while (labels.contains(unique))
            unique += QChar(0x200B);
        labels << unique;
    }
    return labels;
}

double valueAt(const wms::ChartSeries &series, int category)
{
    return category < series.values.size() ? series.values[category] : 0.0;
}

// Whether two colours are hard to tell apart: a bar of one on a plot of the
// other would vanish (yellow on yellow).
bool alike(const QColor &a, const QColor &b)
{
    const auto luma = [](const QColor &c) { return 0.299 * c.redF() + 0.587 * c.greenF() + 0.114 * c.blueF(); };
    const double colourDistance = std::abs(a.redF() - b.redF()) + std::abs(a.greenF() - b.greenF()) + std::abs(a.blueF() - b.blueF());
    return colourDistance < 0.6 && std::abs(luma(a) - luma(b)) < 0.25;
}

// The outline of a bar: its own colour darker, or, where the bar's colour is
// alike the plot's, a dark (or on a dark plot, light) line wide enough to see.
QPen barOutline(const QColor &bar, const QColor &plot)
{
    if (!plot.isValid() || !alike(bar, plot))
        return QPen(bar.darker(130));
    QPen pen(plot.lightnessF() > 0.5 ? QColor(Qt::black) : QColor(Qt::white));
    pen.setWidthF(2);
    return pen;
}

// The category labels stand across when they fit the width of a category,
// else upright; never cut short.
void fitCategoryLabels(QChart *chart, QBarCategoryAxis *axis)
{
    axis->setTruncateLabels(false);
    const auto fit = [chart, axis] {
        const int count = axis->count();
        if (count == 0)
            return;
        const QFontMetrics metrics(axis->labelsFont());
        int widest = 0;
        for (const QString &label : axis->categories())
            widest = std::max(widest, metrics.horizontalAdvance(label));
        const qreal slot = chart->plotArea().width() / count;
        const int angle = widest + metrics.averageCharWidth() > slot ? -90 : 0;
        if (axis->labelsAngle() != angle)
            axis->setLabelsAngle(angle);
    };
    QObject::connect(chart, &QChart::plotAreaChanged, axis, fit);
    fit();
}

QChart *newChart(const ChartDescription &d)
{
    auto *chart = new QChart;
    if (!d.title.isEmpty()) {
        chart->setTitle(d.title);
        if (d.titleFont)
            chart->setTitleFont(*d.titleFont);
        if (d.titleColour.isValid())
            chart->setTitleBrush(d.titleColour);
    }

    auto *categories = new QBarCategoryAxis;
    categories->append(distinctLabels(d.categories));
    categories->setTitleText(d.categoryTitle);
    chart->addAxis(categories, Qt::AlignBottom);
    auto *values = new QValueAxis;
    values->setRange(0, d.valueTop);
    if (d.ticks > 1)
        values->setTickCount(d.ticks);
    values->setTitleText(d.valueTitle);
    if (!d.valueFormat.isEmpty())
        values->setLabelFormat(d.valueFormat);
    chart->addAxis(values, Qt::AlignLeft);

    const int count = int(d.categories.size());
    if (d.kind == ChartDescription::Line) {
        // Points stand at the categories: a hidden axis numbers them 0..n-1.
        auto *points = new QValueAxis;
        points->setRange(0, std::max(0, count - 1));
        points->setVisible(false);
        chart->addAxis(points, Qt::AlignTop);
        for (const auto &s : d.series) {
            auto *line = new QLineSeries;
            line->setName(s.name);
            line->setColor(s.colour);
            for (int i = 0; i < count; ++i)
                line->append(i, valueAt(s, i));
            chart->addSeries(line);
            line->attachAxis(points);
            line->attachAxis(values);
        }
    } else {
        QAbstractBarSeries *bars = d.kind == ChartDescription::StackedBars
                                       ? static_cast<QAbstractBarSeries *>(new QStackedBarSeries)
                                       : static_cast<QAbstractBarSeries *>(new QBarSeries);
        for (const auto &s : d.series) {
            auto *set = new QBarSet(s.name);
            set->setColor(s.colour);
            set->setPen(barOutline(s.colour, d.plotColour));
            for (int i = 0; i < count; ++i)
                *set << valueAt(s, i);
            bars->append(set);
        }
        chart->addSeries(bars);
        bars->attachAxis(categories);
        bars->attachAxis(values);
    }

    fitCategoryLabels(chart, categories);

    chart->legend()->setVisible(d.legendShown);
    chart->legend()->setAlignment(d.legendAlignment);
    chart->setPlotAreaBackgroundVisible(d.plotColour.isValid());
    if (d.plotColour.isValid())
        chart->setPlotAreaBackgroundBrush(d.plotColour);

    // The note stands in the middle of the plot area, wherever that goes.
    auto *note = new QGraphicsSimpleTextItem(d.note, chart);
    note->setVisible(!d.note.isEmpty());
    const auto place = [chart, note] {
        const QRectF text = note->boundingRect();
        note->setPos(chart->plotArea().center() - QPointF(text.width() / 2, text.height() / 2));
    };
    QObject::connect(chart, &QChart::plotAreaChanged, chart, place);
    place();
    return chart;
}

class QtChartSupport final : public wms::ChartSupport
{
public:
    QWidget *newChart(QWidget *parent) const override
    {
        auto *view = new QChartView(parent);
        view->setRenderHint(QPainter::Antialiasing);
        return view;
    }

    void draw(QWidget *chart, const ChartDescription &description) const override
    {
        auto *view = qobject_cast<QChartView *>(chart);
        if (!view)
            return;
        QChart *old = view->chart();
        view->setChart(::newChart(description));
        delete old;
    }
};

} // namespace

extern "C" Q_DECL_EXPORT wms::ChartSupport *wms_chart_support()
{
    static QtChartSupport support;
    return &support;
}
