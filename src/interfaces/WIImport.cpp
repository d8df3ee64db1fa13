/*
 * Feeds the rows of a CSV file, a workbook or a fixed-width text file one by one to a database
 * procedure. Headings or layout names are matched to the procedure's arguments, a row becomes a
 * list of values in argument order, and callRow sends it. If the source has result columns, a copy
 * of the sent rows with these filled in goes to the result folder. The source is then cut down to
 * the rows not sent, or removed once its results are kept; without result columns a fully sent
 * source stays where it is.
 */
#include "interfaces/WIImport.h"

#include "core/Executor.h"
#include "core/SpreadsheetText.h"
#include "core/SqlValue.h"
#include "core/TypeCodes.h"
#include "exchange/ExportWriters.h"
#include "exchange/SpreadsheetReader.h"
#include "output/XlsxLibrary.h"
#include "session/SessionGlobals.h"

#include <algorithm>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QSaveFile>
#include <QTextStream>

#include <cmath>

namespace wms::interfaces {

namespace {

// Just the space counts as blank. A tab does not, so a line holding nothing but a tab is still
// taken as a row.
bool isBlank(QChar c)
{
    return c == u' ';
}

QString trimBlanks(const QString &text)
{
    // Narrows a half-open range from both ends. A text of blanks ends with from equal to to and
    // gives an empty text.
    qsizetype from = 0;
    qsizetype to = text.size();
    while (from < to && isBlank(text.at(from)))
        ++from;
    while (to > from && isBlank(text.at(to - 1)))
        --to;
    return text.mid(from, to - from);
}

// A number read from the beginning of a text (leading blanks allowed; a text
// that does not begin with a number reads as 0), rounded half to even.
int leadingWholeNumber(const QString &text)
{
    qsizetype i = 0;
    while (i < text.size() && isBlank(text.at(i)))
        ++i;
    const qsizetype begin = i;
    if (i < text.size() && (text.at(i) == u'-' || text.at(i) == u'+'))
        ++i;
    // The test below 128 keeps to the digits 0 to 9, as isDigit also accepts digits of other
    // scripts.
    while (i < text.size() && text.at(i).isDigit() && text.at(i).unicode() < 128)
        ++i;
    if (i < text.size() && text.at(i) == u'.') {
        ++i;
        while (i < text.size() && text.at(i).isDigit() && text.at(i).unicode() < 128)
            ++i;
    }
    bool ok = false;
    const double value = text.mid(begin, i - begin).toDouble(&ok);
    // A text such as "abc" or "." gives no number and counts as 0, as does a value beyond a
    // million, which also keeps the conversion to int in range. A start or width of 0 makes the
    // fixed-field functions leave the field alone.
    if (!ok || !std::isfinite(value) || std::fabs(value) > 1e6)
        return 0;
    // Halves go to the even neighbour in the default rounding mode: "2.5" gives 2 and "3.5" gives
    // 4.
    return int(std::nearbyint(value));
}

// The lines of a text file as read (line ends removed); false when it cannot be read.
bool readLines(const QString &path, QStringList *lines, QString *error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        *error = QStringLiteral("The file %1 cannot be read: %2").arg(path, file.errorString());
        return false;
    }
    QTextStream in(&file);
    while (!in.atEnd())
        *lines << in.readLine();
    return true;
}

// The result file, opened for appending; every line ends with CR LF and is
// flushed at once, so that the lines written stand whatever happens next.
class ResultFile
{
public:
    bool open(const QString &path, QString *error)
    {
        m_file.setFileName(path);
        // Append mode adds to a file that already has this name instead of emptying it.
        if (!m_file.open(QIODevice::WriteOnly | QIODevice::Append)) {
            *error = QStringLiteral("The result file %1 cannot be written: %2").arg(path, m_file.errorString());
            return false;
        }
        m_out.setDevice(&m_file);
        setExportTextEncoding(m_out);
        return true;
    }
    bool write(const QString &line, QString *error)
    {
        m_out << line << "\r\n";
        // Without the flush a full disk would show up some rows later, and the import would go on
        // sending rows whose results are lost.
        m_out.flush();
        if (m_out.status() != QTextStream::Ok || m_file.error() != QFile::NoError) {
            *error = QStringLiteral("The result file %1 cannot be written: %2").arg(m_file.fileName(), m_file.errorString());
            return false;
        }
        return true;
    }
    bool close(QString *error)
    {
        // The stream has a buffer of its own, which must reach the file before the file is closed.
        m_out.flush();
        m_file.close();
        if (m_file.error() != QFile::NoError) {
            *error = QStringLiteral("The result file %1 cannot be written: %2").arg(m_file.fileName(), m_file.errorString());
            return false;
        }
        return true;
    }

private:
    // Declared before the stream on purpose: members are destroyed in reverse order, so the stream
    // goes first, while its device still exists.
    QFile m_file;
    QTextStream m_out;
};

bool removeSource(const QString &path, QString *error)
{
    // Adds write permission for the owner first, as a file marked read-only cannot be removed on
    // Windows.
    QFile::setPermissions(path, QFile::permissions(path) | QFileDevice::WriteOwner);
    if (!QFile::remove(path)) {
        *error = QStringLiteral("The file %1 could not be removed after its import.").arg(path);
        return false;
    }
    return true;
}

// Replaces a text source by the lines still to run.
bool keepUnsentLines(const QString &path, const QStringList &lines, QString *error)
{
    QFile::setPermissions(path, QFile::permissions(path) | QFileDevice::WriteOwner);
    // QSaveFile writes to a temporary file and replaces the source at commit, so a failure on the
    // way leaves the old source whole.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        *error = QStringLiteral("The rows not sent could not be kept in %1: %2").arg(path, file.errorString());
        return false;
    }
    QTextStream out(&file);
    // Matches the encoding readLines takes by default, so that the kept lines read back the same
    // in the next run.
    out.setEncoding(QStringConverter::Utf8);
    for (const QString &line : lines)
        out << line << "\r\n";
    out.flush();
    if (!file.commit()) {
        *error = QStringLiteral("The rows not sent could not be kept in %1: %2").arg(path, file.errorString());
        return false;
    }
    return true;
}

