// User administration against the real database, as the first administrator:
// a pickers' group with its rights, a picker in it, the picker's sign-on,
// lock-out, disabling and password reset; then a level-40 administrator who
// may not reach above the own level or the own group.
#include "setup/frmUserGroup.h"
#include "setup/frmUserProfile.h"

#include "core/Executor.h"
#include "core/FlexGrid.h"
#include "core/LookupCombo.h"
#include "core/Messages.h"
#include "core/ScreenFramework.h"
#include "core/Session.h"
#include "core/SqlDatabase.h"
#include "pickers/ListHelpers.h"
#include "pickers/PickerSession.h"
#include "support/NamedControl.h"
#include "support/ScriptedMessages.h"
#include "support/TestDatabase.h"
#include "support/TestMainFrame.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTabBar>
#include <QTest>

using namespace wms;
using namespace wms::test;

namespace {

// Drives the group and profile screens through their named controls and handlers, then checks the
// outcome with direct queries and with the sign-on check itself. Each test is signed on as ADMIN
// by SetUp, opens a screen through Open_Screen, queues answers in the shared message script, and
// reads tables or status labels back. The third test signs on again as a weaker administrator. The
// session is a member handed out by address, so the application must let go of it before the
// fixture dies, and the frame must go before the database its screens use.
class UserAdminEndToEndDbTest : public DatabaseTest
{
protected:
    // The order matters: the session and the working database are installed before the frame
    // exists, so no screen can open without them. Showing the frame and waiting for exposure comes
    // last, and a timeout there fails the test before its body runs.
    void SetUp() override
    {
        DatabaseTest::SetUp();
        // A skip or a fatal failure in the base SetUp returns only from that function, so it has
        // to be tested here. Without this return the lines below would go on with a database that
        // may not have been set up.
        if (IsSkipped() || HasFatalFailure())
            return;
        signAs(QStringLiteral("ADMIN"), QStringLiteral("ADMINISTRATORS"), 50);
        installWorkingDatabase(db.get());
        pickers::setSessionValuesForTest({});
        pickers::setCurrentWarehouse(QStringLiteral("WH01"));
        frame = std::make_unique<TestMainFrame>();
        frame->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(frame.get()));
    }

    // Undoes SetUp from the end backwards. It also runs after a skipped or failed SetUp, when
    // frame is still null; reset() accepts that.
    void TearDown() override
    {
        frame.reset();
        // No event loop is running here, so objects given to deleteLater() would stay pending.
        // Sending the deferred deletes now lets their destructors run while the database and the
        // session are still installed.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        installWorkingDatabase(nullptr);
        installSession(nullptr);
        DatabaseTest::TearDown();
    }

    // Signs on at the database and fills the application's session to match. The group and level
    // are taken from the caller, not read back, so they must agree with the user's rows, as 40
    // does for ADM40. If the database refuses the user, the ASSERT leaves this helper before the
    // session is touched.
    void signAs(const QString &user, const QString &group, int level)
    {
        ASSERT_TRUE(signOnAs(user));
        session.User_ID = user;
        session.User_Group = group;
        session.AccessLvl = level;
        session.Signed_On = true;
        installSession(&session);
    }

    QString scalar(const QString &sql)
    {
        auto rows = testDb->adminQuery(sql);
        return rows && rows->rowCount() > 0 ? rows->text(0, 0) : QStringLiteral("<none>");
    }

    // The sign-on check's answer for a password.
    int signOn(const QString &user, const QString &password)
    {
        return scalar(QStringLiteral("select \"SQLstatus\" from valid_user('%1', '%2', 'PICKPC')").arg(user, password)).toInt();
    }

    // Finds the first row whose cell matches exactly. The search starts at 1 because row 0 is the
    // heading, so a hit is at least 1 and a miss is -1; callers therefore assert "greater than 0"
    // before using the index.
    static int rowOf(const FlexGrid *grid, int col, const QString &text)
    {
        for (int r = 1; r < grid->Rows(); ++r)
            if (grid->TextMatrix(r, col) == text)
                return r;
        return -1;
    }

    // Raises the grid's signal directly instead of sending mouse events. The current cell is moved
    // first, because a handler may read the grid's row and column rather than the signal's
    // arguments. Running the event loop once delivers whatever the handler queued.
    static void doubleClick(FlexGrid *grid, int row)
    {
        grid->setRow(row);
        grid->setCol(1);
        emit grid->cellDoubleClicked(row, 1);
        QCoreApplication::processEvents();
    }

    // The User Groups screen as the menu opens it.
    frmUserGroup *openGroups()
    {
        // The cast gives null both when no screen opens and when another type comes back, so
        // callers assert the pointer before using it.
        auto *g = dynamic_cast<frmUserGroup *>(Open_Screen(QStringLiteral("frmUserGroup"), QStringLiteral("mnuAdminGroup"),
                                                            QStringLiteral("User Groups")));
        QCoreApplication::processEvents();
        return g;
    }

