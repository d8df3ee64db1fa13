// What the access checks of the calls' wrappers cost (schema calls,
// call_access_checks: a call's warehouse, its client's item, and the pallet,
// stock record or document its key reaches), on the bench data set at each
// scale of WMS_BENCH_SCALES. To its copy of the data set the bench adds
// (untimed) 1,000 warehouses, brands and product groups more, gives the bench
// items a brand, and makes three groups with ADMINISTRATORS' rights and a
// user each: one never limited, one limited to 1,001 granted codes of each
// kind ("many grants") and one to the three codes the rows carry ("few
// grants"). Each call is sent as the program sends it, through its wrapper,
// by libpq on a working connection bound to the group's user, against the
// floor: the same procedure of schema public called directly on the same
// connection (the bench grants the working login its EXECUTE, which the
// program's databases never do), nothing else. Goal: within 1.5x of the
// procedure alone for each group; and flat in the number of grants, the call
// of the group with many grants within 1.2x of the same call of the group
// with few. For comparison (no goal), the call against its wrapper as it was
// before the access checks (the sign-on test or the rights, then the
// procedure), which the bench makes in schema bench_unchecked. Before timing,
// the bench fails unless the call and the procedure answer the same rows,
// none of them a refusal. The calls: a pallet's enquiry, a receipt's line
// and its 2,000 lines, an order's 10 lines and the 2,000 of BNSO-BIG, the
// item lookup (500 items), an item's record and a location's status toggled.
// Besides, the client-location lookup without a
// client (popup_clt_location_get) of the bench warehouse through its wrapper
// for each group, against the plain select of the same rows by the owner:
// goal 2x. Needs a running test cluster
// where scripts/bench-data made the data sets: scripts/bench --all does both.
// A number as the argument multiplies the rounds.
#include "BenchCompare.h"
#include "BenchDatabase.h"

#include "core/SqlDatabase.h"

#include <QCoreApplication>
#include <QStringList>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {

using wms::bench::compare;
using wms::bench::fail;

// The groups and their users, made in the bench's copy of the data set.
struct Group
{
    const char *id;
    const char *user;
    const char *caption;
};
const Group kGroups[] = {{"BNGALL", "BNUALL", "not limited"},
                         {"BNGMANY", "BNUMANY", "limited, 1,001 grants a kind"},
                         {"BNGFEW", "BNUFEW", "limited, 3 grants a kind"}};

// The rows of an answer as one text, for the check that both sides answer alike.
std::string answerText(PGconn *conn, const QByteArray &sql, int *rows)
{
    PGresult *res = PQexec(conn, sql.constData());
    if (PQresultStatus(res) != PGRES_TUPLES_OK) {
        std::fprintf(stderr, "%s\n", sql.constData());
        fail(PQresultErrorMessage(res));
    }
    std::string text;
    *rows = PQntuples(res);
    for (int r = 0; r < PQntuples(res); ++r) {
        for (int c = 0; c < PQnfields(res); ++c)
            text += std::string(PQgetvalue(res, r, c)) + '|';
        text += '\n';
    }
    PQclear(res);
    return text;
}

