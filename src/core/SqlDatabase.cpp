#include "core/SqlDatabase.h"

#include "core/SqlDialect.h"

#include <QAtomicInt>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlField>
#include <QSqlQuery>
#include <QSqlRecord>

#include <libpq-fe.h>

namespace wms {

Q_LOGGING_CATEGORY(lcDatabase, "wms.db")

namespace {

QString nextConnectionName()
{
    static QAtomicInt counter;
    return QStringLiteral("wms-%1").arg(counter.fetchAndAddRelaxed(1));
}

DbError toDbError(const QSqlError &e)
{
    DbError out;
    bool ok = false;
    out.number = e.nativeErrorCode().toInt(&ok);
    if (!ok || out.number == 0)
        out.number = e.type() == QSqlError::NoError ? 0 : -1 - int(e.type());
    out.description = e.text().trimmed();
    out.source = e.nativeErrorCode();
    out.connectionLost = e.type() == QSqlError::ConnectionError;
    return out;
}

// A numeric comes as the decimal text the server sent, padded to the column's
// scale ("2.244000"); the same value in its general form ("2.244") is what
// screens and grids show.
QVariant generalDecimal(const QVariant &value)
{
    if (value.typeId() != QMetaType::QString)
        return value;
    QString text = value.toString();
    if (!text.contains(u'.') || text.contains(u'e', Qt::CaseInsensitive))
        return value;
    qsizetype end = text.size();
    while (end > 0 && text.at(end - 1) == u'0')
        --end;
    if (end > 0 && text.at(end - 1) == u'.')
        --end;
    text.truncate(end);
    if (text.isEmpty() || text == u"-")
        text = QStringLiteral("0");
    return text;
}

} // namespace

SqlDatabase::SqlDatabase(ConnectionSettings settings)
    : m_settings(std::move(settings))
    , m_connectionName(nextConnectionName())
{
}

SqlDatabase::~SqlDatabase()
{
    close();
    QSqlDatabase::removeDatabase(m_connectionName);
}

bool SqlDatabase::open(DbError *error)
{
    if (isOpen())
        return true;
    QSqlDatabase db = QSqlDatabase::contains(m_connectionName) ? QSqlDatabase::database(m_connectionName, false)
                                                               : QSqlDatabase();
    if (!db.isValid()) {
        const QString driver = m_settings.isPostgres() ? QStringLiteral("QPSQL") : QStringLiteral("QODBC");
        db = QSqlDatabase::addDatabase(driver, m_connectionName);
    }
    QStringList options;
    if (m_settings.isPostgres()) {
        db.setHostName(m_settings.host);
        db.setPort(m_settings.port);
        db.setDatabaseName(m_settings.database);
        options << QStringLiteral("connect_timeout=%1").arg(m_settings.connectTimeout);
        if (!m_settings.passFile.isEmpty())
            options << QStringLiteral("passfile=%1").arg(m_settings.passFile);
        options << QStringLiteral("application_name=wms");
    } else {
        // ODBC: a data source name, or a driver with server and database.
        QString connect = m_settings.dsn;
        if (connect.isEmpty())
            connect = QStringLiteral("DRIVER={%1};SERVER=%2;DATABASE=%3")
                          .arg(m_settings.driver, m_settings.host, m_settings.database);
        db.setDatabaseName(connect);
        options << QStringLiteral("SQL_ATTR_LOGIN_TIMEOUT=%1").arg(m_settings.connectTimeout);
    }
    if (!m_settings.options.isEmpty())
        options << m_settings.options;
    db.setConnectOptions(options.join(u';'));
    db.setUserName(m_settings.user);
    db.setPassword(m_settings.password);
    if (!db.open()) {
        const DbError e = toDbError(db.lastError());
        qCWarning(lcDatabase).noquote() << "cannot connect to" << m_settings.database << ":" << e.description;
        if (error)
            *error = e;
        return false;
    }
    m_inTransaction = false;
    if (!applySessionSettings()) {
        if (error) {
            error->number = -1;
            error->description = QStringLiteral("The session settings could not be applied.");
        }
        db.close();
        return false;
    }
    return true;
}

void SqlDatabase::close()
{
    if (QSqlDatabase::contains(m_connectionName)) {
        QSqlDatabase db = QSqlDatabase::database(m_connectionName, false);
        if (db.isOpen())
            db.close();
    }
    m_inTransaction = false;
}

bool SqlDatabase::isOpen() const
{
    return QSqlDatabase::contains(m_connectionName) && QSqlDatabase::database(m_connectionName, false).isOpen();
}

bool SqlDatabase::runInternal(const QString &sql, const QVariantList &bound)
{
    QSqlQuery q(QSqlDatabase::database(m_connectionName, false));
    if (!bound.isEmpty()) {
        if (!q.prepare(sql))
            return false;
        for (const QVariant &v : bound)
            q.addBindValue(v);
        return q.exec();
    }
    return q.exec(sql);
}

bool SqlDatabase::applySessionSettings()
{
    if (!m_settings.isPostgres())
        return true;
    bool ok = runInternal(QStringLiteral("set standard_conforming_strings = on"));
    ok = runInternal(QStringLiteral("set statement_timeout = %1").arg(qint64(m_timeoutSeconds) * 1000)) && ok;
    // A new backend is bound to nobody: it joins the signed-on session again.
    if (ok && !m_sessionKey.isEmpty())
        ok = rebindSession();
    return ok;
}

bool SqlDatabase::rebindSession()
{
    QSqlQuery q(QSqlDatabase::database(m_connectionName, false));
    if (!q.prepare(QStringLiteral("select \"SQLstatus\", rebind_key from user_session_rebind(?)")))
        return false;
    q.addBindValue(m_sessionKey);
    if (!q.exec() || !q.next() || q.value(0).toInt() != 0) {
        qCWarning(lcDatabase) << "the signed-on session could not be joined again";
        m_sessionKey.fill(u'\0');
        m_sessionKey.clear();
        return false;
    }
    m_sessionKey.fill(u'\0');
    m_sessionKey = q.value(1).toString();
    return true;
}

void SqlDatabase::setSessionKey(const QString &rebindKey)
{
    m_sessionKey.fill(u'\0');
    m_sessionKey = rebindKey;
}

void SqlDatabase::setQueryTimeout(int seconds)
{
    m_timeoutSeconds = seconds;
    if (isOpen() && m_settings.isPostgres())
        runInternal(QStringLiteral("set statement_timeout = %1").arg(qint64(seconds) * 1000));
}

void SqlDatabase::setSessionIdentity(const QString &userId, const QString &station)
{
    m_userId = userId;
    m_station = station;
}

bool SqlDatabase::connectionAlive()
{
    if (!isOpen())
        return false;
    QSqlDatabase db = QSqlDatabase::database(m_connectionName, false);
    if (m_settings.isPostgres()) {
        const QVariant handle = db.driver()->handle();
        if (handle.isValid() && qstrcmp(handle.typeName(), "PGconn*") == 0) {
            auto *conn = *static_cast<PGconn *const *>(handle.data());
            return conn && PQstatus(conn) == CONNECTION_OK;
        }
    }
    QSqlQuery probe(db);
    return probe.exec(QStringLiteral("select 1"));
}

std::optional<ResultSet> SqlDatabase::runOnce(const QString &sql, bool wantRows, DbError *error)
{
    QSqlQuery q(QSqlDatabase::database(m_connectionName, false));
    q.setForwardOnly(true);
    q.setNumericalPrecisionPolicy(QSql::HighPrecision);
    if (!q.exec(sql)) {
        if (error)
            *error = toDbError(q.lastError());
        return std::nullopt;
    }
    if (!wantRows || !q.isSelect())
        return ResultSet();
    const QSqlRecord record = q.record();
    QStringList columns;
    columns.reserve(record.count());
    for (int i = 0; i < record.count(); ++i)
        columns << record.fieldName(i);
    ResultSet result(columns);
    const int count = int(columns.size());
    QList<bool> decimal(count);
    for (int i = 0; i < count; ++i)
        decimal[i] = record.field(i).metaType().id() == QMetaType::Double;
    const int size = q.size();
    if (size > 0)
        result.reserveRows(size);
    while (q.next()) {
        for (int i = 0; i < count; ++i)
            result.appendCell(decimal.at(i) ? generalDecimal(q.value(i)) : q.value(i));
    }
    return result;
}

std::optional<ResultSet> SqlDatabase::run(const QString &callText, bool wantRows, DbError *error)
{
    const auto translated = CallTextDialect::translate(callText, m_settings.isPostgres()
                                                                     ? CallTextDialect::Target::PostgreSQL
                                                                     : CallTextDialect::Target::PassThrough);
    if (!translated.ok) {
        qCWarning(lcDatabase).noquote() << translated.reason << "Text:" << callText.left(500);
        if (error) {
            error->number = DbError::RefusedCallText;
            error->description = translated.reason;
            error->source = QStringLiteral("dialect");
        }
        return std::nullopt;
    }

    DbError last;
    for (int attempt = 0; attempt <= MaxRetries; ++attempt) {
        if (!isOpen()) {
            if (m_inTransaction) {
                // The transaction died with the connection; do not retry half of it.
                last.number = DbError::NotConnected;
                last.description = QStringLiteral("The connection to the database was lost during a transaction.");
                last.connectionLost = true;
                break;
            }
            if (!open(&last))
                continue;
        }
        last = DbError();
        if (auto rows = runOnce(translated.sql, wantRows, &last))
            return rows;
        if (connectionAlive())
            break; // a real error of the call: report it
        qCWarning(lcDatabase) << "connection lost; reconnecting, attempt" << attempt + 1;
        last.connectionLost = true;
        close();
        if (m_inTransaction)
            break;
    }
    if (error)
        *error = last;
    return std::nullopt;
}

std::optional<ResultSet> SqlDatabase::query(const QString &callText, DbError *error)
{
    return run(callText, true, error);
}

bool SqlDatabase::execute(const QString &callText, DbError *error)
{
    return run(callText, false, error).has_value();
}

bool SqlDatabase::beginTransaction()
{
    if (m_inTransaction)
        return false;
    if (!isOpen() && !open())
        return false;
    m_inTransaction = QSqlDatabase::database(m_connectionName, false).transaction();
    return m_inTransaction;
}

bool SqlDatabase::commit()
{
    if (!m_inTransaction)
        return false;
    m_inTransaction = false;
    return isOpen() && QSqlDatabase::database(m_connectionName, false).commit();
}

bool SqlDatabase::rollback()
{
    if (!m_inTransaction)
        return false;
    m_inTransaction = false;
    return isOpen() && QSqlDatabase::database(m_connectionName, false).rollback();
}

} // namespace wms
