#pragma once

#include "core/Decimal.h"

#include <QString>

namespace wms::jobcost {

// A number as the cost boxes write it: every digit, the workstation's
// decimal separator, no grouping, no trailing zeros.
QString plainNumberText(const Decimal &value);
// What a cost box shows while it is not being edited ("#,##0.000;(#,##0.000)"
// for quantities and rates, two places for money): the decimals given with
// the workstation's grouping, a negative value in brackets; a blank or
// non-numeric text as it is held.
QString shownNumberText(const QString &held, int places = 3);
// The quantity a unit of measure takes from the job's volume and weight:
// cubic metres for "CBM" and "M3", the weight in kilograms for "KG", the
// weight in tonnes for "MTON" and "RTON"; 0 for any other unit (nothing asked).
bool unitReadsVolumeWeight(const QString &uom);
Decimal quantityForUnit(const QString &uom, const Decimal &volume, const Decimal &weightTonnes);

} // namespace wms::jobcost
