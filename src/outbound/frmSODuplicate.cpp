// The sales order duplication dialog and its order-line table.
#include "outbound/frmSODuplicate.h"

#include "core/ControlEvents.h"
#include "core/Decimal.h"
#include "core/Executor.h"
#include "core/FieldLabels.h"
#include "core/FlexGrid.h"
#include "core/Messages.h"
#include "core/NumberBox.h"
#include "core/ScreenKit.h"
#include "core/ScreenRegistry.h"
#include "core/Session.h"
#include "core/SqlValue.h"
#include "core/TypeCodes.h"
#include "core/ValueHelpers.h"
#include "output/DocumentPrint.h"
#include "pickers/GridFill.h"
#include "pickers/GridLayout.h"
#include "pickers/MasterCombos.h"
#include "pickers/ProductConfig.h"
#include "pickers/WholeLooseQuantity.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTableView>
#include <QVBoxLayout>

namespace wms {

// Turns one source order into many by working through a customer grid whose cells are the dialog's
// state: column 0 holds the multiplier, 1 the customer, 2 the new order's number, 3 its type and 4
// its status. Choosing a group fills the rows, Create gives rows their orders, and Release works
// on rows that have one, so each step decides by what the earlier ones left in the cells. A click
// on a row with an order loads its lines into the table model, which also keeps the key they were
// read under. The quantity boxes follow the table's current line, and an update is sent to the
// database and that line read back.
WMS_REGISTER_FORM(frmSODuplicate);

using namespace TypeCode;

namespace {

// Both texts are written into the status cell and compared with it on the next Release, so they
// steer the code as well as being shown: a cell reading Released/Pick Generated has neither step
// run again.
const QString kReleased = QStringLiteral("Released");
const QString kPickGenerated = QStringLiteral("Pick Generated");

// A multiplier as typed, exact: it goes to the copy as it stands.
Decimal multiplierOf(const QString &text)
{
    // The grid cells and the multiplier box are both read through here, so the click, Create and
    // Release judge a row by the same number.
    return Decimal::typed(text);
}

} // namespace

dgSODetailClass::dgSODetailClass(QObject *parent)
    : QAbstractTableModel(parent)
{
}

void dgSODetailClass::Add(const Line &line)
{
    // The new row goes at the end, so first and last are both the present size: with 3 lines held,
    // row 3 is announced. The announcement has to come before the list grows, because the views
    // rely on the old count until endInsertRows.
    beginInsertRows({}, m_rows.size(), m_rows.size());
    m_rows << line;
    endInsertRows();
}

void dgSODetailClass::Replace(int row, const Line &line)
{
    // A table without a current row gives row -1, which is ignored here like a row past the end.
    if (row < 0 || row >= m_rows.size())
        return;
    m_rows[row] = line;
    // The whole row is announced, since a new loose or whole quantity changes the line's quantity
    // too. The number of rows stays the same, so the view keeps its current row.
    emit dataChanged(index(row, 0), index(row, ColumnCount - 1));
}

// The pointer leads into m_rows itself, so it is good only until the list changes; callers fetch
// it anew rather than keep it. Null stands for a row outside the table, which includes the -1 of a
// view with no current row.
const dgSODetailClass::Line *dgSODetailClass::line(int row) const
{
    return row >= 0 && row < m_rows.size() ? &m_rows.at(row) : nullptr;
}

// Taken from the same text the table shows, because the procedures receive the line number as a
// character argument.
QString dgSODetailClass::Line_No(int row) const
{
    return cell(row, LINE_NO);
}

// The one place where a line becomes text: data() shows it and Line_No() sends it. A new column
// needs its case here, its place in the enum and its title in headerData.
QString dgSODetailClass::cell(int row, int column) const
{
    const Line *l = line(row);
    if (!l)
        return {};
    switch (column) {
    case LINE_NO: return QString::number(l->lineNo);
    case ITEM_NO: return l->itemNo;
    // A line without a whole unit has no whole quantity to show.
    case WHOLE_QTY: return l->wholeUom.isEmpty() ? QString() : l->whole.shown();
    case WHOLE_UOM: return l->wholeUom;
    case QTY: return l->loose.shown();
    case UOM: return l->looseUom;
    // The unit is appended only when there is one, so 29 with the unit PCS shows as "29 PCS" and
    // without a unit as "29".
    case LINE_QTY: return l->lineQty.shown() + (l->lineUom.isEmpty() ? QString() : u' ' + l->lineUom);
    case ITEM_DESCRIPTION: return l->description;
    default: return {};
    }
}

void dgSODetailClass::ClearRecords()
{
    if (m_rows.isEmpty())
        return;
    // A reset also makes the view drop its current row, and the selection model does so without a
    // signal. Whoever clears the lines must therefore bring the quantity boxes up to date itself,
    // as showOrderLines does.
    beginResetModel();
    m_rows.clear();
    endResetModel();
}

int dgSODetailClass::rowCount(const QModelIndex &parent) const
{
    // The table is flat: a valid parent is a cell, and a cell has no rows beneath it.
    return parent.isValid() ? 0 : m_rows.size();
}

int dgSODetailClass::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant dgSODetailClass::data(const QModelIndex &index, int role) const
{
    // The three quantities are aligned to the right so that their digits line up; the other
    // columns keep the view's default alignment.
    if (role == Qt::TextAlignmentRole)
        return index.column() == WHOLE_QTY || index.column() == QTY || index.column() == LINE_QTY
                   ? QVariant(Qt::AlignRight | Qt::AlignVCenter)
                   : QVariant();
    if (role != Qt::DisplayRole)
        return {};
    return cell(index.row(), index.column());
}

QVariant dgSODetailClass::headerData(int section, Qt::Orientation orientation, int role) const
{
    // The titles are looked up by section number, so their order must follow the Column enum. Row
    // headings and the other roles go to the base class.
    static const QStringList titles{QStringLiteral("LINE_NO"),   QStringLiteral("ITEM_NO"),
                                    QStringLiteral("WHOLE_QTY"), QStringLiteral("WHOLE_UOM"),
                                    QStringLiteral("QTY"),       QStringLiteral("UOM"),
                                    QStringLiteral("LINE_QTY"),  QStringLiteral("ITEM_DESCRIPTION")};
    if (role != Qt::DisplayRole || orientation != Qt::Horizontal || section < 0 || section >= titles.size())
        return QAbstractTableModel::headerData(section, orientation, role);
    return titles.at(section);
}

frmSODuplicate::frmSODuplicate(QWidget *parent)
    : Dialog(parent)
{
    setObjectName(QStringLiteral("frmSODuplicate"));
    setWindowTitle(QStringLiteral("Sales Order Duplication"));
    setLogsAccess(true);
    txtClient = makeLineEdit(this, QStringLiteral("txtClient"));
    txtCustomer = makeLineEdit(this, QStringLiteral("txtCustomer"));
    txtOrderNo = makeLineEdit(this, QStringLiteral("txtOrderNo"));
    for (QLineEdit *key : {txtClient, txtCustomer, txtOrderNo})
        makeReadOnly(key);
    txtMultiplier = makeLineEdit(this, QStringLiteral("txtMultiplier"), 10);
    takeNumbersOnly(txtMultiplier);
    txtMultiplier->setText(QStringLiteral("1"));
    cboCustomerGroup = makeCombo(this, QStringLiteral("cboCustomerGroup"), false);
    fraDuplicate = makeFrame(this, QStringLiteral("fraDuplicate"), QStringLiteral("Select Customers to Duplicate Order To"));
    grdCustomer = makeNamed<FlexGrid>(fraDuplicate, QStringLiteral("grdCustomer"));
    dgSODetail = makeNamed<QTableView>(fraDuplicate, QStringLiteral("dgSODetail"));
    m_lines = new dgSODetailClass(this);
    // The view gets its selection model with this call, so the connection to currentRowChanged
    // further down has to come after it.
    dgSODetail->setModel(m_lines);
    dgSODetail->setEditTriggers(QAbstractItemView::NoEditTriggers);
    dgSODetail->setSelectionBehavior(QAbstractItemView::SelectRows);
    dgSODetail->setSelectionMode(QAbstractItemView::SingleSelection);
    txtWholeQty = makeLineEdit(fraDuplicate, QStringLiteral("txtWholeQty"), 0, QStringLiteral("Quantity (whole)"));
    cboWholeUOM = makeCombo(fraDuplicate, QStringLiteral("cboWholeUOM"), false);
    txtLooseQty = makeLineEdit(fraDuplicate, QStringLiteral("txtLooseQty"), 0, QStringLiteral("Quantity (loose)"));
    cboLooseUOM = makeCombo(fraDuplicate, QStringLiteral("cboLooseUOM"), false);
    // A line keeps its units here: only its quantities change.
    for (QComboBox *unit : {cboWholeUOM, cboLooseUOM})
        unit->setEnabled(false);
    txtLineQty = makeLineEdit(fraDuplicate, QStringLiteral("txtLineQty"));
    txtLineQty->setToolTip(QStringLiteral("The line's quantity: the whole quantity in its unit and the loose quantity"));
    // Client and item are handed over as functions, not as values: the order and the current line
    // change while the dialog is open, and each call reads them as they stand then.
    m_quantity = new WholeLooseQuantity({txtWholeQty, cboWholeUOM, txtLooseQty, cboLooseUOM, txtLineQty},
                                        [this] { return m_lines->Client; },
                                        [this] {
                                            const auto *l = m_lines->line(dgSODetail->currentIndex().row());
                                            return l ? l->itemNo : QString();
                                        },
                                        this);
    cmdUpdateQty = makeButton(fraDuplicate, QStringLiteral("cmdUpdateQty"), QStringLiteral("Update Qty"),
                              QStringLiteral("Change the chosen line's whole and loose quantity"));
    dgSODetail->horizontalHeader()->setStretchLastSection(true);
    lblDetailCaption = makeLabel(fraDuplicate, QString(), QStringLiteral("lblDetailCaption"));
    lblDuplicationNote = makeLabel(fraDuplicate, QString(), QStringLiteral("lblDuplicationNote"));
    lblDuplicationNote->setWordWrap(true);
    cmdCreateDupOrder = makeButton(fraDuplicate, QStringLiteral("cmdCreateDupOrder"), QStringLiteral("Create"));
    cmdReleaseDupOrder = makeButton(fraDuplicate, QStringLiteral("cmdReleaseDupOrder"), QStringLiteral("Release"));
    cmdOK = makeButton(this, QStringLiteral("cmdOK"), QStringLiteral("Done"));

    auto *g = new QGridLayout;
    addField(g, 0, 0, QStringLiteral("Client"), txtClient);
    addField(g, 0, 1, QStringLiteral("Source Customer"), txtCustomer);
    addField(g, 1, 0, QStringLiteral("Source Sales Order"), txtOrderNo);
    addField(g, 1, 1, QStringLiteral("Multiplier"), txtMultiplier);
    addField(g, 2, 0, QStringLiteral("Customer Group"), cboCustomerGroup);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(cmdCreateDupOrder);
    buttons->addWidget(cmdReleaseDupOrder);
    buttons->addStretch(1);
    auto *inner = new QVBoxLayout(fraDuplicate);
    inner->addWidget(grdCustomer, 2);
    inner->addWidget(lblDetailCaption);
    inner->addWidget(dgSODetail, 1);
    auto *quantities = new QGridLayout;
    addField(quantities, 0, 0, QStringLiteral("Quantity (whole)"), txtWholeQty);
    addField(quantities, 0, 1, QStringLiteral("Whole UOM"), cboWholeUOM);
    addField(quantities, 1, 0, QStringLiteral("Quantity (loose)"), txtLooseQty);
    addField(quantities, 1, 1, QStringLiteral("Loose UOM"), cboLooseUOM);
    addField(quantities, 0, 2, QStringLiteral("Line Quantity"), txtLineQty);
    quantities->addWidget(cmdUpdateQty, 1, 5);
    inner->addLayout(quantities);
    inner->addLayout(buttons);
    inner->addWidget(lblDuplicationNote);
    auto *bottom = new QHBoxLayout;
    bottom->addStretch(1);
    bottom->addWidget(cmdOK);
    auto *v = new QVBoxLayout(this);
    v->addLayout(g);
    v->addWidget(fraDuplicate, 1);
    v->addLayout(bottom);

    // The activated signal comes only from a choice by the user, so filling the group list in
    // Form_Activate does not load customers by itself.
    connect(cboCustomerGroup, &QComboBox::activated, this,
            [this] { Load_Group_Customers(txtClient->text(), txtCustomer->text(), cboCustomerGroup->currentText()); });
    connect(grdCustomer, &FlexGrid::cellClicked, this, [this] { grdCustomer_Click(); });
    connect(cmdCreateDupOrder, &QPushButton::clicked, this, [this] { cmdCreateDupOrder_Click(); });
    connect(cmdReleaseDupOrder, &QPushButton::clicked, this, [this] { cmdReleaseDupOrder_Click(); });
    connect(cmdOK, &QPushButton::clicked, this, [this] { accept(); });
    connect(cmdUpdateQty, &QPushButton::clicked, this, [this] { cmdUpdateQty_Click(); });
    connect(dgSODetail->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this] { showLineQuantities(); });
    // No line is chosen yet, so this first call empties and disables the quantity boxes and the
    // update button. It needs the boxes, the button and m_quantity to exist already.
    showLineQuantities();
    onFocusOut(txtMultiplier, [this] { txtMultiplier_Validate(); });
}

