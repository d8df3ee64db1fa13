// Lists over the clients a user may work on, flat in the number of clients:
// on the demo data set with 3,000 clients more (3,003 in all), half of them
// granted to the user's group (so the group's grants are read, not "every
// client"), each list procedure by libpq on the working connection (ADMIN)
// against the least set-based select of the same rows by the owner (the
// grant of the rows' clients looked up by key), both reading every value as
// shown: goal 2x. With WMS_BENCH_CLIENTS=0 the same measures run with the
// demo's three clients, for comparison. Needs a running test cluster:
// scripts/bench starts one. A number as the argument multiplies the rounds.
#include "BenchCompare.h"
#include "BenchDatabase.h"

#include "core/SqlDatabase.h"

#include <QCoreApplication>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

namespace {

using wms::bench::compare;
using wms::bench::fail;
using wms::bench::fetchAsShown;

// The group's grant of a row's client, as the floors read it.
#define GRANTED(col)                                                                                               \
    "exists (select 1 from user_group_access_control a where a.groupid = 'ADMINISTRATORS' "                        \
    "and a.access_kind = 'CLIENT' and a.code = " col " and a.grant_flag = 'Y')"

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const int rounds = 11 * (argc > 1 ? std::max(1, std::atoi(argv[1])) : 1);
    const QByteArray more = qgetenv("WMS_BENCH_CLIENTS");
    const int extra = more.isEmpty() ? 3000 : more.toInt();
    auto db = wms::bench::openDatabase();
    if (!db)
        return 1;
    // The clients (untimed), in the copy of the demo data set the bench works
    // on, and every second one granted to ADMIN's group with the demo's three.
    if (!db->adminExec(QStringLiteral(
            "set wms.user_id = 'ADMIN';"
            "insert into client_master (client, client_name, company) "
            "select 'BNCL' || lpad(g::text, 4, '0'), 'Bench client ' || g, 'VANTREL' "
            "from generate_series(1, %1) g on conflict do nothing;"
            "insert into user_group_access_control (groupid, access_kind, code, grant_flag, updated_by) "
            "select 'ADMINISTRATORS', 'CLIENT', c.client, 'Y', 'BENCH' from client_master c "
            "where c.client !~ '^BNCL' or right(c.client, 1)::int % 2 = 0 on conflict do nothing;"
            "analyze client_master; analyze user_group_access_control")
                              .arg(extra)))
        fail("the clients could not be made");
    auto work = db->connectAsWorker();
    if (!db->signOnWorker(*work, QStringLiteral("ADMIN"), QStringLiteral("BENCH")))
        fail("ADMIN could not sign on");
    PGconn *owner = wms::bench::connectAsOwner(*db);
    PGconn *worker = work->nativeConnection();
    wms::bench::pinWithBench(worker);
    wms::bench::pinWithBench(owner);
    std::fprintf(stderr, "== %d clients more than the demo's, half of them granted\n", extra);

    // The demo's fullest pallet (as stored) and its warehouse.
    PGresult *res = PQexec(owner, "select s.pallet_no, min(s.warehouse) from stock s where s.qty > 0 "
                                  "group by s.pallet_no order by count(*) desc, s.pallet_no limit 1");
    if (PQresultStatus(res) != PGRES_TUPLES_OK || PQntuples(res) != 1)
        fail("no pallet");
    const QByteArray pallet = PQgetvalue(res, 0, 0);
    const QByteArray whse = PQgetvalue(res, 0, 1);
    PQclear(res);
    const QByteArray shown = pallet.left(pallet.size() - 1);
    const std::string tag = " (" + std::to_string(3 + extra) + " clients, half granted)";
    auto both = [&](const char *what, const QByteArray &call, const QByteArray &floor) {
        const int rows = fetchAsShown(worker, call);
        if (fetchAsShown(owner, floor) != rows || rows == 0) {
            std::fprintf(stderr, "%s: %d rows, the floor %d\n", what, rows, fetchAsShown(owner, floor));
            fail("the call and its floor answer different rows");
        }
        compare(std::string(what) + tag + ": call vs set-based select", rounds, 2.0,
                [&] { fetchAsShown(worker, call); }, [&] { fetchAsShown(owner, floor); });
    };

