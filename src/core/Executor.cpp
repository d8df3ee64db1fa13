#include "core/TypeCodes.h"
#include "core/Executor.h"

#include "core/Database.h"
#include "core/ErrorLog.h"
#include "core/Messages.h"
#include "core/Session.h"
#include "core/SqlDialect.h"
#include "core/SqlValue.h"
#include "core/WaitCursor.h"

#include <QApplication>
#include <QFile>
#include <QImageReader>
#include <QMutex>
#include <QMutexLocker>
#include <QRegularExpression>
#include <QSet>

namespace wms {

namespace {

TransactionScope *g_scope = nullptr;

void showConnectionLost()
{
    if (Current_Login()->Signed_On)
        Show_Message(QStringLiteral("Database connection is lost."),
                     QStringLiteral("Please close and restart application."), Msg::Critical);
}

// Opens the working connection when it is closed; the time-out follows the setting.
Database *readyDatabase()
{
    Database *db = workingDatabase();
    if (!db)
        return nullptr;
    if (!db->isOpen() && !db->open())
        return nullptr;
    if (db->queryTimeout() != Program().Query_Timeout)
        db->setQueryTimeout(Program().Query_Timeout);
    return db;
}

QMutex &secretMutex()
{
    static QMutex m;
    return m;
}

QSet<QString> &secretProcedures()
{
    static QSet<QString> names = {QStringLiteral("authorisation_checks")};
    return names;
}

// Sign-on, password and authorisation calls carry secrets in their arguments.
bool isSecretProcedure(const QString &name)
{
    static const QRegularExpression words(
        QStringLiteral("log_?[io]n|sign_?on|passw|pswd|password|authori[sz]|valid_user|credential"));
    if (words.match(name).hasMatch())
        return true;
    QMutexLocker lock(&secretMutex());
    return secretProcedures().contains(name);
}

struct LogoTable
{
    QString table;
    QString key;
};

QList<LogoTable> &logoTables()
{
    static QList<LogoTable> tables = {{QStringLiteral("client_master"), QStringLiteral("client")},
                                      {QStringLiteral("company_master"), QStringLiteral("company")}};
    return tables;
}

} // namespace

QString redactCallText(const QString &sql)
{
    QList<CallTextDialect::Token> tokens;
    QString reason;
    using Token = CallTextDialect::Token;
    const bool parsed = CallTextDialect::tokenize(sql, &tokens, &reason);
    if (parsed) {
        qsizetype i = 0;
        if (!tokens.isEmpty() && tokens.at(0).kind == Token::Word
            && (tokens.at(0).text.compare(QLatin1String("exec"), Qt::CaseInsensitive) == 0
                || tokens.at(0).text.compare(QLatin1String("execute"), Qt::CaseInsensitive) == 0))
            i = 1;
        if (i >= tokens.size() || tokens.at(i).kind != Token::Word)
            return sql;
        if (!isSecretProcedure(tokens.at(i).text.toLower()))
            return sql;
        // Keep the text up to the name; each argument becomes "***".
        const qsizetype nameAt = sql.indexOf(tokens.at(i).text, 0, Qt::CaseInsensitive);
        const QString head = sql.left(nameAt + tokens.at(i).text.size());
        // One "***" per argument, so that a redacted text reads the same when redacted again.
        qsizetype count = 0;
        if (i + 1 < tokens.size()) {
            count = 1;
            for (qsizetype k = i + 1; k < tokens.size(); ++k)
                count += tokens.at(k).kind == Token::Comma ? 1 : 0;
        }
        QStringList args;
        for (qsizetype k = 0; k < count; ++k)
            args << QStringLiteral("***");
        return args.isEmpty() ? head : head + u' ' + args.join(QStringLiteral(", "));
    }
    // A text the dialect cannot read: keep only the words before the first literal.
    static const QRegularExpression lead(QStringLiteral("^\\s*(?:exec(?:ute)?\\s+)?([A-Za-z_][A-Za-z0-9_.]*)"));
    const auto m = lead.match(sql);
    if (m.hasMatch() && isSecretProcedure(m.captured(1).toLower()))
        return m.captured(0) + QStringLiteral(" ***");
    static const QRegularExpression anySecret(QStringLiteral("passw|pswd|password"), QRegularExpression::CaseInsensitiveOption);
    if (anySecret.match(sql).hasMatch())
        return (m.hasMatch() ? m.captured(0) : QString()) + QStringLiteral(" ***");
    return sql;
}

void registerSecretProcedure(const QString &name)
{
    QMutexLocker lock(&secretMutex());
    secretProcedures().insert(name.trimmed().toLower());
}

std::optional<ResultSet> ExecuteSQL(const QString &sql, bool noResult)
{
    WaitCursor wait;
    Database *db = readyDatabase();
    if (!db) {
        wait.release();
        TransactionScope::noteFailure();
        showConnectionLost();
        return std::nullopt;
    }
    DbError error;
    for (int retry = 0;; ++retry) {
        error = DbError();
        if (noResult) {
            if (db->execute(sql, &error))
                return std::nullopt;
        } else if (auto rows = db->query(sql, &error)) {
            return rows;
        }
        // A dropped connection is tried again, but never in the middle of a
        // transaction: the first half of it died with the connection.
        if (!error.connectionLost || retry >= 3 || db->inTransaction() || g_scope)
            break;
        if (!db->isOpen() && !db->open())
            continue;
    }
    wait.release();
    TransactionScope::noteFailure();
    Log_Runtime_Error(db->databaseName() + QStringLiteral(".ExecuteSQL : QueryTimeOut ")
                          + QString::number(Program().Query_Timeout),
                      redactCallText(sql), error.number, error.description, error.source);
    return std::nullopt;
}

void Execute_Command(const QString &sql)
{
    Database *db = workingDatabase();
    if (!db) {
        TransactionScope::noteFailure();
        return;
    }
    WaitCursor wait;
    if (!readyDatabase()) {
        wait.release();
        TransactionScope::noteFailure();
        showConnectionLost();
        return;
    }
    DbError error;
    if (db->execute(sql, &error))
        return;
    wait.release();
    TransactionScope::noteFailure();
    const QString text = error.description + QStringLiteral(" (Msg ID: ") + QString::number(error.number)
                         + QStringLiteral(")\n\n") + redactCallText(sql) + QStringLiteral("\n\nDatabase: ")
                         + db->databaseName();
    Messages().showBox(Msg::OkOnly, Program().App_Title, text);
}

bool Run_Procedure(const QString &sql, bool quiet, Result_Protocol *answer)
{
    if (sql.trimmed().isEmpty()) {
        Show_Message(QStringLiteral("SQL String not defined"), QStringLiteral("Call terminbated"), Msg::Critical);
        return false;
    }
    const std::optional<ResultSet> rows = ExecuteSQL(sql);
    if (!rows || rows->isEmpty()) {
        if (rows)
            TransactionScope::noteFailure();
        return false;
    }
    Result_Protocol protocol;
    protocol.rows = *rows;
    const QVariant status = rows->value(0, u"SQLstatus");
    bool numeric = false;
    protocol.SQLstatus = status.toString().trimmed().toInt(&numeric);
    if (!numeric) {
        // A status that is not a whole number: read its value, else count it as a refusal.
        const double d = status.toString().trimmed().toDouble(&numeric);
        protocol.SQLstatus = numeric ? int(d) : -1;
    }
    protocol.sqlmsg = rows->text(0, u"sqlmsg");
    protocol.sqlmsg2 = rows->text(0, u"sqlmsg2");
    if (answer)
        *answer = protocol;
    if (!numeric) {
        TransactionScope::noteFailure();
        return false;
    }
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
    const int status = rows->text(0, u"SQLstatus").toInt(&ok);
    return ok && status == 0;
}

void Write_Application_Log(const QString &source, const QString &message)
{
    Execute_Command(Procedure_Call_Text(QStringLiteral("ins_application_log"))
                        .arg(QStringLiteral("DEBUG"), TypeCode::C)
                        .arg(-1, TypeCode::N)
                        .arg(source, TypeCode::C)
                        .arg(message, TypeCode::C));
}

void registerLogoTable(const QString &table, const QString &keyColumn)
{
    static const QRegularExpression ident(QStringLiteral("^[a-z_][a-z0-9_]*$"));
    const QString t = table.trimmed().toLower();
    const QString k = keyColumn.trimmed().toLower();
    if (!ident.match(t).hasMatch() || !ident.match(k).hasMatch())
        return;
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
    // into its "logo" column by a statement of that one shape.
    using Token = CallTextDialect::Token;
    QList<Token> tokens;
    if (!CallTextDialect::tokenize(selectSql, &tokens, nullptr))
        return false;
    auto word = [&](qsizetype i, const char *w) {
        return i < tokens.size() && tokens.at(i).kind == Token::Word
               && tokens.at(i).text.compare(QLatin1String(w), Qt::CaseInsensitive) == 0;
    };
    if (tokens.size() != 8 || !word(0, "select") || tokens.at(1).text != u"*" || !word(2, "from")
        || tokens.at(3).kind != Token::Word || !word(4, "where") || tokens.at(5).kind != Token::Word
        || tokens.at(6).text != u"=" || !tokens.at(7).isLiteral())
        return false;
    const QString table = tokens.at(3).text.toLower();
    const QString key = tokens.at(5).text.toLower();
    bool known = false;
    for (const LogoTable &l : std::as_const(logoTables()))
        known = known || (l.table == table && l.key == key);
    if (!known)
        return false;

    QFile in(file);
    if (!in.open(QIODevice::ReadOnly))
        return false;
    static constexpr qint64 MaxLogoBytes = 16 * 1024 * 1024;
    if (in.size() > MaxLogoBytes)
        return false;
    const QByteArray bytes = in.readAll();

    const QString tsql = QStringLiteral("update %1 set logo = ? where %2 = ?").arg(table, key);
    CallTextDialect::registerStatement(
        tsql, QStringLiteral("update %1 set logo = decode($1, 'hex') where %2 = $2 returning 1 as updated").arg(table, key));
    const QString keyLiteral = CallTextDialect::postgresLiteral(tokens.at(7));
    const QString call = QStringLiteral("update %1 set logo = '%2' where %3 = %4")
                             .arg(table, QString::fromLatin1(bytes.toHex()), key, keyLiteral);
    const auto rows = ExecuteSQL(call);
    return rows && !rows->isEmpty();
}

TransactionScope::TransactionScope()
    : m_outer(g_scope)
{
    g_scope = this;
    if (m_outer)
        return; // joins the scope around it
    Database *db = readyDatabase();
    m_began = db && db->beginTransaction();
    if (!m_began)
        m_failed = true;
}

TransactionScope::~TransactionScope()
{
    if (!m_done) {
        if (m_outer)
            m_outer->m_failed = true; // abandoned work: the outer scope must not commit it
        else
            rollback();
    }
    g_scope = m_outer;
}

bool TransactionScope::isActive() const
{
    return m_outer ? m_outer->isActive() : (m_began && !m_done);
}

bool TransactionScope::commit()
{
    if (m_done)
        return false;
    if (m_outer) {
        m_done = true;
        return !m_failed;
    }
    if (!m_began || m_failed) {
        rollback();
        return false;
    }
    m_done = true;
    Database *db = workingDatabase();
    return db && db->commit();
}

void TransactionScope::rollback()
{
    if (m_done)
        return;
    m_done = true;
    if (m_outer) {
        m_outer->m_failed = true;
        return;
    }
    if (m_began)
        if (Database *db = workingDatabase())
            db->rollback();
}

void TransactionScope::noteFailure()
{
    for (TransactionScope *s = g_scope; s; s = s->m_outer)
        s->m_failed = true;
}

} // namespace wms
