/*
 * Holds the receipt screen together by routing tab changes and toolbar keys to its pages. A tab
 * change ends in tabPage_Click, which sets Page_Key; saving, deleting, clearing and the toolbar
 * letters then go by that key. The mode and the settings read from the database are kept in
 * m_state, which the header and detail pages are also given. Form_Load comes first, then the first
 * Form_Activate, which sets the mode and clears the screen. A fetch loads the header, then the
 * lines, and then locks the screen if the status takes no more changes.
 */
#include "inbound/frmReceipt.h"

#include "inbound/ReceiptBreakBulk.h"
#include "inbound/ReceiptCostingPage.h"
#include "inbound/ReceiptDetailPage.h"
#include "inbound/ReceiptHeaderPage.h"
#include "inbound/ReceiptNoticePage.h"
#include "inbound/ReceiptRules.h"
#include "inbound/ReceiptShared.h"

#include "core/ControlState.h"
#include "core/UnsavedEdits.h"
#include "core/DocumentLock.h"
#include "core/Executor.h"
#include "core/Session.h"
#include "core/MainFrame.h"
#include "core/Messages.h"
#include "core/ScreenFramework.h"
#include "core/ScreenKit.h"
#include "core/TypeCodes.h"
#include "pickers/DialogOpeners.h"

#include <QCheckBox>
#include <QComboBox>
#include <QAbstractSpinBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPointer>
#include <QRadioButton>
#include <QHBoxLayout>
#include <QProcess>
#include <QPushButton>
#include <QTabBar>
#include <QVBoxLayout>

