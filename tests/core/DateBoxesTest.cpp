// The program's two date forms, and a date box read back in any form it shows.
#include "core/DateBoxes.h"

#include "core/RecordBinding.h"
#include "core/ResultSet.h"
#include "core/Session.h"
#include "core/SqlValue.h"
#include "core/TypeCodes.h"

#include <QLineEdit>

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

TEST(DateBoxes, DateLoadedFromAnAnswerShowsTheShortDateAndIsSentBackAsTheSameDate)
{
    const QDate date(2026, 1, 2); // day and month differ: a swap shows
    const ResultSet rows = ResultSet::fromRows({QStringLiteral("birth_date"), QStringLiteral("name"), QStringLiteral("leave_date")},
                                               {{date, QStringLiteral("2026-01-02"), QVariant(QMetaType(QMetaType::QDate))}});
    const struct {
        const char *format;
        const char *shown;
    } cases[] = {{"dd/MM/yyyy", "02/01/2026"}, {"MM/dd/yyyy", "01/02/2026"}, {"dd MMM yyyy", "02 Jan 2026"}};
    for (const auto &c : cases) {
        Program().Short_Date_Format = QString::fromLatin1(c.format);
        QLineEdit dateBox, textBox, blankBox;
        blankBox.setText(QStringLiteral("stale"));
        RecordBinding fields;
        fields.bind(&dateBox, QStringLiteral("Birth_Date"))
            .bind(&textBox, QStringLiteral("name"))
            .bind(&blankBox, QStringLiteral("leave_date"));
        fields.load(rows);
        EXPECT_EQ(dateBox.text(), QString::fromLatin1(c.shown)) << c.format;
        EXPECT_EQ(dateArgument(&dateBox), QVariant(date)) << c.format;
        EXPECT_EQ(SQL_Value(dateArgument(&dateBox), TypeCode::DATE).trimmed(), QStringLiteral("{d'2026-01-02'}")) << c.format;
        // A text column stays as answered; a null date leaves the box blank.
        EXPECT_EQ(textBox.text(), QStringLiteral("2026-01-02")) << c.format;
        EXPECT_TRUE(blankBox.text().isEmpty()) << c.format;
        EXPECT_FALSE(dateArgument(&blankBox).isValid()) << c.format;
    }
}

} // namespace wms::test
