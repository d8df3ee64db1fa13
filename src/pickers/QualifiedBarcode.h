#pragma once

// Qualified barcodes: one scan holding several fields, each introduced by a
// client-defined data identifier (client parameter group
// "CLIENT_APP_IDENTIFIER"). A field's prefix is the start identifier, the
// field's code and the end identifier. The cutting of a scan and the reading
// of a segment are shared by every screen that takes qualified scans.

#include <QString>
#include <QStringList>

#include <optional>

namespace wms {

// START + code + END; empty when the field has no code, so that a field the
// client gave no identifier is never read from a scan.
QString qualifiedPrefix(const QString &start, const QString &code, const QString &end);

// The pieces of one scan: a value runs from its start identifier to just
// before the next one or to the end of the scan. Only a start identifier of
// one character splits; otherwise, or with fewer than two of them, the whole
// scan is one piece. Text before the first start identifier is a piece of its
// own, and no piece is ever dropped.
QStringList splitQualifiedBarcode(const QString &scan, const QString &start);

struct QualifiedMatch
{
    int index = -1; // into the prefixes given
    QString value;
};

// The first non-empty prefix (in the order given) that begins the segment,
// compared exactly, with the rest of the segment as its value.
std::optional<QualifiedMatch> matchQualifiedPrefix(const QString &segment, const QStringList &prefixes);

} // namespace wms
