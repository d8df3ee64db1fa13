/*
 * Holds the program's main window: toolbar, status panels, menus and the MDI area in which the
 * screens live. A sign-on runs from UserLogin() through frmLogin to afterLogin(), which compares
 * clock and version with the server and then builds the menus from the user's rights. Logout() and
 * closeEvent() undo this in the same order: screens first, then idle timer, login and rights. The
 * rest keeps things in place as the window changes: its own frame, the screens in the area, the
 * menu bar's font and the screen that had the focus.
 */
#include "session/frmMain.h"

#include "core/CountText.h"
#include "core/ToolbarCaptions.h"
#include "core/TypeCodes.h"
#include "core/AccessHelpers.h"
#include "core/Executor.h"
#include "core/FieldLabelsLoad.h"
#include "core/Messages.h"
#include "core/ScreenFramework.h"
#include "core/FormBase.h"
#include "core/ScreenRegistry.h"
#include "core/Session.h"
#include "core/SqlValue.h"
#include "core/StartupProbe.h"
#include "session/IdleMonitor.h"
#include "session/LoginClass.h"
#include "session/MenuRights.h"
#include "session/MenuRouter.h"
#include "session/SessionGlobals.h"
#include "session/frmLogin.h"
#include "session/frmMenuLogo.h"

#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>
#include <QMoveEvent>
#include <QWindow>
#include <QToolButton>

#include <algorithm>
#include <cstdlib>

