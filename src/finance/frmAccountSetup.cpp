/*
 * Runs the accounts setup screen, where six tabs share one company box and one grid, and each tab
 * has its own frame of entry boxes. tabOption_Click puts the tab's key in m_tab, and the later
 * steps branch on it to pick the list to read, the boxes a row fills and the procedure a save or
 * delete calls. Rows go from the database to the grid in Load_Setup_Grid, from a clicked row to
 * the boxes through m_rowFields, and from the boxes back as procedure arguments. The grid is read
 * again after a save or delete. m_shown is told when a record is loaded, saved or cleared, and is
 * asked before a save.
 */
#include "finance/frmAccountSetup.h"

#include "finance/ProcedureK7V.h"

#include "core/NumberBox.h"
#include "core/NumberText.h"
#include "core/DateBoxes.h"
#include "core/ControlEvents.h"
#include "core/ControlState.h"
#include "core/Executor.h"
#include "core/FlexGrid.h"
#include "core/FormProtocol.h"
#include "core/LookupCombo.h"
#include "core/Messages.h"
#include "core/ScreenFramework.h"
#include "core/ScreenKit.h"
#include "core/ScreenRegistry.h"
#include "core/Session.h"
#include "core/SqlValue.h"
#include "core/Decimal.h"
#include "core/ValueHelpers.h"
#include "output/ReportClass.h"
#include "pickers/MasterReads.h"
#include "pickers/GridFill.h"
#include "pickers/GridLayout.h"
#include "pickers/ListHelpers.h"
#include "pickers/Lookup.h"
#include "pickers/PickerSession.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QGroupBox>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QVBoxLayout>

#include <algorithm>

