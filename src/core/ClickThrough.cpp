#include "core/ClickThrough.h"

#include "core/AppFilter.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFocusEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QThread>
#include <QTimer>

namespace wms {

namespace {

class ClickThroughFilter : public QObject
{
public:
    using QObject::QObject;

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        switch (event->type()) {
        case QEvent::FocusOut:
            // Seen before the box's own handlers run their leaving check; the
            // focus already names the button the press goes to.
            if (static_cast<QFocusEvent *>(event)->reason() == Qt::MouseFocusReason && m_target.isNull()) {
                if (auto *button = qobject_cast<QAbstractButton *>(QApplication::focusWidget())) {
                    m_target = button;
                    m_left = qobject_cast<QWidget *>(watched);
                    m_level = QThread::currentThread()->loopLevel();
                    m_releaseTaken = false;
                }
            }
            return false;
        case QEvent::MouseButtonRelease:
            // A release before the press arrived: taken inside the check's
            // message box, or delivered by events the check let run (a list
            // it filled) before the press reached the button.
            if (m_target)
                m_releaseTaken = true;
            return false;
        case QEvent::MouseButtonPress:
            if (m_target.isNull() || QThread::currentThread()->loopLevel() != m_level)
                return false; // no pending press, or a press inside the message box
            return pressArrives(watched, static_cast<QMouseEvent *>(event));
        default:
            return false;
        }
    }

private:
    bool pressArrives(QObject *watched, const QMouseEvent *press)
    {
        const QPointer<QAbstractButton> target = m_target;
        const QPointer<QWidget> left = m_left;
        const bool releaseTaken = m_releaseTaken;
        m_target.clear();
        m_left.clear();
        m_releaseTaken = false;
        if (!releaseTaken || watched != target || press->button() != Qt::LeftButton)
            return false;
        // The check passed (the focus stays on the button, or it moved on to
        // the next box): the click goes through. One that pulled the focus
        // back to its box refused, and drops it.
        QWidget *focus = QApplication::focusWidget();
        const bool refused = left && focus && (focus == left || left->isAncestorOf(focus) || focus->isAncestorOf(left));
        if (!refused && target->isEnabled()) {
            QTimer::singleShot(0, target, [target] {
                if (target && target->isEnabled() && target->isVisible())
                    target->click();
            });
        }
        return true; // the press alone would leave the button half pressed
    }

    QPointer<QAbstractButton> m_target;
    QPointer<QWidget> m_left; // the box whose leaving check runs
    int m_level = 0;
    bool m_releaseTaken = false;
};

} // namespace

void keepClicksThroughFocusChecks()
{
    installAppFilterOnce<ClickThroughFilter>();
}

} // namespace wms
