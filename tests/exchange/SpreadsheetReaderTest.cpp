// The workbook reader: what our own workbook export writes reads back as
// values; hand-made workbooks cover what other programs write (inline text,
// formula text, flags, the 1904 day count, gaps); a stop ends the walk.
#include "exchange/SpreadsheetReader.h"

#include "core/ResultSet.h"
#include "exchange/ExportWriters.h"
#include "output/XlsxLibrary.h"
#include "support/SignedOnFixture.h"

#include <QDate>
#include <QDateTime>
#include <QFile>
#include <QTemporaryDir>

#include <minizip/zip.h>

#include <gtest/gtest.h>

using namespace wms;
using namespace wms::exchange;
using namespace wms::test;

namespace {

// A workbook of the given parts, zipped as a spreadsheet program would.
void writeZip(const QString &path, const QList<QPair<QByteArray, QByteArray>> &entries)
{
    zipFile zip = zipOpen(QFile::encodeName(path).constData(), APPEND_STATUS_CREATE);
    ASSERT_NE(zip, nullptr);
    for (const auto &[name, data] : entries) {
        // The ASSERT macros return from the function they stand in, so this helper has to be void,
        // and a failure here ends the helper but not the test that called it.
        ASSERT_EQ(zipOpenNewFileInZip(zip, name.constData(), nullptr, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED,
                                      Z_DEFAULT_COMPRESSION),
                  ZIP_OK);
        zipWriteInFileInZip(zip, data.constData(), unsigned(data.size()));
        zipCloseFileInZip(zip);
    }
    // Closing writes the zip's central directory, so the file can be read as an archive only after
    // this.
    zipClose(zip, nullptr);
}

// Covers both ways to name a part: the first target is relative to the xl folder, the second
// starts at the package root. The ids 7 and 8 match neither the sheetIds 1 and 2 nor the
// positions, so a sheet is found only through its r:id.
const QByteArray Rels = R"(<?xml version="1.0"?>
<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">
<Relationship Id="rId7" Type="worksheet" Target="worksheets/data.xml"/>
<Relationship Id="rId8" Type="worksheet" Target="/xl/worksheets/other.xml"/>
</Relationships>)";

QByteArray workbookXml(bool date1904)
{
    return QByteArray(R"(<?xml version="1.0"?><workbook xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"
 xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships">)")
           + (date1904 ? R"(<workbookPr date1904="1"/>)" : "<workbookPr/>")
           + R"(<sheets><sheet name="Lines" sheetId="1" r:id="rId7"/><sheet name="Other" sheetId="2" r:id="rId8"/></sheets></workbook>)";
}

// A cell's s attribute is a position in cellXfs, counted from 0: 1 is the day format 164, 2 the
// quantity format 165, and 3 the built-in date and time format 22, which needs no numFmt entry.
// The quoted "Qty " holds a y, a date letter that must not count inside quotes.
const QByteArray Styles = R"(<?xml version="1.0"?><styleSheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main">
<numFmts count="2"><numFmt numFmtId="164" formatCode="dd/mm/yyyy"/><numFmt numFmtId="165" formatCode="&quot;Qty &quot;0.00"/></numFmts>
<cellXfs count="4"><xf numFmtId="0"/><xf numFmtId="164"/><xf numFmtId="165"/><xf numFmtId="22"/></cellXfs></styleSheet>)";

// Cells with t="s" point here by position from 0. Entry 1 is split into two runs that join to
// "Bolt M8"; the rPh text is a reading aid and no part of the value.
const QByteArray Shared = R"(<?xml version="1.0"?><sst xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main">
<si><t>ITEM</t></si><si><r><t>Bolt </t></r><r><t>M8</t></r><rPh><t>ignored</t></rPh></si></sst>)";

// The rows go in unescaped and unchecked, which lets a test pass broken XML on purpose.
QByteArray sheetXml(const QByteArray &rows)
{
    return R"(<?xml version="1.0"?><worksheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"><sheetData>)"
           + rows + "</sheetData></worksheet>";
}

class SpreadsheetReaderTest : public SignedOnFixture
{
protected:
    void SetUp() override
    {
        SignedOnFixture::SetUp();
        ASSERT_TRUE(dir.isValid());
    }

