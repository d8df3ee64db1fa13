#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QVariantList>

#include <functional>

namespace wms {

// Copies a text file (a workbook: the rows of its first sheet, cells as
// comma-separated fields) line by line into the interface workspace of the
// signed-on user under a key (a client, or the country of a postal upload),
// from where an import procedure reads it. The workspace rows of the key and
// user are replaced in one transaction: all lines or none.
// False when nothing was loaded: a blank key or path, a file that cannot be
// opened or read (after the message "Error opening ..." and a note in the
// message centre), or a failed database call. The caller then imports nothing.
// Quiet (a run nobody watches, such as a timer's): no message box, the note
// in the message centre only.
bool Load_Manual_Interface_File(const QString &key, const QString &dataType, const QString &path,
                                bool quiet = false);

// Imports the move rows of a workbook's first sheet (the first row holds the
// column names) through "whse_move_import" with the new warehouse: columns 1
// to 4, the warehouse, 5 to 10 and 12 to 14 of each row whose first column is
// not blank; all rows or none. A path that names no workbook gets ".xls".
// Answers the rows imported, or -1 after a message.
int Import_Whse_Move_Excel(QString &path, const QString &rangeName, const QString &newWarehouse);

// Leaves a note of a type in a user's message centre ("msg_center_update");
// a blank recipient becomes the signed-on user (in the caller's variable).
void Post_Message_Centre(const QString &noteType, const QString &message, QString &recipient);

// Shows a text file in the text viewer (configuration "TEXT_VIEWER", else
// the platform's), started as a program with the file as its one argument:
// never a command text. Only a file that exists, and with a base folder only
// one inside it. False (after the message) when nothing was started.
bool Open_In_Notepad(const QString &path, const QString &baseFolder = {});

namespace exchange {
// Whether a path names a workbook (.xls, .xlsx, .xlsm).
bool isWorkbookPath(const QString &path);
// A workbook row as a workspace line: the cells' texts separated by commas,
// a cell holding a comma, "|", a quote or a line break in double quotes;
// trailing empty cells left out.
QString workbookLine(const QVariantList &cells);

// How Open_In_Notepad starts a program (tests put their own in place);
// answers whether it started.
using ProgramStarter = std::function<bool(const QString &program, const QStringList &arguments)>;
void setProgramStarter(ProgramStarter starter);

// The lines of a file's contents. A line ends at a carriage return, a
// carriage return with a line feed, or a line feed alone.
QStringList splitUploadLines(const QByteArray &contents);
} // namespace exchange

} // namespace wms
