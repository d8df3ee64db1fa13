/*
 * Drives the report menu, the report catalogue, the e-mail screen, the label screen and the grid
 * column screen in a test main window over a test database, and checks what they show against what
 * reaches the tables, the report engine, the printers and the mail sender. The base fixture owns
 * the session, folders, printers and window and hands them to the program through process-wide
 * install calls, so its set-up and tear-down keep a strict order. Derived fixtures add their data
 * or change the user first and then open the screen. Tests fill controls by object name, press
 * toolbar buttons or call the handlers directly, and read the outcome from scripted message boxes,
 * control texts and direct SQL counts.
 */
#include "OutputTestSupport.h"

#include "core/FlexGrid.h"
#include "core/MainFrame.h"
#include "core/ScreenFramework.h"
#include "core/Session.h"
#include "core/SqlDatabase.h"
#include "core/ScreenKit.h"
#include "output/ReportClass.h"
#include "output/ReportMail.h"
#include "output/frmEmailSMTP.h"
#include "output/frmGridTitle.h"
#include "output/frmLabels.h"
#include "output/frmReport.h"
#include "output/frmReportSetup.h"
#include "session/SessionGlobals.h"
#include "support/ScriptedMessages.h"
#include "support/TestDatabase.h"
#include "support/TestMainFrame.h"
#include "support/UiDriver.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

using namespace wms;
using wms::test::FakePrinters;
using wms::test::ScriptedMessages;
using wms::test::findGridRow;

namespace {

// The report screens in the main window, against the demo database.
class ReportScreensDbTest : public wms::test::DatabaseTest
{
protected:
    // The steps build on each other: the base supplies the database, the session is filled and
    // then installed, and the main window comes last because the screens are opened in it. A
    // derived fixture calls this first and adds its own data after it.
    void SetUp() override
    {
        DatabaseTest::SetUp();
        // A skip or a fatal assertion in the base set-up returns only from that function, so it
        // has to be asked for here. Going on without the check would install a database that may
        // never have been opened. Derived fixtures repeat the same test after their own base call.
        if (IsSkipped() || HasFatalFailure())
            return;
        ASSERT_TRUE(dataFolder.isValid() && printFolder.isValid());
        signOn(QStringLiteral("ADMIN"), QStringLiteral("ADMINISTRATORS"), 50);
        // Templates are read from the shipped reports folder, while everything the screens write
        // goes below a temporary folder. The e-mail test depends on this when it expects its PDF
        // under DataPath in Export.
        session.ReportPath = wms::test::reportsFolder();
        session.DataPath = dataFolder.path();
        installSession(&session);
        installWorkingDatabase(db.get());
        printers = std::make_unique<FakePrinters>(QStringList{QStringLiteral("OFFICE"), QStringLiteral("ZEBRA_DOCK")},
                                                  printFolder.path());
        installPrinterSystem(printers.get());
        // Typed dates are read in this order, day first. The parameter test relies on it:
        // 13/12/2026 has to arrive as 2026-12-13.
        Program().Short_Date_Format = QStringLiteral("dd/MM/yyyy");
        // The current client and the report client live outside the fixture, so a value set by one
        // test would still be there in the next. Both start empty, and a fixture that needs a
        // client sets it before it opens its screen.
        Globals().Current_Client.clear();
        Report_Client().clear();
        frame = std::make_unique<wms::test::TestMainFrame>();
        frame->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(frame.get()));
    }

    // Runs in the reverse direction of the set-up. The report window and the main window go first,
    // while the session, database and printers they may use are still installed; then each
    // installed pointer is withdrawn before the object behind it is destroyed with the fixture.
    void TearDown() override
    {
        Close_Report_Window();
        frame.reset();
        // Qt carries out deleteLater only from an event loop or by a call like this one. Without
        // it, widgets waiting for deletion would outlive the session and database that are
        // uninstalled just below.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        installReportMailSender({});
        installPrinterSystem(nullptr);
        installWorkingDatabase(nullptr);
        installSession(nullptr);
        DatabaseTest::TearDown();
    }

    // Changes the user in two places that must agree: the session object the screens read and,
    // when a connection exists, the database's own idea of who is signed on. Tests that need
    // another user call it before they open a screen, because the tabs and buttons offered depend
    // on the user.
    void signOn(const QString &user, const QString &group, int level)
    {
        session.User_ID = user;
        session.User_Group = group;
        session.AccessLvl = level;
        if (db)
            signOnAs(user, QStringLiteral("WS01"));
    }

    // Opens a screen by name the way the menu does and returns it as its real type. The cast gives
    // null when no form came back or when it is of another type, so callers assert on the result
    // before using it. Pending events are processed first, so that work the form has queued is
    // done when the test looks at it.
    template <typename Form>
    Form *open(const QString &formName, const QString &option)
    {
        auto *form = dynamic_cast<Form *>(Open_Screen(formName, option));
        QCoreApplication::processEvents();
        return form;
    }

    // Runs a statement over the same connection the screens use, so it acts as the signed-on user.
    // A failure is recorded without stopping the test and gives an empty result, which the caller
    // then sees as zero rows.
    ResultSet query(const QString &text)
    {
        DbError error;
        auto rows = db->query(text, &error);
        EXPECT_TRUE(rows.has_value()) << text.toStdString() << ": " << error.description.toStdString();
        return rows.value_or(ResultSet());
    }
    // Reads the first cell of an administrator's query as a number; besides counts, one test
    // fetches a column width with it. A failed query or one without rows gives -1, so it can't
    // pass for an expected 0 such as "no rows left after the delete".
    int count(const QString &sql)
    {
        const auto rows = testDb->adminQuery(sql);
        return rows && rows->rowCount() ? rows->value(0, 0).toInt() : -1;
    }


    QTemporaryDir dataFolder;
    QTemporaryDir printFolder;
    SessionData session;
    ScriptedMessages messages;
    std::unique_ptr<FakePrinters> printers;
    // Declared last and therefore destroyed first, ahead of the printers, messages, session and
    // folders declared above it.
    std::unique_ptr<wms::test::TestMainFrame> frame;
};

// ---------------------------------------------------------------- reports menu

