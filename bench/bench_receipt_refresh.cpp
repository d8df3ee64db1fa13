// The receipt line grid after a line save on a receipt of 2,000 lines: the
// one-row refresh the screen sends ("gridbox_receipt_detail_get" with the
// line number) against the full reload of every row, both read into the
// grid's model. Needs a running test cluster: scripts/bench starts one.
#include "core/FlexGrid.h"
#include "core/SqlDatabase.h"
#include "BenchDatabase.h"
#include "support/TestDatabase.h"

#include <QApplication>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>

namespace {

std::unique_ptr<wms::test::TestDatabase> g_db;

bool prepare()
{
    g_db = wms::bench::openDatabase();
    if (!g_db)
        return false;
    return g_db->adminExec(QStringLiteral(
        "insert into receipt_master (client, receipt_no, receipt_station, warehouse, receipt_type, status, loc_assign_flag) "
        "values ('ACME', 'RCGRID', 'IN01', 'WH01', 'NORMAL', 'DATA ENTRY', 'SYSTEM');"
        "insert into receipt_detail (client, receipt_no, line_no, pallet_no, item_no, input_uom, input_qty, qty, grade, lot_no) "
        "select 'ACME', 'RCGRID', g, 'Y' || lpad(((g - 1) / 5)::text, 9, '0') || '0', "
        "       (array['CEREAL-500', 'JUICE-1L', 'RICE-5KG'])[1 + g % 3], 'EA', 12, 12, 'A', 'LG' || g "
        "from generate_series(1, 2000) g"));
}

// Writes the answer's rows into the grid from row `first`, as the screen does.
void fill(wms::FlexGrid &grid, const wms::ResultSet &rows, int first)
{
    if (grid.Rows() < first + rows.rowCount())
        grid.setRows(first + rows.rowCount());
    const int cols = std::min<int>(grid.Cols(), int(rows.columns().size()));
    for (int r = 0; r < rows.rowCount(); ++r)
        for (int c = 0; c < cols; ++c)
            grid.setTextMatrix(first + r, c, rows.text(r, c));
}

void run(benchmark::State &state, bool oneRow)
{
    auto db = g_db->connectAsWorker();
    if (!g_db->signOnWorker(*db, QStringLiteral("SUPER1"), QStringLiteral("BENCH"))) {
        state.SkipWithError("SUPER1 could not sign on");
        return;
    }
    wms::FlexGrid grid;
    grid.setCols(13);
    grid.setRows(2001);
    int line = 1;
    for (auto _ : state) {
        const QString sql = oneRow
            ? QStringLiteral("gridbox_receipt_detail_get N'RCD2', N'ACME', N'RCGRID', %1").arg(line)
            : QStringLiteral("gridbox_receipt_detail_get N'RCD2', N'ACME', N'RCGRID'");
        auto rows = db->query(sql);
        if (!rows || rows->rowCount() == 0) {
            state.SkipWithError("no rows");
            return;
        }
        fill(grid, *rows, oneRow ? line : 1);
        line = line % 2000 + 1;
    }
}

void BM_RefreshOneLineRow(benchmark::State &state)
{
    run(state, true);
}

void BM_ReloadAllLineRows(benchmark::State &state)
{
    run(state, false);
}

} // namespace

BENCHMARK(BM_RefreshOneLineRow)->Unit(benchmark::kMillisecond)->Iterations(50)->UseRealTime();
BENCHMARK(BM_ReloadAllLineRows)->Unit(benchmark::kMillisecond)->Iterations(10)->UseRealTime();

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen") : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (!prepare())
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    g_db.reset();
    benchmark::Shutdown();
    return 0;
}
