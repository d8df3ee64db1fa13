/*
 * Runs the entry screen of an account payable: a header page and a lines page over one company and
 * reference. GetPayable is the centre: it reads the stored header, has the lines page read its
 * lines, then sets buttons and locks and takes the snapshot that the closing question compares
 * with. Saving, posting, reversing and paying each call a procedure or dialog and then read the
 * payable again, so the screen follows the database. m_tabKey decides whether Clear, Save and
 * Delete act on the header or on the line in entry. The status, with the user's access level,
 * decides what may still change.
 */
#include "finance/frmK7VPayableEntry.h"

#include "finance/frmK7VPayableEntryLines.h"

#include "core/ControlState.h"
#include "core/NumberBox.h"
#include "core/NumberText.h"
#include "core/DateBoxes.h"
#include "core/DialogExchange.h"
#include "core/DocumentFind.h"
#include "core/Executor.h"
#include "core/FieldLabels.h"
#include "core/FlexGrid.h"
#include "core/FormProtocol.h"
#include "core/Messages.h"
#include "core/ScreenFramework.h"
#include "core/ScreenKit.h"
#include "core/ScreenRegistry.h"
#include "core/Session.h"
#include "core/SqlValue.h"
#include "core/Decimal.h"
#include "core/ValueHelpers.h"
#include "pickers/ListHelpers.h"
#include "pickers/Lookup.h"
#include "pickers/MasterReads.h"

#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QVBoxLayout>

