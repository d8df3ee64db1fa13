#include "core/SqlDatabase.h"

#include "core/PgFetch.h"
#include "core/Redaction.h"
#include "core/SqlDialect.h"

#include <QAtomicInt>
#include <QSqlDriver>
#include <QRegularExpression>
#include <QSqlError>
#include <QSqlField>
#include <QSqlQuery>
#include <QSqlRecord>

#include <libpq-fe.h>

#ifdef Q_OS_UNIX
#include <poll.h>
#endif

namespace wms {

Q_LOGGING_CATEGORY(lcDatabase, "wms.db")

namespace {

// How long after an answer a connection is taken as still there without
// looking at its socket: long enough for the calls of one user action, far
// below any idle time after which a server or a network ends a connection.
constexpr qint64 kAnsweredMomentsAgoMs = 100;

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
    // A PostgreSQL error's SQLSTATE and its message lines ("ERROR:  ...",
    // "DETAIL:  ..."), where the driver's text holds them.
    static const QRegularExpression sqlState(QStringLiteral("^[0-9A-Z]{5}$"));
    if (sqlState.match(out.source).hasMatch()) {
        out.sqlState = out.source;
        for (const QString &line : e.databaseText().split(u'\n')) {
            if (line.startsWith(QLatin1String("ERROR:")) && out.message.isEmpty())
                out.message = line.mid(6).trimmed();
            else if (line.startsWith(QLatin1String("DETAIL:")) && out.detail.isEmpty())
                out.detail = line.mid(7).trimmed();
        }
    }
    return out;
}

// A numeric comes as the decimal text the server sent, padded to the column's
// scale ("2.244000"); the same value in its general form ("2.244") is what
// screens and grids show.
QVariant generalDecimal(const QVariant &value)
{
    if (value.typeId() != QMetaType::QString)
        return value;
    return generalDecimalText(value.toString());
}

// The libpq connection under a QPSQL connection; null on any other driver.
PGconn *pgConnection(const QSqlDatabase &db)
{
    if (!db.driver())
        return nullptr;
    // The driver's handle type is named after libpq's struct ("pg_conn*").
    const QVariant handle = db.driver()->handle();
    if (handle.isValid()
        && (qstrcmp(handle.typeName(), "pg_conn*") == 0 || qstrcmp(handle.typeName(), "PGconn*") == 0))
        return *static_cast<PGconn *const *>(handle.data());
    return nullptr;
}

DbError lostError(const QString &text)
{
    DbError e;
    e.number = DbError::NotConnected;
    e.description = text;
    e.source = QStringLiteral("connection");
    e.connectionLost = true;
    return e;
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
    if (m_inTransaction) {
        // A transaction that lost its connection is over; a new connection
        // would carry the rest of its calls outside it.
        if (error)
            *error = lostError(QStringLiteral("The connection to the database was lost during a transaction."));
        return false;
    }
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
        // The session settings travel with the connection request, which
        // saves a round trip each on every open. Settings that bring their own
        // server options keep them, and get ours by statement after the open.
        m_settingsSent = !m_settings.carriesServerOptions();
        if (m_settingsSent)
            options << QStringLiteral("options='%1'").arg(ConnectionSettings::sessionServerOptions(m_timeoutSeconds));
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
    const bool settled = applySessionSettings();
    if (settled)
        loadReadOnlyProcedures();
    if (!settled) {
        if (error) {
            error->number = -1;
            error->description = QStringLiteral("The session settings could not be applied.");
        }
        db.close();
        return false;
    }
    m_pg = m_settings.isPostgres() ? pgConnection(db) : nullptr;
    return true;
}

void SqlDatabase::close()
{
    dropConnection();
    m_inTransaction = false;
    m_transactionFailed = false;
}

bool SqlDatabase::isOpen() const
{
    if (m_pg)
        return true;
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
    bool ok = true;
    if (!m_settingsSent) {
        ok = runInternal(QStringLiteral("set standard_conforming_strings = on"));
        ok = runInternal(QStringLiteral("set statement_timeout = %1").arg(qint64(m_timeoutSeconds) * 1000)) && ok;
    }
    // A new backend is bound to nobody: it joins the signed-on session again.
    if (ok && !m_sessionKey.isEmpty())
        ok = rebindSession();
    return ok;
}

bool SqlDatabase::rebindSession()
{
    // The key goes as a bound parameter of libpq's: QtSql's binding on
    // PostgreSQL writes the value into the statement text, which the server
    // logs when the statement fails.
    // (Another driver binds it by its own means.)
    const QSqlDatabase db = QSqlDatabase::database(m_connectionName, false);
    std::optional<ResultSet> rows;
    if (PGconn *conn = pgConnection(db)) {
        rows = pgFetch(conn, QStringLiteral("select \"SQLstatus\", rebind_key from calls.user_session_rebind($1)"), true,
                       nullptr, {m_sessionKey});
    } else {
        QSqlQuery q(db);
        if (q.prepare(QStringLiteral("select \"SQLstatus\", rebind_key from user_session_rebind(?)"))) {
            q.addBindValue(m_sessionKey);
            if (q.exec() && q.next()) {
                rows = ResultSet({QStringLiteral("SQLstatus"), QStringLiteral("rebind_key")});
                rows->appendCell(q.value(0));
                rows->appendCell(q.value(1));
            }
        }
    }
    m_sessionKey.fill(u'\0');
    m_sessionKey.clear();
    if (!rows || rows->isEmpty() || rows->value(0, 0).toInt() != 0) {
        qCWarning(lcDatabase) << "the signed-on session could not be joined again";
        return false;
    }
    m_sessionKey = rows->text(0, 1);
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

bool SqlDatabase::connectionAlive(bool probe)
{
    if (!isOpen())
        return false;
    QSqlDatabase db = QSqlDatabase::database(m_connectionName, false);
    if (m_settings.isPostgres())
        if (PGconn *conn = m_pg ? m_pg : pgConnection(db))
            return PQstatus(conn) == CONNECTION_OK;
    if (!probe)
        return true;
    QSqlQuery check(db);
    return check.exec(QStringLiteral("select 1"));
}

bool SqlDatabase::connectionDropped()
{
    if (!isOpen())
        return true;
    if (!m_settings.isPostgres())
        return false;
    PGconn *conn = m_pg ? m_pg : pgConnection(QSqlDatabase::database(m_connectionName, false));
    if (!conn)
        return false;
    // Answered moments ago (the calls of one user action, one after the
    // other): the look at the socket is skipped, as it costs a system call on
    // every call. Should the server end the connection in that moment, the
    // call finds it lost on its way and is handled as such (a read is sent
    // again, a changing call is not and is reported).
    if (m_sinceAnswer.isValid() && m_sinceAnswer.elapsed() < kAnsweredMomentsAgoMs)
        return false;
#ifdef Q_OS_UNIX
    // Nothing arrived while the connection was idle: it is as it was left.
    // One look at the socket instead of three reads that find nothing (this
    // runs before every call).
    if (const int fd = PQsocket(conn); fd >= 0) {
        pollfd waiting{fd, POLLIN, 0};
        if (::poll(&waiting, 1, 0) == 0)
            return false;
    }
#endif
    // Reads whatever the server sent while the connection was idle (a
    // termination notice, then the end of the stream); never blocks, sends
    // nothing. The end shows only on a read after the notice.
    for (int i = 0; i < 3 && PQstatus(conn) == CONNECTION_OK; ++i)
        if (!PQconsumeInput(conn))
            break;
    return PQstatus(conn) != CONNECTION_OK;
}

void SqlDatabase::dropConnection()
{
    m_pg = nullptr;
    m_sinceAnswer.invalidate();
    if (QSqlDatabase::contains(m_connectionName)) {
        QSqlDatabase db = QSqlDatabase::database(m_connectionName, false);
        if (db.isOpen())
            db.close();
    }
}

void SqlDatabase::loadReadOnlyProcedures()
{
    // Once per program run: which procedures the server declares unable to
    // change data, so that a read can be told from a change even when the
    // connection is gone.
    if (m_readOnlyLoaded || !m_settings.isPostgres() || !m_settings.preloadReadOnlyCalls)
        return;
    m_readOnlyLoaded = true;
    QSqlQuery q(QSqlDatabase::database(m_connectionName, false));
    q.setForwardOnly(true);
    // Every function of the schemas on the search path (pg_catalog's aside),
    // a name counting as a read only when all functions of that name are: a
    // visibility check per function costs a new backend several times more.
    if (!q.exec(QStringLiteral("select p.proname::text, bool_and(p.provolatile in ('s', 'i')) from pg_proc p "
                               "join pg_namespace n on n.oid = p.pronamespace "
                               "where n.nspname = any (current_schemas(false)) and n.nspname <> 'pg_catalog' "
                               "group by p.proname")))
        return;
    while (q.next())
        m_readOnly.insert(q.value(0).toString(), q.value(1).toBool());
}

bool SqlDatabase::isReadOnly(const QString &procedure, const QString &sql)
{
    if (procedure.isEmpty())
        return sql.trimmed().startsWith(QLatin1String("select "), Qt::CaseInsensitive);
    if (!m_settings.isPostgres())
        return false;
    const auto known = m_readOnly.constFind(procedure);
    if (known != m_readOnly.constEnd())
        return known.value();
    if (!isOpen() || m_inTransaction)
        return false;
    QSqlQuery q(QSqlDatabase::database(m_connectionName, false));
    if (!q.prepare(QStringLiteral("select coalesce(bool_and(provolatile in ('s', 'i')), false) from pg_proc "
                                  "where proname = ? and pg_function_is_visible(oid)")))
        return false;
    q.addBindValue(procedure);
    if (!q.exec() || !q.next())
        return false;
    const bool readOnly = q.value(0).toBool();
    m_readOnly.insert(procedure, readOnly);
    return readOnly;
}

std::optional<ResultSet> SqlDatabase::runOnce(const QString &sql, bool wantRows, DbError *error,
                                              const QStringList &parameters)
{
    // On PostgreSQL the answer comes straight from libpq in one piece; the
    // QtSql query (row by row, a QVariant per cell) serves the other drivers.
    if (m_pg) {
        auto rows = pgFetch(m_pg, sql, wantRows, error, parameters);
        if (rows)
            m_sinceAnswer.start();
        return rows;
    }
    const QSqlDatabase db = QSqlDatabase::database(m_connectionName, false);
    if (PGconn *conn = m_settings.isPostgres() ? pgConnection(db) : nullptr)
        return pgFetch(conn, sql, wantRows, error, parameters);
    if (!parameters.isEmpty()) {
        // QtSql's own binding would write the values into the statement text.
        if (error) {
            *error = DbError();
            error->number = DbError::RefusedCallText;
            error->description = QStringLiteral("A call with bound values needs a PostgreSQL connection.");
            error->source = QStringLiteral("dialect");
        }
        return std::nullopt;
    }
    return runWithQuery(sql, wantRows, error);
}

std::optional<ResultSet> SqlDatabase::runWithQuery(const QString &sql, bool wantRows, DbError *error)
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
        qCWarning(lcDatabase).noquote() << translated.reason << "Text:" << redactCallText(callText).left(500);
        if (m_inTransaction)
            m_transactionFailed = true;
        if (error) {
            *error = DbError();
            error->number = DbError::RefusedCallText;
            error->description = translated.reason;
            error->source = QStringLiteral("dialect");
        }
        return std::nullopt;
    }
    if (m_inTransaction)
        return runInTransaction(translated.sql, wantRows, error, translated.parameters);

