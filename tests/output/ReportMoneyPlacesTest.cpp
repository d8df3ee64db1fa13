// Printed money carries its currency's decimals (KWD three, JPY none), by one
// rule of the report engine: a field's currency attribute, or ToText's third
// argument, puts the currency's decimals in place of the format's. The notes
// print what their lines add up to (each line's share of the discount, the
// note's discount the sum of them), and billable services total each
// currency apart.
#include "OutputTestSupport.h"
#include "output/ReportExpression.h"
#include "output/ReportLayout.h"
#include "output/ReportTemplate.h"
#include "support/KeptNumberPlaces.h"

#include <QDir>
#include <QRegularExpression>

#include <gtest/gtest.h>

using namespace wms;

namespace {

NumberPlaces sitePlaces()
{
    return {{{QStringLiteral("SGD"), 2}, {QStringLiteral("USD"), 2}, {QStringLiteral("JPY"), 0},
             {QStringLiteral("KWD"), 3}},
            {}};
}

// Every text the layout printed, page by page, in order.
QStringList printedTexts(const ReportLayoutInput &input)
{
    QString error;
    const auto document = layoutReport(input, &error);
    EXPECT_TRUE(document.has_value()) << error.toStdString();
    QStringList texts;
    if (document)
        for (const ReportPage &page : document->pages)
            for (const ReportDrawItem &item : page.items)
                if (item.kind == ReportDrawItem::Text)
                    texts << item.text;
    return texts;
}

ReportLayoutInput shipped(const char *file, const QStringList &columns, const QList<QVariantList> &rows)
{
    QString error;
    ReportLayoutInput input;
    input.report = ReportTemplate::load(QDir(test::reportsFolder()).filePath(QString::fromLatin1(file)), &error);
    EXPECT_NE(input.report, nullptr) << error.toStdString();
    input.printTime = QDateTime(QDate(2026, 12, 16), QTime(9, 0));
    input.rows = ResultSet::fromRows(columns, rows);
    return input;
}

} // namespace

