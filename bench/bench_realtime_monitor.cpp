// The real-time order monitor's counts and lists on the bench data set: the
// nine stage counts ("realtime_order_check") and the new and due orders
// ("realtime_order_get") of warehouse BW01 for all clients, as one refresh
// sends them. Needs scripts/bench (its cluster and data sets).
#include "BenchDatabase.h"
#include "core/Session.h"
#include "core/SqlDatabase.h"
#include "core/SqlValue.h"
#include "core/TypeCodes.h"
#include "support/ScriptedMessages.h"
#include "support/TestDatabase.h"

#include <QApplication>

#include <benchmark/benchmark.h>

#include <map>
#include <memory>

namespace {

std::unique_ptr<wms::test::TestDatabase> g_db;
std::unique_ptr<wms::SqlDatabase> g_work;
wms::SessionData g_session;
std::map<int, std::unique_ptr<wms::test::TestDatabase>> g_sets;
using wms::TypeCode::C;

void refresh(benchmark::State &state, const char *procedure)
{
    const int scale = int(state.range(0));
    auto &set = g_sets[scale];
    if (!set)
        set = wms::bench::openDataSet(scale);
    if (!set) {
        state.SkipWithError("no bench data set");
        return;
    }
    g_work = wms::bench::workAs(*set, g_session, QStringLiteral("ADMIN"));
    const QString call = wms::Procedure_Call_Text(QString::fromLatin1(procedure))
                             .arg(QStringLiteral("BW01"), C)
                             .arg(QStringLiteral("ALL"), C)
                             .text();
    for (auto _ : state) {
        const auto rows = g_work->query(call);
        if (!rows || rows->isEmpty()) {
            state.SkipWithError("no answer");
            break;
        }
    }
}

void BM_RealtimeOrderCheck(benchmark::State &state)
{
    refresh(state, "realtime_order_check");
}

void BM_RealtimeOrderGet(benchmark::State &state)
{
    refresh(state, "realtime_order_get");
}

void scales(benchmark::internal::Benchmark *b)
{
    for (int scale : wms::bench::dataSetScales())
        b->Arg(scale);
}

} // namespace

BENCHMARK(BM_RealtimeOrderCheck)->Apply(scales)->Iterations(5)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RealtimeOrderGet)->Apply(scales)->Iterations(5)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    return wms::bench::runDatabaseBenchmarks(argc, argv, g_db, g_work, [] { return true; });
}
