#include "inquiry/frmStockQuery.h"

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

frmStockQuery::frmStockQuery(QWidget *parent)
    : Dialog(parent)
{
    setObjectName(QStringLiteral("frmStockQuery"));
    setWindowTitle(QStringLiteral("Query - Stock Attributes"));

    draStockStatus = makeNamed<QGroupBox>(this, QStringLiteral("draStockStatus"));
    auto *figures = new QGridLayout(draStockStatus);
    const std::initializer_list<std::pair<QLineEdit **, const char *>> boxes{
        {&txtQOH, "Qty On Hand"},       {&txtQtyAvail, "Qty Available"}, {&txtQtyFree, "Qty Free"},
        {&txtQOO, "Qty On Order"},      {&txtQtyPicking, "Qty Picking"}, {&txtQtyPicked, "Pending Despatch"},
        {&txtQtyRecvg, "Qty Receiving"}, {&txtQtySales, "Sales Order"},   {&txtQtyReserved, "Qty Reserved"},
        {&txtQtyNonPick, "Qty Non-Pick"}, {&txtQtyReplenish, "Qty Replenishment"}};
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
        addField(figures, i / 4, i % 4, QString::fromLatin1(caption), *box);
        ++i;
    }

    auto *keys = new QGridLayout;
    txtClient = makeLineEdit(this, QStringLiteral("txtClient"));
    txtItem = makeLineEdit(this, QStringLiteral("txtItem"));
    txtLotNo = makeLineEdit(this, QStringLiteral("txtLotNo"));
    txtCustomLot = makeLineEdit(this, QStringLiteral("txtCustomLot"));
    txtWarehouse = makeLineEdit(this, QStringLiteral("txtWarehouse"));
    for (auto *b : {txtClient, txtItem, txtLotNo, txtCustomLot, txtWarehouse})
        makeReadOnly(b);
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
    top->addWidget(Grid, 1);
    top->addLayout(buttons);
    resize(1000, 600);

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
    connect(Grid, &FlexGrid::cellDoubleClicked, this, [this] {
        if (cmdSelect->isEnabled())
            cmdSelect_Click();
    });
}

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

DialogValues frmStockQuery::givenValues() const
{
    DialogValues given{{QStringLiteral("answer"), Tag(Grid)}};
    if (Grid->Rows() < 2)
        return given;
    const int row = Grid->Row();
    for (int c = 0; c < Grid->Cols(); ++c)
        given.insert(QStringLiteral("cell%1").arg(c), Grid->TextMatrix(row, c));
    given.insert(QStringLiteral("chosen_cell"), Grid->TextMatrix(row, Grid->Col()));
    given.insert(QStringLiteral("chosen_header"), Grid->TextMatrix(0, Grid->Col()));
    return given;
}

void frmStockQuery::Form_Activate()
{
    Stock_Query_Mode = Tag(txtQOH);
    cmdSelect->setEnabled(Tag(cmdSelect) != u"FALSE");
    fraSalesOrder->setVisible(!txtSalesOrder->text().trimmed().isEmpty());
    const bool warehouse = !txtWarehouse->text().trimmed().isEmpty();
    lblWarehouse->setVisible(warehouse);
    txtWarehouse->setVisible(warehouse);
    if (!txtClient->text().trimmed().isEmpty() && !txtItem->text().trimmed().isEmpty()) {
        StockCriteria criteria;
        criteria.grade = Tag(txtCustomLot);
        criteria.warehouse = txtWarehouse->text();
        Show_Item_Stock(this, txtClient->text(), txtItem->text(), criteria);
    }
    Load_Stock_List();
}

void frmStockQuery::Load_Stock_List()
{
    Grid->setRows(1);
    m_highlightedRow = 0;
    m_selectedRows.clear();
    if (txtItem->text().trimmed().isEmpty())
        return;
    if (Stock_Query_Mode == u"SIZE-COLOR") {
        Load_Size_Color_Matrix();
        return;
    }
    const QString key = Stock_Query_Mode == u"PALLET"     ? QStringLiteral("STKQRYPLT")
                        : Stock_Query_Mode == u"LOCATION" ? QStringLiteral("STKQRYLOC")
                                                          : QStringLiteral("STKQRY1");
    Setup_Gridbox(key, 2, Grid);
    Load_Grid(Grid, Procedure_Call_Text(QStringLiteral("frmPopupHelp_grid_get"))
                        .arg(key, C)
                        .arg(txtClient->text(), C)
                        .arg(txtItem->text(), C)
                        .arg(Tag(txtClient), C));
}

