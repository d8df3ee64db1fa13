#pragma once

#include <QString>

namespace wms {

class ReportDocument;

// True for the file names a report exports to: ".pdf" or ".xls", any case.
bool isExportFileName(const QString &path);

// Writes a laid-out report to path: a PDF for a name ending ".pdf", a
// spreadsheet (xlsx content) for ".xls". The file appears only when complete:
// a failure leaves no file of this run behind.
bool exportReportDocument(const ReportDocument &document, const QString &path, QString *error);

} // namespace wms
