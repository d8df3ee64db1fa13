// The consumer side of customer service on the real database, through the
// screens' own routines: a consumer registered with a warranty shows the
// expiry dates the product's warranty months give, an extension of six months
// moves all three; a project keeps two serial numbers; consumers are read
// within the clients of the user's group; deletes need their key.
#include "service/frmCRMProjectWarranty.h"
#include "service/frmCRMWarranty2.h"

#include "core/ControlText.h"
#include "core/DateBoxes.h"
#include "core/Executor.h"
#include "core/FlexGrid.h"
#include "core/LookupCombo.h"
#include "core/ScreenFramework.h"
#include "core/SqlValue.h"
#include "core/TypeCodes.h"
#include "pickers/PickerSession.h"
#include "support/NamedControl.h"
#include "support/SignedOnDbFixture.h"
#include "support/TestMainFrame.h"
#include "support/UiDriver.h"

#include <QCoreApplication>
#include <QDateEdit>
#include <QLineEdit>
#include <QTabBar>
#include <QTest>

using namespace wms;
using namespace wms::test;

namespace {

using TypeCode::C;

// The base of the sign-on fixtures below. A derived SetUp runs the database fixture's SetUp and
// then calls signOn, which fills the session, signs on and puts up the main frame; only after that
// can a test open screens with openForm or call procedures with run. Tests work through the
// screens' own boxes and routines and then read the tables with scalar, so a wrong value on the
// screen and a wrong value in the database both show.
class ServiceConsumersDbTest : public SignedOnDbTest
{
protected:
    // Returns void because the ASSERT macros need it. The picker client is BETA for whoever signs
    // on, the ACME clerk included, so the clerk's tests cannot lean on it to keep BETA's data out.
    void signOn(const QString &user, const QString &group, int level)
    {
        // Group and level are in the session before signOnSession runs, so the sign-on already
        // works with the user's own group.
        session.User_Group = group;
        session.AccessLvl = level;
        signOnSession(user, QString());
        // A fatal assertion ends only the function it stands in. Without this check a failed
        // sign-on would go on to build the frame.
        if (HasFatalFailure())
            return;
        pickers::setSessionValuesForTest({});
        pickers::setCurrentClient(QStringLiteral("BETA"));
        frame = std::make_unique<TestMainFrame>();
        frame->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(frame.get()));
    }

    // The order matters: the frame goes first, then the deletions Qt has put off are carried out
    // by hand, since no event loop is running to do it, and only then does the base fixture clean
    // up. GoogleTest calls TearDown after a skipped or failed SetUp too, when frame is still null;
    // resetting it then does nothing.
    void TearDown() override
    {
        frame.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        SignedOnDbTest::TearDown();
    }

    // The dynamic_cast gives nullptr both when no screen was opened and when it is of another
    // class, so callers assert the pointer before using it. Pending events are processed first, so
    // the test starts on a screen that has handled them.
    template <typename Form>
    Form *openForm(const char *form, const char *option)
    {
        auto *w = dynamic_cast<Form *>(Open_Screen(QString::fromLatin1(form), QString::fromLatin1(option),
                                                   QStringLiteral("Test"), QString()));
        QCoreApplication::processEvents();
        return w;
    }

    // Reduces a procedure's answer to its status and message: in these tests SQLstatus 0 is
    // success and -1 a refusal.
    Result_Protocol run(const Procedure_Call_Text &call)
    {
        return Result_Protocol::of(ExecuteSQL(call));
    }

    // Owned by the fixture: made in signOn, and destroyed in TearDown before the base fixture's
    // own TearDown.
    std::unique_ptr<TestMainFrame> frame;
};

class ServiceConsumersAdminDbTest : public ServiceConsumersDbTest
{
protected:
    void SetUp() override
    {
        SignedOnDbTest::SetUp();
        // A skip or a fatal failure in the base SetUp returns only from that function, so it has
        // to be asked for here before signing on.
        if (IsSkipped() || HasFatalFailure())
            return;
        signOn(QStringLiteral("ADMIN"), QStringLiteral("ADMINISTRATORS"), 50);
    }
};

