// The writing roads at warehouse scale, each against its floor: the same
// writes done by plain set-based SQL as the database's owner, in one
// transaction, without the procedure's checks. Each measure runs both sides
// alternately (project then floor, then the other way round) on identical
// documents of the bench data set (docs/performance.md, "Bench data set"),
// put back between runs, and prints the medians and their ratio at each
// scale, then how each side grew from the smallest scale to the largest.
//
//   release         BNSO-REL1 (2,000 lines over 200 items; the floor
//                   releases its twin BNSO-REL2)
//   8 releases      eight clerks at once, each one of BNSO-C1..8 (250 lines
//                   over shared items; the floor's eight are copies)
//   check-in        BNRC-BIG (2,000 lines on 400 pallets, system putaway):
//                   each pallet at the station with a putaway task to a free
//                   location, its stock and journal written
//   count posting   BNST-BIG (every record of a tenth of the items counted,
//                   every tenth one short): the approval taken, the variances
//                   to the stock, the journal and the count lines
//   pick generation BNSO-BIG (2,000 allocated lines): one works order, a
//                   pick task per allocation in location order, the
//                   allocations, lines and order picking
//   delivery orders BNLOAD (every picked open order, its pallet marked): a
//                   delivery order per order, its lines, the records out of
//                   stock with their journal, the pallets, lines, orders and
//                   load marked; both sides run in a transaction that is
//                   rolled back (untimed) instead of put back by hand
//   client delete   delete_client of a client that nothing names (BNDEL1)
//                   against the plain delete of its twin's row (BNDEL2), the
//                   database's keys checked as for any delete
//   item delete     delete_product of an item of ACME that nothing names
//                   (BNDEL-ITEM1) against the plain delete of its twin's row
//   customer and location delete
//                   delete_customer of a customer of ACME (BNDEL-CUST1) and
//                   delete_location of a location of BW01 (BNDEL-LOC1) that
//                   nothing names, each against the plain delete of its twin
//   the location holds
//                   pick generation of BNSO-BIG against the same call with
//                   the holds of the tasks' and works order's locations
//                   (their insert triggers) disabled: goal 1.1x
//
// bench_write_roads [rounds] (default 5) at the scales of WMS_BENCH_SCALES;
// WMS_BENCH_ONLY=text runs only the measures whose name holds the text.
// Needs the cluster and data sets scripts/bench --all makes.
#include "BenchCompare.h"
#include "BenchDatabase.h"
#include "core/SqlDatabase.h"
#include "core/SqlValue.h"
#include "core/TypeCodes.h"
#include "support/TestDatabase.h"

#include <QCoreApplication>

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

using namespace wms::bench;
using wms::TypeCode::C;

std::unique_ptr<wms::test::TestDatabase> g_db;

struct Measure
{
    int scale;
    std::string measure;
    double project, floor, goal, low, high; // low, high: the ratio's spread over the rounds
};
std::vector<Measure> g_measures;

// Runs of each side before the timed rounds.
constexpr int kWarmUps = 6;
constexpr int kShortRoundsFactor = 5;

// Both sides `rounds` times, alternately, each run after reset() (untimed);
// check() (untimed) after every run of the project.
void compareFromReset(int scale, const std::string &measure, int rounds, double goal, const std::function<void()> &reset,
                      const std::function<void()> &project, const std::function<void()> &floor,
                      const std::function<void()> &check = [] {}, const std::function<void()> &floorReset = {})
{
    // the floor's own reset, where it differs from the project's
    const std::function<void()> &resetFloor = floorReset ? floorReset : reset;
    if (!wanted(measure))
        return;
    // Warm caches and plans on both sides, past the calls after which the
    // server keeps a procedure's statements' plans for the session (its
    // sixth): what a clerk meets after a few documents is what is timed.
    for (int i = 0; i < kWarmUps; ++i) {
        reset(); project(); check();
        resetFloor(); floor();
    }
    // A side of a few milliseconds (a master's delete) runs five times the
    // rounds: on a busy machine one round's ratio ranged 0.1x-25x and the
    // median of 21 moved by more than a change of the call.
    const int runs = measure.rfind("delete of", 0) == 0 ? rounds * kShortRoundsFactor : rounds;
    std::vector<double> a, b, ratio;
    for (int i = 0; i < runs; ++i) {
        double ta = 0, tb = 0;
        auto runA = [&] { reset(); const auto t = Clock::now(); project(); ta = msSince(t); check(); };
        auto runB = [&] { resetFloor(); const auto t = Clock::now(); floor(); tb = msSince(t); };
        if (i % 2) { runB(); runA(); } else { runA(); runB(); }
        a.push_back(ta);
        b.push_back(tb);
        ratio.push_back(ta / tb);
    }
    const auto [lo, hi] = std::minmax_element(ratio.begin(), ratio.end());
    g_measures.push_back({scale, measure, median(a), median(b), goal, *lo, *hi});
    std::fprintf(stderr, "  %dx %s: %.1f / %.1f ms\n", scale, measure.c_str(), median(a), median(b));
}

// The release orders of both sides: BNSO-REL1 and its twin BNSO-REL2, the
// eight BNSO-C1..8 and their copies BNSO-F1..8.
const char *const kReleaseOrders = "('BNSO-REL1', 'BNSO-REL2', 'BNSO-C1', 'BNSO-C2', 'BNSO-C3', 'BNSO-C4', 'BNSO-C5', "
                                   "'BNSO-C6', 'BNSO-C7', 'BNSO-C8', 'BNSO-F1', 'BNSO-F2', 'BNSO-F3', 'BNSO-F4', "
                                   "'BNSO-F5', 'BNSO-F6', 'BNSO-F7', 'BNSO-F8')";

