#pragma once

#include "core/Dialog.h"

class QLineEdit;
class QPushButton;

namespace wms {

class FlexGrid;

// "Carton Sorting": the despatch screen's dialog that moves whole cartons of
// a sales order from a source pallet to a destination pallet. The opener sets
// txtClient, txtSalesOrder, txtSourcePallet (its Tag: the picked line's key)
// and txtDestPallet, pallets without their suffix. Moves stay in the lists
// until "Process" records them all, with the repack of their quantity, or
// none.
class frmCartonPacking : public Dialog
{
    Q_OBJECT

public:
    explicit frmCartonPacking(QWidget *parent = nullptr);

    QLineEdit *txtClient = nullptr, *txtSalesOrder = nullptr, *txtSourcePallet = nullptr, *txtDestPallet = nullptr;
    FlexGrid *grdSource = nullptr, *grdDestination = nullptr;
    QPushButton *cmdSelect = nullptr, *cmdUnselect = nullptr, *cmdProcess = nullptr;

    void grdSource_Click();
    void grdDestination_Click();
    void cmdProcess_Click();

protected:
    void Form_Load() override;
    void Form_Activate() override;

private:
    void Setup_Carton_Grids();
    void Load_Pallet_Cartons(FlexGrid *grid, const QString &pallet);
    static void moveRow(FlexGrid *from, FlexGrid *to, const QString &mark);

    bool m_listed = false;
};

} // namespace wms