void frmSODuplicate::Form_Load()
{
    Setup_Gridbox(QStringLiteral("SODUPLICATE"), 3, grdCustomer);
    lblDuplicationNote->setText(Translate(QStringLiteral("The feature enable user to copy the details of the ")
                                          + QStringLiteral("displayed sales order to the selected customers listed  ")
                                          + QStringLiteral("in the grid. Subsequent amendment made to the original source ")
                                          + QStringLiteral("order will NOT be be reflected in the duplicated orders.")));
}

// The groups belong to a client, so they are read on the first activation that finds one preset.
// An activation without a client leaves the flag unset, and a later one can still load them; after
// that, coming back from a message box reads nothing again.
void frmSODuplicate::Form_Activate()
{
    if (m_groupsLoaded || txtClient->text().trimmed().isEmpty())
        return;
    Load_Customer_Group_Combo(cboCustomerGroup, txtClient->text());
    m_groupsLoaded = true;
}

bool frmSODuplicate::txtMultiplier_Validate()
{
    // Read as the workstation writes numbers, as the multiplier is sent.
    const bool ok = Has_Text(txtMultiplier->text()) && Decimal::fromTyped(txtMultiplier->text()).has_value();
    if (!ok)
        Show_Message(QStringLiteral("Value must be numeric!"), QString(), Msg::Critical);
    return ok;
}

