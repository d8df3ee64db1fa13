/*
 * Decides whether an alert about a works order or a sales order is due and, if so, queues,
 * previews or prints it. Both public functions load the report object with template and parameters
 * and end in produceAlert. That order matters: preview and print use what the report object holds,
 * while a queued job is passed its template, client and document number directly. A works order is
 * tested by a variance query, a sales order by the alert's switch and, except for cancellations,
 * its back order count.
 */
#include "output/AlertReport.h"

#include "output/DocumentPrint.h"
#include "output/ReportClass.h"

#include "core/TypeCodes.h"
#include "core/Config.h"
#include "core/Executor.h"
#include "core/SqlValue.h"
#include "session/SessionGlobals.h"

#include <QRegularExpression>

namespace wms {

namespace {

const QString kShortSupplied = QStringLiteral("SYSRPT - SHORT SUPPLIED ALERT");
const QString kShortPicked = QStringLiteral("SYSRPT - SHORT PICKED ALERT");
const QString kCancelled = QStringLiteral("SYSRPT - SO_CANCELLED_ALERT");


// The number a text starts with; 0 for an empty or non-numeric text.
double leadingNumber(const QString &text)
{
    // Signs and decimals are read: "2.00" gives 2, "-1" gives -1.
    static const QRegularExpression re(QStringLiteral("^\\s*([+-]?(?:\\d+\\.?\\d*|\\.\\d+))"));
    const auto m = re.match(text);
    return m.hasMatch() ? m.captured(1).toDouble() : 0.0;
}

// Queued when the print queue is on, else previewed or printed (one copy).
void produceAlert(const QString &templateName, const QString &client, const QString &documentNo)
{
    if (Print_Queue_Enabled()) {
        Queue_Print_Job(templateName, client, documentNo);
        return;
    }
    if (Globals().Alert_Preview)
        Report_Engine().Preview_Report();
    else
        Report_Engine().Print_Report();
}

} // namespace

void Alert_Confirm_Variance(const QString &client, const QString &worksOrderNo, const QString &systemReportKey)
{
    const auto rows = ExecuteSQL(Procedure_Call_Text(QStringLiteral("rpt_confirm_variance"))
                                     .arg(client, TypeCode::C)
                                     .arg(worksOrderNo, TypeCode::C));
    // A failed query counts as no variance.
    const bool variance = rows && !rows->isEmpty();
    const QString templateName = Get_System_Report_Template(systemReportKey);
    ReportClass &report = Report_Engine();
    report.reportName(templateName);
    report.Parm_List(1, client.trimmed());
    report.Parm_List(2, worksOrderNo.trimmed());
    // Testing this before the report object is filled would break the header's promise that it
    // holds template and parameters in any case.
    if (!variance)
        return;
    produceAlert(templateName, client, worksOrderNo);
}

void Print_Alert_Report(const QString &client, const QString &salesOrderNo, const QString &systemReportKey)
{
    // A key that is none of the three leaves this false, so nothing is queried or printed.
    bool on = false;
    if (systemReportKey == kShortSupplied)
        on = Globals().Short_Supplied_Alert;
    else if (systemReportKey == kShortPicked)
        on = Globals().Short_Pick_Alert;
    else if (systemReportKey == kCancelled)
        on = Read_System_Config(QStringLiteral("SO_CANCEL_ALERT"), QString()) == u"Y";
    if (!on)
        return;
    if (systemReportKey != kCancelled) {
        const auto rows = ExecuteSQL(Procedure_Call_Text(QStringLiteral("salesorder_backorder_count"))
                                         .arg(client, TypeCode::C)
                                         .arg(salesOrderNo, TypeCode::C));
        // A count of "0", a blank one, no row or a failed query all mean no alert.
        if (!rows || rows->isEmpty() || leadingNumber(rows->text(0, u"bocount")) <= 0)
            return;
    }
    const QString templateName = Get_System_Report_Template(systemReportKey);
    if (templateName.trimmed().isEmpty())
        return;
    ReportClass &report = Report_Engine();
    report.reportName(templateName);
    report.Parm_List(1, client.trimmed());
    report.Parm_List(2, salesOrderNo.trimmed());
    if (systemReportKey == kCancelled)
        report.Parm_List(3, QStringLiteral("NULL"));
    produceAlert(templateName, client, salesOrderNo);
}

} // namespace wms
