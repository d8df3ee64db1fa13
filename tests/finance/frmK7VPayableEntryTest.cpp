// The payable line's figures as the line entry shows them: quantity x unit
// price and amount + GST, worked out exactly from the typed numbers, shown in
// the payable's currency and sent exactly.
#include "finance/frmK7VPayableEntryLines.h"

#include "core/NumberText.h"
#include "core/Session.h"
#include "support/KeptNumberPlaces.h"

#include <gtest/gtest.h>

using namespace wms;

namespace {

TEST(PayableLineFigures, AmountAndTotalComeExactlyFromTheTypedNumbersAndShowInThePayablesCurrency)
{
    struct Case
    {
        const char *decimal;
        const char *thousands;
        const char *currency;
        const char *qty;
        const char *price;
        const char *gst;
        bool ok;
        const char *amount;
        const char *total;
        const char *exactAmount; // what a save sends
        const char *exactTotal;
    } cases[] = {
        {".", ",", "USD", "3", "2.50", "0.75", true, "7.50", "8.25", "7.5", "8.25"},
        // a whole result shows the currency's decimals too
        {".", ",", "USD", "2", "5", "", true, "10.00", "10.00", "10", "10"},
        // the total is built on the exact amount (0.004), not on the 0.00 shown;
        // the save sends both exactly
        {".", ",", "USD", "1", "0.004", "0.004", true, "0.00", "0.01", "0.004", "0.008"},
        // 0.1 x 0.2 is exactly 0.02, and 0.1 + 0.2 exactly 0.3
        {".", ",", "USD", "0.1", "0.2", "0.28", true, "0.02", "0.30", "0.02", "0.3"},
        {".", ",", "USD", "1,000", "1.5", "", true, "1500.00", "1500.00", "1500", "1500"},
        {".", ",", "USD", "123456789", "1000.01", "0", true, "123458023567.89", "123458023567.89",
         "123458023567.89", "123458023567.89"},
        {",", ".", "USD", "3", "2,50", "0,75", true, "7,50", "8,25", "7.5", "8.25"},
        // a currency without decimals, and one with three
        {".", ",", "JPY", "3", "180.5", "54", true, "542", "596", "541.5", "595.5"},
        {".", ",", "KWD", "2", "1.2345", "0.1", true, "2.469", "2.569", "2.469", "2.569"},
        // no currency chosen: two places
        {".", ",", "", "3", "2.5", "", true, "7.50", "7.50", "7.5", "7.5"},
        {".", ",", "USD", "abc", "2", "", false, "", "", "0", "0"},
        {".", ",", "USD", "2", "", "", false, "", "", "0", "0"},
        {".", ",", "USD", "2", "3", "x", false, "", "", "0", "0"},
    };
    const ProgramValues saved = Program();
    const test::KeptNumberPlaces places({{{QStringLiteral("USD"), 2}, {QStringLiteral("JPY"), 0}, {QStringLiteral("KWD"), 3}}, {}});
    for (const Case &c : cases) {
        Program().Decimal_Separator = QString::fromLatin1(c.decimal);
        Program().Thousands_Separator = QString::fromLatin1(c.thousands);
        const PayableLineFigures f = computePayableLineFigures(QString::fromLatin1(c.qty), QString::fromLatin1(c.price),
                                                               QString::fromLatin1(c.gst), QString::fromLatin1(c.currency));
        EXPECT_EQ(f.ok, c.ok) << c.qty << " x " << c.price;
        EXPECT_EQ(f.lineAmount, QString::fromLatin1(c.amount)) << c.qty << " x " << c.price << " " << c.currency;
        EXPECT_EQ(f.lineTotal, QString::fromLatin1(c.total)) << c.qty << " x " << c.price << " + " << c.gst;
        EXPECT_EQ(f.amount.toString(), QString::fromLatin1(c.exactAmount)) << c.qty << " x " << c.price;
        EXPECT_EQ(f.total.toString(), QString::fromLatin1(c.exactTotal)) << c.qty << " x " << c.price << " + " << c.gst;
    }
    Program() = saved;
}

} // namespace