class ReportsMenuDbTest : public ReportScreensDbTest
{
protected:
    // Puts a complete report into the catalogue before opening the menu, because the menu fills
    // its list when it opens. A test that adds another report later has to call groupClick to have
    // it listed.
    void SetUp() override
    {
        ReportScreensDbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // A site report with one parameter row of every kind.
        ASSERT_TRUE(testDb->adminExec(QStringLiteral(
            "insert into report_parameter_code (param_code, param_desc, param_type) values "
            "('EXPIRY DATE', 'Expiry', 'STRING'), ('HIDDEN', '', 'STRING'), ('REMARK', 'Remark', '')")));
        // The answer row carries both a status and the new report's id. The id is needed for each
        // parameter row below, so the status is asserted before it is read.
        const ResultSet saved = query(QStringLiteral(
            "system_report_master_update N'ADMIN', NULL, N'SITE REPORTS', N'Menu Rules', N'LABELS', "
            "N'Report History.rpt', NULL, N'Every kind of parameter'"));
        ASSERT_EQ(saved.text(0, u"SQLstatus"), QStringLiteral("0"));
        const QString id = saved.text(0, u"report_id");
        // Each entry is a parameter code, its flag and, for the fixed one, a value. The order
        // matters: it becomes the row index 0 to 8 that the tests use in param(i) and in the lists
        // passed to the engine, so CLIENT is 0, HIDDEN is 6 and REMARK is 8.
        const QList<QStringList> rows = {{"CLIENT", "O"},       {"QTY", "M"},    {"DATE FROM", "M"},
                                         {"EXPIRY DATE", "O"},  {"USER ID", "D"}, {"LABEL NAME", "F", "PALLET"},
                                         {"HIDDEN", "O"},       {"REPORT GROUP", "O"}, {"REMARK", "O"}};
        for (const QStringList &row : rows) {
            // The value is quoted only when the entry has one, since the word NULL must stay
            // unquoted. LABEL NAME ends as NULL, N'PALLET', N'F', while QTY ends as NULL, NULL,
            // N'M'. The multi-argument arg replaces all markers in one pass, so a percent sign
            // inside a value would not be taken for a marker.
            const ResultSet answer = query(QStringLiteral("system_report_detail_update N'ADMIN', N'%1', N'%2', NULL, %3, N'%4'")
                                               .arg(id, row[0], row.size() > 2 ? QStringLiteral("N'%1'").arg(row[2])
                                                                               : QStringLiteral("NULL"),
                                                    row[1]));
            ASSERT_EQ(answer.text(0, u"SQLstatus"), QStringLiteral("0")) << answer.text(0, u"sqlmsg").toStdString();
        }
        // Grants the report to the group ADMIN is signed on with, before the menu is opened and
        // builds its list.
        query(QStringLiteral("report_access_update N'ADMIN', N'REPORT', N'Menu Rules', N'ADMINISTRATORS', N'ADMINISTRATORS'"));
        Globals().Current_Client = QStringLiteral("ACME");
        menu = open<frmReport>(QStringLiteral("frmReport"), QStringLiteral("mnuRpt"));
        ASSERT_NE(menu, nullptr);
    }

    // Finds the report by its name in column 1, selects that row and calls the click handler
    // itself. Row 0 holds the heading and a missing name gives -1, so only a row above 0 counts as
    // found.
    void chooseReport(const QString &name)
    {
        const int row = findGridRow(test::child<FlexGrid>(menu, "Grid"), 1, name);
        ASSERT_GT(row, 0) << name.toStdString();
        test::child<FlexGrid>(menu, "Grid")->setRow(row);
        menu->reportClick();
    }

    // The parameter rows of the chosen report, by their controls' names.
    QLineEdit *param(int i) const { return named<QLineEdit>(QStringLiteral("txtParam(%1)").arg(i)); }
    QLabel *paramCaption(int i) const { return named<QLabel>(QStringLiteral("lblParam(%1)").arg(i)); }
    QToolButton *paramButton(int i) const { return named<QToolButton>(QStringLiteral("cmdParam(%1)").arg(i)); }
    // The parameter controls carry their index in the object name, for instance txtParam(3). A
    // name that doesn't exist is reported as a failure with that name and returns null.
    template <typename T>
    T *named(const QString &name) const
    {
        T *control = menu->findChild<T *>(name);
        EXPECT_NE(control, nullptr) << name.toStdString();
        return control;
    }

    frmReport *menu = nullptr;
};

TEST_F(ReportsMenuDbTest, ListsGroupsWithAllReportsFirstAndNumbersTheReports)
{
    EXPECT_EQ(frame->enabledLetters(), QStringLiteral("CEPV"));
    EXPECT_EQ(test::child<FlexGrid>(menu, "grdReportGroup")->TextMatrix(1, 0), QStringLiteral("All Reports"));
    // Row 0 is the heading and row 1 is All Reports, so a real group has to be found at row 2 or
    // below.
    EXPECT_GT(findGridRow(test::child<FlexGrid>(menu, "grdReportGroup"), 0, QStringLiteral("LABELS")), 1);
    EXPECT_EQ(test::child<FlexGrid>(menu, "Grid")->TextMatrix(0, 1), QStringLiteral("All Reports"));
    for (int r = 1; r < test::child<FlexGrid>(menu, "Grid")->Rows(); ++r)
        EXPECT_EQ(test::child<FlexGrid>(menu, "Grid")->TextMatrix(r, 0), QString::number(r));
    EXPECT_GT(findGridRow(test::child<FlexGrid>(menu, "Grid"), 1, QStringLiteral("Menu Rules")), 0);
    EXPECT_EQ(test::child<QLineEdit>(menu, "txtPrinter")->text(), QStringLiteral("OFFICE"));
    EXPECT_FALSE(test::child<QToolButton>(menu, "cmdPrinter")->isEnabled()) << "PRINTERCHANGE is not Y";
}

TEST_F(ReportsMenuDbTest, BuildsEachParameterRowByItsTypeAndFlag)
{
    chooseReport(QStringLiteral("Menu Rules"));
    ASSERT_EQ(menu->Param_Count, 9);
    EXPECT_EQ(test::child<QLineEdit>(menu, "txtTemplateName")->text(), QStringLiteral("Report History.rpt"));
    EXPECT_EQ(test::child<QLabel>(menu, "txtDescription")->text(), QStringLiteral("Every kind of parameter"));
    struct Row
    {
        QString caption;
        QString type;
        QString text;
        bool boxEnabled;
        bool shown;
        bool button;
    };
    const Row expected[] = {
        {"Client", "LOOKUP", "ACME", true, true, true},        // pre-filled with the current client
        {"Quantity*", "NUMBER", "", true, true, false},
        {"Date From*", "DATE", "", false, true, true},
        {"Expiry", "SDATE", "", false, true, true},          // a STRING code with DATE in it
        {"User ID", "STRING", "ADMIN", false, true, false},   // D: from the signed-on user
        {"Label Name", "STRING", "PALLET", false, true, false}, // F: fixed
        {"", "STRING", "", true, false, false},                // no caption: hidden
        {"Report Group", "PARAMETER", "", true, true, true},
        {"Remark", "STRING", "", true, true, false},           // an empty type is STRING
    };
    // Index i means the same row in the expected table and on the screen, both in the order the
    // parameters were saved. Visibility is read with isHidden, which tells whether the control
    // itself was hidden and does not depend on its parents being on show.
    for (int i = 0; i < 9; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(paramCaption(i)->text(), expected[i].caption);
        EXPECT_EQ(Tag(param(i)), expected[i].type);
        EXPECT_EQ(param(i)->text(), expected[i].text);
        EXPECT_EQ(param(i)->isEnabled(), expected[i].boxEnabled);
        EXPECT_EQ(!param(i)->isHidden(), expected[i].shown);
        EXPECT_EQ(!paramButton(i)->isHidden(), expected[i].button);
    }
    // Nine parameters use the indexes 0 to 8. The control at 9 exists all the same, and must stay
    // hidden.
    EXPECT_TRUE(param(9)->isHidden());
    EXPECT_TRUE(Report_Client().isEmpty()) << "pre-filling never sets the report client";

    // Letters typed into a text row become capitals; a number row takes them as typed.
    wms::test::typeText(param(8), QStringLiteral("abc\u00e9"));
    // The accented letter shows that capitals are made for letters outside plain ASCII too. The
    // number row keeps "abc" as typed, because its content is checked only when the report is run.
    EXPECT_EQ(param(8)->text(), QStringLiteral("ABC\u00c9"));
    wms::test::typeText(param(1), QStringLiteral("abc"));
    EXPECT_EQ(param(1)->text(), QStringLiteral("abc"));
}

