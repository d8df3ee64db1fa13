#include "core/FocusReturn.h"

#include "core/MainFrame.h"

#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QWidget>

namespace wms {

namespace {

QMdiSubWindow *screenOf(QWidget *widget)
{
    for (QWidget *w = widget; w; w = w->parentWidget())
        if (auto *sub = qobject_cast<QMdiSubWindow *>(w))
            return sub;
    return nullptr;
}

} // namespace

FocusReturn::FocusReturn()
    : m_window(QApplication::activeWindow())
    , m_focus(QApplication::focusWidget())
{
    // Between two boxes the window system may not have handed the window
    // back yet: the dialog in front, else the main window, is where the user
    // works, and its last focused control.
    if (!m_window)
        m_window = QApplication::activeModalWidget();
    if (!m_window && mainFrame())
        m_window = mainFrame()->frameWindow();
    if (!m_focus && m_window)
        m_focus = m_window->focusWidget();
    if (m_focus)
        m_screen = screenOf(m_focus);
    if (!m_screen && m_window)
        if (auto *area = m_window->findChild<QMdiArea *>())
            m_screen = area->activeSubWindow();
}

void FocusReturn::restore() const
{
    if (!m_window || !m_window->isVisible())
        return;
    if (m_screen && m_screen->isVisible())
        if (QMdiArea *area = m_screen->mdiArea(); area && area->activeSubWindow() != m_screen)
            area->setActiveSubWindow(m_screen);
    if (QApplication::activeWindow() != m_window) {
        m_window->raise();
        m_window->activateWindow();
    }
    // The window's own return of the focus: no box's leaving check runs for it.
    if (m_focus && m_focus->isVisible() && m_focus->isEnabled() && m_focus->window() == m_window
        && QApplication::focusWidget() != m_focus)
        m_focus->setFocus(Qt::ActiveWindowFocusReason);
}

} // namespace wms
