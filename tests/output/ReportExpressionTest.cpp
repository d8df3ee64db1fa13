/*
 * Parses formula texts of the report language and evaluates them against a small in-memory table,
 * comparing results as printed text. The table stands behind the evaluation context, which hands
 * out values of the current row and lets summaries move that row over the whole range. One
 * parameterised test covers values; the others cover refused texts, quoting of outside values and
 * the list of names a formula refers to. Parsing comes first and validity is asserted before a
 * value or reference is looked at.
 */
#include "core/ResultSet.h"
#include "core/Session.h"
#include "output/ReportExpression.h"

#include <QDate>

#include <gtest/gtest.h>

using namespace wms;

namespace {

// Three rows, two parameters and a few formulas to evaluate against.
class TableContext final : public ReportEvalContext
{
public:
    // The rows hold a repeated item, a null quantity and dates out of order, so that distinct
    // counts, null handling and Min or Max each have something to get wrong.
    TableContext()
    {
        rows = ResultSet::fromRows({QStringLiteral("item_no"), QStringLiteral("qty"), QStringLiteral("receipt_date")},
                                   {{QStringLiteral("A1"), QStringLiteral("10.50"), QDate(2026, 1, 2)},
                                    {QStringLiteral("B2"), QStringLiteral("4"), QDate(2026, 1, 3)},
                                    {QStringLiteral("A1"), QVariant(), QDate(2026, 1, 1)}});
        // Parameter keys must be stored in lower case here, because the lookups lower the name
        // they are asked for: {?Client} is looked up as "client".
        params.insert(QStringLiteral("client"), QStringLiteral("ACME"));
        params.insert(QStringLiteral("datefrom"), QDate(2026, 1, 1));
        addFormula(QStringLiteral("Twice"), QStringLiteral("{qty} * 2"));
        // Loop1 and Loop2 call each other. Evaluation has to break the circle with an empty value:
        // Loop1 asks Loop2, which asks Loop1 again and gets nothing, so the outer Loop1 yields ""
        // & 'x' = "x".
        addFormula(QStringLiteral("Loop1"), QStringLiteral("{@Loop2} & 'x'"));
        addFormula(QStringLiteral("Loop2"), QStringLiteral("{@Loop1}"));
    }
    void addFormula(const QString &name, const QString &text)
    {
        formulas.insert(name.toLower(), ReportExpression::parse(text));
    }

    // Reads from the current row, so a summary sees other rows after calling setCurrentRow.
    QVariant column(const QString &name) const override { return rows.value(row, name); }
    bool hasParameter(const QString &name) const override { return params.contains(name.toLower()); }
    QVariant parameter(const QString &name) const override { return params.value(name.toLower()); }
    // The pointer leads into the hash and may dangle once another formula is added. An unknown
    // name gives nullptr, which the {@NoSuchFormula} case expects to end as empty text.
    const ReportExpression *formula(const QString &name) const override
    {
        auto it = formulas.constFind(name.toLower());
        return it == formulas.cend() ? nullptr : &it.value();
    }
    int pageNumber() const override { return 2; }
    int totalPageCount() const override { return 5; }
    // A fixed moment keeps the expected texts stable, and day 13 cannot be mistaken for a month.
    QVariant printDateTime() const override { return QDateTime(QDate(2026, 12, 13), QTime(8, 30)); }
    int recordNumber() const override { return row + 1; }
    int scopeBegin() const override { return 0; }
    // One past the last row: with three rows the scope runs over 0, 1 and 2.
    int scopeEnd() const override { return rows.rowCount(); }
    int currentRow() const override { return row; }
    void setCurrentRow(int r) override { row = r; }

