// The carton item packing screen's Header page: the input method, the
// packing's transport data, the customer's picked orders with attaching and
// detaching, closing and reopening, and the packing list.
#include "outbound/PackHeaderPage.h"
#include "core/FigureBoxes.h"
#include "core/Messages.h"
#include "core/ResultSet.h"
#include "outbound/PackDetailPage.h"
#include "outbound/SalesOrderRules.h"
#include "outbound/ShipmentHelpers.h"
#include "outbound/frmPackCtnItem.h"

#include "core/ControlState.h"
#include "core/DateBoxes.h"
#include "core/Executor.h"
#include "core/FlexGrid.h"
#include "core/LookupCombo.h"
#include "core/ScreenKit.h"
#include "core/Session.h"
#include "core/SqlValue.h"
#include "core/TypeCodes.h"
#include "core/WaitCursor.h"
#include "output/DocumentPrint.h"
#include "output/ReportClass.h"
#include "pickers/DialogOpeners.h"
#include "pickers/GridFill.h"
#include "pickers/GridLayout.h"
#include "pickers/Lookup.h"
#include "pickers/Numbering.h"
#include "session/LoginClass.h"
#include "session/SessionGlobals.h"

#include <QDateEdit>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QVBoxLayout>

#include <utility>

namespace wms {

using namespace TypeCode;
using salesorder::kDataEntry;

namespace {

// Edits a packing's transport data, ties the customer's picked orders to it, and closes, reopens
// or prints it. Stored data comes in through showPacking, with dates passing through dateText,
// which falls back on the answer's own text when a value is no valid date. Update_Shipment_Master
// sends the fields out and then has the form handle the shipment number as if it had been entered.
// A click on an order toggles its attachment, first creating a packing when no number is chosen,
// and then refreshes the Details page's order lines. The packing's key, its closed state and
// Packing_Stored are held by the form.
QString dateText(const QVariant &value)
{
    const QDate d = value.toDate();
    return d.isValid() ? shortDateText(d) : shownIsoText(value.toString());
}

} // namespace

PackHeaderPage::PackHeaderPage(frmPackCtnItem *form)
    : ScreenPage(QStringLiteral("HEADER"), form)
    , m_form(form)
    , cboClient(form->cboClient)
    , cboCustomer(form->cboCustomer)
    , cboShipmentNo(form->cboShipmentNo)
    , dtpDate(form->dtpDate)
{
    // Both wiring steps use widgets that build creates, including the viewport of the order grid,
    // so build has to stay first.
    build();
    wireEvents();
    wireLookups();
}

QWidget *PackHeaderPage::frame() const
{
    return fraHeader;
}

void PackHeaderPage::build()
{
    fraHeader = makeFrame(m_form, "fraHeader");
    auto *v = new QVBoxLayout(fraHeader);
    auto *methods = new QHBoxLayout;
    tabInputMethod = makeNamed<QTabBar>(fraHeader, QStringLiteral("tabInputMethod"));
    // The order of the tabs matters: chooseStartMethod picks index 1, which is EAN because it is
    // added second. The third text is the key that inputMethodKey returns.
    addKeyedTab(tabInputMethod, QStringLiteral("Item Code"), QStringLiteral("ITEM"), QStringLiteral("No Barcode"));
    addKeyedTab(tabInputMethod, QStringLiteral("EAN Barcode"), QStringLiteral("EAN"), QStringLiteral("EAN Barcode"));
    addKeyedTab(tabInputMethod, QStringLiteral("Qualified"), QStringLiteral("QLD"), QStringLiteral("Data Identifier Barcode"));
    methods->addWidget(makeLabel(fraHeader, QStringLiteral("Input Method")));
    methods->addWidget(tabInputMethod);
    methods->addStretch(1);
    v->addLayout(methods);

    auto *g = new QGridLayout;
    cboCarrier = makeCombo(fraHeader, QStringLiteral("cboCarrier"));
    cboVehicle = makeCombo(fraHeader, QStringLiteral("cboVehicle"));
    cboDriver = makeCombo(fraHeader, QStringLiteral("cboDriver"));
    cboRoute = makeCombo(fraHeader, QStringLiteral("cboRoute"));
    cboShipMode = makeCombo(fraHeader, QStringLiteral("cboShipMode"));
    cboContainer = makeCombo(fraHeader, QStringLiteral("cboContainer"));
    fitContainerNumber(cboContainer);
    // The driver box is left out, so a driver keeps the upper and lower case as typed.
    for (LookupCombo *c : {cboCarrier, cboVehicle, cboRoute, cboShipMode, cboContainer})
        upperCaseTyping(c);
    // The index has one meaning throughout the page: 0 despatch date, 1 ETD, 2 ETA. showPacking,
    // the save and cmdDate_Click depend on it.
    const QString dateCaptions[3] = {QStringLiteral("Despatch Date"), QStringLiteral("ETD"), QStringLiteral("ETA")};
    for (int i = 0; i < 3; ++i) {
        txtDate[i] = makeLineEdit(fraHeader, QStringLiteral("txtDate(%1)").arg(i));
        // Dates are chosen on the calendar, so a typed text never reaches the save as no date.
        makeReadOnly(txtDate[i]);
        // The byte array behind the name lives until the end of this statement, so the pointer is
        // good for the call but must not be kept.
        cmdDate[i] = makeButton(fraHeader, QStringLiteral("cmdDate(%1)").arg(i).toLatin1().constData(), QStringLiteral("..."));
        describeButton(cmdDate[i], QStringLiteral("Choose ") + dateCaptions[i]);
        // The three dates take rows 3, 4 and 5, beside the airway bill, house airway bill and bill
        // of lading.
        addField(g, 3 + i, 1, dateCaptions[i], withButton(txtDate[i], cmdDate[i]));
    }
    txtAWB = makeLineEdit(fraHeader, QStringLiteral("txtAWB"));
    txtHAWB = makeLineEdit(fraHeader, QStringLiteral("txtHAWB"));
    txtBL = makeLineEdit(fraHeader, QStringLiteral("txtBL"));
    txtVessel = makeLineEdit(fraHeader, QStringLiteral("txtVessel"));
    txtVoyage = makeLineEdit(fraHeader, QStringLiteral("txtVoyage"));
    txtRemark = makeLineEdit(fraHeader, QStringLiteral("txtRemark"));
    // These six text boxes are loaded, emptied and read by column name. The names are spelled as
    // in Update_Shipment_Master, upper and lower case included. The combo boxes and dates are not
    // bound, so a new one has to be added by hand to showPacking, to both clearing methods and to
    // the save.
    m_transport.bind(txtAWB, QStringLiteral("AWB"))
        .bind(txtHAWB, QStringLiteral("hawb"))
        .bind(txtBL, QStringLiteral("bill_of_lading"))
        .bind(txtVessel, QStringLiteral("VESSEL"))
        .bind(txtVoyage, QStringLiteral("voyage_no"))
        .bind(txtRemark, QStringLiteral("Remark"));
    addField(g, 0, 0, QStringLiteral("Carrier"), cboCarrier);
    addField(g, 0, 1, QStringLiteral("Vehicle Number"), cboVehicle);
    addField(g, 1, 0, QStringLiteral("Driver"), cboDriver);
    addField(g, 1, 1, QStringLiteral("Route"), cboRoute);
    addField(g, 2, 0, QStringLiteral("Shipping Mode"), cboShipMode);
    addField(g, 2, 1, QStringLiteral("Container Number"), cboContainer);
    addField(g, 3, 0, QStringLiteral("Airway Bill"), txtAWB);
    addField(g, 4, 0, QStringLiteral("House Airway Bill"), txtHAWB);
    addField(g, 5, 0, QStringLiteral("Bill of Lading"), txtBL);
    addField(g, 6, 0, QStringLiteral("Vessel / Airline"), txtVessel);
    addField(g, 6, 1, QStringLiteral("Voyage / Flight No"), txtVoyage);
    addField(g, 7, 0, QStringLiteral("Remarks"), txtRemark, 2);
    v->addLayout(g);

    cmdStatusUpdate = makeButton(fraHeader, "cmdStatusUpdate", QStringLiteral("Close Shipment Packing"));
    auto *row = new QHBoxLayout;
    row->addStretch(1);
    row->addWidget(cmdStatusUpdate);
    v->addLayout(row);
    grdSO = makeNamed<FlexGrid>(fraHeader, QStringLiteral("grdSO"));
    v->addWidget(grdSO, 1);
}

void PackHeaderPage::wireEvents()
{
    // currentChanged fires for a change made by code as well as for a user's click;
    // chooseStartMethod counts on that.
    connect(tabInputMethod, &QTabBar::currentChanged, this, [this] { m_form->tabInputMethod_Click(); });
    // A double click on an order is one choice: its second click (which the
    // view reports as another click) does not toggle the order back.
    connect(grdSO, &FlexGrid::cellClicked, this, [this] {
        // Reads the mark and resets it in one step. Traced for a double click on an unattached
        // order: the first click toggles it to Y, the double click sets the mark, and the second
        // click finds the mark, clears it and returns, leaving Y.
        if (std::exchange(Order_Double_Clicked, false))
            return;
        grdSO_Click();
    });
    connect(grdSO, &FlexGrid::cellDoubleClicked, this, [this] { Order_Double_Clicked = true; });
    // Mouse presses in a scrolling view arrive at its viewport, so a filter on the grid itself
    // would miss them.
    grdSO->viewport()->installEventFilter(this);
    connect(cmdStatusUpdate, &QPushButton::clicked, this, [this] { cmdStatusUpdate_Click(); });
    // The index is captured by value, so each button keeps its own number after the loop has
    // ended.
    for (int i = 0; i < 3; ++i)
        connect(cmdDate[i], &QPushButton::clicked, this, [this, i] { cmdDate_Click(i); });
}

// The lookups run when a list is opened, so their filters use the client and the texts of that
// moment and not those at construction.
void PackHeaderPage::wireLookups()
{
    cboShipMode->onDropDown = [this] { Select_Parameter(QStringLiteral("SHIP MODE"), cboShipMode); };
    cboDriver->onDropDown = [this] { Select_Parameter(QStringLiteral("DRIVER"), cboDriver); };
    cboCarrier->onDropDown = [this] {
        // Current_Login can be null, so the user group is passed as an empty text when nobody is
        // signed on.
        Popup_Select_Row(QStringLiteral("ENTITY"), cboCarrier,
                         {cboCarrier->currentText(), QStringLiteral("CARRIER"),
                          Current_Login() ? Current_Login()->User_Group : QString()});
    };
    cboVehicle->onDropDown = [this] {
        Popup_Select_Row(QStringLiteral("EQUIPMENT"), cboVehicle, {QStringLiteral("TRUCK"), cboVehicle->currentText()});
    };
    cboRoute->onDropDown = [this] {
        // Routes are asked for by the warehouse belonging to the present client, so a change of
        // client changes the choice.
        Popup_Select_Row(QStringLiteral("ROUTE"), cboRoute, {shipment::workingWarehouse(client()), cboRoute->currentText()});
    };
}

bool PackHeaderPage::eventFilter(QObject *watched, QEvent *event)
{
    // A fresh press drops a mark left over from a double click whose second click was not
    // reported, for instance after releasing outside the cell; otherwise the next click would be
    // swallowed. Qt sends the second press of a double click as MouseButtonDblClick, so the mark
    // is not lost halfway through one.
    if (watched == grdSO->viewport() && event->type() == QEvent::MouseButtonPress)
        Order_Double_Clicked = false;
    return ScreenPage::eventFilter(watched, event);
}

QString PackHeaderPage::inputMethodKey() const
{
    return currentTabKey(tabInputMethod);
}

// Runs the input method's handling once on either path. setCurrentIndex gives no signal when the
// tab is already in front, so in that case the handler is called directly.
void PackHeaderPage::chooseStartMethod()
{
    if (tabInputMethod->currentIndex() != 1)
        tabInputMethod->setCurrentIndex(1); // runs the input method's handling
    else
        m_form->tabInputMethod_Click();
}

void PackHeaderPage::setupGrid()
{
    Setup_Gridbox(QStringLiteral("CARTONITEMPACK1"), 0, grdSO, m_form);
}

bool PackHeaderPage::refuseWhenClosed()
{
    return m_form->refuseWhenClosed();
}

QString PackHeaderPage::client() const
{
    return m_form->client();
}

QString PackHeaderPage::shipmentNo() const
{
    return m_form->shipmentNo();
}

// Empties the page for another packing, order grid included. Carrier, driver, route and shipping
// mode lose their lists too, while vehicle and container keep their lists and lose just the
// choice.
void PackHeaderPage::clearHeader()
{
    for (LookupCombo *c : {cboCarrier, cboDriver, cboRoute, cboShipMode}) {
        c->clear();
        c->setCurrentText(QString());
    }
    for (LookupCombo *c : {cboVehicle, cboContainer}) {
        // With the index already at -1 this changes nothing, so a typed text would stay; setting
        // the empty text removes it.
        c->setCurrentIndex(-1);
        c->setCurrentText(QString());
    }
    for (QLineEdit *box : txtDate)
        box->clear();
    m_transport.clear();
    grdSO->setRows(grdSO->FixedRows());
}

// The lighter form of clearHeader: the lists of the boxes and the picked orders stay, and only the
// transport values go.
void PackHeaderPage::clearTransport()
{
    for (LookupCombo *c : {cboCarrier, cboVehicle, cboDriver, cboRoute, cboShipMode, cboContainer}) {
        c->setCurrentIndex(-1);
        c->setCurrentText(QString());
    }
    for (QLineEdit *box : txtDate)
        box->clear();
    m_transport.clear();
}

// Reads row 0 alone, so the answer passed in should be that of a single packing.
void PackHeaderPage::showPacking(const ResultSet &rows)
{
    cboCarrier->setCurrentText(rows.text(0, u"Carrier"));
    cboVehicle->setCurrentText(rows.text(0, u"vehicle"));
    cboRoute->setCurrentText(rows.text(0, u"route"));
    cboDriver->setCurrentText(rows.text(0, u"driver"));
    txtDate[0]->setText(dateText(rows.value(0, u"despatch_date")));
    txtDate[1]->setText(dateText(rows.value(0, u"ETD")));
    txtDate[2]->setText(dateText(rows.value(0, u"eta")));
    cboShipMode->setCurrentText(rows.text(0, u"ship_mode"));
    cboContainer->setCurrentText(rows.text(0, u"Container"));
    // Fills the six text boxes bound in build; the combo boxes and dates above are set one by one
    // because they are not part of that list.
    m_transport.load(rows);
}

// The caption names the action on offer, not the state: a closed packing offers to reopen.
void PackHeaderPage::showClosed(bool closed)
{
    cmdStatusUpdate->setText(Translate(closed ? QStringLiteral("Reopen Shipment Packing")
                                              : QStringLiteral("Close Shipment Packing")));
}

// Lists the customer's picked orders again and marks those attached to the chosen shipment.
// Besides a first load it serves to undo a mark that was toggled on screen but not stored.
void PackHeaderPage::Load_Picked_Orders()
{
    grdSO->setRows(grdSO->FixedRows());
    Load_Grid(grdSO, Procedure_Call_Text(QStringLiteral("sales_order_picked_get"))
                         .arg(cboClient->currentText(), C)
                         .arg(cboCustomer->currentText(), C)
                         .arg(cboShipmentNo->currentText(), C));
    // Without a number the marking has to be skipped: orders that belong to no shipment could have
    // an empty column 3, which would equal the empty number and mark them as attached.
    const QString number = cboShipmentNo->currentText();
    if (number.trimmed().isEmpty())
        return;
    // Starts below the heading row. With S1 chosen, a row whose column 3 holds S1 gets Y, and a
    // row holding S2 keeps column 0 as it was loaded. The comparison is exact, blanks included.
    for (int r = 1; r < grdSO->Rows(); ++r)
        if (grdSO->TextMatrix(r, 3) == number)
            grdSO->setTextMatrix(r, 0, QStringLiteral("Y"));
}

// Attaches or detaches the clicked order. When no shipment is chosen it first offers to create
// one, and a No, a missing number or a refused save ends the click with no order changed.
void PackHeaderPage::grdSO_Click()
{
    // A single row is just the heading, so there is no order to act on.
    if (grdSO->Rows() <= 1)
        return;
    if (shipmentNo().isEmpty()) {
        if (askBox(Translate(QStringLiteral("New Packing Reference?")), Msg::YesNo | Msg::Question) != Msg::Yes)
            return;
        // The save below has the form take up the new number, which can reload the grid and move
        // the selection, so the clicked row is remembered first.
        const int row = grdSO->Row();
        const QString number = Get_Next_Document_Id(shipment::workingWarehouse(client()), QStringLiteral("SHIPMENT_NO"));
        if (number.trimmed().isEmpty())
            return;
        // The number has to be in the box before the save, because Update_Shipment_Master sends
        // the box's text.
        cboShipmentNo->setCurrentText(number);
        Update_Shipment_Master();
        // Attach only to a packing the save created; a refused one keeps no number.
        if (!m_form->Packing_Stored) {
            cboShipmentNo->setCurrentText(QString());
            return;
        }
        // The list may have become shorter in the meantime; a row beyond its end is not selected.
        if (row < grdSO->Rows())
            grdSO->setRow(row);
    }
    // Tested before the mark is touched, so that a click on a closed packing changes nothing on
    // screen.
    if (refuseWhenClosed())
        return;
    // Read again because the selection may have been moved and restored above. Row 0 is the
    // heading and cannot be attached.
    const int row = grdSO->Row();
    if (row < 1 || row >= grdSO->Rows())
        return;
    // Y becomes N; whatever else is in the column, an empty text included, becomes Y. The new mark
    // shows before the call, which is why a failure has to reload the grid.
    const QString flag = grdSO->TextMatrix(row, 0) == u"Y" ? QStringLiteral("N") : QStringLiteral("Y");
    grdSO->setTextMatrix(row, 0, flag);
    // Columns 1 and 2 of the row tell the procedure which order is meant, and the flag at the end
    // says whether to attach (Y) or detach (N) it.
    const Result_Protocol answer = Result_Protocol::of(ExecuteSQL(Procedure_Call_Text(QStringLiteral("so_picked_shipment_no_update"))
                                     .arg(signedOnUserId(), C)
                                     .arg(cboClient->currentText(), C)
                                     .arg(cboCustomer->currentText(), C)
                                     .arg(grdSO->TextMatrix(row, 1), C)
                                     .arg(grdSO->TextMatrix(row, 2), C)
                                     .arg(cboShipmentNo->currentText(), C)
                                     .arg(flag, C)));
    // Without an answer the marks show what is stored, not the toggled flag.
    if (!answer.answered) {
        Load_Picked_Orders();
        return;
    }
    // Anything but 0 is a refusal here, stricter than in the master save, where a negative status
    // stops. The grid is reloaded before the message, so the true marks stand behind it.
    if (answer.SQLstatus != 0) {
        // The marks show what is stored, not the refused change.
        Load_Picked_Orders();
        Show_Message(answer.sqlmsg, answer.sqlmsg2, Msg::Critical);
    }
    // What is left to pack depends on the attached orders, so the Details page has to read its
    // lines again.
    m_form->m_detailPage->Load_Order_Items();
}

// Saves the key, the packing date and the transport fields. The values go by position, so a new
// field has to be placed where the procedure expects it.
void PackHeaderPage::Update_Shipment_Master()
{
    const Result_Protocol answer = Result_Protocol::of(ExecuteSQL(Procedure_Call_Text(QStringLiteral("shipment_packing_master_update"))
                                     .arg(signedOnUserId(), C)
                                     .arg(cboClient->currentText(), C)
                                     .arg(cboShipmentNo->currentText(), C)
                                     .arg(cboCustomer->currentText(), C)
                                     .arg(dtpDate->date(), DATE)
                                     .arg(cboCarrier->currentText(), C)
                                     .arg(cboVehicle->currentText(), C)
                                     .arg(cboDriver->currentText(), C)
                                     .arg(cboRoute->currentText(), C)
                                     .arg(txtDate[0]->text(), DATE)
                                     .arg(txtDate[1]->text(), DATE)
                                     .arg(txtDate[2]->text(), DATE)
                                     .arg(cboShipMode->currentText(), C)
                                     .arg(m_transport.text(QStringLiteral("AWB")), C)
                                     .arg(m_transport.text(QStringLiteral("hawb")), C)
                                     .arg(m_transport.text(QStringLiteral("bill_of_lading")), C)
                                     .arg(m_transport.text(QStringLiteral("VESSEL")), C)
                                     .arg(m_transport.text(QStringLiteral("voyage_no")), C)
                                     .arg(cboContainer->currentText(), C)
                                     .arg(m_transport.text(QStringLiteral("Remark")), C)));
    if (!answer.answered)
        return;
    const int status = answer.SQLstatus;
    Show_Message(answer.sqlmsg, answer.sqlmsg2, status == 0 ? Msg::Information : Msg::Critical);
    // The number comes from the answer and replaces the one in the box, so the procedure has the
    // last word on it.
    const QString number = answer.text(u"shipment_no");
    // A refused save keeps what was typed for a correction.
    if (status < 0)
        return;
    cboShipmentNo->setCurrentText(number);
    // Setting the text by code causes no loss of focus, so the handler is called by hand for the
    // form to take up the number.
    m_form->cboShipmentNo_LostFocus();
}

void PackHeaderPage::cmdStatusUpdate_Click()
{
    Change_Status();
}

void PackHeaderPage::Change_Status()
{
    // Taken once before the question, so that the question asked and the procedure run belong to
    // the same direction.
    const bool open = !m_form->packingClosed();
    const QString question = open ? QStringLiteral("Close Shipment Packing?") : QStringLiteral("Reopen Shipment Packing?");
    if (askBox(Translate(question), Msg::YesNo | Msg::Question) != Msg::Yes)
        return;
    // The user comes last in this call, unlike in the other updates of this page, where the user
    // is the first value.
    const Result_Protocol answer = Result_Protocol::of(ExecuteSQL(Procedure_Call_Text(open ? QStringLiteral("shipment_packing_close")
                                                          : QStringLiteral("shipment_packing_reopen"))
                                     .arg(cboClient->currentText(), C)
                                     .arg(cboShipmentNo->currentText(), C)
                                     .arg(signedOnUserId(), C)));
    // When no answer came, both the new status and the message are skipped and the label keeps its
    // text.
    if (answer.answered) {
        const int status = answer.SQLstatus;
        // A refusal keeps the status shown and says so as a refusal.
        if (status >= 0 && answer.rows.hasColumn(u"Status"))
            m_form->Show_Status(answer.text(u"Status"));
        Show_Message(answer.sqlmsg, answer.sqlmsg2, status < 0 ? Msg::Critical : Msg::Information);
    }
    // Applies the label's status again on every path that got past the question, so that what
    // Show_Status sets agrees with the label even after a refusal or a missing answer.
    m_form->Show_Status(m_form->lblStatus->text());
}

// Prints or previews the packing list and then offers to close a packing that is still open.
// Client and shipment are checked first, since the report is built from them.
void PackHeaderPage::Print_Packing_List(bool preview)
{
    if (client().isEmpty()) {
        refuseAt(cboClient, QStringLiteral("Invalid Client!"), Msg::Critical);
        return;
    }
    if (shipmentNo().isEmpty()) {
        refuseAt(cboShipmentNo, QStringLiteral("Invalid Shipment Packing Reference!"), Msg::Critical);
        return;
    }
    {
        // The wait cursor lasts as long as this block, so it is gone before the closing question
        // below is asked.
        WaitCursor wait;
        ReportClass &report = Report_Engine();
        report.reportName(Get_Report_Template(cboClient->currentText(), QStringLiteral("REPORT_TEMPLATE_PACKING"),
                                              QString(), true));
        // The parameters go by position: 1 client, 2 shipment, 3 the signed-on user.
        report.Parm_List(1, client());
        report.Parm_List(2, shipmentNo());
        report.Parm_List(3, signedOnUserId());
        if (preview)
            report.Preview_Report();
        else
            report.Print_Report();
    }
    // An already closed packing is not asked about. Yes leads to Change_Status, which asks its own
    // question, so closing from here takes two confirmations.
    if (!m_form->packingClosed()
        && askBox(Translate(QStringLiteral("Closing Shipment?")), Msg::YesNo | Msg::Question) == Msg::Yes)
        Change_Status();
    // The questions took the focus: the preview comes back in front of the main window.
    if (preview)
        if (QWidget *window = Report_Engine().Report_Window()) {
            // raise puts the window on top and activateWindow gives it the focus. With no preview
            // window the pointer is null and both are skipped.
            window->raise();
            window->activateWindow();
        }
}

// Opens the calendar at the date box. mapTo needs the form to be a parent of the box, which holds
// because fraHeader is created under it. The position is scaled by 15: a box at 100, 40 gives
// 1500, 600.
void PackHeaderPage::cmdDate_Click(int index)
{
    const QPoint at = txtDate[index]->mapTo(m_form, QPoint(0, 0));
    Popup_Date_Select(txtDate[index]->text(), txtDate[index], {at.x() * 15, at.y() * 15});
}

} // namespace wms

#include "moc_PackHeaderPage.cpp"
