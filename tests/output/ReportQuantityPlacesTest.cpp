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
#include <QFont>
#include <QFontMetricsF>
#include <QImage>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <algorithm>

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

namespace {

// The columns a template file names ({column}), each once, as written.
QStringList columnsNamedIn(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QString text = QString::fromUtf8(file.readAll());
    static const QRegularExpression column(QStringLiteral("\\{([A-Za-z_][A-Za-z_0-9]*)\\}"));
    QStringList columns;
    for (const QRegularExpressionMatch &m : column.globalMatch(text))
        if (!columns.contains(m.captured(1), Qt::CaseInsensitive))
            columns << m.captured(1);
    return columns;
}

bool namesAUnit(const QString &column)
{
    const QString name = column.toLower();
    return name.endsWith(u"uom") || name.endsWith(u"unit");
}

// One row for a template's columns: every quantity (a column the kit takes
// for one, numberRoleOf) holds the quantity given, every column naming a unit
// the unit given, the rest 7 (so no band is left out for an empty key).
ResultSet quantityRow(const QStringList &columns, const QString &qty, const QString &unit)
{
    QVariantList row;
    for (const QString &name : columns)
        row << (numberRoleOf(name) == NumberRole::Quantity ? QVariant(qty)
                : namesAUnit(name)                         ? QVariant(unit)
                                                           : QVariant(QStringLiteral("7")));
    return ResultSet::fromRows(columns, {row});
}

} // namespace

// Every quantity field of every shipped template prints through its unit:
// each template whose data holds a quantity (a column the kit takes for one,
// as the screens do) is printed with 1234.5 KG in every such column, then
// with 50.0000000000000004 EA. A quantity printed without its unit shows
// "1,234.5" (or the noise); through its unit, "1,234.500" and "50". A
// template reads its rows' unit where a field prints their quantity.
TEST(ReportQuantity, EveryTemplatePrintsEveryQuantityInItsUnit)
{
    test::KeptNumberPlaces places(siteUnits());
    const QDir folder(test::reportsFolder());
    const QStringList files = folder.entryList({QStringLiteral("*.rpt"), QStringLiteral("*.Rpt")}, QDir::Files, QDir::Name);
    ASSERT_GT(files.size(), 50);
    static const QRegularExpression unitless(QStringLiteral("1,?234\\.5(?!00)"));
    int withQuantities = 0;
    for (const QString &fileName : files) {
        const QString path = folder.filePath(fileName);
        const QStringList columns = columnsNamedIn(path);
        QStringList quantities;
        for (const QString &name : columns)
            if (numberRoleOf(name) == NumberRole::Quantity)
                quantities << name;
        if (quantities.isEmpty())
            continue;
        ++withQuantities;
        QString error;
        const auto report = ReportTemplate::load(path, &error);
        ASSERT_NE(report, nullptr) << fileName.toStdString() << ": " << error.toStdString();
        // A sub-report's row is made the same way from its own columns.
        QHash<const ReportTemplate *, QStringList> subColumns;
        for (auto it = report->subreports.cbegin(); it != report->subreports.cend(); ++it)
            subColumns.insert(it.value().get(), columnsNamedIn(folder.filePath(it.key())));
        for (const auto &given : {std::pair{"1234.5", "KG"}, std::pair{"50.0000000000000004", "EA"}}) {
            const char *qty = given.first, *unit = given.second;
            ReportLayoutInput input;
            input.report = report;
            input.rows = quantityRow(columns, QString::fromLatin1(qty), QString::fromLatin1(unit));
            input.printTime = QDateTime(QDate(2026, 12, 16), QTime(9, 0));
            input.subreportRows = [subColumns, qty, unit](const ReportTemplate &sub, const QHash<QString, QVariant> &,
                                                          QString *) -> std::optional<ResultSet> {
                return quantityRow(subColumns.value(&sub), QString::fromLatin1(qty), QString::fromLatin1(unit));
            };
            const QStringList texts = printedTexts(input);
            const std::string shown = (fileName + QStringLiteral(" (") + quantities.join(u',') + QStringLiteral(" in ")
                                       + QString::fromLatin1(unit) + QStringLiteral("): ") + texts.join(u'|'))
                                          .toStdString();
            if (QLatin1String(unit) == QLatin1String("KG"))
                EXPECT_TRUE(std::any_of(texts.cbegin(), texts.cend(),
                                        [](const QString &t) { return t.contains(QStringLiteral("234.500")); }))
                    << "prints no quantity in its unit: " << shown;
            for (const QString &text : texts) {
                EXPECT_FALSE(unitless.match(text).hasMatch()) << "a quantity without its unit's places: " << shown;
                EXPECT_FALSE(text.contains(QStringLiteral("50.0000"))) << "a quantity with float noise: " << shown;
            }
        }
    }
    EXPECT_GT(withQuantities, 30);
}

