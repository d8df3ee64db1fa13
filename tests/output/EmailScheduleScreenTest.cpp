/*
 * Checks the screen that maintains scheduled report mails and the queue of mail jobs. The fixture
 * answers the opening queries, then shows a main frame and the screen, because the screen loads
 * its lists as it opens. The two tabs share one grid, one row click and one delete button, so what
 * these do depends on the current tab. Tests act through widgets, frame buttons or direct handler
 * calls, and then compare the recorded procedure calls and the message boxes. Popups block their
 * caller, so a handler for the next one has to be set before the action that opens it.
 */
#include "output/EmailScheduleScreen.h"
#include "output/MailTestSupport.h"

#include "pickers/frmPopupHelp.h"
#include "session/frmPopupDate2.h"

#include "core/FlexGrid.h"
#include "core/ScreenFramework.h"
#include "support/GridLayoutAnswer.h"
#include "support/TestMainFrame.h"
#include "support/UiDriver.h"

#include <QComboBox>
#include <QDateEdit>
#include <QFrame>
#include <QLineEdit>
#include <QCalendarWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTest>

#include <gtest/gtest.h>

using namespace wms;
using namespace wms::test;

namespace {

// The values in each answered schedule row follow this order, so a change here needs the same
// change in the rows.
const QStringList kScheduleColumns = {QStringLiteral("client"),   QStringLiteral("email_code"), QStringLiteral("period_type"),
                                      QStringLiteral("send_time"), QStringLiteral("next_due"),  QStringLiteral("last_sent"),
                                      QStringLiteral("subject"),  QStringLiteral("message")};
const QStringList kJobColumns = {QStringLiteral("job_no"), QStringLiteral("status"), QStringLiteral("queued_by")};

class EmailScheduleScreenTest : public MailOutputTest
{
protected:
    void SetUp() override
    {
        MailOutputTest::SetUp();
        // Eight layout columns, one for each entry of kScheduleColumns.
        answerGridLayout(db, 8, QStringLiteral("Column %1"), 10);
        db.answer(QStringLiteral("get_report_procedure"), {QStringLiteral("Ref_Code"), QStringLiteral("ref_name")},
                  {{QStringLiteral("EMAIL DAILY RECEIPTS"), QStringLiteral("email_daily_receipts_get")},
                   {QStringLiteral("EMAIL STOCK BALANCE"), QStringLiteral("email_stock_balance_get")}});
        // This single schedule differs from the screen's starting values in report and period, so
        // a row click that fills the boxes can be seen to work.
        db.answer(QStringLiteral("email_schedule_get"), kScheduleColumns,
                  {{QStringLiteral("ACME"), QStringLiteral("EMAIL STOCK BALANCE"), QStringLiteral("WEEK"), QStringLiteral("07:30"),
                    QStringLiteral("2026-02-02"), QString(), QStringLiteral("Weekly stock"), QStringLiteral("Attached")}});
        // Job 42 is in the second row, so a test that selects row 2 expects 42 and cannot pass by
        // taking the first job.
        db.answer(QStringLiteral("email_queue_list_get"), kJobColumns,
                  {{41, QStringLiteral("WAITING"), QStringLiteral("CLERK2")}, {42, QStringLiteral("WAITING"), QStringLiteral("CLERK1")}});
        frame = std::make_unique<TestMainFrame>();
        frame->show();
        // The answers above must be in place by now, since the opening queries are already
        // recorded when a test starts. The fixture owns the screen and deletes it itself.
        screen = new frmEmailReportSchedule;
        screen->show();
        QApplication::setActiveWindow(screen);
        // Events still waiting from showing the two windows are handled before the test body
        // begins.
        QCoreApplication::processEvents();
    }
    void TearDown() override
    {
        // The screen goes before the frame, the reverse of the order in which they were made.
        delete screen;
        frame.reset();
        MailOutputTest::TearDown();
    }

