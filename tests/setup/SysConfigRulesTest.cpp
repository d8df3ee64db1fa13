// The field rules of the configuration screen's serial and order-type pages.
#include "setup/SysConfigRules.h"

#include <gtest/gtest.h>

using namespace wms::sysconfig;

TEST(SysConfigRulesTest, EnteringTheLastNumberKeepsFiveDigitsBesidePrefixAndAlpha)
{
    struct Case
    {
        const char *prefix, *alpha, *length;
        int refLength, lastNumberMax;
    };
    const Case cases[] = {
        {"AB", "X", "6", 8, 5},          // raised to prefix + alpha + 5
        {"AB", "X", "8", 8, 5},          // exactly the least length stays
        {"AB", "X", "12", 12, 9},        // a longer length stays
        {"", "", "3", 5, 5},             // no prefix: at least 5 digits
        {"CTNABCDE", "", "18", 18, 10},  // an 8-character carton prefix
        {"AB", "", "", 7, 5},            // a blank length takes the least
        {"AB", "", "x1", 7, 5},          // so does a length that is no number
    };
    for (const Case &c : cases) {
        const SerialLength got = lengthForLastNumber(QString::fromLatin1(c.prefix), QString::fromLatin1(c.alpha),
                                                     QString::fromLatin1(c.length));
        EXPECT_EQ(got.refLength, c.refLength) << c.prefix << "/" << c.alpha << "/" << c.length;
        EXPECT_EQ(got.lastNumberMax, c.lastNumberMax) << c.prefix << "/" << c.alpha << "/" << c.length;
    }
}

TEST(SysConfigRulesTest, TheAlphaIsOneUpperCaseLetterOrNothing)
{
    struct Case
    {
        const char *typed, *kept;
        bool refused;
    };
    const Case cases[] = {{"b", "B", false}, {"Z", "Z", false}, {"", "", false},
                          {"7", "", true},   {"-", "", true},   {"ab", "A", false}};
    for (const Case &c : cases) {
        bool refused = false;
        EXPECT_EQ(acceptedAlpha(QString::fromLatin1(c.typed), &refused), QString::fromLatin1(c.kept)) << c.typed;
        EXPECT_EQ(refused, c.refused) << c.typed;
    }
}

TEST(SysConfigRulesTest, TheAllocationPriorityTakesOneToNinetyNineOnly)
{
    for (const char *ok : {"", "  ", "1", "5", "99", "42"})
        EXPECT_TRUE(allocationPriorityAccepted(QString::fromLatin1(ok))) << ok;
    for (const char *bad : {"0", "100", "-1", "x", "1.5", "00"})
        EXPECT_FALSE(allocationPriorityAccepted(QString::fromLatin1(bad))) << bad;
}

TEST(SysConfigRulesTest, ADocumentTypeListsTheOrderTypesOfItsKind)
{
    struct Case
    {
        const char *documentType;
        SerialOrderTypes list;
        const char *kind;
    };
    const Case cases[] = {
        {"SALES ORDER", SerialOrderTypes::OrderKind, "SALES"},
        {"PURCHASE ORDER", SerialOrderTypes::OrderKind, "PURCHASE"},
        {"GOODS RECEIPT", SerialOrderTypes::OrderKind, "RECEIPT"},
        {"RECEIPT", SerialOrderTypes::OrderKind, "RECEIPT"},
        {"LOT_CUSTOMS", SerialOrderTypes::ProductGroups, ""},
        {"CARTON NO", SerialOrderTypes::CartonNo, ""},
        {"INVOICE", SerialOrderTypes::None, ""},
    };
    for (const Case &c : cases) {
        QString kind;
        EXPECT_EQ(serialOrderTypes(QString::fromLatin1(c.documentType), &kind), c.list) << c.documentType;
        EXPECT_EQ(kind, QString::fromLatin1(c.kind)) << c.documentType;
    }
}
