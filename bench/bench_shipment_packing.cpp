// One scanned carton-line move with the screen's two-row refresh on a
// shipment packing that already holds 5,000 carton lines: the update the
// carton item packing screen sends for a scan, then the one-order-item and
// one-carton-line reads. Then, on the bench data sets (10x and 100x), the
// packing list's lines of the 2,000-line order BNSO-PACK, by sales order
// and by delivery order, against the set-based query of the same rows,
// without delivery orders and with three (docs/performance.md, "Packing
// figures"). Needs a running test cluster: scripts/bench starts one.
#include "core/SqlDatabase.h"
#include "BenchCompare.h"
#include "BenchDatabase.h"
#include "support/TestDatabase.h"

#include <QCoreApplication>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>

namespace {

// Shared by makePacking and BM_ScannedCartonLine, since a benchmark function receives nothing but
// its State. main fills it before the benchmarks run and resets it after them, so both may use it
// without a null check. packingLines does not touch it and opens a database of its own for each
// scale.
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

// Signs a worker on, builds the packing through the administrator's path, and then times three
// round trips per iteration: the update and the two reads. Everything before the loop stays out of
// the measured time. A failure at any step marks the run as skipped with a reason and leaves, so a
// broken call cannot pass for a fast one.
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
    // Even rounds add a unit and odd rounds take it away, so the scanned line goes from 1 to 2 and
    // back to 1. Starting with the plus keeps it from ever reaching zero between rounds, and the
    // reads below need the line to be there each time.
    int n = 0;
    for (auto _ : state) {
        // In and out again, so that every round finds the same packing.
        const QString sign = (n++ % 2 == 0) ? QStringLiteral("1") : QStringLiteral("-1");
        // The carton, item and size must match a line that makePacking wrote. Only the quantity
        // varies, and it is one of two fixed literals, so it is put into the text without quoting.
        auto rows = db->query(QStringLiteral(
            "shipment_packing_detail_carton_update N'SUPER1', N'ACME', N'SHBENCH', N'CTB050', N'CEREAL-500', %1, N'01', "
            "N'S2500', NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, N'8880000000017'").arg(sign));
        // A refused update still comes back as an ordinary row, with its outcome in SQLstatus, so
        // an answer alone does not prove success. The null test must stay first because the other
        // two conditions dereference rows.
        if (!rows || rows->rowCount() != 1 || rows->text(0, u"SQLstatus") != QLatin1String("0")) {
            // A null answer and one without rows both end as "no answer", as there is no row to
            // read sqlmsg from. The pointer from qPrintable refers to a temporary that lives until
            // the end of this statement, so it must not be kept in a variable.
            state.SkipWithError(rows && rows->rowCount() ? qPrintable(rows->text(0, u"sqlmsg")) : "no answer");
            return;
        }
        // Both reads belong to the timed part, because the figure covers the whole refresh after a
        // scan. They filter on S2500, a size that only one order line and one carton line have.
        auto item = db->query(QStringLiteral(
            "so_picked_shipment_no_get N'ACME', N'FAIRMART', N'SHBENCH', N'CEREAL-500', N'S2500', NULL, NULL"));
        auto line = db->query(QStringLiteral(
            "shipment_packing_detail_carton_get N'ACME', N'SHBENCH', N'CTB050', N'CEREAL-500', N'S2500', NULL, NULL"));
        // Exactly one row is expected from each read. None would mean the scan lost its line, and
        // more would mean the filter no longer picks out a single size, so the time would describe
        // different work.
        if (!item || item->rowCount() != 1 || !line || line->rowCount() != 1) {
            state.SkipWithError("the refresh found no row");
            return;
        }
    }
}

// The least set-based SQL giving the packing list's rows of an order (by
// delivery order when :'do' names one), as the owner reads the tables: the
// order's picked units, packing lines and delivery order lines read once
// each, the units packed by sales order that went out on each delivery order
// by running sums, every key written out (no function calls, no checks).
const char *const kPackingFloor = R"sql(
with d as materialized (
  select o.delivery_order_no, o.created_at from delivery_order o
   where o.client = 'ACME' and o.order_no = :'ord' and o.status <> 'CANCELLED'),
a as (select a.line_no, a.stock_id, a.qty_picked from sales_order_allocation a
       where a.client = 'ACME' and a.order_no = :'ord'),
