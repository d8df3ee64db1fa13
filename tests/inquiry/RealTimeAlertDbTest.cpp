// The real-time order monitor and the order dashboard on the real database
// with the demo data: a new sales order reaches the new list at the next
// interval; picked orders are gathered once and their delivery orders print
// in the configured copies, once; the alert mail reaches a loopback SMTP
// server; a user limited to one client sees only that client's orders.
#include "inquiry/frmKPIOrder.h"
#include "inquiry/frmRealTimeAlert.h"

#include "core/FlexGrid.h"
#include "core/LookupCombo.h"
#include "MailTestServer.h"
#include "OutputTestSupport.h"
#include "output/ReportClass.h"
#include "output/ReportPrinters.h"
#include "pickers/PickerSession.h"
#include "session/SessionGlobals.h"
#include "support/NamedControl.h"
#include "support/SignedOnDbFixture.h"

#include <QApplication>
#include <QJsonDocument>
#include <QLabel>

#include <gtest/gtest.h>

using namespace wms;
using namespace wms::test;

namespace {

class RealTimeAlertDbTest : public SignedOnDbTest
{
protected:
    void SetUp() override
    {
        DatabaseTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        pickers::setSessionValuesForTest({});
        printers = std::make_unique<FakePrinters>(QStringList{QStringLiteral("Office-Laser")}, m_printFolder.path());
        installPrinterSystem(printers.get());
    }
    void TearDown() override
    {
        Close_Report_Window();
        installPrinterSystem(nullptr);
        Globals().Email_Method.clear();
        Globals().Current_Warehouse.clear();
        SignedOnDbTest::TearDown();
    }

    int count(const QString &sql) { return scalar(sql).toInt(); }

