/*
 * Runs the credit note entry screen: a credit note is raised against one debit note, saved,
 * printed, posted to the receivable and, with authorisation, reversed. Choosing a debit note
 * copies its header and totals into the boxes; reading a stored credit note loads the note's own
 * header through m_header and then adds the debit note's totals and line numbers. The Details tab
 * is handled by NoteCreditLinesPage, to which Save and Delete are passed while that tab is
 * current. The status text decides what is allowed, and Lock_Closed must run after each read or
 * clear so that the boxes follow it.
 */
#include "finance/frmK7VNoteCredit.h"

#include "finance/frmK7VNoteCreditLines.h"
#include "finance/frmK7VNoteDebitPrint.h"

#include "core/ControlState.h"
#include "core/NumberBox.h"
#include "core/NumberText.h"
#include "core/TaxText.h"
#include "core/Decimal.h"
#include "core/ControlEvents.h"
#include "core/DateBoxes.h"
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
#include "pickers/Lookup.h"
#include "pickers/MasterReads.h"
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

WMS_REGISTER_FORM(frmK7VNoteCredit);

using TypeCode::C;
using TypeCode::N;

namespace {
// The first two are tab keys, which Current_Tab holds and the toolbar actions branch on. The next
// two are status texts: Save and Delete need exactly DATA ENTRY, and posting is skipped at exactly
// CLOSED.
const QString kHeader = QStringLiteral("HEADER");
const QString kDetail = QStringLiteral("DETAIL");
const QString kDataEntry = QStringLiteral("DATA ENTRY");
const QString kClosed = QStringLiteral("CLOSED");
const QString kDebitNoteColumn = QStringLiteral("debit_note");

// What choosing a debit note fills in: the debit note's own header.
const QStringList kFromDebitNote = {
    QStringLiteral("debit_note"), QStringLiteral("document_ref"), QStringLiteral("dn_date"),
    QStringLiteral("billto_code"), QStringLiteral("billto_name"), QStringLiteral("Street"),
    QStringLiteral("Building"), QStringLiteral("Street3"), QStringLiteral("Town"), QStringLiteral("State"),
    QStringLiteral("post_code"), QStringLiteral("contact_person"), QStringLiteral("Country"),
    QStringLiteral("Currency"), QStringLiteral("payment_term"), QStringLiteral("gst_rate"), QStringLiteral("Client")};

// The database's refusal of another debit note for a credit note with lines.
bool isDebitNoteRefusal(const Result_Protocol &answer)
{
    // The refusal is known only by its wording, so both fragments must stay in step with the
    // database's message. For example, status -1 with "Error! Credit Note CN1 has lines of Debit
    // Note DN1." matches, and Save_Credit_Note_Header then puts the stored debit note back;
    // another negative answer goes to the currency check instead.
    return answer.answered && answer.SQLstatus < 0 && answer.sqlmsg.startsWith(QStringLiteral("Error! Credit Note "))
           && answer.sqlmsg.contains(QStringLiteral(" has lines of Debit Note "));
}

// An amount in the note's currency.
QString shownAmount(const QVariant &value, const QString &currency)
{
    // A blank value stays blank instead of turning into a zero amount. Anything else is turned
    // into plain text first and read as a decimal, so the currency's form is applied to the number
    // and not to text already formatted.
    const QString plain = numberShown(value);
    return plain.isEmpty() ? plain : moneyText(Decimal::typed(plain), currency);
}
} // namespace

// Read from the box at the moment of use. Code that fills amounts must therefore fill txtCurrency
// first, or they are formatted for the previous note's currency.
QString frmK7VNoteCredit::currency() const
{
    return txtCurrency->text().trimmed();
}

// build() must come before wire(), which hooks handlers onto the widgets that build() creates.
// Nothing is read from the database here; the starting values are set in Form_Load.
frmK7VNoteCredit::frmK7VNoteCredit(QWidget *parent)
    : Screen(parent)
{
    setObjectName(QStringLiteral("frmK7VNoteCredit"));
    setWindowTitle(QStringLiteral("Credit Note Entry"));
    setToolbarLetters(QStringLiteral("CDGVPS"));
    setCaptionFromStatusBar(true);
    build();
    wire();
}

frmK7VNoteCredit::~frmK7VNoteCredit() = default;

