// The system configuration screen against the real database, as the first
// administrator of a database not yet configured: the screen opens at sign-on
// with its own buttons, the statement time-out is saved and in force at once
// and at the next sign-on, a code added to a type is offered where the list
// is read, and the procedure map offers and stores only allowed procedures.
#include "setup/SystemConfigPages.h"
#include "setup/frmSystemConfig.h"

#include "session/LoginClass.h"
#include "session/StartUp.h"
#include "session/frmMain.h"

#include "core/Database.h"
#include "core/Executor.h"
#include "core/FlexGrid.h"
#include "core/Messages.h"
#include "core/ScreenFramework.h"
#include "core/Session.h"
#include "core/SqlDatabase.h"
#include "core/Tag.h"
#include "output/DocumentPrint.h"
#include "pickers/ListHelpers.h"
#include "support/NamedControl.h"
#include "support/ScriptedMessages.h"
#include "support/TestDatabase.h"

#include <QApplication>
#include <QComboBox>
#include <QDate>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace wms;
using namespace wms::test;

namespace {

// Each test goes through the program's own start: connect, build the main window, sign on as ADMIN
// and let the sign-on open the configuration screen. The tests then work that screen through its
// menu, grids, buttons and save method, and read the result from the tables and from the places in
// the program that use the saved values. SetUp first marks the database as not configured, since
// that is what makes the screen open by itself. Pending events are processed after steps that may
// leave some, and message boxes are collected for the checks.
class SystemConfigEndToEndDbTest : public DatabaseTest
{
protected:
    void SetUp() override
    {
        DatabaseTest::SetUp();
        // When the base setup is skipped or fails, login and window stay null, and TearDown allows
        // for that.
        if (IsSkipped() || HasFatalFailure())
            return;
        setProgramValues();
        setProductIdentity();
        // This has to be written before the sign-on, because afterLogin decides by it whether the
        // screen opens.
        ASSERT_TRUE(testDb->adminExec(
            QStringLiteral("update system_config set cfg_value = 'N' where cfg_code = 'SYSTEM CONFIGURED'")));
        login = std::make_unique<LoginClass>();
        login->Station = QStringLiteral("TEST-CFG");
        login->useSettings(settings());
        ASSERT_TRUE(login->Established_Connection());
        // The window is given a plain pointer to login and does not own it, so login is created
        // first and destroyed last.
        window = std::make_unique<frmMain>(login.get());
        window->show();
        // The administrator's password is set in the database before Valid_User checks it.
        ASSERT_TRUE(testDb->adminExec(QStringLiteral("select set_first_admin_password('Admin-Pass-1')")));
        QString password = QStringLiteral("Admin-Pass-1");
        const auto signOn = login->Valid_User(QStringLiteral("ADMIN"), password);
        ASSERT_TRUE(signOn.accepted) << boxTexts();
        // The password is changed only if the sign-on demands it, so the setup works with either
        // answer.
        if (signOn.mustChangePassword) {
            QString current = QStringLiteral("Admin-Pass-1");
            QString fresh = QStringLiteral("Changed-Pass-2");
            ASSERT_TRUE(login->changeOwnPassword(current, fresh).changed) << boxTexts();
        }
        ASSERT_TRUE(window->afterLogin()) << boxTexts();
        settle();
    }

    void TearDown() override
    {
        // The configuration screen is a top-level window of its own. It is closed first, because
        // closing it writes to the database and still needs the sign-on.
        for (QWidget *w : QApplication::topLevelWidgets())
            if (w->objectName() == QLatin1String("frmSystemConfig"))
                w->close();
        settle();
        // The window may be null after an early end of SetUp. It goes before login, which it
        // points to.
        if (window) {
            window->close();
            window.reset();
        }
        login.reset();
        DatabaseTest::TearDown();
    }

    ProfileSettings settings() const
    {
        // Two users are named: the one for the login check comes from checkSettings, the one for
        // the work from workSettings. No password is set here, only the path of the pass file.
        const ConnectionSettings work = testDb->workSettings();
        ProfileSettings s;
        s.driver = QStringLiteral("QPSQL");
        s.server = work.host;
        s.port = work.port;
        s.applicationDb = work.database;
        s.loginUid = testDb->checkSettings().user;
        s.databaseUid = work.user;
        s.passFile = work.passFile;
        return s;
    }

