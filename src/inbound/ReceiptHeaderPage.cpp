// The receipt header page: client change, defaults, clear, load, save,
// delete, the receipt type and location assign rules, the header boxes'
// look-ups and what leaving them brings in, and the receipt date.
#include "inbound/ReceiptHeaderPage.h"

#include "inbound/ReceiptDetailPage.h"
#include "inbound/ReceiptRules.h"
#include "inbound/ReceiptShared.h"
#include "inbound/ReceiptState.h"

#include "core/NumberBox.h"
#include "core/UnsavedEdits.h"
#include "core/ControlEvents.h"
#include "core/DocumentFind.h"
#include "core/AccessHelpers.h"
#include "core/Config.h"
#include "core/ControlState.h"
#include "core/DateBoxes.h"
#include "core/Executor.h"
#include "core/LookupCombo.h"
#include "core/Messages.h"
#include "core/ScreenFramework.h"
#include "core/ScreenKit.h"
#include "core/Session.h"
#include "core/SqlValue.h"
#include "core/TypeCodes.h"
#include "core/TypedIdBox.h"
#include "pickers/CodeChecks.h"
#include "pickers/DialogOpeners.h"
#include "pickers/ListHelpers.h"
#include "pickers/Lookup.h"
#include "pickers/MasterCombos.h"
#include "pickers/MasterReads.h"
#include "session/AuthoriserClass.h"

#include <QPointer>
#include <QBoxLayout>
#include <QDate>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace wms {

using namespace TypeCode;
using namespace receipt;

namespace {

// Drops the answer of Find_In_List, so a stored value the list lacks passes without a message.
// Load_Receipt_Header uses this for the shipment, customs type, zone and operator; for the
// warehouse, check-in station, sales order and container it tests the answer itself and inserts
// the missing value.
void selectIfListed(QComboBox *combo, const QString &text)
{
    Find_In_List(text, combo);
}

// The texts of a list box's entries, in their order.
QStringList receiptComboItems(const QComboBox *box)
{
    QStringList items;
    for (int i = 0; i < box->count(); ++i)
        items << box->itemText(i);
    return items;
}
} // namespace

ReceiptHeaderPage::ReceiptHeaderPage(frmReceipt *shell, ReceiptState &state)
    : ScreenPage(QStringLiteral("HEADER"), shell)
    , m_shell(shell)
    , m_state(state)
{
    // The boxes must exist before wire() runs, since it connects their signals and sets their
    // hooks through the pointers buildHeader fills.
    buildHeader();
    wire();
}

QWidget *ReceiptHeaderPage::frame() const
{
    return fraHeader;
}

// The client frame is placed apart from the frame that frame() returns. It holds the key boxes,
// which stay usable while fraHeader is disabled for want of a client.
void ReceiptHeaderPage::placeClientFrame(QBoxLayout *layout) const
{
    layout->addWidget(fraClient);
}

void ReceiptHeaderPage::wire()
{
    cboCustomer->setToolTip(QStringLiteral("Customer Returned From"));
    cboSalesOrder->setToolTip(QStringLiteral("Returned Sales Order Number"));
    // Qt sends activated when the user picks an entry, not when code selects one. Code that
    // selects a type, location, warehouse or shipment must therefore call the matching _Click
    // method itself, as Set_Receipt_Defaults and Load_Receipt_Header do, or the dependent boxes
    // keep their old state.
    connect(cboReceiptType, qOverload<int>(&QComboBox::activated), this, [this] { cboReceiptType_Click(); });
    connect(cboLocAssign, qOverload<int>(&QComboBox::activated), this, [this] { cboLocAssign_Click(); });
    connect(cboWarehouse, qOverload<int>(&QComboBox::activated), this, [this] { cboWarehouse_Click(); });
    // A warehouse of the client typed is taken as choosing it; another is said.
    takeTypedCode(cboWarehouse, QStringLiteral("Warehouse"), [this] { cboWarehouse_Click(); });
    // A receipt type or location assignment typed is taken as one picked:
    // what the type forces (a MANUAL type's manual putaway) shows at once.
    takeTypedCode(cboReceiptType, QStringLiteral("Receipt Type"), [this] { cboReceiptType_Click(); });
    takeTypedCode(cboLocAssign, QStringLiteral("Location Assign"), [this] { cboLocAssign_Click(); });
    // Text typed since the last look-up is its search text; otherwise the look-up lists every client.
    connect(cboClient->lineEdit(), &QLineEdit::textEdited, this, [this] { Client_Typed = true; });
    clientLookupBox(cboClient);
    // Left only once the box's check took the client: an unknown one is said
    // by the check and stays in the box for correcting.
    onFocusOut(cboClient, [this] { cboClient_LostFocus(); });
    cboClient->onDropDown = [this] {
        // textEdited is sent for the user's typing, not for text set by code. A client put in the
        // box by a pick or by formLoad therefore leaves Client_Typed false, and the box is emptied
        // here so that its own code does not narrow the search.
        if (!Client_Typed) {
            cboClient->clear();
            cboClient->setCurrentText(QString());
        }
        QString search = cboClient->currentText();
        Select_Client(cboClient, search);
        Client_Typed = false;
        // A pick runs the leaving steps at once, so the client's settings and defaults are in
        // force before the cursor moves on.
        if (!client().isEmpty())
            cboClient_LostFocus();
    };
    cboReceiptNo->onDropDown = [this] {
        Popup_Select_Row(QStringLiteral("RECEIPT"), cboReceiptNo, {client(), cboReceiptNo->currentText(), m_state.Mode_Status});
        // The test is on the box's text and not on an answer from the popup, so a number that
        // already stood in the box also leads to a fetch.
        if (!receiptNo().isEmpty())
            m_shell->cmdGet();
    };
    // The document's key: cboClient and cboReceiptNo (Clear puts the cursor in the first empty one).
    markKeyBox(cboClient);
    loadTypedKey(cboReceiptNo, [this] { m_shell->cmdGet(); });
    // These three boxes read data when they are left; eventFilter below sends each to its own
    // _LostFocus method. A further box of this kind needs an entry both here and there.
    for (QWidget *w : {static_cast<QWidget *>(cboCustomer),
                       static_cast<QWidget *>(cboSupplier), static_cast<QWidget *>(cboPurchase)})
        w->installEventFilter(this);
    connect(cboShipment, qOverload<int>(&QComboBox::activated), this, [this] { cboShipment_Click(); });
    connect(cmdDate, &QPushButton::clicked, this, [this] { cmdDate_Click(); });
    // Unlike textEdited, editTextChanged is also sent when code sets the text, so a number put in
    // by a load or a save passes this check too. The 20 is the same limit buildHeader gives the
    // box.
    connect(cboReceiptNo, &QComboBox::editTextChanged, this, [this] { Validate_Key_Field(cboReceiptNo, 20); });
    cboCustomer->onDropDown = [this] {
        Select_Customer(cboCustomer, client(), cboCustomer->currentText(), QStringLiteral("CODE"), txtCustomer);
    };
    // Its leaving steps say an unknown supplier in the screen's own words.
    checksItsOwnCode(cboSupplier);
    cboSupplier->onDropDown = [this] {
        Select_Supplier(cboSupplier, client(), cboSupplier->currentText(), QStringLiteral("APPROVED"), txtSupplier);
    };
    cboPurchase->onDropDown = [this] {
        QString key = client();
        QString search = cboPurchase->currentText();
        Popup_Select_Text(cboPurchase, QStringLiteral("PURCHASE"), key, search, QStringLiteral("WAITING"));
    };
    // The look-up by document reference fills the receipt number, not this box. The reference is
    // passed as a search value, and the fetch that follows brings the receipt's own reference in
    // through Load_Receipt_Header.
    cboDocRef->onDropDown = [this] {
        Popup_Select_Row(QStringLiteral("RECEIPT"), cboReceiptNo,
                         {client(), cboReceiptNo->currentText(), m_state.Mode_Status, QString(), cboDocRef->currentText()});
        if (!receiptNo().isEmpty())
            m_shell->cmdGet();
    };
    cboSalesOrder->onDropDown = [this] { cboSalesOrder_DropDown(); };
    connect(cmdETA, &QPushButton::clicked, this, [this] { cmdETA_Click(); });
    cboShipMode->onDropDown = [this] { Select_Parameter(QStringLiteral("SHIP MODE"), cboShipMode); };
    cboPalletType->onDropDown = [this] { Select_Parameter(QStringLiteral("PALLET_TYPE"), cboPalletType); };
    cboCarrier->onDropDown = [this] {
        // Current_Login() can be null, in which case an empty user group is passed instead of
        // reading through the pointer. The trucker look-up below does the same.
        Popup_Select_Row(QStringLiteral("ENTITY"), cboCarrier,
                         {cboCarrier->currentText(), QStringLiteral("CARRIER"), Current_Login() ? Current_Login()->User_Group : QString()});
    };
    cboTrucker->onDropDown = [this] {
        Popup_Select_Row(QStringLiteral("ENTITY"), cboTrucker,
                         {cboTrucker->currentText(), QStringLiteral("TRUCKER"), Current_Login() ? Current_Login()->User_Group : QString()});
    };
    // The ETA cannot be typed: it comes from the date popup, a chosen shipment or a loaded
    // receipt. Save_Receipt_Header can therefore turn the shown text back into a date with
    // boxDate.
    makeReadOnly(txtETA);
    cboLocAssign->setToolTip(QStringLiteral("Location Assign Method"));
    cboOperator->setToolTip(QStringLiteral("Putaway Operator - mandatory for MANUAL Location Assign"));
    cboPalletType->setToolTip(QStringLiteral("Pallet Type received with Receipt"));
    txtPalletQty->setToolTip(QStringLiteral("Number of Pallet received with Receipt"));
    limitTextLength(txtPalletQty, 50);
    txtDate->setToolTip(QStringLiteral("Receipt Date"));
}

