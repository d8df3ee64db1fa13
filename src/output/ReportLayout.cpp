#include "output/ReportLayout.h"

#include "output/ReportBarcode.h"
#include "output/ReportPaths.h"

#include <QFile>
#include <QFontMetricsF>
#include <QImage>
#include <QRegularExpression>
#include <QSet>
#include <QTextLayout>

#include <cmath>
#include <numeric>

namespace wms {

namespace {

// A field's format: an amount with a currency prints with that currency's
// decimals (the format's places replaced, ReportValue::currencyFormat), a
// quantity with a unit to that unit's places (ReportValue::unitFormat).
QString fieldFormat(const ReportElement &e, ReportEvalContext &context)
{
    if (e.unit.isValid() && !e.unit.isEmpty())
        return ReportValue::unitFormat(e.format, ReportValue::toText(e.unit.evaluate(context)));
    if (e.currency.isEmpty())
        return e.format;
    return ReportValue::currencyFormat(e.format, ReportValue::toText(e.currency.evaluate(context)));
}

constexpr double kEpsilon = 0.01;

// ---------------------------------------------------------------- evaluation context

class Context final : public ReportEvalContext
{
public:
    const ReportTemplate *report = nullptr;
    const ResultSet *rows = nullptr;
    const QHash<QString, QVariant> *parameters = nullptr;
    const QHash<QString, const ReportExpression *> *formulas = nullptr;
    QDateTime printTime;
    int row = -1;
    int begin = 0;
    int end = 0;
    int page = 1;
    int pages = 1;

    QVariant column(const QString &name) const override
    {
        return rows && row >= 0 ? rows->value(row, name) : QVariant();
    }
    bool hasParameter(const QString &name) const override { return parameters->contains(name.toLower()); }
    QVariant parameter(const QString &name) const override { return parameters->value(name.toLower()); }
    const ReportExpression *formula(const QString &name) const override { return formulas->value(name.toLower()); }
    int pageNumber() const override { return page; }
    int totalPageCount() const override { return pages; }
    QVariant printDateTime() const override { return printTime; }
    int recordNumber() const override { return rows && row >= 0 ? row + 1 : 0; }
    int scopeBegin() const override { return begin; }
    int scopeEnd() const override { return end; }
    int currentRow() const override { return row; }
    void setCurrentRow(int r) override { row = r; }
};

// One report being laid out: the main report or a sub-report inside it.
struct Level
{
    const ReportTemplate *report = nullptr;
    std::optional<ResultSet> rows;
    QHash<QString, QVariant> parameters;
    QHash<QString, ReportExpression> ownFormulas;
    QHash<QString, const ReportExpression *> formulas;
    Context context;
    double x = 0;          // left edge of its bands on the paper
    int depth = 0;         // 0 for the main report
    int rowCount = 0;      // rows the detail runs over (1 for a report without data)
    QList<int> groupStart; // first row of each open group, outer first; -1 when closed
    QList<QList<int>> groupEnd; // per group level: for each row, the end of its group

