#pragma once

#include "core/Dialog.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace wms {

// The authorisation dialog: a second user confirms the action shown with
// user ID and password. OK checks them in the database; a refusal is shown
// and the dialog stays open for another try; Cancel gives up.
class frmAuthorise : public Dialog
{
    Q_OBJECT
public:
    explicit frmAuthorise(QWidget *parent = nullptr);

    // Handed over by AuthoriserClass.
    bool Same_User_Allowed = false;
    // The accepted authoriser, empty until one is.
    QString Authoriser_ID;

    void setAction(const QString &actionText);

private:
    QLabel *lblAction;
    QLineEdit *txtAuthoriserID;
    QLineEdit *txtPassword;
    QPushButton *cmdOK;
    QPushButton *cmdCancel;

    void tryAuthorise();
};

} // namespace wms
