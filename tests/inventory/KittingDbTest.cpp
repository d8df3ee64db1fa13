// Kitting on the real database, with the call texts the screens send: a kit
// order of 5 tea gift sets (one mug and two tea tins each) through its
// components requirement, transfer tasks to the kitting station and posting,
// then 2 sets dekitted in place; the refusals of posting and dekitting when
// something is missing or wrong; the undo of a transfer requirement; the
// set cost the database keeps from the bill's lines; two clerks generating
// the requirements of two orders for the same stock at the same moment.
#include "core/Executor.h"
#include "core/SqlDatabase.h"
#include "core/SqlValue.h"
#include "core/TypeCodes.h"
#include "support/TestDatabase.h"

#include <QDate>

#include <atomic>
#include <thread>

#include <gtest/gtest.h>

using namespace wms;
using namespace wms::test;

namespace {

using TypeCode::C;
using TypeCode::N;
using TypeCode::DATE;

// Each test calls the database's procedures as the signed-on user and then reads the result from
// the tables through the owner's connection, so a wrong reply cannot hide a wrong table. The
// helpers fix client ACME, warehouse WH02 and station K-01, and the expected figures rest on the
// demo stock and the TEA-GIFT bill.
class KittingDbTest : public DatabaseTest
{
protected:
    void SetUp() override
    {
        DatabaseTest::SetUp();
        // A skip or fatal failure in the base set-up returns only from that function, so it must
        // be asked for here; without this the sign-on would run with no database behind it.
        if (IsSkipped() || HasFatalFailure())
            return;
        ASSERT_TRUE(signOnAs(QStringLiteral("SUPER1")));
    }

    // Sends the text and returns its rows. A failed or empty reply marks the test as failed but
    // does not stop it: the caller gets an empty set, which status() turns into 99.
    ResultSet call(const QString &text)
    {
        const auto rows = db->query(text);
        EXPECT_TRUE(rows && !rows->isEmpty()) << text.toStdString();
        return rows.value_or(ResultSet());
    }
    // 99 stands for no reply at all. The tests compare with 0 (done) and -1 (refused), so a lost
    // reply can pass for neither.
    int status(const ResultSet &rows) { return rows.isEmpty() ? 99 : rows.text(0, u"SQLstatus").toInt(); }

    // One number the owner reads from the tables.
    double figure(const QString &sql)
    {
        const auto rows = testDb->adminQuery(sql);
        EXPECT_TRUE(rows && !rows->isEmpty()) << sql.toStdString();
        // The first column of the first row is the figure. -1 marks a failed read, a value no test
        // here expects of a sum, cost or count.
        return rows && !rows->isEmpty() ? rows->value(0, 0).toDouble() : -1;
    }
    // The total over all warehouses, locations and pallets unless a condition narrows it, so
    // moving stock to the station leaves it unchanged. The condition is pasted into the SQL as it
    // stands; the default 'true' keeps the text after "and" valid.
    double stockOf(const QString &item, const QString &where = QStringLiteral("true"))
    {
        // The sum of no rows is null in SQL, so coalesce makes an item without stock read as 0.
        // Both values go in with one arg call, so a % inside the condition is not taken for a
        // placeholder.
        return figure(QStringLiteral("select coalesce(sum(qty), 0) from stock where client = 'ACME' and item_no = '%1' and %2")
                          .arg(item, where));
    }
    double reservedOf(const QString &item)
    {
        return figure(QStringLiteral("select coalesce(sum(qty_reserved), 0) from stock where client = 'ACME' and item_no = '%1'")
                          .arg(item));
    }

