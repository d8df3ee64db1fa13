#include "finance/frmK7VBankTrx.h"

#include "core/NumberBox.h"

#include "finance/ProcedureK7V.h"

#include "core/NumberText.h"
#include "core/ControlState.h"
#include "core/ControlEvents.h"
#include "core/DateBoxes.h"
#include "core/Decimal.h"
#include "core/DocumentFind.h"
#include "core/Executor.h"
#include "core/FlexGrid.h"
#include "core/FormProtocol.h"
#include "core/Messages.h"
#include "core/ScreenFramework.h"
#include "core/ScreenKit.h"
#include "core/ScreenRegistry.h"
#include "core/ResultSet.h"
#include "core/Session.h"
#include "core/SqlValue.h"
#include "core/Tag.h"
#include "core/ValueHelpers.h"
#include "output/DocumentPrint.h"
#include "output/ReportClass.h"
#include "pickers/GridFill.h"
#include "pickers/GridLayout.h"
#include "pickers/ListHelpers.h"
#include "pickers/Lookup.h"
#include "pickers/MasterReads.h"

#include <QPointer>
#include <QSignalBlocker>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QVBoxLayout>

namespace wms {

WMS_REGISTER_FORM(frmK7VBankTrx);

namespace {
using TypeCode::C;
using TypeCode::DATE;
using TypeCode::N;

const QString kDeposit = QStringLiteral("DEPOSIT");
const QString kWithdrawal = QStringLiteral("WITHDRAWAL");
} // namespace

QString frmK7VBankTrx::postBeforeSaveMessage()
{
    return QStringLiteral("Please save the voucher first (Save - F8), then post its payment.");
}

QString frmK7VBankTrx::typeOfTag(const QString &tag)
{
    if (tag.compare(u"g_fBankReceipt", Qt::CaseInsensitive) == 0)
        return kDeposit;
    if (tag.compare(u"g_fBankPayment", Qt::CaseInsensitive) == 0)
        return kWithdrawal;
    return QString();
}

frmK7VBankTrx::frmK7VBankTrx(QWidget *parent)
    : Screen(parent)
{
    setObjectName(QStringLiteral("frmK7VBankTrx"));
    setWindowTitle(QStringLiteral("Bank Account Maintenance"));
    setToolbarLetters(QStringLiteral("CDSPV"));
    setCaptionFromStatusBar(true);

    auto *fraCompany = makeFrame(this, QStringLiteral("fraCompany"), QStringLiteral("Company Information"));
    cboCompany = makeCombo(fraCompany, QStringLiteral("cboCompany"));
    upperCaseTyping(cboCompany);
    txtCompany = makeLineEdit(fraCompany, QStringLiteral("txtCompany"));
    tabTransactionType = makeTabs(fraCompany, QStringLiteral("tabTransactionType"),
                                  {{QStringLiteral("Receipt"), kDeposit}, {QStringLiteral("Payment"), kWithdrawal}});
    tabTransactionType->setToolTip(QStringLiteral("Bank Transaction Type"));
    tabTransactionType->setEnabled(false);
    cboBank = makeCombo(fraCompany, QStringLiteral("cboBank"), false);
    txtBankName = makeLineEdit(fraCompany, QStringLiteral("txtBankName"));
    cboBankAccount = makeCombo(fraCompany, QStringLiteral("cboBankAccount"), false);
    txtAccBalance = makeLineEdit(fraCompany, QStringLiteral("txtAccBalance"));
    lblReference = makeLabel(fraCompany, QStringLiteral("Payment Voucher"), QStringLiteral("lblReference"));
    cboPaymentRef = makeCombo(fraCompany, QStringLiteral("cboPaymentRef"));
    upperCaseTyping(cboPaymentRef);
    // Names and balances are shown, never typed: Tab passes over them (a click
    // still reaches them, to copy).
    for (QLineEdit *box : {txtCompany, txtBankName, txtAccBalance}) {
        makeReadOnly(box);
        box->setFocusPolicy(Qt::ClickFocus);
    }

    auto *fraBankAccount = makeFrame(fraCompany, QStringLiteral("fraBankAccount"), QStringLiteral("Cheque Detail"));
    lblPayCode = makeLabel(fraBankAccount, QStringLiteral("Payer Code"), QStringLiteral("lblPayCode"));
    cboPayCode = makeCombo(fraBankAccount, QStringLiteral("cboPayCode"));
    upperCaseTyping(cboPayCode);
    txtPayName = makeLineEdit(fraBankAccount, QStringLiteral("txtPayName"), 100);
    txtCheckNumber = makeLineEdit(fraBankAccount, QStringLiteral("txtCheckNumber"), 20);
    cmdHelpCheque = makeButton(fraBankAccount, QStringLiteral("cmdHelpCheque"), QStringLiteral("..."));
    describeButton(cmdHelpCheque, QStringLiteral("Cheque lookup"));
    dtpCheckDate = makeDateBox(fraBankAccount, QStringLiteral("dtpCheckDate"));
    cboPayBank = makeCombo(fraBankAccount, QStringLiteral("cboPayBank"));
    txtPayBankName = makeLineEdit(fraBankAccount, QStringLiteral("txtPayBankName"));
    makeReadOnly(txtPayBankName);
    cboCheckCurrency = makeCombo(fraBankAccount, QStringLiteral("cboCheckCurrency"));
    txtCheckAmount = makeLineEdit(fraBankAccount, QStringLiteral("txtCheckAmount"), 20);
    takeNumbersOnly(txtCheckAmount);
    // Left, the cheque's amount shows to its currency's decimals (a blank
    // cheque currency is the company's), as the local amount beside it does.
    showMoneyWhenLeft(txtCheckAmount, [this] {
        const QString currency = cboCheckCurrency->currentText().trimmed();
        return currency.isEmpty() ? companyCurrency() : currency;
    });
    txtLocalAmount = makeLineEdit(fraBankAccount, QStringLiteral("txtLocalAmount"), 0,
                                  QStringLiteral("In Accounting Currency Leave Blank for Auto Calculation"));
    txtAmountToPost = makeLineEdit(fraBankAccount, QStringLiteral("txtAmountToPost"));
    txtRemark = makeLineEdit(fraBankAccount, QStringLiteral("txtRemark"), 200);
    for (QLineEdit *box : {txtLocalAmount, txtAmountToPost})
        makeReadOnly(box);
    auto *cheque = new QGridLayout(fraBankAccount);
    cheque->addWidget(lblPayCode, 0, 0);
    cheque->addWidget(cboPayCode, 0, 1);
    addField(cheque, 0, 1, QStringLiteral("Name"), txtPayName);
    addField(cheque, 1, 0, QStringLiteral("Cheque Number"), withButton(txtCheckNumber, cmdHelpCheque));
    addField(cheque, 1, 1, QStringLiteral("Cheque Date"), dtpCheckDate);
    addField(cheque, 2, 0, QStringLiteral("Payment Bank"), cboPayBank);
    addField(cheque, 2, 1, QStringLiteral("Bank Name"), txtPayBankName);
    addField(cheque, 3, 0, QStringLiteral("Cheque Currency"), cboCheckCurrency);
    addField(cheque, 3, 1, QStringLiteral("Cheque Amount"), txtCheckAmount);
    addField(cheque, 4, 0, QStringLiteral("Local Currency Amount"), txtLocalAmount);
    addField(cheque, 4, 1, QStringLiteral("Balance to Post"), txtAmountToPost);
    addField(cheque, 5, 0, QStringLiteral("Remarks"), txtRemark, 2);

    auto *keys = new QGridLayout(fraCompany);
    addField(keys, 0, 0, QStringLiteral("Company"), cboCompany);
    keys->addWidget(txtCompany, 0, 2, 1, 2);
    keys->addWidget(tabTransactionType, 0, 4, 1, 2);
    addField(keys, 1, 0, QStringLiteral("Bank Code"), cboBank);
    keys->addWidget(txtBankName, 1, 2, 1, 2);
    addField(keys, 2, 0, QStringLiteral("Account Number"), cboBankAccount);
    addField(keys, 2, 1, QStringLiteral("Account Balance"), txtAccBalance);
    keys->addWidget(lblReference, 3, 0);
    keys->addWidget(cboPaymentRef, 3, 1);
    keys->addWidget(fraBankAccount, 4, 0, 1, 6);

    fraDetail = makeFrame(this, QStringLiteral("fraDetail"), QStringLiteral("Accounts Outstanding"));
    Grid = makeNamed<FlexGrid>(fraDetail, QStringLiteral("Grid"));
    txtRef = makeLineEdit(fraDetail, QStringLiteral("txtRef"));
    txtAmount = makeLineEdit(fraDetail, QStringLiteral("txtAmount"));
    takeNumbersOnly(txtAmount);
    for (QLineEdit *box : {txtRef, txtAmount})
        makeReadOnly(box);
    cboTrxCode = makeCombo(fraDetail, QStringLiteral("cboTrxCode"));
    txtTrxDetail = makeLineEdit(fraDetail, QStringLiteral("txtTrxDetail"));
    makeReadOnly(txtTrxDetail);
    cmdAutoPosting = makeButton(fraDetail, QStringLiteral("cmdAutoPosting"), QStringLiteral("Post Payment"));
    auto *posting = new QGridLayout;
    addField(posting, 0, 0, QStringLiteral("Reference Number"), txtRef);
    addField(posting, 0, 1, QStringLiteral("Amount Outstanding"), txtAmount);
    addField(posting, 1, 0, QStringLiteral("Transaction Code"), cboTrxCode);
    addField(posting, 1, 1, QStringLiteral("Description"), txtTrxDetail);
    posting->addWidget(cmdAutoPosting, 1, 4);
    auto *detail = new QVBoxLayout(fraDetail);
    detail->addWidget(Grid, 1);
    detail->addLayout(posting);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(fraCompany);
    layout->addWidget(fraDetail, 1);

    m_voucher.bind(txtCheckNumber, QStringLiteral("check_no"))
        .bind(txtPayName, QStringLiteral("pay_name"))
        .bind(cboCheckCurrency, QStringLiteral("check_currency"))
        .bind(txtCheckAmount, QStringLiteral("check_amount"))
        .bind(txtLocalAmount, QStringLiteral("amount"))
        .bind(txtRemark, QStringLiteral("Remark"));

    cboCompany->onDropDown = [this] {
        QString search = cboCompany->currentText();
        Select_Company(cboCompany, search, txtCompany);
    };
    // A company typed shows its name as the list's choice does (the
    // company's row read once by the kit, its currency serving the amounts).
    showTypedCompanyName(cboCompany, txtCompany);
    onFocusOut(cboCompany, [this] { cboCompany_LostFocus(); });
    connect(cboBank, &QComboBox::currentIndexChanged, this, [this] { cboBank_Click(); });
    connect(cboBankAccount, &QComboBox::currentIndexChanged, this, [this] { cboBankAccount_Click(); });
    cboPaymentRef->onDropDown = [this] { cboPaymentRef_DropDown(); };
    // The document's key: cboCompany and cboPaymentRef (Clear puts the cursor in the first empty one).
    markKeyBox(cboCompany);
    loadTypedKey(cboPaymentRef, [this] { LoadVoucher(); });
    cboPayCode->onDropDown = [this] { cboPayCode_DropDown(); };
    // A payer or payee typed shows its name and what it owes, as the list's
    // choice does.
    showTypedCodeName(cboPayCode, txtPayName,
                      {QString(), [this](const QString &code) { return tradePartnerName(code); },
                       [this] { LoadOutstanding(); }, [this] { Grid->setRows(1); },
                       [this] { return !m_type.isEmpty(); },
                       [this] { return m_type == kDeposit ? QStringLiteral("Debtor") : QStringLiteral("Creditor"); }});
    cboPayBank->onDropDown = [this] { Select_Parameter(QStringLiteral("BANK"), cboPayBank, txtPayBankName); };
    showTypedParameterName(cboPayBank, QStringLiteral("BANK"), txtPayBankName);
    cboCheckCurrency->onDropDown = [this] { Select_Parameter(QStringLiteral("CURRENCY"), cboCheckCurrency); };
    // A currency typed is found in the code list or said unknown as the box is left.
    takeTypedCode(cboCheckCurrency, QStringLiteral("Currency"));
    cboTrxCode->onDropDown = [this] {
        txtTrxDetail->clear();
        Popup_Select(QStringLiteral("TRX_CODE"), cboTrxCode, cboCompany->currentText(), QStringLiteral("%"),
                     cboTrxCode->currentText(), txtTrxDetail);
    };
    // A transaction code typed shows its description as the list's choice does.
    showTypedCodeName(cboTrxCode, txtTrxDetail,
                      {QStringLiteral("Transaction Code"), [this](const QString &code) {
                           return Get_Trx_Code_Description(cboCompany->currentText(), QStringLiteral("%"), code);
                       }});
    connect(cmdHelpCheque, &QPushButton::clicked, this, [this] {
        Popup_Select_Row(QStringLiteral("CHEQUE"), txtCheckNumber,
                         {cboCompany->currentText(), txtCheckNumber->text(), cboPayCode->currentText()});
    });
    connect(Grid, &FlexGrid::cellClicked, this, [this] { Grid_Click(); });
    Grid->loadsRowInto(fraDetail);
    // The outstanding list's current row is the document the boxes post to, none
    // while none is chosen (after a posting).
    Grid->followShownRecord(0, txtRef);
    connect(cmdAutoPosting, &QPushButton::clicked, this, [this] { cmdAutoPosting_Click(); });
}

void frmK7VBankTrx::Form_Load()
{
    dtpCheckDate->setDate(QDate::currentDate());
    Default_Current_Company(cboCompany, txtCompany);
    m_firstActivation = true;
}

void frmK7VBankTrx::Form_Activate()
{
    if (!m_firstActivation)
        return;
    m_firstActivation = false;
    // The type is the menu's mode, fixed for the life of the screen.
    m_type = typeOfTag(Tag(this));
    const int tab = tabIndexOfKey(tabTransactionType, m_type);
    tabTransactionType->setCurrentIndex(tab >= 0 ? tab : 0);
    m_companySetUp = cboCompany->currentText().trimmed();
    loadBanks();
    SetTransactionMode();
}

void frmK7VBankTrx::loadBanks()
{
    const QString company = cboCompany->currentText().trimmed();
    if (company == m_banksOf)
        return;
    m_banksOf = company;
    // Filled without its signals (a clear and a first item would each read
    // the accounts and their balance), then its first bank's accounts once.
    {
        const QSignalBlocker block(cboBank);
        Load_Bank_Code_Combo(cboBank, company, QString());
    }
    cboBank_Click();
}

void frmK7VBankTrx::SetTransactionMode()
{
    if (m_type == kDeposit) {
        lblReference->setText(QStringLiteral("Receipt Reference"));
        lblPayCode->setText(QStringLiteral("Received From"));
        fraDetail->setTitle(QStringLiteral("Accounts Receivable - Manual Posting"));
    } else if (m_type == kWithdrawal) {
        lblPayCode->setText(QStringLiteral("Paid To"));
        lblReference->setText(QStringLiteral("Payment Voucher"));
        fraDetail->setTitle(QStringLiteral("Accounts Payable - Manual Posting"));
    }
    clearVoucher();
    Setup_Gridbox(QStringLiteral("BANKTRX") + m_type, 2, Grid);
}

void frmK7VBankTrx::cboCompany_LostFocus()
{
    // Leaving the company as it was keeps what has been typed below it.
    if (cboCompany->currentText().trimmed() == m_companySetUp)
        return;
    // Another company sets the voucher up afresh: entries not yet saved are
    // lost only when the user says so; No puts the company back.
    if (!mayLoseChanges(voucherEntries() != m_savedVoucher, Losing::Cleared)) {
        setOnlyItem(cboCompany, m_companySetUp);
        txtCompany->setText(checkedCompany(cboCompany).name);
        return;
    }
    m_companySetUp = cboCompany->currentText().trimmed();
    loadBanks();
    SetTransactionMode();
}

void frmK7VBankTrx::cboBank_Click()
{
    txtBankName->setText(Get_Parameter_Description(QStringLiteral("BANK"), cboBank->currentText()));
    // Filled without its signals, then the first account's balance once.
    {
        const QSignalBlocker block(cboBankAccount);
        Load_BankAccount(cboBankAccount, cboCompany->currentText(), cboBank->currentText());
    }
    cboBankAccount_Click();
}

void frmK7VBankTrx::cboBankAccount_Click()
{
    if (!cboBankAccount->currentText().trimmed().isEmpty())
        Show_Account_Balance_In(txtAccBalance, cboCompany->currentText(), cboBank->currentText(),
                                cboBankAccount->currentText(), companyCurrency());
}

bool frmK7VBankTrx::Form_QueryUnload()
{
    // Closing (Return - F12, or the window's close) asks only when the
    // voucher holds entries not yet saved.
    return mayLoseChanges(voucherEntries() != m_savedVoucher, Losing::Closed);
}

void frmK7VBankTrx::cmdClear()
{
    // The company, bank and account stay; the next voucher is typed (or,
    // left empty, started) in the voucher box, never in the box the focus
    // happened to be in, and with no company the company is typed first
    // (the kit puts the cursor in the first empty key box). Entries not yet
    // saved are lost only when the user says so; No keeps them.
    if (!mayLoseChanges(voucherEntries() != m_savedVoucher, Losing::Cleared))
        return;
    // (The next voucher reads the company's row afresh: the kit's Clear.)
    clearVoucher();
}

QMap<QString, QString> frmK7VBankTrx::voucherEntries() const
{
    QMap<QString, QString> entries = m_voucher.values();
    entries.insert(QStringLiteral("pay_code"), cboPayCode->currentText().trimmed());
    entries.insert(QStringLiteral("pay_bank"), cboPayBank->currentText().trimmed());
    entries.insert(QStringLiteral("check_date"), dtpCheckDate->date().toString(Qt::ISODate));
    return entries;
}

void frmK7VBankTrx::markVoucherSaved()
{
    m_savedVoucher = voucherEntries();
}

void frmK7VBankTrx::clearVoucher()
{
    emptyCombo(cboPaymentRef);
    for (QLineEdit *box : {txtCheckNumber, txtPayName, txtCheckAmount, txtAmountToPost, txtRef, txtTrxDetail, txtAmount,
                           txtLocalAmount, txtRemark, txtPayBankName})
        box->clear();
    // The paying bank and cheque currency are the voucher's too.
    for (QComboBox *box : {static_cast<QComboBox *>(cboPayCode), static_cast<QComboBox *>(cboTrxCode),
                           static_cast<QComboBox *>(cboPayBank), static_cast<QComboBox *>(cboCheckCurrency)}) {
        box->setCurrentIndex(-1);
        box->setEditText(QString());
    }
    dtpCheckDate->setDate(QDate::currentDate());
    Grid->setRows(1);
    m_posted = false;
    Lock_Posted();
    markVoucherSaved();
}

void frmK7VBankTrx::Lock_Posted()
{
    // A posted voucher keeps its bank account and partner: their boxes take
    // nothing (another one would be refused on saving, with the other
    // partner's documents left listed).
    for (QWidget *box : std::initializer_list<QWidget *>{cboBank, cboBankAccount, cboPayCode})
        box->setEnabled(!m_posted);
}

void frmK7VBankTrx::cboPayCode_DropDown()
{
    QString typed = cboPayCode->currentText();
    if (!typed.contains(u'%'))
        typed += u'%';
    const QString lookup = m_type == kDeposit ? QStringLiteral("DEBTOR") : QStringLiteral("CREDITOR");
    // A list closed without a choice (or offering none) leaves the payer
    // typed and its name as they were: the box never empties by itself.
    if (!m_type.isEmpty())
        Popup_Select(lookup, cboPayCode, cboCompany->currentText(), typed, QString(), txtPayName);
    LoadOutstanding();
}

void frmK7VBankTrx::cboPaymentRef_DropDown()
{
    // Every voucher of the type is offered and loads, a fully posted one too
    // (to see or print it); what is left to post shows as its balance.
    const QString lookup = m_type == kDeposit ? QStringLiteral("DEPOSIT VOUCHER") : QStringLiteral("PAYMENT VOUCHER");
    Popup_Select_Row(lookup, cboPaymentRef, {cboCompany->currentText(), cboPaymentRef->currentText(), QString()});
    LoadVoucher();
}

// The name of the company's debtor (a receipt) or creditor (a payment) of
// that code; empty when it has none of it.
QString frmK7VBankTrx::tradePartnerName(const QString &code) const
{
    const auto rows = ExecuteSQL(Procedure_Call_Text(m_type == kDeposit ? QStringLiteral("acc_debtor_get")
                                                                         : QStringLiteral("acc_creditor_get"))
                                     .arg(cboCompany->currentText(), C)
                                     .arg(code, C));
    for (int r = 0; rows && r < rows->rowCount(); ++r)
        if (rows->text(r, u"partner_id").compare(code, Qt::CaseInsensitive) == 0)
            return rows->text(r, u"partner_name");
    return {};
}

void frmK7VBankTrx::LoadOutstanding()
{
    Grid->setRows(1);
    if (cboPayCode->currentText().trimmed().isEmpty() || m_type.isEmpty())
        return;
    const QString call = m_type == kDeposit ? QStringLiteral("acc_account_receivable_get")
                                            : QStringLiteral("acc_account_payable_get");
    Load_Grid(Grid, Procedure_Call_Text(call)
                        .arg(cboCompany->currentText(), C)
                        .arg(cboPayCode->currentText(), C)
                        .arg(QStringLiteral("OUTSTANDING"), C));
}

QString frmK7VBankTrx::companyCurrency() const
{
    return checkedCompany(cboCompany).currency;
}

QString frmK7VBankTrx::companyMoney(const QVariant &amount) const
{
    const std::optional<Decimal> value = Decimal::fromValue(amount);
    return value ? moneyText(*value, companyCurrency()) : QString();
}

// The voucher pays documents of its own currency: its balance to post is in
// it (a blank cheque currency is the company's).
QString frmK7VBankTrx::voucherMoney(const QVariant &amount) const
{
    const std::optional<Decimal> value = Decimal::fromValue(amount);
    const QString currency = cboCheckCurrency->currentText().trimmed();
    return value ? moneyText(*value, currency.isEmpty() ? companyCurrency() : currency) : QString();
}

void frmK7VBankTrx::LoadVoucher()
{
    if (!cboPaymentRef->currentText().trimmed().isEmpty()) {
        // A voucher is read under its company: without one the user is told
        // so, never left with a number that silently loads nothing.
        if (cboCompany->currentText().trimmed().isEmpty()) {
            refuseAt(cboCompany, QStringLiteral("Please specify Company"), {}, Msg::Critical);
            return;
        }
        const std::optional<ResultSet> rows = ExecuteSQL(Procedure_Call_Text(QStringLiteral("acc_bank_master_voucher_get"))
                                                             .arg(cboCompany->currentText(), C)
                                                             .arg(m_type, C)
                                                             .arg(cboPaymentRef->currentText(), C)
                                                             .arg(QString(), C));
        // No voucher of that number: it is said, and nothing of another voucher stays.
        if (!documentFound(rows, cboPaymentRef, QStringLiteral("Voucher"), [this] { clearVoucher(); }))
            return;
        m_voucher.load(*rows);
        m_posted = Decimal::value(rows->value(0, u"post_amount")) > Decimal();
        Lock_Posted();
        setOnlyItem(cboPaymentRef, rows->text(0, u"payment_ref"));
        dtpCheckDate->setDate(rows->value(0, u"check_date").toDate());
        // The balance to post is in the voucher's own currency, as what is posted of it.
        const QString currency = rows->text(0, u"check_currency").trimmed();
        txtAmountToPost->setText(
            moneyText(Decimal::value(rows->value(0, u"check_amount")) - Decimal::value(rows->value(0, u"post_amount")),
                      currency.isEmpty() ? companyCurrency() : currency));
        if (!Find_In_List(rows->text(0, u"bank_code"), cboBank))
            cboBank->setCurrentIndex(-1);
        if (!Find_In_List(rows->text(0, u"acct_no"), cboBankAccount))
            cboBankAccount->setCurrentIndex(-1);
        setOnlyItem(cboPayCode, rows->text(0, u"pay_code"));
        setOnlyItem(cboPayBank, rows->text(0, u"pay_bank"));
        txtPayBankName->setText(Get_Parameter_Description(QStringLiteral("BANK"), cboPayBank->currentText()));
        markVoucherSaved();
    }
    if (!cboPayCode->currentText().isEmpty())
        LoadOutstanding();
}

void frmK7VBankTrx::SaveVoucher()
{
    // A required box left blank is said, and the cursor goes to the box named.
    const auto refuse = [](QWidget *named, const char *text) {
        refuseAt(named, QString::fromLatin1(text), {}, Msg::Critical);
    };
    if (cboCompany->currentText().trimmed().isEmpty())
        return refuse(cboCompany, "Please specify Company");
    if (cboBank->currentText().trimmed().isEmpty() || cboBankAccount->currentText().trimmed().isEmpty())
        return refuse(cboBank->currentText().trimmed().isEmpty() ? static_cast<QWidget *>(cboBank) : cboBankAccount,
                      "Please specify Bank / Account Number");
    if (txtCheckNumber->text().trimmed().isEmpty())
        return refuse(txtCheckNumber, "Please specify Check Number");
    if (cboPayCode->currentText().trimmed().isEmpty())
        return refuse(cboPayCode, "Please specify Pay Code");
    if (!numberBoxesValid({txtCheckAmount}))
        return;
    // A posted voucher keeps its currency: another one is refused here and
    // the stored one shown again.
    const QString voucher = cboPaymentRef->currentText().trimmed();
    if (!voucher.isEmpty()
        && !currencyChangeAllowed(m_voucher, QStringLiteral("check_currency"), m_posted,
                                  QStringLiteral("voucher ") + voucher,
                                  QStringLiteral("It is posted against documents in that currency.")))
        return;
    Result_Protocol answer;
    Run_Procedure(Procedure_Call_Text(QStringLiteral("acc_bank_master_update"))
                      .arg(cboCompany->currentText(), C)
                      .arg(cboPaymentRef->currentText(), C)
                      .arg(cboBank->currentText(), C)
                      .arg(cboBankAccount->currentText(), C)
                      .arg(m_type, C)
                      .arg(txtCheckNumber->text(), C)
                      .arg(dtpCheckDate->date(), DATE)
                      .arg(txtAmount->text(), N)
                      .arg(cboPayCode->currentText(), C)
                      .arg(cboPayBank->currentText(), C)
                      .arg(txtPayName->text(), C)
                      .arg(signedOnUserId(), C)
                      .arg(cboCheckCurrency->currentText(), C)
                      .arg(txtCheckAmount->text(), N)
                      .arg(txtRemark->text(), C),
                  true, &answer);
    if (answer.done()) {
        setOnlyItem(cboPaymentRef, answer.text(u"payment_ref"));
        txtLocalAmount->setText(companyMoney(answer.rows.value(0, u"amount")));
        txtAmountToPost->setText(voucherMoney(answer.rows.value(0, u"bal2post")));
        titledBox(answer.sqlmsg, Msg::Information);
        m_voucher.markStored();
        markVoucherSaved();
    } else {
        restoreRefusedCurrency(m_voucher, QStringLiteral("check_currency"), answer);
    }
    cboBankAccount_Click();
}

void frmK7VBankTrx::cmdSave()
{
    SaveVoucher();
}

void frmK7VBankTrx::cmdDelete()
{
    if (cboPaymentRef->currentText().trimmed().isEmpty())
        return;
    if (askBox(Translate(QStringLiteral("Delete this voucher?")), Msg::YesNo | Msg::DefaultButton2) != Msg::Yes)
        return;
    Result_Protocol answer;
    Run_Procedure(Procedure_Call_Text(QStringLiteral("acc_bank_master_delete"))
                      .arg(cboCompany->currentText(), C)
                      .arg(cboPaymentRef->currentText(), C)
                      .arg(signedOnUserId(), C),
                  false, &answer);
    if (answer.done()) {
        // Deleted: nothing of it is left to lose.
        clearVoucher();
        Set_Focus_Safe(cboPaymentRef);
    }
}

void frmK7VBankTrx::Grid_Click()
{
    if (Grid->Rows() < 2 || Grid->Row() < 1)
        return;
    m_highlightedRow = Highlight_Grid_Row(m_highlightedRow, Grid);
    const int r = Grid->Row();
    txtRef->setText(Grid->TextMatrix(r, 0));
    const Decimal outstanding = To_Decimal(Grid->TextMatrix(r, 6)) - To_Decimal(Grid->TextMatrix(r, 7));
    // In the document's currency (the row's), as the grid shows its amounts.
    txtAmount->setText(moneyText(outstanding, Grid->TextMatrix(r, 4)));
    if (m_type == kDeposit) {
        if (!Find_In_List(QStringLiteral("SALES INCOME"), cboTrxCode))
            cboTrxCode->setCurrentIndex(-1);
    } else if (m_type == kWithdrawal) {
        cboTrxCode->setEditText(Grid->TextMatrix(r, 8));
        txtTrxDetail->setText(Grid->TextMatrix(r, 9));
    }
}

void frmK7VBankTrx::cmdAutoPosting_Click()
{
    if (To_Decimal(txtCheckAmount->text()).isZero())
        return;
    // A voucher is posted once it is saved: before that it has no number.
    if (cboPaymentRef->currentText().trimmed().isEmpty()) {
        Show_Message(postBeforeSaveMessage(), {}, Msg::Exclamation);
        return;
    }
    Result_Protocol answer;
    Run_Procedure(Procedure_Call_Text(QStringLiteral("acc_payment_receipt_post"))
                      .arg(cboCompany->currentText(), C)
                      .arg(cboPaymentRef->currentText(), C)
                      .arg(cboPayCode->currentText(), C)
                      .arg(cboBank->currentText(), C)
                      .arg(txtCheckNumber->text(), C)
                      .arg(signedOnUserId(), C)
                      .arg(txtRef->text(), C),
                  true, &answer);
    if (answer.answered && answer.SQLstatus >= 0) {
        txtAmountToPost->setText(voucherMoney(answer.rows.value(0, u"bal2post")));
        if (answer.SQLstatus == 0)
            titledBox(answer.sqlmsg, Msg::Information);
        txtRef->clear();
        txtAmount->clear();
    }
    LoadOutstanding();
    cboBankAccount_Click();
}

void frmK7VBankTrx::PrintVoucher(bool preview)
{
    if (cboCompany->currentText().trimmed().isEmpty()) {
        refuseAt(cboCompany, QStringLiteral("Please specify company code."), Msg::Critical);
        return;
    }
    if (txtCheckNumber->text().trimmed().isEmpty()) {
        refuseAt(txtCheckNumber, QStringLiteral("Please specify check number."), Msg::Critical);
        return;
    }
    ReportClass &report = Report_Engine();
    report.reportName(Get_System_Report_Template(m_type == kDeposit ? QStringLiteral("SYSRPT - RECEIPT VOUCHER")
                                                                    : QStringLiteral("SYSRPT - PAYMENT VOUCHER")));
    report.Parm_List(1, cboCompany->currentText());
    report.Parm_List(2, cboPaymentRef->currentText());
    if (preview)
        report.Preview_Report();
    else
        report.Print_Report();
}

void frmK7VBankTrx::cmdPrint()
{
    PrintVoucher(false);
}

void frmK7VBankTrx::cmdPreview()
{
    PrintVoucher(true);
}

void frmK7VBankTrx::cmdHelp()
{
    Show_Help(QStringLiteral("3PL SERVICE BILLING"), this);
}

} // namespace wms

#include "moc_frmK7VBankTrx.cpp"
