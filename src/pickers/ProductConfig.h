#pragma once

#include "core/Decimal.h"

#include <QString>

#include <optional>

class QWidget;

namespace wms {

// What a client's item requires at capture, as "get_product_config" answers it.
struct Product_Config_Record
{
    bool Lot_Required = false;
    bool Batch_Required = false;
    bool Expiry_Required = false;
    bool Production_Required = false;
    bool Size_Required = false;
    bool Colour_Required = false;
    bool Class_Required = false;
    bool Weight_Required = false;
    bool Dimensions_Required = false;
    bool Serial_Required = false;
    bool Supplier_Required = false;
    bool Owner_Required = false;
    bool Dual_UOM = false;
    bool Bonded = false;
    bool Auto_Zoning = false;
    QString Default_Grade;
    bool Country_Origin_Required = false;
    bool Nonstandard_Pack = false;
    bool Catch_Weight = false;
    QString Description;

    bool operator==(const Product_Config_Record &) const = default;
};

// The configuration record of an item; all false and empty when there is none.
Product_Config_Record Get_Product_Config(const QString &client, const QString &item);

// The controls a scanned barcode fills.
struct BarcodeTargets
{
    QWidget *item = nullptr;
    QWidget *grade = nullptr;
    QWidget *unit = nullptr; // not touched
    QWidget *quantity = nullptr;
    QWidget *size = nullptr;
    QWidget *colour = nullptr;
    QWidget *itemClass = nullptr;
};
// Turns a scanned barcode into the item and its attributes. False for a blank
// barcode (no call) or an unknown one (nothing changed). A failed call
// reports through ok (see PickerErrors.h).
bool Fetch_Product_Barcode(const QString &client, const QString &barcode, const BarcodeTargets &targets,
                           bool *ok = nullptr);

// A quantity in up to two units expressed in the target unit; 0 without an answer.
Decimal Fetch_Equivalent_Qty(const QString &client, const QString &item, const QString &uom1, const Decimal &qty1,
                             const QString &uom2, const Decimal &qty2, const QString &target);
// The loose unit (trimmed) and the whole unit (as sent) of an item.
QString Get_Whole_Loose_UOM(const QString &client, const QString &item);
QString Get_Whole_Loose_Packing(const QString &client, const QString &item);
// A quantity in up to two units in loose units; 0 without an answer, -1 after
// a non-zero status (shown). A failed call reports through ok.
Decimal Get_Unit_Qty(const QString &client, const QString &item, const QString &uom1, const Decimal &qty1,
                     const QString &uom2, const Decimal &qty2, bool *ok = nullptr);
// The same answer without a message: the quantity in loose units, or what
// refused it (the server's message, or that no answer came).
struct UnitQtyAnswer
{
    std::optional<Decimal> qty;
    QString refusal;
};
UnitQtyAnswer Unit_Qty_Answer(const QString &client, const QString &item, const QString &uom1, const Decimal &qty1,
                              const QString &uom2, const Decimal &qty2);

} // namespace wms
