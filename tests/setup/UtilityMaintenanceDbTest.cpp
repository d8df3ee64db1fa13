// The tool box's purges and database maintenance against the real database,
// through the screen: a client's stock zeroised with a second user's
// authorisation, the free query for support staff only (the database
// refusing anyone else too), the backup's refusal naming the installation's
// command, and an interface export that reports a file only when one was made.
#include "setup/frmUtilityMiscell.h"

#include "core/Database.h"
#include "core/FlexGrid.h"
#include "core/LookupCombo.h"
#include "core/Messages.h"
#include "session/AuthoriserClass.h"
#include "session/LoginClass.h"
#include "support/SignedOnDbFixture.h"
#include "support/UiDriver.h"

#include <QCoreApplication>
#include <QFile>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>

using namespace wms;
using namespace wms::test;

namespace {

class UtilityMaintenanceDbTest : public SignedOnDbTest
{
protected:
    void SetUp() override
    {
        SignedOnDbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // The administrators hold the tools used here, a support user is one
        // of them, and the demo's open stock count (which would freeze part
        // of the stock) is cancelled.
        ASSERT_TRUE(testDb->adminExec(QStringLiteral(
            "insert into user_group_access_control (groupid, access_kind, code, grant_flag, updated_by) "
            "select 'ADMINISTRATORS', 'MISCELL_UTILITY_WMS', t, 'Y', 'TEST' from unnest(array['ZERO_BALANCE', "
            "'SQL_QUERY', 'DB_BACKUP', 'EXPORT RECEIPT']) t "
            "on conflict (groupid, access_kind, code) do update set grant_flag = 'Y'; "
            "update stocktake_master set status = 'CANCELLED' where status = 'WAITING'; "
            "insert into user_profile (user_id, user_name, user_group, access_lvl) values "
            "('HOBKERZ7', 'Support', 'ADMINISTRATORS', 50)")));
    }

    void TearDown() override
    {
        AuthoriserClass::setAsker({});
        form.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        SignedOnDbTest::TearDown();
    }

    // The tool box of the user with the tool of the code chosen.
    frmUtilityMiscell *openTool(const QString &user, const QString &code)
    {
        form.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // Signed on as the program does, with maker/checker on.
        login.User_ID = user;
        login.User_Group = QStringLiteral("ADMINISTRATORS");
        login.AccessLvl = 50;
        login.Signed_On = true;
        login.Authorisation_Level = 1;
        login.DataPath = dataFolder.path();
        installSession(&login);
        if (!signOnAs(user))
            return nullptr;
        installWorkingDatabase(db.get());
        form = std::make_unique<frmUtilityMiscell>();
        form->Load();
        const int row = findGridRow(form->menuGrid(), 1, code);
        if (row < 1)
            return nullptr;
        clickGridRow(form->menuGrid(), row, 1);
        form->grdMenu_Click();
        QCoreApplication::processEvents();
        return form.get();
    }

    LoginClass login;
    std::unique_ptr<frmUtilityMiscell> form;
};

TEST_F(UtilityMaintenanceDbTest, ZeroBalanceTakesASecondUsersAuthorisationAndZeroisesOneClient)
{
    frmUtilityMiscell *form = openTool(QStringLiteral("ADMIN"), QStringLiteral("ZERO_BALANCE"));
    ASSERT_NE(form, nullptr) << messages.texts().join(u'\n').toStdString();
    const QString betaBefore = scalar(QStringLiteral("select sum(qty) from stock where client = 'BETA'"));

    // A blank client never means every client.
    child<LookupCombo>(form, "cboCode")->setEditText(QString());
    form->cmdUpdate_Click();
    EXPECT_EQ(scalar(QStringLiteral("select sum(qty) from stock where client = 'CORAL'")), QStringLiteral("73"));

    // The question comes first: No asks no authoriser; a refused
    // authorisation after Yes changes nothing.
    child<LookupCombo>(form, "cboCode")->setEditText(QStringLiteral("CORAL"));
    int authorisersAsked = 0;
    AuthoriserClass::setAsker([&authorisersAsked](const QString &, bool) {
        ++authorisersAsked;
        return QString();
    });
    messages.clear();
    messages.answer(Msg::No);
    form->cmdUpdate_Click();
    EXPECT_TRUE(messages.texts().join(u' ').contains(QStringLiteral("ARE YOU SURE?")));
    EXPECT_EQ(authorisersAsked, 0);
    messages.clear();
    messages.answer(Msg::Yes);
    form->cmdUpdate_Click();
    EXPECT_EQ(authorisersAsked, 1);
    EXPECT_EQ(messages.lastBox().text, QStringLiteral("Invalid Authorisation, process cancelled!"));
    EXPECT_EQ(scalar(QStringLiteral("select sum(qty) from stock where client = 'CORAL'")), QStringLiteral("73"));

    QStringList asked;
    AuthoriserClass::setAsker([&asked](const QString &action, bool same) {
        asked << action;
        QString password = QStringLiteral("super1-demo");
        const auto check = AuthoriserClass::checkAuthoriser(QStringLiteral("SUPER1"), password, same, action);
        return check.accepted ? check.authoriserId : QString();
    });
    messages.clear();
    messages.answer(Msg::Yes);
    form->cmdUpdate_Click();
    EXPECT_EQ(asked, QStringList{QStringLiteral("ZEROIZE Stock Balance for selected client?")});
    EXPECT_EQ(scalar(QStringLiteral("select sum(qty) from stock where client = 'CORAL'")), QStringLiteral("0"))
        << messages.texts().join(u'\n').toStdString();
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from stock_movement where client = 'CORAL' and move_type = 'A' "
                                    "and doc_ref = 'CORALZB' || to_char(current_date, 'YYYYMMDD')")),
              QStringLiteral("5"));
    EXPECT_EQ(scalar(QStringLiteral("select sum(qty) from stock where client = 'BETA'")), betaBefore);
    EXPECT_EQ(messages.lastBox().style & Msg::IconMask, Msg::Information);
    EXPECT_TRUE(child<LookupCombo>(form, "cboCode")->currentText().isEmpty());
}

