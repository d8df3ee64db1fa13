// Sales order release: one order of 2,000 lines (200 items, ten lines each,
// every item held on ten stock records), and 8 clerks releasing at once orders
// that all ask for one scarce item (each takes what is free when its turn
// comes; never more than is held).
// Needs a running test cluster: scripts/bench starts one.
#include "BenchDatabase.h"
#include "core/Session.h"
#include "core/SqlDatabase.h"
#include "core/SqlValue.h"
#include "core/TypeCodes.h"
#include "support/ScriptedMessages.h"
#include "support/TestDatabase.h"

#include <QApplication>

#include <benchmark/benchmark.h>

#include <atomic>
#include <memory>
#include <thread>
#include <vector>

namespace {

std::unique_ptr<wms::test::TestDatabase> g_db;
std::unique_ptr<wms::SqlDatabase> g_work;
wms::SessionData g_session;
using wms::TypeCode::C;
int g_round = 0;

// Items `prefix`0001.. with one loose unit, each on `records` stock records of
// `qty` units in the demo pick locations of WH01.
void makeItems(const QString &prefix, int items, int records, int qty)
{
    g_db->adminExec(QStringLiteral(
        "insert into product_master (client, item_no, description) "
        "select 'ACME', '%1' || lpad(g::text, 4, '0'), 'Release bench item' from generate_series(1, %2) g;"
        "insert into product_uom (client, item_no, packing, pkg_qty, uom, seq_no) "
        "select 'ACME', '%1' || lpad(g::text, 4, '0'), 'EA', 1, 'EA', 1 from generate_series(1, %2) g;"
        "insert into stock (warehouse, location, client, item_no, grade, packing, qty, stock_status) "
        "select 'WH01', 'A02-01-' || (1 + r % 3), 'ACME', '%1' || lpad(g::text, 4, '0'), 'A', 'EA', %4, 'AVAIL' "
        "from generate_series(1, %2) g, generate_series(1, %3) r; analyze stock;")
                        .arg(prefix).arg(items).arg(records).arg(qty));
}

// An order in data entry, back orders allowed, of `lines` lines of `qty` units
// cycling over `items` items of the prefix.
void makeOrder(const QString &order, const QString &prefix, int items, int lines, int qty)
{
    g_db->adminExec(QStringLiteral(
        "insert into sales_order_master (client, order_no, customer, status, warehouse, backorder, full_pick_flag) "
        "values ('ACME', '%1', 'FAIRMART', 'DATA ENTRY', 'WH01', 'Y', 'N');"
        "insert into sales_order_line (client, order_no, line_no, item_no, uom, qty_ordered, status) "
        "select 'ACME', '%1', g, '%2' || lpad((1 + (g - 1) % %3)::text, 4, '0'), 'EA', %5, 'WAITING' "
        "from generate_series(1, %4) g; analyze sales_order_line;")
                        .arg(order, prefix).arg(items).arg(lines).arg(qty));
}

bool released(const std::optional<wms::ResultSet> &rows)
{
    return rows && !rows->isEmpty() && rows->text(0, u"SQLstatus") == u"0";
}

QString releaseCall(const QString &order)
{
    return wms::Procedure_Call_Text(QStringLiteral("release_sales_order"))
        .arg(QStringLiteral("ACME"), C).arg(QStringLiteral("FAIRMART"), C).arg(order, C).text();
}

void BM_ReleaseOf2000Lines(benchmark::State &state)
{
    for (auto _ : state) {
        state.PauseTiming();
        const QString prefix = QStringLiteral("RB%1-").arg(++g_round, 3, 10, QLatin1Char('0'));
        makeItems(prefix, 200, 10, 20);
        makeOrder(QStringLiteral("SO") + prefix, prefix, 200, 2000, 15);
        state.ResumeTiming();
        if (!released(g_work->query(releaseCall(QStringLiteral("SO") + prefix))))
            state.SkipWithError("the release was refused");
    }
}

void BM_EightClerksReleasingForOneStock(benchmark::State &state)
{
    const wms::ConnectionSettings settings = g_db->workSettings();
    for (auto _ : state) {
        state.PauseTiming();
        const QString prefix = QStringLiteral("RC%1-").arg(++g_round, 3, 10, QLatin1Char('0'));
        // 300 units on 30 records; eight orders of 20 lines of 3 units ask for 480.
        makeItems(prefix, 1, 30, 10);
        std::vector<QString> keys;
        for (int i = 0; i < 8; ++i) {
            makeOrder(QStringLiteral("SO%1%2").arg(prefix).arg(i), prefix, 1, 20, 3);
            keys.push_back(g_db->openTestSession(i % 2 ? QStringLiteral("CLERK1") : QStringLiteral("CLERK2"),
                                                 QStringLiteral("BENCH%1").arg(i), false));
        }
        state.ResumeTiming();
        std::atomic<int> failed{0};
        std::vector<std::thread> clerks;
        for (int i = 0; i < 8; ++i)
            clerks.emplace_back([&, i] {
                wms::SqlDatabase connection(settings);
                if (!connection.open() || !wms::test::TestDatabase::presentSessionKey(connection, keys[i])
                    || !released(connection.query(releaseCall(QStringLiteral("SO%1%2").arg(prefix).arg(i)))))
                    ++failed;
            });
        for (auto &t : clerks)
            t.join();
        if (failed)
            state.SkipWithError("a release was refused");
        state.PauseTiming();
        const auto over = g_db->adminQuery(QStringLiteral(
            "select count(*) from stock where item_no like '%1%' and qty_reserved > qty").arg(prefix));
        if (!over || over->isEmpty() || over->text(0, 0) != u"0")
            state.SkipWithError("more was allocated than held");
        state.ResumeTiming();
    }
}

} // namespace

BENCHMARK(BM_ReleaseOf2000Lines)->Iterations(5)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EightClerksReleasingForOneStock)->Iterations(10)->Unit(benchmark::kMillisecond)->UseRealTime();

int main(int argc, char **argv)
{
    return wms::bench::runDatabaseBenchmarksAsAdmin(argc, argv, g_db, g_work, g_session);
}
