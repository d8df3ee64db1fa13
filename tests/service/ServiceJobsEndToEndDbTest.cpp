// Service jobs on the real database through the service request screen's
// own routines: the demo consumer's warranty gets a job booked in tomorrow's
// slot with two technicians (the slot's free count drops), a full slot
// refuses the next booking, the job takes two parts lines with discount and
// GST worked out exactly, and "Close Job" closes it; a second job is
// cancelled with the closing code "C/C" and gives its slot back.
#include "service/ProcedureCRM.h"
#include "service/ServiceRequestJobPage.h"
#include "service/ServicePartsAmounts.h"
#include "service/ServiceRequestPartsPage.h"
#include "service/frmCRMServiceRequest.h"

#include "core/DateBoxes.h"
#include "core/FlexGrid.h"
#include "core/LookupCombo.h"
#include "core/Messages.h"
#include "core/ScreenFramework.h"
#include "pickers/ListHelpers.h"
#include "pickers/PickerSession.h"
#include "session/SessionGlobals.h"
#include "support/NamedControl.h"
#include "support/SignedOnDbFixture.h"
#include "support/TestMainFrame.h"
#include "support/UiDriver.h"

#include <QCoreApplication>
#include <QDate>
#include <QLineEdit>
#include <QTabBar>
#include <QTest>
#include <QTextEdit>

using namespace wms;
using namespace wms::test;

namespace {

class ServiceJobsDbTest : public SignedOnDbTest
{
protected:
    void SetUp() override
    {
        SignedOnDbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        session.User_Group = QStringLiteral("ADMINISTRATORS");
        session.AccessLvl = 50;
        signOnSession(QStringLiteral("ADMIN"), QString());
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(testDb->grantOption(QStringLiteral("ADMINISTRATORS"), QStringLiteral("mnuCRMServiceRequest")));
        // The department's two technicians (kept by the service staff screen).
        ASSERT_TRUE(testDb->adminExec(QStringLiteral(
            "insert into employee (company_code, employee_code, employee_name, department, status) values "
            "('VANTREL', 'TECH01', 'Tech One', 'CS', 'ACTIVE'), ('VANTREL', 'TECH02', 'Tech Two', 'CS', 'ACTIVE') "
            "on conflict (company_code, employee_code) do update set department = 'CS', status = 'ACTIVE'")));
        // Tomorrow offers two slots, one of them taken by the demo job.
        ASSERT_TRUE(testDb->adminExec(QStringLiteral(
            "update crm_appt_slot set daily_max = 2 where department = 'CS' and appt_date = current_date + 1")));
        Globals().GST_Percent = Decimal(7);
        pickers::setSessionValuesForTest({});
        pickers::setCurrentClient(QStringLiteral("BETA"));
        frame = std::make_unique<TestMainFrame>();
        frame->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(frame.get()));
        form = dynamic_cast<frmCRMServiceRequest *>(Open_Screen(QStringLiteral("frmCRMServiceRequest"),
                                                                QStringLiteral("mnuCRMServiceRequest"),
                                                                QStringLiteral("Test"), QString()));
        QCoreApplication::processEvents();
        ASSERT_NE(form, nullptr);
        // The demo consumer and the warranty of its power adapter.
        form->Load_Consumer(QStringLiteral("C00000001"));
        form->cmdGet();
        auto *warranties = ctl<FlexGrid>(form, "grdWarranty");
        const int row = findGridRow(warranties, 0, QStringLiteral("W00000001"));
        ASSERT_GT(row, 0);
        form->grdWarranty_Click(row);
        ASSERT_EQ(ctl<LookupCombo>(form, "cboDepartment")->currentText(), QStringLiteral("CS"));
    }

    void TearDown() override
    {
        frame.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        SignedOnDbTest::TearDown();
    }

    // Tomorrow's free slots as the Complaint tab's slot grid shows them.
    QString freeTomorrow()
    {
        auto *slotGrid = ctl<FlexGrid>(form, "grdApptSlot");
        const int row = findGridRow(slotGrid, 0, shortDateText(QDate::currentDate().addDays(1)));
        return row > 0 ? slotGrid->TextMatrix(row, 4) : QStringLiteral("no row");
    }

