#pragma once

#include "core/RecordBinding.h"
#include "core/Screen.h"

#include <QDateTime>
#include <QString>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabBar;

namespace wms {

class DateBox;

class FlexGrid;
class LookupCombo;

// "Shipment Loading": a shipment's header with its transport details, the
// delivery orders of a customer that travel in it, and (Details page) the
// picked pallets of those orders loaded into the shipment's containers.
// Every list is read again from the database after each change.
class frmShipmentLoad : public Screen
{
    Q_OBJECT

public:
    explicit frmShipmentLoad(QWidget *parent = nullptr);

    void cmdClear() override;
    void cmdGet() override;
    void cmdSave() override;
    void cmdPrint() override;
    void cmdPreview() override;
    void cmdDelete() override {}
    void cmdHelp() override;

    QString currentPage() const { return Current_Page; }

    // Procedures and event handlers (public for the tests).
    void Load_Shipment();
    void Clear_Shipment();
    void Print_Shipment(bool preview);
    void Load_Delivery_Orders();
    void Load_Container_List();
    void Load_Pallets(FlexGrid *grid, const QString &container);
    void Update_Pallet_Container(FlexGrid *grid, int row, const QString &container);
    void tabPage_Click();
    void cboClient_LostFocus();
    void cboShipmentNo_DropDown();
    void cboContainer_Click();
    void cboContainer_LostFocus();
    void grdSO_Click();
    void grdSO_DblClick();
    void grdPallet_DblClick();
    void grdContainer_Click();
    void cmdAdd_Click();
    void cmdRemove_Click();
    void cmdClose_Click();
    // Shows the shipment's status; a closed shipment is not offered closing again.
    void Show_Status(const QString &status);
    bool shipmentClosed() const;
    void cmdDelivery_Click();

protected:
    void Form_Load() override;
    void Form_Activate() override;
    void Form_Unload() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // The shipment key.
    QGroupBox *fraClient = nullptr;
    LookupCombo *cboClient = nullptr, *cboCustomer = nullptr, *cboShipmentNo = nullptr;
    DateBox *dtpDate = nullptr;
    QLabel *lblStatus = nullptr;
    QTabBar *tabPage = nullptr;
    // Header page.
    QGroupBox *fraHeader = nullptr;
    LookupCombo *cboCarrier = nullptr, *cboVehicle = nullptr, *cboDriver = nullptr, *cboRoute = nullptr,
                *cboShipMode = nullptr;
    DateBox *dtpDespatchDate = nullptr, *dtpETD = nullptr, *dtpETA = nullptr;
    QLineEdit *txtAWB = nullptr, *txtHAWB = nullptr, *txtBL = nullptr, *txtVessel = nullptr, *txtVoyage = nullptr,
              *txtRemark = nullptr;
    FlexGrid *grdSO = nullptr;
    // Details page (containers).
    QGroupBox *fraDetail = nullptr;
    LookupCombo *cboContainer = nullptr;
    FlexGrid *grdPallet = nullptr, *grdContainer = nullptr;
    QPushButton *cmdAdd = nullptr, *cmdRemove = nullptr;
    QLabel *lblVolume = nullptr, *lblWeight = nullptr;
    QPushButton *cmdClose = nullptr, *cmdDelivery = nullptr;

    // The shipment's transport fields and their columns of the shipment's
    // answer: read, emptied and sent by this one list.
    RecordBinding m_transport;
    void buildKey();
    void buildHeader();
    void buildDetail();
    void wireEvents();
    bool Save_Header();
    void setDeliveryTag(const QString &order);
    void chooseContainer(int index);
    QString client() const;
    QString shipmentNo() const;

    QString Current_Page = QStringLiteral("HEADER");
    bool Client_Typed = false;
    QDateTime Opened_Time;
    // The row of the container list the user chose (0: none since the last reload).
    int Chosen_Container_Row = 0;
    int Reading_Lists = 0;
    QString Header_Container; // the container stored with the header, kept by a header save
    bool Shipment_Shown = false; // the header on view is a stored shipment's
};

} // namespace wms
