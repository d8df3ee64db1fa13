#pragma once

#include "core/Decimal.h"
#include "pickers/ProductConfig.h"

#include <QObject>
#include <QString>

#include <functional>
#include <optional>

class QComboBox;
class QLineEdit;

namespace wms {

// A line's quantity as its save sends it: the number and its unit.
struct LineQuantity
{
    Decimal qty;
    QString uom;
};

// The quantity boxes of a line typed as a whole quantity in its unit beside a
// loose quantity in its own. The line's quantity is the whole quantity times
// its unit's factor plus the loose quantity, in the item's loose unit, as
// "get_unit_qty2" works it out; without a whole quantity it is the loose
// quantity in its own unit. A read-only box shows that quantity while the
// boxes are typed into, so the user sees what the save takes. The item's
// units are read once for the item in the box (units()), and the quantity is
// worked out from their factors: typing sends no call.
class WholeLooseQuantity : public QObject
{
    Q_OBJECT

public:
    struct Boxes
    {
        QLineEdit *whole = nullptr;
        QComboBox *wholeUnit = nullptr;
        QLineEdit *loose = nullptr;
        QComboBox *looseUnit = nullptr;
        QLineEdit *shown = nullptr; // made read-only here
    };
    WholeLooseQuantity(const Boxes &boxes, std::function<QString()> client, std::function<QString()> item,
                       QObject *parent);

    // The line's quantity; nothing after the reason was shown (a unit the
    // item does not have, a whole quantity that is no number).
    std::optional<LineQuantity> lineQuantity() const;
    // For a save that takes one quantity: the line's quantity goes into the
    // loose boxes and the whole quantity is emptied, so that the save sends
    // what the screen shows. False (after the message) when it cannot be
    // worked out; the boxes then stay as typed.
    bool fold();
    // Shows the line's quantity in the read-only box (blank while it cannot
    // be worked out).
    void refresh();
    // The units of the item in the box, read when the item (or client) is
    // another than the last one read; the screen fills its unit lists from them.
    const ItemUnits &units() const;

private:
    bool hasWhole() const;
    std::optional<LineQuantity> combined(QString *refusal) const;

    Boxes m_boxes;
    std::function<QString()> m_client;
    std::function<QString()> m_item;
    mutable ItemUnits m_units;
    mutable bool m_unitsRead = false;
};

} // namespace wms
