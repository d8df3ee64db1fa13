/*
 * Checks that text a spreadsheet could read as a formula gets a leading apostrophe while plain
 * signed numbers pass unchanged: "-2+3" becomes "'-2+3", but "-12.5" stays, as does " =1" with its
 * leading space.
 */
#include "core/SpreadsheetText.h"

#include <gtest/gtest.h>

using namespace wms;

TEST(SpreadsheetText, FormulaLikeTextIsMadeText)
{
    const struct
    {
        const char *text;
        const char *safe;
    } cases[] = {
        {"=SUM(A1:A9)", "'=SUM(A1:A9)"},
        {"+cmd|' /C calc'!A0", "'+cmd|' /C calc'!A0"},
        {"-2+3", "'-2+3"},
        {"@SUM(1)", "'@SUM(1)"},
        {"\t=1", "'\t=1"},
        {"\r=1", "'\r=1"},
        {"- dash note", "'- dash note"},
        {"-12.5", "-12.5"},
        {"+3", "+3"},
        {"-.5", "-.5"},
        {"a=b", "a=b"},
        {" =1", " =1"},
        {"", ""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(spreadsheetSafeText(QString::fromUtf8(c.text)), QString::fromUtf8(c.safe)) << c.text;
}
