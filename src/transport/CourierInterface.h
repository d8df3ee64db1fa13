#pragma once

#include <QString>

namespace wms::transport {

// The courier interface file of one package: "OU", the sales order, the
// package key, "." and the extension. Characters that could name another
// folder or device are dropped from the order and the key, and the
// extension keeps only letters and digits, so the file always stays in the
// export folder.
QString courierFileName(const QString &salesOrder, const QString &packageKey, const QString &extension);

// The carrier's interface procedure as the database allows it for
// "WAYBILL_EXPORT"; empty when the name is not allowed (or names no
// procedure of ours).
QString allowedWaybillProcedure(const QString &procedure);

} // namespace wms::transport
