/*
 * Runs sign-on, lockout, logout, password change and reconnect against a real test database. The
 * fixture first opens the check connection through Established_Connection(); Valid_User() then
 * signs a user on and installs the working connection, which ExecuteSQL() and the menu rights use
 * from there on. Results are read back over a separate administrator connection, so what the
 * server stored is compared with what the client reports. The working database and Program() are
 * shared by the whole process, so a test that changes them has to leave them clean for the next
 * one.
 */
#include "session/IdleMonitor.h"
#include "session/LoginClass.h"
#include "session/MenuRights.h"
#include "session/RouteTable.h"
#include "session/SessionGlobals.h"

#include "core/Executor.h"
#include "core/LibpqDatabase.h"
#include "core/Session.h"
#include "core/SqlDatabase.h"
#include "support/ScriptedMessages.h"
#include "support/TestDatabase.h"

#include <QFile>
#include <QScopeGuard>
#include <QSet>
#include <QThread>
#include <QUuid>

#include <future>

#include <gtest/gtest.h>

using namespace wms;

namespace {

class SignOnDbTest : public test::DatabaseTest
{
protected:
    void SetUp() override
    {
        DatabaseTest::SetUp();
        // A skip or a fatal failure in the base SetUp() returns only from that function. Without
        // this test the code below would go on with a database that may not be there.
        if (IsSkipped() || HasFatalFailure())
            return;
        login = std::make_unique<LoginClass>();
        login->Station = QStringLiteral("TEST-ST1");
        login->useSettings(settings());
        // The texts of the message boxes shown so far are added to the failure, since the return
        // value alone gives no reason.
        ASSERT_TRUE(login->Established_Connection()) << messages.texts().join(" | ").toStdString();
    }
    void TearDown() override
    {
        // Some tests reset or replace the login, so it can be null here. Logging out and
        // destroying it come before the base TearDown(), while the database it talks to is still
        // up.
        if (login)
            login->Logout();
        login.reset();
        DatabaseTest::TearDown();
    }

    // Builds the profile by hand in place of load(). The check login and the working login are
    // different database users, and no password is set: passFile is the one source of credentials
    // handed over.
    ProfileSettings settings() const
    {
        const ConnectionSettings work = testDb->workSettings();
        ProfileSettings s;
        s.Profile_Name = QStringLiteral("TEST");
        s.driver = QStringLiteral("QPSQL");
        s.server = work.host;
        s.port = work.port;
        s.applicationDb = work.database;
        s.loginUid = testDb->checkSettings().user;
        s.databaseUid = work.user;
        s.passFile = work.passFile;
        return s;
    }

    LoginClass::SignOnResult signOn(const QString &user, const char *password)
    {
        // Valid_User() empties the string it is given, so it gets a copy of its own and not the
        // caller's literal.
        QString pw = QString::fromLatin1(password);
        return login->Valid_User(user, pw);
    }

    QString adminText(const QString &sql)
    {
        const auto rows = testDb->adminQuery(sql);
        return rows && !rows->isEmpty() ? rows->text(0, 0) : QStringLiteral("<none>");
    }

