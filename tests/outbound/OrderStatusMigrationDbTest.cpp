// The migrations that re-derive stored sales order lines, run on stored rows
// of every state: each gives a line what the code writes for it. An order in
// data entry (a release taken back, an order reactivated, its picks
// returned) waits for its release, its lines as if it had never been
// released; lines of released orders keep what their figures give them.
#include "support/TestDatabase.h"

#include <QFile>
#include <QStringList>

#include <gtest/gtest.h>

using namespace wms::test;

namespace {

QString migrationText(const char *name)
{
    QFile file(QStringLiteral(WMS_SOURCE_DIR "/db/migrations/") + QLatin1String(name));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll());
}

// One stored line: its order's status, the line's status and figures, an
// allocation still waiting for its pick (a cross-dock receipt allocates to an
// order in data entry), and what the migration leaves of it.
struct StoredLine
{
    const char *state;
    const char *orderStatus;
    const char *lineStatus;
    int allocated, backorder, shortQty, picked, despatched;
    bool liveAllocation;
    const char *after; // status, allocated, back order, short
};

class OrderStatusMigrationDbTest : public DatabaseTest
{
protected:
    // Every line its own order (MG01, MG02 ...) of one item, 5 ordered.
    void store(const std::vector<StoredLine> &lines)
    {
        ASSERT_TRUE(testDb->adminExec(QStringLiteral(
            "insert into product_master (client, item_no, description) values ('ACME', 'MG-T', 'Migration test item');"
            "insert into stock (warehouse, location, client, item_no, qty, qty_reserved, stock_status) "
            "values ('WH01', 'A02-01-1', 'ACME', 'MG-T', 10, 2, 'AVAIL')")));
        for (size_t i = 0; i < lines.size(); ++i) {
            const StoredLine &l = lines[i];
            const QString no = QStringLiteral("MG%1").arg(i + 1, 2, 10, QLatin1Char('0'));
            ASSERT_TRUE(testDb->adminExec(
                QStringLiteral("insert into sales_order_master (client, order_no, customer, status, warehouse) "
                               "values ('ACME', '%1', 'FAIRMART', '%2', 'WH01');"
                               "insert into sales_order_line (client, order_no, line_no, item_no, uom, qty_ordered, "
                               "  status, qty_allocated, qty_backorder, qty_short, qty_picked, qty_despatched, updated_at) "
                               "values ('ACME', '%1', 1, 'MG-T', 'EA', 5, '%3', %4, %5, %6, %7, %8, "
                               "        timestamptz '2020-01-01');")
                    .arg(no, QLatin1String(l.orderStatus), QLatin1String(l.lineStatus))
                    .arg(l.allocated).arg(l.backorder).arg(l.shortQty).arg(l.picked).arg(l.despatched)))
                << l.state;
            if (l.liveAllocation)
                ASSERT_TRUE(testDb->adminExec(
                    QStringLiteral("insert into sales_order_allocation (client, order_no, line_no, stock_id, qty, status) "
                                   "select 'ACME', '%1', 1, s.stock_id, 2, 'ALLOCATED' from stock s "
                                   "where s.client = 'ACME' and s.item_no = 'MG-T'")
                        .arg(no)));
        }
    }

    bool run(const char *migration)
    {
        const QString sql = migrationText(migration);
        return !sql.isEmpty() && testDb->adminExec(sql);
    }

    // Each stored line as "status allocated back-order short", and whether
    // the migration wrote it.
    QStringList lines(bool withWritten)
    {
        const auto rows = testDb->adminQuery(QStringLiteral(
            "select status || ' ' || qty_allocated || ' ' || qty_backorder || ' ' || qty_short"
            "       || case when updated_at > timestamptz '2020-01-01' then ' written' else '' end "
            "  from sales_order_line where client = 'ACME' and order_no like 'MG__' order by order_no"));
        QStringList out;
        for (int r = 0; rows && r < rows->rowCount(); ++r) {
            QString text = rows->text(r, 0);
            if (!withWritten)
                text.remove(QLatin1String(" written"));
            out << text;
        }
        return out;
    }
};

// Lines stored "OPEN" (and the one-word back order) take the status the
// code writes for their figures; a line of an order in data entry waits.
TEST_F(OrderStatusMigrationDbTest, OpenLinesTakeTheStatusTheCodeWrites)
{
    const std::vector<StoredLine> stored = {
        {"data entry, release taken back short", "DATA ENTRY", "OPEN", 0, 0, 3, 0, 0, false, "WAITING 0 0 3"},
        {"data entry, reactivated", "DATA ENTRY", "OPEN", 0, 0, 5, 0, 0, false, "WAITING 0 0 5"},
        {"data entry, never released", "DATA ENTRY", "OPEN", 0, 0, 0, 0, 0, false, "WAITING 0 0 0"},
        {"data entry, cross-docked", "DATA ENTRY", "OPEN", 2, 0, 0, 0, 0, true, "WAITING 2 0 0"},
        {"released, allocated", "WAITING", "OPEN", 2, 0, 3, 0, 0, true, "ALLOCATED 2 0 3"},
        {"released, closed short", "WAITING", "OPEN", 0, 0, 5, 0, 0, false, "CLOSED 0 0 5"},
        {"released, waiting", "WAITING", "OPEN", 0, 0, 0, 0, 0, false, "WAITING 0 0 0"},
        {"back order", "BACK ORDER", "BACKORDER", 0, 3, 0, 0, 0, false, "BACK ORDER 0 3 0"},
        {"picked", "PICKED", "OPEN", 5, 0, 0, 5, 0, false, "PICKED 5 0 0"},
        {"delivered", "CLOSED", "OPEN", 5, 0, 0, 5, 5, false, "CLOSED 5 0 0"},
        {"cancelled", "CANCELLED", "CANCELLED", 0, 0, 0, 0, 0, false, "CANCELLED 0 0 0"},
    };
    store(stored);
    if (HasFatalFailure())
        return;
    ASSERT_TRUE(run("2985_outbound_order_status_words.sql"));
    const QStringList after = lines(false);
    ASSERT_EQ(after.size(), static_cast<qsizetype>(stored.size()));
    for (size_t i = 0; i < stored.size(); ++i)
        EXPECT_EQ(after[i].toStdString(), stored[i].after) << stored[i].state;
}

