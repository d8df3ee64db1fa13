/*
 * Runs the entry screen of a bill of lading: a header shown under one tab, and two line pages,
 * packages and charges, under the others. The chosen tab sets m_pageKey, and currentPage() turns
 * it into the page that Clear, Get, Save and Delete are passed to, or into null when the header's
 * own methods do the work. Get_BL_Header fills the boxes through the m_header binding and leaves
 * the number and client in m_billNo and m_client for the deletion check and the line pages. A
 * changed status text, whether from a read, a close or an unclose, runs lockBillShown, which locks
 * or frees the screen.
 */
#include "transport/frmBillOfLading.h"

#include "core/UnsavedEdits.h"
#include "core/DateBoxes.h"
#include "core/ControlState.h"
#include "core/ControlText.h"
#include "core/DocumentFind.h"
#include "core/Executor.h"
#include "core/FlexGrid.h"
#include "core/LookupCombo.h"
#include "core/Messages.h"
#include "core/ResultSet.h"
#include "core/ScreenKit.h"
#include "core/ScreenRegistry.h"
#include "core/Session.h"
#include "core/SqlValue.h"
#include "core/TypeCodes.h"
#include "output/DocumentPrint.h"
#include "output/ReportClass.h"
#include "pickers/GridLayout.h"
#include "pickers/ListHelpers.h"
#include "pickers/Lookup.h"
#include "pickers/MasterReads.h"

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

WMS_REGISTER_FORM(frmBillOfLading);

namespace {
using TypeCode::C;
using TypeCode::DATE;

// These keys are the data of the tabs and the values of m_pageKey. HeaderPage has to stay equal to
// the text m_pageKey starts with in the class, as both mean that the header is shown.
const QString HeaderPage = QStringLiteral("HEADER");
const QString DetailPage = QStringLiteral("DETAIL");
const QString ChargePage = QStringLiteral("CHARGE");

// Makes a multi-line box for an address, limited to 255 characters. Tab moves on to the next box
// instead of typing a tab into the address, and the height limit leaves room for four of these
// boxes one above the other.
QPlainTextEdit *makeAddressBox(QWidget *parent, const QString &name)
{
    auto *box = makeNamed<QPlainTextEdit>(parent, name);
    limitTextLength(box, 255);
    box->setTabChangesFocus(true);
    box->setMaximumHeight(70);
    return box;
}
} // namespace

