#pragma once

#include "core/Screen.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

namespace wms {

class FlexGrid;

// The item codes of one customer ("g_fCustomerItem") or supplier
// ("g_fSupplierItem") for a client's items.
class frmProductPartner : public Screen
{
    Q_OBJECT

public:
    explicit frmProductPartner(QWidget *parent = nullptr);

    // "CUSTOMER", "SUPPLIER" or empty: taken from the mode tag.
    QString modeWord() const;

    void cmdClear() override;
    void cmdGet() override;
    void cmdSave() override;
    void cmdDelete() override;
    void cmdPrint() override;
    void cmdPreview() override;

    void Setup_Partner_Mode();
    void Clear_Item_Fields();
    void Load_Partner_Grid();
    bool Get_Partner_Item();
    bool Valid_Partner_Keys();
    void Print_Report(bool preview);
    void Grid_Click();

protected:
    void Form_Load() override;
    void Form_Activate() override;

private:
    QComboBox *cboClient, *cboCustomer, *cboProduct, *cboCurrency, *cboQAflag;
    QLineEdit *txtClient, *txtCustomer, *txtDescription, *txtxRef, *txtXRefDescr, *txtUnitPrice, *txtLeadTime,
        *txtMaker, *txtLastUpdate;
    QLabel *lblOwnerCode, *lblOwnerItem;
    QWidget *picLeadTime, *picQAflag;
    QPushButton *cmdNext;
    FlexGrid *Grid;
    QString m_setupMode;
    int m_highlighted = 0;
};

} // namespace wms