// Rebuilds the grid from the heading row down, so the rows of the group shown before go, along
// with the order numbers in them. Each new row starts with the multiplier now in the box, and
// columns 2 to 4 stay empty until Create fills them; the name and address follow from column 5.
void frmSODuplicate::Load_Group_Customers(const QString &client, const QString &sourceCustomer, const QString &group)
{
    grdCustomer->setRows(1);
    Procedure_Call_Text call(QStringLiteral("get_group_customer"));
    call.arg(client, C).arg(sourceCustomer, C);
    // Without a group the argument is left out altogether instead of being sent blank.
    if (!group.trimmed().isEmpty())
        call.arg(group, C);
    const auto rows = ExecuteSQL(call);
    if (rows)
        for (int r = 0; r < rows->rowCount(); ++r)
            grdCustomer->AddItem(QStringList{txtMultiplier->text(), rows->text(r, u"Customer"), QString(), QString(),
                                             QString(), rows->text(r, u"customer_name"), rows->text(r, u"Street"),
                                             rows->text(r, u"Building"),
                                             rows->text(r, u"Country") + QStringLiteral("  ") + rows->text(r, u"post_code")}
                                     .join(u'\t'));
    // The heading row is fixed only while customer rows stand below it. Create keeps to the same
    // rule when it removes the last of them.
    grdCustomer->setFixedRows(grdCustomer->Rows() > 1 ? 1 : 0);
    // Row 0 is the heading, so 0 here means that no customer row is marked as the one shown; a
    // number kept from the former rows would point at another customer.
    Shown_Row = 0;
}

