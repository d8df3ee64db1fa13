#include "core/DialogParent.h"

#include "core/AppFilter.h"
#include "core/MainFrame.h"
#include "core/TypeAhead.h"

#include <QAbstractButton>
#include <QApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPointer>
#include <QScreen>
#include <QShortcutEvent>
#include <QTimer>

#include <algorithm>

namespace wms {

namespace {

QPointer<QWidget> &askingWindowSlot()
{
    static QPointer<QWidget> window;
    return window;
}

QWidget *windowOf(QWidget *widget) { return widget ? widget->window() : nullptr; }

// Stamps each window with the moment the user last worked in it (a click or
// a key) or the program showed it: the window system's activation trails
// these, and may be missing between two windows.
constexpr char kMetStamp[] = "wmsMetStamp";
quint64 g_metClock = 0;

quint64 metStamp(const QWidget *window) { return window ? window->property(kMetStamp).toULongLong() : 0; }

class WindowMeetings final : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::KeyPress:
            if (event->spontaneous() && watched->isWidgetType())
                static_cast<QWidget *>(watched)->window()->setProperty(kMetStamp, ++g_metClock);
            break;
        case QEvent::Show:
            if (watched->isWidgetType() && static_cast<QWidget *>(watched)->isWindow())
                watched->setProperty(kMetStamp, ++g_metClock);
            break;
        default:
            break;
        }
        return false;
    }
};

// A modal dialog stays where the user sees it: when the window system
// activates a window the dialog blocks (a click on it, an activation that
// trailed the dialog's own) or minimises the dialog or the window it hangs
// from, the dialog is shown in front again. Else a box buried under a
// preview, or minimised with it, would leave the main window ignoring every
// click and key with nothing in sight to answer.
class ModalInFront final : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (!watched->isWidgetType())
            return false;
        auto *widget = static_cast<QWidget *>(watched);
        if (!widget->isWindow())
            return false;
        QWidget *modal = QApplication::activeModalWidget();
        if (!modal || !modal->isVisible())
            return false;
        switch (event->type()) {
        case QEvent::WindowActivate:
            if (blockedByModal(widget, modal))
                bringBack(modal);
            break;
        case QEvent::WindowStateChange:
            if (widget->isMinimized() && (widget == modal || blockedByModal(widget, modal)))
                bringBack(modal);
            break;
        default:
            break;
        }
        return false;
    }

private:
    static void bringBack(QWidget *modal)
    {
        // After the window system's own handling of the event is done.
        QTimer::singleShot(0, modal, [dialog = QPointer<QWidget>(modal)] {
            if (!dialog || !dialog->isVisible() || QApplication::activeModalWidget() != dialog)
                return;
            if (dialog->isMinimized())
                dialog->setWindowState(dialog->windowState() & ~Qt::WindowMinimized);
            dialog->raise();
            dialog->activateWindow();
        });
    }
};

// A button's key answers at once: the window system's key for a button (its
// underlined letter with Alt, or the letter alone in a message box) clicks
// it now, not a tenth of a second later as Qt animates it, so a key typed
// right after it (Return) goes to what comes next instead of reaching the
// box first and pressing its default button.
//
// A key typed ahead and handed on after a dialog (core/TypeAhead.cpp) reaches
// its window as a key, not through the window system's shortcuts: its Alt and
// letter clicks the one button of the window that has it, as the shortcut
// would have.
class ButtonKeysAtOnce final : public QObject
{
public:
    using QObject::QObject;

private:
    static bool clickMnemonic(QWidget *window, const QKeySequence &typed)
    {
        QAbstractButton *only = nullptr;
        for (QAbstractButton *button : window->findChildren<QAbstractButton *>()) {
            if (button->shortcut() != typed || !button->isEnabled() || !button->isVisible())
                continue;
            if (only)
                return false; // ambiguous: left to the window
            only = button;
        }
        if (!only)
            return false;
        only->click();
        return true;
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Shortcut) {
            auto *button = qobject_cast<QAbstractButton *>(watched);
            const auto *shortcut = static_cast<QShortcutEvent *>(event);
            if (button && !shortcut->isAmbiguous() && button->isEnabled() && button->isVisible()
                && shortcut->key() == button->shortcut()) {
                button->click();
                return true;
            }
        } else if (event->type() == QEvent::KeyPress) {
            const auto *key = static_cast<QKeyEvent *>(event);
            if (!event->spontaneous() && watched->isWidgetType()
                && (key->modifiers() & ~Qt::KeypadModifier) == Qt::AltModifier)
                return clickMnemonic(static_cast<QWidget *>(watched)->window(), QKeySequence(key->keyCombination()));
            auto *box = qobject_cast<QMessageBox *>(watched);
            if (!box || (key->modifiers() & (Qt::AltModifier | Qt::ControlModifier | Qt::MetaModifier)))
                return false;
            const int pressed = key->key() & ~Qt::KeyboardModifierMask;
            if (!pressed)
                return false;
            const QList<QAbstractButton *> buttons = box->buttons();
            for (QAbstractButton *button : buttons) {
                const QKeySequence shortcut = button->shortcut();
                if (!shortcut.isEmpty() && shortcut[0].key() == pressed && button->isEnabled()) {
                    button->click();
                    return true;
                }
            }
        }
        return false;
    }
};

