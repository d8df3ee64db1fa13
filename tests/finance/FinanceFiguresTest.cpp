// The figures the job costing screen and the warehouse costs calculator work
// out, against the worked examples.
#include "finance/JobCostFigures.h"
#include "finance/WhseCostCalculator.h"

#include "core/Session.h"

#include <gtest/gtest.h>

using namespace wms;

namespace {

TEST(JobCostFigures, QuantityTimesRateWithTaxAsTheBoxesWriteThem)
{
    const double amount = jobcost::lineAmount(3, 1.1);
    EXPECT_EQ(jobcost::plainNumberText(amount), QStringLiteral("3.3"));
    EXPECT_EQ(jobcost::plainNumberText(jobcost::lineTax(amount, 7)), QStringLiteral("0.231"));
    EXPECT_EQ(jobcost::plainNumberText(0), QStringLiteral("0"));
}

// A cost box not being edited shows three decimals, grouped, negatives in
// brackets; what it holds is left as written.
TEST(JobCostFigures, CostBoxesShowThreeDecimalsGroupedWithNegativesInBrackets)
{
    struct Case
    {
        const char *decimal;
        const char *thousands;
        const char *held;
        const char *shown;
    } cases[] = {{".", ",", "3.3", "3.300"},
                 {".", ",", "1234567.8916", "1,234,567.892"},
                 {".", ",", "-1234.5", "(1,234.500)"},
                 {".", ",", "0", "0.000"},
                 {".", ",", "-0.0001", "0.000"},
                 {".", ",", "", ""},
                 {".", ",", "abc", "abc"},
                 {",", ".", "1234,5", "1.234,500"},
                 {",", ".", "-0,25", "(0,250)"}};
    const ProgramValues saved = Program();
    for (const Case &c : cases) {
        Program().Decimal_Separator = QString::fromLatin1(c.decimal);
        Program().Thousands_Separator = QString::fromLatin1(c.thousands);
        EXPECT_EQ(jobcost::shownNumberText(QString::fromLatin1(c.held)), QString::fromLatin1(c.shown)) << c.held;
    }
    Program() = saved;
}

TEST(JobCostFigures, OnlyVolumeAndWeightUnitsTakeTheJobsMeasures)
{
    struct Case
    {
        const char *uom;
        double expected;
    } cases[] = {{"KG", 2500}, {"kg", 2500}, {"CBM", 4.2}, {"M3", 4.2}, {"MTON", 2.5}, {"RTON", 2.5}, {"PLT", 0}, {"", 0}};
    for (const Case &c : cases)
        EXPECT_DOUBLE_EQ(jobcost::quantityForUnit(QString::fromLatin1(c.uom), 4.2, 2.5), c.expected) << c.uom;
    EXPECT_FALSE(jobcost::unitReadsVolumeWeight(QStringLiteral("CTN")));
    EXPECT_TRUE(jobcost::unitReadsVolumeWeight(QStringLiteral(" kg ")));
}

whsecost::CalculatorInput example(int period)
{
    whsecost::CalculatorInput in;
    in.storageTotal = 960;
    in.handlingTotal = 960;
    in.area = 100;
    in.usagePercent = 80;
    in.pallets = 40;
    in.height = 1500;
    in.depth = 1000;
    in.width = 1000;
    in.operators = 2;
    in.workDays = 240;
    in.periodDivisor = period;
    return in;
}

TEST(WhseCostCalculator, StorageRatesPerPeriodAtThreePlaces)
{
    struct Case
    {
        const char *period;
        double sqm, sqft, pallet, cbm;
    } cases[] = {{"YEAR", 12, 1.115, 24, 16}, {"MTH", 1, 0.093, 2, 1.333}, {"DAY", 0.033, 0.003, 0.066, 0.044}};
    for (const Case &c : cases) {
        const auto out = whsecost::calculate(example(whsecost::periodDivisor(QString::fromLatin1(c.period))));
        EXPECT_DOUBLE_EQ(*out.perSquareMetre, c.sqm) << c.period;
        EXPECT_DOUBLE_EQ(*out.perSquareFoot, c.sqft) << c.period;
        EXPECT_DOUBLE_EQ(*out.perPallet, c.pallet) << c.period;
        EXPECT_DOUBLE_EQ(*out.perCubicMetre, c.cbm) << c.period;
        // The FTE figures are per operator-day and hour whatever the period.
        EXPECT_DOUBLE_EQ(*out.perFte, 2) << c.period;
        EXPECT_DOUBLE_EQ(*out.perFteHour, 0.25) << c.period;
    }
    EXPECT_EQ(whsecost::periodDivisor(QStringLiteral("WEEK")), 52);
}

TEST(WhseCostCalculator, NothingIsDividedByZeroOrBlank)
{
    auto noUsage = example(1);
    noUsage.usagePercent = 0;
    auto out = whsecost::calculate(noUsage);
    EXPECT_FALSE(out.perSquareMetre);
    EXPECT_FALSE(out.perSquareFoot);
    EXPECT_TRUE(out.perPallet);
    EXPECT_TRUE(out.perCubicMetre);

    auto noPallets = example(1);
    noPallets.pallets = 0;
    out = whsecost::calculate(noPallets);
    EXPECT_FALSE(out.perPallet);
    EXPECT_FALSE(out.perCubicMetre);

    auto noSize = example(1);
    noSize.height = 0;
    out = whsecost::calculate(noSize);
    EXPECT_TRUE(out.perPallet);
    EXPECT_FALSE(out.perCubicMetre);

    for (auto [operators, workDays] : {std::pair{0.0, 240.0}, std::pair{2.0, 0.0}}) {
        auto in = example(1);
        in.operators = operators;
        in.workDays = workDays;
        out = whsecost::calculate(in);
        EXPECT_FALSE(out.perFte) << operators << " " << workDays;
        EXPECT_FALSE(out.perFteHour);
    }
}

TEST(WhseCostCalculator, AHalfGoesToTheEvenDigit)
{
    EXPECT_DOUBLE_EQ(whsecost::roundRate(0.0125), 0.012);
    EXPECT_DOUBLE_EQ(whsecost::roundRate(0.0135), 0.014);
    EXPECT_DOUBLE_EQ(whsecost::roundRate(2.0005), 2.0);
    EXPECT_DOUBLE_EQ(whsecost::roundRate(1.11524), 1.115);
}

} // namespace
