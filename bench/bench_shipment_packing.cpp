// One scanned carton-line move with the screen's two-row refresh on a
// shipment packing that already holds 5,000 carton lines: the update the
// carton item packing screen sends for a scan, then the one-order-item and
// one-carton-line reads. Needs a running test cluster: scripts/bench starts one.
#include "core/SqlDatabase.h"
#include "BenchDatabase.h"
#include "support/TestDatabase.h"

#include <QCoreApplication>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>

namespace {

std::unique_ptr<wms::test::TestDatabase> g_db;

// A packing with one attached order of 5,000 picked lines (one size each),
// one unit of every line packed, 50 lines to a carton.
bool makePacking()
{
    return g_db->adminExec(QStringLiteral(
        "set wms.user_id = 'ADMIN';"
        "delete from shipment_packing where client = 'ACME' and shipment_no = 'SHBENCH';"
        "delete from sales_order_master where client = 'ACME' and order_no = 'SOPACKBENCH';"
        "insert into sales_order_master (client, order_no, customer, status, warehouse) "
        "values ('ACME', 'SOPACKBENCH', 'FAIRMART', 'PICKED', 'WH01');"
        "insert into sales_order_line (client, order_no, line_no, item_no, uom, qty_ordered, qty_picked, item_size) "
        "select 'ACME', 'SOPACKBENCH', g, 'CEREAL-500', 'EA', 10, 10, 'S' || lpad(g::text, 4, '0') "
        "from generate_series(1, 5000) g;"
        "insert into shipment_packing (client, shipment_no, customer) values ('ACME', 'SHBENCH', 'FAIRMART');"
        "insert into shipment_packing_order (client, order_no, shipment_no, customer) "
        "values ('ACME', 'SOPACKBENCH', 'SHBENCH', 'FAIRMART');"
        "insert into shipment_packing_carton (client, shipment_no, carton_no) "
        "select 'ACME', 'SHBENCH', 'CTB' || lpad(c::text, 3, '0') from generate_series(1, 100) c;"
        "insert into shipment_packing_line (client, shipment_no, carton_no, order_no, order_line, item_no, uom, "
        "                                   item_size, grade, qty) "
        "select 'ACME', 'SHBENCH', 'CTB' || lpad((1 + (g - 1) / 50)::text, 3, '0'), 'SOPACKBENCH', g, 'CEREAL-500', "
        "       'EA', 'S' || lpad(g::text, 4, '0'), '01', 1 from generate_series(1, 5000) g;"));
}

void BM_ScannedCartonLine(benchmark::State &state)
{
    auto db = g_db->connectAsWorker();
    if (!g_db->signOnWorker(*db, QStringLiteral("SUPER1"), QStringLiteral("BENCH"))) {
        state.SkipWithError("SUPER1 could not sign on");
        return;
    }
    if (!makePacking()) {
        state.SkipWithError("the packing could not be made");
        return;
    }
    int n = 0;
    for (auto _ : state) {
        // In and out again, so that every round finds the same packing.
        const QString sign = (n++ % 2 == 0) ? QStringLiteral("1") : QStringLiteral("-1");
        auto rows = db->query(QStringLiteral(
            "shipment_packing_detail_carton_update N'SUPER1', N'ACME', N'SHBENCH', N'CTB050', N'CEREAL-500', %1, N'01', "
            "N'S2500', NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, N'8880000000017'").arg(sign));
        if (!rows || rows->rowCount() != 1 || rows->text(0, u"SQLstatus") != QLatin1String("0")) {
            state.SkipWithError(rows && rows->rowCount() ? qPrintable(rows->text(0, u"sqlmsg")) : "no answer");
            return;
        }
        auto item = db->query(QStringLiteral(
            "so_picked_shipment_no_get N'ACME', N'FAIRMART', N'SHBENCH', N'CEREAL-500', N'S2500', NULL, NULL"));
        auto line = db->query(QStringLiteral(
            "shipment_packing_detail_carton_get N'ACME', N'SHBENCH', N'CTB050', N'CEREAL-500', N'S2500', NULL, NULL"));
        if (!item || item->rowCount() != 1 || !line || line->rowCount() != 1) {
            state.SkipWithError("the refresh found no row");
            return;
        }
    }
}

} // namespace

BENCHMARK(BM_ScannedCartonLine)->Unit(benchmark::kMillisecond)->Iterations(40)->UseRealTime();

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    g_db = wms::bench::openDatabase();
    if (!g_db)
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    g_db->adminExec(QStringLiteral("set wms.user_id = 'ADMIN';"
                                   "delete from shipment_packing where client = 'ACME' and shipment_no = 'SHBENCH';"
                                   "delete from sales_order_master where client = 'ACME' and order_no = 'SOPACKBENCH';"));
    g_db.reset();
    benchmark::Shutdown();
    return 0;
}