    ResultSet rows;
    QHash<QString, QVariant> params;
    QHash<QString, ReportExpression> formulas;
    int row = 0;
};

struct Case
{
    const char *expression;
    const char *expected; // the value's text
};

class ExpressionValues : public ::testing::TestWithParam<Case>
{
};

TEST_P(ExpressionValues, EvaluateOnTheFirstRow)
{
    // The workstation's short form does not reach a printout: dates print in
    // the one form of the screens.
    Program().Short_Date_Format = QStringLiteral("dd/MM/yyyy");
    QString error;
    const ReportExpression e = ReportExpression::parse(QString::fromUtf8(GetParam().expression), &error);
    ASSERT_TRUE(e.isValid()) << error.toStdString();
    TableContext context;
    EXPECT_EQ(ReportValue::toText(e.evaluate(context)).toStdString(), GetParam().expected) << GetParam().expression;
    // A summary walks currentRow through the scope. If it left the row at the end, columns
    // evaluated after it would read the wrong record.
    EXPECT_EQ(context.row, 0) << "summaries put the row back";
}

// Nulls are left out of summaries: Sum({qty}) is 10.50 + 4 = 14.5, Count({qty}) is 2 and Avg is
// 14.5 / 2 = 7.25, while Count() still counts all three rows. Errors such as 10 / 0 or 'a' + 1
// give empty text instead of stopping the report. Halves round away from zero: 10.50 * 0.01 =
// 0.105 prints as 0.11, and -2.675 as -2.68.
INSTANTIATE_TEST_SUITE_P(
    Language, ExpressionValues,
    ::testing::Values(
        Case{"'It''s'", "It's"}, Case{"\"say \"\"hi\"\"\"", "say \"hi\""}, Case{"{item_no}", "A1"},
        Case{"{ITEM_NO} & '-' & {?Client}", "A1-ACME"}, Case{"{qty}", "10.50"}, Case{"{qty} + 1", "11.5"},
        Case{"{@Twice}", "21"}, Case{"2 + 3 * 4", "14"}, Case{"(2 + 3) * 4", "20"}, Case{"-{qty}", "-10.5"},
        Case{"10 / 0", ""}, Case{"'a' + 1", ""}, Case{"{receipt_date}", "02 Jan 2026"},
        Case{"ToText({receipt_date}, 'yyyy-MM-dd')", "2026-01-02"}, Case{"ToText(1234.5, '#,##0.00')", "1,234.50"},
        Case{"ToText(-0.001, '0.00')", "0.00"}, Case{"ToText(7, '0.000 kg')", "7.000 kg"},
        Case{"ToText(40, '#,##0.###')", "40"}, Case{"ToText(2.5, '#,##0.0##')", "2.5"}, Case{"ToText(1234.5678, '#,##0.##')", "1,234.57"},
        Case{"{receipt_date} > {?DateFrom}", "True"}, Case{"{qty} = 10.5", "True"}, Case{"'B' < 'a'", "True"},
        Case{"IIf({qty} > 5 and not IsNull({qty}), 'big', 'small')", "big"},
        Case{"Trim('  x ') & UpperCase('b') & LowerCase('C')", "xBc"}, Case{"Left('ABCDE', 2) & Right('ABCDE', 2)", "ABDE"},
        Case{"Mid('ABCDE', 2, 3)", "BCD"}, Case{"Length('abc')", "3"}, Case{"Round(2.345, 2)", "2.35"},
        Case{"Replace('a-b-c', '-', '/')", "a/b/c"}, Case{"'Page ' & PageNumber & ' of ' & TotalPageCount", "Page 2 of 5"},
        Case{"ToText(PrintDate, 'dd.MM.yyyy')", "13.12.2026"}, Case{"ToText(PrintDate)", "13 Dec 2026"}, Case{"RecordNumber", "1"},
        Case{"Sum({qty})", "14.5"}, Case{"Count()", "3"}, Case{"Count({qty})", "2"}, Case{"Avg({qty})", "7.25"},
        Case{"Max({receipt_date})", "03 Jan 2026"}, Case{"Min({item_no})", "A1"}, Case{"DistinctCount({item_no})", "2"},
        Case{"{@Loop1}", "x"}, Case{"{@NoSuchFormula}", ""}, Case{"{no_such_column}", ""}, Case{"", ""},
        Case{"null", ""}, Case{"true or false", "True"},
        // Amounts and quantities count exactly: binary floating point printed
        // these 2.67, 1.00, 0.10, False and 0.14.
        Case{"Round(2.675, 2)", "2.68"}, Case{"ToText(1.005, '0.00')", "1.01"}, Case{"ToText({qty} * 0.01, '0.00')", "0.11"},
        Case{"0.1 * 3 = 0.3", "True"}, Case{"ToText(-2.675, '#,##0.00')", "-2.68"}, Case{"0.1 + 0.2", "0.3"},
        Case{"ToText(Sum({qty}) * 0.01, '#,##0.00')", "0.15"}));

TEST(ReportExpression, RefusesBrokenTextsWithAReason)
{
    // Covers unclosed quotes, braces and brackets, a missing operand, a summary inside a summary,
    // an unknown function, too few arguments, two values with no operator between them, and
    // unknown signs or words.
    const char *broken[] = {"'open", "{item", "{}", "1 +", "(1 + 2", "Sum(Sum({qty}))", "NoSuch(1)",
                            "Left('a')", "{a} {b}", "$", "unknownword"};
    for (const char *text : broken) {
        // Declared inside the loop so that a reason left by the previous text cannot satisfy the
        // check.
        QString error;
        const ReportExpression e = ReportExpression::parse(QString::fromUtf8(text), &error);
        EXPECT_FALSE(e.isValid()) << text;
        EXPECT_FALSE(error.isEmpty()) << text;
    }
}

TEST(ReportExpression, QuotedValuesComeBackExactlyWhateverTheyHold)
{
    // Values from outside (company names, subtitles) reach a report as text
    // constants: nothing in them can change what the formula does.
    const QStringList values = {QStringLiteral("O'Brien & Sons"), QStringLiteral("' & {?Client} & '"),
                                QStringLiteral("\"quoted\""), QStringLiteral("''"), QStringLiteral("{@Twice}"),
                                QStringLiteral("Größe ½ '"), QString()};
    for (const QString &value : values) {
        QString error;
        const ReportExpression e = ReportExpression::parse(ReportExpression::quoteText(value), &error);
        ASSERT_TRUE(e.isValid()) << value.toStdString() << ": " << error.toStdString();
        // Had the braces in a value been read as syntax, Client or Twice would turn up among the
        // references.
        EXPECT_TRUE(e.refs().parameters.isEmpty() && e.refs().formulas.isEmpty());
        TableContext context;
        // The null string is in the list too; it compares equal to the empty text that comes back.
        EXPECT_EQ(ReportValue::toText(e.evaluate(context)), value);
    }
}

TEST(ReportExpression, GathersWhatItRefersTo)
{
    const ReportExpression e =
        ReportExpression::parse(QStringLiteral("{A} & {?P} & {@F} & Sum({b}) & PageNumber"));
    ASSERT_TRUE(e.isValid());
    // Column names are gathered in lower case, and {b} counts although it stands inside Sum.
    // Parameter and formula names are found under the spelling used in the text.
    EXPECT_EQ(e.refs().columns, (QSet<QString>{QStringLiteral("a"), QStringLiteral("b")}));
    EXPECT_TRUE(e.refs().parameters.contains(QStringLiteral("P")));
    EXPECT_TRUE(e.refs().formulas.contains(QStringLiteral("F")));
    EXPECT_TRUE(e.refs().pageNumbers);
    EXPECT_TRUE(e.refs().summaries);
}

} // namespace
