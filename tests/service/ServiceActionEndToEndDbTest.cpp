// The technician side of customer service against the real database, through
// the screens' own routines: a demo consumer's job loaded on the service
// action screen, two parts lines, closing ("CLOSED") and cancelling
// ("CANCELLED") with the status shown only from the database's answer; the
// job in the appointment slot inquiry and its detail; a service staff member
// and a service code kept on the CRM parameters screen.
#include "service/ServiceActionPartsPage.h"
#include "service/ServiceParameterPages.h"
#include "service/frmCRMJobQuery.h"
#include "service/frmCRMServiceAction.h"
#include "service/frmCRMSlotQuery.h"
#include "service/frmCRMServiceParameters.h"

#include "core/DateBoxes.h"
#include "core/Executor.h"
#include "core/FlexGrid.h"
#include "core/FormRouting.h"
#include "core/LookupCombo.h"
#include "core/Messages.h"
#include "core/ScreenFramework.h"
#include "core/Session.h"
#include "core/SqlDatabase.h"
#include "core/SqlValue.h"
#include "core/TypeCodes.h"
#include "pickers/PickerControls.h"
#include "pickers/PickerSession.h"
#include "OutputTestSupport.h"
#include "support/NamedControl.h"
#include "support/ScriptedMessages.h"
#include "support/TestDatabase.h"
#include "support/TestMainFrame.h"

#include <QCoreApplication>
#include <QDate>
#include <QDateEdit>
#include <QGroupBox>
#include <QLineEdit>
#include <QTabBar>
#include <QTest>

using namespace wms;
using namespace wms::test;

namespace {

// Signs on to the test database, installs a session and a working database for the screens, and
// opens a main frame for them to live in. The helpers drive a screen by the names of its controls,
// and read the stored rows back through a separate query so that a screen's own word is not taken
// as proof.
class ServiceActionEndToEndDbTest : public DatabaseTest
{
protected:
    void SetUp() override
    {
        // The base class opens the database, so it goes first.
        DatabaseTest::SetUp();
        // A skip or a fatal failure in the base only leaves that function. Without this return the
        // lines below would go on without a database.
        if (IsSkipped() || HasFatalFailure())
            return;
        ASSERT_TRUE(signOnAs(QStringLiteral("SUPER1")));
        session.User_ID = QStringLiteral("SUPER1");
        session.User_Group = QStringLiteral("SUPERVISORS");
        session.AccessLvl = 40;
        session.Signed_On = true;
        // The session is installed by its address, so it has to stay alive until TearDown takes it
        // out again.
        installSession(&session);
        installWorkingDatabase(db.get());
        // Empties the pickers' session values, so that nothing set by an earlier test carries
        // over.
        pickers::setSessionValuesForTest({});
        frame = std::make_unique<TestMainFrame>();
        frame->show();
        // The tests send real key strokes and set the focus, so the window has to be on the screen
        // before any of them starts.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(frame.get()));
        // Room for the jobs the tests book beside the demo job.
        ASSERT_TRUE(testDb->adminExec(
            QStringLiteral("update crm_appt_slot set daily_max = 10 where department = 'CS' and appt_date = current_date + 1")));
    }

    // Takes things down in the reverse order: the screens first, then the database and session
    // they work with, and the base class last.
    void TearDown() override
    {
        frame.reset();
        // Objects given to deleteLater() are destroyed here, while the database and the session
        // are still installed for any code that runs as they go.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        installWorkingDatabase(nullptr);
        installSession(nullptr);
        DatabaseTest::TearDown();
    }

    QString scalar(const QString &sql)
    {
        auto rows = testDb->adminQuery(sql);
        return rows && rows->rowCount() > 0 ? rows->text(0, 0) : QStringLiteral("<none>");
    }

    template <typename Form>
    Form *open(const char *form, const char *option)
    {
        // The cast gives null when no screen opened or when it is of another type, so callers
        // check the pointer before using it.
        auto *f = dynamic_cast<Form *>(Open_Screen(QString::fromLatin1(form), QString::fromLatin1(option), QString()));
        QCoreApplication::processEvents();
        return f;
    }

    static void selectTab(QTabBar *tabs, const QString &key)
    {
        // Tabs are found by the key in their data and not by their caption. An unknown key leaves
        // the current tab as it was, which is why the parts test asserts the key afterwards.
        for (int i = 0; i < tabs->count(); ++i)
            if (tabs->tabData(i).toString() == key)
                tabs->setCurrentIndex(i);
        QCoreApplication::processEvents();
    }

