/*
 * Parses the small expression language of report templates and works the expressions out against a
 * ReportEvalContext. Text goes through tokenize to Parser, which builds a tree of Nodes and notes
 * the columns, parameters, formulas, summaries and page numbers it refers to; Evaluator walks that
 * tree later. The ReportValue helpers give evaluation and printing one set of rules for numbers,
 * dates, text and null. Arithmetic prefers exact Decimal values and turns to double where no exact
 * value exists. Formulas reenter evaluate, so per-thread state guards against endless recursion.
 */
#include "output/ReportExpression.h"

#include "core/Decimal.h"
#include "core/NumberText.h"
#include "core/Session.h"

#include <QDate>
#include <QDateTime>
#include <QLocale>
#include <QTime>

#include <cmath>

namespace wms {

// ---------------------------------------------------------------- values

namespace ReportValue {

// A bool is not a number here, although toNumber and toExact turn one into 1 or 0. Text counts
// when all of it, trimmed, reads as a number: " 12.50 " does, "12 kg" and "" do not.
bool isNumber(const QVariant &value)
{
    if (value.metaType() == QMetaType::fromType<Decimal>())
        return true;
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Short:
    case QMetaType::UShort:
        return true;
    case QMetaType::QString: {
        // Numerics arrive as the exact decimal text the server sent.
        bool ok = false;
        const QString text = value.toString().trimmed();
        if (text.isEmpty())
            return false;
        text.toDouble(&ok);
        return ok;
    }
    default:
        return false;
    }
}

// Gives 0 for whatever cannot be read as a number, so a caller that must tell a real 0 from a
// failure has to pass ok.
double toNumber(const QVariant &value, bool *ok)
{
    bool good = false;
    double result = 0;
    if (value.metaType() == QMetaType::fromType<Decimal>()) {
        result = value.value<Decimal>().toDouble();
        good = true;
    } else if (value.typeId() == QMetaType::QString)
        result = value.toString().trimmed().toDouble(&good);
    else if (value.typeId() == QMetaType::Bool) {
        result = value.toBool() ? 1 : 0;
        good = true;
    } else if (!value.isNull())
        result = value.toDouble(&good);
    if (ok)
        *ok = good;
    return good ? result : 0;
}

// The gate to exact arithmetic: no value is returned for null and for what is no number, and
// callers then fall back to toNumber. Null is tested before bool so that an unset bool stays null
// instead of becoming 0.
std::optional<Decimal> toExact(const QVariant &value)
{
    if (value.isNull() || !value.isValid())
        return std::nullopt;
    if (value.typeId() == QMetaType::Bool)
        return Decimal(value.toBool() ? 1 : 0);
    if (!isNumber(value))
        return std::nullopt;
    return Decimal::fromValue(value.typeId() == QMetaType::QString ? QVariant(value.toString().trimmed()) : value);
}

bool isDate(const QVariant &value)
{
    return value.typeId() == QMetaType::QDate || value.typeId() == QMetaType::QDateTime;
}

namespace {
// Whole numbers below 1e15 are printed as integers, which also turns -0.0 into "0"; the finite
// test and the limit keep the cast to qint64 in range. Others get 15 significant digits, so 0.1 +
// 0.2 in double reads 0.3.
QString numberText(double number)
{
    if (std::isfinite(number) && number == std::floor(number) && std::fabs(number) < 1e15)
        return QString::number(qint64(number));
    return QString::number(number, 'g', 15);
}

// An exact number with the given decimals, rounded half away from zero as
// amounts are stored, grouped in thousands with "," when asked.
QString exactFixed(const Decimal &value, int decimals, bool grouping)
{
    // Rounding stops at Decimal::Places; a format with more decimals gets the remaining places as
    // zeros from the padding below.
    const Decimal rounded = value.rounded(std::min(decimals, int(Decimal::Places)));
    // The sign is taken off here and put back at the end, because the grouping loop counts
    // characters from the right: with the sign left in, "-123456" would become "-,123,456".
    const QString digits = (rounded.isNegative() ? -rounded : rounded).toString();
    QString whole = digits.section(u'.', 0, 0);
    QString fraction = digits.section(u'.', 1, 1);
    fraction += QString(std::max<qsizetype>(0, decimals - fraction.size()), u'0');
    if (grouping)
        for (qsizetype at = whole.size() - 3; at > 0; at -= 3)
            whole.insert(at, u',');
    return (rounded.isNegative() ? QStringLiteral("-") : QString()) + whole
           + (decimals > 0 ? u'.' + fraction : QString());
}

QString formatNumber(double number, const QString &pattern, const std::optional<Decimal> &exact = std::nullopt)
{
    // "#,##0.00": grouping when the pattern has a comma, as many decimals as
    // the pattern has places after its point. Text before and after the
    // pattern characters is kept ("$#,##0.00 CR").
    static const QString patternChars = QStringLiteral("#0,.");
    // For "$#,##0.00 CR" first becomes 1 and last 8, so the core is "#,##0.00" with 2 decimals,
    // and "$" and " CR" are set around the result.
    int first = -1, last = -1;
    for (int i = 0; i < pattern.size(); ++i) {
        if (patternChars.contains(pattern.at(i))) {
            if (first < 0)
                first = i;
            last = i;
        }
    }
    if (first < 0)
        return exact ? exact->toString() : numberText(number);
    const QString core = pattern.mid(first, last - first + 1);
    const int point = int(core.indexOf(u'.'));
    // "0" places after the point are always shown, "#" places only when needed.
    const int decimals = point < 0 ? 0 : int(core.size()) - point - 1;
    const int required = point < 0 ? 0 : int(core.mid(point + 1).count(u'0'));
    const bool grouping = core.contains(u',');
    QLocale c = QLocale::c();
    if (!grouping)
        c.setNumberOptions(QLocale::OmitGroupSeparator);
    else
        c.setNumberOptions({});
    QString text = exact ? exactFixed(*exact, decimals, grouping) : c.toString(number, 'f', decimals);
    // Takes trailing zeros off down to the required places: with "0.00##" the text 12.5000 becomes
    // 12.50. With "0.##" the text 12.00 loses all its decimals, and then the point goes too,
    // giving 12.
    if (decimals > required) {
        const auto dot = text.indexOf(u'.');
        qsizetype keep = text.size();
        while (keep > dot + 1 + required && text.at(keep - 1) == u'0')
            --keep;
        if (keep == dot + 1)
            keep = dot;
        text.truncate(keep);
    }
    if (text.startsWith(u'-')) {
        // No "-0.00" for a value that rounds to nothing.
        bool zero = true;
        for (const QChar ch : QStringView(text).mid(1))
            if (ch.isDigit() && ch != u'0')
                zero = false;
        if (zero)
            text.remove(0, 1);
    }
    return pattern.left(first) + text + pattern.mid(last + 1);
}
} // namespace

// The common text form, also used by the & operator, text comparison, distinctcount and the text
// functions, so a change here changes their results as well as printouts. Null gives an empty
// text.
QString toText(const QVariant &value)
{
    if (value.isNull() || !value.isValid())
        return {};
    if (value.metaType() == QMetaType::fromType<Decimal>())
        return value.value<Decimal>().toString();
    switch (value.typeId()) {
    // Printouts show dates in the one form of the screens (templates give
    // no date form of their own), a moment with its time of day as screens do.
    case QMetaType::QDate:
        return QLocale::c().toString(value.toDate(), ShownDateFormat);
    case QMetaType::QDateTime: {
        const QDateTime dt = value.toDateTime();
        if (dt.time() == QTime(0, 0))
            return QLocale::c().toString(dt.date(), ShownDateFormat);
        return QLocale::c().toString(dt, ShownDateFormat + QStringLiteral(" HH:mm"));
    }
    case QMetaType::QTime:
        return value.toTime().toString(QStringLiteral("HH:mm:ss"));
    case QMetaType::Double:
    case QMetaType::Float:
        return numberText(value.toDouble());
    case QMetaType::Bool:
        return value.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    default:
        return value.toString();
    }
}

// Dates and times take fmt as a Qt date pattern; what reads as a number, numeric text included,
// takes it as a number pattern. Other values ignore fmt, so '12.5' with "0.00" gives 12.50 while
// 'n/a' stays n/a.
QString format(const QVariant &value, const QString &fmt)
{
    if (fmt.isEmpty() || value.isNull())
        return toText(value);
    switch (value.typeId()) {
    case QMetaType::QDate:
        return value.toDate().toString(fmt);
    case QMetaType::QDateTime:
        return value.toDateTime().toString(fmt);
    case QMetaType::QTime:
        return value.toTime().toString(fmt);
    default:
        break;
    }
    bool ok = false;
    const double number = toNumber(value, &ok);
    // toNumber also accepts a bool, which is kept out here so that it prints True or False and not
    // 1 or 0.
    if (ok && value.typeId() != QMetaType::Bool)
        return formatNumber(number, fmt, toExact(value));
    return toText(value);
}

namespace {

// The number pattern of a format ("#,##0.00" of "#,##0.00 kg"): where it
// starts and ends, -1 without one.
std::pair<int, int> patternSpan(const QString &fmt)
{
    static const QString patternChars = QStringLiteral("#0,.");
    int first = -1, last = -1;
    for (int i = 0; i < fmt.size(); ++i) {
        if (patternChars.contains(fmt.at(i))) {
            if (first < 0)
                first = i;
            last = i;
        }
    }
    return {first, last};
}

// The format with its places after the point replaced: always shown, then
// shown only when needed.
QString withPlaces(const QString &fmt, int first, int last, int always, int optional)
{
    // For "#,##0.00 kg" with always 1 and optional 2 the core is cut to "#,##0" and gets ".0##",
    // giving "#,##0.0## kg". With both 0 no point is added.
    QString core = fmt.mid(first, last - first + 1);
    if (const qsizetype point = core.indexOf(u'.'); point >= 0)
        core.truncate(point);
    if (always + optional > 0)
        core += u'.' + QString(always, u'0') + QString(optional, u'#');
    return fmt.left(first) + core + fmt.mid(last + 1);
}

} // namespace

// Sets the fixed places of fmt to those of the currency: with 3 places "#,##0.00##" becomes
// "#,##0.000##". An empty format, a blank currency or a format without a number pattern comes back
// unchanged.
QString currencyFormat(const QString &fmt, const QString &currency)
{
    if (fmt.isEmpty() || currency.trimmed().isEmpty())
        return fmt;
    const auto [first, last] = patternSpan(fmt);
    if (first < 0)
        return fmt;
    const QString core = fmt.mid(first, last - first + 1);
    const qsizetype point = core.indexOf(u'.');
    // Places shown only when needed ("#", a price's further digits) stay.
    const int optional = point < 0 ? 0 : int(core.mid(point + 1).count(u'#'));
    return withPlaces(fmt, first, last, currencyPlaces(currency.trimmed()), optional);
}

// Unlike currencyFormat, this takes both kinds of places from the unit and drops the format's own
// decimals. A unit with no fixed and at most 3 places turns "#,##0.00" into "#,##0.###".
QString unitFormat(const QString &fmt, const QString &unit)
{
    if (unit.trimmed().isEmpty())
        return fmt;
    // An empty format would make format fall back to toText and lose the unit's places, so a plain
    // "0" stands in for it.
    const QString base = fmt.isEmpty() ? QStringLiteral("0") : fmt;
    const auto [first, last] = patternSpan(base);
    if (first < 0)
        return fmt;
    const QuantityPlaces places = quantityPlaces(unit.trimmed());
    return withPlaces(base, first, last, places.always, places.most - places.always);
}

// The truth test behind and, or, not and iif. Numbers are true unless 0, numeric text included, so
// '0' is false and '2' is true. Other text is true only as "true" in any case or as a capital "Y";
// 'yes' and 'y' are false.
bool toBool(const QVariant &value)
{
    if (value.isNull())
        return false;
    if (value.typeId() == QMetaType::Bool)
        return value.toBool();
    if (isNumber(value))
        return toNumber(value) != 0;
    const QString text = value.toString().trimmed();
    return text.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0 || text == QLatin1String("Y");
}

} // namespace ReportValue

