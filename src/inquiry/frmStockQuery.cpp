/*
 * Shows the stock of one client's item and either hands the user's choice back to the opener or
 * turns marked rows into sales order lines. Values handed in wait in text boxes and Tags until
 * activation reads them, settles the listing mode, fetches the figures and fills the grid. That
 * mode decides which listing is loaded, what a click does and how column 17 is read when lines are
 * generated. Row numbers remembered from clicks belong to the listing on show, so a reload clears
 * them. The buttons put the answer in the grid's Tag before closing, and givenValues reads it
 * there.
 */
#include "inquiry/frmStockQuery.h"

#include "core/CountText.h"
#include "core/DateBoxes.h"
#include "core/Executor.h"
#include "core/FlexGrid.h"
#include "core/Messages.h"
#include "core/ScreenFramework.h"
#include "core/ScreenKit.h"
#include "core/ScreenRegistry.h"
#include "core/SqlValue.h"
#include "pickers/GridFill.h"
#include "pickers/GridLayout.h"
#include "pickers/ProductConfig.h"
#include "pickers/StockFigures.h"
#include "core/Session.h"

#include <QCheckBox>
#include <QDate>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace wms {

WMS_REGISTER_FORM(frmStockQuery);

namespace {
using TypeCode::C;
using TypeCode::N;
} // namespace

