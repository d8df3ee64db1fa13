#pragma once

#include "core/Dialog.h"
#include "core/DialogExchange.h"
#include "core/RecordBinding.h"

class QComboBox;
class QLineEdit;
class QPushButton;

namespace wms {

class FlexGrid;

// "Pallet Dimensions Maintenance": the pallets of one sales order with their
// measures, packing type and pack count, changed pallet by pallet. Openers
// give the client and the order (and the customer and the delivery order
// when they know them; keys in outbound/DespatchData.h) through
// exchangeWithDialog and read nothing back.
class frmDespatchPallet : public Dialog, public BoundDialog
{
    Q_OBJECT

public:
    explicit frmDespatchPallet(QWidget *parent = nullptr);

    void Grid_Click();
    void cmdUpdate_Click();

    const RecordBinding &exchangeBinding() const override { return m_exchange; }

protected:
    void Form_Load() override;
    void Form_Activate() override;

private:
    QLineEdit *txtClient = nullptr, *txtSalesOrder = nullptr, *txtCustomer = nullptr, *txtDeliveryOrder = nullptr,
              *txtPallet = nullptr, *txtHeight = nullptr, *txtDepth = nullptr, *TxtWidth = nullptr,
              *txtWeight = nullptr, *txtPackCount = nullptr;
    QComboBox *cboPackingUnit = nullptr;
    FlexGrid *Grid = nullptr;
    QPushButton *cmdUpdate = nullptr, *cmdAbort = nullptr;

    void Load_Pallet_Dimensions();

    RecordBinding m_exchange;
    int m_boldRow = 0;
};

} // namespace wms