// Creates the widgets, lays them out and binds the header boxes to their columns. The order
// matters: each frame exists before its children, and the lines page exists before the lock and
// the outer layout take its frame.
void frmK7VNoteCredit::build()
{
    fraCompany = makeFrame(this, QStringLiteral("fraCompany"));
    cboCompany = makeCombo(fraCompany, QStringLiteral("cboCompany"));
    // A blank number is valid when saving: Save_Credit_Note_Header sends it as it is and puts the
    // number from the answer into this box.
    cboCreditNote = makeCombo(fraCompany, QStringLiteral("cboCreditNote"), true,
                              QStringLiteral("Leave BLANK for System Generated"));
    upperCaseTyping(cboCompany);
    upperCaseTyping(cboCreditNote);
    limitTextLength(cboCreditNote, 20);
    dtpCNdate = makeDateBox(fraCompany, QStringLiteral("dtpCNdate"));
    txtStatus = makeLineEdit(fraCompany, QStringLiteral("txtStatus"));
    makeReadOnly(txtStatus);
    txtDocRef = makeLineEdit(fraCompany, QStringLiteral("txtDocRef"), 50);
    auto *kg = new QGridLayout(fraCompany);
    addField(kg, 0, 0, QStringLiteral("Company"), cboCompany);
    addField(kg, 0, 1, QStringLiteral("Credit Note #"), cboCreditNote);
    addField(kg, 0, 2, QStringLiteral("Credit Note Date"), dtpCNdate);
    addField(kg, 1, 0, QStringLiteral("Status"), txtStatus);
    addField(kg, 1, 1, QStringLiteral("Document Reference"), txtDocRef);

    tabOption = makeTabs(this, QStringLiteral("tabOption"), {});
    // Each tab carries a key, and the code looks tabs up by that key, so captions can be changed
    // without touching the tests on Current_Tab.
    addKeyedTab(tabOption, QStringLiteral("Header"), kHeader);
    addKeyedTab(tabOption, QStringLiteral("Details"), kDetail);

    fraHeader = makeFrame(this, QStringLiteral("fraHeader"), QStringLiteral("Credit Note Header"));
    cmdPost = makeButton(fraHeader, QStringLiteral("cmdPost"), QStringLiteral("Update  Receivable"));
    cmdReverse = makeButton(fraHeader, QStringLiteral("cmdReverse"), QStringLiteral("Reverse AR Update"));
    cboClient = makeCombo(fraHeader, QStringLiteral("cboClient"));
    upperCaseTyping(cboClient);
    cboDebitNote = makeCombo(fraHeader, QStringLiteral("cboDebitNote"), true, QStringLiteral("Debit Note to credit against"));
    upperCaseTyping(cboDebitNote);
    // Boxes made here are read-only: they show what comes from the client, the debit note or the
    // database. The contact person, created directly further down, is the one address field the
    // user may edit.
    auto box = [this](const QString &name, const QString &tip = {}) {
        QLineEdit *b = makeLineEdit(fraHeader, name, 0, tip);
        makeReadOnly(b);
        return b;
    };
    txtClientName = box(QStringLiteral("txtClientName"));
    txtBillToCode = box(QStringLiteral("txtBillToCode"), QStringLiteral("Bill To Code"));
    txtBillToName = box(QStringLiteral("txtBillToName"));
    txtStreet = box(QStringLiteral("txtStreet"), QStringLiteral("Street 1 - House # / Block # / Street "));
    txtBuilding = box(QStringLiteral("txtBuilding"), QStringLiteral("Street 2 - Building / Unit #"));
    txtStreet3 = box(QStringLiteral("txtStreet3"), QStringLiteral("Street 3"));
    txtCity = box(QStringLiteral("txtCity"), QStringLiteral("Street 4 - Town / City"));
    txtState = box(QStringLiteral("txtState"));
    txtCountry = box(QStringLiteral("txtCountry"));
    txtPostCode = box(QStringLiteral("txtPostCode"), QStringLiteral("Postal / Zip Code"));
    txtContact = makeLineEdit(fraHeader, QStringLiteral("txtContact"), 50, QStringLiteral("Contact Person"));
    txtDNdate = box(QStringLiteral("txtDNdate"));
    txtPaymentTerm = box(QStringLiteral("txtPaymentTerm"));
    txtCurrency = box(QStringLiteral("txtCurrency"));
    txtDebitNoteNet = box(QStringLiteral("txtDebitNoteNet"));
    txtGSTrate = box(QStringLiteral("txtGSTrate"));
    txtGSTamount = box(QStringLiteral("txtGSTamount"));
    txtDebitNoteTotal = box(QStringLiteral("txtDebitNoteTotal"));
    // The three credit amounts are read-only as well, yet Save_Credit_Note_Header sends them back
    // as numbers, so what is shown here must remain readable as a number.
    txtCreditAmount = box(QStringLiteral("txtCreditAmount"));
    takeNumbersOnly(txtCreditAmount);
    txtCreditGSTamount = box(QStringLiteral("txtCreditGSTamount"));
    takeNumbersOnly(txtCreditGSTamount);
    txtCreditNoteTotal = box(QStringLiteral("txtCreditNoteTotal"));
    takeNumbersOnly(txtCreditNoteTotal);
    for (QLineEdit *b : {txtDebitNoteNet, txtGSTrate, txtGSTamount, txtDebitNoteTotal, txtCreditAmount,
                         txtCreditGSTamount, txtCreditNoteTotal})
        b->setAlignment(Qt::AlignRight);
    txtGSTamount->setToolTip(documentTaxToolTip());
    txtCreditGSTamount->setToolTip(documentTaxToolTip());
    fraRemark = makeFrame(fraHeader, QStringLiteral("fraRemark"), QStringLiteral("Remarks"));
    txtRemark = makeLineEdit(fraRemark, QStringLiteral("txtRemark"), 200);
    (new QVBoxLayout(fraRemark))->addWidget(txtRemark);

    auto *hg = new QGridLayout(fraHeader);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(cmdPost);
    buttons->addWidget(cmdReverse);
    buttons->addStretch(1);
    hg->addLayout(buttons, 0, 0, 1, 6);
    addField(hg, 1, 0, QStringLiteral("Client"), cboClient);
    addField(hg, 1, 1, QString(), txtClientName);
    addField(hg, 1, 2, QStringLiteral("Debit Note #"), cboDebitNote);
    addField(hg, 2, 0, QStringLiteral("Bill To  Name"), txtBillToCode);
    addField(hg, 2, 1, QString(), txtBillToName);
    addField(hg, 2, 2, QStringLiteral("Debit Note Date"), txtDNdate);
    addField(hg, 3, 0, QStringLiteral("Address"), txtStreet, 2);
    addField(hg, 3, 2, QStringLiteral("Payment Term"), txtPaymentTerm);
    addField(hg, 4, 0, QString(), txtBuilding, 2);
    addField(hg, 4, 2, QStringLiteral("Currency"), txtCurrency);
    addField(hg, 5, 0, QString(), txtStreet3, 2);
    addField(hg, 5, 2, QStringLiteral("Debit NET"), txtDebitNoteNet);
    addField(hg, 6, 0, QString(), txtCity, 2);
    addField(hg, 6, 2, QStringLiteral("GST Rate (%)"), txtGSTrate);
    addField(hg, 7, 0, QStringLiteral("State"), txtState);
    addField(hg, 7, 1, QStringLiteral("Country"), txtCountry);
    addField(hg, 7, 2, QStringLiteral("GST Amount"), txtGSTamount);
    addField(hg, 8, 0, QStringLiteral("Postal code"), txtPostCode);
    addField(hg, 8, 1, QStringLiteral("Attention"), txtContact);
    addField(hg, 8, 2, QStringLiteral("Debit Note Total"), txtDebitNoteTotal);
    addField(hg, 9, 0, QStringLiteral("Credit NET"), txtCreditAmount);
    addField(hg, 9, 1, QStringLiteral("Credited GST Amount"), txtCreditGSTamount);
    addField(hg, 9, 2, QStringLiteral("Credit Note Total"), txtCreditNoteTotal);
    hg->addWidget(fraRemark, 10, 0, 1, 6);

    m_lines = new NoteCreditLinesPage(this);
    m_lock.showsLinesIn(m_lines->frame(), m_lines->lineKey());

    auto *top = new QVBoxLayout(this);
    top->addWidget(fraCompany);
    top->addWidget(tabOption);
    top->addWidget(fraHeader, 1);
    top->addWidget(m_lines->frame(), 1);
    resize(1100, 700);

    // These bindings serve load, markStored, storedText and restore, so a column named in
    // kFromDebitNote must be bound here to be restorable. The company, the credit note number, the
    // client's name and all the net, tax and total amounts are not bound: the methods that read a
    // note set those by hand.
    m_header.bind(txtDocRef, QStringLiteral("document_ref"))
        .bind(dtpCNdate, QStringLiteral("cn_date"))
        .bind(txtStatus, QStringLiteral("Status"))
        .bind(cboClient, QStringLiteral("Client"))
        .bind(txtBillToCode, QStringLiteral("billto_code"))
        .bind(txtBillToName, QStringLiteral("billto_name"))
        .bind(txtStreet, QStringLiteral("Street"))
        .bind(txtBuilding, QStringLiteral("Building"))
        .bind(txtStreet3, QStringLiteral("Street3"))
        .bind(txtCity, QStringLiteral("Town"))
        .bind(txtState, QStringLiteral("State"))
        .bind(txtCountry, QStringLiteral("Country"))
        .bind(txtPostCode, QStringLiteral("post_code"))
        .bind(txtContact, QStringLiteral("contact_person"))
        .bind(txtCurrency, QStringLiteral("Currency"))
        .bind(txtPaymentTerm, QStringLiteral("payment_term"))
        .bind(txtGSTrate, QStringLiteral("gst_rate"))
        .bind(txtRemark, QStringLiteral("Remark"))
        .bind(cboDebitNote, QStringLiteral("debit_note"))
        .bind(txtDNdate, QStringLiteral("dn_date"));
}

