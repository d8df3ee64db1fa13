// The location and pallet query among a million pallets: warehouse LQ01 of
// 1,000 aisles of 100 locations holding ten pallets each (one stock record
// and one receipt transaction per pallet). Measured: the locations of one
// aisle with their use (the aisle's list), the location status query of one
// aisle (a location pattern), the pallets of one aisle, one pallet's status
// and one location's history.
// Needs a running test cluster: scripts/bench starts one.
#include "core/Session.h"
#include "core/SqlDatabase.h"
#include "core/SqlValue.h"
#include "core/TypeCodes.h"
#include "BenchDatabase.h"
#include "support/TestDatabase.h"

#include <QApplication>
#include <QDate>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

// Builds one warehouse of a regular shape and times five queries on it. Because each aisle,
// location and pallet holds a known number of records, readAll can compare every answer with an
// exact row count instead of merely asking for some rows. The benchmarks step through aisles or
// pallets with a counter, so successive passes do not ask for the same data. The counts they
// expect depend on the figures in the setup's SQL, so a change to one needs a change to the other.
std::unique_ptr<wms::test::TestDatabase> g_db;
std::unique_ptr<wms::SqlDatabase> g_work;
wms::SessionData g_session;
using wms::TypeCode::C;

bool setUpDatabase()
{
    g_db = wms::bench::openDatabase();
    if (!g_db)
        return false;
    // Pallets are numbered in location order, ten to a location and 1,000 to an aisle: g = 12345
    // becomes Q0000123450 in L0013-035. Stock and transactions are copied from the pallet rows, so
    // their locations agree.
    g_db->adminExec(QStringLiteral(
        "insert into warehouse (warehouse, description, facility_type) values ('LQ01', 'Query bench', 'WAREHOUSE');"
        "insert into zone (warehouse, zone, description, zone_type) values ('LQ01', 'R', 'Racking', 'STORAGE');"
        "insert into client_warehouse (client, warehouse, default_flag) values ('ACME', 'LQ01', 'N');"
        "insert into location (warehouse, location, zone, aisle, bay, level_no, storage, pallet_unit, multi_sku) "
        "select 'LQ01', 'L' || lpad(a::text, 4, '0') || '-' || lpad(b::text, 3, '0'), 'R', 'L' || lpad(a::text, 4, '0'), "
        "       lpad(b::text, 3, '0'), '1', 'RACK', 10, 10 "
        "from generate_series(1, 1000) a, generate_series(1, 100) b;"
        "insert into pallet (pallet_no, warehouse, location, client) "
        "select 'Q' || lpad(g::text, 9, '0') || '0', 'LQ01', "
        "       'L' || lpad((1 + (g - 1) / 1000)::text, 4, '0') || '-' || lpad((1 + ((g - 1) / 10) % 100)::text, 3, '0'), "
        "       'ACME' from generate_series(1, 1000000) g;"
        "insert into stock (warehouse, location, pallet_no, client, item_no, grade, lot_no, packing, qty) "
        "select p.warehouse, p.location, p.pallet_no, 'ACME', 'CEREAL-500', 'A', 'LQ', 'EA', 48 "
        "from pallet p where p.warehouse = 'LQ01';"
        "insert into stock_transaction (trans_type, client, item_no, warehouse, location, pallet_no, grade, qty, "
        "                               doc_no, created_by, created_at) "
        "select 'RCPT', 'ACME', 'CEREAL-500', 'LQ01', p.location, p.pallet_no, 'A', 48, 'LQ-RCPT', 'ADMIN', "
        "       now() - interval '3 days' from pallet p where p.warehouse = 'LQ01';"
        "analyze location; analyze pallet; analyze stock; analyze stock_transaction"));
    g_work = wms::bench::workAs(*g_db, g_session, QStringLiteral("ADMIN"));
    return true;
}