// One consumer is followed through three steps, each needing the one before: the saved consumer
// gives the key, the saved warranty gives its number and expiry dates, and the extension is
// counted from those dates. The steps that the rest depends on are therefore asserted, not just
// expected.
TEST_F(ServiceConsumersAdminDbTest, AConsumerWithAWarrantySeesItsExpiryDatesAndAnExtensionOfSixMonths)
{
    auto *form = openForm<frmCRMWarranty2>("frmCRMWarranty2", "mnuCRMwarranty");
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(controlText(ctl<LookupCombo>(form, "cboClient")), QStringLiteral("BETA"));
    ctl<QLineEdit>(form, "txtNRIC")->setText(QStringLiteral("S7654321A"));
    ctl<QLineEdit>(form, "txtName")->setText(QStringLiteral("WONG MEI LING"));
    ctl<QLineEdit>(form, "txtPostCode")->setText(QStringLiteral("049315"));
    ASSERT_TRUE(form->Save_Consumer());
    const QString custNo = form->consumerKey();
    ASSERT_FALSE(custNo.isEmpty());
    // Read from the table and not from the screen. In SQL a null in a || chain makes the whole
    // text null, so one unsaved column is enough to fail the comparison.
    EXPECT_EQ(scalar(QStringLiteral("select client || ' ' || mail_name || ' ' || mail_post_code from crm_consumer where cust_no = '%1'")
                         .arg(custNo)),
              QStringLiteral("BETA WONG MEI LING 049315"));

    // The warranty: the expiry dates follow the purchase date and the product's months (12, 12, 24).
    chooseTab(ctl<QTabBar>(form, "tabPage"), QStringLiteral("WARRANTY"));
    ctl<LookupCombo>(form, "cboItem")->setEditText(QStringLiteral("PWR-65W"));
    ctl<QDateEdit>(form, "txtPurchaseDate")->setDate(QDate(2026, 8, 31));
    ctl<QLineEdit>(form, "txtDocRef")->setText(QStringLiteral("APP-7001"));
    ctl<QLineEdit>(form, "txtSerial")->setText(QStringLiteral("PWR65-777"));
    // What cmdSave stores depends on the chosen tab: here it registers the warranty, and further
    // down, on the EXTENSION tab, it stores the extension.
    form->cmdSave();
    const QString warrantyNo = ctl<QLineEdit>(form, "txtWarranty")->text();
    ASSERT_FALSE(warrantyNo.isEmpty());
    // From 31 Aug 2026, 12 months give 31 Aug 2027 for service and parts, and 24 months give 31
    // Aug 2028 for the key component.
    EXPECT_EQ(ctl<QLineEdit>(form, "txtServiceWarranty")->text(), shortDateText(QDate(2027, 8, 31)));
    EXPECT_EQ(ctl<QLineEdit>(form, "txtPartsWarranty")->text(), shortDateText(QDate(2027, 8, 31)));
    EXPECT_EQ(ctl<QLineEdit>(form, "txtKeyComponentWarranty")->text(), shortDateText(QDate(2028, 8, 31)));
    auto *list = ctl<FlexGrid>(form, "grdWarranty");
    // Row 0 is the heading, so two rows mean exactly one warranty, with its number in column 0.
    ASSERT_EQ(list->Rows(), 2);
    EXPECT_EQ(list->TextMatrix(1, 0), warrantyNo);

    // Extended by six months: all three dates move, the key-component one too.
    chooseTab(ctl<QTabBar>(form, "tabPage"), QStringLiteral("EXTENSION"));
    // The click picks the warranty that the extension is for, so it has to come before the period
    // is chosen and saved.
    clickGridRow(list, 1);
    auto *period = ctl<LookupCombo>(form, "cboWarrantyExtPeriod");
    // findText gives -1 for an entry that is not in the list, which would leave the box without a
    // choice. The screen's click routine is then called directly.
    period->setCurrentIndex(period->findText(QStringLiteral("6 MONTHS")));
    form->cboWarrantyExtPeriod_Click();
    ctl<QLineEdit>(form, "txtExtensionRef")->setText(QStringLiteral("EXT-1"));
    form->cmdSave();
    // The months are added to the expiry date, and a day the month lacks becomes its last day. 31
    // Aug 2027 plus six months falls in February 2028, a leap year, so the 29th; 31 Aug 2028 leads
    // to 28 Feb 2029.
    EXPECT_EQ(ctl<QLineEdit>(form, "txtServiceExt")->text(), shortDateText(QDate(2028, 2, 29)));
    EXPECT_EQ(ctl<QLineEdit>(form, "txtPartsExt")->text(), shortDateText(QDate(2028, 2, 29)));
    EXPECT_EQ(ctl<QLineEdit>(form, "txtKeyExt")->text(), shortDateText(QDate(2029, 2, 28)));
    EXPECT_EQ(scalar(QStringLiteral("select service_expiry_ext || ' ' || parts_expiry_ext || ' ' || key_expiry_ext || ' ' || "
                                    "warranty_ext_ref from crm_warranty where warranty_no = '%1'")
                         .arg(warrantyNo)),
              QStringLiteral("2028-02-29 2028-02-29 2029-02-28 EXT-1"));
}

