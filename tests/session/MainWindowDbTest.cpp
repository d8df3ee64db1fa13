/*
 * Runs the main window against a test database, from sign-on through menus, toolbar and dialogs to
 * sign-off. The fixture connects a LoginClass and gives it to a frmMain; tests then sign on,
 * either through the signOn helper or through UserLogin and its dialog, and choose options with
 * MenuOptionCall. Results are read from the window, from the recorded message boxes and, where it
 * matters, from the database rows. A handler for a modal dialog is set before the call that opens
 * the dialog, because that call returns only after the dialog has closed.
 */
#include "session/AuthoriserClass.h"
#include "session/LoginClass.h"
#include "session/MenuRights.h"
#include "session/MenuRouter.h"
#include "session/RouteTable.h"
#include "session/StartUp.h"
#include "session/frmAuthorise.h"
#include "session/frmChangePassword.h"
#include "session/frmLogin.h"
#include "session/frmMain.h"
#include "session/frmMenuLogo.h"
#include "session/frmSingleInput.h"
#include "session/IdleMonitor.h"

#include "core/Executor.h"
#include "core/Messages.h"
#include "core/SqlDatabase.h"
#include "core/Screen.h"
#include "core/ScreenFramework.h"
#include "core/ScreenRegistry.h"
#include "core/Session.h"
#include "core/ToolbarCaptions.h"
#include "support/ScriptedMessages.h"
#include "support/TestDatabase.h"
#include "support/NamedControl.h"
#include "support/UiDriver.h"

#include <QAction>
#include <QCloseEvent>
#include <QSpontaneKeyEvent>
#include <QApplication>
#include <algorithm>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QPushButton>
#include <QToolButton>
#include <QTreeWidget>

#include <gtest/gtest.h>

using namespace wms;

namespace {

// Stand-ins for screens of later subsystems, registered under their names.
class QueryStandIn : public Screen
{
public:
    // The letters name the toolbar buttons this screen offers. ToolbarFollowsTheScreenInFront
    // expects exactly these two enabled while it is in front.
    QueryStandIn() { setToolbarLetters(QStringLiteral("GP")); }
    // Counts the Find calls, so a test can tell that one toolbar click reached this screen exactly
    // once.
    int finds = 0;
    void cmdGet() override { ++finds; }
};

// Serves several menu options under one form name; the tag on each instance says which mode it was
// opened for.
class ModeStandIn : public Screen
{
public:
    ModeStandIn() { setToolbarLetters(QStringLiteral("CDGS")); }
    QString modeAtLoad;

protected:
    // Reads the tag during loading on purpose: a tag set only after Form_Load would leave
    // modeAtLoad empty, and a real screen could not choose its mode in time.
    void Form_Load() override { modeAtLoad = Tag(this); }
};

// Gives each test a connected login and a visible main window with nobody signed on yet.
class MainWindowDbTest : public test::DatabaseTest
{
protected:
    void SetUp() override
    {
        DatabaseTest::SetUp();
        // A skipped or failed base set-up leaves login and window null. GoogleTest runs TearDown
        // even then, which is why the window is tested for null there.
        if (IsSkipped() || HasFatalFailure())
            return;
        setProgramValues();
        setProductIdentity();
        // Registered under the form names the menu routes use, so choosing an option creates these
        // screens. The function makes a new object for each opening, as modes of one form can be
        // open side by side.
        ScreenRegistry::instance().add(QStringLiteral("frmQueryItem"), [] { return new QueryStandIn; });
        ScreenRegistry::instance().add(QStringLiteral("frmQuery2"), [] { return new ModeStandIn; });
        login = std::make_unique<LoginClass>();
        login->Station = QStringLiteral("TEST-MAIN");
        login->useSettings(settings());
        ASSERT_TRUE(login->Established_Connection());
        // The window gets a plain pointer and does not own the login, so the login has to live
        // longer than the window.
        window = std::make_unique<frmMain>(login.get());
        window->show();
    }
    // Takes things down in the reverse order of SetUp: first the window, which points to the
    // login, then the login itself. The screen registry and the authoriser's asker are shared by
    // the whole process, so both are reset to keep this fixture's entries out of later tests.
    void TearDown() override
    {
        if (window) {
            window->close();
            window.reset();
        }
        login.reset();
        ScreenRegistry::instance().remove(QStringLiteral("frmQueryItem"));
        ScreenRegistry::instance().remove(QStringLiteral("frmQuery2"));
        AuthoriserClass::setAsker({});
        DatabaseTest::TearDown();
    }

