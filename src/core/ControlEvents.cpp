#include "core/ControlEvents.h"

#include "core/FormState.h"

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QObject>
#include <QPointer>
#include <QWidget>

namespace wms {

namespace {
const char *const AnsweringProperty = "wmsBoxAnswering";
} // namespace

BoxAnswering::BoxAnswering(QWidget *box)
    : m_box(box)
{
    if (m_box)
        m_box->setProperty(AnsweringProperty, m_box->property(AnsweringProperty).toInt() + 1);
}

BoxAnswering::~BoxAnswering()
{
    if (m_box)
        m_box->setProperty(AnsweringProperty, m_box->property(AnsweringProperty).toInt() - 1);
}

bool isBoxAnswering(const QWidget *box)
{
    return box && box->property(AnsweringProperty).toInt() > 0;
}

namespace {

// A box is left when the focus moves on inside its own form; switching to
// another window or form leaves it as it is (its checks would pull the focus
// back and the other window with it).
bool leavesWithinForm(QWidget *watched, QFocusEvent *event)
{
    // Nor is it left by what its own lookup or check does (BoxAnswering).
    if (isBoxAnswering(watched))
        return false;
    // Clear drops what the box holds: moving the cursor to the key box is
    // no leaving of it (its code is not checked or said again).
    if (const FormState *form = FormState::of(watched); form && form->isClearing())
        return false;
    if (event->reason() == Qt::ActiveWindowFocusReason || event->reason() == Qt::PopupFocusReason)
        return false;
    // Inside a form the focus always moves on to a widget of it; none means
    // the window or screen itself lost the focus.
    const QWidget *next = QApplication::focusWidget();
    if (next && next->property(FocusTakenBackProperty).toBool())
        return false;
    return next && next != watched && FormState::of(next) == FormState::of(watched);
}

// The same, or the focus moved on to the screen's own window (Tab past the
// last box of a screen): the box's value is done with either way.
bool leavesBox(QWidget *watched, QFocusEvent *event)
{
    // A screen closing (or hidden) takes the focus from its boxes: none of
    // them is being left by the user.
    if (const auto *form = dynamic_cast<const QWidget *>(FormState::of(watched)); form && !form->isVisible())
        return false;
    // Nor are they left by the screen's close: a close takes nothing typed,
    // so it checks nothing (an unknown client was said on the way out).
    if (const FormState *form = FormState::of(watched);
        form && (form->isClearing() || form->isClosing()))
        return false;
    if (isBoxAnswering(watched))
        return false;
    if (leavesWithinForm(watched, event))
        return true;
    if (event->reason() == Qt::ActiveWindowFocusReason || event->reason() == Qt::PopupFocusReason)
        return false;
    const QWidget *next = QApplication::focusWidget();
    return next && next->isAncestorOf(watched);
}

// Runs a handler of the watched control's event. A handler may run the event
// loop (a message, a lookup, Set_Focus_Safe) and see the control's screen
// closed and deleted under it: the event then ends here (true, consumed), so
// Qt hands nothing more of it to the deleted control.
template<typename Handler>
bool runOutlived(QObject *watched, Handler &&handler, bool *gone)
{
    const QPointer<QObject> kept(watched);
    const bool result = handler();
    *gone = kept.isNull();
    return result;
}

bool isEnterPress(QEvent *event)
{
    if (event->type() != QEvent::KeyPress)
        return false;
    const int key = static_cast<QKeyEvent *>(event)->key();
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

// The control's check on leaving: kept the first of its event filters, so it
// decides before any leaving or Enter handler sees the event.
class LeaveCheck final : public QObject
{
public:
    LeaveCheck(QWidget *watched, std::function<bool()> check)
        : QObject(watched)
        , m_check(std::move(check))
    {
        watched->installEventFilter(this);
    }

    static LeaveCheck *of(QObject *watched)
    {
        if (!watched)
            return nullptr;
        for (QObject *child : watched->children())
            if (auto *check = dynamic_cast<LeaveCheck *>(child))
                return check;
        return nullptr;
    }

    // Acts again as the filter installed last (first asked).
    void keepFirst(QObject *watched) { watched->installEventFilter(this); }

    void setCheck(std::function<bool()> check) { m_check = std::move(check); }

    // True while the leaving now being handled was refused.
    bool refused() const { return m_refused; }

    // The check asked now (a copy: this check may go while it runs).
    bool takes() const
    {
        const std::function<bool()> check = m_check;
        const BoxAnswering answering(qobject_cast<QWidget *>(parent()));
        return !check || check();
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        const bool focusOut = event->type() == QEvent::FocusOut;
        if (!focusOut && !isEnterPress(event))
            return false;
        if (focusOut && !leavesBox(static_cast<QWidget *>(watched), static_cast<QFocusEvent *>(event))) {
            m_refused = false;
            return false;
        }
        bool gone = false;
        const std::function<bool()> check = m_check; // a copy: this check may go while it runs
        const BoxAnswering answering(static_cast<QWidget *>(watched));
        const bool refused = runOutlived(watched, [&check] { return check && !check(); }, &gone);
        if (gone)
            return true; // this check went with its control
        m_refused = refused;
        return focusOut ? false : refused;
    }

private:
    std::function<bool()> m_check;
    bool m_refused = false;
};

// Runs a leaving, Enter, click or focus handler: true (the event ends) when
// the control went while it ran.
bool runHandler(QObject *watched, std::function<void()> handler) // a copy: the hook may go while it runs
{
    bool gone = false;
    runOutlived(watched, [&handler] { handler(); return false; }, &gone);
    return gone;
}

// A handler installed after the check: the check is still asked first.
void keepCheckFirst(QWidget *watched)
{
    if (LeaveCheck *check = LeaveCheck::of(watched))
        check->keepFirst(watched);
}

bool leavingRefused(QObject *watched)
{
    const LeaveCheck *check = LeaveCheck::of(watched);
    return check && check->refused();
}

class FocusOutWatch : public QObject
{
public:
    FocusOutWatch(QWidget *watched, std::function<void()> handler)
        : QObject(watched)
        , m_handler(std::move(handler))
    {
        watched->installEventFilter(this);
        keepCheckFirst(watched);
    }
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::FocusOut
            && leavesWithinForm(static_cast<QWidget *>(watched), static_cast<QFocusEvent *>(event))
            && !leavingRefused(watched)) {
            const BoxAnswering answering(static_cast<QWidget *>(watched));
            return runHandler(watched, m_handler);
        }
        return false;
    }

private:
    std::function<void()> m_handler;
};

// Runs the handler on one kind of event; Enter and Return are consumed.
class EventHook : public QObject
{
public:
    EventHook(QWidget *watched, QEvent::Type type, std::function<void()> handler)
        : QObject(watched)
        , m_type(type)
        , m_handler(std::move(handler))
    {
        watched->installEventFilter(this);
        if (type == QEvent::KeyPress)
            keepCheckFirst(watched);
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != m_type)
            return QObject::eventFilter(watched, event);
        if (m_type == QEvent::KeyPress) {
            if (!isEnterPress(event))
                return false;
            runHandler(watched, m_handler);
            return true;
        }
        return runHandler(watched, m_handler);
    }

private:
    QEvent::Type m_type;
    std::function<void()> m_handler;
};

} // namespace