namespace wms {

frmMain::frmMain(LoginClass *login, QWidget *parent)
    : QMainWindow(parent)
    , mdiMain(new QMdiArea(this))
    , tbrMain(new QToolBar(this))
    , tmrIdle(new IdleMonitor(this))
    , m_login(login)
{
    setObjectName(QStringLiteral("frmMain"));
    setWindowTitle(QStringLiteral("Vantrel ") + Program().App_Title + QStringLiteral(" (") + Program().Version_Text
                   + u')');
    mdiMain->setObjectName(QStringLiteral("mdiMain"));
    tmrIdle->setObjectName(QStringLiteral("tmrIdle"));
    mdiMain->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    mdiMain->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setCentralWidget(mdiMain);

    tbrMain->setObjectName(QStringLiteral("tbrMain"));
    tbrMain->setMovable(false);
    tbrMain->setToolButtonStyle(Qt::ToolButtonTextOnly);
    addToolBar(Qt::TopToolBarArea, tbrMain);
    for (const QString &name : MainFrame::buttonNames()) {
        if (name == QLatin1String("cmdHelp"))
            tbrMain->addSeparator();
        addButton(name);
    }
    // Until a screen declares its letters only Help and Return work.
    for (const QString &name : MainFrame::buttonNames())
        if (name != QLatin1String("cmdHelp") && name != QLatin1String("cmdBack"))
            setButtonEnabled(name, false);
    setButtonVisible(QStringLiteral("cmdEmail"), false);

    mnuFile = menuBar()->addMenu(QStringLiteral("&File"));
    mnuFile->setObjectName(QStringLiteral("mnuFile"));
    mnuLogin = mnuFile->addAction(QStringLiteral("Log &On..."));
    mnuLogin->setObjectName(QStringLiteral("mnuLogin"));
    mnuLogout = mnuFile->addAction(QStringLiteral("&Log Out"));
    mnuLogout->setObjectName(QStringLiteral("mnuLogout"));
    mnuFile->addSeparator();
    mnuExit = mnuFile->addAction(QStringLiteral("E&xit"));
    mnuExit->setObjectName(QStringLiteral("mnuExit"));
    connect(mnuLogin, &QAction::triggered, this, [this] {
        if (UserLogin() == LoginOutcome::EndProgram)
            endProgram();
    });
    connect(mnuLogout, &QAction::triggered, this, &frmMain::Logout);
    connect(mnuExit, &QAction::triggered, this, &QWidget::close);

    // Panels count from 1 for callers and in their object names, but from 0 in m_panels. The
    // second one gets three shares of the spare width against one for each of the others.
    for (int i = 0; i < PanelCount; ++i) {
        auto *label = new QLabel(this);
        label->setObjectName(QStringLiteral("pnlStatus%1").arg(i + 1));
        label->setFrameShape(QFrame::StyledPanel);
        statusBar()->addWidget(label, i == 1 ? 3 : 1);
        m_panels << label;
    }
    setPanelText(3, m_login ? m_login->Station : QString());

    tmrIdle->watchApplication();
    connect(tmrIdle, &IdleMonitor::timedOut, this, &frmMain::unloadForIdleTimeout);

    installMainFrame(this);
    showSignedOff();
    // The place is worked out without the window's frame, whose size is not known yet;
    // fitFrameIntoStartPlace() corrects it once the window has one.
    m_startPlace = startGeometry(screen()->availableGeometry());
    resize(m_startPlace.size());
    move(m_startPlace.topLeft());
}

// Called from each move and resize until it has done its work once, because the frame's margins
// are known only after the window manager has framed the window.
void frmMain::fitFrameIntoStartPlace()
{
    if (m_frameFitted || !isVisible() || !windowHandle() || isMaximized() || isFullScreen())
        return;
    if (size() != m_startPlace.size()) {
        m_frameFitted = true; // sized by the user or a caller: theirs to keep
        return;
    }
    const QMargins frame = windowHandle()->frameMargins();
    if (frame.isNull())
        return; // not framed yet (or never: no window manager)
    // Set before resize() and move() below, whose events lead back into this method.
    m_frameFitted = true;
    const QRect available = screen()->availableGeometry();
    QRect place = m_startPlace.intersected(available);
    // The frame comes off the inside: a place of 1100 x 760 with a frame of 30 at the top and 1 on
    // the other sides leaves 1098 x 729 for the window itself.
    const QSize inside(place.width() - frame.left() - frame.right(), place.height() - frame.top() - frame.bottom());
    if (frameGeometry().size() != place.size() || !available.contains(frameGeometry())) {
        resize(inside.expandedTo(minimumSizeHint().boundedTo(inside)));
        move(place.topLeft()); // a top-level window's position is its frame's
    }
}

void frmMain::moveEvent(QMoveEvent *event)
{
    QMainWindow::moveEvent(event);
    fitFrameIntoStartPlace();
}

// At most 1100 x 760, centred: a screen of 1920 x 1080 gives the full size, one of 1024 x 768
// gives 1024 x 760.
QRect frmMain::startGeometry(const QRect &available)
{
    const QSize size = QSize(1100, 760).boundedTo(available.size());
    QRect place(QPoint(0, 0), size);
    place.moveCenter(available.center());
    return place;
}

frmMain::~frmMain()
{
    // Withdraws only its own registration; a frame installed since then stays.
    if (mainFrame() == this)
        installMainFrame(nullptr);
}

void frmMain::addButton(const QString &name)
{
    auto *b = new QToolButton(tbrMain);
    b->setObjectName(name);
    b->setText(standardButtonCaption(name));
    // Without focus of its own, a click leaves the focus in the field the user is working in.
    b->setFocusPolicy(Qt::NoFocus);
    // Each button keeps the width of its standard caption, so a screen that
    // renames one moves none of the others.
    b->setFixedWidth(b->sizeHint().width());
    tbrMain->addWidget(b);
    m_buttons.insert(name, b);
    connect(b, &QToolButton::clicked, this, [this, name] { runButton(name); });
}

// ---- MainFrame ---------------------------------------------------------------

QString frmMain::panelText(int panel) const
{
    // A panel number out of range reads as empty, and setPanelText() ignores it, so callers need
    // no test of their own.
    return panel >= 1 && panel <= m_panels.size() ? m_panels.at(panel - 1)->text() : QString();
}

void frmMain::setPanelText(int panel, const QString &text)
{
    if (panel >= 1 && panel <= m_panels.size())
        m_panels.at(panel - 1)->setText(text);
}

bool frmMain::isButtonEnabled(const QString &name) const
{
    const QToolButton *b = m_buttons.value(name);
    return b && b->isEnabled();
}

void frmMain::setButtonEnabled(const QString &name, bool enabled)
{
    if (QToolButton *b = m_buttons.value(name))
        b->setEnabled(enabled);
}

bool frmMain::isButtonVisible(const QString &name) const
{
    const QToolButton *b = m_buttons.value(name);
    // isHidden() tells whether the button itself was hidden; isVisible() would also answer no
    // while the main window is not shown.
    return b && !b->isHidden();
}

void frmMain::setButtonVisible(const QString &name, bool visible)
{
    QToolButton *b = m_buttons.value(name);
    if (!b)
        return;
    // A widget in a tool bar is shown and hidden through its action.
    for (QAction *a : tbrMain->actions())
        if (tbrMain->widgetForAction(a) == b)
            a->setVisible(visible);
}

QString frmMain::buttonCaption(const QString &name) const
{
    const QToolButton *b = m_buttons.value(name);
    return b ? b->text() : QString();
}

void frmMain::setButtonCaption(const QString &name, const QString &caption)
{
    QToolButton *b = m_buttons.value(name);
    if (!b)
        return;
    // An empty caption brings the standard one back, which is how a screen's renaming is undone.
    const QString text = caption.isEmpty() ? standardButtonCaption(name) : caption;
    b->setText(text);
    // A caption wider than the button's place is told in full by its tip.
    const bool cut = b->fontMetrics().horizontalAdvance(text) > b->width();
    b->setToolTip(cut ? text : QString());
}

void frmMain::pressButton(const QString &name)
{
    // Takes the same path as a click, with the enabled test that a real click gets from Qt.
    if (isButtonEnabled(name))
        runButton(name);
}

bool frmMain::isToolbarVisible() const { return !tbrMain->isHidden(); }

void frmMain::setToolbarVisible(bool visible) { tbrMain->setVisible(visible); }

QWidget *frmMain::menuPage() const { return m_menuLogo.data(); }

frmMenuLogo *frmMain::menuLogo() const { return m_menuLogo.data(); }

void frmMain::sendMenuPageBehind()
{
    if (m_menuLogo && m_menuLogo->subWindow())
        m_menuLogo->subWindow()->lower();
}

// ---- toolbar -----------------------------------------------------------------

void frmMain::runButton(const QString &name)
{
    // A toolbar command counts as activity for the idle time-out.
    Program().Last_Activity_Time = tmrIdle->now();
    if (name == QLatin1String("cmdBack")) {
        closeAllScreens(true);
        return;
    }
    runToolbarCommand(name);
}

// Closes the screens from the last in the list to the first and stops at one that stays open;
// those closed before it remain closed. False therefore means "not all", and the menu page is then
// left alone even when it was to go.
bool frmMain::closeAllScreens(bool keepMenuPage)
{
    const QList<QWidget *> open = screens();
    for (auto it = open.crbegin(); it != open.crend(); ++it) {
        QWidget *screen = *it;
        if (screen == m_menuLogo.data())
            continue;
        // Close_Screen() may delete the screen; the guard turns null then, and the test below does
        // not touch a dead object.
        QPointer<QWidget> guard(screen);
        Close_Screen(screen);
        if (guard && guard->isVisible())
            return false; // the screen kept itself open
    }
    if (!keepMenuPage && m_menuLogo) {
        QMdiSubWindow *sub = m_menuLogo->subWindow();
        if (sub) {
            // The page is a child of its subwindow and is deleted with it. This happens at once
            // rather than on a later pass of the event loop, and loadMenus() makes a new page when
            // it finds none.
            sub->close();
            delete sub;
        } else {
            delete m_menuLogo.data();
        }
    }
    return true;
}

// ---- sign-on -----------------------------------------------------------------

void frmMain::showSignedOff()
{
    setPanelText(1, QStringLiteral("No user logged on."));
    setPanelText(2, QString());
    setPanelText(4, QString());
    if (m_login)
        setPanelText(5, QStringLiteral("Database:") + u' ' + m_login->Database_Name);
    mnuLogin->setEnabled(true);
    mnuLogout->setEnabled(false);
}

// True only for a completed sign-on; a cancelled dialog and an ended program both answer false.
bool frmMain::Start()
{
    if (m_login)
        setPanelText(5, QStringLiteral("Database:") + u' ' + m_login->Database_Name);
    return UserLogin() == LoginOutcome::SignedOn;
}

frmMain::LoginOutcome frmMain::UserLogin()
{
    if (!m_login)
        return LoginOutcome::EndProgram;
    m_login->Reset_Lockout();
    setPanelText(1, QStringLiteral("System Login"));
    frmLogin dialog(m_login, this);
    // WMS_STARTUP_PROBE: the program ends as soon as the sign-on dialog is up
    // (core/StartupProbe.h).
    if (startupProbeWanted())
        QTimer::singleShot(0, &dialog, [] { endStartupProbe(); });
    const int answer = dialog.exec();
    // Cancel leaves the program open with nobody signed on, and Log On can be chosen again; too
    // many refusals end it.
    if (answer != QDialog::Accepted) {
        showSignedOff();
        return answer == frmLogin::TooManyAttempts ? LoginOutcome::EndProgram : LoginOutcome::Cancelled;
    }
    // When afterLogin() answers false the user is still signed on. From the menu, endProgram()
    // follows, and closeEvent() does the signing off.
    return afterLogin() ? LoginOutcome::SignedOn : LoginOutcome::EndProgram;
}

// Runs after an accepted sign-on, with m_login already tested by UserLogin(). False means the
// program must not go on: the clocks differ too much or the user declined a version mismatch. Both
// checks come before the menus are built, so no option can be chosen until they are passed.
bool frmMain::afterLogin()
{
    LoginClass &login = *m_login;
    setPanelText(1, QStringLiteral("Current:") + u' ' + (login.User_Name.isEmpty() ? login.User_ID : login.User_Name));
    mnuLogin->setEnabled(false);
    mnuLogout->setEnabled(true);
    tmrIdle->start(Globals().Minute_Inactive);
    // The disk space check is for users of level 50 and up, and speaks up only when the database
    // answered and reported a problem; a check that got no answer is passed over.
    if (login.AccessLvl >= 50) {
        const Result_Protocol answer = Result_Protocol::of(ExecuteSQL(QStringLiteral("sql_database_vs_diskspace_check ")));
        if (answer.answered && !answer.done(true))
            Show_Message(answer.sqlmsg, answer.sqlmsg2, Msg::Exclamation);
    }

    Load_Language_Font();
    Load_UD_MenuName();

    // The workstation's clock against the server's, both in GMT.
    if (const auto rows = ExecuteSQL(QStringLiteral("exec server_time_get ")); rows && !rows->isEmpty()) {
        const QDateTime server = QDateTime::fromString(rows->text(0, u"server_utc"), Qt::ISODate);
        if (!LoginClass::clocksAgree(server, QDateTime::currentDateTimeUtc(), Globals().Time_Diff)) {
            Show_Message(QStringLiteral("Workstation and Server Dates not synchronised."),
                         QStringLiteral("Server: ") + server.toString(Qt::ISODate) + QStringLiteral(", workstation: ")
                             + QDateTime::currentDateTimeUtc().toString(Qt::ISODate),
                         Msg::Critical);
            return false;
        }
    }
    // The program's version against the database's.
    if (!LoginClass::versionsMatch(Program().Version_Text, login.Database_Version)) {
        const bool goOn = Messages().askQuestion(
            Program().App_Title, QStringLiteral("Program version ") + Program().Version_Text
                                     + QStringLiteral(" does not match database version ") + login.Database_Version
                                     + QStringLiteral(".\n\nDo you want to continue?"));
        if (!goOn)
            return false;
    }

    // loadMenus() builds from userMenuRights(), so whatever changes the rights has to come before
    // it.
    Grant_User_Access();
    loadMenus();

    if (const auto rows = ExecuteSQL(Procedure_Call_Text(QStringLiteral("user_message_count_get"))
                                         .arg(login.User_ID, TypeCode::C));
        rows && !rows->isEmpty()) {
        const int waiting = rows->text(0, u"message_count").toInt();
        if (waiting > 0)
            Show_Message(QStringLiteral("You have messages waiting."),
                         countText(waiting, QStringLiteral("unread message")) + QStringLiteral(" in the Message Center."),
                         Msg::Information);
    }

    // A new database: the configuration screen opens once it is part of the program.
    if (login.AccessLvl >= 50 && login.configValue(QStringLiteral("SYSTEM CONFIGURED")).trimmed() != QLatin1String("Y")
        && ScreenRegistry::instance().contains(QStringLiteral("frmSystemConfig"))) {
        // The form is shown without waiting for it: afterLogin() returns and the sign-on counts as
        // complete while the form is still open.
        openFirstSignOnConfiguration();
    }
    return true;
}

// Opens the configuration form as a window of its own above the main window, blocking the others
// until it is closed. It deletes itself on closing, so the returned pointer is good only while the
// form is open; null means the registry could not make one.
QWidget *frmMain::openFirstSignOnConfiguration()
{
    QWidget *form = ScreenRegistry::instance().create(QStringLiteral("frmSystemConfig"));
    if (!form)
        return nullptr;
    // Set before Load(), so the form carries the tag while it loads.
    setTag(form, QStringLiteral("g_fFirstSignOn"));
    form->setParent(this, Qt::Window);
    form->setAttribute(Qt::WA_DeleteOnClose);
    form->setWindowModality(Qt::ApplicationModal);
    const QString caption = QStringLiteral("System Configuration Maintenance");
    setPanelText(2, caption);
    if (FormBase *base = dynamic_cast<FormBase *>(form))
        base->Load();
    form->setWindowTitle(Translate(caption));
    form->show();
    form->raise();
    form->activateWindow();
    return form;
}

void frmMain::Load_UD_MenuName()
{
    const QString language = m_login ? m_login->User_Language.trimmed() : QString();
    if (!language.isEmpty() && language.compare(QLatin1String("VANTREL"), Qt::CaseInsensitive) != 0)
        loadFieldLabels(language);
}

void frmMain::clearMenus()
{
    for (QMenu *menu : std::as_const(m_userMenus)) {
        // The title leaves the menu bar at once; the menu object itself goes when control is back
        // in the event loop, in case an event of its own is still being handled.
        menuBar()->removeAction(menu->menuAction());
        menu->deleteLater();
    }
    m_userMenus.clear();
    // The actions belong to the menus being deleted, so their pointers must not outlive this call.
    m_menuActions.clear();
}

void frmMain::loadMenus()
{
    clearMenus();
    const MenuRights &rights = userMenuRights();
    // A std::function, because the lambda calls itself for submenus and needs a name it can
    // capture. The entries must form a tree: a menu found among its own descendants would never
    // stop filling.
    std::function<void(QMenu *, const QString &)> fill = [&](QMenu *menu, const QString &parent) {
        for (const MenuEntry &e : rights.children(parent)) {
            if (e.isMenu) {
                QMenu *sub = menu->addMenu(Translate(e.description));
                sub->setObjectName(e.name);
                fill(sub, e.name);
                // A submenu without options is taken out again, after its own submenus were
                // treated the same way. Emptiness so travels upwards: a top menu holding nothing
                // but an empty submenu is itself empty and is deleted below.
                if (sub->isEmpty())
                    menu->removeAction(sub->menuAction());
                continue;
            }
            QAction *action = menu->addAction(Translate(e.description));
            action->setObjectName(e.name);
            // Copied for the slot, which runs long after the loop's reference to the entry is
            // gone.
            const QString option = e.name;
            const QString description = e.description;
            connect(action, &QAction::triggered, this, [option, description] { MenuOptionCall(option, description); });
            // Stored in lower case; a lookup has to lower its name as well.
            m_menuActions.insert(e.name.toLower(), action);
        }
    };
    for (const MenuEntry &top : rights.topMenus()) {
        auto *menu = new QMenu(Translate(top.description), this);
        menu->setObjectName(top.name);
        fill(menu, top.name);
        if (menu->isEmpty()) {
            delete menu;
            continue;
        }
        menuBar()->addMenu(menu);
        m_userMenus << menu;
    }
    fitMenuBar();

    // The menu page, with the System page open.
    if (!m_menuLogo) {
        // Made at the first sign-on and again after a log-out, which deletes the page. Its
        // subwindow has no close button, since the page is taken down by closeAllScreens(false).
        m_menuLogo = new frmMenuLogo;
        QMdiSubWindow *sub = addScreen(m_menuLogo);
        if (sub)
            sub->setWindowFlags(sub->windowFlags() & ~Qt::WindowCloseButtonHint);
    }
    m_menuLogo->loadMenu(rights);
    if (QMdiSubWindow *sub = m_menuLogo->subWindow()) {
        sub->move(0, 0);
        sub->show();
        mdiMain->setActiveSubWindow(sub);
    } else {
        m_menuLogo->show();
    }
}

// The screens close first, while the user is still signed on. If one stays open, the answer is
// false and the login, timer and menus are untouched.
bool frmMain::Logout()
{
    if (!closeAllScreens(false))
        return false;
    tmrIdle->stop();
    m_login->Logout();
    userMenuRights().clear();
    clearMenus();
    showSignedOff();
    return true;
}

void frmMain::endProgram()
{
    m_unloading = true;
    close();
    // Queued rather than called: during start-up the application's event loop may not be running
    // yet, and a quit() before it starts has no effect.
    QTimer::singleShot(0, qApp, &QCoreApplication::quit);
}

void frmMain::unloadForIdleTimeout()
{
    // A dialog left open would keep the program waiting: close it, then the
    // main window. Whatever still refuses is tried again at the next tick.
    while (QWidget *modal = QApplication::activeModalWidget()) {
        if (auto *dialog = qobject_cast<QDialog *>(modal))
            dialog->reject();
        else
            modal->close();
        // The same dialog still in front means it refused to close; without this break the loop
        // would ask it for ever. Otherwise the next round takes the dialog that was beneath it.
        if (QApplication::activeModalWidget() == modal)
            break;
    }
    // A close from the program is not spontaneous, so closeEvent() does not pass it on to a dialog
    // that is still open.
    close();
}

void frmMain::changeEvent(QEvent *event)
{
    QMainWindow::changeEvent(event);
    if (event->type() != QEvent::ActivationChange)
        return;
    // Losing the activation: the screen in front is remembered for the return. It is not replaced
    // while an earlier return is still pending, because the active one may by then be the menu
    // page that Qt picked and not the screen the user worked in.
    if (!isActiveWindow()) {
        QMdiSubWindow *sub = mdiMain->activeSubWindow();
        if (sub && !(m_bringBackPending && m_screenInFront && m_screenInFront->isVisible()))
            m_screenInFront = sub;
        return;
    }
    // The window's own return of the focus may fall on the first control of
    // the window (the menu page) when the control that had it went away or
    // was disabled meanwhile; the screen the user worked in comes back.
    m_bringBackPending = true;
    // Queued, so that it runs after the window's own return of the focus and has the last word.
    QTimer::singleShot(0, this, &frmMain::bringBackScreenInFront);
}

QMdiSubWindow *frmMain::screenWorkedIn()
{
    // Not active, the screen in front is the one it had when it lost the
    // activation (kept while a return was pending).
    if ((m_bringBackPending || !isActiveWindow()) && m_screenInFront && m_screenInFront->isVisible())
        return m_screenInFront;
    // currentSubWindow() also answers while the application is not active, when activeSubWindow()
    // gives null.
    return mdiMain->currentSubWindow();
}

void frmMain::bringBackScreenInFront()
{
    m_bringBackPending = false;
    QMdiSubWindow *screen = m_screenInFront;
    // Nothing to bring back when the screen was closed or hidden meanwhile, or the window has lost
    // the activation again.
    if (!screen || !screen->isVisible() || !isActiveWindow())
        return;
    if (mdiMain->activeSubWindow() != screen)
        mdiMain->setActiveSubWindow(screen);
    QWidget *focus = QApplication::focusWidget();
    if (focus && screen->isAncestorOf(focus))
        return;
    QWidget *content = screen->widget();
    // The control within the screen that last had the focus. It may have been hidden or disabled
    // since, and then the first usable control in tab order takes its place.
    QWidget *target = content ? content->focusWidget() : nullptr;
    if (!target || !target->isVisible() || !target->isEnabled()) {
        target = nullptr;
        // The focus chain is a ring through the whole window, not just this screen: hence the stop
        // on coming round to content and the test that a control lies inside it.
        for (QWidget *w = content ? content->nextInFocusChain() : nullptr; w && w != content; w = w->nextInFocusChain())
            if (content->isAncestorOf(w) && w->isVisible() && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus)) {
                target = w;
                break;
            }
    }
    if (target)
        target->setFocus(Qt::ActiveWindowFocusReason);
}

