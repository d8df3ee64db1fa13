#pragma once

#include "core/RecordBinding.h"
#include "core/Screen.h"

class QLineEdit;
class QPushButton;

namespace wms {

class FlexGrid;
class LookupCombo;

// "Receipt Putaway": the operator scans a pallet of a receipt, sees its
// lines, scans the location it was put to, and the database records it.
class frmNBPutaway : public Screen
{
    Q_OBJECT

public:
    explicit frmNBPutaway(QWidget *parent = nullptr);

    void cmdClear() override;
    void cmdGet() override;
    void cmdSave() override {}
    void cmdPrint() override {}
    void cmdPreview() override {}
    void cmdHelp() override {}
    void smdDelete() {}

    void Load_Receipt_Pallets();
    void Load_Pallet_Lines();
    void Record_Pallet_Location();
    void txtPallet_Enter();
    void txtLocation_Enter();
    void grdPallet_Click();

protected:
    void Form_Load() override;

private:
    // The receipt's fields shown, listed once for load and clear.
    RecordBinding m_receipt;
    // Controls.
    LookupCombo *cboClient, *cboReceiptNo;
    QLineEdit *txtClient, *txtStatus, *txtDate, *txtDocRef, *txtWarehouse, *txtPallet, *txtLocation;
    QPushButton *cmdDate;
    FlexGrid *grdPallet, *Grid;
    // Empties the receipt on view: header boxes, both grids and the scan boxes.
    void clearReceiptView();
    void cboClient_Change();

    bool m_clientTyped = false;
    bool m_choosingClient = false;
    // The client whose receipt is on view; empty while none is.
    QString m_receiptClient;
    QString m_loadedReceipt; // the number of the receipt on view
    int m_highlightedRow = 0;
};

} // namespace wms