// The dates are chosen for a month end: 31 Jan 2026 plus 13 months falls in February 2027, which
// has no 31st, so both units are covered till 28 Feb 2027.
TEST_F(ServiceConsumersAdminDbTest, AProjectKeepsTwoSerialNumbers)
{
    auto *form = openForm<frmCRMProjectWarranty>("frmCRMProjectWarranty", "mnuCRMProjectWarranty");
    ASSERT_NE(form, nullptr);
    auto *customer = ctl<LookupCombo>(form, "cboCustomer");
    // addItem appends, so index 0 is this customer only while the box has no other entries. The
    // address expected below would show a wrong pick.
    customer->addItem(QStringLiteral("CIRCUITCO"));
    customer->setCurrentIndex(0);
    form->Fill_Customer_Details();
    EXPECT_EQ(ctl<QLineEdit>(form, "txtAddress1")->text(), QStringLiteral("15 Woodlands Loop"));
    ctl<QLineEdit>(form, "txtProjectName")->setText(QStringLiteral("Tampines depot"));
    ctl<QDateEdit>(form, "txtCommenceDate")->setDate(QDate(2026, 1, 31));
    ctl<QLineEdit>(form, "txtWarrantyMth")->setText(QStringLiteral("13"));
    form->cmdSave();
    const QString projectNo = ctl<LookupCombo>(form, "cboProjectNo")->currentText();
    ASSERT_FALSE(projectNo.isEmpty());
    EXPECT_EQ(ctl<QLineEdit>(form, "txtStatus")->text(), QStringLiteral("DATA ENTRY"));
    // Once the project is saved its customer can no longer be changed.
    EXPECT_FALSE(customer->isEnabled());

    chooseTab(ctl<QTabBar>(form, "tabPage"), QStringLiteral("DETAIL"));
    ASSERT_EQ(form->pageKey(), QStringLiteral("DETAIL"));
    // Each text is an item code and a serial number parted by one blank, so neither may contain a
    // blank itself.
    for (const char *unit : {"PWR-65W SN-A", "USB-C-1M SN-B"}) {
        const QStringList parts = QString::fromLatin1(unit).split(u' ');
        ctl<LookupCombo>(form, "cboItem")->setEditText(parts.at(0));
        ctl<QLineEdit>(form, "txtSerialNumber")->setText(parts.at(1));
        // The proposed date is set by hand because setText is not typing, and the screen proposes
        // a date by itself only for a typed serial number.
        ctl<QDateEdit>(form, "txtWarrantyDate")->setDate(form->proposedWarrantyTill());
        form->cmdSave();
    }
    auto *serials = ctl<FlexGrid>(form, "grdSerial");
    // The heading and one row for each unit; column 2 holds the serial number, in the order the
    // units were saved.
    ASSERT_EQ(serials->Rows(), 3);
    EXPECT_EQ(serials->TextMatrix(1, 2), QStringLiteral("SN-A"));
    EXPECT_EQ(serials->TextMatrix(2, 2), QStringLiteral("SN-B"));
    EXPECT_EQ(ctl<FlexGrid>(form, "grdItem")->Rows(), 3);
    // The order by inside string_agg makes the text the same on each run. The quantity of 1 was
    // not entered by the test.
    EXPECT_EQ(scalar(QStringLiteral("select string_agg(serial_no || ' ' || warranty_till || ' ' || qty, ', ' order by serial_no) "
                                    "from pm_project_serial where client = 'BETA' and project_no = '%1'")
                         .arg(projectNo)),
              QStringLiteral("SN-A 2027-02-28 1, SN-B 2027-02-28 1"));

    // A project with units is kept.
    const Result_Protocol kept = run(Procedure_Call_Text(QStringLiteral("pm_project_delete"))
                                         .arg(QStringLiteral("BETA"), C).arg(projectNo, C).arg(QStringLiteral("ADMIN"), C));
    // The key is complete here, so the refusal is due to the units saved above, and the project
    // row must still be there.
    EXPECT_EQ(kept.SQLstatus, -1);
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from pm_project where project_no = '%1'").arg(projectNo)), QStringLiteral("1"));
}

