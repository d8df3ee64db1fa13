/*
 * Runs waybill numbering, manual file import and warehouse creation against a real test database.
 * The two import tests work through the session and working database that the fixture installs,
 * since Load_Manual_Interface_File and ExecuteSQL are handed neither. The two race tests open
 * their own SqlDatabase connections on separate threads, and each connection presents a key from
 * openTestSession before its first call. Worker threads only collect results; the checks run on
 * the main thread once they are joined. What was stored is mostly read back through the admin
 * query, apart from the connections under test.
 */
#include "exchange/ManualInterfaceFile.h"

#include "core/Executor.h"
#include "core/Messages.h"
#include "core/Session.h"
#include "core/SqlDatabase.h"
#include "support/ScriptedMessages.h"
#include "support/TestDatabase.h"

#include <QFile>
#include <QSet>
#include <QTemporaryDir>

#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

using namespace wms;
using namespace wms::test;

namespace {

class ResourcesDbTest : public DatabaseTest
{
protected:
    void SetUp() override
    {
        DatabaseTest::SetUp();
        // A skip or fatal failure in the base SetUp returns from that method alone, so it has to
        // be tested again here before db is used.
        if (IsSkipped() || HasFatalFailure())
            return;
        session.User_ID = QStringLiteral("CLERK1");
        session.Signed_On = true;
        ASSERT_TRUE(signOnAs(session.User_ID));
        installSession(&session);
        installWorkingDatabase(db.get());
    }
    void TearDown() override
    {
        // The installed pointers refer to members of this fixture, so they are withdrawn before
        // the base class tears down and the members are destroyed.
        installWorkingDatabase(nullptr);
        installSession(nullptr);
        DatabaseTest::TearDown();
    }