void copyConcurrentOrders(PGconn *conn)
{
    command(conn, "insert into sales_order_master (client, order_no, customer, status, warehouse, backorder, "
                  "full_pick_flag, created_by) "
                  "select client, 'BNSO-F' || substr(order_no, 7), customer, status, warehouse, backorder, "
                  "full_pick_flag, created_by from sales_order_master where client = 'ACME' and order_no like 'BNSO-C_'");
    command(conn, "insert into sales_order_line (client, order_no, line_no, item_no, uom, qty_ordered, status, "
                  "input_uom, input_qty, created_by) "
                  "select client, 'BNSO-F' || substr(order_no, 7), line_no, item_no, uom, qty_ordered, status, "
                  "input_uom, input_qty, created_by from sales_order_line where client = 'ACME' and order_no like 'BNSO-C_'");
    command(conn, "vacuum analyze sales_order_line");
    command(conn, "vacuum analyze sales_order_master");
}

// The release orders back in data entry, what they took given back.
void resetOrders(PGconn *conn)
{
    const QByteArray orders(kReleaseOrders);
    command(conn, "update stock s set qty_reserved = s.qty_reserved - x.qty "
                  "from (select a.stock_id, sum(a.qty) as qty from sales_order_allocation a "
                  "       where a.client = 'ACME' and a.order_no in " + orders + " group by a.stock_id) x "
                  "where s.stock_id = x.stock_id");
    command(conn, "delete from sales_order_allocation where client = 'ACME' and order_no in " + orders);
    command(conn, "update sales_order_line set qty_allocated = 0, qty_backorder = 0, qty_short = 0, status = 'WAITING' "
                  "where client = 'ACME' and order_no in " + orders + " and (status <> 'WAITING' or qty_allocated <> 0)");
    command(conn, "update sales_order_master set status = 'DATA ENTRY', released_at = null "
                  "where client = 'ACME' and order_no in " + orders + " and status <> 'DATA ENTRY'");
    for (const char *settle : {"vacuum stock", "vacuum sales_order_line", "vacuum sales_order_allocation"})
        command(conn, settle);
}

// The release's floor: the order's open lines take the items' free records
// of the order's warehouse in rotation order (each line the stretch of the
// item's free stock that its place among the item's lines covers), the
// records taken locked in stock_id order, then written with one statement
// each. The least work for that: only the order's items' records are read,
// and a record's place is tested against the two short lists the release
// tests it against (the held or unavailable locations, by their partial
// index, and the warehouse's non-pick places, read once), never by joining
// every candidate to location and zone, which hashes all the warehouse's
// locations.
QByteArray releaseFloorSql(const QString &order)
{
    return QStringLiteral(
               "begin;"
               "with h as (select h.warehouse from sales_order_master h where h.client = 'ACME' and h.order_no = '%1'),"
               " l as (select l.line_no, l.item_no, l.qty_ordered - l.qty_allocated - l.qty_short as need "
               "         from sales_order_line l where l.client = 'ACME' and l.order_no = '%1' "
               "          and l.status not in ('CANCELLED', 'CLOSED') and l.qty_ordered - l.qty_allocated - l.qty_short > 0),"
               " lc as (select l.*, sum(l.need) over (partition by l.item_no order by l.line_no) - l.need as lo from l),"
               " np as materialized (select loc.warehouse, loc.location from zone z "
               "         join location loc on loc.warehouse = z.warehouse and loc.zone = z.zone "
               "        where z.zone_type = 'NONPICK' and z.warehouse = (select warehouse from h)),"
               " r as (select s.stock_id, s.item_no, s.qty - s.qty_reserved as free, "
               "              sum(s.qty - s.qty_reserved) over (partition by s.item_no order by s.expiry_date nulls last, "
               "                  coalesce(s.receipt_date, s.received_at::date), s.received_at, s.stock_id) "
               "              - (s.qty - s.qty_reserved) as so "
               "         from stock s "
               "        where s.client = 'ACME' and s.item_no in (select item_no from l) "
               "          and s.warehouse = (select warehouse from h) and s.stock_status = 'AVAIL' "
               "          and s.qty > s.qty_reserved "
               "          and not exists (select 1 from location loc where loc.warehouse = s.warehouse "
               "                           and loc.location = s.location and (loc.pick_hold = 'Y' or loc.status <> 'AVAIL')) "
               "          and not exists (select 1 from np where np.warehouse = s.warehouse and np.location = s.location)),"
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
               "               status = case when l.need > coalesce(t.qty, 0) then 'BACK ORDER' else 'ALLOCATED' end, "
               "               updated_by = 'ADMIN', updated_at = now() "
               "          from l left join (select a.line_no, sum(a.qty) as qty from a group by a.line_no) t using (line_no) "
               "         where x.client = 'ACME' and x.order_no = '%1' and x.line_no = l.line_no)"
               "update sales_order_master set status = 'WAITING', released_at = now(), updated_by = 'ADMIN', "
               "       updated_at = now() where client = 'ACME' and order_no = '%1';"
               "commit")
        .arg(order)
        .toUtf8();
}

// The receipt BNRC-BIG back in data entry, what its check-in made gone.
void resetReceipt(PGconn *conn)
{
    command(conn, "delete from works_orders where doc_no = 'BNRC-BIG'");
    command(conn, "delete from stock_transaction where doc_no = 'BNRC-BIG'");
    command(conn, "delete from stock where receipt_no = 'BNRC-BIG'");
    command(conn, "delete from pallet where receipt_no = 'BNRC-BIG'");
    command(conn, "update receipt_detail set status = 'WAITING', location = null, works_order_no = null "
                  "where client = 'ACME' and receipt_no = 'BNRC-BIG' and status <> 'WAITING'");
    command(conn, "update receipt_master set status = 'DATA ENTRY', checked_in_by = null, checked_in_at = null "
                  "where client = 'ACME' and receipt_no = 'BNRC-BIG'");
    for (const char *settle : {"vacuum works_orders", "vacuum stock", "vacuum pallet", "vacuum receipt_detail",
                               "vacuum stock_transaction"})
        command(conn, settle);
}