    static void settle()
    {
        // Handling one event can post another, so a single pass might leave some waiting. Five
        // passes are a fixed number, not a wait for a condition.
        for (int i = 0; i < 5; ++i)
            QApplication::processEvents();
    }

    std::string boxTexts() const { return messages.texts().join(QStringLiteral(" | ")).toStdString(); }

    QString scalar(const QString &sql)
    {
        auto rows = testDb->adminQuery(sql);
        return rows && rows->rowCount() > 0 ? rows->text(0, 0) : QStringLiteral("<none>");
    }

    // The configuration screen the sign-on opened.
    static frmSystemConfig *firstSignOnScreen()
    {
        // Hidden forms are passed over. Null means that the sign-on opened no screen, which the
        // tests check before they use the pointer.
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *form = qobject_cast<frmSystemConfig *>(w); form && form->isVisible())
                return form;
        return nullptr;
    }

    static int rowOf(const FlexGrid *grid, int col, const QString &text)
    {
        // The search starts at 1 to skip the headings and trims the cell but not the text sought.
        // -1 means not found, so callers test for a row above 0.
        for (int r = 1; r < grid->Rows(); ++r)
            if (grid->TextMatrix(r, col).trimmed() == text)
                return r;
        return -1;
    }

    void choosePage(frmSystemConfig *form, const QString &key)
    {
        const int row = rowOf(form->menuGrid(), 0, key);
        // A failed assertion here ends only this helper; the calling test runs on with the page
        // that was shown before.
        ASSERT_GT(row, 0) << key.toStdString();
        form->menuGrid()->setRow(row);
        form->grdMenu_Click();
        settle();
    }

    static void click(FlexGrid *grid, int row)
    {
        // The current cell is set first so that a handler finds it in place. The signal is then
        // emitted by hand, as setting the cell is not itself a click.
        grid->setRow(row);
        grid->setCol(1);
        emit grid->cellClicked(row, 1);
        QApplication::processEvents();
    }

    // Members are destroyed in reverse order, so the window goes before login, and the message
    // script outlasts both.
    ScriptedMessages messages;
    std::unique_ptr<LoginClass> login;
    std::unique_ptr<frmMain> window;
};

// The time-out is followed from the screen to the table, to the program's value and to the open
// database, and then through the configuration that a sign-on reads.
TEST_F(SystemConfigEndToEndDbTest, TheFirstSignOnShowsTheScreenAndTheTimeOutIsInForceAtOnceAndAfterSignOn)
{
    frmSystemConfig *form = firstSignOnScreen();
    ASSERT_NE(form, nullptr) << "the first sign-on of a database not configured opens the screen";
    EXPECT_EQ(Tag(form), frmSystemConfig::kFirstSignOnTag);
    EXPECT_TRUE(form->isModal());
    // A widget is visible only if its parents are too, so this also shows that the screen itself
    // is on display.
    for (const char *button : {"cmdSaveButton", "cmdDeleteButton", "cmdClearButton"})
        EXPECT_TRUE(ctl<QPushButton>(form, button)->isVisible()) << button;
    EXPECT_EQ(form->Selected_Page, QStringLiteral("CONFIGURATION")) << "the first page of the menu is shown";

    // The statement time-out through the screen's own Save button.
    auto *keys = ctl<FlexGrid>(form, "Grid");
    const int row = rowOf(keys, 1, QStringLiteral("SQL_QUERYTIMEOUT"));
    ASSERT_GT(row, 0);
    click(keys, row);
    EXPECT_EQ(ctl<QLineEdit>(form, "txtCode")->text(), QStringLiteral("SQL_QUERYTIMEOUT"));
    ctl<QComboBox>(form, "cboValue")->setEditText(QStringLiteral("2400"));
    ctl<QPushButton>(form, "cmdSaveButton")->click();
    settle();
    EXPECT_EQ(scalar(QStringLiteral("select cfg_value from system_config where cfg_code = 'SQL_QUERYTIMEOUT'")),
              QStringLiteral("2400"))
        << boxTexts();
    // No sign-on lies between the save and this check, so the save itself must pass 2400 on to the
    // program's value and to the open database.
    EXPECT_EQ(Program().Query_Timeout, 2400) << "in force at once";
    ASSERT_NE(workingDatabase(), nullptr);
    EXPECT_EQ(workingDatabase()->queryTimeout(), 2400);

    // The Clear button empties the key fields.
    ctl<QPushButton>(form, "cmdClearButton")->click();
    EXPECT_TRUE(ctl<QLineEdit>(form, "txtCode")->text().isEmpty());

    // Closing the screen marks the database configured: it opens once.
    form->close();
    settle();
    // SetUp wrote N, so the Y has been written since.
    EXPECT_EQ(scalar(QStringLiteral("select cfg_value from system_config where cfg_code = 'SYSTEM CONFIGURED'")),
              QStringLiteral("Y"));

    // The next sign-on reads the saved time-out.
    Program().Query_Timeout = 1800;
    const auto config = ExecuteSQL(QStringLiteral("exec about_system "));
    ASSERT_TRUE(config.has_value());
    LoginClass next;
    next.applyConfiguration(*config);
    EXPECT_EQ(Program().Query_Timeout, 2400) << "after sign-on";
}

