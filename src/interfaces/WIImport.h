#pragma once

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>

namespace wms::interfaces {

// The name-driven import's file readers: a comma-separated file (header row,
// then data rows), a workbook's DATA sheet, and a fixed-position text file cut
// by its layout. Each data row becomes one call of the chosen import
// procedure, its columns bound by name to the procedure's arguments; the
// procedure's answer for the row is recorded in the file's result columns.

// The next field of a comma-separated line from the 1-based position, which
// moves past the field; endPosition is where the field ended (its comma, or
// the line's length + 1). A quoted field keeps its blanks and commas and
// reduces doubled quotes; an unquoted one is trimmed of blanks.
QString Next_CSV_Field(int &position, int &endPosition, const QString &line);
// Every field of a line (the header row).
QStringList splitCsvLine(const QString &line);
// A field as the result file writes it: made spreadsheet-safe
// (spreadsheetSafeText), quoted when it holds a comma or a double quote (each
// double quote doubled), "NULL" written empty.
QString csvResultField(const QString &field);

// One field of a fixed-position layout: "NAME=start,width[,more...]".
struct FixedElement
{
    QString name;
    int start = 0;
    int width = 0;
};
// False when the text has no "=" (the layout cannot be read).
bool parseFixedElement(const QString &refName, FixedElement *element);
// The characters of a line from start (1 = first), at most width of them,
// trimmed of blanks; empty when the line is shorter or the field impossible.
QString cutFixedField(const QString &line, int start, int width);
// Writes a value into a line from start, at most width characters; the rest
// of the field keeps what the line had. The line is filled with blanks first
// when it is shorter.
QString placeFixedField(QString line, int start, int width, const QString &value);

enum class ResultColumn { None, Status, Message, MessageOk };
// "WI_SQLSTATUS", "WI_SQLMSG", "WI_SQLMSG_OK" in any letter case.
ResultColumn resultColumnOf(const QString &header);

// What the import procedure answered for one row.
struct RowResult
{
    int status = -1;
    QString message;
    bool done() const { return status == 0; }
};
// The value a result column records for a row.
QString resultText(ResultColumn column, const RowResult &result, const QDateTime &now);

// The argument a header binds to: "p_" + the header in lower case, compared
// with the procedure's argument names in order; -1 when none.
int bindHeader(const QStringList &argumentNames, const QString &header);

// The outcome of one file's run.
struct ImportOutcome
{
    bool ran = false;      // rows were read and the run went through its rows or stopped
    bool stopped = false;  // Stop ended the run early
    int sent = 0;          // rows sent
    int done = 0;          // rows the procedure took (status 0)
    int refused = 0;       // rows the procedure refused or that failed
    int unsent = 0;        // rows left in the source to run again
    QString resultFile;    // the result file written, if any
    QString error;         // why the run could not start or ended early
};

// A run of one file through one import procedure.
class WIImportRun
{
public:
    QString procedure;          // the allowed import procedure
    QStringList arguments;      // its input arguments in order (names as the catalogue lists them)
    QString resultFolder;       // where result files go
    QString userId;             // sent to an argument "p_maker"

    // Sends one row: values by argument position (an invalid QVariant is NULL).
    // The default builds the call text and runs it on the working connection.
    std::function<RowResult(const QVariantList &values)> sendRow;
    // Asked after every row; true ends the run with that row.
    std::function<bool()> stopRequested;
    // Rows sent so far (n) of the reader's total or estimate (N).
    std::function<void(int n, int N)> progress;
    // The clock of the result texts and the result file's name.
    std::function<QDateTime()> clock;

    ImportOutcome Import_CSV(const QString &path);
    ImportOutcome Import_EXCEL(const QString &path);
    ImportOutcome Import_TXT(const QString &path, const QList<FixedElement> &layout);

    // The result file's path for a source file at a moment.
    QString resultPath(const QString &source, const QDateTime &now, const QString &suffix = {}) const;

private:
    RowResult callRow(const QVariantList &values);
    QVariantList emptyValues() const;
    bool stop() const { return stopRequested && stopRequested(); }
    QDateTime now() const { return clock ? clock() : QDateTime::currentDateTime(); }
};

// The call text of one row: the procedure and one literal per argument
// ("p_maker" the user's ID, an invalid value NULL, text as a "C" literal,
// an empty text as an empty literal).
QString importCallText(const QString &procedure, const QStringList &arguments, const QVariantList &values,
                       const QString &userId);

} // namespace wms::interfaces
