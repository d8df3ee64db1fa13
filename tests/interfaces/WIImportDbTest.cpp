// The name-driven import on the real database: comma-separated, workbook and
// fixed-position files chosen on the screen go row by row into the upload
// procedure their prefix names, and each row's answer stands in the results;
// a prefix whose procedure is not allowed for imports sends nothing.
#include "interfaces/frmWIImport.h"

#include "core/Choosers.h"
#include "exchange/SpreadsheetReader.h"
#include "output/XlsxLibrary.h"
#include "support/SignedOnDbFixture.h"

#include <QDir>
#include <QFile>
#include <QTextStream>

#include <gtest/gtest.h>

using namespace wms;
using namespace wms::test;

namespace {

// Every test here works as CLERK1, who holds the mnuWIImport option. Source files are dropped into
// the inbox, and the form gets them through a replaced file chooser, so no dialog opens.
class WIImportDbTest : public SignedOnDbTest
{
protected:
    void SetUp() override
    {
        // The qualified call runs this set-up only. Sign-on is done by hand below, so that the
        // option is granted before the session begins.
        DatabaseTest::SetUp();
        // A skip or fatal failure inside the base set-up ends only that function, so it has to be
        // checked here before testDb is used.
        if (IsSkipped() || HasFatalFailure())
            return;
        ASSERT_TRUE(inbox.isValid());
        ASSERT_TRUE(testDb->grantOption(QStringLiteral("CLERKS"), QStringLiteral("mnuWIImport")));
        signOnSession(QStringLiteral("CLERK1"), dataFolder.path());
    }

    void TearDown() override
    {
        // The chooser is set outside the form and outlives it. Clearing it keeps this test's path
        // from reaching a later test.
        setOpenFileChooser({});
        SignedOnDbTest::TearDown();
    }

    // The bytes go out in binary mode, so each \r\n in the content stays as given. The QFile
    // closes on return, which flushes the content before the form opens the path.
    QString drop(const QString &name, const QByteArray &content)
    {
        const QString path = QDir(inbox.path()).filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
        return path;
    }

    // Chooses the file on a new screen and runs it when the check passes.
    std::unique_ptr<frmWIImport> choose(const QString &path)
    {
        auto form = std::make_unique<frmWIImport>();
        form->Load();
        // The chooser must be in place before the click, which asks it for the path. No row is
        // sent yet; that waits for cmdSave.
        setOpenFileChooser([path](QWidget *, const QString &) { return path; });
        form->cmdBrowse_Click();
        return form;
    }

    // Reads the stored value back from the table, so the tests check what the upload did and not
    // only what the form counted.
    QString item(const QString &code, const QString &column = QStringLiteral("description"))
    {
        return scalar(QStringLiteral("select %1 from product_master where client = 'ACME' and item_no = '%2'").arg(column, code));
    }

    // Text mode turns \r\n into \n, and a line end at the end of the file adds no extra line. A
    // file that can't be opened gives an empty list, which fails the callers' size checks.
    static QStringList linesOf(const QString &path)
    {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
            return {};
        QStringList lines;
        QTextStream in(&file);
        while (!in.atEnd())
            lines << in.readLine();
        return lines;
    }

    QTemporaryDir inbox;
};

} // namespace

