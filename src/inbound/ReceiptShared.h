#pragma once

// What the source files of the receipt screen share besides core's kit: the
// receipt statuses they compare, the state the shell and its pages share,
// and the starter of the label print command.

#include "inbound/frmReceipt.h"

#include <QString>

namespace wms::receipt {

inline const QString kDataEntry = QStringLiteral("DATA ENTRY");
inline const QString kManual = QStringLiteral("MANUAL");

frmReceipt::CommandStarter &commandStarter();

} // namespace wms::receipt
