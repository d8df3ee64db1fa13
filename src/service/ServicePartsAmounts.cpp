/*
 * Works out a parts line's money in exact decimals and hands it on as whole cents, so that adding
 * up lines brings in no rounding.
 */
#include "service/ServicePartsAmounts.h"

#include "core/Decimal.h"
#include "core/ValueHelpers.h"

#include <QRegularExpression>

namespace wms {

std::optional<PartsLineFigures> partsLineFigures(const QString &qty, const QString &unitPrice,
                                                 const QString &discountRate, const QString &gstRate,
                                                 const std::optional<QString> &typedDiscount)
{
    const auto q = Decimal::fromTyped(qty), p = Decimal::fromTyped(unitPrice), d = Decimal::fromTyped(discountRate),
               g = Decimal::fromTyped(gstRate);
    if (!q || !p || !d || !g)
        return std::nullopt;
    // For 3 at 19.99 with 10 % discount and 7 % GST, the amount is 59.97, the discount 5.997
    // becomes 6.00, the net is 53.97 and the GST 3.7779 becomes 3.78: 5997, 600, 5397 and 378
    // cents.
    const Decimal amount = moneyAmount(*q, *p);
    Decimal discount;
    if (typedDiscount) {
        const auto typed = Decimal::fromTyped(*typedDiscount);
        if (!typed)
            return std::nullopt;
        discount = typed->rounded(MoneyPlaces);
    } else {
        discount = moneyPercent(amount, *d);
    }
    const Decimal net = amount - discount;
    return PartsLineFigures{amount.scaled(MoneyPlaces), discount.scaled(MoneyPlaces), net.scaled(MoneyPlaces),
                            moneyPercent(net, *g).scaled(MoneyPlaces)};
}

QString centsShown(qint64 cents)
{
    return numberShown(Decimal(cents).divided(Decimal(100)).fixed(MoneyPlaces));
}

std::optional<qint64> storedCents(const QString &text)
{
    // Plain digits and at most two decimals: no exponent, no separators.
    static const QRegularExpression plain(QStringLiteral("^-?\\d{1,15}(?:\\.\\d{1,2})?$"));
    const QString stored = text.trimmed();
    if (!plain.match(stored).hasMatch())
        return std::nullopt;
    // The pattern has let through plain numbers alone, so the result is used without a test; at
    // most 17 digits fit a qint64.
    return Decimal::fromPlainText(stored)->scaled(MoneyPlaces);
}

} // namespace wms
