#pragma once

#include <QString>

#include <optional>

namespace wms::notefigures {

// The figures of one debit or credit note line, in cents, worked out in
// decimal from the typed values (never from formatted text):
//   amount = quantity x unit price, rounded to cents;
//   GST    = amount x GST rate / 100 x (100 - discount rate) / 100, rounded;
//   total  = amount + GST.
// Rounding is half away from zero, as the database rounds.
struct LineFigures
{
    long long amountCents = 0;
    long long gstCents = 0;
    long long totalCents() const { return amountCents + gstCents; }
};

// A typed number as a decimal with six places (blank is 0); nothing when the
// text is no number by the workstation's separators.
std::optional<long long> micros(const QString &typed);

LineFigures lineFigures(long long qtyMicros, long long priceMicros, long long gstRateMicros,
                        long long discountRateMicros);
// From the typed texts; a text that is no number counts as 0.
LineFigures lineFigures(const QString &qty, const QString &price, const QString &gstRate,
                        const QString &discountRate);

// An amount in cents as the screens show it: in its currency (moneyText).
QString amountText(long long cents, const QString &currency);

} // namespace wms::notefigures