// The check-in's floor: the receipt's pallets, in pallet order, each given
// the next free storage location of the warehouse in zone and location
// order (no stock in it, no putaway task to it), a putaway task from the
// station, the pallet row, its lines' stock and journal rows at the station,
// and the lines and the receipt marked: one statement each.
// The least work for that: the free places are read in the order they are
// given, by the location's key, and the reading stops at as many as there
// are pallets; stock and putaway tasks are looked up per place by key.
const QByteArray kCheckInFloor =
    "begin;"
    "with p as (select d.pallet_no, row_number() over (order by d.pallet_no) as n from receipt_detail d "
    "            where d.client = 'ACME' and d.receipt_no = 'BNRC-BIG' and d.status = 'WAITING' group by d.pallet_no),"
    " f as (select l.location, l.zone, row_number() over (order by l.zone, l.location) as n "
    "         from (select l.location, l.zone from location l "
    "                left join zone z on z.warehouse = l.warehouse and z.zone = l.zone "
    "               where l.warehouse = 'BW01' and l.status = 'AVAIL' and l.pick_hold <> 'Y' "
    "                 and coalesce(l.storage, '') not in ('STATION', 'PICKFACE') "
    "                 and coalesce(z.zone_type, 'STORAGE') = 'STORAGE' "
    "                 and not exists (select 1 from stock s where s.warehouse = l.warehouse and s.location = l.location "
    "                                  and s.qty > 0) "
    "                 and not exists (select 1 from works_orders w where w.warehouse = l.warehouse "
    "                                  and w.to_location = l.location and w.wo_type = 'S' and w.status = 'OPEN') "
    "               order by l.zone, l.location limit (select count(*) from p)) l),"
    " wo as (insert into works_orders (works_order_no, wo_type, client, warehouse, doc_no, pallet_no, from_location, "
    "                                  to_location, zone, status, created_by) "
    "        select 'BNWO' || lpad(p.n::text, 6, '0'), 'S', 'ACME', 'BW01', 'BNRC-BIG', p.pallet_no, 'IN01', f.location, "
    "               f.zone, 'OPEN', 'ADMIN' from p join f using (n) "
    "        returning works_order_no, pallet_no, to_location),"
    " pal as (insert into pallet (pallet_no, warehouse, location, client, status, receipt_no, created_by) "
    "         select p.pallet_no, 'BW01', 'IN01', 'ACME', 'RECEIVING', 'BNRC-BIG', 'ADMIN' from p "
    "         on conflict (pallet_no) do update set warehouse = excluded.warehouse, location = excluded.location, "
    "            status = excluded.status, receipt_no = excluded.receipt_no, updated_by = 'ADMIN', updated_at = now()),"
    " st as (insert into stock (warehouse, location, pallet_no, client, item_no, grade, lot_no, expiry_date, packing, qty, "
    "                           stock_status, receipt_no, created_by) "
    "        select 'BW01', 'IN01', d.pallet_no, d.client, d.item_no, d.grade, d.lot_no, d.expiry_date, 'EA', d.qty, "
    "               'RECEIVING', d.receipt_no, 'ADMIN' from receipt_detail d "
    "         where d.client = 'ACME' and d.receipt_no = 'BNRC-BIG' and d.status = 'WAITING' order by d.line_no),"
    " tr as (insert into stock_transaction (trans_type, client, item_no, warehouse, location, pallet_no, grade, lot_no, "
    "                                       qty, stock_status, doc_no, doc_line, created_by) "
    "        select 'RECEIPT', d.client, d.item_no, 'BW01', 'IN01', d.pallet_no, d.grade, d.lot_no, d.qty, 'RECEIVING', "
    "               d.receipt_no, d.line_no, 'ADMIN' from receipt_detail d "
    "         where d.client = 'ACME' and d.receipt_no = 'BNRC-BIG' and d.status = 'WAITING' order by d.line_no),"
    " dt as (update receipt_detail d set status = 'PUTAWAY', location = wo.to_location, works_order_no = wo.works_order_no, "
    "               updated_by = 'ADMIN', updated_at = now() from wo "
    "         where d.client = 'ACME' and d.receipt_no = 'BNRC-BIG' and d.status = 'WAITING' and d.pallet_no = wo.pallet_no)"
    "update receipt_master set status = 'PUTAWAY', checked_in_by = 'ADMIN', checked_in_at = now(), updated_by = 'ADMIN', "
    "       updated_at = now() where client = 'ACME' and receipt_no = 'BNRC-BIG';"
    "commit";

// The stocktake BNST-BIG waiting again, its variances taken back.
void resetCount(PGconn *conn)
{
    command(conn, "update stock s set qty = s.qty - l.posted_qty from stock_count_line l "
                  "where l.stocktake_ref = 'BNST-BIG' and l.posted_stock_id = s.stock_id");
    command(conn, "update stock_count_line set posted_stock_id = null, posted_qty = null "
                  "where stocktake_ref = 'BNST-BIG' and posted_stock_id is not null");
    command(conn, "delete from stock_movement where doc_ref = 'BNST-BIG'");
    command(conn, "update stocktake_master set status = 'WAITING', closed_by = null, closed_at = null "
                  "where stocktake_ref = 'BNST-BIG'");
    for (const char *settle : {"vacuum stock", "vacuum stock_count_line", "vacuum stock_movement"})
        command(conn, settle);
}

