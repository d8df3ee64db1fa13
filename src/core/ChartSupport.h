#pragma once

#include <QColor>
#include <QFont>
#include <QList>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <optional>

namespace wms {

// A chart as the program describes it: what to draw, not how. The chart
// library (Qt Charts) lives in a module (wms_charts) that is loaded the first
// time a chart is made, so that start-up does not load it and its graphics
// libraries. The description and the interface are inline only: the module
// needs nothing of the program.
struct ChartSeries
{
    QString name;
    QColor colour;
    QList<double> values; // one per category
};

struct ChartDescription
{
    enum Kind { Bars, StackedBars, Line };

    Kind kind = Bars;
    // The chart's title; its font and colour when given.
    QString title;
    std::optional<QFont> titleFont;
    QColor titleColour;
    // The categories along the bottom, alike labels included, and their axis title.
    QStringList categories;
    QString categoryTitle;
    QList<ChartSeries> series;
    // The value axis runs from 0 to valueTop; ticks 0 leaves the tick count to the chart.
    double valueTop = 0;
    int ticks = 0;
    QString valueTitle;
    QString valueFormat; // printf-like ("%.0f"); empty: the chart's own
    bool legendShown = true;
    Qt::Alignment legendAlignment = Qt::AlignBottom;
    QColor plotColour; // invalid: the plot has no back colour
    // Shown in the middle of the plot ("" for none), e.g. when there is no data.
    QString note;
};

// What the program needs of the chart module.
class ChartSupport
{
public:
    virtual ~ChartSupport() = default;
    // A chart widget, drawn empty.
    virtual QWidget *newChart(QWidget *parent) const = 0;
    // Draws the description on a widget that newChart made, replacing what it showed.
    virtual void draw(QWidget *chart, const ChartDescription &description) const = 0;
};

// The chart support, or nullptr with *error saying why it is missing.
ChartSupport *chartSupport(QString *error = nullptr);
// Another module file in place of wms_charts (tests); the next chartSupport() loads it.
void setChartModule(const QString &name);

// A chart area of a screen: the module's chart, or without the module a
// short note that charts are not installed. It keeps the last description it
// drew.
class ChartArea : public QWidget
{
    Q_OBJECT

public:
    explicit ChartArea(QWidget *parent = nullptr);

    void draw(const ChartDescription &description);
    const ChartDescription &description() const { return m_description; }
    // The module's chart widget; nullptr when charts are not available.
    QWidget *chart() const { return m_chart; }
    // The note shown in place of the chart ("" when there is a chart).
    QString missingNote() const { return m_missing; }

private:
    ChartDescription m_description;
    ChartSupport *m_support = nullptr;
    QWidget *m_chart = nullptr;
    QString m_missing;
};

} // namespace wms
