/*
 * Tests the idle sign-off against a clock moved by hand, so no test has to wait. Each one gives
 * the monitor its clock, starts it with a limit in minutes, moves the time on and asks check()
 * whether the limit has been passed.
 */
#include "session/IdleMonitor.h"

#include "core/Session.h"
#include "support/UiDriver.h"

#include <QLineEdit>
#include <QSignalSpy>
#include <QWidget>

#include <gtest/gtest.h>

using namespace wms;

namespace {

struct FakeClock
{
    QDateTime now = QDateTime(QDate(2026, 3, 1), QTime(8, 0));
};

TEST(IdleMonitorTest, SignsOffAfterTheConfiguredMinutes)
{
    FakeClock clock;
    IdleMonitor monitor;
    // The clock is captured by reference and declared before the monitor, so it outlives it.
    monitor.setClock([&clock] { return clock.now; });
    QSignalSpy spy(&monitor, &IdleMonitor::timedOut);
    monitor.start(5);
    EXPECT_TRUE(monitor.isRunning());
    clock.now = clock.now.addSecs(5 * 60);
    EXPECT_FALSE(monitor.check()) << "exactly the limit is not more than it";
    clock.now = clock.now.addSecs(1);
    EXPECT_TRUE(monitor.check());
    EXPECT_EQ(spy.count(), 1);
}

TEST(IdleMonitorTest, ZeroMinutesNeverStarts)
{
    FakeClock clock;
    IdleMonitor monitor;
    monitor.setClock([&clock] { return clock.now; });
    monitor.start(0);
    EXPECT_FALSE(monitor.isRunning());
    clock.now = clock.now.addDays(1);
    EXPECT_FALSE(monitor.check());
}

TEST(IdleMonitorTest, TypingInAnyWindowCountsAsActivity)
{
    FakeClock clock;
    IdleMonitor monitor;
    monitor.setClock([&clock] { return clock.now; });
    monitor.watchApplication();
    monitor.start(10);

    // A screen of its own, as a clerk scanning into a receipt would use.
    QWidget screen;
    auto *box = new QLineEdit(&screen);
    screen.show();
    // Each pause of 4 minutes is under the limit of 10, but together they are not, so typing must
    // restart the count.
    for (int minute = 0; minute < 60; minute += 4) {
        clock.now = clock.now.addSecs(4 * 60);
        test::typeText(box, QStringLiteral("PALLET0001"));
        EXPECT_FALSE(monitor.check()) << "signed off after " << minute << " minutes of scanning";
    }
    // Fifteen rounds of ten characters.
    EXPECT_EQ(box->text().size(), 15 * 10);
    // Then nothing for longer than the limit.
    clock.now = clock.now.addSecs(11 * 60);
    EXPECT_TRUE(monitor.check());
}

} // namespace