// Builds and wires the controls but loads nothing: the keys and the mode arrive later through the
// exchange, and Form_Activate does the loading.
frmStockQuery::frmStockQuery(QWidget *parent)
    : Dialog(parent)
{
    setObjectName(QStringLiteral("frmStockQuery"));
    setWindowTitle(QStringLiteral("Query - Stock Attributes"));

    draStockStatus = makeNamed<QGroupBox>(this, QStringLiteral("draStockStatus"));
    auto *figures = new QGridLayout(draStockStatus);
    // Holds the addresses of the member pointers, so that the loop below can create a box and
    // store it in its member in one step.
    const std::initializer_list<std::pair<QLineEdit **, const char *>> boxes{
        {&txtQOH, "Qty On Hand"},       {&txtQtyAvail, "Qty Available"}, {&txtQtyFree, "Qty Free"},
        {&txtQOO, "Qty On Order"},      {&txtQtyPicking, "Qty Picking"}, {&txtQtyPicked, "Pending Despatch"},
        {&txtQtyRecvg, "Qty Receiving"}, {&txtQtySales, "Sales Order"},   {&txtQtyReserved, "Qty Reserved"},
        {&txtQtyNonPick, "Qty Non-Pick"}, {&txtQtyReplenish, "Qty Replenishment"}};
    // Runs parallel to the list above: entry i names box i, so both lists need the same order and
    // the same eleven entries.
    const QStringList names{QStringLiteral("txtQOH"),        QStringLiteral("txtQtyAvail"),
                            QStringLiteral("txtQtyFree"),    QStringLiteral("txtQOO"),
                            QStringLiteral("txtQtyPicking"), QStringLiteral("txtQtyPicked"),
                            QStringLiteral("txtQtyRecvg"),   QStringLiteral("txtQtySales"),
                            QStringLiteral("txtQtyReserved"), QStringLiteral("txtQtyNonPick"),
                            QStringLiteral("txtQtyReplenish")};
    int i = 0;
    for (const auto &[box, caption] : boxes) {
        *box = makeLineEdit(draStockStatus, names[i]);
        makeReadOnly(*box);
        // Four boxes to a row: the sixth box has i = 5 and lands in row 5 / 4 = 1, column 5 % 4 =
        // 1.
        addField(figures, i / 4, i % 4, QString::fromLatin1(caption), *box);
        ++i;
    }

    auto *keys = new QGridLayout;
    txtClient = makeLineEdit(this, QStringLiteral("txtClient"));
    txtItem = makeLineEdit(this, QStringLiteral("txtItem"));
    txtLotNo = makeLineEdit(this, QStringLiteral("txtLotNo"));
    txtCustomLot = makeLineEdit(this, QStringLiteral("txtCustomLot"));
    txtWarehouse = makeLineEdit(this, QStringLiteral("txtWarehouse"));
    // These keys come from the opener and are shown for information. The customer and sales order
    // boxes below are not in this loop.
    for (auto *b : {txtClient, txtItem, txtLotNo, txtCustomLot, txtWarehouse})
        makeReadOnly(b);
    // Kept in a member, unlike the other captions, because Form_Activate hides it together with
    // its box when no warehouse was given.
    lblWarehouse = makeLabel(this, QStringLiteral("Warehouse"), QStringLiteral("lblWarehouse"));
    addField(keys, 0, 0, QStringLiteral("Client"), txtClient);
    addField(keys, 0, 1, QStringLiteral("Product ID"), txtItem);
    addField(keys, 1, 0, QStringLiteral("Lot Number"), txtLotNo);
    addField(keys, 1, 1, QStringLiteral("Customs Lot"), txtCustomLot);
    keys->addWidget(lblWarehouse, 2, 0);
    keys->addWidget(txtWarehouse, 2, 1);

    fraSalesOrder = makeNamed<QGroupBox>(this, QStringLiteral("fraSalesOrder"));
    txtCustomer = makeLineEdit(fraSalesOrder, QStringLiteral("txtCustomer"));
    txtSalesOrder = makeLineEdit(fraSalesOrder, QStringLiteral("txtSalesOrder"));
    chkMultiSelect = makeNamed<QCheckBox>(fraSalesOrder, QStringLiteral("chkMultiSelect"));
    chkMultiSelect->setText(QStringLiteral("Multi Selection"));
    auto *so = new QGridLayout(fraSalesOrder);
    addField(so, 0, 0, QStringLiteral("Customer"), txtCustomer);
    addField(so, 0, 1, QStringLiteral("Sales Order"), txtSalesOrder);
    so->addWidget(chkMultiSelect, 1, 0);

    Grid = makeNamed<FlexGrid>(this, QStringLiteral("Grid"));
    cmdSelect = makeNamed<QPushButton>(this, QStringLiteral("cmdSelect"));
    cmdSelect->setText(QStringLiteral("Select"));
    cmdAbort = makeNamed<QPushButton>(this, QStringLiteral("cmdAbort"));
    cmdAbort->setText(QStringLiteral("Cancel"));
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdSelect);
    buttons->addWidget(cmdAbort);

    auto *top = new QVBoxLayout(this);
    top->addWidget(draStockStatus);
    top->addLayout(keys);
    top->addWidget(fraSalesOrder);
    // The stretch of 1 gives the grid the spare height when the window grows; the other parts keep
    // theirs.
    top->addWidget(Grid, 1);
    top->addLayout(buttons);
    resize(1000, 600);

    // The names are the exchange keys an opener must use. The base class reaches this binding
    // through exchangeBinding, and takeValues handles the values that have no text box of their
    // own.
    m_keys.bind(txtClient, QStringLiteral("client"))
        .bind(txtItem, QStringLiteral("item"))
        .bind(txtCustomer, QStringLiteral("customer"))
        .bind(txtSalesOrder, QStringLiteral("sales_order"))
        .bind(txtLotNo, QStringLiteral("lot_no"))
        .bind(txtCustomLot, QStringLiteral("custom_lot"))
        .bind(txtWarehouse, QStringLiteral("warehouse"));

    connect(cmdSelect, &QPushButton::clicked, this, [this] { cmdSelect_Click(); });
    connect(cmdAbort, &QPushButton::clicked, this, [this] { cmdAbort_Click(); });
    connect(Grid, &FlexGrid::cellClicked, this, [this] { Grid_Click(); });
    connect(chkMultiSelect, &QCheckBox::toggled, this, [this] { chkMultiSelect_Click(); });
    // A double click counts as Select, but goes by the button's state so that an opener that
    // switched Select off is not bypassed.
    connect(Grid, &FlexGrid::cellDoubleClicked, this, [this] {
        if (cmdSelect->isEnabled())
            cmdSelect_Click();
    });
}

// Has to run before Form_Activate, which reads these Tags. A key that is absent leaves the Tag of
// its control as it was.
void frmStockQuery::takeValues(const DialogValues &values)
{
    // Kept in the Tags the screen reads when it shows.
    const QList<std::pair<const char *, QWidget *>> tagged = {{"opener", this},
                                                              {"select_enabled", cmdSelect},
                                                              {"mode", txtQOH},
                                                              {"stock_owner", txtClient},
                                                              {"grade", txtCustomLot}};
    for (const auto &[key, control] : tagged)
        if (values.contains(QString::fromLatin1(key)))
            setTag(control, values.value(QString::fromLatin1(key)));
}