// ---------------------------------------------------------------- syntax tree

struct ReportExpression::Node
{
    // The kind decides which of the fields below count; the others keep their defaults. Unary has
    // one entry in args, Binary two, and Call a number the parser has checked, and Evaluator
    // indexes args relying on that.
    enum Kind { Literal, Column, Parameter, Formula, Special, Unary, Binary, Call };
    enum SpecialName { PageNumber, TotalPageCount, PrintDate, PrintTime, RecordNumber };

    Kind kind = Literal;
    QVariant value;    // Literal
    QString name;      // Column, Parameter, Formula, Call (lower case for calls)
    int special = 0;   // Special
    QString op;        // Unary, Binary
    std::vector<std::shared_ptr<const Node>> args;
};

namespace {

using Node = ReportExpression::Node;
using NodePtr = std::shared_ptr<const Node>;

// One piece of the text, with quotes, braces and the ? or @ mark already removed. The position
// counts from 0; messages add 1.
struct Token
{
    enum Kind { End, Number, String, Column, Parameter, Formula, Name, Op };
    Kind kind = End;
    QString text;
    int position = 0;
};

// Splits the text in one pass and stops at the first error, with tokens then holding only a part.
// On success the list ends with an End token, which Parser::peek needs because it does not test
// for the end of the list.
bool tokenize(const QString &text, QList<Token> *tokens, QString *error)
{
    int i = 0;
    const int n = int(text.size());
    while (i < n) {
        const QChar c = text.at(i);
        if (c.isSpace()) {
            ++i;
            continue;
        }
        Token t;
        t.position = i;
        // A number may start with its point, as in .5, when a digit follows. The loop takes digits
        // and points alike, so 1.2.3 is one token here and is refused in parsePrimary. A minus is
        // left to the parser.
        if (c.isDigit() || (c == u'.' && i + 1 < n && text.at(i + 1).isDigit())) {
            int j = i;
            while (j < n && (text.at(j).isDigit() || text.at(j) == u'.'))
                ++j;
            t.kind = Token::Number;
            t.text = text.mid(i, j - i);
            i = j;
        } else if (c == u'\'' || c == u'"') {
            // A quote inside a constant is written twice.
            QString value;
            int j = i + 1;
            bool closed = false;
            while (j < n) {
                // In 'it''s' the doubled quote adds one quote and both are skipped, giving it's.
                // The other kind of quote needs no doubling, so "it's" is read as it stands.
                if (text.at(j) == c) {
                    if (j + 1 < n && text.at(j + 1) == c) {
                        value += c;
                        j += 2;
                        continue;
                    }
                    closed = true;
                    ++j;
                    break;
                }
                value += text.at(j++);
            }
            if (!closed) {
                *error = QStringLiteral("text constant not closed at %1").arg(i + 1);
                return false;
            }
            t.kind = Token::String;
            t.text = value;
            i = j;
        } else if (c == u'{') {
            // A reference runs to the next closing brace, so names may contain spaces, dots and
            // other signs, but no "}".
            const int close = int(text.indexOf(u'}', i));
            if (close < 0) {
                *error = QStringLiteral("'{' not closed at %1").arg(i + 1);
                return false;
            }
            QString inner = text.mid(i + 1, close - i - 1).trimmed();
            t.kind = Token::Column;
            if (inner.startsWith(u'?')) {
                t.kind = Token::Parameter;
                inner = inner.mid(1).trimmed();
            } else if (inner.startsWith(u'@')) {
                t.kind = Token::Formula;
                inner = inner.mid(1).trimmed();
            }
            if (inner.isEmpty()) {
                *error = QStringLiteral("empty reference at %1").arg(i + 1);
                return false;
            }
            t.text = inner;
            i = close + 1;
        } else if (c.isLetter() || c == u'_') {
            int j = i;
            while (j < n && (text.at(j).isLetterOrNumber() || text.at(j) == u'_'))
                ++j;
            t.kind = Token::Name;
            t.text = text.mid(i, j - i);
            i = j;
        } else {
            // Two-character operators are tried first; otherwise <= would be read as < followed by
            // =, which the parser refuses.
            static const QStringList twoChar = {QStringLiteral("<>"), QStringLiteral("<="), QStringLiteral(">=")};
            const QString two = text.mid(i, 2);
            if (twoChar.contains(two)) {
                t.kind = Token::Op;
                t.text = two;
                i += 2;
            } else if (QStringLiteral("&+-*/=<>(),").contains(c)) {
                t.kind = Token::Op;
                t.text = c;
                ++i;
            } else {
                *error = QStringLiteral("unexpected character '%1' at %2").arg(c).arg(i + 1);
                return false;
            }
        }
        tokens->append(t);
    }
    Token end;
    end.position = n;
    tokens->append(end);
    return true;
}

// Tells the parser how a function may be called, so that Evaluator::call can index the arguments
// without checking. The summary flag marks functions that run over the rows of the scope instead
// of the current row.
struct FunctionInfo
{
    const char *name;
    int minArgs;
    int maxArgs;
    bool summary;
};

// Names are lower case because parseName looks up the lower-cased word. A new entry also needs its
// branch in Evaluator::call, which gives null for a name it does not handle; a new summary must be
// added to the test there and to summary.
constexpr FunctionInfo kFunctions[] = {
    {"totext", 1, 3, false},  {"trim", 1, 1, false},     {"uppercase", 1, 1, false},
    {"lowercase", 1, 1, false}, {"left", 2, 2, false},   {"right", 2, 2, false},
    {"mid", 2, 3, false},     {"length", 1, 1, false},   {"iif", 3, 3, false},
    {"isnull", 1, 1, false},  {"round", 1, 2, false},    {"tonumber", 1, 1, false},
    {"replace", 3, 3, false}, {"sum", 1, 1, true},       {"count", 0, 1, true},
    {"avg", 1, 1, true},      {"min", 1, 1, true},       {"max", 1, 1, true},
    {"distinctcount", 1, 1, true}, {"quantitytext", 3, 3, false},
};

const FunctionInfo *findFunction(const QString &lowerName)
{
    for (const FunctionInfo &f : kFunctions)
        if (lowerName == QLatin1String(f.name))
            return &f;
    return nullptr;
}

// Recursive descent with one method for each level of precedence, each calling the next tighter
// one: or, and, not, comparison, &, + and -, * and /, unary minus, then primaries. So 1 + 2 & 3 =
// '33' adds first, then joins to "33", then compares, and is true. A null NodePtr means failure
// and is passed up at once. The tokens are held by reference and must outlive the parser.
class Parser
{
public:
    Parser(const QList<Token> &tokens, ReportExpressionRefs *refs)
        : m_tokens(tokens), m_refs(refs)
    {
    }