// A click has two meanings. On a row with an order it shows that order's lines; on a row without
// one it gives the row the multiplier from the box. The order is tested first, so the multiplier
// of a row whose lines are already copied is not changed by a click.
void frmSODuplicate::grdCustomer_Click()
{
    const int row = grdCustomer->Row();
    if (row < 1 || row >= grdCustomer->Rows())
        return;
    if (!grdCustomer->TextMatrix(row, 2).trimmed().isEmpty()) {
        showOrderLines(row);
        return;
    }
    const QString cell = grdCustomer->TextMatrix(row, 0);
    // Equal numbers leave the row as it is, its weight included. With 3 in the box a row holding 1
    // becomes 3 and bold; with 0 in the box it becomes 0 and plain, and Create will then drop it.
    if (!cell.isEmpty() && multiplierOf(cell) == multiplierOf(txtMultiplier->text()))
        return;
    grdCustomer->setTextMatrix(row, 0, txtMultiplier->text());
    Set_Grid_Row_Bold(grdCustomer, row, multiplierOf(txtMultiplier->text()) > Decimal());
}

void frmSODuplicate::showOrderLines(int row)
{
    const QString order = grdCustomer->TextMatrix(row, 2).trimmed();
    // The table's window title serves as the memory of which order is loaded, so another click on
    // the same row reads nothing and keeps the line chosen in the table.
    if (dgSODetail->windowTitle() == order)
        return;
    dgSODetail->setWindowTitle(order);
    lblDetailCaption->setText(order);
    m_lines->ClearRecords();
    // The units are kept by item number alone, so they must not outlive the order they were read
    // for.
    m_looseUnits.clear();
    const QString customer = grdCustomer->TextMatrix(row, 1);
    // The key must be in the model before the lines are read: readOrderLines takes client,
    // customer and order from there, and readLine the client.
    m_lines->Client = txtClient->text();
    m_lines->Customer = customer;
    m_lines->Order_No = order;
    const auto rows = readOrderLines(QString());
    if (rows)
        for (int r = 0; r < rows->rowCount(); ++r)
            m_lines->Add(readLine(*rows, r));
    dgSODetail->setColumnWidth(dgSODetailClass::ITEM_DESCRIPTION, FlexGrid::twipsToPixels(8000));
    if (m_lines->rowCount() > 0)
        dgSODetail->setCurrentIndex(m_lines->index(0, dgSODetailClass::QTY));
    // Called even though setting the current row may already have done it: an order without lines
    // sets no row, and the boxes would go on showing a line of the order before.
    showLineQuantities();
    // The former row is made plain before the new one is made bold, so that a row which is both
    // ends up bold. The range check covers a grid that has become shorter since.
    if (Shown_Row > 0 && Shown_Row < grdCustomer->Rows())
        Set_Grid_Row_Bold(grdCustomer, Shown_Row, false);
    Shown_Row = row;
    Set_Grid_Row_Bold(grdCustomer, row, true);
}