// Connects typing, list choices, tabs and buttons to the methods below. For both note numbers,
// choosing from the popup and typing the number end in the same read, so the two ways of entry
// cannot fill the screen differently.
void frmK7VNoteCredit::wire()
{
    cboCompany->onDropDown = [this] {
        QString search = cboCompany->currentText();
        Select_Company(cboCompany, search);
    };
    cboCreditNote->onDropDown = [this] {
        // The read follows whether or not a row was picked. With the box still blank
        // Get_Credit_Note returns at once and the screen is left as it was.
        Popup_Select_Row(QStringLiteral("CREDIT"), cboCreditNote,
                         {company(), cboCreditNote->currentText(), kDataEntry});
        Get_Credit_Note();
    };
    clientLookupBox(cboClient);
    nameBoxBeside(cboClient, txtClientName);
    // The name is emptied before the lookup opens, so a lookup left without a choice does not
    // leave the earlier client's name beside the code.
    cboClient->onDropDown = [this] {
        txtClientName->clear();
        QString search = cboClient->currentText();
        Select_Client(cboClient, search, QStringLiteral("CODE"), txtClientName, false);
    };
    blankNameWhileTyped(cboClient, txtClientName);
    onFocusOut(cboClient, [this] { Fill_From_Client(); });
    cboDebitNote->onDropDown = [this] {
        // The list is asked for with the CLOSED status and the client typed, which may be blank.
        // Get_Debit_Note then sets the client from the debit note itself.
        Popup_Select_Row(QStringLiteral("DEBIT"), cboDebitNote,
                         {company(), cboDebitNote->currentText(), kClosed, cboClient->currentText().trimmed()});
        Get_Debit_Note();
    };
    // The document's key: cboCompany and cboCreditNote (Clear puts the cursor in the first empty one).
    markKeyBox(cboCompany);
    // A company typed is one of the list: an unknown one is said and kept.
    takeTypedCode(cboCompany, QStringLiteral("Company"));
    loadTypedKey(cboCreditNote, [this] { Get_Credit_Note(); });
    loadTypedKey(cboDebitNote, [this] { Get_Debit_Note(); });
    connect(tabOption, &QTabBar::currentChanged, this, [this] {
        // Tab changes made while the screen is still being set up are ignored; Form_Load calls
        // tabOption_Click itself once the lines page is ready.
        if (isLoaded())
            tabOption_Click();
    });
    connect(cmdPost, &QPushButton::clicked, this, [this] { cmdPost_Click(); });
    connect(cmdReverse, &QPushButton::clicked, this, [this] { cmdReverse_Click(); });
}