    void bindFormulas(const QHash<QString, ReportExpression> &runFormulas)
    {
        static const QStringList standard = {QStringLiteral("gtitle"), QStringLiteral("systemname"),
                                             QStringLiteral("gregion"), QStringLiteral("gmakerid"),
                                             QStringLiteral("subtitle")};
        for (const QString &name : standard)
            ownFormulas.insert(name, ReportExpression::parse(QStringLiteral("''")));
        for (const ReportFormula &f : report->formulas)
            ownFormulas.insert(f.name.toLower(), f.expression);
        for (auto it = runFormulas.begin(); it != runFormulas.end(); ++it)
            ownFormulas.insert(it.key(), it.value());
        for (auto it = ownFormulas.cbegin(); it != ownFormulas.cend(); ++it)
            formulas.insert(it.key(), &it.value());
        context.report = report;
        context.rows = rows ? &*rows : nullptr;
        context.parameters = &parameters;
        context.formulas = &formulas;
    }
};

struct Deferred
{
    int item = -1;
    const ReportElement *element = nullptr;
    Context context;
};

struct PageState
{
    double headerY = -1;   // where the page header goes; -1: not yet reserved
    int firstRow = -1;     // main detail rows printed on the page
    int lastRow = -1;
    int rowAtStart = -1;   // the main row current when the page began
    bool body = false;     // a band other than the page header stands on it
    QList<Deferred> deferred;
    QList<ReportDrawItem> headerItems;
};

// ---------------------------------------------------------------- fitting texts

// A value never prints cut (docs/report-templates.md, "Long values"): a text
// that does not fit its box as designed shrinks a little, else wraps onto
// more lines, growing its box when its band may grow.
constexpr double kFitTolerance = 0.3; // mm a designed text may run over, as the captions are checked
constexpr double kShrinkFloor = 0.75; // a single line shrinks to three quarters of its size at most
constexpr double kSmallestPrint = 6;  // ... and not below 6 points
constexpr double kSmallestFixed = 1;  // in fixed room a text shrinks as far as it must

struct TextFit
{
    ReportTextStyle style; // the design's, with the fitted font size
    QStringList lines;     // the lines it was broken into; empty: it prints as designed
    double height = 0;     // mm its box needs (at least the designed height)
};

// Texts are measured at print resolution, as they print.
const QPaintDevice *printResolution()
{
    static QImage reference = [] {
        QImage image(1, 1, QImage::Format_RGB32);
        const int dotsPerMeter = int(600 / 0.0254);
        image.setDotsPerMeterX(dotsPerMeter);
        image.setDotsPerMeterY(dotsPerMeter);
        return image;
    }();
    return &reference;
}

constexpr double kPixelsPerMm = 600 / 25.4;

QFont fontOf(const ReportTextStyle &style, double size)
{
    QFont font(style.fontFamily);
    font.setPointSizeF(size);
    font.setBold(style.bold);
    font.setItalic(style.italic);
    return font;
}

// The width (mm) of " UNIT" after a figure in a text that is a figure and
// its unit name ("100 CTN", "1,234.5 KG"), as it prints; 0 for any other text.
double unitNameWidth(const QString &text, const ReportTextStyle &style)
{
    static const QRegularExpression figureAndUnit(QStringLiteral("^-?[0-9][0-9,]*(\\.[0-9]+)? ([A-Za-z][A-Za-z0-9_-]*)$"));
    const QRegularExpressionMatch m = figureAndUnit.match(text);
    if (!m.hasMatch())
        return 0;
    return QFontMetricsF(fontOf(style, style.fontSize), printResolution())
               .horizontalAdvance(u' ' + m.captured(2)) / kPixelsPerMm;
}

struct Broken
{
    QStringList lines;
    double width = 0;  // mm of the widest line
    double height = 0; // mm of all lines
};

// The text's lines at a font size: its own line breaks only, or also broken
// to the width (at spaces; with anywhere, inside a word that is longer than
// the line too).
Broken breakText(const QString &text, const ReportTextStyle &style, double size, double widthMm,
                 QTextOption::WrapMode mode)
{
    const QFont font = fontOf(style, size);
    const QFontMetricsF metrics(font, printResolution());
    Broken out;
    const QStringList paragraphs = text.split(u'\n');
    for (const QString &paragraph : paragraphs) {
        QTextLayout layout(paragraph, font, printResolution());
        QTextOption option;
        option.setWrapMode(mode);
        layout.setTextOption(option);
        layout.beginLayout();
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(mode == QTextOption::NoWrap ? 1e9 : widthMm * kPixelsPerMm);
            QString piece = paragraph.mid(line.textStart(), line.textLength());
            while (!piece.isEmpty() && piece.back().isSpace())
                piece.chop(1); // the space a line breaks at
            out.lines << piece;
            out.width = std::max(out.width, line.naturalTextWidth() / kPixelsPerMm);
        }
        layout.endLayout();
    }
    out.height = out.lines.size() * metrics.height() / kPixelsPerMm;
    return out;
}

TextFit fitText(const QString &text, const ReportTextStyle &design, const QSizeF &box, bool canGrow)
{
    TextFit fit{design, {}, box.height()};
    if (text.isEmpty())
        return fit;
    const double w = box.width(), h = box.height();
    auto fitsHeight = [h](const Broken &b, double tolerance = 0) {
        return b.lines.size() <= 1 || b.height <= h + tolerance;
    };
    if (!design.wrap && !text.contains(u'\n')
        && QFontMetricsF(fontOf(design, design.fontSize), printResolution()).horizontalAdvance(text) / kPixelsPerMm
               <= w + kFitTolerance)
        return fit; // the usual case: one line that fits

    // As designed.
    const Broken designed = breakText(text, design, design.fontSize, w,
                                      design.wrap ? QTextOption::WordWrap : QTextOption::NoWrap);
    if (designed.width <= w + kFitTolerance && fitsHeight(designed, kFitTolerance))
        return fit;

    // One line that is a little too wide: a slightly smaller font.
    if (!design.wrap && designed.lines.size() == 1) {
        const double floor = design.fontSize < kSmallestPrint
                                 ? design.fontSize
                                 : std::max(kSmallestPrint, design.fontSize * kShrinkFloor);
        for (double size = std::floor(design.fontSize * w / designed.width * 10) / 10; size >= floor; size -= 0.1) {
            if (breakText(text, design, size, w, QTextOption::NoWrap).width <= w) {
                fit.style.fontSize = size;
                return fit;
            }
        }
    }

    // More lines, broken at spaces, else inside a long word.
    Broken wrapped = breakText(text, design, design.fontSize, w, QTextOption::WrapAtWordBoundaryOrAnywhere);
    if (canGrow || fitsHeight(wrapped)) {
        fit.lines = wrapped.lines;
        fit.height = std::max(h, wrapped.height);
        return fit;
    }
    // Fixed room: the lines shrink until they fit the box, however small:
    // the layout keeps its room (a label's barcode is never overprinted)
    // and the value stays whole.
    for (double size = design.fontSize * 0.95; size >= kSmallestFixed; size *= 0.95) {
        wrapped = breakText(text, design, size, w, QTextOption::WrapAtWordBoundaryOrAnywhere);
        fit.style.fontSize = size;
        fit.lines = wrapped.lines;
        if (fitsHeight(wrapped))
            break;
    }
    return fit;
}

// The human-readable line of a barcode prints as a text of its own under the
// bars, in the barcode's text style centred on the box: its room is one line
// at the design size (at most half the box), taken from the foot of the box,
// so the bars keep their width (and module width) and their height less it.
ReportTextStyle barcodeTextStyle(const ReportElement &e)
{
    ReportTextStyle style = e.style;
    style.align = Qt::AlignHCenter;
    style.valign = Qt::AlignTop;
    style.wrap = false;
    return style;
}

double barcodeTextRoom(const ReportElement &e)
{
    const double line = QFontMetricsF(fontOf(e.style, e.style.fontSize), printResolution()).height() / kPixelsPerMm;
    return std::min(line, e.rect.height() / 2);
}

// How one band instance is laid out: each element's value and text, and
// where its box went once the texts above it grew.
struct PlannedElement
{
    QVariant value;
    QString text;
    QString format;        // a field's format as it applies to its row (its currency's decimals)
    TextFit fit;
    bool deferred = false; // page numbers: filled in by the last pass
    double shift = 0;      // mm it moved down
    double grow = 0;       // mm its box grew
    double hang = 0;       // mm it moved right: a figure's unit name hung past its column
};

struct BandPlan
{
    QList<PlannedElement> elements;
    double height = 0;
};

class Layouter
{
public:
    explicit Layouter(const ReportLayoutInput &input)
        : m_input(input)
    {
    }

