#pragma once

// What the benches that set goals share: the two sides of a measure run
// alternately (project then reference, then the other way round) after one
// warm-up each, the table shows the medians and their ratio; and the raw
// side, libpq reading every value and turning it into the text a screen shows.
#include "core/PgFetch.h"
#include "pickers/GridFill.h"
#include "support/TestDatabase.h"

#include <QFile>
#include <QHash>

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QVariant>

#include <libpq-fe.h>

#ifdef __linux__
#include <sched.h>
#include <unistd.h>
#endif

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

namespace wms::bench {

using Clock = std::chrono::steady_clock;

inline double msSince(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

inline double median(std::vector<double> v)
{
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

[[noreturn]] inline void fail(const char *what)
{
    std::fprintf(stderr, "bench: %s\n", what);
    std::fflush(nullptr);
    std::_Exit(1); // no teardown with widgets and connections half-way
}

struct Row
{
    std::string measure;
    double project;
    double reference; // 0: an absolute goal
    double goal;      // a ratio, or milliseconds when there is no reference; 0: shown for comparison
    double low = 0, high = 0; // the spread of the ratio over the rounds (project / reference, round by round)
    const char *unit = "ms";  // of project and reference
};

inline std::vector<Row> &rows()
{
    static std::vector<Row> all;
    return all;
}

// WMS_BENCH_ONLY=text runs only the measures whose name holds the text.
inline bool wanted(const std::string &measure)
{
    const QByteArray only = qgetenv("WMS_BENCH_ONLY");
    return only.isEmpty() || measure.find(only.constData()) != std::string::npos;
}

// Runs both sides `rounds` times, alternating which goes first. A measure
// shorter than a few milliseconds runs several times in a row in each round
// (the same number on both sides; the times shown are per run): one run of
// half a millisecond is at the mercy of a single wake-up of the scheduler.
// `before`, when given, runs untimed before each run of the project side: it
// brings a screen to where the user's action starts (a cleared screen);
// `beforeReference` likewise before each run of the reference side (the
// same road with a check turned off).
inline void compare(const std::string &measure, int rounds, double goal, const std::function<void()> &project,
                    const std::function<void()> &reference, const std::function<void()> &before = {},
                    const std::function<void()> &beforeReference = {})
{
    if (!wanted(measure))
        return;
    if (before)
        before();
    auto t0 = Clock::now();
    project(); // warm caches and plans on both sides
    const double warmA = msSince(t0);
    if (beforeReference)
        beforeReference();
    t0 = Clock::now();
    reference();
    const double warmB = msSince(t0);
    constexpr double kRoundMs = 5;
    const int times = std::clamp(int(kRoundMs / std::max(1e-3, std::min(warmA, warmB))), 1, 50);
    // The time of one run of a side, the mean of `times` runs in a row, each
    // after its set-up (untimed) when it has one.
    const auto timed = [times](const std::function<void()> &side, const std::function<void()> &setUp) {
        if (!setUp) {
            const auto t = Clock::now();
            for (int k = 0; k < times; ++k)
                side();
            return msSince(t) / times;
        }
        double sum = 0;
        for (int k = 0; k < times; ++k) {
            setUp();
            const auto t = Clock::now();
            side();
            sum += msSince(t);
        }
        return sum / times;
    };
    std::vector<double> a, b, ratio;
    for (int i = 0; i < rounds; ++i) {
        double ta = 0, tb = 0;
        auto runA = [&] { ta = timed(project, before); };
        auto runB = [&] { tb = timed(reference, beforeReference); };
        if (i % 2) { runB(); runA(); } else { runA(); runB(); }
        a.push_back(ta);
        b.push_back(tb);
        ratio.push_back(tb > 0 ? ta / tb : 0);
    }
    const auto [lo, hi] = std::minmax_element(ratio.begin(), ratio.end());
    rows().push_back({measure, median(a), median(b), goal, *lo, *hi});
    std::fprintf(stderr, "  %s: %.3f / %.3f ms\n", measure.c_str(), median(a), median(b));
}

inline void absolute(const std::string &measure, int rounds, double goalMs, const std::function<void()> &project)
{
    if (!wanted(measure))
        return;
    project();
    std::vector<double> a;
    for (int i = 0; i < rounds; ++i) {
        const auto t = Clock::now();
        project();
        a.push_back(msSince(t));
    }
    const auto [lo, hi] = std::minmax_element(a.begin(), a.end());
    rows().push_back({measure, median(a), 0, goalMs, *lo, *hi});
    std::fprintf(stderr, "  %s: %.3f ms\n", measure.c_str(), median(a));
}

// The table of every measure; answers whether every goal was met.
inline bool printTable()
{
    std::printf("\n| measure | project | reference | ratio (spread) | goal |\n|---|---|---|---|---|\n");
    bool allMet = true;
    for (const Row &r : rows()) {
        if (r.reference > 0 && r.goal <= 0) {
            std::printf("| %s | %.3f %s | %.3f %s | %.2fx (%.2f-%.2f) | (for comparison) |\n", r.measure.c_str(),
                        r.project, r.unit, r.reference, r.unit, r.project / r.reference, r.low, r.high);
        } else if (r.reference > 0) {
            const double ratio = r.project / r.reference;
            allMet = allMet && ratio <= r.goal;
            std::printf("| %s | %.3f %s | %.3f %s | %.2fx (%.2f-%.2f) | <= %.1fx%s |\n", r.measure.c_str(), r.project,
                        r.unit, r.reference, r.unit, ratio, r.low, r.high, r.goal, ratio <= r.goal ? "" : " (not met)");
        } else {
            allMet = allMet && r.project <= r.goal;
            std::printf("| %s | %.3f ms (%.3f-%.3f) | - | - | <= %.0f ms%s |\n", r.measure.c_str(), r.project, r.low,
                        r.high, r.goal, r.project <= r.goal ? "" : " (not met)");
        }
    }
    std::printf("\n%s\n", allMet ? "Every goal met." : "Some goals not met.");
    std::fflush(stdout);
    return allMet;
}

volatile inline long long g_sink = 0;

// The text a screen shows of one value of a libpq answer (text format): the
// grid's own conversion (gridCellText) of the value the result set would
// hold, dates in the user's date format, numbers as their exact text.
inline QString shownText(const PGresult *res, int row, int col)
{
    if (PQgetisnull(res, row, col))
        return {};
    const char *v = PQgetvalue(res, row, col);
    const int len = PQgetlength(res, row, col);
    switch (PQftype(res, col)) {
    case 1082: // date
        return gridCellText(QDate::fromString(QString::fromLatin1(v, len), Qt::ISODate));
    case 1114: // timestamp
    case 1184: // timestamptz
        return gridCellText(QDateTime::fromString(QString::fromLatin1(v, len).left(19).replace(u' ', u'T'), Qt::ISODate));
    case 1700: // numeric: its exact text in the general form, as the result set holds it
        return generalDecimalText(QString::fromLatin1(v, len));
    case 16: // bool
        return gridCellText(QVariant(len > 0 && v[0] == 't'));
    case 700: // float4
    case 701: // float8
        return gridCellText(QVariant(QByteArray(v, len).toDouble()));
    default:
        return QString::fromUtf8(v, len);
    }
}

// libpq: the statement, then every value read as shown. Answers the rows.
// With `kept` the answer is kept (in *kept, the previous one let go first),
// as a grid keeps the answer it shows.
inline int fetchAsShown(PGconn *conn, const QByteArray &sql, int expectRows = -1, PGresult **kept = nullptr)
{
    if (kept && *kept) {
        PQclear(*kept);
        *kept = nullptr;
    }
    PGresult *res = PQexec(conn, sql.constData());
    if (PQresultStatus(res) != PGRES_TUPLES_OK)
        fail(PQresultErrorMessage(res));
    const int n = PQntuples(res), m = PQnfields(res);
    if (expectRows >= 0 && n != expectRows)
        fail("the raw side read the wrong row count");
    long long sum = 0;
    for (int r = 0; r < n; ++r)
        for (int c = 0; c < m; ++c)
            sum += shownText(res, r, c).size();
    g_sink = g_sink + sum;
    if (kept)
        *kept = res;
    else
        PQclear(res);
    return n;
}

// A libpq connection to db as the database's owner (the cluster's socket and
// admin login), for the set-based references: the working login reads and
// changes tables only through procedures.
inline PGconn *connectAsOwner(const test::TestDatabase &db)
{
    QFile info(qEnvironmentVariable("WMS_TEST_DB_INFO"));
    if (!info.open(QIODevice::ReadOnly))
        fail("no cluster information");
    QHash<QString, QString> facts;
    for (const QByteArray &line : info.readAll().split('\n'))
        if (const int eq = line.indexOf('='); eq > 0)
            facts.insert(QString::fromUtf8(line.left(eq)), QString::fromUtf8(line.mid(eq + 1)));
    const QString ownerInfo = QStringLiteral("host=%1 port=%2 dbname=%3 user=%4")
                                  .arg(facts.value(QStringLiteral("SOCKET")), facts.value(QStringLiteral("PORT")),
                                       db.name(), facts.value(QStringLiteral("ADMIN_USER")));
    PGconn *conn = PQconnectdb(ownerInfo.toUtf8().constData());
    if (PQstatus(conn) != CONNECTION_OK)
        fail(PQerrorMessage(conn));
    return conn;
}

// One CPU for the bench and the server backends of both sides of its
// measures. On a virtual machine the CPUs' speeds differ (by up to 1.8x on
// ours) and change over time, and an idle backend wakes on the CPU it last
// ran on: a project side and a reference on different CPUs measured the CPUs,
// not the work. Sharing one, the two sides alternate on the same speed.
// WMS_BENCH_CPU names the CPU (else the one the bench starts on);
// WMS_BENCH_PIN=0 leaves every process where the system puts it.
inline int benchCpu()
{
#ifdef __linux__
    static const int cpu = [] {
        if (qgetenv("WMS_BENCH_PIN") == "0")
            return -1;
        bool named = false;
        const int chosen = qEnvironmentVariableIntValue("WMS_BENCH_CPU", &named);
        return named ? chosen : sched_getcpu();
    }();
    return cpu;
#else
    return -1;
#endif
}

// Puts a process (0: the bench itself) on a CPU (benchCpu() + offset, among
// the machine's); a refusal (another user's process) is reported once and
// leaves it where it is.
inline void pinProcess(int pid, int offset = 0)
{
#ifdef __linux__
    if (benchCpu() < 0)
        return;
    cpu_set_t set;
    CPU_ZERO(&set);
    const long cpus = std::max(1L, sysconf(_SC_NPROCESSORS_ONLN));
    CPU_SET(int((benchCpu() + offset) % cpus), &set);
    static bool told = false;
    if (sched_setaffinity(pid, sizeof set, &set) != 0 && !told) {
        told = true;
        std::fprintf(stderr, "bench: a process could not be put on one CPU; the sides may run at different speeds\n");
    }
#else
    (void)pid;
    (void)offset;
#endif
}

// The bench and a connection's server backend on the bench's CPU (offset as above).
inline void pinWithBench(PGconn *conn, int offset = 0)
{
    pinProcess(0);
    if (conn && PQstatus(conn) == CONNECTION_OK)
        pinProcess(PQbackendPID(conn), offset);
}

// A statement that answers nothing to read.
inline void command(PGconn *conn, const QByteArray &sql)
{
    PGresult *res = PQexec(conn, sql.constData());
    const auto status = PQresultStatus(res);
    if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK)
        fail(PQresultErrorMessage(res));
    PQclear(res);
}

} // namespace wms::bench
