#pragma once

#include "core/ResultSet.h"

#include <QString>
#include <optional>

namespace wms {

// What a failed call reports. number is the driver's native error code when it
// has one; a call text that the dialect refused carries RefusedCallText.
struct DbError
{
    static constexpr int RefusedCallText = -900;
    static constexpr int NotConnected = -901;
    // A call inside a transaction that has already failed: not sent.
    static constexpr int TransactionFailed = -902;
    // A call made from a nested event loop while a transaction holds the connection: not sent.
    static constexpr int ConnectionBusy = -903;

    int number = 0;
    QString description;
    QString source;
    bool connectionLost = false;
    // The connection went while a changing call was on its way: it may or may
    // not have been carried out, so it was not sent again.
    bool outcomeUnknown = false;
    // The server's own parts of the error where the driver gives them: the
    // SQLSTATE ("P0001"), the primary message and its detail, without the
    // context (the statements it ran through).
    QString sqlState{};
    QString message{};
    QString detail{};

    bool isSet() const { return number != 0 || !description.isEmpty(); }
    // A refusal the database raised in the system's own words: SQLSTATE P0001
    // (raise exception) with a message of the form "Error! ...". It is the
    // user's message, as a refusing answer row is, not a fault of the program.
    bool isRefusal() const
    {
        return sqlState == QLatin1String("P0001") && message.startsWith(QLatin1String("Error!"));
    }
};

// The one door to the database. Every call text goes through query() or
// execute(); the implementation decides how a text reaches the server.
class Database
{
public:
    virtual ~Database() = default;

    virtual bool open(DbError *error = nullptr) = 0;
    virtual void close() = 0;
    virtual bool isOpen() const = 0;
    virtual QString databaseName() const = 0;

    // Runs a call text and answers the snapshot of its first result set, or
    // nothing when the call failed (error then says why).
    virtual std::optional<ResultSet> query(const QString &callText, DbError *error = nullptr) = 0;
    // Runs a call text whose answer nobody reads.
    virtual bool execute(const QString &callText, DbError *error = nullptr) = 0;
    // The free query's own path, for SQL typed by support staff: never through
    // the dialect, one statement only, in a read-only transaction under the
    // statement time-out, with the working login's rights. Only the free query
    // tool calls it, after the database has logged and allowed the run.
    virtual std::optional<ResultSet> freeQuery(const QString &sql, DbError *error = nullptr)
    {
        Q_UNUSED(sql)
        if (error) {
            *error = DbError();
            error->number = DbError::RefusedCallText;
            error->description = QStringLiteral("This connection runs no free query.");
        }
        return std::nullopt;
    }

    // A transaction whose call failed or whose connection dropped stays failed
    // until rolled back: later calls are refused unsent, commit answers false
    // and keeps nothing, and the connection is not reopened inside it.
    virtual bool beginTransaction() = 0;
    virtual bool commit() = 0;
    virtual bool rollback() = 0;
    virtual bool inTransaction() const = 0;
    // The last commit lost its connection on the way: it may or may not have been kept.
    virtual bool commitOutcomeUnknown() const { return false; }

    virtual void setQueryTimeout(int seconds) = 0;
    virtual int queryTimeout() const = 0;

    // Records who signed on, for the program's own use. Who is acting is the
    // database's: the binding that user_session_open made for this connection.
    virtual void setSessionIdentity(const QString &userId, const QString &station) = 0;
    // The key (from user_session_open) that binds a new connection to the same
    // signed-on session when this one was lost; empty when signed off.
    virtual void setSessionKey(const QString &rebindKey) { Q_UNUSED(rebindKey); }
};

} // namespace wms
