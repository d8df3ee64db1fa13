/*
 * Runs the core services against a PostgreSQL server and checks both ends: what the caller gets
 * and the user sees, and what the server kept. The calls go through the installed working
 * connection, while testDb prepares data, ends sessions and counts rows over an admin connection
 * that survives those cuts. A lost connection is remembered for the length of one user action, and
 * the tests end such an action with processEvents. Inside a TransactionScope the error boxes wait
 * until the scope has ended.
 */
#include "core/FormProtocol.h"
#include "core/Config.h"
#include "core/ErrorLog.h"
#include "core/Executor.h"
#include "core/FieldLabelsLoad.h"
#include "core/Messages.h"
#include "core/Session.h"
#include "core/SqlDatabase.h"
#include "core/SqlValue.h"
#include "support/ScriptedMessages.h"
#include "support/TestDatabase.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <chrono>
#include <thread>

using namespace wms;
using namespace wms::test;

namespace {

// The core services on a real working connection, as screens use them.
class CoreServicesDbTest : public DatabaseTest
{
protected:
    void SetUp() override
    {
        DatabaseTest::SetUp();
        // A skip or fatal failure in the base class returns from the base SetUp alone, so it has
        // to be asked for here before db and testDb are used.
        if (IsSkipped() || HasFatalFailure())
            return;
        ASSERT_TRUE(tempDir.isValid());
        m_oldTmp = qgetenv("TMPDIR");
        qputenv("TMPDIR", tempDir.path().toLocal8Bit());
        session.User_ID = QStringLiteral("CLERK1");
        session.Signed_On = true;
        installSession(&session);
        installWorkingDatabase(db.get());
        m_program = Program();
        fieldLabels().clear();
        // An outage noted by an earlier test would otherwise keep this one from reconnecting.
        resetConnectionOutage();
    }

    void TearDown() override
    {
        // Withdrawn before the base class cleans up, so the core never holds a pointer to a
        // connection that is gone.
        installWorkingDatabase(nullptr);
        installSession(nullptr);
        Program() = m_program;
        fieldLabels().clear();
        // Null when SetUp returned before saving it; the variable is then left alone and not
        // overwritten with an empty value.
        if (!m_oldTmp.isNull())
            qputenv("TMPDIR", m_oldTmp);
        // Lifts the limit of 0 that the outage test sets, even when that test stopped halfway; -1
        // means no limit. testDb is empty when no database could be set up.
        if (testDb)
            testDb->adminExec(QStringLiteral("alter database %1 connection limit -1").arg(testDb->name()));
        DatabaseTest::TearDown();
    }