bool ReceiptHeaderPage::eventFilter(QObject *watched, QEvent *event)
{
    // focusLeavesBox is asked as well as the event type, so a FocusOut it does not count as
    // leaving the box runs no look-up. Whatever ran here, the event still goes on to ScreenPage
    // below.
    if (event->type() == QEvent::FocusOut && focusLeavesBox(static_cast<QWidget *>(watched), event)) {
        if (watched == cboCustomer)
            cboCustomer_LostFocus();
        else if (watched == cboSupplier)
            cboSupplier_LostFocus();
        else if (watched == cboPurchase)
            cboPurchase_LostFocus();
    }
    return ScreenPage::eventFilter(watched, event);
}

void ReceiptHeaderPage::formLoad()
{
    // The current client is put in by code, which brings no focus event, so the leaving steps are
    // called by hand on the next line to check it and read its settings.
    Default_Current_Client(cboClient);
    cboClient_LostFocus();
    cboLocAssign->clear();
    // The entries must match kManual exactly, since manualAssign, cboLocAssign_Click and
    // Load_Receipt_Header compare the chosen text with that constant.
    cboLocAssign->addItems({QStringLiteral("SYSTEM"), kManual});
    Load_Order_Type_Combo(cboReceiptType, QStringLiteral("RECEIPT"));
    fraHeader->setTitle(Translate(QStringLiteral("WARNING: Do not mix manual and system putaway pallets in one receipt.")));
    // An accepted client has just opened this frame through cboClient_LostFocus and
    // Set_Receipt_Defaults; it is closed again here. Within this class, the next run of
    // Set_Receipt_Defaults opens it.
    fraHeader->setEnabled(false);
    Load_Parameter_Combo(cboCustomType, QStringLiteral("CUSTOM_DECLARE_TYPE"), false);
    // The customs declaration type is the clerk's choice: blank until chosen
    // (the list's first code, an outbound type first in the shared list, is
    // no receipt's default).
    cboCustomType->insertItem(0, QString());
    // Inserting an entry above the current one leaves Qt on the same entry at its new index, so
    // the blank must be selected explicitly. Clear_Receipt_Header relies on the blank staying at
    // index 0.
    cboCustomType->setCurrentIndex(0);
    Load_Parameter_Combo(cboPalletType, QStringLiteral("PALLET_TYPE"), false);
}

QString ReceiptHeaderPage::client() const
{
    return cboClient->currentText().trimmed();
}

QString ReceiptHeaderPage::receiptNo() const
{
    return cboReceiptNo->currentText().trimmed();
}

// The text as it stands in the box, surrounding blanks included; client() is the trimmed form used
// for look-ups, keys and saving. receiptNoText and receiptNo differ in the same way.
QString ReceiptHeaderPage::clientText() const
{
    return cboClient->currentText();
}

QString ReceiptHeaderPage::receiptNoText() const
{
    return cboReceiptNo->currentText();
}

void ReceiptHeaderPage::setReceiptNo(const QString &number)
{
    cboReceiptNo->setCurrentText(number);
}

QString ReceiptHeaderPage::status() const
{
    return txtStatus->text();
}

void ReceiptHeaderPage::setStatus(const QString &status)
{
    txtStatus->setText(status);
}

QString ReceiptHeaderPage::receiptType() const
{
    return cboReceiptType->currentText();
}

QString ReceiptHeaderPage::locationAssign() const
{
    return cboLocAssign->currentText();
}

bool ReceiptHeaderPage::manualAssign() const
{
    return cboLocAssign->currentText() == kManual;
}

QString ReceiptHeaderPage::warehouse() const
{
    return cboWarehouse->currentText();
}

// Read through the same "customer" binding that Save_Receipt_Header uses, so callers see the value
// that would be saved.
QString ReceiptHeaderPage::customer() const
{
    return m_header.text(QStringLiteral("customer"));
}

QString ReceiptHeaderPage::purchaseOrder() const
{
    return cboPurchase->currentText().trimmed();
}

QString ReceiptHeaderPage::salesOrder() const
{
    return cboSalesOrder->currentText().trimmed();
}

QString ReceiptHeaderPage::documentRef() const
{
    return cboDocRef->currentText();
}

QString ReceiptHeaderPage::operatorId() const
{
    return cboOperator->currentText();
}

// The date's value lives in the box's tag as yyyy-MM-dd text; the visible text is a long form for
// reading. Code that changes the receipt date must set both, because saving and the change check
// look at the tag.
QString ReceiptHeaderPage::receiptDate() const
{
    return Tag(txtDate);
}

QString ReceiptHeaderPage::noticeMark() const
{
    return lblASN->text();
}

void ReceiptHeaderPage::setNoticeMark(const QString &mark)
{
    lblASN->setText(mark);
}

// Reads the tag that Load_Receipt_Header sets from asn_flag. noticeMark reads the label instead,
// which setNoticeMark can change, so the two can differ after that call.
bool ReceiptHeaderPage::fetchedAsNotice() const
{
    return Tag(cboReceiptNo) == u"Y";
}

// Fills in the signed-on user without ever replacing an operator already shown. With onlyWhenOpen
// the box must also be enabled, which cboLocAssign_Click ties to manual putaway; a disabled frame
// around the box counts as closed too.
void ReceiptHeaderPage::fillOperator(bool onlyWhenOpen)
{
    if ((!onlyWhenOpen || cboOperator->isEnabled()) && cboOperator->currentText().trimmed().isEmpty())
        Set_Combo_Text(cboOperator, signedOnUserId());
}

// Tells the caller whether a lone wildcard stood in the box and was removed. Blanks around it do
// not matter, so " % " is cleared, while "A%" stays and gives false.
bool ReceiptHeaderPage::clearWildcardNumber()
{
    if (cboReceiptNo->currentText().trimmed() != u"%")
        return false;
    cboReceiptNo->setCurrentText(QString());
    return true;
}

void ReceiptHeaderPage::setClientEnabled(bool enabled)
{
    cboClient->setEnabled(enabled);
}

void ReceiptHeaderPage::setClientFrameEnabled(bool enabled)
{
    fraClient->setEnabled(enabled);
}

void ReceiptHeaderPage::focusReceiptNo()
{
    Set_Focus_Safe(cboReceiptNo);
}

void ReceiptHeaderPage::focusKeyBoxNow()
{
    QWidget *box = client().isEmpty() ? static_cast<QWidget *>(cboClient) : cboReceiptNo;
    // isEnabledTo and isVisibleTo judge the box and its parents below the window, not the window
    // itself. The box can thus take the focus while the window is still hidden, but not when its
    // own frame is closed.
    if (box->isEnabledTo(box->window()) && box->isVisibleTo(box->window()))
        box->setFocus(Qt::OtherFocusReason);
}

