#include "core/Redaction.h"

#include "core/SecretProcedures.h"
#include "core/SqlDialect.h"

#include <QRegularExpression>
#include <QStringList>

#include <algorithm>

namespace wms {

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

QString redactErrorText(const QString &sql, const QString &text)
{
    if (text.isEmpty() || redactCallText(sql) == sql)
        return text;
    QString out = text;
    // The values of the call's own arguments, wherever the text repeats them.
    QList<CallTextDialect::Token> tokens;
    if (CallTextDialect::tokenize(sql, &tokens, nullptr)) {
        QStringList values;
        for (const auto &t : std::as_const(tokens))
            if (t.isLiteral() && !t.text.trimmed().isEmpty())
                values << t.text;
        // Longest first, so that a value inside another goes with it.
        std::sort(values.begin(), values.end(), [](const QString &a, const QString &b) { return a.size() > b.size(); });
        for (const QString &v : std::as_const(values)) {
            if (v.size() >= 4)
                out.replace(v, QStringLiteral("***"));
            else
                out.replace(QRegularExpression(QStringLiteral("\\b%1\\b").arg(QRegularExpression::escape(v))),
                            QStringLiteral("***"));
        }
    }
    // Values the server quotes ("invalid input syntax ...: \"x\"", LINE 1: ... 'x'),
    // and those of a key detail ("Key (user_id)=(x)").
    static const QRegularExpression doubleQuoted(QStringLiteral("\"[^\"\\n]*\""));
    static const QRegularExpression singleQuoted(QStringLiteral("'[^'\\n]*'"));
    static const QRegularExpression keyValue(QStringLiteral("=\\([^)\\n]*\\)"));
    out.replace(doubleQuoted, QStringLiteral("\"***\""));
    out.replace(singleQuoted, QStringLiteral("'***'"));
    out.replace(keyValue, QStringLiteral("=(***)"));
    return out;
}

} // namespace wms