    // Books a job of the demo consumer's warranty in tomorrow's first slot,
    // its technician sent as a list item with a trailing tab; its number.
    QString bookJob(const QString &slot = QStringLiteral("09:00 - 11:00"), const QString &technician = QStringLiteral("TECH01\t"))
    {
        // The arguments are positional, so the empty ones must stay in place. The "CLOSED" sent
        // just before the technician does not close the job: the tests that open a booked job find
        // it in DATA ENTRY.
        const auto answer = Result_Protocol::of(ExecuteSQL(
            Procedure_Call_Text(QStringLiteral("crm_service_history_update"))
                .arg(QStringLiteral("BETA"), TypeCode::C)
                .arg(QStringLiteral("C00000001"), TypeCode::C)
                .arg(QStringLiteral("W00000001"), TypeCode::C)
                .arg(QString(), TypeCode::C)
                .arg(QStringLiteral("OUTDOOR"), TypeCode::C)
                .arg(QStringLiteral("N"), TypeCode::C)
                .arg(QStringLiteral("Adapter does not charge"), TypeCode::C)
                .arg(QString(), TypeCode::C)
                .arg(QString(), TypeCode::C)
                .arg(QString(), TypeCode::C)
                .arg(QString(), TypeCode::C)
                .arg(QString(), TypeCode::C)
                .arg(QStringLiteral("CS"), TypeCode::C)
                .arg(QDate::currentDate().addDays(1), TypeCode::DATE)
                .arg(slot, TypeCode::C)
                .arg(QVariant(), TypeCode::DATE)
                .arg(QString(), TypeCode::C)
                .arg(QString(), TypeCode::C)
                .arg(QString(), TypeCode::C)
                .arg(QStringLiteral("CLOSED"), TypeCode::C)
                .arg(technician, TypeCode::C)
                .arg(QString(), TypeCode::C)
                .arg(QString(), TypeCode::C)
                .arg(QString(), TypeCode::C)
                .arg(QStringLiteral("CENTRAL"), TypeCode::C)
                .arg(QString(), TypeCode::C)
                .arg(QStringLiteral("SUPER1"), TypeCode::C)));
        // ASSERT cannot be used in a function that returns a value, so a failed booking is
        // recorded here and the test goes on. Some callers therefore check that the number is not
        // empty.
        EXPECT_TRUE(answer.done()) << answer.sqlmsg.toStdString();
        return answer.text(u"job_no");
    }

    frmCRMServiceAction *openJob(const QString &job)
    {
        auto *f = open<frmCRMServiceAction>("frmCRMServiceAction", "mnuCRMServiceAction");
        if (!f)
            return nullptr;
        // Load_Job() takes no arguments and works from the boxes, so both the client and the job
        // number are filled before it is called.
        setOnlyItem(ctl<LookupCombo>(f, "cboClient"), QStringLiteral("BETA"));
        setOnlyItem(ctl<LookupCombo>(f, "cboJobNo"), job);
        f->Load_Job();
        return f;
    }

    static void pick(QWidget *form, const char *box, const QString &text)
    {
        auto *combo = ctl<QComboBox>(form, box);
        // findText() gives -1 for a text that is not listed, which leaves the box without a
        // selection. A misspelt item therefore shows up later as a value the screen asks for.
        combo->setCurrentIndex(combo->findText(text));
    }

    // Fills the service actions a close needs.
    static void fillServiceActions(frmCRMServiceAction *f, const QString &closingCode)
    {
        pick(f, "cboDefectCode", QStringLiteral("CABLE"));
        pick(f, "cboRepairCode", QStringLiteral("REPLACE"));
        // A different technician from the TECH01 who is assigned, so a stored repair technician
        // cannot be mistaken for the assigned one.
        pick(f, "cboTechRepair1", QStringLiteral("TECH02"));
        pick(f, "cboJobClosingCode", closingCode);
        // Today's date in the short form that the screen's date boxes use.
        ctl<QLineEdit>(f, "txtServiceDate")->setText(shortDateText(QDate::currentDate()));
        ctl<QLineEdit>(f, "txtServiceFrom")->setText(QStringLiteral("09:30"));
        ctl<QLineEdit>(f, "txtServiceTo")->setText(QStringLiteral("10:15"));
    }

