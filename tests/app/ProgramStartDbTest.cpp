// The program itself, started as a user starts it, up to its sign-on dialog
// (WMS_STARTUP_PROBE ends it there): without a command line the connection
// check starts before the application object, with one after it.
#include "core/SqlDatabase.h"
#include "support/TestDatabase.h"

#include <QFile>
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
    int startProgram(const QStringList &arguments, const QString &profile = QStringLiteral("WMS"))
    {
        const ConnectionSettings check = testDb->checkSettings();
        QFile ini(home.filePath(profile + QStringLiteral(".INI")));
        if (!ini.open(QIODevice::WriteOnly))
            return -2;
        ini.write(QStringLiteral("[DATABASE]\nDRIVER=QPSQL\nSERVER=%1\nPORT=%2\nAPPLICATION_DB=%3\n"
                                 "LOGIN_UID=%4\nDATABASE_UID=%5\nPASSFILE=%6\n")
                      .arg(check.host)
                      .arg(check.port)
                      .arg(check.database, check.user, testDb->workSettings().user, check.passFile)
                      .toUtf8());
        ini.close();
        QProcess program;
        program.setWorkingDirectory(home.path());
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("WMS_STARTUP_PROBE"), QStringLiteral("1"));
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        env.insert(QStringLiteral("HOME"), home.path());
        program.setProcessEnvironment(env);
        program.start(QStringLiteral(WMS_PROGRAM), arguments);
        if (!program.waitForFinished(60000)) {
            program.kill();
            program.waitForFinished();
            return -1;
        }
        return program.exitStatus() == QProcess::NormalExit ? program.exitCode() : -1;
    }

    QTemporaryDir home;
};

} // namespace

TEST_F(ProgramStartDbTest, ReachesTheSignOnDialogWithAndWithoutACommandLine)
{
    ASSERT_TRUE(home.isValid());
    EXPECT_EQ(startProgram({}), 0) << "the usual start: the check before the application object";
    EXPECT_EQ(startProgram({QStringLiteral("NIGHTS")}, QStringLiteral("NIGHTS")), 0)
        << "a profile on the command line: the check after it";
}