l as (select l.* from sales_order_line l where l.client = 'ACME' and l.order_no = :'ord' and l.status <> 'CANCELLED'),
u as (
  select l.line_no, l.item_no, s.item_size, s.item_color, s.item_class, s.grade, s.batch_no, s.lot_no, s.custom_lot,
         s.expiry_date, s.production_date, s.supplier, a.qty_picked as qty
    from a join l on l.line_no = a.line_no join stock s on s.stock_id = a.stock_id where a.qty_picked > 0
  union all
  select l.line_no, l.item_no, l.item_size, l.item_color, l.item_class, l.grade, l.batch_no, l.lot_no, l.custom_lot,
         l.expiry_date, l.production_date, l.supplier, l.qty_picked - coalesce(h.held, 0)
    from l left join (select a.line_no, sum(a.qty_picked) as held from a group by 1) h on h.line_no = l.line_no
   where l.qty_picked > coalesce(h.held, 0)),
uk as (select u.*, coalesce(upper(trim(u.item_no)), '') || chr(9) || coalesce(upper(trim(u.item_size)), '') || chr(9)
                   || coalesce(upper(trim(u.item_color)), '') || chr(9) || coalesce(upper(trim(u.item_class)), '') as k
         from u where :'do' = '' or u.line_no in (select x.order_line from delivery_order_line x
                                                   where x.delivery_order_no = :'do')),
pl as materialized (
  select p.order_line as line_no, p.qty, p.updated_at, h.source_document, h.order_no as do_no,
         coalesce(upper(trim(p.item_no)), '') || chr(9) || coalesce(upper(trim(p.item_size)), '') || chr(9)
         || coalesce(upper(trim(p.item_color)), '') || chr(9) || coalesce(upper(trim(p.item_class)), '') as k
    from shipment_packing_line p join shipment_packing h on h.client = p.client and h.shipment_no = p.shipment_no
   where p.client = 'ACME' and p.order_no = :'ord'),
c as (
  select x.order_line as line_no, x.delivery_order_no, d.created_at, sum(x.qty) as qty,
         coalesce(upper(trim(x.item_no)), '') || chr(9)
         || coalesce(upper(trim(case when s.stock_id is null then ol.item_size else s.item_size end)), '') || chr(9)
         || coalesce(upper(trim(case when s.stock_id is null then ol.item_color else s.item_color end)), '') || chr(9)
         || coalesce(upper(trim(case when s.stock_id is null then ol.item_class else s.item_class end)), '') as k
    from d join delivery_order_line x on x.delivery_order_no = d.delivery_order_no
    join sales_order_line ol on ol.client = 'ACME' and ol.order_no = :'ord' and ol.line_no = x.order_line
    left join stock s on s.stock_id = x.stock_id
   group by 1, 2, 3, 5),
st as (
  select c.*, coalesce(o.qty, 0) as own, greatest(c.qty - coalesce(o.qty, 0), 0) as carries, coalesce(b.qty, 0) as by_then
    from c
    left join (select line_no, k, do_no, sum(qty) as qty from pl where source_document = 'DO' group by 1, 2, 3) o
      on o.line_no = c.line_no and o.k = c.k and o.do_no = c.delivery_order_no
    left join (select c2.line_no, c2.k, c2.delivery_order_no, sum(p.qty) as qty from c c2
                 join pl p on p.line_no = c2.line_no and p.k = c2.k
                where p.source_document is distinct from 'DO' and p.updated_at <= c2.created_at group by 1, 2, 3) b
      on b.line_no = c.line_no and b.k = c.k and b.delivery_order_no = c.delivery_order_no),
run as (select st.*, sum(carries) over w as cum from st
         window w as (partition by line_no, k order by created_at, delivery_order_no rows unbounded preceding)),
tk as (select run.*, cum + least(0, min(by_then - cum) over w) as upto from run
        window w as (partition by line_no, k order by created_at, delivery_order_no rows unbounded preceding)),
took as (select tk.*, upto - coalesce(lag(upto) over (partition by line_no, k order by created_at, delivery_order_no), 0)
                      as taken from tk),
so_left as (
  select y.line_no, y.k, coalesce(pu.qty, 0) - coalesce(pp.qty, 0)
           - case when exists (select 1 from d) then coalesce(t.carried, 0) - coalesce(pp.by_do, 0) - coalesce(t.taken, 0)
                  else 0 end as left_qty
    from (select distinct line_no, k from uk) y
    left join (select line_no, k, sum(qty) as qty from uk group by 1, 2) pu on pu.line_no = y.line_no and pu.k = y.k
    left join (select line_no, k, sum(qty) as qty,
                      sum(qty) filter (where source_document = 'DO' and exists (
                        select 1 from delivery_order o where o.client = 'ACME' and o.delivery_order_no = pl.do_no
                           and o.status <> 'CANCELLED')) as by_do
                 from pl group by 1, 2) pp on pp.line_no = y.line_no and pp.k = y.k
    left join (select line_no, k, sum(qty) as carried, sum(taken) as taken from took group by 1, 2) t
      on t.line_no = y.line_no and t.k = y.k),
