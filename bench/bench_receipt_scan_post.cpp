// Posting a receipt pallet of 2,000 scans (three items, both signs) into
// receipt lines, through the call text the scanning dialog sends. Needs a
// running test cluster: scripts/bench starts one.
#include "core/SqlDatabase.h"
#include "BenchDatabase.h"
#include "support/TestDatabase.h"

#include <QCoreApplication>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>

namespace {

std::unique_ptr<wms::test::TestDatabase> g_db;

// A receipt in data entry whose pallet holds 2,000 scans not yet posted.
bool makeScans()
{
    // The deletes come first so that each round starts from the same unposted scans, whatever the
    // round before left under this receipt number. Every tenth scan is negative, so 1,800 scans of
    // +1 and 200 of -1 net to 1,600. The items rotate with g % 3: scan 1 is JUICE-1L, scan 2
    // SUGAR-BULK, scan 3 CEREAL-500.
    return g_db->adminExec(QStringLiteral(
        "delete from receipt_master where receipt_no = 'RCSCANBENCH';"
        "delete from receipt_scan where receipt_no = 'RCSCANBENCH';"
        "insert into receipt_master (client, receipt_no, receipt_station, warehouse, receipt_type, status, loc_assign_flag) "
        "values ('ACME', 'RCSCANBENCH', 'IN01', 'WH01', 'NORMAL', 'DATA ENTRY', 'MANUAL');"
        "insert into receipt_scan (client, receipt_no, pallet_no, barcode, qty, item_no, uom, grade, sign, status) "
        "select 'ACME', 'RCSCANBENCH', 'SB0000010', x.item, case when g % 10 = 0 then -1 else 1 end, x.item, "
        "       case x.item when 'SUGAR-BULK' then 'KG' else 'EA' end, '01', case when g % 10 = 0 then '-' else '+' end, "
        "       'SCANNED' "
        "from generate_series(1, 2000) g "
        "cross join lateral (select (array['CEREAL-500', 'JUICE-1L', 'SUGAR-BULK'])[1 + g % 3] as item) x"));
}

void BM_ReceiptScanPost(benchmark::State &state)
{
    // Connecting and signing on happen before the loop, so they are not timed.
    auto db = g_db->connectAsWorker();
    if (!g_db->signOnWorker(*db, QStringLiteral("SUPER1"), QStringLiteral("BENCH"))) {
        state.SkipWithError("SUPER1 could not sign on");
        return;
    }
    for (auto _ : state) {
        state.PauseTiming();
        if (!makeScans()) {
            state.SkipWithError("the scans could not be made");
            return;
        }
        state.ResumeTiming();
        // The pallet is passed without the last character of the stored number: SB000001 here,
        // SB0000010 in the scans.
        auto rows = db->query(QStringLiteral(
            "receipt_scan_post N'SUPER1', N'ACME', N'RCSCANBENCH', N'SB000001', NULL, N'A01-01-1'"));
        // A returned row alone is not success: its SQLstatus must be "0", otherwise its sqlmsg
        // becomes the error text.
        if (!rows || rows->rowCount() != 1 || rows->text(0, u"SQLstatus") != QLatin1String("0")) {
            state.SkipWithError(rows && rows->rowCount() ? qPrintable(rows->text(0, u"sqlmsg")) : "no answer");
            return;
        }
    }
    state.SetItemsProcessed(state.iterations() * 2000);
}

} // namespace

// Wall-clock time is used because the posting runs in the database server, whose work does not
// show in this process's CPU time.
BENCHMARK(BM_ReceiptScanPost)->Unit(benchmark::kMillisecond)->Iterations(10)->UseRealTime();

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    g_db = wms::bench::openDatabase();
    if (!g_db)
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    // Released here rather than at static destruction, while the application object still exists.
    g_db.reset();
    benchmark::Shutdown();
    return 0;
}
