/*
 * Checks that SQL_Value turns a value and a type code into the text of one SQL literal, and that
 * odd input cannot make it anything more. A table covers the type codes with the separators fixed,
 * and further tests cover other separators, widgets as the source of the value and calls built up
 * from several literals. The separators live in the shared Program() values, so tests that depend
 * on them change them through SeparatorScope, which puts them back. The test of hostile texts
 * passes each result on to CallTextDialect, so the formatter and the call checker are held to the
 * same idea of a literal.
 */
#include "core/Session.h"
#include "core/SqlDialect.h"
#include "core/SqlValue.h"
#include "core/ValueHelpers.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>

#include <gtest/gtest.h>

using namespace wms;

namespace {

// Separators in force for one test; put back afterwards.
class SeparatorScope
{
public:
    // The old separators are copied in the initializer list, which runs before the body overwrites
    // them; saving them any later would save the new ones.
    SeparatorScope(const QString &decimal, const QString &thousands)
        : m_decimal(Program().Decimal_Separator)
        , m_thousands(Program().Thousands_Separator)
    {
        Program().Decimal_Separator = decimal;
        Program().Thousands_Separator = thousands;
    }
    // Being a destructor, this also runs when an ASSERT leaves the test early, so a failing test
    // does not pass its separators on to the next one.
    ~SeparatorScope()
    {
        Program().Decimal_Separator = m_decimal;
        Program().Thousands_Separator = m_thousands;
    }

private:
    QString m_decimal;
    QString m_thousands;
};

// One row of the table: a label for the test output, the value, its type code and the exact text
// expected, leading space included.
struct SqlValueCase
{
    const char *name;
    QVariant value;
    const char *type;
    const char *expected;
};

// GoogleTest finds this function by its argument type and prints the label in place of the raw
// bytes of the struct.
void PrintTo(const SqlValueCase &c, std::ostream *os) { *os << c.name; }

class SqlValueCases : public ::testing::TestWithParam<SqlValueCase>
{
};

TEST_P(SqlValueCases, FormatsOneLiteral)
{
    // Cases such as 1,234.50 are right only with a point for decimals and a comma for thousands,
    // so both are set here and do not depend on the machine or on earlier tests.
    const SeparatorScope dot(QStringLiteral("."), QStringLiteral(","));
    const SqlValueCase &c = GetParam();
    EXPECT_EQ(SQL_Value(c.value, QString::fromLatin1(c.type)).toStdString(), std::string(c.expected));
}

// Spacing and case are part of what is expected. Texts, DATE and DATETIME begin with a space, the
// interface layouts such as YYYYMMDD do not. A blank or unknown gives NULL in capitals, a number
// that cannot be read gives null. N(15,p) puts the point p digits from the right, so 12345 with p
// = 2 becomes 123.45, unless the text has a point already. PALLET drops the last character,
// 000012340 to 00001234, and PALLET_IND turns a last character of 0 into N and another into Y.
const SqlValueCase kCases[] = {
    // "C"
    {"text", QStringLiteral("ABC"), "C", " N'ABC'"},
    {"text is trimmed", QStringLiteral("  ABC  "), "C", " N'ABC'"},
    {"type code in any case", QStringLiteral("abc"), "c", " N'abc'"},
    {"apostrophes kept, doubled inside the quotes", QStringLiteral("O'Brien's"), "C", " N'O''Brien''s'"},
    {"a caret stays a caret", QStringLiteral("A^B"), "C", " N'A^B'"},
    {"hostile text stays inside its literal", QStringLiteral("x'); drop table stock; --"), "C",
     " N'x''); drop table stock; --'"},
    {"a lone apostrophe", QStringLiteral("'"), "C", " N''''"},
    {"blank text is NULL", QStringLiteral("   "), "C", "NULL"},
    {"empty text is NULL", QString(), "C", "NULL"},
    {"null value is NULL", QVariant(), "C", "NULL"},
    {"number as text", QVariant(12.5), "C", " N'12.5'"},
    {"whole number as text", QVariant(42), "C", " N'42'"},
    {"non-ASCII kept", QStringLiteral("Żółw 東京"), "C", " N'Żółw 東京'"},
    // "N"
    {"number", QStringLiteral("1234.5"), "N", "1234.5"},
    {"thousands removed", QStringLiteral("1,234.50"), "N", "1234.50"},
    {"negative", QStringLiteral("-7"), "N", "-7"},
    {"plus sign dropped", QStringLiteral("+7"), "N", "7"},
    {"leading point", QStringLiteral(".5"), "N", "0.5"},
    {"trailing point", QStringLiteral("5."), "N", "5"},
    {"exponent", QStringLiteral("1e5"), "N", "1e5"},
    {"double value", QVariant(0.1), "N", "0.1"},
    {"integer value", QVariant(-3), "N", "-3"},
    {"bool value", QVariant(true), "N", "1"},
    {"not numeric", QStringLiteral("12a"), "N", "null"},
    {"two points", QStringLiteral("1.2.3"), "N", "null"},
    {"misplaced thousands separator", QStringLiteral("12,5"), "N", "null"},
    {"blank number is NULL", QStringLiteral(" "), "N", "NULL"},
    {"null number is NULL", QVariant(), "N", "NULL"},
    {"hostile number", QStringLiteral("1); drop table x; --"), "N", "null"},
    {"infinite double", QVariant(qInf()), "N", "null"},
    // "DATE"
    {"date value", QDate(2026, 3, 5), "DATE", " {d'2026-03-05'}"},
    {"date-time value", QDateTime(QDate(2026, 3, 5), QTime(13, 4)), "DATE", " {d'2026-03-05'}"},
    {"short date text", QStringLiteral("05/03/2026"), "DATE", " {d'2026-03-05'}"},
    {"ISO date text", QStringLiteral("2026-03-05"), "DATE", " {d'2026-03-05'}"},
    {"time after the date not sent", QStringLiteral("05/03/2026 14:30"), "DATE", " {d'2026-03-05'}"},
    {"not a date", QStringLiteral("tomorrow"), "DATE", "NULL"},
    {"impossible date", QStringLiteral("31/02/2026"), "DATE", "NULL"},
    {"blank date", QStringLiteral(""), "DATE", "NULL"},
    // "DATETIME"
    {"moment", QDateTime(QDate(2026, 3, 5), QTime(13, 4, 9, 700)), "DATETIME", " {ts'2026-03-05 13:04:09'}"},
    {"date as its midnight", QDate(2026, 3, 5), "DATETIME", " {ts'2026-03-05 00:00:00'}"},
    {"a text is no moment", QStringLiteral("2026-03-05 13:04:09"), "DATETIME", "NULL"},
    {"no moment", QDateTime(), "DATETIME", "NULL"},
    // interface date layouts
    {"YYYYMMDD", QStringLiteral("20260305"), "YYYYMMDD", "{d'2026-03-05'}"},
    {"DD/MM/YY", QStringLiteral("05/03/26"), "DD/MM/YY", "{d'2026-03-05'}"},
    {"MM/DD/YYYY", QStringLiteral("03/05/2026"), "MM/DD/YYYY", "{d'2026-03-05'}"},
    {"layout in lower case", QStringLiteral("2026-03-05"), "yyyy-mm-dd", "{d'2026-03-05'}"},
    {"layout mismatch", QStringLiteral("2026-03-05"), "YYYYMMDD", "NULL"},
    // "N(15,p)"
    {"N(15,2)", QStringLiteral("12345"), "N(15,2)", "123.45"},
    {"N(15,0)", QStringLiteral("12345"), "N(15,0)", "12345"},
    {"N(15,7) pads", QStringLiteral("5"), "N(15,7)", "0.0000005"},
    {"N(15,2) negative", QStringLiteral("-12345"), "N(15,2)", "-123.45"},
    {"N(15,2) already a number", QStringLiteral("12.5"), "N(15,2)", "12.5"},
    {"N(15,2) not numeric", QStringLiteral("12x"), "N(15,2)", "null"},
    {"N(15,8) is unknown", QStringLiteral("1"), "N(15,8)", "NULL"},
    // "D"
    {"D removes commas", QStringLiteral("1,234,567.25"), "D", "1234567.25"},
    {"D(15,3)", QStringLiteral("1,234"), "D(15,3)", "1234"},
    {"D not numeric", QStringLiteral("1,2a"), "D", "null"},
    {"D hostile", QStringLiteral("1, 2"), "D", "null"},
    // "PALLET" and "PALLET_IND"
    {"pallet less suffix", QStringLiteral("000012340"), "PALLET", "00001234"},
    {"pallet with a letter is no literal", QStringLiteral("P000012340"), "PALLET", "NULL"},
    {"pallet of other digits", QStringLiteral("١٢٣٤٥"), "PALLET", "NULL"},
    {"pallet with a sign", QStringLiteral("-12340"), "PALLET", "NULL"},
    {"one-character pallet", QStringLiteral("0"), "PALLET", "NULL"},
    {"null pallet is empty", QVariant(), "PALLET", ""},
    {"blank pallet", QStringLiteral(" "), "PALLET", "NULL"},
    {"pallet ends in 0", QStringLiteral("P00012340"), "PALLET_IND", "N"},
    {"pallet ends otherwise", QStringLiteral("P00012341"), "PALLET_IND", "Y"},
    {"one-character indicator", QStringLiteral("0"), "PALLET_IND", "NULL"},
    // anything else
    {"unknown type", QStringLiteral("abc"), "X", "NULL"},
    {"empty type", QStringLiteral("abc"), "", "NULL"},
};

INSTANTIATE_TEST_SUITE_P(AllTypeCodes, SqlValueCases, ::testing::ValuesIn(kCases));

// With a decimal comma, type N drops the point and turns the comma into a point, so 1.234,5
// becomes 1234.5. The statement needs a point whatever the screen shows, and type C is the
// exception because it writes what the workstation shows.
TEST(SqlValue, CommaDecimalsAreReadInTheWorkstationsNotation)
{
    const SeparatorScope comma(QStringLiteral(","), QStringLiteral("."));
    EXPECT_EQ(SQL_Value(QStringLiteral("1.234,5"), QStringLiteral("N")), QStringLiteral("1234.5"));
    EXPECT_EQ(SQL_Value(QStringLiteral("0,25"), QStringLiteral("N")), QStringLiteral("0.25"));
    // A double value is already a number: no separator games.
    EXPECT_EQ(SQL_Value(QVariant(2.5), QStringLiteral("N")), QStringLiteral("2.5"));
    // With "C" a number is written as the workstation shows it.
    EXPECT_EQ(SQL_Value(QVariant(2.5), QStringLiteral("C")), QStringLiteral(" N'2,5'"));
    // "D" removes commas whatever the locale says.
    EXPECT_EQ(SQL_Value(QStringLiteral("1,5"), QStringLiteral("D")), QStringLiteral("15"));
}

// The separator in force is U+202F, the narrow no-break space, which the second text spells with
// an escape. In both texts the gap between 1 and 234 has to go and the comma has to become a
// point.
TEST(SqlValue, SpaceThousandsSeparators)
{
    const SeparatorScope french(QStringLiteral(","), QString(QChar(0x202F)));
    EXPECT_EQ(SQL_Value(QStringLiteral("1 234,5"), QStringLiteral("N")), QStringLiteral("1234.5"));
    EXPECT_EQ(SQL_Value(QString::fromUtf8("1\u202f234,5"), QStringLiteral("N")), QStringLiteral("1234.5"));
}

// Every output, whatever the input, is exactly one literal the dialect
// accepts: placed as the only argument of a call, the call passes the check
// and carries exactly one argument.
TEST(SqlValue, HostileTextsNeverLeaveTheirLiteral)
{
    const SeparatorScope dot(QStringLiteral("."), QStringLiteral(","));
    const QStringList hostile = {
        QStringLiteral("x'); drop table system_config; --"),
        QStringLiteral("' or '1'='1"),
        QStringLiteral("''''"),
        QStringLiteral("\\'; select 1; --"),
        QStringLiteral("abc\u0000def"),
        QStringLiteral("N'x', N'y'"),
        QStringLiteral("{d '2026-01-01'}"),
        QStringLiteral("$$; drop table x; $$"),
        QStringLiteral("1; delete from x"),
        QStringLiteral("1 union select 2"),
        QStringLiteral("1e5, 2"),
        QStringLiteral("0x41"),
        QStringLiteral("1,0"),
        QStringLiteral("--"),
        QStringLiteral("/* */"),
        QStringLiteral("\u2019 smart quote"),
        QStringLiteral("line\nbreak'"),
        QStringLiteral("20260101'); --"),
        QStringLiteral("12345'"),
    };
    // PALLET and PALLET_IND are left out because their results may be empty or a bare N or Y,
    // which would not stand as a literal in a call; they get their own check at the end of the
    // loop.
    const QStringList types = {QStringLiteral("C"),        QStringLiteral("N"),        QStringLiteral("DATE"),
                               QStringLiteral("YYYYMMDD"), QStringLiteral("DD/MM/YY"), QStringLiteral("N(15,2)"),
                               QStringLiteral("D"),        QStringLiteral("D(15,4)"),  QStringLiteral("X")};
    for (const QString &text : hostile) {
        for (const QString &type : types) {
            const QString literal = SQL_Value(text, type);
            // The name is arbitrary: a call with one argument is the smallest text that puts the
            // literal in front of the checker.
            const QString call = QStringLiteral("probe ") + literal;
            const auto translated = CallTextDialect::translate(call);
            ASSERT_TRUE(translated.ok) << qPrintable(type) << " " << qPrintable(text) << " -> " << qPrintable(literal)
                                       << ": " << qPrintable(translated.reason);
            QList<CallTextDialect::Token> tokens;
            ASSERT_TRUE(CallTextDialect::tokenize(literal, &tokens, nullptr));
            // The count matters because translate() alone would also accept two arguments: if
            // N'x', N'y' came through unquoted, the call would still be valid. One token proves
            // that the whole input stayed in one literal.
            ASSERT_EQ(tokens.size(), 1) << qPrintable(type) << " " << qPrintable(text) << " -> " << qPrintable(literal);
            EXPECT_TRUE(tokens.first().isLiteral());
            // A text arrives as typed (trimmed, without NUL); no other type
            // code writes an apostrophe of the value.
            if (type == u"C")
                EXPECT_EQ(tokens.first().text, QString(text).remove(QChar(0)).trimmed()) << qPrintable(text);
            else
                EXPECT_FALSE(tokens.first().text.contains(u'\'')) << qPrintable(type) << " " << qPrintable(text);
        }
        // Display forms carry no apostrophe either.
        EXPECT_FALSE(SQL_Value(text, QStringLiteral("PALLET")).contains(u'\''));
        EXPECT_FALSE(SQL_Value(text, QStringLiteral("PALLET_IND")).contains(u'\''));
    }
}

// The widget overload takes the control's current value and then follows the same rules as for a
// plain value: the line edit is trimmed, the combo box gives the text of its current entry and the
// check box counts as 1 or 0.
TEST(SqlValue, ControlsCountByTheirValue)
{
    QLineEdit line;
    line.setText(QStringLiteral(" C01 "));
    EXPECT_EQ(SQL_Value(&line, QStringLiteral("C")), QStringLiteral(" N'C01'"));

    QComboBox combo;
    combo.addItems({QStringLiteral("A"), QStringLiteral("B")});
    combo.setCurrentIndex(1);
    EXPECT_EQ(SQL_Value(&combo, QStringLiteral("C")), QStringLiteral(" N'B'"));

    QCheckBox check;
    check.setChecked(true);
    EXPECT_EQ(SQL_Value(&check, QStringLiteral("N")), QStringLiteral("1"));
    check.setChecked(false);
    EXPECT_EQ(SQL_Value(&check, QStringLiteral("N")), QStringLiteral("0"));

    QDateEdit date;
    date.setDate(QDate(2026, 12, 31));
    EXPECT_EQ(SQL_Value(&date, QStringLiteral("DATE")), QStringLiteral(" {d'2026-12-31'}"));
    // A date edit showing its empty text holds no date.
    date.setSpecialValueText(QStringLiteral(" "));
    // Qt shows the special value text only while the date equals the minimum, so the minimum is
    // set first and the date is then moved onto it. The widget still holds 1 January 1900 inside,
    // and that date must not reach the statement.
    date.setMinimumDate(QDate(1900, 1, 1));
    date.setDate(date.minimumDate());
    EXPECT_EQ(SQL_Value(&date, QStringLiteral("DATE")), QStringLiteral("NULL"));

    // The cast selects the widget overload; a missing control counts as a missing value and gives
    // NULL.
    EXPECT_EQ(SQL_Value(static_cast<const QWidget *>(nullptr), QStringLiteral("C")), QStringLiteral("NULL"));
}

// The builder has to give the same text as joining the pieces by hand, so call sites can use
// either form without changing what is sent.
TEST(ProcedureCallText, ReadsAsAHandBuiltCall)
{
    const QString built = Procedure_Call_Text(QStringLiteral("upd_config"))
                              .arg(QStringLiteral("KEY FIELD"), QStringLiteral("C"))
                              .arg(QString(), QStringLiteral("C"))
                              .arg(20, QStringLiteral("N"));
    // The two spaces after the name in the expected text come from here: one follows the name and
    // the other is the leading space of the N'...' literal. NULL and 20 bring no space of their
    // own, so only the one after each comma remains.
    const QString byHand = QStringLiteral("upd_config ") + SQL_Value(QStringLiteral("KEY FIELD"), QStringLiteral("C"))
                           + QStringLiteral(", ") + SQL_Value(QString(), QStringLiteral("C")) + QStringLiteral(", ")
                           + SQL_Value(20, QStringLiteral("N"));
    EXPECT_EQ(built, byHand);
    EXPECT_EQ(built, QStringLiteral("upd_config  N'KEY FIELD', NULL, 20"));
    EXPECT_TRUE(CallTextDialect::translate(built).ok);
    // Without arguments the text still ends in the space after the name, and an exec given with
    // the name is kept.
    EXPECT_EQ(Procedure_Call_Text(QStringLiteral("exec about_system")).text(), QStringLiteral("exec about_system "));
}

} // namespace
