// The task screen end to end on the real database: a replenishment created
// from the console's list, the operator's Find assigns it, Confirm Task short
// with a reason fills the pick face with what was confirmed and queues the
// variance alert; a putaway refused for a held location keeps the entries.
#include "operations/frmManage.h"
#include "operations/frmWhseTask.h"

#include "OutputTestSupport.h"
#include "core/Executor.h"
#include "core/FlexGrid.h"
#include "core/LookupCombo.h"
#include "core/Messages.h"
#include "core/Session.h"
#include "core/SqlDatabase.h"
#include "core/SqlValue.h"
#include "core/Tag.h"
#include "core/TypeCodes.h"
#include "output/ReportClass.h"
#include "session/SessionGlobals.h"
#include "support/UiDriver.h"
#include "support/ScriptedMessages.h"
#include "support/TestDatabase.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

using namespace wms;
using namespace wms::test;

namespace {

// Fixture for tests that drive the real screens against the test database. The screens work
// through the installed `db` connection and `session`, while the tests check results through
// `testDb`'s admin query, so what they assert does not depend on the rights of the operator signed
// on at that moment.
class WhseTaskEndToEndDbTest : public DatabaseTest
{
protected:
    void SetUp() override
    {
        DatabaseTest::SetUp();
        // A skip or a fatal failure in the base SetUp returns only from that function, so it has
        // to be tested here. Without this return the lines below would install a database that may
        // never have been opened.
        if (IsSkipped() || HasFatalFailure())
            return;
        session.User_ID = QStringLiteral("CLERK1");
        session.User_Group = QStringLiteral("CLERKS");
        session.AccessLvl = 30;
        session.Signed_On = true;
        session.ReportPath = reportsFolder();
        session.DataPath = dataFolder.path();
        installSession(&session);
        installWorkingDatabase(db.get());
        Globals().Current_Warehouse = QStringLiteral("WH01");
        // Turned on so that the variance alert leaves a row in `print_queue` that the test can
        // count. The flag lives in the process-wide globals, which is why TearDown turns it off
        // again for the tests that follow.
        Globals().Print_Queue_Enabled = true;
    }

    // Takes the global pointers back before the base class runs its own TearDown. `session` is a
    // member of this fixture and `db` belongs to the test, so a pointer left installed would
    // outlive what it points to.
    void TearDown() override
    {
        Globals().Print_Queue_Enabled = false;
        installWorkingDatabase(nullptr);
        installSession(nullptr);
        DatabaseTest::TearDown();
    }

    // Returns the first cell of the first row as text. A failed query and a query without rows
    // both give an empty string, so a test that goes on to use the value must first assert that it
    // is not empty.
    QString scalar(const QString &sql)
    {
        const auto rows = testDb->adminQuery(sql);
        return rows && !rows->isEmpty() ? rows->text(0, 0) : QString();
    }

