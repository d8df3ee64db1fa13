/*
 * Builds the call text that stores an order's despatch data, and tells whether the data a screen
 * holds differ from those last recorded as stored. Both sides of that comparison go through
 * normalised(), so a blank value never counts as a change. unsaved() goes on reporting a
 * difference until stored() is given the new values.
 */
#include "outbound/DespatchData.h"

#include "core/Session.h"
#include "core/SqlValue.h"
#include "core/TypeCodes.h"

namespace wms::despatchdata {

QString updateCallText(const DialogValues &values, const QDate &despatch, const QDate &delivery)
{
    using namespace TypeCode;
    // The arguments carry no names, so their order alone ties each value to its place in the call.
    return Procedure_Call_Text(QStringLiteral("sales_order_despatch_data_update"))
        .arg(values.value(Client), C)
        .arg(values.value(SalesOrder), C)
        .arg(despatch, DATE)
        .arg(delivery, DATE)
        .arg(values.value(Carrier), C)
        .arg(values.value(ShipMode), C)
        .arg(values.value(Vessel), C)
        .arg(values.value(Voyage), C)
        .arg(values.value(Container), C)
        .arg(values.value(BL), C)
        .arg(values.value(AWB), C)
        .arg(values.value(HAWB), C)
        .arg(values.value(Vehicle), C)
        .arg(values.value(Route), C)
        .arg(values.value(Driver), C)
        .arg(signedOnUserId(), C);
}

DialogValues HeldData::normalised(const DialogValues &values)
{
    DialogValues out;
    for (auto it = values.cbegin(); it != values.cend(); ++it)
        if (!it.value().trimmed().isEmpty())
            out.insert(it.key(), it.value());
    return out;
}

void HeldData::stored(const DialogValues &now, const QStringList &keys)
{
    const DialogValues held = normalised(now);
    if (keys.isEmpty()) {
        m_stored = held;
        return;
    }
    // Only the named keys change: with keys {carrier} and a blank carrier, the carrier entry is
    // removed and a recorded vessel stays.
    for (const QString &key : keys) {
        if (held.contains(key))
            m_stored.insert(key, held.value(key));
        else
            m_stored.remove(key);
    }
}

bool HeldData::unsaved(const DialogValues &now) const
{
    return normalised(now) != m_stored;
}

} // namespace wms::despatchdata