    // Each call rewrites the same hand.xlsx, so a path returned earlier then names the newer
    // workbook. The sheet "Other" is fixed; only "Lines" takes the given rows.
    QString handMade(const QByteArray &rows, bool date1904 = false, const QByteArray &shared = Shared)
    {
        const QString path = dir.filePath(QStringLiteral("hand.xlsx"));
        QFile::remove(path);
        writeZip(path, {{"xl/workbook.xml", workbookXml(date1904)},
                        {"xl/_rels/workbook.xml.rels", Rels},
                        {"xl/styles.xml", Styles},
                        {"xl/sharedStrings.xml", shared},
                        {"xl/worksheets/data.xml", sheetXml(rows)},
                        {"xl/worksheets/other.xml", sheetXml(R"(<row r="1"><c r="A1" t="inlineStr"><is><t>second</t></is></c></row>)")}});
        return path;
    }

    QTemporaryDir dir;
};

} // namespace

TEST_F(SpreadsheetReaderTest, WhatOurWorkbookExportWritesReadsBackAsValues)
{
    ResultSet rows{QStringList{QStringLiteral("item_id"), QStringLiteral("qty"), QStringLiteral("note")}};
    // The note holds the characters XML must escape, so it comes back equal only if writer and
    // reader agree on the escaping.
    rows.appendRow({QStringLiteral("000120"), 12.5, QStringLiteral("it's <fine> & \"quoted\"")});
    rows.appendRow({QStringLiteral("ÄÖ-β"), 3, QString()});
    const QString path = dir.filePath(QStringLiteral("stock.xlsx"));
    // The count returned is of data rows, 2 here; the sheet itself has 3 rows, as the column names
    // come first, in capitals.
    ASSERT_EQ(ExportEXCEL(rows, path, true, QStringLiteral("Stock")), 2);

    SpreadsheetReader reader;
    ASSERT_TRUE(reader.open(path)) << reader.errorText().toStdString();
    ASSERT_EQ(reader.sheetNames().size(), 1);
    const QList<QVariantList> read = reader.readAll(0);
    ASSERT_EQ(read.size(), 3);
    EXPECT_EQ(read[0], (QVariantList{QStringLiteral("ITEM_ID"), QStringLiteral("QTY"), QStringLiteral("NOTE")}));
    EXPECT_EQ(read[1][0], QVariant(QStringLiteral("000120"))); // text keeps its leading zeros
    EXPECT_EQ(read[1][1].typeId(), QMetaType::Double);
    EXPECT_DOUBLE_EQ(read[1][1].toDouble(), 12.5);
    EXPECT_EQ(read[1][2].toString(), QStringLiteral("it's <fine> & \"quoted\""));
    EXPECT_EQ(read[2][0].toString(), QStringLiteral("ÄÖ-β"));
    // The quantity went in as the integer 3, and its text must come back without decimals.
    EXPECT_EQ(spreadsheetCellText(read[2][1]), QStringLiteral("3"));
}

TEST_F(SpreadsheetReaderTest, DatesWrittenWithADateFormatReadBackAsDates)
{
    const XlsxLibrary *xlsx = xlsxLibrary();
    ASSERT_NE(xlsx, nullptr);
    const QString path = dir.filePath(QStringLiteral("dates.xlsx"));
    lxw_workbook *book = xlsx->workbook_new(QFile::encodeName(path).constData());
    lxw_worksheet *sheet = xlsx->workbook_add_worksheet(book, "Dates");
    lxw_format *day = xlsx->workbook_add_format(book);
    xlsx->format_set_num_format(day, "dd/mm/yyyy");
    lxw_format *moment = xlsx->workbook_add_format(book);
    xlsx->format_set_num_format(moment, "yyyy-mm-dd hh:mm:ss");
    lxw_datetime expiry{2026, 12, 14, 0, 0, 0};
    // The time is stored as a fraction of a day, 49530 / 86400 or about 0.57326, and must still
    // read back to the exact second.
    lxw_datetime stamp{2026, 3, 1, 13, 45, 30};
    xlsx->worksheet_write_datetime(sheet, 0, 0, &expiry, day);
    xlsx->worksheet_write_datetime(sheet, 0, 1, &stamp, moment);
    xlsx->worksheet_write_number(sheet, 0, 2, 46000, nullptr); // a plain number stays a number
    // The library writes the file only on closing, so this must come before the reader opens it.
    // It also frees the book with its sheet and formats; none of those pointers may be used
    // afterwards.
    ASSERT_EQ(xlsx->workbook_close(book), LXW_NO_ERROR);

    SpreadsheetReader reader;
    ASSERT_TRUE(reader.open(path)) << reader.errorText().toStdString();
    EXPECT_EQ(reader.sheetNames(), QStringList{QStringLiteral("Dates")});
    const QList<QVariantList> read = reader.readAll();
    ASSERT_EQ(read.size(), 1);
    EXPECT_EQ(read[0][0], QVariant(QDate(2026, 12, 14)));
    EXPECT_EQ(read[0][1], QVariant(QDateTime(QDate(2026, 3, 1), QTime(13, 45, 30))));
    // As a day number 46000 would be 9 December 2025; only the cell's format tells a date from a
    // number, and this cell has none.
    EXPECT_EQ(read[0][2], QVariant(46000.0));
    EXPECT_EQ(spreadsheetCellText(read[0][0]), QStringLiteral("2026-12-14"));
    EXPECT_EQ(spreadsheetCellText(read[0][1]), QStringLiteral("2026-03-01 13:45:30"));
}

