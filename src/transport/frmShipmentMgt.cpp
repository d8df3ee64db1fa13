/*
 * Screen for listing, editing, closing and deleting a client's shipment advices, with their
 * containers on a second tab. The client, type and status filters feed Load_Shipments, a click in
 * the list runs Grid_Click and showShipment, and what that read is kept in m_selected, which
 * delete and close act on. Saving works from the boxes instead, so it also serves a new advice.
 * The toolbar commands go to the shipment or to m_containers by m_tab. lockShipmentShown decides
 * from m_selected and the status box whether the advice can be changed, so it has to run after
 * both are set.
 */
#include "transport/frmShipmentMgt.h"

#include "core/NumberBox.h"
#include "core/DateBox.h"
#include "core/ControlState.h"
#include "core/Decimal.h"
#include "core/Executor.h"
#include "core/FlexGrid.h"
#include "core/LookupCombo.h"
#include "core/Messages.h"
#include "core/ScreenKit.h"
#include "core/ScreenRegistry.h"
#include "core/Session.h"
#include "core/SqlValue.h"
#include "core/ValueHelpers.h"
#include "core/WaitCursor.h"
#include "pickers/CodeChecks.h"
#include "pickers/DialogOpeners.h"
#include "pickers/GridFill.h"
#include "pickers/GridLayout.h"
#include "pickers/ListHelpers.h"
#include "pickers/Lookup.h"
#include "pickers/MasterCombos.h"
#include "pickers/MasterReads.h"
#include "pickers/Numbering.h"

#include <QDate>
#include <functional>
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

WMS_REGISTER_FORM(frmShipmentMgt);

namespace {
using TypeCode::C;

// These keys are stored with the tabs and compared with m_tab, so the same constants must serve
// makeTabs and each test of the tab.
const QString ShipmentTab = QStringLiteral("SHIPMENT");
const QString ContainerTab = QStringLiteral("CONTAINER");

// ETA and ETD are held as QDateEdit but cast to DateBox with static_cast when shown and saved.
// That cast checks nothing at run time, so the picker made here must stay a DateBox.
QDateEdit *makeDatePicker(QWidget *parent, const QString &name, const QString &toolTip)
{
    // Blank for a shipment read without the date (a new one starts at today).
    auto *picker = makeDateBox(parent, name, true);
    picker->setToolTip(toolTip);
    return picker;
}

// Remembers the list's top row and scrolls back to it after a reload.
void reloadKeepingTop(FlexGrid *grid, const std::function<void()> &reload)
{
    // The top row has to be read first, as dropping the rows below loses the scroll position.
    const int top = grid->TopRow();
    // Cuts the grid down to its heading rows, and to one row if it has no fixed ones, so that no
    // old line survives the reload.
    grid->setRows(grid->FixedRows() > 0 ? grid->FixedRows() : 1);
    reload();
    // Row 1 is already the top of a fresh list, so only a larger value is restored, and only if
    // that row still exists. With top at 40, a reload to 60 rows scrolls back to 40, while a
    // reload to 30 rows leaves the list where it is.
    if (top > 1 && top < grid->Rows())
        grid->setTopRow(top);
}
} // namespace

