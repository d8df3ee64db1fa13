// The freight charge's amount while it is entered (exact decimal product of
// revenue tons and rate) and the courier interface file's name.
#include "transport/CourierInterface.h"
#include "transport/FreightFigures.h"

#include "core/ValueHelpers.h"

#include <QLocale>

#include <gtest/gtest.h>

using namespace wms;
using namespace wms::transport;

namespace {

struct ProductCase
{
    const char *tons, *rate, *amount;
};

class FreightAmount : public ::testing::TestWithParam<ProductCase>
{
protected:
    void SetUp() override { loadLocaleSeparators(QLocale(QLocale::English, QLocale::UnitedStates)); }
    void TearDown() override { loadLocaleSeparators(); }
};

TEST_P(FreightAmount, IsTheExactProduct)
{
    const ProductCase &c = GetParam();
    EXPECT_EQ(freightAmountText(QString::fromUtf8(c.tons), QString::fromUtf8(c.rate)), QString::fromUtf8(c.amount))
        << c.tons << " x " << c.rate;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FreightAmount,
    ::testing::Values(ProductCase{"2.5", "10", "25"}, ProductCase{"2.5", "", "0"}, ProductCase{"", "", "0"},
                      ProductCase{"0.1", "0.2", "0.02"}, // a binary double would give 0.020000000000000004
                      ProductCase{"1.005", "1000", "1005"}, ProductCase{"12.345", "3.3", "40.7385"},
                      ProductCase{"123456789.123", "1000.01", "123458023690.89123"},
                      ProductCase{"0.3333333333333333", "3", "0.9999999999999999"},
                      ProductCase{"-2", "1.5", "-3"}, ProductCase{"0", "-7", "0"},
                      // Text that is not a number gives no amount instead of one guessed from its digits.
                      ProductCase{"2,5kg", "10", ""}, ProductCase{"2.5", "ten", ""}, ProductCase{"1.2.3", "1", ""}));

TEST(CourierFileName, StaysAPlainNameInTheExportFolder)
{
    struct Case
    {
        const char *order, *key, *ext, *name;
    } cases[] = {
        {"SO1001", "W123", "TXT", "OUSO1001W123.TXT"},
        {"SO9", "FC000001", "CSV", "OUSO9FC000001.CSV"},
        {"SO9", "../../etc/passwd", "CSV", "OUSO9etcpasswd.CSV"},
        {"..\\SO9", "C:\\X", "CSV", "OUSO9CX.CSV"},
        {"SO9", "W1", "./../CSV", "OUSO9W1.CSV"},
        {"SO9", "A*B?<C>|", "t x t", "OUSO9ABC.txt"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(courierFileName(QString::fromUtf8(c.order), QString::fromUtf8(c.key), QString::fromUtf8(c.ext)),
                  QString::fromUtf8(c.name))
            << c.key;
}

} // namespace