    // Setting the text from code does not count as finished editing, so the read is started by
    // calling cmdGet directly.
    static void getGroup(frmUserGroup *g, const QString &id)
    {
        ctl<QLineEdit>(g, "txtGroupID")->setText(id);
        g->cmdGet();
    }

    // Chooses a tab by the key stored in its data, not by its caption. An unknown key leaves the
    // page as it is. Choosing the page already shown raises no change signal, which is why tests
    // that need a page read again go to another tab first.
    static void selectTab(QTabBar *tabs, const QString &key)
    {
        for (int i = 0; i < tabs->count(); ++i)
            if (tabs->tabData(i).toString() == key)
                tabs->setCurrentIndex(i);
        QCoreApplication::processEvents();
    }

    // Installed by address in signAs, so it has to outlive each use of the session; TearDown
    // withdraws the pointer before the fixture is destroyed.
    SessionData session;
    // Supplies queued answers to questions and keeps the texts shown. An answer has to be queued
    // before the action that asks.
    ScriptedMessages messages;
    std::unique_ptr<TestMainFrame> frame;
};

// The stages form a chain: the group saved first is the one PICK01 joins, and the password
// captured at the first save is used until the reset at the end. A broken early stage therefore
// spoils the later ones, which is why the lookups in between are fatal asserts.
TEST_F(UserAdminEndToEndDbTest, APickersGroupAndAPickerFromStartToLockOut)
{
    // Gives the BRAND page a known code to tick later. The conflict clause lets the row be there
    // already.
    ASSERT_TRUE(testDb->adminExec(QStringLiteral(
        "insert into parameter (param_group, param_code, param_desc) values ('BRAND', 'ACMEBRAND', 'Acme brand') "
        "on conflict do nothing")));
    frmUserGroup *g = openGroups();
    ASSERT_NE(g, nullptr);
    // The screen opens on the signed-on user's own group, so its values are on display when the
    // new group is typed in. The steps below must replace them, or they would be saved under
    // PICKERS.
    EXPECT_EQ(ctl<QLineEdit>(g, "txtGroupID")->text(), QStringLiteral("ADMINISTRATORS"));

    // A new group: the copy question is answered No, so it starts from nothing.
    messages.answer(Msg::No);
    ctl<QLineEdit>(g, "txtGroupID")->setText(QStringLiteral("PICKERS"));
    // Text set from code moves no focus, so the handler is called by hand. The No is queued
    // beforehand because the handler may ask at once.
    g->txtGroupID_LostFocus();
    ctl<QLineEdit>(g, "txtGroupID")->setText(QStringLiteral("PICKERS"));
    ctl<QLineEdit>(g, "txtDescription")->setText(QStringLiteral("Pickers"));
    ctl<QRadioButton>(g, "optAccess_20")->setChecked(true);
    Set_Combo_Text(ctl<LookupCombo>(g, "cboWarehouse"), QStringLiteral("WH01"));
    // Column 0 is the grant flag and column 1 the option name. Every row is set to N first, so the
    // exact list checked after the save holds just the two options ticked below, whatever the grid
    // showed before.
    for (int r = 1; r < ctl<FlexGrid>(g, "grdMenu")->Rows(); ++r)
        ctl<FlexGrid>(g, "grdMenu")->setTextMatrix(r, 0, QStringLiteral("N"));
    const int pick = rowOf(ctl<FlexGrid>(g, "grdMenu"), 1, QStringLiteral("mnuEditSO"));
    const int inq = rowOf(ctl<FlexGrid>(g, "grdMenu"), 1, QStringLiteral("mnuAdminUsers"));
    ASSERT_GT(pick, 0);
    ASSERT_GT(inq, 0);
    ctl<FlexGrid>(g, "grdMenu")->setTextMatrix(pick, 0, QStringLiteral("Y"));
    ctl<FlexGrid>(g, "grdMenu")->setTextMatrix(inq, 0, QStringLiteral("Y"));
    // The storage grid keeps its zone code in column 2, not in column 1 as the menu grid does; the
    // flag is again column 0.
    const int zone = rowOf(ctl<FlexGrid>(g, "grdStorage"), 2, QStringLiteral("A"));
    ASSERT_GT(zone, 0);
    ctl<FlexGrid>(g, "grdStorage")->setTextMatrix(zone, 0, QStringLiteral("Y"));
    // The tick and its priority are stored together: task type P with 60 and the task name give
    // the "P60:Picking" expected below.
    ctl<QCheckBox>(g, "chkTask_1")->setChecked(true);
    ctl<QLineEdit>(g, "txtTask_1")->setText(QStringLiteral("60"));
    // Drops earlier texts, so that if the save fails the assert prints only what the save itself
    // said.
    messages.clear();
    g->cmdSave();
    ASSERT_EQ(scalar(QStringLiteral("select access_level from user_group where groupid = 'PICKERS'")), QStringLiteral("20"))
        << messages.texts().join(u'|').toStdString();
    // Joining the names in sorted order compares the whole set at once: a missing grant and a
    // surplus one both change the text.
    EXPECT_EQ(scalar(QStringLiteral("select string_agg(option_name, ',' order by option_name) from user_group_menu "
                                    "where groupid = 'PICKERS' and grant_flag = 'Y'")),
              QStringLiteral("mnuAdminUsers,mnuEditSO"));
    EXPECT_EQ(scalar(QStringLiteral("select warehouse || zone from user_group_access where groupid = 'PICKERS'")),
              QStringLiteral("WH01A"));
    // Only the task ticked for it: nothing of the group shown when the screen opened.
    EXPECT_EQ(scalar(QStringLiteral("select string_agg(task_type || priority || ':' || task, ',' order by task_type) "
                                    "from user_group_tasks_priority where groupid = 'PICKERS'")),
              QStringLiteral("P60:Picking"));

    // One customer, one brand, one field rule: each written at its double-click.
    selectTab(ctl<QTabBar>(g, "tabPage"), QStringLiteral("CUSTOMER"));
    // The customer grid depends on the chosen client: the row is made current and the click
    // handler then fills the second grid. Moving the row alone is not relied on to load it.
    const int acme = rowOf(ctl<FlexGrid>(g, "grdClient"), 0, QStringLiteral("ACME"));
    ASSERT_GT(acme, 0);
    ctl<FlexGrid>(g, "grdClient")->setRow(acme);
    g->grdClient_Click();
    ASSERT_GT(ctl<FlexGrid>(g, "grdClientCustomer")->Rows(), 1);
    doubleClick(ctl<FlexGrid>(g, "grdClientCustomer"), 1);
    // Column 1 of the client grid follows the ticks: one customer granted for ACME shows as 1,
    // without the page being reopened.
    EXPECT_EQ(ctl<FlexGrid>(g, "grdClient")->TextMatrix(acme, 1), QStringLiteral("1"));
    selectTab(ctl<QTabBar>(g, "tabPage"), QStringLiteral("BRAND"));
    // The control named Grid serves several pages: brands here, form controls under FIELD ACCESS,
    // clients under CLIENT. A row number is valid only for the page it was looked up on.
    const int brand = rowOf(ctl<FlexGrid>(g, "Grid"), 1, QStringLiteral("ACMEBRAND"));
    ASSERT_GT(brand, 0);
    doubleClick(ctl<FlexGrid>(g, "Grid"), brand);
    EXPECT_EQ(scalar(QStringLiteral("select grant_flag from user_group_access_control where groupid = 'PICKERS' "
                                    "and access_kind = 'BRAND' and code = 'ACMEBRAND'")),
              QStringLiteral("Y"));
    selectTab(ctl<QTabBar>(g, "tabPage"), QStringLiteral("FIELD ACCESS"));
    // Setting the edit text does not raise the combo's activated signal, so the handler that loads
    // the form's controls is called by hand.
    ctl<LookupCombo>(g, "cboForm")->setEditText(QStringLiteral("frmUserProfile"));
    g->cboForm_Click();
    // The screen list holds every registered form, with its named controls.
    EXPECT_GE(ctl<LookupCombo>(g, "cboForm")->findText(QStringLiteral("frmUserGroup")), 0);
    const int control = rowOf(ctl<FlexGrid>(g, "Grid"), 1, QStringLiteral("cmdReset"));
    ASSERT_GT(control, 0);
    EXPECT_EQ(ctl<FlexGrid>(g, "Grid")->TextMatrix(control, 2), QStringLiteral("Reset Lockout"));
    // The sense is reversed from the grant pages: the first double-click here stores enable = N,
    // which withholds the button, while on the brand page it stored Y.
    doubleClick(ctl<FlexGrid>(g, "Grid"), control);
    EXPECT_EQ(scalar(QStringLiteral("select enable from user_group_field_access where groupid = 'PICKERS' "
                                    "and form_name = 'frmUserProfile' and control_name = 'cmdReset'")),
              QStringLiteral("N"));

    // PICK01 in the group, with a generated password shown once.
    auto *p = dynamic_cast<frmUserProfile *>(Open_Screen(QStringLiteral("frmUserProfile"), QStringLiteral("mnuAdminUsers"),
                                                          QStringLiteral("User Profiles")));
    ASSERT_NE(p, nullptr);
    QCoreApplication::processEvents();
    ctl<QLineEdit>(p, "txtUserID")->setText(QStringLiteral("PICK01"));
    ctl<QLineEdit>(p, "txtUser")->setText(QStringLiteral("Pat Picker"));
    Set_Combo_Text(ctl<LookupCombo>(p, "cboGroup"), QStringLiteral("PICKERS"));
    // Kept in step with the combo by hand: 20 is the access level the PICKERS group was saved
    // with.
    p->Group_Level = QStringLiteral("20");
    messages.clear();
    p->cmdSave();
    // The generated password can be learned only from the message text. The capture runs to the
    // next blank or the end of the joined texts, and the length check confirms that it took the
    // eight characters and nothing more.
    static const QRegularExpression shown(QStringLiteral("Default Password : (\\S+)"));
    const auto match = shown.match(messages.texts().join(u'|'));
    ASSERT_TRUE(match.hasMatch()) << messages.texts().join(u'|').toStdString();
    const QString password = match.captured(1);
    EXPECT_EQ(password.size(), 8);
    // The count is 1 only if the stored value has the bcrypt prefix and differs from the plain
    // password. QString::arg does not shorten the doubled percent sign, but LIKE matches two the
    // same way as one.
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from user_password where user_id = 'PICK01' "
                                    "and password_hash like '$2a$%%' and password_hash <> '%1'").arg(password)),
              QStringLiteral("1"));

    // The picker signs on (and must choose a password), sees only the group's options and the rule.
    EXPECT_EQ(signOn(QStringLiteral("PICK01"), password), 1);
    // The filter leaves out the rows flagged as menus, so the list can be compared with the two
    // options ticked in the grid.
    EXPECT_EQ(scalar(QStringLiteral("select string_agg(option_name, ',' order by option_name) from "
                                    "user_menu_access_get('PICK01', 'WMS') where is_menu = 'N'")),
              QStringLiteral("mnuAdminUsers,mnuEditSO"));
    EXPECT_EQ(scalar(QStringLiteral("select enable from user_group_field_access_control_get('PICKERS', 'frmUserProfile') "
                                    "where vb_control = 'cmdReset'")),
              QStringLiteral("N"));

    // Saving the picker again keeps the password.
    p->cmdClear();
    ctl<QLineEdit>(p, "txtUserID")->setText(QStringLiteral("PICK01"));
    // The user is read back from the database before saving, as when somebody edits an existing
    // profile. If that save issued a new password, the sign-on with the old one would fail here.
    p->cmdGet();
    p->cmdSave();
    EXPECT_EQ(signOn(QStringLiteral("PICK01"), password), 1);

    // Three wrong passwords lock the ID; Reset Lockout frees it.
    for (int i = 0; i < 3; ++i)
        signOn(QStringLiteral("PICK01"), QStringLiteral("WRONG-%1").arg(i));
    // The right password is used on purpose: its refusal can come only from the lock, not from a
    // mistyped value.
    EXPECT_NE(signOn(QStringLiteral("PICK01"), password), 1);
    // The lock was set by the sign-on check, behind the screen's back, so the profile must be read
    // again before the box can show it.
    p->cmdGet();
    ASSERT_TRUE(ctl<QCheckBox>(p, "chkLockout")->isChecked());
    p->cmdReset_Click();
    EXPECT_EQ(signOn(QStringLiteral("PICK01"), password), 1);

    // Disabled: no sign-on; enabled again.
    p->cmdGet();
    // One handler toggles both ways, and the button's caption names the next action: while the ID
    // is disabled it reads "Enable User ID". The second call below therefore enables it.
    p->cmdDisable_Click();
    EXPECT_EQ(ctl<QPushButton>(p, "cmdDisable")->text(), QStringLiteral("Enable User ID"));
    EXPECT_NE(signOn(QStringLiteral("PICK01"), password), 1);
    p->cmdDisable_Click();
    EXPECT_EQ(signOn(QStringLiteral("PICK01"), password), 1);

    // Reset Password: the old one fails, the new one (shown once) works.
    messages.clear();
    p->cmdPassword_Click();
    static const QRegularExpression reset(QStringLiteral("Password reinitialised to (\\S+)"));
    const auto fresh = reset.match(messages.texts().join(u'|'));
    ASSERT_TRUE(fresh.hasMatch()) << messages.texts().join(u'|').toStdString();
    // This adds one wrong attempt, fewer than the three that locked the ID earlier, so the fresh
    // password is still expected to work on the next line.
    EXPECT_NE(signOn(QStringLiteral("PICK01"), password), 1);
    EXPECT_EQ(signOn(QStringLiteral("PICK01"), fresh.captured(1)), 1);
}

