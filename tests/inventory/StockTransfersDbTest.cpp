// Stock transfers on the real database, with the call texts the transfer
// screens send: an ownership transfer giving stock to another client and
// owner (whole pallets, parts of one, refusals, two runs at once), a
// two-line transfer order to the second warehouse released and picked, and
// a day's pick zone replenishment.
#include "core/Executor.h"
#include "core/Session.h"
#include "core/SqlDatabase.h"
#include "core/SqlValue.h"
#include "core/TypeCodes.h"
#include "support/SignedOnDbFixture.h"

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

// The demo stock of Acme's cereal in WH01: pallet A0000000010 (480 free in
// A01-01-1), A0000000020 (480, 5 of them held by a relocation, in A01-01-2) and the
// pick face pallet A0000000030 (60 in P-01-01).
class StockTransfersDbTest : public SignedOnDbTest
{
protected:
    // Goes straight to the set-up of DatabaseTest and then signs on as CLERK1 itself. The check in
    // between is needed because a skip or fatal failure there does not end this function.
    void SetUp() override
    {
        DatabaseTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        signOnSession(QStringLiteral("CLERK1"), QString());
    }

    // Runs a call in the signed-on user's session and expects at least one answer row. A missing
    // answer is marked as a failure with the call's text, and the caller goes on with an empty
    // set.
    ResultSet run(const QString &call)
    {
        const auto rows = ExecuteSQL(call);
        EXPECT_TRUE(rows && !rows->isEmpty()) << call.toStdString();
        return rows.value_or(ResultSet());
    }

    QString scalar(const QString &sql)
    {
        const auto rows = testDb->adminQuery(sql);
        return rows && !rows->isEmpty() ? rows->text(0, 0) : QStringLiteral("<none>");
    }

    // A new ownership transfer order of Acme in WH01 to Beta; its number.
    QString newOwnerOrder(const QString &destClient = QStringLiteral("BETA"))
    {
        // The order number is sent blank and read back from the answer as owner_trf_ref. The
        // status check is an EXPECT because a fatal assertion cannot be used in a function that
        // returns a value.
        const ResultSet answer = run(Procedure_Call_Text(QStringLiteral("update_owner_trf_master"))
                                         .arg(QString(), C)
                                         .arg(QStringLiteral("ITEM-OWNER TRF"), C)
                                         .arg(QDate::currentDate(), DATE)
                                         .arg(QStringLiteral("DATA ENTRY"), C)
                                         .arg(QStringLiteral("ACME"), C)
                                         .arg(destClient, C)
                                         .arg(QStringLiteral("WH01"), C)
                                         .arg(QStringLiteral("test"), C)
                                         .arg(QStringLiteral("CLERK1"), C));
        EXPECT_EQ(answer.text(0, u"SQLstatus"), "0") << answer.text(0, u"sqlmsg").toStdString();
        return answer.text(0, u"owner_trf_ref");
    }

    // Saves a line taking qty of Acme's cereal (owner ACME) in a location
    // for the destination client, owner and product; its answer row.
    ResultSet ownerLine(const QString &order, const QString &location, double qty,
                        const QString &destClient = QStringLiteral("BETA"), const QString &destOwner = QStringLiteral("BETA"),
                        const QString &destItem = QStringLiteral("OAT-CEREAL"))
    {
        // The source side is fixed to client ACME, owner ACME and product CEREAL-500, grade A in
        // EA; only the destination, location and quantity vary. The call's 25 arguments go by
        // position, so the blanks must stay in place.
        Procedure_Call_Text call(QStringLiteral("update_owner_trf_detail"));
        call.arg(order, C).arg(QString(), C).arg(QStringLiteral("ACME"), C).arg(destClient, C)
            .arg(QStringLiteral("ACME"), C).arg(destOwner, C).arg(QStringLiteral("CEREAL-500"), C).arg(destItem, C)
            .arg(QStringLiteral("EA"), C).arg(qty, N).arg(QStringLiteral("A"), C).arg(QString(), DATE).arg(QString(), DATE)
            .arg(QString(), DATE);
        for (int i = 0; i < 7; ++i)
            call.arg(QString(), C);
        call.arg(QString(), N).arg(QString(), C).arg(location, C).arg(QStringLiteral("CLERK1"), C);
        return run(call);
    }

    // Joins status and message with a space, as in "-1 Transfer Order has been processed.". Tests
    // that only want success look for "0 " at the start, the space making sure that the status is
    // exactly 0.
    QString process(const QString &order)
    {
        const ResultSet answer = run(Procedure_Call_Text(QStringLiteral("process_transfer_order"))
                                         .arg(QStringLiteral("ACME"), C)
                                         .arg(order, C)
                                         .arg(QStringLiteral("CLERK1"), C));
        return answer.text(0, u"SQLstatus") + QLatin1Char(' ') + answer.text(0, u"sqlmsg");
    }
};

