#pragma once

#include "core/ConnectionSettings.h"
#include "core/Database.h"

#include <QByteArray>

typedef struct pg_conn PGconn;

namespace wms {

// A PostgreSQL connection straight over libpq, for the start's connection
// check: it opens with one connection request (no driver plugin is loaded,
// and the session settings travel with the request instead of following it
// as statements) and sends call texts through the dialect as the working
// connection does. It keeps no transaction and never reopens by itself.
class LibpqDatabase final : public Database
{
public:
    explicit LibpqDatabase(ConnectionSettings settings);
    ~LibpqDatabase() override;
    LibpqDatabase(const LibpqDatabase &) = delete;
    LibpqDatabase &operator=(const LibpqDatabase &) = delete;

    bool open(DbError *error = nullptr) override;
    void close() override;
    bool isOpen() const override;
    QString databaseName() const override { return m_settings.database; }
    std::optional<ResultSet> query(const QString &callText, DbError *error = nullptr) override;
    bool execute(const QString &callText, DbError *error = nullptr) override;
    bool beginTransaction() override { return false; }
    bool commit() override { return false; }
    bool rollback() override { return false; }
    bool inTransaction() const override { return false; }
    void setQueryTimeout(int seconds) override;
    int queryTimeout() const override { return m_timeoutSeconds; }
    void setSessionIdentity(const QString &, const QString &) override {}

    // The connection string of the settings: the same parameters the working
    // connection sends, values quoted for libpq, the settings' own options
    // ("key=value;...") after them.
    static QByteArray connectionString(const ConnectionSettings &settings, int timeoutSeconds);

private:
    std::optional<ResultSet> run(const QString &callText, bool wantRows, DbError *error);
    bool sendSetting(const QByteArray &statement);

    ConnectionSettings m_settings;
    PGconn *m_conn = nullptr;
    int m_timeoutSeconds = 1800;
};

} // namespace wms
