#pragma once

#include <QDateTime>
#include <QString>

namespace wms {

// Writes the rows of a query as a delimited text file. A name without one of
// the extensions XLS, XLSX, CSV, TXT, TAB or INI gets ".CSV" (in the caller's
// variable); a relative name goes into the folder (default: the data folder's
// "EXPORT", made when missing). Values are quoted, inner double quotes turned
// into two apostrophes; a one-column answer is written without quotes; the
// header row (upper case) only when asked. No rows: a message, no file.
// True when rows were written.
bool ExportGeneric(const QString &sql, QString &fileName, bool header = false, const QString &folder = {},
                   const QString &separator = {}, const QString &caption = {});

// Writes (or only runs) the client's interface export of a type, as the
// client's "INTERFACE_EXPORT_METHOD" says. For "EXPORT RECEIPT" the procedure
// is the client parameter "ORDER_CONFIRM_IN", for "EXPORT_SALESORDER"
// "EXPORT_SO_PROCEDURE", for any other type the parameter of that name; it
// runs only when the database allows it for that use (the type).
void ExportProcedure(const QString &filePrefix, const QString &exportType, const QString &client,
                     const QString &key1, const QString &key2, const QString &key3, const QString &caller);

// The file name of an export: the trimmed prefix, the date and hour
// (YYYYMMDDHH), the running number and the extension.
QString exportFileName(const QString &prefix, const QDateTime &when, const QString &runningNumber,
                       const QString &extension);

} // namespace wms
