// The writing roads at warehouse scale, each against its floor: the same
// writes done by plain set-based SQL as the database's owner, in one
// transaction, without the procedure's checks. Each measure runs both sides
// alternately (project then floor, then the other way round) on identical
// data reset between runs, and prints the medians and their ratio, at 10x and
// 100x the demo (500 items on 50,000 or 500,000 stock records), then how each
// side grew from 10x to 100x.
//
//   release         one order of 2,000 lines (4 per item, 10 units each)
//   8 releases      eight clerks at once, each an order of 250 lines, the
//                   orders sharing items (each side's eight run together)
//
// bench_write_roads [rounds] [scales...]  (default 5 rounds, scales 10 100);
// WMS_BENCH_ONLY=text runs only the measures whose name holds the text.
// Needs a running test cluster: scripts/bench --all starts one.
#include "core/SqlDatabase.h"
#include "core/SqlValue.h"
#include "core/TypeCodes.h"
#include "support/TestDatabase.h"

#include <QCoreApplication>
#include <QFile>
#include <QHash>

#include <libpq-fe.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
using wms::TypeCode::C;

std::unique_ptr<wms::test::TestDatabase> g_db;
QString g_ownerInfo;

[[noreturn]] void fail(const QString &what)
{
    std::fprintf(stderr, "bench_write_roads: %s\n", qPrintable(what));
    g_db.reset(); // drops the bench's database
    std::_Exit(1);
}

double msSince(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

bool wanted(const std::string &measure)
{
    const QByteArray only = qgetenv("WMS_BENCH_ONLY");
    return only.isEmpty() || measure.find(only.constData()) != std::string::npos;
}

// An owner connection of this database, acting as ADMIN.
PGconn *ownerConnection()
{
    PGconn *conn = PQconnectdb((g_ownerInfo + QStringLiteral(" dbname=") + g_db->name()).toUtf8().constData());
    if (PQstatus(conn) != CONNECTION_OK)
        fail(QString::fromUtf8(PQerrorMessage(conn)));
    PGresult *r = PQexec(conn, "set wms.user_id = 'ADMIN'");
    PQclear(r);
    return conn;
}

void ownerExec(PGconn *conn, const QString &sql)
{
    PGresult *r = PQexec(conn, sql.toUtf8().constData());
    const auto status = PQresultStatus(r);
    if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK)
        fail(sql.left(100) + QStringLiteral(": ") + QString::fromUtf8(PQresultErrorMessage(r)));
    PQclear(r);
}

struct Row
{
    int scale;
    std::string measure;
    double project;
    double floor;
    double goal;
    double projectSpread[2];
    double floorSpread[2];
};
std::vector<Row> g_rows;

// Both sides `rounds` times, alternately; reset() (untimed) before every run.
void compare(int scale, const std::string &measure, int rounds, double goal, const std::function<void()> &reset,
             const std::function<void()> &project, const std::function<void()> &floor)
{
    if (!wanted(measure))
        return;
    reset(); project(); // warm caches and plans on both sides
    reset(); floor();
    std::vector<double> a, b;
    for (int i = 0; i < rounds; ++i) {
        auto runA = [&] { reset(); const auto t = Clock::now(); project(); a.push_back(msSince(t)); };
        auto runB = [&] { reset(); const auto t = Clock::now(); floor(); b.push_back(msSince(t)); };
        if (i % 2) { runB(); runA(); } else { runA(); runB(); }
    }
    const auto [amin, amax] = std::minmax_element(a.begin(), a.end());
    const auto [bmin, bmax] = std::minmax_element(b.begin(), b.end());
    g_rows.push_back({scale, measure, median(a), median(b), goal, {*amin, *amax}, {*bmin, *bmax}});
    std::fprintf(stderr, "  %dx %s: %.1f / %.1f ms\n", scale, measure.c_str(), median(a), median(b));
}

