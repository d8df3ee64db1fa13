// The readers of free stock against their floors: stock that an open stock
// count freezes (a record on a line of a count still WAITING) is no free
// stock, and every reader joins the one relation of frozen stock
// (stock_frozen) set-based. On the bench data set at each scale of
// WMS_BENCH_SCALES (its count BNST-BIG, WAITING, freezes every record of
// items BI0451..BI0500), each reader is called by libpq on the working
// connection (ADMIN, signed on), every value read as shown, against the
// least set-based select of the same rows by the owner: the rows with the
// frozen stock ids joined once (their distinct ids hashed), no function
// asked per row. Before timing, the bench fails unless both sides answer
// the same rows. Goal: within 1.5x.
//   stock report     rpt_stock_by_location of every client and warehouse
// Each side runs eight times before the timed rounds (the session's kept
// plans), then 21 alternating rounds a multiplier.
// bench_free_stock [rounds multiplier]; WMS_BENCH_ONLY=text runs only the
// measures whose name holds the text. Needs the cluster and data sets that
// scripts/bench makes.
#include "BenchCompare.h"
#include "BenchDatabase.h"

#include "core/SqlDatabase.h"

#include <QCoreApplication>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {

using wms::bench::compare;
using wms::bench::fail;
using wms::bench::fetchAsShown;

// The rows of an answer, sorted, as one text: both sides must answer alike
// (rows that tie in the report's order may come in either order).
std::string answerText(PGconn *conn, const QByteArray &sql, int *rows)
{
    PGresult *res = PQexec(conn, sql.constData());
    if (PQresultStatus(res) != PGRES_TUPLES_OK) {
        std::fprintf(stderr, "%s\n", sql.constData());
        fail(PQresultErrorMessage(res));
    }
    std::vector<std::string> lines;
    *rows = PQntuples(res);
    for (int r = 0; r < PQntuples(res); ++r) {
        std::string line;
        for (int c = 0; c < PQnfields(res); ++c)
            line += std::string(PQgetvalue(res, r, c)) + '|';
        lines.push_back(line);
    }
    PQclear(res);
    std::sort(lines.begin(), lines.end());
    std::string text;
    for (const std::string &line : lines)
        text += line + '\n';
    return text;
}

// The frozen stock ids, distinct, as the floors join them.
#define FROZEN                                                                                                      \
    "(select distinct l.stock_id from stock_count_line l join stocktake_master m on m.stocktake_ref = l.stocktake_ref " \
    "where m.status = 'WAITING' and l.stock_id is not null)"

bool runScale(int scale, int rounds)
{
    auto db = wms::bench::openDataSet(scale);
    if (!db)
        return false;
    auto work = db->connectAsWorker();
    if (!work || !db->signOnWorker(*work, QStringLiteral("ADMIN"), QStringLiteral("BENCH")))
        fail("ADMIN could not sign on");
    PGconn *owner = wms::bench::connectAsOwner(*db);
    PGconn *worker = work->nativeConnection();
    wms::bench::pinWithBench(worker);
    wms::bench::pinWithBench(owner);
    {
        int frozen = 0;
        answerText(owner, "select 1 from " FROZEN " f", &frozen);
        std::fprintf(stderr, "== %dx: %d stock records frozen by open counts\n", scale, frozen);
        if (frozen == 0)
            fail("no stock is frozen: the data set has no open count");
    }
    const std::string tag = " (" + std::to_string(scale) + "x)";
    auto both = [&](const char *what, const QByteArray &call, const QByteArray &floor) {
        int rows = 0, floorRows = 0;
        if (answerText(worker, call, &rows) != answerText(owner, floor, &floorRows) || rows == 0) {
            std::fprintf(stderr, "%s: %d rows, the floor %d\n", what, rows, floorRows);
            fail("the call and its floor answer different rows");
        }
        // The steady state, as a screen that reads the report again and
        // again meets it: the server keeps a statement's plan for the
        // session from its sixth run, so both sides run six times more
        // (with the one above and compare's own warm-up, eight) before the
        // timed rounds, which otherwise timed the plans of the first calls
        // in some rounds and the session's kept plan in the others.
        for (int i = 0; i < 6; ++i) {
            fetchAsShown(worker, call);
            fetchAsShown(owner, floor);
        }
        compare(std::string(what) + tag + ": call vs set-based select", rounds, 1.5,
                [&] { fetchAsShown(worker, call); }, [&] { fetchAsShown(owner, floor); });
    };

    both("stock report by location (rpt_stock_by_location, every client)",
         "select * from rpt_stock_by_location(null, null)",
         "select s.warehouse, coalesce(s.location, ''), left(s.pallet_no, -1), s.client, s.item_no, p.description, "
         "s.lot_no, s.expiry_date, s.grade, s.stock_status, s.packing, s.qty, s.qty_reserved, "
         "case when s.stock_status = 'AVAIL' and f.stock_id is null then s.qty - s.qty_reserved else 0 end "
         "from stock s left join product_master p on p.client = s.client and p.item_no = s.item_no "
         "left join " FROZEN " f on f.stock_id = s.stock_id "
         "where s.qty <> 0 order by s.warehouse, s.location, s.pallet_no, s.item_no");
    PQfinish(owner);
    return true;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    // 21 rounds: a round reads 52,519 records on each side, and on a shared
    // machine single rounds ranged from a third to four times the median
    // ratio, so the median is taken over many alternating pairs.
    const int rounds = 21 * (argc > 1 ? std::max(1, std::atoi(argv[1])) : 1);
    for (int scale : wms::bench::dataSetScales())
        if (!runScale(scale, rounds))
            return 1;
    return wms::bench::printTable() ? 0 : 1;
}