void frmMain::closeEvent(QCloseEvent *event)
{
    // The window manager's close (Alt+F4, the title bar's button) while a
    // modal dialog runs: the program waits in that dialog, and the main window
    // closed under it would leave it with no window to show in. The close goes
    // to the dialog in front instead, which the user answers first.
    if (event->spontaneous())
        if (QWidget *modal = QApplication::activeModalWidget(); modal && modal != this) {
            event->ignore();
            modal->raise();
            modal->activateWindow();
            return;
        }
    // A screen that stays open, with unsaved work for instance, keeps the whole program open and
    // the user signed on.
    if (!closeAllScreens(false)) {
        event->ignore();
        return;
    }
    tmrIdle->stop();
    if (m_login)
        m_login->Logout();
    // From here the close is certain. This also runs when nobody is signed on, so the steps must
    // bear being done twice.
    userMenuRights().clear();
    event->accept();
    QMainWindow::closeEvent(event);
}

void frmMain::resizeEvent(QResizeEvent *event)
{
    QMainWindow::resizeEvent(event);
    fitFrameIntoStartPlace();
    // The scaling follows the area left for screens, not the window. An area of 714 x 497 pixels
    // is the design size (10710 x 7455 twips) and gives ratios of 1; 1071 x 497 gives 1.5 for the
    // width, 1 for the height, and 1 for the font, which takes the smaller.
    const QSize area = clientAreaSize();
    if (area.isValid())
        Globals().updateScaling(area.width(), area.height());
    fitMenuBar();
    keepScreensInArea();
}

