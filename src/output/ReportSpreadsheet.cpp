/*
 * Writes the rows a report layout has collected into a one-sheet workbook. The left edges of the
 * texts, given in mm, are first merged into column stops; each text then goes to the column of its
 * stop, as a date, a number or plain text. Column widths grow while the cells are written and are
 * set at the end, before workbook_close puts the file on disk. The workbook functions are called
 * through the table that xlsxLibrary returns, so that has to succeed first.
 */
#include "output/ReportSpreadsheet.h"

#include "output/ReportDocument.h"
#include "output/ReportExpression.h"
#include "output/XlsxLibrary.h"

#include "core/Decimal.h"
#include "core/Session.h"

#include <QDate>
#include <QDateTime>
#include <QFile>
#include <QHash>

#include <algorithm>
#include <cmath>

namespace wms {

namespace {

constexpr double kColumnTolerance = 1.5; // mm: texts this close share a column

// Numbers stay numbers in the sheet, except codes that only look like them:
// "000120" (pallet IDs, item codes) keeps its leading zeros as text.
bool writesAsNumber(const QVariant &value)
{
    // Decimal is a class of the program: its type id is known only at run time and cannot be a
    // case label below.
    if (value.metaType() == QMetaType::fromType<Decimal>())
        return true;
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Float:
        return true;
    case QMetaType::QString: {
        const QString text = value.toString().trimmed();
        if (!ReportValue::isNumber(text))
            return false;
        const QString digits = text.startsWith(u'-') ? text.mid(1) : text;
        // "0.5" and "0" stay numbers, while "007" and "-007" become text.
        if (digits.size() > 1 && digits.at(0) == u'0' && digits.at(1) != u'.')
            return false;
        int digitCount = 0;
        for (const QChar c : digits)
            digitCount += c.isDigit();
        // A spreadsheet number is a double, exact to 15 digits, so a longer code would come out
        // changed. A text such as "1E5" is kept from turning into 100000.
        return digitCount <= 15 && !digits.contains(u'e', Qt::CaseInsensitive);
    }
    default:
        return false;
    }
}

// A Qt date format as the spreadsheet writes it ("dd/MM/yyyy" -> "dd/mm/yyyy").
QByteArray sheetDateFormat(const QString &qtFormat, bool withTime)
{
    QString format = qtFormat.isEmpty() ? ShownDateFormat : qtFormat;
    // The longer patterns go first: replacing "MM" at once would turn "MMM" into "mmM".
    format.replace(QLatin1String("MMMM"), QLatin1String("mmmm"));
    format.replace(QLatin1String("MMM"), QLatin1String("mmm"));
    format.replace(QLatin1String("MM"), QLatin1String("mm"));
    format.replace(QLatin1String("HH"), QLatin1String("hh"));
    // Checked after "HH" has become "hh", so one test finds both. A plain "dd/MM/yyyy" with a time
    // ends as "dd/mm/yyyy hh:mm:ss".
    if (withTime && !format.contains(QLatin1String("hh")))
        format += QLatin1String(" hh:mm:ss");
    return format.toUtf8();
}

// Spreadsheet programs refuse these characters in a sheet name and names over 31 characters:
// "Stock: A/B" becomes "Stock_ A_B".
QString sheetName(const QString &title)
{
    QString name = title.isEmpty() ? QStringLiteral("Report") : title;
    for (QChar &c : name)
        if (QStringLiteral("[]:*?/\\").contains(c))
            c = u'_';
    return name.left(31);
}

} // namespace