frmShipmentMgt::frmShipmentMgt(QWidget *parent)
    : Screen(parent)
{
    setObjectName(QStringLiteral("frmShipmentMgt"));
    setWindowTitle(QStringLiteral("Shipment Advices"));
    // The full set of letters, the same as lockShipmentShown offers for an advice that is not
    // closed; keep the two in step.
    setToolbarLetters(QStringLiteral("CDGVPS"));
    setCaptionFromStatusBar(true);

    Grid = makeNamed<FlexGrid>(this, QStringLiteral("Grid"));

    // The filters, the tabs and the two buttons on the right.
    auto *fraFilter = makeFrame(this, QStringLiteral("fraFilter"));
    cboClient = makeCombo(fraFilter, QStringLiteral("cboClient"), true, QStringLiteral("Client "));
    upperCaseTyping(cboClient);
    cboShipmentType = makeCombo(fraFilter, QStringLiteral("cboShipmentType"), false);
    cboReqStatus = makeCombo(fraFilter, QStringLiteral("cboReqStatus"), false);
    auto *filters = new QGridLayout(fraFilter);
    addField(filters, 0, 0, QStringLiteral("Client"), cboClient);
    addField(filters, 1, 0, QStringLiteral("Shipment Type"), cboShipmentType);
    addField(filters, 2, 0, QStringLiteral("Status Option"), cboReqStatus);
    // Each tab pairs its caption with a key, so a caption can be reworded without touching the
    // code that tests m_tab.
    tabPage = makeTabs(this, QStringLiteral("tabPage"),
                       {{QStringLiteral("Shipment Info"), ShipmentTab}, {QStringLiteral("Containers"), ContainerTab}});
    cmdFileAttachment = makeButton(this, QStringLiteral("cmdFileAttachment"), QStringLiteral("Files Attachment"),
                                   QStringLiteral("Multiple files attachment"));
    cmdShipmentClose = makeButton(this, QStringLiteral("cmdShipmentClose"), QStringLiteral("Close Shipment"),
                                  QStringLiteral("Clos Completed Shipment"));

    // The shipment advice.
    fraShipment = makeFrame(this, QStringLiteral("fraShipment"), QStringLiteral("Shipment Info"));
    txtShipment = makeLineEdit(fraShipment, QStringLiteral("txtShipment"), 20, QStringLiteral("Leave BLANK for system-generated"));
    upperCaseTyping(txtShipment);
    txtStatus = makeLineEdit(fraShipment, QStringLiteral("txtStatus"), 20);
    makeReadOnly(txtStatus);
    // Never shown to the user: the box carries booking_ref from the read to the save through
    // m_record, so that saving an advice hands back the value it was read with.
    txtBookingRef = makeLineEdit(fraShipment, QStringLiteral("txtBookingRef"), 20);
    txtBookingRef->setVisible(false);
    txtPermit = makeLineEdit(fraShipment, QStringLiteral("txtPermit"), 20);
    txtAWB = makeLineEdit(fraShipment, QStringLiteral("txtAWB"), 20);
    txtHAWB = makeLineEdit(fraShipment, QStringLiteral("txtHAWB"), 20);
    txtBL = makeLineEdit(fraShipment, QStringLiteral("txtBL"), 20);
    txtBL_AWB = makeLineEdit(fraShipment, QStringLiteral("txtBL_AWB"), 20);
    txtShipLine = makeLineEdit(fraShipment, QStringLiteral("txtShipLine"), 20, QStringLiteral("Shipping Line / Airline"));
    txtVessel = makeLineEdit(fraShipment, QStringLiteral("txtVessel"), 20);
    txtVoyage = makeLineEdit(fraShipment, QStringLiteral("txtVoyage"), 20);
    txtOrigin = makeLineEdit(fraShipment, QStringLiteral("txtOrigin"), 20);
    txtDestination = makeLineEdit(fraShipment, QStringLiteral("txtDestination"), 20);
    txtTTTime = makeLineEdit(fraShipment, QStringLiteral("txtTTTime"), 20);
    txtReceipt = makeLineEdit(fraShipment, QStringLiteral("txtReceipt"), 20);
    txtSalesOrder = makeLineEdit(fraShipment, QStringLiteral("txtSalesOrder"), 20);
    txtShipmentVol = makeLineEdit(fraShipment, QStringLiteral("txtShipmentVol"), 20);
    takeNumbersOnly(txtShipmentVol);
    txtShipmentWgt = makeLineEdit(fraShipment, QStringLiteral("txtShipmentWgt"), 20);
    takeNumbersOnly(txtShipmentWgt);
    txtShipmentVol->setAlignment(Qt::AlignRight);
    txtShipmentWgt->setAlignment(Qt::AlignRight);
    txtRemark = makeNamed<QPlainTextEdit>(fraShipment, QStringLiteral("txtRemark"));
    // QPlainTextEdit has no maximum length of its own, unlike the line edits, so the limit is put
    // on separately.
    limitTextLength(txtRemark, 255);
    cboWarehouse = makeCombo(fraShipment, QStringLiteral("cboWarehouse"), false);
    cboSupplier = makeCombo(fraShipment, QStringLiteral("cboSupplier"), true);
    cboCustomer = makeCombo(fraShipment, QStringLiteral("cboCustomer"), true);
    dtETA = makeDatePicker(fraShipment, QStringLiteral("dtETA"), QStringLiteral("Estimated Time Arrival"));
    dtETD = makeDatePicker(fraShipment, QStringLiteral("dtETD"), QStringLiteral("Estimated Time Departure"));
    auto *grid = new QGridLayout(fraShipment);
    // Three fields a row: the shipment and its voyage, then its documents,
    // parties and figures beneath; the longest captions wrap in a narrow window.
    addField(grid, 0, 0, QStringLiteral("Shipment No"), txtShipment);
    addField(grid, 0, 1, QStringLiteral("Status"), txtStatus);
    addField(grid, 0, 2, QStringLiteral("Carrier"), txtShipLine);
    addField(grid, 1, 0, QStringLiteral("Reference"), txtBL_AWB);
    addField(grid, 1, 1, QStringLiteral("Warehouse"), cboWarehouse);
    addField(grid, 1, 2, QStringLiteral("Vessel / Flight"), txtVessel);
    addField(grid, 2, 0, QStringLiteral("Port From"), txtOrigin);
    addField(grid, 2, 1, QStringLiteral("ETD"), dtETD);
    addField(grid, 2, 2, QStringLiteral("Voyage"), txtVoyage);
    addField(grid, 3, 0, QStringLiteral("Port To"), txtDestination);
    addField(grid, 3, 1, QStringLiteral("ETA"), dtETA);
    addField(grid, 3, 2, QStringLiteral("TT Schedule"), txtTTTime);
    addField(grid, 4, 0, QStringLiteral("AWB #"), txtAWB);
    addField(grid, 4, 1, QStringLiteral("Supplier"), cboSupplier);
    addField(grid, 4, 2, QStringLiteral("Receipt Number"), txtReceipt);
    addField(grid, 5, 0, QStringLiteral("HAWB #"), txtHAWB);
    addField(grid, 5, 1, QStringLiteral("Customer"), cboCustomer);
    addField(grid, 5, 2, QStringLiteral("Sales Order"), txtSalesOrder);
    addField(grid, 6, 0, QStringLiteral("Bill of Lading"), txtBL);
    addField(grid, 6, 1, QStringLiteral("Gross Volume (M3)"), txtShipmentVol);
    addField(grid, 6, 2, QStringLiteral("Gross Weight (Kg)"), txtShipmentWgt);
    addField(grid, 7, 0, QStringLiteral("Customs Permit No"), txtPermit);
    addField(grid, 7, 1, QStringLiteral("Remarks"), txtRemark, 2);
    for (QLineEdit *field : {txtPermit, txtShipmentVol, txtShipmentWgt, txtReceipt})
        wrapCaptionOf(field);

    // Created before the lock and the layout below, as both use its frame.
    m_containers = new ShipmentContainerPage(this, this);
    m_lock.showsLinesIn(m_containers->frame(), m_containers->lineKey());

    auto *left = new QVBoxLayout;
    left->addWidget(Grid, 1);
    left->addWidget(fraShipment);
    left->addWidget(m_containers->frame());
    auto *right = new QVBoxLayout;
    right->addWidget(fraFilter);
    right->addWidget(tabPage);
    right->addWidget(cmdFileAttachment);
    right->addWidget(cmdShipmentClose);
    right->addStretch(1);
    auto *top = new QHBoxLayout(this);
    top->addLayout(left, 1);
    top->addLayout(right);

    // Joins each box to its column for load, clear and text. The warehouse and the two dates are
    // not bound, so showShipment and Save_Shipment handle them by hand. A new column needs its
    // bind here and its argument in Save_Shipment.
    m_record.bind(txtShipment, QStringLiteral("shipment_no"))
        .bind(txtStatus, QStringLiteral("Status"))
        .bind(txtBookingRef, QStringLiteral("booking_ref"))
        .bind(txtPermit, QStringLiteral("permit"))
        .bind(txtAWB, QStringLiteral("awb_no"))
        .bind(txtHAWB, QStringLiteral("hawb_no"))
        .bind(txtBL, QStringLiteral("bl_no"))
        .bind(txtBL_AWB, QStringLiteral("bl_awb"))
        .bind(txtShipLine, QStringLiteral("shipping_line"))
        .bind(txtVessel, QStringLiteral("vessel_flight"))
        .bind(txtVoyage, QStringLiteral("voyage"))
        .bind(txtOrigin, QStringLiteral("origin"))
        .bind(txtDestination, QStringLiteral("Destination"))
        .bind(txtTTTime, QStringLiteral("tt_time"))
        .bind(cboSupplier, QStringLiteral("Supplier"))
        .bind(txtReceipt, QStringLiteral("receipt_no"))
        .bind(cboCustomer, QStringLiteral("Customer"))
        .bind(txtSalesOrder, QStringLiteral("so_number"))
        .bind(txtRemark, QStringLiteral("Remarks"))
        .bind(txtShipmentVol, QStringLiteral("shipment_vol"))
        .bind(txtShipmentWgt, QStringLiteral("shipment_wgt"));

    clientLookupBox(cboClient);
    // Shipments are a client's, each keyed by its number.
    markKeyBox(cboClient);
    markKeyBox(txtShipment);
    // The handlers are connected after the boxes are built, and Form_Load fills the boxes later,
    // so the ones that react to changes made by code must allow for that.
    cboClient->onDropDown = [this] { cboClient_DropDown(); };
    // editTextChanged also fires when code changes the text, not only on typing. Code that sets
    // the client therefore puts m_typedClient back to false afterwards.
    connect(cboClient, &QComboBox::editTextChanged, this, [this] { m_typedClient = true; });
    // activated comes only from a choice by the user, so setting the index in Form_Load does not
    // read the list.
    connect(cboShipmentType, QOverload<int>::of(&QComboBox::activated), this, [this] { cmdGet(); });
    connect(cboReqStatus, QOverload<int>::of(&QComboBox::activated), this, [this] { cmdGet(); });
    // The supplier list is asked for with the client and the text in the box at the moment it
    // drops down, so a change of client needs no refill here.
    cboSupplier->onDropDown = [this] {
        Select_Supplier(cboSupplier, cboClient->currentText().trimmed(), cboSupplier->currentText(),
                        QStringLiteral("APPROVED"));
    };
    cboCustomer->onDropDown = [this] {
        Select_Customer(cboCustomer, cboClient->currentText().trimmed(), cboCustomer->currentText(),
                        QStringLiteral("CODE"));
    };
    connect(Grid, &FlexGrid::cellClicked, this, [this] { Grid_Click(); });
    Grid->loadsRowInto(this);
    connect(tabPage, &QTabBar::currentChanged, this, [this] { tabPage_Click(); });
    connect(cmdFileAttachment, &QPushButton::clicked, this, [this] { cmdFileAttachment_Click(); });
    connect(cmdShipmentClose, &QPushButton::clicked, this, [this] { cmdShipmentClose_Click(); });
}