TEST_F(ServiceConsumersAdminDbTest, DeletesWithoutTheirKeyChangeNothing)
{
    // In the first four cases one part of the key is blank: the warranty number, the serial
    // number, the project number and the consumer number. The last has its full key and is refused
    // for another reason.
    const struct
    {
        Procedure_Call_Text call;
        const char *countSql;
    } cases[] = {
        {Procedure_Call_Text(QStringLiteral("crm_warranty_delete")).arg(QStringLiteral("BETA"), C)
             .arg(QStringLiteral("C00000001"), C).arg(QString(), C).arg(QStringLiteral("ADMIN"), C),
         "select count(*) from crm_warranty"},
        {Procedure_Call_Text(QStringLiteral("pm_project_serial_delete")).arg(QStringLiteral("BETA"), C)
             .arg(QStringLiteral("PJ0000001"), C).arg(QStringLiteral("PWR-65W"), C).arg(QString(), C)
             .arg(QStringLiteral("ADMIN"), C),
         "select count(*) from pm_project_serial"},
        {Procedure_Call_Text(QStringLiteral("pm_project_delete")).arg(QStringLiteral("BETA"), C).arg(QString(), C)
             .arg(QStringLiteral("ADMIN"), C),
         "select count(*) from pm_project"},
        {Procedure_Call_Text(QStringLiteral("crm_customer_master_delete")).arg(QString(), C).arg(QStringLiteral("ADMIN"), C),
         "select count(*) from crm_consumer"},
        // A consumer with warranties stays.
        {Procedure_Call_Text(QStringLiteral("crm_customer_master_delete")).arg(QStringLiteral("C00000001"), C)
             .arg(QStringLiteral("ADMIN"), C),
         "select count(*) from crm_consumer"},
    };
    for (const auto &c : cases) {
        // The count is taken just before each call and compared afterwards, so the test does not
        // depend on how many rows the demo data holds.
        const QString before = scalar(QString::fromLatin1(c.countSql));
        const Result_Protocol answer = run(c.call);
        // The refusal has to arrive as an answer from the procedure, with status -1. The call's
        // text is printed to tell which case failed.
        EXPECT_TRUE(answer.answered) << c.call.text().toStdString();
        EXPECT_EQ(answer.SQLstatus, -1) << c.call.text().toStdString();
        EXPECT_EQ(scalar(QString::fromLatin1(c.countSql)), before) << c.call.text().toStdString();
    }
}

// A clerk whose group works on ACME only.
class ServiceConsumersClerkDbTest : public ServiceConsumersDbTest
{
protected:
    void SetUp() override
    {
        SignedOnDbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // Done through the administrator's connection and before the sign-on, so the clerk's
        // session starts with its rights in place. "on conflict do nothing" lets the insert run
        // again when the row is already there.
        ASSERT_TRUE(testDb->adminExec(QStringLiteral(
            "insert into user_group_access_control (groupid, access_kind, code, grant_flag) "
            "values ('CLERKS', 'CLIENT', 'ACME', 'Y') on conflict do nothing")));
        ASSERT_TRUE(testDb->grantOption(QStringLiteral("CLERKS"), QStringLiteral("mnuCRMwarranty")));
        signOn(QStringLiteral("CLERK1"), QStringLiteral("CLERKS"), 30);
    }
};

