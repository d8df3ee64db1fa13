#pragma once

#include "core/ScreenPage.h"

class QGroupBox;
class QLineEdit;
class QPushButton;

namespace wms {

class FlexGrid;
class LookupCombo;
class frmCRMServiceRequest;

// The "Parts Used" tab of the service request screen: the job's parts and
// service lines and the line being entered. Its figures follow every change
// of quantity, price, discount or GST rate, worked out exactly from the typed
// values; the database computes the stored amounts itself and a refused line
// stays in the boxes to be put right.
class ServiceRequestPartsPage : public ScreenPage
{
    Q_OBJECT
public:
    explicit ServiceRequestPartsPage(frmCRMServiceRequest *shell);

    QWidget *frame() const override;
    void showPage() override;

    void fillWarehouses(const QString &client);
    void Load_Parts_List();
    void clearList();
    // Sends the line; true when the database took it.
    bool cmdPartsAdd_Click();
    void Clear_Parts_Line();
    // The job's clear: no warehouse or location, no discount rate or GST
    // amount, the GST rate of the configuration.
    void resetForJob();
    void Compute_Parts_Amounts();

private:
    void cboLocation_DropDown();

    frmCRMServiceRequest *m_shell;
    QGroupBox *fraParts;
    QLineEdit *txtLineNo, *txtPartsName, *txtQty, *txtUnitPrice, *txtLineAmount, *txtDiscountRate,
        *txtDiscountAmount, *txtNetAmount, *txtGSTrate, *txtGSTamount;
    LookupCombo *cboPartsCode, *cboWarehouse, *cboLocation;
    QPushButton *cmdPartsAdd;
    FlexGrid *grdParts;
    bool m_discountTyped = false;
};

} // namespace wms
