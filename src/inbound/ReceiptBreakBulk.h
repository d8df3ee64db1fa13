#pragma once

#include <QObject>

class QBoxLayout;
class QGroupBox;
class QLineEdit;
class QPushButton;

namespace wms {

class FlexGrid;
class frmReceipt;

// The break-bulk part of the receipt's detail page: the sales orders that
// need the item of the line being received, the portions packed for each,
// and the split of the line over them (all portions or none).
class ReceiptBreakBulk : public QObject
{
    Q_OBJECT

public:
    explicit ReceiptBreakBulk(frmReceipt *shell);

    // The sales orders' frame, shown beside the line page during a split.
    void placeFrame(QBoxLayout *layout) const;
    void showFrame(bool shown);
    bool frameShown() const;

    void Load_SO_Requirements();
    void grdSalesOrder_Click();
    void cmdCustomerPallet_Click();
    void cmdSOUpdate_Click();
    void Distribute_Break_Bulk();

private:
    void build();
    QString client() const;

    frmReceipt *m_shell;
    int SO_Grid_Previous_Row = 0;

    QGroupBox *fraSalesOrder = nullptr;
    FlexGrid *grdSalesOrder = nullptr;
    QLineEdit *txtSOCustomer = nullptr;
    QLineEdit *txtSOSalesOrder = nullptr;
    QLineEdit *txtSOuom = nullptr;
    QLineEdit *txtSOPallet = nullptr;
    QLineEdit *txtSOReqdQty = nullptr;
    QLineEdit *txtSOPackedQty = nullptr;
    QPushButton *cmdCustomerPallet = nullptr;
    QPushButton *cmdSOUpdate = nullptr;
};

} // namespace wms
