// The user profile and user group screens over the recording database: the
// profile's tick-box, day-count and level rules, what a save sends (and what
// it does not), and the group Save as one transaction.
#include "setup/frmUserGroup.h"
#include "setup/frmUserProfile.h"
#include "setup/UserProfileRules.h"

#include "core/FlexGrid.h"
#include "support/ScreenFixture.h"
#include "support/UiDriver.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "core/LookupCombo.h"
#include "pickers/ListHelpers.h"

using namespace wms;
using namespace wms::test;

namespace {

const QStringList Status = {QStringLiteral("SQLstatus"), QStringLiteral("sqlmsg"), QStringLiteral("sqlmsg2")};

class UserScreensTest : public ScreenFixture
{
protected:
    void answerProfile(const QString &user, const QString &level, const QString &pwdDays, const QString &idleDays)
    {
        db.answer(QStringLiteral("get_user_profile"),
                  {QStringLiteral("user_id"), QStringLiteral("access_lvl"), QStringLiteral("User_Group"),
                   QStringLiteral("UserName"), QStringLiteral("pwd_expiry"), QStringLiteral("Acct_Expiry"),
                   QStringLiteral("acct_validity"), QStringLiteral("user_active")},
                  {{user, level, QStringLiteral("CLERKS"), QStringLiteral("Name"), pwdDays, idleDays, QString(),
                    QStringLiteral("Y")}});
    }
};

// Tick boxes: each change leaves its day box with the text and state of the rule.
TEST_F(UserScreensTest, TickBoxRules)
{
    auto *f = open<frmUserProfile>(QStringLiteral("frmUserProfile"), QStringLiteral("mnuAdminUsers"));
    ASSERT_NE(f, nullptr);
    struct Case
    {
        QCheckBox *box;
        bool ticked;
        QLineEdit *day;
        QString text;
        bool enabled;
    } cases[] = {
        {f->chkAccount, false, f->txtValid, QString(), false},
        {f->chkAccount, true, f->txtValid, QStringLiteral("60"), true},
        {f->chkPswdExpiry, false, f->txtPswdExpiry, QString(), false},
        {f->chkPswdExpiry, true, f->txtPswdExpiry, QStringLiteral("30"), true},
        {f->chkNoExpiry, true, f->txtPswdExpiry, QString(), false},
        {f->chkNoExpiry, false, f->txtPswdExpiry, QStringLiteral("30"), true},
    };
    for (const Case &c : cases) {
        if (c.box->isChecked() != c.ticked)
            c.box->click();
        EXPECT_EQ(c.day->text(), c.text) << c.box->objectName().toStdString() << " " << c.ticked;
        EXPECT_EQ(c.day->isEnabled(), c.enabled) << c.box->objectName().toStdString() << " " << c.ticked;
    }
    // The two expiry boxes are each other's opposite.
    f->chkNoExpiry->click();
    EXPECT_NE(f->chkNoExpiry->isChecked(), f->chkPswdExpiry->isChecked());
    f->chkSystem->setChecked(false);
    f->chkSystem_Click();
    EXPECT_TRUE(f->txtDefault->isEnabled());
    f->txtDefault->setText(QStringLiteral("ABC"));
    f->chkSystem->setChecked(true);
    f->chkSystem_Click();
    EXPECT_TRUE(f->txtDefault->text().isEmpty());
    EXPECT_FALSE(f->txtDefault->isEnabled());
}

TEST_F(UserScreensTest, DayCountsTakeTheirDefaults)
{
    auto *f = open<frmUserProfile>(QStringLiteral("frmUserProfile"), QStringLiteral("mnuAdminUsers"));
    ASSERT_NE(f, nullptr);
    struct Case
    {
        QLineEdit *box;
        QString typed, shown;
    } cases[] = {
        {f->txtTempAccess, QString(), QStringLiteral("10")}, {f->txtTempAccess, QStringLiteral("0"), QStringLiteral("10")},
        {f->txtValid, QStringLiteral("abc"), QStringLiteral("60")}, {f->txtValid, QStringLiteral("007"), QStringLiteral("7")},
        {f->txtPswdExpiry, QStringLiteral("-5"), QStringLiteral("30")}, {f->txtPswdExpiry, QStringLiteral("45"), QStringLiteral("45")},
    };
    for (const Case &c : cases) {
        c.box->setText(c.typed);
        f->dayCount_LostFocus(c.box);
        EXPECT_EQ(c.box->text(), c.shown) << c.box->objectName().toStdString() << " '" << c.typed.toStdString() << "'";
    }
}

TEST_F(UserScreensTest, LevelGate)
{
    struct Case
    {
        int level;
        bool userId, detail;
    } cases[] = {{10, false, false}, {20, true, false}, {30, true, true}, {50, true, true}};
    for (const Case &c : cases) {
        session.AccessLvl = c.level;
        frmUserProfile f;
        f.Enable_By_Access_Level();
        EXPECT_EQ(f.txtUserID->isEnabled(), c.userId) << c.level;
        for (QWidget *w : {static_cast<QWidget *>(f.txtUser), static_cast<QWidget *>(f.cmdPassword),
                           static_cast<QWidget *>(f.cmdDisable), static_cast<QWidget *>(f.cmdReset)})
            EXPECT_EQ(w->isEnabled(), c.detail) << c.level << " " << w->objectName().toStdString();
        EXPECT_EQ(f.txtValid->isEnabled(), c.detail) << c.level;
    }
}

TEST_F(UserScreensTest, LoadedDayCountsSetTheTickBoxes)
{
    auto *f = open<frmUserProfile>(QStringLiteral("frmUserProfile"), QStringLiteral("mnuAdminUsers"));
    ASSERT_NE(f, nullptr);
    answerProfile(QStringLiteral("CLERK2"), QStringLiteral("30"), QStringLiteral("0"), QStringLiteral("45"));
    f->txtUserID->setText(QStringLiteral("CLERK2"));
    f->cmdGet();
    EXPECT_TRUE(f->chkNoExpiry->isChecked());
    EXPECT_FALSE(f->chkPswdExpiry->isChecked());
    EXPECT_FALSE(f->txtPswdExpiry->isEnabled());
    EXPECT_EQ(f->txtValid->text(), QStringLiteral("45"));
    EXPECT_TRUE(f->chkAccount->isChecked());
}

// Saving a loaded user sends no password; a new user gets a generated one,
// shown once. Employee data and rights follow only an accepted profile.
TEST_F(UserScreensTest, SaveSendsAPasswordOnlyForANewUser)
{
    auto *f = open<frmUserProfile>(QStringLiteral("frmUserProfile"), QStringLiteral("mnuAdminUsers"));
    ASSERT_NE(f, nullptr);
    answerProfile(QStringLiteral("CLERK2"), QStringLiteral("30"), QStringLiteral("30"), QStringLiteral("60"));
    db.answer(QStringLiteral("user_group_get"), {QStringLiteral("access_level"), QStringLiteral("Group_Name")},
              {{30, QStringLiteral("Clerks")}});
    // Answered in turn: updated, refused, created.
    db.answer(QStringLiteral("update_user"), Status, {{0, QStringLiteral("User profile updated."), QString()}});
    db.answer(QStringLiteral("update_user"), Status, {{-1, QStringLiteral("Error! Please select a valid user group."), QString()}});
    db.answer(QStringLiteral("update_user"), Status, {{1, QStringLiteral("User profile created."), QString()}});
    f->txtUserID->setText(QStringLiteral("CLERK2"));
    f->cmdGet();
    db.clearCalls();
    f->cmdSave();
    ASSERT_EQ(db.callsTo(QStringLiteral("update_user")).size(), 1);
    QStringList args = literalsOf(db.callsTo(QStringLiteral("update_user")).first());
    EXPECT_EQ(args.value(2), QStringLiteral("NULL")) << "no password on an ordinary save";
    EXPECT_EQ(args.value(3), QStringLiteral("NULL")) << "no database-password cipher";
    EXPECT_EQ(db.callsTo(QStringLiteral("user_access_fr_group_update")).size(), 1);

    // A new user, refused: nothing else follows, and what was typed stays.
    f->cmdClear();
    f->txtUserID->setText(QStringLiteral("NEW1"));
    f->txtUser->setText(QStringLiteral("Typed Name"));
    db.clearCalls();
    f->cmdSave();
    EXPECT_EQ(f->txtUser->text(), QStringLiteral("Typed Name"));
    EXPECT_EQ(f->txtUserID->text(), QStringLiteral("NEW1"));
    args = literalsOf(db.callsTo(QStringLiteral("update_user")).value(0));
    EXPECT_EQ(args.value(2).size(), 8) << "a generated password for a new user";
    EXPECT_TRUE(db.callsTo(QStringLiteral("employee_master_update")).isEmpty());
    EXPECT_TRUE(db.callsTo(QStringLiteral("user_access_fr_group_update")).isEmpty());

    // Accepted: the password is shown once.
    f->cmdClear();
    f->txtUserID->setText(QStringLiteral("NEW1"));
    db.clearCalls();
    messages.clear();
    f->cmdSave();
    const QString sent = literalsOf(db.callsTo(QStringLiteral("update_user")).value(0)).value(2);
    EXPECT_TRUE(messages.texts().join(u'|').contains(QStringLiteral("Default Password : ") + sent));
}

// A typed password keeps its case, as sign-on compares it.
TEST_F(UserScreensTest, ATypedPasswordKeepsItsCase)
{
    auto *f = open<frmUserProfile>(QStringLiteral("frmUserProfile"), QStringLiteral("mnuAdminUsers"));
    ASSERT_NE(f, nullptr);
    f->chkSystem->click();
    ASSERT_TRUE(f->txtDefault->isEnabled());
    typeText(f->txtDefault, QStringLiteral("Mixed-Case9"));
    EXPECT_EQ(f->txtDefault->text(), QStringLiteral("Mixed-Case9"));
}

TEST_F(UserScreensTest, LockoutResetNeedsALockedProfile)
{
    auto *f = open<frmUserProfile>(QStringLiteral("frmUserProfile"), QStringLiteral("mnuAdminUsers"));
    ASSERT_NE(f, nullptr);
    f->txtUserID->setText(QStringLiteral("CLERK2"));
    db.clearCalls();
    f->cmdReset_Click();
    EXPECT_EQ(messages.lastBox().text.contains(QStringLiteral("This account is not locked out.")), true);
    EXPECT_TRUE(db.callsTo(QStringLiteral("reset_lockout")).isEmpty());
}

// A Save refused part-way rolls everything back and says so.

// Every level shows its caption on both screens; 60 is "Developer".
TEST_F(UserScreensTest, EveryLevelHasItsCaption)
{
    auto *g = open<frmUserGroup>(QStringLiteral("frmUserGroup"), QStringLiteral("mnuAdminGroup"));
    ASSERT_NE(g, nullptr);
    const struct
    {
        int level;
        const char *text;
    } cases[] = {{10, "Guest (Inquiry only)"},    {20, "Personal (Inquiry and Print)"},
                 {30, "Co-ordinator"},            {40, "Operation Administrator"},
                 {50, "System Administrator"},    {60, "Developer"}};
    for (const auto &c : cases) {
        EXPECT_EQ(frmUserProfile::AccessLevel(qint16(c.level)), QString::fromLatin1(c.text)) << c.level;
        EXPECT_EQ(g->optAccess[c.level / 10]->text(), QString::fromLatin1(c.text)) << c.level;
    }
    EXPECT_EQ(users::accessLevelText(45), QString());
}

// Task rights go by their task type code: stored names in any language (or
// spelt otherwise) tick the right boxes, and a save under translated captions
// writes the codes with the tasks' own names, so nothing is lost.
TEST_F(UserScreensTest, GroupTasksAreKeyedByTheirTypeCode)
{
    auto *f = open<frmUserGroup>(QStringLiteral("frmUserGroup"), QStringLiteral("mnuAdminGroup"));
    ASSERT_NE(f, nullptr);
    const QStringList captions = {"Rangement", "Prélèvement", "Réapprovisionnement", "Inventaire", "Transferts",
                                  "Expédition"};
    for (int i = 0; i < 6; ++i)
        f->chkTask[i]->setText(captions.at(i));
    f->txtGroupID->setText(QStringLiteral("CLERKS"));
    db.answer(QStringLiteral("user_group_tasks_priority_get"), {"Task", "Priority", "task_type"},
              {{"Picking", 1, "P"}, {"Putaway", 3, "S"}, {"Transit", 5, "D"}, {"Inventaire", 6, "I"}});
    f->Load_Group_Tasks();
    const bool ticked[6] = {true, true, false, true, false, true};
    const char *const priority[6] = {"3", "1", "", "6", "", "5"};
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(f->chkTask[i]->isChecked(), ticked[i]) << i;
        EXPECT_EQ(f->txtTask[i]->text(), QString::fromLatin1(priority[i])) << i;
    }

