// The delivery order information dialog.
#include "outbound/frmQueryDelivery.h"

#include "core/DateBoxes.h"
#include "core/Executor.h"
#include "core/FlexGrid.h"
#include "core/FormProtocol.h"
#include "core/ScreenKit.h"
#include "core/ScreenRegistry.h"
#include "core/Session.h"
#include "core/SqlValue.h"
#include "core/Tag.h"
#include "core/TypeCodes.h"
#include "pickers/GridFill.h"
#include "pickers/GridLayout.h"

#include <QComboBox>
#include <QDate>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace wms {

// Shows where one sales order stands in delivery, with two lists taking turns in the same grid.
// The client and the sales order number must be in place before the first activation, because that
// is when the first list is queried with them. Loading the delivery orders leads into Grid_Click,
// which copies the chosen number into txtDeliveryOrder, and from there into Show_Delivery_Status,
// which fills the read-only boxes from the database's answer. The tag of cmdToggle carries the
// state between clicks: it names the list that the next click loads.
WMS_REGISTER_FORM(frmQueryDelivery);

using namespace TypeCode;

frmQueryDelivery::frmQueryDelivery(QWidget *parent)
    : Dialog(parent)
{
    setObjectName(QStringLiteral("frmQueryDelivery"));
    setWindowTitle(QStringLiteral("Delivery Order Information"));
    setLogsAccess(true);
    fraDeliveryStatus = makeNamed<QGroupBox>(this, QStringLiteral("fraDeliveryStatus"));
    fraDeliveryStatus->setTitle(QStringLiteral("Delivery Status "));
    auto *g = new QGridLayout(fraDeliveryStatus);
    int row = 0, column = 0;
    // Places the boxes two to a row in the order of the calls below, so a call added in between
    // shifts those after it. The 21st call, for txtRecipientID, lands on row 10, column 0, and
    // txtRecipient follows in column 1 of the same row, where it goes without a label of its own.
    auto field = [&](QLineEdit *&box, const char *name, const QString &label, const QString &answerColumn = {}) {
        box = makeLineEdit(fraDeliveryStatus, QString::fromLatin1(name));
        makeReadOnly(box);
        addField(g, row, column, label, box);
        // A box without an answer column stays out of m_status, so loading or clearing the status
        // leaves it alone. This keeps txtSalesOrder and txtDeliveryOrder, whose texts are the keys
        // of the status query.
        if (!answerColumn.isEmpty())
            m_status.bind(box, answerColumn);
        if (++column == 2) {
            column = 0;
            ++row;
        }
    };
    field(txtSalesOrder, "txtSalesOrder", QStringLiteral("Sales Order #"));
    field(txtDeliveryOrder, "txtDeliveryOrder", QStringLiteral("Delivery Order #"));
    field(txtDeliveryDate, "txtDeliveryDate", QStringLiteral("Delivery Date"), QStringLiteral("delivery_date"));
    field(txtDespatchDate, "txtDespatchDate", QStringLiteral("Despatch Date"), QStringLiteral("despatch_date"));
    field(txtDeliveredDate, "txtDeliveredDate", QStringLiteral("Delivered Date"), QStringLiteral("delivered_date"));
    field(txtDeliveredTime, "txtDeliveredTime", QStringLiteral("Delivered Time"), QStringLiteral("delivered_time"));
    field(txtInvoice, "txtInvoice", QStringLiteral("Invoice #"), QStringLiteral("invoice_no"));
    field(txtInvoiceDate, "txtInvoiceDate", QStringLiteral("Invoice Date"), QStringLiteral("invoice_date"));
    field(txtLoadSummary, "txtLoadSummary", QStringLiteral("Load Summary"), QStringLiteral("load_summary"));
    field(txtShipmentID, "txtShipmentID", QStringLiteral("Shipment ID"), QStringLiteral("shipment_no"));
    field(txtShipMode, "txtShipMode", QStringLiteral("Shipping Mode"), QStringLiteral("shipmode"));
    field(txtVessel, "txtVessel", QStringLiteral("Vessel / Flight"), QStringLiteral("VESSEL"));
    field(txtCarrier, "txtCarrier", QStringLiteral("Carrier"), QStringLiteral("Carrier"));
    field(txtAWB, "txtAWB", QStringLiteral("Airway Bill"), QStringLiteral("awb_no"));
    field(txtBL, "txtBL", QStringLiteral("Bill of Lading"), QStringLiteral("bl_no"));
    field(txtContainer, "txtContainer", QStringLiteral("Container #"), QStringLiteral("Container"));
    field(txtVehicle, "txtVehicle", QStringLiteral("Vehicle #"), QStringLiteral("Vehicle"));
    field(txtDriver, "txtDriver", QStringLiteral("Driver"), QStringLiteral("Driver"));
    field(txtStatus, "txtStatus", QStringLiteral("Delivery Status"), QStringLiteral("Status"));
    field(txtRemark, "txtRemark", QStringLiteral("Remarks"), QStringLiteral("Remark"));
    field(txtRecipientID, "txtRecipientID", QStringLiteral("Acknowledged by"), QStringLiteral("recipientid"));
    txtRecipientID->setToolTip(QStringLiteral("Reciptient Identification"));
    field(txtRecipient, "txtRecipient", QString(), QStringLiteral("Recipient"));
    txtRecipient->setToolTip(QStringLiteral("Reciptient Name"));
    // The queries read the sales order from this box, so binding it is enough to receive the
    // number. The client has no box and comes through takeValues instead.
    m_exchange.bind(txtSalesOrder, QStringLiteral("order_no"));
    Grid = makeNamed<FlexGrid>(this, QStringLiteral("Grid"));
    cmdToggle = makeNamed<QPushButton>(this, QStringLiteral("cmdToggle"));
    cmdToggle->setText(QStringLiteral("Serial Numbers"));
    // Starts as DELIVERY although nothing is listed yet, so that the first cmdToggle_Click, made
    // by Form_Activate, loads the delivery orders.
    setTag(cmdToggle, QStringLiteral("DELIVERY"));
    auto *h = new QHBoxLayout;
    // Grid and status box share the width 1 to 2. While the status box is hidden, the layout gives
    // its part to the grid.
    h->addWidget(Grid, 1);
    h->addWidget(fraDeliveryStatus, 2);
    auto *v = new QVBoxLayout(this);
    v->addLayout(h, 1);
    v->addWidget(cmdToggle, 0, Qt::AlignRight);
    connect(cmdToggle, &QPushButton::clicked, this, [this] { cmdToggle_Click(); });
    connect(Grid, &FlexGrid::cellClicked, this, [this] { Grid_Click(); });
}

