#pragma once

#include "core/Redaction.h"
#include "core/ResultSet.h"
#include "core/SecretProcedures.h"

#include <QString>

#include <optional>

namespace wms {

// Runs a call text on the working connection (opened when closed) with the
// configured time-out and the wait cursor. With noResult the text runs as a
// statement and nothing is answered. A driver error is written to the error log
// and answers nothing; a refusal the database raised in the system's own words
// (DbError::isRefusal) is shown as a plain message instead, as a refusing
// answer row is, and answers nothing too. A lost connection is the database's to mend (a read is
// sent again on a new connection, a changing call only when it cannot have
// reached the server); what it cannot mend gives one message per user action
// and at most one reconnect attempt. Inside a transaction scope, a call of a
// scope that has failed is not sent, and a call from a nested event loop while
// a scope holds the connection is refused.
std::optional<ResultSet> ExecuteSQL(const QString &sql, bool noResult = false);

// Runs a call text whose answer nobody reads; a driver error is shown in a
// plain box (a refusal of the database's, its message only) and the caller goes on.
void Execute_Command(const QString &sql);

// The lost-connection message has been shown in this user action: later calls
// fail without another box or reconnect attempt. The event loop ends the
// action; resetConnectionOutage() ends it at once (tests, start-up).
bool connectionOutageReported();
void resetConnectionOutage();

// The row every changing procedure answers ("SQLstatus", sqlmsg, sqlmsg2)
// and the further columns some procedures add: the one answer type of a
// changing call. Run_Procedure fills it; a screen that runs the call itself
// (ExecuteSQL) reads its answer with of().
struct Result_Protocol
{
    bool answered = false; // a row came back
    // The call itself failed (ExecuteSQL answered nothing): ExecuteSQL has
    // said so already (a refusal of the database's in its own words, an error
    // logged and shown). The caller says nothing more about it; a call that
    // answered no row (not failed, not answered) is the caller's to tell.
    bool failed = false;
    int SQLstatus = -1;    // -1 without a row, or when the status is not a number
    QString sqlmsg;
    QString sqlmsg2;
    ResultSet rows; // the whole answer, for the further columns some procedures add

    static Result_Protocol of(const std::optional<ResultSet> &answer);

    // Status 0, or (warningIsDone) any status not below 0.
    bool done(bool warningIsDone = false) const
    {
        return answered && (warningIsDone ? SQLstatus >= 0 : SQLstatus == 0);
    }
    // A further column of the answer row (empty when the answer lacks it).
    QString text(QStringView column, int row = 0) const { return cellText(rows, column, row); }
    // Shows the messages: information when done, critical otherwise; nothing
    // without an answer row.
    void show(bool warningIsDone = false) const;
};

// The answers of calls with a status ("SQLstatus") this run has had: taken
// (a status of 0 or more) and refused (a status below 0, or a call that
// failed). A command compares them before and after it runs (FormBase: a
// save the database took).
struct ChangingAnswers
{
    quint64 taken = 0;
    quint64 refused = 0;
};
ChangingAnswers changingAnswers();

// Runs a changing call and shows its messages (quiet: only for a non-zero
// status). True when a row came back with SQLstatus 0 or more.
bool Run_Procedure(const QString &sql, bool quiet = false, Result_Protocol *answer = nullptr);

// True when the name is one of our procedures ("validate_procedure").
bool Check_Procedure_Valid(const QString &name);

void Write_Application_Log(const QString &source, const QString &message);

// Stores a picture file in the "logo" column of the row that selectSql names
// ("select * from <table>  where <key> = <literal>", for the tables that take
// logos). Refuses a file that is not a picture.
bool Save_Logo_Picture(const QString &file, const QString &selectSql);
// Lets another table take logos through Save_Logo_Picture.
void registerLogoTable(const QString &table, const QString &keyColumn);

// Runs the calls made while it lives in one transaction on the working
// connection. A call that fails inside (a driver error, a lost connection, a
// refused text, a negative SQLstatus from Run_Procedure) fails the scope for
// good: its later calls are not sent, nothing is reopened or retried inside it,
// and commit() answers false and keeps nothing. Destroyed without a commit, it
// rolls back. A scope opened inside another by the same code joins it: the
// outer one commits. The scope belongs to the event-loop level that opened it:
// code run by a nested event loop meanwhile neither joins nor fails it, and its
// calls are refused (the connection is in the scope's transaction). Boxes that
// only inform, raised while the transaction is open, are shown after it ends.
class TransactionScope
{
public:
    TransactionScope();
    ~TransactionScope();
    TransactionScope(const TransactionScope &) = delete;
    TransactionScope &operator=(const TransactionScope &) = delete;

    bool isActive() const;
    // True once anything inside has failed (itself or the scope it joined).
    bool failed() const;
    bool commit();
    void rollback();

    // Marks the innermost open scope (and those around it) as failed; a
    // failure in a nested event loop does not touch a scope opened outside it.
    static void noteFailure();
    // The scope that the running code's calls belong to, if any.
    static TransactionScope *current();
    // True while a scope opened at another event-loop level holds the connection.
    static bool heldElsewhere();

private:
    bool ownedHere() const;
    void finish();

    TransactionScope *m_previous = nullptr; // the scope that was current before this one
    TransactionScope *m_outer = nullptr;    // the scope this one joined
    int m_loopLevel = 0;
    bool m_began = false;
    bool m_done = false;
    bool m_failed = false;
    bool m_holdsMessages = false;
};

// One row of an answer of one row per document (or location), read as the
// call answer it is.
Result_Protocol answerOfRow(const ResultSet &rows, int row);

} // namespace wms
