/*
 * Runs a callback when a widget receives one chosen kind of event, with no need to subclass the
 * widget. Each public function creates one filter object that installs itself on the widget and is
 * owned by it, so callers keep nothing and the hook lasts as long as the widget.
 */
#include "inbound/InboundEvents.h"

#include <QEvent>
#include <QKeyEvent>
#include <QObject>
#include <QWidget>

namespace wms::inbound {

namespace {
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
            // The cast is valid because the type was just checked; Return and the keypad's Enter
            // have separate key codes.
            const int key = static_cast<QKeyEvent *>(event)->key();
            if (key != Qt::Key_Return && key != Qt::Key_Enter)
                return QObject::eventFilter(watched, event);
            m_handler();
            return true;
        }
        // Runs ahead of the control's own processing, which still follows because the base filter
        // returns false.
        m_handler();
        return QObject::eventFilter(watched, event);
    }

private:
    QEvent::Type m_type;
    std::function<void()> m_handler;
};
} // namespace

void onFocusOut(QWidget *control, std::function<void()> handler)
{
    new EventHook(control, QEvent::FocusOut, std::move(handler));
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

} // namespace wms::inbound
