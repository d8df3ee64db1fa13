/*
 * Drives frmFileAttachment through its widgets against a scripted database and checks the
 * procedure calls, the grid, the message boxes and the files opened. The fixture makes a temporary
 * data folder with an "Attachments" folder inside and fills in the document key that the expected
 * calls repeat. A test scripts its answers to file_attachment_get before the dialog runs. The
 * clicks are made while the dialog is modal and put what they see into locals, which are checked
 * after it has closed. Requests to open a file end in OpenedUrls.
 */
#include "output/FileAttachmentDialog.h"
#include "output/MailTestSupport.h"
#include "pickers/DialogOpeners.h"

#include "core/FlexGrid.h"
#include "support/GridLayoutAnswer.h"
#include "support/UiDriver.h"

#include <QApplication>
#include <QComboBox>
#include <QDesktopServices>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QUrl>
#include <QFile>
#include <QFileInfo>
#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace wms;
using namespace wms::test;

namespace {

// Takes the desktop's "open this file" requests instead of starting a viewer.
class OpenedUrls : public QObject
{
    Q_OBJECT
public:
    // The handler is called by its slot name, so "open" has to stay a slot of a Q_OBJECT class,
    // and the .moc include at the end has to stay too.
    OpenedUrls() { QDesktopServices::setUrlHandler(QStringLiteral("file"), this, "open"); }
    // The handler table belongs to the whole process. Left registered, it would still point at
    // this object after its destruction.
    ~OpenedUrls() override { QDesktopServices::unsetUrlHandler(QStringLiteral("file")); }
    QList<QUrl> urls;
public slots:
    void open(const QUrl &url) { urls << url; }
};

// The path comes first and the remark second. Each scripted row has to keep that order, and the
// checks read the path from grid column 0.
const QStringList kColumns = {QStringLiteral("attachment_filename"), QStringLiteral("Remark")};

// dlg is a member, so its widgets exist before SetUp runs and can be filled there. Tests that call
// run() share this one dialog and its document key.
class FileAttachmentDialogTest : public MailOutputTest
{
protected:
    void SetUp() override
    {
        MailOutputTest::SetUp();
        // Two grid columns, in the same order as kColumns.
        answerGridLayout(db, {{QVariant(), QStringLiteral("File"), 40, QStringLiteral("L")}, {QVariant(), QStringLiteral("Remark"), 20, QStringLiteral("L")}});
        // These three values return in the expected calls as N'SALES ORDER', N'ACME', N'SO0001'.
        test::child<QLineEdit>(&dlg, "txtDocType")->setText(QStringLiteral("SALES ORDER"));
        test::child<QLineEdit>(&dlg, "txtClient")->setText(QStringLiteral("ACME"));
        test::child<QLineEdit>(&dlg, "txtDocID")->setText(QStringLiteral("SO0001"));
        // No "ATTACHMENT_PATH": the attachment folder is "Attachments" in the data folder.
        ASSERT_TRUE(data.isValid());
        ASSERT_TRUE(QDir(data.path()).mkpath(QStringLiteral("Attachments")));
        session.DataPath = data.path();
        // canonicalFilePath answers an empty string for a path that does not exist, so the folder
        // has to be made first. It also resolves symbolic links, which gives the expected paths
        // and messages one fixed spelling.
        folder = QFileInfo(data.filePath(QStringLiteral("Attachments"))).canonicalFilePath();
    }

    // Writes a small file and returns its canonical path, which is empty if the file could not be
    // made. EXPECT is used because ASSERT cannot return from a function that has a result.
    QString makeFile(const QString &path)
    {
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("signed");
        return QFileInfo(path).canonicalFilePath();
    }

    void run(const std::function<void()> &act) { runInModal(&dlg, act); }
    // Row 0 is the heading, so the first listed file is row 1.
    void clickRow(int row) { clickGridRow(test::child<FlexGrid>(&dlg, "Grid"), row); }

    QTemporaryDir data;
    QString folder;
    frmFileAttachment dlg;
};

} // namespace

// The opener hands the document to the dialog, which lists that document's files.
TEST_F(FileAttachmentDialogTest, TheOpenerGivesTheDocument)
{
    db.answer(QStringLiteral("file_attachment_get"), kColumns, {});
    QStringList shown;
    // The handler has to be in place before the opener is called, because the opener shows a modal
    // dialog and the handler is what closes it.
    handleNextModal([&](QWidget *modal) {
        for (const char *name : {"txtDocType", "txtClient", "txtDocID"})
            shown << test::child<QLineEdit>(modal, name)->text();
        modal->close();
    });
    Show_File_Attachments(QStringLiteral("GOODS RECEIPT"), QStringLiteral("ACME"), QStringLiteral("GRN0007"));
    EXPECT_EQ(shown, (QStringList{QStringLiteral("GOODS RECEIPT"), QStringLiteral("ACME"), QStringLiteral("GRN0007")}));
    // value(0) gives an empty string when no call was recorded, so a missing call fails the
    // comparison instead of reading past the end of the list.
    EXPECT_EQ(db.callsTo(QStringLiteral("file_attachment_get")).value(0),
              QStringLiteral("file_attachment_get  N'GOODS RECEIPT',  N'ACME',  N'GRN0007'"));
}