frmBillOfLading::frmBillOfLading(QWidget *parent)
    : Screen(parent)
{
    setObjectName(QStringLiteral("frmBillOfLading"));
    setWindowTitle(QStringLiteral("Bill Of Lading"));
    // The same letters are offered again by lockBillShown when a bill is not closed, so a letter
    // added here has to be added there too, or it is lost at the first change of status.
    setToolbarLetters(QStringLiteral("CDGSPV"));

    tabPage = makeTabs(this, QStringLiteral("tabPage"),
                       {{QStringLiteral("Header"), HeaderPage}, {QStringLiteral("Details"), DetailPage},
                        {QStringLiteral("Charges"), ChargePage}});

    fraBillLading = makeFrame(this, QStringLiteral("fraBillLading"));
    cboBillLading = makeCombo(fraBillLading, QStringLiteral("cboBillLading"), true);
    upperCaseTyping(cboBillLading);
    cboClient = makeCombo(fraBillLading, QStringLiteral("cboClient"), true, QStringLiteral("Client Code"));
    upperCaseTyping(cboClient);
    txtClient = makeLineEdit(fraBillLading, QStringLiteral("txtClient"));
    makeReadOnly(txtClient);
    cboSalesOrder = makeCombo(fraBillLading, QStringLiteral("cboSalesOrder"), true);
    upperCaseTyping(cboSalesOrder);
    cboConsignee = makeCombo(fraBillLading, QStringLiteral("cboConsignee"), true, QStringLiteral("Client Code"));
    upperCaseTyping(cboConsignee);
    txtStatus = makeLineEdit(fraBillLading, QStringLiteral("txtStatus"), 50);
    makeReadOnly(txtStatus);
    // A field takes two grid columns, label and box. Field column 1 therefore covers grid columns
    // 2 and 3, the client's name goes into grid column 4 right after the code, and the sales order
    // uses field column 3 to stay clear of it.
    auto *key = new QGridLayout(fraBillLading);
    addField(key, 0, 0, QStringLiteral("Bill of Lading"), cboBillLading);
    addField(key, 0, 1, QStringLiteral("Client (Shipper)"), cboClient);
    key->addWidget(txtClient, 0, 4);
    addField(key, 0, 3, QStringLiteral("Sales Order #"), cboSalesOrder);
    addField(key, 1, 0, QStringLiteral("Consignee"), cboConsignee);
    addField(key, 1, 1, QStringLiteral("Status"), txtStatus);

    fraHeader = makeFrame(this, QStringLiteral("fraHeader"), QStringLiteral("Bill of Lading Header"));
    txtClientAddress = makeAddressBox(fraHeader, QStringLiteral("txtClientAddress"));
    txtConsigneeAddress = makeAddressBox(fraHeader, QStringLiteral("txtConsigneeAddress"));
    txtNotifyParty = makeAddressBox(fraHeader, QStringLiteral("txtNotifyParty"));
    txtDeliveryAgent = makeAddressBox(fraHeader, QStringLiteral("txtDeliveryAgent"));
    txtPreCarriageBy = makeLineEdit(fraHeader, QStringLiteral("txtPreCarriageBy"), 50);
    txtPlaceReceipt = makeLineEdit(fraHeader, QStringLiteral("txtPlaceReceipt"), 50);
    txtVessel = makeLineEdit(fraHeader, QStringLiteral("txtVessel"), 50);
    txtPortLoading = makeLineEdit(fraHeader, QStringLiteral("txtPortLoading"), 50);
    txtPortDischarge = makeLineEdit(fraHeader, QStringLiteral("txtPortDischarge"), 50);
    txtPlaceDelivery = makeLineEdit(fraHeader, QStringLiteral("txtPlaceDelivery"), 50);
    txtFreightPayable = makeLineEdit(fraHeader, QStringLiteral("txtFreightPayable"), 50);
    txtNumBL = makeLineEdit(fraHeader, QStringLiteral("txtNumBL"), 50);
    txtPlaceIssue = makeLineEdit(fraHeader, QStringLiteral("txtPlaceIssue"), 50);
    dtpDateIssue = makeDateBox(fraHeader, QStringLiteral("dtpDateIssue"));
    txtShippedOnBoard = makeLineEdit(fraHeader, QStringLiteral("txtShippedOnBoard"), 50);
    txtOnBehalf = makeLineEdit(fraHeader, QStringLiteral("txtOnBehalf"), 50);
    // The carriage boxes share the frame's width: room in each for what a
    // bill usually holds (a vessel's name, the carrier's signatory).
    for (QLineEdit *box : {txtVessel, txtShippedOnBoard})
        fitNameText(box, 20);
    fitNameText(txtOnBehalf, 26);
    // Both buttons are children of fraHeader, so locking that frame would reach them as well;
    // lockBillShown names cmdUnClose as the exception.
    cmdClose = makeButton(fraHeader, QStringLiteral("cmdClose"), QStringLiteral("Close Bill of Lading"));
    cmdUnClose = makeButton(fraHeader, QStringLiteral("cmdUnClose"), QStringLiteral("UnClose Bill of Lading"));
    auto *head = new QGridLayout(fraHeader);
    addField(head, 0, 0, QStringLiteral("Shipper"), txtClientAddress);
    addField(head, 1, 0, QStringLiteral("Consignee "), txtConsigneeAddress);
    addField(head, 2, 0, QStringLiteral("Notify Party"), txtNotifyParty);
    addField(head, 3, 0, QStringLiteral("Delivery Agent at Destination"), txtDeliveryAgent);
    auto *carriage = new QGridLayout;
    addField(carriage, 0, 0, QStringLiteral("Pre-Carriage by"), txtPreCarriageBy);
    addField(carriage, 0, 1, QStringLiteral("Place of Receipt"), txtPlaceReceipt);
    addField(carriage, 1, 0, QStringLiteral("Vessel"), txtVessel);
    addField(carriage, 1, 1, QStringLiteral("Port of Loading"), txtPortLoading);
    addField(carriage, 2, 0, QStringLiteral("Port of Discharge"), txtPortDischarge);
    addField(carriage, 2, 1, QStringLiteral("Place of Delivery /  Destination"), txtPlaceDelivery);
    addField(carriage, 3, 0, QStringLiteral("Freight Payable at"), txtFreightPayable);
    addField(carriage, 3, 1, QStringLiteral("No of Original Bills of Lading"), txtNumBL);
    addField(carriage, 4, 0, QStringLiteral("Place of Issue"), txtPlaceIssue);
    addField(carriage, 4, 1, QStringLiteral("Date of Issue"), dtpDateIssue);
    addField(carriage, 5, 0, QStringLiteral("Shipped On Board"), txtShippedOnBoard);
    addField(carriage, 5, 1, QStringLiteral("Signed on Behalf of Carrier"), txtOnBehalf);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(cmdClose);
    buttons->addWidget(cmdUnClose);
    buttons->addStretch(1);
    carriage->addLayout(buttons, 6, 0, 1, 4);
    // The carriage fields stand in grid column 2, beside the address boxes and as tall as their
    // four rows.
    head->addLayout(carriage, 0, 2, 4, 1);

    // The pages are built before the layout because their frames are added to it below. The first
    // argument is the form they work for, the second their parent, which also deletes them.
    m_packages = new BillOfLadingPackagePage(this, this);
    m_charges = new BillOfLadingChargePage(this, this);

    // The header frame and the two page frames are stacked in one column with the same stretch.
    // tabPage_Click keeps one of them visible, so the visible one takes the free height.
    auto *top = new QVBoxLayout(this);
    top->addWidget(tabPage);
    top->addWidget(fraBillLading);
    top->addWidget(fraHeader, 1);
    top->addWidget(m_packages->frame(), 1);
    top->addWidget(m_charges->frame(), 1);

    // The header's fields, listed once: the read's columns.
    m_header.bind(cboBillLading, QStringLiteral("bl_no"))
        .bind(txtStatus, QStringLiteral("Status"))
        .bind(cboClient, QStringLiteral("Client"))
        .bind(cboSalesOrder, QStringLiteral("sales_order"))
        .bind(cboConsignee, QStringLiteral("consignee"))
        .bind(txtClientAddress, QStringLiteral("client_address"))
        .bind(txtConsigneeAddress, QStringLiteral("consignee_address"))
        .bind(txtNotifyParty, QStringLiteral("notify_party"))
        .bind(txtDeliveryAgent, QStringLiteral("delivery_agent_dest"))
        .bind(txtPreCarriageBy, QStringLiteral("pre_carriage"))
        .bind(txtPlaceReceipt, QStringLiteral("place_receipt"))
        .bind(txtVessel, QStringLiteral("VESSEL"))
        .bind(txtPortLoading, QStringLiteral("port_loading"))
        .bind(txtPortDischarge, QStringLiteral("port_discharge"))
        .bind(txtPlaceDelivery, QStringLiteral("place_delivery"))
        .bind(txtFreightPayable, QStringLiteral("freight_payable"))
        .bind(txtNumBL, QStringLiteral("no_of_bl"))
        .bind(txtShippedOnBoard, QStringLiteral("shipped_on_board"))
        .bind(txtPlaceIssue, QStringLiteral("place_of_issue"))
        .bind(txtOnBehalf, QStringLiteral("on_behalf_carrier"));

    // Connected after the tabs and pages exist, since tabPage_Click uses both. A tab chosen by the
    // user and one set through chooseTab arrive here alike.
    connect(tabPage, &QTabBar::currentChanged, this, [this] { tabPage_Click(); });
    cboBillLading->onDropDown = [this] { cboBillLading_DropDown(); };
    // A number typed and a number picked from the list both end in Get_BL_Header, so the not-found
    // and unsaved-edits handling is the same for both.
    loadTypedKey(cboBillLading, [this] { Get_BL_Header(); });
    showTypedClientName(cboClient, txtClient);
    clientLookupBox(cboClient);
    cboClient->onDropDown = [this] { cboClient_DropDown(); };
    cboSalesOrder->onDropDown = [this] { cboSalesOrder_DropDown(); };
    cboConsignee->onDropDown = [this] { cboConsignee_DropDown(); };
    connect(cmdClose, &QPushButton::clicked, this, [this] { cmdClose_Click(); });
    connect(cmdUnClose, &QPushButton::clicked, this, [this] { cmdUnClose_Click(); });
    // Closed, the bill shows locked; unclosed, it takes changes again.
    connect(txtStatus, &QLineEdit::textChanged, this, [this] { lockBillShown(); });
}