do_left as (
  select y.line_no, y.k,
         case when (select o.status in ('CLOSED', 'CANCELLED') from delivery_order o where o.delivery_order_no = :'do')
              then 0 else coalesce(t.qty - t.own - t.taken, -p.qty, 0) end as left_qty
    from (select distinct line_no, k from uk) y
    left join took t on t.line_no = y.line_no and t.k = y.k and t.delivery_order_no = :'do'
    left join (select line_no, k, sum(qty) as qty from pl where source_document = 'DO' and do_no = :'do' group by 1, 2) p
      on p.line_no = y.line_no and p.k = y.k
   where :'do' <> ''),
lft as (select * from so_left where :'do' = '' union all select * from do_left),
g as (
  select uk.line_no, uk.item_no, uk.item_size, uk.item_color, uk.item_class, min(uk.k) as k,
         case when count(distinct uk.grade) <= 1 then min(uk.grade) end as grade,
         case when count(distinct uk.batch_no) <= 1 then min(uk.batch_no) end as batch,
         case when count(distinct uk.lot_no) <= 1 then min(uk.lot_no) end as lot,
         case when count(distinct uk.expiry_date) <= 1 then min(uk.expiry_date) end as expiry,
         case when count(distinct uk.production_date) <= 1 then min(uk.production_date) end as prod_date,
         case when count(distinct uk.supplier) <= 1 then min(uk.supplier) end as supplier,
         case when count(distinct uk.custom_lot) <= 1 then min(uk.custom_lot) end as custom_lot
    from uk group by 1, 2, 3, 4, 5),
rec as (select a.line_no, coalesce(upper(trim(s.item_size)), '') || chr(9) || coalesce(upper(trim(s.item_color)), '')
                          || chr(9) || coalesce(upper(trim(s.item_class)), '') as k3, min(a.stock_id) as stock_id
          from a join stock s on s.stock_id = a.stock_id where a.qty_picked > 0 group by 1, 2)
select g.line_no, row_number() over (order by g.line_no, g.item_size, g.item_color, g.item_class), r.stock_id, g.item_no,
       (select pu.uom from product_uom pu where pu.client = 'ACME' and pu.item_no = g.item_no and pu.packing = pu.uom
         order by pu.seq_no desc nulls last limit 1),
       coalesce(f.left_qty, 0), g.grade, g.batch, g.lot, g.expiry, g.prod_date, g.item_size, g.item_color, g.item_class,
       g.supplier, g.custom_lot, m.customer, case when :'do' = '' then 'SO' else 'DO' end
  from g
  join sales_order_master m on m.client = 'ACME' and m.order_no = :'ord'
  left join lft f on f.line_no = g.line_no and f.k = g.k
  left join rec r on r.line_no = g.line_no
                 and r.k3 = coalesce(upper(trim(g.item_size)), '') || chr(9) || coalesce(upper(trim(g.item_color)), '')
                            || chr(9) || coalesce(upper(trim(g.item_class)), '')
 order by g.line_no, g.item_size, g.item_color, g.item_class
)sql";

// Three delivery orders of BNSO-PACK: the oldest delivered, two open, each
// carrying part of every line; the packing's lines packed at different
// times; the middle one packed by its own packing for half the lines.
const char *const kDeliveryOrders = R"sql(
set wms.user_id = 'ADMIN';
update shipment_packing_line set updated_at = now() - (order_line % 4) * interval '1 day'
 where client = 'ACME' and order_no = 'BNSO-PACK';
insert into delivery_order (delivery_order_no, client, customer, order_no, status, created_at)
values ('BNDO-1', 'ACME', 'FAIRMART', 'BNSO-PACK', 'CLOSED', now() - interval '3 days' + interval '1 hour'),
       ('BNDO-2', 'ACME', 'FAIRMART', 'BNSO-PACK', 'DO PRINT', now() - interval '2 days' + interval '1 hour'),
       ('BNDO-3', 'ACME', 'FAIRMART', 'BNSO-PACK', 'DO PRINT', now() - interval '1 day' + interval '1 hour');
