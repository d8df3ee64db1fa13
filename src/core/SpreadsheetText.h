#pragma once

#include <QString>

namespace wms {

// A text cell as a file that a spreadsheet opens may hold it: a text that
// begins with "=", "+", "-", "@", a tab or a carriage return is a formula to
// a spreadsheet, so it gets a leading apostrophe (which the spreadsheet shows
// as text). A plain number ("-12.5", "+3") is a value, not a formula, and
// stays as it is, so numeric columns keep their numbers.
QString spreadsheetSafeText(const QString &text);

} // namespace wms