    // Clears the box and types into it key by key. Unlike setText(), this also raises the signals
    // that Qt sends only for a user's edits.
    static void type(QWidget *form, const char *box, const QString &text)
    {
        auto *edit = ctl<QLineEdit>(form, box);
        edit->setFocus();
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Delete);
        QTest::keyClicks(edit, text);
    }

    // The mask keeps only the part of the style that is compared with Msg::Critical, so the other
    // bits of the box's style do not affect the answer.
    bool lastBoxIsError() const { return (messages.lastBox().style & 0x70) == Msg::Critical; }

    SessionData session;
    ScriptedMessages messages;
    // Held by pointer so that TearDown can destroy it early, before the session and the database
    // are taken out.
    std::unique_ptr<TestMainFrame> frame;
};

// A job number the database does not know leaves no other job on the
// screen: a Save that follows cannot write the job shown before.
TEST_F(ServiceActionEndToEndDbTest, AnUnknownJobNumberLeavesNoOtherJobToSave)
{
    const QString job = scalar(QStringLiteral("select job_no from crm_service_job where created_by = 'DEMO'"));
    ASSERT_NE(job, QStringLiteral("<none>"));
    // The whole row as one JSON text, so that a change in any column shows when it is compared
    // after the save.
    const QString stored = QStringLiteral("select row_to_json(j)::text from crm_service_job j where job_no = '%1'").arg(job);
    const QString before = scalar(stored);
    auto *f = openJob(job);
    ASSERT_NE(f, nullptr);
    // Proves that the boxes were filled. Without this, finding them empty later would say nothing
    // about the second load.
    ASSERT_FALSE(ctl<QLineEdit>(f, "txtItem")->text().isEmpty());

    setOnlyItem(ctl<LookupCombo>(f, "cboJobNo"), QStringLiteral("J99999999"));
    messages.clear();
    f->Load_Job();
    // The unknown number stays in its box for correction, while the details of the earlier job are
    // gone.
    EXPECT_EQ(ctl<LookupCombo>(f, "cboJobNo")->currentText(), QStringLiteral("J99999999"));
    for (const char *box : {"txtItem", "txtNRIC", "txtName", "txtWarranty"})
        EXPECT_TRUE(ctl<QLineEdit>(f, box)->text().isEmpty()) << box;
    // The status falls back to that of a new job and does not keep the status of the one shown
    // before.
    EXPECT_EQ(ctl<QLineEdit>(f, "txtJobStatus")->text(), QStringLiteral("DATA ENTRY"));
    EXPECT_EQ(messages.lastBox().text, QStringLiteral("Service job J99999999 not found."));

    // Saving with the unknown number still in the box is the risky step: if the screen had kept
    // anything of the first job, its row could change here.
    f->cmdSave();
    EXPECT_EQ(scalar(stored), before) << "the job shown before is not written";
}

TEST_F(ServiceActionEndToEndDbTest, ATechnicianSentAsAListItemIsStoredByItsCode)
{
    // The default technician carries a trailing tab, as the text of a list item may.
    const QString job = bookJob();
    ASSERT_FALSE(job.isEmpty());
    EXPECT_EQ(scalar(QStringLiteral("select tech_assign_1 from crm_service_job where job_no = '%1'").arg(job)),
              QStringLiteral("TECH01"))
        << "a technician is stored by the employee code, without the list item's tab";
    auto *f = openJob(job);
    ASSERT_NE(f, nullptr);
    // Goes through the screen as well: a code stored with its tab would not match the item in the
    // list.
    EXPECT_EQ(ctl<QComboBox>(f, "cboTechAssign1")->currentText(), QStringLiteral("TECH01"));
}