TEST(ReportMoney, AFormatTakesTheCurrencysDecimals)
{
    test::KeptNumberPlaces places(sitePlaces());
    const struct {
        const char *format, *currency, *expected;
    } cases[] = {
        {"#,##0.00", "KWD", "#,##0.000"},   {"#,##0.00", "JPY", "#,##0"},       {"#,##0.00", "SGD", "#,##0.00"},
        {"#,##0.00", "", "#,##0.00"},       {"#,##0.00", "XXX", "#,##0.00"},    {"#,##0.00##", "JPY", "#,##0.##"},
        {"#,##0.00##", "KWD", "#,##0.000##"}, {"$#,##0.00 CR", "KWD", "$#,##0.000 CR"}, {"0", "KWD", "0.000"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(ReportValue::currencyFormat(QString::fromLatin1(c.format), QString::fromLatin1(c.currency)),
                  QString::fromLatin1(c.expected))
            << c.format << " in " << c.currency;
}

// One template, three currencies: each amount, its ToText and its group's sum
// print in the decimals of the row's currency, rounded half away from zero.
TEST(ReportMoney, FieldsAndToTextPrintEachRowInItsCurrency)
{
    test::KeptNumberPlaces places(sitePlaces());
    QString error;
    ReportLayoutInput input;
    static const char xml[] = R"xml(<report name="Money">
  <groups><group name="Currency" key="{currency}"/></groups>
  <section kind="detail" height="5">
    <field x="0" y="0" w="40" h="5" value="{amount}" format="#,##0.00" currency="{currency}"/>
    <field x="50" y="0" w="60" h="5" value="'=' &amp; ToText({amount}, '#,##0.00', {currency})"/>
  </section>
  <section kind="group-footer" group="Currency" height="5">
    <field x="0" y="0" w="60" h="5" value="Sum({amount})" format="'Total' #,##0.00" currency="{currency}"/>
  </section>
</report>)xml";
    input.report = ReportTemplate::parse(QByteArray(xml), QString(), &error);
    ASSERT_NE(input.report, nullptr) << error.toStdString();
    input.rows = ResultSet::fromRows({QStringLiteral("currency"), QStringLiteral("amount")},
                                     {{QStringLiteral("JPY"), QStringLiteral("1007.5")},
                                      {QStringLiteral("KWD"), QStringLiteral("1234.5675")},
                                      {QStringLiteral("KWD"), QStringLiteral("0.1")},
                                      {QStringLiteral("SGD"), QStringLiteral("12.5")}});
    EXPECT_EQ(printedTexts(input),
              (QStringList{QStringLiteral("1,008"), QStringLiteral("=1,008"), QStringLiteral("'Total' 1,008"),
                           QStringLiteral("1,234.568"), QStringLiteral("=1,234.568"), QStringLiteral("0.100"),
                           QStringLiteral("=0.100"), QStringLiteral("'Total' 1,234.668"), QStringLiteral("12.50"),
                           QStringLiteral("=12.50"), QStringLiteral("'Total' 12.50")}));
}

// The credit note prints each line's share of the discount and the note's
// discount as their sum: 17.50 less 5% is not 16.62 with nothing said, and
// two lines' shares of 0.21 add to the 0.42 printed.
TEST(ReportMoney, TheCreditNotePrintsItsDiscountAndItsLinesAddUp)
{
    test::KeptNumberPlaces places(sitePlaces());
    const QStringList columns = {
        "company", "company_name", "credit_note", "cn_date", "status", "client", "debit_note", "document_ref",
        "billto_code", "billto_name", "address", "contact_person", "currency", "remark", "line_no", "bill_code",
        "description", "bill_reference", "uom", "qty", "unit_price", "amount", "gst_rate", "gst_amount", "cn_net",
        "cn_gst", "cn_total", "discount_rate", "line_discount", "line_total", "cn_amount", "cn_discount"};
    auto line = [](int no, const char *currency) {
        return QVariantList{"VANTREL", "Vantrel", "CN00000001", QDate(2026, 12, 16), "DATA ENTRY", "ACME",
                            "DN00000001", "", "ACME", "Acme", "", "", currency, "", no, "ADHOC-LABEL", "Labels", "",
                            "CTN", "41", "0.10", "4.10", "9", "0.35", "7.78", "0.70", "8.48", "5", "0.21", "4.24",
                            "8.20", "0.42"};
    };
    const QStringList texts = printedTexts(shipped("Credit Note.rpt", columns, {line(1, "SGD"), line(2, "SGD")}));
    for (const char *shown : {"Discount", "Discount 5%", "8.20", "0.42", "7.78", "0.70", "8.48"})
        EXPECT_TRUE(texts.contains(QString::fromLatin1(shown))) << shown << " in " << texts.join(u'|').toStdString();
    EXPECT_EQ(texts.count(QStringLiteral("0.21")), 2) << "each line's share of the discount";

    // In dinars every figure has three places.
    const QStringList dinars = printedTexts(shipped("Credit Note.rpt", columns, {line(1, "KWD")}));
    for (const char *shown : {"4.100", "0.210", "0.420", "7.780", "8.480"})
        EXPECT_TRUE(dinars.contains(QString::fromLatin1(shown))) << shown << " in " << dinars.join(u'|').toStdString();
}

// Billable services of two currencies: each currency's total apart, no total
// adding them.
TEST(ReportMoney, BillableServicesTotalEachCurrencyApart)
{
    test::KeptNumberPlaces places(sitePlaces());
    const QStringList columns = {"client", "client_name", "bill_ref", "date_from", "date_to", "ref_status",
                                 "debit_notes", "summary", "billing_group", "bill_code", "description", "line_no",
                                 "source", "doc_ref", "trx_date", "bill_uom", "bill_qty", "currency", "unit_rate",
                                 "amount", "charge_kind", "debit_note"};
    auto row = [](const char *uom, const char *qty, const char *currency, const char *amount) {
        return QVariantList{"ACME", "Acme", "BR-1", QDate(2026, 12, 1), QDate(2026, 12, 31), "WAITING", "", "Y",
                            "STANDARD", "ADHOC-LABEL", "Labels", QVariant(), "", "", QVariant(), uom, qty, currency,
                            QVariant(), amount, "RATE", QVariant()};
    };
    const QStringList texts = printedTexts(shipped("Billable Services.rpt", columns,
                                                   {row("CTN", "37", "SGD", "3.70"), row("PALLET", "2", "USD", "500")}));
    for (const char *shown : {"Total Billable SGD", "3.70", "Total Billable USD", "500.00"})
        EXPECT_TRUE(texts.contains(QString::fromLatin1(shown))) << shown << " in " << texts.join(u'|').toStdString();
    EXPECT_FALSE(texts.contains(QStringLiteral("503.70"))) << texts.join(u'|').toStdString();
}

// A quantity total of lines in their own units prints only where the lines
// share one unit, with that unit named: 30 CTN and 6 EA are no 36 of anything.
TEST(ReportQuantities, ATotalPrintsOnlyInOneUnitAndNamesIt)
{
    static const char xml[] = R"xml(<report name="Quantities">
  <groups><group name="Order" key="{order_no}"/></groups>
  <section kind="group-footer" group="Order" height="5">
    <field x="0" y="0" w="60" h="5" value="{order_no} &amp; ':' &amp; IIf(DistinctCount({uom}) = 1, ToText(Sum({qty}), '#,##0.###') &amp; ' ' &amp; Max({uom}), '')"/>
  </section>
</report>)xml";
    QString error;
    ReportLayoutInput input;
    input.report = ReportTemplate::parse(QByteArray(xml), QString(), &error);
    ASSERT_NE(input.report, nullptr) << error.toStdString();
    input.rows = ResultSet::fromRows({QStringLiteral("order_no"), QStringLiteral("uom"), QStringLiteral("qty")},
                                     {{QStringLiteral("SO-1"), QStringLiteral("CTN"), QStringLiteral("30")},
                                      {QStringLiteral("SO-1"), QStringLiteral("EA"), QStringLiteral("6")},
                                      {QStringLiteral("SO-2"), QStringLiteral("CTN"), QStringLiteral("1200")},
                                      {QStringLiteral("SO-2"), QStringLiteral("CTN"), QStringLiteral("0.5")}});
    EXPECT_EQ(printedTexts(input), (QStringList{QStringLiteral("SO-1:"), QStringLiteral("SO-2:1,200.5 CTN")}));
}

