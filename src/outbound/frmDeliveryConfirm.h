#pragma once

#include "core/DocumentLock.h"
#include "core/RecordBinding.h"
#include "core/Screen.h"

#include <QString>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabBar;

namespace wms {

class FlexGrid;
class LookupCombo;

// "Manage - Delivery Confirmation": proof of delivery of delivery orders
// (mode "DO", tag "g_fDOConfirm") or transport orders (mode "TO", tag
// "g_fTOConfirm"), singly or, for a batch-confirming client, several
// delivery orders at once.
class frmDeliveryConfirm : public Screen
{
    Q_OBJECT

public:
    explicit frmDeliveryConfirm(QWidget *parent = nullptr);

    void cmdSave() override;
    void cmdGet() override;
    void cmdClear() override;
    void cmdPostIt() override;
    void cmdHelp() override;

    QString confirmMode() const { return Confirm_Mode; }
    bool batchConfirm() const { return Batch_Confirm; }
    bool offerSave() const { return Offer_Save; }

    void Load_Order_List();
    // Loads the order; with a key box, a key that finds nothing is named
    // as `what` and stays in the box.
    void Load_Confirm_Order(const QString &orderNo, QWidget *keyBox = nullptr, const QString &what = {});
    void Clear_Order_Fields();
    void tabOption_Click();
    void grdOrder_Click();
    void cmdDebitNote_Click();
    void cmdVAService_Click();
    void cboClient_Chosen();

protected:
    void Form_Load() override;
    void Form_Activate() override;

private:
    LookupCombo *cboClient = nullptr, *cboStatus = nullptr, *cboSalesOrder = nullptr, *cboDO = nullptr,
                *cboCustomer = nullptr, *cboDeliveredTime = nullptr, *cboPalletType = nullptr, *cboShipper = nullptr,
                *cboBillingParty = nullptr, *cboPickup = nullptr;
    QTabBar *tabOption = nullptr;
    QGroupBox *fraSalesOrder = nullptr, *fraOrder = nullptr, *fraDetail = nullptr;
    FlexGrid *grdOrder = nullptr, *grdSales = nullptr;
    QLabel *lblOrder = nullptr, *lblDeliveryDate = nullptr, *lblDespatchDate = nullptr;
    QLineEdit *txtCustomer = nullptr, *txtStatus = nullptr, *txtDeliveryDate = nullptr, *txtDespatchDate = nullptr,
              *txtDeliveredDate = nullptr, *txtInvoice = nullptr, *txtInvoiceDate = nullptr, *txtRecipient = nullptr,
              *txtRecipientID = nullptr, *txtRemark = nullptr, *txtPalletQty = nullptr, *txtCarrier = nullptr,
              *txtShipperName = nullptr, *txtBillingName = nullptr, *txtPickupName = nullptr;
    QCheckBox *chkServiceNonBillable = nullptr;
    QPushButton *cmdVAService = nullptr, *cmdDebitNote = nullptr, *cmdFileAttachment = nullptr, *cmdDate[3] = {};

    // The confirmation's fields that every mode reads and sends by the same
    // columns: listed once.
    RecordBinding m_confirmation;
    // The order shown can no longer be confirmed (its delivery order is past
    // "DO PRINT"): its boxes are locked and Save is not offered.
    bool m_orderLocked = false;
    // What a confirmed order's lock changed, given back on Clear.
    DocumentLock m_lock;
    void lockOrderShown(bool locked);
    // The list's current row is the order shown, none when it shows none.
    void followOrderInList();
    void build();
    void Setup_Confirm_Mode();
    void Setup_Confirm_Grid(const QString &pageKey);
    void readClientSettings();
    QString letters() const;
    void Confirm_Delivery_Orders();
    bool Confirm_Delivery_Order(const QString &deliveryOrder, const QString &salesOrder, bool batch);
    void Post_Pallet_Out_Movement(const QString &deliveryOrder);
    void Confirm_Transport_Order();

    QString Confirm_Mode = QStringLiteral("DO");
    QString List_Status;
    bool Batch_Confirm = false;
    bool VA_Service_Allowed = false;
    bool Offer_Save = false;
    bool First_Activation = true;
    int Previous_Row = 0;
    // The client whose orders the list holds.
    QString m_listClient;
    // The client of the order shown; empty when none is.
    QString m_orderClient;
};

} // namespace wms