// These four readers trim the text, so a box holding only spaces counts as empty in the checks and
// no stray spaces reach the database calls that use them.
QString frmK7VNoteCredit::company() const { return cboCompany->currentText().trimmed(); }
QString frmK7VNoteCredit::creditNote() const { return cboCreditNote->currentText().trimmed(); }
QString frmK7VNoteCredit::debitNote() const { return cboDebitNote->currentText().trimmed(); }
QString frmK7VNoteCredit::status() const { return txtStatus->text().trimmed(); }

// Takes plain number texts and formats them for the currency in its box, so the header must be
// loaded before this is called. A blank amount empties its box.
void frmK7VNoteCredit::showCreditTotals(const QString &net, const QString &gst, const QString &total)
{
    txtCreditAmount->setText(shownAmount(net, currency()));
    txtCreditGSTamount->setText(shownAmount(gst, currency()));
    txtCreditNoteTotal->setText(shownAmount(total, currency()));
}

void frmK7VNoteCredit::Form_Load()
{
    // tabOption_Click comes before cmdClear because it sets Current_Tab, and cmdClear resets the
    // header only when that is the Header tab. Without it the status, date and tax rate would have
    // no starting values.
    m_lines->showPage();
    tabOption_Click();
    cmdClear();
    Default_Current_Company(cboCompany);
}

void frmK7VNoteCredit::cmdHelp() { Show_Help(QStringLiteral("3PL SERVICE BILLING"), this); }

// Shows the frame that belongs to the current tab. Details needs a credit note number, because the
// lines are kept under it.
void frmK7VNoteCredit::tabOption_Click()
{
    Current_Tab = currentTabKey(tabOption);
    if (Current_Tab == kDetail && creditNote().isEmpty()) {
        titledBox(QStringLiteral("Please specify Credit Note number"), Msg::Information);
        // Going back to the Header tab fires currentChanged, which runs this method again before
        // the call returns. That inner run sets Current_Tab to HEADER and the frames' visibility,
        // so the outer one has nothing left to do.
        tabOption->setCurrentIndex(tabIndexOfKey(tabOption, kHeader));
        return;
    }
    fraHeader->setVisible(Current_Tab == kHeader);
    m_lines->frame()->setVisible(Current_Tab == kDetail);
    // The company and credit note number cannot be changed while Details is open, so the lines
    // shown stay those of the number above them.
    fraCompany->setEnabled(Current_Tab == kHeader);
}

// Returns the screen to a new, unsaved credit note. The company is left alone on purpose of entry:
// the next note is keyed under the same one. Get_Credit_Note also uses this when a number is not
// found.
void frmK7VNoteCredit::Clear_Header()
{
    emptyCombo(cboCreditNote);
    emptyCombo(cboDebitNote);
    emptyCombo(cboClient);
    for (QLineEdit *b : {txtDocRef, txtDNdate, txtBillToCode, txtBillToName, txtStreet, txtBuilding, txtStreet3,
                         txtCity, txtState, txtPostCode, txtContact, txtRemark, txtCountry, txtCurrency,
                         txtPaymentTerm, txtGSTamount, txtDebitNoteNet, txtDebitNoteTotal, txtClientName,
                         txtCreditAmount, txtCreditGSTamount, txtCreditNoteTotal})
        b->clear();
    txtStatus->setText(kDataEntry);
    dtpCNdate->setDate(QDate::currentDate());
    // The rate is set, not cleared: a new note starts with the session's rate until a debit note
    // brings its own.
    txtGSTrate->setText(Globals().GST_Percent.shown());
    m_discountRate.clear();
    m_lines->clearLines();
    m_lines->setDebitLines({});
    // Must come last, because it reads the number and status reset above. With the number now
    // blank it releases any lock left by a posted note.
    Lock_Closed();
}

