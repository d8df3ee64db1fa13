#pragma once

#include <QString>

#include <memory>

class QFile;
class QLabel;

namespace wms {

// Opens an existing local file in the desktop's viewer for its type. With a
// base folder the file must lie inside it. False (after a message) otherwise.
bool Open_File_Viewer(const QString &path, const QString &baseFolder = {});

// Opens a text file for reading; nullptr after the message "Error opening ...".
std::unique_ptr<QFile> Open_Input_File(const QString &path);

// Creates every missing folder of the path; adds a final "/" to the caller's text.
bool Create_Folder_Path(QString &folderPath);

// Shows a picture from the help folder in a label; a blank name clears it.
// Names that lead outside the help folder are refused.
void Show_Item_Image(QLabel *target, const QString &fileName);

// The canonical path of name under base, or empty when it leads outside base.
QString pathInside(const QString &base, const QString &name);

} // namespace wms
