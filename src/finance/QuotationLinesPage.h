#pragma once

#include "core/ScreenPage.h"

#include <QString>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;

namespace wms {

class FlexGrid;
class LookupCombo;
class frmK7VBillingSetup;

// The Details tab of the quotation screen: the quotation's service lines
// (the line grid, showing, saving and clearing a line) and the field rules
// by service type, billing method, billing period, free-days option and
// warehouse task. The line grid and the line identity frame stay in view on
// the Rates tab.
class QuotationLinesPage : public ScreenPage
{
    Q_OBJECT
public:
    explicit QuotationLinesPage(frmK7VBillingSetup *form);

    QWidget *frame() const override;
    // The line grid with the line identity frame (shown on Details and Rates).
    QWidget *detailFrame() const;
    QWidget *billCodeFrame() const;
    void showPage() override;
    void saveRecord() override { Save_Service_Line(); }
    void clearRecord() override { Clear_Service_Line(); }

    void loadChoices();
    void Save_Service_Line();
    void Clear_Service_Line();
    void Apply_Service_Type_Rules();
    void Load_Billing_Method_Combo(const QString &serviceType);
    // Reloads the line grid; a line number of 1 or more is shown again.
    void Load_Quotation_Grid(int lineNo);
    void emptyQuotationGrid();
    void grdService_Click();
    // The rules of the lists, as a selection runs them.
    void cboBillingMethod_Click();
    void cboBillingPeriod_Click();
    void cboFreeMethod_Click();
    void cboWhseTask_Click();
    void txtBillingFactor_LostFocus();
    void txtWorkUnit_LostFocus();

    // The line shown, for the Rates tab, the delete and the shell.
    QString lineNo() const;
    QString billCode() const;
    QString billingGroup() const;
    QString serviceType() const;
    QString whseTask() const;
    QString billingMethod() const;
    // Whether the line grid holds a line.
    bool hasLines() const;
    // The service type for which the rules last ran (sent with the line).
    QString Current_Service_Type;
    int Selected_Service_Row = 0;

private:
    void build();
    void wireRules();
    void wireLookups();

    frmK7VBillingSetup *m_form;
    QGroupBox *fraDetail = nullptr, *fraBillCode = nullptr, *fraServiceDetail = nullptr;
    FlexGrid *grdService = nullptr;
    QCheckBox *chkSurcharge = nullptr;
    QLabel *lblDescription = nullptr, *lblCharge = nullptr;
    LookupCombo *cboServiceType = nullptr, *cboTrxDateType = nullptr, *cboBillingPeriod = nullptr,
                *cboBillingMethod = nullptr, *cboBillingGroup = nullptr, *cboBillCode = nullptr, *cboUOM = nullptr,
                *cboMinChargeOption = nullptr, *cboRateMethod = nullptr, *cboFreeMethod = nullptr,
                *cboWhseTask = nullptr, *cboCalculation = nullptr, *cboNextComputeDate = nullptr,
                *cboProRate = nullptr, *cboShipMode = nullptr, *cboRegion = nullptr, *cboTaxType = nullptr,
                *cboWhseCostGroup = nullptr;
    QLineEdit *txtLineNo = nullptr, *txtDescription = nullptr, *txtBillingFactor = nullptr, *txtMinCharge = nullptr,
              *txtFreeDay = nullptr, *txtMinStorageDay = nullptr, *txtWorkUnit = nullptr;
};

} // namespace wms