bool focusLeavesBox(QWidget *box, QEvent *event)
{
    return box && event && event->type() == QEvent::FocusOut && leavesBox(box, static_cast<QFocusEvent *>(event));
}

void onFocusIn(QWidget *control, std::function<void()> handler)
{
    new EventHook(control, QEvent::FocusIn, std::move(handler));
}

void onEnterKey(QWidget *control, std::function<void()> handler)
{
    new EventHook(control, QEvent::KeyPress, std::move(handler));
}

void onClick(QWidget *control, std::function<void()> handler)
{
    new EventHook(control, QEvent::MouseButtonRelease, std::move(handler));
}

void onFocusOut(QWidget *control, std::function<void()> handler)
{
    new FocusOutWatch(control, std::move(handler));
}

void checkOnLeaving(QWidget *control, std::function<bool()> check)
{
    if (!control)
        return;
    if (LeaveCheck *existing = LeaveCheck::of(control)) {
        existing->setCheck(std::move(check));
        existing->keepFirst(control);
        return;
    }
    new LeaveCheck(control, std::move(check));
}

bool hasLeavingCheck(const QWidget *control)
{
    return LeaveCheck::of(const_cast<QWidget *>(control)) != nullptr;
}

bool lastLeavingRefused(const QWidget *control)
{
    return leavingRefused(const_cast<QWidget *>(control));
}

bool leavingCheckTakes(QWidget *control)
{
    return LeaveCheck::of(control) ? LeaveCheck::of(control)->takes() : true;
}

} // namespace wms
