#include "inbound/QualifiedBarcode.h"

namespace wms::inbound {

QString DataIdentifierSet::prefix(ScanField field) const
{
    return start + codes[size_t(field)] + end;
}

QString dataIdentifierCode(ScanField field)
{
    static const char *const names[kScanFieldCount] = {"ITEM",   "QTY",   "PALLET", "CARTON", "LOT",        "BATCH",
                                                       "SIZE",   "COLOR", "CLASS",  "EXPIRY", "PRODUCTION", "SERIAL"};
    return QStringLiteral("DATA_IDENTIFIER_") + QString::fromLatin1(names[int(field)]);
}

QStringList splitQualifiedScan(const QString &scan, const QString &start)
{
    const int starts = start.size() == 1 ? int(scan.count(start.at(0))) : 0;
    if (starts < 2)
        return {scan};
    QStringList segments;
    QString rest = scan;
    while (!rest.isEmpty()) {
        const int next = rest.indexOf(start, 1, Qt::CaseSensitive);
        if (next < 0) {
            segments << rest;
            rest.clear();
        } else {
            segments << rest.left(next);
            rest = rest.mid(next);
        }
    }
    return segments;
}

std::optional<ParsedSegment> parseQualifiedSegment(const QString &segment, const DataIdentifierSet &identifiers)
{
    for (int i = 0; i < kScanFieldCount; ++i) {
        const auto field = ScanField(i);
        const QString prefix = identifiers.prefix(field);
        if (!prefix.isEmpty() && segment.startsWith(prefix, Qt::CaseSensitive))
            return ParsedSegment{field, segment.mid(prefix.size())};
    }
    return std::nullopt;
}

RecordState scanRecordState(const ScanValues &v, const ItemCaptureFlags &f)
{
    if (v[ScanField::Item].isEmpty())
        return RecordState::NoItem;
    if (v[ScanField::Quantity].isEmpty())
        return RecordState::Incomplete;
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
