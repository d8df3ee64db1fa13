/*
 * Takes report jobs from template to finished pages or files against a recording database that
 * returns prepared rows and keeps the calls it receives. A job is opened and logged on, then given
 * parameters and formulas, then started; after that its document can be examined or exported.
 * Checks look at the recorded call texts, the position and text of drawn items, and exported files
 * read back through helpers. The procedure check has to be answered before a start can reach the
 * report's own data.
 */
#include "OutputTestSupport.h"

#include "core/Session.h"
#include "core/ValueHelpers.h"
#include "output/ReportBarcode.h"
#include "output/ReportDocument.h"
#include "output/ReportJob.h"
#include "support/RecordingDatabase.h"

#include <QDir>
#include <QFile>
#include <QLocale>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <zint.h>

using namespace wms;
using wms::test::RecordingDatabase;

namespace {

// Keeps the order in which the items were drawn, which the totals check relies on to find an
// amount right after its label. The page index starts at zero.
QStringList pageTexts(const ReportDocument &document, int page)
{
    QStringList texts;
    for (const ReportDrawItem &item : document.pages.at(page).items)
        if (item.kind == ReportDrawItem::Text && !item.text.isEmpty())
            texts << item.text;
    return texts;
}

// Joins the pages in order without removing repeats, so a group header printed again on a later
// page is counted again.
QStringList allTexts(const ReportDocument &document)
{
    QStringList texts;
    for (int p = 0; p < document.pageCount(); ++p)
        texts += pageTexts(document, p);
    return texts;
}

// Numbers the items from 1 within each warehouse, with quantity 1.5 times the number. For W1 and i
// = 2 the row is "W1", "W1-ITEM002", "Item 2 of W1", "3.00". Quantities are passed as text with
// two decimals, so the report has to turn them into numbers itself.
QList<QVariantList> stockRows(int perWarehouse, const QStringList &warehouses)
{
    QList<QVariantList> rows;
    for (const QString &w : warehouses)
        for (int i = 1; i <= perWarehouse; ++i)
            rows.append({w, QStringLiteral("%1-ITEM%2").arg(w).arg(i, 3, 10, QChar(u'0')),
                         QStringLiteral("Item %1 of %2").arg(i).arg(w), QString::number(i * 1.5, 'f', 2)});
    return rows;
}

// In the same order as the cells stockRows builds; change both together.
const QStringList kJobStockColumns = {QStringLiteral("warehouse"), QStringLiteral("item_no"), QStringLiteral("description"),
                                   QStringLiteral("qty")};

class ReportJobTest : public ::testing::Test
{
protected:
    // Runs before each test on a fresh fixture. A failed assertion here keeps the test body from
    // running.
    void SetUp() override
    {
        Program().Short_Date_Format = QStringLiteral("dd/MM/yyyy");
        ASSERT_TRUE(folder.isValid());
        allowProcedures(db);
    }

    // A job asks this check before it reads data, and status 0 lets it go on. Static and given its
    // target, so that tests with a database of their own can prepare it the same way.
    static void allowProcedures(RecordingDatabase &target)
    {
        target.answer(QStringLiteral("procedure_allowed_check"),
              {QStringLiteral("SQLstatus"), QStringLiteral("sqlmsg"), QStringLiteral("sqlmsg2"), QStringLiteral("proc_name")},
              QList<QVariantList>{{0, QString(), QString(), QStringLiteral("rpt_test_stock")}});
    }

    // Stops at the first step that fails, which leaves that step's error in the job for the caller
    // to print. Parameters and formulas are set afterwards, before start.
    bool openStock(ReportJob &job)
    {
        return job.open(QDir(wms::test::testTemplates()).filePath(QStringLiteral("stock.rpt"))) && job.logOn(&db);
    }

