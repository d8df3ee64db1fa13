// The shared qualified barcode reading: how a scan is cut into pieces and
// which prefix a piece begins with.
#include "pickers/QualifiedBarcode.h"

#include <gtest/gtest.h>

using namespace wms;

namespace {

TEST(QualifiedBarcode, ScansAreCutIntoPiecesAtEveryStartWhenItOccursTwice)
{
    const struct
    {
        const char *scan;
        const char *start;
        QStringList pieces;
    } cases[] = {
        {"#IABC#Q5", "#", {"#IABC", "#Q5"}},
        {"#IABC", "#", {"#IABC"}},                          // once: the whole scan
        {"XY#IABC#Q5", "#", {"XY", "#IABC", "#Q5"}},         // leading text is a piece of its own
        {"XY#IABC", "#", {"XY#IABC"}},                      // START once: one piece
        {"#I1#Q2#LT3", "#", {"#I1", "#Q2", "#LT3"}},         // the last piece too
        {"#I#Q", "#", {"#I", "#Q"}},                        // prefixes alone
        {"##", "#", {"#", "#"}},
        {"AB#CD#", "#", {"AB", "#CD", "#"}},
        {"[I1[Q2", "[[", {"[I1[Q2"}},                       // a START of two characters never splits
        {"", "#", {""}},
        {"#IABC#Q5", "", {"#IABC#Q5"}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(splitQualifiedBarcode(QString::fromLatin1(c.scan), QString::fromLatin1(c.start)), c.pieces) << c.scan;
}

TEST(QualifiedBarcode, AFieldWithoutACodeHasNoPrefixAndTheFirstPrefixGivenWins)
{
    EXPECT_EQ(qualifiedPrefix(QStringLiteral("]"), QStringLiteral("01"), QStringLiteral(":")), QStringLiteral("]01:"));
    EXPECT_TRUE(qualifiedPrefix(QStringLiteral("]"), QString(), QStringLiteral(":")).isEmpty());

    const QStringList prefixes{QStringLiteral("#I"), QString(), QStringLiteral("#IL"), QStringLiteral("#Q")};
    const struct
    {
        const char *segment;
        int index;
        const char *value;
    } cases[] = {{"#IL77", 0, "L77"}, {"#Q5", 3, "5"}, {"#Q", 3, ""}, {"#5", -1, ""}, {"", -1, ""}, {"#q5", -1, ""}};
    for (const auto &c : cases) {
        const auto match = matchQualifiedPrefix(QString::fromLatin1(c.segment), prefixes);
        ASSERT_EQ(match.has_value(), c.index >= 0) << c.segment;
        if (match) {
            EXPECT_EQ(match->index, c.index) << c.segment;
            EXPECT_EQ(match->value, QString::fromLatin1(c.value)) << c.segment;
        }
    }
}

} // namespace
