// The carton item packing screen's shell: construction, the packing's key,
// loading, the page tabs, the toolbar and the packing's status.
#include "outbound/frmPackCtnItem.h"

#include "core/ToolbarCaptions.h"
#include "core/Messages.h"
#include "core/ResultSet.h"
#include "outbound/PackDetailPage.h"
#include "outbound/PackHeaderPage.h"
#include "outbound/SalesOrderRules.h"
#include "outbound/ShipmentHelpers.h"

#include "core/ControlEvents.h"
#include "core/ControlState.h"
#include "core/DocumentFind.h"
#include "core/Executor.h"
#include "core/FormProtocol.h"
#include "core/LookupCombo.h"
#include "core/ScreenKit.h"
#include "core/ScreenRegistry.h"
#include "core/SqlValue.h"
#include "core/TypeCodes.h"
#include "output/ReportClass.h"
#include "pickers/DialogOpeners.h"
#include "pickers/Lookup.h"
#include "pickers/MasterReads.h"
#include "session/SessionGlobals.h"

#include <QPointer>
#include <QDateEdit>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QTabBar>
#include <QVBoxLayout>

#include <utility>

namespace wms {

WMS_REGISTER_FORM(frmPackCtnItem);

using namespace TypeCode;
using salesorder::kDataEntry;

namespace {

const QString kLetters = QStringLiteral("CDGVPS");
// A closed packing offers no save.
const QString kClosedLetters = QStringLiteral("CDGVP");

} // namespace

frmPackCtnItem::frmPackCtnItem(QWidget *parent)
    : Screen(parent)
{
    setObjectName(QStringLiteral("frmPackCtnItem"));
    setWindowTitle(QStringLiteral("Carton Item Packing"));
    setToolbarLetters(kLetters);
    buildKey();
    m_headerPage = new PackHeaderPage(this);
    m_detailPage = new PackDetailPage(this);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(fraClient);
    layout->addWidget(tabPage);
    layout->addWidget(m_headerPage->frame(), 1);
    layout->addWidget(m_detailPage->frame(), 1);
    wireEvents();
    wireLookups();
}

void frmPackCtnItem::buildKey()
{
    fraClient = makeFrame(this, "fraClient");
    auto *g = new QGridLayout(fraClient);
    cboClient = makeCombo(fraClient, QStringLiteral("cboClient"));
    upperCaseTyping(cboClient);
    cboCustomer = makeCombo(fraClient, QStringLiteral("cboCustomer"));
    upperCaseTyping(cboCustomer);
    cboShipmentNo = makeCombo(fraClient, QStringLiteral("cboShipmentNo"));
    upperCaseTyping(cboShipmentNo);
    dtpDate = makeDateBox(fraClient, QStringLiteral("dtpDate"));
    lblStatus = makeLabel(fraClient, kDataEntry, QStringLiteral("lblStatus"));
    addField(g, 0, 0, QStringLiteral("Client"), cboClient);
    addField(g, 0, 1, QStringLiteral("Shipment Number"), cboShipmentNo);
    addField(g, 1, 0, QStringLiteral("Customer"), cboCustomer);
    addField(g, 1, 1, QStringLiteral("Packing Date"), dtpDate);
    addField(g, 2, 0, QStringLiteral("Status"), lblStatus);

    tabPage = makeNamed<QTabBar>(this, QStringLiteral("tabPage"));
    addKeyedTab(tabPage, QStringLiteral("Header"), QStringLiteral("HEADER"));
    addKeyedTab(tabPage, QStringLiteral("Details"), QStringLiteral("DETAIL"));
}

void frmPackCtnItem::wireEvents()
{
    connect(tabPage, &QTabBar::currentChanged, this, [this] { tabPage_Click(); });
    connect(cboClient, &QComboBox::editTextChanged, this, [this] { Client_Typed = true; });
    cboShipmentNo->installEventFilter(this);
}

void frmPackCtnItem::wireLookups()
{
    clientLookupBox(cboClient);
    // A packing is keyed by its client, the customer whose picked orders it
    // packs and its shipment number.
    markKeyBox(cboClient);
    markKeyBox(cboCustomer);
    markKeyBox(cboShipmentNo);
    cboClient->onDropDown = [this] {
        QString search = Client_Typed ? cboClient->currentText() : QString();
        Select_Client(cboClient, search, QStringLiteral("CODE"));
        Client_Typed = false;
        m_detailPage->Load_Data_Identifiers(cboClient->currentText());
    };
    cboCustomer->onDropDown = [this] {
        Select_Customer(cboCustomer, cboClient->currentText(), cboCustomer->currentText(), QStringLiteral("CODE"));
        Customer_Typed = false;
        if (!cboCustomer->currentText().trimmed().isEmpty())
            m_headerPage->Load_Picked_Orders();
    };
    // A customer typed and left lists its picked orders, as one chosen from
    // the list does; an unknown one is said and lists nothing.
    connect(cboCustomer->lineEdit(), &QLineEdit::textEdited, this, [this] { Customer_Typed = true; });
    // Its leaving steps say an unknown code in the screen's own words.
    checksItsOwnCode(cboCustomer);
    onFocusOut(cboCustomer, [this] {
        if (!std::exchange(Customer_Typed, false))
            return;
        const QString customer = cboCustomer->currentText().trimmed();
        if (customer.isEmpty())
            return;
        if (Get_Customer_Name(client(), customer).isEmpty()) {
            const QPointer<QWidget> kept(cboCustomer);
            documentNotFound(cboCustomer, QStringLiteral("Customer"), {});
            keepCodeForCorrecting(kept);
            return;
        }
        m_headerPage->Load_Picked_Orders();
        Orders_Stale = false;
    });
    cboShipmentNo->onDropDown = [this] {
        Popup_Select_Row(QStringLiteral("SHIP PACK"), cboShipmentNo,
                         {cboClient->currentText(), cboShipmentNo->currentText()});
        // The lookup moves the focus on, which loads the chosen number.
    };
}

bool frmPackCtnItem::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == cboShipmentNo && focusLeavesBox(cboShipmentNo, event))
        cboShipmentNo_LostFocus();
    return Screen::eventFilter(watched, event);
}

