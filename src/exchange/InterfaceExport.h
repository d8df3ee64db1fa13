#pragma once

#include <QDateTime>
#include <QString>

namespace wms {

// Writes the rows of a query to a file: a name ending in "XLS" or "XLSX" as
// the interface workbook (ExportEXCEL, saved as .xlsx), any other as the
// interface text file (ExportCommon). A name without one of the extensions
// XLS, XLSX, CSV, TXT, TAB or INI gets ".CSV"; a relative name goes into the
// folder (default: the data folder's "EXPORT", made when missing) under its
// own plain file name. The caller's name becomes the path written. An answer
// of JSON rows ("export_row") is written as the rows it stands for. No rows:
// a message, no file. True when rows were written.
// The file written never replaces an existing one (exchange::unusedFileName):
// fileName answers the name written.
bool ExportGeneric(const QString &sql, QString &fileName, bool header = false, const QString &folder = {},
                   const QString &separator = {}, const QString &caption = {});

// Writes (or only runs, or queues) the client's interface export of a type, as
// the client's "INTERFACE_EXPORT_METHOD" says ("QUEUE", "CONSOL", else a file).
// The procedure is the client interface parameter of the type ("EXPORT
// RECEIPT": "ORDER_CONFIRM_IN"; a type not known by name is its own
// parameter), else the report procedure of the type; it runs only when the
// database allows it for that use. True when the export was written, queued
// or run; false when it was not (the reason shown).
bool ExportProcedure(const QString &filePrefix, const QString &exportType, const QString &client,
                     const QString &key1, const QString &key2, const QString &key3, const QString &caller);

// The procedure of an export type for a client: the client's interface
// parameter of that code, else the report procedure of the type. Empty (the
// reason shown) when there is none or the database does not allow it for the
// type; otherwise the name the database checked.
QString Allowed_Export_Procedure(const QString &client, const QString &parameterCode, const QString &exportType);

// The client interface parameter holding the procedure of an export type.
QString exportProcedureCode(const QString &exportType);

// Queues an export for the interface queue ("interface_queue_insert").
void Queue_Interface_Export(const QString &filePrefix, const QString &exportType, const QString &client,
                            const QString &key1, const QString &key2, const QString &key3, const QString &caller);

// The extension of a file name: the last three characters after a ".", or
// the last four; empty when neither.
QString exportExtension(const QString &fileName);

namespace exchange {
// A name part from data or typing as a plain file name: no folder
// separators, drive colons, wildcards or control characters, no "..", no
// leading dot.
QString safeFileName(const QString &name);
// A file path that names no existing file: the path itself when it is free,
// else the same name with "_2", "_3" ... before its extension, so that an
// export never overwrites a file written before (one of the same day or the
// same second).
QString unusedFileName(const QString &path);
} // namespace exchange

// The file name of an export: the trimmed prefix, the date and hour
// (YYYYMMDDHH), the running number and the extension.
QString exportFileName(const QString &prefix, const QDateTime &when, const QString &runningNumber,
                       const QString &extension);

} // namespace wms
