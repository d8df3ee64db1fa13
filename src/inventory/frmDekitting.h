#pragma once

#include "core/Screen.h"

class QCheckBox;
class QDateEdit;
class QGroupBox;
class QLineEdit;
class QPushButton;

namespace wms {

class FlexGrid;
class LookupCombo;

// "Dekitting Entry": breaks a number of sets of a set code back into their
// components in place (on the sets' own pallets); the list shows the
// components the number of sets yields, or those of a dekitting order shown.
class frmDekitting : public Screen
{
    Q_OBJECT

public:
    explicit frmDekitting(QWidget *parent = nullptr);

    void cmdGet() override;

    void cmdClear() override;

    void txtQty_LostFocus();
    void LoadDekitOrder();
    void cmdProcess_Click();
    void cboClient_DropDown();
    void cboSetcode_DropDown();
    void cboOrderNo_DropDown();

protected:
    void Form_Load() override;

private:
    void emptyGrid();

    QGroupBox *fraClient = nullptr, *fraSetcode = nullptr;
    LookupCombo *cboClient = nullptr, *cboOrderNo = nullptr, *cboSetcode = nullptr;
    QDateEdit *dtpDate = nullptr;
    QLineEdit *txtStatus = nullptr, *txtSetCode = nullptr, *txtQty = nullptr;
    QCheckBox *chkInSitu = nullptr;
    QPushButton *cmdProcess = nullptr;
    FlexGrid *Grid = nullptr;
    bool Client_Typed = false;
};

} // namespace wms