void ReceiptHeaderPage::focusKeyBox()
{
    Set_Focus_Safe(client().isEmpty() ? static_cast<QWidget *>(cboClient) : cboReceiptNo);
}

bool ReceiptHeaderPage::clientAllowed()
{
    if (Authorise_User_Entity(QStringLiteral("CLIENT"), client(), QString()))
        return true;
    // A client the user is not authorised for is emptied from the box, whereas cboClient_LostFocus
    // leaves an unknown code there for correcting.
    cboClient->setCurrentText(QString());
    Set_Focus_Safe(cboClient);
    return false;
}

// A fetched receipt belongs to its client, so the client box is closed until Clear_Receipt_Header
// opens it again. The receipt's status must already be in txtStatus, because
// Enable_Receiving_Fields decides by it.
void ReceiptHeaderPage::afterFetch()
{
    cboClient->setEnabled(false);
    Enable_Receiving_Fields();
}

void ReceiptHeaderPage::buildHeader()
{
    fraClient = makeNamed<QGroupBox>(m_shell, QStringLiteral("fraClient"));
    cboClient = makeCombo(fraClient, QStringLiteral("cboClient"));
    upperCaseTyping(cboClient);
    cboReceiptNo = makeCombo(fraClient, QStringLiteral("cboReceiptNo"));
    upperCaseTyping(cboReceiptNo);
    limitTextLength(cboReceiptNo, 20);
    txtStatus = makeLineEdit(fraClient, QStringLiteral("txtStatus"));
    makeReadOnly(txtStatus);
    cboReceiptType = makeCombo(fraClient, QStringLiteral("cboReceiptType"), false);
    cboLocAssign = makeCombo(fraClient, QStringLiteral("cboLocAssign"), false);
    txtDate = makeLineEdit(fraClient, QStringLiteral("txtDate"));
    makeReadOnly(txtDate);
    cmdDate = makeButton(fraClient, "cmdDate", QStringLiteral("..."));
    cboDocRef = makeCombo(fraClient, QStringLiteral("cboDocRef"));
    upperCaseTyping(cboDocRef);
    takesTypedId(cboDocRef); // the client's own reference, as its papers give it
    cboPurchase = makeCombo(fraClient, QStringLiteral("cboPurchase"));
    upperCaseTyping(cboPurchase);
    lblASN = makeLabel(fraClient, QStringLiteral("N"), QStringLiteral("lblASN"));
    auto *c = new QGridLayout(fraClient);
    addField(c, 0, 0, QStringLiteral("Client"), cboClient);
    addField(c, 0, 1, QStringLiteral("Receipt Number"), cboReceiptNo);
    addField(c, 0, 2, QStringLiteral("Status"), txtStatus);
    addField(c, 1, 0, QStringLiteral("Receipt Type"), cboReceiptType);
    addField(c, 1, 1, QStringLiteral("Location Assign"), cboLocAssign);
    describeButton(cmdDate, QStringLiteral("Pick the receipt date"));
    addField(c, 1, 2, QStringLiteral("Receipt Date"), withButton(txtDate, cmdDate));
    addField(c, 2, 0, QStringLiteral("Document Reference"), cboDocRef);
    addField(c, 2, 1, QStringLiteral("Master PO"), cboPurchase);
    addField(c, 2, 2, QStringLiteral("ASN?"), lblASN);

    fraHeader = makeNamed<QGroupBox>(m_shell, QStringLiteral("fraHeader"));
    auto *h = new QGridLayout(fraHeader);
    // With editable false a combo can show nothing but entries of its list. That is why
    // Load_Receipt_Header inserts a stored warehouse, check-in station or sales order that the
    // list lacks before selecting it.
    auto combo = [this](const char *name, bool editable = true) {
        return makeCombo(fraHeader, QString::fromLatin1(name), editable);
    };
    auto line = [this](const char *name) { return makeLineEdit(fraHeader, QString::fromLatin1(name)); };
    cboWarehouse = combo("cboWarehouse", false);
    cboCheckIn = combo("cboCheckIn", false);
    cboOperator = combo("cboOperator", false);
    cboZone = combo("cboZone", false);
    cboCarrier = combo("cboCarrier");
    txtVehicle = line("txtVehicle");
    cboContainer = combo("cboContainer");
    cboCustomer = combo("cboCustomer");
    upperCaseTyping(cboCustomer);
    txtCustomer = line("txtCustomer");
    makeReadOnly(txtCustomer);
    cboSupplier = combo("cboSupplier");
    upperCaseTyping(cboSupplier);
    txtSupplier = line("txtSupplier");
    makeReadOnly(txtSupplier);
    cboShipment = combo("cboShipment", false);
    cboShipMode = combo("cboShipMode");
    txtAWB = line("txtAWB");
    txtHAWB = line("txtHAWB");
    txtBL = line("txtBL");
    txtVessel = line("txtVessel");
    txtETA = line("txtETA");
    cboSalesOrder = combo("cboSalesOrder", false);
    txtRemarks = line("txtRemarks");
    cboTrucker = combo("cboTrucker");
    cboCustomType = combo("cboCustomType", false);
    txtCustomPermit = line("txtCustomPermit");
    txtVoyageNo = line("txtVoyageNo");
    txtSealID = line("txtSealID");
    txtDebitNote = line("txtDebitNote");
    makeReadOnly(txtDebitNote);
    cboPalletType = combo("cboPalletType");
    txtPalletQty = line("txtPalletQty");
    takeNumbersOnly(txtPalletQty);
    // The row counter moves on in the call for the third column, so three fields share a row:
    // Warehouse, Check In Station and Operator use row 0, Storage Zone starts row 1, and Remarks
    // ends up on row 9. A field added or removed must keep the r++ on the last field of its row.
    int r = 0;
    addField(h, r, 0, QStringLiteral("Warehouse"), cboWarehouse);
    addField(h, r, 1, QStringLiteral("Check In Station"), cboCheckIn);
    addField(h, r++, 2, QStringLiteral("Operator"), cboOperator);
    addField(h, r, 0, QStringLiteral("Storage Zone"), cboZone);
    addField(h, r, 1, QStringLiteral("Carrier / Forwarder"), cboCarrier);
    addField(h, r++, 2, QStringLiteral("Vehicle Number"), txtVehicle);
    addField(h, r, 0, QStringLiteral("Customer"), cboCustomer);
    addField(h, r, 1, QStringLiteral("Customer Name"), txtCustomer);
    addField(h, r++, 2, QStringLiteral("Sales Order"), cboSalesOrder);
    addField(h, r, 0, QStringLiteral("Default Supplier"), cboSupplier);
    addField(h, r, 1, QStringLiteral("Supplier Name"), txtSupplier);
    addField(h, r++, 2, QStringLiteral("Container Number"), cboContainer);
    addField(h, r, 0, QStringLiteral("Shipment #"), cboShipment);
    addField(h, r, 1, QStringLiteral("Shipping Mode"), cboShipMode);
    cmdETA = makeButton(fraHeader, "cmdETA", QStringLiteral("..."));
    describeButton(cmdETA, QStringLiteral("Pick the ETA date"));
    addField(h, r++, 2, QStringLiteral("ETA Date"), withButton(txtETA, cmdETA));
    addField(h, r, 0, QStringLiteral("Airway Bill (AWB)"), txtAWB);
    addField(h, r, 1, QStringLiteral("House Airway Bill"), txtHAWB);
    addField(h, r++, 2, QStringLiteral("Bill of Lading"), txtBL);
    addField(h, r, 0, QStringLiteral("Vessel / Flight"), txtVessel);
    addField(h, r, 1, QStringLiteral("Voyage Number"), txtVoyageNo);
    addField(h, r++, 2, QStringLiteral("Container Seal No"), txtSealID);
    addField(h, r, 0, QStringLiteral("Customs Type"), cboCustomType);
    addField(h, r, 1, QStringLiteral("Customs Permit No"), txtCustomPermit);
    addField(h, r++, 2, QStringLiteral("Trucker"), cboTrucker);
    addField(h, r, 0, QStringLiteral("Pallet Type"), cboPalletType);
    addField(h, r, 1, QStringLiteral("Pallet Quantity"), txtPalletQty);
    addField(h, r++, 2, QStringLiteral("Debit Note"), txtDebitNote);
    addField(h, r++, 0, QStringLiteral("Remarks"), txtRemarks, 3);
    // Each binding ties a box to a column name: m_header.load fills the boxes from a row, clear
    // empties them, and text reads them for saving. The names must be the same here and in
    // Save_Receipt_Header, down to the capitals of VESSEL. Boxes not bound here are loaded,
    // cleared and saved one by one. The debit note is loaded through its binding but is not among
    // the values saved.
    m_header.bind(cboSupplier, QStringLiteral("supplier"))
        .bind(cboShipMode, QStringLiteral("ship_mode"))
        .bind(txtAWB, QStringLiteral("awb_no"))
        .bind(txtHAWB, QStringLiteral("hawb_no"))
        .bind(txtBL, QStringLiteral("bl_no"))
        .bind(txtVessel, QStringLiteral("VESSEL"))
        .bind(txtVoyageNo, QStringLiteral("voyage_no"))
        .bind(txtCustomPermit, QStringLiteral("custom_permit_no"))
        .bind(cboCustomer, QStringLiteral("customer"))
        .bind(txtRemarks, QStringLiteral("remarks"))
        .bind(cboCarrier, QStringLiteral("carrier"))
        .bind(txtDebitNote, QStringLiteral("debit_note"))
        .bind(txtSealID, QStringLiteral("seal_id"))
        .bind(txtVehicle, QStringLiteral("vehicle"));
}

