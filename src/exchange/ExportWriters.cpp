/*
 * Turns result sets into delimited text files and xlsx workbooks. ExportCommon writes text
 * straight to its target, while both forms of ExportEXCEL describe their sheets first and leave
 * the writing to writeWorkbook, which alone talks to the workbook library. The interface form gets
 * its sheets from planWorkbook, which reads trailing control columns for row colours and for
 * splitting; the other form makes one plain sheet. Rows that arrive as JSON text must go through
 * expandExportRows before they reach a writer. Writers show a message and answer a negative number
 * on failure, so callers must test the sign.
 */
#include "exchange/ExportWriters.h"

#include "core/Executor.h"
#include "core/ErrorLog.h"
#include "core/Messages.h"
#include "core/ResultSet.h"
#include "core/Session.h"
#include "core/SpreadsheetText.h"
#include "core/WaitCursor.h"
#include "output/XlsxLibrary.h"
#include "session/SessionGlobals.h"

#include <QCoreApplication>
#include <QDate>
#include <QDateTime>
#include <QFile>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocale>
#include <QRegularExpression>
#include <QStringConverter>
#include <QTextStream>

namespace wms {

namespace {

void showWriteError(int number, const QString &text)
{
    titledBox(QString::number(number) + u'\n' + text, Msg::Critical | Msg::OkOnly);
}

// A type not listed, such as bool or a date, is not a number here; writeWorkbook gives dates their
// own branch and writes the rest as text.
bool isNumberType(int type)
{
    return type == QMetaType::Double || type == QMetaType::Float || type == QMetaType::Int
        || type == QMetaType::LongLong || type == QMetaType::UInt || type == QMetaType::ULongLong;
}

} // namespace

void setExportTextEncoding(QTextStream &out)
{
    // Must run before the first output, because the byte order mark goes at the start of the file.
    // -1 gives UTF-16 with that mark, -2 the system's encoding, and any other value Latin-1, which
    // cannot hold characters beyond its own 256.
    const int format = Globals().Export_Text_Format;
    if (format == -1) {
        out.setEncoding(QStringConverter::Utf16LE);
        out.setGenerateByteOrderMark(true);
    } else if (format == -2) {
        out.setEncoding(QStringConverter::System);
    } else {
        out.setEncoding(QStringConverter::Latin1);
    }
}

QString Quote_Export_Field(const QString &text)
{
    QString v = text;
    // Inner quotes are doubled so that a reader does not take them for the end of the field: 5"
    // pipe becomes "5"" pipe".
    v.replace(u'"', QStringLiteral("\"\""));
    return u'"' + v + u'"';
}

int ExportCommon(const ResultSet &rows, const QString &fileName, bool header, const QString &separator,
                 const QString &caption)
{
    QFile file(fileName);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        Write_Error_Log(QStringLiteral("ExportCommon : 5"), QString(), int(file.error()), file.errorString());
        showWriteError(int(file.error()), file.errorString() + u' ' + fileName);
        Write_Application_Log(QStringLiteral("ExportCommon"), caption);
        return -int(file.error());
    }
    WaitCursor wait;
    QTextStream out(&file);
    setExportTextEncoding(out);
    // The layout follows the last three characters of the name: TXT, TAB, or quoted fields for
    // anything else.
    const QString kind = fileName.right(3).toUpper();
    const QString sep = separator.isEmpty() ? QStringLiteral(",") : separator;
    const QStringList &columns = rows.columns();
    const bool single = columns.size() == 1;
    auto line = [&](const QStringList &values) {
        // A single column is written as it stands, without quotes or separator, so a procedure can
        // deliver finished lines of its own layout.
        if (single)
            return values.value(0);
        // Nothing is put between the values, so fixed column widths have to come from the data
        // itself.
        if (kind == u"TXT")
            return values.join(QString());
        // Each value is followed by a tab, the last one too: two values give two tabs.
        if (kind == u"TAB") {
            QString text;
            for (const QString &v : values)
                text += spreadsheetSafeText(v) + u'\t';
            return text;
        }
        QStringList quotedValues;
        for (const QString &v : values)
            quotedValues << Quote_Export_Field(spreadsheetSafeText(v));
        return quotedValues.join(sep);
    };
    // A single-column result gets no heading even when one is asked for, as its rows are finished
    // lines.
    if (header && !single) {
        QStringList titles;
        for (const QString &c : columns)
            titles << c;
        out << line(titles).toUpper() << "\r\n";
    }
    int written = 0;
    for (int r = 0; r < rows.rowCount(); ++r) {
        QStringList values;
        for (int c = 0; c < columns.size(); ++c)
            values << rows.text(r, c);
        out << line(values) << "\r\n";
        ++written;
    }
    // Flushed while the file is still open and checked after closing, so that a failure on the
    // last buffered text, such as a full disk, is noticed.
    out.flush();
    file.close();
    Write_Application_Log(QStringLiteral("ExportCommon"), caption);
    if (out.status() != QTextStream::Ok || file.error() != QFile::NoError) {
        Write_Error_Log(QStringLiteral("ExportCommon : 9"), QString(), int(file.error()), file.errorString());
        showWriteError(int(file.error()), file.errorString() + u' ' + fileName);
        QFile::remove(fileName);
        // The stream can fail while the file reports error 0. At least 1 is taken, since an answer
        // of 0 would read as success with no rows.
        return -qMax(1, int(file.error()));
    }
    return written;
}

