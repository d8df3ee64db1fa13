/*
 * Works out a note line's amount, discount and GST in decimal arithmetic. Typed texts pass through
 * micros into whole millionths; the overload taking numbers turns these back into decimals,
 * multiplies them and rounds to the currency's places.
 */
#include "finance/frmK7VNoteDebitFigures.h"

#include "core/NumberText.h"
#include "core/ValueHelpers.h"

namespace wms::notefigures {

namespace {

constexpr int MicroPlaces = 6;

Decimal fromMicros(long long micros)
{
    return Decimal(micros).divided(Decimal(1000000));
}

} // namespace

std::optional<long long> micros(const QString &typed)
{
    const std::optional<Decimal> value = Decimal::fromTyped(typed);
    // Twelve whole digits at most: the micros stay within a long long.
    if (!value || *value >= Decimal(1000000000000) || *value <= -Decimal(1000000000000))
        return std::nullopt;
    return value->scaled(MicroPlaces);
}

LineFigures lineFigures(long long qtyMicros, long long priceMicros, long long gstRateMicros,
                        long long discountRateMicros, int places)
{
    const Decimal amount = moneyAmount(fromMicros(qtyMicros), fromMicros(priceMicros), places);
    // The discount is a share of the amount already rounded.
    const Decimal discount = moneyPercent(amount, fromMicros(discountRateMicros), places);
    // GST of the amount less the discount's share, rounded once.
    const Decimal remaining = Decimal(100) - fromMicros(discountRateMicros);
    // Dividing by 10000 undoes both percentages: 200 at 8% GST and 10% discount gives 200 x 8 x 90
    // / 10000 = 14.4.
    const Decimal gst = (amount * fromMicros(gstRateMicros) * remaining).divided(Decimal(10000)).rounded(places);
    return {amount, discount, gst};
}

LineFigures lineFigures(const QString &qty, const QString &price, const QString &gstRate, const QString &discountRate,
                        const QString &currency)
{
    // A number too large for micros also counts as 0.
    return lineFigures(micros(qty).value_or(0), micros(price).value_or(0), micros(gstRate).value_or(0),
                       micros(discountRate).value_or(0), currencyPlaces(currency));
}

} // namespace wms::notefigures
