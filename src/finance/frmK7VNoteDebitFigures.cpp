#include "finance/frmK7VNoteDebitFigures.h"

#include "core/Decimal.h"
#include "core/ValueHelpers.h"

namespace wms::notefigures {

namespace {

using Wide = __int128;

// n / d rounded half away from zero (d > 0).
Wide roundedDivide(Wide n, Wide d)
{
    const bool negative = n < 0;
    const Wide m = negative ? -n : n;
    const Wide q = (m + d / 2) / d;
    return negative ? -q : q;
}

} // namespace

std::optional<long long> micros(const QString &typed)
{
    if (typed.trimmed().isEmpty())
        return 0;
    const std::optional<QString> plain = numberText(typed);
    if (!plain)
        return std::nullopt;
    QString text = *plain;
    const bool negative = text.startsWith(u'-');
    if (negative || text.startsWith(u'+'))
        text.remove(0, 1);
    const qsizetype point = text.indexOf(u'.');
    const QString whole = point < 0 ? text : text.left(point);
    QString fraction = point < 0 ? QString() : text.mid(point + 1);
    if (whole.size() > 12)
        return std::nullopt;
    // Seven places, then rounded to six.
    fraction = fraction.leftJustified(7, u'0', true);
    bool okWhole = true, okFraction = true;
    const long long w = whole.isEmpty() ? 0 : whole.toLongLong(&okWhole);
    const long long f = fraction.toLongLong(&okFraction);
    if (!okWhole || !okFraction)
        return std::nullopt;
    const long long value = w * 1000000 + (f + 5) / 10;
    return negative ? -value : value;
}

LineFigures lineFigures(long long qtyMicros, long long priceMicros, long long gstRateMicros,
                        long long discountRateMicros)
{
    LineFigures f;
    // micros x micros has twelve places; cents two.
    f.amountCents = static_cast<long long>(roundedDivide(Wide(qtyMicros) * priceMicros, Wide(10000000000LL)));
    // cents x rate micros x (100 - discount) micros, over 100 x 100: sixteen places off.
    const Wide remaining = Wide(100) * 1000000 - discountRateMicros;
    const Wide scale = Wide(10000000000000000LL);
    f.gstCents = static_cast<long long>(roundedDivide(Wide(f.amountCents) * gstRateMicros * remaining, scale));
    return f;
}

LineFigures lineFigures(const QString &qty, const QString &price, const QString &gstRate, const QString &discountRate)
{
    return lineFigures(micros(qty).value_or(0), micros(price).value_or(0), micros(gstRate).value_or(0),
                       micros(discountRate).value_or(0));
}

QString amountText(long long cents, const QString &currencyFormat)
{
    if (cents % 100 == 0)
        return QString::number(cents / 100);
    const Decimal amount = *Decimal::fromPlainText(QString::number(cents)) * *Decimal::fromPlainText(QStringLiteral("0.01"));
    return Format_Number(amount.toVariant(), currencyFormat);
}

} // namespace wms::notefigures