    QTemporaryDir m_printFolder;
    std::unique_ptr<FakePrinters> printers;
};

TEST_F(RealTimeAlertDbTest, NewOrdersPickedOrdersAndAlertMail)
{
    MailTestServer server;
    ASSERT_TRUE(server.ready) << server.startError.toStdString();
    // Two copies of each delivery order; ACME wants incoming-order alerts.
    ASSERT_TRUE(testDb->adminExec(QStringLiteral(
        "insert into client_parameter (client, second_key, param_group, param_code, param_value) values "
        "('ALL', '', 'CLT_REPORT_FLAG', 'DEFAULT_COPY_DO', '2'), "
        "('ACME', '', 'EMAIL_PARAMETER', 'EMAIL_ENABLED', 'Y'), "
        "('ACME', '', 'CLIENT_PARAMETER', 'ORDER_EMAIL_ALERT', 'buyer@acme.example') "
        "on conflict (client, second_key, param_group, param_code) do update set param_value = excluded.param_value")));
    ASSERT_TRUE(testDb->adminExec(QStringLiteral(
        "insert into system_config (cfg_code, cfg_value) values ('EMAIL_SMTP_SERVER', '127.0.0.1'), ('EMAIL_SMTP_PORT', '%1') "
        "on conflict (cfg_code) do update set cfg_value = excluded.cfg_value").arg(server.port)));
    ASSERT_TRUE(testDb->adminExec(QStringLiteral(
        "update employee set email = 'admin@wms.example' where employee_code = "
        "(select employee_code from user_profile where user_id = 'ADMIN')")));
    signOnSession(QStringLiteral("ADMIN"), reportsFolder());
    ASSERT_FALSE(HasFatalFailure());
    Globals().Email_Method = QStringLiteral("SMTP");
    Globals().Current_Warehouse = QStringLiteral("WH01");
    const int picked = count(QStringLiteral("select count(*) from sales_order_master where warehouse = 'WH01' and status = 'PICKED'"));
    ASSERT_GT(picked, 0);

    // The refresh is due when the clock passes into a later minute: the
    // test's clock starts early in a minute, so one second later is still
    // the same minute whenever the test runs.
    QDateTime now(QDate::currentDate(), QTime(10, 0, 5));
    frmRealTimeAlert form;
    form.setClock([&now] { return now; });
    form.show();
    QApplication::processEvents();
    ASSERT_EQ(child<LookupCombo>(&form, "cboWhse")->currentText(), u"WH01");
    EXPECT_EQ(child<QLabel>(&form, "StatusBar.Panel2")->text(), u"Email Orders Alert Activated");

    // The opening gathered the picked orders it could deliver, made their
    // delivery orders and printed each in two copies.
    const int made = count(QStringLiteral("select count(*) from despatch_load where load_key like 'RT%' and delivery_order_no is not null"));
    ASSERT_GT(made, 0) << messages.texts().join(u'|').toStdString();
    EXPECT_EQ(printers->printed.size(), 2 * made) << printers->printed.join(u',').toStdString() << " "
                                                  << messages.texts().join(u'|').toStdString();
    const QString text = pdfText(printers->output(QStringLiteral("Office-Laser")));
    const QString lastDo = scalar(QStringLiteral(
        "select max(delivery_order_no) from despatch_load where load_key like 'RT%'"));
    EXPECT_TRUE(text.contains(lastDo)) << text.toStdString();

    // A new order: not before the interval has run, then in the new list;
    // the delivery orders already printed do not print again.
    ASSERT_TRUE(testDb->adminExec(QStringLiteral(
        "insert into sales_order_master (client, order_no, customer, status, warehouse, order_date) values "
        "('ACME', 'RT-NEW-1', 'FAIRMART', 'DATA ENTRY', 'WH01', current_date)")));
    auto *grdNew = child<FlexGrid>(&form, "grdNew");
    auto listed = [grdNew] {
        for (int r = 1; r < grdNew->Rows(); ++r)
            if (grdNew->TextMatrix(r, 2) == u"RT-NEW-1")
                return true;
        return false;
    };
    now = now.addSecs(1);
    form.tmrActive_Timer();
    EXPECT_FALSE(listed()) << "the interval has not run";
    now = now.addSecs(60);
    form.tmrActive_Timer();
    EXPECT_TRUE(listed());
    EXPECT_EQ(printers->printed.size(), 2 * made) << "printed once";
    EXPECT_EQ(count(QStringLiteral("select count(*) from despatch_load where load_key like 'RT%'")), made)
        << "no order gathered twice";

    // The timed refresh alerted ACME: the mail reached the server, once.
    ASSERT_GE(server.messageCount(), 1) << messages.texts().join(u'|').toStdString();
    const QJsonObject mail = server.message(1);
    EXPECT_TRUE(mail.value(QStringLiteral("subject")).toString().contains(u"INCOMING ORDERS ALERT"));
    EXPECT_TRUE(QJsonDocument(mail).toJson().contains("RT-NEW-1"));
    EXPECT_TRUE(child<QLabel>(&form, "StatusBar.Panel3")->text().startsWith(u"Mail Last Sent "));
    now = now.addSecs(60);
    form.tmrActive_Timer();
    EXPECT_EQ(server.messageCount(), 1) << "an order is reported once";
    EXPECT_TRUE(messages.boxes().isEmpty()) << messages.texts().join(u'|').toStdString();
}

TEST_F(RealTimeAlertDbTest, OrderDashboardOfAUserLimitedToOneClient)
{
    ASSERT_TRUE(testDb->adminExec(QStringLiteral(
        "insert into user_group_access_control (groupid, access_kind, code, grant_flag) values ('CLERKS', 'CLIENT', 'ACME', 'Y')")));
    signOnSession(QStringLiteral("CLERK1"), reportsFolder());
    ASSERT_FALSE(HasFatalFailure());
    session.User_Group = QStringLiteral("CLERKS");
    Globals().Current_Warehouse = QStringLiteral("WH01");
    frmKPIOrder form;
    form.Load();
    auto *client = child<LookupCombo>(&form, "cboClient");
    QStringList offered;
    for (int i = 0; i < client->count(); ++i)
        offered << client->itemText(i);
    EXPECT_EQ(offered, (QStringList{QStringLiteral("ALL"), QStringLiteral("ACME")}));
    auto *whse = child<LookupCombo>(&form, "cboWhse");
    whse->setEditText(QStringLiteral("WH01"));
    if (whse->findText(QStringLiteral("WH01")) < 0)
        whse->addItem(QStringLiteral("WH01"));
    whse->setCurrentIndex(whse->findText(QStringLiteral("WH01")));
    form.Refresh_Order_Summary();

    auto *grid = child<FlexGrid>(&form, "Grid");
    int shown = 0;
    for (int r = 1; r < grid->Rows(); ++r)
        if (grid->TextMatrix(r, 0) == u"SALES ORDER")
            shown += grid->TextMatrix(r, 2).toInt();
    EXPECT_EQ(shown, count(QStringLiteral("select count(*) from sales_order_master where client = 'ACME' "
                                          "and warehouse = 'WH01' and order_date = current_date")));
    EXPECT_LT(shown, count(QStringLiteral("select count(*) from sales_order_master where warehouse = 'WH01' "
                                          "and order_date = current_date")))
        << "the other clients' orders are not counted";
}

} // namespace