// The count posting's floor: the approval recorded for the posting taken
// (marked used), the count closed, every record of the count locked in
// stock_id order and none found short of its reservation after the change
// (the road's checks), each varying line's difference added to its record, a
// journal row of each change (the records before and after) and the lines
// marked posted: one statement each, without JIT as the procedure runs. The
// least work for that: the newest unused approval read by its user and
// action, the count's records locked by key, the varying lines read once
// with their records reached by key (the record before comes with the line
// into the update), never by joining the lines to all the stock. An earlier
// form read each record again for the journal through a list of keys (a
// scan of the list per record) and ran slower than the road at 100x (0.33x).
const QByteArray kCountFloor =
    "begin;"
    "set local jit = off;" // as the procedure runs
    "update authorisation_log a set used_at = now(), used_by = 'update_stock_variance' "
    " where a.log_id = (select l.log_id from authorisation_log l where l.accepted and l.used_at is null "
    "                      and l.user_id = 'ADMIN' and l.authoriser_id is not null "
    "                      and l.action ilike 'Post / Close Stock Count.' "
    "                    order by l.log_id desc limit 1 for update skip locked);"
    "update stocktake_master set status = 'POSTED', closed_by = 'ADMIN', closed_at = now() where stocktake_ref = 'BNST-BIG';"
    "select count(*) from (select 1 from stock s where s.stock_id = any (array(select l.stock_id from stock_count_line l "
    "        where l.stocktake_ref = 'BNST-BIG' and l.stock_id is not null)) order by s.stock_id for update) k;"
    "select 1 from stock_count_line l "
    " cross join lateral (select s.qty, s.qty_reserved from stock s where s.stock_id = l.stock_id offset 0) s "
    " where l.stocktake_ref = 'BNST-BIG' and l.stock_id is not null and l.count_qty <> l.system_qty "
    "   and s.qty + l.count_qty - l.system_qty < s.qty_reserved limit 1;"
    "with c as materialized (select l.stock_id, l.count_qty - l.system_qty as diff, b.rec from stock_count_line l "
    "            cross join lateral (select s as rec from stock s where s.stock_id = l.stock_id offset 0) b "
    "            where l.stocktake_ref = 'BNST-BIG' and l.stock_id is not null and l.count_qty <> l.system_qty),"
    " u as (update stock s set qty = s.qty + c.diff, updated_by = 'ADMIN', updated_at = now() from c "
    "        where s.stock_id = any (array(select k.stock_id from c k)) and c.stock_id = s.stock_id "
    "       returning c.rec as b, s as a)"
    "insert into stock_movement (move_type, doc_ref, stock_id, client, item_no, warehouse_before, location_before, "
    "                            pallet_before, qty_before, warehouse_after, location_after, pallet_after, qty_after, "
    "                            grade_before, grade_after, record_before, record_after, reason_code, remark, moved_by) "
    "select 'A', 'BNST-BIG', (u.a).stock_id, (u.a).client, (u.a).item_no, (u.b).warehouse, (u.b).location, "
    "       (u.b).pallet_no, (u.b).qty, (u.a).warehouse, (u.a).location, (u.a).pallet_no, (u.a).qty, (u.b).grade, "
    "       (u.a).grade, to_jsonb(u.b), to_jsonb(u.a), 'STOCKTAKE', 'Count variance ' || ((u.a).qty - (u.b).qty), 'ADMIN' "
    "  from u order by (u.b).stock_id;"
    "update stock_count_line l set posted_stock_id = l.stock_id, posted_qty = l.count_qty - l.system_qty "
    " where l.stocktake_ref = 'BNST-BIG' and l.stock_id is not null and l.count_qty <> l.system_qty;"
    "commit";

// The order BNSO-BIG released again, its pick tasks gone.
void resetPicks(PGconn *conn)
{
    command(conn, "delete from works_order_task where doc_no = 'BNSO-BIG' and movement = 'P'");
    command(conn, "delete from works_orders where doc_no = 'BNSO-BIG' and wo_type = 'P'");
    command(conn, "update sales_order_allocation set status = 'ALLOCATED' "
                  "where client = 'ACME' and order_no = 'BNSO-BIG' and status <> 'ALLOCATED'");
    command(conn, "update sales_order_line set status = 'ALLOCATED' "
                  "where client = 'ACME' and order_no = 'BNSO-BIG' and status <> 'ALLOCATED'");
    command(conn, "update sales_order_master set status = 'WAITING' "
                  "where client = 'ACME' and order_no = 'BNSO-BIG' and status <> 'WAITING'");
    for (const char *settle : {"vacuum works_orders", "vacuum works_order_task", "vacuum sales_order_allocation",
                               "vacuum sales_order_line", "vacuum sales_order_master"})
        command(conn, settle);
}

