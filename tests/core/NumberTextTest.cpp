// Amounts and quantities as grids and bound boxes show them: an amount with
// its currency's decimals, a quantity with its unit's places, a date (or a
// date handed over as ISO text) in the program's form. Values stay values.
#include "core/NumberText.h"

#include "core/DateBoxes.h"
#include "core/RecordBinding.h"
#include "core/ResultSet.h"
#include "core/Session.h"

#include <QLineEdit>

#include <gtest/gtest.h>

namespace wms::test {

namespace {

// The places of a demo database: yen without decimals, dinar with three;
// EA whole, KG with decimals.
class NumberTextTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        before = numberPlaces();
        program = Program();
        Program().Short_Date_Format = ShownDateFormat;
        Program().Decimal_Separator = QStringLiteral(".");
        setNumberPlaces({{{QStringLiteral("USD"), 2}, {QStringLiteral("JPY"), 0}, {QStringLiteral("KWD"), 3}},
                         {{QStringLiteral("EA"), 0}, {QStringLiteral("KG"), 3}}});
    }
    void TearDown() override
    {
        setNumberPlaces(before);
        Program() = program;
    }
    NumberPlaces before;
    ProgramValues program;
};

Decimal dec(const char *text)
{
    return *Decimal::fromPlainText(QString::fromLatin1(text));
}

} // namespace