// Loading and life cycle -------------------------------------------------------

void frmPackCtnItem::Form_Load()
{
    m_headerPage->setupGrid();
    m_detailPage->setupGrids();
    Default_Current_Client(cboClient);
    m_detailPage->Load_Data_Identifiers(cboClient->currentText());
    tabPage->setCurrentIndex(0);
    tabPage_Click();
    cmdClear();
    m_headerPage->chooseStartMethod();
}

void frmPackCtnItem::Form_Unload()
{
    Close_Report_Window();
}

// The screen takes no function keys: a scanner's keys never save or clear.
int frmPackCtnItem::Form_KeyUp(int)
{
    return 0;
}

// Its toolbar says so: the buttons are clicked, never keyed.
void frmPackCtnItem::Form_Activate()
{
    showButtonsWithoutKeys();
}

QString frmPackCtnItem::client() const
{
    return cboClient->currentText().trimmed();
}

QString frmPackCtnItem::shipmentNo() const
{
    return cboShipmentNo->currentText().trimmed();
}

bool frmPackCtnItem::packingClosed() const
{
    return lblStatus->text() != kDataEntry;
}

ScreenPage *frmPackCtnItem::frontPage() const
{
    return Current_Page == u"DETAIL" ? static_cast<ScreenPage *>(m_detailPage)
                                     : static_cast<ScreenPage *>(m_headerPage);
}

void frmPackCtnItem::tabPage_Click()
{
    Current_Page = currentTabKey(tabPage);
    const bool header = Current_Page == u"HEADER";
    fraClient->setEnabled(header);
    // What was packed meanwhile shows in the order list's packed quantities.
    if (header && std::exchange(Orders_Stale, false))
        m_headerPage->Load_Picked_Orders();
    m_headerPage->frame()->setVisible(header);
    m_detailPage->frame()->setVisible(Current_Page == u"DETAIL");
}

void frmPackCtnItem::tabInputMethod_Click()
{
    m_detailPage->useInputMethod(m_headerPage->inputMethodKey());
}