TEST_F(SpreadsheetReaderTest, OtherProgramsCellKindsAndGapsReadAsValues)
{
    // The gaps are deliberate: no row 1, no B2, a B4 without a value, and a jump from B5 to AA5.
    // E3 carries both a formula and its stored result.
    const QString path = handMade(R"(
<row r="2"><c r="A2" t="s"><v>0</v></c><c r="C2" t="inlineStr"><is><t>in</t><r><t>line</t></r></is></c></row>
<row r="3"><c r="A3" t="s"><v>1</v></c><c r="B3" s="2"><v>2.50</v></c><c r="D3" t="b"><v>1</v></c><c r="E3" t="str"><f>A1</f><v>formula text</v></c></row>
<row r="4"><c r="B4"/></row>
<row r="5"><c r="A5" s="1"><v>46005</v></c><c r="B5" s="3"><v>46005.5</v></c><c r="AA5"><v>1E-3</v></c></row>)");
    SpreadsheetReader reader;
    ASSERT_TRUE(reader.open(path)) << reader.errorText().toStdString();
    EXPECT_EQ(reader.sheetNames(), (QStringList{QStringLiteral("Lines"), QStringLiteral("Other")}));
    QList<int> rowNumbers;
    QList<QVariantList> read;
    // The callback gets the sheet's own row number, not a running count, and returns true to go
    // on.
    ASSERT_EQ(reader.readRows(0,
                              [&](int row, const QVariantList &cells) {
                                  rowNumbers << row;
                                  read << cells;
                                  return true;
                              }),
              SpreadsheetReader::Outcome::Done);
    EXPECT_EQ(rowNumbers, (QList<int>{2, 3, 5})); // the row without values is not reported
    ASSERT_EQ(read.size(), 3);
    // A skipped cell is filled with an invalid QVariant, so a value's index is always its column
    // less one: C2 is at index 2. The inline text joins its plain part and its run.
    EXPECT_EQ(read[0], (QVariantList{QStringLiteral("ITEM"), QVariant(), QStringLiteral("inline")}));
    EXPECT_EQ(read[1][0].toString(), QStringLiteral("Bolt M8"));
    EXPECT_EQ(read[1][1], QVariant(2.5)); // a decorated number format is not a date
    EXPECT_EQ(read[1][3], QVariant(true));
    // The stored result in v is the value; the formula A1 in f is not.
    EXPECT_EQ(read[1][4].toString(), QStringLiteral("formula text"));
    EXPECT_EQ(read[2][0], QVariant(QDate(2025, 12, 14)));
    // The half in 46005.5 is half a day, so noon.
    EXPECT_EQ(read[2][1], QVariant(QDateTime(QDate(2025, 12, 14), QTime(12, 0))));
    // AA is column 26 + 1 = 27, so the list has 27 entries and the last is at index 26.
    ASSERT_EQ(read[2].size(), 27);
    EXPECT_EQ(spreadsheetCellText(read[2][26]), QStringLiteral("0.001"));

    // The reader stays open after a walk, so another sheet can be read without opening the file
    // again.
    EXPECT_EQ(reader.readAll(1), (QList<QVariantList>{{QStringLiteral("second")}}));
}

