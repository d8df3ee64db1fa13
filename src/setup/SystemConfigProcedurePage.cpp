// The PROCEDURE page: which stored procedure feeds each report or export
// reference code.
#include "setup/SystemConfigPages.h"

#include "setup/frmSystemConfig.h"

#include "core/DateBoxes.h"
#include "core/ControlState.h"
#include "core/Executor.h"
#include "core/FlexGrid.h"
#include "core/Messages.h"
#include "core/ScreenKit.h"
#include "core/Session.h"
#include "core/SqlValue.h"
#include "core/TypeCodes.h"
#include "pickers/GridFill.h"
#include "pickers/GridLayout.h"
#include "pickers/ListHelpers.h"

#include <QApplication>
#include <QComboBox>
#include <QDateTime>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>

namespace wms {

namespace {
using TypeCode::C;
} // namespace

// The fields go into the shared procedure panel, so they appear only while the form shows that
// panel. The reference code is locked because it identifies the row to update and comes from the
// list; only the procedure name is the user's to choose.
SystemConfigProcedurePage::SystemConfigProcedurePage(frmSystemConfig *form)
    : SystemConfigPage(form, QStringLiteral("PROCEDURE"))
{
    fraProcedureField = makeFrame(procedureFrame(), "fraProcedureField");
    txtRefCode = makeLineEdit(fraProcedureField, "txtRefCode", 30);
    Set_Control_Locked(txtRefCode, true);
    cboSPname = makeCombo(fraProcedureField, "cboSPname", false);
    lblWarning = makeLabel(fraProcedureField, QString(), QStringLiteral("lblWarning"));
    auto *g = new QGridLayout(fraProcedureField);
    addField(g, 0, 0, QStringLiteral("Reference Code"), txtRefCode);
    addField(g, 1, 0, QStringLiteral("Stored Procedure Name"), cboSPname);
    g->addWidget(lblWarning, 2, 0, 1, 2);
}

QWidget *SystemConfigProcedurePage::frame() const
{
    return fraProcedureField;
}

void SystemConfigProcedurePage::showPage()
{
    m_row = 0;
    // The columns are laid out before the load, which writes its cells by column number.
    Setup_Gridbox(QStringLiteral("SYSCONFIGPROC"), 1, procedureGrid());
    lblWarning->setText(QStringLiteral("WARNING: When changing procedure call, ensure it is valid ELSE the system will fail."));
    Load_Report_Procedures(pageKey());
}

void SystemConfigProcedurePage::Load_Report_Procedures(const QString &pageCode)
{
    // Paired with the restore at the end of the function; a return added in between would leave
    // the wait cursor on.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    FlexGrid *grid = procedureGrid();
    grid->setRows(1);
    auto rows = ExecuteSQL(Procedure_Call_Text(QStringLiteral("get_report_procedure")).arg(pageCode, C).text());
    // A failed query is shown as an empty list: the count is 0 and only the heading row remains.
    const int count = rows ? rows->rowCount() : 0;
    grid->setRows(1 + count);
    for (int r = 0; r < count; ++r) {
        grid->setTextMatrix(r + 1, 0, rows->text(r, u"Ref_Code"));
        grid->setTextMatrix(r + 1, 1, rows->text(r, u"ref_name"));
        grid->setTextMatrix(r + 1, 2, rows->text(r, u"maker"));
        const QDateTime when = rows->value(r, u"Last_Update").toDateTime();
        // A missing or unreadable date gives a blank cell.
        grid->setTextMatrix(r + 1, 3, when.isValid() ? shortDateText(when.date()) : QString());
    }
    grid->setFixedRows(count > 0 ? 1 : 0);
    form()->Load_StoredProcedure(cboSPname, QStringLiteral("P"), QStringLiteral("R"));
    // Leaves no procedure selected after filling the combo, so the first one cannot be saved by
    // accident for a reference code.
    cboSPname->setCurrentIndex(-1);
    QApplication::restoreOverrideCursor();
}

void SystemConfigProcedurePage::procedureRowClicked(int)
{
    FlexGrid *grid = procedureGrid();
    if (grid->Rows() < 2 || grid->Row() < 1)
        return;
    // m_row hands the row highlighted last to the next call; showPage sets it back to 0 before the
    // list is loaded afresh.
    m_row = Highlight_Grid_Row(m_row, grid);
    const int row = grid->Row();
    txtRefCode->setText(grid->TextMatrix(row, 0));
    // When the stored name is not among the combo's procedures the selection is dropped, so the
    // name from the row clicked before does not stay beside the new reference code.
    if (!Find_In_List(grid->TextMatrix(row, 1).trimmed(), cboSPname))
        cboSPname->setCurrentIndex(-1);
}

void SystemConfigProcedurePage::Save_Report_Procedure()
{
    const QString ref = txtRefCode->text().trimmed();
    const QString name = cboSPname->currentText().trimmed();
    // Nothing is sent until a row has been picked, which fills the reference code, and a procedure
    // chosen.
    if (ref.isEmpty() || name.isEmpty())
        return;
    Result_Protocol answer = Result_Protocol::of(ExecuteSQL(Procedure_Call_Text(QStringLiteral("update_report_procedure"))
                                                                .arg(pageKey(), C)
                                                                .arg(ref, C)
                                                                .arg(name, C)
                                                                .arg(Current_Login()->User_ID, C)
                                                                .text()));
    if (!answer.answered)
        return;
    // The database's own message is shown for success and refusal alike; only the icon differs.
    Messages().showBox(answer.SQLstatus == 0 ? Msg::Information : Msg::Critical, Program().App_Title, answer.sqlmsg);
    // The list shows what is stored: only a saved name replaces the row's.
    FlexGrid *grid = procedureGrid();
    const int row = grid->Row();
    // The grid is not read again after a save, so the new name is written into the row by hand.
    // The current row may no longer be the one whose code was saved, so its code is compared with
    // ref first; if they differ, the cell is left alone.
    if (answer.SQLstatus == 0 && row >= 1 && row < grid->Rows() && grid->TextMatrix(row, 0).trimmed() == ref)
        grid->setTextMatrix(row, 1, name);
}

} // namespace wms