std::optional<int> Parse_RGB_Text(const QString &text)
{
    // No value means "no colour" and differs from 0, which is black. "255, 0, 300" gives 0xFF00FF:
    // numbers above 255 are capped, while a negative number, a word or a wrong count of parts
    // gives no value.
    if (text.trimmed().isEmpty())
        return std::nullopt;
    const QStringList parts = text.split(u',');
    if (parts.size() != 3)
        return std::nullopt;
    int rgb[3] = {0, 0, 0};
    for (int i = 0; i < 3; ++i) {
        bool ok = false;
        const int v = parts[i].trimmed().toInt(&ok);
        if (!ok || v < 0)
            return std::nullopt;
        rgb[i] = qMin(v, 255);
    }
    return (rgb[0] << 16) | (rgb[1] << 8) | rgb[2];
}

namespace exchange {

QString workbookSheetName(const QString &value, const QStringList &taken)
{
    static const QRegularExpression invalid(QStringLiteral("[\\[\\]:*?/\\\\\\x00-\\x1f]"));
    // Excel allows 31 characters in a sheet name. Cutting at 25 leaves six for the counter, enough
    // up to " (999)".
    QString name = value.left(25);
    name.replace(invalid, QStringLiteral("_"));
    // Excel refuses a sheet name that begins or ends with an apostrophe.
    while (name.startsWith(u'\''))
        name.remove(0, 1);
    while (name.endsWith(u'\''))
        name.chop(1);
    if (name.trimmed().isEmpty())
        name = QStringLiteral("BLANK");
    // Excel treats names that differ only in case as the same, so the comparison ignores case too.
    auto isTaken = [&taken](const QString &n) {
        for (const QString &t : taken)
            if (t.compare(n, Qt::CaseInsensitive) == 0)
                return true;
        return false;
    };
    QString candidate = name;
    // Different values can end up alike: after "A/B" has become "A_B", the value "A:B" becomes
    // "A_B (2)".
    for (int n = 2; isTaken(candidate); ++n)
        candidate = name + QStringLiteral(" (%1)").arg(n);
    return candidate;
}

QList<WorkbookSheet> planWorkbook(const ResultSet &rows)
{
    QList<WorkbookSheet> sheets;
    const QStringList &columns = rows.columns();
    int dataColumns = int(columns.size());
    bool hasSplit = false;
    // The control columns are optional but must stand last, in the order BKGDCOLOR, GROUPSPLIT,
    // GROUPSEQ, because they are peeled off from the right. With A, B, BKGDCOLOR, GROUPSPLIT the
    // count goes from 4 to 3 to 2, leaving A and B as data.
    if (dataColumns > 0 && columns[dataColumns - 1].compare(u"GROUPSEQ", Qt::CaseInsensitive) == 0)
        --dataColumns;
    if (dataColumns > 0 && columns[dataColumns - 1].compare(u"GROUPSPLIT", Qt::CaseInsensitive) == 0) {
        hasSplit = true;
        --dataColumns;
    }
    if (dataColumns > 0 && columns[dataColumns - 1].compare(u"BKGDCOLOR", Qt::CaseInsensitive) == 0)
        --dataColumns;
    // True for any control column, not only BKGDCOLOR. rowColour then reads the first one after
    // the data, and a text such as "Y" simply parses to no colour.
    const bool coloured = dataColumns < columns.size();
    // The first row alone decides about splitting; GROUPSPLIT in later rows is not looked at.
    const bool split = hasSplit && rows.rowCount() > 0
        && rows.text(0, int(columns.indexOf(QRegularExpression(QStringLiteral("^GROUPSPLIT$"),
                                                                QRegularExpression::CaseInsensitiveOption))))
                   .trimmed()
               == u"Y";
    const QStringList heading = columns.mid(0, dataColumns);
    auto rowCells = [&](int r) {
        QVariantList cells;
        for (int c = 0; c < dataColumns; ++c)
            cells << rows.value(r, c);
        return cells;
    };
    auto rowColour = [&](int r) { return coloured ? Parse_RGB_Text(rows.text(r, dataColumns)) : std::nullopt; };
    if (split) {
        // Keyed by the raw value of the first column, not by the cleaned sheet name, so values
        // whose names collide keep separate sheets. Sheets appear in the order their values first
        // occur, and equal values need not be adjacent.
        QHash<QString, int> sheetOfValue;
        QStringList taken;
        for (int r = 0; r < rows.rowCount(); ++r) {
            const QString value = rows.text(r, 0);
            auto it = sheetOfValue.constFind(value);
            int index;
            if (it == sheetOfValue.constEnd()) {
                WorkbookSheet sheet;
                // OVERALL is reserved for the sheet of all rows, so a group with that value
                // becomes "OVERALL (2)".
                sheet.name = workbookSheetName(value, taken + QStringList{QStringLiteral("OVERALL")});
                sheet.heading = heading;
                taken << sheet.name;
                index = int(sheets.size());
                sheets.append(sheet);
                sheetOfValue.insert(value, index);
            } else {
                index = *it;
            }
            // Rows and colours grow together: writeWorkbook reads colours[r] for rows[r], so the
            // lists must stay equally long.
            sheets[index].rows.append(rowCells(r));
            sheets[index].colours.append(rowColour(r));
        }
    }
    // The sheet with all rows comes last, so the last row writeWorkbook answers covers the whole
    // result even when it is split.
    WorkbookSheet all;
    all.name = split ? QStringLiteral("OVERALL") : QStringLiteral("DATA");
    all.heading = heading;
    for (int r = 0; r < rows.rowCount(); ++r) {
        all.rows.append(rowCells(r));
        all.colours.append(rowColour(r));
    }
    sheets.append(all);
    return sheets;
}

ResultSet expandExportRows(const ResultSet &rows)
{
    // Only a lone export_row column is unpacked; other results pass through unchanged. Its first
    // row is a JSON array of column names and each later row an array of values: ["A","B"]
    // followed by [1,null] gives one row with A = 1 and B empty.
    if (rows.columnCount() != 1 || rows.columns().first().compare(u"export_row", Qt::CaseInsensitive) != 0
        || rows.rowCount() == 0)
        return rows;
    QStringList columns;
    for (const QJsonValue &v : QJsonDocument::fromJson(rows.text(0, 0).toUtf8()).array())
        columns << v.toString();
    ResultSet out(columns);
    for (int r = 1; r < rows.rowCount(); ++r) {
        const QJsonArray values = QJsonDocument::fromJson(rows.text(r, 0).toUtf8()).array();
        QVariantList row;
        for (int c = 0; c < columns.size(); ++c) {
            // Reading past the end of the array gives an undefined value, so a short row is filled
            // with empty cells. Values beyond the named columns are dropped.
            const QJsonValue v = values.at(c);
            if (v.isNull() || v.isUndefined())
                row << QVariant();
            else if (v.isDouble())
                row << v.toDouble();
            else if (v.isBool())
                row << (v.toBool() ? QStringLiteral("True") : QStringLiteral("False"));
            else if (v.isString())
                row << v.toString();
            else
                row << QString::fromUtf8(QJsonDocument(v.isArray() ? QJsonDocument(v.toArray())
                                                                   : QJsonDocument(v.toObject()))
                                             .toJson(QJsonDocument::Compact));
        }
        out.appendRow(row);
    }
    return out;
}

QString textExportLine(const ResultSet &rows, int row)
{
    QStringList fields;
    for (int c = 0; c < rows.columnCount(); ++c) {
        const QVariant v = rows.value(row, c);
        // A null leaves nothing between the commas, while an empty text still gets its quotes.
        // Null, 5 and AB give ,5,"AB".
        if (v.isNull())
            fields << QString();
        else if (v.typeId() == QMetaType::QString)
            fields << Quote_Export_Field(spreadsheetSafeText(v.toString()));
        else
            fields << rows.text(row, c);
    }
    return fields.join(u',');
}

QString workbookTitleLine()
{
    const QString product = QCoreApplication::applicationName().isEmpty() ? Program().App_Title
                                                                           : QCoreApplication::applicationName();
    return QStringLiteral("Generate from ") + product + QStringLiteral(" at ")
        + QLocale::system().toString(QDateTime::currentDateTime(), QLocale::ShortFormat) + QStringLiteral("\r By ")
        + signedOnUserId();
}

} // namespace exchange