// One transfer and the state it should leave. The expected figures are text because scalar returns
// text.
struct OwnershipCase
{
    const char *name;
    const char *location; // the line's source location
    double qty;
    const char *sourceLeft; // Acme's cereal left in that location afterwards
    const char *betaThere;  // Beta's oat cereal in that location afterwards
    // Written as number:client, joined by commas in order of pallet number, which is how the
    // test's query builds it.
    const char *pallets;    // pallets of Beta there
};

class OwnershipProcessing : public StockTransfersDbTest, public ::testing::WithParamInterface<OwnershipCase>
{
};

TEST_P(OwnershipProcessing, GivesTheStockToTheDestinationClientOwnerAndProduct)
{
    const OwnershipCase c = GetParam();
    const QString order = newOwnerOrder();
    // Fatal, because processing an order whose line was refused would tell nothing about the
    // transfer.
    ASSERT_EQ(ownerLine(order, QString::fromLatin1(c.location), c.qty).text(0, u"SQLstatus"), "0");
    EXPECT_TRUE(process(order).startsWith(QStringLiteral("0 ")));
    // Shared by the stock and pallet queries below, which is possible because both tables have
    // warehouse and location columns.
    const QString where = QStringLiteral(" where warehouse = 'WH01' and location = '%1'").arg(QString::fromLatin1(c.location));
    // The coalesce turns the sum over no rows into 0, so a location emptied of the cereal compares
    // equal to the expected "0" whether its stock record is gone or stands at zero.
    EXPECT_EQ(scalar(QStringLiteral("select coalesce(sum(qty), 0) from stock") + where
                     + QStringLiteral(" and client = 'ACME' and item_no = 'CEREAL-500'")),
              c.sourceLeft);
    // The customer condition checks the new owner as well as the new client and product; stock
    // given to Beta but still under another owner would not be counted.
    EXPECT_EQ(scalar(QStringLiteral("select coalesce(sum(qty), 0) from stock") + where
                     + QStringLiteral(" and client = 'BETA' and item_no = 'OAT-CEREAL' and customer = 'BETA'")),
              c.betaThere);
    // Only Beta's pallets are listed. When part of a pallet moves, the source pallet stays with
    // Acme and so does not show up here.
    EXPECT_EQ(scalar(QStringLiteral("select string_agg(pallet_no || ':' || client, ',' order by pallet_no) from pallet")
                     + where + QStringLiteral(" and client = 'BETA'")),
              c.pallets);
    // Both clients' movement histories name the order.
    EXPECT_EQ(scalar(QStringLiteral("select string_agg(distinct client, ',' order by client) from stock_movement "
                                    "where move_type = 'O' and doc_ref = '%1'").arg(order)),
              "ACME,BETA");
    EXPECT_EQ(scalar(QStringLiteral("select status from owner_trf_master where owner_trf_ref = '%1'").arg(order)),
              "CLOSED");
}

// Taking all 60 of the pick face pallet hands over the pallet itself, which keeps its number.
// Taking 10 of 480 leaves 470 on the old pallet and puts the 10 on a new one, B0000000020, in the
// same location. The case names become part of the test names, so they must be plain letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, OwnershipProcessing,
    ::testing::Values(OwnershipCase{"WholePallet", "P-01-01", 60, "0", "60", "A0000000030:BETA"},
                      OwnershipCase{"PartOfOne", "A01-01-1", 10, "470", "10", "B0000000020:BETA"}),
    [](const ::testing::TestParamInfo<OwnershipCase> &info) { return std::string(info.param.name); });

// One line that must be refused, with the exact message expected. The source is the same for each
// case: location A01-01-1 with 480 free.
struct RefusedLineCase
{
    const char *name;
    const char *destClient;
    const char *destOwner;
    const char *destItem;
    double qty;
    const char *message;
};

class OwnershipLineRules : public StockTransfersDbTest, public ::testing::WithParamInterface<RefusedLineCase>
{
};

TEST_P(OwnershipLineRules, RefusesTheLineAndKeepsNothing)
{
    const RefusedLineCase c = GetParam();
    const QString order = newOwnerOrder();
    // Only the line is at fault in these cases: the order itself is valid, as newOwnerOrder has
    // already checked.
    const ResultSet answer = ownerLine(order, QStringLiteral("A01-01-1"), c.qty, QString::fromLatin1(c.destClient),
                                       QString::fromLatin1(c.destOwner), QString::fromLatin1(c.destItem));
    EXPECT_EQ(answer.text(0, u"SQLstatus"), "-1");
    EXPECT_EQ(answer.text(0, u"sqlmsg"), c.message);
    // A refusal must also leave no detail row behind, or the order would later be processed with a
    // line the clerk was told had failed.
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from owner_trf_detail where owner_trf_ref = '%1'").arg(order)), "0");
}