// The data set at `scale` times the demo: 500 items BW0001.. of ACME, each on
// scale * 10 stock records of 100 units in WH01's locations, received an hour
// apart (the rotation order); orders in data entry as given, back orders kept.
void makeStock(int scale)
{
    const int records = scale * 10;
    PGconn *conn = ownerConnection();
    ownerExec(conn, QStringLiteral(
        "insert into product_master (client, item_no, description) "
        "select 'ACME', 'BW' || lpad(g::text, 4, '0'), 'Write bench item' from generate_series(1, 500) g;"
        "insert into product_uom (client, item_no, packing, pkg_qty, uom, seq_no) "
        "select 'ACME', 'BW' || lpad(g::text, 4, '0'), 'EA', 1, 'EA', 1 from generate_series(1, 500) g;"
        "insert into stock (warehouse, location, client, item_no, grade, packing, qty, stock_status, received_at) "
        "select 'WH01', l.places[1 + (g * 7 + r) % array_length(l.places, 1)], 'ACME', 'BW' || lpad(g::text, 4, '0'), "
        "       'A', 'EA', 100, 'AVAIL', timestamptz '2026-01-01' + (r || ' hours')::interval "
        "from (select array_agg(location order by location) as places from location where warehouse = 'WH01' "
        "       and coalesce(pick_hold, 'N') <> 'Y' and status = 'AVAIL') l, "
        "     generate_series(1, 500) g, generate_series(1, %1) r")
                        .arg(records));
    for (const char *settle : {"vacuum analyze stock", "vacuum analyze product_master", "checkpoint"})
        ownerExec(conn, QString::fromLatin1(settle));
    PQfinish(conn);
}

// An order of `lines` lines of 10 units, line g asking for item
// (first + g * step) % 500.
QString orderSql(const QString &order, int lines, int first, int step)
{
    return QStringLiteral(
               "insert into sales_order_master (client, order_no, customer, status, warehouse, backorder, full_pick_flag) "
               "values ('ACME', '%1', 'FAIRMART', 'DATA ENTRY', 'WH01', 'Y', 'N');"
               "insert into sales_order_line (client, order_no, line_no, item_no, uom, qty_ordered, status) "
               "select 'ACME', '%1', g, 'BW' || lpad((1 + (%3 + g * %4) % 500)::text, 4, '0'), 'EA', 10, 'WAITING' "
               "from generate_series(1, %2) g;")
        .arg(order).arg(lines).arg(first).arg(step);
}

// Every order of the bench back in data entry, nothing reserved.
void resetOrders(PGconn *conn)
{
    ownerExec(conn, QStringLiteral(
        "delete from sales_order_allocation where client = 'ACME' and order_no like 'BW%';"
        "update stock set qty_reserved = 0 where qty_reserved <> 0 and client = 'ACME' and item_no like 'BW%';"
        "update sales_order_line set qty_allocated = 0, qty_backorder = 0, qty_short = 0, status = 'WAITING' "
        " where client = 'ACME' and order_no like 'BW%' and status <> 'WAITING';"
        "update sales_order_master set status = 'DATA ENTRY', released_at = null "
        " where client = 'ACME' and order_no like 'BW%' and status <> 'DATA ENTRY'"));
    for (const char *settle : {"vacuum stock", "vacuum sales_order_line", "vacuum sales_order_allocation"})
        ownerExec(conn, QString::fromLatin1(settle));
}

// The release's floor: the order's open lines take the items' free records
// in rotation order (each line the stretch of the item's free stock that its
// place among the item's lines covers), written with one statement each.
QString releaseFloorSql(const QString &order)
{
    return QStringLiteral(
               "begin;"
               "with l as (select l.line_no, l.item_no, l.qty_ordered - l.qty_allocated - l.qty_short as need "
               "             from sales_order_line l where l.client = 'ACME' and l.order_no = '%1' "
               "              and l.status not in ('CANCELLED', 'CLOSED') and l.qty_ordered - l.qty_allocated - l.qty_short > 0),"
               " lc as (select l.*, sum(l.need) over (partition by l.item_no order by l.line_no) - l.need as lo from l),"
               " r as (select s.stock_id, s.item_no, s.qty - s.qty_reserved as free, "
               "              sum(s.qty - s.qty_reserved) over (partition by s.item_no order by s.expiry_date nulls last, "
               "                  coalesce(s.receipt_date, s.received_at::date), s.received_at, s.stock_id) "
               "              - (s.qty - s.qty_reserved) as so "
               "         from stock s left join location loc on loc.warehouse = s.warehouse and loc.location = s.location "
               "        where s.client = 'ACME' and s.item_no in (select item_no from l) and s.warehouse = 'WH01' "
               "          and s.stock_status = 'AVAIL' and s.qty > s.qty_reserved and coalesce(loc.pick_hold, 'N') <> 'Y'),"
               " a as materialized (select lc.line_no, r.stock_id, "
               "          least(lc.lo + lc.need, r.so + r.free) - greatest(lc.lo, r.so) as qty "
               "     from lc join r on r.item_no = lc.item_no and r.so < lc.lo + lc.need and lc.lo < r.so + r.free),"
               " k as (select s.stock_id from stock s where s.stock_id in (select a.stock_id from a) "
               "        order by s.stock_id for update),"
               " ins as (insert into sales_order_allocation (client, order_no, line_no, stock_id, qty, status, created_by) "
               "         select 'ACME', '%1', a.line_no, a.stock_id, a.qty, 'ALLOCATED', 'ADMIN' from a),"
               " st as (update stock s set qty_reserved = s.qty_reserved + t.qty, updated_by = 'ADMIN', updated_at = now() "
               "         from (select a.stock_id, sum(a.qty) as qty from a group by a.stock_id) t join k using (stock_id) "
               "        where s.stock_id = t.stock_id),"
               " ln as (update sales_order_line x set qty_allocated = x.qty_allocated + coalesce(t.qty, 0), "
               "               qty_backorder = l.need - coalesce(t.qty, 0), "
               "               status = case when l.need > coalesce(t.qty, 0) then 'BACKORDER' else 'ALLOCATED' end, "
               "               updated_by = 'ADMIN', updated_at = now() "
               "          from l left join (select a.line_no, sum(a.qty) as qty from a group by a.line_no) t using (line_no) "
               "         where x.client = 'ACME' and x.order_no = '%1' and x.line_no = l.line_no)"
               "update sales_order_master set status = 'WAITING', released_at = now(), updated_by = 'ADMIN', "
               "       updated_at = now() where client = 'ACME' and order_no = '%1';"
               "commit")
        .arg(order);
}