// Walks through the checks in the order the screen makes them. With both mandatory rows empty the
// quantity is refused first; once it holds 12 the date is refused. The history count taken at the
// start proves that neither attempt ran a report.
TEST_F(ReportsMenuDbTest, ChecksNumbersAndDatesThenPassesTheVisibleRows)
{
    chooseReport(QStringLiteral("Menu Rules"));
    const int runs = count(QStringLiteral("select count(*) from report_history"));
    menu->cmdPrint();
    EXPECT_EQ(messages.lastBox().text, QStringLiteral("Error! Quantity* value must be numeric!"));
    param(1)->setText(QStringLiteral("12"));
    menu->cmdPrint();
    EXPECT_EQ(messages.lastBox().text, QStringLiteral("Error! Date From* value must be a valid date!"));
    EXPECT_EQ(count(QStringLiteral("select count(*) from report_history")), runs) << "nothing ran";

    // Two ways of writing a date, with slashes and with dots, must both reach the engine as
    // year-month-day. The second, 01.02.2027, is the first of February, so it becomes 2027-02-01
    // and not 2027-01-02.
    param(2)->setText(QStringLiteral("13/12/2026"));
    param(3)->setText(QStringLiteral("01.02.2027"));
    messages.clear();
    menu->cmdPrint();
    // The template takes three parameters: the fourth ends the run at the engine.
    const QList<QPair<int, QString>> passed = Report_Engine().parameterList();
    // The first number of each pair is the index of the parameter row. Row 6 has no caption and is
    // left out when printing, but the rows after it keep their numbers 7 and 8 instead of moving
    // up.
    const QList<QPair<int, QString>> expected = {{0, "ACME"}, {1, "12"}, {2, "2026-12-13"}, {3, "2027-02-01"},
                                                 {4, "ADMIN"}, {5, "PALLET"}, {7, ""}, {8, ""}};
    EXPECT_EQ(passed, expected) << "the hidden row leaves a gap";
    EXPECT_TRUE(messages.lastBox().text.contains(QStringLiteral("for its parameter 4.")))
        << messages.lastBox().text.toStdString();

    // Export passes every row, its dates in the same form as printing does.
    menu->Export_Report_Pdf();
    const QList<QPair<int, QString>> exported = {{0, "ACME"}, {1, "12"}, {2, "2026-12-13"}, {3, "2027-02-01"},
                                                 {4, "ADMIN"}, {5, "PALLET"}, {6, ""}, {7, ""}, {8, ""}};
    EXPECT_EQ(Report_Engine().parameterList(), exported);
}

// Each half first chooses a report that works, so that there is a template, a description and a
// parameter count which a failed choice could leave behind. Choosing the bad report must then
// bring Param_Count to 0.
TEST_F(ReportsMenuDbTest, TooManyParametersAndMissingTemplatesShowNoRows)
{
    const ResultSet saved = query(QStringLiteral(
        "system_report_master_update N'ADMIN', NULL, N'SITE REPORTS', N'No Template', N'LABELS', N'Gone.rpt', NULL, NULL"));
    query(QStringLiteral("system_report_detail_update N'ADMIN', N'%1', N'CLIENT', NULL, NULL, N'O'")
              .arg(saved.text(0, u"report_id")));
    query(QStringLiteral("report_access_update N'ADMIN', N'REPORT', N'No Template', N'ADMINISTRATORS', N'ADMINISTRATORS'"));
    // The menu was opened before this report was added, so the list is loaded again before the
    // report can be found in it.
    menu->groupClick();
    chooseReport(QStringLiteral("Menu Rules"));
    ASSERT_GT(menu->Param_Count, 0);
    chooseReport(QStringLiteral("No Template"));
    EXPECT_TRUE(messages.lastBox().text.startsWith(QStringLiteral("Report Template invalid.")));
    EXPECT_TRUE(param(0)->isHidden());
    EXPECT_EQ(menu->Param_Count, 0) << "no row of the previous report is passed on";
    EXPECT_EQ(test::child<QLineEdit>(menu, "txtTemplateName")->text(), QStringLiteral("Gone.rpt"));

    // Sixteen parameters: refused, and nothing of the report chosen before stays to be run.
    const ResultSet many = query(QStringLiteral(
        "system_report_master_update N'ADMIN', NULL, N'SITE REPORTS', N'Too Many', N'LABELS', N'Report History.rpt', NULL, NULL"));
    // The catalogue screen stops at fifteen; an older catalogue may hold more.
    ASSERT_TRUE(testDb->adminExec(QStringLiteral("insert into report_detail (report_id, param_seq, param_code, param_flag) "
                                                 "select %1, g, 'CLIENT', 'O' from generate_series(1, 16) g")
                                      .arg(many.text(0, u"report_id"))));
    query(QStringLiteral("report_access_update N'ADMIN', N'REPORT', N'Too Many', N'ADMINISTRATORS', N'ADMINISTRATORS'"));
    menu->groupClick();
    chooseReport(QStringLiteral("Menu Rules"));
    ASSERT_EQ(test::child<QLineEdit>(menu, "txtTemplateName")->text(), QStringLiteral("Report History.rpt"));
    chooseReport(QStringLiteral("Too Many"));
    EXPECT_EQ(messages.lastBox().text, QStringLiteral("Number of parameters > 15\n\n \u2022 This is not supported"));
    EXPECT_EQ(menu->Param_Count, 0);
    EXPECT_TRUE(test::child<QLineEdit>(menu, "txtTemplateName")->text().isEmpty());
    EXPECT_TRUE(test::child<QLabel>(menu, "txtDescription")->text().isEmpty());
    const int runs = count(QStringLiteral("select count(*) from report_history"));
    // Printing after the refusal must do nothing at all: the engine holds neither a report name
    // nor parameters, and the history has no more rows than before.
    menu->cmdPrint();
    EXPECT_TRUE(Report_Engine().reportName().isEmpty());
    EXPECT_TRUE(Report_Engine().parameterList().isEmpty());
    EXPECT_EQ(count(QStringLiteral("select count(*) from report_history")), runs);
}