// An order in data entry is as if it had never been released: lines closed
// (by the status rule before it waited) or left short, on back order or
// allocated by a release taken back wait again with nothing of it; lines of
// released orders, cancelled lines, lines holding stock allocated to them or
// with something picked are left as they are, and a second run changes
// nothing.
TEST_F(OrderStatusMigrationDbTest, LinesOfOrdersInDataEntryWaitAsIfNeverReleased)
{
    const std::vector<StoredLine> stored = {
        {"data entry, closed by the status rule", "DATA ENTRY", "CLOSED", 0, 0, 3, 0, 0, false, "WAITING 0 0 0 written"},
        {"data entry, reactivated and closed", "DATA ENTRY", "CLOSED", 0, 0, 5, 0, 0, false, "WAITING 0 0 0 written"},
        {"data entry, release taken back short", "DATA ENTRY", "WAITING", 0, 0, 3, 0, 0, false, "WAITING 0 0 0 written"},
        {"data entry, back order kept", "DATA ENTRY", "BACK ORDER", 0, 3, 0, 0, 0, false, "WAITING 0 0 0 written"},
        {"data entry, stale allocation", "DATA ENTRY", "ALLOCATED", 2, 0, 0, 0, 0, false, "WAITING 0 0 0 written"},
        {"data entry, never released", "DATA ENTRY", "WAITING", 0, 0, 0, 0, 0, false, "WAITING 0 0 0"},
        {"data entry, cross-docked", "DATA ENTRY", "WAITING", 2, 0, 0, 0, 0, true, "WAITING 2 0 0"},
        {"data entry, something picked", "DATA ENTRY", "PICKED", 2, 0, 3, 2, 0, false, "PICKED 2 0 3"},
        {"data entry, cancelled line", "DATA ENTRY", "CANCELLED", 0, 0, 3, 0, 0, false, "CANCELLED 0 0 3"},
        {"released, closed short", "WAITING", "CLOSED", 0, 0, 5, 0, 0, false, "CLOSED 0 0 5"},
        {"released, allocated and short", "WAITING", "ALLOCATED", 2, 0, 3, 0, 0, true, "ALLOCATED 2 0 3"},
        {"back order", "BACK ORDER", "BACK ORDER", 2, 3, 0, 0, 0, true, "BACK ORDER 2 3 0"},
        {"picked", "PICKED", "PICKED", 5, 0, 0, 5, 0, false, "PICKED 5 0 0"},
        {"closed short", "CLOSED", "CLOSED", 0, 0, 5, 0, 0, false, "CLOSED 0 0 5"},
        {"cancelled", "CANCELLED", "CANCELLED", 0, 0, 0, 0, 0, false, "CANCELLED 0 0 0"},
    };
    store(stored);
    if (HasFatalFailure())
        return;
    ASSERT_TRUE(run("3040_outbound_data_entry_lines_wait.sql"));
    const QStringList after = lines(true);
    ASSERT_EQ(after.size(), static_cast<qsizetype>(stored.size()));
    for (size_t i = 0; i < stored.size(); ++i)
        EXPECT_EQ(after[i].toStdString(), stored[i].after) << stored[i].state;

    ASSERT_TRUE(testDb->adminExec(QStringLiteral(
        "update sales_order_line set updated_at = timestamptz '2020-01-01' where order_no like 'MG__'")));
    ASSERT_TRUE(run("3040_outbound_data_entry_lines_wait.sql"));
    for (const QString &line : lines(true))
        EXPECT_FALSE(line.endsWith(QLatin1String(" written"))) << line.toStdString();

    // The order of the first row releases all 5 again, 8 being free.
    auto release = testDb->adminQuery(QStringLiteral(
        "select r.\"SQLstatus\" || ' ' || r.sqlmsg2 "
        "  from (select set_config('wms.user_id', 'ADMIN', false) offset 0) u "
        " cross join lateral release_sales_order('ACME', 'FAIRMART', 'MG01', null, 'X') r"));
    ASSERT_TRUE(release.has_value());
    ASSERT_EQ(release->rowCount(), 1);
    EXPECT_EQ(release->text(0, 0), QStringLiteral("0 Allocated 5"));
}

} // namespace
