// The user profile and user group screens over the recording database: the
// profile's tick-box, day-count and level rules, what a save sends (and what
// it does not), and the group Save as one transaction.
#include "setup/frmUserGroup.h"
#include "setup/frmUserProfile.h"
#include "setup/UserProfileRules.h"

#include "core/FlexGrid.h"
#include "support/NamedControl.h"
#include "support/ScreenFixture.h"
#include "support/UiDriver.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "core/LookupCombo.h"
#include "pickers/ListHelpers.h"

using namespace wms;
using namespace wms::test;

namespace {

// Column names for the scripted answers of the writing procedures. The first cell is the result
// code: these tests answer 0 for an update, 1 for a creation and a negative number for a refusal,
// with the message text in the second cell.
const QStringList Status = {QStringLiteral("SQLstatus"), QStringLiteral("sqlmsg"), QStringLiteral("sqlmsg2")};

// Each test queues its answers on db before the action that asks for them, drives the screen, then
// reads back the recorded calls, the message boxes and the controls. GoogleTest builds a new
// fixture object for every test, so nothing set on its members carries over from one test to the
// next.
class UserScreensTest : public ScreenFixture
{
protected:
    // Queues one stored profile row, which has to be done before cmdGet runs. The two day counts
    // arrive as text: pwdDays goes into pwd_expiry and idleDays into Acct_Expiry, while
    // acct_validity stays empty. The group is always CLERKS and the user is active.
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

// Every caption of the profile reads whole: no gap where a word or number
// is missing, no blank before its colon.
TEST_F(UserScreensTest, TheCaptionsReadWhole)
{
    auto *f = open<frmUserProfile>(QStringLiteral("frmUserProfile"), QStringLiteral("mnuAdminUsers"));
    ASSERT_NE(f, nullptr);
    QStringList captions;
    // QAbstractButton takes in push buttons, tick boxes and radio buttons in one search. Labels
    // are not buttons, so they need the second loop.
    for (const QAbstractButton *box : f->findChildren<QAbstractButton *>())
        captions << box->text();
    for (const QLabel *label : f->findChildren<QLabel *>())
        captions << label->text();
    // One known caption has to be in the list. Without this, a search that found no controls would
    // leave the loop below with nothing to check, and the test would pass.
    EXPECT_TRUE(captions.contains(QStringLiteral("Force Password change every (days):")));
    for (const QString &caption : captions) {
        // Trimming first means that only a double blank inside the caption counts as a gap; blanks
        // at either end are allowed.
        EXPECT_FALSE(caption.trimmed().contains(QStringLiteral("  "))) << caption.toStdString();
        EXPECT_FALSE(caption.contains(QStringLiteral(" :"))) << caption.toStdString();
    }
}

// Tick boxes: each change leaves its day box with the text and state of the rule.
TEST_F(UserScreensTest, TickBoxRules)
{
    auto *f = open<frmUserProfile>(QStringLiteral("frmUserProfile"), QStringLiteral("mnuAdminUsers"));
    ASSERT_NE(f, nullptr);
    // The rows run in order on the same form, so each starts from the state the previous one left.
    // For example, ticking chkPswdExpiry puts 30 in txtPswdExpiry, and the next row ticks
    // chkNoExpiry and expects that 30 to be gone and the box disabled.
    struct Case
    {
        QCheckBox *box;
        bool ticked;
        QLineEdit *day;
        QString text;
        bool enabled;
    } cases[] = {
        {ctl<QCheckBox>(f, "chkAccount"), false, ctl<QLineEdit>(f, "txtValid"), QString(), false},
        {ctl<QCheckBox>(f, "chkAccount"), true, ctl<QLineEdit>(f, "txtValid"), QStringLiteral("60"), true},
        {ctl<QCheckBox>(f, "chkPswdExpiry"), false, ctl<QLineEdit>(f, "txtPswdExpiry"), QString(), false},
        {ctl<QCheckBox>(f, "chkPswdExpiry"), true, ctl<QLineEdit>(f, "txtPswdExpiry"), QStringLiteral("30"), true},
        {ctl<QCheckBox>(f, "chkNoExpiry"), true, ctl<QLineEdit>(f, "txtPswdExpiry"), QString(), false},
        {ctl<QCheckBox>(f, "chkNoExpiry"), false, ctl<QLineEdit>(f, "txtPswdExpiry"), QStringLiteral("30"), true},
    };
    for (const Case &c : cases) {
        // click() toggles the box and emits clicked as a user would, so it is used only when the
        // state differs. A box that already stands as wanted is not touched, and the row then
        // checks the state as it is.
        if (c.box->isChecked() != c.ticked)
            c.box->click();
        EXPECT_EQ(c.day->text(), c.text) << c.box->objectName().toStdString() << " " << c.ticked;
        EXPECT_EQ(c.day->isEnabled(), c.enabled) << c.box->objectName().toStdString() << " " << c.ticked;
    }
    // The two expiry boxes are each other's opposite.
    ctl<QCheckBox>(f, "chkNoExpiry")->click();
    // The last row left chkNoExpiry unticked, so the click above ticks it and chkPswdExpiry has to
    // come out unticked by itself.
    EXPECT_NE(ctl<QCheckBox>(f, "chkNoExpiry")->isChecked(), ctl<QCheckBox>(f, "chkPswdExpiry")->isChecked());
    // setChecked does not emit clicked, so the handler is called by hand after each change.
    // Unticked opens txtDefault for typing.
    ctl<QCheckBox>(f, "chkSystem")->setChecked(false);
    f->chkSystem_Click();
    EXPECT_TRUE(ctl<QLineEdit>(f, "txtDefault")->isEnabled());
    // Some text has to be in the box first, or the check that ticking chkSystem empties it would
    // prove nothing.
    ctl<QLineEdit>(f, "txtDefault")->setText(QStringLiteral("ABC"));
    ctl<QCheckBox>(f, "chkSystem")->setChecked(true);
    f->chkSystem_Click();
    EXPECT_TRUE(ctl<QLineEdit>(f, "txtDefault")->text().isEmpty());
    EXPECT_FALSE(ctl<QLineEdit>(f, "txtDefault")->isEnabled());
}

TEST_F(UserScreensTest, DayCountsTakeTheirDefaults)
{
    auto *f = open<frmUserProfile>(QStringLiteral("frmUserProfile"), QStringLiteral("mnuAdminUsers"));
    ASSERT_NE(f, nullptr);
    // Blank, zero, negative and non-numeric entries fall back to the default of their own box: 10
    // for txtTempAccess, 60 for txtValid, 30 for txtPswdExpiry. A positive number stands but is
    // rewritten as a plain number, so 007 becomes 7 and 45 stays 45.
    struct Case
    {
        QLineEdit *box;
        QString typed, shown;
    } cases[] = {
        {ctl<QLineEdit>(f, "txtTempAccess"), QString(), QStringLiteral("10")}, {ctl<QLineEdit>(f, "txtTempAccess"), QStringLiteral("0"), QStringLiteral("10")},
        {ctl<QLineEdit>(f, "txtValid"), QStringLiteral("abc"), QStringLiteral("60")}, {ctl<QLineEdit>(f, "txtValid"), QStringLiteral("007"), QStringLiteral("7")},
        {ctl<QLineEdit>(f, "txtPswdExpiry"), QStringLiteral("-5"), QStringLiteral("30")}, {ctl<QLineEdit>(f, "txtPswdExpiry"), QStringLiteral("45"), QStringLiteral("45")},
    };
    for (const Case &c : cases) {
        c.box->setText(c.typed);
        // setText moves no focus, so the lost-focus rule is called directly with the box it should
        // work on.
        f->dayCount_LostFocus(c.box);
        EXPECT_EQ(c.box->text(), c.shown) << c.box->objectName().toStdString() << " '" << c.typed.toStdString() << "'";
    }
}

TEST_F(UserScreensTest, LevelGate)
{
    // The gate opens in two steps. Level 10 may use neither part, 20 gets the user id box only,
    // and 30 opens the name, the buttons and the day count too; 50 has the same as 30.
    struct Case
    {
        int level;
        bool userId, detail;
    } cases[] = {{10, false, false}, {20, true, false}, {30, true, true}, {50, true, true}};
    for (const Case &c : cases) {
        // The level is set before the form is built, and each level gets a form of its own, so no
        // enabled state is left over from the level before.
        session.AccessLvl = c.level;
        frmUserProfile f;
        f.Enable_By_Access_Level();
        EXPECT_EQ(child<QLineEdit>(&f, "txtUserID")->isEnabled(), c.userId) << c.level;
        // The casts give the braced list one element type; a line edit and push buttons could not
        // otherwise share it.
        for (QWidget *w : {static_cast<QWidget *>(child<QLineEdit>(&f, "txtUser")), static_cast<QWidget *>(child<QPushButton>(&f, "cmdPassword")),
                           static_cast<QWidget *>(child<QPushButton>(&f, "cmdDisable")), static_cast<QWidget *>(child<QPushButton>(&f, "cmdReset"))})
            EXPECT_EQ(w->isEnabled(), c.detail) << c.level << " " << w->objectName().toStdString();
        EXPECT_EQ(child<QLineEdit>(&f, "txtValid")->isEnabled(), c.detail) << c.level;
    }
}

TEST_F(UserScreensTest, LoadedDayCountsSetTheTickBoxes)
{
    auto *f = open<frmUserProfile>(QStringLiteral("frmUserProfile"), QStringLiteral("mnuAdminUsers"));
    ASSERT_NE(f, nullptr);
    // Zero password days means that the password does not expire, so chkNoExpiry is ticked and
    // txtPswdExpiry is disabled. The other count, 45, is shown in txtValid and ticks chkAccount.
    answerProfile(QStringLiteral("CLERK2"), QStringLiteral("30"), QStringLiteral("0"), QStringLiteral("45"));
    ctl<QLineEdit>(f, "txtUserID")->setText(QStringLiteral("CLERK2"));
    f->cmdGet();
    EXPECT_TRUE(ctl<QCheckBox>(f, "chkNoExpiry")->isChecked());
    EXPECT_FALSE(ctl<QCheckBox>(f, "chkPswdExpiry")->isChecked());
    EXPECT_FALSE(ctl<QLineEdit>(f, "txtPswdExpiry")->isEnabled());
    EXPECT_EQ(ctl<QLineEdit>(f, "txtValid")->text(), QStringLiteral("45"));
    EXPECT_TRUE(ctl<QCheckBox>(f, "chkAccount")->isChecked());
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
    ctl<QLineEdit>(f, "txtUserID")->setText(QStringLiteral("CLERK2"));
    f->cmdGet();
    // Forgets the calls made by cmdGet, so that the counts below belong to the save alone.
    db.clearCalls();
    f->cmdSave();
    // This has to stop the test when it fails, because first() on an empty list is not allowed.
    ASSERT_EQ(db.callsTo(QStringLiteral("update_user")).size(), 1);
    QStringList args = literalsOf(db.callsTo(QStringLiteral("update_user")).first());
    // Arguments count from zero: index 2 is the password and index 3 the cipher. Both have to go
    // out as NULL, which tells an unchanged password from an empty one.
    EXPECT_EQ(args.value(2), QStringLiteral("NULL")) << "no password on an ordinary save";
    EXPECT_EQ(args.value(3), QStringLiteral("NULL")) << "no database-password cipher";
    // The profile was answered with 0, so the save goes on to the rights of the user's group, and
    // does so once.
    EXPECT_EQ(db.callsTo(QStringLiteral("user_access_fr_group_update")).size(), 1);

    // A new user, refused: nothing else follows, and what was typed stays.
    db.clearAnswers();
    // An answer with a column but no rows is how an unknown user looks to the screen; this makes
    // the save below one for a new user.
    db.answer(QStringLiteral("get_user_profile"), {QStringLiteral("user_id")}, {}); // no such user stored
    db.answer(QStringLiteral("user_group_get"), {QStringLiteral("access_level"), QStringLiteral("Group_Name")},
              {{30, QStringLiteral("Clerks")}});
    // Two answers are queued for the same procedure and are used in order: the save just below is
    // refused, and the one after the next cmdClear is accepted.
    db.answer(QStringLiteral("update_user"), Status, {{-1, QStringLiteral("Error! Please select a valid user group."), QString()}});
    db.answer(QStringLiteral("update_user"), Status, {{1, QStringLiteral("User profile created."), QString()}});
    f->cmdClear();
    ctl<QLineEdit>(f, "txtUserID")->setText(QStringLiteral("NEW1"));
    ctl<QLineEdit>(f, "txtUser")->setText(QStringLiteral("Typed Name"));
    db.clearCalls();
    f->cmdSave();
    EXPECT_EQ(ctl<QLineEdit>(f, "txtUser")->text(), QStringLiteral("Typed Name"));
    EXPECT_EQ(ctl<QLineEdit>(f, "txtUserID")->text(), QStringLiteral("NEW1"));
    // value(0) gives an empty string when no call was recorded, so a missing call fails the size
    // check below instead of breaking the test.
    args = literalsOf(db.callsTo(QStringLiteral("update_user")).value(0));
    // The generated password goes in the same argument that was NULL for the loaded user, and is
    // eight characters long.
    EXPECT_EQ(args.value(2).size(), 8) << "a generated password for a new user";
    // A refusal has to end the save before the employee data and the group rights; otherwise rows
    // would be written for a user that does not exist.
    EXPECT_TRUE(db.callsTo(QStringLiteral("employee_master_update")).isEmpty());
    EXPECT_TRUE(db.callsTo(QStringLiteral("user_access_fr_group_update")).isEmpty());

    // Accepted: the password is shown once.
    f->cmdClear();
    ctl<QLineEdit>(f, "txtUserID")->setText(QStringLiteral("NEW1"));
    db.clearCalls();
    messages.clear();
    f->cmdSave();
    // The password is generated during the save, so the test cannot know it beforehand. It is read
    // from the recorded call and then looked for in the message, which proves that the password
    // shown is the one that was stored.
    const QString sent = literalsOf(db.callsTo(QStringLiteral("update_user")).value(0)).value(2);
    EXPECT_TRUE(messages.texts().join(u'|').contains(QStringLiteral("Default Password : ") + sent));
}

// A typed password keeps its case, as sign-on compares it.
TEST_F(UserScreensTest, ATypedPasswordKeepsItsCase)
{
    auto *f = open<frmUserProfile>(QStringLiteral("frmUserProfile"), QStringLiteral("mnuAdminUsers"));
    ASSERT_NE(f, nullptr);
    // chkSystem starts ticked, which keeps txtDefault closed, so one click opens it. The assertion
    // below confirms this, as typing into a disabled box would test nothing.
    ctl<QCheckBox>(f, "chkSystem")->click();
    ASSERT_TRUE(ctl<QLineEdit>(f, "txtDefault")->isEnabled());
    // The text is typed instead of set, because setText does not emit textEdited and could pass by
    // a rule that changes the case during typing.
    typeText(ctl<QLineEdit>(f, "txtDefault"), QStringLiteral("Mixed-Case9"));
    EXPECT_EQ(ctl<QLineEdit>(f, "txtDefault")->text(), QStringLiteral("Mixed-Case9"));
}

// Only the user id is filled in and no profile is loaded, so there is no lock to lift. The screen
// has to say so and send no reset_lockout.
TEST_F(UserScreensTest, LockoutResetNeedsALockedProfile)
{
    auto *f = open<frmUserProfile>(QStringLiteral("frmUserProfile"), QStringLiteral("mnuAdminUsers"));
    ASSERT_NE(f, nullptr);
    ctl<QLineEdit>(f, "txtUserID")->setText(QStringLiteral("CLERK2"));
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
        // The radio buttons carry their level in the object name, such as optAccess_30 for level
        // 30. The temporary byte array lives until the end of the whole expression, so the pointer
        // stays valid during the lookup.
        EXPECT_EQ(ctl<QRadioButton>(g, QStringLiteral("optAccess_%1").arg(c.level).toLatin1().constData())->text(), QString::fromLatin1(c.text)) << c.level;
    }
    // A number between two levels gets no caption at all; 45 is not rounded to 40 or 50.
    EXPECT_EQ(users::accessLevelText(45), QString());
}

// Task rights go by their task type code: stored names in any language (or
// spelt otherwise) tick the right boxes, and a save under translated captions
// writes the codes with the tasks' own names, so nothing is lost.
TEST_F(UserScreensTest, GroupTasksAreKeyedByTheirTypeCode)
{
    auto *f = open<frmUserGroup>(QStringLiteral("frmUserGroup"), QStringLiteral("mnuAdminGroup"));
    ASSERT_NE(f, nullptr);
    // The captions are replaced by translated ones before loading, so code that matched stored
    // names against captions would miss most of these rows.
    const QStringList captions = {"Rangement", "Prélèvement", "Réapprovisionnement", "Inventaire", "Transferts",
                                  "Expédition"};
    for (int i = 0; i < 6; ++i)
        ctl<QCheckBox>(f, QStringLiteral("chkTask_%1").arg(i).toLatin1().constData())->setText(captions.at(i));
    ctl<QLineEdit>(f, "txtGroupID")->setText(QStringLiteral("CLERKS"));
    // The rows are not in box order and their names follow no single spelling: Putaway differs
    // from the Put Away written on a save, and Inventaire is a translated one. Only the third
    // column, the type code, can place them.
    db.answer(QStringLiteral("user_group_tasks_priority_get"), {"Task", "Priority", "task_type"},
              {{"Picking", 1, "P"}, {"Putaway", 3, "S"}, {"Transit", 5, "D"}, {"Inventaire", 6, "I"}});
    f->Load_Group_Tasks();
    const bool ticked[6] = {true, true, false, true, false, true};
    const char *const priority[6] = {"3", "1", "", "6", "", "5"};
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(ctl<QCheckBox>(f, QStringLiteral("chkTask_%1").arg(i).toLatin1().constData())->isChecked(), ticked[i]) << i;
        EXPECT_EQ(ctl<QLineEdit>(f, QStringLiteral("txtTask_%1").arg(i).toLatin1().constData())->text(), QString::fromLatin1(priority[i])) << i;
    }