// A workbook of one sheet "DATA" holding the rows given.
// The end of a text run: the result file closed; the lines not sent (blank
// ones aside) kept in the source after its header once anything was sent, or
// the source removed when every row stands in the results.
void finishTextRun(const QString &path, const QStringList &lines, int next, const QStringList &header,
                   ResultFile *resultFile, bool writeFailed, ImportOutcome &outcome)
{
    // A result file that fails on closing counts as a failed write, which keeps the source from
    // being removed below.
    if (resultFile && !resultFile->close(&outcome.error))
        writeFailed = true;
    QStringList unsent;
    // next is the index of the first line not sent, so the rows already sent drop out of the
    // source and a second run does not repeat them.
    for (int i = next; i < lines.size(); ++i)
        if (!trimBlanks(lines[i]).isEmpty())
            unsent << lines[i];
    outcome.unsent = int(unsent.size());
    if (outcome.unsent > 0) {
        if (outcome.sent > 0)
            keepUnsentLines(path, header + unsent, &outcome.error);
    } else if (resultFile && !writeFailed) {
        // Reached with no lines left over. Without a result file, or with one that failed, the
        // source stays, being the one record of its rows.
        removeSource(path, &outcome.error);
    }
}

// Writes the rows to a sheet called DATA, the name Import_EXCEL looks for, so a workbook of unsent
// rows can be imported again. It is built under a second name ending in .part, so a failure while
// building leaves an existing workbook at the path untouched.
bool writeWorkbook(const QString &path, const QList<QVariantList> &rows, QString *error)
{
    const XlsxLibrary *xlsx = xlsxLibrary(error);
    if (!xlsx)
        return false;
    const QString temporary = path + QStringLiteral(".part");
    lxw_workbook *book = xlsx->workbook_new(QFile::encodeName(temporary).constData());
    if (!book) {
        *error = QStringLiteral("Cannot create workbook ") + path;
        return false;
    }
    lxw_worksheet *sheet = xlsx->workbook_add_worksheet(book, "DATA");
    lxw_format *dateFormat = xlsx->workbook_add_format(book);
    xlsx->format_set_num_format(dateFormat, "yyyy-mm-dd");
    lxw_format *momentFormat = xlsx->workbook_add_format(book);
    xlsx->format_set_num_format(momentFormat, "yyyy-mm-dd hh:mm:ss");
    for (int r = 0; r < rows.size(); ++r) {
        for (int c = 0; c < rows[r].size(); ++c) {
            const QVariant &cell = rows[r][c];
            const auto row = lxw_row_t(r);
            const auto col = lxw_col_t(c);
            // Numbers and dates keep their type, so a sheet written back here holds them as
            // before. An invalid value leaves its cell empty, and other types go out as text.
            switch (cell.typeId()) {
            case QMetaType::UnknownType:
                break;
            case QMetaType::Double:
            case QMetaType::Int:
            case QMetaType::LongLong:
                xlsx->worksheet_write_number(sheet, row, col, cell.toDouble(), nullptr);
                break;
            case QMetaType::QDate: {
                const QDate d = cell.toDate();
                lxw_datetime when{d.year(), d.month(), d.day(), 0, 0, 0};
                xlsx->worksheet_write_datetime(sheet, row, col, &when, dateFormat);
                break;
            }
            case QMetaType::QDateTime: {
                const QDateTime m = cell.toDateTime();
                lxw_datetime when{m.date().year(), m.date().month(), m.date().day(),
                                  m.time().hour(), m.time().minute(), double(m.time().second())};
                xlsx->worksheet_write_datetime(sheet, row, col, &when, momentFormat);
                break;
            }
            default:
                xlsx->worksheet_write_string(sheet, row, col, exchange::spreadsheetCellText(cell).toUtf8().constData(),
                                             nullptr);
            }
        }
    }
    // The library assembles the file here, so errors such as a full disk appear now and not while
    // the cells are written.
    const lxw_error result = xlsx->workbook_close(book);
    if (result != LXW_NO_ERROR) {
        QFile::remove(temporary);
        *error = QString::fromUtf8(xlsx->lxw_strerror(result)) + u' ' + path;
        return false;
    }
    // QFile::rename does not overwrite, so the old file has to go first. When the target is the
    // source itself, this is where the source is replaced.
    QFile::remove(path);
    if (!QFile::rename(temporary, path)) {
        QFile::remove(temporary);
        *error = QStringLiteral("Cannot write workbook ") + path;
        return false;
    }
    return true;
}

} // namespace