    test::ScriptedMessages messages;
    std::unique_ptr<LoginClass> login;
};

// Before sign-on the check login reads only the settings the sign-on needs
// (the working connection's time-out among them); the rest, who the support
// user is too, comes with the sign-on on the working connection.
TEST_F(SignOnDbTest, StartUpReadsTheSignOnSettingsAndTheSignOnTheRest)
{
    // Connecting writes the configured time-out into the process-wide Program(), so the old value
    // is put back however the test ends, failed assertions included.
    const int timeout = Program().Query_Timeout;
    const auto restore = qScopeGuard([timeout] { Program().Query_Timeout = timeout; });
    ASSERT_TRUE(testDb->adminExec(QStringLiteral("update system_config set cfg_value = '900' "
                                                 "where cfg_code = 'SQL_QUERYTIMEOUT'")));
    // The fixture's login read its configuration before the update, so a new one has to connect to
    // see the 900.
    login = std::make_unique<LoginClass>();
    login->Station = QStringLiteral("TEST-ST1");
    login->useSettings(settings());
    ASSERT_TRUE(login->Established_Connection());
    EXPECT_EQ(login->Database_Name, testDb->name());
    EXPECT_EQ(Program().Query_Timeout, 900);
    EXPECT_FALSE(login->configValue(QStringLiteral("SQL_QUERYTIMEOUT")).isNull());
    // These codes are expected to be null now, and the first of them is looked up again after the
    // sign-on, which shows that the sign-on brings them and not the start.
    for (const char *code : {"SUPPORT USER ID", "SUPPORT USER PREFIX", "PRIVILEGED USER ID", "PRIVILEGED GROUP",
                             "COMPANY", "CURRENT_WMS_VERSION"})
        EXPECT_TRUE(login->configValue(QString::fromLatin1(code)).isNull()) << code << " read before sign-on";
    EXPECT_TRUE(login->ReportCompany.isEmpty());

    ASSERT_TRUE(signOn(QStringLiteral("clerk1"), "clerk1-demo").accepted);
    EXPECT_EQ(login->configValue(QStringLiteral("SUPPORT USER ID")), "HOBKERZ4");
    EXPECT_FALSE(login->ReportCompany.isEmpty());
    EXPECT_EQ(login->Database_Version, "1.0.0");
    EXPECT_EQ(Program().Query_Timeout, 900);
    EXPECT_TRUE(messages.boxes().isEmpty());
}

TEST_F(SignOnDbTest, GoodPasswordSignsOnAndOpensTheWorkingConnection)
{
    // The typed ID is in lower case and comes back as CLERK1.
    const auto result = signOn(QStringLiteral("clerk1"), "clerk1-demo");
    ASSERT_TRUE(result.accepted) << result.message.toStdString();
    EXPECT_EQ(login->User_ID, "CLERK1");
    EXPECT_EQ(login->User_Group, "CLERKS");
    EXPECT_EQ(login->AccessLvl, 30);
    ASSERT_NE(workingDatabase(), nullptr);
    // The working connection is bound to the session the sign-on opened.
    EXPECT_EQ(adminText("select count(*) from user_session where user_id = 'CLERK1' and bound_at is not null "
                        "and station = 'TEST-ST1' and ended_at is null"),
              "1");
    const auto rows = ExecuteSQL(QStringLiteral("menu_option_get N'WMS', N'mnuEditSO'"));
    ASSERT_TRUE(rows && !rows->isEmpty());
    EXPECT_EQ(rows->text(0, u"Description"), "Sales Orders");

    // The menu tree of the clerks' group.
    ASSERT_TRUE(Grant_User_Access());
    EXPECT_TRUE(userMenuRights().isGranted(QStringLiteral("mnuIncoming")));
    EXPECT_FALSE(userMenuRights().isGranted(QStringLiteral("mnuAdminUsers")));
}

TEST_F(SignOnDbTest, WrongPasswordRefusedAndThirdFailureLocks)
{
    // The limit is three: the first failure leaves 3 - 1 = 2 attempts, the second leaves 1, and
    // the third locks the ID instead of counting down to 0.
    auto result = signOn(QStringLiteral("guest1"), "wrong");
    EXPECT_FALSE(result.accepted);
    EXPECT_EQ(result.status, -1);
    EXPECT_EQ(result.message, "Error! Invalid User ID or Password.");
    EXPECT_EQ(workingDatabase(), nullptr);
    EXPECT_TRUE(login->User_ID.isEmpty());
    // Each failure tells what is left, and the one that locks says so.
    EXPECT_EQ(result.detail, "2 attempts left before the user ID is locked.");
    result = signOn(QStringLiteral("guest1"), "wrong again");
    EXPECT_EQ(result.status, -1);
    EXPECT_EQ(result.detail, "1 attempt left before the user ID is locked.");
    result = signOn(QStringLiteral("guest1"), "still wrong");
    EXPECT_EQ(result.detail, "The user ID is now locked after 3 failed attempts. Please contact the System Administrator.");
    // An unknown ID at its third failure reads the same.
    signOn(QStringLiteral("nosuchuser"), "wrong");
    signOn(QStringLiteral("nosuchuser"), "wrong again");
    const auto unknown = signOn(QStringLiteral("nosuchuser"), "still wrong");
    EXPECT_EQ(result.status, unknown.status) << "the locking failure tells no more than an unknown ID";
    EXPECT_EQ(result.message, unknown.message);
    EXPECT_EQ(result.detail, unknown.detail);
    // L marks an ID locked by failed attempts. It differs from the C that a signed-on user
    // carries, which a start at the same station releases.
    EXPECT_EQ(adminText("select lockout_flag from user_profile where user_id = 'GUEST1'"), "L");
    result = signOn(QStringLiteral("guest1"), "guest1-demo");
    EXPECT_FALSE(result.accepted) << "locked until an administrator resets it";
    const auto wrong = signOn(QStringLiteral("guest1"), "a wrong guess");
    EXPECT_EQ(result.status, wrong.status) << "once locked, the right password learns no more than a wrong one";
    EXPECT_EQ(result.message, wrong.message);
    EXPECT_EQ(result.detail, wrong.detail);
}

TEST_F(SignOnDbTest, TheTypedPasswordIsWiped)
{
    // The string is passed by reference and has to be empty afterwards. The two password fields of
    // the login are checked as well, since a copy kept there would outlive the caller's.
    QString pw = QStringLiteral("clerk1-demo");
    ASSERT_TRUE(login->Valid_User(QStringLiteral("CLERK1"), pw).accepted);
    EXPECT_TRUE(pw.isEmpty());
    EXPECT_TRUE(login->User_Pswd.isEmpty());
    EXPECT_TRUE(login->Database_Pswd.isEmpty());
}

TEST_F(SignOnDbTest, LogoutAndNewSignOn)
{
    ASSERT_TRUE(signOn(QStringLiteral("super1"), "super1-demo").accepted);
    login->Logout();
    EXPECT_FALSE(login->isSignedOn());
    EXPECT_TRUE(login->User_ID.isEmpty());
    EXPECT_EQ(workingDatabase(), nullptr);
    // The flag is null once the user is signed off, and coalesce turns that into "-" so that it
    // can be told from a query without rows.
    EXPECT_EQ(adminText("select coalesce(lockout_flag, '-') from user_profile where user_id = 'SUPER1'"), "-");
    EXPECT_EQ(adminText("select count(*) from user_session where user_id = 'SUPER1' and ended_at is null"), "0");

    // The same LoginClass object signs on again without a new Established_Connection(), so
    // Logout() must leave it usable.
    const auto again = signOn(QStringLiteral("clerk1"), "clerk1-demo");
    ASSERT_TRUE(again.accepted);
    EXPECT_EQ(login->User_ID, "CLERK1");
    EXPECT_EQ(adminText("select count(*) from user_login_event where user_id = 'SUPER1' and event = 'LOGOUT'"), "1");
}

TEST_F(SignOnDbTest, IdleTimerSignsOffWithAControlledClock)
{
    ASSERT_TRUE(signOn(QStringLiteral("clerk1"), "clerk1-demo").accepted);
    QDateTime now = QDateTime::currentDateTime();
    IdleMonitor monitor;
    // The clock is replaced before start(), so that the idle time is measured on now from the
    // beginning. The lambda holds a reference, and moving now forward is all it takes to let time
    // pass.
    monitor.setClock([&now] { return now; });
    QObject::connect(&monitor, &IdleMonitor::timedOut, [this] { login->Logout(); });
    monitor.start(2);
    // Two minutes are 120 seconds: at 119 nothing happens, and the further 2 make 121, past the
    // limit. No real waiting is involved.
    now = now.addSecs(119);
    EXPECT_FALSE(monitor.check());
    EXPECT_TRUE(login->isSignedOn());
    now = now.addSecs(2);
    // timedOut runs the connected lambda within check(), so the logout is complete when the next
    // line looks.
    EXPECT_TRUE(monitor.check());
    EXPECT_FALSE(login->isSignedOn());
    EXPECT_EQ(adminText("select count(*) from user_session where user_id = 'CLERK1' and ended_at is null"), "0");
}

TEST_F(SignOnDbTest, StartUpReleasesWhatACrashedRunLeft)
{
    ASSERT_TRUE(signOn(QStringLiteral("clerk1"), "clerk1-demo").accepted);
    // The program ends without signing off: the user stays marked as signed on.
    installWorkingDatabase(nullptr);
    login.reset();
    EXPECT_EQ(adminText("select lockout_flag from user_profile where user_id = 'CLERK1'"), "C");

    // Elsewhere the user is refused while signed on at TEST-ST1.
    login = std::make_unique<LoginClass>();
    login->Station = QStringLiteral("TEST-ST2");
    login->useSettings(settings());
    ASSERT_TRUE(login->Established_Connection());
    // The password is right, so -5 stands for the user being signed on elsewhere and not for a bad
    // password, which gives -1.
    EXPECT_EQ(signOn(QStringLiteral("clerk1"), "clerk1-demo").status, -5);

    // The next start at TEST-ST1 releases it.
    login = std::make_unique<LoginClass>();
    login->Station = QStringLiteral("TEST-ST1");
    login->useSettings(settings());
    ASSERT_TRUE(login->Established_Connection());
    // The release goes by station: TEST-ST1 left the mark, so a login with that station name can
    // clear it, and the sign-on below is accepted again.
    login->Reset_Lockout();
    EXPECT_EQ(adminText("select coalesce(lockout_flag, '-') from user_profile where user_id = 'CLERK1'"), "-");
    EXPECT_TRUE(signOn(QStringLiteral("clerk1"), "clerk1-demo").accepted);
}

TEST_F(SignOnDbTest, APasswordToBeChangedBlocksEveryChangeUntilChanged)
{
    // Set before the sign-on, because mustChangePassword is reported in the result of the sign-on
    // itself.
    ASSERT_TRUE(testDb->adminExec(QStringLiteral("update user_password set must_change = true where user_id = 'CLERK1'")));
    const auto result = signOn(QStringLiteral("clerk1"), "clerk1-demo");
    ASSERT_TRUE(result.accepted);
    EXPECT_TRUE(result.mustChangePassword);
    const QString change = QStringLiteral("exec last_entity_accessed_update N'LAST_CLIENT_ACCESSED', N'ACME', N'CLERK1'");
    EXPECT_FALSE(Run_Procedure(change, true)) << "a change without a right of its own is refused too";
    // The refusal is also checked in the table: the client could report a failure although the
    // server had stored the value.
    EXPECT_EQ(adminText("select count(*) from user_parameter where user_id = 'CLERK1' and param_value = 'ACME'"), "0");

    QString wrong = QStringLiteral("not-mine");
    QString fresh = QStringLiteral("Clerk1-Own-3");
    const auto refused = login->changeOwnPassword(wrong, fresh);
    EXPECT_FALSE(refused.changed);
    EXPECT_EQ(refused.message, "Error! The current password is wrong.");
    // changeOwnPassword() takes both strings by reference and can empty them, so the new password
    // is filled in again for the second try.
    QString current = QStringLiteral("clerk1-demo");
    fresh = QStringLiteral("Clerk1-Own-3");
    const auto changed = login->changeOwnPassword(current, fresh);
    EXPECT_TRUE(changed.changed) << changed.message.toStdString();
    EXPECT_TRUE(fresh.isEmpty() && current.isEmpty()) << "the passwords are wiped";
    // This is the same statement that was refused above. That it now answers 0 shows the block was
    // lifted within the running session, without a new sign-on.
    const auto rows = ExecuteSQL(change);
    ASSERT_TRUE(rows && !rows->isEmpty());
    EXPECT_EQ(rows->text(0, u"SQLstatus"), "0");

    login->Logout();
    const auto again = signOn(QStringLiteral("clerk1"), "Clerk1-Own-3");
    EXPECT_TRUE(again.accepted);
    EXPECT_FALSE(again.mustChangePassword);
}

TEST_F(SignOnDbTest, UnreachableServerIsReported)
{
    ProfileSettings wrong = settings();
    wrong.port = 1; // nothing listens there
    // A second login is used, so the fixture's own connection stays intact for TearDown().
    LoginClass other;
    other.useSettings(wrong);
    EXPECT_FALSE(other.Established_Connection());
    ASSERT_FALSE(messages.boxes().isEmpty());
    EXPECT_TRUE(messages.lastBox().title.endsWith(" - Login Error"));
    EXPECT_TRUE(messages.lastBox().text.startsWith("Error # "));
    EXPECT_TRUE(messages.lastBox().text.contains("Invalid ODBC Connectivity"));
}

// The program's start runs the check's database work on a thread of its own
// while its window is built: the same outcome, the lockout released there
// (after the outcome is answered, before any sign-on), failures reported on
// the program's thread.
TEST_F(SignOnDbTest, StartCheckOnItsOwnThreadReleasesTheLockoutAndReportsFailures)
{
    const auto lockout = [this] {
        return adminText("select coalesce(lockout_flag, '-') from user_profile where user_id = 'CLERK1'");
    };
    // Does what Established_Connection() does, but in steps: the settings are loaded on this
    // thread, then the check starts and its outcome comes back as a future. The station decides
    // whose leftover lockout is released.
    const auto startAt = [this](const char *station) {
        login = std::make_unique<LoginClass>();
        login->Station = QString::fromLatin1(station);
        login->useSettings(settings());
        login->Load_Connection_Settings();
        return login->Start_Connection_Check();
    };
    EXPECT_TRUE(signOn(QStringLiteral("clerk1"), "clerk1-demo").accepted);
    installWorkingDatabase(nullptr);
    login.reset(); // ends without signing off: CLERK1 stays signed on at TEST-ST1
    ASSERT_EQ(lockout(), "C");

    auto check = startAt("TEST-ST1");
    // get() waits for the outcome, and Take_Connection_Check() then applies it on this thread. The
    // release of the lockout may still be running at this point.
    ASSERT_TRUE(login->Take_Connection_Check(check.get()));
    EXPECT_FALSE(login->configValue(QStringLiteral("SQL_QUERYTIMEOUT")).isNull()) << "the configuration is taken in";
    // Without this wait the next line could read the flag before the check's thread has cleared
    // it.
    login->waitForLockoutRelease();
    EXPECT_EQ(lockout(), "-");
    login->Reset_Lockout(); // the first dialog's release was done by the check
    EXPECT_TRUE(signOn(QStringLiteral("clerk1"), "clerk1-demo").accepted);

    // A sign-on straight after the start waits for the release: the release
    // never comes after it and signs the new session off.
    installWorkingDatabase(nullptr);
    login.reset();
    ASSERT_EQ(lockout(), "C");
    check = startAt("TEST-ST1");
    ASSERT_TRUE(login->Take_Connection_Check(check.get()));
    // No explicit wait this time: Reset_Lockout() and the sign-on follow at once, as when a user
    // is quick.
    login->Reset_Lockout();
    EXPECT_TRUE(signOn(QStringLiteral("clerk1"), "clerk1-demo").accepted);
    // C is the mark of the new session. A release arriving late would have cleared it and left
    // "-".
    EXPECT_EQ(lockout(), "C");

    ProfileSettings wrong = settings();
    wrong.port = 1;
    LoginClass other;
    other.useSettings(wrong);
    other.Load_Connection_Settings();
    // Earlier steps may have shown boxes already, so the count is compared before and after
    // instead of with zero.
    const int boxes = int(messages.boxes().size());
    auto failed = other.Start_Connection_Check();
    LoginClass::ConnectionCheck outcome = failed.get();
    EXPECT_EQ(int(messages.boxes().size()), boxes) << "nothing is shown from the check's thread";
    EXPECT_FALSE(outcome.lockoutReleased);
    // The failure becomes visible here: the box appears when the outcome is taken in, not when the
    // check fails.
    EXPECT_FALSE(other.Take_Connection_Check(std::move(outcome)));
    ASSERT_GT(int(messages.boxes().size()), boxes);
    EXPECT_TRUE(messages.lastBox().text.contains("Invalid ODBC Connectivity"));
}

TEST_F(SignOnDbTest, EveryMenuOptionHasARoute)
{
    // Menus only group other entries and open nothing, so they are left out. The sets must be
    // equal, so an option without a route fails the test just as a route without an option does.
    const auto rows = testDb->adminQuery(
        QStringLiteral("select option_name from menu_option where product_code = 'WMS' and not is_menu"));
    ASSERT_TRUE(rows);
    QSet<QString> inDatabase;
    for (int r = 0; r < rows->rowCount(); ++r)
        inDatabase.insert(rows->text(r, 0));
    QSet<QString> routed;
    for (const MenuRoute &route : menuRoutes())
        routed.insert(route.optionName);
    EXPECT_EQ(inDatabase, routed);
    for (const MenuRoute &route : menuRoutes())
        EXPECT_TRUE(route.modeTag.isEmpty() || route.modeTag.startsWith("g_f")) << route.optionName.toStdString();
}

} // namespace

