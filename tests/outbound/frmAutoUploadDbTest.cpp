// The pick-list upload screen on the real database: a typed client is
// prepared before its run, and the timer runs only with the setting exactly
// "Y" and uploads what was dropped.
#include "outbound/frmAutoUpload.h"

#include "core/LookupCombo.h"
#include "support/SignedOnDbFixture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPushButton>
#include <QRegularExpression>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeWidget>

#include <gtest/gtest.h>

using namespace wms;
using namespace wms::test;

namespace {

class frmAutoUploadDbTest : public SignedOnDbTest
{
protected:
    void SetUp() override
    {
        DatabaseTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        ASSERT_TRUE(acmeDir.isValid() && betaDir.isValid() && logsDir.isValid());
        ASSERT_TRUE(testDb->grantOption(QStringLiteral("CLERKS"), QStringLiteral("mnuAutoUpload")));
        signOnSession(QStringLiteral("CLERK1"), dataFolder.path());
        if (HasFatalFailure())
            return;
        qputenv("TEMP", logsDir.path().toUtf8());
        setImport(QStringLiteral("ACME"), acmeDir.path());
        setImport(QStringLiteral("BETA"), betaDir.path());
    }

    void setImport(const QString &client, const QString &folder)
    {
        ASSERT_TRUE(testDb->adminExec(QStringLiteral(
            "insert into client_parameter (client, second_key, param_group, param_code, param_value) "
            "values ('%1', '', 'CLIENT_INTERFACE', 'FTP_IMPORT', '%2')").arg(client, folder)));
    }

    static void drop(const QString &path, const QByteArray &contents)
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(contents);
    }

    int orders(const QString &reference)
    {
        return scalar(QStringLiteral("select count(*) from sales_order_master where reference_no = '%1'").arg(reference))
            .toInt();
    }

    QTemporaryDir acmeDir, betaDir, logsDir;
};

TEST_F(frmAutoUploadDbTest, ATypedClientIsPreparedBeforeItsRun)
{
    drop(acmeDir.filePath(QStringLiteral("PCK1.CSV")), "SCR-1,FAIRMART,CEREAL-500,1,,,\r\n");
    drop(betaDir.filePath(QStringLiteral("PCK1.CSV")), "SCR-2,X,Y,1,,,\r\n");
    frmAutoUpload form;
    form.Load();
    auto *client = form.findChild<LookupCombo *>(QStringLiteral("cboClient"));
    ASSERT_NE(client, nullptr);
    const int beta = client->findText(QStringLiteral("BETA"));
    ASSERT_GE(beta, 0);
    client->setCurrentIndex(beta);
    emit client->activated(beta);
    EXPECT_TRUE(form.findChild<QPushButton *>(QStringLiteral("cmdUpload"))->isEnabled());

    // ACME typed over the chosen BETA: the run takes ACME's folder only.
    client->setEditText(QStringLiteral("acme"));
    form.cmdUpload_Click();
    EXPECT_EQ(orders(QStringLiteral("SCR-1")), 1);
    EXPECT_TRUE(QFileInfo::exists(acmeDir.filePath(QStringLiteral("UPLOADED/PCK1.CSV"))));
    EXPECT_TRUE(QFileInfo::exists(betaDir.filePath(QStringLiteral("PCK1.CSV"))));
    EXPECT_FALSE(form.isBusy());
    EXPECT_FALSE(form.findChild<QTreeWidget *>(QStringLiteral("TreeView"))->findItems(
                          QStringLiteral("3. Success Files"), Qt::MatchExactly).isEmpty());
}

