#include "core/Dialog.h"

#include "core/FormRouting.h"
#include "core/MainFrame.h"

#include <QEvent>

namespace wms {

namespace {
QWidget *defaultParent(QWidget *parent)
{
    if (parent)
        return parent;
    MainFrame *frame = mainFrame();
    return frame ? frame->frameWindow() : nullptr;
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
    return QDialog::event(event);
}

void Dialog::showEvent(QShowEvent *event)
{
    protocolShow();
    QDialog::showEvent(event);
    // A dialog is in front once shown; the window system's activation, when
    // it follows, finds the steps done.
    protocolActivate();
}

} // namespace wms

#include "moc_Dialog.cpp"
