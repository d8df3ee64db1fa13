#pragma once

// The set-up the database benchmarks share: the test cluster's database and
// a working connection whose session the screens' code sees.
#include "core/Session.h"
#include "core/SqlDatabase.h"
#include "support/ScriptedMessages.h"
#include "support/TestDatabase.h"

#include <QApplication>
#include <QStringList>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <functional>
#include <memory>
#include <vector>

namespace wms::bench {

// The test cluster's database; null, after a message, when there is none.
inline std::unique_ptr<test::TestDatabase> openDatabase()
{
    auto db = std::make_unique<test::TestDatabase>();
    if (!db->isValid()) {
        std::fprintf(stderr, "no database: %s\n", qPrintable(db->error()));
        return nullptr;
    }
    return db;
}

// A copy of the bench data set of a scale (1, 10, 100: 10,000, 100,000 and
// 1,000,000 locations; docs/performance.md, "Bench data set"), which
// scripts/bench made on the cluster (scripts/bench-data); null, after a
// message, when it is not there.
inline std::unique_ptr<test::TestDatabase> openDataSet(int scale)
{
    auto db = std::make_unique<test::TestDatabase>(QStringLiteral("wms_bench%1").arg(scale));
    if (!db->isValid()) {
        std::fprintf(stderr, "no bench data set at scale %d (scripts/bench-data): %s\n", scale,
                     qPrintable(db->error()));
        return nullptr;
    }
    return db;
}

// The scales scripts/bench made data sets of (WMS_BENCH_SCALES, "10 100" when unset).
inline std::vector<int> dataSetScales()
{
    const QByteArray env = qgetenv("WMS_BENCH_SCALES");
    std::vector<int> scales;
    for (const QByteArray &word : (env.isEmpty() ? QByteArray("10 100") : env).split(' '))
        if (const int scale = word.toInt(); scale > 0)
            scales.push_back(scale);
    return scales;
}

// A working connection, installed with session as signed on by userId (of
// group, when given).
inline std::unique_ptr<SqlDatabase> workAs(test::TestDatabase &db, SessionData &session, const QString &userId,
                                           const QString &group = {})
{
    auto work = db.connectAsWorker();
    session.User_ID = userId;
    if (!group.isEmpty())
        session.User_Group = group;
    session.Signed_On = true;
    installSession(&session);
    installWorkingDatabase(work.get());
    return work;
}

// The working connection with a note of every call text sent through it:
// a screen bench counts the calls an open sends and finds any sent twice.
class CountingDatabase final : public Database
{
public:
    explicit CountingDatabase(Database &inner)
        : m_inner(inner)
    {
    }

    bool open(DbError *error = nullptr) override { return m_inner.open(error); }
    void close() override { m_inner.close(); }
    bool isOpen() const override { return m_inner.isOpen(); }
    QString databaseName() const override { return m_inner.databaseName(); }
    std::optional<ResultSet> query(const QString &callText, DbError *error = nullptr) override
    {
        calls.append(callText);
        return m_inner.query(callText, error);
    }
    bool execute(const QString &callText, DbError *error = nullptr) override
    {
        calls.append(callText);
        return m_inner.execute(callText, error);
    }
    std::optional<ResultSet> freeQuery(const QString &sql, DbError *error = nullptr) override
    {
        calls.append(sql);
        return m_inner.freeQuery(sql, error);
    }
    bool beginTransaction() override { return m_inner.beginTransaction(); }
    bool commit() override { return m_inner.commit(); }
    bool rollback() override { return m_inner.rollback(); }
    bool inTransaction() const override { return m_inner.inTransaction(); }
    bool commitOutcomeUnknown() const override { return m_inner.commitOutcomeUnknown(); }
    void setQueryTimeout(int seconds) override { m_inner.setQueryTimeout(seconds); }
    int queryTimeout() const override { return m_inner.queryTimeout(); }
    void setSessionIdentity(const QString &userId, const QString &station) override
    {
        m_inner.setSessionIdentity(userId, station);
    }
    void setSessionKey(const QString &rebindKey) override { m_inner.setSessionKey(rebindKey); }

    // The first call text sent more than once since calls was last cleared;
    // empty when none was.
    QString repeatedCall() const
    {
        for (qsizetype i = 0; i < calls.size(); ++i)
            if (calls.indexOf(calls.at(i), i + 1) > i)
                return calls.at(i);
        return QString();
    }

    QStringList calls;

private:
    Database &m_inner;
};

// The main() of a database benchmark: the application object (offscreen
// unless a platform is named) and scripted message boxes, setUp (which opens db and work; false ends the run with 1),
// the benchmarks, then the working connection and the database closed.
inline int runDatabaseBenchmarks(int argc, char **argv, std::unique_ptr<test::TestDatabase> &db,
                                 std::unique_ptr<SqlDatabase> &work, const std::function<bool()> &setUp)
{
    // Offscreen unless a platform is named: a bench needs no display.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    test::ScriptedMessages messages;
    if (!setUp())
        return 1;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    installWorkingDatabase(nullptr);
    installSession(nullptr);
    work.reset();
    db.reset();
    return 0;
}

// The same on the database as it stands, working as ADMIN.
inline int runDatabaseBenchmarksAsAdmin(int argc, char **argv, std::unique_ptr<test::TestDatabase> &db,
                                        std::unique_ptr<SqlDatabase> &work, SessionData &session)
{
    return runDatabaseBenchmarks(argc, argv, db, work, [&] {
        db = openDatabase();
        if (db)
            work = workAs(*db, session, QStringLiteral("ADMIN"));
        return db != nullptr;
    });
}

} // namespace wms::bench
