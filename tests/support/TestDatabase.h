#pragma once

#include "core/ConnectionSettings.h"
#include "core/ResultSet.h"

#include <QHash>
#include <QString>

#include <gtest/gtest.h>

#include <memory>
#include <optional>

namespace wms {
class SqlDatabase;
}

namespace wms::test {

// A test program's copies are made and dropped aside, on a thread of their
// own: the next test's copy is made while a test runs and a test's copy
// dropped while the next one runs. The test main turns it on before the tests
// and finishes it after them (the copy made ahead dropped, every drop waited
// for); a program that does not (the benches) makes and drops each copy when
// asked.
void makeTestDatabasesAside();
void finishTestDatabases();

// A fresh copy of the loaded demo database on the run's throwaway cluster
// (see scripts/test-cluster), dropped again when the object goes. Given a
// template, a copy of that database of the cluster instead (the benches'
// data sets, scripts/bench-data).
class TestDatabase
{
public:
    explicit TestDatabase(const QString &templateName = {});
    ~TestDatabase();
    TestDatabase(const TestDatabase &) = delete;
    TestDatabase &operator=(const TestDatabase &) = delete;

    // False when no cluster runs for this test run (the binary was started by hand).
    static bool clusterAvailable();

    bool isValid() const { return m_valid; }
    QString name() const { return m_name; }
    QString error() const { return m_error; }

    // The working login, as the program connects after sign-on.
    ConnectionSettings workSettings() const;
    // The check login, used around start-up and sign-on.
    ConnectionSettings checkSettings() const;
    // Writes a profile file ("<profile>.INI") that points the program at this
    // database with the check and working logins; false when it cannot.
    bool writeProfileFile(const QString &path) const;
    // A working connection signed on as ADMIN (see signOnWorker).
    std::unique_ptr<SqlDatabase> connectAsWorker();
    // A working connection, open, signed on as nobody yet.
    std::unique_ptr<SqlDatabase> connectWorker();
    // Signs a user on for a working connection as the program does after the
    // password check: a session with a one-time key, presented with
    // user_session_open. Earlier test sign-ons end; false (and the connection
    // bound to nobody) when the user cannot sign on.
    bool signOnWorker(SqlDatabase &worker, const QString &userId, const QString &station = QStringLiteral("TESTPC"));
    // The two halves, for connections of other threads: the session and its
    // key (empty when the user cannot sign on), and the key presented by the
    // working connection.
    QString openTestSession(const QString &userId, const QString &station, bool endEarlier);
    static bool presentSessionKey(SqlDatabase &worker, const QString &key);

    // The cluster's server log (what the server writes of failed statements).
    QString serverLogPath() const;
    // Superuser access for arranging fixtures; never what the program does.
    bool adminExec(const QString &sql);
    std::optional<ResultSet> adminQuery(const QString &sql);
    // A user group is granted a menu option (a right) in this database.
    bool grantOption(const QString &group, const QString &option);
    // Procedures a test made in schema public become call names: their
    // wrappers of schema calls are made, a changing one open to every
    // signed-on user (db/call_rights.sql).
    bool makeCallNames(const QStringList &procedures);

private:
    static QHash<QString, QString> readInfo();

    QHash<QString, QString> m_info;
    QString m_name;
    QString m_error;
    bool m_valid = false;
};

// Base fixture for tests against the real database: each test gets a fresh
// copy of the demo database and a working connection to it.
class DatabaseTest : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;
    // The working connection acts as this user from now on (see signOnWorker);
    // every test starts signed on as ADMIN.
    bool signOnAs(const QString &userId, const QString &station = QStringLiteral("TESTPC"));

    std::unique_ptr<TestDatabase> testDb;
    std::unique_ptr<SqlDatabase> db;
};

} // namespace wms::test
