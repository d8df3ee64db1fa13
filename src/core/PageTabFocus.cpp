#include "core/PageTabFocus.h"

#include <QApplication>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QPointer>
#include <QTabBar>
#include <QTimer>

namespace wms {

namespace {

// The screen a control belongs to: the widget an MDI child window holds, or
// the control's own window.
QWidget *screenOf(QWidget *control)
{
    QWidget *w = control;
    while (w->parentWidget() && !w->isWindow() && !qobject_cast<QMdiSubWindow *>(w->parentWidget()))
        w = w->parentWidget();
    return w;
}

// Whether keys typed now would reach no control of the screen.
bool focusOnNothing(QWidget *screen, QWidget *tabs)
{
    QWidget *focus = QApplication::focusWidget();
    if (!focus)
        return true;
    if (!screen->isAncestorOf(focus))
        return false; // the user is elsewhere
    return focus == tabs || qobject_cast<QTabBar *>(focus) || !focus->isVisible() || !focus->isEnabled();
}

class PageTabFocusFilter : public QObject
{
public:
    using QObject::QObject;

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::MouseButtonRelease || static_cast<QMouseEvent *>(event)->button() != Qt::LeftButton)
            return false;
        auto *tabs = qobject_cast<QTabBar *>(watched);
        if (!tabs)
            return false;
        // After the screen's own answer to the click has run.
        QTimer::singleShot(0, tabs, [tabs = QPointer<QTabBar>(tabs)] {
            if (!tabs || !tabs->isVisible() || QApplication::activeModalWidget())
                return; // a message of the screen's is up: it places the focus when answered
            QWidget *screen = screenOf(tabs);
            if (!screen->isActiveWindow() || !focusOnNothing(screen, tabs))
                return;
            focusFirstBoxAfter(screen, tabs);
        });
        return false;
    }
};

} // namespace

bool focusFirstBoxAfter(QWidget *form, QWidget *from)
{
    for (QWidget *next = from->nextInFocusChain(); next && next != from; next = next->nextInFocusChain()) {
        if (form->isAncestorOf(next) && !qobject_cast<QTabBar *>(next) && next->isVisibleTo(form)
            && next->isEnabledTo(form) && (next->focusPolicy() & Qt::TabFocus) && !next->focusProxy()) {
            next->setFocus(Qt::TabFocusReason);
            return true;
        }
    }
    return false;
}

void focusPagesShownByTheirTabs()
{
    static QPointer<PageTabFocusFilter> filter;
    if (filter || !qApp)
        return;
    filter = new PageTabFocusFilter(qApp);
    qApp->installEventFilter(filter);
}

} // namespace wms