void readAll(benchmark::State &state, const QString &sql, int expected)
{
    auto rows = g_work->query(sql);
    // A failed query and a wrong number of rows end the reading here, before rows is used below.
    if (!rows || rows->rowCount() != expected) {
        state.SkipWithError("unexpected answer");
        return;
    }
    // Reads every field as text, so the cost of fetching the values is part of the time;
    // DoNotOptimize keeps the compiler from dropping the unused results.
    for (int r = 0; r < rows->rowCount(); ++r)
        for (int c = 0; c < rows->columnCount(); ++c)
            benchmark::DoNotOptimize(rows->text(r, c));
}

// 389 has no common factor with 1,000, so the aisles jump about and none repeats within 1,000
// calls: 0, 1, 2, 3 give L0001, L0390, L0779, L0168.
QString aisle(int n)
{
    return QStringLiteral("L%1").arg(1 + (n * 389) % 1000, 4, 10, QLatin1Char('0'));
}

void BM_AisleLocationList(benchmark::State &state)
{
    int n = 0;
    // One row for each of the aisle's 100 locations.
    for (auto _ : state)
        readAll(state, QStringLiteral("get_whse_location_status N'LQ01', NULL, ") + wms::SQL_Value(aisle(n++), C)
                           + QStringLiteral(", N'LOCSTKHELPLOC'"), 100);
}

void BM_LocationStatusOfAisle(benchmark::State &state)
{
    int n = 0;
    // The pattern, such as L0001-%, covers 100 locations, yet 1,000 rows are expected: ten pallets
    // on each.
    for (auto _ : state)
        readAll(state, QStringLiteral("exec gridbox_location_attribute_get N'LOCSTK1', N'LQ01', ")
                           + wms::SQL_Value(aisle(n++) + QStringLiteral("-%"), C) + QStringLiteral(", N'ALL', NULL"),
                1000);
}

void BM_AislePallets(benchmark::State &state)
{
    int n = 0;
    for (auto _ : state)
        readAll(state, QStringLiteral("pallet_location_get N'LQ01', NULL, N'PALLET_QUERY', ") + wms::SQL_Value(aisle(n++), C),
                1000);
}

void BM_PalletStatus(benchmark::State &state)
{
    int n = 0;
    for (auto _ : state) {
        // Stays within the numbers made by the setup: n = 1 gives 7920, padded to Q000007920. The
        // zero appended in the call completes Q0000079200, as the setup ends every pallet number
        // with 0.
        const QString pallet = QStringLiteral("Q%1").arg(1 + (n++ * 7919) % 1000000, 9, 10, QLatin1Char('0'));
        readAll(state, QStringLiteral("exec gridbox_warehouse_pallet_get N'PLTSTK1', N'LQ01', ") + wms::SQL_Value(pallet + u'0', C), 1);
    }
}

void BM_LocationHistory(benchmark::State &state)
{
    int n = 0;
    // The range runs from a month ago to tomorrow and so takes in the receipts, dated three days
    // back. Both ends are made once, outside the timed loop.
    const QString from = wms::SQL_Value(QDate::currentDate().addMonths(-1), QStringLiteral("DATE"));
    const QString to = wms::SQL_Value(QDate::currentDate().addDays(1), QStringLiteral("DATE"));
    // Position 050 exists in every aisle and holds ten pallets with one receipt each, hence ten
    // rows.
    for (auto _ : state)
        readAll(state, QStringLiteral("exec gridbox_movements_history_get N'MVHIST1', N'DATE', N'LQ01', NULL, ")
                           + wms::SQL_Value(aisle(n++) + QStringLiteral("-050"), C) + u',' + from + u',' + to, 10);
}

} // namespace

BENCHMARK(BM_AisleLocationList)->Iterations(200)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LocationStatusOfAisle)->Iterations(200)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AislePallets)->Iterations(200)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PalletStatus)->Iterations(1000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LocationHistory)->Iterations(200)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    return wms::bench::runDatabaseBenchmarks(argc, argv, g_db, g_work, setUpDatabase);
}
