#include "core/DialogParent.h"

#include "core/MainFrame.h"

#include <QApplication>
#include <QEvent>

namespace wms {

namespace {

QPointer<QWidget> &askingWindowSlot()
{
    static QPointer<QWidget> window;
    return window;
}

QWidget *windowOf(QWidget *widget) { return widget ? widget->window() : nullptr; }

// Stamps each window with the moment the user last worked in it (a click or
// a key) or the program showed it: the window system's activation trails
// these, and may be missing between two windows.
constexpr char kMetStamp[] = "wmsMetStamp";
quint64 g_metClock = 0;

quint64 metStamp(const QWidget *window) { return window ? window->property(kMetStamp).toULongLong() : 0; }

class WindowMeetings final : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::KeyPress:
            if (event->spontaneous() && watched->isWidgetType())
                static_cast<QWidget *>(watched)->window()->setProperty(kMetStamp, ++g_metClock);
            break;
        case QEvent::Show:
            if (watched->isWidgetType() && static_cast<QWidget *>(watched)->isWindow())
                watched->setProperty(kMetStamp, ++g_metClock);
            break;
        default:
            break;
        }
        return false;
    }
};

void installWindowMeetings()
{
    if (auto *app = qobject_cast<QApplication *>(QCoreApplication::instance()))
        app->installEventFilter(new WindowMeetings(app));
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(installWindowMeetings)

QWidget *frontWindowOf(QWidget *window)
{
    if (!window || window->isModal())
        return window;
    QWidget *front = window;
    for (QObject *child : window->children()) {
        auto *w = qobject_cast<QWidget *>(child);
        if (!w || !w->isWindow() || w->isModal() || !canCarryDialogs(w))
            continue;
        const Qt::WindowType type = w->windowType();
        if (type != Qt::Window && type != Qt::Dialog)
            continue;
        if (metStamp(w) > metStamp(front))
            front = w;
    }
    return front;
}

bool canCarryDialogs(const QWidget *window)
{
    // A hidden window (closed, or on its way out) would keep its dialog from
    // being shown, and is about to be deleted with it when it closes.
    return window && window->isWindow() && window->isVisible();
}

QWidget *dialogParent(QWidget *asking)
{
    if (!qobject_cast<QApplication *>(QCoreApplication::instance()))
        return nullptr;
    // The modal dialog in front: the user answers it, a new window must stand
    // above it and not be blocked by it. Qt lists only shown modal windows.
    if (QWidget *modal = QApplication::activeModalWidget(); canCarryDialogs(modal))
        return modal;
    if (QWidget *window = windowOf(asking); canCarryDialogs(window))
        return window;
    if (QWidget *window = windowOf(askingWindowSlot().data()); canCarryDialogs(window))
        return window;
    MainFrame *frame = mainFrame();
    // The main window, or the program's own window hanging from it that the
    // user met last (a preview opened since): a box on the main window would
    // bring the main window up over that window with it.
    if (QWidget *window = frame ? frame->frameWindow() : nullptr; canCarryDialogs(window))
        return frontWindowOf(window);
    return nullptr;
}

AskingWindow::AskingWindow(QWidget *window)
    : m_previous(askingWindowSlot())
{
    askingWindowSlot() = window;
}

AskingWindow::~AskingWindow() { askingWindowSlot() = m_previous; }

} // namespace wms
