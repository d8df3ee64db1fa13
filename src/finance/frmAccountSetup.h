#pragma once

#include "core/RecordBinding.h"
#include "core/RecordKey.h"
#include "core/Screen.h"

#include <QDate>
#include <QMap>

class QCheckBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabBar;

namespace wms {

class FlexGrid;
class LookupCombo;

// The default end of a new financial year that starts on a day: the day
// before the same day and month of the next year (29 February: the day
// before 1 March of the next year).
QDate financialYearDefaultEnd(const QDate &start);

// Accounts set-up of a billing company: transaction codes by ledger type
// ("ACC_CODE"), GL codes ("GL_CODE"), financial years with their processing
// and closing ("FYR"), GL opening balances ("GL_INIT"), bank accounts
// ("BANK_ACCTS") and a client's exchange rates ("EXCHANGE"). The tabs share
// one grid, one company header and the toolbar; the selected tab's key
// decides what each command does.
class frmAccountSetup : public Screen
{
    Q_OBJECT

public:
    explicit frmAccountSetup(QWidget *parent = nullptr);

    void cmdGet() override;
    void cmdSave() override;
    void cmdDelete() override;
    void cmdClear() override;
    void cmdPrint() override;
    void cmdPreview() override;
    void cmdHelp() override;

    void tabOption_Click();
    void Grid_Click();
    void Load_Setup_Grid();
    void Process_Financial_Year(const QString &mode);
    // The company's exchange-difference account: shown with its transaction
    // codes, set by its own button.
    void Load_Exchange_GL();
    void cmdExchangeGL_Click();
    QString tabKey() const { return m_tab; }

protected:
    void Form_Load() override;

private:
    QString ledgerType() const;
    void Load_GL_Code_Combo();
    void Load_Opening_Grid();
    void Print_Setup_Report(bool preview);
    void companyPick();
    void fyrPick();
    QGroupBox *frameOf(const QString &key) const;

    QTabBar *tabOption, *tabLedgerType;
    QGroupBox *fraCompany, *fraTrxCode, *fraGLcode, *fraFYR, *fraGLOpenBal, *fraBankAccts, *fraExchange;
    QLabel *lblCompany, *lblFYR;
    LookupCombo *cboCompany;
    QLineEdit *txtCompanyName;
    FlexGrid *Grid;
    QLineEdit *txtTrxCode, *txtDescription;
    LookupCombo *cboDebitCode, *cboCreditCode, *cboTaxType, *cboExchangeGL;
    QPushButton *cmdExchangeGL;
    QLineEdit *txtGLcode, *txtGLcodeDescr;
    LookupCombo *cboAccountType;
    QLineEdit *txtFYRcode;
    QDateEdit *dtpStartDate, *dtpEndDate;
    QPushButton *cmdFYRprocessing, *cmdFYRclosing;
    LookupCombo *cboFyr;
    QLineEdit *txtGLOBcode, *txtGLOBDescription, *txtGLOBamount;
    LookupCombo *cboBank, *cboBankAccType;
    QLineEdit *txtBankAccount, *txtAccBalance;
    QCheckBox *chkDefault;
    LookupCombo *cboForeignCurrency, *cboLocalCurrency;
    QLineEdit *txtBaseUnit, *txtExchangeRate, *txtRemark;
    // Which rate the books post at on a day for the currencies chosen: the
    // general rate, whatever a client's own rate is.
    QDateEdit *dtpBooksRateDate;
    QLabel *lblBooksRate;
    void showBooksRate();
    void showStoredRate();

    // Each tab's fields and the grid cell (by position) each is filled from.
    QMap<QString, RecordBinding> m_rowFields;
    QString m_tab = QStringLiteral("ACC_CODE");
    // The company's name the name box showed before the Exchange Rate tab,
    // whose blank client box stands for every client and names no company.
    QString m_companyNameShown;
    int m_companyBoxMinWidth = -1;
    // The transaction (bill) or ledger code shown: a save under another code
    // that names a stored one asks first. Its code box by the page in front
    // (none for the other pages).
    QLineEdit *codeBox() const;
    bool codeStored() const;
    void showStoredCode();
    RecordKey m_shown;
    int m_gridRow = 0;
};

} // namespace wms
