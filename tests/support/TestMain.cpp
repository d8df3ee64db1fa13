#include "support/ScriptedMessages.h"
#include "support/TestDatabase.h"
#include "support/UiDriver.h"

#include <QApplication>

#include <gtest/gtest.h>

#include <cstdlib>

namespace {
// A modal handler a test armed but never used stays with that test.
class ModalHandlerReset : public ::testing::EmptyTestEventListener {
    void OnTestEnd(const ::testing::TestInfo &) override { wms::test::cancelPendingModalHandlers(); }
};
} // namespace

// Screens need a QApplication; without a display they run offscreen.
int main(int argc, char **argv)
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::UnitTest::GetInstance()->listeners().Append(new ModalHandlerReset);
    QApplication app(argc, argv);
    // No test may wait for a click: boxes that a test does not script are
    // answered with their default button.
    wms::test::ScriptedMessages fallbackMessages;
    wms::test::makeTestDatabasesAside();
    const int result = RUN_ALL_TESTS();
    wms::test::finishTestDatabases();
    return result;
}