TEST_F(frmAutoUploadDbTest, TheTimerRunsOnlyWithYAndUploadsWhatWasDropped)
{
    const struct
    {
        const char *value;
        bool on;
    } settings[] = {{"y", false}, {"Y ", false}, {"", false}, {"Y", true}};
    for (const auto &s : settings) {
        SCOPED_TRACE(s.value);
        ASSERT_TRUE(testDb->adminExec(QStringLiteral("update system_config set cfg_value = '%1' where cfg_code = 'AUTO_UPLOAD_ENABLED'")
                                          .arg(QString::fromLatin1(s.value))));
        frmAutoUpload form;
        form.Load();
        EXPECT_EQ(form.findChild<QTimer *>(QStringLiteral("Timer1"))->isActive(), s.on);
    }

    frmAutoUpload form;
    form.Load();
    drop(acmeDir.filePath(QStringLiteral("PCK7.CSV")), "SCR-7,FAIRMART,CEREAL-500,1,,,\r\n");
    form.Timer1_Timer();
    EXPECT_EQ(orders(QStringLiteral("SCR-7")), 1);
    EXPECT_TRUE(QFileInfo::exists(acmeDir.filePath(QStringLiteral("UPLOADED/PCK7.CSV"))));
    // BETA had no file: nothing of it moved, and the run left no box.
    EXPECT_TRUE(QDir(betaDir.filePath(QStringLiteral("UPLOADED"))).isEmpty());
    EXPECT_TRUE(messages.boxes().isEmpty());
}

// A tick of the timer (or a click) that arrives while a run is under way,
// here from inside the run as it reports its progress, starts no second run:
// the other client's waiting file stays, and the run reports its one file once.
TEST_F(frmAutoUploadDbTest, ATickDuringARunStartsNoSecondRun)
{
    ASSERT_TRUE(testDb->adminExec(QStringLiteral("update system_config set cfg_value = 'Y' where cfg_code = 'AUTO_UPLOAD_ENABLED'")));
    drop(acmeDir.filePath(QStringLiteral("PCK1.CSV")), "SCR-1,FAIRMART,CEREAL-500,1,,,\r\n");
    drop(betaDir.filePath(QStringLiteral("PCK2.CSV")), "SCR-2,FAIRMART,CEREAL-500,1,,,\r\n");
    frmAutoUpload form;
    form.Load();
    auto *status = form.findChild<QStatusBar *>(QStringLiteral("StatusBar"));
    ASSERT_NE(status, nullptr);
    const QRegularExpression fileOf(QStringLiteral("^File: \\d+/\\d+$"));
    int reports = 0;
    bool busyInside = false;
    QObject::connect(status, &QStatusBar::messageChanged, &form, [&](const QString &text) {
        if (!fileOf.match(text).hasMatch())
            return;
        ++reports;
        busyInside = form.isBusy();
        form.Timer1_Timer();
        form.cmdUpload_Click();
    });
    form.findChild<LookupCombo *>(QStringLiteral("cboClient"))->setEditText(QStringLiteral("ACME"));
    form.cmdUpload_Click();

    EXPECT_EQ(reports, 1);
    EXPECT_TRUE(busyInside);
    EXPECT_FALSE(form.isBusy());
    EXPECT_EQ(orders(QStringLiteral("SCR-1")), 1);
    EXPECT_TRUE(QFileInfo::exists(acmeDir.filePath(QStringLiteral("UPLOADED/PCK1.CSV"))));
    EXPECT_TRUE(QFileInfo::exists(betaDir.filePath(QStringLiteral("PCK2.CSV"))));
    EXPECT_TRUE(messages.boxes().isEmpty());

    // The same from inside a timer run: the tick's own run goes through every
    // client once.
    drop(acmeDir.filePath(QStringLiteral("PCK3.CSV")), "SCR-3,FAIRMART,CEREAL-500,1,,,\r\n");
    reports = 0;
    form.Timer1_Timer();
    EXPECT_EQ(reports, 2);
    EXPECT_EQ(orders(QStringLiteral("SCR-3")), 1);
    // BETA's file was taken too (BETA keeps no such customer: ERROR).
    EXPECT_TRUE(QFileInfo::exists(betaDir.filePath(QStringLiteral("ERROR/PCK2.CSV"))));
    EXPECT_FALSE(form.isBusy());
    EXPECT_TRUE(messages.boxes().isEmpty());
}

} // namespace
