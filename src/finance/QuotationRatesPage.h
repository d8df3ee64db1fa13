#pragma once

#include "core/ScreenPage.h"

#include <QString>

class QGroupBox;
class QLineEdit;

namespace wms {

class FlexGrid;
class LookupCombo;
class frmK7VBillingSetup;

// The Rates tab of the quotation screen: the rate tiers of the line shown,
// per grade and order type; the tier-from list, the save, the clearing and
// the rules between tier bounds, unit rate, fixed amount and percent.
class QuotationRatesPage : public ScreenPage
{
    Q_OBJECT
public:
    explicit QuotationRatesPage(frmK7VBillingSetup *form);

    QWidget *frame() const override;
    void showPage() override;
    void saveRecord() override { Save_Rate_Tier(); }
    void clearRecord() override;
    void getRecord() override { Load_Rate_Grid(); }

    void loadChoices();
    void Save_Rate_Tier();
    void Load_Tier_From_Combo();
    void Clear_Rate_Tier();
    void Load_Rate_Grid();
    void emptyRateGrid();
    void grdRate_Click();
    void cboGrade_Click();
    void cboTierFr_LostFocus();
    void tierToOpenEnd();
    void txtUnitRate_Change();
    void txtFixedAmount_Change();
    void txtUnitRate_LostFocus();

    // The service-type rules of the line set the rate fields too.
    void applyServiceType(const QString &serviceType);
    // The grade a shown line reads ("grade_type"), selected when not blank.
    void selectGrade(const QString &grade);
    void selectFirstGrade();
    // The percent of price is not above 0: the price type goes blank.
    void dropPriceTypeWithoutPercent();
    QString grade() const;
    QString orderType() const;
    QString tierFrom() const;

private:
    frmK7VBillingSetup *m_form;
    QGroupBox *fraRate = nullptr;
    FlexGrid *grdRate = nullptr;
    LookupCombo *cboGrade = nullptr, *cboOrderType = nullptr, *cboTierFr = nullptr, *cboPriceType = nullptr;
    QLineEdit *txtTierTo = nullptr, *txtUnitRate = nullptr, *txtFixedAmount = nullptr, *txtPercent = nullptr;
};

} // namespace wms