// Runs when the box is left, after a pick and at form load. The former client's settings go first,
// then the code is checked, and only an accepted client gets defaults and settings of its own.
// Set_Receipt_Defaults empties the receipt number, so calling this again for the same client loses
// the number on screen.
void ReceiptHeaderPage::cboClient_LostFocus()
{
    const QString code = client();
    cboClient->setCurrentText(code);
    // Whatever the client's length, its settings are the only ones in force:
    // no client, or one not on file, leaves none of the previous client's.
    Clear_Client_Settings();
    if (code.isEmpty()) {
        fraHeader->setEnabled(false);
        return;
    }
    // The box's own check read the client's name as it was left: not read
    // again. An unknown one is said in the standard words, once (its list
    // or its leaving may have said it already), and kept for correcting.
    if (checkTypedClient(cboClient, true).isEmpty()) {
        fraHeader->setEnabled(false);
        return;
    }
    Set_Receipt_Defaults();
    m_shell->setJobCostEnabled(Get_Client_Parameter(code, QString(), QStringLiteral("CLIENT_PARAMETER"), QStringLiteral("JOB_COSTING")) == u"Y");
    // "N" is the client saying no export, as much as a blank.
    const QString exportReceipt =
        Get_Client_Parameter(code, QString(), QStringLiteral("CLIENT_PARAMETER"), QStringLiteral("EXPORT_RECEIPT")).trimmed();
    // A blank or "N" in either case closes the export and any other text opens it, so "Y" and "1"
    // both open it while " n " does not. Job costing above is stricter and needs exactly "Y".
    m_shell->setExportEnabled(!exportReceipt.isEmpty() && exportReceipt.toUpper() != u"N");
    m_state.Inship_Export_Mode = Generic_Lookup(code, QStringLiteral("interface_export_inship"), QStringLiteral("client_master"), QString()).trimmed();
    m_state.Email_Receipt_Procedure =
        Get_Client_Parameter(code, QString(), QStringLiteral("EMAIL_PARAMETER"), QStringLiteral("EMAIL_RECEIPT_PROCEDURE"));
    m_state.Clear_Check_In_Station =
        Get_Client_Parameter(code, QString(), QStringLiteral("CLIENT_PARAMETER"), QStringLiteral("CLEAR_CHECKIN")) == u"Y";
    m_state.Clear_Item_Data =
        Get_Client_Parameter(code, QString(), QStringLiteral("CLIENT_PARAMETER"), QStringLiteral("CLEAR_ITEMDATA")) == u"Y";
    m_state.Pallet_Scan_Prefix.clear();
    // The three parts are joined in this order without separators, so parts "[", "P" and "]" would
    // give the prefix "[P]". Because each part is appended, the prefix has to be empty before the
    // loop starts.
    for (const char *part : {"DATA_IDENTIFIER_START", "DATA_IDENTIFIER_PALLET", "DATA_IDENTIFIER_END"})
        m_state.Pallet_Scan_Prefix += Get_Client_Parameter(code, QString(), QStringLiteral("CLIENT_APP_IDENTIFIER"), QString::fromLatin1(part));
    // ClickFocus takes the box out of the tab order: once a client has been accepted, Tab passes
    // it by, and a click still reaches it.
    cboClient->setFocusPolicy(Qt::ClickFocus);
}

// Must undo every setting that cboClient_LostFocus reads for an accepted client. A setting added
// there and not here would stay in force from the previous client when the box is emptied or holds
// an unknown code.
void ReceiptHeaderPage::Clear_Client_Settings()
{
    m_shell->setJobCostEnabled(false);
    m_shell->setExportEnabled(false);
    m_state.Inship_Export_Mode.clear();
    m_state.Email_Receipt_Procedure.clear();
    m_state.Clear_Check_In_Station = false;
    m_state.Clear_Item_Data = false;
    m_state.Pallet_Scan_Prefix.clear();
}

// Gives the header its starting values for the client in the box, both when the client changes and
// when the page is cleared. The client's lists and defaults are read again only if the client
// differs from the one in Lists_Client; otherwise the lists in memory are reused and just the
// selections are reset.
void ReceiptHeaderPage::Set_Receipt_Defaults()
{
    const QString code = client();
    cboReceiptNo->clear();
    if (code != Lists_Client) {
        Load_Client_Lists(code);
    } else if (receiptComboItems(cboWarehouse) != Client_Warehouses) {
        // A receipt shown put its own warehouse into the list.
        cboWarehouse->clear();
        cboWarehouse->addItems(Client_Warehouses);
    }
    if (cboWarehouse->count() > 0) {
        cboWarehouse->setCurrentIndex(0);
        // The stations and operators depend on warehouse and client together, so both make up the
        // key. The separator keeps pairs apart: without it warehouse "W1" with client "ABC" and
        // warehouse "W1A" with client "BC" would both read "W1ABC". On a match the lists stay, and
        // only the default selections are made again.
        if (Lists_Warehouse != cboWarehouse->currentText() + u'\x1f' + code)
            Load_Warehouse_Lists();
        else
            Select_Warehouse_Defaults(cboOperator->currentText());
    }
    // With an empty warehouse list neither branch above has run, and the check-in stations of an
    // earlier warehouse would still be offered.
    if (cboWarehouse->currentText().trimmed().isEmpty())
        cboCheckIn->clear();
    // The type's rules run only if the default is found in the list. They are called by hand
    // because selecting by code sends no activated signal; the location default below works the
    // same way.
    if (Find_In_List(Default_Receipt_Type, cboReceiptType))
        cboReceiptType_Click();
    if (Find_In_List(Default_Location_Assign, cboLocAssign))
        cboLocAssign_Click();
    m_shell->setVAServiceEnabled(Value_Add_Activity);
    // Kept in the state as well because Clear_Receipt_Header sets both check-in switches from it.
    m_state.Check_In_Allowed = Value_Add_Activity;
    fraHeader->setEnabled(true);
}

void ReceiptHeaderPage::Load_Client_Lists(const QString &code)
{
    Lists_Client = code;
    // Forgetting the warehouse key makes Set_Receipt_Defaults load stations and operators afresh
    // for the new client.
    Lists_Warehouse.clear();
    Load_Shipment_Combo(cboShipment, QStringLiteral("IMPORT"), QStringLiteral("CLOSED"), code);
    Load_Warehouse_Combo(cboWarehouse, code, QString());
    // This copy is taken before Load_Receipt_Header can insert a receipt's own warehouse.
    // Set_Receipt_Defaults compares the box with it to see whether the client's plain list must be
    // put back.
    Client_Warehouses = receiptComboItems(cboWarehouse);
    Default_Receipt_Type = Get_Client_Parameter(code, QString(), QStringLiteral("CLIENT_PARAMETER"), QStringLiteral("DEFAULT RCPTTYPE"));
    // The client's own parameter goes first, and a blank one falls back to the system-wide
    // setting. The default location assignment below follows the same order.
    if (Default_Receipt_Type.trimmed().isEmpty())
        Default_Receipt_Type = Read_System_Config(QStringLiteral("DEFAULT RCPTTYPE"), QString());
    Default_Location_Assign =
        Get_Client_Parameter(code, QString(), QStringLiteral("CLIENT_PARAMETER"), QStringLiteral("DEFAULT_LOCATION_ASSIGN"));
    if (Default_Location_Assign.trimmed().isEmpty())
        Default_Location_Assign = Read_System_Config(QStringLiteral("DEFAULT_LOCATION_ASSIGN"), QString());
    Value_Add_Activity = Check_Value_Add_Activity(code);
}