namespace wms {

WMS_REGISTER_FORM(frmK7VPayableEntry);

namespace {
using TypeCode::C;
using TypeCode::DATE;

// The status texts steer the screen and are compared exactly: DATA ENTRY allows posting and
// deletion, WAITING allows reversal and payment, and CLOSED locks the whole payable for users
// below access level 50.
const QString kDataEntry = QStringLiteral("DATA ENTRY");
const QString kWaiting = QStringLiteral("WAITING");
const QString kClosed = QStringLiteral("CLOSED");
const QString kProcessed = QStringLiteral("Order already processed. Amendment not allowed.");
// SavePayable compares the procedure's answer with this text to recognise the refusal, so it must
// stay word for word what the database sends; a changed letter here would leave the creditor boxes
// unrestored.
const QString kReleasedRefusal = QStringLiteral("Error! The payable is released; its creditor and currency stay as released.");
const QString kCreditorColumn = QStringLiteral("creditor");

// What choosing a creditor fills in: the creditor and its address and terms.
const QStringList kFromCreditor = {
    QStringLiteral("creditor"), QStringLiteral("creditor_name"), QStringLiteral("Street"), QStringLiteral("Building"),
    QStringLiteral("Street3"), QStringLiteral("Town"), QStringLiteral("State"), QStringLiteral("Country"),
    QStringLiteral("post_code"), QStringLiteral("Phone"), QStringLiteral("fax"), QStringLiteral("contact_person"),
    QStringLiteral("payment_term"), QStringLiteral("Currency")};
} // namespace

// Builds the boxes first, then the lines page, then the column bindings, and connects the signals
// last, so that no tab change during construction reaches tabOption_Click before the frames and
// m_lines exist.
frmK7VPayableEntry::frmK7VPayableEntry(QWidget *parent)
    : Screen(parent)
{
    setObjectName(QStringLiteral("frmK7VPayableEntry"));
    setWindowTitle(QStringLiteral("Account Payable Entry"));
    setToolbarLetters(QStringLiteral("CDGVPS"));
    setCaptionFromStatusBar(true);

    tabOption = makeTabs(this, QStringLiteral("tabOption"),
                         {{QStringLiteral("Header"), QStringLiteral("HEADER")},
                          {QStringLiteral("Details"), QStringLiteral("DETAIL")}});

    fraCompany = makeFrame(this, QStringLiteral("fraCompany"), QStringLiteral("Company"));
    cboCompany = makeCombo(fraCompany, QStringLiteral("cboCompany"));
    upperCaseTyping(cboCompany);
    cboAPreference = makeCombo(fraCompany, QStringLiteral("cboAPreference"), true,
                               QStringLiteral("Leave BLANK for system generated"));
    upperCaseTyping(cboAPreference);
    txtDocRef = makeLineEdit(fraCompany, QStringLiteral("txtDocRef"), 30);
    txtStatus = makeLineEdit(fraCompany, QStringLiteral("txtStatus"));
    makeReadOnly(txtStatus);
    dtpAPdate = makeDateBox(fraCompany, QStringLiteral("dtpAPdate"));
    dtpAPdate->setDate(QDate::currentDate());
    auto *keys = new QGridLayout(fraCompany);
    addField(keys, 0, 0, QStringLiteral("Company"), cboCompany);
    addField(keys, 0, 1, QStringLiteral("AP Reference"), cboAPreference);
    addField(keys, 0, 2, QStringLiteral("Document Reference"), txtDocRef);
    addField(keys, 1, 0, QStringLiteral("Status"), txtStatus);
    addField(keys, 1, 1, QStringLiteral("Date"), dtpAPdate);

    fraHeader = makeFrame(this, QStringLiteral("fraHeader"), QStringLiteral("Account Payable Header"));
    cboCreditor = makeCombo(fraHeader, QStringLiteral("cboCreditor"));
    upperCaseTyping(cboCreditor);
    txtCreditorName = makeLineEdit(fraHeader, QStringLiteral("txtCreditorName"), 100);
    txtStreet = makeLineEdit(fraHeader, QStringLiteral("txtStreet"), 100);
    txtBuilding = makeLineEdit(fraHeader, QStringLiteral("txtBuilding"), 100);
    txtStreet3 = makeLineEdit(fraHeader, QStringLiteral("txtStreet3"), 100);
    txtTown = makeLineEdit(fraHeader, QStringLiteral("txtTown"), 50);
    cboState = makeCombo(fraHeader, QStringLiteral("cboState"));
    cboCountry = makeCombo(fraHeader, QStringLiteral("cboCountry"));
    txtPostCode = makeLineEdit(fraHeader, QStringLiteral("txtPostCode"), 20);
    txtPhone = makeLineEdit(fraHeader, QStringLiteral("txtPhone"), 30);
    txtFax = makeLineEdit(fraHeader, QStringLiteral("txtFax"), 30);
    txtContact = makeLineEdit(fraHeader, QStringLiteral("txtContact"), 60);
    cboPaymentTerm = makeCombo(fraHeader, QStringLiteral("cboPaymentTerm"));
    cboCurrency = makeCombo(fraHeader, QStringLiteral("cboCurrency"));
    txtRemark = makeLineEdit(fraHeader, QStringLiteral("txtRemark"), 200);
    txtPaymentType = makeLineEdit(fraHeader, QStringLiteral("txtPaymentType"));
    const QString inclusive = QStringLiteral("Inclusive of GST Amount");
    txtPaymentReference = makeLineEdit(fraHeader, QStringLiteral("txtPaymentReference"));
    txtGSTamount = makeLineEdit(fraHeader, QStringLiteral("txtGSTamount"));
    txtAmountPayable = makeLineEdit(fraHeader, QStringLiteral("txtAmountPayable"), 0, inclusive);
    txtAmountPaid = makeLineEdit(fraHeader, QStringLiteral("txtAmountPaid"));
    takeNumbersOnly(txtAmountPaid);
    txtPayableTotal = makeLineEdit(fraHeader, QStringLiteral("txtPayableTotal"), 0, inclusive);
    takeNumbersOnly(txtPayableTotal);
    // These boxes are filled from the database only: the payment type through the header binding,
    // the others by showTotals. None of them is sent by SavePayable.
    for (QLineEdit *box : {txtPaymentType, txtPaymentReference, txtGSTamount, txtAmountPayable, txtAmountPaid,
                           txtPayableTotal})
        makeReadOnly(box);
    cmdPost = makeButton(fraHeader, QStringLiteral("cmdPost"), QStringLiteral("Post Payable"));
    cmdReverse = makeButton(fraHeader, QStringLiteral("cmdReverse"), QStringLiteral("Reverse Release"));
    cmdPayment = makeButton(fraHeader, QStringLiteral("cmdPayment"), QStringLiteral("Post Payment"));
    auto *header = new QGridLayout(fraHeader);
    addField(header, 0, 0, QStringLiteral("Creditor"), cboCreditor);
    addField(header, 0, 1, QString(), txtCreditorName, 2);
    addField(header, 1, 0, QStringLiteral("Address"), txtStreet, 3);
    addField(header, 2, 0, QString(), txtBuilding, 3);
    addField(header, 3, 0, QString(), txtStreet3, 3);
    addField(header, 4, 0, QString(), txtTown);
    addField(header, 4, 1, QStringLiteral("State"), cboState);
    addField(header, 4, 2, QStringLiteral("Country"), cboCountry);
    addField(header, 5, 0, QStringLiteral("Postal code"), txtPostCode);
    addField(header, 5, 1, QStringLiteral("Telephone"), txtPhone);
    addField(header, 5, 2, QStringLiteral("Fax"), txtFax);
    addField(header, 6, 0, QStringLiteral("Contact Person"), txtContact);
    addField(header, 6, 1, QStringLiteral("Payment Term"), cboPaymentTerm);
    addField(header, 6, 2, QStringLiteral("Currency"), cboCurrency);
    addField(header, 7, 0, QStringLiteral("Remarks"), txtRemark, 3);
    addField(header, 8, 0, QStringLiteral("Payment Reference"), txtPaymentReference);
    addField(header, 8, 1, QStringLiteral("Payment Type"), txtPaymentType);
    addField(header, 8, 2, QStringLiteral("GST Total"), txtGSTamount);
    addField(header, 9, 0, QStringLiteral("Amount Payable"), txtAmountPayable);
    addField(header, 9, 1, QStringLiteral("Amount Paid"), txtAmountPaid);
    addField(header, 9, 2, QStringLiteral("Total Payable"), txtPayableTotal);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cmdPost);
    buttons->addWidget(cmdReverse);
    buttons->addWidget(cmdPayment);
    header->addLayout(buttons, 10, 0, 1, 6);

