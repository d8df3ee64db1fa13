#include "core/TypeAhead.h"

#include "core/AppFilter.h"
#include "core/MainFrame.h"
#include "core/ModalBlocking.h"

#include <QAbstractEventDispatcher>
#include <QAbstractNativeEventFilter>
#include <QElapsedTimer>
#include <QApplication>
#include <QKeyEvent>
#include <QList>
#include <QPointer>
#include <QThread>
#include <QFocusEvent>
#include <QWidget>
#include <QTimer>
#include <QWindow>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <utility>

#include <xcb/xcb.h>

namespace wms {

namespace {

// The widget of one of the program's top-level windows with that X window id.
QWidget *windowWithId(quint32 id)
{
    const QList<QWidget *> windows = QApplication::topLevelWidgets();
    for (QWidget *w : windows)
        if (w->windowHandle() && w->windowHandle()->handle() && quint32(w->windowHandle()->winId()) == id)
            return w;
    return nullptr;
}

QWidget *shownModal()
{
    QWidget *modal = QApplication::activeModalWidget();
    return modal && modal->isVisible() && modal->windowHandle() && modal->windowHandle()->handle() ? modal : nullptr;
}

// The window the keys typed ahead go to: the modal dialog shown, else the
// window with the keyboard, else the main window (the window system may not
// have handed it the keyboard back yet).
QWindow *frontWindow()
{
    if (QWidget *modal = shownModal())
        return modal->windowHandle();
    if (QWindow *focus = QGuiApplication::focusWindow(); focus && focus->isVisible())
        return focus;
    MainFrame *frame = mainFrame();
    QWidget *main = frame ? frame->frameWindow() : nullptr;
    return main && main->isVisible() ? main->windowHandle() : nullptr;
}

// Whether an X window is one of the program's windows, shown.
bool isShownWindow(quint32 id)
{
    const QList<QWindow *> windows = QGuiApplication::allWindows();
    for (QWindow *w : windows)
        if (w->handle() && quint32(w->winId()) == id)
            return w->isVisible();
    return false;
}

// A modal dialog that has the keyboard is closing (its window hidden to
// Qt, still on the display): the window it blocked, unblocked now, takes the
// keyboard from the window system before the dialog's window is unmapped.
// Else the keys typed at once after the one that closed the dialog would
// reach the window system while no window of the program had the keyboard
// (its window gone, the window manager not yet handing the keyboard on) and
// be lost: the F12 typed behind a Return answering a box.
void keyboardBeforeTheDialogGoes(QWindow *unblocked)
{
    QWindow *dialog = QGuiApplication::focusWindow();
    if (!dialog || dialog == unblocked || dialog->isVisible() || !dialog->isModal() || !dialog->handle()
        || !unblocked->isVisible() || !unblocked->handle() || !unblocked->isTopLevel())
        return;
    // The window the dialog stood over, else the main window.
    QWindow *next = dialog->transientParent();
    if (!next) {
        MainFrame *frame = mainFrame();
        QWidget *main = frame ? frame->frameWindow() : nullptr;
        next = main ? main->windowHandle() : nullptr;
    }
    if (next != unblocked)
        return;
    auto *x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
    if (!x11 || !x11->connection())
        return;
    xcb_set_input_focus(x11->connection(), XCB_INPUT_FOCUS_PARENT, xcb_window_t(unblocked->winId()), XCB_CURRENT_TIME);
    xcb_flush(x11->connection());
}

// Qt's record of the window with the keyboard can part from the X server's:
// a modal box closing over a window that takes the keyboard back (a report
// preview asked before the box) leaves Qt with no window active while the X
// server hands the keys to that window, and nothing in front to the user's
// eye until a click. When Qt finds no window of the program active, the X
// server is asked which window has the keyboard; one of the program's shown
// windows is said to Qt as taking it (a focus-in sent to the program alone,
// the window manager and the keyboard untouched).
void keyboardHolderToQt()
{
    if (QGuiApplication::focusWindow())
        return;
    auto *x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t *connection = x11 ? x11->connection() : nullptr;
    if (!connection)
        return;
    xcb_get_input_focus_reply_t *reply = xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr);
    if (!reply)
        return;
    const xcb_window_t holder = reply->focus;
    std::free(reply);
    if (holder == XCB_NONE || holder == XCB_INPUT_FOCUS_POINTER_ROOT || !isShownWindow(holder) || QGuiApplication::focusWindow())
        return;
    xcb_focus_in_event_t focusIn{};
    focusIn.response_type = XCB_FOCUS_IN;
    focusIn.detail = XCB_NOTIFY_DETAIL_NONLINEAR;
    focusIn.event = holder;
    focusIn.mode = XCB_NOTIFY_MODE_NORMAL;
    char event[32] = {};
    std::memcpy(event, &focusIn, sizeof focusIn);
    // No event mask: to the client that made the window, the program alone.
    xcb_send_event(connection, 0, holder, XCB_EVENT_MASK_NO_EVENT, event);
    xcb_flush(connection);
}

// The Qt key, and its text, of an X key: the keys typed to answer a box and
// move about in it (letters, digits, signs, Return, Escape, Tab, the
// function and arrow keys). None (0) for any other.
std::pair<int, QString> qtKeyOf(xcb_connection_t *connection, xcb_keycode_t keycode, uint16_t state)
{
    const xcb_get_keyboard_mapping_cookie_t cookie = xcb_get_keyboard_mapping(connection, keycode, 1);
    xcb_get_keyboard_mapping_reply_t *reply = xcb_get_keyboard_mapping_reply(connection, cookie, nullptr);
    if (!reply)
        return {0, {}};
    const xcb_keysym_t *symbols = xcb_get_keyboard_mapping_keysyms(reply);
    const int perCode = reply->keysyms_per_keycode;
    const bool shifted = (state & XCB_MOD_MASK_SHIFT) != 0;
    xcb_keysym_t symbol = perCode > 0 ? symbols[0] : 0;
    if (shifted && perCode > 1 && symbols[1] != 0)
        symbol = symbols[1];
    std::free(reply);
    if (symbol >= 0x20 && symbol <= 0x7e) {
        const QChar c{char16_t(symbol)};
        return {c.toUpper().unicode(), (state & XCB_MOD_MASK_CONTROL) ? QString() : QString(c)};
    }
    if (symbol >= 0xffbe && symbol <= 0xffc9) // F1 ... F12
        return {Qt::Key_F1 + int(symbol - 0xffbe), {}};
    switch (symbol) {
    case 0xff0d: return {Qt::Key_Return, QStringLiteral("\r")};
    case 0xff8d: return {Qt::Key_Enter, QStringLiteral("\r")};
    case 0xff1b: return {Qt::Key_Escape, QString(QChar(0x1b))};
    case 0xff09: return {Qt::Key_Tab, QStringLiteral("\t")};
    case 0xfe20: return {Qt::Key_Backtab, {}};
    case 0xff08: return {Qt::Key_Backspace, QString(QChar(0x08))};
    case 0xff51: return {Qt::Key_Left, {}};
    case 0xff52: return {Qt::Key_Up, {}};
    case 0xff53: return {Qt::Key_Right, {}};
    case 0xff54: return {Qt::Key_Down, {}};
    default: return {0, {}};
    }
}

// Takes a key for the keys held after a closed dialog when some are held:
// it goes behind them, not ahead. False when none are held.
bool holdBehindTheHeld(QKeyEvent *key);

// A key typed for the modal dialog shown before the window system handed it
// the keyboard, on its way to the dialog's window (posted there). Should a
// key ahead of it close that dialog first (a Return answering the box, then
// at once the key for the screen), it waits as the keys after a closed
// dialog do instead of reaching the closed dialog.
class KeyForTheModal final : public QKeyEvent
{
public:
    using QKeyEvent::QKeyEvent;
};

// A key the X server sends to a window the modal dialog blocks, or to a
// window the program no longer shows (the box a key typed before it
// answered, whose window kept the keyboard until the window manager handed
// it on), goes to the dialog: Qt would drop it. Qt hands a key to the window
// it last saw take the keyboard; while that is still the blocked window (a key typed just
// before the box showed, as while a preview opened ahead of it), the key is
// given to the dialog's window here; else its X window is made the dialog's.
class KeysToTheModal final : public QAbstractNativeEventFilter
{
public:
    bool nativeEventFilter(const QByteArray &eventType, void *message, qintptr *) override
    {
        if (eventType != "xcb_generic_event_t")
            return false;
        auto *event = static_cast<xcb_generic_event_t *>(message);
        const uint8_t type = event->response_type & 0x7f;
        if (type != XCB_KEY_PRESS && type != XCB_KEY_RELEASE)
            return false;
        auto *key = reinterpret_cast<xcb_key_press_event_t *>(event);
        QWidget *modal = shownModal();
        if (!modal) {
            // A key the X server sends to a window the program no longer
            // shows (a box that a key typed before it closed: the keys
            // typed at once after that one): Qt would drop it, or give it
            // to the closed box. It goes to the window in front, where it
            // waits behind the keys held after the closed box.
            if (!isShownWindow(key->event)) {
                if (QWindow *front = frontWindow(); front && front->handle()) {
                    key->event = xcb_window_t(front->winId());
                    key->child = XCB_NONE;
                }
            }
            return false;
        }
        // A key for a window the program no longer shows (the box that a
        // key typed before it closed, gone by the time the next dialog
        // shows) is the dialog's as well: Qt would drop it.
        if (isShownWindow(key->event) && !blockedByModal(windowWithId(key->event), modal))
            return false;
        QWindow *dialog = modal->windowHandle();
        if (QGuiApplication::focusWindow() != dialog) {
            auto *x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
            const auto [qtKey, text] = x11 ? qtKeyOf(x11->connection(), key->detail, key->state)
                                           : std::pair<int, QString>{0, {}};
            if (qtKey != 0) {
                Qt::KeyboardModifiers modifiers;
                if (key->state & XCB_MOD_MASK_SHIFT)
                    modifiers |= Qt::ShiftModifier;
                if (key->state & XCB_MOD_MASK_CONTROL)
                    modifiers |= Qt::ControlModifier;
                if (key->state & XCB_MOD_MASK_1)
                    modifiers |= Qt::AltModifier;
                auto *typed = new KeyForTheModal(type == XCB_KEY_PRESS ? QEvent::KeyPress : QEvent::KeyRelease, qtKey,
                                                 modifiers, key->detail, 0, key->state, text);
                // Behind the keys typed before it that wait after a closed
                // dialog (the answer to a question, then at once what the
                // next dialog asks).
                if (!holdBehindTheHeld(typed))
                    QCoreApplication::postEvent(dialog, typed);
                return true;
            }
        }
        key->event = xcb_window_t(dialog->winId());
        key->child = XCB_NONE;
        return false;
    }
};

// Holds the keys that follow a closed modal dialog until the program waits
// for the user again, then hands them on in order to the window then in
// front (the next dialog, or the screen).
class KeysAfterADialog final : public QObject
{
public:
    explicit KeysAfterADialog(QObject *parent)
        : QObject(parent)
    {
        connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::aboutToBlock, this, [this] { release(); });
    }

