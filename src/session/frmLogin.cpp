/*
 * Takes user ID and password to LoginClass::Valid_User and turns the answer into the dialog's
 * result: Accepted, TooManyAttempts, or staying open for another try. Credentials that LoginClass
 * already holds are moved into the boxes by the constructor, and Form_Load() then queues one
 * tryLogin() for them. A user who must change the password passes through frmChangePassword before
 * accept() is called.
 */
#include "session/frmLogin.h"

#include "core/ControlState.h"
#include "core/Messages.h"
#include "core/ScreenFramework.h"
#include "core/Session.h"
#include "session/CredentialsLayout.h"
#include "session/LoginClass.h"
#include "session/frmChangePassword.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace wms {

frmLogin::frmLogin(LoginClass *login, QWidget *parent)
    : Dialog(parent)
    , lblTitle(new QLabel(this))
    , txtUserID(new QLineEdit(this))
    , txtPassword(new QLineEdit(this))
    , cmdOK(new QPushButton(QStringLiteral("OK"), this))
    , cmdCancel(new QPushButton(QStringLiteral("Cancel"), this))
    , m_login(login)
{
    setObjectName(QStringLiteral("frmLogin"));
    setWindowTitle(QStringLiteral("System Login"));
    lblTitle->setObjectName(QStringLiteral("lblTitle"));
    lblTitle->setText(Program().App_Title);
    QFont font = lblTitle->font();
    font.setBold(true);
    font.setPointSizeF(font.pointSizeF() * 1.3);
    lblTitle->setFont(font);
    txtUserID->setObjectName(QStringLiteral("txtUserID"));
    txtUserID->setMaxLength(20);
    txtPassword->setObjectName(QStringLiteral("txtPassword"));
    txtPassword->setMaxLength(64);
    layOutCredentials(this, lblTitle, QStringLiteral("User ID"), txtUserID, QStringLiteral("Password"), txtPassword, cmdOK,
                      cmdCancel);

    connect(txtUserID, &QLineEdit::textEdited, this, [this](const QString &text) {
        // setText() puts the cursor at the end, so its place is kept. Typing x after the A of ABC
        // gives AXBC with the cursor at 2; without this the next letter would land after the C.
        const int at = txtUserID->cursorPosition();
        txtUserID->setText(text.toUpper());
        txtUserID->setCursorPosition(at);
    });
    connect(cmdOK, &QPushButton::clicked, this, &frmLogin::tryLogin);

    if (m_login) {
        txtUserID->setText(m_login->Login_User_ID);
        if (m_login->hasLoginPassword()) {
            txtPassword->setText(m_login->takeLoginPassword());
            // A password without a user ID is filled in but does not sign on by itself.
            m_autoSignOn = !txtUserID->text().isEmpty();
        }
    }
    resize(340, sizeHint().height());
}

frmLogin::~frmLogin() { txtPassword->clear(); }

void frmLogin::Form_Load()
{
    Set_Focus_Safe(txtUserID->text().isEmpty() ? txtUserID : txtPassword);
    if (m_autoSignOn) {
        // Cleared first, so that loading the form again does not sign on a second time. The zero
        // timer lets Form_Load() return before the check, which may open message boxes or the
        // password dialog.
        m_autoSignOn = false;
        QTimer::singleShot(0, this, &frmLogin::tryLogin);
    }
}

void frmLogin::tryLogin()
{
    if (!m_login)
        return;
    const QString user = txtUserID->text().trimmed();
    if (user.isEmpty()) {
        refuseAt(txtUserID, QStringLiteral("Please enter your User ID."), {}, Msg::Critical);
        return;
    }
    QString password = txtPassword->text();
    txtPassword->clear();
    const LoginClass::SignOnResult result = m_login->Valid_User(user, password);
    if (result.accepted) {
        if (result.status > 0)
            Show_Message(result.message, result.detail, Msg::Information);
        // A password change given up returns without accept(): the dialog stays open, and the
        // attempt does not count as a rejection.
        if (result.mustChangePassword && !changePassword())
            return;
        accept();
        return;
    }
    // The database's refusal; a connection failure has been shown already.
    if (result.status != -100)
        Show_Message(result.message, result.detail, Msg::Critical);
    // A connection failure (-100) counts here too. With MaximumAttempts 3 the first two refusals
    // go back to the password box and the third closes the dialog.
    if (++m_rejections >= MaximumAttempts) {
        Show_Message(QStringLiteral("Sign-on refused %1 times. The program will now close.").arg(MaximumAttempts),
                     QStringLiteral("Start the program again to sign on, or ask your administrator to check your User ID."),
                     Msg::Critical);
        // TooManyAttempts (2) differs from QDialog's Rejected (0) and Accepted (1), so frmMain can
        // tell it from Cancel.
        done(TooManyAttempts);
        return;
    }
    Set_Focus_Safe(txtPassword);
}

bool frmLogin::changePassword()
{
    frmChangePassword dialog(m_login, this);
    if (dialog.exec() == QDialog::Accepted)
        return true;
    // Nothing opens with a password the administrator still knows.
    m_login->Logout();
    Show_Message(QStringLiteral("The password was not changed."), QStringLiteral("You have been signed off."),
                 Msg::Critical);
    // tryLogin() has emptied this box already; the user ID is still there.
    Set_Focus_Safe(txtPassword);
    return false;
}

} // namespace wms

#include "moc_frmLogin.cpp"
