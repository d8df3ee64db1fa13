/*
 * Looks up the template or procedure registered for a document and runs a template through the
 * shared report engine, or passes a job to the print queue procedure. The lookups read one column
 * of the first row and treat a missing row as empty text. They differ in whether they fall back to
 * the system reports and whether the user is told when nothing is found. Queueing does not touch
 * the report engine and happens only while the session's queue flag is on.
 */
#include "output/DocumentPrint.h"

#include "output/ReportClass.h"
#include "output/ReportPrinters.h"

#include "core/ControlState.h"
#include "core/TypeCodes.h"
#include "core/Executor.h"
#include "core/Messages.h"
#include "core/Session.h"
#include "core/SqlValue.h"
#include "session/SessionGlobals.h"

#include <QCoreApplication>

namespace wms {

namespace {


QString firstText(const QString &sql, QStringView column)
{
    // A null result and one without rows both come back as empty text, so callers need just one
    // test.
    const auto rows = ExecuteSQL(sql);
    return rows && !rows->isEmpty() ? rows->text(0, column) : QString();
}

// The template registered under a system report key; empty when none.
QString systemTemplate(const QString &systemReportKey)
{
    // This call is joined as plain text, so the key has to pass through SQL_Value to become a
    // proper literal. Trimming the answer lets callers use isEmpty() to catch a blank name too.
    return firstText(QStringLiteral("get_menu_report 'SYSTEM REPORTS', ") + SQL_Value(systemReportKey, TypeCode::C),
                     u"template_name")
        .trimmed();
}

void showInformation(const QString &text)
{
    titledBox(text, Msg::OkOnly | Msg::Information);
}

} // namespace

QString Get_Report_Template(const QString &client, const QString &templateCode, const QString &key, bool useDefault)
{
    QString name = firstText(Procedure_Call_Text(QStringLiteral("report_template_get"))
                                 .arg(client, TypeCode::C)
                                 .arg(templateCode, TypeCode::C)
                                 .arg(key, TypeCode::C),
                             u"template_name");
    // The fall-back goes by templateCode alone, so client and key have no bearing on it, and it
    // may show a message. Without it a blank name is returned untrimmed, which is why
    // Find_Report_Template() trims before testing.
    if (name.trimmed().isEmpty() && useDefault)
        name = Get_System_Report_Template(templateCode);
    return name;
}

QString Find_Report_Template(const QString &client, const QString &templateCode, const QString &key)
{
    // Passing false keeps the lookup away from Get_System_Report_Template(), which would show a
    // message. systemTemplate() asks the same question silently.
    const QString name = Get_Report_Template(client, templateCode, key, false);
    return name.trimmed().isEmpty() ? systemTemplate(templateCode) : name;
}

QString Get_System_Report_Template(const QString &systemReportKey)
{
    const QString name = systemTemplate(systemReportKey);
    if (name.isEmpty())
        showInformation(QStringLiteral("Invalid Report Template. Please contact vendor giving the code - ") + systemReportKey);
    return name;
}

QString Fetch_Report_Procedure(const QString &group, const QString &name)
{
    const QString procedure = firstText(Procedure_Call_Text(QStringLiteral("get_report_procedure")).arg(group, TypeCode::C).arg(name, TypeCode::C),
                                        u"ref_name");
    if (procedure.trimmed().isEmpty()) {
        showInformation(QStringLiteral("Invalid Report / Procedure. Please contact vendor giving the code - ") + group
                        + QLatin1Char(' ') + name);
        return {};
    }
    return procedure;
}

void Print_Document(const QString &templateCode, const QString &client, const QString &customer,
                    const QString &documentNo, bool preview, int copies)
{
    letWindowsRepaint();
    const QString name = Get_Report_Template(client, templateCode, customer, true);
    ReportClass &report = Report_Engine();
    report.reportName(name);
    report.Parm_List(1, client);
    report.Parm_List(2, documentNo);
    // The number of copies applies to direct printing only; a preview is not given it.
    if (preview)
        report.Preview_Report();
    else
        report.Print_Report(copies);
    letWindowsRepaint();
}

bool Print_Queue_Enabled()
{
    return Globals().Print_Queue_Enabled;
}

void Queue_Print_Job(const QString &templateName, const QString &param1, const QString &param2, const QString &param3,
                     const QString &param4, const QString &param5, const QString &param6, const QString &param7,
                     const QString &param8)
{
    // With the queue off the job is dropped without a message. A caller that must print some other
    // way has to ask Print_Queue_Enabled() itself.
    if (!Print_Queue_Enabled())
        return;
    Procedure_Call_Text call(QStringLiteral("print_queue_update"));
    call.arg(templateName, TypeCode::C);
    // Empty parameters are sent as well, so the printer keeps its position: template first,
    // parameters second to ninth, printer tenth.
    for (const QString *p : {&param1, &param2, &param3, &param4, &param5, &param6, &param7, &param8})
        call.arg(*p, TypeCode::C);
    call.arg(currentPrinter().deviceName, TypeCode::C);
    Execute_Command(call);
}

} // namespace wms
