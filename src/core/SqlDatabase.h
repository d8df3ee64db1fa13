#pragma once

#include "core/ConnectionSettings.h"
#include "core/Database.h"

#include <QElapsedTimer>
#include <QHash>
#include <QLoggingCategory>
#include <QSqlDatabase>

class QSqlError;

typedef struct pg_conn PGconn;

namespace wms {

Q_DECLARE_LOGGING_CATEGORY(lcDatabase)

// The database on QtSql: QPSQL for PostgreSQL, QODBC for any other driver.
// Call texts pass through the dialect first; a refused text is logged and never
// sent. Outside a transaction a connection found dropped before a call is
// reopened first (the call cannot have reached the server); when it drops during
// a call, a read is sent once more on a new connection and a changing call is
// not (its outcome is unknown). Inside a transaction nothing is reopened or
// retried: the transaction stays failed until it is rolled back.
class SqlDatabase final : public Database
{
public:
    explicit SqlDatabase(ConnectionSettings settings);
    ~SqlDatabase() override;

    SqlDatabase(const SqlDatabase &) = delete;
    SqlDatabase &operator=(const SqlDatabase &) = delete;

    bool open(DbError *error = nullptr) override;
    void close() override;
    bool isOpen() const override;
    QString databaseName() const override { return m_settings.database; }

    std::optional<ResultSet> query(const QString &callText, DbError *error = nullptr) override;
    bool execute(const QString &callText, DbError *error = nullptr) override;
    std::optional<ResultSet> freeQuery(const QString &sql, DbError *error = nullptr) override;

    bool beginTransaction() override;
    bool commit() override;
    bool rollback() override;
    bool inTransaction() const override { return m_inTransaction; }
    bool transactionFailed() const { return m_transactionFailed; }
    bool commitOutcomeUnknown() const override { return m_commitOutcomeUnknown; }

    void setQueryTimeout(int seconds) override;
    int queryTimeout() const override { return m_timeoutSeconds; }

    void setSessionIdentity(const QString &userId, const QString &station) override;
    void setSessionKey(const QString &rebindKey) override;

    const ConnectionSettings &settings() const { return m_settings; }
    // The libpq connection under it while open, else null: for measuring a
    // call against the same call sent straight through libpq.
    PGconn *nativeConnection() const { return m_pg; }

    // Run an SQL text as it stands (no dialect, no retry): by the driver's
    // own fetch, and by the QtSql query that other drivers use. For tests
    // that compare the two.
    std::optional<ResultSet> runStatement(const QString &sql, DbError *error = nullptr)
    {
        return runOnce(sql, true, error);
    }
    std::optional<ResultSet> runStatementThroughQuery(const QString &sql, DbError *error = nullptr)
    {
        return runWithQuery(sql, true, error);
    }

private:
    std::optional<ResultSet> run(const QString &callText, bool wantRows, DbError *error);
    // parameters: the values of the text's $1, $2 ... (a secret call's), sent apart.
    std::optional<ResultSet> runInTransaction(const QString &sql, bool wantRows, DbError *error,
                                              const QStringList &parameters = {});
    std::optional<ResultSet> runOnce(const QString &sql, bool wantRows, DbError *error,
                                     const QStringList &parameters = {});
    // After a failed call: is the connection still there? probe allows a round
    // trip where the driver cannot say (never inside a transaction).
    bool connectionAlive(bool probe);
    // Before a call: has the server already ended the connection? Asks libpq
    // only, nothing is sent.
    bool connectionDropped();
    void dropConnection();
    // True when the call cannot change data: a plain select, or a procedure
    // the server declares stable or immutable.
    bool isReadOnly(const QString &procedure, const QString &sql);
    void loadReadOnlyProcedures();
    std::optional<ResultSet> runWithQuery(const QString &sql, bool wantRows, DbError *error);
    bool applySessionSettings();
    bool rebindSession();
    bool runInternal(const QString &sql, const QVariantList &bound = {});

    ConnectionSettings m_settings;
    QString m_connectionName;
    // The libpq connection under the open QPSQL connection: set by open(),
    // cleared whenever the connection is closed, so that a call finds it
    // without looking the connection up by name again and again.
    PGconn *m_pg = nullptr;
    // Started when a call's answer came back whole, invalid while no answer
    // has: a connection answered moments ago is not looked at again before
    // the next call (see connectionDropped).
    QElapsedTimer m_sinceAnswer;
    int m_timeoutSeconds = 1800;
    bool m_inTransaction = false;
    bool m_transactionFailed = false;
    bool m_commitOutcomeUnknown = false;
    QHash<QString, bool> m_readOnly; // procedure name -> declared not to change data
    bool m_readOnlyLoaded = false;
    bool m_settingsSent = false; // the session settings went with the connection request
    QString m_userId;
    QString m_station;
    QString m_sessionKey; // a secret: never logged
};

} // namespace wms
