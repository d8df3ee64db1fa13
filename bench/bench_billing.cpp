// A month of billing at warehouse scale: storage of 10,000 pallets held over
// November and the handling of 100,000 delivery order lines of the month,
// each computed into a billing reference through the call texts the billable
// activity screen sends. Needs a running test cluster: scripts/bench starts one.
#include "core/SqlDatabase.h"
#include "core/SqlValue.h"
#include "core/TypeCodes.h"
#include "BenchDatabase.h"
#include "support/TestDatabase.h"

#include <QCoreApplication>
#include <QDate>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

// Times one database call, acc_billable_service_calculate, for storage and then for handling. main
// has prepare open the database and load a client of its own, and both measures then share g_db
// and run through computeMonth, differing only in the service type they pass. Each timed pass
// starts from a client without billing references, because forgetMonth removes them while the
// clock is stopped.
std::unique_ptr<wms::test::TestDatabase> g_db;

// A client with ACME's quotation lines, 10,000 pallets received between
// 1 October and 29 November, and 10,000 delivery orders of ten lines each
// delivered in November.
bool prepare()
{
    g_db = wms::bench::openDatabase();
    if (!g_db)
        return false;
    // QT-BENCH copies the lines and rates of QT-ACME-01, so that quotation must already be in the
    // database. Pallet 1 becomes Q0000000010, received on 2 October (1 October plus 1 % 60);
    // pallet 59 arrives on 29 November and pallet 60 on 1 October again. Order 29 is delivered on
    // 30 November, order 30 on the 1st. The closing analyze gives the planner statistics on the
    // rows just loaded.
    return g_db->adminExec(QStringLiteral(
        "set session wms.user_id = 'ADMIN';"
        "insert into client_master (client, client_name, company) values ('BENCHBILL', 'Billing bench', 'VANTREL');"
        "insert into product_master (client, item_no, description) values ('BENCHBILL', 'BOX', 'Box');"
        "insert into acc_service_quotation (company, quotation_no, client, valid_from, valid_till, status, currency, min_total) "
        "  values ('VANTREL', 'QT-BENCH', 'BENCHBILL', date '2026-01-01', date '2026-12-31', 'ACTIVE', 'SGD', null);"
        "insert into acc_service_quotation_detail (company, quotation_no, line_no, client, billing_group, bill_code, description, "
        "  bill_type, billing_period, billing_method, billing_uom, min_charge, free_method, free_period, billing_factor, whse_task, "
        "  trx_date_type, prorate_method) "
        "select company, 'QT-BENCH', line_no, 'BENCHBILL', billing_group, bill_code, description, bill_type, billing_period, "
        "  billing_method, billing_uom, min_charge, free_method, free_period, billing_factor, whse_task, trx_date_type, prorate_method "
        "  from acc_service_quotation_detail where quotation_no = 'QT-ACME-01';"
        "insert into acc_service_quotation_rate (company, quotation_no, line_no, grade_type, order_type, range_from, range_to, "
        "  unit_rate, fixed_amount) "
        "select company, 'QT-BENCH', line_no, grade_type, order_type, range_from, range_to, unit_rate, fixed_amount "
        "  from acc_service_quotation_rate where quotation_no = 'QT-ACME-01';"
        "insert into pallet (pallet_no, warehouse, location, client, status) "
        "select 'Q' || lpad(g::text, 9, '0') || '0', 'WH01', 'A01-01-1', 'BENCHBILL', 'ACTIVE' from generate_series(1, 10000) g;"
        "insert into stock (warehouse, location, pallet_no, client, item_no, grade, receipt_date, packing, qty, stock_status) "
        "select 'WH01', 'A01-01-1', 'Q' || lpad(g::text, 9, '0') || '0', 'BENCHBILL', 'BOX', 'A', "
        "       date '2026-10-01' + (g % 60), 'EA', 10, 'AVAIL' from generate_series(1, 10000) g;"
        "insert into delivery_order (delivery_order_no, client, order_no, delivery_date, status) "
        "select 'DOB' || lpad(g::text, 7, '0'), 'BENCHBILL', null, date '2026-11-01' + (g % 30), 'DELIVERED' "
        "  from generate_series(1, 10000) g;"
        "insert into delivery_order_line (delivery_order_no, line_no, item_no, uom, qty) "
        "select 'DOB' || lpad(g::text, 7, '0'), l, 'BOX', 'EA', 5 from generate_series(1, 10000) g, generate_series(1, 10) l;"
        "analyze stock; analyze delivery_order; analyze delivery_order_line;"));
}

// Deletes the client's references whatever their service type or month, so neither an earlier pass
// nor the other measure leaves any behind.
bool forgetMonth()
{
    return g_db->adminExec(QStringLiteral("delete from acc_billing_reference where client = 'BENCHBILL'"));
}

void computeMonth(benchmark::State &state, const char *serviceType)
{
    auto db = g_db->connectAsWorker();
    if (!g_db->signOnWorker(*db, QStringLiteral("ADMIN"), QStringLiteral("BENCH"))) {
        state.SkipWithError("ADMIN could not sign on");
        return;
    }
    // Built once, as each pass sends the same text; the two dates enclose the month in which
    // prepare delivers its orders.
    const QString call = wms::Procedure_Call_Text(QStringLiteral("acc_billable_service_calculate"))
                             .arg(QStringLiteral("BENCHBILL"), wms::TypeCode::C)
                             .arg(QString(), wms::TypeCode::C)
                             .arg(QString::fromLatin1(serviceType), wms::TypeCode::C)
                             .arg(QDate(2026, 11, 1), wms::TypeCode::DATE)
                             .arg(QDate(2026, 11, 30), wms::TypeCode::DATE)
                             .arg(QStringLiteral("ADMIN"), wms::TypeCode::C);
    for (auto _ : state) {
        // Keeps the delete off the clock, so the time covers the call and the check of its answer.
        state.PauseTiming();
        if (!forgetMonth()) {
            state.SkipWithError("the month could not be forgotten");
            return;
        }
        state.ResumeTiming();
        auto rows = db->query(call);
        // Success is exactly one row with SQLstatus 0. Otherwise the first row's sqlmsg becomes
        // the error, or "no answer" if there is no row. The return is needed because SkipWithError
        // does not leave the loop by itself.
        if (!rows || rows->rowCount() != 1 || rows->text(0, u"SQLstatus") != QLatin1String("0")) {
            state.SkipWithError(rows && rows->rowCount() ? qPrintable(rows->text(0, u"sqlmsg")) : "no answer");
            return;
        }
    }
}

void BM_StorageMonth10000Pallets(benchmark::State &state)
{
    computeMonth(state, "STORAGE");
    // Counts the pallets loaded, not the references written: three passes make 30,000 items.
    state.SetItemsProcessed(state.iterations() * 10000);
}

void BM_HandlingMonth100000Lines(benchmark::State &state)
{
    computeMonth(state, "SYSTEM");
    state.SetItemsProcessed(state.iterations() * 100000);
}

} // namespace

// Real time is the measure because the server does the computing, which this process's CPU time
// would not show.
BENCHMARK(BM_StorageMonth10000Pallets)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
BENCHMARK(BM_HandlingMonth100000Lines)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (!prepare())
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    // As a global, g_db would otherwise be destroyed only after main has returned and app is gone.
    g_db.reset();
    benchmark::Shutdown();
    return 0;
}