    m_lines = new PayableLinesPage(this);
    m_lock.showsLinesIn(m_lines->frame(), m_lines->lineKey(), [this] { m_lines->lineShownAsStored(); });
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(tabOption);
    layout->addWidget(fraCompany);
    layout->addWidget(fraHeader, 1);
    layout->addWidget(m_lines->frame(), 1);

    // Each box is tied to a column name of the header read. The binding gives load, clear, restore
    // and the stored text used to weigh changes. The date and the totals are not bound, so
    // GetPayable, headerEntries and showTotals handle them by hand.
    m_header.bind(cboCreditor, kCreditorColumn)
        .bind(txtDocRef, QStringLiteral("document_ref"))
        .bind(txtStatus, QStringLiteral("Status"))
        .bind(txtCreditorName, QStringLiteral("creditor_name"))
        .bind(txtStreet, QStringLiteral("Street"))
        .bind(txtBuilding, QStringLiteral("Building"))
        .bind(txtStreet3, QStringLiteral("Street3"))
        .bind(txtTown, QStringLiteral("Town"))
        .bind(cboState, QStringLiteral("State"))
        .bind(cboCountry, QStringLiteral("Country"))
        .bind(txtPostCode, QStringLiteral("post_code"))
        .bind(txtPhone, QStringLiteral("Phone"))
        .bind(txtFax, QStringLiteral("fax"))
        .bind(txtContact, QStringLiteral("contact_person"))
        .bind(cboPaymentTerm, QStringLiteral("payment_term"))
        .bind(cboCurrency, QStringLiteral("Currency"))
        .bind(txtPaymentType, QStringLiteral("payment_type"))
        .bind(txtRemark, QStringLiteral("Remark"));

    cboCompany->onDropDown = [this] {
        QString search = cboCompany->currentText();
        Select_Company(cboCompany, search);
    };
    cboAPreference->onDropDown = [this] { cboAPreference_DropDown(); };
    // The document's key: cboCompany and cboAPreference (Clear puts the cursor in the first empty one).
    markKeyBox(cboCompany);
    // A company typed is one of the list: an unknown one is said and kept.
    takeTypedCode(cboCompany, QStringLiteral("Company"));
    loadTypedKey(cboAPreference, [this] { cmdGet(); });
    cboCreditor->onDropDown = [this] { cboCreditor_DropDown(); };
    cboCountry->onDropDown = [this] { Select_Parameter(QStringLiteral("COUNTRY"), cboCountry); };
    // The country on the screen is passed along with the state, so the country should be chosen
    // first.
    cboState->onDropDown = [this] {
        Popup_Select_Row(QStringLiteral("COUNTRY_STATE"), cboState, {cboCountry->currentText(), cboState->currentText()});
    };
    cboPaymentTerm->onDropDown = [this] { Select_Parameter(QStringLiteral("PAY-TERM"), cboPaymentTerm); };
    // A currency chosen or typed on a payable with lines is refused at once.
    // A currency not chosen (the list closed, a typed one not found) is not
    // weighed against the payable's lines.
    cboCurrency->onDropDown = [this] {
        if (Select_Parameter(QStringLiteral("CURRENCY"), cboCurrency))
            currencyKept();
    };
    // An editable combo has a line edit, a plain one returns null; only a box that can be typed in
    // needs the check on leaving it.
    if (cboCurrency->lineEdit())
        connect(cboCurrency->lineEdit(), &QLineEdit::editingFinished, this, [this] { currencyKept(); });
    // Connected after all the frames exist, because the handler shows and hides them and reads the
    // payable.
    connect(tabOption, &QTabBar::currentChanged, this, [this] { tabOption_Click(); });
    connect(cmdPost, &QPushButton::clicked, this, [this] { cmdPost_Click(); });
    connect(cmdReverse, &QPushButton::clicked, this, [this] { cmdReverse_Click(); });
    connect(cmdPayment, &QPushButton::clicked, this, [this] { cmdPayment_Click(); });
}