    db.clearCalls();
    // The writes are answered with 0 so that Save_Zones_And_Tasks can run to its end; a refusal
    // would stop it before all the tasks were sent.
    db.answer(QStringLiteral("user_group_tasks_priority_update"), Status, {{0, QString(), QString()}});
    db.answer(QStringLiteral("user_group_access_update"), Status, {{0, QString(), QString()}});
    db.answer(QStringLiteral("delete user_group"), Status, {{0, QString(), QString()}});
    ASSERT_TRUE(f->Save_Zones_And_Tasks());
    QStringList sent;
    for (const QString &call : db.callsTo(QStringLiteral("user_group_tasks_priority_update"))) {
        const QStringList args = literalsOf(call);
        // Name, code and priority are joined into one string for each call, so a single comparison
        // checks the values, their order and the number of calls.
        sent << args.value(1) + u'/' + args.value(2) + u'/' + args.value(3);
    }
    // The calls follow the order of the boxes, not that of the loaded rows. Box 0 was captioned
    // Rangement and loaded as Putaway, yet it goes out as Put Away/S/3: neither the caption nor
    // the stored spelling is written back.
    EXPECT_EQ(sent, QStringList({"Put Away/S/3", "Picking/P/1", "Stock Counting/I/6", "Despatch/D/5"}));
}


