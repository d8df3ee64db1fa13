#pragma once

#include "core/RecordBinding.h"
#include "core/Screen.h"

class QComboBox;
class QLineEdit;

namespace wms {

class DateBox;

class FlexGrid;

// "Product Price Maintenance": a client's price lists by reference, price type,
// item, unit and currency, with their validity.
class frmProductPrice : public Screen
{
    Q_OBJECT

public:
    explicit frmProductPrice(QWidget *parent = nullptr);

    void cmdClear() override;
    void cmdGet() override;
    void cmdSave() override;
    void cmdDelete() override;
    void cmdPrint() override;
    void cmdPreview() override;

    void Load_Price_List();
    void Clear_Price_Detail();
    void Print_Price_List(bool preview);
    void Grid_Click();

protected:
    void Form_Load() override;

private:
    QComboBox *cboClient, *cboRefNo, *cboPriceType, *cboItemNo, *cboUOM, *cboCurrency;
    DateBox *dtpValidFrom, *dtpValidTo;
    QLineEdit *txtPrice;
    FlexGrid *Grid;
    // The price line's fields and the list columns they show.
    RecordBinding m_line;
    int m_highlighted = 0;
};

} // namespace wms