    NodePtr parseAll(QString *error)
    {
        NodePtr root = parseOr();
        // Whatever follows a complete expression is an error: in "1 2" the root is 1 and the 2 is
        // reported.
        if (root && peek().kind != Token::End)
            fail(QStringLiteral("unexpected '%1'").arg(peek().text));
        if (!m_error.isEmpty()) {
            *error = m_error;
            return nullptr;
        }
        return root;
    }

private:
    const Token &peek() const { return m_tokens.at(m_pos); }
    // Stays on the End token once it is reached, so that peek keeps a valid position.
    Token take() { return m_tokens.at(m_pos < m_tokens.size() - 1 ? m_pos++ : m_pos); }
    bool isOp(const char *op) const { return peek().kind == Token::Op && peek().text == QLatin1String(op); }
    bool isWord(const char *word) const
    {
        return peek().kind == Token::Name && peek().text.compare(QLatin1String(word), Qt::CaseInsensitive) == 0;
    }
    // Keeps only the first message, and returns null so that callers can return its result
    // directly. The position is that of the next unread token.
    NodePtr fail(const QString &message)
    {
        if (m_error.isEmpty())
            m_error = QStringLiteral("%1 at %2").arg(message).arg(peek().position + 1);
        return nullptr;
    }

    static NodePtr binary(const QString &op, NodePtr l, NodePtr r)
    {
        auto node = std::make_shared<Node>();
        node->kind = Node::Binary;
        node->op = op;
        node->args = {std::move(l), std::move(r)};
        return node;
    }

