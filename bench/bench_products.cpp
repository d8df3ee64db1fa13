// The product screen against a client with 100,000 items: resolving a
// scanned barcode to its item, and a whole Get of one item (record, zones,
// units, data strings, pick units, barcodes, alternate description, duty).
// Needs a running test cluster: scripts/bench starts one.
#include "master/frmProduct.h"

#include "core/Executor.h"
#include "core/FlexGrid.h"
#include "core/Session.h"
#include "core/SqlDatabase.h"
#include "core/SqlValue.h"
#include "support/ScriptedMessages.h"
#include "BenchDatabase.h"
#include "support/TestDatabase.h"

#include <QApplication>
#include <QComboBox>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>

namespace {

// Serves both as the upper bound of the generated series and as the modulus in both benchmarks, so
// the numbers they compute stay within 1 to 100000 and name items that were inserted.
constexpr int kItems = 100000;
std::unique_ptr<wms::test::TestDatabase> g_db;
std::unique_ptr<wms::SqlDatabase> g_work;
wms::SessionData g_session;

// Fills the tables, signs on SUPER1 and installs the session and connection that the product
// screen and ExecuteSQL work through. It returns false as soon as one of these steps fails.
bool setUpDatabase()
{
    g_db = wms::bench::openDatabase();
    if (!g_db)
        return false;
    const QString items = QStringLiteral("from generate_series(1, %1) g").arg(kItems);
    // The product_master rows go in before the rows that refer to their item numbers, and the
    // analyze statements come last so that the planner's statistics cover the full tables. Series
    // number 42 gives item BENCH-000042 with barcode 7000000000042. The cross join gives each item
    // three units, 300,000 rows in all, and BM_GetWholeItem counts on those three.
    const QStringList fill = {
        QStringLiteral("insert into product_master (client, item_no, description, product_group) "
                       "select 'ACME', 'BENCH-' || lpad(g::text, 6, '0'), 'Bench item ' || g, 'BENCH' ") + items,
        QStringLiteral("insert into product_uom (client, item_no, packing, pkg_qty, uom, height, width, depth, weight, seq_no) "
                       "select 'ACME', 'BENCH-' || lpad(g::text, 6, '0'), u.packing, u.qty, u.uom, u.h, u.w, u.d, u.wt, u.seq ")
            + items
            + QStringLiteral(" cross join (values ('PALLET', 40, 'CTN', 1500, 1200, 1000, 400, 1), "
                             "('CTN', 12, 'EA', 360, 300, 240, 6.5, 2), ('EA', 1, 'EA', 300, 200, 70, 0.5, 3)) "
                             "u(packing, qty, uom, h, w, d, wt, seq)"),
        QStringLiteral("insert into product_barcode (client, barcode, item_no, pack_uom, unit_equivalent) "
                       "select 'ACME', (7000000000000 + g)::text, 'BENCH-' || lpad(g::text, 6, '0'), 'EA', 1 ") + items,
        QStringLiteral("insert into product_zoning (client, item_no, zone, seq_no) "
                       "select 'ACME', 'BENCH-' || lpad(g::text, 6, '0'), 'A', 1 ") + items,
        QStringLiteral("analyze product_master"), QStringLiteral("analyze product_uom"),
        QStringLiteral("analyze product_barcode"), QStringLiteral("analyze product_zoning")};
    bool filled = true;
    // Once a statement fails, the && keeps the later ones from being sent.
    for (const QString &sql : fill)
        filled = filled && g_db->adminExec(sql);
    if (!filled) {
        std::fprintf(stderr, "the bench items were not made: %s\n", qPrintable(g_db->error()));
        return false;
    }
    g_work = g_db->connectAsWorker();
    if (!g_db->signOnWorker(*g_work, QStringLiteral("SUPER1"))) {
        std::fprintf(stderr, "SUPER1 cannot sign on: %s\n", qPrintable(g_db->error()));
        return false;
    }
    g_session.User_ID = QStringLiteral("SUPER1");
    g_session.User_Group = QStringLiteral("SUPERVISORS");
    g_session.Signed_On = true;
    // Both installs take plain pointers, so g_session and the connection owned by g_work must stay
    // alive for as long as they are installed.
    wms::installSession(&g_session);
    wms::installWorkingDatabase(g_work.get());
    return true;
}

void BM_ResolveBarcode(benchmark::State &state)
{
    int n = 0;
    for (auto _ : state) {
        // Stepping by 7919 spreads successive lookups over the table instead of reading
        // neighbouring rows. The step shares no factor with 100000, so the first 100,000 rounds
        // repeat no barcode. Round 0 asks for 7000000000001, round 1 for 7000000007920.
        const QString barcode = QString::number(7000000000000LL + 1 + (n++ * 7919) % kItems);
        auto rows = wms::ExecuteSQL(wms::Procedure_Call_Text(QStringLiteral("get_product_barcode"))
                                        .arg(QStringLiteral("ACME"), QStringLiteral("C"))
                                        .literal(QStringLiteral("null"))
                                        .arg(barcode, QStringLiteral("C")));
        // The setup gives each barcode to exactly one item, so no answer, no row or several rows
        // all count as an error.
        if (!rows || rows->rowCount() != 1)
            state.SkipWithError("the barcode did not resolve");
    }
}

void BM_GetWholeItem(benchmark::State &state)
{
    // The form is built and loaded once, before the loop, so the timing covers only the Get of an
    // item and not the opening of the screen.
    wms::frmProduct form;
    form.Load();
    auto *client = form.findChild<QComboBox *>(QStringLiteral("cboClient"));
    auto *item = form.findChild<QComboBox *>(QStringLiteral("cboItem"));
    auto *units = form.findChild<wms::FlexGrid *>(QStringLiteral("grdUOM"));
    client->setEditText(QStringLiteral("ACME"));
    int n = 0;
    for (auto _ : state) {
        // Uses the same step as BM_ResolveBarcode, padded to six digits to match the lpad in the
        // setup: round 1 gives BENCH-007920.
        item->setEditText(QStringLiteral("BENCH-%1").arg(1 + (n++ * 7919) % kItems, 6, 10, QLatin1Char('0')));
        form.cmdGet();
        // Four rows are the grid's heading row and the item's PALLET, CTN and EA units.
        if (units->Rows() != 4)
            state.SkipWithError("the item's units did not load");
    }
}

} // namespace

BENCHMARK(BM_ResolveBarcode)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GetWholeItem)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    return wms::bench::runDatabaseBenchmarks(argc, argv, g_db, g_work, setUpDatabase);
}
