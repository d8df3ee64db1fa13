#pragma once

// Qualified barcodes of the outbound screens: the shared reading of pickers.

#include "pickers/QualifiedBarcode.h"

namespace wms::outbound {

using wms::splitQualifiedBarcode;

} // namespace wms::outbound
