// Stock transfers at warehouse scale: the pick zone listing of a day of
// 20,000 pick lines (2,000 orders of ten lines over 500 items) in a
// warehouse of 1,000,000 pallets, and the processing of a 200-line stock
// ownership transfer (each line a part of a pallet, so 200 splits onto new
// pallets of the other client, journaled for both).
// Needs a running test cluster: scripts/bench starts one.
#include "core/Session.h"
#include "core/SqlDatabase.h"
#include "core/SqlValue.h"
#include "core/TypeCodes.h"
#include "support/ScriptedMessages.h"
#include "BenchDatabase.h"
#include "support/TestDatabase.h"

#include <QApplication>
#include <QDate>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

constexpr int kPallets = 1000000;
// Also the row count the pick zone listing has to answer, so the seeding must leave demand for all
// 500 items.
constexpr int kItems = 500;
// 2,000 orders of ten lines number their items through o * 10 + l, which runs without gaps from 11
// to 20010. Modulo 500 that gives each item 40 lines of 12, so 480 units ordered against the 20 on
// its pick zone pallet.
constexpr int kOrders = 2000;
constexpr int kLinesPerOrder = 10;
std::unique_ptr<wms::test::TestDatabase> g_db;
std::unique_ptr<wms::SqlDatabase> g_work;
wms::SessionData g_session;
using wms::TypeCode::C;
using wms::TypeCode::N;
const QString D = QStringLiteral("DATE");

// The order of the statements matters. The bulk stock is derived from the pallets "like 'T%'" by
// casting characters 2 to 10 of the number to an integer: T0000000010 gives 1 and so item BT0002,
// pallet 500 gives BT0001. The TZ pallets match that pattern too, but their second character is no
// digit and the cast would fail, so they are inserted afterwards, with stock of their own. 1,000
// PZ locations are made, and the TZ pallets take the first 500.
bool setUpDatabase()
{
    g_db = wms::bench::openDatabase();
    if (!g_db)
        return false;
    // WH02 gets a pick zone PZ of 500 pick faces beside its floor zone F;
    // Acme's items BT0001..BT0500 stand on 1,000,000 pallets in F (two
    // thousand per item), and one pallet of each item in the pick zone.
    g_db->adminExec(QStringLiteral(
        "insert into zone (warehouse, zone, description, zone_type) values ('WH02', 'PZ', 'Pick zone', 'PICK');"
        "insert into location (warehouse, location, zone, aisle, storage, pallet_unit, multi_sku) "
        "select 'WH02', 'PZ-' || lpad(g::text, 4, '0'), 'PZ', 'PZ', 'PICKFACE', 1, 1 from generate_series(1, 1000) g;"
        "insert into product_master (client, item_no, description, default_grade) "
        "select 'ACME', 'BT' || lpad(g::text, 4, '0'), 'Bench item ' || g, 'A' from generate_series(1, %2) g;"
        "insert into product_uom (client, item_no, packing, pkg_qty, uom, seq_no) "
        "select 'ACME', 'BT' || lpad(g::text, 4, '0'), 'EA', 1, 'EA', 1 from generate_series(1, %2) g;"
        "insert into pallet (pallet_no, warehouse, location, client) "
        "select 'T' || lpad(g::text, 9, '0') || '0', 'WH02', 'F-' || lpad((1 + g % 20)::text, 3, '0'), 'ACME' "
        "from generate_series(1, %1) g;"
        "insert into stock (warehouse, location, pallet_no, client, item_no, grade, customer, packing, qty) "
        "select p.warehouse, p.location, p.pallet_no, 'ACME', "
        "       'BT' || lpad((1 + substr(p.pallet_no, 2, 9)::int % %2)::text, 4, '0'), 'A', 'ACME', 'EA', 100 "
        "from pallet p where p.pallet_no like 'T%';"
        "insert into pallet (pallet_no, warehouse, location, client) "
        "select 'TZ' || lpad(g::text, 8, '0') || '0', 'WH02', 'PZ-' || lpad(g::text, 4, '0'), 'ACME' "
        "from generate_series(1, %2) g;"
        "insert into stock (warehouse, location, pallet_no, client, item_no, grade, customer, packing, qty) "
        "select 'WH02', 'PZ-' || lpad(g::text, 4, '0'), 'TZ' || lpad(g::text, 8, '0') || '0', 'ACME', "
        "       'BT' || lpad(g::text, 4, '0'), 'A', 'ACME', 'EA', 20 from generate_series(1, %2) g;"
        "insert into sales_order_master (client, order_no, customer, status, warehouse, pick_date) "
        "select 'ACME', 'BTSO' || lpad(g::text, 5, '0'), 'FAIRMART', 'WAITING', 'WH02', current_date "
        "from generate_series(1, %3) g;"
        "insert into sales_order_line (client, order_no, line_no, item_no, uom, qty_ordered, grade) "
        "select 'ACME', 'BTSO' || lpad(o::text, 5, '0'), l, 'BT' || lpad((1 + (o * %4 + l) % %2)::text, 4, '0'), "
        "       'EA', 12, 'A' "
        "from generate_series(1, %3) o, generate_series(1, %4) l;"
        "analyze pallet; analyze stock; analyze location; analyze sales_order_master; analyze sales_order_line")
                        .arg(kPallets)
                        .arg(kItems)
                        .arg(kOrders)
                        .arg(kLinesPerOrder));
    // Signed on after the load, with the tables already analyzed, as the user whose name the
    // transfer call passes.
    g_work = wms::bench::workAs(*g_db, g_session, QStringLiteral("ADMIN"));
    return true;
}

