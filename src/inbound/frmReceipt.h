#pragma once

#include "core/RecordBinding.h"
#include "core/Screen.h"

#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabBar;
class QWidget;

namespace wms {

class FlexGrid;
class ReceiptBreakBulk;
class ReceiptCostingPage;
class ReceiptNoticePage;
class ScreenPage;
struct Result_Protocol;
class LookupCombo;

// The goods receipt screen: one receipt at a time is fetched or created, its
// header kept, its lines entered against pallets or items, and the receipt
// checked in to system or manual putaway. One instance per mode (its Tag:
// "g_fIncoming", "g_fASN", "g_fReceiptCosting").
class frmReceipt : public Screen
{
    Q_OBJECT

public:
    explicit frmReceipt(QWidget *parent = nullptr);

    void cmdSave() override;
    void cmdGet() override;
    void cmdDelete() override;
    void cmdClear() override;
    void cmdPrint() override;
    void cmdPreview() override;
    void cmdPostIt() override;

    // Prints (false) or previews (true) the receipt note that fits the page and status.
    void Print_Report(bool preview);

    // Operations other parts of the screen call.
    void Enable_Receiving_Fields();
    void Set_Receipt_Command_State();
    void Load_Receipt_Header(const QString &client, const QString &receiptNo, const QString &thirdKey);
    void Clear_Receipt_Header();
    void Set_Receipt_Defaults();
    bool Save_Receipt_Header();
    void Delete_Receipt();
    void Clear_Receipt_Line();
    void Clear_Line_Attributes();
    void Apply_Item_Defaults();
    void Load_Receipt_Line(long lineNo);
    void Save_Receipt_Line();
    void Delete_Receipt_Line();
    void Load_Receipt_Lines();
    void Set_Scan_Buttons();
    int Get_Pallet_Count();
    double Get_Shelf_Life(const QString &client, const QString &item);
    QString New_Pallet_ID();
    bool Check_Pallet_Location(QWidget *locationBox, const QString &warehouse, QString &pallet);
    bool Receipt_Has_Lines();
    bool Check_In_System_Receipt();
    bool Check_In_Manual_Receipt();
    bool Receipt_Completed(const QString &client, const QString &receiptNo);
    bool Process_Cross_Dock_Receipt();
    void Refresh_Receipt_Line_Row(const QString &lineNo);
    void Post_Pallet_Stock_Movement();
    bool ASNItemValidate();

    // The pages of the notice and costing modes (tests drive them).
    ReceiptNoticePage *noticePage() const { return m_notice; }
    ReceiptCostingPage *costingPage() const { return m_costing; }
    ReceiptBreakBulk *breakBulk() const { return m_breakBulk; }

    // What the pages read of the receipt shown and hand back to it.
    QString client() const;
    QString receiptNo() const;
    QString purchaseOrder() const;
    QString salesOrder() const;
    QString customer() const;
    QString documentRef() const;
    void setReceiptStatus(const QString &status);
    QString itemNo() const;
    QString receivedQty() const;
    QString palletNo() const;
    bool clearsLineAfterSave() const { return Clear_Line_After_Save; }
    // Picks a date into the box, then moves on to the next field.
    void pickDate(QLineEdit *box);

    // Cross-docking and break-bulk.
    void cboSalesOrder_DropDown();
    void cmdBreakBulk_Click();
    void Write_Break_Bulk_Line(double qty, const QString &userDefined, const QString &pallet);

    // Side commands.
    void cmdLocation_Click();
    void cmdJobCost_Click();
    void cmdLabelUtility_Click();
    void cmdReceiptCartonLabel_Click();
    void cmdSizeColorClass_Click(int index);
    void cmdLotNo_Click();
    void cmdFileAttachment_Click();
    void cmdExportReceiptData_Click();
    void cmdEmailGRN_Click();
    void cmdUpdateUDF_Click();
    void cmdDebitNote_Click();
    void cmdETA_Click();
    void cmdNullifyReceipt_Click();
    void cboPallet_LostFocus();
    void cboGrade_DropDown();
    void txtCatchWeight_LostFocus();
    void ReceiptBCLabel(const QString &client, const QString &receiptNo, const QString &lineNo, const QString &pallet);
    void Print_Label_Report(const QString &client, const QString &receiptNo);

