/*
 * Builds a payment dialog and carries its Update through to the database. The opener's values
 * arrive through the bound boxes and takeValues, the first activation lists the bank codes, a
 * chosen bank lists its accounts, and a chosen account shows its balance. Update checks the
 * amount, then records the voucher and posts it inside one transaction. The two steps share the
 * payment reference box: the recording writes the reference it was given there and the posting
 * reads it back, so their order can't be changed.
 */
#include "finance/frmPayment.h"

#include "finance/ProcedureK7V.h"

#include "core/NumberBox.h"
#include "core/Executor.h"
#include "core/Messages.h"
#include "core/NumberText.h"
#include "core/ControlState.h"
#include "core/ScreenKit.h"
#include "core/ScreenRegistry.h"
#include "core/Session.h"
#include "core/SqlValue.h"
#include "core/Tag.h"
#include "core/ValueHelpers.h"
#include "pickers/Lookup.h"

#include <QPointer>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace wms {

WMS_REGISTER_FORM(frmPayment);

namespace {
using TypeCode::C;
using TypeCode::DATE;
using TypeCode::N;
} // namespace

frmPayment::frmPayment(QWidget *parent)
    : Dialog(parent)
{
    setObjectName(QStringLiteral("frmPayment"));
    setWindowTitle(QStringLiteral("Bank Payment Update"));
    const QString accounting = QStringLiteral("In Accounting Currency");
    auto *fraCompany = makeFrame(this, QStringLiteral("fraCompany"));
    txtCompany = makeLineEdit(fraCompany, QStringLiteral("txtCompany"), 0, accounting);
    txtRef = makeLineEdit(fraCompany, QStringLiteral("txtRef"), 0, accounting);
    txtPaymentRef = makeLineEdit(fraCompany, QStringLiteral("txtPaymentRef"), 0, accounting);
    txtPayCode = makeLineEdit(fraCompany, QStringLiteral("txtPayCode"), 0, accounting);
    txtPayName = makeLineEdit(fraCompany, QStringLiteral("txtPayName"), 0, accounting);
    // These five boxes say which document is being paid. Their text goes straight into the two
    // procedure calls, so the user may read it but not change it.
    for (QLineEdit *box : {txtCompany, txtRef, txtPaymentRef, txtPayCode, txtPayName})
        makeReadOnly(box);
    auto *keys = new QGridLayout(fraCompany);
    addField(keys, 0, 0, QStringLiteral("Company"), txtCompany);
    addField(keys, 0, 1, QStringLiteral("Reference Number"), txtRef);
    addField(keys, 1, 0, QStringLiteral("Payment Ref"), txtPaymentRef);
    addField(keys, 1, 1, QStringLiteral("Payee Code"), txtPayCode);
    // The payee's name takes the row's whole width, and its whole text shows
    // as the box's tool tip should a long name still not fit.
    addField(keys, 2, 0, QString(), txtPayName, 2);

    auto *fraBank = makeFrame(this, QStringLiteral("fraBank"), QStringLiteral("Bank Account"));
    cboBank = makeCombo(fraBank, QStringLiteral("cboBank"), false);
    cboBankAccount = makeCombo(fraBank, QStringLiteral("cboBankAccount"), false);
    txtAccBalance = makeLineEdit(fraBank, QStringLiteral("txtAccBalance"));
    makeReadOnly(txtAccBalance);
    auto *bank = new QGridLayout(fraBank);
    addField(bank, 0, 0, QStringLiteral("Bank Code"), cboBank);
    addField(bank, 0, 1, QStringLiteral("Account Number"), cboBankAccount);
    addField(bank, 1, 1, QStringLiteral("Account Balance"), txtAccBalance);

    auto *fraBankAccount = makeFrame(this, QStringLiteral("fraBankAccount"), QStringLiteral("Cheque Detail"));
    txtCheckNumber = makeLineEdit(fraBankAccount, QStringLiteral("txtCheckNumber"), 20);
    dtpCheckDate = makeDateBox(fraBankAccount, QStringLiteral("dtpCheckDate"));
    // Today stands as the cheque date until takeValues finds a valid one among the opener's
    // values.
    dtpCheckDate->setDate(QDate::currentDate());
    cboCheckCurrency = makeCombo(fraBankAccount, QStringLiteral("cboCheckCurrency"));
    txtCheckAmount = makeLineEdit(fraBankAccount, QStringLiteral("txtCheckAmount"), 20);
    takeNumbersOnly(txtCheckAmount);
    cboPayBank = makeCombo(fraBankAccount, QStringLiteral("cboPayBank"));
    txtPayBankName = makeLineEdit(fraBankAccount, QStringLiteral("txtPayBankName"));
    makeReadOnly(txtPayBankName);
    cmdUpdate = makeButton(fraBankAccount, QStringLiteral("cmdUpdate"), QStringLiteral("Update"));
    auto *cheque = new QGridLayout(fraBankAccount);
    addField(cheque, 0, 0, QStringLiteral("Cheque Number"), txtCheckNumber);
    addField(cheque, 0, 1, QStringLiteral("Cheque Date"), dtpCheckDate);
    addField(cheque, 1, 0, QStringLiteral("Cheque Currency"), cboCheckCurrency);
    addField(cheque, 1, 1, QStringLiteral("Cheque Amount"), txtCheckAmount);
    addField(cheque, 2, 0, QStringLiteral("Payment Bank"), cboPayBank);
    addField(cheque, 2, 1, QStringLiteral("Bank Name"), txtPayBankName);
    cheque->addWidget(cmdUpdate, 3, 3);

    auto *top = new QVBoxLayout(this);
    top->addWidget(fraCompany);
    top->addWidget(fraBank);
    top->addWidget(fraBankAccount);

    // The names are the keys an opener uses in its values, so renaming one here means renaming it
    // there. The mode, the document's total and the cheque date aren't bound; takeValues reads
    // those.
    m_exchange.bind(txtCompany, QStringLiteral("company"))
        .bind(txtPaymentRef, QStringLiteral("payment_ref"))
        .bind(txtPayCode, QStringLiteral("pay_code"))
        .bind(txtPayName, QStringLiteral("pay_name"))
        .bind(txtCheckAmount, QStringLiteral("check_amount"))
        .bind(cboCheckCurrency, QStringLiteral("currency"))
        .bind(txtRef, QStringLiteral("ref"))
        .bind(txtCheckNumber, QStringLiteral("check_number"));

    // Qt emits currentIndexChanged when the program changes the index as well as when the user
    // does, so filling the bank list can already bring in the accounts, and filling the accounts
    // the balance.
    connect(cboBank, &QComboBox::currentIndexChanged, this, [this] { cboBank_Click(); });
    connect(cboBankAccount, &QComboBox::currentIndexChanged, this, [this] { cboBankAccount_Click(); });
    cboPayBank->onDropDown = [this] { Select_Parameter(QStringLiteral("BANK"), cboPayBank, txtPayBankName); };
    showTypedParameterName(cboPayBank, QStringLiteral("BANK"), txtPayBankName);
    cboCheckCurrency->onDropDown = [this] { Select_Parameter(QStringLiteral("CURRENCY"), cboCheckCurrency); };
    // A currency typed is found in the code list or said unknown as the box is left.
    takeTypedCode(cboCheckCurrency, QStringLiteral("Currency"));
    connect(cmdUpdate, &QPushButton::clicked, this, [this] { cmdUpdate_Click(); });
    connect(txtCheckAmount, &QLineEdit::editingFinished, this, [this] { showCheckAmount(); });
    // The number of decimals depends on the currency, so a change of currency formats the amount
    // again without the user going back to it.
    connect(cboCheckCurrency, &QComboBox::currentTextChanged, this, [this] { showCheckAmount(); });
    connect(txtPayName, &QLineEdit::textChanged, txtPayName, &QWidget::setToolTip);
}