    SessionData session;
    ScriptedMessages messages;
};

// Clerks draw waybill numbers on three connections while an administrator
// saves the carrier's numbering from a screen that still shows the last
// number of before: no number is issued twice.
TEST_F(ResourcesDbTest, WaybillNumbersAreNeverIssuedTwice)
{
    constexpr int kDrawers = 3;
    constexpr int kDraws = 40;
    // Sized in advance and never resized, so each thread can append to its own list without a
    // lock; the lists are read after the join.
    std::vector<QStringList> drawn(kDrawers);
    // An ASSERT inside a thread's lambda would leave that lambda and not the test, so the threads
    // count their failures and the test checks the count after joining.
    std::atomic<int> failures{0};
    std::atomic<bool> drawing{true};
    const ConnectionSettings settings = testDb->workSettings();
    // The demo has issued some of the carrier's numbers already.
    auto first = testDb->adminQuery(QStringLiteral("select coalesce(waybill_last, 0) from entity where entity_code = 'FASTCOURIER'"));
    ASSERT_TRUE(first && first->rowCount() == 1);
    // The final check is relative to this number: if 7 were issued before, the carrier must end at
    // 7 + 120 = 127.
    const int issuedBefore = first->text(0, 0).toInt();
    // The clerks draw the numbers on the courier waybill screen.
    ASSERT_TRUE(testDb->grantOption(QStringLiteral("CLERKS"), QStringLiteral("mnuWaybill")));
    // Each connection signs on as the program does; the keys are made here.
    std::vector<QString> keys;
    // The loop includes kDrawers itself, so four keys are made: 0 to 2 for the clerks and 3 for
    // the administrator. All exist before the first thread starts and are only read afterwards.
    for (int t = 0; t <= kDrawers; ++t)
        keys.push_back(testDb->openTestSession(t < kDrawers ? QStringLiteral("CLERK1") : QStringLiteral("ADMIN"),
                                               QStringLiteral("WS%1").arg(t), false));

    std::vector<std::thread> threads;
    for (int t = 0; t < kDrawers; ++t) {
        // The index is captured by value because the loop variable moves on while the thread runs;
        // the other captures outlive the threads, which are joined below.
        threads.emplace_back([&, t] {
            SqlDatabase conn(settings);
            if (!conn.open() || !TestDatabase::presentSessionKey(conn, keys[t])) {
                ++failures;
                return;
            }
            for (int i = 0; i < kDraws; ++i) {
                auto rows = conn.query(QStringLiteral("exec waybil_id_next N'CLERK%1', N'Y', N'FASTCOURIER', N''").arg(t));
                if (!rows || rows->rowCount() != 1)
                    ++failures;
                else
                    drawn[t] << rows->text(0, u"next_seq");
            }
        });
    }
    std::thread admin([&] {
        SqlDatabase conn(settings);
        if (!conn.open() || !TestDatabase::presentSessionKey(conn, keys[kDrawers])) {
            ++failures;
            return;
        }
        // Each pass sends the same fixed values, however many numbers have been drawn meanwhile. A
        // save that put the last number back would make later draws repeat earlier ones.
        while (drawing) {
            auto rows = conn.query(QStringLiteral(
                "waybill_parameter_update  N'ADMIN',  N'FASTCOURIER',  N'SEQUENTIAL',  N'FC', 1, 999999, 0,  NULL,  N'waybill_fc.rpt'"));
            if (!rows || rows->text(0, u"SQLstatus").toInt() < 0)
                ++failures;
        }
    });
    for (auto &t : threads)
        t.join();
    // Cleared after the drawers are joined, so the saves go on for as long as numbers are drawn,
    // and before the admin join, which would otherwise never return.
    drawing = false;
    admin.join();

    ASSERT_EQ(failures.load(), 0);
    // The set folds equal numbers together, so a single duplicate among the 3 x 40 draws leaves
    // 119 entries instead of 120.
    QSet<QString> all;
    for (const QStringList &numbers : drawn)
        for (const QString &n : numbers)
            all.insert(n);
    EXPECT_EQ(all.size(), kDrawers * kDraws);
    auto last = testDb->adminQuery(QStringLiteral("select waybill_last from entity where entity_code = 'FASTCOURIER'"));
    ASSERT_TRUE(last && last->rowCount() == 1);
    // Distinct numbers alone would not show a gap or a counter set back at the end; the stored
    // last number must have moved by exactly the number of draws.
    EXPECT_EQ(last->text(0, 0).toInt(), issuedBefore + kDrawers * kDraws);
}

TEST_F(ResourcesDbTest, AStreetFileIsLoadedAndImported)
{
    // The postal files are the route screen's (its right given to the clerks).
    ASSERT_TRUE(testDb->grantOption(QStringLiteral("CLERKS"), QStringLiteral("mnuRoutes")));
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("streets.csv"));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // Of these three lines the heading is the one the import reports as skipped. The second
    // street's id is in lower case on purpose: it is expected back as S0301.
    f.write("STREET_CODE,STREET_NAME,STREET_ID\nORC,Orchard Road,S0300\nHVL,Havelock Road,s0301\n");
    // Closing writes out the buffered text, so the loader finds the whole file.
    f.close();

    ASSERT_TRUE(Load_Manual_Interface_File(QStringLiteral("SG"), QStringLiteral("STREET"), path));
    auto answer = ExecuteSQL(QStringLiteral("singpost_street_import  N'SG',  N'STREET',  N'CLERK1'"));
    ASSERT_TRUE(answer && answer->rowCount() == 1);
    EXPECT_EQ(answer->text(0, u"sqlmsg"), QStringLiteral("2 records imported, 1 line skipped."));
    auto streets = ExecuteSQL(QStringLiteral("tbl_street_get  N'SG'"));
    ASSERT_TRUE(streets);
    QStringList codes;
    for (int r = 0; r < streets->rowCount(); ++r)
        codes << streets->text(r, u"street_code") + QLatin1Char('=') + streets->text(r, u"street_id");
    EXPECT_TRUE(codes.contains(QStringLiteral("ORC=S0300")));
    EXPECT_TRUE(codes.contains(QStringLiteral("HVL=S0301")));
}

