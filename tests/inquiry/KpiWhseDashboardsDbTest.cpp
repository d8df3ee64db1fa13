// The warehouse dashboards on the real database with the demo data: the
// utilisation by aisle against the stock on the locations, the matrix by
// level and its click, the activity figures against today's orders and
// tasks, and the group rule of the warehouse lists and answers.
#include "inquiry/KpiChart.h"
#include "inquiry/KpiLocationMatrix.h"
#include "inquiry/frmKPIWhseActivity.h"
#include "inquiry/frmKPIWhseUsage.h"

#include "core/FlexGrid.h"
#include "core/FlexGridModel.h"
#include "core/ScreenFramework.h"
#include "core/ScreenRegistry.h"
#include "core/ScreenKit.h"
#include "pickers/PickerSession.h"
#include "support/NamedControl.h"
#include "support/SignedOnDbFixture.h"
#include "support/TestMainFrame.h"
#include "support/UiDriver.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTest>

using namespace wms;
using namespace wms::test;

namespace {

// Where the location query is not built in, a stand-in takes the hand-over.
class LocationQueryStandIn : public Screen
{
public:
    // The form and field names must be exactly those the click test looks up. The combo boxes have
    // no items, so they are made editable to be able to hold a location or warehouse text that is
    // not in their list.
    LocationQueryStandIn()
    {
        setObjectName(QStringLiteral("frmQueryPltLoc"));
        for (const char *name : {"cboWarehouse", "cboPltLoc"})
            makeNamed<QComboBox>(this, QString::fromLatin1(name))->setEditable(true);
    }
};

// Signs on as the supervisor, then sets WH01 as the current warehouse and shows the main frame
// before a test opens its form. The SQL in the form tests names WH01 outright, so another
// warehouse here would make the screens and the expected figures disagree.
class KpiWhseDashboardsDbTest : public SignedOnDbTest
{
protected:
    void SetUp() override
    {
        if (!startSignedOn(supervisor()))
            return;
        pickers::setCurrentWarehouse(QStringLiteral("WH01"));
        showMainFrame();
    }

};

// Two independent checks are made: each row's total in column 3 against the locations of that
// aisle, and the sum of column 2 against the occupied locations of the whole warehouse.
TEST_F(KpiWhseDashboardsDbTest, TheUtilisationShowsEachAislesUsedAndFreeLocations)
{
    auto *form = open<frmKPIWhseUsage>(QStringLiteral("frmKPIWhseUsage"), QStringLiteral("mnuKPIWhseUsage"));
    ASSERT_NE(form, nullptr);
    auto *grid = ctl<FlexGrid>(form, "Grid");
    ASSERT_GT(grid->Rows(), 1) << messages.texts().join(u'\n').toStdString();
    int used = 0, total = 0;
    for (int r = 1; r < grid->Rows(); ++r) {
        const QString aisle = grid->TextMatrix(r, 0);
        EXPECT_EQ(grid->TextMatrix(r, 3),
                  scalar(QStringLiteral("select count(*) from location where warehouse = 'WH01' and aisle = '%1'").arg(aisle)))
            << aisle.toStdString();
        used += grid->TextMatrix(r, 2).toInt();
        total += grid->TextMatrix(r, 3).toInt();
    }
    // A location with several stock rows counts once because of the distinct, and stock rows
    // without quantity do not occupy it. Locations without an aisle are left out since they belong
    // to no grid row.
    EXPECT_EQ(QString::number(used),
              scalar(QStringLiteral("select count(distinct l.location) from location l join stock s on s.warehouse = "
                                    "l.warehouse and s.location = l.location and s.qty > 0 where l.warehouse = 'WH01' "
                                    "and l.aisle is not null")));
    // These two need data with at least one occupied and one free location. Otherwise the sums
    // above could agree without telling used from total.
    EXPECT_GT(used, 0);
    EXPECT_GT(total, used);
    // One category per aisle: no empty categories take the chart's width.
    EXPECT_EQ(ctl<KpiChart>(form, "msChart")->table().labels.size(), std::min(grid->Rows() - 1, 20));
}

TEST_F(KpiWhseDashboardsDbTest, TheMatrixByLevelColoursOccupiedLocationsAndAClickOpensTheQueryThere)
{
    if (!ScreenRegistry::instance().contains(QStringLiteral("frmQueryPltLoc")))
        ScreenRegistry::instance().add(QStringLiteral("frmQueryPltLoc"), [] { return new LocationQueryStandIn; });
    // A level-1 location of aisle A01 with a known share of its weight used.
    ASSERT_TRUE(testDb->adminExec(QStringLiteral("update location set weight = 1000 where warehouse = 'WH01' and aisle = 'A01'")));
    // The location must hold stock, so that its cell has a figure to show. The ordering makes the
    // pick the same on each run over the same data.
    const QString location = scalar(QStringLiteral(
        "select l.location from location l join stock s on s.warehouse = l.warehouse and s.location = l.location "
        "and s.qty > 0 where l.warehouse = 'WH01' and l.level_no = '1' and l.aisle = 'A01' order by 1 limit 1"));
    ASSERT_FALSE(location.isEmpty());

    auto *form = open<frmKPIWhseUsage>(QStringLiteral("frmKPIWhseUsage"), QStringLiteral("mnuKPIWhseUsage"));
    ASSERT_NE(form, nullptr);
    // The page is chosen first, then the weight view, because the expected figure below is the
    // weight percentage and not the volume one.
    chooseTab(ctl<QTabBar>(form, "tabOption"), QStringLiteral("LOCATION"));
    chooseTab(form->findChild<QTabBar *>(QStringLiteral("tabVolWgt")), QStringLiteral("WEIGHT"));
    auto *matrix = ctl<FlexGrid>(form, "grdWhseLayout");
    ASSERT_GT(matrix->Rows(), 1);
    // Aisle headings are searched from column 3 on, as the columns before it are not aisles. If
    // A01 is missing, -1 stays and the assertion stops the test before the column is used.
    int aisleCol = -1;
    for (int c = 3; c < matrix->Cols(); ++c)
        if (matrix->TextMatrix(0, c) == QLatin1String("A01"))
            aisleCol = c;
    ASSERT_GE(aisleCol, 3);
    // The cell is where the location's bay, looked up in column 0, meets its aisle.
    const QString bay = scalar(QStringLiteral("select bay from location where warehouse = 'WH01' and location = '%1'").arg(location));
    const int row = findGridRow(matrix, 0, bay);
    ASSERT_GT(row, 0);
    const QString shown = matrix->TextMatrix(row, aisleCol);
    EXPECT_EQ(shown, scalar(QStringLiteral("select round(wgt_used_pct)::int from location_usage_level_get('WH01', '1') "
                                           "where \"Location\" = '%1'").arg(location)));
    // Blank text also converts to 0, so this rules out an empty cell as well as a zero percentage.
    EXPECT_NE(shown.toInt(), 0);
    // The colour is derived from the rounded percentage the cell shows, first to a band and then
    // to that band's colour.
    EXPECT_EQ(matrix->gridModel()->cellBackColor(row, aisleCol), usageBandColour(usageBand(shown.toInt())));

    // Emitting the signal does not move the current cell as a real click would, so row and column
    // are set first for a handler that reads them from the grid.
    matrix->setRow(row);
    matrix->setCol(aisleCol);
    emit matrix->cellClicked(row, aisleCol);
    QCoreApplication::processEvents();
    QWidget *query = findFormByTag(QStringLiteral("g_fQueryLocation"));
    ASSERT_NE(query, nullptr);
    // The query must open on the very location picked from the database, which proves that the
    // cell was traced back from bay, aisle and level to one location.
    EXPECT_EQ(controlText(query->findChild<QWidget *>(QStringLiteral("cboPltLoc"))), location);
    EXPECT_EQ(controlText(query->findChild<QWidget *>(QStringLiteral("cboWarehouse"))), QStringLiteral("WH01"));
}

TEST_F(KpiWhseDashboardsDbTest, TheActivityFiguresAreTodaysOrdersAndTasks)
{
    auto *form = open<frmKPIWhseActivity>(QStringLiteral("frmKPIWhseActivity"), QStringLiteral("mnuKPIWhseActivity"));
    ASSERT_NE(form, nullptr);
    form->Refresh_Activity();
    // The range includes midnight at the start of today and excludes the next one, so a task
    // created at 23:59:59 still counts.
    const QString today = QStringLiteral("created_at >= current_date and created_at < current_date + 1");
    EXPECT_EQ(ctl<QLineEdit>(form, "txtSOT")->text(),
              scalar(QStringLiteral("select count(*) from sales_order_master where warehouse = 'WH01' and "
                                    "order_date = current_date and status <> 'CANCELLED'")));
    EXPECT_EQ(ctl<QLineEdit>(form, "txtSOd")->text(),
              scalar(QStringLiteral("select count(*) from sales_order_master where warehouse = 'WH01' and "
                                    "order_date = current_date and status = 'DATA ENTRY'")));
    // Each pair names a text box and the condition its figure must meet on top of warehouse and
    // day. Coalesce treats a null operator like an empty one, so an open task falls under either
    // txtwola or txtwoli and never both.
    const QList<std::pair<const char *, QString>> tasks{
        {"txtwopc", QStringLiteral("movement = 'P' and status = 'DONE'")},
        {"txtwosc", QStringLiteral("movement = 'S' and status = 'DONE'")},
        {"txtwola", QStringLiteral("movement = 'T' and status = 'OPEN' and coalesce(operator, '') = ''")},
        {"txtwoli", QStringLiteral("movement = 'T' and status = 'OPEN' and coalesce(operator, '') <> ''")},
        {"txtwolT", QStringLiteral("movement = 'T' and status <> 'CANCELLED'")}};
    for (const auto &[box, where] : tasks)
        EXPECT_EQ(ctl<QLineEdit>(form, box)->text(),
                  scalar(QStringLiteral("select count(*) from works_order_task where warehouse = 'WH01' and %1 and %2")
                             .arg(today, where)))
            << box;
    // Comparing 0 with 0 would prove nothing, so the data must hold open tasks of today both with
    // and without an operator.
    EXPECT_NE(ctl<QLineEdit>(form, "txtwola")->text(), QStringLiteral("0"));
    EXPECT_NE(ctl<QLineEdit>(form, "txtwoli")->text(), QStringLiteral("0"));
    EXPECT_EQ(ctl<FlexGrid>(form, "Grid")->Rows(), 7);
    EXPECT_TRUE(messages.boxes().isEmpty()) << messages.texts().join(u'\n').toStdString();
}

// A single grant for WH02 is enough to shut the supervisor's group out of WH01, which the other
// tests read with the same sign-on.
TEST_F(KpiWhseDashboardsDbTest, AGroupSeesOnlyItsWarehousesAndABlankWarehouseAnswersNothing)
{
    ASSERT_TRUE(testDb->adminExec(QStringLiteral(
        "insert into user_group_access_control (groupid, access_kind, code, grant_flag) "
        "values ('SUPERVISORS', 'WAREHOUSE', 'WH02', 'Y')")));
    // A call without a result gives -1, so a failed call cannot pass for an empty answer where 0
    // rows are expected.
    const auto count = [](const QString &call) {
        const auto rows = ExecuteSQL(call);
        return rows ? rows->rowCount() : -1;
    };
    EXPECT_EQ(count(QStringLiteral("get_facility_type NULL,  N'SUPER1'")), 1);
    EXPECT_EQ(count(QStringLiteral("rpt_whse_aisle_utilisation  N'WH01'")), 0);
    // The same report with rows for WH02 shows that the 0 for WH01 comes from the group's access
    // and not from a report that is always empty.
    EXPECT_GT(count(QStringLiteral("rpt_whse_aisle_utilisation  N'WH02'")), 0);
    EXPECT_EQ(count(QStringLiteral("rpt_whse_activity_summary  N'WH01',  {d'2026-01-01'},  {d'2026-12-31'}")), 0);
    // An empty or null warehouse must not widen the question to all warehouses, not even to those
    // the group may see.
    EXPECT_EQ(count(QStringLiteral("rpt_whse_activity_summary  N'',  {d'2026-01-01'},  {d'2026-12-31'}")), 0);
    EXPECT_EQ(count(QStringLiteral("rpt_whse_location_usage NULL")), 0);
    EXPECT_EQ(count(QStringLiteral("rpt_whse_space_reqn_projection  N''")), 0);
}

} // namespace