void frmBillOfLading::Form_Load()
{
    // The pages set up their grid layout and unit list before a tab can make them read.
    // tabPage_Click then settles m_pageKey, which cmdClear looks at to choose between the header
    // and a page.
    m_packages->showPage();
    m_charges->showPage();
    tabPage_Click();
    cmdClear();
}

// Worked out at each activation, so the button follows the login of that moment. Level 39 hides
// it, level 40 shows it, and with no login the first half of the test is false and it stays
// hidden.
void frmBillOfLading::Form_Activate()
{
    // Unclosing needs level 40; the procedure checks it again.
    cmdUnClose->setVisible(Current_Login() && Current_Login()->AccessLvl >= 40);
}

// Null means the header is the current page; the toolbar methods rely on that to fall back to the
// header's own methods. A new tab needs a case here, or its Save would store the header.
ScreenPage *frmBillOfLading::currentPage() const
{
    if (m_pageKey == DetailPage)
        return m_packages;
    if (m_pageKey == ChargePage)
        return m_charges;
    return nullptr;
}

void frmBillOfLading::chooseTab(const QString &key)
{
    // An unknown key gives a negative index and leaves the tab as it is. A real change of index
    // emits currentChanged, which runs tabPage_Click; choosing the tab already shown emits nothing
    // and so reads nothing again.
    const int index = tabIndexOfKey(tabPage, key);
    if (index >= 0)
        tabPage->setCurrentIndex(index);
}

