/*
 * Runs the header half of the returns memo screen: it builds the boxes, reads a memo by client and
 * number, and sends save, delete, release, close and print to the database or the report. cmdGet
 * is the way in for a stored memo: it fills the boxes bound in m_memo, sets the status label,
 * reloads the line grid and ends with lockMemoShown. That label is shared state, since the lock,
 * the release check and the customer lookup all decide by its text. Save, release and close write
 * the status from the answer into it before locking again. Current_Page, set by tabPage_Click,
 * decides whether the toolbar's Save, Delete and Clear act on the memo or on a line.
 */
#include "inbound/frmMRA.h"
#include "core/UnsavedEdits.h"
#include "core/ControlState.h"
#include "core/LookupCombo.h"

#include "core/DateBoxes.h"
#include "core/DocumentFind.h"
#include "core/Executor.h"
#include "core/FlexGrid.h"
#include "core/Messages.h"
#include "core/ScreenFramework.h"
#include "core/ScreenKit.h"
#include "core/ScreenRegistry.h"
#include "core/Session.h"
#include "core/SqlValue.h"
#include "core/WaitCursor.h"
#include "core/ControlEvents.h"
#include "output/DocumentPrint.h"
#include "output/ReportClass.h"
#include "pickers/GridLayout.h"
#include "pickers/ListHelpers.h"
#include "pickers/Lookup.h"
#include "pickers/MasterCombos.h"

#include <QPointer>
#include <QDate>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabBar>
#include <QVBoxLayout>