// Returns false with error set on failure; error must not be null, as messages are written through
// it.
bool writeReportSpreadsheet(const ReportDocument &document, const QString &path, QString *error)
{
    // Column stops: the left edges the texts of every band line up on.
    QList<double> edges;
    for (const ReportSheetRow &row : document.sheet)
        for (const ReportSheetCell &cell : row.cells)
            edges << cell.x;
    std::sort(edges.begin(), edges.end());
    QList<double> stops;
    // Compared with the last stop, not the previous edge, so a chain of close edges cannot drift
    // into one column: 10, 11 and 12 give the stops 10 and 12.
    for (double x : edges)
        if (stops.isEmpty() || x - stops.last() > kColumnTolerance)
            stops << x;
    // Text-free reports still get one column.
    if (stops.isEmpty())
        stops << 0;
    // Takes the last stop at most 0.75 mm to the right of x. With stops 10 and 12, a text at 11
    // goes to column 0 and one at 11.4 to column 1.
    auto columnOf = [&stops](double x) {
        int column = 0;
        for (int i = 0; i < stops.size(); ++i)
            if (stops.at(i) <= x + kColumnTolerance / 2)
                column = i;
        return column;
    };

    const XlsxLibrary *xlsx = xlsxLibrary(error);
    if (!xlsx)
        return false;
    const QByteArray fileName = QFile::encodeName(path);
    lxw_workbook *workbook = xlsx->workbook_new(fileName.constData());
    if (!workbook) {
        *error = QStringLiteral("cannot create %1").arg(path);
        return false;
    }
    const QByteArray name = sheetName(document.title).toUtf8();
    lxw_worksheet *sheet = xlsx->workbook_add_worksheet(workbook, name.constData());
    lxw_format *bold = xlsx->workbook_add_format(workbook);
    xlsx->format_set_bold(bold);
    QHash<QByteArray, lxw_format *> formats;
    // Makes one format for each pair of pattern and boldness and reuses it for later cells. The
    // workbook owns the formats and frees them when it closes.
    auto numberFormat = [&](const QByteArray &pattern, bool isBold) -> lxw_format * {
        const QByteArray key = pattern + (isBold ? "|b" : "|");
        if (lxw_format *f = formats.value(key))
            return f;
        lxw_format *f = xlsx->workbook_add_format(workbook);
        if (!pattern.isEmpty())
            xlsx->format_set_num_format(f, pattern.constData());
        if (isBold)
            xlsx->format_set_bold(f);
        formats.insert(key, f);
        return f;
    };

    QList<double> widths(stops.size(), 0); // characters
    // A column starts as wide as its gap on paper, at 1.9 mm a character: stops 10 and 48 give 20.
    // The last column has no right neighbour and starts at 0.
    for (int c = 0; c + 1 < stops.size(); ++c)
        widths[c] = (stops.at(c + 1) - stops.at(c)) / 1.9;

    lxw_row_t r = 0;
    for (const ReportSheetRow &row : document.sheet) {
        // The hash has no fixed order, which does no harm because each cell is written by its
        // column number.
        QHash<int, QList<const ReportSheetCell *>> byColumn;
        for (const ReportSheetCell &cell : row.cells)
            byColumn[columnOf(cell.x)] << &cell;
        for (auto it = byColumn.cbegin(); it != byColumn.cend(); ++it) {
            const auto column = lxw_col_t(it.key());
            const QList<const ReportSheetCell *> &cells = it.value();
            const ReportSheetCell &first = *cells.first();
            // Only a value alone in its column keeps its type; several texts that share one are
            // joined with spaces below.
            if (cells.size() == 1 && !first.text.isEmpty() && ReportValue::isDate(first.value)) {
                const QDateTime dt = first.value.toDateTime();
                lxw_datetime when{dt.date().year(), dt.date().month(), dt.date().day(),
                                  dt.time().hour(), dt.time().minute(), double(dt.time().second())};
                // A time of midnight counts as a date without time.
                const bool withTime = first.value.typeId() == QMetaType::QDateTime && dt.time() != QTime(0, 0);
                xlsx->worksheet_write_datetime(sheet, r, column, &when,
                                         numberFormat(sheetDateFormat(first.format, withTime), first.bold));
                widths[column] = std::max(widths[column], double(first.text.size()) + 1);
            } else if (cells.size() == 1 && !first.text.isEmpty() && writesAsNumber(first.value)) {
                xlsx->worksheet_write_number(sheet, r, column, ReportValue::toNumber(first.value),
                                       numberFormat(first.format.toUtf8(), first.bold));
                widths[column] = std::max(widths[column], double(first.text.size()) + 1);
            } else {
                QStringList texts;
                bool isBold = false;
                for (const ReportSheetCell *cell : cells) {
                    if (!cell->text.isEmpty())
                        texts << cell->text;
                    isBold = isBold || cell->bold;
                }
                if (texts.isEmpty())
                    continue;
                const QByteArray text = texts.join(u' ').toUtf8();
                xlsx->worksheet_write_string(sheet, r, column, text.constData(), isBold ? bold : nullptr);
                // Texts of other bands, such as a long title, do not widen the column.
                if (row.kind == ReportSection::Detail || row.kind == ReportSection::PageHeader)
                    widths[column] = std::max(widths[column], double(texts.join(u' ').size()) + 1);
            }
        }
        // Counts rows without texts too, so they stay as blank lines in the sheet.
        ++r;
    }
    for (int c = 0; c < widths.size(); ++c)
        xlsx->worksheet_set_column(sheet, lxw_col_t(c), lxw_col_t(c), std::clamp(widths.at(c), 4.0, 80.0), nullptr);

    // Writes the file and frees the workbook with its sheet and formats, also on failure; none of
    // these pointers may be used afterwards.
    const lxw_error status = xlsx->workbook_close(workbook);
    if (status != LXW_NO_ERROR) {
        *error = QString::fromUtf8(xlsx->lxw_strerror(status));
        return false;
    }
    return true;
}

} // namespace wms