// A right the database refuses shows as it is stored, on every rights list.
TEST_F(UserScreensTest, RefusedRightsShowAsStored)
{
    auto *f = open<frmUserGroup>(QStringLiteral("frmUserGroup"), QStringLiteral("mnuAdminGroup"));
    ASSERT_NE(f, nullptr);
    ctl<QLineEdit>(f, "txtGroupID")->setText(QStringLiteral("CLERKS"));
    // Row 1 holds the single right under test, with its Y or N in column 0 and the menu key in
    // column 1. It has to be the current row, because the double-click handler takes no row of its
    // own.
    ctl<FlexGrid>(f, "grdMenu")->setRows(2);
    ctl<FlexGrid>(f, "grdMenu")->setTextMatrix(1, 0, QStringLiteral("N"));
    ctl<FlexGrid>(f, "grdMenu")->setTextMatrix(1, 1, QStringLiteral("mnuEditSO"));
    ctl<FlexGrid>(f, "grdMenu")->setRow(1);
    db.answer(QStringLiteral("update_group_access"), Status, {{-1, QStringLiteral("Error! Refused."), QString()}});
    f->grdMenu_DblClick();
    EXPECT_EQ(ctl<FlexGrid>(f, "grdMenu")->TextMatrix(1, 0), "N");
    // Removes the refusal so that the same double-click is now accepted. The change from N to Y
    // then shows that the N above came from the refusal and not from a handler that does nothing.
    db.clearAnswers();
    db.answer(QStringLiteral("update_group_access"), Status, {{0, QString(), QString()}});
    f->grdMenu_DblClick();
    EXPECT_EQ(ctl<FlexGrid>(f, "grdMenu")->TextMatrix(1, 0), "Y");

    // Grid serves several rights lists, and this key tells which one it is showing. It is set
    // directly, without changing the tab, and the rows are filled by hand.
    f->Current_Tab_Key = QStringLiteral("BRAND");
    ctl<FlexGrid>(f, "Grid")->setCols(3);
    ctl<FlexGrid>(f, "Grid")->setRows(3);
    ctl<FlexGrid>(f, "Grid")->setTextMatrix(1, 0, QStringLiteral("N"));
    ctl<FlexGrid>(f, "Grid")->setTextMatrix(1, 1, QStringLiteral("SUNNY"));
    ctl<FlexGrid>(f, "Grid")->setTextMatrix(2, 0, QStringLiteral("N"));
    // Row 2 is left without a code on purpose, while row 1 has one: the first tests a refused
    // write and the second a write that is never made.
    ctl<FlexGrid>(f, "Grid")->setTextMatrix(2, 1, QString());
    db.answer(QStringLiteral("user_group_access_control_update"), Status, {{-1, QStringLiteral("Error! Refused."), QString()}});
    ctl<FlexGrid>(f, "Grid")->setRow(1);
    f->Grid_DblClick();
    EXPECT_EQ(ctl<FlexGrid>(f, "Grid")->TextMatrix(1, 0), "N");
    ctl<FlexGrid>(f, "Grid")->setRow(2);
    f->Grid_DblClick();
    EXPECT_EQ(ctl<FlexGrid>(f, "Grid")->TextMatrix(2, 0), "N") << "a row without a code is not written, so it does not change";
}