// 481 is one more than the 480 free, so it tests the limit itself. The blank product counts as the
// source product, which makes Acme to Acme a transfer to itself. CEREAL-500 is Acme's product
// number; Beta's own is OAT-CEREAL, so the last case is refused for the product alone.
INSTANTIATE_TEST_SUITE_P(
    Cases, OwnershipLineRules,
    ::testing::Values(
        RefusedLineCase{"MoreThanFreeStock", "BETA", "BETA", "OAT-CEREAL", 481,
                        "ERROR! Transfer Qty CANNOT be greater than Available Qty"},
        RefusedLineCase{"Zero", "BETA", "BETA", "OAT-CEREAL", 0, "Quantity to be transfered cannot be ZERO or negative."},
        RefusedLineCase{"ToItselfWithTheProductLeftBlank", "ACME", "ACME", "", 10, "Stock cannot be transfered to itself!"},
        RefusedLineCase{"ToAProductTheClientLacks", "BETA", "BETA", "CEREAL-500", 10,
                        "Error! CEREAL-500 is not a valid item for BETA."}),
    [](const ::testing::TestParamInfo<RefusedLineCase> &info) { return std::string(info.param.name); });

TEST_F(StockTransfersDbTest, AClosedOrderIsNeitherProcessedNorChangedAgain)
{
    const QString order = newOwnerOrder();
    ASSERT_EQ(ownerLine(order, QStringLiteral("A01-01-1"), 10).text(0, u"SQLstatus"), "0");
    ASSERT_TRUE(process(order).startsWith(QStringLiteral("0 ")));
    // The whole text is compared, so this passes only for a refusal on the ground that the order
    // is done, not for some other failure.
    EXPECT_EQ(process(order), "-1 Transfer Order has been processed.");
    EXPECT_EQ(ownerLine(order, QStringLiteral("A01-01-1"), 5).text(0, u"sqlmsg"), "Transfer Order has been processed.");
    // 480 less 10 taken once. A second run that went through would leave 460, and the refused line
    // of 5 must not show either.
    EXPECT_EQ(scalar(QStringLiteral("select qty from stock where pallet_no = 'A0000000010'")), "470");
}

// Both lines fit the stock when they are saved; the shortage arises only before processing. The
// line that could still be served comes first, so there is something to undo.
TEST_F(StockTransfersDbTest, ALineShortOfFreeStockAtProcessingUndoesEveryLine)
{
    const QString order = newOwnerOrder();
    ASSERT_EQ(ownerLine(order, QStringLiteral("P-01-01"), 60).text(0, u"SQLstatus"), "0");
    ASSERT_EQ(ownerLine(order, QStringLiteral("A01-01-1"), 300).text(0, u"SQLstatus"), "0");
    // Another document takes most of the second line's stock meanwhile.
    ASSERT_TRUE(testDb->adminExec(QStringLiteral("update stock set qty_reserved = 400 where pallet_no = 'A0000000010'")));
    const QString answer = process(order);
    EXPECT_TRUE(answer.startsWith(QStringLiteral("-1 Error! Not enough free stock of CEREAL-500 for line 2")))
        << answer.toStdString();
    EXPECT_EQ(scalar(QStringLiteral("select client from pallet where pallet_no = 'A0000000030'")), "ACME");
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from stock_movement where move_type = 'O'")), "0");
    EXPECT_EQ(scalar(QStringLiteral("select status from owner_trf_master where owner_trf_ref = '%1'").arg(order)),
              "DATA ENTRY");
}

