#pragma once

#include <QString>

class QWidget;

namespace wms {

// Document numbers, custom lots, waybill IDs and pallet numbers, drawn from
// the database's counters (which lock their rows, so that two workstations
// never get the same number). Empty warehouses and options go as NULL.

// Writes the next number of the sequence into the target's text. A failed
// call or an answer without a row reports through ok (see PickerErrors.h)
// and leaves the target as it was.
void Get_Next_Sequence(QWidget *target, const QString &warehouse, const QString &sequenceCode,
                       const QString &option = {}, bool *ok = nullptr);
// The next number; "PARCEL_ID_GLS" draws from its ID range. Empty on failure.
QString Get_Next_Document_Id(const QString &warehouse, const QString &sequenceCode, const QString &option = {});
// Empty when the call fails; an answer without a row reports through ok.
QString Get_Next_Custom_Lot(const QString &warehouse, const QString &client, const QString &item,
                            const QString &receiptNo, bool *ok = nullptr);
QString Get_Next_Waybill_Id(const QString &carrier);
// The next pallet ID as stored, check suffix included (a screen shows it less its
// last character); empty unless the database answers status 0.
QString Fetch_Next_Pallet_No(const QString &client, const QString &customer);

} // namespace wms