    NodePtr parseOr()
    {
        NodePtr left = parseAnd();
        while (left && isWord("or")) {
            take();
            NodePtr right = parseAnd();
            if (!right)
                return nullptr;
            left = binary(QStringLiteral("or"), left, right);
        }
        return left;
    }

    NodePtr parseAnd()
    {
        NodePtr left = parseNot();
        while (left && isWord("and")) {
            take();
            NodePtr right = parseNot();
            if (!right)
                return nullptr;
            left = binary(QStringLiteral("and"), left, right);
        }
        return left;
    }

    // Stands above comparison, so not {a} = 1 negates the whole comparison. It calls itself, which
    // lets not be repeated.
    NodePtr parseNot()
    {
        if (isWord("not")) {
            take();
            NodePtr operand = parseNot();
            if (!operand)
                return nullptr;
            auto node = std::make_shared<Node>();
            node->kind = Node::Unary;
            node->op = QStringLiteral("not");
            node->args = {operand};
            return node;
        }
        return parseComparison();
    }

    // Takes at most one comparison. In 1 < 2 < 3 the second < is left unread and parseAll reports
    // it; such a chain has to be written with and.
    NodePtr parseComparison()
    {
        NodePtr left = parseConcat();
        if (!left)
            return nullptr;
        static const QStringList ops = {QStringLiteral("="), QStringLiteral("<>"), QStringLiteral("<"),
                                        QStringLiteral("<="), QStringLiteral(">"), QStringLiteral(">=")};
        if (peek().kind == Token::Op && ops.contains(peek().text)) {
            const QString op = take().text;
            NodePtr right = parseConcat();
            if (!right)
                return nullptr;
            return binary(op, left, right);
        }
        return left;
    }

