#pragma once

#include "core/RecordBinding.h"
#include "core/ScreenPage.h"

class QBoxLayout;
class QEvent;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace wms {

class LookupCombo;
class frmReceipt;
struct ReceiptState;

// The header page of the receipt screen ("HEADER"): the client and receipt
// keys above the pages, and the receipt's header fields (warehouse, station,
// parties, shipment, customs, pallets) with their load, clear and save.
class ReceiptHeaderPage : public ScreenPage
{
    Q_OBJECT

public:
    ReceiptHeaderPage(frmReceipt *shell, ReceiptState &state);

    QWidget *frame() const override;
    // Puts the client frame (above the page tabs) into the shell's layout.
    void placeClientFrame(QBoxLayout *layout) const;
    // What the screen does with the header when it loads.
    void formLoad();

    // The receipt shown.
    QString client() const;
    QString receiptNo() const;
    // The boxes of the receipt's key, for the cursor after a refusal naming them.
    QWidget *receiptBox() const;
    QWidget *clientBox() const;
    // The client and receipt number as they stand in their boxes (untrimmed).
    QString clientText() const;
    QString receiptNoText() const;
    void setReceiptNo(const QString &number);
    QString status() const;
    void setStatus(const QString &status);
    QString receiptType() const;
    QString locationAssign() const;
    bool manualAssign() const;
    QString warehouse() const;
    QString customer() const;
    QString purchaseOrder() const;
    QString salesOrder() const;
    QString documentRef() const;
    QString operatorId() const;
    // The receipt date (ISO text; empty when none).
    QString receiptDate() const;
    // The notice mark shown ("Y" or "N") and the fetched receipt's notice flag.
    QString noticeMark() const;
    void setNoticeMark(const QString &mark);
    bool fetchedAsNotice() const;

    // The putaway operator is given the signed-on user when blank (and, when
    // asked, only while it may be chosen).
    void fillOperator(bool onlyWhenOpen);
    // A typed "%" in the receipt number is emptied; true when it was.
    bool clearWildcardNumber();
    void setClientEnabled(bool enabled);
    void setClientFrameEnabled(bool enabled);
    void focusReceiptNo();
    // The client box while no client is chosen, else the receipt number.
    void focusKeyBox();
    // The same at once, letting no events run first (keys typed ahead follow it).
    void focusKeyBoxNow();
    // Whether the signed-on user may work for the client; the client is emptied when not.
    bool clientAllowed();
    // What a receipt fetched or re-read does to the header's entry.
    void afterFetch();

    void cboClient_LostFocus();
    void Clear_Client_Settings();
    void Set_Receipt_Defaults();
    // The client's lists and defaults, read once for each client chosen.
    void Load_Client_Lists(const QString &code);
    void Clear_Receipt_Header();
    // Shows the receipt; false when there is none of that number (it is
    // named, stays in the box, and the screen holds a new receipt).
    bool Load_Receipt_Header(const QString &client, const QString &receiptNo, const QString &thirdKey);
    // The receipt a number typed found was not shown: the user kept what is typed (No).
    bool loadKeptBack() const;
    // The receipt number typed was said unknown over what the user typed (a new
    // receipt's header): nothing was dropped.
    bool typedWorkKept() const;
    // The refusal of the number in the box, when it was refused as typed;
    // empty for a number that may be read or taken for a new receipt.
    QString numberRefusal() const;
    // Whether the number in the box was refused; then the refusal is said
    // again and the focus goes to the number (nothing is saved under it).
    bool sayNumberRefused();
    bool Save_Receipt_Header();
    void Post_Pallet_Stock_Movement();
    void Delete_Receipt();
    void Enable_Receiving_Fields();
    void cboReceiptType_Click();
    void cboLocAssign_Click();
    void cboWarehouse_Click();
    // The warehouse's stations and operators (read), then its first station
    // and the operator noted chosen.
    void Load_Warehouse_Lists();
    void Select_Warehouse_Defaults(const QString &notedOperator);
    void cboCustomer_LostFocus();
    void Load_Pending_SO();
    void cboSupplier_LostFocus();
    void cboPurchase_LostFocus();
    void Load_PO_Header();
    void cboShipment_Click();
    void cboSalesOrder_DropDown();
    void cmdDate_Click();
    void Authorise_Receipt_Date_Change();
    void cmdETA_Click();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildHeader();
    void wire();

    frmReceipt *m_shell;
    ReceiptState &m_state;
    // The header fields that load, clear and save as they stand (the others
    // keep rules of their own: choices from lists, dates, the receipt's key).
    RecordBinding m_header;
    QString Initial_Receipt_Date;
    QString Default_Location_Assign;
    // What was read for the client shown: a clear of the header takes its
    // defaults from these rather than reading them again.
    QString Lists_Client;             // the client whose lists are read ("" none)
    QStringList Client_Warehouses;    // its warehouse list as read
    QString Default_Receipt_Type;
    bool Value_Add_Activity = false;
    QString Lists_Warehouse;          // warehouse and client of the stations and operators read
    QString Shipment_Remarks; // what the last shipment chosen added to the remarks
    bool m_inTypeRules = false;
    bool Client_Typed = false;

    QGroupBox *fraClient = nullptr;
    QGroupBox *fraHeader = nullptr;
    LookupCombo *cboClient = nullptr;
    LookupCombo *cboReceiptNo = nullptr;
    QLineEdit *txtStatus = nullptr;
    LookupCombo *cboReceiptType = nullptr;
    LookupCombo *cboLocAssign = nullptr;
    QLineEdit *txtDate = nullptr;
    QPushButton *cmdDate = nullptr;
    LookupCombo *cboDocRef = nullptr;
    LookupCombo *cboPurchase = nullptr;
    QLabel *lblASN = nullptr;
    LookupCombo *cboCheckIn = nullptr;
    LookupCombo *cboOperator = nullptr;
    LookupCombo *cboWarehouse = nullptr;
    LookupCombo *cboZone = nullptr;
    LookupCombo *cboCarrier = nullptr;
    QLineEdit *txtVehicle = nullptr;
    LookupCombo *cboContainer = nullptr;
    LookupCombo *cboCustomer = nullptr;
    QLineEdit *txtCustomer = nullptr;
    LookupCombo *cboSupplier = nullptr;
    QLineEdit *txtSupplier = nullptr;
    LookupCombo *cboShipment = nullptr;
    LookupCombo *cboShipMode = nullptr;
    QLineEdit *txtAWB = nullptr;
    QLineEdit *txtHAWB = nullptr;
    QLineEdit *txtBL = nullptr;
    QLineEdit *txtVessel = nullptr;
    QLineEdit *txtETA = nullptr;
    QPushButton *cmdETA = nullptr;
    LookupCombo *cboSalesOrder = nullptr;
    QLineEdit *txtRemarks = nullptr;
    LookupCombo *cboTrucker = nullptr;
    LookupCombo *cboCustomType = nullptr;
    QLineEdit *txtCustomPermit = nullptr;
    QLineEdit *txtVoyageNo = nullptr;
    QLineEdit *txtSealID = nullptr;
    QLineEdit *txtDebitNote = nullptr;
    LookupCombo *cboPalletType = nullptr;
    QLineEdit *txtPalletQty = nullptr;
};

} // namespace wms
