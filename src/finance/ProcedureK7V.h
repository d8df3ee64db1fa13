#pragma once

#include <QString>

class QWidget;

namespace wms {

// The billing and accounting helpers shared by the billing screens and the
// accounting screens. The boxes are combo boxes or list boxes.

// True when the client's billing groups pass "acc_billing_group_check ". A
// blank client, a failed call or an answer without a row is False; a refusal
// shows its sqlmsg.
bool BillingGroupCheck(const QString &client);
// The six account types, the first selected.
void Load_Account_Type_Combo(QWidget *box);
// The account numbers of a company's bank, the first selected.
void Load_BankAccount(QWidget *box, const QString &company, const QString &bankCode);
// Each bank code of a company once, the first selected; a blank company
// leaves the box as it is.
void Load_Bank_Code_Combo(QWidget *box, const QString &company, const QString &bankCode);
// The balance of one bank account into a box, in the configured currency
// format; a blank company or account, or no answer row, leaves the box as it is.
void Show_Account_Balance(QWidget *box, const QString &company, const QString &bankCode, const QString &accountNo);
// The same in the company's currency the screen has read already (no second
// read of the company).
void Show_Account_Balance_In(QWidget *box, const QString &company, const QString &bankCode, const QString &accountNo,
                             const QString &companyCurrency);

} // namespace wms
