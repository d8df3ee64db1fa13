/*
 * Runs the debit note screen: the key and header boxes, the switch to the lines page, and saving,
 * posting, reversing, paying and printing. Reading a note with cmdGet is the centre of it, and the
 * actions that change a stored note end there so the boxes show what the database holds.
 * Set_Buttons then turns the status, the user's level and the amount paid into what is enabled or
 * locked. A new note isn't stored from the header alone: Save_Header only marks it as new and
 * opens the lines page, and Save_New_Note stores header and first line together. The stored status
 * is kept apart from the status box, which may read differently.
 */
#include "finance/frmK7VNoteDebit.h"

#include "finance/frmK7VNoteDebitLines.h"
#include "finance/frmK7VNoteDebitPrint.h"

#include "core/NumberBox.h"
#include "core/LineChoice.h"
#include "core/NumberText.h"
#include "core/TaxText.h"
#include "core/Decimal.h"
#include "core/ControlEvents.h"
#include "core/ControlState.h"
#include "core/DialogExchange.h"
#include "core/DocumentFind.h"
#include "core/Executor.h"
#include "core/FieldLabels.h"
#include "core/FormProtocol.h"
#include "core/Messages.h"
#include "core/ScreenKit.h"
#include "core/ScreenRegistry.h"
#include "core/Session.h"
#include "core/SqlValue.h"
#include "core/ValueHelpers.h"
#include "output/DocumentPrint.h"
#include "output/ReportClass.h"
#include "pickers/ListHelpers.h"
#include "pickers/Lookup.h"
#include "pickers/MasterReads.h"
#include "pickers/PickerControls.h"
#include "session/SessionGlobals.h"

#include <QDate>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QVBoxLayout>

