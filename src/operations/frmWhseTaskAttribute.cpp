/*
 * Splits the required quantity of one pick task into lines that each carry a quantity, lot, batch,
 * expiry and production date, then records the lines and closes the task in one transaction. A
 * line is typed and added with the button, or built up from scanned barcodes that are cut into
 * pieces by the client's field prefixes. Both ways end in Add_Pick_Line, which checks the line
 * before it enters the grid. The grid is the only store of accepted lines: totals, removal,
 * confirmation and the question on closing all read it, with row 0 as the heading and lines from
 * row 1. The client must be known before the prefixes are loaded, and the prefixes before a scan
 * can be understood.
 */
#include "operations/frmWhseTaskAttribute.h"

#include "core/ControlState.h"
#include "core/DateBoxes.h"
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
#include "core/ValueHelpers.h"
#include "pickers/GridLayout.h"
#include "pickers/MasterReads.h"
#include "pickers/ProductConfig.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace wms {

WMS_REGISTER_FORM(frmWhseTaskAttribute);

namespace {
using TypeCode::C;
using TypeCode::N;

using TypeCode::DATE;

// A line's date as the value of a "DATE" argument: Null when blank.
QVariant dateValue(const QString &text)
{
    // Reads back the short date text that Add_Pick_Line wrote to the grid. Text that is no date
    // would also give Null here, which is why Add_Pick_Line refuses it before it can reach a line.
    const QDate d = boxDate(text);
    return d.isValid() ? QVariant(d) : QVariant();
}
} // namespace

frmWhseTaskAttribute::frmWhseTaskAttribute(QWidget *parent)
    : Dialog(parent)
{
    setObjectName(QStringLiteral("frmWhseTaskAttribute"));
    setWindowTitle(QStringLiteral("Picks Attribute Maintenance"));
    txtWONo = makeLineEdit(this, QStringLiteral("txtWONo"));
    txtTaskNo = makeLineEdit(this, QStringLiteral("txtTaskNo"));
    txtActivity = makeLineEdit(this, QStringLiteral("txtActivity"));
    txtItemNo = makeLineEdit(this, QStringLiteral("txtItemNo"));
    txtReqdQty = makeLineEdit(this, QStringLiteral("txtReqdQty"));
    takeNumbersOnly(txtReqdQty);
    for (auto *b : {txtWONo, txtTaskNo, txtActivity, txtItemNo, txtReqdQty})
        makeReadOnly(b);
    // These five values have boxes of their own; the client, warehouse, location and unit have
    // none and come in through takeValues.
    m_exchange.bind(txtWONo, alternatepicks::WorksOrder)
        .bind(txtTaskNo, alternatepicks::TaskNo)
        .bind(txtActivity, alternatepicks::Activity)
        .bind(txtItemNo, alternatepicks::ItemNo)
        .bind(txtReqdQty, alternatepicks::RequiredQty);
    txtQty = makeLineEdit(this, QStringLiteral("txtQty"), 15);
    takeNumbersOnly(txtQty);
    txtLot = makeLineEdit(this, QStringLiteral("txtLot"), 30);
    txtBatch = makeLineEdit(this, QStringLiteral("txtBatch"), 30);
    txtExpiry = makeLineEdit(this, QStringLiteral("txtExpiry"), 20);
    txtProd = makeLineEdit(this, QStringLiteral("txtProd"), 20);
    takeTypedDate(txtProd); // the production date
    txtBarcode = makeLineEdit(this, QStringLiteral("txtBarcode"), 200);
    upperCaseTyping(txtBarcode);
    Grid = makeNamed<FlexGrid>(this, QStringLiteral("Grid"));
    cmdAdd = makeNamed<QPushButton>(this, QStringLiteral("cmdAdd"));
    cmdAdd->setText(QStringLiteral("Add"));
    cmdAdd->setToolTip(QStringLiteral("Add Picks Attributes"));
    cmdConfirmTask = makeNamed<QPushButton>(this, QStringLiteral("cmdConfirmTask"));
    cmdConfirmTask->setText(QStringLiteral("Confirm Picks"));
    cmdConfirmTask->setToolTip(QStringLiteral("Confirm Task/Activity"));
    // A dialog lets Return press an auto-default button. Return in the barcode box ends a scan, so
    // without this the same key could also add a line or confirm the task.
    cmdConfirmTask->setAutoDefault(false);
    cmdAdd->setAutoDefault(false);
    auto *g = new QGridLayout;
    addField(g, 0, 0, QStringLiteral("Works Order #"), txtWONo);
    auto *ta = new QHBoxLayout;
    ta->addWidget(txtTaskNo);
    ta->addWidget(txtActivity);
    g->addWidget(makeLabel(this, QStringLiteral("Task/Activity")), 0, 2);
    g->addLayout(ta, 0, 3);
    addField(g, 1, 0, QStringLiteral("Item Code"), txtItemNo);
    addField(g, 1, 1, QStringLiteral("Required"), txtReqdQty);
    addField(g, 2, 0, QStringLiteral("Quantity"), txtQty);
    addField(g, 2, 1, QStringLiteral("Lot Number"), txtLot);
    addField(g, 3, 0, QStringLiteral("Batch Number"), txtBatch);
    addField(g, 3, 1, QStringLiteral("Expiry Date"), txtExpiry);
    addField(g, 4, 0, QStringLiteral("Production Date"), txtProd);
    addField(g, 5, 0, QStringLiteral("Qualified Barcode"), txtBarcode, 2);
    auto *cmds = new QHBoxLayout;
    cmds->addStretch(1);
    cmds->addWidget(cmdAdd);
    cmds->addWidget(cmdConfirmTask);
    auto *top = new QVBoxLayout(this);
    top->addLayout(g);
    top->addWidget(Grid, 1);
    top->addLayout(cmds);

    connect(txtBarcode, &QLineEdit::returnPressed, this, [this] { scanEntered(); });
    connect(cmdAdd, &QPushButton::clicked, this, [this] { cmdAdd_Click(); });
    connect(Grid, &FlexGrid::cellDoubleClicked, this, [this] { Grid_DblClick(); });
    connect(cmdConfirmTask, &QPushButton::clicked, this, [this] { cmdConfirmTask_Click(); });
}

