// The truck loading screen's documents (manifest, carrier order, invoices,
// load summary) with the load's save, the loaded summary, the despatch data
// and transport order of an order joining the load, the scan box and the
// dialogs the screen opens.
#include "outbound/frmTruckLoading.h"
#include "core/UnsavedEdits.h"
#include "outbound/DespatchData.h"
#include "core/Messages.h"
#include "core/ResultSet.h"
#include "core/ScreenKit.h"
#include "core/Session.h"


#include "core/ControlState.h"
#include "core/Decimal.h"
#include "core/DateBoxes.h"
#include "core/Executor.h"
#include "core/FlexGrid.h"
#include "core/FormBase.h"
#include "core/FormProtocol.h"
#include "core/FormRouting.h"
#include "core/LookupCombo.h"
#include "core/ScreenRegistry.h"
#include "core/SqlValue.h"
#include "core/Tag.h"
#include "core/TypeCodes.h"
#include "core/ValueHelpers.h"
#include "core/WaitCursor.h"
#include "output/DocumentPrint.h"
#include "output/ReportClass.h"
#include "pickers/DialogOpeners.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QDialog>
#include <QSet>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTabBar>

#include <memory>

namespace wms {

using namespace TypeCode;

namespace {

// The whole number a copy counter's text begins with (0 when none).
int leadingNumber(const QString &text)
{
    // Only digits after optional leading blanks count: "3 copies" gives 3, while "-2", "x3" and an
    // empty box give 0, which the callers take as no copy at all.
    static const QRegularExpression digits(QStringLiteral("^\\s*(\\d+)"));
    const auto m = digits.match(text);
    // Nine digits are the most that surely fit an int: 999999999 does, but a longer run could
    // overflow, and toInt would then answer 0 instead of a large count.
    return m.hasMatch() ? m.captured(1).left(9).toInt() : 0;
}

QDate shortDate(const QString &text)
{
    return boxDate(text);
}

} // namespace

// Documents ----------------------------------------------------------------------

void frmTruckLoading::Print_Load_Documents(bool preview)
{
    // The box's tag, not its index, picks the document, so the documents come out in the order of
    // the boxes. A printed summary empties the order grid, so a document whose box came after it
    // would find no orders left.
    for (int i = 0; i < 4; ++i) {
        const int copies = leadingNumber(txtCopy[i]->text());
        if (copies <= 0)
            continue;
        const QString tag = Tag(txtCopy[i]);
        if (tag == u"MANIFEST")
            Print_Load_Manifest(preview, copies);
        else if (tag == u"CARRIER")
            Print_Carrier_Order(preview, copies);
        else if (tag == u"INVOICE")
            Generate_Load_Invoices(preview, copies);
        else if (tag == u"SUMMARY")
            Print_Load_Summary(preview, copies);
    }
}

bool frmTruckLoading::loadHasOrders()
{
    // Row 0 is the heading, so a grid of one row holds no order.
    if (grdSelected->Rows() > 1)
        return true;
    Show_Message(QStringLiteral("There is no sales order selected for loading."), QString(), Msg::Critical);
    return false;
}

// The common last step of the manifest, the carrier order and the summary. The template is looked
// up for the client in the box, and the load reference is the report's only parameter. A blank
// template name ends it without a print, and when printing, the callers have already saved the
// load by then.
void frmTruckLoading::printLoadDocument(const QString &templateCode, bool preview, int copies)
{
    WaitCursor wait;
    const QString name = Get_Report_Template(cboClient->currentText(), templateCode, QString(), true);
    if (name.trimmed().isEmpty())
        return;
    ReportClass &report = Report_Engine();
    report.reportName(name);
    report.Parm_List(1, loadRef());
    if (preview)
        report.Preview_Report();
    else
        report.Print_Report(copies);
}

// A preview shows the documents only: the load is saved with its status when
// they are printed.
void frmTruckLoading::Print_Load_Manifest(bool preview, int copies)
{
    if (!loadHasOrders())
        return;
    // The report is handed nothing but the load reference, so the transport typed on the screen
    // has to be stored before the print for the paper to show it.
    if (!preview)
        Update_Truck_Load(QStringLiteral("MANIFEST"));
    printLoadDocument(QStringLiteral("REPORT_TEMPLATE_LM"), preview, copies);
}

void frmTruckLoading::Print_Carrier_Order(bool preview, int copies)
{
    if (!loadHasOrders())
        return;
    // The carrier order has no status of its own: it saves the load as "MANIFEST", just as the
    // manifest does. Printing both therefore saves the load twice with the same status.
    if (!preview)
        Update_Truck_Load(QStringLiteral("MANIFEST"));
    printLoadDocument(QStringLiteral("REPORT_TEMPLATE_CARRIER_ORDER"), preview, copies);
}

void frmTruckLoading::Print_Load_Summary(bool preview, int copies)
{
    if (!loadHasOrders())
        return;
    if (!preview) {
        // The letters have to be set before Set_Toolbar, which is handed them through
        // toolbarLetters().
        setToolbarLetters(QStringLiteral("G"));
        Set_Toolbar(formName(), windowTitle(), toolbarLetters());
        Update_Truck_Load(QStringLiteral("SUMMARY"));
    }
    // printLoadDocument asks loadRef() for the report's parameter, so the print has to come before
    // the reference box is emptied below.
    printLoadDocument(QStringLiteral("REPORT_TEMPLATE_LS"), preview, copies);
    if (preview)
        return;
    // The load has left: the screen lets go of it.
    grdSelected->setRows(1);
    Loading_Row = 0;
    cboLoadRef->clear();
    cboLoadRef->setCurrentText(QString());
}

// Stores the load's transport, despatch date and the given status. Carrier, container and vehicle
// come from the screen's transport boxes, while route and driver have no box here and come from
// Load_Data. Nothing is returned: callers go on whether the save was taken or refused. The
// arguments fill the procedure's parameters in turn, so their order matters.
void frmTruckLoading::Update_Truck_Load(const QString &status)
{
    const Result_Protocol answer = Result_Protocol::of(ExecuteSQL(Procedure_Call_Text(QStringLiteral("truck_load_update"))
                                     .arg(cboWarehouse->currentText(), C)
                                     .arg(cboLoadRef->currentText(), C)
                                     .arg(m_transport.text(despatchdata::Carrier), C)
                                     .arg(m_transport.text(despatchdata::Container), C)
                                     .arg(Load_Data.value(despatchdata::Route), C)
                                     .arg(m_transport.text(despatchdata::Vehicle), C)
                                     .arg(Load_Data.value(despatchdata::Driver), C)
                                     .arg(status, C)
                                     .arg(signedOnUserId(), C)
                                     .arg(shortDate(txtDespatchDate->text()), DATE)));
    if (!answer.answered)
        return;
    // A negative status is a refusal and shows the procedure's own two messages; the fields then
    // still count as unsaved. Only 0 settles them, and a positive status does neither.
    if (answer.SQLstatus < 0)
        Show_Message(answer.sqlmsg, answer.sqlmsg2, Msg::Critical);
    else if (answer.SQLstatus == 0) {
        recordFieldsSettled(m_transport.controls()); // the load holds its transport now
        // Only the six values sent above are marked as stored. The rest, such as vessel, voyage or
        // ship mode, are not part of this call and are sent by Update_Despatch_Data.
        despatchDataStored({despatchdata::Carrier, despatchdata::Container, despatchdata::Vehicle, despatchdata::Driver,
                            despatchdata::Route, despatchdata::DespatchDate});
    }
}

// Walks the orders of the load, reading the delivery order from column 1, the sales order from
// column 4 and an earlier invoice number from column 5. Say three orders are printed with 2
// copies: the first gets a new invoice, printed twice; the second is refused but has an earlier
// invoice, printed once; the third is refused and has none, so it is listed as failed.
void frmTruckLoading::Generate_Load_Invoices(bool preview, int copies)
{
    QStringList generated, failed, notInvoiced;
    for (int r = 1; r < grdSelected->Rows(); ++r) {
        const QString deliveryOrder = grdSelected->TextMatrix(r, 1);
        const QString earlier = grdSelected->TextMatrix(r, 5).trimmed();
        if (preview) {
            // A preview generates nothing: it shows the invoices there are.
            if (earlier.isEmpty()) {
                notInvoiced << deliveryOrder;
                continue;
            }
            Print_Load_Invoice(cboClient->currentText(), earlier, true, copies);
            if (!letEventsRun(this))
                return;
            continue;
        }
        // The procedure is asked even when the row already has an invoice number. The earlier
        // invoice is used only if it answers with a status other than 0.
        const Result_Protocol answer = Result_Protocol::of(ExecuteSQL(Procedure_Call_Text(QStringLiteral("generate_invoice"))
                                         .arg(cboClient->currentText(), C)
                                         .arg(grdSelected->TextMatrix(r, 4), C)
                                         .arg(deliveryOrder, C)
                                         .arg(QString(), C)
                                         .arg(signedOnUserId(), C)));
        if (!answer.answered)
            continue;
        if (answer.SQLstatus == 0) {
            generated << deliveryOrder;
            Print_Load_Invoice(cboClient->currentText(), answer.text(u"invoice_no"), false, copies);
            if (!letEventsRun(this))
                return;
        } else if (!earlier.isEmpty()) {
            // A reprint of an earlier invoice is one copy, whatever the counter says.
            Print_Load_Invoice(cboClient->currentText(), earlier, false, 1);
            if (!letEventsRun(this))
                return;
        } else {
            failed << deliveryOrder;
        }
    }
    if (!generated.isEmpty())
        Load_Loading_Orders();
    // Puts a space before each number, so D1 and D2 become " D1 D2" under the message's heading.
    auto list = [](const QStringList &numbers) {
        QString text;
        for (const QString &n : numbers)
            text += u' ' + n;
        return text;
    };
    if (!failed.isEmpty())
        Show_Message(QStringLiteral("Failed: ") + QStringLiteral("\n\n") + list(failed), QString(), Msg::Information);
    // Rows enter this list only in a preview and the failed list only in a print, so one run shows
    // at most one of the two messages.
    if (!notInvoiced.isEmpty())
        Show_Message(QStringLiteral("Not invoiced yet: ") + QStringLiteral("\n\n") + list(notInvoiced),
                     QStringLiteral("Their invoices are made when the load is printed (Print - F10) on this screen."),
                     Msg::Information);
}

// The template is chosen for the client in the box, while the report's first parameter is the
// client passed in. The callers here pass the box's text, so the two agree; a caller passing
// another client would still get the template of the one in the box.
void frmTruckLoading::Print_Load_Invoice(const QString &client, const QString &invoiceNo, bool preview, int copies)
{
    const QString name = Get_Report_Template(cboClient->currentText(), QStringLiteral("REPORT_TEMPLATE_INV"), QString(), true);
    if (name.trimmed().isEmpty())
        return;
    ReportClass &report = Report_Engine();
    report.reportName(name);
    report.Parm_List(1, client.trimmed());
    report.Parm_List(2, invoiceNo.trimmed());
    if (preview)
        report.Preview_Report();
    else
        report.Print_Report(copies);
}

void frmTruckLoading::Show_Load_Summary()
{
    // Cleared before anything can return, so that a missing reference, a failed query or an empty
    // answer leaves blanks and not the figures of the load shown before.
    for (QLabel *l : {lblItemCount, lblItemQty, lblVolume, lblWeight})
        l->clear();
    // The count comes from the grid, not the database, and so is right before the load has a
    // reference. The heading row is taken off, and qMax turns the -1 of a grid without rows into
    // 0.
    const QString count = QString::number(qMax(0, grdSelected->Rows() - 1));
    txtNumDO->setText(count);
    if (loadRef().isEmpty())
        return;
    const auto rows = ExecuteSQL(Procedure_Call_Text(QStringLiteral("load_summary_summary_get")).arg(cboLoadRef->currentText(), C));
    if (!rows || rows->rowCount() == 0)
        return;
    const QString format = Program().Numeric_Format;
    lblItemCount->setText(cellText(rows, u"item_count"));
    lblItemQty->setText(Format_Number(rows->value(0, u"Qty"), format));
    // Cubic metres and kilograms to the thousandth the load is worked out to,
    // whatever the numeric format of quantities (a light load is never "0").
    lblVolume->setText(Decimal::value(rows->value(0, u"est_vol")).shown());
    lblWeight->setText(Decimal::value(rows->value(0, u"est_weight")).shown());
    txtNumDO->setText(count);
}

// Despatch data ------------------------------------------------------------------

bool frmTruckLoading::Update_Despatch_Data(const QString &client, const QString &salesOrder)
{
    // A blank order number sends nothing, not even the transport order request at the end.
    if (salesOrder.trimmed().isEmpty())
        return false;
    // Carrier, container and vehicle are read from the screen's boxes and the other despatch
    // values from Load_Data, the same split Update_Truck_Load uses, so that the order and the load
    // receive the same transport.
    const bool stored = Run_Procedure(Procedure_Call_Text(QStringLiteral("sales_order_despatch_data_update"))
                      .arg(client, C)
                      .arg(salesOrder, C)
                      .arg(shortDate(txtDespatchDate->text()), DATE)
                      .arg(Load_Delivery_Date, DATE)
                      .arg(m_transport.text(despatchdata::Carrier), C)
                      .arg(Load_Data.value(despatchdata::ShipMode), C)
                      .arg(Load_Data.value(despatchdata::Vessel), C)
                      .arg(Load_Data.value(despatchdata::Voyage), C)
                      .arg(m_transport.text(despatchdata::Container), C)
                      .arg(Load_Data.value(despatchdata::BL), C)
                      .arg(Load_Data.value(despatchdata::AWB), C)
                      .arg(Load_Data.value(despatchdata::HAWB), C)
                      .arg(m_transport.text(despatchdata::Vehicle), C)
                      .arg(Load_Data.value(despatchdata::Route), C)
                      .arg(Load_Data.value(despatchdata::Driver), C)
                      .arg(signedOnUserId(), C),
                  true);
    // The order holds all of the load's despatch data now.
    if (stored)
        despatchDataStored();
    // Requested whether or not the order took its data; the returned value speaks of the order's
    // data alone.
    Generate_Transport_Order();
    return stored;
}

// Needs a load reference, which fills three of the parameters. No value belongs to a single sales
// order and the two times are fixed text, so when storeDespatchDataOfLoad calls
// Update_Despatch_Data for several orders of a load, the same request is sent once for each.
void frmTruckLoading::Generate_Transport_Order()
{
    if (loadRef().isEmpty())
        return;
    // The transport order is the transport subsystem's: its answer is not read here.
    Execute_Command(Procedure_Call_Text(QStringLiteral("sales_order_transport_order_generate"))
                      .arg(cboClient->currentText(), C)
                      .arg(cboLoadRef->currentText(), C)
                      .arg(shortDate(txtDespatchDate->text()), DATE)
                      .arg(QStringLiteral("10:00"), C)
                      .arg(cboLoadRef->currentText(), C)
                      .arg(QString(), C)
                      .arg(QString(), C)
                      .arg(QStringLiteral("15:00"), C)
                      .arg(QString(), C)
                      .arg(QString(), N)
                      .arg(cboLoadRef->currentText(), C)
                      .arg(m_transport.text(despatchdata::Carrier), C)
                      .arg(signedOnUserId(), C));
}

// Scan box ---------------------------------------------------------------------

void frmTruckLoading::tabScan_Click()
{
    Set_Focus_Safe(txtScan);
}

void frmTruckLoading::txtScan_KeyPress(int key)
{
    // With nothing scanned, Tab and Enter do nothing here: no complaint about the client and no
    // new load reference.
    if (txtScan->text().trimmed().isEmpty())
        return;
    // Other keys are still part of the scan; only Tab, Return or Enter completes it.
    if (key != Qt::Key_Tab && key != Qt::Key_Return && key != Qt::Key_Enter)
        return;
    // A scan needs the client its delivery orders belong to: said, the scan
    // kept, the cursor in the client box.
    if (cboClient->currentText().trimmed().isEmpty()) {
        refuseAt(cboClient, QStringLiteral("Please specify Client."), QString(), Msg::Critical);
        return;
    }
    const QString scanned = txtScan->text().trimmed();
    // Only the "UNSELECT" tab takes an order off the load; with another tab current the scan adds
    // one. Taking off never asks for a new load reference.
    if (currentTabKey(tabScan) == u"UNSELECT") {
        Unselect_Delivery_Order(cboClient->currentText(), QString(), scanned);
    } else {
        // A new load reference is taken once a scan is complete, not at its first key.
        if (loadRef().isEmpty())
            newLoadReference();
        Select_Delivery_Order(cboClient->currentText(), QString(), scanned);
    }
    // Done after either branch, whatever became of the order, so the next scan starts in an empty
    // box. The refusal for a missing client returns earlier and so keeps its scan.
    txtScan->clear();
    Set_Focus_Safe(txtScan);
}

void frmTruckLoading::udnCopy_UpClick(int index)
{
    // The arrow stops at 9, but a typed count may be higher and is printed as typed: 12 stays 12
    // here and becomes 11 with the down arrow. A step rewrites the whole text, so "3 copies"
    // becomes "4".
    const int value = leadingNumber(txtCopy[index]->text());
    if (value < 9)
        txtCopy[index]->setText(QString::number(value + 1));
}

void frmTruckLoading::udnCopy_DownClick(int index)
{
    // Stops at 0, the count at which Print_Load_Documents skips the document. A blank box reads as
    // 0 and stays blank.
    const int value = leadingNumber(txtCopy[index]->text());
    if (value > 0)
        txtCopy[index]->setText(QString::number(value - 1));
}

// Dialogs ------------------------------------------------------------------------

void frmTruckLoading::cmdJobCost_Click()
{
    // The costing is opened for the client of the order clicked in the grid, not the one in the
    // client box, so an order has to be clicked first.
    if (Clicked_Client.trimmed().isEmpty()) {
        Show_Message(QStringLiteral("Please select one of the order."), QString(), Msg::Critical);
        return;
    }
    if (loadRef().isEmpty())
        return;
    // The last argument is the same at each press, whereas cmdConnote_Click numbers it to get a
    // window of its own each time.
    QWidget *form = Open_Screen(QStringLiteral("frmJobCosting"), QString(), QStringLiteral("Job Costing Entry"),
                                QStringLiteral("g_fJobCost"));
    if (!form)
        return;
    // Another folder's screen, opened by name: its boxes are reached by name.
    auto setText = [form](const char *name, const QString &text) {
        // A box that is not found is passed over without a message, so renaming one on the costing
        // screen would leave it unfilled and nothing here would tell.
        if (auto *w = form->findChild<QWidget *>(QString::fromLatin1(name)))
            setControlText(w, text);
    };
    setText("cboClient", Clicked_Client);
    setText("cboJobNo", cboLoadRef->currentText());
    // Disabling a widget also disables its children for the user, yet code can still set their
    // values, so filling boxes after this works.
    if (auto *job = form->findChild<QWidget *>(QStringLiteral("fraJob")))
        job->setEnabled(false);
    if (auto *date = form->findChild<QDateEdit *>(QStringLiteral("dtpDate")))
        date->setDate(shortDate(txtDespatchDate->text()));
    setText("cboJobType", QStringLiteral("OUTBOUND"));
}

void frmTruckLoading::cmdConnote_Click()
{
    if (Clicked_Client.trimmed().isEmpty()) {
        Show_Message(QStringLiteral("Please select one of the order."), QString(), Msg::Critical);
        return;
    }
    if (loadRef().isEmpty()) {
        refuseAt(cboLoadRef, QStringLiteral("Please specify Load Reference."), QString(), Msg::Critical);
        return;
    }
    // Each press opens a note of its own.
    static int opened = 0;
    // The counter is shared by all truck loading screens and lasts as long as the program: the
    // first press gives g_fConnote1, the next g_fConnote2. It also moves on when no screen opens.
    QWidget *form = Open_Screen(QStringLiteral("frmConnote"), QString(), QStringLiteral("Consignment Note Entry"),
                                QStringLiteral("g_fConnote%1").arg(++opened));
    if (!form)
        return;
    // The client and the load reference are handed over as tags of two widgets, not as their text,
    // so setting them changes nothing the user sees in those boxes.
    if (auto *address = form->findChild<QWidget *>(QStringLiteral("txtClientAddress")))
        setTag(address, Clicked_Client);
    if (auto *header = form->findChild<QWidget *>(QStringLiteral("fraConnoteHeader")))
        setTag(header, cboLoadRef->currentText());
}

void frmTruckLoading::cmdPallet_Click()
{
    if (Clicked_Client.trimmed().isEmpty()) {
        Show_Message(QStringLiteral("Please select one of the order."), QString(), Msg::Critical);
        return;
    }
    if (Clicked_Sales_Order.trimmed().isEmpty())
        return;
    // The clicked order goes in, but what the dialog answers is not read, unlike in
    // cmdDeliveryData_Click; nothing on this screen changes through it.
    exchangeWithDialog(QStringLiteral("frmDespatchPallet"), {{despatchdata::Client, Clicked_Client},
                                                             {despatchdata::SalesOrder, Clicked_Sales_Order},
                                                             {despatchdata::Customer, Clicked_Customer},
                                                             {despatchdata::DeliveryOrder, Clicked_DO}});
}

// Lends the load's despatch data to the dialog and takes the answer back: the transport goes to
// the screen's boxes, the values without a box to Load_Data. A dialog left without an answer
// changes nothing.
void frmTruckLoading::cmdDeliveryData_Click()
{
    namespace dd = despatchdata;
    // The dialog sets its dates at load; ours go in after that.
    const QDate despatchDate = shortDate(txtDespatchDate->text());
    // The unshown data keeps every key, so that the dialog's own defaults
    // never stand in for the load's blanks.
    static const QString unshown[] = {dd::Route, dd::Driver, dd::AWB, dd::HAWB, dd::BL, dd::Vessel, dd::Voyage, dd::ShipMode};
    DialogValues values = m_transport.values();
    for (const QString &key : unshown)
        values.insert(key, Load_Data.value(key));
    values.insert(dd::Mode, QStringLiteral("TL"));
    values.insert(dd::Warehouse, cboWarehouse->currentText());
    values.insert(dd::Client, cboClient->currentText());
    // Without a valid date on the screen the dialog is given today's, and the same goes for the
    // delivery date.
    values.insert(dd::DespatchDate, dd::dateValue(despatchDate.isValid() ? despatchDate : QDate::currentDate()));
    values.insert(dd::DeliveryDate,
                  dd::dateValue(Load_Delivery_Date.isValid() ? Load_Delivery_Date : QDate::currentDate()));
    // Noted before the exchange, since Load_Data is overwritten after it. If D1 was shown and D2
    // comes back, D2 is put in again after Get_Truck_Capacity; if D1 comes back, the driver
    // Get_Truck_Capacity left stays.
    const QString driverShown = Load_Data.value(dd::Driver);
    const auto back = exchangeWithDialog(QStringLiteral("frmDeliveryData"), values);
    if (!back)
        return;
    // What Done took is the load's until it is stored: Clear and Return ask first.
    for (auto it = back->cbegin(); it != back->cend(); ++it)
        if (QWidget *box = m_transport.control(it.key()))
            noteUserPick(box);
    m_transport.setValues(*back);
    // Blanks are taken over too: a value emptied in the dialog is emptied for the load.
    for (const QString &key : unshown)
        Load_Data.insert(key, back->value(key));
    txtDespatchDate->setText(shortDateText(dd::dateOf(*back, dd::DespatchDate)));
    Load_Delivery_Date = dd::dateOf(*back, dd::DeliveryDate);
    Get_Truck_Capacity();
    // A driver given in the dialog is the load's: the own driver of a truck
    // chosen there stands in only when the driver was left as shown.
    if (back->value(dd::Driver).trimmed() != driverShown.trimmed())
        Load_Data.insert(dd::Driver, back->value(dd::Driver));
    // Given to a load that has orders, the despatch data is the load's at
    // once, as it is for an order as it joins: the load and each of its
    // orders hold it, and its documents (a preview too) show it.
    if (!loadRef().isEmpty() && grdSelected->Rows() > 1 && despatchDataUnsaved())
        storeDespatchDataOfLoad();
}

// The load's transport (its status kept) and the despatch data of each
// sales order on it, as the screen holds them.
void frmTruckLoading::storeDespatchDataOfLoad()
{
    // The load is stored before its orders.
    Update_Truck_Load(QStringLiteral("LOADING"));
    // Several delivery orders can belong to one sales order, which needs storing only once. The
    // line break in the key keeps client and order apart: without it, client A1 with order 23 and
    // client A12 with order 3 would both read A123.
    QSet<QString> done;
    for (int r = 1; r < grdSelected->Rows(); ++r) {
        const QString client = grdSelected->TextMatrix(r, 0), salesOrder = grdSelected->TextMatrix(r, 4);
        if (salesOrder.trimmed().isEmpty() || done.contains(client + u'\n' + salesOrder))
            continue;
        done.insert(client + u'\n' + salesOrder);
        Update_Despatch_Data(client, salesOrder);
    }
}

void frmTruckLoading::cmdDate_Click()
{
    // A widget's pos() is relative to its parent, so the frame's position is added to the box's: a
    // frame at x 20 and a box at x 100 within it give 120. The popup is handed twips, hence the
    // conversion from pixels.
    const QPoint at = fraLoadRef->pos() + txtDespatchDate->pos();
    Popup_Date_Select(txtDespatchDate->text(), txtDespatchDate,
                      {FlexGrid::pixelsToTwips(at.x()), FlexGrid::pixelsToTwips(at.y())});
}

} // namespace wms
