#pragma once

#include "core/RecordBinding.h"
#include "core/ScreenPage.h"

#include <QString>

class QDateEdit;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QTabBar;

namespace wms {

class FlexGrid;
class LookupCombo;
class ResultSet;
class frmPackCtnItem;

// The "Header" page of the carton item packing screen: the input method,
// the packing's transport data, the customer's picked orders with attaching
// and detaching, closing and reopening, and the packing list.
class PackHeaderPage : public ScreenPage
{
    Q_OBJECT
public:
    explicit PackHeaderPage(frmPackCtnItem *form);

    QWidget *frame() const override;
    void saveRecord() override { Update_Shipment_Master(); }

    // The input method's tab key (upper case).
    QString inputMethodKey() const;
    // The input method tab as the screen loads (its change runs the method's handling).
    void chooseStartMethod();
    void setupGrid();
    // A new packing: no transport data, no orders.
    void clearHeader();
    // The transport data only (a number the database does not know).
    void clearTransport();
    // The stored packing's transport data.
    void showPacking(const ResultSet &rows);
    void showClosed(bool closed);
    void Load_Picked_Orders();
    void Print_Packing_List(bool preview);

    // Event handlers (public for the tests).
    void grdSO_Click();
    void cmdStatusUpdate_Click();
    void cmdDate_Click(int index);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    frmPackCtnItem *m_form;
    // The packing's key, kept by the screen.
    LookupCombo *const cboClient, *const cboCustomer, *const cboShipmentNo;
    QDateEdit *const dtpDate;

    QGroupBox *fraHeader = nullptr;
    QTabBar *tabInputMethod = nullptr;
    LookupCombo *cboCarrier = nullptr, *cboVehicle = nullptr, *cboDriver = nullptr, *cboRoute = nullptr,
                *cboShipMode = nullptr, *cboContainer = nullptr;
    QLineEdit *txtDate[3] = {};
    QPushButton *cmdDate[3] = {};
    QLineEdit *txtAWB = nullptr, *txtHAWB = nullptr, *txtBL = nullptr, *txtVessel = nullptr, *txtVoyage = nullptr,
              *txtRemark = nullptr;
    QPushButton *cmdStatusUpdate = nullptr;
    FlexGrid *grdSO = nullptr;

    // The packing's transport text fields and their columns of the packing's
    // answer: read, emptied and sent by this one list.
    RecordBinding m_transport;

    bool Order_Double_Clicked = false; // the next click on an order ends a double click

    void build();
    void wireEvents();
    void wireLookups();
    void Update_Shipment_Master();
    void Change_Status();
    bool refuseWhenClosed();
    QString client() const;
    QString shipmentNo() const;
};

} // namespace wms