void BM_PickZoneListingOfADay(benchmark::State &state)
{
    for (auto _ : state) {
        // The day asked for has to be the one written as pick_date, which is the server's
        // current_date at seeding; the seeding and the runs therefore belong on the same day.
        auto rows = g_work->query(wms::Procedure_Call_Text(QStringLiteral("exec pick_zone_transfer_get"))
                                      .arg(QStringLiteral("ACME"), C)
                                      .arg(QStringLiteral("WH02"), C)
                                      .arg(QDate::currentDate(), D)
                                      .arg(QStringLiteral("PZ"), C)
                                      .arg(QStringLiteral("Y"), C));
        // An exact count, so that a listing that is empty or leaves out items fails instead of
        // passing as a fast one. Reading a column of each row is part of the timed work, and
        // DoNotOptimize keeps the compiler from dropping those reads.
        if (!rows || rows->rowCount() != kItems)
            state.SkipWithError("the listing did not answer every item");
        else
            for (int r = 0; r < rows->rowCount(); ++r)
                benchmark::DoNotOptimize(rows->text(r, u"qty_2_trf"));
    }
}

// Each round processes a transfer order of its own, written while the timer is paused; the timed
// part is the one procedure call and the check of its answer.
void BM_OwnershipTransferOf200Lines(benchmark::State &state)
{
    int n = 0;
    for (auto _ : state) {
        state.PauseTiming();
        ++n;
        // n is raised first, so the references run BTOT0001, BTOT0002 and so on. It is local and
        // restarts with the function, so a second run on the same database would insert the same
        // references again.
        const QString order = QStringLiteral("BTOT%1").arg(n, 4, 10, QLatin1Char('0'));
        // 200 lines of 10 units, each from its own pallet (a part: a split).
        g_db->adminExec(QStringLiteral(
            "insert into owner_trf_master (client, owner_trf_ref, dest_client, warehouse, created_by) "
            "values ('ACME', '%1', 'ACME', 'WH02', 'ADMIN');"
            "insert into owner_trf_detail (client, owner_trf_ref, line_no, orig_owner, dest_client, dest_owner, "
            "                              orig_item_no, uom, qty, qty_loose, grade, location, created_by) "
            "select 'ACME', '%1', l, 'ACME', 'ACME', 'FAIRMART', 'BT' || lpad((1 + (l + %2 * 200) % %3)::text, 4, '0'), "
            "       'EA', 10, 10, 'A', null, 'ADMIN' from generate_series(1, 200) l")
                            .arg(order)
                            .arg(n)
                            .arg(kItems));
        state.ResumeTiming();
        auto rows = g_work->query(wms::Procedure_Call_Text(QStringLiteral("exec process_transfer_order"))
                                      .arg(QStringLiteral("ACME"), C)
                                      .arg(order, C)
                                      .arg(QStringLiteral("ADMIN"), C));
        if (!rows || rows->isEmpty() || rows->text(0, u"SQLstatus") != u"0")
            state.SkipWithError("the transfer was refused");
    }
}

} // namespace

// Benchmarks run in the order they are registered, so the listing is measured before the ownership
// transfers change the stock.
BENCHMARK(BM_PickZoneListingOfADay)->Iterations(10)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OwnershipTransferOf200Lines)->Iterations(10)->Unit(benchmark::kMillisecond);

// g_db and g_work are still null here; setUpDatabase is handed over to fill them, and the
// benchmarks use both without a check.
int main(int argc, char **argv)
{
    return wms::bench::runDatabaseBenchmarks(argc, argv, g_db, g_work, setUpDatabase);
}