    std::optional<ReportDocument> run(QString *error)
    {
        const ReportTemplate &report = *m_input.report;
        m_document.title = report.name;
        m_document.pageSize = report.page.pageSize;
        m_document.orientation = report.page.orientation;
        m_printable = report.page.printableRect();
        for (const ReportSection *s : report.sectionsOf(ReportSection::PageHeader))
            m_pageHeaderHeight += s->height;
        for (const ReportSection *s : report.sectionsOf(ReportSection::PageFooter))
            m_pageFooterHeight += s->height;
        m_bodyBottom = m_printable.bottom() - m_pageFooterHeight;
        m_columns = report.page.columns;
        m_columnWidth = (m_printable.width() - report.page.columnGap * (m_columns - 1)) / m_columns;

        m_main.report = &report;
        m_main.rows = m_input.rows;
        m_main.parameters = m_input.parameters;
        m_main.x = m_printable.left();
        m_main.bindFormulas(m_input.formulas);
        m_main.context.printTime = m_input.printTime;
        if (m_columns > 1)
            for (const ReportSection *s : report.sectionsOf(ReportSection::Detail))
                for (const ReportElement &e : s->elements)
                    if (e.kind == ReportElement::Subreport)
                        fail(QStringLiteral("line %1: detail bands printed in columns cannot hold sub-reports").arg(e.line));
        if (m_error.isEmpty())
            checkColumns(m_main);

        if (m_error.isEmpty()) {
            prepare(m_main);
            newPage(true);
            flow(m_main);
        }
        if (m_error.isEmpty())
            finish();
        if (!m_error.isEmpty()) {
            *error = m_error;
            return std::nullopt;
        }
        return std::move(m_document);
    }

private:
    void fail(const QString &message)
    {
        if (m_error.isEmpty())
            m_error = message;
    }

    // Every column the template reads must be in its data.
    void checkColumns(const Level &level)
    {
        if (!level.rows || level.rows->columnCount() == 0)
            return;
        QSet<QString> used;
        auto collect = [&used](const ReportExpression &e) { used.unite(e.refs().columns); };
        for (const ReportFormula &f : level.report->formulas)
            collect(f.expression);
        for (const ReportGroup &g : level.report->groups)
            collect(g.key);
        for (const ReportSection &s : level.report->sections) {
            collect(s.suppressIf);
            for (const ReportElement &e : s.elements) {
                collect(e.value);
                // An amount's currency and a quantity's unit are read from
                // the row too: a column missing there is said, not printed
                // in no currency or unit.
                collect(e.currency);
                collect(e.unit);
                for (const auto &link : e.links)
                    collect(link.value);
            }
        }
        QStringList missing;
        for (const QString &column : std::as_const(used))
            if (!level.rows->hasColumn(column))
                missing << column;
        if (!missing.isEmpty()) {
            missing.sort();
            fail(QStringLiteral("the data of %1 has no column %2")
                     .arg(level.report->name.isEmpty() ? QStringLiteral("the report") : level.report->name,
                          missing.join(QStringLiteral(", "))));
        }
    }

    bool pageDependent(const Level &level, const ReportExpression &expression, QSet<QString> *seen = nullptr) const
    {
        if (expression.refs().pageNumbers)
            return true;
        QSet<QString> local;
        if (!seen)
            seen = &local;
        for (const QString &name : expression.refs().formulas) {
            const QString key = name.toLower();
            if (seen->contains(key))
                continue;
            seen->insert(key);
            if (const ReportExpression *f = level.formulas.value(key))
                if (pageDependent(level, *f, seen))
                    return true;
        }
        return false;
    }

