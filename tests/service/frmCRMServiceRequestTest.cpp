// The service request screen over the recording database: the tab guards
// along the chain consumer, warranty, job; coming back to the screen keeps
// what was typed; the parts line's figures follow the typed values exactly
// (the GST rate too) and a refused line stays; the job save's refusal shows
// as an error.
#include "service/ProcedureCRM.h"
#include "service/ServiceRequestJobPage.h"
#include "service/ServiceRequestPartsPage.h"
#include "service/ServicePartsAmounts.h"
#include "service/frmCRMServiceRequest.h"

#include "core/FlexGrid.h"
#include "core/Screen.h"
#include "core/LookupCombo.h"
#include "core/Messages.h"
#include "session/SessionGlobals.h"
#include "support/NamedControl.h"
#include "support/ScreenFixture.h"
#include "support/UiDriver.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTabBar>

#include <gtest/gtest.h>

using namespace wms;
using namespace wms::test;

namespace {

// Another screen to put in front of the service request screen.
class OtherScreen : public Screen
{
public:
    OtherScreen() { setObjectName(QStringLiteral("frmOther")); }
};

// Every test starts with the service request screen open, no consumer chosen and the GST rate at
// 7. The tests then prepare database answers, drive the form through its named controls and read
// back the recorded calls and message boxes.
class ServiceRequestTest : public ScreenFixture
{
protected:
    void SetUp() override
    {
        ScreenFixture::SetUp();
        // The chosen consumer lives outside the form and is shared between screens. An empty
        // screen loads it when activated, so a number left by another test would fill this one.
        Current_CRM_Customer().clear();
        // The parts figures are worked out from this rate: 7% of a net 90.00 gives the 6.30
        // expected below.
        Globals().GST_Percent = Decimal(7);
        form = open<frmCRMServiceRequest>(QStringLiteral("frmCRMServiceRequest"), QStringLiteral("mnuCRMServiceRequest"));
        // A fatal failure in SetUp makes GoogleTest skip the test body, so the tests can use form
        // without checking it again.
        ASSERT_NE(form, nullptr);
    }
    void TearDown() override
    {
        Current_CRM_Customer().clear();
        ScreenFixture::TearDown();
    }

    void answerConsumer(const QString &number, const QString &name)
    {
        // The values are matched to the column names by position, so both lists must keep the same
        // order and length. The answer has to be in place before the form loads a consumer.
        db.answer(QStringLiteral("crm_customer_master_get"),
                  {QStringLiteral("cust_no"), QStringLiteral("nric"), QStringLiteral("cust_name"),
                   QStringLiteral("Street"), QStringLiteral("Country"), QStringLiteral("district")},
                  {{number, QStringLiteral("S1234567D"), name, QStringLiteral("ORCHARD ROAD"), QStringLiteral("SG"),
                    QString()}});
    }

    // Types into a box as the user does (the change handlers run).
    void type(const char *box, const QString &text)
    {
        auto *b = ctl<QLineEdit>(form, box);
        b->setText(text);
        // QLineEdit::setText raises textChanged but not textEdited, which Qt keeps for edits by
        // the user. Without this emit, handlers connected to textEdited would not run and the
        // parts figures could stay as they were.
        emit b->textEdited(text);
    }

    // Another screen comes to the front, then the service request screen again.
    void activateAgain()
    {
        QMdiArea *area = mainFrame()->mdiArea();
        auto *other = new OtherScreen;
        // The MDI area takes over the new window, so nothing is deleted here.
        QMdiSubWindow *sub = area->addSubWindow(other);
        sub->show();
        area->setActiveSubWindow(sub);
        // Events are processed after each switch so that the form has really lost the front before
        // it gets it back; activating a window that is still active would raise no new activation.
        QCoreApplication::processEvents();
        area->setActiveSubWindow(form->subWindow());
        QCoreApplication::processEvents();
    }

    // The figure of a box as cents (the box shows it with the workstation's separator).
    static QString shownCents(qint64 cents) { return centsShown(cents); }