// Turns the page into an empty new receipt for the client in the box. It also undoes the locks
// that loading and saving set: on the receipt number, the client, the receipt type, the warehouse
// and the check-in station.
void ReceiptHeaderPage::Clear_Receipt_Header()
{
    m_state.New_Receipt = true;
    m_state.Receipt_Refusal.clear();
    m_state.Refused_Receipt.clear();
    // Comes before the check-in switches further down because it sets Check_In_Allowed, which they
    // read. It also comes before the boxes are emptied, as the type rules it runs may change
    // several of them.
    Set_Receipt_Defaults();
    Set_Control_Locked(cboReceiptNo, false);
    m_state.Checklist_Printed = false;
    cboWarehouse->setEnabled(true);
    cboCheckIn->setEnabled(true);
    // Pallet type and quantity are posted with each save by Post_Pallet_Stock_Movement. Left
    // standing, they would be booked again under the next receipt.
    cboPalletType->setCurrentIndex(-1);
    cboCustomType->setCurrentIndex(0);
    txtPalletQty->clear();
    m_header.clear();
    cboReceiptNo->clear();
    cboReceiptNo->setCurrentText(QString());
    const QDate today = QDate::currentDate();
    setTag(txtDate, today.toString(Qt::ISODate));
    txtDate->setText(longDateText(today));
    // Today becomes the date a refused change returns to, so choosing today again needs no
    // authorisation.
    Initial_Receipt_Date = Tag(txtDate);
    txtStatus->setText(m_state.Mode_Status);
    cboPurchase->clear();
    cboPurchase->setCurrentText(QString());
    cboDocRef->clear();
    cboDocRef->setCurrentText(QString());
    for (QLineEdit *e : {txtSupplier, txtETA, txtCustomer})
        e->clear();
    // m_header.clear has emptied the remarks box, so the note of which part came from a shipment
    // must go too. Otherwise cboShipment_Click could cut a matching ending from remarks typed for
    // the next receipt.
    Shipment_Remarks.clear();
    cboShipment->setCurrentIndex(cboShipment->count() > 0 ? 0 : -1);
    if (m_state.Clear_Check_In_Station)
        cboCheckIn->clear();
    cboZone->setCurrentIndex(cboZone->count() > 0 ? 0 : -1);
    cboSalesOrder->setCurrentIndex(-1);
    for (QComboBox *c : {cboTrucker, cboContainer}) {
        c->clear();
        c->setCurrentText(QString());
    }
    m_shell->detailPage()->clearPallets();
    m_shell->detailPage()->emptyGrid();
    cboClient->setEnabled(true);
    m_shell->setCheckInEnabled(m_state.Check_In_Allowed);
    m_shell->detailPage()->setLineCheckInEnabled(m_state.Check_In_Allowed);
    cboReceiptType->setEnabled(true);
    fraClient->setEnabled(true);
    // A cleared header is a new receipt: a notice fetched before no longer holds the pages.
    m_shell->setPagesEnabled(true);
    m_shell->setDebitNoteEnabled(false);
}

bool ReceiptHeaderPage::loadKeptBack() const
{
    return keyLoadKeptBack(cboReceiptNo);
}

bool ReceiptHeaderPage::typedWorkKept() const
{
    return keyLoadLeftScreen(cboReceiptNo) && !keyLoadKeptBack(cboReceiptNo);
}

// Reads one receipt and shows it, returning true only when it was found. A blank client or number
// gives false before anything is read or changed. The order of the steps matters: location and
// type rules run first, then the warehouse's lists are loaded, and the stored values are set over
// them, since the earlier steps clear or refill the boxes.
bool ReceiptHeaderPage::Load_Receipt_Header(const QString &clientCode, const QString &number, const QString &thirdKey)
{
    if (clientCode.trimmed().isEmpty() || number.trimmed().isEmpty())
        return false;
    const auto rows = ExecuteSQL(Procedure_Call_Text(QStringLiteral("get_receipt_master"))
                                     .arg(clientCode, C)
                                     .arg(number, C)
                                     .arg(thirdKey, C));
    m_state.Receipt_Refusal.clear();
    m_state.Refused_Receipt.clear();
    QString refusal;
    if (!documentFound(rows, cboReceiptNo, QStringLiteral("Receipt"), {}, &refusal)) {
        // When the load was kept back, New_Receipt stays as it was, so the receipt on screen does
        // not turn into a new one.
        if (loadKeptBack())
            return false;
        m_state.New_Receipt = true;
        if (!refusal.isEmpty()) {
            m_state.Receipt_Refusal = refusal;
            // The refusal is stored with the client and number it was given for, trimmed in the
            // same way as client() and receiptNo(), so that numberRefusal can compare them
            // directly.
            m_state.Refused_Receipt = clientCode.trimmed() + u'\n' + number.trimmed();
        }
        return false;
    }
    // A column the answer lacks reads as empty text, and only the first row is used.
    auto col = [&](QStringView name) { return rows->hasColumn(name) ? rows->text(0, name) : QString(); };
    Shipment_Remarks.clear();
    const QString type = col(u"receipt_type");
    // A MANUAL receipt type puts the location assignment on MANUAL whatever flag is stored. The
    // location is set before the type because cboReceiptType_Click hands the current location to
    // the type rules.
    const QString assign = type == kManual ? kManual : col(u"loc_assign_flag");
    if (Find_In_List(assign, cboLocAssign))
        cboLocAssign_Click();
    if (Find_In_List(type, cboReceiptType))
        cboReceiptType_Click();
    // The click methods above run only for values found in their lists, so the flag is taken once
    // more from what the box finally shows.
    m_state.Manual_Putaway = cboLocAssign->currentText() == kManual;
    cboReceiptNo->setCurrentText(col(u"receipt_no"));
    setTag(cboReceiptNo, col(u"asn_flag"));
    lblASN->setText(col(u"asn_flag"));
    const QDate date = answeredDate(*rows, u"receipt_date");
    // A receipt stored without a date gets an empty tag, and Save_Receipt_Header then turns it
    // away until a date is picked.
    setTag(txtDate, date.isValid() ? date.toString(Qt::ISODate) : QString());
    txtDate->setText(longDateText(date));
    Initial_Receipt_Date = Tag(txtDate); // a refused change goes back to the stored date
    const QString operatorId = col(u"putaway_operator");
    const QString status = col(u"status");
    if (!Find_In_List(col(u"warehouse"), cboWarehouse)) {
        cboWarehouse->insertItem(0, col(u"warehouse"));
        cboWarehouse->setCurrentIndex(0);
    }
    // Refills the check-in stations and operators for this warehouse, so it must run before the
    // stored station and operator are selected below. The other way round, the refill would drop
    // them.
    cboWarehouse_Click();
    Set_Combo_Text(cboPurchase, col(u"client_po_no"));
    // Must follow cboReceiptType_Click, whose rules may empty the customer; loaded earlier, the
    // stored customer could be lost again.
    m_header.load(*rows);
    selectIfListed(cboShipment, col(u"shipment_no"));
    txtETA->setText(shortDateText(answeredDate(*rows, u"eta")));
    selectIfListed(cboCustomType, col(u"custom_type"));
    txtCustomer->setText(col(u"customer").trimmed().isEmpty() ? QString() : Get_Customer_Name(clientCode, col(u"customer")));
    if (!Find_In_List(col(u"receipt_station"), cboCheckIn) && !col(u"receipt_station").isEmpty()) {
        cboCheckIn->insertItem(0, col(u"receipt_station"));
        cboCheckIn->setCurrentIndex(0);
    }
    Set_Combo_Text(cboDocRef, col(u"receipt_ref_no"));
    selectIfListed(cboZone, col(u"zone"));
    Set_Combo_Text(cboTrucker, col(u"trucker"));
    m_state.New_Receipt = false;
    // A stored receipt keeps its number: the box stays locked until Clear_Receipt_Header releases
    // it.
    Set_Control_Locked(cboReceiptNo, true);
    // A stored sales order or container may no longer be among the entries offered. It is then
    // inserted at the top and selected, so a later save sends it back unchanged; blank values are
    // skipped.
    for (const auto &[value, combo] : {std::pair{col(u"client_so_no"), cboSalesOrder}, std::pair{col(u"container"), cboContainer}}) {
        if (!value.trimmed().isEmpty() && !Find_In_List(value, combo)) {
            combo->insertItem(0, value);
            combo->setCurrentIndex(0);
        }
    }
    txtStatus->setText(status);
    // The supplier code itself was put in the box by m_header.load above; only its name has to be
    // looked up.
    txtSupplier->setText(Get_Supplier_Name(clientCode, cboSupplier->currentText()));
    selectIfListed(cboOperator, operatorId);
    // A debit note can be raised only for a CLOSED receipt that does not carry one yet.
    m_shell->setDebitNoteEnabled(txtDebitNote->text().trimmed().isEmpty() && status == u"CLOSED");
    // Outside notice mode, a receipt still in status ASN ENTRY is shown with its pages closed and
    // a message. The method still returns true, as the header was found and loaded.
    if (m_state.ASN_Mode != u"Y") {
        m_shell->setPagesEnabled(status != u"ASN ENTRY");
        if (status == u"ASN ENTRY")
            Show_Message(QStringLiteral("Receipt ASN is not release for Check In yet."),
                         QStringLiteral("Please release it first if correct."), Msg::Critical);
    }
    return true;
}