// Cuts one field from a CSV line. position counts from 1 and is moved past the field's comma;
// endPosition gets the place of that comma, or length + 1 when the line ends first. Past the end
// it returns an empty text and sets endPosition to 0, so a caller may ask for more fields than the
// line has.
QString Next_CSV_Field(int &position, int &endPosition, const QString &line)
{
    const int length = int(line.size());
    endPosition = 0;
    if (position > length)
        return {};
    if (position < 1)
        position = 1;
    // Blanks before a field do not count, so a quote after them still opens a quoted field.
    while (position <= length && isBlank(line.at(position - 1)))
        ++position;
    if (position > length)
        return {};
    QString field;
    const QChar first = line.at(position - 1);
    if (first == u'"') {
        int i = position + 1;
        bool closed = false;
        while (i <= length) {
            if (line.at(i - 1) == u'"') {
                // Two quotes in a row stand for one within the field and do not close it. Both are
                // kept for now and made one at the end. In "a""b",c the closing quote is the 6th
                // character, the comma the 7th, so the field is a"b and position becomes 8.
                if (i + 1 <= length && line.at(i) == u'"') {
                    field += QStringLiteral("\"\"");
                    i += 2;
                    continue;
                }
                closed = true;
                break;
            }
            field += line.at(i - 1);
            ++i;
        }
        if (!closed) {
            // A quote that is not closed takes in the rest of the line, commas included.
            endPosition = length + 1;
        } else {
            // Characters between the closing quote and the next comma are dropped.
            const qsizetype comma = line.indexOf(u',', i); // from the character after the closing quote
            endPosition = comma < 0 ? length + 1 : int(comma) + 1;
        }
    } else if (first == u',') {
        // The field is empty, and the comma found here is its own end.
        endPosition = position;
    } else {
        const qsizetype comma = line.indexOf(u',', position - 1);
        if (comma < 0) {
            field = line.mid(position - 1);
            endPosition = length + 1;
        } else {
            field = line.mid(position - 1, comma - (position - 1));
            endPosition = int(comma) + 1;
        }
        // Just unquoted fields are trimmed; blanks inside quotes belong to the value.
        field = trimBlanks(field);
    }
    position = endPosition + 1;
    // Runs for unquoted fields too, so a""b without quotes around it also becomes a"b.
    field.replace(QStringLiteral("\"\""), QStringLiteral("\""));
    return field;
}