namespace {

// The printed texts with where they print.
QList<ReportDrawItem> printedItems(const ReportLayoutInput &input)
{
    QString error;
    const auto document = layoutReport(input, &error);
    EXPECT_TRUE(document.has_value()) << error.toStdString();
    QList<ReportDrawItem> items;
    if (document)
        for (const ReportPage &page : document->pages)
            for (const ReportDrawItem &item : page.items)
                if (item.kind == ReportDrawItem::Text && !item.text.isEmpty())
                    items << item;
    return items;
}

// Where the figure of a right-aligned text ends (mm): its box's right edge,
// less the unit name printed after it ("480 EA").
double figureRight(const ReportDrawItem &item)
{
    static const QRegularExpression unitAfter(QStringLiteral("^[-0-9.,]+( [A-Za-z]+)$"));
    const QRegularExpressionMatch m = unitAfter.match(item.text);
    if (!m.hasMatch())
        return item.rect.right();
    QImage print(1, 1, QImage::Format_RGB32);
    print.setDotsPerMeterX(int(600 / 0.0254));
    print.setDotsPerMeterY(int(600 / 0.0254));
    QFont font(item.style.fontFamily);
    font.setPointSizeF(item.style.fontSize);
    font.setBold(item.style.bold);
    font.setItalic(item.style.italic);
    return item.rect.right() - QFontMetricsF(font, &print).horizontalAdvance(m.captured(1)) / (600 / 25.4);
}

} // namespace

