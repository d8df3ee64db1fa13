#pragma once

// The qualified barcode format of the receipt scanning dialog: a scan is one
// or more segments, each a field's prefix (START, the field's code, END, as
// the client defines them) followed by the field's value. Pure logic, so
// that the cutting and reading are tested without a screen.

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

    // START + code + END as stored; empty only when all three are.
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

// Cuts a scan into segments: when it holds the one-character START at least
// twice, every START begins a segment (text before the first is a segment of
// its own); otherwise the scan is one segment.
QStringList splitQualifiedScan(const QString &scan, const QString &start);

struct ParsedSegment
{
    ScanField field;
    QString value;
};

// The first field whose non-empty prefix begins the segment, with the rest
// as its value; nothing when no prefix matches.
std::optional<ParsedSegment> parseQualifiedSegment(const QString &segment, const DataIdentifierSet &identifiers);

enum class RecordState { NoItem, Incomplete, Complete };

// Item first, then quantity, then each field the item's flags require.
RecordState scanRecordState(const ScanValues &values, const ItemCaptureFlags &flags);

} // namespace wms::inbound
