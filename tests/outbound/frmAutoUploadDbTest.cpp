// The pick-list upload screen on the real database: a run starts after its
// question, a typed client is prepared before its run, a tree entry names the
// file "View" opens (never one outside its folder), and the timer runs only
// with the setting exactly "Y" and uploads what was dropped.
#include "outbound/frmAutoUpload.h"

#include "core/LookupCombo.h"
#include "core/Messages.h"
#include "core/Tag.h"
#include "support/SignedOnDbFixture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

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
    setOnlyItem(client, QStringLiteral("BETA"));
    emit client->activated(0);
    EXPECT_TRUE(form.findChild<QPushButton *>(QStringLiteral("cmdUpload"))->isEnabled());

    // ACME typed over the chosen BETA: the run takes ACME's folder only.
    client->setEditText(QStringLiteral("acme"));
    messages.answer(Msg::Yes);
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
    messages.answer(Msg::Yes);
    form.cmdUpload_Click();

    EXPECT_EQ(reports, 1);
    EXPECT_TRUE(busyInside);
    EXPECT_FALSE(form.isBusy());
    EXPECT_EQ(orders(QStringLiteral("SCR-1")), 1);
    EXPECT_TRUE(QFileInfo::exists(acmeDir.filePath(QStringLiteral("UPLOADED/PCK1.CSV"))));
    EXPECT_TRUE(QFileInfo::exists(betaDir.filePath(QStringLiteral("PCK2.CSV"))));
    // Only the button's own question: the nested tick and click asked nothing.
    EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("Commence Uploading?")});
    messages.clear();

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

// "Upload Orders" asks first (No uploads nothing); a click on a tree entry
// sets what "View" names and opens: the logs for the groups, the file in the
// folder it now lies in for a file entry. A name that leads out of its folder
// opens nothing.
TEST_F(frmAutoUploadDbTest, TheUploadAsksFirstAndATreeEntryNamesTheFileViewOpens)
{
    drop(acmeDir.filePath(QStringLiteral("PCK1.CSV")), "SCR-11,FAIRMART,CEREAL-500,1,,,\r\n");
    drop(acmeDir.filePath(QStringLiteral("PCK2.CSV")), "SCR-12,NOBODY,CEREAL-500,1,,,\r\n");
    frmAutoUpload form;
    form.Load();
    EXPECT_EQ(form.findChild<QLabel *>(QStringLiteral("lblWarning"))->text(), QStringLiteral("WARNING:"));
    EXPECT_EQ(form.findChild<QLabel *>(QStringLiteral("lblWarningMsg"))->text(),
              QStringLiteral("Ensure that no file is not being open by other program when running Batch Upload"));
    auto *client = form.findChild<LookupCombo *>(QStringLiteral("cboClient"));
    setOnlyItem(client, QStringLiteral("ACME"));
    emit client->activated(0);
    auto *tree = form.findChild<QTreeWidget *>(QStringLiteral("TreeView"));
    auto *view = form.findChild<QPushButton *>(QStringLiteral("cmdView"));
    const QString import = acmeDir.path() + u'/';
    auto click = [&](const QString &key) {
        for (QTreeWidgetItemIterator it(tree); *it; ++it)
            if ((*it)->data(0, Qt::UserRole).toString() == key) {
                emit tree->itemClicked(*it, 0);
                return true;
            }
        return false;
    };
    ASSERT_TRUE(click(QStringLiteral("PK-PCK1.CSV")));
    EXPECT_EQ(view->text(), QStringLiteral("View PCK1.CSV"));
    EXPECT_EQ(Tag(view), import + QStringLiteral("PCK1.CSV"));

    messages.answer(Msg::No);
    form.cmdUpload_Click();
    EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("Commence Uploading?")});
    EXPECT_EQ(orders(QStringLiteral("SCR-11")), 0);
    EXPECT_TRUE(QFileInfo::exists(import + QStringLiteral("PCK1.CSV")));

    messages.answer(Msg::Yes);
    form.cmdUpload_Click();
    EXPECT_EQ(orders(QStringLiteral("SCR-11")), 1);
    const QString logs = logsDir.path() + u'/';
    EXPECT_EQ(view->text(), QStringLiteral("View Log"));
    EXPECT_EQ(Tag(view), logs + QStringLiteral("UPLOAD.TXT"));

    const struct
    {
        const char *key, *caption, *file;
    } cases[] = {
        {"ALL", "View Log", "logs/UPLOAD.TXT"},
        {"ERROR", "View Error Log", "logs/ERROR.TXT"},
        {"SUCCESS", "View Success Log", "logs/SUCCESS.TXT"},
        {"SS-import/PCK1.CSV", "View import/PCK1.CSV", "import/UPLOADED/PCK1.CSV"},
        {"AS-import/PCK1.CSV", "View import/PCK1.CSV", "import/UPLOADED/PCK1.CSV"},
        {"AS-import/PCK2.CSV", "View import/PCK2.CSV", "import/ERROR/PCK2.CSV"}, // refused: it lies in ERROR
        {"AE-import/PCK2.CSV", "View import/PCK2.CSV", "import/ERROR/PCK2.CSV"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.key);
        ASSERT_TRUE(click(QString::fromLatin1(c.key).replace(QStringLiteral("import/"), import)));
        EXPECT_EQ(view->text(), QString::fromLatin1(c.caption).replace(QStringLiteral("import/"), import));
        QString file = QString::fromLatin1(c.file);
        file.replace(QStringLiteral("logs/"), logs).replace(QStringLiteral("import/"), import);
        EXPECT_EQ(Tag(view), file);
        EXPECT_TRUE(QFileInfo::exists(file));
    }

    // An entry whose name leads into another folder opens nothing there.
    drop(betaDir.filePath(QStringLiteral("SECRET.TXT")), "x");
    auto *forged = new QTreeWidgetItem(tree);
    forged->setData(0, Qt::UserRole,
                    QStringLiteral("PK-../") + QFileInfo(betaDir.path()).fileName() + QStringLiteral("/SECRET.TXT"));
    messages.clear();
    emit tree->itemDoubleClicked(forged, 0);
    ASSERT_EQ(messages.boxes().size(), 1);
    EXPECT_TRUE(messages.lastBox().text.startsWith(QStringLiteral("Error opening "))) << messages.lastBox().text.toStdString();
}

} // namespace