namespace wms {

WMS_REGISTER_FORM(frmMRA);

namespace {
using TypeCode::C;

// Compared as text with lblStatus. The customer and release steps compare it exactly, while
// lockMemoShown trims and upper-cases the label first, so this constant has to stay in capitals.
const QString kMraDataEntry = QStringLiteral("DATA ENTRY");

// Selects a code in a combo, adding it to the list first when it is not there.
void selectAdding(QComboBox *combo, const QString &code)
{
    // The second search, after the add, selects the new entry: addItem alone does not move the
    // selection of a list that already has entries.
    if (!Find_In_List(code, combo)) {
        combo->addItem(code);
        Find_In_List(code, combo);
    }
}
} // namespace

// Builds, binds, lays out and wires the controls, in that order. The control pointers have no
// initial value in the class, so each box must be made before a binding, layout, lock or lambda
// that runs here uses it.
frmMRA::frmMRA(QWidget *parent)
    : Screen(parent)
{
    setObjectName(QStringLiteral("frmMRA"));
    setWindowTitle(QStringLiteral("Material Returns Advice"));
    // The full set of letters, which lockMemoShown offers again for an unlocked memo. A change
    // here belongs there too, or the toolbar would differ after the first lock or clear.
    setToolbarLetters(QStringLiteral("CDGVPS"));
    setCaptionFromStatusBar(true);

    fraClient = makeNamed<QGroupBox>(this, QStringLiteral("fraClient"));
    cboClient = makeCombo(fraClient, QStringLiteral("cboClient"), true, QStringLiteral("Client Code"));
    upperCaseTyping(cboClient);
    cboMRAref = makeCombo(fraClient, QStringLiteral("cboMRAref"), true, QStringLiteral("Collection Instruction Number"));
    upperCaseTyping(cboMRAref);
    cboCustomer = makeCombo(fraClient, QStringLiteral("cboCustomer"), true, QStringLiteral("Customer Code"));
    upperCaseTyping(cboCustomer);
    cboDeliveryNote = makeCombo(fraClient, QStringLiteral("cboDeliveryNote"));
    upperCaseTyping(cboDeliveryNote);
    lblStatus = makeLabel(fraClient, kMraDataEntry, QStringLiteral("lblStatus"));
    lblDateEntry = makeLabel(fraClient, shortDateText(QDate::currentDate()), QStringLiteral("lblDateEntry"));
    // Three to a row, so that the advice fits a 1024x768 screen.
    auto *keys = new QGridLayout(fraClient);
    addField(keys, 0, 0, QStringLiteral("Client"), cboClient);
    addField(keys, 0, 1, QStringLiteral("MRA Reference"), cboMRAref);
    addField(keys, 0, 2, QStringLiteral("Customer"), cboCustomer);
    addField(keys, 1, 0, QStringLiteral("Delivery Note"), cboDeliveryNote);
    addField(keys, 1, 1, QStringLiteral("Date"), lblDateEntry);
    addField(keys, 1, 2, QStringLiteral("Status"), lblStatus);

    cmdRelease = makeNamed<QPushButton>(this, QStringLiteral("cmdRelease"));
    cmdRelease->setText(QStringLiteral("Authorise for Returns"));
    tabPage = makeNamed<QTabBar>(this, QStringLiteral("tabPage"));
    tabPage->addTab(QStringLiteral("Header"));
    // The tab data, not the caption, names the page. tabPage_Click upper-cases it, so "detail"
    // below becomes DETAIL, the word the page tests use.
    tabPage->setTabData(0, QStringLiteral("HEADER"));
    tabPage->addTab(QStringLiteral("Details"));
    tabPage->setTabData(1, QStringLiteral("detail"));

    fraHeader = makeNamed<QGroupBox>(this, QStringLiteral("fraHeader"));
    fraHeader->setTitle(QStringLiteral("Collection Authorisation"));
    cboDlvr_Code = makeCombo(fraHeader, QStringLiteral("cboDlvr_Code"));
    txtDlvr_to = makeLineEdit(fraHeader, QStringLiteral("txtDlvr_to"), 50, QStringLiteral("Person / Company to deliver to"));
    txtDlvr_Street = makeLineEdit(fraHeader, QStringLiteral("txtDlvr_Street"), 50, QStringLiteral("House # / Block # / Street "));
    txtDlvr_Bldg = makeLineEdit(fraHeader, QStringLiteral("txtDlvr_Bldg"), 50, QStringLiteral("Building / Unit #"));
    txtDlvr_Street3 = makeLineEdit(fraHeader, QStringLiteral("txtDlvr_Street3"), 50, QStringLiteral("Building / Unit #"));
    txtDlvr_Town = makeLineEdit(fraHeader, QStringLiteral("txtDlvr_Town"), 50, QStringLiteral("Town / City"));
    txtDlvr_State = makeLineEdit(fraHeader, QStringLiteral("txtDlvr_State"), 50);
    txtDlvr_Country = makeLineEdit(fraHeader, QStringLiteral("txtDlvr_Country"), 50);
    txtDlvr_PostCode = makeLineEdit(fraHeader, QStringLiteral("txtDlvr_PostCode"), 20, QStringLiteral("Postal / Zip Code"));
    txtContact = makeLineEdit(fraHeader, QStringLiteral("txtContact"), 50, QStringLiteral("Name of Person to Contact"));
    txtPhone = makeLineEdit(fraHeader, QStringLiteral("txtPhone"), 0, QStringLiteral("Contact Number"));
    txtInstruction = makeNamed<QPlainTextEdit>(fraHeader, QStringLiteral("txtInstruction"));
    limitTextLength(txtInstruction, 1800);
    cboCustName = makeCombo(fraHeader, QStringLiteral("cboCustName"));
    cmdClose = makeNamed<QPushButton>(fraHeader, QStringLiteral("cmdClose"));
    cmdClose->setText(QStringLiteral("Close "));
    auto *h = new QGridLayout(fraHeader);
    addField(h, 0, 0, QStringLiteral("Customer Name"), cboCustName, 2);
    addField(h, 1, 0, QStringLiteral("Delivery Code"), cboDlvr_Code);
    addField(h, 1, 1, QStringLiteral("Address"), txtDlvr_to);
    addField(h, 2, 0, QString(), txtDlvr_Street);
    addField(h, 2, 1, QString(), txtDlvr_Bldg);
    addField(h, 3, 0, QString(), txtDlvr_Street3);
    addField(h, 3, 1, QString(), txtDlvr_Town);
    addField(h, 4, 0, QStringLiteral("State"), txtDlvr_State);
    addField(h, 4, 1, QStringLiteral("Country"), txtDlvr_Country);
    addField(h, 5, 0, QStringLiteral("Postal Code"), txtDlvr_PostCode);
    addField(h, 5, 1, QStringLiteral("Contact"), txtContact);
    addField(h, 6, 0, QStringLiteral("Telephone"), txtPhone);
    addField(h, 7, 0, QStringLiteral("Instruction"), txtInstruction, 2);
    h->addWidget(cmdClose, 8, 1, Qt::AlignRight);
    // Each name is both the column read from mra_master_get and the key by which Save_MRA_Header
    // and Load_Customer_Info reach the box, so a renamed key has to change in all of them. The
    // delivery code is not bound: cmdGet, Clear_MRA_Header and Save_MRA_Header handle cboDlvr_Code
    // by themselves.
    m_memo
        .bind(cboCustomer, QStringLiteral("Customer"))
        .bind(cboCustName, QStringLiteral("customer_name"))
        .bind(txtDlvr_to, QStringLiteral("DELIVER_TO"))
        .bind(txtDlvr_Street, QStringLiteral("deliver_street"))
        .bind(txtDlvr_Bldg, QStringLiteral("deliver_building"))
        .bind(txtDlvr_Street3, QStringLiteral("deliver_street3"))
        .bind(txtDlvr_Town, QStringLiteral("deliver_town"))
        .bind(txtDlvr_State, QStringLiteral("deliver_state"))
        .bind(txtDlvr_Country, QStringLiteral("deliver_country"))
        .bind(txtDlvr_PostCode, QStringLiteral("deliver_postcode"))
        .bind(txtContact, QStringLiteral("contact_person"))
        .bind(txtPhone, QStringLiteral("Phone"))
        .bind(txtInstruction, QStringLiteral("instruction"))
        .bind(cboDeliveryNote, QStringLiteral("delivery_note"));

    // Has to come before the lock and the layout below, because it creates fraDetail and
    // txtLineNo, which both lines pass on.
    buildLinePage();
    m_lock.showsLinesIn(fraDetail, txtLineNo);

    auto *top = new QVBoxLayout(this);
    top->addWidget(fraClient);
    top->addWidget(cmdRelease, 0, Qt::AlignLeft);
    top->addWidget(tabPage);
    top->addWidget(fraHeader, 1);
    top->addWidget(fraDetail, 1);
    resize(920, 640);

    // editTextChanged also fires when code changes the text, so the flag means "changed since last
    // reset", not strictly "typed". Form_Load resets it after filling in the default client.
    connect(cboClient, &QComboBox::editTextChanged, this, [this] { m_clientTyped = true; });
    clientLookupBox(cboClient);
    cboClient->onDropDown = [this] {
        if (!m_clientTyped)
            cboClient->setEditText(QString());
        // Reset after the box is emptied, because emptying it fires editTextChanged and sets the
        // flag again. With a client standing untouched in the box the search text is therefore
        // empty; after typing AB it is AB.
        m_clientTyped = false;
        QString search = cboClient->currentText();
        Select_Client(cboClient, search, QStringLiteral("CODE"));
        Client_Chosen();
    };
    connect(cboClient, qOverload<int>(&QComboBox::activated), this, [this] { Client_Chosen(); });
    cboCustomer->onDropDown = [this] {
        Select_Customer(cboCustomer, client(), cboCustomer->currentText(), QStringLiteral("CODE"), cboCustName);
    };
    cboCustName->onDropDown = [this] {
        // The search goes by name but fills the code box as well. The address is then loaded here,
        // because the cursor was in the name box and the leaving step of cboCustomer does not run
        // for it.
        Select_Customer(cboCustomer, client(), cboCustName->currentText(), QStringLiteral("NAME"), cboCustName);
        if (!cboCustomer->currentText().trimmed().isEmpty())
            Load_Customer_Info();
    };
    // Its leaving steps say an unknown code in the screen's own words.
    checksItsOwnCode(cboCustomer);
    onFocusOut(cboCustomer, [this] { cboCustomer_LostFocus(); });
    cboMRAref->onDropDown = [this] {
        // The client, number, customer and status shown go to the popup. With a memo on screen the
        // number box is locked, and the leaving step is then run directly after the popup;
        // otherwise the reading is left to the step handed to loadTypedKey.
        Popup_Select_Row(QStringLiteral("MRA"), cboMRAref,
                         {cboClient->currentText(), cboMRAref->currentText(), cboCustomer->currentText(),
                          lblStatus->text()});
        if (isControlLocked(cboMRAref))
            cboMRAref_LostFocus();
    };
    // The document's key: cboClient and cboMRAref (Clear puts the cursor in the first empty one).
    markKeyBox(cboClient);
    loadTypedKey(cboMRAref, [this] { cboMRAref_LostFocus(); });
    cboDeliveryNote->onDropDown = [this] {
        Popup_Select_Row(QStringLiteral("DELIVERY ORDER"), cboDeliveryNote,
                         {cboClient->currentText(), cboDeliveryNote->currentText(), QString(), QString(),
                          cboCustomer->currentText()});
    };
    // Tab changes before the form is loaded are ignored; Form_Load calls tabPage_Click itself once
    // the grid and the client are ready.
    connect(tabPage, &QTabBar::currentChanged, this, [this] {
        if (isLoaded())
            tabPage_Click();
    });
    connect(cmdRelease, &QPushButton::clicked, this, [this] { cmdRelease_Click(); });
    connect(cmdClose, &QPushButton::clicked, this, [this] { cmdClose_Click(); });
}

// Client_Chosen runs here while Current_Page is still empty, which cmdClear treats as the header
// page, so the whole memo is cleared. A client already in the box is kept and Client_Chosen is not
// run for it. tabPage_Click comes afterwards to set Current_Page and show the matching frame.
void frmMRA::Form_Load()
{
    Setup_Gridbox(QStringLiteral("MRAUPDATE"), 1, Grid);
    lblDateEntry->setText(shortDateText(QDate::currentDate()));
    lblStatus->setText(kMraDataEntry);
    if (cboClient->currentText().trimmed().isEmpty()) {
        Default_Current_Client(cboClient);
        Client_Chosen();
    }
    m_clientTyped = false;
    tabPage_Click();
    cboGrade->setCurrentText(QStringLiteral("01"));
}

QString frmMRA::client() const
{
    return cboClient->currentText().trimmed();
}

// Not trimmed, unlike client(): the procedures receive the number as it stands in the box. Callers
// that test for an empty number trim it themselves.
QString frmMRA::reference() const
{
    return cboMRAref->currentText();
}

void frmMRA::cmdHelp()
{
    Show_Help(QStringLiteral("frmMRA"), this);
}

// Sets Current_Page first, because the toolbar actions read it, then shows one frame and hides the
// other.
void frmMRA::tabPage_Click()
{
    Current_Page = tabPage->tabData(tabPage->currentIndex()).toString().toUpper();
    if (Current_Page == u"DETAIL" && reference().trimmed().isEmpty()) {
        // Lines need a memo number, so without one the header tab is chosen again. That change
        // fires currentChanged and runs this method anew for HEADER, which is why this call
        // returns at once. Find_Tab's result is lowered by one because QTabBar counts its first
        // tab as 0.
        tabPage->setCurrentIndex(Find_Tab(QStringLiteral("HEADER"), tabPage) - 1);
        return;
    }
    const bool header = Current_Page == u"HEADER";
    fraHeader->setVisible(header);
    fraDetail->setVisible(!header);
    // The client and number can be changed on the header page only, so the lines shown cannot come
    // to stand under another memo's key.
    fraClient->setEnabled(header);
    // Release needs access level 40 or more: 39 leaves the button grey, and so does having no
    // login at all.
    cmdRelease->setEnabled(header && Current_Login() && Current_Login()->AccessLvl >= 40);
    // The lines above may have enabled the release button or the client frame again, so a locked
    // memo's locks are put back after them.
    if (m_lock.locked())
        lockMemoShown();
}

// A memo released or closed takes no change to its header or lines, no
// deletion and no second release (the database refuses them): its boxes are
// locked, Save and Delete greyed. A released memo may still be closed.
void frmMRA::lockMemoShown()
{
    // Three cases. An empty number, an empty status or DATA ENTRY unlocks; CLOSED locks everything
    // listed; any other status locks the same boxes but spares cmdClose. The exception must be
    // named because cmdClose sits inside fraHeader, which is locked as a whole.
    const QString status = lblStatus->text().trimmed().toUpper();
    if (!reference().trimmed().isEmpty() && !status.isEmpty() && status != kMraDataEntry) {
        if (status == u"CLOSED")
            m_lock.lock({cboCustomer, cboDeliveryNote, fraHeader, fraDetail, cmdRelease});
        else
            m_lock.lock({cboCustomer, cboDeliveryNote, fraHeader, fraDetail, cmdRelease}, {cmdClose});
        // The full set without D and S. cmdSave and cmdDelete test the lock as well, so they do
        // nothing if they are called in some other way.
        offerToolbarLetters(*this, QStringLiteral("CGVP"));
    } else {
        m_lock.unlock();
        offerToolbarLetters(*this, QStringLiteral("CDGVPS"));
    }
}

bool frmMRA::memoLocked() const
{
    return m_lock.locked();
}

// The memo shown belongs to the client before, so it is cleared before the new client's customers
// are listed. cmdClear leaves the client box alone, which is why client() can still be read after
// it.
void frmMRA::Client_Chosen()
{
    cmdClear();
    if (!client().isEmpty())
        Load_Customer_Combo(cboCustomer, client(), false);
}

// The line break keeps client and number apart, since it cannot be part of a one-line box's text.
// Without it client AB with number C1 and client ABC with number 1 would give the same key.
QString frmMRA::memoKey() const
{
    return cboClient->currentText().trimmed() + u'\n' + reference().trimmed();
}

// Tests run from lock to refused number to page. The refusal holds for the exact client and
// number: once either is changed, memoKey() differs from m_refusedMemo and the save goes ahead.
void frmMRA::cmdSave()
{
    if (m_lock.locked())
        return; // Save is greyed: the memo is released or closed
    // A number the user may not read is none a new memo may take.
    if (!m_refusedMemo.isEmpty() && m_refusedMemo == memoKey()) {
        refuseAt(cboMRAref, m_memoRefusal, reference().trimmed(), Msg::Critical);
        return;
    }
    if (Current_Page == u"DETAIL")
        Save_MRA_Line();
    else
        Save_MRA_Header();
}

// A number is required on either page, as both deletions send it as part of the key. The
// confirming question is asked by the method called, not here.
void frmMRA::cmdDelete()
{
    if (m_lock.locked())
        return;
    if (reference().trimmed().isEmpty())
        return;
    if (Current_Page == u"DETAIL")
        Delete_MRA_Line();
    else
        Delete_MRA();
}

// On the details page only the line boxes are emptied and the memo stays. On the header page the
// memo goes too, with the cursor back in the number box; an empty Current_Page, before the first
// tab click, counts as the header.
void frmMRA::cmdClear()
{
    if (Current_Page != u"DETAIL") {
        Clear_MRA_Header();
        Set_Focus_Safe(cboMRAref);
    }
    Clear_MRA_Line();
}

// Three outcomes are kept apart. A row fills the boxes, no row clears them and names the number,
// and a failed call (null rows) leaves the boxes as they are. The question about unsaved edits
// comes before any member or box is changed, so answering No leaves the earlier state whole.
void frmMRA::cmdGet()
{
    const auto rows = ExecuteSQL(QStringLiteral("mra_master_get ") + SQL_Value(cboClient->currentText(), C)
                                 + QStringLiteral(", null, ") + SQL_Value(reference(), C));
    // A memo found over edits asks now that it is known to be found: No
    // shows nothing of it (the memo shown and what was typed stay).
    const bool found = rows && rows->rowCount() > 0;
    if (found && !foundKeyMayShow(cboMRAref))
        return;
    m_memoFound = found;
    m_refusedMemo.clear();
    if (rows && rows->rowCount() == 0) {
        // The number is named; nothing of the memo shown before stays under it.
        // A refused one (outside the group's limits) shows no status either:
        // no memo, not even a new one.
        documentNotFound(cboMRAref, QStringLiteral("Returns advice"), [this] {
            // Clear_MRA_Header also empties the number box and sets the status to DATA ENTRY, so
            // what has to differ for a refused number is set after this callback.
            Clear_MRA_Header();
            Clear_MRA_Line();
        }, true, &m_memoRefusal);
        if (!m_memoRefusal.isEmpty()) {
            // Taken from the boxes as they stand now, so the typed number has to be back in its
            // box by this point. cmdSave compares against this key.
            m_refusedMemo = memoKey();
            // An empty status leaves the boxes unlocked for correcting the number, but it is not
            // DATA ENTRY, so leaving the customer box fetches no address and release is turned
            // down.
            lblStatus->clear();
        }
    } else if (rows) {
        auto text = [&](const char *column) { return rows->text(0, QString::fromLatin1(column)); };
        m_memo.load(*rows);
        // Set by hand because the delivery code is not among the fields bound in m_memo.
        cboDlvr_Code->setEditText(text("delivery_code"));
        lblStatus->setText(text("Status"));
        lblDateEntry->setText(shortDateText(answeredDate(*rows, u"memo_date")));
    }
    // Runs in every outcome that gets this far, so the grid does not keep the lines of the memo
    // shown before. The lock comes last because it reads the number and status just set.
    Load_MRA_Lines();
    lockMemoShown();
}

// Rebuilds the grid from its heading row. A failed call is treated like an empty answer and leaves
// the heading alone.
void frmMRA::Load_MRA_Lines()
{
    Grid->setRows(1);
    Grid->setFixedRows(0);
    const auto rows = ExecuteSQL(Procedure_Call_Text(QStringLiteral("mra_detail_get"))
                                     .arg(cboClient->currentText(), C)
                                     .arg(reference(), C));
    if (rows) {
        for (int r = 0; r < rows->rowCount(); ++r) {
            // The line number has to stay in column 0: Grid_Click reads it from there and
            // followShownRecord matches that column with txtLineNo. Cells are parted by tabs, in
            // the order of the grid's columns.
            Grid->AddItem(QStringList{rows->text(r, u"Line_No"), rows->text(r, u"Item_No"),
                                      rows->text(r, u"Description"), rows->text(r, u"UOM"), rows->text(r, u"Qty"),
                                      rows->text(r, u"Remark")}
                              .join(u'\t'));
        }
    }
    // The heading is fixed only when a line stands below it: three lines make Rows() 4 and one
    // fixed row, no lines make it 1 and none.
    Grid->setFixedRows(Grid->Rows() > 1 ? 1 : 0);
}

// The delivery codes are listed for any memo, but name and address are fetched only in DATA ENTRY.
// Otherwise leaving the box would overwrite the address stored with a released memo by the
// customer's present one.
void frmMRA::cboCustomer_LostFocus()
{
    Load_Delivery_Combo(cboDlvr_Code, cboClient->currentText(), cboCustomer->currentText());
    if (lblStatus->text() == kMraDataEntry)
        Load_Customer_Info();
}

// Fills the header from the customer's own record through the same m_memo keys that the memo uses.
// An empty customer code returns early and changes nothing.
void frmMRA::Load_Customer_Info()
{
    if (cboCustomer->currentText().trimmed().isEmpty())
        return;
    WaitCursor wait;
    const auto rows = ExecuteSQL(Procedure_Call_Text(QStringLiteral("get_customer_info"))
                                     .arg(cboClient->currentText(), C)
                                     .arg(cboCustomer->currentText(), C));
    if (!rows || rows->rowCount() == 0) {
        // A customer not found leaves no name or address of the customer before.
        const QPointer<QWidget> kept(cboCustomer);
        // Said only when the call worked and found no customer. A failed call skips this message
        // but still empties the name and address below.
        if (rows)
            documentNotFound(cboCustomer, QStringLiteral("Customer"), {});
        // While a message is open the screen can be closed and its boxes deleted. The QPointer is
        // then null, and no member may be touched any more.
        if (!kept)
            return;
        keepCodeForCorrecting(kept);
        // The customer code itself, the instruction and the delivery note are kept; only what came
        // from the customer's record is emptied.
        cboCustName->setEditText(QString());
        for (const char *column : {"DELIVER_TO", "deliver_street", "deliver_building", "deliver_street3", "deliver_town",
                                   "deliver_state", "deliver_country", "deliver_postcode", "contact_person", "Phone"})
            m_memo.setText(QString::fromLatin1(column), QString());
        return;
    }
    // Only the columns the answer carries replace what the fields hold.
    if (rows->hasColumn(u"customer_name"))
        cboCustName->setEditText(rows->text(0, u"customer_name"));
    // The delivery code may be missing from the list loaded for the customer, so it is added when
    // needed. An empty one leaves the present choice.
    if (rows->hasColumn(u"delivery") && !rows->text(0, u"delivery").isEmpty())
        selectAdding(cboDlvr_Code, rows->text(0, u"delivery"));
    for (const char *column : {"DELIVER_TO", "deliver_street", "deliver_building", "deliver_street3", "deliver_town",
                               "deliver_state", "deliver_country", "deliver_postcode", "contact_person", "Phone"})
        if (rows->hasColumn(QString::fromLatin1(column)))
            m_memo.setText(QString::fromLatin1(column), rows->text(0, QString::fromLatin1(column)));
}

// An empty number is not looked up, which leaves the box free for a new memo. Otherwise cmdGet
// reads it, and m_memoFound tells afterwards whether to lock the number.
void frmMRA::cboMRAref_LostFocus()
{
    if (reference().trimmed().isEmpty())
        return;
    cmdGet();
    // A memo found keeps its number; a number not found stays to be corrected.
    // (locked: grey, a click still puts the cursor there and a key typed
    // says to Clear first; Tab passes over it).
    if (m_memoFound) {
        Set_Control_Locked(cboMRAref, true);
        cboMRAref->setFocusPolicy(Qt::ClickFocus);
    }
}

// Brings back the state of a new memo while keeping the client. The number box, locked by
// cboMRAref_LostFocus, is opened again with its normal focus.
void frmMRA::Clear_MRA_Header()
{
    cboMRAref->clear();
    cboMRAref->setEditText(QString());
    m_memo.clear();
    cboDlvr_Code->setCurrentIndex(-1);
    cboDlvr_Code->setEditText(QString());
    lblDateEntry->setText(shortDateText(QDate::currentDate()));
    lblStatus->setText(kMraDataEntry);
    Grid->setRows(1);
    Grid->setFixedRows(0);
    Set_Control_Locked(cboMRAref, false);
    cboMRAref->setFocusPolicy(Qt::StrongFocus);
    // Number and status were reset above, so this call always takes the unlocking branch. Called
    // before them, it would still judge the old memo.
    lockMemoShown();
    // A new memo's lines return in grade 01 unless another is given (a memo
    // shown locked showed none of its own).
    if (cboGrade->currentText().trimmed().isEmpty())
        cboGrade->setCurrentText(QStringLiteral("01"));
}

// The arguments go by position, so their order must match mra_master_update; deliver_street3 and
// deliver_state stand at the end, apart from the other address parts. A refused save leaves what
// was typed in the boxes.
void frmMRA::Save_MRA_Header()
{
    const auto rows = ExecuteSQL(Procedure_Call_Text(QStringLiteral("mra_master_update"))
                                     .arg(cboClient->currentText(), C)
                                     .arg(reference(), C)
                                     .arg(m_memo.text(QStringLiteral("Customer")), C)
                                     .arg(cboDlvr_Code->currentText(), C)
                                     .arg(m_memo.text(QStringLiteral("DELIVER_TO")), C)
                                     .arg(m_memo.text(QStringLiteral("deliver_street")), C)
                                     .arg(m_memo.text(QStringLiteral("deliver_building")), C)
                                     .arg(m_memo.text(QStringLiteral("deliver_town")), C)
                                     .arg(m_memo.text(QStringLiteral("deliver_country")), C)
                                     .arg(m_memo.text(QStringLiteral("deliver_postcode")), C)
                                     .arg(m_memo.text(QStringLiteral("Phone")), C)
                                     .arg(m_memo.text(QStringLiteral("contact_person")), C)
                                     .arg(m_memo.text(QStringLiteral("delivery_note")), C)
                                     .arg(signedOnUserId(), C)
                                     .arg(m_memo.text(QStringLiteral("instruction")), C)
                                     .arg(m_memo.text(QStringLiteral("deliver_street3")), C)
                                     .arg(m_memo.text(QStringLiteral("deliver_state")), C));
    const Result_Protocol a = Result_Protocol::of(rows);
    if (a.answered)
        titledBox(a.sqlmsg, a.done() ? Msg::Information : Msg::Critical);
    if (a.done()) {
        // Status and number are taken from the answer, not from the boxes. The number answered
        // need not be in the list, or even in the box if that was empty, so selectAdding puts it
        // there.
        lblStatus->setText(a.text(u"Status"));
        selectAdding(cboMRAref, a.text(u"mra_ref"));
    }
    Load_MRA_Lines();
    lockMemoShown();
}

// No is the default button, so pressing Enter does not delete. cmdDelete comes here off the
// details page, so the cmdClear at the end takes its header path and empties the whole memo.
void frmMRA::Delete_MRA()
{
    if (askBox(Translate(QStringLiteral("Confirm deletion of selected MRA?")), Msg::YesNo | Msg::DefaultButton2) != Msg::Yes)
        return;
    const auto rows = ExecuteSQL(Procedure_Call_Text(QStringLiteral("mra_master_delete"))
                                     .arg(cboClient->currentText(), C)
                                     .arg(reference(), C)
                                     .arg(signedOnUserId(), C));
    const Result_Protocol a = Result_Protocol::of(rows);
    if (a.answered)
        titledBox(a.sqlmsg, a.done() ? Msg::Information : Msg::Critical);
    cmdClear();
}

// ---------------------------------------------------------------- release, close, print

void frmMRA::cmdRelease_Click()
{
    if (reference().trimmed().isEmpty())
        return;
    if (lblStatus->text() != kMraDataEntry) {
        titledBox(QStringLiteral("MRA Memo already released or closed."), Msg::Information);
        return;
    }
    const auto rows = ExecuteSQL(Procedure_Call_Text(QStringLiteral("mra_authorise"))
                                     .arg(cboClient->currentText(), C)
                                     .arg(reference(), C)
                                     .arg(signedOnUserId(), C));
    const Result_Protocol a = Result_Protocol::of(rows);
    titledBox(a.sqlmsg, a.done() ? Msg::Information : Msg::Critical);
    if (a.done()) {
        lblStatus->setText(a.text(u"Status"));
        lockMemoShown();
    }
}

// Unlike release, the status is not tested here: a released memo may be closed too, and the
// procedure's answer decides. After success a status of CLOSED makes lockMemoShown lock this
// button as well.
void frmMRA::cmdClose_Click()
{
    if (reference().trimmed().isEmpty())
        return;
    if (askBox(Translate(QStringLiteral("Close Materials Return Advice?")), Msg::YesNo | Msg::DefaultButton2) != Msg::Yes)
        return;
    const auto rows = ExecuteSQL(Procedure_Call_Text(QStringLiteral("mra_force_close"))
                                     .arg(cboClient->currentText(), C)
                                     .arg(reference(), C)
                                     .arg(signedOnUserId(), C));
    const Result_Protocol a = Result_Protocol::of(rows);
    titledBox(a.sqlmsg, a.done() ? Msg::Information : Msg::Critical);
    if (a.done()) {
        lblStatus->setText(a.text(u"Status"));
        lockMemoShown();
    }
}

// Checks client, customer and number in that order and stops at the first one missing, with the
// cursor sent to its box. Preview and print share the checks and parameters and differ in the last
// call alone.
void frmMRA::Print_Report(bool preview)
{
    auto refuse = [](const char *text, QWidget *focus) {
        refuseAt(focus, QString::fromLatin1(text), 0);
    };
    if (client().isEmpty())
        return refuse("Error! Client must be specified.", cboClient);
    if (cboCustomer->currentText().trimmed().isEmpty())
        return refuse("Error! Customer must be specified.", cboCustomer);
    if (reference().trimmed().isEmpty())
        return refuse("Error! Please specify MRA Reference.", cboMRAref);
    ReportClass &report = Report_Engine();
    report.reportName(Get_System_Report_Template(QStringLiteral("SYSRPT - MRA ADVICE")));
    // The parameters are numbered: 1 is the client and 2 the memo number, and the report template
    // has to read them in that order.
    report.Parm_List(1, client());
    report.Parm_List(2, reference());
    if (preview)
        report.Preview_Report();
    else
        report.Print_Report();
}

} // namespace wms

#include "moc_frmMRA.cpp"