    RecordingDatabase db;
    // Exports go here; the folder and what is in it are removed when the fixture is destroyed.
    QTemporaryDir folder;
};

TEST_F(ReportJobTest, ReadsItsRowsThroughOneCallTextWithTheParameters)
{
    db.answer(QStringLiteral("rpt_test_stock"), kJobStockColumns, stockRows(2, {QStringLiteral("W1")}));
    ReportJob job;
    ASSERT_TRUE(openStock(job)) << job.errorText().toStdString();
    EXPECT_EQ(job.parameterCount(), 3);
    // A hostile client text stays one text literal.
    ASSERT_TRUE(job.addParameterValue(0, QStringLiteral("AC'ME'); drop table x; --")));
    // Entered as ISO text, but expected in the call as a date literal, {d '2026-02-01'}.
    ASSERT_TRUE(job.addParameterValue(1, QStringLiteral("2026-02-01")));
    ASSERT_TRUE(job.start()) << job.errorText().toStdString();
    ASSERT_EQ(db.callsTo(QStringLiteral("rpt_test_stock")).size(), 1);
    // Both quotes in the client text are doubled, so AC'ME' becomes AC''ME'' and the rest stays
    // inside the N'...' literal. The third parameter was never given a value and travels as 0. The
    // procedure check came earlier, so the report's own call is the last one.
    EXPECT_EQ(db.calls().last().toStdString(), "rpt_test_stock  N'AC''ME''); drop table x; --',  {d '2026-02-01'}, 0");
    EXPECT_TRUE(db.refused().isEmpty());
}

TEST_F(ReportJobTest, ANumberParameterTypedOnAGermanWorkstationTravelsAsAnExactLiteral)
{
    // The separators are shared by the whole program, so they must be put back or later tests
    // would read numbers the German way.
    loadLocaleSeparators(QLocale(QLocale::German, QLocale::Germany));
    struct Restore
    {
        // A destructor does this because a failing ASSERT returns from the test at once and would
        // skip a plain call at the end.
        ~Restore() { loadLocaleSeparators(); }
    } restore;
    const struct
    {
        // In "1.234,5" the point groups thousands and is dropped, and the comma becomes the
        // decimal point: 1234.5. The last case has 21 digits, more than a double can hold, so it
        // fails if the value passes through floating point on its way.
        const char *typed, *literal;
    } cases[] = {{"1.234,5", "1234.5"}, {"0,1", "0.1"}, {"-2,75", "-2.75"}, {"123456789012,123456789", "123456789012.123456789"}};
    for (const auto &c : cases) {
        // A new database for each case, so the last recorded call belongs to the case at hand.
        RecordingDatabase calls;
        allowProcedures(calls);
        calls.answer(QStringLiteral("rpt_test_stock"), kJobStockColumns, stockRows(1, {QStringLiteral("W1")}));
        ReportJob job;
        ASSERT_TRUE(job.open(QDir(wms::test::testTemplates()).filePath(QStringLiteral("stock.rpt"))) && job.logOn(&calls));
        ASSERT_TRUE(job.addParameterValue(0, QStringLiteral("ACME")));
        ASSERT_TRUE(job.addParameterValue(2, QString::fromLatin1(c.typed)));
        ASSERT_TRUE(job.start()) << job.errorText().toStdString();
        ASSERT_FALSE(calls.calls().isEmpty());
        // The number is the last argument. Matching the separator as well makes sure the whole
        // literal is compared: "0.1" alone would also match the end of "10.1".
        EXPECT_TRUE(calls.calls().last().endsWith(QStringLiteral(", ") + QString::fromLatin1(c.literal))) << calls.calls().last().toStdString();
    }
}

TEST_F(ReportJobTest, LaysOutTitleGroupsTotalsAndPageNumbers)
{
    // Sixty rows in each of two warehouses are enough to run over a page, which the repeated
    // headers and page numbers need.
    db.answer(QStringLiteral("rpt_test_stock"), kJobStockColumns, stockRows(60, {QStringLiteral("W1"), QStringLiteral("W2")}));
    ReportJob job;
    ASSERT_TRUE(openStock(job));
    // A formula's text is parsed, so plain text has to be quoted first; the bare apostrophe in
    // O'Brien would otherwise open a string.
    ASSERT_TRUE(job.setFormula(QStringLiteral("gTitle"), ReportExpression::quoteText(QStringLiteral("O'Brien Logistics"))));
    ASSERT_TRUE(job.setFormula(QStringLiteral("SubTitle"), ReportExpression::quoteText(QStringLiteral("Stock"))));
    ASSERT_TRUE(job.addParameterValue(0, QStringLiteral("ACME")));
    ASSERT_TRUE(job.start()) << job.errorText().toStdString();
    const ReportDocument &doc = *job.document();
    ASSERT_GE(doc.pageCount(), 2);
    const QStringList first = pageTexts(doc, 0);
    EXPECT_TRUE(first.contains(QStringLiteral("O'Brien Logistics")));
    EXPECT_TRUE(first.contains(QStringLiteral("Stock From 01/01/2026 ACME")));
    EXPECT_TRUE(first.contains(QStringLiteral("Warehouse W1")));
    // One arg call fills both %1 markers, giving for example "Page 3 of 3".
    const QString lastPage = QStringLiteral("Page %1 of %1").arg(doc.pageCount());
    for (int p = 0; p < doc.pageCount(); ++p) {
        const QStringList texts = pageTexts(doc, p);
        EXPECT_TRUE(texts.contains(QStringLiteral("Item"))) << "page header on page " << p + 1;
        // The total has to be right on the first page as well, although it is known only once the
        // last page has been laid out.
        EXPECT_TRUE(texts.contains(QStringLiteral("Page %1 of %2").arg(p + 1).arg(doc.pageCount())));
    }
    EXPECT_TRUE(pageTexts(doc, doc.pageCount() - 1).contains(lastPage));
    // Group W1 runs onto page two, where its header is repeated.
    const QStringList all = allTexts(doc);
    EXPECT_EQ(all.count(QStringLiteral("Total W1")), 1);
    EXPECT_EQ(all.count(QStringLiteral("Total W2")), 1);
    EXPECT_GE(all.count(QStringLiteral("Warehouse W1")), 2);
    // 1.5 + 3 + ... + 90 = 2745 per warehouse
    const int totalW1 = int(all.indexOf(QStringLiteral("Total W1")));
    // The amount is drawn straight after its label, so it is the next text in the list.
    EXPECT_EQ(all.at(totalW1 + 1), QStringLiteral("2,745.00"));
    EXPECT_TRUE(all.contains(QStringLiteral("Grand total (120 lines)")));
    // Both groups together: 2 * 2745 = 5490, printed with a thousands separator.
    EXPECT_TRUE(all.contains(QStringLiteral("5,490.00")));
}

TEST_F(ReportJobTest, ARowGrowsForALongDescription)
{
    QList<QVariantList> rows = stockRows(2, {QStringLiteral("W1")});
    // Replaces the description in the first row, so that the second row shows how far it was
    // pushed down.
    rows[0][2] = QStringLiteral("A very long description that cannot stand on one line of eighty millimetres "
                                "and so wraps onto three or four lines of the printed report");
    db.answer(QStringLiteral("rpt_test_stock"), kJobStockColumns, rows);
    ReportJob job;
    ASSERT_TRUE(openStock(job));
    ASSERT_TRUE(job.start());
    const ReportDocument &doc = *job.document();
    // -1 stands for "not found". The assertion below catches a missing first row, and a missing
    // second row makes the difference negative, which fails too.
    double firstTop = -1, secondTop = -1;
    for (const ReportDrawItem &item : doc.pages.at(0).items) {
        if (item.text == QStringLiteral("W1-ITEM001"))
            firstTop = item.rect.top();
        if (item.text == QStringLiteral("W1-ITEM002"))
            secondTop = item.rect.top();
    }
    ASSERT_GT(firstTop, 0);
    EXPECT_GT(secondTop - firstTop, 9.0) << "the second row starts below the wrapped lines";
}

TEST_F(ReportJobTest, FailsClearlyWhenTheDataLacksAColumnOrTheCallFails)
{
    // The call succeeds but two columns the template uses are absent. Start has to fail with their
    // names rather than print empty cells.
    db.answer(QStringLiteral("rpt_test_stock"), {QStringLiteral("warehouse"), QStringLiteral("item_no")},
              QList<QVariantList>{{QStringLiteral("W1"), QStringLiteral("A")}});
    ReportJob job;
    ASSERT_TRUE(openStock(job));
    EXPECT_FALSE(job.start());
    EXPECT_EQ(job.errorCode(), ReportJob::LayoutFailed);
    EXPECT_TRUE(job.errorText().contains(QStringLiteral("description, qty"))) << job.errorText().toStdString();

    // The same job is logged on to another database and started again, so the second failure must
    // replace the error code and text of the first.
    RecordingDatabase failing;
    allowProcedures(failing);
    DbError error;
    error.number = 42;
    error.description = QStringLiteral("function rpt_test_stock does not exist");
    failing.fail(QStringLiteral("rpt_test_stock"), error);
    ASSERT_TRUE(job.logOn(&failing));
    // The database's own description must come through in the job's error text, so that the user
    // can see what went wrong.
    EXPECT_FALSE(job.start());
    EXPECT_EQ(job.errorCode(), ReportJob::DataFailed);
    EXPECT_TRUE(job.errorText().contains(QStringLiteral("does not exist")));
}

TEST_F(ReportJobTest, RefusesAParameterTheTemplateDoesNotHave)
{
    ReportJob job;
    ASSERT_TRUE(openStock(job));
    // Indexes start at zero and the template has three parameters, so 3 is the first one past the
    // end and -1 lies before the start.
    EXPECT_FALSE(job.addParameterValue(3, QStringLiteral("x")));
    EXPECT_EQ(job.errorCode(), ReportJob::NoSuchParameter);
    EXPECT_FALSE(job.addParameterValue(-1, QStringLiteral("x")));
}

TEST_F(ReportJobTest, WillNotStartWithoutAnOpenConnection)
{
    ReportJob job;
    // Opening the template needs no database; the connection first matters at logOn.
    ASSERT_TRUE(job.open(QDir(wms::test::testTemplates()).filePath(QStringLiteral("stock.rpt"))));
    db.setOpen(false);
    EXPECT_FALSE(job.logOn(&db));
    EXPECT_EQ(job.errorCode(), ReportJob::NotLoggedOn);
    // A refused logOn leaves the job without a connection, so a later start must fail as well.
    EXPECT_FALSE(job.start());
}

TEST_F(ReportJobTest, ExportsAPdfWhoseTextHoldsTheReport)
{
    db.answer(QStringLiteral("rpt_test_stock"), kJobStockColumns, stockRows(3, {QStringLiteral("W1")}));
    ReportJob job;
    ASSERT_TRUE(openStock(job));
    ASSERT_TRUE(job.setFormula(QStringLiteral("gTitle"), ReportExpression::quoteText(QStringLiteral("Vantrel Logistics"))));
    ASSERT_TRUE(job.start());
    // The capital suffix checks that the format is chosen without regard to letter case.
    const QString pdf = folder.filePath(QStringLiteral("stock.PDF"));
    ASSERT_TRUE(job.exportToFile(pdf)) << job.errorText().toStdString();
    const QString text = wms::test::pdfText(pdf);
    EXPECT_TRUE(text.contains(QStringLiteral("Vantrel Logistics"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("W1-ITEM003")));
    EXPECT_TRUE(text.contains(QStringLiteral("Grand total (3 lines)")));
    EXPECT_TRUE(text.contains(QStringLiteral("Page 1 of 1")));
    EXPECT_EQ(wms::test::pdfPageCount(pdf), 1);
}

TEST_F(ReportJobTest, ExportsASpreadsheetThatReadsBack)
{
    db.answer(QStringLiteral("rpt_test_stock"), kJobStockColumns, stockRows(3, {QStringLiteral("W1")}));
    ReportJob job;
    ASSERT_TRUE(openStock(job));
    ASSERT_TRUE(job.setFormula(QStringLiteral("gTitle"), ReportExpression::quoteText(QStringLiteral("Vantrel Logistics"))));
    ASSERT_TRUE(job.start());
    const QString xls = folder.filePath(QStringLiteral("stock.xls"));
    ASSERT_TRUE(job.exportToFile(xls)) << job.errorText().toStdString();
    // The ".part" name must be gone after a successful export, leaving just the finished file.
    EXPECT_FALSE(QFile::exists(xls + QStringLiteral(".part")));
    const QMap<QString, QString> cells = wms::test::readXlsxCells(xls);
    // Rows: title, subtitle, column titles, group header, three lines, group total, grand total.
    EXPECT_EQ(cells.value(QStringLiteral("A1")), QStringLiteral("Vantrel Logistics"));
    EXPECT_EQ(cells.value(QStringLiteral("A3")), QStringLiteral("Item"));
    EXPECT_EQ(cells.value(QStringLiteral("B3")), QStringLiteral("Description"));
    EXPECT_EQ(cells.value(QStringLiteral("C3")), QStringLiteral("Qty"));
    EXPECT_EQ(cells.value(QStringLiteral("A4")), QStringLiteral("Warehouse W1"));
    EXPECT_EQ(cells.value(QStringLiteral("A5")), QStringLiteral("W1-ITEM001"));
    EXPECT_EQ(cells.value(QStringLiteral("C5")).toDouble(), 1.5) << "a number stays a number";
    // The third line: 3 * 1.5 = 4.5. With it the group total in C8 is 1.5 + 3 + 4.5 = 9.
    EXPECT_EQ(cells.value(QStringLiteral("C7")).toDouble(), 4.5);
    EXPECT_EQ(cells.value(QStringLiteral("B8")), QStringLiteral("Total W1"));
    EXPECT_EQ(cells.value(QStringLiteral("C8")).toDouble(), 9.0);
}

TEST_F(ReportJobTest, AFailedExportLeavesNoFile)
{
    db.answer(QStringLiteral("rpt_test_stock"), kJobStockColumns, stockRows(1, {QStringLiteral("W1")}));
    ReportJob job;
    ASSERT_TRUE(openStock(job));
    ASSERT_TRUE(job.start());
    // The folder in the path does not exist, and the export has to fail instead of creating it.
    // Both formats are tried, since each must report the failure the same way.
    for (const QString &name : {QStringLiteral("missing/dir/a.pdf"), QStringLiteral("missing/dir/a.xls")}) {
        const QString path = folder.filePath(name);
        EXPECT_FALSE(job.exportToFile(path));
        EXPECT_EQ(job.errorCode(), ReportJob::ExportFailed);
        EXPECT_FALSE(QFile::exists(path));
    }
    // An unknown suffix gets an error code of its own, so a caller can tell a wrong format from a
    // file that could not be written.
    EXPECT_FALSE(job.exportToFile(folder.filePath(QStringLiteral("a.txt"))));
    EXPECT_EQ(job.errorCode(), ReportJob::BadExportFormat);
}

TEST_F(ReportJobTest, SubReportsReadTheirRowsPerMainRow)
{
    db.answer(QStringLiteral("rpt_test_orders"), {QStringLiteral("order_no")},
              QList<QVariantList>{{QStringLiteral("SO1")}, {QStringLiteral("SO2")}});
    db.answer(QStringLiteral("rpt_test_order_lines"), {QStringLiteral("line_no"), QStringLiteral("item_no")},
              QList<QVariantList>{{1, QStringLiteral("A")}, {2, QStringLiteral("B")}});
    ReportJob job;
    ASSERT_TRUE(job.open(QDir(wms::test::testTemplates()).filePath(QStringLiteral("orders.rpt"))));
    // Read from the template, so the names are there before the job is logged on or started.
    EXPECT_EQ(job.subreportNames(), QStringList{QStringLiteral("order-lines.rpt")});
    ASSERT_TRUE(job.logOn(&db));
    ASSERT_TRUE(job.start()) << job.errorText().toStdString();
    // One call per main row, in row order, with that row's order number as the text argument.
    EXPECT_EQ(db.callsTo(QStringLiteral("rpt_test_order_lines")),
              (QStringList{QStringLiteral("rpt_test_order_lines  N'SO1'"), QStringLiteral("rpt_test_order_lines  N'SO2'")}));
    const QStringList texts = allTexts(*job.document());
    for (const char *expected : {"Order SO1", "SO1/1", "SO1/2", "Order SO2", "SO2/2", "2 lines"})
        EXPECT_TRUE(texts.contains(QString::fromUtf8(expected))) << expected;
    // The lines stand below their order.
    const QList<ReportDrawItem> &items = job.document()->pages.at(0).items;
    // If "SO2/1" is not on the first page, line21 stays 0 and the comparison fails.
    double order2 = 0, line21 = 0;
    for (const ReportDrawItem &item : items) {
        if (item.text == QStringLiteral("Order SO2"))
            order2 = item.rect.top();
        if (item.text == QStringLiteral("SO2/1"))
            line21 = item.rect.top();
    }
    EXPECT_GT(line21, order2);
}

TEST_F(ReportJobTest, ManySubReportRowsFlowOntoFurtherPages)
{
    db.answer(QStringLiteral("rpt_test_orders"), {QStringLiteral("order_no")}, QList<QVariantList>{{QStringLiteral("SO1")}});
    QList<QVariantList> lines;
    // Eighty lines under a single order do not fit on one page, so the subreport itself has to
    // break and carry on.
    for (int i = 1; i <= 80; ++i)
        lines.append({i, QStringLiteral("ITEM%1").arg(i)});
    db.answer(QStringLiteral("rpt_test_order_lines"), {QStringLiteral("line_no"), QStringLiteral("item_no")}, lines);
    ReportJob job;
    ASSERT_TRUE(job.open(QDir(wms::test::testTemplates()).filePath(QStringLiteral("orders.rpt"))) && job.logOn(&db));
    ASSERT_TRUE(job.start()) << job.errorText().toStdString();
    const ReportDocument &doc = *job.document();
    ASSERT_GE(doc.pageCount(), 2);
    EXPECT_TRUE(allTexts(doc).contains(QStringLiteral("SO1/80")));
    EXPECT_TRUE(pageTexts(doc, 1).contains(QStringLiteral("Page 2")));
    // Nothing is drawn into the page footer.
    const double footerTop = doc.paperSize().height() - 8 - 6;
    for (int p = 0; p < doc.pageCount(); ++p) {
        for (const ReportDrawItem &item : doc.pages.at(p).items) {
            // Measures the subreport lines alone; the footer's own page number would rightly lie
            // below the limit.
            if (item.text.startsWith(QStringLiteral("SO1/"))) {
                // The small allowance absorbs rounding in the added-up positions.
                EXPECT_LE(item.rect.bottom(), footerTop + 0.01) << item.text.toStdString();
            }
        }
    }
}

TEST_F(ReportJobTest, LabelsPrintInColumnsWithBarcodesThatScan)
{
    QList<QVariantList> rows;
    for (int i = 1; i <= 5; ++i)
        rows.append({QStringLiteral("00000123%1").arg(i)});
    db.answer(QStringLiteral("rpt_test_labels"), {QStringLiteral("pallet_id")}, rows);
    ReportJob job;
    ASSERT_TRUE(job.open(QDir(wms::test::testTemplates()).filePath(QStringLiteral("labels.rpt"))) && job.logOn(&db));
    ASSERT_TRUE(job.start()) << job.errorText().toStdString();
    const ReportDocument &doc = *job.document();
    // Four labels fill a page, so the fifth must start a second one.
    ASSERT_EQ(doc.pageCount(), 2) << "two rows of two labels on a 100 mm sheet";
    // Second label of a row sits in the right-hand column.
    QList<double> lefts;
    for (const ReportDrawItem &item : doc.pages.at(0).items)
        if (item.kind == ReportDrawItem::Barcode)
            lefts << item.rect.left();
    ASSERT_EQ(lefts.size(), 4);
    // Labels run across before they run down, so the first two barcodes share a row and lie one
    // column width apart.
    EXPECT_NEAR(lefts.at(1) - lefts.at(0), 105.0, 0.01);

    const QString pdf = folder.filePath(QStringLiteral("labels.pdf"));
    ASSERT_TRUE(job.exportToFile(pdf));
    // Page numbers start at 1 for this helper, unlike the page index of the document. The codes
    // are sorted because the order in which a decoder finds them does not matter.
    QStringList codes = wms::test::decodePdfBarcodes(pdf, 1);
    codes.sort();
    EXPECT_EQ(codes, (QStringList{QStringLiteral("000001231"), QStringLiteral("000001232"), QStringLiteral("000001233"),
                                  QStringLiteral("000001234")}));
    EXPECT_EQ(wms::test::decodePdfBarcodes(pdf, 2), QStringList{QStringLiteral("000001235")});
}

// Sends each text through encoding, drawing and decoding, so what is compared is what a reader
// gets from the bars and not what the encoder was given.
TEST(ReportBarcode, EncodesWhatScannersRead)
{
    struct Case
    {
        int symbology;
        const char *data;
        const char *humanText; // the line the layout prints under the bars
    };
    // Code 39 prints the asterisks that mark its start and stop, yet they are not part of the
    // decoded data. The QR code has no line of text. The thirteen digits end in their check digit:
    // the first twelve, weighted 1 and 3 in turn, add up to 89, and 1 more makes 90.
    const Case cases[] = {{BARCODE_CODE128, "P0001234560", "P0001234560"},
                          {BARCODE_CODE39, "LOC-A01", "*LOC-A01*"},
                          {BARCODE_QRCODE, "SO12345|C001", ""},
                          {BARCODE_EANX, "4006381333931", "4006381333931"},
                          {BARCODE_CODE128, "#WAYBILLIDW0M8Q4X6K2W0M8Q4X6K2W0M8Q4X6K2W0M8Q4X6K2W0M8Q4X6K2",
                           "#WAYBILLIDW0M8Q4X6K2W0M8Q4X6K2W0M8Q4X6K2W0M8Q4X6K2W0M8Q4X6K2"}};
    for (const Case &c : cases) {
        QString error;
        const ReportBarcode code = ReportBarcode::encode(c.symbology, QString::fromUtf8(c.data), true, &error);
        ASSERT_FALSE(code.isNull()) << c.data << ": " << error.toStdString();
        EXPECT_EQ(code.humanText(), QString::fromUtf8(c.humanText)) << c.data;
        const QStringList read = wms::test::decodeBarcodes(code.toImage(4));
        EXPECT_EQ(read, QStringList{QString::fromUtf8(c.data)}) << c.data;
        // Without the text option the bars are still encoded, but the readable line must be empty.
        EXPECT_TRUE(ReportBarcode::encode(c.symbology, QString::fromUtf8(c.data), false).humanText().isEmpty()) << c.data;
    }
    QString error;
    // This symbology takes digits, so letters give a null barcode and a reason.
    EXPECT_TRUE(ReportBarcode::encode(BARCODE_EANX, QStringLiteral("ABC"), true, &error).isNull());
    EXPECT_FALSE(error.isEmpty());
}

} // namespace

// The job asks the database whether reports may call the template's procedure, and a negative
// status has to stop it before any data is read. The second half runs the same template with the
// check answered by 0.
TEST_F(ReportJobTest, RunsATemplateProcedureOnlyWhenReportsMayCallIt)
{
    RecordingDatabase refusing;
    refusing.answer(QStringLiteral("procedure_allowed_check"),
                    {QStringLiteral("SQLstatus"), QStringLiteral("sqlmsg"), QStringLiteral("sqlmsg2"), QStringLiteral("proc_name")},
                    QList<QVariantList>{{-3, QStringLiteral("Error! Procedure not allowed."), QStringLiteral("rpt_test_stock"),
                                         QVariant()}});
    // Rows are prepared although they must not be fetched: the empty call list below then shows
    // that the refusal stopped the job, not a lack of data.
    refusing.answer(QStringLiteral("rpt_test_stock"), kJobStockColumns, stockRows(2, {QStringLiteral("W1")}));
    ReportJob refused;
    ASSERT_TRUE(refused.open(QDir(wms::test::testTemplates()).filePath(QStringLiteral("stock.rpt"))) && refused.logOn(&refusing));
    EXPECT_FALSE(refused.start());
    EXPECT_EQ(refused.errorCode(), ReportJob::ProcedureNotAllowed);
    EXPECT_TRUE(refused.errorText().contains(QStringLiteral("rpt_test_stock"))) << refused.errorText().toStdString();
    EXPECT_TRUE(refusing.callsTo(QStringLiteral("rpt_test_stock")).isEmpty());
    ASSERT_EQ(refusing.callsTo(QStringLiteral("procedure_allowed_check")).size(), 1);
    // The check receives the kind of caller, REPORT, and the procedure name, both as text
    // literals.
    EXPECT_EQ(refusing.callsTo(QStringLiteral("procedure_allowed_check")).first().toStdString(),
              "procedure_allowed_check  N'REPORT',  N'rpt_test_stock'");
    // A refused start leaves no document, so callers must test the pointer before using it.
    EXPECT_EQ(refused.document(), nullptr);

    db.answer(QStringLiteral("rpt_test_stock"), kJobStockColumns, stockRows(2, {QStringLiteral("W1")}));
    ReportJob listed;
    ASSERT_TRUE(openStock(listed));
    ASSERT_TRUE(listed.start()) << listed.errorText().toStdString();
    // A successful start makes one check and one data call for this template.
    EXPECT_EQ(db.callsTo(QStringLiteral("procedure_allowed_check")).size(), 1);
    EXPECT_EQ(db.callsTo(QStringLiteral("rpt_test_stock")).size(), 1);
    EXPECT_NE(listed.document(), nullptr);
}
