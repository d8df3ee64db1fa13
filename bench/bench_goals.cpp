// The performance goals, each measured against its reference in this one
// process: the two sides run alternately (A B, then B A), enough times for a
// stable median, and the table shows the medians and their ratio. Medians of
// interleaved runs keep the figures steady on a machine that others share.
// Both sides of a read take every value as the text a screen shows of it.
// Needs a running test cluster: scripts/bench starts one.
#include "BenchCompare.h"
#include "core/Executor.h"
#include "core/FlexGrid.h"
#include "core/LibpqDatabase.h"
#include "core/Session.h"
#include "core/SqlDatabase.h"
#include "pickers/GridFill.h"
#include "setup/LocationChanges.h"
#include "support/ScriptedMessages.h"
#include "support/TestDatabase.h"

#include <QApplication>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QHeaderView>
#include <QStandardItemModel>
#include <QTableView>
#include <QTest>

#include <libpq-fe.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using wms::bench::Clock;
using wms::bench::compare;
using wms::bench::absolute;
using wms::bench::fail;
using wms::bench::fetchAsShown;

std::unique_ptr<wms::test::TestDatabase> g_db;
std::unique_ptr<wms::SqlDatabase> g_work;
wms::SessionData g_session;
PGconn *g_rawOwner = nullptr; // the database's owner, for references that read tables directly

// The raw side sends on the working connection's own libpq connection unless
// told otherwise: one server process then answers both sides, and the ratio
// is the client's path alone. With a connection of its own the ratios moved by
// up to a third between runs (the call, the fetch and the grid fill each in
// two modes), whichever server process happened to be the slower one.
PGconn *workingConnection()
{
    PGconn *conn = g_work ? g_work->nativeConnection() : nullptr;
    if (!conn)
        fail("the working connection is not open");
    return conn;
}

// The answer the raw side keeps (see rawFetch).
PGresult *g_kept = nullptr;

// The raw side: PQexec, then every value read as the text a screen shows
// (fetchAsShown). With `keep` the answer is kept until the next such call, as
// a grid keeps the answer it shows: both sides then fetch while the other
// holds an answer, and free their previous one first.
void rawFetch(const QByteArray &sql, int expectRows = -1, bool keep = false, PGconn *conn = nullptr)
{
    if (g_kept) {
        PQclear(g_kept);
        g_kept = nullptr;
    }
    fetchAsShown(conn ? conn : workingConnection(), sql, expectRows, keep ? &g_kept : nullptr);
}

// Every value of a result set read as the text a screen shows.
void readAsShown(const wms::ResultSet &rows)
{
    long long sum = 0;
    const int cols = int(rows.columns().size());
    for (int r = 0; r < rows.rowCount(); ++r)
        for (int c = 0; c < cols; ++c)
            sum += wms::gridCellText(rows.value(r, c)).size();
    wms::bench::g_sink = wms::bench::g_sink + sum;
}

// Every cell of a grid read as it shows it.
void readGrid(wms::FlexGrid &grid)
{
    long long sum = 0;
    for (int r = 1; r < grid.Rows(); ++r)
        for (int c = 0; c < grid.Cols(); ++c)
            sum += grid.TextMatrix(r, c).size();
    wms::bench::g_sink = wms::bench::g_sink + sum;
}

void rawCommand(const QByteArray &sql, PGconn *conn = nullptr)
{
    PGresult *res = PQexec(conn ? conn : workingConnection(), sql.constData());
    const auto status = PQresultStatus(res);
    if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK)
        fail(PQresultErrorMessage(res));
    PQclear(res);
}

// Counts the paint events of a widget.
struct PaintCounter : QObject
{
    int count = 0;
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            ++count;
        return false;
    }
};

