#pragma once

#include <QList>
#include <QString>

class QDialog;
class QLineEdit;
class QPushButton;
class QWidget;

namespace wms {

// One captioned box of a credentials dialog.
struct CredentialsRow
{
    QString caption;
    QLineEdit *box = nullptr;
};

// Lays out a credentials dialog: an optional heading, captioned boxes (an ID
// or a password first, passwords after it) and OK and Cancel at the bottom
// right. Enter in a box moves to the next, Enter in the last presses OK (the
// default button), Cancel rejects the dialog. The buttons get their object
// names here; what OK does is the dialog's own.
void layOutCredentials(QDialog *dialog, QWidget *heading, const QList<CredentialsRow> &rows, QPushButton *ok,
                       QPushButton *cancel);
// The same with two boxes.
void layOutCredentials(QDialog *dialog, QWidget *heading, const QString &firstCaption, QLineEdit *first,
                       const QString &secondCaption, QLineEdit *second, QPushButton *ok, QPushButton *cancel);

} // namespace wms
