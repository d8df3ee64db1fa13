#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace wms {

// Copies a text file line by line into the interface workspace of the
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

namespace exchange {
// The lines of a file's contents. A line ends at a carriage return, a
// carriage return with a line feed, or a line feed alone.
QStringList splitUploadLines(const QByteArray &contents);
} // namespace exchange

} // namespace wms