    NodePtr parseConcat()
    {
        NodePtr left = parseAdditive();
        while (left && isOp("&")) {
            take();
            NodePtr right = parseAdditive();
            if (!right)
                return nullptr;
            left = binary(QStringLiteral("&"), left, right);
        }
        return left;
    }

    // The loop folds each operand into left, so operators of one level group from the left: 10 - 3
    // - 2 is (10 - 3) - 2 = 5. parseOr, parseAnd, parseConcat and parseMultiplicative work the
    // same way.
    NodePtr parseAdditive()
    {
        NodePtr left = parseMultiplicative();
        while (left && (isOp("+") || isOp("-"))) {
            const QString op = take().text;
            NodePtr right = parseMultiplicative();
            if (!right)
                return nullptr;
            left = binary(op, left, right);
        }
        return left;
    }

    NodePtr parseMultiplicative()
    {
        NodePtr left = parseUnary();
        while (left && (isOp("*") || isOp("/"))) {
            const QString op = take().text;
            NodePtr right = parseUnary();
            if (!right)
                return nullptr;
            left = binary(op, left, right);
        }
        return left;
    }

    // Minus binds tighter than * and / and may be repeated, so 2 * -3 needs no brackets.
    NodePtr parseUnary()
    {
        if (isOp("-")) {
            take();
            NodePtr operand = parseUnary();
            if (!operand)
                return nullptr;
            auto node = std::make_shared<Node>();
            node->kind = Node::Unary;
            node->op = QStringLiteral("-");
            node->args = {operand};
            return node;
        }
        return parsePrimary();
    }

    NodePtr parsePrimary()
    {
        const Token t = peek();
        auto node = std::make_shared<Node>();
        switch (t.kind) {
        case Token::Number: {
            take();
            bool ok = false;
            const double value = t.text.toDouble(&ok);
            if (!ok)
                return fail(QStringLiteral("bad number '%1'").arg(t.text));
            node->kind = Node::Literal;
            // Exact where it can be: 0.07 is 0.07, not its binary neighbour.
            const auto exact = Decimal::fromPlainText(t.text);
            // A number that Decimal cannot take stays a double, so the literal has a value either
            // way.
            node->value = exact ? exact->toVariant() : QVariant(value);
            return node;
        }
        case Token::String:
            take();
            node->kind = Node::Literal;
            node->value = t.text;
            return node;
        case Token::Column:
            take();
            node->kind = Node::Column;
            node->name = t.text;
            // Column names go into the references in lower case, so {Qty} and {QTY} count as one;
            // parameters and formulas go in as written. The node keeps the written name in each
            // case.
            m_refs->columns.insert(t.text.toLower());
            return node;
        case Token::Parameter:
            take();
            node->kind = Node::Parameter;
            node->name = t.text;
            m_refs->parameters.insert(t.text);
            return node;
        case Token::Formula:
            take();
            node->kind = Node::Formula;
            node->name = t.text;
            m_refs->formulas.insert(t.text);
            return node;
        case Token::Name:
            return parseName();
        case Token::Op:
            if (t.text == QLatin1String("(")) {
                take();
                NodePtr inner = parseOr();
                if (!inner)
                    return nullptr;
                if (!isOp(")"))
                    return fail(QStringLiteral("')' expected"));
                take();
                return inner;
            }
            return fail(QStringLiteral("unexpected '%1'").arg(t.text));
        case Token::End:
            return fail(QStringLiteral("expression ends too early"));
        }
        return nullptr;
    }

    // A word followed by "(" must be a known function; otherwise it must be a special value or
    // true, false or null. Upper and lower case make no difference.
    NodePtr parseName()
    {
        const Token t = take();
        const QString lower = t.text.toLower();
        auto node = std::make_shared<Node>();
        if (isOp("(")) {
            const FunctionInfo *info = findFunction(lower);
            if (!info)
                return fail(QStringLiteral("unknown function '%1'").arg(t.text));
            take();
            node->kind = Node::Call;
            node->name = lower;
            // Refuses sum(count({x})) but allows sum({x}) + count({x}), since m_inSummary holds
            // only while the arguments of a summary are parsed.
            if (info->summary && m_inSummary)
                return fail(QStringLiteral("a summary inside a summary"));
            // The flag is put back to its former state and not simply cleared: in sum(trim({a}) &
            // max({b})) the end of trim must leave it set, so that max is still refused.
            const bool outerSummary = m_inSummary;
            m_inSummary = m_inSummary || info->summary;
            if (!isOp(")")) {
                for (;;) {
                    NodePtr arg = parseOr();
                    if (!arg)
                        return nullptr;
                    node->args.push_back(arg);
                    if (isOp(",")) {
                        take();
                        continue;
                    }
                    break;
                }
            }
            m_inSummary = outerSummary;
            if (!isOp(")"))
                return fail(QStringLiteral("')' expected"));
            take();
            const int count = int(node->args.size());
            if (count < info->minArgs || count > info->maxArgs)
                return fail(QStringLiteral("wrong number of arguments for '%1'").arg(t.text));
            if (info->summary)
                m_refs->summaries = true;
            return node;
        }
        struct Special
        {
            const char *name;
            int id;
        };
        static const Special specials[] = {{"pagenumber", Node::PageNumber}, {"totalpagecount", Node::TotalPageCount},
                                           {"printdate", Node::PrintDate},   {"printtime", Node::PrintTime},
                                           {"recordnumber", Node::RecordNumber}};
        for (const Special &s : specials) {
            if (lower == QLatin1String(s.name)) {
                node->kind = Node::Special;
                node->special = s.id;
                if (s.id == Node::PageNumber || s.id == Node::TotalPageCount)
                    m_refs->pageNumbers = true;
                return node;
            }
        }
        node->kind = Node::Literal;
        if (lower == QLatin1String("true"))
            node->value = true;
        else if (lower == QLatin1String("false"))
            node->value = false;
        else if (lower == QLatin1String("null"))
            node->value = QVariant();
        else
            return fail(QStringLiteral("unknown name '%1'").arg(t.text));
        return node;
    }

