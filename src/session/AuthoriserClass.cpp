/*
 * Decides whether an action may go ahead, and who approved it. Authorised settles the flags first,
 * then puts the question through the installed asker or, without one, the dialog, and takes a
 * non-empty ID as consent. checkAuthoriser is a separate step that sends an ID and password to the
 * database and turns the answer into a verdict.
 */
#include "session/AuthoriserClass.h"

#include "core/TypeCodes.h"
#include "core/DialogParent.h"
#include "core/Executor.h"
#include "core/Session.h"
#include "core/SqlValue.h"
#include "session/LoginClass.h"
#include "session/frmAuthorise.h"

namespace wms {

namespace {

AuthoriserClass::Asker &asker()
{
    static AuthoriserClass::Asker ask;
    return ask;
}

QString askWithDialog(const QString &actionText, bool sameUserAllowed)
{
    const OwnedDialog<frmAuthorise> dialog(new frmAuthorise);
    dialog->setAction(actionText);
    dialog->Same_User_Allowed = sameUserAllowed;
    dialog->exec();
    return dialog && dialog->result() == QDialog::Accepted ? dialog->Authoriser_ID : QString();
}

// Matches exactly, so "y" or an empty flag becomes "N".
QString yesNo(const QString &flag) { return flag == QLatin1String("Y") ? QStringLiteral("Y") : QStringLiteral("N"); }

} // namespace

void AuthoriserClass::setAsker(Asker ask) { asker() = std::move(ask); }

bool AuthoriserClass::Authorised(const QString &actionText, const QString &required, const QString &sameUser)
{
    // Non-const copies select the overload taking references; passing the const arguments on would
    // call this one again without end.
    QString r = required;
    QString s = sameUser;
    return Authorised(actionText, r, s);
}

bool AuthoriserClass::Authorised(const QString &actionText, QString &required, QString &sameUser)
{
    required = yesNo(required);
    sameUser = yesNo(sameUser);
    // Cleared before the first return, so an ID from an earlier action never stands for this one,
    // even when no authorisation is required.
    Authoriser_ID.clear();
    if (required == QLatin1String("N"))
        return true;
    const LoginClass *login = Login();
    if (!login || login->Authorisation_Level != 1)
        return false;
    const bool sameAllowed = sameUser == QLatin1String("Y");
    Authoriser_ID = asker() ? asker()(actionText, sameAllowed) : askWithDialog(actionText, sameAllowed);
    return !Authoriser_ID.isEmpty();
}

AuthoriserClass::Check AuthoriserClass::checkAuthoriser(const QString &authoriserId, QString &password,
                                                       bool sameUserAllowed, const QString &actionText)
{
    Check out;
    QString call = Procedure_Call_Text(QStringLiteral("authorisation_checks"))
                       .arg(authoriserId.trimmed().toUpper(), TypeCode::C)
                       .arg(password, TypeCode::C)
                       .arg(signedOnUserId(), TypeCode::C)
                       .arg(sameUserAllowed ? QStringLiteral("Y") : QStringLiteral("N"), TypeCode::C)
                       .arg(actionText.left(200), TypeCode::C);
    // The caller's own variable is emptied before the call is sent, so another attempt needs the
    // password entered again.
    password.fill(u'\0');
    password.clear();
    const Result_Protocol answer = Result_Protocol::of(ExecuteSQL(call));
    call.fill(u'\0');
    if (!answer.answered) {
        // With no answer the status is nonzero and accepted keeps its default of false.
        out.status = -100;
        return out;
    }
    out.status = answer.SQLstatus;
    out.message = answer.sqlmsg;
    out.authoriserId = answer.text(u"authoriser_id");
    out.accepted = out.status == 0 && !out.authoriserId.isEmpty();
    return out;
}

} // namespace wms