// Used for the header. A comma at the very end adds no further field: "a,b," gives a and b,
// because position is then 5 and the line has 4 characters.
QStringList splitCsvLine(const QString &line)
{
    QStringList fields;
    int position = 1;
    int end = 0;
    while (position <= line.size())
        fields << Next_CSV_Field(position, end, line);
    return fields;
}

// Writes a field so that Next_CSV_Field can read it back. Quoting comes after spreadsheetSafeText,
// so it covers the text as it will stand in the file.
QString csvResultField(const QString &typed)
{
    const QString field = spreadsheetSafeText(typed);
    // Inner quotes are doubled and the whole is put in quotes: 5" pipe becomes "5"" pipe". This
    // form covers commas as well, so the next test is for fields without quotes.
    if (field.contains(u'"'))
        return u'"' + QString(field).replace(QStringLiteral("\""), QStringLiteral("\"\"")) + u'"';
    if (field.contains(u','))
        return u'"' + field + u'"';
    if (field == QLatin1String("NULL"))
        return {};
    return field;
}

// Takes apart a layout entry of the form name=start,width: "lot=5,10" gives the name lot, start 5
// and width 10. Without an equals sign it returns false and leaves the element untouched.
bool parseFixedElement(const QString &refName, FixedElement *element)
{
    const qsizetype eq = refName.indexOf(u'=');
    if (eq < 0)
        return false;
    element->name = refName.left(eq);
    // Anything from a second equals sign on is dropped.
    const QString definition = refName.mid(eq + 1).section(u'=', 0, 0);
    const QStringList parts = definition.split(u',');
    element->start = leadingWholeNumber(parts.value(0));
    // A missing width reads as an empty text and so becomes 0; cutFixedField then gives an empty
    // value for the element.
    element->width = leadingWholeNumber(parts.value(1));
    return true;
}

// start counts from 1. From "ABC  123", start 4 and width 5 take "  123", which is trimmed to 123.
// A line that ends before the field gives an empty text, and one that ends within it gives what is
// there.
QString cutFixedField(const QString &line, int start, int width)
{
    if (start < 1 || width < 1 || start > line.size())
        return {};
    return trimBlanks(line.mid(start - 1, width));
}

// Takes the line by value and returns the changed copy. With "AB", start 5, width 3 and the value
// OK, the line is padded to 7 characters and OK goes into places 5 and 6.
QString placeFixedField(QString line, int start, int width, const QString &value)
{
    if (start < 1 || width < 1)
        return line;
    const int end = start - 1 + width;
    if (line.size() < end)
        line += QString(end - line.size(), u' ');
    // A value longer than the field is cut, so it cannot run into the next one. Callers that must
    // not lose characters pass a larger width.
    const QString part = value.left(width);
    line.replace(start - 1, part.size(), part);
    return line;
}

// Tells the columns that receive results from those that carry data. Case and outer blanks do not
// matter; a name that is not one of the three counts as data.
ResultColumn resultColumnOf(const QString &header)
{
    const QString h = header.trimmed().toUpper();
    if (h == QLatin1String("WI_SQLSTATUS"))
        return ResultColumn::Status;
    if (h == QLatin1String("WI_SQLMSG"))
        return ResultColumn::Message;
    if (h == QLatin1String("WI_SQLMSG_OK"))
        return ResultColumn::MessageOk;
    return ResultColumn::None;
}

