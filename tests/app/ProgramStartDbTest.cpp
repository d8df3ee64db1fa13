// The program itself, started as a user starts it, up to its sign-on dialog
// (WMS_STARTUP_PROBE ends it there): without a command line the connection
// check starts before the application object, with one after it.
#include "core/SqlDatabase.h"
#include "support/TestDatabase.h"

#include <QDir>
#include <QSettings>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace wms;
using wms::test::DatabaseTest;

namespace {

class ProgramStartDbTest : public DatabaseTest
{
protected:
    // Starts the program in a folder holding a profile file for the test
    // database; its exit code, or -1 when it did not end in time.
    // The connection settings in a profile file, or (nativeSettings) in the
    // native settings of "Vantrel Solutions/<profile>" only.
    // extraEnvironment: more variables for the program; *errors gets what it wrote on stderr.
    int startProgram(const QStringList &arguments, const QString &profile = QStringLiteral("WMS"),
                     bool nativeSettings = false, const QProcessEnvironment &extraEnvironment = {},
                     QString *errors = nullptr)
    {
        const ConnectionSettings check = testDb->checkSettings();
        if (nativeSettings) {
            QDir(home.path()).mkpath(QStringLiteral(".config/Vantrel Solutions"));
            QSettings native(home.filePath(QStringLiteral(".config/Vantrel Solutions/") + profile
                                           + QStringLiteral(".conf")),
                             QSettings::IniFormat);
            native.beginGroup(QStringLiteral("Network Connection"));
            native.setValue(QStringLiteral("Driver"), QStringLiteral("QPSQL"));
            native.setValue(QStringLiteral("Server"), check.host);
            native.setValue(QStringLiteral("Port"), QString::number(check.port));
            native.setValue(QStringLiteral("Application Database"), check.database);
            native.setValue(QStringLiteral("Login UID"), check.user);
            native.setValue(QStringLiteral("Password File"), check.passFile);
            native.setValue(QStringLiteral("Database UID"), testDb->workSettings().user);
            native.endGroup();
            native.sync();
        } else if (!testDb->writeProfileFile(home.filePath(profile + QStringLiteral(".INI")))) {
            return -2;
        }
        QProcess program;
        program.setWorkingDirectory(home.path());
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("WMS_STARTUP_PROBE"), QStringLiteral("1"));
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        env.insert(QStringLiteral("HOME"), home.path());
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), home.filePath(QStringLiteral(".config")));
        env.insert(extraEnvironment);
        program.setProcessEnvironment(env);
        program.start(QStringLiteral(WMS_PROGRAM), arguments);
        if (!program.waitForFinished(60000)) {
            program.kill();
            program.waitForFinished();
            return -1;
        }
        if (errors)
            *errors = QString::fromLocal8Bit(program.readAllStandardError());
        return program.exitStatus() == QProcess::NormalExit ? program.exitCode() : -1;
    }

    QTemporaryDir home;
};

// With no profile file the settings come from the native settings, read
// before the application object exists.
TEST_F(ProgramStartDbTest, ReadsTheNativeSettingsBeforeTheApplicationObject)
{
    ASSERT_TRUE(home.isValid());
    EXPECT_EQ(startProgram({}, QStringLiteral("WMS"), true), 0);
}

} // namespace

TEST_F(ProgramStartDbTest, ReachesTheSignOnDialogWithAndWithoutACommandLine)
{
    ASSERT_TRUE(home.isValid());
    EXPECT_EQ(startProgram({}), 0) << "the usual start: the check before the application object";
    EXPECT_EQ(startProgram({QStringLiteral("NIGHTS")}, QStringLiteral("NIGHTS")), 0)
        << "a profile on the command line: the check after it";
}

// Charts are a module of their own: the program reaches its sign-on dialog
// without loading it or the chart library (the loader lists every file it
// loads).
TEST_F(ProgramStartDbTest, TheSignOnDialogLoadsNoChartLibrary)
{
    ASSERT_TRUE(home.isValid());
    QProcessEnvironment loaderLog;
    loaderLog.insert(QStringLiteral("LD_DEBUG"), QStringLiteral("files"));
    QString loaded;
    ASSERT_EQ(startProgram({}, QStringLiteral("WMS"), false, loaderLog, &loaded), 0);
    ASSERT_TRUE(loaded.contains(QStringLiteral("libQt6Widgets"))) << "the loader listed the files it loaded";
    EXPECT_FALSE(loaded.contains(QStringLiteral("libQt6Charts")));
    EXPECT_FALSE(loaded.contains(QStringLiteral("wms_charts")));
}
