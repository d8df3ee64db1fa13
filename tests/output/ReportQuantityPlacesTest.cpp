// Printed quantities carry their unit's places, as the screens show them (the
// kit's quantityPlaces): a field's unit attribute puts them in place of the
// format's, so a figure the server sends with noise ("50.0000000000000004")
// prints as 50 EA, and a unit that takes decimals prints three.
#include "OutputTestSupport.h"
#include "output/ReportExpression.h"
#include "output/ReportLayout.h"
#include "output/ReportTemplate.h"
#include "support/KeptNumberPlaces.h"

#include "core/NumberText.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include <gtest/gtest.h>

using namespace wms;

namespace {

NumberPlaces siteUnits()
{
    return {{}, {{QStringLiteral("EA"), 0}, {QStringLiteral("CTN"), 0}, {QStringLiteral("KG"), 3}}};
}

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

} // namespace

TEST(ReportQuantity, AFormatTakesTheUnitsPlaces)
{
    test::KeptNumberPlaces places(siteUnits());
    const struct
    {
        const char *format, *unit, *expected;
    } cases[] = {
        {"#,##0.###", "EA", "#,##0.###"}, {"#,##0.###", "KG", "#,##0.000"}, {"#,##0.000", "EA", "#,##0.###"},
        {"#,##0", "KG", "#,##0.000"},     {"", "EA", "0.###"},             {"", "KG", "0.000"},
        {"#,##0.##", "", "#,##0.##"},     {"#,##0", "ZZ", "#,##0.###"},    {"0 'pcs'", "KG", "0.000 'pcs'"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(ReportValue::unitFormat(QString::fromLatin1(c.format), QString::fromLatin1(c.unit)),
                  QString::fromLatin1(c.expected))
            << c.format << " in " << c.unit;
    // The same places the screens show.
    for (const char *unit : {"EA", "KG", "ZZ"}) {
        const QuantityPlaces shown = quantityPlaces(QString::fromLatin1(unit));
        const QString format = ReportValue::unitFormat(QStringLiteral("0"), QString::fromLatin1(unit));
        EXPECT_EQ(format.count(u'0') - 1, shown.always) << unit;
        EXPECT_EQ(format.count(u'#'), shown.most - shown.always) << unit;
    }
}

// A field with its row's unit prints what the screens show for the same value.
TEST(ReportQuantity, FieldsPrintEachRowInItsUnit)
{
    test::KeptNumberPlaces places(siteUnits());
    QString error;
    ReportLayoutInput input;
    static const char xml[] = R"xml(<report name="Quantities">
  <section kind="detail" height="5">
    <field x="0" y="0" w="40" h="5" value="{qty}" format="#,##0.###" unit="{uom}"/>
    <field x="50" y="0" w="40" h="5" value="{qty}" unit="{uom}"/>
  </section>
</report>)xml";
    input.report = ReportTemplate::parse(QByteArray(xml), QString(), &error);
    ASSERT_NE(input.report, nullptr) << error.toStdString();
    input.rows = ResultSet::fromRows({QStringLiteral("uom"), QStringLiteral("qty")},
                                     {{QStringLiteral("EA"), QStringLiteral("50.0000000000000004")},
                                      {QStringLiteral("KG"), QStringLiteral("1234.5")},
                                      {QStringLiteral("CTN"), QStringLiteral("2.25")}});
    EXPECT_EQ(printedTexts(input),
              (QStringList{QStringLiteral("50"), QStringLiteral("50"), QStringLiteral("1,234.500"),
                           QStringLiteral("1234.500"), QStringLiteral("2.25"), QStringLiteral("2.25")}));
}

// The shipped templates whose rows carry their unit print their quantities so:
// a count sheet's line in KG prints three places, one in EA with noise none.
TEST(ReportQuantity, TheShippedCountSheetPrintsLinesInTheirUnits)
{
    test::KeptNumberPlaces places(siteUnits());
    QString error;
    ReportLayoutInput input;
    input.report = ReportTemplate::load(QDir(test::reportsFolder()).filePath(QStringLiteral("Stock Count Sheet.rpt")),
                                        &error);
    ASSERT_NE(input.report, nullptr) << error.toStdString();
    // The columns the template names ({column}), each once.
    QFile file(QDir(test::reportsFolder()).filePath(QStringLiteral("Stock Count Sheet.rpt")));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    QStringList columns;
    const QString text = QString::fromUtf8(file.readAll());
    static const QRegularExpression column(QStringLiteral("\\{([a-z_0-9]+)\\}"));
    for (const QRegularExpressionMatch &m : column.globalMatch(text))
        if (!columns.contains(m.captured(1)))
            columns << m.captured(1);
    ASSERT_TRUE(columns.contains(QStringLiteral("uom")));
    ASSERT_TRUE(columns.contains(QStringLiteral("system_qty")));
    QList<QVariantList> rows;
    for (const auto &[unit, qty] : {std::pair{"EA", "50.0000000000000004"}, std::pair{"KG", "12.5"}}) {
        QVariantList row;
        for (const QString &name : columns)
            row << (name == u"uom" ? QVariant(QString::fromLatin1(unit))
                    : name == u"system_qty" ? QVariant(QString::fromLatin1(qty))
                                            : QVariant());
        rows << row;
    }
    input.rows = ResultSet::fromRows(columns, rows);
    input.printTime = QDateTime(QDate(2026, 12, 16), QTime(9, 0));
    const QStringList texts = printedTexts(input);
    EXPECT_TRUE(texts.contains(QStringLiteral("50"))) << texts.join(u'|').toStdString();
    EXPECT_TRUE(texts.contains(QStringLiteral("12.500"))) << texts.join(u'|').toStdString();
    EXPECT_FALSE(texts.contains(QStringLiteral("50.0000000000000004")));
}
