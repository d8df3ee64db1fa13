#pragma once

#include <QString>

namespace wms {

class ResultSet;

// The writers of ExportGeneric. Both answer the number of rows written, or a
// negative number after a message when the file could not be written.

// A text file in the character set of Export_Text_Format. By the file's last
// three characters: "TXT" joins a row's values with nothing between them,
// "TAB" writes every value followed by a tab, anything else writes every value
// between double quotes (each double quote inside as two apostrophes) with the
// separator between them. A one-column answer is written one value per line
// without quotes; the header line (column names, upper case, in the same
// form) only when asked. Lines end with CR LF.
int ExportCommon(const ResultSet &rows, const QString &fileName, bool header, const QString &separator,
                 const QString &caption);

// A workbook (xlsx) with one sheet: the header row when asked, then one row
// per answer row; numbers stay numbers.
int ExportEXCEL(const ResultSet &rows, const QString &fileName, bool header, const QString &caption);

} // namespace wms
