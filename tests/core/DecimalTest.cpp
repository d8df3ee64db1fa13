// Quantities and amounts as decimals: they read exactly, add without the
// binary tail of double, round half away from zero and go into a call text
// as the exact number, whatever the workstation's separators.
#include "core/Decimal.h"
#include "core/Session.h"
#include "core/SqlValue.h"

#include <gtest/gtest.h>

using wms::Decimal;

namespace {

struct Read
{
    const char *text;
    const char *plain; // nullptr: no number
};

TEST(Decimal, ReadsPlainNumbersExactly)
{
    const Read cases[] = {
        {"12", "12"},          {"-1.5", "-1.5"},   {".5", "0.5"},     {"5.", "5"},
        {"0.000000001", "0.000000001"},            {"1.2345678905", "1.234567891"},
        {"1e3", "1000"},       {"2.5e-1", "0.25"}, {"007.10", "7.1"}, {"12345678901234567890.5", "12345678901234567890.5"},
        {"1,5", nullptr},      {"12a", nullptr},   {"", nullptr},     {"-", nullptr},
    };
    for (const Read &c : cases) {
        const auto d = Decimal::fromPlainText(QString::fromLatin1(c.text));
        if (c.plain)
            EXPECT_EQ(d ? d->toString().toStdString() : std::string("no number"), c.plain) << c.text;
        else
            EXPECT_FALSE(d.has_value()) << c.text;
    }
}

// A stored text that carries its unit counts by the number it starts with.
TEST(Decimal, ReadsTheNumberATextStartsWith)
{
    const Read cases[] = {{"0.0021 m3", "0.0021"}, {" -3kg", "-3"}, {"12.", "12"}, {".5x", "0.5"},
                          {"0.100000001 kg", "0.100000001"}, {"1.2.3", "1.2"}, {"m3", "0"}, {"", "0"}};
    for (const Read &c : cases)
        EXPECT_EQ(Decimal::leading(QString::fromLatin1(c.text)).toString().toStdString(), c.plain) << c.text;
}

TEST(Decimal, AddsAndMultipliesWithoutBinaryTails)
{
    const Decimal a = *Decimal::fromPlainText(QStringLiteral("0.1"));
    const Decimal b = *Decimal::fromPlainText(QStringLiteral("0.2"));
    EXPECT_EQ((a + b).toString(), QStringLiteral("0.3"));
    EXPECT_TRUE(a + b == *Decimal::fromPlainText(QStringLiteral("0.3")));
    EXPECT_TRUE((a + b - *Decimal::fromPlainText(QStringLiteral("0.3"))).isZero());
    EXPECT_EQ((*Decimal::fromPlainText(QStringLiteral("1.235")) * *Decimal::fromPlainText(QStringLiteral("0.8765")))
                  .toString(),
              QStringLiteral("1.0824775"));
    // A double handed in counts by its shortest text, not its binary value.
    EXPECT_EQ(Decimal::value(QVariant(0.1)).toString(), QStringLiteral("0.1"));
}

TEST(Decimal, RoundsHalvesAwayFromZero)
{
    struct Case
    {
        const char *value;
        int places;
        const char *rounded;
    } cases[] = {{"2.5", 0, "3"}, {"-2.5", 0, "-3"}, {"1.2345", 3, "1.235"}, {"1.2344", 3, "1.234"}, {"359.5", 0, "360"}};
    for (const Case &c : cases)
        EXPECT_EQ(Decimal::fromPlainText(QString::fromLatin1(c.value))->rounded(c.places).toString().toStdString(),
                  c.rounded)
            << c.value;
}

TEST(Decimal, TravelsAsTheExactNumberWhateverTheSeparators)
{
    auto &program = wms::Program();
    const QString decimal = program.Decimal_Separator, thousands = program.Thousands_Separator;
    program.Decimal_Separator = QStringLiteral(",");
    program.Thousands_Separator = QStringLiteral(".");
    const Decimal typed = Decimal::typed(QStringLiteral("1.234,5"));
    EXPECT_EQ(typed.toString(), QStringLiteral("1234.5"));
    EXPECT_EQ(typed.shown(), QStringLiteral("1234,5"));
    EXPECT_EQ(wms::SQL_Value(typed.toVariant(), QStringLiteral("N")), QStringLiteral("1234.5"));
    EXPECT_EQ(wms::SQL_Value(Decimal::value(QStringLiteral("0.3")).toVariant(), QStringLiteral("N")), QStringLiteral("0.3"));
    program.Decimal_Separator = decimal;
    program.Thousands_Separator = thousands;
}

} // namespace
