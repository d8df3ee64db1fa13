/*
 * Dialog that books chosen pallets of stock against one material document line until the line's
 * required quantity is met. The read-only boxes hold the line's details, and these select the
 * stock that Load_Relabel_Stock lists when the form loads. Clicking a row ticks or unticks it in
 * the grid, which is the only place the selection is kept. cmdProcess_Click compares the ticked
 * total with the requirement, then posts the pallets in grid order inside one transaction. Success
 * accepts the dialog; a failure rolls on to a message and a fresh list, and an empty list rejects
 * the dialog.
 */
#include "interfaces/frmSAPRelabel.h"

#include "core/Decimal.h"
#include "core/Executor.h"
#include "core/FlexGrid.h"
#include "core/Messages.h"
#include "core/NumberBox.h"
#include "core/ScreenKit.h"
#include "core/ScreenRegistry.h"
#include "core/Session.h"
#include "core/SqlValue.h"
#include "core/Tag.h"
#include "core/TypeCodes.h"
#include "pickers/GridFill.h"
#include "pickers/GridLayout.h"

#include <QGridLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>


namespace wms {

WMS_REGISTER_FORM(frmSAPRelabel);

namespace {

using TypeCode::C;
using TypeCode::N;

// A quantity as the grid and the boxes hold it ("." as decimal point),
// exact: 0.1 and 0.2 of two pallets are 0.3, never 0.30000000000000004.
Decimal quantity(const QString &text)
{
    // Text that can't be read as a number counts as zero, so a bad cell adds nothing to the ticked
    // total and a bad required quantity stops processing as "nothing to relabel".
    return Decimal::fromPlainText(text).value_or(Decimal());
}

} // namespace

frmSAPRelabel::frmSAPRelabel(QWidget *parent)
    : Dialog(parent)
{
    setObjectName(QStringLiteral("frmSAPRelabel"));
    setWindowTitle(QStringLiteral("SAP Relabel Processing"));
    txtClient = makeLineEdit(this, QStringLiteral("txtClient"));
    txtMatDoc = makeLineEdit(this, QStringLiteral("txtMatDoc"));
    txtLineNo = makeLineEdit(this, QStringLiteral("txtLineNo"));
    takeNumbersOnly(txtLineNo);
    txtItemNo = makeLineEdit(this, QStringLiteral("txtItemNo"));
    txtReqdQty = makeLineEdit(this, QStringLiteral("txtReqdQty"));
    txtSAPMoveCode = makeLineEdit(this, QStringLiteral("txtSAPMoveCode"));
    for (QLineEdit *box : {txtClient, txtMatDoc, txtLineNo, txtItemNo, txtReqdQty, txtSAPMoveCode})
        makeReadOnly(box);
    auto *fields = new QGridLayout;
    addField(fields, 0, 0, QStringLiteral("Client"), txtClient);
    addField(fields, 0, 1, QStringLiteral("MatDoc Reference"), txtMatDoc);
    addField(fields, 0, 2, QStringLiteral("Line No"), txtLineNo);
    addField(fields, 1, 0, QStringLiteral("Item Code"), txtItemNo);
    addField(fields, 1, 1, QStringLiteral("Required Qty"), txtReqdQty);
    addField(fields, 1, 2, QStringLiteral("SAP Movement"), txtSAPMoveCode);
    Grid = makeNamed<FlexGrid>(this, QStringLiteral("Grid"));
    cmdProcess = makeButton(this, QStringLiteral("cmdProcess"), QStringLiteral("Process"));
    auto *top = new QVBoxLayout(this);
    top->addLayout(fields);
    top->addWidget(Grid, 1);
    top->addWidget(cmdProcess, 0, Qt::AlignRight);
    resize(900, 480);

    // The keys tie each box to a named dialog value. "move_type" is not among them because it has
    // no box of its own; takeValues handles it.
    m_exchange.bind(txtClient, QStringLiteral("client"))
        .bind(txtMatDoc, QStringLiteral("mat_doc"))
        .bind(txtLineNo, QStringLiteral("line_no"))
        .bind(txtItemNo, QStringLiteral("item_no"))
        .bind(txtReqdQty, QStringLiteral("reqd_qty"))
        .bind(txtSAPMoveCode, QStringLiteral("move_code"));

    connect(Grid, &FlexGrid::cellClicked, this, [this](int row, int) { Grid_Click(row); });
    connect(cmdProcess, &QPushButton::clicked, this, [this] { cmdProcess_Click(); });
}

void frmSAPRelabel::takeValues(const DialogValues &values)
{
    // The move type travels as the tag of the movement code box, and Load_Relabel_Stock passes it
    // to the procedure from there. It must therefore be set before Form_Load runs.
    setTag(txtSAPMoveCode, values.value(QStringLiteral("move_type")));
}

void frmSAPRelabel::Form_Load()
{
    Setup_Gridbox(QStringLiteral("SAPRELABEL"), 0, Grid);
    // Read once when the dialog opens: a message box closing must not
    // reload the list and lose the ticks.
    Load_Relabel_Stock();
}

void frmSAPRelabel::Load_Relabel_Stock()
{
    // Cuts the grid back to its heading row, so a reload replaces the old pallets and their ticks
    // instead of adding to them.
    Grid->setRows(1);
    const auto rows = ExecuteSQL(Procedure_Call_Text(QStringLiteral("sap_relabel_stock_get"))
                                     .arg(txtClient->text(), C)
                                     .arg(txtItemNo->text(), C)
                                     .arg(txtSAPMoveCode->text(), C)
                                     .arg(Tag(txtSAPMoveCode), C)
                                     .arg(txtMatDoc->text(), C)
                                     .arg(txtLineNo->text(), C));
    const Result_Protocol answer = Result_Protocol::of(rows);
    // On an error answer the grid stays at its heading row and the dialog remains open;
    // cmdProcess_Click then returns at once because there is no pallet row.
    if (answer.answered && answer.SQLstatus != 0) {
        Show_Message(answer.sqlmsg, {}, Msg::Critical);
        return;
    }
    if (rows) {
        for (int r = 0; r < rows->rowCount(); ++r) {
            const auto cell = [&](QStringView column) { return rows->text(r, column); };
            // Only the unbooked part of a pallet is offered: 100 available with 30 booked shows
            // 70.
            const Decimal available = Decimal::value(rows->value(r, u"qty_avail")) - Decimal::value(rows->value(r, u"qty_booked"));
            // The column order matters to the other methods: column 0 is the record number sent
            // when processing, column 1 the Y/N tick, which starts as N, and column 5 the quantity
            // that is summed and drawn from.
            Grid->AddItem(QStringList{cell(u"Rec_Num"), QStringLiteral("N"), cell(u"Pallet"), cell(u"Location"),
                                      cell(u"UOM"), available.toString(), cell(u"Grade"), cell(u"Lot_No"),
                                      cell(u"Batch_No"), cell(u"expiry_date"), cell(u"Prod_Date"), cell(u"Item_Size"),
                                      cell(u"Item_Color"), cell(u"Item_Class")}
                              .join(u'\t'));
        }
    }
    Grid->setFixedRows(Grid->Rows() > 1 ? 1 : 0);
    if (Grid->Rows() < 2) {
        Show_Message(QStringLiteral("No available stock of required grade"), {}, Msg::Information);
        reject();
    }
}

void frmSAPRelabel::Grid_Click(int row)
{
    // Row 0 is the heading and must not be given a tick.
    if (Grid->Rows() < 2 || row < 1)
        return;
    m_highlighted = Highlight_Grid_Row(m_highlighted, Grid);
    Grid->setTextMatrix(row, 1, Grid->TextMatrix(row, 1) == u"Y" ? QStringLiteral("N") : QStringLiteral("Y"));
}

Decimal frmSAPRelabel::Get_Selected_Qty() const
{
    Decimal sum;
    for (int r = 1; r < Grid->Rows(); ++r)
        if (Grid->TextMatrix(r, 1) == u"Y")
            sum += quantity(Grid->TextMatrix(r, 5));
    return sum;
}

void frmSAPRelabel::cmdProcess_Click()
{
    if (Grid->Rows() < 2)
        return;
    const Decimal required = quantity(txtReqdQty->text());
    if (required <= Decimal()) {
        Show_Message(QStringLiteral("Nothing to relabel: the line requires no quantity."), {}, Msg::Information);
        return;
    }
    // Ticking more than is needed is allowed; only a shortfall is turned away, before any booking
    // is made.
    if (required > Get_Selected_Qty()) {
        Show_Message(QStringLiteral("Total quantity of selected pallet not adequate to meet requirement"), {},
                     Msg::Information);
        return;
    }
    // All or nothing: the pallets' bookings stand or fall together.
    Result_Protocol last;
    bool refused = false;
    bool committed = false;
    {
        TransactionScope scope;
        Decimal remaining = required;
        // Stops as soon as the requirement is covered, so ticked pallets further down may stay
        // unbooked.
        for (int r = 1; r < Grid->Rows() && remaining > Decimal(); ++r) {
            if (Grid->TextMatrix(r, 1) != u"Y")
                continue;
            const Decimal available = quantity(Grid->TextMatrix(r, 5));
            // The last pallet may be taken in part. With 50 required and ticked pallets of 30 and
            // 40, the first gives 30, leaving 20, and the second gives 20 of its 40.
            const Decimal qty = remaining > available ? available : remaining;
            last = Result_Protocol::of(ExecuteSQL(Procedure_Call_Text(QStringLiteral("sap_matdoc_relabel_process"))
                                                      .arg(txtClient->text(), C)
                                                      .arg(txtMatDoc->text(), C)
                                                      .arg(txtLineNo->text(), N)
                                                      .arg(Grid->TextMatrix(r, 0), N)
                                                      .arg(qty.toVariant(), N)
                                                      .arg(signedOnUserId(), C)));
            if (!last.done()) {
                refused = true;
                TransactionScope::noteFailure();
                break;
            }
            remaining -= qty;
        }
        // The commit has to happen before the block closes and ends the scope. After a refusal it
        // isn't attempted at all.
        committed = !refused && scope.commit();
    }
    if (!committed) {
        // The procedure's own message is shown only when it answered with a refusal. With no
        // answer, or when the commit itself failed after good answers, the general text is used.
        if (last.answered && !last.done())
            Show_Message(last.sqlmsg, last.sqlmsg2, Msg::Critical);
        else
            Show_Message(QStringLiteral("The relabelling could not be saved; nothing was relabelled."), {}, Msg::Critical);
        // Reads the stock again so that the next attempt starts from current quantities; the user
        // has to tick the pallets anew.
        Load_Relabel_Stock();
        return;
    }
    Show_Message(last.sqlmsg, last.sqlmsg2, Msg::Information);
    accept();
}

} // namespace wms

#include "moc_frmSAPRelabel.cpp"
