#pragma once

#include <QString>

namespace wms {

// Start-up step 1: the program-wide values (quote character, date formats,
// query time-out, the workstation's separators).
void setProgramValues();
// Start-up step 2: product code, title and version text, window icon.
void setProductIdentity();
// The values of step 2 without the icon: they need no application object.
void setProductValues();
// "major.minor.patch Build n" of this build.
QString buildVersionText();

} // namespace wms
