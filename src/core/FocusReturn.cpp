#include "core/FocusReturn.h"

#include "core/DialogParent.h"
#include "core/MainFrame.h"

#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QWidget>

namespace wms {

namespace {

QMdiSubWindow *screenHolding(QWidget *widget)
{
    for (QWidget *w = widget; w; w = w->parentWidget())
        if (auto *sub = qobject_cast<QMdiSubWindow *>(w))
            return sub;
    return nullptr;
}

bool inside(const QWidget *widget, const QWidget *container)
{
    return widget && container && (widget == container || container->isAncestorOf(widget));
}

} // namespace

FocusReturn::FocusReturn(QWidget *window)
    : m_window(window ? window->window() : dialogParent())
{
    if (!m_window)
        return;
    // The screen in front of the main window: its current screen, which the
    // MDI area keeps while another window (a preview) holds the activation.
    MainFrame *frame = mainFrame();
    if (frame && frame->frameWindow() == m_window)
        m_screen = frame->screenWorkedIn();
    else if (auto *area = m_window->findChild<QMdiArea *>())
        m_screen = area->currentSubWindow();
    // Its control: the one focused now when it lies there, else the last one
    // that screen (or window) had.
    QWidget *focus = QApplication::focusWidget();
    QWidget *within = m_screen ? static_cast<QWidget *>(m_screen.data()) : m_window.data();
    if (!inside(focus, within))
        focus = m_screen && m_screen->widget() ? m_screen->widget()->focusWidget() : m_window->focusWidget();
    if (!inside(focus, within) && m_screen && inside(m_window->focusWidget(), m_screen))
        focus = m_window->focusWidget();
    m_focus = inside(focus, within) ? focus : nullptr;
    if (!m_screen && m_focus)
        m_screen = screenHolding(m_focus);
}

void FocusReturn::restore() const
{
    if (!canCarryDialogs(m_window))
        return;
    if (m_screen && m_screen->isVisible())
        if (QMdiArea *area = m_screen->mdiArea(); area && area->currentSubWindow() != m_screen)
            area->setActiveSubWindow(m_screen);
    // The window's own return of the focus: no box's leaving check runs for it.
    // In a window that is not active yet it is the control the window gives
    // the focus to when it is.
    if (m_focus && m_focus->isVisible() && m_focus->isEnabled() && m_focus->window() == m_window
        && QApplication::focusWidget() != m_focus)
        m_focus->setFocus(Qt::ActiveWindowFocusReason);
    // In front: the window, or a window of the program's own hanging from it
    // that the user met after it (a preview shown just before the box).
    QWidget *front = frontWindowOf(m_window);
    if (!front->isActiveWindow()) {
        front->raise();
        front->activateWindow();
    }
}

} // namespace wms