// Toolbar ------------------------------------------------------------------------

void frmPackCtnItem::cmdClear()
{
    if (Current_Page == u"HEADER")
        Clear_Header();
    m_detailPage->clearLine();
}

void frmPackCtnItem::cmdGet()
{
    if (cboCustomer->currentText().trimmed().isEmpty()) {
        refuseAt(cboCustomer, QStringLiteral("Please specify Customer."), QString(), Msg::Critical);
        return;
    }
    m_headerPage->Load_Picked_Orders();
}

void frmPackCtnItem::cmdSave()
{
    if (refuseWhenClosed())
        return;
    frontPage()->saveRecord();
}

void frmPackCtnItem::cmdDelete()
{
    // A shipment packing is not deleted from this screen.
}

void frmPackCtnItem::cmdPrint()
{
    m_headerPage->Print_Packing_List(false);
}

void frmPackCtnItem::cmdPreview()
{
    m_headerPage->Print_Packing_List(true);
}

// The packing --------------------------------------------------------------------

void frmPackCtnItem::Clear_Header()
{
    for (LookupCombo *c : {cboCustomer, cboShipmentNo}) {
        c->clear();
        c->setCurrentText(QString());
    }
    m_headerPage->clearHeader();
    dtpDate->setDate(QDate::currentDate());
    Show_Status(kDataEntry);
    Packing_Stored = false;
    // Scanned values belong to the packing they were scanned for.
    m_detailPage->clearPacking();
    Set_Control_Enabled(cboClient, true, 1);
}

// The status shown decides the close/reopen button and what a closed
// packing no longer offers: saves, attaching and packing.
void frmPackCtnItem::Show_Status(const QString &status)
{
    lblStatus->setText(status);
    const bool closed = packingClosed();
    m_headerPage->showClosed(closed);
    setToolbarLetters(closed ? kClosedLetters : kLetters);
    if (isLoaded() && isVisible()) {
        Set_Toolbar(formName(), windowTitle(), toolbarLetters());
        showButtonsWithoutKeys();
    }
    m_detailPage->showClosed(closed);
    if (isLoaded())
        tabInputMethod_Click();
}

bool frmPackCtnItem::refuseWhenClosed()
{
    if (!packingClosed())
        return false;
    Show_Message(QStringLiteral("Error! Shipment packing is closed."), shipmentNo(), Msg::Critical);
    return true;
}

void frmPackCtnItem::cboShipmentNo_LostFocus()
{
    if (shipmentNo().isEmpty())
        return;
    Load_Shipment();
}

void frmPackCtnItem::Load_Shipment()
{
    if (shipmentNo() != Loaded_Number)
        m_detailPage->Clear_Scanned_Values();
    Loaded_Number = shipmentNo();
    const bool storedOnView = Packing_Stored;
    const auto rows = ExecuteSQL(Procedure_Call_Text(QStringLiteral("shipment_packing_get"))
                                     .arg(cboClient->currentText(), C)
                                     .arg(cboShipmentNo->currentText(), C));
    Packing_Stored = rows && rows->rowCount() > 0;
    if (Packing_Stored) {
        cboCustomer->setCurrentText(rows->text(0, u"Customer"));
        dtpDate->setDate(rows->value(0, u"ship_date").toDate());
        // The stored transport data are shown, so that a save keeps them.
        m_headerPage->showPacking(*rows);
        m_detailPage->listPackages(*rows);
        Show_Status(rows->text(0, u"Status"));
    } else if (rows && storedOnView) {
        // A number the database does not know is a new packing: it never takes
        // the header and cartons of the stored packing shown before (what was
        // typed for it stays); the customer stays.
        m_headerPage->clearTransport();
        dtpDate->setDate(QDate::currentDate());
        m_detailPage->Clear_Packing_Fields();
        Show_Status(kDataEntry);
    }
    m_headerPage->Load_Picked_Orders();
    m_detailPage->loadPacking();
    Set_Control_Enabled(cboClient, false, 1);
}

} // namespace wms

#include "moc_frmPackCtnItem.cpp"