    // ------------------------------------------------------------ pages

    PageState &page() { return m_pages.last(); }
    ReportPage &paper() { return m_document.pages.last(); }

    void newPage(bool first = false)
    {
        m_document.pages.append(ReportPage());
        PageState state;
        state.rowAtStart = m_main.context.row;
        m_pages.append(state);
        m_y = m_printable.top();
        m_columnIndex = 0;
        if (first) {
            // Page one: the report header comes above the page header.
            for (const ReportSection *s : m_main.report->sectionsOf(ReportSection::ReportHeader))
                placeBand(m_main, *s, m_main.rowCount > 0 ? 0 : -1, 0, m_main.rowCount);
        }
        reservePageHeader();
        if (!first && !m_startingPage) {
            m_startingPage = true;
            for (int g = 0; g < m_main.groupStart.size(); ++g) {
                const int start = m_main.groupStart.at(g);
                if (start < 0 || !m_main.report->groups.at(g).repeatHeader)
                    continue;
                for (const ReportSection *s : m_main.report->sectionsOf(ReportSection::GroupHeader, g))
                    placeBand(m_main, *s, start, start, m_main.groupEnd.at(g).at(start));
            }
            m_startingPage = false;
        }
    }

    void reservePageHeader()
    {
        page().headerY = m_y;
        m_y += m_pageHeaderHeight;
        if (m_document.pages.size() == 1)
            m_sheetPageHeaderAt = int(m_document.sheet.size());
    }

    void ensureRoom(double height)
    {
        if (m_y + height > m_bodyBottom + kEpsilon && page().body && !m_startingPage)
            newPage();
    }

    void flushColumns()
    {
        if (m_columnIndex > 0) {
            m_y = m_rowTop + m_rowHeight;
            m_columnIndex = 0;
        }
    }

    // ------------------------------------------------------------ bands

    // Room a band may take at most: the page body below the page header.
    double bodyRoom() const { return m_bodyBottom - m_printable.top() - m_pageHeaderHeight; }

    // Evaluates a band's texts and fits each to its box. In a band that may
    // grow, a text that needs more lines grows its box; everything below it
    // moves down as far, and a box or an upright line around it grows with
    // it. Page headers and footers, label columns and a band that would not
    // fit a page keep their room: their texts shrink to fit instead.
    BandPlan planBand(Level &level, const ReportSection &section, bool fixedRoom = false)
    {
        const bool pageBand = section.kind == ReportSection::PageHeader || section.kind == ReportSection::PageFooter;
        const bool fixed = fixedRoom || pageBand
                           || (section.kind == ReportSection::Detail && level.depth == 0 && m_columns > 1);
        const int n = int(section.elements.size());
        BandPlan plan;
        plan.elements.resize(n);
        plan.height = section.height;
        bool grew = false;
        for (int i = 0; i < n; ++i) {
            const ReportElement &e = section.elements.at(i);
            PlannedElement &p = plan.elements[i];
            if (e.kind == ReportElement::Text) {
                p.text = e.text;
                p.value = e.text;
            } else if (e.kind == ReportElement::Field) {
                if (!pageBand && pageDependent(level, e.value)) {
                    p.deferred = true; // page numbers are known once every page is laid out
                    p.fit = {e.style, {}, e.rect.height()};
                    continue;
                }
                p.value = e.value.evaluate(level.context);
                p.format = fieldFormat(e, level.context);
                p.text = ReportValue::format(p.value, p.format);
            } else if (e.kind == ReportElement::Barcode && e.showText) {
                // Its human-readable line follows the rule of every text.
                const auto code = barcode(e.symbology, ReportValue::toText(e.value.evaluate(level.context)), true);
                p.text = code->isNull() ? QString() : code->humanText();
                if (p.text.isEmpty())
                    continue;
                const double room = barcodeTextRoom(e);
                p.fit = fitText(p.text, barcodeTextStyle(e), QSizeF(e.rect.width(), room), !fixed);
                p.grow = p.fit.height - room;
                grew = grew || p.grow > kEpsilon;
                continue;
            } else {
                continue;
            }
            p.fit = fitText(p.text, e.style, e.rect.size(), !fixed);
            p.grow = p.fit.height - e.rect.height();
            grew = grew || p.grow > kEpsilon;
        }
        hangUnitNames(level, section, plan);
        if (!grew)
            return plan;

        QList<int> order(n);
        std::iota(order.begin(), order.end(), 0);
        std::stable_sort(order.begin(), order.end(), [&section](int a, int b) {
            return section.elements.at(a).rect.top() < section.elements.at(b).rect.top();
        });
        double most = 0;
        for (int i : order) {
            const ReportElement &e = section.elements.at(i);
            PlannedElement &p = plan.elements[i];
            const QRectF r = e.rect;
            for (int j : order) {
                const PlannedElement &a = plan.elements.at(j);
                const QRectF ar = section.elements.at(j).rect;
                if (j == i || a.grow <= kEpsilon)
                    continue;
                if (ar.bottom() <= r.top() + kEpsilon && ar.top() < r.top())
                    p.shift = std::max(p.shift, a.shift + a.grow);
            }
            const bool spans = e.kind == ReportElement::Box || (e.kind == ReportElement::Line && r.height() > kEpsilon);
            for (int j : order) {
                const PlannedElement &a = plan.elements.at(j);
                const QRectF ar = section.elements.at(j).rect;
                if (!spans || j == i || a.grow <= kEpsilon)
                    continue;
                const bool within = ar.top() >= r.top() - kEpsilon && ar.bottom() <= r.bottom() + kEpsilon
                                    && (e.kind == ReportElement::Line
                                        || (ar.left() >= r.left() - kEpsilon && ar.right() <= r.right() + kEpsilon));
                if (within)
                    p.grow = std::max(p.grow, a.shift + a.grow - p.shift);
            }
            if (e.kind == ReportElement::Text || e.kind == ReportElement::Field || e.kind == ReportElement::Barcode)
                most = std::max(most, p.shift + p.grow);
        }
        plan.height = section.height + most;
        if (plan.height > bodyRoom() + kEpsilon)
            return planBand(level, section, true);
        return plan;
    }

