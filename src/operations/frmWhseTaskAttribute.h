#pragma once

#include "core/Dialog.h"
#include "core/DialogExchange.h"
#include "core/RecordBinding.h"

class QLineEdit;
class QPushButton;

namespace wms {

class Decimal;
class FlexGrid;

// The values the alternate picks dialog takes: the task's fields, and besides
// them the client, the warehouse and location picked from and the unit.
namespace alternatepicks {
inline const QString WorksOrder = QStringLiteral("works_order");
inline const QString TaskNo = QStringLiteral("task_no");
inline const QString Activity = QStringLiteral("activity");
inline const QString ItemNo = QStringLiteral("item_no");
inline const QString RequiredQty = QStringLiteral("required_qty");
inline const QString Client = QStringLiteral("client");
inline const QString Warehouse = QStringLiteral("warehouse");
inline const QString Location = QStringLiteral("location");
inline const QString Unit = QStringLiteral("unit");
} // namespace alternatepicks

// "Picks Attribute Maintenance": one pick task confirmed by alternate pick
// lines (quantity with lot, batch, expiry and production date), scanned as
// qualified barcodes or typed. "Confirm Picks" sends the lines and the close
// in one transaction. The task screen gives the task through exchangeWithDialog.
class frmWhseTaskAttribute : public Dialog, public BoundDialog
{
    Q_OBJECT

public:
    explicit frmWhseTaskAttribute(QWidget *parent = nullptr);

    QString Start_Identifier, End_Identifier;
    QString Item_Prefix, Qty_Prefix, Lot_Prefix, Batch_Prefix, Expiry_Prefix, Production_Prefix;
    QString Scanned_Item;
    bool Lot_Required = false, Batch_Required = false, Expiry_Required = false, Production_Required = false;

    void Load_Data_Identifiers(const QString &client);
    void Split_Scan(const QString &scan);
    void Parse_Qualified_Barcode(const QString &piece);
    void Load_Item_Capture_Flags();
    bool Pick_Line_Complete();
    bool Add_Pick_Line();
    // The exact sum of the lines (2.5 and 2.5 make 5, 0.1 and 0.2 make 0.3).
    Decimal Total_Picked_Qty() const;
    void scanEntered();
    void cmdAdd_Click();
    void Grid_DblClick();
    void cmdConfirmTask_Click();

    const RecordBinding &exchangeBinding() const override { return m_exchange; }
    void takeValues(const DialogValues &values) override;

protected:
    void Form_Load() override;
    void Form_Activate() override;
    bool Form_QueryUnload() override;

private:
    QLineEdit *txtWONo, *txtTaskNo, *txtActivity, *txtItemNo, *txtReqdQty, *txtQty, *txtLot, *txtBatch, *txtExpiry,
        *txtProd, *txtBarcode;
    FlexGrid *Grid;
    QPushButton *cmdAdd, *cmdConfirmTask;
    bool m_confirmed = false; // the lines were recorded


    void clearLine();

    RecordBinding m_exchange;
};

} // namespace wms
