/*
 * Sends call texts to PostgreSQL over the one libpq connection held in m_conn. Opening builds the
 * connection string from the settings and connects; query and execute then share run, which
 * translates the text, checks the connection and fetches. A failure comes back as false or an
 * empty optional, with the details in the caller's DbError if one was passed. The timeout is kept
 * apart from the connection, so it outlives a close and goes out with the next open.
 */
#include "core/LibpqDatabase.h"

#include "core/PgFetch.h"
#include "core/SqlDialect.h"

#include <QStringList>

#include <libpq-fe.h>

namespace wms {

namespace {

// A value of a libpq connection string: in quotes, with quotes and
// backslashes escaped.
QString quoted(QString value)
{
    // Backslashes are doubled first; done second, this would also double the ones put before
    // quotes. a'b\c becomes 'a\'b\\c'.
    value.replace(u'\\', QStringLiteral("\\\\"));
    value.replace(u'\'', QStringLiteral("\\'"));
    return u'\'' + value + u'\'';
}

DbError refusedText(const QString &reason)
{
    DbError e;
    e.number = DbError::RefusedCallText;
    e.description = reason;
    e.source = QStringLiteral("dialect");
    return e;
}

} // namespace

LibpqDatabase::LibpqDatabase(ConnectionSettings settings)
    : m_settings(std::move(settings))
{
}

LibpqDatabase::~LibpqDatabase() { close(); }

// A setting left empty, or a port of 0 or less, is not written at all, so libpq uses its own
// default for it.
QByteArray LibpqDatabase::connectionString(const ConnectionSettings &settings, int timeoutSeconds)
{
    QStringList parts;
    if (!settings.host.isEmpty())
        parts << QStringLiteral("host=") + quoted(settings.host);
    if (!settings.database.isEmpty())
        parts << QStringLiteral("dbname=") + quoted(settings.database);
    if (!settings.user.isEmpty())
        parts << QStringLiteral("user=") + quoted(settings.user);
    if (!settings.password.isEmpty())
        parts << QStringLiteral("password=") + quoted(settings.password);
    if (settings.port > 0)
        parts << QStringLiteral("port=") + quoted(QString::number(settings.port));
    parts << QStringLiteral("connect_timeout=") + quoted(QString::number(settings.connectTimeout));
    if (!settings.passFile.isEmpty())
        parts << QStringLiteral("passfile=") + quoted(settings.passFile);
    parts << QStringLiteral("application_name=wms") << QStringLiteral("client_encoding=UTF8");
    // Settings that bring their own server options get ours by statement.
    if (!settings.carriesServerOptions())
        parts << QStringLiteral("options=") + quoted(ConnectionSettings::sessionServerOptions(timeoutSeconds));
    // Semicolons become the spaces libpq separates by: "sslmode=require;keepalives=1" adds two
    // parameters. Coming last, these win over the same keyword written above, since libpq keeps
    // the last value.
    if (!settings.options.trimmed().isEmpty())
        parts << QString(settings.options).replace(u';', u' ');
    return parts.join(u' ').toUtf8();
}

bool LibpqDatabase::open(DbError *error)
{
    if (isOpen())
        return true;
    // A broken connection still holds its libpq object, which has to be freed before m_conn is
    // overwritten.
    close();
    m_conn = PQconnectdb(connectionString(m_settings, m_timeoutSeconds).constData());
    if (PQstatus(m_conn) == CONNECTION_OK) {
        // Server notices are dropped; libpq would print them to stderr by default.
        PQsetNoticeProcessor(m_conn, [](void *, const char *) {}, nullptr);
        // The three statements stand in for the options left out of the connection string, and the
        // first that fails makes the open fail. PostgreSQL counts the timeout in milliseconds:
        // 1800 seconds go as 1800000, multiplied in 64 bits because an int overflows above 2147483
        // seconds.
        if (!m_settings.carriesServerOptions()
            || (sendSetting("set standard_conforming_strings = on") && sendSetting("set datestyle to 'ISO, DMY'")
                && sendSetting("set statement_timeout = " + QByteArray::number(qint64(m_timeoutSeconds) * 1000))))
            return true;
    }
    if (error) {
        *error = DbError();
        error->number = DbError::NotConnected;
        // Read before the close below, which frees the connection and its message with it.
        error->description = QString::fromUtf8(PQerrorMessage(m_conn)).trimmed();
        if (error->description.isEmpty())
            error->description = QStringLiteral("The session settings could not be applied.");
        error->connectionLost = true;
    }
    close();
    return false;
}

bool LibpqDatabase::sendSetting(const QByteArray &statement)
{
    // PQexec may return null when it fails; PQresultStatus reads that as a fatal error and PQclear
    // accepts it.
    PGresult *result = PQexec(m_conn, statement.constData());
    const bool ok = PQresultStatus(result) == PGRES_COMMAND_OK;
    PQclear(result);
    return ok;
}

void LibpqDatabase::close()
{
    if (m_conn)
        PQfinish(m_conn);
    m_conn = nullptr;
}

// PQstatus gives the state libpq last saw, without asking the server, so a dropped connection
// shows only after a call has failed on it.
bool LibpqDatabase::isOpen() const { return m_conn && PQstatus(m_conn) == CONNECTION_OK; }

void LibpqDatabase::setQueryTimeout(int seconds)
{
    m_timeoutSeconds = seconds;
    if (isOpen())
        sendSetting("set statement_timeout = " + QByteArray::number(qint64(seconds) * 1000));
}

std::optional<ResultSet> LibpqDatabase::run(const QString &callText, bool wantRows, DbError *error)
{
    // Translated before the connection is looked at, so a refused text is reported as refused even
    // while the connection is down.
    const auto translated = CallTextDialect::translate(callText, CallTextDialect::Target::PostgreSQL);
    if (!translated.ok) {
        if (error)
            *error = refusedText(translated.reason);
        return std::nullopt;
    }
    if (!isOpen()) {
        if (error) {
            *error = DbError();
            error->number = DbError::NotConnected;
            error->description = QStringLiteral("The connection to the database is lost.");
            error->connectionLost = true;
        }
        return std::nullopt;
    }
    auto rows = pgFetch(m_conn, translated.sql, wantRows, error, translated.parameters);
    // Tells a lost connection from a statement the server merely rejected, after which the
    // connection stays usable.
    if (!rows && error && PQstatus(m_conn) != CONNECTION_OK)
        error->connectionLost = true;
    return rows;
}

std::optional<ResultSet> LibpqDatabase::query(const QString &callText, DbError *error)
{
    return run(callText, true, error);
}

bool LibpqDatabase::execute(const QString &callText, DbError *error)
{
    // Success is having a result at all, even one without rows.
    return run(callText, false, error).has_value();
}

} // namespace wms