TEST_F(UtilityMaintenanceDbTest, FreeQueryIsForSupportStaffAndTheDatabaseRefusesOthers)
{
    frmUtilityMiscell *form = openTool(QStringLiteral("HOBKERZ7"), QStringLiteral("SQL_QUERY"));
    ASSERT_NE(form, nullptr) << messages.texts().join(u'\n').toStdString();
    ASSERT_FALSE(child<QGroupBox>(form, "fraSQLQuery")->isHidden());
    child<QPlainTextEdit>(form, "txtSQL")->setPlainText(
        QStringLiteral("select client as result from get_client() order by 1"));
    form->cmdUpdate_Click();
    // A statement of the working login's reach: its rows listed by their result column.
    auto *list = child<QListWidget>(form, "lstResult");
    QStringList shown;
    for (int i = 0; i < list->count(); ++i)
        shown << list->item(i)->text();
    const QString expected = QStringLiteral("ACME BETA CORAL");
    EXPECT_EQ(shown.join(u' '), expected) << messages.texts().join(u'\n').toStdString();
    EXPECT_EQ(scalar(QStringLiteral("select user_id from sql_query_log where query_text like 'select client as result%'")),
              QStringLiteral("HOBKERZ7"));

    // One statement a run, and nothing it does is kept.
    child<QPlainTextEdit>(form, "txtSQL")->setPlainText(
        QStringLiteral("select 1 as result; select 2 as result"));
    form->cmdUpdate_Click();
    EXPECT_EQ(list->count(), 0);
    DbError error;
    EXPECT_FALSE(db->freeQuery(QStringLiteral("select calls.ins_application_log('X', 0, 'free', 'query')"), &error));
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from application_log where source = 'free'")), QStringLiteral("0"));

    // Another user sees no query, and the database refuses the run anyway.
    form = openTool(QStringLiteral("ADMIN"), QStringLiteral("SQL_QUERY"));
    ASSERT_NE(form, nullptr);
    EXPECT_TRUE(child<QGroupBox>(form, "fraSQLQuery")->isHidden());
    auto answer = db->query(QStringLiteral("exec sql_query_run_log N'select 1 as result'"));
    ASSERT_TRUE(answer.has_value());
    EXPECT_EQ(answer->text(0, u"SQLstatus"), QStringLiteral("-1"));
    // Every run was logged with its user, and only the support user's.
    EXPECT_EQ(scalar(QStringLiteral("select string_agg(distinct user_id, ',') from sql_query_log")), QStringLiteral("HOBKERZ7"));
}

TEST_F(UtilityMaintenanceDbTest, BackupShowsTheRefusalNamingTheInstallationsCommand)
{
    frmUtilityMiscell *form = openTool(QStringLiteral("ADMIN"), QStringLiteral("DB_BACKUP"));
    ASSERT_NE(form, nullptr) << messages.texts().join(u'\n').toStdString();
    child<QLineEdit>(form, "txtFileName")->setText(QStringLiteral("/tmp/backup.bak"));
    messages.clear();
    form->cmdUpdate_Click();
    ASSERT_FALSE(messages.boxes().isEmpty());
    EXPECT_EQ(messages.lastBox().style & Msg::IconMask, Msg::Critical);
    EXPECT_TRUE(messages.lastBox().text.contains(QStringLiteral("pg_dump"))) << messages.lastBox().text.toStdString();
    EXPECT_FALSE(QFile::exists(QStringLiteral("/tmp/backup.bak")));
}

TEST_F(UtilityMaintenanceDbTest, InterfaceExportReportsAFileOnlyWhenOneWasMade)
{
    frmUtilityMiscell *form = openTool(QStringLiteral("ADMIN"), QStringLiteral("EXPORT RECEIPT"));
    ASSERT_NE(form, nullptr) << messages.texts().join(u'\n').toStdString();
    // BETA has no receipt confirmation procedure: the export fails and no
    // "created" box follows.
    child<LookupCombo>(form, "cboCode")->setEditText(QStringLiteral("BETA"));
    child<QLineEdit>(form, "txtOrderNo")->setText(QStringLiteral("NOSUCH"));
    messages.clear();
    form->cmdUpdate_Click();
    EXPECT_FALSE(messages.texts().join(u'\n').contains(QStringLiteral("Interface file created for Receipt")))
        << messages.texts().join(u'\n').toStdString();
}

} // namespace
