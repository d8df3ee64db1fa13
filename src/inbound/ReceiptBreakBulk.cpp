// The break-bulk part of the receipt's detail page.
#include "inbound/ReceiptBreakBulk.h"

#include "inbound/ReceiptRules.h"
#include "inbound/frmReceipt.h"

#include "core/ControlState.h"
#include "core/Decimal.h"
#include "core/Executor.h"
#include "core/FlexGrid.h"
#include "core/Messages.h"
#include "core/ScreenKit.h"
#include "core/SqlValue.h"
#include "core/Tag.h"
#include "core/TypeCodes.h"
#include "core/ValueHelpers.h"
#include "pickers/GridFill.h"
#include "pickers/GridLayout.h"
#include "pickers/ListHelpers.h"
#include "pickers/Numbering.h"

#include <QGridLayout>
#include <QBoxLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace wms {

using namespace TypeCode;

namespace {
// Builds a box that is both read-only and disabled, so that its content is set by code alone.
QLineEdit *infoBox(QWidget *parent, const char *name, bool rightAligned = false)
{
    QLineEdit *box = makeLineEdit(parent, QString::fromLatin1(name));
    makeReadOnly(box);
    Set_Control_Enabled(box, false, 1);
    if (rightAligned)
        box->setAlignment(Qt::AlignRight);
    return box;
}
} // namespace

// The receipt screen is both parent and data source: it owns this object and supplies the client,
// item, pallet and received quantity. The widgets are built at once, so the other methods can use
// them without null checks.
ReceiptBreakBulk::ReceiptBreakBulk(frmReceipt *shell)
    : QObject(shell)
    , m_shell(shell)
{
    build();
}

QString ReceiptBreakBulk::client() const
{
    return m_shell->client();
}

void ReceiptBreakBulk::build()
{
    fraSalesOrder = makeNamed<QGroupBox>(m_shell, QStringLiteral("fraSalesOrder"));
    fraSalesOrder->setTitle(QStringLiteral("Sales Orders Requirements"));
    grdSalesOrder = makeNamed<FlexGrid>(fraSalesOrder, QStringLiteral("grdSalesOrder"));
    txtSOCustomer = infoBox(fraSalesOrder, "txtSOCustomer");
    txtSOSalesOrder = infoBox(fraSalesOrder, "txtSOSalesOrder");
    txtSOuom = infoBox(fraSalesOrder, "txtSOuom");
    txtSOPallet = infoBox(fraSalesOrder, "txtSOPallet");
    txtSOPallet->setToolTip(QStringLiteral("Last Packed Pallet"));
    txtSOReqdQty = infoBox(fraSalesOrder, "txtSOReqdQty", true);
    // Unlike the info boxes, this one stays editable: it is where the user types the portion for
    // the selected order.
    txtSOPackedQty = makeLineEdit(fraSalesOrder, QStringLiteral("txtSOPackedQty"));
    txtSOPackedQty->setAlignment(Qt::AlignRight);
    cmdCustomerPallet = makeNamed<QPushButton>(fraSalesOrder, QStringLiteral("cmdCustomerPallet"));
    cmdCustomerPallet->setToolTip(QStringLiteral("Next Pallet Number"));
    cmdSOUpdate = makeNamed<QPushButton>(fraSalesOrder, QStringLiteral("cmdSOUpdate"));
    cmdSOUpdate->setText(QStringLiteral("Update"));
    auto *v = new QVBoxLayout(fraSalesOrder);
    v->addWidget(makeLabel(fraSalesOrder, QStringLiteral(" Sales  Orders Requirements")));
    v->addWidget(grdSalesOrder, 1);
    auto *g = new QGridLayout;
    addField(g, 0, 0, QStringLiteral("Customer"), txtSOCustomer);
    addField(g, 0, 1, QStringLiteral("Sales Order"), txtSOSalesOrder);
    addField(g, 0, 2, QStringLiteral("UOM"), txtSOuom);
    addField(g, 1, 0, QStringLiteral("Pallet ID"), txtSOPallet);
    g->addWidget(cmdCustomerPallet, 1, 2);
    addField(g, 1, 1, QStringLiteral("Required"), txtSOReqdQty);
    addField(g, 1, 2, QStringLiteral("Packed"), txtSOPackedQty);
    g->addWidget(cmdSOUpdate, 2, 5);
    v->addLayout(g);
    // The frame stands beside the line page, which is disabled while a break-bulk is prepared.
    fraSalesOrder->hide();
    connect(grdSalesOrder, &FlexGrid::cellClicked, this, [this] { grdSalesOrder_Click(); });
    connect(cmdCustomerPallet, &QPushButton::clicked, this, [this] { cmdCustomerPallet_Click(); });
    connect(cmdSOUpdate, &QPushButton::clicked, this, [this] { cmdSOUpdate_Click(); });
}