    const QList<Token> &m_tokens;
    // Filled while parsing, so after a failed parse it may hold the references met before the
    // error.
    ReportExpressionRefs *m_refs;
    int m_pos = 0;
    bool m_inSummary = false;
    QString m_error;
};

// ---------------------------------------------------------------- evaluation

constexpr int kMaxFormulaDepth = 64;
// Formulas being worked out on this thread through a {@name} reference, outermost first. It lives
// outside Evaluator because each nested formula gets an Evaluator of its own and none of them sees
// the whole chain.
thread_local QList<const ReportExpression *> t_active;

// Walks a tree recursively and returns a value for each node. Null is the answer to whatever
// cannot be worked out, so evaluation reports no errors. Columns are read through the context,
// whose current row summary moves and puts back.
class Evaluator
{
public:
    explicit Evaluator(ReportEvalContext &context)
        : m_context(context)
    {
    }

    QVariant eval(const Node &node)
    {
        switch (node.kind) {
        case Node::Literal:
            return node.value;
        case Node::Column:
            return m_context.column(node.name);
        case Node::Parameter:
            return m_context.parameter(node.name);
        case Node::Formula: {
            // Unknown formulas give null, and so does a formula met again
            // while it is being worked out (formulas that refer in a circle).
            const ReportExpression *formula = m_context.formula(node.name);
            if (!formula || t_active.contains(formula))
                return {};
            // The entry must be taken off again afterwards, or the next use of the same formula
            // would give null. With A = {@B} + 1 and B = {@A} + 1, evaluating A runs B, then A
            // again, where {@B} is found active and gives null; each sum with it is then null too.
            t_active.append(formula);
            const QVariant value = formula->evaluate(m_context);
            t_active.removeLast();
            return value;
        }
        case Node::Special:
            return special(node.special);
        case Node::Unary:
            return unary(node);
        case Node::Binary:
            return binary(node);
        case Node::Call:
            return call(node);
        }
        return {};
    }

private:
    QVariant special(int id)
    {
        switch (id) {
        case Node::PageNumber:
            return m_context.pageNumber();
        case Node::TotalPageCount:
            return m_context.totalPageCount();
        case Node::PrintDate:
            return m_context.printDateTime().toDateTime().date();
        case Node::PrintTime:
            return m_context.printDateTime().toDateTime().time();
        case Node::RecordNumber:
            return m_context.recordNumber();
        }
        return {};
    }

    // A null operand counts as false for not, so not null is true, while minus gives null for null
    // and for text that is no number.
    QVariant unary(const Node &node)
    {
        const QVariant operand = eval(*node.args.at(0));
        if (node.op == QLatin1String("not"))
            return !ReportValue::toBool(operand);
        if (const auto exact = ReportValue::toExact(operand))
            return (-*exact).toVariant();
        bool ok = false;
        const double value = ReportValue::toNumber(operand, &ok);
        return ok ? QVariant(-value) : QVariant();
    }

    // Returns below, at or above 0 and expects values that are not null; both callers see to that.
    // Two numbers compare by value even as text, so '10' is above '9', but '10' and '9a' compare
    // as text, where '10' comes first. A bool is no number and compares as "True" or "False".
    static int compare(const QVariant &a, const QVariant &b)
    {
        if (ReportValue::isNumber(a) && ReportValue::isNumber(b)) {
            const auto ex = ReportValue::toExact(a), ey = ReportValue::toExact(b);
            if (ex && ey)
                return *ex < *ey ? -1 : (*ex > *ey ? 1 : 0);
            const double x = ReportValue::toNumber(a), y = ReportValue::toNumber(b);
            return x < y ? -1 : (x > y ? 1 : 0);
        }
        if (ReportValue::isDate(a) && ReportValue::isDate(b)) {
            const QDateTime x = a.toDateTime(), y = b.toDateTime();
            return x < y ? -1 : (x > y ? 1 : 0);
        }
        return ReportValue::toText(a).compare(ReportValue::toText(b));
    }

