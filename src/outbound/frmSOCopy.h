#pragma once

#include "core/Dialog.h"

class QLineEdit;
class QPushButton;

namespace wms {

class LookupCombo;

// "Sales Orders Details Copy": the lines of another order of the client (the
// source, by customer and number) copied into the order the order screen
// holds; the order screen presets the client and the target order and
// reloads it afterwards.
class frmSOCopy : public Dialog
{
    Q_OBJECT

public:
    explicit frmSOCopy(QWidget *parent = nullptr);

    void cmdOrderCopy_Click();

private:
    QLineEdit *txtClient = nullptr, *txtOrderNo = nullptr, *txtCustomer = nullptr, *txtSourceOrder = nullptr;
    LookupCombo *cboSourceCustomer = nullptr;
    QPushButton *cmdOrderCopy = nullptr;
};

} // namespace wms
