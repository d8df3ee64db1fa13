// The voucher screen's transaction type comes from its menu tag, whatever
// caption the menu gives it.
#include "finance/frmK7VBankTrx.h"

#include <gtest/gtest.h>

using namespace wms;

namespace {

TEST(BankTrxType, TheMenuTagGivesTheType)
{
    struct Case
    {
        const char *tag;
        const char *type;
    } cases[] = {{"g_fBankReceipt", "DEPOSIT"},
                 {"g_fBankPayment", "WITHDRAWAL"},
                 {"G_FBANKRECEIPT", "DEPOSIT"},
                 {"g_fBankDeposit", ""},
                 {"", ""}};
    for (const Case &c : cases)
        EXPECT_EQ(frmK7VBankTrx::typeOfTag(QString::fromLatin1(c.tag)), QString::fromLatin1(c.type)) << c.tag;
}

} // namespace
