// Charts come from a module loaded the first time a chart is made: it draws
// the program's plain description, and without it a chart area says charts
// are not installed and goes on.
#include "core/ChartSupport.h"

#include <QApplication>
#include <QBarCategoryAxis>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QLabel>
#include <QLegend>
#include <QLineSeries>
#include <QStackedBarSeries>

#include <gtest/gtest.h>

using namespace wms;

namespace {

ChartDescription twoSeries(ChartDescription::Kind kind)
{
    ChartDescription d;
    d.kind = kind;
    d.title = QStringLiteral("Usage");
    d.categories = {QStringLiteral("A01"), QStringLiteral("--"), QStringLiteral("--")};
    d.series = {{QStringLiteral("Free"), QColor(0, 255, 0), {1, 0, 0}},
                {QStringLiteral("Used"), QColor(255, 0, 0), {2, 0, 0}}};
    d.valueTop = 3;
    d.ticks = 4;
    d.legendAlignment = Qt::AlignRight;
    d.plotColour = QColor(255, 255, 0);
    return d;
}

TEST(ChartModule, DrawsADescriptionAndKeepsIt)
{
    ChartArea area;
    ASSERT_NE(area.chart(), nullptr) << "the module is built beside the program";
    EXPECT_TRUE(area.missingNote().isEmpty());
    auto *view = qobject_cast<QChartView *>(area.chart());
    ASSERT_NE(view, nullptr);

    area.draw(twoSeries(ChartDescription::StackedBars));
    QChart *chart = view->chart();
    ASSERT_EQ(chart->series().size(), 1);
    auto *bars = qobject_cast<QStackedBarSeries *>(chart->series().first());
    ASSERT_NE(bars, nullptr);
    EXPECT_EQ(bars->count(), 2);
    const auto categories = chart->axes(Qt::Horizontal);
    ASSERT_EQ(categories.size(), 1);
    EXPECT_EQ(static_cast<QBarCategoryAxis *>(categories.first())->count(), 3) << "alike labels are kept apart";
    EXPECT_EQ(chart->title(), QStringLiteral("Usage"));
    EXPECT_EQ(chart->legend()->alignment(), Qt::AlignRight);
    EXPECT_TRUE(chart->isPlotAreaBackgroundVisible());
    EXPECT_EQ(area.description().series.size(), 2);

    // A line chart: one line per series over the categories; the old chart goes.
    area.draw(twoSeries(ChartDescription::Line));
    chart = view->chart();
    ASSERT_EQ(chart->series().size(), 2);
    auto *line = qobject_cast<QLineSeries *>(chart->series().last());
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->count(), 3);
    EXPECT_EQ(line->at(0).y(), 2);
}

// A bar of the plot's own colour (yellow on yellow) is outlined in a colour
// that stands out; other bars keep an outline of their own colour.
TEST(ChartModule, ABarOfThePlotsColourIsOutlined)
{
    ChartArea area;
    auto *view = qobject_cast<QChartView *>(area.chart());
    ASSERT_NE(view, nullptr);
    ChartDescription d = twoSeries(ChartDescription::StackedBars);
    d.series << ChartSeries{QStringLiteral("Picked"), QColor(255, 255, 0), {1, 1, 1}};
    area.draw(d);
    auto *bars = qobject_cast<QStackedBarSeries *>(view->chart()->series().first());
    ASSERT_NE(bars, nullptr);
    ASSERT_EQ(bars->count(), 3);
    EXPECT_EQ(bars->barSets().at(0)->pen().color(), QColor(0, 255, 0).darker(130));
    const QPen yellow = bars->barSets().at(2)->pen();
    EXPECT_EQ(yellow.color(), QColor(Qt::black)) << "the yellow bars stand out on the yellow plot";
    EXPECT_GE(yellow.widthF(), 2);
}

// Category labels are never cut short: twenty aisles in a narrow chart stand
// upright, a few in a wide one across.
TEST(ChartModule, CategoryLabelsAreShownWhole)
{
    struct Case {
        int categories, width, angle;
    };
    for (const Case c : {Case{20, 360, -90}, Case{3, 900, 0}}) {
        ChartArea area;
        auto *view = qobject_cast<QChartView *>(area.chart());
        ASSERT_NE(view, nullptr);
        area.resize(c.width, 400);
        area.show();
        ChartDescription d = twoSeries(ChartDescription::StackedBars);
        d.categories.clear();
        for (int i = 1; i <= c.categories; ++i)
            d.categories << QStringLiteral("AISLE-%1").arg(i, 2, 10, QChar(u'0'));
        area.draw(d);
        for (int i = 0; i < 5; ++i)
            QApplication::processEvents();
        auto *axis = qobject_cast<QBarCategoryAxis *>(view->chart()->axes(Qt::Horizontal).first());
        ASSERT_NE(axis, nullptr);
        EXPECT_FALSE(axis->truncateLabels());
        EXPECT_EQ(axis->labelsAngle(), c.angle) << c.categories << " labels in " << c.width << " pixels";
    }
}

TEST(ChartModule, WithoutTheModuleAChartAreaSaysChartsAreNotInstalled)
{
    setChartModule(QStringLiteral("wms_no_such_module"));
    QString why;
    EXPECT_EQ(chartSupport(&why), nullptr);
    EXPECT_TRUE(why.contains(QStringLiteral("wms_no_such_module"))) << why.toStdString();
    {
        ChartArea area;
        EXPECT_EQ(area.chart(), nullptr);
        EXPECT_FALSE(area.missingNote().isEmpty());
        auto *note = area.findChild<QLabel *>();
        ASSERT_NE(note, nullptr);
        EXPECT_EQ(note->text(), area.missingNote());
        area.draw(twoSeries(ChartDescription::Bars)); // draws nothing, keeps the description
        EXPECT_EQ(area.description().categories.size(), 3);
    }
    setChartModule(QStringLiteral("wms_charts"));
    EXPECT_NE(chartSupport(), nullptr) << "loads again once the module is there";
}

} // namespace