// A total printed with its unit name stands with its figure under the
// figures of its column (the rows' right edge) and the unit name past it,
// where the line has room beside it; else it keeps its box as designed.
TEST(ReportQuantity, ATotalsFigureStandsUnderItsColumnsFigures)
{
    test::KeptNumberPlaces places(siteUnits());
    struct Case
    {
        const char *name, *beside; // what stands right of the total on its line
        bool hangs;
    } cases[] = {
        {"room beside it (a UOM column)", "", true},
        {"a text right beside it", R"(<text x="61" y="0" w="20" h="5">Checked</text>)", false},
        {"a box closing round it", R"(<box x="0" y="0" w="61" h="6"/>)", false},
        {"a text further on, past the unit", R"(<text x="80" y="0" w="20" h="5">Checked</text>)", true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QString error;
        ReportLayoutInput input;
        const QString xml = QStringLiteral(R"xml(<report name="Totals">
  <page size="A4" orientation="portrait" margins="10"/>
  <section kind="detail" height="5">
    <field x="40" y="0" w="20" h="5" align="right" value="{qty}" format="#,##0.###" unit="{uom}"/>
    <field x="62" y="0" w="10" h="5" value="{uom}"/>
  </section>
  <section kind="report-footer" height="6">
    <text x="0" y="0" w="30" h="5">Total</text>
    <field x="40" y="0" w="20" h="5" align="right" bold="true"
           value="QuantityText(Sum({qty}), '#,##0.###', Max({uom})) &amp; ' ' &amp; Max({uom})"/>
    %1
  </section>
  <section kind="report-footer" height="6">
    <field x="170" y="0" w="20" h="5" align="right" value="QuantityText(Sum({qty}), '#,##0.###', Max({uom})) &amp; ' ' &amp; Max({uom})"/>
  </section>
</report>)xml")
                                .arg(QString::fromLatin1(c.beside));
        input.report = ReportTemplate::parse(xml.toUtf8(), QString(), &error);
        ASSERT_NE(input.report, nullptr) << error.toStdString();
        input.rows = ResultSet::fromRows({QStringLiteral("uom"), QStringLiteral("qty")},
                                         {{QStringLiteral("CTN"), QStringLiteral("60")},
                                          {QStringLiteral("CTN"), QStringLiteral("40")}});
        const QList<ReportDrawItem> items = printedItems(input);
        const auto total = std::find_if(items.cbegin(), items.cend(),
                                        [](const ReportDrawItem &i) { return i.text == u"100 CTN" && i.rect.left() < 100; });
        const auto row = std::find_if(items.cbegin(), items.cend(), [](const ReportDrawItem &i) { return i.text == u"60"; });
        ASSERT_NE(total, items.cend());
        ASSERT_NE(row, items.cend());
        if (c.hangs) {
            EXPECT_NEAR(figureRight(*total), row->rect.right(), 0.05) << "the figure under the rows' figures";
        } else {
            EXPECT_NEAR(total->rect.right(), row->rect.right(), 0.05) << "kept in its box as designed";
        }
        // At the paper's right edge (printable 190 mm wide) there is no room: the box as designed.
        const auto atEdge = std::find_if(items.cbegin(), items.cend(),
                                         [](const ReportDrawItem &i) { return i.text == u"100 CTN" && i.rect.left() > 100; });
        ASSERT_NE(atEdge, items.cend());
        EXPECT_NEAR(atEdge->rect.right(), 200, 0.05);
    }
}

// Every shipped template's quantity total stands with its figure under the
// figures of the rows of its column: printed with one row of 480 EA in every
// quantity column, a total "480 EA" whose box a row's "480" shares ends its
// figure where that row's does.
TEST(ReportQuantity, EveryShippedTotalStandsUnderItsColumn)
{
    test::KeptNumberPlaces places(siteUnits());
    const QDir folder(test::reportsFolder());
    const QStringList files = folder.entryList({QStringLiteral("*.rpt"), QStringLiteral("*.Rpt")}, QDir::Files, QDir::Name);
    int totals = 0;
    for (const QString &fileName : files) {
        const QString path = folder.filePath(fileName);
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        if (!QString::fromUtf8(file.readAll()).contains(QStringLiteral("QuantityText(Sum(")))
            continue;
        SCOPED_TRACE(fileName.toStdString());
        QString error;
        ReportLayoutInput input;
        input.report = ReportTemplate::load(path, &error);
        ASSERT_NE(input.report, nullptr) << error.toStdString();
        input.rows = quantityRow(columnsNamedIn(path), QStringLiteral("480"), QStringLiteral("EA"));
        input.printTime = QDateTime(QDate(2026, 12, 16), QTime(9, 0));
        input.subreportRows = [](const ReportTemplate &, const QHash<QString, QVariant> &, QString *) {
            return std::optional<ResultSet>(ResultSet::fromRows(QStringList{}, QList<QVariantList>{}));
        };
        const QList<ReportDrawItem> items = printedItems(input);
        for (const ReportDrawItem &total : items) {
            if (total.text != u"480 EA" || !(total.style.align & Qt::AlignRight))
                continue;
            ++totals;
            for (const ReportDrawItem &row : items)
                if (row.text == u"480" && row.rect.left() < total.rect.right() && row.rect.right() > total.rect.left())
                    EXPECT_NEAR(figureRight(total), row.rect.right(), 0.05)
                        << "total at " << total.rect.left() << ".." << total.rect.right() << ", row's figure at "
                        << row.rect.left() << ".." << row.rect.right();
        }
    }
    EXPECT_GT(totals, 5);
}
