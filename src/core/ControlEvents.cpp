#include "core/ControlEvents.h"

#include "core/FormBase.h"

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QObject>
#include <QWidget>

namespace wms {

namespace {

class FocusOutWatch : public QObject
{
public:
    FocusOutWatch(QWidget *watched, std::function<void()> handler)
        : QObject(watched)
        , m_handler(std::move(handler))
    {
        watched->installEventFilter(this);
    }
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::FocusOut && leavesWithinForm(static_cast<QWidget *>(watched),
                                                                  static_cast<QFocusEvent *>(event)))
            m_handler();
        return QObject::eventFilter(watched, event);
    }

private:
    // A box is left when the focus moves on inside its own form; switching to
    // another window or form leaves it as it is (its checks would pull the
    // focus back and the other window with it).
    static bool leavesWithinForm(QWidget *watched, QFocusEvent *event)
    {
        if (event->reason() == Qt::ActiveWindowFocusReason || event->reason() == Qt::PopupFocusReason)
            return false;
        // Inside a form the focus always moves on to a widget of it; none
        // means the window or screen itself lost the focus.
        const QWidget *next = QApplication::focusWidget();
        return next && next != watched && FormBase::of(next) == FormBase::of(watched);
    }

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
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != m_type)
            return QObject::eventFilter(watched, event);
        if (m_type == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent *>(event)->key();
            if (key != Qt::Key_Return && key != Qt::Key_Enter)
                return QObject::eventFilter(watched, event);
            m_handler();
            return true;
        }
        m_handler();
        return QObject::eventFilter(watched, event);
    }

private:
    QEvent::Type m_type;
    std::function<void()> m_handler;
};

} // namespace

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

} // namespace wms