    db.clearCalls();
    db.answer(QStringLiteral("user_group_tasks_priority_update"), Status, {{0, QString(), QString()}});
    db.answer(QStringLiteral("user_group_access_update"), Status, {{0, QString(), QString()}});
    db.answer(QStringLiteral("delete user_group"), Status, {{0, QString(), QString()}});
    ASSERT_TRUE(f->Save_Zones_And_Tasks());
    QStringList sent;
    for (const QString &call : db.callsTo(QStringLiteral("user_group_tasks_priority_update"))) {
        const QStringList args = literalsOf(call);
        sent << args.value(1) + u'/' + args.value(2) + u'/' + args.value(3);
    }
    EXPECT_EQ(sent, QStringList({"Put Away/S/3", "Picking/P/1", "Stock Counting/I/6", "Despatch/D/5"}));
}


// A right the database refuses shows as it is stored, on every rights list.
TEST_F(UserScreensTest, RefusedRightsShowAsStored)
{
    auto *f = open<frmUserGroup>(QStringLiteral("frmUserGroup"), QStringLiteral("mnuAdminGroup"));
    ASSERT_NE(f, nullptr);
    f->txtGroupID->setText(QStringLiteral("CLERKS"));
    f->grdMenu->setRows(2);
    f->grdMenu->setTextMatrix(1, 0, QStringLiteral("N"));
    f->grdMenu->setTextMatrix(1, 1, QStringLiteral("mnuEditSO"));
    f->grdMenu->setRow(1);
    db.answer(QStringLiteral("update_group_access"), Status, {{-1, QStringLiteral("Error! Refused."), QString()}});
    f->grdMenu_DblClick();
    EXPECT_EQ(f->grdMenu->TextMatrix(1, 0), "N");
    db.clearAnswers();
    db.answer(QStringLiteral("update_group_access"), Status, {{0, QString(), QString()}});
    f->grdMenu_DblClick();
    EXPECT_EQ(f->grdMenu->TextMatrix(1, 0), "Y");

    f->Current_Tab_Key = QStringLiteral("BRAND");
    f->Grid->setCols(3);
    f->Grid->setRows(3);
    f->Grid->setTextMatrix(1, 0, QStringLiteral("N"));
    f->Grid->setTextMatrix(1, 1, QStringLiteral("SUNNY"));
    f->Grid->setTextMatrix(2, 0, QStringLiteral("N"));
    f->Grid->setTextMatrix(2, 1, QString());
    db.answer(QStringLiteral("user_group_access_control_update"), Status, {{-1, QStringLiteral("Error! Refused."), QString()}});
    f->Grid->setRow(1);
    f->Grid_DblClick();
    EXPECT_EQ(f->Grid->TextMatrix(1, 0), "N");
    f->Grid->setRow(2);
    f->Grid_DblClick();
    EXPECT_EQ(f->Grid->TextMatrix(2, 0), "N") << "a row without a code is not written, so it does not change";
}