    bool pending() const { return !m_held.empty() || m_handedOn || !m_leavingHeld.empty(); }

    void openingBegins(QWidget *form)
    {
        m_openingForm = form;
        m_openingClock.start();
    }
    void openingEnds(const QWidget *form)
    {
        if (m_openingForm == form)
            m_openingForm.clear();
    }

    bool holdBehind(QKeyEvent *key)
    {
        if (!m_holding && m_held.empty())
            return false;
        m_held.emplace_back(key);
        return true;
    }

    // A command begins: until the loop next waits for the user, keys wait.
    void commandBegins()
    {
        m_commands.push_back(m_waitedInCommand);
        m_waitedInCommand = false;
    }
    void commandEnds()
    {
        if (m_commands.empty())
            return;
        m_waitedInCommand = m_commands.back();
        m_commands.pop_back();
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        switch (event->type()) {
        case QEvent::Hide:
            if (watched->isWidgetType()) {
                auto *widget = static_cast<QWidget *>(watched);
                if (widget->isWindow() && widget->windowModality() != Qt::NonModal)
                    m_holding = true;
            }
            break;
        case QEvent::FocusOut:
            leavingBegins(watched, static_cast<QFocusEvent *>(event));
            break;
        case QEvent::WindowUnblocked:
            // A modal dialog with the keyboard closes: the window it
            // blocked takes the keyboard before the dialog's window goes.
            if (watched->isWindowType())
                keyboardBeforeTheDialogGoes(static_cast<QWindow *>(watched));
            break;
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
            // The first delivery of a key is to its window.
            if (!watched->isWindowType())
                break;
            // Typed while a box of that window is left: it waits for its
            // leaving steps to end, then goes where they put the cursor
            // (keys handed on ahead of those typed after them).
            if (m_leaving && watched == m_leavingWindow) {
                auto *key = static_cast<QKeyEvent *>(event);
                if (event->spontaneous() && event->type() == QEvent::KeyRelease && m_commandKey != 0
                    && key->key() == m_commandKey && !key->isAutoRepeat())
                    m_commandKey = 0;
                if (event->spontaneous())
                    m_leavingHeld.emplace_back(key->clone());
                else
                    m_leavingHeld.emplace(m_leavingHeld.begin() + m_leavingReheld++, key->clone());
                return true;
            }
            if (!event->spontaneous()) {
                // A key typed for a dialog that a key before it closed, or
                // before the window system handed the dialog the keyboard
                // (the dialog has no box with the cursor yet: the key would
                // reach the dialog itself and be lost): it waits with the
                // keys after a closed dialog, ahead of those typed after it,
                // and goes to the window then in front once that has the
                // keyboard.
                if (dynamic_cast<KeyForTheModal *>(event)) {
                    const QWidget *modal = shownModal();
                    if (!m_holding && modal && modal->windowHandle() == watched && QGuiApplication::focusWindow() == watched)
                        break;
                    m_held.emplace(m_held.begin() + m_reheld++, static_cast<QKeyEvent *>(event)->clone());
                    return true;
                }
                // A key handed on: when one before it closed another dialog,
                // it waits again, before the keys typed after it.
                if (!m_handedOn || !m_holding)
                    break;
                m_held.emplace(m_held.begin() + m_reheld++, static_cast<QKeyEvent *>(event)->clone());
                return true;
            }
            {
                const auto *key = static_cast<QKeyEvent *>(event);
                const bool otherwiseHeld = m_holding || m_handedOn || openingHolds() || commandHolds();
                // A function key's command runs as it is released: its
                // release goes ahead of the keys typed since its press
                // (rolled over it), which wait for the command.
                if (event->type() == QEvent::KeyRelease && m_commandKey != 0 && key->key() == m_commandKey
                    && !key->isAutoRepeat()) {
                    m_commandKey = 0;
                    if (!otherwiseHeld)
                        break;
                }
                // Behind the keys held (a screen's opening just ended), never
                // ahead; while a command runs, until it waits for the user;
                // and while a function key is down, until its command ran.
                if (otherwiseHeld || commandKeyHolds() || !m_held.empty()) {
                    m_held.emplace_back(key->clone());
                    if (commandKeyHolds())
                        QTimer::singleShot(MaxCommandKeyHold + 50, this, [] {}); // the loop wakes to hand them on
                    return true;
                }
                if (event->type() == QEvent::KeyPress && key->key() >= Qt::Key_F1 && key->key() <= Qt::Key_F12
                    && !key->isAutoRepeat() && !shownModal()) {
                    m_commandKey = key->key();
                    m_commandKeyClock.start();
                }
            }
            break;
        default:
            break;
        }
        return false;
    }

private:
    // The loop is about to wait: the keys handed on before have been
    // delivered (posted events go first); the keys held go to the window in
    // front.
    void release()
    {
        m_handedOn = false;
        m_reheld = 0;
        m_leavingReheld = 0;
        // The command in hand waits for the user (a box it shows).
        if (!m_commands.empty())
            m_waitedInCommand = true;
        // A box's leaving steps have not ended: the keys typed meanwhile
        // wait, or go to a box the steps show, ahead of those typed after.
        if (m_leaving) {
            if (!leavingAtItsLevel())
                keysOfTheLeavingAhead();
            else if (!leavingEnds())
                return;
        }
        // A screen opening has not put its cursor where it opens yet; a
        // function key pressed has not run its command.
        if (openingHolds() || commandKeyHolds())
            return;
        if (!m_holding && m_held.empty())
            return;
        // A dialog shown that the window system has not yet handed the
        // keyboard has no box with the cursor: a key given to it now would
        // reach the dialog itself and be lost, or land in a box before the
        // cursor is put there. Its keys wait until it has the keyboard.
        if (QWidget *modal = shownModal(); modal && QGuiApplication::focusWindow() != modal->windowHandle())
            return;
        m_holding = false;
        if (m_held.empty())
            return;
        QWindow *target = frontWindow();
        if (target) {
            for (auto &key : m_held)
                QCoreApplication::postEvent(target, key.release());
            m_handedOn = true;
        }
        m_held.clear();
    }

