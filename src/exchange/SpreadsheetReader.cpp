/*
 * Turns the sheets of an .xlsx or .xls workbook into rows of QVariant cells, handed one row at a
 * time to a callback. open() looks at the first bytes of the file and lets openXlsx() or openXls()
 * gather what the rows need later: the sheet names and, for xlsx, the sheet paths, shared texts
 * and date styles. readRows() then goes by the kind set there, so it fails until an open has
 * succeeded. Impl holds the handles and tables of one workbook, and closeAll() releases them
 * before the next. The date and text conversions at the end need no open workbook.
 */
#include "exchange/SpreadsheetReader.h"

#include "core/SharedLibrary.h"

#include <QDate>
#include <QDateTime>
#include <QFile>
#include <QHash>
#include <QLocale>
#include <QSet>
#include <QTime>
#include <QXmlStreamReader>

#include <minizip/unzip.h>

#ifdef WMS_HAVE_FREEXL
#include <freexl.h>
#endif

#include <cmath>

namespace wms::exchange {

namespace {

// libminizip and freexl are loaded the first time a workbook is read, as the
// other optional C libraries are: the program does not load them at start.
struct UnzipLibrary
{
    // Each pointer takes its type from the library's header, so calls are checked by the compiler
    // although the functions are looked up by name at run time. They are null until unzipLibrary()
    // has loaded them.
    decltype(&::unzOpen) open = nullptr;
    decltype(&::unzClose) close = nullptr;
    decltype(&::unzLocateFile) locateFile = nullptr;
    decltype(&::unzOpenCurrentFile) openCurrentFile = nullptr;
    decltype(&::unzReadCurrentFile) readCurrentFile = nullptr;
    decltype(&::unzCloseCurrentFile) closeCurrentFile = nullptr;
};

// Gives the table of zip functions, or null with the reason in *error. The library and the table
// are function statics, so the pointer stays valid after the return and all readers share one
// table.
const UnzipLibrary *unzipLibrary(QString *error)
{
    static SharedLibrary library(QStringLiteral("workbook reading (libminizip)"), QStringLiteral(WMS_MINIZIP_LIBRARY));
    static UnzipLibrary f;
    // Each name is paired with the field that receives its address. A field left out of this list
    // would stay null and be called as such by the reading code.
    if (!library.load({{"unzOpen", f.open},
                       {"unzClose", f.close},
                       {"unzLocateFile", f.locateFile},
                       {"unzOpenCurrentFile", f.openCurrentFile},
                       {"unzReadCurrentFile", f.readCurrentFile},
                       {"unzCloseCurrentFile", f.closeCurrentFile}})) {
        *error = library.errorString();
        return nullptr;
    }
    return &f;
}

#ifdef WMS_HAVE_FREEXL
struct FreexlLibrary
{
    decltype(&::freexl_open) open = nullptr;
    decltype(&::freexl_close) close = nullptr;
    decltype(&::freexl_get_info) getInfo = nullptr;
    decltype(&::freexl_get_worksheet_name) worksheetName = nullptr;
    decltype(&::freexl_select_active_worksheet) selectWorksheet = nullptr;
    decltype(&::freexl_worksheet_dimensions) dimensions = nullptr;
    decltype(&::freexl_get_cell_value) cellValue = nullptr;
};

// Works as unzipLibrary() does, for freexl; it exists only where WMS_HAVE_FREEXL is defined.
const FreexlLibrary *freexlLibrary(QString *error)
{
    static SharedLibrary library(QStringLiteral("workbook reading (freexl)"), QStringLiteral(WMS_FREEXL_LIBRARY));
    static FreexlLibrary f;
    if (!library.load({{"freexl_open", f.open},
                       {"freexl_close", f.close},
                       {"freexl_get_info", f.getInfo},
                       {"freexl_get_worksheet_name", f.worksheetName},
                       {"freexl_select_active_worksheet", f.selectWorksheet},
                       {"freexl_worksheet_dimensions", f.dimensions},
                       {"freexl_get_cell_value", f.cellValue}})) {
        *error = library.errorString();
        return nullptr;
    }
    return &f;
}
#endif

constexpr qint64 MaxEntrySize = qint64(1) << 30; // a sheet's XML beyond 1 GiB is refused

// Unpacks one entry of the archive into memory. found tells a missing entry from an empty one; the
// callers that leave it out treat a missing part as an empty one, which suits parts a workbook may
// lack, such as the shared texts.
QByteArray readEntry(const UnzipLibrary *z, unzFile zip, const QString &entry, bool *found = nullptr)
{
    QByteArray data;
    if (found)
        *found = false;
    if (z->locateFile(zip, entry.toUtf8().constData(), 0) != UNZ_OK)
        return data;
    if (z->openCurrentFile(zip) != UNZ_OK)
        return data;
    if (found)
        *found = true;
    char buffer[65536];
    int read = 0;
    while ((read = z->readCurrentFile(zip, buffer, sizeof buffer)) > 0) {
        data.append(buffer, read);
        // The limit is tested on the unpacked bytes after each piece of 64 KiB, because a small
        // archive can unpack to far more than its own size. Beyond it the data is dropped and the
        // entry counts as not found, so no half sheet is parsed.
        if (data.size() > MaxEntrySize) {
            data.clear();
            if (found)
                *found = false;
            break;
        }
    }
    // A negative count is a read error, whereas 0 is the end of the entry. Clearing found keeps
    // the bytes gathered so far from passing as a whole entry.
    if (read < 0 && found)
        *found = false;
    z->closeCurrentFile(zip);
    return data;
}

// The column index (0 based) of a cell reference such as "AB12"; -1 when none.
int columnOfReference(QStringView ref)
{
    // The letters are digits of a base 26 number that has no zero. For "AB12", A gives 1, B gives
    // 1 * 26 + 2 = 28, the character 1 ends the loop and the index is 27. The bound of 16384 is
    // column XFD, the last one of an xlsx sheet, and tested inside the loop it also keeps a long
    // run of letters from overflowing column.
    int column = 0;
    int letters = 0;
    for (QChar ch : ref) {
        const char16_t c = ch.toUpper().unicode();
        if (c < u'A' || c > u'Z')
            break;
        column = column * 26 + (c - u'A' + 1);
        ++letters;
        if (column > 16384)
            return -1;
    }
    return letters ? column - 1 : -1;
}

// What a cell style says of the numbers shown with it. readXlsx() converts a number only when date
// is set, and looks at time just to choose between QDate and QDateTime.
struct DateStyle
{
    bool date = false;
    bool time = false;
};

// Whether a number format shows a date and/or a time of day: quoted text,
// escaped characters and bracketed parts ([Red], [$-409]) say nothing.
DateStyle dateStyleOfFormat(const QString &code)
{
    // Scans the format once, character by character. "yyyy-mm-dd hh:mm" sets both flags, while
    // 0.00 "days" sets neither, because its letters stand in quotes.
    DateStyle style;
    bool quoted = false;
    for (qsizetype i = 0; i < code.size(); ++i) {
        const QChar ch = code.at(i);
        if (quoted) {
            if (ch == u'"')
                quoted = false;
            continue;
        }
        if (ch == u'"') {
            quoted = true;
        } else if (ch == u'\\' || ch == u'_' || ch == u'*') {
            // Each of these three characters acts on the one after it (a literal, a blank of its
            // width, a fill), so that one is skipped and cannot be taken for a date letter.
            ++i;
        } else if (ch == u'[') {
            // [h], [mm] and the like show elapsed time and count as a time; other bracketed parts,
            // such as colours, are passed over. A bracket that is not closed takes the rest of the
            // format and ends the scan.
            const qsizetype end = code.indexOf(u']', i);
            const QString inside = code.mid(i + 1, end < 0 ? -1 : end - i - 1).toLower();
            if (inside == QLatin1String("h") || inside == QLatin1String("hh") || inside == QLatin1String("m")
                || inside == QLatin1String("mm") || inside == QLatin1String("s") || inside == QLatin1String("ss"))
                style.time = true;
            if (end < 0)
                break;
            i = end;
        } else {
            const QChar lower = ch.toLower();
            if (lower == u'y' || lower == u'd')
                style.date = true;
            else if (lower == u'h' || lower == u's')
                style.time = true;
            else if (lower == u'm')
                style.date = true; // month or minute: either way a date/time format
        }
    }
    // The letters h and s set only time above, so a format such as "ss" arrives here without date.
    // readXlsx() would then hand over the bare number, as it asks for date first.
    if (style.time && !code.contains(u'y', Qt::CaseInsensitive) && !code.contains(u'd', Qt::CaseInsensitive))
        style.date = true; // a time-only format still turns the number into a moment
    return style;
}

// Built-in formats are known by their number and normally have no formatCode in styles.xml, so
// their meaning is listed here. For example 14 is a plain date, 20 a time of day and 22 both; an
// id outside the list, such as 0 for General, leaves the number a number.
DateStyle builtInDateStyle(int id)
{
    if (id >= 14 && id <= 17)
        return {true, false};
    if ((id >= 18 && id <= 21) || (id >= 45 && id <= 47))
        return {true, true};
    if (id == 22)
        return {true, true};
    return {};
}

} // namespace

// The state of the one open workbook. A sheet index is a position in names and, for xlsx, also in
// sheetEntries, so the two lists must grow together; kind tells which of the two handles is in
// use.
struct SpreadsheetReader::Impl
{
    enum class Kind { None, Xlsx, Xls };
    Kind kind = Kind::None;
    QString path;
    QString error;
    QStringList names;

