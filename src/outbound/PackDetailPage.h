#pragma once

#include "core/RecordBinding.h"
#include "core/ScreenPage.h"
#include "outbound/frmPackCtnItemScan.h"

#include <QString>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace wms {

class Decimal;
class FlexGrid;
class LookupCombo;
class ResultSet;
class frmPackCtnItem;

// The "Details" page of the carton item packing screen: the items left to
// pack of the attached orders, the chosen carton's contents, moves by signed
// quantity (from the grids, by EAN or by qualified barcode), new cartons and
// pallets, the cartons' and pallets' package data and their labels.
class PackDetailPage : public ScreenPage
{
    Q_OBJECT
public:
    explicit PackDetailPage(frmPackCtnItem *form);

    QWidget *frame() const override;
    void saveRecord() override { Update_Shipment_Package(true); }

    void setupGrids();
    // The line in hand goes.
    void clearLine();
    // A new packing: no lines, no cartons, no scanned values.
    void clearPacking();
    void Clear_Packing_Fields();
    void Clear_Scanned_Values();
    // The stored packing's cartons and pallets listed.
    void listPackages(const ResultSet &rows);
    // The packing's lines and its first carton, once the packing is read.
    void loadPacking();
    void showClosed(bool closed);
    // The input method (tab key) in use.
    void useInputMethod(const QString &method);

    // State the tests read.
    QString inputMethod() const { return Input_Method; }
    QString scannedPallet() const { return Scanned_Pallet; }
    QString scannedCarton() const { return Scanned_Carton; }
    const packing::PackIdentifiers &identifiers() const { return Identifiers; }

    // Event handlers (public for the tests).
    void cmdPrintCarton_Click();
    void cmdPrintPallet_Click();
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
    void txtBarcode_Enter();
    void lblBarcode_Click();
    void Load_Data_Identifiers(const QString &client);
    void Load_Order_Items();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    frmPackCtnItem *m_form;
    // The packing's key, kept by the screen.
    LookupCombo *const cboClient, *const cboCustomer, *const cboShipmentNo;

    QGroupBox *fraDetail = nullptr, *fraPalletCarton = nullptr, *fraPallet = nullptr;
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

    // The measures of the chosen carton (with its pack numbers) and pallet and
    // their columns of the package answer: read, emptied and sent by these lists.
    RecordBinding m_box, m_pallet;

    void build();
    void buildPackages();
    void wireEvents();
    bool refuseWhenClosed();
    bool packingClosed() const;
    QString client() const;
    QString shipmentNo() const;

    // Packing lines.
    void Load_Carton_Items();
    void Refresh_Order_Item_Line();
    void Refresh_Carton_Line();
    void Take_Line(FlexGrid *grid);
    bool quantityToMove();
    int typedItemRow() const;
    void Update_Carton_Line(const Decimal &quantity, const QString &grade, const QString &itemClass, const QString &batch,
                            const QString &lot, const QString &customLot, const QString &expiry,
                            const QString &production, const QString &supplier, const QString &pallet = {});
    Decimal Get_Item_Price(const QString &client, const QString &item, const QString &priceType);
    void Load_Package_Dimensions(const QString &packageType, const QString &packageNo);
    void Update_Shipment_Package(bool showSuccess);
    void Print_Label(const QString &templateCode, const QString &number);
    void Choose_Carton(const QString &carton);
    void Choose_Pallet(const QString &pallet);
    Decimal signedQuantity() const;

    // Scans.
    void Process_EAN_Barcode();
    void Split_Qualified_Barcode(const QString &scan);
    void Parse_Qualified_Barcode(const QString &piece);
    void Load_Item_Requirements();
    bool Validate_Scanned_Line();
    bool Scanned_Line_Complete() const;
    void Pack_Scanned_Line();

    QString Input_Method = QStringLiteral("EAN");
    packing::PackIdentifiers Identifiers;
    QString Scanned_Pallet, Scanned_Carton, Scanned_Lot, Scanned_Batch, Scanned_Size, Scanned_Color, Scanned_Class,
        Scanned_Expiry, Scanned_Production, Scanned_Serial;
    bool Needs_Pallet = false, Needs_Carton = false, Needs_Lot = false, Needs_Batch = false, Needs_Expiry = false,
         Needs_Production = false, Needs_Size = false, Needs_Color = false, Needs_Class = false,
         Needs_Serial = false;
};

} // namespace wms