// Reads the grid as it stands, so it depends on the button handlers having set the answer and on
// the current row not having moved since.
DialogValues frmStockQuery::givenValues() const
{
    DialogValues given{{QStringLiteral("answer"), Tag(Grid)}};
    // With just the title row there is no stock row to give, so the opener gets the answer alone
    // and must not count on the cells being there.
    if (Grid->Rows() < 2)
        return given;
    const int row = Grid->Row();
    // Cells are numbered by grid column from 0: a grid of three columns gives cell0, cell1 and
    // cell2.
    for (int c = 0; c < Grid->Cols(); ++c)
        given.insert(QStringLiteral("cell%1").arg(c), Grid->TextMatrix(row, c));
    // In the size-colour matrix the column matters as much as the row, so the clicked cell goes
    // back with the heading from row 0 above it.
    given.insert(QStringLiteral("chosen_cell"), Grid->TextMatrix(row, Grid->Col()));
    given.insert(QStringLiteral("chosen_header"), Grid->TextMatrix(0, Grid->Col()));
    return given;
}

// Reads what takeValues and the binding left behind. The mode must be set before Load_Stock_List,
// which chooses its grid layout and procedure by it.
void frmStockQuery::Form_Activate()
{
    Stock_Query_Mode = Tag(txtQOH);
    // Just the exact text FALSE switches the button off; an opener that gives no such value leaves
    // it usable.
    cmdSelect->setEnabled(Tag(cmdSelect) != u"FALSE");
    // Without a sales order there is nothing to add lines to, so the frame goes, and Multi
    // Selection with it.
    fraSalesOrder->setVisible(!txtSalesOrder->text().trimmed().isEmpty());
    const bool warehouse = !txtWarehouse->text().trimmed().isEmpty();
    lblWarehouse->setVisible(warehouse);
    txtWarehouse->setVisible(warehouse);
    // The figures need both client and item. The list below is set up in either case, so the grid
    // gets its headings even when no item was given.
    if (!txtClient->text().trimmed().isEmpty() && !txtItem->text().trimmed().isEmpty()) {
        StockCriteria criteria;
        criteria.grade = Tag(txtCustomLot);
        criteria.warehouse = txtWarehouse->text();
        Show_Item_Stock(this, txtClient->text(), txtItem->text(), criteria);
    }
    Load_Stock_List();
}

// Rebuilds the grid for the current mode. Called on activation and again whenever Multi Selection
// changes.
void frmStockQuery::Load_Stock_List()
{
    // Leaves the title row alone. The three fields after it hold row numbers of the old listing;
    // if they were kept, a mark on row 3 would fall on whatever stock the new listing has in row
    // 3.
    Grid->setRows(1);
    m_highlightedRow = 0;
    m_chosenCell = {};
    m_selectedRows.clear();
    // The matrix has its own layout and its own loader, and skips the hiding of empty columns done
    // for the lists.
    if (Stock_Query_Mode == u"SIZE-COLOR") {
        QString matrix = QStringLiteral("SIZE");
        Setup_Grade_Matrix_Grid(matrix, Grid, txtClient->text(), txtItem->text());
        if (!txtItem->text().trimmed().isEmpty())
            Load_Size_Color_Matrix();
        return;
    }
    // An empty or unknown mode falls through to STKQRY1, the attribute list. chkMultiSelect_Click
    // relies on this when it replaces the matrix by an empty mode.
    const QString key = Stock_Query_Mode == u"PALLET"     ? QStringLiteral("STKQRYPLT")
                        : Stock_Query_Mode == u"LOCATION" ? QStringLiteral("STKQRYLOC")
                                                          : QStringLiteral("STKQRY1");
    Setup_Gridbox(key, 2, Grid);
    if (txtItem->text().trimmed().isEmpty())
        return;
    if (key == u"STKQRY1") {
        // Arguments go by position, so the unused ones must be sent empty to keep the rest in
        // place: the grade is the 8th, the customer the 15th and the warehouse the 18th and last.
        Procedure_Call_Text call(QStringLiteral("get_attribute_qty"));
        call.arg(key, C).arg(txtClient->text(), C).arg(txtItem->text(), C).arg(txtLotNo->text(), C);
        for (int i = 5; i <= 7; ++i) // batch, expiry, production date
            call.arg(QString(), C);
        call.arg(Tag(txtCustomLot), C);
        for (int i = 9; i <= 14; ++i) // size, colour, class, origin, pre-pack packing, one more
            call.arg(QString(), C);
        call.arg(txtCustomer->text(), C).arg(txtCustomLot->text(), C).arg(QStringLiteral("Y"), C)
            .arg(txtWarehouse->text(), C);
        Load_Grid(Grid, call);
    } else {
        // The pallet and location lists share one procedure, told apart by the key. It gets the
        // stock owner from the Tag of the client box, but neither lot nor warehouse.
        Load_Grid(Grid, Procedure_Call_Text(QStringLiteral("frmPopupHelp_grid_get"))
                            .arg(key, C)
                            .arg(txtClient->text(), C)
                            .arg(txtItem->text(), C)
                            .arg(Tag(txtClient), C));
    }
    // Has to follow the loading, since it judges the columns by the values in them.
    Hide_Empty_Columns();
}

