#include "finance/WhseCostCalculator.h"


namespace wms::whsecost {

Decimal roundRate(const Decimal &value)
{
    return value.rounded(3);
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
    const Decimal period(in.periodDivisor > 0 ? in.periodDivisor : 1);
    const Decimal zero;
    const Decimal &s = in.storageTotal;
    if (in.area > zero && in.usagePercent > zero) {
        const Decimal usedArea = (in.usagePercent * in.area).divided(Decimal(100));
        out.perSquareMetre = roundRate(s.divided(usedArea).divided(period));
        // A square metre is 10.76 square feet.
        out.perSquareFoot = roundRate((s * Decimal(100)).divided(usedArea * Decimal(1076)).divided(period));
    }
    if (in.pallets > zero) {
        out.perPallet = roundRate(s.divided(in.pallets).divided(period));
        // The pallets' room in cubic millimetres; a cubic metre is 10^9 of them.
        const Decimal room = in.height * in.depth * in.width * in.pallets;
        if (in.height > zero && in.depth > zero && in.width > zero && room > zero)
            out.perCubicMetre = roundRate((s * Decimal(1000000000)).divided(room).divided(period));
    }
    // Per operator and work day: neither is divided by when it is not above 0.
    if (in.operators > zero && in.workDays > zero) {
        const Decimal perDay = in.handlingTotal.divided(in.operators * in.workDays);
        out.perFte = roundRate(perDay);
        out.perFteHour = roundRate(perDay.divided(Decimal(8)));
    }
    return out;
}

} // namespace wms::whsecost
