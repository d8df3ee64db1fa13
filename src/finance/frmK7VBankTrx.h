#pragma once

#include "core/RecordBinding.h"
#include "core/Screen.h"

#include <QMap>
#include <QVariant>

class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabBar;

namespace wms {

class FlexGrid;
class LookupCombo;

// "Bank Account Maintenance": a billing company's bank vouchers of one type,
// receipts ("DEPOSIT", menu tag "g_fBankReceipt") or payments ("WITHDRAWAL",
// "g_fBankPayment"), each a cheque of one trade partner on one of the
// company's bank accounts; the lower frame posts a voucher's unposted
// balance against the partner's outstanding receivables or payables.
class frmK7VBankTrx : public Screen
{
    Q_OBJECT

public:
    explicit frmK7VBankTrx(QWidget *parent = nullptr);

    void cmdClear() override;
    void cmdSave() override;
    void cmdDelete() override;
    void cmdPrint() override;
    void cmdPreview() override;
    void cmdHelp() override;

    // "DEPOSIT", "WITHDRAWAL", or empty for an unknown tag.
    QString BankTrxType() const { return m_type; }
    // The transaction type of a menu tag.
    static QString typeOfTag(const QString &tag);
    // What Post Payment says before the voucher is saved (it sends nothing).
    static QString postBeforeSaveMessage();

    void SetTransactionMode();
    void LoadVoucher();
    void SaveVoucher();
    void LoadOutstanding();
    QString tradePartnerName(const QString &code) const;
    void PrintVoucher(bool preview);
    void cboCompany_LostFocus();
    bool Form_QueryUnload() override;
    void cboPayCode_DropDown();
    void cboPaymentRef_DropDown();
    void Grid_Click();
    void cmdAutoPosting_Click();

protected:
    void Form_Load() override;
    void Form_Activate() override;

private:
    // The company's own currency: a voucher's amount, what is left to post
    // and the bank balance are in it, and show with its decimals.
    QString companyCurrency() const;
    QString companyMoney(const QVariant &amount) const;
    QString voucherMoney(const QVariant &amount) const;
    void cboBank_Click();
    // The company's banks listed (once per company), the first one's accounts with them.
    void loadBanks();
    void cboBankAccount_Click();
    // Empties the voucher's boxes and list; the focus stays where it is.
    void clearVoucher();
    // What the user enters for the voucher, to tell unsaved entries from
    // those stored or cleared.
    QMap<QString, QString> voucherEntries() const;
    void markVoucherSaved();

    LookupCombo *cboCompany, *cboBank, *cboBankAccount, *cboPaymentRef, *cboPayCode, *cboPayBank, *cboCheckCurrency,
        *cboTrxCode;
    QLineEdit *txtCompany, *txtBankName, *txtAccBalance, *txtPayName, *txtCheckNumber, *txtPayBankName, *txtCheckAmount,
        *txtLocalAmount, *txtAmountToPost, *txtRemark, *txtRef, *txtAmount, *txtTrxDetail;
    QDateEdit *dtpCheckDate;
    QLabel *lblReference, *lblPayCode;
    QGroupBox *fraDetail;
    QTabBar *tabTransactionType;
    QPushButton *cmdHelpCheque, *cmdAutoPosting;
    FlexGrid *Grid;
    void Lock_Posted();
    RecordBinding m_voucher; // the voucher's own fields as "acc_bank_master_voucher_get" answers them
    QString m_type;
    bool m_firstActivation = true;
    // The company the bank list and the voucher boxes were set up for.
    QString m_companySetUp;
    QString m_banksOf; // the company whose banks the bank list holds
    bool m_posted = false; // the loaded voucher has postings: it keeps its currency
    QMap<QString, QString> m_savedVoucher; // the entries as last loaded, saved or cleared
    int m_highlightedRow = 0;
};

} // namespace wms
