#pragma once

#include "core/Database.h"

#include <QHash>
#include <QList>
#include <QStringList>

#include <functional>

namespace wms::test {

// A database double: keeps every call text it is given and answers scripted
// rows. Texts go through the same dialect check as the real database, so a
// screen that builds a text the server would refuse fails here too.
class RecordingDatabase final : public Database
{
public:
    struct Answer
    {
        ResultSet rows;
        DbError error; // set: the call fails with this error
    };

    // Scripts the answer to calls of one procedure (matched by name, without
    // case, "exec " ignored) or, for plain statements, by a text prefix.
    // Answers given for one key are used in order; the last one stays.
    void answer(const QString &procedureOrPrefix, const ResultSet &rows);
    void answer(const QString &procedureOrPrefix, const QStringList &columns, const QList<QVariantList> &rows);
    void fail(const QString &procedureOrPrefix, const DbError &error);
    // Runs `action` once, when the next call of `procedure` arrives and
    // before it is answered: what a screen meets in the middle of its work
    // (a timer tick, a click that events let through).
    void duringNextCall(const QString &procedure, std::function<void()> action);
    // Shorthand for the status row of a changing procedure.
    void answerStatus(const QString &procedure, int status, const QString &msg = {}, const QString &msg2 = {});

    const QStringList &calls() const { return m_calls; }
    QStringList callsTo(const QString &procedure) const;
    QString lastCall() const { return m_calls.isEmpty() ? QString() : m_calls.last(); }
    const QStringList &refused() const { return m_refused; }
    void clearCalls() { m_calls.clear(); m_refused.clear(); }
    // Drops every scripted answer, so that the next ones start afresh.
    void clearAnswers() { m_answers.clear(); }

    bool open(DbError * = nullptr) override { m_open = true; return true; }
    void close() override { m_open = false; }
    bool isOpen() const override { return m_open; }
    void setOpen(bool open) { m_open = open; }
    QString databaseName() const override { return QStringLiteral("recording"); }

    std::optional<ResultSet> query(const QString &callText, DbError *error = nullptr) override;
    bool execute(const QString &callText, DbError *error = nullptr) override;
    // Free queries go apart from the call texts (answered by text prefix).
    std::optional<ResultSet> freeQuery(const QString &sql, DbError *error = nullptr) override;
    const QStringList &freeQueries() const { return m_freeQueries; }

    bool beginTransaction() override;
    bool commit() override;
    bool rollback() override;
    bool inTransaction() const override { return m_inTransaction; }
    // "begin", "commit", "rollback" in the order they happened.
    const QStringList &transactionLog() const { return m_transactionLog; }

    void setQueryTimeout(int seconds) override { m_timeout = seconds; }
    int queryTimeout() const override { return m_timeout; }
    void setSessionIdentity(const QString &userId, const QString &station) override
    {
        m_userId = userId;
        m_station = station;
    }
    QString sessionUser() const { return m_userId; }

    static QString procedureName(const QString &callText);

private:
    std::optional<Answer> take(const QString &callText);
    // The scripted answer to a text (an empty result when none is scripted).
    std::optional<ResultSet> answerTo(const QString &text, DbError *error);

    QHash<QString, QList<Answer>> m_answers;
    QHash<QString, std::function<void()>> m_during;
    QStringList m_calls;
    QStringList m_refused;
    QStringList m_freeQueries;
    QStringList m_transactionLog;
    bool m_open = true;
    bool m_inTransaction = false;
    int m_timeout = 1800;
    QString m_userId;
    QString m_station;
};

} // namespace wms::test