TEST_F(SystemConfigEndToEndDbTest, ACodeAddedToATypeIsOfferedWhereTheListIsRead)
{
    frmSystemConfig *form = firstSignOnScreen();
    ASSERT_NE(form, nullptr);
    choosePage(form, QStringLiteral("WMS_PARAMETER"));
    auto *types = ctl<FlexGrid>(form, "grdParameter");
    const int payTerm = rowOf(types, 1, QStringLiteral("PAY-TERM"));
    ASSERT_GT(payTerm, 0);
    click(types, payTerm);
    // The click sets the type under which the next code is saved, and with it the length allowed
    // for that code.
    EXPECT_EQ(form->Selected_Parameter_Type, QStringLiteral("PAY-TERM"));
    EXPECT_EQ(form->Parameter_Code_Length, 10);

    ctl<QLineEdit>(form, "txtCode")->setText(QStringLiteral("N75"));
    ctl<QLineEdit>(form, "txtDescription")->setText(QStringLiteral("Net 75 days"));
    ctl<QComboBox>(form, "cboValue")->setEditText(QStringLiteral("75"));
    messages.clear();
    ctl<QPushButton>(form, "cmdSaveButton")->click();
    settle();
    // The label shows who saved the code, so it is ADMIN only once the save has gone through.
    EXPECT_EQ(ctl<QLabel>(form, "lblMaker")->text(), QStringLiteral("ADMIN")) << boxTexts();
    EXPECT_GT(rowOf(ctl<FlexGrid>(form, "Grid"), 0, QStringLiteral("N75")), 0) << "the code list is read again";

    // Where the payment terms are read, the new code is offered.
    QComboBox terms;
    Load_Parameter_Combo(&terms, QStringLiteral("PAY-TERM"), true);
    EXPECT_GE(terms.findText(QStringLiteral("N75")), 0);

    // A user-defined field list is the installation users' only.
    choosePage(form, QStringLiteral("USER_DEFINE_WMS"));
    // On this page the menu key is the parameter type itself, so no row of the type grid is
    // clicked first.
    ASSERT_EQ(form->Selected_Parameter_Type, QStringLiteral("USER_DEFINE_WMS"));
    ctl<QLineEdit>(form, "txtCode")->setText(QStringLiteral("UDF9"));
    messages.clear();
    ctl<QPushButton>(form, "cmdSaveButton")->click();
    // The whole list is compared, so the warning must be the only box; a message of success after
    // it would fail.
    EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("WARNING! You are not authorised to modify this parameter reference")});
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from parameter where param_code = 'UDF9'")), QStringLiteral("0"));
}