void setUp()
{
    g_db = std::make_unique<wms::test::TestDatabase>();
    if (!g_db->isValid())
        fail(qPrintable(g_db->error()));
    // One statement at a time: a failure names its statement.
    const QStringList statements = QStringLiteral(
        "create function bench_rows(p_count numeric) returns table(id integer, code text, description text, "
        "qty numeric, weight numeric, created date, status text, client text, location text, remark text) "
        "language sql stable as $$ select g, 'ITEM' || g, 'Description of item ' || g, (g % 1000)::numeric + 0.25, "
        "g * 0.001, date '2026-01-01' + (g % 365), 'WAITING', 'CLIENT' || (g % 10), 'A-' || g % 50 || '-' || g % 9, "
        "null::text from generate_series(1, p_count::integer) g $$;;"
        "grant execute on function bench_rows(numeric) to wms_user;;"
        // A small changing procedure answering the status row.
        "create table bench_counter(id integer primary key, hits bigint not null default 0);;"
        "insert into bench_counter values (1, 0);;"
        "grant select, update on bench_counter to wms_user;;"
        "create function bench_touch(p_code text, p_qty numeric) returns table(\"SQLstatus\" integer, sqlmsg text, "
        "sqlmsg2 text) language plpgsql as $$ begin update bench_counter set hits = hits + 1 where id = 1; "
        "return query select 0, 'Saved ' || p_code, ''::text; end $$;;"
        "grant execute on function bench_touch(text, numeric) to wms_user;;"
        // 50,000 more locations in the demo warehouse: 25 aisles of 50 bays, 10 levels, 4 slots.
        "insert into location (warehouse, location, zone, aisle, bay, level_no, position_no, storage, bonded, status, "
        "checkdigit, phy_height, phy_width, phy_depth, height, width, depth, volume, weight, pallet_unit, multi_sku) "
        "select 'DC01', a || '-' || lpad(b::text, 2, '0') || '-' || lpad(l::text, 2, '0') || '-' || lpad(s::text, 2, '0'), "
        "'AMB', a, lpad(b::text, 2, '0'), lpad(l::text, 2, '0'), lpad(s::text, 2, '0'), 'RACKS', 'N', 'AVAIL', '07', "
        "1800, 1300, 1200, 1700, 1200, 1100, 2.244, 1000, 2, 1 "
        "from (select 'X' || lpad(g::text, 2, '0') as a from generate_series(1, 25) g) aisles, "
        "generate_series(1, 50) b, generate_series(1, 10) l, generate_series(1, 4) s;;"
        // Some stock, so that the pallet count has work.
        "insert into pallet (pallet_no, warehouse, location, client) "
        "select 'BP' || l.location, 'DC01', l.location, 'ACME' from location l "
        "where l.warehouse = 'DC01' and l.aisle = 'X01';;"
        "insert into stock (warehouse, location, client, item_no, pallet_no, qty) "
        "select 'DC01', l.location, 'ACME', (select min(item_no) from product_master where client = 'ACME'), "
        "'BP' || l.location, 5 from location l where l.warehouse = 'DC01' and l.aisle = 'X01';;"
        "analyze location;; analyze stock").split(QStringLiteral(";;"));
    for (const QString &statement : statements)
        if (!g_db->adminExec(statement))
            fail(qPrintable(statement.left(80) + QStringLiteral(": ") + g_db->error()));
    // The bench's procedures are called as the program calls its own: through
    // schema calls (a change through its rights check).
    if (!g_db->makeCallNames({QStringLiteral("bench_rows"), QStringLiteral("bench_touch")}))
        fail(qPrintable(QStringLiteral("call names: ") + g_db->error()));
    // The set-up's writes are flushed and vacuumed before anything is timed,
    // so that no background work of the server's falls into a measure.
    for (const char *settle : {"vacuum analyze location", "vacuum analyze stock", "vacuum analyze pallet", "checkpoint"})
        if (!g_db->adminExec(QString::fromLatin1(settle)))
            fail(qPrintable(QString::fromLatin1(settle) + QStringLiteral(": ") + g_db->error()));

    g_work = g_db->connectAsWorker();
    g_session.User_ID = QStringLiteral("ADMIN");
    g_session.User_Group = QStringLiteral("ADMIN");
    g_session.Signed_On = true;
    wms::installSession(&g_session);
    wms::installWorkingDatabase(g_work.get());
    g_rawOwner = wms::bench::connectAsOwner(*g_db);
    wms::bench::pinWithBench(g_work->nativeConnection());
    wms::bench::pinWithBench(g_rawOwner);
}

} // namespace

