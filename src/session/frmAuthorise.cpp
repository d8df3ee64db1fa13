/*
 * Asks a second user for ID and password and hands both to AuthoriserClass::checkAuthoriser
 * together with the action shown. The caller sets Same_User_Allowed and the action text before the
 * dialog runs, since both go into that check. An accepted check fills Authoriser_ID and closes the
 * dialog; a refusal keeps it open for another try.
 */
#include "session/frmAuthorise.h"

#include "session/CredentialsLayout.h"

#include "core/ControlState.h"
#include "core/Messages.h"
#include "core/ScreenFramework.h"
#include "session/AuthoriserClass.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace wms {

frmAuthorise::frmAuthorise(QWidget *parent)
    : Dialog(parent)
    , lblAction(new QLabel(this))
    , txtAuthoriserID(new QLineEdit(this))
    , txtPassword(new QLineEdit(this))
    , cmdOK(new QPushButton(QStringLiteral("OK"), this))
    , cmdCancel(new QPushButton(QStringLiteral("Cancel"), this))
{
    setObjectName(QStringLiteral("frmAuthorise"));
    setWindowTitle(QStringLiteral("Authorisation"));
    lblAction->setObjectName(QStringLiteral("lblAction"));
    lblAction->setWordWrap(true);
    txtAuthoriserID->setObjectName(QStringLiteral("txtAuthoriserID"));
    txtAuthoriserID->setMaxLength(20);
    txtPassword->setObjectName(QStringLiteral("txtPassword"));
    layOutCredentials(this, lblAction, QStringLiteral("Authoriser ID"), txtAuthoriserID, QStringLiteral("Password"),
                      txtPassword, cmdOK, cmdCancel);

    // textEdited comes from the user's typing and not from setText(), so writing the upper-case
    // text back does not call this again.
    connect(txtAuthoriserID, &QLineEdit::textEdited, this,
            [this](const QString &text) { txtAuthoriserID->setText(text.toUpper()); });
    connect(cmdOK, &QPushButton::clicked, this, &frmAuthorise::tryAuthorise);
    resize(360, sizeHint().height());
}

void frmAuthorise::setAction(const QString &actionText) { lblAction->setText(actionText); }

void frmAuthorise::tryAuthorise()
{
    if (txtAuthoriserID->text().trimmed().isEmpty()) {
        refuseAt(txtAuthoriserID, QStringLiteral("Please enter the Authoriser ID."), {}, Msg::Critical);
        return;
    }
    // Taken out and the box emptied before the check: whatever the answer, the next try needs the
    // password typed anew, while the ID stays.
    QString password = txtPassword->text();
    txtPassword->clear();
    const AuthoriserClass::Check check = AuthoriserClass::checkAuthoriser(txtAuthoriserID->text(), password,
                                                                          Same_User_Allowed, lblAction->text());
    if (!check.accepted) {
        Show_Message(check.message.isEmpty() ? QStringLiteral("Error! Authorisation failed.") : check.message, {},
                     Msg::Critical);
        Set_Focus_Safe(txtPassword);
        return;
    }
    // Set before accept(), which ends the dialog, so the caller finds the ID in place as soon as
    // it sees the result.
    Authoriser_ID = check.authoriserId;
    accept();
}

} // namespace wms

#include "moc_frmAuthorise.cpp"
