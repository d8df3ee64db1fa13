/*
 * Checks the company and debit note, looks up the template for the report key, then previews or
 * prints it. Every refusal returns before the report engine is touched.
 */
#include "finance/frmK7VNoteDebitPrint.h"

#include "core/Messages.h"
#include "output/DocumentPrint.h"
#include "output/ReportClass.h"

namespace wms::noteprint {

bool printNote(const QString &systemReportKey, const QString &company, const QString &debitNote,
               const QString &noteNumber, bool preview)
{
    if (company.trimmed().isEmpty()) {
        titledBox(QStringLiteral("Please specify company code."), Msg::Critical);
        return false;
    }
    if (debitNote.trimmed().isEmpty()) {
        titledBox(QStringLiteral("Please specify debit note number."), Msg::Critical);
        return false;
    }
    const QString templateName = Get_System_Report_Template(systemReportKey);
    if (templateName.isEmpty())
        return false;
    ReportClass &report = Report_Engine();
    report.reportName(templateName);
    report.Parm_List(1, company);
    // The report is given noteNumber; debitNote only serves the blank check above, so a caller
    // must fill both.
    report.Parm_List(2, noteNumber);
    if (preview)
        report.Preview_Report();
    else
        report.Print_Report();
    return true;
}

} // namespace wms::noteprint
