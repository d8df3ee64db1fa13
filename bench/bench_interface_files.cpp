// The interface files: 100,000 rows written as the interface text file and as
// the interface workbook, and 100,000 lines of a client file loaded into the
// manual-interface workspace. Needs a running test cluster: scripts/bench
// starts one.
#include "exchange/ExportWriters.h"
#include "exchange/ManualInterfaceFile.h"

#include "core/ResultSet.h"
#include "core/Session.h"
#include "core/SqlDatabase.h"
#include "support/ScriptedMessages.h"
#include "BenchDatabase.h"
#include "support/TestDatabase.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

// Times the two export writers on rows built in memory, and the interface loader on a file written
// to a temporary folder. Each benchmark prepares its input ahead of its loop, so that work stays
// out of the measured time, and checks the call's result in every pass. main passes the shared
// database handles and setUpDatabase to the common runner.
std::unique_ptr<wms::test::TestDatabase> g_db;
std::unique_ptr<wms::SqlDatabase> g_work;
wms::SessionData g_session;

bool setUpDatabase()
{
    g_db = wms::bench::openDatabase();
    if (!g_db)
        return false;
    // Granted before workAs is called for STORE, so the option is in place when that session
    // begins.
    g_db->grantOption(QStringLiteral("STORE"), QStringLiteral("mnuImport"));
    g_work = wms::bench::workAs(*g_db, g_session, QStringLiteral("BENCH"), QStringLiteral("STORE"));
    return true;
}

// Row 1234 becomes ITEM-001234, Item "1234", 257.5, LOT34 and 20 May 2027. The quotation marks in
// the description are characters a CSV writer has to escape.
wms::ResultSet stockRows(int count)
{
    wms::ResultSet rows{QStringList{QStringLiteral("item_no"), QStringLiteral("description"), QStringLiteral("qty"),
                                    QStringLiteral("lot_no"), QStringLiteral("expiry")}};
    for (int i = 0; i < count; ++i)
        rows.appendRow({QStringLiteral("ITEM-%1").arg(i, 6, 10, QLatin1Char('0')), QStringLiteral("Item \"%1\"").arg(i),
                        double(i % 977) + 0.5, QStringLiteral("LOT%1").arg(i % 50), QDate(2027, 1, 1).addDays(i % 365)});
    return rows;
}

void BM_WriteCsv100k(benchmark::State &state)
{
    const wms::ResultSet rows = stockRows(100000);
    QTemporaryDir dir;
    for (auto _ : state) {
        if (wms::ExportCommon(rows, dir.filePath(QStringLiteral("stock.CSV")), true, QString(), QStringLiteral("bench"))
            != 100000)
            state.SkipWithError("the file was not written");
    }
}

void BM_WriteXlsx100k(benchmark::State &state)
{
    const wms::ResultSet rows = stockRows(100000);
    QTemporaryDir dir;
    for (auto _ : state) {
        QString path = dir.filePath(QStringLiteral("stock.xlsx"));
        // The expected result is one more than the number of data rows, while the CSV benchmark
        // expects exactly 100000.
        if (wms::ExportEXCEL(rows, path) != 100001)
            state.SkipWithError("the workbook was not written");
    }
}

void BM_LoadWorkspace100k(benchmark::State &state)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("ITEMS.CSV"));
    {
        // The block ends the life of f before the loop starts: its destructor flushes and closes
        // the file, so the loader finds all lines on disk.
        QFile f(path);
        f.open(QIODevice::WriteOnly);
        for (int i = 0; i < 100000; ++i)
            f.write(QStringLiteral("ITEM-%1,Description of item %1\r\n").arg(i).toLatin1());
    }
    for (auto _ : state) {
        if (!wms::Load_Manual_Interface_File(QStringLiteral("ACME"), QStringLiteral("ITEM DESCRIPTION"), path, true))
            state.SkipWithError("the file was not loaded");
    }
}

} // namespace

BENCHMARK(BM_WriteCsv100k)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WriteXlsx100k)->Unit(benchmark::kMillisecond);
// Fixed at one load; without this the library would choose the number of passes itself.
BENCHMARK(BM_LoadWorkspace100k)->Unit(benchmark::kMillisecond)->Iterations(1);

int main(int argc, char **argv)
{
    return wms::bench::runDatabaseBenchmarks(argc, argv, g_db, g_work, setUpDatabase);
}
