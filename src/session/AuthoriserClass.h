#pragma once

#include <QString>

#include <functional>

namespace wms {

// The maker/checker question: may this action go ahead?
class AuthoriserClass
{
public:
    // Both flags become "Y" or "N" (the caller's variables too). A required
    // flag "N" answers true at once. Otherwise false, without asking, unless
    // maker/checker is on (configuration "AUTHORISATION" 1); then the
    // authorisation dialog asks a user for ID and password, which the
    // database must accept, and the signed-on user counts only when the
    // same-user flag is "Y".
    bool Authorised(const QString &actionText, QString &required, QString &sameUser);
    bool Authorised(const QString &actionText, const QString &required = QStringLiteral("Y"),
                    const QString &sameUser = QStringLiteral("N"));

    // The user who authorised the last accepted action.
    QString Authoriser_ID;

    struct Check
    {
        bool accepted = false;
        int status = 0;
        QString message;
        QString authoriserId;
    };
    // The database check of one authoriser ("authorisation_checks "); the
    // password is wiped.
    static Check checkAuthoriser(const QString &authoriserId, QString &password, bool sameUserAllowed,
                                 const QString &actionText);

    // How the question is put to the user: the dialog by default; tests put in
    // their own. Answers the accepted authoriser's ID, or "" when none.
    using Asker = std::function<QString(const QString &actionText, bool sameUserAllowed)>;
    static void setAsker(Asker asker);
};

} // namespace wms
