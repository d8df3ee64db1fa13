// The line figures of the debit and credit note screens: worked out in
// decimal from the typed values, rounded in the note's currency as the
// database rounds.
#include "finance/frmK7VNoteDebitFigures.h"

#include "core/NumberText.h"
#include "core/Session.h"
#include "support/KeptNumberPlaces.h"

#include <gtest/gtest.h>

using namespace wms;

namespace {

TEST(NoteFigures, LineAmountGstAndTotalAsTheDatabaseWorksThemOut)
{
    struct Case
    {
        const char *qty, *price, *rate, *discount, *currency;
        const char *amount, *gst, *total;
    } cases[] = {
        // 37.5 x 7 / 100 x 90 / 100 = 2.3625; the line adds 37.50 - 3.75 + 2.36
        {"3", "12.5", "7", "10", "SGD", "37.50", "2.36", "36.11"},
        // a whole amount shows its currency's decimals too
        {"2", "10", "7", "", "SGD", "20.00", "1.40", "21.40"},
        // a full discount leaves no GST and nothing to add
        {"2", "10", "7", "100", "SGD", "20.00", "0.00", "0.00"},
        // no floating-point tail: 3 x 0.1 is 0.30
        {"3", "0.1", "0", "0", "SGD", "0.30", "0.00", "0.30"},
        // half a cent rounds away from zero, on the amount and on the GST
        {"1", "0.005", "0", "0", "SGD", "0.01", "0.00", "0.01"},
        {"1", "1.5", "7", "0", "SGD", "1.50", "0.11", "1.61"},
        {"0.333", "3", "9", "0", "SGD", "1.00", "0.09", "1.09"},
        // grouped thousands are read as typed, not stripped to guess a number
        {"1,000", "2.5", "0", "0", "SGD", "2500.00", "0.00", "2500.00"},
        // blank and non-numbers count as 0
        {"", "10", "7", "0", "SGD", "0.00", "0.00", "0.00"},
        {"abc", "10", "7", "0", "SGD", "0.00", "0.00", "0.00"},
        // a large line keeps every cent
        {"999999", "99999.99", "7", "5", "SGD", "99999890000.01", "6649992685.00", "101649888185.01"},
        // each figure rounded in the note's own currency, as the database stores it:
        // 3 x 1.2348 = 3.7044 is 3.704 dinars, 4 yen
        {"3", "1.2348", "7", "0", "KWD", "3.704", "0.259", "3.963"},
        {"3", "1.2348", "7", "0", "JPY", "4", "0", "4"},
        {"100", "10.07", "9", "5", "JPY", "1007", "86", "1043"},
    };
    const ProgramValues saved = Program();
    Program().Decimal_Separator = QStringLiteral(".");
    Program().Thousands_Separator = QStringLiteral(",");
    NumberPlaces places;
    places.currencies = {{QStringLiteral("KWD"), 3}, {QStringLiteral("JPY"), 0}};
    const test::KeptNumberPlaces kept(places);
    for (const Case &c : cases) {
        const QString currency = QString::fromLatin1(c.currency);
        const notefigures::LineFigures f = notefigures::lineFigures(
            QString::fromLatin1(c.qty), QString::fromLatin1(c.price), QString::fromLatin1(c.rate),
            QString::fromLatin1(c.discount), currency);
        EXPECT_EQ(moneyText(f.amount, currency), QString::fromLatin1(c.amount)) << c.qty << " x " << c.price;
        EXPECT_EQ(moneyText(f.gst, currency), QString::fromLatin1(c.gst)) << c.qty << " x " << c.price;
        EXPECT_EQ(moneyText(f.total(), currency), QString::fromLatin1(c.total)) << c.qty << " x " << c.price;
    }
    Program() = saved;
}

TEST(NoteFigures, TypedNumbersFollowTheWorkstationSeparators)
{
    struct Case
    {
        const char *decimal, *thousands, *typed;
        long long micros;
        bool number;
    } cases[] = {{".", ",", "12.5", 12500000, true},    {",", ".", "12,5", 12500000, true},
                 {",", ".", "1.234,5", 1234500000, true}, {".", ",", "-0.25", -250000, true},
                 {".", ",", "", 0, true},                {".", ",", "1.2.3", 0, false},
                 {".", ",", "0.0000005", 1, true},        {".", ",", "x1", 0, false}};
    const ProgramValues saved = Program();
    for (const Case &c : cases) {
        Program().Decimal_Separator = QString::fromLatin1(c.decimal);
        Program().Thousands_Separator = QString::fromLatin1(c.thousands);
        const std::optional<long long> value = notefigures::micros(QString::fromLatin1(c.typed));
        EXPECT_EQ(value.has_value(), c.number) << c.typed;
        if (value && c.number)
            EXPECT_EQ(*value, c.micros) << c.typed;
    }
    Program() = saved;
}

} // namespace
