#pragma once

#include "core/Dialog.h"

class QLineEdit;
class QPushButton;

namespace wms {

// The one-value input dialog. The caller sets the caption and, for a secret,
// the password echo of txtValue, shows it modally and reads txtValue; closed
// any other way than OK it answers an empty text.
class frmSingleInput : public Dialog
{
    Q_OBJECT
public:
    explicit frmSingleInput(QWidget *parent = nullptr);

    QLineEdit *txtValue;
    QPushButton *cmdOK;

    // The text typed, or "" when the dialog was not closed with OK.
    QString value() const;
    // Shows the dialog modally and answers value(); the typed text is then cleared.
    static QString ask(const QString &caption, bool secret = false, QWidget *parent = nullptr);
};

} // namespace wms