// Gives the text for one result column. The time is passed in, so that a caller can use the same
// moment for the whole row.
QString resultText(ResultColumn column, const RowResult &result, const QDateTime &now)
{
    switch (column) {
    case ResultColumn::Status:
        return QString::number(result.status);
    case ResultColumn::Message: {
        const QLocale locale;
        // The user's own short date and time, then OK or the refusal: the text of a successful row
        // is left for the MessageOk column.
        return locale.toString(now.date(), QLocale::ShortFormat) + u' ' + locale.toString(now.time(), QLocale::ShortFormat)
               + QStringLiteral(" : ") + (result.done() ? QStringLiteral("OK") : result.message);
    }
    case ResultColumn::MessageOk:
        return result.done() ? result.message : QString();
    case ResultColumn::None:
        break;
    }
    return {};
}

// Finds the argument for a heading: " Client " is looked for as p_client. Only the heading is
// lowered, so argument names must be in lower case to match. A result of -1 means that the column
// is not sent.
int bindHeader(const QStringList &argumentNames, const QString &header)
{
    const QString wanted = QStringLiteral("p_") + header.trimmed().toLower();
    for (int i = 0; i < argumentNames.size(); ++i)
        if (argumentNames.at(i) == wanted)
            return i;
    return -1;
}

// Builds the call with one value per argument, in the order of the list. It keeps NULL and empty
// text apart: an argument without a column goes as NULL, while an empty CSV field goes as an empty
// text.
QString importCallText(const QString &procedure, const QStringList &arguments, const QVariantList &values,
                       const QString &userId)
{
    Procedure_Call_Text call(procedure);
    for (int i = 0; i < arguments.size(); ++i) {
        // The signed-on user goes in here whatever the file says, so a column of that name cannot
        // set another user.
        if (arguments.at(i) == QLatin1String("p_maker")) {
            call.arg(userId, TypeCode::C);
            continue;
        }
        const QVariant value = values.value(i);
        if (!value.isValid() || value.isNull())
            call.literal(QStringLiteral("NULL"));
        else if (value.toString().isEmpty())
            call.literal(QStringLiteral(" N''"));
        else
            call.arg(value.toString(), TypeCode::C);
    }
    return call.text();
}

// One invalid value per argument, so that a position from bindHeader can be used as an index at
// once; those not filled become NULL in importCallText.
QVariantList WIImportRun::emptyValues() const
{
    QVariantList values;
    values.reserve(arguments.size());
    for (int i = 0; i < arguments.size(); ++i)
        values << QVariant();
    return values;
}

RowResult WIImportRun::callRow(const QVariantList &values)
{
    // When sendRow is set it takes the place of the database call, and procedure and userId are
    // not used.
    if (sendRow)
        return sendRow(values);
    const Result_Protocol answer = Result_Protocol::of(ExecuteSQL(importCallText(procedure, arguments, values, userId)));
    // A missing answer becomes a refused row with status -1 and a text, so the run goes on and the
    // row still gets its results.
    if (!answer.answered)
        return {-1, QStringLiteral("No answer from %1: the call failed (see the error log).").arg(procedure)};
    return {answer.SQLstatus, answer.sqlmsg};
}

// Adds the time to the whole file name: stock.csv sent on 5 March 2024 at 14:07:09 gives
// stock.csv_20240305_140709, with the suffix after it if there is one.
QString WIImportRun::resultPath(const QString &source, const QDateTime &now, const QString &suffix) const
{
    // The source's own file name only: nothing of it can leave the result folder.
    const QString name = QFileInfo(source).fileName() + u'_' + now.toString(QStringLiteral("yyyyMMdd_HHmmss")) + suffix;
    return QDir(resultFolder).filePath(name);
}

