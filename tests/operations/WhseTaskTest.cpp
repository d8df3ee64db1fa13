// The warehouse task screen, the value-added services dialog and the console
// over the recording database: what is sent, what is refused before sending,
// what stays on the screen after a refusal.
#include "operations/frmManage.h"
#include "operations/frmVAService.h"
#include "operations/frmWhseTask.h"
#include "operations/frmWhseTaskAttribute.h"

#include "core/DateBoxes.h"
#include "core/FlexGrid.h"
#include "core/LookupCombo.h"
#include "core/Messages.h"
#include "core/Tag.h"
#include "output/ReportClass.h"
#include "support/UiDriver.h"
#include "support/ScreenFixture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QTabBar>
#include <QCoreApplication>
#include <QDate>
#include <QDialog>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QPushButton>

#include <gtest/gtest.h>

using namespace wms;
using namespace wms::test;

namespace {

// Column order of the task query as the recording database replies with it. Tests overwrite single
// cells by position, for example 5 and 6 for the whole quantity and its unit, 15 for the lot and
// 17 to 19 for the three dates, so inserting a column here shifts those indexes and the values in
// `taskRow`.
const QStringList taskColumns = {"task_no", "activity", "Item_No", "loose_qty", "loose_uom", "whole_qty", "whole_uom",
                                 "pallet_from", "warehouse_from", "location_from", "warehouse_to", "location_to", "area_to",
                                 "pallet_to", "Grade", "Lot_No", "Batch_No", "expiry_date", "Prod_Date", "receipt_date",
                                 "Item_Size", "Item_Color", "Item_Class", "Supplier", "Owner", "Item_Weight", "item_height",
                                 "item_width", "item_depth", "Movement_Type", "sales_order", "Order_No", "reference_no",
                                 "wave_pick_no", "Status", "Client", "works_order"};

// One reply row, value for value in the order of `taskColumns`. The movement sits at index 29 and
// decides which kind of close a test is about; the attributes other than the grade are left blank
// so that a test sets only those it checks.
QVariantList taskRow(const QString &task, const QString &movement, const QString &qty = QStringLiteral("10"))
{
    return {task, "1", "CEREAL-500", qty, "EA", "0", "", "A000000001", "WH01", "A01-01-1", "WH01", "P-01-01", "P",
            "", "A", "", "", "", "", "", "", "", "", "", "", "", "", "", "", movement, "SO-1", "SO-1", "", "SO-1",
            "OPEN", "ACME", "WO1"};
}

// Fixture for the task screen over recorded calls: a test queues replies by procedure name, drives
// the screen and then reads back which statements were sent and with which literals.
class WhseTaskTest : public ScreenFixture
{
protected:
    frmWhseTask *openTask()
    {
        // Queued before the screen opens, so that the task types are there when the operator is
        // chosen. The row order R, P, S is the priority order the automatic assignment follows.
        db.answer("get_tasks_priorities", {"Movement", "Task"}, {{"R", "Replenishment"}, {"P", "Picking"}, {"S", "Putaway"}});
        auto *f = open<frmWhseTask>(QStringLiteral("frmWhseTask"), QStringLiteral("mnuJobs"));
        child<LookupCombo>(f, "cboOperator")->setEditText("CLERK1");
        f->cboOperator_Click();
        return f;
    }