    // Events.
    void tabPage_Click();
    void tabInputMethod_Click();
    void tabAttribute_Click();
    void cboClient_LostFocus();
    void Clear_Client_Settings();
    void cboReceiptType_Click();
    void cboLocAssign_Click();
    void cboWarehouse_Click();
    void cboItemNo_LostFocus();
    void cboLocation_Change();
    void cboLocation_LostFocus();
    void Grid_Click();
    void cmdPallet_Click();
    void cmdCheckIn_Click();
    void cmdLineCheckIn_Click();
    void cmdLabel_Click();
    void cmdScan_Click();
    void cmdQbarcode_Click();
    void cmdSerial_Click();
    void cmdQueryPO_Click();
    void cmdVAService_Click();
    void cmdAttribute_Click();
    void cmdDate_Click();
    void Authorise_Receipt_Date_Change();
    void cboCustomer_LostFocus();
    void Load_Pending_SO();
    void cboSupplier_LostFocus();
    void cboPurchase_LostFocus();
    void Load_PO_Header();
    void cboShipment_Click();
    void cboLinePO_LostFocus();
    void cboUOM2_GotFocus();
    void txtQty2_GotFocus();
    bool txtQty2_KeyPress(QChar key);
    void txtQty2_LostFocus();
    void Date_LostFocus(QLineEdit *box);

    // The page shown (upper case key) and the receipt state the tests read.
    QString pageKey() const { return Page_Key; }
    bool isNewReceipt() const { return New_Receipt; }
    int inputMethod() const { return Input_Method; }

    // Label print command (PRINTFILE) and its starter; tests replace the starter.
    using CommandStarter = std::function<bool(const QString &program, const QStringList &args, const QString &folder)>;
    static void setCommandStarter(CommandStarter starter);

private:
    // Header.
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

    // Pages and command frames.
    QTabBar *tabPage = nullptr;
    QGroupBox *fraDetail = nullptr;
    QGroupBox *fraDetailSub = nullptr;
    QGroupBox *fraReceiptCommand = nullptr;
    FlexGrid *Grid = nullptr;
    QPushButton *cmdCheckIn = nullptr;
    QPushButton *cmdLabel = nullptr;
    QPushButton *cmdNullifyReceipt = nullptr;
    QPushButton *cmdDebitNote = nullptr;
    QPushButton *cmdJobCost = nullptr;
    QPushButton *cmdEmailGRN = nullptr;
    QPushButton *cmdExportReceiptData = nullptr;
    QPushButton *cmdBreakBulk = nullptr;
    QPushButton *cmdReceiptCartonLabel = nullptr;
    QPushButton *cmdVAService = nullptr;
    QPushButton *cmdFileAttachment = nullptr;