    // Set by SetUp for each test; GoogleTest builds a new fixture object per test, so it never
    // carries over.
    frmCRMServiceRequest *form = nullptr;
};

// SERVICE needs a job and a job needs a warranty, so the two messages arrive in that order as the
// choice falls back step by step to CONSUMER. The texts are compared exactly, including the double
// space after Job.
TEST_F(ServiceRequestTest, TabsChosenTooEarlySayWhatIsMissingAndFallBack)
{
    messages.clear();
    chooseTab(ctl<QTabBar>(form, "tabOption"), QStringLiteral("SERVICE"));
    EXPECT_EQ(messages.texts(), (QStringList{QStringLiteral("Please select Job  to process"),
                                              QStringLiteral("Please select Warranty to process")}));
    EXPECT_EQ(form->currentTabKey(), QStringLiteral("CONSUMER"));
    // isVisibleTo asks whether the frame would show if the form did, so the check does not depend
    // on the form itself being on display.
    EXPECT_TRUE(ctl<QGroupBox>(form, "fraCustomer")->isVisibleTo(form));
    EXPECT_FALSE(ctl<QGroupBox>(form, "fraService")->isVisibleTo(form));

    messages.clear();
    chooseTab(ctl<QTabBar>(form, "tabOption"), QStringLiteral("HISTORY"));
    // HISTORY depends on the warranty alone, so the job message must not appear here.
    EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("Please select Warranty to process")});
    EXPECT_EQ(form->currentTabKey(), QStringLiteral("CONSUMER"));
}

TEST_F(ServiceRequestTest, ComingBackToTheScreenKeepsWhatWasTyped)
{
    answerConsumer(QStringLiteral("C1"), QStringLiteral("TAN AH KOW"));
    form->Load_Consumer(QStringLiteral("C1"));
    ASSERT_EQ(ctl<QLineEdit>(form, "txtName")->text(), QStringLiteral("TAN AH KOW"));
    // The answered row has no email column, so this text exists only in the box and a reload could
    // not bring it back.
    ctl<QLineEdit>(form, "txtEmail")->setText(QStringLiteral("tan@example.com"));
    // Another screen chose another consumer meanwhile.
    Current_CRM_Customer() = QStringLiteral("C2");
    // Load_Consumer above already read the consumer once; clearing the record makes the last check
    // count only reads caused by the activation.
    db.clearCalls();
    activateAgain();
    // If the activation never reached the screen, the checks below would pass without proving
    // anything. This recorded call is the evidence that it did.
    ASSERT_FALSE(db.callsTo(QStringLiteral("user_login_history_update")).isEmpty()) << "the screen was activated again";

    EXPECT_EQ(ctl<QLineEdit>(form, "txtEmail")->text(), QStringLiteral("tan@example.com"));
    EXPECT_EQ(ctl<QLineEdit>(form, "txtName")->text(), QStringLiteral("TAN AH KOW"));
    EXPECT_EQ(form->consumerNo(), QStringLiteral("C1"));
    EXPECT_TRUE(db.callsTo(QStringLiteral("crm_customer_master_get")).isEmpty());
}

// The opposite case to the one above: the form holds no consumer, so there is nothing to lose. The
// shared number is set after SetUp opened the screen, which leaves the second activation to pick
// it up.
TEST_F(ServiceRequestTest, AnEmptyScreenTakesTheConsumerChosenElsewhere)
{
    answerConsumer(QStringLiteral("C2"), QStringLiteral("LIM MEI LING"));
    Current_CRM_Customer() = QStringLiteral("C2");
    activateAgain();
    EXPECT_EQ(form->consumerNo(), QStringLiteral("C2"));
    EXPECT_EQ(ctl<QLineEdit>(form, "txtName")->text(), QStringLiteral("LIM MEI LING"));
}

TEST_F(ServiceRequestTest, PartsFiguresFollowTheTypedValuesAndTheGSTRate)
{
    type("txtQty", QStringLiteral("2"));
    type("txtUnitPrice", QStringLiteral("50"));
    type("txtDiscountRate", QStringLiteral("10"));
    // 2 x 50 is 100.00; 10% off is 10.00, leaving 90.00 net, and 7% GST on the net is 6.30.
    EXPECT_EQ(ctl<QLineEdit>(form, "txtLineAmount")->text(), shownCents(10000));
    EXPECT_EQ(ctl<QLineEdit>(form, "txtDiscountAmount")->text(), shownCents(1000));
    EXPECT_EQ(ctl<QLineEdit>(form, "txtNetAmount")->text(), shownCents(9000));
    EXPECT_EQ(ctl<QLineEdit>(form, "txtGSTamount")->text(), shownCents(630));

    // A typed discount stands for the rate's; the GST rate alone recomputes the GST.
    type("txtDiscountAmount", QStringLiteral("20"));
    // 100.00 less the typed 20.00 is 80.00, and 7% of that is 5.60. The rate box stays at 10: it
    // is not worked back from the typed amount.
    EXPECT_EQ(ctl<QLineEdit>(form, "txtNetAmount")->text(), shownCents(8000));
    EXPECT_EQ(ctl<QLineEdit>(form, "txtGSTamount")->text(), shownCents(560));
    EXPECT_EQ(ctl<QLineEdit>(form, "txtDiscountRate")->text(), QStringLiteral("10"));
    type("txtGSTrate", QStringLiteral("9"));
    // 9% of 80.00 is 7.20. Had the rate change brought back the 10% discount, the net would be
    // 90.00 and the GST 8.10.
    EXPECT_EQ(ctl<QLineEdit>(form, "txtGSTamount")->text(), shownCents(720));
    EXPECT_TRUE(ctl<QLineEdit>(form, "txtGSTamount")->isReadOnly()) << "the GST amount is worked out, not typed";

    // Three times 12.5 keeps its cents (the display's rounding carries into nothing).
    type("txtQty", QStringLiteral("3"));
    type("txtUnitPrice", QStringLiteral("12.5"));
    EXPECT_EQ(ctl<QLineEdit>(form, "txtLineAmount")->text(), shownCents(3750));
    // 10% of 37.50 is 3.75, so the 20.00 typed earlier no longer holds once the quantity and price
    // are retyped.
    EXPECT_EQ(ctl<QLineEdit>(form, "txtDiscountAmount")->text(), shownCents(375)) << "the rate again, after the quantity changed";
}