namespace wms {

WMS_REGISTER_FORM(frmAccountSetup);

namespace {
using TypeCode::C;
using TypeCode::N;

// These texts are more than tab keys: m_tab holds one of them, m_rowFields is indexed by them, and
// the grid procedure receives the current one as its first argument. Changing a text here
// therefore changes what the database is asked.
const QString kAccCode = QStringLiteral("ACC_CODE");
const QString kGlCode = QStringLiteral("GL_CODE");
// Besides naming a tab, this key is the list name that fyrPick hands to Popup_Select_Row.
const QString kFyr = QStringLiteral("FYR");
const QString kGlInit = QStringLiteral("GL_INIT");
const QString kBank = QStringLiteral("BANK_ACCTS");
const QString kExchange = QStringLiteral("EXCHANGE");
// The cells of a row of "frmAccountSetup_grid_get ".
constexpr int kGridCells = 8;

// Gives alignment but no check on what is typed. The callers add that themselves: three of the
// boxes get takeNumbersOnly, while the opening amount gets showMoneyWhenLeft.
QLineEdit *numberBox(QWidget *parent, const QString &name, const QString &toolTip = {})
{
    QLineEdit *box = makeLineEdit(parent, name, 20, toolTip);
    box->setAlignment(Qt::AlignRight);
    return box;
}

} // namespace

// The last day of a twelve-month year: the start's date one year on, less one day. A start of 1
// January 2025 gives 31 December 2025, and 1 March 2023 gives 29 February 2024.
QDate financialYearDefaultEnd(const QDate &start)
{
    // An invalid start gives an invalid date back, so no year is computed from it.
    if (!start.isValid())
        return {};
    // The same day and month of the next year; 29 February has none, so the
    // year then ends on the last day of February.
    const QDate sameDay(start.year() + 1, start.month(), start.day());
    // For a start of 29 February 2024 the date 29 February 2025 is invalid, so the end is counted
    // back from 1 March 2025 and becomes 28 February 2025.
    return sameDay.isValid() ? sameDay.addDays(-1) : QDate(start.year() + 1, 3, 1).addDays(-1);
}

frmAccountSetup::frmAccountSetup(QWidget *parent)
    : Screen(parent)
    , m_shown(QStringLiteral("Code"),
              [this] {
                  // The record key joins tab, company, ledger type and code, so the same code
                  // under another company or under AR instead of AP counts as another record.
                  // Pages without a code box give an empty key.
                  const QLineEdit *box = codeBox();
                  return box ? recordKeyOf({m_tab, cboCompany->currentText(), ledgerType(), box->text()}) : QString();
              },
              [this] { return codeStored(); }, [this] { showStoredCode(); })
{
    setObjectName(QStringLiteral("frmAccountSetup"));
    setWindowTitle(QStringLiteral("Accounts Setup and Maintenance"));
    setToolbarLetters(QStringLiteral("CGSD"));
    setCaptionFromStatusBar(true);

    // The tab bar starts empty and is connected near the end of the constructor. QTabBar signals a
    // current tab as soon as the first one is added, and tabOption_Click needs the frames, combos
    // and grid to exist by then.
    tabOption = makeTabs(this, QStringLiteral("tabOption"), {});
    addKeyedTab(tabOption, QStringLiteral("Transaction Code"), kAccCode, QStringLiteral("Transaction code"));
    addKeyedTab(tabOption, QStringLiteral("General Ledger"), kGlCode, QStringLiteral("General Ledger Code"));
    addKeyedTab(tabOption, QStringLiteral("Financial Year"), kFyr, QStringLiteral("Financial Year Code"));
    addKeyedTab(tabOption, QStringLiteral("GL Open Balance"), kGlInit, QStringLiteral("General Ledger Opening Balance"));
    addKeyedTab(tabOption, QStringLiteral("Bank Accounts"), kBank, QStringLiteral("Bank Accounts Number"));
    addKeyedTab(tabOption, QStringLiteral("Exchange Rate"), kExchange, QStringLiteral("Exchange Rate Maintenance"));

    fraCompany = makeFrame(this, QStringLiteral("fraCompany"));
    lblCompany = makeLabel(fraCompany, QStringLiteral("Company ID"), QStringLiteral("lblCompany"));
    cboCompany = makeCombo(fraCompany, QStringLiteral("cboCompany"));
    upperCaseTyping(cboCompany);
    txtCompanyName = makeLineEdit(fraCompany, QStringLiteral("txtCompanyName"));
    makeReadOnly(txtCompanyName);
    auto *head = new QHBoxLayout(fraCompany);
    head->addWidget(lblCompany);
    head->addWidget(cboCompany);
    head->addWidget(txtCompanyName, 1);

    Grid = makeNamed<FlexGrid>(this, QStringLiteral("Grid"));

    fraTrxCode = makeFrame(this, QStringLiteral("fraTrxCode"), QStringLiteral("Transaction Codes Maintenance"));
    tabLedgerType = makeTabs(fraTrxCode, QStringLiteral("tabLedgerType"), {});
    addKeyedTab(tabLedgerType, QStringLiteral("AP"), QStringLiteral("AP"), QStringLiteral("Accounts Payable Type"));
    addKeyedTab(tabLedgerType, QStringLiteral("AR"), QStringLiteral("AR"), QStringLiteral("Accounts Receivable Type"));
    txtTrxCode = makeLineEdit(fraTrxCode, QStringLiteral("txtTrxCode"), 20);
    upperCaseTyping(txtTrxCode);
    txtDescription = makeLineEdit(fraTrxCode, QStringLiteral("txtDescription"));
    cboDebitCode = makeCombo(fraTrxCode, QStringLiteral("cboDebitCode"), false);
    cboCreditCode = makeCombo(fraTrxCode, QStringLiteral("cboCreditCode"), false);
    cboTaxType = makeCombo(fraTrxCode, QStringLiteral("cboTaxType"));
    auto *trx = new QGridLayout(fraTrxCode);
    trx->addWidget(tabLedgerType, 0, 0, 1, 4);
    addField(trx, 1, 0, QStringLiteral("Transaction Code"), txtTrxCode);
    addField(trx, 1, 1, QStringLiteral("Transaction Description"), txtDescription);
    addField(trx, 2, 0, QStringLiteral("Debit GL Code"), cboDebitCode);
    addField(trx, 2, 1, QStringLiteral("Credit GL Code"), cboCreditCode);
    addField(trx, 3, 0, QStringLiteral("Tax Type"), cboTaxType);
    // Where the company's payments in another currency realise their
    // exchange difference.
    cboExchangeGL = makeCombo(fraTrxCode, QStringLiteral("cboExchangeGL"), false);
    // The exchange account belongs to the company, not to a transaction code. It has its own
    // button because cmdSave does not send it with the code.
    cmdExchangeGL = makeButton(fraTrxCode, QStringLiteral("cmdExchangeGL"), QStringLiteral("Set Exchange Account"));
    addField(trx, 4, 0, QStringLiteral("Exchange Difference GL Code"), cboExchangeGL);
    trx->addWidget(cmdExchangeGL, 4, 2);

    fraGLcode = makeFrame(this, QStringLiteral("fraGLcode"), QStringLiteral("General Ledger Code Maintenance"));
    txtGLcode = makeLineEdit(fraGLcode, QStringLiteral("txtGLcode"), 20);
    upperCaseTyping(txtGLcode);
    txtGLcodeDescr = makeLineEdit(fraGLcode, QStringLiteral("txtGLcodeDescr"));
    cboAccountType = makeCombo(fraGLcode, QStringLiteral("cboAccountType"), false);
    auto *gl = new QGridLayout(fraGLcode);
    addField(gl, 0, 0, QStringLiteral("GL Account Code"), txtGLcode);
    addField(gl, 0, 1, QStringLiteral("Description"), txtGLcodeDescr);
    addField(gl, 1, 0, QStringLiteral("Account Type"), cboAccountType);

    fraFYR = makeFrame(this, QStringLiteral("fraFYR"), QStringLiteral("Financial Year Maintenance"));
    txtFYRcode = makeLineEdit(fraFYR, QStringLiteral("txtFYRcode"), 20);
    upperCaseTyping(txtFYRcode);
    dtpStartDate = makeDateBox(fraFYR, QStringLiteral("dtpStartDate"));
    dtpEndDate = makeDateBox(fraFYR, QStringLiteral("dtpEndDate"));
    lblFYR = makeLabel(fraFYR, QString(), QStringLiteral("lblFYR"));
    cmdFYRprocessing = makeButton(fraFYR, QStringLiteral("cmdFYRprocessing"), QStringLiteral("FYR Processing"));
    cmdFYRclosing = makeButton(fraFYR, QStringLiteral("cmdFYRclosing"), QStringLiteral("FYR Closing"));
    auto *fy = new QGridLayout(fraFYR);
    addField(fy, 0, 0, QStringLiteral("Financial Year Code"), txtFYRcode);
    addField(fy, 1, 0, QStringLiteral("Start Date"), dtpStartDate);
    addField(fy, 1, 1, QStringLiteral("End Date"), dtpEndDate);
    addField(fy, 2, 0, QStringLiteral("Notes"), lblFYR, 3);
    fy->addWidget(cmdFYRprocessing, 3, 1);
    fy->addWidget(cmdFYRclosing, 3, 3);

    fraGLOpenBal = makeFrame(this, QStringLiteral("fraGLOpenBal"), QStringLiteral("Initial Opening Balance Maintenance"));
    cboFyr = makeCombo(fraGLOpenBal, QStringLiteral("cboFyr"));
    upperCaseTyping(cboFyr);
    txtGLOBcode = makeLineEdit(fraGLOpenBal, QStringLiteral("txtGLOBcode"), 20);
    upperCaseTyping(txtGLOBcode);
    txtGLOBDescription = makeLineEdit(fraGLOpenBal, QStringLiteral("txtGLOBDescription"));
    makeReadOnly(txtGLOBDescription);
    txtGLOBamount = numberBox(fraGLOpenBal, QStringLiteral("txtGLOBamount"),
                              QStringLiteral("Reverse Value for LIABILITY  and CAPITAL"));
    auto *ob = new QGridLayout(fraGLOpenBal);
    addField(ob, 0, 0, QStringLiteral("Financial Year"), cboFyr);
    addField(ob, 1, 0, QStringLiteral("Transaction Code"), txtGLOBcode);
    addField(ob, 1, 1, QStringLiteral("Transaction Description"), txtGLOBDescription);
    addField(ob, 2, 0, QStringLiteral("Amount"), txtGLOBamount);

    fraBankAccts = makeFrame(this, QStringLiteral("fraBankAccts"), QStringLiteral("Bank Accounts Setup"));
    cboBank = makeCombo(fraBankAccts, QStringLiteral("cboBank"));
    upperCaseTyping(cboBank);
    txtBankAccount = makeLineEdit(fraBankAccts, QStringLiteral("txtBankAccount"));
    cboBankAccType = makeCombo(fraBankAccts, QStringLiteral("cboBankAccType"));
    chkDefault = makeCheck(fraBankAccts, QStringLiteral("chkDefault"), QStringLiteral("Default Account"));
    txtAccBalance = numberBox(fraBankAccts, QStringLiteral("txtAccBalance"));
    takeNumbersOnly(txtAccBalance);
    auto *bk = new QGridLayout(fraBankAccts);
    addField(bk, 0, 0, QStringLiteral("Bank Code"), cboBank);
    addField(bk, 0, 1, QStringLiteral("Account Number"), txtBankAccount);
    addField(bk, 1, 0, QStringLiteral("Bank Account Type"), cboBankAccType);
    bk->addWidget(chkDefault, 1, 3);
    addField(bk, 2, 0, QStringLiteral("Account Balance"), txtAccBalance);

    fraExchange = makeFrame(this, QStringLiteral("fraExchange"), QStringLiteral("Exchange Rate"));
    cboForeignCurrency = makeCombo(fraExchange, QStringLiteral("cboForeignCurrency"), false);
    cboLocalCurrency = makeCombo(fraExchange, QStringLiteral("cboLocalCurrency"), false);
    txtBaseUnit = numberBox(fraExchange, QStringLiteral("txtBaseUnit"), QStringLiteral("Base Unit"));
    takeNumbersOnly(txtBaseUnit);
    txtExchangeRate = numberBox(fraExchange, QStringLiteral("txtExchangeRate"), QStringLiteral("Exchange Rate"));
    takeNumbersOnly(txtExchangeRate);
    txtRemark = makeLineEdit(fraExchange, QStringLiteral("txtRemark"));
    dtpBooksRateDate = makeDateBox(fraExchange, QStringLiteral("dtpBooksRateDate"));
    // Set before the date box is connected to showBooksRate, so building the form does not ask the
    // database for a rate.
    dtpBooksRateDate->setDate(QDate::currentDate());
    lblBooksRate = makeLabel(fraExchange, QString(), QStringLiteral("lblBooksRate"));
    lblBooksRate->setWordWrap(true);
    auto *ex = new QGridLayout(fraExchange);
    // (The rate's boxes are captioned as the list's columns are.)
    addField(ex, 0, 0, QStringLiteral("Foreign Currency"), cboForeignCurrency);
    addField(ex, 0, 1, QStringLiteral("Base Unit"), txtBaseUnit);
    addField(ex, 1, 0, QStringLiteral("Local Currency"), cboLocalCurrency);
    addField(ex, 1, 1, QStringLiteral("Rate"), txtExchangeRate);
    addField(ex, 2, 0, QStringLiteral("Remark"), txtRemark, 2);
    addField(ex, 3, 0, QStringLiteral("Books' Rate On"), dtpBooksRateDate);
    ex->addWidget(lblBooksRate, 3, 2, 1, 2);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(tabOption);
    layout->addWidget(fraCompany);
    layout->addWidget(Grid, 1);
    // All six frames are stacked in the same column; tabOption_Click hides five of them, so just
    // the current tab's frame takes up room.
    for (QGroupBox *frame : {fraTrxCode, fraGLcode, fraFYR, fraGLOpenBal, fraBankAccts, fraExchange})
        layout->addWidget(frame);

    // The fields a grid row fills, by cell.
    m_rowFields[kAccCode].bind(txtTrxCode, QStringLiteral("0")).bind(txtDescription, QStringLiteral("1"))
        .bind(cboDebitCode, QStringLiteral("2")).bind(cboCreditCode, QStringLiteral("3")).bind(cboTaxType, QStringLiteral("4"));
    m_rowFields[kGlCode].bind(txtGLcode, QStringLiteral("0")).bind(txtGLcodeDescr, QStringLiteral("1"))
        .bind(cboAccountType, QStringLiteral("2"));
    // Just the code is bound here. The dates in cells 1 and 2 must be turned from text into dates,
    // which Grid_Click does itself.
    m_rowFields[kFyr].bind(txtFYRcode, QStringLiteral("0"));
    // Cell 2 holds the account type, which this page has no box for, so the amount comes from cell
    // 3. Load_Opening_Grid fills the cells by the same numbers, and the two must change together.
    m_rowFields[kGlInit].bind(txtGLOBcode, QStringLiteral("0")).bind(txtGLOBDescription, QStringLiteral("1"))
        .bind(txtGLOBamount, QStringLiteral("3"));
    // Cell 1 is skipped because no box takes it. Cell 5, the default flag, is a Y or not and is
    // read into the check box by Grid_Click.
    m_rowFields[kBank].bind(cboBank, QStringLiteral("0")).bind(txtBankAccount, QStringLiteral("2"))
        .bind(cboBankAccType, QStringLiteral("3")).bind(txtAccBalance, QStringLiteral("4"));
    m_rowFields[kExchange].bind(cboForeignCurrency, QStringLiteral("0")).bind(txtBaseUnit, QStringLiteral("1"))
        .bind(cboLocalCurrency, QStringLiteral("2")).bind(txtExchangeRate, QStringLiteral("3"))
        .bind(txtRemark, QStringLiteral("4"));

    connect(tabOption, &QTabBar::currentChanged, this, [this] { tabOption_Click(); });
    // currentTextChanged also fires when code changes the text, so filling the boxes from a grid
    // row or clearing them refreshes the books' rate as well as a choice by the user does.
    for (LookupCombo *box : {cboForeignCurrency, cboLocalCurrency})
        connect(box, &QComboBox::currentTextChanged, this, [this] { showBooksRate(); });
    connect(dtpBooksRateDate, &QDateEdit::dateChanged, this, [this] { showBooksRate(); });
    // The ledger type is an argument of the list's query, so moving between AP and AR must read
    // the list again.
    connect(tabLedgerType, &QTabBar::currentChanged, this, [this] { Load_Setup_Grid(); });
    connect(Grid, &FlexGrid::cellClicked, this, [this] { Grid_Click(); });
    Grid->loadsRowInto(this);
    connect(cmdExchangeGL, &QPushButton::clicked, this, [this] { cmdExchangeGL_Click(); });
    connect(cmdFYRprocessing, &QPushButton::clicked, this, [this] { Process_Financial_Year(QStringLiteral("PROCESS")); });
    connect(cmdFYRclosing, &QPushButton::clicked, this, [this] { Process_Financial_Year(QStringLiteral("CLOSE")); });
    // The setup is a company's; each page's record is keyed by its code.
    for (QWidget *key : std::initializer_list<QWidget *>{cboCompany, txtTrxCode, txtGLcode, cboBank, cboForeignCurrency,
                                                         txtFYRcode, txtGLOBcode})
        markKeyBox(key);
    cboCompany->onDropDown = [this] { companyPick(); };
    // A company typed shows its name as the list's choice does, and its setup.
    showTypedCodeName(cboCompany, txtCompanyName,
                      {QStringLiteral("Company"), [](const QString &code) { return Get_Account_Company_Name(code); },
                       [this] {
                           Load_Setup_Grid();
                           cmdClear();
                       },
                       [this] { Load_Setup_Grid(); }, [this] { return m_tab != kExchange; }});
    cboFyr->onDropDown = [this] { fyrPick(); };
    cboTaxType->onDropDown = [this] { Select_Parameter(QStringLiteral("TAX_TYPE"), cboTaxType); };
    cboBankAccType->onDropDown = [this] { Select_Parameter(QStringLiteral("BANK AC TYPE"), cboBankAccType); };
    // The page is emptied before the list opens, so a bank picked here starts a fresh entry
    // instead of being joined to the account number and balance of the row shown before.
    cboBank->onDropDown = [this] {
        cmdClear();
        Select_Parameter(QStringLiteral("BANK"), cboBank);
    };
    // textEdited fires for the user's typing but not for setText, so codes filled in from a stored
    // row are not put through this check.
    for (QLineEdit *key : {txtTrxCode, txtGLcode})
        connect(key, &QLineEdit::textEdited, this, [key] { Validate_Key_Field(key, 20); });
    for (QLineEdit *box : {txtBaseUnit, txtExchangeRate, txtAccBalance})
        onFocusOut(box, [box] { box->setText(typedNumberShown(box->text())); });
    // A ledger's opening balance is the company's money.
    showMoneyWhenLeft(txtGLOBamount, [this] { return Get_Account_Company_Currency(cboCompany->currentText()); });
}

// The tab step runs first because it sets m_tab and fills the page's lists; the steps after it
// fill in the account types and the default company.
void frmAccountSetup::Form_Load()
{
    tabOption_Click();
    Load_Account_Type_Combo(cboAccountType);
    Default_Current_Company(cboCompany, txtCompanyName);
    // A level of 50 or more may type the bank balance: 49 finds the box locked, 50 does not. With
    // nobody signed on there is no level to read, and the box is locked too.
    const bool mayTypeBalance = Current_Login() && Current_Login()->AccessLvl >= 50;
    // Locking concerns typing alone. cmdSave still sends the box's text, so a balance loaded from
    // the grid goes back with the other fields.
    Set_Control_Locked(txtAccBalance, !mayTypeBalance, 0);
}

// A key that matches none of the tests gets the transaction code frame, which agrees with
// tabOption_Click falling back to that page when no tab is current.
QGroupBox *frmAccountSetup::frameOf(const QString &key) const
{
    if (key == kGlCode)
        return fraGLcode;
    if (key == kFyr)
        return fraFYR;
    if (key == kGlInit)
        return fraGLOpenBal;
    if (key == kBank)
        return fraBankAccts;
    if (key == kExchange)
        return fraExchange;
    return fraTrxCode;
}

// The AP or AR tab sits in the transaction code frame, but its value is read on other pages too,
// as an argument of their list query and as part of the record key.
QString frmAccountSetup::ledgerType() const
{
    return currentTabKey(tabLedgerType);
}

// Switches the whole screen to another page. The order matters: m_tab first, since the later calls
// read it, then the company box, the page's lists and the grid's columns, and last the query that
// uses them all.
void frmAccountSetup::tabOption_Click()
{
    const QString key = currentTabKey(tabOption);
    m_tab = key.isEmpty() ? kAccCode : key;
    for (QGroupBox *frame : {fraTrxCode, fraGLcode, fraFYR, fraGLOpenBal, fraBankAccts, fraExchange})
        frame->setVisible(frame == frameOf(m_tab));
    // General ledger codes are shared by all companies: their save and delete send no company, so
    // the box is hidden and, further down, disabled.
    fraCompany->setVisible(m_tab != kGlCode);
    lblCompany->setText(Translate(QStringLiteral("Company ID")));
    // m_companyBoxMinWidth has two uses: zero or more is the width saved on entering the exchange
    // page, and a negative value means there is nothing to restore. Restoring comes before the
    // exchange branch saves again, so running this twice on that page does not save the widened
    // box as the original.
    const bool fromExchange = m_companyBoxMinWidth >= 0;
    // Every change of tab puts the current company back, dropping whatever was typed here. The
    // exchange branch empties the box again afterwards, so this line has to stay ahead of it.
    cboCompany->setEditText(pickers::currentCompany());
    cboCompany->lineEdit()->setPlaceholderText(QString());
    if (fromExchange) {
        // Back from the client rates: the company and its name as they were.
        cboCompany->setMinimumWidth(m_companyBoxMinWidth);
        m_companyBoxMinWidth = -1;
        // A name already in the box is left alone; the remembered one fills in just when the box
        // is still empty.
        if (txtCompanyName->text().isEmpty())
            txtCompanyName->setText(m_companyNameShown);
    }
    Set_Control_Enabled(cboCompany, m_tab != kGlCode, 0);
    // These lists are refilled for the transaction code page alone and stay empty on the others,
    // so each return to that page reads the ledger codes afresh.
    cboDebitCode->clear();
    cboCreditCode->clear();
    // The letters say which toolbar actions the page offers, and they follow the handlers: the
    // exchange page adds P and V because it alone has a report, and the opening balance page loses
    // D because cmdDelete does nothing there.
    QString letters = QStringLiteral("CGSD");
    if (m_tab == kAccCode) {
        Load_GL_Code_Combo();
    } else if (m_tab == kExchange) {
        letters = QStringLiteral("CGPVSD");
        lblCompany->setText(Translate(QStringLiteral("Client ID")));
        // Blank is every client's rate, the one the books post at: a client's
        // own rate only when the user names the client, never the last one used.
        cboCompany->setEditText(QString());
        const QString everyClient = Translate(QStringLiteral("All clients (the books' rates)"));
        cboCompany->lineEdit()->setPlaceholderText(everyClient);
        // The words show whole: the box is as wide as they need beside its
        // arrow; and the name box names no company beside a client box.
        m_companyBoxMinWidth = cboCompany->minimumWidth();
        // The style is asked how much of a combo it leaves for text, since frame and arrow differ
        // between platforms. The option is filled by hand because the widget may not have its
        // final size yet.
        QStyleOptionComboBox option;
        option.initFrom(cboCompany);
        option.editable = true;
        // The 200 is a trial width that cancels out. If the style leaves 176 of it for text, frame
        // and arrow take 24; words 180 pixels wide without margins then need 180 + 4 + 24 + 2 =
        // 210.
        option.rect = QRect(0, 0, 200, cboCompany->sizeHint().height());
        const QRect field = cboCompany->style()->subControlRect(QStyle::CC_ComboBox, &option,
                                                                  QStyle::SC_ComboBoxEditField, cboCompany);
        const QMargins margins = cboCompany->lineEdit()->textMargins();
        // QLineEdit keeps 2 pixels free on each side of its text.
        const int needed = cboCompany->lineEdit()->fontMetrics().horizontalAdvance(everyClient) + 4 + margins.left()
            + margins.right() + (option.rect.width() - field.width()) + 2;
        // The box may grow but does not drop below the minimum it had before.
        cboCompany->setMinimumWidth(std::max(m_companyBoxMinWidth, needed));
        // The name must be remembered before the next line empties the box, or there would be
        // nothing to restore on leaving the page.
        m_companyNameShown = txtCompanyName->text();
        txtCompanyName->clear();
        Load_Parameter_Combo(cboLocalCurrency, QStringLiteral("CURRENCY"), true);
        Load_Parameter_Combo(cboForeignCurrency, QStringLiteral("CURRENCY"), true);
    } else if (m_tab == kFyr) {
        // A new year is proposed from today: opened on 15 March 2025, the page offers 15 March
        // 2025 to 14 March 2026. Clicking a row replaces both dates.
        dtpStartDate->setDate(QDate::currentDate());
        dtpEndDate->setDate(financialYearDefaultEnd(QDate::currentDate()));
        lblFYR->setText(Translate(QStringLiteral("To add, click 'Clear' and then 'Save'")) + QChar(10)
                        + Translate(QStringLiteral("(Specify End Date if there is no prior financial year code)")));
    } else if (m_tab == kGlInit) {
        letters = QStringLiteral("CGS");
    }
    setToolbarLetters(letters);
    Set_Toolbar(formName(), windowTitle(), toolbarLetters());
    // The page's column layout has to be in place before the loop below, which starts from the
    // number of columns it leaves.
    Setup_Gridbox(m_tab, 0, Grid);
    // Every tab's query answers eight cells a row; those the tab's layout
    // does not show are kept out of sight.
    for (int col = Grid->Cols(); col < kGridCells; ++col) {
        // With a layout of five columns this adds columns 5, 6 and 7 at width 0. They stay
        // readable, so Grid_Click and showStoredRate can use cells the user does not see.
        Grid->setCols(col + 1);
        Grid->setColWidth(col, 0);
    }
    Load_Setup_Grid();
}

// Shows in words the rate the books use for the chosen pair and date. The client in the company
// box is not sent, so the answer is the same whichever client is named.
void frmAccountSetup::showBooksRate()
{
    // The currency and date signals stay connected on every page. Elsewhere the label is emptied
    // and no query is sent.
    if (m_tab != kExchange) {
        lblBooksRate->clear();
        return;
    }
    // A read: its one row says the rate, no status to read.
    const std::optional<ResultSet> rows =
        ExecuteSQL(Procedure_Call_Text(QStringLiteral("acc_books_rate_get"))
                       .arg(cboForeignCurrency->currentText(), C)
                       .arg(cboLocalCurrency->currentText(), C)
                       .arg(dtpBooksRateDate->date(), TypeCode::DATE));
    // A failed read and an answer without rows both leave the label blank, so the sentence for an
    // earlier pair cannot stay beside a new one.
    lblBooksRate->setText(rows && rows->rowCount() > 0 ? cellText(*rows, u"said", 0) : QString());
}

// Fills the debit, credit and exchange lists from one read of the ledger codes. They are emptied
// first, so after a failed read they are empty rather than out of date.
void frmAccountSetup::Load_GL_Code_Combo()
{
    for (QComboBox *box : {cboDebitCode, cboCreditCode, cboExchangeGL})
        box->clear();
    const std::optional<ResultSet> rows = ExecuteSQL(Procedure_Call_Text(QStringLiteral("acc_gl_code_get")));
    if (!rows)
        return;
    // A blank exchange account is none.
    cboExchangeGL->addItem(QString());
    for (int row = 0; row < rows->rowCount(); ++row)
        for (QComboBox *box : {cboDebitCode, cboCreditCode, cboExchangeGL})
            box->addItem(cellText(*rows, u"gl_code", row));
    // QComboBox makes the first item added to an empty list current. Without this step the first
    // ledger code would look chosen and would be saved as the debit and credit account.
    for (QComboBox *box : {cboDebitCode, cboCreditCode})
        box->setCurrentIndex(-1);
    Load_Exchange_GL();
}

// Selects the company's stored exchange account. Load_GL_Code_Combo must have filled the list
// first, since the code is looked up among its items.
void frmAccountSetup::Load_Exchange_GL()
{
    QString code;
    if (!cboCompany->currentText().trimmed().isEmpty()) {
        const std::optional<ResultSet> rows = ExecuteSQL(
            Procedure_Call_Text(QStringLiteral("acc_exchange_gl_get")).arg(cboCompany->currentText(), C));
        if (rows && rows->rowCount() > 0)
            code = cellText(*rows, u"exchange_gl");
    }
    // An empty code finds the blank item at 0. A code missing from the list gives -1, which is
    // raised to 0, so it shows as no account too.
    cboExchangeGL->setCurrentIndex(std::max(0, cboExchangeGL->findText(code)));
}

void frmAccountSetup::cmdExchangeGL_Click()
{
    if (cboCompany->currentText().trimmed().isEmpty())
        return;
    Run_Procedure(Procedure_Call_Text(QStringLiteral("acc_exchange_gl_update"))
                      .arg(cboCompany->currentText(), C)
                      .arg(cboExchangeGL->currentText(), C)
                      .arg(signedOnUserId(), C));
    // The account is read back whether or not the update succeeded, so the box shows what is
    // stored and not a choice that was refused.
    Load_Exchange_GL();
}

// Reads the current page's list again, keeping the scroll position where it can. It leaves the
// entry boxes alone, so the callers decide whether to clear them.
void frmAccountSetup::Load_Setup_Grid()
{
    // Noted before the rows are removed, because cutting the grid to one row loses the scroll
    // position.
    const int top = Grid->TopRow();
    Grid->setFixedRows(0);
    Grid->setRows(1);
    // The highlighted row number belonged to the old rows. Zero keeps Highlight_Grid_Row from
    // being told of a former row that may no longer exist.
    m_gridRow = 0;
    if (m_tab == kGlInit) {
        Load_Opening_Grid();
    } else {
        Procedure_Call_Text call(QStringLiteral("frmAccountSetup_grid_get"));
        call.arg(m_tab, C).arg(cboCompany->currentText(), C);
        // The exchange list is asked with two arguments, page and client; the other pages send
        // ledger type and financial year as well.
        if (m_tab != kExchange)
            call.arg(ledgerType(), C).arg(cboFyr->currentText(), C);
        Load_Grid(Grid, call);
    }
    // The heading is fixed again just when a data row follows it; an empty list keeps its single
    // row unfixed.
    Grid->setFixedRows(Grid->Rows() > 1 ? 1 : 0);
    // A list scrolled to row 12 stays there if row 12 still exists. If the new list has just 8
    // rows, it starts again at row 1, the first below the heading.
    if (Grid->Rows() >= 2)
        Grid->setTopRow(top >= 1 && top < Grid->Rows() ? top : 1);
    // The company's codes come with its exchange account.
    if (m_tab == kAccCode)
        Load_Exchange_GL();
    // A rate saved or deleted may change what the books use.
    if (m_tab == kExchange)
        showBooksRate();
}

void frmAccountSetup::Load_Opening_Grid()
{
    // Opening balances belong to one company and one financial year. Until both are given nothing
    // is asked, and the grid keeps just its heading row.
    if (cboCompany->currentText().trimmed().isEmpty() || cboFyr->currentText().trimmed().isEmpty())
        return;
    const std::optional<ResultSet> rows = ExecuteSQL(Procedure_Call_Text(QStringLiteral("acc_gl_opening_get"))
                                                         .arg(cboCompany->currentText(), C)
                                                         .arg(cboFyr->currentText(), C));
    if (!rows)
        return;
    // Opening balances are in the company's own currency; a row's amount goes
    // into the amount box that a save sends back, so every digit is kept.
    const QString currency = Get_Account_Company_Currency(cboCompany->currentText());
    for (int row = 0; row < rows->rowCount(); ++row) {
        Find_In_List(cellText(*rows, u"fy_code", row), cboFyr);
        // The grid holds its heading row at this point, so the first record goes to row 1 and each
        // later one to the row after.
        const int r = Grid->Rows();
        Grid->setRows(r + 1);
        Grid->setTextMatrix(r, 0, cellText(*rows, u"gl_code", row));
        Grid->setTextMatrix(r, 1, cellText(*rows, u"descr", row));
        Grid->setTextMatrix(r, 2, cellText(*rows, u"account_type", row));
        // An amount that cannot be read as a number leaves the cell empty instead of showing a
        // zero that might then be saved.
        const std::optional<Decimal> amount = Decimal::fromValue(rows->value(row, u"amount"));
        Grid->setTextMatrix(r, 3, amount ? moneyText(*amount, currency, Digits::Every) : QString());
    }
}

// The two pages whose typed code is checked against the stored list give their box; the others
// give null. codeStored and showStoredCode use the result without testing it, so they are meant
// for those two pages.
QLineEdit *frmAccountSetup::codeBox() const
{
    return m_tab == kAccCode ? txtTrxCode : m_tab == kGlCode ? txtGLcode : nullptr;
}

// Whether the page's list as stored holds the code typed.
bool frmAccountSetup::codeStored() const
{
    // The list is asked of the database again with the same arguments Load_Setup_Grid sends, so a
    // code added by someone else since the grid was filled is found as well.
    const QString code = codeBox()->text().trimmed();
    const std::optional<ResultSet> rows = ExecuteSQL(Procedure_Call_Text(QStringLiteral("frmAccountSetup_grid_get"))
                                                         .arg(m_tab, C)
                                                         .arg(cboCompany->currentText(), C)
                                                         .arg(ledgerType(), C)
                                                         .arg(cboFyr->currentText(), C));
    // Column 0 holds the code on both pages. Blanks at the ends and letter case are ignored, and a
    // failed read counts as not stored.
    for (int row = 0; rows && row < rows->rowCount(); ++row)
        if (rows->text(row, 0).trimmed().compare(code, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

// The stored code typed, shown from its row of the list read again.
void frmAccountSetup::showStoredCode()
{
    const QString code = codeBox()->text().trimmed();
    Load_Setup_Grid();
    for (int row = 1; row < Grid->Rows(); ++row)
        if (Grid->TextMatrix(row, 0).trimmed().compare(code, Qt::CaseInsensitive) == 0) {
            // Grid_Click works on the grid's current row, so the row has to be set first. If the
            // code is no longer in the list, the boxes keep what was typed.
            Grid->setRow(row);
            Grid_Click();
            return;
        }
}

void frmAccountSetup::cmdGet()
{
    Load_Setup_Grid();
}

// Sends the page's boxes to its update procedure, then reads the list again. Company and code are
// checked here for some pages; other refusals are left to the procedure.
void frmAccountSetup::cmdSave()
{
    const QString company = cboCompany->currentText();
    const QString user = signedOnUserId();
    QString call;
    if (m_tab == kAccCode && (company.trimmed().isEmpty() || txtTrxCode->text().trimmed().isEmpty()))
        return;
    if (m_tab == kGlCode && txtGLcode->text().trimmed().isEmpty())
        return;
    // Asked after the tests for empty codes, so a blank code does not reach it. A refusal ends the
    // save before any call is built.
    if (!m_shown.maySave())
        return;
    if (m_tab == kAccCode) {
        call = Procedure_Call_Text(QStringLiteral("acc_trx_code_update"))
            .arg(company, C).arg(ledgerType(), C).arg(txtTrxCode->text(), C).arg(txtDescription->text(), C)
            .arg(cboDebitCode->currentText(), C).arg(cboCreditCode->currentText(), C).arg(user, C)
            .arg(cboTaxType->currentText(), C);
    } else if (m_tab == kGlCode) {
        call = Procedure_Call_Text(QStringLiteral("acc_gl_code_update"))
            .arg(txtGLcode->text(), C).arg(txtGLcodeDescr->text(), C).arg(cboAccountType->currentText(), C).arg(user, C);
    } else if (m_tab == kBank) {
        // The bank procedures take the user as their first argument, while the other updates take
        // it near or at the end. Arguments go by position, so the order must be kept.
        call = Procedure_Call_Text(QStringLiteral("acc_bank_account_update"))
            .arg(user, C).arg(company, C).arg(cboBank->currentText(), C).arg(txtBankAccount->text(), C)
            .arg(cboBankAccType->currentText(), C).arg(To_Yes_No(chkDefault->isChecked()), C)
            .arg(txtAccBalance->text(), N);
    } else if (m_tab == kExchange) {
        // The company box holds a client on this page. Left blank, it is sent blank and means the
        // rate for all clients, which is why it is not refused as an empty company is on other
        // pages.
        call = Procedure_Call_Text(QStringLiteral("update_exchage_rate"))
            .arg(company, C).arg(cboForeignCurrency->currentText(), C).arg(cboLocalCurrency->currentText(), C)
            .arg(txtBaseUnit->text(), N).arg(txtExchangeRate->text(), N).arg(txtRemark->text(), C).arg(user, C);
    } else if (m_tab == kFyr) {
        if (company.trimmed().isEmpty())
            return;
        call = Procedure_Call_Text(QStringLiteral("acc_financial_year_update"))
            .arg(company, C).arg(txtFYRcode->text(), C).arg(dtpStartDate->date(), TypeCode::DATE)
            .arg(dtpEndDate->date(), TypeCode::DATE).arg(user, C);
    } else {
        // What remains is the opening balance page. Its amount box shows money formatted for
        // reading, so the text is turned into a decimal before it is sent as a number.
        if (company.trimmed().isEmpty())
            return;
        call = Procedure_Call_Text(QStringLiteral("acc_gl_opening_update"))
            .arg(company, C).arg(cboFyr->currentText(), C).arg(txtGLOBcode->text(), C)
            .arg(To_Decimal(txtGLOBamount->text()).toVariant(), N).arg(user, C);
    }
    const bool saved = Run_Procedure(call, true);
    // m_shown is told of the record just after a successful save. After a refused one it keeps its
    // earlier state, and the boxes keep what was typed for another try.
    if (saved)
        m_shown.loaded();
    Load_Setup_Grid();
    // This has to follow the reload above, because showStoredRate takes the values from the grid's
    // new rows.
    if (saved && m_tab == kExchange)
        showStoredRate();
}

// Copies the saved rate from the grid into the boxes. If no row matches both currencies and
// today's date, the boxes keep what was typed.
void frmAccountSetup::showStoredRate()
{
    // The rate is stored rounded (to six decimals of its base unit): the
    // boxes show the row as stored, today's for the pair, not what was typed.
    const QString today = shortDateText(QDate::currentDate());
    for (int row = 1; row < Grid->Rows(); ++row) {
        // Columns 0 and 2 are the foreign and local currency and column 5 is the rate's date. The
        // date is compared as text, so it must be written in the form shortDateText gives.
        if (Grid->TextMatrix(row, 0).trimmed() != cboForeignCurrency->currentText().trimmed()
            || Grid->TextMatrix(row, 2).trimmed() != cboLocalCurrency->currentText().trimmed()
            || Grid->TextMatrix(row, 5).trimmed() != today)
            continue;
        txtBaseUnit->setText(Grid->TextMatrix(row, 1));
        txtExchangeRate->setText(Grid->TextMatrix(row, 3));
        // The boxes have changed since cmdSave reported the record, so it is reported again with
        // the values as stored.
        m_shown.loaded();
        return;
    }
}

// Builds the page's delete call, asks for confirmation and then runs it. The opening balance page
// has no delete and returns before the question appears.
void frmAccountSetup::cmdDelete()
{
    const QString company = cboCompany->currentText();
    const QString user = signedOnUserId();
    QString call;
    if (m_tab == kAccCode)
        call = Procedure_Call_Text(QStringLiteral("acc_trx_code_delete"))
                   .arg(company, C).arg(ledgerType(), C).arg(txtTrxCode->text(), C).arg(user, C);
    else if (m_tab == kGlCode)
        call = Procedure_Call_Text(QStringLiteral("acc_gl_code_delete")).arg(txtGLcode->text(), C).arg(user, C);
    else if (m_tab == kBank)
        call = Procedure_Call_Text(QStringLiteral("acc_bank_account_delete"))
                   .arg(user, C).arg(company, C).arg(cboBank->currentText(), C).arg(txtBankAccount->text(), C);
    else if (m_tab == kExchange)
        call = Procedure_Call_Text(QStringLiteral("delete_exchange_rate"))
                   .arg(company, C).arg(cboForeignCurrency->currentText(), C).arg(cboLocalCurrency->currentText(), C)
                   .arg(user, C);
    else if (m_tab == kFyr)
        call = Procedure_Call_Text(QStringLiteral("acc_financial_year_delete"))
                   .arg(company, C).arg(txtFYRcode->text(), C).arg(user, C);
    else
        return;
    // A delete is asked first; the database checks it again.
    if (askBox(Translate(QStringLiteral("Confirm deletion?")), Msg::YesNo | Msg::Question | Msg::DefaultButton2) != Msg::Yes)
        return;
    // The list is read again even after a refusal. The boxes are not emptied, so the record's
    // values stay on show until another row is clicked or the page is cleared.
    Run_Procedure(call);
    Load_Setup_Grid();
}

void frmAccountSetup::cmdClear()
{
    // Emptied boxes no longer stand for a stored record, so m_shown is told to forget it before a
    // new code is typed.
    m_shown.forget();
    if (m_tab == kAccCode) {
        txtTrxCode->clear();
        txtDescription->clear();
        cboDebitCode->setCurrentIndex(-1);
        cboCreditCode->setCurrentIndex(-1);
        emptyCombo(cboTaxType);
    } else if (m_tab == kGlCode) {
        // The account type stays as it was, so several accounts of one type can be entered in
        // turn.
        txtGLcode->clear();
        txtGLcodeDescr->clear();
    } else if (m_tab == kBank) {
        emptyCombo(cboBank);
        txtBankAccount->clear();
        txtAccBalance->clear();
        // Clearing the index alone need not empty text typed into an editable combo, so the text
        // is emptied as well.
        cboBankAccType->setCurrentIndex(-1);
        cboBankAccType->setEditText(QString());
        chkDefault->setChecked(false);
    } else if (m_tab == kExchange) {
        // The local currency is kept for the next rate. Changing this box also refreshes the
        // books' rate through its signal.
        cboForeignCurrency->setCurrentIndex(-1);
        txtBaseUnit->clear();
        txtExchangeRate->clear();
        txtRemark->clear();
    } else if (m_tab == kFyr) {
        // The start and end dates stay, since a date box has a value to offer for the new year.
        txtFYRcode->clear();
    } else {
        // The financial year is not cleared, because it selects the list in the grid as well as
        // the record to save.
        txtGLOBcode->clear();
        txtGLOBDescription->clear();
        txtGLOBamount->clear();
    }
}

// Loads the clicked row into the page's boxes. showStoredCode calls it too, after choosing the row
// itself.
void frmAccountSetup::Grid_Click()
{
    // Row 0 is the heading, so a click there or on an empty list changes nothing.
    if (Grid->Rows() < 2 || Grid->Row() < 1)
        return;
    m_gridRow = Highlight_Grid_Row(m_gridRow, Grid);
    const int row = Grid->Row();
    QMap<QString, QString> cells;
    // Cells are keyed by column number as text, the form used when the boxes were bound in the
    // constructor. Hidden columns are included, so a bound cell need not be visible.
    for (int col = 0; col < Grid->Cols(); ++col)
        cells.insert(QString::number(col), Grid->TextMatrix(row, col));
    m_rowFields[m_tab].setValues(cells);
    // Called after the boxes are filled, because the record key is worked out from their text.
    m_shown.loaded();
    if (m_tab == kBank) {
        // Just an exact Y ticks the box; any other text, an empty cell included, clears the tick
        // left by the row before.
        chkDefault->setChecked(Grid->TextMatrix(row, 5) == QLatin1String("Y"));
    } else if (m_tab == kFyr) {
        dtpStartDate->setDate(boxDate(Grid->TextMatrix(row, 1)));
        dtpEndDate->setDate(boxDate(Grid->TextMatrix(row, 2)));
    }
}

void frmAccountSetup::companyPick()
{
    QString search = cboCompany->currentText();
    // The exchange page picks a client and passes no name box, as that box stays blank there; the
    // other pages pick a company and fill in its name.
    const bool chosen = m_tab == kExchange ? Popup_Select_Row(QStringLiteral("CLIENT"), cboCompany, {search})
                                           : Select_Company(cboCompany, search, txtCompanyName);
    // A list escaped (nothing chosen) drops nothing typed.
    if (!chosen)
        return;
    // Rows and boxes belonged to the previous company or client. Both are replaced, so a save
    // cannot send the old record under the new one.
    Load_Setup_Grid();
    cmdClear();
}

void frmAccountSetup::fyrPick()
{
    // The list of financial years is a company's, so without one the user is sent to the company
    // box instead of an empty list.
    if (cboCompany->currentText().trimmed().isEmpty()) {
        refuseAt(cboCompany, QStringLiteral("Please specify Company"), Msg::Information);
        return;
    }
    Popup_Select_Row(kFyr, cboFyr, {cboCompany->currentText(), cboFyr->currentText()});
    Load_Setup_Grid();
}

void frmAccountSetup::Process_Financial_Year(const QString &mode)
{
    // CLOSE is the one mode tested for; any other text runs the processing procedure.
    const bool closing = mode == QLatin1String("CLOSE");
    // Processing and closing are asked first; the database checks them again.
    const QString question = closing ? QStringLiteral("Close financial year %1? No posting can be dated in it afterwards.")
                                     : QStringLiteral("Process financial year %1?");
    if (askBox(Translate(question).arg(txtFYRcode->text().trimmed()), Msg::YesNo | Msg::Question | Msg::DefaultButton2)
        != Msg::Yes)
        return;
    // Both procedures take company, year code and user in the same order, so one call serves the
    // two modes.
    const Result_Protocol answer = Result_Protocol::of(
        ExecuteSQL(Procedure_Call_Text(closing ? QStringLiteral("acc_financial_year_close") : QStringLiteral("acc_gl_batch_update"))
                       .arg(cboCompany->currentText(), C)
                       .arg(txtFYRcode->text(), C)
                       .arg(signedOnUserId(), C)));
    // A negative status is shown as an error, zero or more as information. When no answer came
    // there is no text to show.
    if (answer.answered)
        Show_Message(answer.sqlmsg, answer.sqlmsg2, answer.SQLstatus < 0 ? Msg::Critical : Msg::Information);
    Load_Setup_Grid();
}

void frmAccountSetup::cmdPrint()
{
    Print_Setup_Report(false);
}

void frmAccountSetup::cmdPreview()
{
    Print_Setup_Report(true);
}

void frmAccountSetup::Print_Setup_Report(bool preview)
{
    // Just the exchange page has a report, so printing from another page ends here without a
    // message.
    if (m_tab != kExchange)
        return;
    ReportClass &report = Report_Engine();
    report.reportName(QStringLiteral("Exchange Rate.rpt"));
    // The report's name and its client parameter must be set before either output call, as both
    // work on the engine prepared here.
    report.Parm_List(1, cboCompany->currentText().trimmed());
    if (preview)
        report.Preview_Report();
    else
        report.Print_Report();
}

void frmAccountSetup::cmdHelp()
{
    Show_Help(QStringLiteral("3PL SERVICE BILLING"), this);
}

} // namespace wms

#include "moc_frmAccountSetup.cpp"
