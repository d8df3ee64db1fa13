// Works orders: Confirm ALL of a pick works order of 1,000 tasks (each from a
// record of its own, onto one pick-to pallet), and 8 operators at once each
// drawing a works order from the pool and confirming it, 25 rounds.
// Needs a running test cluster: scripts/bench starts one.
#include "core/Session.h"
#include "core/SqlDatabase.h"
#include "core/SqlValue.h"
#include "core/TypeCodes.h"
#include "support/ScriptedMessages.h"
#include "BenchDatabase.h"
#include "support/TestDatabase.h"

#include <QApplication>

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdio>
#include <memory>
#include <thread>
#include <vector>

namespace {

std::unique_ptr<wms::test::TestDatabase> g_db;
std::unique_ptr<wms::SqlDatabase> g_work;
wms::SessionData g_session;
using wms::TypeCode::C;
// Counts on through both benchmarks, so that no works order number comes twice in a run. The
// three-digit padding matters as well: makePickOrder finds its pallets by the works order number
// as a prefix, and unpadded, BW1 would also match the pallets of BW10.
int g_round = 0;

// A pick works order of `tasks` tasks, each allocating 1 unit of a record of
// its own on a pallet of its own, as order release writes them.
void makePickOrder(const QString &wo, int tasks, const QString &operatorId)
{
    g_db->adminExec(QStringLiteral(
        "insert into pallet (pallet_no, warehouse, location, client) "
        "select '%1' || lpad(g::text, 6, '0') || '0', 'WH02', 'F-' || lpad((1 + g % 20)::text, 3, '0'), 'ACME' "
        "from generate_series(1, %2) g;"
        "insert into stock (warehouse, location, pallet_no, client, item_no, grade, packing, qty, qty_reserved) "
        "select p.warehouse, p.location, p.pallet_no, 'ACME', 'CEREAL-500', 'A', 'EA', 10, 1 from pallet p "
        "where p.pallet_no like '%1%';"
        "insert into sales_order_master (client, order_no, status, warehouse) values ('ACME', 'SO%1', 'PICKING', 'WH02');"
        "insert into sales_order_line (client, order_no, line_no, item_no, uom, qty_ordered, qty_allocated) "
        "select 'ACME', 'SO%1', g, 'CEREAL-500', 'EA', 1, 1 from generate_series(1, %2) g;"
        "insert into sales_order_allocation (client, order_no, line_no, stock_id, qty, status) "
        "select 'ACME', 'SO%1', row_number() over (order by s.stock_id), s.stock_id, 1, 'PICKING' "
        "from stock s where s.pallet_no like '%1%';"
        "insert into works_orders (works_order_no, wo_type, movement, client, warehouse, doc_no, status, operator) "
        "values ('%1', 'P', 'P', 'ACME', 'WH02', 'SO%1', 'OPEN', %3);"
        "insert into works_order_task (works_order_no, task_no, movement, activity, client, warehouse, item_no, stock_id,"
        " allocation_id, doc_no, doc_line, from_location, from_pallet, qty, status) "
        "select '%1', a.line_no, 'P', 1, 'ACME', 'WH02', 'CEREAL-500', a.stock_id, a.allocation_id, 'SO%1', a.line_no,"
        " s.location, s.pallet_no, 1, 'OPEN' from sales_order_allocation a join stock s using (stock_id) "
        "where a.order_no = 'SO%1'; analyze stock; analyze works_order_task;")
                         .arg(wo)
                         .arg(tasks)
                         .arg(operatorId.isEmpty() ? QStringLiteral("null") : u'\'' + operatorId + u'\''));
}

// Building the order is kept out of the time. The works order is written for ADMIN, the same user
// who then confirms it.
void BM_ConfirmAllOf1000Tasks(benchmark::State &state)
{
    for (auto _ : state) {
        state.PauseTiming();
        const QString wo = QStringLiteral("BW%1").arg(++g_round, 3, 10, QLatin1Char('0'));
        makePickOrder(wo, 1000, QStringLiteral("ADMIN"));
        state.ResumeTiming();
        auto rows = g_work->query(wms::Procedure_Call_Text(QStringLiteral("confirm_works_order")).arg(wo, C)
                                      .arg(QStringLiteral("ADMIN"), C).arg(QStringLiteral("Y"), C));
        if (!rows || rows->isEmpty() || rows->text(0, u"SQLstatus") != u"0")
            state.SkipWithError("the confirmation was refused");
    }
}

void BM_EightOperatorsDrawingAndConfirming(benchmark::State &state)
{
    const wms::ConnectionSettings settings = g_db->workSettings();
    for (auto _ : state) {
        state.PauseTiming();
        // A key per thread, found by the same index i. Eight works orders without an operator are
        // made for the eight threads, so there is one for each to draw.
        std::vector<QString> keys;
        for (int i = 0; i < 8; ++i) {
            const QString wo = QStringLiteral("PW%1").arg(++g_round, 3, 10, QLatin1Char('0'));
            makePickOrder(wo, 20, QString());
            // Odd numbers sign on as CLERK1 and even ones as CLERK2, so two users share eight
            // sessions. The threads below work out their operator by the same rule, and the two
            // must stay in step.
            keys.push_back(g_db->openTestSession(i % 2 ? QStringLiteral("CLERK1") : QStringLiteral("CLERK2"),
                                                 QStringLiteral("BENCH%1").arg(i), false));
        }
        // From here the time includes starting the threads, opening and signing on their
        // connections, both calls and the joining.
        state.ResumeTiming();
        std::atomic<int> failed{0};
        std::vector<std::thread> operators;
        // i is captured by value because the loop goes on changing it while the threads start. The
        // rest is captured by reference, which holds because all threads are joined before these
        // variables go out of scope.
        for (int i = 0; i < 8; ++i)
            operators.emplace_back([&, i] {
                // A connection of its own for each thread, so that the eight calls run side by
                // side in the server; it closes when the thread ends.
                wms::SqlDatabase connection(settings);
                if (!connection.open() || !wms::test::TestDatabase::presentSessionKey(connection, keys[i])) {
                    ++failed;
                    return;
                }
                const QString op = i % 2 ? QStringLiteral("CLERK1") : QStringLiteral("CLERK2");
                // Which order a thread gets is up to the procedure, so the number to confirm is
                // read from the answer and not worked out from i.
                auto drawn = connection.query(wms::Procedure_Call_Text(QStringLiteral("exec assign_works_order"))
                                                  .arg(op, C).arg(QString(), C).arg(QStringLiteral("P"), C).arg(op, C));
                if (!drawn || drawn->isEmpty() || drawn->text(0, u"SQLstatus") != u"0") {
                    ++failed;
                    return;
                }
                auto done = connection.query(wms::Procedure_Call_Text(QStringLiteral("confirm_works_order"))
                                                 .arg(drawn->text(0, u"works_order"), C).arg(op, C)
                                                 .arg(QStringLiteral("Y"), C));
                if (!done || done->isEmpty() || done->text(0, u"SQLstatus") != u"0")
                    ++failed;
            });
        for (auto &t : operators)
            t.join();
        // The threads just count failures; the benchmark's state is touched on its own thread,
        // after the join has made the count final.
        if (failed)
            state.SkipWithError("an operator drew or confirmed nothing");
    }
}

} // namespace

BENCHMARK(BM_ConfirmAllOf1000Tasks)->Iterations(5)->Unit(benchmark::kMillisecond);
// The work is done in other threads and in the server, so elapsed time is measured and not the CPU
// time of the benchmark's thread.
BENCHMARK(BM_EightOperatorsDrawingAndConfirming)->Iterations(25)->Unit(benchmark::kMillisecond)->UseRealTime();

// No set-up function is passed, since the benchmarks write their own orders; the helper has to
// fill g_db and g_work before they run.
int main(int argc, char **argv)
{
    return wms::bench::runDatabaseBenchmarksAsAdmin(argc, argv, g_db, g_work, g_session);
}
