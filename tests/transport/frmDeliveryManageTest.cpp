// Delivery planning: the chart's fourteen points, the date move with the
// order's own client after a question (the date travels as a date), and a
// click on an order's line that selects no order.
#include "transport/frmDeliveryManage.h"

#include "core/ChartSupport.h"
#include "core/FlexGrid.h"
#include "core/Messages.h"
#include "core/ResultSet.h"
#include "support/NamedControl.h"
#include "support/ScreenFixture.h"
#include "support/UiDriver.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>

#include <gtest/gtest.h>

using namespace wms;
using namespace wms::test;

namespace {

// Checks delivery planning at two levels. The chart arithmetic is called directly on result sets
// built in memory, while the screen is opened over the fixture's recording database, where answers
// are set by procedure name and calls are read back as SQL text. The screen tests share
// openPlanning, which sets its answers before the form opens and leaves one order of client ACME
// listed in grdSO. They then click that order or the chart button and compare control texts, the
// chart's description or the calls sent.
TEST(DeliveryChart, FourteenPointsFromTheRowsAnswered)
{
    const struct
    {
        int rows;
        const char *trips;
        // The whole number expected at the fourteenth point, after rounding: 20 rows of "3.5" give
        // 4, while 10 rows never reach that point and leave 0.
        int lastDrawnTrips;
    } cases[] = {
        {10, "2.5", 0},  // points 11 to 14 are "--" with no trips
        {20, "3.5", 4},  // only the first 14 rows are drawn
        {14, "1", 1},
    };
    for (const auto &c : cases) {
        QList<QVariantList> rows;
        // The rows differ only in their date, so the last point's value depends only on the trip
        // text and on whether a fourteenth row exists.
        for (int i = 0; i < c.rows; ++i)
            rows.append({QDate(2026, 1, 1).addDays(i), QString::fromLatin1(c.trips)});
        const auto points = planning::chartPoints(
            ResultSet::fromRows({QStringLiteral("delivery_date"), QStringLiteral("trip_count")}, rows));
        // Stops the test here on a wrong size, because last() on an empty list is not allowed.
        ASSERT_EQ(points.size(), 14);
        EXPECT_EQ(points.last().second, c.lastDrawnTrips) << c.rows;
        // Compares two truth values, so it checks both directions: 10 rows must end in "--", and
        // 14 or 20 rows must not.
        EXPECT_EQ(points.last().first == QStringLiteral("--"), c.rows < 14) << c.rows;
    }
    // Halves go to the even number.
    const auto halves = planning::chartPoints(ResultSet::fromRows(
        {QStringLiteral("delivery_date"), QStringLiteral("trip_count")},
        {{QDate(2026, 1, 1), QStringLiteral("2.5")}, {QDate(2026, 1, 2), QStringLiteral("3.5")}}));
    // Both halves are needed to pin the rule: rounding up would make 2.5 a 3, and cutting off
    // would make 3.5 a 3.
    EXPECT_EQ(halves[0].second, 2);
    EXPECT_EQ(halves[1].second, 4);
}

class DeliveryManageTest : public ScreenFixture
{
protected:
    // Returns null when the screen does not open, so callers assert on the result before they use
    // it.
    frmDeliveryManage *openPlanning()
    {
        // The chart test builds on this single row: its trip count of 2 is the first point, and
        // the other thirteen have no row.
        db.answer(QStringLiteral("delivery_transport_reqn_get"),
                  {QStringLiteral("delivery_date"), QStringLiteral("orders"), QStringLiteral("trip_count")},
                  {{QDate::currentDate().addDays(3), 2, 2}});
        db.answer(QStringLiteral("warehouse_sales_order_get"),
                  {QStringLiteral("Client"), QStringLiteral("order_no"), QStringLiteral("customer")},
                  {{QStringLiteral("ACME"), QStringLiteral("PLAN-0001"), QStringLiteral("FAIRMART")}});
        auto *form = open<frmDeliveryManage>(QStringLiteral("frmDeliveryManage"), QStringLiteral("mnuDeliveryManage"));
        if (form) {
            // The order matters: the grid is filled, its first data row made current, and only
            // then double-clicked to list that day's orders in grdSO.
            form->cmdGet();
            ctl<FlexGrid>(form, "Grid")->setRow(1);
            form->Grid_DblClick();
        }
        return form;
    }
};

TEST_F(DeliveryManageTest, TheClickedOrderMovesWithItsOwnClientAfterAQuestion)
{
    auto *form = openPlanning();
    ASSERT_NE(form, nullptr);
    clickGridRow(ctl<FlexGrid>(form, "grdSO"), 1);
    EXPECT_EQ(ctl<QLineEdit>(form, "txtSalesOrder")->text(), QStringLiteral("PLAN-0001"));
    // Five days ahead, unlike the three days of the listed row, so the date found in the call can
    // only be the one passed in.
    const QDate target = QDate::currentDate().addDays(5);

    db.clearCalls();
    // The reply is set beforehand because the question is asked inside Change_Delivery_Date.
    messages.answer(Msg::No);
    form->Change_Delivery_Date(target);
    EXPECT_TRUE(db.callsTo(QStringLiteral("delivery_date_change_salesorder")).isEmpty());

    // An order typed over the clicked one does not move with the clicked order's client.
    ctl<QLineEdit>(form, "txtSalesOrder")->setText(QStringLiteral("OTHER-1"));
    // The answer is Yes this time, so the missing call comes from the changed order number and not
    // from a refusal.
    messages.answer(Msg::Yes);
    form->Change_Delivery_Date(target);
    EXPECT_TRUE(db.callsTo(QStringLiteral("delivery_date_change_salesorder")).isEmpty());
    // Typing the clicked number back is enough; the order need not be clicked again for its client
    // to be used.
    ctl<QLineEdit>(form, "txtSalesOrder")->setText(QStringLiteral("PLAN-0001"));

    db.answerStatus(QStringLiteral("delivery_date_change_salesorder"), 0, QStringLiteral("Changed."));
    messages.clear();
    messages.answer(Msg::Yes);
    form->Change_Delivery_Date(target);
    const auto calls = db.callsTo(QStringLiteral("delivery_date_change_salesorder"));
    // Calls are counted since clearCalls, so one call also confirms that the two earlier rounds
    // sent none.
    ASSERT_EQ(calls.size(), 1);
    EXPECT_TRUE(calls.first().contains(QStringLiteral("N'ACME'")));
    EXPECT_TRUE(calls.first().contains(target.toString(Qt::ISODate))) << calls.first().toStdString();
}

TEST_F(DeliveryManageTest, TheChartDrawsTheTwoWeeksAsBarsOrAsALine)
{
    auto *form = openPlanning();
    ASSERT_NE(form, nullptr);
    ctl<QPushButton>(form, "cmdChart")->click();
    auto *chart = ctl<ChartArea>(form, "msChart");
    ASSERT_NE(chart->chart(), nullptr) << chart->missingNote().toStdString();
    // A copy, so the bar values are still there to compare after the tab has redrawn the chart as
    // a line.
    const ChartDescription bars = chart->description();
    EXPECT_EQ(bars.kind, ChartDescription::Bars);
    ASSERT_EQ(bars.categories.size(), 14);
    EXPECT_EQ(bars.categories.last(), QStringLiteral("--"));
    ASSERT_EQ(bars.series.size(), 1);
    EXPECT_EQ(bars.series.first().values.first(), 2);
    EXPECT_EQ(bars.valueTop, 2);

    ctl<QTabBar>(form, "tabChartType")->setCurrentIndex(1);
    EXPECT_EQ(chart->description().kind, ChartDescription::Line);
    EXPECT_EQ(chart->description().series.first().values, bars.series.first().values);
}

TEST_F(DeliveryManageTest, AClickOnAnOrdersLineSelectsNoOrder)
{
    auto *form = openPlanning();
    ASSERT_NE(form, nullptr);
    clickGridRow(ctl<FlexGrid>(form, "grdSO"), 1);
    db.answer(QStringLiteral("get_sales_details"),
              {QStringLiteral("line_no"), QStringLiteral("item_no"), QStringLiteral("description")},
              {{1, QStringLiteral("CEREAL-500"), QStringLiteral("Cereal")}});
    form->cmdSODetails_Click();
    EXPECT_EQ(ctl<QPushButton>(form, "cmdSODetails")->text(), QStringLiteral("Orders"));
    clickGridRow(ctl<FlexGrid>(form, "grdSO"), 1);
    EXPECT_EQ(ctl<QLineEdit>(form, "txtSalesOrder")->text(), QStringLiteral("PLAN-0001"));
    EXPECT_EQ(form->selectedClient(), QStringLiteral("ACME"));
}

} // namespace