TEST_F(ReportsMenuDbTest, EmailsTheReportAsAPdfAttachment)
{
    menu->groupClick();
    chooseReport(QStringLiteral("Report History"));
    const QString today = QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"));
    param(0)->setText(today);
    param(1)->setText(today);
    QString subject, message, attachment;
    // The handler is set before cmdEmail is called, because the e-mail screen is modal and the
    // call would not return until it is closed. It copies the texts into the variables outside and
    // then rejects the dialog, so the checks can run after the screen is gone.
    wms::test::handleNextModal([&](QWidget *modal) {
        auto *mail = qobject_cast<frmEmailSMTP *>(modal);
        ASSERT_NE(mail, nullptr);
        subject = test::child<QLineEdit>(mail, "txtSubject")->text();
        message = test::child<QPlainTextEdit>(mail, "txtMessage")->toPlainText();
        attachment = test::child<QLineEdit>(mail, "txtAttach")->text();
        mail->reject();
    });
    menu->cmdEmail();
    EXPECT_EQ(subject, QStringLiteral("Report History"));
    EXPECT_TRUE(message.startsWith(QStringLiteral("Attached as Requested\n\n"))) << message.toStdString();
    EXPECT_EQ(attachment, dataFolder.path() + QStringLiteral("/Export/Report History.pdf"));
    // The PDF must still be on disk after the mail was cancelled, and must hold the report itself.
    // The menu has to be usable again as well.
    EXPECT_TRUE(wms::test::pdfText(attachment).contains(QStringLiteral("Report History")));
    EXPECT_TRUE(menu->isEnabled());
}

// ---------------------------------------------------------------- catalogue set-up

TEST_F(ReportScreensDbTest, TheCatalogueSavesAndDeletesAReportWithItsAccess)
{
    auto *setup = open<frmReportSetup>(QStringLiteral("frmReportSetup"), QStringLiteral("mnuDefineRpt"));
    ASSERT_NE(setup, nullptr);
    ASSERT_EQ(test::child<QTabBar>(setup, "tabReportType")->count(), 4);
    EXPECT_EQ(setup->Selected_Report_Type, QStringLiteral("VANTREL REPORTS"));
    EXPECT_EQ(frame->enabledLetters(), QStringLiteral("CDGS"));
    // Selecting the tab and telling the screen about it are separate steps here: the click handler
    // is called by hand, and only then is the selected type expected to change.
    test::child<QTabBar>(setup, "tabReportType")->setCurrentIndex(0);
    setup->tabReportType_Click();
    ASSERT_EQ(setup->Selected_Report_Type, QStringLiteral("SITE REPORTS"));

    auto *groups = test::child<QListWidget>(setup, "lstUserGroup");
    // CLERKS must be in the list for the selection below to find it, so an empty list is given
    // entries here.
    if (groups->count() == 0) // the groups this user may manage
        groups->addItems({QStringLiteral("ADMINISTRATORS"), QStringLiteral("CLERKS"),
                                       QStringLiteral("SUPERVISORS")});
    test::child<QLineEdit>(setup, "txtReport")->setText(QStringLiteral("Site Stock"));
    test::child<QLineEdit>(setup, "txtTemplate")->setText(QStringLiteral("Stock By Location.rpt"));
    test::child<QComboBox>(setup, "cboReportGroup")->setEditText(QStringLiteral("INVENTORY"));
    test::child<QLineEdit>(setup, "txtReportDescription")->setText(QStringLiteral("Stock of the site"));
    // Exactly one group is selected, which is why one granted access row is expected after the
    // save.
    for (int i = 0; i < groups->count(); ++i)
        groups->item(i)->setSelected(groups->item(i)->text() == QLatin1String("CLERKS"));
    frame->button("cmdSave")->click();
    EXPECT_EQ(messages.lastBox().text, QStringLiteral("Report added.\n\n \u2022 Site Stock"));
    EXPECT_FALSE(test::child<QLineEdit>(setup, "txtReportID")->text().isEmpty());
    EXPECT_EQ(count(QStringLiteral("select count(*) from report_master where report_name = 'Site Stock' "
                                   "and template_name = 'Stock By Location.rpt' and report_group = 'INVENTORY'")),
              1);
    EXPECT_EQ(count(QStringLiteral("select count(*) from user_group_access_control where code = 'Site Stock' "
                                   "and access_kind = 'REPORT' and grant_flag = 'Y'")),
              1);

    // A parameter on the parameter page.
    test::child<QTabBar>(setup, "tabOption")->setCurrentIndex(1);
    test::child<QComboBox>(setup, "cboParameter")->setEditText(QStringLiteral("CLIENT"));
    test::child<QComboBox>(setup, "cboFlag")->setCurrentIndex(test::child<QComboBox>(setup, "cboFlag")->findText(QStringLiteral("M")));
    EXPECT_FALSE(test::child<QLineEdit>(setup, "txtFixedValue")->isEnabled());
    // The same Save button now stores a parameter instead of the report, because the parameter
    // page is in front. The report had to be saved first, since the parameter row hangs on its
    // report_id.
    frame->button("cmdSave")->click();
    EXPECT_EQ(test::child<FlexGrid>(setup, "grdParameter")->TextMatrix(1, 1), QStringLiteral("CLIENT"));
    EXPECT_EQ(count(QStringLiteral("select count(*) from report_detail d join report_master m using (report_id) "
                                   "where m.report_name = 'Site Stock' and d.param_code = 'CLIENT' and d.param_flag = 'M'")),
              1);

    // The list shows the new report after a reload; deleting asks nothing and reloads.
    test::child<QTabBar>(setup, "tabOption")->setCurrentIndex(0);
    setup->LoadReports(QStringLiteral("SITE REPORTS"));
    const int row = findGridRow(test::child<FlexGrid>(setup, "Grid"), 1, QStringLiteral("Site Stock"));
    ASSERT_GT(row, 0);
    test::child<FlexGrid>(setup, "Grid")->setRow(row);
    setup->Grid_Click();
    EXPECT_EQ(test::child<QLineEdit>(setup, "txtTemplate")->text(), QStringLiteral("Stock By Location.rpt"));
    messages.clear();
    // Deleting must take away the access rows along with the report. Otherwise a later report of
    // the same name would start with the old groups' rights. The grid no longer finds the name,
    // which gives -1, and the entry boxes are emptied.
    frame->button("cmdDelete")->click();
    EXPECT_EQ(count(QStringLiteral("select count(*) from report_master where report_name = 'Site Stock'")), 0);
    EXPECT_EQ(count(QStringLiteral("select count(*) from user_group_access_control where code = 'Site Stock'")), 0);
    EXPECT_EQ(findGridRow(test::child<FlexGrid>(setup, "Grid"), 1, QStringLiteral("Site Stock")), -1);
    EXPECT_TRUE(test::child<QLineEdit>(setup, "txtReport")->text().isEmpty());
}

