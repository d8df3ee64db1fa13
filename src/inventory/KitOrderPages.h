#pragma once

#include "core/RecordBinding.h"
#include "core/ScreenPage.h"

class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace wms {

class FlexGrid;
class LookupCombo;
class ResultSet;
class frmKittingOrder;

// The kit order's "HEADER" tab: set code, quantity, unit, owner, warehouse,
// grade, kitting station and remarks, with the buttons that generate and
// take back the order's transfer requirement.
class KitOrderHeaderPage : public ScreenPage
{
    Q_OBJECT

public:
    KitOrderHeaderPage(frmKittingOrder *shell, QWidget *parentWidget);

    QWidget *frame() const override;
    void saveRecord() override;   // KitOrderUpdate
    void deleteRecord() override; // KitOrderDelete
    void clearRecord() override;  // ClearHeader

    // Fills the header fields from the answer of get_kit_order.
    void loadRecord(const ResultSet &order);
    void loadWarehouses();
    void cboSetcode_DropDown();
    void cboSetcode_LostFocus();
    void cmdKitProcess_Click();
    void cmdUndo_Click();
    // The completed-kit fields that the set code's configuration asks for.
    void EnableKitCapture();

    QString setcode() const;
    QString uom() const;
    QString warehouse() const;
    QString station() const;
    QString grade() const;
    void setLocked(bool locked);

private:
    void mskQty_LostFocus();

    frmKittingOrder *m_shell;
    QGroupBox *fraSetcode = nullptr;
    LookupCombo *cboSetcode = nullptr, *cboUOM = nullptr, *cboOwner = nullptr, *cboWarehouse = nullptr,
                *cboGrade = nullptr, *cboKitStation = nullptr;
    QLineEdit *txtDescription = nullptr, *mskQty = nullptr, *txtRemark = nullptr, *txtQtyCompleted = nullptr;
    QPushButton *cmdKitProcess = nullptr, *cmdUndo = nullptr;
    RecordBinding m_fields; // the header fields get_kit_order answers, as the boxes show them
};

// The kit order's "DETAIL" tab: the components requirement lines.
class KitOrderComponentPage : public ScreenPage
{
    Q_OBJECT

public:
    KitOrderComponentPage(frmKittingOrder *shell, QWidget *parentWidget);

    QWidget *frame() const override;
    void showPage() override;
    void saveRecord() override;   // ItemUpdate
    void deleteRecord() override; // ItemDelete
    void clearRecord() override;  // ClearComponent

    void Load__Grid();
    void Grid_Click();
    void cboItem_LostFocus();
    bool hasLines() const;
    void emptyGrid();

private:
    void mskItemQty_LostFocus();

    frmKittingOrder *m_shell;
    QGroupBox *fraComponent = nullptr;
    LookupCombo *cboItem = nullptr, *cboItemOwner = nullptr, *cboItemUOM = nullptr, *cboItemGrade = nullptr;
    QLineEdit *txtItem = nullptr, *mskItemQty = nullptr;
    FlexGrid *Grid = nullptr;
};

// The kit order's "KITSET" tab: the completed kits (a quantity of sets on a
// pallet in a location), their save, delete and posting to stock.
class KitOrderSetPage : public ScreenPage
{
    Q_OBJECT

public:
    KitOrderSetPage(frmKittingOrder *shell, QWidget *parentWidget);

    QWidget *frame() const override;
    void showPage() override;
    void saveRecord() override;   // KitSetUpdate
    void deleteRecord() override; // KitSetDelete
    void clearRecord() override;  // ClearKitSet

    void LoadKitSet();
    void grdKitSet_Click();
    void cmdPost_Click();
    void cmdPallet_Click();
    void cboLocation_DropDown();
    void emptyGrid();
    // The unit shown beside the quantity ("Quantity" without one).
    void setUnitCaption(const QString &uom);
    // Enables the attribute fields the set code's configuration asks for.
    void enableAttributes(bool lot, bool batch, bool expiry, bool production, bool country);

private:
    void pickDate(QLineEdit *box);

    frmKittingOrder *m_shell;
    QGroupBox *fraKitSet = nullptr;
    QLineEdit *txtLineNo = nullptr, *txtVoucherRef = nullptr, *txtPalletNo = nullptr, *txtKitQty = nullptr,
              *txtExpiryDate = nullptr, *txtProdDate = nullptr, *txtBatchNo = nullptr, *txtLotNo = nullptr,
              *txtCountry = nullptr;
    QDateEdit *dtpVoucherDate = nullptr;
    LookupCombo *cboLocation = nullptr, *cboKitGrade = nullptr;
    QLabel *lblUOM = nullptr;
    QPushButton *cmdPost = nullptr, *cmdPallet = nullptr, *cmdExpiryDate = nullptr, *cmdProdDate = nullptr;
    FlexGrid *grdKitSet = nullptr;
    RecordBinding m_line; // the completed-kit fields, listed once
};

} // namespace wms