// Reads the whole file first, then sends line by line and writes the result of a row before
// sending the next. Problems found before the first row return early, with the source as it was.
ImportOutcome WIImportRun::Import_CSV(const QString &path)
{
    ImportOutcome outcome;
    QStringList lines;
    if (!readLines(path, &lines, &outcome.error))
        return outcome;
    if (lines.isEmpty()) {
        outcome.error = QStringLiteral("The file %1 has no header line.").arg(path);
        return outcome;
    }
    const QString headerLine = lines.first();
    const QStringList headers = splitCsvLine(headerLine);
    const int h = int(headers.size());
    QList<int> positions;
    QList<ResultColumn> results;
    bool hasResults = false;
    for (const QString &header : headers) {
        const ResultColumn r = resultColumnOf(header);
        results << r;
        // A result column is not bound to an argument: it is filled in here, and what the source
        // holds in it is not sent.
        positions << (r == ResultColumn::None ? bindHeader(arguments, header) : -1);
        hasResults = hasResults || r != ResultColumn::None;
    }
    int total = 0;
    // Counts the lines that will be sent, for the progress display; blank ones are skipped here as
    // in the loop below.
    for (int i = 1; i < lines.size(); ++i)
        if (!trimBlanks(lines[i]).isEmpty())
            ++total;

    ResultFile resultFile;
    if (hasResults) {
        outcome.resultFile = resultPath(path, now());
        if (!resultFile.open(outcome.resultFile, &outcome.error))
            return outcome;
        // The header goes over unchanged, so the results have the same columns as the source.
        if (!resultFile.write(headerLine, &outcome.error)) {
            resultFile.close(&outcome.error);
            return outcome;
        }
    }
    // Marks that the run got past its checks, with the result file open if one is needed; the
    // returns above come before it.
    outcome.ran = true;
    int next = 1;
    bool writeFailed = false;
    for (; next < lines.size(); ++next) {
        const QString &line = lines[next];
        if (trimBlanks(line).isEmpty())
            continue;
        QStringList fields;
        int position = 1;
        int end = 0;
        // Takes as many fields as the header has. With four headings the line "a,b" gives a, b and
        // two empty texts, and fields beyond the header are left out.
        for (int f = 0; f < h; ++f)
            fields << Next_CSV_Field(position, end, line);
        QVariantList values = emptyValues();
        for (int f = 0; f < h; ++f)
            if (positions[f] >= 0)
                values[positions[f]] = fields[f]; // text, an empty field as an empty text
        const RowResult result = callRow(values);
        ++outcome.sent;
        result.done() ? ++outcome.done : ++outcome.refused;
        if (progress)
            progress(outcome.sent, total);
        if (hasResults) {
            const QDateTime at = now();
            QStringList written;
            // Data columns are written back as they were read, result columns get the new text in
            // place of the old.
            for (int f = 0; f < h; ++f)
                written << csvResultField(results[f] == ResultColumn::None ? fields[f] : resultText(results[f], result, at));
            if (!resultFile.write(written.join(u','), &outcome.error)) {
                writeFailed = true; // this row was sent; later rows are not
                outcome.stopped = true;
                ++next;
                break;
            }
        }
        // Asked after the row has been sent and recorded, so a stop does not leave a row without
        // its result.
        if (stop()) {
            outcome.stopped = true;
            ++next;
            break;
        }
    }
    // next is past the last line handled both after a break and at the end of the loop, as the
    // breaks move it on first.
    finishTextRun(path, lines, next, {headerLine}, hasResults ? &resultFile : nullptr, writeFailed, outcome);
    return outcome;
}

