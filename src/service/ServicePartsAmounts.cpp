#include "service/ServicePartsAmounts.h"

#include "core/ValueHelpers.h"

#include <QRegularExpression>

namespace wms {

namespace {

// A decimal number: mantissa x 10^-scale.
struct ExactPartsAmount
{
    __int128 mantissa = 0;
    int scale = 0;
};

// The typed text as an exact decimal; blank is 0; nothing when it is not a
// plain number of at most 18 digits.
std::optional<ExactPartsAmount> typedDecimal(const QString &text)
{
    if (text.trimmed().isEmpty())
        return ExactPartsAmount{};
    const auto plain = numberText(text);
    if (!plain)
        return std::nullopt;
    static const QRegularExpression form(QStringLiteral("^(-?)(\\d*)(?:\\.(\\d*))?$"));
    const auto m = form.match(*plain);
    if (!m.hasMatch())
        return std::nullopt;
    const QString whole = m.captured(2), fraction = m.captured(3);
    if (whole.isEmpty() && fraction.isEmpty())
        return std::nullopt;
    if (whole.size() + fraction.size() > 18)
        return std::nullopt;
    ExactPartsAmount d;
    for (const QChar c : whole + fraction)
        d.mantissa = d.mantissa * 10 + c.digitValue();
    d.scale = int(fraction.size());
    if (!m.captured(1).isEmpty())
        d.mantissa = -d.mantissa;
    return d;
}

ExactPartsAmount times(const ExactPartsAmount &a, const ExactPartsAmount &b) { return {a.mantissa * b.mantissa, a.scale + b.scale}; }

// A share in per cent: the value x rate / 100.
ExactPartsAmount percentOf(const ExactPartsAmount &value, const ExactPartsAmount &rate)
{
    ExactPartsAmount d = times(value, rate);
    d.scale += 2;
    return d;
}

// Rounded to cents, half away from zero.
qint64 cents(const ExactPartsAmount &d)
{
    __int128 m = d.mantissa;
    int scale = d.scale;
    while (scale < 2) {
        m *= 10;
        ++scale;
    }
    if (scale == 2)
        return qint64(m);
    __int128 divisor = 1;
    for (int i = 2; i < scale; ++i)
        divisor *= 10;
    const __int128 half = divisor / 2;
    const __int128 q = m >= 0 ? (m + half) / divisor : -((-m + half) / divisor);
    return qint64(q);
}

ExactPartsAmount ofCents(qint64 c) { return {c, 2}; }

} // namespace

std::optional<PartsLineFigures> partsLineFigures(const QString &qty, const QString &unitPrice,
                                                 const QString &discountRate, const QString &gstRate,
                                                 const std::optional<QString> &typedDiscount)
{
    const auto q = typedDecimal(qty), p = typedDecimal(unitPrice), d = typedDecimal(discountRate),
               g = typedDecimal(gstRate);
    if (!q || !p || !d || !g)
        return std::nullopt;
    PartsLineFigures f;
    f.amount = cents(times(*q, *p));
    if (typedDiscount) {
        const auto typed = typedDecimal(*typedDiscount);
        if (!typed)
            return std::nullopt;
        f.discount = cents(*typed);
    } else {
        f.discount = cents(percentOf(ofCents(f.amount), *d));
    }
    f.net = f.amount - f.discount;
    f.gst = cents(percentOf(ofCents(f.net), *g));
    return f;
}

QString centsShown(qint64 cents)
{
    const bool negative = cents < 0;
    const qint64 a = negative ? -cents : cents;
    const QString plain = (negative ? QStringLiteral("-") : QString()) + QString::number(a / 100) + u'.'
                          + QStringLiteral("%1").arg(a % 100, 2, 10, QLatin1Char('0'));
    return numberShown(plain);
}

std::optional<qint64> storedCents(const QString &text)
{
    static const QRegularExpression plain(QStringLiteral("^(-?)(\\d{1,15})(?:\\.(\\d{1,2}))?$"));
    const QRegularExpressionMatch m = plain.match(text.trimmed());
    if (!m.hasMatch())
        return std::nullopt;
    const qint64 cents = m.captured(2).toLongLong() * 100 + m.captured(3).leftJustified(2, u'0').toLongLong();
    return m.captured(1).isEmpty() ? cents : -cents;
}

} // namespace wms
