#include "support/TestDatabase.h"

#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace wms;

// The program itself, as a user starts it: its database connections come from
// its module (wms_sql), loaded while the window is made. With a profile that
// names the test database it passes the connection check and reaches its
// sign-on dialog (WMS_STARTUP_PROBE ends it there with code 0). A failed check
// would show its message and end with code 1; the wait only guards the run.
TEST(ProgramStart, TheProgramReachesItsSignOnDialogThroughItsDatabaseModule)
{
    if (!test::TestDatabase::clusterAvailable())
        GTEST_SKIP() << "no test cluster";
    test::TestDatabase db;
    ASSERT_TRUE(db.isValid()) << db.error().toStdString();
    const ConnectionSettings check = db.checkSettings();
    const ConnectionSettings work = db.workSettings();

    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    QFile ini(home.filePath(QStringLiteral("WMS.INI")));
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    ini.write(QStringLiteral("[DATABASE]\nDRIVER=QPSQL\nSERVER=%1\nPORT=%2\nAPPLICATION_DB=%3\n"
                             "LOGIN_UID=%4\nDATABASE_UID=%5\nPASSFILE=%6\n")
                  .arg(check.host)
                  .arg(check.port)
                  .arg(check.database, check.user, work.user, check.passFile)
                  .toUtf8());
    ini.close();

    QProcess program;
    program.setWorkingDirectory(home.path());
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("WMS_STARTUP_PROBE"), QStringLiteral("1"));
    env.insert(QStringLiteral("HOME"), home.path());
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    program.setProcessEnvironment(env);
    program.start(QStringLiteral(WMS_PROGRAM), {});
    ASSERT_TRUE(program.waitForStarted(60000)) << program.errorString().toStdString();
    const bool ended = program.waitForFinished(120000);
    if (!ended) {
        program.kill();
        program.waitForFinished(10000);
    }
    const QByteArray output = program.readAllStandardError();
    ASSERT_TRUE(ended) << "the program did not reach its sign-on dialog: " << output.toStdString();
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit) << output.toStdString();
    EXPECT_EQ(program.exitCode(), 0) << output.toStdString();
}
