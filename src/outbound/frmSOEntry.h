#pragma once

#include "core/RecordBinding.h"
#include "core/Screen.h"

#include "outbound/SalesOrderRules.h"

#include <QString>

class QCheckBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabBar;
class QStackedWidget;
class QComboBox;
class QDate;

namespace wms {

class FlexGrid;
class LookupCombo;

// "Sales Order Entry": a client's outbound orders, header and lines, their
// release to the warehouse, pick tasks, delivery orders and documents. One
// instance; other screens open it for one order by writing the client into
// cboClient, the order into cboOrder and calling cmdGet.
class frmSOEntry : public Screen
{
    Q_OBJECT

public:
    explicit frmSOEntry(QWidget *parent = nullptr);

    void cmdSave() override;
    void cmdGet() override;
    void cmdDelete() override;
    void cmdClear() override;
    void cmdPrint() override;
    void cmdPreview() override;
    void cmdPostIt() override;
    void cmdHelp() override;

    // Key area.
    QGroupBox *fraSOheader = nullptr;
    LookupCombo *cboClient = nullptr, *cboOrder = nullptr, *cboCustomer = nullptr, *cboCustomerName = nullptr,
                *cboOrderType = nullptr;
    QLineEdit *txtClient = nullptr, *txtReference = nullptr, *txtCustPO = nullptr, *txtDelivery = nullptr,
              *txtDateEntry = nullptr, *txtStatus = nullptr;
    QLabel *lblDocumentRef = nullptr;
    QPushButton *cmdDelivery = nullptr;
    QCheckBox *chkBackOrder = nullptr, *chkFullPickFlag = nullptr;
    QTabBar *tabPage = nullptr;

    // Header page.
    QGroupBox *fraHeader = nullptr, *fraDlvryAddress = nullptr, *fraInstruction = nullptr, *fraDelivery = nullptr,
              *fraTransport = nullptr, *fraProcessDate = nullptr, *fraCustom = nullptr, *fraBilling = nullptr;
    QTabBar *tabOption = nullptr;
    LookupCombo *cboWarehouse = nullptr, *cboDespatch = nullptr, *cboOperator = nullptr, *cboDeliveryTerm = nullptr,
                *cboDlvr_Code = nullptr, *cboShipment = nullptr, *cboCarrier = nullptr, *cboVehicle = nullptr,
                *cboRoute = nullptr, *cboContainer = nullptr, *cboShipMode = nullptr, *cboCurrency = nullptr,
                *cboTOcurrency = nullptr, *cboCustomType = nullptr, *cboPaymentTerm = nullptr;
    QDateEdit *dtpPickDate = nullptr;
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

    // Detail page.
    QGroupBox *fraDetail = nullptr, *fraAttributes[6] = {};
    QTabBar *tabAttribute = nullptr;
    QStackedWidget *attributePages = nullptr;
    FlexGrid *grdSales = nullptr;
    QLineEdit *txtLineNo = nullptr, *txtQty = nullptr, *txtQty2 = nullptr, *txtExpiry = nullptr,
              *txtProdDate = nullptr, *txtSize = nullptr, *txtColor = nullptr, *txtClass = nullptr,
              *mskUnitPrice = nullptr, *txtLineDiscount = nullptr, *txtLineGST = nullptr, *txtReceipt = nullptr,
              *txtPPQqty = nullptr, *txtUDF[7] = {}, *txtLineRemark = nullptr, *txtUserDefined = nullptr,
              *txtLineStatus = nullptr, *txtBarcode = nullptr, *txtQOH = nullptr, *txtQtyAvail = nullptr,
              *txtQtySales = nullptr, *txtQtyReserved = nullptr, *txtQOO = nullptr, *txtQtyFree = nullptr,
              *txtQtyPicking = nullptr, *txtQtyPicked = nullptr, *txtQtyRecvg = nullptr, *txtQtyNonPick = nullptr,
              *txtQtyReplenish = nullptr;
    LookupCombo *cboItem = nullptr, *cboItemName = nullptr, *cboGrade = nullptr, *cboUOM = nullptr,
                *cboUOM2 = nullptr, *cboLotNo = nullptr, *cboBatchNo = nullptr, *cboSerialNo = nullptr,
                *cboPallet = nullptr, *cboLocation = nullptr, *cboSupplier = nullptr, *cboPPQpacking = nullptr,
                *cboCustomLot = nullptr, *cboCountry = nullptr;
    QWidget *picPrice = nullptr;
    QLabel *lblCustomLot = nullptr, *lblBarcode = nullptr, *lblUOM = nullptr;
    QPushButton *cmdCarton = nullptr, *cmdImage = nullptr, *cmdSubstitute = nullptr, *cmdSetcode = nullptr,
                *cmdStockMatrix = nullptr, *cmdLabelUtility = nullptr, *cmdStockQuery = nullptr,
                *cmdExpiryDate = nullptr, *cmdProdDate = nullptr, *cmdSizeColorClass[3] = {},
                *cmdAttribute = nullptr, *cmdCustomLot = nullptr, *cmdUDFUpdate = nullptr, *cmdPickLine = nullptr;

    // Actions.
    QPushButton *cmdRelease = nullptr, *cmdPickAssign = nullptr, *cmdDO = nullptr, *cmdInvoice = nullptr,
                *cmdDespatchLabel = nullptr, *cmdDliveryASNFile = nullptr, *cmdDeliveryData = nullptr,
                *cmdFileAttachment = nullptr, *cmdSODuplicate = nullptr, *cmdSODetailCopy = nullptr;

