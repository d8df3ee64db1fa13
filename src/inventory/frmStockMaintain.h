#pragma once

#include "core/Screen.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace wms {

class FlexGrid;
class LookupCombo;

// The destination pallet of an item transfer under the location pallet rule:
// the warehouse cut to 17 less the location's length (trimmed), "-", the location.
QString Location_Pallet_ID(const QString &warehouse, const QString &location);

// "Manage - Stock Maintenance": relocates a pallet, transfers a quantity to
// another pallet, relabels or adjusts a stock record, and (in its own frame)
// moves stock from location to location. One instance per mode tag.
class frmStockMaintain : public Screen
{
    Q_OBJECT

public:
    explicit frmStockMaintain(QWidget *parent = nullptr);

    // Main frame: source, items on the pallet, destination and attributes.
    QGroupBox *fraMain, *fClient, *Frame1, *fraPG1, *fraPG2, *fraBonded, *fraSerial;
    LookupCombo *cboClient, *cboDocRef, *cboWarehouse, *cboLocation, *cboPallet;
    FlexGrid *grdItem;
    LookupCombo *cboItem;
    QListWidget *lstItem;
    QPushButton *cmdItemPallet, *cmdEnableAddItem, *cmdPallet, *cmdSerialSelect;
    LookupCombo *cboDestWhse, *cboDestLocation, *cboDestPallet;
    QLineEdit *txtLooseQty;
    LookupCombo *cboLooseUOM, *cboGrade, *cboReason;
    QLineEdit *txtRemark;
    LookupCombo *cboReceiptDate, *cboCountry;
    QLineEdit *txtProdDate, *txtExpiry, *txtBatchNo, *txtLotNo;
    LookupCombo *cboOwner, *cboSupplier, *cboItemSize, *cboItemColor, *cboItemClass;
    QLineEdit *txtWeight, *txtHeight, *txtWidth, *txtDepth, *txtPPQqty;
    LookupCombo *cboPPQpacking;
    QLineEdit *txtCustomLot, *txtCustomPermit;
    LookupCombo *cboCustomType;
    FlexGrid *grdSrc, *grdDest;
    QLabel *lblSerialAvail, *lblSerialSelect;
    QPushButton *cmdSelectAll, *cmdUnSelectAll, *cmdSerialAdd;
    QLineEdit *txtSerialNo;

    // Location-to-location frame.
    QGroupBox *fraLoc2Loc;
    LookupCombo *cboClientID, *cboWhseFrom, *cboLocationFrom, *cboWhseTo, *cboLocationTo;
    QLineEdit *txtMoveQty, *txtDocRef;
    FlexGrid *grdFrom, *grdTo;

    QString Maintenance_Mode;
    QString Current_Rec_Num;
    bool Client_Typed = false;
    QString Last_Warehouse;
    QString Last_Location;
    int Item_Row = 0;
    bool Allow_QA_Relabel = false;
    bool Location_Pallet_Rule = false;
    bool Adjust_Authorisation = false;

    void cmdClear() override;
    void cmdGet() override;
    void cmdSave() override;
    void cmdPrint() override { Print_Maintenance_Report(false); }
    void cmdPreview() override { Print_Maintenance_Report(true); }

    void Set_Maintenance_Mode();
    void Reset_Item_Attributes();
    void Clear_Item_Attributes();
    void Print_Maintenance_Report(bool preview);

    void cboClient_LostFocus();
    void cboWarehouse_LostFocus();
    void cboPallet_LostFocus();
    void Load_Pallet_Items(const QString &warehouse, const QString &location, const QString &pallet,
                           const QString &client);
    void grdItem_Click();
    void cmdItemPallet_Click();
    void cmdPallet_Click();
    void cboDestPallet_LostFocus();
    void Display_Item_Attributes();
    void Default_Custom_Type();
    void Show_Custom_Type(const QString &type);
    void cboGrade_Change();
    void cmdEnableAddItem_Click();
    bool Valid_Item_Attributes();

    bool UpdatePalletLocation();
    bool UpdateItemRelocation();
    bool UpdateItemRelable();
    bool UpdateStockAdjust();

    void LoadSerial();
    void grdSrc_DblClick();
    void grdDest_DblClick();
    void cmdSelectAll_Click();
    void cmdUnSelectAll_Click();
    void cmdSerialAdd_Click();
    bool UpdateSerialPallet(const QString &recNum);
    bool UpdateSerialAdjustment();

    void LoadLocationStock(FlexGrid *grid, const QString &warehouse, const QString &location, const QString &client);
    void cboLocationTo_Chosen();
    void grdFrom_Click();
    void grdFrom_DblClick();
    bool UpdateStockRelocation();

protected:
    void Form_Load() override;
    void Form_Activate() override;

private:
    QString palletWithSuffix(const QString &shown) const;
    QString serialCallText(const QString &base) const;
    void setSerialHeaders();
    void clearSerialLists();
    void moveFirstSourceSerial();
    // Sends a changing call and, when it asks (status 1), asks the clerk and
    // sends the confirmed text; the answer is the final row.
    bool runTwoPhase(const QString &firstCall, const QString &confirmedCall, const QString &calledFrom,
                     bool translateQuestion, int &status, QString &msg, QString &msg2, QString *recNum);
    bool drawReference(const QString &sequenceCode);

    bool m_activated = false;
    bool m_itemLocked = false;
    int m_lastFromRow = 0;
    // The record whose serial numbers the lists hold (they never carry over
    // to another record).
    QString m_serialRecord;
};

} // namespace wms