// The client, warehouse and location ride on the Tags of the works order,
// task and activity boxes; the unit is the quantity box's tip.
void frmWhseTaskAttribute::takeValues(const DialogValues &values)
{
    // The client has to be here before Form_Activate, which loads the barcode prefixes by it. The
    // stock check in Add_Pick_Line sends all three Tags.
    setTag(txtWONo, values.value(alternatepicks::Client));
    setTag(txtTaskNo, values.value(alternatepicks::Warehouse));
    setTag(txtActivity, values.value(alternatepicks::Location));
    txtQty->setToolTip(values.value(alternatepicks::Unit));
}

void frmWhseTaskAttribute::Form_Load()
{
    Setup_Gridbox(QStringLiteral("WHSETASLALTPICKS"), 1, Grid);
    Grid->setRows(1);
    // With the heading as the only row, nothing is fixed. Add_Pick_Line fixes row 0 once a line
    // stands below it, and Grid_DblClick frees it again when the last line goes.
    Grid->setFixedRows(0);
    setWindowTitle(Translate(QStringLiteral("Picks Attribute Maintenance")));
}

void frmWhseTaskAttribute::Form_Activate()
{
    Load_Data_Identifiers(Tag(txtWONo));
}

void frmWhseTaskAttribute::Load_Data_Identifiers(const QString &client)
{
    // Without a client nothing is read and the prefixes stay as they were.
    if (client.trimmed().isEmpty())
        return;
    auto param = [&](const char *code) {
        return Get_Client_Parameter(client, QString(), QStringLiteral("CLIENT_APP_IDENTIFIER"), QString::fromLatin1(code));
    };
    Start_Identifier = param("DATA_IDENTIFIER_START");
    End_Identifier = param("DATA_IDENTIFIER_END");
    const QString batch = param("DATA_IDENTIFIER_BATCH");
    const QString item = param("DATA_IDENTIFIER_ITEM");
    const QString qty = param("DATA_IDENTIFIER_QTY");
    const QString lot = param("DATA_IDENTIFIER_LOT");
    const QString expiry = param("DATA_IDENTIFIER_EXPIRY");
    const QString prod = param("DATA_IDENTIFIER_PRODUCTION");
    // A prefix is the field code between the two identifiers. With "(" and ")" and a batch code of
    // 10 it is "(10)", so the piece "(10)B7" puts B7 in the batch box.
    auto prefix = [this](const QString &code) { return Start_Identifier + code + End_Identifier; };
    Batch_Prefix = prefix(batch);
    Item_Prefix = prefix(item);
    Qty_Prefix = prefix(qty);
    Lot_Prefix = prefix(lot);
    Expiry_Prefix = prefix(expiry);
    Production_Prefix = prefix(prod);
}