    // Chooses a row of the next lookup popup, or cancels it (row 0).
    static void chooseInNextLookup(int row)
    {
        // The handler runs after this function has returned, so the row is captured by value.
        handleNextModal([row](QWidget *modal) {
            auto *popup = qobject_cast<frmPopupHelp *>(modal);
            // A modal window of another kind is closed at once. Left open, it would block the
            // test, whereas now the expectations that follow can fail normally.
            if (!popup) {
                modal->close();
                return;
            }
            // Row 0 is the heading and can never be a choice, which leaves it free to mean cancel.
            if (row == 0) {
                test::child<QPushButton>(popup, "cmdAbort")->click();
                return;
            }
            clickGridRow(test::child<FlexGrid>(popup, "Grid"), row);
            test::child<QPushButton>(popup, "cmdSelect")->click();
        });
    }

    // Picks a day in the next calendar popup, or cancels it (an invalid date).
    static void chooseInNextCalendar(const QDate &date)
    {
        // As with the lookup, this only prepares the answer; the popup appears when the caller
        // opens the date box.
        handleNextModal([date](QWidget *modal) {
            auto *popup = qobject_cast<frmPopupDate2 *>(modal);
            if (!popup) {
                modal->close();
                return;
            }
            // A default QDate is invalid, so chooseInNextCalendar(QDate()) presses Cancel.
            if (!date.isValid()) {
                test::child<QPushButton>(popup, "cmdCancel")->click();
                return;
            }
            test::child<QCalendarWidget>(popup, "calDate")->setSelectedDate(date);
            test::child<QPushButton>(popup, "cmdSelect")->click();
        });
    }

    // Sets the current cell and calls the click handler directly, with no mouse event. Rows count
    // from 1, below the heading.
    void clickRow(int row)
    {
        test::child<FlexGrid>(screen, "Grid")->setRow(row);
        test::child<FlexGrid>(screen, "Grid")->setCol(1);
        screen->Grid_Click();
    }

    std::unique_ptr<TestMainFrame> frame;
    // Starts as null, so the delete in TearDown does nothing if SetUp stops before the screen
    // exists.
    frmEmailReportSchedule *screen = nullptr;
};

} // namespace

TEST_F(EmailScheduleScreenTest, OpensOnTheReportsOfAllClients)
{
    // The pattern 'EMAIL%' restricts the registered procedures to those whose code starts with
    // EMAIL; the two that were answered fill the report box.
    EXPECT_EQ(db.callsTo(QStringLiteral("get_report_procedure")).value(0),
              QStringLiteral("get_report_procedure 'PROCEDURE', 'EMAIL%'"));
    EXPECT_EQ(test::child<QComboBox>(screen, "cboEmailCode")->count(), 2);
    EXPECT_EQ(test::child<QComboBox>(screen, "cboEmailCode")->currentText(), QStringLiteral("EMAIL DAILY RECEIPTS"));
    EXPECT_EQ(test::child<QComboBox>(screen, "cboPeriodType")->currentText(), QStringLiteral("DAY"));
    EXPECT_EQ(screen->currentTab(), QStringLiteral("REPORT"));
    // The two NULLs are the absent client and report filters, so the list opens unrestricted.
    EXPECT_EQ(db.callsTo(QStringLiteral("email_schedule_get")).value(0),
              QStringLiteral("email_schedule_get NULL, NULL,  N'EMAILSCHREPORT'"));
    // The heading row and the one answered schedule.
    EXPECT_EQ(test::child<FlexGrid>(screen, "Grid")->Rows(), 2);
    EXPECT_FALSE(test::child<QComboBox>(screen, "cboDate")->isEnabled());
    EXPECT_EQ(frame->enabledLetters(), QStringLiteral("CDGS"));
}

TEST_F(EmailScheduleScreenTest, ClearResetsTheTimeAndDueDate)
{
    // Time, date and subject are all moved away from their starting values, so a reset can be told
    // apart from a box that never changed.
    test::child<QComboBox>(screen, "cboTime")->setEditText(QStringLiteral("17:45"));
    test::child<QDateEdit>(screen, "dtpNextDue")->setDate(QDate(2030, 1, 1));
    test::child<QLineEdit>(screen, "txtEmailSubject")->setText(QStringLiteral("kept"));
    // The button is pressed on the frame, which also checks that the frame passes the command on
    // to the screen.
    frame->pressButton(QStringLiteral("cmdClear"));
    EXPECT_EQ(test::child<QComboBox>(screen, "cboTime")->currentText(), QStringLiteral("00:01"));
    EXPECT_EQ(test::child<QDateEdit>(screen, "dtpNextDue")->date(), QDate::currentDate());
    // Clearing does not touch the subject; only the time and the due date are reset.
    EXPECT_EQ(test::child<QLineEdit>(screen, "txtEmailSubject")->text(), QStringLiteral("kept"));
}