// The order matters: the grid is set up before anything counts or clears its lines, and
// tabOption_Click sets m_tabKey before cmdClear tests it. The company is defaulted last; cmdClear
// leaves that box alone anyway.
void frmK7VPayableEntry::Form_Load()
{
    m_lines->setupGrid();
    cmdReverse->setVisible(Current_Login()->AccessLvl >= 40);
    tabOption_Click();
    cmdClear();
    Default_Current_Company(cboCompany);
}

QString frmK7VPayableEntry::company() const
{
    return cboCompany->currentText().trimmed();
}

QString frmK7VPayableEntry::apReference() const
{
    return cboAPreference->currentText().trimmed();
}

QString frmK7VPayableEntry::status() const
{
    return txtStatus->text();
}

// Choosing the tab that is already current sends no signal, so the page is then laid out by a
// direct call. A key that matches no tab gives a negative index and just lays out the current tab
// again.
void frmK7VPayableEntry::chooseTab(const QString &key)
{
    const int index = tabIndexOfKey(tabOption, key);
    if (index >= 0 && index != tabOption->currentIndex())
        tabOption->setCurrentIndex(index);
    else
        tabOption_Click();
}

// Lays out the page of the current tab. Coming to the header reads the payable again; going to the
// lines needs a reference, since lines belong to a payable.
void frmK7VPayableEntry::tabOption_Click()
{
    m_tabKey = currentTabKey(tabOption);
    if (m_tabKey == u"HEADER") {
        GetPayable();
    } else if (apReference().isEmpty()) {
        titledBox(QStringLiteral("Please specify valid Account Payable Reference"), Msg::Information);
        // Going back to the header changes the tab, which runs this method again from the signal.
        // That inner run lays out the page, so the outer one stops here.
        chooseTab(QStringLiteral("HEADER"));
        return;
    }
    const bool header = m_tabKey == u"HEADER";
    // The company and reference are greyed on the Details tab, so the key cannot change under the
    // lines on show.
    fraCompany->setEnabled(header);
    fraHeader->setVisible(header);
    m_lines->frame()->setVisible(!header);
    SetPayableButtons();
}

// On the header this empties the whole payable, lines included; on the Details tab only the line
// in entry. The company stays in both cases.
void frmK7VPayableEntry::cmdClear()
{
    if (m_tabKey == u"HEADER") {
        m_header.clear();
        // Set after the header is cleared, because the status box is one of the bound boxes and
        // would be emptied again.
        txtStatus->setText(kDataEntry);
        dtpAPdate->setDate(QDate::currentDate());
        emptyCombo(cboAPreference);
        emptyCombo(cboCreditor);
        // Country, payment term and currency stay as a preset for the next payable.
        for (QLineEdit *box : {txtPaymentReference, txtGSTamount, txtAmountPayable, txtPayableTotal, txtAmountPaid})
            box->clear();
        m_lines->setGrandTotal(QString());
        m_lines->clearGrid();
        // Comes after the reference and the grid are emptied: with no reference Lock_Refused lifts
        // the locks, and with no lines Post Payable goes grey.
        SetPayableButtons();
        // The blank header becomes the new snapshot, so closing straight after Clear finds no
        // unsaved header entries.
        markHeaderSaved();
    }
    m_lines->ClearPayableLine();
}

// Passing the word "Payable" makes GetPayable report a missing company or an unknown reference.
// The calls without it are re-reads that stay quiet about a missing company.
void frmK7VPayableEntry::cmdGet()
{
    if (!apReference().isEmpty())
        GetPayable(QStringLiteral("Payable"));
}

