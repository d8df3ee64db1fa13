#pragma once

#include <QString>

namespace wms::jobcost {

// A number as the cost boxes write it: up to 15 significant digits, the
// workstation's decimal separator, no grouping, no trailing zeros.
QString plainNumberText(double value);
// What a cost box shows while it is not being edited ("#,##0.000;(#,##0.000)"):
// three decimals with the workstation's grouping, a negative value in
// brackets; a blank or non-numeric text as it is held.
QString shownNumberText(const QString &held);
// Amount := quantity times unit rate.
double lineAmount(double qty, double unitRate);
// Tax := tax rate (percent) of the amount.
double lineTax(double amount, double taxRate);
// The quantity a unit of measure takes from the job's volume and weight:
// cubic metres for "CBM" and "M3", the weight in kilograms for "KG", the
// weight in tonnes for "MTON" and "RTON"; 0 for any other unit (nothing asked).
bool unitReadsVolumeWeight(const QString &uom);
double quantityForUnit(const QString &uom, double volume, double weightTonnes);

} // namespace wms::jobcost