    DbError last;
    // A connection that the server ended while idle is reopened before the
    // call: nothing of the call has been sent yet.
    if (isOpen() && connectionDropped()) {
        qCWarning(lcDatabase) << "connection found closed by the server; reconnecting";
        dropConnection();
    }
    if (!isOpen() && !open(&last)) {
        last.connectionLost = true;
        if (last.number == 0)
            last.number = DbError::NotConnected;
        if (error)
            *error = last;
        return std::nullopt;
    }
    if (auto rows = runOnce(translated.sql, wantRows, &last, translated.parameters))
        return rows;
    if (connectionAlive(true)) {
        if (error)
            *error = last; // a real error of the call
        return std::nullopt;
    }

    // The connection went while the call was on its way.
    dropConnection();
    last.connectionLost = true;
    DbError reopened;
    const bool back = open(&reopened);
    if (isReadOnly(translated.name, translated.sql)) {
        qCWarning(lcDatabase) << "connection lost during a read; sending it again";
        if (back) {
            DbError again;
            if (auto rows = runOnce(translated.sql, wantRows, &again, translated.parameters))
                return rows;
            last = again;
            if (!connectionAlive(true)) {
                dropConnection();
                last.connectionLost = true;
            }
        }
    } else {
        // A changing call may have been carried out before its answer was
        // lost: sending it again could do it twice.
        qCWarning(lcDatabase) << "connection lost during a changing call; not sent again";
        last.outcomeUnknown = true;
    }
    if (error)
        *error = last;
    return std::nullopt;
}

