#include "core/SecretProcedures.h"

#include <QMutex>
#include <QMutexLocker>
#include <QRegularExpression>
#include <QSet>

namespace wms {

namespace {

QMutex &secretMutex()
{
    static QMutex m;
    return m;
}

QSet<QString> &secretProcedures()
{
    // Every call of the application's that carries a password or a session key.
    static QSet<QString> names = {QStringLiteral("authorisation_checks"), QStringLiteral("valid_user"),
                                  QStringLiteral("change_password"),      QStringLiteral("update_user"),
                                  QStringLiteral("user_session_open"),    QStringLiteral("user_session_rebind"),
                                  QStringLiteral("sql_nullify_receipt")};
    return names;
}

} // namespace

// Sign-on, password and authorisation calls carry secrets in their arguments.
bool isSecretProcedure(const QString &name)
{
    static const QRegularExpression words(
        QStringLiteral("log_?[io]n|sign_?on|passw|pswd|password|authori[sz]|valid_user|credential"));
    if (words.match(name).hasMatch())
        return true;
    QMutexLocker lock(&secretMutex());
    return secretProcedures().contains(name);
}

void registerSecretProcedure(const QString &name)
{
    QMutexLocker lock(&secretMutex());
    secretProcedures().insert(name.trimmed().toLower());
}

} // namespace wms