insert into delivery_order_line (delivery_order_no, line_no, order_line, item_no, qty, pallet_no, stock_id)
select d.no, a.line_no, a.line_no, l.item_no, d.qty, s.pallet_no, a.stock_id
  from (values ('BNDO-1', 2), ('BNDO-2', 2), ('BNDO-3', 1)) d(no, qty)
  join sales_order_allocation a on a.client = 'ACME' and a.order_no = 'BNSO-PACK'
  join sales_order_line l on l.client = a.client and l.order_no = a.order_no and l.line_no = a.line_no
  join stock s on s.stock_id = a.stock_id;
insert into shipment_packing (client, shipment_no, warehouse, customer, status, source_document, order_no)
values ('ACME', 'BNSH-DO2', 'BW01', 'FAIRMART', 'DATA ENTRY', 'DO', 'BNDO-2');
insert into shipment_packing_carton (client, shipment_no, carton_no) values ('ACME', 'BNSH-DO2', 'BNCD001');
insert into shipment_packing_line (client, shipment_no, carton_no, order_no, order_line, item_no, uom, grade, qty)
select 'ACME', 'BNSH-DO2', 'BNCD001', l.order_no, l.line_no, l.item_no, 'EA', 'A', 1
  from sales_order_line l where l.client = 'ACME' and l.order_no = 'BNSO-PACK' and l.line_no % 2 = 0;
analyze delivery_order; analyze delivery_order_line; analyze shipment_packing_line; analyze shipment_packing;
)sql";

// Fills in the :'name' markers as quoted literals, because that notation belongs to psql and the
// server does not understand it. The arguments are not escaped, so they must hold no quote
// character. Naming a delivery order changes the query's path: uk then keeps only the order lines
// on it, and lft takes its quantities from do_left and not from so_left.
QByteArray floorSql(const char *order, const char *deliveryOrder)
{
    // The hard part of the query is tk, which shares units packed by sales order among the
    // delivery orders, oldest first. Say three orders carry 2, 2 and 1, and 3 units were packed
    // before all of them. Then cum is 2, 4, 5 and by_then - cum is 1, -1, -2, so upto becomes 2,
    // 3, 3 and taken 2, 1, 0. No order takes more than it carries, and together they take no more
    // than was packed.
    return QString::fromLatin1(kPackingFloor)
        .replace(QLatin1String(":'ord'"), QLatin1String("'%1'").arg(QLatin1String(order)))
        .replace(QLatin1String(":'do'"), QLatin1String("'%1'").arg(QLatin1String(deliveryOrder)))
        .toUtf8();
}

// Every value of an answer as text, row by row.
QStringList answerText(PGconn *conn, const QByteArray &sql)
{
    // The result belongs to this function until PQclear. A null result needs no test of its own,
    // since libpq reports it as a fatal error status.
    PGresult *res = PQexec(conn, sql.constData());
    if (PQresultStatus(res) != PGRES_TUPLES_OK)
        wms::bench::fail(PQresultErrorMessage(res));
    QStringList rows;
    for (int r = 0; r < PQntuples(res); ++r) {
        QStringList row;
        // PQgetvalue returns an empty string for a null, so nulls get a marker of their own.
        // Without it, a null on one side and empty text on the other would compare as equal.
        for (int c = 0; c < PQnfields(res); ++c)
            row << (PQgetisnull(res, r, c) ? QStringLiteral("<null>") : QString::fromUtf8(PQgetvalue(res, r, c)));
        rows << row.join(u'|');
    }
    // Safe only here, after the loop: the values point into the result, and the QStrings made from
    // them are copies.
    PQclear(res);
    return rows;
}

