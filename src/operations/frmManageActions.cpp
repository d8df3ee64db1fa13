// The console's batch actions: start and close jobs, the batch pick,
// re-prioritising, the single-line pick and document printing.
#include "operations/frmManage.h"
#include "operations/ManagePages.h"

#include "core/ControlState.h"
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
    // The number in the label decides here whether anything is selected, while JobStart() tests
    // each row itself with rowSelected(). The two have to agree, or a start could be refused with
    // rows selected.
    if (To_Double(lblOrderSelected->text()) <= 0) {
        Show_Message(QStringLiteral("No order selected for processing"), {}, Msg::Critical);
        return;
    }
    const QString question = m_page ? m_page->startQuestion() : QString();
    if (!question.isEmpty() && askBox(question, Msg::YesNo) != Msg::Yes)
        return;
    // The list is fetched again before the page's jobsStarted() hook and the count, so both work
    // on the rows as they stand after the start.
    JobStart();
    cmdGet();
    if (m_page)
        m_page->jobsStarted();
    Count_Selected_Orders();
}

// Starts the selected rows one by one, each with its own procedure call, so a refused row does not
// stop those after it. Outcomes gather in two strings and are shown in one message at the end.
void frmManage::JobStart()
{
    if (Grid->Rows() < 2)
        return;
    QString done, failed;
    for (int r = 1; r < Grid->Rows(); ++r) {
        if (!rowSelected(r))
            continue;
        const QString key = Grid->TextMatrix(r, m_page ? m_page->startKeyColumn() : 0);
        // A page that answers true here ends the run at the first selected row: no call is sent
        // from this loop and no summary appears.
        if (m_page && m_page->startsSelection())
            return;
        // The page may supply the full call for the row; an empty text falls back to the general
        // procedure with user, mode, client and key.
        SQL_Text = m_page ? m_page->startCall(r) : QString();
        if (SQL_Text.isEmpty())
            SQL_Text = Procedure_Call_Text(QStringLiteral("frmManage2_start_job")).arg(signedOnUserId(), C).arg(Manage_Mode, C)
                           .arg(cboClient->currentText(), C).arg(key, C);
        const Result_Protocol a = Result_Protocol::of(ExecuteSQL(SQL_Text));
        letWindowsRepaint();
        // Failures carry their status: a status of 5 for key A1 reads "A1( 5)" and -5 reads
        // "A1(-5)", the blank standing where the minus sign would be.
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

// Works like JobStart(), but identifies the row by column 0 whatever the page, adds the page's
// closeLine() text to the call, and puts the procedure's message beside the status of a row that
// failed.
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
                       .arg(m_page ? m_page->closeLine(r) : QString(), C);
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
        refuseAt(txtPriority, QStringLiteral("Re-Priorite level is not defined!"), {}, Msg::Critical);
        return;
    }
    PriorityUpfate();
    cmdGet();
}

// Sends one update per selected row, identified by columns 0 and 4, with the priority text passed
// as a numeric argument. Both headings appear in the result even when their list is empty, unlike
// the summaries of JobStart() and JobClose().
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
    // Both grids need a current data row, as row 0 is the heading. The call joins column 4 of the
    // order row with columns 2 and 1 of the detail row; the batch selection plays no part.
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
    const QString reference = txtOrder->text();
    // An empty reference is refused unless the page says it does not print by reference; such a
    // page is handed the empty text. Without a page, a filled reference prints nothing.
    if (reference.isEmpty() && (!m_page || m_page->printsByReference())) {
        Show_Message(QStringLiteral("No order is selected."), {}, Msg::Critical);
        return;
    }
    if (m_page)
        m_page->printDocument(reference, preview);
}

} // namespace wms
