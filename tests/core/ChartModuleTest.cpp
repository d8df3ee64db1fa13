// Charts come from a module loaded the first time a chart is made: it draws
// the program's plain description, and without it a chart area says charts
// are not installed and goes on.
#include "core/ChartSupport.h"

#include <QBarCategoryAxis>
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
