// Releases on the real database: two clerks releasing orders for the same
// scarce stock at one moment take it once between them, and neither waits
// on the other for ever; the one left with nothing is told so.
#include "core/Executor.h"
#include "core/Session.h"
#include "core/SqlDatabase.h"
#include "core/SqlValue.h"
#include "core/TypeCodes.h"
#include "support/TestDatabase.h"

#include <array>
#include <atomic>
#include <functional>
#include <thread>

#include <gtest/gtest.h>

using namespace wms;
using namespace wms::test;

namespace {

using TypeCode::C;

// Sets up stock that is too small for two orders and offers helpers to enter the orders and
// release them from two threads. Orders are entered over the fixture's own connection; the
// competing releases each use a separate one. Results are checked through the admin connection.
class SalesOrderReleaseDbTest : public DatabaseTest
{
protected:
    // A fatal failure or a skip in the base set-up returns from that function alone, so it has to
    // be asked for here before the database is used.
    void SetUp() override
    {
        DatabaseTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        ASSERT_TRUE(signOnAs(QStringLiteral("CLERK1")));
        // A scarce item: 30 units on three records; orders of 20 each.
        admin("insert into product_master (client, item_no, description) values ('ACME', 'SCARCE', 'Scarce item')");
        admin("insert into product_uom (client, item_no, packing, pkg_qty, uom, seq_no) values ('ACME', 'SCARCE', 'EA', 1, 'EA', 1)");
        admin("insert into stock (warehouse, location, client, item_no, grade, qty, stock_status) values "
              "('WH01', 'A02-01-1', 'ACME', 'SCARCE', 'A', 10, 'AVAIL'), ('WH01', 'A02-01-2', 'ACME', 'SCARCE', 'A', 10, 'AVAIL'), "
              "('WH01', 'A02-01-3', 'ACME', 'SCARCE', 'A', 10, 'AVAIL')");
        // A second item both orders also ask for, in the other line order, so
        // that the two releases reach the shared stock from different sides.
        admin("insert into product_master (client, item_no, description) values ('ACME', 'SCARCE2', 'Second scarce item')");
        admin("insert into product_uom (client, item_no, packing, pkg_qty, uom, seq_no) values ('ACME', 'SCARCE2', 'EA', 1, 'EA', 1)");
        // 15 units on a single record. Together with the 30 of SCARCE that makes 45 free units,
        // the figure the first test counts on.
        admin("insert into stock (warehouse, location, client, item_no, grade, qty, stock_status) values "
              "('WH01', 'A02-02-1', 'ACME', 'SCARCE2', 'A', 15, 'AVAIL')");
    }

    // Any answer counts as success, even one without rows, so it suits inserts. The ASSERT leaves
    // this helper and not its caller, yet still marks the test as failed.
    void admin(const char *sql)
    {
        ASSERT_TRUE(testDb->adminQuery(QString::fromLatin1(sql)).has_value()) << sql;
    }
    // Gives the first cell of the first row, or an empty text when the query fails or finds
    // nothing.
    QString scalar(const QString &sql)
    {
        const auto rows = testDb->adminQuery(sql);
        return rows && !rows->isEmpty() ? rows->text(0, 0) : QString();
    }

    // The procedure takes its arguments by position, so the loop counters do nothing but keep
    // count of the places: 3 to 25 are empty, 26 and 27 are the two literals, 46 is the warehouse,
    // 51 is 'Y' and 52 to 65 are empty. Returns the new order number, or an empty text unless
    // SQLstatus is 0.
    static QString newOrder(SqlDatabase &db, bool backorder)
    {
        Procedure_Call_Text call(QStringLiteral("upd_sales_order"));
        call.arg(QStringLiteral("ACME"), C).arg(QStringLiteral("FAIRMART"), C);
        for (int i = 3; i <= 25; ++i)
            call.arg(QString(), C);
        // Places 26 and 27; the second says whether the order keeps back orders, which is where
        // the two tests differ.
        call.literal(QStringLiteral("'N'")).literal(backorder ? QStringLiteral("'Y'") : QStringLiteral("'N'"));
        for (int i = 28; i <= 45; ++i)
            call.arg(QString(), C);
        call.arg(QStringLiteral("WH01"), C);
        for (int i = 47; i <= 50; ++i)
            call.arg(QString(), C);
        call.literal(QStringLiteral("'Y'"));
        for (int i = 52; i <= 65; ++i)
            call.arg(QString(), C);
        const auto rows = db.query(call.text());
        return rows && !rows->isEmpty() && rows->text(0, u"SQLstatus") == u"0" ? rows->text(0, u"Order_No") : QString();
    }

