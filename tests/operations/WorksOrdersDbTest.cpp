// Works orders on the real database: two operators drawing from the pool at
// once, two stations closing one task, a replenishment from the console
// confirmed short, a pick order confirmed whole, the batch pick and the
// payment posting.
#include "core/Executor.h"
#include "core/Session.h"
#include "core/SqlDatabase.h"
#include "core/SqlValue.h"
#include "core/TypeCodes.h"
#include "support/TestDatabase.h"

#include <QStringList>

#include <atomic>
#include <chrono>
#include <thread>

#include <gtest/gtest.h>

using namespace wms;
using namespace wms::test;

namespace {
using TypeCode::C;
using TypeCode::N;

// Runs the works order and payment procedures against a live test database and checks both the
// status code each one answers and the rows it leaves behind. A test prepares rows through the
// admin connection, calls procedures as a signed-on operator, then reads the tables back through
// the admin side. Quantities asserted in the tests build on the demo stock: pallets A0000000010
// and A0000000020 start at 480 each, so a change to the demo data shifts the expected figures. The
// concurrency tests open extra connections, because one connection cannot hold a transaction and
// compete with itself.
class WorksOrdersDbTest : public DatabaseTest
{
protected:
    // The base set-up runs first because signing on needs its database. A skip or fatal failure
    // inside it only returns from that function, so it has to be tested here before going on.
    // Tests start as CLERK1 and sign on again where they need another user.
    void SetUp() override
    {
        DatabaseTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        ASSERT_TRUE(signOnAs(QStringLiteral("CLERK1")));
    }

    // Gives a test its own connection, already carrying the session behind the key. It returns
    // null when either the opening or the presenting of the key fails, so callers test the pointer
    // before using it. The caller owns the connection.
    static std::unique_ptr<SqlDatabase> signedOn(const ConnectionSettings &settings, const QString &key)
    {
        auto connection = std::make_unique<SqlDatabase>(settings);
        if (!connection->open() || !TestDatabase::presentSessionKey(*connection, key))
            return nullptr;
        return connection;
    }

    QString value(const QString &sql)
    {
        auto rows = testDb->adminQuery(sql);
        return rows && !rows->isEmpty() ? rows->text(0, 0) : QStringLiteral("<none>");
    }

    // An order of ACME with lines allocated from demo pallets, and its pick
    // works order as order release writes it (one task per allocation).
    void pickOrder(const QString &order, const QString &wo, const QList<QPair<QString, int>> &lines,
                   const QString &operatorId = QString())
    {
        // An empty operatorId becomes an unquoted null, which leaves the works order undrawn, as
        // the draw test needs. A given one is quoted and makes the works order already assigned,
        // as the closing and confirming tests need.
        QString sql = QStringLiteral(
            "insert into sales_order_master (client, order_no, customer, status, warehouse) values ('ACME', '%1', "
            "(select min(customer) from customer_master where client = 'ACME'), 'PICKING', 'WH01');"
            "insert into works_orders (works_order_no, wo_type, movement, client, warehouse, doc_no, status, operator) "
            "values ('%2', 'P', 'P', 'ACME', 'WH01', '%1', 'OPEN', %3);")
                          .arg(order, wo, operatorId.isEmpty() ? QStringLiteral("null") : u'\'' + operatorId + u'\'');
        int line = 0;
        for (const auto &[pallet, qty] : lines) {
            ++line;
            // The statements depend on their order: the task reads stock_id and allocation_id back
            // from the allocation inserted just before it. The reservation on the pallet rises by
            // the same quantity, so stock and allocation agree before a procedure touches them.
            // Each single arg call fills the lowest marker still left, so order, line and qty must
            // come in that sequence, and the last call fills %4 with the pallet and %5 with the
            // works order.
            sql += QStringLiteral(
                       "insert into sales_order_line (client, order_no, line_no, item_no, uom, qty_ordered, qty_allocated) "
                       "values ('ACME', '%1', %2, 'CEREAL-500', 'EA', %3, %3);"
                       "insert into sales_order_allocation (client, order_no, line_no, stock_id, qty, status) "
                       "select 'ACME', '%1', %2, stock_id, %3, 'PICKING' from stock where pallet_no = '%4';"
                       "update stock set qty_reserved = qty_reserved + %3 where pallet_no = '%4';"
                       "insert into works_order_task (works_order_no, task_no, movement, activity, client, warehouse, item_no,"
                       " stock_id, allocation_id, doc_no, doc_line, from_location, from_pallet, qty, status)"
                       " select '%5', %2, 'P', 1, 'ACME', 'WH01', 'CEREAL-500', a.stock_id, a.allocation_id, '%1', %2,"
                       " s.location, s.pallet_no, %3, 'OPEN' from sales_order_allocation a join stock s using (stock_id)"
                       " where a.order_no = '%1' and a.line_no = %2;")
                       .arg(order)
                       .arg(line)
                       .arg(qty)
                       .arg(pallet, wo);
        }
        // The order and its lines go to the server as one text. ASSERT_TRUE returns from the
        // function it stands in, which is why this helper returns void, and the streamed SQL shows
        // what was sent when it fails.
        ASSERT_TRUE(testDb->adminExec(sql)) << sql.toStdString();
    }

