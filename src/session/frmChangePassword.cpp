/*
 * Lets the signed-on user replace the password through LoginClass::changeOwnPassword. tryChange()
 * first checks what can be checked here, a new password that is not blank and typed twice alike,
 * and only then asks the database. The dialog closes with accept() after a change the database has
 * confirmed, and frmLogin lets the sign-on go ahead on that result alone.
 */
#include "session/frmChangePassword.h"

#include "core/ControlState.h"
#include "core/Messages.h"
#include "core/ScreenFramework.h"
#include "session/CredentialsLayout.h"
#include "session/LoginClass.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace wms {

frmChangePassword::frmChangePassword(LoginClass *login, QWidget *parent)
    : Dialog(parent)
    , txtCurrentPassword(new QLineEdit(this))
    , txtNewPassword(new QLineEdit(this))
    , txtConfirm(new QLineEdit(this))
    , cmdOK(new QPushButton(QStringLiteral("OK"), this))
    , cmdCancel(new QPushButton(QStringLiteral("Cancel"), this))
    , m_login(login)
{
    setObjectName(QStringLiteral("frmChangePassword"));
    setWindowTitle(QStringLiteral("Change Password"));
    // 64 is also the limit of the password box in frmLogin, so a password chosen here can be typed
    // there in full.
    for (QLineEdit *box : {txtCurrentPassword, txtNewPassword, txtConfirm}) {
        box->setEchoMode(QLineEdit::Password);
        box->setMaxLength(64);
    }
    txtCurrentPassword->setObjectName(QStringLiteral("txtCurrentPassword"));
    txtNewPassword->setObjectName(QStringLiteral("txtNewPassword"));
    txtConfirm->setObjectName(QStringLiteral("txtConfirm"));
    layOutCredentials(this, nullptr,
                      {{QStringLiteral("Current Password"), txtCurrentPassword},
                       {QStringLiteral("New Password"), txtNewPassword},
                       {QStringLiteral("Confirm Password"), txtConfirm}},
                      cmdOK, cmdCancel);
    connect(cmdOK, &QPushButton::clicked, this, &frmChangePassword::tryChange);
    resize(340, sizeHint().height());
}

frmChangePassword::~frmChangePassword()
{
    txtCurrentPassword->clear();
    txtNewPassword->clear();
    txtConfirm->clear();
}

void frmChangePassword::tryChange()
{
    if (!m_login)
        return;
    QString password = txtNewPassword->text();
    // Compared before the confirmation box is emptied; from here on the result stands in for its
    // text.
    const bool same = password == txtConfirm->text();
    txtConfirm->clear();
    // Trimming serves this test only: a password of blanks counts as none, but blanks around a
    // real one are kept and sent.
    if (password.trimmed().isEmpty()) {
        txtNewPassword->clear();
        refuseAt(txtNewPassword, QStringLiteral("Please enter the new password."), {}, Msg::Critical);
        return;
    }
    if (!same) {
        password.fill(u'\0');
        txtNewPassword->clear();
        Show_Message(QStringLiteral("The two passwords are not the same."), QStringLiteral("Please type them again."),
                     Msg::Critical);
        Set_Focus_Safe(txtNewPassword);
        return;
    }
    // Past this point all three boxes are empty, so a refusal by the database starts again at the
    // current password; after a mere mismatch the current one stays typed.
    txtNewPassword->clear();
    QString current = txtCurrentPassword->text();
    txtCurrentPassword->clear();
    const LoginClass::PasswordChange change = m_login->changeOwnPassword(current, password);
    if (!change.changed) {
        refuseAt(txtCurrentPassword, change.message, change.detail, Msg::Critical);
        return;
    }
    Show_Message(change.message, {}, Msg::Information);
    accept();
}

} // namespace wms

#include "moc_frmChangePassword.cpp"