TEST_F(ServiceRequestTest, AQuantityThatIsNoNumberIsNotSentAndARefusedLineStays)
{
    type("txtQty", QStringLiteral("2x"));
    type("txtUnitPrice", QStringLiteral("50"));
    // The digit in front of the x must not be taken as a quantity of 2, which would show 100.00;
    // the amount stays empty.
    EXPECT_TRUE(ctl<QLineEdit>(form, "txtLineAmount")->text().isEmpty());
    db.clearCalls();
    EXPECT_FALSE(form->partsPage()->cmdPartsAdd_Click());
    EXPECT_TRUE(db.callsTo(QStringLiteral("crm_service_parts_update")).isEmpty());

    // Only the quantity is corrected. The price of 50 is still in its box from before, and the
    // call below must carry it.
    type("txtQty", QStringLiteral("2"));
    db.answerStatus(QStringLiteral("crm_service_parts_update"), -1, QStringLiteral("Job is already Closed"));
    messages.clear();
    EXPECT_FALSE(form->partsPage()->cmdPartsAdd_Click());
    // Fatal on purpose: first() on the next line must not be called on an empty list.
    ASSERT_EQ(db.callsTo(QStringLiteral("crm_service_parts_update")).size(), 1);
    const QStringList sent = literalsOf(db.callsTo(QStringLiteral("crm_service_parts_update")).first());
    // The arguments are checked by position: 5 is the quantity, 6 the unit price and 11 the
    // discount amount. A change to the order of the procedure's parameters has to be followed
    // here.
    EXPECT_EQ(sent.value(5), QStringLiteral("2"));
    EXPECT_EQ(sent.value(6), QStringLiteral("50"));
    EXPECT_EQ(sent.value(11), QStringLiteral("NULL")) << "no discount typed: the database takes the rate's";
    EXPECT_EQ(messages.texts().value(0), QStringLiteral("Job is already Closed"));
    // The style combines several flags, so the critical one is tested by its bit and not by
    // equality.
    EXPECT_NE(messages.boxes().value(0).style & Msg::Critical, 0);
    EXPECT_EQ(ctl<QLineEdit>(form, "txtQty")->text(), QStringLiteral("2")) << "the refused line stays to be put right";
}

