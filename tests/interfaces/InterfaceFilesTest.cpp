// The interface file formats, written and read back: the delimited text file
// of every export, the manual interface's text export, the interface
// workbook with its group sheets and control columns; and the checks that keep
// names from data inside their folder and programs from command texts.
#include "exchange/ExportWriters.h"
#include "exchange/InterfaceExport.h"
#include "exchange/ManualInterfaceFile.h"

#include "core/ResultSet.h"
#include "core/Session.h"
#include "output/OutputTestSupport.h"
#include "session/SessionGlobals.h"
#include "support/SignedOnFixture.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace wms;
using namespace wms::test;

namespace {

class InterfaceFilesTest : public SignedOnFixture
{
protected:
    void SetUp() override
    {
        SignedOnFixture::SetUp();
        ASSERT_TRUE(dir.isValid());
        session.DataPath = dir.path();
        // Set before each test, so the expected texts do not depend on a value left by earlier
        // code.
        Globals().Export_Text_Format = 0;
    }
    // Opens without text mode, so the carriage returns stay visible to the comparison. A file that
    // cannot be opened reads as empty text, the same as an empty file.
    QString read(const QString &path)
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? QString::fromLatin1(f.readAll()) : QString();
    }
    QTemporaryDir dir;
};

ResultSet answer(const QStringList &columns, const QList<QVariantList> &rows) { return ResultSet::fromRows(columns, rows); }

} // namespace

TEST_F(InterfaceFilesTest, TheInterfaceTextFileByType)
{
    const QStringList two{QStringLiteral("item_no"), QStringLiteral("Label")};
    // The three rows cover an inner quote with a comma, a null beside a number, and a text that
    // looks like a formula beside a negative number.
    const QList<QVariantList> rows{{QStringLiteral("A1"), QStringLiteral("say \"hi\", twice")}, {QVariant(), 12.5},
                                   {QStringLiteral("=1+2"), -4.5}};
    // The extension picks the format. CSV quotes each value and doubles inner quotes, TXT runs the
    // values together, and tab puts a tab after each value, the last included. Headings are put in
    // capitals. The formula text gets an apostrophe in the CSV and tab cases with two columns but
    // not in TXT, and the number -4.5 never does. A single-column CSV is written bare: no heading
    // although one is asked for, no quotes and no apostrophe.
    const struct
    {
        const char *file;
        bool header;
        const char *separator;
        QStringList columns;
        const char *expected;
    } cases[] = {
        {"a.CSV", false, "", two, "\"A1\",\"say \"\"hi\"\", twice\"\r\n\"\",\"12.5\"\r\n\"'=1+2\",\"-4.5\"\r\n"},
        {"a.csv", true, ";", two,
         "\"ITEM_NO\";\"LABEL\"\r\n\"A1\";\"say \"\"hi\"\", twice\"\r\n\"\";\"12.5\"\r\n\"'=1+2\";\"-4.5\"\r\n"},
        {"a.TXT", true, ",", two, "ITEM_NOLABEL\r\nA1say \"hi\", twice\r\n12.5\r\n=1+2-4.5\r\n"},
        {"a.tab", false, ",", two, "A1\tsay \"hi\", twice\t\r\n\t12.5\t\r\n'=1+2\t-4.5\t\r\n"},
        {"a.CSV", true, ",", {QStringLiteral("Label")}, "A1\r\n\r\n=1+2\r\n"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.file);
        QList<QVariantList> data;
        // Rows are cut to the width of the case, so the one-column case can use the same data.
        for (const QVariantList &r : rows)
            data << r.mid(0, c.columns.size());
        // The first and last case share the name a.CSV, so the last also shows that ExportCommon
        // replaces an existing file and does not append to it.
        const QString path = dir.filePath(QString::fromLatin1(c.file));
        // The result counts data rows only: it is 3 with or without a heading.
        EXPECT_EQ(ExportCommon(answer(c.columns, data), path, c.header, QString::fromLatin1(c.separator), QString()), 3);
        EXPECT_EQ(read(path), QString::fromLatin1(c.expected));
    }
}

