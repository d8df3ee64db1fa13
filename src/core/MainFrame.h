#pragma once

#include <QList>
#include <QSize>
#include <QString>
#include <QStringList>

class QMdiArea;
class QMdiSubWindow;
class QWidget;

namespace wms {

// What core needs of the main window (the MDI frame that the session library
// builds): its status bar, its toolbar buttons, the Return button's tag, the
// MDI area holding the screens, and the menu page. Core reaches the one main
// window through mainFrame(); with none installed the screen routines skip
// every step that needs it.
class MainFrame
{
public:
    virtual ~MainFrame() = default;

    // The main window itself.
    virtual QWidget *frameWindow() = 0;
    virtual QMdiArea *mdiArea() = 0;

    // Status-bar panels, numbered from 1: panel 2 holds the description of
    // the screen in front, panel 4 its form name.
    virtual QString panelText(int panel) const = 0;
    virtual void setPanelText(int panel, const QString &text) = 0;

    // Toolbar buttons by name: "cmdClear", "cmdDelete", "cmdEmail", "cmdGet",
    // "cmdPostIt", "cmdPrint", "cmdSave", "cmdPreview", "cmdHelp", "cmdBack"
    // (Return). An unknown name reads as disabled and hidden.
    virtual bool isButtonEnabled(const QString &name) const = 0;
    virtual void setButtonEnabled(const QString &name, bool enabled) = 0;
    virtual bool isButtonVisible(const QString &name) const = 0;
    virtual void setButtonVisible(const QString &name, bool visible) = 0;
    virtual QString buttonCaption(const QString &name) const = 0;
    virtual void setButtonCaption(const QString &name, const QString &caption) = 0;
    // Clicks the button when it is enabled, running the frame's own handler
    // (F12 presses Return this way).
    virtual void pressButton(const QString &name) = 0;
    virtual bool isToolbarVisible() const = 0;
    virtual void setToolbarVisible(bool visible) = 0;

    // The Return button's Tag: the form name of the screen in front.
    virtual QString returnTag() const = 0;
    virtual void setReturnTag(const QString &tag) = 0;

    // Screens disable the whole frame while they load (enableKeepingFocus).
    virtual bool isFrameEnabled() const = 0;
    virtual void setFrameEnabled(bool enabled) = 0;

    // The menu page: an MDI child that Return never closes; none before sign-on.
    virtual QWidget *menuPage() const = 0;
    virtual void sendMenuPageBehind() = 0;

    // Size of the MDI client area in pixels.
    virtual QSize clientAreaSize();
    // Puts a screen into the MDI area as a child window (not yet shown).
    virtual QMdiSubWindow *addScreen(QWidget *screen);
    // The MDI child window the user works in: the MDI area's current one;
    // the main window may keep the one in front when it lost the activation
    // until it has brought it back (its own return of the focus may put the
    // menu page in front meanwhile).
    virtual QMdiSubWindow *screenWorkedIn();

    // The contents of the MDI child windows, the menu page included.
    QList<QWidget *> screens();
    // The content of the active MDI child window; nullptr when none.
    QWidget *activeScreen();

    // The toolbar letters and the buttons they name, in letter order.
    static QString buttonForLetter(QChar letter);
    static const QString &toolbarLetters();
    static const QStringList &buttonNames(); // every toolbar button, Help and Return included
};

MainFrame *mainFrame();

// Enables or disables a widget (the main window, a grid, a frame) around a
// load. Qt takes the keyboard focus from a control that is disabled, or whose
// window or frame is, and never gives it back: the control that held it when
// the widget was disabled gets it back when the widget is enabled again,
// while it still shows and takes input and nothing else took the focus
// meanwhile (but where Qt moved it).
void enableKeepingFocus(QWidget *widget, bool enabled);
void installMainFrame(MainFrame *frame);

} // namespace wms