// Runs when the amount is left, when the currency changes and once on opening. Its own setText
// can't start it again, because QLineEdit emits editingFinished on Enter or loss of focus and not
// on a change made by the program.
void frmPayment::showCheckAmount()
{
    // The cheque amount in its currency's decimals (every digit it has kept,
    // so the amount sent is the one typed); a text that is no number stays
    // as typed for the update's check to name.
    const std::optional<QString> plain = numberText(txtCheckAmount->text());
    if (!plain || plain->isEmpty())
        return;
    txtCheckAmount->setText(moneyText(Decimal::typed(txtCheckAmount->text()), cboCheckCurrency->currentText().trimmed(),
                                      Digits::Every));
}

void frmPayment::takeValues(const DialogValues &values)
{
    // Both openers give the dialog this caption: a chosen bank is then also
    // the paying bank.
    setWindowTitle(QStringLiteral("Payment Update"));
    // The mode is brought to one form before it is kept, so " deposit " becomes "DEPOSIT".
    // Update_Bank_Master sends it on as it stands here.
    m_mode = values.value(QStringLiteral("mode")).trimmed().toUpper();
    setTag(cmdUpdate, m_mode);
    m_refAmount = values.value(QStringLiteral("ref_amount"));
    setTag(txtRef, m_refAmount);
    // A text such as "2024-03-05" is taken. An empty or malformed one gives an invalid QDate, and
    // the box then keeps the date set in the constructor.
    const QDate date = QDate::fromString(values.value(QStringLiteral("check_date")), Qt::ISODate);
    if (date.isValid())
        dtpCheckDate->setDate(date);
    txtPayName->setToolTip(txtPayName->text());
    // Values put in by the program emit no editingFinished, so the opening amount has to be
    // formatted by a direct call.
    showCheckAmount();
}

void frmPayment::Form_Activate()
{
    // The bank codes are read once: coming back from the payment-bank or
    // currency lookup keeps the bank, account and payment bank chosen.
    if (m_banksLoaded)
        return;
    // Set before the list is read, so an activation that comes in during the reading doesn't start
    // a second one.
    m_banksLoaded = true;
    Load_Bank_Code_Combo(cboBank, txtCompany->text(), QString());
}

