// The inter-warehouse transfer order screen: the order key, the tabs, and
// the order's save, load, print and processing; the pages hold the
// warehouses and stations and the lines.
#include "inventory/frmInterWhseTransfer.h"
#include "inventory/InterWhseTransferPages.h"

#include "core/UnsavedEdits.h"
#include "core/ControlEvents.h"
#include "core/ControlState.h"
#include "core/DateBoxes.h"
#include "core/DocumentFind.h"
#include "core/Executor.h"
#include "core/Messages.h"
#include "core/ScreenKit.h"
#include "core/ScreenRegistry.h"
#include "core/Session.h"
#include "core/SqlValue.h"
#include "core/TypeCodes.h"
#include "core/WaitCursor.h"
#include "output/DocumentPrint.h"
#include "output/ReportClass.h"
#include "pickers/Lookup.h"
#include "pickers/MasterReads.h"

#include <QDate>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QTabBar>
#include <QVBoxLayout>

namespace wms {

// Keys an order by client and transfer reference, and lets the tab in front decide whether Save,
// Delete and Clear act on the order or on its lines. The status label is working state as well as
// display: the edit lock and the Process button depend on it, and a save sends it to the database.
// After a completed load, a clear or a process run, Lock_Processed and Set_Process_State bring
// both in line with the status now shown. Processing releases the order, generates its picks and
// then reads the header again.
WMS_REGISTER_FORM(frmInterWhseTransfer);

using namespace TypeCode;

frmInterWhseTransfer::frmInterWhseTransfer(QWidget *parent)
    : Screen(parent)
{
    setObjectName(QStringLiteral("frmInterWhseTransfer"));
    setWindowTitle(QStringLiteral("Manage - Inter Warehouse Transfer"));
    setToolbarLetters(QStringLiteral("CDGVPS"));
    setCaptionFromStatusBar(true);

    fraClient = makeFrame(this, QStringLiteral("fraClient"));
    cboClient = makeCombo(fraClient, QStringLiteral("cboClient"), true, QStringLiteral("Client Code"));
    upperCaseTyping(cboClient);
    cboOrder = makeCombo(fraClient, QStringLiteral("cboOrder"), true, QStringLiteral("Transfer Reference"));
    upperCaseTyping(cboOrder);
    lblDate = makeLabel(fraClient, QString(), QStringLiteral("lblDate"));
    lblStatus = makeLabel(fraClient, QString(), QStringLiteral("lblStatus"));
    auto *g = new QGridLayout(fraClient);
    addField(g, 0, 0, QStringLiteral("Client"), cboClient);
    addField(g, 0, 2, QStringLiteral("Date"), lblDate);
    addField(g, 1, 0, QStringLiteral("Transfer Ref"), cboOrder);
    addField(g, 1, 2, QStringLiteral("Status"), lblStatus);

    tabPage = makeTabs(this, QStringLiteral("tabPage"),
                       {{QStringLiteral("Header"), QStringLiteral("HEADER")}, {QStringLiteral("Details"), QStringLiteral("DETAIL")}});
    m_header = new InterWhseTransferHeaderPage(this, this);
    m_lines = new InterWhseTransferLinesPage(this, this);
    m_lock.showsLinesIn(m_lines->frame(), m_lines->lineKey());
    // The header tab is in front at the start. Both pages sit in the same layout, and
    // tabPage_Click shows one of them at a time.
    m_lines->frame()->hide();

    auto *v = new QVBoxLayout(this);
    v->addWidget(fraClient);
    v->addWidget(tabPage);
    v->addWidget(m_header->frame(), 1);
    v->addWidget(m_lines->frame(), 1);

    connect(cboClient, &QComboBox::editTextChanged, this, [this] { m_clientTyped = true; });
    clientLookupBox(cboClient);
    cboClient->onDropDown = [this] { cboClient_DropDown(); };
    onFocusOut(cboClient, [this] {
        // An unknown client is said and kept for correcting: nothing is read under it.
        if (!client().isEmpty() && checkTypedClient(cboClient, true).isEmpty())
            return;
        Read_Quantity_Help();
    });
    cboOrder->onDropDown = [this] { cboOrder_DropDown(); };
    // The document's key: cboClient and cboOrder (Clear puts the cursor in the first empty one).
    markKeyBox(cboClient);
    // Goes through cmdGet rather than Load_Transfer_Order, so the lines, the lock and the Process
    // button follow the typed number too.
    loadTypedKey(cboOrder, [this] { cmdGet(); });
    // Connected after both pages exist, because tabPage_Click uses the two of them.
    connect(tabPage, &QTabBar::currentChanged, this, [this] { tabPage_Click(); });
}

QString frmInterWhseTransfer::client() const
{
    return cboClient->currentText();
}

QString frmInterWhseTransfer::orderNo() const
{
    return cboOrder->currentText();
}

QString frmInterWhseTransfer::status() const
{
    return lblStatus->text();
}

// The default client comes first, since the quantity help is read for it. The flag is lowered
// after that, as setting the client's text raises it. cmdClear runs last and leaves an empty order
// in DATA ENTRY with the lock and the Process button set to match.
void frmInterWhseTransfer::Form_Load()
{
    m_lines->showPage();
    Default_Current_Client(cboClient);
    m_clientTyped = false;
    Read_Quantity_Help();
    m_lines->loadGrades();
    m_header->loadWarehouses();
    tabPage_Click();
    m_lines->tabAttribute_Click();
    cmdClear();
}

// Only the exact value Y turns the help on; any other value turns it off. The setting belongs to
// the client, so it is read at opening, on leaving the client box and after a choice from the
// client list.
void frmInterWhseTransfer::Read_Quantity_Help()
{
    m_quantityHelp = Get_Client_Parameter(client(), QString(), QStringLiteral("CLIENT_PARAMETER"),
                                          QStringLiteral("QTY_HELP_DEFAULT_IWT"))
                     == u"Y";
}

void frmInterWhseTransfer::cboClient_DropDown()
{
    // Text that was not typed is no search text, so the list is opened with an empty search.
    // Emptying the box raises the flag again, which is why it is lowered after this step.
    if (!m_clientTyped)
        emptyCombo(cboClient);
    m_clientTyped = false;
    QString search = client();
    // A list escaped (nothing chosen) drops nothing typed.
    if (!Select_Client(cboClient, search, QStringLiteral("CODE"), nullptr, false))
        return;
    Read_Quantity_Help();
    m_lines->loadSuppliers(client());
    // The order on screen belonged to the client shown before, so it is cleared once another
    // choice is made. The key boxes work only on the header tab, where cmdClear drops the whole
    // order and not just the line fields.
    cmdClear();
}

void frmInterWhseTransfer::cboOrder_DropDown()
{
    Popup_Select_Row(QStringLiteral("IW_TRANSFER"), cboOrder, {client(), orderNo(), status()});
    // Looks at the box, not at the outcome of the list, so a number that is still there is loaded
    // again.
    if (!orderNo().trimmed().isEmpty())
        cmdGet();
}

void frmInterWhseTransfer::tabPage_Click()
{
    const QString key = currentTabKey(tabPage);
    // Lines belong to an order, so the Details tab is turned back while the order number is empty.
    const bool refused = key == u"DETAIL" && orderNo().trimmed().isEmpty();
    if (refused) {
        // Without the blocker, setting the index back would raise currentChanged and run this
        // method again from inside itself.
        const QSignalBlocker block(tabPage);
        tabPage->setCurrentIndex(0);
    }
    // Asked again instead of using key, because a refusal has just moved the tab back to the
    // header.
    const bool header = currentTabKey(tabPage) == u"HEADER";
    m_header->frame()->setVisible(header);
    // The client and order cannot be changed while the lines are in front, so the lines shown stay
    // those of the order in the key boxes.
    fraClient->setEnabled(header);
    m_lines->frame()->setVisible(!header);
    Set_Process_State();
    // Said once the header page shows again: the tab and its page agree while the box shows.
    if (refused)
        titledBox(QStringLiteral("Please select or create order"), Msg::Information);
}

// Needs three things together: the header in front, at least one line and the status DATA ENTRY.
// It has to be called again after anything that changes one of them, such as a saved or deleted
// line or a newly read status.
void frmInterWhseTransfer::Set_Process_State()
{
    m_header->processButton()->setEnabled(currentTabKey(tabPage) == u"HEADER" && m_lines->lineCount() > 0
                                          && status() == u"DATA ENTRY");
}

// Guards printing, preview and processing, which need an existing order. Saving does not use it,
// because a new order may be saved with no number yet.
bool frmInterWhseTransfer::Check_Order_Selected()
{
    if (client().trimmed().isEmpty()) {
        titledBox(QStringLiteral("Please select client"), Msg::Information);
        return false;
    }
    if (orderNo().trimmed().isEmpty()) {
        refuseAt(cboOrder, QStringLiteral("Please select / create order"), Msg::Information);
        return false;
    }
    return true;
}

void frmInterWhseTransfer::cmdGet()
{
    // A typed number's order kept back (No over edits), or one said unknown
    // over what is typed, leaves the lines as they were.
    if (!Load_Transfer_Order() && keyLoadLeftScreen(cboOrder))
        return;
    // Also reached when no order was found and the form was emptied: the lines are then read for
    // the key now in the boxes. The lock and the button come after, since they depend on the
    // status and the number of lines.
    m_lines->Load_Transfer_Lines();
    Lock_Processed();
    Set_Process_State();
}

void frmInterWhseTransfer::Lock_Processed()
{
    const QString shown = status().trimmed();
    // An order counts as processed only if it has a number and a status other than DATA ENTRY. An
    // empty status, as left by a refused order, does not lock; cmdSave stops that case by its key.
    if (!orderNo().trimmed().isEmpty() && !shown.isEmpty() && shown != u"DATA ENTRY") {
        m_lock.lock({m_header->frame(), m_lines->frame()}, {m_lines->stockQueryButton()});
        // Takes Delete and Save out of the toolbar, in step with the checks on the lock at the
        // start of cmdDelete and cmdSave. The other branch offers them again, so an open order
        // read after a processed one can be edited.
        offerToolbarLetters(*this, QStringLiteral("CGVP"));
    } else {
        m_lock.unlock();
        offerToolbarLetters(*this, QStringLiteral("CDGVPS"));
    }
}

// Reads the header only and returns true just when an order was found and shown. Reading the lines
// and setting the lock and the Process button are left to the caller.
bool frmInterWhseTransfer::Load_Transfer_Order()
{
    if (orderNo().trimmed().isEmpty())
        return false;
    const auto rows = ExecuteSQL(Procedure_Call_Text(QStringLiteral("inter_whse_transfer_order_get"))
                                     .arg(client(), C)
                                     .arg(orderNo(), C));
    // An unknown number leaves nothing of the order shown before. A refused
    // one (another warehouse's order) stays over an empty form with no
    // status: no order, not even a new one, is shown.
    m_refusedOrder.clear();
    // The function passed in empties the form for an order that cannot be shown. It puts the
    // status at DATA ENTRY, so an unknown number can go on to be saved as a new order. A refusal
    // fills m_orderRefusal, which tells the two cases apart below.
    if (!documentFound(rows, cboOrder, QStringLiteral("Transfer order"), [this] {
            lblStatus->setText(QStringLiteral("DATA ENTRY"));
            lblDate->setText(shortDateText(QDate::currentDate()));
            m_header->clearOrder();
            m_lines->Clear_Line_Fields();
        }, &m_orderRefusal)) {
        // The key is kept so that cmdSave can recognise this client and number and repeat the
        // message. Clearing the status also keeps Process greyed, as that needs DATA ENTRY.
        if (!m_orderRefusal.isEmpty()) {
            m_refusedOrder = orderKey();
            lblStatus->clear();
        }
        return false;
    }
    lblStatus->setText(rows->text(0, u"Status"));
    lblDate->setText(shownDate(rows->text(0, u"create_date")));
    m_header->loadOrder(*rows);
    return true;
}

void frmInterWhseTransfer::cmdClear()
{
    // On the header tab the whole order goes, but the client stays. On the Details tab only the
    // line's entry fields are emptied, and the order and its grid remain.
    if (currentTabKey(tabPage) == u"HEADER") {
        emptyCombo(cboOrder);
        lblStatus->setText(QStringLiteral("DATA ENTRY"));
        lblDate->setText(shortDateText(QDate::currentDate()));
        m_header->clearDestination();
        m_lines->clearGrid();
    }
    m_lines->Clear_Line_Fields();
    Lock_Processed();
    Set_Process_State();
}

QString frmInterWhseTransfer::orderKey() const
{
    // The line break keeps the two parts apart: client AB with order C and client A with order BC
    // would otherwise give the same key. Trimming makes stray blanks irrelevant when keys are
    // compared.
    return client().trimmed() + u'\n' + orderNo().trimmed();
}

void frmInterWhseTransfer::cmdSave()
{
    if (m_lock.locked())
        return; // Save is greyed: the order is past DATA ENTRY
    const auto refuse = [](const QString &message) {
        titledBox(message, Msg::Critical);
    };
    if (client().trimmed().isEmpty())
        return refuse(QStringLiteral("Please specify client."));
    // A number the user may not read is none a new order may take.
    if (!m_refusedOrder.isEmpty() && m_refusedOrder == orderKey()) {
        refuseAt(cboOrder, m_orderRefusal, orderNo(), Msg::Critical);
        return;
    }
    // The warehouse checks apply on both tabs, so a line is not saved either while the header
    // lacks a warehouse or names the same one twice.
    if (m_header->sourceWarehouse().isEmpty())
        return refuse(QStringLiteral("Please select Source Warehouse."));
    if (m_header->destinationWarehouse().isEmpty())
        return refuse(QStringLiteral("Please select Destination Warehouse."));
    if (m_header->sourceWarehouse() == m_header->destinationWarehouse())
        return refuse(QStringLiteral("Source and Destination warehouse cannot be the same."));
    if (currentTabKey(tabPage) == u"HEADER")
        Save_Transfer_Order();
    else
        m_lines->Save_Transfer_Line();
    // A saved line can be the order's first, which makes processing possible.
    Set_Process_State();
}

void frmInterWhseTransfer::Save_Transfer_Order()
{
    // The order number may be empty for a new order. The date is read back from the label's text,
    // so that text must stay in a form boxDate understands.
    const Result_Protocol answer = Result_Protocol::of(ExecuteSQL(Procedure_Call_Text(QStringLiteral("iwt_order_update"))
                                                                      .arg(client(), C)
                                                                      .arg(orderNo(), C)
                                                                      .arg(boxDate(lblDate->text()), DATE)
                                                                      .arg(status(), C)
                                                                      .arg(m_header->sourceWarehouse(), C)
                                                                      .arg(m_header->despatchStation(), C)
                                                                      .arg(m_header->destinationWarehouse(), C)
                                                                      .arg(m_header->checkInStation(), C)
                                                                      .arg(m_header->remarks(), C)
                                                                      .arg(signedOnUserId(), C)));
    if (!answer.answered)
        return;
    titledBox(answer.sqlmsg, answer.SQLstatus == 0 ? Msg::Information : Msg::Critical);
    // Here only zero is success; any other status leaves the order box untouched after the
    // message.
    if (answer.SQLstatus != 0)
        return;
    const QString number = answer.text(u"Order_No");
    if (number.trimmed().isEmpty())
        return;
    // A number already in the list is selected rather than inserted a second time. The edit text
    // is set in both cases, because orderNo() reads the box's current text for the next load or
    // line save.
    const int at = cboOrder->findText(number);
    if (at >= 0) {
        cboOrder->setCurrentIndex(at);
    } else {
        cboOrder->insertItem(0, number);
        cboOrder->setCurrentIndex(0);
    }
    cboOrder->setEditText(number);
}

void frmInterWhseTransfer::cmdDelete()
{
    if (m_lock.locked())
        return;
    // Only lines can be deleted here; with the header in front the command removes nothing.
    if (currentTabKey(tabPage) == u"DETAIL")
        m_lines->Delete_Transfer_Line();
    // Deleting the last line takes the Process button away again.
    Set_Process_State();
}

void frmInterWhseTransfer::cmdPrint()
{
    Print_Transfer(false);
}

void frmInterWhseTransfer::cmdPreview()
{
    Print_Transfer(true);
}

void frmInterWhseTransfer::Print_Transfer(bool preview)
{
    if (!Check_Order_Selected())
        return;
    WaitCursor wait;
    ReportClass &report = Report_Engine();
    // The template is named before its parameters are set, and these go by position: 1 is the
    // client and 2 the order number. Preview and print differ only in the final call.
    report.reportName(Get_System_Report_Template(QStringLiteral("SYSRPT - INTER-WHSE TRANSFER")));
    report.Parm_List(1, client().trimmed());
    report.Parm_List(2, orderNo().trimmed());
    if (preview)
        report.Preview_Report();
    else
        report.Print_Report();
}

void frmInterWhseTransfer::cmdProcess_Click()
{
    if (!Check_Order_Selected())
        return;
    // Declared outside the block so that both outcomes can be read after it, when the wait cursor
    // is gone and the message boxes appear. If the release fails, pick keeps its initial state.
    Result_Protocol release;
    Result_Protocol pick;
    {
        WaitCursor wait;
        release = Result_Protocol::of(ExecuteSQL(Procedure_Call_Text(QStringLiteral("release_sales_order"))
                                                     .arg(client(), C)
                                                     .arg(client(), C)
                                                     .arg(orderNo(), C)
                                                     // 10 in the release's fourth place, as text (its type)
                                                     .arg(QStringLiteral("10"), C)
                                                     .arg(signedOnUserId(), C)));
        // Picks are requested only for an order whose release succeeded.
        if (release.answered && release.SQLstatus == 0)
            pick = Result_Protocol::of(ExecuteSQL(Procedure_Call_Text(QStringLiteral("manual_pick_sales_order"))
                                                      .arg(client(), C)
                                                      .arg(client(), C)
                                                      .arg(orderNo(), C)
                                                      .arg(QString(), C)
                                                      .arg(m_header->despatchStation(), C)
                                                      .arg(signedOnUserId(), C)));
    }
    if (!release.answered)
        return;
    // The release is judged first: if it was refused, the pick was never tried, and its missing
    // answer must not be reported as missing pick tasks.
    if (release.SQLstatus != 0) {
        titledBox(release.sqlmsg, Msg::Critical);
    } else if (!pick.answered) {
        // The order was released but its picks were not made: say so
        // rather than show the release as the whole outcome.
        titledBox(release.sqlmsg + QStringLiteral("\n") + Translate(QStringLiteral("Pick tasks were not generated.")),
                  Msg::Critical);
    } else {
        // With both calls answered, only the pick's message is shown, and its status decides the
        // icon.
        titledBox(pick.sqlmsg, pick.SQLstatus == 0 ? Msg::Information : Msg::Critical);
    }
    // The status the database left (released, picking) is shown again.
    Load_Transfer_Order();
    // The lines are not read again, so the grid stays as it was. If the new status is past DATA
    // ENTRY, the order is locked and Process goes grey; after a refused release that left it in
    // DATA ENTRY, it can be corrected and processed again.
    Lock_Processed();
    Set_Process_State();
}

} // namespace wms

#include "moc_frmInterWhseTransfer.cpp"