void frmWhseTaskAttribute::scanEntered()
{
    const QString scan = txtBarcode->text().toUpper();
    txtBarcode->clear();
    Split_Scan(scan);
    Set_Focus_Safe(txtBarcode);
}

void frmWhseTaskAttribute::Split_Scan(const QString &scan)
{
    // Only a start identifier of exactly one character is counted as a separator. With a longer or
    // empty one, or fewer than two occurrences, the whole scan is parsed as a single piece.
    int n = 0;
    if (Start_Identifier.size() == 1)
        n = int(scan.count(Start_Identifier));
    if (n < 2) {
        Parse_Qualified_Barcode(scan);
        return;
    }
    QString rest = scan;
    for (int i = 0; i < n && !rest.isEmpty(); ++i) {
        // The search starts at 1 to pass over the piece's own start identifier. "(01)A1(10)B7" is
        // cut at position 6 into "(01)A1" and "(10)B7"; on the second pass nothing more is found,
        // so the remainder is the last piece.
        const int p = rest.indexOf(Start_Identifier, 1);
        const QString piece = p < 0 ? rest : rest.left(p);
        rest = p < 0 ? QString() : rest.mid(p);
        Parse_Qualified_Barcode(piece);
    }
}

void frmWhseTaskAttribute::Parse_Qualified_Barcode(const QString &piece)
{
    // The test for an empty prefix is needed because every text starts with an empty one.
    auto matches = [&](const QString &prefix) { return !prefix.isEmpty() && piece.startsWith(prefix); };
    // A prefix made of identifiers alone (no field code) matches nothing.
    auto real = [this](const QString &prefix) { return prefix != Start_Identifier + End_Identifier ? prefix : QString(); };
    // The item piece opens a line and returns before the completeness check, so values already in
    // the boxes wait for the next piece.
    if (matches(real(Item_Prefix))) {
        const QString value = piece.mid(real(Item_Prefix).size());
        if (value == txtItemNo->text()) {
            // Set before the flags are loaded, because Load_Item_Capture_Flags looks the product
            // up by Scanned_Item.
            Scanned_Item = value;
            Load_Item_Capture_Flags();
        } else {
            // A differing item code does not count as scanned.
            Scanned_Item.clear();
            Show_Message(QStringLiteral("Wrong Item!"), {}, Msg::Critical);
        }
        return;
    }
    // A field scanned before its item is not stored; Pick_Line_Complete below then asks for the
    // item code.
    if (!Scanned_Item.isEmpty()) {
        const QList<QPair<QString, QLineEdit *>> fields = {{real(Qty_Prefix), txtQty}, {real(Lot_Prefix), txtLot},
                                                            {real(Batch_Prefix), txtBatch}, {real(Expiry_Prefix), txtExpiry},
                                                            {real(Production_Prefix), txtProd}};
        bool taken = false;
        for (const auto &f : fields) {
            if (matches(f.first)) {
                // Scanning the same field again before the line is complete replaces the earlier
                // value.
                f.second->setText(piece.mid(f.first.size()));
                taken = true;
                break;
            }
        }
        if (!taken)
            Show_Message(QStringLiteral("Invalid barcode reading."), QStringLiteral("Please rescan/check barcode."), Msg::Critical);
    }
    // The line is added as soon as the last needed field is in. If only the quantity is needed,
    // the quantity piece adds it, so an optional lot has to be scanned before the quantity. The
    // item and the boxes are cleared whether or not the line was accepted, and the next line
    // starts again with its item code.
    if (Pick_Line_Complete()) {
        Add_Pick_Line();
        Scanned_Item.clear();
        clearLine();
    }
}