// A ticked task without a priority stops the Save before anything is written;
// a group without a record shows a new group's settings, not the last group's.
TEST_F(UserScreensTest, GroupSaveKeepsTickedTasksAndFindShowsNoStaleSettings)
{
    auto *f = open<frmUserGroup>(QStringLiteral("frmUserGroup"), QStringLiteral("mnuAdminGroup"));
    ASSERT_NE(f, nullptr);
    // The id, description, level and warehouse are all filled in, so the priority of the ticked
    // task is the only thing left that can stop this save.
    ctl<QLineEdit>(f, "txtGroupID")->setText(QStringLiteral("PICKERS"));
    ctl<QLineEdit>(f, "txtDescription")->setText(QStringLiteral("Pickers"));
    ctl<QRadioButton>(f, "optAccess_20")->setChecked(true);
    Set_Combo_Text(ctl<LookupCombo>(f, "cboWarehouse"), QStringLiteral("WH01"));
    ctl<QCheckBox>(f, "chkTask_1")->setChecked(true);
    // Not a number, so it lies outside the 1 to 99 that the message asks for.
    ctl<QLineEdit>(f, "txtTask_1")->setText(QStringLiteral("x"));
    db.clearCalls();
    messages.clear();
    f->cmdSave();
    // The priority is checked before the group record is sent, so there is nothing to undo.
    EXPECT_TRUE(db.callsTo(QStringLiteral("ins_user_group")).isEmpty());
    EXPECT_TRUE(messages.lastBox().text.startsWith(QLatin1String("Priority of Task / Activity (Numeric 1 - 99)")))
        << messages.lastBox().text.toStdString();

    // These values stand for the group shown before. They differ from a new group's 20 and 1000,
    // so a load that left the boxes alone would be noticed.
    ctl<QLineEdit>(f, "txtMaxTask")->setText(QStringLiteral("7"));
    ctl<QLineEdit>(f, "txtMaxTaskLoad")->setText(QStringLiteral("55"));
    Set_Combo_Text(ctl<LookupCombo>(f, "cboPrinterGroup"), QStringLiteral("OFFICE"));
    // The columns come back without a row, which means the group has no record. Load_Group_Record
    // then has to fill in the defaults and blank both combos instead of leaving early.
    db.answer(QStringLiteral("user_group_get"), {"Warehouse", "max_task", "max_task_load", "date_format", "printer_group"},
              QList<QVariantList>{});
    f->Load_Group_Record();
    EXPECT_EQ(ctl<QLineEdit>(f, "txtMaxTask")->text(), "20");
    EXPECT_EQ(ctl<QLineEdit>(f, "txtMaxTaskLoad")->text(), "1000");
    EXPECT_EQ(ctl<LookupCombo>(f, "cboWarehouse")->currentText(), "");
    EXPECT_EQ(ctl<LookupCombo>(f, "cboPrinterGroup")->currentText(), "");
}

