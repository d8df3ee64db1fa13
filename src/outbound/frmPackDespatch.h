#pragma once

#include "core/RecordBinding.h"
#include "core/Screen.h"

#include <QDate>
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

// "Packing List": packs the lines of one picked sales order or delivery
// order of a client into pallets and packages of a shipment packing, keeps
// the packing's transport data, closes the packing and prints its packing
// list. Every packing line saved carries the packing's header and transport
// data; the database numbers a new packing and answers its status.
class frmPackDespatch : public Screen
{
    Q_OBJECT

public:
    explicit frmPackDespatch(QWidget *parent = nullptr);

    void cmdClear() override;
    void cmdSave() override;
    void cmdPrint() override;
    void cmdPreview() override;
    void cmdGet() override {}
    void cmdDelete() override {}

    // Transport data of the packing, sent with every packing line.
    struct Transport
    {
        QString Carrier, Container, Vehicle, Route, Driver, AWB_No, HAWB_No, BL_No, Vessel, Voyage, Ship_Mode;
        QDate Despatch_Date;
    };
    const Transport &packingTransport() const { return Packing_Transport; }
    void setPackingTransport(const Transport &t) { Packing_Transport = t; }

    // Procedures and event handlers (public for the tests).
    void Load_Order_Lines();
    void showNoOrderLines();
    void Load_Carton_Lines();
    void Load_Package_Data(const QString &kind, const QString &number);
    bool Save_Packing_Line();
    void Print_Packing_List(bool preview);
    void cboOrderNo_DropDown();
    void cboPacking_DropDown();
    void Load_Packing();
    void cmdShippingData_Click();
    void cmdClose_Click();
    void grdOrderItem_Click();
    void grdCarton_Click();
    void cmdNewPallet_Click();
    void cboPallet_LostFocus();
    void cboCarton_Click();
    void cboCarton_LostFocus();
    void cmdAdd_Click();
    void cmdRemove_Click();
    // Shows the packing's status; a closed packing offers none of its
    // changing buttons (closing again, adding, removing, Save).
    void Show_Status(const QString &status);
    bool packingClosed() const;

protected:
    void Form_Load() override;
    void Form_Activate() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // Header.
    QGroupBox *fraClient = nullptr;
    LookupCombo *cboClient = nullptr, *cboCustomer = nullptr, *cboPacking = nullptr, *cboOrderNo = nullptr;
    QLineEdit *txtClientName = nullptr, *txtRemark = nullptr;
    QTabBar *tabOrderType = nullptr;
    DateBox *dtpDate = nullptr;
    QLabel *lblStatus = nullptr;
    QPushButton *cmdShippingData = nullptr, *cmdClose = nullptr;
    // Packing frame.
    QGroupBox *fraPacking = nullptr;
    FlexGrid *grdOrderItem = nullptr, *grdCarton = nullptr;
    QLineEdit *txtItem = nullptr, *txtUOM = nullptr, *txtQty = nullptr, *txtPltHeight = nullptr, *txtPltDepth = nullptr,
              *txtPltWidth = nullptr, *txtPltWeight = nullptr, *txtBoxHeight = nullptr, *txtBoxDepth = nullptr,
              *txtBoxWidth = nullptr, *txtBoxWeight = nullptr, *txtNumPack = nullptr;
    LookupCombo *cboPallet = nullptr, *cboCarton = nullptr, *cboShipPack = nullptr;
    QPushButton *cmdNewPallet = nullptr, *cmdAdd = nullptr, *cmdRemove = nullptr;
    // The measures of the chosen pallet and carton and their columns of the
    // package answer: read, emptied and sent by these lists.
    RecordBinding m_pallet, m_box;

    void buildHeader();
    void buildPacking();
    void wireEvents();
    bool quantityReady(bool tell);
    void clearOrderLine();
    QString orderType() const;

    bool Client_Typed = false;
    QDateTime Opened_Time;
    int Previous_Item_Row = 0;
    int Previous_Carton_Row = 0;
    int Reading_Lists = 0;
    // Order type and number whose lines the order-line grid lists.
    QString Lines_Order;
    Transport Packing_Transport;
    bool Packing_Shown = false; // the header on view is a stored packing's
    bool Order_Found = false;   // the last read of the order's lines found the order
};

} // namespace wms
