// Generating the location matrix of an aisle definition of 10,000 locations
// (50 bays, 10 levels, 20 slots) through the call text the setup screen sends.
// Needs a running test cluster: scripts/bench starts one.
#include "core/SqlDatabase.h"
#include "BenchDatabase.h"
#include "support/TestDatabase.h"

#include <QCoreApplication>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>

namespace {

std::unique_ptr<wms::test::TestDatabase> g_db;

// Answers false when no database could be opened; main then ends with 1 before any benchmark runs.
bool prepare()
{
    g_db = wms::bench::openDatabase();
    if (!g_db)
        return false;
    return true;
}

void BM_GenerateLocations(benchmark::State &state)
{
    auto db = g_db->connectAsWorker();
    // Bays 1 to 50, levels 1 to 10 and slots 1 to 20 make the 10,000 locations. The definition is
    // sent once, ahead of the timed loop.
    const QString define = QStringLiteral(
        "update_location_setup2 N'BENCH', N'DC01', N'Z', 1, 50, 1, 10, 1, 20, 2000, 1300, 1200, 1700, 1200, 1100, "
        "1000, 1, 1, N'AMB', N'RACKS', N'N', N'A', N'Y'");
    auto answer = db->query(define);
    // A call can fail outright or be answered with a status other than 0; either one ends the
    // benchmark before its loop.
    if (!answer || answer->text(0, u"SQLstatus") != QLatin1String("0")) {
        state.SkipWithError("the aisle definition was refused");
        return;
    }
    for (auto _ : state) {
        state.PauseTiming();
        // Puts the aisle back to its state before generation, off the clock: its locations are
        // deleted and its mark is set again, so every run does the same work.
        g_db->adminExec(QStringLiteral("delete from location where warehouse = 'DC01' and aisle = 'Z';"
                                       "update aisle_definition set gen_mark = 'Y', gen_mark_by = 'ADMIN' where aisle = 'Z'"));
        state.ResumeTiming();
        auto rows = db->query(QStringLiteral("exec generate_locations N'DC01', N'BENCH'"));
        if (!rows || rows->text(0, u"SQLstatus") != QLatin1String("0"))
            state.SkipWithError("generation refused");
    }
    // Reports the rate in locations: 50 x 10 x 20 for each iteration.
    state.SetItemsProcessed(state.iterations() * 10000);
}

} // namespace

// Wall-clock time counts here because the work is done in the server's process, which this
// process's CPU time leaves out.
BENCHMARK(BM_GenerateLocations)->Unit(benchmark::kMillisecond)->Iterations(10)->UseRealTime();

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (!prepare())
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    // Releases the database while the application object still exists, not during static
    // destruction after main.
    g_db.reset();
    benchmark::Shutdown();
    return 0;
}
