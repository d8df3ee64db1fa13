/*
 * Maps scanned segments to receipt fields by their prefix and judges whether the collected values
 * make a complete record. A field's position in ScanField is the shared key: it indexes the
 * client's codes, the parameter names and the prefix list, so these must keep the enum's order.
 */
#include "inbound/QualifiedBarcode.h"

namespace wms::inbound {

QString DataIdentifierSet::prefix(ScanField field) const
{
    return qualifiedPrefix(start, codes[size_t(field)], end);
}

QString dataIdentifierCode(ScanField field)
{
    static const char *const names[kScanFieldCount] = {"ITEM",   "QTY",   "PALLET", "CARTON", "LOT",        "BATCH",
                                                       "SIZE",   "COLOR", "CLASS",  "EXPIRY", "PRODUCTION", "SERIAL"};
    return QStringLiteral("DATA_IDENTIFIER_") + QString::fromLatin1(names[int(field)]);
}

std::optional<ParsedSegment> parseQualifiedSegment(const QString &segment, const DataIdentifierSet &identifiers)
{
    // A field without a code still gets an entry, so that a match index converts straight back to
    // its ScanField; index 4 is Lot.
    QStringList prefixes;
    for (int i = 0; i < kScanFieldCount; ++i)
        prefixes << identifiers.prefix(ScanField(i));
    const auto match = matchQualifiedPrefix(segment, prefixes);
    if (!match)
        return std::nullopt;
    return ParsedSegment{ScanField(match->index), match->value};
}

RecordState scanRecordState(const ScanValues &v, const ItemCaptureFlags &f)
{
    if (v[ScanField::Item].isEmpty())
        return RecordState::NoItem;
    if (v[ScanField::Quantity].isEmpty())
        return RecordState::Incomplete;
    // Pallet and carton have no flag, so a blank one never holds a record back.
    const std::pair<bool, ScanField> required[] = {
        {f.lot, ScanField::Lot},       {f.batch, ScanField::Batch},   {f.serial, ScanField::Serial},
        {f.expiry, ScanField::Expiry}, {f.production, ScanField::Production}, {f.size, ScanField::Size},
        {f.colour, ScanField::Colour}, {f.itemClass, ScanField::Class}};
    for (const auto &[flag, field] : required) {
        if (flag && v[field].isEmpty())
            return RecordState::Incomplete;
    }
    return RecordState::Complete;
}

} // namespace wms::inbound