// The key comes from the model and not from the customer grid, so reading a line again after an
// update concerns the order shown in the table, whichever grid row is current.
std::optional<ResultSet> frmSODuplicate::readOrderLines(const QString &lineNo) const
{
    return ExecuteSQL(Procedure_Call_Text(QStringLiteral("get_sales_details"))
                          .arg(m_lines->Client, C)
                          .arg(m_lines->Customer, C)
                          .arg(m_lines->Order_No, C)
                          .arg(lineNo, C)
                          .arg(QStringLiteral("SOENT01"), C));
}

dgSODetailClass::Line frmSODuplicate::readLine(const ResultSet &rows, int r)
{
    dgSODetailClass::Line line;
    line.lineNo = rows.text(r, u"Line_No").toInt();
    line.itemNo = rows.text(r, u"Item_No");
    line.description = rows.text(r, u"Description");
    // Both parts of the line, each in its own unit: a line of whole units
    // alone is loose in the item's loose unit, as its update counts it.
    line.wholeUom = rows.text(r, u"whole_uom").trimmed();
    line.whole = Decimal::value(rows.value(r, u"whole"));
    // Lines often repeat an item, so its unit is looked up once: 20 lines of 3 items make 3
    // lookups, not 20.
    auto unit = m_looseUnits.find(line.itemNo);
    if (unit == m_looseUnits.end())
        unit = m_looseUnits.insert(line.itemNo, Get_Whole_Loose_UOM(m_lines->Client, line.itemNo));
    line.lineUom = unit.value();
    line.looseUom = rows.text(r, u"input_uom").trimmed();
    if (line.looseUom.isEmpty())
        line.looseUom = line.lineUom;
    line.loose = Decimal::value(rows.value(r, u"input_qty"));
    // Whole, loose and line quantity are three separate values of the answer; nothing is added up
    // here, so the table shows the total as the database holds it.
    line.lineQty = Decimal::value(rows.value(r, u"qty_ordered"));
    return line;
}