void frmShipmentMgt::Form_Load()
{
    // While this is set Load_Shipments returns at once, so the list is not read with half the
    // filters filled. It must be off again before the load at the end.
    m_loading = true;
    Setup_Gridbox(QStringLiteral("SHIPMGT"), 3, Grid);
    dtETA->setDate(QDate::currentDate());
    dtETD->setDate(QDate::currentDate());
    Default_Current_Client(cboClient);
    Load_Parameter_Combo(cboShipmentType, QStringLiteral("SHIP TYPE"), true);
    if (cboShipmentType->count() > 1)
        cboShipmentType->setCurrentIndex(0);
    Load_Parameter_Combo(cboReqStatus, QStringLiteral("SHIP STATUS"), true);
    // ALL is added in front of the loaded statuses, then WAITING is looked up by its text, since
    // its position depends on what was loaded. If there is no such status, findText gives -1 and
    // the box has no choice.
    cboReqStatus->insertItem(0, QStringLiteral("ALL"));
    cboReqStatus->setCurrentIndex(cboReqStatus->findText(QStringLiteral("WAITING")));
    m_containers->fillContainerTypes();
    Load_Facility_Combo(cboWarehouse, QStringLiteral("WAREHOUSE"));
    // Filling in the default client raised the flag through editTextChanged; without this reset
    // the first drop-down would take that client for typed search text.
    m_typedClient = false;
    m_loading = false;
    tabPage->setCurrentIndex(0);
    // Called directly because setCurrentIndex sends no signal when tab 0 is already current, and
    // m_tab and the frames still have to be set.
    tabPage_Click();
    Load_Shipments();
}