// A lock alone does not stop a save: on a released payable the header's texts may still be saved.
// Only a fully locked header, or the lines of any locked payable, end here.
void frmK7VPayableEntry::cmdSave()
{
    // Save is greyed: what it would send is refused.
    if (m_lock.locked() && (m_headerLocked || m_tabKey != u"HEADER"))
        return;
    if (m_tabKey != u"HEADER") {
        m_lines->SavePayableLine();
        return;
    }
    SavePayable();
    // Reads back what was stored, under the reference SavePayable has just put in the box. A new
    // payable that was refused still has no reference, so GetPayable returns at once and the typed
    // entries stay.
    GetPayable();
    SetPayableButtons();
}

void frmK7VPayableEntry::cmdDelete()
{
    if (m_lock.locked())
        return; // a payable past DATA ENTRY, its lines too, is deleted by none
    if (m_tabKey != u"HEADER")
        m_lines->DeletePayableLine();
    else
        DeletePayable();
}

void frmK7VPayableEntry::cmdHelp()
{
    Show_Help(QStringLiteral("3PL SERVICE BILLING"), this);
}

void frmK7VPayableEntry::cboAPreference_DropDown()
{
    Popup_Select_Row(QStringLiteral("ACCOUNT PAYABLE"), cboAPreference,
                     {company(), cboAPreference->currentText(), cboCreditor->currentText(), kDataEntry});
    // Runs whether or not a row was picked; with an empty reference cmdGet does nothing.
    cmdGet();
}

void frmK7VPayableEntry::cboCreditor_DropDown()
{
    Popup_Select_Row(QStringLiteral("COMPANYTRADE"), cboCreditor,
                     {company(), cboCreditor->currentText(), QStringLiteral("AP")});
    // Weighed before the address is fetched, otherwise the boxes would be filled with the details
    // of a creditor that has just been refused.
    if (!creditorChangeAllowed())
        return;
    EntityAddressTargets targets;
    targets.name = txtCreditorName;
    targets.street = txtStreet;
    targets.building = txtBuilding;
    targets.street3 = txtStreet3;
    targets.town = txtTown;
    targets.state = cboState;
    targets.country = cboCountry;
    targets.postCode = txtPostCode;
    targets.phone = txtPhone;
    targets.fax = txtFax;
    targets.contactPerson = txtContact;
    targets.paymentTerm = cboPaymentTerm;
    // A payable with lines keeps its currency whoever the creditor is.
    targets.currency = hasLines() ? nullptr : cboCurrency;
    Get_Entity_Address(cboCreditor->currentText(), targets);
}

// Compares the creditor on the screen with the one last read or saved, not with the status box.
// For a WAITING payable stored with C100, "c100 " passes, since blanks and case are ignored, while
// C200 is put back and refused. A new payable, or one still in DATA ENTRY, takes any creditor.
bool frmK7VPayableEntry::creditorChangeAllowed()
{
    // A released payable keeps its creditor: another one is refused here,
    // with the database's words, and the stored one shown again with what
    // choosing it filled in.
    const QString stored = m_header.storedText(kCreditorColumn).trimmed();
    const QString storedStatus = m_header.storedText(QStringLiteral("Status")).trimmed();
    if (apReference().isEmpty() || stored.isEmpty() || storedStatus.isEmpty() || storedStatus == kDataEntry
        || cboCreditor->currentText().trimmed().compare(stored, Qt::CaseInsensitive) == 0)
        return true;
    Restore_Creditor();
    Show_Message(kReleasedRefusal, {}, Msg::Critical);
    return false;
}

// Puts back every column that choosing a creditor overwrites, not just the code, so the address,
// terms and currency of the refused creditor do not stay beside the stored one. A new target in
// cboCreditor_DropDown needs its column in kFromCreditor too.
void frmK7VPayableEntry::Restore_Creditor()
{
    for (const QString &column : kFromCreditor)
        m_header.restore(column);
    setOnlyItem(cboCreditor, m_header.storedText(kCreditorColumn));
}

