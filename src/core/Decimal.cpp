#include "core/Decimal.h"

#include "core/NumberNotation.h"

#include <QList>
#include <QLocale>
#include <QRegularExpression>

#include <algorithm>
#include <limits>

namespace wms {

namespace {

// Divides rounding half away from zero.
__int128 divideRounded(__int128 value, __int128 divisor)
{
    const __int128 half = divisor / 2;
    return value >= 0 ? (value + half) / divisor : -((-value + half) / divisor);
}

__int128 powerOfTen(int n)
{
    __int128 p = 1;
    while (n-- > 0)
        p *= 10;
    return p;
}

} // namespace


namespace {

// Where the parts of a plain number stand in its characters ("12", "-1.5",
// ".5", "1e3", blanks around it), read without a copy or a pattern, since a
// grid of amounts reads one for every cell it shows: the sign, the whole
// part's and the fraction's digits, and the exponent (at most two digits).
struct PlainScan
{
    bool negative = false;
    qsizetype wholeAt = 0, wholeDigits = 0, fractionAt = 0, fractionDigits = 0;
    int exponent = 0;
};

template <typename Char, typename IsSpace>
std::optional<PlainScan> scanPlain(const Char *text, qsizetype size, IsSpace isSpace)
{
    qsizetype at = 0, end = size;
    while (at < end && isSpace(text[at]))
        ++at;
    while (end > at && isSpace(text[end - 1]))
        --end;
    auto digit = [&](qsizetype i) { return text[i] >= Char('0') && text[i] <= Char('9'); };
    PlainScan scan;
    if (at < end && (text[at] == Char('+') || text[at] == Char('-')))
        scan.negative = text[at++] == Char('-');
    scan.wholeAt = at;
    while (at < end && digit(at))
        ++at;
    scan.wholeDigits = at - scan.wholeAt;
    scan.fractionAt = at;
    if (at < end && text[at] == Char('.')) {
        scan.fractionAt = ++at;
        while (at < end && digit(at))
            ++at;
        scan.fractionDigits = at - scan.fractionAt;
    }
    if (scan.wholeDigits == 0 && scan.fractionDigits == 0)
        return std::nullopt;
    if (at < end && (text[at] == Char('e') || text[at] == Char('E'))) {
        ++at;
        bool down = false;
        if (at < end && (text[at] == Char('+') || text[at] == Char('-')))
            down = text[at++] == Char('-');
        const qsizetype expAt = at;
        while (at < end && digit(at) && at - expAt < 2)
            scan.exponent = scan.exponent * 10 + int(text[at++] - Char('0'));
        if (at == expAt)
            return std::nullopt;
        if (down)
            scan.exponent = -scan.exponent;
    }
    if (at != end)
        return std::nullopt;
    return scan;
}

// A plain number text as its sign, its digits and the place of its point
// counted from the left of the digits (an exponent moves it).
struct PlainDigits
{
    bool negative = false;
    QString digits;
    int point = 0;
};

std::optional<PlainDigits> plainDigits(const QString &input)
{
    const auto scan = scanPlain(input.utf16(), input.size(), [](char16_t c) { return QChar(c).isSpace(); });
    if (!scan)
        return std::nullopt;
    const QStringView text(input);
    PlainDigits d;
    d.negative = scan->negative;
    d.digits = text.mid(scan->wholeAt, scan->wholeDigits).toString();
    d.digits += text.mid(scan->fractionAt, scan->fractionDigits);
    d.point = int(scan->wholeDigits) + scan->exponent;
    return d;
}

// The units of 10^-places of a plain number read straight from its
// characters. Nothing for a text that is no plain number or whose whole part
// has more than 28 digits; the first dropped digit rounds half away from zero.
template <typename Char, typename IsSpace>
std::optional<__int128> plainUnits(const Char *text, qsizetype size, int places, IsSpace isSpace)
{
    const auto scan = scanPlain(text, size, isSpace);
    if (!scan)
        return std::nullopt;
    const bool negative = scan->negative;
    const qsizetype wholeAt = scan->wholeAt, wholeDigits = scan->wholeDigits, fractionAt = scan->fractionAt,
                    fractionDigits = scan->fractionDigits;
    const int exponent = scan->exponent;
    // The digits of both parts as one run; the point after `point` of them.
    qsizetype count = wholeDigits + fractionDigits;
    auto digitAt = [&](qsizetype k) {
        const Char c = k < wholeDigits ? text[wholeAt + k] : text[fractionAt + k - wholeDigits];
        return int(c - Char('0'));
    };
    qsizetype first = 0;
    qsizetype point = wholeDigits + exponent;
    while (count - first > 1 && digitAt(first) == 0 && point > 0) {
        ++first;
        --point;
    }
    // Integer part beyond 28 digits would not fit.
    if (point > 28)
        return std::nullopt;
    const qsizetype digits = count - first;
    // Units of 10^-places: the digits shifted so that the point sits places from the right.
    const qsizetype shift = point + places - digits;
    __int128 units = 0;
    if (shift >= 0) {
        for (qsizetype k = first; k < count; ++k)
            units = units * 10 + digitAt(k);
        units *= powerOfTen(int(shift));
    } else {
        const qsizetype keep = digits + shift; // digits that stay whole units
        for (qsizetype k = 0; k < keep && k < digits; ++k)
            units = units * 10 + digitAt(first + k);
        if (keep >= 0 && keep < digits && digitAt(first + keep) >= 5)
            units += 1;
    }
    return negative ? -units : units;
}

// The plain text of units of 10^-places: the whole part, then the fraction's
// digits without trailing zeros but at least `least` of them.
QString unitsText(__int128 units, int places, int least)
{
    const bool negative = units < 0;
    unsigned __int128 rest = negative ? -static_cast<unsigned __int128>(units) : static_cast<unsigned __int128>(units);
    const auto step = static_cast<unsigned __int128>(powerOfTen(places));
    unsigned __int128 whole = rest / step;
    quint64 fraction = quint64(rest % step);
    char16_t buffer[64];
    qsizetype at = 64;
    // The fraction's digits from its last place; trailing zeros dropped down to `least`.
    int shownPlaces = places;
    while (shownPlaces > least && fraction % 10 == 0) {
        fraction /= 10;
        --shownPlaces;
    }
    for (int i = 0; i < shownPlaces; ++i) {
        buffer[--at] = char16_t(u'0' + fraction % 10);
        fraction /= 10;
    }
    if (shownPlaces > 0)
        buffer[--at] = u'.';
    if (whole <= std::numeric_limits<quint64>::max()) {
        quint64 w = quint64(whole);
        do {
            buffer[--at] = char16_t(u'0' + w % 10);
            w /= 10;
        } while (w > 0);
    } else {
        do {
            buffer[--at] = char16_t(u'0' + int(whole % 10));
            whole /= 10;
        } while (whole > 0);
    }
    if (negative)
        buffer[--at] = u'-';
    return QString(reinterpret_cast<const QChar *>(buffer + at), 64 - at);
}

} // namespace

std::optional<Decimal> Decimal::fromPlainText(const QString &input)
{
    const auto units =
        plainUnits(input.utf16(), input.size(), Places, [](char16_t c) { return QChar(c).isSpace(); });
    if (!units)
        return std::nullopt;
    return fromUnits(*units);
}

std::optional<Decimal> Decimal::fromPlainBytes(QByteArrayView text)
{
    const auto units = plainUnits(text.data(), text.size(), Places, [](char c) {
        return c == ' ' || (c >= '\t' && c <= '\r');
    });
    if (!units)
        return std::nullopt;
    return fromUnits(*units);
}

int Decimal::ownPlaces() const
{
    quint64 fraction = quint64((m_units < 0 ? -m_units : m_units) % scale());
    if (fraction == 0)
        return 0;
    int places = Places;
    while (fraction % 10 == 0) {
        fraction /= 10;
        --places;
    }
    return places;
}

std::optional<QString> Decimal::exactProduct(const QString &a, const QString &b)
{
    const auto x = plainDigits(a), y = plainDigits(b);
    if (!x || !y)
        return std::nullopt;
    // Schoolbook multiplication of the digits; the point counted from the right.
    QList<int> sum(x->digits.size() + y->digits.size(), 0);
    for (qsizetype i = x->digits.size() - 1; i >= 0; --i)
        for (qsizetype j = y->digits.size() - 1; j >= 0; --j)
            sum[i + j + 1] += x->digits.at(i).digitValue() * y->digits.at(j).digitValue();
    for (qsizetype k = sum.size() - 1; k > 0; --k) {
        sum[k - 1] += sum[k] / 10;
        sum[k] %= 10;
    }
    QString digits;
    for (const int v : std::as_const(sum))
        digits += QChar(u'0' + v);
    int places = int(x->digits.size()) - x->point + int(y->digits.size()) - y->point;
    if (places < 0) {
        digits += QString(-places, u'0');
        places = 0;
    }
    while (digits.size() <= places)
        digits.prepend(u'0');
    QString whole = digits.left(digits.size() - places), fraction = digits.right(places);
    while (whole.size() > 1 && whole.startsWith(u'0'))
        whole.remove(0, 1);
    while (fraction.endsWith(u'0'))
        fraction.chop(1);
    QString text = fraction.isEmpty() ? whole : whole + u'.' + fraction;
    if (text != u"0" && x->negative != y->negative)
        text.prepend(u'-');
    return text;
}

std::optional<Decimal> Decimal::fromValue(const QVariant &value)
{
    if (!value.isValid() || value.isNull())
        return std::nullopt;
    if (value.metaType() == QMetaType::fromType<Decimal>())
        return value.value<Decimal>();
    // A double given by a caller: its shortest exact text, never its binary tail.
    if (value.typeId() == QMetaType::Double || value.typeId() == QMetaType::Float)
        return fromPlainText(QString::number(value.toDouble(), 'g', QLocale::FloatingPointShortest));
    // A numeric read exactly, an integer or a plain text.
    return fromPlainText(value.toString());
}

std::optional<Decimal> Decimal::fromTyped(const QString &text)
{
    if (text.trimmed().isEmpty())
        return Decimal();
    if (const auto plain = numberText(text))
        return fromPlainText(*plain);
    return std::nullopt;
}

Decimal Decimal::typed(const QString &text)
{
    return fromTyped(text).value_or(Decimal());
}

Decimal Decimal::value(const QVariant &value)
{
    return fromValue(value).value_or(Decimal());
}

Decimal Decimal::leading(const QString &text)
{
    static const QRegularExpression number(QStringLiteral("^\\s*[-+]?([0-9]+\\.?[0-9]*|\\.[0-9]+)"));
    const auto m = number.match(text);
    return m.hasMatch() ? fromPlainText(m.captured(0)).value_or(Decimal()) : Decimal();
}

Decimal Decimal::operator*(const Decimal &other) const
{
    // a x b / S taken apart so that no step overflows while the product fits:
    // with b = bw x S + bf and a = aw x S + af it is a x bw + aw x bf + af x bf / S.
    const bool negative = (m_units < 0) != (other.m_units < 0);
    const __int128 a = m_units < 0 ? -m_units : m_units, b = other.m_units < 0 ? -other.m_units : other.m_units;
    const __int128 units = a * (b / scale()) + (a / scale()) * (b % scale()) + divideRounded((a % scale()) * (b % scale()), scale());
    return fromUnits(negative ? -units : units);
}

Decimal Decimal::divided(const Decimal &divisor) const
{
    if (divisor.m_units == 0)
        return Decimal();
    const __int128 value = divisor.m_units < 0 ? -m_units : m_units;
    const __int128 by = divisor.m_units < 0 ? -divisor.m_units : divisor.m_units;
    return fromUnits(divideRounded(value * scale(), by));
}

Decimal Decimal::rounded(int places) const
{
    places = std::clamp(places, 0, int(Places));
    const __int128 step = powerOfTen(Places - places);
    return fromUnits(divideRounded(m_units, step) * step);
}

qint64 Decimal::wholeTimes(const Decimal &divisor) const
{
    if (divisor.m_units == 0)
        return 0;
    // Both hold units of the ninth place, so their quotient is the count itself.
    const __int128 times = m_units / divisor.m_units;
    constexpr __int128 most = std::numeric_limits<qint64>::max(), least = std::numeric_limits<qint64>::min();
    return qint64(std::clamp(times, least, most));
}

qint64 Decimal::scaled(int places) const
{
    places = std::clamp(places, 0, int(Places));
    return qint64(divideRounded(m_units, powerOfTen(Places - places)));
}

QString Decimal::toString() const
{
    return unitsText(m_units, Places, 0);
}

QString Decimal::fixed(int places) const
{
    places = std::clamp(places, 0, int(Places));
    return unitsText(rounded(places).m_units, Places, places);
}

QString Decimal::shown() const
{
    return numberShown(toString());
}

double Decimal::toDouble() const
{
    return toString().toDouble();
}

} // namespace wms