void frmWhseTaskAttribute::Load_Item_Capture_Flags()
{
    // The flags stay in force until another matching item is scanned. They decide when a scanned
    // line is complete; the Add button does not consult them.
    const Product_Config_Record config = Get_Product_Config(Tag(txtWONo), Scanned_Item);
    Lot_Required = config.Lot_Required;
    Batch_Required = config.Batch_Required;
    Expiry_Required = config.Expiry_Required;
    Production_Required = config.Production_Required;
}

bool frmWhseTaskAttribute::Pick_Line_Complete()
{
    if (Scanned_Item.isEmpty()) {
        Show_Message(QStringLiteral("Please scan Item Code first."), {}, Msg::Critical);
        return false;
    }
    // The quantity is needed for every item, the other fields only where the product asks for
    // them. This tests only that text is present; Add_Pick_Line judges whether it is a valid
    // number or date.
    return !txtQty->text().isEmpty() && (!Lot_Required || !txtLot->text().isEmpty())
           && (!Batch_Required || !txtBatch->text().isEmpty()) && (!Expiry_Required || !txtExpiry->text().isEmpty())
           && (!Production_Required || !txtProd->text().isEmpty());
}

bool frmWhseTaskAttribute::Add_Pick_Line()
{
    // A quantity that is no number above 0 is refused before the stock check.
    if (!numberText(txtQty->text()) || Decimal::typed(txtQty->text()) <= Decimal()) {
        refuseAt(txtQty, QStringLiteral("Error! Quantity must be a number above 0."), txtQty->text(), Msg::Critical);
        return false;
    }
    // A date box holds a date or nothing: a text that is no date is refused,
    // never sent as no date.
    for (QLineEdit *box : {txtExpiry, txtProd}) {
        if (!box->text().trimmed().isEmpty() && !boxDate(box->text()).isValid()) {
            refuseAt(box, QStringLiteral("Error! Invalid date."), box->text(), Msg::Critical);
            return false;
        }
    }
    // The stock check receives the client, item, warehouse and location along with the line's own
    // values. No answer or a negative status leaves the grid unchanged.
    const Result_Protocol answer = Result_Protocol::of(
        ExecuteSQL(Procedure_Call_Text(QStringLiteral("stock_attribute_check")).arg(Tag(txtWONo), C)
                       .arg(txtItemNo->text(), C).arg(Tag(txtTaskNo), C).arg(Tag(txtActivity), C)
                       .arg(txtQty->text(), N).arg(txtLot->text(), C).arg(txtBatch->text(), C)
                       .arg(dateArgument(txtExpiry), DATE).arg(dateArgument(txtProd), DATE)));
    if (!answer.answered)
        return false;
    if (answer.SQLstatus < 0) {
        Show_Message(answer.sqlmsg, answer.sqlmsg2, Msg::Critical);
        return false;
    }
    // The new quantity counts on top of the lines already in the grid. With 10 required and 6
    // entered, 5 more is refused (11) and 4 is accepted (10).
    if (Decimal::typed(txtReqdQty->text()) < Total_Picked_Qty() + Decimal::typed(txtQty->text())) {
        Show_Message(QStringLiteral("Total picked exceed requirement"), {}, Msg::Critical);
        return false;
    }
    // Rows counts the heading, so the old count is the index of the new row: with the heading
    // alone it is 1, and the first line goes to row 1.
    const int row = Grid->Rows();
    Grid->setRows(row + 1);
    const QLineEdit *cells[] = {txtQty, txtLot, txtBatch};
    for (int c = 0; c < 3; ++c)
        Grid->setTextMatrix(row, c, cells[c]->text());
    Grid->setTextMatrix(row, 3, shortDateText(boxDate(txtExpiry->text())));
    Grid->setTextMatrix(row, 4, shortDateText(boxDate(txtProd->text())));
    Grid->setFixedRows(1);
    return true;
}