    // The profile names two database users: the one from the check settings as loginUid and the
    // one from the work settings as databaseUid. Host, port, database and password file all come
    // from the work settings.
    ProfileSettings settings() const
    {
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

    // Signs on without the dialog, in the dialog's order: check the user, change the password if
    // that is demanded, then let the window build its menus. A failed ASSERT here leaves only this
    // helper, not the calling test, so a later failure in the test may have its cause here.
    void signOn(const QString &user, const char *password)
    {
        QString pw = QString::fromLatin1(password);
        const auto result = login->Valid_User(user, pw);
        ASSERT_TRUE(result.accepted) << messages.texts().join(" | ").toStdString();
        if (result.mustChangePassword) {
            // As the sign-on dialog asks before anything opens.
            QString current = QString::fromLatin1(password);
            // Must differ from the current password, since a change to the same one is refused.
            QString fresh = QStringLiteral("Changed-Pass-2");
            ASSERT_TRUE(login->changeOwnPassword(current, fresh).changed);
        }
        ASSERT_TRUE(window->afterLogin()) << messages.texts().join(" | ").toStdString();
    }

    // Lists the option names in the order the tree shows them. Nodes without an option name, such
    // as headings, are left out.
    QStringList menuTreeOptions() const
    {
        QStringList out;
        for (QTreeWidgetItemIterator it(test::ctl<QTreeWidget>(window->menuLogo(), "tvwMenu")); *it; ++it)
            if (!frmMenuLogo::optionOf(*it).isEmpty())
                out << frmMenuLogo::optionOf(*it);
        return out;
    }

    // The letters come out in the order of MainFrame::toolbarLetters(), not in the order a screen
    // asked for them, so expected strings must follow that order. Help and Return have no letter
    // here: on the menu page both are enabled while this result is empty.
    QString enabledLetters() const
    {
        QString out;
        for (const QChar letter : MainFrame::toolbarLetters())
            if (window->isButtonEnabled(MainFrame::buttonForLetter(letter)))
                out += letter;
        return out;
    }

    // Declared first and so destroyed last: message boxes raised while the window or the login
    // goes away still find it.
    test::ScriptedMessages messages;
    std::unique_ptr<LoginClass> login;
    std::unique_ptr<frmMain> window;
};

// Rights are checked in three places: the tree on the menu page, the actions in the menu bar and
// the router itself. Hiding an option is not enough, because MenuOptionCall can be reached without
// a menu.
TEST_F(MainWindowDbTest, MenusShowOnlyTheGroupsOptions)
{
    signOn(QStringLiteral("GUEST1"), "guest1-demo");
    EXPECT_EQ(window->panelText(1), "Current: Gale Guest");
    const QStringList tree = menuTreeOptions();
    EXPECT_TRUE(tree.contains("mnuQryItems"));
    EXPECT_TRUE(tree.contains("mnuRpt"));
    EXPECT_FALSE(tree.contains("mnuAdminUsers"));
    EXPECT_FALSE(tree.contains("mnuIncoming"));
    EXPECT_NE(window->menuAction("mnuQueryDO"), nullptr);
    // An option the group does not have gets no action at all, so null is expected and not a
    // disabled action.
    EXPECT_EQ(window->menuAction("mnuEditSO"), nullptr);
    QStringList menus;
    for (QMenu *menu : window->userMenus())
        menus << menu->objectName();
    // The whole list is compared, so an extra top menu or a changed order fails as well.
    EXPECT_EQ(menus, QStringList({"mnuTopInquiry", "mnuTopReports"}));

    // An option of another group is refused even when called directly.
    EXPECT_FALSE(MenuOptionCall(QStringLiteral("mnuAdminUsers")));
    // 46 is the length of the expected sentence; whatever follows it in the box is left open.
    EXPECT_EQ(messages.lastBox().text.left(46), "You are not authorised to use this menu option");
}

TEST_F(MainWindowDbTest, ToolbarFollowsTheScreenInFront)
{
    signOn(QStringLiteral("CLERK1"), "clerk1-demo");
    EXPECT_EQ(enabledLetters(), "") << "the menu page offers Help and Return only";
    EXPECT_TRUE(window->isButtonEnabled("cmdHelp"));
    EXPECT_TRUE(window->isButtonEnabled("cmdBack"));
    EXPECT_EQ(window->buttonCaption("cmdSave"), "Save - F8");
    EXPECT_EQ(window->buttonCaption("cmdGet"), "Find - F7");
    EXPECT_EQ(window->buttonCaption("cmdDelete"), "Delete - F9");
    EXPECT_EQ(window->buttonCaption("cmdBack"), "Return - F12");

    ASSERT_TRUE(MenuOptionCall(QStringLiteral("mnuQryItems")));
    // The toolbar follows the activated window, so pending events are handled before its state is
    // read. The same step follows the later menu choices.
    QApplication::processEvents();
    auto *query = dynamic_cast<QueryStandIn *>(findOpenForm(QStringLiteral("frmQueryItem")));
    ASSERT_NE(query, nullptr);
    EXPECT_EQ(enabledLetters(), "GP");
    // The screen class sets no title of its own, so this one comes from opening it through the
    // menu.
    EXPECT_EQ(query->windowTitle(), "Item Inquiry");
    test::ctl<QToolButton>(window, "cmdGet")->click();
    EXPECT_EQ(query->finds, 1);

    ASSERT_TRUE(MenuOptionCall(QStringLiteral("mnuQuerySO")));
    QApplication::processEvents();
    // Looked up by tag, because the form name is shared by all modes and would not tell them
    // apart.
    auto *orders = dynamic_cast<ModeStandIn *>(findFormByTag(QStringLiteral("g_fQuerySO")));
    ASSERT_NE(orders, nullptr);
    EXPECT_EQ(orders->modeAtLoad, "g_fQuerySO");
    EXPECT_EQ(enabledLetters(), "CDGS");
    EXPECT_FALSE(window->isButtonVisible("cmdEmail"));

    // Each mode keeps one instance; choosing it again brings it to the front.
    ASSERT_TRUE(MenuOptionCall(QStringLiteral("mnuQueryPO")));
    ASSERT_TRUE(MenuOptionCall(QStringLiteral("mnuQuerySO")));
    QApplication::processEvents();
    // Comparing with the earlier pointer catches a second instance opened under the same tag.
    EXPECT_EQ(findFormByTag(QStringLiteral("g_fQuerySO")), orders);
    EXPECT_EQ(window->mdiArea()->activeSubWindow()->widget(), orders);

    // Return closes the screens but not the menu page.
    test::ctl<QToolButton>(window, "cmdBack")->click();
    QApplication::processEvents();
    // A single press is enough, although the item inquiry and two mode screens were opened before
    // it.
    EXPECT_EQ(window->screens().size(), 1);
    EXPECT_EQ(window->screens().value(0), window->menuPage());
}

// A screen that renames toolbar buttons moves none of them, and the next
// screen in front gets the standard captions back.
TEST_F(MainWindowDbTest, RenamedButtonsKeepTheirPlacesAndStayWithTheirScreen)
{
    signOn(QStringLiteral("CLERK1"), "clerk1-demo");
    QApplication::processEvents();
    // Takes the rectangles of all buttons in the order of buttonNames(), so two results can be
    // compared position by position.
    const auto places = [this] {
        QList<QRect> out;
        for (const QString &name : MainFrame::buttonNames())
            out << test::ctl<QToolButton>(window, name.toLatin1().constData())->geometry();
        return out;
    };
    ASSERT_TRUE(MenuOptionCall(QStringLiteral("mnuQryItems")));
    QApplication::processEvents();
    // Measured with the screen already in front, so the new captions are the only difference
    // between the two measurements.
    const QList<QRect> before = places();
    // The last caption is much longer than the standard one and would push its neighbours aside if
    // buttons were sized by their text.
    const struct
    {
        const char *button, *caption;
    } renames[] = {{"cmdSave", "Process"}, {"cmdDelete", "Stop"}, {"cmdGet", "Find all the open orders"}};
    for (const auto &r : renames)
        window->setButtonCaption(QString::fromLatin1(r.button), QString::fromLatin1(r.caption));
    // Gives a pending layout the chance to run; without it the old positions could be read and the
    // check would prove nothing.
    QApplication::processEvents();
    EXPECT_EQ(places(), before) << "the buttons keep their places";
    EXPECT_EQ(window->buttonCaption("cmdSave"), "Process");

    ASSERT_TRUE(MenuOptionCall(QStringLiteral("mnuQuerySO")));
    QApplication::processEvents();
    // The screen coming to the front asks for no captions, so the standard ones have to be
    // restored by the change of screen itself.
    for (const auto &r : renames)
        EXPECT_EQ(window->buttonCaption(QString::fromLatin1(r.button)), standardButtonCaption(QString::fromLatin1(r.button)));
    EXPECT_EQ(places(), before);
}

TEST_F(MainWindowDbTest, AModalDialogLeavesTheWorkingScreenInFront)
{
    signOn(QStringLiteral("CLERK1"), "clerk1-demo");
    // As a user does: the menu page's tree has the focus when the option is chosen.
    QApplication::setActiveWindow(window.get());
    window->menuLogo()->findChild<QTreeWidget *>()->setFocus();
    QApplication::processEvents();
    ASSERT_TRUE(MenuOptionCall(QStringLiteral("mnuQryItems")));
    QApplication::processEvents();
    QWidget *query = findOpenForm(QStringLiteral("frmQueryItem"));
    ASSERT_NE(query, nullptr);
    ASSERT_EQ(window->mdiArea()->activeSubWindow()->widget(), query);
    // Qt lists sub-windows from the bottom to the top in stacking order, so the last one is in
    // front. Being active and being on top are separate states, which is why both are checked
    // before and after the dialog.
    const auto frontScreen = [this] {
        const QList<QMdiSubWindow *> order = window->mdiArea()->subWindowList(QMdiArea::StackingOrder);
        return order.isEmpty() ? nullptr : order.last()->widget();
    };
    ASSERT_EQ(frontScreen(), query);

    // Set before ask(), which does not return until this handler has closed the dialog.
    wms::test::handleNextModal([](QWidget *modal) { static_cast<QDialog *>(modal)->reject(); });
    frmSingleInput::ask(QStringLiteral("Reason"), false, window.get());
    // Brings the main window back as a window manager would after the dialog. This is the moment
    // when focus could return to the menu tree and pull its page forward.
    QApplication::setActiveWindow(window.get());
    QApplication::processEvents();
    EXPECT_EQ(window->mdiArea()->activeSubWindow()->widget(), query);
    EXPECT_EQ(frontScreen(), query) << "the menu page must not jump in front";
}

// Goes through the whole route table, so a new route is covered without a change here. A route
// whose form is registered must open it; any other must return false with exactly one message.
TEST_F(MainWindowDbTest, EveryRouterOptionOpensOrSaysItIsNotBuilt)
{
    // Done with the database administrator's rights before the first sign-on, because the ADMIN
    // account signs on with the password set here.
    ASSERT_TRUE(testDb->adminExec(QStringLiteral("select set_first_admin_password('Admin-Pass-1')")));
    signOn(QStringLiteral("ADMIN"), "Admin-Pass-1");
    int opened = 0;
    for (const MenuRoute &route : menuRoutes()) {
        // Emptied for each route, so the count of one box below concerns this route alone.
        messages.clear();
        const bool ok = MenuOptionCall(route.optionName);
        const bool registered = ScreenRegistry::instance().contains(route.formName);
        if (registered) {
            EXPECT_TRUE(ok) << route.optionName.toStdString();
            // A form with modes is identified by its tag, a single form by its name. Looking up a
            // mode by form name could find the wrong instance.
            QWidget *form = route.isMultiMode() ? findFormByTag(route.modeTag) : findOpenForm(route.formName);
            EXPECT_NE(form, nullptr) << route.optionName.toStdString();
            ++opened;
        } else {
            EXPECT_FALSE(ok) << route.optionName.toStdString();
            ASSERT_EQ(messages.boxes().size(), 1) << route.optionName.toStdString();
            EXPECT_TRUE(messages.lastBox().text.startsWith("This screen is not available in this version."))
                << messages.lastBox().text.toStdString();
            EXPECT_FALSE(messages.lastBox().text.contains(route.formName)) << "no inner form names";
        }
        // Closes what was opened, so the next route starts from the menu page again.
        window->pressButton(QStringLiteral("cmdBack"));
    }
    // A lower limit and not an exact number: further registered screens may raise it.
    EXPECT_GE(opened, 14) << "the stand-ins cover one single and thirteen mode options";
}

TEST_F(MainWindowDbTest, LogoutKeepsTheProgramOpen)
{
    signOn(QStringLiteral("SUPER1"), "super1-demo");
    // Raised during signOn, so the box is already recorded when the test body looks for it.
    EXPECT_TRUE(messages.texts().join("|").contains("You have messages waiting."));
    ASSERT_TRUE(window->Logout());
    EXPECT_EQ(window->panelText(1), "No user logged on.");
    EXPECT_TRUE(window->userMenus().isEmpty());
    // The menu page goes with the user and is built anew at the next sign-on, so a pointer to it
    // must not be kept across Logout.
    EXPECT_EQ(window->menuPage(), nullptr);
    EXPECT_TRUE(window->isVisible());
    // The two actions change places: with nobody signed on, only Login can be chosen.
    EXPECT_TRUE(test::ctl<QAction>(window, "mnuLogin")->isEnabled());
    EXPECT_FALSE(test::ctl<QAction>(window, "mnuLogout")->isEnabled());

    // Signing on again through the login dialog.
    test::handleNextModal([](QWidget *modal) {
        auto *dialog = qobject_cast<frmLogin *>(modal);
        ASSERT_NE(dialog, nullptr);
        test::ctl<QLineEdit>(dialog, "txtUserID")->setText(QStringLiteral("CLERK1"));
        test::ctl<QLineEdit>(dialog, "txtPassword")->setText(QStringLiteral("clerk1-demo"));
        test::ctl<QPushButton>(dialog, "cmdOK")->click();
    });
    // Returns once the handler above has filled in the dialog and pressed OK, so the login can be
    // checked straight away.
    EXPECT_EQ(window->UserLogin(), frmMain::LoginOutcome::SignedOn);
    EXPECT_EQ(login->User_ID, "CLERK1");
    EXPECT_FALSE(window->userMenus().isEmpty());
}

TEST_F(MainWindowDbTest, IdleTimeOutClosesDialogsAndSignsOff)
{
    signOn(QStringLiteral("CLERK1"), "clerk1-demo");
    QDateTime now = QDateTime::currentDateTime();
    // The monitor reads the time through this function, and it captures the variable by reference.
    // Moving "now" forward is therefore enough to let time pass without waiting.
    test::ctl<IdleMonitor>(window, "tmrIdle")->setClock([&now] { return now; });
    // The limit is five minutes, so the six added below exceed it by far more than the moment
    // between the two clocks.
    test::ctl<IdleMonitor>(window, "tmrIdle")->start(5);
    ASSERT_TRUE(MenuOptionCall(QStringLiteral("mnuQryItems")));
    // A question left open when the clerk walked away.
    auto *question = new frmSingleInput(window.get());
    question->setModal(true);
    // show() and not exec(), so the test keeps running while the question stays open as the active
    // modal window.
    question->show();
    QApplication::processEvents();
    ASSERT_EQ(QApplication::activeModalWidget(), question);
    // Opening the screen stamped the real time, a moment after the clock was taken.
    now = now.addSecs(6 * 60);
    // Called directly instead of waiting for the timer; true means the time-out was carried out.
    EXPECT_TRUE(test::ctl<IdleMonitor>(window, "tmrIdle")->check());
    EXPECT_FALSE(question->isVisible());
    EXPECT_EQ(question->value(), QString()) << "the dialog was closed, not answered";
    QApplication::processEvents();
    // Checked after events have been handled, so a close that was only queued counts too. The
    // sign-off and the closing of the open screen belong to the same time-out.
    EXPECT_FALSE(window->isVisible());
    EXPECT_FALSE(login->isSignedOn());
    EXPECT_EQ(findOpenForm(QStringLiteral("frmQueryItem")), nullptr);
}

// The window manager's close of the main window (Alt+F4, its title bar's
// button) while a modal dialog runs is refused: the dialog stays with a window
// to show in and the program signed on; with no dialog open it closes.
TEST_F(MainWindowDbTest, TheWindowManagersCloseWaitsForTheModalDialogInFront)
{
    // The same close event is sent twice, first with the dialog open and then without it. Only the
    // dialog differs, so it alone decides the outcome.
    signOn(QStringLiteral("CLERK1"), "clerk1-demo");
    auto *question = new frmSingleInput(window.get());
    question->setModal(true);
    question->show();
    QApplication::processEvents();
    ASSERT_EQ(QApplication::activeModalWidget(), question);
    // Delivered as the window system delivers it (sendEvent would mark it the
    // program's own).
    QCloseEvent refused;
    QSpontaneKeyEvent::setSpontaneous(&refused);
    // QWidget declares event() as protected while QObject has it public; the cast makes the direct
    // call possible.
    static_cast<QObject *>(window.get())->event(&refused);
    // A Qt event starts out accepted, so false here means the window itself refused it.
    EXPECT_FALSE(refused.isAccepted());
    EXPECT_TRUE(window->isVisible());
    EXPECT_TRUE(question->isVisible());
    EXPECT_TRUE(login->isSignedOn());
    // Nothing else closes or owns up to this dialog in time: it has to be gone before the second
    // event, or that one would be refused as well.
    question->reject();
    delete question;

    QCloseEvent closed;
    QSpontaneKeyEvent::setSpontaneous(&closed);
    static_cast<QObject *>(window.get())->event(&closed);
    EXPECT_TRUE(closed.isAccepted()) << "no dialog open: the main window closes";
}

// A password an administrator set: the sign-on asks for a new one before
// anything opens, and gives the user's own old one no second life.
TEST_F(MainWindowDbTest, APasswordSetByAnAdministratorIsChangedBeforeAnythingOpens)
{
    ASSERT_TRUE(testDb->adminExec(QStringLiteral("update user_password set must_change = true where user_id = 'CLERK1'")));
    bool changeAsked = false;
    // Two dialogs follow each other, so the handlers are nested: the inner one is set while the
    // sign-on dialog is open, before the OK that brings up the password dialog.
    test::handleNextModal([&changeAsked](QWidget *modal) {
        auto *dialog = qobject_cast<frmLogin *>(modal);
        ASSERT_NE(dialog, nullptr);
        test::handleNextModal([&changeAsked](QWidget *inner) {
            auto *change = qobject_cast<frmChangePassword *>(inner);
            ASSERT_NE(change, nullptr);
            changeAsked = true;
            struct Attempt { const char *current; const char *password; const char *confirm; };
            // Four attempts that must each leave the dialog open: the old password again, an empty
            // one, two that differ, and a wrong current password.
            for (const Attempt &a : {Attempt{"clerk1-demo", "clerk1-demo", "clerk1-demo"}, Attempt{"clerk1-demo", "", ""},
                                     Attempt{"clerk1-demo", "New-Clerk-7", "New-Clerk-8"},
                                     Attempt{"not-mine", "New-Clerk-7", "New-Clerk-7"}}) {
                // All three fields are filled on every attempt, so it does not matter what a
                // refusal leaves in them.
                test::ctl<QLineEdit>(change, "txtCurrentPassword")->setText(QString::fromLatin1(a.current));
                test::ctl<QLineEdit>(change, "txtNewPassword")->setText(QString::fromLatin1(a.password));
                test::ctl<QLineEdit>(change, "txtConfirm")->setText(QString::fromLatin1(a.confirm));
                test::ctl<QPushButton>(change, "cmdOK")->click();
                EXPECT_TRUE(change->isVisible()) << a.current << " / " << a.password << " / " << a.confirm;
            }
            test::ctl<QLineEdit>(change, "txtCurrentPassword")->setText(QStringLiteral("clerk1-demo"));
            test::ctl<QLineEdit>(change, "txtNewPassword")->setText(QStringLiteral("New-Clerk-7"));
            test::ctl<QLineEdit>(change, "txtConfirm")->setText(QStringLiteral("New-Clerk-7"));
            test::ctl<QPushButton>(change, "cmdOK")->click();
        });
        test::ctl<QLineEdit>(dialog, "txtUserID")->setText(QStringLiteral("CLERK1"));
        test::ctl<QLineEdit>(dialog, "txtPassword")->setText(QStringLiteral("clerk1-demo"));
        test::ctl<QPushButton>(dialog, "cmdOK")->click();
    });
    EXPECT_EQ(window->UserLogin(), frmMain::LoginOutcome::SignedOn);
    // Without this check a sign-on that skipped the password dialog would pass, since the inner
    // handler would simply not run.
    EXPECT_TRUE(changeAsked);
    EXPECT_EQ(login->User_ID, "CLERK1");
    const QStringList shown = messages.texts();
    // Matched by their beginning and in any order; the list holds the prompt, one answer for each
    // of the four refusals and the final confirmation.
    for (const char *text : {"Please change your password now.", "Error! The new password must differ from the old one.",
                             "Please enter the new password.", "The two passwords are not the same.",
                             "Error! The current password is wrong.", "Password changed."})
        EXPECT_TRUE(std::any_of(shown.begin(), shown.end(),
                                [text](const QString &box) { return box.startsWith(QString::fromLatin1(text)); }))
            << text << " in " << shown.join(" | ").toStdString();
    // Hashing the new password with the stored hash as salt gives back that hash only if this
    // password was stored. The flag is tested in the same expression, so one "true" covers both.
    const auto stored = testDb->adminQuery(QStringLiteral(
        "select (not must_change and crypt('New-Clerk-7', password_hash) = password_hash)::text "
        "from user_password where user_id = 'CLERK1'"));
    ASSERT_TRUE(stored && !stored->isEmpty());
    EXPECT_EQ(stored->text(0, 0), "true");
    // Now the clerk's changes go through.
    const auto saved = ExecuteSQL(QStringLiteral("exec last_entity_accessed_update N'LAST_CLIENT_ACCESSED', N'ACME', N'CLERK1'"));
    ASSERT_TRUE(saved && !saved->isEmpty()) << messages.texts().join(" | ").toStdString();
    // The procedure reports through its SQLstatus column, so a returned row alone does not show
    // that the update worked.
    EXPECT_EQ(saved->text(0, u"SQLstatus"), "0");
}

// Cancelling the change must undo the sign-on completely: no user, no working database, no open
// session row, and the flag still set for the next attempt.
TEST_F(MainWindowDbTest, GivingUpThePasswordChangeSignsOff)
{
    ASSERT_TRUE(testDb->adminExec(QStringLiteral("update user_password set must_change = true where user_id = 'CLERK1'")));
    // Starts as true, so the test also fails if the handler never gets as far as setting it.
    bool signedOnMeanwhile = true;
    test::handleNextModal([this, &signedOnMeanwhile](QWidget *modal) {
        auto *dialog = qobject_cast<frmLogin *>(modal);
        ASSERT_NE(dialog, nullptr);
        test::handleNextModal([](QWidget *inner) {
            auto *change = qobject_cast<frmChangePassword *>(inner);
            ASSERT_NE(change, nullptr);
            test::ctl<QPushButton>(change, "cmdCancel")->click();
        });
        test::ctl<QLineEdit>(dialog, "txtUserID")->setText(QStringLiteral("CLERK1"));
        test::ctl<QLineEdit>(dialog, "txtPassword")->setText(QStringLiteral("clerk1-demo"));
        test::ctl<QPushButton>(dialog, "cmdOK")->click();
        EXPECT_TRUE(dialog->isVisible()) << "the sign-on dialog stays for another try";
        // Read inside the handler, between giving up the change and cancelling the sign-on.
        // Afterwards it would no longer show which of the two steps signed the user off.
        signedOnMeanwhile = login->isSignedOn();
        test::ctl<QPushButton>(dialog, "cmdCancel")->click();
    });
    EXPECT_EQ(window->UserLogin(), frmMain::LoginOutcome::Cancelled);
    EXPECT_FALSE(signedOnMeanwhile);
    EXPECT_EQ(workingDatabase(), nullptr);
    const QStringList shown = messages.texts();
    EXPECT_TRUE(std::any_of(shown.begin(), shown.end(), [](const QString &box) {
        return box.startsWith(QStringLiteral("The password was not changed."));
    })) << shown.join(" | ").toStdString();
    // Joins two facts into one text, the number of sessions not yet ended and the flag: no open
    // session and a pending change read as 0/true.
    const auto rows = testDb->adminQuery(QStringLiteral(
        "select (select count(*) from user_session where user_id = 'CLERK1' and ended_at is null)::text || '/' "
        "|| (select must_change::text from user_password where user_id = 'CLERK1')"));
    ASSERT_TRUE(rows && !rows->isEmpty());
    EXPECT_EQ(rows->text(0, 0), "0/true") << "signed off, the password still to be changed";
}

TEST_F(MainWindowDbTest, ThreeRefusalsEndTheProgram)
{
    test::handleNextModal([](QWidget *modal) {
        auto *dialog = qobject_cast<frmLogin *>(modal);
        ASSERT_NE(dialog, nullptr);
        test::ctl<QLineEdit>(dialog, "txtUserID")->setText(QStringLiteral("CLERK2"));
        // Stops early if the dialog closes before the third try, so no click goes to a closed
        // dialog; the box count below would then reveal the difference.
        for (int i = 0; i < 3 && dialog->isVisible(); ++i) {
            test::ctl<QLineEdit>(dialog, "txtPassword")->setText(QStringLiteral("wrong"));
            test::ctl<QPushButton>(dialog, "cmdOK")->click();
        }
    });
    EXPECT_EQ(window->UserLogin(), frmMain::LoginOutcome::EndProgram);
    EXPECT_FALSE(login->isSignedOn());
    // Three refusals and one closing message. It is an ASSERT because the third box is read by
    // index next.
    ASSERT_EQ(messages.boxes().size(), 4);
    // The ID is locked now, but the answer reads as for any wrong password;
    // then the program says why it closes.
    EXPECT_EQ(messages.boxes().at(2).text.left(35), "Error! Invalid User ID or Password.");
    EXPECT_TRUE(messages.lastBox().text.contains("The program will now close.")) << qPrintable(messages.lastBox().text);
    // The style also carries bits for other things, so the mask leaves only the icon for the
    // comparison.
    EXPECT_EQ(messages.lastBox().style & Msg::IconMask, Msg::Critical);
    // Read from the table because the lock must outlast this program run.
    const auto flag = testDb->adminQuery(QStringLiteral("select lockout_flag from user_profile where user_id = 'CLERK2'"));
    ASSERT_TRUE(flag && !flag->isEmpty());
    EXPECT_EQ(flag->text(0, 0), "L");
}

TEST_F(MainWindowDbTest, CommandLineUserAndPasswordSignOnAtOnce)
{
    // The window points to the old login and has to go first. The assignment then builds the new
    // LoginClass before the old one is deleted, so the old destructor runs with the new session
    // already installed.
    window.reset();
    login = std::make_unique<LoginClass>(StartupArguments::parse({"TEST", "clerk1", "clerk1-demo"}, "WMS"));
    login->Station = QStringLiteral("TEST-MAIN");
    login->useSettings(settings());
    ASSERT_TRUE(login->Established_Connection());
    window = std::make_unique<frmMain>(login.get());
    window->show();
    // No dialog handler is set: the sign-on has to finish from the arguments alone. The ID was
    // given in lower case and comes back in upper case.
    EXPECT_EQ(window->UserLogin(), frmMain::LoginOutcome::SignedOn);
    EXPECT_EQ(login->User_ID, "CLERK1");
}

TEST_F(MainWindowDbTest, AuthorisationNeedsAnotherUserUnlessAllowed)
{
    signOn(QStringLiteral("CLERK1"), "clerk1-demo");
    // The database check.
    QString pw = QStringLiteral("super1-demo");
    EXPECT_TRUE(AuthoriserClass::checkAuthoriser("super1", pw, false, "Delete User - X").accepted);
    EXPECT_TRUE(pw.isEmpty()) << "the password is wiped";
    pw = QStringLiteral("clerk1-demo");
    const auto self = AuthoriserClass::checkAuthoriser("CLERK1", pw, false, "Delete User - X");
    EXPECT_FALSE(self.accepted);
    EXPECT_EQ(self.message, "Error! You cannot authorise your own action.");
    pw = QStringLiteral("clerk1-demo");
    // The third argument allows the same user to authorise; with it the attempt refused just above
    // is accepted.
    EXPECT_TRUE(AuthoriserClass::checkAuthoriser("CLERK1", pw, true, "Delete User - X").accepted);

    // The question with its dialog: flags, configuration, and a refusal before success.
    AuthoriserClass authoriser;
    // The first flag says whether authorisation is required, the second whether the same user may
    // give it. Anything but an exact upper-case Y counts as N, including the empty second flag.
    QString required = QStringLiteral("y"), same;
    EXPECT_TRUE(authoriser.Authorised("Anything", QStringLiteral("N"), QString()));
    EXPECT_TRUE(authoriser.Authorised("Anything", required, same)) << "a lower-case y is not Y";
    EXPECT_EQ(required, "N") << "the caller's flags are rewritten";
    EXPECT_EQ(same, "N");
    login->Authorisation_Level = 0;
    EXPECT_FALSE(authoriser.Authorised("Reset Password for User GUEST1", QStringLiteral("Y"), QString()))
        << "maker/checker switched off refuses without asking";
    login->Authorisation_Level = 1;
    // The first try uses the signed-on user and is refused, which must leave the dialog open for a
    // second try with another user.
    test::handleNextModal([](QWidget *modal) {
        auto *dialog = qobject_cast<frmAuthorise *>(modal);
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(test::ctl<QLabel>(dialog, "lblAction")->text(), "Reset Password for User GUEST1");
        test::ctl<QLineEdit>(dialog, "txtAuthoriserID")->setText(QStringLiteral("CLERK1"));
        test::ctl<QLineEdit>(dialog, "txtPassword")->setText(QStringLiteral("clerk1-demo"));
        test::ctl<QPushButton>(dialog, "cmdOK")->click(); // refused: the same user
        EXPECT_TRUE(dialog->isVisible());
        test::ctl<QLineEdit>(dialog, "txtAuthoriserID")->setText(QStringLiteral("SUPER1"));
        test::ctl<QLineEdit>(dialog, "txtPassword")->setText(QStringLiteral("super1-demo"));
        test::ctl<QPushButton>(dialog, "cmdOK")->click();
    });
    EXPECT_TRUE(authoriser.Authorised("Reset Password for User GUEST1", QStringLiteral("Y"), QStringLiteral("N")));
    // After success the object keeps the ID of the user who agreed, not that of the one who asked.
    EXPECT_EQ(authoriser.Authoriser_ID, "SUPER1");
    EXPECT_TRUE(messages.texts().join("|").contains("Error! You cannot authorise your own action."));
}

} // namespace