TEST_F(StockTransfersDbTest, TwoRunsOnTheSameStockTakeItOnce)
{
    // Each order asks for 300 of the same 480, and both lines are accepted: saving a line compares
    // it with the free stock but holds nothing for it. The clash is left to processing.
    const QString first = newOwnerOrder();
    const QString second = newOwnerOrder();
    ASSERT_EQ(ownerLine(first, QStringLiteral("A01-01-1"), 300).text(0, u"SQLstatus"), "0");
    ASSERT_EQ(ownerLine(second, QStringLiteral("A01-01-1"), 300).text(0, u"SQLstatus"), "0");
    const ConnectionSettings settings = testDb->workSettings();
    // The sessions are opened here, before the threads start, so that the threads themselves touch
    // only their own connections and keys.
    const QString keys[2] = {testDb->openTestSession(QStringLiteral("CLERK1"), QStringLiteral("WS1"), false),
                             testDb->openTestSession(QStringLiteral("CLERK2"), QStringLiteral("WS2"), false)};
    const QString orders[2] = {first, second};
    std::atomic<int> ready{0};
    // Starts at 99, which is neither success nor refusal, so a run without an answer cannot pass
    // for either.
    int status[2] = {99, 99};
    const auto clerk = [&](int who) {
        auto connection = std::make_unique<SqlDatabase>(settings);
        const bool open = connection->open() && TestDatabase::presentSessionKey(*connection, keys[who]);
        // Raised even when signing on failed; the other thread waits for a count of two and would
        // otherwise never leave its loop.
        ++ready;
        if (!open)
            return;
        // Both runs wait here until the other is signed on, so that the slow work of connecting
        // does not spread the calls apart.
        while (ready < 2)
            std::this_thread::yield();
        const auto rows = connection->query(Procedure_Call_Text(QStringLiteral("process_transfer_order"))
                                                .arg(QStringLiteral("ACME"), C)
                                                .arg(orders[who], C)
                                                .arg(QStringLiteral("CLERK1"), C));
        status[who] = rows && !rows->isEmpty() ? rows->text(0, u"SQLstatus").toInt() : 99;
    };
    std::thread a(clerk, 0), b(clerk, 1);
    a.join();
    b.join();
    QList<int> statuses{status[0], status[1]};
    // Which run wins is open, so the answers are put in order before they are compared.
    std::sort(statuses.begin(), statuses.end());
    EXPECT_EQ(statuses, QList<int>({-1, 0})) << "one run gets the 300 units, the other is refused";
    // 480 less 300 leaves 180. Serving both orders would need 600, more than the pallet holds, and
    // Beta's total of 300 shows that the refused run added nothing.
    EXPECT_EQ(scalar(QStringLiteral("select qty from stock where pallet_no = 'A0000000010'")), "180");
    EXPECT_EQ(scalar(QStringLiteral("select sum(qty) from stock where client = 'BETA' and item_no = 'OAT-CEREAL'")), "300");
}

TEST_F(StockTransfersDbTest, AClientOutsideTheUsersGroupIsRefusedAsDestination)
{
    // The clerks' group keeps a client list that names Acme only.
    ASSERT_TRUE(testDb->adminExec(QStringLiteral(
        "insert into user_group_access_control (groupid, access_kind, code, grant_flag) "
        "values ('CLERKS', 'CLIENT', 'ACME', 'Y') on conflict do nothing")));
    // Written out in full instead of using newOwnerOrder, which expects the header to be accepted
    // and would mark this refusal as a failure.
    const ResultSet answer = run(Procedure_Call_Text(QStringLiteral("update_owner_trf_master"))
                                     .arg(QString(), C)
                                     .arg(QStringLiteral("ITEM-OWNER TRF"), C)
                                     .arg(QDate::currentDate(), DATE)
                                     .arg(QStringLiteral("DATA ENTRY"), C)
                                     .arg(QStringLiteral("ACME"), C)
                                     .arg(QStringLiteral("BETA"), C)
                                     .arg(QStringLiteral("WH01"), C)
                                     .arg(QString(), C)
                                     .arg(QStringLiteral("CLERK1"), C));
    EXPECT_EQ(answer.text(0, u"SQLstatus"), "-1");
    // Each test here starts without ownership orders, so counting the whole table is enough to
    // show that the refused header was not stored.
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from owner_trf_master")), "0");
}

TEST_F(StockTransfersDbTest, AGuestMayNotProcessATransfer)
{
    // The order and its line are made while CLERK1 is signed on, so that the only thing left to
    // refuse is the processing.
    const QString order = newOwnerOrder();
    ASSERT_EQ(ownerLine(order, QStringLiteral("A01-01-1"), 10).text(0, u"SQLstatus"), "0");
    // Changes the user of the session before the call; the user argument below is changed to
    // match.
    ASSERT_TRUE(signOnAs(QStringLiteral("GUEST1")));
    const ResultSet answer = run(Procedure_Call_Text(QStringLiteral("process_transfer_order"))
                                     .arg(QStringLiteral("ACME"), C)
                                     .arg(order, C)
                                     .arg(QStringLiteral("GUEST1"), C));
    EXPECT_EQ(answer.text(0, u"SQLstatus"), "-1");
    // The full 480 are still there, where a processed line would have left 470.
    EXPECT_EQ(scalar(QStringLiteral("select qty from stock where pallet_no = 'A0000000010'")), "480");
}

