// Warehouse Tasks: the works order's documents, previewed or printed (the
// sheet, its labels, the consolidated works orders).
#include "operations/frmWhseTask.h"
#include "operations/WhseTaskPages.h"

#include "core/KeyBox.h"
#include "core/ControlEvents.h"
#include "core/ControlState.h"
#include "core/ControlText.h"
#include "core/DocumentFind.h"
#include "core/Executor.h"
#include "core/RecordBinding.h"
#include "core/FlexGrid.h"
#include "core/MainFrame.h"
#include "core/Messages.h"
#include "core/ScreenKit.h"
#include "core/ScreenRegistry.h"
#include "core/Session.h"
#include "core/SqlValue.h"
#include "core/Tag.h"
#include "core/ValueHelpers.h"
#include "core/WaitCursor.h"
#include "output/DocumentPrint.h"
#include "output/ReportClass.h"
#include "pickers/GridFill.h"
#include "pickers/GridLayout.h"
#include "pickers/ListHelpers.h"
#include "pickers/Lookup.h"
#include "pickers/MasterCombos.h"
#include "pickers/MasterReads.h"
#include "pickers/Numbering.h"
#include "pickers/ProductConfig.h"
#include "session/SessionGlobals.h"
#include "core/Config.h"
#include "core/DateBoxes.h"
#include "core/Decimal.h"
#include "pickers/CodeChecks.h"
#include "pickers/DialogOpeners.h"

#include <QDate>
#include <QDialog>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QPointer>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QVBoxLayout>

namespace wms {

namespace {
using TypeCode::C;
using TypeCode::N;
} // namespace

// ---- printing ------------------------------------------------------------------------

void frmWhseTask::Print_WO_Document(const QString &templateName, bool preview)
{
    // The number is read from the box and not from Shown_WO, so this method alone does not ensure
    // that the works order printed is the one on screen. Print_Sheet runs worksOrderPrintable
    // first for that reason, and a new caller must do the same.
    const QString wo = cboWoNo->currentText().trimmed();
    if (wo.isEmpty()) {
        refuseAt(cboWoNo, QStringLiteral("Error! A Work Order number must be specified."), {}, Msg::Critical);
        return;
    }
    ReportClass &report = Report_Engine();
    report.reportName(templateName);
    // Parameter 1 is the only one given, so a template printed through here has to find its data
    // by the works order number alone.
    report.Parm_List(1, wo);
    preview ? report.Preview_Report() : report.Print_Report();
}

// A sheet is printed for the works order shown only: a number refused
// (another warehouse's or customer's works order) is said with its refusal,
// and one not read prints nothing.
bool frmWhseTask::worksOrderPrintable()
{
    const QString wo = cboWoNo->currentText().trimmed();
    // An empty number passes here. For a sheet, Print_WO_Document then refuses it with its own
    // message at the box.
    if (wo.isEmpty() || wo == Shown_WO)
        return true;
    // WO_Refusal belongs to the number in Refused_WO, so it is shown only while the box still
    // holds that number. Another number that was not read gets the general refusal instead.
    if (wo == Refused_WO && !WO_Refusal.isEmpty())
        Show_Message(WO_Refusal, wo, Msg::Critical);
    else
        keyRefused(cboWoNo, QStringLiteral("Works order"));
    return false;
}

void frmWhseTask::Print_Sheet(bool preview)
{
    if (!worksOrderPrintable())
        return;
    const QString client = cboClient->currentText().trimmed();
    // The movement chooses the template: "P" and "S" use one looked up for the client, and any
    // other movement uses the system's generic works order, which does not depend on the client.
    if (movement() == u"P") {
        Print_WO_Document(Get_Report_Template(client, QStringLiteral("REPORT_TEMPLATE_PICKS"), QString(), true), preview);
        // A pick works order gets a second document when the order box is filled and its text
        // differs from its tooltip. With "SO100" in both, only the pick sheet is printed; with
        // "SO100" and an empty tooltip, both are.
        if (!txtOrderNo->text().isEmpty() && txtOrderNo->text() != txtOrderNo->toolTip())
            Print_WO_Document(Get_System_Report_Template(QStringLiteral("SYSRPT - PICK ORDER_SORTING")), preview);
    } else if (movement() == u"S") {
        Print_WO_Document(Get_Report_Template(client, QStringLiteral("REPORT_TEMPLATE_PUTAWAY"), QString(), true), preview);
    } else {
        Print_WO_Document(Get_System_Report_Template(QStringLiteral("SYSRPT - GENERIC WORKORDER")), preview);
    }
}

void frmWhseTask::cmdPrintLabel_Click()
{
    if (!worksOrderPrintable())
        return;
    ReportClass &report = Report_Engine();
    if (movement() == u"S") {
        report.reportName(Get_System_Report_Template(QStringLiteral("SYSRPT - PUTAWAY LABEL")));
        report.Parm_List(1, cboWoNo->currentText().trimmed());
    } else if (movement() == u"P") {
        // The pick label finds its data by client and order number, where the putaway label uses
        // the works order number. The third parameter is passed empty.
        report.reportName(Get_Report_Template(cboClient->currentText().trimmed(), QStringLiteral("REPORT_PICKS_LABEL"),
                                              QString(), true));
        report.Parm_List(1, cboClient->currentText().trimmed());
        report.Parm_List(2, txtOrderNo->text().trimmed());
        report.Parm_List(3, QString());
    } else {
        // Only putaway and pick works orders have pallet labels.
        Show_Message(QStringLiteral("Pallet labels are printed for putaway and pick works orders only."), {},
                     Msg::Information);
        // Leaving here keeps Preview_Report from running when this method has named no template.
        return;
    }
    // Labels are always opened as a preview here, with no direct print.
    report.Preview_Report();
}

void frmWhseTask::cmdPrtConsolWO_Click()
{
    const QString templateName = Get_System_Report_Template(QStringLiteral("SYSRPT - CONSOL WORKS ORDER"));
    const QString op = cboOperator->currentText();
    if (op.trimmed().isEmpty()) {
        refuseAt(cboOperator, QStringLiteral("Please specify Operator."), Msg::Critical | Msg::OkOnly);
        return;
    }
    // The question comes after the operator check, so a refused run never asks it. An answer other
    // than Yes means print.
    const bool preview = askBox(QStringLiteral("Preview?"), Msg::YesNo) == Msg::Yes;
    ReportClass &report = Report_Engine();
    report.reportName(templateName);
    report.Parm_List(1, op.trimmed());
    if (preview) {
        // A preview ends here and so never reaches the print queue.
        report.Preview_Report();
        return;
    }
    // The object lives to the end of the method, so it covers both queueing and direct printing.
    WaitCursor wait;
    // With the queue enabled, the job is handed over by template name and operator, and the report
    // engine set up above is not run.
    if (Print_Queue_Enabled())
        Queue_Print_Job(templateName, op);
    else
        report.Print_Report();
}

} // namespace wms
