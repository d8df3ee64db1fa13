#pragma once

#include "core/RecordBinding.h"
#include "core/ScreenPage.h"

class QGroupBox;
class QLineEdit;
class QPushButton;
class QTabBar;

namespace wms {

class FlexGrid;
class LookupCombo;
class ResultSet;
class frmInterWhseTransfer;

// The transfer order's "HEADER" tab: the source warehouse with its address
// and despatch station, the destination with its address and check-in
// station, the remarks and the Process button.
class InterWhseTransferHeaderPage : public ScreenPage
{
    Q_OBJECT

public:
    InterWhseTransferHeaderPage(frmInterWhseTransfer *shell, QWidget *parentWidget);

    QWidget *frame() const override;
    QString toolbarLetters() const override { return QStringLiteral("CDGVPS"); }

    QString sourceWarehouse() const;
    QString destinationWarehouse() const;
    QString despatchStation() const;
    QString checkInStation() const;
    QString remarks() const;
    QPushButton *processButton() const { return cmdProcess; }

    // The user's warehouses in both lists, the current one as the source.
    void loadWarehouses();
    // The order's warehouses, stations and remarks from its answer row.
    void loadOrder(const ResultSet &rows);
    // What Clear empties: the destination with its address and stations and
    // the remarks (the source and its despatch stations stay).
    void clearDestination();
    void clearOrder();
    void Show_Warehouse_Address(const QString &warehouse, int index);
    void sourceChosen();
    void destinationChosen();

private:
    frmInterWhseTransfer *m_shell;
    QGroupBox *fraHeader = nullptr;
    LookupCombo *cboWhseSource = nullptr, *cboWhseDest = nullptr, *cboDespatch = nullptr, *cboCheckIn = nullptr;
    QLineEdit *txtRemark = nullptr;
    RecordBinding m_address[2]; // the address blocks (0 source, 1 destination) as "get_warehouse" answers them
    QPushButton *cmdProcess = nullptr;
};

// The transfer order's "DETAIL" tab: the order's lines, the line in entry
// with its stock attributes, and the stock of the source warehouse for it.
class InterWhseTransferLinesPage : public ScreenPage
{
    Q_OBJECT

public:
    InterWhseTransferLinesPage(frmInterWhseTransfer *shell, QWidget *parentWidget);

    QWidget *frame() const override;
    // The box of the line shown's number (blank: no line chosen).
    QWidget *lineKey() const;
    void showPage() override;
    QString toolbarLetters() const override { return QStringLiteral("CDGVPS"); }

    int lineCount() const;
    QPushButton *stockQueryButton() const { return cmdStockQuery; }
    void loadGrades();
    void loadSuppliers(const QString &client);
    void clearGrid();

    void Load_Transfer_Lines();
    void Save_Transfer_Line();
    void Delete_Transfer_Line();
    void Clear_Line_Fields();
    void Apply_Item_Config();
    void Refresh_Stock_Figures();
    void cmdStockQuery_Click();
    void txtQty_LostFocus();
    void tabAttribute_Click();
    void Grid_Click();
    void selectItem(bool byDescription);
    // The item's owners and settings once an item is chosen or typed.
    void itemChosen();

private:
    frmInterWhseTransfer *m_shell;
    QGroupBox *fraDetail = nullptr;
    FlexGrid *Grid = nullptr;
    QTabBar *tabAttribute = nullptr;
    QWidget *picList1 = nullptr, *picList2 = nullptr;
    LookupCombo *cboItem = nullptr, *cboItemDescription = nullptr, *cboGrade = nullptr, *cboSupplier = nullptr,
                *cboOwner = nullptr;
    QLineEdit *txtLine = nullptr, *txtUOM = nullptr, *txtQty = nullptr, *txtBatchNo = nullptr, *txtLotNo = nullptr,
              *txtExpiry = nullptr, *txtProdDate = nullptr, *txtClass = nullptr, *txtColor = nullptr,
              *txtSize = nullptr, *txtQOH = nullptr, *txtQtyAvail = nullptr, *txtLineStatus = nullptr;
    QPushButton *cmdStockQuery = nullptr;
    RecordBinding m_line; // the line fields as "iwt_detail_get" answers them
    int m_lastRow = 0;
};

} // namespace wms