// A two-line transfer order to the second warehouse, released and picked as
// the transfer screen does: its stock goes from available to picking, a
// second release is refused, and the order knows its destination station.
TEST_F(StockTransfersDbTest, ATransferOrderToTheSecondWarehouseIsReleasedAndPicked)
{
    const ResultSet header = run(Procedure_Call_Text(QStringLiteral("iwt_order_update"))
                                     .arg(QStringLiteral("ACME"), C)
                                     .arg(QString(), C)
                                     .arg(QDate::currentDate(), DATE)
                                     .arg(QStringLiteral("DATA ENTRY"), C)
                                     .arg(QStringLiteral("WH01"), C)
                                     .arg(QStringLiteral("OUT01"), C)
                                     .arg(QStringLiteral("WH02"), C)
                                     .arg(QStringLiteral("IN21"), C)
                                     .arg(QStringLiteral("to overflow"), C)
                                     .arg(QStringLiteral("CLERK1"), C));
    ASSERT_EQ(header.text(0, u"SQLstatus"), "0") << header.text(0, u"sqlmsg").toStdString();
    const QString order = header.text(0, u"Order_No");
    // Saves one line in the given unit and returns only its status. The line number is left blank,
    // so two calls add two lines to the order.
    const auto line = [&](const QString &uom, double qty) {
        Procedure_Call_Text call(QStringLiteral("iwt_detail_update"));
        call.arg(QStringLiteral("ACME"), C).arg(order, C).arg(QString(), C).arg(QStringLiteral("CEREAL-500"), C)
            .arg(uom, C).arg(qty, N).arg(QStringLiteral("A"), C).arg(QString(), C).arg(QString(), C).arg(QString(), DATE)
            .arg(QString(), DATE);
        // Five blank text arguments keep the user name in its place at the end of the call.
        for (int i = 0; i < 5; ++i)
            call.arg(QString(), C);
        call.arg(QStringLiteral("CLERK1"), C);
        return run(call).text(0, u"SQLstatus");
    };
    ASSERT_EQ(line(QStringLiteral("EA"), 30), "0");
    ASSERT_EQ(line(QStringLiteral("CTN"), 2), "0");
    // Reads the available quantity through the same kind of procedure call a screen would make, in
    // single units. It is called before and after, so the test depends on the difference and not
    // on the demo stock's total.
    const auto figures = [&] {
        const ResultSet f = run(Procedure_Call_Text(QStringLiteral("item_whse_stock_get"))
                                    .arg(QStringLiteral("ACME"), C).arg(QStringLiteral("CEREAL-500"), C)
                                    .arg(QStringLiteral("WH01"), C).arg(QStringLiteral("A"), C).arg(QString(), C)
                                    .arg(QString(), C).arg(QString(), DATE).arg(QString(), DATE).arg(QString(), C)
                                    .arg(QString(), C).arg(QString(), C).arg(QString(), C).arg(QString(), C));
        return f.text(0, u"qty_avail").toDouble();
    };
    // Must be taken before the release. The lines are already saved by now, so the difference
    // measured later is due to releasing and picking alone.
    const double before = figures();

    // Kept as a function because the same release is sent again further down, where it must be
    // refused.
    const auto release = [&] {
        return run(Procedure_Call_Text(QStringLiteral("release_sales_order"))
                       .arg(QStringLiteral("ACME"), C).arg(QStringLiteral("ACME"), C).arg(order, C)
                       .arg(QStringLiteral("10"), C).arg(QStringLiteral("CLERK1"), C));
    };
    const ResultSet released = release();
    ASSERT_EQ(released.text(0, u"SQLstatus"), "0") << released.text(0, u"sqlmsg").toStdString();
    // Picking follows the release and needs the order to have passed it, hence the fatal check on
    // the release above.
    const ResultSet picked = run(Procedure_Call_Text(QStringLiteral("manual_pick_sales_order"))
                                     .arg(QStringLiteral("ACME"), C).arg(QStringLiteral("ACME"), C).arg(order, C)
                                     .arg(QString(), C).arg(QStringLiteral("OUT01"), C).arg(QStringLiteral("CLERK1"), C));
    ASSERT_EQ(picked.text(0, u"SQLstatus"), "0") << picked.text(0, u"sqlmsg").toStdString();
    EXPECT_EQ(picked.text(0, u"Status"), "PICKING");

    EXPECT_DOUBLE_EQ(before - figures(), 54) << "30 units and 2 cartons of 12 left the available stock";
    // The allocation must account for the same 54 units that left the available stock: 30 singles
    // plus 2 times 12.
    EXPECT_EQ(scalar(QStringLiteral("select sum(qty) from sales_order_allocation where order_no = '%1' "
                                    "and status = 'PICKING'").arg(order)),
              "54");
    // Two pick tasks for the two lines, counted as tasks and not as units.
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from works_order_task where doc_no = '%1' and movement = 'P'")
                         .arg(order)),
              "2");
    EXPECT_EQ(release().text(0, u"SQLstatus"), "-1") << "a second release of the order is refused";
    // Reads the order from both tables that hold it: the sales order has the customer and the
    // despatch station, the transfer record the destination and its station. The join also shows
    // that the two share client and order number. The customer of a transfer order is the client
    // itself.
    const auto stored = testDb->adminQuery(QStringLiteral(
        "select h.customer, h.warehouse, h.despatch, t.whse_dest, t.checkin_dest from sales_order_master h "
        "join inter_whse_transfer t using (client, order_no) where h.order_no = '%1'").arg(order));
    ASSERT_TRUE(stored && !stored->isEmpty());
    EXPECT_EQ(stored->text(0, u"customer"), "ACME");
    EXPECT_EQ(stored->text(0, u"despatch"), "OUT01");
    EXPECT_EQ(stored->text(0, u"whse_dest"), "WH02");
    EXPECT_EQ(stored->text(0, u"checkin_dest"), "IN21");
}

