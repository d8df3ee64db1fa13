// The warehouse dashboards at scale: a full refresh of the activity
// dashboard (its three calls) over a year of 2,000,000 tasks and the location
// matrix of one level of a warehouse holding 1,000,000 pallets. (The
// utilisation dashboard, the location status and the real-time monitor are
// measured against plain queries of the same figures on the bench data sets,
// by bench_screens.)
// Needs a running test cluster: scripts/bench starts one.
#include "core/Session.h"
#include "core/SqlDatabase.h"
#include "core/SqlValue.h"
#include "core/TypeCodes.h"
#include "BenchDatabase.h"
#include "support/TestDatabase.h"

#include <QDate>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

std::unique_ptr<wms::test::TestDatabase> g_db;
std::unique_ptr<wms::SqlDatabase> g_work;
wms::SessionData g_session;
using wms::TypeCode::C;
using wms::TypeCode::DATE;
bool g_tasksMade = false, g_palletsMade = false;

// A year of tasks in WH02, spread evenly over its days, movements and states.
void makeTasks()
{
    if (g_tasksMade)
        return;
    g_tasksMade = true;
    g_db->adminExec(QStringLiteral(
        "insert into works_orders (works_order_no, wo_type, movement, client, warehouse, status) "
        "select 'KB' || g, 'P', 'P', 'ACME', 'WH02', 'OPEN' from generate_series(1, 2000) g;"
        "insert into works_order_task (works_order_no, task_no, movement, client, warehouse, qty, status, operator, created_at) "
        "select 'KB' || (1 + g / 1000), g % 1000, (array['S','P','R','T','C','V'])[1 + g % 6], 'ACME', 'WH02', 1, "
        "case when g % 3 = 0 then 'DONE' else 'OPEN' end, case when g % 3 = 1 then 'ADMIN' end, "
        "now() - ((g % 365) || ' days')::interval from generate_series(0, 1999999) g;"
        "analyze works_order_task;"));
}

// 50,000 locations in aisles K01 to K50 (50 bays, 5 levels, 4 slots), 20
// pallets on each, one stock record a pallet.
void makePallets()
{
    if (g_palletsMade)
        return;
    g_palletsMade = true;
    g_db->adminExec(QStringLiteral(
        "insert into zone (warehouse, zone, description, zone_type, default_zone) values ('WH02', 'K', 'Bench', 'STORAGE', 'N') "
        "on conflict do nothing;"
        "insert into location (warehouse, location, zone, aisle, bay, level_no, position_no, height, width, depth, weight) "
        "select 'WH02', 'K' || lpad(a::text, 2, '0') || '-' || lpad(b::text, 2, '0') || '-' || l || '-' || s, 'K', "
        "'K' || lpad(a::text, 2, '0'), lpad(b::text, 2, '0'), l::text, s::text, 1500, 1200, 1000, 1000 "
        "from generate_series(1, 50) a, generate_series(1, 50) b, generate_series(1, 5) l, generate_series(1, 4) s;"
        "insert into pallet (pallet_no, warehouse, location, client) "
        "select 'KP' || lpad(g::text, 8, '0') || '0', 'WH02', l.location, 'ACME' "
        "from (select location, row_number() over (order by location) - 1 as n from location "
        "      where warehouse = 'WH02' and zone = 'K') l, generate_series(0, 19) p, lateral (select l.n * 20 + p as g) x;"
        "insert into stock (warehouse, location, pallet_no, client, item_no, grade, packing, qty) "
        "select 'WH02', location, pallet_no, 'ACME', 'CEREAL-500', 'A', 'EA', 5 from pallet where pallet_no like 'KP%';"
        "analyze location; analyze pallet; analyze stock;"));
}

bool answered(const QString &call)
{
    const auto rows = g_work->query(call);
    return rows && !rows->isEmpty();
}

void BM_ActivityRefreshOverAYearOf2MTasks(benchmark::State &state)
{
    makeTasks();
    const QDate end = QDate::currentDate(), start = end.addDays(-365);
    for (auto _ : state) {
        for (const char *name : {"rpt_whse_activity_summary", "rpt_whse_activity_barchart", "rpt_whse_activity"})
            if (!answered(wms::Procedure_Call_Text(QString::fromLatin1(name))
                              .arg(QStringLiteral("WH02"), C).arg(start, DATE).arg(end, DATE)))
                state.SkipWithError("an activity call answered nothing");
    }
}

void BM_LevelMatrixAmong1MPallets(benchmark::State &state)
{
    makePallets();
    for (auto _ : state) {
        if (!answered(wms::Procedure_Call_Text(QStringLiteral("get_aisle")).arg(QStringLiteral("WH02"), C))
            || !answered(wms::Procedure_Call_Text(QStringLiteral("location_usage_level_get"))
                             .arg(QStringLiteral("WH02"), C).arg(QStringLiteral("3"), C)))
            state.SkipWithError("the matrix answered nothing");
    }
}

} // namespace

BENCHMARK(BM_ActivityRefreshOverAYearOf2MTasks)->Iterations(5)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LevelMatrixAmong1MPallets)->Iterations(5)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    return wms::bench::runDatabaseBenchmarksAsAdmin(argc, argv, g_db, g_work, g_session);
}
