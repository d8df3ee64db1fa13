#pragma once

#include "core/Database.h"

#include <QHash>
#include <QStringList>

namespace wms::test {

// The real database with every call text it is sent written down: what a
// screen asks of the server for one user action, counted as it happens.
// Install it as the working database in place of the one it wraps.
class CallRecorder final : public Database
{
public:
    explicit CallRecorder(Database *inner)
        : m_inner(inner)
    {
    }

    const QStringList &calls() const { return m_calls; }
    void clear() { m_calls.clear(); }
    // The call texts sent more than once since the last clear, each once,
    // with how many times ("<text> (x2)").
    QStringList repeated() const
    {
        QHash<QString, int> seen;
        QStringList order;
        for (const QString &call : m_calls)
            if (seen[call]++ == 0)
                order << call;
        QStringList out;
        for (const QString &call : order)
            if (seen.value(call) > 1)
                out << QStringLiteral("%1 (x%2)").arg(call).arg(seen.value(call));
        return out;
    }
    // The calls of one procedure (its name, as the call text starts).
    QStringList callsTo(const QString &procedure) const
    {
        QStringList out;
        for (const QString &call : m_calls) {
            QString text = call.trimmed();
            if (text.startsWith(QLatin1String("exec "), Qt::CaseInsensitive))
                text = text.mid(5).trimmed();
            if (text.section(u' ', 0, 0).compare(procedure, Qt::CaseInsensitive) == 0)
                out << call;
        }
        return out;
    }

    bool open(DbError *error = nullptr) override { return m_inner->open(error); }
    void close() override { m_inner->close(); }
    bool isOpen() const override { return m_inner->isOpen(); }
    QString databaseName() const override { return m_inner->databaseName(); }
    std::optional<ResultSet> query(const QString &callText, DbError *error = nullptr) override
    {
        m_calls << callText;
        return m_inner->query(callText, error);
    }
    bool execute(const QString &callText, DbError *error = nullptr) override
    {
        m_calls << callText;
        return m_inner->execute(callText, error);
    }
    std::optional<ResultSet> freeQuery(const QString &sql, DbError *error = nullptr) override
    {
        return m_inner->freeQuery(sql, error);
    }
    bool beginTransaction() override { return m_inner->beginTransaction(); }
    bool commit() override { return m_inner->commit(); }
    bool rollback() override { return m_inner->rollback(); }
    bool inTransaction() const override { return m_inner->inTransaction(); }
    bool commitOutcomeUnknown() const override { return m_inner->commitOutcomeUnknown(); }
    void setQueryTimeout(int seconds) override { m_inner->setQueryTimeout(seconds); }
    int queryTimeout() const override { return m_inner->queryTimeout(); }
    void setSessionIdentity(const QString &userId, const QString &station) override
    {
        m_inner->setSessionIdentity(userId, station);
    }
    void setSessionKey(const QString &rebindKey) override { m_inner->setSessionKey(rebindKey); }

private:
    Database *m_inner;
    QStringList m_calls;
};

} // namespace wms::test