// Once picked and despatched (its delivery order takes the stock out), the
// transfer order is expected at the destination's check-in station as a
// receipt of the same stock.
TEST_F(StockTransfersDbTest, ADespatchedTransferOrderIsExpectedAsAReceiptAtTheDestination)
{
    // The whole chain runs as ADMIN, and the user argument in each call names the same user.
    ASSERT_TRUE(signOnAs(QStringLiteral("ADMIN")));
    const QString order = run(Procedure_Call_Text(QStringLiteral("iwt_order_update"))
                                  .arg(QStringLiteral("ACME"), C).arg(QString(), C).arg(QDate::currentDate(), DATE)
                                  .arg(QStringLiteral("DATA ENTRY"), C).arg(QStringLiteral("WH01"), C)
                                  .arg(QStringLiteral("OUT01"), C).arg(QStringLiteral("WH02"), C)
                                  .arg(QStringLiteral("IN21"), C).arg(QString(), C).arg(QStringLiteral("ADMIN"), C))
                              .text(0, u"Order_No");
    Procedure_Call_Text line(QStringLiteral("iwt_detail_update"));
    line.arg(QStringLiteral("ACME"), C).arg(order, C).arg(QString(), C).arg(QStringLiteral("CEREAL-500"), C)
        .arg(QStringLiteral("EA"), C).arg(30, N).arg(QStringLiteral("A"), C).arg(QString(), C).arg(QString(), C)
        .arg(QString(), DATE).arg(QString(), DATE);
    // The same blanks as in the other transfer lines; the user name has to follow them.
    for (int i = 0; i < 5; ++i)
        line.arg(QString(), C);
    line.arg(QStringLiteral("ADMIN"), C);
    ASSERT_EQ(run(line).text(0, u"SQLstatus"), "0");
    // The order of the steps is fixed: the order is released, then picked, and then the pick work
    // is assigned to ADMIN. Each must answer 0 before the next is sent, because each builds on the
    // state the last one left.
    const QStringList steps{
        Procedure_Call_Text(QStringLiteral("release_sales_order")).arg(QStringLiteral("ACME"), C)
            .arg(QStringLiteral("ACME"), C).arg(order, C).arg(QStringLiteral("10"), C).arg(QStringLiteral("ADMIN"), C),
        Procedure_Call_Text(QStringLiteral("manual_pick_sales_order")).arg(QStringLiteral("ACME"), C)
            .arg(QStringLiteral("ACME"), C).arg(order, C).arg(QString(), C).arg(QStringLiteral("OUT01"), C)
            .arg(QStringLiteral("ADMIN"), C),
        Procedure_Call_Text(QStringLiteral("assign_works_order")).arg(QStringLiteral("ADMIN"), C).arg(QString(), C)
            .arg(QStringLiteral("P"), C).arg(QStringLiteral("ADMIN"), C)};
    for (const QString &step : steps)
        ASSERT_EQ(run(step).text(0, u"SQLstatus"), "0") << step.toStdString();
    // Looked up only now, since the picking work for the order has to exist first. The works order
    // carries the transfer order's number as doc_no.
    const QString worksOrder = scalar(QStringLiteral("select works_order_no from works_orders where doc_no = '%1'").arg(order));
    // The second half of the chain: the pick is confirmed, the order is put on load TRFLOAD, and
    // the delivery order is generated for that load. The load number links the last two calls, so
    // it must be the same in both.
    for (const QString &step :
         {QString(Procedure_Call_Text(QStringLiteral("confirm_works_order")).arg(worksOrder, C)
                      .arg(QStringLiteral("ADMIN"), C)),
          QString(Procedure_Call_Text(QStringLiteral("update_load_summary")).arg(QStringLiteral("ACME"), C)
                      .arg(QStringLiteral("TRFLOAD"), C).arg(order, C).arg(QString(), C).arg(QStringLiteral("ADMIN"), C)),
          QString(Procedure_Call_Text(QStringLiteral("generate_do")).arg(QStringLiteral("TRFLOAD"), C)
                      .arg(QString(), C).arg(QStringLiteral("ADMIN"), C))})
        ASSERT_EQ(run(step).text(0, u"SQLstatus"), "0") << step.toStdString();
    // Starts from the transfer record, whose receipt_no leads to the receipt made at the
    // destination. The subqueries add up its lines, so the result has one row for each receipt and
    // not one for each line.
    const auto receipt = testDb->adminQuery(QStringLiteral(
        "select r.warehouse, r.receipt_station, r.receipt_type, r.status, "
        "       (select sum(d.qty) from receipt_detail d where d.client = r.client and d.receipt_no = r.receipt_no) as qty, "
        "       (select min(d.lot_no) from receipt_detail d where d.client = r.client and d.receipt_no = r.receipt_no) as lot "
        "from inter_whse_transfer t join receipt_master r on r.client = t.client and r.receipt_no = t.receipt_no "
        "where t.order_no = '%1'").arg(order));
    // Exactly one row: none would mean that no receipt was linked to the transfer.
    ASSERT_TRUE(receipt && receipt->rowCount() == 1);
    EXPECT_EQ(receipt->text(0, u"warehouse"), "WH02");
    EXPECT_EQ(receipt->text(0, u"receipt_station"), "IN21");
    EXPECT_EQ(receipt->text(0, u"receipt_type"), "TRANSFER");
    EXPECT_EQ(receipt->text(0, u"status"), "DATA ENTRY");
    // The 30 units sent are the 30 expected. The lot L2601 was given in none of the calls, so the
    // receipt has it from the stock that was picked.
    EXPECT_EQ(receipt->text(0, u"qty"), "30");
    EXPECT_EQ(receipt->text(0, u"lot"), "L2601");
}

