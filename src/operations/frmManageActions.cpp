// The console's batch actions: start and close jobs, the batch pick,
// re-prioritising, the single-line pick and document printing.
#include "operations/frmManage.h"

#include "core/ErrorLog.h"
#include "core/Executor.h"
#include "core/FlexGrid.h"
#include "core/FormProtocol.h"
#include "core/LookupCombo.h"
#include "core/Messages.h"
#include "core/ScreenKit.h"
#include "core/Session.h"
#include "core/SqlValue.h"
#include "core/TypeCodes.h"
#include "core/ValueHelpers.h"
#include "core/WaitCursor.h"
#include "output/DocumentPrint.h"
#include "output/ReportClass.h"
#include "session/SessionGlobals.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTabBar>

#include <cmath>

namespace wms {

namespace {
using TypeCode::C;
using TypeCode::N;

} // namespace

// ---- start ------------------------------------------------------------------------------

void frmManage::cmdStart_Click()
{
    if (Grid->Rows() < 2)
        return;
    if (To_Double(lblOrderSelected->text()) <= 0) {
        Show_Message(QStringLiteral("No order selected for processing"), {}, Msg::Critical);
        return;
    }
    QString question;
    if (Manage_Mode == u"MNGPO")
        question = QStringLiteral("Release PO for Receiving?");
    else if (Manage_Mode == u"MNGSO")
        question = QStringLiteral("Start Job for Selected Orders?");
    else if (Manage_Mode == u"MNGINVG")
        question = Translate(QStringLiteral("Generate Invoice for Selected Orders?"));
    if (!question.isEmpty() && askBox(question, Msg::YesNo) != Msg::Yes)
        return;
    JobStart();
    cmdGet();
    tabPick_Click();
    Count_Selected_Orders();
}

void frmManage::JobStart()
{
    if (Grid->Rows() < 2)
        return;
    QString done, failed;
    for (int r = 1; r < Grid->Rows(); ++r) {
        if (!rowSelected(r))
            continue;
        QString key;
        if (Manage_Mode == u"MNGRPL") {
            key = Grid->TextMatrix(r, 4);
            SQL_Text = Procedure_Call_Text(QStringLiteral("create_replenishment")).arg(cboClient->currentText(), C)
                           .arg(Grid->TextMatrix(r, 4), C).arg(Grid->TextMatrix(r, 1), C).arg(Grid->TextMatrix(r, 2), C)
                           .arg(Grid->TextMatrix(r, 6), C).arg(Grid->TextMatrix(r, 5), C)
                           .arg(QString::number(To_Double(Grid->TextMatrix(r, 8)), 'g', 15), N)
                           .arg(Grid->TextMatrix(r, 9), N);
        } else {
            key = Grid->TextMatrix(r, 0);
            if (Manage_Mode == u"MNGSO") {
                if (currentTabKey(tabPick) == u"BATCH") {
                    BatchPicks();
                    return;
                }
                const double priority = std::nearbyint(To_Double(Grid->TextMatrix(r, 11)));
                SQL_Text = Procedure_Call_Text(QStringLiteral("frmManage2_start_job")).arg(signedOnUserId(), C).arg(Manage_Mode, C)
                               .arg(cboClient->currentText(), C).arg(key, C).arg(Grid->TextMatrix(r, 4), C)
                               .arg(QString::number(priority, 'f', 0), C).arg(QString(), C);
            } else {
                SQL_Text = Procedure_Call_Text(QStringLiteral("frmManage2_start_job")).arg(signedOnUserId(), C).arg(Manage_Mode, C)
                               .arg(cboClient->currentText(), C).arg(key, C);
            }
        }
        const Result_Protocol a = Result_Protocol::of(ExecuteSQL(SQL_Text));
        QApplication::processEvents();
        if (a.done())
            done += key + QStringLiteral("  ");
        else
            failed += key + u'(' + (a.SQLstatus >= 0 ? QStringLiteral(" ") : QString()) + QString::number(a.SQLstatus)
                      + QStringLiteral(")\r");
    }
    QString summary;
    if (!done.trimmed().isEmpty())
        summary = QStringLiteral("DONE\r") + done;
    if (!failed.trimmed().isEmpty())
        summary += QStringLiteral("\r\rFAILED\r") + failed;
    Show_Message(QStringLiteral("Orders processed with following results:"), summary, Msg::Information);
}

// The orders and the batch's release stand or fall together.
void frmManage::BatchPicks()
{
    const QString batch = txtBatchPickRef->text().trimmed();
    if (batch.isEmpty()) {
        Show_Message(QStringLiteral("Batch Picks Reference not defined"), {}, Msg::Critical);
        return;
    }
    TransactionScope scope;
    Result_Protocol answer;
    bool ok = true;
    for (int r = 1; ok && r < Grid->Rows(); ++r) {
        if (!rowSelected(r))
            continue;
        SQL_Text = Procedure_Call_Text(QStringLiteral("update_selected_so")).arg(cboClient->currentText(), C)
                       .arg(Grid->TextMatrix(r, 4), C).arg(Grid->TextMatrix(r, 0), C).arg(batch, C)
                       .arg(Delivery_Carrier, C).arg(Delivery_Vehicle, C).arg(Delivery_Driver, C)
                       .arg(Delivery_Container, C).arg(Delivery_Route, C).arg(QString(), C).arg(signedOnUserId(), C);
        ok = Run_Procedure(SQL_Text, true, &answer) && answer.SQLstatus >= 0;
    }
    if (ok) {
        SQL_Text = Procedure_Call_Text(QStringLiteral("release_consol_pick")).arg(cboClient->currentText(), C).arg(batch, C)
                       .arg(signedOnUserId(), C);
        ok = Run_Procedure(SQL_Text, false, &answer) && answer.SQLstatus >= 0;
    }
    if (!ok)
        TransactionScope::noteFailure();
    if (!scope.commit() && ok)
        Show_Message(QStringLiteral("The batch pick was not released."), QStringLiteral("Nothing of this change was saved."),
                     Msg::Critical);
}

// ---- close and priority ------------------------------------------------------------------------

void frmManage::cmdCloseJob_Click()
{
    if (Grid->Rows() < 2)
        return;
    if (askBox(QStringLiteral("Close Selected Orders?"), Msg::YesNo) != Msg::Yes)
        return;
    JobClose();
    cmdGet();
}

void frmManage::JobClose()
{
    if (Grid->Rows() < 2)
        return;
    QString done, failed;
    for (int r = 1; r < Grid->Rows(); ++r) {
        if (!rowSelected(r))
            continue;
        const QString key = Grid->TextMatrix(r, 0);
        SQL_Text = Procedure_Call_Text(QStringLiteral("frmManage2_close_job")).arg(signedOnUserId(), C).arg(Manage_Mode, C)
                       .arg(cboClient->currentText(), C).arg(key, C)
                       .arg(Manage_Mode == u"MNGSO" ? Grid->TextMatrix(r, 4) : QString(), C);
        const Result_Protocol a = Result_Protocol::of(ExecuteSQL(SQL_Text));
        if (a.done())
            done += key + QStringLiteral("  ");
        else
            failed += key + QStringLiteral(" (") + QString::number(a.SQLstatus) + QStringLiteral(" - ") + a.sqlmsg
                      + QStringLiteral(")\r");
    }
    QString summary;
    if (!done.trimmed().isEmpty())
        summary = QStringLiteral("DONE\r") + done + QStringLiteral("\r\r");
    if (!failed.trimmed().isEmpty())
        summary += QStringLiteral("FAILED\r") + failed;
    Show_Message(QStringLiteral("Orders processed with following results:"), summary, Msg::Information);
}

void frmManage::cmdPriority_Click()
{
    if (Grid->Rows() < 2)
        return;
    if (txtPriority->text().trimmed().isEmpty()) {
        Show_Message(QStringLiteral("Re-Priorite level is not defined!"), {}, Msg::Critical);
        txtPriority->setFocus();
        return;
    }
    PriorityUpfate();
    cmdGet();
}

void frmManage::PriorityUpfate()
{
    WaitCursor wait;
    QStringList done, failed;
    for (int r = 1; r < Grid->Rows(); ++r) {
        if (!rowSelected(r))
            continue;
        SQL_Text = Procedure_Call_Text(QStringLiteral("exec frmManage2_priority_update")).arg(signedOnUserId(), C)
                       .arg(Manage_Mode, C).arg(cboClient->currentText(), C).arg(Grid->TextMatrix(r, 0), C)
                       .arg(Grid->TextMatrix(r, 4), C).arg(txtPriority->text(), N);
        const Result_Protocol a = Result_Protocol::of(ExecuteSQL(SQL_Text));
        (a.done() ? done : failed).append(Grid->TextMatrix(r, 0));
    }
    Show_Message(QStringLiteral("Sales Orders Re-Prioritise completed."),
                 QStringLiteral("DONE\r") + done.join(QStringLiteral(", ")) + QStringLiteral("\r\rFAILED\r")
                     + failed.join(QStringLiteral(", ")),
                 Msg::Information);
}

void frmManage::cmdPickLine_Click()
{
    if (grdDetail->Rows() < 2 || Grid->Row() < 1 || grdDetail->Row() < 1)
        return;
    SQL_Text = Procedure_Call_Text(QStringLiteral("pick_order_line_selected")).arg(cboClient->currentText(), C)
                   .arg(Grid->TextMatrix(Grid->Row(), 4), C).arg(grdDetail->TextMatrix(grdDetail->Row(), 2), C)
                   .arg(grdDetail->TextMatrix(grdDetail->Row(), 1), C).arg(signedOnUserId(), C);
    Run_Procedure(SQL_Text);
}

// ---- printing ------------------------------------------------------------------------------

void frmManage::PrintDocument(bool preview)
{
    const QString client = cboClient->currentText();
    const QString reference = txtOrder->text();
    if (Manage_Mode != u"QRYMSGCENTER" && reference.isEmpty()) {
        Show_Message(QStringLiteral("No order is selected."), {}, Msg::Critical);
        return;
    }
    ReportClass &report = Report_Engine();
    auto clientTemplate = [&](const char *code) {
        return Get_Report_Template(client, QString::fromLatin1(code), QString(), true);
    };
    if (Manage_Mode == u"MNGINVG")
        report.reportName(clientTemplate("REPORT_TEMPLATE_DO"));
    else if (Manage_Mode == u"MNGINVP")
        report.reportName(clientTemplate("REPORT_TEMPLATE_INV"));
    else if (Manage_Mode == u"MNGRC")
        report.reportName(clientTemplate("REPORT_TEMPLATE_GRN"));
    else if (Manage_Mode == u"MNGSO")
        report.reportName(clientTemplate("REPORT_TEMPLATE_SO"));
    else if (Manage_Mode == u"QRYMSGCENTER")
        report.reportName(QStringLiteral("msg_center_report.rpt"));
    else if (Manage_Mode == u"MNGPO") {
        // Reached only through a caller of its own: the mode's toolbar offers no printing.
        report.reportName(Get_System_Report_Template(QStringLiteral("SYSRPT - PURCHASE ORDER RECEIPT")));
        report.Parm_List(1, client);
        report.Parm_List(2, reference);
        report.Parm_List(3, QStringLiteral("ALL"));
        preview ? report.Preview_Report() : report.Print_Report();
        return;
    } else if (Manage_Mode == u"MNGWO") {
        auto rows = ExecuteSQL(Procedure_Call_Text(QStringLiteral("generic_sp_get")).arg(QStringLiteral("works_orders"), C)
                                   .arg(QStringLiteral("movement"), C).arg(QStringLiteral("works_order"), C)
                                   .arg(reference, C));
        if (!rows || rows->rowCount() == 0) {
            Show_Message(QStringLiteral("Invalid Work Order."), reference, Msg::Critical);
            return;
        }
        const QString movement = rows->text(0, 0);
        QString templateName;
        if (movement == u"P") {
            templateName = clientTemplate("REPORT_TEMPLATE_PICKS");
        } else if (movement == u"S") {
            const int answer = askBox(QStringLiteral("Print Barcode Label (YES = Print Label, NO = Print Putaway List, CANCEL = Abort)?"),
                                   Msg::YesNoCancel | Msg::Question | Msg::DefaultButton2);
            if (answer == Msg::Cancel)
                return;
            templateName = answer == Msg::Yes ? Get_System_Report_Template(QStringLiteral("SYSRPT - PUTAWAY LABEL"))
                                              : clientTemplate("REPORT_TEMPLATE_PUTAWAY");
        } else {
            templateName = Get_System_Report_Template(QStringLiteral("SYSRPT - GENERIC WORKORDER"));
        }
        report.reportName(templateName);
        report.Parm_List(1, reference);
        preview ? report.Preview_Report() : report.Print_Report();
        return;
    } else
        return;
    if (Manage_Mode == u"QRYMSGCENTER") {
        report.Parm_List(1, signedOnUserId());
    } else {
        report.Parm_List(1, client);
        report.Parm_List(2, reference);
        if (Manage_Mode == u"MNGSO")
            report.Parm_List(3, QString());
    }
    preview ? report.Preview_Report() : report.Print_Report();
}

} // namespace wms
