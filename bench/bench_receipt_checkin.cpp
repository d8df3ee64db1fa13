// Checking in a receipt of 1,000 lines on 200 pallets under system putaway
// (each pallet placed at the check-in station with its putaway task), through
// the call text the receipt screen sends. Needs a running test cluster:
// scripts/bench starts one.
#include "core/SqlDatabase.h"
#include "BenchDatabase.h"
#include "support/TestDatabase.h"

#include <QCoreApplication>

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
    // The overflow warehouse: 20 floor locations of 10 pallets each, and a check-in station.
    return g_db->adminExec(QStringLiteral(
        "insert into station (warehouse, station, description, station_type) values ('WH02', 'IN91', 'Bench dock', 'CHECK-IN')"));
}

// A receipt in data entry: 200 pallets of five lines each.
bool makeReceipt()
{
    return g_db->adminExec(QStringLiteral(
        "delete from works_orders where doc_no = 'RCBENCH';"
        "delete from stock_transaction where doc_no = 'RCBENCH';"
        "delete from stock where receipt_no = 'RCBENCH';"
        "delete from pallet where receipt_no = 'RCBENCH';"
        "delete from receipt_master where receipt_no = 'RCBENCH';"
        "insert into receipt_master (client, receipt_no, receipt_station, warehouse, receipt_type, status, loc_assign_flag) "
        "values ('ACME', 'RCBENCH', 'IN91', 'WH02', 'NORMAL', 'DATA ENTRY', 'SYSTEM');"
        "insert into receipt_detail (client, receipt_no, line_no, pallet_no, item_no, input_uom, input_qty, qty, grade, lot_no) "
        "select 'ACME', 'RCBENCH', g, 'Z' || lpad(((g - 1) / 5)::text, 9, '0') || '0', "
        "       (array['CEREAL-500', 'JUICE-1L', 'RICE-5KG'])[1 + g % 3], 'EA', 12, 12, 'A', 'LB' || g "
        "from generate_series(1, 1000) g"));
}

void BM_ReceiptCheckIn(benchmark::State &state)
{
    auto db = g_db->connectAsWorker();
    if (!g_db->signOnWorker(*db, QStringLiteral("SUPER1"), QStringLiteral("BENCH"))) {
        state.SkipWithError("SUPER1 could not sign on");
        return;
    }
    for (auto _ : state) {
        state.PauseTiming();
        if (!makeReceipt()) {
            state.SkipWithError("the receipt could not be made");
            return;
        }
        state.ResumeTiming();
        auto rows = db->query(QStringLiteral("exec receipt_checkin N'ACME', N'RCBENCH', N'SUPER1'"));
        if (!rows || rows->rowCount() != 1 || rows->text(0, u"SQLstatus") != QLatin1String("0")) {
            state.SkipWithError(rows && rows->rowCount() ? qPrintable(rows->text(0, u"sqlmsg")) : "no answer");
            return;
        }
    }
    state.SetItemsProcessed(state.iterations() * 1000);
}

} // namespace

BENCHMARK(BM_ReceiptCheckIn)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (!prepare())
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    g_db.reset();
    benchmark::Shutdown();
    return 0;
}