    // A new kit order of TEA-GIFT sets in WH02 at K-01 with its components requirement; its number.
    QString newOrder(int sets)
    {
        // The third argument goes out empty and the order's number is read from the reply.
        // Warehouse WH02 and station K-01 are repeated in process(), so a change here must be made
        // there too.
        const ResultSet saved = call(Procedure_Call_Text(QStringLiteral("update_kit_order"))
                                         .arg("SUPER1", C).arg("ACME", C).arg(QString(), C)
                                         .arg(QDate::currentDate(), DATE).arg(QDate::currentDate(), DATE)
                                         .arg("TEA-GIFT", C).arg("WH02", C).arg("K-01", C).arg("EA", C)
                                         .arg(sets, N).arg("A", C).arg(QString(), C).arg("demo", C));
        // EXPECT and not ASSERT, because a fatal assertion cannot be used in a function that
        // returns a value. After a failure the caller may therefore hold an empty number.
        EXPECT_EQ(status(saved), 0) << saved.text(0, u"sqlmsg").toStdString();
        const QString order = saved.text(0, u"kit_order");
        // The components are generated in a second call, since it needs the number the first one
        // gave.
        EXPECT_EQ(status(call(Procedure_Call_Text(QStringLiteral("generate_kit_detail"))
                                  .arg("ACME", C).arg(order, C).arg("SUPER1", C))),
                  0);
        return order;
    }
    ResultSet process(const QString &order)
    {
        return call(Procedure_Call_Text(QStringLiteral("kit_order_process"))
                        .arg("SUPER1", C).arg("ACME", C).arg(order, C).arg("WH02", C).arg("K-01", C));
    }
    // The transfer tasks of a works order confirmed by SUPER1.
    void confirmTasks(const QString &worksOrder)
    {
        // The tasks are assigned to SUPER1 before the same user confirms them. A fatal failure
        // here leaves only this helper; the test goes on, and its stock figures will fail as well.
        ASSERT_EQ(status(call(Procedure_Call_Text(QStringLiteral("assign_wo_manual")).arg(worksOrder, C).arg("SUPER1", C))), 0);
        const ResultSet done = call(Procedure_Call_Text(QStringLiteral("confirm_works_order"))
                                        .arg(worksOrder, C).arg("SUPER1", C).arg("Y", C));
        ASSERT_EQ(status(done), 0) << done.text(0, u"sqlmsg").toStdString() << done.text(0, u"sqlmsg2").toStdString();
    }
    // Saves a line of completed sets. A null line number asks for a new line, and the quantity is
    // a QVariant so that a test can also send part of a set. The sets go to K-02, apart from the
    // components at K-01.
    ResultSet saveLine(const QString &order, const QVariant &line, const QString &pallet, const QVariant &qty)
    {
        return call(Procedure_Call_Text(QStringLiteral("kit_order_set_update"))
                        .arg("SUPER1", C).arg("ACME", C).arg(order, C).arg(line, N).arg("V1", C)
                        .arg(QDate::currentDate(), DATE).arg(pallet, C).arg("K-02", C).arg("EA", C).arg(qty, N)
                        .arg("A", C).arg(QString(), DATE).arg(QString(), DATE).arg(QString(), C).arg(QString(), C)
                        .arg(QString(), C));
    }
    ResultSet post(const QString &order, int line)
    {
        return call(Procedure_Call_Text(QStringLiteral("kit_order_set_process"))
                        .arg("SUPER1", C).arg("ACME", C).arg(order, C).arg(line, N));
    }
    // With an empty order number the database makes a new dekitting order and returns its number
    // in Order_No; with a number the call is for that order.
    ResultSet dekit(const QString &orderNo, const QVariant &sets, const QString &setCode = QStringLiteral("TEA-GIFT"))
    {
        return call(Procedure_Call_Text(QStringLiteral("dekit_insitu_process"))
                        .arg("ACME", C).arg(orderNo, C).arg(QDate::currentDate(), DATE).arg(setCode, C)
                        .arg(sets, N).arg("SUPER1", C));
    }
};

// The steps build on each other: the tasks need the works order of the release, posting needs the
// components at K-01, and dekitting needs the posted sets. That is why most replies are checked
// with ASSERT before the next step uses them.
TEST_F(KittingDbTest, AKitOrderOfFiveSetsGoesThroughItsTasksAndPostingAndTwoSetsAreDekitted)
{
    // Taken before the order exists, so the test compares differences and does not depend on how
    // many mugs and tins the demo holds.
    const double mugs = stockOf("KIT-MUG"), teas = stockOf("KIT-TEA");
    const QString order = newOrder(5);
    ASSERT_FALSE(order.isEmpty());

    // The requirement: the bill times 5, reserved on the stock of WH02 and on its way to K-01.
    const ResultSet released = process(order);
    ASSERT_EQ(status(released), 0) << released.text(0, u"sqlmsg").toStdString();
    EXPECT_EQ(released.text(0, u"Status"), "RELEASED");
    // 5 sets x 1 mug = 5, and 5 sets x 2 tins = 10.
    EXPECT_EQ(reservedOf("KIT-MUG"), 5);
    EXPECT_EQ(reservedOf("KIT-TEA"), 10);
    confirmTasks(released.text(0, u"works_order"));
    // Confirming turns the reservation into a move: nothing is reserved any more and the same 5
    // mugs and 10 tins lie at K-01.
    EXPECT_EQ(reservedOf("KIT-MUG"), 0);
    EXPECT_EQ(stockOf("KIT-MUG", "location = 'K-01'"), 5);
    EXPECT_EQ(stockOf("KIT-TEA", "location = 'K-01'"), 10);
    // Nothing more is needed: a second run creates no task.
    const ResultSet again = process(order);
    // A run with nothing to do counts as done, not as refused; the empty works order is what tells
    // the two runs apart.
    EXPECT_EQ(status(again), 0);
    EXPECT_TRUE(again.text(0, u"works_order").isEmpty());

    // 5 sets on a new pallet: typed without its check suffix, stored with it.
    ASSERT_EQ(status(saveLine(order, QVariant(), "A000077001", 5)), 0);
    const ResultSet posted = post(order, 1);
    ASSERT_EQ(status(posted), 0) << posted.text(0, u"sqlmsg").toStdString() << posted.text(0, u"sqlmsg2").toStdString();
    EXPECT_EQ(posted.text(0, u"Order_Status"), "COMPLETED");
    // Only posting uses up the components. The transfer before it moved them within the total, so
    // the drop of 5 and 10 belongs to this step alone.
    EXPECT_EQ(stockOf("KIT-MUG"), mugs - 5);
    EXPECT_EQ(stockOf("KIT-TEA"), teas - 10);
    // A000077001 was typed and A0000770010 is stored, so every later look-up of this pallet in the
    // tables needs the longer form.
    EXPECT_EQ(stockOf("TEA-GIFT", "pallet_no = 'A0000770010' and location = 'K-02'"), 5);
    EXPECT_EQ(figure("select qty_completed from kit_order where client = 'ACME' and kit_order = '" + order + "'"), 5);
    EXPECT_EQ(figure("select count(*) from stock_movement where client = 'ACME' and doc_ref = '" + order
                     + "' and move_type = 'K'"),
              3);
    // A posted line is not posted twice.
    EXPECT_EQ(status(post(order, 1)), -1);

    // Dekitting 2 sets puts their components on the sets' own pallet.
    const ResultSet dekitted = dekit(QString(), 2);
    // 2 of the 5 sets are taken apart, which leaves 3 and gives back 2 x 1 = 2 mugs and 2 x 2 = 4
    // tins.
    ASSERT_EQ(status(dekitted), 0) << dekitted.text(0, u"sqlmsg").toStdString();
    EXPECT_EQ(dekitted.text(0, u"Order_Status"), "COMPLETED");
    EXPECT_FALSE(dekitted.text(0, u"Order_No").isEmpty());
    EXPECT_EQ(stockOf("TEA-GIFT"), 3);
    EXPECT_EQ(stockOf("KIT-MUG", "pallet_no = 'A0000770010'"), 2);
    EXPECT_EQ(stockOf("KIT-TEA", "pallet_no = 'A0000770010'"), 4);
    // The order shows its components; processing it again is refused.
    const auto shown = db->query(Procedure_Call_Text(QStringLiteral("get_kit_detail"))
                                     .arg("ACME", C).arg(dekitted.text(0, u"Order_No"), C).arg("DEKITTING", C));
    // One row for each component of the bill. The second is the tea line: its 4 is 2 sets x 2
    // tins, where the mug line would show 2.
    ASSERT_TRUE(shown && shown->rowCount() == 2);
    EXPECT_EQ(shown->text(0, u"setcode"), "TEA-GIFT");
    EXPECT_EQ(shown->text(1, u"col_5"), "4");
    EXPECT_EQ(status(dekit(dekitted.text(0, u"Order_No"), 1)), -1);
    // Still 3: the refused second run took no further set.
    EXPECT_EQ(stockOf("TEA-GIFT"), 3);
}

// The order is released but its tasks are left unconfirmed, so the components are reserved yet
// still away from K-01. Posting must then refuse as a whole.
TEST_F(KittingDbTest, PostingWithComponentsMissingAtTheStationChangesNothing)
{
    const QString order = newOrder(3);
    const ResultSet released = process(order);
    ASSERT_EQ(status(released), 0);
    // Saving the line succeeds without any component at the station; the check for them comes with
    // posting.
    ASSERT_EQ(status(saveLine(order, QVariant(), "A000077002", 3)), 0);
    // The tasks are not done: nothing is at the station yet.
    const ResultSet refused = post(order, 1);
    EXPECT_EQ(status(refused), -1);
    EXPECT_EQ(refused.text(0, u"sqlmsg"), "Error! Components missing at the kitting station.");
    // The second message names the missing component, so the clerk can see what to fetch.
    EXPECT_TRUE(refused.text(0, u"sqlmsg2").contains("KIT-MUG"));
    EXPECT_EQ(stockOf("TEA-GIFT"), 0);
    // The line is still there and still open, so the refusal neither used it up nor removed it.
    EXPECT_EQ(figure("select count(*) from kit_order_set where client = 'ACME' and kit_order = '" + order
                     + "' and status = 'OPEN'"),
              1);
}

TEST_F(KittingDbTest, CompletedKitLineRules)
{
    const QString order = newOrder(5);
    // Before processing no completed kit is taken.
    EXPECT_EQ(status(saveLine(order, QVariant(), "A000077003", 1)), -1);
    // Released first, so that each refusal below comes from the line's own data and not from the
    // state of the order.
    ASSERT_EQ(status(process(order)), 0);
    // The accepted case must stay last: it takes all 5 sets, and after it the other cases would be
    // refused for going past the order, whatever else is wrong with them.
    struct Case
    {
        const char *what;
        QString pallet;
        QVariant qty;
        int status;
    } cases[] = {
        {"more sets than the order", "A000077003", 6, -1},
        {"part of a set", "A000077003", 2.5, -1},
        {"zero sets", "A000077003", 0, -1},
        {"no pallet", "", 2, -1},
        {"within the order", "A000077003", 5, 0},
    };
    for (const Case &c : cases)
        EXPECT_EQ(status(saveLine(order, QVariant(), c.pallet, c.qty)), c.status) << c.what;
    // The saved line holds all 5: another line would go past the order.
    EXPECT_EQ(status(saveLine(order, QVariant(), "A000077004", 1)), -1);
    // One row after six refusals and one success: no refused call left a line behind.
    EXPECT_EQ(figure("select count(*) from kit_order_set where client = 'ACME' and kit_order = '" + order + "'"), 1);
    EXPECT_EQ(figure("select count(*) from kit_order_set where pallet_no = 'A0000770030'"), 1);
}

TEST_F(KittingDbTest, DekittingRefusalsLeaveTheStockAsItWas)
{
    // Two sets in stock to dekit.
    ASSERT_TRUE(testDb->adminExec(
        "insert into pallet (pallet_no, warehouse, location, client) values ('A0000077050', 'WH01', 'B02-02-1', 'ACME');"
        "insert into stock (warehouse, location, pallet_no, client, item_no, grade, qty, stock_status)"
        " values ('WH01', 'B02-02-1', 'A0000077050', 'ACME', 'TEA-GIFT', 'A', 2, 'AVAIL')"));
    // Each case has one thing wrong, against the 2 sets put in stock above. 3 is just past that
    // stock, and KIT-MUG is a component with no bill of its own.
    struct Case
    {
        const char *what;
        QVariant sets;
        QString setCode;
    } cases[] = {
        {"no set", 0, "TEA-GIFT"},
        {"negative", -1, "TEA-GIFT"},
        {"part of a set", 1.5, "TEA-GIFT"},
        {"no number", QVariant(), "TEA-GIFT"},
        {"more than in stock", 3, "TEA-GIFT"},
        {"no bill of materials", 1, "KIT-MUG"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(status(dekit(QString(), c.sets, c.setCode)), -1) << c.what;
    // Checked once after all the cases, so a single call that took a set, put down a mug or left
    // an order header would show here.
    EXPECT_EQ(stockOf("TEA-GIFT"), 2);
    EXPECT_EQ(stockOf("KIT-MUG", "pallet_no = 'A0000077050'"), 0);
    EXPECT_EQ(figure("select count(*) from kit_order where order_type = 'DEKITTING'"), 0);
}

TEST_F(KittingDbTest, UndoReleasesTheOpenTasksAndTheOrderCanChangeAgain)
{
    const QString order = newOrder(4);
    ASSERT_EQ(status(process(order)), 0);
    // 4 sets x 2 tins = 8 reserved, which proves there is something for the undo to release.
    EXPECT_EQ(reservedOf("KIT-TEA"), 8);
    const ResultSet undone = call(Procedure_Call_Text(QStringLiteral("kit_order_process_undo"))
                                      .arg("SUPER1", C).arg("ACME", C).arg(order, C));
    ASSERT_EQ(status(undone), 0);
    EXPECT_EQ(reservedOf("KIT-TEA"), 0);
    EXPECT_EQ(reservedOf("KIT-MUG"), 0);
    // Releasing the stock is not enough: a task left open could still be carried out for an order
    // that is back in data entry.
    EXPECT_EQ(figure("select count(*) from works_order_task where doc_no = '" + order + "' and status = 'OPEN'"), 0);
    // RELEASED is sent as an argument, but the status that comes back is the order's present one,
    // DATA ENTRY. Warehouse and grade show that the undo kept the header as it was entered.
    const auto header = db->query(Procedure_Call_Text(QStringLiteral("get_kit_order"))
                                      .arg("ACME", C).arg("RELEASED", C).arg(order, C));
    ASSERT_TRUE(header && !header->isEmpty());
    EXPECT_EQ(header->text(0, u"Status"), "DATA ENTRY");
    EXPECT_EQ(header->text(0, u"warehouse"), "WH02");
    EXPECT_EQ(header->text(0, u"grade"), "A");
    // A delete of an unprocessed order goes through; of an unknown one is refused.
    EXPECT_EQ(status(call(Procedure_Call_Text(QStringLiteral("kit_order_delete")).arg("SUPER1", C).arg("ACME", C).arg(order, C))), 0);
    // The same call once more: the first delete removed the order, so its number is now unknown.
    EXPECT_EQ(status(call(Procedure_Call_Text(QStringLiteral("kit_order_delete")).arg("SUPER1", C).arg("ACME", C).arg(order, C))), -1);
}

TEST_F(KittingDbTest, TheDatabaseKeepsTheSetCostFromTheLines)
{
    // Read afresh from the table at each call, so every check sees the cost as stored after the
    // step before it.
    const auto cost = [this] {
        return figure("select standard_cost from bom_master where client = 'ACME' and setcode = 'TEA-GIFT'");
    };
    EXPECT_EQ(cost(), 6); // 1 x 2.50 + 2 x 1.75
    // The tea line is changed to 3 tins at 2.00, so the cost becomes 1 x 2.50 + 3 x 2.00 = 8.50
    // without any call that sets it.
    ASSERT_EQ(status(call(Procedure_Call_Text(QStringLiteral("update_bom_detail"))
                              .arg("ACME", C).arg("TEA-GIFT", C).arg("1", C).arg("KIT-TEA", C).arg("EA", C)
                              .arg(3, N).arg(2, N).arg("SUPER1", C))),
              0);
    EXPECT_EQ(cost(), 8.5);
    // A figure sent for the cost is not taken: the lines decide.
    EXPECT_EQ(status(call(Procedure_Call_Text(QStringLiteral("update_bom_cost"))
                              .arg("ACME", C).arg("TEA-GIFT", C).arg(99, N).arg("SUPER1", C))),
              0);
    // The call with 99 answers 0, so its status alone does not tell whether the figure was taken;
    // the stored cost does.
    EXPECT_EQ(cost(), 8.5);
    struct Case
    {
        const char *what;
        QString item, uom;
        QVariant qty;
    } refused[] = {
        {"the set itself", "TEA-GIFT", "EA", 1},
        {"an unknown item", "NO-SUCH-ITEM", "EA", 1},
        {"zero quantity", "KIT-MUG", "EA", 0},
        {"an unknown unit", "KIT-MUG", "BOX", 1},
    };
    for (const Case &c : refused)
        EXPECT_EQ(status(call(Procedure_Call_Text(QStringLiteral("update_bom_detail"))
                                  .arg("ACME", C).arg("TEA-GIFT", C).arg("1", C).arg(c.item, C).arg(c.uom, C)
                                  .arg(c.qty, N).arg(1, N).arg("SUPER1", C))),
                  -1)
            << c.what;
    ASSERT_EQ(status(call(Procedure_Call_Text(QStringLiteral("delete_bom_detail"))
                              .arg("ACME", C).arg("TEA-GIFT", C).arg("KIT-TEA", C).arg("SUPER1", C))),
              0);
    // Only the mug line is left, 1 x 2.50. This also shows that none of the refused lines above
    // was stored.
    EXPECT_EQ(cost(), 2.5);
    // A clerk without the bill of materials screen's right changes nothing.
    ASSERT_TRUE(signOnAs(QStringLiteral("CLERK1")));
    // The sign-on as CLERK1 comes last because the calls after it run with the clerk's rights; the
    // steps above need those of SUPER1.
    EXPECT_EQ(status(call(Procedure_Call_Text(QStringLiteral("delete_bom_master"))
                              .arg("ACME", C).arg("TEA-GIFT", C).arg("ACTIVE", C).arg("CLERK1", C))),
              -1);
    EXPECT_EQ(figure("select count(*) from bom_master where client = 'ACME' and setcode = 'TEA-GIFT'"), 1);
}

// Two threads, each with its own connection and session, release their orders as close together as
// possible. Stock is enough for one of them, so the database must let one through and refuse the
// other without leaving part of it reserved.
TEST_F(KittingDbTest, TwoOrdersReleasedAtOnceNeverTakeTheSameComponents)
{
    // Each order of 30 sets needs the 60 tea tins the demo holds.
    const QString orders[2] = {newOrder(30), newOrder(30)};
    const ConnectionSettings settings = testDb->workSettings();
    // Both sessions are opened here, before the threads start, so the threads share no use of
    // testDb.
    const QString keys[2] = {testDb->openTestSession(QStringLiteral("SUPER1"), QStringLiteral("WS1"), false),
                             testDb->openTestSession(QStringLiteral("CLERK1"), QStringLiteral("WS2"), false)};
    std::atomic<int> ready{0};
    // Each thread writes only its own element, and the test reads them after the joins, so no lock
    // is needed. 99 stays if a thread never gets a reply.
    int statuses[2] = {99, 99};
    const auto clerk = [&](int who) {
        auto connection = std::make_unique<SqlDatabase>(settings);
        const bool ok = connection->open() && TestDatabase::presentSessionKey(*connection, keys[who]);
        // Counted even when the connection failed; otherwise the other thread would wait for ever
        // in the loop below and the test would hang.
        ++ready;
        if (!ok)
            return;
        // Holds the first thread back until the second is connected too, so that the time to
        // connect does not put the two calls one after the other.
        while (ready < 2)
            std::this_thread::yield();
        const auto rows = connection->query(Procedure_Call_Text(QStringLiteral("kit_order_process"))
                                                .arg(who ? "CLERK1" : "SUPER1", C).arg("ACME", C).arg(orders[who], C)
                                                .arg("WH02", C).arg("K-01", C));
        statuses[who] = rows && !rows->isEmpty() ? rows->text(0, u"SQLstatus").toInt() : 99;
    };
    std::thread first(clerk, 0), second(clerk, 1);
    first.join();
    second.join();
    // Which order wins is open, so the results are sorted: -1 and 0 in either order pass, while
    // two successes or a 99 do not.
    QList<int> got{statuses[0], statuses[1]};
    std::sort(got.begin(), got.end());
    EXPECT_EQ(got, QList<int>({-1, 0})) << "one order gets the tins, the other is refused whole";
    // 30 sets x 2 tins = 60, one order's need; 120 would mean the same tins were promised twice.
    EXPECT_EQ(reservedOf("KIT-TEA"), 60);
    // 30 mugs and not 60: the refused order holds no mugs either, although it was the tins that
    // ran out.
    EXPECT_EQ(reservedOf("KIT-MUG"), 30);
    // Only the winner's tasks are open, one for each of the two components; the refused order left
    // none.
    EXPECT_EQ(figure("select count(*) from works_order_task where movement = 'T' and status = 'OPEN' and warehouse = 'WH02'"), 2);
}

} // namespace