// The transfer screen's right releases transfer orders, not sales orders.
TEST_F(StockTransfersDbTest, TheTransferRightReleasesTransferOrdersOnly)
{
    // Takes two menu rights for sales orders from the clerks' group and adds an ordinary sales
    // order for 5 units. What CLERK1 may still release then rests on the remaining rights.
    ASSERT_TRUE(testDb->adminExec(QStringLiteral(
        "update user_group_menu set grant_flag = 'N' where groupid = 'CLERKS' "
        "and option_name in ('mnuEditSO', 'mnuSOMerge');"
        "insert into sales_order_master (client, order_no, customer, status, warehouse) "
        "values ('ACME', 'SO-PLAIN', 'FAIRMART', 'DATA ENTRY', 'WH01');"
        "insert into sales_order_line (client, order_no, line_no, item_no, uom, qty_ordered, grade) "
        "values ('ACME', 'SO-PLAIN', 1, 'CEREAL-500', 'EA', 5, 'A');")));
    // A transfer order beside the plain sales order, for the same client, product and quantity, so
    // that the kind of order is what differs between the two releases.
    const QString order = run(Procedure_Call_Text(QStringLiteral("iwt_order_update"))
                                  .arg(QStringLiteral("ACME"), C).arg(QString(), C).arg(QDate::currentDate(), DATE)
                                  .arg(QStringLiteral("DATA ENTRY"), C).arg(QStringLiteral("WH01"), C)
                                  .arg(QStringLiteral("OUT01"), C).arg(QStringLiteral("WH02"), C)
                                  .arg(QStringLiteral("IN21"), C).arg(QString(), C).arg(QStringLiteral("CLERK1"), C))
                              .text(0, u"Order_No");
    Procedure_Call_Text line(QStringLiteral("iwt_detail_update"));
    line.arg(QStringLiteral("ACME"), C).arg(order, C).arg(QString(), C).arg(QStringLiteral("CEREAL-500"), C)
        .arg(QStringLiteral("EA"), C).arg(5, N).arg(QStringLiteral("A"), C).arg(QString(), C).arg(QString(), C)
        .arg(QString(), DATE).arg(QString(), DATE);
    for (int i = 0; i < 5; ++i)
        line.arg(QString(), C);
    line.arg(QStringLiteral("CLERK1"), C);
    ASSERT_EQ(run(line).text(0, u"SQLstatus"), "0");
    // The customer is an argument because it differs: the plain order is for FAIRMART, while a
    // transfer order has its own client as customer.
    const auto release = [&](const QString &customer, const QString &number) {
        return run(Procedure_Call_Text(QStringLiteral("release_sales_order"))
                       .arg(QStringLiteral("ACME"), C).arg(customer, C).arg(number, C)
                       .arg(QStringLiteral("10"), C).arg(QStringLiteral("CLERK1"), C))
            .text(0, u"SQLstatus");
    };
    // The refusal comes first and the success second; the same user and procedure serve both, so
    // the -1 is not simply a clerk who can release nothing.
    EXPECT_EQ(release(QStringLiteral("FAIRMART"), QStringLiteral("SO-PLAIN")), "-1");
    EXPECT_EQ(release(QStringLiteral("ACME"), order), "0");
    // The refused order must also keep its status, not just answer with an error.
    EXPECT_EQ(scalar(QStringLiteral("select status from sales_order_master where order_no = 'SO-PLAIN'")), "DATA ENTRY");
}

