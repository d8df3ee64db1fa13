#pragma once

#include "core/Screen.h"

class QComboBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabBar;

namespace wms {

class FlexGrid;
class LookupCombo;

// "Manage": the management console. One instance per menu entry; its mode
// (parameter group "OPTION_TYPE" of its tag) decides what it lists and the
// batch actions it offers on the rows selected (bold) in the list.
class frmManage : public Screen
{
    Q_OBJECT

public:
    explicit frmManage(QWidget *parent = nullptr);

    QString Manage_Mode;
    QString Toolbar_Letters;
    bool First_Activation = true;
    bool Client_Typed = false;
    bool List_All = true;
    int Row_Height = 0;
    int Marked_Count = 0;
    QString Selected_Orders;
    int Last_Grid_Row = 0;
    int Last_Detail_Row = 0;
    QString SQL_Text;
    QString Delivery_Carrier, Delivery_Vehicle, Delivery_Driver, Delivery_Container, Delivery_Route;

    void cmdGet() override;
    void cmdClear() override;
    void cmdDelete() override;
    void cmdPrint() override { PrintDocument(false); }
    void cmdPreview() override { PrintDocument(true); }

    void Set_Manage_Mode();
    void Grid_Click();
    void Mark_All_Rows(bool mark);
    void Count_Selected_Orders();
    void Recount_Selection();
    int Count_Selected_Items();
    void Sum_Selected_Totals();
    void cmdListSelect_Click();
    void cmdDetail_Click();
    void tabPick_Click();
    void tabService_Click();
    bool rowSelected(int row) const;

    void cmdStart_Click();
    void JobStart();
    void BatchPicks();
    void cmdCloseJob_Click();
    void JobClose();
    void cmdPriority_Click();
    void PriorityUpfate();
    void cmdPickLine_Click();
    void PrintDocument(bool preview);
    void cmdPostPayment_Click();
    void cmdDeliveryData_Click();
    void cboLocation_DropDown();
    void cmdLocation_Click();
    void cmdResubmitOrder_Click();
    void MsgDeleteAll();
    void MsgDeleteSelected();
    void Load_StoredProcedure(QComboBox *list, const QString &type, const QString &option);

protected:
    void Form_Load() override;
    void Form_Activate() override;


private:
    QGroupBox *fraManage, *fraInterface, *fraWorksOrders, *fraSales, *fraNonTransport, *fraPriority, *fraSortBy,
        *fraLocation, *fraInvoice, *fraService, *fraAppLog, *fraapplicationlog, *fraDetail;
    QLabel *lblClient, *lblOrderNumber, *lblStatus, *lblBatchPick, *lblLocation, *lblOrderSelected, *lblSKUSelected;
    LookupCombo *cboClient, *cboTaskType, *cboDayOption, *cboRoute, *cboCarrier, *cboSortBy, *cboLocation, *cboBank,
        *cboActivity, *cboUserID;
    QLineEdit *txtOrder, *txtBatchPickRef, *txtTotalVolume, *txtTotalWeight, *txtPriority, *txtCustomer, *txtCheckNo,
        *txtAmount, *txtDateService, *txtDateTo, *txtMsg;
    QDateEdit *dtpDate;
    QPushButton *cmdDetail, *cmdQuertMethod0, *cmdQuertMethod1, *cmdResubmitOrder, *cmdDeliveryData, *cmdAgentJob,
        *cmdPriority, *cmdListSelect, *cmdSelectAll, *cmdSelectNone, *cmdStart, *cmdCloseJob, *cmdLocation,
        *cmdPostPayment, *cmdDateService, *cmdDateTo, *cmdPickLine;
    QTabBar *tabStatus, *tabPick, *tabService;
    FlexGrid *Grid, *grdDetail;

};

} // namespace wms
