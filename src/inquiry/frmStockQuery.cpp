#include "inquiry/frmStockQuery.h"

#include "core/FlexGrid.h"
#include "core/Messages.h"
#include "core/ScreenFramework.h"
#include "core/ScreenKit.h"
#include "core/ScreenRegistry.h"
#include "core/SqlValue.h"
#include "pickers/GridFill.h"
#include "pickers/GridLayout.h"
#include "pickers/StockFigures.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace wms {

WMS_REGISTER_FORM(frmStockQuery);

namespace {
using TypeCode::C;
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

    connect(cmdSelect, &QPushButton::clicked, this, [this] { cmdSelect_Click(); });
    connect(cmdAbort, &QPushButton::clicked, this, [this] { cmdAbort_Click(); });
    connect(Grid, &FlexGrid::cellClicked, this, [this] {
        if (Grid->Rows() > 1)
            m_highlightedRow = Highlight_Grid_Row(m_highlightedRow, Grid);
    });
    connect(Grid, &FlexGrid::cellDoubleClicked, this, [this] {
        if (cmdSelect->isEnabled())
            cmdSelect_Click();
    });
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
    if (txtItem->text().trimmed().isEmpty())
        return;
    if (Stock_Query_Mode != u"PALLET") {
        // The location and attribute lists and the size-colour matrix come
        // with the inquiries that use them.
        Show_Message(QStringLiteral("This stock list is not available yet."), Stock_Query_Mode, Msg::Information);
        return;
    }
    Setup_Gridbox(QStringLiteral("STKQRYPLT"), 2, Grid);
    Load_Grid(Grid, Procedure_Call_Text(QStringLiteral("frmPopupHelp_grid_get"))
                        .arg(QStringLiteral("STKQRYPLT"), C)
                        .arg(txtClient->text(), C)
                        .arg(txtItem->text(), C)
                        .arg(Tag(txtClient), C));
}

void frmStockQuery::cmdSelect_Click()
{
    if (Grid->Rows() < 2 || Grid->Row() < 1) {
        Show_Message(QStringLiteral("Invalid Selection - Grid is Empty."), {}, Msg::Critical);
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