namespace wms {

WMS_REGISTER_FORM(frmReceipt);

using namespace TypeCode;
using inbound::palletShown;

using namespace receipt;

// The starter lives in a function-local static, so it exists from the first call on, and the
// returned reference lets setCommandStarter swap it in place for the whole process. The default
// starts the program detached: its result tells whether the start worked, not how the program
// ended.
frmReceipt::CommandStarter &receipt::commandStarter()
{
    static frmReceipt::CommandStarter starter = [](const QString &program, const QStringList &args,
                                                   const QString &folder) {
        return QProcess::startDetached(program, args, folder);
    };
    return starter;
}

void frmReceipt::setCommandStarter(CommandStarter starter)
{
    commandStarter() = std::move(starter);
}

frmReceipt::frmReceipt(QWidget *parent)
    : Screen(parent)
{
    setObjectName(QStringLiteral("frmReceipt"));
    setWindowTitle(QStringLiteral("Receipt Check In"));
    setToolbarLetters(QStringLiteral("CDGVPSO"));
    setCaptionFromStatusBar(true);

    tabPage = makeNamed<QTabBar>(this, QStringLiteral("tabPage"));
    tabPage->setToolTip(QStringLiteral("Page Option"));
    tabPage->addTab(QStringLiteral("Receipt Header"));
    // The key in the tab data, not the caption, tells tabPage_Click which page to show, so it must
    // match that page's key().
    tabPage->setTabData(0, QStringLiteral("HEADER"));
    tabPage->addTab(QStringLiteral("Receipt Details"));
    tabPage->setTabData(1, QStringLiteral("DETAIL"));

    m_header = new ReceiptHeaderPage(this, m_state);
    // The header page has to exist by now, because the detail page is handed its pointer.
    m_detail = new ReceiptDetailPage(this, m_header, m_state);
    m_lock.showsLinesIn(m_detail->lineEntry(), m_detail->lineKey());
    buildCommands();
    m_breakBulk = new ReceiptBreakBulk(this);
    cmdBreakBulk->setToolTip(QStringLiteral("Sort Sales Order Requirement."));
    m_notice = new ReceiptNoticePage(this);
    m_costing = new ReceiptCostingPage(this);

    auto *layout = new QVBoxLayout(this);
    m_header->placeClientFrame(layout);
    layout->addWidget(tabPage);
    layout->addWidget(m_header->frame(), 1);
    layout->addWidget(m_detail->frame(), 1);
    layout->addWidget(m_costing->frame(), 1);
    layout->addWidget(m_notice->frame(), 1);
    m_breakBulk->placeFrame(layout);
    // The commands stand in two rows, so that the screen fits a 1024x768 screen.
    auto *commands = new QHBoxLayout;
    commands->addWidget(fraReceiptCommand);
    m_notice->placeCommandFrame(commands);
    m_costing->placeCommandFrame(commands);
    commands->addStretch(1);
    layout->addLayout(commands);
    auto *moreCommands = new QHBoxLayout;
    moreCommands->addWidget(cmdBreakBulk);
    moreCommands->addWidget(cmdReceiptCartonLabel);
    moreCommands->addWidget(cmdVAService);
    moreCommands->addWidget(cmdFileAttachment);
    moreCommands->addStretch(1);
    layout->addLayout(moreCommands);

    // Connected after the tabs are added and ignored until the screen is loaded, because QTabBar
    // reports a change when it gets its first tab. Form_Load makes the first tabPage_Click call
    // itself.
    connect(tabPage, &QTabBar::currentChanged, this, [this] {
        if (isLoaded())
            tabPage_Click();
    });
    wireCommands();
}

void frmReceipt::buildCommands()
{
    fraReceiptCommand = makeNamed<QGroupBox>(this, QStringLiteral("fraReceiptCommand"));
    cmdCheckIn = makeButton(fraReceiptCommand, "cmdCheckIn", QStringLiteral("Check In"));
    cmdLabel = makeButton(fraReceiptCommand, "cmdLabel", QStringLiteral("Pallet Label"));
    cmdNullifyReceipt = makeButton(fraReceiptCommand, "cmdNullifyReceipt", QStringLiteral("Nullify Receipt"));
    cmdDebitNote = makeButton(fraReceiptCommand, "cmdDebitNote", QStringLiteral("Generate Billing"));
    cmdJobCost = makeButton(fraReceiptCommand, "cmdJobCost", QStringLiteral("Job Costing"));
    cmdEmailGRN = makeButton(fraReceiptCommand, "cmdEmailGRN", QStringLiteral("Email GRN"));
    cmdExportReceiptData = makeButton(fraReceiptCommand, "cmdExportReceiptData", QStringLiteral("Export Data"));
    auto *rc = new QHBoxLayout(fraReceiptCommand);
    for (QPushButton *b : {cmdCheckIn, cmdLabel, cmdNullifyReceipt, cmdDebitNote, cmdJobCost, cmdEmailGRN,
                           cmdExportReceiptData})
        rc->addWidget(b);
    // These four belong to the screen, not to fraReceiptCommand, so they do not vanish when a mode
    // hides that group.
    cmdBreakBulk = makeButton(this, "cmdBreakBulk", QStringLiteral("BreakBulk"));
    cmdReceiptCartonLabel = makeButton(this, "cmdReceiptCartonLabel", QStringLiteral("Print Carton Label"));
    cmdVAService = makeButton(this, "cmdVAService", QStringLiteral("VA Services"));
    cmdFileAttachment = makeButton(this, "cmdFileAttachment", QStringLiteral("File Attachment"));
    cmdBreakBulk->hide();
}

QString frmReceipt::client() const
{
    return m_header->client();
}

QString frmReceipt::receiptNo() const
{
    return m_header->receiptNo();
}

QString frmReceipt::purchaseOrder() const
{
    return m_header->purchaseOrder();
}

QString frmReceipt::salesOrder() const
{
    return m_header->salesOrder();
}

QString frmReceipt::customer() const
{
    return m_header->customer();
}

QString frmReceipt::documentRef() const
{
    return m_header->documentRef();
}

// The header gets the status first, because a change of lock calls offerCommands, which reads it
// back through deleteOffered.
void frmReceipt::setReceiptStatus(const QString &status)
{
    m_header->setStatus(status);
    lockReceiptShown(!inbound::receiptTakesChanges(status));
}

bool frmReceipt::receiptLocked() const
{
    return m_receiptLocked;
}

// Acts only on a change, so the lock is taken once and given back once however often a status is
// set. A caller that needs the toolbar refreshed while the lock stays the same has to call
// offerCommands itself.
void frmReceipt::lockReceiptShown(bool locked)
{
    if (locked == m_receiptLocked)
        return;
    m_receiptLocked = locked;
    if (locked)
        m_lock.lock({m_header->frame(), m_detail->lineEntry()});
    else
        m_lock.unlock();
    offerCommands();
}

// Save and Delete are offered where they are taken: the costing and notice
// pages' own records; the receipt and its lines while the receipt takes
// changes (a locked or closed one: greyed, and their keys send nothing).
bool frmReceipt::deleteOffered() const
{
    if (Page_Key == u"COSTING")
        return true;
    // Costing is answered above, so this is the notice page: it goes by the status alone and
    // ignores the lock.
    if (pageInFront())
        return m_header->status() != u"CLOSED";
    return !m_receiptLocked && m_header->status() != u"CLOSED";
}

// D goes in at index 1 and S just before O. An open, unlocked receipt on the header page gives
// CDGVPSO, the set the constructor starts with; a locked one gives CGVPO. The place of O is looked
// up because D may have shifted it.
void frmReceipt::offerCommands()
{
    QString letters = QStringLiteral("CGVPO");
    if (deleteOffered())
        letters.insert(1, u'D');
    if (!m_receiptLocked)
        letters.insert(letters.indexOf(u'O'), u'S');
    offerToolbarLetters(*this, letters);
}

QString frmReceipt::itemNo() const
{
    return m_detail->itemNo();
}

QString frmReceipt::receivedQty() const
{
    return m_detail->receivedQty();
}

QString frmReceipt::palletNo() const
{
    return m_detail->palletNo();
}

int frmReceipt::inputMethod() const
{
    return m_detail->inputMethod();
}

void frmReceipt::Load_Receipt_Lines()
{
    m_detail->Load_Receipt_Lines();
}

void frmReceipt::Enable_Receiving_Fields()
{
    m_header->Enable_Receiving_Fields();
}

void frmReceipt::Write_Break_Bulk_Line(const Decimal &qty, const QString &userDefined, const QString &pallet)
{
    m_detail->Write_Break_Bulk_Line(qty, userDefined, pallet);
}

void frmReceipt::setCheckInEnabled(bool enabled)
{
    cmdCheckIn->setEnabled(enabled);
}

void frmReceipt::setCheckInCaption(const QString &caption)
{
    cmdCheckIn->setText(caption);
}

void frmReceipt::setDebitNoteEnabled(bool enabled)
{
    cmdDebitNote->setEnabled(enabled);
}

void frmReceipt::setJobCostEnabled(bool enabled)
{
    cmdJobCost->setEnabled(enabled);
}

void frmReceipt::setExportEnabled(bool enabled)
{
    cmdExportReceiptData->setEnabled(enabled);
}

void frmReceipt::setVAServiceEnabled(bool enabled)
{
    cmdVAService->setEnabled(enabled);
}

void frmReceipt::setBreakBulkShown(bool shown)
{
    cmdBreakBulk->setVisible(shown);
}

void frmReceipt::setPagesEnabled(bool enabled)
{
    tabPage->setEnabled(enabled);
}

// ---------------------------------------------------------------- load, mode, pages

void frmReceipt::Form_Load()
{
    // The detail page and the grids are set up before tabPage_Click, which already clears the line
    // and shows a page. No page has been opened yet, so the question about a typed line does not
    // come up.
    m_detail->formLoad();
    m_costing->layOutGrid();
    m_notice->layOutGrid();
    cmdJobCost->setEnabled(false);
    cmdExportReceiptData->setEnabled(false);
    m_header->formLoad();
    tabPage_Click();
    m_detail->tabInputMethod_Click();
    // Shown from access level 50 up: 49 hides the button, and so does having no login, which is
    // tested first so that the level is not read from nothing.
    cmdNullifyReceipt->setVisible(Current_Login() && Current_Login()->AccessLvl >= 50);
}

void frmReceipt::Form_Activate()
{
    // Runs once: a second pass would empty the receipt in hand and, in costing mode, add another
    // Costing tab. The flag is set before the work, so an activation arriving meanwhile does not
    // start it again.
    if (!m_modeSet) {
        m_modeSet = true;
        Set_Receipt_Mode();
        clearPage();
        m_header->Clear_Receipt_Header();
        // Opened: the first keys typed go to the receipt's key, never to the page tabs.
        m_header->focusKeyBox();
    }
    m_detail->armItemEntry();
}

// Shapes the screen by its Tag: data entry is set and the command groups are hidden first, then
// the group for the tag is shown. A tag other than the two tested gets the receipt commands. The
// system settings are read here too, so they are in place before the clear that follows in
// Form_Activate.
void frmReceipt::Set_Receipt_Mode()
{
    m_state.Mode_Status = kDataEntry;
    m_state.ASN_Mode = QStringLiteral("N");
    fraReceiptCommand->hide();
    m_notice->showCommandFrame(false);
    m_costing->showCommandFrame(false);
    const QString tag = Tag(this);
    // Removing or adding tabs can change the current one; without the block that would run
    // tabPage_Click while the mode is half set.
    QSignalBlocker block(tabPage);
    if (tag == u"g_fASN") {
        m_notice->showCommandFrame(true);
        m_state.ASN_Mode = QStringLiteral("Y");
        m_state.Mode_Status = QStringLiteral("ASN ENTRY");
        // The notice tab replaces the last one. With the constructor's two tabs, last is 1:
        // Receipt Details goes, and the ASN tab comes in at the same index 1.
        const int last = tabPage->count() - 1;
        tabPage->removeTab(last);
        tabPage->insertTab(last, QStringLiteral("ASN Details"));
        tabPage->setTabData(last, QStringLiteral("ASN"));
        tabPage->setTabToolTip(last, Translate(QStringLiteral("Advanced Ship Notes")));
    } else if (tag == u"g_fReceiptCosting") {
        m_costing->showCommandFrame(true);
        const int i = tabPage->addTab(QStringLiteral("Costing"));
        tabPage->setTabData(i, QStringLiteral("COSTING"));
        tabPage->setTabToolTip(i, Translate(QStringLiteral("Receipt Costing")));
    } else {
        fraReceiptCommand->show();
    }
    const auto rows = ExecuteSQL(QStringLiteral("get_system_config "));
    if (rows) {
        // Ties each setting code to the flag it drives, so a further setting takes one more entry.
        // A row with Y switches the flag on and another value switches it off; a code without a
        // row leaves its flag as it was. Should a code come twice, the later row decides.
        const struct
        {
            const char *code;
            bool *flag;
        } flags[] = {{"RcptCLEAR4ITEM", &m_state.Clear_Line_After_Save}, {"RCVDDATECHANGE", &m_state.Date_Change_Check},
                     {"LOCATIONPALLET", &m_state.Location_Pallet},       {"prtCHECKLIST", &m_state.Print_Check_List},
                     {"prtGRN", &m_state.Print_GRN},                     {"PRINTPREVIEW", &m_state.Print_Preview},
                     {"DATE_MANUAL", &m_state.Date_Manual},              {"CUSTOM_LOT_AS_PERMIT_NO", &m_state.Custom_Lot_As_Permit}};
        for (int r = 0; r < rows->rowCount(); ++r) {
            const QString code = rows->text(r, u"Cfg_Code");
            for (const auto &f : flags)
                if (code == QLatin1String(f.code))
                    *f.flag = rows->text(r, u"cfg_value") == u"Y";
        }
    }
    if (m_state.Custom_Lot_As_Permit)
        m_detail->setCustomLotCaption(Translate(QStringLiteral("Customs Permit")));
}

// Moves the tab without running tabPage_Click, so Page_Key and the frames do not follow. A caller
// that changes page this way has to call tabPage_Click itself, as refuse does below.
void frmReceipt::selectPage(int index)
{
    QSignalBlocker block(tabPage);
    tabPage->setCurrentIndex(index);
}

void frmReceipt::tabPage_Click()
{
    // The header page empties the line in hand on the Details page: not
    // unasked (No stays on the Details page with the line as typed).
    const QString goingTo = tabPage->tabData(tabPage->currentIndex()).toString().toUpper();
    if (goingTo == u"HEADER" && Page_Key == u"DETAIL") {
        bool lineTyped = false;
        // The edited fields come from the whole screen; only those inside the Details frame count,
        // so typed header boxes do not raise the question.
        for (const QWidget *field : editedFields(this))
            lineTyped = lineTyped || m_detail->frame()->isAncestorOf(field);
        if (lineTyped && !mayLoseChanges(true, Losing::Cleared)) {
            // Page_Key has not changed yet and Previous_Page_Index is still the Details tab, so
            // putting the tab back is all there is to undo.
            selectPage(Previous_Page_Index);
            return;
        }
    }
    Page_Key = goingTo;
    m_detail->frame()->setToolTip(QString());
    m_breakBulk->showFrame(false);
    m_state.Detail_Page_Open = false;
    offerCommands();
    // Page_Key already names the refused page, so the last accepted one is selected and its steps
    // are run again. Details refused from the header selects index 0 and runs this method anew as
    // HEADER. The caller returns straight after, as the nested call has done the rest.
    auto refuse = [this] {
        selectPage(Previous_Page_Index);
        tabPage_Click();
    };
    if (Page_Key == u"HEADER") {
        m_detail->clearPalletAndItem();
        m_detail->Clear_Receipt_Line();
        Set_Receipt_Command_State();
        m_header->Enable_Receiving_Fields();
    } else if (Page_Key == u"DETAIL") {
        if (!m_detail->openPage()) {
            refuse();
            return;
        }
        clearPage();
    } else if (Page_Key == u"COSTING") {
        if (receiptNo().isEmpty()) {
            titledBox(QStringLiteral("Please specify Receipt Number."), Msg::Critical);
            refuse();
            return;
        }
        offerCommands();
    }
    // The casts give the list one element type, the common base. The page left is hidden in the
    // same pass that shows the new one.
    for (ScreenPage *page : {static_cast<ScreenPage *>(m_header), static_cast<ScreenPage *>(m_detail),
                             static_cast<ScreenPage *>(m_costing), static_cast<ScreenPage *>(m_notice)})
        page->frame()->setVisible(Page_Key == page->key());
    // Recorded only past the refusals, so a later refusal goes back to a page that did open.
    Previous_Page_Index = tabPage->currentIndex();
    if (ScreenPage *page = pageInFront())
        page->showPage();
    if (m_receiptLocked) {
        // The page's own steps opened boxes and commands again: lock what they opened.
        lockReceiptShown(false);
        // lockReceiptShown does nothing when the state is unchanged, so the lock had to be
        // released before it could be taken afresh over what the page opened.
        lockReceiptShown(true);
    }
    Set_Receipt_Command_State();
}

// Both buttons follow from the receipt number, the status and the line rows together, so this has
// to run again whenever one of the three changes.
void frmReceipt::Set_Receipt_Command_State()
{
    const inbound::ReceiptCommandState state = inbound::receiptCommandState(receiptNo(), m_header->status(), m_detail->lineRows());
    cmdCheckIn->setEnabled(state.checkIn);
    cmdEmailGRN->setEnabled(state.emailGRN);
}

// ---------------------------------------------------------------- toolbar

ScreenPage *frmReceipt::pageInFront() const
{
    for (ScreenPage *page : {static_cast<ScreenPage *>(m_costing), static_cast<ScreenPage *>(m_notice)})
        if (page->key() == Page_Key)
            return page;
    return nullptr;
}

// The notice and costing pages take the toolbar's Save, Delete and Clear
// when in front; the header and detail pages check the client first.
void frmReceipt::cmdSave()
{
    // Asked before the lock test, so a notice or costing record is passed on even while the
    // receipt is locked.
    if (ScreenPage *page = pageInFront()) {
        page->saveRecord();
        return;
    }
    if (m_receiptLocked)
        return; // Save is greyed: the receipt no longer takes changes
    if (!m_header->clientAllowed())
        return;
    if (Page_Key == u"DETAIL")
        m_detail->Save_Receipt_Line();
    else
        m_header->Save_Receipt_Header();
}

void frmReceipt::cmdDelete()
{
    // One test serves both kinds of page, because deleteOffered tells them apart. The toolbar
    // letter rests on the same answer, so key and button agree.
    if (!deleteOffered())
        return; // Delete is greyed: the receipt no longer takes changes
    if (ScreenPage *page = pageInFront()) {
        page->deleteRecord();
        return;
    }
    if (!m_header->clientAllowed())
        return;
    if (Page_Key == u"DETAIL")
        m_detail->Delete_Receipt_Line();
    else
        m_header->Delete_Receipt();
}

bool frmReceipt::Form_QueryUnload()
{
    return mayLoseChanges(m_costing && m_costing->unsaved(), Losing::Closed);
}

void frmReceipt::cmdClear()
{
    // Clear on the lines page empties the line entry; with the line entry
    // already empty it clears the receipt as on the header page, which is
    // brought to the front with the cursor in the receipt number.
    if (Page_Key == u"DETAIL" && m_detail->lineEntryEmpty()) {
        // The header tab is found by its key, not by a fixed index. Signals are not blocked here,
        // so setCurrentIndex has run tabPage_Click by the time it returns.
        for (int i = 0; i < tabPage->count(); ++i) {
            if (tabPage->tabData(i).toString().compare(u"HEADER", Qt::CaseInsensitive) == 0) {
                tabPage->setCurrentIndex(i);
                break;
            }
        }
        // The page change can be turned down, which leaves the lines in front; the receipt must
        // then not be cleared.
        if (Page_Key != u"HEADER")
            return;
        clearPage();
        // At once, before anything lets events run: the number typed next lands there.
        m_header->focusKeyBoxNow();
        return;
    }
    clearPage();
}

void frmReceipt::clearPage()
{
    if (ScreenPage *page = pageInFront())
        page->clearRecord();
    else if (Page_Key == u"DETAIL")
        clearDetailPage();
    else
        clearHeaderPage();
    // clearHeaderPage sets this mark to N; with the notice page in front it has to read Y after a
    // clear.
    if (Page_Key == u"ASN")
        m_header->setNoticeMark(QStringLiteral("Y"));
    // With a purchase order the item list stays, so clearing one line keeps it for the next.
    if (m_header->purchaseOrder().isEmpty())
        m_detail->clearItemList();
    Set_Receipt_Command_State();
}

void frmReceipt::clearHeaderPage()
{
    // The lock belongs to the receipt being cleared, so it is released before the pages empty
    // their boxes.
    lockReceiptShown(false);
    m_header->Clear_Receipt_Header();
    m_detail->Clear_Receipt_Line();
    m_costing->clearAll();
    m_notice->Clear_ASN_Line();
    m_detail->clearPalletAndItem();
    m_header->setNoticeMark(QStringLiteral("N"));
}

void frmReceipt::clearDetailPage()
{
    m_detail->clearPalletAndItem();
    m_breakBulk->showFrame(false);
    m_detail->setDetailEnabled(true);
    // Switches the group on as a whole; a button in it that was disabled by itself stays disabled.
    fraReceiptCommand->setEnabled(true);
    m_detail->Clear_Receipt_Line();
}

// Wildcard and empty numbers return early. A failed load then splits three ways: a receipt kept
// back changes nothing, typed work stays, and otherwise the screen becomes a new receipt under
// that number. Only a successful load goes on to the lines and the lock.
void frmReceipt::cmdGet()
{
    if (m_header->clearWildcardNumber())
        return;
    if (receiptNo().isEmpty()) {
        clearPage();
        m_detail->setPalletButtonEnabled(false);
        return;
    }
    if (!m_header->Load_Receipt_Header(client(), receiptNo(), QString())) {
        // Found and kept back over what is typed (No): nothing changes.
        if (m_header->loadKeptBack())
            return;
        // Said unknown over what the user typed (a new receipt's header):
        // the receipt typed stays as it is, under the number typed.
        // A number refused (another warehouse's receipt) shows no status
        // over it either: no receipt, not even a new one, takes it.
        if (m_header->typedWorkKept()) {
            if (!m_header->numberRefusal().isEmpty())
                m_header->setStatus(QString());
            Set_Receipt_Command_State();
            return;
        }
        // Not found: the screen holds a new receipt under the number typed,
        // nothing of the one shown before. A refused number, said already,
        // stays over an empty header with no status: no receipt is shown,
        // not even a new one, and no save or line takes it.
        const QString number = receiptNo();
        // Copied out before clearHeaderPage resets the receipt, and put back after setReceiptNo,
        // so that numberRefusal below is asked with the refusal in place.
        const QString refusal = m_state.Receipt_Refusal;
        const QString refusedKey = m_state.Refused_Receipt;
        clearHeaderPage();
        m_header->setReceiptNo(number);
        m_state.Receipt_Refusal = refusal;
        m_state.Refused_Receipt = refusedKey;
        if (!m_header->numberRefusal().isEmpty())
            m_header->setStatus(QString());
        Set_Receipt_Command_State();
        return;
    }
    m_detail->Load_Receipt_Lines();
    // LOCATIONPALLET set to Y switches pallet entry off.
    m_detail->setPalletEntry(!m_state.Location_Pallet);
    m_state.Checklist_Printed = true;
    m_header->afterFetch();
    lockReceiptShown(!inbound::receiptTakesChanges(m_header->status()));
    // Needed although lockReceiptShown can do the same: going from one locked receipt to another
    // returns early there, yet on the notice page a status of CLOSED still has to take Delete off
    // the toolbar.
    offerCommands();
}

void frmReceipt::cmdPrint()
{
    Print_Report(false);
}

void frmReceipt::cmdPreview()
{
    Print_Report(true);
}

void frmReceipt::cmdPostIt()
{
    Show_PostIt(client(), QStringLiteral("RECEIPT"), receiptNo(), false);
}

} // namespace wms

#include "moc_frmReceipt.cpp"