    // Figures line up on their column's right edge: a right-aligned total
    // printed with its unit name ("100 CTN" under a Qty column) keeps its
    // figure under the figures of the rows above and hangs the unit name
    // past the edge, into the room beside it (a UOM column), where the band
    // has that room up to the next text or box on its line, or the paper's
    // edge. Where it has none the text stays in its box as designed.
    void hangUnitNames(const Level &level, const ReportSection &section, BandPlan &plan) const
    {
        if (level.depth != 0)
            return; // a sub-report's own width is its box's: no room known beside it
        const double edge = m_columns > 1 && section.kind == ReportSection::Detail ? m_columnWidth : m_printable.width();
        for (int i = 0; i < section.elements.size(); ++i) {
            const ReportElement &e = section.elements.at(i);
            PlannedElement &p = plan.elements[i];
            if (e.kind != ReportElement::Field || p.deferred || !(e.style.align & Qt::AlignRight) || e.style.wrap
                || !p.fit.lines.isEmpty() || p.fit.style.fontSize != e.style.fontSize)
                continue;
            const double unit = unitNameWidth(p.text, p.fit.style);
            if (unit <= 0)
                continue;
            const QRectF r = e.rect;
            double limit = edge;
            for (int j = 0; j < section.elements.size(); ++j) {
                const ReportElement &o = section.elements.at(j);
                if (j == i || o.kind == ReportElement::Line || o.kind == ReportElement::Subreport)
                    continue;
                const QRectF orect = o.rect;
                if (orect.top() >= r.bottom() - kEpsilon || orect.bottom() <= r.top() + kEpsilon)
                    continue;
                if (orect.left() >= r.right() - kEpsilon)
                    limit = std::min(limit, orect.left());
                else if (o.kind == ReportElement::Box && orect.right() >= r.right() - kEpsilon)
                    limit = std::min(limit, orect.right()); // a box around the total
            }
            if (r.right() + unit <= limit + kEpsilon)
                p.hang = unit;
        }
    }

    void placeBand(Level &level, const ReportSection &section, int row, int begin, int end)
    {
        if (!m_error.isEmpty())
            return;
        Context &context = level.context;
        context.row = row;
        context.begin = begin;
        context.end = end;
        if (!section.suppressIf.isEmpty() && ReportValue::toBool(section.suppressIf.evaluate(context)))
            return;
        const bool isDetail = section.kind == ReportSection::Detail;
        const BandPlan plan = planBand(level, section);
        const double height = plan.height;

        if ((section.newPageBefore || m_pendingBreak) && page().body && !m_startingPage) {
            flushColumns();
            newPage();
            context.row = row; // the page start may have printed repeated headers
            context.begin = begin;
            context.end = end;
        }
        m_pendingBreak = false;

        double x = level.x;
        double top;
        if (isDetail && level.depth == 0 && m_columns > 1) {
            if (m_columnIndex == 0) {
                ensureRoom(height);
                m_rowTop = m_y;
                m_rowHeight = 0;
            }
            context.row = row;
            context.begin = begin;
            context.end = end;
            x += m_columnIndex * (m_columnWidth + m_main.report->page.columnGap);
            top = m_rowTop;
            emitElements(level, section, plan, x, top, nullptr, &m_document.sheet);
            m_rowHeight = std::max(m_rowHeight, height);
            if (++m_columnIndex == m_columns) {
                m_y = m_rowTop + m_rowHeight;
                m_columnIndex = 0;
            }
        } else {
            flushColumns();
            ensureRoom(height);
            context.row = row;
            context.begin = begin;
            context.end = end;
            top = m_y;
            emitElements(level, section, plan, x, top, nullptr, &m_document.sheet);
            m_y = top + height;
            for (int i = 0; i < section.elements.size(); ++i) {
                const ReportElement &e = section.elements.at(i);
                if (e.kind == ReportElement::Subreport)
                    runSubreport(level, e, x + e.rect.x(), top + e.rect.y() + plan.elements.at(i).shift);
            }
        }
        page().body = true;
        if (level.depth == 0 && isDetail && row >= 0) {
            PageState &state = page();
            if (state.firstRow < 0)
                state.firstRow = row;
            state.lastRow = row;
        }
        if (section.newPageAfter)
            m_pendingBreak = true;
    }

