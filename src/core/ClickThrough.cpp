#include "core/ClickThrough.h"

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
                    m_level = QThread::currentThread()->loopLevel();
                    m_releaseTaken = false;
                }
            }
            return false;
        case QEvent::MouseButtonRelease:
            // A release inside the check's message box, before the press arrived.
            if (m_target && QThread::currentThread()->loopLevel() > m_level)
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
        const bool releaseTaken = m_releaseTaken;
        m_target.clear();
        m_releaseTaken = false;
        if (!releaseTaken || watched != target || press->button() != Qt::LeftButton)
            return false;
        // The check kept the focus on the button: the click goes through.
        // One that pulled the focus back to its box drops it.
        if (QApplication::focusWidget() == target && target->isEnabled()) {
            QTimer::singleShot(0, target, [target] {
                if (target && target->isEnabled() && target->isVisible())
                    target->click();
            });
        }
        return true; // the press alone would leave the button half pressed
    }

    QPointer<QAbstractButton> m_target;
    int m_level = 0;
    bool m_releaseTaken = false;
};

} // namespace

void keepClicksThroughFocusChecks()
{
    static QPointer<ClickThroughFilter> filter;
    if (filter || !qApp)
        return;
    filter = new ClickThroughFilter(qApp);
    qApp->installEventFilter(filter);
}

} // namespace wms
