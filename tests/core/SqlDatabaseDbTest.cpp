/*
 * Runs SqlDatabase against a PostgreSQL server through two handles of the fixture: db, the working
 * login under test, and testDb, whose owner connection prepares, disturbs or checks what db does.
 * Call text such as "upd_config N'TX_A', N'', N'1'" goes through query() or execute(), while
 * runStatement() takes plain SQL. The tests cover answers, errors, lost connections and
 * transactions, then compare the bulk fetch with the QtSql path and show its rows in a
 * FlexGridModel. A function that a test creates is granted to wms_user and passed to
 * makeCallNames() before db calls it.
 */
#include "core/FlexGridModel.h"
#include "core/SqlDatabase.h"
#include "support/TestDatabase.h"

#include <QThread>

#include <gtest/gtest.h>

#include <functional>

using namespace wms;
using wms::test::DatabaseTest;

using SqlDatabaseTest = DatabaseTest;

TEST_F(SqlDatabaseTest, CallTextReachesTheProcedureAndAnswersRows)
{
    auto rows = db->query(QStringLiteral("exec get_system_config N'KEY FIELD'"));
    ASSERT_TRUE(rows.has_value());
    ASSERT_EQ(rows->rowCount(), 1);
    EXPECT_EQ(rows->value(0, u"sqlstatus").toInt(), 0);
    EXPECT_EQ(rows->text(0, u"CFG_VALUE"), QStringLiteral("20"));

    // A call without arguments and with a trailing space has to be accepted too; other tests leave
    // out the word exec.
    auto all = db->query(QStringLiteral("exec about_system "));
    ASSERT_TRUE(all.has_value());
    EXPECT_GT(all->rowCount(), 3);
}

TEST_F(SqlDatabaseTest, ServerDateStatementIsAnswered)
{
    // Style 106 writes a date as "28 Feb 2026": 2 + 1 + 3 + 1 + 4 = 11 characters, which is the
    // size checked below.
    auto rows = db->query(QStringLiteral("select convert(nvarchar(11),getdate(),106) server_date "));
    ASSERT_TRUE(rows.has_value());
    ASSERT_EQ(rows->rowCount(), 1);
    EXPECT_EQ(rows->text(0, u"server_date").size(), 11);
}

TEST_F(SqlDatabaseTest, TextsKeepTheirCharactersAndNumericsStayExact)
{
    // The doubled quote stands for one quote, so the description reads back as "it's". The value
    // has 21 digits, more than a double can hold, so a detour through floating point would change
    // it.
    ASSERT_TRUE(db->query(QStringLiteral("upd_config N'TEST_KEY', N'Größe ½ it''s', N'12345678901234.1234567'")));
    auto rows = db->query(QStringLiteral("get_system_config N'TEST_KEY'"));
    ASSERT_TRUE(rows);
    EXPECT_EQ(rows->text(0, u"cfg_value"), QStringLiteral("12345678901234.1234567"));
    auto all = db->query(QStringLiteral("about_system"));
    // Tells a missing row from a wrong description: without the flag, the loop would pass when
    // TEST_KEY is not listed at all.
    bool found = false;
    for (int r = 0; r < all->rowCount(); ++r)
        if (all->text(r, u"cfg_code") == QLatin1String("TEST_KEY")) {
            found = true;
            EXPECT_EQ(all->text(r, u"description"), QStringLiteral("Größe ½ it's"));
        }
    EXPECT_TRUE(found);
}

TEST_F(SqlDatabaseTest, RefusedTextIsNeverSent)
{
    DbError error;
    EXPECT_FALSE(db->query(QStringLiteral("upd_config N'X', N'Y', N'Z'; delete from system_config"), &error));
    EXPECT_EQ(error.number, DbError::RefusedCallText);
    // The error number alone does not prove that nothing was sent. The first half of the text
    // would have written a row X, so the owner connection looks for it.
    auto rows = testDb->adminQuery(QStringLiteral("select count(*) from system_config where cfg_code = 'X'"));
    ASSERT_TRUE(rows);
    EXPECT_EQ(rows->value(0, 0).toInt(), 0);
}