// The header stays as typed when the user comes back to it: only the line
// pages read their lines again.
void frmBillOfLading::tabPage_Click()
{
    // Set before anything else here, because currentPage() below depends on it. An empty key
    // counts as the header.
    m_pageKey = currentTabKey(tabPage);
    if (m_pageKey.isEmpty())
        m_pageKey = HeaderPage;
    // The number, client and order can be changed on the header tab alone, so the lines on the
    // other tabs keep belonging to the bill named above them.
    fraBillLading->setEnabled(m_pageKey == HeaderPage);
    fraHeader->setVisible(m_pageKey == HeaderPage);
    m_packages->frame()->setVisible(m_pageKey == DetailPage);
    m_charges->frame()->setVisible(m_pageKey == ChargePage);
    if (ScreenPage *page = currentPage())
        page->getRecord();
    // The page's own steps may have opened boxes again.
    if (m_lock.locked())
        lockBillShown();
}

// A closed bill of lading takes no change to its header, packages or
// charges and no deletion (the database refuses them until it is unclosed):
// its boxes are locked and Save and Delete greyed. Unclose stays offered.
void frmBillOfLading::lockBillShown()
{
    // Spaces around the word and its case do not matter: " Closed " locks like "CLOSED", while
    // "DATA ENTRY" or an empty status takes the other branch.
    if (txtStatus->text().trimmed().compare(u"CLOSED", Qt::CaseInsensitive) == 0) {
        // cmdUnClose is excepted although it sits inside fraHeader; without that a closed bill
        // could not be opened again from this screen. The letters offered next leave out D and S,
        // so Delete and Save are greyed.
        m_lock.lock({cboClient, cboSalesOrder, fraHeader, m_packages->frame(), m_charges->frame()}, {cmdUnClose});
        offerToolbarLetters(*this, QStringLiteral("CGPV"));
    } else {
        // Reached also while a closed bill is being cleared, as the status text changes then. That
        // is how the boxes come free for the next bill.
        m_lock.unlock();
        offerToolbarLetters(*this, QStringLiteral("CDGSPV"));
    }
}

