/*
 * Drives reports from template to finished file against a test database, and checks the stored
 * procedures that supply labels, printers and the report catalogue. A rendering test prepares
 * rows, gives a ReportClass a template name and numbered parameters, exports, and reads the file
 * back as text, page count, decoded barcodes or spreadsheet cells. The fixture installs its
 * session and database before it creates the report, and takes them down in the opposite order.
 * Calls through the fixture run as the signed-on user, while testDb's admin calls set up or read
 * rows directly. Expected figures rest on the seeded orders, stock and receipts, so a change to
 * the seed data has to be carried into them.
 */
#include "OutputTestSupport.h"

#include "core/Executor.h"
#include "core/Session.h"
#include "core/SqlDatabase.h"
#include "core/SqlValue.h"
#include "core/TypeCodes.h"
#include "output/ReportClass.h"
#include "output/ReportJob.h"
#include "output/ReportTemplate.h"
#include "support/ScriptedMessages.h"
#include "support/TestDatabase.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QLocale>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace wms;

namespace {

// Shared setup for these tests: a signed-on clerk, a temporary data folder, recorded messages and
// a new ReportClass for each test. The connection db and the admin access testDb are inherited
// from DatabaseTest.
class ReportDbTest : public wms::test::DatabaseTest
{
protected:
    void SetUp() override
    {
        // The base class goes first because db, used below, comes from it.
        DatabaseTest::SetUp();
        // A skip or a fatal failure in the base SetUp only returns from that function, so it has
        // to be looked for here. Without this check the lines below would go on with a database
        // that may not be there.
        if (IsSkipped() || HasFatalFailure())
            return;
        // A fatal assertion here leaves SetUp early and the test body does not run, so report may
        // still be null when TearDown is reached.
        ASSERT_TRUE(dataFolder.isValid());
        session.User_ID = QStringLiteral("CLERK1");
        session.ReportPath = wms::test::reportsFolder();
        session.DataPath = dataFolder.path();
        // Only the address is handed over: the session stays a member of the fixture and has to be
        // uninstalled before the fixture is destroyed.
        installSession(&session);
        installWorkingDatabase(db.get());
        // Procedures act for the signed-on user, not for a name in the call, so tests that need
        // another user sign on again and then return to CLERK1 where the rows must be the clerk's.
        ASSERT_TRUE(signOnAs(QStringLiteral("CLERK1"), QStringLiteral("WS01")));
        // Deliberately unlike the "dd MMM yyyy" form expected on printouts. The receipt note test
        // relies on the difference to show that this format does not reach the page.
        Program().Short_Date_Format = QStringLiteral("dd/MM/yyyy");
        // This state is reached through a free function rather than held by the fixture, so it is
        // emptied to keep a client set by one test out of the next.
        Report_Client().clear();
        report = std::make_unique<ReportClass>();
    }

    // Googletest calls this even when SetUp skipped or failed, so each step has to work with
    // nothing set up; resetting an empty unique_ptr does nothing.
    void TearDown() override
    {
        // The report goes while the session and database are still installed. Both pointers are
        // then cleared before the base class closes down and before the session member is
        // destroyed.
        report.reset();
        installWorkingDatabase(nullptr);
        installSession(nullptr);
        DatabaseTest::TearDown();
    }

    // Runs one statement as the signed-on user. A database error fails the test without stopping
    // it, and the caller gets an empty ResultSet, so tests check rowCount or a status column
    // before relying on rows. A procedure's own refusal is not an error here: it arrives as a row
    // with SQLstatus and sqlmsg.
    ResultSet call(const QString &text)
    {
        DbError error;
        auto rows = db->query(text, &error);
        EXPECT_TRUE(rows.has_value()) << text.toStdString() << ": " << error.description.toStdString();
        return rows.value_or(ResultSet());
    }

