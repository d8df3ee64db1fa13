/*
 * Runs the attachment and note dialogs, the mail queue and the schedule screen against a test
 * database, then reads the tables with admin queries to see what was stored. SetUp signs CLERK1 on
 * and installs the session and the database for the code under test, and TearDown takes both out
 * again. runDialog performs a test's clicks while the dialog is modal. Message boxes are recorded
 * by ScriptedMessages, which also holds the answers given in advance.
 */
#include "output/EmailScheduleScreen.h"
#include "output/FileAttachmentDialog.h"
#include "output/MailAdvice.h"
#include "output/PostItDialog.h"

#include "core/FlexGrid.h"
#include "core/Messages.h"
#include "core/ScreenFramework.h"
#include "core/Session.h"
#include "core/SqlDatabase.h"
#include "support/ScriptedMessages.h"
#include "support/TestDatabase.h"
#include "support/UiDriver.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabBar>

#include <QTemporaryDir>
#include <QFileInfo>
#include <QFile>
#include <gtest/gtest.h>

using namespace wms;
using namespace wms::test;

namespace {

// The forms against the real procedures. Layouts and code lists come from
// the pickers' procedures and the screen protocol records its use; where
// this database has none of those yet, small stand-ins answer in their place.
class MailNotesDbTest : public DatabaseTest
{
protected:
    void SetUp() override
    {
        DatabaseTest::SetUp();
        // A skip or a fatal failure in the base SetUp returns only from that function. Without
        // this test the lines below would go on without a usable database.
        if (IsSkipped() || HasFatalFailure())
            return;
        standIn("email_delivery_asn_get",
                "create function email_delivery_asn_get(a text, b text, c text, d text) returns table(send_to text) "
                "language sql as $$ select 'x@y.example'::text $$");
        // The checks later look for this user in created_by, create_by and queued_by.
        session.User_ID = QStringLiteral("CLERK1");
        session.Signed_On = true;
        installSession(&session);
        ASSERT_TRUE(signOnAs(session.User_ID, QStringLiteral("WS1")));
        installWorkingDatabase(db.get());
    }
    // Runs even when SetUp stopped early. Both pointers are cleared before the base class
    // finishes, so neither is left pointing at something the fixture has given up.
    void TearDown() override
    {
        installWorkingDatabase(nullptr);
        installSession(nullptr);
        DatabaseTest::TearDown();
    }

    // Creates a function only if pg_proc has none of that name, whatever its arguments, so a real
    // procedure is left as it is. The name goes into the query as plain text and must not contain
    // quotes.
    void standIn(const char *name, const char *sql)
    {
        const auto exists = testDb->adminQuery(QStringLiteral("select count(*) from pg_proc where proname = '%1'")
                                                   .arg(QString::fromLatin1(name)));
        if (exists && exists->value(0, 0).toInt() == 0) {
            ASSERT_TRUE(testDb->adminExec(QString::fromLatin1(sql)));
            // This covers the functions that exist at this moment, so it has to follow the create
            // statement.
            ASSERT_TRUE(testDb->adminExec(QStringLiteral("grant execute on all functions in schema public to wms_user")));
        }
    }

    // A failed query gives -1, so it cannot pass for an empty table where a test expects 0.
    int count(const QString &sql)
    {
        const auto rows = testDb->adminQuery(sql);
        return rows ? rows->value(0, 0).toInt() : -1;
    }

    // The handler is set first because exec() does not return until the dialog is closed. act runs
    // inside that modal loop.
    template<class D>
    void runDialog(D &dlg, const std::function<void()> &act)
    {
        handleNextModal([&](QWidget *) {
            QApplication::setActiveWindow(&dlg);
            act();
            // The actions may have ended the dialog themselves. An accepted OK hides it and keeps
            // its Accepted result, while a dialog that is still open is closed here and ends as
            // Rejected.
            if (dlg.isVisible())
                dlg.close();
        });
        dlg.exec();
    }

    SessionData session;
    ScriptedMessages messages;
};

} // namespace