TEST_F(EmailScheduleScreenTest, RowClickAndSaveOfASchedule)
{
    // The report box moves from its first entry to EMAIL STOCK BALANCE and the period from DAY to
    // WEEK, which shows that the values come from the row.
    clickRow(1);
    EXPECT_EQ(test::child<QComboBox>(screen, "cboClient")->currentText(), QStringLiteral("ACME"));
    EXPECT_EQ(test::child<QComboBox>(screen, "cboEmailCode")->currentText(), QStringLiteral("EMAIL STOCK BALANCE"));
    EXPECT_EQ(test::child<QComboBox>(screen, "cboPeriodType")->currentText(), QStringLiteral("WEEK"));
    EXPECT_EQ(test::child<QComboBox>(screen, "cboTime")->currentText(), QStringLiteral("07:30"));
    EXPECT_EQ(test::child<QDateEdit>(screen, "dtpNextDue")->date(), QDate(2026, 2, 2));
    EXPECT_EQ(test::child<QPlainTextEdit>(screen, "txtEmailMessage")->toPlainText(), QStringLiteral("Attached"));

    // Forgets the opening queries, so that the checks below see only what the saves cause.
    db.clearCalls();
    // The two answers are used in turn: the first save is refused with -1 and the second is
    // accepted with 0.
    db.answerStatus(QStringLiteral("email_schedule_update"), -1, QStringLiteral("Error! Invalid time to send."));
    db.answerStatus(QStringLiteral("email_schedule_update"), 0, QStringLiteral("Email schedule saved."));
    // An empty time is not stopped by the screen. It travels as NULL and the refusal comes from
    // the procedure.
    test::child<QComboBox>(screen, "cboTime")->setEditText(QString());
    screen->cmdSave();
    // The date is written as {d'2026-02-02'}, the ODBC form that does not depend on regional
    // settings.
    const QString expected = QStringLiteral("email_schedule_update  N'ACME',  N'EMAIL STOCK BALANCE',  N'WEEK', NULL, "
                                            " {d'2026-02-02'},  N'Weekly stock',  N'Attached',  N'CLERK1'");
    EXPECT_EQ(db.callsTo(QStringLiteral("email_schedule_update")).value(0), expected);
    EXPECT_TRUE(messages.lastBox().text.startsWith(QStringLiteral("Error! Invalid time to send.")));
    EXPECT_TRUE(db.callsTo(QStringLiteral("email_schedule_get")).isEmpty()) << "a refused save keeps the list";
    // After a refusal the input stays in the boxes, so the user can correct it and save again.
    EXPECT_EQ(test::child<QLineEdit>(screen, "txtEmailSubject")->text(), QStringLiteral("Weekly stock"));

    screen->cmdSave();
    // The accepted save reloads the list exactly once; the refused one before it added no call.
    EXPECT_EQ(db.callsTo(QStringLiteral("email_schedule_get")).size(), 1);
}

