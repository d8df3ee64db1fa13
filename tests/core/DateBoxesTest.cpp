// The program's two date forms, and a date box read back in any form it shows.
#include "core/DateBoxes.h"

#include "core/Session.h"

#include <gtest/gtest.h>

namespace wms::test {

TEST(DateBoxes, TwoDateFormsFromOnePlaceAndEveryShownFormReadsBack)
{
    Program().Short_Date_Format = QStringLiteral("dd/MM/yyyy");
    const QDate date(2026, 12, 13);
    EXPECT_EQ(shortDateText(date), QStringLiteral("13/12/2026"));
    EXPECT_EQ(longDateText(date), QStringLiteral("13 December 2026"));
    EXPECT_EQ(shortDateTimeText(QDateTime(date, QTime(9, 5))), QStringLiteral("13/12/2026 09:05"));
    EXPECT_TRUE(shortDateText(QDate()).isEmpty());
    EXPECT_TRUE(longDateText(QDate()).isEmpty());

    for (const char *shown : {"13/12/2026", "13 December 2026", "13 Dec 2026", "2026-12-13", " 2026-12-13T00:00:00"})
        EXPECT_EQ(boxDate(QString::fromLatin1(shown)), date) << shown;
    EXPECT_FALSE(boxDate(QStringLiteral("31/02/2026")).isValid());
    EXPECT_FALSE(boxDate(QStringLiteral("  ")).isValid());
    EXPECT_EQ(dateBoxValue(QStringLiteral("13 December 2026")), QStringLiteral("2026-12-13"));
    EXPECT_EQ(shownDate(QStringLiteral("2026-12-13")), QStringLiteral("13/12/2026"));
}

} // namespace wms::test
