/*
 * Keeps a log of client events on three tabs: a history grid, an entry form, and a code setup page
 * handed over to EventCodePage. The client at the top applies to all of them. Get_Complaint does
 * both reads, filling the history when the reference is empty and the entry form when it is not.
 * The status box is input as well as display: a save sends its text, and the same text decides
 * which entry frame is open. tabPage_Click records the current page, which the get, save, clear
 * and delete commands use to choose their target.
 */
#include "setup/frmEventLog.h"

#include "setup/EventCodePage.h"

#include "core/ControlState.h"
#include "core/ControlEvents.h"
#include "core/DateBoxes.h"
#include "core/DocumentFind.h"
#include "core/Executor.h"
#include "core/FlexGrid.h"
#include "core/LookupCombo.h"
#include "core/Messages.h"
#include "core/ScreenKit.h"
#include "core/ScreenRegistry.h"
#include "core/Session.h"
#include "core/SqlValue.h"
#include "pickers/GridFill.h"
#include "pickers/GridLayout.h"
#include "pickers/ListHelpers.h"
#include "pickers/Lookup.h"

#include <QDate>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabBar>
#include <QVBoxLayout>

namespace wms {

WMS_REGISTER_FORM(frmEventLog);

namespace {
using TypeCode::C;
using TypeCode::DATE;

// These texts are both compared on screen and sent to the procedures as the status, so they have
// to match the stored values exactly.
const QString kDataEntry = QStringLiteral("DATA ENTRY");
const QString kWaiting = QStringLiteral("WAITING");
const QString kClosed = QStringLiteral("CLOSED");

QPlainTextEdit *makeDetailBox(QWidget *parent, const char *name, const QString &tip)
{
    auto *box = makeNamed<QPlainTextEdit>(parent, QString::fromLatin1(name));
    box->setToolTip(tip);
    // The Tab key moves on to the next field instead of entering a tab character.
    box->setTabChangesFocus(true);
    box->setMaximumHeight(70);
    return box;
}

// A missing or unreadable date gives an empty cell.
QString gridDate(const QVariant &value)
{
    const QDate date = value.toDate();
    return date.isValid() ? shortDateText(date) : QString();
}
} // namespace

frmEventLog::frmEventLog(QWidget *parent)
    : Screen(parent)
{
    setObjectName(QStringLiteral("frmEventLog"));
    setWindowTitle(QStringLiteral("Manage - Complaints Maintenance"));
    setToolbarLetters(QStringLiteral("CDGVPS"));
    setCaptionFromStatusBar(true);
    buildLayout();
}

frmEventLog::~frmEventLog() = default;

// Builds each frame with its own layout, then the code page, whose frame the outer layout needs.
// Signals are connected last, so adding tabs does not run tabPage_Click while the frames and the
// code page are still missing.
void frmEventLog::buildLayout()
{
    auto *fraClient = makeFrame(this, QStringLiteral("fraClient"), QStringLiteral("Client"));
    cboClient = makeCombo(fraClient, QStringLiteral("cboClient"), true, QStringLiteral("Client Code"));
    upperCaseTyping(cboClient);
    txtClient = makeLineEdit(fraClient, QStringLiteral("txtClient"));
    makeReadOnly(txtClient);
    auto *clientRow = new QHBoxLayout(fraClient);
    clientRow->addWidget(cboClient, 1);
    clientRow->addWidget(txtClient, 3);

    tabPage = makeTabs(this, QStringLiteral("tabPage"), {});
    // Each tab has a key apart from its caption. Current_Page takes that key, and the commands
    // compare it, so the captions can change freely.
    addKeyedTab(tabPage, QStringLiteral("Events"), QStringLiteral("HISTORY"), QStringLiteral("Events History"));
    addKeyedTab(tabPage, QStringLiteral("Details Entry"), QStringLiteral("ENTRY"),
                QStringLiteral("Event Details Entry and Resolution"));
    addKeyedTab(tabPage, QStringLiteral("Code Setup"), QStringLiteral("CODE"),
                QStringLiteral("Maintenance of Complaint and Resolution codes"));

    fraHistory = makeFrame(this, QStringLiteral("fraHistory"), QStringLiteral("Events History"));
    grdHistory = makeNamed<FlexGrid>(fraHistory, QStringLiteral("grdHistory"));
    cboRequiredStatus = makeCombo(fraHistory, QStringLiteral("cboRequiredStatus"), false);
    auto *history = new QGridLayout(fraHistory);
    addField(history, 0, 0, QStringLiteral("Select Required Status"), cboRequiredStatus);
    history->addWidget(grdHistory, 1, 0, 1, 4);

    fraEntry = makeFrame(this, QStringLiteral("fraEntry"), QStringLiteral("Events and Resolutions Entry"));
    txtReference = makeLineEdit(fraEntry, QStringLiteral("txtReference"), 20, QStringLiteral("BLANK for system-generated."));
    upperCaseTyping(txtReference);
    txtDate = makeDateBox(fraEntry, QStringLiteral("txtDate"));
    txtDocRef = makeLineEdit(fraEntry, QStringLiteral("txtDocRef"), 30);
    txtComplaintPerson = makeLineEdit(fraEntry, QStringLiteral("txtComplaintPerson"), 60);
    txtStatus = makeLineEdit(fraEntry, QStringLiteral("txtStatus"));
    // The status is not typed. It changes through a load, a clear, the answer to a save, or the
    // Release and Actioned buttons.
    makeReadOnly(txtStatus);
    // Belongs to the entry frame and not to the resolution frame, because a disabled frame
    // disables its children and this button has to work while the resolution is locked.
    cmdAmend = makeButton(fraEntry, QStringLiteral("cmdAmend"), QStringLiteral("Amend"));

    fraComplaint = makeFrame(fraEntry, QStringLiteral("fraComplaint"), QStringLiteral("Event Information"));
    cboComplaint = makeCombo(fraComplaint, QStringLiteral("cboComplaint"));
    upperCaseTyping(cboComplaint);
    txtComplaint = makeLineEdit(fraComplaint, QStringLiteral("txtComplaint"));
    makeReadOnly(txtComplaint);
    txtComplaintDetail = makeDetailBox(fraComplaint, "txtComplaintDetail", QStringLiteral("Complaint Details"));
    // A child of the event frame, so it is disabled together with it: an event can be released
    // only while its status is DATA ENTRY.
    cmdRelease = makeButton(fraComplaint, QStringLiteral("cmdRelease"), QStringLiteral("Release"));
    auto *event = new QGridLayout(fraComplaint);
    addField(event, 0, 0, QStringLiteral("Event Code"), cboComplaint);
    event->addWidget(txtComplaint, 0, 2, 1, 2);
    addField(event, 1, 0, QStringLiteral("Details"), txtComplaintDetail, 2);
    event->addWidget(cmdRelease, 2, 3);

    fraResolution = makeFrame(fraEntry, QStringLiteral("fraResolution"), QStringLiteral("Resolution Information"));
    cboResolution = makeCombo(fraResolution, QStringLiteral("cboResolution"));
    upperCaseTyping(cboResolution);
    txtResolution = makeLineEdit(fraResolution, QStringLiteral("txtResolution"));
    makeReadOnly(txtResolution);
    txtResolutionDetail = makeDetailBox(fraResolution, "txtResolutionDetail", QStringLiteral("Resolution Details"));
    // A child of the resolution frame, so it can be pressed only while that frame is open, which
    // is when the status is WAITING or after Amend has opened it.
    cmdActioned = makeButton(fraResolution, QStringLiteral("cmdActioned"), QStringLiteral("Actioned"));
    auto *resolution = new QGridLayout(fraResolution);
    addField(resolution, 0, 0, QStringLiteral("Resolution Code"), cboResolution);
    resolution->addWidget(txtResolution, 0, 2, 1, 2);
    addField(resolution, 1, 0, QStringLiteral("Details"), txtResolutionDetail, 2);
    resolution->addWidget(cmdActioned, 2, 3);

    auto *entry = new QGridLayout(fraEntry);
    addField(entry, 0, 0, QStringLiteral("Event Reference"), txtReference);
    addField(entry, 0, 1, QStringLiteral("Date"), txtDate);
    addField(entry, 1, 0, QStringLiteral("Contact Name"), txtComplaintPerson);
    addField(entry, 1, 1, QStringLiteral("Document Ref"), txtDocRef);
    addField(entry, 2, 0, QStringLiteral("Status"), txtStatus);
    entry->addWidget(cmdAmend, 2, 3);
    entry->addWidget(fraComplaint, 3, 0, 1, 4);
    entry->addWidget(fraResolution, 4, 0, 1, 4);

    m_codePage = new EventCodePage(this);

    auto *top = new QVBoxLayout(this);
    top->addWidget(fraClient);
    top->addWidget(tabPage);
    top->addWidget(fraHistory, 1);
    top->addWidget(fraEntry, 1);
    top->addWidget(m_codePage->frame(), 1);

    // The date and the two codes are not bound here, since Get_Complaint sets those itself. Note
    // that the document reference box is filled from the doc_type column.
    m_complaint.bind(txtStatus, QStringLiteral("Status"))
        .bind(txtComplaintPerson, QStringLiteral("complaint_name"))
        .bind(txtDocRef, QStringLiteral("doc_type"))
        .bind(txtComplaintDetail, QStringLiteral("complaint_detail"))
        .bind(txtResolutionDetail, QStringLiteral("resolution_detail"));

    // The log is keyed by its client and an event's reference: Clear puts the
    // cursor in the first of them left empty.
    markKeyBox(cboClient);
    markKeyBox(txtReference);
    clientLookupBox(cboClient);
    cboClient->onDropDown = [this] {
        QString search = cboClient->currentText();
        // A list escaped (nothing chosen) drops nothing typed.
        if (!Select_Client(cboClient, search, QStringLiteral("CODE"), txtClient, false))
            return;
        // A choice made by code does not emit activated, so the handler is called here.
        cboClient_Click();
    };
    // This signal comes from the user's own picks only. Setting the index in code does not run the
    // handler, which is why Form_Load calls it directly.
    connect(cboClient, QOverload<int>::of(&QComboBox::activated), this, [this] { cboClient_Click(); });
    onEnterKey(cboClient, [this] { cboClient_Click(); });
    // A client typed and left shows its name and its lists as the list's choice does.
    showTypedClientName(cboClient, txtClient, [this] { cboClient_Click(); });
    connect(tabPage, &QTabBar::currentChanged, this, [this] { tabPage_Click(); });
    connect(cboRequiredStatus, QOverload<int>::of(&QComboBox::activated), this,
            [this] { Get_Complaint(client(), QString(), cboRequiredStatus->currentText()); });
    connect(grdHistory, &FlexGrid::cellClicked, this, [this] { grdHistory_Click(); });
    connect(cmdRelease, &QPushButton::clicked, this, [this] { cmdRelease_Click(); });
    connect(cmdActioned, &QPushButton::clicked, this, [this] { cmdActioned_Click(); });
    connect(cmdAmend, &QPushButton::clicked, this, [this] { cmdAmend_Click(); });
}

// Sets up the grids and the default client before anything is read, since the code lists depend on
// the client. The click handlers are then called by hand to bring lists, page and frames into
// line, as no signal has done so yet.
void frmEventLog::Form_Load()
{
    Setup_History_Grid();
    m_codePage->Setup_Code_Grid();
    Default_Current_Client(cboClient, txtClient);
    txtDate->setDate(QDate::currentDate());
    txtStatus->setText(kDataEntry);
    Load_Parameter_Combo(cboRequiredStatus, QStringLiteral("COMPLAINT STATUS"), true);
    // Added after the stored statuses, so it is the last entry and count less one selects it:
    // after three statuses it sits at index 3 of 4.
    cboRequiredStatus->addItem(QStringLiteral("ALL"));
    cboRequiredStatus->setCurrentIndex(cboRequiredStatus->count() - 1);
    cboClient_Click();
    // Sets Current_Page for the first time and leaves only the current tab's frame visible.
    tabPage_Click();
    m_codePage->tabCodeType_Click();
}

QString frmEventLog::client() const
{
    return cboClient->currentText().trimmed();
}

// Fills one combo with a client's codes of one kind, COMPLAINT or RESOLUTION. The box is emptied
// before the read, so a failed read leaves no codes of the client before.
void frmEventLog::Load_ComplaintList(QComboBox *box, const QString &client, const QString &codeType)
{
    emptyCombo(box);
    const auto rows = ExecuteSQL(Procedure_Call_Text(QStringLiteral("get_complaint_code"))
                                     .arg(client, C)
                                     .arg(codeType, C));
    if (!rows)
        return;
    for (int r = 0; r < rows->rowCount(); ++r)
        box->addItem(rows->text(r, u"Code"));
    // Adding to an empty combo selects its first item; this undoes that, so no code appears chosen
    // until the user picks one.
    box->setCurrentIndex(-1);
}

// Current_Page is set first because the rest of the method and the commands go by it. Coming back
// to the entry tab applies the frame rule again, which ends an unlock given by Amend unless the
// status is WAITING.
void frmEventLog::tabPage_Click()
{
    Current_Page = currentTabKey(tabPage);
    if (Current_Page == QLatin1String("ENTRY"))
        Apply_Frame_Rule();
    else if (Current_Page == QLatin1String("CODE"))
        m_codePage->tabCodeType_Click();
    fraHistory->setVisible(Current_Page == QLatin1String("HISTORY"));
    fraEntry->setVisible(Current_Page == QLatin1String("ENTRY"));
    m_codePage->frame()->setVisible(Current_Page == QLatin1String("CODE"));
}

// Codes belong to a client, so a change of client reloads both lists and passes the news to the
// code page, with a flag telling whether that page is the one in view. The history is not read
// here.
void frmEventLog::cboClient_Click()
{
    Load_ComplaintList(cboComplaint, client(), QStringLiteral("COMPLAINT"));
    Load_ComplaintList(cboResolution, client(), QStringLiteral("RESOLUTION"));
    m_codePage->clientChanged(Current_Page == QLatin1String("CODE"));
}

void frmEventLog::Load_Entry_Code_Lists()
{
    // The lists are refilled; a code being typed in entry stays.
    const QString event = cboComplaint->currentText();
    const QString resolution = cboResolution->currentText();
    Load_ComplaintList(cboComplaint, client(), QStringLiteral("COMPLAINT"));
    Load_ComplaintList(cboResolution, client(), QStringLiteral("RESOLUTION"));
    // The text is put back as typed, whether or not the refilled list contains it.
    cboComplaint->setEditText(event);
    cboResolution->setEditText(resolution);
}

void frmEventLog::Setup_History_Grid()
{
    Setup_Gridbox(QStringLiteral("EVENTLOG1"), 3, grdHistory);
    // The remembered highlight pointed into the old rows, so it starts again at the heading.
    Selected_Row = 0;
}

// An empty reference lists the client's events in the history grid, limited by the status filter;
// a given one loads that single event into the entry form. A failed read returns early and leaves
// the screen as it was.
void frmEventLog::Get_Complaint(const QString &clientCode, const QString &reference, const QString &statusFilter)
{
    const auto rows = ExecuteSQL(Procedure_Call_Text(QStringLiteral("get_complaint"))
                                     .arg(clientCode, C)
                                     .arg(reference.trimmed(), C)
                                     .arg(statusFilter, C));
    if (!rows)
        return;
    // Trimmed before the test, so a reference of blanks alone counts as empty and gives the list.
    if (reference.trimmed().isEmpty()) {
        Setup_History_Grid();
        for (int r = 0; r < rows->rowCount(); ++r) {
            // The order of the cells is the order of the grid's columns. Reference has to stay in
            // column 1, where grdHistory_Click reads it.
            QStringList cells{gridDate(rows->value(r, u"complaint_date"))};
            for (const char16_t *column : {u"Reference", u"Status", u"complaint_code", u"complaint_detail",
                                           u"resolution_code", u"resolution_detail", u"complaint_name", u"doc_type"})
                cells << rows->text(r, QStringView(column));
            cells << gridDate(rows->value(r, u"Last_Update")) << rows->text(r, u"maker");
            // The grid takes a row as one string with tabs between its cells.
            grdHistory->AddItem(cells.join(u'\t'));
        }
        // The heading is fixed only when events follow it: five rows give one fixed row, the
        // heading alone gives none.
        grdHistory->setFixedRows(grdHistory->Rows() > 1 ? 1 : 0);
        return;
    }
    // A reference not found leaves nothing of the complaint before under it.
    if (!documentFound(rows, txtReference, QStringLiteral("Complaint"), [this] { clearEntry(); }))
        return;
    // The complaint as stored, its codes shown even when the client's list
    // no longer offers them (a save then keeps them).
    m_complaint.load(*rows);
    txtDate->setDate(rows->value(0, u"complaint_date").toDate());
    cboComplaint->setEditText(rows->text(0, u"complaint_code"));
    cboResolution->setEditText(rows->text(0, u"resolution_code"));
    // The load has just put the stored status in its box, so the frames can now follow it.
    Apply_Frame_Rule();
}

// Sends the whole entry under the status now in the box and returns whether the procedure
// completed it. Change_Status relies on that result to undo a refused change. Without a client
// nothing is sent.
bool frmEventLog::Save_Complaint()
{
    if (client().isEmpty()) {
        refuseAt(cboClient, QStringLiteral("Error! Client is required."), Msg::Critical);
        return false;
    }
    Result_Protocol answer;
    Run_Procedure(Procedure_Call_Text(QStringLiteral("update_complaint"))
                      .arg(client(), C)
                      .arg(txtReference->text().trimmed(), C)
                      .arg(txtStatus->text(), C)
                      .arg(txtDate, DATE)
                      .arg(txtComplaintPerson, C)
                      .arg(cboComplaint->currentText().trimmed(), C)
                      .arg(txtComplaintDetail, C)
                      .arg(cboResolution->currentText().trimmed(), C)
                      .arg(txtResolutionDetail, C)
                      .arg(txtDocRef, C)
                      .arg(signedOnUserId(), C),
                  true, &answer);
    // For an event saved with a blank reference, the answer brings the one it was given. Keeping
    // it in the box makes the next save address the same event instead of a new one.
    if (answer.done()) {
        txtReference->setText(answer.text(u"Reference"));
        txtStatus->setText(answer.text(u"Status"));
    }
    // The history is read again even after a refusal, so it shows what is stored.
    Reload_History();
    return answer.done();
}

// The reference is passed empty, so only the history grid is refilled and the entry form keeps its
// contents.
void frmEventLog::Reload_History()
{
    Get_Complaint(client(), QString(), cboRequiredStatus->currentText());
}

// Asks the database instead of the box, because Change_Status has already overwritten the box when
// it calls this. An event without a reference is not stored yet and counts as DATA ENTRY.
QString frmEventLog::Stored_Status()
{
    const QString reference = txtReference->text().trimmed();
    if (reference.isEmpty())
        return kDataEntry;
    const auto rows = ExecuteSQL(Procedure_Call_Text(QStringLiteral("get_complaint"))
                                     .arg(client(), C)
                                     .arg(reference, C)
                                     .arg(QString(), C));
    return rows && !rows->isEmpty() ? rows->text(0, u"Status") : kDataEntry;
}

// Moves an event to another status by saving it. The box is changed first because Save_Complaint
// sends its text. Releasing a DATA ENTRY event puts WAITING in the box; if the save succeeds, the
// event frame closes and the resolution frame opens.
void frmEventLog::Change_Status(const QString &status)
{
    const QString before = txtStatus->text();
    txtStatus->setText(status);
    if (!Save_Complaint()) {
        // A refused change stored nothing: the box shows what is stored.
        const QString stored = Stored_Status();
        // If the stored status is blank, the text from before the click is put back.
        txtStatus->setText(stored.isEmpty() ? before : stored);
    }
    Apply_Frame_Rule();
    Reload_History();
}

void frmEventLog::cmdRelease_Click()
{
    Change_Status(kWaiting);
}

// Once the status is CLOSED, the frame rule keeps both entry frames disabled.
void frmEventLog::cmdActioned_Click()
{
    Change_Status(kClosed);
}

// Access level 50 or higher opens the resolution frame whatever the status, so a closed event can
// be corrected; at 49 it is disabled. The setting lasts until the frame rule is next applied, for
// instance on a clear or a return to the entry tab.
void frmEventLog::cmdAmend_Click()
{
    fraResolution->setEnabled(Current_Login()->AccessLvl >= 50);
}

// At most one frame is open: the event frame for DATA ENTRY, the resolution frame for WAITING. Any
// other status, CLOSED included, locks both. Call it after the status box has changed.
void frmEventLog::Apply_Frame_Rule()
{
    fraComplaint->setEnabled(txtStatus->text() == kDataEntry);
    fraResolution->setEnabled(txtStatus->text() == kWaiting);
}

// Loads the clicked event into the entry form without switching tabs. The heading row is
// highlighted but loads nothing.
void frmEventLog::grdHistory_Click()
{
    if (grdHistory->Rows() < 2)
        return;
    const int row = grdHistory->Row();
    Selected_Row = Highlight_Grid_Row(Selected_Row, grdHistory);
    if (row < 1)
        return;
    txtReference->setText(grdHistory->TextMatrix(row, 1));
    // The status filter is left empty, so the event is looked up by client and reference alone.
    Get_Complaint(client(), txtReference->text(), QString());
}

void frmEventLog::cmdGet()
{
    if (Current_Page == QLatin1String("HISTORY"))
        Get_Complaint(client(), QString(), cboRequiredStatus->currentText());
    else if (Current_Page == QLatin1String("ENTRY"))
        Get_Complaint(client(), txtReference->text(), QString());
    else if (Current_Page == QLatin1String("CODE"))
        m_codePage->getRecord();
}

// The history page has nothing to save, so the command does nothing there.
void frmEventLog::cmdSave()
{
    if (Current_Page == QLatin1String("ENTRY"))
        Save_Complaint();
    else if (Current_Page == QLatin1String("CODE"))
        m_codePage->saveRecord();
}

void frmEventLog::cmdClear()
{
    if (Current_Page == QLatin1String("ENTRY")) {
        clearEntry();
    } else if (Current_Page == QLatin1String("CODE")) {
        m_codePage->clearRecord();
    }
    // Runs after the entry has gone back to DATA ENTRY, so the event frame is open again for a new
    // event.
    Apply_Frame_Rule();
}

// Used by the Clear command and also when a reference is not found, so the codes and details of
// the event before do not stay under it.
void frmEventLog::clearEntry()
{
    // An emptied entry starts as a new event, and this status is the one that lets its event frame
    // open.
    txtStatus->setText(kDataEntry);
    txtReference->clear();
    txtDate->setDate(QDate::currentDate());
    for (QComboBox *box : {static_cast<QComboBox *>(cboComplaint), static_cast<QComboBox *>(cboResolution)}) {
        box->setCurrentIndex(-1);
        box->setEditText(QString());
    }
    for (QLineEdit *box : {txtComplaint, txtResolution})
        box->clear();
    txtComplaintDetail->clear();
    txtResolutionDetail->clear();
}

void frmEventLog::cmdDelete()
{
    if (Current_Page == QLatin1String("ENTRY")) {
        if (txtStatus->text() != kDataEntry)
            titledBox(QStringLiteral("Complaint Processed - Deletion not Allowed."), Msg::Critical);
    } else if (Current_Page == QLatin1String("CODE")) {
        m_codePage->deleteRecord();
    }
}

} // namespace wms

#include "moc_frmEventLog.cpp"
