#pragma once

#include <functional>

#include "core/RecordBinding.h"
#include "core/ScreenPage.h"

#include <QList>
#include <QString>

class QCheckBox;
class QDate;
class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabBar;
class QWidget;

namespace wms {

class DateBox;
class LookupCombo;
class frmSOEntry;
struct Result_Protocol;

// The "Order Header" page of the sales order screen: warehouse and despatch,
// the delivery address, and the option tabs (instructions, delivery,
// transport, customs, billing). It owns the order header's record binding
// (the key area's reference and customer PO are listed in it too) and the
// header's save.
class SOEntryHeaderPage : public ScreenPage
{
    Q_OBJECT
public:
    explicit SOEntryHeaderPage(frmSOEntry *form);

    QWidget *frame() const override;
    // What a closed order's header still takes (its debit note, a transport
    // order generated with its loading fields, the map): left open when the
    // header locks.
    QList<QWidget *> stillTaken() const;
    void saveRecord() override { Update_Sales_Order(); }
    void clearRecord() override;
    void deleteRecord() override { DeleteSalesOrder(); }

    // The header's fields of an order's answer (the key area's are the shell's).
    void loadRecord(const Result_Protocol &answer);
    // The customer's delivery codes; the one given chosen (none when the
    // customer has no such code).
    void loadDeliveryCodes();
    void showDeliveryCode(const QString &code);
    // The option tabs start at the first.
    void showFirstOption();
    void setPickDate(const QDate &date);
    // The bound header fields by answer column.
    QString field(const QString &column) const { return m_header.text(column); }
    void setField(const QString &column, const QString &text) { m_header.setText(column, text); }
    // Values the order's actions send.
    QString warehouse() const;
    QString despatch() const;
    QString carrier() const;
    QString container() const;
    QString vehicle() const;
    QString route() const;
    QString etd() const;
    QString assignedPicker() const;
    QString currency() const;
    void setCurrency(const QString &code);
    QString optionKey() const; // the selected option tab's key
    // The item's selling price for the customer: its currency lands here, the
    // price in the line's price box.
    void fetchSellingPrice(const QString &item, QWidget *unitPrice);
    // Choices the page reads once the screen loads, and a client's choices.
    void loadChoices();
    void clientChosen(const QString &client);
    // An order read or saved: the buttons its status allows.
    void enableForStatus(const QString &status);

    void tabOption_Click();
    void cboWarehouse_Click();
    void cboShipment_Click();
    void clearCustomerFields();
    void clearDeliveryAddress();
    void cmdTOupdate_Click();
    void cmdDebitNote_Click();
    void cmdMap_Click();
    void cmdDeliveryData_Click();
    bool Save_Despatch_Data(const QDate &despatch, const QDate &delivery, const QString &driver);
    // Fills the header from the customer in the customer box; false when the
    // database answered no customer (an unknown code, or no answer at all:
    // `answered` tells which).
    bool Read_Customer_Info(bool *answered = nullptr);
    void Show_Delivery_Address(const QString &code);
    // Writes one delivery address into the header from a row's columns (the
    // route, drop and despatch station under the names the row gives them).
    void writeDeliveryAddress(const std::function<QString(const char *)> &column, const char *route,
                              const char *drop, const char *despatch);
    void Update_Sales_Order();
    void DeleteSalesOrder();
    bool SOExtUpdate();
    void GetSOTransportOrder();
    void Arrange_Transport_Tab();
    void Print_Transport_Order(bool preview);

signals:
    // An entry of the header typed or chosen by the user.
    void edited();

private:
    void build();
    void buildTransport();
    void buildCustomsAndBilling();
    void bindFields();
    void wireEvents();
    void wireLookups();
    void setEta(const QDate &date);

    frmSOEntry *m_form;
    QGroupBox *fraHeader = nullptr, *fraDlvryAddress = nullptr, *fraInstruction = nullptr, *fraDelivery = nullptr,
              *fraTransport = nullptr, *fraProcessDate = nullptr, *fraCustom = nullptr, *fraBilling = nullptr;
    QTabBar *tabOption = nullptr;
    LookupCombo *cboWarehouse = nullptr, *cboDespatch = nullptr, *cboOperator = nullptr, *cboDeliveryTerm = nullptr,
                *cboDlvr_Code = nullptr, *cboShipment = nullptr, *cboCarrier = nullptr, *cboVehicle = nullptr,
                *cboRoute = nullptr, *cboContainer = nullptr, *cboShipMode = nullptr, *cboCurrency = nullptr,
                *cboTOcurrency = nullptr, *cboCustomType = nullptr, *cboPaymentTerm = nullptr;
    DateBox *dtpPickDate = nullptr;
    QLineEdit *txtETA = nullptr, *txtDlvr_to = nullptr, *txtDlvr_Street = nullptr, *txtDlvr_Bldg = nullptr,
              *txtDlvr_Street3 = nullptr, *txtDlvr_Town = nullptr, *txtDlvr_State = nullptr,
              *txtDlvr_Country = nullptr, *txtDlvr_PostCode = nullptr, *txtContact = nullptr, *txtPhone = nullptr,
              *txtPickingInstr = nullptr, *txtPackingInstr = nullptr, *txtDeliveryInstr = nullptr,
              *txtRemarks = nullptr, *txtStop = nullptr, *txtSealID = nullptr, *txtVessel = nullptr,
              *txtVoyageNo = nullptr, *txtETD = nullptr, *txtBL = nullptr, *txtHAWB = nullptr, *txtAWB = nullptr,
              *txtConsignment = nullptr, *txtInvoice = nullptr, *txtHostInvoice = nullptr, *txtNumTrip = nullptr,
              *txtSoUDF[6] = {}, *txtTransportOrder = nullptr, *txtPrice = nullptr, *txtLoading = nullptr,
              *txtETDTime = nullptr, *txtETATime = nullptr, *txtLoadRef = nullptr, *txtUnloadRef = nullptr,
              *txtGoodsDescr = nullptr, *txtDatePicked = nullptr, *txtDatePacked = nullptr,
              *txtDateDOPrint = nullptr, *txtDateDespatched = nullptr, *txtDateClosed = nullptr,
              *txtDeliveryOrder = nullptr, *txtCustomerVAT = nullptr, *txtCustomPermit = nullptr,
              *txtCustomText1 = nullptr, *txtCustomText2 = nullptr, *txtBill_To = nullptr,
              *txtBill_Street = nullptr, *txtBill_Bldg = nullptr, *txtBill_Street3 = nullptr,
              *txtBill_Town = nullptr, *txtBill_State = nullptr, *txtBill_Country = nullptr,
              *txtBill_PostCode = nullptr, *txtDebitNote = nullptr;
    QLabel *lblPickedBy = nullptr, *lblUpdate = nullptr, *lblUpdateBy = nullptr;
    QPushButton *cmdETA = nullptr, *cmdMap = nullptr, *cmdDate = nullptr, *cmdTOupdate = nullptr,
                *cmdDebitNote = nullptr;
    QCheckBox *chkServiceNonBill = nullptr;
    // The order header's text fields and their columns of the order's answer:
    // read, emptied and sent by this one list.
    RecordBinding m_header;
};

} // namespace wms