TEST_F(UserScreensTest, GroupSaveIsAllOrNothing)
{
    auto *f = open<frmUserGroup>(QStringLiteral("frmUserGroup"), QStringLiteral("mnuAdminGroup"));
    ASSERT_NE(f, nullptr);
    ctl<QLineEdit>(f, "txtGroupID")->setText(QStringLiteral("PICKERS"));
    ctl<QLineEdit>(f, "txtDescription")->setText(QStringLiteral("Pickers"));
    ctl<QRadioButton>(f, "optAccess_20")->setChecked(true);
    Set_Combo_Text(ctl<LookupCombo>(f, "cboWarehouse"), QStringLiteral("WH01"));
    f->Last_Group_ID = QStringLiteral("PICKERS");
    ctl<FlexGrid>(f, "grdMenu")->setRows(2);
    ctl<FlexGrid>(f, "grdMenu")->setTextMatrix(1, 0, QStringLiteral("Y"));
    ctl<FlexGrid>(f, "grdMenu")->setTextMatrix(1, 1, QStringLiteral("mnuEditSO"));
    ctl<FlexGrid>(f, "grdMenu")->setTextMatrix(1, 5, QStringLiteral("1"));
    // The group record is accepted and the menu right after it refused, so the save fails when one
    // write has already gone through. That is the case where a rollback matters.
    db.answer(QStringLiteral("ins_user_group"), Status, {{0, QString(), QString()}});
    db.answer(QStringLiteral("update_group_access"), Status, {{-1, QStringLiteral("Error! Unknown menu option."), QString()}});
    db.clearCalls();
    messages.clear();
    f->cmdSave();
    // The last entry has to be the rollback, with no commit after it. value() gives an empty
    // string for an index of -1, so an empty log fails the check without breaking the test.
    EXPECT_EQ(db.transactionLog().value(db.transactionLog().size() - 1), QStringLiteral("rollback"));
    // The members are written after the menu rights, so the lack of this call shows that the save
    // stopped at the refusal.
    EXPECT_TRUE(db.callsTo(QStringLiteral("user_group_members_update")).isEmpty());
    EXPECT_TRUE(messages.texts().join(u'|').contains(QStringLiteral("The user group was not saved.")));

    // A blank description sends nothing at all.
    ctl<QLineEdit>(f, "txtDescription")->clear();
    db.clearCalls();
    f->cmdSave();
    // The description is checked before the first write, so even the group record, which went out
    // in the save above, is not sent.
    EXPECT_TRUE(db.callsTo(QStringLiteral("ins_user_group")).isEmpty());
    EXPECT_TRUE(db.callsTo(QStringLiteral("update_group_access")).isEmpty());
}

