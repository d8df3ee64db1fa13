#pragma once

#include "core/DocumentLock.h"
#include "core/RecordBinding.h"
#include "core/Screen.h"
#include "core/ScreenPage.h"

class QDateEdit;
class QGroupBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTabBar;

namespace wms {

class FlexGrid;
class LookupCombo;
class frmShipmentMgt;

// The shipment advice taken from the list: containers are saved and removed
// under it, whatever the filter boxes hold later.
struct SelectedShipment
{
    QString client, shipmentType, shipmentNo, warehouse, bookingRef;
    bool isSet() const { return !shipmentNo.isEmpty(); }
};

// The "Containers" tab: the containers of the selected shipment advice, each
// an entry of the container yard.
class ShipmentContainerPage : public ScreenPage
{
    Q_OBJECT

public:
    ShipmentContainerPage(frmShipmentMgt *form, QWidget *parent);

    QWidget *frame() const override;
    // The box of the container shown's number (blank: none chosen).
    QWidget *lineKey() const;
    // A new container's type: the first of the list, where none is chosen
    // (a closed shipment shown emptied it).
    void offerFirstType();
    void saveRecord() override;
    void deleteRecord() override;
    void clearRecord() override;

    void Load_Containers();
    void emptyList();
    void fillContainerTypes();
    void grdContainer_Click();

private:
    bool shipmentSelected() const;

    frmShipmentMgt *m_form;
    QGroupBox *fraContainer;
    FlexGrid *grdContainer;
    QLineEdit *txtContainerNo, *txtSealNo;
    LookupCombo *cboContainerType;
    int m_lastRow = 0;
};

// Shipment advices: the client's announced import and export shipments with
// their transport documents, and their containers on the second tab.
class frmShipmentMgt : public Screen
{
    Q_OBJECT

public:
    explicit frmShipmentMgt(QWidget *parent = nullptr);

    void cmdSave() override;
    void cmdDelete() override;
    void cmdClear() override;
    void cmdGet() override;

    void Load_Shipments();
    void Grid_Click();
    void Save_Shipment();
    void Delete_Shipment();
    void cmdShipmentClose_Click();
    void cmdFileAttachment_Click();
    void Clear_Shipment();
    void tabPage_Click();

    const SelectedShipment &selected() const { return m_selected; }
    // The shipment shown is closed: its boxes are locked, Save and Delete greyed.
    bool shipmentLocked() const;
    QString currentTab() const { return m_tab; }
    ShipmentContainerPage *containerPage() const { return m_containers; }
    // The key check of the boxes; false after its message.
    bool Check_Shipment_Key() const;

protected:
    void Form_Load() override;

private:
    void cboClient_DropDown();
    void showShipment(const QString &shipmentNo);

    FlexGrid *Grid;
    LookupCombo *cboClient, *cboShipmentType, *cboReqStatus, *cboWarehouse, *cboSupplier, *cboCustomer;
    QTabBar *tabPage;
    QGroupBox *fraShipment;
    QLineEdit *txtShipment, *txtStatus, *txtBookingRef, *txtPermit, *txtAWB, *txtHAWB, *txtBL, *txtBL_AWB,
        *txtShipLine, *txtVessel, *txtVoyage, *txtOrigin, *txtDestination, *txtTTTime, *txtReceipt,
        *txtSalesOrder, *txtShipmentVol, *txtShipmentWgt;
    QPlainTextEdit *txtRemark;
    QDateEdit *dtETA, *dtETD;
    QPushButton *cmdFileAttachment, *cmdShipmentClose;
    ShipmentContainerPage *m_containers;

    RecordBinding m_record; // the advice's text fields as the one-shipment read answers them
    SelectedShipment m_selected;
    DocumentLock m_lock;
    void lockShipmentShown();
    QString m_tab = QStringLiteral("SHIPMENT");
    bool m_typedClient = false;
    bool m_loading = false;
    int m_lastRow = 0;
};

} // namespace wms
