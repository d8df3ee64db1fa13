// The figures the job costing screen and the warehouse costs calculator work
// out, against the worked examples.
#include "finance/JobCostFigures.h"
#include "finance/WhseCostCalculator.h"

#include "core/Session.h"
#include "core/ValueHelpers.h"

#include <gtest/gtest.h>

using namespace wms;

namespace {

// Takes the figure as text, so a case holds exactly the digits written and no binary
// approximation. The text must be one fromPlainText can read, because its result is dereferenced
// straight away.
Decimal dec(const char *plain)
{
    return *Decimal::fromPlainText(QString::fromLatin1(plain));
}

// Amount and tax are money: rounded half away from zero to the two places
// the database stores them with, from the exact product (2.675 is not the
// binary 2.67499...).
TEST(JobCostFigures, AmountAndTaxAreTheMoneyTheDatabaseStores)
{
    struct Case
    {
        // The tax is worked from the amount already rounded: 2.675 x 1 gives 2.68, and 10% of that
        // is 0.268, so 0.27. Half a cent goes up, as 3% of 1.5 is 0.045 and becomes 0.05. The
        // expected texts carry no trailing zeros (3.3, not 3.30).
        const char *qty, *rate, *amount, *taxRate, *tax;
    } cases[] = {{"3", "1.1", "3.3", "7", "0.23"},        {"1.005", "1", "1.01", "0", "0"},
                 {"2.675", "1", "2.68", "10", "0.27"},    {"1.5", "1", "1.5", "3", "0.05"},
                 {"0.1", "0.7", "0.07", "7.5", "0.01"},   {"10.05", "1", "10.05", "5", "0.5"},
                 {"1234567.891", "3", "3703703.67", "7", "259259.26"}, {"0", "9.99", "0", "7", "0"}};
    for (const Case &c : cases) {
        const Decimal amount = moneyAmount(dec(c.qty), dec(c.rate));
        EXPECT_EQ(amount.toString(), QString::fromLatin1(c.amount)) << c.qty << " x " << c.rate;
        EXPECT_EQ(moneyPercent(amount, dec(c.taxRate)).toString(), QString::fromLatin1(c.tax)) << c.qty;
    }
    // A box writes the value with every digit, as the workstation writes it.
    EXPECT_EQ(jobcost::plainNumberText(dec("0.000000001")), QStringLiteral("0.000000001"));
    // A default Decimal is zero and is written as 0, not as an empty text.
    EXPECT_EQ(jobcost::plainNumberText(Decimal()), QStringLiteral("0"));
    EXPECT_EQ(moneyAmount(dec("0.1"), dec("0.3"), Decimal::Places).toString(), QStringLiteral("0.03"));
}

// A cost box not being edited shows its decimals (three, two for money),
// grouped, negatives in brackets, a half away from zero; what it holds is
// left as written.
TEST(JobCostFigures, CostBoxesShowTheirDecimalsGroupedWithNegativesInBrackets)
{
    struct Case
    {
        const char *decimal;
        const char *thousands;
        // The held text uses the separators of its own row. Empty text and text that is no number
        // come back unchanged. A negative that rounds to nothing, as -0.0001 at three places, gets
        // no brackets.
        const char *held;
        const char *shown;
        int places;
    } cases[] = {{".", ",", "3.3", "3.300", 3},
                 {".", ",", "1234567.8916", "1,234,567.892", 3},
                 {".", ",", "-1234.5", "(1,234.500)", 3},
                 {".", ",", "0", "0.000", 3},
                 {".", ",", "-0.0001", "0.000", 3},
                 {".", ",", "1.0005", "1.001", 3},
                 {".", ",", "", "", 3},
                 {".", ",", "abc", "abc", 3},
                 {",", ".", "1234,5", "1.234,500", 3},
                 {",", ".", "-0,25", "(0,250)", 3},
                 {".", ",", "2.675", "2.68", 2},
                 {".", ",", "-0.005", "(0.01)", 2},
                 {".", ",", "1234.5", "1,234.50", 2},
                 {",", ".", "1000000", "1.000.000,00", 2}};
    // Program() hands out shared settings, so the separators changed below are put back at the
    // end. The checks in the loop are EXPECTs, which carry on after a failure and still reach that
    // line.
    const ProgramValues saved = Program();
    for (const Case &c : cases) {
        Program().Decimal_Separator = QString::fromLatin1(c.decimal);
        Program().Thousands_Separator = QString::fromLatin1(c.thousands);
        EXPECT_EQ(jobcost::shownNumberText(QString::fromLatin1(c.held), c.places), QString::fromLatin1(c.shown)) << c.held;
    }
    Program() = saved;
}

TEST(JobCostFigures, OnlyVolumeAndWeightUnitsTakeTheJobsMeasures)
{
    struct Case
    {
        // The volume passed is 4.2 and the weight 2.5001. KG multiplies the weight by 1000, MTON
        // and RTON take it as it is, CBM and M3 take the volume, and PLT and a blank give 0.
        const char *uom;
        const char *expected;
    } cases[] = {{"KG", "2500.1"}, {"kg", "2500.1"}, {"CBM", "4.2"},   {"M3", "4.2"},
                 {"MTON", "2.5001"}, {"RTON", "2.5001"}, {"PLT", "0"}, {"", "0"}};
    for (const Case &c : cases)
        EXPECT_EQ(jobcost::quantityForUnit(QString::fromLatin1(c.uom), dec("4.2"), dec("2.5001")).toString(),
                  QString::fromLatin1(c.expected))
            << c.uom;
    EXPECT_FALSE(jobcost::unitReadsVolumeWeight(QStringLiteral("CTN")));
    EXPECT_TRUE(jobcost::unitReadsVolumeWeight(QStringLiteral(" kg ")));
}

// Figures to follow by hand for a year: 100 square metres at 80% are 80 used, so 960 / 80 = 12;
// 960 / 40 pallets = 24; a pallet of 1.5 x 1 x 1 m makes that 16 a cubic metre. Handling is 960 /
// (2 x 240) = 2 an operator-day.
whsecost::CalculatorInput example(int period)
{
    whsecost::CalculatorInput in;
    in.storageTotal = Decimal(960);
    in.handlingTotal = Decimal(960);
    in.area = Decimal(100);
    in.usagePercent = Decimal(80);
    in.pallets = Decimal(40);
    in.height = Decimal(1500);
    in.depth = Decimal(1000);
    in.width = Decimal(1000);
    in.operators = Decimal(2);
    in.workDays = Decimal(240);
    in.periodDivisor = period;
    return in;
}

TEST(WhseCostCalculator, StorageRatesPerPeriodAtThreePlaces)
{
    struct Case
    {
        // The period divides the storage rates: 12 a year is 1 a month. A day's pallet rate of
        // 0.066 fits 365 days (24 / 365 = 0.0658), while 360 would give 0.067.
        const char *period;
        const char *sqm, *sqft, *pallet, *cbm;
    } cases[] = {{"YEAR", "12", "1.115", "24", "16"},
                 {"MTH", "1", "0.093", "2", "1.333"},
                 {"DAY", "0.033", "0.003", "0.066", "0.044"}};
    for (const Case &c : cases) {
        const auto out = whsecost::calculate(example(whsecost::periodDivisor(QString::fromLatin1(c.period))));
        EXPECT_EQ(out.perSquareMetre->toString(), QString::fromLatin1(c.sqm)) << c.period;
        EXPECT_EQ(out.perSquareFoot->toString(), QString::fromLatin1(c.sqft)) << c.period;
        EXPECT_EQ(out.perPallet->toString(), QString::fromLatin1(c.pallet)) << c.period;
        EXPECT_EQ(out.perCubicMetre->toString(), QString::fromLatin1(c.cbm)) << c.period;
        // The FTE figures are per operator-day and hour whatever the period.
        EXPECT_EQ(out.perFte->toString(), QStringLiteral("2")) << c.period;
        EXPECT_EQ(out.perFteHour->toString(), QStringLiteral("0.25")) << c.period;
    }
    EXPECT_EQ(whsecost::periodDivisor(QStringLiteral("WEEK")), 52);

    // Exact money: 0.1 + 0.2 of storage over 0.3 square metres used is 1 a square metre.
    auto tenths = example(1);
    tenths.storageTotal = dec("0.1") + dec("0.2");
    tenths.area = dec("0.3");
    tenths.usagePercent = Decimal(100);
    EXPECT_EQ(whsecost::calculate(tenths).perSquareMetre->toString(), QStringLiteral("1"));
    // A pallet of 1 x 1 x 1 mm is a billionth of a cubic metre.
    auto tiny = example(1);
    tiny.storageTotal = dec("0.000000002");
    tiny.pallets = Decimal(1);
    tiny.height = tiny.depth = tiny.width = Decimal(1);
    // The rate per pallet would round to 0 at three places, so the cubic metre rate has to come
    // from the unrounded quotient.
    EXPECT_EQ(whsecost::calculate(tiny).perCubicMetre->toString(), QStringLiteral("2"));
}

TEST(WhseCostCalculator, NothingIsDividedByZeroOrBlank)
{
    auto noUsage = example(1);
    noUsage.usagePercent = Decimal();
    auto out = whsecost::calculate(noUsage);
    EXPECT_FALSE(out.perSquareMetre);
    EXPECT_FALSE(out.perSquareFoot);
    EXPECT_TRUE(out.perPallet);
    EXPECT_TRUE(out.perCubicMetre);

    auto noPallets = example(1);
    noPallets.pallets = Decimal();
    out = whsecost::calculate(noPallets);
    EXPECT_FALSE(out.perPallet);
    EXPECT_FALSE(out.perCubicMetre);

    auto noSize = example(1);
    // One missing dimension makes the pallet's volume zero, while the rate per pallet does not
    // need it.
    noSize.height = Decimal();
    out = whsecost::calculate(noSize);
    EXPECT_TRUE(out.perPallet);
    EXPECT_FALSE(out.perCubicMetre);

    // The pair -2 and -240 has a positive product of 480, so testing the product alone would let
    // it through.
    for (auto [operators, workDays] : {std::pair{0, 240}, std::pair{2, 0}, std::pair{-2, -240}}) {
        auto in = example(1);
        in.operators = Decimal(operators);
        in.workDays = Decimal(workDays);
        out = whsecost::calculate(in);
        EXPECT_FALSE(out.perFte) << operators << " " << workDays;
        EXPECT_FALSE(out.perFteHour);
    }
}

// One rounding rule for every figure: a half goes away from zero.
TEST(WhseCostCalculator, AHalfGoesAwayFromZero)
{
    struct Case
    {
        // 0.0125 tells the rule apart from rounding half to even, which would give 0.012.
        // 1.0004999 must be rounded in one step: going through 1.0005 first would end at 1.001.
        const char *in, *out;
    } cases[] = {{"0.0125", "0.013"}, {"0.0135", "0.014"},  {"2.0005", "2.001"},
                 {"1.11524", "1.115"}, {"-0.0125", "-0.013"}, {"1.0004999", "1"}};
    for (const Case &c : cases)
        EXPECT_EQ(whsecost::roundRate(dec(c.in)).toString(), QString::fromLatin1(c.out)) << c.in;
}

} // namespace
