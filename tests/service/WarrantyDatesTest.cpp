// Warranty extension dates: the months a period code gives and the date they
// lead to, as a table of cases (month ends, leap years, blank expiry dates).
#include "service/WarrantyDates.h"

#include <gtest/gtest.h>

using namespace wms;

TEST(WarrantyExtension, MonthsFromThePeriodCode)
{
    const struct
    {
        const char *period;
        int months;
    } cases[] = {
        {"6 MONTHS", 6},
        {"12 MONTHS EXTENDED", 12},
        {"24 MONTHS EXTENDED", 24},
        {"1.5 YEAR", 2},   // rounded: halves to the even month
        {"2.5 YEARS", 2},
        {"3.5 X", 4},
        {"6", 0},          // no blank
        {"SIX MONTHS", 0}, // does not begin with a number
        {"", 0},           // the empty first entry
        {" 6 MONTHS", 0},  // nothing before the first blank
        {"6M ONTHS", 6},   // the number ends where a letter begins
    };
    for (const auto &c : cases)
        EXPECT_EQ(extensionMonths(QString::fromLatin1(c.period)), c.months) << c.period;
}

TEST(WarrantyExtension, ExtendedDatesKeepTheDayOrTakeTheMonthsLastDay)
{
    const struct
    {
        QDate expiry;
        int months;
        QDate extended;
    } cases[] = {
        {QDate(2026, 8, 31), 6, QDate(2027, 2, 28)},
        {QDate(2027, 8, 31), 6, QDate(2028, 2, 29)}, // leap year
        {QDate(2026, 3, 15), 6, QDate(2026, 9, 15)},
        {QDate(2026, 1, 31), 1, QDate(2026, 2, 28)},
        {QDate(2023, 2, 28), 12, QDate(2024, 2, 28)},
        {QDate(2024, 2, 29), 12, QDate(2025, 2, 28)},
        {QDate(2026, 10, 31), 2, QDate(2026, 12, 31)},
        {QDate(2026, 12, 31), 14, QDate(2028, 2, 29)},
        {QDate(), 6, QDate()},                // a blank expiry gives no extended date
        {QDate(2026, 3, 15), 0, QDate()},     // no period, no extension
    };
    for (const auto &c : cases)
        EXPECT_EQ(extendedDate(c.expiry, c.months), c.extended) << c.expiry.toString(Qt::ISODate).toStdString();
}
