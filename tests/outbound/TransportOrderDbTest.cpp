// Transport orders of truck loads on the real database: two orders joining
// one new load at the same moment make one transport order between them,
// and neither call fails.
#include "core/SqlDatabase.h"
#include "core/SqlValue.h"
#include "core/TypeCodes.h"
#include "support/TestDatabase.h"

#include <chrono>
#include <thread>

#include <gtest/gtest.h>

using namespace wms;
using namespace wms::test;

namespace {

using TypeCode::C;

// Two signed-on connections call the same stored procedure for one load, the second from its own
// thread while the first still holds its transaction open. The helpers build the call and the
// connections; the test then compares both replies and counts the stored rows through the admin
// connection.
class TransportOrderDbTest : public DatabaseTest
{
protected:
    static QString generateForLoad(SqlDatabase &db, const QString &load)
    {
        Procedure_Call_Text call(QStringLiteral("sales_order_transport_order_generate"));
        call.arg(QStringLiteral("ACME"), C).arg(load, C).arg(QStringLiteral("2026-03-02"), TypeCode::DATE)
            .arg(QStringLiteral("10:00"), C).arg(load, C).arg(QString(), C).arg(QString(), C)
            .arg(QStringLiteral("15:00"), C).arg(QString(), C).arg(QString(), TypeCode::N).arg(load, C)
            .arg(QStringLiteral("FASTWAY"), C).arg(QStringLiteral("X"), C);
        const auto rows = db.query(call.text());
        // Status and order number are joined so one comparison covers both, as in "0~TRIP0042". A
        // failed query or an empty result becomes "error", which matches no expected reply.
        return rows && !rows->isEmpty() ? rows->text(0, u"SQLstatus") + u'~' + rows->text(0, u"transport_order")
                                        : QStringLiteral("error");
    }

    // Gives null when the connection does not open or the session key is not accepted, so the
    // caller must check before using it.
    static std::unique_ptr<SqlDatabase> signedOn(const ConnectionSettings &settings, const QString &key)
    {
        auto connection = std::make_unique<SqlDatabase>(settings);
        if (!connection->open() || !TestDatabase::presentSessionKey(*connection, key))
            return nullptr;
        return connection;
    }
};

TEST_F(TransportOrderDbTest, TwoOrdersJoiningANewLoadAtOnceMakeOneTransportOrder)
{
    const ConnectionSettings settings = testDb->workSettings();
    auto first = signedOn(settings, testDb->openTestSession(QStringLiteral("CLERK1"), QStringLiteral("WS1"), false));
    auto second = signedOn(settings, testDb->openTestSession(QStringLiteral("CLERK2"), QStringLiteral("WS2"), false));
    ASSERT_TRUE(first && second);

    // The first call's transaction is still open while the second arrives.
    ASSERT_TRUE(first->beginTransaction());
    EXPECT_EQ(generateForLoad(*first, QStringLiteral("TRIP0042")), QStringLiteral("0~TRIP0042"));
    QString late;
    // The thread uses only the second connection and writes its reply to a local by reference, so
    // that local may be read only after the join.
    std::thread other([&] { late = generateForLoad(*second, QStringLiteral("TRIP0042")); });
    // The pause only makes the overlap likely. The commit must come after it, or the two calls
    // would simply run one after the other.
    std::this_thread::sleep_for(std::chrono::milliseconds(300)); // let it reach the first one's row
    ASSERT_TRUE(first->commit());
    other.join();

    EXPECT_EQ(late, QStringLiteral("0~TRIP0042"));
    const auto count = testDb->adminQuery(QStringLiteral(
        "select count(*) from sales_transport_order where client = 'ACME' and load_ref = 'TRIP0042'"));
    ASSERT_TRUE(count && !count->isEmpty());
    // Matching replies alone would not show a duplicate, so the rows themselves are counted.
    EXPECT_EQ(count->text(0, 0), QStringLiteral("1"));
}

} // namespace
