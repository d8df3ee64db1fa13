#pragma once

#include <QString>

namespace wms::transport {

// A freight charge's amount while it is entered: revenue tons × rate, exact,
// in the workstation's way of writing numbers. A blank box counts 0; a box
// that holds no number gives no amount (empty) instead of a number guessed
// from its digits. The database computes the stored amount again.
QString freightAmountText(const QString &revenueTons, const QString &rate);

} // namespace wms::transport