TEST_F(ServiceActionEndToEndDbTest, TheDemoJobTakesPartsAndClosesWithTheDatabasesStatus)
{
    // The demo job is looked up by its creator, so the test does not depend on its number.
    const QString job = scalar(QStringLiteral("select job_no from crm_service_job where created_by = 'DEMO'"));
    ASSERT_NE(job, QStringLiteral("<none>"));

    auto *f = openJob(job);
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(ctl<QLineEdit>(f, "txtJobStatus")->text(), QStringLiteral("DATA ENTRY"));
    EXPECT_EQ(ctl<QComboBox>(f, "cboDepartment")->currentText(), QStringLiteral("CS"));
    EXPECT_EQ(ctl<QComboBox>(f, "cboTechAssign1")->currentText(), QStringLiteral("TECH01"))
        << "the stored technician finds its item in the department's list";
    EXPECT_EQ(ctl<QComboBox>(f, "cboApptTime")->currentText(), QStringLiteral("09:00 - 11:00"));

    // Two parts lines: a discount by rate and one by amount, with GST.
    selectTab(ctl<QTabBar>(f, "tabOption"), QStringLiteral("PARTS"));
    ASSERT_EQ(f->currentTabKey(), QStringLiteral("PARTS"));
    // Worked through: 2 times 50 is 100.00, 10 percent off is 10.00, which leaves 90.00, and 7
    // percent GST on that is 6.30. GST is taken on the net amount and not on the line amount.
    type(f, "txtGSTrate", QStringLiteral("7"));
    type(f, "txtQty", QStringLiteral("2"));
    type(f, "txtUnitPrice", QStringLiteral("50"));
    type(f, "txtDiscountRate", QStringLiteral("10"));
    EXPECT_EQ(ctl<QLineEdit>(f, "txtLineAmount")->text(), QStringLiteral("100.00"));
    EXPECT_EQ(ctl<QLineEdit>(f, "txtDiscountAmount")->text(), QStringLiteral("10.00"));
    EXPECT_EQ(ctl<QLineEdit>(f, "txtNetAmount")->text(), QStringLiteral("90.00"));
    EXPECT_EQ(ctl<QLineEdit>(f, "txtGSTamount")->text(), QStringLiteral("6.30"));
    // 9 percent of 90.00 is 8.10. The rate is then put back to 7, so the line is saved with the
    // first figure.
    type(f, "txtGSTrate", QStringLiteral("9"));
    EXPECT_EQ(ctl<QLineEdit>(f, "txtGSTamount")->text(), QStringLiteral("8.10")) << "a new GST rate recomputes";
    type(f, "txtGSTrate", QStringLiteral("7"));
    ctl<LookupCombo>(f, "cboPartsCode")->setEditText(QStringLiteral("PWR-65W"));
    // With the parts tab in front, Save writes a parts line and not the job.
    f->cmdSave();
    // A header row and one line. The texts of the messages are printed on failure, as a refused
    // save explains itself there.
    ASSERT_EQ(ctl<FlexGrid>(f, "grdParts")->Rows(), 2) << messages.texts().join(u'|').toStdString();
    EXPECT_TRUE(ctl<QLineEdit>(f, "txtQty")->text().isEmpty()) << "a saved line leaves the entry fields";

    // The GST rate is not typed again: the 5.95 expected below is 7 percent of 85.00, so the rate
    // outlives the save that empties the entry fields.
    type(f, "txtQty", QStringLiteral("2"));
    type(f, "txtUnitPrice", QStringLiteral("50"));
    type(f, "txtDiscountRate", QStringLiteral("10"));
    // A discount amount typed after the rate wins: 15 is taken off instead of the 10 that the rate
    // gave, leaving 85.00.
    type(f, "txtDiscountAmount", QStringLiteral("15"));
    EXPECT_EQ(ctl<QLineEdit>(f, "txtNetAmount")->text(), QStringLiteral("85.00"));
    EXPECT_EQ(ctl<QLineEdit>(f, "txtGSTamount")->text(), QStringLiteral("5.95"));
    ctl<LookupCombo>(f, "cboPartsCode")->setEditText(QStringLiteral("USB-C-1M"));
    f->cmdSave();
    ASSERT_EQ(ctl<FlexGrid>(f, "grdParts")->Rows(), 3) << messages.texts().join(u'|').toStdString();
    // Both lines are joined into one text in the order of their numbers, so a single comparison
    // covers every amount. The cast fixes two decimals, whatever scale the columns keep.
    EXPECT_EQ(scalar(QStringLiteral("select string_agg(line_amount::numeric(12, 2) || '/' || discount_amount::numeric(12, 2) || '/' "
                                    "|| net_amount::numeric(12, 2) || '/' || gst_amount::numeric(12, 2), ' ' order by "
                                    "line_no) from crm_service_parts where job_no = '%1'")
                         .arg(job)),
              QStringLiteral("100.00/10.00/90.00/6.30 100.00/15.00/85.00/5.95"))
        << "the database keeps exact amounts";
    // 90.00 and 85.00 make 175.00. The GST of 6.30 and 5.95 makes 12.25.
    EXPECT_EQ(ctl<QLineEdit>(f, "txtTotalAmount")->text(), QStringLiteral("175.00")) << "the job's net amounts added";
    EXPECT_EQ(ctl<QLineEdit>(f, "txtGSTtotal")->text(), QStringLiteral("12.25")) << "the job's GST added";

    // Close: the status box shows only what the database answers.
    selectTab(ctl<QTabBar>(f, "tabOption"), QStringLiteral("SERVICE"));
    // The closing values are on the service tab, which has to be chosen again after the parts were
    // entered.
    fillServiceActions(f, QStringLiteral("REPAIRED"));
    // Close asks for confirmation, so the answer is queued before the click.
    messages.answer(Msg::Yes);
    f->cmdCloseJob_Click();
    EXPECT_EQ(ctl<QLineEdit>(f, "txtJobStatus")->text(), QStringLiteral("CLOSED")) << messages.texts().join(u'|').toStdString();
    EXPECT_EQ(scalar(QStringLiteral("select job_status from crm_service_job where job_no = '%1'").arg(job)),
              QStringLiteral("CLOSED"));
    // The repair technician and the start time were only typed on the screen and never saved
    // apart, so finding them stored shows that closing writes them as well.
    EXPECT_EQ(scalar(QStringLiteral("select tech_repair_1 || ' ' || to_char(service_from, 'HH24:MI') from crm_service_job "
                                    "where job_no = '%1'").arg(job)),
              QStringLiteral("TECH02 09:30"));

    // A closed job is refused, by the screen and by the database.
    messages.clear();
    f->cmdCloseJob_Click();
    EXPECT_EQ(messages.lastBox().text, QStringLiteral("Job is already Closed"));
    // Calls the procedure directly, past the screen's own check. It must refuse with -1 and still
    // answer the present status, so that a screen with an old status can correct itself.
    const auto again = Result_Protocol::of(ExecuteSQL(Procedure_Call_Text(QStringLiteral("crm_service_job_close"))
                                                          .arg(QStringLiteral("BETA"), TypeCode::C)
                                                          .arg(job, TypeCode::C)
                                                          .arg(QStringLiteral("SUPER1"), TypeCode::C)));
    EXPECT_EQ(again.SQLstatus, -1);
    EXPECT_EQ(again.text(u"job_status"), QStringLiteral("CLOSED"));
}

