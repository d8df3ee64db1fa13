/*
 * Feeds call texts written in the ODBC and SQL Server manner to the static translate() and checks
 * both sides of its answer: the PostgreSQL text when a call is accepted, and an empty text with a
 * reason when it is refused. Two parameterized tables hold the single-call cases, while separate
 * tests cover NUL characters, registered statements, the PassThrough target and calls whose text
 * arguments travel as parameters. A registered statement has to be made known before a text of its
 * shape is translated. Cases that are not plain ASCII go through fromUtf8 on the way in and
 * toStdString on the way out, so both sides compare as UTF-8.
 */
#include "core/SqlDialect.h"

#include <gtest/gtest.h>

using wms::CallTextDialect;

namespace {

// One accepted call: the text as a caller writes it and the exact PostgreSQL text it must become,
// compared character by character, spaces included.
struct Case
{
    const char *text;
    const char *expected;
};

class DialectAccepts : public ::testing::TestWithParam<Case>
{
};

TEST_P(DialectAccepts, TranslatesToAPostgresCall)
{
    // The table is UTF-8, so fromUtf8 is needed for cases such as N'Größe ½'; fromLatin1 would
    // turn each of those letters into two characters.
    const auto result = CallTextDialect::translate(QString::fromUtf8(GetParam().text));
    // ASSERT ends the case here, so a refusal is reported with its reason and not as a puzzling
    // mismatch against an empty text.
    ASSERT_TRUE(result.ok) << result.reason.toStdString();
    EXPECT_EQ(result.sql.toStdString(), GetParam().expected);
}

// The cases show the rewriting rules: a leading exec and a dbo. prefix go, the name becomes lower
// case under calls., the N before a text goes, {d'...'} becomes date '...' and {ts '...'} becomes
// timestamp '...'. A call without arguments still gets its parentheses. The last case is no
// procedure call but a whole select with a translation of its own; other selects are refused in
// the table below.
INSTANTIATE_TEST_SUITE_P(
    CallTexts, DialectAccepts,
    ::testing::Values(
        Case{"exec about_system ", "select * from calls.about_system()"},
        Case{"about_system", "select * from calls.about_system()"},
        Case{"get_system_config  N'SQL_QUERYTIMEOUT'", "select * from calls.get_system_config('SQL_QUERYTIMEOUT')"},
        Case{"exec get_system_config N'KEY FIELD'", "select * from calls.get_system_config('KEY FIELD')"},
        Case{"upd_supplier  N'ACME', N'Acme^s Ltd', 12.5, -3, NULL, null",
             "select * from calls.upd_supplier('ACME', 'Acme^s Ltd', 12.5, -3, NULL, NULL)"},
        Case{"ins_application_log  N'DEBUG', -1,  N'src',  N'msg'",
             "select * from calls.ins_application_log('DEBUG', -1, 'src', 'msg')"},
        Case{"get_receipt  {d'2026-12-13'}, {d '2026-01-02'}",
             "select * from calls.get_receipt(date '2026-12-13', date '2026-01-02')"},
        Case{"x_log {ts '2026-12-13 08:30:00'}", "select * from calls.x_log(timestamp '2026-12-13 08:30:00')"},
        Case{"EXEC Get_User_List N'ADMIN'", "select * from calls.get_user_list('ADMIN')"},
        Case{"exec dbo.get_item N'A'", "select * from calls.get_item('A')"},
        // literal contents are data: a semicolon, comment marks or a doubled quote inside stay inside
        Case{"upd_note N'a; drop table x -- /* */'", "select * from calls.upd_note('a; drop table x -- /* */')"},
        Case{"upd_note N'it''s'", "select * from calls.upd_note('it''s')"},
        Case{"upd_note N'x''); drop table stock; --', N''''",
             "select * from calls.upd_note('x''); drop table stock; --', '''')"},
        Case{"upd_note N'Größe ½'", "select * from calls.upd_note('Größe ½')"},
        Case{"select convert(nvarchar(11),getdate(),106) server_date ",
             "select to_char(current_timestamp, 'DD Mon YYYY') as server_date"}));

class DialectRefuses : public ::testing::TestWithParam<const char *>
{
};

// A refusal has to be complete: the text stays empty, so a caller that overlooks ok has nothing to
// send, and the reason is filled, so the failure can be reported.
TEST_P(DialectRefuses, NeverSendsTheText)
{
    const auto result = CallTextDialect::translate(QString::fromUtf8(GetParam()));
    EXPECT_FALSE(result.ok) << result.sql.toStdString();
    EXPECT_TRUE(result.sql.isEmpty());
    EXPECT_FALSE(result.reason.isEmpty());
}

// Some of these look nearly right. In N'A'', 1 the doubled quote is an apostrophe inside the text,
// so the literal runs to the end and is not closed. {d '2026-13-45'} has the right form but names
// month 13. In 1abc a number runs into letters.
INSTANTIATE_TEST_SUITE_P(
    BadTexts, DialectRefuses,
    ::testing::Values("", "   ", "exec ", "get_item N'A'; drop table item", "get_item N'A' -- trailing comment",
                      "get_item /* c */ N'A'", "get_item N'A", "get_item N'A'', 1", "get_item N'A' N'B'",
                      "get_item N'A',", "get_item , N'A'", "get_item 1 + 1", "get_item (select 1)",
                      "get_item lower(N'A')", "get_item \"x\"", "get_item N'A' union select 1",
                      "get_item {fn now()}", "get_item {d '2026-13-45'}", "get_item 1abc", "delete from item",
                      "select * from user_password", "get_item $$x$$", "exec 'x'", "get_item N'A'\\",
                      // only the application's own procedures, numbers in ASCII digits, no NUL
                      "exec set_config N'wms.user_id', N'ADMIN', 0", "pg_sleep 10", "exec PG_terminate_backend 1",
                      "query_to_xml N'select 1', 1, 1, N''", "exec dbo.pg_read_file N'x'", "get_item ١٢",
                      "get_item 1٢", "gét_item N'A'", "get_item NaN", "get_item Infinity"));

// These texts are put together with QChar(0) because the table above holds const char pointers,
// and such a text would end at its first NUL. One has the NUL inside a literal, the other straight
// after the name.
TEST(DialectRefusesNul, AnywhereInTheText)
{
    EXPECT_FALSE(CallTextDialect::translate(QStringLiteral("get_item N'A") + QChar(0) + QStringLiteral("'")).ok);
    EXPECT_FALSE(CallTextDialect::translate(QStringLiteral("get_item") + QChar(0)).ok);
}

TEST(DialectStatements, RegisteredShapeTakesLiteralsOnlyWherePlaceholdersStand)
{
    // Registration has to come first, since a delete of unknown shape is refused. The first text
    // is the shape to recognise, with ? where a literal may stand; the second is what is sent,
    // with $1 and $2 marking where those literals go.
    CallTextDialect::registerStatement(QStringLiteral("delete from tmp_pick where user_id = ? and qty > ?"),
                                       QStringLiteral("delete from tmp_pick where user_id = $1 and qty > $2"));
    // Keywords match in either case and the result follows the registered PostgreSQL text: N'AB'
    // fills $1 as 'AB' and the signed number -2 fills $2.
    const auto ok = CallTextDialect::translate(QStringLiteral("DELETE FROM tmp_pick WHERE user_id = N'AB' and qty > -2"));
    ASSERT_TRUE(ok.ok) << ok.reason.toStdString();
    EXPECT_EQ(ok.sql, QStringLiteral("delete from tmp_pick where user_id = 'AB' and qty > -2"));

    // Three ways to miss the shape: a column name where a literal belongs, extra conditions
    // between the first literal and the next word of the shape, and a second statement after the
    // last literal.
    EXPECT_FALSE(CallTextDialect::translate(QStringLiteral("delete from tmp_pick where user_id = user_id and qty > 1")).ok);
    EXPECT_FALSE(CallTextDialect::translate(QStringLiteral("delete from tmp_pick where user_id = N'A' or 1 = 1 and qty > 1")).ok);
    EXPECT_FALSE(CallTextDialect::translate(QStringLiteral("delete from tmp_pick where user_id = N'A' and qty > 1; delete from x")).ok);
}

TEST(DialectStatements, PassThroughKeepsTheTextButStillChecksIt)
{
    // PassThrough returns the call exactly as written, with exec, N and {d'...'} intact, but the
    // same checks run first, so the second statement below is still refused.
    const auto ok = CallTextDialect::translate(QStringLiteral("exec get_item N'A', {d'2026-01-01'}"),
                                               CallTextDialect::Target::PassThrough);
    ASSERT_TRUE(ok.ok);
    EXPECT_EQ(ok.sql, QStringLiteral("exec get_item N'A', {d'2026-01-01'}"));
    EXPECT_FALSE(CallTextDialect::translate(QStringLiteral("exec get_item N'A'; shutdown"),
                                            CallTextDialect::Target::PassThrough).ok);
}

TEST(DialectStatements, NameIsReportedInLowerCase)
{
    EXPECT_EQ(CallTextDialect::translate(QStringLiteral("exec Get_System_Config N'X'")).name,
              QStringLiteral("get_system_config"));
}

} // namespace

