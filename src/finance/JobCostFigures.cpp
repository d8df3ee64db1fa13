/*
 * Formats job cost numbers for display and derives a quantity from a job's volume and weight by
 * unit of measure. Nothing is kept between calls; the separators are read from Program() each
 * time. The two unit functions trim and upper-case alike and must list the same units.
 */
#include "finance/JobCostFigures.h"

#include "core/Session.h"
#include "core/ValueHelpers.h"

#include <algorithm>

namespace wms::jobcost {

QString plainNumberText(const Decimal &value)
{
    return value.shown();
}

QString shownNumberText(const QString &held, int places)
{
    const auto number = numberText(held);
    const auto value = number ? Decimal::fromPlainText(*number) : std::nullopt;
    // Text that cannot be read as a number goes back untouched, so what was typed stays visible.
    if (held.trimmed().isEmpty() || !value)
        return held;
    const Decimal rounded = value->rounded(places);
    // The sign is dropped here and returns as brackets. With three places "-1234.5" becomes whole
    // "1234" and fraction "500"; three digits remain at i = 1, so a separator goes there:
    // "(1,234.500)".
    QString digits = (rounded.isNegative() ? -rounded : rounded).toString();
    QString whole = digits.section(u'.', 0, 0);
    QString fraction = digits.section(u'.', 1, 1);
    fraction += QString(std::max<qsizetype>(0, places - fraction.size()), u'0');
    QString grouped;
    for (qsizetype i = 0; i < whole.size(); ++i) {
        if (i > 0 && (whole.size() - i) % 3 == 0)
            grouped += Program().Thousands_Separator;
        grouped += whole.at(i);
    }
    const QString decimal = Program().Decimal_Separator.isEmpty() ? QStringLiteral(".") : Program().Decimal_Separator;
    const QString shown = places > 0 ? grouped + decimal + fraction : grouped;
    return rounded.isNegative() ? u'(' + shown + u')' : shown;
}

// A unit added here but not in quantityForUnit would take 0.
bool unitReadsVolumeWeight(const QString &uom)
{
    const QString u = uom.trimmed().toUpper();
    return u == QLatin1String("CBM") || u == QLatin1String("M3") || u == QLatin1String("KG")
           || u == QLatin1String("MTON") || u == QLatin1String("RTON");
}

Decimal quantityForUnit(const QString &uom, const Decimal &volume, const Decimal &weightTonnes)
{
    const QString u = uom.trimmed().toUpper();
    if (u == QLatin1String("CBM") || u == QLatin1String("M3"))
        return volume;
    if (u == QLatin1String("KG"))
        return weightTonnes * Decimal(1000);
    if (u == QLatin1String("MTON") || u == QLatin1String("RTON"))
        return weightTonnes;
    return Decimal();
}

} // namespace wms::jobcost
