/*
 * Pins down small rules for warehouse layout: digit limits, location codes, zone colours, usage
 * bands, drop numbers and flags. The functions are called directly with text or numbers, mostly
 * from tables that concentrate on limits and malformed input.
 */
#include "setup/LayoutRules.h"

#include <gtest/gtest.h>

using namespace wms;
using namespace wms::setup;

TEST(LayoutRules, AisleDigitLimit)
{
    const struct
    {
        const char *configured;
        // Anything but a positive whole number falls back to 2; blanks around the number are
        // ignored.
        int limit;
    } cases[] = {{"", 2}, {"0", 2}, {"-1", 2}, {"abc", 2}, {"2.5", 2}, {"3", 3}, {" 4 ", 4}};
    for (const auto &c : cases)
        EXPECT_EQ(aisleDigitLimit(QString::fromLatin1(c.configured)), c.limit) << c.configured;
}

TEST(LayoutRules, LocationCodeJoinsPartsInOrder)
{
    EXPECT_EQ(joinLocationCode("A", "01", "02", "03", "-"), "A-01-02-03");
    EXPECT_EQ(joinLocationCode("A", "01", "02", "03", ""), "A010203");
    // An empty part keeps its separator, so the position of the others stays readable.
    EXPECT_EQ(joinLocationCode("", "01", "02", "03", "-"), "-01-02-03");
}

TEST(LayoutRules, ZoneLegendColours)
{
    const struct
    {
        // The step is 255 / count, rounded half to even, and n is (index - 1) steps with c as 255
        // - n. For 2 of 10, 25.5 becomes 26 and c 229; 11 of 10 gives 260, which wraps to 5.
        int index, count, c, n;
        bool white;
    } cases[] = {
        {1, 1, 255, 0, false},   {1, 2, 255, 0, false},  {2, 2, 127, 128, true},
        {1, 3, 255, 0, false},   {2, 3, 170, 85, false}, {3, 3, 85, 170, true},
        {2, 6, 213, 42, false},  {2, 10, 229, 26, false}, {11, 10, 250, 5, false},
        {7, 510, 255, 0, false}, {300, 600, 255, 0, false},
    };
    for (const auto &c : cases) {
        const ZoneColour colour = zoneColour(c.index, c.count);
        EXPECT_EQ(colour.c, c.c) << c.index << " of " << c.count;
        EXPECT_EQ(colour.n, c.n) << c.index << " of " << c.count;
        EXPECT_EQ(colour.whiteText(), c.white) << c.index << " of " << c.count;
    }
}

TEST(LayoutRules, UsageLetters)
{
    const struct
    {
        // Each band includes its upper limit: 25 is still A, 25.5 is B. Zero and -5 both give no
        // letter, and only band tells them apart.
        const char *percent;
        const char *letter;
        bool band;
    } cases[] = {{"", "", true},     {"0", "", true},      {"0.01", "A", true}, {"25", "A", true},
                 {"25.5", "B", true}, {"50", "B", true},    {"75", "C", true},   {"100", "D", true},
                 {"100.01", "E", true}, {"300", "E", true}, {"-5", "", false}};
    for (const auto &c : cases) {
        bool band = false;
        EXPECT_EQ(usageLetter(QString::fromLatin1(c.percent), &band), QString::fromLatin1(c.letter)) << c.percent;
        EXPECT_EQ(band, c.band) << c.percent;
    }
}

TEST(LayoutRules, DropNumbersRoundHalfToEven)
{
    const struct
    {
        const char *text;
        // Blanks are dropped, reading stops at the first letter, and too large a number is held at
        // the int maximum.
        int number;
    } cases[] = {{"", 0}, {"abc", 0}, {"2.5", 2}, {"3.5", 4}, {"7", 7}, {" 1 2", 12},
                 {"4x", 4}, {"-1", -1}, {"0", 0}, {".6", 1}, {"99999999999", 2147483647}};
    for (const auto &c : cases)
        EXPECT_EQ(leadingWholeNumber(QString::fromLatin1(c.text)), c.number) << c.text;
}

TEST(LayoutRules, WarehouseFlags)
{
    EXPECT_EQ(warehouseFlags("YNY"), (std::array<bool, 3>{true, false, true}));
    // Missing positions count as N, and those after the third are ignored.
    EXPECT_EQ(warehouseFlags("Y"), (std::array<bool, 3>{true, false, false}));
    EXPECT_EQ(warehouseFlags(""), (std::array<bool, 3>{false, false, false}));
    EXPECT_EQ(warehouseFlags("NNYYYY"), (std::array<bool, 3>{false, false, true}));
    EXPECT_EQ(warehouseFlagText(true, false, true), "YNY");
    EXPECT_EQ(warehouseFlagText(false, false, false), "NNN");
}

