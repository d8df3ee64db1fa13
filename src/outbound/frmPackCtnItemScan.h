#pragma once

#include "outbound/QualifiedBarcode.h"

#include <QString>
#include <QStringList>

namespace wms::packing {

// The fields a qualified barcode may carry, in the order their prefixes are
// tried: the first prefix a piece begins with names its field.
enum class ScanField { Item, Qty, Pallet, Carton, Lot, Batch, Size, Color, Class, Expiry, Production, Serial, None };

inline constexpr int kScanFieldCount = 12;

// A client's data identifiers: the start and end identifiers and each
// field's prefix (start, the field's code and end joined). A field without a
// code still has a prefix unless start and end are empty too.
struct PackIdentifiers
{
    QString start;
    QString end;
    QString prefix[kScanFieldCount];

    // The client parameter codes of the fields, in field order.
    static QStringList parameterCodes();
    // Builds the prefixes from the start, end and field codes (in field order).
    static PackIdentifiers fromCodes(const QString &start, const QString &end, const QStringList &codes);

    const QString &of(ScanField field) const { return prefix[int(field)]; }
};

// The pieces of one scan (see outbound/QualifiedBarcode.h).
using outbound::splitQualifiedBarcode;

// The field a piece carries (the first prefix it begins with, as stored) and
// its value; ScanField::None when no prefix matches.
struct ScanPiece
{
    ScanField field = ScanField::None;
    QString value;
};
ScanPiece parseQualifiedPiece(const PackIdentifiers &ids, const QString &piece);

} // namespace wms::packing