    static bool addLine(SqlDatabase &db, const QString &order, const QString &item, int qty)
    {
        Procedure_Call_Text call(QStringLiteral("upd_SO_line"));
        call.arg(QStringLiteral("ACME"), C).arg(QStringLiteral("FAIRMART"), C).arg(order, C).arg(QString(), C)
            .arg(QString(), C).arg(item, C).arg(QString(), C).arg(QString(), C).arg(QStringLiteral("EA"), C)
            .arg(qty, TypeCode::N);
        // The first ten places are filled above. Of the rest, place 19 gets A, places 13, 20 and
        // 21 are passed as empty dates, and the others as empty texts.
        for (int i = 11; i <= 42; ++i)
            call.arg(i == 19 ? QStringLiteral("A") : QString(), i == 13 || i == 20 || i == 21 ? QStringLiteral("DATE") : C);
        const auto rows = db.query(call.text());
        return rows && !rows->isEmpty() && rows->text(0, u"SQLstatus") == u"0";
    }

    // Two clerks release an order each at the same moment, each on a
    // connection signed on as the program does; `read` turns each answer row
    // into the text the test compares.
    std::array<QString, 2> releaseTogether(const ConnectionSettings &settings, const QString (&orders)[2],
                                           const std::function<QString(const ResultSet &)> &read)
    {
        // Both session keys are made here, before the threads start, so that testDb is not used
        // from two threads at once.
        const QString keys[2] = {testDb->openTestSession(QStringLiteral("CLERK1"), QStringLiteral("WS1"), false),
                                 testDb->openTestSession(QStringLiteral("CLERK2"), QStringLiteral("WS2"), false)};
        std::atomic<int> ready{0};
        std::array<QString, 2> answer;
        // Captures by reference, which holds because both threads are joined before this function
        // returns. Each thread writes its own slot of the answer, so no lock is needed there.
        const auto release = [&](int who) {
            auto connection = signedOn(settings, keys[who]);
            // Counted before the connection is checked. If a thread that failed to connect didn't
            // count itself, the other one would wait in the loop below for ever.
            ++ready;
            if (!connection) {
                answer[who] = QStringLiteral("no connection");
                return;
            }
            // Neither thread goes on until both have finished connecting. Without this the slower
            // sign-on would let one release end before the other began, and there would be no
            // race.
            while (ready < 2)
                std::this_thread::yield();
            const auto rows = connection->query(Procedure_Call_Text(QStringLiteral("release_sales_order"))
                                                    .arg(QStringLiteral("ACME"), C)
                                                    .arg(QStringLiteral("FAIRMART"), C)
                                                    .arg(orders[who], C)
                                                    .literal(QStringLiteral("null"))
                                                    .arg(QStringLiteral("X"), C));
            // A failed call or an empty answer becomes the text "error", so it shows up in the
            // comparison instead of passing as a status.
            answer[who] = rows && !rows->isEmpty() ? read(*rows) : QStringLiteral("error");
        };
        std::thread a(release, 0), b(release, 1);
        a.join();
        b.join();
        return answer;
    }