    // xlsx
    const UnzipLibrary *unzip = nullptr;
    unzFile zip = nullptr;
    QStringList sheetEntries;
    // Cells refer to shared and to styles by position. Both lists therefore need an entry for each
    // item of the file, even for an empty text or for a style that shows no date.
    QStringList shared;
    QList<DateStyle> styles;
    bool date1904 = false;

#ifdef WMS_HAVE_FREEXL
    const FreexlLibrary *freexl = nullptr;
    const void *xls = nullptr;
#endif

    // Goes back to the state before an open. It can be called repeatedly, since each handle is
    // nulled once closed, and a zip that is not null implies a loaded unzip, through which it was
    // opened. error and path are kept, so errorText() still answers afterwards.
    void closeAll()
    {
        if (zip)
            unzip->close(zip);
        zip = nullptr;
#ifdef WMS_HAVE_FREEXL
        if (xls)
            freexl->close(xls);
        xls = nullptr;
#endif
        kind = Kind::None;
        names.clear();
        sheetEntries.clear();
        shared.clear();
        styles.clear();
        date1904 = false;
    }

    bool openXlsx();
    bool openXls();
    Outcome readXlsx(int sheetIndex, const RowHandler &eachRow);
    Outcome readXls(int sheetIndex, const RowHandler &eachRow);
};

// Fills the tables from the parts of the archive. The relationships come before the sheet list,
// which looks up its paths in them. On false the archive may still be open and kind already set;
// open() clears both.
bool SpreadsheetReader::Impl::openXlsx()
{
    unzip = unzipLibrary(&error);
    if (!unzip)
        return false;
    zip = unzip->open(QFile::encodeName(path).constData());
    if (!zip) {
        error = QStringLiteral("The file %1 is not a readable workbook.").arg(path);
        return false;
    }
    kind = Kind::Xlsx;
    bool found = false;
    const QByteArray workbook = readEntry(unzip, zip, QStringLiteral("xl/workbook.xml"), &found);
    if (!found) {
        error = QStringLiteral("The file %1 is not a workbook: it has no sheets.").arg(path);
        return false;
    }
    QHash<QString, QString> targets;
    {
        QXmlStreamReader xml(readEntry(unzip, zip, QStringLiteral("xl/_rels/workbook.xml.rels")));
        while (!xml.atEnd()) {
            xml.readNext();
            if (xml.isStartElement() && xml.name() == QLatin1String("Relationship")) {
                QString target = xml.attributes().value(QLatin1String("Target")).toString();
                // A target with a leading slash counts from the root of the archive, any other
                // from xl/, where workbook.xml lies. So "/xl/worksheets/sheet1.xml" loses its
                // slash, "worksheets/sheet1.xml" gains "xl/", and both name the same entry.
                if (target.startsWith(u'/'))
                    target = target.mid(1);
                else
                    target = QStringLiteral("xl/") + target;
                targets.insert(xml.attributes().value(QLatin1String("Id")).toString(), target);
            }
        }
    }
    {
        QXmlStreamReader xml(workbook);
        while (!xml.atEnd()) {
            xml.readNext();
            if (!xml.isStartElement())
                continue;
            if (xml.name() == QLatin1String("workbookPr")) {
                // When the attribute is absent the view is empty, matches neither text and leaves
                // the 1900 system in force.
                const QStringView v = xml.attributes().value(QLatin1String("date1904"));
                date1904 = v == QLatin1String("1") || v == QLatin1String("true");
            } else if (xml.name() == QLatin1String("sheet")) {
                QString id;
                // The attribute carries a namespace prefix, usually as r:id, and the prefix is
                // free to differ, so the local name is compared. sheetId has another local name
                // and does not match.
                for (const QXmlStreamAttribute &a : xml.attributes())
                    if (a.name() == QLatin1String("id"))
                        id = a.value().toString();
                names << xml.attributes().value(QLatin1String("name")).toString();
                // names already holds this sheet, so the path used when no relationship is found
                // counts from 1: the first sheet falls back to xl/worksheets/sheet1.xml.
                sheetEntries << targets.value(id, QStringLiteral("xl/worksheets/sheet%1.xml").arg(names.size()));
            }
        }
        if (xml.hasError() || names.isEmpty()) {
            error = QStringLiteral("The file %1 is not a workbook: it has no sheets.").arg(path);
            return false;
        }
    }
    {
        // When the part is missing, readEntry() gives no bytes, the parser stops at once and
        // shared stays empty. That is no error here; a cell that refers to a missing text is
        // caught in readXlsx().
        QXmlStreamReader xml(readEntry(unzip, zip, QStringLiteral("xl/sharedStrings.xml")));
        QString current;
        bool inItem = false;
        int depthInPhonetic = 0;
        while (!xml.atEnd()) {
            xml.readNext();
            if (xml.isStartElement()) {
                if (xml.name() == QLatin1String("si")) {
                    inItem = true;
                    current.clear();
                } else if (xml.name() == QLatin1String("rPh")) {
                    ++depthInPhonetic;
                } else if (xml.name() == QLatin1String("t") && inItem && !depthInPhonetic) {
                    // An item can be split into runs of different formatting, each with its own t
                    // element, so the pieces are joined: "Box " and "12" become "Box 12". A t
                    // inside rPh is a pronunciation guide and would add its text to the content a
                    // second time.
                    current += xml.readElementText();
                }
            } else if (xml.isEndElement()) {
                if (xml.name() == QLatin1String("si")) {
                    shared << current;
                    inItem = false;
                } else if (xml.name() == QLatin1String("rPh")) {
                    --depthInPhonetic;
                }
            }
        }
    }
    {
        QXmlStreamReader xml(readEntry(unzip, zip, QStringLiteral("xl/styles.xml")));
        QHash<int, QString> formats;
        bool inCellXfs = false;
        while (!xml.atEnd()) {
            xml.readNext();
            if (xml.isStartElement()) {
                if (xml.name() == QLatin1String("numFmt")) {
                    formats.insert(xml.attributes().value(QLatin1String("numFmtId")).toInt(),
                                   xml.attributes().value(QLatin1String("formatCode")).toString());
                } else if (xml.name() == QLatin1String("cellXfs")) {
                    // xf elements also stand under cellStyleXfs, but the s attribute of a cell
                    // counts those under cellXfs. Taking in both would shift the positions in
                    // styles.
                    inCellXfs = true;
                } else if (xml.name() == QLatin1String("xf") && inCellXfs) {
                    const int id = xml.attributes().value(QLatin1String("numFmtId")).toInt();
                    // A format defined in the workbook goes before the built-in meaning of the
                    // same id. An entry is added for each xf, date or not, to keep the positions
                    // right.
                    styles << (formats.contains(id) ? dateStyleOfFormat(formats.value(id)) : builtInDateStyle(id));
                }
            } else if (xml.isEndElement() && xml.name() == QLatin1String("cellXfs")) {
                inCellXfs = false;
            }
        }
    }
    return true;
}

// Walks the XML of the sheet once and calls eachRow at the closing tag of a row. Rows are handed
// over before the rest has been parsed, so Failed can follow rows already delivered; a caller that
// stores them has to drop them then, as readAll() does.
SpreadsheetReader::Outcome SpreadsheetReader::Impl::readXlsx(int sheetIndex, const RowHandler &eachRow)
{
    bool found = false;
    const QByteArray sheet = readEntry(unzip, zip, sheetEntries.at(sheetIndex), &found);
    if (!found) {
        error = QStringLiteral("The sheet %1 of %2 cannot be read.").arg(names.at(sheetIndex), path);
        return Outcome::Failed;
    }
    QXmlStreamReader xml(sheet);
    QVariantList cells;
    int rowNumber = 0;
    bool rowHasValue = false;
    int nextColumn = 0;
    // the cell being read
    int column = 0;
    QString type;
    int style = -1;
    QString value;
    bool hasValue = false;
    bool inInline = false;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement()) {
            const QStringView name = xml.name();
            if (name == QLatin1String("row")) {
                // The row number is optional in the file. A row without one follows its
                // predecessor, so after row 5 it counts as row 6.
                const int r = xml.attributes().value(QLatin1String("r")).toInt();
                rowNumber = r > 0 ? r : rowNumber + 1;
                cells.clear();
                rowHasValue = false;
                nextColumn = 0;
            } else if (name == QLatin1String("c")) {
                // The cell reference is optional too; without a usable one the cell goes to the
                // right of the cell before it.
                const int c = columnOfReference(xml.attributes().value(QLatin1String("r")));
                column = c >= 0 ? c : nextColumn;
                type = xml.attributes().value(QLatin1String("t")).toString();
                const QStringView s = xml.attributes().value(QLatin1String("s"));
                style = s.isEmpty() ? -1 : s.toInt();
                value.clear();
                hasValue = false;
                inInline = false;
            } else if (name == QLatin1String("v")) {
                value = xml.readElementText();
                hasValue = true;
            } else if (name == QLatin1String("is")) {
                // An inline text stands in t elements below is, not in v, and may come in several
                // runs that are added up. hasValue is set here already, so an empty inline text
                // still counts as a value.
                inInline = true;
                hasValue = true;
            } else if (name == QLatin1String("t") && inInline) {
                value += xml.readElementText();
            } else if (name == QLatin1String("rPh")) {
                // The pronunciation guide is skipped whole, so that its t elements do not reach
                // the branch above.
                xml.skipCurrentElement();
            }
        } else if (xml.isEndElement()) {
            const QStringView name = xml.name();
            if (name == QLatin1String("c")) {
                nextColumn = column + 1;
                // A cell that carries only formatting ends here. If a later cell of the row has a
                // value, the padding below puts an invalid QVariant in its place.
                if (!hasValue)
                    continue;
                QVariant cell;
                if (type == QLatin1String("s")) {
                    bool ok = false;
                    const int index = value.toInt(&ok);
                    // With three shared texts the valid indexes are 0 to 2. Any other index fails
                    // the whole sheet instead of giving an empty cell, so an import does not go on
                    // with a text lost.
                    if (!ok || index < 0 || index >= shared.size()) {
                        error = QStringLiteral("Row %1 of %2 refers to a text the workbook does not hold.")
                                    .arg(rowNumber)
                                    .arg(path);
                        return Outcome::Failed;
                    }
                    cell = shared.at(index);
                } else if (type == QLatin1String("inlineStr") || type == QLatin1String("str")
                           || type == QLatin1String("e")) {
                    cell = value;
                } else if (type == QLatin1String("b")) {
                    cell = value.trimmed() == QLatin1String("1") || value.trimmed() == QLatin1String("true");
                } else if (type == QLatin1String("d")) {
                    // A cell of this type holds an ISO text instead of a day number. "2024-03-01"
                    // becomes a QDate, while "2024-03-01T00:00:00" stays a QDateTime, because the
                    // T shows that a time was written.
                    const QDateTime moment = QDateTime::fromString(value, Qt::ISODate);
                    cell = moment.time() == QTime(0, 0) && !value.contains(u'T') ? QVariant(moment.date())
                                                                                : QVariant(moment);
                } else if (!value.isEmpty()) {
                    // What is left is a plain number, or content kept as text when it does not
                    // parse. With a date style 45000 becomes 15 March 2023 in the 1900 system;
                    // without a style, or with an index beyond the table, it stays the double
                    // 45000.
                    bool ok = false;
                    const double number = value.toDouble(&ok); // XML numbers are never locale text
                    if (!ok) {
                        cell = value;
                    } else if (style >= 0 && style < styles.size() && styles.at(style).date) {
                        cell = SpreadsheetReader::dateFromSerial(number, date1904, styles.at(style).time);
                    } else {
                        cell = number;
                    }
                }
                if (!cell.isValid())
                    continue;
                // Columns the file leaves out are filled up, so that a position in cells equals
                // the column. Values in A and D alone give four cells, with B and C invalid.
                while (cells.size() <= column)
                    cells << QVariant();
                cells[column] = cell;
                rowHasValue = true;
            } else if (name == QLatin1String("is")) {
                inInline = false;
            } else if (name == QLatin1String("row")) {
                // A row without any value is passed over, so the row numbers a handler receives
                // may have gaps.
                if (rowHasValue && !eachRow(rowNumber, cells))
                    return Outcome::Stopped;
            }
        }
    }
    // A parse error also makes atEnd() true and so ends the loop like a normal end. Without this
    // test a sheet cut off in the middle would be reported as Done.
    if (xml.hasError()) {
        error = QStringLiteral("The sheet %1 of %2 is damaged: %3").arg(names.at(sheetIndex), path, xml.errorString());
        return Outcome::Failed;
    }
    return Outcome::Done;
}