// A new user saved after another was shown: the language chosen is stored and
// shown, and the list marks the new user, not the one shown before.
TEST_F(UserAdminEndToEndDbTest, ANewUserKeepsItsLanguageAndTheListMarksIt)
{
    auto *p = dynamic_cast<frmUserProfile *>(Open_Screen(QStringLiteral("frmUserProfile"), QStringLiteral("mnuAdminUsers"),
                                                          QStringLiteral("User Profiles")));
    ASSERT_NE(p, nullptr);
    QCoreApplication::processEvents();
    auto *list = ctl<FlexGrid>(p, "grdUser");
    const int admin = rowOf(list, 0, QStringLiteral("ADMIN"));
    ASSERT_GT(admin, 0);
    list->setRow(admin);
    // Loads ADMIN first, so the screen holds another user's values and list mark when LANG01 is
    // typed. Starting from an empty screen would not show whether they linger.
    emit list->cellClicked(admin, 0);
    QCoreApplication::processEvents();
    ASSERT_EQ(ctl<QLineEdit>(p, "txtUserID")->text(), QStringLiteral("ADMIN"));

    messages.clear();
    ctl<QLineEdit>(p, "txtUserID")->setText(QStringLiteral("LANG01"));
    p->cmdGet();
    ctl<QLineEdit>(p, "txtUser")->setText(QStringLiteral("Lee Lang"));
    Set_Combo_Text(ctl<LookupCombo>(p, "cboGroup"), QStringLiteral("ADMINISTRATORS"));
    p->Group_Level = QStringLiteral("50");
    auto *language = ctl<LookupCombo>(p, "cboLanguage");
    // findText gives -1 for a missing entry, and setCurrentIndex would then simply clear the
    // choice, so the index is asserted first.
    const int vantrel = language->findText(QStringLiteral("VANTREL"));
    ASSERT_GE(vantrel, 0) << "the box offers the languages the site keeps";
    language->setCurrentIndex(vantrel);
    p->cmdSave();

    EXPECT_EQ(scalar(QStringLiteral("select coalesce(language, '<null>') from user_profile where user_id = 'LANG01'")),
              QStringLiteral("VANTREL"))
        << messages.texts().join(u'|').toStdString();
    EXPECT_EQ(language->currentText(), QStringLiteral("VANTREL"));
    EXPECT_EQ(ctl<QLineEdit>(p, "txtLanguage")->text(), QStringLiteral("Base language"));
    // Looked up after the save, because the list gains a row and earlier positions may no longer
    // hold.
    const int saved = rowOf(list, 0, QStringLiteral("LANG01"));
    ASSERT_GT(saved, 0);
    // Has to be checked before the loop below, which moves the current row itself.
    EXPECT_EQ(list->Row(), saved);
    // CellFontBold describes the current cell, so each row is made current before it is asked.
    // Bold is expected for LANG01 and not for ADMIN, which shows that the mark moved and was not
    // merely added.
    for (const int row : {saved, rowOf(list, 0, QStringLiteral("ADMIN"))}) {
        list->setRow(row);
        list->setCol(0);
        EXPECT_EQ(list->CellFontBold(), row == saved) << list->TextMatrix(row, 0).toStdString();
    }
    list->setRow(saved);
}