// Works on a sheet held in memory. Unlike the text imports it writes its results in one go after
// the last row, and then settles what becomes of the source.
ImportOutcome WIImportRun::Import_EXCEL(const QString &path)
{
    ImportOutcome outcome;
    exchange::SpreadsheetReader reader;
    int sheet = -1;
    if (reader.open(path)) {
        const QStringList names = reader.sheetNames();
        for (int i = 0; i < names.size(); ++i)
            if (names[i].trimmed().compare(QLatin1String("DATA"), Qt::CaseInsensitive) == 0)
                sheet = i;
    }
    if (sheet < 0) {
        outcome.error = QStringLiteral("Error opening required worksheet.");
        return outcome;
    }
    QList<QVariantList> rows;
    if (reader.readRows(sheet, [&](int, const QVariantList &cells) {
            rows << cells;
            return true;
        }) != exchange::SpreadsheetReader::Outcome::Done) {
        outcome.error = QStringLiteral("Error opening required worksheet.");
        return outcome;
    }
    // Closed before the run, since the source may be replaced or removed at the end and an open
    // file would stand in the way.
    reader.close();
    if (rows.isEmpty() || rows.first().isEmpty()) {
        outcome.error = QStringLiteral("There are no column headers in the '") + QStringLiteral("DATA")
                        + QStringLiteral("' worksheet in the ") + path + QStringLiteral(" file.");
        return outcome;
    }
    const QVariantList headerCells = rows.first();
    const int columns = int(headerCells.size());
    QList<int> positions;
    QList<ResultColumn> results;
    bool hasResults = false;
    for (int c = 0; c < columns; ++c) {
        const QString header = exchange::spreadsheetCellText(headerCells[c]);
        ResultColumn r = resultColumnOf(header);
        if (c == 0 && r != ResultColumn::None)
            r = ResultColumn::None; // the first column is the row key: never written
        results << r;
        // Asks for the header's own kind again instead of using r: a first column with a result
        // name is neither written nor sent.
        positions << (resultColumnOf(header) == ResultColumn::None ? bindHeader(arguments, header) : -1);
        hasResults = hasResults || r != ResultColumn::None;
    }
    if (rows.size() < 2) {
        outcome.error = QStringLiteral("No records in spreadsheet to process.");
        return outcome;
    }
    outcome.ran = true;
    // Counts the rows after the header, including those behind an empty key, so progress can end
    // short of the total.
    const int total = int(rows.size()) - 1;
    QList<QVariantList> written{headerCells};
    int next = 1;
    for (; next < rows.size(); ++next) {
        QVariantList cells = rows[next];
        // Rows can be shorter than the header; filling them up makes the column indexes below
        // valid.
        while (cells.size() < columns)
            cells << QVariant();
        if (exchange::spreadsheetCellText(cells[0]).trimmed().isEmpty())
            break; // an empty row key ends the sheet's rows
        QVariantList values = emptyValues();
        for (int c = 0; c < columns; ++c)
            if (positions[c] >= 0 && cells[c].isValid())
                values[positions[c]] = exchange::spreadsheetCellText(cells[c]);
        const RowResult result = callRow(values);
        ++outcome.sent;
        result.done() ? ++outcome.done : ++outcome.refused;
        if (progress)
            progress(outcome.sent, total);
        const QDateTime at = now();
        for (int c = 0; c < columns; ++c) {
            // The status is stored as a number so that writeWorkbook gives it a numeric cell; the
            // messages go in as text.
            if (results[c] == ResultColumn::Status)
                cells[c] = double(result.status);
            else if (results[c] != ResultColumn::None)
                cells[c] = resultText(results[c], result, at);
        }
        written << cells;
        if (stop()) {
            outcome.stopped = true;
            ++next;
            break;
        }
    }
    // Rows are sent in order from the first: those after the last one sent
    // (the row with an empty key and everything after it, or what Stop left)
    // stay in the source to run again.
    QList<QVariantList> unsent{headerCells};
    // Row 0 is the header, so the rows sent are 1 to sent. With five data rows and a stop after
    // two, rows 3 to 5 are kept and unsent is 3.
    for (int i = outcome.sent + 1; i < rows.size(); ++i)
        unsent << rows[i];
    outcome.unsent = int(unsent.size()) - 1;
    bool resultsKept = true;
    if (hasResults) {
        outcome.resultFile = resultPath(path, now(), QStringLiteral(".xlsx"));
        resultsKept = writeWorkbook(outcome.resultFile, written, &outcome.error);
        // An empty path tells the caller that there is no result workbook.
        if (!resultsKept)
            outcome.resultFile.clear();
    }
    if (!resultsKept)
        return outcome; // the source stays whole: its results could not be kept
    // When nothing was sent the source is already right and is not written again.
    if (outcome.unsent > 0 && outcome.sent > 0) {
        QString target = path;
        // The writer makes xlsx files, so a source of another kind gets a new name beside it:
        // orders.xls is continued as orders.xlsx.
        if (QFileInfo(path).suffix().compare(QLatin1String("xlsx"), Qt::CaseInsensitive) != 0)
            target = QFileInfo(path).dir().filePath(QFileInfo(path).completeBaseName() + QStringLiteral(".xlsx"));
        // The old source goes after the new workbook has been written, so the unsent rows exist in
        // one of them throughout. With the same name the writing has already replaced it.
        if (writeWorkbook(target, unsent, &outcome.error) && target != path)
            removeSource(path, &outcome.error);
    } else if (outcome.unsent == 0 && hasResults) {
        // Here every row was sent and its result kept. Without result columns the source stays.
        removeSource(path, &outcome.error);
    }
    return outcome;
}