// Columns without a value below the title row take no room.
void frmStockQuery::Hide_Empty_Columns()
{
    // With no stock rows every column would count as empty and the headings would vanish.
    if (Grid->Rows() < 2)
        return;
    for (int c = 0; c < Grid->Cols(); ++c) {
        bool empty = true;
        for (int r = 1; r < Grid->Rows() && empty; ++r)
            empty = Grid->TextMatrix(r, c).trimmed().isEmpty();
        // The column keeps its place and just loses its width, so the fixed column numbers used in
        // Generate_SO_Lines still fit.
        if (empty)
            Grid->setColWidth(c, 0);
    }
}

// The matrix of the item's free stock in the pop-up's warehouse.
void frmStockQuery::Load_Size_Color_Matrix()
{
    // The wms:: is needed: inside the class the plain name finds this method, which hides the free
    // function of the same name.
    wms::Load_Size_Color_Matrix(Grid, txtClient->text(), txtItem->text(), Tag(txtClient));
}

// Switches between picking one row and marking several. The Tag of txtQOH keeps the opener's mode
// untouched, which is how unticking finds the way back; the reload drops the marks made so far.
void frmStockQuery::chkMultiSelect_Click()
{
    if (chkMultiSelect->isChecked()) {
        // The matrix gives way to the attribute list, whose rows can be marked.
        Stock_Query_Mode = Tag(txtQOH) == u"SIZE-COLOR" ? QString() : Tag(txtQOH);
        cmdSelect->setText(QStringLiteral("Generate"));
    } else {
        // Select hands back what the opener asked for: its own list again.
        Stock_Query_Mode = Tag(txtQOH);
        cmdSelect->setText(QStringLiteral("Select"));
    }
    Load_Stock_List();
}

// Handles a click in one of three ways: one bold cell in the matrix, one highlighted row in a
// plain list, or a mark switched on or off with Multi Selection.
void frmStockQuery::Grid_Click()
{
    if (Grid->Rows() < 2 || Grid->Row() < 1)
        return;
    if (Stock_Query_Mode == u"SIZE-COLOR") {
        // The chosen cell (a size of a colour and class) is the one bold cell.
        if (m_chosenCell.first > 0 && m_chosenCell.first < Grid->Rows() && m_chosenCell.second < Grid->Cols())
            Grid->setCellFontBold(m_chosenCell.first, m_chosenCell.second, false);
        m_chosenCell = {Grid->Row(), Grid->Col()};
        Grid->setCellFontBold(Grid->Row(), Grid->Col(), true);
        return;
    }
    if (!chkMultiSelect->isChecked()) {
        // Takes the row highlighted before and returns the one to remember for the next click.
        m_highlightedRow = Highlight_Grid_Row(m_highlightedRow, Grid);
        return;
    }
    const int row = Grid->Row();
    // A click toggles: the first on row 4 marks it and shows it bold, the second takes both away.
    const bool selected = !m_selectedRows.contains(row);
    if (selected)
        m_selectedRows.insert(row);
    else
        m_selectedRows.remove(row);
    Set_Grid_Row_Bold(Grid, row, selected);
}

