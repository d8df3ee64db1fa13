#include "finance/JobCostFigures.h"

#include "core/Session.h"
#include "core/ValueHelpers.h"

#include <cmath>

namespace wms::jobcost {

QString plainNumberText(double value)
{
    if (value == 0)
        return QStringLiteral("0");
    return numberShown(QString::number(value, 'g', 15));
}

QString shownNumberText(const QString &held)
{
    const auto number = numberText(held);
    if (held.trimmed().isEmpty() || !number)
        return held;
    const double value = number->toDouble();
    const QString digits = QString::number(std::fabs(value), 'f', 3);
    const QString whole = digits.section(u'.', 0, 0);
    QString grouped;
    for (qsizetype i = 0; i < whole.size(); ++i) {
        if (i > 0 && (whole.size() - i) % 3 == 0)
            grouped += Program().Thousands_Separator;
        grouped += whole.at(i);
    }
    const QString decimal = Program().Decimal_Separator.isEmpty() ? QStringLiteral(".") : Program().Decimal_Separator;
    const QString shown = grouped + decimal + digits.section(u'.', 1, 1);
    return value < 0 && digits != QLatin1String("0.000") ? u'(' + shown + u')' : shown;
}

double lineAmount(double qty, double unitRate)
{
    // Through the 15 digits the box shows, so the tax reads the amount as written.
    return QString::number(qty * unitRate, 'g', 15).toDouble();
}

double lineTax(double amount, double taxRate)
{
    return QString::number(taxRate / 100 * amount, 'g', 15).toDouble();
}

bool unitReadsVolumeWeight(const QString &uom)
{
    const QString u = uom.trimmed().toUpper();
    return u == QLatin1String("CBM") || u == QLatin1String("M3") || u == QLatin1String("KG")
           || u == QLatin1String("MTON") || u == QLatin1String("RTON");
}

double quantityForUnit(const QString &uom, double volume, double weightTonnes)
{
    const QString u = uom.trimmed().toUpper();
    if (u == QLatin1String("CBM") || u == QLatin1String("M3"))
        return volume;
    if (u == QLatin1String("KG"))
        return weightTonnes * 1000;
    if (u == QLatin1String("MTON") || u == QLatin1String("RTON"))
        return weightTonnes;
    return 0;
}

} // namespace wms::jobcost