TEST_F(UserAdminEndToEndDbTest, ALevel40AdministratorStaysBelowTheOwnLevel)
{
    // These rows must exist before signAs, which signs on as ADM40. The group gets both
    // administration options, so any refusal below comes from its level or its membership, not
    // from a missing menu right. The 4 is the lowest bcrypt cost and keeps the hash quick.
    ASSERT_TRUE(testDb->adminExec(QStringLiteral(
        "insert into user_group (groupid, group_name, access_level, warehouse) values ('ADMIN40', 'Level 40', 40, 'WH01');"
        "insert into user_group_menu (groupid, product_code, option_name, grant_flag) values "
        "('ADMIN40', 'WMS', 'mnuAdminUsers', 'Y'), ('ADMIN40', 'WMS', 'mnuAdminGroup', 'Y');"
        "insert into user_profile (user_id, user_name, user_group, access_lvl) values ('ADM40', 'Admin 40', 'ADMIN40', 40);"
        "insert into user_password (user_id, password_hash) values ('ADM40', crypt('x', gen_salt('bf', 4)))")));
    signAs(QStringLiteral("ADM40"), QStringLiteral("ADMIN40"), 40);
    frmUserGroup *g = openGroups();
    ASSERT_NE(g, nullptr);
    // Here a miss is the wanted result: rowOf gives -1 when the group is absent from the list.
    EXPECT_LT(rowOf(ctl<FlexGrid>(g, "grdGroup"), 0, QStringLiteral("ADMINISTRATORS")), 0) << "no level-50 group offered";
    EXPECT_FALSE(ctl<QRadioButton>(g, "optAccess_50")->isEnabled());

    // The own group: the screen sends, the database refuses, nothing changes.
    const QString before = scalar(QStringLiteral("select count(*) from user_group_menu where groupid = 'ADMIN40' and grant_flag = 'Y'"));
    // An option ADMIN40 was not given, so a grant that slipped through would raise the count taken
    // above.
    const int row = rowOf(ctl<FlexGrid>(g, "grdMenu"), 1, QStringLiteral("mnuAdminConfig"));
    ASSERT_GT(row, 0);
    messages.clear();
    doubleClick(ctl<FlexGrid>(g, "grdMenu"), row);
    EXPECT_TRUE(messages.texts().join(u'|').contains(QStringLiteral("own user group")));
    g->cmdSave();
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from user_group_menu where groupid = 'ADMIN40' and grant_flag = 'Y'")), before);

    // Calling the procedures directly changes nothing either.
    for (const QString &call : {QStringLiteral("update_group_access 'ADMINISTRATORS', 'mnuEditSO', 'N', 'ADMIN'"),
                                QStringLiteral("update_group_access 'ADMIN40', 'mnuAdminConfig', 'Y', 'ADMIN'"),
                                QStringLiteral("ins_user_group 'ADMIN40', 'Raised', 50, 'ADMIN', 20, 'WH01', NULL, 0, NULL")}) {
        // Goes the application's way to the database as ADM40, without the screen's own checks.
        // Each call names ADMIN among its arguments, so the refusal must not depend on the name
        // passed in.
        const auto rows = ExecuteSQL(call);
        ASSERT_TRUE(rows && !rows->isEmpty()) << call.toStdString();
        // A negative status is a refusal. An unreadable status converts to 0 and so fails this
        // check too, instead of passing as refused.
        EXPECT_LT(rows->text(0, u"SQLstatus").toInt(), 0) << call.toStdString();
    }
    // The third call asked for level 50; finding 40 shows that the group was left as it was,
    // beyond the status saying so.
    EXPECT_EQ(scalar(QStringLiteral("select access_level from user_group where groupid = 'ADMIN40'")), QStringLiteral("40"));
}

