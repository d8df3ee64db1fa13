/*
 * Turns the XML of a report template into a ReportTemplate: page setup, parameters, formulas, a
 * data call, groups and sections with their elements. load() and parse() both end in
 * parseNested(), where a Reader walks the elements in file order and starts a further Reader for a
 * sub-report file it has not loaded yet. Only the first complaint is kept, and a report is handed
 * out only if there was none. Names used in formulas are checked once the whole file is read, so
 * their order is free, but styles and groups must stand before the elements that use them. The
 * functions ahead of the Reader turn parameter texts into typed values and find sections,
 * parameters and formulas in a loaded template.
 */
#include "output/ReportTemplate.h"

#include "output/ReportPaths.h"

#include "core/DateBoxes.h"
#include "core/Decimal.h"
#include "core/Session.h"

#include <QFile>
#include <QFileInfo>
#include <QDateTime>
#include <QHash>
#include <QRegularExpression>
#include <QXmlStreamReader>

#include <zint.h>


namespace wms {

// Gives the sheet in millimetres as it is printed. Landscape swaps the two sides, so A4 goes from
// 210 x 297 to 297 x 210; a custom size is swapped in the same way.
QSizeF ReportPageSetup::paperSize() const
{
    const QSizeF size = pageSize.size(QPageSize::Millimeter);
    return orientation == QPageLayout::Landscape ? size.transposed() : size;
}

// Works on the already turned sheet, so the margins belong to the printed orientation. A4 portrait
// with 10 mm all round gives x 10, y 10, width 190, height 277. Margins wider than the sheet make
// a side zero or negative, which readPage() rejects when a template is read.
QRectF ReportPageSetup::printableRect() const
{
    const QSizeF paper = paperSize();
    return QRectF(margins.left(), margins.top(), paper.width() - margins.left() - margins.right(),
                  paper.height() - margins.top() - margins.bottom());
}

namespace {
// A parameter value: a stored date-time in ISO form, else a date as typed
// (the date reader's forms) with its time of day when one follows it.
QDateTime readDateTime(const QString &text)
{
    const QString t = text.trimmed();
    if (t.isEmpty())
        return {};
    // Each format must match the whole text, so a value with a time fails the date-only form at
    // the end, and a bare date passes it as midnight.
    for (const QString &format : {QStringLiteral("yyyy-MM-dd HH:mm:ss"), QStringLiteral("yyyy-MM-dd HH:mm"),
                                  QStringLiteral("yyyy-MM-ddTHH:mm:ss"), QStringLiteral("yyyy-MM-dd")}) {
        const QDateTime dt = QDateTime::fromString(t, format);
        if (dt.isValid())
            return dt;
    }
    const QDate date = boxDate(t);
    if (!date.isValid())
        return {};
    // Picks a time at the very end, set off by a space, with or without seconds. With no such
    // ending the capture is empty, both time formats below fail and the result is midnight of the
    // date.
    static const QRegularExpression timeOfDay(QStringLiteral("\\s(\\d{1,2}:\\d{2}(?::\\d{2})?)$"));
    const QString time = timeOfDay.match(t).captured(1);
    QTime moment = QTime::fromString(time, QStringLiteral("H:mm:ss"));
    if (!moment.isValid())
        moment = QTime::fromString(time, QStringLiteral("H:mm"));
    return QDateTime(date, moment.isValid() ? moment : QTime(0, 0));
}

// A number parameter, exact: as the workstation writes it first (its
// separators), else a plain number ("12.5"); zero for a text that is no number.
Decimal readNumber(const QString &text)
{
    if (const auto typed = Decimal::fromTyped(text))
        return *typed;
    return Decimal::fromPlainText(text.trimmed()).value_or(Decimal());
}
} // namespace

// Gives the value the type the template declares. A date or time that cannot be read becomes a
// null value that still carries its declared type, so the type of the result does not depend on
// the input.
QVariant ReportParameter::convert(const QString &text) const
{
    switch (type) {
    case Number:
    case Currency:
        return readNumber(text).toVariant();
    case Boolean:
        // Rounded to a whole number first, so "1" gives true and "0.4" gives false. A text that is
        // no number reads as zero and so is false.
        return !readNumber(text).rounded(0).isZero();
    case Date: {
        const QDateTime dt = readDateTime(text);
        return dt.isValid() ? QVariant(dt.date()) : QVariant(QMetaType(QMetaType::QDate));
    }
    case DateTime: {
        const QDateTime dt = readDateTime(text);
        return dt.isValid() ? QVariant(dt) : QVariant(QMetaType(QMetaType::QDateTime));
    }
    case Time: {
        QTime time = QTime::fromString(text.trimmed(), QStringLiteral("HH:mm:ss"));
        if (!time.isValid())
            time = QTime::fromString(text.trimmed(), QStringLiteral("HH:mm"));
        // Falls back on a full date-time and keeps just its time of day: "2024-05-01 07:30" gives
        // 07:30, and a date alone gives 00:00.
        if (!time.isValid())
            time = readDateTime(text).time();
        return time.isValid() ? QVariant(time) : QVariant(QMetaType(QMetaType::QTime));
    }
    case Text:
        break;
    }
    // Text is cut to its first 255 characters without notice. It is not trimmed, unlike the
    // numbers and dates above.
    return text.left(255);
}

// Returns the sections in template order. A negative group takes every section of the kind,
// otherwise the group index must match too. The pointers lead into this template's own list, so
// they hold only while the template lives and its sections are left unchanged.
QList<const ReportSection *> ReportTemplate::sectionsOf(ReportSection::Kind kind, int group) const
{
    QList<const ReportSection *> found;
    for (const ReportSection &section : sections)
        if (section.kind == kind && (group < 0 || section.group == group))
            found << &section;
    return found;
}

// Ignores letter case and returns the first match, or -1. The Reader also calls this to refuse a
// second parameter of the same name, which keeps the answer unambiguous for a template it has
// read.
int ReportTemplate::parameterIndex(const QString &name) const
{
    for (int i = 0; i < parameters.size(); ++i)
        if (parameters.at(i).name.compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

// Same rules as parameterIndex(): any letter case, -1 when not declared. The standard formulas are
// not in this list unless the template declares them itself.
int ReportTemplate::formulaIndex(const QString &name) const
{
    for (int i = 0; i < formulas.size(); ++i)
        if (formulas.at(i).name.compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

namespace {

// The main template has depth 0 and a Reader at depth 4 may open no further file, so at most four
// levels lie below the main one. This also ends the recursion when a template includes itself.
constexpr int kMaxSubreportDepth = 4;

// The formulas every run sets; templates may use them without declaring them.
const QStringList &standardFormulas()
{
    static const QStringList names = {QStringLiteral("gTitle"), QStringLiteral("SystemName"),
                                      QStringLiteral("gRegion"), QStringLiteral("gMakerid"),
                                      QStringLiteral("SubTitle")};
    return names;
}

struct SymbologyName
{
    const char *name;
    int id;
};

// Pairs the type attribute of a barcode with zint's symbology number. Names are lower case because
// the attribute is lowered before the comparison. EAN-13 and EAN-8 share one number, since zint
// tells them apart by the length of the data.
constexpr SymbologyName kSymbologies[] = {
    {"code128", BARCODE_CODE128},   {"gs1-128", BARCODE_GS1_128},  {"code39", BARCODE_CODE39},
    {"code93", BARCODE_CODE93},     {"ean13", BARCODE_EANX},       {"ean8", BARCODE_EANX},
    {"upca", BARCODE_UPCA},         {"itf14", BARCODE_ITF14},      {"interleaved2of5", BARCODE_C25INTER},
    {"qrcode", BARCODE_QRCODE},     {"datamatrix", BARCODE_DATAMATRIX}, {"pdf417", BARCODE_PDF417},
};

// Reads one template text, once. Its methods share the position of m_xml, so each one that reads
// an element must leave the reader at that element's end tag; otherwise the calling loop would
// take a child for the next sibling. After a failure the position no longer matters, because the
// loops stop on ok().
class Reader
{
public:
    Reader(const QByteArray &xml, const QString &folder, int depth)
        : m_xml(xml), m_folder(folder), m_depth(depth)
    {
    }

    // Runs the whole pass: root element, contents, XML errors, then the name checks. It writes
    // through error without testing it, so callers must pass a real pointer; it returns null on
    // failure.
    std::shared_ptr<ReportTemplate> read(QString *error)
    {
        auto report = std::make_shared<ReportTemplate>();
        report->folder = m_folder;
        // A plain pointer for the methods below; the local shared pointer owns the report, so
        // m_report is good only during this call.
        m_report = report.get();
        if (!m_xml.readNextStartElement() || m_xml.name() != QLatin1String("report")) {
            failHere(QStringLiteral("the file is not a report template (no <report> element)"));
        } else {
            report->name = m_xml.attributes().value(QLatin1String("name")).toString();
            readReport();
        }
        // Malformed XML makes readNextStartElement() return false, which looks like the normal end
        // of a loop. The parser's own error is therefore asked for here, or a broken file would
        // pass as a short one.
        if (m_error.isEmpty() && m_xml.hasError())
            failHere(m_xml.errorString());
        if (m_error.isEmpty())
            validate();
        if (!m_error.isEmpty()) {
            *error = m_error;
            return nullptr;
        }
        return report;
    }

private:
    void failHere(const QString &message) { fail(int(m_xml.lineNumber()), message); }
    // Keeps the first message only, as later ones may just follow from it. The message is inserted
    // last, so a percent sign inside it is not taken for a place marker.
    void fail(int line, const QString &message)
    {
        if (m_error.isEmpty())
            m_error = QStringLiteral("line %1: %2").arg(line).arg(message);
    }
    // An empty m_error is the sole sign of success. Failing does not leave the current method, so
    // code after a failure still runs, on stand-by values that are thrown away with the report.
    bool ok() const { return m_error.isEmpty(); }

    QString attr(const char *name) const { return m_xml.attributes().value(QLatin1String(name)).toString(); }
    bool hasAttr(const char *name) const { return m_xml.attributes().hasAttribute(QLatin1String(name)); }

    // Reads a length from 0 to 10000. An absent attribute gives the fallback and is no error,
    // while one that is present but empty or not a number fails the template.
    double number(const char *name, double fallback)
    {
        if (!hasAttr(name))
            return fallback;
        bool good = false;
        const double value = attr(name).trimmed().toDouble(&good);
        if (!good || value < 0 || value > 10000)
            failHere(QStringLiteral("attribute %1 must be a length in millimetres").arg(QLatin1String(name)));
        return good ? value : fallback;
    }

    // An attribute that is present but empty, such as bold="", is an error and not the same as
    // leaving it out.
    bool flag(const char *name, bool fallback)
    {
        if (!hasAttr(name))
            return fallback;
        const QString value = attr(name).trimmed().toLower();
        if (value == QLatin1String("true") || value == QLatin1String("yes") || value == QLatin1String("1"))
            return true;
        if (value == QLatin1String("false") || value == QLatin1String("no") || value == QLatin1String("0"))
            return false;
        failHere(QStringLiteral("attribute %1 must be true or false").arg(QLatin1String(name)));
        return fallback;
    }

    // Three outcomes: absent keeps the fallback, empty or "none" gives an invalid QColor that
    // stands for no colour, and anything else must be a colour Qt knows. So background="none" can
    // clear a background that comes from a style.
    QColor colour(const char *name, const QColor &fallback)
    {
        if (!hasAttr(name))
            return fallback;
        const QString text = attr(name).trimmed();
        if (text.isEmpty() || text == QLatin1String("none"))
            return QColor();
        const QColor value = QColor::fromString(text);
        if (!value.isValid())
            failHere(QStringLiteral("attribute %1 is not a colour").arg(QLatin1String(name)));
        return value;
    }

    // Parses a formula and remembers it with its line for validate(). Expressions have to be made
    // through this method, or unknown names in them would go unnoticed. The line is passed in
    // because the reader may already have moved past the element.
    ReportExpression expression(const QString &text, int line)
    {
        QString message;
        ReportExpression parsed = ReportExpression::parse(text, &message);
        // Both texts go in with one arg() call, so a "%1" or "%2" inside the message or the
        // formula is left as it is.
        if (!parsed.isValid())
            fail(line, QStringLiteral("formula error: %1 in \"%2\"").arg(message, text));
        else
            m_expressions << qMakePair(line, parsed);
        return parsed;
    }

    // Moves to the end tag of the current element and passes over any children unread.
    void skip() { m_xml.skipCurrentElement(); }

    // Dispatches the children of the root in file order. Formulas and parameters may come after
    // the sections that use them, but styles and groups are looked up at once and have to come
    // earlier.
    void readReport()
    {
        while (ok() && m_xml.readNextStartElement()) {
            const auto tag = m_xml.name();
            if (tag == QLatin1String("page"))
                readPage();
            else if (tag == QLatin1String("styles"))
                readStyles();
            else if (tag == QLatin1String("parameters"))
                readParameters();
            else if (tag == QLatin1String("formulas"))
                readFormulas();
            else if (tag == QLatin1String("data"))
                readData();
            else if (tag == QLatin1String("groups"))
                readGroups();
            else if (tag == QLatin1String("section"))
                readSection();
            else
                failHere(QStringLiteral("unknown element <%1>").arg(tag.toString()));
        }
    }

    // An absent size means A4. The check of the printable area has to stay at the end, since it
    // needs size, orientation and margins together.
    void readPage()
    {
        ReportPageSetup &page = m_report->page;
        const QString size = attr("size").trimmed().toLower();
        if (size.isEmpty() || size == QLatin1String("a4"))
            page.pageSize = QPageSize(QPageSize::A4);
        else if (size == QLatin1String("a5"))
            page.pageSize = QPageSize(QPageSize::A5);
        else if (size == QLatin1String("a3"))
            page.pageSize = QPageSize(QPageSize::A3);
        else if (size == QLatin1String("letter"))
            page.pageSize = QPageSize(QPageSize::Letter);
        else if (size == QLatin1String("legal"))
            page.pageSize = QPageSize(QPageSize::Legal);
        else if (size == QLatin1String("custom")) {
            // An absent side falls back to 0 and so fails the 10 mm test. ExactMatch keeps the
            // given measures instead of snapping to a standard size that is merely close.
            const double width = number("width", 0), height = number("height", 0);
            if (width < 10 || height < 10)
                failHere(QStringLiteral("a custom page needs width and height of at least 10 mm"));
            else
                page.pageSize = QPageSize(QSizeF(width, height), QPageSize::Millimeter, QString(), QPageSize::ExactMatch);
        } else
            failHere(QStringLiteral("unknown page size %1").arg(size));
        const QString orientation = attr("orientation").trimmed().toLower();
        if (orientation == QLatin1String("landscape"))
            page.orientation = QPageLayout::Landscape;
        else if (!orientation.isEmpty() && orientation != QLatin1String("portrait"))
            failHere(QStringLiteral("orientation must be portrait or landscape"));
        if (hasAttr("margins")) {
            const QStringList parts = attr("margins").split(QRegularExpression(QStringLiteral("[\\s,]+")), Qt::SkipEmptyParts);
            QList<double> values;
            for (const QString &part : parts) {
                bool good = false;
                values << part.toDouble(&good);
                if (!good)
                    failHere(QStringLiteral("margins are one to four lengths"));
            }
            // QMarginsF takes left, top, right, bottom, while the attribute follows the CSS order.
            // "10 5" gives 10 above and below and 5 at the sides; "10 5 20 15" gives top 10, right
            // 5, bottom 20, left 15. Three values are refused.
            if (values.size() == 1)
                page.margins = QMarginsF(values[0], values[0], values[0], values[0]);
            else if (values.size() == 2)
                page.margins = QMarginsF(values[1], values[0], values[1], values[0]);
            else if (values.size() == 4) // top right bottom left, as in CSS
                page.margins = QMarginsF(values[3], values[0], values[1], values[2]);
            else
                failHere(QStringLiteral("margins are one, two or four lengths"));
        }
        if (hasAttr("columns")) {
            bool good = false;
            page.columns = attr("columns").toInt(&good);
            if (!good || page.columns < 1 || page.columns > 20)
                failHere(QStringLiteral("columns must be from 1 to 20"));
        }
        page.columnGap = number("column-gap", 0);
        const QRectF printable = page.printableRect();
        if (ok() && (printable.width() <= 0 || printable.height() <= 0))
            failHere(QStringLiteral("the margins leave no room on the page"));
        skip();
    }

    // Starts from base, lets a named style replace it as a whole, then applies the single
    // attributes on top. The named style must come first, or it would wipe out the attributes
    // already read. What is not given keeps the value it had.
    ReportTextStyle styleFromAttributes(const ReportTextStyle &base)
    {
        ReportTextStyle style = base;
        if (hasAttr("style")) {
            const QString name = attr("style");
            if (!m_styles.contains(name))
                failHere(QStringLiteral("unknown style %1").arg(name));
            style = m_styles.value(name);
        }
        if (hasAttr("font"))
            style.fontFamily = attr("font");
        if (hasAttr("size")) {
            bool good = false;
            style.fontSize = attr("size").toDouble(&good);
            if (!good || style.fontSize < 2 || style.fontSize > 200)
                failHere(QStringLiteral("size must be a font size from 2 to 200 points"));
        }
        style.bold = flag("bold", style.bold);
        style.italic = flag("italic", style.italic);
        style.underline = flag("underline", style.underline);
        style.wrap = flag("wrap", style.wrap);
        style.color = colour("color", style.color);
        style.background = colour("background", style.background);
        if (hasAttr("align")) {
            const QString a = attr("align").toLower();
            if (a == QLatin1String("left"))
                style.align = Qt::AlignLeft;
            else if (a == QLatin1String("center") || a == QLatin1String("centre"))
                style.align = Qt::AlignHCenter;
            else if (a == QLatin1String("right"))
                style.align = Qt::AlignRight;
            else if (a == QLatin1String("justify"))
                style.align = Qt::AlignJustify;
            else
                failHere(QStringLiteral("align must be left, center, right or justify"));
        }
        if (hasAttr("valign")) {
            const QString a = attr("valign").toLower();
            if (a == QLatin1String("top"))
                style.valign = Qt::AlignTop;
            else if (a == QLatin1String("middle") || a == QLatin1String("center"))
                style.valign = Qt::AlignVCenter;
            else if (a == QLatin1String("bottom"))
                style.valign = Qt::AlignBottom;
            else
                failHere(QStringLiteral("valign must be top, middle or bottom"));
        }
        return style;
    }

    // Styles build on each other in file order. A style can name only an earlier one in its own
    // style attribute, and a name used twice takes the later definition.
    void readStyles()
    {
        while (ok() && m_xml.readNextStartElement()) {
            if (m_xml.name() != QLatin1String("style")) {
                failHere(QStringLiteral("<styles> holds only <style> elements"));
                return;
            }
            const QString name = attr("name");
            if (name.isEmpty())
                failHere(QStringLiteral("a style needs a name"));
            // The base is "default" as it stands at this moment. A template that redefines
            // "default" has to do so first; styles declared before that keep the built-in values.
            const ReportTextStyle style = styleFromAttributes(m_styles.value(QStringLiteral("default")));
            m_styles.insert(name, style);
            skip();
        }
    }

    void readParameters()
    {
        while (ok() && m_xml.readNextStartElement()) {
            if (m_xml.name() != QLatin1String("parameter")) {
                failHere(QStringLiteral("<parameters> holds only <parameter> elements"));
                return;
            }
            ReportParameter p;
            p.name = attr("name").trimmed();
            // The new parameter is not yet in the list, so a hit means an earlier one has the same
            // name, in any letter case.
            if (p.name.isEmpty() || m_report->parameterIndex(p.name) >= 0)
                failHere(QStringLiteral("each parameter needs a name of its own"));
            static const QHash<QString, ReportParameter::Type> types = {
                {QStringLiteral("number"), ReportParameter::Number},   {QStringLiteral("currency"), ReportParameter::Currency},
                {QStringLiteral("boolean"), ReportParameter::Boolean}, {QStringLiteral("date"), ReportParameter::Date},
                {QStringLiteral("text"), ReportParameter::Text},       {QStringLiteral("datetime"), ReportParameter::DateTime},
                {QStringLiteral("time"), ReportParameter::Time}};
            const QString type = attr("type").trimmed().toLower();
            if (!type.isEmpty() && !types.contains(type))
                failHere(QStringLiteral("unknown parameter type %1").arg(type));
            // An empty type becomes Text here. An unknown one does too, but it has already failed
            // the template just above.
            p.type = types.value(type, ReportParameter::Text);
            p.prompt = attr("prompt");
            p.defaultValue = attr("default");
            m_report->parameters << p;
            skip();
        }
    }

    void readFormulas()
    {
        while (ok() && m_xml.readNextStartElement()) {
            if (m_xml.name() != QLatin1String("formula")) {
                failHere(QStringLiteral("<formulas> holds only <formula> elements"));
                return;
            }
            ReportFormula f;
            f.name = attr("name").trimmed();
            // Taken before readElementText(), which moves the reader to the end tag. For a formula
            // over several lines the line would otherwise be that of its end.
            const int line = int(m_xml.lineNumber());
            if (f.name.isEmpty() || m_report->formulaIndex(f.name) >= 0)
                failHere(QStringLiteral("each formula needs a name of its own"));
            // readElementText() already consumes the end tag, so there is no skip() here; calling
            // it would swallow the next part of the file.
            f.expression = expression(m_xml.readElementText(), line);
            m_report->formulas << f;
        }
    }

    void readData()
    {
        ReportDataSource &data = m_report->data;
        data.procedure = attr("procedure").trimmed();
        // The name goes into a call text: it must be a plain identifier.
        static const QRegularExpression identifier(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
        // An absent or empty procedure fails too, so a data element has to name one. A template
        // with no data element never gets here.
        if (!identifier.match(data.procedure).hasMatch())
            failHere(QStringLiteral("data procedure must be a procedure name"));
        while (ok() && m_xml.readNextStartElement()) {
            if (m_xml.name() != QLatin1String("arg")) {
                failHere(QStringLiteral("<data> holds only <arg> elements"));
                return;
            }
            ReportDataSource::Argument a;
            a.typeCode = attr("type").trimmed().toUpper();
            // The type is trimmed and put in capitals first, so "date" counts as DATE. Arguments
            // are kept in file order.
            if (a.typeCode.isEmpty())
                a.typeCode = QStringLiteral("C");
            if (a.typeCode != QLatin1String("C") && a.typeCode != QLatin1String("N") && a.typeCode != QLatin1String("DATE"))
                failHere(QStringLiteral("arg type must be C, N or DATE"));
            a.value = expression(attr("value"), int(m_xml.lineNumber()));
            data.arguments << a;
            skip();
        }
    }

    // The position of a group in this list is the index stored in ReportSection::group, so the
    // list must not be reordered after sections have been read.
    void readGroups()
    {
        while (ok() && m_xml.readNextStartElement()) {
            if (m_xml.name() != QLatin1String("group")) {
                failHere(QStringLiteral("<groups> holds only <group> elements"));
                return;
            }
            ReportGroup g;
            g.name = attr("name").trimmed();
            // A group without a name is called by its position: the second one becomes "2". The
            // check below also catches a clash between such a number and a name written out.
            if (g.name.isEmpty())
                g.name = QString::number(m_report->groups.size() + 1);
            for (const ReportGroup &other : std::as_const(m_report->groups))
                if (other.name.compare(g.name, Qt::CaseInsensitive) == 0)
                    failHere(QStringLiteral("two groups named %1").arg(g.name));
            g.key = expression(attr("key"), int(m_xml.lineNumber()));
            // An empty key gets through the parsing step, so it needs a test of its own.
            if (g.key.isEmpty())
                failHere(QStringLiteral("a group needs a key"));
            g.repeatHeader = flag("repeat-header", false);
            g.newPageAfter = flag("new-page-after", false);
            m_report->groups << g;
            skip();
        }
    }

    int groupIndex(const QString &name) const
    {
        for (int i = 0; i < m_report->groups.size(); ++i)
            if (m_report->groups.at(i).name.compare(name, Qt::CaseInsensitive) == 0)
                return i;
        return -1;
    }

    // Reads one band and its elements. The section's own attributes are read before the child
    // loop, because the reader only knows those of the element it stands on. The loop ends at the
    // section's end tag, so no skip() is needed.
    void readSection()
    {
        static const QHash<QString, ReportSection::Kind> kinds = {
            {QStringLiteral("report-header"), ReportSection::ReportHeader},
            {QStringLiteral("page-header"), ReportSection::PageHeader},
            {QStringLiteral("group-header"), ReportSection::GroupHeader},
            {QStringLiteral("detail"), ReportSection::Detail},
            {QStringLiteral("group-footer"), ReportSection::GroupFooter},
            {QStringLiteral("page-footer"), ReportSection::PageFooter},
            {QStringLiteral("report-footer"), ReportSection::ReportFooter}};
        ReportSection section;
        const QString kind = attr("kind").trimmed().toLower();
        if (!kinds.contains(kind)) {
            failHere(QStringLiteral("unknown section kind %1").arg(kind));
            return;
        }
        section.kind = kinds.value(kind);
        if (section.kind == ReportSection::GroupHeader || section.kind == ReportSection::GroupFooter) {
            // Resolved at once against the groups read so far, so a group declared further down is
            // not found and fails the template.
            section.group = groupIndex(attr("group"));
            if (section.group < 0)
                failHere(QStringLiteral("the section names no group of <groups>"));
        }
        section.height = number("height", 0);
        section.newPageBefore = flag("new-page-before", false);
        section.newPageAfter = flag("new-page-after", false);
        // Passed on even when the attribute is absent, as an empty expression; unlike a group's
        // key it may stay empty.
        section.suppressIf = expression(attr("suppress-if"), int(m_xml.lineNumber()));
        const bool pageBand = section.kind == ReportSection::PageHeader || section.kind == ReportSection::PageFooter;
        while (ok() && m_xml.readNextStartElement()) {
            ReportElement element = readElement();
            // Reported with the element's stored line, because the reader has already gone past
            // the element.
            if (pageBand && element.kind == ReportElement::Subreport)
                fail(element.line, QStringLiteral("page headers and footers cannot hold sub-reports"));
            // can-grow is read only for text and field elements, so only these two kinds are
            // tested.
            if (element.kind == ReportElement::Text || element.kind == ReportElement::Field)
                if (element.canGrow && pageBand)
                    fail(element.line, QStringLiteral("page headers and footers cannot grow"));
            section.elements << element;
        }
        m_report->sections << section;
    }

    void readBox(ReportElement &e)
    {
        e.rect = QRectF(number("x", 0), number("y", 0), number("w", 0), number("h", 0));
    }

    // Reads one element and leaves the reader at its end tag. Text takes its content through
    // readElementText() and a sub-report runs through its links, so both return early; the other
    // kinds go on to the skip() at the end.
    ReportElement readElement()
    {
        ReportElement e;
        e.line = int(m_xml.lineNumber());
        const auto tag = m_xml.name();
        // Taken from m_styles afresh, so an element without a style attribute gets the "default"
        // in force at this point of the file.
        const ReportTextStyle base = m_styles.value(QStringLiteral("default"));
        if (tag == QLatin1String("text")) {
            e.kind = ReportElement::Text;
            readBox(e);
            e.style = styleFromAttributes(base);
            e.canGrow = flag("can-grow", false);
            // Must come after the attributes above: reading the text moves the reader off the
            // start tag, and the attributes are then gone.
            e.text = m_xml.readElementText();
            return e;
        }
        if (tag == QLatin1String("field")) {
            e.kind = ReportElement::Field;
            readBox(e);
            e.style = styleFromAttributes(base);
            e.canGrow = flag("can-grow", false);
            e.format = attr("format");
            e.value = expression(attr("value"), e.line);
            // Parsed only when given, so a field without currency or unit keeps the untouched
            // expression.
            if (!attr("currency").isEmpty())
                e.currency = expression(attr("currency"), e.line);
            if (!attr("unit").isEmpty())
                e.unit = expression(attr("unit"), e.line);
        } else if (tag == QLatin1String("line")) {
            e.kind = ReportElement::Line;
            e.p1 = QPointF(number("x1", 0), number("y1", 0));
            e.p2 = QPointF(number("x2", 0), number("y2", 0));
            // The box around the line, for any drawing direction: from (50, 10) to (10, 10) it
            // becomes x 10, y 10, width 40, height 0. p1 and p2 keep the direction as written.
            e.rect = QRectF(e.p1, e.p2).normalized();
            e.penWidth = number("width", 0.25);
            e.penColor = colour("color", Qt::black);
            const QString style = attr("style").toLower();
            // For a line the style attribute is the dash pattern and not a named text style; any
            // word but dash or dot gives a solid line.
            e.penStyle = style == QLatin1String("dash") ? Qt::DashLine
                                                        : (style == QLatin1String("dot") ? Qt::DotLine : Qt::SolidLine);
        } else if (tag == QLatin1String("box")) {
            e.kind = ReportElement::Box;
            readBox(e);
            e.penWidth = number("border", 0.25);
            e.penColor = colour("color", Qt::black);
            // Without the attribute the fill is an invalid colour, the same as writing "none".
            e.fill = colour("fill", QColor());
            e.radius = number("radius", 0);
        } else if (tag == QLatin1String("picture")) {
            e.kind = ReportElement::Picture;
            readBox(e);
            e.file = attr("file");
            e.value = expression(attr("value"), e.line);
            e.fit = attr("fit").toLower() == QLatin1String("stretch") ? ReportElement::Fit::Stretch : ReportElement::Fit::Keep;
            // The two sides are equal when both are given or both are empty, and either case is
            // refused. A fixed file is resolved here at load time; a picture named by a value is
            // known only when the report runs.
            if (e.file.isEmpty() == e.value.isEmpty())
                failHere(QStringLiteral("a picture takes either file or value"));
            else if (!e.file.isEmpty() && ReportPaths::insideFolder(m_folder, e.file).isEmpty())
                failHere(QStringLiteral("picture file %1 is not inside the template's folder").arg(e.file));
        } else if (tag == QLatin1String("barcode")) {
            e.kind = ReportElement::Barcode;
            readBox(e);
            e.style = styleFromAttributes(base);
            e.value = expression(attr("value"), e.line);
            e.showText = flag("text", true);
            const QString type = attr("type").trimmed().toLower();
            // Zero marks "not found", as zint's symbology numbers start above it. An absent type
            // therefore fails as an unknown one does.
            e.symbology = 0;
            for (const SymbologyName &s : kSymbologies)
                if (type == QLatin1String(s.name))
                    e.symbology = s.id;
            if (!e.symbology)
                failHere(QStringLiteral("unknown barcode type %1").arg(type));
        } else if (tag == QLatin1String("subreport")) {
            e.kind = ReportElement::Subreport;
            readBox(e);
            e.file = attr("file");
            // Loads the other file with a Reader of its own, so this reader stays on the subreport
            // tag and the link elements can be read next.
            readSubreport(e);
            while (ok() && m_xml.readNextStartElement()) {
                if (m_xml.name() != QLatin1String("link")) {
                    failHere(QStringLiteral("<subreport> holds only <link> elements"));
                    return e;
                }
                ReportElement::Link link;
                link.parameter = attr("parameter");
                // The link's value is a formula of this template and is checked against its names;
                // the parameter belongs to the sub-report and is checked in validate().
                link.value = expression(attr("value"), int(m_xml.lineNumber()));
                e.links << link;
                skip();
            }
            return e;
        } else {
            failHere(QStringLiteral("unknown element <%1>").arg(tag.toString()));
        }
        if (ok())
            skip();
        return e;
    }

    // Loads the template a sub-report element names and files it in m_report->subreports under the
    // file text as written. Each failure leaves no entry and fails the whole main template.
    void readSubreport(const ReportElement &e)
    {
        // A file used by several elements is read once, provided it is written the same way each
        // time; another spelling of the same path is loaded again.
        if (m_report->subreports.contains(e.file))
            return;
        if (m_depth >= kMaxSubreportDepth) {
            failHere(QStringLiteral("sub-reports nested too deep"));
            return;
        }
        // An empty result means the file is not inside the template's folder.
        const QString path = ReportPaths::insideFolder(m_folder, e.file);
        if (path.isEmpty()) {
            failHere(QStringLiteral("sub-report %1 is not inside the template's folder").arg(e.file));
            return;
        }
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly)) {
            failHere(QStringLiteral("sub-report %1 cannot be read").arg(e.file));
            return;
        }
        QString message;
        // The nested Reader gets the folder of its own file, so paths in a sub-report count from
        // where that sub-report lies and not from the main template.
        Reader nested(file.readAll(), QFileInfo(path).absolutePath(), m_depth + 1);
        auto sub = nested.read(&message);
        if (!sub) {
            failHere(QStringLiteral("sub-report %1: %2").arg(e.file, message));
            return;
        }
        // Entered only after a complete read. A file that includes itself therefore does not find
        // itself here and runs on into the depth limit.
        m_report->subreports.insert(e.file, sub);
    }

    // Every name an expression refers to must exist (columns are checked
    // against the data when it arrives).
    void validate()
    {
        // Covers every expression made through expression(), in the order they were read, so the
        // earliest unknown name is the one reported. Expressions of a sub-report were checked by
        // its own Reader.
        for (const auto &[line, expr] : std::as_const(m_expressions)) {
            for (const QString &p : expr.refs().parameters)
                if (m_report->parameterIndex(p) < 0)
                    fail(line, QStringLiteral("unknown parameter {?%1}").arg(p));
            // A standard formula passes without a declaration, in any letter case, because its
            // value is set at run time.
            for (const QString &f : expr.refs().formulas)
                if (m_report->formulaIndex(f) < 0 && !standardFormulas().contains(f, Qt::CaseInsensitive))
                    fail(line, QStringLiteral("unknown formula {@%1}").arg(f));
        }
        for (const ReportSection &section : std::as_const(m_report->sections))
            for (const ReportElement &e : section.elements)
                if (e.kind == ReportElement::Subreport) {
                    // The sub-report was filed under the same file text, so this finds the
                    // template loaded for the element. Link parameters are compared with its
                    // declared parameters, ignoring letter case.
                    const auto sub = m_report->subreports.value(e.file);
                    for (const ReportElement::Link &link : e.links)
                        if (sub && sub->parameterIndex(link.parameter) < 0)
                            fail(e.line, QStringLiteral("sub-report %1 has no parameter %2").arg(e.file, link.parameter));
                }
    }

    QXmlStreamReader m_xml;
    QString m_folder;
    int m_depth = 0;
    ReportTemplate *m_report = nullptr;
    // Starts with a built-in "default", so the lookups for a base style find an entry even in a
    // template without styles.
    QHash<QString, ReportTextStyle> m_styles{{QStringLiteral("default"), ReportTextStyle()}};
    // Each parsed expression with the line to blame, collected during the read for validate().
    QList<QPair<int, ReportExpression>> m_expressions;
    QString m_error;
};

} // namespace

// Entry point for a template file: the main template has depth 0.
std::shared_ptr<const ReportTemplate> ReportTemplate::load(const QString &path, QString *error)
{
    return loadNested(path, 0, error);
}

// Reads the file and takes its own folder as the one that pictures and sub-reports are resolved
// against.
std::shared_ptr<const ReportTemplate> ReportTemplate::loadNested(const QString &path, int depth, QString *error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        *error = QStringLiteral("cannot read %1").arg(path);
        return nullptr;
    }
    return parseNested(file.readAll(), QFileInfo(path).absolutePath(), depth, error);
}

// Entry point for a template already in memory. As there is no file to go by, the caller says
// which folder its pictures and sub-reports lie in.
std::shared_ptr<const ReportTemplate> ReportTemplate::parse(const QByteArray &xml, const QString &folder, QString *error)
{
    return parseNested(xml, folder, 0, error);
}

// Common end of load() and parse(). The Reader lives only for this call, and the report leaves it
// as a pointer to const, so users of the shared template cannot alter it.
std::shared_ptr<const ReportTemplate> ReportTemplate::parseNested(const QByteArray &xml, const QString &folder, int depth,
                                                                 QString *error)
{
    Reader reader(xml, folder, depth);
    // A local text takes the message, because the Reader writes through its pointer untested,
    // whereas error may be null here.
    QString message;
    auto report = reader.read(&message);
    if (!report && error)
        *error = message;
    return report;
}

} // namespace wms
