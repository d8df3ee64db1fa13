#pragma once

#include <QString>

#include <memory>

class QFile;
class QLabel;
class QUrl;

namespace wms {

// Opens an existing local file in the desktop's viewer for its type. With a
// base folder the file must lie inside it. When the desktop has no program
// for it, a page or text file (HTML, Markdown, text, log) shows in the
// program's own document window, and any other file gets a message naming
// where it is. False (after a message) when nothing shows it.
bool Open_File_Viewer(const QString &path, const QString &baseFolder = {});

// Opens an address (a web page, a mail link) with the desktop's program for
// it. When the desktop has none, or it cannot start, shows `failure` (what
// did not happen and why) with the address under it; false then.
bool Open_Desktop_Url(const QUrl &url, const QString &failure);

// Shows a local HTML, Markdown or text file in the program's own document
// window (one window, brought in front and showing the latest file); false
// (after a message naming the file) when it cannot be read. With a section,
// a Markdown page opens at the first heading that ends with that text, else
// at its top.
bool Show_Document_Window(const QString &title, const QString &file, const QString &section = {});

// Whether the document window can show the file: a page or text by its name.
bool isDocumentShownByProgram(const QString &file);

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
