#include "inventory/FocusOut.h"

#include "core/FormBase.h"

#include <QApplication>
#include <QFocusEvent>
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

} // namespace

void onFocusOut(QWidget *control, std::function<void()> handler)
{
    new FocusOutWatch(control, std::move(handler));
}

} // namespace wms