int main(int argc, char **argv)
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int scale = argc > 1 ? std::max(1, std::atoi(argv[1])) : 1; // more rounds: scripts/bench 2
    wms::test::ScriptedMessages messages;
    setUp();

    // 1. One procedure call.
    int n = 0;
    compare("one call: Run_Procedure vs PQexec", 400 * scale, 1.1,
            [&] {
                wms::Run_Procedure(QStringLiteral("exec bench_touch N'A%1', 12.5").arg(++n), true);
            },
            [&] {
                rawFetch(QStringLiteral("select * from bench_touch('A%1', 12.5)").arg(++n).toUtf8(), 1);
            });

    // 2. 100,000 x 10 rows into a result set.
    const QString rowsCall = QStringLiteral("exec bench_rows 100000");
    const QByteArray rowsSql = "select * from bench_rows(100000)";
    compare("100,000 x 10 rows: result set vs PQexec", 15 * scale, 1.2,
            [&] {
                auto rows = g_work->query(rowsCall);
                if (!rows || rows->rowCount() != 100000)
                    fail("wrong row count");
                readAsShown(*rows);
            },
            [&] { rawFetch(rowsSql, 100000); });

    // 3. Load_Grid of the same rows into a shown grid.
    {
        wms::FlexGrid grid;
        grid.resize(800, 600);
        grid.show();
        grid.setCols(10);
        grid.setRows(1);
        compare("Load_Grid of those rows vs PQexec", 11 * scale, 1.6,
                [&] {
                    wms::Load_Grid(&grid, rowsCall);
                    QCoreApplication::processEvents();
                    if (grid.Rows() != 100001)
                        fail("wrong grid row count");
                    readGrid(grid);
                },
                [&] { rawFetch(rowsSql, 100000, true); });
        rawFetch("select 1"); // lets the kept answer go
    }

    // 4. Start to the sign-on dialog, against a bare window showing a dialog
    // (the goal) and against one that also connects as the program's check
    // connection does (its connection string, so the same password exchange).
    {
        const QString bin = qEnvironmentVariable("WMS_BIN_DIR");
        const QString program = bin + QStringLiteral("/wms");
        const QString bare = QCoreApplication::applicationDirPath() + QStringLiteral("/bench_bare_dialog");
        const QString bareConnecting =
            QCoreApplication::applicationDirPath() + QStringLiteral("/bench_bare_dialog_connect");
        if (bin.isEmpty() || !QFileInfo::exists(program) || !QFileInfo::exists(bare)
            || !QFileInfo::exists(bareConnecting)) {
            std::fprintf(stderr, "  start-up: no program to start (WMS_BIN_DIR)\n");
        } else {
            QTemporaryDir home;
            if (!g_db->writeProfileFile(home.filePath(QStringLiteral("WMS.INI"))))
                fail("no profile file");
            // On a display server (as users run the program) when the bench has
            // one (scripts/bench starts Xvfb when it is installed), and offscreen.
            const QString display = qEnvironmentVariable("WMS_BENCH_DISPLAY");
            const QByteArray checkConnInfo = wms::LibpqDatabase::connectionString(
                g_db->checkSettings(), wms::LibpqDatabase(g_db->checkSettings()).queryTimeout());
            // One start; answers what it wrote (the probe "memory": its memory at the dialog).
            auto start = [&](const QString &path, bool onDisplay, const QString &probe = QStringLiteral("1")) {
                QProcess p;
                p.setWorkingDirectory(home.path());
                QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
                env.insert(QStringLiteral("WMS_STARTUP_PROBE"), probe);
                env.insert(QStringLiteral("HOME"), home.path());
                env.insert(QStringLiteral("WMS_BENCH_CONNINFO"), QString::fromUtf8(checkConnInfo));
                if (onDisplay) {
                    env.insert(QStringLiteral("DISPLAY"), display);
                    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
                } else {
                    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
                }
                p.setProcessEnvironment(env);
                p.start(path, {});
                if (!p.waitForFinished(30000) || p.exitCode() != 0)
                    fail("a start did not reach its dialog");
                return p.readAllStandardOutput();
            };
            // The memory at the dialog (MB), program against bare window, the
            // two alternating: resident set (the goal) and proportional set
            // (shared libraries' pages divided among the processes mapping them).
            auto memoryOf = [&](const QString &path, bool onDisplay, std::vector<double> &rss, std::vector<double> &pss) {
                const QByteArray out = start(path, onDisplay, QStringLiteral("memory"));
                double r = 0, q = 0;
                for (const QByteArray &line : out.split('\n')) {
                    const QList<QByteArray> words = line.simplified().split(' ');
                    if (words.size() >= 2 && words[0] == "Rss:")
                        r = words[1].toDouble() / 1024;
                    else if (words.size() >= 2 && words[0] == "Pss:")
                        q = words[1].toDouble() / 1024;
                }
                if (r <= 0)
                    fail("a start did not tell its memory");
                rss.push_back(r);
                pss.push_back(q);
            };
            auto memory = [&](const std::string &where, bool onDisplay) {
                const std::string measure = "memory at the sign-on dialog vs a bare window's dialog (" + where + ")";
                if (!wms::bench::wanted(measure))
                    return;
                std::vector<double> rssA, rssB, pssA, pssB, ratio, pssRatio;
                for (int i = 0; i < 5 * scale; ++i) {
                    if (i % 2) {
                        memoryOf(bare, onDisplay, rssB, pssB);
                        memoryOf(program, onDisplay, rssA, pssA);
                    } else {
                        memoryOf(program, onDisplay, rssA, pssA);
                        memoryOf(bare, onDisplay, rssB, pssB);
                    }
                    ratio.push_back(rssA.back() / rssB.back());
                    pssRatio.push_back(pssA.back() / std::max(1e-3, pssB.back()));
                }
                const auto [lo, hi] = std::minmax_element(ratio.begin(), ratio.end());
                const auto [pssLo, pssHi] = std::minmax_element(pssRatio.begin(), pssRatio.end());
                using wms::bench::median;
                wms::bench::rows().push_back({measure + ", resident", median(rssA), median(rssB), 1.3, *lo, *hi, "MB"});
                wms::bench::rows().push_back({measure + ", proportional", median(pssA), median(pssB), 0, *pssLo, *pssHi, "MB"});
                std::fprintf(stderr, "  %s: %.1f / %.1f MB resident, %.1f / %.1f MB proportional\n", measure.c_str(),
                             median(rssA), median(rssB), median(pssA), median(pssB));
            };
            if (!display.isEmpty()) {
                compare("start to the sign-on dialog vs a bare window's dialog (X display)", 15 * scale, 2.0,
                        [&] { start(program, true); }, [&] { start(bare, true); });
                compare("start to the sign-on dialog vs a bare window's dialog that also connects (X display)",
                        15 * scale, 0, [&] { start(program, true); }, [&] { start(bareConnecting, true); });
                compare("start to the sign-on dialog, offscreen", 15 * scale, 0,
                        [&] { start(program, false); }, [&] { start(bare, false); });
                compare("start to the sign-on dialog vs a bare window's dialog that also connects (offscreen)",
                        15 * scale, 0, [&] { start(program, false); }, [&] { start(bareConnecting, false); });
                memory("X display", true);
            } else {
                compare("start to the sign-on dialog vs a bare window's dialog (offscreen)", 15 * scale, 2.0,
                        [&] { start(program, false); }, [&] { start(bare, false); });
                compare("start to the sign-on dialog vs a bare window's dialog that also connects (offscreen)",
                        15 * scale, 0, [&] { start(program, false); }, [&] { start(bareConnecting, false); });
                memory("offscreen", false);
            }
        }
    }

    // 5. Location maintenance: 10,000 ticked rows saved.
    {
        auto list = g_work->query(QStringLiteral("exec get_warehouse_locations N'LOCATIONLITE', N'DC01'"));
        if (!list)
            fail("no location list");
        wms::FlexGrid grid;
        grid.setCols(19);
        grid.setRows(1);
        QStringList keys;
        for (int r = 0; r < list->rowCount() && keys.size() < 10000; ++r) {
            const QString loc = list->text(r, u"Location");
            if (!loc.startsWith(u'X'))
                continue;
            keys << loc;
            grid.AddItem(QStringLiteral("Y\tDC01\t%1\t0\tAMB\tRACKS\tN\t1800\t1300\t1200\t1700\t1200\t1100\t2.244\t1000\t2\t1\tAVAIL\t7")
                             .arg(loc));
        }
        const QByteArray keyList = "'" + keys.join(QStringLiteral("','")).toUtf8() + "'";
        const QByteArray update = "update location set checkdigit = '07', phy_height = 1800, phy_width = 1300, "
                                  "phy_depth = 1200, height = 1700, width = 1200, depth = 1100, volume = 2.244, "
                                  "weight = 1000, pallet_unit = 2, multi_sku = 1, bonded = 'N', zone = 'AMB', "
                                  "storage = 'RACKS', status = 'AVAIL', updated_by = 'ADMIN', updated_at = now() "
                                  "where warehouse = 'DC01' and location in (" + keyList + ")";
        compare("save 10,000 ticked locations vs one UPDATE", 7 * scale, 3.0,
                [&] {
                    for (int r = 1; r < grid.Rows(); ++r)
                        grid.setTextMatrix(r, 0, QStringLiteral("Y"));
                    const auto outcome = wms::Save_Ticked_Locations(&grid);
                    if (!outcome.saved() || outcome.ticked != 10000)
                        fail("the locations were not saved");
                },
                // As the database's owner: the working login changes tables only through procedures.
                [&] { rawCommand(update, g_rawOwner); });
    }

    // 6. The quick location list of a 50,000-location warehouse, every value
    // read on both sides; the reference with the procedure's own work_mem.
    rawCommand("set work_mem = '64MB'", g_rawOwner);
    compare("quick location list (50,000) vs set-based query", 11 * scale, 1.3,
            [&] {
                auto rows = g_work->query(QStringLiteral("get_warehouse_locations N'LOCATIONLITE', N'DC01'"));
                if (!rows || rows->rowCount() < 50000)
                    fail("short location list");
                readAsShown(*rows);
            },
            [&] {
                rawFetch("select l.location, l.warehouse, l.location, coalesce(h.pallets, 0), l.zone, l.storage, "
                         "l.bonded, l.phy_height, l.phy_width, l.phy_depth, l.height, l.width, l.depth, l.volume, "
                         "l.weight, l.pallet_unit, l.multi_sku, l.status, l.checkdigit, l.aisle, l.bay, l.level_no, "
                         "l.position_no from location l left join (select s.location, count(distinct s.pallet_no) "
                         "pallets from stock s where s.warehouse = 'DC01' and s.qty > 0 group by s.location) h "
                         "on h.location = l.location where l.warehouse = 'DC01' "
                         "order by l.aisle, l.bay, l.level_no, l.position_no, l.location",
                         -1, false, g_rawOwner);
            });
    rawCommand("reset work_mem", g_rawOwner);

    // 7. A click on a row of a 50,000-row grid: the row goes bold, and Qt
    // repaints what the click changed (the two rows), as it does for a user.
    // Apart, for comparison: a repaint of the whole visible grid, against the
    // same repaint of a plain QTableView showing the same texts.
    {
        wms::FlexGrid grid;
        grid.resize(800, 600);
        grid.show();
        grid.setCols(10);
        grid.setRows(1);
        QStringList cells;
        for (int c = 0; c < 10; ++c)
            cells << QStringLiteral("cell %1").arg(c);
        const QString line = cells.join(u'\t');
        grid.setRedraw(false);
        for (int r = 0; r < 50000; ++r)
            grid.AddItem(line);
        grid.setRedraw(true);
        grid.setFixedRows(1);
        int highlighted = 0;
        QObject::connect(&grid, &wms::FlexGrid::cellClicked, &grid,
                         [&] { highlighted = wms::Highlight_Grid_Row(highlighted, &grid); });
        PaintCounter paints;
        grid.viewport()->installEventFilter(&paints);
        QCoreApplication::processEvents();
        int which = 0;
        absolute("click on a row of a 50,000-row grid (ms)", 200 * scale, 2.0, [&] {
            const int row = 1 + (which++ % 5);
            const QRect cell = grid.visualRect(grid.model()->index(row - 1, 1));
            const int before = paints.count;
            QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, cell.center());
            QCoreApplication::processEvents();
            if (paints.count == before || highlighted != row)
                fail("the click did not highlight and repaint its row");
        });

        QTableView plain;
        QStandardItemModel model(1000, 10);
        for (int r = 0; r < 1000; ++r)
            for (int c = 0; c < 10; ++c)
                model.setItem(r, c, new QStandardItem(cells.at(c)));
        plain.setModel(&model);
        plain.setWordWrap(false);
        plain.verticalHeader()->hide();
        plain.verticalHeader()->setDefaultSectionSize(grid.verticalHeader()->defaultSectionSize());
        plain.resize(800, 600);
        plain.show();
        QCoreApplication::processEvents();
        compare("repaint of the whole visible grid vs a plain QTableView", 100 * scale, 0,
                [&] { grid.viewport()->repaint(); }, [&] { plain.viewport()->repaint(); });
    }

    // 8. The tables' write gate on a road that writes one row per call: 2,000
    // entries of the application log, each its own call as the program sends
    // it (Write_Application_Log: the wrapper's rights check, the procedure,
    // one insert), against the same calls with the table's gate off. Before
    // each run of either side (untimed) the entries of the last are deleted
    // and the gate turned on or off.
    {
        const auto gate = [](bool on) {
            rawCommand("delete from application_log where source = 'bench'", g_rawOwner);
            rawCommand(on ? "alter table application_log enable trigger acting_write_gate"
                          : "alter table application_log disable trigger acting_write_gate",
                       g_rawOwner);
            rawCommand("vacuum application_log", g_rawOwner);
        };
        const auto entries = [] {
            for (int i = 0; i < 2000; ++i)
                wms::Write_Application_Log(QStringLiteral("bench"), QStringLiteral("one row"));
        };
        compare("2,000 one-row calls (application log) vs the same, the write gate off", 5 * scale, 1.2, entries,
                entries, [&] { gate(true); }, [&] { gate(false); });
        // Every call wrote its entry (a refused call writes none).
        gate(true);
        entries();
        PGresult *res = PQexec(g_rawOwner, "select count(*) from application_log where source = 'bench'");
        const bool all = PQresultStatus(res) == PGRES_TUPLES_OK && QByteArray(PQgetvalue(res, 0, 0)) == "2000";
        PQclear(res);
        gate(true);
        if (!all)
            fail("the application log entries were not all written");
    }

    wms::bench::printTable();
    wms::installWorkingDatabase(nullptr);
    wms::installSession(nullptr);
    PQfinish(g_rawOwner);
    g_work.reset();
    g_db.reset();
    return 0;
}