// Loads the payable named by the company and reference boxes and refreshes everything that hangs
// on it. What names the document in messages; left blank, a missing company is passed over in
// silence.
void frmK7VPayableEntry::GetPayable(const QString &what)
{
    if (apReference().isEmpty())
        return;
    // A payable is kept under its company: without one a user who typed a
    // reference is told so, never left with one that silently loads nothing.
    if (company().isEmpty()) {
        if (!what.isEmpty())
            refuseAt(cboCompany, QStringLiteral("Please specify Company"), {}, Msg::Critical);
        return;
    }
    const std::optional<ResultSet> rows = ExecuteSQL(Procedure_Call_Text(QStringLiteral("acc_ap_master_get"))
                                                         .arg(company(), C)
                                                         .arg(apReference(), C));
    // Nothing found: nothing of another payable stays on the screen (and a
    // reference the user gave is said to be unknown).
    if (!documentFound(rows, cboAPreference, what, [this] {
            const QString tab = m_tabKey;
            // cmdClear empties the header only while m_tabKey says HEADER. The key is switched for
            // the call and then put back, so a payable not found from the Details tab is cleared
            // completely as well.
            m_tabKey = QStringLiteral("HEADER");
            cmdClear();
            m_tabKey = tab;
        }))
        return;
    m_header.load(*rows);
    // The date box is not among the bound boxes, so it is filled here.
    dtpAPdate->setDate(rows->value(0, u"ap_date").toDate());
    setOnlyItem(cboCreditor, rows->text(0, u"creditor"));
    m_lines->GetPayableLines();
    // Needs both the status from the header and the line count from the grid, so it follows both
    // reads.
    SetPayableButtons();
    // Taken last, when the bound boxes and the date hold the stored values; an earlier snapshot
    // would make the loaded payable look changed on closing.
    markHeaderSaved();
}

// Answers from the grid when it can and otherwise reads the lines again, so a call may refill the
// grid.
bool frmK7VPayableEntry::hasLines()
{
    // Lines saved from another window or station since the payable was read
    // count too: the database is asked again when none are on show.
    if (m_lines->lineCount() > 0)
        return true;
    // An empty stored creditor means no payable has been read, so there is nothing to ask the
    // database for.
    if (apReference().isEmpty() || m_header.storedText(kCreditorColumn).trimmed().isEmpty())
        return false;
    m_lines->GetPayableLines();
    return m_lines->lineCount() > 0;
}

bool frmK7VPayableEntry::currencyKept()
{
    // A payable with lines keeps its currency: another one is refused at
    // once, with the database's words, and the stored one shown again.
    const QString column = QStringLiteral("Currency");
    // An unchanged currency ends here, before hasLines may cost a database read. With USD stored,
    // "usd" passes, while EUR goes on to be weighed against the lines. Without a reference the
    // payable is new and its currency is free.
    if (apReference().isEmpty()
        || m_header.text(column).trimmed().compare(m_header.storedText(column).trimmed(), Qt::CaseInsensitive) == 0)
        return true;
    return currencyChangeAllowed(m_header, column, hasLines(), QStringLiteral("payable ") + apReference());
}

// Gives the header as a map of texts for comparing. The date is added by hand in ISO form, as it
// is not bound; without it a changed date would not count as unsaved.
QMap<QString, QString> frmK7VPayableEntry::headerEntries() const
{
    QMap<QString, QString> entries = m_header.values();
    entries.insert(QStringLiteral("ap_date"), dtpAPdate->date().toString(Qt::ISODate));
    return entries;
}

// Must follow each clear, load and successful save. Form_QueryUnload compares values with this
// snapshot, so a text changed and then typed back is not seen as a change.
void frmK7VPayableEntry::markHeaderSaved()
{
    m_savedHeader = headerEntries();
}

bool frmK7VPayableEntry::Form_QueryUnload()
{
    // Closing (Return - F12, or the window's close) asks only when the
    // header or the line in entry holds entries not yet saved.
    return mayLoseChanges(headerEntries() != m_savedHeader || m_lines->lineUnsaved(), Losing::Closed);
}

