// The lookup popup's search of an item list that answers its 499 rows.
// (Load_Grid against a raw fetch is one of the goals of bench_goals.)
// Needs a running test cluster: scripts/bench starts one.
#include "pickers/frmPopupHelp.h"

#include "core/FlexGrid.h"
#include "core/Session.h"
#include "core/SqlDatabase.h"
#include "support/ScriptedMessages.h"
#include "BenchDatabase.h"
#include "support/TestDatabase.h"

#include <QApplication>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>

namespace {

std::unique_ptr<wms::test::TestDatabase> g_db;
std::unique_ptr<wms::SqlDatabase> g_work;
wms::SessionData g_session;

bool setUpDatabase()
{
    g_db = wms::bench::openDatabase();
    if (!g_db)
        return false;
    g_db->adminExec(QStringLiteral(
        // A client with many items for the lookup.
        "insert into product_master (client, item_no, description, product_group) "
        "select 'ACME', 'BENCH-' || lpad(g::text, 6, '0'), 'Bench item ' || g, 'BENCH' from generate_series(1, 20000) g;"
        "analyze product_master"));
    g_work = wms::bench::workAs(*g_db, g_session, QStringLiteral("BENCH"), QStringLiteral("STORE"));
    return true;
}

void BM_PopupItemSearch499(benchmark::State &state)
{
    for (auto _ : state) {
        wms::frmPopupHelp popup;
        popup.SearchOption = {QStringLiteral("ITEM"), QStringLiteral("ACME"), QStringLiteral("BENCH-%"),
                              QStringLiteral("M2"), QStringLiteral("ALL")};
        popup.prepare();
        if (popup.findChild<wms::FlexGrid *>(QStringLiteral("Grid"))->Rows() != 499)
            state.SkipWithError("the search did not fill 499 rows");
    }
}

} // namespace

BENCHMARK(BM_PopupItemSearch499)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    return wms::bench::runDatabaseBenchmarks(argc, argv, g_db, g_work, setUpDatabase);
}
