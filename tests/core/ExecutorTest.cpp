/*
 * Checks how database calls are sent and how their failures reach the user. Tests script answers
 * by call name on a recording database, make calls through Run_Procedure, ExecuteSQL or
 * Execute_Command, and then compare the calls sent, the boxes shown, the error log and the
 * transaction log. Scripted answers are used in order, so they must be set before the call. Two
 * pieces of state outlive a single call: a reported outage, which silences further calls until the
 * event loop runs, and an open TransactionScope, which holds back plain messages and refuses calls
 * once it has failed.
 */
#include "support/SignedOnFixture.h"

#include "core/ErrorLog.h"
#include "core/Executor.h"
#include "core/SqlDialect.h"
#include "core/SqlValue.h"

#include <QCoreApplication>
#include <QFile>
#include <QEventLoop>
#include <QTimer>

#include <functional>

using namespace wms;
using namespace wms::test;

namespace {

using ExecutorTest = SignedOnFixture;

// Builds the error of a dropped connection. It leaves outcomeUnknown alone, so a test about a
// change whose fate is unclear has to set that itself.
DbError lostConnection()
{
    DbError e;
    e.number = -2;
    e.description = QStringLiteral("server closed the connection unexpectedly");
    e.connectionLost = true;
    return e;
}

// Builds an ordinary driver failure. Only source is filled with the code; sqlState and message are
// left at their defaults, and the test of raised refusals sets those itself.
DbError driverError(int number, const QString &text)
{
    DbError e;
    e.number = number;
    e.description = text;
    e.source = QStringLiteral("P0001");
    return e;
}

// One row of the status table: what the procedure answers, whether the caller asked for quiet, and
// the result and box that must follow.
struct RunCase
{
    const char *name;
    bool quiet;
    std::optional<int> status; // nothing: the call answers no row
    bool expected;
    int expectedStyle;          // -1: no box
};

// GoogleTest finds this by its name and prints the case name in failure output; without it a
// struct like this would appear as raw bytes.
void PrintTo(const RunCase &c, std::ostream *os) { *os << c.name; }

class RunProcedureCases : public SignedOnFixture, public ::testing::WithParamInterface<RunCase>
{
};

// Scripts one answer, makes one call and checks its three results: the return value, the box and
// the protocol record handed back through the pointer.
TEST_P(RunProcedureCases, AnswersAndShowsByStatus)
{
    const RunCase &c = GetParam();
    if (c.status)
        db.answerStatus(QStringLiteral("upd_supplier"), *c.status, QStringLiteral("Message"), QStringLiteral("Detail"));
    else
        db.answer(QStringLiteral("upd_supplier"), {QStringLiteral("SQLstatus"), QStringLiteral("sqlmsg")}, {});

    Result_Protocol answer;
    const bool ok = Run_Procedure(QStringLiteral("upd_supplier  N'S01'"), c.quiet, &answer);

    EXPECT_EQ(ok, c.expected);
    // The call text must arrive once and unchanged, down to the two spaces before the argument.
    EXPECT_EQ(db.calls(), QStringList{QStringLiteral("upd_supplier  N'S01'")});
    if (c.expectedStyle < 0) {
        EXPECT_TRUE(messages.boxes().isEmpty());
    } else {
        ASSERT_EQ(messages.boxes().size(), 1);
        EXPECT_EQ(messages.lastBox().style, c.expectedStyle);
        // The second message text is set below the first as a bullet point.
        EXPECT_EQ(messages.lastBox().text, QStringLiteral("Message\n\n \u2022 Detail"));
        EXPECT_EQ(messages.lastBox().title, Program().App_Title);
    }
    // Without a row there is no status or message to hand back, so the record is checked only when
    // one was scripted.
    if (c.status) {
        EXPECT_EQ(answer.SQLstatus, *c.status);
        EXPECT_EQ(answer.sqlmsg, QStringLiteral("Message"));
        EXPECT_EQ(answer.sqlmsg2, QStringLiteral("Detail"));
    }
}

// The sign of the status decides the return value and zero alone decides the icon: 3 returns true
// yet shows the critical icon, -1 returns false with the same icon. Quiet holds back only the box
// for status 0, so -5 is shown even then. An answer without a row returns false and shows nothing,
// quiet or not.
INSTANTIATE_TEST_SUITE_P(
    Statuses, RunProcedureCases,
    ::testing::Values(RunCase{"success_shown", false, 0, true, Msg::Information},
                      RunCase{"success_quiet", true, 0, true, -1},
                      RunCase{"error_shown", false, -1, false, Msg::Critical},
                      RunCase{"error_quiet_still_shown", true, -5, false, Msg::Critical},
                      RunCase{"warning_is_success_with_critical_icon", false, 3, true, Msg::Critical},
                      RunCase{"warning_quiet_shown", true, 1, true, Msg::Critical},
                      RunCase{"no_row_is_silent_failure", false, std::nullopt, false, -1},
                      RunCase{"no_row_quiet", true, std::nullopt, false, -1}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(ExecutorTest, RunProcedureRefusesABlankText)
{
    // Both a null string and one of spaces count as blank. The recorded boxes are cleared in each
    // round so that the count of one holds for each text.
    for (const QString &blank : {QString(), QStringLiteral("   ")}) {
        messages.clear();
        EXPECT_FALSE(Run_Procedure(blank));
        ASSERT_EQ(messages.boxes().size(), 1);
        EXPECT_EQ(messages.lastBox().text, QStringLiteral("SQL String not defined\n\n \u2022 Call terminbated"));
        EXPECT_EQ(messages.lastBox().style, Msg::Critical);
    }
    // A blank text is turned away before it reaches the database.
    EXPECT_TRUE(db.calls().isEmpty());
}

TEST_F(ExecutorTest, RunProcedureHandsBackFurtherColumns)
{
    db.answer(QStringLiteral("get_next_pallet_no"),
              {QStringLiteral("SQLstatus"), QStringLiteral("sqlmsg"), QStringLiteral("sqlmsg2"), QStringLiteral("Pallet")},
              {{0, QString(), QString(), QStringLiteral("P0000120")}});
    Result_Protocol answer;
    ASSERT_TRUE(Run_Procedure(QStringLiteral("get_next_pallet_no  N'C01'"), true, &answer));
    // The column was scripted as Pallet and is read as pallet, so the lookup by name ignores case.
    EXPECT_EQ(answer.rows.text(0, u"pallet"), QStringLiteral("P0000120"));
}

TEST_F(ExecutorTest, ExecuteSqlReturnsTheSnapshotAndSetsTheTimeOut)
{
    // The time-out is set in the program settings before the call and must be found on the
    // database afterwards, which shows that ExecuteSQL passes it on.
    Program().Query_Timeout = 900;
    db.answer(QStringLiteral("get_supplier"), {QStringLiteral("supplier")}, {{QStringLiteral("S01")}, {QStringLiteral("S02")}});
    const auto rows = ExecuteSQL(QStringLiteral("get_supplier  N'C01'"));
    ASSERT_TRUE(rows);
    EXPECT_EQ(rows->rowCount(), 2);
    EXPECT_EQ(db.queryTimeout(), 900);
}

TEST_F(ExecutorTest, ExecuteSqlReopensAClosedConnection)
{
    // The connection starts out closed and no outage has been reported, so the call itself has to
    // open it before sending.
    db.setOpen(false);
    db.answer(QStringLiteral("get_supplier"), {QStringLiteral("supplier")}, {{QStringLiteral("S01")}});
    ASSERT_TRUE(ExecuteSQL(QStringLiteral("get_supplier")));
    EXPECT_TRUE(db.isOpen());
}

TEST_F(ExecutorTest, ALostConnectionGivesOneMessageAndOneReconnectPerAction)
{
    // The database has mended what it could (a read is sent again there); what
    // comes back lost is not sent again here.
    db.fail(QStringLiteral("get_customer"), lostConnection());
    // The first loss is told to the user and logged, and it also marks the outage as reported,
    // which the calls below depend on.
    EXPECT_FALSE(ExecuteSQL(QStringLiteral("get_customer")));
    EXPECT_EQ(db.calls().size(), 1);
    ASSERT_EQ(messages.boxes().size(), 1);
    EXPECT_EQ(messages.lastBox().text,
              QStringLiteral("Database connection is lost.\n\n \u2022 Please close and restart application."));
    EXPECT_EQ(messages.lastBox().style, Msg::Critical);
    // The heading of the block is made up of the connection's name, the function and the time-out
    // in force, followed by the call text on its own line.
    EXPECT_TRUE(errorLog().contains(QStringLiteral("recording.ExecuteSQL : QueryTimeOut 1800\nget_customer\n")));

    // The rest of the same action: no box per call, no new reconnect attempt.
    db.close();
    EXPECT_FALSE(ExecuteSQL(QStringLiteral("get_supplier")));
    Execute_Command(QStringLiteral("upd_supplier  N'S1'"));
    EXPECT_FALSE(Run_Procedure(QStringLiteral("upd_supplier  N'S1'")));
    // The count is still the one from the first call: all three entry points gave up before
    // sending anything, and the connection was left closed.
    EXPECT_EQ(db.calls().size(), 1);
    EXPECT_FALSE(db.isOpen());
    EXPECT_EQ(messages.boxes().size(), 1);
    EXPECT_TRUE(connectionOutageReported());

    // Back in the event loop the action is over: the next one reconnects.
    QCoreApplication::processEvents();
    // Running the event loop once clears the mark. Without that reset a single outage would keep
    // each later call from reconnecting.
    EXPECT_FALSE(connectionOutageReported());
    db.answer(QStringLiteral("get_supplier"), {QStringLiteral("supplier")}, {{QStringLiteral("S01")}});
    ASSERT_TRUE(ExecuteSQL(QStringLiteral("get_supplier")));
    EXPECT_TRUE(db.isOpen());
    EXPECT_EQ(messages.boxes().size(), 1);
}

TEST_F(ExecutorTest, AChangeWhoseAnswerWasLostIsReportedAsUnknownAndNotResent)
{
    DbError lost = lostConnection();
    // This flag separates a change that may have reached the server from a plain loss, and it
    // selects the other message text.
    lost.outcomeUnknown = true;
    db.fail(QStringLiteral("upd_stock"), lost);
    EXPECT_FALSE(Run_Procedure(QStringLiteral("upd_stock  N'P1', 5")));
    // A second send could apply the change twice if the first one had been saved, so exactly one
    // call is allowed.
    EXPECT_EQ(db.calls().size(), 1);
    ASSERT_EQ(messages.boxes().size(), 1);
    EXPECT_EQ(messages.lastBox().text,
              QStringLiteral("The connection to the database was lost while a change was being saved.\n\n \u2022 "
                             "It may or may not have been saved: check it before you try again."));
}

TEST_F(ExecutorTest, ExecuteSqlLogsOtherErrorsOnceWithoutRetry)
{
    db.fail(QStringLiteral("upd_stock"), driverError(-1, QStringLiteral("ERROR: division by zero")));
    EXPECT_FALSE(ExecuteSQL(QStringLiteral("upd_stock  N'P1', 5")));
    EXPECT_EQ(db.calls().size(), 1);
    const QString log = errorLog();
    EXPECT_TRUE(log.contains(QStringLiteral("recording.ExecuteSQL : QueryTimeOut 1800\nupd_stock  N'P1', 5\n")));
    EXPECT_TRUE(log.contains(QStringLiteral("Err.Description = ERROR: division by zero\n")));
    ASSERT_EQ(messages.boxes().size(), 1);
    // This is the abort question of the runtime error box, with No as its default, and not the
    // plain box used for a lost connection.
    EXPECT_EQ(messages.lastBox().style, Msg::YesNo | Msg::Critical | Msg::DefaultButton2);
}

// A refusal the database raised in the system's own words (P0001, "Error!
// ...") is the user's message: one plain box with its text, no call text,
// no question, nothing logged. Any other failure is still a runtime error.
TEST_F(ExecutorTest, ARefusalRaisedByTheDatabaseIsItsPlainMessageAndAnythingElseARuntimeError)
{
    const QString frozen = QStringLiteral("Error! Item CEREAL-01 at location DS-01 (WH01) is frozen by the open stock "
                                          "count ST00000001 until the count is posted, closed or cancelled.");
    struct Case
    {
        const char *name;
        const char *sqlState;
        QString message;
        bool refusal;
    };
    // Two things together make a refusal: SQLSTATE P0001 and a text that begins with "Error!". The
    // three other cases each lack one of them, and so must be treated as failures of the program.
    const Case cases[] = {
        {"a raised refusal", "P0001", frozen, true},
        {"a raised text not in the system's form", "P0001", QStringLiteral("the waybill range is used up"), false},
        {"another SQLSTATE", "42601", QStringLiteral("Error! syntax error at or near \"x\""), false},
        {"no SQLSTATE", "", frozen, false},
    };
    for (const Case &c : cases) {
        for (const bool command : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (command ? " (Execute_Command)" : " (ExecuteSQL)"));
            messages.clear();
            // The log is a file that would carry over between rounds, so it is removed; otherwise
            // the check for an empty log could be spoilt by an earlier case.
            QFile::remove(errorLogPath());
            DbError e;
            e.number = -3;
            e.sqlState = QString::fromLatin1(c.sqlState);
            e.source = e.sqlState;
            // The bare message and the driver's full description are kept apart: a refusal shows
            // only the message, while the description adds a prefix and the context lines the user
            // should not see.
            e.message = c.message;
            e.description = QStringLiteral("ERROR:  ") + c.message
                            + QStringLiteral("\nCONTEXT:  PL/pgSQL function inventory_count_freeze_guard() line 12 at RAISE\n"
                                             "SQL statement \"with gone as materialized (select u.n from stock k)\"");
            // Takes away whatever is left of the previous round's script, so that the error set
            // next is the one this call meets.
            db.clearAnswers();
            db.fail(QStringLiteral("generate_do"), e);
            const QString call = QStringLiteral("generate_do  N'SUPER1', NULL, N'SUPER1', {d '2026-12-17'}");
            if (command)
                Execute_Command(call);
            else
                EXPECT_FALSE(ExecuteSQL(call));
            ASSERT_EQ(messages.boxes().size(), 1);
            const auto box = messages.lastBox();
            if (c.refusal) {
                EXPECT_EQ(box.text, frozen);
                // The style combines buttons and icon in one number, so each part is masked out
                // and compared by itself.
                EXPECT_EQ(box.style & Msg::ButtonMask, Msg::OkOnly);
                EXPECT_EQ(box.style & Msg::IconMask, Msg::Critical);
                EXPECT_TRUE(errorLog().isEmpty()) << "a refusal is no fault of the program";
            } else {
                EXPECT_NE(box.text, frozen);
                EXPECT_TRUE(box.text.contains(QStringLiteral("generate_do")));
                // Only ExecuteSQL logs the failure and uses the runtime error title;
                // Execute_Command shows a box of its own, so these two checks are left out for it.
                if (!command) {
                    EXPECT_EQ(box.title, QStringLiteral("Runtime Error Encountered"));
                    EXPECT_FALSE(errorLog().isEmpty());
                }
            }
        }
    }
}

TEST_F(ExecutorTest, ARefusedCallTextIsLoggedAndNeverSent)
{
    // The text holds a second statement after the semicolon. It lands in the database's list of
    // refused texts and not in its list of calls, and the log shows it under number -900.
    EXPECT_FALSE(ExecuteSQL(QStringLiteral("get_supplier 'x'; drop table supplier")));
    EXPECT_TRUE(db.calls().isEmpty());
    EXPECT_EQ(db.refused().size(), 1);
    EXPECT_TRUE(errorLog().contains(QStringLiteral("Err.Number      = -900\n")));
}

TEST_F(ExecutorTest, WithoutADatabaseTheSignedOnUserIsTold)
{
    // With no database installed there is nothing to reconnect to, so the user gets the same text
    // as for a lost connection.
    installWorkingDatabase(nullptr);
    EXPECT_FALSE(ExecuteSQL(QStringLiteral("get_supplier")));
    ASSERT_EQ(messages.boxes().size(), 1);
    EXPECT_EQ(messages.lastBox().text,
              QStringLiteral("Database connection is lost.\n\n \u2022 Please close and restart application."));

    messages.clear();
    // Before sign-on the same failure still returns nothing, but no box appears.
    session.Signed_On = false;
    EXPECT_FALSE(ExecuteSQL(QStringLiteral("get_supplier")));
    EXPECT_TRUE(messages.boxes().isEmpty());
}

TEST_F(ExecutorTest, ExecuteCommandShowsTheDriverErrorAndGoesOn)
{
    db.fail(QStringLiteral("delete from"), driverError(547, QStringLiteral("foreign key violation")));
    // A statement that is not a procedure call has to be registered first. The call carries the
    // literal N'SO1' where the registered text has its question mark, and the second text is the
    // form with the numbered placeholder.
    CallTextDialect::registerStatement(QStringLiteral("delete from so_line where so_no = ?"),
                                       QStringLiteral("delete from so_line where so_no = $1"));
    Execute_Command(QStringLiteral("delete from so_line where so_no =  N'SO1'"));
    ASSERT_EQ(messages.boxes().size(), 1);
    EXPECT_EQ(messages.lastBox().style, Msg::OkOnly);
    // The box joins the driver's text and error number, the call and the database name. It has a
    // single OK button and nothing is logged, unlike a failure in ExecuteSQL.
    EXPECT_EQ(messages.lastBox().text, QStringLiteral("foreign key violation (Msg ID: 547)\n\n"
                                                      "delete from so_line where so_no =  N'SO1'\n\n"
                                                      "Database: recording"));
    EXPECT_TRUE(errorLog().isEmpty());
}

TEST_F(ExecutorTest, SecretsNeverReachTheLogOrTheScreen)
{
    db.fail(QStringLiteral("authorisation_checks"), driverError(-1, QStringLiteral("boom")));
    db.fail(QStringLiteral("user_password_update"), driverError(-1, QStringLiteral("boom")));
    // One call goes through each entry point because they report differently: ExecuteSQL writes to
    // the log, while Execute_Command only shows a box.
    ExecuteSQL(QStringLiteral("authorisation_checks  N'BOSS',  N'Secret^1'"));
    Execute_Command(QStringLiteral("exec user_password_update  N'CLERK1',  N'OldPw',  N'NewPw'"));
    const QString shown = messages.texts().join(u'\n');
    const QString logged = errorLog();
    for (const QString &secret : {QStringLiteral("Secret"), QStringLiteral("OldPw"), QStringLiteral("NewPw"),
                                  QStringLiteral("BOSS")}) {
        EXPECT_FALSE(shown.contains(secret)) << qPrintable(secret);
        EXPECT_FALSE(logged.contains(secret)) << qPrintable(secret);
    }
    EXPECT_TRUE(logged.contains(QStringLiteral("authorisation_checks ***, ***")));
    EXPECT_TRUE(shown.contains(QStringLiteral("exec user_password_update ***, ***, ***")));
    // Ordinary calls stay readable.
    EXPECT_EQ(redactCallText(QStringLiteral("get_supplier  N'S01'")), QStringLiteral("get_supplier  N'S01'"));
    // The name is registered in mixed case and matched in lower case, and an argument without
    // quotes is masked just the same.
    registerSecretProcedure(QStringLiteral("Check_Pin"));
    EXPECT_EQ(redactCallText(QStringLiteral("check_pin 1234")), QStringLiteral("check_pin ***"));
}

TEST_F(ExecutorTest, CheckProcedureValidReadsTheStatus)
{
    // Scripted answers are used in order.
    db.answerStatus(QStringLiteral("validate_procedure"), 0);
    db.answerStatus(QStringLiteral("validate_procedure"), -2, QStringLiteral("Error! Procedure does not exist."));
    EXPECT_TRUE(Check_Procedure_Valid(QStringLiteral("upload_orders")));
    EXPECT_EQ(db.lastCall(), QStringLiteral("validate_procedure  N'upload_orders'"));
    EXPECT_FALSE(Check_Procedure_Valid(QStringLiteral("nothing")));
    EXPECT_TRUE(messages.boxes().isEmpty());
}

TEST_F(ExecutorTest, ApplicationLogCallText)
{
    Write_Application_Log(QStringLiteral("frmUpload"), QStringLiteral("File's done"));
    // The apostrophe in the text is doubled, so that it does not end the quoted argument early.
    EXPECT_EQ(db.lastCall(), QStringLiteral("ins_application_log  N'DEBUG', -1,  N'frmUpload',  N'File''s done'"));
}

TEST_F(ExecutorTest, TransactionScopeCommitsOnlyWhenEveryCallSucceeded)
{
    // Scripted answers are used in order: the lines succeed, are refused, then fail.
    db.answerStatus(QStringLiteral("upd_header"), 0);
    db.answerStatus(QStringLiteral("upd_line"), 0);
    db.answerStatus(QStringLiteral("upd_line"), -1, QStringLiteral("Error! Bad line."));
    db.fail(QStringLiteral("upd_line"), driverError(-1, QStringLiteral("deadlock")));
    {
        // Opening the scope begins the transaction, and the calls inside join it without being
        // handed the scope.
        TransactionScope scope;
        EXPECT_TRUE(scope.isActive());
        EXPECT_TRUE(Run_Procedure(QStringLiteral("upd_header"), true));
        EXPECT_TRUE(Run_Procedure(QStringLiteral("upd_line"), true));
        EXPECT_TRUE(scope.commit());
    }
    EXPECT_EQ(db.transactionLog(), (QStringList{QStringLiteral("begin"), QStringLiteral("commit")}));

    {
        TransactionScope scope;
        Run_Procedure(QStringLiteral("upd_header"), true);
        Run_Procedure(QStringLiteral("upd_line"), true);
        EXPECT_TRUE(scope.failed());
        // The refused line has already marked the scope as failed, so commit returns false and
        // rolls back, even though the calls' own return values were ignored here.
        EXPECT_FALSE(scope.commit());
    }
    EXPECT_EQ(db.transactionLog().last(), QStringLiteral("rollback"));

    // A driver error inside, and a scope left without commit, both roll back.
    {
        TransactionScope scope;
        // Execute_Command returns nothing, so the answer of commit is how the caller learns that
        // this call failed.
        Execute_Command(QStringLiteral("upd_line"));
        EXPECT_FALSE(scope.commit());
    }
    EXPECT_EQ(db.transactionLog().last(), QStringLiteral("rollback"));
    {
        // No commit is called, so the rollback has to come from the scope's end.
        TransactionScope scope;
        Run_Procedure(QStringLiteral("upd_header"), true);
    }
    // Four scopes ran one after another and each left a begin and one ending, which makes eight
    // entries.
    EXPECT_EQ(db.transactionLog().size(), 8);
    EXPECT_EQ(db.transactionLog().last(), QStringLiteral("rollback"));
}

TEST_F(ExecutorTest, ANestedScopeJoinsTheOuterOne)
{
    db.answerStatus(QStringLiteral("upd_header"), 0);
    db.fail(QStringLiteral("upd_line"), lostConnection());
    {
        TransactionScope outer;
        {
            TransactionScope inner;
            EXPECT_TRUE(inner.isActive());
            EXPECT_TRUE(Run_Procedure(QStringLiteral("upd_header"), true));
            // The inner commit returns true but sends nothing to the database; the outer scope
            // still decides, as the single begin and the rollback at the end show.
            EXPECT_TRUE(inner.commit());
        }
        // A lost connection inside a transaction is not retried.
        Run_Procedure(QStringLiteral("upd_line"), true);
        EXPECT_EQ(db.callsTo(QStringLiteral("upd_line")).size(), 1);
        EXPECT_FALSE(outer.commit());
    }
    EXPECT_EQ(db.transactionLog(), (QStringList{QStringLiteral("begin"), QStringLiteral("rollback")}));
}

// One way in which a scope can fail: the function that scripts the database for it, the call that
// sets it off and the box it must lead to.
struct ScopeFailure
{
    const char *name;
    std::function<void(RecordingDatabase &)> arrange;
    QString call;
    QString expectedBox; // the start of the one box shown once the scope has ended
};

// Gives failure output a readable case name; the struct holds a function object, whose bytes would
// say nothing.
void PrintTo(const ScopeFailure &c, std::ostream *os) { *os << c.name; }

class ScopeFailureCases : public SignedOnFixture, public ::testing::WithParamInterface<ScopeFailure>
{
};

// Lets one call succeed, makes the next one fail, and then checks that the scope stays failed
// whatever the cause was.
TEST_P(ScopeFailureCases, AFailedScopeSendsNothingMoreAndKeepsNothing)
{
    const ScopeFailure &c = GetParam();
    db.answerStatus(QStringLiteral("upd_header"), 0);
    db.answerStatus(QStringLiteral("upd_line"), 0);
    c.arrange(db);
    {
        TransactionScope scope;
        EXPECT_TRUE(Run_Procedure(QStringLiteral("upd_header"), true));
        // The return value is ignored on purpose of the check that follows: the scope itself must
        // have noted the failure.
        Run_Procedure(c.call, true);
        EXPECT_TRUE(scope.failed());
        // Later calls of the scope are refused unsent, reads included.
        EXPECT_FALSE(Run_Procedure(QStringLiteral("upd_line  N'L2'"), true));
        Execute_Command(QStringLiteral("upd_line  N'L3'"));
        EXPECT_FALSE(ExecuteSQL(QStringLiteral("get_supplier")));
        // An answer for upd_line is scripted and would have succeeded, so an empty list shows that
        // the call was held back and did not merely fail.
        EXPECT_TRUE(db.callsTo(QStringLiteral("upd_line")).isEmpty());
        EXPECT_TRUE(db.callsTo(QStringLiteral("get_supplier")).isEmpty());
        // Nothing is shown while the transaction holds its locks.
        EXPECT_TRUE(messages.boxes().isEmpty());
        EXPECT_FALSE(scope.commit());
        // The box is there as soon as commit returns, before the scope object is destroyed. It is
        // the only one, as the three calls refused afterwards add none of their own.
        ASSERT_EQ(messages.boxes().size(), 1);
        EXPECT_TRUE(messages.lastBox().text.startsWith(c.expectedBox)) << qPrintable(messages.lastBox().text);
    }
    EXPECT_EQ(db.transactionLog(), (QStringList{QStringLiteral("begin"), QStringLiteral("rollback")}));
}

// The cases cover a negative status, a driver error, a lost connection and a call text that is
// refused unsent. The last needs no script, since its text alone causes the failure. A connection
// lost inside a scope tells the user that nothing was saved, which is certain here because the
// transaction never committed.
INSTANTIATE_TEST_SUITE_P(
    Failures, ScopeFailureCases,
    ::testing::Values(
        ScopeFailure{"refused_status",
                     [](RecordingDatabase &d) { d.answerStatus(QStringLiteral("upd_bad"), -1, QStringLiteral("Error! Bad line.")); },
                     QStringLiteral("upd_bad"), QStringLiteral("Error! Bad line.")},
        ScopeFailure{"driver_error",
                     [](RecordingDatabase &d) { d.fail(QStringLiteral("upd_bad"), driverError(-1, QStringLiteral("deadlock"))); },
                     QStringLiteral("upd_bad"), QStringLiteral("Called From")},
        ScopeFailure{"lost_connection",
                     [](RecordingDatabase &d) { d.fail(QStringLiteral("upd_bad"), lostConnection()); },
                     QStringLiteral("upd_bad"),
                     QStringLiteral("Database connection is lost.\n\n \u2022 Nothing of this change was saved.")},
        ScopeFailure{"refused_text", [](RecordingDatabase &) {}, QStringLiteral("upd_bad 'x'; drop table t"),
                     QStringLiteral("Called From")}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(ExecutorTest, MessagesRaisedInsideAScopeAreShownAfterItEnds)
{
    // The first message belongs to a success that was not called quietly, the second to a warning,
    // which is shown even in a quiet call. Both would appear at once outside a scope.
    db.answerStatus(QStringLiteral("upd_header"), 0, QStringLiteral("Header saved."));
    db.answerStatus(QStringLiteral("upd_line"), 2, QStringLiteral("Warning: line short."));
    TransactionScope scope;
    EXPECT_TRUE(Run_Procedure(QStringLiteral("upd_header")));
    EXPECT_TRUE(Run_Procedure(QStringLiteral("upd_line"), true));
    EXPECT_TRUE(messages.boxes().isEmpty());
    // A question cannot wait for its answer: it is asked at once.
    messages.answer(Msg::Yes);
    // The code needs the answer to go on, so the question is shown while the transaction is still
    // open.
    EXPECT_EQ(Messages().showBox(Msg::YesNo, QStringLiteral("t"), QStringLiteral("Go on?")), Msg::Yes);
    ASSERT_EQ(messages.boxes().size(), 1);
    EXPECT_TRUE(scope.commit());
    // The question comes first although it was raised last; the two held messages follow in the
    // order in which they were raised.
    ASSERT_EQ(messages.texts(), (QStringList{QStringLiteral("Go on?"), QStringLiteral("Header saved."),
                                             QStringLiteral("Warning: line short.")}));
    // After the scope, boxes show at once again.
    Show_Message(QStringLiteral("Done."));
    EXPECT_EQ(messages.boxes().size(), 4);
}

TEST_F(ExecutorTest, ANestedEventLoopNeitherJoinsNorFailsTheScope)
{
    db.answerStatus(QStringLiteral("upd_header"), 0);
    db.answerStatus(QStringLiteral("upd_other"), -1, QStringLiteral("Error! Other."));
    TransactionScope scope;
    ASSERT_TRUE(scope.isActive());
    // Starts as true so that the check after the loop also fails if the timer's function never
    // ran.
    bool nestedScopeCommitted = true;
    QEventLoop loop;
    // The timer fires only once loop.exec is running, so its function works one event loop deeper
    // than the scope that is still open around it.
    QTimer::singleShot(0, &loop, [&] {
        // Another screen's work while the scope's owner waits in a nested loop.
        EXPECT_FALSE(Run_Procedure(QStringLiteral("upd_other")));
        EXPECT_FALSE(ExecuteSQL(QStringLiteral("get_supplier")));
        // A failure noted from the deeper loop must not count against the outer scope, which is
        // checked after the loop has ended.
        TransactionScope::noteFailure();
        {
            TransactionScope nested;
            // A scope opened here cannot join the open transaction and cannot begin one of its
            // own, so it counts as failed from the start and its commit returns false.
            EXPECT_TRUE(nested.failed());
            nestedScopeCommitted = nested.commit();
        }
        Show_Message(QStringLiteral("Shown now."));
        loop.quit();
    });
    loop.exec();
    EXPECT_FALSE(nestedScopeCommitted);
    EXPECT_TRUE(db.callsTo(QStringLiteral("upd_other")).isEmpty());
    EXPECT_TRUE(db.callsTo(QStringLiteral("get_supplier")).isEmpty());
    // Only the plain message is shown, and it was not held back as messages raised by the scope's
    // owner would be. The refused calls leave no box, just an entry with number -903 in the log.
    EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("Shown now.")});
    EXPECT_TRUE(errorLog().contains(QStringLiteral("Err.Number      = -903\n")));

    EXPECT_FALSE(scope.failed());
    // The owner can carry on as if nothing had happened: its call is sent, its commit succeeds,
    // and the transaction log holds only its own begin and commit.
    EXPECT_TRUE(Run_Procedure(QStringLiteral("upd_header"), true));
    EXPECT_TRUE(scope.commit());
    EXPECT_EQ(db.transactionLog(), (QStringList{QStringLiteral("begin"), QStringLiteral("commit")}));
}

} // namespace