    // A works order of the movement type loaded with tasks of 10 EA.
    void loadTasks(frmWhseTask *f, const QString &movement, int tasks = 2)
    {
        QList<QVariantList> rows;
        // Tasks are numbered from 1, so below the header row the task number equals its grid row:
        // row 2 holds task 2.
        for (int i = 1; i <= tasks; ++i)
            rows << taskRow(QString::number(i), movement);
        db.answer("outstanding_tasks_get", taskColumns, rows);
        child<LookupCombo>(f, "cboWoNo")->setEditText("WO1");
        f->Load_WO_Tasks();
        // Forgets the calls and messages of the loading itself, so a test that counts them
        // afterwards sees only what its own action caused.
        db.clearCalls();
        messages.clear();
    }
};

TEST_F(WhseTaskTest, AutomaticAssignmentTriesTheTaskTypesInPriorityOrderAndStopsAtTheFirstWorksOrder)
{
    auto *f = openTask();
    // Replies for one procedure are handed out in the order they were queued: the first type tried
    // gets status 100 and no number, the second gets WO7.
    db.answer("assign_works_order", {"SQLstatus", "works_order"}, {{100, ""}});
    db.answer("assign_works_order", {"SQLstatus", "works_order"}, {{0, "WO7"}});
    db.answer("outstanding_tasks_get", taskColumns, {taskRow("1", "P")});
    db.clearCalls();
    f->Auto_Assign_WO();
    const QStringList calls = db.callsTo("assign_works_order");
    // Two calls for three task types: R found nothing, P returned WO7, and S was not tried any
    // more. The third literal of each call carries the task type.
    ASSERT_EQ(calls.size(), 2);
    EXPECT_EQ(literalsOf(calls[0]).value(2), "R");
    EXPECT_EQ(literalsOf(calls[1]).value(2), "P");
    EXPECT_EQ(child<LookupCombo>(f, "cboWoNo")->currentText(), "WO7");
    EXPECT_EQ(child<FlexGrid>(f, "Grid")->Rows(), 2);
}

TEST_F(WhseTaskTest, ConfirmTaskOnAnEmptyGridSendsNothing)
{
    auto *f = openTask();
    db.clearCalls();
    // The grid holds only its header here. The refusal has to come from the screen itself, as not
    // even the check before a confirmation may reach the database.
    f->cmdConfirmTask_Click();
    EXPECT_TRUE(db.calls().isEmpty());
    ASSERT_FALSE(messages.boxes().isEmpty());
    EXPECT_TRUE(messages.boxes().last().text.contains("No task activities loaded for confirmation."));
}

// Pins the number of values each close sends, since they are passed by position: 34 for a putaway
// or a count and 35 for a pick. One value more or less would shift or break the call for that
// movement.
TEST_F(WhseTaskTest, ClosesSendThirtyFourValuesAndThePickAddsTheCatchWeight)
{
    struct Case
    {
        const char *movement;
        const char *procedure;
        int values;
    };
    for (const Case &c : {Case{"S", "close_putaway_task", 34}, Case{"P", "close_pick_task", 35}, Case{"I", "close_count_task", 34}}) {
        auto *f = openTask();
        loadTasks(f, QString::fromLatin1(c.movement));
        // Typed without its suffix: A000000099 has to arrive as A0000000990 in the tenth value.
        child<QLineEdit>(f, "txtPallet")->setText("A000000099");
        db.answerStatus(c.procedure, 0);
        db.answer("task_already_confirmed_check", {"RecCount"}, {{1}});
        // The caller passes only the beginning of the statement, with a trailing blank, and
        // `Close_Task` appends the values to it. The same method therefore serves the closes of
        // different movements.
        ASSERT_TRUE(f->Close_Task(QStringLiteral("exec ") + c.procedure + u' ')) << c.movement;
        const QStringList sent = db.callsTo(c.procedure);
        ASSERT_EQ(sent.size(), 1) << c.movement;
        const QStringList values = literalsOf(sent[0]);
        EXPECT_EQ(values.size(), c.values) << c.movement;
        EXPECT_EQ(values.value(1), "1");
        EXPECT_EQ(values.value(9), "A0000000990") << "the pallet goes with its suffix";
        // Each movement gets a newly opened screen, so nothing typed for the one before can reach
        // the next statement.
        Close_Screen(f);
    }
}

TEST_F(WhseTaskTest, TaskDatesShowInTheShortFormatAndGoToTheCloseAsDates)
{
    auto *f = openTask();
    QVariantList row = taskRow("1", "S");
    // Indexes 17, 18 and 19 are expiry, production and receipt. The three dates differ, so a swap
    // between the boxes or between the sent values shows up.
    row[17] = "2027-03-31";
    row[18] = "2026-01-02";
    row[19] = "2026-11-05";
    db.answer("outstanding_tasks_get", taskColumns, {row});
    db.answer("outstanding_tasks_get", taskColumns, {row});
    child<LookupCombo>(f, "cboWoNo")->setEditText("WO1");
    f->Load_WO_Tasks();
    EXPECT_EQ(child<QLineEdit>(f, "txtExpiry")->text(), shortDateText(QDate(2027, 3, 31)));
    EXPECT_EQ(child<QLineEdit>(f, "txtProd")->text(), shortDateText(QDate(2026, 1, 2)));
    EXPECT_EQ(child<QLineEdit>(f, "txtReceipt")->text(), shortDateText(QDate(2026, 11, 5)));
    // The task list shows them in the same form.
    auto *grid = child<FlexGrid>(f, "Grid");
    EXPECT_EQ(grid->TextMatrix(1, 17), shortDateText(QDate(2027, 3, 31)));
    EXPECT_EQ(grid->TextMatrix(1, 18), shortDateText(QDate(2026, 1, 2)));
    EXPECT_EQ(grid->TextMatrix(1, 19), shortDateText(QDate(2026, 11, 5)));
    db.clearCalls();
    db.answerStatus("close_putaway_task", 0);
    ASSERT_TRUE(f->Close_Task(QStringLiteral("exec close_putaway_task ")));
    const QString sent = db.callsTo("close_putaway_task").value(0);
    // Compared as one run of text in order to fix the sequence expiry, production, receipt as well
    // as the date literal form. The two blanks after each comma are part of the expected
    // statement.
    EXPECT_TRUE(sent.contains("{d'2027-03-31'},  {d'2026-01-02'},  {d'2026-11-05'}")) << sent.toStdString();

    // A date box holding no date sends nothing: the date is never dropped unseen.
    db.clearCalls();
    // The 31st of February does not exist, and 31 is no month either, so the text is no date
    // whichever way day and month are read.
    child<QLineEdit>(f, "txtProd")->setText("31/02/2027");
    EXPECT_FALSE(f->Close_Task(QStringLiteral("exec close_putaway_task ")));
    EXPECT_TRUE(db.callsTo("close_putaway_task").isEmpty());
    EXPECT_TRUE(messages.lastBox().text.startsWith("Error! Invalid Production Date"));
}

TEST_F(WhseTaskTest, AlternatePickDatesGoToTheStockCheckAndTheLinesAsDates)
{
    frmWhseTaskAttribute dialog;
    dialog.Load();
    child<QLineEdit>(&dialog, "txtItemNo")->setText("CEREAL-500");
    child<QLineEdit>(&dialog, "txtReqdQty")->setText("10");
    child<QLineEdit>(&dialog, "txtQty")->setText("10");
    // The two dates are typed in different forms, the short format and year-month-day. Both have
    // to end up as the same kind of date literal in the statement and in the short format in the
    // grid.
    child<QLineEdit>(&dialog, "txtExpiry")->setText(shortDateText(QDate(2027, 3, 31)));
    child<QLineEdit>(&dialog, "txtProd")->setText("2026-01-02");
    db.clearCalls();
    db.answerStatus("stock_attribute_check", 0);
    // `Add_Pick_Line` first asks the database whether stock with these attributes exists and adds
    // the grid row only after status 0. The line covers 10 of 10 required, so the confirmation
    // further down is not stopped over the total.
    ASSERT_TRUE(dialog.Add_Pick_Line());
    const QString check = db.callsTo("stock_attribute_check").value(0);
    EXPECT_TRUE(check.contains("{d'2027-03-31'},  {d'2026-01-02'}")) << check.toStdString();
    EXPECT_EQ(child<FlexGrid>(&dialog, "Grid")->TextMatrix(1, 3), shortDateText(QDate(2027, 3, 31)));
    EXPECT_EQ(child<FlexGrid>(&dialog, "Grid")->TextMatrix(1, 4), shortDateText(QDate(2026, 1, 2)));
    // Confirming sends one update per line and then the close, so both procedures need a reply of
    // status 0.
    db.answerStatus("movements_pick_alternate_update", 0);
    db.answerStatus("close_picks_alternate", 0);
    dialog.cmdConfirmTask_Click();
    const QString line = db.callsTo("movements_pick_alternate_update").value(0);
    EXPECT_TRUE(line.contains("{d'2027-03-31'},  {d'2026-01-02'}")) << line.toStdString();

    // A text that is no date is refused before the check.
    frmWhseTaskAttribute other;
    other.Load();
    child<QLineEdit>(&other, "txtItemNo")->setText("CEREAL-500");
    child<QLineEdit>(&other, "txtReqdQty")->setText("10");
    // The quantity of 5 is within the required 10, which leaves the date as the only reason to
    // refuse this line.
    child<QLineEdit>(&other, "txtQty")->setText("5");
    child<QLineEdit>(&other, "txtExpiry")->setText("31/02/2027");
    db.clearCalls();
    EXPECT_FALSE(other.Add_Pick_Line());
    EXPECT_TRUE(db.callsTo("stock_attribute_check").isEmpty());
    EXPECT_TRUE(messages.lastBox().text.startsWith("Error! Invalid date."));
}

TEST_F(WhseTaskTest, ClearingTheScreenLeavesNoAttributeOfThePreviousTask)
{
    auto *f = openTask();
    QVariantList row = taskRow("1", "I");
    row[15] = "LOT-7";
    row[16] = "B-9";
    row[17] = "2027-03-31";
    row[20] = "XL";
    db.answer("outstanding_tasks_get", taskColumns, {row});
    db.answer("outstanding_tasks_get", taskColumns, {row});
    child<LookupCombo>(f, "cboWoNo")->setEditText("WO1");
    f->Load_WO_Tasks();
    // Shows that the attributes really were loaded. Without it the test would also pass on a
    // screen that had never filled the boxes.
    ASSERT_EQ(child<QLineEdit>(f, "txtLot")->text(), "LOT-7");
    f->cmdClear();
    for (const char *name : {"txtLot", "txtBatch", "txtExpiry", "txtSize", "txtItemNo"})
        EXPECT_TRUE(child<QLineEdit>(f, name)->text().isEmpty()) << name;
}

TEST_F(WhseTaskTest, ATaskNumberThatIsNoWholeNumberSendsNothing)
{
    auto *f = openTask();
    loadTasks(f, "P");
    // The text begins with a digit, so a conversion that stops at the first other character would
    // read it as task 1. The whole text has to be a number before anything is sent.
    child<QLineEdit>(f, "txtTaskNo")->setText("1; drop");
    EXPECT_FALSE(f->Close_Task(QStringLiteral("exec close_pick_task ")));
    EXPECT_TRUE(db.callsTo("close_pick_task").isEmpty());
}

// The close itself is refused here, after the checks before it have passed. The operator must be
// able to correct the entry and try again, so the quantity, the remark and the reason have to
// survive the refusal.
TEST_F(WhseTaskTest, ARefusedPickCloseIsShownAndKeepsTheOperatorsEntries)
{
    auto *f = openTask();
    loadTasks(f, "P");
    // Status 0 lets the confirmation past its first check, so that it gets as far as the close,
    // which then answers -1 with the message to be shown.
    db.answer("pre_confirmation_task_check", {"SQLstatus", "sqlmsg", "sqlmsg2"}, {{0, "", ""}});
    db.answer("task_already_confirmed_check", {"RecCount"}, {{1}});
    db.answerStatus("close_pick_task", -1, "Error! Quantity exceeds the stock available on pallet A000000001.");
    // 8 against the loaded 10 is a difference, so a reason is entered and the question about the
    // quantity is answered with Yes; otherwise the close would not be reached.
    child<QLineEdit>(f, "txtLooseQty")->setText("8");
    child<LookupCombo>(f, "cboReason")->setEditText("DAMAGE");
    child<QLineEdit>(f, "txtRemark")->setText("torn");
    messages.answer(Msg::Yes); // the quantity differs from the loaded one
    f->cmdConfirmTask_Click();
    ASSERT_EQ(db.callsTo("close_pick_task").size(), 1);
    EXPECT_TRUE(messages.boxes().last().text.contains("Quantity exceeds"));
    EXPECT_EQ(child<QLineEdit>(f, "txtLooseQty")->text(), "8");
    EXPECT_EQ(child<QLineEdit>(f, "txtRemark")->text(), "torn");
    EXPECT_EQ(child<LookupCombo>(f, "cboReason")->currentText(), "DAMAGE");
    // `loadTasks` cleared the recorded calls, so a call found here could only be a reload after
    // the refusal.
    EXPECT_TRUE(db.callsTo("outstanding_tasks_get").isEmpty()) << "the entries are not reloaded away";
}

TEST_F(WhseTaskTest, AShortConfirmationWithoutAReasonIsRefusedBeforeAnyClose)
{
    auto *f = openTask();
    loadTasks(f, "R");
    db.answer("pre_confirmation_task_check", {"SQLstatus", "sqlmsg", "sqlmsg2"}, {{0, "", ""}});
    // 8 confirmed and 2 damaged add up to the loaded 10, yet a reason is still demanded, because
    // part of the quantity did not arrive as good stock.
    child<QLineEdit>(f, "txtLooseQty")->setText("8");
    child<QLineEdit>(f, "txtDmgdQty")->setText("2");
    f->cmdConfirmTask_Click();
    EXPECT_TRUE(db.callsTo("close_replenish_task").isEmpty());
    EXPECT_TRUE(messages.boxes().last().text.contains("Please specify reason for variance."));
    // The refusal also turns to the third tab, index 2.
    EXPECT_EQ(child<QTabBar>(f, "tabAttribute")->currentIndex(), 2);
}

// Confirmed, damaged and lost add up exactly to what the task loaded: only a
// real difference asks, and the check reads the typed quantity as a plain number.
TEST_F(WhseTaskTest, AConfirmationThatAddsUpToTheTaskAsksNoQuestion)
{
    // Binary floating point would fail the first two cases: 0.1 + 0.2 gives slightly more than
    // 0.3, and 0.7 + 0.2 + 0.1 slightly less than 1. The third really differs, as 0.7 + 0.2 +
    // 0.0000001 is 0.9000001, and so it has to ask.
    const struct
    {
        const char *loaded, *confirmed, *damaged, *lost;
        bool asks;
    } cases[] = {{"0.3", "0.1", "0.2", "", false},
                 {"1", "0.7", "0.2", "0.1", false},
                 {"1", "0.7", "0.2", "0.0000001", true}};
    auto *f = openTask();
    for (const auto &c : cases) {
        SCOPED_TRACE(c.loaded + std::string(" = ") + c.confirmed + " + " + c.damaged + " + " + c.lost);
        // One screen runs through all the cases, so replies left over from the case before are
        // dropped; otherwise a later case could load the earlier quantity.
        db.clearAnswers();
        db.answer("outstanding_tasks_get", taskColumns, {taskRow("1", "P", QString::fromLatin1(c.loaded))});
        child<LookupCombo>(f, "cboWoNo")->setEditText("WO1");
        f->Load_WO_Tasks();
        ASSERT_EQ(child<QLineEdit>(f, "txtLooseQty")->text(), QString::fromLatin1(c.loaded));
        db.clearCalls();
        messages.clear();
        db.answer("pre_confirmation_task_check", {"SQLstatus", "sqlmsg", "sqlmsg2"}, {{0, "", ""}});
        db.answer("task_already_confirmed_check", {"RecCount"}, {{1}});
        db.answerStatus("close_pick_task", 0);
        child<QLineEdit>(f, "txtLooseQty")->setText(QString::fromLatin1(c.confirmed));
        child<QLineEdit>(f, "txtDmgdQty")->setText(QString::fromLatin1(c.damaged));
        child<QLineEdit>(f, "txtLostQty")->setText(QString::fromLatin1(c.lost));
        // A damaged quantity needs a reason even when the total fits. It is given in each case so
        // that only the question about the difference can stop the close.
        child<LookupCombo>(f, "cboReason")->setEditText("DAMAGE");
        f->cmdConfirmTask_Click();
        // The sixth value of the check is the confirmed quantity just as typed, without rounding
        // or an exponent.
        EXPECT_EQ(literalsOf(db.callsTo("pre_confirmation_task_check").value(0)).value(5), QString::fromLatin1(c.confirmed));
        EXPECT_EQ(messages.texts().join(u'|').contains("Confirming quantity differ"), c.asks)
            << messages.texts().join(u'|').toStdString();
        EXPECT_EQ(db.callsTo("close_pick_task").size(), c.asks ? 0 : 1) << "a question left unanswered closes nothing";
    }
}

TEST_F(WhseTaskTest, ConfirmAllWithoutTaskRowsConfirmsNothingAndNeverSaysCompleted)
{
    auto *f = openTask();
    // Only the number stands in the box and no tasks were loaded for it. The serial check is
    // answered with success, so it cannot be what holds the confirmation back.
    child<LookupCombo>(f, "cboWoNo")->setEditText("WO1");
    db.answerStatus("check_serial_recording", 0);
    db.clearCalls();
    f->cmdConfirmALL_Click();
    EXPECT_TRUE(db.callsTo("confirm_works_order").isEmpty());
    for (const auto &box : messages.boxes())
        EXPECT_FALSE(box.text.contains("completed")) << box.text.toStdString();
}

TEST_F(WhseTaskTest, ConfirmAllSendsTheWorksOrderOnce)
{
    auto *f = openTask();
    loadTasks(f, "P");
    db.answerStatus("check_serial_recording", 0);
    db.answerStatus("confirm_works_order", 0, "Work Order WO1 confirmed.");
    messages.answer(Msg::No); // no next works order
    f->cmdConfirmALL_Click();
    ASSERT_EQ(db.callsTo("confirm_works_order").size(), 1);
    // The works order, the operator and a Y, in this order; the comparison covers the complete
    // list, so an added value would fail it too.
    EXPECT_EQ(literalsOf(db.callsTo("confirm_works_order")[0]), QStringList({"WO1", "CLERK1", "Y"}));
    EXPECT_TRUE(child<LookupCombo>(f, "cboWoNo")->currentText().isEmpty());
    // The mere request for the variance report is counted. Whether an alert results depends on the
    // rows it returns, which the end-to-end test covers.
    EXPECT_EQ(db.callsTo("rpt_confirm_variance").size(), 1) << "the variance alert is asked for";
}

TEST_F(WhseTaskTest, WithSelfAssignOnNeitherRoadOffersTheNextWorksOrder)
{
    auto *f = openTask();
    f->WO_Self_Assign = true;
    loadTasks(f, "P", 1);
    db.answerStatus("check_serial_recording", 0);
    db.answerStatus("confirm_works_order", 0, "done");
    f->cmdConfirmALL_Click();
    loadTasks(f, "P", 1);
    f->Complete_Works_Order("WO1", "ACME", "P");
    for (const auto &box : messages.boxes())
        EXPECT_FALSE(box.text.contains("Continue with next Work Order")) << box.text.toStdString();
}

// The gate depends on two replies: `value_add_activity_get` with status 0, and the client
// parameter, where Y enforces it and N does not. Calling the method a second time with N also
// shows that a shut gate is opened again.
TEST_F(WhseTaskTest, AnEnforcedValueAddedGateHoldsTheConfirmationsUntilServicesAreEntered)
{
    auto *f = openTask();
    db.answer("value_add_activity_get", {"SQLstatus", "sqlmsg", "sqlmsg2"}, {{0, "", ""}});
    // Two replies for two calls of `Set_VA_Service_Gate`: Y for the first and N for the second.
    db.answer("client_parameter_tbl_get", {"param_value"}, {{"Y"}});
    db.answer("client_parameter_tbl_get", {"param_value"}, {{"N"}});
    loadTasks(f, "P");
    f->Set_VA_Service_Gate("ACME");
    // `isVisibleTo` asks whether the button would show once the screen is shown, so the check does
    // not depend on a window being open on the desktop.
    EXPECT_TRUE(child<QPushButton>(f, "cmdVAService")->isVisibleTo(f));
    EXPECT_FALSE(child<QPushButton>(f, "cmdConfirmTask")->isEnabled());
    EXPECT_FALSE(child<QPushButton>(f, "cmdConfirmALL")->isEnabled());
    EXPECT_FALSE(child<FlexGrid>(f, "Grid")->isEnabled());
    f->Set_VA_Service_Gate("ACME");
    EXPECT_TRUE(child<QPushButton>(f, "cmdConfirmTask")->isEnabled()) << "not enforced: the button shows and the gate stays open";
}

// The task screen gives the services dialog the works order through its
// exchange; only a save (Done) opens an enforced gate, an Abort leaves it shut.
TEST_F(WhseTaskTest, TheServicesDialogTakesTheWorksOrderAndOnlyASaveOpensTheGate)
{
    auto *f = openTask();
    loadTasks(f, "P");
    db.answer("value_add_activity_get", {"SQLstatus", "sqlmsg", "sqlmsg2"}, {{0, "", ""}});
    db.answer("client_parameter_tbl_get", {"param_value"}, {{"Y"}});
    f->Set_VA_Service_Gate("ACME");
    ASSERT_FALSE(child<QPushButton>(f, "cmdConfirmTask")->isEnabled());
    db.clearAnswers(); // the reference has no services stored yet
    // The order matters: Abort comes first, while the gate is still shut. After a save it would be
    // open already, and an Abort could no longer show that it leaves the gate alone.
    for (const char *leave : {"cmdAbort", "cmdAdhocClose"}) {
        SCOPED_TRACE(leave);
        QString client, worksOrder, reference, movement;
        // The handler has to be registered before the button is pressed, because the click returns
        // only after the modal dialog has closed. The values are copied into outer variables,
        // since the dialog's boxes cannot be relied on once it is gone.
        handleNextModal([&](QWidget *dialog) {
            client = child<QLineEdit>(dialog, "txtClient")->text();
            worksOrder = child<QLineEdit>(dialog, "txtWorksOrder")->text();
            reference = child<QLineEdit>(dialog, "txtReference")->text();
            // The movement type has no box of its own; it travels in the tag of the reference box.
            movement = Tag(child<QLineEdit>(dialog, "txtReference"));
            child<QPushButton>(dialog, leave)->click();
        });
        f->cmdVAService_Click();
        EXPECT_EQ(client, "ACME");
        EXPECT_EQ(worksOrder, "WO1");
        EXPECT_EQ(reference, "SO-1");
        EXPECT_EQ(movement, "P");
        EXPECT_EQ(child<QPushButton>(f, "cmdConfirmTask")->isEnabled(), QString::fromLatin1(leave) == u"cmdAdhocClose");
    }
}

// The alternate picks dialog takes the task through its exchange: the client
// and the location picked from go to its stock check.
TEST_F(WhseTaskTest, TheAlternatePicksDialogTakesTheTaskItIsOpenedFor)
{
    auto *f = openTask();
    loadTasks(f, "P");
    // The line added and the dialog closed: Yes to losing it (No is the question's default).
    messages.answerByText(QStringLiteral("Changes may be lost"), Msg::Yes);
    QString task, required, unit;
    handleNextModal([&](QWidget *dialog) {
        task = child<QLineEdit>(dialog, "txtTaskNo")->text();
        required = child<QLineEdit>(dialog, "txtReqdQty")->text();
        // The unit of measure is shown as the tooltip of the quantity box.
        unit = child<QLineEdit>(dialog, "txtQty")->toolTip();
        // This reply has to be queued before `Add_Pick_Line`, which sends the stock check at once.
        db.answerStatus("stock_attribute_check", 0);
        child<QLineEdit>(dialog, "txtQty")->setText("4");
        // The cast is unchecked and relies on `cmdAlternatePicks_Click` opening exactly this type
        // of dialog.
        static_cast<frmWhseTaskAttribute *>(dialog)->Add_Pick_Line();
        static_cast<QDialog *>(dialog)->reject();
    });
    f->cmdAlternatePicks_Click();
    EXPECT_EQ(task, "1");
    EXPECT_EQ(required, "10");
    EXPECT_EQ(unit, "EA");
    // Client, item, warehouse and location come first, and they match the from side of `taskRow`:
    // WH01 and A01-01-1, not the destination P-01-01.
    const QStringList check = literalsOf(db.callsTo("stock_attribute_check").value(0));
    EXPECT_EQ(check.value(0), "ACME");
    EXPECT_EQ(check.value(1), "CEREAL-500");
    EXPECT_EQ(check.value(2), "WH01");
    EXPECT_EQ(check.value(3), "A01-01-1");
}

TEST_F(WhseTaskTest, AValueAddedSaveReplacesTheLinesInOneTransaction)
{
    // Two stored lines, one with quantity 0 and one with 2. Only SHRINK may be written again,
    // while the delete removes both, so a line set to 0 disappears from the stored services.
    db.answer("value_add_activity_get",
              {"SQLstatus", "sqlmsg", "sqlmsg2", "billing_group", "bill_code", "Description", "UOM", "Qty", "grade_type"},
              {{0, "", "", "HANDLING", "LABEL", "Labels", "EA", "0", ""},
               {0, "", "", "HANDLING", "SHRINK", "Wrap", "PLT", "2", "BONDED"}});
    db.answer("delete from value_add_activity", {"SQLstatus", "sqlmsg", "sqlmsg2"}, {{0, "", ""}});
    db.answerStatus("value_add_activity_update", 0);
    frmVAService dialog;
    // The client, reference and works order are filled in before `Load_VA_Services`, standing in
    // for what the task screen hands over.
    child<QLineEdit>(&dialog, "txtClient")->setText("ACME");
    child<QLineEdit>(&dialog, "txtReference")->setText("SO-1");
    child<QLineEdit>(&dialog, "txtWorksOrder")->setText("WO1");
    dialog.Load();
    dialog.Load_VA_Services();
    ASSERT_EQ(child<FlexGrid>(&dialog, "grdService")->Rows(), 3);
    db.clearCalls();
    ASSERT_TRUE(dialog.Save_VA_Services());
    const QStringList calls = db.calls();
    ASSERT_GE(calls.size(), 2);
    // The delete has to come before the updates: in the other order it would remove the lines just
    // written.
    EXPECT_TRUE(calls.first().startsWith("delete from value_add_activity")) << "the stored lines go first";
    ASSERT_EQ(db.callsTo("value_add_activity_update").size(), 1) << "only quantities above 0 are written";
    EXPECT_EQ(literalsOf(db.callsTo("value_add_activity_update")[0]).value(3), "SHRINK");
    EXPECT_EQ(literalsOf(db.callsTo("value_add_activity_update")[0]).value(11), "BONDED")
        << "the line's grade type is saved with it";
}

// The refusal carries both an error status and a number. The status has to win: WO9 must not
// appear in the box, and its tasks must not be fetched, or the operator would work on an order
// that was not assigned.
TEST_F(WhseTaskTest, ARefusedAssignmentLeavesNoWorksOrderInTheBox)
{
    auto *f = openTask();
    // The task type is taken from the tag of its box, not from the text shown, so the tag alone is
    // enough here.
    setTag(child<LookupCombo>(f, "cboTaskType"), "P");
    child<LookupCombo>(f, "cboClient")->setEditText("ACME");
    child<QLineEdit>(f, "txtOrderNo")->setText("SO-1");
    child<LookupCombo>(f, "cboWoNo")->setEditText("");
    db.answer("assign_whse_task_manual", {"sqlmsg", "sqlmsg2", "SQLstatus", "wo_number"},
              {{"Error! Only a co-ordinator (level 30 and above) may act for operator CLERK2.", "", -1, "WO9"}});
    db.clearCalls();
    messages.clear();
    f->Manual_Assign_WO();
    EXPECT_TRUE(child<LookupCombo>(f, "cboWoNo")->currentText().isEmpty());
    EXPECT_TRUE(db.callsTo("outstanding_tasks_get").isEmpty());
    // The style combines buttons and icon in one value; the mask leaves only the icon to compare.
    EXPECT_EQ(messages.lastBox().style & Msg::IconMask, Msg::Critical);
}

// A works order number refused as typed (a pick for a customer the group may
// not pick for) prints no sheet and no label: F11 says the refusal again. A
// number never read prints nothing either; the works order shown prints.
TEST_F(WhseTaskTest, ARefusedOrUnreadWorksOrderPrintsNothing)
{
    auto *f = openTask();
    const QString refusal = QStringLiteral("Error! User is not authorised for customer FAIRMART.");
    // Looks for the number among the parameters of the shared report engine. The pair (0, number)
    // is the place where a printed works order would leave it, so its absence means that no sheet
    // was prepared for it.
    auto printedFor = [](const QString &wo) {
        return Report_Engine().parameterList().contains(qMakePair(0, wo)); // the first field's value
    };
    child<LookupCombo>(f, "cboWoNo")->setEditText("WO9");
    // No row for the works order leads the screen to ask `key_refusal_get` for a reason, and the
    // text found there is what the operator sees.
    db.answer("rf_get_wo", {"Status", "assigned_to"}, {});
    db.answer("key_refusal_get", {"refusal"}, {{refusal}});
    f->cmdGet();
    ASSERT_EQ(messages.texts().filter(refusal).size(), 1) << messages.texts().join(u'|').toStdString();
    EXPECT_EQ(child<LookupCombo>(f, "cboWoNo")->currentText(), QStringLiteral("WO9"));

    Report_Engine().reportName(QString());
    messages.clear();
    f->cmdPreview();
    f->cmdPrint();
    f->cmdPrintLabel_Click();
    EXPECT_FALSE(printedFor(QStringLiteral("WO9")));
    // One refusal for each of the three commands: preview, print and label.
    EXPECT_EQ(messages.texts().filter(refusal).size(), 3) << messages.texts().join(u'|').toStdString();

    // Typed over the refused number and not read: nothing printed, nothing said.
    child<LookupCombo>(f, "cboWoNo")->setEditText("WO8");
    db.clearAnswers();
    // Without a row there is no refusal for WO8 to repeat, so the preview has to stay silent.
    db.answer("key_refusal_get", {"refusal"}, {});
    messages.clear();
    f->cmdPreview();
    EXPECT_FALSE(printedFor(QStringLiteral("WO8")));
    EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join(u'|').toStdString();

    // The positive case: with WO1 loaded the same check finds its parameter, which proves that
    // `printedFor` can see a printed works order at all.
    loadTasks(f, "S");
    f->cmdPreview();
    EXPECT_TRUE(printedFor(QStringLiteral("WO1"))) << "the works order shown prints";
    Report_Engine().closeWindow();
}

TEST_F(WhseTaskTest, ADateThatIsNoDateStaysWithAMessage)
{
    auto *f = openTask();
    loadTasks(f, "S");
    messages.clear();
    child<QLineEdit>(f, "txtExpiry")->setText("31/02/2027");
    QFocusEvent out(QEvent::FocusOut);
    // The event is sent straight to the box, so the test does not depend on which window has the
    // focus. `sendEvent` returns after the box has handled it, so the text and the message can be
    // checked at once.
    QCoreApplication::sendEvent(child<QLineEdit>(f, "txtExpiry"), &out);
    EXPECT_EQ(child<QLineEdit>(f, "txtExpiry")->text(), "31/02/2027") << "kept for correction";
    EXPECT_EQ(messages.lastBox().text, "Error! Invalid Expiry / Use By Date");
}

// Typing 5 and then 0 changes the line but leaves no service to bill. Closing must judge by the
// quantities that remain, not by the fact that something was edited.
TEST_F(WhseTaskTest, AQuantitySetBackToZeroStillAsksForTheNoServiceCode)
{
    db.answer("value_add_activity_get",
              {"SQLstatus", "sqlmsg", "sqlmsg2", "billing_group", "bill_code", "Description", "UOM", "Qty", "grade_type"},
              {{0, "", "", "HANDLING", "LABEL", "Labels", "EA", "0", ""}});
    frmVAService dialog;
    child<QLineEdit>(&dialog, "txtClient")->setText("ACME");
    child<QLineEdit>(&dialog, "txtReference")->setText("SO-1");
    dialog.Load();
    dialog.Load_VA_Services();
    dialog.No_Adhoc_Code = "NOVAS";
    // The row is chosen and clicked first, because the update button writes the typed quantity to
    // the line picked in the grid.
    child<FlexGrid>(&dialog, "grdService")->setRow(1);
    dialog.grdService_Click();
    for (const char *qty : {"5", "0"}) {
        child<QLineEdit>(&dialog, "txtBillQty")->setText(qty);
        dialog.cmdBillServiceUpdate_Click();
    }
    db.clearCalls();
    dialog.cmdAdhocClose_Click();
    // `isHidden` is used because the dialog itself is never shown: `isVisible` would be false for
    // its children either way, while `isHidden` tells whether the panel was hidden on its own
    // account.
    EXPECT_FALSE(child<QWidget>(&dialog, "picNoAdhocCode")->isHidden()) << "no service left: the code is asked for";
    EXPECT_TRUE(db.callsTo("value_add_activity_update").isEmpty());
}

TEST_F(WhseTaskTest, AlternatePicksRefuseADifferingItemAndATotalOtherThanTheRequirement)
{
    frmWhseTaskAttribute dialog;
    dialog.Load();
    child<QLineEdit>(&dialog, "txtItemNo")->setText("CEREAL-500");
    child<QLineEdit>(&dialog, "txtReqdQty")->setText("10");
    // A qualified barcode starts with a prefix that says what follows. With these settings
    // "]IOTHER" reads as item OTHER and "]Q5" as quantity 5.
    dialog.Start_Identifier = "]";
    dialog.End_Identifier = "";
    dialog.Item_Prefix = "]I";
    dialog.Qty_Prefix = "]Q";
    dialog.Parse_Qualified_Barcode("]IOTHER");
    EXPECT_TRUE(dialog.Scanned_Item.isEmpty()) << "a differing item does not count as scanned";
    dialog.Parse_Qualified_Barcode("]Q5");
    // The quantity scan is ignored as long as no matching item was scanned, so a 5 belonging to
    // another article does not end up on this task.
    EXPECT_TRUE(child<QLineEdit>(&dialog, "txtQty")->text().isEmpty());
    db.answerStatus("stock_attribute_check", 0);
    child<QLineEdit>(&dialog, "txtQty")->setText("6");
    ASSERT_TRUE(dialog.Add_Pick_Line());
    // 6 is already on the list, so 5 more would make 11 against a requirement of 10. The refused
    // line is not added, which leaves the total at 6 for the confirmation below.
    child<QLineEdit>(&dialog, "txtQty")->setText("5");
    EXPECT_FALSE(dialog.Add_Pick_Line()) << "the total would pass the requirement";
    db.clearCalls();
    dialog.cmdConfirmTask_Click();
    EXPECT_TRUE(db.callsTo("movements_pick_alternate_update").isEmpty());
    EXPECT_TRUE(messages.boxes().last().text.contains("Quantity not equal to requirement."));
}

TEST_F(WhseTaskTest, AlternatePickLinesAreSummedExactly)
{
    struct Case
    {
        const char *required;
        QStringList lines;
        bool sent;
    };
    // The first three cases meet the requirement exactly and the fourth stops at 4.9. The last two
    // guard small digits: 0.0000002 + 0.0000003 must count as 0.0000005 and not vanish, and
    // 0.9999996 must not pass as 1, as it would if rounded to six decimals.
    const Case cases[] = {
        {"5", {"2.5", "2.5"}, true},
        {"0.3", {"0.1", "0.2"}, true},
        {"7.5", {"2.5", "2.5", "2.5"}, true},
        {"5", {"2.5", "2.4"}, false},
        {"0.0000005", {"0.0000002", "0.0000003"}, true},
        {"1", {"0.9999996"}, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.lines.join('+').toStdString());
        frmWhseTaskAttribute dialog;
        dialog.Load();
        child<QLineEdit>(&dialog, "txtItemNo")->setText("CEREAL-500");
        child<QLineEdit>(&dialog, "txtReqdQty")->setText(c.required);
        db.clearCalls();
        db.answerStatus("stock_attribute_check", 0);
        for (const QString &qty : c.lines) {
            child<QLineEdit>(&dialog, "txtQty")->setText(qty);
            // Each line stays within the requirement, so adding it succeeds even in the cases that
            // fail later; only the confirmation demands that the total be equal.
            ASSERT_TRUE(dialog.Add_Pick_Line()) << "a line within the requirement is added";
        }
        db.answerStatus("movements_pick_alternate_update", 0);
        db.answerStatus("close_picks_alternate", 0);
        messages.clear();
        dialog.cmdConfirmTask_Click();
        // All or nothing: either each line is sent and followed by one close, or neither procedure
        // is called.
        EXPECT_EQ(db.callsTo("movements_pick_alternate_update").size(), c.sent ? c.lines.size() : 0);
        EXPECT_EQ(db.callsTo("close_picks_alternate").size(), c.sent ? 1 : 0);
    }
}

// Fixture for the console, which serves several kinds of lists from one form. `openMode` selects
// the kind, and `fill` writes rows straight into the grid so that a test needs no reply for the
// list query.
class ManageTest : public ScreenFixture
{
protected:
    frmManage *openMode(const QString &tag, const QString &mode)
    {
        db.answer("get_parameters", {"param_value"}, {{mode}});
        auto *f = open<frmManage>(QStringLiteral("frmManage"), QStringLiteral("mnuMsgCenter"), tag);
        // If opening the form has not settled its mode, that step is done here by hand, and
        // `First_Activation` is cleared so that a later activation does not repeat it and disturb
        // the test.
        if (f->Manage_Mode.isEmpty()) {
            f->Set_Manage_Mode();
            f->First_Activation = false;
        }
        // The mode is set outright, so a test using this helper relies on the mode it asked for
        // and does not show that the tag leads to it.
        f->Manage_Mode = mode;
        return f;
    }