// A group limited to clients stays limited when every client is unticked, and
// the client page says which a group is, read from the database each time.
TEST_F(UserAdminEndToEndDbTest, AGroupLimitedToClientsStaysLimitedWithEveryClientUnticked)
{
    frmUserGroup *g = openGroups();
    ASSERT_NE(g, nullptr);
    getGroup(g, QStringLiteral("CLERKS"));
    selectTab(ctl<QTabBar>(g, "tabPage"), QStringLiteral("CLIENT"));
    auto *note = ctl<QLabel>(g, "lblMsg");
    // isVisibleTo asks whether the label would show with the form, so the result does not depend
    // on the form itself being on screen.
    EXPECT_TRUE(note->isVisibleTo(g));
    EXPECT_TRUE(note->text().startsWith(QStringLiteral("Not limited"))) << note->text().toStdString();

    const int beta = rowOf(ctl<FlexGrid>(g, "Grid"), 1, QStringLiteral("BETA"));
    ASSERT_GT(beta, 0);
    doubleClick(ctl<FlexGrid>(g, "Grid"), beta);
    EXPECT_EQ(ctl<FlexGrid>(g, "Grid")->TextMatrix(beta, 0), QStringLiteral("Y"));
    // The comparison is case-sensitive and starts at the first letter, so "Not limited" cannot
    // pass for "Limited".
    EXPECT_TRUE(note->text().startsWith(QStringLiteral("Limited"))) << note->text().toStdString();
    doubleClick(ctl<FlexGrid>(g, "Grid"), beta);
    EXPECT_EQ(ctl<FlexGrid>(g, "Grid")->TextMatrix(beta, 0), QStringLiteral("N"));
    // The flag has gone from Y back to N, yet the text stays "Limited": the limit outlives the
    // last tick and cannot be worked out from the ticks.
    EXPECT_TRUE(note->text().startsWith(QStringLiteral("Limited"))) << note->text().toStdString();
    EXPECT_EQ(scalar(QStringLiteral("select string_agg(client, ',') from client_master m "
                                    "where group_access_open('CLERKS', 'CLIENT', m.client)")),
              QString()) << "the group works on no client";

    // Another group never limited, read afresh: the page says so again.
    selectTab(ctl<QTabBar>(g, "tabPage"), QStringLiteral("MENU"));
    // The group is changed while another page is shown, so returning to CLIENT is a real tab
    // change and has to load the page for GUESTS.
    getGroup(g, QStringLiteral("GUESTS"));
    selectTab(ctl<QTabBar>(g, "tabPage"), QStringLiteral("CLIENT"));
    EXPECT_TRUE(note->text().startsWith(QStringLiteral("Not limited"))) << note->text().toStdString();
}