TEST_F(MailNotesDbTest, AttachmentsAreAddedListedAndRemoved)
{
    // The attachment folder comes from the configuration.
    QTemporaryDir folder;
    // The canonical form keeps the configured folder and the listed paths in the same spelling,
    // even if the temporary folder is reached through a link.
    const QString base = QFileInfo(folder.path()).canonicalFilePath();
    // The statement changes an existing row, so the test database has to come with an
    // ATTACHMENT_PATH setting.
    ASSERT_TRUE(testDb->adminExec(QStringLiteral("update system_config set cfg_value = '%1' where cfg_code = 'ATTACHMENT_PATH'")
                                      .arg(base)));
    // The files have to exist, since the dialog does not attach a missing one. Both names contain
    // a space, which has to survive the way into the table and back.
    for (const char *name : {"grn scan.pdf", "photo 1.jpg"}) {
        QFile f(base + u'/' + QString::fromLatin1(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    frmFileAttachment dlg;
    test::child<QLineEdit>(&dlg, "txtDocType")->setText(QStringLiteral("GOODS RECEIPT"));
    test::child<QLineEdit>(&dlg, "txtClient")->setText(QStringLiteral("ACME"));
    test::child<QLineEdit>(&dlg, "txtDocID")->setText(QStringLiteral("GRN0001"));
    int listedAfterAdd = 0, listedAfterRemove = -1;
    QString listedPath;
    runDialog(dlg, [&] {
        for (const char *name : {"grn scan.pdf", "photo 1.jpg"}) {
            test::child<QComboBox>(&dlg, "cboAttachmentFile")->setEditText(base + u'/' + QString::fromLatin1(name));
            test::child<QPlainTextEdit>(&dlg, "txtRemark")->setPlainText(QStringLiteral("Scanned"));
            test::child<QPushButton>(&dlg, "cmdUpdate")->click();
        }
        // Rows() counts the heading too: two files give 3 rows, less 1.
        listedAfterAdd = test::child<FlexGrid>(&dlg, "Grid")->Rows() - 1;
        listedPath = test::child<FlexGrid>(&dlg, "Grid")->TextMatrix(1, 0);
        // Row 1 is checked to be "grn scan.pdf", so row 2 is the photo. Grid_Click works on the
        // current row, which is why setRow comes before it.
        test::child<FlexGrid>(&dlg, "Grid")->setRow(2);
        dlg.Grid_Click();
        test::child<QPushButton>(&dlg, "cmdRemove")->click();
        listedAfterRemove = test::child<FlexGrid>(&dlg, "Grid")->Rows() - 1;
    });
    EXPECT_EQ(listedAfterAdd, 2);
    EXPECT_EQ(listedPath, base + QStringLiteral("/grn scan.pdf"));
    EXPECT_EQ(listedAfterRemove, 1);
    // Two files were added and one removed, so one row has to be left in the table as well as in
    // the grid.
    EXPECT_EQ(count(QStringLiteral("select count(*) from file_attachment where doc_id = 'GRN0001' and created_by = 'CLERK1'")), 1);
    // The two Updates show no box, so the one message is Remove's.
    EXPECT_EQ(messages.texts().size(), 1) << messages.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(messages.lastBox().text.startsWith(QStringLiteral("File attachment removed.")));
}

TEST_F(MailNotesDbTest, MandatoryNoteIsStoredOrTheAnswerIsNotDone)
{
    // The tag of txtOrderNo carries the document type and is stored as doc_type. With "Y" as the
    // tag of txtRemark, OK on an empty form is not accepted.
    auto open = [](frmPostIt &dlg) {
        test::child<QLineEdit>(&dlg, "txtClient")->setText(QStringLiteral("ACME"));
        setTag(test::child<QLineEdit>(&dlg, "txtOrderNo"), QStringLiteral("RECEIPT"));
        test::child<QLineEdit>(&dlg, "txtOrderNo")->setText(QStringLiteral("GRN0001"));
        setTag(test::child<QPlainTextEdit>(&dlg, "txtRemark"), QStringLiteral("Y"));
    };
    {
        frmPostIt dlg;
        open(dlg);
        // OK is pressed with neither reason nor note. If that leaves the dialog open, runDialog
        // closes it, and the result is Rejected.
        runDialog(dlg, [&] { test::child<QPushButton>(&dlg, "cmdOK")->click(); });
        EXPECT_EQ(dlg.result(), QDialog::Rejected);
    }
    EXPECT_EQ(count(QStringLiteral("select count(*) from system_post_it")), 0);
    {
        frmPostIt dlg;
        open(dlg);
        runDialog(dlg, [&] {
            // findText gives -1 for a missing entry, which would clear the selection, so "DAMAGED"
            // has to be in the code list.
            test::child<QComboBox>(&dlg, "cboReasonCode")->setCurrentIndex(test::child<QComboBox>(&dlg, "cboReasonCode")->findText(QStringLiteral("DAMAGED")));
            test::child<QPlainTextEdit>(&dlg, "txtRemark")->setPlainText(QStringLiteral("Reversed: wrong supplier"));
            test::child<QPushButton>(&dlg, "cmdOK")->click();
        });
        EXPECT_EQ(dlg.result(), QDialog::Accepted);
    }
    EXPECT_EQ(count(QStringLiteral("select count(*) from system_post_it where reason_code = 'DAMAGED' and create_by = 'CLERK1' "
                                   "and doc_type = 'RECEIPT' and remark = 'Reversed: wrong supplier'")),
              1);
}

TEST_F(MailNotesDbTest, QueuedMailsNameOnlyAllowedDocumentProcedures)
{
    // The third argument is the word "NULL" as text, not a database null, and the check below
    // expects it unchanged in key2.
    Queue_Email(QStringLiteral("email_delivery_asn_get"), QStringLiteral("ACME"), QStringLiteral("NULL"),
                QStringLiteral("DO0001"), {}, QStringLiteral("/data/asn.pdf"), {});
    // upd_config is not a document procedure, so this call must add nothing to the queue and leave
    // one entry in application_log.
    Queue_Email(QStringLiteral("upd_config"), QStringLiteral("SMTP_LOGIN_PW"), {}, QStringLiteral("x"), {}, {}, {});
    EXPECT_EQ(count(QStringLiteral("select count(*) from email_queue where proc_name = 'email_delivery_asn_get' "
                                   "and key2 = 'NULL' and key3 = 'DO0001' and queued_by = 'CLERK1' and status = 'WAITING'")),
              1);
    // Counted without a condition, so a row queued by the second call under whatever name would
    // show up here.
    EXPECT_EQ(count(QStringLiteral("select count(*) from email_queue")), 1);
    EXPECT_EQ(count(QStringLiteral("select count(*) from application_log where source = 'Queue_Email'")), 1);
}

TEST_F(MailNotesDbTest, ScheduleScreenSavesListsAndDeletes)
{
    // The schedule screen's right given to the clerks.
    ASSERT_TRUE(testDb->grantOption(QStringLiteral("CLERKS"), QStringLiteral("mnuEmailReportSchedule")));
    frmEmailReportSchedule screen;
    screen.show();
    QApplication::setActiveWindow(&screen);
    // This screen is not modal, so the events raised by showing it are handled here before its
    // fields are used.
    QCoreApplication::processEvents();
    // The test does not pick a report itself, so the list has to offer at least one.
    ASSERT_GE(test::child<QComboBox>(&screen, "cboEmailCode")->count(), 1) << "the demo e-mail reports";
    test::child<QComboBox>(&screen, "cboClient")->setEditText(QStringLiteral("ACME"));
    QApplication::processEvents();
    test::child<QLineEdit>(&screen, "txtEmailSubject")->setText(QStringLiteral("Receipts today"));
    screen.cmdSave();
    EXPECT_TRUE(messages.boxes().isEmpty()) << messages.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(test::child<FlexGrid>(&screen, "Grid")->Rows(), 2);
    // The test enters no time, so "00:01" is what the screen supplies.
    EXPECT_EQ(test::child<FlexGrid>(&screen, "Grid")->TextMatrix(1, 3), QStringLiteral("00:01"));
    EXPECT_EQ(count(QStringLiteral("select count(*) from email_schedule where client = 'ACME' and send_time = '00:01' "
                                   "and next_due = current_date and created_by = 'CLERK1'")),
              1);

    // The answer has to be waiting before cmdDelete asks for confirmation. No row is clicked in
    // between, so the delete applies to the schedule just saved.
    messages.answer(Msg::Yes);
    screen.cmdDelete();
    EXPECT_EQ(count(QStringLiteral("select count(*) from email_schedule")), 0);
    EXPECT_EQ(test::child<FlexGrid>(&screen, "Grid")->Rows(), 1);
}