bool frmBillOfLading::billLocked() const
{
    return m_lock.locked();
}

void frmBillOfLading::cmdClear()
{
    // On a line page Clear empties just that page's entry and returns, so the bill stays shown and
    // m_billNo stays set.
    if (ScreenPage *page = currentPage()) {
        page->clearRecord();
        return;
    }
    // Clear_BL_Header puts the number back into its box, so the box has to be emptied after it.
    // m_billNo and m_client go too; otherwise the lines would still count as those of the bill
    // cleared away.
    Clear_BL_Header();
    m_packages->clearRecord();
    m_packages->emptyList();
    emptyCombo(cboBillLading);
    takeDocument(QString(), QString());
}

void frmBillOfLading::cmdGet()
{
    // The line pages read their own lines again, while the header reads the bill whose number is
    // in the box.
    if (ScreenPage *page = currentPage())
        page->getRecord();
    else
        Get_BL_Header();
}

void frmBillOfLading::cmdSave()
{
    if (m_lock.locked())
        return; // Save is greyed: the bill is closed
    if (ScreenPage *page = currentPage())
        page->saveRecord();
    else
        Save_BL_Header();
}

void frmBillOfLading::cmdDelete()
{
    // Checked here as well as in the toolbar, so a call that arrives by another way still deletes
    // nothing from a closed bill.
    if (m_lock.locked())
        return;
    if (ScreenPage *page = currentPage())
        page->deleteRecord();
    else
        Delete_BL_Header();
}

void frmBillOfLading::cmdPrint()
{
    Print_BL(false);
}

void frmBillOfLading::cmdPreview()
{
    Print_BL(true);
}

void frmBillOfLading::takeDocument(const QString &billNo, const QString &client)
{
    // Trimmed, because Delete_BL_Header compares m_billNo with the trimmed text of the number box.
    // Two empty strings mean that no bill is shown.
    m_billNo = billNo.trimmed();
    m_client = client.trimmed();
}

void frmBillOfLading::Clear_BL_Header()
{
    // The number is saved before m_header.clear(), since its box is one of the bound ones and is
    // emptied with the others. With "BL7" in the box, the header comes out empty and "BL7" is put
    // back as the only item.
    const QString number = cboBillLading->currentText();
    m_header.clear();
    Set_Control_Locked(cboBillLading, false);
    setOnlyItem(cboBillLading, number);
    // This text differs from "CLOSED", so the change signal lifts the lock a closed bill had left.
    txtStatus->setText(QStringLiteral("DATA ENTRY"));
    txtClient->clear();
    // The date box is not part of m_header, so it is set by hand here, read by hand in
    // Get_BL_Header and passed by hand in Save_BL_Header.
    dtpDateIssue->setDate(QDate::currentDate());
}