TEST_F(EmailScheduleScreenTest, JobsListByStatusAndDate)
{
    db.clearCalls();
    // Changing the tab is enough to swap the frames and load the jobs; no handler is called by
    // hand.
    test::child<QTabBar>(screen, "tabOption")->setCurrentIndex(1);
    EXPECT_EQ(screen->currentTab(), QStringLiteral("JOB"));
    EXPECT_FALSE(test::child<QFrame>(screen, "fraReport")->isVisible());
    EXPECT_TRUE(test::child<QFrame>(screen, "fraCustom")->isVisible());
    // The waiting list is fetched without a date, so the second argument is NULL.
    EXPECT_EQ(db.callsTo(QStringLiteral("email_queue_list_get")).value(0),
              QStringLiteral("email_queue_list_get  N'WAITING', NULL,  N'EMAILSCHJOB'"));

    test::child<QComboBox>(screen, "cboStatus")->setCurrentIndex(1);
    // The handler is called directly, as a click on the box would do. For processed jobs the date
    // box becomes usable and its date joins the query.
    screen->cboStatus_Click();
    EXPECT_TRUE(test::child<QComboBox>(screen, "cboDate")->isEnabled());
    const QString today = QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"));
    // Earlier queries are still recorded, so the last one is compared. Until a day is picked, the
    // date is today's.
    EXPECT_EQ(db.callsTo(QStringLiteral("email_queue_list_get")).last(),
              QStringLiteral("email_queue_list_get  N'PROCESSED',  {d'%1'},  N'EMAILSCHJOB'").arg(today));

    chooseInNextCalendar(QDate(2026, 3, 4));
    // Opening the date box brings up the calendar popup, and the picked day is already in the
    // query when the call returns.
    test::child<QComboBox>(screen, "cboDate")->showPopup();
    EXPECT_TRUE(db.callsTo(QStringLiteral("email_queue_list_get")).last().contains(QStringLiteral("{d'2026-03-04'}")));
    // The next calendar is cancelled, so the latest query must still carry 4 March.
    chooseInNextCalendar(QDate());
    test::child<QComboBox>(screen, "cboDate")->showPopup();
    EXPECT_TRUE(db.callsTo(QStringLiteral("email_queue_list_get")).last().contains(QStringLiteral("{d'2026-03-04'}")))
        << "a cancelled calendar keeps the date";
}

TEST_F(EmailScheduleScreenTest, DeletingAJobNeedsAChosenJobAndAYes)
{
    test::child<QTabBar>(screen, "tabOption")->setCurrentIndex(1);
    db.answerStatus(QStringLiteral("email_queue_delete"), 0, QStringLiteral("Email job deleted."));

    // Nothing chosen yet: nothing is deleted.
    screen->cmdDelete();
    EXPECT_TRUE(db.callsTo(QStringLiteral("email_queue_delete")).isEmpty());
    EXPECT_TRUE(messages.lastBox().text.startsWith(QStringLiteral("Please select an email job.")));

    // The chosen job, after the question; No keeps it.
    clickRow(2);
    EXPECT_EQ(screen->selectedJob(), 42);
    // The reply has to be set first, because the question is asked inside cmdDelete.
    messages.answer(Msg::No);
    screen->cmdDelete();
    EXPECT_TRUE(db.callsTo(QStringLiteral("email_queue_delete")).isEmpty());
    // The question names the job number, so the user can see which job is meant.
    EXPECT_TRUE(messages.lastBox().text.contains(QStringLiteral("42")));
    messages.answer(Msg::Yes);
    screen->cmdDelete();
    // Exactly one call, although delete was pressed three times: the press without a choice and
    // the one answered No sent nothing. The job number goes as a plain number after the user.
    EXPECT_EQ(db.callsTo(QStringLiteral("email_queue_delete")), QStringList{QStringLiteral("email_queue_delete  N'CLERK1', 42")});

    // The list was reloaded: the old choice no longer counts, also across tabs.
    EXPECT_EQ(screen->selectedJob(), 0);
    clickRow(1);
    // Row 1 was just chosen, but going to the other tab and back drops that choice. The delete
    // that follows therefore finds no job, and the count stays at 1.
    test::child<QTabBar>(screen, "tabOption")->setCurrentIndex(0);
    test::child<QTabBar>(screen, "tabOption")->setCurrentIndex(1);
    screen->cmdDelete();
    EXPECT_EQ(db.callsTo(QStringLiteral("email_queue_delete")).size(), 1);
}

TEST_F(EmailScheduleScreenTest, DeletingAScheduleAsksFirst)
{
    db.answerStatus(QStringLiteral("email_schedule_delete"), 0);
    // On this tab the row click fills the boxes, and the delete takes the client and report code
    // from the chosen schedule.
    clickRow(1);
    messages.answer(Msg::No);
    screen->cmdDelete();
    EXPECT_TRUE(db.callsTo(QStringLiteral("email_schedule_delete")).isEmpty());
    messages.answer(Msg::Yes);
    screen->cmdDelete();
    // A schedule is identified by client and report code together; the user follows as the third
    // argument.
    EXPECT_EQ(db.callsTo(QStringLiteral("email_schedule_delete")),
              QStringList{QStringLiteral("email_schedule_delete  N'ACME',  N'EMAIL STOCK BALANCE',  N'CLERK1'")});
}

