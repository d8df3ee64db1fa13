#pragma once

#include "core/Decimal.h"

#include <QString>

#include <optional>

namespace wms::whsecost {

// A rate rounded to 3 decimal places, a half away from zero.
Decimal roundRate(const Decimal &value);

// What the costs calculator works from (yearly totals; the period divisor is
// 1, 12, 52 or 365; the pallet's height, depth and width in millimetres).
struct CalculatorInput
{
    Decimal storageTotal;
    Decimal handlingTotal;
    Decimal area;
    Decimal usagePercent;
    Decimal pallets;
    Decimal height;
    Decimal depth;
    Decimal width;
    Decimal operators;
    Decimal workDays;
    int periodDivisor = 1;
};

// The rates it gives; a rate whose guard does not hold (nothing to divide
// by) is absent, and its box is emptied.
struct CalculatorResult
{
    std::optional<Decimal> perSquareMetre, perSquareFoot, perPallet, perCubicMetre, perFte, perFteHour;
};

CalculatorResult calculate(const CalculatorInput &in);

// The period divisor of a period tab key ("YEAR", "MTH", "WEEK", "DAY").
int periodDivisor(const QString &periodKey);

} // namespace wms::whsecost
