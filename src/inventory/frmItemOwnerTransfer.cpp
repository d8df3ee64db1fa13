// The stock ownership transfer screen: the order key, the tabs, and the
// order's save, load, delete, processing and print; the pages hold the
// destination information and the lines.
#include "inventory/frmItemOwnerTransfer.h"
#include "inventory/OwnerTransferPages.h"

#include "core/UnsavedEdits.h"
#include "core/Config.h"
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
#include <QPointer>
#include <QTabBar>
#include <QVBoxLayout>

namespace wms {

// Runs the screen on which one client's stock is handed over to another: the shell keeps the
// order's key, date and status, and a header page and a lines page hold the rest. Form_Load fills
// the boxes and gives Current_Page its first value; tabPage_Click then keeps it in step with the
// tab bar, and Save, Delete and Clear branch on it. Save_Header, Load_Order and Delete_Transfer
// each call one stored procedure and read its reply through Result_Protocol. The status label is
// the screen's working copy of the order's state, so lockOrderShown has to run after that label is
// written.
WMS_REGISTER_FORM(frmItemOwnerTransfer);

using namespace TypeCode;

// The key boxes and the tabs are built first, then the pages, and the tab signal is connected
// last: tabPage_Click uses both page frames, so they must exist before it can run.
frmItemOwnerTransfer::frmItemOwnerTransfer(QWidget *parent)
    : Screen(parent)
{
    setObjectName(QStringLiteral("frmItemOwnerTransfer"));
    setWindowTitle(QStringLiteral("Manage - Stock Ownership Transfer"));
    setToolbarLetters(QStringLiteral("CDGVPS"));
    setCaptionFromStatusBar(true);

    auto *fraClient = makeFrame(this, QStringLiteral("fraClient"));
    cboOrder = makeCombo(fraClient, QStringLiteral("cboOrder"), true,
                         QStringLiteral("Transfer Order Number - Blank for system generated."));
    cboClient = makeCombo(fraClient, QStringLiteral("cboClient"), true, QStringLiteral("Current Client"));
    lblDateEntry = makeLabel(fraClient, QString(), QStringLiteral("lblDateEntry"));
    lblDateEntry->setToolTip(QStringLiteral("Date of Order Entry"));
    lblStatus = makeLabel(fraClient, QString(), QStringLiteral("lblStatus"));
    lblStatus->setToolTip(QStringLiteral("Order Status"));
    upperCaseTyping(cboOrder);
    upperCaseTyping(cboClient);
    auto *g = new QGridLayout(fraClient);
    addField(g, 0, 0, QStringLiteral("Transfer Order #"), cboOrder);
    addField(g, 0, 2, QStringLiteral("Date"), lblDateEntry);
    addField(g, 1, 0, QStringLiteral("FROM Client"), cboClient);
    addField(g, 1, 2, QStringLiteral("Status"), lblStatus);

    tabPage = makeTabs(this, QStringLiteral("tabPage"),
                       {{QStringLiteral("Header"), QStringLiteral("HEADER")}, {QStringLiteral("Detail"), QStringLiteral("DETAIL")}});
    m_header = new OwnerTransferHeaderPage(this, this);
    m_lines = new OwnerTransferLinePage(this, this);
    m_lock.showsLinesIn(m_lines->frame(), m_lines->lineKey());
    m_lines->frame()->hide();

    auto *v = new QVBoxLayout(this);
    v->addWidget(fraClient);
    v->addWidget(tabPage);
    // Both frames have stretch 1 in the same column. A hidden widget takes no room in a Qt layout,
    // so the page in front fills the space below the tabs.
    v->addWidget(m_header->frame(), 1);
    v->addWidget(m_lines->frame(), 1);

    // The signal comes for a change made by code as well as by the keyboard, so code that fills
    // the box lowers the flag afterwards, as Form_Load and cboClient_DropDown do.
    connect(cboClient, &QComboBox::editTextChanged, this, [this] { Client_Typed = true; });
    clientLookupBox(cboClient);
    cboClient->onDropDown = [this] { cboClient_DropDown(); };
    // A typed client is checked on leaving the box: an unknown one is said
    // and kept for correcting, and nothing is read under it; a known one
    // reads its lists as a client chosen from the list does.
    onFocusOut(cboClient, [this] {
        // If nothing was typed, the check is skipped and only the lists are read again. An unknown
        // client returns with the flag still up, so it is checked again the next time the box is
        // left; the flag goes down only after the known client's currency has been passed to the
        // lines.
        if (Client_Typed) {
            if (checkTypedClient(cboClient, true).isEmpty())
                return;
            Client_Currency = Get_Client_Field(client(), QStringLiteral("currency"));
            m_lines->setCurrency(Client_Currency);
            Client_Typed = false;
        }
        Load_Client_Lists();
    });
    cboOrder->onDropDown = [this] { cboOrder_DropDown(); };
    // The document's key: cboClient and cboOrder (Clear puts the cursor in the first empty one).
    markKeyBox(cboClient);
    loadTypedKey(cboOrder, [this] { cmdGet(); });
    connect(tabPage, &QTabBar::currentChanged, this, [this] { tabPage_Click(); });
}

QString frmItemOwnerTransfer::client() const
{
    return cboClient->currentText();
}

QString frmItemOwnerTransfer::orderNo() const
{
    return cboOrder->currentText();
}

QString frmItemOwnerTransfer::status() const
{
    return lblStatus->text();
}

// Sets the screen up for a new order. The default client goes in before Load_Client_Lists, because
// the lists are read for whatever client() returns at that moment. tabPage_Click comes last and
// sets Current_Page; while that is empty, Save would go to the lines page, as it does for every
// value but HEADER.
void frmItemOwnerTransfer::Form_Load()
{
    m_lines->showPage();
    Default_Current_Client(cboClient);
    m_header->clearHeader();
    Load_Client_Lists();
    lblDateEntry->setText(shortDateText(QDate::currentDate()));
    lblStatus->setText(QStringLiteral("DATA ENTRY"));
    m_lines->loadGrades();
    Header_Pending = true;
    cboOrder->setEnabled(true);
    m_lines->tabAttribute_Click();
    Client_Typed = false;
    // Only a capital Y turns on the preview that follows processing; y or YES leaves it off. The
    // setting is read here and kept, so a change to it is taken up when Form_Load next runs.
    Preview_After_Process = Read_System_Config(QStringLiteral("prtSOT"), QString()) == u"Y";
    tabPage_Click();
}

// The suppliers and the warehouses both depend on the source client, so this runs wherever that
// client may have changed: on loading the screen, after a choice from the list and on leaving the
// client box.
void frmItemOwnerTransfer::Load_Client_Lists()
{
    m_lines->loadSuppliers(client());
    m_header->loadWarehouses(client());
}

// Text the user typed is passed on as the search; a client that was merely shown is not, and the
// search is then blank. The flag is lowered last, because a choice written to the box raises it.
void frmItemOwnerTransfer::cboClient_DropDown()
{
    QString search = Client_Typed ? client() : QString();
    Select_Client(cboClient, search, QStringLiteral("CODE"), nullptr, false);
    Client_Currency = Get_Client_Field(client(), QStringLiteral("currency"));
    m_lines->setCurrency(Client_Currency);
    Load_Client_Lists();
    Client_Typed = false;
}

void frmItemOwnerTransfer::cboOrder_DropDown()
{
    QStringList options{client(), orderNo()};
    // Fills the list up to 15 entries: the client, the order number and 13 blanks (2 + 13). The
    // entries carry no names, only positions, so the first two must keep their places.
    for (int i = 0; i < 13; ++i)
        options << QString();
    Popup_Select_Row(QStringLiteral("OWNER_TRF"), cboOrder, options);
}

// Shows the page of the chosen tab. Without an order number Detail is not opened, and the bar goes
// back to its first tab, Header.
void frmItemOwnerTransfer::tabPage_Click()
{
    Current_Page = currentTabKey(tabPage);
    if (Current_Page == u"DETAIL" && orderNo().trimmed().isEmpty()) {
        // Without the blocker setCurrentIndex would emit currentChanged and run this method again
        // inside itself. As the signal is held back, Current_Page has to be read again here.
        const QSignalBlocker block(tabPage);
        tabPage->setCurrentIndex(0);
        Current_Page = currentTabKey(tabPage);
    }
    m_header->frame()->setVisible(Current_Page == u"HEADER");
    m_lines->frame()->setVisible(Current_Page == u"DETAIL");
}

// A processed (closed) transfer takes no change to its header or lines, no
// deletion and no second processing (the database refuses them): it shows
// locked, with Save and Delete greyed; the stock query and printing stay.
void frmItemOwnerTransfer::lockOrderShown()
{
    // Spaces and case do not matter, so " closed " locks too. An order number is required as well,
    // so a cleared screen does not stay locked. Of the full letters CDGVPS the locked set CGVP
    // leaves out D and S, Delete and Save.
    if (!orderNo().trimmed().isEmpty() && status().trimmed().compare(u"CLOSED", Qt::CaseInsensitive) == 0) {
        m_lock.lock({m_header->frame(), m_lines->frame()},
                    {m_lines->frame()->findChild<QWidget *>(QStringLiteral("cmdStockQuery"))});
        offerToolbarLetters(*this, QStringLiteral("CGVP"));
    } else {
        m_lock.unlock();
        offerToolbarLetters(*this, QStringLiteral("CDGVPS"));
    }
}

bool frmItemOwnerTransfer::orderLocked() const
{
    return m_lock.locked();
}

void frmItemOwnerTransfer::cmdSave()
{
    if (m_lock.locked())
        return; // Save is greyed: the transfer has been processed
    if (Current_Page == u"HEADER")
        Save_Header();
    else
        m_lines->Save_Line();
}

// Writes the header of a new and of an existing order through the same procedure. The number goes
// as it stands in the box, and the reply brings the number, status and date shown from then on.
// After a refusal the boxes keep what was typed, so the user can correct it and save again.
bool frmItemOwnerTransfer::Save_Header()
{
    const Result_Protocol answer =
        Result_Protocol::of(ExecuteSQL(Procedure_Call_Text(QStringLiteral("update_owner_trf_master"))
                                           .arg(orderNo(), C)
                                           .arg(QStringLiteral("ITEM-OWNER TRF"), C)
                                           .arg(boxDate(lblDateEntry->text()), DATE)
                                           .arg(status(), C)
                                           .arg(client(), C)
                                           .arg(m_header->destClient(), C)
                                           .arg(m_header->warehouse(), C)
                                           .arg(m_header->remark(), C)
                                           .arg(signedOnUserId(), C)));
    // Without an answer the failure has been reported: nothing counts as saved.
    if (!answer.answered)
        return false;
    if (answer.SQLstatus != 0) {
        Show_Message(answer.sqlmsg, answer.sqlmsg2, Msg::Critical);
        return false;
    }
    setOnlyItem(cboOrder, answer.text(u"owner_trf_ref"));
    cboOrder->setEditText(answer.text(u"owner_trf_ref"));
    lblStatus->setText(answer.text(u"Status"));
    lblDateEntry->setText(shownDate(answer.text(u"order_date")));
    // The order now has its number, so the header is no longer pending and the number box is
    // closed. Clear on the Header tab opens it again, and so does a cmdGet that ends with no
    // lines.
    Header_Pending = false;
    cboOrder->setEnabled(false);
    return true;
}

void frmItemOwnerTransfer::cmdGet()
{
    // A message box runs its own event loop, so this object can be destroyed before Load_Order
    // returns. The QPointer is null then, and no member may be touched after that.
    const QPointer<frmItemOwnerTransfer> alive(this);
    Load_Order();
    if (!alive)
        return; // the screen closed while a message was up
    const bool hasLines = m_lines->lineCount() > 0;
    Header_Pending = hasLines;
    cboOrder->setEnabled(!hasLines);
}

// Reads header and lines with one call; the same rows go to loadHeader and loadLines. A blank
// client is refused with a message, a blank number ends quietly. Delete_Transfer also uses it, to
// show the order as it stands after a line was deleted.
bool frmItemOwnerTransfer::Load_Order()
{
    if (client().trimmed().isEmpty()) {
        refuseAt(cboClient, QStringLiteral("Please specify Client to transfer FROM."), Msg::Critical);
        return false;
    }
    if (orderNo().trimmed().isEmpty())
        return false;
    // The number is looked up before anything is written: one not found
    // drops nothing typed, one found over edits asks first.
    const auto rows = ExecuteSQL(Procedure_Call_Text(QStringLiteral("get_owner_trf")).arg(client(), C).arg(orderNo(), C));
    const Result_Protocol answer = Result_Protocol::of(rows);
    // No header or line of another transfer stays under this number.
    const auto clear = [this] {
        // Defining this empties nothing: it is handed to documentNotFound and documentFound below,
        // and runs only if one of them calls it.
        m_lines->clearLines();
        m_header->clearHeader();
        lblDateEntry->setText(shortDateText(QDate::currentDate()));
        lblStatus->setText(QStringLiteral("DATA ENTRY"));
    };
    if (answer.answered && answer.SQLstatus != 0) {
        answer.show(); // the client refused
        documentNotFound(cboOrder, QString(), clear);
        return false;
    }
    // A number that finds nothing is named.
    if (!documentFound(rows, cboOrder, QStringLiteral("Transfer order"), clear)) {
        // The status may just have gone back to DATA ENTRY, and the lock of a closed order shown
        // before must then be lifted.
        lockOrderShown();
        return false;
    }
    // The old lines go before the new header comes in, so lines of two orders are not mixed. The
    // status is written before lockOrderShown, which decides by it.
    m_lines->clearLines();
    m_header->loadHeader(answer.rows);
    lblStatus->setText(answer.text(u"Status"));
    lblDateEntry->setText(shownDate(answer.text(u"order_date")));
    m_lines->loadLines(answer.rows);
    lockOrderShown();
    return true;
}

void frmItemOwnerTransfer::cmdDelete()
{
    if (m_lock.locked())
        return;
    Delete_Transfer();
}

// One procedure serves both tabs. On Detail it gets the number of the selected line; on Header
// line stays empty and the whole order is meant, which is why only that case asks first.
void frmItemOwnerTransfer::Delete_Transfer()
{
    const bool header = Current_Page == u"HEADER";
    QString line;
    if (header) {
        if (orderNo().trimmed().isEmpty())
            return;
        // No is the default button, so pressing Enter out of habit deletes nothing.
        if (askBox(Translate(QStringLiteral("Delete the whole transfer order?")), Msg::YesNo | Msg::DefaultButton2)
            != Msg::Yes)
            return;
    } else {
        line = m_lines->lineNo().trimmed();
        if (line.isEmpty()) {
            Show_Message(QStringLiteral("Please select line to delete"), QString(), Msg::Critical);
            return;
        }
    }
    const Result_Protocol answer = Result_Protocol::of(ExecuteSQL(Procedure_Call_Text(QStringLiteral("delete_owner_trf"))
                                                                      .arg(client(), C)
                                                                      .arg(orderNo(), C)
                                                                      .arg(line, C)
                                                                      .arg(signedOnUserId(), C)));
    if (!answer.answered)
        return;
    answer.show();
    // On Detail the order is read again even if the deletion was refused, so the list follows the
    // database. On Header the screen is cleared only for status 0; after a refusal the order stays
    // up.
    if (!header)
        Load_Order();
    else if (answer.SQLstatus == 0)
        cmdClear();
}

// On the Header tab the whole order is cleared, but the client's text stays, so the next order can
// be entered for the same client. Clear_Line runs on both tabs. lockOrderShown follows the reset
// of the status, or a closed order's lock would remain on the empty screen.
void frmItemOwnerTransfer::cmdClear()
{
    if (Current_Page == u"HEADER") {
        cboClient->setEnabled(true);
        m_header->clearHeader();
        lblDateEntry->setText(shortDateText(QDate::currentDate()));
        lblStatus->setText(QStringLiteral("DATA ENTRY"));
        emptyCombo(cboOrder);
        m_lines->clearLines();
        Header_Pending = true;
        cboOrder->setEnabled(true);
        lockOrderShown();
        Set_Focus_Safe(cboClient);
    }
    m_lines->Clear_Line();
}

// The checks go from the key to the content, and the first to fail ends the method with its
// message. The procedure is therefore called only with a client, a number, a status other than
// CLOSED and at least one line.
void frmItemOwnerTransfer::cmdProcess_Click()
{
    if (client().trimmed().isEmpty()) {
        refuseAt(cboClient, QStringLiteral("Please specify Client to transfer FROM."), Msg::Critical);
        return;
    }
    if (orderNo().trimmed().isEmpty()) {
        titledBox(QStringLiteral("No order has been selected."), Msg::Critical);
        return;
    }
    if (status() == u"CLOSED") {
        titledBox(QStringLiteral("Transfer Order has been processed."), Msg::Critical);
        return;
    }
    if (m_lines->lineCount() == 0) {
        titledBox(QStringLiteral("There is not detail line to process."), Msg::Critical);
        return;
    }
    WaitCursor wait;
    const Result_Protocol answer =
        Result_Protocol::of(ExecuteSQL(Procedure_Call_Text(QStringLiteral("process_transfer_order"))
                                           .arg(client(), C)
                                           .arg(orderNo(), C)
                                           .arg(signedOnUserId(), C)));
    answer.show();
    if (answer.answered && Preview_After_Process)
        cmdPreview();
    // Processing changes the order in the database, so it is read again to bring the status label
    // and the lock up to date.
    cmdGet();
}

void frmItemOwnerTransfer::cmdPrint()
{
    Print_Owner_Transfer(false);
}

void frmItemOwnerTransfer::cmdPreview()
{
    Print_Owner_Transfer(true);
}

void frmItemOwnerTransfer::Print_Owner_Transfer(bool preview)
{
    const QString templateName = Get_System_Report_Template(QStringLiteral("SYSRPT - OWNER-ITEM CHANGE"));
    if (client().trimmed().isEmpty()) {
        refuseAt(cboClient, QStringLiteral("Error! Please specify client code."), Msg::Critical);
        return;
    }
    if (orderNo().trimmed().isEmpty()) {
        refuseAt(cboOrder, QStringLiteral("Error! Please specify order number."), Msg::Critical);
        return;
    }
    // Created after the checks, so the refusals above appear before the wait cursor does.
    WaitCursor wait;
    ReportClass &report = Report_Engine();
    report.reportName(templateName);
    // Parameters go by number: 1 is the client, 2 the order. They are set before the report is
    // run, and preview and print share them, so both show the same order.
    report.Parm_List(1, client().trimmed());
    report.Parm_List(2, orderNo());
    report.Parm_List(3, QString());
    if (preview)
        report.Preview_Report();
    else
        report.Print_Report();
}

} // namespace wms

#include "moc_frmItemOwnerTransfer.cpp"
