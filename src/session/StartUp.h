#pragma once

#include <QString>

namespace wms {

// Start-up step 1: the program-wide values (quote character, date formats,
// query time-out, the workstation's separators).
void setProgramValues();
// Start-up step 2: product code, title and version text, window icon.
void setProductIdentity();
// Step 2 in its two halves: the values, which need no application object,
// and the window icon.
void setProductValues();
void setProductIcon();
// "major.minor.patch Build n" of this build.
QString buildVersionText();

} // namespace wms
