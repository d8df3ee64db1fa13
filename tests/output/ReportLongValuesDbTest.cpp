#include "OutputTestSupport.h"

#include "core/ResultSet.h"
#include "core/SqlValue.h"
#include "core/TypeCodes.h"
#include "output/ReportBarcode.h"
#include "output/ReportDocument.h"
#include "output/ReportExpression.h"
#include "output/ReportLayout.h"
#include "output/ReportTemplate.h"
#include "support/TestDatabase.h"

#include <QDir>
#include <QFontMetricsF>
#include <QImage>
#include <QPdfWriter>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace wms;

// Every template of reports/ printed with the longest value each of its
// columns holds, in every row: every value prints whole. A column whose
// table declares a length (char(n), a check on its length) gets a value of
// that length; any other text a generous one; numbers and dates the widest
// their type holds.

namespace {

constexpr int kGenerousText = 60;
constexpr double kTolerance = 0.3; // mm, as the layout allows a designed text

struct Column
{
    QString name;
    QString type; // as format_type gives it
};

// A text of the given length without a space: the hardest to fit, since it
// can only break inside the word. It starts with "#" and the column's name,
// so a failure names what was cut and no value holds another's first half.
QString longText(const QString &column, int length)
{
    QString text = (u'#' + column.toUpper().remove(u'_')).left(std::max(1, length / 2));
    static const QString fill = QStringLiteral("W0M8Q4X6K2");
    for (int i = 0; text.size() < length; ++i)
        text += fill.at(i % fill.size());
    return text.left(length);
}

class ReportLongValuesDbTest : public test::DatabaseTest
{
protected:
    void SetUp() override
    {
        DatabaseTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // Text columns by name: the longest declared length, when every table
        // column of that name declares one.
        const auto lengths = testDb->adminQuery(QStringLiteral(R"(
            with declared as (
              select c.column_name::text as name,
                     coalesce(c.character_maximum_length,
                              (select max((regexp_match(pg_get_constraintdef(k.oid),
                                        '(?:char_)?length\(' || c.column_name || '\) <= (\d+)'))[1]::int)
                                 from pg_constraint k
                                where k.conrelid = (quote_ident(c.table_schema) || '.' || quote_ident(c.table_name))::regclass
                                  and k.contype = 'c')) as length
                from information_schema.columns c
               where c.table_schema = 'public' and c.data_type in ('text', 'character', 'character varying'))
            select name, max(length) from declared group by name having bool_and(length is not null))"));
        ASSERT_TRUE(lengths.has_value());
        for (int r = 0; r < lengths->rowCount(); ++r)
            declared.insert(lengths->text(r, 0), lengths->value(r, 1).toInt());
    }

    // The answer columns of a procedure the template names, for its number of arguments.
    QList<Column> answerColumns(const QString &procedure, int arguments)
    {
        const auto rows = testDb->adminQuery(QStringLiteral(R"(
            select a.name, format_type(a.type, null), p.oid::int
              from pg_proc p, unnest(p.proallargtypes, p.proargmodes, p.proargnames) with ordinality as a(type, mode, name, n)
             where p.pronamespace = 'public'::regnamespace and p.proname = lower(%1) and a.mode = 't'
             order by p.pronargs <> %2, p.oid, a.n)")
                                                 .arg(SQL_Value(procedure, TypeCode::C).trimmed())
                                                 .arg(arguments));
        QList<Column> columns;
        if (!rows)
            return columns;
        for (int r = 0; r < rows->rowCount() && rows->value(r, 2) == rows->value(0, 2); ++r)
            columns.append({rows->text(r, 0), rows->text(r, 1)});
        return columns;
    }

    // The SQL literal of the longest value a column of this type holds.
    QString longest(const Column &column) const
    {
        const QString t = column.type;
        if (t == u"integer")
            return QStringLiteral("(-2147483648)::integer");
        if (t == u"smallint")
            return QStringLiteral("(-32768)::smallint");
        if (t == u"bigint")
            return QStringLiteral("(-9223372036854775807)::bigint");
        if (t.startsWith(u"numeric") || t == u"double precision" || t == u"real")
            return QStringLiteral("(-987654321098765.123456)::") + t;
        if (t == u"date")
            return QStringLiteral("date '2027-12-31'");
        if (t.startsWith(u"timestamp"))
            return QStringLiteral("timestamp '2027-12-31 23:58:59'::") + t;
        if (t.startsWith(u"time"))
            return QStringLiteral("time '23:58:59'::") + t;
        if (t == u"boolean")
            return QStringLiteral("true");
        if (t == u"bytea")
            return QStringLiteral("null::bytea");
        const int length = declared.value(column.name.toLower(), kGenerousText);
        return SQL_Value(longText(column.name, length), TypeCode::C).trimmed().mid(1) + QStringLiteral("::") + t;
    }

    // Three rows of the longest values, decoded as the program reads them.
    std::optional<ResultSet> longRows(const ReportTemplate &report, QString *error)
    {
        const QList<Column> columns = answerColumns(report.data.procedure, int(report.data.arguments.size()));
        if (columns.isEmpty()) {
            *error = QStringLiteral("procedure %1 has no answer columns").arg(report.data.procedure);
            return std::nullopt;
        }
        QStringList values;
        for (const Column &c : columns)
            values << QStringLiteral("%1 as \"%2\"").arg(longest(c), c.name);
        const QString select = QStringLiteral("select ") + values.join(QStringLiteral(", "));
        auto rows = testDb->adminQuery(QStringList(3, select).join(QStringLiteral(" union all ")));
        if (!rows)
            *error = QStringLiteral("the long rows of %1 could not be read").arg(report.data.procedure);
        return rows;
    }

    QHash<QString, int> declared;
};

// What a text item prints, measured as the printer lays it.
bool fitsItsBox(const ReportDrawItem &item, QString *why)
{
    static const QImage reference = [] {
        QImage image(1, 1, QImage::Format_RGB32);
        image.setDotsPerMeterX(int(600 / 0.0254));
        image.setDotsPerMeterY(int(600 / 0.0254));
        return image;
    }();
    const double pixelsPerMm = 600 / 25.4;
    QFont font(item.style.fontFamily);
    font.setPointSizeF(item.style.fontSize);
    font.setBold(item.style.bold);
    font.setItalic(item.style.italic);
    int flags = int(item.style.align);
    if (item.lines.isEmpty() && item.style.wrap)
        flags |= Qt::TextWordWrap;
    const QString text = item.lines.isEmpty() ? item.text : item.lines.join(u'\n');
    const QRectF needed = QFontMetricsF(font, &reference)
                              .boundingRect(QRectF(0, 0, item.rect.width() * pixelsPerMm, 1e6), flags, text);
    const double width = needed.width() / pixelsPerMm, height = needed.height() / pixelsPerMm;
    const bool oneLine = !text.contains(u'\n') && height < 2 * QFontMetricsF(font, &reference).height() / pixelsPerMm;
    if (width <= item.rect.width() + kTolerance && (oneLine || height <= item.rect.height() + kTolerance))
        return true;
    *why = QStringLiteral("\"%1\" needs %2 x %3 mm at %4 pt, its box is %5 x %6 mm")
               .arg(text.left(80))
               .arg(width, 0, 'f', 1)
               .arg(height, 0, 'f', 1)
               .arg(item.style.fontSize, 0, 'f', 1)
               .arg(item.rect.width(), 0, 'f', 1)
               .arg(item.rect.height(), 0, 'f', 1);
    return false;
}

QString withoutSpaces(QString text)
{
    static const QRegularExpression space(QStringLiteral("\\s+"));
    return text.remove(space);
}

TEST_F(ReportLongValuesDbTest, EveryTemplatePrintsItsLongestValuesWhole)
{
    const QDir folder(test::reportsFolder());
    const QStringList files = folder.entryList({QStringLiteral("*.rpt"), QStringLiteral("*.Rpt")}, QDir::Files);
    ASSERT_GT(files.size(), 80);
    QTemporaryDir out;
    ASSERT_TRUE(out.isValid());
    for (const QString &file : files) {
        SCOPED_TRACE(file.toStdString());
        QString error;
        const auto report = ReportTemplate::load(folder.filePath(file), &error);
        ASSERT_NE(report, nullptr) << error.toStdString();

        ReportLayoutInput input;
        input.report = report;
        input.printTime = QDateTime(QDate(2027, 12, 31), QTime(23, 58));
        for (const ReportParameter &p : report->parameters)
            input.parameters.insert(p.name.toLower(), p.type == ReportParameter::Text
                                                          ? QVariant(longText(p.name, kGenerousText))
                                                          : p.convert(p.defaultValue));
        for (const char *name : {"gTitle", "SystemName", "gMakerid", "SubTitle"})
            input.formulas.insert(QString::fromLatin1(name).toLower(),
                                  ReportExpression::parse(QStringLiteral("'%1'").arg(longText(QString::fromLatin1(name),
                                                                                               kGenerousText))));
        if (!report->data.procedure.isEmpty()) {
            input.rows = longRows(*report, &error);
            ASSERT_TRUE(input.rows.has_value()) << error.toStdString();
        }
        input.subreportRows = [this](const ReportTemplate &sub, const QHash<QString, QVariant> &, QString *message) {
            return longRows(sub, message);
        };
        const auto document = layoutReport(input, &error);
        ASSERT_TRUE(document.has_value()) << error.toStdString();

        // Every text fits its box as it prints: nothing runs under a
        // neighbour or past the edge of its box.
        QStringList printed, humanLines;
        const QRectF paper(QPointF(0, 0), document->paperSize());
        for (int p = 0; p < document->pageCount(); ++p) {
            const QList<ReportDrawItem> &items = document->pages.at(p).items;
            // A barcode's human-readable line prints whole, as a text under its
            // bars, within the barcode's width (its label) and on the paper.
            for (const ReportDrawItem &bars : items) {
                if (bars.kind != ReportDrawItem::Barcode || !bars.barcode || bars.barcode->humanText().isEmpty())
                    continue;
                const QString human = bars.barcode->humanText();
                humanLines << human;
                EXPECT_TRUE(human.contains(bars.barcode->data())) << "page " << p + 1 << ": the human-readable line \""
                                                                  << human.toStdString() << "\" lacks its data";
                const auto line = std::find_if(items.cbegin(), items.cend(), [&bars, &human](const ReportDrawItem &t) {
                    return t.kind == ReportDrawItem::Text && t.text == human
                           && std::abs(t.rect.top() - bars.rect.bottom()) < 0.01
                           && std::abs(t.rect.left() - bars.rect.left()) < 0.01;
                });
                ASSERT_NE(line, items.cend()) << "page " << p + 1 << ": no human-readable line under barcode "
                                              << human.toStdString();
                EXPECT_TRUE(paper.contains(line->rect) && line->rect.right() <= bars.rect.right() + 0.01)
                    << "page " << p + 1 << ": the human-readable line " << human.toStdString() << " runs past its label";
                EXPECT_LE(line->rect.width(), bars.rect.width() + 0.01);
            }
            for (const ReportDrawItem &item : items) {
                if (item.kind != ReportDrawItem::Text || item.text.isEmpty())
                    continue;
                QString why;
                EXPECT_TRUE(fitsItsBox(item, &why)) << "page " << p + 1 << ": " << why.toStdString();
                printed << item.text;
            }
        }
        // The printed sheet holds every long value whole.
        const QString pdf = out.filePath(QFileInfo(file).completeBaseName() + QStringLiteral(".pdf"));
        {
            QPdfWriter writer(pdf);
            writer.setResolution(600);
            ASSERT_TRUE(document->paintAll(writer));
        }
        const QString sheet = withoutSpaces(test::pdfRawText(pdf));
        ASSERT_FALSE(sheet.isEmpty());
        for (const QString &human : std::as_const(humanLines))
            EXPECT_TRUE(sheet.contains(withoutSpaces(human))) << "barcode text not whole on the sheet: " << human.toStdString();
        QSet<QString> expected;
        auto collect = [&](const std::optional<ResultSet> &rows) {
            if (!rows)
                return;
            for (int c = 0; c < rows->columnCount(); ++c)
                if (rows->value(0, c).typeId() == QMetaType::QString)
                    expected.insert(rows->text(0, c));
        };
        collect(input.rows);
        for (const QString &value : std::as_const(expected)) {
            // A value the template prints (its first half is on the page)
            // prints whole, in the layout and on the sheet.
            auto holds = [&printed](const QString &part) {
                return std::any_of(printed.cbegin(), printed.cend(), [&part](const QString &t) { return t.contains(part); });
            };
            if (!holds(value.left(std::max<qsizetype>(1, value.size() / 2))))
                continue;
            EXPECT_TRUE(holds(value)) << "cut in the layout: " << value.toStdString();
            EXPECT_TRUE(sheet.contains(withoutSpaces(value))) << "not whole on the sheet: " << value.toStdString();
        }
    }
}

} // namespace
