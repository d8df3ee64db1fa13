/*
 * Runs the billing group check and fills account type, bank account, bank code and balance boxes
 * for the screens that pass them in. Apart from the fixed account types, the data comes from
 * stored procedures called through ExecuteSQL, where an empty optional means the call failed. The
 * three bank readers share "acc_bank_account_get" and differ in the arguments they give and the
 * columns they read. No state is kept between calls.
 */
#include "finance/ProcedureK7V.h"

#include "core/Decimal.h"
#include "core/ErrorLog.h"
#include "core/Executor.h"
#include "core/Messages.h"
#include "core/NumberText.h"
#include "core/SqlValue.h"
#include "core/TypeCodes.h"
#include "core/ControlText.h"
#include "core/Session.h"
#include "core/ValueHelpers.h"
#include "pickers/ListHelpers.h"
#include "pickers/MasterReads.h"
#include "pickers/PickerControls.h"

#include <QStringList>
#include <QWidget>

namespace wms {

using TypeCode::C;

bool BillingGroupCheck(const QString &client)
{
    if (client.trimmed().isEmpty())
        return false;
    const QString sql = Procedure_Call_Text(QStringLiteral("acc_billing_group_check")).arg(client, C);
    const std::optional<ResultSet> rows = ExecuteSQL(sql);
    // A failed call, like an answer without a row, cannot tell that the groups pass.
    if (!rows) {
        Write_Error_Log(QStringLiteral("Procedures.BillingGroupCheck ") + client, sql, -1,
                        QStringLiteral("The billing groups could not be checked."));
        return false;
    }
    if (rows->isEmpty())
        return false;
    // An SQLstatus of 0 is the pass. With any other status the user sees the server's reason,
    // while the caller gets the same false as for a failed call.
    const Result_Protocol answer = Result_Protocol::of(rows);
    if (answer.SQLstatus == 0)
        return true;
    titledBox(answer.sqlmsg, Msg::Information);
    return false;
}

void Load_Account_Type_Combo(QWidget *box)
{
    clearList(box);
    for (const char *type : {"ASSETS_CURRENT", "ASSETS_FIXED", "LIABILITY", "CAPITAL", "EXPENSES", "INCOMES"})
        addListItem(box, QString::fromLatin1(type));
    setListIndex(box, 0);
}

void Load_BankAccount(QWidget *box, const QString &company, const QString &bankCode)
{
    // Clearing comes before the read, so a failed call leaves an empty box rather than the
    // accounts of the bank chosen before.
    clearList(box);
    const QString sql = Procedure_Call_Text(QStringLiteral("acc_bank_account_get")).arg(company, C).arg(bankCode, C);
    const std::optional<ResultSet> rows = ExecuteSQL(sql);
    if (!rows) {
        Write_Error_Log(QStringLiteral("Procedures.Load_BankAccount(") + (box ? box->objectName() : QString()) + QLatin1Char(',')
                            + bankCode + QLatin1Char(')'),
                        sql, -1, QStringLiteral("The bank accounts could not be read."));
        return;
    }
    for (int row = 0; row < rows->rowCount(); ++row)
        addListItem(box, cellText(*rows, u"acct_no", row));
    // An index of 0 needs at least one item; -1 leaves an empty list without a selection.
    setListIndex(box, listCount(box) > 0 ? 0 : -1);
}

void Load_Bank_Code_Combo(QWidget *box, const QString &company, const QString &bankCode)
{
    // This test stands before clearList, which is why a blank company keeps the old list while a
    // failed read further down leaves it empty.
    if (company.trimmed().isEmpty())
        return;
    clearList(box);
    const std::optional<ResultSet> rows =
        ExecuteSQL(Procedure_Call_Text(QStringLiteral("acc_bank_account_get")).arg(company, C).arg(bankCode, C));
    if (!rows)
        return;
    // The answer can repeat a bank code, as when one bank has several accounts. Rows with codes A,
    // A, B give the items A and B in the order first met; the comparison is case-sensitive.
    QStringList seen;
    for (int row = 0; row < rows->rowCount(); ++row) {
        const QString code = cellText(*rows, u"bank_code", row);
        if (seen.contains(code))
            continue;
        seen << code;
        addListItem(box, code);
    }
    setListIndex(box, listCount(box) > 0 ? 0 : -1);
}

void Show_Account_Balance(QWidget *box, const QString &company, const QString &bankCode, const QString &accountNo)
{
    // The same test as in Show_Account_Balance_In, made early so that a blank key does not cost a
    // read of the company's currency.
    if (company.trimmed().isEmpty() || accountNo.trimmed().isEmpty())
        return;
    Show_Account_Balance_In(box, company, bankCode, accountNo, Get_Account_Company_Currency(company));
}

void Show_Account_Balance_In(QWidget *box, const QString &company, const QString &bankCode, const QString &accountNo,
                             const QString &companyCurrency)
{
    if (company.trimmed().isEmpty() || accountNo.trimmed().isEmpty())
        return;
    const std::optional<ResultSet> rows = ExecuteSQL(Procedure_Call_Text(QStringLiteral("acc_bank_account_get"))
                                                         .arg(company, C).arg(bankCode, C).arg(accountNo, C));
    // The balance moves by the company's vouchers: it is in the company's currency.
    if (!rows || rows->rowCount() == 0)
        return;
    // A row whose amount gives no number empties the box, whereas no row at all leaves the old
    // text.
    const std::optional<Decimal> balance = Decimal::fromValue(rows->value(0, u"amount"));
    setControlText(box, balance ? moneyText(*balance, companyCurrency) : QString());
}

} // namespace wms
