/*
 * Measures how long the user has been idle and emits timedOut when the limit is passed. The event
 * filter and stamp write the activity time kept in the shared Program() state, and the timer's
 * check compares it with the clock. The filter works only after watchApplication, which start does
 * not call.
 */
#include "session/IdleMonitor.h"

#include "core/Session.h"

#include <QCoreApplication>
#include <QEvent>
#include <QTimer>

namespace wms {

IdleMonitor::IdleMonitor(QObject *parent)
    : QObject(parent)
    , m_clock([] { return QDateTime::currentDateTime(); })
    , m_timer(new QTimer(this))
{
    m_timer->setInterval(TickMilliseconds);
    connect(m_timer, &QTimer::timeout, this, &IdleMonitor::check);
}

IdleMonitor::~IdleMonitor()
{
    if (QCoreApplication::instance())
        QCoreApplication::instance()->removeEventFilter(this);
}

void IdleMonitor::setClock(std::function<QDateTime()> clock)
{
    m_clock = clock ? std::move(clock) : [] { return QDateTime::currentDateTime(); };
}

QDateTime IdleMonitor::now() const { return m_clock(); }

void IdleMonitor::start(int minutes)
{
    m_minutes = minutes;
    // Stamped before the timer runs, so an old activity time cannot count against the new session.
    stamp();
    if (minutes > 0)
        m_timer->start();
    else
        m_timer->stop();
}

void IdleMonitor::stop()
{
    m_timer->stop();
    m_minutes = 0;
}

bool IdleMonitor::isRunning() const { return m_timer->isActive(); }

void IdleMonitor::stamp() { Program().Last_Activity_Time = now(); }

bool IdleMonitor::check()
{
    if (m_minutes <= 0)
        return false;
    const QDateTime last = Program().Last_Activity_Time;
    // With 10 minutes, 600 seconds is still in time and 601 is too long; an invalid time counts as
    // idle.
    if (last.isValid() && last.secsTo(now()) <= qint64(m_minutes) * 60)
        return false;
    // Neither the stamp nor the timer changes here, so the signal repeats at each tick until
    // activity, stamp or stop.
    emit timedOut();
    return true;
}

void IdleMonitor::watchApplication()
{
    if (QCoreApplication::instance())
        QCoreApplication::instance()->installEventFilter(this);
}

bool IdleMonitor::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::MouseButtonPress:
    case QEvent::Wheel:
    case QEvent::InputMethod:
        // Each window sees an event on its way to the focused control; the
        // stamp is cheap, so no need to tell them apart.
        Program().Last_Activity_Time = now();
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

} // namespace wms

#include "moc_IdleMonitor.cpp"