// Lists the orders for the screen's current client and item. The other methods rely on the column
// order: 0 customer, 1 sales order, 4 pallet, 5 packed quantity, with the orders starting at row
// 1.
void ReceiptBreakBulk::Load_SO_Requirements()
{
    Setup_Gridbox(QStringLiteral("RCSO"), 3, grdSalesOrder, nullptr);
    Load_Grid(grdSalesOrder, Procedure_Call_Text(QStringLiteral("item_so_requirement"))
                                 .arg(client(), C)
                                 .arg(m_shell->itemNo(), C));
}

// Copies the clicked order into the edit boxes, then asks the database for its unit and
// quantities. The grid itself is not changed until cmdSOUpdate_Click writes the boxes back.
void ReceiptBreakBulk::grdSalesOrder_Click()
{
    if (grdSalesOrder->Rows() < 2)
        return;
    SO_Grid_Previous_Row = Highlight_Grid_Row(SO_Grid_Previous_Row, grdSalesOrder);
    const int r = grdSalesOrder->Row();
    if (r < 1)
        return;
    txtSOCustomer->setText(grdSalesOrder->TextMatrix(r, 0));
    txtSOSalesOrder->setText(grdSalesOrder->TextMatrix(r, 1));
    txtSOPallet->setText(grdSalesOrder->TextMatrix(r, 4));
    // The customer box's tag remembers which grid row the boxes belong to, so that the update goes
    // back to that row; a click on row 3 stores "3".
    setTag(txtSOCustomer, QString::number(r));
    // The figures are this order's, none of the order clicked before.
    for (QLineEdit *box : {txtSOuom, txtSOReqdQty, txtSOPackedQty})
        box->clear();
    // This is the same procedure that fills the grid, narrowed to one order by customer and sales
    // order. Only the first row returned is used, and without one the unit and quantity boxes stay
    // blank.
    const auto rows = ExecuteSQL(Procedure_Call_Text(QStringLiteral("item_so_requirement"))
                                     .arg(client(), C)
                                     .arg(m_shell->itemNo(), C)
                                     .arg(txtSOCustomer->text(), C)
                                     .arg(txtSOSalesOrder->text(), C));
    if (rows && rows->rowCount() > 0) {
        if (!rows->text(0, u"UOM").trimmed().isEmpty() && txtSOPallet->text().isEmpty())
            txtSOPallet->setText(rows->text(0, u"last_pallet"));
        txtSOuom->setText(rows->text(0, u"UOM"));
        txtSOReqdQty->setText(rows->text(0, u"Qty"));
        txtSOPackedQty->setText(rows->text(0, u"stock_qty"));
    }
    // With no packed quantity known, the full requirement is proposed: a required 40 with a blank
    // stock_qty shows 40 as packed. A returned "0" is not blank and is kept.
    if (txtSOPackedQty->text().trimmed().isEmpty())
        txtSOPackedQty->setText(txtSOReqdQty->text());
}

void ReceiptBreakBulk::cmdCustomerPallet_Click()
{
    // An empty answer leaves the pallet box as it was.
    const QString next = Fetch_Next_Pallet_No(client(), m_shell->customer()).trimmed();
    if (!next.isEmpty())
        txtSOPallet->setText(next.left(next.size() - 1));
}

