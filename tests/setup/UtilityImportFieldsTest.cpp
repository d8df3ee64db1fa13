#include "setup/UtilityImportFields.h"

#include <gtest/gtest.h>

using namespace wms::utility;

// One line and the fields it gives, in order; fields past the listed ones are
// empty.
TEST(UtilityImportFields, FieldsOfALine)
{
    const struct
    {
        const char *line;
        QStringList fields;
    } cases[] = {
        {"A,B,C", {"A", "B", "C"}},
        {"  A  , B ,C", {"A", "B", "C"}},
        {"\"x, \"\"y\"\"\",plain   ", {"x, \"y\"", "plain"}},
        {"\" spaced \" junk,next", {" spaced ", "next"}},
        {",,C", {"", "", "C"}},
        {"A,\"", {"A", ""}},
        {"A,\"open, to the end", {"A", "open, to the end"}},
        {"say \"\"hi\"\",B", {"say \"hi\"", "B"}},
        {"tab\there ,B", {"tab\there", "B"}},
        {"   ", {}},
        {"", {}},
        {"A,", {"A", ""}},
    };
    for (const auto &c : cases) {
        const QString line = QString::fromUtf8(c.line);
        const QStringList got = importLineFields(line, 5);
        ASSERT_EQ(got.size(), 5) << c.line;
        for (int k = 0; k < 5; ++k)
            EXPECT_EQ(got.at(k), k < c.fields.size() ? c.fields.at(k) : QString()) << c.line << " field " << k + 1;
    }
}

// Exactly the asked number of fields: surplus ignored, missing ones empty.
TEST(UtilityImportFields, SurplusAndMissingFields)
{
    QStringList thirty;
    for (int k = 1; k <= 30; ++k)
        thirty << QString::number(k);
    const QStringList got = importLineFields(thirty.join(u','), 23);
    EXPECT_EQ(got, thirty.mid(0, 23));

    const QStringList shortLine = importLineFields(QStringLiteral("ITEM1,Desc"), 23);
    ASSERT_EQ(shortLine.size(), 23);
    EXPECT_EQ(shortLine.at(0), QStringLiteral("ITEM1"));
    EXPECT_EQ(shortLine.at(1), QStringLiteral("Desc"));
    for (int k = 2; k < 23; ++k)
        EXPECT_TRUE(shortLine.at(k).isEmpty()) << k;
}

// The position moves past the ending comma, and stays beyond the end once the
// line is used up.
TEST(UtilityImportFields, PositionMoves)
{
    const QString line = QStringLiteral("AB, \"C,D\" x ,E");
    int position = 1;
    EXPECT_EQ(Next_Import_Field(position, line), QStringLiteral("AB"));
    EXPECT_EQ(position, 4);
    EXPECT_EQ(Next_Import_Field(position, line), QStringLiteral("C,D"));
    EXPECT_EQ(position, 14);
    EXPECT_EQ(Next_Import_Field(position, line), QStringLiteral("E"));
    EXPECT_EQ(position, int(line.size()) + 1);
    EXPECT_EQ(Next_Import_Field(position, line), QString());
    EXPECT_EQ(position, int(line.size()) + 1);
}
