#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace wms {

// Checks the call texts the screens send and, for PostgreSQL, rewrites them.
//
// A call text is "[exec ]name" followed by literal arguments separated by
// commas. Each argument must be exactly one literal: N'..' or '..' text,
// a number, NULL, or an ODBC date escape {d '..'} / {ts '..'}. On PostgreSQL
// it becomes "select * from name(args)" with N'x' -> 'x' and {d 'x'} -> date 'x'.
// The text arguments of a call that carries a password or a key (a secret
// procedure, see isSecretProcedure) are not written into the text: they stand
// as $1, $2 ... and travel apart as bound parameters, so that the server, which
// logs the text of a failed statement, never logs them.
// Plain statements (select/delete/update/truncate/insert) pass only when their
// shape was registered; literals in them may only stand where the registered
// text has a "?". Anything else (a semicolon, a comment, a second statement,
// an unbalanced quote, an expression) is refused and never sent.
class CallTextDialect
{
public:
    struct Result
    {
        bool ok = false;
        QString sql;     // the text to send
        QString reason;  // why a text was refused
        QString name;    // the procedure called, lower case; empty for plain statements
        // The values of $1, $2 ... in sql (text arguments of a secret call), in order.
        QStringList parameters;
    };

    enum class Target { PostgreSQL, PassThrough };

    static Result translate(const QString &callText, Target target = Target::PostgreSQL);

    // Registers a plain statement: tsql is the text as the screens send it, with
    // "?" where a literal argument goes; pgsql is the PostgreSQL text, with $1, $2 ...
    // for those arguments in order. Registering the same tsql again replaces it.
    static void registerStatement(const QString &tsql, const QString &pgsql);

    struct Token
    {
        enum Kind { Word, Text, Number, Null, Date, Timestamp, Comma, Punct, Placeholder };
        Kind kind;
        QString text; // Word/Punct: as written (compared without case); literal kinds: the value
        bool isLiteral() const { return kind == Text || kind == Number || kind == Null || kind == Date || kind == Timestamp; }
    };
    // Splits a text into tokens; false (with a reason) for a text that holds
    // anything the dialect never accepts.
    static bool tokenize(const QString &text, QList<Token> *tokens, QString *reason, bool allowPlaceholders = false);
    static QString postgresLiteral(const Token &token);
};

} // namespace wms