    // A new job for tomorrow's first time with the technicians given.
    void fillNewJob(const QString &tech1, const QString &tech2)
    {
        chooseTab(ctl<QTabBar>(form, "tabOption"), QStringLiteral("JOB"));
        form->cmdClear();
        ctl<QLineEdit>(form, "txtApptDate")->setText(shortDateText(QDate::currentDate().addDays(1)));
        ASSERT_TRUE(Find_In_List(QStringLiteral("09:00 - 11:00"), ctl<LookupCombo>(form, "cboApptTime")));
        if (!tech1.isEmpty())
            pickTechnician("cboTechAssign1", tech1);
        if (!tech2.isEmpty())
            pickTechnician("cboTechAssign2", tech2);
        ctl<QTextEdit>(form, "txtSymptom")->setPlainText(QStringLiteral("No power"));
    }

    // Picks a technician of the department's staff list (the list the staff
    // screen's reading fills; the technician stands in it alone when that
    // reading is not there).
    void pickTechnician(const char *box, const QString &code)
    {
        auto *combo = ctl<LookupCombo>(form, box);
        if (!Find_In_List(code, combo))
            setOnlyItem(combo, code);
    }

    QString lastBox() const { return messages.texts().isEmpty() ? QString() : messages.texts().constLast(); }

    std::unique_ptr<TestMainFrame> frame;
    frmCRMServiceRequest *form = nullptr;
};

TEST_F(ServiceJobsDbTest, ABookingTakesASlotAndAFullSlotRefusesTheNext)
{
    chooseTab(ctl<QTabBar>(form, "tabOption"), QStringLiteral("JOB"));
    form->jobPage()->Load_Appointment_Slots(QDate::currentDate());
    EXPECT_EQ(freeTomorrow(), QStringLiteral("1"));

    fillNewJob(QStringLiteral("TECH01"), QStringLiteral("TECH02"));
    form->cmdSave();
    const QString job = form->jobPage()->jobNo();
    ASSERT_TRUE(job.startsWith(u'J')) << lastBox().toStdString();
    EXPECT_EQ(ctl<QLineEdit>(form, "txtJobStatus")->text(), QStringLiteral("DATA ENTRY"));
    EXPECT_EQ(scalar(QStringLiteral("select tech_assign_1 || ',' || tech_assign_2 || ',' || appt_date::text "
                                    "from crm_service_job where job_no = '%1'").arg(job)),
              QStringLiteral("TECH01,TECH02,") + QDate::currentDate().addDays(1).toString(Qt::ISODate));
    form->jobPage()->Load_Appointment_Slots(QDate::currentDate());
    EXPECT_EQ(freeTomorrow(), QStringLiteral("0")) << "the booking took the last free slot";

    // The next booking of the full day is refused, as an error, and books nothing.
    fillNewJob(QStringLiteral("TECH02"), QString());
    messages.clear();
    form->cmdSave();
    EXPECT_TRUE(form->jobPage()->jobNo().isEmpty());
    EXPECT_TRUE(lastBox().contains(QStringLiteral("fully booked"))) << lastBox().toStdString();
    ASSERT_FALSE(messages.boxes().isEmpty());
    EXPECT_NE(messages.boxes().constLast().style & Msg::Critical, 0) << "a refusal shows as an error";
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from crm_service_job where department = 'CS' "
                                    "and appt_date = current_date + 1")),
              QStringLiteral("2"));
}