void frmShipmentMgt::cboClient_DropDown()
{
    // Only text typed since the last choice is used as a search. If the user typed AB, AB is
    // searched for; if AB was left by an earlier pick, the search is empty and the box is blanked
    // first.
    QString search = m_typedClient ? cboClient->currentText().trimmed() : QString();
    if (!m_typedClient)
        cboClient->setEditText(QString());
    // Blanking the box above may have raised the flag again, and the choice made in Select_Client
    // may do so too, hence a reset on both sides of the call.
    m_typedClient = false;
    Select_Client(cboClient, search);
    m_typedClient = false;
    const QString client = cboClient->currentText().trimmed();
    // The warehouse follows the client chosen; with no client the present warehouse is kept.
    if (!client.isEmpty())
        Find_In_List(Fetch_Client_Warehouse(client), cboWarehouse);
    cmdGet();
}

void frmShipmentMgt::tabPage_Click()
{
    m_tab = currentTabKey(tabPage);
    // The shipment boxes stay in view on the container tab but cannot be edited there, while the
    // container frame is shown only on its own tab.
    fraShipment->setEnabled(m_tab == ShipmentTab);
    m_containers->frame()->setVisible(m_tab == ContainerTab);
    // Coming back to the shipment tab has just enabled fraShipment, which would open a closed
    // advice for editing, so the lock is applied again.
    if (m_lock.locked())
        lockShipmentShown();
}

