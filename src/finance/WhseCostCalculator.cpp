#include "finance/WhseCostCalculator.h"

#include <cfenv>
#include <cmath>

namespace wms::whsecost {

double roundRate(double value)
{
    // The binary noise of the division goes first, so that a half is a half.
    const double thousandths = std::round(value * 1000 * 1e6) / 1e6;
    const int saved = std::fegetround();
    std::fesetround(FE_TONEAREST);
    const double even = std::nearbyint(thousandths);
    std::fesetround(saved);
    return even / 1000;
}

int periodDivisor(const QString &periodKey)
{
    const QString key = periodKey.trimmed().toUpper();
    if (key == QLatin1String("MTH"))
        return 12;
    if (key == QLatin1String("WEEK"))
        return 52;
    if (key == QLatin1String("DAY"))
        return 365;
    return 1;
}

CalculatorResult calculate(const CalculatorInput &in)
{
    CalculatorResult out;
    const double period = in.periodDivisor > 0 ? in.periodDivisor : 1;
    const double s = in.storageTotal;
    if (in.area * in.usagePercent > 0) {
        const double usedArea = in.usagePercent * in.area / 100;
        out.perSquareMetre = roundRate(s / usedArea / period);
        out.perSquareFoot = roundRate(s / usedArea / 10.76 / period);
    }
    if (in.pallets > 0) {
        out.perPallet = roundRate(s / in.pallets / period);
        if (in.height / 1000 * in.depth / 1000 * in.width / 1000 > 0)
            out.perCubicMetre = roundRate(s / (in.height * in.pallets / 1000 * in.depth / 1000 * in.width / 1000) / period);
    }
    // Per operator and work day: neither is divided by when it is not above 0.
    if (in.operators > 0 && in.workDays > 0) {
        out.perFte = roundRate(in.handlingTotal / in.operators / in.workDays);
        out.perFteHour = roundRate(in.handlingTotal / in.operators / in.workDays / 8);
    }
    return out;
}

} // namespace wms::whsecost