QString ReceiptHeaderPage::numberRefusal() const
{
    // The refusal counts only while the same client and number stand in the boxes. If number 1001
    // was refused and the user types 1002, the keys differ and the answer is empty, without
    // anything having to be reset.
    return m_state.Refused_Receipt == client() + u'\n' + receiptNo() ? m_state.Receipt_Refusal : QString();
}

bool ReceiptHeaderPage::sayNumberRefused()
{
    const QString refusal = numberRefusal();
    if (refusal.isEmpty())
        return false;
    refuseAt(cboReceiptNo, refusal, receiptNo(), Msg::Critical);
    return true;
}

// Returns true only once the header and its pallet movement are committed. The date checks and
// both questions to the clerk come before the transaction starts, so none of them is waited on
// while it is open.
bool ReceiptHeaderPage::Save_Receipt_Header()
{
    // A number the user may not read is none a new receipt may take.
    if (sayNumberRefused())
        return false;
    const QDate date = QDate::fromString(Tag(txtDate), Qt::ISODate);
    if (!date.isValid()) {
        // A stored receipt without a date cannot be compared with today: it is given one first.
        Show_Message(QStringLiteral("Please specify Receipt Date."), QString(), Msg::Critical);
        return false;
    }
    // Today and earlier dates pass without a question; a later one needs a Yes.
    if (date > QDate::currentDate()
        && askBox(Translate(QStringLiteral("Receipt Date is in advance. Continue?")), Msg::YesNo) != Msg::Yes)
        return false;
    // An empty number asks for a new receipt. The database then supplies the number, which is
    // taken from the answer's receipt_no below.
    if (receiptNo().isEmpty()
        && askBox(QStringLiteral("Update NEW receipt?"), Msg::YesNo | Msg::Question) != Msg::Yes) {
        Set_Focus_Safe(cboReceiptNo);
        return false;
    }
    // The values are passed without names, so their order alone ties them to the procedure's
    // parameters. A value added, dropped or moved here shifts every one after it.
    Procedure_Call_Text call(QStringLiteral("update_receipt_master"));
    call.arg(client(), C)
        .arg(receiptNo(), C)
        .arg(cboCheckIn->currentText(), C)
        .arg(cboOperator->currentText(), C)
        .arg(cboWarehouse->currentText(), C)
        .arg(cboZone->currentText(), C)
        .arg(cboReceiptType->currentText(), C)
        .arg(m_header.text(QStringLiteral("carrier")), C)
        .arg(m_header.text(QStringLiteral("vehicle")), C)
        .arg(cboContainer->currentText(), C)
        .arg(Tag(txtDate), DATE)
        .arg(m_header.text(QStringLiteral("customer")), C)
        .arg(m_header.text(QStringLiteral("supplier")), C)
        .arg(cboShipment->currentText(), C)
        .arg(m_header.text(QStringLiteral("ship_mode")), C)
        .arg(m_header.text(QStringLiteral("awb_no")), C)
        .arg(m_header.text(QStringLiteral("hawb_no")), C)
        .arg(m_header.text(QStringLiteral("bl_no")), C)
        .arg(m_header.text(QStringLiteral("VESSEL")), C)
        .arg(boxDate(txtETA->text()), DATE)
        .arg(cboPurchase->currentText(), C)
        .arg(cboSalesOrder->currentText(), C)
        .arg(cboDocRef->currentText(), C)
        .arg(m_header.text(QStringLiteral("remarks")), C)
        .arg(m_state.Mode_Status, C)
        .arg(signedOnUserId(), C)
        .arg(QStringLiteral("Y"), C)
        .arg(cboTrucker->currentText(), C)
        .arg(m_state.ASN_Mode, C)
        .arg(QString(), C)
        .arg(cboLocAssign->currentText(), C)
        .arg(cboCustomType->currentText(), C)
        .arg(m_header.text(QStringLiteral("custom_permit_no")), C)
        .arg(m_header.text(QStringLiteral("voyage_no")), C)
        .arg(m_header.text(QStringLiteral("seal_id")), C);
    // The header and its pallet movement stand or fall together.
    const QString typedNumber = cboReceiptNo->currentText();
    Result_Protocol answer;
    {
        // The inner block limits the transaction to the two database calls; the closing message,
        // the check list and the reload run after it has ended. Every early return notes the
        // failure first or follows a commit that did not succeed.
        TransactionScope scope;
        answer = Result_Protocol::of(ExecuteSQL(call));
        if (!answer.answered) {
            TransactionScope::noteFailure();
            if (!answer.failed) // (a failed call was said by ExecuteSQL)
                Show_Message(QStringLiteral("Receipt header not saved."), QStringLiteral("The database gave no answer."),
                             Msg::Critical);
            return false;
        }
        if (!answer.done(true)) {
            TransactionScope::noteFailure();
            answer.show();
            return false;
        }
        // The number goes into the box before the pallets are posted because
        // Post_Pallet_Stock_Movement reads it from there. For a new receipt the box was empty
        // until now.
        cboReceiptNo->setCurrentText(answer.text(u"receipt_no"));
        Post_Pallet_Stock_Movement();
        if (!scope.commit()) {
            // Nothing was stored, so a number the database had just given out must not stay on
            // screen as if its receipt existed. The earlier returns need no such step, as they
            // leave before the box is changed.
            cboReceiptNo->setCurrentText(typedNumber);
            return false;
        }
    }
    txtStatus->setText(answer.text(u"Status"));
    // A status above zero comes with a save that succeeded, so its text is shown as information
    // and the method carries on.
    if (answer.SQLstatus > 0)
        Show_Message(answer.sqlmsg, answer.sqlmsg2, Msg::Information);
    cboReceiptType->setEnabled(false);
    // The check list is printed once for each receipt, while its status is data entry. This needs
    // the new status set above, and Clear_Receipt_Header resets the printed mark.
    if (m_state.Print_Check_List && !m_state.Checklist_Printed && txtStatus->text() == kDataEntry) {
        m_shell->Print_Report(m_state.Print_Preview);
        m_state.Checklist_Printed = true;
    }
    cboClient->setEnabled(false);
    // Reading a new receipt back shows it as stored, sets New_Receipt to false and locks the
    // number. The result is not looked at, since the save is already committed.
    if (m_state.New_Receipt)
        Load_Receipt_Header(client(), receiptNo(), QString());
    return true;
}

