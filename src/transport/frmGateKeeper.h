#pragma once

#include "core/Screen.h"

#include <QDateTime>
#include <optional>

class QGroupBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTabBar;

namespace wms {

class FlexGrid;
class LookupCombo;

namespace gate {
// The arrival ("A") and departure ("D") buttons for an entry's status.
struct Buttons
{
    bool arrival = false;
    bool departure = false;
};
Buttons buttonsFor(const QString &status);
// The refusal of an arrival click, or nothing when it may stamp the arrival.
std::optional<QString> arrivalRefusal(const QString &containerNo, const QString &status);
// A date and time as the gate shows a stamp ("05 Mar 2013  14:07") and as it
// sends one ("05 Mar 2013 14:07"); text that reads as no date and time is sent
// as typed, an empty text as nothing.
QString shownStamp(const QDateTime &moment);
QString sentStamp(const QString &typed);
// The entry number of a list row's last column; nothing for a text that is no
// whole number.
std::optional<qint64> entryNumber(const QString &cell);
} // namespace gate

// The container yard's gate: the yard entries of a warehouse by status and
// shipment type, their arrival at a parking station and their departure, and
// which stations of the yard are free.
class frmGateKeeper : public Screen
{
    Q_OBJECT

public:
    explicit frmGateKeeper(QWidget *parent = nullptr);

    void cmdSave() override;
    void cmdGet() override;
    void cmdClear() override;

    void cboWarehouse_Click();
    void tabPage_Click();
    void grdContainerStatus_Click();
    void grdShipmentType_Click();
    void grdContainer_Click();
    void grdStation_Click();
    void cmdArrival_Click();
    void cmdDeparture_Click();
    void Load_Yard_Containers(const QString &statusFilter, const QString &shipmentType);
    void Load_Free_Stations();
    void Load_Station_Status();

    QString shipmentType() const { return m_shipmentType; }
    QString statusFilter() const { return m_statusFilter; }

protected:
    void Form_Load() override;

private:
    bool Check_Yard_Shipment() const;
    std::optional<QString> filterClicked(FlexGrid *grid, int &lastRow);
    void showEntryValue(LookupCombo *list, const QString &value);

    QTabBar *tabPage;
    QGroupBox *fraWarehouse, *fraContainer, *fraStation;
    LookupCombo *cboWarehouse, *cboClient, *cboCarrier, *cboStation, *cboContainerType;
    FlexGrid *grdShipmentType, *grdContainerStatus, *grdContainer, *grdStation;
    QLineEdit *txtContainerNo, *txtShipmentNo, *txtShipmentType, *txtBookingRef, *txtArrivalDate, *txtDepartureDate,
        *txtTruck, *txtTrailer, *txtSalesOrder, *txtReceiptNo, *txtContainerStatus, *txtMaker, *txtLastUpdate;
    QPlainTextEdit *txtRemark;
    QPushButton *cmdArrival, *cmdDeparture;

    QString m_warehouse, m_shipmentType, m_statusFilter, m_tab = QStringLiteral("CONTAINER");
    int m_lastStatusRow = 0, m_lastTypeRow = 0, m_lastContainerRow = 0, m_lastStationRow = 0;
};

} // namespace wms
