// Processing a financial year of 100,000 postings: the demo company's 2026
// with 100,000 posted receivables of two GL lines each, processed through the
// call text the accounts set-up screen sends ("acc_gl_batch_update"), and
// against its reference: the same GL balances computed by one plain
// set-based statement as the database's owner, without the procedure's
// checks. Needs a running test cluster: scripts/bench starts one.
#include "core/SqlDatabase.h"
#include "core/SqlValue.h"
#include "core/TypeCodes.h"
#include "BenchDatabase.h"
#include "support/TestDatabase.h"

#include <QCoreApplication>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

std::unique_ptr<wms::test::TestDatabase> g_db;

// 100,000 journal entries of FY2026, each a debit of the receivable account
// and a credit of sales, spread over the year.
bool prepare()
{
    g_db = wms::bench::openDatabase();
    if (!g_db)
        return false;
    return g_db->adminExec(QStringLiteral(
        "set session wms.user_id = 'ADMIN';"
        "insert into acc_journal (company, fy_code, kind, doc_type, doc_no, posting_date, partner, currency, created_by) "
        "select 'VANTREL', 'FY2026', 'POST', 'DN', 'DNB' || lpad(g::text, 7, '0'), date '2026-01-01' + (g % 365), "
        "       'ACMEHOLD', 'SGD', 'BENCH' from generate_series(1, 100000) g;"
        "insert into acc_journal_line (journal_id, line_no, gl_code, trx_code, debit, credit) "
        "select j.journal_id, s.line_no, s.gl_code, 'STORAGE-PLT', s.debit, s.credit "
        "  from acc_journal j cross join lateral (values (1, '1100-AR', 10 + j.journal_id % 90, 0::numeric), "
        "       (2, '4000-SALES', 0::numeric, 10 + j.journal_id % 90)) s(line_no, gl_code, debit, credit) "
        " where j.created_by = 'BENCH';"
        "analyze acc_journal; analyze acc_journal_line;"));
}

void BM_ProcessYear100000Postings(benchmark::State &state)
{
    auto db = g_db->connectAsWorker();
    if (!g_db->signOnWorker(*db, QStringLiteral("ADMIN"), QStringLiteral("BENCH"))) {
        state.SkipWithError("ADMIN could not sign on");
        return;
    }
    const QString call = wms::Procedure_Call_Text(QStringLiteral("acc_gl_batch_update"))
                             .arg(QStringLiteral("VANTREL"), wms::TypeCode::C)
                             .arg(QStringLiteral("FY2026"), wms::TypeCode::C)
                             .arg(QStringLiteral("ADMIN"), wms::TypeCode::C);
    for (auto _ : state) {
        auto rows = db->query(call);
        if (!rows || rows->rowCount() != 1 || rows->text(0, u"SQLstatus") != QLatin1String("0")) {
            state.SkipWithError(rows && rows->rowCount() ? qPrintable(rows->text(0, u"sqlmsg")) : "no answer");
            return;
        }
    }
    state.SetItemsProcessed(state.iterations() * 100000);
}

// The reference: the year's balances replaced by one statement.
void BM_ProcessYearReference(benchmark::State &state)
{
    for (auto _ : state) {
        if (!g_db->adminExec(QStringLiteral(
                "begin;"
                "delete from acc_gl_balance where company = 'VANTREL' and fy_code = 'FY2026';"
                "insert into acc_gl_balance (company, fy_code, gl_code, opening, debit, credit, closing) "
                "select 'VANTREL', 'FY2026', s.gl_code, sum(s.o), sum(s.d), sum(s.c), sum(s.o) + sum(s.d) - sum(s.c) "
                "  from (select gl_code, amount o, 0 d, 0 c from acc_gl_opening where company = 'VANTREL' and fy_code = 'FY2026' "
                "        union all select l.gl_code, 0, l.debit, l.credit from acc_journal j "
                "          join acc_journal_line l on l.journal_id = j.journal_id "
                "         where j.company = 'VANTREL' and j.fy_code = 'FY2026') s group by s.gl_code;"
                "commit;"))) {
            state.SkipWithError("the reference failed");
            return;
        }
    }
    state.SetItemsProcessed(state.iterations() * 100000);
}

} // namespace

BENCHMARK(BM_ProcessYear100000Postings)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();
BENCHMARK(BM_ProcessYearReference)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();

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