// Needs only the sheet names, because freexl resolves shared texts and date formats itself when a
// cell is read.
bool SpreadsheetReader::Impl::openXls()
{
#ifdef WMS_HAVE_FREEXL
    freexl = freexlLibrary(&error);
    if (!freexl)
        return false;
    if (freexl->open(QFile::encodeName(path).constData(), &xls) != FREEXL_OK) {
        error = QStringLiteral("The file %1 is not a readable workbook.").arg(path);
        return false;
    }
    kind = Kind::Xls;
    unsigned int count = 0;
    if (freexl->getInfo(xls, FREEXL_BIFF_SHEET_COUNT, &count) != FREEXL_OK || count == 0) {
        error = QStringLiteral("The file %1 is not a workbook: it has no sheets.").arg(path);
        return false;
    }
    for (unsigned short i = 0; i < count; ++i) {
        const char *name = nullptr;
        freexl->worksheetName(xls, i, &name);
        // A sheet without a name still gets an entry, since the position in names is the sheet
        // index later given to freexl.
        names << QString::fromUtf8(name ? name : "");
    }
    return true;
#else
    error = QStringLiteral("Workbooks in the .xls format cannot be read on this computer (freexl is not installed). "
                           "Save %1 as .xlsx or CSV.")
                .arg(path);
    return false;
#endif
}

