// Quantities and amounts as decimals: they read exactly, add without the
// binary tail of double, round half away from zero and go into a call text
// as the exact number, whatever the workstation's separators.
#include "core/Decimal.h"
#include "core/Session.h"
#include "core/SqlValue.h"

#include <gtest/gtest.h>

using wms::Decimal;

namespace {

// Shared by the reading tests below. A null plain is allowed only in ReadsPlainNumbersExactly,
// which branches on it; ReadsTheNumberATextStartsWith compares plain directly with a std::string,
// so a null there would be undefined behaviour.
struct Read
{
    const char *text;
    const char *plain; // nullptr: no number
};

TEST(Decimal, ReadsPlainNumbersExactly)
{
    // Nine decimal places are kept. The tenth digit rounds away from zero, so 1.2345678905 becomes
    // 1.234567891 and -0.0000000005 becomes -0.000000001, while -0.0000000004 becomes 0 without a
    // minus sign. Size is limited by the value and not by the length of the text: the long run of
    // zeros before 1.5 reads, the longer row of nines does not.
    const Read cases[] = {
        {"12", "12"},          {"-1.5", "-1.5"},   {".5", "0.5"},     {"5.", "5"},
        {"0.000000001", "0.000000001"},            {"1.2345678905", "1.234567891"},
        {"1e3", "1000"},       {"2.5e-1", "0.25"}, {"007.10", "7.1"}, {"12345678901234567890.5", "12345678901234567890.5"},
        {" +.5\t", "0.5"},     {"-0.0000000005", "-0.000000001"},          {"-0.0000000004", "0"},
        {"1E+02", "100"},      {"1e-10", "0"},     {"0000000000000000000000000000001.5", "1.5"},
        {"-99999999999999999999999999999", nullptr}, {"9999999999999999999999999999", "9999999999999999999999999999"},
        {"1,5", nullptr},      {"12a", nullptr},   {"", nullptr},     {"-", nullptr},
        {".", nullptr},        {"1e", nullptr},    {"1e123", nullptr}, {"1.2.3", nullptr}, {"- 1", nullptr},
    };
    // A text and a driver's bytes read alike.
    for (const Read &c : cases) {
        const auto d = Decimal::fromPlainText(QString::fromLatin1(c.text));
        const auto b = Decimal::fromPlainBytes(QByteArrayView(c.text));
        if (c.plain) {
            // The fallback text turns a refused read into a plain mismatch in the report;
            // dereferencing the empty optional would be undefined.
            EXPECT_EQ(d ? d->toString().toStdString() : std::string("no number"), c.plain) << c.text;
            EXPECT_EQ(b ? b->toString().toStdString() : std::string("no number"), c.plain) << c.text;
        } else {
            EXPECT_FALSE(d.has_value()) << c.text;
            EXPECT_FALSE(b.has_value()) << c.text;
        }
    }
}

TEST(Decimal, CountsItsOwnPlaces)
{
    const struct
    {
        const char *value;
        // Places the value needs, not places typed: the trailing zero of -1.50 does not count, and
        // the zeros of 1000 give 0, not a negative count.
        int places;
    } cases[] = {{"12", 0}, {"-1.50", 1}, {"0.000000001", 9}, {"-3.125", 3}, {"1000", 0}, {"0", 0}};
    for (const auto &c : cases)
        EXPECT_EQ(Decimal::fromPlainText(QString::fromLatin1(c.value))->ownPlaces(), c.places) << c.value;
}

// A stored text that carries its unit counts by the number it starts with.
TEST(Decimal, ReadsTheNumberATextStartsWith)
{
    // Reading stops at the first character that cannot continue the number, so 1.2.3 gives 1.2
    // here although fromPlainText refuses it. A text with no number at its start, or an empty one,
    // counts as 0, so the result needs no check before use.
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
    // Equality and a zero difference are checked besides the text, since a tail too small to be
    // written would still show up in them. In double, 0.1 + 0.2 - 0.3 is not zero.
    EXPECT_TRUE(a + b == *Decimal::fromPlainText(QStringLiteral("0.3")));
    EXPECT_TRUE((a + b - *Decimal::fromPlainText(QStringLiteral("0.3"))).isZero());
    EXPECT_EQ((*Decimal::fromPlainText(QStringLiteral("1.235")) * *Decimal::fromPlainText(QStringLiteral("0.8765")))
                  .toString(),
              QStringLiteral("1.0824775"));
    // Large factors whose product still fits multiply exactly, never wrapping round.
    EXPECT_EQ((Decimal(qint64(100000000000)) * Decimal(qint64(10000000000))).toString(),
              QStringLiteral("1000000000000000000000"));
    // The full product ends in .4567890125; the tenth decimal is a 5, so it rounds away from zero
    // to .456789013.
    EXPECT_EQ((*Decimal::fromPlainText(QStringLiteral("-123456789012.5")) * *Decimal::fromPlainText(QStringLiteral("1000000.000000001")))
                  .toString(),
              QStringLiteral("-123456789012500123.456789013"));
    // A double handed in counts by its shortest text, not its binary value.
    EXPECT_EQ(Decimal::value(QVariant(0.1)).toString(), QStringLiteral("0.1"));
}

TEST(Decimal, RoundsHalvesAwayFromZero)
{
    struct Case
    {
        const char *value;
        int places;
        // -2.5 to -3 rules out rounding halves upwards, which gives -2; 2.5 to 3 rules out
        // rounding halves to the even digit, which also gives 2.
        const char *rounded;
    } cases[] = {{"2.5", 0, "3"}, {"-2.5", 0, "-3"}, {"1.2345", 3, "1.235"}, {"1.2344", 3, "1.234"}, {"359.5", 0, "360"}};
    for (const Case &c : cases)
        EXPECT_EQ(Decimal::fromPlainText(QString::fromLatin1(c.value))->rounded(c.places).toString().toStdString(),
                  c.rounded)
            << c.value;
}

TEST(Decimal, CountsWholeTimesADivisorGoesIn)
{
    // Exact where a double quotient has a binary tail (33 / 1.1 is 29.999... in double).
    struct Case
    {
        const char *value, *divisor;
        // The quotient is cut towards zero, never rounded: 95 / 20 is 4.75 and counts 4, -7 / 2 is
        // -3.5 and counts -3, not -4. A zero divisor counts 0 times.
        qint64 times;
    } cases[] = {{"33", "1.1", 30},      {"300.3", "100.1", 3}, {"3", "0.3", 10},   {"95", "20", 4},
                 {"0.000000001", "1", 0}, {"-7.5", "2.5", -3},   {"-7", "2", -3},    {"5", "0", 0},
                 {"0.3", "0.1", 3},        {"0.29", "0.1", 2}};
    for (const Case &c : cases)
        EXPECT_EQ(Decimal::fromPlainText(QString::fromLatin1(c.value))
                      ->wholeTimes(*Decimal::fromPlainText(QString::fromLatin1(c.divisor))),
                  c.times)
            << c.value << " / " << c.divisor;
}

TEST(Decimal, CountsInUnitsOfAPlaceAndWritesFixedPlaces)
{
    struct Case
    {
        const char *value;
        int places;
        // The value times ten to the power of places, rounded to a whole number: 12.345 with 2
        // places is 1234.5, so 1235. The fixed text rounds the same way and fills up with zeros,
        // as 6.3 does to 6.30.
        qint64 scaled;
        const char *fixed;
    } cases[] = {{"12.345", 2, 1235, "12.35"}, {"-12.345", 2, -1235, "-12.35"}, {"6.3", 2, 630, "6.30"},
                 {"90", 2, 9000, "90.00"},     {"0.004", 2, 0, "0.00"},         {"2.5", 0, 3, "3"},
                 {"1234567.5", 1, 12345675, "1234567.5"}};
    for (const Case &c : cases) {
        const Decimal d = *Decimal::fromPlainText(QString::fromLatin1(c.value));
        EXPECT_EQ(d.scaled(c.places), c.scaled) << c.value;
        EXPECT_EQ(d.fixed(c.places).toStdString(), c.fixed) << c.value;
    }
    // Too large for 32 bits, so a narrowing on the way in would change the digits.
    EXPECT_EQ(Decimal(qint64(123456789012)).toString(), QStringLiteral("123456789012"));
}

TEST(Decimal, ExactProductKeepsEveryDigit)
{
    struct Case
    {
        // The factors are texts and the product is a text, not held to nine places:
        // 0.3333333333333333 x 3 keeps all sixteen nines, where a Decimal factor would already be
        // cut to 0.333333333. A factor that is not a plain number gives no product.
        const char *a, *b, *product; // nullptr: no product
    } cases[] = {
        {"0.1", "0.2", "0.02"},
        {"0.3333333333333333", "3", "0.9999999999999999"},
        {"999999999999999999", "999999999999999999", "999999999999999998000000000000000001"},
        {"-2", "1.5", "-3"},
        {"-2", "-1.5", "3"},
        {"0", "-7", "0"},
        {"1.5e2", "2", "300"},
        {"1e-3", "0.5", "0.0005"},
        {"1.2.3", "1", nullptr},
        {"", "1", nullptr},
        {"2,5", "1", nullptr},
    };
    for (const Case &c : cases) {
        const auto product = Decimal::exactProduct(QString::fromLatin1(c.a), QString::fromLatin1(c.b));
        // Stops the test on a mismatch, so a product present below also means that the row has an
        // expected text.
        ASSERT_EQ(product.has_value(), c.product != nullptr) << c.a << " x " << c.b;
        if (product)
            EXPECT_EQ(product->toStdString(), c.product) << c.a << " x " << c.b;
    }
}

TEST(Decimal, TravelsAsTheExactNumberWhateverTheSeparators)
{
    auto &program = wms::Program();
    // The separators are program-wide state that other tests read too, so they are kept here and
    // put back at the end. The checks between are EXPECTs, which let a failing test still reach
    // that point.
    const QString decimal = program.Decimal_Separator, thousands = program.Thousands_Separator;
    program.Decimal_Separator = QStringLiteral(",");
    program.Thousands_Separator = QStringLiteral(".");
    // With these separators the point only groups digits and the comma starts the decimals, so
    // 1.234,5 is 1234.5. Shown again, it has the comma but no grouping.
    const Decimal typed = Decimal::typed(QStringLiteral("1.234,5"));
    EXPECT_EQ(typed.toString(), QStringLiteral("1234.5"));
    EXPECT_EQ(typed.shown(), QStringLiteral("1234,5"));
    EXPECT_EQ(wms::SQL_Value(typed.toVariant(), QStringLiteral("N")), QStringLiteral("1234.5"));
    // A point in a text given to value() is a decimal point even while the program groups
    // thousands with it.
    EXPECT_EQ(wms::SQL_Value(Decimal::value(QStringLiteral("0.3")).toVariant(), QStringLiteral("N")), QStringLiteral("0.3"));
    program.Decimal_Separator = decimal;
    program.Thousands_Separator = thousands;
}

} // namespace
