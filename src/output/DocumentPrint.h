#pragma once

#include <QString>

namespace wms {

// The template that prints a client's document of a kind ("REPORT_TEMPLATE_DO"
// ...): the customer's own when the key names one, else the client's; with
// useDefault, the system report registered under the same code stands in.
// Empty when none (the fall-back has said so).
QString Get_Report_Template(const QString &client, const QString &templateCode, const QString &key, bool useDefault);

// The same template, looked up without a word to the user: empty when neither
// the client (or customer) nor the system reports have one. For work that no
// user is watching (timed refreshes), which logs what it cannot print.
QString Find_Report_Template(const QString &client, const QString &templateCode, const QString &key);

// The template of a report of the "SYSTEM REPORTS" group ("SYSRPT - ...");
// empty after "Invalid Report Template. Please contact vendor giving the code - ".
QString Get_System_Report_Template(const QString &systemReportKey);

// The procedure registered under a group ("PROCEDURE", "WI_IMPORT") and name;
// empty after "Invalid Report / Procedure. Please contact vendor giving the code - ".
QString Fetch_Report_Procedure(const QString &group, const QString &name);

// Prints (or previews) one document of a client through its template, with
// the client and the document number as parameters 1 and 2.
void Print_Document(const QString &templateCode, const QString &client, const QString &customer,
                    const QString &documentNo, bool preview, int copies);

// A job for the print service outside the program, when the print queue is
// on ("PRINT_QUEUE_ENABLED" = "Y" at the configuration load): the template,
// eight parameters and the workstation's current printer.
void Queue_Print_Job(const QString &templateName, const QString &param1 = {}, const QString &param2 = {},
                     const QString &param3 = {}, const QString &param4 = {}, const QString &param5 = {},
                     const QString &param6 = {}, const QString &param7 = {}, const QString &param8 = {});
bool Print_Queue_Enabled();

} // namespace wms
