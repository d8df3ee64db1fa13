#pragma once

#include "core/Dialog.h"
#include "core/DialogExchange.h"
#include "core/RecordBinding.h"

#include <QPair>
#include <QSet>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace wms {

class FlexGrid;

// "Query - Stock Attributes": the stock figures of a client's item and its
// available stock listed by pallet, location, attributes or as a size-colour
// matrix, for the opener to pick one row; with "Multi Selection" the rows
// chosen become lines of the opener's sales order ("Generate"). Opened
// through the typed exchange (the pickers' Show_Stock_Query): it takes the
// keys ("client", "item", "customer", "sales_order", "lot_no", "custom_lot",
// "warehouse") and besides them the "opener", "select_enabled", "mode",
// "stock_owner" and "grade"; it gives the "answer" ("SELECTED", "GENERATE" or
// "CANCELLED") and, with rows listed, the current row's cells ("cell0"...)
// and the chosen cell with its column heading ("chosen_cell",
// "chosen_header").
class frmStockQuery : public Dialog, public BoundDialog
{
    Q_OBJECT

public:
    explicit frmStockQuery(QWidget *parent = nullptr);

    const RecordBinding &exchangeBinding() const override { return m_keys; }
    void takeValues(const DialogValues &values) override;
    DialogValues givenValues() const override;

protected:
    void Form_Activate() override;

private:
    QGroupBox *draStockStatus, *fraSalesOrder;
    QLineEdit *txtQOH, *txtQtyAvail, *txtQtyFree, *txtQOO, *txtQtyPicking, *txtQtyPicked, *txtQtyRecvg,
        *txtQtySales, *txtQtyReserved, *txtQtyNonPick, *txtQtyReplenish;
    QLineEdit *txtClient, *txtItem, *txtLotNo, *txtCustomLot, *txtWarehouse, *txtCustomer, *txtSalesOrder;
    QLabel *lblWarehouse;
    QCheckBox *chkMultiSelect;
    FlexGrid *Grid;
    QPushButton *cmdSelect, *cmdAbort;
    RecordBinding m_keys;

    QString Stock_Query_Mode;

    void Load_Stock_List();
    void Hide_Empty_Columns();
    void Load_Size_Color_Matrix();
    void Grid_Click();
    void chkMultiSelect_Click();
    void Generate_SO_Lines();
    void cmdSelect_Click();
    void cmdAbort_Click();

    int m_highlightedRow = 0;
    QPair<int, int> m_chosenCell; // in the size-colour matrix: row and column of the bold cell
    QSet<int> m_selectedRows; // with Multi Selection: the rows shown bold
};

} // namespace wms