// Pick generation's floor: the order locked, one works order, a task per
// allocation numbered in location order, the allocations, lines and order
// marked picking: one statement each. Each allocation's record is read by its
// key, as the procedure reads it: joined, the planner read the whole stock
// table at the smaller scale and by keys at the larger. That is the least
// work: the order's allocations by their index, each record by its key.
const QByteArray kPickFloor =
    "begin;"
    "select 1 from sales_order_master h where h.client = 'ACME' and h.order_no = 'BNSO-BIG' for update;"
    "with a as materialized (select a.allocation_id, a.line_no, a.qty, s.stock_id, s.item_no, s.warehouse, s.location, "
    "          s.pallet_no, row_number() over (order by s.warehouse, s.location nulls last, a.line_no, a.allocation_id) as n "
    "     from sales_order_allocation a "
    "    cross join lateral (select s.stock_id, s.item_no, s.warehouse, s.location, s.pallet_no from stock s "
    "                         where s.stock_id = a.stock_id offset 0) s "
    "    where a.client = 'ACME' and a.order_no = 'BNSO-BIG' and a.status = 'ALLOCATED'),"
    " wo as (insert into works_orders (works_order_no, wo_type, movement, client, warehouse, doc_no, status, priority, "
    "                                  created_by) "
    "        values ('BNPK000001', 'P', 'P', 'ACME', 'BW01', 'BNSO-BIG', 'OPEN', 50, 'ADMIN')),"
    " t as (insert into works_order_task (works_order_no, task_no, movement, client, warehouse, item_no, stock_id, "
    "                                     allocation_id, doc_no, doc_line, from_location, from_pallet, qty, status, created_by) "
    "       select 'BNPK000001', a.n, 'P', 'ACME', a.warehouse, a.item_no, a.stock_id, a.allocation_id, 'BNSO-BIG', "
    "              a.line_no, a.location, a.pallet_no, a.qty, 'OPEN', 'ADMIN' from a),"
    " u as (update sales_order_allocation x set status = 'PICKING' from a where x.allocation_id = a.allocation_id),"
    " l as (update sales_order_line l set status = 'PICKING', updated_by = 'ADMIN', updated_at = now() "
    "        where l.client = 'ACME' and l.order_no = 'BNSO-BIG' and l.line_no in (select a.line_no from a) "
    "          and l.status <> 'PICKING')"
    "update sales_order_master set status = 'PICKING', updated_by = 'ADMIN', updated_at = now() "
    " where client = 'ACME' and order_no = 'BNSO-BIG';"
    "commit";

// Delivery order generation's floor for the load BNLOAD, left in an open
// transaction (the caller rolls it back): the load's orders, their pallets
// and records locked; a delivery order per order, a line per picked record
// of its marked pallets (the order line of its item, the loose unit), the
// records out of stock with a journal row each (before and after), the
// pallets despatched, the order lines' despatched quantities and status, the
// orders and the load marked: one statement each.
// The least work for that: the load's marked pallets reach their records by
// pallet, and each record's order line and loose unit are index look-ups
// by key, as the road's are; nothing outside the load is read.
const QByteArray kDeliveryFloor =
    "begin;"
    "select 1 from despatch_load d join sales_order_master h on h.client = d.client and h.order_no = d.order_no "
    " where d.load_key = 'BNLOAD' order by d.client, d.order_no for update of d, h;"
    "select 1 from pallet p join despatch_load_pallet m on m.pallet_no = p.pallet_no "
    " where m.load_key = 'BNLOAD' and m.marked = 'Y' order by p.pallet_no for update of p;"
    "select 1 from stock s join despatch_load_pallet m on m.pallet_no = s.pallet_no "
    " where m.load_key = 'BNLOAD' and m.marked = 'Y' and s.stock_status = 'PICKED' order by s.stock_id for update of s;"
    "with o as materialized (select d.client, d.order_no, d.carrier, d.container, d.vehicle, d.route, d.driver, h.customer, "
    "          h.warehouse, h.delivery_date, 'BNDO' || lpad((row_number() over (order by d.client, d.order_no))::text, 6, '0') as do_no "
    "     from despatch_load d join sales_order_master h on h.client = d.client and h.order_no = d.order_no "
    "    where d.load_key = 'BNLOAD'),"
    " k as materialized (select o.do_no, o.order_no, s as rec, "
    "          row_number() over (partition by o.do_no order by s.pallet_no, s.item_no, s.stock_id) as n, "
    "          (select l.line_no from sales_order_line l where l.client = s.client and l.order_no = o.order_no "
    "              and l.item_no = s.item_no order by (l.qty_picked > l.qty_despatched) desc, l.line_no limit 1) as order_line, "
    "          (select u.uom from product_uom u where u.client = s.client and u.item_no = s.item_no and u.packing = u.uom "
    "            order by u.seq_no desc nulls last limit 1) as uom "
    "     from o join despatch_load_pallet m on m.load_key = 'BNLOAD' and m.client = o.client and m.order_no = o.order_no "
    "                                       and m.marked = 'Y' "
    "     join stock s on s.client = o.client and s.pallet_no = m.pallet_no and s.stock_status = 'PICKED' and s.qty > 0),"
    " hd as (insert into delivery_order (delivery_order_no, client, customer, order_no, warehouse, delivery_date, load_no, "
    "                                    status, carrier, container, vehicle, route, driver, despatch_date, created_by) "
    "        select o.do_no, o.client, o.customer, o.order_no, o.warehouse, coalesce(o.delivery_date, current_date), "
    "               'BNLOAD', 'DO PRINT', o.carrier, o.container, o.vehicle, o.route, o.driver, current_date, 'ADMIN' from o),"
    " ln as (insert into delivery_order_line (delivery_order_no, line_no, order_line, item_no, uom, qty, grade, lot_no, "
    "                                         expiry_date, pallet_no, stock_id) "
    "        select k.do_no, k.n, k.order_line, (k.rec).item_no, k.uom, (k.rec).qty, (k.rec).grade, (k.rec).lot_no, "
    "               (k.rec).expiry_date, (k.rec).pallet_no, (k.rec).stock_id from k),"
    " st as (update stock s set qty = 0, qty_reserved = 0, location = null, stock_status = 'DESPATCHED', "
    "               updated_by = 'ADMIN', updated_at = now() "
    "          from k where s.stock_id = (k.rec).stock_id returning k.do_no, k.order_no, k.rec as b, s as a),"
    " mv as (insert into stock_movement (move_type, doc_ref, stock_id, client, item_no, warehouse_before, location_before, "
    "                                    pallet_before, qty_before, warehouse_after, location_after, pallet_after, qty_after, "
    "                                    grade_before, grade_after, record_before, record_after, remark, moved_by) "
    "        select 'D', st.do_no, (st.a).stock_id, (st.a).client, (st.a).item_no, (st.b).warehouse, (st.b).location, "
    "               (st.b).pallet_no, (st.b).qty, (st.a).warehouse, (st.a).location, (st.a).pallet_no, (st.a).qty, "
    "               (st.b).grade, (st.a).grade, to_jsonb(st.b), to_jsonb(st.a), 'Despatch ' || st.order_no, 'ADMIN' "
    "          from st order by (st.b).stock_id),"
    " pl as (update pallet p set location = null, status = 'DESPATCHED', updated_by = 'ADMIN', updated_at = now() "
    "         where p.pallet_no in (select (k.rec).pallet_no from k)),"
    " dl as (update despatch_load d set delivery_order_no = o.do_no from o "
    "         where d.load_key = 'BNLOAD' and d.client = o.client and d.order_no = o.order_no),"
    " sl as (update sales_order_line l set qty_despatched = t.qty, status = 'DO PRINT', updated_by = 'ADMIN', "
    "               updated_at = now() "
    "          from (select k.order_no, k.order_line, sum((k.rec).qty) as qty from k group by k.order_no, k.order_line) t "
    "         where l.client = 'ACME' and l.order_no = t.order_no and l.line_no = t.order_line),"
    " hm as (update sales_order_master h set status = 'DO PRINT', do_no = o.do_no, date_do_print = now(), "
    "               date_despatched = now(), updated_by = 'ADMIN', updated_at = now() "
    "          from o where h.client = o.client and h.order_no = o.order_no)"
    "insert into despatch_load_end (load_key, ended_by) values ('BNLOAD', 'ADMIN');";