TEST_F(WIImportDbTest, ACommaSeparatedFileGoesRowByRowIntoItsUpload)
{
    // The three rows cover a quoted field with a comma and doubled quotes, a missing item number,
    // and an apostrophe that has to survive the SQL text. The lower-case prefix finds the same
    // procedure as PRODUCT does in the tests below.
    const QString path = drop(QStringLiteral("product_0101.csv"),
                              "CLIENT,ITEM_NO,Description,REMARKS,WI_SQLSTATUS,WI_SQLMSG\r\n"
                              "ACME,WI-CSV-1,\"Bolt, M8 \"\"zinc\"\"\",first,,\r\n"
                              "ACME,,No code,second,,\r\n"
                              "ACME,WI-CSV-2,It's fine,third,,\r\n");
    auto form = choose(path);
    ASSERT_EQ(form->importProcedure(), QStringLiteral("wi_upload_product"))
        << messages.texts().join(u'\n').toStdString();
    form->cmdSave();
    const auto &out = form->lastOutcome();
    // The refusal of the second row does not stop the third: 3 sent, of which 2 done and 1
    // refused.
    EXPECT_EQ(out.sent, 3);
    EXPECT_EQ(out.done, 2);
    EXPECT_EQ(out.refused, 1);
    EXPECT_EQ(item(QStringLiteral("WI-CSV-1")), QStringLiteral("Bolt, M8 \"zinc\""));
    EXPECT_EQ(item(QStringLiteral("WI-CSV-2")), QStringLiteral("It's fine")); // stored as typed
    EXPECT_FALSE(QFile::exists(path));
    // Only the start of the name is compared, because the rest depends on the time of the run.
    EXPECT_TRUE(out.resultFile.startsWith(QDir(dataFolder.path()).filePath(QStringLiteral("EXPORT/product_0101.csv_"))));
    const QStringList lines = linesOf(out.resultFile);
    // The header and three rows. This has to be an ASSERT because the lines are indexed below.
    ASSERT_EQ(lines.size(), 4);
    EXPECT_TRUE(lines[1].startsWith(QStringLiteral("ACME,WI-CSV-1,\"Bolt, M8 \"\"zinc\"\"\",first,0,"))) << lines[1].toStdString();
    // A WI_SQLMSG column also gets the text of a refusal and marks success with " : OK". The
    // WI_SQLMSG_OK column of the workbook test gets the bare success text.
    EXPECT_TRUE(lines[1].endsWith(QStringLiteral(" : OK")));
    EXPECT_TRUE(lines[2].contains(QStringLiteral(",-1,"))) << lines[2].toStdString();
    EXPECT_TRUE(lines[2].endsWith(QStringLiteral("Error! Client and item are required."))) << lines[2].toStdString();
    EXPECT_TRUE(messages.lastBox().text.contains(QStringLiteral("3 rows sent: 2 done, 1 refused.")))
        << messages.lastBox().text.toStdString();
}

TEST_F(WIImportDbTest, AWorkbooksDataSheetGoesIntoItsUploadWithResultsInAResultWorkbook)
{
    const XlsxLibrary *xlsx = xlsxLibrary();
    ASSERT_NE(xlsx, nullptr);
    const QString path = QDir(inbox.path()).filePath(QStringLiteral("PRODUCT_book.xlsx"));
    lxw_workbook *book = xlsx->workbook_new(QFile::encodeName(path).constData());
    lxw_worksheet *sheet = xlsx->workbook_add_worksheet(book, "DATA");
    // The order matters further down: status is column 4 and message column 5 when the result
    // workbook is read back.
    const char *headers[] = {"client", "item_no", "description", "product_class", "WI_SQLSTATUS", "WI_SQLMSG_OK"};
    for (int c = 0; c < 6; ++c)
        xlsx->worksheet_write_string(sheet, 0, lxw_col_t(c), headers[c], nullptr);
    xlsx->worksheet_write_string(sheet, 1, 0, "ACME", nullptr);
    xlsx->worksheet_write_string(sheet, 1, 1, "WI-XL-1", nullptr);
    xlsx->worksheet_write_number(sheet, 1, 2, 4711, nullptr); // a number travels as its plain text
    xlsx->worksheet_write_string(sheet, 1, 3, "set", nullptr); // a product class of its list
    // This client is not on file, so the row is sent but not done, and its status comes back as
    // -1.
    xlsx->worksheet_write_string(sheet, 2, 0, "NOSUCHCLIENT", nullptr);
    xlsx->worksheet_write_string(sheet, 2, 1, "WI-XL-2", nullptr);
    // Closing is what writes the file to disk and frees the book, so it must come before the form
    // looks for the path.
    ASSERT_EQ(xlsx->workbook_close(book), LXW_NO_ERROR);

    auto form = choose(path);
    ASSERT_EQ(form->importProcedure(), QStringLiteral("wi_upload_product"));
    form->cmdSave();
    const auto &out = form->lastOutcome();
    EXPECT_EQ(out.sent, 2);
    EXPECT_EQ(out.done, 1);
    EXPECT_EQ(item(QStringLiteral("WI-XL-1")), QStringLiteral("4711"));
    // The cell held "set"; the stored class is in upper case.
    EXPECT_EQ(item(QStringLiteral("WI-XL-1"), QStringLiteral("product_class")), QStringLiteral("SET"));
    EXPECT_FALSE(QFile::exists(path));

    exchange::SpreadsheetReader reader;
    ASSERT_TRUE(reader.open(out.resultFile)) << out.resultFile.toStdString();
    const QList<QVariantList> rows = reader.readAll();
    ASSERT_EQ(rows.size(), 3);
    // Row 0 is the header, so rows 1 and 2 are the two sent rows. Their statuses are compared as
    // numbers.
    EXPECT_EQ(rows[1][4], QVariant(0.0));
    EXPECT_EQ(rows[1][5], QVariant(QStringLiteral("Item added.")));
    EXPECT_EQ(rows[2][4], QVariant(-1.0));
}