// No shipped template adds quantities of lines whose rows carry a unit
// without that rule, nor prints an amount of rows that carry a currency in
// a fixed number of decimals: the rows' columns say what a sum must respect.
TEST(ReportQuantities, EveryShippedSumRespectsTheUnitAndCurrencyOfItsRows)
{
    const QRegularExpression quantitySum(QStringLiteral("Sum\\(\\{(qty[a-z_]*)\\}\\)"), QRegularExpression::CaseInsensitiveOption);
    const QDir folder(test::reportsFolder());
    const QStringList files = folder.entryList({QStringLiteral("*.rpt"), QStringLiteral("*.Rpt")}, QDir::Files);
    ASSERT_FALSE(files.isEmpty());
    for (const QString &file : files) {
        QString error;
        const auto report = ReportTemplate::load(folder.filePath(file), &error);
        ASSERT_NE(report, nullptr) << file.toStdString() << ": " << error.toStdString();
        QString all;
        for (const ReportSection &section : report->sections)
            for (const ReportElement &element : section.elements)
                all += element.value.text() + u'\n';
        const bool rowsHaveUnits = all.contains(QStringLiteral("{uom}"), Qt::CaseInsensitive);
        const bool rowsHaveCurrency = all.contains(QStringLiteral("{currency}"), Qt::CaseInsensitive);
        for (const ReportSection &section : report->sections) {
            for (const ReportElement &element : section.elements) {
                if (element.kind != ReportElement::Field)
                    continue;
                const QString text = element.value.text();
                if (rowsHaveUnits && text.contains(quantitySum))
                    EXPECT_TRUE(text.contains(QStringLiteral("DistinctCount({uom}) = 1")))
                        << file.toStdString() << " line " << element.line << ": " << text.toStdString();
                if (rowsHaveCurrency && element.format.contains(QStringLiteral("0.00")))
                    EXPECT_FALSE(element.currency.isEmpty())
                        << file.toStdString() << " line " << element.line << ": " << text.toStdString();
            }
        }
    }
}
