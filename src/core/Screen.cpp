#include "core/Screen.h"

#include "core/ScreenFramework.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QLayout>
#include <QMdiSubWindow>
#include <QPointer>
#include <QTimer>

#include <algorithm>

namespace wms {

Screen::Screen(QWidget *parent)
    : QWidget(parent)
    , FormBase(this)
{
    installFunctionKeyPreview();
    setCaptionFromStatusBar(true);
    setToolbarLetters(QLatin1String(""));
}

Screen::~Screen() = default;

QMdiSubWindow *Screen::subWindow() const
{
    return qobject_cast<QMdiSubWindow *>(parentWidget());
}

bool Screen::event(QEvent *event)
{
    switch (event->type()) {
    case QEvent::ParentChange:
        watchSubWindow();
        break;
    case QEvent::WindowActivate:
        // Outside the MDI area the screen is a window of its own.
        if (isWindow())
            protocolActivate();
        break;
    default:
        break;
    }
    return QWidget::event(event);
}

void Screen::watchSubWindow()
{
    QMdiSubWindow *sub = subWindow();
    if (sub == m_watched)
        return;
    if (m_watched)
        disconnect(m_watched, nullptr, this, nullptr);
    m_watched = sub;
    if (!sub)
        return;
    // An MDI child is activated when it becomes the active child window, not
    // each time the main window regains the focus.
    connect(sub, &QMdiSubWindow::windowStateChanged, this, [this](Qt::WindowStates before, Qt::WindowStates now) {
        if ((now & Qt::WindowActive) && !(before & Qt::WindowActive))
            protocolActivate();
    });
}

namespace {

// Screens stand as close as the forms they replace, so that the largest fits
// a 1024x768 screen: rows and columns a few pixels apart, frames a few pixels
// inside their border. A layout set closer than that keeps its own.
constexpr int CloseSpacing = 2;
constexpr int CloseMargin = 4;
constexpr const char *LaidOutClose = "wmsLaidOutClose";

void layOutClose(QWidget *form)
{
    const QList<QLayout *> layouts = form->findChildren<QLayout *>();
    for (QLayout *layout : layouts) {
        if (auto *grid = qobject_cast<QGridLayout *>(layout)) {
            grid->setHorizontalSpacing(std::min(grid->horizontalSpacing(), CloseSpacing));
            grid->setVerticalSpacing(std::min(grid->verticalSpacing(), CloseSpacing));
        } else if (layout->spacing() > CloseSpacing) {
            layout->setSpacing(CloseSpacing);
        }
        const QMargins m = layout->contentsMargins();
        layout->setContentsMargins(std::min(m.left(), CloseMargin), std::min(m.top(), CloseMargin),
                                   std::min(m.right(), CloseMargin), std::min(m.bottom(), CloseMargin));
    }
}

} // namespace

void Screen::showEvent(QShowEvent *event)
{
    protocolShow();
    if (!property(LaidOutClose).toBool()) {
        setProperty(LaidOutClose, true);
        layOutClose(this);
    }
    if (!m_sized && subWindow()) {
        m_sized = true;
        Resize_Form(this, 0, 0);
        // Once the close layout has settled, the child window takes the
        // area's size again (never less than its controls need).
        QTimer::singleShot(0, this, [this] {
            if (QMdiSubWindow *sub = subWindow(); sub && !sub->isMaximized())
                Resize_Form(this, 0, 0);
        });
    }
    QWidget::showEvent(event);
    // Outside the MDI area a shown screen is the window in front.
    if (isWindow())
        protocolActivate();
}

void Screen::closeEvent(QCloseEvent *event)
{
    if (!protocolClose()) {
        event->ignore();
        return;
    }
    event->accept();
    // Closed directly rather than through its child window: close that too,
    // once this close has finished.
    if (QMdiSubWindow *sub = subWindow()) {
        QTimer::singleShot(0, sub, [sub = QPointer<QMdiSubWindow>(sub)] {
            if (sub && sub->isVisible())
                sub->close();
        });
    }
}

} // namespace wms

#include "moc_Screen.cpp"