void frmShipmentMgt::cmdSave()
{
    if (m_lock.locked())
        return; // Save is greyed: the shipment is closed
    if (m_tab == ShipmentTab)
        Save_Shipment();
    else if (m_tab == ContainerTab)
        m_containers->saveRecord();
}

void frmShipmentMgt::cmdDelete()
{
    // A closed advice also protects its containers, so the test comes before the choice by tab.
    if (m_lock.locked())
        return;
    if (m_tab == ShipmentTab)
        Delete_Shipment();
    else if (m_tab == ContainerTab)
        m_containers->deleteRecord();
}

void frmShipmentMgt::cmdClear()
{
    // On the container tab only the container entry is emptied; the advice and its selection stay,
    // so the next container can be entered for the same shipment.
    if (m_tab == ShipmentTab)
        Clear_Shipment();
    m_containers->clearRecord();
}

void frmShipmentMgt::cmdGet()
{
    Load_Shipments();
}

void frmShipmentMgt::Load_Shipments()
{
    if (m_loading)
        return;
    // The third argument, the shipment number, is left empty to read a list; showShipment calls
    // the same procedure with the number filled in.
    reloadKeepingTop(Grid, [this] {
        Load_Grid(Grid, Procedure_Call_Text(QStringLiteral("tms_shipment_master_get"))
                            .arg(cboClient->currentText().trimmed(), C)
                            .arg(cboShipmentType->currentText().trimmed(), C)
                            .arg(QString(), C)
                            .arg(cboReqStatus->currentText().trimmed(), C));
    });
    // Column 0 holds a running number made here, not data. Row 0 is the heading, so counting
    // starts at 1.
    for (int row = 1; row < Grid->Rows(); ++row)
        Grid->setTextMatrix(row, 0, QString::number(row));
}

