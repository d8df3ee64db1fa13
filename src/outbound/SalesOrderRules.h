#pragma once

// Rules of the sales order and despatch screens that need no widget: the
// despatch load key of one "Delivery Order" press, the despatch session
// number, the entry status and the qualified barcode parser.

#include "outbound/QualifiedBarcode.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

namespace wms::salesorder {

// The despatch load key: the user ID, the date and time "yyMMddHHmmss" and
// the milliseconds, made afresh for each press. Two presses in this program
// never get the same key, also within one millisecond (a later key is then
// given a running suffix), so two presses never merge their loads.
QString despatchLoadKey(const QString &userId, const QDateTime &now = QDateTime::currentDateTime());

// A despatch session number: the user's ID and "yyMMddHHmmss". Two starts
// within one second never share a number: a time already handed out moves
// on by one second.
QString despatchSessionNo(const QString &userId);

// The status of an order (or packing) still being entered.
inline const QString kDataEntry = QStringLiteral("DATA ENTRY");

// The client's data identifiers of a qualified barcode: a start and an end
// identifier and one code per field; each field's prefix is start, code, end.
struct DataIdentifiers
{
    enum Field { Item, Qty, Pallet, Lot, Batch, Size, Color, Class, Expiry, Production, FieldCount };

    QString start;
    QString end;
    QString codes[FieldCount];
    bool saveAfterScan = false;

    // Empty for a field without a code: such a field is never read.
    QString prefix(Field field) const { return qualifiedPrefix(start, codes[field], end); }
};

// The fields of a scan (see outbound/QualifiedBarcode.h).
using outbound::splitQualifiedBarcode;

// The field a piece of a scan fills (the first prefix, in field order, that
// it begins with, compared exactly) and its value; FieldCount when none.
DataIdentifiers::Field matchBarcodeField(const DataIdentifiers &ids, const QString &piece, QString *value);

} // namespace wms::salesorder
