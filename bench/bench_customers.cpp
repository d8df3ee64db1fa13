// The customer screen among 100,000 customers of one client (two delivery
// addresses each): the list of one code prefix filled into the list grid, and
// one customer read with its address list and first address.
// Needs a running test cluster: scripts/bench starts one.
#include "pickers/GridFill.h"

#include "core/FlexGrid.h"
#include "core/Session.h"
#include "core/SqlDatabase.h"
#include "core/SqlValue.h"
#include "support/ScriptedMessages.h"
#include "BenchDatabase.h"
#include "support/TestDatabase.h"

#include <QApplication>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>

namespace {

// Measures two reads of customer data on a database that setUpDatabase fills once: a long list
// loaded into a visible grid, and three small queries for a single customer. The codes are made by
// a formula in SQL, and the second measure repeats that formula in C++ to name customers that
// exist, so the two must change together. The single reads go through g_work, the connection
// setUpDatabase opens after loading the rows.
constexpr int kCustomers = 100000;
std::unique_ptr<wms::test::TestDatabase> g_db;
std::unique_ptr<wms::SqlDatabase> g_work;
wms::SessionData g_session;

// Customer 1 gets the code B0000001 (1 % 26 picks the second letter), with the addresses B0000001
// and B0000001-2. Only codes of one letter and seven digits are given addresses. The space after
// each modulo sign matters: arg() would take %26 for a place marker, as it does %1.
bool setUpDatabase()
{
    g_db = wms::bench::openDatabase();
    if (!g_db)
        return false;
    // Codes spread over the letters, as a prefix grid lists them.
    g_db->adminExec(QStringLiteral(
        "insert into customer_master (client, customer, customer_name, street, town, country, post_code, status) "
        "select 'ACME', chr(65 + g % 26) || lpad(g::text, 7, '0'), 'Customer ' || g, g || ' Bench Road', 'Singapore', "
        "'SG', lpad((g % 999999)::text, 6, '0'), case when g % 50 = 0 then 'INACTIVE' else 'ACTIVE' end "
        "from generate_series(1, %1) g;"
        "insert into customer_delivery (client, customer, delivery, delivery_name, street, town, country, post_code) "
        "select m.client, m.customer, m.customer || d.suffix, m.customer_name, m.street, m.town, m.country, m.post_code "
        "from customer_master m cross join (values (''), ('-2')) d(suffix) "
        "where m.client = 'ACME' and m.customer ~ '^[A-Z][0-9]{7}$';"
        "analyze customer_master; analyze customer_delivery").arg(kCustomers));
    g_work = wms::bench::workAs(*g_db, g_session, QStringLiteral("BENCH"), QStringLiteral("STORE"));
    return true;
}

const QString C = QStringLiteral("C");

void BM_CustomerPrefixList(benchmark::State &state)
{
    wms::FlexGrid grid;
    grid.resize(800, 600);
    // The grid is shown so that the view is a visible one while it is filled.
    grid.show();
    grid.setCols(42);
    grid.setRows(1);
    const QString sql = wms::Procedure_Call_Text(QStringLiteral("get_customer_info"))
                            .arg(QStringLiteral("ACME"), C)
                            .arg(QStringLiteral("K%"), C)
                            .arg(QString(), C)
                            .arg(QString(), C)
                            .arg(QStringLiteral("CUSTPROFILER1"), C);
    for (auto _ : state) {
        wms::Load_Grid(&grid, sql);
        // K stands for the numbers with g % 26 = 10, which makes 3,846 customers, 154 of them
        // INACTIVE, so 3,000 rows are reached with or without those.
        if (grid.Rows() < 3000)
            state.SkipWithError("the prefix list is too short");
    }
    state.counters["rows"] = grid.Rows() - 1;
}

void BM_OneCustomerWithAddresses(benchmark::State &state)
{
    int n = 0;
    for (auto _ : state) {
        // Steps 7,919 customers at a time, so that passes in a row do not read neighbours: first
        // 1, then 7920, then 15839. Number 7920 gives Q0007920, as 7920 % 26 is 16.
        const int g = 1 + (n++ * 7919) % kCustomers;
        const QString code = QChar(u'A' + g % 26) + QString::number(g).rightJustified(7, u'0');
        auto customer = g_work->query(wms::Procedure_Call_Text(QStringLiteral("exec get_customer_info"))
                                          .arg(QStringLiteral("ACME"), C)
                                          .arg(code, C));
        // With no address code the answer must hold both of the customer's addresses.
        auto list = g_work->query(wms::Procedure_Call_Text(QStringLiteral("get_customer_delivery"))
                                      .arg(QStringLiteral("ACME"), C)
                                      .arg(code, C)
                                      .arg(QString(), C)
                                      .arg(QStringLiteral("CUSTPROFILER2"), C));
        // The first address has the customer's own code, so code is passed twice and one row must
        // come back.
        auto address = g_work->query(wms::Procedure_Call_Text(QStringLiteral("get_customer_delivery"))
                                         .arg(QStringLiteral("ACME"), C)
                                         .arg(code, C)
                                         .arg(code, C));
        if (!customer || customer->rowCount() != 1 || !list || list->rowCount() != 2 || !address
            || address->rowCount() != 1)
            state.SkipWithError("the customer or its addresses were not found");
    }
}

} // namespace

BENCHMARK(BM_CustomerPrefixList)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OneCustomerWithAddresses)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    // The two holders are still empty here; unique_ptr cannot be copied, so the helper works on
    // these globals themselves.
    return wms::bench::runDatabaseBenchmarks(argc, argv, g_db, g_work, setUpDatabase);
}
