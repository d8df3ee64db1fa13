#pragma once

#include "core/Dialog.h"

class QComboBox;
class QLineEdit;
class QPushButton;

namespace wms {

// "Set Code Requirement": a set code of the client (an item with a bill of
// material) and a number of sets written as the order's component lines.
// The order screen sets frmCaller (a property: the opening screen, whose
// cboClient and cboOrder name the client and order) and reloads its lines
// when the dialog has closed.
class frmSOSetcode : public Dialog
{
    Q_OBJECT

public:
    explicit frmSOSetcode(QWidget *parent = nullptr);

    void cmdProcess_Click();
    void cmdHelp() override {}

protected:
    void Form_Load() override;

private:
    void Load_Setcodes();

    QLineEdit *txtClient = nullptr, *txtSalesOrder = nullptr, *txtQty = nullptr;
    QComboBox *cboSetCode = nullptr;
    QPushButton *cmdProcess = nullptr;
};

} // namespace wms
