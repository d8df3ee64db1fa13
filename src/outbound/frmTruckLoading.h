#pragma once

#include "core/RecordBinding.h"
#include "core/ResultSet.h"
#include "core/Screen.h"
#include "outbound/DespatchData.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <optional>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QTabBar;

namespace wms {

class FlexGrid;
class LookupCombo;

// "Warehouse Operation: Truck Loading": a client's printed delivery orders
// are put on a load reference, one at a time or by scan; the load is saved
// with its transport data as its manifest, carrier order and summary are
// printed, and its orders are invoiced.
class frmTruckLoading : public Screen
{
    Q_OBJECT

public:
    explicit frmTruckLoading(QWidget *parent = nullptr);

    void cmdClear() override;
    void cmdGet() override;
    void cmdPreview() override;
    void cmdPrint() override;
    void cmdHelp() override;

    // Routines of the load.
    void Load_Waiting_Orders();
    // The load's orders, read now unless the lookup of its reference read them.
    void Load_Loading_Orders(const std::optional<ResultSet> &read = std::nullopt);
    // Find: the waiting orders and the load's, these as read when given.
    void findOrders(const std::optional<ResultSet> &loading);
    QString loadingOrdersCall() const;
    void Select_Delivery_Order(const QString &client, const QString &customer, const QString &deliveryOrder);
    void Unselect_Delivery_Order(const QString &client, const QString &customer, const QString &deliveryOrder);
    void noOrderChosenAfterAMove();
    void Get_Truck_Capacity();
    void Show_Load_Summary();
    // True when the order's despatch data was stored.
    bool Update_Despatch_Data(const QString &client, const QString &salesOrder);
    void Print_Load_Documents(bool preview);

    // Event handlers (public for the tests).
    void cboWarehouse_LostFocus();
    void cboClient_LostFocus(bool toScan = true);
    void cboLoadRef_DropDown();
    void grdUnSelected_Click();
    void grdSelected_Click();
    void cmdSelect_Click();
    void cmdUnSelect_Click();
    void txtScan_KeyPress(int key);
    void tabScan_Click();
    void udnCopy_UpClick(int index);
    void udnCopy_DownClick(int index);
    void cmdJobCost_Click();
    void cmdConnote_Click();
    void cmdPallet_Click();
    void cmdDeliveryData_Click();
    void cmdDate_Click();

    // State the tests read.
    QString clickedClient() const { return Clicked_Client; }
    QString clickedDeliveryOrder() const { return Clicked_DO; }
    QString clickedSalesOrder() const { return Clicked_Sales_Order; }
    QString loadRoute() const { return Load_Data.value(despatchdata::Route); }
    QString loadDriver() const { return Load_Data.value(despatchdata::Driver); }
    QString loadAWB() const { return Load_Data.value(despatchdata::AWB); }

protected:
    void Form_Load() override;
    void Form_Activate() override;
    void Form_Unload() override;
    bool Form_QueryUnload() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // Selection.
    QGroupBox *fraSelect = nullptr;
    LookupCombo *cboWarehouse = nullptr, *cboClient = nullptr, *cboCustomer = nullptr, *cboRouteID = nullptr,
                *cboDespatchGrid = nullptr;
    QLineEdit *txtClient = nullptr;
    // The load.
    QGroupBox *fraLoadRef = nullptr;
    LookupCombo *cboLoadRef = nullptr;
    QLineEdit *txtDespatchDate = nullptr, *txtCarrier = nullptr, *txtContainer = nullptr, *txtVehicle = nullptr,
              *txtTruckLoadVolume = nullptr, *txtTruckLoadWeight = nullptr;
    QPushButton *cmdDate = nullptr, *cmdDeliveryData = nullptr, *cmdJobCost = nullptr, *cmdConnote = nullptr,
                *cmdPallet = nullptr;
    // The two order lists.
    FlexGrid *grdUnSelected = nullptr, *grdSelected = nullptr;
    QPushButton *cmdSelect = nullptr, *cmdUnSelect = nullptr;
    // Loaded summary.
    QGroupBox *fraLoading = nullptr;
    QLineEdit *txtNumDO = nullptr;
    QLabel *lblItemCount = nullptr, *lblItemQty = nullptr, *lblVolume = nullptr, *lblWeight = nullptr;
    // Print option and scan.
    QGroupBox *fraPrintOption = nullptr;
    QLineEdit *txtCopy[4] = {};
    QSpinBox *udnCopy[4] = {};
    QTabBar *tabScan = nullptr;
    QLineEdit *txtScan = nullptr;

    void buildSelection();
    void buildLoad();
    void buildLists();
    void buildSummaryAndPrint();
    void wireEvents();

    void clickRow(FlexGrid *grid, int &previousRow);
    void setLetters();
    QString loadRef() const;
    void newLoadReference();
    void forgetChosenOrder();
    void clearLoad();
    DialogValues despatchData() const;
    void despatchDataStored(const QStringList &keys = {});
    bool despatchDataUnsaved() const;
    QStringList waitingFilters() const;
    void waitingFilterLeft(QWidget *filter);

    // Documents.
    void Print_Load_Manifest(bool preview, int copies);
    void Print_Carrier_Order(bool preview, int copies);
    void Print_Load_Summary(bool preview, int copies);
    void printLoadDocument(const QString &templateCode, bool preview, int copies);
    bool loadHasOrders();
    void Update_Truck_Load(const QString &status);
    void storeDespatchDataOfLoad();
    void Generate_Load_Invoices(bool preview, int copies);
    void Print_Load_Invoice(const QString &client, const QString &invoiceNo, bool preview, int copies);
    void Generate_Transport_Order();

    QString Clicked_Client, Clicked_DO, Clicked_Customer, Clicked_Sales_Order;
    bool Client_Typed = false;
    // The load's transport data: the carrier, container and vehicle boxes by
    // their despatch data keys (read, emptied and sent by this one list), and
    // the rest of it, which the screen does not show, by the same keys.
    RecordBinding m_transport;
    DialogValues Load_Data;
    // The vehicle whose own driver was last proposed as the load's.
    QString Driver_Vehicle;
    QDate Load_Delivery_Date;
    // The despatch data as the database holds it (despatchData's keys).
    despatchdata::HeldData m_stored;
    // Whether the waiting list was read since the last Clear, and the
    // filters it was read with.
    bool Waiting_Read = false;
    QStringList Waiting_Filters;
    int Waiting_Row = 0;
    int Loading_Row = 0;
    bool Warehouse_Locked = false;
};

} // namespace wms
