#pragma once

#include "core/Dialog.h"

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
// only through the pickers' Show_Stock_Query, which presets the keys and
// reads the choice back from the grid (its Tag "SELECTED" and current row).
class frmStockQuery : public Dialog
{
    Q_OBJECT

public:
    explicit frmStockQuery(QWidget *parent = nullptr);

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

    QString Stock_Query_Mode;

    void Load_Stock_List();
    void Load_Size_Color_Matrix();
    void Grid_Click();
    void chkMultiSelect_Click();
    bool Generate_Order_Lines();
    void cmdSelect_Click();
    void cmdAbort_Click();

    int m_highlightedRow = 0;
    QSet<int> m_selectedRows; // with Multi Selection: the rows shown bold
};

} // namespace wms
