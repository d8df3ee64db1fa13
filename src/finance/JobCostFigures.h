#pragma once

#include "core/Decimal.h"

#include <QString>

namespace wms::jobcost {

// The places a job's money takes: the database rounds a cost line's amount
// and tax half away from zero to the decimals of a currency that sets none.
constexpr int MoneyPlaces = 2;

// A number as the cost boxes write it: every digit, the workstation's
// decimal separator, no grouping, no trailing zeros.
QString plainNumberText(const Decimal &value);
// What a cost box shows while it is not being edited ("#,##0.000;(#,##0.000)"
// for quantities and rates, two places for money): the decimals given with
// the workstation's grouping, a negative value in brackets; a blank or
// non-numeric text as it is held.
QString shownNumberText(const QString &held, int places = 3);
// Amount := quantity times unit rate, rounded half away from zero to places.
Decimal lineAmount(const Decimal &qty, const Decimal &unitRate, int places = MoneyPlaces);
// Tax := tax rate (percent) of the amount, rounded as the amount.
Decimal lineTax(const Decimal &amount, const Decimal &taxRate, int places = MoneyPlaces);
// The quantity a unit of measure takes from the job's volume and weight:
// cubic metres for "CBM" and "M3", the weight in kilograms for "KG", the
// weight in tonnes for "MTON" and "RTON"; 0 for any other unit (nothing asked).
bool unitReadsVolumeWeight(const QString &uom);
Decimal quantityForUnit(const QString &uom, const Decimal &volume, const Decimal &weightTonnes);

} // namespace wms::jobcost