// Most of these calls carry only a consumer number or a search text and name no client, so the
// limit has to come from the signed-on user's group. First BETA's consumer is tried by reading and
// by writing; then the clerk registers one for ACME, which shows that the earlier refusals were
// not a general lack of rights.
TEST_F(ServiceConsumersClerkDbTest, ConsumersOfOtherClientsAreNeitherReadNorChanged)
{
    // BETA's consumer is not listed, read, changed or extended.
    const auto listed = ExecuteSQL(Procedure_Call_Text(QStringLiteral("crm_customer_master_list"))
                                       .arg(QString(), C).arg(QString(), C).arg(QStringLiteral("TAN"), C));
    // A result must exist before its emptiness means anything: a read outside the user's clients
    // gives no rows, not a failed call.
    ASSERT_TRUE(listed);
    EXPECT_TRUE(listed->isEmpty());
    const auto read = ExecuteSQL(Procedure_Call_Text(QStringLiteral("crm_customer_master_get")).arg(QStringLiteral("C00000001"), C));
    ASSERT_TRUE(read);
    EXPECT_TRUE(read->isEmpty());
    const auto demography = ExecuteSQL(
        Procedure_Call_Text(QStringLiteral("crm_customer_demography_get")).arg(QStringLiteral("C00000001"), C));
    ASSERT_TRUE(demography);
    // This procedure may still return rows for a consumer the user cannot see, so the check is
    // that no row carries a value.
    for (int row = 0; row < demography->rowCount(); ++row)
        EXPECT_TRUE(demography->text(row, u"value").isEmpty());
    const auto warranties = ExecuteSQL(Procedure_Call_Text(QStringLiteral("crm_warranty_customer_get"))
                                           .arg(QStringLiteral("CRMWARRANTY"), C).arg(QString(), C)
                                           .arg(QStringLiteral("C00000001"), C));
    ASSERT_TRUE(warranties);
    EXPECT_TRUE(warranties->isEmpty());

    const QString name = scalar(QStringLiteral("select cust_name from crm_consumer where cust_no = 'C00000001'"));
    Procedure_Call_Text update(QStringLiteral("crm_customer_master_update"));
    update.arg(QStringLiteral("C00000001"), C).arg(QStringLiteral("S1234567D"), C).arg(QStringLiteral("SOMEONE ELSE"), C);
    // The procedure takes its arguments by position: three leading ones, 23 blanks, then the user
    // and the client, 28 in all. A wrong count here would move the user and client to other
    // places.
    for (int i = 0; i < 23; ++i)
        update.arg(QString(), C);
    update.arg(QStringLiteral("CLERK1"), C).arg(QString(), C);
    EXPECT_EQ(run(update).SQLstatus, -1);
    EXPECT_EQ(scalar(QStringLiteral("select cust_name from crm_consumer where cust_no = 'C00000001'")), name);
    // Client, consumer and warranty number are all given, so this refusal does not come from a
    // missing key.
    EXPECT_EQ(run(Procedure_Call_Text(QStringLiteral("crm_warranty_extension_update"))
                      .arg(QStringLiteral("CLERK1"), C).arg(QStringLiteral("BETA"), C).arg(QStringLiteral("C00000001"), C)
                      .arg(QStringLiteral("W00000001"), C).arg(QStringLiteral("APP-0001"), C).arg(QString(), C)
                      .arg(QStringLiteral("6 MONTHS"), C).arg(QString(), C).arg(QString(), C).arg(QString(), C)
                      .arg(QString(), C).arg(QString(), C).arg(QString(), C))
                  .SQLstatus,
              -1);
    // coalesce makes a null period read as blank, so the check holds for either form of "not
    // extended".
    EXPECT_EQ(scalar(QStringLiteral("select coalesce(warranty_ext_period, '') from crm_warranty where warranty_no = 'W00000001'")),
              QString());

    // Its own client's consumers it registers and finds.
    Procedure_Call_Text own(QStringLiteral("crm_customer_master_update"));
    // A blank consumer number registers a new consumer, whereas the update above named an existing
    // one; the last argument gives the client it belongs to.
    own.arg(QString(), C).arg(QStringLiteral("S5550001B"), C).arg(QStringLiteral("TAN SIEW HOON"), C);
    for (int i = 0; i < 23; ++i)
        own.arg(QString(), C);
    own.arg(QStringLiteral("CLERK1"), C).arg(QStringLiteral("ACME"), C);
    const Result_Protocol saved = run(own);
    ASSERT_EQ(saved.SQLstatus, 0) << saved.sqlmsg.toStdString();
    const auto found = ExecuteSQL(Procedure_Call_Text(QStringLiteral("crm_customer_master_list"))
                                      .arg(QString(), C).arg(QString(), C).arg(QStringLiteral("TAN"), C));
    ASSERT_TRUE(found);
    // The same search for TAN found nothing before. Exactly one row now means the clerk's own
    // consumer has appeared and BETA's is still left out.
    ASSERT_EQ(found->rowCount(), 1);
    EXPECT_EQ(found->text(0, u"cust_no"), saved.text(u"cust_no"));
}

} // namespace