// The accounts belong to the company and bank together, so the account list is loaded again at a
// change of bank.
void frmPayment::cboBank_Click()
{
    Load_BankAccount(cboBankAccount, txtCompany->text(), cboBank->currentText());
    // The caption works as a switch here: takeValues sets "Payment Update", while the
    // constructor's "Bank Payment Update" doesn't match. Once it matches, choosing another bank
    // also replaces a payment bank picked earlier by hand.
    if (windowTitle() == u"Payment Update")
        setOnlyItem(cboPayBank, cboBank->currentText());
}

void frmPayment::cboBankAccount_Click()
{
    if (cboBankAccount->currentText().trimmed().isEmpty())
        return;
    Show_Account_Balance(txtAccBalance, txtCompany->text(), cboBank->currentText(), cboBankAccount->currentText());
}

// The amount is checked before the transaction opens, so a refusal at this stage sends nothing to
// the database. The dialog then stays open for correction.
void frmPayment::cmdUpdate_Click()
{
    if (!numberBoxesValid({txtCheckAmount}))
        return;
    if (To_Number(txtCheckAmount->text()) == 0) {
        refuseAt(txtCheckAmount, QStringLiteral("Please specify the cheque amount."), {}, Msg::Critical);
        return;
    }
    // The voucher and its posting stand or fall together; after a refusal
    // the payment reference is the one the dialog opened with, since the
    // voucher recorded meanwhile was not kept.
    const QString openedWith = txtPaymentRef->text();
    bool ok = false;
    {
        TransactionScope scope;
        // The && keeps the posting from being tried after a refused recording. It also ensures
        // that Post_Payment_Receipt finds the new voucher's reference in txtPaymentRef.
        ok = Update_Bank_Master() && Post_Payment_Receipt();
        // A procedure can run without a database error and still answer with a refusal. The
        // transaction can't know that by itself, so it is told before commit is called.
        if (!ok)
            TransactionScope::noteFailure();
        // commit stands first in the condition so that it is called after a failure too. With the
        // operands swapped, a false ok would skip it. A commit that fails turns a successful
        // update into a failed one.
        ok = scope.commit() && ok;
    }
    if (!ok) {
        txtPaymentRef->setText(openedWith);
        return;
    }
    // Posted once: the payment's boxes show what was sent and take nothing
    // more (a change now would go nowhere); the account's balance shows what
    // the payment made of it, with the cursor on it, until the dialog is closed.
    for (QWidget *box : std::initializer_list<QWidget *>{cboBank, cboBankAccount, txtCheckNumber, dtpCheckDate,
                                                        cboCheckCurrency, txtCheckAmount, cboPayBank, cmdUpdate})
        box->setEnabled(false);
    // Reads the balance again now that the transaction has ended. The greyed boxes don't matter to
    // it, as it takes just their text.
    cboBankAccount_Click();
    Set_Focus_Safe(txtAccBalance);
}

// Sends the reference the dialog holds and puts the one answered in its place. The arguments go by
// position, so their order must stay that of the procedure. The document's total and the cheque
// amount are separate arguments and may differ.
bool frmPayment::Update_Bank_Master()
{
    Result_Protocol answer;
    const bool ran = Run_Procedure(Procedure_Call_Text(QStringLiteral("acc_bank_master_update"))
                                       .arg(txtCompany->text(), C)
                                       .arg(txtPaymentRef->text(), C)
                                       .arg(cboBank->currentText(), C)
                                       .arg(cboBankAccount->currentText(), C)
                                       .arg(m_mode, C)
                                       .arg(txtCheckNumber->text(), C)
                                       .arg(dtpCheckDate->date(), DATE)
                                       .arg(m_refAmount, N)
                                       .arg(txtPayCode->text(), C)
                                       .arg(cboPayBank->currentText(), C)
                                       .arg(txtPayName->text(), C)
                                       .arg(signedOnUserId(), C)
                                       .arg(cboCheckCurrency->currentText(), C)
                                       .arg(txtCheckAmount->text(), N)
                                       .arg(QString(), C),
                                   true, &answer);
    const QString ref = answer.text(u"payment_ref");
    // All three conditions are needed: the call ran, the answer accepts the payment, and it names
    // a reference. Without a reference the posting would have no voucher to point to.
    if (!ran || !answer.done() || ref.isEmpty())
        return false;
    txtPaymentRef->setText(ref);
    return true;
}

// Posts the voucher under the reference Update_Bank_Master has just put in the box, against the
// document in txtRef. A status of 0 or above counts as posted; -1, for example, makes
// cmdUpdate_Click give up the voucher as well.
bool frmPayment::Post_Payment_Receipt()
{
    Result_Protocol answer;
    return Run_Procedure(Procedure_Call_Text(QStringLiteral("acc_payment_receipt_post"))
                             .arg(txtCompany->text(), C)
                             .arg(txtPaymentRef->text(), C)
                             .arg(txtPayCode->text(), C)
                             .arg(cboBank->currentText(), C)
                             .arg(txtCheckNumber->text(), C)
                             .arg(signedOnUserId(), C)
                             .arg(txtRef->text(), C),
                         true, &answer)
        && answer.SQLstatus >= 0;
}

} // namespace wms

#include "moc_frmPayment.cpp"