QString releaseCall(const QString &order)
{
    return wms::Procedure_Call_Text(QStringLiteral("release_sales_order"))
        .arg(QStringLiteral("ACME"), C).arg(QStringLiteral("FAIRMART"), C).arg(order, C).text();
}

bool released(const std::optional<wms::ResultSet> &rows)
{
    const bool ok = rows && !rows->isEmpty() && rows->text(0, u"SQLstatus") == u"0";
    if (!ok)
        std::fprintf(stderr, "release: %s\n",
                     rows && !rows->isEmpty() ? qPrintable(rows->text(0, u"sqlmsg") + u' ' + rows->text(0, u"sqlmsg2"))
                                              : "no answer");
    return ok;
}

// Checks after a run: every record holds what its allocations took, never more than it has.
void checkBalanced(PGconn *conn, const char *what)
{
    PGresult *r = PQexec(conn,
                         "select count(*) from stock s where s.client = 'ACME' and s.item_no like 'BW%' "
                         "and (s.qty_reserved > s.qty or s.qty_reserved <> (select coalesce(sum(a.qty), 0) "
                         "from sales_order_allocation a where a.stock_id = s.stock_id))");
    const bool ok = PQresultStatus(r) == PGRES_TUPLES_OK && QByteArray(PQgetvalue(r, 0, 0)) == "0";
    PQclear(r);
    if (!ok)
        fail(QStringLiteral("%1: the reservations are not the allocations").arg(QLatin1String(what)));
}