    void fill(frmManage *f, const QList<QStringList> &rows)
    {
        // One row is the header, so this empties the list but keeps the titles. The 14 columns
        // reach up to index 13, the highest one the rows in these tests use; columns a row does
        // not supply are left unset.
        child<FlexGrid>(f, "Grid")->setRows(1);
        child<FlexGrid>(f, "Grid")->setCols(14);
        for (const QStringList &r : rows) {
            const int row = child<FlexGrid>(f, "Grid")->Rows();
            child<FlexGrid>(f, "Grid")->setRows(row + 1);
            for (int c = 0; c < r.size(); ++c)
                child<FlexGrid>(f, "Grid")->setTextMatrix(row, c, r[c]);
        }
    }
};

TEST_F(ManageTest, ClearSelectionAlsoClearsTheMessageMarksAndDeletingMarkedMessagesAsksFirst)
{
    auto *f = openMode("g_fQueryMsgCenter", "QRYMSGCENTER");
    fill(f, {{"N", "11"}, {"N", "12"}, {"N", "13"}});
    for (int r : {1, 2}) {
        child<FlexGrid>(f, "Grid")->setRow(r);
        f->Grid_Click();
    }
    EXPECT_EQ(f->Marked_Count, 2);
    // Clearing has to undo both traces of a mark, the counter and the text in the first column,
    // which is N again afterwards. A counter left at 2 would make the delete below believe in
    // marks that no longer exist.
    f->Mark_All_Rows(false);
    EXPECT_EQ(f->Marked_Count, 0);
    EXPECT_EQ(child<FlexGrid>(f, "Grid")->TextMatrix(1, 0), "N");
    child<FlexGrid>(f, "Grid")->setRow(3);
    f->Grid_Click();
    db.clearCalls();
    messages.answer(Msg::No);
    f->cmdDelete();
    EXPECT_TRUE(db.callsTo("msg_center_delete").isEmpty()) << "No deletes nothing";
    messages.answer(Msg::Yes);
    f->cmdDelete();
    ASSERT_EQ(db.callsTo("msg_center_delete").size(), 1);
    // Only message 13 was marked after the clearing, so exactly one delete goes out; 11 and 12
    // must not be part of it.
    EXPECT_EQ(literalsOf(db.callsTo("msg_center_delete")[0]).value(2), "13");
}

TEST_F(ManageTest, TheListShowsItsHeadersOnOpening)
{
    // Cleared before the form opens, because the header request under test is sent during opening.
    db.clearCalls();
    auto *f = openMode("g_fManagePO", "MNGPO");
    ASSERT_FALSE(db.callsTo("system_gridtitle_get").isEmpty());
    // The key of the titles is an H followed by the mode.
    EXPECT_TRUE(db.callsTo("system_gridtitle_get").join('\n').contains("N'HMNGPO'"));
    EXPECT_TRUE(db.callsTo("frmManage2_grid_get").isEmpty()) << "nothing is listed before Find";
    EXPECT_EQ(child<FlexGrid>(f, "Grid")->Rows(), 1);
    EXPECT_EQ(child<FlexGrid>(f, "Grid")->Cols(), 26);
    EXPECT_EQ(child<FlexGrid>(f, "Grid")->TextMatrix(0, 1), "C1");
}

TEST_F(ManageTest, SelectAllSelectsEveryRowAndKeepsTheSelectedOnes)
{
    auto *f = openMode("g_fManagePO", "MNGPO");
    fill(f, {{"PO1"}, {"PO2"}, {"PO3"}, {"PO4"}, {"PO5"}});
    // A click selects a row, and rows 2 and 4 are selected before Select All. If Select All simply
    // clicked through the rows, it would switch these two off again and the count would be 3
    // instead of 5.
    for (int r : {2, 4}) {
        child<FlexGrid>(f, "Grid")->setRow(r);
        f->Grid_Click();
    }
    ASSERT_TRUE(f->rowSelected(2) && f->rowSelected(4) && !f->rowSelected(1));
    f->Mark_All_Rows(true);
    for (int r = 1; r <= 5; ++r)
        EXPECT_TRUE(f->rowSelected(r)) << r;
    EXPECT_EQ(child<QLabel>(f, "lblOrderSelected")->text(), "5");
    // The separators carry the quotes between the numbers, but the text has none at its beginning
    // or end; whoever puts it into a quoted list has to supply the outer pair.
    EXPECT_EQ(f->Selected_Orders, "PO1', 'PO2', 'PO3', 'PO4', 'PO5");
}

TEST_F(ManageTest, AReloadLeavesNothingSelectedAndStartJobSaysSo)
{
    auto *f = openMode("g_fManagePO", "MNGPO");
    fill(f, {{"PO1"}, {"PO2"}});
    for (int r : {1, 2}) {
        child<FlexGrid>(f, "Grid")->setRow(r);
        f->Grid_Click();
    }
    ASSERT_EQ(child<QLabel>(f, "lblOrderSelected")->text(), "2");
    // The reload returns the same two orders, so the selection has to be dropped because the list
    // was read anew, not because the orders are gone.
    db.answer("frmManage2_grid_get", {"po_no", "status"}, {{"PO1", "OPEN"}, {"PO2", "OPEN"}});
    f->cmdGet();
    ASSERT_EQ(child<FlexGrid>(f, "Grid")->Rows(), 3);
    EXPECT_EQ(child<QLabel>(f, "lblOrderSelected")->text(), "0");
    EXPECT_TRUE(f->Selected_Orders.isEmpty());
    db.clearCalls();
    messages.clear();
    f->cmdStart_Click();
    EXPECT_EQ(messages.lastBox().text, "No order selected for processing");
    EXPECT_TRUE(db.callsTo("frmManage2_start_job").isEmpty());
}

TEST_F(ManageTest, SalesOrdersStartWithTheirLineAndPriorityOrAsOneBatchPick)
{
    auto *f = openMode("g_fManageSO", "MNGSO");
    child<LookupCombo>(f, "cboClient")->setEditText("ACME");
    // Column 0 is the order, 4 its line, 11 the priority, 12 the volume and 13 the weight. The
    // units in the first row and the fraction in 3.6 are there on purpose.
    const QList<QStringList> orders = {{"SO1", "", "", "", "L1", "", "", "", "", "", "", "3.6", "1.5 m3", "2 kg"},
                                       {"SO2", "", "", "", "L2", "", "", "", "", "", "", "1", "0.5", "3"}};
    fill(f, orders);
    child<FlexGrid>(f, "Grid")->setRow(1);
    f->Grid_Click();
    // The unit is cut off before adding: "1.5 m3" counts as 1.5 and "2 kg" as 2.
    EXPECT_EQ(child<QLineEdit>(f, "txtTotalVolume")->text(), "1.5");
    EXPECT_EQ(child<QLineEdit>(f, "txtTotalWeight")->text(), "2");
    EXPECT_TRUE(child<QPushButton>(f, "cmdDetail")->isEnabled());

    db.clearCalls();
    db.answerStatus("frmManage2_start_job", 0);
    messages.answer(Msg::Yes);
    f->cmdStart_Click();
    ASSERT_EQ(db.callsTo("frmManage2_start_job").size(), 1);
    const QStringList start = literalsOf(db.callsTo("frmManage2_start_job")[0]);
    // The priority 3.6 goes out as the whole number 4, rounded and not cut to 3.
    EXPECT_EQ(start.mid(1, 5), QStringList({"MNGSO", "ACME", "SO1", "L1", "4"}));

    // The list is filled again after the start, so that SO2 is the one order the close is sent
    // for.
    fill(f, orders);
    child<FlexGrid>(f, "Grid")->setRow(2);
    f->Grid_Click();
    db.clearCalls();
    db.answerStatus("frmManage2_close_job", 0);
    messages.answer(Msg::Yes);
    f->cmdCloseJob_Click();
    ASSERT_EQ(db.callsTo("frmManage2_close_job").size(), 1);
    EXPECT_EQ(literalsOf(db.callsTo("frmManage2_close_job")[0]).mid(2, 3), QStringList({"ACME", "SO2", "L2"}));

    // A batch pick releases every selected order under one reference, no job started one by one.
    fill(f, orders);
    f->Mark_All_Rows(true);
    // The second tab turns the same Start button into a batch pick, which needs the reference
    // typed below.
    child<QTabBar>(f, "tabPick")->setCurrentIndex(1);
    child<QLineEdit>(f, "txtBatchPickRef")->setText("BP1");
    db.clearCalls();
    db.answerStatus("update_selected_so", 0);
    db.answerStatus("update_selected_so", 0);
    db.answerStatus("release_consol_pick", 0);
    messages.answer(Msg::Yes);
    f->cmdStart_Click();
    EXPECT_TRUE(db.callsTo("frmManage2_start_job").isEmpty());
    ASSERT_EQ(db.callsTo("update_selected_so").size(), 2);
    // Each order is first stamped with the reference, here as line, order and reference; only then
    // does a single `release_consol_pick` release them all by that reference.
    EXPECT_EQ(literalsOf(db.callsTo("update_selected_so")[1]).mid(1, 3), QStringList({"L2", "SO2", "BP1"}));
    ASSERT_EQ(db.callsTo("release_consol_pick").size(), 1);
    EXPECT_EQ(literalsOf(db.callsTo("release_consol_pick")[0]).value(1), "BP1");

    fill(f, orders);
    f->Mark_All_Rows(true);
    // 1.5 + 0.5 shows as 2, without a decimal part. After the selection is cleared the box is
    // empty and does not show 0.
    EXPECT_EQ(child<QLineEdit>(f, "txtTotalVolume")->text(), "2");
    f->Mark_All_Rows(false);
    EXPECT_TRUE(child<QLineEdit>(f, "txtTotalVolume")->text().isEmpty());
}

// The selected orders' volume and weight add exactly, whatever their digits.
TEST_F(ManageTest, SelectedSalesOrdersTotalTheirVolumeAndWeightExactly)
{
    auto *f = openMode("g_fManageSO", "MNGSO");
    child<LookupCombo>(f, "cboClient")->setEditText("ACME");
    const struct
    {
        const char *volume1, *weight1, *volume2, *weight2, *volume, *weight;
    } cases[] = {{"0.1 m3", "0.7 kg", "0.2", "0.1", "0.3", "0.8"},
                 {"0.0021", "1234567.123456789", "0.000000001", "1", "0.002100001", "1234568.123456789"},
                 {"", "x", "-0.5", "2.", "-0.5", "2"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.volume);
        fill(f, {{"SO1", "", "", "", "L1", "", "", "", "", "", "", "1", c.volume1, c.weight1},
                 {"SO2", "", "", "", "L2", "", "", "", "", "", "", "1", c.volume2, c.weight2}});
        f->Mark_All_Rows(true);
        EXPECT_EQ(child<QLineEdit>(f, "txtTotalVolume")->text(), QString::fromLatin1(c.volume));
        EXPECT_EQ(child<QLineEdit>(f, "txtTotalWeight")->text(), QString::fromLatin1(c.weight));
    }
}

TEST_F(ManageTest, WorksOrdersListByTaskTypeAndAClickedTaskGetsItsLocationChanged)
{
    auto *f = openMode("g_fManageWO", "MNGWO");
    EXPECT_FALSE(child<QPushButton>(f, "cmdStart")->isEnabled());
    // The third entry of the list is sent as PICKS in the third value of the query.
    child<QComboBox>(f, "cboTaskType")->setCurrentIndex(2);
    db.clearCalls();
    f->cmdGet();
    ASSERT_FALSE(db.callsTo("frmManage2_grid_get").isEmpty());
    EXPECT_EQ(literalsOf(db.callsTo("frmManage2_grid_get")[0]).value(2), "PICKS");

    fill(f, {{"77", "", "", "", "", "", "", "", "", "", "", "", "", "S"}});
    child<FlexGrid>(f, "Grid")->setRow(1);
    f->Grid_Click();
    EXPECT_TRUE(child<QLabel>(f, "lblLocation")->text().startsWith("77 "));
    child<LookupCombo>(f, "cboLocation")->setEditText("B-01-01");
    db.clearCalls();
    db.answerStatus("whse_task_location_change", 0);
    // `click()` does nothing on a disabled button, so the call recorded below also shows that
    // choosing a task has enabled it.
    child<QPushButton>(f, "cmdLocation")->click();
    ASSERT_EQ(db.callsTo("whse_task_location_change").size(), 1);
    EXPECT_EQ(literalsOf(db.callsTo("whse_task_location_change")[0]).mid(1, 2), QStringList({"77", "B-01-01"}));
    EXPECT_FALSE(db.callsTo("frmManage2_grid_get").isEmpty()) << "the list is read anew";
}

// Return in the Order Number box lists what the typed number finds and keeps
// it; F7 lists every task as before.
TEST_F(ManageTest, ReturnInTheOrderNumberListsTheWorksOrdersOfTheTypedNumber)
{
    auto *f = openMode("g_fManageWO", "MNGWO");
    auto *order = child<QLineEdit>(f, "txtOrder");
    order->setText("WO0001");
    db.clearCalls();
    QTest::keyClick(order, Qt::Key_Return);
    ASSERT_EQ(db.callsTo("frmManage2_grid_get").size(), 1);
    // The fourth value of the list query carries the order number. The next part sends the query
    // again while WO0001 is still in the box, and there the same value has to be empty or NULL.
    EXPECT_EQ(literalsOf(db.callsTo("frmManage2_grid_get")[0]).value(3), "WO0001");
    EXPECT_EQ(order->text(), "WO0001");

    db.clearCalls();
    f->cmdGet();
    ASSERT_EQ(db.callsTo("frmManage2_grid_get").size(), 1);
    const QString number = literalsOf(db.callsTo("frmManage2_grid_get")[0]).value(3);
    EXPECT_TRUE(number.isEmpty() || number.compare("NULL", Qt::CaseInsensitive) == 0) << number.toStdString();
}

// A payment has two steps, the cheque and then one update for each selected invoice. The amounts
// have to agree before the first step, and a refusal in the second must fail the whole posting.
TEST_F(ManageTest, PaymentPostingChecksTheAmountBeforeSendingAnything)
{
    auto *f = openMode("g_fManageInvoice", "MNGINVP");
    fill(f, {{"IV1", "", "OPEN", "CUST1", "", "", "", "", "", "", "100", "100"},
             {"IV2", "", "OPEN", "CUST1", "", "", "", "", "", "", "50.5", "50.5"}});
    for (int r : {1, 2}) {
        child<FlexGrid>(f, "Grid")->setRow(r);
        f->Grid_Click();
    }
    child<LookupCombo>(f, "cboBank")->addItem("DBS");
    child<LookupCombo>(f, "cboBank")->setCurrentIndex(child<LookupCombo>(f, "cboBank")->count() - 1);
    child<QLineEdit>(f, "txtCheckNo")->setText("C1");
    // The invoices come to 100 + 50.5 = 150.5, so 150.49 is one hundredth short and must be
    // stopped before the cheque is recorded.
    child<QLineEdit>(f, "txtAmount")->setText("150.49");
    db.clearCalls();
    child<QPushButton>(f, "cmdPostPayment")->click();
    EXPECT_TRUE(db.callsTo("acc_bank_master_update").isEmpty());
    EXPECT_TRUE(messages.boxes().last().text.contains("not equal to check amount"));

    db.answerStatus("acc_bank_master_update", 0);
    // The first invoice is accepted and the second refused with -4, so the failure comes when the
    // cheque and one invoice have already been sent.
    db.answerStatus("invoice_paid_update", 0);
    db.answerStatus("invoice_paid_update", -4, "Error! Amount is not the amount due.");
    child<QLineEdit>(f, "txtAmount")->setText("150.5");
    child<QPushButton>(f, "cmdPostPayment")->click();
    EXPECT_EQ(db.callsTo("acc_bank_master_update").size(), 1);
    EXPECT_EQ(db.callsTo("invoice_paid_update").size(), 2);
    bool failedShown = false;
    // All boxes are searched, since the refusal of the single invoice may be shown as a message of
    // its own beside this one.
    for (const auto &box : messages.boxes())
        failedShown = failedShown || box.text.contains("Nothing of this payment was posted.");
    EXPECT_TRUE(failedShown) << "a refused invoice fails the whole posting";
    EXPECT_EQ(child<QLineEdit>(f, "txtCheckNo")->text(), "C1") << "a failed posting keeps the cheque for a correction";

    // Posted: the cheque is not offered again and the list is read anew.
    db.clearAnswers();
    db.answerStatus("acc_bank_master_update", 0);
    db.answerStatus("invoice_paid_update", 0);
    db.clearCalls();
    child<QPushButton>(f, "cmdPostPayment")->click();
    EXPECT_EQ(db.callsTo("invoice_paid_update").size(), 2);
    EXPECT_TRUE(child<QLineEdit>(f, "txtCheckNo")->text().isEmpty());
    EXPECT_TRUE(child<QLineEdit>(f, "txtAmount")->text().isEmpty());
    EXPECT_FALSE(db.callsTo("frmManage2_grid_get").isEmpty());
}

} // namespace