std::optional<ResultSet> SqlDatabase::runInTransaction(const QString &sql, bool wantRows, DbError *error,
                                                       const QStringList &parameters)
{
    DbError last;
    if (m_transactionFailed) {
        last.number = DbError::TransactionFailed;
        last.description = QStringLiteral("The transaction has already failed; the call was not sent.");
        last.source = QStringLiteral("transaction");
    } else if (connectionDropped()) {
        m_transactionFailed = true;
        dropConnection();
        last = lostError(QStringLiteral("The connection to the database was lost during a transaction."));
    } else if (auto rows = runOnce(sql, wantRows, &last, parameters)) {
        return rows;
    } else {
        // Whatever failed, the transaction does not go on: nothing is reopened,
        // probed or retried inside it.
        m_transactionFailed = true;
        if (last.connectionLost || !connectionAlive(false)) {
            dropConnection();
            last.connectionLost = true;
        }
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

std::optional<ResultSet> SqlDatabase::freeQuery(const QString &sql, DbError *error)
{
    auto refuse = [error](const QString &why) -> std::optional<ResultSet> {
        if (error) {
            *error = DbError();
            error->number = DbError::RefusedCallText;
            error->description = why;
            error->source = QStringLiteral("free query");
        }
        return std::nullopt;
    };
    if (!m_settings.isPostgres())
        return refuse(QStringLiteral("The free query runs on PostgreSQL only."));
    if (m_inTransaction)
        return refuse(QStringLiteral("The free query does not run inside another transaction."));
    if (isOpen() && connectionDropped())
        dropConnection();
    DbError opened;
    if (!isOpen() && !open(&opened)) {
        if (error)
            *error = opened;
        return std::nullopt;
    }
    PGconn *conn = m_pg ? m_pg : pgConnection(QSqlDatabase::database(m_connectionName, false));
    if (!conn)
        return refuse(QStringLiteral("The free query needs a PostgreSQL connection."));
    // Read-only, and the time-out set again inside the transaction: the
    // statement can neither change data nor outlast the connection's limit.
    // The first query fixes the snapshot, after which nothing can make the
    // transaction read-write again.
    const QString begin = QStringLiteral("begin transaction read only; set local statement_timeout = %1; select 1")
                              .arg(qint64(m_timeoutSeconds) * 1000);
    if (!pgFetch(conn, begin, false, error))
        return std::nullopt;
    auto rows = pgFetchOneStatement(conn, sql, true, error);
    pgFetch(conn, QStringLiteral("rollback"), false, nullptr);
    if (rows)
        m_sinceAnswer.start();
    return rows;
}

bool SqlDatabase::beginTransaction()
{
    if (m_inTransaction)
        return false;
    m_commitOutcomeUnknown = false;
    if (isOpen() && connectionDropped())
        dropConnection();
    if (!isOpen() && !open())
        return false;
    m_inTransaction = QSqlDatabase::database(m_connectionName, false).transaction();
    m_transactionFailed = false;
    return m_inTransaction;
}

bool SqlDatabase::commit()
{
    if (!m_inTransaction)
        return false;
    if (m_transactionFailed) {
        rollback();
        return false;
    }
    m_inTransaction = false;
    if (!isOpen())
        return false;
    QSqlDatabase db = QSqlDatabase::database(m_connectionName, false);
    if (db.commit())
        return true;
    if (!connectionAlive(false)) {
        // The commit may have reached the server before the connection went.
        m_commitOutcomeUnknown = true;
        dropConnection();
    } else {
        db.rollback();
    }
    return false;
}

bool SqlDatabase::rollback()
{
    if (!m_inTransaction)
        return false;
    m_inTransaction = false;
    m_transactionFailed = false;
    if (!isOpen())
        return true; // the server dropped the transaction with the connection
    if (QSqlDatabase::database(m_connectionName, false).rollback())
        return true;
    if (!connectionAlive(false)) {
        dropConnection();
        return true;
    }
    return false;
}

} // namespace wms
