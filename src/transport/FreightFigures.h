#pragma once

#include <QString>

#include <optional>

namespace wms::transport {

// The exact product of two plain numbers ("-12.5", "3"): every digit kept,
// no rounding, trailing fractional zeros dropped ("31.25", "0"); nothing when
// either is not a plain number.
std::optional<QString> exactProduct(const QString &a, const QString &b);

// A freight charge's amount while it is entered: revenue tons × rate, exact,
// in the workstation's way of writing numbers. A blank box counts 0; a box
// that holds no number gives no amount (empty) instead of a number guessed
// from its digits. The database computes the stored amount again.
QString freightAmountText(const QString &revenueTons, const QString &rate);

} // namespace wms::transport