TEST_F(ServiceActionEndToEndDbTest, TheClosingCodeCCCancelsAndACancelledJobIsRefused)
{
    // A job of its own, since cancelling cannot be followed by the other steps on the same job.
    const QString job = bookJob();
    auto *f = openJob(job);
    ASSERT_NE(f, nullptr);
    selectTab(ctl<QTabBar>(f, "tabOption"), QStringLiteral("SERVICE"));
    // The only difference from a normal close is the closing code: with "C/C" the same button and
    // the same question end in CANCELLED.
    fillServiceActions(f, QStringLiteral("C/C"));
    messages.answer(Msg::Yes);
    f->cmdCloseJob_Click();
    EXPECT_EQ(ctl<QLineEdit>(f, "txtJobStatus")->text(), QStringLiteral("CANCELLED"));
    EXPECT_EQ(scalar(QStringLiteral("select job_status from crm_service_job where job_no = '%1'").arg(job)),
              QStringLiteral("CANCELLED"));
    messages.clear();
    f->cmdCloseJob_Click();
    // The refusal names the cancelled state, so the screen tells the two final states apart.
    EXPECT_EQ(messages.lastBox().text, QStringLiteral("Job is already Cancelled"));
    // The stored status is read again to show that the second click changed nothing.
    EXPECT_EQ(scalar(QStringLiteral("select job_status from crm_service_job where job_no = '%1'").arg(job)),
              QStringLiteral("CANCELLED"));
}