void frmSODuplicate::showLineQuantities()
{
    const dgSODetailClass::Line *line = m_lines->line(dgSODetail->currentIndex().row());
    // The signals of the boxes are held back while they are filled, so nothing reacts to a
    // half-filled set, such as a new whole quantity beside the old loose one. The line's quantity
    // is therefore refreshed explicitly at the end.
    const QSignalBlocker whole(txtWholeQty), loose(txtLooseQty), wholeUnit(cboWholeUOM), looseUnit(cboLooseUOM);
    for (QComboBox *unit : {cboWholeUOM, cboLooseUOM})
        unit->clear();
    txtWholeQty->setText(line && !line->wholeUom.isEmpty() ? line->whole.shown() : QString());
    txtLooseQty->setText(line ? line->loose.shown() : QString());
    if (line) {
        cboWholeUOM->addItem(line->wholeUom);
        cboLooseUOM->addItem(line->looseUom);
    }
    // A whole quantity is typed only where the line has a whole unit.
    txtWholeQty->setEnabled(line && !line->wholeUom.isEmpty());
    txtLooseQty->setEnabled(line != nullptr);
    cmdUpdateQty->setEnabled(line != nullptr);
    m_quantity->refresh();
}

// Sends the typed quantities of the current line, then reads that line back and shows it, so the
// table and the boxes end with the database's values and not with the typed ones.
void frmSODuplicate::cmdUpdateQty_Click()
{
    const int row = dgSODetail->currentIndex().row();
    const dgSODetailClass::Line *line = m_lines->line(row);
    if (!line)
        return;
    // The line's quantity is worked out (and a text that is no number said)
    // before anything is sent.
    if (!m_quantity->lineQuantity())
        return;
    const Decimal loose = Decimal::typed(txtLooseQty->text());
    const Decimal whole = Decimal::typed(txtWholeQty->text());
    const bool hasWholeUnit = !line->wholeUom.isEmpty();
    // Unchanged quantities send nothing. Without a whole unit the whole box is empty and disabled,
    // so its text is left out of the comparison.
    if (loose == line->loose && (!hasWholeUnit || whole == line->whole))
        return;
    Procedure_Call_Text call(QStringLiteral("sales_details_line_update"));
    call.arg(m_lines->Client, C)
        .arg(m_lines->Customer, C)
        .arg(m_lines->Order_No, C)
        .arg(m_lines->Line_No(row), C)
        .arg(loose.toVariant(), N)
        .arg(signedOnUserId(), C);
    // The whole quantity goes with the loose one, so that the two are
    // written together; a line without a whole unit sends its loose one alone.
    if (hasWholeUnit)
        call.arg(whole.toVariant(), N);
    // A change the server refuses is shown; the line then shows what it holds.
    Run_Procedure(call, true);
    // Only the changed line is read again, which keeps the rest of the table and its current row
    // in place. Replace overwrites the very line the pointer above leads to, so that pointer's old
    // values are gone afterwards.
    const auto rows = readOrderLines(m_lines->Line_No(row));
    if (rows && rows->rowCount() > 0)
        m_lines->Replace(row, readLine(*rows, 0));
    showLineQuantities();
}

