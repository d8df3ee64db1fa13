#pragma once

#include <QString>

#include <optional>

namespace wms::whsecost {

// A rate rounded to 3 decimal places, a half going to the even digit.
double roundRate(double value);

// What the costs calculator works from (yearly totals; the period divisor is
// 1, 12, 52 or 365).
struct CalculatorInput
{
    double storageTotal = 0;
    double handlingTotal = 0;
    double area = 0;
    double usagePercent = 0;
    double pallets = 0;
    double height = 0;
    double depth = 0;
    double width = 0;
    double operators = 0;
    double workDays = 0;
    int periodDivisor = 1;
};

// The rates it gives; a rate whose guard does not hold (nothing to divide
// by) is absent, and its box is emptied.
struct CalculatorResult
{
    std::optional<double> perSquareMetre, perSquareFoot, perPallet, perCubicMetre, perFte, perFteHour;
};

CalculatorResult calculate(const CalculatorInput &in);

// The period divisor of a period tab key ("YEAR", "MTH", "WEEK", "DAY").
int periodDivisor(const QString &periodKey);

} // namespace wms::whsecost
