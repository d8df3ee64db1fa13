#pragma once

#include "core/Dialog.h"

class QDateEdit;
class QLineEdit;
class QPushButton;

namespace wms {

class LookupCombo;

// "Delivery Data Maintenance": an order's despatch data for the opener to
// read back after "Done" (the Tag of cmdAbort stays "N"; "Cancel" sets "Y").
// A typed customs declaration is recorded with the order. Its Print button
// serves only the "DO" mode.
class frmDeliveryData : public Dialog
{
    Q_OBJECT

public:
    explicit frmDeliveryData(QWidget *parent = nullptr);

    QLineEdit *txtWarehouse, *txtClient, *txtSalesOrder, *txtCustomer, *txtAWB, *txtHAWB, *txtBL, *txtVessel,
        *txtCustomNo;
    LookupCombo *cboCarrier, *cboContainer, *cboVehicle, *cboRoute, *cboDriver, *cboShipMode, *cboCustomType;
    QDateEdit *dtpDespatch, *dtpDelivery;
    QPushButton *cmdDone, *cmdAbort, *cmdPrint;

    void cmdDone_Click();
    void cmdAbort_Click();

protected:
    void Form_Activate() override;

private:
    bool m_opened = false;
};

} // namespace wms
