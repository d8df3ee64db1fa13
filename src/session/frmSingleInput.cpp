/*
 * Asks for one line of text in a modal dialog. ask builds the dialog, runs it, takes the answer
 * through value and empties the box before returning.
 */
#include "session/frmSingleInput.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace wms {

frmSingleInput::frmSingleInput(QWidget *parent)
    : Dialog(parent)
    , txtValue(new QLineEdit(this))
    , cmdOK(new QPushButton(QStringLiteral("OK"), this))
{
    setObjectName(QStringLiteral("frmSingleInput"));
    setWindowTitle(QStringLiteral("Input Value"));
    txtValue->setObjectName(QStringLiteral("txtValue"));
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setDefault(true);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(txtValue);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdOK);
    layout->addLayout(buttons);
    // Enter in the box presses OK, which only closes the dialog.
    connect(txtValue, &QLineEdit::returnPressed, cmdOK, &QPushButton::click);
    connect(cmdOK, &QPushButton::clicked, this, &QDialog::accept);
    resize(320, sizeHint().height());
}

// Depends on the dialog's result code, so text typed before closing with Escape is dropped. An
// empty answer may therefore also mean OK on an empty box.
QString frmSingleInput::value() const { return result() == QDialog::Accepted ? txtValue->text() : QString(); }

QString frmSingleInput::ask(const QString &caption, bool secret, QWidget *parent)
{
    frmSingleInput dialog(parent);
    if (!caption.isEmpty())
        dialog.setWindowTitle(caption);
    // Password echo changes only what is displayed; text() still gives the characters typed.
    if (secret)
        dialog.txtValue->setEchoMode(QLineEdit::Password);
    dialog.exec();
    // Read before the clear below, which would otherwise leave nothing to answer.
    const QString answer = dialog.value();
    dialog.txtValue->clear();
    return answer;
}

} // namespace wms

#include "moc_frmSingleInput.cpp"
