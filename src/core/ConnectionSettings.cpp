#include "core/ConnectionSettings.h"

namespace wms {

QString ConnectionSettings::sessionServerOptions(int timeoutSeconds)
{
    return QStringLiteral("-c standard_conforming_strings=on -c DateStyle=ISO -c statement_timeout=%1")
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