// Runs the checks that can refuse on the spot, then sends the whole header. A blank reference is
// sent for a new payable, and the answer brings the one assigned.
void frmK7VPayableEntry::SavePayable()
{
    // A closed payable is refused below level 50: a user at 40 stops here, one at 50 goes on.
    if (Current_Login()->AccessLvl < 50 && status() == kClosed) {
        titledBox(kProcessed, Msg::Information);
        return;
    }
    if (!creditorChangeAllowed())
        return;
    if (!currencyKept())
        return;
    Result_Protocol answer;
    // The arguments are positional. The third address line, state and currency come after the
    // user, so a box added to the screen must be placed by the procedure's order, not by its place
    // on the form.
    Run_Procedure(Procedure_Call_Text(QStringLiteral("acc_ap_master_update"))
                      .arg(company(), C)
                      .arg(apReference(), C)
                      .arg(txtDocRef->text(), C)
                      .arg(QStringLiteral("AP TYPE"), C)
                      .arg(dtpAPdate->date(), DATE)
                      .arg(cboCreditor->currentText(), C)
                      .arg(txtCreditorName->text(), C)
                      .arg(txtStreet->text(), C)
                      .arg(txtBuilding->text(), C)
                      .arg(txtTown->text(), C)
                      .arg(cboCountry->currentText(), C)
                      .arg(txtPostCode->text(), C)
                      .arg(txtPhone->text(), C)
                      .arg(txtFax->text(), C)
                      .arg(txtContact->text(), C)
                      .arg(cboPaymentTerm->currentText(), C)
                      .arg(txtRemark->text(), C)
                      .arg(signedOnUserId(), C)
                      .arg(txtStreet3->text(), C)
                      .arg(cboState->currentText(), C)
                      .arg(cboCurrency->currentText(), C),
                  false, &answer); // the payable saved is said ("Payable AP00000001 saved.")
    if (answer.done()) {
        // The reference in the answer replaces the box's content, so a newly assigned one is there
        // for the read that follows in cmdSave.
        setOnlyItem(cboAPreference, answer.text(u"ap_reference"));
        txtStatus->setText(answer.text(u"Status"));
        // The status is set first, so it is stored along with the rest; creditorChangeAllowed
        // later judges by the stored creditor and status.
        m_header.markStored();
        markHeaderSaved();
    } else if (answer.answered && answer.SQLstatus < 0 && answer.sqlmsg == kReleasedRefusal) {
        // Released meanwhile: its creditor and currency are the stored ones.
        Restore_Creditor();
    } else {
        // Any other outcome is passed on with its answer, so that a currency the database refused
        // can be put back.
        restoreRefusedCurrency(m_header, QStringLiteral("Currency"), answer);
    }
}

// Closed payables are refused here at every access level, unlike in SavePayable. Without a
// reference nothing has been stored, so there is nothing to delete.
void frmK7VPayableEntry::DeletePayable()
{
    if (status() == kClosed) {
        titledBox(kProcessed, Msg::Information);
        return;
    }
    if (apReference().isEmpty())
        return;
    Result_Protocol answer;
    Run_Procedure(Procedure_Call_Text(QStringLiteral("acc_ap_master_delete"))
                      .arg(company(), C)
                      .arg(apReference(), C)
                      .arg(signedOnUserId(), C),
                  true, &answer);
    if (!answer.done())
        return;
    titledBox(answer.sqlmsg, Msg::Information);
    // cmdDelete comes here on the Header tab, so this clears the whole payable and not just the
    // line in entry.
    cmdClear();
}

// Call it after any change of status, reference or line count. With DATA ENTRY and no lines all
// three buttons are grey; with three lines Post Payable opens; at WAITING it closes, and Reverse
// Release and Post Payment open instead.
void frmK7VPayableEntry::SetPayableButtons()
{
    cmdPost->setEnabled(m_lines->lineCount() > 0 && status() == kDataEntry);
    cmdReverse->setEnabled(status() == kWaiting);
    cmdPayment->setEnabled(status() == kWaiting && !apReference().isEmpty());
    // Runs after the buttons are set, so the lock of a closed payable is laid over the state
    // chosen above.
    Lock_Refused();
}

// Sorts the payable into three cases: closed for this user, past DATA ENTRY, or open. The toolbar
// letters follow the same cases, so what cmdSave and cmdDelete would turn away is not offered.
void frmK7VPayableEntry::Lock_Refused()
{
    const QString shown = status().trimmed();
    const bool loaded = !apReference().isEmpty() && !shown.isEmpty();
    const bool header = m_tabKey == u"HEADER";
    // At level 50 or above a closed payable is not locked here; it falls into the next case and is
    // treated like a released one, with its header texts still open to Save. cmdSave reads this
    // flag as well.
    m_headerLocked = loaded && shown == kClosed && Current_Login()->AccessLvl < 50;
    if (m_headerLocked) {
        m_lock.lock({txtDocRef, dtpAPdate, fraHeader, m_lines->frame()}, {cmdPost, cmdReverse, cmdPayment});
        offerToolbarLetters(*this, QStringLiteral("CGVP"));
    } else if (loaded && shown != kDataEntry) {
        // Released: the header's texts still take changes (Save on the header), never its lines.
        m_lock.lock({cboCreditor, cboCurrency, m_lines->frame()});
        offerToolbarLetters(*this, header ? QStringLiteral("CGVPS") : QStringLiteral("CGVP"));
    } else {
        // Reached by a payable in DATA ENTRY and by a screen with no reference or status, so a
        // lock left from the payable shown before is lifted.
        m_lock.unlock();
        offerToolbarLetters(*this, QStringLiteral("CDGVPS"));
    }
}

