/*
 * Checks the money arithmetic of a service parts line in whole cents, without a screen or a
 * database. partsLineFigures turns typed text into amount, discount, net and GST, or into nothing
 * when a field is not a number; centsShown writes cents for display and storedCents reads amounts
 * as the database writes them. Typed and shown figures follow the separators held in Program(),
 * which are shared state, so the test that changes them puts them back at its end; stored amounts
 * ignore them.
 */
#include "service/ServicePartsAmounts.h"

#include "core/Session.h"

#include <gtest/gtest.h>

namespace wms {
namespace {

// The figures of a parts line from what the clerk typed, exact to the cent;
// the same rules as the database's (tests/db/service_jobs.sql).
struct Case
{
    const char *what, *qty, *price, *rate, *gst;
    // Empty means that no discount was typed and the rate decides; a value replaces the rate's
    // discount.
    std::optional<const char *> typedDiscount;
    // In cents, as amount, discount, net and GST. Empty means the input must be refused as a
    // whole.
    std::optional<PartsLineFigures> expected;
};

class PartsFigures : public ::testing::TestWithParam<Case>
{
};

TEST_P(PartsFigures, AreExact)
{
    const Case &c = GetParam();
    const auto typed = c.typedDiscount ? std::optional<QString>(QString::fromLatin1(*c.typedDiscount)) : std::nullopt;
    const auto f = partsLineFigures(QString::fromLatin1(c.qty), QString::fromLatin1(c.price),
                                    QString::fromLatin1(c.rate), QString::fromLatin1(c.gst), typed);
    // After this either both sides hold figures or neither does, so the early return below leaves
    // c.expected filled for the comparisons.
    ASSERT_EQ(f.has_value(), c.expected.has_value()) << c.what;
    if (!f)
        return;
    EXPECT_EQ(f->amount, c.expected->amount) << c.what;
    EXPECT_EQ(f->discount, c.expected->discount) << c.what;
    EXPECT_EQ(f->net, c.expected->net) << c.what;
    EXPECT_EQ(f->gst, c.expected->gst) << c.what;
}

// GST is taken on the net, and each figure is rounded to the cent before the next uses it. For
// 19.99 at 15 %, 2.9985 becomes 3.00, the net is 16.99, and 9 % of that, 1.5291, becomes 1.53. The
// 2.675 case needs decimal arithmetic: as a binary double it lies just below the half and would
// round to 2.67.
INSTANTIATE_TEST_SUITE_P(
    ServiceParts, PartsFigures,
    ::testing::Values(
        Case{"discount by rate", "2", "50", "10", "7", std::nullopt, PartsLineFigures{10000, 1000, 9000, 630}},
        Case{"a typed discount stands for the rate's", "2", "50", "10", "7", "20", PartsLineFigures{10000, 2000, 8000, 560}},
        Case{"a typed discount of 15", "2", "50", "10", "7", "15", PartsLineFigures{10000, 1500, 8500, 595}},
        Case{"amounts keep their cents", "3", "12.5", "", "7", std::nullopt, PartsLineFigures{3750, 0, 3750, 263}},
        Case{"three times 0.1 is 0.30 exactly", "3", "0.1", "", "0", std::nullopt, PartsLineFigures{30, 0, 30, 0}},
        Case{"half a cent rounds away from zero", "1", "2.675", "", "0", std::nullopt, PartsLineFigures{268, 0, 268, 0}},
        Case{"a discount rounded to cents", "1", "19.99", "15", "9", std::nullopt, PartsLineFigures{1999, 300, 1699, 153}},
        Case{"a blank quantity gives nothing to charge", "", "50", "10", "7", std::nullopt, PartsLineFigures{0, 0, 0, 0}},
        Case{"a blank GST rate is no GST", "2", "50", "", "", std::nullopt, PartsLineFigures{10000, 0, 10000, 0}},
        Case{"a quantity that is not a number", "2x", "50", "10", "7", std::nullopt, std::nullopt},
        Case{"a price that is not a number", "2", "abc", "10", "7", std::nullopt, std::nullopt},
        Case{"a GST rate that is not a number", "2", "50", "10", "seven", std::nullopt, std::nullopt},
        Case{"a typed discount that is not a number", "2", "50", "10", "7", "ten", std::nullopt}));

TEST(PartsFiguresShown, TwoDecimalsWithTheWorkstationsSeparator)
{
    const QString decimal = Program().Decimal_Separator, thousands = Program().Thousands_Separator;
    Program().Decimal_Separator = QStringLiteral(",");
    Program().Thousands_Separator = QStringLiteral(".");
    EXPECT_EQ(centsShown(630), QStringLiteral("6,30"));
    // No thousands separator is written, though one is set.
    EXPECT_EQ(centsShown(123450), QStringLiteral("1234,50"));
    EXPECT_EQ(centsShown(-5), QStringLiteral("-0,05"));
    // With these separators "1.000" is one thousand, so the amount is 1000 x 2.5 = 2500.00, or
    // 250000 cents.
    const auto f = partsLineFigures(QStringLiteral("1.000"), QStringLiteral("2,5"), QString(), QString());
    ASSERT_TRUE(f.has_value());
    EXPECT_EQ(f->amount, 250000) << "1.000 x 2,5 typed on a workstation with a decimal comma";
    Program().Decimal_Separator = decimal;
    Program().Thousands_Separator = thousands;
}

TEST(StoredAmounts, AreReadAsTheDatabaseWritesThemWhateverTheWorkstation)
{
    // Only a point and at most two decimals are accepted: "6.3" is 630 cents, while "5.955" is
    // refused rather than rounded, as are grouping, exponents and an empty text.
    const std::pair<const char *, std::optional<qint64>> cases[] = {
        {"90", 9000}, {"6.3", 630}, {"5.95", 595}, {"-3.5", -350}, {"0", 0},
        {"1,000.00", std::nullopt}, {"6,30", std::nullopt}, {"1e+06", std::nullopt}, {"", std::nullopt},
        {"5.955", std::nullopt}};
    for (const auto &[text, cents] : cases)
        EXPECT_EQ(storedCents(QString::fromLatin1(text)), cents) << text;
}

} // namespace
} // namespace wms
