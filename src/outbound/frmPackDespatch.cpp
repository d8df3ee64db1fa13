// The packing list screen: construction, the header (client, customer,
// shipment packing, order type and order), the order lines still to pack,
// the transport data dialog, closing and printing. The packing frame
// (pallets, packages, packing lines) is in frmPackDespatchLines.cpp.
#include "outbound/frmPackDespatch.h"
#include "outbound/DespatchData.h"
#include "core/UnsavedEdits.h"
#include "core/DocumentFind.h"
#include "core/NumberText.h"
#include "core/Messages.h"
#include "core/ResultSet.h"
#include "core/Session.h"
#include "outbound/SalesOrderRules.h"

#include "outbound/ShipmentHelpers.h"

#include "core/DateBoxes.h"
#include "core/Decimal.h"
#include "core/Executor.h"
#include "core/FlexGrid.h"
#include "core/FormProtocol.h"
#include "core/LookupCombo.h"
#include "core/ScreenKit.h"
#include "core/ScreenRegistry.h"
#include "core/SqlValue.h"
#include "core/Tag.h"
#include "core/WaitCursor.h"
#include "output/DocumentPrint.h"
#include "output/ReportClass.h"
#include "pickers/GridFill.h"
#include "pickers/GridLayout.h"
#include "pickers/ListHelpers.h"
#include "pickers/Lookup.h"

#include <QDateEdit>
#include <QDialog>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStringList>
#include <QTabBar>
#include <QVBoxLayout>

#include <memory>