TEST_F(FileAttachmentDialogTest, FilesAreAddedListedAndRemoved)
{
    const QString scan = makeFile(folder + QStringLiteral("/po scan.pdf"));
    // The three lists are used in turn: empty on opening, one file after Update, empty again after
    // Remove. With the heading that makes 1, 2 and 1 rows.
    db.answer(QStringLiteral("file_attachment_get"), kColumns, {});
    db.answer(QStringLiteral("file_attachment_get"), kColumns, {{scan, QStringLiteral("Customer PO")}});
    db.answer(QStringLiteral("file_attachment_get"), kColumns, {});
    db.answerStatus(QStringLiteral("file_attachment_update"), 0, QStringLiteral("File attachment saved."));
    db.answerStatus(QStringLiteral("file_attachment_delete"), 0, QStringLiteral("File attachment removed."));
    // Takes the place of the file chooser, so no real one opens and waits for a user.
    dlg.chooseFile = [&](QWidget *) { return scan; };

    // No grid has -1 rows, so a step that did not run cannot pass for a result.
    int rowsBefore = -1, rowsAfterAdd = -1, rowsAfterRemove = -1;
    QString listedPath, pathAfterClick, remarkAfterClick, pathAfterRemove;
    run([&] {
        rowsBefore = test::child<FlexGrid>(&dlg, "Grid")->Rows();
        test::child<QComboBox>(&dlg, "cboAttachmentFile")->showPopup(); // the drop-down arrow opens the file chooser
        test::child<QPlainTextEdit>(&dlg, "txtRemark")->setPlainText(QStringLiteral("Customer PO"));
        test::child<QPushButton>(&dlg, "cmdUpdate")->click();
        rowsAfterAdd = test::child<FlexGrid>(&dlg, "Grid")->Rows();
        listedPath = test::child<FlexGrid>(&dlg, "Grid")->TextMatrix(1, 0);
        // The click brings the row's path and remark back into the entry fields. The Remove that
        // follows has to name this path.
        clickRow(1);
        pathAfterClick = test::child<QComboBox>(&dlg, "cboAttachmentFile")->currentText();
        remarkAfterClick = test::child<QPlainTextEdit>(&dlg, "txtRemark")->toPlainText();
        test::child<QPushButton>(&dlg, "cmdRemove")->click();
        rowsAfterRemove = test::child<FlexGrid>(&dlg, "Grid")->Rows();
        pathAfterRemove = test::child<QComboBox>(&dlg, "cboAttachmentFile")->currentText();
    });

    EXPECT_EQ(rowsBefore, 1);
    // The whole list is compared, so a second update call would fail as well. The user comes
    // first, then the document key, the path and the remark.
    EXPECT_EQ(db.callsTo(QStringLiteral("file_attachment_update")),
              QStringList{QStringLiteral("file_attachment_update  N'CLERK1',  N'SALES ORDER',  N'ACME',  N'SO0001',  "
                                         "N'%1',  N'Customer PO'").arg(scan)});
    EXPECT_EQ(rowsAfterAdd, 2);
    EXPECT_EQ(listedPath, scan);
    EXPECT_EQ(pathAfterClick, scan);
    EXPECT_EQ(remarkAfterClick, QStringLiteral("Customer PO"));
    // The delete carries the same user, key and path, but no remark.
    EXPECT_EQ(db.callsTo(QStringLiteral("file_attachment_delete")),
              QStringList{QStringLiteral("file_attachment_delete  N'CLERK1',  N'SALES ORDER',  N'ACME',  N'SO0001',  "
                                         "N'%1'").arg(scan)});
    EXPECT_EQ(rowsAfterRemove, 1);
    EXPECT_TRUE(pathAfterRemove.isEmpty());
    EXPECT_EQ(db.callsTo(QStringLiteral("file_attachment_get")).value(0),
              QStringLiteral("file_attachment_get  N'SALES ORDER',  N'ACME',  N'SO0001'"));
    // Update is quiet on success; Remove always says what happened.
    ASSERT_EQ(messages.boxes().size(), 1);
    EXPECT_TRUE(messages.lastBox().text.startsWith(QStringLiteral("File attachment removed.")));
    EXPECT_EQ(test::child<QLabel>(&dlg, "lblNotes")->text(), QStringLiteral("Double-click record to view file."));
}

TEST_F(FileAttachmentDialogTest, RefusedUpdateKeepsWhatWasTyped)
{
    // Status -1 is a refusal, where 0 in the test above means success. The text that comes with it
    // has to reach the user, and the remark has to survive for another try.
    db.answerStatus(QStringLiteral("file_attachment_update"), -1, QStringLiteral("Please select the file to attach."));
    QString remark;
    run([&] {
        test::child<QPlainTextEdit>(&dlg, "txtRemark")->setPlainText(QStringLiteral("Signed delivery note"));
        test::child<QPushButton>(&dlg, "cmdUpdate")->click();
        remark = test::child<QPlainTextEdit>(&dlg, "txtRemark")->toPlainText();
    });
    EXPECT_EQ(remark, QStringLiteral("Signed delivery note"));
    EXPECT_TRUE(messages.lastBox().text.startsWith(QStringLiteral("Please select the file to attach.")));
}