TEST_F(ReportScreensDbTest, ComingBackToTheCatalogueGivesNoRightsTheTypeDoesNotAllow)
{
    // The user is changed before the screen is opened. With this one the screen offers two report
    // types, where ADMIN gets four.
    signOn(QStringLiteral("SUPER1"), QStringLiteral("SUPERVISORS"), 40);
    auto *setup = open<frmReportSetup>(QStringLiteral("frmReportSetup"), QStringLiteral("mnuDefineRpt"));
    ASSERT_NE(setup, nullptr);
    ASSERT_EQ(test::child<QTabBar>(setup, "tabReportType")->count(), 2);
    EXPECT_EQ(setup->Selected_Report_Type, QStringLiteral("SITE REPORTS"));
    EXPECT_EQ(frame->enabledLetters(), QStringLiteral("CDGS"));
    test::child<QTabBar>(setup, "tabReportType")->setCurrentIndex(1);
    setup->tabReportType_Click();
    EXPECT_EQ(frame->enabledLetters(), QStringLiteral("CG"));
    EXPECT_FALSE(test::child<QLineEdit>(setup, "txtReportID")->isEnabled()) << "only the support user types a report ID";
    EXPECT_FALSE(test::child<QGroupBox>(setup, "fraParameter")->isEnabled());

    // A second screen in front sets its own buttons, here CS. When the catalogue returns it has to
    // set its buttons again by the report type still selected, which gives CG; the CDGS it had on
    // opening would hand back Save and Delete.
    auto *other = open<frmGridTitle>(QStringLiteral("frmGridTitle"), QStringLiteral("mnuGridTitle"));
    ASSERT_NE(other, nullptr);
    EXPECT_EQ(frame->enabledLetters(), QStringLiteral("CS"));
    bringFormToFront(setup);
    QCoreApplication::processEvents();
    EXPECT_EQ(frame->enabledLetters(), QStringLiteral("CG")) << "Save and Delete stay off for the standard reports";
}

// The counterpart of the check made for SUPER1, whose report ID box stays off. Here ADMIN is made
// the support user, both in the configuration table and in the session, and the same two controls
// come on.
TEST_F(ReportScreensDbTest, TheSupportUserIsASetting)
{
    ASSERT_TRUE(testDb->adminExec(QStringLiteral("update system_config set cfg_value = 'ADMIN' where cfg_code = 'SUPPORT USER ID'")));
    session.Support_User_ID = QStringLiteral("ADMIN"); // read with the configuration at sign-on
    auto *setup = open<frmReportSetup>(QStringLiteral("frmReportSetup"), QStringLiteral("mnuDefineRpt"));
    ASSERT_NE(setup, nullptr);
    EXPECT_TRUE(test::child<QLineEdit>(setup, "txtReportID")->isEnabled());
    EXPECT_TRUE(test::child<QGroupBox>(setup, "fraParameter")->isEnabled());
}

// ---------------------------------------------------------------- e-mail screen

TEST_F(ReportScreensDbTest, TheEmailScreenSaysSentOnlyWhenTheMailWentOut)
{
    frmEmailSMTP mail;
    mail.show();
    QCoreApplication::processEvents();
    EXPECT_EQ(mail.windowTitle(), QStringLiteral("Utility - Email"));
    test::child<QLineEdit>(&mail, "txtSubject")->setText(QStringLiteral("Stock List"));
    test::child<QPlainTextEdit>(&mail, "txtMessage")->setPlainText(QStringLiteral("Attached as Requested"));
    mail.addAttachment(QStringLiteral("/data/a.pdf"));
    mail.addAttachment(QStringLiteral("/data/b.pdf"));
    EXPECT_EQ(test::child<QLineEdit>(&mail, "txtAttach")->text(), QStringLiteral("/data/a.pdf;/data/b.pdf"));

    mail.cmdEmailSend_Click();
    EXPECT_EQ(messages.lastBox().text, QStringLiteral("No email address defined for client"));
    EXPECT_EQ(test::child<QLabel>(&mail, "lblProgress")->text(), QStringLiteral("Please Wait. Sending..."));

    QList<ReportMail> sent;
    bool serverTakesIt = false;
    // Stands in for the mail server. It keeps each mail handed over and answers with the flag's
    // current value, so one sender serves for a refused mail first and an accepted one later. Both
    // variables are captured by reference and belong to this test; tear-down replaces the sender.
    installReportMailSender([&](const ReportMail &m) {
        sent << m;
        return serverTakesIt;
    });
    test::child<QLineEdit>(&mail, "txtClientEmail")->setText(QStringLiteral("ops@acme.example"));
    // The sender refuses this first mail. It was still handed over, so the list holds one entry,
    // but the progress label must be empty and must not claim success. After the flag is turned,
    // the same click adds a second entry and reports it as sent.
    mail.cmdEmailSend_Click();
    ASSERT_EQ(sent.size(), 1);
    EXPECT_TRUE(test::child<QLabel>(&mail, "lblProgress")->text().isEmpty()) << "a refused mail is not sent";
    EXPECT_EQ(sent.at(0).attachments, QStringLiteral("/data/a.pdf;/data/b.pdf"));
    EXPECT_TRUE(sent.at(0).message.startsWith(QStringLiteral("Attached as Requested\n\n")));
    serverTakesIt = true;
    mail.cmdEmailSend_Click();
    EXPECT_EQ(test::child<QLabel>(&mail, "lblProgress")->text(), QStringLiteral("Email Sent."));

    // The reports menu's Email, Print and Preview keys reach this screen without harm.
    for (const char *button : {"cmdEmail", "cmdPrint", "cmdPreview"})
        frame->setButtonEnabled(QString::fromLatin1(button), true);
    // The key presses must arrive while the e-mail screen is the active window. The three buttons
    // were enabled above so that the keys have something to act on. The count of two mails
    // afterwards shows that none of them sent another.
    QApplication::setActiveWindow(&mail);
    for (int key : {4, 10, 11})
        wms::test::pressFunctionKey(test::child<QLineEdit>(&mail, "txtSubject"), key);
    EXPECT_EQ(sent.size(), 2);
    // Clear empties what the user typed but leaves the attachments, which were added through
    // addAttachment.
    mail.cmdClear();
    EXPECT_TRUE(test::child<QLineEdit>(&mail, "txtSubject")->text().isEmpty());
    EXPECT_EQ(test::child<QLineEdit>(&mail, "txtAttach")->text(), QStringLiteral("/data/a.pdf;/data/b.pdf"));
}

