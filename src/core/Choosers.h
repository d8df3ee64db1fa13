#pragma once

#include <QString>

#include <functional>

class QWidget;

namespace wms {

// The printer and file dialogs a screen opens to fill in a box. Tests
// replace the choosers so that no dialog blocks.

// The printer chosen in the printer dialog; empty when the user cancels it
// (the caller then keeps what its box held).
QString choosePrinterName(QWidget *parent);
void setPrinterChooser(std::function<QString(QWidget *)> chooser);

// A file chosen in the open-file dialog; empty when cancelled. The dialog
// starts in the folder, with the filter of "description|pattern|..." pairs.
QString chooseOpenFile(QWidget *parent, const QString &caption, const QString &folder = {},
                       const QString &filter = {});
void setOpenFileChooser(std::function<QString(QWidget *, const QString &)> chooser);

// A folder chosen in the folder dialog, starting in the folder given; empty
// when cancelled.
QString chooseFolder(QWidget *parent, const QString &caption, const QString &folder = {});
void setFolderChooser(std::function<QString(QWidget *, const QString &)> chooser);

} // namespace wms