// Reads the bill of lading of the number in the box. A number without a
// record keeps the box (so that it can be saved as a new one) and shows an
// empty header.
void frmBillOfLading::Get_BL_Header()
{
    // Taken before the clearing below can touch the box; the procedure call and the not-found
    // check both use this trimmed copy.
    const QString number = cboBillLading->currentText().trimmed();
    // One clearing for three cases: no number, a number not found and a bill about to be shown.
    // The package list goes with the header, so lines of the bill before are not left under the
    // new number.
    const auto clearShown = [this] {
        Clear_BL_Header();
        takeDocument(QString(), QString());
        m_packages->emptyList();
    };
    if (number.isEmpty()) {
        clearShown();
        return;
    }
    // Looked up before anything is written: a number not found drops
    // nothing typed, a bill found over edits asks first.
    const auto rows = ExecuteSQL(Procedure_Call_Text(QStringLiteral("bill_lading_master_get"))
                                     .arg(number, C)
                                     .arg(QString(), C));
    // No value means the read failed, an empty set means there is no such bill. Both stop here,
    // and has_value() tells documentNotFound which of the two it was.
    if (!rows || rows->isEmpty()) {
        // Said, and kept in the box so that it can be saved as a new one.
        documentNotFound(cboBillLading, QStringLiteral("Bill of lading"), clearShown, rows.has_value());
        // Put back only if the box still holds the number looked up; if it has changed meanwhile,
        // the box is left alone.
        if (controlText(cboBillLading).trimmed() == number)
            setOnlyItem(cboBillLading, number);
        return;
    }
    // When the user keeps the unsaved edits, this method ends before it has written a box, so the
    // header and m_billNo still belong together.
    if (!foundKeyMayShow(cboBillLading))
        return;
    // Cleared first so that the lock of a closed bill and the earlier bill's package lines are
    // gone. Loading the status then locks the screen again if the bill just read is closed.
    clearShown();
    m_header.load(*rows);
    // The shipper's name beside its code, as a client chosen from the list shows it.
    txtClient->setText(Get_Client_Field(rows->text(0, u"Client"), QStringLiteral("client_name")));
    const QDate issued = answeredDate(*rows, u"date_of_issue");
    // A bill stored without a usable date shows today's, and a later Save stores the date shown.
    dtpDateIssue->setDate(issued.isValid() ? issued : QDate::currentDate());
    // Taken from the row and not from the typed text, so the number kept is the one the database
    // holds.
    takeDocument(rows->text(0, u"bl_no"), rows->text(0, u"Client"));
    // The number of the bill shown stays until Clear: another typed over it
    // would save this bill's header under it as a second bill.
    Set_Control_Locked(cboBillLading, true);
}

void frmBillOfLading::showAnswer(const Result_Protocol &answer)
{
    // Status 0 is shown as information, another status as an error. Without an answer from the
    // procedure nothing is shown here.
    if (answer.answered)
        Show_Message(answer.sqlmsg, answer.sqlmsg2, answer.SQLstatus == 0 ? Msg::Information : Msg::Critical);
}

void frmBillOfLading::Save_BL_Header()
{
    // The arguments go in the procedure's order, which differs from the order of the binding: the
    // delivery agent, for instance, comes after the number of originals. They are matched by
    // position, so moving a line stores a value in the wrong field.
    const Result_Protocol answer = Result_Protocol::of(
        ExecuteSQL(Procedure_Call_Text(QStringLiteral("bill_lading_master_update"))
                       .arg(m_header.text(QStringLiteral("bl_no")), C)
                       .arg(m_header.text(QStringLiteral("Client")), C)
                       .arg(m_header.text(QStringLiteral("client_address")), C)
                       .arg(m_header.text(QStringLiteral("consignee")), C)
                       .arg(m_header.text(QStringLiteral("consignee_address")), C)
                       .arg(m_header.text(QStringLiteral("notify_party")), C)
                       .arg(m_header.text(QStringLiteral("pre_carriage")), C)
                       .arg(m_header.text(QStringLiteral("place_receipt")), C)
                       .arg(m_header.text(QStringLiteral("VESSEL")), C)
                       .arg(m_header.text(QStringLiteral("port_loading")), C)
                       .arg(m_header.text(QStringLiteral("port_discharge")), C)
                       .arg(m_header.text(QStringLiteral("place_delivery")), C)
                       .arg(m_header.text(QStringLiteral("freight_payable")), C)
                       .arg(m_header.text(QStringLiteral("no_of_bl")), C)
                       .arg(m_header.text(QStringLiteral("delivery_agent_dest")), C)
                       .arg(m_header.text(QStringLiteral("shipped_on_board")), C)
                       .arg(m_header.text(QStringLiteral("place_of_issue")), C)
                       .arg(QVariant(dtpDateIssue->date()), DATE)
                       .arg(m_header.text(QStringLiteral("on_behalf_carrier")), C)
                       .arg(m_header.text(QStringLiteral("sales_order")), C)
                       .arg(signedOnUserId(), C)));
    // Read back after a successful save, which also sets m_billNo for a new bill, so that it can
    // be deleted and its lines can refer to it. A refused save skips this and leaves the typing in
    // the boxes. The message comes last in both cases.
    if (answer.done())
        Get_BL_Header();
    showAnswer(answer);
}

