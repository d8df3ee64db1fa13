#pragma once

#include <QString>

class QDialog;
class QLineEdit;
class QPushButton;
class QWidget;

namespace wms {

// Lays out a credentials dialog: an optional heading, two captioned boxes (an
// ID or a password above a password) and OK and Cancel at the bottom right.
// Enter in the first box moves to the second, Enter in the second presses OK
// (the default button), Cancel rejects the dialog. The buttons get their
// object names here; what OK does is the dialog's own.
void layOutCredentials(QDialog *dialog, QWidget *heading, const QString &firstCaption, QLineEdit *first,
                       const QString &secondCaption, QLineEdit *second, QPushButton *ok, QPushButton *cancel);

} // namespace wms