// The job tab opens only at the end of the chain, so the test loads a consumer, lists its
// warranties and picks one before it can save a job.
TEST_F(ServiceRequestTest, ARefusedJobSaveShowsAsAnErrorAndKeepsTheDatabasesStatus)
{
    answerConsumer(QStringLiteral("C1"), QStringLiteral("TAN AH KOW"));
    form->Load_Consumer(QStringLiteral("C1"));
    db.answer(QStringLiteral("crm_warranty_customer_get"),
              {QStringLiteral("warranty_no"), QStringLiteral("Item_No")}, {{QStringLiteral("W1"), QStringLiteral("PWR")}});
    ctl<LookupCombo>(form, "cboClient")->setEditText(QStringLiteral("BETA"));
    form->Load_Warranty_List();
    // Grid rows are counted from 1 for the data here: row 1 is the first warranty answered.
    form->grdWarranty_Click(1);
    ASSERT_EQ(form->warrantyNo(), QStringLiteral("W1"));
    chooseTab(ctl<QTabBar>(form, "tabOption"), QStringLiteral("JOB"));
    ASSERT_EQ(form->currentTabKey(), QStringLiteral("JOB"));
    ctl<LookupCombo>(form, "cboApptTime")->setEditText(QStringLiteral("09:00 - 11:00"));
    // The refusal carries a null job number and a null job status. The save must not copy them to
    // the screen: the status has to remain DATA ENTRY and not turn blank.
    db.answer(QStringLiteral("crm_service_history_update"),
              {QStringLiteral("SQLstatus"), QStringLiteral("sqlmsg"), QStringLiteral("sqlmsg2"), QStringLiteral("job_no"),
               QStringLiteral("job_status")},
              {{-1, QStringLiteral("Error! Appointment slots of CS are fully booked."), QString(), QVariant(), QVariant()}});
    messages.clear();
    EXPECT_FALSE(form->jobPage()->Save_Service_Job());
    // One box only: the refusal must not be followed by a second message.
    ASSERT_EQ(messages.boxes().size(), 1);
    EXPECT_NE(messages.boxes().first().style & Msg::Critical, 0);
    EXPECT_TRUE(form->jobPage()->jobNo().isEmpty());
    EXPECT_EQ(form->jobPage()->jobStatus(), QStringLiteral("DATA ENTRY"));
}

} // namespace

namespace {

// Clicking a warranty resets the job only when the warranty changes. Clicking the current one
// again must leave the job on screen alone.
TEST_F(ServiceRequestTest, AnotherWarrantyStartsANewJob)
{
    answerConsumer(QStringLiteral("C1"), QStringLiteral("TAN AH KOW"));
    form->Load_Consumer(QStringLiteral("C1"));
    db.answer(QStringLiteral("crm_warranty_customer_get"), {QStringLiteral("warranty_no"), QStringLiteral("Item_No")},
              {{QStringLiteral("W1"), QStringLiteral("PWR")}, {QStringLiteral("W2"), QStringLiteral("CABLE")}});
    form->Load_Warranty_List();
    form->grdWarranty_Click(1);
    // A job of the first warranty is on screen.
    ctl<QLineEdit>(form, "txtJobNo")->setText(QStringLiteral("J0000001"));
    // A status other than DATA ENTRY, so that the reset checked at the end can be told from a box
    // that was never touched.
    ctl<QLineEdit>(form, "txtJobStatus")->setText(QStringLiteral("CLOSED"));
    form->grdWarranty_Click(1);
    EXPECT_EQ(form->jobPage()->jobNo(), QStringLiteral("J0000001")) << "the same warranty keeps its job";
    form->grdWarranty_Click(2);
    EXPECT_EQ(form->warrantyNo(), QStringLiteral("W2"));
    EXPECT_TRUE(form->jobPage()->jobNo().isEmpty()) << "a job belongs to the warranty it was booked for";
    EXPECT_EQ(form->jobPage()->jobStatus(), QStringLiteral("DATA ENTRY"));
}

} // namespace

namespace {

TEST_F(ServiceRequestTest, FindNeedsACriterionAndAFruitlessSearchKeepsTheTypedOnes)
{
    // A client alone does not count as a criterion, and neither does a name made of blanks.
    ctl<LookupCombo>(form, "cboClient")->setEditText(QStringLiteral("BETA"));
    ctl<QLineEdit>(form, "txtName")->setText(QStringLiteral("   "));
    messages.clear();
    db.clearCalls();
    form->cmdGet();
    EXPECT_EQ(messages.texts().value(0), QStringLiteral("Please specify at least one search criteria"));
    EXPECT_TRUE(db.callsTo(QStringLiteral("crm_customer_master_list")).isEmpty());

    // A consumer from an earlier choice. The fruitless search must clear it, or an empty service
    // screen would later load someone the search did not find.
    Current_CRM_Customer() = QStringLiteral("C9");
    ctl<QLineEdit>(form, "txtNRIC")->setText(QStringLiteral("S999"));
    // Columns without rows: the search succeeds and finds nothing, which is different from a
    // refusal.
    db.answer(QStringLiteral("crm_customer_master_list"), {QStringLiteral("cust_no"), QStringLiteral("nric")}, {});
    form->cmdGet();
    // The record was cleared before the first cmdGet, which sent nothing, so this one call belongs
    // to the second.
    EXPECT_EQ(db.callsTo(QStringLiteral("crm_customer_master_list")).size(), 1);
    EXPECT_TRUE(Current_CRM_Customer().isEmpty());
    EXPECT_EQ(ctl<QLineEdit>(form, "txtNRIC")->text(), QStringLiteral("S999")) << "the criteria stay for another search";
    EXPECT_TRUE(form->consumerNo().isEmpty());
}

} // namespace
