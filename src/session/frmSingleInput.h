#pragma once

#include "core/Dialog.h"

class QLineEdit;
class QPushButton;

namespace wms {

// The one-value input dialog, opened through ask() with its caption and, for
// a secret, the password echo of its box; closed any other way than OK it
// answers an empty text.
class frmSingleInput : public Dialog
{
    Q_OBJECT
public:
    explicit frmSingleInput(QWidget *parent = nullptr);

    // The text typed, or "" when the dialog was not closed with OK.
    QString value() const;
    // Shows the dialog modally and answers value(); the typed text is then cleared.
    static QString ask(const QString &caption, bool secret = false, QWidget *parent = nullptr);

private:
    QLineEdit *txtValue;
    QPushButton *cmdOK;

};

} // namespace wms
