// The name-driven import of a 10,000-row comma-separated product file: every
// row one call of "wi_upload_product" through its wrapper (rights, client
// check, upsert), results written to the result file, the source removed;
// against its floor: the same 10,000 products upserted by one INSERT ...
// SELECT as the database's owner, without checks or answers. Both sides run
// alternately after one warm-up each; every round uses item codes of its own.
// Needs a running test cluster: scripts/bench starts one. Argument: rounds (3).
#include "BenchCompare.h"
#include "BenchDatabase.h"
#include "core/Session.h"
#include "core/SqlDatabase.h"
#include "interfaces/WIImport.h"
#include "support/ScriptedMessages.h"
#include "support/TestDatabase.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>
#include <memory>

using namespace wms;
using namespace wms::bench;

namespace {

constexpr int kRows = 10000;

std::unique_ptr<test::TestDatabase> g_db;
std::unique_ptr<SqlDatabase> g_work;
SessionData g_session;
PGconn *g_owner = nullptr;
int g_round = 0;

QByteArray productFile(const QString &prefix)
{
    QByteArray text = "CLIENT,ITEM_NO,DESCRIPTION,WI_SQLSTATUS,WI_SQLMSG\r\n";
    text.reserve(kRows * 48);
    for (int i = 1; i <= kRows; ++i)
        text += QStringLiteral("ACME,%1-%2,Bench item %2,,\r\n").arg(prefix).arg(i, 5, 10, QLatin1Char('0')).toLatin1();
    return text;
}

void check(const QString &prefix)
{
    const auto rows = g_db->adminQuery(
        QStringLiteral("select count(*) from product_master where client = 'ACME' and item_no like '%1-%%'").arg(prefix));
    const int made = rows && !rows->isEmpty() ? rows->text(0, 0).toInt() : -1;
    if (made != kRows) {
        std::fprintf(stderr, "%s: %d items, %d expected\n", qPrintable(prefix), made, kRows);
        fail("the import did not add every item");
    }
}

void project(const QString &folder, const QString &results)
{
    const QString prefix = QStringLiteral("WIB%1").arg(++g_round, 3, 10, QLatin1Char('0'));
    const QString path = QDir(folder).filePath(QStringLiteral("PRODUCT_%1.csv").arg(prefix));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(productFile(prefix)) < 0 || !file.flush())
        fail("the import file cannot be written");
    file.close();
    interfaces::WIImportRun run;
    run.procedure = QStringLiteral("wi_upload_product");
    run.arguments = {QStringLiteral("p_client"), QStringLiteral("p_item_no"), QStringLiteral("p_description"),
                     QStringLiteral("p_product_class"), QStringLiteral("p_maker")};
    run.resultFolder = results;
    run.userId = QStringLiteral("ADMIN");
    const interfaces::ImportOutcome out = run.Import_CSV(path);
    if (out.done != kRows || QFile::exists(path)) {
        std::fprintf(stderr, "%d done, %d refused: %s\n", out.done, out.refused, qPrintable(out.error));
        fail("the import did not take every row");
    }
    check(prefix);
}

// The least work for the import: one INSERT ... ON CONFLICT of every row.
void floor()
{
    const QString prefix = QStringLiteral("WIB%1").arg(++g_round, 3, 10, QLatin1Char('0'));
    command(g_owner, QStringLiteral("insert into product_master as p (client, item_no, description) "
                                    "select 'ACME', '%1-' || lpad(i::text, 5, '0'), 'Bench item ' || lpad(i::text, 5, '0') "
                                    "from generate_series(1, %2) i "
                                    "on conflict (client, item_no) do update set description = excluded.description")
                         .arg(prefix)
                         .arg(kRows)
                         .toUtf8());
    check(prefix);
}

} // namespace

int main(int argc, char **argv)
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    test::ScriptedMessages messages;
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 3;
    g_db = openDatabase();
    if (!g_db)
        return 1;
    QTemporaryDir data, inbox;
    if (!data.isValid() || !inbox.isValid())
        fail("no temporary folders");
    g_session.DataPath = data.path();
    g_work = workAs(*g_db, g_session, QStringLiteral("ADMIN"));
    const QString results = QDir(data.path()).filePath(QStringLiteral("EXPORT"));
    QDir().mkpath(results);
    g_owner = connectAsOwner(*g_db);
    compare("name-driven import of 10,000 CSV rows", rounds, 0, [&] { project(inbox.path(), results); }, [] { floor(); });
    printTable();
    PQfinish(g_owner);
    installWorkingDatabase(nullptr);
    installSession(nullptr);
    g_work.reset();
    g_db.reset();
    return 0;
}