    QVariant binary(const Node &node)
    {
        const QString &op = node.op;
        // With && and || the right side is not evaluated when the left one already decides.
        if (op == QLatin1String("and"))
            return ReportValue::toBool(eval(*node.args[0])) && ReportValue::toBool(eval(*node.args[1]));
        if (op == QLatin1String("or"))
            return ReportValue::toBool(eval(*node.args[0])) || ReportValue::toBool(eval(*node.args[1]));
        const QVariant a = eval(*node.args[0]);
        const QVariant b = eval(*node.args[1]);
        if (op == QLatin1String("&"))
            return ReportValue::toText(a) + ReportValue::toText(b);
        if (op == QLatin1String("=") || op == QLatin1String("<>") || op.startsWith(u'<') || op.startsWith(u'>')) {
            // Null equals null and nothing else, and has no order: null < 5 and null >= null are
            // both false.
            if (a.isNull() || b.isNull()) {
                const bool same = a.isNull() && b.isNull();
                if (op == QLatin1String("="))
                    return same;
                if (op == QLatin1String("<>"))
                    return !same;
                return false;
            }
            const int c = compare(a, b);
            if (op == QLatin1String("="))
                return c == 0;
            if (op == QLatin1String("<>"))
                return c != 0;
            if (op == QLatin1String("<"))
                return c < 0;
            if (op == QLatin1String("<="))
                return c <= 0;
            if (op == QLatin1String(">"))
                return c > 0;
            return c >= 0;
        }
        // Money and quantities add, subtract, multiply and divide exactly.
        if (const auto ex = ReportValue::toExact(a), ey = ReportValue::toExact(b); ex && ey) {
            if (op == QLatin1String("+"))
                return (*ex + *ey).toVariant();
            if (op == QLatin1String("-"))
                return (*ex - *ey).toVariant();
            if (op == QLatin1String("*"))
                return (*ex * *ey).toVariant();
            // Division by zero gives null, as it does for doubles further down, so a ratio over a
            // total of 0 prints as empty text.
            if (ey->isZero())
                return {};
            return ex->divided(*ey).toVariant();
        }
        // Reached when a side has no exact form. Null or text that is no number ends in null here,
        // so null + 5 is null and not 5, and 'a' + 'b' is null because only & joins text.
        bool okA = false, okB = false;
        const double x = ReportValue::toNumber(a, &okA);
        const double y = ReportValue::toNumber(b, &okB);
        if (!okA || !okB)
            return {};
        if (op == QLatin1String("+"))
            return x + y;
        if (op == QLatin1String("-"))
            return x - y;
        if (op == QLatin1String("*"))
            return x * y;
        if (y == 0)
            return {};
        return x / y;
    }

    QVariant call(const Node &node)
    {
        const QString &fn = node.name;
        const auto &args = node.args;
        // Only the chosen branch is worked out, so a formula in the other one is not run. This has
        // to stand before the loop that evaluates all arguments.
        if (fn == QLatin1String("iif"))
            return ReportValue::toBool(eval(*args[0])) ? eval(*args[1]) : eval(*args[2]);
        // Summaries get the unevaluated node, since it must be worked out anew for each row.
        if (fn == QLatin1String("sum") || fn == QLatin1String("count") || fn == QLatin1String("avg")
            || fn == QLatin1String("min") || fn == QLatin1String("max") || fn == QLatin1String("distinctcount"))
            return summary(fn, args.empty() ? nullptr : args[0].get());

        QVariantList values;
        for (const auto &arg : args)
            values << eval(*arg);
        // Null becomes an empty text here, so length(null) is 0 and trim(null) is empty text, not
        // null.
        const QString s = ReportValue::toText(values.value(0));
        // Cuts decimals off and gives 0 for what is no number, so left({a}, 'x') is empty.
        auto intArg = [&](int i) { return int(ReportValue::toNumber(values.value(i))); };
        // For example, totext(1234.5, '#,##0.00') gives 1,234.50. A third argument names a
        // currency, whose places replace the fixed ones of the format before it is used.
        if (fn == QLatin1String("totext"))
            return values.size() > 2
                       ? ReportValue::format(values[0], ReportValue::currencyFormat(ReportValue::toText(values[1]),
                                                                                     ReportValue::toText(values[2])))
                   : values.size() > 1 ? ReportValue::format(values[0], ReportValue::toText(values[1]))
                                       : ReportValue::toText(values[0]);
        // A quantity in its unit: the format's places become the unit's (unitFormat).
        if (fn == QLatin1String("quantitytext"))
            return ReportValue::format(values[0], ReportValue::unitFormat(ReportValue::toText(values[1]),
                                                                          ReportValue::toText(values[2])));
        if (fn == QLatin1String("trim"))
            return s.trimmed();
        if (fn == QLatin1String("uppercase"))
            return s.toUpper();
        if (fn == QLatin1String("lowercase"))
            return s.toLower();
        if (fn == QLatin1String("left"))
            return s.left(qMax(0, intArg(1)));
        if (fn == QLatin1String("right"))
            return s.right(qMax(0, intArg(1)));
        if (fn == QLatin1String("mid")) {
            // Positions count from 1 and smaller ones are raised to 1: mid('abcdef', 3, 2) starts
            // at index 2 and gives "cd".
            const int start = qMax(1, intArg(1)) - 1;
            return values.size() > 2 ? s.mid(start, qMax(0, intArg(2))) : s.mid(start);
        }
        if (fn == QLatin1String("length"))
            return int(s.size());
        if (fn == QLatin1String("isnull"))
            return values[0].isNull() || !values[0].isValid();
        if (fn == QLatin1String("tonumber")) {
            if (const auto exact = ReportValue::toExact(values[0]))
                return exact->toVariant();
            bool ok = false;
            const double number = ReportValue::toNumber(values[0], &ok);
            return ok ? QVariant(number) : QVariant();
        }
        // The exact path covers 0 to Decimal::Places. Negative places and values without an exact
        // form go through the scale: round(1234, -2) multiplies by 0.01, rounds 12.34 to 12 and
        // divides back to 1200.
        if (fn == QLatin1String("round")) {
            const int places = values.size() > 1 ? intArg(1) : 0;
            if (const auto exact = ReportValue::toExact(values[0]); exact && places >= 0 && places <= Decimal::Places)
                return exact->rounded(places).toVariant();
            bool ok = false;
            const double number = ReportValue::toNumber(values[0], &ok);
            if (!ok)
                return {};
            const double scale = std::pow(10.0, values.size() > 1 ? intArg(1) : 0);
            return std::round(number * scale) / scale;
        }
        if (fn == QLatin1String("replace"))
            return QString(s).replace(ReportValue::toText(values[1]), ReportValue::toText(values[2]));
        return {};
    }