// Zones and customers follow the clients' rule: the zone and customer pages
// say whether the group is limited, read from the database; a group whose
// last customer is unticked stays limited, as does one saved with no zone
// after a zone was granted.
TEST_F(UserAdminEndToEndDbTest, TheZoneAndCustomerPagesSayWhetherTheGroupIsLimited)
{
    frmUserGroup *g = openGroups();
    ASSERT_NE(g, nullptr);
    getGroup(g, QStringLiteral("CLERKS"));

    selectTab(ctl<QTabBar>(g, "tabPage"), QStringLiteral("CUSTOMER"));
    auto *customers = ctl<QLabel>(g, "lblCustomer");
    EXPECT_TRUE(customers->text().startsWith(QStringLiteral("Not limited"))) << customers->text().toStdString();
    const int acme = rowOf(ctl<FlexGrid>(g, "grdClient"), 0, QStringLiteral("ACME"));
    ASSERT_GT(acme, 0);
    ctl<FlexGrid>(g, "grdClient")->setRow(acme);
    g->grdClient_Click();
    ASSERT_GT(ctl<FlexGrid>(g, "grdClientCustomer")->Rows(), 1);
    // The first double-click ticks the customer and the second, below, unticks it. The count of 0
    // granted rows then stands beside a label that still says "Limited".
    doubleClick(ctl<FlexGrid>(g, "grdClientCustomer"), 1);
    EXPECT_TRUE(customers->text().startsWith(QStringLiteral("Limited"))) << customers->text().toStdString();
    doubleClick(ctl<FlexGrid>(g, "grdClientCustomer"), 1);
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from user_group_customer where groupid = 'CLERKS' and grant_flag = 'Y'")),
              QStringLiteral("0"));
    EXPECT_TRUE(customers->text().startsWith(QStringLiteral("Limited"))) << customers->text().toStdString();

    selectTab(ctl<QTabBar>(g, "tabPage"), QStringLiteral("TASK"));
    auto *zones = ctl<QLabel>(g, "lblZoneLimit");
    EXPECT_TRUE(zones->text().startsWith(QStringLiteral("Not limited"))) << zones->text().toStdString();
    // A zone saved once, then saved away again (the group Save's rewrite).
    scalar(QStringLiteral("insert into user_group_access (groupid, warehouse, zone, access_type) "
                          "values ('CLERKS', 'WH01', 'A', 'S') returning zone"));
    // After the insert and this delete no zone row is left for CLERKS, so a page that judged by
    // the remaining rows would say "Not limited". Both writes bypass the screen, hence the change
    // of tab and back before the label is read.
    scalar(QStringLiteral("delete from user_group_access where groupid = 'CLERKS' returning zone"));
    selectTab(ctl<QTabBar>(g, "tabPage"), QStringLiteral("MENU"));
    selectTab(ctl<QTabBar>(g, "tabPage"), QStringLiteral("TASK"));
    EXPECT_TRUE(zones->text().startsWith(QStringLiteral("Limited"))) << zones->text().toStdString();
}

