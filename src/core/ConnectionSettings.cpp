#include "core/ConnectionSettings.h"

namespace wms {

QString ConnectionSettings::sessionServerOptions(int timeoutSeconds)
{
    // The search path finds the wrappers of the changing procedures (schema
    // calls) first, as the working login's role setting does; the date style
    // is the role's too (ISO out, a day-first text read day first), whatever
    // the server's default order.
    return QStringLiteral("-c standard_conforming_strings=on -c DateStyle=ISO,DMY -c search_path=calls,public -c statement_timeout=%1")
        .arg(qint64(timeoutSeconds) * 1000);
}

QString ConnectionSettings::normaliseDriver(const QString &name)
{
    const QString n = name.trimmed();
    if (n.isEmpty() || n.compare(QLatin1String("QPSQL"), Qt::CaseInsensitive) == 0
        || n.compare(QLatin1String("PostgreSQL"), Qt::CaseInsensitive) == 0
        || n.compare(QLatin1String("SQL Server"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("QPSQL");
    return n;
}

} // namespace wms