    // Runs arg over the rows from scopeBegin up to but not including scopeEnd. Rows where it is
    // null are left out, so the average of 10, null and 20 is 30 / 2 = 15. Without rows sum and
    // count give 0, while avg, min and max give null.
    QVariant summary(const QString &fn, const Node *arg)
    {
        // Put back after the loop: in sum({qty}) - {qty} the second {qty} is read afterwards and
        // must come from the row the caller had set.
        const int saved = m_context.currentRow();
        const int begin = m_context.scopeBegin();
        const int end = m_context.scopeEnd();
        double total = 0;
        Decimal exactTotal;
        bool exact = true;
        int counted = 0;
        QVariant best;
        QSet<QString> distinct;
        for (int row = begin; row < end; ++row) {
            m_context.setCurrentRow(row);
            // Only count may come without an argument; it then counts each row of the scope.
            if (!arg) {
                ++counted;
                continue;
            }
            const QVariant value = eval(*arg);
            if (value.isNull() || !value.isValid())
                continue;
            ++counted;
            // Values are told apart by their printed text, so the number 1 and the text '1' are
            // one value.
            if (fn == QLatin1String("distinctcount"))
                distinct.insert(ReportValue::toText(value));
            else if (fn == QLatin1String("min") || fn == QLatin1String("max")) {
                if (!best.isValid() || best.isNull()) {
                    best = value;
                } else {
                    const int c = compare(value, best);
                    if ((fn == QLatin1String("min") && c < 0) || (fn == QLatin1String("max") && c > 0))
                        best = value;
                }
            } else {
                // Both totals are kept, because only the end of the loop shows whether every value
                // was exact. One value without an exact form turns the whole result to double;
                // text that is no number adds 0 there but still counts for avg.
                total += ReportValue::toNumber(value);
                if (const auto number = ReportValue::toExact(value))
                    exactTotal += *number;
                else
                    exact = false;
            }
        }
        m_context.setCurrentRow(saved);
        if (fn == QLatin1String("count"))
            return counted;
        if (fn == QLatin1String("distinctcount"))
            return int(distinct.size());
        if (fn == QLatin1String("sum"))
            return exact ? exactTotal.toVariant() : QVariant(total);
        if (fn == QLatin1String("avg")) {
            // Tests the values counted, not the rows, so a scope of nothing but nulls gives null
            // instead of dividing by zero.
            if (!counted)
                return {};
            return exact ? exactTotal.divided(Decimal(counted)).toVariant() : QVariant(total / counted);
        }
        return best;
    }

    ReportEvalContext &m_context;
};

// Number of evaluate calls nested on this thread. Each increase must be matched by a decrease, or
// later expressions would run out of depth and give null.
thread_local int t_depth = 0;

} // namespace

// Returns an expression even on failure; m_valid tells whether it can be used. Blank text is
// valid, has no tree and evaluates to null. The error pointer may be null and is written only on
// failure.
ReportExpression ReportExpression::parse(const QString &text, QString *error)
{
    ReportExpression expression;
    expression.m_text = text;
    QString message;
    if (text.trimmed().isEmpty()) {
        expression.m_valid = true;
        return expression;
    }
    QList<Token> tokens;
    if (!tokenize(text, &tokens, &message)) {
        if (error)
            *error = message;
        return expression;
    }
    Parser parser(tokens, &expression.m_refs);
    expression.m_root = parser.parseAll(&message);
    expression.m_valid = expression.m_root != nullptr;
    if (!expression.m_valid && error)
        *error = message;
    return expression;
}

// The counterpart of the quote handling in tokenize, for putting a text into an expression as a
// constant: O'Brien becomes 'O''Brien' and is read back as O'Brien.
QString ReportExpression::quoteText(const QString &value)
{
    QString quoted = value;
    quoted.replace(u'\'', QStringLiteral("''"));
    return u'\'' + quoted + u'\'';
}

// The tree is only read; row and page state live in the context. Up to 64 calls may be nested on a
// thread, and the 65th gives null, also in a long chain of different formulas.
QVariant ReportExpression::evaluate(ReportEvalContext &context) const
{
    if (!m_valid || !m_root)
        return {};
    // Formulas evaluate through this entry point again; the depth bound keeps
    // formulas that refer to each other from recursing without end.
    if (t_depth >= kMaxFormulaDepth)
        return {};
    ++t_depth;
    Evaluator evaluator(context);
    const QVariant value = evaluator.eval(*m_root);
    --t_depth;
    return value;
}

} // namespace wms