// Runs one scale; false when its data set is not there.
bool runScale(int scale, int rounds)
{
    auto db = wms::bench::openDataSet(scale);
    if (!db)
        return false;
    // Warehouses, brands and product groups besides the data set's (BNWH0001
    // .., BNBR0001 .., BNPG0001 ..); the bench items of brand BNBR0000. The
    // groups copy ADMINISTRATORS (its level, its rights, its grants of other
    // kinds) and their users ADMIN. The two limited groups get their grants
    // of each kind: every code made here and the code the bench rows carry,
    // or only the latter.
    if (!db->adminExec(QStringLiteral(
            "set wms.user_id = 'ADMIN';"
            "insert into warehouse (warehouse, description, facility_type) "
            "select 'BNWH' || lpad(g::text, 4, '0'), 'Bench warehouse ' || g, 'WAREHOUSE' "
            "from generate_series(1, 1000) g;"
            "update product_master set brand = 'BNBR0000' where client = 'ACME' and item_no like 'BI%';"
            "create temp table bn_group as select * from user_group where groupid = 'ADMINISTRATORS';"
            "create temp table bn_user as select * from user_profile where user_id = 'ADMIN';"
            "insert into user_group select (jsonb_populate_record(g, jsonb_build_object('groupid', n.id, "
            "'group_name', 'Bench ' || n.id))).* from bn_group g, (values ('BNGALL'), ('BNGMANY'), ('BNGFEW')) n(id);"
            "insert into user_profile select (jsonb_populate_record(u, jsonb_build_object('user_id', n.id, "
            "'user_name', 'Bench ' || n.id, 'user_group', n.grp))).* from bn_user u, "
            "(values ('BNUALL', 'BNGALL'), ('BNUMANY', 'BNGMANY'), ('BNUFEW', 'BNGFEW')) n(id, grp);"
            "insert into user_group_menu (groupid, product_code, option_name, grant_flag) "
            "select n.id, m.product_code, m.option_name, m.grant_flag from user_group_menu m, "
            "(values ('BNGALL'), ('BNGMANY'), ('BNGFEW')) n(id) where m.groupid = 'ADMINISTRATORS';"
            "insert into user_group_access_control (groupid, access_kind, code, grant_flag, updated_by) "
            "select n.id, a.access_kind, a.code, a.grant_flag, 'BENCH' from user_group_access_control a, "
            "(values ('BNGALL'), ('BNGMANY'), ('BNGFEW')) n(id) where a.groupid = 'ADMINISTRATORS';"
            "insert into user_group_access_control (groupid, access_kind, code, grant_flag, updated_by) "
            "select 'BNGMANY', k.kind, k.prefix || lpad(g::text, 4, '0'), 'Y', 'BENCH' "
            "from generate_series(1, 1000) g, (values ('WAREHOUSE', 'BNWH'), ('BRAND', 'BNBR'), "
            "('PRODUCT GROUP', 'BNPG')) k(kind, prefix);"
            "insert into user_group_access_control (groupid, access_kind, code, grant_flag, updated_by) "
            "select g.id, k.kind, k.code, 'Y', 'BENCH' from (values ('BNGMANY'), ('BNGFEW')) g(id), "
            "(values ('WAREHOUSE', 'BW01'), ('BRAND', 'BNBR0000'), ('PRODUCT GROUP', 'BENCH')) k(kind, code);"
            "insert into user_group_access_control (groupid, access_kind, code, grant_flag, updated_by) "
            "select 'BNGFEW', k.kind, k.code, 'Y', 'BENCH' from (values ('WAREHOUSE', 'BNWH0001'), "
            "('WAREHOUSE', 'BNWH0002'), ('BRAND', 'BNBR0001'), ('BRAND', 'BNBR0002'), "
            "('PRODUCT GROUP', 'BNPG0001'), ('PRODUCT GROUP', 'BNPG0002')) k(kind, code);"
            "analyze warehouse; analyze product_master; analyze user_group; analyze user_profile;"
            "analyze user_group_menu; analyze user_group_access_control")))
        fail("the groups and their grants could not be made");

    // The calls, with keys of the data set's rows: its first opening pallet
    // (as shown) and the location it stands in, the receipt BNRC-BIG (one
    // line), an open order of 10 lines, and an item of the bench items.
    const auto first = db->adminQuery(QStringLiteral(
        "select left(s.pallet_no, -1), s.location from stock s where s.warehouse = 'BW01' and s.pallet_no like 'BP%' "
        "order by s.pallet_no limit 1"));
    if (!first || first->rowCount() != 1)
        fail("no pallet in the data set");
    const QByteArray pallet = first->text(0, 0).toUtf8();
    const QByteArray location = first->text(0, 1).toUtf8();
    struct Call
    {
        const char *what;
        QByteArray name;
        QByteArray args;
        bool changes = false;
    };
    const std::vector<Call> calls = {
        {"a pallet's enquiry (pallet_location_get: warehouse, pallet)", "pallet_location_get",
         "'BW01', '" + pallet + "'"},
        {"a receipt's line (get_receipt_detail: the receipt)", "get_receipt_detail", "'ACME', 'BNRC-BIG', null, 1"},
        {"an order's 10 lines (get_sales_details: the order)", "get_sales_details", "'ACME', null, 'BNSO00002'"},
        {"an order's 2,000 lines (get_sales_details: the order)", "get_sales_details", "'ACME', null, 'BNSO-BIG'"},
        {"a receipt's 2,000 lines (get_receipt_detail: the receipt)", "get_receipt_detail", "'ACME', 'BNRC-BIG'"},
        {"the item lookup (item_code_help: client, 500 items)", "item_code_help", "'I', 'ACME', 'BI%'"},
        {"an item's record (get_product_info: client, item)", "get_product_info", "'ACME', 'BI0001'"},
        {"a location's status toggled (location_status_update: warehouse)", "location_status_update",
         "'BW01', '" + location + "', 'BENCH'", true},
    };
    // The floor: the procedure of schema public, which the working login may
    // not execute in the program's databases.
    QStringList names;
    for (const Call &c : calls)
        names << QString::fromUtf8(c.name);
    if (!db->adminExec(QStringLiteral("do $$ declare r record; begin for r in select p.oid::regprocedure as sig "
                                      "from pg_proc p where p.pronamespace = 'public'::regnamespace "
                                      "and p.proname in ('%1') loop execute 'grant execute on function ' "
                                      "|| r.sig || ' to wms_user'; end loop; end $$")
                           .arg(names.join(QStringLiteral("', '")))))
        fail("the procedures could not be granted");
    // For comparison, each call's wrapper as it was made before the access
    // checks (schema bench_unchecked): a read's sign-on test
    // (acting_required), a change's rights (call_refusal), then the procedure.
    if (!db->adminExec(QStringLiteral(
            "create schema bench_unchecked; grant usage on schema bench_unchecked to wms_user;"
            "do $$ declare r record; v_args text; begin "
            "for r in select p.oid, p.proname, p.pronargs, p.provolatile, pg_get_function_arguments(p.oid) as args, "
            "pg_get_function_result(p.oid) as result, pg_get_function_identity_arguments(p.oid) as ident "
            "from pg_proc p where p.pronamespace = 'public'::regnamespace and p.proname in ('%1') loop "
            "select coalesce(string_agg('$' || i, ', ' order by i), '') into v_args from generate_series(1, r.pronargs) i;"
            "execute format('create function bench_unchecked.%I(%s) returns %s language plpgsql %s security definer "
            "set search_path = public, pg_temp as %L', r.proname, r.args, r.result, "
            "case when r.provolatile = 'v' then 'volatile' else 'stable' end, "
            "case when r.provolatile = 'v' then format('begin if public.call_refusal(%L) is not null then "
            "raise exception ''refused''; end if; return query select * from public.%I(%s); end', r.proname, r.proname, v_args) "
            "else format('begin perform public.acting_required(); return query select * from public.%I(%s); end', "
            "r.proname, v_args) end);"
            "execute format('grant execute on function bench_unchecked.%I(%s) to wms_user', r.proname, r.ident);"
            "end loop; end $$")
                           .arg(names.join(QStringLiteral("', '")))))
        fail("the wrappers without the access checks could not be made");

    // A working connection bound to each group's user (the sign-ons made
    // first: each later one ends the test sign-ons before it).
    std::vector<std::unique_ptr<wms::SqlDatabase>> work;
    for (size_t g = 0; g < std::size(kGroups); ++g)
        work.push_back(db->connectAsWorker());
    std::vector<PGconn *> conn;
    for (size_t g = 0; g < std::size(kGroups); ++g) {
        const QString key = db->openTestSession(QString::fromLatin1(kGroups[g].user), QStringLiteral("BENCH"), false);
        if (key.isEmpty() || !wms::test::TestDatabase::presentSessionKey(*work[g], key))
            fail("a bench user could not sign on");
        conn.push_back(work[g]->nativeConnection());
        wms::bench::pinWithBench(conn.back());
    }
    std::fprintf(stderr, "== scale %d: 1,000 warehouses, brands and product groups more\n", scale);

    const std::string tag = " (" + std::to_string(scale) + "x)";
    for (const Call &c : calls) {
        const QByteArray viaCall = "select * from calls." + c.name + "(" + c.args + ")";
        const QByteArray alone = "select * from public." + c.name + "(" + c.args + ")";
        const QByteArray unchecked = "select * from bench_unchecked." + c.name + "(" + c.args + ")";
        for (size_t g = 0; g < std::size(kGroups); ++g) {
            // Both sides answer alike, and neither refuses (a change toggles
            // the status: the call's answer is compared with the procedure's
            // second, which toggles it back to the same).
            int rowsCall = 0, rowsAlone = 0;
            const std::string a = answerText(conn[g], viaCall, &rowsCall);
            std::string b = answerText(conn[g], alone, &rowsAlone);
            if (c.changes)
                b = answerText(conn[g], alone, &rowsAlone);
            if (rowsCall == 0 || rowsCall != rowsAlone || a != b || a.find("authori") != std::string::npos
                || (c.changes && a.rfind("0|", 0) != 0)) {
                std::fprintf(stderr, "%s as %s: %d rows\n%s\nalone %d rows\n%s\n", c.what, kGroups[g].user, rowsCall,
                             a.c_str(), rowsAlone, b.c_str());
                fail("the call and the procedure alone answer differently");
            }
            PGconn *on = conn[g];
            compare(std::string(c.what) + ", " + kGroups[g].caption + tag + ": call vs the procedure alone", rounds,
                    1.5, [&] { wms::bench::fetchAsShown(on, viaCall); }, [&] { wms::bench::fetchAsShown(on, alone); });
            if (g < 2)
                compare(std::string(c.what) + ", " + kGroups[g].caption + tag
                            + ": call vs its wrapper without the access checks",
                        rounds, 0, [&] { wms::bench::fetchAsShown(on, viaCall); },
                        [&] { wms::bench::fetchAsShown(on, unchecked); });
        }
        compare(std::string(c.what) + tag + ": call with many grants vs with few", rounds, 1.2,
                [&] { wms::bench::fetchAsShown(conn[1], viaCall); }, [&] { wms::bench::fetchAsShown(conn[2], viaCall); });
    }
    // The client-location lookup without a client (popup_clt_location_get,
    // the bench warehouse's 50,002 stocked locations) through its wrapper,
    // against the plain select of the same rows by the owner (every client
    // is open to the groups: their grants of clients are ADMINISTRATORS',
    // none): goal 2x, for each group.
    {
        PGconn *owner = wms::bench::connectAsOwner(*db);
        wms::bench::pinWithBench(owner);
        // (the plain select is not compiled either, as the procedure's is not)
        wms::bench::command(owner, "set jit = off");
        const QByteArray lookup = "select * from calls.popup_clt_location_get('BW01', null, null, null, null, null, null, "
                                  "null, null, null, null, null, null, null, null)";
        const QByteArray plain = "select l.location, l.zone, l.status, sum(s.qty) from location l "
                                 "join stock s on s.warehouse = l.warehouse and s.location = l.location and s.qty > 0 "
                                 "where l.warehouse = 'BW01' group by l.location, l.zone, l.status order by l.location";
        const int rowsPlain = wms::bench::fetchAsShown(owner, plain);
        for (size_t g = 0; g < std::size(kGroups); ++g) {
            PGconn *on = conn[g];
            const int rows = wms::bench::fetchAsShown(on, lookup);
            if (rows != rowsPlain || rows == 0) {
                std::fprintf(stderr, "the client-location lookup as %s: %d rows, the plain select %d\n", kGroups[g].user,
                             rows, rowsPlain);
                fail("the lookup and the plain select answer differently");
            }
            compare(std::string("the client-location lookup without a client (popup_clt_location_get), ")
                        + kGroups[g].caption + tag + ": call vs plain select",
                    std::max(3, rounds / 3), 2.0, [&] { wms::bench::fetchAsShown(on, lookup); },
                    [&] { wms::bench::fetchAsShown(owner, plain); });
        }
        PQfinish(owner);
    }
    work.clear();
    return true;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const int rounds = 11 * (argc > 1 ? std::max(1, std::atoi(argv[1])) : 1);
    bool any = false;
    for (const int scale : wms::bench::dataSetScales())
        any = runScale(scale, rounds) || any;
    if (!any)
        return 1;
    return wms::bench::printTable() ? 0 : 1;
}