// The exact sum of the lines (2.5 and 2.5 make 5, 0.1 and 0.2 make 0.3).
Decimal frmWhseTaskAttribute::Total_Picked_Qty() const
{
    // Starts at row 1 to leave out the heading, and gives zero when there are no lines. It is
    // summed afresh on each call, so a removed line drops out at once.
    Decimal total;
    for (int r = 1; r < Grid->Rows(); ++r)
        total += Decimal::typed(Grid->TextMatrix(r, 0));
    return total;
}

void frmWhseTaskAttribute::cmdAdd_Click()
{
    // A quantity not above 0 is passed over without a message. Unlike after a scan, the boxes keep
    // their text whether or not the line was added.
    if (Decimal::typed(txtQty->text()) > Decimal())
        Add_Pick_Line();
}

void frmWhseTaskAttribute::Grid_DblClick()
{
    // The heading cannot be removed, nor anything when no line is there.
    if (Grid->Row() < 1 || Grid->Rows() < 2)
        return;
    // The heading is released first because removing the last line leaves it as the only row; it
    // is fixed again only if a line remains.
    Grid->setFixedRows(0);
    Grid->RemoveItem(Grid->Row());
    Grid->setFixedRows(Grid->Rows() > 1 ? 1 : 0);
}

void frmWhseTaskAttribute::clearLine()
{
    for (QLineEdit *b : {txtQty, txtLot, txtBatch, txtExpiry, txtProd})
        b->clear();
}

// The lines and the close stand or fall together: a refused close keeps no
// line, so confirming again cannot record them twice.
void frmWhseTaskAttribute::cmdConfirmTask_Click()
{
    // With no lines there is nothing to record, so the dialog closes as cancelled and the task is
    // not closed from here.
    if (Grid->Rows() < 2) {
        reject();
        return;
    }
    // The lines must meet the requirement exactly. With 10 required and 8 entered the message
    // shows -2.
    const Decimal required = Decimal::typed(txtReqdQty->text());
    const Decimal total = Total_Picked_Qty();
    if (required != total) {
        Show_Message(QStringLiteral("Quantity not equal to requirement."), (total - required).toString(),
                     Msg::Critical);
        return;
    }
    Result_Protocol answer;
    bool ok = true;
    {
        TransactionScope scope;
        // Stops at the first line that fails or is answered with a negative status; the task is
        // closed only after every line has been recorded.
        for (int r = 1; ok && r < Grid->Rows(); ++r)
            ok = Run_Procedure(Procedure_Call_Text(QStringLiteral("movements_pick_alternate_update")).arg(signedOnUserId(), C)
                                   .arg(txtWONo->text(), C).arg(txtTaskNo->text(), C).arg(txtActivity->text(), C)
                                   .arg(Grid->TextMatrix(r, 0), C).arg(Grid->TextMatrix(r, 1), C)
                                   .arg(Grid->TextMatrix(r, 2), C).arg(dateValue(Grid->TextMatrix(r, 3)), DATE)
                                   .arg(dateValue(Grid->TextMatrix(r, 4)), DATE),
                               true, &answer)
                 && answer.SQLstatus >= 0;
        if (ok)
            ok = Run_Procedure(Procedure_Call_Text(QStringLiteral("close_picks_alternate")).arg(signedOnUserId(), C)
                                   .arg(txtWONo->text(), C).arg(txtTaskNo->text(), C).arg(txtActivity->text(), C),
                               true, &answer)
                 && answer.SQLstatus >= 0;
        // A negative status counts as a failure too, so it is noted before the commit. The commit
        // stands first in the condition below so that it runs even when ok is already false, and
        // its own failure also keeps the dialog open.
        if (!ok)
            TransactionScope::noteFailure();
        ok = scope.commit() && ok;
    }
    // A refusal was shown by the call itself; the lines stay for a correction.
    if (ok) {
        // Set before closing, since the lines are still in the grid and Form_QueryUnload would
        // otherwise count them as unconfirmed.
        m_confirmed = true;
        accept();
    }
}

// Lines entered and not confirmed are sent nowhere once the dialog closes.
bool frmWhseTaskAttribute::Form_QueryUnload()
{
    // The heading alone is no change to lose, so Rows must be above 1.
    return mayLoseChanges(!m_confirmed && Grid->Rows() > 1, Losing::Closed);
}

} // namespace wms

#include "moc_frmWhseTaskAttribute.cpp"
