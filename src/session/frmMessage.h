#pragma once

#include "core/Dialog.h"

class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace wms {

// The message form: a longer text (a list of problems, a summary) shown in a
// window the user can scroll and copy from. Field access rules never apply to it.
class frmMessage : public Dialog
{
    Q_OBJECT
public:
    explicit frmMessage(QWidget *parent = nullptr);

    static void showText(const QString &caption, const QString &heading, const QString &text,
                         QWidget *parent = nullptr);

private:
    QLabel *lblMessage;
    QPlainTextEdit *txtMessage;
    QPushButton *cmdOK;

};

} // namespace wms