// Through the program's own working connection: the signed-on clerk cannot
// become someone else by naming him or by setting a parameter, and a lost
// connection comes back as the same clerk.
TEST_F(SignOnDbTest, TheWorkingConnectionActsOnlyAsTheSignedOnUser)
{
    ASSERT_TRUE(signOn(QStringLiteral("clerk1"), "clerk1-demo").accepted);
    // mnuAdminUsers is an option the clerks' group does not have, so finding it in a result means
    // the rights of another user were applied.
    auto isAdminOption = [](const ResultSet &rows) {
        for (int r = 0; r < rows.rowCount(); ++r)
            if (rows.text(r, u"option_name") == u"mnuAdminUsers")
                return true;
        return false;
    };
    EXPECT_FALSE(ExecuteSQL(QStringLiteral("exec set_config N'wms.user_id', N'ADMIN', 0")).has_value())
        << "the dialect sends no server function";
    // Unlike the call above, this one does reach the server and returns a row. The refusal is in
    // SQLstatus, so a result being present does not mean the change was made.
    const auto config = ExecuteSQL(QStringLiteral("upd_config N'LOGIN_ATTEMPTS', NULL, N'0'"));
    ASSERT_TRUE(config && !config->isEmpty());
    EXPECT_EQ(config->text(0, u"SQLstatus"), "-1") << "a clerk has no configuration right";
    EXPECT_EQ(adminText("select cfg_value from system_config where cfg_code = 'LOGIN_ATTEMPTS'"), "3");
    auto menu = ExecuteSQL(QStringLiteral("user_menu_access_get N'ADMIN', N'WMS'"));
    ASSERT_TRUE(menu && menu->rowCount() > 0);
    EXPECT_FALSE(isAdminOption(*menu)) << "naming ADMIN gives the clerk's own menu";

    // The server drops the working connection; the program reconnects and
    // joins the same session again.
    const QString before = adminText("select b.backend_pid from session_binding b join user_session s using (session_id) "
                                     "where s.user_id = 'CLERK1' and s.ended_at is null");
    ASSERT_NE(before, "<none>");
    testDb->adminExec(QStringLiteral("select pg_terminate_backend(%1)").arg(before));
    // pg_terminate_backend() only sends the signal, so the backend gets a moment to end before the
    // next call runs into the lost connection.
    QThread::msleep(200);
    menu = ExecuteSQL(QStringLiteral("user_menu_access_get N'CLERK1', N'WMS'"));
    ASSERT_TRUE(menu && menu->rowCount() > 0) << "still signed on after the reconnect";
    EXPECT_FALSE(isAdminOption(*menu));
    const QString after = adminText("select b.backend_pid from session_binding b join user_session s using (session_id) "
                                    "where s.user_id = 'CLERK1' and s.ended_at is null");
    // A different process ID means a new connection, and a row at all means it is bound to a
    // session of CLERK1 that was not ended.
    EXPECT_NE(after, before);
    EXPECT_NE(after, "<none>");
}

