#pragma once

#include "core/Dialog.h"
#include "core/DialogExchange.h"
#include "core/RecordBinding.h"

class QLineEdit;
class QPushButton;

namespace wms {

class Decimal;
class FlexGrid;

// "SAP Relabel Processing": relabels stock for one waiting line of an ERP
// material document. It lists the pallets that can serve the line; the user
// ticks pallets and Process books the line's required quantity against them,
// in grid order, one call per pallet, all in one transaction: a refusal for
// one pallet leaves none relabelled. Opened by the order query through
// exchangeWithDialog with the keys "client", "mat_doc", "line_no",
// "item_no", "reqd_qty", "move_code" and "move_type".
class frmSAPRelabel : public Dialog, public BoundDialog
{
    Q_OBJECT

public:
    explicit frmSAPRelabel(QWidget *parent = nullptr);

    const RecordBinding &exchangeBinding() const override { return m_exchange; }
    void takeValues(const DialogValues &values) override;

    void Load_Relabel_Stock();
    void Grid_Click(int row);
    void cmdProcess_Click();
    // The sum of the available quantities of the ticked pallets.
    Decimal Get_Selected_Qty() const;

protected:
    void Form_Load() override;

private:
    QLineEdit *txtClient, *txtMatDoc, *txtLineNo, *txtItemNo, *txtReqdQty, *txtSAPMoveCode;
    FlexGrid *Grid;
    QPushButton *cmdProcess;
    RecordBinding m_exchange;
    int m_highlighted = 0;
};

} // namespace wms
