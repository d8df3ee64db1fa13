// Load_Grid of 100,000 rows of 10 columns against the fetch of the same rows
// through the working connection (what Load_Grid waits for before it fills),
// and the lookup popup's search of an item list that answers its 499 rows.
// Needs a running test cluster: scripts/bench starts one.
#include "pickers/GridFill.h"
#include "pickers/frmPopupHelp.h"

#include "core/FlexGrid.h"
#include "core/Session.h"
#include "core/SqlDatabase.h"
#include "support/ScriptedMessages.h"
#include "support/TestDatabase.h"

#include <QApplication>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>

namespace {

constexpr int kRows = 100000;
std::unique_ptr<wms::test::TestDatabase> g_db;
std::unique_ptr<wms::SqlDatabase> g_work;
wms::SessionData g_session;

void setUpDatabase()
{
    g_db = std::make_unique<wms::test::TestDatabase>();
    if (!g_db->isValid()) {
        std::fprintf(stderr, "no database: %s\n", qPrintable(g_db->error()));
        std::exit(1);
    }
    g_db->adminExec(QStringLiteral(
        "create function bench_rows(p_count numeric) returns table(id integer, code text, description text, "
        "qty numeric, weight numeric, created date, status text, client text, location text, remark text) "
        "language sql stable as $$ select g, 'ITEM' || g, 'Description of item ' || g, (g % 1000)::numeric + 0.25, "
        "g * 0.001, date '2026-01-01' + (g % 365), 'WAITING', 'CLIENT' || (g % 10), 'A-' || g % 50 || '-' || g % 9, "
        "null::text from generate_series(1, p_count::integer) g $$;"
        "grant execute on function bench_rows(numeric) to wms_user;"
        // A client with many items for the lookup.
        "insert into product_master (client, item_no, description, product_group) "
        "select 'ACME', 'BENCH-' || lpad(g::text, 6, '0'), 'Bench item ' || g, 'BENCH' from generate_series(1, 20000) g;"
        "analyze product_master"));
    g_work = g_db->connectAsWorker();
    g_session.User_ID = QStringLiteral("BENCH");
    g_session.User_Group = QStringLiteral("STORE");
    g_session.Signed_On = true;
    wms::installSession(&g_session);
    wms::installWorkingDatabase(g_work.get());
}

const QString kLoadSql = QStringLiteral("exec bench_rows %1").arg(kRows);
double g_fetch = 0, g_load = 0;

void BM_FetchRows(benchmark::State &state)
{
    for (auto _ : state) {
        auto rows = g_work->query(kLoadSql);
        if (!rows || rows->rowCount() != kRows)
            state.SkipWithError("wrong row count");
        benchmark::DoNotOptimize(rows);
    }
}

void BM_LoadGrid(benchmark::State &state)
{
    wms::FlexGrid grid;
    grid.resize(800, 600);
    grid.show();
    grid.setCols(10);
    grid.setRows(1);
    for (auto _ : state) {
        wms::Load_Grid(&grid, kLoadSql);
        if (grid.Rows() != kRows + 1)
            state.SkipWithError("wrong row count");
    }
}

void BM_PopupItemSearch499(benchmark::State &state)
{
    for (auto _ : state) {
        wms::frmPopupHelp popup;
        popup.SearchOption = {QStringLiteral("ITEM"), QStringLiteral("ACME"), QStringLiteral("BENCH-%"),
                              QStringLiteral("M2"), QStringLiteral("ALL")};
        popup.prepare();
        if (popup.Grid->Rows() != 499)
            state.SkipWithError("the search did not fill 499 rows");
    }
}

class RatioReporter : public benchmark::ConsoleReporter
{
public:
    void ReportRuns(const std::vector<Run> &runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run &run : runs) {
            if (run.benchmark_name().find("BM_FetchRows") == 0)
                g_fetch = run.GetAdjustedRealTime();
            if (run.benchmark_name().find("BM_LoadGrid") == 0)
                g_load = run.GetAdjustedRealTime();
        }
    }
};

} // namespace

BENCHMARK(BM_FetchRows)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadGrid)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PopupItemSearch499)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    wms::test::ScriptedMessages messages;
    setUpDatabase();
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    if (g_fetch > 0)
        std::printf("Load_Grid / fetch of the same rows: %.2f\n", g_load / g_fetch);
    wms::installWorkingDatabase(nullptr);
    wms::installSession(nullptr);
    g_work.reset();
    g_db.reset();
    benchmark::Shutdown();
    return 0;
}