QString releaseCall(const QString &order)
{
    return wms::Procedure_Call_Text(QStringLiteral("release_sales_order"))
        .arg(QStringLiteral("ACME"), C).arg(QStringLiteral("FAIRMART"), C).arg(order, C).text();
}

// Whether a call answered status 0; else says what it answered.
bool answeredOk(const std::optional<wms::ResultSet> &rows, const char *what)
{
    const bool ok = rows && !rows->isEmpty() && rows->text(0, u"SQLstatus") == u"0";
    if (!ok)
        std::fprintf(stderr, "%s: %s\n", what,
                     rows && !rows->isEmpty() ? qPrintable(rows->text(0, u"sqlmsg") + u' ' + rows->text(0, u"sqlmsg2"))
                                              : "no answer");
    return ok;
}

// After a run: every record holds what its allocations took, never more than it has.
void checkBalanced(PGconn *conn, const char *what)
{
    PGresult *r = PQexec(conn,
                         "select count(*) from stock s where s.client = 'ACME' and s.warehouse = 'BW01' "
                         "and (s.qty_reserved > s.qty or s.qty_reserved <> (select coalesce(sum(a.qty), 0) "
                         "from sales_order_allocation a where a.stock_id = s.stock_id and a.status = 'ALLOCATED'))");
    const bool ok = PQresultStatus(r) == PGRES_TUPLES_OK && QByteArray(PQgetvalue(r, 0, 0)) == "0";
    PQclear(r);
    if (!ok) {
        std::fprintf(stderr, "%s: ", what);
        fail("the reservations are not the allocations");
    }
}