SpreadsheetReader::Outcome SpreadsheetReader::Impl::readXls(int sheetIndex, const RowHandler &eachRow)
{
#ifdef WMS_HAVE_FREEXL
    unsigned int rows = 0;
    unsigned short columns = 0;
    // freexl reads dimensions and cells from the active worksheet, so the sheet has to be selected
    // before either is asked for.
    if (freexl->selectWorksheet(xls, static_cast<unsigned short>(sheetIndex)) != FREEXL_OK
        || freexl->dimensions(xls, &rows, &columns) != FREEXL_OK) {
        error = QStringLiteral("The sheet %1 of %2 cannot be read.").arg(names.at(sheetIndex), path);
        return Outcome::Failed;
    }
    for (unsigned int r = 0; r < rows; ++r) {
        QVariantList cells;
        bool rowHasValue = false;
        for (unsigned short c = 0; c < columns; ++c) {
            FreeXL_CellValue value;
            if (freexl->cellValue(xls, r, c, &value) != FREEXL_OK) {
                error = QStringLiteral("Row %1 of %2 cannot be read.").arg(r + 1).arg(path);
                return Outcome::Failed;
            }
            QVariant cell;
            switch (value.type) {
            case FREEXL_CELL_INT:
                // Whole numbers are widened to double, so that a number has the same type here as
                // in the xlsx path.
                cell = double(value.value.int_value);
                break;
            case FREEXL_CELL_DOUBLE:
                cell = value.value.double_value;
                break;
            case FREEXL_CELL_TEXT:
            case FREEXL_CELL_SST_TEXT:
                cell = QString::fromUtf8(value.value.text_value);
                break;
            case FREEXL_CELL_DATE:
                cell = QDate::fromString(QString::fromLatin1(value.value.text_value), Qt::ISODate);
                break;
            case FREEXL_CELL_DATETIME:
                cell = QDateTime::fromString(QString::fromLatin1(value.value.text_value),
                                             QStringLiteral("yyyy-MM-dd HH:mm:ss"));
                break;
            case FREEXL_CELL_TIME:
                // A time without a date arrives as a QTime here, whereas the xlsx path gives a
                // QDateTime for such a cell. A handler that serves both formats must accept
                // either.
                cell = QTime::fromString(QString::fromLatin1(value.value.text_value), QStringLiteral("HH:mm:ss"));
                break;
            // An empty cell ends up here and leaves cell invalid, which is how the reader marks
            // it.
            default:
                break;
            }
            cells << cell;
            rowHasValue = rowHasValue || cell.isValid();
        }
        // Rows are read to the full width of the sheet. Dropping the empty end lets a row stop at
        // its last value, as an xlsx row does, so its length varies from row to row.
        while (!cells.isEmpty() && !cells.constLast().isValid())
            cells.removeLast();
        if (rowHasValue && !eachRow(int(r) + 1, cells))
            return Outcome::Stopped;
    }
    return Outcome::Done;
#else
    Q_UNUSED(sheetIndex)
    Q_UNUSED(eachRow)
    return Outcome::Failed;
#endif
}