    // A box is left for another control of its window (Tab, a click, its
    // own steps moving the cursor on): its leaving steps (a check that reads
    // the database, says what it says, puts the cursor where the value
    // sends it) run now. The keys typed meanwhile wait until they have
    // ended, then go in order where the cursor then is, never into the box
    // the Tab reached on the way; or, as after a command, to a box the steps
    // show, once it has the keyboard. A window switching or a list popping up
    // leaves nothing.
    void leavingBegins(QObject *watched, const QFocusEvent *event)
    {
        if (m_leaving || !watched->isWidgetType() || event->reason() == Qt::ActiveWindowFocusReason
            || event->reason() == Qt::PopupFocusReason)
            return;
        const QWidget *box = static_cast<QWidget *>(watched);
        const QWidget *next = QApplication::focusWidget();
        if (!next || next == box || next->window() != box->window() || !box->window()->windowHandle())
            return;
        m_leaving = true;
        m_leavingWindow = box->window()->windowHandle();
        m_leavingLoopLevel = QThread::currentThread()->loopLevel();
        m_leavingMarked = false;
    }

    // Whether the loop waits where the box was left (not in a box its
    // leaving steps show).
    bool leavingAtItsLevel() const
    {
        return !m_leaving || QThread::currentThread()->loopLevel() <= m_leavingLoopLevel || !m_leavingWindow;
    }