TEST_F(SqlDatabaseTest, ServerErrorIsReportedWithoutResult)
{
    DbError error;
    EXPECT_FALSE(db->query(QStringLiteral("exec no_such_procedure N'A'"), &error));
    EXPECT_TRUE(error.isSet());
    // A refused call is not a lost connection: the error is set, but the session stays open for
    // the next call.
    EXPECT_FALSE(error.connectionLost);
    EXPECT_TRUE(db->isOpen());
}

namespace {

// Ends the working login's backends from the owner connection and waits until they are gone.
void killWorkingBackends(wms::test::TestDatabase &testDb)
{
    // The filter on login and database spares the owner connection that runs this statement, and
    // sessions in other databases. A failed ASSERT leaves only this helper: the test is marked as
    // failed, but its body runs on.
    ASSERT_TRUE(testDb.adminExec(QStringLiteral(
        "select pg_terminate_backend(pid) from pg_stat_activity where usename = 'wms_user' and datname = current_database()")));
    // pg_terminate_backend only signals the backend and returns before it has ended, hence the
    // polling. A hundred rounds with a 20 ms pause give it about two seconds.
    for (int i = 0; i < 100; ++i) {
        const auto left = testDb.adminQuery(QStringLiteral(
            "select count(*) from pg_stat_activity where usename = 'wms_user' and datname = current_database()"));
        if (left && left->value(0, 0).toInt() == 0) {
            // A backend leaves the list a moment before its socket closes.
            QThread::msleep(200);
            return;
        }
        QThread::msleep(20);
    }
    FAIL() << "the working connections did not end";
}

} // namespace

TEST_F(SqlDatabaseTest, AConnectionEndedWhileIdleIsReopenedBeforeTheCall)
{
    // Found closed before anything is sent: even a changing call is safe to send.
    killWorkingBackends(*testDb);
    DbError error;
    // The session of db is among those just ended, so this call needs a new connection first.
    // Reading the value 1 back shows that the call was carried out.
    ASSERT_TRUE(db->query(QStringLiteral("upd_config N'IDLE CUT', N'', N'1'"), &error)) << error.description.toStdString();
    auto rows = db->query(QStringLiteral("get_system_config N'IDLE CUT'"));
    ASSERT_TRUE(rows.has_value());
    EXPECT_EQ(rows->text(0, u"cfg_value"), QStringLiteral("1"));
}

TEST_F(SqlDatabaseTest, AConnectionEndedMomentsAfterAnAnswerDoesNoCallTwiceNorLosesOne)
{
    // Right after an answer the connection is not looked at before the next
    // call; ended in that moment, it is found lost on the call's way. Either
    // way a changing call is done once and said so, or not done and reported.
    ASSERT_TRUE(db->query(QStringLiteral("about_system")));
    // Not done through killWorkingBackends(), whose 200 ms pause at the end would let the moment
    // right after the answer pass.
    ASSERT_TRUE(testDb->adminExec(QStringLiteral(
        "select pg_terminate_backend(pid) from pg_stat_activity where usename = 'wms_user' and datname = current_database()")));
    // Polls every millisecond to go on as soon as the backend has left the list, with no further
    // wait for its socket to close.
    for (int i = 0; i < 1000; ++i) {
        const auto left = testDb->adminQuery(QStringLiteral(
            "select count(*) from pg_stat_activity where usename = 'wms_user' and datname = current_database()"));
        if (left && left->value(0, 0).toInt() == 0)
            break;
        QThread::msleep(1);
    }
    DbError error;
    // The result is kept rather than asserted, since both outcomes are allowed; what must agree is
    // the answer and the number of rows in the log.
    const bool done = db->execute(QStringLiteral("ins_application_log N'DEBUG', -1, N'test', N'MOMENT CUT'"), &error);
    const auto logged = testDb->adminQuery(QStringLiteral("select count(*) from application_log where message = 'MOMENT CUT'"));
    ASSERT_TRUE(logged);
    // Two rows would mean the call was sent again after it had already run. No row is right only
    // if the caller was told of a failure, and then with both flags set, as a lost connection
    // leaves the outcome open.
    EXPECT_EQ(logged->value(0, 0).toInt(), done ? 1 : 0);
    if (!done)
        EXPECT_TRUE(error.connectionLost && error.outcomeUnknown);
    // The next call goes out on a connection of its own.
    auto rows = db->query(QStringLiteral("get_system_config N'KEY FIELD'"));
    ASSERT_TRUE(rows.has_value());
    EXPECT_EQ(rows->text(0, u"cfg_value"), QStringLiteral("20"));
}

