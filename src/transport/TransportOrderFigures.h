#pragma once

#include "core/Decimal.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace wms::transport {

// The figures a requirement line shows while it is entered. A box's number is
// read by the workstation's separators: a blank box counts 0, a box that holds
// no number gives no figure (its result box stays empty) instead of a number
// guessed from its digits. The database computes the stored figures again.
std::optional<Decimal> boxNumber(const QString &text);

// Line amount := quantity × unit price, rounded half up to cents as stored.
QString lineAmountText(const QString &qty, const QString &unitPrice);
// GST amount := GST rate (percent) of the line amount, rounded the same way.
QString lineGstText(const QString &gstRate, const QString &lineAmount);
// Volume in cubic metres of a case measured in millimetres.
QString caseVolumeText(const QString &height, const QString &depth, const QString &width);

// Exact decimal figures (no binary rounding): the product of two boxes with
// every digit kept, and the sum of several exact to nine places; each box read
// as above (blank 0), no figure when a box holds no number. Written as the
// plain decimal (trailing zeros after the point dropped, the workstation's
// decimal separator, no grouping): 100 x 2.5 shows 250, 0.1 + 0.2 shows 0.3.
QString decimalProductText(const QString &a, const QString &b);
QString decimalSumText(const QStringList &boxes);

// A figure as the boxes write it: the plain number (the workstation's decimal
// separator, no grouping); empty for none.
QString figureText(std::optional<Decimal> value);

} // namespace wms::transport