TEST_F(SystemConfigEndToEndDbTest, TheProcedureMapOffersAndStoresOnlyAllowedProcedures)
{
    frmSystemConfig *form = firstSignOnScreen();
    ASSERT_NE(form, nullptr);
    choosePage(form, QStringLiteral("PROCEDURE"));
    auto *names = ctl<QComboBox>(form, "cboSPname");
    QStringList offered;
    for (int i = 0; i < names->count(); ++i)
        offered << names->itemText(i);
    // The expected names are worked out separately from the screen: procedures on the allow-list
    // whose purpose is a ref_code of the map, and which exist in the public schema as functions
    // returning sets. Each comes once and in order, so the combo must match in content and in
    // order.
    const QString allowed = scalar(QStringLiteral(
        "select string_agg(distinct a.proc_name, ',' order by a.proc_name) from procedure_allow_list a "
        "join report_procedure r on r.ref_code = a.purpose "
        "join pg_proc p on p.proname = a.proc_name and p.proretset and p.pronamespace = 'public'::regnamespace"));
    EXPECT_EQ(offered.join(u','), allowed) << "\"P\" with \"R\" offers the allow-list of the map only";

    auto *map = ctl<FlexGrid>(form, "grdProcedure");
    const int row = rowOf(map, 0, QStringLiteral("EXPORT STOCK STATUS"));
    ASSERT_GT(row, 0);
    click(map, row);
    EXPECT_EQ(ctl<QLineEdit>(form, "txtRefCode")->text(), QStringLiteral("EXPORT STOCK STATUS"));
    EXPECT_EQ(names->currentText(), QStringLiteral("export_stock_status"));
    messages.clear();
    // The entry is saved with the procedure it already had. The maker read below shows that the
    // save reached the table, and the lookup after it must still find the same procedure.
    form->cmdSave();
    EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("Procedure updated.")});
    EXPECT_EQ(scalar(QStringLiteral("select maker from report_procedure where ref_code = 'EXPORT STOCK STATUS'")),
              QStringLiteral("ADMIN"));
    EXPECT_EQ(Fetch_Report_Procedure(QStringLiteral("PROCEDURE"), QStringLiteral("EXPORT STOCK STATUS")),
              QStringLiteral("export_stock_status"));
}

} // namespace

namespace {

TEST_F(SystemConfigEndToEndDbTest, AYearShownFirstGetsItsTwelveMonthsAndOneMonthIsChanged)
{
    frmSystemConfig *form = firstSignOnScreen();
    ASSERT_NE(form, nullptr);
    // With the calendar empty, the rows counted below can only have been added when the page was
    // shown.
    ASSERT_TRUE(testDb->adminExec(QStringLiteral("delete from calendar_workday")));
    choosePage(form, QStringLiteral("WORKDAY"));
    const QString thisYear = QString::number(QDate::currentDate().year());
    auto *years = ctl<QComboBox>(form, "cboYear");
    EXPECT_EQ(years->itemText(0), QString::number(QDate::currentDate().year() + 1)) << "next year first";
    EXPECT_EQ(years->currentText(), thisYear);
    // 12 months of 20 days each make 240. The maker shows that the rows were filled in by the
    // system and not entered by ADMIN.
    EXPECT_EQ(scalar(QStringLiteral("select count(*) || '/' || sum(work_day) || '/' || min(maker) from calendar_workday "
                                    "where cyear = '%1'").arg(thisYear)),
              QStringLiteral("12/240/{SYSTEM}"));
    auto *months = ctl<FlexGrid>(form, "grdWorkDay");
    // One heading row and 12 months, so a month's row number is its month number.
    ASSERT_EQ(months->Rows(), 13);
    click(months, 2);
    ctl<QLineEdit>(form, "txtWorkDay")->setText(QStringLiteral("18"));
    form->cmdSave();
    // Row 2 is the second month. 20,18,20 shows that its new value was stored and that the months
    // on either side kept theirs.
    EXPECT_EQ(scalar(QStringLiteral("select string_agg(work_day::text, ',' order by nmonth) from calendar_workday "
                                    "where cyear = '%1' and nmonth <= 3").arg(thisYear)),
              QStringLiteral("20,18,20"))
        << boxTexts();
    EXPECT_EQ(months->TextMatrix(2, 1), QStringLiteral("18"));
}

} // namespace
