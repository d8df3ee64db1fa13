#pragma once

#include "core/Dialog.h"

class QLineEdit;
class QPushButton;

namespace wms {

class LoginClass;

// Asks a signed-on user for the current password and a new one, twice, and
// changes it in the database (which checks the current one). Shown at sign-on when the password was set by an administrator:
// until it is changed the database lets the user change nothing else. A
// refusal is shown and the dialog stays; Cancel leaves the password as it is.
class frmChangePassword : public Dialog
{
    Q_OBJECT
public:
    explicit frmChangePassword(LoginClass *login, QWidget *parent = nullptr);
    ~frmChangePassword() override;

    // Checks and sends the new password as the OK button does; closes the
    // dialog once the database has changed it.
    void tryChange();

private:
    QLineEdit *txtCurrentPassword;
    QLineEdit *txtNewPassword;
    QLineEdit *txtConfirm;
    QPushButton *cmdOK;
    QPushButton *cmdCancel;

    LoginClass *m_login;
};

} // namespace wms
