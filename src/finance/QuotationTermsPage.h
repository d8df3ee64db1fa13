#pragma once

#include "core/ScreenPage.h"

class QGroupBox;
class QLineEdit;
class QPlainTextEdit;

namespace wms {

class FlexGrid;
class frmK7VBillingSetup;

// The Terms tab of the quotation screen: the quotation's numbered terms and
// conditions, listed, saved and deleted one by one.
class QuotationTermsPage : public ScreenPage
{
    Q_OBJECT
public:
    explicit QuotationTermsPage(frmK7VBillingSetup *form);

    QWidget *frame() const override;
    void saveRecord() override { Save_Quotation_Term(); }
    void deleteRecord() override { Delete_Quotation_Term(); }
    void clearRecord() override;
    void showPage() override;

    void Load_Quotation_Terms();
    void emptyTermGrid();
    void Save_Quotation_Term();
    void Delete_Quotation_Term();
    void grdTerm_Click();

private:
    frmK7VBillingSetup *m_form;
    QGroupBox *fraTerms = nullptr;
    FlexGrid *grdTerm = nullptr;
    QLineEdit *txtTermLine = nullptr;
    QPlainTextEdit *txtQuotationTerm = nullptr;
};

} // namespace wms
