// The pick-list upload end to end: a file of 10,000 order lines (1,000 orders
// of ten lines) dropped into ACME's import folder, taken by one run of
// Upload_Client_Files (claimed, hashed, loaded into the workspace, processed
// by "bi_upload_option", filed into UPLOADED, logs written), against its
// floor: the same lines put into the workspace and the same orders made from
// them by INSERT ... SELECT as the database's owner in one transaction,
// without the procedure's checks, messages or register. Both sides run
// alternately after one warm-up each; every round gets references of its own.
// Needs a running test cluster: scripts/bench starts one. Argument: rounds (3).
#include "BenchCompare.h"
#include "BenchDatabase.h"
#include "core/Session.h"
#include "core/SqlDatabase.h"
#include "exchange/PickListUpload.h"
#include "support/ScriptedMessages.h"
#include "support/TestDatabase.h"

#include <QApplication>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>
#include <memory>

using namespace wms;
using namespace wms::bench;

namespace {

// Compares the real upload with a bare SQL version of the same work. main prepares the folders,
// client settings and items, then gives compare the two sides, project and floor. Both take their
// lines from pickList and a new prefix from g_round, and both end in check, which counts the
// orders carrying that prefix. The upload works through g_work and the session, the SQL side
// through g_owner, and the counting through g_db.
constexpr int kOrders = 1000;
constexpr int kLinesPerOrder = 10;
constexpr int kItems = 10;

std::unique_ptr<test::TestDatabase> g_db;
std::unique_ptr<SqlDatabase> g_work;
SessionData g_session;
// A plain libpq connection without an owning wrapper; main opens it and must close it with
// PQfinish.
PGconn *g_owner = nullptr;
// Shared by both sides, so no prefix is used twice and orders left from earlier rounds never enter
// a later count.
int g_round = 0;

// The file of one round: a heading, then kOrders orders of kLinesPerOrder lines.
QByteArray pickList(const QString &prefix)
{
    QByteArray text = "ORDER_REF,CUSTOMER,ITEM_NO,QTY,UOM,DELIVERY_DATE,REMARKS\r\n";
    // A line such as PLU001-0003,FAIRMART,PLU-I5,3,,, takes 34 bytes with its line end, so 40 a
    // line spares the text from growing in steps.
    text.reserve(kOrders * kLinesPerOrder * 40);
    // Within an order the item number moves on by one per line, modulo ten, so each order names
    // all ten items once, with quantities 1 to 10.
    for (int o = 1; o <= kOrders; ++o)
        for (int l = 0; l < kLinesPerOrder; ++l)
            text += QStringLiteral("%1-%2,FAIRMART,PLU-I%3,%4,,,\r\n")
                        .arg(prefix)
                        .arg(o, 4, 10, QLatin1Char('0'))
                        .arg((o + l) % kItems)
                        .arg(1 + l)
                        .toLatin1();
    return text;
}

// Answers -1 when the query fails, which differs from a true count of 0. QString leaves the
// doubled percent sign as it is, and LIKE reads it like a single one.
int orders(const QString &prefix)
{
    const auto rows = g_db->adminQuery(QStringLiteral("select count(*) from sales_order_master where client = 'ACME' "
                                                      "and reference_no like '%1-%%' and status = 'DATA ENTRY'")
                                           .arg(prefix));
    return rows && !rows->isEmpty() ? rows->text(0, 0).toInt() : -1;
}

void check(const QString &prefix)
{
    const int made = orders(prefix);
    if (made != kOrders) {
        std::fprintf(stderr, "%s: %d orders made, %d expected\n", qPrintable(prefix), made, kOrders);
        fail("the upload did not make every order");
    }
}

// The import path must end in a slash, since the file name is appended directly.
void project(const QString &import)
{
    const QString prefix = QStringLiteral("PLU%1").arg(++g_round, 3, 10, QLatin1Char('0'));
    const QString name = QStringLiteral("PCK-%1.CSV").arg(prefix);
    QFile file(import + name);
    // Written, flushed and closed before the upload starts, so the upload meets a complete file.
    if (!file.open(QIODevice::WriteOnly) || file.write(pickList(prefix)) < 0 || !file.flush())
        fail("the pick list cannot be written");
    file.close();
    const UploadOutcome out = Upload_Client_Files(Prepare_Upload_Folders(QStringLiteral("ACME")));
    // Success needs all three: exactly one file taken, an empty error log and the file now in
    // UPLOADED. The problems are only printed, they do not decide.
    if (out.files != 1 || !out.errorLog.isEmpty() || !QFileInfo::exists(import + QStringLiteral("UPLOADED/") + name)) {
        std::fprintf(stderr, "%s\n", qPrintable((out.errorLog + out.problems).join(u'\n')));
        fail("the pick list was not uploaded");
    }
    check(prefix);
}

// The least work for the upload: the file's lines in one INSERT, the orders
// and their lines each one INSERT ... SELECT over them, no check or message.
void floor()
{
    const QString prefix = QStringLiteral("PLU%1").arg(++g_round, 3, 10, QLatin1Char('0'));
    // Marks this round's workspace rows, so the statements below read and delete no others.
    const QString path = QStringLiteral("FLOOR-") + prefix;
    // The three texts are put in by one arg call, so the file's content is not searched for place
    // markers. The length test drops the empty piece after the last line end, and the ORDER_REF
    // test drops the heading. Orders are numbered by their first row, such as PLU002F00001. The
    // temporary table goes at commit, which frees its name for the next round on this connection.
    const QByteArray sql = QStringLiteral(
        "begin;"
        "insert into interface_manual_workspace (ws_key, data_type, line_text, file_path, user_id) "
        "select 'ACME', 'UPLOAD PICKLIST', t.l, '%1', 'ADMIN' "
        "  from unnest(string_to_array($f$%2$f$, E'\\r\\n')) with ordinality t(l, n) where length(t.l) >= 2 order by t.n;"
        "create temp table floor_line on commit drop as "
        "select w.row_id, f[1] as ref, f[2] as customer, f[3] as item_no, f[4]::numeric as qty "
        "  from (select w.row_id, postal_line_fields(w.line_text) as f from interface_manual_workspace w "
        "         where w.ws_key = 'ACME' and w.user_id = 'ADMIN' and w.data_type = 'UPLOAD PICKLIST' "
        "           and w.file_path = '%1') w where upper(coalesce(w.f[1], '')) <> 'ORDER_REF';"
        "insert into sales_order_master (client, order_no, customer, status, order_date, created_by, customer_name, "
        "  dlvr_code, reference_no, delivery_date, warehouse, priority, full_pick_flag, backorder, service_nonbillable) "
        "select 'ACME', '%3F' || lpad(o.k::text, 5, '0'), o.customer, 'DATA ENTRY', current_date, 'ADMIN', "
        "       c.customer_name, o.customer, o.ref, current_date, "
        "       (select cw.warehouse from client_warehouse cw where cw.client = 'ACME' "
        "         order by (cw.default_flag = 'Y') desc, cw.warehouse limit 1), 50, 'N', 'N', 'N' "
        "  from (select l.ref, min(l.customer) as customer, row_number() over (order by min(l.row_id)) as k "
        "          from floor_line l group by l.ref) o "
        "  join customer_master c on c.client = 'ACME' and c.customer = o.customer;"
        "insert into sales_order_line (client, order_no, line_no, item_no, status, uom, qty_ordered, qty_backorder, "
        "  input_uom, input_qty, created_by) "
        "select 'ACME', h.order_no, row_number() over (partition by h.order_no order by l.row_id), l.item_no, "
        "       'WAITING', 'EA', l.qty, 0, 'EA', l.qty, 'ADMIN' "
        "  from floor_line l "
        "  join sales_order_master h on h.client = 'ACME' and h.reference_no = l.ref "
        "  join product_master p on p.client = 'ACME' and p.item_no = l.item_no;"
        "delete from interface_manual_workspace w where w.ws_key = 'ACME' and w.user_id = 'ADMIN' "
        "  and w.data_type = 'UPLOAD PICKLIST' and w.file_path = '%1';"
        "commit;")
                              .arg(path, QString::fromLatin1(pickList(prefix)), prefix)
                              .toUtf8();
    command(g_owner, sql);
    // Runs after the commit, so the count sees the new orders.
    check(prefix);
}

} // namespace