TEST_F(StockTransfersDbTest, ATransferOrderKeepsItsWarehousesApartAndItsStations)
{
    // Returns the message and not the status, so that each case below proves which rule refused
    // it.
    const auto save = [&](const QString &source, const QString &despatch, const QString &dest, const QString &checkIn) {
        return run(Procedure_Call_Text(QStringLiteral("iwt_order_update"))
                       .arg(QStringLiteral("ACME"), C).arg(QString(), C).arg(QDate::currentDate(), DATE)
                       .arg(QStringLiteral("DATA ENTRY"), C).arg(source, C).arg(despatch, C).arg(dest, C)
                       .arg(checkIn, C).arg(QString(), C).arg(QStringLiteral("CLERK1"), C))
            .text(0, u"sqlmsg");
    };
    // Each call breaks one rule and leaves the rest in order: the same warehouse twice, then a
    // source station that is not for despatch, then a destination station that is not for
    // check-in. A blank check-in station in the first two is therefore not what they are refused
    // for.
    EXPECT_EQ(save("WH01", "OUT01", "WH01", QString()), "Source and Destination warehouse cannot be the same.");
    EXPECT_EQ(save("WH01", "IN01", "WH02", QString()), "Error! IN01 is not a despatch station of WH01.");
    EXPECT_EQ(save("WH01", "OUT01", "WH02", "OUT21"), "Error! OUT21 is not a check-in station of WH02.");
    // Three refused headers and no transfer record left from any of them.
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from inter_whse_transfer")), "0");
}

// A day's picks ask 200 of Acme's cereal of the pick zone, which holds 60:
// the listing proposes 140, and processing reserves the whole pallet of 480
// with a replenishment into a free location of the zone; listed again, the
// item needs nothing more and a second run finds no whole pallet to send.
TEST_F(StockTransfersDbTest, APickZoneIsReplenishedWithWholePallets)
{
    // The pick date is the database's current date, and the listing below asks for today's date as
    // well; the demand is found only when the two agree.
    ASSERT_TRUE(testDb->adminExec(QStringLiteral(
        "insert into sales_order_master (client, order_no, customer, status, warehouse, pick_date) "
        "values ('ACME', 'PZ-1', 'FAIRMART', 'WAITING', 'WH01', current_date);"
        "insert into sales_order_line (client, order_no, line_no, item_no, uom, qty_ordered, grade) "
        "values ('ACME', 'PZ-1', 1, 'CEREAL-500', 'EA', 200, 'A');")));
    // Called before and after the transfer with the same arguments, so the two answers can be
    // compared directly.
    const auto list = [&] {
        return run(Procedure_Call_Text(QStringLiteral("pick_zone_transfer_get"))
                       .arg(QStringLiteral("ACME"), C).arg(QStringLiteral("WH01"), C).arg(QDate::currentDate(), DATE)
                       .arg(QStringLiteral("P"), C).arg(QStringLiteral("Y"), C));
    };
    const ResultSet listed = list();
    ASSERT_EQ(listed.rowCount(), 1);
    EXPECT_EQ(listed.text(0, u"qty_reqd"), "200");
    EXPECT_EQ(listed.text(0, u"qty_in_zone"), "60");
    // 200 asked for less the 60 already in the zone.
    EXPECT_EQ(listed.text(0, u"qty_2_trf"), "140");
    EXPECT_EQ(listed.text(0, u"qty_avail"), "955"); // 480 + 475 free outside the zone

    const auto transfer = [&](double qty) {
        return run(Procedure_Call_Text(QStringLiteral("pick_zone_transfer_process"))
                       .arg(QStringLiteral("CLERK1"), C).arg(QStringLiteral("ACME"), C)
                       .arg(QStringLiteral("CEREAL-500"), C).arg(QStringLiteral("A"), C).arg(QStringLiteral("EA"), C)
                       .arg(qty, N).arg(QStringLiteral("WH01"), C).arg(QStringLiteral("P"), C));
    };
    // 140 are asked for, but stock is sent by whole pallets, so the 480 of pallet A0000000010 are
    // reserved in full.
    ASSERT_EQ(transfer(140).text(0, u"SQLstatus"), "0");
    EXPECT_EQ(scalar(QStringLiteral("select qty_reserved from stock where pallet_no = 'A0000000010'")), "480");
    // The works order is of type R, is still open, and goes to P-01-02, since P-01-01 already
    // holds the pick face pallet.
    EXPECT_EQ(scalar(QStringLiteral("select wo_type || ' ' || to_location || ' ' || status from works_orders "
                                    "where pallet_no = 'A0000000010'")),
              "R P-01-02 OPEN");
    const ResultSet again = list();
    // The pallet on its way counts as supply: 60 in the zone and 480 coming cover the 200 asked
    // for, so nothing more is proposed even though the pallet has not moved yet.
    EXPECT_EQ(again.text(0, u"qty_in_trf"), "480");
    EXPECT_EQ(again.text(0, u"qty_2_trf"), "0");
    // The first pallet is now reserved, and the second has 475 of its 480 free because a
    // relocation holds 5.
    EXPECT_EQ(transfer(140).text(0, u"SQLstatus"), "-1") << "the other pallet is partly reserved: not sent whole";
    // Still the one replenishment of the first run; the refused second run added no works order.
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from works_orders where wo_type = 'R'")), "1");
}

} // namespace