    // At a wait of the loop: whether the box's leaving has ended, its keys
    // put ahead of those held behind it. A step its leaving left for later
    // (a call queued: the cursor put back into a box refusing its value)
    // runs first: the leaving ends at the first wait after a call queued
    // behind it has run.
    bool leavingEnds()
    {
        if (!leavingAtItsLevel())
            return false;
        if (!m_leavingMarked && m_leavingWindow) {
            m_leavingMarked = true;
            QMetaObject::invokeMethod(this, [this] { m_leavingMarkSeen = true; }, Qt::QueuedConnection);
            m_leavingMarkSeen = false;
            return false;
        }
        if (m_leavingWindow && !m_leavingMarkSeen)
            return false;
        m_leaving = false;
        m_leavingWindow.clear();
        keysOfTheLeavingAhead();
        return true;
    }
    void keysOfTheLeavingAhead()
    {
        m_held.insert(m_held.begin(), std::make_move_iterator(m_leavingHeld.begin()),
                      std::make_move_iterator(m_leavingHeld.end()));
        m_leavingHeld.clear();
    }

    // Whether a screen is opening with no box of its own in front: its keys wait.
    bool openingHolds() const
    {
        return m_openingForm && m_openingClock.isValid() && m_openingClock.elapsed() < MaxOpeningHold && !shownModal();
    }