void frmShipmentMgt::Grid_Click()
{
    // Clearing comes first, even when the click turns out to hit no data row.
    cmdClear();
    if (Grid->Rows() < 2 || Grid->Row() < 1)
        return;
    // m_lastRow tells Highlight_Grid_Row which row was marked before, and takes the new one for
    // the next click.
    m_lastRow = Highlight_Grid_Row(m_lastRow, Grid);
    // Column 2 of the SHIPMGT layout must hold the shipment number, as it is the key for the read.
    showShipment(Grid->TextMatrix(Grid->Row(), 2));
}

// Shows one shipment advice and selects it; an advice gone since the list
// was read leaves the screen cleared and nothing selected.
void frmShipmentMgt::showShipment(const QString &shipmentNo)
{
    const QString client = cboClient->currentText().trimmed();
    const QString type = cboShipmentType->currentText().trimmed();
    // The status option is not passed here, so an advice just closed can still be read while the
    // list is filtered on WAITING.
    const auto rows = ExecuteSQL(Procedure_Call_Text(QStringLiteral("tms_shipment_master_get"))
                                     .arg(client, C)
                                     .arg(type, C)
                                     .arg(shipmentNo, C));
    // A failed read and an empty answer leave the same way: the number goes into its box and no
    // fields are loaded.
    if (!rows || rows->rowCount() == 0) {
        txtShipment->setText(shipmentNo);
        return;
    }
    m_record.load(*rows);
    const QDate eta = rows->value(0, u"eta").toDate();
    const QDate etd = rows->value(0, u"ETD").toDate();
    // A date the shipment has not got shows blank (and is saved blank), never today's.
    static_cast<DateBox *>(dtETA)->showDate(eta);
    static_cast<DateBox *>(dtETD)->showDate(etd);
    // With no match the choice is removed, otherwise the warehouse of the advice shown before
    // would stay and be saved with this one.
    if (!Find_In_List(rows->text(0, u"Warehouse"), cboWarehouse))
        cboWarehouse->setCurrentIndex(-1);
    // The type and number are taken from the row read, not from the filters. The type filter can
    // still be changed while the advice is shown, and delete and close must keep to the advice
    // that was picked.
    m_selected = {client, rows->text(0, u"shipment_type"), rows->text(0, u"shipment_no"),
                  rows->text(0, u"Warehouse"), rows->text(0, u"booking_ref")};
    // The client is part of the key, so it is held until Clear_Shipment frees it; otherwise a save
    // could put this advice under another client.
    Set_Control_Enabled(cboClient, false);
    m_containers->Load_Containers();
    // Comes last because it reads the status box filled by m_record.load and the selection set
    // above.
    lockShipmentShown();
}

// A closed shipment advice takes no change, no container and no deletion
// (the database refuses them): its boxes are locked, Save, Delete and Close
// Shipment greyed. Its files and printing stay.
void frmShipmentMgt::lockShipmentShown()
{
    // Both parts are needed: the status text counts only for an advice that was read from the
    // database. Case and outer blanks are ignored, so "Closed " locks as well.
    if (m_selected.isSet() && txtStatus->text().trimmed().compare(u"CLOSED", Qt::CaseInsensitive) == 0) {
        m_lock.lock({fraShipment, m_containers->frame(), cmdShipmentClose});
        // The full set without D and S, which takes away Delete and Save.
        offerToolbarLetters(*this, QStringLiteral("CGVP"));
    } else {
        m_lock.unlock();
        m_containers->offerFirstType();
        offerToolbarLetters(*this, QStringLiteral("CDGVPS"));
    }
}

bool frmShipmentMgt::shipmentLocked() const
{
    // Gives the state left by the last lockShipmentShown; it does not look at the status again.
    return m_lock.locked();
}

bool frmShipmentMgt::Check_Shipment_Key() const
{
    // Tests client, type and number in that order and stops at the first blank one, so the user
    // gets one message at a time. Save_Shipment has its own tests because a blank number is
    // allowed there.
    if (cboClient->currentText().trimmed().isEmpty()) {
        refuseAt(cboClient, QStringLiteral("Please Specify Client."), Msg::Critical);
        return false;
    }
    if (cboShipmentType->currentText().trimmed().isEmpty()) {
        refuseAt(cboShipmentType, QStringLiteral("Please Specify Shipment Type."), Msg::Critical);
        return false;
    }
    if (txtShipment->text().trimmed().isEmpty()) {
        refuseAt(txtShipment, QStringLiteral("Please specify shipment."), Msg::Critical);
        return false;
    }
    return true;
}