int main(int argc, char **argv)
{
    // Must come before QApplication, which picks its platform plugin when constructed. A value
    // already set is kept.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    test::ScriptedMessages messages;
    // No argument gives 3 rounds; 0, a negative number or a word gives 1.
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 3;
    g_db = openDatabase();
    if (!g_db)
        return 1;
    QTemporaryDir data, import, logs;
    if (!data.isValid() || !import.isValid() || !logs.isValid())
        fail("no temporary folders");
    // Set before workAs receives the session.
    g_session.DataPath = data.path();
    g_work = workAs(*g_db, g_session, QStringLiteral("ADMIN"));
    qputenv("TEMP", logs.path().toUtf8());
    QString items;
    // Builds the VALUES list for items PLU-I0 to PLU-I9; only the first entry has no comma before
    // it.
    for (int i = 0; i < kItems; ++i)
        items += QStringLiteral("%1('ACME', 'PLU-I%2', 'Upload bench item %2')").arg(i ? QStringLiteral(",") : QString()).arg(i);
    // The old settings are deleted first, and only FTP_IMPORT is put back, now naming this run's
    // folder. The series ends at kItems - 1 because the item numbers start at 0.
    if (!g_db->adminExec(QStringLiteral(
            "delete from client_parameter where client = 'ACME' and second_key = '' "
            "  and param_group = 'CLIENT_INTERFACE' and param_code in ('FTP_IMPORT', 'FILENAME_PATTERN', 'ORDER_UPLOAD');"
            "insert into client_parameter (client, second_key, param_group, param_code, param_value) "
            "values ('ACME', '', 'CLIENT_INTERFACE', 'FTP_IMPORT', '%1');"
            "insert into product_master (client, item_no, description) values %2;"
            "insert into product_uom (client, item_no, packing, pkg_qty, uom, seq_no) "
            "select 'ACME', 'PLU-I' || i, 'EA', 1, 'EA', 1 from generate_series(0, %3) i;")
                             .arg(import.path(), items)
                             .arg(kItems - 1)))
        fail("the bench items cannot be made");
    g_owner = connectAsOwner(*g_db);
    const QString folder = import.path() + u'/';
    compare("pick-list upload of 10,000 lines (1,000 orders)", rounds, 0, [&] { project(folder); }, [] { floor(); });
    printTable();
    // Teardown goes from users to owner: the raw connection is closed, the installed pointers are
    // cleared before g_work is destroyed, and the test database goes last.
    PQfinish(g_owner);
    installWorkingDatabase(nullptr);
    installSession(nullptr);
    g_work.reset();
    g_db.reset();
    return 0;
}