// A ticked task without a priority stops the Save before anything is written;
// a group without a record shows a new group's settings, not the last group's.
TEST_F(UserScreensTest, GroupSaveKeepsTickedTasksAndFindShowsNoStaleSettings)
{
    auto *f = open<frmUserGroup>(QStringLiteral("frmUserGroup"), QStringLiteral("mnuAdminGroup"));
    ASSERT_NE(f, nullptr);
    f->txtGroupID->setText(QStringLiteral("PICKERS"));
    f->txtDescription->setText(QStringLiteral("Pickers"));
    f->optAccess[2]->setChecked(true);
    Set_Combo_Text(f->cboWarehouse, QStringLiteral("WH01"));
    f->chkTask[1]->setChecked(true);
    f->txtTask[1]->setText(QStringLiteral("x"));
    db.clearCalls();
    messages.clear();
    f->cmdSave();
    EXPECT_TRUE(db.callsTo(QStringLiteral("ins_user_group")).isEmpty());
    EXPECT_TRUE(messages.lastBox().text.startsWith(QLatin1String("Priority of Task / Activity (Numeric 1 - 99)")))
        << messages.lastBox().text.toStdString();

    f->txtMaxTask->setText(QStringLiteral("7"));
    f->txtMaxTaskLoad->setText(QStringLiteral("55"));
    Set_Combo_Text(f->cboPrinterGroup, QStringLiteral("OFFICE"));
    db.answer(QStringLiteral("user_group_get"), {"Warehouse", "max_task", "max_task_load", "date_format", "printer_group"},
              QList<QVariantList>{});
    f->Load_Group_Record();
    EXPECT_EQ(f->txtMaxTask->text(), "20");
    EXPECT_EQ(f->txtMaxTaskLoad->text(), "1000");
    EXPECT_EQ(f->cboWarehouse->currentText(), "");
    EXPECT_EQ(f->cboPrinterGroup->currentText(), "");
}

