/*
 * Reads an item's settings, barcode and units of measure from stored procedures and converts
 * quantities between units. There are two ways to convert: Get_Unit_Qty and Unit_Qty_Answer ask
 * the database each time, while Read_Item_Units loads the factors once and
 * ItemUnits::looseQuantity then works from them without another call. fillUnitList shows the same
 * loaded units in a combo box. The functions differ in how they tell of a failure (a default
 * value, the ok flag, a message box or a returned text), so check which one a caller relies on
 * before swapping them.
 */
#include "pickers/ProductConfig.h"

#include "pickers/PickerControls.h"
#include "pickers/PickerErrors.h"

#include "core/TypeCodes.h"
#include "core/Executor.h"
#include "core/Messages.h"
#include "core/SqlValue.h"
#include "core/ValueHelpers.h"

#include <QComboBox>
#include <QRegularExpression>

namespace wms {

namespace {

using TypeCode::C;
using TypeCode::N;

} // namespace

// A failed call and an unknown item both answer the untouched record, so the caller cannot tell
// either from an item whose settings equal the defaults.
Product_Config_Record Get_Product_Config(const QString &client, const QString &item)
{
    Product_Config_Record record;
    auto rows = ExecuteSQL(Procedure_Call_Text(QStringLiteral("exec get_product_config")).arg(client, C).arg(item, C));
    if (!rows || rows->isEmpty())
        return record;
    const ResultSet &r = *rows;
    // A column that cannot be read leaves its field at the default.
    auto yOr1 = [&r](QStringView column, bool &field) {
        if (r.hasColumn(column))
            field = Is_Y_Or_1(r.text(0, column));
    };
    // Only an exact "Y" sets the field; "1", "y" or a padded "Y " sets it to false, whatever its
    // default was.
    auto onlyY = [&r](QStringView column, bool &field) {
        if (r.hasColumn(column))
            field = r.text(0, column) == u"Y";
    };
    auto text = [&r](QStringView column, QString &field) {
        if (r.hasColumn(column))
            field = r.text(0, column);
    };
    yOr1(u"Lot_No", record.Lot_Required);
    yOr1(u"Batch_No", record.Batch_Required);
    yOr1(u"expiry_dt", record.Expiry_Required);
    yOr1(u"production_dt", record.Production_Required);
    yOr1(u"Item_Size", record.Size_Required);
    yOr1(u"Item_Color", record.Colour_Required);
    yOr1(u"Item_Class", record.Class_Required);
    yOr1(u"weight_required", record.Weight_Required);
    yOr1(u"Dimensions", record.Dimensions_Required);
    if (r.hasColumn(u"Serial_No")) {
        // Only "R" and "T" ask for a serial number; another value, "Y" included, gives false.
        const QString serial = r.text(0, u"Serial_No");
        record.Serial_Required = serial == u"R" || serial == u"T";
    }
    yOr1(u"Supplier", record.Supplier_Required);
    yOr1(u"Owner", record.Owner_Required);
    onlyY(u"Dual_Uom", record.Dual_UOM);
    onlyY(u"Bonded_Flag", record.Bonded);
    onlyY(u"Auto_Zoning", record.Auto_Zoning);
    text(u"default_grade", record.Default_Grade);
    onlyY(u"country_origin", record.Country_Origin_Required);
    onlyY(u"nonstandard_pack", record.Nonstandard_Pack);
    yOr1(u"catch_weight_flag", record.Catch_Weight);
    text(u"Description", record.Description);
    return record;
}

// False has two meanings: with *ok true the barcode was blank or matched nothing, with *ok false
// the call failed. True means a row was found, even if no target was given to fill.
bool Fetch_Product_Barcode(const QString &client, const QString &barcode, const BarcodeTargets &t, bool *ok)
{
    if (ok)
        *ok = true;
    if (barcode.trimmed().isEmpty())
        return false;
    const QString sql = Procedure_Call_Text(QStringLiteral("get_product_barcode"))
                            .arg(client, C)
                            .arg(QString(), C)
                            .arg(barcode, C);
    auto rows = ExecuteSQL(sql);
    if (!rows) {
        reportFailure(ok, {"Fetch_Product_Barcode", sql, true, {}});
        return false;
    }
    if (rows->isEmpty())
        return false;
    // The item is written even when its text is empty; the colour, size, class and grade below
    // leave their controls alone when blank, so earlier entries there survive.
    if (t.item)
        setControlText(t.item, rows->text(0, u"Item_No"));
    const QString colour = rows->text(0, u"Item_Color");
    const QString size = rows->text(0, u"Item_Size");
    const QString itemClass = rows->text(0, u"Item_Class");
    const QString quantity = rows->text(0, u"ctn_qty");
    const QString grade = rows->text(0, u"ctn_grade");
    if (!colour.trimmed().isEmpty() && t.colour)
        setControlText(t.colour, colour);
    if (!size.trimmed().isEmpty() && t.size)
        setControlText(t.size, size);
    if (!itemClass.trimmed().isEmpty() && t.itemClass)
        setControlText(t.itemClass, itemClass);
    // The quantity depends on colour and size, not on its own text. With colour "RED", a blank
    // size and quantity 12 the control keeps what it had.
    if (!colour.trimmed().isEmpty() && !size.trimmed().isEmpty() && t.quantity)
        setControlText(t.quantity, typedNumberShown(quantity));
    if (!grade.trimmed().isEmpty() && t.grade)
        setControlText(t.grade, grade);
    return true;
}

// Zero also stands for a failed call or an answer without a row.
Decimal Fetch_Equivalent_Qty(const QString &client, const QString &item, const QString &uom1, const Decimal &qty1,
                             const QString &uom2, const Decimal &qty2, const QString &target)
{
    auto rows = ExecuteSQL(Procedure_Call_Text(QStringLiteral("get_equivalent_qty"))
                               .arg(client, C)
                               .arg(item, C)
                               .arg(uom1, C)
                               .arg(qty1.toVariant(), N)
                               .arg(uom2, C)
                               .arg(qty2.toVariant(), N)
                               .arg(target, C));
    if (!rows || rows->isEmpty())
        return Decimal();
    return Decimal::leading(rows->text(0, u"equivalent_qty"));
}

QString Get_Whole_Loose_UOM(const QString &client, const QString &item)
{
    auto rows = ExecuteSQL(Procedure_Call_Text(QStringLiteral("product_uom_whole_loose_get")).arg(client, C).arg(item, C));
    return rows && !rows->isEmpty() ? rows->text(0, u"item_uom").trimmed() : QString();
}

QString Get_Whole_Loose_Packing(const QString &client, const QString &item)
{
    auto rows = ExecuteSQL(Procedure_Call_Text(QStringLiteral("product_uom_whole_loose_get")).arg(client, C).arg(item, C));
    return rows && !rows->isEmpty() ? rows->text(0, u"item_packing") : QString();
}

// Answers packing and unit from a single call; calling the two functions above for the same item
// would run the procedure twice. Only the unit is trimmed, as it is there.
WholeLooseUnits Get_Whole_Loose_Units(const QString &client, const QString &item)
{
    auto rows = ExecuteSQL(Procedure_Call_Text(QStringLiteral("product_uom_whole_loose_get")).arg(client, C).arg(item, C));
    if (!rows || rows->isEmpty())
        return {};
    return {rows->text(0, u"item_packing"), rows->text(0, u"item_uom").trimmed()};
}

// Client and item are stored before anything can fail, so even a result without units tells which
// item was asked for. A blank item makes no call.
ItemUnits Read_Item_Units(const QString &client, const QString &item)
{
    ItemUnits units;
    units.client = client;
    units.item = item;
    if (item.trimmed().isEmpty())
        return units;
    const auto rows = ExecuteSQL(Procedure_Call_Text(QStringLiteral("get_product_uom")).arg(client, C).arg(item, C));
    if (!rows || rows->isEmpty())
        return units;
    for (int r = 0; r < rows->rowCount(); ++r) {
        const QString packing = rows->text(r, u"UOM");
        // When a unit comes back in several rows, the first row decides its place in the list and
        // its factor.
        if (units.packings.contains(packing))
            continue;
        units.packings << packing;
        // The key is trimmed to match the trimmed lookup in looseQuantity. A unit whose factor
        // cannot be read stays in the list without one, and looseQuantity then refuses any
        // quantity other than zero in it.
        if (const auto factor = Decimal::fromValue(rows->value(r, u"factor")))
            units.factors.insert(packing.trimmed(), *factor);
    }
    units.units = Get_Whole_Loose_Units(client, item);
    return units;
}

// Adds both parts in terms of their factors: 3 cartons of factor 12 and 5 pieces of factor 1 give
// 3 * 12 + 5 * 1 = 41. The refusal pointer is written without a null test and is left untouched on
// success.
std::optional<Decimal> ItemUnits::looseQuantity(const QString &wholeUnit, const Decimal &whole, const QString &looseUnit,
                                                const Decimal &loose, QString *refusal) const
{
    if (!known()) {
        *refusal = QStringLiteral("Error! Invalid item code.");
        return std::nullopt;
    }
    const auto wholeFactor = factors.constFind(wholeUnit.trimmed());
    const auto looseFactor = factors.constFind(looseUnit.trimmed());
    // A unit matters only when its quantity is not zero, so an empty loose unit passes with a
    // loose quantity of 0.
    if ((!whole.isZero() && wholeFactor == factors.cend()) || (!loose.isZero() && looseFactor == factors.cend())) {
        *refusal = QStringLiteral("Error! Invalid unit of measure for item.");
        return std::nullopt;
    }
    Decimal quantity;
    // The same zero test as in the check above: at zero the iterator may be the end and must not
    // be read.
    if (!whole.isZero())
        quantity += whole * wholeFactor.value();
    if (!loose.isZero())
        quantity += loose * looseFactor.value();
    return quantity;
}

// The list ends with nothing selected, since addListItem restores the empty selection that
// clearList leaves. Units appear as stored, in row order.
void fillUnitList(QComboBox *combo, const ItemUnits &units)
{
    if (!combo)
        return;
    clearList(combo);
    for (const QString &packing : units.packings)
        addListItem(combo, packing);
}

namespace {

QString unitQtyCall(const QString &client, const QString &item, const QString &uom1, const Decimal &qty1,
                    const QString &uom2, const Decimal &qty2)
{
    return Procedure_Call_Text(QStringLiteral("get_unit_qty2"))
        .arg(client, C)
        .arg(item, C)
        .arg(uom1, C)
        .arg(qty1.toVariant(), N)
        .arg(uom2, C)
        .arg(qty2.toVariant(), N);
}

} // namespace

// A refusal by the database shows its message and answers -1 with *ok still true, so a caller has
// to test for -1 before using the result as a quantity.
Decimal Get_Unit_Qty(const QString &client, const QString &item, const QString &uom1, const Decimal &qty1,
                     const QString &uom2, const Decimal &qty2, bool *ok)
{
    if (ok)
        *ok = true;
    const QString sql = unitQtyCall(client, item, uom1, qty1, uom2, qty2);
    const auto rows = ExecuteSQL(sql);
    if (!rows) {
        reportFailure(ok, {"Get_Unit_Qty", sql, true, {}});
        return Decimal();
    }
    const Result_Protocol answer = Result_Protocol::of(rows);
    // The missing status is looked for before done() is asked, so such a row is reported as a
    // failure and opens no message box.
    if (!answer.answered || reportMissingStatus({"Get_Unit_Qty", sql, false, {}}, answer, ok))
        return Decimal();
    if (!answer.done()) {
        Show_Message(answer.sqlmsg, {}, Msg::Critical);
        return Decimal(-1);
    }
    // Text that is no plain number becomes zero, without a report.
    return Decimal::fromPlainText(answer.text(u"unit_qty").trimmed()).value_or(Decimal());
}

// Sends the same call as Get_Unit_Qty but shows nothing: the reason comes back beside an empty
// quantity. Test the quantity and not the text, because the database's message may itself be
// empty.
UnitQtyAnswer Unit_Qty_Answer(const QString &client, const QString &item, const QString &uom1, const Decimal &qty1,
                             const QString &uom2, const Decimal &qty2)
{
    const Result_Protocol answer = Result_Protocol::of(ExecuteSQL(unitQtyCall(client, item, uom1, qty1, uom2, qty2)));
    if (!answer.answered)
        return {std::nullopt, QStringLiteral("The quantity could not be worked out.")};
    if (!answer.done())
        return {std::nullopt, answer.sqlmsg};
    const auto qty = Decimal::fromPlainText(answer.text(u"unit_qty").trimmed());
    // An unreadable quantity is refused here, where Get_Unit_Qty answers zero.
    if (!qty)
        return {std::nullopt, QStringLiteral("The quantity could not be worked out.")};
    return {qty, QString()};
}

} // namespace wms
