// The warehouse dashboards over the recording database: chart tables, usage
// bands and location codes, the utilisation views, the location matrices and
// their hand-over to the location query, and the activity dashboard's
// refreshes (its timer driven by hand, its clock fixed).
#include "inquiry/KpiChart.h"
#include "inquiry/KpiLocationMatrix.h"
#include "inquiry/frmKPIWhseActivity.h"
#include "inquiry/frmKPIWhseUsage.h"

#include "core/FlexGrid.h"
#include "core/FlexGridModel.h"
#include "core/ResultSet.h"
#include "core/ScreenKit.h"
#include "core/ScreenRegistry.h"
#include "core/Tag.h"
#include "support/NamedControl.h"
#include "support/ScreenFixture.h"
#include "support/UiDriver.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTimer>
#include <QWidget>

#include <cmath>

using namespace wms;
using namespace wms::test;

namespace {

// ---- chart tables, bands, codes ------------------------------------------------

struct TableCase
{
    // Streamed into the failure messages, since all cases run inside one test and the assertion
    // line alone would not tell which one failed.
    const char *name;
    // Each row is positional and follows the test's column list: aisle, unused, used.
    QList<QVariantList> rows;
    int categories;
    QStringList labels;
    // One inner list per category with one number per series, so {{3, 1}, {0, 4}} means A01 has 3
    // unused and 1 used, and A02 has 0 and 4.
    QList<QList<double>> values;
};

// Runs kpiChartTable over answers shorter than, longer than and equal to the category count, and
// over an empty one. The count is an upper limit when there are rows. With no row at all it
// becomes the exact number of blank categories, so an empty answer still yields 3 labels and 3
// pairs of zeros.
TEST(KpiChartTable, FillsExactlyTheCategoriesFromTheRowsInOrder)
{
    const QStringList columns{QStringLiteral("Aisle"), QStringLiteral("Unused"), QStringLiteral("Used")};
    const QList<TableCase> cases{
        {"fewer rows than categories: no empty categories after the last",
         {{"A01", 3, 1}, {"A02", 0, 4}},
         4,
         {"A01", "A02"},
         {{3, 1}, {0, 4}}},
        {"more rows than categories: the first ones",
         {{"A01", 1, 1}, {"A02", 2, 2}, {"A03", 3, 3}},
         2,
         {"A01", "A02"},
         {{1, 1}, {2, 2}}},
        {"no row at all: blank categories", {}, 3, {"", "", ""}, {{0, 0}, {0, 0}, {0, 0}}},
        {"null and texts: a null is 0, a text its leading number",
         {{"A01", QVariant(), QStringLiteral("12 pallets")}},
         1,
         {"A01"},
         {{0, 12}}},
    };
    for (const auto &c : cases) {
        const KpiChartTable table = kpiChartTable(ResultSet::fromRows(columns, c.rows), QStringLiteral("Aisle"),
                                                  {QStringLiteral("Unused"), QStringLiteral("Used")}, c.categories);
        EXPECT_EQ(table.labels, c.labels) << c.name;
        EXPECT_EQ(table.values, c.values) << c.name;
    }
}

// The settings are made before setTable because that call draws the chart. isStacked, legendShown
// and description report what was last drawn, not what was last set.
TEST(KpiChart, DrawsItsSettingsWhenDrawnAndKeepsRepeatedLabelsApart)
{
    KpiChart chart;
    chart.setSeries({{QStringLiteral("Free"), QColor(0, 255, 0)}, {QStringLiteral("Used"), QColor(255, 0, 0)}});
    chart.setStacked(false);
    chart.setLegendShown(false);
    // Values are given per category, in the order of the series: A01 has Free 1 and Used 2, and
    // the two "--" categories have zeros.
    chart.setTable({{QStringLiteral("A01"), QStringLiteral("--"), QStringLiteral("--")}, {{1, 2}, {0, 0}, {0, 0}}});
    EXPECT_FALSE(chart.isStacked());
    EXPECT_FALSE(chart.legendShown());
    // Three categories drawn although two labels are alike, two bars each side by side.
    const ChartDescription &drawn = chart.description();
    EXPECT_EQ(drawn.kind, ChartDescription::Bars);
    EXPECT_EQ(drawn.categories, (QStringList{QStringLiteral("A01"), QStringLiteral("--"), QStringLiteral("--")}));
    ASSERT_EQ(drawn.series.size(), 2);
    EXPECT_EQ(drawn.series[1].name, QStringLiteral("Used"));
    EXPECT_EQ(drawn.series[1].colour, QColor(255, 0, 0));
    // The description turns the table round to one list per series. Used is the second number of
    // each category, taken from {1, 2}, {0, 0}, {0, 0}, hence 2, 0, 0.
    EXPECT_EQ(drawn.series[1].values, (QList<double>{2, 0, 0}));
    // A setting changed later shows only at the next drawing.
    chart.setStacked(true);
    EXPECT_FALSE(chart.isStacked());
    chart.redraw();
    EXPECT_TRUE(chart.isStacked());
}

// Checks the scale function on its own, then through a chart that is first empty and then filled,
// because the chart's valueTop and ticks follow the same rule.
TEST(KpiChart, TheValueAxisStepsByWholeNumbersAndAnEmptyChartSaysSo)
{
    // Each entry is the largest value, the expected axis top and the number of ticks, counting
    // both ends. 11 gives a top of 12 with 7 ticks, six steps of 2; 37 gives 40 with 9 ticks,
    // eight steps of 5. 0 still gets a scale up to 5, and 0.4 is raised to 1 so that the step
    // stays whole.
    const struct { double top; double axisTop; int ticks; } scales[] = {
        {0, 5, 6}, {1, 1, 2}, {3, 3, 4}, {7, 7, 8}, {10, 10, 11}, {11, 12, 7}, {37, 40, 9}, {250, 250, 6}, {0.4, 1, 2}};
    for (const auto &s : scales) {
        const KpiAxisScale scale = kpiAxisScale(s.top);
        EXPECT_EQ(scale.top, s.axisTop) << s.top;
        EXPECT_EQ(scale.ticks, s.ticks) << s.top;
        // The tick at zero is counted, so there is one step fewer than ticks: 250 with 6 ticks
        // gives 250 / 5 = 50.
        const double step = scale.top / (scale.ticks - 1);
        EXPECT_EQ(step, std::floor(step)) << s.top << ": every step a whole number";
        // The axis must reach the largest value, or the tallest bar would run past the plot.
        EXPECT_GE(scale.top, s.top);
    }
    KpiChart chart;
    // Seven series, matching the seven numbers in the row charted further down. Their shared blue
    // does not matter, as no assertion here looks at the series colours.
    QList<KpiSeries> series;
    for (const char *legend : {"DATA ENTRY", "WAITING / BACK ORDER", "PICKING / PUTAWAY", "PICKED", "DESPATCHED", "CLOSED",
                               "DELETED"})
        series << KpiSeries{QString::fromLatin1(legend), QColor(Qt::blue)};
    chart.setSeries(series);
    chart.setPlotColour(QColor(255, 255, 0));
    // A result set without rows stands for an answer with nothing in it. The plot colour was set
    // just before, so its absence from the description comes from the empty table and not from a
    // missing setting.
    chart.setTable(orderChartTable(ResultSet()));
    EXPECT_FALSE(chart.note().isEmpty()) << "an empty chart says there is nothing to chart";
    EXPECT_FALSE(chart.description().plotColour.isValid()) << "no coloured block";
    EXPECT_EQ(chart.description().legendAlignment, Qt::AlignRight) << "seven legends stand in a column, uncut";
    EXPECT_EQ(chart.description().valueTop, 5) << "an empty chart still has a scale";
    // The same chart gets figures: the note must go and the plot colour come back without being
    // set again. The chart has not been told to stack, so the sum of 1 + 2 = 3 as the top also
    // shows that stacking is the default.
    chart.setTable({{QStringLiteral("SO")}, {{1, 2, 0, 0, 0, 0, 0}}});
    EXPECT_TRUE(chart.note().isEmpty());
    EXPECT_EQ(chart.description().plotColour, QColor(255, 255, 0));
    EXPECT_EQ(chart.description().valueTop, 3) << "stacked: the top is the largest sum";
    // Ticks at 0, 1, 2 and 3, the same result as the entry for 3 in the scale table above.
    EXPECT_EQ(chart.description().ticks, 4);
}

// Bands by rounded percentage: 0 is band 0, 1 to 50 band 1, 51 to 75 band 2, 76 to 90 band 3, 91
// to 100 band 4 and above that band 5. A negative percentage such as -5 falls in band 1, not in
// band 0.
TEST(LocationUsageBands, RoundedPercentagesFallInTheirBands)
{
    // The fractions sit on the edges: 50.4 rounds to 50 and stays in band 1, while 50.5 rounds to
    // 51 and moves to band 2. -0.4 must read "0" and not "-0", and a null gives an empty text.
    const QList<std::pair<QVariant, std::pair<QString, int>>> cases{
        {0, {"0", 0}},         {1, {"1", 1}},           {50, {"50", 1}},       {-5, {"-5", 1}},
        {51, {"51", 2}},       {75, {"75", 2}},         {76, {"76", 3}},       {90, {"90", 3}},
        {91, {"91", 4}},       {100, {"100", 4}},       {101, {"101", 5}},     {50.4, {"50", 1}},
        {50.5, {"51", 2}},     {100.6, {"101", 5}},     {QVariant(), {"", 0}}, {-0.4, {"0", 0}},
    };
    for (const auto &[percent, expected] : cases) {
        const QString text = usagePercentText(percent);
        EXPECT_EQ(text, expected.first) << percent.toString().toStdString();
        // The band is taken from the rounded text, not from the raw number, so the colour of a
        // cell agrees with the figure shown in it. An empty text counts as 0, as toInt would give
        // anyway.
        EXPECT_EQ(usageBand(text.isEmpty() ? 0 : text.toInt()), expected.second) << percent.toString().toStdString();
    }
    EXPECT_EQ(usageBandColour(0), QColor(0, 255, 0));
    EXPECT_EQ(usageBandColour(5), QColor(255, 0, 0));
}

// The separator comes first, then aisle, bay, level and slot. Its blanks are trimmed, an empty
// separator runs the parts together, and an empty last part takes its separator with it, so A01,
// 01, 1 and no slot give A01-01-1 without a trailing dash.
TEST(LocationCodes, PartsJoinWithTheTrimmedSeparator)
{
    const QList<std::pair<QStringList, QString>> cases{
        {{"-", "A", "03", "2", "1"}, "A-03-2-1"},
        {{" - ", "A", "03", "2", "1"}, "A-03-2-1"},
        {{"", "A", "03", "2", "1"}, "A0321"},
        {{"-", "A01", "01", "1", ""}, "A01-01-1"},
        {{".", "B02", "05", "3", "2"}, "B02.05.3.2"},
    };
    for (const auto &[parts, code] : cases)
        EXPECT_EQ(composeLocationCode(parts[0], parts[1], parts[2], parts[3], parts[4]), code) << code.toStdString();
}

// ---- a stand-in location query ------------------------------------------------

// Where the location query is not built in, a stand-in records what the
// dashboard hands over.
class QueryStandIn : public Screen
{
public:
    QueryStandIn()
    {
        // The same name as the registry key used in ensureLocationQuery.
        setObjectName(QStringLiteral("frmQueryPltLoc"));
        setToolbarLetters(QStringLiteral("CGVP"));
        auto *w = makeNamed<QComboBox>(this, QStringLiteral("cboWarehouse"));
        w->setEditable(true);
        auto *l = makeNamed<QComboBox>(this, QStringLiteral("cboPltLoc"));
        l->setEditable(true);
    }
    // Counts the searches instead of running them, which lets a test tell that the dashboard
    // started the search and did not merely fill in the boxes.
    void cmdGet() override { ++finds; }
    // Shared by all instances and kept after a window is gone, so a fixture that reads it has to
    // set it back to 0 first.
    static inline int finds = 0;
};

void ensureLocationQuery()
{
    if (!ScreenRegistry::instance().contains(QStringLiteral("frmQueryPltLoc")))
        ScreenRegistry::instance().add(QStringLiteral("frmQueryPltLoc"), [] { return new QueryStandIn; });
}

// ---- the utilisation dashboard -------------------------------------------------

class KpiWhseUsageTest : public ScreenFixture
{
protected:
    void SetUp() override
    {
        // The base fixture is set up first; answerBasics then works on its database.
        ScreenFixture::SetUp();
        answerBasics();
    }
    // Answers already given are dropped: the warehouses, the separator and
    // the layouts again.
    void answerBasics()
    {
        // Clearing comes first because it drops everything, including what a test has added.
        // Whoever calls this again must give the view's own answers afterwards, as the loops and
        // reloads below do.
        db.clearAnswers();
        answerGridLayout(db, 26);
        db.answer(QStringLiteral("get_facility_type"), {QStringLiteral("Warehouse")}, {{"WH01"}, {"WH02"}});
        // The separator is answered with blanks on both sides on purpose: the location codes
        // expected later, such as A01-02-1-1, come out right only if it is trimmed.
        db.answer(QStringLiteral("get_system_config"), {QStringLiteral("SQLstatus"), QStringLiteral("cfg_value")},
                  {{0, " - "}});
    }
    frmKPIWhseUsage *openUsage()
    {
        return open<frmKPIWhseUsage>(QStringLiteral("frmKPIWhseUsage"), QStringLiteral("mnuKPIWhseUsage"));
    }
    // Answers aisles A01, A02 and so on, with the aisle's number as unused and 1 as used, except
    // for the second aisle, whose used count is null. Callers rely on this: A01 totals 1 + 1 = 2
    // and A02 has no total. At least two aisles are needed for the null to appear.
    void answerAisles(int count)
    {
        QList<QVariantList> rows;
        for (int i = 1; i <= count; ++i)
            rows << QVariantList{QStringLiteral("A%1").arg(i, 2, 10, QChar(u'0')), i, QVariant(i == 2 ? QVariant() : 1)};
        db.answer(QStringLiteral("rpt_whse_aisle_utilisation"),
                  {QStringLiteral("Aisle"), QStringLiteral("Unused"), QStringLiteral("Used")}, rows);
    }
};

TEST_F(KpiWhseUsageTest, TheAisleViewListsEveryAisleAndChartsTwentyCategories)
{
    // One count below the chart's limit of 20 and one above it, each with a newly opened form.
    for (const int aisles : {3, 25}) {
        answerBasics();
        answerAisles(aisles);
        auto *form = openUsage();
        ASSERT_NE(form, nullptr);
        EXPECT_EQ(db.callsTo(QStringLiteral("rpt_whse_aisle_utilisation")).value(0),
                  QStringLiteral("rpt_whse_aisle_utilisation  N'WH01'"));
        auto *grid = ctl<FlexGrid>(form, "Grid");
        // One row more than the aisles, for the heading. The grid has no limit of 20: 25 aisles
        // give 26 rows.
        EXPECT_EQ(grid->Rows(), aisles + 1);
        // A null count leaves the used and total cells empty, and a zero bar.
        EXPECT_EQ(grid->TextMatrix(2, 2), QString());
        EXPECT_EQ(grid->TextMatrix(2, 3), QString());
        EXPECT_EQ(grid->TextMatrix(1, 3), QStringLiteral("2"));
        const auto &table = ctl<KpiChart>(form, "msChart")->table();
        // The chart holds the aisles answered, up to 20: no empty categories.
        ASSERT_EQ(table.labels.size(), std::min(aisles, 20));
        EXPECT_EQ(table.labels.first(), QStringLiteral("A01"));
        EXPECT_EQ(table.labels.last(), aisles < 20 ? QStringLiteral("A03") : QStringLiteral("A20"));
        // A02 has 2 unused and a null used count. The grid leaves that cell empty, but the chart
        // needs a number and takes 0.
        EXPECT_EQ(table.values[1], (QList<double>{2, 0}));
        EXPECT_FALSE(ctl<QLineEdit>(form, "txtTime")->text().isEmpty());
        Close_Screen(form);
        // Deferred deletions are not carried out by plain event processing at this level, so they
        // are sent by name. The old form is then gone before the next pass opens its own.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // Without this, value(0) in the second pass would still find the first pass's call.
        db.clearCalls();
    }
}

TEST_F(KpiWhseUsageTest, TheSummaryChartsSixBandsInBlueAndTheCheckBoxesApplyAtTheNextLoad)
{
    answerAisles(2);
    // Seven rows, one more than the chart takes: the grid shows all of them, 7 + 1 heading = 8,
    // and the chart stops at six, leaving out "x".
    db.answer(QStringLiteral("rpt_whse_location_usage"), {QStringLiteral("percentage"), QStringLiteral("location_count")},
              {{"0%", 5}, {"1 - 50%", 2}, {"51 - 75%", 0}, {"76 - 90%", 1}, {"91 - 100%", 3}, {"> 100%", 0}, {"x", 9}});
    auto *form = openUsage();
    ASSERT_NE(form, nullptr);
    auto *chart = ctl<KpiChart>(form, "msChart");
    ctl<QCheckBox>(form, "chkStacked")->setChecked(false);
    EXPECT_TRUE(chart->isStacked()); // not before the next load
    // Choosing the tab is the next load, the moment at which the cleared check box takes effect.
    chooseTab(ctl<QTabBar>(form, "tabOption"), QStringLiteral("SUMMARY"));
    EXPECT_EQ(ctl<FlexGrid>(form, "Grid")->Rows(), 8);
    ASSERT_EQ(chart->table().labels.size(), 6);
    EXPECT_EQ(chart->series().size(), 1);
    EXPECT_EQ(chart->series().first().colour, QColor(0, 0, 255));
    EXPECT_FALSE(chart->isStacked());
}

// A click, a warehouse choice or a tab that arrives while a load waits on
// its answer starts no second load; the next click after it does.
TEST_F(KpiWhseUsageTest, AClickOrChoiceDuringALoadStartsNoSecondOne)
{
    answerAisles(3);
    auto *form = openUsage();
    ASSERT_NE(form, nullptr);
    db.clearCalls();
    // Starts at -1 so that the check for 0 also fails when the callback was never run.
    int sentMeanwhile = -1;
    // The callback runs while the form is inside its own load, waiting for this answer. All three
    // ways into a load are tried there: the button, the warehouse list and the tab handler.
    db.duringNextCall(QStringLiteral("rpt_whse_aisle_utilisation"), [&] {
        const qsizetype before = db.calls().size();
        ctl<QPushButton>(form, "cmdRefresh")->click();
        // Emitted by hand, as Qt sends activated only for a choice made by the user and not for an
        // index set in code.
        emit ctl<QComboBox>(form, "cboWareHouse")->activated(1);
        form->tabOption_Click();
        sentMeanwhile = int(db.calls().size() - before);
    });
    ctl<QPushButton>(form, "cmdRefresh")->click();
    EXPECT_EQ(sentMeanwhile, 0);
    EXPECT_EQ(db.callsTo(QStringLiteral("rpt_whse_aisle_utilisation")).size(), 1);
    EXPECT_EQ(ctl<FlexGrid>(form, "Grid")->Rows(), 4) << "the load under way still fills the grid";

    // Shows that the guard is lifted when the load ends. The calls were not cleared in between, so
    // the count goes from 1 to 2.
    ctl<QPushButton>(form, "cmdRefresh")->click();
    EXPECT_EQ(db.callsTo(QStringLiteral("rpt_whse_aisle_utilisation")).size(), 2);
}

// Choosing a warehouse reads the view in front once, for that warehouse.
TEST_F(KpiWhseUsageTest, ChoosingAWarehouseReadsTheViewInFrontOnce)
{
    const struct
    {
        const char *view, *procedure;
    } cases[] = {
        {"AISLE", "rpt_whse_aisle_utilisation"},
        {"ZONE", "rpt_whse_zone_utilisation"},
        {"SUMMARY", "rpt_whse_location_usage"},
        {"PROJECTED", "rpt_whse_space_reqn_projection"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.view);
        answerBasics();
        answerAisles(2);
        auto *form = openUsage();
        ASSERT_NE(form, nullptr);
        chooseTab(ctl<QTabBar>(form, "tabOption"), QString::fromLatin1(c.view));
        // Opening the form and choosing the tab have already read the view; those calls are
        // dropped so that the choice of warehouse is counted alone.
        db.clearCalls();
        auto *warehouse = ctl<QComboBox>(form, "cboWareHouse");
        // A real choice changes the index and then sends activated. Both are done here, so a form
        // that loaded on each of the two would show two reads.
        warehouse->setCurrentIndex(1);
        emit warehouse->activated(1);
        const QStringList reads = db.callsTo(QString::fromLatin1(c.procedure));
        ASSERT_EQ(reads.size(), 1) << db.calls().join(u'\n').toStdString();
        EXPECT_TRUE(reads.first().contains(QStringLiteral("N'WH02'"))) << reads.first().toStdString();
        Close_Screen(form);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

TEST_F(KpiWhseUsageTest, ABlankWarehouseLoadsNothingAndTheProjectionKeepsNoOtherFigures)
{
    answerAisles(2);
    db.answer(QStringLiteral("rpt_whse_space_reqn_projection"),
              {QStringLiteral("reqd_date"), QStringLiteral("Client"), QStringLiteral("weight_total"),
               QStringLiteral("volume_total"), QStringLiteral("pallet_total"), QStringLiteral("Source")},
              {{"2026-12-14", "ACME", 59.1, 107.9, 90, "PO"}});
    auto *form = openUsage();
    ASSERT_NE(form, nullptr);
    chooseTab(ctl<QTabBar>(form, "tabOption"), QStringLiteral("PROJECTED"));
    EXPECT_EQ(ctl<QLineEdit>(form, "txtPalletLocation")->text(), QStringLiteral("90"));
    EXPECT_EQ(ctl<FlexGrid>(form, "grdProjected")->Rows(), 2);

    // The next load answers no row: the totals go, they are not the last load's.
    answerBasics();
    // An answer with one column and no row: the totals have to be emptied even though there is
    // nothing to write in their place.
    db.answer(QStringLiteral("rpt_whse_space_reqn_projection"), {QStringLiteral("reqd_date")}, {});
    ctl<QPushButton>(form, "cmdRefresh")->click();
    EXPECT_EQ(ctl<QLineEdit>(form, "txtPalletLocation")->text(), QString());
    EXPECT_EQ(ctl<QLineEdit>(form, "txtMTon")->text(), QString());

    // No warehouse: nothing is asked and nothing is stamped.
    ctl<QComboBox>(form, "cboWareHouse")->setCurrentIndex(-1);
    // The tab is changed before the calls are cleared, so that only the click is judged, and with
    // the aisle view in front it is the aisle procedure that must stay silent.
    chooseTab(ctl<QTabBar>(form, "tabOption"), QStringLiteral("AISLE"));
    db.clearCalls();
    ctl<QPushButton>(form, "cmdRefresh")->click();
    EXPECT_TRUE(db.callsTo(QStringLiteral("rpt_whse_aisle_utilisation")).isEmpty());
    EXPECT_TRUE(ctl<QLineEdit>(form, "txtTime")->text().isEmpty());
}

// ---- the location matrices -------------------------------------------------------

class KpiLocationMatrixTest : public KpiWhseUsageTest
{
protected:
    void SetUp() override
    {
        // The base setup clears the answers, so it has to run before the ones added below.
        KpiWhseUsageTest::SetUp();
        ensureLocationQuery();
        QueryStandIn::finds = 0;
        answerAisles(2);
        db.answer(QStringLiteral("get_aisle"), {QStringLiteral("Aisle")}, {{"A01"}, {"A02"}});
        const QStringList columns{QStringLiteral("bay"),      QStringLiteral("sLot"),         QStringLiteral("Level"),
                                  QStringLiteral("Aisle"),    QStringLiteral("Location"),     QStringLiteral("vol_used_pct"),
                                  QStringLiteral("wgt_used_pct")};
        // The rows cover the awkward cases: 50.5 rounds into the next band, A09 is not in the
        // aisle list and gets no column, A02 in bay 02 has a null volume, and bay 01 comes back
        // after bay 02. The last two numbers are volume and weight; they differ, so a mix-up would
        // show.
        db.answer(QStringLiteral("location_usage_level_get"), columns,
                  {{"01", "1", "1", "A01", "A01-01-1-1", 50.5, 10},
                   {"01", "1", "1", "A09", "A09-01-1-1", 80, 80},
                   {"02", "1", "1", "A02", "A02-02-1-1", QVariant(), 101},
                   {"01", "1", "1", "A02", "A02-01-1-1", 100.6, 0}});
    }
    // The parts the next calls answer, in turn (the last one stays).
    void answerParts(const QList<QList<QVariantList>> &answers)
    {
        // Each inner list becomes one answer of its own, even an empty one, which stands for a
        // warehouse that has no such parts.
        for (const auto &rows : answers)
            db.answer(QStringLiteral("location_part_get"), {QStringLiteral("location_part")}, rows);
    }
};

TEST_F(KpiLocationMatrixTest, TheMatrixByLevelColoursEachLocationByItsBand)
{
    answerParts({{{"1"}, {"2"}}});
    auto *form = openUsage();
    ASSERT_NE(form, nullptr);
    chooseTab(ctl<QTabBar>(form, "tabOption"), QStringLiteral("LOCATION"));
    EXPECT_EQ(db.callsTo(QStringLiteral("location_part_get")).value(0),
              QStringLiteral("location_part_get  N'WH01',  N'LEVEL'"));
    // No level has been chosen, so the first one answered, 1, is the one read.
    EXPECT_EQ(db.callsTo(QStringLiteral("location_usage_level_get")).value(0),
              QStringLiteral("location_usage_level_get  N'WH01',  N'1'"));
    auto *matrix = ctl<FlexGrid>(form, "grdWhseLayout");
    // Three fixed label columns and one for each of the two aisles in the list; A09 adds none.
    ASSERT_EQ(matrix->Cols(), 5);
    EXPECT_EQ(matrix->TextMatrix(0, 3), QStringLiteral("A01"));
    EXPECT_EQ(matrix->FixedCols(), 3);
    // Bay 01 twice, not adjacent: two rows.
    ASSERT_EQ(matrix->Rows(), 4);
    // The volume of 50.5 shows as 51, which is band 2, hence yellow and not the colour of band 1.
    EXPECT_EQ(matrix->TextMatrix(1, 3), QStringLiteral("51"));
    EXPECT_EQ(matrix->gridModel()->cellBackColor(1, 3), QColor(255, 255, 0));
    EXPECT_EQ(matrix->TextMatrix(2, 4), QString()); // null: empty, band 0
    EXPECT_EQ(matrix->gridModel()->cellBackColor(2, 4), QColor(0, 255, 0));
    // 100.6 rounds to 101 and so passes into band 5, the red one. It stands in row 3 because the
    // repeated bay 01 is not merged into row 1.
    EXPECT_EQ(matrix->TextMatrix(3, 4), QStringLiteral("101"));
    EXPECT_EQ(matrix->gridModel()->cellBackColor(3, 4), QColor(255, 0, 0));

    // The weight tab reloads the same level with the other percentage.
    db.clearCalls();
    chooseTab(ctl<QTabBar>(form, "tabVolWgt"), QStringLiteral("WEIGHT"));
    EXPECT_EQ(db.callsTo(QStringLiteral("location_usage_level_get")).size(), 1);
    // The same cell, A01 in bay 01, now shows the row's weight of 10 where the volume gave 51.
    EXPECT_EQ(matrix->TextMatrix(1, 3), QStringLiteral("10"));
}

TEST_F(KpiLocationMatrixTest, ACellClickOpensTheOneLocationQueryOnItsLocation)
{
    answerParts({{{"1"}, {"2"}}});
    auto *form = openUsage();
    ASSERT_NE(form, nullptr);
    chooseTab(ctl<QTabBar>(form, "tabOption"), QStringLiteral("LOCATION"));
    auto *matrix = ctl<FlexGrid>(form, "grdWhseLayout");

    // The label columns have no location behind them, so the click must not even open the window.
    clickGridRow(matrix, 1, 1); // a label column
    EXPECT_EQ(findFormByTag(QStringLiteral("g_fQueryLocation")), nullptr);

    // This cell has a record, so the code handed over is the record's own Location text.
    clickGridRow(matrix, 1, 3);
    QWidget *query = findFormByTag(QStringLiteral("g_fQueryLocation"));
    ASSERT_NE(query, nullptr);
    EXPECT_EQ(controlText(query->findChild<QWidget *>(QStringLiteral("cboWarehouse"))), QStringLiteral("WH01"));
    EXPECT_EQ(controlText(query->findChild<QWidget *>(QStringLiteral("cboPltLoc"))), QStringLiteral("A01-01-1-1"));

    // An empty cell: the code made of its aisle, bay, level and slot, with
    // the separator's blanks removed; the same window again.
    clickGridRow(matrix, 2, 3);
    EXPECT_EQ(findFormByTag(QStringLiteral("g_fQueryLocation")), query);
    EXPECT_EQ(controlText(query->findChild<QWidget *>(QStringLiteral("cboPltLoc"))), QStringLiteral("A01-02-1-1"));
    if (dynamic_cast<QueryStandIn *>(query))
        EXPECT_EQ(QueryStandIn::finds, 2);
}

TEST_F(KpiLocationMatrixTest, AWarehouseWithoutLevelsShowsNoOtherWarehousesMatrix)
{
    // The first answer gives WH01 two levels, the second gives WH02 none.
    answerParts({{{"1"}, {"2"}}, {}});
    auto *form = openUsage();
    ASSERT_NE(form, nullptr);
    chooseTab(ctl<QTabBar>(form, "tabOption"), QStringLiteral("LOCATION"));
    // Makes sure that there was a matrix to remove, without which the check for a single row would
    // prove nothing.
    ASSERT_GT(ctl<FlexGrid>(form, "grdWhseLayout")->Rows(), 1);
    auto *warehouse = ctl<QComboBox>(form, "cboWareHouse");
    warehouse->setCurrentIndex(1);
    emit warehouse->activated(1);
    EXPECT_EQ(ctl<FlexGrid>(form, "grdWhseLayout")->Rows(), 1);
    // The aisle headings have to go as well as the rows, or WH02 would appear under WH01's aisles.
    EXPECT_EQ(ctl<FlexGrid>(form, "grdWhseLayout")->TextMatrix(0, 3), QString());
}

TEST_F(KpiLocationMatrixTest, TheMatrixByAisleHasABaySlotColumnEachAndNamesTheAisleInTheCode)
{
    // The calls are answered in turn: first A01, then the bay-slots for the columns. NOSLOT has no
    // dash and so cannot be split into a bay and a slot.
    answerParts({{{"A01"}}, {{"01-1"}, {"02-1"}, {"NOSLOT"}}});
    auto *form = openUsage();
    ASSERT_NE(form, nullptr);
    db.answer(QStringLiteral("location_usage_aisle_get"),
              {QStringLiteral("bay"), QStringLiteral("Level"), QStringLiteral("sLot"), QStringLiteral("vol_used_pct"),
               QStringLiteral("wgt_used_pct"), QStringLiteral("Location")},
              {{"01", "1", "1", 30, 0, "A01-01-1-1"}, {"01", "2", "1", 0, 0, "A01-01-2-1"}});
    chooseTab(ctl<QTabBar>(form, "tabOption"), QStringLiteral("LOC_AISLE"));
    EXPECT_EQ(db.callsTo(QStringLiteral("location_part_get")).last(),
              QStringLiteral("location_part_get  N'WH01',  N'BAY-SLOT',  N'A01'"));
    auto *matrix = ctl<FlexGrid>(form, "grdWhseLayout");
    // One label column and three for the parts, NOSLOT included. The two levels answered make two
    // rows under the heading.
    ASSERT_EQ(matrix->Cols(), 4);
    ASSERT_EQ(matrix->Rows(), 3);
    EXPECT_EQ(matrix->TextMatrix(1, 1), QStringLiteral("30"));
    clickGridRow(matrix, 2, 2); // level 2, bay 02 slot 1: no record
    QWidget *query = findFormByTag(QStringLiteral("g_fQueryLocation"));
    ASSERT_NE(query, nullptr);
    // The column 02-1 is split into bay 02 and slot 1 and the level comes from the row, so with
    // aisle A01 the order of the code gives A01-02-2-1.
    EXPECT_EQ(controlText(query->findChild<QWidget *>(QStringLiteral("cboPltLoc"))), QStringLiteral("A01-02-2-1"));
    // A column that is no bay-slot opens nothing.
    setControlText(query->findChild<QWidget *>(QStringLiteral("cboPltLoc")), QString());
    clickGridRow(matrix, 1, 3);
    EXPECT_EQ(controlText(query->findChild<QWidget *>(QStringLiteral("cboPltLoc"))), QString());
}

// ---- the activity dashboard --------------------------------------------------------

class KpiWhseActivityTest : public ScreenFixture
{
protected:
    void SetUp() override
    {
        ScreenFixture::SetUp();
        answerBasics();
    }
    void answerBasics()
    {
        db.clearAnswers();
        answerGridLayout(db, 26);
        db.answer(QStringLiteral("get_facility_type"), {QStringLiteral("Warehouse")}, {{"WH01"}, {"WH02"}});
    }
    frmKPIWhseActivity *openActivity()
    {
        auto *form = open<frmKPIWhseActivity>(QStringLiteral("frmKPIWhseActivity"), QStringLiteral("mnuKPIWhseActivity"));
        // The fixed clock is set once the form is open, so the refresh made on opening still runs
        // on the real one. Tests that expect the fixed time have to refresh again.
        if (form)
            form->setClock([] { return QDateTime(QDate(2026, 12, 14), QTime(9, 5, 7)); });
        return form;
    }
    void answerSummary(const QList<QVariantList> &rows)
    {
        db.answer(QStringLiteral("rpt_whse_activity_summary"),
                  {QStringLiteral("spod"), QStringLiteral("spot"), QStringLiteral("ssob"), QStringLiteral("sdu"),
                   QStringLiteral("swopc"), QStringLiteral("swolt")},
                  rows);
    }
    void answerMovements(const QString &call, const QList<QVariantList> &rows)
    {
        db.answer(call, {QStringLiteral("Movement"), QStringLiteral("unassigned"), QStringLiteral("assigned"),
                         QStringLiteral("completed")},
                  rows);
    }
};

// As the other dashboards, it opens with the day's figures of the user's
// warehouse, not with every box empty until Refresh.
TEST_F(KpiWhseActivityTest, OpensOnTodayWithTheFiguresInViewAndTheTimerRunning)
{
    answerSummary({{1, 5, 2, QVariant(), 7, 3}});
    auto *form = openActivity();
    ASSERT_NE(form, nullptr);
    const QString today = QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"));
    // Compares the whole list, so a second summary call on opening would fail as well as a wrong
    // date. Both ends of the period are today.
    EXPECT_EQ(db.callsTo(QStringLiteral("rpt_whse_activity_summary")),
              QStringList{QStringLiteral("rpt_whse_activity_summary  N'WH01',  {d'%1'},  {d'%1'}").arg(today)});
    EXPECT_EQ(ctl<QLineEdit>(form, "txtPOT")->text(), QStringLiteral("5"));
    EXPECT_TRUE(messages.boxes().isEmpty());
    auto *timer = form->findChild<QTimer *>(QStringLiteral("Timer1"));
    ASSERT_NE(timer, nullptr);
    EXPECT_TRUE(timer->isActive());
    EXPECT_EQ(timer->interval(), 64000);
    EXPECT_EQ(ctl<QDateEdit>(form, "txtStartDate")->date(), QDate::currentDate());
    EXPECT_EQ(ctl<QPushButton>(form, "cmdBarChart")->text(), QStringLiteral("Chart On"));
    // isHidden looks at the frame's own state, whereas isVisible would also depend on whether the
    // windows around it are shown.
    EXPECT_TRUE(ctl<QGroupBox>(form, "fraBarChart")->isHidden());
    ctl<QPushButton>(form, "cmdBarChart")->click();
    EXPECT_EQ(ctl<QPushButton>(form, "cmdBarChart")->text(), QStringLiteral("Chart Off"));
    EXPECT_FALSE(ctl<QGroupBox>(form, "fraBarChart")->isHidden());
    Close_Screen(form);
    QCoreApplication::processEvents();
}

TEST_F(KpiWhseActivityTest, ARefreshFillsFiguresGridAndChartAndAnEmptyAnswerLeavesNoOldFigures)
{
    answerSummary({{1, 5, 2, QVariant(), 7, 3}});
    answerMovements(QStringLiteral("rpt_whse_activity_barchart"),
                    {{"Putaway", 1, 2, 3}, {"Picking", QVariant(), 1, 4}, {"R", 0, 0, 0}, {"T", 0, 0, 0},
                     {"C", 0, 0, 0}, {"V", 0, 0, 0}, {"Seventh", 9, 9, 9}});
    // The trailing blank sets this name apart from the summary and bar chart procedures, which
    // begin with the same text.
    answerMovements(QStringLiteral("rpt_whse_activity "),
                    {{"Putaway", 1, 2, 3}, {"Picking", QVariant(), 1, 4}, {"R", 0, 0, 0}, {"T", 0, 0, 0},
                     {"C", 0, 0, 0}, {"V", 0, 0, 0}, {"Seventh", 9, 9, 9}});
    auto *form = openActivity();
    ASSERT_NE(form, nullptr);
    // The opening refresh has already sent a summary call with today's dates; it is dropped so
    // that value(0) is the one made below.
    db.clearCalls();
    ctl<QDateEdit>(form, "txtStartDate")->setDate(QDate(2026, 12, 1));
    ctl<QDateEdit>(form, "txtEndDate")->setDate(QDate(2026, 11, 30)); // before the start: passed as chosen
    form->Refresh_Activity();

    EXPECT_EQ(db.callsTo(QStringLiteral("rpt_whse_activity_summary")).value(0),
              QStringLiteral("rpt_whse_activity_summary  N'WH01',  {d'2026-12-01'},  {d'2026-11-30'}"));
    // The refresh time in the one date-time form: the program's date (here dd/MM/yyyy) and HH:mm.
    EXPECT_EQ(ctl<QLineEdit>(form, "txtTime")->text(), QStringLiteral("14/12/2026 09:05"));
    EXPECT_EQ(ctl<QLineEdit>(form, "txtPOd")->text(), QStringLiteral("1"));
    EXPECT_EQ(ctl<QLineEdit>(form, "txtPOT")->text(), QStringLiteral("5"));
    EXPECT_EQ(ctl<QLineEdit>(form, "txtSOB")->text(), QStringLiteral("2"));
    EXPECT_EQ(ctl<QLineEdit>(form, "txtwopc")->text(), QStringLiteral("7"));
    EXPECT_EQ(ctl<QLineEdit>(form, "txtwolT")->text(), QStringLiteral("3"));

    auto *grid = ctl<FlexGrid>(form, "Grid");
    EXPECT_EQ(grid->Rows(), 8); // every movement
    // 1 unassigned + 2 assigned + 3 completed = 6.
    EXPECT_EQ(grid->TextMatrix(1, 4), QStringLiteral("6"));
    EXPECT_EQ(grid->TextMatrix(2, 4), QString()); // a null count: no total

    // Six movements in the chart, a null count as zero, the series in their colours.
    auto *chart = ctl<KpiChart>(form, "msChart");
    ASSERT_EQ(chart->table().labels.size(), 6);
    EXPECT_EQ(chart->table().labels[1], QStringLiteral("Picking"));
    // The series run in the reverse order of the answer's columns: completed 4, assigned 1, then
    // unassigned, whose null becomes 0. The seventh movement is in the grid but not in the chart.
    EXPECT_EQ(chart->table().values[1], (QList<double>{4, 1, 0}));
    ASSERT_EQ(chart->series().size(), 3);
    EXPECT_EQ(chart->series()[0].legend, QStringLiteral("Completed"));
    EXPECT_EQ(chart->series()[2].colour, QColor(255, 0, 0));

    // The next answer has no row: no box keeps the last refresh's count.
    answerBasics();
    answerSummary({});
    answerMovements(QStringLiteral("rpt_whse_activity_barchart"), {{"Putaway", 0, 0, 1}});
    // As on the utilisation dashboard, the check box waits for the next refresh, here the timer's
    // tick.
    ctl<QCheckBox>(form, "chkStacked")->setChecked(false);
    EXPECT_TRUE(chart->isStacked());
    form->Timer1_Timer();
    EXPECT_EQ(ctl<QLineEdit>(form, "txtPOT")->text(), QString());
    EXPECT_EQ(chart->table().labels, QStringList{QStringLiteral("Putaway")}) << "no empty categories";
    EXPECT_FALSE(chart->isStacked());
}

// A tick or a click that arrives while a refresh waits on its first answer
// sends nothing; the refresh itself runs to its end.
TEST_F(KpiWhseActivityTest, ATickOrClickDuringARefreshStartsNoSecondOne)
{
    auto *form = openActivity();
    ASSERT_NE(form, nullptr);
    db.clearCalls();
    // -1 tells a callback that never ran from one that sent nothing.
    int sentMeanwhile = -1;
    db.duringNextCall(QStringLiteral("rpt_whse_activity_summary"), [&] {
        EXPECT_TRUE(form->isRefreshing());
        const qsizetype before = db.calls().size();
        form->Timer1_Timer();
        ctl<QPushButton>(form, "cmdRefresh")->click();
        sentMeanwhile = int(db.calls().size() - before);
    });
    ctl<QPushButton>(form, "cmdRefresh")->click();
    EXPECT_EQ(sentMeanwhile, 0);
    // One call to each of the three procedures: the blocked attempts neither repeated the refresh
    // nor cut it short after its first answer.
    EXPECT_EQ(db.callsTo(QStringLiteral("rpt_whse_activity_summary")).size(), 1);
    EXPECT_EQ(db.callsTo(QStringLiteral("rpt_whse_activity_barchart")).size(), 1);
    EXPECT_EQ(db.callsTo(QStringLiteral("rpt_whse_activity")).size(), 1);
    EXPECT_FALSE(form->isRefreshing());

    // Once it has ended, the next tick refreshes again.
    form->Timer1_Timer();
    EXPECT_EQ(db.callsTo(QStringLiteral("rpt_whse_activity_summary")).size(), 2);
}

TEST_F(KpiWhseActivityTest, ABlankWarehouseIsToldOnceAndNeverByTheTimer)
{
    auto *form = openActivity();
    ASSERT_NE(form, nullptr);
    auto *warehouse = ctl<QComboBox>(form, "cboWarehouse");
    // The index and the text are both cleared, because an editable box can hold text without a
    // chosen entry.
    warehouse->setCurrentIndex(-1);
    warehouse->setEditText(QString());
    messages.clear();
    db.clearCalls();
    // An unattended dashboard would otherwise pile up a message box with each tick, so the timer
    // passes over a blank warehouse silently and asks the database nothing.
    for (int tick = 0; tick < 3; ++tick)
        form->Timer1_Timer();
    EXPECT_TRUE(messages.boxes().isEmpty());
    EXPECT_TRUE(db.callsTo(QStringLiteral("rpt_whse_activity")).isEmpty());
    ctl<QPushButton>(form, "cmdRefresh")->click();
    ASSERT_EQ(messages.boxes().size(), 1);
    EXPECT_EQ(messages.texts().value(0), QStringLiteral("Please Selected Warehouse."));
    // Leaving early because of the blank warehouse must not keep the form marked as refreshing, or
    // later ticks and clicks would be turned away.
    EXPECT_FALSE(form->isRefreshing());
}

} // namespace