// ---------------------------------------------------------------- labels

class LabelsDbTest : public ReportScreensDbTest
{
protected:
    // The clerk and the client are set before the screen opens, because its client box is expected
    // to show ACME from the start. The tests of this class rely on that and don't choose a client
    // themselves.
    void SetUp() override
    {
        ReportScreensDbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        signOn(QStringLiteral("CLERK1"), QStringLiteral("CLERKS"), 30);
        Globals().Current_Client = QStringLiteral("ACME");
        labels = open<frmLabels>(QStringLiteral("frmLabels"), QStringLiteral("mnuPallet_Label"));
        ASSERT_NE(labels, nullptr);
    }
    QLineEdit *box(const char *name) const { return test::child<QLineEdit>(labels, name); }

    frmLabels *labels = nullptr;
};

TEST_F(LabelsDbTest, FindsADefinitionAndPrintsItsLabels)
{
    EXPECT_EQ(test::child<QComboBox>(labels, "cboClient")->currentText(), QStringLiteral("ACME"));
    EXPECT_EQ(labels->templateForPrinting(), frmLabels::DefaultTemplate);
    // The heading and one stored definition. The row chosen next is therefore the only one there
    // is.
    ASSERT_EQ(test::child<FlexGrid>(labels, "Grid")->Rows(), 2);
    test::child<FlexGrid>(labels, "Grid")->setRow(1);
    labels->Grid_Click();
    EXPECT_EQ(box("txtLabelName")->text(), QStringLiteral("PALLET"));
    EXPECT_EQ(box("txtVendor")->text(), QStringLiteral("ACME-V1"));
    EXPECT_EQ(box("txtStart")->text(), QStringLiteral("1000"));
    EXPECT_TRUE(test::child<QCheckBox>(labels, "chkLot")->isChecked());
    EXPECT_TRUE(box("txtLot")->isEnabled());
    EXPECT_FALSE(box("txtBatch")->isEnabled());
    EXPECT_TRUE(box("txtPackQty")->isEnabled());
    EXPECT_FALSE(box("txtQty")->isEnabled()) << "with pack and issue quantities the count is worked out";

    test::child<QComboBox>(labels, "cboItem")->setEditText(QStringLiteral("CEREAL-500"));
    labels->cboItem_LostFocus();
    EXPECT_EQ(box("txtItem")->text(), QStringLiteral("Crunchy Oat Cereal 500g"));
    box("txtPackQty")->setText(QStringLiteral("40"));
    box("txtIssueQty")->setText(QStringLiteral("100"));
    // An issue of 100 in packs of 40 is 2.5 packs, rounded up to 3 labels. The last label carries
    // what is left, 100 - 2 x 40 = 20, and the text check on the PDF looks for that figure.
    labels->Compute_Labels_Required();
    EXPECT_EQ(box("txtQty")->text(), QStringLiteral("3"));
    // With 0 as the start, numbering goes on from the sequence stored with the definition, which
    // was 1000. The three labels take 1001 to 1003, so one barcode reads 000001001 and the start
    // box shows 1003 after the run.
    box("txtStart")->setText(QStringLiteral("0"));
    box("txtLot")->setText(QStringLiteral("L2601"));
    // Edits not yet saved with the definition.
    box("txtVendor")->setText(QStringLiteral("ACME-V2"));
    // Vendor and template now differ from the stored definition. Printing refreshes the start box,
    // but must not read the definition back over these edits, nor print with a template name that
    // has not been saved.
    box("txtFileName")->setText(QStringLiteral("Other Label.rpt"));

    frame->button("cmdPrint")->click();
    ASSERT_EQ(printers->printed, QStringList{QStringLiteral("OFFICE")}) << messages.texts().join(u'|').toStdString();
    const QString pdf = printers->output(QStringLiteral("OFFICE"));
    EXPECT_EQ(wms::test::pdfPageCount(pdf), 3);
    EXPECT_EQ(wms::test::decodePdfBarcodes(pdf, 1), QStringList{QStringLiteral("000001001")});
    EXPECT_TRUE(wms::test::pdfText(pdf).contains(QStringLiteral("20 EA")) ||
                wms::test::pdfText(pdf).contains(QStringLiteral("20 ")));
    EXPECT_EQ(box("txtStart")->text(), QStringLiteral("1003")) << "the run shows the stored sequence";
    EXPECT_EQ(box("txtVendor")->text(), QStringLiteral("ACME-V2")) << "printing keeps unsaved edits";
    EXPECT_EQ(box("txtFileName")->text(), QStringLiteral("Other Label.rpt"));
    EXPECT_EQ(box("txtLot")->text(), QStringLiteral("L2601"));
    EXPECT_EQ(labels->templateForPrinting(), frmLabels::DefaultTemplate) << "the stored template prints next";
}

// Item, quantity and start are all valid, so the unknown label name is the one reason for the
// refusal. Neither a printed page nor a report window may come of it.
TEST_F(LabelsDbTest, ARefusedGenerationPrintsNothing)
{
    box("txtLabelName")->setText(QStringLiteral("NOSUCH"));
    test::child<QComboBox>(labels, "cboItem")->setEditText(QStringLiteral("CEREAL-500"));
    box("txtQty")->setText(QStringLiteral("2"));
    box("txtStart")->setText(QStringLiteral("0"));
    labels->cmdPreview();
    EXPECT_TRUE(messages.lastBox().text.startsWith(QStringLiteral("Error! Label definition not found.")));
    EXPECT_TRUE(printers->printed.isEmpty());
    EXPECT_EQ(Report_Engine().Report_Window(), nullptr);
}

TEST_F(LabelsDbTest, ChecksTheRunBeforeAnythingIsGenerated)
{
    struct Case
    {
        QString item;
        QString label;
        QString qty;
        QString start;
        const char *message;
    };
    // The cases follow the order of the checks: item, label name, then quantity and start. The
    // first case has an empty label name as well, yet the item is what gets reported. The last two
    // fail with the same message, once for a quantity of 0 and once for a start of -1.
    const Case cases[] = {
        {QStringLiteral("NO-SUCH-ITEM"), QString(), QStringLiteral("2"), QStringLiteral("0"), "Error! Invalid Product."},
        {QStringLiteral("CEREAL-500"), QString(), QStringLiteral("2"), QStringLiteral("0"), "Please select label template."},
        {QStringLiteral("CEREAL-500"), QStringLiteral("PALLET"), QStringLiteral("0"), QStringLiteral("0"),
         "Error! Invalid Barcode Label Request."},
        {QStringLiteral("CEREAL-500"), QStringLiteral("PALLET"), QStringLiteral("5"), QStringLiteral("-1"),
         "Error! Invalid Barcode Label Request."},
    };
    for (const Case &c : cases) {
        messages.clear();
        test::child<QComboBox>(labels, "cboItem")->setEditText(c.item);
        box("txtLabelName")->setText(c.label);
        box("txtQty")->setText(c.qty);
        box("txtStart")->setText(c.start);
        labels->cmdPrint();
        EXPECT_TRUE(messages.lastBox().text.startsWith(QString::fromUtf8(c.message))) << c.message;
    }
    // The check comes after all four attempts, so no refused run may have left a generated label
    // behind.
    EXPECT_EQ(count(QStringLiteral("select count(*) from label_user")), 0);
    EXPECT_TRUE(printers->printed.isEmpty());
}