// Deletes the bill of lading shown, after a question; the screen is cleared,
// so that a Save cannot bring it back.
void frmBillOfLading::Delete_BL_Header()
{
    // Only the bill that was read may be deleted. After Clear, m_billNo is empty, so typing "BL7"
    // without reading it fails the comparison and asks the user to find the bill first.
    const QString number = cboBillLading->currentText().trimmed();
    if (number.isEmpty() || number != m_billNo) {
        titledBox(QStringLiteral("Please find the bill of lading to delete first."), Msg::Information);
        return;
    }
    // The second button, No, is the default, so pressing Enter by habit deletes nothing.
    if (askBox(QStringLiteral("Delete bill of lading ") + number + QStringLiteral(" with its packages and charges?"),
               Msg::YesNo | Msg::Question | Msg::DefaultButton2)
        != Msg::Yes)
        return;
    const Result_Protocol answer = Result_Protocol::of(ExecuteSQL(
        Procedure_Call_Text(QStringLiteral("bill_lading_master_delete")).arg(number, C).arg(signedOnUserId(), C)));
    if (answer.done()) {
        // The number box is emptied before the header is cleared, because Clear_BL_Header keeps
        // whatever number it finds there.
        emptyCombo(cboBillLading);
        Clear_BL_Header();
        takeDocument(QString(), QString());
        m_packages->emptyList();
    }
    showAnswer(answer);
}

void frmBillOfLading::cmdClose_Click()
{
    const Result_Protocol answer = Result_Protocol::of(
        ExecuteSQL(Procedure_Call_Text(QStringLiteral("bill_lading_master_close"))
                       .arg(cboBillLading->currentText(), C)
                       .arg(signedOnUserId(), C)));
    // Setting the text is what locks the screen, through the change signal and lockBillShown. An
    // answer without a status leaves both the text and the lock as they were.
    if (answer.answered && !answer.text(u"bl_status").isEmpty())
        txtStatus->setText(answer.text(u"bl_status"));
    showAnswer(answer);
}

void frmBillOfLading::cmdUnClose_Click()
{
    const Result_Protocol answer = Result_Protocol::of(
        ExecuteSQL(Procedure_Call_Text(QStringLiteral("bill_lading_master_unclose"))
                       .arg(cboBillLading->currentText(), C)
                       .arg(signedOnUserId(), C)));
    // The same path backwards: a status other than "CLOSED" coming back frees the boxes and offers
    // Save and Delete again.
    if (answer.answered && !answer.text(u"bl_status").isEmpty())
        txtStatus->setText(answer.text(u"bl_status"));
    showAnswer(answer);
}

void frmBillOfLading::Print_BL(bool preview)
{
    const QString number = cboBillLading->currentText().trimmed();
    if (number.isEmpty())
        return;
    // Yes prints an original, No a copy. Cancel, or any other way out of the question, ends here
    // before a template is looked up.
    const int choice = askBox(Translate(QStringLiteral("Print Original Billing of Lading?")) + QStringLiteral("\r\r")
                                  + Translate(QStringLiteral("Yes = Original   No = Copy   Cancel = Abort")),
                              Msg::YesNoCancel | Msg::Question);
    if (choice != Msg::Yes && choice != Msg::No)
        return;
    // The template is chosen for the client in the box. An empty name means there is none to print
    // with, and the engine is left untouched.
    const QString name =
        Get_Report_Template(cboClient->currentText(), QStringLiteral("REPORT_TEMPLATE_BILLLADING"), QString(), true);
    if (name.trimmed().isEmpty())
        return;
    ReportClass &report = Report_Engine();
    report.reportName(name);
    // Parameter 1 is the bill's number, parameter 2 "Y" for an original or "N" for a copy. Both
    // are set before the preview or print starts.
    report.Parm_List(1, number);
    report.Parm_List(2, choice == Msg::Yes ? QStringLiteral("Y") : QStringLiteral("N"));
    if (preview)
        report.Preview_Report();
    else
        report.Print_Report();
}

