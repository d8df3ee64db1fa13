#pragma once

#include "core/Dialog.h"

class QGroupBox;
class QLineEdit;
class QPushButton;

namespace wms {

class FlexGrid;

// "Delivery Order Information": where one sales order stands in delivery,
// its delivery orders with the status of the one chosen, or its serial
// numbers. The opener sets the property frmCaller (the form whose cboClient
// names the client) and txtSalesOrder. Nothing is changed.
class frmQueryDelivery : public Dialog
{
    Q_OBJECT

public:
    explicit frmQueryDelivery(QWidget *parent = nullptr);

    void cmdHelp() override;

    QGroupBox *fraDeliveryStatus = nullptr;
    QLineEdit *txtSalesOrder = nullptr, *txtDeliveryOrder = nullptr, *txtDeliveryDate = nullptr,
              *txtDespatchDate = nullptr, *txtDeliveredDate = nullptr, *txtDeliveredTime = nullptr,
              *txtInvoice = nullptr, *txtInvoiceDate = nullptr, *txtLoadSummary = nullptr, *txtShipmentID = nullptr,
              *txtShipMode = nullptr, *txtVessel = nullptr, *txtCarrier = nullptr, *txtAWB = nullptr, *txtBL = nullptr,
              *txtContainer = nullptr, *txtVehicle = nullptr, *txtDriver = nullptr, *txtStatus = nullptr,
              *txtRemark = nullptr, *txtRecipientID = nullptr, *txtRecipient = nullptr;
    FlexGrid *Grid = nullptr;
    QPushButton *cmdToggle = nullptr;

    QString client() const { return m_client; }

    void cmdToggle_Click();
    void Grid_Click();

protected:
    void Form_Load() override;
    void Form_Activate() override;

private:
    void Load_Delivery_Orders();
    void Load_Serial_Numbers();
    void Show_Delivery_Status();

    QString m_client;
    int m_gridWidth = 0;
    int m_boldRow = 0;
    bool m_shown = false; // the first activation chose the list; later ones keep it
};

} // namespace wms
