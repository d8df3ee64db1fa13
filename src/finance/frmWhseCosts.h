#pragma once

#include "core/Screen.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabBar;

namespace wms {

class FlexGrid;
class LookupCombo;

// Warehouse operations costing: the cost items of a warehouse per year (page
// "WAREHOUSE") with their amounts and simulation amounts, and the costs
// calculator per zone (page "COSTING") that turns storage and handling costs
// into rates.
class frmWhseCosts : public Screen
{
    Q_OBJECT

public:
    explicit frmWhseCosts(QWidget *parent = nullptr);

    void cmdClear() override;
    void cmdDelete() override;
    void cmdGet() override;
    void cmdSave() override;
    void cmdPrint() override;
    void cmdPreview() override;

    void cmdStotageCalculate_Click();
    void CopyYearCosts();
    void cmdUndoSimulation_Click();
    void tabPage_Click();
    QString pageKey() const;

protected:
    void Form_Load() override;
    void Form_Activate() override;

private:
    void SetupCostGrids();
    void LoadCosts(FlexGrid *grid);
    void LoadHandlingCosts();
    void PrintCosting(bool preview);
    void Grid_Click();
    void grdCosts_Click();
    void tabCosting_Click();

    LookupCombo *cboWarehouse, *cboYearZone;
    QLineEdit *txtWarehouse, *txtTotal;
    QLabel *lblYear;
    QTabBar *tabPage, *tabPeriod, *tabCosting;
    QGroupBox *fraWhse, *fraCosting, *fraStorage, *fraOperationCosts, *fraHandling;
    FlexGrid *Grid, *grdCosts, *grdHandling;
    QLineEdit *txtWhseCostCode, *txtWhseCostName, *txtAmount, *txtSimulation;
    LookupCombo *cboWhseCostGroup[2];
    QPushButton *cmdUndoSimulation, *cmdStotageCalculate;
    QLineEdit *txtWhseArea, *txtUsagePercent, *txtPalletNum, *txtHeight, *txtDepth, *txtWidth, *txtWorkDay;
    QLineEdit *txtStorageTotal, *txtHandlingTotal, *txtStorageSqM, *txtStorageSqFt, *txtStoragePallet, *txtStorageCbM;
    QLineEdit *txtCostDescription, *txtOpsAmount, *txtOperatorNum, *txtCostFTE, *txtCostFTEhr;
    int m_gridRow = 0;
    int m_costsRow = 0;
};

} // namespace wms
