#pragma once

#include <QString>

#include <optional>

namespace wms {

// The figures of one parts or service line of a service job, in cents,
// worked out from the typed values in exact decimals, the way the database
// stores them: amount = quantity x unit price; the discount is the typed
// discount amount when one was typed, else the discount rate's share of the
// amount; net = amount - discount; GST = the GST rate's share of the net.
// Each figure is rounded to cents, half away from zero.
struct PartsLineFigures
{
    qint64 amount = 0, discount = 0, net = 0, gst = 0;
};

// Nothing when the quantity, the price, a rate or a typed discount is not a
// number (by the workstation's separators); a blank box counts 0.
std::optional<PartsLineFigures> partsLineFigures(const QString &qty, const QString &unitPrice,
                                                 const QString &discountRate, const QString &gstRate,
                                                 const std::optional<QString> &typedDiscount = std::nullopt);

// An amount in cents as the workstation writes it, with two decimals
// ("1234.50" with its decimal separator, no grouping).
QString centsShown(qint64 cents);

// A stored amount as the database answers it ("90.00", "-3.5": plain digits,
// a point, at most two decimals) in cents; nothing for any other text.
std::optional<qint64> storedCents(const QString &text);

} // namespace wms
