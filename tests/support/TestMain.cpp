#include "core/SqlDatabase.h"
#include "core/SqlModule.h"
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
    // The tests link the connections in: the program's module is not loaded.
    wms::useLinkedSqlDatabase([](const wms::ConnectionSettings &settings) -> wms::Database * {
        return new wms::SqlDatabase(settings);
    });
    // No test may wait for a click: boxes that a test does not script are
    // answered with their default button.
    wms::test::ScriptedMessages fallbackMessages;
    return RUN_ALL_TESTS();
}