SpreadsheetReader::SpreadsheetReader() : d(std::make_unique<Impl>()) {}

// Defined here because unique_ptr needs the complete Impl to delete it. Impl has no destructor of
// its own, so the raw library handles must be released by closeAll() first.
SpreadsheetReader::~SpreadsheetReader()
{
    d->closeAll();
}

// Closes the earlier workbook before anything else, so that one is gone even when the new file
// turns out to be unreadable. Opening the file through QFile first gives a message with the
// system's own reason, such as a missing file.
bool SpreadsheetReader::open(const QString &path)
{
    d->closeAll();
    d->error.clear();
    d->path = path;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        d->error = QStringLiteral("The file %1 cannot be opened: %2").arg(path, file.errorString());
        return false;
    }
    // Eight bytes cover the longer of the two signatures. The extension of the file name plays no
    // part, and an empty file matches neither signature.
    const QByteArray head = file.read(8);
    file.close();
    bool ok = false;
    if (head.startsWith("PK"))
        ok = d->openXlsx();
    else if (head.startsWith(QByteArray::fromHex("d0cf11e0a1b11ae1")))
        ok = d->openXls();
    else
        d->error = QStringLiteral("The file %1 is not a workbook.").arg(path);
    // openXlsx() and openXls() set kind before their last checks, so a failure there would leave
    // isOpen() true with half-filled tables. Closing everything makes a failed open look like no
    // open, while the reason is kept.
    if (!ok) {
        const QString error = d->error;
        d->closeAll();
        d->error = error;
    }
    return ok;
}

