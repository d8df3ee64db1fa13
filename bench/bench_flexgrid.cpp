// Filling a FlexGrid with 100,000 rows of 10 columns from a result set,
// against building that result set alone (what a fetch hands over). The grid
// is shown (offscreen) so that the view takes its part of the work.
#include "core/FlexGrid.h"
#include "core/ResultSet.h"

#include <QApplication>
#include <QDate>

#include <benchmark/benchmark.h>

#include <cstdio>

namespace {

constexpr int kRows = 100000;
const QStringList kColumns = {"id", "code", "description", "qty", "weight",
                              "created", "status", "client", "location", "remark"};

// The same rows as bench_fetch's procedure: numerics as the exact decimal text
// the database layer keeps, dates as dates, one Null column.
wms::ResultSet buildRows()
{
    wms::ResultSet rows(kColumns);
    rows.reserveRows(kRows);
    const QDate start(2026, 1, 1);
    for (int g = 1; g <= kRows; ++g) {
        rows.appendCell(g);
        rows.appendCell(QStringLiteral("ITEM%1").arg(g));
        rows.appendCell(QStringLiteral("Description of item %1").arg(g));
        rows.appendCell(QStringLiteral("%1.25").arg(g % 1000));
        rows.appendCell(QString::number(g * 0.001, 'f', 3));
        rows.appendCell(start.addDays(g % 365));
        rows.appendCell(QStringLiteral("WAITING"));
        rows.appendCell(QStringLiteral("CLIENT%1").arg(g % 10));
        rows.appendCell(QStringLiteral("A-%1-%2").arg(g % 50).arg(g % 9));
        rows.appendCell(QVariant());
    }
    return rows;
}

void layOut(wms::FlexGrid &grid)
{
    grid.setRows(0);
    grid.setCols(int(kColumns.size()));
    grid.AddItem(kColumns.join(u'\t'));
    grid.setFixedRows(1);
}

double g_build = 0, g_bulk = 0, g_rowByRow = 0;

void BM_BuildResultSet(benchmark::State &state)
{
    for (auto _ : state) {
        wms::ResultSet rows = buildRows();
        benchmark::DoNotOptimize(rows);
    }
}

// The bulk path: one append of the whole result.
void BM_FillFlexGrid(benchmark::State &state)
{
    const wms::ResultSet rows = buildRows();
    wms::FlexGrid grid;
    grid.resize(800, 600);
    grid.show();
    layOut(grid);
    for (auto _ : state) {
        grid.setRows(1);
        grid.appendRows(rows);
        QCoreApplication::processEvents();
        if (grid.Rows() != kRows + 1)
            state.SkipWithError("wrong row count");
    }
}

// The row-by-row path of a grid loader: redraw off, one AddItem per row and
// one TextArray write per cell.
void BM_FillFlexGridRowByRow(benchmark::State &state)
{
    const wms::ResultSet rows = buildRows();
    wms::FlexGrid grid;
    grid.resize(800, 600);
    grid.show();
    layOut(grid);
    for (auto _ : state) {
        grid.setRows(1);
        grid.setRedraw(false);
        const int cols = grid.Cols();
        for (int r = 0; r < rows.rowCount(); ++r) {
            grid.AddItem(QString());
            const int base = (grid.Rows() - 1) * cols;
            for (int c = 0; c < rows.columnCount(); ++c)
                grid.setTextArray(base + c, rows.text(r, c));
        }
        grid.setRedraw(true);
        QCoreApplication::processEvents();
        if (grid.Rows() != kRows + 1)
            state.SkipWithError("wrong row count");
    }
}

class RatioReporter : public benchmark::ConsoleReporter
{
public:
    void ReportRuns(const std::vector<Run> &runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run &run : runs) {
            const std::string name = run.benchmark_name();
            if (name.find("BM_BuildResultSet") == 0)
                g_build = run.GetAdjustedRealTime();
            else if (name.find("BM_FillFlexGridRowByRow") == 0)
                g_rowByRow = run.GetAdjustedRealTime();
            else if (name.find("BM_FillFlexGrid") == 0)
                g_bulk = run.GetAdjustedRealTime();
        }
    }
};

} // namespace

BENCHMARK(BM_BuildResultSet)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FillFlexGrid)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FillFlexGridRowByRow)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    if (g_build > 0) {
        std::printf("FlexGrid fill (bulk) / building the result set: %.2f\n", g_bulk / g_build);
        std::printf("FlexGrid fill (row by row) / building the result set: %.2f\n", g_rowByRow / g_build);
    }
    benchmark::Shutdown();
    return 0;
}
