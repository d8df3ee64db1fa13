/*
 * Turns a call text written in T-SQL style into the text sent to the server, or refuses it with a
 * reason. tokenize() splits the text into words, literals and punctuation, and translate() then
 * takes one of two paths. A text that opens with a statement keyword must match a registered
 * statement token by token, and anything else must be a procedure name followed by literals
 * separated by commas. For PostgreSQL the output is rebuilt from the tokens, while another target
 * gets the checked text unchanged. The registered statements are one list shared by the whole
 * process, read and changed only under its mutex.
 */
#include "core/SqlDialect.h"

#include "core/SecretProcedures.h"

#include <QDate>
#include <QDateTime>
#include <QMutex>
#include <QMutexLocker>

#include <algorithm>

namespace wms {

namespace {

bool isIdentStart(QChar c) { return c.isLetter() || c == u'_'; }
bool isIdentChar(QChar c) { return c.isLetterOrNumber() || c == u'_'; }
// Numbers are written in ASCII digits only: other scripts' digits would reach
// the server as something else than the clerk saw.
bool isAsciiDigit(QChar c) { return c >= u'0' && c <= u'9'; }

// A procedure of the application's own schema: a plain ASCII identifier and
// none of the server's (pg_...). The call is sent schema-qualified, so a name
// of the server's catalogue (set_config, query_to_xml ...) finds nothing.
bool isApplicationProcedureName(const QString &name)
{
    // PostgreSQL cuts identifiers at 63 bytes by default, so a longer name could reach a different
    // procedure. The loop below admits ASCII only, so characters and bytes count the same.
    if (name.isEmpty() || name.size() > 63)
        return false;
    // The server's own functions that read or change more than a call should:
    // refused here with a clear reason (the schema-qualified call would not
    // find them either).
    // (Plain comparisons: this runs before every call.)
    const QString lower = name.toLower();
    // These are prefixes, so an application procedure must not be named lo_something or
    // dblink_something either: it would be refused here.
    for (const char *prefix : {"pg_", "lo_", "dblink", "txid_", "binary_upgrade_"})
        if (lower.startsWith(QLatin1String(prefix)))
            return false;
    if (lower.contains(QLatin1String("_to_xml")) || lower == QLatin1String("set_config")
        || lower == QLatin1String("current_setting"))
        return false;
    // The name goes into the SQL unquoted, so this character set is what keeps it a single
    // identifier. A digit is accepted from the second character on: a1 passes, 1a does not.
    for (qsizetype i = 0; i < name.size(); ++i) {
        const QChar c = name.at(i);
        const bool letter = (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || c == u'_';
        if (!letter && !(i > 0 && isAsciiDigit(c)))
            return false;
    }
    return true;
}

// One permitted statement: the token pattern a call text must match and the PostgreSQL text sent
// in its place, where $1, $2 ... stand for the pattern's placeholders in order.
struct Registered
{
    QList<CallTextDialect::Token> shape;
    QString pgsql;
};

// Guards registry(). Hold it for as long as the returned list or an element of it is in use, not
// just for the call.
QMutex &registryMutex()
{
    static QMutex mutex;
    return mutex;
}

QList<Registered> builtInStatements();

// The list is filled on first use, which happens while the caller holds registryMutex().
// builtInStatements() must therefore not call registerStatement() or translate(): the mutex is not
// recursive and the thread would wait for itself.
QList<Registered> &registry()
{
    static QList<Registered> statements = builtInStatements();
    return statements;
}

// Reads a quoted text starting at pos (on the opening quote); '' is a quote.
bool readQuoted(const QString &s, qsizetype &pos, QString *body)
{
    // Copied a stretch at a time, up to each quote: a long literal (a list of
    // thousands of rows) is read in one pass without growing char by char.
    QString out;
    ++pos;
    while (pos < s.size()) {
        // For 'a''b' the first quote found is at index 2 and another follows it, so one quote is
        // added and reading resumes at 4. The quote at 5 stands alone and ends the literal, giving
        // a'b with pos at 6.
        const qsizetype quote = s.indexOf(u'\'', pos);
        if (quote < 0)
            break;
        out.append(QStringView(s).mid(pos, quote - pos));
        if (quote + 1 < s.size() && s.at(quote + 1) == u'\'') {
            out += u'\'';
            pos = quote + 2;
            continue;
        }
        pos = quote + 1;
        *body = std::move(out);
        return true;
    }
    // No closing quote: pos goes to the end and body is left untouched, so callers must check the
    // return value before using it.
    pos = s.size();
    return false;
}

bool sameWord(const QString &a, const QString &b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

// A text as a PostgreSQL literal, appended where it goes: an argument may be
// megabytes long (a list of rows).
void appendTextLiteral(QString *out, const QString &text)
{
    *out += u'\'';
    // Most of the cost for a long text is copying, so the extra copy that replace() needs is made
    // only when there is a quote to double.
    if (text.contains(u'\''))
        *out += QString(text).replace(u'\'', QStringLiteral("''"));
    else
        *out += text;
    *out += u'\'';
}

// Compares one for one, so a placeholder stands for exactly one literal token, never for an
// expression or a list. Words match in any letter case, but literals in the shape must match
// exactly: a shape with 106 does not accept 106.0. On a mismatch arguments may hold the values
// gathered so far.
bool tokensMatch(const QList<CallTextDialect::Token> &shape, const QList<CallTextDialect::Token> &tokens,
                 QList<CallTextDialect::Token> *arguments)
{
    using Token = CallTextDialect::Token;
    if (shape.size() != tokens.size())
        return false;
    arguments->clear();
    for (qsizetype i = 0; i < shape.size(); ++i) {
        const Token &want = shape.at(i);
        const Token &got = tokens.at(i);
        if (want.kind == Token::Placeholder) {
            if (!got.isLiteral())
                return false;
            arguments->append(got);
            continue;
        }
        if (want.kind != got.kind)
            return false;
        if (want.kind == Token::Word || want.kind == Token::Punct) {
            if (!sameWord(want.text, got.text))
                return false;
        } else if (want.text != got.text) {
            return false;
        }
    }
    return true;
}

// Fills the $n of a registered text in a single pass. Inserted values are not scanned again, so an
// argument that itself contains $1 stays as it is. Text values bring their own quotes, so a
// template must write $1 and not '$1'.
QString substitute(const QString &pgsql, const QList<CallTextDialect::Token> &arguments)
{
    QString out;
    for (qsizetype i = 0; i < pgsql.size(); ++i) {
        const QChar c = pgsql.at(i);
        if (c == u'$' && i + 1 < pgsql.size() && pgsql.at(i + 1).isDigit()) {
            qsizetype j = i + 1;
            // All digits are taken together, so $12 means argument 12 and not argument 1 followed
            // by a 2. A number outside the argument list becomes NULL.
            while (j < pgsql.size() && pgsql.at(j).isDigit())
                ++j;
            const int n = pgsql.mid(i + 1, j - i - 1).toInt();
            if (n >= 1 && n <= arguments.size())
                out += CallTextDialect::postgresLiteral(arguments.at(n - 1));
            else
                out += QStringLiteral("NULL");
            // The loop's own ++i then lands on the first character after the digits.
            i = j - 1;
            continue;
        }
        out += c;
    }
    return out;
}

// Decides which path translate() takes. A text starting with one of these words is tried against
// the registered statements only, so a procedure with such a name can be called only with exec in
// front.
bool isStatementKeyword(const QString &word)
{
    static const char *const keywords[] = {"select", "delete", "update", "truncate", "insert", "with"};
    for (const char *k : keywords)
        if (word.compare(QLatin1String(k), Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

QList<Registered> builtInStatements()
{
    // Plain statements that the core and the session send themselves.
    static const struct
    {
        const char *tsql;
        const char *pgsql;
    } statements[] = {
        {"select convert(nvarchar(11),getdate(),106) server_date",
         "select to_char(current_timestamp, 'DD Mon YYYY') as server_date"},
    };
    QList<Registered> out;
    for (const auto &s : statements) {
        QList<CallTextDialect::Token> shape;
        QString reason;
        // The pattern goes through the same tokenizer as the call texts, so spacing and letter
        // case of words make no difference when they are compared.
        if (!CallTextDialect::tokenize(QString::fromLatin1(s.tsql), &shape, &reason, true))
            qFatal("built-in statement is not well formed: %s", s.tsql);
        out.append({shape, QString::fromLatin1(s.pgsql)});
    }
    return out;
}

} // namespace

// On failure reason gets a phrase that completes "it holds ...", and tokens keeps whatever was
// read before the fault, so it must not be used. A ? becomes a placeholder only with
// allowPlaceholders; otherwise it ends at the refusal of unknown characters at the bottom of the
// loop.
bool CallTextDialect::tokenize(const QString &s, QList<Token> *tokens, QString *reason, bool allowPlaceholders)
{
    tokens->clear();
    qsizetype pos = 0;
    const qsizetype n = s.size();
    auto fail = [reason](const QString &why) {
        if (reason)
            *reason = why;
        return false;
    };
    // Looks at the whole text up front because the loop does not see inside literals: readQuoted()
    // consumes those in one step.
    if (s.contains(QChar(0)))
        return fail(QStringLiteral("a NUL character"));
    while (pos < n) {
        const QChar c = s.at(pos);
        if (c.isSpace()) {
            ++pos;
            continue;
        }
        // This and the following refusals apply outside quotes only. A semicolon or -- within
        // 'a;b--c' is part of a literal and passes.
        if (c == u';')
            return fail(QStringLiteral("a semicolon"));
        if (c == QChar(0))
            return fail(QStringLiteral("a NUL character"));
        // Must come before the number branch, where the second minus of 1--2 could otherwise be
        // read as a sign or an operator.
        if (c == u'-' && pos + 1 < n && s.at(pos + 1) == u'-')
            return fail(QStringLiteral("a comment"));
        if (c == u'/' && pos + 1 < n && s.at(pos + 1) == u'*')
            return fail(QStringLiteral("a comment"));
        if (c == u'"' || c == u'[' || c == u'`' || c == u'\\' || c == u'$')
            return fail(QStringLiteral("the character %1").arg(c));
        // N'text' (the N must stand on its own, directly before the quote)
        if ((c == u'N' || c == u'n') && pos + 1 < n && s.at(pos + 1) == u'\''
            && (pos == 0 || !isIdentChar(s.at(pos - 1)))) {
            // Steps over the N so that pos is on the opening quote, as readQuoted() expects. The
            // token is the same as for a plain 'text'.
            ++pos;
            QString body;
            if (!readQuoted(s, pos, &body))
                return fail(QStringLiteral("an unbalanced quote"));
            tokens->append({Token::Text, body});
            continue;
        }
        if (c == u'\'') {
            QString body;
            if (!readQuoted(s, pos, &body))
                return fail(QStringLiteral("an unbalanced quote"));
            tokens->append({Token::Text, body});
            continue;
        }
        // The body is parsed as a real date, not just matched for form, so 2023-02-30 is refused.
        // postgresLiteral() relies on this check, as it writes the body between quotes without
        // doubling any.
        if (c == u'{') {
            // ODBC escape: {d 'yyyy-MM-dd'} or {ts 'yyyy-MM-dd hh:mm:ss'}
            qsizetype p = pos + 1;
            while (p < n && s.at(p).isSpace())
                ++p;
            qsizetype w = p;
            while (w < n && s.at(w).isLetter())
                ++w;
            const QString kind = s.mid(p, w - p).toLower();
            while (w < n && s.at(w).isSpace())
                ++w;
            if ((kind != QLatin1String("d") && kind != QLatin1String("ts")) || w >= n || s.at(w) != u'\'')
                return fail(QStringLiteral("an escape other than a date"));
            QString body;
            if (!readQuoted(s, w, &body))
                return fail(QStringLiteral("an unbalanced quote"));
            while (w < n && s.at(w).isSpace())
                ++w;
            if (w >= n || s.at(w) != u'}')
                return fail(QStringLiteral("an unterminated date escape"));
            if (kind == QLatin1String("d")) {
                if (!QDate::fromString(body, QStringLiteral("yyyy-MM-dd")).isValid())
                    return fail(QStringLiteral("an invalid date"));
                tokens->append({Token::Date, body});
            } else {
                // Seconds are required, milliseconds are optional. The trimmed text is what is
                // stored and later sent.
                const QString t = body.trimmed();
                if (!QDateTime::fromString(t, QStringLiteral("yyyy-MM-dd HH:mm:ss")).isValid()
                    && !QDateTime::fromString(t, QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz")).isValid())
                    return fail(QStringLiteral("an invalid time stamp"));
                tokens->append({Token::Timestamp, t});
            }
            pos = w + 1;
            continue;
        }
        if (c.isDigit() && !isAsciiDigit(c))
            return fail(QStringLiteral("a digit other than 0 to 9"));
        const bool signedNumber = (c == u'-' || c == u'+') && pos + 1 < n
                                  && (isAsciiDigit(s.at(pos + 1)) || s.at(pos + 1) == u'.');
        if (isAsciiDigit(c) || signedNumber || (c == u'.' && pos + 1 < n && isAsciiDigit(s.at(pos + 1)))) {
            // A sign belongs to the number only where a literal may start.
            const bool literalPlace = tokens->isEmpty() || tokens->last().kind == Token::Comma
                                      || tokens->last().kind == Token::Word
                                      || (tokens->last().kind == Token::Punct && tokens->last().text != u")");
            // In "foo 1, -2" the minus follows a comma and gives the number -2. In "1 -2" it
            // follows a number, so control falls through to the punctuation branch and the minus
            // becomes an operator, which translate() refuses in an argument list.
            if (!signedNumber || literalPlace) {
                qsizetype p = pos;
                if (signedNumber)
                    ++p;
                while (p < n && isAsciiDigit(s.at(p)))
                    ++p;
                if (p < n && s.at(p) == u'.') {
                    ++p;
                    while (p < n && isAsciiDigit(s.at(p)))
                        ++p;
                }
                // The exponent is taken only if a digit follows it. In 1e5 it belongs to the
                // number; in 1e the scan stays before the e, and the next check refuses it as
                // malformed.
                if (p < n && (s.at(p) == u'e' || s.at(p) == u'E')) {
                    qsizetype q = p + 1;
                    if (q < n && (s.at(q) == u'+' || s.at(q) == u'-'))
                        ++q;
                    if (q < n && isAsciiDigit(s.at(q))) {
                        while (q < n && isAsciiDigit(s.at(q)))
                            ++q;
                        p = q;
                    }
                }
                if (p < n && isIdentChar(s.at(p)))
                    return fail(QStringLiteral("a malformed number"));
                QString number = s.mid(pos, p - pos);
                if (number.startsWith(u'+'))
                    number.remove(0, 1);
                tokens->append({Token::Number, number});
                pos = p;
                continue;
            }
        }
        if (isIdentStart(c)) {
            qsizetype p = pos;
            while (p < n && isIdentChar(s.at(p)))
                ++p;
            const QString word = s.mid(pos, p - pos);
            pos = p;
            // NULL gets its own kind so that it counts as a value and not as a word, in any letter
            // case.
            if (word.compare(QLatin1String("null"), Qt::CaseInsensitive) == 0)
                tokens->append({Token::Null, QString()});
            else
                tokens->append({Token::Word, word});
            continue;
        }
        if (c == u',') {
            tokens->append({Token::Comma, QStringLiteral(",")});
            ++pos;
            continue;
        }
        if (c == u'?' && allowPlaceholders) {
            tokens->append({Token::Placeholder, QStringLiteral("?")});
            ++pos;
            continue;
        }
        static const QString punctuation = QStringLiteral("()=<>*.+-/%!|&");
        // An operator is one token, so "<>" and "< >" are different shapes when a statement is
        // matched.
        if (punctuation.contains(c)) {
            // keep two-character operators together
            QString op(c);
            if (pos + 1 < n) {
                const QString two = s.mid(pos, 2);
                if (two == QLatin1String("<>") || two == QLatin1String("<=") || two == QLatin1String(">=")
                    || two == QLatin1String("!=") || two == QLatin1String("||"))
                    op = two;
            }
            tokens->append({Token::Punct, op});
            pos += op.size();
            continue;
        }
        return fail(QStringLiteral("the character %1").arg(c));
    }
    return true;
}

// Writes a value token as PostgreSQL source. Kinds that are not values give an empty string, so
// callers check isLiteral() first.
QString CallTextDialect::postgresLiteral(const Token &token)
{
    switch (token.kind) {
    case Token::Text: {
        QString out;
        out.reserve(token.text.size() + 2);
        appendTextLiteral(&out, token.text);
        return out;
    }
    case Token::Number:
        return token.text;
    case Token::Null:
        return QStringLiteral("NULL");
    case Token::Date:
        return QStringLiteral("date '%1'").arg(token.text);
    case Token::Timestamp:
        return QStringLiteral("timestamp '%1'").arg(token.text);
    default:
        return QString();
    }
}

// Adds a statement to the permitted ones; each ? in tsql becomes $1, $2 ... of pgsql in order of
// appearance. It must start with a word known to isStatementKeyword(), or translate() will not
// look for it. A malformed pattern ends the program.
void CallTextDialect::registerStatement(const QString &tsql, const QString &pgsql)
{
    QList<Token> shape;
    QString reason;
    if (!tokenize(tsql, &shape, &reason, true))
        qFatal("registered statement is not well formed (%s): %s", qPrintable(reason), qPrintable(tsql));
    // Held over both the search and the append, so two threads registering the same shape cannot
    // both add it.
    QMutexLocker lock(&registryMutex());
    for (Registered &r : registry()) {
        const bool same = std::equal(r.shape.cbegin(), r.shape.cend(), shape.cbegin(), shape.cend(),
                                     [](const Token &a, const Token &b) {
                                         return a.kind == b.kind && sameWord(a.text, b.text);
                                     });
        // Registering a shape again replaces its PostgreSQL text instead of adding a second entry
        // that would not be reached.
        if (same) {
            r.pgsql = pgsql;
            return;
        }
    }
    registry().append({shape, pgsql});
}

// The result is usable only when ok is set; otherwise reason says why the text was refused. For
// example, "exec dbo.Get_Item N'a''b', 5" becomes "select * from calls.get_item('a''b', 5)". The
// word exec is optional.
CallTextDialect::Result CallTextDialect::translate(const QString &callText, Target target)
{
    Result result;
    QList<Token> tokens;
    if (!tokenize(callText, &tokens, &result.reason)) {
        result.reason = QStringLiteral("Call text refused: it holds %1.").arg(result.reason);
        return result;
    }
    if (tokens.isEmpty()) {
        result.reason = QStringLiteral("Call text refused: it is empty.");
        return result;
    }

    qsizetype i = 0;
    if (tokens.at(0).kind == Token::Word
        && (sameWord(tokens.at(0).text, QStringLiteral("exec")) || sameWord(tokens.at(0).text, QStringLiteral("execute"))))
        i = 1;

    if (i == 0 && tokens.at(0).kind == Token::Word && isStatementKeyword(tokens.at(0).text)) {
        QMutexLocker lock(&registryMutex());
        // The first match wins. Where two shapes accept the same text, one with a literal and one
        // with a placeholder in that position, the one registered earlier is used.
        for (const Registered &r : std::as_const(registry())) {
            QList<Token> arguments;
            if (tokensMatch(r.shape, tokens, &arguments)) {
                // Only the procedure path below fills in result.name; a registered statement
                // leaves it unset.
                result.ok = true;
                result.sql = target == Target::PostgreSQL ? substitute(r.pgsql, arguments) : callText;
                return result;
            }
        }
        result.reason = QStringLiteral("Call text refused: a statement of this form is not allowed.");
        return result;
    }

    if (i >= tokens.size() || tokens.at(i).kind != Token::Word) {
        result.reason = QStringLiteral("Call text refused: it does not name a procedure.");
        return result;
    }
    // Only a dbo prefix is taken off. With other.foo the name is read as "other", and the dot is
    // then refused as argument 1.
    QString name = tokens.at(i).text;
    ++i;
    // dbo.name: the schema of the original database; our procedures have none.
    if (i + 1 < tokens.size() && tokens.at(i).kind == Token::Punct && tokens.at(i).text == u"."
        && tokens.at(i + 1).kind == Token::Word && sameWord(name, QStringLiteral("dbo"))) {
        name = tokens.at(i + 1).text;
        i += 2;
    }
    if (!isApplicationProcedureName(name)) {
        result.reason = QStringLiteral("Call text refused: %1 is not a procedure of the application.").arg(name);
        return result;
    }

    // The arguments are checked first and then written once, straight into
    // the text sent: an argument may be megabytes long (a list of rows).
    QList<const Token *> arguments;
    // Flips with each token, so literals and commas must alternate. The list holds pointers into
    // tokens, which must not change until the text is written.
    bool expectLiteral = true;
    for (; i < tokens.size(); ++i) {
        const Token &t = tokens.at(i);
        if (expectLiteral) {
            if (!t.isLiteral()) {
                result.reason = QStringLiteral("Call text refused: argument %1 is not a single literal.")
                                    .arg(arguments.size() + 1);
                return result;
            }
            arguments.append(&t);
            expectLiteral = false;
        } else {
            // In "foo 1 + 2" the 1 is stored and the + arrives where a comma is due, so the
            // message names argument 1, the one just read.
            if (t.kind != Token::Comma) {
                result.reason = QStringLiteral("Call text refused: argument %1 is not a single literal.")
                                    .arg(arguments.size());
                return result;
            }
            expectLiteral = true;
        }
    }
    // A call without arguments also ends with expectLiteral set, and that is allowed: "foo"
    // becomes "select * from calls.foo()".
    if (expectLiteral && !arguments.isEmpty()) {
        result.reason = QStringLiteral("Call text refused: it ends with a comma.");
        return result;
    }

    result.ok = true;
    // PostgreSQL folds an unquoted name to lower case anyway; doing it here gives
    // isSecretProcedure() and the caller one spelling to look up.
    result.name = name.toLower();
    if (target == Target::PostgreSQL) {
        // An estimate to avoid regrowing a long text. The 16 covers the separator and the longest
        // wrapping, timestamp '' with its space, 14 characters together. Doubled quotes may exceed
        // it, and the string then simply grows.
        qsizetype size = 32 + result.name.size();
        for (const Token *a : std::as_const(arguments))
            size += a->text.size() + 16;
        result.sql.reserve(size);
        // The texts of a secret procedure are kept out of the SQL, so that the statement can be
        // handled without showing them.
        const bool bindTexts = isSecretProcedure(result.name);
        result.sql += QLatin1String("select * from calls.");
        result.sql += result.name;
        result.sql += u'(';
        for (qsizetype k = 0; k < arguments.size(); ++k) {
            if (k)
                result.sql += QLatin1String(", ");
            const Token &a = *arguments.at(k);
            if (a.kind == Token::Text && bindTexts) {
                // Numbered by bound texts, not by argument position: for 5, 'a', 'b' the call
                // reads (5, $1, $2) with the parameters a and b. The append must come before the
                // number is taken, since $n counts from 1.
                result.parameters << a.text;
                result.sql += u'$' + QString::number(result.parameters.size());
            } else if (a.kind == Token::Text)
                appendTextLiteral(&result.sql, a.text);
            else
                result.sql += postgresLiteral(a);
        }
        result.sql += u')';
    } else {
        result.sql = callText;
    }
    return result;
}

} // namespace wms
