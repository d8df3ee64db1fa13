#pragma once

#include <QString>

namespace wms {

// Loads the labels of a language ("get_field_label ") into the lists that
// Translate reads (core/FieldLabels.h); does nothing when the lists already
// hold it. False when the call failed.
bool loadFieldLabels(const QString &language);

} // namespace wms
