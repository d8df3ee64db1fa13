#pragma once

#include "core/MainFrame.h"

#include <QHash>
#include <QList>
#include <QMainWindow>
#include <QPointer>

class QAction;
class QLabel;
class QMdiSubWindow;
class QMenu;
class QToolBar;
class QToolButton;

namespace wms {

class IdleMonitor;
class LoginClass;
class frmMenuLogo;

// The main window: the MDI frame holding every screen, the toolbar whose
// buttons call the screen in front (C D E G O P S V, Help, Return), the menus
// of the signed-on user's menu tree, and the status bar. It signs users on and
// off and times idle users out.
class frmMain : public QMainWindow, public MainFrame
{
    Q_OBJECT
public:
    // Status-bar panels: 1 the sign-on state ("System Login", "Current: ...",
    // "No user logged on."), 2 the description of the screen in front, 3 the
    // station, 4 the form name, 5 "Database: ..." .
    static constexpr int PanelCount = 5;

    explicit frmMain(LoginClass *login, QWidget *parent = nullptr);
    // Where the window opens on a screen whose free area is `available`: its
    // usual size, made smaller where the area is, in the middle of the area,
    // so that the status bar and every screen's bottom row stay in sight.
    static QRect startGeometry(const QRect &available);
    ~frmMain() override;

    // MainFrame
    QWidget *frameWindow() override { return this; }
    QMdiArea *mdiArea() override { return mdiMain; }
    QString panelText(int panel) const override;
    void setPanelText(int panel, const QString &text) override;
    bool isButtonEnabled(const QString &name) const override;
    void setButtonEnabled(const QString &name, bool enabled) override;
    bool isButtonVisible(const QString &name) const override;
    void setButtonVisible(const QString &name, bool visible) override;
    QString buttonCaption(const QString &name) const override;
    void setButtonCaption(const QString &name, const QString &caption) override;
    void pressButton(const QString &name) override;
    bool isToolbarVisible() const override;
    void setToolbarVisible(bool visible) override;
    QString returnTag() const override { return m_returnTag; }
    void setReturnTag(const QString &tag) override { m_returnTag = tag; }
    bool isFrameEnabled() const override { return isEnabled(); }
    void setFrameEnabled(bool enabled) override { enableKeepingFocus(this, enabled); }
    QWidget *menuPage() const override;
    void sendMenuPageBehind() override;

    QAction *menuAction(const QString &optionName) const { return m_menuActions.value(optionName.toLower()); }
    QList<QMenu *> userMenus() const { return m_userMenus; }
    frmMenuLogo *menuLogo() const;

    enum class LoginOutcome { SignedOn, Cancelled, EndProgram };

    // Start-up step 6: "Database:", then UserLogin. False when the program
    // must end (the dialog cancelled, three refusals, a failed check).
    bool Start();
    // Logs out any user left signed on at this station, shows the login
    // dialog, and runs the after-login steps.
    LoginOutcome UserLogin();
    // The steps after a good sign-on; false when the program must end.
    bool afterLogin();
    // Builds the menus and the menu page from the user's rights.
    void loadMenus();
    // The screen labels of the user's language (the label lists Translate reads),
    // unless they already hold that language.
    void Load_UD_MenuName();
    // The configuration screen at the first sign-on of an administrator to a
    // database not yet configured: modal, with its own Save, Delete and Clear
    // buttons (the toolbar cannot be reached behind it). Answers the form.
    QWidget *openFirstSignOnConfiguration();
    // Logout from the menu: the program stays open, signed off.
    bool Logout();
    // What a toolbar button does (Return closes every screen but the menu page).
    void runButton(const QString &name);
    // Closes the open dialogs and the main window, as the idle time-out does.
    void unloadForIdleTimeout();

protected:
    void changeEvent(QEvent *event) override;
    QMdiSubWindow *screenWorkedIn() override;
    void closeEvent(QCloseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void moveEvent(QMoveEvent *event) override;

private:
    // The window's start place is its frame's: once the window manager has
    // framed the window (its margins known), the window is made as much
    // smaller as its frame takes, so that the whole frame, title bar and
    // status bar lie inside the screen's free area. Done once, at the start.
    void fitFrameIntoStartPlace();
    QRect m_startPlace;
    bool m_frameFitted = false;
    static constexpr double SmallestMenuPointSize = 6.5;
    void fitMenuBar();
    void keepScreensInArea();
    QMdiArea *mdiMain;
    QToolBar *tbrMain;
    IdleMonitor *tmrIdle;
    QMenu *mnuFile = nullptr;
    QAction *mnuLogin = nullptr, *mnuLogout = nullptr, *mnuExit = nullptr;

    void addButton(const QString &name);
    bool closeAllScreens(bool keepMenuPage);
    void clearMenus();
    void showSignedOff();
    void endProgram();

    LoginClass *m_login;
    QHash<QString, QToolButton *> m_buttons;
    QList<QLabel *> m_panels;
    QList<QMenu *> m_userMenus;
    QHash<QString, QAction *> m_menuActions;
    QPointer<frmMenuLogo> m_menuLogo;
    // The screen in front when the window lost the activation (a box, a
    // preview, another program): it is in front again when the window is.
    QPointer<QMdiSubWindow> m_screenInFront;
    // Activated again, the screen in front not yet brought back: what the
    // window's own return of the focus put in front meanwhile is no choice
    // of the user's (a box typed ahead may take the activation before).
    bool m_bringBackPending = false;
    void bringBackScreenInFront();
    QString m_returnTag;
    bool m_unloading = false;
};

} // namespace wms