void installWindowMeetings()
{
    if (auto *app = qobject_cast<QApplication *>(QCoreApplication::instance())) {
        installAppFilterOnce<WindowMeetings>();
        // Against a window manager's activations; a platform without one
        // (offscreen) activates only what the program asks for.
        if (QGuiApplication::platformName() != u"offscreen")
            installAppFilterOnce<ModalInFront>();
        installAppFilterOnce<ButtonKeysAtOnce>();
        installTypeAhead();
    }
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(installWindowMeetings)

QWidget *frontWindowOf(QWidget *window)
{
    if (!window || window->isModal())
        return window;
    QWidget *front = window;
    for (QObject *child : window->children()) {
        auto *w = qobject_cast<QWidget *>(child);
        if (!w || !w->isWindow() || w->isModal() || !canCarryDialogs(w))
            continue;
        const Qt::WindowType type = w->windowType();
        if (type != Qt::Window && type != Qt::Dialog)
            continue;
        if (metStamp(w) > metStamp(front))
            front = w;
    }
    return front;
}

bool canCarryDialogs(const QWidget *window)
{
    // A hidden window (closed, or on its way out) would keep its dialog from
    // being shown, and is about to be deleted with it when it closes; a
    // minimised one would take its dialog out of sight with it.
    return window && window->isWindow() && window->isVisible() && !window->isMinimized();
}

QWidget *dialogParent(QWidget *asking)
{
    if (!qobject_cast<QApplication *>(QCoreApplication::instance()))
        return nullptr;
    // The modal dialog in front: the user answers it, a new window must stand
    // above it and not be blocked by it. Qt lists only shown modal windows.
    if (QWidget *modal = QApplication::activeModalWidget(); canCarryDialogs(modal))
        return modal;
    if (QWidget *window = windowOf(asking); canCarryDialogs(window))
        return window;
    if (QWidget *window = windowOf(askingWindowSlot().data()); canCarryDialogs(window))
        return window;
    MainFrame *frame = mainFrame();
    // The main window, or the program's own window hanging from it that the
    // user met last (a preview opened since): a box on the main window would
    // bring the main window up over that window with it.
    QWidget *main = frame ? frame->frameWindow() : nullptr;
    if (canCarryDialogs(main))
        return frontWindowOf(main);
    // The main window minimised: still the program's window; the box shows.
    return main && main->isVisible() ? main : nullptr;
}

AskingWindow::AskingWindow(QWidget *window)
    : m_previous(askingWindowSlot())
{
    askingWindowSlot() = window;
}

AskingWindow::~AskingWindow() { askingWindowSlot() = m_previous; }

namespace {
// Where a window shows over the middle of `over`, on its screen.
QPoint middlePlace(const QWidget *window, const QWidget *over)
{
    QRect place(QPoint(), window->frameGeometry().size());
    place.moveCenter(over->frameGeometry().center());
    if (const QScreen *screen = over->screen()) {
        const QRect room = screen->availableGeometry();
        place.moveLeft(std::clamp(place.left(), room.left(), std::max(room.left(), room.right() - place.width())));
        place.moveTop(std::clamp(place.top(), room.top(), std::max(room.top(), room.bottom() - place.height())));
    }
    return place.topLeft();
}
} // namespace

void centreOnParent(QWidget *dialog)
{
    QWidget *parent = dialog && dialog->parentWidget() ? dialog->parentWidget()->window() : nullptr;
    if (!parent || !canCarryDialogs(parent))
        parent = mainFrame() ? mainFrame()->frameWindow() : nullptr;
    if (!parent || !canCarryDialogs(parent) || parent == dialog)
        return;
    // Once mapped: a window manager that placed it by its own policy (a
    // corner of the display) is asked to move it where it belongs.
    const QPointer<QWidget> shown(dialog), over(parent);
    for (const int wait : {0, 100, 300}) {
        QTimer::singleShot(wait, dialog, [shown, over] {
            if (!shown || !over || !shown->isVisible() || !canCarryDialogs(over))
                return;
            const QPoint place = middlePlace(shown, over);
            if (shown->frameGeometry().topLeft() != place)
                shown->move(place);
        });
    }
}

} // namespace wms