    // Line entry.
    LookupCombo *cboItemNo = nullptr;
    LookupCombo *cboItemDescr = nullptr;
    LookupCombo *cboLinePO = nullptr;
    QPushButton *cmdQueryPO = nullptr;
    QLineEdit *mskQty = nullptr;
    LookupCombo *cboUOM = nullptr;
    QLineEdit *txtQty2 = nullptr;
    LookupCombo *cboUOM2 = nullptr;
    QLineEdit *txtLineNo = nullptr;
    QLineEdit *txtLineStatus = nullptr;
    LookupCombo *cboPallet = nullptr;
    QPushButton *cmdPallet = nullptr;
    LookupCombo *cboGrade = nullptr;
    QTabBar *tabInputMethod = nullptr;
    QTabBar *tabAttribute = nullptr;
    QGroupBox *fraAttributes[5] = {};
    QLineEdit *txtSize = nullptr;
    QLineEdit *txtColor = nullptr;
    QLineEdit *txtClass = nullptr;
    LookupCombo *cboLocation = nullptr;
    QLineEdit *txtBatchNo = nullptr;
    QLineEdit *txtLotNo = nullptr;
    QLineEdit *txtExpiry = nullptr;
    QLineEdit *txtProdDate = nullptr;
    LookupCombo *cboCountry = nullptr;
    LookupCombo *cboOwner = nullptr;
    QLineEdit *txtCatchWeight = nullptr;
    QLineEdit *txtWeight = nullptr;
    QLineEdit *txtHeight = nullptr;
    QLineEdit *txtDepth = nullptr;
    QLineEdit *txtWidth = nullptr;
    LookupCombo *cboPPQpacking = nullptr;
    QLineEdit *txtPPQqty = nullptr;
    LookupCombo *cboUserDefined = nullptr;
    QLineEdit *txtLineRemark = nullptr;
    QLineEdit *txtCustomLot = nullptr;
    QLabel *lblCustomLot = nullptr;
    QLabel *lblCheckSum = nullptr;
    LookupCombo *cboCurrency = nullptr;
    QLineEdit *mskUnitCost = nullptr;
    QLineEdit *txtUDF[5] = {};
    QPushButton *cmdUpdateUDF = nullptr;
    QLineEdit *txtLineSupplier = nullptr;
    QPushButton *cmdSerial = nullptr;
    QPushButton *cmdScan = nullptr;
    QPushButton *cmdQbarcode = nullptr;
    QPushButton *cmdAttribute = nullptr;
    QPushButton *cmdLineCheckIn = nullptr;
    QPushButton *cmdLotNo = nullptr;
    QPushButton *cmdLocation = nullptr;
    QPushButton *cmdETA = nullptr;
    QPushButton *cmdDateAttr[2] = {};
    QPushButton *cmdSizeColorClass[3] = {};
    QPushButton *cmdLabelUtility = nullptr;


protected:
    void Form_Load() override;
    void Form_Activate() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildHeader();
    void buildDetail();
    void buildCommands();
    void wireSideCommands();
    void wireCrossDock();
    // The notice or costing page when it is in front; nullptr on the header
    // and detail pages.
    ScreenPage *pageInFront() const;
    void clearHeaderPage();
    void clearDetailPage();
    // The forty arguments of a line save ("receipt_item_udf" by item, else
    // "update_receipt_detail_udf") with the given quantity (a number, or the
    // text as the workstation reads numbers), pallet as sent
    // and user-defined value; the line's other values come from the entry.
    QString lineSaveCall(const QVariant &qty, const QString &pallet, const QString &userDefined) const;
    void Set_Receipt_Mode();
    bool headerClientAllowed();
    void openScanDialog(bool qualified);
    bool runChangingLine(const QString &callText, Result_Protocol &answer);
    void selectPage(int index);
    void wireEntryEvents();
    bool entryEvent(QObject *watched, QEvent *event);

    // The header fields that load, clear and save as they stand (the others
    // keep rules of their own: choices from lists, dates, the receipt's key).
    RecordBinding m_header;

    // Screen state shared by the receipt operations.
    QString Page_Key;
    int Previous_Page_Index = 0;
    QString Mode_Status = QStringLiteral("DATA ENTRY");
    QString ASN_Mode = QStringLiteral("N");
    bool New_Receipt = true;
    bool Checklist_Printed = false;
    QString Last_PO_Checked;
    QString Initial_Receipt_Date;
    bool Manual_Putaway = false;
    QString Default_Location_Assign;
    bool Check_In_Allowed = false;
    bool Detail_Page_Open = false;
    QString Inship_Export_Mode;
    QString Email_Receipt_Procedure;
    bool Clear_Check_In_Station = false;
    bool Clear_Item_Data = false;
    int Input_Method = 1;
    bool Item_Entry_Armed = true;
    bool Ignore_Next_Grid_Click = false;
    QString Current_Grid_Row;
    QString Current_Line_Status;
    int Highlighted_Row = 0;
    bool m_modeSet = false;
    bool m_inTypeRules = false;
    bool m_palletMoveFailed = false;
    QString Pallet_Scan_Prefix;
    QString Shipment_Remarks; // what the last shipment chosen added to the remarks
    bool Client_Typed = false;
    ReceiptNoticePage *m_notice = nullptr;
    ReceiptCostingPage *m_costing = nullptr;
    ReceiptBreakBulk *m_breakBulk = nullptr;

    // Configuration flags, read once by Set_Receipt_Mode.
    bool Clear_Line_After_Save = false;
    bool Date_Change_Check = false;
    bool Location_Pallet = false;
    bool Print_Check_List = false;
    bool Print_GRN = false;
    bool Print_Preview = false;
    bool Date_Manual = false;
    bool Custom_Lot_As_Permit = false;
};

} // namespace wms