namespace wms {

WMS_REGISTER_FORM(frmK7VNoteDebit);

using TypeCode::C;
using TypeCode::N;

namespace {
// Keys of the two tabs. Current_Tab holds one of them, and saving, clearing, deleting and locking
// all choose their path by it.
const QString kHeaderDebit = QStringLiteral("HEADER");
const QString kDetailDebit = QStringLiteral("DETAIL");
// The two stored states the screen acts on. They are compared with status() and not with the
// status box, which Set_Buttons may have set to the outstanding wording below.
const QString kDataEntryDebit = QStringLiteral("DATA ENTRY");
const QString kClosedDebit = QStringLiteral("CLOSED");
// How a posted note with a balance left is shown (as the receivables list it).
const QString kOutstandingDebit = QStringLiteral("OUTSTANDING");

bool blankDebitText(const QString &text) { return text.trimmed().isEmpty(); }
} // namespace

frmK7VNoteDebit::frmK7VNoteDebit(QWidget *parent)
    : Screen(parent)
{
    setObjectName(QStringLiteral("frmK7VNoteDebit"));
    setWindowTitle(QStringLiteral("AR - Debit Notes"));
    setToolbarLetters(QStringLiteral("CDGVPS"));
    setCaptionFromStatusBar(true);
    // The widgets must exist before wire() attaches handlers to them.
    build();
    wire();
}

frmK7VNoteDebit::~frmK7VNoteDebit() = default;

// Creates the boxes, lays them out and ties the header boxes to the columns of the note as it is
// read. Handlers are left to wire(), so nothing here reacts while the screen is half built.
void frmK7VNoteDebit::build()
{
    fraCompany = makeFrame(this, QStringLiteral("fraCompany"), QStringLiteral("Company"));
    cboCompany = makeCombo(fraCompany, QStringLiteral("cboCompany"));
    cboDebitNote = makeCombo(fraCompany, QStringLiteral("cboDebitNote"));
    upperCaseTyping(cboCompany);
    upperCaseTyping(cboDebitNote);
    limitTextLength(cboDebitNote, 20);
    dtpDNdate = makeDateBox(fraCompany, QStringLiteral("dtpDNdate"));
    txtDocRef = makeLineEdit(fraCompany, QStringLiteral("txtDocRef"), 30);
    txtStatus = makeLineEdit(fraCompany, QStringLiteral("txtStatus"));
    makeReadOnly(txtStatus);
    cmdPrintBillable = makeButton(fraCompany, QStringLiteral("cmdPrintBillable"), QStringLiteral("..."),
                                  QStringLiteral("Print Billable Activity Report"));
    auto *kg = new QGridLayout(fraCompany);
    addField(kg, 0, 0, QStringLiteral("Company"), cboCompany);
    addField(kg, 0, 1, QStringLiteral("Debit Note #"), cboDebitNote);
    addField(kg, 0, 2, QStringLiteral("Debit Note  Date"), dtpDNdate);
    addField(kg, 1, 0, QStringLiteral("Document Reference"), withButton(txtDocRef, cmdPrintBillable));
    addField(kg, 1, 1, QStringLiteral("Status"), txtStatus);

    tabOption = makeTabs(this, QStringLiteral("tabOption"), {});
    // Each tab carries a key, so the code finds a tab by its key and doesn't depend on its
    // position.
    addKeyedTab(tabOption, QStringLiteral("Header"), kHeaderDebit);
    addKeyedTab(tabOption, QStringLiteral("Details"), kDetailDebit);

    fraHeader = makeFrame(this, QStringLiteral("fraHeader"), QStringLiteral("Debit Note Information"));
    cboClient = makeCombo(fraHeader, QStringLiteral("cboClient"));
    upperCaseTyping(cboClient);
    txtClientName = makeLineEdit(fraHeader, QStringLiteral("txtClientName"));
    makeReadOnly(txtClientName);
    cboCurrency = makeCombo(fraHeader, QStringLiteral("cboCurrency"));
    cboPaymentTerm = makeCombo(fraHeader, QStringLiteral("cboPaymentTerm"));
    // The discount rate is the one figure of the header that is typed. The amounts that follow
    // from it are read-only.
    txtDiscount = makeLineEdit(fraHeader, QStringLiteral("txtDiscount"), 12);
    takeNumbersOnly(txtDiscount);
    txtDiscountAmt = makeLineEdit(fraHeader, QStringLiteral("txtDiscountAmt"));
    txtDebitNoteAmount = makeLineEdit(fraHeader, QStringLiteral("txtDebitNoteAmount"));
    takeNumbersOnly(txtDebitNoteAmount);
    txtDebitNoteNet = makeLineEdit(fraHeader, QStringLiteral("txtDebitNoteNet"));
    takeNumbersOnly(txtDebitNoteNet);
    txtGSTrate = makeLineEdit(fraHeader, QStringLiteral("txtGSTrate"));
    txtGSTamount = makeLineEdit(fraHeader, QStringLiteral("txtGSTamount"));
    takeNumbersOnly(txtGSTamount);
    txtDebitNoteTotal = makeLineEdit(fraHeader, QStringLiteral("txtDebitNoteTotal"));
    takeNumbersOnly(txtDebitNoteTotal);
    txtPaymentRef = makeLineEdit(fraHeader, QStringLiteral("txtPaymentRef"));
    txtPaymentType = makeLineEdit(fraHeader, QStringLiteral("txtPaymentType"));
    txtAmountPaid = makeLineEdit(fraHeader, QStringLiteral("txtAmountPaid"));
    takeNumbersOnly(txtAmountPaid);
    // The figures and the payment are the database's: shown, never typed.
    // Only the figures stand to the right; the payment's reference and type
    // are texts and stand to the left as every text does.
    for (QLineEdit *box : {txtDiscountAmt, txtDebitNoteAmount, txtDebitNoteNet, txtGSTrate, txtGSTamount,
                           txtDebitNoteTotal, txtAmountPaid}) {
        makeReadOnly(box);
        box->setAlignment(Qt::AlignRight);
    }
    for (QLineEdit *box : {txtPaymentRef, txtPaymentType})
        makeReadOnly(box);
    txtGSTamount->setToolTip(documentTaxToolTip());
    txtDiscount->setAlignment(Qt::AlignRight);
    txtRemarks = makeLineEdit(fraHeader, QStringLiteral("txtRemarks"), 200);
    cmdPost = makeButton(fraHeader, QStringLiteral("cmdPost"), QStringLiteral("Post  Receivable"));
    // Which of the three buttons is enabled is decided in Set_Buttons. For a posted note,
    // reversing and paying can be open at the same time, as long as nothing has been received.
    cmdReverse = makeButton(fraHeader, QStringLiteral("cmdReverse"), QStringLiteral("Reverse AR Posting"));
    cmdPayment = makeButton(fraHeader, QStringLiteral("cmdPayment"), QStringLiteral("Post Payment"));

    fraBillTo = makeFrame(fraHeader, QStringLiteral("fraBillTo"), QStringLiteral("Bill To Information"));
    cboBillTo = makeCombo(fraBillTo, QStringLiteral("cboBillTo"));
    upperCaseTyping(cboBillTo);
    txtBillTo = makeLineEdit(fraBillTo, QStringLiteral("txtBillTo"), 100);
    txtBill_Street = makeLineEdit(fraBillTo, QStringLiteral("txtBill_Street"), 100,
                                  QStringLiteral("Street 1 - House # / Block # / Street "));
    txtBill_Bldg = makeLineEdit(fraBillTo, QStringLiteral("txtBill_Bldg"), 100, QStringLiteral("Street 2 - Building / Unit #"));
    txtBill_Street3 = makeLineEdit(fraBillTo, QStringLiteral("txtBill_Street3"), 100, QStringLiteral("Street 3"));
    txtBill_Town = makeLineEdit(fraBillTo, QStringLiteral("txtBill_Town"), 100, QStringLiteral("Street 4 - Town / City"));
    cboBill_State = makeCombo(fraBillTo, QStringLiteral("cboBill_State"));
    cboBill_Country = makeCombo(fraBillTo, QStringLiteral("cboBill_Country"));
    txtBill_PostCode = makeLineEdit(fraBillTo, QStringLiteral("txtBill_PostCode"), 20, QStringLiteral("Postal / Zip Code"));
    txtBill_Contact = makeLineEdit(fraBillTo, QStringLiteral("txtBill_Contact"), 100, QStringLiteral("Contact Person"));
    auto *bg = new QGridLayout(fraBillTo);
    // The name and the person to the attention of take the frame's width, as
    // the address lines do: a usual name shows whole at either screen size.
    fitNameText(txtBillTo);
    fitNameText(txtBill_Contact);
    addField(bg, 0, 0, QStringLiteral("Bill To"), cboBillTo);
    addField(bg, 1, 0, QStringLiteral("Name"), txtBillTo, 2);
    addField(bg, 2, 0, QStringLiteral("Address"), txtBill_Street, 2);
    addField(bg, 3, 0, QString(), txtBill_Bldg, 2);
    addField(bg, 4, 0, QString(), txtBill_Street3, 2);
    addField(bg, 5, 0, QString(), txtBill_Town, 2);
    addField(bg, 6, 0, QStringLiteral("State"), cboBill_State);
    addField(bg, 6, 1, QStringLiteral("Country"), cboBill_Country);
    addField(bg, 7, 0, QStringLiteral("Postal code"), txtBill_PostCode);
    addField(bg, 8, 0, QStringLiteral("Attention"), txtBill_Contact, 2);

    auto *hg = new QGridLayout(fraHeader);
    addField(hg, 0, 0, QStringLiteral("Client"), cboClient);
    addField(hg, 0, 1, QString(), txtClientName);
    addField(hg, 1, 0, QStringLiteral("Currency"), cboCurrency);
    addField(hg, 1, 1, QStringLiteral("Payment Term"), cboPaymentTerm);
    addField(hg, 2, 0, QStringLiteral("Discount (%)"), txtDiscount);
    addField(hg, 2, 1, QStringLiteral("Discount Amount"), txtDiscountAmt);
    addField(hg, 3, 0, QStringLiteral("Debit Note Amount"), txtDebitNoteAmount);
    addField(hg, 3, 1, QStringLiteral("Debit Note NET"), txtDebitNoteNet);
    addField(hg, 4, 0, QStringLiteral("GST Rate (%)"), txtGSTrate);
    addField(hg, 4, 1, QStringLiteral("GST Amount"), txtGSTamount);
    addField(hg, 5, 0, QStringLiteral("Debit Note Total"), txtDebitNoteTotal);
    addField(hg, 6, 0, QStringLiteral("Remark"), txtRemarks, 2);
    addField(hg, 7, 0, QStringLiteral("Payment Reference"), txtPaymentRef);
    addField(hg, 7, 1, QStringLiteral("Payment Type"), txtPaymentType);
    addField(hg, 8, 0, QStringLiteral("Amount Paid"), txtAmountPaid);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(cmdPost);
    buttons->addWidget(cmdReverse);
    buttons->addWidget(cmdPayment);
    hg->addLayout(buttons, 9, 0, 1, 4);
    // The fields beside it use grid columns 0 to 3, and the buttons span those four in row 9. The
    // bill-to frame takes column 4 and runs down all ten rows, 0 to 9.
    hg->addWidget(fraBillTo, 0, 4, 10, 1);

    // Made before the lock and the layout below, which both need its frame.
    m_lines = new NoteDebitLinesPage(this);
    m_linesLock.showsLinesIn(m_lines->frame(), m_lines->lineKey());

    // The header frame and the lines frame share the space under the tabs. Both are in the layout,
    // and tabOption_Click shows one and hides the other.
    auto *top = new QVBoxLayout(this);
    top->addWidget(fraCompany);
    top->addWidget(tabOption);
    top->addWidget(fraHeader, 1);
    top->addWidget(m_lines->frame(), 1);
    resize(1100, 700);

    // The fields of the header as the note is read (figures formatted after).
    m_header.bind(cboClient, QStringLiteral("Client"))
        .bind(txtDocRef, QStringLiteral("document_ref"))
        .bind(dtpDNdate, QStringLiteral("dn_date"))
        .bind(txtStatus, QStringLiteral("Status"))
        .bind(txtBillTo, QStringLiteral("company_name"))
        .bind(txtBill_Street, QStringLiteral("Street"))
        .bind(txtBill_Bldg, QStringLiteral("Building"))
        .bind(txtBill_Street3, QStringLiteral("Street3"))
        .bind(txtBill_Town, QStringLiteral("Town"))
        .bind(cboBill_State, QStringLiteral("State"))
        .bind(cboBill_Country, QStringLiteral("Country"))
        .bind(txtBill_PostCode, QStringLiteral("post_code"))
        .bind(txtBill_Contact, QStringLiteral("contact_person"))
        .bind(txtRemarks, QStringLiteral("Remark"))
        .bind(txtDiscount, QStringLiteral("discount_rate"))
        .bind(cboCurrency, QStringLiteral("Currency"))
        .bind(cboPaymentTerm, QStringLiteral("payment_term"))
        .bind(txtDebitNoteAmount, QStringLiteral("dn_amount"))
        .bind(txtDiscountAmt, QStringLiteral("discount_amount"))
        .bind(txtGSTrate, QStringLiteral("gst_rate"))
        .bind(txtGSTamount, QStringLiteral("gst_amount"))
        .bind(txtDebitNoteNet, QStringLiteral("dn_net"))
        .bind(txtDebitNoteTotal, QStringLiteral("dn_total"))
        .bind(cboBillTo, QStringLiteral("billto_code"))
        .bind(txtPaymentRef, QStringLiteral("payment_reference"))
        .bind(txtPaymentType, QStringLiteral("payment_type"))
        .bind(txtAmountPaid, QStringLiteral("ar_amount_received"));
}

// Connects the boxes and buttons to their handlers. A value picked from a list and the same value
// typed lead to the same steps for the company's note number and for the client, so neither way
// leaves the screen half filled.
void frmK7VNoteDebit::wire()
{
    cboCompany->onDropDown = [this] {
        QString search = cboCompany->currentText();
        Select_Company(cboCompany, search);
    };
    // The company, the text already in the box and the client are handed to the list. Whatever
    // number stands in the box afterwards is read at once.
    cboDebitNote->onDropDown = [this] {
        Popup_Select_Row(QStringLiteral("DEBIT"), cboDebitNote,
                         {company(), cboDebitNote->currentText(), QStringLiteral("OPEN"), client()});
        cmdGet();
    };
    // The document's key: cboCompany and cboDebitNote (Clear puts the cursor in the first empty one).
    markKeyBox(cboCompany);
    // A company typed is one of the list: an unknown one is said and kept.
    takeTypedCode(cboCompany, QStringLiteral("Company"));
    loadTypedKey(cboDebitNote, [this] { cmdGet(); });
    // A client chosen, or typed and left, becomes the bill-to party.
    const auto clientShown = [this] {
        // An emptied client box leaves the bill-to party as it was.
        if (client().isEmpty())
            return;
        setControlText(cboBillTo, client());
        Fill_Bill_To(client());
        m_lines->Load_Billing_Groups();
    };
    cboClient->onDropDown = [this, clientShown] {
        QString search = cboClient->currentText();
        Select_Company_Client(cboClient, company(), search, txtClientName);
        clientShown();
    };
    showTypedClientName(cboClient, txtClientName, clientShown);
    // Picking another bill-to party refills the name and address but leaves the client alone,
    // since the two may differ.
    cboBillTo->onDropDown = [this] {
        Popup_Select_Row(QStringLiteral("COMPANYTRADE"), cboBillTo,
                         {company(), cboBillTo->currentText(), QStringLiteral("AR")});
        Fill_Bill_To(cboBillTo->currentText().trimmed());
    };
    cboCurrency->onDropDown = [this] { Select_Parameter(QStringLiteral("CURRENCY"), cboCurrency); };
    cboPaymentTerm->onDropDown = [this] { Select_Parameter(QStringLiteral("PAY-TERM"), cboPaymentTerm); };
    cboBill_Country->onDropDown = [this] { Select_Parameter(QStringLiteral("COUNTRY"), cboBill_Country); };
    // The chosen country is handed over with the state, so the country should be picked first.
    cboBill_State->onDropDown = [this] {
        Popup_Select_Row(QStringLiteral("COUNTRY_STATE"), cboBill_State,
                         {cboBill_Country->currentText(), cboBill_State->currentText()});
    };
    // Tab changes are ignored until the screen counts as loaded. Form_Load makes the first call
    // itself, at the point where it is needed.
    connect(tabOption, &QTabBar::currentChanged, this, [this] {
        if (isLoaded())
            tabOption_Click();
    });
    connect(cmdPost, &QPushButton::clicked, this, [this] { cmdPost_Click(); });
    connect(cmdReverse, &QPushButton::clicked, this, [this] { cmdReverse_Click(); });
    connect(cmdPayment, &QPushButton::clicked, this, [this] { cmdPayment_Click(); });
    connect(cmdPrintBillable, &QPushButton::clicked, this, [this] { cmdPrintBillable_Click(); });
}

QString frmK7VNoteDebit::company() const { return cboCompany->currentText().trimmed(); }
QString frmK7VNoteDebit::debitNote() const { return cboDebitNote->currentText().trimmed(); }
QString frmK7VNoteDebit::client() const { return cboClient->currentText().trimmed(); }
// The status as stored, for every decision in the code. The box may say OUTSTANDING while this
// still says CLOSED.
QString frmK7VNoteDebit::status() const { return m_status; }

// Keeps the status trimmed for comparing, so padding in the stored text can't make a posted note
// look unposted. The box gets the text as it came, and Set_Buttons writes the final wording over
// it.
void frmK7VNoteDebit::setStatus(const QString &stored)
{
    m_status = stored.trimmed();
    txtStatus->setText(stored);
}

// Worked out from the boxes, so it is right only once the total and the amount paid of the same
// note are both shown. A total of 107.00 with 40.00 paid gives 67.00.
Decimal frmK7VNoteDebit::balanceDue() const
{
    return To_Decimal(txtDebitNoteTotal->text()) - To_Decimal(txtAmountPaid->text());
}
QDate frmK7VNoteDebit::noteDate() const { return dtpDNdate->date(); }
QString frmK7VNoteDebit::discountRate() const { return txtDiscount->text(); }
QString frmK7VNoteDebit::currency() const { return cboCurrency->currentText().trimmed(); }

// Replaces the five figures without reading the whole note again. The amount paid isn't passed in
// and keeps its value.
void frmK7VNoteDebit::showTotals(const QString &amount, const QString &discount, const QString &net,
                                 const QString &gst, const QString &total)
{
    txtDebitNoteAmount->setText(amount);
    txtDiscountAmt->setText(discount);
    txtDebitNoteNet->setText(net);
    txtGSTamount->setText(gst);
    txtDebitNoteTotal->setText(total);
    showAmounts();
}

// Rewrites the money boxes with the decimals of the note's currency, so the currency box has to be
// set first. It reads the boxes' own text, which lets it run again after a currency has been put
// back.
void frmK7VNoteDebit::showAmounts()
{
    for (QLineEdit *box : {txtDebitNoteAmount, txtDiscountAmt, txtDebitNoteNet, txtGSTamount, txtDebitNoteTotal,
                           txtAmountPaid}) {
        const QString shown = numberShown(box->text());
        // An empty box stays empty, so a cleared screen doesn't fill up with zero amounts.
        box->setText(shown.isEmpty() ? shown : moneyText(Decimal::typed(shown), currency()));
    }
    // Rates are percentages, not money, so the currency's decimals don't apply to them.
    txtDiscount->setText(numberShown(txtDiscount->text()));
    txtGSTrate->setText(numberShown(txtGSTrate->text()));
}

// The order matters. The GST rate is read before cmdClear because clearing writes it into the
// header. tabOption_Click also comes before it, because cmdClear clears the header only when
// Current_Tab names the header tab, and nothing has set that yet.
void frmK7VNoteDebit::Form_Load()
{
    m_lines->showPage();
    m_gstRate = Globals().GST_Percent;
    tabOption_Click();
    cmdClear();
    Default_Current_Company(cboCompany);
}

void frmK7VNoteDebit::cmdHelp() { Show_Help(QStringLiteral("3PL SERVICE BILLING"), this); }

// Save is offered on a page the note shown still takes; Delete while it is in data entry.
void frmK7VNoteDebit::offerNoteCommands()
{
    const bool locked = pageLocked();
    // Starts with the letters offered in every state and adds the others. An unlocked note gives
    // CDGVPS. A posted note gives CGVP on the Details tab, and on the Header tab CGVPS for a user
    // of level 50 or more and CGVP below that.
    QString letters = QStringLiteral("CGVP");
    if (!m_linesLock.locked())
        letters.insert(1, u'D');
    if (!locked)
        letters.append(u'S');
    offerToolbarLetters(*this, letters);
}

// The two tabs lock separately. On a posted note a user of level 50 or more can still save header
// texts while the lines are closed, so the answer depends on the tab in front.
bool frmK7VNoteDebit::pageLocked() const
{
    return Current_Tab == kDetailDebit ? m_linesLock.locked() : m_headerClosed;
}

// Shows the frame of the chosen tab. The Details tab needs a note number, except while a new note
// waits for its first line, which is what m_newNote says.
void frmK7VNoteDebit::tabOption_Click()
{
    Current_Tab = currentTabKey(tabOption);
    if (Current_Tab == kDetailDebit && debitNote().isEmpty() && !m_newNote) {
        titledBox(QStringLiteral("Please specify Invoice Number to update."), Msg::Critical);
        // Moving the tab back raises the change signal, which runs this method again for the
        // header tab once the screen is loaded. That inner call sets the frames, so this one can
        // simply return.
        tabOption->setCurrentIndex(tabIndexOfKey(tabOption, kHeaderDebit));
        return;
    }
    fraHeader->setVisible(Current_Tab == kHeaderDebit);
    m_lines->frame()->setVisible(Current_Tab == kDetailDebit);
    // Company and note number can't be changed while the lines are in front. Otherwise lines of
    // one note could be saved under the number of another.
    fraCompany->setEnabled(Current_Tab == kHeaderDebit);
    offerNoteCommands();
}

// The one place that turns the note's state into enabled, read-only and locked controls. It reads
// the stored status, the shown note, the payment reference, the total and the amount paid, so it
// must run after those are set, as it does at the end of cmdGet and Clear_Header.
void frmK7VNoteDebit::Set_Buttons()
{
    // A posted note keeps its date, currency and discount until the posting
    // is reversed; below level 50 its texts stay too. What may not change is
    // shown so, not taken and then refused.
    const bool closed = status() == kClosedDebit;
    // With a posted note, level 49 gets the texts read-only and level 50 can still edit them. With
    // nobody signed on the texts stay closed as well.
    const bool textsOpen = !closed || (Current_Login() && Current_Login()->AccessLvl >= 50);
    dtpDNdate->setEnabled(!closed);
    cboCurrency->setEnabled(!closed);
    txtDiscount->setReadOnly(closed);
    for (QLineEdit *box : {txtDocRef, txtBillTo, txtBill_Street, txtBill_Bldg, txtBill_Street3, txtBill_Town,
                           txtBill_PostCode, txtBill_Contact, txtRemarks})
        box->setReadOnly(!textsOpen);
    for (LookupCombo *box : {cboPaymentTerm, cboBillTo, cboBill_State, cboBill_Country})
        box->setEnabled(textsOpen);
    // Nothing received yet: the posting may still be reversed. A balance
    // left (nothing or part of the total received) is paid on: the note is
    // shown outstanding, as the receivables list it, and closed once paid.
    const bool unpaid = txtPaymentRef->text().trimmed().isEmpty() && To_Decimal(txtAmountPaid->text()).isZero();
    // For a posted note with a total of 107.00 and no payment reference: 0 paid allows both
    // reversing and paying, and the box reads OUTSTANDING. Once 40.00 is paid, only paying is
    // left. At 107.00 nothing is owed, both are greyed and the box reads CLOSED.
    const bool owed = closed && balanceDue() > Decimal();
    txtStatus->setText(owed ? kOutstandingDebit : status());
    // A button greyed while it has the focus would hand it to whatever comes
    // next (the bill-to name, "Reverse AR Posting"): it goes to the next
    // step instead, paying a posted note, else the note's number.
    QWidget *focused = focusWidget();
    // Noted before the buttons are switched below, because Qt moves the focus on as soon as the
    // focused button is disabled, and the question could no longer be answered.
    const bool buttonFocused = focused == cmdPost || focused == cmdReverse || focused == cmdPayment;
    // Posting is offered for a stored note shown, not for an empty screen.
    cmdPost->setEnabled(status() == kDataEntryDebit && !m_shownNote.isEmpty());
    cmdReverse->setEnabled(closed && unpaid);
    cmdPayment->setEnabled(owed);
    // A posted note's lines take no change (the database refuses them until
    // the posting is reversed): the line entry is locked. Below level 50 the
    // posted header takes none either.
    if (closed && !m_shownNote.isEmpty()) {
        m_linesLock.lock({m_lines->frame()});
    } else {
        m_linesLock.unlock();
    }
    // Needs all three: posted, really read from the database, and a user below level 50.
    // pageLocked and through it the Save command go by this flag.
    m_headerClosed = closed && !m_shownNote.isEmpty() && !textsOpen;
    offerNoteCommands();
    // buttonFocused is true only if one of the three buttons had the focus, so the pointer is
    // known to be set when it is used here.
    if (buttonFocused && !focused->isEnabled()) {
        if (cmdPayment->isEnabled())
            cmdPayment->setFocus();
        else
            cboDebitNote->setFocus();
    }
}

// Reads the note whose number stands in the box and rebuilds the screen from it. Saving, posting,
// reversing and paying call it afterwards, so it has to be able to run again on a note already
// shown. An empty number ends it quietly, and a missing company is said at the box.
void frmK7VNoteDebit::cmdGet()
{
    if (company().isEmpty()) {
        refuseAt(cboCompany, QStringLiteral("Please specify company."), QString(), Msg::Information);
        return;
    }
    if (debitNote().isEmpty())
        return;
    // Taken once, so the number asked for, the one put in the box and the one remembered as shown
    // are the same text.
    const QString number = debitNote();
    const std::optional<ResultSet> rows = ExecuteSQL(Procedure_Call_Text(QStringLiteral("acc_debit_note_master_get"))
                                                         .arg(company(), C)
                                                         .literal(QStringLiteral("NULL"))
                                                         .arg(number, C));
    // A number that finds no note leaves nothing of another note on the screen.
    if (!documentFound(rows, cboDebitNote, QStringLiteral("Debit note"), [this] {
            const QString companyKept = company();
            Clear_Header();
            // The note's currency and the line in hand are the note's too.
            setControlText(cboCurrency, QString());
            m_lines->clearLines();
            m_lines->Clear_Detail();
            setControlText(cboCompany, companyKept);
        })) {
        Set_Buttons();
        return;
    }
    // A stored note is on the screen now, so an entry of a new note that was begun and not
    // finished no longer counts.
    m_newNote = false;
    m_header.load(*rows);
    // The binding has just put the stored status in the box. It is copied to m_status here, before
    // Set_Buttons can change the box to the outstanding wording.
    setStatus(txtStatus->text());
    // Marks that a stored note is on the screen. Set_Buttons offers posting and locks by this and
    // not by the number box, where a number may be typed that hasn't been read.
    m_shownNote = number;
    setOnlyItem(cboDebitNote, number);
    setOnlyItem(cboPaymentTerm, cellText(*rows, u"payment_term"));
    setOnlyItem(cboClient, cellText(*rows, u"Client"));
    // The client of a stored note is fixed. Clear_Header opens the box again for the next one.
    cboClient->setEnabled(false);
    // With a note shown, the Tab key passes over the number box and a click still reaches it.
    // Clear_Header gives it back to the Tab key.
    cboDebitNote->setFocusPolicy(Qt::ClickFocus);
    txtClientName->setText(Get_Client_Field(client(), QStringLiteral("client_name")));
    // Follows the load because the decimals depend on the currency just read.
    showAmounts();
    m_lines->Load_Details();
    m_lines->Load_Billing_Groups();
    // Comes last: the balance and the locks depend on the figures, status and payment set above.
    Set_Buttons();
}

// Clears the bill-to party and its address. The payment term isn't part of it and is cleared by
// Clear_Header.
void frmK7VNoteDebit::Clear_Bill_To()
{
    for (LookupCombo *box : {cboBillTo, cboBill_Country, cboBill_State})
        emptyCombo(box);
    for (QLineEdit *box : {txtBillTo, txtBill_Street, txtBill_Bldg, txtBill_Street3, txtBill_Town, txtBill_PostCode,
                           txtBill_Contact})
        box->clear();
}

// Brings the header to the state of a note not yet stored. Company and currency are left standing.
// cmdGet empties the currency itself when a number finds no note.
void frmK7VNoteDebit::Clear_Header()
{
    emptyCombo(cboDebitNote);
    emptyCombo(cboPaymentTerm);
    emptyCombo(cboClient);
    txtDocRef->clear();
    txtClientName->clear();
    Clear_Bill_To();
    for (QLineEdit *box : {txtDebitNoteAmount, txtDiscount, txtDiscountAmt, txtDebitNoteNet, txtDebitNoteTotal,
                           txtGSTamount, txtRemarks, txtPaymentRef, txtPaymentType, txtAmountPaid})
        box->clear();
    // An empty screen counts as data entry, so its boxes are open. Posting still stays greyed
    // because m_shownNote is cleared next, before Set_Buttons looks at both.
    setStatus(kDataEntryDebit);
    m_shownNote.clear();
    m_newNote = false;
    dtpDNdate->setDate(QDate::currentDate());
    // Shows the configured rate, since the one in the box belonged to the note just cleared.
    txtGSTrate->setText(m_gstRate.shown());
    cboClient->setEnabled(true);
    cboDebitNote->setFocusPolicy(Qt::StrongFocus);
    Set_Buttons();
}

// On the Details tab this clears just the line being entered and keeps the note. On the Header tab
// the note, its list of lines and the line boxes all go.
void frmK7VNoteDebit::cmdClear()
{
    if (Current_Tab == kHeaderDebit) {
        Clear_Header();
        m_lines->clearLines();
    }
    m_lines->Clear_Detail();
}

// Passes the boxes to be filled to the address lookup, with the payment term among them, so
// changing the party can change the term too. An empty code changes nothing.
void frmK7VNoteDebit::Fill_Bill_To(const QString &code)
{
    if (code.isEmpty())
        return;
    EntityAddressTargets targets;
    targets.name = txtBillTo;
    targets.street = txtBill_Street;
    targets.building = txtBill_Bldg;
    targets.street3 = txtBill_Street3;
    targets.town = txtBill_Town;
    targets.state = cboBill_State;
    targets.country = cboBill_Country;
    targets.postCode = txtBill_PostCode;
    targets.contactPerson = txtBill_Contact;
    targets.paymentTerm = cboPaymentTerm;
    // A note with lines keeps its currency whoever is billed.
    targets.currency = m_lines->hasLines() ? nullptr : cboCurrency;
    Get_Entity_Address(code, targets);
}

// Saves the tab in front: the header or the line in hand. The lock is tested here as well as on
// the toolbar.
void frmK7VNoteDebit::cmdSave()
{
    if (pageLocked())
        return; // Save is greyed: the posted note takes no change here
    if (Current_Tab == kHeaderDebit)
        Save_Header();
    else
        m_lines->Save_Detail();
}

// An empty note number means a new note, which is only prepared here and not sent. A note with a
// number is sent, and the answer decides what is shown: no answer, a refusal or the saved note.
void frmK7VNoteDebit::Save_Header()
{
    // The question keeps a forgotten number from starting a new note by mistake.
    if (debitNote().isEmpty() && askBox(QStringLiteral("New debit note?"), Msg::YesNo) != Msg::Yes)
        return;
    if (Current_Login()->AccessLvl < 50 && status() == kClosedDebit) {
        titledBox(QStringLiteral("Debit Note already closed."), Msg::Critical);
        return;
    }
    // Checked before either path, so a new note can't reach its first line with a discount that
    // isn't a number.
    if (!numberBoxesValid({txtDiscount}))
        return;
    // A new note takes the configured GST rate; a saved one keeps its own.
    if (debitNote().isEmpty()) {
        // Set when the new note is begun, so the rate is already in the header when Save_New_Note
        // sends it.
        txtGSTrate->setText(m_gstRate.shown());
        if (client().isEmpty()) {
            refuseAt(cboClient, QStringLiteral("Error! Please specify client."), QString(), Msg::Critical);
            return;
        }
        // Nothing is stored yet: the header is saved with the note's first line.
        m_newNote = true;
        Show_Message(QStringLiteral("Enter the first line of the new debit note."),
                     QStringLiteral("A debit note is saved with its lines."), Msg::Information);
        // Changing the tab runs tabOption_Click while the number is still empty. It lets the
        // change through only because m_newNote was set before this line.
        tabOption->setCurrentIndex(tabIndexOfKey(tabOption, kDetailDebit));
        return;
    }
    // A note with lines keeps its currency: another one is refused here and
    // the stored one shown again, with its amounts in its decimals.
    if (!currencyChangeAllowed(m_header, QStringLiteral("Currency"), m_lines->hasLines(),
                               QStringLiteral("debit note ") + debitNote())) {
        showAmounts();
        return;
    }
    // The status box isn't touched until the answer is in, so a failed save leaves the screen as
    // the user typed it.
    const Result_Protocol answer = sendHeader();
    if (!answer.answered) {
        Show_Message(QStringLiteral("The debit note was not saved."), QString(), Msg::Critical);
        return;
    }
    // A negative status is a refusal. If the currency was the reason and has been put back, the
    // amounts are written again with its decimals before the message appears.
    if (answer.SQLstatus < 0) {
        if (restoreRefusedCurrency(m_header, QStringLiteral("Currency"), answer))
            showAmounts();
        answer.show();
        return;
    }
    // The number has to be in the box before cmdGet runs below, as cmdGet reads the note named
    // there.
    setOnlyItem(cboDebitNote, answer.text(u"debit_note"));
    setStatus(answer.text(u"Status"));
    answer.show();
    // The figures the database worked out are shown again.
    cmdGet();
}

// Stores a new header and its first line in one transaction, so a header without lines can't
// remain. The caller passes the saving of the line as a function, which is given the new number
// because the number box is still empty at that point. Returns true only after the commit.
bool frmK7VNoteDebit::Save_New_Note(const std::function<bool(const QString &number)> &saveLine)
{
    TransactionScope scope;
    const Result_Protocol header = sendHeader();
    // A refused header ends it before the line is tried. The refusal is shown if the database gave
    // one.
    if (!header.answered || header.SQLstatus < 0) {
        if (header.answered)
            header.show();
        return false;
    }
    const QString number = header.text(u"debit_note");
    // The line is saved first and the commit follows only if that worked. Either one failing
    // returns false with m_newNote still set, so the user can correct the line and save again.
    if (!saveLine(number) || !scope.commit())
        return false;
    // The screen takes on the new number only from here, after the commit. Setting it earlier
    // would show a number that might not have been stored.
    m_newNote = false;
    setOnlyItem(cboDebitNote, number);
    setStatus(header.text(u"Status"));
    header.show();
    cmdGet();
    return true;
}

// Puts the header in one call, used for a new note and for a stored one alike: an empty number
// goes out for a new note, and the answer brings the number. Errors are left to the callers, which
// handle them differently.
Result_Protocol frmK7VNoteDebit::sendHeader()
{
    Procedure_Call_Text call(QStringLiteral("acc_debit_note_master_update"));
    // The values are matched by position. Street 3 and the state stand at the very end, after the
    // user, and not with the rest of the address, so moving an argument would shift every value
    // behind it. The status sent is status(), since the box may hold the outstanding wording,
    // which isn't a stored state.
    call.arg(company(), C)
        .arg(debitNote(), C)
        .arg(txtDocRef->text(), C)
        .arg(dtpDNdate, TypeCode::DATE)
        .arg(status(), C)
        .arg(client(), C)
        .arg(cboBillTo->currentText(), C)
        .arg(txtBillTo->text(), C)
        .arg(txtBill_Street->text(), C)
        .arg(txtBill_Bldg->text(), C)
        .arg(txtBill_Town->text(), C)
        .arg(cboBill_Country->currentText(), C)
        .arg(txtBill_PostCode->text(), C)
        .arg(txtBill_Contact->text(), C)
        .arg(txtDiscount, N)
        .arg(cboCurrency->currentText(), C)
        .arg(cboPaymentTerm->currentText(), C)
        .arg(txtDebitNoteAmount, N)
        .arg(txtGSTrate, N)
        .arg(txtGSTamount, N)
        .arg(txtDebitNoteNet, N)
        .arg(txtDebitNoteTotal, N)
        .arg(txtRemarks->text(), C)
        .arg(signedOnUserId(), C)
        .arg(txtBill_Street3->text(), C)
        .arg(cboBill_State->currentText(), C);
    return Result_Protocol::of(ExecuteSQL(call));
}

// Deletes the whole note from the Header tab and one line from the Details tab. The lock is tested
// first and the question comes after the checks, so nobody is asked about something that can't be
// done.
void frmK7VNoteDebit::cmdDelete()
{
    if (m_linesLock.locked())
        return; // Delete is greyed: a posted note is not deleted, nor its lines
    // A new line (none chosen from the list) has nothing stored to remove: said before any question.
    if (Current_Tab != kHeaderDebit && !lineChosenToDelete(m_lines->lineNo()))
        return;
    if (askBox(QStringLiteral("Delete selected?"), Msg::YesNo) != Msg::Yes)
        return;
    if (Current_Tab != kHeaderDebit) {
        m_lines->Delete_Line();
        return;
    }
    if (debitNote().isEmpty())
        return;
    const Result_Protocol answer = Result_Protocol::of(ExecuteSQL(Procedure_Call_Text(QStringLiteral("acc_debit_note_delete"))
                                                                      .arg(company(), C)
                                                                      .arg(debitNote(), C)
                                                                      .literal(QStringLiteral("NULL"))
                                                                      .arg(signedOnUserId(), C)));
    if (!answer.answered) {
        Show_Message(QStringLiteral("The debit note was not deleted."), QString(), Msg::Critical);
        return;
    }
    // The answer is shown either way, but the screen is cleared only when the deletion was done. A
    // refused note stays in view.
    answer.show();
    if (answer.done())
        cmdClear();
}

// Also reached from cmdPrint, and asks its own question, so printing alone never posts a note.
void frmK7VNoteDebit::cmdPost_Click()
{
    if (debitNote().isEmpty())
        return;
    if (askBox(Translate(QStringLiteral("Post Account Receivable?")), Msg::YesNo) != Msg::Yes)
        return;
    // Success brings no message: the changed status and buttons say it. A missing answer or a
    // status other than 0 is reported.
    const Result_Protocol answer = Result_Protocol::of(ExecuteSQL(Procedure_Call_Text(QStringLiteral("acc_debit_note_close"))
                                                                      .arg(company(), C)
                                                                      .arg(debitNote(), C)
                                                                      .arg(signedOnUserId(), C)));
    if (!answer.answered)
        Show_Message(QStringLiteral("The debit note was not posted."), QString(), Msg::Critical);
    else if (answer.SQLstatus != 0)
        answer.show();
    // Read again even after a failure, so that the buttons follow what is stored and not what was
    // hoped for.
    cmdGet();
}

// Asks for the second user before anything is sent. A refused authorisation leaves both the note
// and the screen untouched.
void frmK7VNoteDebit::cmdReverse_Click()
{
    if (debitNote().isEmpty())
        return;
    // Every user, the support user too, needs a second user; the action names
    // the note, so that the database takes the authorisation for this one only.
    if (!m_authoriser.Authorised(Translate(QStringLiteral("Reverse Posted Debit Note.")) + QStringLiteral(" - ")
                                     + debitNote(),
                                 QStringLiteral("Y"), QString())) {
        titledBox(QStringLiteral("Reversal of Debit Note NOT Authorised!"), Msg::Critical);
        return;
    }
    const Result_Protocol answer = Result_Protocol::of(ExecuteSQL(Procedure_Call_Text(QStringLiteral("reverse_debit_note_posting"))
                                                                      .arg(company(), C)
                                                                      .arg(debitNote(), C)
                                                                      .arg(signedOnUserId(), C)));
    // The note is read again before any message, so the user sees its present state behind the
    // text. This also holds when no answer came.
    cmdGet();
    if (!answer.answered) {
        Show_Message(QStringLiteral("The posting was not reversed."), QString(), Msg::Critical);
        return;
    }
    answer.show();
}

// Opens the payment dialog with the amount still owed and reads the note again when it closes. The
// dialog's own result isn't used: whether something was paid is told from the amount paid before
// and after.
void frmK7VNoteDebit::cmdPayment_Click()
{
    if (debitNote().isEmpty())
        return;
    // The note's total as the number it is (every decimal of its currency), not as shown.
    const QString total = typedNumberShown(txtDebitNoteTotal->text());
    // The cheque offered is what is still outstanding: after a part payment
    // the rest, not the whole total (which the posting would refuse).
    const Decimal paid = To_Decimal(txtAmountPaid->text());
    const Decimal rest = To_Decimal(txtDebitNoteTotal->text()) - paid;
    // For a total of 107.00 with 40.00 paid, 67.00 is offered. With nothing paid the whole total
    // is offered. ref_amount below still carries the full 107.00 in both cases.
    const QString offered = paid > Decimal() && rest > Decimal() ? rest.shown() : total;
    // The bill-to party pays (the client when no other is billed); the
    // dialog's keys are its exchange binding's.
    const QString payer = cboBillTo->currentText().trimmed().isEmpty() ? client() : cboBillTo->currentText().trimmed();
    // The name falls back on its own test, separately from the code above it, so an empty bill-to
    // name gives the client's name even if a bill-to code is set.
    const QString payerName = txtBillTo->text().trimmed().isEmpty() ? txtClientName->text() : txtBillTo->text();
    exchangeWithDialog(QStringLiteral("frmPayment"),
                       {{QStringLiteral("company"), company()},
                        // The rest of a part-paid note is a new voucher, never
                        // a rewrite of the one that paid the first part.
                        {QStringLiteral("payment_ref"), QString()},
                        {QStringLiteral("pay_code"), payer},
                        {QStringLiteral("pay_name"), payerName},
                        {QStringLiteral("mode"), QStringLiteral("DEPOSIT")},
                        {QStringLiteral("check_amount"), offered},
                        {QStringLiteral("currency"), cboCurrency->currentText()},
                        {QStringLiteral("ref"), debitNote()},
                        {QStringLiteral("ref_amount"), total}});
    // What the payment did is read with the note. A payment made puts the
    // cursor on the note's number, where the next note is typed; a dialog
    // closed without paying leaves it on "Post Payment".
    const QString paidBefore = txtAmountPaid->text();
    // Writes the amount paid again in the same format as before, so the two texts can be compared
    // directly. Set_Buttons may already move the focus here when the note is fully paid; after a
    // part payment the button stays enabled and the next step moves it.
    cmdGet();
    if (txtAmountPaid->text() != paidBefore)
        Set_Focus_Safe(cboDebitNote);
}

void frmK7VNoteDebit::cmdPrint()
{
    // A printed note in data entry is offered for posting; a refused print or
    // a posted note asks nothing.
    if (Print_Debit_Note(false) && status() == kDataEntryDebit)
        cmdPost_Click();
}

// The result tells cmdPrint whether to go on to the posting question.
bool frmK7VNoteDebit::Print_Debit_Note(bool preview)
{
    return noteprint::printNote(QStringLiteral("SYSRPT - DEBIT NOTE"), company(), debitNote(), debitNote(), preview);
}

// Prints the activity behind the note by its document reference, so without one there is nothing
// to look up. It works from the boxes and doesn't need a stored note.
void frmK7VNoteDebit::cmdPrintBillable_Click()
{
    if (blankDebitText(txtDocRef->text())) {
        Show_Message(QStringLiteral("There is no billable activity reference."), QString(), Msg::Information);
        return;
    }
    // Answering No doesn't cancel the print. It asks for the report without the summary.
    const QString summary = askBox(Translate(QStringLiteral("Summary Report?")), Msg::YesNo) == Msg::Yes
                                ? QStringLiteral("Y")
                                : QStringLiteral("N");
    const QString templateName = Get_Report_Template(client(), QStringLiteral("REPORT_TEMPLATE_ACC_BILLABLE_SERVICE"),
                                                     QString(), true);
    // Without a template name there is nothing to print, so it stops before the report engine is
    // touched.
    if (templateName.isEmpty())
        return;
    ReportClass &report = Report_Engine();
    report.reportName(templateName);
    // The report takes its parameters by number: client, document reference, user and the Y or N
    // for the summary. The order has to stay in step with the template.
    report.Parm_List(1, client());
    report.Parm_List(2, txtDocRef->text());
    report.Parm_List(3, signedOnUserId());
    report.Parm_List(4, summary);
    report.Preview_Report();
}

} // namespace wms

#include "moc_frmK7VNoteDebit.cpp"
