#include "core/LibpqDatabase.h"
#include "core/SqlDatabase.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>
#include <libpq-fe.h>

using namespace wms;
using wms::test::DatabaseTest;

using LibpqDatabaseTest = DatabaseTest;

// The start's check connection: the check login reads the server date and the
// configuration with one connection request and nothing after it.
TEST_F(LibpqDatabaseTest, TheCheckLoginReadsTheServerDateAndTheConfiguration)
{
    LibpqDatabase check(testDb->checkSettings());
    DbError error;
    ASSERT_TRUE(check.open(&error)) << error.description.toStdString();
    auto date = check.query(QStringLiteral("select convert(nvarchar(11),getdate(),106) server_date "), &error);
    ASSERT_TRUE(date) << error.description.toStdString();
    ASSERT_EQ(date->rowCount(), 1);
    EXPECT_EQ(date->text(0, u"server_date").size(), 11);
    auto configuration = check.query(QStringLiteral("exec about_system "), &error);
    ASSERT_TRUE(configuration) << error.description.toStdString();
    // Only the settings of the sign-on: none of who the support and
    // privileged users are, nor any other; no single key either.
    QStringList codes;
    for (int r = 0; r < configuration->rowCount(); ++r)
        codes << configuration->text(r, u"Cfg_Code");
    EXPECT_EQ(codes, (QStringList{"HELPPATH", "SQL_QUERYTIMEOUT", "TEXT2SPEECH"}));
    EXPECT_FALSE(check.query(QStringLiteral("exec get_system_config N'SUPPORT USER ID'"), &error));
    EXPECT_TRUE(error.description.contains(QLatin1String("permission denied"))) << error.description.toStdString();
    error = DbError();

    auto backends = testDb->adminQuery(QStringLiteral(
        "select count(*) from pg_stat_activity where usename = 'wms_check' and application_name = 'wms' "
        "and datname = current_database()"));
    ASSERT_TRUE(backends);
    EXPECT_EQ(backends->value(0, 0).toInt(), 1) << "one backend, named as the working connection names its own";
    check.close();
    EXPECT_FALSE(check.isOpen());
}

TEST_F(LibpqDatabaseTest, RefusedTextsAndFailedCallsAreReportedAndNothingIsReopened)
{
    LibpqDatabase check(testDb->checkSettings());
    ASSERT_TRUE(check.open());
    DbError error;
    EXPECT_FALSE(check.query(QStringLiteral("about_system; delete from system_config"), &error));
    EXPECT_EQ(error.number, DbError::RefusedCallText);

    error = DbError();
    EXPECT_FALSE(check.query(QStringLiteral("exec no_such_procedure N'X'"), &error));
    EXPECT_TRUE(error.isSet());
    EXPECT_FALSE(error.connectionLost);
    EXPECT_TRUE(check.isOpen()) << "a failed call leaves the connection as it was";

    ConnectionSettings wrong = testDb->checkSettings();
    wrong.port = 1;
    LibpqDatabase nowhere(wrong);
    error = DbError();
    EXPECT_FALSE(nowhere.open(&error));
    EXPECT_EQ(error.number, DbError::NotConnected);
    EXPECT_FALSE(error.description.isEmpty());
    EXPECT_FALSE(nowhere.isOpen());
    error = DbError();
    EXPECT_FALSE(nowhere.query(QStringLiteral("exec about_system "), &error));
    EXPECT_TRUE(error.connectionLost);
}

namespace {

// The date a new connection with these settings reads from the text
// '12/11/2026' (the settings' own options replace the program's when given).
QString dateReadBy(const ConnectionSettings &settings)
{
    PGconn *conn = PQconnectdb(LibpqDatabase::connectionString(settings, 30).constData());
    QString answer;
    if (PQstatus(conn) == CONNECTION_OK) {
        PGresult *r = PQexec(conn, "select '12/11/2026'::date::text");
        answer = PQresultStatus(r) == PGRES_TUPLES_OK ? QString::fromUtf8(PQgetvalue(r, 0, 0))
                                                      : QString::fromUtf8(PQresultErrorMessage(r));
        PQclear(r);
    } else {
        answer = QString::fromUtf8(PQerrorMessage(conn));
    }
    PQfinish(conn);
    return answer;
}

} // namespace

// A server (here the database) whose default reads a date text month first:
// the program's working connection, and any other client of the working
// login, read '12/11/2026' as 12 November; the check login, which keeps the
// server's default, shows that the default is month first.
TEST_F(LibpqDatabaseTest, ADateTextIsReadDayFirstWhateverTheServersOrder)
{
    ASSERT_TRUE(testDb->adminExec(QStringLiteral("alter database %1 set datestyle = 'ISO, MDY'").arg(testDb->name())));
    EXPECT_EQ(dateReadBy(testDb->workSettings()).toStdString(), "2026-11-12") << "the program's working connection";
    ConnectionSettings other = testDb->workSettings();
    other.options = QStringLiteral("options='-c application_name=other'");
    EXPECT_EQ(dateReadBy(other).toStdString(), "2026-11-12") << "another client of the working login";
    ConnectionSettings server = testDb->checkSettings();
    server.options = QStringLiteral("options='-c application_name=other'");
    EXPECT_EQ(dateReadBy(server).toStdString(), "2026-12-11") << "the server's own default, month first";
}

// Values reach libpq quoted, whatever they hold; options of the settings'
// own come after ours, and settings that carry server options keep them.
TEST(LibpqDatabaseConnectionString, QuotesValuesAndKeepsTheSettingsOptions)
{
    ConnectionSettings s;
    s.host = QStringLiteral("db host");
    s.port = 5433;
    s.database = QStringLiteral("wms");
    s.user = QStringLiteral("wms_check");
    s.passFile = QStringLiteral("/home/o'brien/pg pass\\file");
    const QByteArray text = LibpqDatabase::connectionString(s, 30);
    EXPECT_TRUE(text.contains("host='db host'")) << text.constData();
    EXPECT_TRUE(text.contains("passfile='/home/o\\'brien/pg pass\\\\file'")) << text.constData();
    EXPECT_TRUE(text.contains("port='5433'"));
    EXPECT_TRUE(text.contains("statement_timeout=30000")) << text.constData();
    EXPECT_TRUE(text.contains("standard_conforming_strings=on"));
    EXPECT_TRUE(text.contains("DateStyle=ISO,DMY"));
    EXPECT_FALSE(text.contains("password="));

    s.options = QStringLiteral("sslmode=require;options='-c search_path=x'");
    const QByteArray own = LibpqDatabase::connectionString(s, 30);
    EXPECT_TRUE(own.endsWith("sslmode=require options='-c search_path=x'")) << own.constData();
    EXPECT_FALSE(own.contains("statement_timeout")) << "sent by statement after the open instead";
}
