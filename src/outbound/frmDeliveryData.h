#pragma once

#include "core/Dialog.h"

class QDateEdit;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QSpinBox;

namespace wms {

class LookupCombo;

// "Delivery Data Maintenance": the despatch data of one sales order, kept for
// the opener to read back. The opener creates a new instance (its load
// defaults are in place at once), sets the form's Tag and the controls it
// wants, shows it modally and, when the Tag of cmdAbort is still "N" (Done),
// reads the controls back. "Cancel" sets that Tag to "Y".
//
// With the form Tag "DO" and an order, Print saves the order's despatch data,
// transport order request and customs declaration and generates the delivery
// order when copies of it are asked for; only when every answer is a success
// does it print the chosen documents (despatch label, packing list, the
// delivery order just generated) and set the Tag of cmdMultiPrint to "P". A Tag "Y" on cboCustomType means the order needs a
// customs permit: Print refuses without one.
class frmDeliveryData : public Dialog
{
    Q_OBJECT

public:
    explicit frmDeliveryData(QWidget *parent = nullptr);

    static constexpr int CopyBoxes = 3;

    QLineEdit *txtWarehouse, *txtClient, *txtSalesOrder, *txtCustomer, *txtAWB, *txtHAWB, *txtBL, *txtVessel,
        *txtVoyage, *txtCustomPermit, *txtDO;
    LookupCombo *cboCarrier, *cboContainer, *cboVehicle, *cboRoute, *cboDriver, *cboShipMode, *cboCustomType;
    QDateEdit *dtpDespatch, *dtpDelivery;
    QGroupBox *fraDocument;
    QLineEdit *txtCopy[CopyBoxes];
    QSpinBox *udnCopy[CopyBoxes];
    QPushButton *cmdMultiPrint, *cmdUpdate, *cmdAbort;

    void cmdUpdate_Click();
    void cmdAbort_Click();
    void cmdMultiPrint_Click();
    void udnCopy_UpClick(int index);
    void udnCopy_DownClick(int index);

protected:
    void Form_Load() override;
    void Form_Activate() override;

private:
    QString client() const;
    QString userId() const;
    bool supportUser() const;
    bool Customs_Permit_Missing();
    bool SODeliveryDataUpdate();
    bool UpdateTransportOrder();
    bool CustomsUpdate();
    void PrintOrderDocument(const QString &templateName, int copies);
    QString GenerateDO();
    void ExportDespatch();
    int copies(int box) const;

    bool m_listsLoaded = false;
    bool m_exportOnDespatch = false;
    QString m_printedOrder;
};

} // namespace wms