TEST_F(ServiceJobsDbTest, PartsLinesAreExactAndCloseJobClosesIt)
{
    fillNewJob(QStringLiteral("TECH01"), QStringLiteral("TECH02"));
    form->cmdSave();
    const QString job = form->jobPage()->jobNo();
    ASSERT_FALSE(job.isEmpty()) << lastBox().toStdString();

    // Two lines: one discounted by rate, one by a typed amount; GST 7 %.
    chooseTab(ctl<QTabBar>(form, "tabOption"), QStringLiteral("PARTS"));
    ASSERT_EQ(form->currentTabKey(), QStringLiteral("PARTS"));
    auto type = [this](const char *box, const QString &text) {
        auto *b = ctl<QLineEdit>(form, box);
        b->setText(text);
        emit b->textEdited(text);
    };
    ctl<LookupCombo>(form, "cboPartsCode")->setEditText(QStringLiteral("PWR-CABLE"));
    type("txtQty", QStringLiteral("2"));
    type("txtUnitPrice", QStringLiteral("50"));
    type("txtDiscountRate", QStringLiteral("10"));
    EXPECT_EQ(ctl<QLineEdit>(form, "txtGSTamount")->text(), centsShown(630));
    ASSERT_TRUE(form->partsPage()->cmdPartsAdd_Click()) << lastBox().toStdString();
    ctl<LookupCombo>(form, "cboPartsCode")->setEditText(QStringLiteral("LABOUR"));
    type("txtQty", QStringLiteral("3"));
    type("txtUnitPrice", QStringLiteral("12.5"));
    type("txtDiscountAmount", QStringLiteral("2.5"));
    ASSERT_TRUE(form->partsPage()->cmdPartsAdd_Click()) << lastBox().toStdString();
    EXPECT_EQ(scalar(QStringLiteral("select string_agg(concat_ws(':', line_no, item_no, line_amount, discount_amount, "
                                    "net_amount, gst_amount), ',' order by line_no) from crm_service_parts "
                                    "where job_no = '%1'").arg(job)),
              QStringLiteral("1:PWR-CABLE:100.00:10.00:90.00:6.30,2:LABOUR:37.50:2.50:35.00:2.45"));
    EXPECT_EQ(ctl<FlexGrid>(form, "grdParts")->Rows(), 3);

    // The service result, then Close Job: the status is the database's answer.
    chooseTab(ctl<QTabBar>(form, "tabOption"), QStringLiteral("SERVICE"));
    ASSERT_TRUE(Find_In_List(QStringLiteral("CABLE"), ctl<LookupCombo>(form, "cboDefectCode")));
    ASSERT_TRUE(Find_In_List(QStringLiteral("REPLACE"), ctl<LookupCombo>(form, "cboRepairCode")));
    pickTechnician("cboTechRepair1", QStringLiteral("TECH01"));
    ASSERT_TRUE(Find_In_List(QStringLiteral("REPAIRED"), ctl<LookupCombo>(form, "cboJobClosingCode")));
    ctl<QLineEdit>(form, "txtServiceDate")->setText(shortDateText(QDate::currentDate()));
    ctl<QLineEdit>(form, "txtServiceFrom")->setText(QStringLiteral("09:15"));
    ctl<QLineEdit>(form, "txtServiceTo")->setText(QStringLiteral("10:05"));
    messages.answer(Msg::Yes); // "Confirm close job?"
    form->jobPage()->cmdCloseJob_Click();
    EXPECT_EQ(ctl<QLineEdit>(form, "txtJobStatus")->text(), QStringLiteral("CLOSED")) << lastBox().toStdString();
    EXPECT_EQ(scalar(QStringLiteral("select job_status || '/' || to_char(service_from, 'HH24:MI') from crm_service_job "
                                    "where job_no = '%1'").arg(job)),
              QStringLiteral("CLOSED/09:15"));

    // A closed job takes no further save or line.
    messages.clear();
    chooseTab(ctl<QTabBar>(form, "tabOption"), QStringLiteral("JOB"));
    form->cmdSave();
    EXPECT_TRUE(lastBox().startsWith(QStringLiteral("Job is already Closed"))) << lastBox().toStdString();
    EXPECT_EQ(ctl<QLineEdit>(form, "txtJobStatus")->text(), QStringLiteral("CLOSED"));
}

TEST_F(ServiceJobsDbTest, CancellingWithCCGivesTheSlotBack)
{
    fillNewJob(QStringLiteral("TECH01"), QString());
    form->cmdSave();
    const QString job = form->jobPage()->jobNo();
    ASSERT_FALSE(job.isEmpty()) << lastBox().toStdString();
    chooseTab(ctl<QTabBar>(form, "tabOption"), QStringLiteral("SERVICE"));
    ASSERT_TRUE(Find_In_List(QStringLiteral("CABLE"), ctl<LookupCombo>(form, "cboDefectCode")));
    ASSERT_TRUE(Find_In_List(QStringLiteral("REPLACE"), ctl<LookupCombo>(form, "cboRepairCode")));
    pickTechnician("cboTechRepair1", QStringLiteral("TECH01"));
    ASSERT_TRUE(Find_In_List(QStringLiteral("C/C"), ctl<LookupCombo>(form, "cboJobClosingCode")));
    ctl<QLineEdit>(form, "txtServiceDate")->setText(shortDateText(QDate::currentDate()));
    messages.answer(Msg::Yes);
    form->jobPage()->cmdCloseJob_Click();
    EXPECT_EQ(ctl<QLineEdit>(form, "txtJobStatus")->text(), QStringLiteral("CANCELLED")) << lastBox().toStdString();
    chooseTab(ctl<QTabBar>(form, "tabOption"), QStringLiteral("JOB"));
    form->jobPage()->Load_Appointment_Slots(QDate::currentDate());
    EXPECT_EQ(freeTomorrow(), QStringLiteral("1"));
}

} // namespace