// Two calls make one order: the first creates it and answers its number, the second copies the
// source lines into that number times the row's multiplier. The grid row is touched only at the
// very end.
bool frmSODuplicate::createRowOrder(int row)
{
    const Decimal multiplier = multiplierOf(grdCustomer->TextMatrix(row, 0));
    const QString customer = grdCustomer->TextMatrix(row, 1);
    // Opened before the first call, so that the new order can still be undone when copying its
    // lines fails.
    TransactionScope scope;
    const Result_Protocol order = Result_Protocol::of(ExecuteSQL(Procedure_Call_Text(QStringLiteral("duplicate_sales_order"))
                                                                     .arg(txtClient->text(), C)
                                                                     .arg(txtCustomer->text(), C)
                                                                     .arg(txtOrderNo->text(), C)
                                                                     .arg(customer, C)
                                                                     .arg(signedOnUserId(), C)));
    if (!order.done()) {
        scope.rollback();
        // Three outcomes are told apart: a failed call has had its message, an answered refusal is
        // shown in the server's words, and no answer at all gets the fixed text.
        if (!order.failed) // (a failed call was said by ExecuteSQL)
            titledBox(order.answered ? order.sqlmsg : QStringLiteral("Sales order not created."), Msg::Critical);
        return false;
    }
    const QString orderNo = order.text(u"Order_No");
    const Result_Protocol copy = Result_Protocol::of(ExecuteSQL(Procedure_Call_Text(QStringLiteral("copy_so_detail2"))
                                                                    .arg(txtClient->text(), C)
                                                                    .arg(txtCustomer->text(), C)
                                                                    .arg(txtOrderNo->text(), C)
                                                                    .arg(customer, C)
                                                                    .arg(orderNo, C)
                                                                    .arg(signedOnUserId(), C)
                                                                    .arg(multiplier.toVariant(), N)
                                                                    .arg(QStringLiteral("Y"), C)));
    // An order whose lines were not copied is not kept: the row stays without
    // an order, for a later Create.
    if (!copy.done() || !scope.commit()) {
        // The commit is tried only after a completed copy, so a refused copy comes straight here,
        // and so does a commit that did not succeed.
        scope.rollback();
        if (!copy.failed) // (a failed call was said by ExecuteSQL)
            Show_Message(copy.answered ? copy.sqlmsg : QStringLiteral("Sales order lines not copied."), copy.sqlmsg2,
                         Msg::Critical);
        return false;
    }
    // Written only after the commit, because a number in column 2 is what makes the click show
    // lines, Create pass the row over and Release take it up.
    grdCustomer->setTextMatrix(row, 2, orderNo);
    grdCustomer->setTextMatrix(row, 3, order.text(u"ORDER_TYPE"));
    grdCustomer->setTextMatrix(row, 4, order.text(u"Order_Status"));
    return true;
}

void frmSODuplicate::cmdCreateDupOrder_Click()
{
    if (grdCustomer->Rows() <= 1) {
        titledBox(QStringLiteral("No customers have been selected!"), Msg::Critical);
        return;
    }
    const QString question = QStringLiteral("Are you sure you want to create the duplicate sales orders now?\r\n")
                             + QStringLiteral("(Process cannot be interrupted until ALL duplicate orders are created)");
    // The second button, No, is the default, so pressing Enter at once creates nothing. No and
    // Cancel both leave the grid as it was.
    if (Messages().showBox(Msg::YesNoCancel | Msg::Question | Msg::DefaultButton2,
                           QStringLiteral("Duplicate Multiple Sales Orders"), question)
        != Msg::Yes)
        return;
    int created = 0;
    for (int r = 1; r < grdCustomer->Rows(); ++r) {
        // A row that already has an order is passed over, so pressing Create again only tries the
        // rows still without one. A refused row does not stop the loop. With multipliers 2, 0 and
        // 1, the first and third rows get orders, and the second is removed below.
        if (multiplierOf(grdCustomer->TextMatrix(r, 0)) > Decimal() && grdCustomer->TextMatrix(r, 2).trimmed().isEmpty()
            && createRowOrder(r))
            ++created;
    }
    // Rows left out (multiplier 0 or less, no order) go; every row with an
    // order stays, whenever it got it.
    for (int r = grdCustomer->Rows() - 1; r >= 1; --r) {
        // The loop runs from the bottom because removing a row moves those below it up by one:
        // going down, the row after a removed one would be skipped.
        if (multiplierOf(grdCustomer->TextMatrix(r, 0)) <= Decimal() && grdCustomer->TextMatrix(r, 2).trimmed().isEmpty()) {
            // Two rows left means the heading and the row about to go, so the heading is released
            // first; it must not stay fixed with nothing below it.
            if (grdCustomer->Rows() == 2)
                grdCustomer->setFixedRows(0);
            grdCustomer->RemoveItem(r);
        }
    }
    // Bold marked the multipliers set by clicks. Once orders exist it marks the row whose lines
    // are shown, so the old marks are cleared; when nothing was created they stay.
    if (created > 0)
        for (int r = 1; r < grdCustomer->Rows(); ++r)
            Set_Grid_Row_Bold(grdCustomer, r, false);
    // Removals may have shifted the rows, so the remembered number no longer names a certain
    // customer.
    Shown_Row = 0;
}

