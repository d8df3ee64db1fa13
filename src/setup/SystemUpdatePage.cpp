/*
 * Shows the history of system updates in a grid and edits one entry in the boxes below it.
 * showPage lays the grid out and fills it, a click reads the chosen entry into the boxes, and
 * saving sends the boxes and fills the grid again. txtOrderNo holds the key throughout: a click or
 * the answer to a save sets it, and clearRecord empties it for a new entry. lastRow remembers the
 * highlighted row between clicks and returns to 0 whenever the list is refilled.
 */
#include "setup/SystemUpdatePage.h"

#include "setup/frmEnhancement.h"

#include "core/DateBoxes.h"
#include "core/Executor.h"
#include "core/FlexGrid.h"
#include "core/ScreenKit.h"
#include "core/Session.h"
#include "core/SqlValue.h"
#include "output/ReportClass.h"
#include "pickers/GridFill.h"
#include "pickers/GridLayout.h"

#include <QDate>
#include <QGridLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QVBoxLayout>

namespace wms {

namespace {
using TypeCode::C;
}

SystemUpdatePage::SystemUpdatePage(frmEnhancement *form)
    : ScreenPage(QStringLiteral("SYS_UPDATE"), form)
{
    fraCommon = makeFrame(form, QStringLiteral("fraCommon"), QStringLiteral("Common Frame"));
    grdCommon = makeNamed<FlexGrid>(fraCommon, QStringLiteral("grdCommon"));
    auto *fraSysUpdate = makeFrame(fraCommon, QStringLiteral("fraSysUpdate"));
    txtOrderNo = makeLineEdit(fraSysUpdate, QStringLiteral("txtOrderNo"), 20);
    upperCaseTyping(txtOrderNo);
    txtUpdated = makeLineEdit(fraSysUpdate, QStringLiteral("txtUpdated"));
    // The date is for display: Save_System_Update does not send it.
    makeReadOnly(txtUpdated);
    txtExeVersion = makeLineEdit(fraSysUpdate, QStringLiteral("txtExeVersion"), 30);
    txtSPVersion = makeLineEdit(fraSysUpdate, QStringLiteral("txtSPVersion"), 30);
    txtUpdateRemark = makeLineEdit(fraSysUpdate, QStringLiteral("txtUpdateRemark"), 200);
    auto *fields = new QGridLayout(fraSysUpdate);
    addField(fields, 0, 0, QStringLiteral("Update Reference"), txtOrderNo);
    addField(fields, 0, 1, QStringLiteral("Updated Date"), txtUpdated);
    addField(fields, 1, 0, QStringLiteral("EXE Version"), txtExeVersion);
    addField(fields, 1, 1, QStringLiteral("SP Consol Version"), txtSPVersion);
    addField(fields, 2, 0, QStringLiteral("Remark"), txtUpdateRemark, 2);
    auto *column = new QVBoxLayout(fraCommon);
    column->addWidget(grdCommon, 1);
    column->addWidget(fraSysUpdate);
    // Ties each box to the result column that m_update.load reads it from. The reference is left
    // out because grdCommon_Click takes it from the grid.
    m_update.bind(txtUpdated, QStringLiteral("Last_Update"))
        .bind(txtExeVersion, QStringLiteral("program_version"))
        .bind(txtSPVersion, QStringLiteral("sp_version"))
        .bind(txtUpdateRemark, QStringLiteral("Remark"));
    connect(grdCommon, &FlexGrid::cellClicked, this, [this] { grdCommon_Click(); });
}

QWidget *SystemUpdatePage::frame() const
{
    return fraCommon;
}

void SystemUpdatePage::showPage()
{
    Setup_Gridbox(QStringLiteral("ENHANCEMENTSYS"), 3, grdCommon);
    lastRow = 0;
    Load_System_Update_List();
}

void SystemUpdatePage::Load_System_Update_List()
{
    grdCommon->setRows(1);
    Load_Grid(grdCommon, QStringLiteral("system_update_history_get"));
    // The rows have been replaced, so the row highlighted in the old list means nothing now; it
    // could even lie beyond the end of a shorter one.
    lastRow = 0;
}

// Moves the highlight to the clicked row and loads that entry. With the heading alone in the grid
// there is nothing to do.
void SystemUpdatePage::grdCommon_Click()
{
    if (grdCommon->Rows() < 2)
        return;
    // Read before Highlight_Grid_Row, so the rest works on the clicked row whatever that call does
    // to the grid.
    const int row = grdCommon->Row();
    lastRow = Highlight_Grid_Row(lastRow, grdCommon);
    if (row < 1)
        return;
    // The box has to be filled first, because it is the argument of the read below. The same
    // procedure called without a reference gives the whole list.
    txtOrderNo->setText(grdCommon->TextMatrix(row, 0));
    const auto rows = ExecuteSQL(Procedure_Call_Text(QStringLiteral("system_update_history_get")).arg(txtOrderNo, C));
    if (rows && !rows->isEmpty())
        m_update.load(*rows);
}

// Prepares the boxes for a new entry; the empty reference is what sets it apart from a change to
// an existing one. Today's date is a display value and is not saved.
void SystemUpdatePage::clearRecord()
{
    for (QLineEdit *box : {txtOrderNo, txtExeVersion, txtSPVersion, txtUpdateRemark})
        box->clear();
    txtUpdated->setText(shortDateText(QDate::currentDate()));
}

void SystemUpdatePage::saveRecord()
{
    Save_System_Update();
}

void SystemUpdatePage::Save_System_Update()
{
    Result_Protocol answer;
    Run_Procedure(Procedure_Call_Text(QStringLiteral("system_update_history_update"))
                      .arg(txtOrderNo->text().trimmed(), C)
                      .arg(txtExeVersion, C)
                      .arg(txtSPVersion, C)
                      .arg(txtUpdateRemark, C)
                      .arg(signedOnUserId(), C),
                  false, &answer);
    // A new entry keeps the reference it was given, so that saving it again
    // changes it instead of adding another.
    if (answer.done())
        txtOrderNo->setText(answer.text(u"update_ref"));
    // Also runs after a failed save, and resets lastRow, so no row counts as highlighted
    // afterwards.
    Load_System_Update_List();
}

void SystemUpdatePage::printRecord()
{
    Print_System_Update_Report(false);
}

// Reports on the span of entries listed, from the reference in the first row to the one in the
// last. With Rows() at 4 the entries are rows 1 to 3, so parameters 1 and 2 come from rows 1 and
// 3. A grid with just its heading prints nothing.
void SystemUpdatePage::Print_System_Update_Report(bool preview)
{
    if (grdCommon->Rows() < 2)
        return;
    auto &report = Report_Engine();
    report.reportName(QStringLiteral("System Update Reports.rpt"));
    report.Parm_List(1, grdCommon->TextMatrix(1, 0));
    report.Parm_List(2, grdCommon->TextMatrix(grdCommon->Rows() - 1, 0));
    report.Parm_List(3, signedOnUserId());
    if (preview)
        report.Preview_Report();
    else
        report.Print_Report();
}

} // namespace wms

#include "moc_SystemUpdatePage.cpp"
