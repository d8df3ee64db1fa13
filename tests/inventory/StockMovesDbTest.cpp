// Stock moves on the real database: two clerks taking a record's last units
// at the same moment, and a transfer whose serial numbers are refused
// leaving the stock as it was.
#include "core/Executor.h"
#include "core/Session.h"
#include "core/SqlDatabase.h"
#include "core/SqlValue.h"
#include "core/TypeCodes.h"
#include "support/TestDatabase.h"

#include <QStringList>

#include <atomic>
#include <thread>

#include <gtest/gtest.h>

using namespace wms;
using namespace wms::test;

namespace {

// The transfer of a quantity of the demo record 6 (20 TEE-BASIC of CORAL on pallet
// C000000901 in WH01 A01-02-1) to a new pallet in another location.
QString transferCall(const QString &destPallet, const QString &location, int qty)
{
    using TypeCode::C;
    using TypeCode::N;
    // The arguments go by position, 31 in all: 10 here, 15 blanks, the action, quantity and
    // reference, then 3 blanks. Adding or dropping one shifts the meaning of those after it.
    Procedure_Call_Text call(QStringLiteral("item_relocation_update"));
    call.arg(QStringLiteral("CLERK1"), C).arg(QStringLiteral("Y"), C).arg(6, N).arg(QStringLiteral("C0000009010"), C)
        .arg(QStringLiteral("WH01"), C).arg(destPallet, C).arg(QStringLiteral("WH01"), C).arg(location, C)
        .arg(QStringLiteral("CORAL"), C).arg(QStringLiteral("TEE-BASIC"), C);
    // The blanks still carry types: positions 2 to 4 are dates, 11 to 14 are numbers, and the
    // other eight are text.
    for (int i = 0; i < 15; ++i)
        call.arg(QString(), i >= 2 && i <= 4 ? QStringLiteral("DATE") : (i >= 11 ? N : C));
    // The reference RACE marks the movements of these calls, so that a test can count them in
    // stock_movement.
    call.arg(QStringLiteral("U"), C).arg(qty, N).arg(QStringLiteral("RACE"), C);
    for (int i = 0; i < 3; ++i)
        call.arg(QString(), C);
    return call.text();
}

class StockMovesDbTest : public DatabaseTest
{
protected:
    void SetUp() override
    {
        DatabaseTest::SetUp();
        // A skip or fatal failure in the base set-up returns only from that function, so it has to
        // be checked again here before the database is used.
        if (IsSkipped() || HasFatalFailure())
            return;
        ASSERT_TRUE(signOnAs(QStringLiteral("CLERK1")));
    }

