#pragma once

#include "core/RecordBinding.h"
#include "core/Screen.h"

class QLineEdit;
class QPushButton;
class QLabel;

namespace wms {

class FlexGrid;
class LookupCombo;

// "Product Serial Number Maintenance": the serial records of one sales order
// of a client; a record picked from the list is corrected (item, serial,
// delivery order and date, works order, pallet) or deleted; the order's serial
// list is printed. The database checks what is sent.
class frmSerialMaintain : public Screen
{
    Q_OBJECT

public:
    explicit frmSerialMaintain(QWidget *parent = nullptr);

    void cmdSave() override;
    void cmdDelete() override;
    void cmdClear() override;
    void cmdGet() override {} // the list loads when a sales order is chosen
    void cmdPrint() override { Print_Serial_List(false); }
    void cmdPreview() override { Print_Serial_List(true); }

    void Load_Serials();
    void Grid_Click();
    void cboSalesOrder_DropDown();

protected:
    void Form_Load() override;

private:
    void Show_Selected_Serial();
    void Print_Serial_List(bool preview);

    LookupCombo *cboClient, *cboSalesOrder, *cboItem;
    QLineEdit *txtClient, *txtCustomer, *txtSerialRequired, *txtItemDescription, *txtSerial, *txtPallet,
        *txtDeliveryOrder, *txtDeliveryDate, *txtWorksOrder;
    QPushButton *cmdDeliveryOrder, *cmdDelivery;
    QLabel *lblNote;
    FlexGrid *Grid;
    RecordBinding m_detail; // the detail boxes of one record, listed once
    bool m_clientTyped = false;
    int m_lastRow = 0;
};

} // namespace wms