void frmBillOfLading::cboBillLading_DropDown()
{
    // A list escaped or offering nothing loads nothing over what is typed.
    if (Popup_Select_Row(QStringLiteral("BILLLADING"), cboBillLading,
                         {cboBillLading->currentText(), cboClient->currentText()}))
        Get_BL_Header();
}

void frmBillOfLading::cboClient_DropDown()
{
    // Leaving the list without a choice returns false and keeps the shipper's address as typed. A
    // chosen client replaces that address, including one edited by hand.
    QString search = cboClient->currentText();
    if (!Select_Client(cboClient, search, QStringLiteral("CODE"), txtClient))
        return;
    txtClientAddress->setPlainText(
        Get_Composite_Address(QStringLiteral("CLIENT"), cboClient->currentText(), QString(), QString()));
}

void frmBillOfLading::cboSalesOrder_DropDown()
{
    // Sales orders are looked up within a client, so without one the user is sent back to the
    // client box.
    const QString client = cboClient->currentText().trimmed();
    if (client.isEmpty()) {
        refuseAt(cboClient, QStringLiteral("Please specify Client"), QString(), Msg::Information);
        return;
    }
    Popup_Select_Row(QStringLiteral("SALESORDER"), cboSalesOrder,
                     {client, cboSalesOrder->currentText(), QString(), QString(), QString(), QStringLiteral("ALL")});
    // Runs whatever the list returned, so an order number typed into the box also brings its
    // consignee. The address follows only if a consignee is there afterwards.
    Fill_BL_Consignee();
    if (!cboConsignee->currentText().trimmed().isEmpty())
        showConsigneeAddress();
}

void frmBillOfLading::cboConsignee_DropDown()
{
    const QString client = cboClient->currentText().trimmed();
    if (client.isEmpty()) {
        refuseAt(cboClient, QStringLiteral("Please specify client"), QString(), Msg::Information);
        return;
    }
    // The customer list and the address lookup both take the client with the consignee, since a
    // customer code is looked up under its client.
    Popup_Select_Row(QStringLiteral("CUSTOMER"), cboConsignee, {client, cboConsignee->currentText()});
    showConsigneeAddress();
}

// The consignee's address; the notify party takes it too while it is empty
// (a typed notify party stays).
void frmBillOfLading::showConsigneeAddress()
{
    const QString address = Get_Composite_Address(QStringLiteral("CUSTOMER"), cboClient->currentText(),
                                                  cboConsignee->currentText(), QString());
    txtConsigneeAddress->setPlainText(address);
    if (txtNotifyParty->toPlainText().trimmed().isEmpty())
        txtNotifyParty->setPlainText(address);
}

void frmBillOfLading::Fill_BL_Consignee()
{
    // Both halves of the order's key are needed; with one missing nothing is read and the
    // consignee stays.
    const QString client = cboClient->currentText().trimmed(), order = cboSalesOrder->currentText().trimmed();
    if (client.isEmpty() || order.isEmpty())
        return;
    const auto rows = ExecuteSQL(
        Procedure_Call_Text(QStringLiteral("sales_order_info_get")).arg(client, C).arg(order, C));
    // An order that is not found, or a failed read, leaves the consignee in the box. A found one
    // replaces it by the order's customer.
    if (rows && !rows->isEmpty())
        setOnlyItem(cboConsignee, rows->text(0, u"Customer"));
}

} // namespace wms

#include "moc_frmBillOfLading.cpp"