void frmQueryDelivery::takeValues(const DialogValues &values)
{
    m_client = values.value(QStringLiteral("client"));
    // Set whatever the value is: even an empty client from the opener stops Form_Load from looking
    // at the caller's form.
    m_clientGiven = true;
}

void frmQueryDelivery::Form_Load()
{
    if (m_clientGiven)
        return;
    // Without a frmCaller property the cast gives null and m_client is left as it was, as it is
    // when the caller has no combo box named cboClient.
    const auto *caller = qobject_cast<QWidget *>(property("frmCaller").value<QObject *>());
    if (caller)
        if (const auto *box = caller->findChild<QComboBox *>(QStringLiteral("cboClient")))
            m_client = box->currentText();
}

// The list is chosen once: coming back to the dialog (after a message or
// another window) never swaps it for the other list.
void frmQueryDelivery::Form_Activate()
{
    if (m_shown)
        return;
    // Set before the load, so that an activation arriving while cmdToggle_Click still runs returns
    // at once instead of toggling to the serial numbers.
    m_shown = true;
    m_gridWidth = Grid->width();
    cmdToggle_Click();
}

void frmQueryDelivery::cmdHelp()
{
    Show_Help(QStringLiteral("frmQueryDelivery"), this);
}

void frmQueryDelivery::cmdToggle_Click()
{
    // The tag names the list to load now, the text the list a further click would bring. Both
    // change after the load: DELIVERY loads the orders, then leaves the tag at SERIAL.
    if (Tag(cmdToggle) == u"DELIVERY") {
        fraDeliveryStatus->setVisible(true);
        if (m_gridWidth > 0)
            Grid->setMaximumWidth(QWIDGETSIZE_MAX);
        Load_Delivery_Orders();
        cmdToggle->setText(QStringLiteral("Serial Numbers"));
        setTag(cmdToggle, QStringLiteral("SERIAL"));
    } else {
        // The serial list covers the status fields.
        fraDeliveryStatus->setVisible(false);
        Load_Serial_Numbers();
        cmdToggle->setText(QStringLiteral("Delivery Orders"));
        setTag(cmdToggle, QStringLiteral("DELIVERY"));
    }
}