void runScale(int scale, int rounds)
{
    g_db = std::make_unique<wms::test::TestDatabase>();
    if (!g_db->isValid())
        fail(g_db->error());
    std::fprintf(stderr, "%dx: making the data set\n", scale);
    makeStock(scale);
    PGconn *owner = ownerConnection();
    // One order of 2,000 lines for each side, eight of 250 for each side.
    ownerExec(owner, orderSql(QStringLiteral("BWP"), 2000, 0, 1) + orderSql(QStringLiteral("BWF"), 2000, 0, 1));
    for (int i = 0; i < 8; ++i)
        ownerExec(owner, orderSql(QStringLiteral("BWP%1").arg(i), 250, i * 37, 1)
                             + orderSql(QStringLiteral("BWF%1").arg(i), 250, i * 37, 1));
    for (const char *settle : {"vacuum analyze sales_order_line", "vacuum analyze sales_order_master"})
        ownerExec(owner, QString::fromLatin1(settle));

    auto work = g_db->connectAsWorker();
    if (!work || !work->isOpen())
        fail(QStringLiteral("no working connection"));

    compare(scale, "release of 2,000 lines", rounds, 2.0, [&] { resetOrders(owner); },
            [&] {
                if (!released(work->query(releaseCall(QStringLiteral("BWP")))))
                    fail(QStringLiteral("the release was refused"));
                checkBalanced(owner, "release");
            },
            [&] { ownerExec(owner, releaseFloorSql(QStringLiteral("BWF"))); });

    // Eight clerks, each on a connection of its own, signed on.
    const wms::ConnectionSettings settings = g_db->workSettings();
    std::vector<std::unique_ptr<wms::SqlDatabase>> clerks;
    std::vector<PGconn *> owners;
    for (int i = 0; i < 8; ++i) {
        auto c = std::make_unique<wms::SqlDatabase>(settings);
        const QString key = g_db->openTestSession(i % 2 ? QStringLiteral("CLERK1") : QStringLiteral("CLERK2"),
                                                  QStringLiteral("BENCH%1").arg(i), false);
        if (!c->open() || !wms::test::TestDatabase::presentSessionKey(*c, key))
            fail(QStringLiteral("a clerk could not sign on"));
        clerks.push_back(std::move(c));
        owners.push_back(ownerConnection());
    }
    const auto together = [&](const std::function<bool(int)> &one) {
        std::atomic<int> failed{0};
        std::vector<std::thread> threads;
        for (int i = 0; i < 8; ++i)
            threads.emplace_back([&, i] { if (!one(i)) ++failed; });
        for (auto &t : threads)
            t.join();
        if (failed)
            fail(QStringLiteral("a release at once failed"));
    };
    compare(scale, "8 releases of 250 lines at once", rounds, 2.5, [&] { resetOrders(owner); },
            [&] {
                together([&](int i) { return released(clerks[i]->query(releaseCall(QStringLiteral("BWP%1").arg(i)))); });
                checkBalanced(owner, "8 releases");
            },
            [&] {
                together([&](int i) {
                    PGresult *r = PQexec(owners[i], releaseFloorSql(QStringLiteral("BWF%1").arg(i)).toUtf8().constData());
                    const bool ok = PQresultStatus(r) == PGRES_COMMAND_OK;
                    if (!ok)
                        std::fprintf(stderr, "floor: %s\n", PQresultErrorMessage(r));
                    PQclear(r);
                    return ok;
                });
            });

    for (PGconn *c : owners)
        PQfinish(c);
    clerks.clear();
    work.reset();
    PQfinish(owner);
    g_db.reset();
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
    std::vector<int> scales;
    for (int i = 2; i < argc; ++i)
        scales.push_back(std::max(1, std::atoi(argv[i])));
    if (scales.empty())
        scales = {10, 100};

    // The set-based floors run as the owner (the cluster's socket and admin login).
    QFile info(qEnvironmentVariable("WMS_TEST_DB_INFO"));
    if (!info.open(QIODevice::ReadOnly))
        fail(QStringLiteral("no cluster information (WMS_TEST_DB_INFO)"));
    QHash<QString, QString> facts;
    for (const QByteArray &line : info.readAll().split('\n'))
        if (const int eq = line.indexOf('='); eq > 0)
            facts.insert(QString::fromUtf8(line.left(eq)), QString::fromUtf8(line.mid(eq + 1)));
    g_ownerInfo = QStringLiteral("host=%1 port=%2 user=%3")
                      .arg(facts.value(QStringLiteral("SOCKET")), facts.value(QStringLiteral("PORT")),
                           facts.value(QStringLiteral("ADMIN_USER")));

    for (int scale : scales)
        runScale(scale, rounds);

    std::printf("\n| data | measure | project | floor | ratio | goal | project range | floor range |\n"
                "|---|---|---|---|---|---|---|---|\n");
    bool allMet = true;
    for (const Row &r : g_rows) {
        const double ratio = r.project / r.floor;
        const bool met = ratio <= r.goal;
        allMet = allMet && met;
        std::printf("| %dx | %s | %.1f ms | %.1f ms | %.2fx | <= %.1fx%s | %.1f-%.1f | %.1f-%.1f |\n", r.scale,
                    r.measure.c_str(), r.project, r.floor, ratio, r.goal, met ? "" : " (not met)", r.projectSpread[0],
                    r.projectSpread[1], r.floorSpread[0], r.floorSpread[1]);
    }
    // Growth from the smallest to the largest scale, each side against itself.
    std::map<std::string, std::vector<const Row *>> byMeasure;
    for (const Row &r : g_rows)
        byMeasure[r.measure].push_back(&r);
    std::printf("\n| measure | growth | project grew | floor grew | goal |\n|---|---|---|---|---|\n");
    for (const auto &[measure, rows] : byMeasure) {
        if (rows.size() < 2)
            continue;
        const Row &lo = *rows.front();
        const Row &hi = *rows.back();
        const double pg = hi.project / lo.project;
        const double fg = hi.floor / lo.floor;
        const bool met = pg <= fg * 1.1; // within the runs' spread
        allMet = allMet && met;
        std::printf("| %s | %dx to %dx | %.2fx | %.2fx | no faster than the floor%s |\n", measure.c_str(), lo.scale,
                    hi.scale, pg, fg, met ? "" : " (not met)");
    }
    std::printf("\n%s\n", allMet ? "Every goal met." : "Some goals not met.");
    return 0;
}