TEST_F(UserScreensTest, GroupSaveIsAllOrNothing)
{
    auto *f = open<frmUserGroup>(QStringLiteral("frmUserGroup"), QStringLiteral("mnuAdminGroup"));
    ASSERT_NE(f, nullptr);
    f->txtGroupID->setText(QStringLiteral("PICKERS"));
    f->txtDescription->setText(QStringLiteral("Pickers"));
    f->optAccess[2]->setChecked(true);
    Set_Combo_Text(f->cboWarehouse, QStringLiteral("WH01"));
    f->Last_Group_ID = QStringLiteral("PICKERS");
    f->grdMenu->setRows(2);
    f->grdMenu->setTextMatrix(1, 0, QStringLiteral("Y"));
    f->grdMenu->setTextMatrix(1, 1, QStringLiteral("mnuEditSO"));
    f->grdMenu->setTextMatrix(1, 5, QStringLiteral("1"));
    db.answer(QStringLiteral("ins_user_group"), Status, {{0, QString(), QString()}});
    db.answer(QStringLiteral("update_group_access"), Status, {{-1, QStringLiteral("Error! Unknown menu option."), QString()}});
    db.clearCalls();
    messages.clear();
    f->cmdSave();
    EXPECT_EQ(db.transactionLog().value(db.transactionLog().size() - 1), QStringLiteral("rollback"));
    EXPECT_TRUE(db.callsTo(QStringLiteral("user_group_members_update")).isEmpty());
    EXPECT_TRUE(messages.texts().join(u'|').contains(QStringLiteral("The user group was not saved.")));

    // A blank description sends nothing at all.
    f->txtDescription->clear();
    db.clearCalls();
    f->cmdSave();
    EXPECT_TRUE(db.callsTo(QStringLiteral("ins_user_group")).isEmpty());
    EXPECT_TRUE(db.callsTo(QStringLiteral("update_group_access")).isEmpty());
}

} // namespace