    // Returns null when the connection can't be opened or the session key is refused. The calling
    // thread owns the connection, which ends with it.
    static std::unique_ptr<SqlDatabase> signedOn(const ConnectionSettings &settings, const QString &key)
    {
        auto connection = std::make_unique<SqlDatabase>(settings);
        if (!connection->open() || !TestDatabase::presentSessionKey(*connection, key))
            return nullptr;
        return connection;
    }
};

// Runs five rounds because the timing of a race varies, and one lucky round would prove little.
TEST_F(SalesOrderReleaseDbTest, TwoReleasesForScarceStockNeverTakeMoreThanIsFree)
{
    const ConnectionSettings settings = testDb->workSettings();
    for (int round = 0; round < 5; ++round) {
        QString orders[2];
        for (int who = 0; who < 2; ++who) {
            // These orders keep back orders, so a release that gets just a part, or nothing, of a
            // line can still answer 0.
            orders[who] = newOrder(*db, true);
            ASSERT_FALSE(orders[who].isEmpty());
            // Opposite line orders: the first order asks for SCARCE first, the second for SCARCE2 first.
            const QString first = who ? QStringLiteral("SCARCE2") : QStringLiteral("SCARCE");
            const QString second = who ? QStringLiteral("SCARCE") : QStringLiteral("SCARCE2");
            // Both orders ask for 20 of SCARCE and 10 of SCARCE2. That is 40 wanted against 30,
            // and 20 against 15, so both items run short.
            ASSERT_TRUE(addLine(*db, orders[who], first, who ? 10 : 20));
            ASSERT_TRUE(addLine(*db, orders[who], second, who ? 20 : 10));
        }
        const auto status = releaseTogether(settings, orders, [](const ResultSet &rows) { return rows.text(0, u"SQLstatus"); });
        EXPECT_EQ(status[0], QStringLiteral("0")) << "round " << round;
        EXPECT_EQ(status[1], QStringLiteral("0")) << "round " << round;
        for (const char *item : {"SCARCE", "SCARCE2"}) {
            const QString it = QString::fromLatin1(item);
            // The stock must be used up exactly: less reserved than there is would mean units left
            // lying while an order went without.
            EXPECT_EQ(scalar("select sum(qty_reserved) from stock where client = 'ACME' and item_no = '" + it + "'"),
                      scalar("select sum(qty) from stock where client = 'ACME' and item_no = '" + it + "'"))
                << "all of " << item << " is taken, round " << round;
            // Checked record by record, since one record reserved too high and another too low
            // could still add up to the right total.
            EXPECT_EQ(scalar("select count(*) from stock where client = 'ACME' and item_no = '" + it
                             + "' and qty_reserved > qty"),
                      QStringLiteral("0"));
            EXPECT_EQ(scalar("select sum(a.qty) from sales_order_allocation a join stock s using (stock_id) "
                             "where s.item_no = '" + it + "'"),
                      scalar("select sum(qty_reserved) from stock where client = 'ACME' and item_no = '" + it + "'"))
                << "the allocations are the reservations";
        }
        // What neither got stays on back order: 60 asked for, 45 free.
        EXPECT_EQ(scalar("select sum(qty_allocated) || '/' || sum(qty_backorder) from sales_order_line where order_no in ('"
                         + orders[0] + "', '" + orders[1] + "')"),
                  QStringLiteral("45/15"));
        // Give the stock back for the next round.
        for (int who = 0; who < 2; ++who) {
            // The stock is entered once, in SetUp, so the next round can start with all 45 units
            // only if deleting the orders frees what they reserved.
            const auto rows = db->query(Procedure_Call_Text(QStringLiteral("del_sales_order"))
                                            .arg(QStringLiteral("ACME"), C)
                                            .arg(QStringLiteral("FAIRMART"), C)
                                            .arg(orders[who], C)
                                            .arg(QStringLiteral("X"), C));
            ASSERT_TRUE(rows && !rows->isEmpty() && rows->text(0, u"SQLstatus") == u"0");
        }
        // An ASSERT, because a reservation left over would make the figures of the following
        // rounds meaningless. The pattern covers both items.
        ASSERT_EQ(scalar("select sum(qty_reserved) from stock where item_no like 'SCARCE%'"), QStringLiteral("0"));
    }
}

// Two releases race for all of the same stock, neither order keeping back
// orders: one takes it all; the other is told plainly that nothing was
// allocated and stays open as it was, nothing closed short.
TEST_F(SalesOrderReleaseDbTest, TheReleaseThatLosesTheRaceForTheLastStockLeavesItsOrderOpen)
{
    const ConnectionSettings settings = testDb->workSettings();
    QString orders[2];
    for (int who = 0; who < 2; ++who) {
        orders[who] = newOrder(*db, false);
        ASSERT_FALSE(orders[who].isEmpty());
        // Each order asks for 30, which is all of SCARCE over its three records, so whatever one
        // release gets the other must miss.
        ASSERT_TRUE(addLine(*db, orders[who], QStringLiteral("SCARCE"), 30));
    }
    const auto answer = releaseTogether(settings, orders, [](const ResultSet &rows) {
        return rows.text(0, u"SQLstatus") + u' ' + rows.text(0, u"Status");
    });
    // Either thread may win, so the winner is found from the answers. If the second did not win
    // either, the next check fails; if both won, the one after it does.
    const int winner = answer[0] == u"0 WAITING" ? 0 : 1;
    EXPECT_EQ(answer[winner], QStringLiteral("0 WAITING"));
    EXPECT_EQ(answer[1 - winner], QStringLiteral("1 DATA ENTRY")) << "a warning, the order left as it was";
    // The loser's line must show nothing allocated, short or on back order: the full 30 are still
    // open for a later release.
    EXPECT_EQ(scalar("select status || ' ' || qty_allocated || '/' || qty_short || '/' || qty_backorder "
                     "from sales_order_line where order_no = '" + orders[1 - winner] + "'"),
              QStringLiteral("WAITING 0/0/0"));
    // Exactly 30 are reserved, and as the losing line holds none, they all belong to the winner.
    EXPECT_EQ(scalar("select sum(qty_reserved) from stock where item_no = 'SCARCE'"), QStringLiteral("30"));
}

} // namespace
