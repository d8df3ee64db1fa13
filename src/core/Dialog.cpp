#include "core/Dialog.h"

#include "core/DialogParent.h"
#include "core/FormRouting.h"
#include "core/MainFrame.h"
#include "core/PageTabFocus.h"

#include <QApplication>
#include <QEvent>
#include <QFontMetrics>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QShowEvent>

namespace wms {

namespace {
QWidget *defaultParent(QWidget *parent)
{
    // A parent in a window that cannot carry it (hidden, closing) would keep
    // the dialog from showing: the kit's choice then.
    return parent && canCarryDialogs(parent->window()) ? parent : dialogParent(parent);
}
} // namespace

Dialog::Dialog(QWidget *parent)
    : QDialog(defaultParent(parent))
    , FormBase(this)
{
    installFunctionKeyPreview();
    setCaptionFromStatusBar(false);
    setLogsAccess(false);
}

Dialog::~Dialog() = default;

void Dialog::done(int result)
{
    if (!protocolClose())
        return;
    QDialog::done(result);
}

bool Dialog::event(QEvent *event)
{
    if (event->type() == QEvent::WindowActivate)
        protocolActivate();
    const bool result = QDialog::event(event);
    // The first activation of each showing hands the focus on: the cursor
    // goes where typing is taken.
    if (event->type() == QEvent::WindowActivate && !m_openingFocusPlaced) {
        m_openingFocusPlaced = true;
        focusTypingBoxOnDialogOpening(this);
    }
    return result;
}

void Dialog::showEvent(QShowEvent *event)
{
    // The screen in front when a modal dialog opens is in front again when it closes.
    MainFrame *frame = mainFrame();
    if (isModal() && frame && frame->mdiArea())
        m_screenUnder = frame->mdiArea()->currentSubWindow();
    protocolShow();
    // (A dialog its opener placed stays where it was put.)
    const bool placed = testAttribute(Qt::WA_Moved);
    fitTitle();
    QDialog::showEvent(event);
    if (!placed && !event->spontaneous())
        centreOnParent(this);
    // A dialog is in front once shown; the window system's activation, when
    // it follows, finds the steps done.
    protocolActivate();
}

int Dialog::titleWidth(const QString &title)
{
    // The window manager draws the title in a bold face of about the
    // program's size, beside its icon and its buttons.
    QFont font = QApplication::font();
    font.setBold(true);
    constexpr int iconAndButtons = 120;
    return QFontMetrics(font).horizontalAdvance(title) + iconAndButtons;
}

void Dialog::fitTitle()
{
    const int wanted = titleWidth(windowTitle());
    if (windowTitle().isEmpty() || width() >= wanted || maximumWidth() < wanted)
        return;
    // Wider by the title's want, on the same middle.
    const int grow = wanted - width();
    setGeometry(x() - grow / 2, y(), wanted, height());
}

void Dialog::hideEvent(QHideEvent *event)
{
    QDialog::hideEvent(event);
    m_openingFocusPlaced = false;
    // The main window gives the keyboard focus back to the child window that
    // held it; left in the menu page's tree, that would bring the menu page
    // in front of the working screen.
    QMdiSubWindow *sub = m_screenUnder.data();
    m_screenUnder.clear();
    MainFrame *frame = mainFrame();
    if (!sub || !sub->isVisible() || !frame || !frame->mdiArea())
        return;
    frame->mdiArea()->setActiveSubWindow(sub);
    sub->setFocus(Qt::OtherFocusReason);
}

} // namespace wms

#include "moc_Dialog.cpp"