// Sends each marked stock row as a line of the order, in the item's loose
// unit with the row's quantity and attributes; every line stands on its own.
// A line counts as inserted only when its answer row says so: a refusal or
// no answer at all is a failed line. The user is told how many went in,
// unless the only lines not inserted were refused by calls that failed, which
// ExecuteSQL has said already (nothing more is said after them).
void frmStockQuery::Generate_SO_Lines()
{
    const QString user = signedOnUserId();
    const QString loose = Get_Whole_Loose_UOM(txtClient->text(), txtItem->text()).trimmed();
    QList<int> rows = m_selectedRows.values();
    // A QSet has no order, so the rows are sorted to send the lines in the order of the listing.
    std::sort(rows.begin(), rows.end());
    const auto date = [](const QString &text) { return QVariant(boxDate(text)); };
    int inserted = 0, failed = 0, saidAlready = 0;
    QString failures;
    for (int r : rows) {
        // Moves the current row along with the loop, so givenValues afterwards gives the cells of
        // the last marked row.
        Grid->setRow(r);
        auto cell = [&](int c) { return Grid->TextMatrix(r, c); };
        // The arguments go by position and the cells by column number, so a change of the grid
        // layout must be followed here. Column 17 serves two modes: in LOCATION it is sent as the
        // 26th argument, in PALLET as the 28th with the suffix added; otherwise both stay empty.
        Procedure_Call_Text call(QStringLiteral("upd_SO_line"));
        call.arg(txtClient->text(), C).arg(txtCustomer->text(), C).arg(txtSalesOrder->text(), C).arg(cell(2), C)
            .arg(QString(), N).arg(txtItem->text(), C).arg(QString(), C).arg(QString(), N).arg(loose, C)
            .arg(cell(1), N).arg(QString(), C).arg(QString(), N).arg(date(cell(3)), QStringLiteral("DATE"))
            .arg(cell(5), C).arg(cell(6), C).arg(cell(10), C).arg(cell(9), C).arg(cell(11), C).arg(cell(0), C)
            .arg(date(cell(8)), QStringLiteral("DATE")).arg(date(cell(7)), QStringLiteral("DATE")).arg(cell(16), C)
            .arg(QStringLiteral("WAITING"), C).arg(user, C).arg(QStringLiteral("Y"), C)
            .arg(Stock_Query_Mode == u"LOCATION" ? cell(17) : QString(), C).arg(cell(12), C)
            .arg(Stock_Query_Mode == u"PALLET" && !cell(17).trimmed().isEmpty()
                     ? cell(17).trimmed() + Program().Pallet_Check_Suffix
                     : QString(),
                 C)
            .arg(cell(14), C).arg(cell(15), C);
        for (int i = 31; i <= 37; ++i) // the user-defined fields
            call.arg(QString(), C);
        // Arguments 38 to 42, unused here but sent to complete the call.
        call.arg(QString(), N).arg(QString(), N).arg(QString(), C).arg(QString(), C).arg(QString(), C);
        const Result_Protocol answer = Result_Protocol::of(ExecuteSQL(call));
        if (answer.answered && answer.SQLstatus >= 0) {
            ++inserted;
            continue;
        }
        // A call that failed was said by ExecuteSQL (a refusal in the
        // database's own words): nothing more is said of it.
        if (answer.failed) {
            ++saidAlready;
            continue;
        }
        ++failed;
        // Five messages at most are collected to keep the box readable, while the count goes on:
        // with 7 failures the text holds five messages and the number 7.
        if (failed <= 5) {
            const QString msg = answer.answered ? answer.sqlmsg : QStringLiteral("No answer for the line.");
            failures += msg + QStringLiteral(" (") + answer.sqlmsg2 + QStringLiteral(")\r\r");
        }
    }
    const QString count = QStringLiteral("%1 of %2 inserted.").arg(inserted).arg(countText(rows.size(), QStringLiteral("line")));
    if (failed == 0 && saidAlready > 0)
        return;
    if (failed > 0) {
        if (failed > 5)
            failures += QString::number(failed) + QStringLiteral(" lines failed. Only first 5 messages is shown.\r\r");
        Show_Message(QStringLiteral("Please Check Message Centre. Some selection is inserted for various reasons."),
                     count + QStringLiteral("\r\r") + failures, Msg::Critical);
    } else {
        Show_Message(count, {}, Msg::Information);
    }
}

// Ends the dialog in one of two ways. Multi Selection ticked without a sales order falls through
// to the ordinary choice of one row.
void frmStockQuery::cmdSelect_Click()
{
    if (chkMultiSelect->isChecked() && !txtSalesOrder->text().trimmed().isEmpty()) {
        // The dialog stays open here, so the user can still mark rows.
        if (m_selectedRows.isEmpty()) {
            Show_Message(QStringLiteral("No stock row is marked. Click the rows to insert as order lines."), {},
                         Msg::Information);
            return;
        }
        Generate_SO_Lines();
        // GENERATE tells the opener that the lines were sent, not that they were all accepted; the
        // messages before it have told the user the result.
        setTag(Grid, QStringLiteral("GENERATE"));
        accept();
        return;
    }
    if (Grid->Rows() < 2 || Grid->Row() < 1) {
        Show_Message(QStringLiteral("Invalid Selection - Grid is Empty."), {}, Msg::Critical);
        return;
    }
    // Set before accept, so the answer is in place by the time the opener is told that the dialog
    // has closed.
    setTag(Grid, QStringLiteral("SELECTED"));
    accept();
}

void frmStockQuery::cmdAbort_Click()
{
    setTag(Grid, QStringLiteral("CANCELLED"));
    reject();
}

} // namespace wms

#include "moc_frmStockQuery.cpp"
