// The figures of a parts line on the service action screen: worked out from
// the typed values, a typed discount amount standing in for the rate's, and
// no figures at all from a box that is not a number.
#include "service/ServiceActionPartsPage.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace wms;

namespace {

struct Case
{
    const char *label, *qty, *price, *rate, *gst;
    std::optional<QString> typedDiscount;
    bool valid;
    double amount, discount, net, gst_amount;
};

TEST(ServiceActionParts, FiguresFollowTheTypedValues)
{
    const Case cases[] = {
        {"discount by rate", "2", "50", "10", "7", std::nullopt, true, 100, 10, 90, 6.3},
        {"discount by amount", "2", "50", "10", "7", QStringLiteral("15"), true, 100, 15, 85, 5.95},
        {"no discount, no GST", "3", "19.99", "", "", std::nullopt, true, 59.97, 0, 59.97, 0},
        {"fractions that binary rounding would drift", "3", "0.1", "0", "10", std::nullopt, true, 0.3, 0, 0.3, 0.03},
        {"blank quantity counts as nothing", "", "50", "10", "7", std::nullopt, true, 0, 0, 0, 0},
        {"GST on the net after a rate discount", "1", "1000", "12.5", "9", std::nullopt, true, 1000, 125, 875, 78.75},
        {"a quantity that is no number", "2x", "50", "10", "7", std::nullopt, false, 0, 0, 0, 0},
        {"a rate that is no number", "2", "50", "ten", "7", std::nullopt, false, 0, 0, 0, 0},
        {"a GST rate that is no number", "2", "50", "10", "7%", std::nullopt, false, 0, 0, 0, 0},
        {"a typed discount that is no number", "2", "50", "10", "7", QStringLiteral("1O"), false, 0, 0, 0, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.label);
        const auto a = partsLineAmounts(QString::fromLatin1(c.qty), QString::fromLatin1(c.price),
                                        QString::fromLatin1(c.rate), QString::fromLatin1(c.gst), c.typedDiscount);
        ASSERT_EQ(a.has_value(), c.valid);
        if (!a)
            continue;
        // Cents as shown: each figure rounds to the expected cents.
        EXPECT_EQ(std::llround(a->amount * 100), std::llround(c.amount * 100));
        EXPECT_EQ(std::llround(a->discount * 100), std::llround(c.discount * 100));
        EXPECT_EQ(std::llround(a->net * 100), std::llround(c.net * 100));
        EXPECT_EQ(std::llround(a->gst * 100), std::llround(c.gst_amount * 100));
    }
}

} // namespace