void SpreadsheetReader::close()
{
    d->closeAll();
}

bool SpreadsheetReader::isOpen() const
{
    return d->kind != Impl::Kind::None;
}

QStringList SpreadsheetReader::sheetNames() const
{
    return d->names;
}

// Checks the index once for both formats, so readXlsx() and readXls() can rely on it. The message
// counts sheets from 1: index 2 is reported as sheet 3.
SpreadsheetReader::Outcome SpreadsheetReader::readRows(int sheetIndex, const RowHandler &eachRow)
{
    if (!isOpen()) {
        d->error = QStringLiteral("No workbook is open.");
        return Outcome::Failed;
    }
    if (sheetIndex < 0 || sheetIndex >= d->names.size()) {
        d->error = QStringLiteral("The workbook %1 has no sheet %2.").arg(d->path).arg(sheetIndex + 1);
        return Outcome::Failed;
    }
    return d->kind == Impl::Kind::Xlsx ? d->readXlsx(sheetIndex, eachRow) : d->readXls(sheetIndex, eachRow);
}

// Rows without values are not in the list, so a position in it is not a sheet row number. An empty
// list can mean an empty sheet as well as a failure, after which the rows gathered so far are
// dropped.
QList<QVariantList> SpreadsheetReader::readAll(int sheetIndex)
{
    QList<QVariantList> rows;
    if (readRows(sheetIndex, [&rows](int, const QVariantList &cells) {
            rows << cells;
            return true;
        }) != Outcome::Done)
        return {};
    return rows;
}

