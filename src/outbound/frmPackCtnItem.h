#pragma once

#include "core/RecordBinding.h"
#include "core/Screen.h"
#include "outbound/frmPackCtnItemScan.h"

#include <QString>

class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabBar;

namespace wms {

class FlexGrid;
class LookupCombo;

// "Carton Item Packing": a clerk attaches a customer's picked sales orders to
// a shipment packing, packs their items line by line into cartons on pallets
// (from the grids, by EAN or by qualified barcode), keeps the cartons' and
// pallets' measures, prints labels and the packing list, and closes the
// packing. What may be packed is the database's: the screen sends signed
// quantities and shows what the procedures answer.
class frmPackCtnItem : public Screen
{
    Q_OBJECT

public:
    explicit frmPackCtnItem(QWidget *parent = nullptr);

    void cmdClear() override;
    void cmdGet() override;
    void cmdSave() override;
    void cmdDelete() override;
    void cmdPrint() override;
    void cmdPreview() override;

    // State the tests read.
    QString currentPage() const { return Current_Page; }
    QString inputMethod() const { return Input_Method; }
    QString scannedPallet() const { return Scanned_Pallet; }
    QString scannedCarton() const { return Scanned_Carton; }
    const packing::PackIdentifiers &identifiers() const { return Identifiers; }
    bool packingClosed() const;

    // Event handlers (public for the tests).
    void tabPage_Click();
    void cboShipmentNo_LostFocus();
    void grdSO_Click();
    void cmdStatusUpdate_Click();
    void cmdPrintCarton_Click();
    void cmdPrintPallet_Click();
    void cmdDate_Click(int index);
    void grdOrderItem_Click();
    void grdOrderItem_DblClick();
    void grdCarton_Click();
    void grdCarton_DblClick();
    void cmdAdd_Click();
    void cmdRemove_Click();
    void txtQty_Enter();
    void cmdPlusMinus_Click();
    void cmdNewCarton_Click();
    void cmdNewPallet_Click();
    void cboCarton_Click();
    void cboPallet_LostFocus();
    void tabInputMethod_Click();
    void txtBarcode_Enter();
    void lblBarcode_Click();
    void Load_Data_Identifiers(const QString &client);

protected:
    void Form_Load() override;
    void Form_Unload() override;
    int Form_KeyUp(int keyCode) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // Key and header.
    QGroupBox *fraClient = nullptr, *fraHeader = nullptr, *fraDetail = nullptr, *fraPalletCarton = nullptr,
              *fraPallet = nullptr;
    LookupCombo *cboClient = nullptr, *cboCustomer = nullptr, *cboShipmentNo = nullptr, *cboCarrier = nullptr,
                *cboVehicle = nullptr, *cboDriver = nullptr, *cboRoute = nullptr, *cboShipMode = nullptr,
                *cboContainer = nullptr;
    QDateEdit *dtpDate = nullptr;
    QLabel *lblStatus = nullptr;
    QTabBar *tabPage = nullptr, *tabInputMethod = nullptr;
    QLineEdit *txtDate[3] = {};
    QPushButton *cmdDate[3] = {};
    QLineEdit *txtAWB = nullptr, *txtHAWB = nullptr, *txtBL = nullptr, *txtVessel = nullptr, *txtVoyage = nullptr,
              *txtRemark = nullptr;
    QPushButton *cmdStatusUpdate = nullptr;
    FlexGrid *grdSO = nullptr;
    // Details page.
    FlexGrid *grdOrderItem = nullptr, *grdCarton = nullptr;
    QLabel *lblBarcode = nullptr;
    QLineEdit *txtBarcode = nullptr, *txtItem = nullptr, *txtSize = nullptr, *txtColor = nullptr, *txtClass = nullptr,
              *txtLotNo = nullptr, *txtBatchNo = nullptr, *txtUnitPrice = nullptr, *txtQty = nullptr;
    QPushButton *cmdPlusMinus = nullptr, *cmdAdd = nullptr, *cmdRemove = nullptr;
    LookupCombo *cboCarton = nullptr, *cboShipPacking = nullptr, *cboPallet = nullptr;
    QPushButton *cmdNewCarton = nullptr, *cmdPrintCarton = nullptr, *cmdNewPallet = nullptr, *cmdPrintPallet = nullptr;
    QLineEdit *txtPackID = nullptr, *txtNumPack = nullptr, *txtBoxWidth = nullptr, *txtBoxHeight = nullptr,
              *txtBoxDepth = nullptr, *txtBoxWeight = nullptr, *txtPltWidth = nullptr, *txtPltHeight = nullptr,
              *txtPltDepth = nullptr, *txtPltWeight = nullptr;

    // The packing's transport text fields and their columns of the packing's
    // answer: read, emptied and sent by this one list.
    RecordBinding m_transport;
    // The measures of the chosen carton (with its pack numbers) and pallet and
    // their columns of the package answer: read, emptied and sent by these lists.
    RecordBinding m_box, m_pallet;

    void buildKey();
    void buildHeader();
    void buildDetail();
    void wireEvents();
    void wireLookups();

    // Header, orders, close and print.
    void Setup_Grids();
    void Clear_Header();
    void Clear_Packing_Fields();
    void Load_Picked_Orders();
    void Load_Shipment();
    void Update_Shipment_Master();
    void Update_Shipment_Package(bool showSuccess);
    void Change_Status();
    void Print_Packing_List(bool preview);
    void Print_Label(const QString &templateCode, const QString &number);
    void Show_Status(const QString &status);
    bool refuseWhenClosed();
    QString client() const;
    QString shipmentNo() const;

    // Packing lines.
    void Load_Order_Items();
    void Refresh_Order_Item_Line();
    void Load_Carton_Items();
    void Refresh_Carton_Line();
    void Take_Line(FlexGrid *grid);
    bool quantityToMove();
    void Update_Carton_Line(double quantity, const QString &grade, const QString &itemClass, const QString &batch,
                            const QString &lot, const QString &customLot, const QString &expiry,
                            const QString &production, const QString &supplier, const QString &pallet = {});
    double Get_Item_Price(const QString &client, const QString &item, const QString &priceType);
    void Load_Package_Dimensions(const QString &packageType, const QString &packageNo);
    void Choose_Carton(const QString &carton);
    void Choose_Pallet(const QString &pallet);
    double signedQuantity() const;

    // Scans.
    void Process_EAN_Barcode();
    void Split_Qualified_Barcode(const QString &scan);
    void Parse_Qualified_Barcode(const QString &piece);
    void Load_Item_Requirements();
    bool Validate_Scanned_Line();
    bool Scanned_Line_Complete() const;
    void Pack_Scanned_Line();
    void Clear_Scanned_Values();

    QString Current_Page = QStringLiteral("HEADER");
    bool Client_Typed = false;
    bool Packing_Stored = false; // the number on the screen was found
    bool Order_Double_Clicked = false; // the next click on an order ends a double click
    QString Loaded_Number;       // the number last loaded

    QString Input_Method = QStringLiteral("EAN");
    packing::PackIdentifiers Identifiers;
    QString Scanned_Pallet, Scanned_Carton, Scanned_Lot, Scanned_Batch, Scanned_Size, Scanned_Color, Scanned_Class,
        Scanned_Expiry, Scanned_Production, Scanned_Serial;
    bool Needs_Pallet = false, Needs_Carton = false, Needs_Lot = false, Needs_Batch = false, Needs_Expiry = false,
         Needs_Production = false, Needs_Size = false, Needs_Color = false, Needs_Class = false,
         Needs_Serial = false;
};

} // namespace wms