TEST_F(NumberTextTest, AmountsShowWithTheirCurrencysDecimals)
{
    const struct {
        const char *amount, *currency, *shown;
    } cases[] = {
        {"2.5", "USD", "2.50"},
        {"30", "usd", "30.00"},
        {"38000", "USD", "38000.00"},
        {"542", "JPY", "542"},
        {"542.5", "JPY", "543"},     // half away from zero, as money_round
        {"-542.5", "JPY", "-543"},
        {"1.2345", "KWD", "1.235"},
        {"2.5", "", "2.50"},          // no currency: two places
        {"2.5", "XXX", "2.50"},       // a currency without a digit: two places
        {"0.125", "USD", "0.13"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(moneyText(dec(c.amount), QString::fromLatin1(c.currency)).toStdString(), c.shown)
            << c.amount << " " << c.currency;
    // A box a save sends back keeps every digit.
    EXPECT_EQ(moneyText(dec("0.125"), QStringLiteral("USD"), Digits::Every), QStringLiteral("0.125"));
    EXPECT_EQ(moneyText(dec("30"), QStringLiteral("USD"), Digits::Every), QStringLiteral("30.00"));
    // A price per unit: the currency's decimals at least, its own places up to six.
    const struct {
        const char *price, *currency, *shown;
    } prices[] = {
        {"30", "USD", "30.00"}, {"0.125", "USD", "0.125"}, {"0.123456789", "USD", "0.123457"}, {"12", "JPY", "12"},
        {"0.5", "JPY", "0.5"},
    };
    for (const auto &c : prices)
        EXPECT_EQ(priceText(dec(c.price), QString::fromLatin1(c.currency)).toStdString(), c.shown)
            << c.price << " " << c.currency;
}

TEST_F(NumberTextTest, QuantitiesShowWithTheirUnitsPlaces)
{
    const struct {
        const char *quantity, *unit;
        Digits digits;
        const char *shown;
    } cases[] = {
        {"12", "EA", Digits::Shown, "12"},
        {"12", "KG", Digits::Shown, "12.000"},
        {"2.5", "kg", Digits::Shown, "2.500"},
        {"0.333333333", "KG", Digits::Shown, "0.333"},
        // a pro-rata share of a whole-number unit shows its fraction, to three places
        {"2.333333333", "EA", Digits::Shown, "2.333"},
        {"2.5", "EA", Digits::Shown, "2.5"},
        // a unit not known: its own places, up to three
        {"7.25", "BOX", Digits::Shown, "7.25"},
        {"7.123456", "", Digits::Shown, "7.123"},
        // a box the save sends back keeps every digit
        {"0.333333333", "KG", Digits::Every, "0.333333333"},
        {"12", "KG", Digits::Every, "12.000"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(quantityText(dec(c.quantity), QString::fromLatin1(c.unit), c.digits).toStdString(), c.shown)
            << c.quantity << " " << c.unit;
}

TEST_F(NumberTextTest, ColumnsAreReadByWhatTheyHold)
{
    const struct {
        const char *column;
        NumberRole role;
    } cases[] = {
        {"amount", NumberRole::Money},        {"line_amount", NumberRole::Money}, {"unit_price", NumberRole::Price},
        {"unit_rate", NumberRole::Price},     {"unit_cost", NumberRole::Price},   {"gst_amt", NumberRole::Money},
        {"service_cost", NumberRole::Money},
        {"net_total", NumberRole::Money},     {"qty", NumberRole::Quantity},      {"Input_Qty", NumberRole::Quantity},
        {"billing_quantity", NumberRole::Quantity}, {"gst_rate", NumberRole::Other}, {"exch_rate", NumberRole::Other},
        {"discount_percent", NumberRole::Other}, {"line_no", NumberRole::Other},  {"free_days", NumberRole::Other},
        {"weight", NumberRole::Other},        {"line_gst", NumberRole::Other},   {"line_discount", NumberRole::Other},
        {"road_tax", NumberRole::Other},      {"gst_amount", NumberRole::Money},
        // a discount's amount is money (its "count" no count), its rate is not
        {"discount_amount", NumberRole::Money}, {"line_discount_amount", NumberRole::Money},
        {"discount_rate", NumberRole::Other},   {"carton_count", NumberRole::Other},
        // what is still owed of a document is money as what was paid of it is
        {"outstanding", NumberRole::Money},   {"received", NumberRole::Money}, {"qty_received", NumberRole::Quantity},
    };
    for (const auto &c : cases)
        EXPECT_EQ(numberRoleOf(QString::fromLatin1(c.column)), c.role) << c.column;
}

// One answer as a grid shows it and as bound boxes show it: each number by
// the currency or unit of its own row, dates in the program's form.
TEST_F(NumberTextTest, AnAnswersCellsShowByTheirRow)
{
    const ResultSet rows = ResultSet::fromRows(
        {QStringLiteral("bill_code"), QStringLiteral("qty"), QStringLiteral("uom"), QStringLiteral("amount"),
         QStringLiteral("currency"), QStringLiteral("bill_date"), QStringLiteral("expiry"), QStringLiteral("done_at"),
         QStringLiteral("line_no")},
        {{QStringLiteral("STORE"), QVariant::fromValue(dec("2.333333333")), QStringLiteral("EA"),
          QVariant::fromValue(dec("38000")), QStringLiteral("JPY"), QDate(2026, 11, 5), QStringLiteral("2027-12-31"),
          QDateTime(QDate(2026, 12, 15), QTime(21, 48, 55)), 7},
         {QStringLiteral("HANDLE"), QVariant::fromValue(dec("30")), QStringLiteral("KG"),
          QVariant::fromValue(dec("2.5")), QStringLiteral("USD"), QVariant(QMetaType(QMetaType::QDate)),
          QStringLiteral("ACME-2027-12-31"), QDateTime(QDate(2026, 12, 15), QTime(0, 0)), 8}});
    const QStringList first = {"STORE", "2.333", "EA", "38000", "JPY", "05 Nov 2026", "31 Dec 2027", "15 Dec 2026 21:48", "7"};
    const QStringList second = {"HANDLE", "30.000", "KG", "2.50", "USD", "", "ACME-2027-12-31", "15 Dec 2026", "8"};
    for (int c = 0; c < rows.columnCount(); ++c) {
        EXPECT_EQ(shownCellText(rows, 0, c), first.at(c)) << rows.columns().at(c).toStdString();
        EXPECT_EQ(shownCellText(rows, 1, c), second.at(c)) << rows.columns().at(c).toStdString();
    }

    // Bound boxes: the same rule, every digit kept, text columns as answered.
    QLineEdit qty, amount, expiry, date;
    RecordBinding fields;
    fields.bind(&qty, QStringLiteral("QTY")).bind(&amount, QStringLiteral("amount")).bind(&expiry, QStringLiteral("expiry"))
        .bind(&date, QStringLiteral("bill_date"));
    fields.load(rows, 0);
    EXPECT_EQ(qty.text(), QStringLiteral("2.333333333"));
    EXPECT_EQ(amount.text(), QStringLiteral("38000"));
    EXPECT_EQ(expiry.text(), QStringLiteral("2027-12-31"));
    EXPECT_EQ(date.text(), QStringLiteral("05 Nov 2026"));
    fields.load(rows, 1);
    EXPECT_EQ(qty.text(), QStringLiteral("30.000"));
    EXPECT_EQ(amount.text(), QStringLiteral("2.50"));
}

TEST_F(NumberTextTest, DatesHandedOverAsIsoTextShowInTheProgramsForm)
{
    const struct {
        const char *text, *shown;
    } cases[] = {
        {"2026-11-05", "05 Nov 2026"},
        {"2026-12-15 21:48:55", "15 Dec 2026 21:48"},
        {"2026-12-15T21:48:55.123+01:00", "15 Dec 2026 21:48"},
        {"2026-12-15 21:48", "15 Dec 2026 21:48"},
        // not a whole ISO date: as it is
        {"2026-02-30", "2026-02-30"},
        {"2026-11-05 extra", "2026-11-05 extra"},
        {"PO-2026-11-05", "PO-2026-11-05"},
        {"31/12/2027", "31/12/2027"},
        {"", ""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(shownIsoText(QString::fromLatin1(c.text)).toStdString(), c.shown) << c.text;
}

} // namespace wms::test