    // Ends the working login's server sessions, as a server restart or a network cut would.
    void cutWorkingConnections()
    {
        // The filter on the login name spares the admin session that runs this statement. A failed
        // assertion here leaves this helper only, and the calling test goes on.
        ASSERT_TRUE(testDb->adminExec(QStringLiteral("select pg_terminate_backend(pid) from pg_stat_activity "
                                                     "where usename = 'wms_user' and datname = current_database()")));
        // The server ends them a moment later; wait until they are gone.
        for (int i = 0; i < 100; ++i) {
            // Up to 100 tries with 20 ms between them, about two seconds plus the queries. A
            // failed count is treated as not yet gone and tried again.
            const auto left = testDb->adminQuery(QStringLiteral(
                "select count(*) from pg_stat_activity where usename = 'wms_user' and datname = current_database()"));
            if (left && left->value(0, 0).toInt() == 0) {
                // A backend leaves the list a moment before its socket closes.
                std::this_thread::sleep_for(std::chrono::milliseconds(200));
                return;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        FAIL() << "the working connections did not end";
    }

    // Counts over the admin connection, so rows of a transaction still open are not seen. A failed
    // query gives -1, which differs from no rows. The pattern is placed in the statement as it is
    // and must not hold a quote.
    int keptConfigRows(const QString &likePattern)
    {
        const auto rows = testDb->adminQuery(
            QStringLiteral("select count(*) from system_config where cfg_code like '%1'").arg(likePattern));
        return rows ? rows->value(0, 0).toInt() : -1;
    }

    QString errorLog() const
    {
        QFile f(errorLogPath());
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }

    QTemporaryDir tempDir;
    SessionData session;
    ScriptedMessages messages;

private:
    QByteArray m_oldTmp;
    ProgramValues m_program;
};

TEST_F(CoreServicesDbTest, RunProcedureAndConfigurationOnTheServer)
{
    // The key is found although it is written here in small letters.
    EXPECT_EQ(Read_System_Config(QStringLiteral("key field"), 0), 20);
    EXPECT_EQ(Read_System_Config(QStringLiteral("NO SUCH KEY"), 7), 7);
    EXPECT_EQ(Read_System_Config(QStringLiteral("PRIVILEGED GROUP"), QString()), QStringLiteral("Palomer Quint"));

    Update_System_Config(QStringLiteral("TEST KEY"), QStringLiteral("A test key"), QStringLiteral("It's 12"));
    EXPECT_TRUE(messages.boxes().isEmpty());
    // The apostrophe has to survive the quoting of the command on its way to the server.
    EXPECT_EQ(Get_Config_Text(QStringLiteral("TEST KEY")), QStringLiteral("It's 12")); // stored as typed
    // The text begins with a letter, so it has no leading number and the 12 further on is not
    // picked up.
    EXPECT_EQ(Read_System_Config(QStringLiteral("TEST KEY"), 0), 0);

    Result_Protocol answer;
    // A code of blanks is refused by the procedure: the caller gets false, the answer carries the
    // status, and the message is shown.
    EXPECT_FALSE(Run_Procedure(QStringLiteral("upd_config  N'  ', NULL, NULL"), true, &answer));
    EXPECT_EQ(answer.SQLstatus, -1);
    EXPECT_EQ(messages.lastBox().text, QStringLiteral("Error! Configuration code is required."));
}

TEST_F(CoreServicesDbTest, AConnectionCutMidCallResendsAReadButNotAChange)
{
    // test_read is declared stable (it cannot change data); test_change is not, and
    // like every call name it runs as its owner.
    ASSERT_TRUE(testDb->adminExec(QStringLiteral(
        "create function test_read(p numeric) returns table(x int) language sql stable as $$ select 1 from pg_sleep(p) $$;"
        "create function test_change(p numeric) returns table(x int) language sql"
        " security definer set search_path = public, pg_temp as"
        " $$ insert into system_config (cfg_code, cfg_value) values ('CUT ' || clock_timestamp(), 'x');"
        "    select 1 from pg_sleep(p) $$;"
        "grant execute on function test_read(numeric), test_change(numeric) to wms_user")));
    ASSERT_TRUE(testDb->makeCallNames({QStringLiteral("test_read"), QStringLiteral("test_change")}));
    // Shows that the call works before anything is cut, so a later failure cannot come from a
    // missing function or right.
    ASSERT_TRUE(ExecuteSQL(QStringLiteral("test_read 0")));

    // While the call runs, another session ends it.
    const QString name = testDb->name();
    // Each use starts a new thread that strikes after 400 ms, well inside the 1.5 seconds the
    // called function sleeps. The name is copied into the thread.
    auto cutDuringCall = [name] {
        return std::thread([name] {
            std::this_thread::sleep_for(std::chrono::milliseconds(400));
            const QString connection = QStringLiteral("cutter-") + name;
            {
                // A Qt database connection may be used only by the thread that made it, so the
                // thread clones the admin connection under its own name. The block ends the
                // connection and query objects before removeDatabase, which needs them gone.
                QSqlDatabase admin = QSqlDatabase::cloneDatabase(QStringLiteral("fixture-") + name, connection);
                if (admin.open()) {
                    QSqlQuery q(admin);
                    q.exec(QStringLiteral("select pg_terminate_backend(pid) from pg_stat_activity "
                                          "where usename = 'wms_user' and datname = current_database()"));
                    admin.close();
                }
            }
            QSqlDatabase::removeDatabase(connection);
        });
    };
    std::thread cutter = cutDuringCall();
    const auto rows = ExecuteSQL(QStringLiteral("test_read 1.5"));
    // Joined before the assertion, because an assertion that returns would destroy a running
    // thread object and end the program.
    cutter.join();
    ASSERT_TRUE(rows);
    // The first sending died with its session, so this row comes from the second one.
    EXPECT_EQ(rows->rowCount(), 1);
    EXPECT_TRUE(messages.boxes().isEmpty());

    // The change may have been done before its answer was lost: never sent twice.
    cutter = cutDuringCall();
    EXPECT_FALSE(ExecuteSQL(QStringLiteral("test_change 1.5")));
    cutter.join();
    // None or one is right: the cut normally undoes the insert, but a commit could have come just
    // before it. Each run writes a code with its own time stamp, so a second sending would add a
    // second row and be noticed.
    EXPECT_LE(keptConfigRows(QStringLiteral("CUT %")), 1);
    // The read left no box, so this one belongs to the change.
    ASSERT_EQ(messages.boxes().size(), 1);
    EXPECT_TRUE(messages.lastBox().text.startsWith(
        QStringLiteral("The connection to the database was lost while a change was being saved.")));
    EXPECT_TRUE(errorLog().contains(QStringLiteral("test_change 1.5")));
}

TEST_F(CoreServicesDbTest, AServerThatStaysAwayGivesOneMessageAndTheProgramGoesOn)
{
    // A limit of 0 turns away new sessions of ordinary logins but leaves open ones running, so the
    // working sessions still have to be cut.
    ASSERT_TRUE(testDb->adminExec(QStringLiteral("alter database %1 connection limit 0").arg(testDb->name())));
    cutWorkingConnections();

    // One user action: one box and one reconnect attempt, however many calls it makes.
    EXPECT_FALSE(ExecuteSQL(QStringLiteral("get_system_config  N'KEY FIELD'")));
    EXPECT_FALSE(ExecuteSQL(QStringLiteral("get_system_config  N'KEY FIELD'")));
    EXPECT_FALSE(Run_Procedure(QStringLiteral("upd_config  N'TX A', NULL,  N'1'")));
    // Three calls through two different functions share the one box, as they belong to the same
    // user action.
    ASSERT_EQ(messages.boxes().size(), 1);
    EXPECT_EQ(messages.lastBox().text,
              QStringLiteral("Database connection is lost.\n\n \u2022 Please close and restart application."));
    const QString log = errorLog();
    // The entry names the database, the function and the timeout, with the command on the next
    // line.
    EXPECT_TRUE(log.contains(testDb->name() + QStringLiteral(".ExecuteSQL : QueryTimeOut 1800\n"
                                                              "get_system_config  N'KEY FIELD'\n")))
        << qPrintable(log);

    // The server takes connections again: the next action reopens and runs.
    ASSERT_TRUE(testDb->adminExec(QStringLiteral("alter database %1 connection limit -1").arg(testDb->name())));
    // Running the event loop ends the user action. Without it the outage would still stand and the
    // next call would not try to reconnect.
    QCoreApplication::processEvents();
    messages.clear();
    const auto rows = ExecuteSQL(QStringLiteral("get_system_config  N'KEY FIELD'"));
    ASSERT_TRUE(rows);
    EXPECT_EQ(rows->text(0, u"cfg_value"), QStringLiteral("20"));
    EXPECT_TRUE(messages.boxes().isEmpty());
}

TEST_F(CoreServicesDbTest, AScopeThatMeetsAnSqlErrorKeepsNothing)
{
    {
        TransactionScope scope;
        EXPECT_TRUE(Run_Procedure(QStringLiteral("upd_config  N'TX A', NULL,  N'1'"), true));
        // PostgreSQL refuses further statements in a transaction after an error, so the valid call
        // for TX B fails too.
        EXPECT_FALSE(ExecuteSQL(QStringLiteral("no_such_procedure  N'x'")));
        EXPECT_FALSE(Run_Procedure(QStringLiteral("upd_config  N'TX B', NULL,  N'2'"), true));
        // Returns nothing to check here; the row count after the scope shows that TX C was not
        // kept.
        Execute_Command(QStringLiteral("upd_config  N'TX C', NULL,  N'3'"));
        // The error has happened, but its box waits while the transaction is open.
        EXPECT_TRUE(messages.boxes().isEmpty());
        EXPECT_FALSE(scope.commit());
    }
    // TX A had succeeded on its own and is undone with the rest.
    EXPECT_EQ(keptConfigRows(QStringLiteral("TX %")), 0);
    // One box, for the error itself, once the scope has ended.
    ASSERT_EQ(messages.boxes().size(), 1);
    EXPECT_EQ(messages.lastBox().title, QStringLiteral("Runtime Error Encountered"));
    // The connection goes on outside the scope.
    EXPECT_TRUE(Run_Procedure(QStringLiteral("upd_config  N'TX D', NULL,  N'4'"), true));
    // The pattern matches all the codes used in this test, so a count of 1 means TX D alone.
    EXPECT_EQ(keptConfigRows(QStringLiteral("TX %")), 1);
}

TEST_F(CoreServicesDbTest, AScopeWhoseBackendIsKilledKeepsNothingAndIsNotReopened)
{
    {
        TransactionScope scope;
        EXPECT_TRUE(Run_Procedure(QStringLiteral("upd_config  N'TX A', NULL,  N'1'"), true));
        // TX A is not committed yet, so the server undoes it when it ends the session.
        cutWorkingConnections();
        EXPECT_FALSE(Run_Procedure(QStringLiteral("upd_config  N'TX B', NULL,  N'2'"), true));
        EXPECT_FALSE(Run_Procedure(QStringLiteral("upd_config  N'TX C', NULL,  N'3'"), true));
        // Outside a scope a read is sent again on a new connection. Here that would carry on
        // without TX A, so it fails like the changes.
        EXPECT_FALSE(ExecuteSQL(QStringLiteral("get_system_config  N'KEY FIELD'")));
        // No reconnect, no probe inside the scope.
        EXPECT_FALSE(db->isOpen());
        const auto sessions = testDb->adminQuery(QStringLiteral(
            "select count(*) from pg_stat_activity where usename = 'wms_user' and datname = current_database()"));
        // Counted on the server, which would also show a session opened behind the caller's back.
        EXPECT_EQ(sessions->value(0, 0).toInt(), 0);
        EXPECT_TRUE(messages.boxes().isEmpty());
        EXPECT_FALSE(scope.commit());
    }
    EXPECT_EQ(keptConfigRows(QStringLiteral("TX %")), 0);
    ASSERT_EQ(messages.boxes().size(), 1);
    // The text differs from that of an outage outside a scope, as here it is certain that nothing
    // was kept.
    EXPECT_EQ(messages.lastBox().text,
              QStringLiteral("Database connection is lost.\n\n \u2022 Nothing of this change was saved."));

    // The next user action reconnects.
    QCoreApplication::processEvents();
    EXPECT_TRUE(Run_Procedure(QStringLiteral("upd_config  N'TX D', NULL,  N'4'"), true));
    EXPECT_EQ(keptConfigRows(QStringLiteral("TX %")), 1);
}

TEST_F(CoreServicesDbTest, ATransactionScopeKeepsAllOrNothing)
{
    {
        TransactionScope scope;
        EXPECT_TRUE(Run_Procedure(QStringLiteral("upd_config  N'TX A', NULL,  N'1'"), true));
        // The blank code is refused through a returned status, not an SQL error, so the server's
        // transaction is still usable. The scope must note the refusal itself for commit to answer
        // false.
        EXPECT_FALSE(Run_Procedure(QStringLiteral("upd_config  N' ', NULL,  N'2'"), true));
        EXPECT_FALSE(scope.commit());
    }
    auto rows = testDb->adminQuery(QStringLiteral("select count(*) from system_config where cfg_code = 'TX A'"));
    // Nothing of the first scope remains, so the two rows counted at the end come from the second.
    EXPECT_EQ(rows->value(0, 0).toInt(), 0);
    {
        TransactionScope scope;
        EXPECT_TRUE(Run_Procedure(QStringLiteral("upd_config  N'TX A', NULL,  N'1'"), true));
        EXPECT_TRUE(Run_Procedure(QStringLiteral("upd_config  N'TX B', NULL,  N'2'"), true));
        EXPECT_TRUE(scope.commit());
    }
    rows = testDb->adminQuery(QStringLiteral("select count(*) from system_config where cfg_code in ('TX A', 'TX B')"));
    EXPECT_EQ(rows->value(0, 0).toInt(), 2);
}

TEST_F(CoreServicesDbTest, TranslationLabelsAndMisses)
{
    ASSERT_TRUE(testDb->adminExec(QStringLiteral(
        "insert into system_language (language_code, description) values ('MALAY', 'Bahasa');"
        "insert into field_label (language_code, org_name, ud_name) values "
        "('MALAY', 'Save', 'Simpan'), ('MALAY', 'Not yet', null);"
        // Labels are recorded only for the signed-on user's own language.
        "update user_profile set language = 'MALAY' where user_id = 'ADMIN'")));
    session.User_Language = QStringLiteral("MALAY");
    ASSERT_TRUE(loadFieldLabels(QStringLiteral("MALAY")));
    // Not yet has no translation and stays out of the list. Names are kept between tildes.
    EXPECT_EQ(fieldLabels().lstFL_OrgName, QStringList{QStringLiteral("~Save~")});
    // The lookup ignores case: save finds Save.
    EXPECT_EQ(Translate(QStringLiteral("save")), QStringLiteral("Simpan"));
    // A miss gives the text back unchanged and also records it as a label without a translation,
    // which the next query looks for.
    EXPECT_EQ(Translate(QStringLiteral("Client's code")), QStringLiteral("Client's code"));
    auto rows = testDb->adminQuery(
        QStringLiteral("select org_name from field_label where language_code = 'MALAY' and ud_name is null order by 1"));
    ASSERT_TRUE(rows);
    // The label just recorded and Not yet from the setup; sorting by name puts the new one first.
    ASSERT_EQ(rows->rowCount(), 2);
    EXPECT_EQ(rows->text(0, 0), QStringLiteral("Client's code"));
    EXPECT_TRUE(messages.boxes().isEmpty());
}

TEST_F(CoreServicesDbTest, ProcedureCheckAndApplicationLog)
{
    EXPECT_TRUE(Check_Procedure_Valid(QStringLiteral("get_system_config")));
    EXPECT_FALSE(Check_Procedure_Valid(QStringLiteral("no_such_thing")));
    // A text that is more than a plain name is answered with false, like an unknown procedure.
    EXPECT_FALSE(Check_Procedure_Valid(QStringLiteral("x; drop table system_config")));
    Write_Application_Log(QStringLiteral("frmUpload"), QStringLiteral("Uploaded 3 files"));
    auto rows = testDb->adminQuery(QStringLiteral("select log_type, log_number, source, message from application_log"));
    ASSERT_TRUE(rows);
    ASSERT_EQ(rows->rowCount(), 1);
    EXPECT_EQ(rows->text(0, 0), QStringLiteral("DEBUG"));
    // The caller gives only a source and a message; the type DEBUG and the number -1 are filled in
    // for it.
    EXPECT_EQ(rows->value(0, 1).toInt(), -1);
    EXPECT_EQ(rows->text(0, 3), QStringLiteral("Uploaded 3 files"));
    EXPECT_TRUE(messages.boxes().isEmpty());
}

// A screen's use is recorded with its opening and closing moments sent as
// time stamps: whatever date-time form the workstation shows, the closing
// finds the row of its opening (to the second) and writes its end.
TEST_F(CoreServicesDbTest, AScreensUseIsLoggedWithTimeStampValues)
{
    // The two forms order day and month differently: 1 March 2026 is 01/03/26 in one and
    // 03/01/2026 in the other. A date sent as display text could be stored as 3 January.
    Program().Date_Time_Format = QStringLiteral("dd/MM/yy h:mm ap");
    Program().Short_Date_Format = QStringLiteral("MM/dd/yyyy");
    // The 700 ms tell cutting from rounding: the stored start must be 08:00:00, where rounding
    // would give 08:00:01.
    const QDateTime opened(QDate(2026, 3, 1), QTime(8, 0, 0, 700));
    // A null end time marks the opening. The second call passes the same start, which is how the
    // row is found again.
    Log_Screen_Access(QStringLiteral("Stock Receipt"), opened, QDateTime());
    Log_Screen_Access(QStringLiteral("Stock Receipt"), opened, QDateTime(QDate(2026, 3, 1), QTime(8, 30, 5, 250)));
    const auto rows = testDb->adminQuery(QStringLiteral(
        "select to_char(start_time, 'YYYY-MM-DD HH24:MI:SS.US') || ' / ' || to_char(end_time, 'YYYY-MM-DD HH24:MI:SS.US') "
        "from user_login_history where caption = 'Stock Receipt'"));
    ASSERT_TRUE(rows);
    ASSERT_EQ(rows->rowCount(), 1) << "the closing writes the end of its opening's row";
    EXPECT_EQ(rows->text(0, 0), QStringLiteral("2026-03-01 08:00:00.000000 / 2026-03-01 08:30:05.000000"));
    EXPECT_TRUE(messages.boxes().isEmpty());
}

TEST_F(CoreServicesDbTest, LogoPicturesAreStoredByteForByte)
{
    ASSERT_TRUE(testDb->adminExec(QStringLiteral(
        "create table test_logo_holder (code text primary key, logo bytea);"
        "insert into test_logo_holder values ('C01', null);"
        "create function test_logo_holder_logo_update(p_code text, p_logo_hex text)"
        " returns table(\"SQLstatus\" integer, sqlmsg text, sqlmsg2 text) language plpgsql as $$ begin"
        "  update test_logo_holder set logo = decode(p_logo_hex, 'hex') where code = p_code;"
        "  if not found then return query select -1, 'Error! No such holder.'::text, p_code; return; end if;"
        "  return query select 0, 'Logo saved.'::text, p_code; end $$;"
        "grant execute on function test_logo_holder_logo_update(text, text) to wms_user")));
    ASSERT_TRUE(testDb->makeCallNames({QStringLiteral("test_logo_holder_logo_update")}));
    // Save_Logo_Picture takes only tables registered with their key column; system_config further
    // down is not and gets false.
    registerLogoTable(QStringLiteral("test_logo_holder"), QStringLiteral("code"));
    const QString file = QDir(tempDir.path()).filePath(QStringLiteral("logo.png"));
    QImage image(8, 8, QImage::Format_RGB32);
    image.fill(Qt::blue);
    ASSERT_TRUE(image.save(file));
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The file's own bytes are the measure, since a picture encoded again could look the same and
    // still differ in bytes.
    const QByteArray bytes = f.readAll();

    // The select text tells which table and which row take the logo.
    EXPECT_TRUE(Save_Logo_Picture(file, QStringLiteral("select * from test_logo_holder  where code =  N'C01'")));
    auto rows = testDb->adminQuery(QStringLiteral("select logo from test_logo_holder where code = 'C01'"));
    ASSERT_TRUE(rows);
    EXPECT_EQ(rows->value(0, 0).toByteArray(), bytes);

    // The procedure's refusal (no such row) is shown; a table that takes no
    // logos, a file that is no picture.
    EXPECT_FALSE(Save_Logo_Picture(file, QStringLiteral("select * from test_logo_holder  where code =  N'C99'")));
    EXPECT_TRUE(messages.lastBox().text.contains(QLatin1String("Error! No such holder."))) << messages.lastBox().text.toStdString();
    EXPECT_FALSE(Save_Logo_Picture(file, QStringLiteral("select * from system_config  where cfg_code =  N'COMPANY'")));
    const QString text = QDir(tempDir.path()).filePath(QStringLiteral("logo.txt"));
    QFile t(text);
    ASSERT_TRUE(t.open(QIODevice::WriteOnly));
    t.write("hello");
    // Closing writes the buffered text to disk before the file is read by its name.
    t.close();
    // The table is registered and row C01 exists, so the content of the file is what causes this
    // refusal.
    EXPECT_FALSE(Save_Logo_Picture(text, QStringLiteral("select * from test_logo_holder  where code =  N'C01'")));
    EXPECT_EQ(messages.lastBox().title, QStringLiteral("Oops!"));
    EXPECT_EQ(messages.lastBox().text, QStringLiteral("Invalid Picture File!"));
}

} // namespace