void frmSODuplicate::cmdReleaseDupOrder_Click()
{
    // Asked once, before the loop, and the answer holds for all rows. No still releases the
    // orders, and a later press can add the picks.
    const bool picks = askBox(QStringLiteral("Generate Pick Tasks at the same time?"), Msg::YesNo) == Msg::Yes;
    for (int r = 1; r < grdCustomer->Rows(); ++r) {
        const QString order = grdCustomer->TextMatrix(r, 2).trimmed();
        if (multiplierOf(grdCustomer->TextMatrix(r, 0)) <= Decimal() || order.isEmpty())
            continue;
        const QString customer = grdCustomer->TextMatrix(r, 1);
        // The status cell holds the release part and, after a slash, the pick part. "Released"
        // alone gives an empty pick part, since value() answers an empty text for a missing place.
        const QStringList parts = grdCustomer->TextMatrix(r, 4).split(u'/');
        QString releasePart = parts.value(0);
        const QString pickPart = parts.value(1);
        // An order released earlier skips this call but can still go on to its picks.
        if (releasePart != kReleased) {
            const Result_Protocol release = Result_Protocol::of(ExecuteSQL(Procedure_Call_Text(QStringLiteral("release_sales_order"))
                                                                               .arg(txtClient->text(), C)
                                                                               .arg(customer, C)
                                                                               .arg(order, C)
                                                                               .literal(QStringLiteral("null"))
                                                                               .arg(signedOnUserId(), C)));
            if (release.done()) {
                releasePart = kReleased;
                // A job without a template would never print: none is queued.
                const QString salesOrderTemplate = Get_System_Report_Template(QStringLiteral("SYSRPT - SALES ORDER"));
                if (!salesOrderTemplate.isEmpty())
                    Queue_Print_Job(salesOrderTemplate, txtClient->text(), order);
            } else {
                if (!release.failed) // (a failed call was said by ExecuteSQL)
                    titledBox(release.answered ? release.sqlmsg : QStringLiteral("Sales order not released."),
                              Msg::Critical);
                // This text differs from Released, so the picks are skipped for this row now, and
                // the next press tries the release again.
                releasePart = QStringLiteral("FAILED Release");
            }
            // An existing pick part is carried over, so writing the release result does not wipe
            // it out.
            grdCustomer->setTextMatrix(r, 4, releasePart + (pickPart.isEmpty() ? QString() : u'/' + pickPart));
        }
        // Picks only for a released order, and only once.
        if (!picks || releasePart != kReleased || pickPart == kPickGenerated)
            continue;
        const Result_Protocol pick = Result_Protocol::of(ExecuteSQL(Procedure_Call_Text(QStringLiteral("manual_pick_sales_order"))
                                                                        .arg(txtClient->text(), C)
                                                                        .arg(customer, C)
                                                                        .arg(order, C)
                                                                        .literal(QStringLiteral("null"))
                                                                        .arg(QString(), C)
                                                                        .arg(signedOnUserId(), C)));
        if (!pick.done() && !pick.failed) // (a failed call was said by ExecuteSQL)
            titledBox(pick.answered ? pick.sqlmsg : QStringLiteral("Pick tasks not generated."), Msg::Critical);
        // After a failure the cell reads Released/FAILED Pick Gen: the next press skips the
        // release and, if picks are asked for, tries only them again. After a success it reads
        // Released/Pick Generated and both steps are passed over.
        grdCustomer->setTextMatrix(r, 4, releasePart + u'/' + (pick.done() ? kPickGenerated : QStringLiteral("FAILED Pick Gen")));
    }
}

} // namespace wms

#include "moc_frmSODuplicate.cpp"
