#pragma once

#include "core/RecordBinding.h"
#include "core/ScreenPage.h"

#include <QString>
#include <QVariant>

class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace wms {

class FlexGrid;
class LookupCombo;
class Procedure_Call_Text;
class frmStockMaintain;
struct Product_Config_Record;

// Prints the stock maintenance report of a client's document in a mode.
void printStockMaintenanceReport(LookupCombo *client, LookupCombo *reference, const QString &mode, bool preview);

// The pallet frame of stock maintenance: the source pallet, the items on it,
// the destination, the item's attributes and its serial numbers. Each mode
// (pallet relocation, item transfer, adjustment, relabel) is a page of its
// own (StockMaintainPages.h) that sets the frame up for its mode and owns its
// part of the save.
class StockPalletPage : public ScreenPage
{
    Q_OBJECT
public:
    StockPalletPage(frmStockMaintain *form, const QString &modeTag, const QString &mode);

    QWidget *frame() const override;
    QString toolbarLetters() const override { return QStringLiteral("CGVPS"); }
    void clearRecord() override;
    void getRecord() override;
    void saveRecord() override;
    void printRecord() override { printReport(false); }

    // What the screen's load does for the frame: grid layouts and choices.
    void formLoad();
    void printReport(bool preview);
    // Sets the frame up for the mode (enabled boxes, captions).
    void setMode();
    void focusPallet();

    // The mode letter the calls and the report carry.
    const QString Maintenance_Mode;
    QString Current_Rec_Num;
    bool Allow_QA_Relabel = false;
    bool Location_Pallet_Rule = false;
    bool Adjust_Authorisation = false;

    void cboClient_LostFocus();
    void cboWarehouse_LostFocus();
    void cboPallet_LostFocus();
    void grdItem_Click();
    void cmdItemPallet_Click();
    void cmdPallet_Click();
    void cboDestPallet_LostFocus();
    void cmdEnableAddItem_Click();
    bool Valid_Item_Attributes();

    void LoadSerial();
    void grdSrc_DblClick();
    void grdDest_DblClick();
    void cmdSelectAll_Click();
    void cmdUnSelectAll_Click();
    void cmdSerialAdd_Click();
    bool UpdateSerialPallet(const QString &recNum);
    bool UpdateSerialAdjustment();

protected:
    // A date box's text as the call's date value (no date for a blank or unreadable box).
    static QVariant dateOf(const QString &text);
    // The mode's part: the boxes it opens, what a fetched pallet fills in,
    // where a chosen destination pallet's location goes, the attributes a
    // shown record offers, and the save.
    virtual void applyMode() {}
    virtual void afterGet(const QString &pallet) { Q_UNUSED(pallet); }
    virtual void showDestinationLocation(const QString &location);
    virtual void offerAttributes(const Product_Config_Record &config, bool serialTracked);
    virtual void saveMode() = 0;

    void Reset_Item_Attributes();
    void Clear_Item_Attributes();
    void Load_Pallet_Items(const QString &warehouse, const QString &location, const QString &pallet,
                           const QString &client);
    void reloadPallet();
    void Display_Item_Attributes();
    void Default_Custom_Type();
    void Show_Custom_Type(const QString &type);
    void cboGrade_Change();
    // The serial choice of a shown record: the frame and the quantity box.
    void offerSerials(bool serialTracked);

    QString palletWithSuffix(const QString &shown) const;
    bool drawReference(const QString &sequenceCode);
    // Sends a changing call and, when it asks (status 1), asks the clerk and
    // sends the confirmed text; the answer is the final row.
    bool runTwoPhase(const QString &firstCall, const QString &confirmedCall, const QString &calledFrom,
                     bool translateQuestion, int &status, QString &msg, QString &msg2, QString *recNum);
    // The 37 arguments that the relabel and the adjustment share but the last.
    Procedure_Call_Text attributeCall(const QString &name) const;

    frmStockMaintain *const m_form;
    const QString m_modeTag;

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

    bool Client_Typed = false;
    QString Last_Warehouse;
    QString Last_Location;
    int Item_Row = 0;
    // The stored record's fields and their answer columns, listed once.
    RecordBinding m_record;

private:
    void buildFrame();
    void buildSource();
    void buildDestination();
    void buildAttributes();
    void buildSerials();
    void connectSource();
    void connectDestination();
    void setSerialHeaders();
    void clearSerialLists();
    void moveFirstSourceSerial();

    bool m_itemLocked = false;
    // The record whose serial numbers the lists hold (they never carry over
    // to another record).
    QString m_serialRecord;
};

} // namespace wms