    // Adds a band's items at (bx, by): to the current page, or to target for
    // the page headers and footers of the last pass (which know their page
    // numbers and defer nothing). Texts go to sheet when one is given.
    void emitElements(Level &level, const ReportSection &section, const BandPlan &plan, double bx, double by,
                      QList<ReportDrawItem> *target = nullptr, QList<ReportSheetRow> *sheet = nullptr)
    {
        Context &context = level.context;
        QList<ReportDrawItem> &items = target ? *target : paper().items;
        ReportSheetRow sheetRow;
        sheetRow.kind = section.kind;
        for (int i = 0; i < section.elements.size(); ++i) {
            const ReportElement &e = section.elements.at(i);
            const PlannedElement &p = plan.elements.at(i);
            ReportDrawItem item;
            item.rect = e.rect.translated(bx + p.hang, by + p.shift);
            switch (e.kind) {
            case ReportElement::Text:
            case ReportElement::Field: {
                item.kind = ReportDrawItem::Text;
                item.text = p.text;
                item.style = p.fit.style;
                item.lines = p.fit.lines;
                item.rect.setHeight(p.fit.height);
                if (p.deferred)
                    page().deferred.append({int(items.size()), &e, context});
                else
                    sheetRow.cells.append({item.rect.x() - p.hang, item.rect.y(), item.rect.width(), p.value, item.text,
                                           p.format.isNull() ? e.format : p.format,
                                           e.style.bold});
                break;
            }
            case ReportElement::Line: {
                item.kind = ReportDrawItem::Line;
                QPointF p1 = e.p1 + QPointF(bx, by + p.shift), p2 = e.p2 + QPointF(bx, by + p.shift);
                (p1.y() < p2.y() ? p2 : p1).ry() += p.grow; // an upright line grows downwards
                item.line = QLineF(p1, p2);
                item.penWidth = e.penWidth;
                item.penStyle = e.penStyle;
                item.penColor = e.penColor;
                break;
            }
            case ReportElement::Box:
                item.kind = ReportDrawItem::Box;
                item.rect.setHeight(e.rect.height() + p.grow);
                item.penWidth = e.penWidth;
                item.penColor = e.penColor;
                item.fill = e.fill;
                item.radius = e.radius;
                break;
            case ReportElement::Picture:
                item.kind = ReportDrawItem::Image;
                item.image = picture(level, e);
                item.keepAspect = e.fit == ReportElement::Fit::Keep;
                break;
            case ReportElement::Barcode: {
                const QString data = ReportValue::toText(e.value.evaluate(context));
                item.barcode = barcode(e.symbology, data, e.showText);
                if (item.barcode->isNull()) {
                    // A label must show that its barcode is missing, not print blank.
                    item.kind = ReportDrawItem::Text;
                    item.style = e.style;
                    item.style.color = Qt::red;
                    item.style.align = Qt::AlignHCenter;
                    item.style.wrap = true;
                    item.text = data.isEmpty() ? QString() : QStringLiteral("[barcode: %1]").arg(data);
                    const TextFit fit = fitText(item.text, item.style, item.rect.size(), false);
                    item.style = fit.style;
                    item.lines = fit.lines;
                } else {
                    item.kind = ReportDrawItem::Barcode;
                    if (!p.text.isEmpty()) {
                        // The bars above, the human-readable line fitted below them.
                        const double room = barcodeTextRoom(e);
                        item.rect.setHeight(e.rect.height() - room);
                        items.append(item);
                        item = ReportDrawItem();
                        item.kind = ReportDrawItem::Text;
                        item.rect = QRectF(e.rect.x() + bx, e.rect.bottom() - room + by + p.shift, e.rect.width(),
                                           p.fit.height);
                        item.text = p.text;
                        item.style = p.fit.style;
                        item.lines = p.fit.lines;
                    }
                }
                break;
            }
            case ReportElement::Subreport:
                continue;
            }
            items.append(item);
        }
        if (sheet && !sheetRow.cells.isEmpty()) {
            // A band's texts on different lines give spreadsheet rows of their own.
            std::stable_sort(sheetRow.cells.begin(), sheetRow.cells.end(),
                             [](const ReportSheetCell &a, const ReportSheetCell &b) { return a.y < b.y; });
            ReportSheetRow line;
            line.kind = section.kind;
            for (const ReportSheetCell &cell : std::as_const(sheetRow.cells)) {
                if (!line.cells.isEmpty() && cell.y - line.cells.first().y > 1.0) {
                    sheet->append(line);
                    line.cells.clear();
                }
                line.cells.append(cell);
            }
            sheet->append(line);
        }
    }

    std::shared_ptr<const ReportBarcode> barcode(int symbology, const QString &data, bool showText)
    {
        const QString key = QStringLiteral("%1|%2|").arg(symbology).arg(showText) + data;
        auto it = m_barcodes.constFind(key);
        if (it != m_barcodes.cend())
            return it.value();
        auto encoded = std::make_shared<const ReportBarcode>(ReportBarcode::encode(symbology, data, showText));
        m_barcodes.insert(key, encoded);
        return encoded;
    }

