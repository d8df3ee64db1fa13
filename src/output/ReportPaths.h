#pragma once

#include <QString>

namespace wms::ReportPaths {

// Separators of the historic texts ("\Export\", "\\server\share") as this
// platform writes them.
QString normalise(const QString &path);

// True for a path that names its own place: absolute, a drive path ("C:...")
// or a network path ("\\server..."); such names are used as they stand.
bool isRooted(const QString &path);

// The absolute path of name under folder when it stays inside that folder
// (after "..", separators and symbolic links are resolved); empty otherwise.
// An absolute name is accepted only when it already lies inside the folder.
QString insideFolder(const QString &folder, const QString &name);

// A file name made from free text (a report name): every character that a
// file name cannot hold, path separators included, becomes "_", so the
// name can never leave the folder it is put in.
QString safeFileName(const QString &text);

} // namespace wms::ReportPaths
