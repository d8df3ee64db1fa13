#pragma once

#include "core/Decimal.h"
#include "core/RecordBinding.h"
#include "core/ScreenPage.h"

#include "outbound/SalesOrderRules.h"

#include <QMap>
#include <QList>
#include <QString>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QStackedWidget;
class QTabBar;
class QWidget;

namespace wms {

class ClientParameters;
class WholeLooseQuantity;
class FlexGrid;
class LookupCombo;
class frmSOEntry;

// The "Order Details" page of the sales order screen: the order's lines in
// their grid, the line in hand with its attribute tabs (lot and price,
// serial and location, user-defined fields, remarks and the qualified
// barcode scan, stock figures), the line's check and save.
class SOEntryLinesPage : public ScreenPage
{
    Q_OBJECT
public:
    explicit SOEntryLinesPage(frmSOEntry *form);

    QWidget *frame() const override;
    // The box of the line shown's number (blank: no line chosen).
    QWidget *lineKey() const;
    // What a locked order's line still takes (its UDFs, its customs lot) and
    // the page's look-ups: left open when the lines lock.
    QList<QWidget *> stillTaken() const;
    void showPage() override;
    void saveRecord() override { Validate_SO_Line(); }
    void deleteRecord() override { SOLineRemove(); }
    void clearRecord() override { Clear_SO_Line(); }

    // The screen's settings and the client's parameters the lines follow.
    void takeSetting(const QString &code, const QString &value);
    void applySettings();
    void takeClientParameters(const ClientParameters &parameters);
    // Once the screen loads: the grid's layout; the scan box shown.
    void setupGrid();
    void showBarcodeScan();
    // A new order: no lines, the line's defaults.
    void clearOrder();
    void emptyGrid();
    void enableUdfUpdate(bool enabled);
    void Price_Activate(QWidget *panel, const QString &client, const QString &customer);
    void priceActivate(const QString &client, const QString &customer);

    // What the order's actions and tools read of the lines.
    int gridRows() const;
    bool Back_Order_Open() const;
    Decimal loadedLineQty() const { return Loaded_Line_Qty; }
    QString lineNo() const;
    QString itemCode() const;
    void setItemCode(const QString &item);
    QString looseQty() const;
    bool lotsEntryEnabled() const;
    // The line in hand for the attribute series generator, by its keys
    // (mode from the lots button's tag, item, unit, price, lot, batch, size,
    // grade, production and expiry dates).
    QMap<QString, QString> attributeSeriesLine() const;
    // A line in the line controls: one read from the grid, or an item or a
    // quantity entered for a new one.
    bool hasLineInHand() const;
    // Entries typed or chosen in the line controls since the line was read,
    // saved or cleared.
    bool lineEdited() const { return Line_Edited; }
    void focusItem();
    // The line's product, once taken, stays until the line is cleared or
    // saved: locked (grey, no typing; a click puts the cursor there), passed
    // over by Tab.
    void keepLineProduct();

    void tabAttribute_Click();
    void Select_Attribute_Tab(const QString &key);
    // An unknown item is said; left by the user (keepForCorrecting) its code
    // stays in the box for correcting, else the box is emptied.
    // The item kept after a line's save: its name and units beside it.
    void showKeptItem(const QString &item);
    void cboItem_LostFocus(bool keepForCorrecting = false);
    void cboSerialNo_LostFocus();
    void cboGrade_Click();
    void grdSales_Click();
    void txtQty_LostFocus(QLineEdit *box);
    void txtBarcode_Enter();
    void cmdPickLine_Click();
    void cmdUDFUpdate_Click();
    void cmdStockQuery_Click();
    void cmdCustomLot_Click();

    void Clear_SO_Line();
    void Item_Activate();
    void LoadSODetail(const QString &client, const QString &customer, const QString &orderNo);
    void GetSOLine();
    void Load_Item_Control(QComboBox *list, const QString &client, const QString &item, const QString &kind);
    void Validate_SO_Line();
    bool Update_SO_Line();
    void Update_Line_Field(const QString &field, const QString &value);
    void SOLineRemove();
    void Load_Data_Identifiers(const QString &client);
    void Parse_Qualified_Barcode(const QString &scan);
    bool Apply_Barcode_Field(const QString &field);
    bool Scanned_Line_Complete();
    // The stock query for the line: mode, item required ("Y"/"N", blank as "Y"),
    // and whether the line's grade and customs lot go with the request.
    // False when refused (said, the cursor in the box named) or the screen closed meanwhile.
    bool Select_From_Stock(const QString &mode, const QString &itemRequired = QStringLiteral("Y"), bool passGrade = false);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void build();
    void buildFirstAttributes();
    void buildSecondAttributes();
    void buildOtherAttributes();
    void bindFields();
    void wireEvents();
    void wireLookups();
    QString client() const;
    void setQuantityEnabled(bool enabled);

    frmSOEntry *m_form;
    // The line's quantity shown as the save takes it (the whole and the loose quantity together).
    QLineEdit *txtLineQty = nullptr;
    WholeLooseQuantity *m_quantity = nullptr;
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

    // The line's fields and their columns of the line's answer: read, emptied
    // and sent by this one list. The line number (the line's key), the units
    // and quantities (kept as loaded in their tags), the supplier, pallet and
    // serial boxes (shown by their lists) and the order's currency are read
    // and sent by hand.
    RecordBinding m_line;
    int Last_Grid_Row = 0;
    bool Item_Lookup_Open = false;
    Decimal Loaded_Line_Qty;
    // Settings.
    QString Stock_Query_Method, SO_Bonded_Prefix;
    int SO_Bonded_Prefix_Length = 0;
    bool SO_Inventory_Check = false, Clear_Item_After_Line = false, Custom_Lot_As_Permit = false,
         No_Advance_SO = false;
    Decimal Client_GST_Percent;
    int Attribute_Tab_Default = 1;
    salesorder::DataIdentifiers Data_Identifier_Set;
    bool Line_Saved_During_Scan = false;
    bool Line_Edited = false;
};

} // namespace wms