// A group record the database does not answer for is not saved: the save
// stops there, says so and rolls back.
TEST_F(UserScreensTest, AGroupRecordWithoutAnAnswerIsNotSaved)
{
    auto *f = open<frmUserGroup>(QStringLiteral("frmUserGroup"), QStringLiteral("mnuAdminGroup"));
    ASSERT_NE(f, nullptr);
    ctl<QLineEdit>(f, "txtGroupID")->setText(QStringLiteral("PICKERS"));
    ctl<QLineEdit>(f, "txtDescription")->setText(QStringLiteral("Pickers"));
    ctl<QRadioButton>(f, "optAccess_20")->setChecked(true);
    Set_Combo_Text(ctl<LookupCombo>(f, "cboWarehouse"), QStringLiteral("WH01"));
    f->Last_Group_ID = QStringLiteral("PICKERS");
    // The status columns come back without a row, so there is no result code to read. This differs
    // from a refusal, which brings a negative code and a message; a missing code must not be taken
    // for 0.
    db.answer(QStringLiteral("ins_user_group"), Status, {});
    db.clearCalls();
    messages.clear();
    f->cmdSave();
    // The record was sent exactly once: the save did reach the database, and it did not try again
    // when no answer came.
    EXPECT_EQ(db.callsTo(QStringLiteral("ins_user_group")).size(), 1);
    EXPECT_TRUE(db.callsTo(QStringLiteral("user_group_members_update")).isEmpty());
    EXPECT_EQ(db.transactionLog().value(db.transactionLog().size() - 1), QStringLiteral("rollback"));
    EXPECT_TRUE(messages.texts().join(u'|').contains(QStringLiteral("The database did not answer.")))
        << messages.texts().join(u'|').toStdString();
}

} // namespace
