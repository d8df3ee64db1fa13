/*
 * Reads numbers out of typed text, formats values back to text, and adds small helpers for yes/no
 * flags and paths. The separators that loadLocaleSeparators puts into Program() are shared state:
 * reading uses them through Numeric_Chars and formatting uses them directly, so they should be
 * loaded before either. Typed text goes through readableNumber, then becomes a double or an exact
 * Decimal. Format_Number normalises a value to text and passes what has a decimal separator to
 * formatWithPattern, which works on the Decimal's digits and not on a double.
 */
#include "core/ValueHelpers.h"

#include "core/Decimal.h"
#include "core/NumberNotation.h"
#include "core/Session.h"

#include <QRegularExpression>
#include <QStringList>

#include <algorithm>
#include <cmath>

namespace wms {

void loadLocaleSeparators(const QLocale &locale)
{
    Program().Decimal_Separator = locale.decimalPoint();
    Program().Thousands_Separator = locale.groupSeparator();
}

// The "." is in the set whatever the locale, so a point typed where the decimal separator is a
// comma survives the filter in readableNumber.
QString Numeric_Chars()
{
    return Program().Thousands_Separator + Program().Decimal_Separator + QStringLiteral("1234567890-.");
}

namespace {

// The plain number a text means: its own, else the one its numeric characters make.
std::optional<QString> readableNumber(const QString &text)
{
    if (text.trimmed().isEmpty())
        return std::nullopt;
    if (const auto n = numberText(text))
        return n;
    // The kept characters stay in their order, signs included: "12 kg" leaves "12", but "A-12"
    // leaves "-12", a negative number.
    const QString keep = Numeric_Chars();
    QString kept;
    for (const QChar c : text)
        if (keep.contains(c))
            kept += c;
    return numberText(kept);
}

} // namespace

// Blank and unreadable text both give 0, so a caller that must tell them from a typed zero has to
// test the text itself.
double To_Number(const QString &text)
{
    const auto n = readableNumber(text);
    return n ? n->toDouble() : 0;
}

Decimal To_Decimal(const QString &text)
{
    const auto n = readableNumber(text);
    return n ? Decimal::fromPlainText(*n).value_or(Decimal()) : Decimal();
}

QString typedNumberShown(const QString &text)
{
    return To_Decimal(text).shown();
}

Decimal moneyAmount(const Decimal &qty, const Decimal &rate, int places)
{
    return (qty * rate).rounded(places);
}

// Rounds once, after the division: 19.99 at 7.5 percent is 149.925 / 100 = 1.49925, stored as
// 1.50. Rounding the product first could shift the last place.
Decimal moneyPercent(const Decimal &amount, const Decimal &percent, int places)
{
    return (amount * percent).divided(Decimal(100)).rounded(places);
}

// A cubic metre holds 1000000000 cubic millimetres: 2000 x 500 x 300 mm is 300000000, so 0.3.
Decimal cubicMetres(const Decimal &heightMm, const Decimal &widthMm, const Decimal &depthMm)
{
    return (heightMm * widthMm * depthMm).divided(Decimal(1000000000));
}

// The caller's text is overwritten even when nothing could be read: a blank box becomes "0". The
// other overload works on a copy and leaves its argument alone.
double To_Double(QString &numericText)
{
    const double value = To_Number(numericText);
    numericText = QString::number(value, 'g', 15);
    return value;
}

double To_Double(const QString &numericText)
{
    QString copy = numericText;
    return To_Double(copy);
}

namespace {

// A small number formatter for the format texts the screens pass. The value
// is exact; its digits are rounded half away from zero, as amounts are stored.
QString formatWithPattern(Decimal value, QString pattern)
{
    const QString named = pattern.trimmed().toLower();
    if (named == u"standard" || named == u"currency")
        pattern = QStringLiteral("#,##0.00");
    else if (named == u"fixed")
        pattern = QStringLiteral("0.00");
    else if (named == u"general number")
        return value.toString().replace(u'.', Program().Decimal_Separator);
    else if (named == u"percent")
        pattern = QStringLiteral("0.00%");

    // Literal text before and after the digit placeholders is kept.
    qsizetype first = -1, last = -1;
    // The span from the first to the last placeholder is the number's body; only text outside it
    // is kept as literal. A pattern with no placeholder is returned as it stands, without the
    // value.
    for (qsizetype i = 0; i < pattern.size(); ++i) {
        const QChar c = pattern.at(i);
        if (c == u'#' || c == u'0' || c == u'.' || c == u',') {
            if (first < 0)
                first = i;
            last = i;
        }
    }
    if (first < 0)
        return pattern;
    const QString prefix = pattern.left(first);
    QString suffix = pattern.mid(last + 1);
    const QString body = pattern.mid(first, last - first + 1);
    // Scaled before rounding, so 0.12345 under "0.00%" becomes 12.345 and then 12.35%, keeping two
    // places of the percentage.
    if (suffix.contains(u'%'))
        value = value * Decimal(100);

    const qsizetype point = body.indexOf(u'.');
    const QString intPart = point < 0 ? body : body.left(point);
    const QString fracPart = point < 0 ? QString() : body.mid(point + 1);
    const bool grouping = intPart.contains(u',');
    const int minInt = int(intPart.count(u'0'));
    const int minFrac = int(fracPart.count(u'0'));
    const int maxFrac = int(fracPart.count(u'0') + fracPart.count(u'#'));

    const bool negative = value.isNegative();
    const Decimal rounded = value.rounded(maxFrac);
    QString digits = (rounded.isNegative() ? -rounded : rounded).toString();
    // Pads the fraction to maxFrac digits, adding the point when there is none, so the split below
    // finds both parts. The optional "#" zeros are then chopped down to minFrac: 2.5 under "0.0##"
    // goes 2.500, then 2.5.
    if (maxFrac > 0) {
        const qsizetype places = digits.contains(u'.') ? digits.size() - digits.indexOf(u'.') - 1 : -1;
        digits += (places < 0 ? QStringLiteral(".") : QString()) + QString(maxFrac - std::max<qsizetype>(places, 0), u'0');
    }
    QString whole = digits.section(u'.', 0, 0);
    QString fraction = maxFrac > 0 ? digits.section(u'.', 1, 1) : QString();
    while (fraction.size() > minFrac && fraction.endsWith(u'0'))
        fraction.chop(1);
    // Without a "0" before the point a zero whole part vanishes: 0.5 under "#.00" shows ".50".
    if (whole == u"0" && minInt == 0)
        whole.clear();
    while (whole.size() < minInt)
        whole.prepend(u'0');
    if (grouping && whole.size() > 3) {
        QString grouped;
        const qsizetype n = whole.size();
        // A separator goes in wherever a multiple of three digits remains: 1234567 gets one before
        // the 2 and one before the 5.
        for (qsizetype i = 0; i < n; ++i) {
            if (i > 0 && (n - i) % 3 == 0)
                grouped += Program().Thousands_Separator;
            grouped += whole.at(i);
        }
        whole = grouped;
    }
    QString out = whole;
    if (point >= 0 && (!fraction.isEmpty() || minFrac > 0 || maxFrac == 0))
        out += Program().Decimal_Separator + fraction;
    // A value that rounds to zero loses its minus: -0.001 under "0.00" shows "0.00". Otherwise the
    // minus stands before the prefix.
    const bool allZero = !digits.contains(QRegularExpression(QStringLiteral("[1-9]")));
    return (negative && !allZero ? QStringLiteral("-") : QString()) + prefix + out + suffix;
}

} // namespace

QString Format_Number(const QVariant &value, QString &format)
{
    if (!value.isValid() || value.isNull())
        return QString();
    const QString decimal = Program().Decimal_Separator;
    QString text;
    if (value.typeId() == QMetaType::QString) {
        text = value.toString();
        if (!Program().Thousands_Separator.isEmpty() && Program().Thousands_Separator != decimal)
            text.remove(Program().Thousands_Separator);
    } else if (value.typeId() == QMetaType::Double || value.typeId() == QMetaType::Float) {
        text = QString::number(value.toDouble(), 'g', 15);
    } else if (value.metaType() == QMetaType::fromType<Decimal>()) {
        text = value.value<Decimal>().toString();
    } else {
        text = value.toString();
    }
    if (decimal != u".")
        text.replace(u'.', decimal);
    // Text without a decimal separator leaves here unformatted, so the number 1234 stays "1234"
    // even under "#,##0.00", and an empty format stays empty.
    const qsizetype at = text.indexOf(decimal);
    if (decimal.isEmpty() || at < 0)
        return text;
    const auto number = numberText(text);
    if (!number)
        return text;
    // Counts the decimals present: "12.345" has 6 - 2 - 1 = 3, giving "#0.000". The separator's
    // own length is subtracted because it is a string.
    if (format.isEmpty())
        format = QStringLiteral("#0.") + QString(text.size() - at - decimal.size(), u'0');
    const auto exact = Decimal::fromPlainText(*number);
    return exact ? formatWithPattern(*exact, format) : text;
}

QString Format_Number(const QVariant &value, const QString &format)
{
    QString copy = format;
    return Format_Number(value, copy);
}

// Reads the formatted text back and compares: 1.234 under "0.00" gives "1.23", which differs, so
// the value's own digits are shown.
QString Format_Exact_Number(const Decimal &value, const QString &format)
{
    const QString text = Format_Number(value.toVariant(), format);
    return Decimal::fromTyped(text) == value ? text : value.shown();
}

bool Is_Y_Or_1(const QString &text) { return text == u"Y" || text == u"1"; }

bool Is_Yes(const QString &text) { return text == u"Y"; }

// Only 1 means yes. Qt::Checked has the value 2, so a check state cast to int would give "N"; pass
// it as Qt::CheckState.
QString To_Yes_No(int checkValue) { return checkValue == 1 ? QStringLiteral("Y") : QStringLiteral("N"); }

QString To_Yes_No(bool checked) { return checked ? QStringLiteral("Y") : QStringLiteral("N"); }

QString To_Yes_No(Qt::CheckState state) { return state == Qt::Checked ? QStringLiteral("Y") : QStringLiteral("N"); }

bool Has_Text(const QString &text) { return !text.trimmed().isEmpty(); }

namespace {

bool isDrivePath(const QString &p)
{
    return p.size() >= 3 && p.at(0).isLetter() && p.at(1) == u':' && (p.at(2) == u'\\' || p.at(2) == u'/');
}

bool isNetworkPath(const QString &p) { return p.startsWith(QLatin1String("\\\\")) || p.startsWith(QLatin1String("//")); }

bool hasScheme(const QString &p)
{
    static const QRegularExpression re(QStringLiteral("^[A-Za-z][A-Za-z0-9+.-]*://"));
    return re.match(p).hasMatch();
}

bool isLocalFolder(const QString &p)
{
    return p.startsWith(u'/') || p.startsWith(u'.') || p.startsWith(u'~') || isDrivePath(p) || isNetworkPath(p);
}

} // namespace

QString Combine_Path(const QString &fileName, const QString &folder)
{
    if (isDrivePath(fileName) || isNetworkPath(fileName) || hasScheme(fileName))
        return fileName;
    if (folder.isEmpty())
        return fileName;
    // A relative folder whose first part has a dot, such as "data.v2/in", counts as a host too; a
    // leading "./" keeps it a path.
    QString base = folder;
    // A folder without a scheme that is no local path is a web host.
    if (!hasScheme(base) && !isLocalFolder(base) && !base.contains(u'\\') && base.section(u'/', 0, 0).contains(u'.'))
        base.prepend(QStringLiteral("http://"));
    // Windows folders keep their backslash; everything else takes "/".
    const QChar sep = base.contains(u'\\') && !base.contains(u'/') ? u'\\' : u'/';
    QString name = fileName;
    if (sep == u'/')
        name.replace(u'\\', u'/');
    if (!base.endsWith(sep) && !name.startsWith(sep))
        return base + sep + name;
    if (base.endsWith(sep) && name.startsWith(sep))
        return base + name.mid(1);
    return base + name;
}

QString Strip_Path_Prefix(QString &path, const QString &prefix)
{
    // The separator is part of the match, so prefix "C:/app" turns "C:/app/img" into "/img" but
    // leaves "C:/apples" alone. Case must match.
    const QChar sep = path.contains(u'/') ? u'/' : u'\\';
    if (path.startsWith(prefix + sep))
        path = path.mid(prefix.size());
    return path;
}

QString Strip_Path_Prefix(const QString &path, const QString &prefix)
{
    QString copy = path;
    return Strip_Path_Prefix(copy, prefix);
}

} // namespace wms