TEST_F(WIImportDbTest, AFixedPositionFileIsCutByItsPrefixesLayout)
{
    // The demo layout TXT_PRODUCT: client 1-6, item 7-18, description 19-38, status 39-42, message 43-82.
    const QString path = drop(QStringLiteral("PRODUCT_fixed.txt"), "ACME  WI-TXT-1    Washer 10mm\r\n"
                                                                   "ACME              No item here\r\n");
    auto form = choose(path);
    ASSERT_EQ(form->importProcedure(), QStringLiteral("wi_upload_product"));
    form->cmdSave();
    // The second line has only blanks in the item field. It is still sent, and the procedure
    // refuses it.
    EXPECT_EQ(form->lastOutcome().sent, 2);
    EXPECT_EQ(item(QStringLiteral("WI-TXT-1")), QStringLiteral("Washer 10mm"));
    const QStringList lines = linesOf(form->lastOutcome().resultFile);
    // A fixed-position file has no header line, so two rows give two lines.
    ASSERT_EQ(lines.size(), 2);
    // Layout positions count from 1 and mid() from 0, so the status at 39 is read from index 38.
    // The source line ends before 39, so the rest of the field is blank.
    EXPECT_EQ(lines[0].mid(38, 4), QStringLiteral("0   "));
    EXPECT_TRUE(lines[0].mid(42).trimmed().endsWith(QStringLiteral(" : OK"))) << lines[0].toStdString();
    EXPECT_EQ(lines[1].mid(38, 4), QStringLiteral("-1  "));
}

TEST_F(WIImportDbTest, APrefixWhoseProcedureIsNotAllowedSendsNothing)
{
    // The prefix is given a procedure, so the lookup succeeds and the refusal comes from the
    // allowed check alone. The conflict clause lets the insert work when the row is already there.
    ASSERT_TRUE(testDb->adminExec(QStringLiteral(
        "insert into report_procedure (ref_type, ref_code, ref_name) values ('WI_IMPORT', 'EVIL', 'about_system') "
        "on conflict (ref_type, ref_code) do update set ref_name = excluded.ref_name")));
    const QString path = drop(QStringLiteral("EVIL_1.csv"), "CLIENT\r\nACME\r\n");
    auto form = choose(path);
    EXPECT_TRUE(form->importProcedure().isEmpty());
    EXPECT_FALSE(messages.boxes().isEmpty());
    EXPECT_TRUE(messages.texts().join(u'\n').contains(QStringLiteral("not allowed"))) << messages.texts().join(u'\n').toStdString();
    // Saving after a refused check must do nothing: no row goes out and the source file stays.
    form->cmdSave();
    EXPECT_EQ(form->lastOutcome().sent, 0);
    EXPECT_TRUE(QFile::exists(path));

    // A name without prefix, and a file that is gone.
    messages.clear();
    // Nothing stands before the underscore, so the prefix is empty. The messages are cleared first
    // so that lastBox() belongs to this attempt.
    auto unnamed = choose(drop(QStringLiteral("_x.csv"), "CLIENT\r\n"));
    EXPECT_EQ(messages.lastBox().text, QStringLiteral("File name is not valid - not prefix."));
    messages.clear();
    auto missing = choose(QDir(inbox.path()).filePath(QStringLiteral("PRODUCT_gone.csv")));
    EXPECT_EQ(messages.lastBox().text, QStringLiteral("File does not exist."));
}
