#pragma once

#include "core/RecordBinding.h"
#include "core/ScreenPage.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabBar;

namespace wms {

class FlexGrid;
class LookupCombo;
class ResultSet;
class frmItemOwnerTransfer;

// The ownership transfer's "HEADER" tab: the destination client, the
// warehouse whose stock moves, the remark and the Process button.
class OwnerTransferHeaderPage : public ScreenPage
{
    Q_OBJECT

public:
    OwnerTransferHeaderPage(frmItemOwnerTransfer *shell, QWidget *parentWidget);

    QWidget *frame() const override;
    QString toolbarLetters() const override { return QStringLiteral("CDGVPS"); }

    QString destClient() const;
    QString warehouse() const;
    QString remark() const;
    // The source client's warehouses (the header's list).
    void loadWarehouses(const QString &client);
    // The order's destination client, warehouse and remark from its answer.
    void loadHeader(const ResultSet &rows);
    void clearHeader();
    void cboNewClient_DropDown();

private:
    bool Dest_Typed = false; // the destination typed since it was last checked
    frmItemOwnerTransfer *m_shell;
    QGroupBox *fraHeader = nullptr;
    LookupCombo *cboNewClient = nullptr, *cboWarehouse = nullptr;
    QLineEdit *txtNewClient = nullptr, *txtRemark = nullptr;
    QPushButton *cmdProcess = nullptr;
};

// The ownership transfer's "DETAIL" tab: the line in entry (source stock by
// owner, product and attributes; destination owner and product), the stock
// panel, and the order's lines.
class OwnerTransferLinePage : public ScreenPage
{
    Q_OBJECT

public:
    OwnerTransferLinePage(frmItemOwnerTransfer *shell, QWidget *parentWidget);

    QWidget *frame() const override;
    // The box of the line shown's number (blank: no line chosen).
    QWidget *lineKey() const;
    void showPage() override;
    QString toolbarLetters() const override { return QStringLiteral("CDGVPS"); }

    QString lineNo() const;
    int lineCount() const;
    // The lines of the order's answer into the grid (rows without a product
    // carry the header only).
    void loadLines(const ResultSet &rows);
    void clearLines();
    void loadSuppliers(const QString &client);
    void setCurrency(const QString &currency);
    void loadGrades();
    // The destination owner list: every customer of the destination client.
    void loadDestinationOwners(const QString &destClient);

    void Save_Line();
    void Clear_Line();
    void Grid_Click();
    void cboItem_LostFocus();
    void cboUOM_GotFocus();
    void cboNewItem_LostFocus();
    void txtNewProduct_GotFocus();
    void txtQty_LostFocus();
    void tabAttribute_Click();
    void cmdStockQuery_Click();
    void Query_Location_Stock(const QString &mode);

    // The line save's checks of the fields (the database checks them again):
    // the message of the first that fails, empty when all pass.
    QString lineRefusal() const;

private:
    void selectItem(bool byDescription);
    void Load_Attribute_List(LookupCombo *list, const QString &kind);
    QString sourceProduct() const;
    QString destinationProduct() const;

    frmItemOwnerTransfer *m_shell;
    QGroupBox *fraDetail = nullptr, *fraDestItem = nullptr;
    QWidget *picMain = nullptr, *picSupple = nullptr, *picStock = nullptr;
    QTabBar *tabAttribute = nullptr;
    FlexGrid *Grid = nullptr;
    LookupCombo *cboItem = nullptr, *cboUOM = nullptr, *cboGrade = nullptr, *cboCustomer = nullptr,
                *cboNewCustomer = nullptr, *cboNewItem = nullptr, *cboLotNo = nullptr, *cboBatchNo = nullptr,
                *cboSupplier = nullptr, *cboCurrency = nullptr, *cboLocation = nullptr;
    QLineEdit *txtLineNo = nullptr, *txtItemDescription = nullptr, *txtNewProduct = nullptr, *txtQty = nullptr,
              *txtReceipt = nullptr, *txtProdDate = nullptr, *txtExpiry = nullptr, *txtSize = nullptr,
              *txtColor = nullptr, *txtClass = nullptr, *mskUnitPrice = nullptr;
    QLineEdit *txtQOH = nullptr, *txtQtyAvail = nullptr, *txtQtySales = nullptr, *txtQtyReserved = nullptr,
              *txtQOO = nullptr, *txtQtyFree = nullptr, *txtQtyPicking = nullptr, *txtQtyPicked = nullptr,
              *txtQtyRecvg = nullptr, *txtQtyNonPick = nullptr, *txtQtyReplenish = nullptr;
    QLabel *lblUOM = nullptr;
    QPushButton *cmdDescrSearch = nullptr, *cmdStockQuery = nullptr;
    RecordBinding m_line; // the line fields as "get_owner_trf" answers them
    QString m_confirmedItem; // the source product confirmed last
};

} // namespace wms
