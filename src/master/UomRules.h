#pragma once

#include "core/Decimal.h"
#include "core/ValueHelpers.h"

#include <QString>
#include <QStringList>
#include <QVector>

#include <optional>

namespace wms::master {

// One packaging level as the unit grid holds it (grid columns 0 to 9).
struct UomGridRow
{
    QString packing, qty, uom, height, width, depth, volume, weight, col8, uomType;
};

// The edited level in the unit fields.
struct UomFields
{
    QString packing, qty, uom, height, width, depth, volume, weight, uomType;
};

// The containment check of an edited level against its parent row.
struct PackingCheck
{
    QString failed;          // the failed items joined by ", "; empty when it fits
    bool refused = false;    // the change may not be written (no parent, or no usable factor)
    QString message;         // a message to show before "Error in following: " (information style)
};
// currentRow: the grid's current row (1-based; 0 when none).
PackingCheck PackingValid(const QVector<UomGridRow> &rows, int currentRow, const UomFields &fields,
                          const QString &nestingFactorText);

// The checks Update makes on the fields before placing a row: the first that
// fails gives its message and the field to focus. The size boxes are checked
// together: every one that is blank or no number (then every one too large)
// is said at once, a line each, and the focus goes to the first of them.
struct FieldRefusal
{
    QString message;
    QString focus; // control name
    bool translated = false; // shown through Show_Message rather than a plain box
};
std::optional<FieldRefusal> checkUomFields(const UomFields &fields);

// The checks of the unit save before anything is written.
std::optional<QString> checkUomHierarchy(const QVector<UomGridRow> &rows, const QString &nestingFactorText);

// "Calculate": the level being entered derived from the level written last.
struct Remembered
{
    QString unit, qty, height, width, depth, volume, weight;
};
struct CalcResult
{
    QString refusal;  // a message to show; the button is disabled
    bool disable = false;
    QString height, width, depth, volume, weight; // the boxes' new texts
};
CalcResult autoCalculate(const Remembered &last, const UomFields &fields, const QString &volumeFormat);

// The wizard's derivation of the level below: dimension / quantity ^ 0.3333333334, rounded down.
double wizardDimension(double dimension, double quantity);
// The weight of the level below: weight / quantity, exact to nine places,
// rounded half away from zero; 0 for a quantity that is not above 0.
Decimal wizardWeight(const Decimal &weight, const Decimal &quantity);

// The nesting factor of whole and loose measures; nothing when the loose side has no volume.
// Exact to nine places, rounded half away from zero.
std::optional<Decimal> nestingFactor(const Decimal &wholeL, const Decimal &wholeW, const Decimal &wholeH,
                                     const Decimal &wholeQty, const Decimal &looseL, const Decimal &looseW,
                                     const Decimal &looseH, const Decimal &looseQty);
// The nesting factor field rule: true when the number lies above 0 and at most 1.
bool nestingFactorValid(const Decimal &factor);

// Number texts as the unit screens show them, in the workstation's notation
// (its decimal separator, no grouping), so that a box reads back as the same number.
QString plainNumber(const Decimal &value);   // every digit, no trailing zeros ("450", "0.045")
QString eightDecimals(const Decimal &value); // "0.########", half away from zero
using wms::cubicMetres;

} // namespace wms::master
