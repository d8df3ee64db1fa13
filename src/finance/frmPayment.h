#pragma once

#include "core/Dialog.h"
#include "core/DialogExchange.h"
#include "core/RecordBinding.h"

class QDateEdit;
class QLineEdit;
class QPushButton;

namespace wms {

class LookupCombo;

// "Bank Payment Update": pays one receivable (mode "DEPOSIT", from the debit
// note screen) or payable (mode "WITHDRAWAL", from the payable screen)
// through one of the company's bank accounts. Update records the voucher
// ("acc_bank_master_update", company first) and posts it against the
// document ("acc_payment_receipt_post") in one transaction: a refused bank
// record or posting keeps nothing, and once a payment is posted the dialog
// takes nothing more (Update and the payment's boxes greyed) and shows the
// account's balance until it is closed. Opened with exchangeWithDialog("frmPayment", values), keys:
// "company", "payment_ref", "pay_code", "pay_name", "check_amount",
// "currency", "ref" (the document), "check_number" (bound fields), and
// "mode", "ref_amount" (the document's total), "check_date" (yyyy-MM-dd).
// The opener reads nothing back: it reloads its document.
class frmPayment : public Dialog, public BoundDialog
{
    Q_OBJECT

public:
    explicit frmPayment(QWidget *parent = nullptr);

    const RecordBinding &exchangeBinding() const override { return m_exchange; }
    void takeValues(const DialogValues &values) override;

    void cmdUpdate_Click();
    QString mode() const { return m_mode; }

protected:
    void Form_Activate() override;

private:
    void cboBank_Click();
    void cboBankAccount_Click();
    // The cheque amount shown in its currency's decimals.
    void showCheckAmount();
    // The voucher's bank record; false when refused or failed.
    bool Update_Bank_Master();
    bool Post_Payment_Receipt();

    QLineEdit *txtCompany, *txtRef, *txtPaymentRef, *txtPayCode, *txtPayName;
    LookupCombo *cboBank, *cboBankAccount, *cboCheckCurrency, *cboPayBank;
    QLineEdit *txtAccBalance, *txtCheckNumber, *txtCheckAmount, *txtPayBankName;
    QDateEdit *dtpCheckDate;
    QPushButton *cmdUpdate;
    RecordBinding m_exchange;
    QString m_mode;
    QString m_refAmount;
    bool m_banksLoaded = false;
};

} // namespace wms
