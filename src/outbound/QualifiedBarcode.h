#pragma once

// Qualified barcodes: one scan that carries several fields, each introduced
// by the client's start identifier.

#include <QString>
#include <QStringList>

namespace wms::outbound {

// The pieces of one scan: a value runs from its start identifier to just
// before the next one or to the end of the scan. Only a start identifier of
// one character splits; otherwise, or with fewer than two of them, the whole
// scan is one piece. Text before the first start identifier is a piece of its
// own, and no piece is ever dropped.
QStringList splitQualifiedBarcode(const QString &scan, const QString &start);

} // namespace wms::outbound
