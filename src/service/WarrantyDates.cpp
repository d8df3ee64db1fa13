/*
 * Reads the length of a warranty extension out of its period code and moves an expiry date on by
 * that many months.
 */
#include "service/WarrantyDates.h"

#include <QRegularExpression>

#include <cmath>

namespace wms {

int extensionMonths(const QString &period)
{
    const qsizetype blank = period.indexOf(QLatin1Char(' '));
    if (blank < 0)
        return 0;
    static const QRegularExpression number(QStringLiteral("^[+-]?([0-9]+\\.?[0-9]*|\\.[0-9]+)"));
    const QRegularExpressionMatch match = number.match(period.left(blank));
    if (!match.hasMatch())
        return 0;
    bool ok = false;
    const double value = match.captured(0).toDouble(&ok);
    if (!ok)
        return 0;
    // For example "2.5 M" gives 2, while "3.5 M" gives 4.
    return static_cast<int>(std::nearbyint(value)); // the default rounding: halves to the even one
}

QDate extendedDate(const QDate &expiry, int months)
{
    if (!expiry.isValid() || months <= 0)
        return {};
    return expiry.addMonths(months);
}

} // namespace wms