// Close Job's checks: each missing value stops it with its message, before
// any question; the job stays open and the status box keeps "DATA ENTRY".
TEST_F(ServiceActionEndToEndDbTest, CloseJobChecksStopBeforeAnythingChanges)
{
    const QString job = bookJob();
    auto *f = openJob(job);
    ASSERT_NE(f, nullptr);
    selectTab(ctl<QTabBar>(f, "tabOption"), QStringLiteral("SERVICE"));
    const struct
    {
        // The box that is left empty, and the message expected for it.
        const char *box;
        const char *message;
    } cases[] = {
        {"cboJobClosingCode", "Please assign Job Closing Code"},
        {"cboDefectCode", "Please specify Pre-Repair Observation Code"},
        {"cboRepairCode", "Please specify Repair Action Code"},
        {"txtServiceDate", "Please specify service date"},
        {"cboTechRepair1", "Please specify Repair Technician"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.box);
        // Everything is filled again on each pass, so the one box emptied below is the only value
        // missing and the message can only be about it.
        fillServiceActions(f, QStringLiteral("REPAIRED"));
        // The table mixes two kinds of box. If no combo box has the name, it is a text box and is
        // cleared as one.
        if (auto *combo = f->findChild<QComboBox *>(QString::fromLatin1(c.box)))
            combo->setCurrentIndex(-1);
        else
            ctl<QLineEdit>(f, c.box)->clear();
        messages.clear();
        f->cmdCloseJob_Click();
        // Exactly one box: the check's message, with no confirmation after it. No answer is queued
        // for one either.
        ASSERT_EQ(messages.boxes().size(), 1);
        EXPECT_EQ(messages.lastBox().text, QString::fromLatin1(c.message));
        EXPECT_EQ(ctl<QLineEdit>(f, "txtJobStatus")->text(), QStringLiteral("DATA ENTRY"));
    }
    // Answering No to the question changes nothing either.
    fillServiceActions(f, QStringLiteral("REPAIRED"));
    // Cleared here so that the answer queued next is the one the question gets.
    messages.clear();
    messages.answer(Msg::No);
    f->cmdCloseJob_Click();
    EXPECT_EQ(ctl<QLineEdit>(f, "txtJobStatus")->text(), QStringLiteral("DATA ENTRY"));
    // The defect code was picked on the screen but is still null in the table, shown as "-". So
    // nothing is written before the question is answered with Yes.
    EXPECT_EQ(scalar(QStringLiteral("select job_status || ' ' || coalesce(defect_code, '-') from crm_service_job "
                                    "where job_no = '%1'").arg(job)),
              QStringLiteral("DATA ENTRY -"));
}

TEST_F(ServiceActionEndToEndDbTest, TheSlotInquiryShowsTheJobUnderItsTechnicianAndItsDetail)
{
    // The demo job stands at tomorrow's first time with TECH01; one more job
    // without a technician in the afternoon.
    const QString demoJob = scalar(QStringLiteral("select job_no from crm_service_job where created_by = 'DEMO'"));
    // An empty technician puts the job in the column for unassigned jobs, and its afternoon time
    // keeps it in another row than the demo job.
    const QString unassigned = bookJob(QStringLiteral("14:00 - 16:00"), QString());
    ASSERT_FALSE(unassigned.isEmpty());
    auto *f = open<frmCRMSlotQuery>("frmCRMSlotQuery", "mnuCRMSlotQuery");
    ASSERT_NE(f, nullptr);
    pick(f, "cboDepartment", QStringLiteral("CS"));
    // The same day that bookJob() uses, so both jobs fall on the date shown.
    f->setApptDate(QDate::currentDate().addDays(1));
    auto *grid = ctl<FlexGrid>(f, "grdSlot");
    // The times are in column 1, unassigned jobs in column 2, and the technicians follow from
    // column 3. The two header rows give the district above and the technician's code below.
    ASSERT_EQ(grid->Cols(), 5) << "two active technicians: five columns";
    EXPECT_EQ(grid->TextMatrix(1, 3), QStringLiteral("TECH01"));
    EXPECT_EQ(grid->TextMatrix(0, 3), QStringLiteral("CENTRAL"));
    EXPECT_EQ(grid->TextMatrix(1, 4), QStringLiteral("TECH02"));
    // The number of times is read from the database, so the check still holds when the demo data
    // gets more of them.
    const int times = scalar(QStringLiteral("select count(*) from crm_appt_time where department = 'CS'")).toInt();
    ASSERT_EQ(grid->Rows(), 2 + times) << "one row per appointment time under two header rows";
    // Finds the row of a time, starting below the two header rows. It gives -1 when the time is
    // not listed, which the checks that the row is above 1 turn into a failure before the grid is
    // read with it.
    auto rowOf = [grid](const QString &time) {
        for (int r = 2; r < grid->Rows(); ++r)
            if (grid->TextMatrix(r, 1) == time)
                return r;
        return -1;
    };
    const int morning = rowOf(QStringLiteral("09:00 - 11:00")), afternoon = rowOf(QStringLiteral("14:00 - 16:00"));
    ASSERT_GT(morning, 1);
    ASSERT_GT(afternoon, 1);
    // A cell holds the client and the job number with a bar between them. The same text is passed
    // on to the detail screen.
    const QString cell = QStringLiteral("BETA | ") + demoJob;
    EXPECT_EQ(grid->TextMatrix(morning, 3), cell) << "the job stands under its technician, whose code carries no tab";
    EXPECT_EQ(grid->TextMatrix(afternoon, 2), QStringLiteral("BETA | ") + unassigned) << "no technician: UNASSIGNED";
    // Nothing is left over: both jobs found a row for their time and a column for their
    // technician.
    EXPECT_TRUE(f->unplacedJobs().isEmpty());

    // Clicking a job's cell does two things: it puts the text in the job box and opens the detail
    // as a screen of its own, which is looked up among the open forms.
    f->grdSlot_Click(morning, 3);
    EXPECT_EQ(ctl<QLineEdit>(f, "txtJobNo")->text(), cell);
    auto *detail = qobject_cast<frmCRMJobQuery *>(findOpenForm(QStringLiteral("frmCRMJobQuery")));
    ASSERT_NE(detail, nullptr);
    EXPECT_EQ(detail->jobText(), cell);
    // The detail must show the values of the job clicked and not just its number.
    EXPECT_EQ(ctl<QLineEdit>(detail, "txtTechnician")->text(), QStringLiteral("TECH01"));
    EXPECT_EQ(ctl<QLineEdit>(detail, "txtAppointmentFrom")->text(), QStringLiteral("09:00 - 11:00"));
    EXPECT_EQ(ctl<QLineEdit>(detail, "txtAppointmentDate")->text(), shortDateText(QDate::currentDate().addDays(1)));

    // A cell without a job closes the detail.
    f->grdSlot_Click(afternoon, 4);
    // Qt's processEvents() does not by itself deliver deferred deletions, so they are sent first.
    // Otherwise the closed detail could still be found among the open forms.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
    EXPECT_EQ(findOpenForm(QStringLiteral("frmCRMJobQuery")), nullptr);
}