// A credit note past data entry (posted) takes no change to its header or
// lines (the database refuses every amendment): its boxes are locked, Save,
// Delete and posting greyed. Reversing the posting and printing stay.
void frmK7VNoteCredit::Lock_Closed()
{
    // Only a numbered note can be closed. CN1 with status CLOSED is locked, CN1 with "Data Entry"
    // is not because case is ignored, and a blank number is open whatever the status says. A
    // numbered note with a blank status counts as closed.
    const bool closed = !creditNote().isEmpty() && status().trimmed().compare(kDataEntry, Qt::CaseInsensitive) != 0;
    if (closed) {
        // cmdReverse sits inside fraHeader, which is locked as a whole, so it is named separately
        // as the exception. Otherwise a posted note could not be reversed from here.
        m_lock.lock({dtpCNdate, txtDocRef, fraHeader, m_lines->frame()}, {cmdReverse});
        offerToolbarLetters(*this, QStringLiteral("CGVP"));
    } else {
        m_lock.unlock();
        offerToolbarLetters(*this, QStringLiteral("CDGVPS"));
    }
}

bool frmK7VNoteCredit::noteLocked() const
{
    // Gives the state left by the last Lock_Closed, not a fresh look at the status text.
    return m_lock.locked();
}

// Find reads the credit note whose number is typed, as Return in its box does.
void frmK7VNoteCredit::cmdGet() { Get_Credit_Note(); }

void frmK7VNoteCredit::cmdClear()
{
    // On the Details tab only the line's entry fields are emptied, so the credit note stays open
    // and another line can be keyed. On the Header tab both the header and the line fields go.
    if (Current_Tab == kHeader)
        Clear_Header();
    m_lines->Clear_Line_Fields();
}

// Runs when the cursor leaves the client box and makes the client the bill-to party: its code
// becomes the bill-to code, and its address, contact and payment term go into the boxes listed as
// targets.
void frmK7VNoteCredit::Fill_From_Client()
{
    const QString code = cboClient->currentText().trimmed();
    if (code.isEmpty())
        return;
    // An unknown client is said and kept for correcting: no name or bill-to
    // address is read under it.
    const QString name = checkTypedClient(cboClient, true);
    // The client's name shows as the list's choice shows it.
    txtClientName->setText(name);
    // For an unknown client the name box is now blank, but the bill-to boxes keep what they held.
    if (name.isEmpty())
        return;
    txtBillToCode->setText(code);
    EntityAddressTargets targets;
    targets.name = txtBillToName;
    targets.street = txtStreet;
    targets.building = txtBuilding;
    targets.street3 = txtStreet3;
    targets.town = txtCity;
    targets.state = txtState;
    targets.country = txtCountry;
    targets.postCode = txtPostCode;
    targets.contactPerson = txtContact;
    targets.paymentTerm = txtPaymentTerm;
    // A note with lines keeps its currency.
    targets.currency = m_lines->hasLines() ? nullptr : txtCurrency;
    Get_Entity_Address(code, targets);
}

// Replaces the whole screen with the stored credit note. The steps depend on each other: the
// header brings the currency, client and debit note number, which the amounts, the client's name
// and the debit note's totals then need.
void frmK7VNoteCredit::Get_Credit_Note()
{
    const QString number = creditNote();
    if (number.isEmpty())
        return;
    const std::optional<ResultSet> rows = ExecuteSQL(Procedure_Call_Text(QStringLiteral("acc_credit_note_master_get"))
                                                         .arg(company(), C)
                                                         .arg(QString(), C)
                                                         .arg(number, C));
    // A number that finds nothing leaves nothing of another note on the screen.
    if (!documentFound(rows, cboCreditNote, QStringLiteral("Credit note"), [this] {
            Clear_Header();
            m_lines->Clear_Line_Fields();
        }))
        return;
    m_header.load(*rows);
    Lock_Closed();
    setOnlyItem(cboCreditNote, number);
    // The date is put into its display form before markStored, so the stored copy matches what the
    // box shows and a later restore brings back the same text.
    txtDNdate->setText(shownDate(cellText(*rows, u"dn_date")));
    m_header.markStored();
    showCreditTotals(numberShown(rows->value(0, u"cn_net")), numberShown(rows->value(0, u"gst_amount")),
                     numberShown(rows->value(0, u"cn_total")));
    txtClientName->setText(Get_Client_Field(cboClient->currentText().trimmed(), QStringLiteral("client_name")));
    // Uses the debit note number that the header load has just put in the box. Only the totals are
    // fetched, so the address saved with the credit note is not overwritten by the debit note's.
    Get_Debit_Note_Totals(company(), debitNote());
    m_lines->Load_Credit_Note_Lines();
    // What loading the lines opened is locked again for a posted note.
    Lock_Closed();
}

