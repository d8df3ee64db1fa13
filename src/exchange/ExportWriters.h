#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <optional>

namespace wms {

class ResultSet;
}
class QTextStream;
namespace wms {

// The writers of the interface files. ExportCommon answers the number of
// rows written, or a negative number after a message when the file could not
// be written.

// The interface text file, in the character set of Export_Text_Format. By
// the file's last three characters: "TXT" joins a row's values with nothing
// between them, "TAB" writes every value followed by a tab, anything else
// writes every value between double quotes (each double quote inside doubled)
// with the separator between them. In the quoted and the tab form a value is
// written as spreadsheetSafeText gives it (a formula-like text gets a leading
// apostrophe); the joined "TXT" form and a one-column answer are lines laid
// out by the procedure and go as they are. A one-column answer is written
// one value per line without quotes; the header line (column names, upper
// case, in the same form) only when asked and the answer has two columns or
// more. Lines end with CR LF; a null value is an empty text.
int ExportCommon(const ResultSet &rows, const QString &fileName, bool header, const QString &separator,
                 const QString &caption);

// Sets a text stream to the character set of Export_Text_Format
// ("INTERFACE_FILE_EXPORT_UNICODE": 0 the Windows code page (Latin-1), -1
// UTF-16 with a byte-order mark, -2 the system's).
void setExportTextEncoding(QTextStream &out);

// A value between double quotes, each double quote inside doubled ("").
QString Quote_Export_Field(const QString &text);

// A colour text "R, G, B" as the workbook colour 0xRRGGBB (parts above 255
// count as 255); nothing for a blank text or one that is not three numbers.
std::optional<int> Parse_RGB_Text(const QString &text);

// The interface workbook (xlsx). Trailing control columns, recognised by
// name from the last backwards: "GROUPSEQ", then "GROUPSPLIT", then
// "BKGDCOLOR"; none is written. Without a split (GROUPSPLIT of the first
// row "Y") one sheet "DATA"; with it one sheet per value of the first
// column (its first 25 characters, made a valid and distinct sheet name; a
// value that comes back continues its sheet) and then "OVERALL" with every
// row. Each sheet: the heading row (title colour, Arial bold 9), one row per
// answer row (the row's colour, from the first column after the data
// columns, on every data cell), and the title line two rows below the last.
// Answers the number of the last row of the last sheet (N rows: N + 1); 0
// after "There is no data to export." for an answer without rows; a negative
// number after a message when the workbook could not be saved (no file is
// left). A path is saved as xlsx: ".xls" becomes ".xlsx", a path without
// ".xlsx" gets it, and the caller's path holds the name written.
int ExportEXCEL(const ResultSet &rows, QString &path);

// A plain table workbook at the path as given: one sheet, the column names
// (upper case) in the first row when asked, then the rows; no control
// columns, colours or title line. Answers the rows written, or a negative
// number after a message.
int ExportEXCEL(const ResultSet &rows, const QString &fileName, bool header, const QString &caption);

namespace exchange {

// One sheet of the interface workbook as it is to be written.
struct WorkbookSheet
{
    QString name;
    QStringList heading;
    QList<QVariantList> rows;   // data cells only
    QList<std::optional<int>> colours; // per row
};

// The sheets of the interface workbook for an answer (ExportEXCEL's layout).
QList<WorkbookSheet> planWorkbook(const ResultSet &rows);

// A sheet name from a group value: its first 25 characters without the
// characters sheet names may not hold, never empty, distinct from the names
// taken (a number is added when needed).
QString workbookSheetName(const QString &value, const QStringList &taken);

// An answer of one column "export_row" holding JSON arrays (the first the
// column names, each next one a row's values) as the rows it stands for;
// any other answer as it is.
ResultSet expandExportRows(const ResultSet &rows);

// A row of the manual interface's text export: the values separated by ","
// (none after the last), text values made spreadsheet-safe and quoted as
// Quote_Export_Field does,
// numbers and dates as they are, a null value empty.
QString textExportLine(const ResultSet &rows, int row);

// The title line of the workbook's sheets.
QString workbookTitleLine();

} // namespace exchange

} // namespace wms