    QImage picture(Level &level, const ReportElement &e)
    {
        QString path;
        if (!e.file.isEmpty()) {
            path = ReportPaths::insideFolder(level.report->folder, e.file);
        } else {
            const QVariant value = e.value.evaluate(level.context);
            if (value.typeId() == QMetaType::QByteArray)
                return QImage::fromData(value.toByteArray());
            // A picture named by data must lie inside the image folder.
            path = ReportPaths::insideFolder(m_input.imageFolder, ReportValue::toText(value));
        }
        if (path.isEmpty())
            return {};
        auto it = m_pictures.constFind(path);
        if (it != m_pictures.cend())
            return it.value();
        QImage image(path);
        m_pictures.insert(path, image);
        return image;
    }

    // ------------------------------------------------------------ rows and groups

    void prepareGroups(Level &level)
    {
        const int groups = int(level.report->groups.size());
        const int n = level.rowCount;
        level.groupStart = QList<int>(groups, -1);
        level.groupEnd = QList<QList<int>>(groups, QList<int>(n, n));
        if (!groups)
            return;
        // A row starts a group of level g when the key of g or of an outer
        // group differs from the row before.
        QList<QList<bool>> starts(groups, QList<bool>(n, false));
        QList<QString> previous(groups);
        for (int row = 0; row < n; ++row) {
            level.context.row = level.context.rows ? row : -1;
            bool outerChanged = row == 0;
            for (int g = 0; g < groups; ++g) {
                const QString key = ReportValue::toText(level.report->groups.at(g).key.evaluate(level.context));
                const bool changed = outerChanged || key != previous[g];
                starts[g][row] = changed;
                previous[g] = key;
                outerChanged = changed;
            }
        }
        // groupEnd[g][row]: the first row after the group of level g that row belongs to.
        for (int g = 0; g < groups; ++g) {
            int end = n;
            for (int row = n - 1; row >= 0; --row) {
                level.groupEnd[g][row] = end;
                if (starts[g][row])
                    end = row;
            }
        }
        m_groupStarts.insert(&level, starts);
    }

    void closeGroups(Level &level, int fromLevel, int endRow)
    {
        for (int g = int(level.groupStart.size()) - 1; g >= fromLevel; --g) {
            const int start = level.groupStart.at(g);
            if (start < 0)
                continue;
            for (const ReportSection *s : level.report->sectionsOf(ReportSection::GroupFooter, g))
                placeBand(level, *s, endRow - 1, start, endRow);
            level.groupStart[g] = -1;
            if (level.report->groups.at(g).newPageAfter && level.depth == 0)
                m_pendingBreak = true;
        }
    }

    void prepare(Level &level)
    {
        // A template without data prints its detail once, without a row.
        const bool hasData = !level.report->data.procedure.isEmpty() || level.rows.has_value();
        level.rowCount = hasData ? (level.rows ? level.rows->rowCount() : 0) : 1;
        if (!hasData)
            level.context.rows = nullptr;
        prepareGroups(level);
    }

    void flow(Level &level)
    {
        const int n = level.rowCount;
        if (level.depth > 0)
            for (const ReportSection *s : level.report->sectionsOf(ReportSection::ReportHeader))
                placeBand(level, *s, n > 0 ? 0 : -1, 0, n);
        const int groups = int(level.report->groups.size());
        const auto starts = m_groupStarts.value(&level);
        const auto details = level.report->sectionsOf(ReportSection::Detail);
        for (int row = 0; row < n && m_error.isEmpty(); ++row) {
            int breakLevel = groups;
            for (int g = 0; g < groups; ++g)
                if (starts.at(g).at(row)) {
                    breakLevel = g;
                    break;
                }
            if (row > 0)
                closeGroups(level, breakLevel, row);
            for (int g = breakLevel; g < groups; ++g) {
                level.groupStart[g] = row;
                for (const ReportSection *s : level.report->sectionsOf(ReportSection::GroupHeader, g))
                    placeBand(level, *s, row, row, level.groupEnd.at(g).at(row));
            }
            const int begin = groups ? level.groupStart.last() : 0;
            const int end = groups ? level.groupEnd.last().at(begin) : n;
            for (const ReportSection *s : details)
                placeBand(level, *s, row, begin, end);
        }
        if (n > 0)
            closeGroups(level, 0, n);
        m_pendingBreak = false; // nothing after the last group needs a page of its own
        for (const ReportSection *s : level.report->sectionsOf(ReportSection::ReportFooter))
            placeBand(level, *s, n > 0 ? n - 1 : -1, 0, n);
        if (level.depth == 0)
            flushColumns();
    }