// The server logs the statement of every failed call. A call that carries a
// password fails on the check connection and on the working one (here: one
// argument too many), and the server's log shows the statements but none of
// the passwords.
TEST_F(SignOnDbTest, APasswordOfAFailedCallNeverReachesTheServerLog)
{
    ASSERT_TRUE(signOn(QStringLiteral("clerk1"), "clerk1-demo").accepted);
    // A fresh tag of 32 hex digits makes each password unique, so a hit in the log can come from
    // nothing but this run.
    const QString tag = QUuid::createUuid().toString(QUuid::Id128);
    const QString signOnPw = QStringLiteral("SignOn-") + tag;
    const QString changePw = QStringLiteral("Change-") + tag;
    const QString authPw = QStringLiteral("Auth-") + tag;
    const QString keyPw = QStringLiteral("Key-") + tag;

    // The login's check connection is not reachable from here, so the test opens one of its own
    // with the same settings.
    LibpqDatabase check(testDb->checkSettings());
    ASSERT_TRUE(check.open());
    DbError error;
    EXPECT_FALSE(check.query(QStringLiteral("exec valid_user N'CLERK1', N'%1', N'ST1', N'WMS', N'one too many'").arg(signOnPw),
                             &error));
    EXPECT_TRUE(error.isSet());
    check.close();
    EXPECT_FALSE(ExecuteSQL(QStringLiteral("exec change_password N'CLERK1', N'%1', NULL, N'N', N'CLERK1', N'x'").arg(changePw)));
    EXPECT_FALSE(ExecuteSQL(QStringLiteral("authorisation_checks N'SUPER1', N'%1', N'CLERK1', N'N', N'x', N'y'").arg(authPw)));
    EXPECT_FALSE(ExecuteSQL(QStringLiteral("exec user_session_open N'%1', N'x'").arg(keyPw)));
    // Right calls answer as before with the password sent apart.
    const auto auth = ExecuteSQL(QStringLiteral("authorisation_checks N'SUPER1', N'super1-demo', N'CLERK1', N'N', N'x'"));
    ASSERT_TRUE(auth && !auth->isEmpty());
    EXPECT_EQ(auth->text(0, u"SQLstatus"), "0");

    QFile log(testDb->serverLogPath());
    ASSERT_TRUE(log.open(QIODevice::ReadOnly)) << testDb->serverLogPath().toStdString();
    const QString text = QString::fromUtf8(log.readAll());
    // Proves that the log was written and holds the failed call; without it, the absence of the
    // passwords would prove nothing. The five quoted arguments of change_password became $1 to $5,
    // the password being $2, while NULL stayed in the text.
    EXPECT_TRUE(text.contains(QLatin1String("calls.change_password($1, $2, NULL, $3, $4, $5)")))
        << "the failed statement is logged";
    for (const QString &secret : {signOnPw, changePw, authPw, keyPw})
        EXPECT_FALSE(text.contains(secret)) << "found in the server log: " << secret.toStdString();
}
