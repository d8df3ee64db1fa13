#pragma once

#include <QString>

namespace wms {

enum class SqlDialect { PostgreSQL, PassThrough };

// Where and how to connect. driver is "QPSQL" for PostgreSQL or an ODBC
// driver's name (then the connection goes through QODBC).
struct ConnectionSettings
{
    QString driver = QStringLiteral("QPSQL");
    QString host;
    int port = 5432;
    QString database;
    QString user;
    QString password;
    QString passFile; // libpq password file, so that no password sits in a settings file
    QString dsn;      // ODBC data source name, when one is used instead of a driver
    QString options;  // further driver options ("key=value;...")
    int connectTimeout = 10;
    // Reads, when the connection opens, which procedures only read, so that a
    // read whose connection was lost can be sent again even when the server
    // cannot be reached to ask. Short-lived connections (the check login) skip
    // it: they ask about a procedure only when it is needed.
    bool preloadReadOnlyCalls = true;

    bool isPostgres() const { return driver.isEmpty() || driver.compare(QLatin1String("QPSQL"), Qt::CaseInsensitive) == 0; }
    SqlDialect dialect() const { return isPostgres() ? SqlDialect::PostgreSQL : SqlDialect::PassThrough; }

    // Every PostgreSQL connection's session settings, as server options of the
    // connection request ("-c name=value ..."). Settings whose own driver
    // options carry server options ("options=...") keep them, and a connection
    // then sends these settings by statement after it opens.
    static QString sessionServerOptions(int timeoutSeconds);
    bool carriesServerOptions() const { return options.contains(QLatin1String("options"), Qt::CaseInsensitive); }

    // Maps a driver name from a settings file: empty, "QPSQL", "PostgreSQL" and
    // "SQL Server" (the historic default, which means "our database") go to QPSQL;
    // any other name is an ODBC driver.
    static QString normaliseDriver(const QString &name);
};

} // namespace wms
