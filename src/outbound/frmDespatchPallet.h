#pragma once

#include "core/Dialog.h"

class QComboBox;
class QLineEdit;
class QPushButton;

namespace wms {

class FlexGrid;

// "Pallet Dimensions Maintenance": the pallets of one sales order with their
// measures, packing type and pack count, changed pallet by pallet. Openers
// set txtClient and txtSalesOrder (and txtCustomer, txtDeliveryOrder when
// they know them) and read nothing back.
class frmDespatchPallet : public Dialog
{
    Q_OBJECT

public:
    explicit frmDespatchPallet(QWidget *parent = nullptr);

    QLineEdit *txtClient = nullptr, *txtSalesOrder = nullptr, *txtCustomer = nullptr, *txtDeliveryOrder = nullptr,
              *txtPallet = nullptr, *txtHeight = nullptr, *txtDepth = nullptr, *TxtWidth = nullptr,
              *txtWeight = nullptr, *txtPackCount = nullptr;
    QComboBox *cboPackingUnit = nullptr;
    FlexGrid *Grid = nullptr;
    QPushButton *cmdUpdate = nullptr, *cmdAbort = nullptr;

    void Grid_Click();
    void cmdUpdate_Click();

protected:
    void Form_Load() override;
    void Form_Activate() override;

private:
    void Load_Pallet_Dimensions();

    int m_boldRow = 0;
};

} // namespace wms
