/*
 * Shows a small window on top of the others naming the profile being connected to, and closes it
 * by a timer.
 */
#include "session/frmStartupNotice.h"

#include <QLabel>
#include <QTimer>
#include <QVBoxLayout>

namespace wms {

frmStartupNotice::frmStartupNotice(const QString &profile, QWidget *parent)
    : QWidget(parent, Qt::SplashScreen | Qt::WindowStaysOnTopHint)
    , lblNotice(new QLabel(this))
{
    setObjectName(QStringLiteral("frmStartupNotice"));
    // The window deletes itself when closed, so it must be created with new and not deleted again
    // afterwards.
    setAttribute(Qt::WA_DeleteOnClose);
    lblNotice->setObjectName(QStringLiteral("lblNotice"));
    lblNotice->setText(QStringLiteral("Connecting to") + u' ' + profile);
    lblNotice->setAlignment(Qt::AlignCenter);
    QFont font = lblNotice->font();
    font.setPointSizeF(font.pointSizeF() * 1.4);
    lblNotice->setFont(font);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(32, 24, 32, 24);
    layout->addWidget(lblNotice);
    // Fires only while an event loop runs; with this as context, the call is dropped if the window
    // is destroyed first.
    QTimer::singleShot(ShowMilliseconds, this, &QWidget::close);
}

} // namespace wms

#include "moc_frmStartupNotice.cpp"