void frmShipmentMgt::Save_Shipment()
{
    const QString client = cboClient->currentText().trimmed();
    if (client.isEmpty()) {
        refuseAt(cboClient, QStringLiteral("Please Specify Client."), Msg::Critical);
        return;
    }
    const QString type = cboShipmentType->currentText().trimmed();
    if (type.isEmpty()) {
        refuseAt(cboShipmentType, QStringLiteral("Please Specify Shipment Type."), Msg::Critical);
        return;
    }
    // A blank number means a new advice. The number is drawn from a sequence per type, so type
    // EXPORT uses "SHIPMENT EXPORT". It is drawn before the checks below, so if one of them
    // refuses, the number stays in the box and the next Save uses it without asking again.
    if (txtShipment->text().trimmed().isEmpty()) {
        if (askBox(QStringLiteral("Create New Shipment?"), Msg::YesNo) != Msg::Yes)
            return;
        Get_Next_Sequence(txtShipment, QString(), QStringLiteral("SHIPMENT ") + type);
        if (txtShipment->text().trimmed().isEmpty())
            return; // no number drawn: its failure was reported
    }
    const QString customer = cboCustomer->currentText().trimmed();
    // Customer and supplier are optional: a blank code skips the check, a filled one must be valid
    // for this client.
    if (!customer.isEmpty() && !Customer_Code_Valid(client, customer))
        return;
    const QString supplier = cboSupplier->currentText().trimmed();
    if (!supplier.isEmpty() && !Supplier_Code_Valid(client, supplier))
        return;
    // Has to pass before To_Decimal turns the two texts into numbers in the call.
    if (!numberBoxesValid({txtShipmentVol, txtShipmentWgt}))
        return;
    // Reads a bound box by its column, so the names used below must be those given to bind in the
    // constructor.
    const auto text = [this](const char *column) { return m_record.text(QString::fromLatin1(column)); };
    // The arguments go by position, so their order is that of the procedure's parameters. The
    // signed-on user is sent along with the fields.
    Run_Procedure(Procedure_Call_Text(QStringLiteral("tms_shipment_master_update"))
                      .arg(client, C)
                      .arg(cboWarehouse->currentText(), C)
                      .arg(type, C)
                      .arg(text("shipment_no"), C)
                      .arg(text("Status"), C)
                      .arg(text("booking_ref"), C)
                      .arg(text("permit"), C)
                      .arg(text("awb_no"), C)
                      .arg(text("hawb_no"), C)
                      .arg(text("bl_no"), C)
                      .arg(text("bl_awb"), C)
                      .arg(text("shipping_line"), C)
                      .arg(text("vessel_flight"), C)
                      .arg(text("voyage"), C)
                      .arg(text("origin"), C)
                      .arg(text("Destination"), C)
                      .arg(static_cast<DateBox *>(dtETA)->typedDate(), TypeCode::DATE) // none when blank
                      .arg(static_cast<DateBox *>(dtETD)->typedDate(), TypeCode::DATE)
                      .arg(text("tt_time"), C)
                      .arg(supplier, C)
                      .arg(text("receipt_no"), C)
                      .arg(customer, C)
                      .arg(text("so_number"), C)
                      .arg(text("Remarks"), C)
                      .arg(signedOnUserId(), C)
                      .arg(To_Decimal(text("shipment_vol")).toVariant(), TypeCode::N)
                      .arg(To_Decimal(text("shipment_wgt")).toVariant(), TypeCode::N),
                  true);
    // Reads the list again so that it shows the new or changed advice, if the filters include it.
    Load_Shipments();
}

