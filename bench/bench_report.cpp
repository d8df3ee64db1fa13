// A 1,000-row report from the database to a PDF file: reading the rows and
// laying out the pages, then the same with the PDF written. Needs a running
// test cluster: scripts/bench starts one.
#include "core/Session.h"
#include "core/SqlDatabase.h"
#include "output/ReportDocument.h"
#include "output/ReportJob.h"
#include "BenchDatabase.h"
#include "support/TestDatabase.h"

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>

namespace {

constexpr int kRows = 1000;
std::unique_ptr<wms::test::TestDatabase> g_db;
std::unique_ptr<wms::SqlDatabase> g_connection;

// Ends the whole process when there is no database, so the benchmarks can rely on g_db and
// g_connection being set.
void setUpDatabase()
{
    g_db = wms::bench::openDatabase();
    if (!g_db)
        std::exit(1);
    // A thousand runs of forty users.
    g_db->adminExec(QStringLiteral(
        "insert into report_history (report_name, dest_printer, device_name, user_id, station, printed_at) "
        "select 'Report ' || (g % 37), 'LASER', 'WH1_LASER_FLOOR2', 'USER' || (g % 40), 'WS' || (g % 12), "
        "now() - make_interval(mins => g) from generate_series(1, %1) g").arg(kRows));
    g_connection = g_db->connectAsWorker();
    wms::installWorkingDatabase(g_connection.get());
}

// The steps depend on their order, and the && chain stops at the first that fails, leaving the
// caller to read job.errorText(). The formula's value is itself a quoted text, hence the single
// quotes inside the string.
bool runReport(wms::ReportJob &job)
{
    const QString templates = QStringLiteral(WMS_REPORTS_FOLDER);
    return job.open(QDir(templates).filePath(QStringLiteral("Report History.rpt"))) && job.logOn(g_connection.get())
           && job.setFormula(QStringLiteral("gTitle"), QStringLiteral("'Vantrel Logistics'")) && job.start();
}

void BM_ReadAndLayOut(benchmark::State &state)
{
    for (auto _ : state) {
        wms::ReportJob job;
        // The document is looked at only after a successful run. Its sheet must hold at least
        // kRows entries, so a report that read too few rows is not timed as a good one.
        if (!runReport(job) || job.document()->sheet.size() < kRows)
            state.SkipWithError(qPrintable(job.errorText()));
        benchmark::DoNotOptimize(job.document());
    }
    state.counters["rows"] = kRows;
}

void BM_ReadLayOutAndWritePdf(benchmark::State &state)
{
    // The folder and the PDF in it are removed when the benchmark function returns. Each round
    // writes to the same file name.
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("history.pdf"));
    int pages = 0;
    for (auto _ : state) {
        wms::ReportJob job;
        if (!runReport(job) || !job.exportToFile(file))
            state.SkipWithError(qPrintable(job.errorText()));
        // Overwritten each round, so the counter shows the page count of the last one.
        pages = job.document()->pageCount();
    }
    state.counters["rows"] = kRows;
    state.counters["pages"] = pages;
}

BENCHMARK(BM_ReadAndLayOut)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadLayOutAndWritePdf)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    // Qt reads the platform when QApplication is constructed, so this must come first. A value
    // already set in the environment is kept.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    setUpDatabase();
    benchmark::RunSpecifiedBenchmarks();
    // The order matters: the installed pointer is cleared before the connection it points to is
    // destroyed, and the connection is closed before the test database behind it goes.
    wms::installWorkingDatabase(nullptr);
    g_connection.reset();
    g_db.reset();
    return 0;
}
