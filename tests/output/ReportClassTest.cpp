/*
 * Drives ReportClass from a report name to its preview window, print job or exported file, with a
 * scripted database double, fake printers and recorded message boxes around it. A test names the
 * report, may add parameters or a subtitle, runs it and then looks at the database calls, the
 * printers used, the files and the boxes. Naming a report starts its settings afresh, even when
 * the name stays the same, so it has to come before them. Session, printer system and report
 * client are program-wide state, which SetUp sets before each test.
 */
#include "OutputTestSupport.h"

#include "core/Messages.h"
#include "core/Session.h"
#include "output/ReportClass.h"
#include "output/ReportDocument.h"
#include "output/ReportPreviewWindow.h"
#include "output/ReportPrinters.h"
#include "support/SignedOnFixture.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDialog>
#include <QPointer>
#include <QTimer>
#include <QDir>
#include <QFile>
#include <QPrinter>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace wms;
using wms::test::SignedOnFixture;

namespace {

using wms::test::FakePrinters;

// The stock row scripted in resetDatabase() fills these columns by position, so a change of their
// order has to be made in both places.
const QStringList kStockColumns = {QStringLiteral("warehouse"), QStringLiteral("item_no"), QStringLiteral("description"),
                                   QStringLiteral("qty")};

class ReportClassTest : public SignedOnFixture
{
protected:
    // If the temporary folder is not valid, the ASSERT leaves SetUp before the report object
    // exists; TearDown runs all the same and therefore tests the pointer first.
    void SetUp() override
    {
        SignedOnFixture::SetUp();
        ASSERT_TRUE(dataFolder.isValid());
        // A session that names the user only.
        session = SessionData();
        session.User_ID = QStringLiteral("CLERK1");
        // Templates are read from the test template folder, while exports go below a temporary
        // folder that disappears with the fixture.
        session.ReportPath = wms::test::testTemplates();
        session.DataPath = dataFolder.path();
        resetDatabase();
        // Only a pointer to the fixture's member is handed over, so TearDown has to withdraw it
        // before the member is destroyed.
        installPrinterSystem(&printers);
        Program().Profile_Name = QStringLiteral("WMS");
        // One test sets the report client to ACME and does not put it back; without this line a
        // later test could get that client's company as its title.
        Report_Client().clear();
        report = std::make_unique<ReportClass>();
    }

    // A preview still open is deleted first, while the printers and the database double it was
    // made with are in place. Only then is the printer system withdrawn and the base fixture taken
    // down.
    void TearDown() override
    {
        if (report && report->Report_Window())
            delete report->Report_Window();
        installPrinterSystem(nullptr);
        SignedOnFixture::TearDown();
    }

    // The database double afresh: scripted answers of one key are used in
    // order and the last one stays, so cases that answer differently start anew.
    void resetDatabase(bool withStock = true)
    {
        db.clearAnswers();
        db.clearCalls();
        db.answer(QStringLiteral("procedure_allowed_check"),
                    {QStringLiteral("SQLstatus"), QStringLiteral("sqlmsg"), QStringLiteral("sqlmsg2"), QStringLiteral("proc_name")},
                    QList<QVariantList>{{0, QString(), QString(), QStringLiteral("rpt_test_stock")}});
        // Tests that want the report's query to fail pass false, so that no good answer is
        // scripted under the key they then hand to db.fail().
        if (withStock)
            db.answer(QStringLiteral("rpt_test_stock"), kStockColumns,
                        QList<QVariantList>{{QStringLiteral("W1"), QStringLiteral("A-100"), QStringLiteral("Widget"),
                                             QStringLiteral("5")}});
    }

    // The key spells the call as it is sent, including the two blanks after the procedure's name,
    // and it contains the argument, so each configuration code can have an answer of its own.
    void answerConfig(const QString &key, const QString &value)
    {
        db.answer(QStringLiteral("get_system_config  N'%1'").arg(key),
                  {QStringLiteral("SQLstatus"), QStringLiteral("sqlmsg"), QStringLiteral("sqlmsg2"), QStringLiteral("cfg_value")},
                  {{0, QString(), QString(), value}});
    }
    // An empty templateName leaves the report with its own template; a filled one replaces it for
    // the run.
    void answerOutputPrinter(const QString &printer, const QString &templateName = {})
    {
        db.answer(QStringLiteral("report_output_printer_get"), {QStringLiteral("dest_printer"), QStringLiteral("template_name")},
                  {{printer, templateName}});
    }
    // A run that gets as far as its output leaves one of these calls, whether the output succeeds
    // or fails, so the tests use their number to count runs.
    QStringList history() const { return db.callsTo(QStringLiteral("report_history_insert")); }

