#pragma once

#include <QString>

namespace wms {

// Start-up step 1: the program-wide values (quote character, date formats,
// query time-out, the workstation's separators).
void Set_Program_Values();
// Start-up step 2: product code, title and version text, window icon.
void Set_Product_Identity();
// "major.minor.patch Build n" of this build.
QString Build_Version_Text();

} // namespace wms