// The pallets that came with the receipt, by type; blank fields keep what stands.
void ReceiptHeaderPage::Post_Pallet_Stock_Movement()
{
    const auto rows = ExecuteSQL(Procedure_Call_Text(QStringLiteral("pallet_stock_movements_update"))
                                     .arg(signedOnUserId(), C)
                                     .arg(client(), C)
                                     .arg(receiptNo(), C)
                                     .arg(cboPalletType->currentText(), C)
                                     .arg(QStringLiteral("IN"), C)
                                     .arg(txtPalletQty->text(), N));
    const Result_Protocol a = Result_Protocol::of(rows);
    if (a.done(true))
        return;
    // The failure reaches Save_Receipt_Header through the transaction and not through a return
    // value: its commit then gives false, and the header is not kept without its pallets.
    TransactionScope::noteFailure();
    a.show(true);
}

void ReceiptHeaderPage::Delete_Receipt()
{
    if (askBox(Translate(QStringLiteral("Delete Current Receipt/ASN?")), Msg::YesNo) != Msg::Yes)
        return;
    // The page is cleared only after the delete succeeded, so a refused one leaves the receipt on
    // screen.
    if (Run_Procedure(Procedure_Call_Text(QStringLiteral("delete_receipt")).arg(client(), C).arg(receiptNo(), C).arg(signedOnUserId(), C)))
        m_shell->clearPage();
}

void ReceiptHeaderPage::Enable_Receiving_Fields()
{
    // Warehouse and check-in station can be changed only while the receipt is in data entry; in
    // any other status both are closed.
    const bool open = txtStatus->text() == kDataEntry;
    cboWarehouse->setEnabled(open);
    cboCheckIn->setEnabled(open);
}

// Applies what the receipt type demands. The decisions come from receiptTypeRules as plain values,
// and this method carries them out on the boxes, the shell and the detail page, so a changed rule
// usually belongs there and a changed effect here.
void ReceiptHeaderPage::cboReceiptType_Click()
{
    // Changing boxes and the detail page below could bring control back into this method; the flag
    // ends such a nested call before it applies the rules a second time.
    if (m_inTypeRules)
        return;
    const inbound::ReceiptTypeRules r = inbound::receiptTypeRules(
        cboReceiptType->currentText(), signedOnUserId(), supportUserId(),
        cboLocAssign->currentText());
    if (!r.applies)
        return;
    m_inTypeRules = true;
    // These four calls set a common starting point, so nothing the previous type hid, closed or
    // showed remains. The rules below then change only what this type needs.
    m_shell->detailPage()->setPalletEntry(true);
    m_shell->detailPage()->showLineCheckIn(false);
    cboLocAssign->setEnabled(true);
    m_shell->setBreakBulkShown(false);
    using Zone = inbound::ReceiptTypeRules::ZoneList;
    switch (r.zone) {
    case Zone::Empty:
        cboZone->clear();
        break;
    case Zone::NoSelection:
        cboZone->setCurrentIndex(-1);
        break;
    case Zone::DespatchStations:
        Load_WhseStation(cboZone, cboWarehouse->currentText(), QStringLiteral("DESPATCH"));
        // The first station, past the blank entry the list starts with.
        cboZone->setCurrentIndex(-1);
        // The loop stops as soon as an entry is selected, which is why the index is set to -1
        // first. With entries "", "D1" and "D2" it skips index 0 and selects index 1; if every
        // entry is blank, nothing stays selected.
        for (int i = 0; i < cboZone->count() && cboZone->currentIndex() < 0; ++i)
            if (!cboZone->itemText(i).trimmed().isEmpty())
                cboZone->setCurrentIndex(i);
        break;
    case Zone::StorageZones:
        Load_Zone_Combo(cboZone, cboWarehouse->currentText(), true);
        break;
    case Zone::Keep:
        break;
    }
    Set_Control_Enabled(cboZone, r.zoneEnabled);
    if (r.clearCustomer) {
        cboCustomer->setCurrentText(QString());
        txtCustomer->clear();
    }
    Set_Control_Enabled(cboCustomer, r.customerEnabled);
    if (r.clearSalesOrder)
        cboSalesOrder->clear();
    if (r.deselectSalesOrder)
        cboSalesOrder->setCurrentIndex(-1);
    Set_Control_Enabled(cboSalesOrder, r.salesOrderEnabled);
    // Selecting the forced location by code runs no click steps; the cboLocAssign_Click call near
    // the end brings the operator and the caption in line with it.
    if (!r.forcedLocAssign.isEmpty())
        Find_In_List(r.forcedLocAssign, cboLocAssign);
    Set_Control_Enabled(cboLocAssign, r.locAssignEnabled);
    m_shell->setBreakBulkShown(r.breakBulkVisible);
    // The line check-in is shown but stays closed here; it is opened through
    // setLineCheckInEnabled, as Clear_Receipt_Header does.
    if (r.lineCheckInShown) {
        m_shell->detailPage()->showLineCheckIn(true);
        m_shell->detailPage()->setLineCheckInEnabled(false);
    }
    if (r.clearPallets)
        m_shell->detailPage()->clearPallets();
    // The guard has to be released on this path, or no later change of type would apply its rules.
    m_inTypeRules = false;
    cboLocAssign_Click();
    // Must come after cboLocAssign_Click, which closes and empties the operator box when putaway
    // is not manual. The signed-on user is selected if listed, otherwise the first operator; an
    // empty list is left alone.
    if (r.operatorSelectsUser) {
        cboOperator->setEnabled(true);
        if (!Find_In_List(signedOnUserId(), cboOperator) && cboOperator->count() > 0)
            cboOperator->setCurrentIndex(0);
    }
    if (r.checkInDisabled)
        m_shell->setCheckInEnabled(false);
    if (r.rerunInputMethod)
        m_shell->detailPage()->tabInputMethod_Click();
}

void ReceiptHeaderPage::cboLocAssign_Click()
{
    // Manual_Putaway mirrors the chosen location, and every change of location has to pass through
    // here. Manual putaway opens the operator box and fills a blank one with the signed-on user;
    // any other choice deselects the operator and closes the box. The check-in caption changes
    // along with it.
    m_state.Manual_Putaway = cboLocAssign->currentText() == kManual;
    Set_Control_Enabled(cboOperator, m_state.Manual_Putaway);
    if (m_state.Manual_Putaway) {
        m_shell->setCheckInCaption(Translate(QStringLiteral("Confirm Receipt")));
        if (cboOperator->currentText().trimmed().isEmpty())
            Set_Combo_Text(cboOperator, signedOnUserId());
    } else {
        m_shell->setCheckInCaption(Translate(QStringLiteral("CheckIn Receipt")));
        cboOperator->setCurrentIndex(-1);
    }
}

void ReceiptHeaderPage::cboWarehouse_Click()
{
    Load_Warehouse_Lists();
}

void ReceiptHeaderPage::Load_Warehouse_Lists()
{
    // The operator is noted before the list is refilled, so that Select_Warehouse_Defaults can
    // choose the same one again if the new list has it.
    const QString noted = cboOperator->currentText();
    Load_WhseStation(cboCheckIn, cboWarehouse->currentText(), QStringLiteral("CHECK-IN"));
    Load_Task_Operator_Combo(cboOperator, cboWarehouse->currentText(), client(), QStringLiteral("S"), QStringLiteral("Y"));
    // Records what the lists now belong to, in the form Set_Receipt_Defaults compares. Changing
    // the key in one place means changing it in the other.
    Lists_Warehouse = cboWarehouse->currentText() + u'\x1f' + client();
    Select_Warehouse_Defaults(noted);
}

void ReceiptHeaderPage::Select_Warehouse_Defaults(const QString &notedOperator)
{
    // Index 1 is the first station after the blank entry at the top: with "", "C1" and "C2" it
    // selects "C1". A list holding no more than one entry is left as it is.
    if (cboCheckIn->count() > 1)
        cboCheckIn->setCurrentIndex(1);
    if (!notedOperator.trimmed().isEmpty())
        Find_In_List(notedOperator, cboOperator);
}

void ReceiptHeaderPage::cboCustomer_LostFocus()
{
    if (cboCustomer->currentText().trimmed().isEmpty())
        return;
    txtCustomer->setText(Get_Customer_Name(client(), cboCustomer->currentText()));
    Load_Pending_SO();
}

