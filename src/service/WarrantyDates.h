#pragma once

#include <QDate>
#include <QString>

namespace wms {

// The months of a warranty extension period code: the number the code begins
// with, up to its first blank, rounded to the nearest whole month (halves to
// the even one). A code without a blank, or one not beginning with a number,
// gives 0. The database reads the codes the same way (crm_period_months).
int extensionMonths(const QString &period);
// A date plus whole calendar months: the same day of the month, or the last
// day of a shorter month. No date (or no months above 0) gives no date.
QDate extendedDate(const QDate &expiry, int months);

} // namespace wms