// A limit is lifted on its page: "Not limited" (asked first; No keeps it)
// takes back the ticked codes and makes the group not limited in the kind,
// recorded in the application log; customers per client, zones reloaded so
// that Save does not grant them again.
TEST_F(UserAdminEndToEndDbTest, ALimitIsLiftedOnItsPage)
{
    frmUserGroup *g = openGroups();
    ASSERT_NE(g, nullptr);
    getGroup(g, QStringLiteral("CLERKS"));
    auto *tabs = ctl<QTabBar>(g, "tabPage");

    selectTab(tabs, QStringLiteral("BRAND"));
    auto *note = ctl<QLabel>(g, "lblMsg");
    auto *lift = ctl<QPushButton>(g, "cmdNotLimited");
    EXPECT_FALSE(lift->isVisibleTo(g)) << "a group never limited has nothing to lift";
    EXPECT_TRUE(note->text().contains(QStringLiteral("items of the ticked brands"))) << note->text().toStdString();
    // This test adds no brand of its own, so SUNNY has to come from the data already there.
    const int sunny = rowOf(ctl<FlexGrid>(g, "Grid"), 1, QStringLiteral("SUNNY"));
    ASSERT_GT(sunny, 0) << "the brands the items carry are listed";
    doubleClick(ctl<FlexGrid>(g, "Grid"), sunny);
    EXPECT_TRUE(note->text().startsWith(QStringLiteral("Limited: members work only with items of the ticked brands")))
        << note->text().toStdString();
    ASSERT_TRUE(lift->isVisibleTo(g));

    messages.answer(Msg::No);
    // The click asks its question before it returns, so the answer must already be queued. The No
    // run comes first because it must leave a limit for the Yes run to lift.
    lift->click();
    EXPECT_EQ(scalar(QStringLiteral("select group_access_limited('CLERKS', 'BRAND')")), QStringLiteral("true"))
        << "No keeps the limit";
    messages.answer(Msg::Yes);
    lift->click();
    EXPECT_EQ(scalar(QStringLiteral("select group_access_limited('CLERKS', 'BRAND')")), QStringLiteral("false"));
    EXPECT_TRUE(note->text().startsWith(QStringLiteral("Not limited"))) << note->text().toStdString();
    EXPECT_FALSE(lift->isVisibleTo(g));
    // The row is looked up again rather than reusing the earlier number, since lifting the limit
    // may have refilled the grid.
    EXPECT_EQ(ctl<FlexGrid>(g, "Grid")->TextMatrix(rowOf(ctl<FlexGrid>(g, "Grid"), 1, QStringLiteral("SUNNY")), 0),
              QStringLiteral("N"));
    // Takes the newest entry from this source. Its count of 1 is the single brand ticked above,
    // SUNNY.
    EXPECT_EQ(scalar(QStringLiteral("select message from application_log where source = 'user_group_access_limit_lift' "
                                    "order by log_id desc limit 1")),
              QStringLiteral("User group CLERKS: brand limit lifted; 1 granted code taken back."));

    // Customers: ticked for ACME, the note speaks of ACME; CORAL stays open.
    selectTab(tabs, QStringLiteral("CUSTOMER"));
    auto *customers = ctl<QLabel>(g, "lblCustomer");
    auto *clients = ctl<FlexGrid>(g, "grdClient");
    const int acme = rowOf(clients, 0, QStringLiteral("ACME"));
    const int coral = rowOf(clients, 0, QStringLiteral("CORAL"));
    ASSERT_GT(acme, 0);
    ASSERT_GT(coral, 0);
    clients->setRow(acme);
    g->grdClient_Click();
    doubleClick(ctl<FlexGrid>(g, "grdClientCustomer"), 1);
    EXPECT_TRUE(customers->text().startsWith(QStringLiteral("Limited: members pick for client ACME"))) << customers->text().toStdString();
    // Label and button follow the client selected: with ACME limited, CORAL must still read as
    // open and offer nothing to lift. The selection returns to ACME before the lift, because the
    // button acts on the current client.
    clients->setRow(coral);
    g->grdClient_Click();
    EXPECT_TRUE(customers->text().startsWith(QStringLiteral("Not limited: members pick for all customers of client CORAL")))
        << customers->text().toStdString();
    EXPECT_FALSE(ctl<QPushButton>(g, "cmdCustomerNotLimited")->isVisibleTo(g));
    clients->setRow(acme);
    g->grdClient_Click();
    messages.answer(Msg::Yes);
    ctl<QPushButton>(g, "cmdCustomerNotLimited")->click();
    EXPECT_TRUE(customers->text().startsWith(QStringLiteral("Not limited: members pick for all customers of client ACME")))
        << customers->text().toStdString();
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from user_group_customer where groupid = 'CLERKS' and grant_flag = 'Y'")),
              QStringLiteral("0"));

    // Zones: the list the group Save writes is reloaded without the zones taken back.
    scalar(QStringLiteral("insert into user_group_access (groupid, warehouse, zone, access_type) "
                          "values ('CLERKS', 'WH01', 'A', 'S') returning zone"));
    selectTab(tabs, QStringLiteral("MENU"));
    // Reads the group again after the row was written past the screen, so that the storage grid
    // and the label start from the granted zone.
    getGroup(g, QStringLiteral("CLERKS"));
    selectTab(tabs, QStringLiteral("TASK"));
    auto *zones = ctl<QLabel>(g, "lblZoneLimit");
    EXPECT_TRUE(zones->text().startsWith(QStringLiteral("Limited"))) << zones->text().toStdString();
    messages.answer(Msg::Yes);
    ctl<QPushButton>(g, "cmdZoneNotLimited")->click();
    EXPECT_TRUE(zones->text().startsWith(QStringLiteral("Not limited"))) << zones->text().toStdString();
    auto *storage = ctl<FlexGrid>(g, "grdStorage");
    // The group save writes what this grid holds, so a Y left in any row would grant the zone
    // again and bring the limit back. The zone code in column 2 names the row if one fails.
    for (int r = 1; r < storage->Rows(); ++r)
        EXPECT_EQ(storage->TextMatrix(r, 0), QStringLiteral("N")) << storage->TextMatrix(r, 2).toStdString();
}

} // namespace
