// The real-time order monitor over the recording database, with its own clock:
// the interval rules, the refresh cycle, the gathering of picked orders, the
// new and due lists and the timed alerts.
#include "inquiry/frmRealTimeAlert.h"

#include "core/FlexGrid.h"
#include "core/SqlValue.h"
#include "core/TypeCodes.h"
#include "session/SessionGlobals.h"
#include "support/NamedControl.h"
#include "support/ScreenFixture.h"

#include <QLabel>
#include <QTest>
#include <QLineEdit>

#include <gtest/gtest.h>

using namespace wms;
using namespace wms::test;

namespace {

// The text must match the pattern exactly, with two-digit parts and 24-hour time. Anything else
// gives an invalid QDateTime instead of an error, and a comparison built on it would then say
// nothing about the screen.
QDateTime at(const QString &text)
{
    return QDateTime::fromString(text, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

// Blanks around the number are dropped, so " 5 " gives 5, but "1.5" and "2x" are refused whole and
// not cut down to 1 or 2. A refusal is an empty optional, not a default value, which leaves the
// caller free to keep the interval it already has.
TEST(RealTimeAlertRules, IntervalIsWholeMinutesOfAtLeastOne)
{
    const struct
    {
        const char *text;
        std::optional<int> minutes;
    } cases[] = {{"1", 1}, {" 5 ", 5}, {"0", std::nullopt}, {"-2", std::nullopt}, {"", std::nullopt},
                 {"   ", std::nullopt}, {"abc", std::nullopt}, {"1.5", std::nullopt}, {"2x", std::nullopt}};
    // The expectations are not fatal, so a wrong row is reported with its text and the remaining
    // rows still run.
    for (const auto &c : cases)
        EXPECT_EQ(frmRealTimeAlert::intervalMinutes(QString::fromLatin1(c.text)), c.minutes) << c.text;
}

// refreshDue counts minute boundaries between the two times, not elapsed seconds. From 10:15:59 to
// 10:16:00 is one second but one minute for the rule, while 10:16:00 to 10:16:59 is 59 seconds and
// no minute.
TEST(RealTimeAlertRules, MinutesCountFromTheFullDateAndTimeOfTheLastRefresh)
{
    const struct
    {
        const char *last;
        const char *now;
        int minutes;
        bool due;
    } cases[] = {
        {"2026-12-14 10:15:59", "2026-12-14 10:15:59", 1, false},
        {"2026-12-14 10:15:59", "2026-12-14 10:16:00", 1, true}, // the first tick of the next minute
        {"2026-12-14 10:16:00", "2026-12-14 10:16:59", 1, false},
        {"2026-12-14 10:16:00", "2026-12-14 10:17:00", 1, true},
        {"2026-12-14 10:16:00", "2026-12-14 10:20:59", 5, false},
        {"2026-12-14 10:16:00", "2026-12-14 10:21:00", 5, true},
        {"2026-12-14 23:59:30", "2026-12-15 00:00:00", 1, true}, // across midnight
        {"2026-12-14 23:58:10", "2026-12-15 00:02:05", 5, false},
        {"2026-12-14 23:58:10", "2026-12-15 00:03:00", 5, true},
    };
    // The last two rows show the date taking part: 23:58:10 to 00:02:05 crosses four boundaries
    // and is not due at 5, while 00:03:00 crosses the fifth and is due, although only 4 minutes 50
    // seconds have passed.
    for (const auto &c : cases)
        EXPECT_EQ(frmRealTimeAlert::refreshDue(at(QString::fromLatin1(c.last)), at(QString::fromLatin1(c.now)), c.minutes),
                  c.due)
            << c.last << " -> " << c.now;
}

// Time in these tests moves only when a test assigns the member "now"; the form reads it through
// the clock set in openMonitor. The tests then call tmrActive_Timer themselves, so a tick happens
// at a known time and nothing has to wait for a real minute.
class RealTimeAlertTest : public ScreenFixture
{
protected:
    // The globals are set before a form exists because the form works from them: the warehouse
    // WH01 comes back as an argument of the calls checked below.
    void SetUp() override
    {
        ScreenFixture::SetUp();
        Globals().Current_Warehouse = QStringLiteral("WH01");
        Globals().Email_Method = QStringLiteral("SMTP");
        baseAnswers();
    }
    // Answers are used in order: each test scripts its own counts, lists and
    // alert clients, and starts again from these.
    void baseAnswers()
    {
        // Clearing comes first because answers are used in order: one left from an earlier step
        // would be served before the new one.
        db.clearAnswers();
        answerGridLayout(db, 26);
        config(QStringLiteral("REALTIME_ORDER_MONITOR"), QStringLiteral("1"));
        db.answer(QStringLiteral("get_user_warehouse"), {QStringLiteral("Warehouse")}, {{QStringLiteral("WH01")}});
        db.answer(QStringLiteral("get_group_clients"), {QStringLiteral("Client")}, {{QStringLiteral("ACME")}, {QStringLiteral("CORAL")}});
    }
    // The globals outlive the test, so they are emptied here; otherwise the next fixture would
    // start with this warehouse and mail method.
    void TearDown() override
    {
        Globals().Email_Method.clear();
        Globals().Current_Warehouse.clear();
        ScreenFixture::TearDown();
    }

    // The quoted code is part of the key, so two settings can have different answers although they
    // share one procedure. The row is a status of 0, two empty messages and then the value.
    void config(const QString &code, const QString &value)
    {
        db.answer(QStringLiteral("get_system_config ") + SQL_Value(code, TypeCode::C),
                  {QStringLiteral("SQLstatus"), QStringLiteral("sqlmsg"), QStringLiteral("sqlmsg2"), QStringLiteral("cfg_value")},
                  {{0, QString(), QString(), value}});
    }
    // The answer of one client parameter (Get_Client_Parameter's call text).
    void clientParameter(const QString &client, const QString &group, const QString &code, const QString &value)
    {
        // The key is built with the same call builder and argument types as real calls, so it
        // matches only if client, group and code agree in that order. The second argument is
        // always sent as an empty string here.
        db.answer(Procedure_Call_Text(QStringLiteral("client_parameter_tbl_get"))
                      .arg(client, TypeCode::C)
                      .arg(QString(), TypeCode::C)
                      .arg(group, TypeCode::C)
                      .arg(code, TypeCode::C)
                      .text(),
                  {QStringLiteral("param_value")}, {{value}});
    }
    // Only the sixth column, so_picked, varies, as it decides whether picked orders are gathered.
    // The other stages get fixed counts.
    void counts(int picked)
    {
        QStringList columns{QStringLiteral("receipt_asn"), QStringLiteral("receipt_receiving"), QStringLiteral("receipt_putaway"),
                            QStringLiteral("so_waiting"), QStringLiteral("so_picking"), QStringLiteral("so_picked"),
                            QStringLiteral("do_waiting"), QStringLiteral("do_despatching"), QStringLiteral("do_despatched")};
        db.answer(QStringLiteral("realtime_order_check"), columns, {{1, 2, 3, 4, 5, picked, 7, 8, 9}});
    }
    // The caller owns the returned form and holds it in a unique_ptr. The clock's lambda captures
    // the fixture, so the form must be destroyed before the fixture is.
    frmRealTimeAlert *openMonitor()
    {
        auto *form = new frmRealTimeAlert;
        // The clock has to be in place before show, because opening already does the first refresh
        // and the later minute count starts from that time.
        form->setClock([this] { return now; });
        form->show();
        QCoreApplication::processEvents();
        return form;
    }

    // One second before a minute boundary, so with an interval of 1 a single second is enough to
    // make the next refresh due.
    QDateTime now = at(QStringLiteral("2026-12-14 10:15:59"));
};

TEST_F(RealTimeAlertTest, RefusedIntervalsKeepTheLastGoodValueAndNeverRefreshEverySecond)
{
    std::unique_ptr<frmRealTimeAlert> form(openMonitor());
    ASSERT_EQ(db.callsTo(QStringLiteral("realtime_order_check")).size(), 1) << "the opening refreshes once";
    auto *interval = ctl<QLineEdit>(form.get(), "txtInterval");
    EXPECT_EQ(interval->text(), u"1");

    // The rows run in order on one form, so "used" depends on the rows before it. The first "0"
    // leaves the opening value 1, while the last "0" leaves 3, because "3" was accepted just above
    // it.
    const struct
    {
        const char *typed;
        int used;
    } cases[] = {{"0", 1}, {"-2", 1}, {"", 1}, {"abc", 1}, {"3", 3}, {"0", 3}};
    for (const auto &c : cases) {
        interval->setText(QString::fromLatin1(c.typed));
        // The tick is what takes over the typed text. The clock stands still during this loop, so
        // the ticks change the interval without making a refresh due.
        form->tmrActive_Timer();
        EXPECT_EQ(form->interval(), c.used) << c.typed;
    }
    // Interval 3 stays: ticks of the next two minutes refresh nothing.
    db.clearCalls();
    // 120 seconds from 10:15:59 end at 10:17:59. That crosses two minute boundaries, one fewer
    // than the interval of 3 needs, so even the last tick must stay quiet.
    for (int s = 1; s <= 120; ++s) {
        now = now.addSecs(1);
        form->tmrActive_Timer();
    }
    EXPECT_TRUE(db.callsTo(QStringLiteral("realtime_order_check")).isEmpty());
    now = at(QStringLiteral("2026-12-14 10:18:00"));
    form->tmrActive_Timer();
    EXPECT_EQ(db.callsTo(QStringLiteral("realtime_order_check")).size(), 1) << "three minutes after 10:15";
    // A second tick at the same time must not refresh again: the refresh just done has become the
    // new starting point, and no minute has passed since.
    form->tmrActive_Timer();
    EXPECT_EQ(db.callsTo(QStringLiteral("realtime_order_check")).size(), 1);
    // Refused intervals are ignored silently; a box on each tick would pile up while someone is
    // still typing.
    EXPECT_TRUE(messages.boxes().isEmpty());
}

// A count from the time of day alone would run backwards at midnight, from minute 1439 to minute
// 0, and the monitor would stop refreshing. The date in the comparison prevents that.
TEST_F(RealTimeAlertTest, TheMonitorKeepsRefreshingAcrossMidnight)
{
    // Set before the form opens, so the opening refresh is recorded at 23:59:30.
    now = at(QStringLiteral("2026-12-14 23:59:30"));
    std::unique_ptr<frmRealTimeAlert> form(openMonitor());
    db.clearCalls();
    now = at(QStringLiteral("2026-12-15 00:00:00"));
    form->tmrActive_Timer();
    EXPECT_EQ(db.callsTo(QStringLiteral("realtime_order_check")).size(), 1);
    now = at(QStringLiteral("2026-12-15 00:01:00"));
    form->tmrActive_Timer();
    // The calls were not cleared in between, so 2 is the total: one refresh at midnight and one a
    // minute later, which shows that the count goes on normally in the new day.
    EXPECT_EQ(db.callsTo(QStringLiteral("realtime_order_check")).size(), 2);
}

// Gathering needs both a number of copies above zero and a picked count above zero. The test
// removes one condition at a time and checks that the call is not sent.
TEST_F(RealTimeAlertTest, PickedOrdersAreGatheredOnlyWhenDeliveryOrdersWillPrint)
{
    counts(3);
    // No copies configured: nothing is gathered, although orders stand picked.
    std::unique_ptr<frmRealTimeAlert> form(openMonitor());
    EXPECT_EQ(form->deliveryOrderCopies(), 0);
    form->cmdGet();
    EXPECT_TRUE(db.callsTo(QStringLiteral("realtime_picked_so_select")).isEmpty());
    // The first form is destroyed before the parameter is scripted; the new form, opened
    // afterwards, is the one that reports the copies.
    form.reset();

    // The value is text with a leading number: "2 copies" has to be read as 2.
    clientParameter(QStringLiteral("ALL"), QStringLiteral("CLT_REPORT_FLAG"), QStringLiteral("DEFAULT_COPY_DO"),
                    QStringLiteral("2 copies"));
    // A status of 0 with an empty load_summary is a successful answer that names no load, so the
    // work ends after this call.
    db.answer(QStringLiteral("realtime_picked_so_select"),
              {QStringLiteral("SQLstatus"), QStringLiteral("sqlmsg"), QStringLiteral("sqlmsg2"), QStringLiteral("load_summary")},
              {{0, QString(), QString(), QString()}});
    form.reset(openMonitor());
    EXPECT_EQ(form->deliveryOrderCopies(), 2);
    const QStringList gathered = db.callsTo(QStringLiteral("realtime_picked_so_select"));
    ASSERT_EQ(gathered.size(), 1);
    EXPECT_EQ(literalsOf(gathered.first()), (QStringList{QStringLiteral("ALL"), QStringLiteral("WH01"), QStringLiteral("CLERK1")}));
    EXPECT_TRUE(db.callsTo(QStringLiteral("delivery_load_summary_get")).isEmpty()) << "an empty load summary prints nothing";

    // A picked count of 0 gathers nothing.
    baseAnswers();
    counts(0);
    // Opening the second form has already recorded one gathering call, which must go before the
    // check for none.
    db.clearCalls();
    form->cmdGet();
    EXPECT_TRUE(db.callsTo(QStringLiteral("realtime_picked_so_select")).isEmpty());
}

// The whole chain runs from the opening refresh: picked count 3, one copy, load RT0001 gathered,
// its delivery DO-1 read, and then no template found to print it with.
TEST_F(RealTimeAlertTest, AGatheredOrderWithoutATemplateIsLoggedNotPrintedAndOpensNoBox)
{
    counts(3);
    clientParameter(QStringLiteral("ALL"), QStringLiteral("CLT_REPORT_FLAG"), QStringLiteral("DEFAULT_COPY_DO"),
                    QStringLiteral("1"));
    db.answer(QStringLiteral("realtime_picked_so_select"),
              {QStringLiteral("SQLstatus"), QStringLiteral("sqlmsg"), QStringLiteral("sqlmsg2"), QStringLiteral("load_summary")},
              {{0, QString(), QString(), QStringLiteral("RT0001")}});
    db.answer(QStringLiteral("delivery_load_summary_get"),
              {QStringLiteral("Client"), QStringLiteral("Customer"), QStringLiteral("delivery")},
              {{QStringLiteral("ACME"), QStringLiteral("FAIRMART"), QStringLiteral("DO-1")}});
    // Neither the client nor the system reports have a delivery order template.
    std::unique_ptr<frmRealTimeAlert> form(openMonitor());
    // Shows that the work really reached the template lookup; without this, the missing box could
    // simply mean that nothing had been tried.
    EXPECT_FALSE(db.callsTo(QStringLiteral("report_template_get")).isEmpty());
    EXPECT_TRUE(messages.boxes().isEmpty()) << "no box from work that no user asked for";
    const QStringList logged = db.callsTo(QStringLiteral("ins_application_log"));
    ASSERT_FALSE(logged.isEmpty());
    // The last log entry has to name the delivery, as the log is the only place where the user can
    // learn which document was not printed.
    EXPECT_TRUE(logged.last().contains(QStringLiteral("DO-1")));
}

TEST_F(RealTimeAlertTest, DueOrdersGoToTheDueListAsSalesOrdersAndBannersBlink)
{
    // One answer feeds both lists. The S and X rows go to the new list with their type unchanged;
    // the D row goes to the due list, where its type is shown as S.
    db.answer(QStringLiteral("realtime_order_get"),
              {QStringLiteral("ORDER_TYPE"), QStringLiteral("Client"), QStringLiteral("Order_No"), QStringLiteral("order_date")},
              {{QStringLiteral("S"), QStringLiteral("ACME"), QStringLiteral("SO-1"), QDate(2026, 12, 14)},
               {QStringLiteral("D"), QStringLiteral("ACME"), QStringLiteral("SO-2"), QDate(2026, 12, 13)},
               {QStringLiteral("X"), QStringLiteral("CORAL"), QStringLiteral("Q-3"), QDate(2026, 12, 14)}});
    std::unique_ptr<frmRealTimeAlert> form(openMonitor());
    auto *grdNew = ctl<FlexGrid>(form.get(), "grdNew");
    auto *grdDue = ctl<FlexGrid>(form.get(), "grdDue");
    // Rows counts the heading row too, so 3 means two new orders and the 2 below means one due
    // order.
    ASSERT_EQ(grdNew->Rows(), 3);
    EXPECT_EQ(grdNew->TextMatrix(1, 2), u"SO-1");
    EXPECT_EQ(grdNew->TextMatrix(2, 0), u"X");
    ASSERT_EQ(grdDue->Rows(), 2);
    EXPECT_EQ(grdDue->TextMatrix(1, 0), u"S");
    EXPECT_EQ(grdDue->TextMatrix(1, 2), u"SO-2");
    EXPECT_EQ(messages.sounds().size(), 1) << "a sound after the refresh that found rows";

    auto *lblNew = ctl<QLineEdit>(form.get(), "lblNew");
    // The clock does not move, so these ticks refresh nothing and only the banner changes. Its
    // colour is read from the "backColour" property, and two ticks in a row must give different
    // colours.
    form->tmrActive_Timer();
    const QColor first = lblNew->property("backColour").value<QColor>();
    form->tmrActive_Timer();
    EXPECT_NE(lblNew->property("backColour").value<QColor>(), first) << "the banner blinks";

    // Without rows: empty lists, no sound, banners stay light cyan.
    baseAnswers();
    db.answer(QStringLiteral("realtime_order_get"),
              {QStringLiteral("ORDER_TYPE"), QStringLiteral("Client"), QStringLiteral("Order_No"), QStringLiteral("order_date")}, {});
    // Find refreshes at once, although the clock says no refresh is due.
    form->cmdGet();
    EXPECT_EQ(grdNew->Rows(), 1);
    // Still the one sound from the opening: the count is not reset, so an empty refresh that made
    // a sound would show as 2.
    EXPECT_EQ(messages.sounds().size(), 1);
    form->tmrActive_Timer();
    form->tmrActive_Timer();
    EXPECT_EQ(lblNew->property("backColour").value<QColor>(), QColor(0, 255, 255));
}

// The index in the label's name is the stage sent to the server. If documents come back, they
// replace the new list and the banner takes the stage's name.
TEST_F(RealTimeAlertTest, AStageClickListsItsDocumentsUnderItsName)
{
    std::unique_ptr<frmRealTimeAlert> form(openMonitor());
    auto *grdNew = ctl<FlexGrid>(form.get(), "grdNew");
    auto *lblNew = ctl<QLineEdit>(form.get(), "lblNew");
    // A stage without documents changes nothing.
    QTest::mouseClick(ctl<QLabel>(form.get(), "lblStatus(4)"), Qt::LeftButton);
    EXPECT_EQ(lblNew->text(), u"Incoming NEW orders");
    // The stage query must be the last call made, with client ALL, the current warehouse and the
    // clicked stage.
    ASSERT_EQ(literalsOf(db.lastCall()), (QStringList{QStringLiteral("ALL"), QStringLiteral("WH01"), QStringLiteral("4")}));

    db.answer(QStringLiteral("realtime_order_query_get"),
              {QStringLiteral("ORDER_TYPE"), QStringLiteral("Client"), QStringLiteral("Order_No"), QStringLiteral("order_date")},
              {{QStringLiteral("S"), QStringLiteral("CORAL"), QStringLiteral("DEMO-DSP1"), QDate(2026, 12, 14)}});
    QTest::mouseClick(ctl<QLabel>(form.get(), "lblStatus(5)"), Qt::LeftButton);
    EXPECT_EQ(lblNew->text(), u"Sales Orders - Picked");
    ASSERT_EQ(grdNew->Rows(), 2);
    EXPECT_EQ(grdNew->TextMatrix(1, 2), u"DEMO-DSP1");
}

TEST_F(RealTimeAlertTest, TimedAlertThatCannotGoOutBySmtpHereGoesIntoTheMailQueueWithoutABox)
{
    // Under the mail client no one is there to press Send; by SMTP without a
    // server or a sender address the mail cannot go from here: both queue it.
    for (const QString &method : {QStringLiteral("MAPI"), QStringLiteral("SMTP")}) {
        SCOPED_TRACE(method.toStdString());
        baseAnswers();
        messages.clear();
        Globals().Email_Method = method;
        config(QStringLiteral("EMAIL_SMTP_SERVER"), QString());
        db.answer(QStringLiteral("order_alert_email_address_get"), {QStringLiteral("Client")}, {{QStringLiteral("ACME")}});
        clientParameter(QStringLiteral("ACME"), QStringLiteral("EMAIL_PARAMETER"), QStringLiteral("EMAIL_ENABLED"),
                        QStringLiteral("Y"));
        clientParameter(QStringLiteral("ACME"), QStringLiteral("CLIENT_PARAMETER"), QStringLiteral("ORDER_EMAIL_ALERT"),
                        QStringLiteral("buyer@acme.example"));
        // The two message columns carry the alert's heading and text, and alert_id 7 is the number
        // expected again in the queue call.
        db.answer(QStringLiteral("realtime_order_emailalert"),
                  {QStringLiteral("SQLstatus"), QStringLiteral("sqlmsg"), QStringLiteral("sqlmsg2"), QStringLiteral("alert_id")},
                  {{0, QStringLiteral("Incoming orders"), QStringLiteral("Sales Order SO-1"), 7}});
        db.answerStatus(QStringLiteral("email_queue_ins"), 0, QStringLiteral("Email queued."));
        std::unique_ptr<frmRealTimeAlert> form(openMonitor());
        EXPECT_EQ(ctl<QLabel>(form.get(), "StatusBar.Panel2")->text(), u"Email Orders Alert Activated");
        db.clearCalls();
        // Find does the same refresh but must leave the alert alone, so that pressing it
        // repeatedly sends no mail; the alert belongs to the timed refresh below.
        form->cmdGet();
        EXPECT_TRUE(db.callsTo(QStringLiteral("realtime_order_emailalert")).isEmpty()) << "Find sends no alert";

        // Sixty seconds cross exactly one minute boundary, whatever the second, so one tick makes
        // one refresh and one alert.
        now = now.addSecs(60);
        form->tmrActive_Timer();
        const QStringList queued = db.callsTo(QStringLiteral("email_queue_ins"));
        ASSERT_EQ(queued.size(), 1);
        // Only the first four arguments are compared: the user, the procedure that supplies the
        // mail's content, the client and the alert number.
        EXPECT_EQ(literalsOf(queued.first()).mid(0, 4),
                  (QStringList{QStringLiteral("CLERK1"), QStringLiteral("email_order_alert_get"), QStringLiteral("ACME"),
                               QStringLiteral("7")}));
        EXPECT_TRUE(messages.boxes().isEmpty()) << messages.texts().join(u'|').toStdString();
        EXPECT_EQ(ctl<QLabel>(form.get(), "StatusBar.Panel3")->text(), u"Last Processing Message")
            << "no mail went out from here";
    }
}

} // namespace