TEST_F(InterfaceFilesTest, TheManualTextExportQuotesOnlyText)
{
    const ResultSet rows = answer({QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")},
                                  {{QStringLiteral("x\"y"), 3.0, QVariant()},
                                   {QVariant(), QDate(2026, 3, 5), QStringLiteral("z")},
                                   {QStringLiteral("+cmd|' /C calc'!A0"), -2.0, QStringLiteral("-7")}});
    // The number 3.0 is written as 3 without quotes, and the null at the end leaves nothing after
    // its comma.
    EXPECT_EQ(exchange::textExportLine(rows, 0), QStringLiteral("\"x\"\"y\",3,"));
    // The expected date is taken from the result set itself, so the test fixes only that a date is
    // unquoted, not its format.
    EXPECT_EQ(exchange::textExportLine(rows, 1), QStringLiteral(",") + rows.text(1, 1) + QStringLiteral(",\"z\""));
    // A text starting with a plus sign gets an apostrophe, but the text -7 reads as a number and
    // is only quoted. The numeric -2 has neither.
    EXPECT_EQ(exchange::textExportLine(rows, 2), QStringLiteral("\"'+cmd|' /C calc'!A0\",-2,\"-7\""));
}

TEST_F(InterfaceFilesTest, JsonExportRowsStandForTheirColumns)
{
    const ResultSet json = answer({QStringLiteral("export_row")},
                                  {{QStringLiteral("[\"item_no\", \"qty\", \"note\"]")},
                                   {QStringLiteral("[\"A1\", 12.5, null]")}});
    // The first JSON array supplies the column names and the later ones the values, so two input
    // rows become one. The number stays numeric and the JSON null stays null.
    const ResultSet rows = exchange::expandExportRows(json);
    EXPECT_EQ(rows.columns(), (QStringList{QStringLiteral("item_no"), QStringLiteral("qty"), QStringLiteral("note")}));
    ASSERT_EQ(rows.rowCount(), 1);
    EXPECT_EQ(rows.text(0, 0), QStringLiteral("A1"));
    EXPECT_DOUBLE_EQ(rows.value(0, 1).toDouble(), 12.5);
    EXPECT_TRUE(rows.value(0, 2).isNull());
}

TEST_F(InterfaceFilesTest, TheWorkbookPlan)
{
    // Only group and qty are data here. The other three steer colour, splitting and order, and
    // their names are recognised in mixed case as well as in capitals.
    const QStringList controls{QStringLiteral("group"), QStringLiteral("qty"), QStringLiteral("BKGDCOLOR"),
                               QStringLiteral("GroupSplit"), QStringLiteral("GROUPSEQ")};
    // Thirty characters, within Excel's limit of 31 for a sheet name; the plan still cuts it to
    // 25.
    const QString longName = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ0123");
    const struct
    {
        const char *name;
        QStringList columns;
        QList<QVariantList> rows;
        // Sheets come in the order in which their groups first appear, with OVERALL last. Without
        // a split there is one sheet, DATA. Slashes and square brackets become underscores, so
        // a/b[1] gives a_b_1_. A group called overall would clash with the closing sheet, as Excel
        // ignores case in sheet names, and becomes overall (2).
        QStringList sheets;
        // OVERALL repeats the rows of all groups: groups A, B, A give 2, 1 and then 3.
        QList<int> counts;
    } cases[] = {
        {"no control columns", {QStringLiteral("a"), QStringLiteral("b")}, {{1, 2}, {3, 4}}, {QStringLiteral("DATA")}, {2}},
        {"split by group",
         controls,
         {{QStringLiteral("N1"), 1, QStringLiteral("255, 0, 0"), QStringLiteral("Y"), 1},
          {QStringLiteral("N1"), 2, QString(), QStringLiteral("Y"), 2},
          {QStringLiteral("S2"), 3, QString(), QStringLiteral("Y"), 3}},
         {QStringLiteral("N1"), QStringLiteral("S2"), QStringLiteral("OVERALL")},
         {2, 1, 3}},
        {"no split asked", controls, {{QStringLiteral("N1"), 1, QString(), QStringLiteral("N"), 1}}, {QStringLiteral("DATA")}, {1}},
        {"a group that comes back continues its sheet",
         controls,
         {{QStringLiteral("A"), 1, QString(), QStringLiteral("Y"), 1},
          {QStringLiteral("B"), 2, QString(), QStringLiteral("Y"), 2},
          {QStringLiteral("A"), 3, QString(), QStringLiteral("Y"), 3}},
         {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("OVERALL")},
         {2, 1, 3}},
        {"long and unusable group names",
         controls,
         {{longName, 1, QString(), QStringLiteral("Y"), 1},
          {QStringLiteral("a/b[1]"), 2, QString(), QStringLiteral("Y"), 2},
          {QStringLiteral("overall"), 3, QString(), QStringLiteral("Y"), 3}},
         {longName.left(25), QStringLiteral("a_b_1_"), QStringLiteral("overall (2)"), QStringLiteral("OVERALL")},
         {1, 1, 1, 3}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const QList<exchange::WorkbookSheet> sheets = exchange::planWorkbook(answer(c.columns, c.rows));
        QStringList names;
        QList<int> counts;
        for (const auto &s : sheets) {
            names << s.name;
            counts << int(s.rows.size());
            // Control columns are never written.
            EXPECT_LE(s.heading.size(), 2);
            for (const QVariantList &r : s.rows)
                EXPECT_EQ(r.size(), s.heading.size());
        }
        EXPECT_EQ(names, c.sheets);
        EXPECT_EQ(counts, c.counts);
    }
    // Colours are looked up by the row's position in its sheet, from 0. The first N1 row has 255,
    // 0, 0 and the second a blank text, which leaves no colour.
    const auto split = exchange::planWorkbook(answer(controls, cases[1].rows));
    EXPECT_EQ(split.first().colours.value(0), std::optional<int>(0xFF0000));
    EXPECT_EQ(split.first().colours.value(1), std::nullopt);
}

TEST_F(InterfaceFilesTest, ColourTexts)
{
    // The three parts are packed as red, green, blue: 183, 222, 232 are B7, DE, E8 in hex. A part
    // above 255 is capped, so 300 becomes FF. Too few parts or a part that is not a number gives
    // no colour, which is different from black.
    const struct
    {
        const char *text;
        std::optional<int> colour;
    } cases[] = {{"255, 0, 0", 0xFF0000}, {" 183, 222, 232 ", 0xB7DEE8}, {"300,0,1", 0xFF0001},
                 {"", std::nullopt},     {"1,2", std::nullopt},         {"a,b,c", std::nullopt}};
    for (const auto &c : cases)
        EXPECT_EQ(Parse_RGB_Text(QString::fromLatin1(c.text)), c.colour) << c.text;
}

TEST_F(InterfaceFilesTest, TheWorkbookReadsBackSheetBySheet)
{
    const QStringList columns{QStringLiteral("group"), QStringLiteral("qty"), QStringLiteral("BKGDCOLOR"),
                              QStringLiteral("GROUPSPLIT"), QStringLiteral("GROUPSEQ")};
    const ResultSet rows = answer(columns, {{QStringLiteral("N1"), 1, QString(), QStringLiteral("Y"), 1},
                                            {QStringLiteral("S2"), 2, QStringLiteral("0,0,255"), QStringLiteral("Y"), 2}});
    QString path = dir.filePath(QStringLiteral("groups.xls"));
    // The result 3 matches the number of sheets, N1, S2 and OVERALL, not the two rows passed in.
    EXPECT_EQ(ExportEXCEL(rows, path), 3);
    // The path is changed in place: a caller that asked for .xls must use the variable afterwards
    // to find the .xlsx file.
    EXPECT_EQ(path, dir.filePath(QStringLiteral("groups.xlsx")));
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("groups.xls"))));
    EXPECT_EQ(readXlsxSheetNames(path), (QStringList{QStringLiteral("N1"), QStringLiteral("S2"), QStringLiteral("OVERALL")}));
    // Sheets are numbered from 1 here, so 3 further down is OVERALL.
    const auto first = readXlsxCells(path, 1);
    EXPECT_EQ(first.value(QStringLiteral("A1")), QStringLiteral("group"));
    EXPECT_EQ(first.value(QStringLiteral("B1")), QStringLiteral("qty"));
    // The control columns leave no gap or heading behind: the sheet ends at column B.
    EXPECT_FALSE(first.contains(QStringLiteral("C1")));
    EXPECT_EQ(first.value(QStringLiteral("A2")), QStringLiteral("N1"));
    // The closing line sits two rows below the last data row: one row on N1 puts it in A4, two
    // rows on OVERALL in A5.
    EXPECT_TRUE(first.value(QStringLiteral("A4")).startsWith(QStringLiteral("Generate from ")));
    EXPECT_TRUE(first.value(QStringLiteral("A4")).endsWith(QStringLiteral(" By CLERK1")));
    const auto overall = readXlsxCells(path, 3);
    EXPECT_EQ(overall.value(QStringLiteral("A3")), QStringLiteral("S2"));
    EXPECT_EQ(overall.value(QStringLiteral("B3")), QStringLiteral("2"));
    EXPECT_TRUE(overall.value(QStringLiteral("A5")).startsWith(QStringLiteral("Generate from ")));

    // No rows: told, and no file.
    QString empty = dir.filePath(QStringLiteral("none.xlsx"));
    // The columns are present and only the rows are missing, so it is the row count that stops the
    // export.
    EXPECT_EQ(ExportEXCEL(answer(columns, {}), empty), 0);
    EXPECT_FALSE(QFile::exists(empty));
    EXPECT_TRUE(messages.texts().join(u'\n').contains(QStringLiteral("There is no data to export.")));
}