// Deleting and closing act on the advice taken from the list, after a question.
void frmShipmentMgt::Delete_Shipment()
{
    if (!m_selected.isSet()) {
        titledBox(QStringLiteral("Please select shipment from shipment gridbox."), Msg::Information);
        return;
    }
    // The second button, No, is the default, so pressing Enter by habit deletes nothing.
    if (askBox(QStringLiteral("Delete shipment ") + m_selected.shipmentNo + QStringLiteral("?"),
               Msg::YesNo | Msg::Question | Msg::DefaultButton2) != Msg::Yes)
        return;
    const auto answer = Result_Protocol::of(ExecuteSQL(Procedure_Call_Text(QStringLiteral("tms_shipment_master_delete"))
                                                           .arg(m_selected.client, C)
                                                           .arg(m_selected.shipmentType, C)
                                                           .arg(m_selected.shipmentNo, C)
                                                           .arg(signedOnUserId(), C)));
    // Three outcomes are told apart: the call failed, it ran without an answer, or it answered
    // with success or a refusal. Only a confirmed success clears the screen; in the other cases
    // the advice stays on show.
    if (answer.failed) {
        // Said by ExecuteSQL (a refusal in the database's own words).
    } else if (!answer.answered) {
        titledBox(QStringLiteral("The shipment was not deleted: the database gave no answer."), Msg::Critical);
    } else {
        // sqlmsg2 is used only when sqlmsg is empty.
        titledBox(answer.sqlmsg.isEmpty() ? answer.sqlmsg2 : answer.sqlmsg,
                  answer.done() ? Msg::Information : Msg::Critical);
        if (answer.done()) {
            // Drops the selection, so a second Delete or Close cannot aim at the advice just
            // removed. Clear_Shipment empties only the container list, so the container entry is
            // cleared as well.
            Clear_Shipment();
            m_containers->clearRecord();
        }
    }
    Load_Shipments();
}

void frmShipmentMgt::cmdShipmentClose_Click()
{
    if (!m_selected.isSet()) {
        titledBox(QStringLiteral("Please select shipment from shipment gridbox."), Msg::Information);
        return;
    }
    if (askBox(QStringLiteral("Close shipment ") + m_selected.shipmentNo + QStringLiteral("?"),
               Msg::YesNo | Msg::Question | Msg::DefaultButton2) != Msg::Yes)
        return;
    // The order differs from the delete call: here the type comes last, after the user. Copying
    // arguments from one call to the other would mix them up.
    const auto answer = Result_Protocol::of(ExecuteSQL(Procedure_Call_Text(QStringLiteral("tms_shipment_master_close"))
                                                           .arg(m_selected.client, C)
                                                           .arg(m_selected.shipmentNo, C)
                                                           .arg(signedOnUserId(), C)
                                                           .arg(m_selected.shipmentType, C)));
    answer.show();
    Load_Shipments();
    // Reads the advice again to bring in its new status, from which lockShipmentShown then locks
    // the boxes.
    if (answer.done() && m_selected.isSet())
        showShipment(m_selected.shipmentNo);
}

void frmShipmentMgt::cmdFileAttachment_Click()
{
    // Only the exact text EXPORT selects the export files; any other type, or none, goes to
    // import.
    const QString type = cboShipmentType->currentText().trimmed() == QLatin1String("EXPORT")
                             ? QStringLiteral("SHIPMENT EXPORT")
                             : QStringLiteral("SHIPMENT IMPORT");
    Show_File_Attachments(type, cboClient->currentText().trimmed(), txtShipment->text().trimmed());
}

void frmShipmentMgt::Clear_Shipment()
{
    // Empties the bound boxes, the status among them. The dates go back to today for a new advice,
    // and the warehouse keeps its choice.
    m_record.clear();
    dtETA->setDate(QDate::currentDate());
    dtETD->setDate(QDate::currentDate());
    m_containers->emptyList();
    // Has to be reset before lockShipmentShown, which unlocks the boxes and offers the full
    // toolbar once nothing is selected.
    m_selected = {};
    Set_Control_Enabled(cboClient, true);
    lockShipmentShown();
}

} // namespace wms

#include "moc_frmShipmentMgt.cpp"