    // Reads a named column of the first row, by default the status code the procedures answer
    // with. A failed or empty result gives <no row>, which cannot be mistaken for a code such as 0
    // or -1.
    QString status(const std::optional<ResultSet> &rows, QStringView column = u"SQLstatus")
    {
        return rows && !rows->isEmpty() ? rows->text(0, column) : QStringLiteral("<no row>");
    }
};

TEST_F(WorksOrdersDbTest, TwoOperatorsDrawingAtOnceNeverGetTheSameWorksOrder)
{
    // The two orders take from different pallets, so the draws have no stock row in common and any
    // wait seen later comes from drawing the works orders.
    pickOrder(QStringLiteral("SO-A"), QStringLiteral("WOA"), {{QStringLiteral("A0000000010"), 10}});
    pickOrder(QStringLiteral("SO-B"), QStringLiteral("WOB"), {{QStringLiteral("A0000000020"), 10}});
    const ConnectionSettings settings = testDb->workSettings();
    const QString keys[2] = {testDb->openTestSession(QStringLiteral("CLERK1"), QStringLiteral("WS1"), false),
                             testDb->openTestSession(QStringLiteral("CLERK2"), QStringLiteral("WS2"), false)};
    auto first = signedOn(settings, keys[0]);
    ASSERT_TRUE(first);
    // The first operator's draw holds its works order (transaction open).
    ASSERT_TRUE(first->beginTransaction());
    // The draw asks for movement P on behalf of CLERK1. It may return either of the two works
    // orders, so the number is kept and the later checks are written to hold for both outcomes.
    const auto drawn = first->query(Procedure_Call_Text(QStringLiteral("exec assign_works_order"))
                                        .arg(QStringLiteral("CLERK1"), C).arg(QString(), C).arg(QStringLiteral("P"), C)
                                        .arg(QStringLiteral("CLERK1"), C));
    ASSERT_EQ(status(drawn), "0");
    const QString firstWo = drawn->text(0, u"works_order");

    // The second operator is signed on before the draw; whether the draw
    // waits is read from the server's activity (a backend of this database
    // waiting on a lock), not from a clock.
    auto second = signedOn(settings, keys[1]);
    ASSERT_TRUE(second);
    std::atomic<bool> done{false};
    QString secondWo, secondStatus;
    // The second draw runs on its own thread because it could block on the server while this
    // thread still has to watch and commit. The results are stored before done is set, and they
    // are read only after the join.
    std::thread other([&] {
        const auto rows = second->query(Procedure_Call_Text(QStringLiteral("exec assign_works_order"))
                                             .arg(QStringLiteral("CLERK2"), C).arg(QString(), C)
                                             .arg(QStringLiteral("P"), C).arg(QStringLiteral("CLERK2"), C));
        secondStatus = status(rows);
        secondWo = rows && !rows->isEmpty() ? rows->text(0, u"works_order") : QString();
        done = true;
    });
    bool waited = false;
    // Polls at most 600 times with 50 ms between, about 30 seconds, and stops as soon as the draw
    // has finished or a lock wait is seen. The limit keeps a stuck draw from looping here for
    // good.
    for (int i = 0; i < 600 && !done && !waited; ++i) {
        waited = value(QStringLiteral("select count(*) from pg_stat_activity "
                                      "where datname = current_database() and wait_event_type = 'Lock'")) != u"0";
        if (!waited)
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    EXPECT_FALSE(waited) << "the second draw skips the held works order instead of waiting";
    // Tells a real answer from a timeout: if the loop ran out with neither a wait nor a finished
    // draw, the check above would pass without having shown anything.
    EXPECT_TRUE(waited || done);
    // The commit comes before the join: had the second draw been waiting on the lock, only the end
    // of this transaction would let it go on, and joining first would hang.
    ASSERT_TRUE(first->commit());
    other.join();
    EXPECT_EQ(secondStatus, "0");
    EXPECT_NE(firstWo, secondWo);
    // Each works order must carry the operator who drew it. If the first draw returned WOA, the
    // text must be WOA=CLERK1,WOB=CLERK2, otherwise the names are swapped.
    EXPECT_EQ(value(QStringLiteral("select string_agg(works_order_no || '=' || operator, ',' order by works_order_no) "
                                   "from works_orders where works_order_no in ('WOA', 'WOB')")),
              firstWo == u"WOA" ? "WOA=CLERK1,WOB=CLERK2" : "WOA=CLERK2,WOB=CLERK1");
}

TEST_F(WorksOrdersDbTest, TwoStationsClosingOneTaskCloseItOnce)
{
    // The works order is assigned to CLERK1 from the start, and both sessions below are CLERK1 at
    // different stations, so neither can be refused for being the wrong operator.
    pickOrder(QStringLiteral("SO-C"), QStringLiteral("WOC"), {{QStringLiteral("A0000000010"), 40}}, QStringLiteral("CLERK1"));
    const ConnectionSettings settings = testDb->workSettings();
    const QString keys[2] = {testDb->openTestSession(QStringLiteral("CLERK1"), QStringLiteral("WS1"), false),
                             testDb->openTestSession(QStringLiteral("CLERK1"), QStringLiteral("WS2"), false)};
    Procedure_Call_Text close(QStringLiteral("exec close_pick_task"));
    close.arg(QStringLiteral("WOC"), C).literal(QStringLiteral("1")).literal(QStringLiteral("1"))
        .arg(QStringLiteral("ACME"), C).arg(QStringLiteral("CEREAL-500"), C).arg(QStringLiteral("EA"), C).arg(40, N)
        .arg(QStringLiteral("PALLET"), C).arg(0, N).arg(QStringLiteral("A0000009990"), C).arg(QStringLiteral("WH01"), C)
        .arg(QStringLiteral("A01-01-1"), C);
    // Fills arguments 13 to 32 with empty values, as twelve were added above. Only the type
    // differs: i = 5 is argument 18, a DATE, and i = 12 to 17 are arguments 25 to 30, numeric.
    // Adding or removing an argument above shifts these positions. With the three that follow the
    // call has 35 arguments.
    for (int i = 0; i < 20; ++i)
        close.arg(QString(), i >= 12 && i <= 17 ? N : (i == 5 ? QStringLiteral("DATE") : C));
    close.arg(QStringLiteral("CLERK1"), C).arg(QStringLiteral("Y"), C).arg(QString(), N);
    const QString text = close.text();
    std::atomic<int> ready{0};
    QString answers[2];
    // Signing on happens before the meeting point, so connection time does not spread the two
    // closes apart. The counter rises even when signing on failed, since the other station would
    // otherwise spin for ever. Each thread writes only its own answer, and both are read after the
    // joins.
    const auto station = [&](int who) {
        auto connection = signedOn(settings, keys[who]);
        ++ready;
        while (ready < 2)
            std::this_thread::yield();
        answers[who] = connection ? status(connection->query(text)) : QStringLiteral("<no connection>");
    };
    std::thread a(station, 0), b(station, 1);
    a.join();
    b.join();
    QStringList both{answers[0], answers[1]};
    // Either station may win, so the answers are sorted before comparing; as text, -1 comes before
    // 0.
    std::sort(both.begin(), both.end());
    EXPECT_EQ(both, QStringList({"-1", "0"})) << "one station closes the task, the other is refused";
    // One close takes 40 from 480 and clears the reservation of 40, giving 440/0. A second one
    // taking effect would show here, on the target pallet's 40 or in the number of movements.
    EXPECT_EQ(value(QStringLiteral("select qty || '/' || qty_reserved from stock where pallet_no = 'A0000000010'")), "440/0");
    EXPECT_EQ(value(QStringLiteral("select sum(qty)::text from stock where pallet_no = 'A0000009990'")), "40");
    EXPECT_EQ(value(QStringLiteral("select count(*)::text from stock_movement where doc_ref = 'WOC'")), "2");
}

TEST_F(WorksOrdersDbTest, AReplenishmentFromTheConsoleConfirmedShortFillsThePickFaceWithWhatWasConfirmed)
{
    // The pick face P-01-01 runs low; the console lists it and starts its replenishment.
    ASSERT_TRUE(testDb->adminExec(QStringLiteral("update stock set qty = 20 where pallet_no = 'A0000000030'")));
    ASSERT_TRUE(signOnAs(QStringLiteral("SUPER1")));
    const auto list = db->query(Procedure_Call_Text(QStringLiteral("frmManage2_grid_get")).arg(QStringLiteral("HMNGRPL"), C)
                                    .arg(QStringLiteral("ACME"), C));
    ASSERT_TRUE(list && list->rowCount() == 1);
    EXPECT_EQ(list->text(0, 2), "P-01-01");
    EXPECT_EQ(list->text(0, 8), "220");
    // The arguments are taken from the listed row by column position, not by name, so this call
    // depends on the column order frmManage2_grid_get returns. Column 8 is the 220 checked above
    // and goes in as the quantity.
    const auto created = db->query(Procedure_Call_Text(QStringLiteral("create_replenishment")).arg(QStringLiteral("ACME"), C)
                                       .arg(list->text(0, 4), C).arg(list->text(0, 1), C).arg(list->text(0, 2), C)
                                       .arg(list->text(0, 6), C).arg(list->text(0, 5), C).arg(list->text(0, 8), N)
                                       .arg(list->text(0, 9), N));
    ASSERT_EQ(status(created), "0");
    const QString wo = created->text(0, u"works_order");

    // The operator's Find: the pool holds it, the draw assigns it.
    ASSERT_TRUE(signOnAs(QStringLiteral("CLERK1")));
    EXPECT_EQ(status(db->query(QStringLiteral("stock_movement_count_get 'CLERK1'")), u"stkmvmt_count"), "1");
    // Movement R draws from the replenishments, where the pick tests use P. The draw must return
    // the very works order the console created.
    const auto drawn = db->query(QStringLiteral("exec assign_works_order 'CLERK1', NULL, 'R', 'CLERK1'"));
    ASSERT_EQ(status(drawn, u"works_order"), wo);

    // Confirmed short with a reason.
    const auto refused = db->query(Procedure_Call_Text(QStringLiteral("close_replenish_task")).arg(wo, C).literal("1")
                                       .literal("1").arg(QStringLiteral("ACME"), C).arg(QStringLiteral("CEREAL-500"), C)
                                       .arg(QString(), C).arg(QString(), C).arg(0, N).arg(QStringLiteral("EA"), C)
                                       .arg(200, N).arg(QStringLiteral("WH01"), C).arg(QStringLiteral("P-01-01"), C)
                                       .arg(QStringLiteral("P"), C).arg(0, N).arg(0, N).arg(QString(), C).arg(QString(), C)
                                       .arg(QStringLiteral("CLERK1"), C));
    EXPECT_EQ(status(refused), "-1") << "a short confirmation needs a reason";
    const auto closed = db->query(Procedure_Call_Text(QStringLiteral("close_replenish_task")).arg(wo, C).literal("1")
                                      .literal("1").arg(QStringLiteral("ACME"), C).arg(QStringLiteral("CEREAL-500"), C)
                                      .arg(QString(), C).arg(QString(), C).arg(0, N).arg(QStringLiteral("EA"), C)
                                      .arg(200, N).arg(QStringLiteral("WH01"), C).arg(QStringLiteral("P-01-01"), C)
                                      .arg(QStringLiteral("P"), C).arg(0, N).arg(0, N).arg(QStringLiteral("COUNT"), C)
                                      .arg(QString(), C).arg(QStringLiteral("CLERK1"), C));
    ASSERT_EQ(status(closed), "0");
    EXPECT_EQ(value(QStringLiteral("select sum(qty)::text from stock where warehouse = 'WH01' and location = 'P-01-01'")), "220");
    // The reserve pallet falls by the 200 confirmed, from 480 to 280, not by the 220 requested.
    // The reservation for the missing 20 must go as well, hence the 0.
    EXPECT_EQ(value(QStringLiteral("select qty || '/' || qty_reserved from stock where pallet_no = 'A0000000010'")),
              "280/0")
        << "the reserve gives what was confirmed and keeps no replenishment reservation";
    const auto variance = db->query(Procedure_Call_Text(QStringLiteral("rpt_confirm_variance")).arg(QStringLiteral("ACME"), C)
                                        .arg(wo, C));
    ASSERT_TRUE(variance && variance->rowCount() == 1);
    // Variance is confirmed less requested: 200 - 220 = -20. The works order still ends as CLOSED,
    // so a short confirmation leaves no remainder open on it.
    EXPECT_EQ(variance->text(0, u"variance"), "-20");
    EXPECT_EQ(value(QStringLiteral("select status from works_orders where works_order_no = '") + wo + u'\''), "CLOSED");
}

TEST_F(WorksOrdersDbTest, ConfirmAllOfAPickMakesTheOrderPickedOnOnePickToPallet)
{
    pickOrder(QStringLiteral("SO-D"), QStringLiteral("WOD"),
              {{QStringLiteral("A0000000010"), 30}, {QStringLiteral("A0000000020"), 20}}, QStringLiteral("CLERK1"));
    // One call confirms both tasks, 30 and 20, without closing them one at a time. The checks
    // below then follow it through order, source pallets, target pallet and order lines.
    const auto answer = db->query(QStringLiteral("confirm_works_order 'WOD', 'CLERK1', 'Y'"));
    ASSERT_EQ(status(answer), "0");
    EXPECT_EQ(value(QStringLiteral("select status from sales_order_master where order_no = 'SO-D'")), "PICKED");
    EXPECT_EQ(value(QStringLiteral("select string_agg(qty || '/' || qty_reserved, ',' order by pallet_no) from stock "
                                   "where pallet_no in ('A0000000010', 'A0000000020')")),
              "450/0,460/5"); // the 5 WO-KPI-DEMO2's relocation holds
    // The target pallet is looked up through the works order, since the test does not choose it.
    // The expected text means one pallet holding 30 + 20 = 50 pieces in status PICKED.
    EXPECT_EQ(value(QStringLiteral("select count(distinct pallet_no) || ':' || sum(qty) || ':' || min(stock_status) from stock "
                                   "where pallet_no = (select pallet_no from works_orders where works_order_no = 'WOD')")),
              "1:50:PICKED");
    EXPECT_EQ(value(QStringLiteral("select string_agg(qty_picked::text, ',' order by line_no) from sales_order_line "
                                   "where order_no = 'SO-D'")),
              "30,20");
    EXPECT_EQ(status(db->query(QStringLiteral("confirm_works_order 'WOD', 'CLERK1', 'Y'"))), "-1")
        << "a confirmed works order is not confirmed twice";
}

TEST_F(WorksOrdersDbTest, ABatchPickOfTwoOrdersIsOneWorksOrder)
{
    // This test does not use pickOrder, because that helper writes a works order per order, and
    // here the release has to create the single one. Both allocations draw on the same pallet, so
    // its reservation rises by 5 + 7 = 12.
    ASSERT_TRUE(testDb->adminExec(QStringLiteral(
        "insert into sales_order_master (client, order_no, customer, status, warehouse) values "
        "('ACME', 'SO-E', null, 'RELEASED', 'WH01'), ('ACME', 'SO-F', null, 'RELEASED', 'WH01');"
        "insert into sales_order_line (client, order_no, line_no, item_no, uom, qty_ordered, qty_allocated) values "
        "('ACME', 'SO-E', 1, 'CEREAL-500', 'EA', 5, 5), ('ACME', 'SO-F', 1, 'CEREAL-500', 'EA', 7, 7);"
        "insert into sales_order_allocation (client, order_no, line_no, stock_id, qty) "
        "select 'ACME', o, 1, stock_id, q from stock, (values ('SO-E', 5), ('SO-F', 7)) v(o, q) where pallet_no = 'A0000000010';"
        "update stock set qty_reserved = qty_reserved + 12 where pallet_no = 'A0000000010';")));
    ASSERT_TRUE(signOnAs(QStringLiteral("SUPER1")));
    // Puts each order under the reference BP1, which the release then takes as its argument. Both
    // must be accepted first, or the batch would hold fewer orders than the checks expect.
    for (const char *order : {"SO-E", "SO-F"})
        ASSERT_EQ(status(db->query(Procedure_Call_Text(QStringLiteral("update_selected_so")).arg(QStringLiteral("ACME"), C)
                                       .arg(QString(), C).arg(QString::fromLatin1(order), C).arg(QStringLiteral("BP1"), C))),
                  "0");
    const auto released = db->query(QStringLiteral("release_consol_pick 'ACME', 'BP1', 'SUPER1'"));
    ASSERT_EQ(status(released), "0");
    // The count shows that two orders gave one works order, and the number must match the one the
    // release answered.
    EXPECT_EQ(value(QStringLiteral("select count(*) || ':' || min(works_order_no) from works_orders where batch_pick_ref = 'BP1'")),
              "1:" + released->text(0, u"works_order"));
    // Sharing a works order does not merge the quantities: each order keeps its own task, 5 for
    // SO-E and 7 for SO-F, though both come from one pallet.
    EXPECT_EQ(value(QStringLiteral("select string_agg(doc_no || '=' || qty, ',' order by doc_no) from works_order_task "
                                   "where works_order_no = '")
                    + released->text(0, u"works_order") + u'\''),
              "SO-E=5,SO-F=7");
    EXPECT_EQ(status(db->query(QStringLiteral("release_consol_pick 'ACME', 'BP1', 'SUPER1'"))), "-1")
        << "a batch is released once";
}

TEST_F(WorksOrdersDbTest, PaymentPostingCases)
{
    ASSERT_TRUE(signOnAs(QStringLiteral("ADMIN")));
    // Read from the invoice itself, so the payments name its true customer without the test fixing
    // a demo customer's code.
    const QString customer = value(QStringLiteral("select customer from invoice_master where invoice_no = 'IV00000901'"));
    const auto deposit = [&](const QString &cheque, const QString &amount) {
        return status(db->query(Procedure_Call_Text(QStringLiteral("acc_bank_master_update")).arg(QStringLiteral("ACME"), C)
                                    .arg(QStringLiteral("DBS") + cheque, C).arg(QStringLiteral("DBS"), C).arg(QString(), C)
                                    .arg(QStringLiteral("DEPOSIT"), C).arg(cheque, C)
                                    .arg(QStringLiteral("2026-12-01"), QStringLiteral("DATE")).arg(amount, N)
                                    .arg(customer, C).arg(QStringLiteral("DBS"), C).arg(QString(), C)
                                    .arg(QStringLiteral("ADMIN"), C)));
    };
    // An empty cust stands for the invoice's own customer; only the case of a foreign customer
    // passes another name.
    const auto pay = [&](const QString &cheque, const QString &invoice, const QString &amount,
                         const QString &cust = QString()) {
        return status(db->query(Procedure_Call_Text(QStringLiteral("invoice_paid_update")).arg(QStringLiteral("ACME"), C)
                                    .arg(cust.isEmpty() ? customer : cust, C).arg(QStringLiteral("DBS"), C).arg(cheque, C)
                                    .arg(invoice, C).arg(amount, N).arg(QStringLiteral("ADMIN"), C)));
    };
    struct Case
    {
        const char *label;
        std::function<QString()> run;
        const char *expected;
    };
    // The rows run from top to bottom on the same database, so their order is part of the test.
    // The first must come before C1 is deposited, and the second full payment needs the first to
    // have gone through. The deposit of 200.50 covers 120 and leaves 80.50. The refused rows must
    // change nothing, as IV00000902 is expected to be still OPEN at the end.
    const Case cases[] = {
        {"an invoice against a cheque never deposited stops the posting", [&] { return pay("C1", "IV00000901", "120"); }, "-99999"},
        {"a deposit is recorded", [&] { return deposit("C1", "200.50"); }, "0"},
        {"the same cheque is not deposited twice", [&] { return deposit("C1", "200.50"); }, "-1"},
        {"a deposit of nothing is refused", [&] { return deposit("C2", "0"); }, "-1"},
        {"an invoice is paid in full", [&] { return pay("C1", "IV00000901", "120"); }, "0"},
        {"a paid invoice is not paid again", [&] { return pay("C1", "IV00000901", "120"); }, "-3"},
        {"another amount than due is refused", [&] { return pay("C1", "IV00000902", "80"); }, "-4"},
        {"another customer's invoice is refused", [&] { return pay("C1", "IV00000902", "80.50", "NOBODY"); }, "-2"},
        {"an unknown invoice is refused", [&] { return pay("C1", "IV00009999", "1"); }, "-1"},
    };
    // EXPECT lets the remaining cases run after a failure, and the label names the one that
    // failed. As later cases build on earlier ones, read the first failure first.
    for (const Case &c : cases)
        EXPECT_EQ(c.run(), c.expected) << c.label;

    // Below the posting level nothing is posted (the clerks given the invoice
    // screen's right: the level is what refuses).
    ASSERT_TRUE(testDb->grantOption(QStringLiteral("CLERKS"), QStringLiteral("mnuManageInvoice")));
    ASSERT_TRUE(signOnAs(QStringLiteral("CLERK1")));
    // Both lambdas still pass ADMIN as their last argument, so the refusals follow the signed-on
    // CLERK1 and not the name handed in. C3 is a new cheque with an amount above zero, which rules
    // out the earlier reasons for a -1.
    EXPECT_EQ(deposit("C3", "80.50"), "-1");
    EXPECT_EQ(pay("C1", "IV00000902", "80.50"), "-99999");
    EXPECT_EQ(value(QStringLiteral("select status from invoice_master where invoice_no = 'IV00000902'")), "OPEN");
}

} // namespace