TEST_F(InterfaceFilesTest, NamesFromDataStayPlainFileNames)
{
    // Slashes, backslashes, colons, control characters and wildcards are dropped, as are leading
    // dots, while the dot before an extension stays. The name .. shrinks to an empty text, so a
    // caller has to expect an empty result. In the fifth input the bar ends the hex escape; a
    // letter such as b right after \x01 would be read as part of it.
    const struct
    {
        const char *given, *plain;
    } cases[] = {{"ASN_SO1.CSV", "ASN_SO1.CSV"}, {"../../etc/passwd", "etcpasswd"}, {"C:\\Windows\\x.csv", "CWindowsx.csv"},
                 {"..", ""},                     {"a\x01|b*?.csv", "ab.csv"},       {".hidden", "hidden"},
                 {"/abs/OUT1", "absOUT1"}};
    for (const auto &c : cases)
        EXPECT_EQ(exchange::safeFileName(QString::fromLatin1(c.given)), QString::fromLatin1(c.plain)) << c.given;
}

TEST_F(InterfaceFilesTest, ARelativeOrHostileExportNameIsWrittenInsideTheFolder)
{
    // One answer is queued for each of the two exports below.
    db.answer("barcode_receipt_get", {"a", "b"}, {{"1", "2"}});
    db.answer("barcode_receipt_get", {"a", "b"}, {{"1", "2"}});
    // The test does not create OUT itself; the export has to make it.
    const QString folder = dir.filePath(QStringLiteral("OUT"));
    // The second lands beside the first, never over it.
    const std::pair<const char *, const char *> cases[] = {{"../../escape.csv", "escape.csv"},
                                                           {"..\\..\\escape.csv", "escape_2.csv"}};
    // The order matters: the second name reduces to the same escape.csv, and gets _2 only because
    // the first file is already there.
    for (const auto &[given, written] : cases) {
        QString name = QString::fromLatin1(given);
        ASSERT_TRUE(ExportGeneric(QStringLiteral("barcode_receipt_get N'ACME'"), name, false, folder)) << given;
        // The name is also an output: it goes in as a bare or relative name and comes back as the
        // full path of the file written.
        EXPECT_EQ(name, QDir(folder).filePath(QString::fromLatin1(written))) << given;
    }
    // Looks in the folder directly above OUT, where a name that kept one step upwards would have
    // landed.
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("escape.csv"))));
}

