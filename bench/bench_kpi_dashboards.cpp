// The warehouse dashboards at scale: a full refresh of the activity
// dashboard (its three calls) over a year of 2,000,000 tasks, the location
// matrix of one level of a warehouse holding 1,000,000 pallets, the
// utilisation dashboard's views as a warehouse choice reads them (one call a
// view) and the location status of a level and of one location, each beside
// plain queries of the same figures.
// Needs a running test cluster: scripts/bench starts one.
#include "core/Session.h"
#include "core/SqlDatabase.h"
#include "core/SqlValue.h"
#include "core/TypeCodes.h"
#include "BenchDatabase.h"
#include "support/TestDatabase.h"

#include <QDate>
#include <QStringList>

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

// A read that may rightly answer no row (the space projection of a warehouse
// with nothing expected): any answer will do, a refusal or failure will not.
bool answeredAtAll(const QString &call)
{
    return g_work->query(call).has_value();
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

// The utilisation dashboard's views, each read once as choosing a warehouse
// reads the view in front: aisles, zones, the usage bands and the space
// projection.
void BM_UtilisationViewsAmong1MPallets(benchmark::State &state)
{
    makePallets();
    for (auto _ : state) {
        for (const char *name : {"rpt_whse_aisle_utilisation", "rpt_whse_zone_utilisation", "rpt_whse_location_usage"})
            if (!answered(wms::Procedure_Call_Text(QString::fromLatin1(name)).arg(QStringLiteral("WH02"), C)))
                state.SkipWithError("a utilisation view answered nothing");
        if (!answeredAtAll(wms::Procedure_Call_Text(QStringLiteral("rpt_whse_space_reqn_projection"))
                               .arg(QStringLiteral("WH02"), C)))
            state.SkipWithError("the space projection was refused");
    }
}

// The reference: plain queries of the same figures by the owner (the used
// and free locations by aisle and by zone, the locations by pallets held,
// the capacity and what the stock takes).
void BM_UtilisationPlainQueriesAmong1MPallets(benchmark::State &state)
{
    makePallets();
    const QString occupied = QStringLiteral(
        "with o as (select distinct s.location from stock s where s.warehouse = 'WH02' and s.qty > 0) "
        "select l.%1, count(*) filter (where o.location is null), count(o.location) from location l "
        "left join o on o.location = l.location where l.warehouse = 'WH02' and l.%1 is not null group by 1 order by 1");
    const QStringList queries = {
        occupied.arg(QStringLiteral("aisle")), occupied.arg(QStringLiteral("zone")),
        QStringLiteral("select coalesce(p.pallets, 0), count(*) from location l left join (select s.location, "
                       "count(distinct s.pallet_no) pallets from stock s where s.warehouse = 'WH02' and s.qty > 0 "
                       "group by s.location) p on p.location = l.location where l.warehouse = 'WH02' group by 1"),
        QStringLiteral("select sum(l.weight), sum(l.pallet_unit), (select sum(s.qty * u.weight) from stock s "
                       "left join product_uom u on u.client = s.client and u.item_no = s.item_no "
                       "and u.packing = u.uom and u.pkg_qty = 1 where s.warehouse = 'WH02' and s.qty > 0), "
                       "(select count(*) from (select distinct s.location, s.pallet_no from stock s "
                       "where s.warehouse = 'WH02' and s.qty > 0) p) from location l where l.warehouse = 'WH02'")};
    for (auto _ : state) {
        for (const QString &sql : queries)
            if (!g_db->adminQuery(sql))
                state.SkipWithError("a plain query failed");
    }
}

// The status map of one level (10,000 locations holding 200,000 pallets) and
// one location's status, one call each, as the level map and a location
// check read them.
void BM_LocationStatusAmong1MPallets(benchmark::State &state)
{
    makePallets();
    for (auto _ : state) {
        if (!answered(wms::Procedure_Call_Text(QStringLiteral("level_location_status_get"))
                          .arg(QStringLiteral("WH02"), C).arg(QStringLiteral("3"), C))
            || !answered(wms::Procedure_Call_Text(QStringLiteral("location_status_get"))
                             .arg(QStringLiteral("WH02"), C).arg(QStringLiteral("K25-25-3-2"), C)))
            state.SkipWithError("a location status answered nothing");
    }
}

// The reference: the level's locations with the pallets on each (only the
// level's stock read), and the one location's row, by the owner.
void BM_LocationStatusPlainQueriesAmong1MPallets(benchmark::State &state)
{
    makePallets();
    const QStringList queries = {
        QStringLiteral("select l.bay, l.position_no, l.level_no, l.aisle, l.status, l.pallet_unit, l.location, p.pallets "
                       "from location l left join (select s.location, count(distinct s.pallet_no) pallets from stock s "
                       "join location x on x.warehouse = s.warehouse and x.location = s.location "
                       "where s.warehouse = 'WH02' and x.level_no = '3' and s.qty > 0 group by s.location) p "
                       "on p.location = l.location where l.warehouse = 'WH02' and l.level_no = '3' "
                       "order by l.bay, l.position_no, l.aisle"),
        QStringLiteral("select status, zone from location where warehouse = 'WH02' and location = 'K25-25-3-2'")};
    for (auto _ : state) {
        for (const QString &sql : queries)
            if (!g_db->adminQuery(sql))
                state.SkipWithError("a plain query failed");
    }
}

} // namespace

BENCHMARK(BM_LocationStatusAmong1MPallets)->Iterations(5)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LocationStatusPlainQueriesAmong1MPallets)->Iterations(5)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_UtilisationViewsAmong1MPallets)->Iterations(5)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_UtilisationPlainQueriesAmong1MPallets)->Iterations(5)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ActivityRefreshOverAYearOf2MTasks)->Iterations(5)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LevelMatrixAmong1MPallets)->Iterations(5)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    return wms::bench::runDatabaseBenchmarksAsAdmin(argc, argv, g_db, g_work, g_session);
}