// Labels required are issue quantity over pack quantity, rounded up. 10 over 3 gives 4, 9 over 3
// is exact and stays 3, and 0.5 over 1 still needs one whole label.
TEST_F(LabelsDbTest, WorksOutLabelsRequiredAndChecksTheFields)
{
    const struct
    {
        const char *issue;
        const char *pack;
        const char *labels;
    } cases[] = {{"10", "3", "4"}, {"9", "3", "3"}, {"0.5", "1", "1"}};
    for (const auto &c : cases) {
        box("txtIssueQty")->setText(QString::fromUtf8(c.issue));
        box("txtPackQty")->setText(QString::fromUtf8(c.pack));
        labels->Compute_Labels_Required();
        EXPECT_EQ(box("txtQty")->text(), QString::fromUtf8(c.labels)) << c.issue << "/" << c.pack;
    }
    // The thirty-first of February has the right form but is no date. The message appears and the
    // text stays in the box for correcting. The quantity below is only tidied on leaving: 12.50
    // becomes 12.5.
    box("txtExpiry")->setText(QStringLiteral("31/02/2013"));
    labels->txtDate_LostFocus(box("txtExpiry"));
    EXPECT_EQ(messages.lastBox().text, QStringLiteral("Error! Invalid Date."));
    EXPECT_EQ(box("txtExpiry")->text(), QStringLiteral("31/02/2013"));
    box("txtQty")->setText(QStringLiteral("12.50"));
    labels->txtQty_LostFocus();
    EXPECT_EQ(box("txtQty")->text(), QStringLiteral("12.5"));
    wms::test::typeText(box("txtLabelName"), QStringLiteral("carton\u00e9"));
    EXPECT_EQ(box("txtLabelName")->text(), QStringLiteral("CARTON\u00c9"));
}

TEST_F(LabelsDbTest, ASavedDefinitionIsClearedAndFoundWhole)
{
    // One list of box names and values serves for filling the form and for comparing it after the
    // definition is fetched again. The SQL check in between repeats the values as literals, so a
    // change here has to be made there too.
    const QList<QPair<const char *, QString>> stored = {{"txtFileName", QStringLiteral("Carton Label.rpt")},
                                                        {"txtStart", QStringLiteral("25")},
                                                        {"txtVendor", QStringLiteral("ACME-V9")},
                                                        {"txtName", QStringLiteral("Acme Vendor Nine")},
                                                        {"txtDestination", QStringLiteral("DOCK2")}};
    box("txtLabelName")->setText(QStringLiteral("CARTON"));
    for (const auto &[name, text] : stored)
        box(name)->setText(text);
    test::child<QCheckBox>(labels, "chkBatch")->setChecked(true);
    frame->button("cmdSave")->click();
    EXPECT_EQ(count(QStringLiteral("select count(*) from label_utility where client = 'ACME' and label_type = 'CARTON' "
                                   "and template_name = 'Carton Label.rpt' and last_seq = 25 and vendor_no = 'ACME-V9' "
                                   "and vendor_name = 'Acme Vendor Nine' and destination = 'DOCK2' and batch_no = 'Y'")),
              1)
        << messages.texts().join(u'|').toStdString();

    // Clear empties the definition and the line's data fields alike.
    box("txtLot")->setText(QStringLiteral("L1"));
    box("txtIssueQty")->setText(QStringLiteral("5"));
    frame->button("cmdClear")->click();
    for (const char *name : {"txtLabelName", "txtFileName", "txtStart", "txtVendor", "txtName", "txtDestination", "txtLot",
                             "txtIssueQty", "txtItem"})
        EXPECT_TRUE(box(name)->text().isEmpty()) << name;

    // Only the label name is typed after the clear, so all that comes back must have been read
    // from the database. The batch box is checked on its own because it is a tick box, stored as
    // Y.
    box("txtLabelName")->setText(QStringLiteral("CARTON"));
    frame->button("cmdGet")->click();
    for (const auto &[name, text] : stored)
        EXPECT_EQ(box(name)->text(), text) << name;
    EXPECT_TRUE(test::child<QCheckBox>(labels, "chkBatch")->isChecked());
    EXPECT_EQ(labels->templateForPrinting(), QStringLiteral("Carton Label.rpt"));
}

// ---------------------------------------------------------------- grid columns