void ReceiptHeaderPage::Load_Pending_SO()
{
    const QString customer = cboCustomer->currentText().trimmed();
    if (customer.isEmpty())
        return;
    // Emptied before the read, so orders of the customer chosen before are not offered when the
    // read gives no answer.
    cboSalesOrder->clear();
    const auto rows = ExecuteSQL(Procedure_Call_Text(QStringLiteral("get_pending_so")).arg(client(), C).arg(customer, C));
    if (rows)
        for (int r = 0; r < rows->rowCount(); ++r)
            cboSalesOrder->addItem(rows->text(r, u"Order_No"));
    cboCustomer->setFocusPolicy(Qt::ClickFocus);
}

void ReceiptHeaderPage::cboSupplier_LostFocus()
{
    // The name goes first, so an emptied or unknown code never stands beside the former supplier's
    // name.
    txtSupplier->clear();
    if (cboSupplier->currentText().trimmed().isEmpty())
        return;
    txtSupplier->setText(Get_Supplier_Name(client(), cboSupplier->currentText()));
    // An empty name is the sign of an unknown supplier.
    if (txtSupplier->text().isEmpty()) {
        // A message may let other events run, and the box could be destroyed meanwhile. The
        // QPointer turns null in that case, where a plain pointer would dangle.
        const QPointer<QWidget> kept(cboSupplier);
        documentNotFound(cboSupplier, QStringLiteral("Supplier"), {});
        keepCodeForCorrecting(kept);
    }
}

void ReceiptHeaderPage::cboPurchase_LostFocus()
{
    const QString po = cboPurchase->currentText().trimmed();
    // Leaving the box again with the same order reads nothing. Without this, passing through it
    // would overwrite remarks, shipping mode and supplier that the clerk had changed since. After
    // "PO7" was read, leaving with "PO7" is skipped, while "PO8" is read.
    if (po.isEmpty() || po == m_state.Last_PO_Checked)
        return;
    Load_PO_Header();
    m_state.Last_PO_Checked = po;
}

void ReceiptHeaderPage::Load_PO_Header()
{
    const auto rows = ExecuteSQL(Procedure_Call_Text(QStringLiteral("get_purchase_order"))
                                     .arg(client(), C)
                                     .arg(cboPurchase->currentText().trimmed(), C));
    // An order that is not found leaves remarks, shipping mode and supplier as they are; a found
    // one replaces all three.
    if (rows && rows->rowCount() > 0) {
        txtRemarks->setText(rows->text(0, u"Remarks"));
        cboShipMode->setCurrentText(rows->text(0, u"transport_mode"));
        cboSupplier->setCurrentText(rows->text(0, u"Supplier"));
    }
    // A supplier set by code does not run the box's leaving steps, so its name is looked up here.
    txtSupplier->setText(Get_Supplier_Name(client(), cboSupplier->currentText()));
}

void ReceiptHeaderPage::cboShipment_Click()
{
    const QString shipment = cboShipment->currentText();
    const auto rows = ExecuteSQL(Procedure_Call_Text(QStringLiteral("tms_shipment_master_get"))
                                     .arg(client(), C)
                                     .arg(QStringLiteral("IMPORT"), C)
                                     .arg(shipment, C));
    // A shipment not found shows none of the shipment chosen before: its
    // waybills, bill of lading, arrival, vessel, remarks and containers.
    const bool found = rows && rows->rowCount() > 0;
    txtAWB->setText(cellText(rows, u"awb_no"));
    txtHAWB->setText(cellText(rows, u"hawb_no"));
    txtBL->setText(cellText(rows, u"bl_no"));
    txtETA->setText(rows ? shortDateText(answeredDate(*rows, u"eta")) : QString());
    txtVessel->setText(cellText(rows, u"vessel_flight"));
    // The remarks of a shipment chosen before give way to this one's; the clerk's own stay.
    QString remarks = txtRemarks->text();
    // If the clerk typed "Fragile" and the first shipment's remark is "Urgent", the box shows
    // "Fragile Urgent" and Shipment_Remarks holds " Urgent". Choosing a shipment with "Cold" cuts
    // those seven characters and gives "Fragile Cold". If the clerk has changed the ending since,
    // it no longer matches, nothing is cut, and the new remark is added behind.
    if (!Shipment_Remarks.isEmpty() && remarks.endsWith(Shipment_Remarks))
        remarks.chop(Shipment_Remarks.size());
    Shipment_Remarks = found ? u' ' + rows->text(0, u"Remarks") : QString();
    txtRemarks->setText(remarks + Shipment_Remarks);
    // The shipment's supplier fills an empty supplier box; a supplier the clerk gave stays.
    if (found && cboSupplier->currentText().trimmed().isEmpty() && !rows->text(0, u"Supplier").trimmed().isEmpty()) {
        cboSupplier->setCurrentText(rows->text(0, u"Supplier"));
        // Called by hand because setting the text moves no focus; it shows the supplier's name, or
        // says that the code is unknown.
        cboSupplier_LostFocus();
    }
    Load_Container_Combo(cboContainer, client(), QStringLiteral("IMPORT"), shipment);
}

void ReceiptHeaderPage::cboSalesOrder_DropDown()
{
    Popup_Select_Row(QStringLiteral("SALESORDER"), cboSalesOrder,
                     {client(), cboSalesOrder->currentText(), cboCustomer->currentText(), QString(), QString(),
                      QStringLiteral("WAITING")});
    const QString order = cboSalesOrder->currentText().trimmed();
    if (order.isEmpty())
        return;
    const Result_Protocol answer = Result_Protocol::of(ExecuteSQL(Procedure_Call_Text(QStringLiteral("get_sales_order"))
                                                                      .arg(client(), C)
                                                                      .arg(cboCustomer->currentText(), C)
                                                                      .arg(order, C)));
    // Without an answer the chosen order stays and the customer boxes are left unchanged.
    if (!answer.answered)
        return;
    // A refused read (unknown or unauthorised client) is said; the customer
    // boxes keep what they show.
    if (answer.rows.hasColumn(u"SQLstatus") && answer.SQLstatus != 0) {
        answer.show();
        return;
    }
    // Setting the customer by code does not run cboCustomer_LostFocus, so Load_Pending_SO does not
    // empty the list from which the order was just chosen. That is also why the name is taken from
    // the answer.
    cboCustomer->setCurrentText(answer.text(u"Customer"));
    txtCustomer->setText(answer.text(u"customer_name"));
}

void ReceiptHeaderPage::cmdDate_Click()
{
    // A cancelled pick keeps the receipt date.
    const auto picked = Popup_Date(QDate::fromString(Tag(txtDate), Qt::ISODate));
    if (!picked)
        return;
    // Tag and text are both changed before the check, since Authorise_Receipt_Date_Change compares
    // the tag with the last accepted date and puts both back if the change is refused.
    setTag(txtDate, picked->toString(Qt::ISODate));
    txtDate->setText(longDateText(*picked));
    Authorise_Receipt_Date_Change();
}

void ReceiptHeaderPage::Authorise_Receipt_Date_Change()
{
    // Nothing is asked when the date equals the last accepted one or when the state does not call
    // for the check.
    if (Tag(txtDate) == Initial_Receipt_Date || !m_state.Date_Change_Check)
        return;
    AuthoriserClass authoriser;
    if (authoriser.Authorised(QStringLiteral("Change Receipt Date"), Read_System_Config(QStringLiteral("RCVDDATECHANGE"), QString()),
                              QString())) {
        // The authorised date becomes the new point of return, so a later refused change goes back
        // to it and not to the date first loaded.
        Initial_Receipt_Date = Tag(txtDate);
        return;
    }
    setTag(txtDate, Initial_Receipt_Date);
    txtDate->setText(longDateText(QDate::fromString(Initial_Receipt_Date, Qt::ISODate)));
}

// The popup writes straight into the text box. The ETA keeps no tag, so its visible text is what
// gets saved.
void ReceiptHeaderPage::cmdETA_Click()
{
    Popup_Date_Select(QString(), txtETA, {});
}

} // namespace wms

#include "moc_ReceiptHeaderPage.cpp"

namespace wms {
// Hands out the live box and not a copy, so what a caller does to it shows on the page at once;
// the same holds for clientBox.
QWidget *ReceiptHeaderPage::receiptBox() const { return cboReceiptNo; }
QWidget *ReceiptHeaderPage::clientBox() const { return cboClient; }
}
