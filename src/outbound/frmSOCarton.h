#pragma once

#include "core/Dialog.h"

class QLineEdit;
class QPushButton;

namespace wms {

class FlexGrid;

// "Sales Order Carton": the cartons one sales order asks for. Each scan adds
// ("+") or takes off ("-") a carton at once; Process has the order's lines
// made from the cartons' contents. One shared instance: whoever opens the
// form while it is open gets the same dialog (sharedInstance).
class frmSOCarton : public Dialog
{
    Q_OBJECT

public:
    static frmSOCarton *sharedInstance();

    void Load_Order_Cartons();
    void Update_Order_Carton(const QString &carton, const QString &action);
    void cmdAction_Click();
    void Grid_DblClick();
    void cmdProcess_Click();

protected:
    void Form_Load() override;
    void Form_Activate() override;

private:
    explicit frmSOCarton(QWidget *parent = nullptr);
    void txtScan_Enter();

    QLineEdit *txtClient = nullptr, *txtOrderNo = nullptr, *txtCustomer = nullptr, *txtScan = nullptr;
    FlexGrid *Grid = nullptr;
    QPushButton *cmdAction = nullptr, *cmdProcess = nullptr;
};

} // namespace wms