    void runSubreport(Level &parent, const ReportElement &e, double x, double y)
    {
        const auto sub = parent.report->subreports.value(e.file);
        if (!sub || !m_error.isEmpty())
            return;
        auto level = std::make_unique<Level>();
        level->report = sub.get();
        level->depth = parent.depth + 1;
        level->x = x;
        for (const ReportParameter &p : sub->parameters)
            level->parameters.insert(p.name.toLower(), p.convert(p.defaultValue));
        for (const ReportElement::Link &link : e.links) {
            const ReportParameter &p = sub->parameters.at(sub->parameterIndex(link.parameter));
            const QVariant value = link.value.evaluate(parent.context);
            level->parameters.insert(p.name.toLower(),
                                     p.type == ReportParameter::Text ? QVariant(ReportValue::toText(value)) : value);
        }
        if (!sub->data.procedure.isEmpty()) {
            QString message;
            level->rows = m_input.subreportRows ? m_input.subreportRows(*sub, level->parameters, &message) : std::nullopt;
            if (!level->rows) {
                fail(QStringLiteral("sub-report %1: %2").arg(e.file, message));
                return;
            }
        }
        level->bindFormulas(m_input.formulas);
        level->context.printTime = parent.context.printTime;
        checkColumns(*level);
        if (!m_error.isEmpty())
            return;
        prepare(*level);
        const int pageBefore = int(m_document.pages.size());
        const double yAfterBand = m_y;
        m_y = y;
        const Context parentContext = parent.context;
        flow(*level);
        parent.context = parentContext;
        if (m_document.pages.size() == pageBefore)
            m_y = std::max(m_y, yAfterBand);
        m_groupStarts.remove(level.get());
    }

    // ------------------------------------------------------------ the last pass

    void finish()
    {
        const int total = int(m_document.pages.size());
        const auto headers = m_main.report->sectionsOf(ReportSection::PageHeader);
        const auto footers = m_main.report->sectionsOf(ReportSection::PageFooter);
        for (int p = 0; p < total; ++p) {
            PageState &state = m_pages[p];
            Context &context = m_main.context;
            context.page = p + 1;
            context.pages = total;
            const bool rowsOnPage = state.firstRow >= 0;
            context.begin = rowsOnPage ? state.firstRow : 0;
            context.end = rowsOnPage ? state.lastRow + 1 : 0;
            QList<ReportDrawItem> decoration;
            double y = state.headerY;
            for (const ReportSection *s : headers) {
                context.row = rowsOnPage ? state.firstRow : state.rowAtStart;
                if (s->suppressIf.isEmpty() || !ReportValue::toBool(s->suppressIf.evaluate(context)))
                    emitElements(m_main, *s, planBand(m_main, *s), m_printable.left(), y, &decoration,
                                 p == 0 ? &m_pageHeaderSheet : nullptr);
                y += s->height;
            }
            y = m_bodyBottom;
            for (const ReportSection *s : footers) {
                context.row = rowsOnPage ? state.lastRow : state.rowAtStart;
                if (s->suppressIf.isEmpty() || !ReportValue::toBool(s->suppressIf.evaluate(context)))
                    emitElements(m_main, *s, planBand(m_main, *s), m_printable.left(), y, &decoration);
                y += s->height;
            }
            ReportPage &paperPage = m_document.pages[p];
            for (Deferred &d : state.deferred) {
                d.context.page = p + 1;
                d.context.pages = total;
                ReportDrawItem &item = paperPage.items[d.item];
                item.text = ReportValue::format(d.element->value.evaluate(d.context), fieldFormat(*d.element, d.context));
                const TextFit fit = fitText(item.text, d.element->style, item.rect.size(), false);
                item.style = fit.style;
                item.lines = fit.lines;
            }
            paperPage.items = decoration + paperPage.items;
            if (p == 0) {
                // The first page's header gives the spreadsheet its column titles.
                m_document.sheet = m_document.sheet.mid(0, m_sheetPageHeaderAt) + m_pageHeaderSheet
                                   + m_document.sheet.mid(m_sheetPageHeaderAt);
            }
            m_pageHeaderSheet.clear();
        }
    }

    const ReportLayoutInput &m_input;
    ReportDocument m_document;
    QList<PageState> m_pages;
    Level m_main;
    QRectF m_printable;
    double m_pageHeaderHeight = 0;
    double m_pageFooterHeight = 0;
    double m_bodyBottom = 0;
    double m_y = 0;
    bool m_pendingBreak = false;
    bool m_startingPage = false;
    int m_columns = 1;
    double m_columnWidth = 0;
    int m_columnIndex = 0;
    double m_rowTop = 0;
    double m_rowHeight = 0;
    int m_sheetPageHeaderAt = 0;
    QList<ReportSheetRow> m_pageHeaderSheet;
    QHash<const Level *, QList<QList<bool>>> m_groupStarts;
    QHash<QString, std::shared_ptr<const ReportBarcode>> m_barcodes;
    QHash<QString, QImage> m_pictures;
    QString m_error;
};

} // namespace

std::optional<ReportDocument> layoutReport(const ReportLayoutInput &input, QString *error)
{
    if (!input.report) {
        if (error)
            *error = QStringLiteral("no template");
        return std::nullopt;
    }
    Layouter layouter(input);
    QString message;
    auto document = layouter.run(&message);
    if (!document && error)
        *error = message;
    return document;
}

} // namespace wms