    // Whether a command runs that has not yet waited for the user.
    bool commandHolds() const { return !m_commands.empty() && !m_waitedInCommand; }
    // Whether a function key is down whose command has not run yet.
    bool commandKeyHolds() const
    {
        return m_commandKey != 0 && m_commandKeyClock.isValid() && m_commandKeyClock.elapsed() < MaxCommandKeyHold;
    }
    // The longest a function key held down holds the keys typed after it
    // (its release went elsewhere).
    static constexpr qint64 MaxCommandKeyHold = 1000;

    // The longest a screen's opening holds the keys (a screen never activated).
    static constexpr qint64 MaxOpeningHold = 3000;

    // The commands in hand, innermost last: whether the one around each had
    // waited for the user when it began.
    std::vector<bool> m_commands;
    bool m_waitedInCommand = false;
    // The function key down (pressed and not released), from when.
    int m_commandKey = 0;
    QElapsedTimer m_commandKeyClock;
    QPointer<QWidget> m_openingForm; // the screen opening, until its cursor is placed
    QElapsedTimer m_openingClock;
    bool m_holding = false;
    // Keys posted at the last wait, on their way to their window.
    bool m_handedOn = false;
    // Keys handed on that waited again: before the keys held after them.
    qsizetype m_reheld = 0;
    std::vector<std::unique_ptr<QKeyEvent>> m_held;
    // A box being left: the window it is in, the loop level it was left at,
    // whether the call queued behind its steps was asked and has run, and
    // the keys typed meanwhile.
    bool m_leaving = false;
    QPointer<QWindow> m_leavingWindow;
    int m_leavingLoopLevel = 0;
    bool m_leavingMarked = false;
    bool m_leavingMarkSeen = false;
    qsizetype m_leavingReheld = 0;
    std::vector<std::unique_ptr<QKeyEvent>> m_leavingHeld;
};

