// What the fixed asset screen proposes as the depreciation per period, and the
// default end of a new financial year, as tables of exact cases.
#include "finance/frmAccountSetup.h"
#include "finance/frmK7VFixedAsset.h"


#include <gtest/gtest.h>

using namespace wms;

namespace {

TEST(FixedAssetFigures, TheDepreciationAmountFollowsTheMethod)
{
    struct Case
    {
        const char *method, *price, *period, *rate, *residual, *amount, *book, *expected;
    } cases[] = {
        {"STRAIGHT_LINE", "12000", "5", "", "", "", "", "2400"},               // price over the years
        {"STRAIGHT_LINE", "12000", "0", "", "", "999", "", "999"},             // no period: unchanged
        {"STRAIGHT_LINE", "12000", "", "", "", "999", "", "999"},              // blank period: unchanged
        {"STRAIGHT_LINE", "10000", "4", "", "8000", "", "", "500"},            // the price less the residual value
        {"STRAIGHT_LINE", "1000", "5", "", "100", "", "", "180"},
        {"STRAIGHT_LINE", "1000", "5", "", "1200", "", "", "0"},               // a residual above the price: nothing
        {"STRAIGHT_LINE", "1,234.50", "2", "", "", "", "", "617.25"},          // typed with a thousands separator
        {"REDUCING_BALANCE", "10000", "", "25", "1000", "", "", "2500"},       // the rate of the price at first
        {"REDUCING_BALANCE", "10000", "", "25", "1000", "", "6000", "1500"},   // then of the book value
        {"REDUCING_BALANCE", "10000", "", "25", "8000", "", "", "2000"},       // never below the residual value
        {"REDUCING_BALANCE", "10000", "", "25", "8000", "", "7000", "0"},      // a book value below it: nothing
        {"REDUCING_BALANCE", "10000", "", "", "", "5", "", "0"},               // no rate: nothing
        {"REDUCING_BALANCE", "10000", "", "12.5", "", "", "", "1250"},
        {"UNITS", "10000", "5", "25", "8000", "777", "", "777"},               // unknown method: unchanged
        // Exact decimals: binary floating point wrote these 1.0049999999999999,
        // 2.6749999999999998 and 0.10000000000000001, and the cents then
        // rounded down.
        {"STRAIGHT_LINE", "2.01", "2", "", "", "", "", "1.005"},
        {"REDUCING_BALANCE", "2.675", "", "100", "", "", "", "2.675"},
        {"REDUCING_BALANCE", "1", "", "10", "", "", "", "0.1"},
        {"STRAIGHT_LINE", "10000", "3", "", "", "", "", "3333.333333333"},    // kept to nine places
    };
    for (const Case &c : cases)
        EXPECT_EQ(depreciationAmount(QString::fromLatin1(c.method), QString::fromLatin1(c.price),
                                     QString::fromLatin1(c.period), QString::fromLatin1(c.rate),
                                     QString::fromLatin1(c.residual), QString::fromLatin1(c.amount),
                                     QString::fromLatin1(c.book)),
                  QString::fromLatin1(c.expected))
            << c.method << " " << c.price << " / " << c.period << " rate " << c.rate << " residual " << c.residual
            << " book " << c.book;
}

TEST(FinancialYearFigures, ANewYearEndsTheDayBeforeTheSameDayOfTheNextYear)
{
    struct Case
    {
        QDate start, end;
    } cases[] = {
        {QDate(2013, 8, 15), QDate(2014, 8, 14)},
        {QDate(2026, 1, 1), QDate(2026, 12, 31)},
        {QDate(2027, 3, 1), QDate(2028, 2, 29)}, // the next February has 29 days
        {QDate(2028, 2, 29), QDate(2029, 2, 28)}, // no 29 February next year: the end of February
    };
    for (const Case &c : cases)
        EXPECT_EQ(financialYearDefaultEnd(c.start), c.end) << c.start.toString(Qt::ISODate).toStdString();
}

} // namespace