    // State the tests read.
    QString currentPage() const { return Current_Page; }
    QString entryMode() const { return Entry_Mode; }
    QString orderClass() const { return Order_Class; }
    double loadedLineQty() const { return Loaded_Line_Qty; }

    // Event handlers and the subsystem's shared procedures.
    void tabPage_Click();
    void tabOption_Click();
    void tabAttribute_Click();
    void txtStatus_Change();
    void cboClient_LostFocus();
    void cboOrder_Validate();
    void cboOrderType_Click();
    void cboWarehouse_Click();
    void txtDelivery_Change();
    void cboItem_LostFocus();
    void cboSerialNo_LostFocus();
    void cboGrade_Click();
    void grdSales_Click();
    void txtQty_LostFocus(QLineEdit *box);
    void txtBarcode_Enter();
    void cmdRelease_Click();
    void cmdPickAssign_Click();
    void cmdPickLine_Click();
    void cmdDO_Click();
    void cmdInvoice_Click();
    void cmdDespatchLabel_Click();
    void cmdDebitNote_Click();
    void cmdUDFUpdate_Click();
    void cmdDliveryASNFile_Click();
    void cboShipment_Click();
    void cmdDeliveryData_Click();
    void Save_Despatch_Data(const QDate &despatch, const QDate &delivery, const QString &driver);
    void cmdTOupdate_Click();
    void cmdStockQuery_Click();
    void cmdCustomLot_Click();
    void cmdFileAttachment_Click();
    void cmdMap_Click();
    void cmdTool_Click(const QString &formName);

    void Clear_SO_Header();
    void Clear_SO_Line();
    void Select_Attribute_Tab(const QString &key);
    void Enable_Order_Keys(bool open);
    void Customer_Activate();
    void Release_Activate();
    bool Back_Order_Open() const;
    void Load_SO_Config();
    void Item_Activate();
    void GetSOInfo(bool showErrors);
    void LoadSODetail(const QString &client, const QString &customer, const QString &orderNo);
    void GetSOLine();
    void Load_Item_Control(QComboBox *list, const QString &client, const QString &item, const QString &kind);
    void Price_Activate(QWidget *panel, const QString &client, const QString &customer);
    void Read_Customer_Info();
    void Show_Delivery_Address(const QString &code);
    void Update_Sales_Order();
    bool SOExtUpdate();
    void Validate_SO_Line();
    bool Update_SO_Line();
    void Update_Line_Field(const QString &field, const QString &value);
    void DeleteSalesOrder();
    void SOLineRemove();
    void Print_DO();
    void Export_SO();
    void EmailAlert(const QString &client, const QString &customer, const QString &orderNo);
    void Assign_SO_Picks();
    void Print_Sales_Order(bool preview);
    void Print_Order_Report(const QString &reportTemplate, bool preview);
    void Print_Transport_Order(bool preview);
    void Load_Data_Identifiers(const QString &client);
    void Parse_Qualified_Barcode(const QString &scan);
    bool Apply_Barcode_Field(const QString &field);
    bool Scanned_Line_Complete();
    void GetSOTransportOrder();
    void Arrange_Transport_Tab();
    // The stock query for the line: mode, item required ("Y"/"N", blank as "Y"),
    // and whether the line's grade and customs lot go with the request.
    void Select_From_Stock(const QString &mode, const QString &itemRequired = QStringLiteral("Y"), bool passGrade = false);

protected:
    void Form_Load() override;
    void Form_Activate() override;
    bool Form_QueryUnload() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildKeyArea();
    void buildHeaderPage();
    void buildDetailPage();
    void buildActions();
    void wireEvents();
    void wireLookups(); // the drop-downs and buttons that open a lookup
    QString client() const;
    QString customer() const;
    QString orderNo() const;
    QString optionKey() const; // the selected header option tab's key
    void setStatusButtons();
    void setDelivery(const QDate &date);
    void setEta(const QString &value);

    QString Current_Page = QStringLiteral("HEADER");
    QString Entry_Mode = QStringLiteral("NEW");
    QString SQL_Text;
    int Last_Grid_Row = 0;
    bool Client_Lookup_Open = false;
    bool Item_Lookup_Open = false;
    QString Order_Class;
    QString Customer_Default_Grade;
    int Pick_Window_Days = 0;
    int Delivery_Window_Days = 0;
    double Loaded_Line_Qty = 0;
    QString User_Full_Name, User_Email;
    // Settings.
    QString Default_SO_Type, Stock_Query_Method, SO_Bonded_Prefix;
    int SO_Bonded_Prefix_Length = 0;
    bool SO_Inventory_Check = false, No_Backdate_Delivery = false, Clear_Item_After_Line = false,
         Custom_Lot_As_Permit = false, Export_SO_On_Release = false, Print_SO_On_Release = false,
         Pick_Advice_Enabled = false, No_Advance_SO = false;
    double Client_GST_Percent = 0;
    int Attribute_Tab_Default = 1;
    salesorder::DataIdentifiers Data_Identifier_Set;
    bool Line_Saved_During_Scan = false;
    bool Header_Edited = false; // header entries typed since the order was read or saved
    // The order header's text fields and their columns of the order's answer:
    // read, emptied and sent by this one list.
    RecordBinding m_header;
    void bindHeaderFields();
};

} // namespace wms