// Unlike Get_Debit_Note, this fills only the debit note's net, tax, total, discount rate and line
// numbers, and leaves the other header boxes alone. It serves a credit note already on the screen,
// whose header may differ from the debit note's.
void frmK7VNoteCredit::Get_Debit_Note_Totals(const QString &companyCode, const QString &number)
{
    if (companyCode.trimmed().isEmpty()) {
        titledBox(QStringLiteral("Please specify company."), Msg::Information);
        return;
    }
    if (number.trimmed().isEmpty())
        return;
    const std::optional<ResultSet> rows = ExecuteSQL(Procedure_Call_Text(QStringLiteral("acc_debit_note_master_get"))
                                                         .arg(companyCode, C)
                                                         .arg(QString(), C)
                                                         .arg(number, C));
    // Totals of another debit note never stay beside this one.
    if (!documentFound(rows, nullptr, QString(), [this] {
            for (QLineEdit *b : {txtDebitNoteNet, txtGSTamount, txtDebitNoteTotal})
                b->clear();
            m_discountRate.clear();
        }))
        return;
    txtDebitNoteNet->setText(shownAmount(rows->value(0, u"dn_net"), currency()));
    txtGSTamount->setText(shownAmount(rows->value(0, u"gst_amount"), currency()));
    txtDebitNoteTotal->setText(shownAmount(rows->value(0, u"dn_total"), currency()));
    m_discountRate = numberShown(rows->value(0, u"discount_rate"));
    // The blank line number asks for the list of all the debit note's lines, not for one line's
    // details.
    Get_Debit_Note_Lines(companyCode, number, QString());
}

// Works in two ways. With a blank line number it collects every Line_No, so rows 1, 2 and 3 give
// the list "1", "2", "3" for the lines page to offer. With a number it asks for that line only and
// hands the answer to the page to show.
void frmK7VNoteCredit::Get_Debit_Note_Lines(const QString &companyCode, const QString &number, const QString &line)
{
    if (companyCode.trimmed().isEmpty()) {
        titledBox(QStringLiteral("Please specify company."), Msg::Information);
        return;
    }
    if (number.trimmed().isEmpty())
        return;
    Procedure_Call_Text call(QStringLiteral("acc_debit_note_detail_get"));
    call.arg(companyCode, C).arg(number, C);
    // The third argument is left out altogether, not sent as blank, when all lines are wanted.
    if (!line.trimmed().isEmpty())
        call.arg(line, C);
    const std::optional<ResultSet> rows = ExecuteSQL(call);
    if (!rows || rows->isEmpty())
        return;
    if (line.trimmed().isEmpty()) {
        QStringList lines;
        for (int row = 0; row < rows->rowCount(); ++row)
            lines << cellText(*rows, u"Line_No", row);
        m_lines->setDebitLines(lines);
    } else {
        m_lines->showDebitLine(*rows);
    }
}

// Copies a debit note's header, totals and line numbers onto the credit note being entered. The
// credit note's own number, date, status, remark and credit amounts are not touched.
void frmK7VNoteCredit::Get_Debit_Note()
{
    if (company().isEmpty()) {
        refuseAt(cboCompany, QStringLiteral("Please specify company."), Msg::Information);
        return;
    }
    if (debitNote().isEmpty())
        return;
    // A saved credit note with lines credits its own debit note: another one
    // is refused here, with the database's words, and the stored one shown
    // again with its details.
    const QString stored = m_header.storedText(kDebitNoteColumn).trimmed();
    // With CN1 stored against DN1 and having lines, typing DN2 is refused, while "dn1" counts as
    // the same note. Without lines, or before the first save, another debit note may be chosen
    // freely.
    if (!creditNote().isEmpty() && !stored.isEmpty() && debitNote().compare(stored, Qt::CaseInsensitive) != 0
        && m_lines->hasLines()) {
        // The stored number was copied beforehand, so the message can still name it, and the
        // screen is already put right when the message appears.
        Restore_Debit_Note();
        Show_Message(QStringLiteral("Error! Credit Note ") + creditNote() + QStringLiteral(" has lines of Debit Note ")
                         + stored + u'.',
                     QStringLiteral("Its lines are deleted before another debit note is credited."), Msg::Critical);
        return;
    }
    const std::optional<ResultSet> rows = ExecuteSQL(Procedure_Call_Text(QStringLiteral("acc_debit_note_master_get"))
                                                         .arg(company(), C)
                                                         .literal(QStringLiteral("null"))
                                                         .arg(debitNote(), C));
    // Nothing of another debit note stays to be credited under this number.
    if (!documentFound(rows, cboDebitNote, QStringLiteral("Debit note"), [this] {
            for (QLineEdit *b : {txtDocRef, txtDNdate, txtBillToCode, txtBillToName, txtStreet, txtBuilding,
                                 txtStreet3, txtCity, txtState, txtPostCode, txtContact, txtCountry, txtCurrency,
                                 txtPaymentTerm, txtGSTamount, txtDebitNoteNet, txtDebitNoteTotal, txtClientName})
                b->clear();
            txtGSTrate->setText(Globals().GST_Percent.shown());
            emptyCombo(cboDebitNote);
            emptyCombo(cboClient);
            m_discountRate.clear();
            m_lines->setDebitLines({});
        }))
        return;
    // The boxes are filled one by one, not through m_header.load, since the answer is a debit
    // note: its bill-to name comes as company_name. markStored is not called either, so the header
    // still remembers the saved credit note and Restore_Debit_Note can go back to it.
    txtDocRef->setText(cellText(*rows, u"document_ref"));
    txtDNdate->setText(shownDate(cellText(*rows, u"dn_date")));
    txtBillToCode->setText(cellText(*rows, u"billto_code"));
    txtBillToName->setText(cellText(*rows, u"company_name"));
    txtStreet->setText(cellText(*rows, u"Street"));
    txtBuilding->setText(cellText(*rows, u"Building"));
    txtStreet3->setText(cellText(*rows, u"Street3"));
    txtCity->setText(cellText(*rows, u"Town"));
    txtState->setText(cellText(*rows, u"State"));
    txtPostCode->setText(cellText(*rows, u"post_code"));
    txtContact->setText(cellText(*rows, u"contact_person"));
    txtCountry->setText(cellText(*rows, u"Country"));
    // Set before the amounts below, which are formatted for the currency in this box.
    txtCurrency->setText(cellText(*rows, u"Currency"));
    txtPaymentTerm->setText(cellText(*rows, u"payment_term"));
    txtGSTrate->setText(numberShown(rows->value(0, u"gst_rate")));
    setControlText(cboClient, cellText(*rows, u"Client"));
    txtDebitNoteNet->setText(shownAmount(rows->value(0, u"dn_net"), currency()));
    txtGSTamount->setText(shownAmount(rows->value(0, u"gst_amount"), currency()));
    txtDebitNoteTotal->setText(shownAmount(rows->value(0, u"dn_total"), currency()));
    m_discountRate = numberShown(rows->value(0, u"discount_rate"));
    txtClientName->setText(Get_Client_Field(cboClient->currentText().trimmed(), QStringLiteral("client_name")));
    Get_Debit_Note_Lines(company(), debitNote(), QString());
}