    QTemporaryDir dataFolder;
    SessionData session;
    ScriptedMessages messages;
};

// Follows one quantity through both screens. The pick face starts at 20, the task asks for 220 and
// the operator confirms 200, so the face ends at 20 + 200 = 220. Moving the full task quantity
// would give 240, so the final sum tells the two cases apart although it reads the same as the
// task quantity.
TEST_F(WhseTaskEndToEndDbTest, AReplenishmentConfirmedShortOnTheScreenFillsThePickFaceWithWhatWasConfirmed)
{
    ASSERT_TRUE(testDb->adminExec(QStringLiteral("update stock set qty = 20 where pallet_no = 'A0000000030'")));
    // The supervisor's console: the low pick face is listed and started.
    ASSERT_TRUE(signOnAs(QStringLiteral("SUPER1")));
    // `signOnAs` and the session's user are set side by side at each change of user, so that the
    // database and the screens agree on who is acting.
    session.User_ID = QStringLiteral("SUPER1");
    {
        frmManage console;
        // The tag has to be set before the mode is worked out: `Set_Manage_Mode` turns it into
        // MNGRPL, which the assertion below confirms.
        setTag(&console, QStringLiteral("g_fManageReplenish"));
        console.Load();
        console.Set_Manage_Mode();
        ASSERT_EQ(console.Manage_Mode, "MNGRPL");
        child<LookupCombo>(&console, "cboClient")->setEditText(QStringLiteral("ACME"));
        console.cmdGet();
        // `Rows()` counts the header row, so 2 means exactly one pick face is listed and row 1 is
        // the one to click.
        ASSERT_EQ(child<FlexGrid>(&console, "Grid")->Rows(), 2);
        child<FlexGrid>(&console, "Grid")->setRow(1);
        console.Grid_Click();
        console.cmdStart_Click();
    }
    const QString wo = scalar(QStringLiteral("select max(works_order_no) from works_orders where wo_type = 'R'"));
    ASSERT_FALSE(wo.isEmpty());

    // The operator's Find assigns it.
    ASSERT_TRUE(signOnAs(QStringLiteral("CLERK1")));
    session.User_ID = QStringLiteral("CLERK1");
    frmWhseTask screen;
    screen.Load();
    child<LookupCombo>(&screen, "cboOperator")->setEditText(QStringLiteral("CLERK1"));
    screen.cboOperator_Click();
    // An empty works order box makes `cmdGet` look for work to assign; a number in it would be
    // fetched as typed, as the next test does.
    child<LookupCombo>(&screen, "cboWoNo")->setEditText(QString());
    screen.cmdGet();
    ASSERT_EQ(child<LookupCombo>(&screen, "cboWoNo")->currentText(), wo);
    ASSERT_EQ(child<FlexGrid>(&screen, "Grid")->Rows(), 2);
    EXPECT_EQ(child<QLineEdit>(&screen, "txtLocation")->text(), "P-01-01");
    EXPECT_EQ(child<QLineEdit>(&screen, "txtLooseQty")->text(), "220");

    // Short, with a reason.
    child<QLineEdit>(&screen, "txtLooseQty")->setText(QStringLiteral("200"));
    child<LookupCombo>(&screen, "cboReason")->setEditText(QStringLiteral("COUNT"));
    // Answers are queued before the click, in the order the questions come up, because the
    // confirmation runs through both questions before it returns.
    messages.answer(Msg::Yes); // the quantity differs from the task's
    messages.answer(Msg::No);  // no next works order
    screen.cmdConfirmTask_Click();
    EXPECT_EQ(scalar(QStringLiteral("select status from works_orders where works_order_no = '") + wo + u'\''), "CLOSED");
    EXPECT_EQ(scalar(QStringLiteral("select sum(qty)::text from stock where warehouse = 'WH01' and location = 'P-01-01'")),
              "220");
    // The variance report as the signed-on operator reads it (it answers only
    // users who may work on the client).
    const auto variance = ExecuteSQL(Procedure_Call_Text(QStringLiteral("rpt_confirm_variance"))
                                         .arg(QStringLiteral("ACME"), TypeCode::C)
                                         .arg(wo, TypeCode::C));
    ASSERT_TRUE(variance.has_value());
    ASSERT_EQ(variance->rowCount(), 1);
    // Confirmed less requested: 200 - 220 = -20.
    EXPECT_EQ(variance->text(0, u"variance"), "-20");
    EXPECT_EQ(scalar(QStringLiteral("select count(*)::text from print_queue where param2 = '") + wo + u'\''), "1")
        << "the variance alert was queued";
    EXPECT_TRUE(child<LookupCombo>(&screen, "cboWoNo")->currentText().isEmpty());

    // The works order sheet shows the task as confirmed.
    ReportClass engine;
    engine.reportName(QStringLiteral("Works Order.rpt"));
    engine.Parm_List(1, wo);
    QString file = dataFolder.filePath(wo);
    engine.Export_Report(file);
    ASSERT_TRUE(QFile::exists(file)) << messages.texts().join('|').toStdString();
    const QString text = pdfText(file);
    EXPECT_TRUE(text.contains(wo)) << text.toStdString();
    EXPECT_TRUE(text.contains("P-01-01")) << text.toStdString();
}

// The same typed number is tried twice, first while CLERK2 holds it and then with no operator on
// it. Each time both the wording of the question and the operator stored afterwards are checked,
// since a right question with a wrong update would still take work from somebody.
TEST_F(WhseTaskEndToEndDbTest, ATypedWorksOrderOfAnotherOperatorNamesThatOperator)
{
    // The task line copies its stock id, location and pallet from the stock row, so it points at
    // real stock. If pallet A0000000010 were absent, the select would insert no task and only the
    // header would exist.
    ASSERT_TRUE(testDb->adminExec(QStringLiteral(
        "insert into works_orders (works_order_no, wo_type, movement, client, warehouse, status, operator) "
        "values ('WOHELD', 'R', 'R', 'ACME', 'WH01', 'OPEN', 'CLERK2');"
        "insert into works_order_task (works_order_no, task_no, movement, activity, client, warehouse, item_no, stock_id, "
        "from_location, from_pallet, to_location, qty, status, operator) "
        "select 'WOHELD', 1, 'R', 1, 'ACME', 'WH01', 'CEREAL-500', stock_id, location, pallet_no, 'P-01-01', 10, 'OPEN', "
        "'CLERK2' from stock where pallet_no = 'A0000000010'")));
    ASSERT_TRUE(signOnAs(QStringLiteral("CLERK1")));
    frmWhseTask screen;
    screen.Load();
    child<LookupCombo>(&screen, "cboOperator")->setEditText(QStringLiteral("CLERK1"));
    screen.cboOperator_Click();

    // Held by another operator: the question names the holder.
    messages.clear();
    messages.answer(Msg::No);
    child<LookupCombo>(&screen, "cboWoNo")->setEditText(QStringLiteral("WOHELD"));
    screen.cmdGet();
    ASSERT_FALSE(messages.boxes().isEmpty());
    EXPECT_TRUE(messages.boxes().last().text.startsWith("Work Order WOHELD is already assigned to CLERK2."))
        << messages.boxes().last().text.toStdString();
    EXPECT_EQ(scalar(QStringLiteral("select operator from works_orders where works_order_no = 'WOHELD'")), "CLERK2");

    // Back in the pool: offered as unassigned, and taken on Yes.
    ASSERT_TRUE(testDb->adminExec(QStringLiteral(
        "update works_orders set operator = null where works_order_no = 'WOHELD';"
        "update works_order_task set operator = null where works_order_no = 'WOHELD'")));
    messages.clear();
    messages.answer(Msg::Yes);
    child<LookupCombo>(&screen, "cboWoNo")->setEditText(QStringLiteral("WOHELD"));
    screen.cmdGet();
    ASSERT_FALSE(messages.boxes().isEmpty());
    EXPECT_TRUE(messages.boxes().first().text.startsWith("Work Order WOHELD is not assigned to any operator."))
        << messages.boxes().first().text.toStdString();
    EXPECT_EQ(scalar(QStringLiteral("select operator from works_orders where works_order_no = 'WOHELD'")), "CLERK1");
    EXPECT_EQ(child<FlexGrid>(&screen, "Grid")->Rows(), 2);
}

} // namespace
