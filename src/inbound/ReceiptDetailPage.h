#pragma once

#include "core/RecordBinding.h"
#include "core/ScreenPage.h"

#include <QVariant>

class QEvent;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabBar;

namespace wms {

class Decimal;
class FlexGrid;
class LookupCombo;
class frmReceipt;
class ReceiptHeaderPage;
class WholeLooseQuantity;
struct Result_Protocol;
struct ReceiptState;

// The detail page of the receipt screen ("DETAIL"): the receipt's lines in a
// grid and the line entry (by pallet or by item) with its attributes, its
// save, delete and line check-in, pallets and putaway locations, and the
// dialogs a line is handed to (scanning, serials, attributes, labels).
class ReceiptDetailPage : public ScreenPage
{
    Q_OBJECT

public:
    ReceiptDetailPage(frmReceipt *shell, ReceiptHeaderPage *header, ReceiptState &state);

    QWidget *frame() const override;
    // The box of the line shown's number (blank: no line chosen).
    QWidget *lineKey() const;
    // The line entry (without the lines grid).
    QWidget *lineEntry() const;
    // What the screen does with the lines when it loads.
    void formLoad();
    // The page comes to the front; false (after saying why) when it may not.
    bool openPage();

    // The line being entered.
    QString itemNo() const;
    QString receivedQty() const;
    QString palletNo() const;
    QString lineNo() const;
    bool hasItemAndQty() const;
    // A whole quantity typed beside the loose one goes into the line's
    // quantity (shown in the loose boxes), as the line save takes one
    // quantity; false (after the message) when the units refuse it.
    bool foldWholeQuantity();
    // The attribute box a line save's refusal names (lot, batch, expiry), its page shown; none for another refusal.
    QWidget *refusedAttributeBox(const QString &refusal);
    // The attribute page holding the box comes to the front.
    void showAttributeOf(QWidget *box);
    QString location() const;
    int inputMethod() const { return Input_Method; }
    int lineRows() const;

    // Hooks of the shell and the header.
    void armItemEntry() { Item_Entry_Armed = true; }
    void emptyGrid();
    void clearPalletAndItem();
    // No line, pallet or item typed in the line entry.
    bool lineEntryEmpty() const;
    void clearPallets();
    void clearItemList();
    void setPalletEntry(bool open);
    void setPalletButtonEnabled(bool enabled);
    void showLineCheckIn(bool shown);
    void setLineCheckInEnabled(bool enabled);
    void setDetailEnabled(bool enabled);
    void setCustomLotCaption(const QString &caption);

    void Clear_Receipt_Line();
    void Clear_Line_Attributes();
    void Apply_Item_Defaults();
    void Load_Receipt_Line(long lineNo);
    void Save_Receipt_Line();
    void Delete_Receipt_Line();
    void Load_Receipt_Lines();
    void Refresh_Receipt_Line_Row(const QString &lineNo);
    void Set_Scan_Buttons();
    int Get_Pallet_Count();
    double Get_Shelf_Life(const QString &client, const QString &item);
    QString New_Pallet_ID();
    bool ASNItemValidate();
    // One portion of a split line, saved as a line of its own.
    void Write_Break_Bulk_Line(const Decimal &qty, const QString &userDefined, const QString &pallet);

    void tabInputMethod_Click();
    void tabAttribute_Click();
    void cboItemNo_LostFocus();
    void cboLocation_Change();
    void cboLocation_LostFocus();
    void Grid_Click();
    void cmdPallet_Click();
    void cmdScan_Click();
    void cmdQbarcode_Click();
    void cmdSerial_Click();
    void cmdQueryPO_Click();
    void cmdAttribute_Click();
    void cmdLocation_Click();
    void cmdLabelUtility_Click();
    void cmdSizeColorClass_Click(int index);
    void cmdLotNo_Click();
    void cmdUpdateUDF_Click();
    void cboLinePO_LostFocus();
    void cboUOM2_GotFocus();
    // The box a product accepted leads to: the whole quantity "Qty" when
    // the item has a whole unit of its own and the box takes typing, else
    // the loose quantity "Quantity".
    QWidget *firstQuantityBox() const;
    void txtQty2_GotFocus();
    bool txtQty2_KeyPress(QChar key);
    void txtQty2_LostFocus();
    void cboPallet_LostFocus();
    void cboGrade_DropDown();
    void txtCatchWeight_LostFocus();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildDetail();
    void bindLine();
    void wire();
    QString client() const;
    QString receiptNo() const;
    bool Check_Pallet_Location(QWidget *locationBox, const QString &warehouse, QString &pallet);
    bool palletListedAt(const QString &pallet, const QString &location) const;
    // The forty arguments of a line save ("receipt_item_udf" by item, else
    // "update_receipt_detail_udf") with the given quantity (a number, or the
    // text as the workstation reads numbers), pallet as sent and user-defined
    // value; the line's other values come from its binding.
    QString lineSaveCall(const QVariant &qty, const QString &pallet, const QString &userDefined) const;
    bool runChangingLine(const QString &callText, Result_Protocol &answer);
    void openScanDialog(bool qualified);
    void Date_LostFocus(QLineEdit *box);

    frmReceipt *m_shell;
    ReceiptHeaderPage *m_header;
    ReceiptState &m_state;
    // The line's fields, listed once for its load and the values of its save.
    RecordBinding m_line;
    int Input_Method = 1;
    bool Item_Entry_Armed = true;
    bool Ignore_Next_Grid_Click = false;
    // The unknown product said last as its box was left: the box after it
    // does not say it again, and the code stays for correcting.
    QString Said_Unknown_Item;
    // Says an unknown product in the screen's words once and keeps it.
    void keepUnknownItem(const QString &item, bool say);
    QString Current_Grid_Row;
    // The receipt (client and number) whose lines the grid shows as read.
    QString m_linesShownFor;
    QString linesKey() const;
    QString Current_Line_Status;
    int Highlighted_Row = 0;
    bool m_palletMoveFailed = false;

    QGroupBox *fraDetail = nullptr;
    QGroupBox *fraDetailSub = nullptr;
    FlexGrid *Grid = nullptr;
    LookupCombo *cboItemNo = nullptr;
    LookupCombo *cboItemDescr = nullptr;
    LookupCombo *cboLinePO = nullptr;
    QPushButton *cmdQueryPO = nullptr;
    QLineEdit *mskQty = nullptr;
    LookupCombo *cboUOM = nullptr;
    QLineEdit *txtQty2 = nullptr;
    LookupCombo *cboUOM2 = nullptr;
    // The line's quantity as the save takes it (read-only).
    QLineEdit *txtLineQty = nullptr;
    WholeLooseQuantity *m_quantity = nullptr;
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
    QPushButton *cmdDateAttr[2] = {};
    QPushButton *cmdSizeColorClass[3] = {};
    QPushButton *cmdLabelUtility = nullptr;
};

} // namespace wms