// The packing list's lines by the working connection against the floor by
// the owner, after checking that both give the same rows.
void packingLines(int scale, int rounds)
{
    // Each scale has its own data set, which lives until the end of this function. The connections
    // below depend on it.
    auto db = wms::bench::openDataSet(scale);
    // The code after this check uses db at once, so it relies on fail not returning.
    if (!db)
        wms::bench::fail("no bench data set");
    auto work = db->connectAsWorker();
    // This raw connection is owned here and closed by PQfinish at the end. The one taken from work
    // stays the property of work and must not be finished by hand.
    PGconn *owner = wms::bench::connectAsOwner(*db);
    PGconn *conn = work->nativeConnection();
    wms::bench::pinWithBench(conn);
    wms::bench::pinWithBench(owner);
    // Checks the answers first and times them only when they agree, repeating this for each state
    // of the data. It captures by reference, which is fine as long as it is called only within
    // this function.
    auto measure = [&](const std::string &what, const QByteArray &call, const QByteArray &floor) {
        const QStringList project = answerText(conn, call);
        // Rows are compared by position, so both sides must return them in the same order, not
        // merely the same set. The lower bound of 1000 catches the case where both queries find
        // nothing or very little and would agree trivially.
        if (project.size() < 1000 || project != answerText(owner, floor))
            wms::bench::fail("the packing list's lines and the set-based query differ");
        // The project's call goes first and the floor second. Each runs on the connection it was
        // checked on, so the times belong to the same answers.
        wms::bench::compare(what + " (" + std::to_string(scale) + "x)", rounds, 3.0,
                            [&] { wms::bench::fetchAsShown(conn, call); },
                            [&] { wms::bench::fetchAsShown(owner, floor); });
    };
    // One call serves two measurements. Its text stays the same, and the delivery orders added
    // between them make the difference.
    const QByteArray bySalesOrder = "select * from shipment_packing_salesorder_get('ACME', 'BNSO-PACK')";
    // Must run before kDeliveryOrders is applied. With no delivery order in d, so_left is simply
    // the units picked less the units packed.
    measure("packing list by sales order, 2,000 lines, no delivery order", bySalesOrder, floorSql("BNSO-PACK", ""));
    // Sets up the packing times so that the lines fall into four cases. Lines with order_line % 4
    // = 3 were packed three days ago, an hour before BNDO-1, and count for all three delivery
    // orders. Remainder 2 counts for BNDO-2 and BNDO-3, remainder 1 for BNDO-3 only, and remainder
    // 0 for none. The extra hour in created_at keeps each comparison clear of a tie.
    wms::bench::command(owner, kDeliveryOrders);
    // Units that went out without being packed now reduce what is left. With 10 picked, 3 packed
    // by sales order, 5 carried and 3 of those taken from the packed units, the result is 10 - 3 -
    // (5 - 0 - 3) = 5.
    measure("packing list by sales order, 2,000 lines, 3 delivery orders", bySalesOrder, floorSql("BNSO-PACK", ""));
    // BNDO-2 is the order with a packing of its own, so do_left has to subtract both own and taken
    // from its quantity. A closed order such as BNDO-1 would give zero for every line and leave
    // that arithmetic untested.
    measure("packing list by delivery order, 2,000 lines of 3 delivery orders",
            "select * from do_packing_pending_get('ACME', 'BNDO-2')", floorSql("BNSO-PACK", "BNDO-2"));
    // Closed before db goes out of scope, so the connection does not outlast the data set it
    // belongs to.
    PQfinish(owner);
}

} // namespace

// The fixed count is even, so the scans cancel out and the packing ends as it began. Real time is
// used because the work happens in the database server, and this process's CPU time would leave
// out the wait for it.
BENCHMARK(BM_ScannedCartonLine)->Unit(benchmark::kMillisecond)->Iterations(40)->UseRealTime();

// Runs in two stages: the registered scan benchmark on g_db, then the packing list comparisons on
// the bench data sets, which have their own table. The exit code is 1 when no database opens or
// printTable returns false.
int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    // Takes the library's own flags out of argv and lowers argc, so the argv[1] read further down
    // is the first argument left over. That reading has to stay after this call.
    benchmark::Initialize(&argc, argv);
    g_db = wms::bench::openDatabase();
    if (!g_db)
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    // Removes what makePacking created, naming the same two parent rows as its opening deletes.
    g_db->adminExec(QStringLiteral("set wms.user_id = 'ADMIN';"
                                   "delete from shipment_packing where client = 'ACME' and shipment_no = 'SHBENCH';"
                                   "delete from sales_order_master where client = 'ACME' and order_no = 'SOPACKBENCH';"));
    // Done by hand because a namespace-scope object would otherwise be destroyed after main
    // returns, when the QCoreApplication is already gone.
    g_db.reset();
    benchmark::Shutdown();
    // The packing list's lines on the bench data sets (argument: more rounds).
    const int more = argc > 1 ? std::max(1, std::atoi(argv[1])) : 1;
    // Without an argument each comparison gets 7 rounds, and an argument of 3 gives 21. Zero, a
    // negative number or text that is not a number counts as 1.
    for (const int scale : wms::bench::dataSetScales())
        packingLines(scale, 7 * more);
    return wms::bench::printTable() ? 0 : 1;
}
