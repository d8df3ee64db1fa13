// The item inventory inquiry on one item among a million pallets: 1,000,000
// pallets of one record each, spread over 1,000 items of one client, every
// item on 1,000 pallets in five lots. Timed: the stock status by bucket and
// grade, the stock lines and the attribute query (by item and by lot) of one
// item, and one page of the client's stock list.
// Needs a running test cluster: scripts/bench starts one.
#include "core/Session.h"
#include "core/SqlDatabase.h"
#include "core/SqlValue.h"
#include "core/TypeCodes.h"
#include "BenchDatabase.h"
#include "support/TestDatabase.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

// Fills the stock tables through SQL run as administrator, then times four inquiry calls sent as
// text through g_work. Every call goes through expectRows, which turns a failed or empty answer
// into a benchmark error. Each benchmark counts its passes in n and derives the item, lot or page
// from it, so successive passes ask for different data and a repeated run asks for the same
// sequence. setUpDatabase has to succeed first, as g_work is null until then.
constexpr int kPallets = 1000000;
constexpr int kItems = 1000;
std::unique_ptr<wms::test::TestDatabase> g_db;
std::unique_ptr<wms::SqlDatabase> g_work;
wms::SessionData g_session;
using wms::TypeCode::C;
using wms::TypeCode::N;

bool setUpDatabase()
{
    g_db = wms::bench::openDatabase();
    if (!g_db)
        return false;
    // Pallet g = 1037 gets item BI0038, lot BL1037, location F-018, grade A, quantity 47 and
    // status AVAIL. As 20 and 50 divide 1,000, all pallets of one item share location and
    // quantity; grade and status vary. The closing analyze gives the planner statistics of the
    // loaded tables.
    g_db->adminExec(QStringLiteral(
        "insert into product_master (client, item_no, description, status) "
        "select 'CORAL', 'BI' || lpad(i::text, 4, '0'), 'Bench item ' || i, 'ACTIVE' from generate_series(1, %2) i;"
        "insert into pallet (pallet_no, warehouse, location, client) "
        "select 'Q' || lpad(g::text, 9, '0') || '0', 'WH02', 'F-' || lpad((1 + g % 20)::text, 3, '0'), 'CORAL' "
        "from generate_series(1, %1) g;"
        "insert into stock (warehouse, location, pallet_no, client, item_no, grade, lot_no, packing, qty, stock_status) "
        "select 'WH02', 'F-' || lpad((1 + g % 20)::text, 3, '0'), 'Q' || lpad(g::text, 9, '0') || '0', 'CORAL', "
        "'BI' || lpad((1 + g % %2)::text, 4, '0'), case when g % 7 = 0 then 'B' else 'A' end, "
        "'BL' || (g % (%2 * 5)), 'PCS', 10 + g % 50, case when g % 11 = 0 then 'HOLD' else 'AVAIL' end "
        "from generate_series(1, %1) g;"
        "analyze product_master; analyze pallet; analyze stock").arg(kPallets).arg(kItems));
    g_work = wms::bench::workAs(*g_db, g_session, QStringLiteral("ADMIN"));
    return true;
}

// Wraps n into the items made by the setup: 37 gives BI0038, 999 gives BI1000 and 1000 gives
// BI0001 again.
QString item(int n)
{
    return QStringLiteral("BI%1").arg(1 + n % kItems, 4, 10, QLatin1Char('0'));
}

void expectRows(benchmark::State &state, const QString &call)
{
    auto rows = g_work->query(call);
    if (!rows || rows->isEmpty())
        state.SkipWithError("the query answered no rows");
}

void BM_StockStatusOfOneItem(benchmark::State &state)
{
    int n = 0;
    for (auto _ : state)
        expectRows(state, wms::Procedure_Call_Text(QStringLiteral("item_grade_stock_get"))
                              .arg(QStringLiteral("CORAL"), C).arg(item(n++ * 37), C));
}

void BM_StockLinesOfOneItem(benchmark::State &state)
{
    int n = 0;
    for (auto _ : state)
        expectRows(state, wms::Procedure_Call_Text(QStringLiteral("exec get_item_stock_status"))
                              .arg(QStringLiteral("CORAL"), C).arg(item(n++ * 37), C).arg(QString(), C)
                              .arg(QStringLiteral("LOCATION"), C));
}

void BM_AttributeQuery(benchmark::State &state)
{
    const bool byLot = state.range(0) == 1;
    int n = 0;
    for (auto _ : state) {
        wms::Procedure_Call_Text call(QStringLiteral("get_attribute_qty"));
        // Exactly one of item and lot is filled. An item matches 1,000 pallets, a lot only 200.
        // The arguments go by position, sixteen in all, so the empty ones must stay.
        call.arg(QStringLiteral("QISTKAT"), C).arg(QStringLiteral("CORAL"), C)
            .arg(byLot ? QString() : item(n * 37), C)
            .arg(byLot ? QStringLiteral("BL%1").arg((n * 37) % (kItems * 5)) : QString(), C);
        call.arg(QString(), C); // batch
        for (int i = 0; i < 2; ++i)
            call.arg(QString(), QStringLiteral("DATE"));
        for (int i = 0; i < 9; ++i)
            call.arg(QString(), C);
        // Raised once after the call is built, because item and lot both read n.
        ++n;
        expectRows(state, call);
    }
}

void BM_StockListPage(benchmark::State &state)
{
    int n = 0;
    // The first number runs 1, 8, 15 and so on within 1 to 50, and meets each value four times in
    // 200 passes.
    for (auto _ : state)
        expectRows(state, wms::Procedure_Call_Text(QStringLiteral("frmQueryItem_grid_page_get"))
                              .arg(QStringLiteral("QISTKLIST"), C).arg(1 + (n++ * 7) % 50, N).arg(20, N)
                              .arg(QStringLiteral("CORAL"), C));
}

} // namespace

BENCHMARK(BM_StockStatusOfOneItem)->Iterations(200)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StockLinesOfOneItem)->Iterations(200)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AttributeQuery)->Arg(0)->Arg(1)->Iterations(200)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StockListPage)->Iterations(200)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    return wms::bench::runDatabaseBenchmarks(argc, argv, g_db, g_work, setUpDatabase);
}
