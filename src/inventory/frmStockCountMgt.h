#pragma once

#include "core/RecordBinding.h"
#include "core/Screen.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabBar;

namespace wms {

class FlexGrid;
class LookupCombo;

// "Stock Take - Initialisation": starts, cancels, closes, posts and reverses
// stocktakes and cycle counts, plans batch cycle counts, writes the stock
// status file and prints the count reports. One instance per mode tag:
// "g_fStockCountMgt" opens on the stock take page, "g_fStockStatusExport" on
// the stock status page.
class frmStockCountMgt : public Screen
{
    Q_OBJECT

public:
    explicit frmStockCountMgt(QWidget *parent = nullptr);

    QString Option_Key, Count_Type_Key, Cycle_Count_Type_Key, Data_Folder;
    bool Client_Typed = false;
    int Report_Row = 0;

    void cmdClear() override;
    void cmdPrint() override;
    void cmdPreview() override;

    // Page and tab handlers.
    void tabOption_Click();
    void tabCountType_Click();
    void tabStockTakeType_Click();
    void tabCycleCountType_Click();
    void cboClient_DropDown();
    void clientTyped();
    void showClientName();
    void showWarehouseName();
    void cmdHelpStockTake_Click();
    void Load_Stocktake_Master();
    void Show_Last_Snapshot();
    void txtCycleCountPeriod_LostFocus();
    void txtNumber_Change();

    // Stocktakes.
    void cmdCountSetup_Click();
    void Create_Stocktake();
    void cmdCountCancel_Click();
    void Cancel_Stocktake();
    void cmdCountPost_Click();
    void cmdUnPost_Click();
    void chkBlindCount_Click();

    // Cycle counts.
    void Initiate_Cycle_Count();
    void Cancel_Cycle_Count();
    void Load_Active_Cycle_Count();
    void Load_Cycle_Count_Detail();
    int ClientCustomerItemCount(const QString &client, const QString &customer);
    void cmdVerifyItem_Click();
    void cmdProcessCC_Click();
    void cmdPrintCycleCount_Click();

    // Stock status export and reports.
    void cmdExport_Click();
    void Refresh_Stock_Snapshot(bool *failed = nullptr);
    void Print_Stocktake_Report(bool preview);
    void Print_Report(bool preview);
    void grdParameter_Click();
    void tabReportOption_Click();

protected:
    void Form_Load() override;
    void Form_Activate() override;

private:
    // The authoriser's approval of a count's action, asked once the user
    // said yes to it; false (and said) when refused or cancelled.
    bool authorised(const QString &action, const QString &aborted);
    bool setUpAuthorised();
    bool cancelAuthorised();
    // Before a posting: how many of the count's lines are uncounted, and
    // whether to post all the same (true when every line was counted).
    bool uncountedLinesAccepted();

    LookupCombo *cboClient, *cboWarehouse;
    QLineEdit *txtClient, *txtWarehouse;
    QLabel *lblCode;
    QTabBar *tabOption;
    QGroupBox *fraStockCount, *fraStockStatus;
    QTabBar *tabCountType;
    QLineEdit *txtStockTake;
    QPushButton *cmdHelpStockTake, *cmdCountSetup, *cmdCountCancel, *cmdCountPost, *cmdUnPost;
    QCheckBox *chkBlindCount;
    QGroupBox *Frame2;
    FlexGrid *grdParameter;
    QGroupBox *fraStockTake, *fraCycleCount;
    QTabBar *tabStockTakeType;
    QGroupBox *fraProduct, *fraLocation, *fraRandom;
    LookupCombo *cboItem, *cboProductGroup, *cboCategory, *cboABCclass, *cboABCvalue, *cboGrade, *cboZone;
    QLineEdit *txtItem, *txtLocation, *txtNumber, *txtItemCount;
    QTabBar *tabCycleCountType;
    FlexGrid *Grid;
    QLineEdit *txtCountDate, *txtStatus;
    QGroupBox *fraReport, *fraBatchCount, *fraExportStatus;
    QTabBar *tabReportOption;
    LookupCombo *cboCode, *cboCustomerOwner, *cboLastCount;
    QLineEdit *txtCode, *txtCustomerName, *txtCycleCountPeriod, *txtClientItemCount, *txtItemToCount;
    QPushButton *cmdVerifyItem, *cmdProcessCC, *cmdPrintCycleCount;
    QCheckBox *chkAdvanceReceipt, *chkWIP, *chkAdvancePick, *chkRefreshSpanshot;
    QLineEdit *txtFileName, *txtLastUpdate, *txtMaker;
    QPushButton *cmdBrowse, *cmdExport;
    QLabel *lblNote;

    QString client() const;
    QString blindFlag() const;
    void selectTab(QTabBar *tabs, int index);
    QString exportProcedure();

    RecordBinding m_stocktake; // the stocktake's criteria
    bool m_activated = false;
};

} // namespace wms