    QTemporaryDir dataFolder;
    QTemporaryDir printFolder;
    // The order matters: OFFICE is the printer the program starts with, and WH1_LASER_FLOOR2
    // stands before LASER so that a search for part of a name meets it first. printFolder must be
    // declared above, because its path is used here.
    FakePrinters printers{{QStringLiteral("OFFICE"), QStringLiteral("WH1_LASER_FLOOR2"), QStringLiteral("LASER"),
                           QStringLiteral("ZEBRA_DOCK")},
                          printFolder.path()};
    // Declared last and so destroyed first, while the folders and the printer double still exist.
    std::unique_ptr<ReportClass> report;
};

// A name of blanks counts as no name. The run ends before the first database call, so there is
// neither a rights check nor a history row, and no box tells the user about it.
TEST_F(ReportClassTest, ABlankReportNameRunsNothing)
{
    for (const QString &name : {QString(), QStringLiteral("   ")}) {
        report->reportName(name);
        report->Preview_Report();
        report->Print_Report();
        QString file;
        report->Export_Report(file);
    }
    EXPECT_TRUE(db.calls().isEmpty());
    EXPECT_TRUE(messages.boxes().isEmpty());
    EXPECT_EQ(report->Report_Window(), nullptr);
}

TEST_F(ReportClassTest, ComposesExportFileNames)
{
    const QString exportFolder = dataFolder.path() + QStringLiteral("/Export/");
    struct Case
    {
        QString given;
        QString expected;
    };
    // A blank name becomes Test.pdf. The ending .xls is kept in any letter case, but other endings
    // do not count: stock.xlsx becomes stock.xlsx.pdf. Names with a drive, a server or a leading
    // slash stay where they point and only get a missing .pdf. An empty result means refusal:
    // sub/../../x.pdf enters sub, returns to Export and then climbs one folder above it.
    const Case cases[] = {
        {QString(), exportFolder + QStringLiteral("Test.pdf")},
        {QStringLiteral("  "), exportFolder + QStringLiteral("Test.pdf")},
        {QStringLiteral("stock.xls"), exportFolder + QStringLiteral("stock.xls")},
        {QStringLiteral("stock.Xls"), exportFolder + QStringLiteral("stock.Xls")},
        {QStringLiteral("stock.xlsx"), exportFolder + QStringLiteral("stock.xlsx.pdf")},
        {QStringLiteral("Stock List"), exportFolder + QStringLiteral("Stock List.pdf")},
        {QStringLiteral("C:\\out\\stock"), QStringLiteral("C:\\out\\stock.pdf")},
        {QStringLiteral("\\\\server\\share\\stock.PDF"), QStringLiteral("\\\\server\\share\\stock.PDF")},
        {QStringLiteral("/srv/out/stock"), QStringLiteral("/srv/out/stock.pdf")},
        // A name without a folder never leaves the Export folder.
        {QStringLiteral("../../etc/cron.d/x"), QString()},
        {QStringLiteral("sub/../../x.pdf"), QString()},
    };
    for (const Case &c : cases)
        EXPECT_EQ(ReportClass::composeExportFileName(c.given), c.expected) << c.given.toStdString();
}

// Export_Report takes the name by reference and replaces it with the full path, which is why the
// checks can open the file through the same variable.
TEST_F(ReportClassTest, ExportsIntoTheExportFolderAndWritesBackTheName)
{
    report->reportName(QStringLiteral("stock.rpt"));
    QString file;
    report->Export_Report(file);
    EXPECT_EQ(file, dataFolder.path() + QStringLiteral("/Export/Test.pdf"));
    ASSERT_TRUE(QFile::exists(file)) << messages.texts().join(u'|').toStdString();
    EXPECT_TRUE(wms::test::pdfText(file).contains(QStringLiteral("A-100")));

    QString sheet = QStringLiteral("stock.xls");
    report->Export_Report(sheet);
    // The file is named .xls, but its content is read here as an xlsx workbook.
    EXPECT_FALSE(wms::test::readXlsxCells(sheet).isEmpty());
    EXPECT_EQ(history().size(), 2);
}

TEST_F(ReportClassTest, RefusesAnExportNameThatLeavesTheExportFolder)
{
    report->reportName(QStringLiteral("stock.rpt"));
    QString file = QStringLiteral("../../escape");
    report->Export_Report(file);
    // After a refusal the caller's name stays as it was given, unlike after an export that worked.
    EXPECT_EQ(file, QStringLiteral("../../escape"));
    EXPECT_TRUE(history().isEmpty());
    // Only the icon part of the style is compared, so the buttons of the box do not matter here.
    EXPECT_EQ(messages.lastBox().style & Msg::IconMask, Msg::Critical);
    // From Export the first step up reaches the data folder and the second its parent, so that
    // parent is where the file would have appeared.
    EXPECT_FALSE(QFile::exists(dataFolder.path() + QStringLiteral("/../escape.pdf")));
}

// Each copy is a full run with its own query and history row. Zero is raised to one and written
// back to the caller, three adds three more runs for a total of four, and a negative number runs
// nothing.
TEST_F(ReportClassTest, PrintsOneRunPerCopy)
{
    report->reportName(QStringLiteral("stock.rpt"));
    int copies = 0;
    report->Print_Report(copies);
    EXPECT_EQ(copies, 1);
    EXPECT_EQ(history().size(), 1);
    copies = 3;
    report->Print_Report(copies);
    EXPECT_EQ(history().size(), 4);
    EXPECT_EQ(db.callsTo(QStringLiteral("rpt_test_stock")).size(), 4);
    copies = -1;
    report->Print_Report(copies);
    EXPECT_EQ(history().size(), 4);
    EXPECT_TRUE(QFile::exists(printers.output(QStringLiteral("OFFICE"))));
}

TEST_F(ReportClassTest, TheParameterListServesEveryRunUntilTheNextName)
{
    report->reportName(QStringLiteral("stock.rpt"));
    report->Parm_List(1, QStringLiteral("ACME"));
    report->Parm_List(2, QStringLiteral("2026-03-01"));
    report->Preview_Report();
    report->Print_Report();
    const QStringList calls = db.callsTo(QStringLiteral("rpt_test_stock"));
    ASSERT_EQ(calls.size(), 2);
    // Preview and print must send exactly the same text: the first run does not use up the
    // parameter list.
    EXPECT_EQ(calls.at(0), calls.at(1));
    // The value's type in the template decides how it is written: text in N'...' quotes, a date in
    // the {d '...'} form.
    EXPECT_TRUE(calls.at(0).contains(QStringLiteral("N'ACME'")));
    EXPECT_TRUE(calls.at(0).contains(QStringLiteral("{d '2026-03-01'}")));

    // Giving the same name again still counts as a new report and empties the list.
    report->reportName(QStringLiteral("stock.rpt"));
    EXPECT_TRUE(report->parameterList().isEmpty());
    report->Parm_List(2, QStringLiteral("2026-04-01")); // the first field keeps the template's value
    report->Print_Report();
    // Only the second value was given; NULL and 0 for the other two come from the template. Both
    // sides are compared as standard strings, so a failure prints readable text.
    EXPECT_EQ(db.callsTo(QStringLiteral("rpt_test_stock")).last().toStdString(),
              "rpt_test_stock NULL,  {d '2026-04-01'}, 0");
}

// The procedure call of this template has three values, as the test before shows, so position 5
// has no place to go. The error ends the run before the history row is written, unlike a missing
// template or a failed query.
TEST_F(ReportClassTest, TooManyParametersEndTheRunWithoutHistory)
{
    report->reportName(QStringLiteral("stock.rpt"));
    report->Parm_List(5, QStringLiteral("x"));
    report->Print_Report();
    EXPECT_TRUE(history().isEmpty());
    ASSERT_EQ(messages.boxes().size(), 1);
    EXPECT_EQ(messages.lastBox().title, Program().App_Title) << "our own title, not another engine's";
    EXPECT_TRUE(messages.lastBox().text.startsWith(
        QStringLiteral("The report stock.rpt could not take the value \"x\" for its parameter 5.\n\n")))
        << messages.lastBox().text.toStdString();
    EXPECT_TRUE(printers.printed.isEmpty());
}

// A template that cannot be opened gives a single box naming the full path that was tried. The
// history row is written although no window appears.
TEST_F(ReportClassTest, AMissingTemplateIsReportedOnceAndStillRecorded)
{
    report->reportName(QStringLiteral("Nothing Here.rpt"));
    report->Preview_Report();
    ASSERT_EQ(messages.boxes().size(), 1);
    const QString path = wms::test::testTemplates() + QStringLiteral("/Nothing Here.rpt");
    EXPECT_TRUE(messages.boxes().at(0).text.startsWith(
        QStringLiteral("The report Nothing Here.rpt could not be opened from ") + path + QStringLiteral(".\n\n")))
        << messages.boxes().at(0).text.toStdString();
    EXPECT_EQ(history().size(), 1);
    EXPECT_EQ(report->Report_Window(), nullptr);
}

TEST_F(ReportClassTest, ATemplateNameCannotClimbOutOfTheReportFolder)
{
    // A real template one folder above the report folder.
    QDir(dataFolder.path()).mkdir(QStringLiteral("reports"));
    session.ReportPath = dataFolder.path() + QStringLiteral("/reports");
    // The template really exists at the place the name points to, so the refusal cannot come from
    // a missing file.
    ASSERT_TRUE(QFile::copy(QDir(wms::test::testTemplates()).filePath(QStringLiteral("stock.rpt")),
                            dataFolder.filePath(QStringLiteral("stock.rpt"))));
    report->reportName(QStringLiteral("../stock.rpt"));
    report->Print_Report();
    EXPECT_TRUE(printers.printed.isEmpty());
    ASSERT_FALSE(messages.boxes().isEmpty());
    EXPECT_TRUE(messages.boxes().at(0).text.contains(QStringLiteral("not inside the report folder")));
}

// The row's template name takes over completely: reportName() answers the new name afterwards, the
// labels query runs instead of the stock query, and the history records labels.rpt with NULL for
// the printer.
TEST_F(ReportClassTest, TheOutputPrinterRowMaySwapTheTemplate)
{
    answerOutputPrinter(QString(), QStringLiteral("labels.rpt"));
    // The replacing template has a query of its own, which needs a scripted answer besides the
    // stock one from resetDatabase().
    db.answer(QStringLiteral("rpt_test_labels"), {QStringLiteral("pallet_id")}, QList<QVariantList>{{QStringLiteral("P1")}});
    report->reportName(QStringLiteral("stock.rpt"));
    report->Print_Report();
    EXPECT_EQ(report->reportName(), QStringLiteral("labels.rpt"));
    EXPECT_EQ(db.callsTo(QStringLiteral("rpt_test_labels")).size(), 1);
    EXPECT_TRUE(db.callsTo(QStringLiteral("rpt_test_stock")).isEmpty());
    ASSERT_EQ(history().size(), 1);
    EXPECT_TRUE(history().at(0).startsWith(QStringLiteral("report_history_insert  N'labels.rpt', NULL")));
}

TEST_F(ReportClassTest, ChoosesThePrinterOfTheReportAndPutsTheProgramsPrinterBack)
{
    struct Case
    {
        QString destPrinter;
        QString printerGroup;
        QString appDefault;
        QString printedOn;     // the job's printer
        QString wantedAfter;   // recorded in the history row
    };
    // The wanted name is put in capitals and follows the user's printer group: laser with WH1
    // gives WH1_LASER, which finds WH1_LASER_FLOOR2. The first printer in the list containing the
    // name wins, so plain LASER gets that one too, ahead of the printer called exactly LASER.
    // System and unknown names fall back to OFFICE, but the history keeps NULL for the first and
    // the wanted name for the second. RPTPRINTER takes the configured default, or OFFICE if that
    // is empty.
    const Case cases[] = {
        {QStringLiteral("laser"), QStringLiteral("WH1"), QString(), QStringLiteral("WH1_LASER_FLOOR2"), QStringLiteral("WH1_LASER")},
        {QStringLiteral("LASER"), QString(), QString(), QStringLiteral("WH1_LASER_FLOOR2"), QStringLiteral("LASER")},
        {QStringLiteral("zebra"), QString(), QString(), QStringLiteral("ZEBRA_DOCK"), QStringLiteral("ZEBRA")},
        {QStringLiteral("System"), QString(), QString(), QStringLiteral("OFFICE"), QString()},
        {QStringLiteral("RPTPRINTER"), QString(), QStringLiteral("ZEBRA_DOCK"), QStringLiteral("ZEBRA_DOCK"), QStringLiteral("ZEBRA_DOCK")},
        {QStringLiteral("rptprinter"), QString(), QString(), QStringLiteral("OFFICE"), QStringLiteral("OFFICE")},
        {QStringLiteral("NO_SUCH"), QString(), QString(), QStringLiteral("OFFICE"), QStringLiteral("NO_SUCH")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.destPrinter.toStdString());
        resetDatabase();
        printers.printed.clear();
        // Each case has to start from the program's own printer, or the check that it was put back
        // could be met by what an earlier case left behind.
        resetCurrentPrinter();
        answerOutputPrinter(c.destPrinter);
        answerConfig(QStringLiteral("PRINTER_APP_DEFAULT"), c.appDefault);
        session.User_Printer_Group = c.printerGroup;
        report->reportName(QStringLiteral("stock.rpt"));
        report->Print_Report();
        // The comparison is with the whole list, so it also shows that exactly one job was
        // printed.
        EXPECT_EQ(printers.printed, QStringList{c.printedOn});
        EXPECT_EQ(currentPrinter().deviceName, QStringLiteral("OFFICE")) << "the program's printer is put back";
        ASSERT_EQ(history().size(), 1);
        // Without a wanted printer the history has NULL right after the report name; otherwise the
        // name must appear quoted somewhere in the call.
        EXPECT_TRUE(history().at(0).contains(c.wantedAfter.isEmpty() ? QStringLiteral("N'stock.rpt', NULL")
                                                                     : QStringLiteral("N'%1'").arg(c.wantedAfter)))
            << history().at(0).toStdString();
    }
}

TEST_F(ReportClassTest, ThePrintersPutBackAfterAFailedRunToo)
{
    // The stock answer is left out, so the failure scripted below is the only reply to the
    // report's query.
    resetDatabase(false);
    answerOutputPrinter(QStringLiteral("ZEBRA"));
    DbError error;
    error.number = 7;
    error.description = QStringLiteral("boom");
    db.fail(QStringLiteral("rpt_test_stock"), error);
    report->reportName(QStringLiteral("stock.rpt"));
    report->Print_Report();
    EXPECT_TRUE(printers.printed.isEmpty());
    EXPECT_EQ(currentPrinter().deviceName, QStringLiteral("OFFICE"));
    // The printer chosen for the run can still be read afterwards, although the program's current
    // printer is OFFICE again; the error text names the chosen one.
    EXPECT_EQ(report->selectedDeviceName(), QStringLiteral("ZEBRA_DOCK"));
    ASSERT_EQ(history().size(), 1) << "a failed output still leaves its history row";
    EXPECT_TRUE(messages.lastBox().text.startsWith(QStringLiteral("The report stock.rpt could not be printed on ZEBRA_DOCK.")))
        << messages.lastBox().text.toStdString();
    EXPECT_TRUE(messages.lastBox().text.contains(QStringLiteral("boom"))) << "the reason";
    EXPECT_FALSE(messages.lastBox().text.contains(QStringLiteral("PE"))) << "no call names of another engine";
}

// A workstation without printers: preview and PDF work; a print is not run,
// the box says so once for all its copies and offers the preview (Yes shows
// it, No runs nothing), and a timed print asks nothing; a failed preview says
// which report and why.
TEST_F(ReportClassTest, WithoutPrintersPreviewAndPdfWorkAndAPrintOffersThePreview)
{
    // This printer list lives only inside the test, so the last line installs the fixture's
    // printers again before it goes out of scope.
    FakePrinters none{{}, printFolder.path()};
    installPrinterSystem(&none);
    report->reportName(QStringLiteral("stock.rpt"));
    report->Preview_Report();
    EXPECT_NE(report->Report_Window(), nullptr);
    QString file = QStringLiteral("none.pdf");
    report->Export_Report(file);
    EXPECT_TRUE(wms::test::pdfText(file).contains(QStringLiteral("A-100")));
    // Removes the preview by hand so that a window found after the next print could only come from
    // that print.
    delete report->Report_Window();

    messages.answer(Msg::No);
    int copies = 3;
    report->Print_Report(copies);
    ASSERT_EQ(messages.boxes().size(), 1) << "one box for the three copies";
    EXPECT_TRUE(messages.lastBox().text.startsWith(QStringLiteral("No printer on this workstation: the report stock.rpt was not printed.")))
        << messages.lastBox().text.toStdString();
    EXPECT_TRUE(messages.lastBox().text.contains(QStringLiteral("Preview it on the screen instead?")));
    EXPECT_EQ(report->Report_Window(), nullptr) << "No runs nothing";
    // The two rows belong to the preview and the PDF export above.
    EXPECT_EQ(history().size(), 2) << "the skipped print ran nothing";

    messages.clear();
    messages.answer(Msg::Yes);
    report->Print_Report();
    EXPECT_EQ(messages.boxes().size(), 1);
    EXPECT_NE(report->Report_Window(), nullptr) << "Yes shows the preview";
    delete report->Report_Window();

    messages.clear();
    {
        // The guard works as long as it is in scope; the inner braces end it before the failed
        // preview below, which must show its box again.
        const UnattendedPrinting unattended;
        report->Print_Report();
    }
    EXPECT_TRUE(messages.boxes().isEmpty()) << "a timed print asks nothing";
    EXPECT_EQ(report->Report_Window(), nullptr);

    // Clears the recorded calls along with the answers, and leaves the stock query without a good
    // reply for the failure case.
    resetDatabase(false);
    DbError error;
    error.description = QStringLiteral("relation missing");
    db.fail(QStringLiteral("rpt_test_stock"), error);
    report->reportName(QStringLiteral("stock.rpt"));
    report->Preview_Report();
    ASSERT_EQ(messages.boxes().size(), 1);
    EXPECT_TRUE(messages.lastBox().text.startsWith(QStringLiteral("The report stock.rpt could not be previewed.")));
    EXPECT_TRUE(messages.lastBox().text.contains(QStringLiteral("relation missing")));
    installPrinterSystem(&printers);
}

// Under a main window the preview is its own window owned by it, so the main
// window never covers it (a question asked after the preview opened brings the
// main window forward).
TEST_F(ReportClassTest, ThePreviewStaysInFrontOfTheMainWindow)
{
    // The frame must outlive the preview, which becomes its child; the preview is deleted
    // explicitly before the frame goes out of scope.
    wms::test::TestMainFrame frame;
    frame.show();
    report->reportName(QStringLiteral("stock.rpt"));
    report->Preview_Report();
    QWidget *preview = report->Report_Window();
    ASSERT_NE(preview, nullptr) << messages.texts().join(u'|').toStdString();
    // Having the frame as parent and still being a window of its own is what keeps the preview
    // above the frame without being embedded in it.
    EXPECT_EQ(preview->parentWidget(), &frame);
    EXPECT_TRUE(preview->isWindow());
    EXPECT_TRUE(preview->isVisible());
    delete preview;
}

// Asked from a modal dialog, the preview is the window the user works in:
// modal above the dialog, not blocked behind it.
TEST_F(ReportClassTest, APreviewAskedFromAModalDialogOpensInFrontOfIt)
{
    wms::test::TestMainFrame frame;
    frame.show();
    QDialog dialog(&frame);
    QPointer<QWidget> preview;
    bool modalAbove = false;
    // exec() blocks, so the preview has to be asked for from inside the dialog's event loop; the
    // timer fires once that loop runs. Results go into outer variables and are checked after
    // exec(), because an ASSERT in here would leave before reject() and the dialog would never
    // end.
    QTimer::singleShot(0, &dialog, [&] {
        report->reportName(QStringLiteral("stock.rpt"));
        report->Preview_Report();
        preview = report->Report_Window();
        modalAbove = preview && preview->isVisible() && QApplication::activeModalWidget() == preview.data();
        // The modal preview goes first, so the dialog is free again when it is told to close.
        delete preview.data();
        dialog.reject();
    });
    dialog.exec();
    EXPECT_TRUE(modalAbove) << messages.texts().join(u'|').toStdString();

    // Without a dialog it is an ordinary window in front of the main window.
    report->reportName(QStringLiteral("stock.rpt"));
    report->Preview_Report();
    ASSERT_NE(report->Report_Window(), nullptr);
    EXPECT_EQ(report->Report_Window()->windowModality(), Qt::NonModal);
    delete report->Report_Window();
}

TEST_F(ReportClassTest, ThePreviewWindowOutlivesItsRunUntilClosedOrReplaced)
{
    report->reportName(QStringLiteral("stock.rpt"));
    report->Preview_Report();
    // A QPointer turns null when its window is destroyed, which lets the test watch a window
    // without owning it.
    QPointer<QWidget> first = report->Report_Window();
    ASSERT_NE(first, nullptr) << messages.texts().join(u'|').toStdString();
    EXPECT_TRUE(first->isVisible());
    EXPECT_EQ(first->windowTitle(), Program().App_Title);
    auto *preview = qobject_cast<ReportPreviewWindow *>(first.data());
    ASSERT_NE(preview, nullptr);
    EXPECT_EQ(preview->document().pageCount(), 1);

    // The next run destroys it first.
    report->Preview_Report();
    // No events are processed between the run and this check, so the old window must be destroyed
    // during the run itself and not merely scheduled for deletion.
    EXPECT_EQ(first, nullptr);
    QPointer<QWidget> second = report->Report_Window();
    ASSERT_NE(second, nullptr);

    // A print leaves no window behind.
    report->Print_Report();
    EXPECT_EQ(second, nullptr);
    EXPECT_EQ(report->Report_Window(), nullptr);

    // The user closes it; the object then reads nothing.
    report->Preview_Report();
    report->Report_Window()->close();
    // Closing only schedules the deletion, and no event loop is running in the test, so the
    // pending delete is carried out here.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(report->Report_Window(), nullptr);
}

// Uses the program-wide report object, not the fixture's. TearDown does not look after that
// object's window, so the test has to see it closed.
TEST_F(ReportClassTest, CloseReportWindowDestroysTheProgramsPreview)
{
    Report_Engine().reportName(QStringLiteral("stock.rpt"));
    Report_Engine().Preview_Report();
    QPointer<QWidget> window = Report_Engine().Report_Window();
    ASSERT_NE(window, nullptr);
    Close_Report_Window();
    EXPECT_EQ(window, nullptr);
    EXPECT_EQ(Report_Engine().Report_Window(), nullptr);
    Close_Report_Window(); // nothing left to close
}

TEST_F(ReportClassTest, TitlesWithTheCompanyAndTheSubtitleOfThatReportOnly)
{
    answerConfig(QStringLiteral("COMPANY"), QStringLiteral("O'Brien & Sons' Warehousing"));
    report->reportName(QStringLiteral("stock.rpt"));
    // The text has quotes, an ampersand and a parameter in braces, and must be printed exactly as
    // typed instead of being evaluated. The company name above tests apostrophes in the same way.
    report->Subtitle(QStringLiteral("Stock ' & {?Client} & '"));
    QString file = QStringLiteral("first.pdf");
    report->Export_Report(file);
    const QString text = wms::test::pdfText(file);
    EXPECT_TRUE(text.contains(QStringLiteral("O'Brien & Sons' Warehousing"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Stock ' & {?Client} & '"))) << "the subtitle is text, never a formula";

    QString again = QStringLiteral("again.pdf");
    report->Export_Report(again); // the same report run again keeps it
    EXPECT_TRUE(wms::test::pdfText(again).contains(QStringLiteral("Stock ' & {?Client} & '")));

    // The same report name is given once more, which drops the subtitle just as it empties the
    // parameter list.
    report->reportName(QStringLiteral("stock.rpt")); // another screen, no subtitle of its own
    QString second = QStringLiteral("second.pdf");
    report->Export_Report(second);
    EXPECT_FALSE(wms::test::pdfText(second).contains(QStringLiteral("Stock ' & {?Client}")));
}

TEST_F(ReportClassTest, TheReportClientsCompanyTitlesTheReport)
{
    db.answer(QStringLiteral("get_client_company"), {QStringLiteral("company_name")},
              QList<QVariantList>{{QStringLiteral("Acme Trading")}});
    Report_Client() = QStringLiteral("ACME");
    report->reportName(QStringLiteral("stock.rpt"));
    QString file = QStringLiteral("client.pdf");
    report->Export_Report(file);
    EXPECT_TRUE(wms::test::pdfText(file).contains(QStringLiteral("Acme Trading")));
    // value(0) gives an empty string if the call was never made, so the check then fails normally
    // instead of reading past the end of the list.
    EXPECT_EQ(db.callsTo(QStringLiteral("get_client_company")).value(0), QStringLiteral("get_client_company  N'ACME'"));
}

TEST_F(ReportClassTest, ValidatesTemplateFiles)
{
    struct Case
    {
        QString path;
        QString folder;
        bool valid;
        QString completed;
    };
    const QString templates = wms::test::testTemplates();
    // An empty folder stands for the session's report folder. A bare name is completed with the
    // folder, without doubling a slash already at its end, and a full path stays as it is. A name
    // with another ending is refused before it is completed, so stock.txt comes back unchanged.
    const Case cases[] = {
        {QStringLiteral("stock.rpt"), QString(), true, templates + QStringLiteral("/stock.rpt")},
        {QStringLiteral("stock.RPT"), templates, false, templates + QStringLiteral("/stock.RPT")},
        {templates + QStringLiteral("/orders.rpt"), QString(), true, templates + QStringLiteral("/orders.rpt")},
        {QStringLiteral("stock.txt"), QString(), false, QStringLiteral("stock.txt")},
        {QStringLiteral("absent.rpt"), templates + u'/', false, templates + QStringLiteral("/absent.rpt")},
    };
    for (const Case &c : cases) {
        messages.clear();
        // Both arguments can be changed by the call, so each case works on copies and the table
        // stays as written.
        QString path = c.path, folder = c.folder;
        EXPECT_EQ(Validate_Report_File(path, folder), c.valid) << c.path.toStdString();
        EXPECT_EQ(path, c.completed);
        if (!c.valid) {
            ASSERT_EQ(messages.boxes().size(), 1);
            EXPECT_TRUE(messages.lastBox().text.startsWith(QStringLiteral("Report Template invalid.")));
            // The box shows the path as completed, so the user can see where the template was
            // looked for.
            EXPECT_TRUE(messages.lastBox().text.contains(c.completed));
        }
    }
}

// A new run replaces the last preview only when no dialog hangs from it: a
// dialog running on the preview (its print dialog, a box it asked) while the
// next report runs keeps its window, and both stay alive; a preview that
// nothing hangs from is replaced.
TEST_F(ReportClassTest, ANewRunNeverTakesAwayAPreviewThatADialogRunsOn)
{
    report->reportName(QStringLiteral("stock.rpt"));
    report->Preview_Report();
    const QPointer<QWidget> first = report->Report_Window();
    ASSERT_FALSE(first.isNull());
    // The dialog is a child of the first preview and would be destroyed with it, which is why its
    // own survival is checked as well.
    const QPointer<QDialog> dialog = new QDialog(first);
    QPointer<QWidget> second;
    bool firstShownMeanwhile = false;
    // Runs inside the dialog's event loop, so the second preview is made while the dialog is still
    // open on the first.
    QTimer::singleShot(0, [&] {
        report->Preview_Report();
        // Carries out pending deletions at once; otherwise the first preview might look alive only
        // because its deletion was still waiting.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        second = report->Report_Window();
        firstShownMeanwhile = first && first->isVisible();
        if (dialog)
            dialog->reject();
    });
    dialog->exec();
    EXPECT_FALSE(dialog.isNull()) << "the dialog outlived the next run";
    EXPECT_TRUE(firstShownMeanwhile) << "its preview stayed open while it ran";
    ASSERT_FALSE(second.isNull());
    EXPECT_NE(second.data(), first.data());
    // This also destroys the dialog, its child. The second preview remains and is replaced by the
    // next run.
    delete first.data();

    report->Preview_Report();
    const QPointer<QWidget> third = report->Report_Window();
    ASSERT_FALSE(third.isNull());
    report->Preview_Report();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(third.isNull()) << "a preview nothing hangs from is replaced";
}

} // namespace
