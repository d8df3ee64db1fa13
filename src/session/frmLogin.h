#pragma once

#include "core/Dialog.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace wms {

class LoginClass;

// The login dialog. OK checks user and password in the database; a refusal
// is shown and counted; the third refusal closes the dialog with
// TooManyAttempts. Opened with user and password filled in, it signs on at
// once. A password set by an administrator is changed before the dialog
// closes; given up, the user is signed off again.
class frmLogin : public Dialog
{
    Q_OBJECT
public:
    static constexpr int TooManyAttempts = 2;
    static constexpr int MaximumAttempts = 3;

    explicit frmLogin(LoginClass *login, QWidget *parent = nullptr);
    ~frmLogin() override;

    int rejections() const { return m_rejections; }
    // Runs the check as the OK button does.
    void tryLogin();

protected:
    void Form_Load() override;

private:
    QLabel *lblTitle;
    QLineEdit *txtUserID;
    QLineEdit *txtPassword;
    QPushButton *cmdOK;
    QPushButton *cmdCancel;

    // The change of a password an administrator set; false (signed off again)
    // when the user gives it up.
    bool changePassword();

    LoginClass *m_login;
    int m_rejections = 0;
    bool m_autoSignOn = false;
};

} // namespace wms