namespace {

// Writes the sheets planned; the title line closes each sheet of the
// interface layout. Answers the last row of the last sheet (1-based), or a
// negative number after the message.
int writeWorkbook(const QList<exchange::WorkbookSheet> &sheets, const QString &path, bool titleLines)
{
    QString missing;
    const XlsxLibrary *xlsx = xlsxLibrary(&missing);
    if (!xlsx) {
        showWriteError(-1, missing);
        return -1;
    }
    // A reference to the session's setting: a blank one is filled with the default for later
    // exports as well. A text that cannot be parsed falls back to 0xB7DEE8, the same colour as
    // 183, 222, 232, and the setting stays as it is.
    QString &titleColour = Globals().Excel_Title_Color;
    if (titleColour.trimmed().isEmpty())
        titleColour = QStringLiteral("183, 222, 232");
    const int titleRgb = Parse_RGB_Text(titleColour).value_or(0xB7DEE8);
    // Made once per workbook, so all sheets carry the same time.
    const QString titleLine = exchange::workbookTitleLine();

    // Written under a working name, so that a failure leaves no file and
    // never spoils an older one.
    const QString working = path + QStringLiteral(".part");
    // Clears a working file that an interrupted run may have left behind.
    QFile::remove(working);
    const QByteArray encoded = QFile::encodeName(working);
    lxw_workbook *book = xlsx->workbook_new(encoded.constData());
    if (!book) {
        showWriteError(-1, QStringLiteral("Cannot create workbook ") + path);
        return -1;
    }
    WaitCursor wait;
    lxw_format *headingFormat = xlsx->workbook_add_format(book);
    xlsx->format_set_bold(headingFormat);
    xlsx->format_set_font_name(headingFormat, "Arial");
    xlsx->format_set_font_size(headingFormat, 9);
    xlsx->format_set_bg_color(headingFormat, lxw_color_t(titleRgb));
    lxw_format *titleFormat = xlsx->workbook_add_format(book);
    xlsx->format_set_text_wrap(titleFormat);
    QHash<qint64, lxw_format *> formats; // (colour + 1) * 2 + date
    auto formatOf = [&](std::optional<int> colour, bool date) -> lxw_format * {
        if (!colour && !date)
            return nullptr;
        // One format is shared by all cells of the same look instead of one for each cell. No
        // colour with a date gives key 1; colour 255 gives 512 plain and 513 as a date. The
        // formats belong to the workbook, which frees them when it is closed.
        const qint64 key = (qint64(colour.value_or(-1)) + 1) * 2 + (date ? 1 : 0);
        if (lxw_format *f = formats.value(key))
            return f;
        lxw_format *f = xlsx->workbook_add_format(book);
        if (colour)
            xlsx->format_set_bg_color(f, lxw_color_t(*colour));
        if (date)
            xlsx->format_set_num_format(f, "yyyy-mm-dd");
        formats.insert(key, f);
        return f;
    };
    int lastRow = 0;
    bool failed = false;
    for (const exchange::WorkbookSheet &s : sheets) {
        const QByteArray name = s.name.toUtf8();
        // A null name lets the library number the sheet itself; the plain ExportEXCEL form relies
        // on this.
        lxw_worksheet *sheet = xlsx->workbook_add_worksheet(book, s.name.isEmpty() ? nullptr : name.constData());
        if (!sheet) {
            // Leaves the loop but does not return, because workbook_close must still run to free
            // the workbook.
            failed = true;
            break;
        }
        QList<int> widths;
        for (int c = 0; c < s.heading.size(); ++c) {
            xlsx->worksheet_write_string(sheet, 0, lxw_col_t(c), s.heading[c].toUtf8().constData(), headingFormat);
            widths << int(s.heading[c].size());
        }
        // Without a heading the unsigned row starts at its highest value and the first ++row wraps
        // it to 0, so data begins on the top line. With a heading, data begins at index 1.
        lxw_row_t row = s.heading.isEmpty() ? lxw_row_t(-1) : 0;
        for (int r = 0; r < s.rows.size(); ++r) {
            ++row;
            const QVariantList &cells = s.rows[r];
            for (int c = 0; c < cells.size(); ++c) {
                const QVariant &v = cells[c];
                const int type = v.typeId();
                lxw_format *plain = formatOf(s.colours[r], false);
                // Null and empty text are treated alike. A blank cell is written only when it has
                // to carry the row's colour.
                if (v.isNull() || (type == QMetaType::QString && v.toString().isEmpty())) {
                    if (plain)
                        xlsx->worksheet_write_blank(sheet, row, lxw_col_t(c), plain);
                    continue;
                }
                QString shown;
                if (isNumberType(type)) {
                    xlsx->worksheet_write_number(sheet, row, lxw_col_t(c), v.toDouble(), plain);
                    shown = v.toString();
                } else if (type == QMetaType::QDate || type == QMetaType::QDateTime) {
                    // A plain date is taken at midnight. The cell keeps hours, minutes and seconds
                    // of a date with time, though its format shows the day alone.
                    const QDateTime when = type == QMetaType::QDate ? v.toDate().startOfDay() : v.toDateTime();
                    lxw_datetime dt{when.date().year(), when.date().month(), when.date().day(), when.time().hour(),
                                    when.time().minute(), double(when.time().second())};
                    xlsx->worksheet_write_datetime(sheet, row, lxw_col_t(c), &dt, formatOf(s.colours[r], true));
                    // Serves only to measure the width: the ten characters a date takes up on the
                    // sheet.
                    shown = QStringLiteral("yyyy-mm-dd");
                } else {
                    shown = v.toString();
                    xlsx->worksheet_write_string(sheet, row, lxw_col_t(c), shown.toUtf8().constData(), plain);
                }
                // Only columns with a heading have a width entry, so a sheet without headings
                // keeps the default widths.
                if (c < widths.size())
                    widths[c] = qMax(widths[c], int(shown.size()));
            }
        }
        // Widths are in characters, capped at 80 with 2 to spare: a longest text of 8 gives 10,
        // one of 300 gives 82.
        for (int c = 0; c < widths.size(); ++c)
            xlsx->worksheet_set_column(sheet, lxw_col_t(c), lxw_col_t(c), qMin(widths[c], 80) + 2, nullptr);
        // Leaves one empty row between the data and the title line.
        if (titleLines)
            xlsx->worksheet_write_string(sheet, row + 2, 0, titleLine.toUtf8().constData(), titleFormat);
        // Turns the zero-based index into a row number: a heading and three rows end at index 3
        // and give 4. The title line is not counted.
        lastRow = int(row) + 1;
    }
    // Closing is what writes the file to disk and frees the workbook with its sheets and formats,
    // so none of them may be used afterwards.
    const lxw_error result = xlsx->workbook_close(book);
    if (failed || result != LXW_NO_ERROR) {
        QFile::remove(working);
        const QString why = failed ? QStringLiteral("A sheet of the workbook cannot be made.")
                                   : QString::fromUtf8(xlsx->lxw_strerror(result));
        Write_Error_Log(QStringLiteral("ExportEXCEL : 9"), path, int(result), why);
        showWriteError(int(result), why + u' ' + path);
        // When a sheet could not be made, closing may still report 0; the answer has to be
        // negative all the same.
        return -qMax(1, int(result));
    }
    // QFile::rename does not replace an existing file, so the older one has to go first.
    QFile::remove(path);
    if (!QFile::rename(working, path)) {
        QFile::remove(working);
        showWriteError(-1, QStringLiteral("Cannot save workbook ") + path);
        return -1;
    }
    return lastRow;
}

} // namespace