// Puts back the columns a debit note fills in, as last loaded or saved, then reads again what is
// not bound: the client's name, the totals and the line numbers.
void frmK7VNoteCredit::Restore_Debit_Note()
{
    bool changed = false;
    // restore() stands on the left of the || so that it runs for every column. The other way
    // round, the first changed column would stop the rest from being restored.
    for (const QString &column : kFromDebitNote)
        changed = m_header.restore(column) || changed;
    if (!changed)
        return;
    txtClientName->setText(Get_Client_Field(cboClient->currentText().trimmed(), QStringLiteral("client_name")));
    // Emptied first, because Get_Debit_Note_Lines leaves the list alone when the database returns
    // no rows.
    m_lines->setDebitLines({});
    Get_Debit_Note_Totals(company(), debitNote());
}

// Checks what header and line saving both need, an open note, a company and a debit note, and then
// saves whichever tab is current. Each refusal returns before anything is sent.
void frmK7VNoteCredit::cmdSave()
{
    if (m_lock.locked())
        return; // Save is greyed: the credit note takes no amendment
    if (status() != kDataEntry) {
        titledBox(QStringLiteral("Credit Note already closed, amendment not allowed."), Msg::Information);
        return;
    }
    if (company().isEmpty()) {
        refuseAt(cboCompany, QStringLiteral("Please specify company."), Msg::Information);
        return;
    }
    if (debitNote().isEmpty()) {
        refuseAt(cboDebitNote, QStringLiteral("Please specify debit note being credit against"), QString(), Msg::Critical);
        return;
    }
    if (Current_Tab == kHeader)
        Save_Credit_Note_Header();
    else
        m_lines->Save_Credit_Note_Line();
}

void frmK7VNoteCredit::Save_Credit_Note_Header()
{
    // A note with lines keeps its currency: another one is refused here and
    // the stored one shown again.
    if (!creditNote().isEmpty()
        && !currencyChangeAllowed(m_header, QStringLiteral("Currency"), m_lines->hasLines(),
                                  QStringLiteral("credit note ") + creditNote()))
        return;
    // The arguments go by position, so their order is part of the call. The third street line and
    // the state come last, after the user, and not with the rest of the address.
    Procedure_Call_Text call(QStringLiteral("acc_credit_note_update"));
    call.arg(company(), C)
        .arg(creditNote(), C)
        .arg(txtDocRef->text(), C)
        .arg(dtpCNdate, TypeCode::DATE)
        .arg(status(), C)
        .arg(cboClient->currentText(), C)
        .arg(txtBillToCode->text(), C)
        .arg(txtBillToName->text(), C)
        .arg(txtStreet->text(), C)
        .arg(txtBuilding->text(), C)
        .arg(txtCity->text(), C)
        .arg(txtCountry->text(), C)
        .arg(txtPostCode->text(), C)
        .arg(txtContact->text(), C)
        .arg(txtCurrency->text(), C)
        .arg(txtPaymentTerm->text(), C)
        .arg(txtCreditAmount, N)
        .arg(txtGSTrate, N)
        .arg(txtCreditGSTamount, N)
        .arg(txtCreditNoteTotal, N)
        .arg(txtRemark->text(), C)
        .arg(debitNote(), C)
        .arg(signedOnUserId(), C)
        .arg(txtStreet3->text(), C)
        .arg(txtState->text(), C);
    const Result_Protocol answer = Result_Protocol::of(ExecuteSQL(call));
    if (!answer.answered) {
        Show_Message(QStringLiteral("The credit note was not saved."), QString(), Msg::Critical);
        return;
    }
    // Zero or above means saved. A first save with a blank number might answer CN100: it becomes
    // the selected entry, so creditNote() returns it and the next save amends that note. The boxes
    // then become the new stored copy that later restores go back to.
    if (answer.SQLstatus >= 0) {
        const QString number = answer.text(u"credit_note");
        if (!number.isEmpty()) {
            cboCreditNote->insertItem(0, number);
            cboCreditNote->setCurrentIndex(0);
        }
        txtStatus->setText(answer.text(u"Status"));
        m_header.markStored();
    } else if (isDebitNoteRefusal(answer)) {
        // Its lines are of the stored debit note: that one shows again.
        Restore_Debit_Note();
    } else {
        restoreRefusedCurrency(m_header, QStringLiteral("Currency"), answer);
    }
    // Shown last for success and refusal alike, when the boxes already hold what the message
    // speaks of.
    Show_Message(answer.sqlmsg, answer.sqlmsg2, answer.SQLstatus < 0 ? Msg::Critical : Msg::Information);
}