QString frmK7VPayableEntry::currency() const
{
    return cboCurrency->currentText().trimmed();
}

// Shows the totals from the first row; a null pointer blanks them all. A value that is not a
// number gives an empty box, not a zero.
void frmK7VPayableEntry::showTotals(const ResultSet *rows)
{
    const auto total = [&](QStringView column) {
        const std::optional<Decimal> value = rows ? Decimal::fromValue(rows->value(0, column)) : std::nullopt;
        return value ? moneyText(*value, currency()) : QString();
    };
    txtPaymentReference->setText(rows ? rows->text(0, u"payment_reference") : QString());
    txtGSTamount->setText(total(u"gst_total"));
    txtAmountPayable->setText(total(u"net_payable"));
    txtAmountPaid->setText(total(u"amount_paid"));
    txtPayableTotal->setText(total(u"total_payable"));
    // Passed on after the box is filled, so the lines page shows the same text as the header.
    m_lines->setGrandTotal(txtPayableTotal->text());
}

void frmK7VPayableEntry::cmdPost_Click()
{
    // Posting releases the payable to the ledger: asked first, as the notes ask.
    if (apReference().isEmpty()
        || askBox(Translate(QStringLiteral("Post Account Payable?")), Msg::YesNo) != Msg::Yes)
        return;
    Result_Protocol answer;
    Run_Procedure(Procedure_Call_Text(QStringLiteral("acc_account_payable_release"))
                      .arg(company(), C)
                      .arg(apReference(), C)
                      .arg(signedOnUserId(), C),
                  true, &answer);
    // Read again whatever the answer was: after a release the new status closes Post Payable and
    // locks the lines, and after a refusal the stored state is shown.
    GetPayable();
}

void frmK7VPayableEntry::cmdReverse_Click()
{
    Result_Protocol answer;
    Run_Procedure(Procedure_Call_Text(QStringLiteral("acc_account_payable_release_reverse"))
                      .arg(company(), C)
                      .arg(apReference(), C)
                      .arg(signedOnUserId(), C),
                  true, &answer);
    // The payable is read before the answer is shown, so the buttons and locks already match the
    // new status when the message appears.
    GetPayable();
    if (answer.done())
        answer.show();
}

// Hands the payable to the payment dialog and learns from the amount paid, read again afterwards,
// whether a payment was made.
void frmK7VPayableEntry::cmdPayment_Click()
{
    // The payment is to the payable's own creditor, never to one typed over it.
    if (!creditorChangeAllowed())
        return;
    // The payable's total as a number, not as shown.
    const QString total = numberShown(numberText(txtPayableTotal->text()).value_or(QString()));
    // The cheque offered is what is still outstanding: after a part payment
    // the rest, not the whole total (which the posting would refuse).
    const Decimal paid = To_Decimal(txtAmountPaid->text());
    const Decimal rest = To_Decimal(txtPayableTotal->text()) - paid;
    // With a total of 1000 and 400 paid, 600 is offered. With nothing paid, or nothing left to
    // pay, the full total is offered. The dialog gets the full total as ref_amount in each case.
    const QString offered = paid > Decimal() && rest > Decimal() ? rest.shown() : total;
    exchangeWithDialog(QStringLiteral("frmPayment"),
                       {{QStringLiteral("company"), company()},
                        {QStringLiteral("payment_ref"), txtPaymentReference->text()},
                        {QStringLiteral("pay_code"), cboCreditor->currentText()},
                        {QStringLiteral("pay_name"), txtCreditorName->text()},
                        {QStringLiteral("mode"), QStringLiteral("WITHDRAWAL")},
                        {QStringLiteral("check_amount"), offered},
                        {QStringLiteral("currency"), cboCurrency->currentText()},
                        {QStringLiteral("ref"), apReference()},
                        {QStringLiteral("ref_amount"), total},
                        {QStringLiteral("check_number"), txtDocRef->text()},
                        {QStringLiteral("check_date"), dtpAPdate->date().toString(Qt::ISODate)}});
    // A payment made puts the cursor on the payable's reference, where the
    // next one is typed; a dialog closed without paying leaves it on "Post Payment".
    const QString paidBefore = txtAmountPaid->text();
    // The amount paid was noted just before this read, which may replace it; a different text
    // afterwards means a payment was recorded.
    GetPayable();
    if (txtAmountPaid->text() != paidBefore)
        Set_Focus_Safe(cboAPreference);
}

} // namespace wms

#include "moc_frmK7VPayableEntry.cpp"