int ExportEXCEL(const ResultSet &rows, QString &path)
{
    // Answers 0 after the message and leaves path and disk untouched.
    if (rows.rowCount() == 0) {
        Show_Message(QStringLiteral("There is no data to export."), QString(), Msg::Critical);
        return 0;
    }
    // The file is an xlsx workbook: its name says so.
    if (path.endsWith(QStringLiteral(".xls"), Qt::CaseInsensitive))
        path += path.endsWith(u's') ? u'x' : u'X';
    else if (!path.endsWith(QStringLiteral(".xlsx"), Qt::CaseInsensitive))
        path += QStringLiteral(".xlsx");
    // The answer is a row number that includes the heading, not a count of records: three rows
    // give 4.
    return writeWorkbook(exchange::planWorkbook(rows), path, true);
}

int ExportEXCEL(const ResultSet &rows, const QString &fileName, bool header, const QString &caption)
{
    // The sheet stays unnamed and the file name is used exactly as given, with no .xlsx added.
    // Empty rows are no error here: the file is still made and the answer is 0.
    exchange::WorkbookSheet sheet;
    if (header)
        for (const QString &c : rows.columns())
            sheet.heading << c.toUpper();
    for (int r = 0; r < rows.rowCount(); ++r) {
        QVariantList cells;
        for (int c = 0; c < rows.columnCount(); ++c)
            cells << rows.value(r, c);
        sheet.rows << cells;
        // One entry for each row, even without a colour, because writeWorkbook indexes this list
        // by row.
        sheet.colours << std::nullopt;
    }
    const int last = writeWorkbook({sheet}, fileName, false);
    if (last < 0)
        return last;
    Write_Application_Log(QStringLiteral("ExportEXCEL"), caption);
    // Counts the data rows without the heading, unlike the other form, which answers the last row
    // number.
    return int(sheet.rows.size());
}

} // namespace wms
