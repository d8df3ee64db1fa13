/*
 * Sends SQL call texts to the working database and turns each outcome into an answer, a message or
 * a log entry. ExecuteSQL and Execute_Command both go through sendCall, which settles scope
 * ownership and the connection before anything reaches the server; Run_Procedure builds on
 * ExecuteSQL and reads the status row. TransactionScope objects form a chain from g_scope, and
 * failures found in the call functions mark that chain so that commit refuses. g_outageReported is
 * shared by the calls and the scopes, and limits a lost connection to one box and one reopening
 * until control returns to the event loop.
 */
#include "core/TypeCodes.h"
#include "core/Executor.h"

#include "core/Database.h"
#include "core/ErrorLog.h"
#include "core/FieldLabels.h"
#include "core/Messages.h"
#include "core/Session.h"
#include "core/SqlDialect.h"
#include "core/SqlValue.h"
#include "core/WaitCursor.h"

#include <QCoreApplication>
#include <QFile>
#include <QImageReader>
#include <QRegularExpression>
#include <QThread>
#include <QTimer>

#include <algorithm>

namespace wms {

namespace {

// The innermost live scope, whatever loop level opened it; current() and heldElsewhere() decide
// whether the running code may use it.
TransactionScope *g_scope = nullptr;
// Set when a lost connection is first met. While it is set, sendCall and the TransactionScope
// constructor leave a closed connection closed, and no second box appears.
bool g_outageReported = false;

// Tells nested event loops apart: a handler run from the application's main loop sees level 1, and
// code run by a dialog's exec() inside that handler sees level 2.
int currentLoopLevel() { return QThread::currentThread()->loopLevel(); }

QString calledFromText(Database *db)
{
    return (db ? db->databaseName() : QString()) + QStringLiteral(".ExecuteSQL : QueryTimeOut ")
           + QString::number(Program().Query_Timeout);
}

void showConnectionLost()
{
    // Without a signed-on user nothing is shown here.
    if (Current_Login()->Signed_On)
        Show_Message(QStringLiteral("Database connection is lost."),
                     QStringLiteral("Please close and restart application."), Msg::Critical);
}

// A lost connection is reported again once the user action that met it has
// ended: control back in the event loop after the held messages are shown.
void reportOutageAgainLater()
{
    // Two steps are needed: the held messages must be out first, and the zero timer then fires
    // only once the event loop runs again, so the remaining calls of the same action still see the
    // flag set. Without an application object there is no loop to wait for, and the flag is
    // cleared directly.
    afterHeldMessages([] {
        if (QCoreApplication *app = QCoreApplication::instance())
            QTimer::singleShot(0, app, [] { g_outageReported = false; });
        else
            g_outageReported = false;
    });
}

// The one message of a user action that met a lost connection. The block goes
// to the error log every time; the box once, and the action's later calls make
// no further reconnect attempt. The action ends when control is back in the
// event loop after the box has been shown.
void reportConnectionLost(Database *db, const QString &sql, const DbError &error)
{
    // Logged before the flag is looked at, so later failures of the same action leave their block
    // although they show no box.
    Write_Error_Log(calledFromText(db), sql, error.number, error.description, error.source);
    if (g_outageReported)
        return;
    // Set before the box is shown, so that calls made while the box is open find the outage
    // already reported.
    g_outageReported = true;
    if (Current_Login()->Signed_On) {
        // An unknown outcome is tested first because it is the one case where "nothing was saved"
        // could be untrue. Inside a scope the open transaction is gone with its connection, so
        // that can be said plainly.
        if (error.outcomeUnknown)
            Show_Message(QStringLiteral("The connection to the database was lost while a change was being saved."),
                         QStringLiteral("It may or may not have been saved: check it before you try again."),
                         Msg::Critical);
        else if (TransactionScope::current())
            Show_Message(QStringLiteral("Database connection is lost."),
                         QStringLiteral("Nothing of this change was saved."), Msg::Critical);
        else
            showConnectionLost();
    }
    reportOutageAgainLater();
}

// A refusal the database raised in the system's own words reaches the user
// as a refusing answer row does: its message (and detail) alone, no call
// text, no question whether to abort, nothing in the error log.
void showRefusal(const QString &sql, const DbError &error)
{
    // The database's words may repeat arguments of the call, so both parts are masked against the
    // call text before they are shown.
    Show_Message(redactErrorText(sql, error.message), redactErrorText(sql, error.detail), Msg::Critical);
}

bool isLost(const DbError &error)
{
    return error.connectionLost || error.outcomeUnknown || error.number == DbError::NotConnected;
}

// NotSent means the scope rules held the call back: callers return without a box and without
// marking a scope as failed. Failed covers a missing database, a connection that could not be used
// and an error from the call; the caller must note and report it.
enum class Sent { Done, Failed, NotSent };

// What ExecuteSQL and Execute_Command share: the scope checks, the connection
// (reopened at most once per user action, never inside a scope), the call.
Sent sendCall(const QString &sql, bool wantRows, std::optional<ResultSet> *rows, DbError *error, Database **used)
{
    *used = workingDatabase();
    // Checked before current(), which answers null for a scope of another loop level: without this
    // test the call would run inside that scope's transaction. It is logged here because callers
    // stay silent on NotSent.
    if (TransactionScope::heldElsewhere()) {
        error->number = DbError::ConnectionBusy;
        error->description = QStringLiteral("The connection is in a transaction of another action; the call was not sent.");
        Write_Error_Log(calledFromText(*used), sql, error->number, error->description);
        return Sent::NotSent;
    }
    if (TransactionScope *scope = TransactionScope::current(); scope && scope->failed())
        return Sent::NotSent; // the scope has failed: nothing more of it goes to the server
    Database *db = *used;
    if (!db)
        return Sent::Failed;
    if (!db->isOpen()) {
        // A connection reopened inside a scope would not carry the transaction's earlier work, so
        // later calls would be saved without it. After a reported outage the call fails at once
        // instead of waiting for another attempt.
        if (g_outageReported || TransactionScope::current()) {
            error->number = DbError::NotConnected;
            error->description = QStringLiteral("The connection to the database is lost.");
            error->connectionLost = true;
            return Sent::Failed;
        }
        if (!db->open(error)) {
            // A failed opening is marked as a lost connection so that isLost() sends it to the
            // single outage message rather than the runtime error box.
            error->connectionLost = true;
            if (error->number == 0)
                error->number = DbError::NotConnected;
            return Sent::Failed;
        }
    }
    // Applied before each call, so a changed setting takes effect on a connection that is already
    // open.
    if (db->queryTimeout() != Program().Query_Timeout)
        db->setQueryTimeout(Program().Query_Timeout);
    if (wantRows) {
        *rows = db->query(sql, error);
        return *rows ? Sent::Done : Sent::Failed;
    }
    return db->execute(sql, error) ? Sent::Done : Sent::Failed;
}

// The tables whose rows take logos. The logo of a row of <table> is stored by
// the procedure <table>_logo_update(key, the picture's bytes as hex text),
// which checks the user's right to the row: the working login writes no table.
struct LogoTable
{
    QString table;
    QString key;
};

// Held inside the function so that the list exists at its first use, even when a table is
// registered during static initialisation. The reference lets registerLogoTable change the list in
// place.
QList<LogoTable> &logoTables()
{
    static QList<LogoTable> tables = {{QStringLiteral("client_master"), QStringLiteral("client")},
                                      {QStringLiteral("company_master"), QStringLiteral("company")}};
    return tables;
}

} // namespace

namespace {
ChangingAnswers g_changingAnswers;

// Counts an answer by its first row: status "0" or "2" is taken, "-1" or "abc" is refused, and no
// answer at all is refused. An answer without rows or without a SQLstatus column, such as a plain
// read, changes neither count.
void countAnswer(const std::optional<ResultSet> &rows)
{
    if (!rows) {
        ++g_changingAnswers.refused;
        return;
    }
    if (rows->rowCount() == 0 || rows->columnIndex(u"SQLstatus") < 0)
        return;
    bool numeric = false;
    const double status = rows->value(0, u"SQLstatus").toString().trimmed().toDouble(&numeric);
    if (numeric && status >= 0)
        ++g_changingAnswers.taken;
    else
        ++g_changingAnswers.refused;
}
} // namespace

ChangingAnswers changingAnswers() { return g_changingAnswers; }

bool connectionOutageReported() { return g_outageReported; }

void resetConnectionOutage() { g_outageReported = false; }

std::optional<ResultSet> ExecuteSQL(const QString &sql, bool noResult)
{
    WaitCursor wait;
    std::optional<ResultSet> rows;
    DbError error;
    Database *db = nullptr;
    const Sent sent = sendCall(sql, !noResult, &rows, &error, &db);
    if (sent == Sent::Done) {
        // A statement run with noResult has no status to judge, so its success is not counted; its
        // failure still counts as refused below.
        if (!noResult)
            countAnswer(rows);
        return noResult ? std::nullopt : rows;
    }
    // The wait cursor must be gone before any box opens, or the user would answer it under a busy
    // cursor.
    wait.release();
    if (sent == Sent::NotSent)
        return std::nullopt;
    // The scope is failed before anything is reported, so no call that follows can be sent as part
    // of a transaction already known to be incomplete.
    TransactionScope::noteFailure();
    countAnswer(std::nullopt);
    // Without a database object there is nothing to name in a log block, so only the box is shown,
    // under the same once-per-action flag.
    if (!db) {
        if (!g_outageReported) {
            g_outageReported = true;
            showConnectionLost();
            reportOutageAgainLater();
        }
        return std::nullopt;
    }
    if (isLost(error)) {
        reportConnectionLost(db, sql, error);
        return std::nullopt;
    }
    if (error.number == DbError::TransactionFailed)
        return std::nullopt; // its first failure has been reported
    if (error.isRefusal())
        showRefusal(sql, error);
    else
        Log_Runtime_Error(calledFromText(db), sql, error.number, error.description, error.source);
    return std::nullopt;
}

void Execute_Command(const QString &sql)
{
    // Tested up front because the reporting below uses db; here a missing database fails the scope
    // and shows nothing.
    if (!workingDatabase()) {
        TransactionScope::noteFailure();
        return;
    }
    WaitCursor wait;
    std::optional<ResultSet> rows;
    DbError error;
    Database *db = nullptr;
    const Sent sent = sendCall(sql, false, &rows, &error, &db);
    if (sent == Sent::Done)
        return;
    wait.release();
    if (sent == Sent::NotSent)
        return;
    TransactionScope::noteFailure();
    if (isLost(error)) {
        reportConnectionLost(db, sql, error);
        return;
    }
    if (error.number == DbError::TransactionFailed)
        return;
    if (error.isRefusal()) {
        showRefusal(sql, error);
        return;
    }
    const QString text = redactErrorText(sql, error.description) + QStringLiteral(" (Msg ID: ")
                         + QString::number(error.number) + QStringLiteral(")\n\n") + redactCallText(sql)
                         + QStringLiteral("\n\nDatabase: ") + db->databaseName();
    Messages().showBox(Msg::OkOnly, Program().App_Title, text);
}

namespace {

// Translate records the labels it misses by a call of this executor (the
// labels sit below it: core/FieldLabels.h).
void recordMissingLabel(const QString &language, const QString &text)
{
    Execute_Command(Procedure_Call_Text(QStringLiteral("update_missing_label"))
                        .arg(language, TypeCode::C)
                        .arg(text, TypeCode::C));
}

// The initialiser exists for its side effect: it registers the recorder during static
// initialisation, and the comma expression then yields true.
[[maybe_unused]] const bool g_missingLabelsRecorded = (recordMissingLabelsBy(&recordMissingLabel), true);

} // namespace

namespace {
// The status as a whole number; a status with a fraction reads as its whole
// part, anything else is no number.
std::optional<int> statusNumber(const ResultSet &rows)
{
    // Whole numbers are read directly; "1.7" fails toInt, is read as a double and gives 1; "ok"
    // gives no number, which of() turns into -1.
    const QString status = rows.value(0, u"SQLstatus").toString().trimmed();
    bool numeric = false;
    const int whole = status.toInt(&numeric);
    if (numeric)
        return whole;
    const double d = status.toDouble(&numeric);
    return numeric ? std::optional<int>(int(d)) : std::nullopt;
}

bool statusIsNumber(const ResultSet &rows)
{
    return statusNumber(rows).has_value();
}
} // namespace

Result_Protocol Result_Protocol::of(const std::optional<ResultSet> &answer)
{
    Result_Protocol protocol;
    // Three outcomes stay distinct: no answer sets failed, an answer without rows leaves failed
    // and answered both false, and a row sets answered. SQLstatus keeps its default of -1 in the
    // first two.
    protocol.failed = !answer;
    if (!answer || answer->rowCount() == 0)
        return protocol;
    protocol.answered = true;
    protocol.rows = *answer;
    protocol.SQLstatus = statusNumber(*answer).value_or(-1);
    protocol.sqlmsg = answer->text(0, u"sqlmsg");
    protocol.sqlmsg2 = answer->text(0, u"sqlmsg2");
    return protocol;
}

void Result_Protocol::show(bool warningIsDone) const
{
    if (answered)
        Show_Message(sqlmsg, sqlmsg2, done(warningIsDone) ? Msg::Information : Msg::Critical);
}

bool Run_Procedure(const QString &sql, bool quiet, Result_Protocol *answer)
{
    if (sql.trimmed().isEmpty()) {
        Show_Message(QStringLiteral("SQL String not defined"), QStringLiteral("Call terminbated"), Msg::Critical);
        return false;
    }
    const std::optional<ResultSet> rows = ExecuteSQL(sql);
    if (!rows || rows->isEmpty()) {
        // An empty answer is a success to ExecuteSQL, so the scope has to be failed here; a
        // missing answer has already been dealt with there.
        if (rows)
            TransactionScope::noteFailure();
        if (answer)
            *answer = Result_Protocol::of(rows); // (failed: said by ExecuteSQL)
        return false;
    }
    Result_Protocol protocol = Result_Protocol::of(rows);
    const bool numeric = statusIsNumber(*rows);
    if (answer)
        *answer = protocol;
    // A row whose status cannot be read counts as a failure. No message is shown here, but the
    // caller's answer holds the row, with SQLstatus -1.
    if (!numeric) {
        TransactionScope::noteFailure();
        return false;
    }
    // A status above 0 is shown as critical, even when quiet, yet still returns true and leaves
    // the scope intact: 0 informs, 2 warns and goes on, -1 stops and fails the scope.
    if (!quiet)
        Show_Message(protocol.sqlmsg, protocol.sqlmsg2, protocol.SQLstatus == 0 ? Msg::Information : Msg::Critical);
    else if (protocol.SQLstatus != 0)
        Show_Message(protocol.sqlmsg, protocol.sqlmsg2, Msg::Critical);
    if (protocol.SQLstatus < 0) {
        TransactionScope::noteFailure();
        return false;
    }
    return true;
}

bool Check_Procedure_Valid(const QString &name)
{
    const auto rows = ExecuteSQL(QStringLiteral("validate_procedure ") + SQL_Value(name, TypeCode::C));
    if (!rows || rows->isEmpty())
        return false;
    bool ok = false;
    // Stricter than statusNumber: only a whole number equal to 0 passes, so "0.5" or an empty text
    // means not valid.
    const int status = rows->text(0, u"SQLstatus").toInt(&ok);
    return ok && status == 0;
}

void Write_Application_Log(const QString &source, const QString &message)
{
    // The entry travels on the working connection, so inside a scope it is rolled back with the
    // rest, and it is not sent at all once the scope has failed.
    Execute_Command(Procedure_Call_Text(QStringLiteral("ins_application_log"))
                        .arg(QStringLiteral("DEBUG"), TypeCode::C)
                        .arg(-1, TypeCode::N)
                        .arg(source, TypeCode::C)
                        .arg(message, TypeCode::C));
}

void registerLogoTable(const QString &table, const QString &keyColumn)
{
    // The table name later becomes part of a procedure name without quoting, so only plain
    // lower-case identifiers are accepted; other names are ignored without a message.
    static const QRegularExpression ident(QStringLiteral("^[a-z_][a-z0-9_]*$"));
    const QString t = table.trimmed().toLower();
    const QString k = keyColumn.trimmed().toLower();
    if (!ident.match(t).hasMatch() || !ident.match(k).hasMatch())
        return;
    // A table has one key column: registering it again replaces the key instead of adding a second
    // entry.
    for (LogoTable &l : logoTables())
        if (l.table == t) {
            l.key = k;
            return;
        }
    logoTables().append({t, k});
}

bool Save_Logo_Picture(const QString &file, const QString &selectSql)
{
    QImageReader reader(file);
    if (!QFile::exists(file) || !reader.canRead()) {
        Messages().showBox(Msg::OkOnly, QStringLiteral("Oops!"), QStringLiteral("Invalid Picture File!"));
        return false;
    }
    // The selection names one row of a table that takes logos; the bytes go
    // to that table's procedure (its refusal is shown).
    using Token = CallTextDialect::Token;
    QList<Token> tokens;
    if (!CallTextDialect::tokenize(selectSql, &tokens, nullptr))
        return false;
    auto word = [&](qsizetype i, const char *w) {
        return i < tokens.size() && tokens.at(i).kind == Token::Word
               && tokens.at(i).text.compare(QLatin1String(w), Qt::CaseInsensitive) == 0;
    };
    // The selection is parsed, not run. Exactly eight tokens fit, as in select * from
    // client_master where client = 'A1': token 3 is the table, 5 the key column and 7 the value. A
    // further condition adds tokens and is turned down.
    if (tokens.size() != 8 || !word(0, "select") || tokens.at(1).text != u"*" || !word(2, "from")
        || tokens.at(3).kind != Token::Word || !word(4, "where") || tokens.at(5).kind != Token::Word
        || tokens.at(6).text != u"=" || (tokens.at(7).kind != Token::Text && tokens.at(7).kind != Token::Number))
        return false;
    const QString table = tokens.at(3).text.toLower();
    const QString key = tokens.at(5).text.toLower();
    bool known = false;
    for (const LogoTable &l : std::as_const(logoTables()))
        known = known || (l.table == table && l.key == key);
    // Both table and key column must match one registered entry, since the table name goes
    // straight into the call text below.
    if (!known)
        return false;

    QFile in(file);
    if (!in.open(QIODevice::ReadOnly))
        return false;
    static constexpr qint64 MaxLogoBytes = 16 * 1024 * 1024;
    // Checked before reading, because hex doubles the size: a picture at the limit of 16,777,216
    // bytes becomes 33,554,432 characters of call text.
    if (in.size() > MaxLogoBytes)
        return false;
    const QByteArray bytes = in.readAll();

    const QString call = QStringLiteral("exec ") + table + QStringLiteral("_logo_update ")
                         + SQL_Value(tokens.at(7).text, TypeCode::C)
                         + QStringLiteral(", ") + SQL_Value(QString::fromLatin1(bytes.toHex()), TypeCode::C);
    Result_Protocol answer;
    // Asks for more than Run_Procedure does: a status of 1 makes that return true, but the logo
    // counts as stored only with status 0.
    return Run_Procedure(call, true, &answer) && answer.SQLstatus == 0;
}

TransactionScope::TransactionScope()
    : m_previous(g_scope)
    , m_loopLevel(currentLoopLevel())
{
    // Becomes current even when it joins or fails, so that its own calls are judged by its state;
    // the destructor puts the previous scope back.
    g_scope = this;
    if (m_previous && m_previous->m_loopLevel == m_loopLevel) {
        m_outer = m_previous; // joins the scope around it
        return;
    }
    if (m_previous) {
        // Opened by a nested event loop while another scope holds the
        // connection: it can have no transaction of its own.
        m_failed = true;
        return;
    }
    Database *db = workingDatabase();
    // The only opening a scope gets, made before the transaction begins; sendCall does not reopen
    // while the scope is current.
    if (db && !db->isOpen() && !g_outageReported)
        db->open();
    if (db && db->isOpen() && db->queryTimeout() != Program().Query_Timeout)
        db->setQueryTimeout(Program().Query_Timeout);
    m_began = db && db->isOpen() && db->beginTransaction();
    // A scope that could not begin is failed from the start, so its calls are held back instead of
    // running one by one outside a transaction.
    if (!m_began) {
        m_failed = true;
        return;
    }
    // Only the scope that began the transaction holds messages, which keeps each hold paired with
    // one release in finish().
    holdMessages();
    m_holdsMessages = true;
}

TransactionScope::~TransactionScope()
{
    if (!m_done) {
        if (m_outer)
            m_outer->m_failed = true; // abandoned work: the outer scope must not commit it
        else
            rollback();
    }
    // Scopes must end in the reverse order of their opening, as local objects do, or g_scope would
    // point to a scope already destroyed.
    g_scope = m_previous;
}

bool TransactionScope::ownedHere() const { return m_loopLevel == currentLoopLevel(); }

TransactionScope *TransactionScope::current()
{
    return g_scope && g_scope->ownedHere() ? g_scope : nullptr;
}

bool TransactionScope::heldElsewhere() { return g_scope && !g_scope->ownedHere(); }

bool TransactionScope::isActive() const
{
    // A joined scope has no transaction of its own, so the question passes to the outermost one.
    return m_outer ? m_outer->isActive() : (m_began && !m_done);
}

bool TransactionScope::failed() const
{
    // Failure is read up the chain: a joined scope is failed as soon as a scope around it is, even
    // if its own calls went well.
    for (const TransactionScope *s = this; s; s = s->m_outer)
        if (s->m_failed)
            return true;
    return false;
}

void TransactionScope::finish()
{
    if (m_holdsMessages) {
        m_holdsMessages = false;
        releaseMessages();
    }
}

bool TransactionScope::commit()
{
    if (m_done)
        return false;
    if (m_outer) {
        // A joined scope commits nothing on the server. It only marks itself done, so its
        // destructor does not fail the outer scope, and its true answer means only that nothing
        // has failed so far.
        m_done = true;
        if (m_failed)
            m_outer->m_failed = true;
        return !failed();
    }
    if (!m_began || m_failed) {
        rollback();
        return false;
    }
    m_done = true;
    Database *db = workingDatabase();
    const bool committed = db && db->commit();
    if (!committed)
        m_failed = true;
    // Held messages are released before the failure is reported, so that the report is not held
    // back by this scope itself.
    finish();
    if (!committed && db) {
        DbError error;
        error.number = -1;
        error.description = QStringLiteral("The transaction could not be committed.");
        error.source = QStringLiteral("commit");
        // A commit whose reply was lost may have taken effect, so it goes the lost-connection way
        // with the "may or may not have been saved" text; a commit refused on a live connection is
        // only logged.
        error.outcomeUnknown = db->commitOutcomeUnknown();
        error.connectionLost = error.outcomeUnknown || !db->isOpen();
        if (error.connectionLost)
            reportConnectionLost(db, QStringLiteral("commit"), error);
        else
            Write_Error_Log(calledFromText(db), QStringLiteral("commit"), error.number, error.description, error.source);
    }
    return committed;
}

void TransactionScope::rollback()
{
    if (m_done)
        return;
    m_done = true;
    // A joined scope cannot undo its part alone: it fails the outer scope, whose commit() then
    // rolls the whole transaction back.
    if (m_outer) {
        m_outer->m_failed = true;
        return;
    }
    m_failed = true;
    if (m_began)
        if (Database *db = workingDatabase())
            db->rollback();
    finish();
}

void TransactionScope::noteFailure()
{
    // Starts at current(), so a failure met in a nested event loop finds no scope there and leaves
    // the one opened outside it unharmed.
    TransactionScope *s = current();
    for (; s; s = s->m_outer)
        s->m_failed = true;
}

Result_Protocol answerOfRow(const ResultSet &rows, int row)
{
    // Result_Protocol::of reads row 0 only, so the wanted row is copied into a one-row set with
    // the same columns.
    QVariantList cells;
    for (int c = 0; c < rows.columnCount(); ++c)
        cells << rows.value(row, c);
    return Result_Protocol::of(ResultSet::fromRows(rows.columns(), {cells}));
}

} // namespace wms