// Writes the pallet and packed quantity from the boxes into the grid row they came from. Nothing
// reaches the database here; Distribute_Break_Bulk later reads the portions from the grid.
void ReceiptBreakBulk::cmdSOUpdate_Click()
{
    if (grdSalesOrder->Rows() < 2)
        return;
    // The row comes from the tag set by grdSalesOrder_Click, not from the grid's current row. The
    // bounds check keeps out the header and a row beyond the end of the present grid.
    const int r = int(To_Number(Tag(txtSOCustomer)));
    if (r <= 0 || r >= grdSalesOrder->Rows())
        return;
    if (txtSOPallet->text().trimmed().isEmpty()) {
        refuseAt(txtSOPallet, QStringLiteral("Please specify Customer Paller number."), QString(), Msg::Critical);
        return;
    }
    grdSalesOrder->setTextMatrix(r, 4, txtSOPallet->text());
    grdSalesOrder->setTextMatrix(r, 5, Decimal::typed(txtSOPackedQty->text()).shown());
    // The total is taken over the whole grid after the new portion is in it, so the changed row
    // counts with its new value.
    Decimal packed;
    for (int i = 1; i < grdSalesOrder->Rows(); ++i)
        packed += Decimal::typed(grdSalesOrder->TextMatrix(i, 5));
    // This is a warning only, and the row keeps what was entered. With 100 received and portions
    // of 60 and 50, the sum of 110 brings the message, and the user can still lower either portion
    // before the split.
    if (Decimal::typed(m_shell->receivedQty()) < packed)
        Show_Message(QStringLiteral("Total quantity packed Exceeded quantity received."), QStringLiteral("Please repack."),
                     Msg::Critical);
}

// Writes the portions and the remainder as new lines, all or none; portions
// above what was received are refused and nothing is written.
void ReceiptBreakBulk::Distribute_Break_Bulk()
{
    if (grdSalesOrder->Rows() < 2)
        return;
    // Each order row becomes a portion made of its sales order, pallet and packed quantity, taken
    // from the grid and not from the edit boxes. A quantity typed but not yet passed through
    // Update is therefore not part of the split.
    QList<inbound::BreakBulkPortion> portions;
    for (int r = 1; r < grdSalesOrder->Rows(); ++r)
        portions << inbound::BreakBulkPortion{grdSalesOrder->TextMatrix(r, 1), grdSalesOrder->TextMatrix(r, 4),
                                              Decimal::typed(grdSalesOrder->TextMatrix(r, 5))};
    // The whole split is worked out before anything is written, so a refusal needs no undoing.
    const inbound::BreakBulkPlan plan = inbound::distributeBreakBulk(Decimal::typed(m_shell->receivedQty()), portions,
                                                                     m_shell->palletNo());
    if (plan.refused) {
        Show_Message(QStringLiteral("Total quantity packed Exceeded quantity received."), QStringLiteral("Please repack."),
                     Msg::Critical);
        return;
    }
    // Pallets are checked for all planned lines before the transaction opens, so a blank one on
    // the last line also keeps the first from being written.
    for (const auto &line : plan.lines) {
        if (line.pallet.trimmed().isEmpty()) {
            Show_Message(QStringLiteral("Please specify Customer Paller number."), line.salesOrder, Msg::Critical);
            return;
        }
    }
    {
        // One transaction spans all the lines. The first failed write ends the loop, and the page
        // is cleared only after a successful commit.
        TransactionScope scope;
        for (const auto &line : plan.lines) {
            m_shell->Write_Break_Bulk_Line(line.qty, line.salesOrder, line.pallet);
            if (scope.failed())
                break;
        }
        if (!scope.commit())
            return; // the refusal was shown; the line entry stays for another try
    }
    // The entry is cleared before the reload, which then brings in the lines just written.
    m_shell->clearPage();
    m_shell->Load_Receipt_Lines();
}

// The frame was hidden in build() and stays hidden when added, taking no room in the layout until
// showFrame(true).
void ReceiptBreakBulk::placeFrame(QBoxLayout *layout) const
{
    layout->addWidget(fraSalesOrder, 1);
}

// Shown, the frame comes in front of the line page.
void ReceiptBreakBulk::showFrame(bool shown)
{
    fraSalesOrder->setVisible(shown);
    if (shown)
        fraSalesOrder->raise();
}

bool ReceiptBreakBulk::frameShown() const
{
    // isHidden() tells whether the frame itself was hidden, whereas isVisible() would also be
    // false while a parent, such as the whole screen, is not showing.
    return !fraSalesOrder->isHidden();
}

} // namespace wms

#include "moc_ReceiptBreakBulk.cpp"
