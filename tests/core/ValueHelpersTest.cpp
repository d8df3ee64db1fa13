/*
 * Checks the helpers that turn typed text into numbers, numbers into shown text, flags into Y or
 * N, and file names into paths. Reading and showing depend on the separators in the shared
 * Program() values, so the fixture saves those values before each test and restores them
 * afterwards, and a test sets its own separators before it calls a helper. Reading comes in a
 * lenient form, To_Number and To_Double, which give 0 for text they cannot use, and a strict one,
 * numberText, which returns no value. Some helpers also write back into the QString they are
 * given, so several tests check the variable as well as the result.
 */
#include "core/Session.h"
#include "core/Decimal.h"
#include "core/ValueHelpers.h"

#include <gtest/gtest.h>

using namespace wms;

namespace {

// Fixture that keeps changes to the shared program values inside one test.
class ValueHelpersTest : public ::testing::Test
{
protected:
    // The whole set is copied, not just the separators, so a test may change other program values
    // as well.
    void SetUp() override { m_saved = Program(); }
    void TearDown() override { Program() = m_saved; }
    void useSeparators(const char *decimal, const char *thousands)
    {
        Program().Decimal_Separator = QString::fromUtf8(decimal);
        Program().Thousands_Separator = QString::fromUtf8(thousands);
    }

private:
    ProgramValues m_saved;
};

// The lenient reader takes the number at the start and ignores a unit after it or a currency sign
// before it, so 12 kg is 12 and $1,500.75 is 1500.75. It does not rescue part of a muddled number:
// 1-2 gives 0, not 1.
TEST_F(ValueHelpersTest, ToNumberReadsWhatClerksType)
{
    useSeparators(".", ",");
    const struct
    {
        const char *text;
        double value;
    } cases[] = {{"", 0},          {"  ", 0},        {"12", 12},        {"-7.25", -7.25}, {"1,234.50", 1234.5},
                 {"12 kg", 12},    {"$1,500.75", 1500.75}, {"abc", 0},  {"1-2", 0},       {".5", 0.5}};
    for (const auto &c : cases)
        EXPECT_DOUBLE_EQ(To_Number(QString::fromUtf8(c.text)), c.value) << c.text;
}

TEST_F(ValueHelpersTest, ThousandsSeparatorsOnlyBetweenGroupsOfThree)
{
    useSeparators(".", ",");
    // A thousands separator counts only after one to three leading digits and with exactly three
    // digits after it, and not behind the decimal point. That is why 12,5 and 1234,567 are no
    // numbers. Dropping the comma would make 125 out of what may have been meant as 12.5.
    const struct
    {
        const char *text;
        const char *number; // nullptr: not a number
    } cases[] = {{"1,234.5", "1234.5"}, {"-12,345,678", "-12345678"}, {"999", "999"},
                 {"12,5", nullptr},     {"1,23", nullptr},            {"1234,567", nullptr},
                 {",123", nullptr},     {"1.234,5", nullptr},         {"1,234.5,6", nullptr},
                 // the canonical form: plain digits (and one inner point) stand as typed
                 {"007", "007"},        {"2.244", "2.244"},           {"5.", "5"},
                 {".5", "0.5"},         {"+5", "5"},                  {"1.2.3", nullptr},
                 {".", nullptr},        {"1e3", "1e3"}};
    for (const auto &c : cases) {
        const auto n = numberText(QString::fromUtf8(c.text));
        if (c.number) {
            EXPECT_EQ(n.value_or(QStringLiteral("<none>")), QString::fromUtf8(c.number)) << c.text;
        } else
            EXPECT_FALSE(n.has_value()) << c.text << " read as " << qPrintable(n.value_or(QString()));
    }
    EXPECT_NE(To_Number(QStringLiteral("12,5")), 125) << "a misplaced comma is never dropped";
}

TEST_F(ValueHelpersTest, CommaDecimalWorkstation)
{
    // Input and shown output use the workstation's comma, while the text To_Double writes back and
    // the format patterns keep the point. So 2,75 comes back as 2.75, and #,##0.00 still shows
    // 1.234,50.
    useSeparators(",", ".");
    EXPECT_DOUBLE_EQ(To_Number(QStringLiteral("1.234,5")), 1234.5);
    QString text = QStringLiteral("2,75");
    EXPECT_DOUBLE_EQ(To_Double(text), 2.75);
    EXPECT_EQ(text, QStringLiteral("2.75"));
    QString format;
    // An empty format is filled in from the value: 1234.5 has one decimal, so the variable becomes
    // #0.0.
    EXPECT_EQ(Format_Number(QVariant(1234.5), format), QStringLiteral("1234,5"));
    EXPECT_EQ(format, QStringLiteral("#0.0"));
    EXPECT_EQ(Format_Number(QStringLiteral("1.234,5"), QStringLiteral("#,##0.00")), QStringLiteral("1.234,50"));
}

TEST_F(ValueHelpersTest, ToDoubleHandsBackThePlainNumber)
{
    useSeparators(".", ",");
    // To_Double replaces the variable's text with the number it read, without separators or unit,
    // and writes 0 for a blank. A temporary, as in the last check, is accepted as well and only
    // the result matters.
    QString text = QStringLiteral("1,250.5 units");
    EXPECT_DOUBLE_EQ(To_Double(text), 1250.5);
    EXPECT_EQ(text, QStringLiteral("1250.5"));
    QString blank;
    EXPECT_DOUBLE_EQ(To_Double(blank), 0);
    EXPECT_EQ(blank, QStringLiteral("0"));
    EXPECT_DOUBLE_EQ(To_Double(QStringLiteral("-3")), -3);
}

// Typed quantities, amounts and measures read and written back exactly: the
// figures binary floating point gets wrong (0.1 x 3, 1.005, 2.675, 1e-09).
TEST_F(ValueHelpersTest, TypedFiguresStayExact)
{
    useSeparators(".", ",");
    // Trailing zeros go, so 1.10 shows as 1.1, and small values are written out without an
    // exponent. 12345678901234567.5 has more digits than a double can hold, so it comes back whole
    // only if no double is used on the way.
    const struct
    {
        const char *typed, *shown;
    } typed[] = {{"0.1", "0.1"}, {"1.10", "1.1"}, {"", "0"}, {"abc", "0"}, {"1,250.5 units", "1250.5"},
                 {"0.000000001", "0.000000001"}, {"12345678901234567.5", "12345678901234567.5"}, {"-2.675", "-2.675"}};
    for (const auto &t : typed)
        EXPECT_EQ(typedNumberShown(QString::fromLatin1(t.typed)), QString::fromLatin1(t.shown)) << t.typed;

    // Each row is rounded twice, half away from zero to two decimals: first quantity times rate,
    // then the percentage of that rounded amount. For 3 at 12.5 the amount is 37.5, and 7% of it
    // is 2.625, which becomes 2.63.
    const struct
    {
        const char *qty, *rate, *amount, *percent, *tax;
    } money[] = {{"3", "0.1", "0.3", "7", "0.02"},      {"1", "1.005", "1.01", "10", "0.1"},
                 {"1", "2.675", "2.68", "9", "0.24"},    {"3", "12.5", "37.5", "7", "2.63"},
                 {"-1", "2.675", "-2.68", "50", "-1.34"}, {"359.5", "1", "359.5", "0", "0"}};
    for (const auto &m : money) {
        const Decimal amount = moneyAmount(To_Decimal(QString::fromLatin1(m.qty)), To_Decimal(QString::fromLatin1(m.rate)));
        EXPECT_EQ(amount.toString(), QString::fromLatin1(m.amount)) << m.qty << " x " << m.rate;
        EXPECT_EQ(moneyPercent(amount, To_Decimal(QString::fromLatin1(m.percent))).toString(), QString::fromLatin1(m.tax))
            << m.percent << "% of " << m.amount;
    }

    // The three sides are multiplied and divided by 1,000,000,000, so 300 x 200 x 35 = 2,100,000
    // gives 0.0021. The result is not rounded, and the smallest case keeps all nine decimals.
    const struct
    {
        const char *h, *w, *d, *m3;
    } rooms[] = {{"1200", "1000", "1500", "1.8"}, {"1200", "1000", "30", "0.036"}, {"0", "1000", "1000", "0"},
                 {"300", "200", "35", "0.0021"},   {"1", "1", "1", "0.000000001"}};
    for (const auto &r : rooms)
        EXPECT_EQ(cubicMetres(To_Decimal(QString::fromLatin1(r.h)), To_Decimal(QString::fromLatin1(r.w)),
                              To_Decimal(QString::fromLatin1(r.d)))
                      .toString(),
                  QString::fromLatin1(r.m3))
            << r.h << " x " << r.w << " x " << r.d;
}

TEST_F(ValueHelpersTest, FormatNumber)
{
    useSeparators(".", ",");
    QString format = QStringLiteral("#,##0.00");
    EXPECT_EQ(Format_Number(QVariant(1500.5), format), QStringLiteral("1,500.50"));
    // Whole numbers are shown as they are.
    EXPECT_EQ(Format_Number(QVariant(1500), format), QStringLiteral("1500"));
    EXPECT_EQ(Format_Number(QVariant(), format), QString());
    // The named format Standard gives the same result here as #,##0.00: grouped thousands and two
    // decimals.
    EXPECT_EQ(Format_Number(QStringLiteral("1,234.5"), QStringLiteral("Standard")), QStringLiteral("1,234.50"));
    EXPECT_EQ(Format_Number(QStringLiteral("-0.125"), QStringLiteral("#,##0.000")), QStringLiteral("-0.125"));
    EXPECT_EQ(Format_Number(QStringLiteral("1234567.891"), QStringLiteral("#,##0.00")), QStringLiteral("1,234,567.89"));
    // A # before the point shows no digit for zero, so 0.5 becomes .5, where a 0 in the pattern
    // would give 0.5. Text that is no number, as in the next check, is returned unchanged.
    EXPECT_EQ(Format_Number(QStringLiteral("0.5"), QStringLiteral("#.##")), QStringLiteral(".5"));
    EXPECT_EQ(Format_Number(QStringLiteral("a.b"), QStringLiteral("#,##0.00")), QStringLiteral("a.b"));
    // Amounts round half away from zero, as the database stores them, from
    // the exact value (the binary 1.005 is 1.00499...).
    const struct
    {
        QVariant value;
        const char *format, *shown;
    } halves[] = {{QStringLiteral("1.005"), "#,##0.00", "1.01"},
                  {QStringLiteral("2.675"), "#,##0.00", "2.68"},
                  {QStringLiteral("-2.675"), "#,##0.00", "-2.68"},
                  {QStringLiteral("1234567.8905"), "#,##0.000", "1,234,567.891"},
                  {QStringLiteral("0.125"), "0%", "13%"},
                  {QStringLiteral("-0.004"), "#,##0.00", "0.00"},
                  {QStringLiteral("12345678901234.565"), "#,##0.00", "12,345,678,901,234.57"},
                  {QVariant::fromValue(*Decimal::fromPlainText(QStringLiteral("0.015"))), "0.00", "0.02"}};
    for (const auto &c : halves)
        EXPECT_EQ(Format_Number(c.value, QString::fromLatin1(c.format)), QString::fromLatin1(c.shown)) << c.shown;
    QString empty;
    // For text the decimals are counted as written, final zero included, so 3.140 yields the
    // format #0.000 and is shown unchanged.
    EXPECT_EQ(Format_Number(QStringLiteral("3.140"), empty), QStringLiteral("3.140"));
    EXPECT_EQ(empty, QStringLiteral("#0.000"));
}

// The flag tests are exact: a lower case y or a trailing space does not count as yes, and among
// the integers tried only 1 gives Y.
TEST_F(ValueHelpersTest, Flags)
{
    EXPECT_TRUE(Is_Y_Or_1(QStringLiteral("Y")));
    EXPECT_TRUE(Is_Y_Or_1(QStringLiteral("1")));
    EXPECT_FALSE(Is_Y_Or_1(QStringLiteral("y")));
    EXPECT_FALSE(Is_Y_Or_1(QStringLiteral("Y ")));
    EXPECT_TRUE(Is_Yes(QStringLiteral("Y")));
    EXPECT_FALSE(Is_Yes(QStringLiteral("1")));
    EXPECT_EQ(To_Yes_No(1), QStringLiteral("Y"));
    EXPECT_EQ(To_Yes_No(0), QStringLiteral("N"));
    EXPECT_EQ(To_Yes_No(2), QStringLiteral("N"));
    // The check state needs handling of its own. Qt::Checked has the value 2 and
    // Qt::PartiallyChecked the value 1, so treating them as plain integers would swap the two
    // answers.
    EXPECT_EQ(To_Yes_No(Qt::Checked), QStringLiteral("Y"));
    EXPECT_EQ(To_Yes_No(Qt::PartiallyChecked), QStringLiteral("N"));
    EXPECT_EQ(To_Yes_No(true), QStringLiteral("Y"));
    EXPECT_TRUE(Has_Text(QStringLiteral(" a ")));
    EXPECT_FALSE(Has_Text(QStringLiteral(" \t ")));
}

TEST_F(ValueHelpersTest, CombinePath)
{
    const struct
    {
        const char *file;
        const char *folder;
        const char *expected;
    } cases[] = {
        {"C:\\Docs\\a.htm", "/srv/help", "C:\\Docs\\a.htm"},
        {"\\\\server\\a.htm", "/srv/help", "\\\\server\\a.htm"},
        {"a.htm", "/srv/help", "/srv/help/a.htm"},
        {"a.htm", "/srv/help/", "/srv/help/a.htm"},
        {"/a.htm", "/srv/help/", "/srv/help/a.htm"},
        {"a.htm", "C:\\Help", "C:\\Help\\a.htm"},
        {"\\a.htm", "C:\\Help\\", "C:\\Help\\a.htm"},
        {"a.htm", "\\\\server\\help", "\\\\server\\help\\a.htm"},
        {"a.htm", "http://help.example.com/wms", "http://help.example.com/wms/a.htm"},
        {"a.htm", "https://help.example.com", "https://help.example.com/a.htm"},
        {"a.htm", "file:///srv/help", "file:///srv/help/a.htm"},
        {"a.htm", "help.example.com/wms", "http://help.example.com/wms/a.htm"},
        {"a.htm", "./Help", "./Help/a.htm"},
        {"a.htm", ".\\Help", ".\\Help\\a.htm"},
        {"sub\\a.htm", "/srv/help", "/srv/help/sub/a.htm"},
        {"a.htm", "", "a.htm"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(Combine_Path(QString::fromUtf8(c.file), QString::fromUtf8(c.folder)), QString::fromUtf8(c.expected))
            << c.file << " in " << c.folder;
}

TEST_F(ValueHelpersTest, StripPathPrefix)
{
    // A variable is shortened in place as well as returned; the checks further down pass
    // temporaries and look at the result alone.
    QString path = QStringLiteral("/data/export/file.csv");
    EXPECT_EQ(Strip_Path_Prefix(path, QStringLiteral("/data")), QStringLiteral("/export/file.csv"));
    EXPECT_EQ(path, QStringLiteral("/export/file.csv"));
    EXPECT_EQ(Strip_Path_Prefix(QStringLiteral("D:\\FTP\\C01\\x.txt"), QStringLiteral("D:\\FTP")),
              QStringLiteral("\\C01\\x.txt"));
    // The prefix has to end where a folder name ends, so /data is not cut from /database/x.
    EXPECT_EQ(Strip_Path_Prefix(QStringLiteral("/database/x"), QStringLiteral("/data")), QStringLiteral("/database/x"));
}

TEST_F(ValueHelpersTest, StoredNumbersShowAsTheWorkstationWritesThemAndReadBackTheSame)
{
    useSeparators(",", ".");
    // Stored values have a point, shown ones the workstation's decimal separator, and no thousands
    // separators are added. A null value shows as empty text, and text that is no number stays as
    // it is.
    const std::pair<QVariant, const char *> cases[] = {
        {QStringLiteral("1.25"), "1,25"}, {1.5, "1,5"},       {QStringLiteral("12"), "12"},
        {QStringLiteral("-0.5"), "-0,5"}, {QVariant(), ""},   {QStringLiteral("ABC"), "ABC"},
        {QStringLiteral("1234.5"), "1234,5"}};
    for (const auto &[value, shown] : cases)
        EXPECT_EQ(numberShown(value), QString::fromLatin1(shown)) << value.toString().toStdString();
    // The round trip matters because a shown number can be read again from its field: 1234.5 is
    // shown as 1234,5 and must come back as 1234.5, not as 12345.
    EXPECT_EQ(numberText(numberShown(QStringLiteral("1234.5"))).value_or(QString()), QStringLiteral("1234.5"));
    // Switching in the middle of the test shows that the separators are looked up at each call and
    // not remembered from the first one.
    useSeparators(".", ",");
    EXPECT_EQ(numberShown(QStringLiteral("1.25")), QStringLiteral("1.25"));
}

TEST_F(ValueHelpersTest, SeparatorsComeFromTheLocale)
{
    // The locale is passed in, so the result does not depend on the machine's settings; the values
    // it stores in Program() are put back by the fixture.
    loadLocaleSeparators(QLocale(QLocale::German, QLocale::Germany));
    EXPECT_EQ(Program().Decimal_Separator, QStringLiteral(","));
    EXPECT_EQ(Program().Thousands_Separator, QStringLiteral("."));
    // The comparison is exact, so the order and the second point at the end count as well, not
    // only which characters are present.
    EXPECT_EQ(Numeric_Chars(), QStringLiteral(".,1234567890-."));
}

} // namespace
