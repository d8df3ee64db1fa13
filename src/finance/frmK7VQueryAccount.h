#pragma once

#include "core/Screen.h"

class QComboBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QTabBar;

namespace wms {

class FlexGrid;
class LookupCombo;

// "Account Query": a company's accounting documents for one client or
// creditor, a summary from a start date in a status and the lines of one
// document. The mode's tag ("g_fDebit", "g_fCredit", "g_fPayable",
// "g_fBank", "g_fBankReconcile") gives its option type through the
// parameter group "OPTION_TYPE": "AP" queries by creditor, "BRC" also
// records the encashment date of a voucher's cheque.
class frmK7VQueryAccount : public Screen
{
    Q_OBJECT

public:
    explicit frmK7VQueryAccount(QWidget *parent = nullptr);

    void cmdClear() override;
    void cmdGet() override;
    void cmdSave() override;
    void cmdHelp() override;

    QString optionType() const { return m_optionType; }
    QString selectedDocument() const { return m_document; }

    void Setup_Query_Option();
    void Load_Summary_Grid();
    void Load_Detail_Grid();
    void Load_Reconciliation();
    void clearReconciliation();
    void tabOption_Click();
    void grdQuery_Click();
    void cboClient_DropDown();

protected:
    void Form_Load() override;
    void Form_Activate() override;

private:
    LookupCombo *cboCompany, *cboClient;
    QComboBox *cboStatus;
    QDateEdit *dtpDate, *dtpEncashDate;
    QLabel *lblCompany, *lblClient;
    QTabBar *tabOption;
    FlexGrid *grdQuery;
    QGroupBox *fraReconciliation;
    QLineEdit *txtCheckNo, *txtCheckDate, *txtReference;
    QString m_optionType;
    QString m_document;
    int m_summaryTopRow = 0;
    int m_highlightedRow = 0;
    bool m_firstActivation = true;
};

} // namespace wms