// Makes the same checks as Save. On the Header tab it ends after them without deleting anything;
// only a line on the Details tab can go.
void frmK7VNoteCredit::cmdDelete()
{
    if (m_lock.locked())
        return;
    if (status() != kDataEntry) {
        titledBox(QStringLiteral("Credit Note already closed, amendment not allowed."), Msg::Information);
        return;
    }
    if (company().isEmpty()) {
        refuseAt(cboCompany, QStringLiteral("Please specify company."), Msg::Information);
        return;
    }
    if (debitNote().isEmpty()) {
        refuseAt(cboDebitNote, QStringLiteral("Please specify debit note being credited."), Msg::Information);
        return;
    }
    // A credit note as a whole is not deleted from this screen.
    if (Current_Tab == kDetail)
        m_lines->Delete_Credit_Note_Line();
}

// Posting to the receivable cannot be taken back on this screen (a reversal
// needs authorisation): the button asks first, as the debit note's does.
void frmK7VNoteCredit::cmdPost_Click()
{
    if (creditNote().isEmpty() || status() == kClosed)
        return;
    if (askBox(Translate(QStringLiteral("Post Account Receivable?")), Msg::YesNo) != Msg::Yes)
        return;
    postCreditNote();
}

// Does the posting without asking, since both callers, the button and cmdPrint, have put the
// question already. The checks are repeated because cmdPrint does not test for a number itself.
void frmK7VNoteCredit::postCreditNote()
{
    if (creditNote().isEmpty() || status() == kClosed)
        return;
    const Result_Protocol answer = Result_Protocol::of(ExecuteSQL(Procedure_Call_Text(QStringLiteral("acc_credit_note_close"))
                                                                      .arg(company(), C)
                                                                      .arg(creditNote(), C)
                                                                      .arg(signedOnUserId(), C)));
    if (!answer.answered) {
        Show_Message(QStringLiteral("The credit note was not posted."), QString(), Msg::Critical);
        return;
    }
    // The new status must be in its box before Lock_Closed, which reads it to lock the note. After
    // a refusal the status and the boxes stay as they were, and only the answer is shown.
    if (answer.SQLstatus >= 0) {
        txtStatus->setText(answer.text(u"Status"));
        Lock_Closed();
    }
    answer.show();
}

// Takes a posting back after authorisation. The request carries the credit note's number, so the
// person authorising sees which note it concerns; a refusal ends here and nothing is sent.
void frmK7VNoteCredit::cmdReverse_Click()
{
    if (creditNote().isEmpty())
        return;
    if (!m_authoriser.Authorised(Translate(QStringLiteral("Reverse Posted Credit Note.")) + QStringLiteral(" - ")
                                     + creditNote(),
                                 QStringLiteral("Y"), QString())) {
        titledBox(QStringLiteral("Reversal of Credit Note NOT Authorised!"), Msg::Critical);
        return;
    }
    const Result_Protocol answer = Result_Protocol::of(ExecuteSQL(Procedure_Call_Text(QStringLiteral("reverse_credit_note_posting"))
                                                                      .arg(company(), C)
                                                                      .arg(creditNote(), C)
                                                                      .arg(signedOnUserId(), C)));
    if (!answer.answered) {
        Show_Message(QStringLiteral("The posting was not reversed."), QString(), Msg::Critical);
        return;
    }
    // The status the reversal left is shown at once.
    Get_Credit_Note();
    // The note was read again first, whether the reversal succeeded or was refused, so the status
    // and locks behind this message are those of the database. If the status is back to DATA
    // ENTRY, the boxes are open again.
    answer.show();
}

// Offers posting after printing, but only when the print reports success and the note is still in
// DATA ENTRY. A posted note is simply printed again.
void frmK7VNoteCredit::cmdPrint()
{
    if (!Print_Credit_Note(false) || status() != kDataEntry)
        return;
    if (askBox(Translate(QStringLiteral("Post Account Receivable?")), Msg::YesNo) == Msg::Yes)
        postCreditNote();
}

// Both note numbers are passed on, as the printout concerns the credit note and the debit note it
// credits. The result matters to cmdPrint: false means no question about posting.
bool frmK7VNoteCredit::Print_Credit_Note(bool preview)
{
    return noteprint::printNote(QStringLiteral("SYSRPT - CREDIT NOTE"), company(), debitNote(), creditNote(), preview);
}

} // namespace wms

#include "moc_frmK7VNoteCredit.cpp"