// Free stock by colour (rows, with the class beside it) and size (columns):
// column 0 the item, 1 the colour, 2 the class, then one column per size.
void frmStockQuery::Load_Size_Color_Matrix()
{
    const auto rows = ExecuteSQL(Procedure_Call_Text(QStringLiteral("item_size_color_stock_get"))
                                     .arg(txtClient->text(), C)
                                     .arg(txtItem->text(), C)
                                     .arg(Tag(txtClient), C));
    if (!rows)
        return;
    QStringList sizes, lines;
    for (int r = 0; r < rows->rowCount(); ++r) {
        const QString size = rows->text(r, u"item_size");
        const QString line = rows->text(r, u"item_color") + u'\t' + rows->text(r, u"item_class");
        if (!sizes.contains(size))
            sizes << size;
        if (!lines.contains(line))
            lines << line;
    }
    Grid->setCols(3 + sizes.size());
    Grid->setRows(1 + lines.size());
    Grid->setFixedCols(1);
    Grid->setTextMatrix(0, 0, QStringLiteral("Item"));
    Grid->setTextMatrix(0, 1, QStringLiteral("Color"));
    Grid->setTextMatrix(0, 2, QStringLiteral("Class"));
    for (int c = 0; c < sizes.size(); ++c)
        Grid->setTextMatrix(0, 3 + c, sizes.at(c));
    for (int l = 0; l < lines.size(); ++l) {
        Grid->setTextMatrix(1 + l, 0, txtItem->text());
        Grid->setTextMatrix(1 + l, 1, lines.at(l).section(u'\t', 0, 0));
        Grid->setTextMatrix(1 + l, 2, lines.at(l).section(u'\t', 1));
    }
    for (int r = 0; r < rows->rowCount(); ++r) {
        const int line = lines.indexOf(rows->text(r, u"item_color") + u'\t' + rows->text(r, u"item_class"));
        const int size = sizes.indexOf(rows->text(r, u"item_size"));
        Grid->setTextMatrix(1 + line, 3 + size, rows->text(r, u"qty_free"));
    }
}

void frmStockQuery::chkMultiSelect_Click()
{
    cmdSelect->setText(chkMultiSelect->isChecked() ? QStringLiteral("Generate") : QStringLiteral("Select"));
    for (int r : std::as_const(m_selectedRows))
        for (int c = 0; c < Grid->Cols(); ++c)
            Grid->setCellFontBold(r, c, false);
    m_selectedRows.clear();
}

void frmStockQuery::Grid_Click()
{
    if (Grid->Rows() < 2 || Grid->Row() < 1)
        return;
    if (!chkMultiSelect->isChecked()) {
        m_highlightedRow = Highlight_Grid_Row(m_highlightedRow, Grid);
        return;
    }
    const int row = Grid->Row();
    const bool selected = !m_selectedRows.contains(row);
    if (selected)
        m_selectedRows.insert(row);
    else
        m_selectedRows.remove(row);
    for (int c = 0; c < Grid->Cols(); ++c)
        Grid->setCellFontBold(row, c, selected);
}

// Writes each selected stock row as a line of the order, in the item's
// loose unit with the row's free quantity and attributes.
bool frmStockQuery::Generate_Order_Lines()
{
    const QString user = signedOnUserId();
    const QString loose = Get_Whole_Loose_UOM(txtClient->text(), txtItem->text()).trimmed();
    QList<int> rows = m_selectedRows.values();
    std::sort(rows.begin(), rows.end());
    int written = 0;
    for (int r : rows) {
        auto cell = [&](int c) { return Grid->TextMatrix(r, c); };
        const bool byPlace = Stock_Query_Mode == u"LOCATION" || Stock_Query_Mode == u"PALLET";
        Procedure_Call_Text call(QStringLiteral("upd_SO_line"));
        call.arg(txtClient->text(), C).arg(txtCustomer->text(), C).arg(txtSalesOrder->text(), C).arg(QString(), C)
            .arg(QString(), N).arg(txtItem->text(), C).arg(QString(), C).arg(QString(), N).arg(loose, C)
            .arg(cell(1), N).arg(QString(), C).arg(QString(), N).arg(QString(), QStringLiteral("DATE"))
            .arg(cell(5), C).arg(cell(6), C).arg(cell(10), C).arg(cell(9), C).arg(cell(11), C).arg(cell(0), C)
            .arg(cell(8), QStringLiteral("DATE")).arg(cell(7), QStringLiteral("DATE")).arg(QString(), C)
            .arg(QStringLiteral("WAITING"), C).arg(user, C).arg(QStringLiteral("Y"), C)
            .arg(Stock_Query_Mode == u"LOCATION" ? cell(17) : QString(), C).arg(cell(12), C)
            .arg((Stock_Query_Mode == u"PALLET" && byPlace ? cell(17) : QString()) + Program().Pallet_Check_Suffix, C)
            .arg(cell(14), C).arg(cell(15), C);
        for (int i = 31; i <= 37; ++i)
            call.arg(QString(), C);
        call.arg(QString(), N).arg(QString(), N).arg(QString(), C).arg(QString(), C).arg(QString(), C);
        if (!Run_Procedure(call.text(), true))
            break;
        ++written;
    }
    return written > 0;
}
void frmStockQuery::cmdSelect_Click()
{
    if (Grid->Rows() < 2 || Grid->Row() < 1) {
        Show_Message(QStringLiteral("Invalid Selection - Grid is Empty."), {}, Msg::Critical);
        return;
    }
    if (chkMultiSelect->isChecked() && fraSalesOrder->isVisible()) {
        if (m_selectedRows.isEmpty()) {
            Show_Message(QStringLiteral("Invalid Selection - Grid is Empty."), {}, Msg::Critical);
            return;
        }
        if (!Generate_Order_Lines())
            return;
        setTag(Grid, QStringLiteral("GENERATE"));
        accept();
        return;
    }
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
