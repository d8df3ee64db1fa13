#pragma once

// The qualified barcode fields of the receipt scanning dialog and when a
// scanned record is complete. The cutting of a scan and the reading of a
// segment are the shared ones of pickers/QualifiedBarcode.h.

#include "pickers/QualifiedBarcode.h"

#include <QString>
#include <QStringList>

#include <array>
#include <optional>

namespace wms::inbound {

// The fields in the order their prefixes are tried.
enum class ScanField { Item, Quantity, Pallet, Carton, Lot, Batch, Size, Colour, Class, Expiry, Production, Serial };
inline constexpr int kScanFieldCount = 12;

// A client's data identifiers; each code may be empty.
struct DataIdentifierSet
{
    QString start;
    QString end;
    std::array<QString, kScanFieldCount> codes{};

    // START + code + END as stored; empty when the field has no code.
    QString prefix(ScanField field) const;
};

// The parameter code of a field ("DATA_IDENTIFIER_ITEM" ...).
QString dataIdentifierCode(ScanField field);

struct ScanValues
{
    std::array<QString, kScanFieldCount> values{};
    QString &operator[](ScanField f) { return values[size_t(f)]; }
    const QString &operator[](ScanField f) const { return values[size_t(f)]; }
    void clear() { values.fill(QString()); }
};

// What the current item requires before a record may go.
struct ItemCaptureFlags
{
    bool lot = false, batch = false, expiry = false, production = false;
    bool size = false, colour = false, itemClass = false, serial = false;
};

struct ParsedSegment
{
    ScanField field;
    QString value;
};

// The first field (in field order) whose prefix begins the segment, with the
// rest as its value; nothing when no prefix matches.
std::optional<ParsedSegment> parseQualifiedSegment(const QString &segment, const DataIdentifierSet &identifiers);

enum class RecordState { NoItem, Incomplete, Complete };

// Item first, then quantity, then each field the item's flags require.
RecordState scanRecordState(const ScanValues &values, const ItemCaptureFlags &flags);

} // namespace wms::inbound
