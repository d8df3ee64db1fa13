// The field rules of the configuration screen's serial page.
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
