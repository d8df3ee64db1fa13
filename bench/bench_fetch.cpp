// Fetching 100,000 rows of 10 columns that a procedure returns: through the
// core's snapshot result set, and through raw libpq on the same cluster.
// Needs a running test cluster: scripts/bench starts one.
#include "core/SqlDatabase.h"
#include "support/TestDatabase.h"

#include <QCoreApplication>

#include <benchmark/benchmark.h>
#include <libpq-fe.h>

#include <cstdio>
#include <memory>

namespace {

// Compares two ways of reading the same generated rows and prints how many times longer the core
// takes than plain libpq. setUpDatabase creates the function both sides call, each measure opens
// its own connection before its loop, and RatioReporter picks the two times out of the reports.
// main can therefore print the ratio only after the benchmarks have run.
constexpr int kRows = 100000;
std::unique_ptr<wms::test::TestDatabase> g_db;

void setUpDatabase()
{
    g_db = std::make_unique<wms::test::TestDatabase>();
    if (!g_db->isValid()) {
        std::fprintf(stderr, "no database: %s\n", qPrintable(g_db->error()));
        std::exit(1);
    }
    // The rows are computed by the function, not read from a table. The grant lets the working
    // user call what the administrator created.
    g_db->adminExec(QStringLiteral(
        "create function bench_rows(p_count numeric) returns table(id integer, code text, description text, "
        "qty numeric, weight numeric, created date, status text, client text, location text, remark text) "
        "language sql stable as $$ select g, 'ITEM' || g, 'Description of item ' || g, (g % 1000)::numeric + 0.25, "
        "g * 0.001, date '2026-01-01' + (g % 365), 'WAITING', 'CLIENT' || (g % 10), 'A-' || g % 50 || '-' || g % 9, "
        "null::text from generate_series(1, p_count::integer) g $$;"
        "grant execute on function bench_rows(numeric) to wms_user"));
}

// Both stay 0 until their measure has been reported.
double g_core = 0, g_raw = 0;

void BM_CoreResultSet(benchmark::State &state)
{
    auto db = g_db->connectAsWorker();
    for (auto _ : state) {
        auto rows = db->query(QStringLiteral("exec bench_rows %1").arg(kRows));
        if (!rows || rows->rowCount() != kRows)
            state.SkipWithError("wrong row count");
        benchmark::DoNotOptimize(rows);
    }
}

void BM_RawLibpq(benchmark::State &state)
{
    const auto s = g_db->workSettings();
    const QString conninfo = QStringLiteral("host=%1 port=%2 dbname=%3 user=%4 passfile=%5")
                                 .arg(s.host).arg(s.port).arg(s.database, s.user, s.passFile);
    PGconn *conn = PQconnectdb(conninfo.toUtf8().constData());
    if (PQstatus(conn) != CONNECTION_OK) {
        // The message belongs to conn, so it is read before PQfinish, which is due even after a
        // failed connection.
        state.SkipWithError(PQerrorMessage(conn));
        PQfinish(conn);
        return;
    }
    const QByteArray sql = QStringLiteral("select * from bench_rows(%1)").arg(kRows).toUtf8();
    for (auto _ : state) {
        // PQexec returns once the whole result is in client memory, so the transfer is timed too.
        // The loop below only adds up the lengths and copies no value.
        PGresult *res = PQexec(conn, sql.constData());
        const int n = PQntuples(res), m = PQnfields(res);
        long long bytes = 0;
        for (int r = 0; r < n; ++r)
            for (int c = 0; c < m; ++c)
                bytes += PQgetlength(res, r, c);
        benchmark::DoNotOptimize(bytes);
        PQclear(res);
    }
    PQfinish(conn);
}

// Prints as the console reporter does and also keeps the real time per iteration of each side; a
// later matching run replaces an earlier one.
class RatioReporter : public benchmark::ConsoleReporter
{
public:
    void ReportRuns(const std::vector<Run> &runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run &run : runs) {
            if (run.benchmark_name().find("BM_CoreResultSet") == 0)
                g_core = run.GetAdjustedRealTime();
            if (run.benchmark_name().find("BM_RawLibpq") == 0)
                g_raw = run.GetAdjustedRealTime();
        }
    }
};

} // namespace

// Both sides need the same unit, since the reported times are in it and are divided as they stand:
// 90 ms over 60 ms gives 1.50.
BENCHMARK(BM_CoreResultSet)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RawLibpq)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    setUpDatabase();
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // Avoids a division by zero when the raw measure was filtered out.
    if (g_raw > 0)
        std::printf("core result set / raw libpq: %.2f\n", g_core / g_raw);
    g_db.reset();
    benchmark::Shutdown();
    return 0;
}
