#include "output/FileAttachmentDialog.h"
#include "output/MailTestSupport.h"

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

#include <gtest/gtest.h>

using namespace wms;
using namespace wms::test;

namespace {

// Takes the desktop's "open this file" requests instead of starting a viewer.
class OpenedUrls : public QObject
{
    Q_OBJECT
public:
    OpenedUrls() { QDesktopServices::setUrlHandler(QStringLiteral("file"), this, "open"); }
    ~OpenedUrls() override { QDesktopServices::unsetUrlHandler(QStringLiteral("file")); }
    QList<QUrl> urls;
public slots:
    void open(const QUrl &url) { urls << url; }
};

const QStringList kColumns = {QStringLiteral("attachment_filename"), QStringLiteral("Remark")};

class FileAttachmentDialogTest : public MailOutputTest
{
protected:
    void SetUp() override
    {
        MailOutputTest::SetUp();
        answerGridLayout(db, {{QVariant(), QStringLiteral("File"), 40, QStringLiteral("L")}, {QVariant(), QStringLiteral("Remark"), 20, QStringLiteral("L")}});
        dlg.txtDocType->setText(QStringLiteral("SALES ORDER"));
        dlg.txtClient->setText(QStringLiteral("ACME"));
        dlg.txtDocID->setText(QStringLiteral("SO0001"));
    }

    void run(const std::function<void()> &act) { runInModal(&dlg, act); }
    void clickRow(int row) { clickGridRow(dlg.Grid, row); }

    frmFileAttachment dlg;
};

} // namespace

TEST_F(FileAttachmentDialogTest, FilesAreAddedListedAndRemoved)
{
    db.answer(QStringLiteral("file_attachment_get"), kColumns, {});
    db.answer(QStringLiteral("file_attachment_get"), kColumns,
              {{QStringLiteral("/data/po scan.pdf"), QStringLiteral("Customer PO")}});
    db.answer(QStringLiteral("file_attachment_get"), kColumns, {});
    db.answerStatus(QStringLiteral("file_attachment_update"), 0, QStringLiteral("File attachment saved."));
    db.answerStatus(QStringLiteral("file_attachment_delete"), 0, QStringLiteral("File attachment removed."));
    dlg.chooseFile = [](QWidget *) { return QStringLiteral("/data/po scan.pdf"); };

    int rowsBefore = -1, rowsAfterAdd = -1, rowsAfterRemove = -1;
    QString listedPath, pathAfterClick, remarkAfterClick, pathAfterRemove;
    run([&] {
        rowsBefore = dlg.Grid->Rows();
        dlg.cboAttachmentFile->showPopup(); // the drop-down arrow opens the file chooser
        dlg.txtRemark->setPlainText(QStringLiteral("Customer PO"));
        dlg.cmdUpdate->click();
        rowsAfterAdd = dlg.Grid->Rows();
        listedPath = dlg.Grid->TextMatrix(1, 0);
        clickRow(1);
        pathAfterClick = dlg.cboAttachmentFile->currentText();
        remarkAfterClick = dlg.txtRemark->toPlainText();
        dlg.cmdRemove->click();
        rowsAfterRemove = dlg.Grid->Rows();
        pathAfterRemove = dlg.cboAttachmentFile->currentText();
    });

    EXPECT_EQ(rowsBefore, 1);
    EXPECT_EQ(db.callsTo(QStringLiteral("file_attachment_update")),
              QStringList{QStringLiteral("file_attachment_update  N'CLERK1',  N'SALES ORDER',  N'ACME',  N'SO0001',  "
                                         "N'/data/po scan.pdf',  N'Customer PO'")});
    EXPECT_EQ(rowsAfterAdd, 2);
    EXPECT_EQ(listedPath, QStringLiteral("/data/po scan.pdf"));
    EXPECT_EQ(pathAfterClick, QStringLiteral("/data/po scan.pdf"));
    EXPECT_EQ(remarkAfterClick, QStringLiteral("Customer PO"));
    EXPECT_EQ(db.callsTo(QStringLiteral("file_attachment_delete")),
              QStringList{QStringLiteral("file_attachment_delete  N'CLERK1',  N'SALES ORDER',  N'ACME',  N'SO0001',  "
                                         "N'/data/po scan.pdf'")});
    EXPECT_EQ(rowsAfterRemove, 1);
    EXPECT_TRUE(pathAfterRemove.isEmpty());
    EXPECT_EQ(db.callsTo(QStringLiteral("file_attachment_get")).value(0),
              QStringLiteral("file_attachment_get  N'SALES ORDER',  N'ACME',  N'SO0001'"));
    // Update is quiet on success; Remove always says what happened.
    ASSERT_EQ(messages.boxes().size(), 1);
    EXPECT_TRUE(messages.lastBox().text.startsWith(QStringLiteral("File attachment removed.")));
    EXPECT_EQ(dlg.lblNotes->text(), QStringLiteral("Double-click record to view file."));
}

TEST_F(FileAttachmentDialogTest, RefusedUpdateKeepsWhatWasTyped)
{
    db.answerStatus(QStringLiteral("file_attachment_update"), -1, QStringLiteral("Please select the file to attach."));
    QString remark;
    run([&] {
        dlg.txtRemark->setPlainText(QStringLiteral("Signed delivery note"));
        dlg.cmdUpdate->click();
        remark = dlg.txtRemark->toPlainText();
    });
    EXPECT_EQ(remark, QStringLiteral("Signed delivery note"));
    EXPECT_TRUE(messages.lastBox().text.startsWith(QStringLiteral("Please select the file to attach.")));
}

TEST_F(FileAttachmentDialogTest, DoubleClickOpensOnlyAnExistingLocalFileThroughTheDesktop)
{
    QTemporaryDir files;
    const QString existing = files.filePath(QStringLiteral("proof of delivery.txt"));
    {
        QFile f(existing);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("signed");
    }
    const QString hostile = QStringLiteral("/tmp/x; touch ") + files.filePath(QStringLiteral("pwned"));
    db.answer(QStringLiteral("file_attachment_get"), kColumns,
              {{existing, QString()}, {hostile, QString()}, {QStringLiteral("  "), QString()}});
    OpenedUrls opened;
    run([&] {
        for (int row : {1, 2, 3}) {
            dlg.Grid->setRow(row);
            dlg.Grid_DblClick();
        }
    });
    ASSERT_EQ(opened.urls.size(), 1);
    EXPECT_EQ(opened.urls.first(), QUrl::fromLocalFile(existing));
    EXPECT_FALSE(QFileInfo::exists(files.filePath(QStringLiteral("pwned"))));
    ASSERT_EQ(messages.boxes().size(), 1); // the missing file, not the blank row
    EXPECT_TRUE(messages.lastBox().text.startsWith(QStringLiteral("Error opening ") + hostile));
}

TEST_F(FileAttachmentDialogTest, AnEmptyListIgnoresClicks)
{
    db.answer(QStringLiteral("file_attachment_get"), kColumns, {});
    int rows = -1;
    run([&] {
        clickRow(0);
        dlg.Grid_DblClick();
        rows = dlg.Grid->Rows();
    });
    EXPECT_EQ(rows, 1);
    EXPECT_TRUE(messages.boxes().isEmpty());
}

#include "FileAttachmentDialogTest.moc"
