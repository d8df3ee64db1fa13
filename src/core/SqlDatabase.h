#pragma once

#include "core/ConnectionSettings.h"
#include "core/Database.h"

#include <QLoggingCategory>
#include <QSqlDatabase>

class QSqlError;

namespace wms {

Q_DECLARE_LOGGING_CATEGORY(lcDatabase)

// The database on QtSql: QPSQL for PostgreSQL, QODBC for any other driver.
// Call texts pass through the dialect first; a refused text is logged and never
// sent. A dropped connection is reopened and the call retried, up to three times.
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

    bool beginTransaction() override;
    bool commit() override;
    bool rollback() override;
    bool inTransaction() const override { return m_inTransaction; }

    void setQueryTimeout(int seconds) override;
    int queryTimeout() const override { return m_timeoutSeconds; }

    void setSessionIdentity(const QString &userId, const QString &station) override;
    void setSessionKey(const QString &rebindKey) override;

    const ConnectionSettings &settings() const { return m_settings; }
    static constexpr int MaxRetries = 3;

private:
    std::optional<ResultSet> run(const QString &callText, bool wantRows, DbError *error);
    std::optional<ResultSet> runOnce(const QString &sql, bool wantRows, DbError *error);
    bool connectionAlive();
    bool applySessionSettings();
    bool rebindSession();
    bool runInternal(const QString &sql, const QVariantList &bound = {});

    ConnectionSettings m_settings;
    QString m_connectionName;
    int m_timeoutSeconds = 1800;
    bool m_inTransaction = false;
    QString m_userId;
    QString m_station;
    QString m_sessionKey; // a secret: never logged
};

} // namespace wms
