#pragma once

#include "core/ScreenPage.h"


class QGroupBox;
class QLineEdit;

namespace wms {

class FlexGrid;
class LookupCombo;
class frmCRMServiceAction;

// The "Parts Used" page of the service action screen: the job's parts and
// service lines and the line being entered, whose figures follow every change
// of quantity, price, discount or GST rate. The database computes the stored
// amounts itself.
class ServiceActionPartsPage : public ScreenPage
{
    Q_OBJECT
public:
    explicit ServiceActionPartsPage(frmCRMServiceAction *shell);

    QWidget *frame() const override;
    void showPage() override;

    void fillWarehouses(const QString &client);
    void Load_Parts();
    void Save_Part_Line();
    void Clear_Parts();
    // The job page's clear: no warehouse or location, no discount rate or
    // totals, the GST rate of the configuration.
    void resetForJob();
    // writeDiscount false: the discount amount box is being typed into.
    void Compute_Part_Amounts(bool writeDiscount = true);

private:
    void clearEntry();
    void cboLocation_DropDown();

    frmCRMServiceAction *m_shell;
    QGroupBox *fraParts;
    QLineEdit *txtLineNo, *txtPartsName, *txtQty, *txtUnitPrice, *txtLineAmount, *txtDiscountRate,
        *txtDiscountAmount, *txtNetAmount, *txtGSTrate, *txtGSTamount, *txtTotalAmount, *txtGSTtotal;
    LookupCombo *cboPartsCode, *cboWarehouse, *cboLocation;
    FlexGrid *grdParts;
    bool m_discountTyped = false;
    bool m_computing = false;
};

} // namespace wms