TEST_F(SqlDatabaseTest, ATransactionThatFailedStaysFailed)
{
    struct Case
    {
        const char *name;
        // Runs between the first call, which succeeds, and secondCall, which has to fail.
        std::function<void()> fail; // makes the second call of the transaction fail
        QString secondCall;
    };
    // In the first case the call itself is wrong and the connection survives, so there is nothing
    // to do beforehand. In the second the call is valid and fails because its backend is gone.
    const QList<Case> cases = {
        {"sql error", [] {}, QStringLiteral("no_such_procedure N'A'")},
        {"backend killed", [this] { killWorkingBackends(*testDb); }, QStringLiteral("upd_config N'TX_B', N'', N'2'")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(db->beginTransaction());
        // Succeeds first, so that there is work inside the transaction that must not survive the
        // failure.
        ASSERT_TRUE(db->query(QStringLiteral("upd_config N'TX_A', N'', N'1'")));
        c.fail();
        DbError error;
        EXPECT_FALSE(db->query(c.secondCall, &error));
        EXPECT_TRUE(db->transactionFailed());
        // Later calls are refused unsent; nothing is reopened inside the transaction.
        const bool wasOpen = db->isOpen();
        EXPECT_FALSE(db->query(QStringLiteral("upd_config N'TX_C', N'', N'3'"), &error));
        EXPECT_EQ(error.number, DbError::TransactionFailed);
        if (!wasOpen) {
            // A new connection would know nothing of TX_A, and calls sent on it would take effect
            // without the rest of the transaction. So even an explicit open() is refused until the
            // transaction has ended.
            EXPECT_FALSE(db->open());
        }
        EXPECT_EQ(db->isOpen(), wasOpen);
        EXPECT_TRUE(db->inTransaction());
        // commit() answers false because nothing was kept, yet it still ends the transaction;
        // without that the object would go on refusing calls.
        EXPECT_FALSE(db->commit());
        EXPECT_FALSE(db->inTransaction());
        // Covers the three codes TX_A, TX_B and TX_C: the call before the failure, the failing one
        // and the refused one.
        auto rows = testDb->adminQuery(QStringLiteral("select count(*) from system_config where cfg_code like 'TX_%'"));
        EXPECT_EQ(rows->value(0, 0).toInt(), 0);
        // Outside the transaction the connection serves again.
        EXPECT_TRUE(db->query(QStringLiteral("get_system_config N'KEY FIELD'")));
    }
}

TEST_F(SqlDatabaseTest, QueryTimeoutStopsALongCall)
{
    // test_sleep lets the caller choose how long the server is busy, so one function serves both
    // the call that is stopped and the one that passes.
    ASSERT_TRUE(testDb->adminExec(QStringLiteral(
        "create function test_sleep(p numeric) returns table(x int) language sql as $$ select 1 from pg_sleep(p) $$;"
        "grant execute on function test_sleep(numeric) to wms_user")));
    ASSERT_TRUE(testDb->makeCallNames({QStringLiteral("test_sleep")}));
    // The limit is in seconds: a sleep of 3 runs past it, and the server ends the statement with
    // its own "statement timeout" message.
    db->setQueryTimeout(1);
    DbError error;
    EXPECT_FALSE(db->query(QStringLiteral("test_sleep 3"), &error));
    EXPECT_TRUE(error.description.contains(QLatin1String("statement timeout"))) << error.description.toStdString();
    // The longer limit has to reach the session already open; the call after it also shows that a
    // timeout leaves the connection usable.
    db->setQueryTimeout(1800);
    EXPECT_TRUE(db->query(QStringLiteral("test_sleep 0")));
}

TEST_F(SqlDatabaseTest, SessionSettingsHoldOnEveryOpen)
{
    // Asks the server itself for the value in force in this session. The fallback text turns a
    // failed query into a readable mismatch instead of reading an empty result.
    auto shown = [](SqlDatabase &on, const char *name) {
        const auto rows = on.runStatement(QStringLiteral("show ") + QLatin1String(name));
        return rows && !rows->isEmpty() ? rows->text(0, 0) : QStringLiteral("(no answer)");
    };
    // With the settings' own server options, ours must still win.
    const QList<QString> ownOptions = {QString(), QStringLiteral("options='-c standard_conforming_strings=off'")};
    // The second round asks for standard_conforming_strings=off, under which the server reads a
    // backslash in a plain quoted text as an escape. The session must still report "on".
    for (const QString &own : ownOptions) {
        SCOPED_TRACE(own.toStdString());
        ConnectionSettings settings = db->settings();
        settings.options = own;
        SqlDatabase other(settings);
        // Set before open(), so the limit has to be applied while connecting.
        other.setQueryTimeout(7);
        DbError error;
        ASSERT_TRUE(other.open(&error)) << error.description.toStdString();
        EXPECT_EQ(shown(other, "statement_timeout"), QStringLiteral("7s"));
        EXPECT_EQ(shown(other, "standard_conforming_strings"), QStringLiteral("on"));
        // A connection opened again (the server ended it) carries the timeout set since.
        other.setQueryTimeout(9);
        // Ends the sessions of both other and db, as they share the login. The query below makes
        // other connect again, and the new session must report 9 seconds, not the 7 it was first
        // opened with.
        killWorkingBackends(*testDb);
        ASSERT_TRUE(other.query(QStringLiteral("select convert(nvarchar(11),getdate(),106) server_date "), &error))
            << error.description.toStdString();
        EXPECT_EQ(shown(other, "statement_timeout"), QStringLiteral("9s"));
        EXPECT_EQ(shown(other, "standard_conforming_strings"), QStringLiteral("on"));
    }
}

TEST_F(SqlDatabaseTest, NumericsComeInTheirGeneralFormAndTextAsSent)
{
    // The numeric columns have different scales, so the server sends padded forms such as 2.244000
    // and 10000.00; f is a text that only looks like a number.
    ASSERT_TRUE(testDb->adminExec(QStringLiteral(
        "create function test_numbers() returns table(a numeric(10,6), b numeric(12,2), c numeric, d numeric(8,3),"
        " e numeric, f text, g double precision) language sql as"
        " $$ select 2.244000::numeric(10,6), 10000.00::numeric(12,2), -0.50::numeric, 0.000::numeric(8,3),"
        " 120::numeric, '010.50'::text, 1.5::double precision $$;"
        "grant execute on function test_numbers() to wms_user")));
    ASSERT_TRUE(testDb->makeCallNames({QStringLiteral("test_numbers")}));
    auto rows = db->query(QStringLiteral("test_numbers"));
    ASSERT_TRUE(rows.has_value());
    // Zeros after the decimal point go, and the point with them when nothing follows it: -0.50
    // gives -0.5 and 0.000 gives 0. Zeros before the point stay, as in 10000 and 120, and the text
    // 010.50 is left alone.
    const QStringList expected = {"2.244", "10000", "-0.5", "0", "120", "010.50", "1.5"};
    for (int c = 0; c < expected.size(); ++c)
        EXPECT_EQ(rows->text(0, c), expected.at(c)) << "column " << c;
}

TEST_F(SqlDatabaseTest, TransactionRollsBackEveryCall)
{
    ASSERT_TRUE(db->beginTransaction());
    ASSERT_TRUE(db->query(QStringLiteral("upd_config N'TX_A', N'', N'1'")));
    ASSERT_TRUE(db->query(QStringLiteral("upd_config N'TX_B', N'', N'2'")));
    ASSERT_TRUE(db->rollback());
    // Read from another connection, which sees committed rows only.
    auto rows = testDb->adminQuery(QStringLiteral("select count(*) from system_config where cfg_code like 'TX_%'"));
    EXPECT_EQ(rows->value(0, 0).toInt(), 0);
}

TEST_F(SqlDatabaseTest, ClientLoginsCannotReadSecretsOrActAsOwner)
{
    auto rows = testDb->adminQuery(QStringLiteral(
        "select rolsuper, rolcreaterole, rolcreatedb from pg_roles where rolname in ('wms_user', 'wms_check')"));
    ASSERT_TRUE(rows);
    // Without this a missing login would go unnoticed, since the loop can only judge the rows that
    // came back.
    ASSERT_EQ(rows->rowCount(), 2);
    for (int r = 0; r < 2; ++r)
        for (int c = 0; c < 3; ++c)
            EXPECT_FALSE(rows->value(r, c).toBool());
}

TEST_F(SqlDatabaseTest, CheckLoginCallsOnlyItsProcedures)
{
    SqlDatabase check(testDb->checkSettings());
    ASSERT_TRUE(check.open());
    EXPECT_TRUE(check.query(QStringLiteral("exec about_system ")));
    DbError error;
    // The same call text works for the working login, so the refusal is the server's own: its
    // "permission denied" has to reach the caller in the description.
    EXPECT_FALSE(check.query(QStringLiteral("upd_config N'A', N'B', N'C'"), &error));
    EXPECT_TRUE(error.description.contains(QLatin1String("permission denied"))) << error.description.toStdString();
}

// The libpq fetch gives every value exactly as the QtSql query gives it: type,
// nullness and value, for each kind of column the procedures answer.
TEST_F(SqlDatabaseTest, TheBulkFetchDecodesEveryTypeAsTheQueryDoes)
{
    // Each expression is a case where two decoders could differ. 9007199254740993 is 2^53 + 1,
    // which a double rounds to 9007199254740992, and the dates include a five-digit year, one
    // before Christ and infinity. Empty text and null text both appear because they must stay
    // distinct.
    const QStringList expressions = {
        QStringLiteral("12345678901234.1234567::numeric"), QStringLiteral("2.244000::numeric(12,6)"),
        QStringLiteral("-0.50::numeric"), QStringLiteral("100::numeric"), QStringLiteral("'NaN'::numeric"),
        QStringLiteral("null::numeric"), QStringLiteral("42::integer"), QStringLiteral("-7::smallint"),
        QStringLiteral("9007199254740993::bigint"), QStringLiteral("-9007199254740993::bigint"),
        QStringLiteral("null::integer"), QStringLiteral("1.5::double precision"), QStringLiteral("0.1::real"),
        QStringLiteral("'Infinity'::double precision"), QStringLiteral("true"), QStringLiteral("false"),
        QStringLiteral("null::boolean"), QStringLiteral("date '2026-02-28'"), QStringLiteral("null::date"),
        QStringLiteral("date '2024-02-29'"), QStringLiteral("date '0001-01-01'"), QStringLiteral("date '9999-12-31'"),
        QStringLiteral("date '12345-06-07'"), QStringLiteral("date '0044-03-15 BC'"), QStringLiteral("'infinity'::date"),
        QStringLiteral("time '13:45:07'"), QStringLiteral("timestamp '2026-02-28 13:45:07.123'"),
        QStringLiteral("timestamp '2026-02-28 00:00:00'"), QStringLiteral("timestamptz '2026-02-28 13:45:07+02'"),
        QStringLiteral("null::timestamp"), QStringLiteral("'Größe ½ it''s — 東京'::text"), QStringLiteral("''::text"),
        QStringLiteral("null::text"), QStringLiteral("'AB '::char(4)"), QStringLiteral("'x'::varchar(3)"),
        QStringLiteral("'\\x00ff41'::bytea"), QStringLiteral("'{\"a\": 1}'::jsonb")};
    for (const QString &e : expressions) {
        const QString sql = QStringLiteral("select %1 as v").arg(e);
        // The same statement takes both paths, and the answer through QtSql is the reference.
        auto viaQuery = db->runStatementThroughQuery(sql);
        auto bulk = db->runStatement(sql);
        ASSERT_TRUE(viaQuery && bulk) << qPrintable(e);
        ASSERT_EQ(bulk->rowCount(), 1) << qPrintable(e);
        ASSERT_EQ(bulk->columns(), viaQuery->columns()) << qPrintable(e);
        const QVariant expected = viaQuery->value(0, 0);
        const QVariant actual = bulk->value(0, 0);
        // Compared separately because QVariant can call two numbers equal though their types
        // differ, such as an int and a 64-bit integer.
        EXPECT_EQ(actual.metaType(), expected.metaType()) << qPrintable(e);
        EXPECT_EQ(actual.isNull(), expected.isNull()) << qPrintable(e);
        EXPECT_EQ(actual, expected) << qPrintable(e) << " " << qPrintable(actual.toString()) << " / "
                                    << qPrintable(expected.toString());
    }
}

// A grid filled from a fetched answer shows in every cell the text of that
// cell's own value, values repeated in a column sharing the text made once;
// a text value shows as it is, the others through the cell text function.
TEST_F(SqlDatabaseTest, AGridFilledFromTheBulkFetchShowsEachCellsOwnValue)
{
    // The columns mix repeating and changing values: n, d and t have two or three different
    // values, s adds a null in every fourth row, and q runs from 0.5 to 20 without repeating.
    const QString sql = QStringLiteral(
        "select g % 3 as n, case when g % 4 = 0 then null else 'S' || g % 2 end as s, "
        "date '2026-01-30' + g % 3 as d, (g % 2)::text as t, g * 0.5 as q from generate_series(1, 40) g");
    auto bulk = db->runStatement(sql);
    ASSERT_TRUE(bulk);
    int converted = 0;
    auto toText = [&converted](const QVariant &v) {
        ++converted;
        // The type name goes in front of the value, so that a value of the wrong type shows even
        // when its digits agree.
        return v.isNull() ? QStringLiteral("<null>") : QString::fromLatin1(v.typeName()) + u':' + v.toString();
    };
    auto shown = [&](int r, int c) {
        // States the rule the grid must follow: s and t appear as they are, except that a null s
        // goes through toText and reads "<null>".
        const QVariant v = bulk->value(r, c);
        return (c == 1 || c == 3) && !v.isNull() ? v.toString() : toText(v); // s and t are text
    };
    FlexGridModel model;
    model.setGridCols(5);
    model.setGridRows(1);
    model.appendRows(*bulk, toText);
    // The grid already has one row before appendRows(), so fetched row r is found at grid row r +
    // 1.
    for (int r = 0; r < bulk->rowCount(); ++r)
        for (int c = 0; c < 5; ++c)
            EXPECT_EQ(model.text(r + 1, c), shown(r, c)) << r << "," << c;
    EXPECT_LT(converted, 40 * 5 * 2) << "repeated values converted once";
    // All 200 cells (40 rows of 5) count as pending even after each has been read, so reading a
    // cell does not take it off that count.
    EXPECT_EQ(model.pendingCells(), 40 * 5) << "a grid read whole keeps no second copy of its values";
}

// A column whose values seldom come again stops sharing texts after a first
// stretch of reads; one whose values come again keeps sharing. Either way
// every cell shows its own value, read once or again, in any order.
TEST_F(SqlDatabaseTest, AGridShowsEachCellsOwnValueWhetherItsColumnSharesTextsOrNot)
{
    // Two columns change their nature after row 1500, one from unique to repeated and one the
    // other way, so a choice made on the early rows meets the opposite kind of value later. The
    // dates repeat after 400 rows, so each comes seven or eight times in 3000.
    const QString sql = QStringLiteral(
        "select 'K' || g as unique_key, 'S' || g % 3 as few, "
        "case when g <= 1500 then 'U' || g else 'R' || g % 2 end as unique_then_repeated, "
        "case when g <= 1500 then 'R' || g % 2 else 'U' || g end as repeated_then_unique, "
        "date '2026-01-01' + g % 400 as d from generate_series(1, 3000) g");
    auto bulk = db->runStatement(sql);
    ASSERT_TRUE(bulk);
    ASSERT_EQ(bulk->rowCount(), 3000);
    auto toText = [](const QVariant &v) { return v.isNull() ? QString() : QString::fromLatin1(v.typeName()) + u':' + v.toString(); };
    // The four text columns show as they are; the date through toText.
    auto shown = [&](int r, int c) { return c < 4 ? bulk->value(r, c).toString() : toText(bulk->value(r, c)); };
    FlexGridModel model;
    model.setGridCols(5);
    model.setGridRows(1);
    model.appendRows(*bulk, toText);
    // wrong goes up only on a mismatch, because && stops before the increment otherwise. The first
    // five are printed with their cell; later ones are only counted, so a broken grid does not
    // flood the log with 15000 messages.
    auto readAll = [&](bool backwards, const char *step) {
        int wrong = 0;
        for (int i = 0; i < bulk->rowCount(); ++i) {
            const int r = backwards ? bulk->rowCount() - 1 - i : i;
            for (int c = 0; c < 5; ++c)
                if (model.text(r + 1, c) != shown(r, c) && ++wrong <= 5)
                    ADD_FAILURE() << step << " cell " << r << "," << c << ": "
                                  << qPrintable(model.text(r + 1, c));
        }
        EXPECT_EQ(wrong, 0) << step;
    };
    // The order matters: the first pass meets cells not read before, while the next two ask for
    // the same cells again, forwards and then from the last row up.
    readAll(false, "first read");
    readAll(false, "read again");
    readAll(true, "read backwards");
}

TEST_F(SqlDatabaseTest, TheBulkFetchKeepsEveryRowAndReportsErrorsAsTheQueryDoes)
{
    const QString sql = QStringLiteral("select g as id, 'R' || g as code, g * 0.25 as qty from generate_series(1, 2500) g");
    auto viaQuery = db->runStatementThroughQuery(sql);
    auto bulk = db->runStatement(sql);
    ASSERT_TRUE(viaQuery && bulk);
    ASSERT_EQ(bulk->rowCount(), 2500);
    // Samples six rows, from 0 to 2495 in steps of 499, to cover the whole length without
    // comparing all 2500.
    for (int r = 0; r < bulk->rowCount(); r += 499)
        for (int c = 0; c < bulk->columnCount(); ++c)
            EXPECT_EQ(bulk->value(r, c), viaQuery->value(r, c));
    // A copy keeps the rows; a row added to it is added to the copy alone.
    ResultSet copy = *bulk;
    // Becomes row 2500 of the copy, so row 2499 is still the last fetched one, with the code
    // R2500.
    copy.appendRow({1, QStringLiteral("X"), QStringLiteral("1")});
    EXPECT_EQ(copy.rowCount(), 2501);
    EXPECT_EQ(bulk->rowCount(), 2500);
    EXPECT_EQ(copy.text(2499, u"code"), QStringLiteral("R2500"));

    DbError viaQueryError, bulkError;
    // Division by zero passes the parser and fails while the statement runs. Both paths must fill
    // in the same error fields, so that a caller can handle a failure without knowing which fetch
    // was used.
    EXPECT_FALSE(db->runStatementThroughQuery(QStringLiteral("select 1 / 0"), &viaQueryError));
    EXPECT_FALSE(db->runStatement(QStringLiteral("select 1 / 0"), &bulkError));
    EXPECT_EQ(bulkError.number, viaQueryError.number);
    EXPECT_EQ(bulkError.description, viaQueryError.description);
    EXPECT_EQ(bulkError.source, viaQueryError.source);
    EXPECT_EQ(bulkError.connectionLost, viaQueryError.connectionLost);
}