    // The folder and the files in it are deleted when the fixture is destroyed, so exports must be
    // read back within the test.
    QTemporaryDir dataFolder;
    SessionData session;
    // Collects the texts that would be shown to the user. The tests print them when an expected
    // file is missing, as they usually hold the reason.
    wms::test::ScriptedMessages messages;
    std::unique_ptr<ReportClass> report;
};

// Builds the call that adds or updates a label definition. The arguments are positional: eight
// leading values, seventeen Y/N flags and the user, 26 in all. The start value becomes the last
// number used, so "1200" makes 1201 the next label.
QString labelDefinition(const QString &client, const QString &label, const QString &start)
{
    Procedure_Call_Text text(QStringLiteral("update_label_utility"));
    text.arg(client, QStringLiteral("C")).arg(label, QStringLiteral("C")).arg(QString(), QStringLiteral("C"))
        .arg(start, QStringLiteral("N")).arg(QStringLiteral("V100"), QStringLiteral("C"))
        .arg(QStringLiteral("Valley Foods"), QStringLiteral("C")).arg(QStringLiteral("DC-NORTH"), QStringLiteral("C"))
        .arg(QStringLiteral("CUST9"), QStringLiteral("C"));
    // Only the second and the last flag are Y, which makes arguments 10 and 25 of the call.
    // LabelDefinitionsAreKeptPerClient reads Lot_No and pack_issue back as Y and Batch_No as N, so
    // a shifted argument shows up there.
    for (int flag = 0; flag < 17; ++flag)
        text.arg(flag == 1 || flag == 16 ? QStringLiteral("Y") : QStringLiteral("N"), QStringLiteral("C"));
    text.arg(QStringLiteral("CLERK1"), QStringLiteral("C"));
    return text;
}

// Builds the 30-argument call that generates labels for CLERK1. A start of "0" continues the
// definition's sequence, and another valid start is itself the first number. qty is the number of
// labels, while pack and issue decide what each one carries: with the defaults, 100 issued in
// packs of 40 gives three labels of 40, 40 and 20.
QString generateLabels(const QString &client, const QString &label, const QString &start, const QString &qty,
                       const QString &pack = QStringLiteral("40"), const QString &issue = QStringLiteral("100"))
{
    // Numbers travel as text with type code N, so a test can pass "-1" or "1.5" and see the
    // procedure refuse it. Empty strings keep the place of unused arguments; dropping one would
    // shift those after it.
    Procedure_Call_Text text(QStringLiteral("generate_label_user"));
    const auto c = QStringLiteral("C");
    const auto n = QStringLiteral("N");
    const auto d = QStringLiteral("DATE");
    text.arg(client, c).arg(label, c).arg(QStringLiteral("V100"), c).arg(QStringLiteral("Valley Foods"), c)
        .arg(QStringLiteral("CUST9"), c).arg(QStringLiteral("DC-NORTH"), c).arg(QStringLiteral("SKU-1"), c)
        .arg(QDate(2026, 5, 4), d).arg(QStringLiteral("LOT7"), c).arg(QString(), c).arg(QString(), d)
        .arg(QDate(2027, 1, 31), d).arg(QString(), c).arg(QString(), c).arg(QString(), c).arg(QStringLiteral("A"), c)
        .arg(QString(), c).arg(QString(), c).arg(start, n).arg(qty, n).arg(QString(), c).arg(QString(), c)
        .arg(QString(), c).arg(pack, n).arg(issue, n).arg(QString(), n).arg(QString(), n).arg(QString(), n)
        .arg(QStringLiteral("CTN"), c).arg(QStringLiteral("CLERK1"), c);
    return text;
}

TEST_F(ReportDbTest, AReportFromTheDatabaseRendersToAPdfWithTitleParametersAndRows)
{
    // The history records the signed-on user, whatever the call names.
    ASSERT_TRUE(signOnAs(QStringLiteral("CLERK2"), QStringLiteral("WS02")));
    // Although the call names CLERK1, the row is stored for CLERK2, who is signed on. That is why
    // "Receipt Note" must be missing from CLERK1's report further down.
    call(QStringLiteral("report_history_insert N'Receipt Note', NULL, NULL, N'CLERK1'"));
    ASSERT_TRUE(signOnAs(QStringLiteral("ADMIN"), QStringLiteral("WS00")));
    call(QStringLiteral("upd_config N'COMPANY', N'Company', N'Vantrel Logistics'"));
    // Back to CLERK1 before the next inserts, since the three runs counted below must belong to
    // this user.
    ASSERT_TRUE(signOnAs(QStringLiteral("CLERK1"), QStringLiteral("WS01")));
    // Stock List is recorded twice on purpose: the report must show two separate lines, not one
    // merged line.
    for (const char *name : {"Stock List", "Despatch Summary", "Stock List"})
        call(QStringLiteral("report_history_insert N'%1', N'LASER', N'WH1_LASER_FLOOR2', N'CLERK1'").arg(QLatin1String(name)));

    const QString today = QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"));
    report->reportName(QStringLiteral("Report History.rpt"));
    // From and to are the same day, so the range has to include both of its ends for today's runs
    // to appear.
    report->Parm_List(1, today);
    report->Parm_List(2, today);
    report->Parm_List(3, QStringLiteral("CLERK1"));
    // The name has no extension, and the result is read as a PDF. The variable is passed to the
    // export and then used for the checks, so they look at whatever name the export leaves in it.
    QString file = QStringLiteral("history");
    report->Export_Report(file);
    ASSERT_TRUE(QFile::exists(file)) << messages.texts().join(u'|').toStdString();
    const QString text = wms::test::pdfText(file);
    // The C locale gives English month names whatever the language of the machine running the
    // test.
    const QString shown = QLocale::c().toString(QDate::currentDate(), QStringLiteral("dd MMM yyyy"));
    EXPECT_TRUE(text.contains(QStringLiteral("Report History")));
    // QString::arg replaces both occurrences of %1, so one date fills the two ends of the range.
    EXPECT_TRUE(text.contains(QStringLiteral("From %1 to %1 - User CLERK1").arg(shown))) << text.toStdString();
    EXPECT_EQ(text.count(QStringLiteral("Stock List")), 2);
    EXPECT_TRUE(text.contains(QStringLiteral("Despatch Summary")));
    EXPECT_TRUE(text.contains(QStringLiteral("WH1_LASER_FLOOR2")));
    EXPECT_FALSE(text.contains(QStringLiteral("Receipt Note"))) << "another user's run";
    // Three runs, not four: the run that prints this page is not counted on it, yet it is the last
    // history row once the export has finished.
    EXPECT_TRUE(text.contains(QStringLiteral("3 runs by CLERK1")));
    // The run itself is in the history now.
    const ResultSet runs = call(QStringLiteral("rpt_report_history NULL, NULL, N'CLERK1'"));
    EXPECT_EQ(runs.text(runs.rowCount() - 1, u"report_name"), QStringLiteral("Report History.rpt"));
}

// Checks the totals and the client filter of the stock report on seeded stock alone; the test adds
// no rows, so seed changes alter the expected numbers.
TEST_F(ReportDbTest, TheStockReportTotalsTheClientsStock)
{
    report->reportName(QStringLiteral("Stock By Location.rpt"));
    report->Parm_List(1, QStringLiteral("ACME"));
    report->Parm_List(2, QString());
    QString file = QStringLiteral("stock");
    report->Export_Report(file);
    ASSERT_TRUE(QFile::exists(file)) << messages.texts().join(u'|').toStdString();
    const QString text = wms::test::pdfText(file);
    EXPECT_TRUE(text.contains(QStringLiteral("Client ACME"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Crunchy Oat Cereal 500g")));
    EXPECT_TRUE(text.contains(QStringLiteral("A000000001"))) << "pallet IDs as screens show them";
    EXPECT_FALSE(text.contains(QStringLiteral("USB-C-1M"))) << "another client's stock";
    // 480 + 480 + 60 + 360 + 40 + 120 + 8 on hand (40 and 120 of the closed receipt the tool
    // box reverses, 8 of juice on the pallet a relocation takes) and DEMO-PACK1's 24 + 12
    // picked on one pallet, 13 reserved (the two relocations' 5 and 8). Available is the free
    // stock in status AVAIL only: neither the picked 36 nor the 360 held for QA, 1,175.
    // The unit named once in the total's caption, the figures under their columns.
    static const QRegularExpression totals(QStringLiteral("Total WH01 \\(8 pallets\\) in EA\\s+1,584\\s+13\\s+1,175"));
    // The free stock adds up to 1,548, and the picked 36 bring the total to 1,584. Taking off the
    // picked 36, the 360 on QA hold and the 13 reserved leaves 1,175. The pattern accepts any run
    // of white space between figures because text taken from a PDF does not keep column spacing.
    EXPECT_TRUE(totals.match(text).hasMatch()) << text.toStdString();
}

TEST_F(ReportDbTest, ASpreadsheetExportReadsBack)
{
    report->reportName(QStringLiteral("Report Catalogue.rpt"));
    report->Parm_List(1, QStringLiteral("VANTREL REPORTS"));
    // The extension selects a spreadsheet instead of the PDF that a name without one produced in
    // the history test.
    QString file = QStringLiteral("catalogue.xls");
    report->Export_Report(file);
    ASSERT_TRUE(QFile::exists(file)) << messages.texts().join(u'|').toStdString();
    const QMap<QString, QString> cells = wms::test::readXlsxCells(file);
    const QStringList values = cells.values();
    // These look-ups match a whole cell, unlike the substring searches on PDF text, so "Report
    // History" and "Report History.rpt" are two separate checks.
    EXPECT_TRUE(values.contains(QStringLiteral("Report Catalogue - VANTREL REPORTS")));
    EXPECT_TRUE(values.contains(QStringLiteral("Report History")));
    EXPECT_TRUE(values.contains(QStringLiteral("Report History.rpt")));
    EXPECT_TRUE(values.contains(QStringLiteral("DATE FROM"))) << "the sub-report's rows too";
    // The pallet label report is listed under SYSTEM REPORTS, so finding it here would mean the
    // menu parameter did not filter the rows.
    EXPECT_FALSE(values.contains(QStringLiteral("SYSRPT - PALLET LABEL")));
}

TEST_F(ReportDbTest, APalletLabelsBarcodeScansAsThePalletId)
{
    // Sets the last number used to 1200, so the run below must begin at 1201.
    ASSERT_EQ(call(labelDefinition(QStringLiteral("ACME"), QStringLiteral("PALLET"), QStringLiteral("1200")))
                  .text(0, u"SQLstatus"),
              QStringLiteral("0"));
    // Start "0" continues the sequence, and three labels take the numbers 1201 to 1203.
    const ResultSet generated = call(generateLabels(QStringLiteral("ACME"), QStringLiteral("PALLET"), QStringLiteral("0"),
                                                    QStringLiteral("3")));
    ASSERT_EQ(generated.text(0, u"SQLstatus"), QStringLiteral("0")) << generated.text(0, u"sqlmsg").toStdString();
    EXPECT_EQ(generated.text(0, u"first_label"), QStringLiteral("1201"));

    report->reportName(QStringLiteral("Barcode Label - Pallet.rpt"));
    report->Subtitle(QStringLiteral(" "));
    report->Parm_List(1, QStringLiteral("CLERK1"));
    QString file = QStringLiteral("labels.pdf");
    report->Export_Report(file);
    ASSERT_TRUE(QFile::exists(file)) << messages.texts().join(u'|').toStdString();
    EXPECT_EQ(wms::test::pdfPageCount(file), 3);
    // Pallet IDs are padded to nine digits, so 1201 scans as 000001201. Pages count from 1 and
    // hold one label each, which puts 1203 on page 3.
    EXPECT_EQ(wms::test::decodePdfBarcodes(file, 1), QStringList{QStringLiteral("000001201")});
    EXPECT_EQ(wms::test::decodePdfBarcodes(file, 3), QStringList{QStringLiteral("000001203")});
    const QString text = wms::test::pdfText(file);
    // The quantities come from the defaults of generateLabels: 100 in packs of 40 leaves 20 for
    // the third label, so both "40 CTN" and "20 CTN" must be printed.
    for (const char *expected : {"000001201", "SKU-1", "LOT7", "31 Jan 2027", "Label 3 of 3", "40 CTN", "20 CTN", "DC-NORTH"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected << "\n" << text.toStdString();
}

// The despatch label of a picked order (as Sales Orders' Despatch Label
// prints it): one label per pallet with the order, the customer, the
// delivery address, what the pallet carries, and a barcode that a scanner
// reads as the pallet.
TEST_F(ReportDbTest, ThePickedOrdersDespatchLabelPrintsItsPalletWithABarcodeThatScans)
{
    report->reportName(QStringLiteral("Despatch Label.rpt"));
    report->Parm_List(1, QStringLiteral("ACME"));
    report->Parm_List(2, QStringLiteral("DEMO-PACK1"));
    report->Parm_List(3, QString());
    QString file = QStringLiteral("despatch.pdf");
    report->Export_Report(file);
    ASSERT_TRUE(QFile::exists(file)) << messages.texts().join(u'|').toStdString();
    EXPECT_EQ(wms::test::pdfPageCount(file), 1) << "one pallet, one label";
    const QString text = wms::test::pdfText(file);
    // The delivery date is read from the order instead of being written into the test, so the
    // check holds whatever date the seed data gives it.
    const auto order = testDb->adminQuery(
        QStringLiteral("select delivery_date from sales_order_master where client = 'ACME' and order_no = 'DEMO-PACK1'"));
    ASSERT_TRUE(order && order->rowCount() == 1);
    const QString delivery = QLocale::c().toString(order->value(0, u"delivery_date").toDate(), QStringLiteral("dd MMM yyyy"));
    for (const QString &expected : {QStringLiteral("DEMO-PACK1"), QStringLiteral("FAIRMART"), QStringLiteral("FairMart Supermarkets"),
                                    QStringLiteral("50 Jurong Gateway"), QStringLiteral("Singapore 608500"), QStringLiteral("PKDEMO1"),
                                    QStringLiteral("CEREAL-500"), QStringLiteral("JUICE-1L"), delivery})
        EXPECT_TRUE(text.contains(expected)) << expected.toStdString() << "\n" << text.toStdString();
    // The skip stands after the page and text checks, so those still run without the decoder, and
    // a failure among them still fails the test.
    if (QStandardPaths::findExecutable(QStringLiteral("zbarimg")).isEmpty())
        GTEST_SKIP() << "zbarimg is not installed (scripts/setup installs zbar-tools): the barcode is not decoded";
    EXPECT_EQ(wms::test::decodePdfBarcodes(file, 1), QStringList{QStringLiteral("PKDEMO1")});
}

// The variance alert of a works order confirmed short (as Warehouse Tasks
// previews it after the last task) lists each task confirmed other than
// planned: not a page of headings alone.
TEST_F(ReportDbTest, TheConfirmationVarianceAlertListsTheTasksConfirmedShort)
{
    // Task 2 was planned at 12, so confirming 10 gives the variance of -2 expected below. The row
    // is written directly, without going through the confirmation itself.
    ASSERT_TRUE(testDb->adminExec(QStringLiteral(
        "update works_order_task set qty_confirmed = 10, qty_lost = 2, reason_code = 'SHORT' "
        "where works_order_no = 'WO-DEMO-PACK1' and task_no = 2")));
    report->reportName(QStringLiteral("WO Confirmation Variance.rpt"));
    report->Parm_List(1, QStringLiteral("ACME"));
    report->Parm_List(2, QStringLiteral("WO-DEMO-PACK1"));
    QString file = QStringLiteral("variance.pdf");
    report->Export_Report(file);
    ASSERT_TRUE(QFile::exists(file)) << messages.texts().join(u'|').toStdString();
    const QString text = wms::test::pdfText(file);
    for (const char *expected : {"CONFIRMATION VARIANCE ALERT", "WO-DEMO-PACK1", "JUICE-1L", "12", "10", "-2", "SHORT"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected << "\n" << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("CEREAL-500"))) << "a task confirmed as planned is no variance";
}

// The sales order alerts print the order's lines concerned, not a page of
// headings alone: a release that left lines on back order or closed short
// (ordered against supplied), a pick confirmed short (planned against picked
// with the picker's reason), an order cancelled (its lines).
TEST_F(ReportDbTest, TheSalesOrderAlertsListTheLinesConcerned)
{
    ASSERT_TRUE(testDb->adminExec(QStringLiteral(
        "update sales_order_line set qty_allocated = 12 where client = 'ACME' and order_no = 'PLAN-0002' and line_no = 1;"
        "update sales_order_line set qty_allocated = 2, qty_backorder = 4 "
        " where client = 'ACME' and order_no = 'PLAN-0002' and line_no = 2;"
        "update works_order_task set qty_confirmed = 10, reason_code = 'DAMAGED', status = 'DONE' "
        " where works_order_no = 'WO-DEMO-PACK1' and task_no = 2;"
        "update sales_order_master set status = 'BACK ORDER' where client = 'ACME' and order_no = 'PLAN-0001'")));
    // The cancellation as the sales order screen makes it before it prints the alert.
    const ResultSet cancelled = call(Procedure_Call_Text(QStringLiteral("del_sales_order"))
                                          .arg(QStringLiteral("ACME"), TypeCode::C)
                                          .arg(QStringLiteral("FAIRMART"), TypeCode::C)
                                          .arg(QStringLiteral("PLAN-0001"), TypeCode::C)
                                          .arg(QStringLiteral("CLERK1"), TypeCode::C));
    // The procedure reports a refusal in its answer row, so a query without a database error is
    // not enough: the row must exist and its SQLstatus must be 0.
    ASSERT_EQ(cancelled.rowCount(), 1);
    ASSERT_EQ(cancelled.value(0, u"SQLstatus").toInt(), 0) << cancelled.value(0, u"sqlmsg").toString().toStdString();

    // Each case holds a template, its parameters in order, texts that must be printed and texts
    // that must not. The last case has nothing to exclude, since a cancelled order prints its
    // lines.
    const struct
    {
        const char *name;
        QStringList parameters;
        QStringList expected;
        QStringList absent;
    } cases[] = {
        {"SO Short Supplied Alert.rpt", {"ACME", "PLAN-0002"},
         {"SHORT SUPPLIED ALERT", "PLAN-0002", "JUICE-1L", "6", "2", "4"}, {"CEREAL-500"}},
        {"SO Short Picked Alert.rpt", {"ACME", "DEMO-PACK1"},
         {"SHORT PICKED ALERT", "DEMO-PACK1", "JUICE-1L", "12", "10", "DAMAGED"}, {"CEREAL-500"}},
        {"SO Cancelled Alert.rpt", {"ACME", "PLAN-0001", "NULL"},
         {"CANCELLED SALES ORDER ALERT", "PLAN-0001", "CEREAL-500", "24", "FAIRMART"}, {}},
    };
    for (const auto &c : cases) {
        // Names the template in failure output. A failed ASSERT inside the loop ends the whole
        // test, so later cases are then not run.
        SCOPED_TRACE(c.name);
        // Leaves only this case's messages to be printed if its file is missing.
        messages.clear();
        report->reportName(QString::fromLatin1(c.name));
        // The list counts from 0 and report parameters from 1. One ReportClass serves all the
        // cases, so name and parameters are set anew each time.
        for (int i = 0; i < c.parameters.size(); ++i)
            report->Parm_List(i + 1, c.parameters.at(i));
        QString file = QStringLiteral("alert.pdf");
        QFile::remove(file);
        report->Export_Report(file);
        ASSERT_TRUE(QFile::exists(file)) << messages.texts().join(u'|').toStdString();
        const QString text = wms::test::pdfText(file);
        for (const QString &expected : c.expected)
            EXPECT_TRUE(text.contains(expected)) << expected.toStdString() << "\n" << text.toStdString();
        for (const QString &absent : c.absent)
            EXPECT_FALSE(text.contains(absent)) << absent.toStdString() << " is no line concerned\n" << text.toStdString();
    }
}

// An order invoiced from the operations console prints as an invoice of its
// picked lines with their prices, not a page of headings alone.
TEST_F(ReportDbTest, AnOrderInvoicedFromTheConsolePrintsItsLines)
{
    // The console job is started as ADMIN, not as the clerk signed on by SetUp.
    ASSERT_TRUE(signOnAs(QStringLiteral("ADMIN"), QStringLiteral("WS00")));
    const ResultSet invoiced = call(Procedure_Call_Text(QStringLiteral("frmmanage2_start_job"))
                                        .arg(QStringLiteral("ADMIN"), TypeCode::C)
                                        .arg(QStringLiteral("MNGINVG"), TypeCode::C)
                                        .arg(QStringLiteral("ACME"), TypeCode::C)
                                        .arg(QStringLiteral("DEMO-PACK1"), TypeCode::C));
    ASSERT_EQ(invoiced.rowCount(), 1);
    ASSERT_EQ(invoiced.value(0, u"SQLstatus").toInt(), 0) << invoiced.text(0, u"sqlmsg").toStdString();
    // The invoice number is assigned by the job, so it is looked up by order. Casting the amount
    // to text lets it be compared exactly, without floating-point rounding.
    const auto invoice = testDb->adminQuery(QStringLiteral(
        "select invoice_no, amount::text as amount from invoice_master where client = 'ACME' and order_no = 'DEMO-PACK1'"));
    ASSERT_TRUE(invoice && invoice->rowCount() == 1);
    // The two lines come to 141.60 and 42.00, together 183.60; the same line amounts are looked
    // for on the printed page.
    EXPECT_EQ(invoice->text(0, u"amount"), QStringLiteral("183.60")) << "the sum of its lines";
    report->reportName(QStringLiteral("Invoice.rpt"));
    report->Parm_List(1, QStringLiteral("ACME"));
    report->Parm_List(2, invoice->text(0, u"invoice_no"));
    QString file = QStringLiteral("invoice.pdf");
    report->Export_Report(file);
    ASSERT_TRUE(QFile::exists(file)) << messages.texts().join(u'|').toStdString();
    const QString text = wms::test::pdfText(file);
    for (const char *expected : {"CEREAL-500", "JUICE-1L", "24", "12", "141.60", "42.00"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected << "\n" << text.toStdString();
}

// A report whose data answers no rows is not previewed, printed or written
// as a PDF of empty pages: the user is told there is nothing to print (a
// courier waybill of a delivery order without waybills, the despatch label
// of an order with nothing picked).
TEST_F(ReportDbTest, AReportWithoutRowsSaysThereIsNothingToPrint)
{
    const struct
    {
        const char *name;
        QStringList parameters;
    } cases[] = {
        {"waybill_fc.rpt", {"CLERK1", "ACME", "SO-NONE", "DO-NONE", ""}},
        {"Despatch Label.rpt", {"ACME", "SO-NONE", ""}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Needed because the check below looks at the beginning of the joined messages: a text
        // left from the first case would satisfy it for the second.
        messages.clear();
        report->reportName(QString::fromLatin1(c.name));
        for (int i = 0; i < c.parameters.size(); ++i)
            report->Parm_List(i + 1, c.parameters.at(i));
        QString file = QStringLiteral("empty.pdf");
        QFile::remove(file);
        report->Export_Report(file);
        EXPECT_FALSE(QFile::exists(file)) << "no PDF of empty pages";
        // Position 0 means the messages must begin with this sentence. If nothing was reported,
        // find returns npos and the check fails too.
        EXPECT_EQ(messages.texts().join(u'|').toStdString().find("There is nothing to print."), 0u)
            << messages.texts().join(u'|').toStdString();
    }
}

// Printouts show dates in the screens' one form: the receipt note's date and
// a line's expiry as "16 Dec 2026", not as the procedure once wrote them.
TEST_F(ReportDbTest, TheReceiptNotePrintsItsDatesInTheScreensForm)
{
    const auto receipt =
        testDb->adminQuery(QStringLiteral("select receipt_date from receipt_master where client = 'ACME' and receipt_no = 'RC00000001'"));
    ASSERT_TRUE(receipt && receipt->rowCount() == 1);
    // Taken from the database so that the same day can be looked for in two forms: the printed one
    // must be there and the dd/MM/yyyy one must not.
    const QDate date = receipt->value(0, u"receipt_date").toDate();
    ASSERT_TRUE(date.isValid());
    report->reportName(QStringLiteral("Goods Received Note.rpt"));
    report->Parm_List(1, QStringLiteral("ACME"));
    report->Parm_List(2, QStringLiteral("RC00000001"));
    QString file = QStringLiteral("grn.pdf");
    report->Export_Report(file);
    ASSERT_TRUE(QFile::exists(file)) << messages.texts().join(u'|').toStdString();
    const QString text = wms::test::pdfText(file);
    EXPECT_TRUE(text.contains(QStringLiteral("Date: ") + QLocale::c().toString(date, QStringLiteral("dd MMM yyyy"))))
        << text.toStdString();
    EXPECT_FALSE(text.contains(date.toString(QStringLiteral("dd/MM/yyyy")))) << text.toStdString();
}

// Covers refused requests first, then numbering. The order matters: the check for no labels after
// the refusals would fail if a valid run came before it.
TEST_F(ReportDbTest, LabelGenerationRefusesWhatItCannotPrint)
{
    // With the last number at 0, the first accepted run below starts at 1.
    call(labelDefinition(QStringLiteral("ACME"), QStringLiteral("PALLET"), QStringLiteral("0")));
    struct Case
    {
        QString label;
        QString start;
        QString qty;
        const char *message;
    };
    // An unknown label has its own message. A zero quantity, a negative start, a fractional
    // quantity and a quantity of 100000 share the other one, so the message alone does not tell
    // which rule was broken.
    const Case cases[] = {
        {QStringLiteral("NOSUCH"), QStringLiteral("0"), QStringLiteral("2"), "Error! Label definition not found."},
        {QStringLiteral("PALLET"), QStringLiteral("0"), QStringLiteral("0"), "Error! Invalid Barcode Label Request."},
        {QStringLiteral("PALLET"), QStringLiteral("-1"), QStringLiteral("5"), "Error! Invalid Barcode Label Request."},
        {QStringLiteral("PALLET"), QStringLiteral("0"), QStringLiteral("1.5"), "Error! Invalid Barcode Label Request."},
        {QStringLiteral("PALLET"), QStringLiteral("0"), QStringLiteral("100000"), "Error! Invalid Barcode Label Request."},
    };
    for (const Case &c : cases) {
        const ResultSet answer = call(generateLabels(QStringLiteral("ACME"), c.label, c.start, c.qty));
        EXPECT_EQ(answer.text(0, u"SQLstatus"), QStringLiteral("-1")) << c.qty.toStdString();
        EXPECT_EQ(answer.text(0, u"sqlmsg").toStdString(), c.message);
    }
    // None of the refused requests may leave labels behind for the user.
    EXPECT_EQ(call(QStringLiteral("label_user_get N'CLERK1'")).rowCount(), 0);
    // A start number reprints those numbers and leaves the sequence ahead of them.
    call(generateLabels(QStringLiteral("ACME"), QStringLiteral("PALLET"), QStringLiteral("0"), QStringLiteral("2")));
    // The run before used 1 and 2. Reprinting 1 must leave last_seq at 2, otherwise the next run
    // from "0" would give out number 2 again.
    call(generateLabels(QStringLiteral("ACME"), QStringLiteral("PALLET"), QStringLiteral("1"), QStringLiteral("1")));
    EXPECT_EQ(call(QStringLiteral("get_label_utility N'ACME', N'PALLET'")).text(0, u"last_seq"), QStringLiteral("2"));
    const ResultSet labels = call(QStringLiteral("label_user_get N'CLERK1'"));
    ASSERT_EQ(labels.rowCount(), 1) << "a run replaces the user's previous labels";
    EXPECT_EQ(labels.text(0, u"pallet_id"), QStringLiteral("000000001"));
    // Numbers past nine digits keep every digit: no two labels share an ID.
    call(generateLabels(QStringLiteral("ACME"), QStringLiteral("PALLET"), QStringLiteral("999999999"), QStringLiteral("2")));
    const ResultSet wide = call(QStringLiteral("label_user_get N'CLERK1'"));
    ASSERT_EQ(wide.rowCount(), 2);
    // Nine digits is a minimum width, not a limit: the number after 999999999 is printed with ten
    // digits instead of being cut.
    EXPECT_EQ(wide.text(0, u"pallet_id"), QStringLiteral("999999999"));
    EXPECT_EQ(wide.text(1, u"pallet_id"), QStringLiteral("1000000000"));
}

TEST_F(ReportDbTest, LabelDefinitionsAreKeptPerClient)
{
    // Added in lower case and then sent again in upper case, the definition must be updated, not
    // added a second time. The later start of 7 replaces 5, and the label type reads back as
    // CARTON.
    EXPECT_EQ(call(labelDefinition(QStringLiteral("acme"), QStringLiteral("carton"), QStringLiteral("5"))).text(0, u"sqlmsg"),
              QStringLiteral("Label definition added."));
    EXPECT_EQ(call(labelDefinition(QStringLiteral("ACME"), QStringLiteral("CARTON"), QStringLiteral("7"))).text(0, u"sqlmsg"),
              QStringLiteral("Label definition updated."));
    const ResultSet found = call(QStringLiteral("get_label_utility N'ACME', N'CARTON'"));
    ASSERT_EQ(found.rowCount(), 1);
    EXPECT_EQ(found.text(0, u"last_seq"), QStringLiteral("7"));
    EXPECT_EQ(found.text(0, u"Lot_No"), QStringLiteral("Y"));
    EXPECT_EQ(found.text(0, u"pack_issue"), QStringLiteral("Y"));
    EXPECT_EQ(found.text(0, u"Batch_No"), QStringLiteral("N"));
    EXPECT_EQ(call(QStringLiteral("label_utility_get N'ACME'")).text(0, u"label_type"), QStringLiteral("CARTON"));
    EXPECT_EQ(call(QStringLiteral("delete_label_utility N'ACME', N'CARTON', N'CLERK1'")).text(0, u"SQLstatus"),
              QStringLiteral("0"));
    // The same call again must answer -1, because the first one already removed the definition.
    EXPECT_EQ(call(QStringLiteral("delete_label_utility N'ACME', N'CARTON', N'CLERK1'")).text(0, u"SQLstatus"),
              QStringLiteral("-1"));
}

// Covers the three outcomes of the look-up: a template with its own printer row, one that falls
// back to the catalogue, and one known to neither, which answers no rows.
TEST_F(ReportDbTest, TheOutputPrinterComesFromItsRowOrTheCatalogue)
{
    ASSERT_TRUE(testDb->adminExec(QStringLiteral(
        "insert into report_output_printer (report_template, dest_printer, template_name) values "
        "('Stock.rpt', 'LASER', 'Stock ACME.rpt'); "
        "update report_master set dest_printer = 'RPTPRINTER' where report_name = 'Report History'")));
    // Asked for in different letter case from the stored "Stock.rpt", so a match shows that case
    // does not count.
    const ResultSet own = call(QStringLiteral("report_output_printer_get N'stock.RPT'"));
    ASSERT_EQ(own.rowCount(), 1);
    EXPECT_EQ(own.text(0, u"dest_printer"), QStringLiteral("LASER"));
    EXPECT_EQ(own.text(0, u"template_name"), QStringLiteral("Stock ACME.rpt"));
    // No row of its own exists for this template, so the printer comes from the catalogue entry
    // "Report History", which is stored without the extension. The fallback gives a printer but no
    // replacement template.
    const ResultSet catalogue = call(QStringLiteral("report_output_printer_get N'Report History.rpt'"));
    ASSERT_EQ(catalogue.rowCount(), 1);
    EXPECT_EQ(catalogue.text(0, u"dest_printer"), QStringLiteral("RPTPRINTER"));
    EXPECT_TRUE(catalogue.text(0, u"template_name").isEmpty());
    EXPECT_EQ(call(QStringLiteral("report_output_printer_get N'Other.rpt'")).rowCount(), 0);
}

TEST_F(ReportDbTest, EveryShippedTemplateReadsAndTheCatalogueNamesOnlyThose)
{
    const QDir reports(wms::test::reportsFolder());
    // A template that does not load fails without stopping the loop, so one run names all the
    // broken ones.
    for (const QString &file : reports.entryList({QStringLiteral("*.rpt")})) {
        QString error;
        EXPECT_NE(ReportTemplate::load(reports.filePath(file), &error), nullptr) << file.toStdString() << ": "
                                                                                  << error.toStdString();
    }
    const ResultSet catalogue = call(QStringLiteral("rpt_report_catalogue NULL"));
    ASSERT_GE(catalogue.rowCount(), 4);
    // Goes from catalogue to folder only: a catalogue row needs its template file, but a template
    // without a catalogue row passes.
    for (int row = 0; row < catalogue.rowCount(); ++row) {
        const QString name = catalogue.text(row, u"template_name");
        EXPECT_TRUE(reports.exists(name)) << name.toStdString();
        QString error;
        const auto shipped = ReportTemplate::load(reports.filePath(name), &error);
        // Fatal, unlike the check in the first loop, because shipped is dereferenced below.
        ASSERT_NE(shipped, nullptr) << error.toStdString();
        const ResultSet params =
            call(QStringLiteral("rpt_report_catalogue_parameters ") + catalogue.text(row, u"report_id"));
        // Compares the number of parameters, not their names or types, so a parameter added to a
        // template needs a catalogue row as well.
        EXPECT_EQ(params.rowCount(), shipped->parameters.size())
            << name.toStdString() << ": the catalogue gives every parameter of the template";
    }
    EXPECT_EQ(call(QStringLiteral("get_menu_report 'SYSTEM REPORTS', N'SYSRPT - PALLET LABEL'")).text(0, u"template_name"),
              QStringLiteral("Barcode Label - Pallet.rpt"));
}

} // namespace

namespace {

// The data procedures a template and its sub-reports name.
void collectProcedures(const ReportTemplate &report, QStringList &out)
{
    // Procedures are gathered in order of first appearance and without duplicates, as several
    // templates may share one. A template that names no procedure still has its sub-reports
    // searched.
    if (!report.data.procedure.isEmpty() && !out.contains(report.data.procedure))
        out << report.data.procedure;
    for (const auto &sub : report.subreports)
        if (sub)
            collectProcedures(*sub, out);
}

// Keeps the templates and the list of procedures allowed to reports in step: a template that names
// a new procedure fails here until the list has it. The refusal side is tested with a single
// procedure.
TEST_F(ReportDbTest, ReportsMayCallEveryProcedureTheShippedTemplatesNameAndNoOther)
{
    const QDir reports(wms::test::reportsFolder());
    QStringList procedures;
    for (const QString &file : reports.entryList({QStringLiteral("*.rpt")})) {
        QString error;
        const auto shipped = ReportTemplate::load(reports.filePath(file), &error);
        ASSERT_NE(shipped, nullptr) << file.toStdString() << ": " << error.toStdString();
        collectProcedures(*shipped, procedures);
    }
    // Without this, an empty folder or templates without procedures would let the loop below pass
    // with nothing checked.
    ASSERT_FALSE(procedures.isEmpty());
    for (const QString &procedure : procedures) {
        const ResultSet check = call(Procedure_Call_Text(QStringLiteral("procedure_allowed_check"))
                                         .arg(QStringLiteral("REPORT"), TypeCode::C)
                                         .arg(procedure, TypeCode::C));
        ASSERT_EQ(check.rowCount(), 1);
        EXPECT_EQ(check.value(0, u"SQLstatus").toInt(), 0) << procedure.toStdString() << ": "
                                                           << check.text(0, u"sqlmsg").toStdString();
    }
    // A procedure of ours that no template names is not one reports may call.
    const ResultSet other = call(Procedure_Call_Text(QStringLiteral("procedure_allowed_check"))
                                     .arg(QStringLiteral("REPORT"), TypeCode::C)
                                     .arg(QStringLiteral("email_delivery_asn_get"), TypeCode::C));
    ASSERT_EQ(other.rowCount(), 1);
    // The refusal is read from the status column, where 0 means allowed and this procedure must
    // get -3.
    EXPECT_EQ(other.value(0, u"SQLstatus").toInt(), -3);
}

// A shipped template runs through the check against the seeded list: the
// catalogue report reads its rows.
TEST_F(ReportDbTest, AShippedTemplateRunsThroughTheProcedureCheck)
{
    // Uses ReportJob directly, without ReportClass, so the template is given by its full path. The
    // steps follow in order, opening, logging on and starting, and a failure of either of the
    // first two ends the test.
    ReportJob job;
    ASSERT_TRUE(job.open(QDir(wms::test::reportsFolder()).filePath(QStringLiteral("Report Catalogue.rpt"))))
        << job.errorText().toStdString();
    ASSERT_TRUE(job.logOn(db.get()));
    EXPECT_TRUE(job.start()) << job.errorText().toStdString();
}

} // namespace