TEST_F(SpreadsheetReaderTest, DayNumbersFollowTheWorkbooksDayCount)
{
    struct Case
    {
        double serial;
        bool date1904;
        QDate date;
    };
    // The 1900 count includes a 29 February 1900 that never existed, as day 60. So 59 is 28
    // February and 61 is 1 March, and the start of the count shifts by a day between them. The
    // 1904 count starts at 0 and runs 1462 days behind: 45000 - 1462 = 43538, the same 15 March
    // 2023.
    const Case cases[] = {
        {1, false, QDate(1900, 1, 1)},    {59, false, QDate(1900, 2, 28)},  {61, false, QDate(1900, 3, 1)},
        {45000, false, QDate(2023, 3, 15)}, {0, true, QDate(1904, 1, 1)}, {43538, true, QDate(2023, 3, 15)},
    };
    for (const Case &c : cases)
        EXPECT_EQ(SpreadsheetReader::dateFromSerial(c.serial, c.date1904, false), QVariant(c.date))
            << c.serial << (c.date1904 ? " (1904)" : "");

    // The same day count reached from a file: the flag in workbookPr has to carry through to the
    // cell's date.
    const QString path = handMade(R"(<row r="1"><c r="A1" s="1"><v>43538</v></c></row>)", true);
    SpreadsheetReader reader;
    ASSERT_TRUE(reader.open(path));
    EXPECT_EQ(reader.readAll(), (QList<QVariantList>{{QDate(2023, 3, 15)}}));
}

TEST_F(SpreadsheetReaderTest, AStopEndsTheWalkAtOnce)
{
    const QString path = handMade(R"(<row r="1"><c r="A1"><v>1</v></c></row><row r="2"><c r="A2"><v>2</v></c></row>
<row r="3"><c r="A3"><v>3</v></c></row>)");
    SpreadsheetReader reader;
    ASSERT_TRUE(reader.open(path));
    int seen = 0;
    // The first call makes seen 1 and returns true; the second makes it 2 and returns false. Row 3
    // is never handed over, and the outcome is Stopped, distinct from Done and Failed.
    EXPECT_EQ(reader.readRows(0, [&](int, const QVariantList &) { return ++seen < 2; }),
              SpreadsheetReader::Outcome::Stopped);
    EXPECT_EQ(seen, 2);
}

TEST_F(SpreadsheetReaderTest, WhatIsNoWorkbookIsRefusedWithAReason)
{
    const QString text = dir.filePath(QStringLiteral("lines.xlsx"));
    {
        QFile file(text);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // Plain text under an .xlsx name: the content decides, not the extension.
        file.write("ITEM,QTY\r\nA,1\r\n");
    }
    const QString noBook = dir.filePath(QStringLiteral("nobook.xlsx"));
    // A valid zip, but without xl/workbook.xml.
    writeZip(noBook, {{"readme.txt", "not a workbook"}});
    const QString badIndex = handMade(R"(<row r="1"><c r="A1" t="s"><v>9</v></c></row>)");
    const QString broken = dir.filePath(QStringLiteral("broken.xlsx"));
    // The unfinished row tag runs into the closing sheetData tag, so the XML breaks after one good
    // row.
    QFile::copy(handMade(R"(<row r="1"><c r="A1"><v>1</v></c></row><row)"), broken);

    SpreadsheetReader reader;
    EXPECT_FALSE(reader.open(dir.filePath(QStringLiteral("missing.xlsx"))));
    EXPECT_FALSE(reader.errorText().isEmpty());
    EXPECT_FALSE(reader.open(text));
    EXPECT_TRUE(reader.errorText().contains(QStringLiteral("not a workbook"))) << reader.errorText().toStdString();
    EXPECT_FALSE(reader.open(noBook));
    EXPECT_FALSE(reader.isOpen());

    ASSERT_TRUE(reader.open(badIndex));
    EXPECT_EQ(reader.readRows(0, [](int, const QVariantList &) { return true; }), SpreadsheetReader::Outcome::Failed);
    EXPECT_TRUE(reader.readAll().isEmpty());
    // The workbook has sheets 0 and 1 only; an index past them is reported as a failure.
    EXPECT_EQ(reader.readRows(5, [](int, const QVariantList &) { return true; }), SpreadsheetReader::Outcome::Failed);

    // The workbook part is intact, so opening succeeds; the broken sheet shows only when its rows
    // are walked.
    ASSERT_TRUE(reader.open(broken));
    EXPECT_EQ(reader.readRows(0, [](int, const QVariantList &) { return true; }), SpreadsheetReader::Outcome::Failed);
    EXPECT_TRUE(reader.errorText().contains(QStringLiteral("damaged"))) << reader.errorText().toStdString();
}
