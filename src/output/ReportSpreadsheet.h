#pragma once

#include <QString>

namespace wms {

class ReportDocument;

// Writes a laid-out report as a spreadsheet (the xlsx format, whatever the
// file's extension): one row per printed band, one column per left edge the
// bands' texts line up on; numbers and dates stay numbers and dates.
bool writeReportSpreadsheet(const ReportDocument &document, const QString &path, QString *error);

} // namespace wms
