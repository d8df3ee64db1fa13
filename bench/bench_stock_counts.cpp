// Stock counts at size: setting up a stocktake over 200,000 stock records
// (20,000 pallets of ten records of one item), and posting a stocktake of
// 50,000 counted lines, each a variance (5,000 pallets of ten records of a
// second item). Setting-up is followed by a cancel and a posting by its
// reversal, both outside the timing, so that every round starts alike.
// Every step asks for an approval, recorded (untimed) before it as the
// count screen records it. Needs a running test cluster: scripts/bench
// starts one.
#include "core/Session.h"
#include "core/SqlDatabase.h"
#include "core/SqlValue.h"
#include "core/TypeCodes.h"
#include "support/Approvals.h"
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
using wms::TypeCode::C;

bool setUpDatabase()
{
    g_db = wms::bench::openDatabase();
    if (!g_db)
        return false;
    g_db->adminExec(QStringLiteral(
        "insert into pallet (pallet_no, warehouse, location, client) "
        "select 'S' || lpad(g::text, 9, '0') || '0', 'WH02', 'F-' || lpad((1 + g % 20)::text, 3, '0'), 'CORAL' "
        "from generate_series(1, 25000) g;"
        "insert into stock (warehouse, location, pallet_no, client, item_no, grade, lot_no, packing, qty) "
        "select p.warehouse, p.location, p.pallet_no, 'CORAL', "
        "       case when p.pallet_no <= 'S0000200000' then 'TEE-BASIC' else 'CAP-BASIC' end, 'A', 'LOT' || l, 'PCS', 100 "
        "from pallet p cross join generate_series(1, 10) l where p.pallet_no like 'S%';"
        "analyze pallet; analyze stock"));
    g_work = wms::bench::workAs(*g_db, g_session, QStringLiteral("ADMIN"));
    return true;
}

// A stocktake of the item in WH02; answers its reference, empty when refused.
QString setUp(const QString &item)
{
    wms::Procedure_Call_Text call(QStringLiteral("create_stocktake2"));
    call.arg(QStringLiteral("CORAL"), C).arg(QString(), C).arg(item, C);
    for (int i = 0; i < 4; ++i)
        call.arg(QString(), C);
    call.arg(QStringLiteral("WH02"), C).arg(QString(), C).arg(QStringLiteral("F-%"), C)
        .arg(QStringLiteral("ADMIN"), C).arg(QString(), C).arg(QStringLiteral("N"), C);
    auto rows = g_work->query(call);
    if (!rows || rows->isEmpty() || rows->text(0, u"SQLstatus") != u"0")
        return {};
    return rows->text(0, u"stocktake_ref");
}

// An approval of the signed-on user's next step, as the count screen
// records it before the call; false when refused.
bool approve(const char *action)
{
    return wms::test::authoriseAction(QStringLiteral("SUPER1"), QStringLiteral("super1-demo"), QStringLiteral("ADMIN"),
                                      QString::fromLatin1(action)) == 0;
}

bool answeredZero(const QString &call)
{
    auto rows = g_work->query(call);
    return rows && !rows->isEmpty() && rows->text(0, u"SQLstatus") == u"0";
}

void BM_SetUpStocktakeOf200000Records(benchmark::State &state)
{
    for (auto _ : state) {
        state.PauseTiming();
        if (!approve("Initialise Stock Count."))
            state.SkipWithError("the approval was refused");
        state.ResumeTiming();
        const QString ref = setUp(QStringLiteral("TEE-BASIC"));
        state.PauseTiming();
        if (ref.isEmpty() || !approve("Cancel Stock Count.") || !answeredZero(wms::Procedure_Call_Text(QStringLiteral("cancel_stocktake"))
                                               .arg(QStringLiteral("CORAL"), C).arg(ref, C)
                                               .arg(QStringLiteral("ADMIN"), C)))
            state.SkipWithError("the stocktake was refused");
        state.ResumeTiming();
    }
}

void BM_PostStocktakeOf50000Variances(benchmark::State &state)
{
    for (auto _ : state) {
        state.PauseTiming();
        const QString ref = approve("Initialise Stock Count.") ? setUp(QStringLiteral("CAP-BASIC")) : QString();
        g_db->adminExec(QStringLiteral("update stock_count_line set count_qty = system_qty - 1, count_no = 1 "
                                       "where stocktake_ref = '%1'").arg(ref));
        if (!approve("Post / Close Stock Count."))
            state.SkipWithError("the approval was refused");
        state.ResumeTiming();
        const bool posted = answeredZero(wms::Procedure_Call_Text(QStringLiteral("update_stock_variance"))
                                             .arg(QStringLiteral("CORAL"), C).arg(ref, C)
                                             .arg(QStringLiteral("ADMIN"), C));
        state.PauseTiming();
        if (ref.isEmpty() || !posted || !approve("Reverse Stocktake Posting.")
            || !answeredZero(wms::Procedure_Call_Text(QStringLiteral("stocktake_posting_reverse"))
                                 .arg(QStringLiteral("ADMIN"), C).arg(QStringLiteral("CORAL"), C).arg(ref, C)))
            state.SkipWithError("the posting was refused");
        state.ResumeTiming();
    }
}

} // namespace

BENCHMARK(BM_SetUpStocktakeOf200000Records)->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PostStocktakeOf50000Variances)->Iterations(3)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    return wms::bench::runDatabaseBenchmarks(argc, argv, g_db, g_work, setUpDatabase);
}