KeysAfterADialog *keysAfterADialog()
{
    return installedAppFilter<KeysAfterADialog>();
}

bool holdBehindTheHeld(QKeyEvent *key)
{
    return keysAfterADialog() && keysAfterADialog()->holdBehind(key);
}

} // namespace

void installTypeAhead()
{
    auto *app = qobject_cast<QApplication *>(QCoreApplication::instance());
    if (!app || keysAfterADialog() || !QAbstractEventDispatcher::instance())
        return;
    if (app->nativeInterface<QNativeInterface::QX11Application>()) {
        static KeysToTheModal toTheModal;
        app->installNativeEventFilter(&toTheModal);
        // Checked once the change that left no window active is handled.
        QObject::connect(app, &QGuiApplication::focusWindowChanged, app, [](QWindow *now) {
            if (!now)
                QTimer::singleShot(0, qApp, [] { keyboardHolderToQt(); });
        });
    }
    installAppFilterOnce<KeysAfterADialog>();
}

void holdKeysWhileScreenOpens(QWidget *form)
{
    if (keysAfterADialog() && form)
        keysAfterADialog()->openingBegins(form);
}

void screenOpened(const QWidget *form)
{
    if (keysAfterADialog())
        keysAfterADialog()->openingEnds(form);
}

bool typeAheadPending()
{
    return keysAfterADialog() && keysAfterADialog()->pending();
}

CommandInHand::CommandInHand()
{
    if (keysAfterADialog())
        keysAfterADialog()->commandBegins();
}

CommandInHand::~CommandInHand()
{
    if (keysAfterADialog())
        keysAfterADialog()->commandEnds();
}

} // namespace wms
