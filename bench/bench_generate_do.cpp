// Delivery order generation of a despatch load: 500 picked orders on 2,000
// pallets (four pallets of one picked record each per order), generated in
// one call, every pallet taken out of stock. Once with every picked pallet
// (no marks), once with three of each order's four pallets marked.
// Needs a running test cluster: scripts/bench starts one.
#include "BenchDatabase.h"
#include "core/Session.h"
#include "core/SqlDatabase.h"
#include "core/SqlValue.h"
#include "core/TypeCodes.h"
#include "support/ScriptedMessages.h"
#include "support/TestDatabase.h"

#include <QApplication>
#include <QDate>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

// The set-up and the stock check run through this one as administrator; only the measured call
// goes through g_work. Both are dereferenced unchecked, so they must be filled before a benchmark
// runs.
std::unique_ptr<wms::test::TestDatabase> g_db;
std::unique_ptr<wms::SqlDatabase> g_work;
wms::SessionData g_session;
using wms::TypeCode::C;
using wms::TypeCode::DATE;
// Shared by both benchmarks and never set back, so each round gets its own prefix and its keys
// don't collide with those of earlier rounds, whose rows stay in the tables.
int g_round = 0;

constexpr int kOrders = 500;
constexpr int kPalletsPerOrder = 4;

// A load `prefix` of picked orders as the task screen and the despatch screen
// leave them: each order's picks stand on its pick-to pallets at the despatch
// location (status PICKED), named by its done pick tasks, and the order is in
// the load. With marks, the last pallet of each order stays behind.
void makeLoad(const QString &prefix, bool marked)
{
    // One text builds the whole load: %1 is the prefix, %2 the orders, %3 the pallets per order
    // and %4 the filter of the last insert. Numbers are put together from the prefix: for GD01,
    // order 7 and pallet 3 the order is GD010007 and the pallet GD01P000730, and every insert has
    // to build them alike. The order line's 40 is the sum of its four pallets of 10. With %4 false
    // no row goes into despatch_load_pallet; with true, pallets 1 to 3 get Y and pallet 4 gets N.
    // The closing analyze gives the planner statistics that include the new rows.
    g_db->adminExec(QStringLiteral(
        "insert into product_master (client, item_no, description) values ('ACME', '%1I', 'Despatch bench item');"
        "insert into product_uom (client, item_no, packing, pkg_qty, uom, seq_no) values ('ACME', '%1I', 'EA', 1, 'EA', 1);"
        "insert into sales_order_master (client, order_no, customer, status, warehouse) "
        "select 'ACME', '%1' || lpad(o::text, 4, '0'), 'FAIRMART', 'PICKED', 'WH01' from generate_series(1, %2) o;"
        "insert into sales_order_line (client, order_no, line_no, item_no, uom, qty_ordered, qty_picked) "
        "select 'ACME', '%1' || lpad(o::text, 4, '0'), 1, '%1I', 'EA', 10 * %3, 10 * %3 from generate_series(1, %2) o;"
        "insert into works_orders (works_order_no, wo_type, client, warehouse, doc_no, status) "
        "select 'W%1' || lpad(o::text, 4, '0'), 'P', 'ACME', 'WH01', '%1' || lpad(o::text, 4, '0'), 'CLOSED' "
        "from generate_series(1, %2) o;"
        "insert into pallet (pallet_no, warehouse, location, client) "
        "select '%1P' || lpad(o::text, 4, '0') || p || '0', 'WH01', 'A02-01-2', 'ACME' "
        "from generate_series(1, %2) o, generate_series(1, %3) p;"
        "insert into stock (warehouse, location, pallet_no, client, item_no, qty, stock_status) "
        "select 'WH01', 'A02-01-2', '%1P' || lpad(o::text, 4, '0') || p || '0', 'ACME', '%1I', 10, 'PICKED' "
        "from generate_series(1, %2) o, generate_series(1, %3) p;"
        "insert into works_order_task (works_order_no, task_no, movement, client, warehouse, item_no, doc_no, doc_line, "
        "  from_location, to_location, to_pallet, qty, qty_confirmed, status) "
        "select 'W%1' || lpad(o::text, 4, '0'), p, 'P', 'ACME', 'WH01', '%1I', '%1' || lpad(o::text, 4, '0'), 1, "
        "  'A02-01-1', 'A02-01-2', '%1P' || lpad(o::text, 4, '0') || p || '0', 10, 10, 'DONE' "
        "from generate_series(1, %2) o, generate_series(1, %3) p;"
        "insert into despatch_load (load_key, client, order_no, warehouse, customer, created_by) "
        "select '%1L', 'ACME', '%1' || lpad(o::text, 4, '0'), 'WH01', 'FAIRMART', 'ADMIN' from generate_series(1, %2) o;"
        "insert into despatch_load_pallet (load_key, client, order_no, pallet_no, marked) "
        "select '%1L', 'ACME', '%1' || lpad(o::text, 4, '0'), '%1P' || lpad(o::text, 4, '0') || p || '0', "
        "  case when p < %3 then 'Y' else 'N' end "
        "from generate_series(1, %2) o, generate_series(1, %3) p where %4;"
        "analyze stock; analyze pallet; analyze works_order_task; analyze despatch_load; analyze despatch_load_pallet;")
                        .arg(prefix)
                        .arg(kOrders)
                        .arg(kPalletsPerOrder)
                        .arg(marked ? QStringLiteral("true") : QStringLiteral("false")));
}

