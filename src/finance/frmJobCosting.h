#pragma once

#include "core/Decimal.h"

#include "core/Screen.h"

#include <QDateTime>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;

namespace wms {

class DateBox;

class FlexGrid;
class LookupCombo;

// Job costing entry: what outside providers charge for an inbound job (a
// receipt) or an outbound job (a truck load), line by line ("JOBCOST"), and
// the client's job rates ("JOBRATE"). The mode comes from the Tag
// ("g_fJobCost", "g_fJobRate") at the first activation. The receipt and truck
// loading screens hand a job over to the open instance by setting its client,
// job type, job number and date and disabling fraJob; the job's lines load then.
class frmJobCosting : public Screen
{
    Q_OBJECT

public:
    explicit frmJobCosting(QWidget *parent = nullptr);

    void cmdSave() override;
    void cmdDelete() override;
    void cmdClear() override;
    void cmdPrint() override;
    void cmdPreview() override;

    QString jobMode() const { return Job_Mode; }
    void Set_Job_Mode();
    void Load_Job_Lines();
    bool jobKnown() const;
    void Grid_Click();
    // The drop-downs and the unit pick, as the user runs them.
    void cboJobNo_DropDown();
    void cboServiceProvider_DropDown();
    void cboUOM_Click();

protected:
    void Form_Load() override;
    void Form_Activate() override;

private:
    void Save_Job_Cost_Line();
    void Save_Job_Rate_Line();
    void Delete_Job_Cost_Line();
    void Delete_Job_Rate_Line();
    void Print_Job_Costing(bool preview);
    Decimal Get_Job_Rate(const QString &client, const QString &provider, const QString &serviceCode, const QString &uom);
    Decimal Get_Job_Volume_Weight(const QString &uom);
    void quantityOrRateChanged();
    void taxRateChanged();
    void amountOrTaxChanged();
    void handOverChanged();
    QString invoiceDateText() const;

    QGroupBox *fraJob, *fraJobCommon, *fraJobCost;
    LookupCombo *cboClient, *cboJobNo, *cboServiceCode, *cboServiceProvider;
    QComboBox *cboJobType, *cboUOM;
    DateBox *dtpDate, *dtpInvoiceDate;
    QLabel *lblDate, *lblQty;
    QLineEdit *txtLineNo, *mskQty, *mskUnitRate, *mskAmount, *mskTaxRate, *mskTax, *txtTotal, *txtInvoiceNo;
    FlexGrid *Grid;

    QString Job_Mode;
    // The accounting company of the client in the box, read once for each
    // client taken (never for each key typed).
    QString clientCompany();
    QString m_companyClient, m_clientCompany;
    QString companyCurrency();
    QString m_currencyCompany, m_companyCurrency;
    bool Client_Typed = false;
    int Selected_Job_Row = 0;
    bool First_Activation = true;
    bool m_handOverPending = false;
};

} // namespace wms