// A call that carries a password or a key sends its text arguments apart from
// the statement (the server logs a failed statement's text); the other
// arguments stay written in.
TEST(DialectSecrets, TextArgumentsOfASecretCallTravelAsParameters)
{
    // Placeholders are numbered by text argument, not by position: in change_password the NULL
    // stays in the statement and the N'N' after it takes $3. The number 10 of update_user stays
    // written in too. A parameter carries the plain value, so pa''ss arrives as pa'ss. The last
    // case is the counterpart, a call that is not on the secret list and keeps its text inline.
    const struct
    {
        const char *call;
        const char *sql;
        QStringList parameters;
    } cases[] = {
        {"exec valid_user N'CLERK1', N'pa''ss; word', N'ST1', N'WMS'", "select * from calls.valid_user($1, $2, $3, $4)",
         {"CLERK1", "pa'ss; word", "ST1", "WMS"}},
        {"change_password N'CLERK1', N'new-pw', NULL, N'N', N'CLERK1'",
         "select * from calls.change_password($1, $2, NULL, $3, $4)", {"CLERK1", "new-pw", "N", "CLERK1"}},
        {"authorisation_checks N'SUPER1', N'pw', N'CLERK1', N'N', N'Delete'",
         "select * from calls.authorisation_checks($1, $2, $3, $4, $5)", {"SUPER1", "pw", "CLERK1", "N", "Delete"}},
        {"update_user N'U1', N'Name', N'pw', N'pw', N'CLERKS', 10", "select * from calls.update_user($1, $2, $3, $4, $5, 10)",
         {"U1", "Name", "pw", "pw", "CLERKS"}},
        {"sql_nullify_receipt N'ADMIN', N'C1', N'R1', N'pw'", "select * from calls.sql_nullify_receipt($1, $2, $3, $4)",
         {"ADMIN", "C1", "R1", "pw"}},
        {"exec user_session_open N'key'", "select * from calls.user_session_open($1)", {"key"}},
        {"get_user_list N'pw'", "select * from calls.get_user_list('pw')", {}},
    };
    for (const auto &c : cases) {
        const auto result = CallTextDialect::translate(QString::fromUtf8(c.call));
        ASSERT_TRUE(result.ok) << c.call;
        EXPECT_EQ(result.sql, QString::fromUtf8(c.sql)) << c.call;
        EXPECT_EQ(result.parameters, c.parameters) << c.call;
    }
    // The text an ODBC driver gets is the call as written: nothing to bind.
    EXPECT_TRUE(CallTextDialect::translate(QStringLiteral("valid_user N'A', N'pw'"), CallTextDialect::Target::PassThrough)
                    .parameters.isEmpty());
}