namespace {

TEST_F(WhseTaskTest, ChoosingAnotherTaskDropsWhatWasTypedForTheFirst)
{
    auto *f = openTask();
    loadTasks(f, "P");
    child<QLineEdit>(f, "txtDmgdQty")->setText("2");
    child<LookupCombo>(f, "cboReason")->setEditText("DAMAGE");
    // Row 2 is task 2. The damaged quantity and the reason were typed for task 1 and would be
    // confirmed against the wrong task if they stayed.
    child<FlexGrid>(f, "Grid")->setRow(2);
    f->Grid_Click();
    EXPECT_EQ(child<QLineEdit>(f, "txtTaskNo")->text(), "2");
    EXPECT_TRUE(child<QLineEdit>(f, "txtDmgdQty")->text().isEmpty());
    EXPECT_TRUE(child<LookupCombo>(f, "cboReason")->currentText().isEmpty());
}

} // namespace

// The whole quantity is the task's own quantity in whole units: no close takes
// it, so it is not typed, and the pallet check weighs the confirmed quantity
// alone (36 EA are 3 CTN; 40 confirmed are 40 EA, not 3 CTN and 40 EA).
TEST_F(WhseTaskTest, TheWholeQuantityIsShownNotTypedAndNotAddedToTheConfirmedOne)
{
    auto *f = openTask();
    QVariantList row = taskRow("1", "P", QStringLiteral("36"));
    // Indexes 5 and 6 are the whole quantity and its unit: the same 36 EA expressed as 3 CTN.
    row[5] = "3";
    row[6] = "CTN";
    db.answer("outstanding_tasks_get", taskColumns, {row});
    child<LookupCombo>(f, "cboWoNo")->setEditText("WO1");
    f->Load_WO_Tasks();
    EXPECT_EQ(child<QLineEdit>(f, "txtWholeQty")->text(), "3");
    EXPECT_TRUE(child<QLineEdit>(f, "txtWholeQty")->isReadOnly());
    EXPECT_TRUE(child<QLineEdit>(f, "txtWholeUnit")->isReadOnly());
    EXPECT_FALSE(child<QLineEdit>(f, "txtLooseQty")->isReadOnly());

    db.clearCalls();
    messages.clear();
    db.answer("pre_confirmation_task_check", {"SQLstatus", "sqlmsg", "sqlmsg2"}, {{0, "", ""}});
    // The conversion is answered with a fraction of a pallet, well below one.
    db.answer("get_equivalent_qty", {"equivalent_qty"}, {{"0.0833"}});
    db.answer("task_already_confirmed_check", {"RecCount"}, {{1}});
    db.answerStatus("close_pick_task", 0);
    child<QLineEdit>(f, "txtLooseQty")->setText("40");
    child<LookupCombo>(f, "cboReason")->setEditText("FOUND");
    messages.answer(Msg::Yes); // the confirmed quantity differs from the task's
    f->cmdConfirmTask_Click();
    const QStringList pallets = literalsOf(db.callsTo("get_equivalent_qty").value(0));
    ASSERT_EQ(pallets.size(), 7) << db.calls().join(u'\n').toStdString();
    // Unit and quantity of the confirmed amount, then NULL and 0 where a whole unit and its
    // quantity would go, then the target unit. A 3 in place of the 0 would count the cartons on
    // top of the 40.
    EXPECT_EQ(pallets.mid(2), (QStringList{"EA", "40", "NULL", "0", "PALLET"}));
    const QStringList close = literalsOf(db.callsTo("close_pick_task").value(0));
    EXPECT_EQ(close.value(6), "40") << "the close takes the loose quantity";
}

