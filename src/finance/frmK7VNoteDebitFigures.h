#pragma once

#include "core/Decimal.h"

#include <QString>

#include <optional>

namespace wms::notefigures {

// The figures of one debit or credit note line in its note's currency,
// worked out in decimal from the typed values (never from formatted text),
// each rounded half away from zero to the currency's decimals as the
// database's money_round stores them:
//   amount   = quantity x unit price;
//   discount = amount x the note's discount rate / 100 (the line's share);
//   GST      = amount x GST rate / 100 x (100 - discount rate) / 100;
//   total    = amount - discount + GST, what the line adds to the note.
struct LineFigures
{
    Decimal amount;
    Decimal discount;
    Decimal gst;
    Decimal total() const { return amount - discount + gst; }
};

// A typed number as a decimal with six places (blank is 0); nothing when the
// text is no number by the workstation's separators.
std::optional<long long> micros(const QString &typed);

LineFigures lineFigures(long long qtyMicros, long long priceMicros, long long gstRateMicros,
                        long long discountRateMicros, int places);
// From the typed texts, in the currency's decimals; a text that is no number
// counts as 0.
LineFigures lineFigures(const QString &qty, const QString &price, const QString &gstRate,
                        const QString &discountRate, const QString &currency);

} // namespace wms::notefigures
