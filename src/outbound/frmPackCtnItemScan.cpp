// Qualified barcodes of the carton item packing screen: the client's data
// identifiers, reading one piece of a scan.
#include "outbound/frmPackCtnItemScan.h"

namespace wms::packing {

// Turns a client's start, end and field codes into one prefix per scan field, then tells which
// field a scanned piece carries. The code order here, the ScanField values and the prefix array
// share one index, so a field added or moved in one must change in the others too.
QStringList PackIdentifiers::parameterCodes()
{
    return {QStringLiteral("DATA_IDENTIFIER_ITEM"),   QStringLiteral("DATA_IDENTIFIER_QTY"),
            QStringLiteral("DATA_IDENTIFIER_PALLET"), QStringLiteral("DATA_IDENTIFIER_CARTON"),
            QStringLiteral("DATA_IDENTIFIER_LOT"),    QStringLiteral("DATA_IDENTIFIER_BATCH"),
            QStringLiteral("DATA_IDENTIFIER_SIZE"),   QStringLiteral("DATA_IDENTIFIER_COLOR"),
            QStringLiteral("DATA_IDENTIFIER_CLASS"),  QStringLiteral("DATA_IDENTIFIER_EXPIRY"),
            QStringLiteral("DATA_IDENTIFIER_PRODUCTION"), QStringLiteral("DATA_IDENTIFIER_SERIAL")};
}

PackIdentifiers PackIdentifiers::fromCodes(const QString &start, const QString &end, const QStringList &codes)
{
    PackIdentifiers ids;
    ids.start = start;
    ids.end = end;
    // QStringList::value gives an empty string past the end, so a short code list still fills
    // every prefix.
    for (int i = 0; i < kScanFieldCount; ++i)
        ids.prefix[i] = qualifiedPrefix(start, codes.value(i), end);
    return ids;
}

ScanPiece parseQualifiedPiece(const PackIdentifiers &ids, const QString &piece)
{
    const auto match = matchQualifiedPrefix(piece, QStringList(std::begin(ids.prefix), std::end(ids.prefix)));
    if (!match)
        return {};
    // The matching prefix's index is the field: index 1 becomes ScanField::Qty.
    return {ScanField(match->index), match->value};
}

} // namespace wms::packing