TEST_F(InterfaceFilesTest, TheViewerGetsTheFileAsItsOneArgument)
{
    QString program;
    QStringList arguments;
    // Replaces the real program start with a recorder. Returning true reports a successful start,
    // and nothing is launched.
    exchange::setProgramStarter([&](const QString &p, const QStringList &a) {
        program = p;
        arguments = a;
        return true;
    });
    // The blanks, semicolon and $( ) would be split or run by a shell, so one unchanged argument
    // shows that no command line is put together. The file is created because a missing one is
    // refused.
    const QString hostile = dir.filePath(QStringLiteral("a; rm -rf x $(id).txt"));
    QFile f(hostile);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    // The configuration query returns no rows, so the non-empty program below shows that a viewer
    // is chosen without a configured one.
    db.answer("get_system_config", {"Cfg_Code", "cfg_value"}, {});
    EXPECT_TRUE(Open_In_Notepad(hostile));
    EXPECT_FALSE(program.isEmpty());
    // The expected path is the canonical one, with links resolved, so the test also holds where
    // the temporary folder is reached through a link.
    EXPECT_EQ(arguments, QStringList{QFileInfo(hostile).canonicalFilePath()});

    // A missing file, or one outside the base folder, starts nothing.
    program.clear();
    EXPECT_FALSE(Open_In_Notepad(dir.filePath(QStringLiteral("missing.txt"))));
    EXPECT_FALSE(Open_In_Notepad(QStringLiteral("../../etc/passwd"), dir.path()));
    EXPECT_TRUE(program.isEmpty());
    // The recorder refers to local variables of this test, so it must be removed before they go
    // out of scope.
    exchange::setProgramStarter({});
}
