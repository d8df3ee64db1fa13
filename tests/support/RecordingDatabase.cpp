/*
 * Stands in for a database by logging texts and handing out scripted answers. query() checks the
 * dialect, then the connection, logs the text, runs a pending action and ends in answerTo(), where
 * take() picks the answer. execute() follows the same path, while freeQuery() goes straight to
 * answerTo() and keeps its own log. Script keys are trimmed and lowercased when stored, and the
 * lookups rely on that. Transactions are a flag and a log, with no effect on the answers.
 */
#include "support/RecordingDatabase.h"

#include "core/SqlDialect.h"

namespace wms::test {

QString RecordingDatabase::procedureName(const QString &callText)
{
    const auto translated = CallTextDialect::translate(callText);
    return translated.name;
}

void RecordingDatabase::answer(const QString &key, const ResultSet &rows)
{
    // Appends even behind an answer that has been standing: with B left alone, adding C gives B
    // once more, then C from there on.
    m_answers[key.trimmed().toLower()].append({rows, {}});
}

void RecordingDatabase::answer(const QString &key, const QStringList &columns, const QList<QVariantList> &rows)
{
    answer(key, ResultSet::fromRows(columns, rows));
}

void RecordingDatabase::fail(const QString &key, const DbError &error)
{
    m_answers[key.trimmed().toLower()].append({{}, error});
}

void RecordingDatabase::duringNextCall(const QString &procedure, std::function<void()> action)
{
    m_during.insert(procedure.trimmed().toLower(), std::move(action));
}

void RecordingDatabase::answerStatus(const QString &procedure, int status, const QString &msg, const QString &msg2)
{
    answer(procedure, {QStringLiteral("SQLstatus"), QStringLiteral("sqlmsg"), QStringLiteral("sqlmsg2")},
           {{status, msg, msg2}});
}

QStringList RecordingDatabase::callsTo(const QString &procedure) const
{
    QStringList out;
    for (const QString &call : m_calls)
        if (procedureName(call) == procedure.toLower())
            out << call;
    return out;
}

std::optional<RecordingDatabase::Answer> RecordingDatabase::take(const QString &callText)
{
    const QString name = procedureName(callText);
    auto it = m_answers.find(name);
    if (name.isEmpty() || it == m_answers.end()) {
        const QString lowered = callText.trimmed().toLower();
        it = m_answers.end();
        // The hash has no order, so the longest matching key wins: for "SELECT a FROM t" the key
        // "select a" beats "select".
        for (auto i = m_answers.begin(); i != m_answers.end(); ++i)
            if (lowered.startsWith(i.key()) && (it == m_answers.end() || i.key().size() > it.key().size()))
                it = i;
    }
    if (it == m_answers.end() || it->isEmpty())
        return std::nullopt;
    if (it->size() > 1)
        return it->takeFirst();
    return it->first();
}

std::optional<ResultSet> RecordingDatabase::query(const QString &callText, DbError *error)
{
    const auto translated = CallTextDialect::translate(callText);
    if (!translated.ok) {
        // A refused text goes to m_refused and not to m_calls, even while the connection is
        // closed.
        m_refused << callText;
        if (error) {
            error->number = DbError::RefusedCallText;
            error->description = translated.reason;
        }
        return std::nullopt;
    }
    if (!m_open) {
        if (error) {
            error->number = DbError::NotConnected;
            error->description = QStringLiteral("not connected");
        }
        return std::nullopt;
    }
    m_calls << callText;
    if (const auto during = m_during.find(procedureName(callText)); during != m_during.end()) {
        // Moved out and erased before it runs, because the action may itself call query() or
        // register another action, which could repeat it or invalidate the iterator.
        const std::function<void()> action = std::move(during.value());
        m_during.erase(during);
        action();
    }
    // Looked up after the action, so an answer the action scripts can serve this very call.
    return answerTo(callText, error);
}

std::optional<ResultSet> RecordingDatabase::answerTo(const QString &text, DbError *error)
{
    const auto answer = take(text);
    // An unscripted text succeeds with an empty result, so execute() gives true for it.
    if (!answer)
        return ResultSet();
    if (answer->error.isSet()) {
        if (error)
            *error = answer->error;
        return std::nullopt;
    }
    ResultSet rows = answer->rows;
    rows.moveFirst();
    return rows;
}

bool RecordingDatabase::execute(const QString &callText, DbError *error)
{
    return query(callText, error).has_value();
}

std::optional<ResultSet> RecordingDatabase::freeQuery(const QString &sql, DbError *error)
{
    m_freeQueries << sql;
    return answerTo(sql, error);
}

bool RecordingDatabase::beginTransaction()
{
    if (m_inTransaction)
        return false;
    m_inTransaction = true;
    m_transactionLog << QStringLiteral("begin");
    return true;
}

bool RecordingDatabase::commit()
{
    if (!m_inTransaction)
        return false;
    m_inTransaction = false;
    m_transactionLog << QStringLiteral("commit");
    return true;
}

bool RecordingDatabase::rollback()
{
    if (!m_inTransaction)
        return false;
    m_inTransaction = false;
    m_transactionLog << QStringLiteral("rollback");
    return true;
}

} // namespace wms::test
