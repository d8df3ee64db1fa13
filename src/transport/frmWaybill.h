#pragma once

#include "core/Screen.h"

class QCheckBox;
class QGroupBox;
class QLineEdit;
class QPushButton;

namespace wms {

class FlexGrid;
class LookupCombo;

// Courier waybills: the packages of one delivery order that leave with a
// courier, each with a waybill ID typed, scanned or drawn from the carrier's
// sequence; their waybills printed on the carrier's template and one courier
// interface file per package written by the carrier's procedure.
class frmWaybill : public Screen
{
    Q_OBJECT
public:
    explicit frmWaybill(QWidget *parent = nullptr);

    void cmdClear() override;
    void cmdGet() override;
    void cmdSave() override;   // Save_Waybill
    void cmdDelete() override; // Delete_Package
    void cmdPrint() override;
    void cmdPreview() override;

    // Shows the order of the sales or delivery order given; false (the key
    // named, nothing of the order before left) when there is none.
    bool Load_Order();
    void clearOrder();
    void Load_Packages();
    void Clear_Package_Entry();
    void grdPacking_Click();
    void cmdWaybillID_Click();
    // Enter in "Waybill Count": the packages created when the order has none,
    // then their waybills printed and the interface files written.
    void txtPackageCount_Enter();
    void txtWaybillID_Enter();
    void Print_Waybill(bool preview);
    void cmdCourierInterface_Click();
    QString Get_Waybill_Procedure(const QString &carrier) const;

protected:
    void Form_Load() override;
    void Form_Activate() override;

private:
    bool Save_Waybill();
    void Delete_Package();
    void cboClient_DropDown();
    void cboSalesOrder_DropDown();
    void cboDO_DropDown();
    void cboCarrier_DropDown();
    void loadTypedOrder(LookupCombo *box);
    void enablePacking();
    int packageRows() const;
    void exportCourierFiles(QString &command);

    LookupCombo *cboClient, *cboSalesOrder, *cboDO, *cboCarrier;
    QLineEdit *txtCustomer, *txtStatus, *txtPackageNo, *txtPackageCount, *txtWaybillID, *txtPackageWeight;
    QCheckBox *chkDelete;
    QPushButton *cmdWaybillID, *cmdCourierInterface;
    QGroupBox *fraOrder, *fraPacking;
    FlexGrid *grdPacking;
    QString m_pickedWaybill;   // the waybill ID the package picked from the list had
    QString m_previousWaybill; // the package's previous waybill ID, sent with the save
    bool m_typedClient = false;
    int m_lastRow = 0;
};

} // namespace wms
