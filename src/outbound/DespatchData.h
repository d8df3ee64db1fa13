#pragma once

// The despatch data of one sales order as the despatch data dialog
// ("frmDeliveryData") and the pallet dimensions dialog ("frmDespatchPallet")
// take and give them through their exchange, and the one call text that
// stores them on the order.

#include "core/DialogExchange.h"

#include <QDate>
#include <QString>
#include <QStringList>

namespace wms::despatchdata {

// The exchange keys of the dialog's fields.
inline const QString Warehouse = QStringLiteral("warehouse");
inline const QString Client = QStringLiteral("client");
inline const QString SalesOrder = QStringLiteral("order_no");
inline const QString Customer = QStringLiteral("customer");
inline const QString Carrier = QStringLiteral("carrier");
inline const QString Container = QStringLiteral("container");
inline const QString Vehicle = QStringLiteral("vehicle");
inline const QString Route = QStringLiteral("route");
inline const QString Driver = QStringLiteral("driver");
inline const QString ShipMode = QStringLiteral("ship_mode");
inline const QString Vessel = QStringLiteral("vessel");
inline const QString Voyage = QStringLiteral("voyage");
inline const QString BL = QStringLiteral("bl_no");
inline const QString AWB = QStringLiteral("awb_no");
inline const QString HAWB = QStringLiteral("hawb_no");
inline const QString CustomPermit = QStringLiteral("custom_permit");
inline const QString DeliveryOrder = QStringLiteral("delivery_order");
// Values that are no field: the mode (the form's Tag: "SOE", "DO", "TL" or
// a client), the dates (ISO "yyyy-MM-dd"), whether the order needs a
// customs permit ("Y") and, given back, whether Print printed ("P").
inline const QString Mode = QStringLiteral("mode");
inline const QString DespatchDate = QStringLiteral("despatch_date");
inline const QString DeliveryDate = QStringLiteral("delivery_date");
inline const QString CustomsRequired = QStringLiteral("customs_required");
inline const QString Printed = QStringLiteral("printed");

inline QString dateValue(const QDate &date)
{
    return date.isValid() ? date.toString(Qt::ISODate) : QString();
}
inline QDate dateOf(const DialogValues &values, const QString &key)
{
    return QDate::fromString(values.value(key), Qt::ISODate);
}

// The "sales_order_despatch_data_update" call of the order named by Client
// and SalesOrder, with the transport fields of `values` and the user.
QString updateCallText(const DialogValues &values, const QDate &despatch, const QDate &delivery);

// Despatch data given in the dialog are the user's work until a call stores
// them: Clear, Return, closing and another key ask before they drop them
// (the kit's unsaved-edit rule, keepsUnsavedWork). The screens that open the
// dialog (Sales Orders, Delivery Orders, Truck Loading) keep that rule
// through this one record of what is stored.
//
// The despatch data a screen holds that no box shows (kept for the calls
// that send them): beside them, what the database holds of them.
class HeldData
{
public:
    // The values as the screen holds them, for comparing: a value given
    // blank and one never given are the same.
    static DialogValues normalised(const DialogValues &values);
    // The database holds `now`: all of it, or the keys named of it (a call
    // that stores some of them).
    void stored(const DialogValues &now, const QStringList &keys = {});
    // Whether `now` holds a value the database does not.
    bool unsaved(const DialogValues &now) const;

private:
    DialogValues m_stored;
};

} // namespace wms::despatchdata
