// The operator activity dashboard over the recording database: the keys its
// tabs send, the operator grid's total and the refresh that never overlaps.
#include "inquiry/frmKPIOperator.h"

#include "core/FlexGrid.h"
#include "session/SessionGlobals.h"
#include "support/NamedControl.h"
#include "support/ScreenFixture.h"

#include <QPushButton>
#include <QTabBar>

#include <gtest/gtest.h>

using namespace wms;
using namespace wms::test;

namespace {

// Drives the operator dashboard against a recording database that returns prepared answers and
// keeps the calls sent to it. The fixture sets the current warehouse and registers the warehouse
// list, one operator row and one zone before a test creates its form. Each test then opens the
// form, triggers a refresh, tab, tick or click, and checks the grid or the recorded calls. Calls
// are cleared after the form has opened, so that the counts cover only the action under test.
class KPIOperatorTest : public ScreenFixture
{
protected:
    void SetUp() override
    {
        ScreenFixture::SetUp();
        Globals().Current_Warehouse = QStringLiteral("WH01");
        db.answer(QStringLiteral("get_user_warehouse"), {QStringLiteral("Warehouse")},
                  {{QStringLiteral("WH01")}, {QStringLiteral("WH02")}});
        db.answer(QStringLiteral("rpt_whse_operator_activity"),
                  {QStringLiteral("operator"), QStringLiteral("Movement"), QStringLiteral("assigned"), QStringLiteral("completed")},
                  {{QStringLiteral("OP1"), QStringLiteral("Picking"), 2, 5}});
        // The zone name Z1 matters beyond this answer: the first test expects it back as an
        // argument of the stock movements call.
        db.answer(QStringLiteral("movements_zone_get"),
                  {QStringLiteral("Zone"), QStringLiteral("task_count"), QStringLiteral("move_count"),
                   QStringLiteral("operator_count"), QStringLiteral("average_operator")},
                  {{QStringLiteral("Z1"), 3, 30, 1, 3}});
    }
    void TearDown() override
    {
        // The warehouse lives outside the fixture, so it would still be WH01 for the next test if
        // it were not cleared here.
        Globals().Current_Warehouse.clear();
        ScreenFixture::TearDown();
    }
};

TEST_F(KPIOperatorTest, TabsSendTheirKeysAndTheGridAddsAssignedAndCompleted)
{
    frmKPIOperator form;
    form.show();
    QCoreApplication::processEvents();
    db.clearCalls();
    form.Refresh_Activity();
    auto *grid = ctl<FlexGrid>(&form, "Grid");
    ASSERT_EQ(grid->Rows(), 2);
    // The answer has only four columns, 0 to 3. Column 4 is worked out by the form: 2 assigned
    // plus 5 completed gives 7.
    EXPECT_EQ(grid->TextMatrix(1, 4), u"7");

    chooseTab(ctl<QTabBar>(&form, "tabMovement"), QStringLiteral("Putaway"));
    // Putaway has sent its own calls by now. Dropping them leaves just those of Replenish for the
    // counts of one below.
    db.clearCalls();
    chooseTab(ctl<QTabBar>(&form, "tabMovement"), QStringLiteral("Replenish"));
    const QStringList chart = db.callsTo(QStringLiteral("rpt_whse_operator_activity_chart"));
    ASSERT_EQ(chart.size(), 1);
    // The tab's key is the second literal of the call. Reading it with value(1) gives an empty
    // string when it is missing, so the check fails instead of reading out of range.
    EXPECT_EQ(literalsOf(chart.first()).value(1), u"Replenish");
    EXPECT_EQ(db.callsTo(QStringLiteral("rpt_whse_operator_activity")).size(), 1) << "the grid reloads as well";

    chooseTab(ctl<QTabBar>(&form, "tabPage"), QStringLiteral("ZONES"));
    db.clearCalls();
    chooseTab(ctl<QTabBar>(&form, "tabMove"), QStringLiteral("S"));
    EXPECT_EQ(literalsOf(db.callsTo(QStringLiteral("movements_zone_get")).value(0)).value(1), u"S");
    // This call depends on the one before it: warehouse and tab key come from the form's state,
    // but Z1 comes from the zone answer.
    EXPECT_EQ(literalsOf(db.callsTo(QStringLiteral("stock_movements_zone_get")).value(0)),
              (QStringList{QStringLiteral("WH01"), QStringLiteral("S"), QStringLiteral("Z1")}));
}

// The total of a row is the exact sum of its figures, in full digits.
TEST_F(KPIOperatorTest, TheGridTotalIsTheExactSumInFullDigits)
{
    frmKPIOperator form;
    form.show();
    QCoreApplication::processEvents();
    const struct
    {
        // QVariant lets one table mix numbers, text and a null, which has to count as zero.
        QVariant assigned, completed;
        // Each total catches a different shortcut: 1234568 would lose digits at six significant
        // figures, 0.1 + 0.2 is not exactly 0.3 in binary floating point, and 12345678901 does not
        // fit in 32 bits.
        const char *total;
    } cases[] = {{1234567, 1, "1234568"}, {"0.1", "0.2", "0.3"}, {QVariant(), 4, "4"}, {"12345678901", "1", "12345678902"}};
    QList<QVariantList> rows;
    for (const auto &c : cases)
        rows << QVariantList{QStringLiteral("OP1"), QStringLiteral("Picking"), c.assigned, c.completed};
    // The one-row answer from SetUp has to go before the four cases are registered. The grid
    // layout is answered after the clearing, or it would be lost with the rest.
    db.clearAnswers();
    answerGridLayout(db, 26);
    db.answer(QStringLiteral("rpt_whse_operator_activity"),
              {QStringLiteral("operator"), QStringLiteral("Movement"), QStringLiteral("assigned"), QStringLiteral("completed")},
              rows);
    form.Refresh_Activity();
    auto *grid = ctl<FlexGrid>(&form, "Grid");
    // The extra row is the heading, which is why grid row r is compared with case r - 1.
    ASSERT_EQ(grid->Rows(), int(std::size(cases)) + 1);
    for (int r = 1; r < grid->Rows(); ++r)
        EXPECT_EQ(grid->TextMatrix(r, 4), QString::fromLatin1(cases[r - 1].total)) << r;
}

// A tick or a click that arrives while a refresh waits on its chart answer
// sends nothing; the refresh still loads its grid.
TEST_F(KPIOperatorTest, ATickOrClickDuringARefreshStartsNoSecondOne)
{
    frmKPIOperator form;
    form.show();
    QCoreApplication::processEvents();
    db.clearCalls();
    // Starting at -1 tells a callback that never ran from one that ran and sent nothing.
    int sentMeanwhile = -1;
    // The callback runs inside the outer refresh, while its chart call is still open. Comparing
    // the number of calls before and after leaves the outer refresh's own calls out of the result.
    db.duringNextCall(QStringLiteral("rpt_whse_operator_activity_chart"), [&] {
        const qsizetype before = db.calls().size();
        form.Timer1_Timer();
        ctl<QPushButton>(&form, "cmdRefresh")->click();
        sentMeanwhile = int(db.calls().size() - before);
    });
    form.Refresh_Activity();
    EXPECT_EQ(sentMeanwhile, 0);
    EXPECT_EQ(db.callsTo(QStringLiteral("rpt_whse_operator_activity_chart")).size(), 1);
    EXPECT_EQ(db.callsTo(QStringLiteral("rpt_whse_operator_activity")).size(), 1);

    // Once the refresh has returned, a tick must work again. The calls were not cleared in
    // between, so the count goes from 1 to 2.
    form.Timer1_Timer();
    EXPECT_EQ(db.callsTo(QStringLiteral("rpt_whse_operator_activity_chart")).size(), 2);
}

} // namespace