TEST_F(ResourcesDbTest, AMissingFileLeavesANoteAndNothingToImport)
{
    ASSERT_TRUE(testDb->grantOption(QStringLiteral("CLERKS"), QStringLiteral("mnuRoutes")));
    // A fresh temporary directory is empty, so the path below is certain not to exist.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("gone.txt"));
    EXPECT_FALSE(Load_Manual_Interface_File(QStringLiteral("SG"), QStringLiteral("POSTCODE"), path));
    auto note = testDb->adminQuery(QStringLiteral("select user_id, msg_type, message from msg_center where created_by = 'CLERK1'"));
    ASSERT_TRUE(note && note->rowCount() == 1);
    EXPECT_EQ(note->text(0, u"user_id"), QStringLiteral("CLERK1"));
    EXPECT_EQ(note->text(0, u"msg_type"), QStringLiteral("UPLOAD"));
    EXPECT_EQ(note->text(0, u"message"), QStringLiteral("Error opening %1. Data Import terminated.").arg(path));
    auto left = testDb->adminQuery(QStringLiteral("select count(*) from interface_manual_workspace"));
    ASSERT_TRUE(left);
    EXPECT_EQ(left->text(0, 0), QStringLiteral("0"));
}

} // namespace

// Two users create the same warehouse at once: the second, whose check ran
// before the first committed, is told so in words, not with a duplicate key.
TEST_F(ResourcesDbTest, CreatingWhatAnotherUserJustCreatedAnswersAClearMessage)
{
    const ConnectionSettings settings = testDb->workSettings();
    // Only the description is left open, so both users send the same code RACE1 and the stored
    // description tells whose record was kept.
    const QString call = QStringLiteral(
        "warehouses_update N'ADMIN', N'RACE1', N'WAREHOUSE', N'%1', NULL, NULL, NULL, NULL, NULL, NULL, NULL, N'NNN', "
        "N'ACTIVE', NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL");
    const QString keys[2] = {testDb->openTestSession(QStringLiteral("ADMIN"), QStringLiteral("WS1"), false),
                             testDb->openTestSession(QStringLiteral("SUPER1"), QStringLiteral("WS2"), false)};
    SqlDatabase first(settings);
    ASSERT_TRUE(first.open() && TestDatabase::presentSessionKey(first, keys[0]));
    // The open transaction keeps the first user's row uncommitted until the second user's insert
    // has run into it.
    ASSERT_TRUE(first.beginTransaction());
    const auto created = first.query(call.arg(QStringLiteral("First")));
    ASSERT_TRUE(created && !created->isEmpty());
    ASSERT_EQ(created->text(0, u"SQLstatus"), "0") << created->text(0, u"sqlmsg").toStdString();

    // Written by the other thread and read after its join. If that thread cannot connect or its
    // query fails, the set stays empty and the row count check fails.
    ResultSet second;
    DbError error;
    std::thread other([&] {
        SqlDatabase connection(settings);
        if (connection.open() && TestDatabase::presentSessionKey(connection, keys[1])) {
            if (auto rows = connection.query(call.arg(QStringLiteral("Second")), &error))
                second = *rows;
        }
    });
    // The second insert waits on the first's uncommitted row before that commits.
    bool waiting = false;
    // Looks up to 200 times at 50 ms intervals, about ten seconds, for a session of this database
    // that is waiting on a lock, and stops at the first one seen.
    for (int i = 0; i < 200 && !waiting; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        const auto locks = testDb->adminQuery(QStringLiteral(
            "select count(*) from pg_stat_activity where datname = current_database() and wait_event_type = 'Lock'"));
        waiting = locks && !locks->isEmpty() && locks->text(0, 0) != u"0";
    }
    // An EXPECT and not an ASSERT, so that the commit and the join still follow when the wait was
    // not seen.
    EXPECT_TRUE(waiting) << "the second user's create never met the first one's";
    ASSERT_TRUE(first.commit());
    other.join();
    ASSERT_EQ(second.rowCount(), 1) << error.description.toStdString();
    EXPECT_EQ(second.text(0, u"SQLstatus"), "-1");
    EXPECT_EQ(second.text(0, u"sqlmsg"), "Error! Warehouse RACE1 was created by another user just now.");
    const auto kept = testDb->adminQuery(QStringLiteral("select description from warehouse where warehouse = 'RACE1'"));
    ASSERT_TRUE(kept && kept->rowCount() == 1);
    EXPECT_EQ(kept->text(0, 0), "First") << "the first user's record stands";
}