    // A connection of its own, signed on with a key made beforehand.
    static std::unique_ptr<SqlDatabase> signedOn(const ConnectionSettings &settings, const QString &key)
    {
        // Gives null when either the connection or the key is refused. Threads use this rather
        // than an assertion, and each gets a connection it shares with no other thread.
        auto connection = std::make_unique<SqlDatabase>(settings);
        if (!connection->open() || !TestDatabase::presentSessionKey(*connection, key))
            return nullptr;
        return connection;
    }
};

TEST_F(StockMovesDbTest, TwoClerksTakingTheLastUnitsAtOnceGetThemOnce)
{
    const ConnectionSettings settings = testDb->workSettings();
    std::atomic<int> ready{0};
    // 99 is neither of the expected answers, so a clerk who never gets a reply fails the
    // comparison below. Each thread writes its own element, and both are read only after the
    // joins.
    int status[2] = {99, 99};
    const QString keys[2] = {testDb->openTestSession(QStringLiteral("CLERK1"), QStringLiteral("WS1"), false),
                             testDb->openTestSession(QStringLiteral("CLERK2"), QStringLiteral("WS2"), false)};
    const auto clerk = [&](int who) {
        auto connection = signedOn(settings, keys[who]);
        // Counted before the connection is checked, so that a clerk who failed to sign on does not
        // leave the other one spinning below.
        ++ready;
        if (!connection)
            return;
        // Holds both clerks until each has signed on, so that the two calls start as close
        // together as possible.
        while (ready < 2)
            std::this_thread::yield();
        const auto rows = connection->query(
            transferCall(who ? QStringLiteral("C0000008820") : QStringLiteral("C0000008810"),
                         who ? QStringLiteral("A02-02-2") : QStringLiteral("A02-02-1"), 20));
        status[who] = rows && !rows->isEmpty() ? rows->text(0, u"SQLstatus").toInt() : 99;
    };
    std::thread first(clerk, 0), second(clerk, 1);
    first.join();
    second.join();
    QList<int> statuses{status[0], status[1]};
    // Either clerk may win the race; sorting turns 0, -1 and -1, 0 into the same list.
    std::sort(statuses.begin(), statuses.end());
    EXPECT_EQ(statuses, QList<int>({-1, 0})) << "one clerk gets the units, the other is refused";

    const auto stock = testDb->adminQuery(QStringLiteral(
        "select (select qty from stock where stock_id = 6) as src,"
        "       (select coalesce(sum(qty), 0) from stock where pallet_no in ('C0000008810', 'C0000008820')) as moved,"
        "       (select count(*) from stock_movement where doc_ref = 'RACE') as journal"));
    ASSERT_TRUE(stock && !stock->isEmpty());
    // The record held 20 and each clerk asked for 20. If both had been served, the two new pallets
    // would hold 40 between them; the journal's two rows belong to the one move that passed.
    EXPECT_EQ(stock->text(0, u"src"), "0");
    EXPECT_EQ(stock->text(0, u"moved"), "20");
    EXPECT_EQ(stock->text(0, u"journal"), "2");
}

TEST_F(StockMovesDbTest, AnOpenMoveHoldsTheRecordUntilItEnds)
{
    const ConnectionSettings settings = testDb->workSettings();
    const QString first = testDb->openTestSession(QStringLiteral("CLERK1"), QStringLiteral("WS1"), false);
    const QString second = testDb->openTestSession(QStringLiteral("CLERK2"), QStringLiteral("WS2"), false);
    auto holderConnection = signedOn(settings, first);
    ASSERT_TRUE(holderConnection);
    SqlDatabase &holder = *holderConnection;
    // The transaction stays open across the other clerk's call, so the first move is made but not
    // yet final while the second one runs.
    ASSERT_TRUE(holder.beginTransaction());
    const auto held = holder.query(transferCall(QStringLiteral("C0000008810"), QStringLiteral("A02-02-1"), 15));
    ASSERT_TRUE(held && !held->isEmpty());
    EXPECT_EQ(held->text(0, u"SQLstatus"), "0");

    std::atomic<bool> done{false};
    int waited = 99;
    std::thread other([&] {
        auto connection = signedOn(settings, second);
        const auto rows = connection ? connection->query(transferCall(QStringLiteral("C0000008820"), QStringLiteral("A02-02-2"), 10))
                                     : std::nullopt;
        waited = rows && !rows->isEmpty() ? rows->text(0, u"SQLstatus").toInt() : 99;
        done = true;
    });
    // Gives the other clerk time to sign on and reach the call. The flag is still false afterwards
    // because that call has not returned.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    EXPECT_FALSE(done) << "the second move waits for the first";
    ASSERT_TRUE(holder.commit());
    other.join();
    // The record starts with 20 and the first move takes 15. The second asks for 10 and gets -1,
    // so it is judged on the 5 left after the commit and not on the 20 there when it began.
    EXPECT_EQ(waited, -1) << "after the first, only 5 units are left";
}

TEST_F(StockMovesDbTest, ARefusedSerialCallUndoesTheTransferInItsScope)
{
    SessionData session;
    session.User_ID = QStringLiteral("ADMIN");
    session.Signed_On = true;
    // Run_Procedure and TransactionScope are handed no connection or user; they work with what is
    // installed here. The session is a local variable, so it is taken out again at the end of the
    // test.
    installSession(&session);
    ASSERT_TRUE(signOnAs(QStringLiteral("ADMIN")));
    installWorkingDatabase(db.get());
    using TypeCode::C;
    {
        // The braces around the scope matter: it must have ended before the tables are read below.
        TransactionScope scope;
        Procedure_Call_Text move(QStringLiteral("item_relocation_update"));
        move.arg(QStringLiteral("ADMIN"), C).arg(QStringLiteral("Y"), C).arg(8, TypeCode::N)
            .arg(QStringLiteral("B0000009010"), C).arg(QStringLiteral("WH01"), C).arg(QStringLiteral("B0000008800"), C)
            .arg(QStringLiteral("WH01"), C).arg(QStringLiteral("B02-01-1"), C).arg(QStringLiteral("BETA"), C)
            .arg(QStringLiteral("USB-C-1M"), C);
        for (int i = 0; i < 15; ++i)
            move.arg(QString(), i >= 2 && i <= 4 ? QStringLiteral("DATE") : (i >= 11 ? TypeCode::N : C));
        move.arg(QStringLiteral("U"), C).arg(2, TypeCode::N).arg(QStringLiteral("SERIALS"), C);
        for (int i = 0; i < 3; ++i)
            move.arg(QString(), C);
        Result_Protocol answer;
        ASSERT_TRUE(Run_Procedure(move, true, &answer));
        // The record number comes from the move's own answer. The serial calls need it while the
        // move is still uncommitted, which works because they run inside the same scope.
        const QString recNum = answer.rows.text(0, u"Rec_Num");
        const auto serial = [&](const QString &number) {
            return Run_Procedure(Procedure_Call_Text(QStringLiteral("item_serial_pallet_update"))
                                     .arg(QStringLiteral("BETA"), C).arg(number, C).arg(QStringLiteral("USB-C-1M"), C)
                                     .arg(QStringLiteral("B000000880"), C).arg(recNum, C).arg(QStringLiteral("U"), C)
                                     .arg(QStringLiteral("SERIALS"), C).arg(QStringLiteral("ADMIN"), C),
                                 true);
        };
        EXPECT_TRUE(serial(QStringLiteral("SN0001")));
        EXPECT_TRUE(serial(QStringLiteral("SN0002")));
        EXPECT_FALSE(serial(QStringLiteral("SN0003"))) << "two units hold two serial numbers";
        // One refused call is enough to make the commit fail, although the move and two serial
        // calls before it succeeded.
        EXPECT_FALSE(scope.commit());
    }
    // Read after the scope has closed. Had the move of 2 been kept, the record would show 8 units
    // and pallet B0000008800 would exist.
    const auto rows = testDb->adminQuery(QStringLiteral(
        "select (select qty from stock where stock_id = 8) as qty,"
        "       (select count(*) from stock_serial where stock_id = 8) as serials,"
        "       (select count(*) from pallet where pallet_no = 'B0000008800') as pallets"));
    ASSERT_TRUE(rows && !rows->isEmpty());
    EXPECT_EQ(rows->text(0, u"qty"), "10");
    EXPECT_EQ(rows->text(0, u"serials"), "10");
    EXPECT_EQ(rows->text(0, u"pallets"), "0");
    installWorkingDatabase(nullptr);
    installSession(nullptr);
}

} // namespace