// Like Import_CSV, but there is no header: the first line is data, and the layout says where a
// field lies. The result lines keep the fixed form of the source.
ImportOutcome WIImportRun::Import_TXT(const QString &path, const QList<FixedElement> &layout)
{
    ImportOutcome outcome;
    if (layout.isEmpty()) {
        outcome.error = QStringLiteral("No layout is defined for this file.");
        return outcome;
    }
    QStringList lines;
    if (!readLines(path, &lines, &outcome.error))
        return outcome;
    QList<int> positions;
    // The result fields; a name given twice: the later element counts.
    struct Field
    {
        bool present = false;
        int start = 0;
        int width = 0;
    } status, message, messageOk;
    for (const FixedElement &e : layout) {
        positions << bindHeader(arguments, e.name);
        Field *f = nullptr;
        switch (resultColumnOf(e.name)) {
        case ResultColumn::Status: f = &status; break;
        case ResultColumn::Message: f = &message; break;
        case ResultColumn::MessageOk: f = &messageOk; break;
        case ResultColumn::None: break;
        }
        if (f)
            *f = {true, e.start, e.width};
    }
    const bool hasResults = status.present || message.present || messageOk.present;
    // The length result lines are padded to: the first line's, or more if a result field ends
    // later. With a first line of 40 characters and a status at 41 of width 4 it is 40 + 4 = 44.
    int resultLength = lines.isEmpty() ? 0 : int(lines.first().size());
    for (const Field *f : {&status, &message, &messageOk})
        if (f->present)
            resultLength = std::max(resultLength, f->start - 1 + f->width);
    int total = 0;
    for (const QString &line : lines)
        if (!trimBlanks(line).isEmpty())
            ++total;

    ResultFile resultFile;
    if (hasResults) {
        outcome.resultFile = resultPath(path, now());
        if (!resultFile.open(outcome.resultFile, &outcome.error))
            return outcome;
    }
    outcome.ran = true;
    // Starts at 0, where the CSV import starts at 1 to pass its header.
    int next = 0;
    bool writeFailed = false;
    for (; next < lines.size(); ++next) {
        const QString &line = lines[next];
        if (trimBlanks(line).isEmpty())
            continue;
        QVariantList values = emptyValues();
        for (int i = 0; i < layout.size(); ++i)
            if (positions[i] >= 0)
                values[positions[i]] = cutFixedField(line, layout[i].start, layout[i].width);
        const RowResult result = callRow(values);
        ++outcome.sent;
        result.done() ? ++outcome.done : ++outcome.refused;
        if (progress)
            progress(outcome.sent, total);
        if (hasResults) {
            const QDateTime at = now();
            QString written = line;
            // Longer lines keep their length; the padding is for those that end before the result
            // fields.
            if (written.size() < resultLength)
                written += QString(resultLength - written.size(), u' ');
            if (message.present)
                written = placeFixedField(written, message.start, message.width, resultText(ResultColumn::Message, result, at));
            if (messageOk.present)
                written = placeFixedField(written, messageOk.start, messageOk.width,
                                          resultText(ResultColumn::MessageOk, result, at));
            // A status is never cut: a cut "-100" would read as another status.
            // It is written last and whole, over what follows a narrow field.
            if (status.present) {
                const QString statusText = resultText(ResultColumn::Status, result, at);
                // With start 41 and width 2, the status -100 takes places 41 to 44.
                written = placeFixedField(written, status.start, std::max<int>(status.width, statusText.size()),
                                          statusText);
            }
            if (!resultFile.write(written, &outcome.error)) {
                // The row has been sent, so next moves past it and it is not kept for another run,
                // though its result is missing. The flag keeps the source from being removed if
                // this was the last line.
                writeFailed = true;
                outcome.stopped = true;
                ++next;
                break;
            }
        }
        if (stop()) {
            outcome.stopped = true;
            ++next;
            break;
        }
    }
    // The header list is empty, so the kept source begins with the first line not sent.
    finishTextRun(path, lines, next, {}, hasResults ? &resultFile : nullptr, writeFailed, outcome);
    return outcome;
}

} // namespace wms::interfaces