TEST_F(EmailScheduleScreenTest, ClientAndTimeComeFromTheirLookups)
{
    // The client lookup is opened twice in this test, and the same answer is supplied for each
    // time.
    db.answer(QStringLiteral("client_help_get"), {QStringLiteral("client"), QStringLiteral("client_name")},
              {{QStringLiteral("ACME"), QStringLiteral("Acme Trading")}});
    db.answer(QStringLiteral("client_help_get"), {QStringLiteral("client"), QStringLiteral("client_name")},
              {{QStringLiteral("ACME"), QStringLiteral("Acme Trading")}});
    // The second time is the one chosen later: row 2 gives 08:00, which differs from the 00:01
    // then in the box.
    db.answer(QStringLiteral("frmPopupHelp_grid_get"), {QStringLiteral("time_text")},
              {{QStringLiteral("07:30")}, {QStringLiteral("08:00")}});

    // A typed client is the search text; opening the list resets time and due date.
    test::child<QComboBox>(screen, "cboClient")->setEditText(QStringLiteral("ac"));
    test::child<QComboBox>(screen, "cboTime")->setEditText(QStringLiteral("17:45"));
    test::child<QDateEdit>(screen, "dtpNextDue")->setDate(QDate(2030, 1, 1));
    // Row 1 of the lookup is ACME. The handler must be ready before the list is opened on the next
    // line.
    chooseInNextLookup(1);
    test::child<QComboBox>(screen, "cboClient")->showPopup();
    const QStringList searches = db.callsTo(QStringLiteral("client_help_get"));
    ASSERT_EQ(searches.size(), 1);
    // The typed "ac" is turned into upper case and extended with a wildcard, giving the search
    // text 'AC%'.
    EXPECT_TRUE(searches.first().contains(QStringLiteral("N'AC%'"))) << searches.first().toStdString();
    EXPECT_EQ(test::child<QComboBox>(screen, "cboClient")->currentText(), QStringLiteral("ACME"));
    // The 17:45 and the 2030 date set above are gone, so opening the client list resets them as
    // the clear button does.
    EXPECT_EQ(test::child<QComboBox>(screen, "cboTime")->currentText(), QStringLiteral("00:01"));
    EXPECT_EQ(test::child<QDateEdit>(screen, "dtpNextDue")->date(), QDate::currentDate());
    // Nothing typed since: the next lookup lists every client.
    chooseInNextLookup(1);
    test::child<QComboBox>(screen, "cboClient")->showPopup();
    // The box shows ACME, but that came from the lookup and not from typing, so it is not used as
    // a filter and the search is the bare wildcard.
    EXPECT_TRUE(db.callsTo(QStringLiteral("client_help_get")).value(1).contains(QStringLiteral("N'%'")));

    // The time lookup starts from the box's time; a choice replaces it, a cancel keeps it.
    chooseInNextLookup(2);
    test::child<QComboBox>(screen, "cboTime")->showPopup();
    // 00:01 is the time left by the reset above, and it is passed as the starting point of the
    // list.
    EXPECT_TRUE(db.callsTo(QStringLiteral("frmPopupHelp_grid_get"))
                    .value(0)
                    .startsWith(QStringLiteral("frmPopupHelp_grid_get  N'TIME_INTERVAL',  N'00:01',  N'%'")))
        << db.callsTo(QStringLiteral("frmPopupHelp_grid_get")).value(0).toStdString();
    EXPECT_EQ(test::child<QComboBox>(screen, "cboTime")->currentText(), QStringLiteral("08:00"));
    // Row 0 cancels the popup, so 08:00 from the previous choice must remain.
    chooseInNextLookup(0);
    test::child<QComboBox>(screen, "cboTime")->showPopup();
    EXPECT_EQ(test::child<QComboBox>(screen, "cboTime")->currentText(), QStringLiteral("08:00"));
}