void frmQueryDelivery::Load_Delivery_Orders()
{
    Setup_Gridbox(QStringLiteral("QUERYDELIVERY"), 0, Grid);
    Load_Grid(Grid, Procedure_Call_Text(QStringLiteral("delivery_order_number_get"))
                        .arg(m_client, C)
                        .arg(txtSalesOrder->text(), C));
    // The rows are new, so the row marked in the old list must be forgotten before Grid_Click
    // passes it to Highlight_Grid_Row.
    m_boldRow = 0;
    Grid_Click();
}

// Does not go on to Grid_Click as the other list does: no status is queried here, since the status
// boxes are hidden by now.
void frmQueryDelivery::Load_Serial_Numbers()
{
    Setup_Gridbox(QStringLiteral("QUERYDOSERIAL"), 2, Grid);
    Load_Grid(Grid, Procedure_Call_Text(QStringLiteral("product_serial_sales_order_get"))
                        .arg(m_client, C)
                        .arg(txtSalesOrder->text(), C));
    m_boldRow = 0;
}

void frmQueryDelivery::Grid_Click()
{
    // Row 0 holds the titles, so a single row means an empty list. txtDeliveryOrder then keeps its
    // text, and if that is blank no status is asked for.
    if (Grid->Rows() > 1) {
        if (Grid->Row() < 1)
            Grid->setRow(1);
        m_boldRow = Highlight_Grid_Row(m_boldRow, Grid);
        txtDeliveryOrder->setText(Grid->TextMatrix(Grid->Row(), Grid->Col()));
    }
    if (!txtDeliveryOrder->text().trimmed().isEmpty())
        Show_Delivery_Status();
}

void frmQueryDelivery::Show_Delivery_Status()
{
    // The arguments go by position: client, sales order, delivery order. Each text passes through
    // SQL_Value before it is joined to the statement, and an added one must do the same.
    const auto rows = ExecuteSQL(QStringLiteral("get_do2 ") + SQL_Value(m_client, C) + QStringLiteral(" , ")
                                 + SQL_Value(txtSalesOrder->text(), C) + QStringLiteral(" , ")
                                 + SQL_Value(txtDeliveryOrder->text(), C));
    // A delivery order that is not found shows no status, never the one shown before.
    if (!rows || rows->rowCount() == 0) {
        m_status.clear();
        return;
    }
    // Has to run before the loop below, which rewrites the date texts that loading puts into the
    // boxes. txtDeliveredTime is not in that loop because it holds a time.
    m_status.load(*rows);
    // Dates answered as text show in the short date format too.
    for (QLineEdit *box : {txtDeliveryDate, txtDespatchDate, txtDeliveredDate, txtInvoiceDate})
        box->setText(shownDate(box->text()));
}

} // namespace wms

#include "moc_frmQueryDelivery.cpp"
