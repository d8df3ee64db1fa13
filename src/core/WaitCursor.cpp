#include "core/WaitCursor.h"

#include <QCursor>
#include <QGuiApplication>
#include <QThread>
#include <QTimer>

namespace wms {

namespace {

bool g_shown = false;

void putBack()
{
    if (!g_shown)
        return;
    g_shown = false;
    QGuiApplication::restoreOverrideCursor();
}

} // namespace

WaitCursor::WaitCursor()
{
    // Only a widget application has a pointer to change, and only its own thread may.
    auto *app = qobject_cast<QGuiApplication *>(QCoreApplication::instance());
    if (!app || g_shown || QThread::currentThread() != app->thread())
        return;
    QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
    g_shown = true;
    // The next turn of the event loop ends the action.
    QTimer::singleShot(0, app, &putBack);
}

void WaitCursor::release()
{
    putBack();
}

bool WaitCursor::isShown()
{
    return g_shown;
}

} // namespace wms