TEST_F(FileAttachmentDialogTest, DoubleClickOpensOnlyAFileOfTheAttachmentFolder)
{
    // A folder beside the data folder (the fixture points TMPDIR elsewhere).
    QTemporaryDir elsewhere(QFileInfo(data.path()).path() + QStringLiteral("/elsewhere-XXXXXX"));
    ASSERT_TRUE(elsewhere.isValid());
    const QString existing = makeFile(folder + QStringLiteral("/proof of delivery.txt"));
    const QString outside = makeFile(elsewhere.filePath(QStringLiteral("private.txt")));
    // Up out of the folder and into the other one: it exists, and it is outside.
    const QString climbing = folder + QStringLiteral("/../../") + QFileInfo(elsewhere.path()).fileName()
                             + QStringLiteral("/private.txt");
    // "Attachments" lies directly in the data folder, so the first ".." reaches the data folder
    // and the second its parent, where the other folder was made. Without this check a refusal
    // might only mean that the file is missing.
    ASSERT_TRUE(QFileInfo::exists(climbing));
    // If this path went through a shell, the part after the semicolon would run and create
    // "pwned". The test looks for that file at the end.
    const QString hostile = QStringLiteral("/tmp/x; touch ") + elsewhere.filePath(QStringLiteral("pwned"));
    db.answer(QStringLiteral("file_attachment_get"), kColumns,
              {{existing, QString()}, {hostile, QString()}, {QStringLiteral("  "), QString()}, {outside, QString()},
               {climbing, QString()}});
    OpenedUrls opened;
    run([&] {
        // Rows 1 to 5 follow the scripted order: existing, hostile, blank, outside, climbing. The
        // double-click handler works on the current row, so setRow comes first.
        for (int row : {1, 2, 3, 4, 5}) {
            test::child<FlexGrid>(&dlg, "Grid")->setRow(row);
            dlg.Grid_DblClick();
        }
    });
    ASSERT_EQ(opened.urls.size(), 1);
    EXPECT_EQ(opened.urls.first(), QUrl::fromLocalFile(existing));
    EXPECT_FALSE(QFileInfo::exists(elsewhere.filePath(QStringLiteral("pwned"))));
    // The hostile, outside and climbing rows are refused; the blank row says nothing.
    ASSERT_EQ(messages.boxes().size(), 3);
    // Row 1 opens without a message, so the first box belongs to row 2, the hostile path.
    EXPECT_TRUE(messages.boxes().at(0).text.startsWith(QStringLiteral("Error opening ") + hostile));
    for (const auto &box : messages.boxes())
        EXPECT_TRUE(box.text.contains(QStringLiteral("The file is not in the attachment folder ") + folder))
            << box.text.toStdString();
}

TEST_F(FileAttachmentDialogTest, AFileOutsideTheAttachmentFolderIsNotAttached)
{
    QTemporaryDir elsewhere;
    const QString outside = makeFile(elsewhere.filePath(QStringLiteral("invoice.pdf")));
    db.answer(QStringLiteral("file_attachment_get"), kColumns, {});
    QString typedAfter;
    run([&] {
        // The third path names a file inside the folder that does not exist, and it is turned down
        // too. Three Updates therefore give three boxes and no call to file_attachment_update.
        for (const QString &path : {outside, folder + QStringLiteral("/../../") + QFileInfo(elsewhere.path()).fileName()
                                                 + QStringLiteral("/invoice.pdf"),
                                    folder + QStringLiteral("/missing.pdf")}) {
            test::child<QComboBox>(&dlg, "cboAttachmentFile")->setEditText(path);
            test::child<QPlainTextEdit>(&dlg, "txtRemark")->setPlainText(QStringLiteral("Invoice"));
            test::child<QPushButton>(&dlg, "cmdUpdate")->click();
        }
        typedAfter = test::child<QComboBox>(&dlg, "cboAttachmentFile")->currentText();
    });
    EXPECT_TRUE(db.callsTo(QStringLiteral("file_attachment_update")).isEmpty());
    EXPECT_EQ(messages.boxes().size(), 3);
    // The refused path stays in the field, where the user can correct it.
    EXPECT_EQ(typedAfter, folder + QStringLiteral("/missing.pdf"));
}

TEST_F(FileAttachmentDialogTest, AnEmptyListIgnoresClicks)
{
    db.answer(QStringLiteral("file_attachment_get"), kColumns, {});
    int rows = -1;
    run([&] {
        // With no files the heading is the grid's one row. Clicking it and double-clicking must
        // neither raise a message nor change the row count.
        clickRow(0);
        dlg.Grid_DblClick();
        rows = test::child<FlexGrid>(&dlg, "Grid")->Rows();
    });
    EXPECT_EQ(rows, 1);
    EXPECT_TRUE(messages.boxes().isEmpty());
}

#include "FileAttachmentDialogTest.moc"