TEST_F(ReportScreensDbTest, AUsersColumnOrderAndWidthReachTheGridLayout)
{
    signOn(QStringLiteral("CLERK1"), QStringLiteral("CLERKS"), 30);
    auto *columns = open<frmGridTitle>(QStringLiteral("frmGridTitle"), QStringLiteral("mnuGridTitle"));
    ASSERT_NE(columns, nullptr);
    const int key = findGridRow(test::child<FlexGrid>(columns, "Grid"), 0, QStringLiteral("REPORTPARAM"));
    ASSERT_GT(key, 0);
    test::child<FlexGrid>(columns, "Grid")->setRow(key);
    columns->Grid_Click();
    auto *defaults = test::child<FlexGrid>(columns, "grdDefault");
    auto *width = test::child<QLineEdit>(columns, "txtUserWidth");
    // A heading row and the five columns of this grid: Seq, Parameter, Flag, Fixed Value and
    // Description, in rows 1 to 5.
    ASSERT_EQ(defaults->Rows(), 6);
    // Selects a row of the default list and calls its handler, as a user's click would. Each call
    // asks for that column to take the next free place in the user's own order.
    auto click = [&](int row) {
        defaults->setRow(row);
        columns->grdDefault_Click();
    };
    // Column 3 takes the first place on purpose, so that the fixed column 1 can no longer have it
    // and is refused. Taking column 3 back from the user's list restores it at row 3 of the
    // default list.
    click(3);
    click(1); // the fixed first column must keep the first place
    EXPECT_EQ(messages.lastBox().text, QStringLiteral("Fixed Column Must be in same position in resequenced grid."));
    test::child<FlexGrid>(columns, "grdUser")->setRow(1); // taking the column back out again
    columns->grdUser_Click();
    EXPECT_EQ(defaults->TextMatrix(3, 0), QStringLiteral("3"));
    // Four of the five columns are placed here. That leaves the order incomplete for the refused
    // save below, and keeps the page tab disabled. Column 4 then completes it as 1, 3, 2, 5, 4,
    // which reads Seq, Flag, Parameter, Description, Fixed Value.
    for (int row : {1, 3, 2, 5})
        click(row);
    click(3);
    EXPECT_EQ(messages.lastBox().text, QStringLiteral("Column already resequenced."));
    EXPECT_FALSE(test::child<QTabBar>(columns, "tabPage")->isEnabled());
    frame->button("cmdSave")->click();
    EXPECT_EQ(messages.lastBox().text, QStringLiteral("Partial resquence not allowed.\n\n \u2022 Reserquencing not updated."));
    click(4);
    frame->button("cmdSave")->click();
    EXPECT_EQ(messages.lastBox().text, QStringLiteral("Resequencing updated."));
    const ResultSet layout = query(QStringLiteral("system_gridtitle_get N'REPORTPARAM'"));
    QStringList titles;
    for (int r = 0; r < layout.rowCount(); ++r)
        titles << layout.text(r, u"col_title");
    EXPECT_EQ(titles, (QStringList{QStringLiteral("Seq"), QStringLiteral("Flag"), QStringLiteral("Parameter"),
                                   QStringLiteral("Description"), QStringLiteral("Fixed Value")}));

    // A width of its own for one column.
    frame->button("cmdClear")->click();
    test::child<QTabBar>(columns, "tabPage")->setCurrentIndex(1);
    click(2);
    EXPECT_EQ(test::child<QLineEdit>(columns, "txtColumnName")->text(), QStringLiteral("Parameter"));
    // A width out of range or no number, left, is said and kept for
    // correcting (it was emptied); one on its way ("0" before "0.5") is not said.
    messages.clear();
    width->setText(QStringLiteral("0"));
    EXPECT_TRUE(messages.boxes().isEmpty());
    for (const char *bad : {"51", "5a"}) {
        SCOPED_TRACE(bad);
        messages.clear();
        width->setText(QString::fromLatin1(bad));
        // Setting the text alone does not raise editingFinished in Qt, so the signal is sent by
        // hand to stand for leaving the box. 51 lies just above the upper limit and 5a is not a
        // number; both get the same message.
        emit width->editingFinished();
        EXPECT_EQ(messages.lastBox().text, QStringLiteral("New column width must be from 1 to 50"));
        EXPECT_EQ(width->text(), QString::fromLatin1(bad));
    }
    width->setText(QStringLiteral("30"));
    frame->button("cmdSave")->click();
    // The count helper reads the stored width here, so 30 is the width itself and not a number of
    // rows.
    EXPECT_EQ(count(QStringLiteral("select col_width from user_grid_title where user_id = 'CLERK1' "
                                   "and grid_key = 'REPORTPARAM' and col_title = 'Parameter'")),
              30);
    EXPECT_TRUE(test::child<QTabBar>(columns, "tabPage")->isEnabled());
}

// The column screen's own lists under a user's own column order: they show
// the user's order with every value under its title, and the columns the
// screen reads (number, name, fixed flag) are still the ones it saves.
TEST_F(ReportScreensDbTest, TheColumnScreenUnderItsOwnUserOrderShowsAndSavesTheRightColumns)
{
    // Gives the column screen's own grid, GRIDCOL, an order exactly reversed from its usual one.
    // Any code that reads a value by its usual place on the screen would then pick up the wrong
    // column.
    ASSERT_TRUE(testDb->adminExec(QStringLiteral(
        "insert into user_grid_title (user_id, grid_key, col_title, col_seq) values "
        "('CLERK1', 'GRIDCOL', 'Width', 1), ('CLERK1', 'GRIDCOL', 'Align', 2), ('CLERK1', 'GRIDCOL', 'Fixed', 3), "
        "('CLERK1', 'GRIDCOL', 'Column', 4), ('CLERK1', 'GRIDCOL', 'Col #', 5)")));
    signOn(QStringLiteral("CLERK1"), QStringLiteral("CLERKS"), 30);
    auto *columns = open<frmGridTitle>(QStringLiteral("frmGridTitle"), QStringLiteral("mnuGridTitle"));
    ASSERT_NE(columns, nullptr);
    auto *keys = test::child<FlexGrid>(columns, "Grid");
    const int key = findGridRow(keys, 0, QStringLiteral("REPORTPARAM"));
    ASSERT_GT(key, 0);
    keys->setRow(key);
    columns->Grid_Click();
    auto *defaults = test::child<FlexGrid>(columns, "grdDefault");
    auto *user = test::child<FlexGrid>(columns, "grdUser");
    ASSERT_EQ(defaults->Rows(), 6);
    const QStringList reversed{"Width", "Align", "Fixed", "Column", "Col #"};
    EXPECT_EQ(wms::test::shownRow(defaults, 0), reversed);
    EXPECT_EQ(wms::test::shownRow(user, 0), reversed);
    // Fetches the same rows straight from the database, where values are read by column name and
    // no display order plays a part. Row r of this result belongs to row r + 1 of the grid, below
    // the heading.
    const ResultSet own = query(QStringLiteral("system_gridtitle_resequence_get N'GRIDCOL', N'REPORTPARAM'"));
    ASSERT_EQ(own.rowCount(), 5);
    for (int r = 0; r < own.rowCount(); ++r)
        EXPECT_EQ(wms::test::shownRow(defaults, r + 1),
                  (QStringList{own.text(r, u"Width"), own.text(r, u"Align"), own.text(r, u"Fixed"),
                               own.text(r, u"Column"), own.text(r, u"Col #")}));

    // A new order built by clicks: the screen takes each column's number,
    // name and fixed flag, wherever the user sees them.
    for (int row : {1, 3, 2, 5, 4}) {
        defaults->setRow(row);
        columns->grdDefault_Click();
    }
    ASSERT_EQ(user->Rows(), 6);
    // The second click took row 3 of the default list, which is row 2 of the query result counted
    // from 0. The user's second row must therefore show that column's name and fixed flag under
    // their titles, with its new place, 2, under Col #.
    EXPECT_EQ(wms::test::shownRow(user, 2), (QStringList{"", "3", own.text(2, u"Fixed"), own.text(2, u"Column"), "2"}))
        << "the user's list shows its values under their titles too";
    frame->button("cmdSave")->click();
    EXPECT_EQ(messages.lastBox().text, QStringLiteral("Resequencing updated."));
    const ResultSet layout = query(QStringLiteral("system_gridtitle_get N'REPORTPARAM'"));
    QStringList titles;
    for (int r = 0; r < layout.rowCount(); ++r)
        titles << layout.text(r, u"col_title");
    // The rows clicked were 1, 3, 2, 5, 4. Less one for the heading, they are rows 0, 2, 1, 4, 3
    // of the query result, and the saved layout must list the names in that order.
    EXPECT_EQ(titles, (QStringList{own.text(0, u"Column"), own.text(2, u"Column"), own.text(1, u"Column"),
                                   own.text(4, u"Column"), own.text(3, u"Column")}));
}

} // namespace
