#pragma once

#include "core/Decimal.h"

#include <QHash>
#include <QString>
#include <QStringList>

#include <optional>

class QComboBox;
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
// Both from the one call that answers them, for a screen that shows both.
struct WholeLooseUnits
{
    QString whole; // as sent
    QString loose; // trimmed
};
WholeLooseUnits Get_Whole_Loose_Units(const QString &client, const QString &item);

// An item's units as two reads give them, read once for the item and kept by
// the screen that shows it: its packings (as "get_product_uom" lists them,
// largest first) with the number of loose units each holds, and its whole and
// loose unit. A line's quantity is worked out from them, in decimals, with no
// call per key typed.
struct ItemUnits
{
    QString client;
    QString item;
    QStringList packings;
    QHash<QString, Decimal> factors; // packing -> loose units in one
    WholeLooseUnits units;

    bool known() const { return !packings.isEmpty(); }
    // whole x its factor + loose x its factor, in the loose unit, as
    // "get_unit_qty2" works it out; nothing, with the reason, for an item
    // without units or a unit of a non-zero quantity that the item lacks.
    std::optional<Decimal> looseQuantity(const QString &wholeUnit, const Decimal &whole, const QString &looseUnit,
                                         const Decimal &loose, QString *refusal) const;
};
ItemUnits Read_Item_Units(const QString &client, const QString &item);
// A unit list filled from units read once (as Load_UOM_Combo fills it).
void fillUnitList(QComboBox *combo, const ItemUnits &units);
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
