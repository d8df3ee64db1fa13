// The name-driven import's readers without a database: comma-separated
// fields and fixed positions cut as tables, columns bound by name, and what a
// run leaves behind (results, the source, the rows not yet sent).
#include "interfaces/WIImport.h"

#include "exchange/SpreadsheetReader.h"
#include "core/ResultSet.h"
#include "exchange/ExportWriters.h"
#include "output/XlsxLibrary.h"
#include "support/SignedOnFixture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTextStream>

#include <gtest/gtest.h>

using namespace wms;
using namespace wms::interfaces;
using namespace wms::test;

TEST(NextCsvField, FieldsAreCutAsTheFileMeansThem)
{
    struct Case
    {
        QString line;
        QStringList fields;
    };
    // The cases fix these rules: spaces around an unquoted field are dropped and those inside
    // quotes are kept. A doubled quote gives one quote, even outside quotes. Text between a
    // closing quote and the next comma is dropped, and an unclosed quote runs to the end of the
    // line. A comma at the end adds no field, while a lone quote there adds an empty one. An empty
    // line has no fields.
    const Case cases[] = {
        {QStringLiteral("a,b,c"), {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")}},
        {QStringLiteral("  a  , b ,c  "), {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")}},
        {QStringLiteral("\" a, b \",c"), {QStringLiteral(" a, b "), QStringLiteral("c")}},
        {QStringLiteral("\"say \"\"hi\"\"\",x"), {QStringLiteral("say \"hi\""), QStringLiteral("x")}},
        {QStringLiteral(",,x"), {QString(), QString(), QStringLiteral("x")}},
        {QStringLiteral("\"open, to the end"), {QStringLiteral("open, to the end")}},
        {QStringLiteral("a,\""), {QStringLiteral("a"), QString()}},
        {QStringLiteral("\"q\"junk,next"), {QStringLiteral("q"), QStringLiteral("next")}},
        {QStringLiteral("it''s,5"), {QStringLiteral("it''s"), QStringLiteral("5")}},
        {QStringLiteral("a\"\"b,c"), {QStringLiteral("a\"b"), QStringLiteral("c")}},
        {QStringLiteral("a,b,"), {QStringLiteral("a"), QStringLiteral("b")}},
        {QString(), {}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(splitCsvLine(c.line), c.fields) << c.line.toStdString();

    // Reading a fixed number of fields: a short line gives empty fields.
    int position = 1;
    // Both calls below share position and end, so the second goes on where the first stopped.
    // Positions count from 1: after "x" the end is 2, one past the field, and an end of 0 says
    // that no field was left to read.
    int end = 0;
    const QString line = QStringLiteral("x");
    EXPECT_EQ(Next_CSV_Field(position, end, line), QStringLiteral("x"));
    EXPECT_EQ(end, 2);
    EXPECT_EQ(Next_CSV_Field(position, end, line), QString());
    EXPECT_EQ(end, 0);
}

TEST(CsvResultField, FormulaLikeFieldsAreWrittenAsText)
{
    // A leading = or @ gets an apostrophe in front, so a spreadsheet shows the field as text. The
    // apostrophe is added before quoting and so ends up inside the quotes, as the first case
    // shows. A negative number such as -12.5 keeps its form.
    const QPair<QString, QString> cases[] = {
        {QStringLiteral("=HYPERLINK(\"x\")"), QStringLiteral("\"'=HYPERLINK(\"\"x\"\")\"")},
        {QStringLiteral("@SUM(A1)"), QStringLiteral("'@SUM(A1)")},
        {QStringLiteral("-12.5"), QStringLiteral("-12.5")},
    };
    for (const auto &[field, written] : cases)
        EXPECT_EQ(csvResultField(field), written) << field.toStdString();
}

TEST(CsvResultField, FieldsAreWrittenBackSoTheyReadTheSame)
{
    // A comma or a quote makes the field quoted, with inner quotes doubled. The exact text NULL is
    // written as an empty field; lower-case null is ordinary text.
    const QPair<QString, QString> cases[] = {
        {QStringLiteral("plain"), QStringLiteral("plain")},
        {QStringLiteral(" a, b "), QStringLiteral("\" a, b \"")},
        {QStringLiteral("say \"hi\""), QStringLiteral("\"say \"\"hi\"\"\"")},
        {QStringLiteral("NULL"), QString()},
        {QStringLiteral("null"), QStringLiteral("null")},
        {QString(), QString()},
    };
    for (const auto &[field, written] : cases) {
        EXPECT_EQ(csvResultField(field), written) << field.toStdString();
        // The added ",z" puts a separator behind the field, because an empty field at the end of a
        // line would not be reported at all. NULL is left out since it is written as empty and
        // can't read back as itself.
        if (field != QLatin1String("NULL"))
            EXPECT_EQ(splitCsvLine(written + QStringLiteral(",z")).value(0), field.trimmed().isEmpty() ? QString() : field);
    }
}

TEST(FixedPositions, ElementsAndCutsFollowTheLayout)
{
    struct Element
    {
        QString text;
        bool readable;
        QString name;
        int start;
        int width;
    };
    // An element is NAME=start,width. Spaces around the numbers and further parts after the width
    // are ignored, as is text after a second equals sign. Halves round to the even number, so 2.5
    // gives 2 and 3.5 gives 4. Text that is no number gives 0, and only a missing equals sign
    // makes the element unreadable.
    const Element elements[] = {
        {QStringLiteral("ITEM_NO=7,12"), true, QStringLiteral("ITEM_NO"), 7, 12},
        {QStringLiteral("QTY= 3 , 4 ,N,extra"), true, QStringLiteral("QTY"), 3, 4},
        {QStringLiteral("X=2.5,3.5=ignored"), true, QStringLiteral("X"), 2, 4},
        {QStringLiteral("Y=abc,"), true, QStringLiteral("Y"), 0, 0},
        {QStringLiteral("NOEQUALS"), false, QString(), 0, 0},
    };
    for (const Element &e : elements) {
        FixedElement parsed;
        EXPECT_EQ(parseFixedElement(e.text, &parsed), e.readable) << e.text.toStdString();
        // For an unreadable element only the return value counts; what is left in parsed is not
        // checked.
        if (e.readable) {
            EXPECT_EQ(parsed.name, e.name);
            EXPECT_EQ(parsed.start, e.start) << e.text.toStdString();
            EXPECT_EQ(parsed.width, e.width) << e.text.toStdString();
        }
    }

    struct Cut
    {
        QString line;
        int start;
        int width;
        QString value;
    };
    // The start counts from 1 and trailing blanks are dropped. A line that ends inside the field
    // gives what is there: positions 7 to 18 of "ACME  BOLT" give "BOLT". A line that ends before
    // the field, a start of 0 or a width of 0 gives an empty text.
    const Cut cuts[] = {
        {QStringLiteral("ACME  BOLT-M8     "), 1, 6, QStringLiteral("ACME")},
        {QStringLiteral("ACME  BOLT-M8     "), 7, 12, QStringLiteral("BOLT-M8")},
        {QStringLiteral("ACME  BOLT"), 7, 12, QStringLiteral("BOLT")},
        {QStringLiteral("ACME"), 7, 12, QString()},
        {QStringLiteral("ACME"), 0, 3, QString()},
        {QStringLiteral("ACME"), 2, 0, QString()},
    };
    for (const Cut &c : cuts)
        EXPECT_EQ(cutFixedField(c.line, c.start, c.width), c.value) << c.line.toStdString() << " @" << c.start;

    // A text longer than the width is cut: "Done" in 3 places becomes "Don".
    EXPECT_EQ(placeFixedField(QStringLiteral("abcdefgh"), 3, 3, QStringLiteral("Done")), QStringLiteral("abDonfgh"));
    // A shorter text replaces only as many characters as it has. The rest of the field is not
    // blanked, so "def" stays behind the 0.
    EXPECT_EQ(placeFixedField(QStringLiteral("abcdefgh"), 3, 4, QStringLiteral("0")), QStringLiteral("ab0defgh"));
    // A line that is too short is first filled with blanks up to the start, here two of them to
    // reach position 5.
    EXPECT_EQ(placeFixedField(QStringLiteral("ab"), 5, 2, QStringLiteral("OK")), QStringLiteral("ab  OK"));
}

TEST(BindHeader, AHeaderFeedsTheArgumentOfItsLowerCaseName)
{
    const QStringList arguments{QStringLiteral("p_client"), QStringLiteral("p_item_no"), QStringLiteral("p_maker")};
    // The header is put in lower case and given the p_ prefix, then looked up among the arguments;
    // the result is the index, or -1 for no match. That is why "p_client" finds nothing: it would
    // need an argument p_p_client.
    EXPECT_EQ(bindHeader(arguments, QStringLiteral("CLIENT")), 0);
    EXPECT_EQ(bindHeader(arguments, QStringLiteral("Item_No")), 1);
    EXPECT_EQ(bindHeader(arguments, QStringLiteral("REMARKS")), -1);
    EXPECT_EQ(bindHeader(arguments, QStringLiteral("p_client")), -1);
    // Only an exact match binds, so header text never becomes part of the call.
    EXPECT_EQ(bindHeader(arguments, QStringLiteral("client; drop table x")), -1);

    // p_maker is the user's ID, never a column's value; text cannot end its literal.
    const QString call = importCallText(QStringLiteral("wi_upload_product"), arguments,
                                        {QStringLiteral("ACME"), QStringLiteral("x'); drop table y; --"),
                                         QStringLiteral("EVIL")},
                                        QStringLiteral("CLERK1"));
    // The apostrophe in the second value is doubled, which keeps the whole text inside one
    // literal. The "EVIL" given for p_maker is replaced by the user CLERK1.
    EXPECT_EQ(call, QStringLiteral("wi_upload_product  N'ACME',  N'x''); drop table y; --',  N'CLERK1'"));
    // An empty text and a missing value differ: a null QString becomes N'', an invalid QVariant
    // becomes NULL. Empty workbook cells rely on this, as they are sent as NULL.
    EXPECT_EQ(importCallText(QStringLiteral("p"), {QStringLiteral("p_a"), QStringLiteral("p_b")}, {QString(), QVariant()}, {}),
              QStringLiteral("p  N'', NULL"));
}

namespace {

// Drives WIImportRun with its outside parts replaced: sendRow is a lambda that records the values,
// the clock stands still, and source and results are separate temporary folders. The tests can
// therefore compare exact file names, file contents and sent values.
class WIImportRunTest : public SignedOnFixture
{
protected:
    void SetUp() override
    {
        SignedOnFixture::SetUp();
        ASSERT_TRUE(source.isValid());
        ASSERT_TRUE(results.isValid());
        run.procedure = QStringLiteral("wi_upload_product");
        // This order is the order of the values in each sent row, whatever order the file's
        // columns have.
        run.arguments = {QStringLiteral("p_client"), QStringLiteral("p_item_no"), QStringLiteral("p_description")};
        run.resultFolder = results.path();
        // Result names carry the time of the run. With this clock they end in _20261214_090507.
        run.clock = [] { return QDateTime(QDate(2026, 12, 14), QTime(9, 5, 7)); };
        // The row is recorded before it is judged, so sent also holds the refused ones. An empty
        // text and a NULL item are both refused, since toString() gives an empty string for
        // either.
        run.sendRow = [this](const QVariantList &values) {
            sent << values;
            const QString item = values.value(1).toString();
            return item.isEmpty() ? RowResult{-1, QStringLiteral("Error! Client and item are required.")}
                                  : RowResult{0, QStringLiteral("Item added.")};
        };
    }

    // Written in binary and closed on return, so the import finds the complete file with its \r\n
    // line ends.
    QString write(const QString &name, const QByteArray &content)
    {
        const QString path = source.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
        return path;
    }

    // Only the line ends are removed. Trailing blanks stay, which the fixed-position comparisons
    // need. An unreadable file gives an empty list.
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

    QTemporaryDir source;
    QTemporaryDir results;
    WIImportRun run;
    // Also read by the stop condition of a test below, so a test that runs several imports must
    // clear it between them.
    QList<QVariantList> sent;
};

} // namespace

TEST_F(WIImportRunTest, ACommaSeparatedFileWithResultsIsSentAndReplacedByItsResults)
{
    // The columns stand in another order than the arguments, and remarks has no argument. The rows
    // add a line of blanks only, a row that ends before its result columns, and a row with an old
    // status, an old message and one field too many.
    const QString path = write(QStringLiteral("PRODUCT_1.csv"),
                               "Client,ITEM_NO,remarks,DESCRIPTION,WI_SQLSTATUS,WI_SQLMSG_OK\r\n"
                               "ACME,B-1,x,\"Bolt, zinc\",,\r\n"
                               "   \r\n"
                               "ACME,,y,NULL\r\n"
                               "ACME,B-2,z,\"say \"\"hi\"\"\",9,old,extra\r\n");
    const ImportOutcome out = run.Import_CSV(path);
    EXPECT_TRUE(out.ran);
    // The line of blanks is not counted as a row.
    EXPECT_EQ(out.sent, 3);
    EXPECT_EQ(out.done, 2);
    EXPECT_EQ(out.refused, 1);
    EXPECT_EQ(out.unsent, 0);
    ASSERT_EQ(sent.size(), 3);
    // The description is the fourth column of the file but the third value sent, and remarks is
    // not sent at all.
    EXPECT_EQ(sent[0], (QVariantList{QStringLiteral("ACME"), QStringLiteral("B-1"), QStringLiteral("Bolt, zinc")}));
    // NULL in the file is sent as the text "NULL", yet the result file shows an empty field for
    // it.
    EXPECT_EQ(sent[1], (QVariantList{QStringLiteral("ACME"), QString(), QStringLiteral("NULL")}));
    EXPECT_EQ(sent[2][2], QVariant(QStringLiteral("say \"hi\"")));
    EXPECT_FALSE(QFile::exists(path)) << "every row stands in the results";
    EXPECT_EQ(out.resultFile, QDir(results.path()).filePath(QStringLiteral("PRODUCT_1.csv_20261214_090507")));
    // The old status 9 and message "old" are replaced, and the surplus field and the blank line
    // are gone. The short row is filled up to the header's columns. Its message stays empty
    // although the row was refused with a text, because WI_SQLMSG_OK takes the text of accepted
    // rows only.
    EXPECT_EQ(linesOf(out.resultFile),
              (QStringList{QStringLiteral("Client,ITEM_NO,remarks,DESCRIPTION,WI_SQLSTATUS,WI_SQLMSG_OK"),
                           QStringLiteral("ACME,B-1,x,\"Bolt, zinc\",0,Item added."),
                           QStringLiteral("ACME,,y,,-1,"),
                           QStringLiteral("ACME,B-2,z,\"say \"\"hi\"\"\",0,Item added.")}));
}

TEST_F(WIImportRunTest, WithoutResultColumnsTheSourceStaysAndNothingIsWritten)
{
    const QByteArray content = "CLIENT,ITEM_NO\r\nACME,B-1\r\nACME,B-2\r\n";
    const QString path = write(QStringLiteral("PRODUCT.csv"), content);
    const ImportOutcome out = run.Import_CSV(path);
    EXPECT_EQ(out.sent, 2);
    EXPECT_TRUE(out.resultFile.isEmpty());
    EXPECT_TRUE(QDir(results.path()).isEmpty());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // Compared byte for byte, line ends included: a complete run without result columns does not
    // rewrite its source.
    EXPECT_EQ(file.readAll(), content);
}

TEST_F(WIImportRunTest, AStoppedRunLeavesOnlyTheRowsNotSent)
{
    struct Case
    {
        QString name;
        QByteArray content;
        QStringList left;
    };
    // Each file has three rows and is stopped after two. The source is cut down to the third row
    // even in the second case, which has no result columns. The CSV files keep their header, so
    // the remainder can be run again; the fixed-position file has none to keep.
    const Case cases[] = {
        {QStringLiteral("PRODUCT_a.csv"), "CLIENT,ITEM_NO,WI_SQLSTATUS\r\nACME,B-1,\r\nACME,B-2,\r\nACME,B-3,\r\n",
         {QStringLiteral("CLIENT,ITEM_NO,WI_SQLSTATUS"), QStringLiteral("ACME,B-3,")}},
        {QStringLiteral("PRODUCT_b.csv"), "CLIENT,ITEM_NO\r\nACME,B-1\r\nACME,B-2\r\nACME,B-3\r\n",
         {QStringLiteral("CLIENT,ITEM_NO"), QStringLiteral("ACME,B-3")}},
        {QStringLiteral("PRODUCT_c.txt"), "ACME  B-1         \r\nACME  B-2         \r\nACME  B-3         \r\n",
         {QStringLiteral("ACME  B-3         ")}},
    };
    const QList<FixedElement> layout{{QStringLiteral("CLIENT"), 1, 6}, {QStringLiteral("ITEM_NO"), 7, 12},
                                     {QStringLiteral("WI_SQLSTATUS"), 19, 3}};
    for (const Case &c : cases) {
        // Must come before the run: with the rows of the previous case still in the list, the stop
        // condition would be true from the start.
        sent.clear();
        run.stopRequested = [this] { return sent.size() >= 2; };
        const QString path = write(c.name, c.content);
        const ImportOutcome out = c.name.endsWith(QLatin1String(".txt")) ? run.Import_TXT(path, layout) : run.Import_CSV(path);
        EXPECT_TRUE(out.stopped) << c.name.toStdString();
        EXPECT_EQ(out.sent, 2);
        EXPECT_EQ(out.unsent, 1);
        EXPECT_EQ(linesOf(path), c.left) << c.name.toStdString();
        // The second case writes no result file. The others hold the two sent rows, and the CSV
        // one its header as well, hence 2 and 3 lines.
        if (!out.resultFile.isEmpty())
            EXPECT_EQ(linesOf(out.resultFile).size(), c.name.endsWith(QLatin1String(".txt")) ? 2 : 3);
    }
}

TEST_F(WIImportRunTest, AFixedPositionFileGetsItsResultsInTheirFields)
{
    const QString path = write(QStringLiteral("PRODUCT_2.txt"), "ACME  B-1         Bolt\r\n"
                                                                "\r\n"
                                                                "ACME              No item\r\n"
                                                                "ACME  B-2         A much longer line than the first\r\n");
    // Replaces the lambda of the set-up to return -100, a status of four characters for a field
    // only three wide.
    run.sendRow = [this](const QVariantList &values) {
        sent << values;
        return values.value(1).toString().isEmpty() ? RowResult{-100, QStringLiteral("Error! Item required.")}
                                                    : RowResult{0, QStringLiteral("Item added.")};
    };
    // Status (24 to 26) and message (27 to 32) lie inside the description (19 to 58), so the
    // results overwrite part of the text that was sent. The lower-case name shows that result
    // fields are found whatever their case.
    const QList<FixedElement> layout{{QStringLiteral("CLIENT"), 1, 6},         {QStringLiteral("ITEM_NO"), 7, 12},
                                     {QStringLiteral("DESCRIPTION"), 19, 40},  {QStringLiteral("WI_SQLSTATUS"), 24, 3},
                                     {QStringLiteral("wi_sqlmsg_ok"), 27, 6}};
    const ImportOutcome out = run.Import_TXT(path, layout);
    EXPECT_EQ(out.sent, 3);
    ASSERT_EQ(sent.size(), 3);
    EXPECT_EQ(sent[0], (QVariantList{QStringLiteral("ACME"), QStringLiteral("B-1"), QStringLiteral("Bolt")}));
    EXPECT_EQ(sent[1][1], QVariant(QString())); // a short field is sent as an empty text
    EXPECT_FALSE(QFile::exists(path));
    const QStringList lines = linesOf(out.resultFile);
    ASSERT_EQ(lines.size(), 3);
    EXPECT_EQ(lines[0], QStringLiteral("ACME  B-1         Bolt 0  Item a"));
    // The four characters of -100 take positions 24 to 27 and so run into the first place of the
    // message field. The rest of that field is blank, as a refused row has no text for it.
    EXPECT_EQ(lines[1], QStringLiteral("ACME              No it-100     ")); // a status is never cut
    // The 0 replaces only position 24, so the blank and the "l" at 25 and 26 remain from the
    // source. The message is cut to "Item a" for 27 to 32, and the line goes on unchanged from 33.
    EXPECT_EQ(lines[2], QStringLiteral("ACME  B-2         A muc0 lItem aline than the first"));
}

TEST_F(WIImportRunTest, AWorkbookIsReadByHeaderAndItsResultsGoToAResultWorkbook)
{
    ResultSet rows{QStringList{QStringLiteral("client"), QStringLiteral("item_no"), QStringLiteral("description"),
                               QStringLiteral("wi_sqlstatus"), QStringLiteral("wi_sqlmsg_ok")}};
    rows.appendRow({QStringLiteral("ACME"), QStringLiteral("B-1"), 12.5, QString(), QString()});
    rows.appendRow({QStringLiteral("ACME"), QString(), QStringLiteral("no item"), QString(), QString()});
    rows.appendRow({QString(), QStringLiteral("B-9"), QStringLiteral("after an empty key"), QString(), QString()});
    const QString path = source.filePath(QStringLiteral("PRODUCT_3.xlsx"));
    ASSERT_EQ(ExportEXCEL(rows, path, true, QStringLiteral("test")), 3);
    // ExportEXCEL names its sheet Sheet1: a workbook without a DATA sheet is refused.
    ImportOutcome out = run.Import_EXCEL(path);
    // The refusal comes before any row is read for sending: ran stays false and sendRow is not
    // called.
    EXPECT_FALSE(out.ran);
    EXPECT_EQ(out.error, QStringLiteral("Error opening required worksheet."));
    EXPECT_TRUE(sent.isEmpty());

    const XlsxLibrary *xlsx = xlsxLibrary();
    ASSERT_NE(xlsx, nullptr);
    const QString data = source.filePath(QStringLiteral("PRODUCT_4.xlsx"));
    lxw_workbook *book = xlsx->workbook_new(QFile::encodeName(data).constData());
    // This sheet stands first, so the import must find its sheet by name and not by position. The
    // name "Data" below also shows that case does not matter.
    lxw_worksheet *other = xlsx->workbook_add_worksheet(book, "Notes");
    xlsx->worksheet_write_string(other, 0, 0, "not read", nullptr);
    lxw_worksheet *sheet = xlsx->workbook_add_worksheet(book, "Data");
    const char *headers[] = {"Client", "ITEM_NO", "DESCRIPTION", "WI_SQLSTATUS", "WI_SQLMSG_OK"};
    for (int c = 0; c < 5; ++c)
        xlsx->worksheet_write_string(sheet, 0, lxw_col_t(c), headers[c], nullptr);
    xlsx->worksheet_write_string(sheet, 1, 0, "ACME", nullptr);
    xlsx->worksheet_write_string(sheet, 1, 1, "B-1", nullptr);
    xlsx->worksheet_write_number(sheet, 1, 2, 12.5, nullptr);
    // Column 1 of this row is left unwritten, which makes the item an empty cell and not an empty
    // text.
    xlsx->worksheet_write_string(sheet, 2, 0, "ACME", nullptr);
    xlsx->worksheet_write_string(sheet, 2, 2, "no item", nullptr);
    xlsx->worksheet_write_string(sheet, 3, 1, "B-9", nullptr); // empty key: the reading ends here
    xlsx->worksheet_write_string(sheet, 4, 0, "ACME", nullptr);
    xlsx->worksheet_write_string(sheet, 4, 1, "B-10", nullptr);
    ASSERT_EQ(xlsx->workbook_close(book), LXW_NO_ERROR);

    out = run.Import_EXCEL(data);
    EXPECT_TRUE(out.ran) << out.error.toStdString();
    EXPECT_EQ(out.sent, 2);
    EXPECT_EQ(out.done, 1);
    EXPECT_EQ(out.refused, 1);
    // The row with the empty key and the complete row behind it both count as unsent.
    EXPECT_EQ(out.unsent, 2);
    ASSERT_EQ(sent.size(), 2);
    // The number cell 12.5 is sent as its text.
    EXPECT_EQ(sent[0], (QVariantList{QStringLiteral("ACME"), QStringLiteral("B-1"), QStringLiteral("12.5")}));
    EXPECT_EQ(sent[1][1], QVariant()); // an empty cell is sent as NULL

    exchange::SpreadsheetReader reader;
    ASSERT_TRUE(reader.open(out.resultFile)) << reader.errorText().toStdString();
    // The result workbook has this one sheet, named in upper case although the source spells it
    // "Data"; the Notes sheet is not carried over.
    EXPECT_EQ(reader.sheetNames(), QStringList{QStringLiteral("DATA")});
    const QList<QVariantList> written = reader.readAll();
    // The header and the two rows that were sent; the unsent ones do not appear here.
    ASSERT_EQ(written.size(), 3);
    EXPECT_EQ(written[1][3], QVariant(0.0));
    EXPECT_EQ(written[1][4], QVariant(QStringLiteral("Item added.")));
    EXPECT_EQ(written[2][3], QVariant(-1.0));

    // The rows not sent stay in the source to run again.
    ASSERT_TRUE(reader.open(data));
    const QList<QVariantList> left = reader.readAll();
    // The header and the two unsent rows. The rows already sent are gone from the source, so a
    // second run would not send them twice.
    ASSERT_EQ(left.size(), 3);
    EXPECT_EQ(left[1][1], QVariant(QStringLiteral("B-9")));
    EXPECT_EQ(left[2][1], QVariant(QStringLiteral("B-10")));
}

TEST_F(WIImportRunTest, ResultFilesStayInTheResultFolderWhateverTheSourceIsCalled)
{
    // Every part of this time except the year has one digit, so the expected ending
    // 20260102_030405 also checks the leading zeros.
    const QDateTime at(QDate(2026, 1, 2), QTime(3, 4, 5));
    const QString folder = QDir(results.path()).absolutePath();
    // The sources have parent steps in the folder, two dots in the name, or no folder and
    // extension at all. Only the file name may go into the result path.
    const QString sources[] = {QStringLiteral("/in/PRODUCT_1.csv"), QStringLiteral("../../etc/PRODUCT_x.csv"),
                               QStringLiteral("/in/sub/../PRODUCT_..csv"), QStringLiteral("PRODUCT")};
    // The loop variable hides the fixture's temporary folder of the same name.
    for (const QString &source : sources) {
        const QFileInfo result(run.resultPath(source, at));
        // A parent step or source folder left in the result would give another absolute path than
        // the result folder and fail here.
        EXPECT_EQ(result.absolutePath(), folder) << source.toStdString();
        EXPECT_TRUE(result.fileName().endsWith(QStringLiteral("_20260102_030405"))) << source.toStdString();
    }
}