    both("client lookup (client_help_get, codes)", "select * from client_help_get('CODE', 'ADMINISTRATORS', null)",
         "select c.client, c.client_name, c.status from client_master c "
         "where c.status <> 'INACTIVE' and c.client ilike '%' and " GRANTED("c.client") " order by c.client limit 500");
    both("a pallet's stock without a client (location_pallet_items)",
         "select * from location_pallet_items(null, null, '" + pallet + "', null)",
         "select s.stock_id, s.item_no, p.description, s.grade, s.qty, s.qty_reserved, s.qty - s.qty_reserved, "
         "s.packing, s.lot_no, s.batch_no, s.expiry_date, s.production_date, s.receipt_date, left(s.pallet_no, -1), "
         "s.client, s.custom_lot, s.item_size, s.item_color, s.item_class, s.item_weight, s.item_height, "
         "s.item_width, s.item_depth, s.supplier, s.customer, s.ppq_packing, s.ppq_qty, s.stk_udf1, s.country, "
         "s.custom_type, s.custom_permit from stock s "
         "left join product_master p on p.client = s.client and p.item_no = s.item_no "
         "where s.pallet_no = '" + pallet + "' and s.qty > 0 and " GRANTED("s.client") " "
         "order by s.item_no, s.stock_id limit 5000");
    both("a pallet in the location query (gridbox_warehouse_pallet_get)",
         "select * from gridbox_warehouse_pallet_get('PLTSTK1', '" + whse + "', '" + pallet + "')",
         "select s.location, left(s.pallet_no, -1), s.client, s.item_no, p.description, s.grade, s.qty, "
         "s.qty_reserved, s.stock_status, s.lot_no, s.batch_no, s.expiry_date, s.received_at::date, s.warehouse "
         "from stock s join product_master p on p.client = s.client and p.item_no = s.item_no "
         "where s.pallet_no = '" + pallet + "' and s.qty > 0 and s.warehouse = '" + whse + "' and "
         GRANTED("s.client") " order by s.location, s.item_no, s.stock_id");
    both("pallets in stock by pattern (get_matching_pallet)",
         "select * from get_matching_pallet('" + whse + "', '" + shown + "')",
         "select left(p.pallet_no, -1), p.location, p.client, p.status, "
         "(select sum(s.qty) from stock s where s.pallet_no = p.pallet_no) from pallet p "
         "where p.warehouse = '" + whse + "' and left(p.pallet_no, -1) ilike '" + shown + "%' "
         "and (p.client is null or " GRANTED("p.client") ") "
         "and exists (select 1 from stock s where s.pallet_no = p.pallet_no and s.qty > 0) "
         "order by p.pallet_no limit 500");
    both("where a pallet stands (get_exist_pallet_location)",
         "select * from get_exist_pallet_location('" + whse + "', '" + pallet + "')",
         "select distinct s.location, 100, 'Pallet is stored at location' from stock s "
         "where s.warehouse = '" + whse + "' and s.pallet_no = '" + pallet + "' and s.location is not null "
         "and s.qty > 0 and " GRANTED("s.client") " order by 1");
    both("customers of every client (rpt_customer_list)", "select * from rpt_customer_list('ALL CLIENTS')",
         "select m.client, c.client_name, m.customer, m.customer_name, m.status, m.town, m.country, m.phone, "
         "m.contact_person, m.customer_group from customer_master m join client_master c on c.client = m.client "
         "where " GRANTED("m.client") " order by m.client, m.customer");
    both("locations with stock of any client (popup_clt_location_get)",
         "select * from popup_clt_location_get('" + whse + "', null, null, null, null, null, null, null, null, null, "
         "null, null, null, null, null)",
         "select l.location, l.zone, l.status, sum(s.qty) from location l "
         "join stock s on s.warehouse = l.warehouse and s.location = l.location and s.qty > 0 "
         "where l.warehouse = '" + whse + "' and " GRANTED("s.client") " "
         "group by l.location, l.zone, l.status order by l.location");
    PQfinish(owner);
    return wms::bench::printTable() ? 0 : 1;
}
