#pragma once

#include "core/ScreenPage.h"

#include <optional>

class QGroupBox;
class QLineEdit;

namespace wms {

class FlexGrid;
class LookupCombo;
class frmCRMServiceAction;

// The figures of one parts line, worked out from the typed values (never from
// the rounded figures shown). Nothing when the quantity, the price or a rate
// is not a number. A typed discount amount stands in for the rate's.
struct PartsLineAmounts
{
    double amount = 0, discount = 0, net = 0, gst = 0;
};
std::optional<PartsLineAmounts> partsLineAmounts(const QString &qty, const QString &unitPrice,
                                                 const QString &discountRate, const QString &gstRate,
                                                 const std::optional<QString> &typedDiscount = std::nullopt);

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