// A smaller window leaves no screen reaching past the area: each is made as
// small as the area (never below what its controls need) and moved back in.
void frmMain::keepScreensInArea()
{
    const QRect area = mdiMain->viewport()->rect();
    if (area.isEmpty())
        return;
    for (QMdiSubWindow *sub : mdiMain->subWindowList()) {
        if (sub->isMaximized() || sub->isMinimized())
            continue;
        QRect place = sub->geometry();
        // The order matters: cut to the area first, then raised to the minimum, so the minimum
        // wins when the two conflict.
        place.setSize(place.size().boundedTo(area.size()).expandedTo(sub->minimumSizeHint()));
        // In an area 800 wide, a screen 400 wide at 500 has its right edge at 899; it moves to
        // 799, which puts the left edge at 400.
        place.moveRight(std::min(place.right(), area.right()));
        place.moveBottom(std::min(place.bottom(), area.bottom()));
        // Done last, so that a screen too large for the area keeps its top left corner in view:
        // 900 wide in 800 would start at -100 and is put back to 0.
        place.moveTopLeft(QPoint(std::max(place.left(), 0), std::max(place.top(), 0)));
        if (place != sub->geometry())
            sub->setGeometry(place);
    }
}

// Every menu stays in view on a small screen (nothing behind the menu bar's
// extension): the menu bar's font shrinks a little at a time until the last
// menu fits, and is the usual one again when the window is wide enough.
void frmMain::fitMenuBar()
{
    QMenuBar *bar = menuBar();
    const QList<QAction *> menus = bar->actions();
    if (menus.isEmpty())
        return;
    const auto fits = [bar, &menus] {
        const QRect last = bar->actionGeometry(menus.last());
        return last.isValid() && last.right() < bar->width();
    };
    // Starts from the usual font and not from the bar's present one; otherwise each resize would
    // shrink it further and it would never grow back.
    QFont font = QApplication::font(bar);
    bar->setFont(font);
    // A font set in pixels has no point size (-1) and is left as it is.
    if (font.pointSizeF() <= 0)
        return;
    // Half a point at a time: from 9 it tries 8.5, then 8, measuring the last menu again after
    // each step. At the smallest size it stops, whether the menus fit or not.
    for (double size = font.pointSizeF(); !fits() && size > SmallestMenuPointSize;) {
        size -= 0.5;
        font.setPointSizeF(size);
        bar->setFont(font);
    }
}

} // namespace wms

#include "moc_frmMain.cpp"