// Builds a fresh load in each iteration, since the call uses up the stock of the one it is given.
// Building and checking are kept off the clock.
void generate(benchmark::State &state, bool marked)
{
    for (auto _ : state) {
        state.PauseTiming();
        // Padded to two digits: the first round is GD01, the tenth GD10.
        const QString prefix = QStringLiteral("GD%1").arg(++g_round, 2, 10, QLatin1Char('0'));
        makeLoad(prefix, marked);
        state.ResumeTiming();
        // The load key must match the '%1L' that makeLoad wrote, for example GD01L.
        const auto rows = g_work->query(wms::Procedure_Call_Text(QStringLiteral("generate_do"))
                                            .arg(prefix + u'L', C)
                                            .arg(QString(), C)
                                            .arg(QStringLiteral("ADMIN"), C)
                                            .arg(QDate::currentDate(), DATE)
                                            .text());
        state.PauseTiming();
        // The answer is expected to hold one row per order. A failed call gives no rows, leaves
        // this at 0 and so fails the check below.
        int generated = 0;
        if (rows)
            for (int r = 0; r < rows->rowCount(); ++r)
                generated += rows->text(r, u"SQLstatus") == u"0" ? 1 : 0;
        // Three pallets per order leave stock with marks and four without, so the count must be
        // 1,500 or 2,000.
        const int despatched = marked ? kPalletsPerOrder - 1 : kPalletsPerOrder;
        // The item number carries the prefix, which keeps the pallets of earlier rounds out of the
        // count.
        const auto left = g_db->adminQuery(QStringLiteral(
            "select count(*) from stock where item_no = '%1I' and stock_status = 'DESPATCHED' and qty = 0")
                                               .arg(prefix));
        // The count must match exactly, so with marks it also fails when a pallet that should stay
        // behind has gone out.
        const bool allOut = left && !left->isEmpty() && left->text(0, 0) == QString::number(kOrders * despatched);
        state.ResumeTiming();
        if (generated != kOrders) {
            // Shows the first row's message, or a fixed text when there is no row to take one
            // from.
            state.SkipWithError(rows && rows->rowCount() > 0 ? qPrintable(rows->text(0, u"sqlmsg"))
                                                            : "not every order got its delivery order");
            // SkipWithError does not leave the loop by itself.
            break;
        }
        if (!allOut) {
            state.SkipWithError("the despatched pallets did not all leave stock");
            break;
        }
    }
}

void BM_GenerateDoLoadOf500OrdersAllPallets(benchmark::State &state)
{
    generate(state, false);
}

void BM_GenerateDoLoadOf500OrdersMarkedPallets(benchmark::State &state)
{
    generate(state, true);
}

} // namespace

// A fixed count keeps the library from choosing one by the timed part alone, which would repeat
// the untimed building of loads many times over.
BENCHMARK(BM_GenerateDoLoadOf500OrdersAllPallets)->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GenerateDoLoadOf500OrdersMarkedPallets)->Iterations(3)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    return wms::bench::runDatabaseBenchmarksAsAdmin(argc, argv, g_db, g_work, g_session);
}
