/*
 * Checks that report templates are refused or loaded as they should be, and that parameter text
 * turns into typed values. Small XML strings go through ReportTemplate::parse, and files on disk
 * through ReportTemplate::load; both return null and fill an error string on refusal. Two tests
 * walk the shipped templates through sections to elements, so a new template in that folder is
 * covered without a change here. The parameter test also switches the number separators, which
 * other code shares, and has to put them back before it ends.
 */
#include "OutputTestSupport.h"

#include "core/Decimal.h"
#include "core/ValueHelpers.h"
#include "output/ReportTemplate.h"

#include <QDir>
#include <QFile>
#include <QFontMetricsF>
#include <QImage>
#include <QLocale>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace wms;

namespace {

// One refused template: the XML as handed to the parser, and a fragment that its error text must
// contain. The surrounding wording can change without breaking the row.
struct BadTemplate
{
    const char *xml;
    const char *message; // a part of the reason given
};

class TemplateRefused : public ::testing::TestWithParam<BadTemplate>
{
};

// Runs once for each row of the table below. A row passes only if no report comes back, the reason
// contains the row's fragment, and the reason starts with "line ", so that whoever edits the
// template can find the place.
TEST_P(TemplateRefused, WithAReasonNamingTheLine)
{
    // The empty folder stands for the template's own folder, against which picture and subreport
    // files are looked up. The row for absent.rpt relies on it being empty: a file of that name
    // here would change the reason given.
    QTemporaryDir dir;
    QString error;
    const auto report = ReportTemplate::parse(QByteArray(GetParam().xml), dir.path(), &error);
    EXPECT_EQ(report, nullptr);
    EXPECT_TRUE(error.contains(QString::fromUtf8(GetParam().message))) << error.toStdString();
    EXPECT_TRUE(error.startsWith(QStringLiteral("line "))) << error.toStdString();
}

// Each row breaks one rule, so the expected reason cannot come from another fault. The last row is
// XML that stops short; it asks only for "line", which leaves the XML reader's own wording open.
INSTANTIATE_TEST_SUITE_P(
    Templates, TemplateRefused,
    ::testing::Values(
        BadTemplate{"<notareport/>", "not a report template"},
        BadTemplate{"<report><page size='B9'/></report>", "unknown page size"},
        BadTemplate{"<report><page size='custom' width='5' height='5'/></report>", "at least 10 mm"},
        BadTemplate{"<report><page margins='200'/></report>", "no room"},
        // The procedure name goes into a call text: only a plain name passes.
        BadTemplate{"<report><data procedure='x; drop table y'/></report>", "procedure name"},
        BadTemplate{"<report><data procedure='get_x(1)'/></report>", "procedure name"},
        BadTemplate{"<report><data procedure='x'><arg type='XML' value='1'/></data></report>", "C, N or DATE"},
        BadTemplate{"<report><section kind='detail'><field value='{?Missing}'/></section></report>", "unknown parameter"},
        BadTemplate{"<report><section kind='detail'><field value='{@Missing}'/></section></report>", "unknown formula"},
        BadTemplate{"<report><section kind='detail'><field value='1 +'/></section></report>", "formula error"},
        BadTemplate{"<report><section kind='middle'/></report>", "unknown section kind"},
        BadTemplate{"<report><section kind='group-footer' group='G'/></report>", "names no group"},
        BadTemplate{"<report><section kind='detail'><blink/></section></report>", "unknown element"},
        BadTemplate{"<report><section kind='detail'><barcode type='morse' value=\"'1'\"/></section></report>",
                    "unknown barcode type"},
        BadTemplate{"<report><section kind='detail'><picture file='../../etc/logo.png'/></section></report>",
                    "not inside the template's folder"},
        BadTemplate{"<report><section kind='detail'><picture file='/etc/logo.png'/></section></report>",
                    "not inside the template's folder"},
        BadTemplate{"<report><section kind='detail'><subreport file='../other.rpt'/></section></report>",
                    "not inside the template's folder"},
        BadTemplate{"<report><section kind='detail'><subreport file='absent.rpt'/></section></report>", "cannot be read"},
        BadTemplate{"<report><section kind='page-header'><field can-grow='true' value='1'/></section></report>",
                    "cannot grow"},
        BadTemplate{"<report><section kind='detail'><field x='-3' value='1'/></section></report>", "length"},
        BadTemplate{"<report><section kind='detail'><field bold='maybe' value='1'/></section></report>", "true or false"},
        BadTemplate{"<report><section kind='detail'>", "line"}));

// Every caption of every shipped template fits its box on one line, as it
// prints (a caption that does not fit runs into, or is cut at, the value
// beside it: "Freight Payable at" over the port).
TEST(ReportTemplates, EveryCaptionFitsItsBox)
{
    // Font metrics depend on the resolution of the device they are taken for, so this one-pixel
    // image serves only to carry 600 dots per inch. Qt wants dots per metre: 600 / 0.0254 is cut
    // to 23622, which agrees with the 23.622 pixels per millimetre used below.
    QImage reference(1, 1, QImage::Format_RGB32);
    reference.setDotsPerMeterX(int(600 / 0.0254));
    reference.setDotsPerMeterY(int(600 / 0.0254));
    const double pixelsPerMm = 600 / 25.4;
    const QDir folder(test::reportsFolder());
    const QStringList files = folder.entryList({QStringLiteral("*.rpt"), QStringLiteral("*.Rpt")}, QDir::Files);
    // Without this stop, a wrong or empty folder would leave the loop with nothing to do and the
    // test would pass.
    ASSERT_FALSE(files.isEmpty());
    for (const QString &file : files) {
        QString error;
        const auto report = ReportTemplate::load(folder.filePath(file), &error);
        ASSERT_NE(report, nullptr) << file.toStdString() << ": " << error.toStdString();
        for (const ReportSection &section : report->sections) {
            for (const ReportElement &element : section.elements) {
                // Only captions bound to a single line are measured. Wrapped or growing text may
                // take more lines, and horizontalAdvance would measure text with a line break as
                // if it were one line.
                if (element.kind != ReportElement::Text || element.style.wrap || element.canGrow
                    || element.text.contains(u'\n'))
                    continue;
                // The font is built from the element's own style, since family, size, bold and
                // italic each change the width.
                QFont font(element.style.fontFamily);
                font.setPointSizeF(element.style.fontSize);
                font.setBold(element.style.bold);
                font.setItalic(element.style.italic);
                const double widthMm = QFontMetricsF(font, &reference).horizontalAdvance(element.text) / pixelsPerMm;
                // Allows 0.3 mm over the box: a 20 mm box accepts a caption up to 20.3 mm, about
                // 479 pixels here. A failure does not stop the loop, so one run lists every
                // caption that is too wide.
                EXPECT_LE(widthMm, element.rect.width() + 0.3)
                    << file.toStdString() << " line " << element.line << ": \"" << element.text.toStdString() << "\"";
            }
        }
    }
}

// Dates print in the one form of the screens ("31 Jan 2027"): no shipped
// template gives a date form of its own, in a field's format or in ToText.
TEST(ReportTemplates, EveryDatePrintsInTheOneForm)
{
    // Finds a day next to a month in either order, or a run of two or more y. "dd/MM/yyyy" and
    // "MMM yyyy" match; "HH:mm" does not, because the match is case-sensitive and minutes use a
    // small m.
    const QRegularExpression dateForm(QStringLiteral("d{1,4}\\W*M{1,4}|M{1,4}\\W*d{1,4}|y{2,4}"));
    // Captures the single-quoted text that ends a ToText call: ToText({X}, 'dd/MM/yyyy') yields
    // dd/MM/yyyy. A call without quoted text does not match by itself.
    const QRegularExpression toTextForm(QStringLiteral("ToText\\s*\\([^']*'([^']*)'\\s*\\)"));
    const QDir folder(test::reportsFolder());
    const QStringList files = folder.entryList({QStringLiteral("*.rpt"), QStringLiteral("*.Rpt")}, QDir::Files);
    ASSERT_FALSE(files.isEmpty());
    for (const QString &file : files) {
        QString error;
        const auto report = ReportTemplate::load(folder.filePath(file), &error);
        ASSERT_NE(report, nullptr) << file.toStdString() << ": " << error.toStdString();
        QList<std::pair<int, QString>> expressions; // where, and the expression as written
        for (const ReportFormula &formula : report->formulas)
            expressions.append({0, formula.expression.text()});
        for (const ReportSection &section : report->sections) {
            for (const ReportElement &element : section.elements) {
                EXPECT_FALSE(element.format.contains(dateForm))
                    << file.toStdString() << " line " << element.line << ": format " << element.format.toStdString();
                expressions.append({element.line, element.value.text()});
            }
        }
        for (const auto &[line, text] : expressions) {
            // One expression may hold several ToText calls, so each match is checked, not just the
            // first.
            for (auto match = toTextForm.globalMatch(text); match.hasNext();) {
                const QString form = match.next().captured(1);
                EXPECT_FALSE(form.contains(dateForm))
                    << file.toStdString() << " line " << line << ": " << text.toStdString();
            }
        }
    }
}

// The file has to be on disk, because the subreport is found by name beside the template that
// includes it. The expected reason speaks of depth: the load must end with an error instead of
// recursing without end.
TEST(ReportTemplate, ASubReportThatIncludesItselfIsRefused)
{
    QTemporaryDir dir;
    QFile file(dir.filePath(QStringLiteral("loop.rpt")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("<report><section kind='detail'><subreport file='loop.rpt'/></section></report>");
    // Closing writes out what QFile still buffers; load opens the file anew by its name and could
    // otherwise find it empty.
    file.close();
    QString error;
    EXPECT_EQ(ReportTemplate::load(file.fileName(), &error), nullptr);
    EXPECT_TRUE(error.contains(QStringLiteral("nested too deep"))) << error.toStdString();
}

TEST(ReportTemplate, ReadsPageSetUpParametersAndSections)
{
    QString error;
    const auto report = ReportTemplate::load(QDir(wms::test::testTemplates()).filePath(QStringLiteral("stock.rpt")), &error);
    ASSERT_NE(report, nullptr) << error.toStdString();
    EXPECT_EQ(report->name, QStringLiteral("Stock Test"));
    // Left, top, width and height in millimetres: a 210 by 297 page with 10 mm margins leaves 190
    // by 277.
    EXPECT_EQ(report->page.printableRect(), QRectF(10, 10, 190, 277));
    // Stops here on a wrong count, because at(1) below needs a second parameter to exist.
    ASSERT_EQ(report->parameters.size(), 3);
    EXPECT_EQ(report->parameters.at(1).type, ReportParameter::Date);
    EXPECT_EQ(report->data.procedure, QStringLiteral("rpt_test_stock"));
    EXPECT_EQ(report->sectionsOf(ReportSection::GroupHeader, 0).size(), 1);
    EXPECT_TRUE(report->groups.at(0).repeatHeader);
}

TEST(ReportParameter, ReadsValuesByType)
{
    struct Case
    {
        ReportParameter::Type type;
        const char *text;
        QVariant expected;
    };
    // Numbers read exactly, as decimals.
    const auto exact = [](const char *plain) { return Decimal::fromPlainText(QString::fromLatin1(plain))->toVariant(); };
    // Text that cannot be read gives a value, not an error: "abc" becomes 0, and the impossible
    // 31/02/2026 a null that still has the date type. Dates are taken year first or day first, a
    // two-digit 26 means 2026, and a date without a time starts at midnight.
    const Case cases[] = {
        {ReportParameter::Number, "12.5", exact("12.5")},
        {ReportParameter::Number, "abc", exact("0")},
        {ReportParameter::Boolean, "1", true},
        {ReportParameter::Boolean, "0", false},
        {ReportParameter::Date, "2026-02-28", QDate(2026, 2, 28)},
        {ReportParameter::Date, "28/02/2026", QDate(2026, 2, 28)},
        {ReportParameter::Date, "31/02/2026", QVariant(QMetaType(QMetaType::QDate))},
        {ReportParameter::Date, "28.2.26", QDate(2026, 2, 28)},
        {ReportParameter::DateTime, "2026-02-28 13:45:00", QDateTime(QDate(2026, 2, 28), QTime(13, 45))},
        {ReportParameter::DateTime, "28/02/2026 13:45", QDateTime(QDate(2026, 2, 28), QTime(13, 45))},
        {ReportParameter::DateTime, "28 Feb 2026", QDateTime(QDate(2026, 2, 28), QTime(0, 0))},
        {ReportParameter::Time, "07:30", QTime(7, 30)},
        {ReportParameter::Text, "ACME", QStringLiteral("ACME")},
    };
    for (const Case &c : cases) {
        ReportParameter p;
        p.type = c.type;
        EXPECT_EQ(p.convert(QString::fromUtf8(c.text)), c.expected) << c.text;
    }
    // The type stays at its default here. Text of 300 characters comes back as 255, so long text
    // is cut, not refused.
    ReportParameter text;
    EXPECT_EQ(text.convert(QString(300, u'x')).toString().size(), 255);

    // Numbers on a German workstation ("," is the decimal point, "." groups
    // thousands) read exactly.
    loadLocaleSeparators(QLocale(QLocale::German, QLocale::Germany));
    // Puts the default separators back when the test's scope ends, however it is left. Otherwise
    // tests that run later in the same process would go on reading numbers the German way.
    struct Restore
    {
        ~Restore() { loadLocaleSeparators(); }
    } restore;
    // A point can mean two things here: "1.234" is read as grouped thousands, 1234, while "12.5"
    // stays 12.5. A second decimal comma makes the text unreadable, hence 0. The Boolean rows
    // match rounding to a whole number with halves away from zero: 0.4 gives 0, false; 0.5 gives 1
    // and -0.5 gives -1, both true.
    const Case german[] = {
        {ReportParameter::Number, "12,5", exact("12.5")},
        {ReportParameter::Number, "0,1", exact("0.1")},
        {ReportParameter::Currency, "1.234,56", exact("1234.56")},
        {ReportParameter::Number, "1.234", exact("1234")},
        {ReportParameter::Number, "-0,3", exact("-0.3")},
        {ReportParameter::Number, "", exact("0")},
        // A stored default in plain form reads as it stands.
        {ReportParameter::Number, "12.5", exact("12.5")},
        {ReportParameter::Number, "12,5,0", exact("0")},
        {ReportParameter::Boolean, "0,4", false},
        {ReportParameter::Boolean, "0,5", true},
        {ReportParameter::Boolean, "-0,5", true},
    };
    for (const Case &c : german) {
        // A fresh parameter for each row keeps one row's state from reaching the next.
        ReportParameter p;
        p.type = c.type;
        EXPECT_EQ(p.convert(QString::fromUtf8(c.text)), c.expected) << c.text;
    }
}

} // namespace
