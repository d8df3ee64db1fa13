#pragma once

#include "core/ResultSet.h"

#include <QString>

#include <optional>

namespace wms {

// Runs a call text on the working connection (opened when closed) with the
// configured time-out and the wait cursor. A lost connection is retried up to
// three times; any other failure is written to the error log and answers
// nothing. With noResult the text runs as a statement and nothing is answered.
std::optional<ResultSet> ExecuteSQL(const QString &sql, bool noResult = false);

// Runs a call text whose answer nobody reads; a driver error is shown in a
// plain box and the caller goes on.
void Execute_Command(const QString &sql);

// The row every changing procedure answers.
struct Result_Protocol
{
    int SQLstatus = 0;
    QString sqlmsg;
    QString sqlmsg2;
    ResultSet rows; // the whole answer, for the further columns some procedures add
};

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

// A call text fit for a log or a message: the arguments of sign-on, password
// and authorisation calls are replaced by "***".
QString redactCallText(const QString &sql);
// Adds a procedure whose arguments are never logged or shown.
void registerSecretProcedure(const QString &name);

// Runs the calls made while it lives in one transaction on the working
// connection. commit() refuses (and rolls back) when any call inside failed:
// a driver error, a refused text, or a negative SQLstatus from Run_Procedure.
// Destroyed without a commit, it rolls back. A scope opened inside another
// joins it: the outer one commits.
class TransactionScope
{
public:
    TransactionScope();
    ~TransactionScope();
    TransactionScope(const TransactionScope &) = delete;
    TransactionScope &operator=(const TransactionScope &) = delete;

    bool isActive() const;
    bool failed() const { return m_failed; }
    bool commit();
    void rollback();

    // Marks the innermost open scope (and those around it) as failed.
    static void noteFailure();

private:
    TransactionScope *m_outer = nullptr;
    bool m_began = false;
    bool m_done = false;
    bool m_failed = false;
};

} // namespace wms