namespace wms {

// Runs the header of the packing list screen: it reads an order's lines still to pack, opens a
// stored shipment packing, edits the transport data, closes the packing and prints it. Choosing or
// typing a packing goes through Load_Packing, which fills the header and then calls
// Load_Order_Lines for the order it names. Packing_Transport is kept in memory and reaches the
// database with the next packing line saved. Lines_Order, Order_Found and Packing_Shown record
// what is on view, and Show_Status switches the changing buttons by the status label.
WMS_REGISTER_FORM(frmPackDespatch);

using namespace TypeCode;
using salesorder::kDataEntry;
using namespace shipment;

namespace {

// Show_Status picks between these two sets; the closed one goes without the S, so Save is not
// offered for a closed packing.
const QString kDespatchLetters = QStringLiteral("CPVS");
const QString kClosedDespatchLetters = QStringLiteral("CPV");

} // namespace

frmPackDespatch::frmPackDespatch(QWidget *parent)
    : Screen(parent)
{
    setObjectName(QStringLiteral("frmPackDespatch"));
    setWindowTitle(QStringLiteral("Packing List"));
    setToolbarLetters(kDespatchLetters);
    setCaptionFromStatusBar(true);
    // Both build steps must run before wireEvents, which connects widgets of the header and of the
    // packing frame; until then those pointers are null.
    buildHeader();
    buildPacking();
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(fraClient);
    layout->addWidget(fraPacking, 1);
    wireEvents();
}

void frmPackDespatch::buildHeader()
{
    fraClient = makeNamed<QGroupBox>(this, QStringLiteral("fraClient"));
    auto *g = new QGridLayout(fraClient);
    cboClient = makeCombo(fraClient, QStringLiteral("cboClient"));
    txtClientName = makeLineEdit(fraClient, QStringLiteral("txtClientName"));
    makeReadOnly(txtClientName);
    cboCustomer = makeCombo(fraClient, QStringLiteral("cboCustomer"));
    cboPacking = makeCombo(fraClient, QStringLiteral("cboPacking"));
    cboOrderNo = makeCombo(fraClient, QStringLiteral("cboOrderNo"));
    for (LookupCombo *c : {cboCustomer, cboPacking, cboOrderNo})
        upperCaseTyping(c);
    tabOrderType = makeNamed<QTabBar>(fraClient, QStringLiteral("tabOrderType"));
    // The keys SO and DO are what orderType returns. Load_Order_Lines compares them and
    // Save_Packing_Line sends them to the database, so a caption may change freely but a key may
    // not.
    addKeyedTab(tabOrderType, QStringLiteral("Sales Orders"), QStringLiteral("SO"));
    addKeyedTab(tabOrderType, QStringLiteral("Delivery Order"), QStringLiteral("DO"));
    dtpDate = makeDateBox(fraClient, QStringLiteral("dtpDate"));
    txtRemark = makeLineEdit(fraClient, QStringLiteral("txtRemark"));
    // The label starts with the data entry status because packingClosed reads its text: any other
    // text, even an empty one, counts as closed.
    lblStatus = makeLabel(fraClient, kDataEntry, QStringLiteral("lblStatus"));
    cmdShippingData = makeButton(fraClient, "cmdShippingData", QStringLiteral("Shipment Details"),
                             QStringLiteral("Update Shipment Info"));
    cmdClose = makeButton(fraClient, "cmdClose", QStringLiteral("Close Packing"), QStringLiteral("Close Shipment Packing"));
    addField(g, 0, 0, QStringLiteral("Client"), cboClient);
    g->addWidget(txtClientName, 0, 2, 1, 2);
    addField(g, 1, 0, QStringLiteral("Customer"), cboCustomer);
    addField(g, 1, 1, QStringLiteral("Shipment Packing No"), cboPacking);
    g->addWidget(tabOrderType, 2, 0, 1, 2);
    addField(g, 3, 0, QStringLiteral("Delivery Note"), cboOrderNo);
    addField(g, 3, 1, QStringLiteral("Shipment Date"), dtpDate);
    addField(g, 4, 0, QStringLiteral("Remark"), txtRemark, 2);
    addField(g, 5, 0, QStringLiteral("Status"), lblStatus);
    g->addWidget(cmdShippingData, 5, 2);
    g->addWidget(cmdClose, 5, 3);
}

void frmPackDespatch::wireEvents()
{
    upperCaseTyping(cboClient);
    // Any change of the client text sets this flag, whether the user or the program makes it, so
    // code that fills the box has to reset the flag afterwards.
    connect(cboClient, &QComboBox::editTextChanged, this, [this] { Client_Typed = true; });
    showTypedClientName(cboClient, txtClientName);
    clientLookupBox(cboClient);
    cboClient->onDropDown = [this] {
        // A client that was not edited since the last choice is emptied first, so opening the list
        // searches with no text instead of the client already chosen. A typed beginning is kept as
        // the search text.
        if (!Client_Typed)
            cboClient->setCurrentText(QString());
        QString search = cboClient->currentText();
        Select_Client(cboClient, search, QStringLiteral("CODE"), txtClientName, false);
        // Emptying the box and choosing a client both change its text and so set the flag; it is
        // reset last, or the next opening would take the chosen client for typed text.
        Client_Typed = false;
    };
    cboCustomer->onDropDown = [this] {
        Select_Customer(cboCustomer, cboClient->currentText(), cboCustomer->currentText(), QStringLiteral("CODE"));
    };
    cboOrderNo->onDropDown = [this] { cboOrderNo_DropDown(); };
    cboPacking->onDropDown = [this] { cboPacking_DropDown(); };
    // The document's key: cboClient and cboOrderNo (Clear puts the cursor in the first empty one).
    markKeyBox(cboClient);
    loadTypedKey(cboOrderNo, [this] {
        Load_Order_Lines();
        // An order of neither kind is named; the lines and the customer it
        // brought go with it unless a stored packing shows its own.
        if (!Order_Found && !keyLoadKeptBack(cboOrderNo))
            documentNotFound(cboOrderNo, QStringLiteral("Order"), [this] {
                // Load_Order_Lines returns early for a typed number that is not found and leaves
                // the former lines on view, so they are removed here.
                showNoOrderLines();
                if (!Packing_Shown)
                    cboCustomer->setCurrentText(QString());
                // A loaded order locks the tab to its own kind; without its lines the user may
                // choose the kind again.
                tabOrderType->setEnabled(true);
            });
    });
    loadTypedKey(cboPacking, [this] { Load_Packing(); });
    cboShipPack->onDropDown = [this] { Select_Parameter(QStringLiteral("SHIP_PACKING"), cboShipPack); };
    connect(cmdShippingData, &QPushButton::clicked, this, [this] { cmdShippingData_Click(); });
    connect(cmdClose, &QPushButton::clicked, this, [this] { cmdClose_Click(); });
    connect(grdOrderItem, &FlexGrid::cellClicked, this, [this] { grdOrderItem_Click(); });
    connect(grdCarton, &FlexGrid::cellClicked, this, [this] { grdCarton_Click(); });
    connect(cmdNewPallet, &QPushButton::clicked, this, [this] { cmdNewPallet_Click(); });
    connect(cboCarton, &QComboBox::activated, this, [this] { cboCarton_Click(); });
    connect(cmdAdd, &QPushButton::clicked, this, [this] { cmdAdd_Click(); });
    connect(cmdRemove, &QPushButton::clicked, this, [this] { cmdRemove_Click(); });
    cboPallet->installEventFilter(this);
    cboCarton->installEventFilter(this);
}

bool frmPackDespatch::eventFilter(QObject *watched, QEvent *event)
{
    // Both boxes load their data when the user leaves them. Reading_Lists is passed along so that
    // focus changes during a program load can be told apart. The event is still handed to the base
    // class, so nothing is swallowed.
    if (userLeftField(event, Reading_Lists)) {
        if (watched == cboPallet)
            cboPallet_LostFocus();
        else if (watched == cboCarton)
            cboCarton_LostFocus();
    }
    return Screen::eventFilter(watched, event);
}

// Life cycle ---------------------------------------------------------------------

void frmPackDespatch::Form_Load()
{
    Setup_Gridbox(QStringLiteral("DELVRYPACKITEM"), 4, grdOrderItem, this);
    Setup_Gridbox(QStringLiteral("DELVRYPACKCTN"), 4, grdCarton, this);
    Default_Current_Client(cboClient, txtClientName);
    // Filling in the default client changes the text and may set the flag, but that client was not
    // typed.
    Client_Typed = false;
    Opened_Time = QDateTime::currentDateTime();
    // Until a packing is chosen or the transport data is entered, lines carry today's despatch date.
    Packing_Transport.Despatch_Date = QDate::currentDate();
    // Clearing leaves the client box alone, so the default client set above stays.
    cmdClear();
}

void frmPackDespatch::Form_Activate()
{
    Set_Toolbar(formName(), windowTitle(), toolbarLetters());
}

QString frmPackDespatch::orderType() const
{
    return currentTabKey(tabOrderType);
}

// Toolbar ------------------------------------------------------------------------

void frmPackDespatch::cmdClear()
{
    cboCustomer->clear();
    cboCustomer->setCurrentText(QString());
    cboPacking->clear();
    cboPacking->setCurrentText(QString());
    Show_Status(kDataEntry);
    dtpDate->setDate(QDate::currentDate());
    // The next packing starts without the previous one's transport data.
    Packing_Transport = Transport{};
    Packing_Transport.Despatch_Date = QDate::currentDate();
    for (LookupCombo *c : {cboOrderNo, cboCarton, cboPallet}) {
        c->clear();
        c->setCurrentText(QString());
    }
    resetGrid(grdOrderItem);
    resetGrid(grdCarton);
    // Row 0 means that no line is highlighted; cmdRemove_Click refuses to remove anything while
    // the carton row is 0.
    Previous_Item_Row = Previous_Carton_Row = 0;
    clearOrderLine();
    // With no order recorded, the next order loaded counts as a different one.
    Lines_Order.clear();
    txtRemark->clear();
    txtNumPack->setText(QStringLiteral("1"));
    m_box.clear();
    m_pallet.clear();
    tabOrderType->setEnabled(true);
    // From here the header belongs to no stored packing, so an order that is not found may clear
    // the customer again.
    Packing_Shown = false;
}

void frmPackDespatch::cmdPrint()
{
    Print_Packing_List(false);
}

void frmPackDespatch::cmdPreview()
{
    Print_Packing_List(true);
}

// Orders and their lines still to pack ---------------------------------------------------

void frmPackDespatch::cboOrderNo_DropDown()
{
    if (orderType() == u"SO")
        Popup_Select_Row(QStringLiteral("SALESORDER"), cboOrderNo,
                         {cboClient->currentText(), cboOrderNo->currentText(), QString(), QString(), QString(),
                          QStringLiteral("PICKING")});
    else
        Popup_Select_Row(QStringLiteral("DELIVERY ORDER"), cboOrderNo,
                         {cboClient->currentText(), cboOrderNo->currentText(), QStringLiteral("DO"), QString(),
                          cboCustomer->currentText()});
    // The lines are reread whatever the popup did, so the grid follows the number now in the box.
    Load_Order_Lines();
}

// The order lines list shows none (no order, or one not found).
void frmPackDespatch::showNoOrderLines()
{
    resetGrid(grdOrderItem);
    Previous_Item_Row = 0;
    // An order line chosen for another order is never packed into this one.
    const QString order = orderType() + u'~' + cboOrderNo->currentText().trimmed();
    if (order != Lines_Order)
        clearOrderLine();
    Lines_Order = order;
}

// Reads the order's lines in three stages: look the number up, decide whether it may be shown,
// then fill the grid. Nothing on the screen changes before the second stage is passed, except when
// the number is blank or the tab has no known kind.
void frmPackDespatch::Load_Order_Lines()
{
    const QString type = orderType();
    if (cboOrderNo->currentText().trimmed().isEmpty() || (type != u"DO" && type != u"SO")) {
        showNoOrderLines();
        Order_Found = false;
        return;
    }
    // The number is read as the kind of order the tab shows and, when that
    // finds nothing, as the other kind: a delivery note's number typed over
    // the sales orders' tab (or the other way round) loads its lines, and the
    // answer's kind brings its tab to the front.
    std::optional<ResultSet> rows;
    for (const QString &kind : {type, type == u"DO" ? QStringLiteral("SO") : QStringLiteral("DO")}) {
        const QString procedure = kind == u"DO" ? QStringLiteral("do_packing_pending_get")
                                                : QStringLiteral("shipment_packing_salesorder_get");
        rows = ExecuteSQL(Procedure_Call_Text(procedure).arg(cboClient->currentText(), C).arg(cboOrderNo->currentText(), C));
        // A failed call ends the search just as a found order does; the other kind is tried only
        // after an answer with no rows.
        if (!rows || rows->rowCount() > 0)
            break;
    }
    // Looked up before anything is written: an order found over edits asks
    // first (No shows nothing of it); a typed number not found is said by
    // the typed key's load, which clears what it may.
    const bool found = rows && rows->rowCount() > 0;
    if (found && !foundKeyMayShow(cboOrderNo))
        return;
    // Set before the early return below, because the typed key's handler reads it to decide
    // whether to report the order as not found.
    Order_Found = found;
    if (!found && keyLookupPending(cboOrderNo))
        return;
    showNoOrderLines();
    // The order of these names is the order of the grid's columns. grdOrderItem_Click reads
    // columns 0, 2, 3, 4 and 5 by position, so a new name belongs at the end.
    static const char16_t *const columns[] = {u"order_line", u"row_id", u"Rec_Num", u"Item_No", u"UOM", u"pend_qty",
                                              u"Grade", u"batch", u"lot", u"Expiry", u"Prod_Date", u"Item_Size",
                                              u"Item_Color", u"Item_Class", u"Supplier", u"custom_lot"};
    for (int r = 0; rows && r < rows->rowCount(); ++r) {
        const Decimal pending = Decimal::value(rows->value(r, u"pend_qty"));
        // The customer and the tab are set before lines with nothing pending are skipped, so a
        // fully packed order still shows whose it is and of which kind, with an empty list.
        cboCustomer->setCurrentText(rows->text(r, u"Customer"));
        // Find_Tab counts from 1 and tab indexes from 0: a result of 2 selects index 1, the
        // delivery orders. A result of 0 becomes -1 and falls back to the first tab.
        const int tab = Find_Tab(rows->text(r, u"source_document"), tabOrderType) - 1;
        tabOrderType->setCurrentIndex(tab < 0 ? 0 : tab);
        tabOrderType->setEnabled(false);
        if (pending.isZero())
            continue;
        QStringList cells;
        // A column the answer lacks gives an empty cell, since leaving it out would shift all
        // later cells to the left. The two procedures need not answer the same columns.
        for (const char16_t *name : columns)
            cells << (rows->hasColumn(name) ? shownCellText(*rows, r, rows->columnIndex(name)) : QString());
        grdOrderItem->AddItem(cells.join(u'\t'));
    }
    // Recorded again because the loop may have changed the tab. For number 100 typed over the
    // sales orders' tab, showNoOrderLines stored SO~100; once the delivery order is found this
    // becomes DO~100, so the next reread keeps the chosen line.
    Lines_Order = orderType() + u'~' + cboOrderNo->currentText().trimmed();
    fixTitleRow(grdOrderItem);
}

// Choosing a shipment packing -------------------------------------------------------------

void frmPackDespatch::cboPacking_DropDown()
{
    Popup_Select_Row(QStringLiteral("SHIP PACK"), cboPacking, {cboClient->currentText(), cboPacking->currentText()});
    Load_Packing();
}

// Opens the packing whose number is in the box. A stored packing replaces the header, the order
// and the package lists; an unknown number over a stored packing clears the screen for a new one;
// an unknown number with no packing shown keeps what was entered. After a failed call the header
// stays as it is. The order and carton lines are reread in all these cases.
void frmPackDespatch::Load_Packing()
{
    if (cboPacking->currentText().trimmed().isEmpty())
        return;
    // Held until the method returns; eventFilter passes the same counter to userLeftField when it
    // judges a focus change in the pallet or carton box.
    ReadingLists reading(Reading_Lists);
    const auto rows = ExecuteSQL(Procedure_Call_Text(QStringLiteral("shipment_packing_get"))
                                     .arg(cboClient->currentText(), C)
                                     .arg(cboPacking->currentText(), C));
    // A packing found, or a new number over the packing shown, replaces what
    // is typed only once the user agrees.
    if (rows && (rows->rowCount() > 0 ? !foundKeyMayShow(cboPacking)
                                      : Packing_Shown && unknownKeyKeepsShownEdits(cboPacking)
                                            && !keyMayLoadOverEdits(cboPacking)))
        return;
    if (rows && rows->rowCount() > 0) {
        // The stored transport data, so that the next line saved keeps it.
        Transport t;
        t.Carrier = cellText(rows, u"Carrier");
        t.Container = cellText(rows, u"Container");
        t.Vehicle = cellText(rows, u"vehicle");
        t.Route = cellText(rows, u"route");
        t.Driver = cellText(rows, u"driver");
        t.Despatch_Date = answeredDate(rows, u"despatch_date");
        // A missing or unreadable date becomes today, so the lines saved next carry a valid
        // despatch date.
        if (!t.Despatch_Date.isValid())
            t.Despatch_Date = QDate::currentDate();
        t.AWB_No = cellText(rows, u"AWB");
        t.HAWB_No = cellText(rows, u"hawb");
        t.BL_No = cellText(rows, u"bill_of_lading");
        t.Vessel = cellText(rows, u"VESSEL");
        t.Voyage = cellText(rows, u"voyage_no");
        t.Ship_Mode = cellText(rows, u"ship_mode");
        Packing_Transport = t;
        cboCustomer->setCurrentText(cellText(rows, u"Customer"));
        dtpDate->showDate(answeredDate(rows, u"ship_date"));
        Show_Status(cellText(rows, u"Status"));
        txtRemark->setText(cellText(rows, u"Remark"));
        const int tab = Find_Tab(cellText(rows, u"source_document"), tabOrderType) - 1;
        tabOrderType->setCurrentIndex(tab < 0 ? 0 : tab);
        // The list is cut down to the packing's own order, which is selected further down before
        // its lines are read.
        cboOrderNo->clear();
        cboOrderNo->addItem(cellText(rows, u"Order_No"));
        listPackages(*rows, cboPallet, cboCarton);
        Packing_Shown = true;
    } else if (rows && Packing_Shown) {
        // A number the database does not know is a new packing: nothing of
        // the stored packing shown before stays (its order, customer,
        // transport data, pallets and cartons are that packing's).
        const QString number = cboPacking->currentText();
        // Clearing empties the packing box too, so the number was set aside above and is put back
        // afterwards. The status returns to data entry, which enables the buttons that a closed
        // packing had disabled.
        cmdClear();
        cboPacking->setCurrentText(number);
    }
    if (cboOrderNo->count() > 0)
        cboOrderNo->setCurrentIndex(0);
    // This must follow the choice of the order above, since the lines are read for the number in
    // the box and the kind its tab shows.
    Load_Order_Lines();
    // The first package is chosen and its measures read before its lines, because
    // Load_Carton_Lines asks for the package now in the box.
    if (cboCarton->count() > 0) {
        cboCarton->setCurrentIndex(0);
        cboCarton_Click();
    }
    Load_Carton_Lines();
}

// Transport data dialog -----------------------------------------------------------------

void frmPackDespatch::cmdShippingData_Click()
{
    namespace dd = despatchdata;
    const Transport &t = Packing_Transport;
    // The dialog shows the packing's despatch date, not a new one.
    const DialogValues values{
        {dd::Mode, cboClient->currentText()},
        {dd::Client, cboClient->currentText()},
        {dd::SalesOrder, cboOrderNo->currentText()},
        {dd::Customer, cboCustomer->currentText()},
        {dd::Carrier, t.Carrier},
        {dd::Container, t.Container},
        {dd::Vehicle, t.Vehicle},
        {dd::Route, t.Route},
        {dd::Driver, t.Driver},
        {dd::AWB, t.AWB_No},
        {dd::HAWB, t.HAWB_No},
        {dd::BL, t.BL_No},
        {dd::Vessel, t.Vessel},
        {dd::Voyage, t.Voyage},
        {dd::ShipMode, t.Ship_Mode},
        {dd::DespatchDate, dd::dateValue(t.Despatch_Date)},
    };
    const auto back = exchangeWithDialog(QStringLiteral("frmDeliveryData"), values);
    // A dialog left without an answer keeps the transport data as it was.
    if (!back)
        return;
    // The answer replaces the whole record, and a field not copied here is lost. A new transport
    // field therefore has to be added to the values sent, to this copy, to Load_Packing and to
    // Save_Packing_Line.
    Transport answer;
    answer.Carrier = back->value(dd::Carrier);
    answer.Container = back->value(dd::Container);
    answer.Vehicle = back->value(dd::Vehicle);
    answer.Route = back->value(dd::Route);
    answer.Driver = back->value(dd::Driver);
    answer.AWB_No = back->value(dd::AWB);
    answer.HAWB_No = back->value(dd::HAWB);
    answer.BL_No = back->value(dd::BL);
    answer.Vessel = back->value(dd::Vessel);
    answer.Voyage = back->value(dd::Voyage);
    answer.Ship_Mode = back->value(dd::ShipMode);
    answer.Despatch_Date = dd::dateOf(*back, dd::DespatchDate);
    // Nothing is written to the database here; the data goes out with the next packing line saved.
    Packing_Transport = answer;
}

// Close and print ---------------------------------------------------------------------

void frmPackDespatch::cmdClose_Click()
{
    closeShipmentPacking(cboClient->currentText(), cboPacking->currentText(), lblStatus);
    // closeShipmentPacking is handed the status label, so the label is read back to bring the
    // buttons and toolbar in line with it.
    Show_Status(lblStatus->text());
}

bool frmPackDespatch::packingClosed() const
{
    return lblStatus->text().trimmed() != kDataEntry;
}

void frmPackDespatch::Show_Status(const QString &status)
{
    // The label has to be written first, because packingClosed judges by its text.
    lblStatus->setText(status);
    const bool closed = packingClosed();
    for (QWidget *w : std::initializer_list<QWidget *>{cmdClose, cmdAdd, cmdRemove, cmdNewPallet})
        w->setEnabled(!closed);
    setToolbarLetters(closed ? kClosedDespatchLetters : kDespatchLetters);
    // This also runs through cmdClear while the form is loading, when the toolbar is not yet this
    // screen's; Form_Activate sets it later from the letters stored above.
    if (isLoaded() && isVisible())
        Set_Toolbar(formName(), windowTitle(), toolbarLetters());
}

void frmPackDespatch::Print_Packing_List(bool preview)
{
    const QString client = cboClient->currentText().trimmed();
    const QString packing = cboPacking->currentText().trimmed();
    if (client.isEmpty()) {
        titledBox(QStringLiteral("Invalid Client!"), Msg::Critical);
        cboClient->setFocus();
        return;
    }
    if (packing.isEmpty()) {
        titledBox(QStringLiteral("Invalid Shipment Packing Reference!"), Msg::Critical);
        cboPacking->setFocus();
        return;
    }
    const QString templateName =
        Get_Report_Template(cboClient->currentText(), QStringLiteral("REPORT_TEMPLATE_PACKING"), QString(), true);
    WaitCursor wait;
    ReportClass &report = Report_Engine();
    report.reportName(templateName);
    // The report takes its parameters by number: 1 the client, 2 the packing, 3 the user. The
    // first two are the trimmed texts checked above.
    report.Parm_List(1, client);
    report.Parm_List(2, packing);
    report.Parm_List(3, signedOnUserId());
    if (preview)
        report.Preview_Report();
    else
        report.Print_Report();
}

} // namespace wms

#include "moc_frmPackDespatch.cpp"
