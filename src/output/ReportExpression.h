#pragma once

#include "core/Decimal.h"

#include <QSet>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <memory>
#include <optional>

namespace wms {

class ReportExpression;

// What an expression reads while it is evaluated: the current data row, the
// report's parameters and formulas, the page numbers and, for the summary
// functions, the rows of the section's scope. The layout supplies it.
class ReportEvalContext
{
public:
    virtual ~ReportEvalContext() = default;

    virtual QVariant column(const QString &name) const = 0;
    virtual bool hasParameter(const QString &name) const = 0;
    virtual QVariant parameter(const QString &name) const = 0;
    // The formula's expression, or nullptr when the report has no such formula.
    virtual const ReportExpression *formula(const QString &name) const = 0;

    virtual int pageNumber() const { return 1; }
    virtual int totalPageCount() const { return 1; }
    virtual QVariant printDateTime() const = 0;
    // 1-based number of the current row in the report's data; 0 without a row.
    virtual int recordNumber() const = 0;

    // Summary functions walk the rows [scopeBegin, scopeEnd) of the data,
    // moving the current row and putting it back afterwards.
    virtual int scopeBegin() const = 0;
    virtual int scopeEnd() const = 0;
    virtual int currentRow() const = 0;
    virtual void setCurrentRow(int row) = 0;
};

// The names an expression refers to, gathered once after parsing.
struct ReportExpressionRefs
{
    QSet<QString> columns;     // lower case
    QSet<QString> parameters;  // as written
    QSet<QString> formulas;    // as written
    bool pageNumbers = false;  // PageNumber or TotalPageCount
    bool summaries = false;    // Sum, Count, ...
};

// An expression of the report templates' formula language (documented in
// docs/report-templates.md): literals, {column}, {?parameter}, {@formula},
// the special names, operators and a few functions. Parsed once, evaluated
// per row; evaluation never throws: a failing part gives a null value.
class ReportExpression
{
public:
    ReportExpression() = default;

    // An empty text gives an empty (valid) expression that evaluates to null.
    static ReportExpression parse(const QString &text, QString *error = nullptr);
    // A text constant of the language holding value exactly: the way formula
    // values from outside are handed to a report, so that no value can change
    // what the formula does.
    static QString quoteText(const QString &value);

    bool isValid() const { return m_valid; }
    bool isEmpty() const { return m_valid && !m_root; }
    const QString &text() const { return m_text; }
    const ReportExpressionRefs &refs() const { return m_refs; }

    QVariant evaluate(ReportEvalContext &context) const;

    struct Node;

private:
    QString m_text;
    std::shared_ptr<const Node> m_root;
    ReportExpressionRefs m_refs;
    bool m_valid = false;
};

// Value helpers shared by the evaluator, the layout and the exports.
namespace ReportValue {
bool isNumber(const QVariant &value);
double toNumber(const QVariant &value, bool *ok = nullptr);
// A number exactly (a decimal, a numeric's text, an integer, a true/false as
// 1/0); nothing for a value that is no number.
std::optional<Decimal> toExact(const QVariant &value);
bool isDate(const QVariant &value);
// Default text of a value: numbers as the server sent them, dates in the
// program's short date format.
QString toText(const QVariant &value);
// Text of a value under a format: "#,##0.00" style for numbers, a Qt date
// format for dates and times; an empty format gives toText().
QString format(const QVariant &value, const QString &format);
// A number format made for an amount of a currency: its places after the
// point become the currency's decimals (currencyPlaces: JPY 0, KWD 3, two
// for one not known), grouping, the places shown only when needed ("#") and
// the text around kept ("#,##0.00" for KWD is "#,##0.000", for JPY "#,##0";
// a price's "#,##0.00##" for JPY "#,##0.##"). A blank currency keeps the
// format. Fields take it with their currency attribute, formulas as
// ToText(amount, format, currency).
QString currencyFormat(const QString &format, const QString &currency);
// A number format made for a quantity of a unit: its places after the point
// become those the screens show the unit's quantities with (quantityPlaces:
// EA "#,##0.###", a unit with decimals "#,##0.000"), grouping and the text
// around kept; no format prints without grouping ("0.###"). A blank unit
// keeps the format. Fields take it with their unit attribute, formulas as
// QuantityText(quantity, format, unit).
QString unitFormat(const QString &format, const QString &unit);
bool toBool(const QVariant &value);
} // namespace ReportValue

} // namespace wms
