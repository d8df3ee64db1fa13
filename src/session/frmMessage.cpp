/*
 * Shows a text in a modal, read-only box with a heading above it. showText is the whole path: it
 * builds the form, fills it, and returns once the user has closed it.
 */
#include "session/frmMessage.h"

#include "core/Session.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace wms {

frmMessage::frmMessage(QWidget *parent)
    : Dialog(parent)
    , lblMessage(new QLabel(this))
    , txtMessage(new QPlainTextEdit(this))
    , cmdOK(new QPushButton(QStringLiteral("OK"), this))
{
    setObjectName(QStringLiteral("frmMessage"));
    setWindowTitle(Program().App_Title);
    lblMessage->setObjectName(QStringLiteral("lblMessage"));
    lblMessage->setWordWrap(true);
    txtMessage->setObjectName(QStringLiteral("txtMessage"));
    txtMessage->setReadOnly(true);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setDefault(true);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(lblMessage);
    layout->addWidget(txtMessage, 1);
    auto *row = new QHBoxLayout;
    row->addStretch();
    row->addWidget(cmdOK);
    layout->addLayout(row);
    connect(cmdOK, &QPushButton::clicked, this, &QDialog::accept);
    resize(480, 320);
}

void frmMessage::showText(const QString &caption, const QString &heading, const QString &text, QWidget *parent)
{
    // Lives on the stack, which is sound because exec() blocks until the form is closed.
    frmMessage form(parent);
    // With no caption the title stays App_Title, as set by the constructor.
    if (!caption.isEmpty())
        form.setWindowTitle(caption);
    form.lblMessage->setText(heading);
    // An empty heading is hidden so that it leaves no gap above the text.
    form.lblMessage->setVisible(!heading.isEmpty());
    // Set as plain text, so characters such as < and & appear as they are.
    form.txtMessage->setPlainText(text);
    form.exec();
}

} // namespace wms

#include "moc_frmMessage.cpp"
