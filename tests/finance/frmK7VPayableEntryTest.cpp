// The payable line's figures as the line entry shows them: quantity x unit
// price and amount + GST, worked out exactly from the typed numbers.
#include "finance/frmK7VPayableEntryLines.h"

#include "core/Session.h"

#include <gtest/gtest.h>

using namespace wms;

namespace {

TEST(PayableLineFigures, AmountAndTotalComeExactlyFromTheTypedNumbers)
{
    struct Case
    {
        const char *decimal;
        const char *thousands;
        const char *qty;
        const char *price;
        const char *gst;
        bool ok;
        const char *amount;
        const char *total;
    } cases[] = {
        {".", ",", "3", "2.50", "0.75", true, "7.50", "8.25"},
        // a whole result stays unformatted
        {".", ",", "2", "5", "", true, "10", "10"},
        // the total is built on the exact amount (0.004), not on the 0.00 shown
        {".", ",", "1", "0.004", "0.004", true, "0.00", "0.01"},
        // 0.1 x 0.2 is exactly 0.02, and 0.1 + 0.2 exactly 0.3
        {".", ",", "0.1", "0.2", "0.28", true, "0.02", "0.30"},
        {".", ",", "1,000", "1.5", "", true, "1500", "1500"},
        {".", ",", "123456789", "1000.01", "0", true, "123,458,023,567.89", "123,458,023,567.89"},
        {",", ".", "3", "2,50", "0,75", true, "7,50", "8,25"},
        {".", ",", "abc", "2", "", false, "", ""},
        {".", ",", "2", "", "", false, "", ""},
        {".", ",", "2", "3", "x", false, "", ""},
    };
    const ProgramValues saved = Program();
    for (const Case &c : cases) {
        Program().Decimal_Separator = QString::fromLatin1(c.decimal);
        Program().Thousands_Separator = QString::fromLatin1(c.thousands);
        const PayableLineFigures f = computePayableLineFigures(QString::fromLatin1(c.qty), QString::fromLatin1(c.price),
                                                               QString::fromLatin1(c.gst), QStringLiteral("#,##0.00"));
        EXPECT_EQ(f.ok, c.ok) << c.qty << " x " << c.price;
        EXPECT_EQ(f.lineAmount, QString::fromLatin1(c.amount)) << c.qty << " x " << c.price;
        EXPECT_EQ(f.lineTotal, QString::fromLatin1(c.total)) << c.qty << " x " << c.price << " + " << c.gst;
    }
    Program() = saved;
}

} // namespace
