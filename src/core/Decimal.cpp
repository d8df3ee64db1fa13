#include "core/Decimal.h"

#include "core/Session.h"
#include "core/ValueHelpers.h"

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
    static const QRegularExpression plain(
        QStringLiteral("^([+-]?)([0-9]*)(?:\\.([0-9]*))?(?:[eE]([+-]?[0-9]{1,2}))?$"));
    const auto m = plain.match(input.trimmed());
    if (!m.hasMatch() || (m.captured(2).isEmpty() && m.captured(3).isEmpty()))
        return std::nullopt;
    PlainDigits d;
    d.negative = m.captured(1) == u"-";
    d.digits = m.captured(2) + m.captured(3);
    d.point = int(m.captured(2).size()) + (m.captured(4).isEmpty() ? 0 : m.captured(4).toInt());
    return d;
}

} // namespace

std::optional<Decimal> Decimal::fromPlainText(const QString &input)
{
    const auto plain = plainDigits(input);
    if (!plain)
        return std::nullopt;
    QString digits = plain->digits;
    int point = plain->point;
    while (digits.size() > 1 && digits.startsWith(u'0') && point > 0) {
        digits.remove(0, 1);
        --point;
    }
    // Integer part beyond 28 digits would not fit.
    if (point > 28)
        return std::nullopt;
    // Units of 10^-Places: the digits shifted so that the point sits Places from the right.
    const int shift = point + Places - int(digits.size());
    __int128 units = 0;
    if (shift >= 0) {
        for (const QChar c : std::as_const(digits))
            units = units * 10 + (c.unicode() - u'0');
        units *= powerOfTen(shift);
    } else {
        const int keep = int(digits.size()) + shift; // digits that stay whole units
        for (int i = 0; i < keep && i < digits.size(); ++i)
            units = units * 10 + (digits.at(i).unicode() - u'0');
        // The first dropped digit rounds half away from zero.
        if (keep >= 0 && keep < digits.size() && digits.at(keep).unicode() >= u'5')
            units += 1;
    }
    Decimal d;
    d.m_units = plain->negative ? -units : units;
    return d;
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
    __int128 units = m_units < 0 ? -m_units : m_units;
    QString digits;
    do {
        digits.prepend(QChar(u'0' + int(units % 10)));
        units /= 10;
    } while (units > 0);
    if (digits.size() <= Places)
        digits = QString(Places + 1 - digits.size(), u'0') + digits;
    QString whole = digits.left(digits.size() - Places);
    QString fraction = digits.right(Places);
    while (fraction.endsWith(u'0'))
        fraction.chop(1);
    QString text = fraction.isEmpty() ? whole : whole + u'.' + fraction;
    return m_units < 0 ? u'-' + text : text;
}

QString Decimal::fixed(int places) const
{
    places = std::clamp(places, 0, int(Places));
    QString text = rounded(places).toString();
    const qsizetype point = text.indexOf(u'.');
    const qsizetype kept = point < 0 ? 0 : text.size() - point - 1;
    if (places > 0 && point < 0)
        text += u'.';
    return text + QString(places - kept, u'0');
}

QString Decimal::shown() const
{
    return numberShown(toString());
}

QString Format_Exact_Number(const Decimal &value, const QString &format)
{
    const QString text = Format_Number(value.toVariant(), format);
    return Decimal::fromTyped(text) == value ? text : value.shown();
}

double Decimal::toDouble() const
{
    return toString().toDouble();
}

} // namespace wms