TEST_F(ServiceActionEndToEndDbTest, AStaffMemberAndAServiceCodeAreKept)
{
    auto *f = open<frmCRMspecificParameter>("frmCRMspecificParameter", "mnuCRMspecificParameter");
    ASSERT_NE(f, nullptr);
    // Choosing the option alone fills the list; no separate load is called here.
    f->chooseOption(QStringLiteral("SERVICE STAFF"));
    auto *grid = ctl<FlexGrid>(f, "Grid");
    // One header row and the two technicians.
    ASSERT_EQ(grid->Rows(), 3) << "the service staff are listed at once";
    EXPECT_EQ(grid->TextMatrix(1, 0), QStringLiteral("TECH01"));
    EXPECT_EQ(grid->TextMatrix(1, 4), QStringLiteral("CENTRAL"));

    // A check stops the save before any call.
    messages.clear();
    // Nothing has been entered yet, so the first check, the one on the staff code, must answer.
    f->cmdSave();
    EXPECT_EQ(messages.lastBox().text, QStringLiteral("Please input staff code / NRIC"));

    // A new code, so the save adds a record and the list grows by one row.
    ctl<QLineEdit>(f, "txtPersonnelCode")->setText(QStringLiteral("TECH05"));
    ctl<QLineEdit>(f, "txtPersonnelName")->setText(QStringLiteral("Ong Bee Lian"));
    pick(f, "cboStaffDepartment", QStringLiteral("CS"));
    pick(f, "cboJobTitle", QStringLiteral("TECHNICIAN"));
    pick(f, "cboStaffStatus", QStringLiteral("ACTIVE"));
    pick(f, "cboDistrict", QStringLiteral("WEST"));
    ctl<QLineEdit>(f, "txtBlock")->setText(QStringLiteral("8"));
    ctl<QLineEdit>(f, "txtUnit")->setText(QStringLiteral("#02-01"));
    // The country is typed as text and not picked from a list, so this also covers a value that is
    // entered by hand.
    ctl<QComboBox>(f, "cboCountry")->setEditText(QStringLiteral("SG"));
    messages.clear();
    f->cmdSave();
    EXPECT_FALSE(lastBoxIsError()) << messages.texts().join(u'|').toStdString();
    // The address parts are read from the table itself, each in its own column, so a value saved
    // under the wrong one would show.
    EXPECT_EQ(scalar(QStringLiteral("select department || ' ' || district || ' ' || block_no || ' ' || unit_no || ' ' "
                                    "|| country from employee where personnel_code = 'TECH05'")),
              QStringLiteral("CS WEST 8 #02-01 SG"));
    ASSERT_EQ(grid->Rows(), 4) << "the list is reloaded";

    // Picking the row reads the record back, the country included.
    f->cmdClear();
    // The new row is searched for by its code, starting below the header, so the order of the list
    // does not matter. If it is missing, the loop ends at the row count and the assertion stops
    // the test.
    int row = 1;
    while (row < grid->Rows() && grid->TextMatrix(row, 0) != QLatin1String("TECH05"))
        ++row;
    ASSERT_LT(row, grid->Rows());
    // Grid_Click() takes no row, so the current row has to be set before it is called.
    grid->setRow(row);
    f->Grid_Click();
    // The boxes were cleared before the click, so what they show now was read from the stored
    // record and not left over from typing.
    EXPECT_EQ(ctl<QLineEdit>(f, "txtPersonnelName")->text(), QStringLiteral("Ong Bee Lian"));
    EXPECT_EQ(ctl<QComboBox>(f, "cboDistrict")->currentText(), QStringLiteral("WEST"));
    EXPECT_EQ(ctl<QComboBox>(f, "cboCountry")->currentText(), QStringLiteral("SG"));
    EXPECT_EQ(ctl<QLineEdit>(f, "txtUnit")->text(), QStringLiteral("#02-01"));

    // A department the group does not serve is refused as an error.
    const auto refused = Result_Protocol::of(ExecuteSQL(QStringLiteral(
        "hrm_personnel_profile_update 'TECH06', 'X', 'FIN', 'TECHNICIAN', NULL, 'ACTIVE', NULL, NULL, NULL, NULL, NULL, "
        "NULL, NULL, NULL, NULL, NULL, 'SUPER1'")));
    // The call bypasses the screen, so the refusal is the procedure's own: FIN is not a department
    // it accepts here.
    EXPECT_EQ(refused.SQLstatus, -1);
    EXPECT_EQ(refused.sqlmsg, QStringLiteral("Error! Invalid department."));

    // A defect code of the customer service department.
    f->chooseOption(QStringLiteral("SERVICE CODE - DEFECT"));
    // The service codes belong to a department, so it is chosen before they are loaded.
    auto *dept = ctl<QComboBox>(f, "cboServiceDepartment");
    dept->setCurrentIndex(dept->findText(QStringLiteral("CS")));
    f->codePage()->Load_Service_Codes();
    // The count is taken after the load and before the save, and the check below needs just one
    // row more. The test therefore does not depend on how many demo codes there are.
    const int before = grid->Rows();
    ASSERT_GE(before, 3) << "the demo defect codes are listed";
    ctl<QLineEdit>(f, "txtServiceCode")->setText(QStringLiteral("WET"));
    ctl<QLineEdit>(f, "txtServiceDescription")->setText(QStringLiteral("Water damage"));
    pick(f, "cboCategory", QStringLiteral("ELECTRICAL"));
    messages.clear();
    f->cmdSave();
    EXPECT_FALSE(lastBoxIsError()) << messages.texts().join(u'|').toStdString();
    EXPECT_EQ(grid->Rows(), before + 1);
    // The type and the department are part of the condition, so the code must have been saved
    // under the option and the department chosen on the screen.
    EXPECT_EQ(scalar(QStringLiteral("select description || ' ' || category from crm_service_code "
                                    "where code_type = 'DEFECT' and department = 'CS' and service_code = 'WET'")),
              QStringLiteral("Water damage ELECTRICAL"));
    // The list shows the category it keeps, so picking the row and saving again sends it back.
    QString listed;
    // Looks the new code up by its text. If it is not in the list, `listed` stays empty and the
    // comparison fails.
    for (int r = 0; r < grid->Rows(); ++r)
        if (grid->TextMatrix(r, 0) == QStringLiteral("WET"))
            listed = grid->TextMatrix(r, 2);
    EXPECT_EQ(listed, QStringLiteral("ELECTRICAL"));
}

} // namespace