// An operator typed over the list (F7 straight from the box) is checked
// before anything is fetched or assigned: an unknown one is said and kept,
// with no question naming it; one of the list works with its own task types,
// never with those of the operator chosen before.
TEST_F(WhseTaskTest, ATypedOperatorIsCheckedBeforeAnyWorksOrderIsFetchedOrAssigned)
{
    auto *f = openTask();
    auto *op = child<LookupCombo>(f, "cboOperator");
    // Selecting the old text first makes the typing replace it, so the box holds ZQ9X alone.
    // Typing goes through the line edit, so unlike a click on the list it does not run the
    // operator's selection.
    op->lineEdit()->selectAll();
    typeText(op->lineEdit(), "ZQ9X"); // typed, as the user does
    child<LookupCombo>(f, "cboWoNo")->setEditText("WO1");
    db.clearCalls();
    messages.clear();
    f->cmdGet();
    EXPECT_EQ(messages.texts(), QStringList{"Operator ZQ9X not found."});
    // Not a single call is allowed, neither a fetch of WO1 nor an assignment, so the name has to
    // be checked against the list already loaded.
    EXPECT_TRUE(db.calls().isEmpty()) << db.calls().join('|').toStdString();
    EXPECT_EQ(op->currentText(), "ZQ9X") << "kept for correcting";

    // Back to the listed operator: its task types are read again first.
    op->lineEdit()->selectAll();
    typeText(op->lineEdit(), "CLERK1");
    db.answer("get_tasks_priorities", {"Movement", "Task"}, {{"P", "Picking"}});
    // WO1 comes back as already assigned to CLERK1, the operator in the box, so there is no reason
    // for a question and the tasks load directly.
    db.answer("rf_get_wo", {"Status", "assigned_to"}, {{"OPEN", "CLERK1"}});
    db.answer("outstanding_tasks_get", taskColumns, {taskRow("1", "P")});
    messages.clear();
    f->cmdGet();
    EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join('|').toStdString();
    EXPECT_EQ(child<FlexGrid>(f, "Grid")->Rows(), 2);
}
