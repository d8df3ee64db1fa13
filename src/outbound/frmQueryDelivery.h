#pragma once

#include "core/Dialog.h"
#include "core/DialogExchange.h"
#include "core/RecordBinding.h"

class QGroupBox;
class QLineEdit;
class QPushButton;

namespace wms {

class FlexGrid;

// "Delivery Order Information": where one sales order stands in delivery,
// its delivery orders with the status of the one chosen, or its serial
// numbers. Openers give the client ("client") and the sales order
// ("order_no") through exchangeWithDialog; an opener that sets the property
// frmCaller instead names the client by that form's cboClient. Nothing is
// changed.
class frmQueryDelivery : public Dialog, public BoundDialog
{
    Q_OBJECT

public:
    explicit frmQueryDelivery(QWidget *parent = nullptr);

    void cmdHelp() override;

    QString client() const { return m_client; }

    void cmdToggle_Click();
    void Grid_Click();

    const RecordBinding &exchangeBinding() const override { return m_exchange; }
    void takeValues(const DialogValues &values) override;

protected:
    void Form_Load() override;
    void Form_Activate() override;

private:
    QGroupBox *fraDeliveryStatus = nullptr;
    QLineEdit *txtSalesOrder = nullptr, *txtDeliveryOrder = nullptr, *txtDeliveryDate = nullptr,
              *txtDespatchDate = nullptr, *txtDeliveredDate = nullptr, *txtDeliveredTime = nullptr,
              *txtInvoice = nullptr, *txtInvoiceDate = nullptr, *txtLoadSummary = nullptr, *txtShipmentID = nullptr,
              *txtShipMode = nullptr, *txtVessel = nullptr, *txtCarrier = nullptr, *txtAWB = nullptr, *txtBL = nullptr,
              *txtContainer = nullptr, *txtVehicle = nullptr, *txtDriver = nullptr, *txtStatus = nullptr,
              *txtRemark = nullptr, *txtRecipientID = nullptr, *txtRecipient = nullptr;
    FlexGrid *Grid = nullptr;
    QPushButton *cmdToggle = nullptr;

    void Load_Delivery_Orders();
    void Load_Serial_Numbers();
    void Show_Delivery_Status();

    RecordBinding m_exchange;
    // The delivery status fields and their columns of the delivery order's answer.
    RecordBinding m_status;
    QString m_client;
    bool m_clientGiven = false; // the opener gave the client through the exchange
    int m_gridWidth = 0;
    int m_boldRow = 0;
    bool m_shown = false; // the first activation chose the list; later ones keep it
};

} // namespace wms