void runScale(int scale, int rounds)
{
    g_db = openDataSet(scale);
    if (!g_db)
        fail("no data set");
    PGconn *owner = connectAsOwner(*g_db);
    command(owner, "set wms.user_id = 'ADMIN'");
    copyConcurrentOrders(owner);
    // The set-up's writes (and the copy's vacuum) flushed before anything is
    // timed, so that no checkpoint the WAL they wrote calls for falls into a measure.
    command(owner, "checkpoint");
    auto work = g_db->connectAsWorker();
    if (!work || !work->isOpen())
        fail("no working connection");
    pinWithBench(owner);
    pinWithBench(work->nativeConnection());

    compareFromReset(scale, "release of 2,000 lines", rounds, 1.5, [&] { resetOrders(owner); },
                     [&] {
                         if (!answeredOk(work->query(releaseCall(QStringLiteral("BNSO-REL1"))), "release"))
                             fail("the release was refused");
                     },
                     [&] { command(owner, releaseFloorSql(QStringLiteral("BNSO-REL2"))); },
                     [&] { checkBalanced(owner, "release"); });

    // Eight clerks, each on a connection of its own, signed on; the floor's
    // eight on owner connections of their own.
    const wms::ConnectionSettings settings = g_db->workSettings();
    std::vector<std::unique_ptr<wms::SqlDatabase>> clerks;
    std::vector<PGconn *> owners;
    for (int i = 0; i < 8; ++i) {
        auto c = std::make_unique<wms::SqlDatabase>(settings);
        const QString key = g_db->openTestSession(i % 2 ? QStringLiteral("CLERK1") : QStringLiteral("CLERK2"),
                                                  QStringLiteral("BENCH%1").arg(i), false);
        if (!c->open() || !wms::test::TestDatabase::presentSessionKey(*c, key))
            fail("a clerk could not sign on");
        clerks.push_back(std::move(c));
        owners.push_back(connectAsOwner(*g_db));
        command(owners.back(), "set wms.user_id = 'ADMIN'");
        // clerk i and floor i share a CPU of their own, the eight side by side
        pinWithBench(clerks.back()->nativeConnection(), i);
        pinWithBench(owners.back(), i);
    }
    const auto together = [&](const std::function<bool(int)> &one) {
        std::atomic<int> failed{0};
        std::vector<std::thread> threads;
        for (int i = 0; i < 8; ++i)
            threads.emplace_back([&, i] { if (!one(i)) ++failed; });
        for (auto &t : threads)
            t.join();
        if (failed)
            fail("a release at once failed");
    };
    compareFromReset(scale, "8 releases of 250 lines at once", rounds, 2.5, [&] { resetOrders(owner); },
                     [&] {
                         together([&](int i) {
                             return answeredOk(clerks[i]->query(releaseCall(QStringLiteral("BNSO-C%1").arg(i + 1))), "release");
                         });
                     },
                     [&] {
                         together([&](int i) {
                             PGresult *r = PQexec(owners[i], releaseFloorSql(QStringLiteral("BNSO-F%1").arg(i + 1)).constData());
                             const bool ok = PQresultStatus(r) == PGRES_COMMAND_OK;
                             if (!ok)
                                 std::fprintf(stderr, "floor: %s\n", PQresultErrorMessage(r));
                             PQclear(r);
                             return ok;
                         });
                     },
                     [&] { checkBalanced(owner, "8 releases"); });

    // A call of the working connection that must answer status 0.
    const auto call = [&](const wms::Procedure_Call_Text &text, const char *what) {
        if (!answeredOk(work->query(text.text()), what))
            fail("a call was refused");
    };
    compareFromReset(scale, "check-in of 2,000 lines on 400 pallets", rounds, 2.0, [&] { resetReceipt(owner); },
                     [&] {
                         call(wms::Procedure_Call_Text(QStringLiteral("receipt_checkin"))
                                  .arg(QStringLiteral("ACME"), C).arg(QStringLiteral("BNRC-BIG"), C), "check-in");
                     },
                     [&] { command(owner, kCheckInFloor); });
    // Posting asks for a second user's approval, recorded on the working
    // connection (as the count screen records it) before either side runs.
    const auto resetAndApprove = [&] {
        resetCount(owner);
        call(wms::Procedure_Call_Text(QStringLiteral("authorisation_checks"))
                 .arg(QStringLiteral("SUPER1"), C).arg(QStringLiteral("super1-demo"), C)
                 .arg(QStringLiteral("ADMIN"), C).arg(QStringLiteral("N"), C)
                 .arg(QStringLiteral("Post / Close Stock Count."), C),
             "approval");
    };
    compareFromReset(scale, "count posting (a tenth of the stock)", rounds, 2.0, resetAndApprove,
                     [&] {
                         call(wms::Procedure_Call_Text(QStringLiteral("update_stock_variance"))
                                  .arg(QStringLiteral("ACME"), C).arg(QStringLiteral("BNST-BIG"), C)
                                  .arg(QStringLiteral("ADMIN"), C), "count posting");
                     },
                     [&] { command(owner, kCountFloor); });

    compareFromReset(scale, "pick generation of 2,000 lines", rounds, 2.0, [&] { resetPicks(owner); },
                     [&] {
                         call(wms::Procedure_Call_Text(QStringLiteral("manual_pick_sales_order"))
                                  .arg(QStringLiteral("ACME"), C).arg(QStringLiteral("FAIRMART"), C)
                                  .arg(QStringLiteral("BNSO-BIG"), C), "pick generation");
                     },
                     [&] { command(owner, kPickFloor); });
    // The same road without the holds of the pick tasks' and the works
    // order's locations (their triggers disabled for the second side, enabled
    // for the first, both before each run, untimed): what the holds cost.
    const auto pickCall = [&] {
        call(wms::Procedure_Call_Text(QStringLiteral("manual_pick_sales_order"))
                 .arg(QStringLiteral("ACME"), C).arg(QStringLiteral("FAIRMART"), C)
                 .arg(QStringLiteral("BNSO-BIG"), C), "pick generation");
    };
    const auto holds = [&](const char *how) {
        for (const char *t : {"works_order_task", "works_orders"})
            command(owner, QByteArray("alter table ") + t + " " + how + " trigger " + t + "_from_location_hold_ins");
        command(owner, QByteArray("alter table works_orders ") + how + " trigger works_orders_to_location_hold_ins");
    };
    compareFromReset(scale, "pick generation of 2,000 lines: with the location holds vs without", rounds, 1.1,
                     [&] { resetPicks(owner); holds("enable"); }, pickCall, pickCall, [] {},
                     [&] { resetPicks(owner); holds("disable"); });
    holds("enable");

    // A master record that nothing names, deleted by its procedure (every
    // reference looked for, then its parts and the row) and by a plain delete
    // of its twin's row (the keys that restrict or follow it checked by the
    // database): both put back, untimed, before each run.
    const auto resetMasters = [&] {
        command(owner, "insert into client_master (client, client_name, company) values "
                       "('BNDEL1', 'Bench delete 1', 'VANTREL'), ('BNDEL2', 'Bench delete 2', 'VANTREL') "
                       "on conflict (client) do nothing");
        command(owner, "insert into product_master (client, item_no, description) values "
                       "('ACME', 'BNDEL-ITEM1', 'Bench delete item'), ('ACME', 'BNDEL-ITEM2', 'Bench delete item') "
                       "on conflict do nothing");
        command(owner, "insert into product_uom (client, item_no, packing, pkg_qty, uom, seq_no, uom_type, lowest_uom) "
                       "select 'ACME', i, 'EA', 1, 'EA', 1, 'LOOSE', 'Y' from unnest(array['BNDEL-ITEM1', 'BNDEL-ITEM2']) i "
                       "on conflict do nothing");
        command(owner, "insert into customer_master (client, customer, customer_name) values "
                       "('ACME', 'BNDEL-CUST1', 'Bench delete customer'), ('ACME', 'BNDEL-CUST2', 'Bench delete customer') "
                       "on conflict do nothing");
        command(owner, "insert into location (warehouse, location) values "
                       "('BW01', 'BNDEL-LOC1'), ('BW01', 'BNDEL-LOC2') on conflict do nothing");
    };
    compareFromReset(scale, "delete of a client nothing names", rounds, 3.0, resetMasters,
                     [&] {
                         call(wms::Procedure_Call_Text(QStringLiteral("delete_client"))
                                  .arg(QStringLiteral("BNDEL1"), C).arg(QStringLiteral("ADMIN"), C), "client delete");
                     },
                     [&] { command(owner, "delete from client_master where client = 'BNDEL2'"); });
    compareFromReset(scale, "delete of an item nothing names", rounds, 3.0, resetMasters,
                     [&] {
                         call(wms::Procedure_Call_Text(QStringLiteral("delete_product"))
                                  .arg(QStringLiteral("ACME"), C).arg(QStringLiteral("BNDEL-ITEM1"), C)
                                  .arg(QStringLiteral("ADMIN"), C), "item delete");
                     },
                     [&] { command(owner, "delete from product_master where client = 'ACME' and item_no = 'BNDEL-ITEM2'"); });
    compareFromReset(scale, "delete of a customer nothing names", rounds, 3.0, resetMasters,
                     [&] {
                         call(wms::Procedure_Call_Text(QStringLiteral("delete_customer"))
                                  .arg(QStringLiteral("ACME"), C).arg(QStringLiteral("BNDEL-CUST1"), C)
                                  .arg(QStringLiteral("ADMIN"), C), "customer delete");
                     },
                     [&] { command(owner, "delete from customer_master where client = 'ACME' and customer = 'BNDEL-CUST2'"); });
    compareFromReset(scale, "delete of a location nothing names", rounds, 3.0, resetMasters,
                     [&] {
                         call(wms::Procedure_Call_Text(QStringLiteral("delete_location"))
                                  .arg(QStringLiteral("BW01"), C).arg(QStringLiteral("BNDEL-LOC1"), C)
                                  .arg(QStringLiteral("ADMIN"), C), "location delete");
                     },
                     // The same delete with the location's own checks that are no key,
                     // set-based in one statement: its warehouse's row locked as a count's
                     // start would wait for it (a count takes it for share), and no open
                     // count's location range holding it. Without them the plain delete
                     // would delete a location inside an open count's range, which the
                     // procedure refuses: not the same result.
                     [&] {
                         command(owner, "with w as (select from warehouse w where w.warehouse = 'BW01' for no key update) "
                                        "delete from location l where l.warehouse = 'BW01' and l.location = 'BNDEL-LOC2' "
                                        "and exists (select from w) "
                                        "and not exists (select from stocktake_master m where m.warehouse = l.warehouse "
                                        "and m.status = 'WAITING' and m.location_from is not null "
                                        "and l.location like m.location_from)");
                     });

    // Delivery orders: each side in a transaction that the next reset rolls back.
    bool workOpen = false, ownerOpen = false;
    const auto rollBack = [&] {
        if (workOpen && !work->rollback())
            fail("the delivery orders were not rolled back");
        if (ownerOpen)
            command(owner, "rollback");
        workOpen = ownerOpen = false;
        for (const char *settle : {"vacuum stock", "vacuum delivery_order", "vacuum delivery_order_line",
                                   "vacuum stock_movement", "vacuum sales_order_line"})
            command(owner, settle);
    };
    compareFromReset(scale, "delivery orders of the load", rounds, 2.0, rollBack,
                     [&] {
                         if (!work->beginTransaction())
                             fail("no transaction");
                         workOpen = true;
                         call(wms::Procedure_Call_Text(QStringLiteral("generate_do")).arg(QStringLiteral("BNLOAD"), C),
                              "delivery orders");
                     },
                     [&] {
                         ownerOpen = true;
                         command(owner, kDeliveryFloor);
                     });
    rollBack();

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
    const std::vector<int> scales = dataSetScales();
    for (int scale : scales)
        runScale(scale, rounds);

    std::printf("\n| data | measure | project | floor | ratio (spread) | goal |\n|---|---|---|---|---|---|\n");
    bool allMet = true;
    for (const Measure &m : g_measures) {
        const double ratio = m.project / m.floor;
        const bool met = ratio <= m.goal;
        allMet = allMet && met;
        std::printf("| %dx | %s | %.1f ms | %.1f ms | %.2fx (%.2f-%.2f) | <= %.1fx%s |\n", m.scale, m.measure.c_str(),
                    m.project, m.floor, ratio, m.low, m.high, m.goal, met ? "" : " (not met)");
    }
    // Growth from the smallest scale to the largest, each side against itself.
    std::map<std::string, std::vector<const Measure *>> byMeasure;
    for (const Measure &m : g_measures)
        byMeasure[m.measure].push_back(&m);
    std::printf("\n| measure | scales | project grew | floor grew | goal |\n|---|---|---|---|---|\n");
    for (const auto &[measure, ms] : byMeasure) {
        if (ms.size() < 2)
            continue;
        const Measure &lo = *ms.front();
        const Measure &hi = *ms.back();
        const double pg = hi.project / lo.project;
        const double fg = hi.floor / lo.floor;
        const bool met = pg <= fg;
        allMet = allMet && met;
        std::printf("| %s | %dx to %dx | %.2fx | %.2fx | no faster than the floor%s |\n", measure.c_str(), lo.scale,
                    hi.scale, pg, fg, met ? "" : " (not met)");
    }
    std::printf("\n%s\n", allMet ? "Every goal met." : "Some goals not met.");
    return 0;
}
