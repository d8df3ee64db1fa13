#include "support/ScriptedMessages.h"

#include <QApplication>

#include <gtest/gtest.h>

#include <cstdlib>

// Screens need a QApplication; without a display they run offscreen.
int main(int argc, char **argv)
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    ::testing::InitGoogleTest(&argc, argv);
    QApplication app(argc, argv);
    // No test may wait for a click: boxes that a test does not script are
    // answered with their default button.
    wms::test::ScriptedMessages fallbackMessages;
    return RUN_ALL_TESTS();
}