// The text stays until the next open() or failure replaces it. It explains a result just reported
// as failed; a successful read does not clear it.
QString SpreadsheetReader::errorText() const
{
    return d->error;
}

bool SpreadsheetReader::canReadXls()
{
#ifdef WMS_HAVE_FREEXL
    return true;
#else
    return false;
#endif
}

// The 1900 system counts a 29 February 1900 that did not exist, as day 60. Days before it count
// from 31 December 1899, so 1 is 1 January 1900; day 60 itself is given as 28 February; later days
// count from one day earlier, so 61 is 1 March 1900. The 1904 system has no such gap and starts
// with day 0.
QVariant SpreadsheetReader::dateFromSerial(double serial, bool date1904, bool withTime)
{
    const double days = std::floor(serial);
    QDate date;
    if (date1904)
        date = QDate(1904, 1, 1).addDays(qint64(days));
    else if (days < 60)
        date = QDate(1899, 12, 31).addDays(qint64(days)); // before the 1900 system's phantom 29 February
    else if (days == 60)
        date = QDate(1900, 2, 28);
    else
        date = QDate(1899, 12, 30).addDays(qint64(days));
    if (!withTime)
        return date;
    // The fraction is rounded to whole seconds, as a double seldom holds a time of day exactly.
    // 0.5 gives 43200 seconds, so noon; a fraction that rounds up to 86400 seconds moves on to
    // midnight of the next day.
    const qint64 ms = qint64(std::llround((serial - days) * 86400.0)) * 1000;
    return QDateTime(date, QTime(0, 0)).addMSecs(ms);
}

QString spreadsheetCellText(const QVariant &cell)
{
    switch (cell.typeId()) {
    case QMetaType::UnknownType:
        return {};
    case QMetaType::Double:
    case QMetaType::Float: {
        const double d = cell.toDouble();
        // Below 1e15 a double holds whole numbers exactly and fits qint64, so 1200.0 becomes
        // "1200". Other numbers take the shortest digits that read back as the same double, in the
        // C locale, so the decimal sign is a point on every computer.
        if (std::isfinite(d) && d == std::floor(d) && std::fabs(d) < 1e15)
            return QString::number(qint64(d));
        return QLocale::c().toString(d, 'f', QLocale::FloatingPointShortest);
    }
    case QMetaType::QDate:
        return cell.toDate().toString(Qt::ISODate);
    case QMetaType::QDateTime:
        return cell.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    case QMetaType::QTime:
        return cell.toTime().toString(QStringLiteral("HH:mm:ss"));
    case QMetaType::Bool:
        return cell.toBool() ? QStringLiteral("1") : QStringLiteral("0");
    default:
        return cell.toString();
    }
}

} // namespace wms::exchange
