// Stock moves among a million stock records (100,000 pallets of ten records
// of one client's item): 1,000 item transfers and 1,000 adjustments of
// records picked across the table, and the relocation of one pallet of
// 1,000 stock records back and forth between two locations.
// Needs a running test cluster: scripts/bench starts one.
#include "core/Session.h"
#include "core/SqlDatabase.h"
#include "core/SqlValue.h"
#include "core/TypeCodes.h"
#include "support/ScriptedMessages.h"
#include "BenchDatabase.h"
#include "support/TestDatabase.h"

#include <QApplication>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>

namespace {

// With kPerPallet this makes 100,000 x 10 = 1,000,000 stock records. The same constant bounds the
// seeding and the benchmarks' picks, so a picked number from 1 to kPallets has a pallet behind it.
constexpr int kPallets = 100000;
constexpr int kPerPallet = 10;
std::unique_ptr<wms::test::TestDatabase> g_db;
std::unique_ptr<wms::SqlDatabase> g_work;
wms::SessionData g_session;
using wms::TypeCode::C;
using wms::TypeCode::N;
const QString D = QStringLiteral("DATE");

// Seeds the data, then signs on the working connection; answers false when no database could be
// opened. Pallet g stands in location 1 + g % 20 of the F row: pallet 19 in F-020, pallet 20 in
// F-001. The BIG pallet escapes the "like 'P%'" selection by its first letter and gets its 1,000
// lots from a statement of its own. The tables are analyzed last, so that the planner's statistics
// describe the loaded rows.
bool setUpDatabase()
{
    g_db = wms::bench::openDatabase();
    if (!g_db)
        return false;
    // Pallets P0000000010.. in the floor locations of WH02, ten lots each.
    g_db->adminExec(QStringLiteral(
        "insert into pallet (pallet_no, warehouse, location, client) "
        "select 'P' || lpad(g::text, 9, '0') || '0', 'WH02', 'F-' || lpad((1 + g % 20)::text, 3, '0'), 'CORAL' "
        "from generate_series(1, %1) g;"
        "insert into stock (warehouse, location, pallet_no, client, item_no, grade, lot_no, packing, qty) "
        "select p.warehouse, p.location, p.pallet_no, 'CORAL', 'TEE-BASIC', 'A', 'LOT' || l, 'PCS', 100 "
        "from pallet p cross join generate_series(1, %2) l where p.pallet_no like 'P%';"
        "insert into pallet (pallet_no, warehouse, location, client) values ('BIG0000000', 'WH01', 'Q-02', 'CORAL');"
        "insert into stock (warehouse, location, pallet_no, client, item_no, grade, lot_no, packing, qty) "
        "select 'WH01', 'Q-02', 'BIG0000000', 'CORAL', 'TEE-BASIC', 'A', 'BIG' || g, 'PCS', 5 "
        "from generate_series(1, 1000) g;"
        "analyze pallet; analyze stock").arg(kPallets).arg(kPerPallet));
    g_work = wms::bench::workAs(*g_db, g_session, QStringLiteral("ADMIN"));
    return true;
}

struct Record
{
    // The id is kept as text and is empty when the look-up answered no row; the pallet is filled
    // in either way.
    QString id, pallet;
};

// A stock record of pallet g (its first lot), as the screen holds it.
Record recordOf(int g)
{
    // Must spell the number exactly as the seeding SQL does: g = 7 gives P0000000070.
    const QString pallet = QStringLiteral("P%1").arg(g, 9, 10, QLatin1Char('0')) + QStringLiteral("0");
    auto rows = g_work->query(QStringLiteral("exec location_pallet_items NULL, NULL, ") + wms::SQL_Value(pallet, C)
                              + QStringLiteral(", N'CORAL'"));
    return {rows && !rows->isEmpty() ? rows->text(0, u"Rec_Num") : QString(), pallet};
}

// The timer is not paused here, so a round's time holds two recordOf look-ups as well as the
// transfer itself.
void BM_ItemTransfer(benchmark::State &state)
{
    int n = 0;
    for (auto _ : state) {
        // 7919 shares no factor with 100,000, so the picks jump about the table without repeating
        // within 1,000 rounds: 1, 7920, 15839 and so on. The target is 1 + (g * 31) % kPallets, 32
        // for g = 1, and cannot equal g, because 30 * g + 1 is no multiple of 100,000.
        const int g = 1 + (n++ * 7919) % kPallets;
        const Record from = recordOf(g);
        const Record to = recordOf(1 + (g * 31) % kPallets);
        wms::Procedure_Call_Text call(QStringLiteral("exec item_relocation_update"));
        call.arg(QStringLiteral("ADMIN"), C).arg(QStringLiteral("Y"), C).arg(from.id, N).arg(from.pallet, C)
            .arg(QStringLiteral("WH02"), C).arg(to.pallet, C).arg(QStringLiteral("WH02"), C).arg(QString(), C)
            .arg(QStringLiteral("CORAL"), C).arg(QStringLiteral("TEE-BASIC"), C);
        // Arguments go by position, so the unused ones are still passed, empty but with their
        // type: two C, three D (i = 2 to 4), six C, four N (i = 11 to 14).
        for (int i = 0; i < 15; ++i)
            call.arg(QString(), i >= 2 && i <= 4 ? D : (i >= 11 ? N : C));
        call.arg(QStringLiteral("U"), C).arg(1, N).arg(QStringLiteral("BENCH"), C).arg(QString(), C)
            .arg(QString(), C).arg(QString(), C);
        auto rows = g_work->query(call);
        if (!rows || rows->isEmpty() || rows->text(0, u"SQLstatus") != u"0")
            state.SkipWithError("a transfer was refused");
    }
}

void BM_StockAdjustment(benchmark::State &state)
{
    int n = 0;
    for (auto _ : state) {
        // n is raised here, before the call below uses it: the first round passes 90 + 1 = 91, the
        // nineteenth 109, the twentieth 90. The step 4099 spreads the pallets as 7919 does above.
        const int g = 1 + (n++ * 4099) % kPallets;
        const Record rec = recordOf(g);
        wms::Procedure_Call_Text call(QStringLiteral("exec stock_adjustment_update"));
        call.arg(rec.id, N).arg(rec.pallet, C).arg(QStringLiteral("WH02"), C).arg(QString(), C)
            .arg(QStringLiteral("CORAL"), C).arg(QStringLiteral("TEE-BASIC"), C).arg(QStringLiteral("LOT1"), C)
            .arg(QString(), C).arg(QString(), D).arg(QString(), D).arg(QString(), D);
        for (int i = 0; i < 7; ++i)
            call.arg(QString(), C);
        call.arg(QString(), N).arg(QString(), N).arg(QString(), N).arg(QString(), N).arg(QString(), C)
            .arg(QString(), N).arg(QStringLiteral("PCS"), C).arg(90 + n % 20, N).arg(QStringLiteral("BENCH"), C)
            .arg(QStringLiteral("COUNT"), C).arg(QString(), C).arg(QStringLiteral("ADMIN"), C);
        for (int i = 0; i < 3; ++i)
            call.arg(QString(), C);
        // The record's id goes in twice, as the first argument typed N and here as the last typed
        // C.
        call.arg(QStringLiteral("Y"), C).arg(QString(), C).arg(QString(), C).arg(rec.id, C);
        auto rows = g_work->query(call);
        if (!rows || rows->isEmpty() || rows->text(0, u"SQLstatus") != u"0")
            state.SkipWithError("an adjustment was refused");
    }
}

void BM_RelocatePalletOf1000Records(benchmark::State &state)
{
    int n = 0;
    for (auto _ : state) {
        // The direction follows from n alone, so round 0 has to find the pallet in Q-02, where
        // setUpDatabase put it; round 1 takes it back from Q-03.
        const QString from = n % 2 ? QStringLiteral("Q-03") : QStringLiteral("Q-02");
        const QString to = n % 2 ? QStringLiteral("Q-02") : QStringLiteral("Q-03");
        ++n;
        auto rows = g_work->query(wms::Procedure_Call_Text(QStringLiteral("exec pallet_relocation"))
                                      .arg(QStringLiteral("WH01"), C).arg(from, C).arg(QStringLiteral("BIG0000000"), C)
                                      .arg(QStringLiteral("WH01"), C).arg(to, C).arg(QStringLiteral("BENCH"), C)
                                      .arg(QStringLiteral("ADMIN"), C).arg(QStringLiteral("Y"), C));
        if (!rows || rows->isEmpty() || rows->text(0, u"SQLstatus") != u"0")
            state.SkipWithError("the relocation was refused");
    }
}

} // namespace

BENCHMARK(BM_ItemTransfer)->Iterations(1000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StockAdjustment)->Iterations(1000)->Unit(benchmark::kMillisecond);
// An even count leaves the pallet in Q-02 again, which a repeated run needs, since n restarts at
// 0.
BENCHMARK(BM_RelocatePalletOf1000Records)->Iterations(20)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    return wms::bench::runDatabaseBenchmarks(argc, argv, g_db, g_work, setUpDatabase);
}
