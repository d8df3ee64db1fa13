// The task priority, unit of measure and device pages of the configuration screen.
#include "setup/SysConfigListPages.h"

#include "core/NumberBox.h"
#include "core/Decimal.h"
#include "core/ControlState.h"
#include "core/Executor.h"
#include "core/FlexGrid.h"
#include "core/Messages.h"
#include "core/ResultSet.h"
#include "core/ScreenKit.h"
#include "core/Session.h"
#include "core/SqlValue.h"
#include "core/ValueHelpers.h"
#include "pickers/GridFill.h"
#include "pickers/GridLayout.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLineEdit>

namespace wms {

namespace {
using TypeCode::C;
using TypeCode::N;

// Adds one row per answer row, the given columns tab-separated.
void addRows(FlexGrid *grid, const std::optional<ResultSet> &rows, std::initializer_list<QStringView> columns)
{
    // A query without an answer adds nothing, and the grid keeps just what the caller left in it,
    // normally the header row.
    if (!rows)
        return;
    for (int r = 0; r < rows->rowCount(); ++r) {
        QStringList cells;
        // The order of the names given is the order of the grid's columns, and the click handlers
        // read cells by number. With {uom, description, decimals}, the description becomes column
        // 1.
        for (QStringView column : columns)
            cells << rows->text(r, column);
        grid->AddItem(cells.join(u'\t'));
    }
}

// Shared by the unit and device pages. The second button, No, is the default, so pressing Enter by
// habit does not delete.
bool askDelete()
{
    return askBox(QStringLiteral("Delete selected record?"), Msg::YesNo | Msg::Question | Msg::DefaultButton2) == Msg::Yes;
}
} // namespace

// Takes what the list pages share: the screen's list, which this class does not create, and a
// record frame of their own.
SysConfigListPage::SysConfigListPage(frmSystemConfig *form, const QString &key, const QString &recordFrame,
                                     const QString &recordCaption)
    : SystemConfigPage(form, key)
    , grdProcedure(procedureGrid())
{
    // The base constructor runs before those of the derived pages, so they can create their boxes
    // and layout in m_record at once.
    m_record = makeFrame(nullptr, recordFrame, recordCaption);
}

QWidget *SysConfigListPage::frame() const
{
    return m_record;
}

// The pages share one grid, so each must lay it out for itself before filling it; otherwise the
// columns of the page shown before would remain.
void SysConfigListPage::layList(const QString &gridKey)
{
    Setup_Gridbox(gridKey, 1, grdProcedure);
    grdProcedure->setRows(1);
    // The remembered highlight belongs to the rows just dropped.
    m_lastRow = 0;
}

// ---------------------------------------------------------------------------
// Task priorities: only the priority of a listed task type changes here.

SysConfigTaskPage::SysConfigTaskPage(frmSystemConfig *form)
    : SysConfigListPage(form, QStringLiteral("TASKS_SETUP"), QStringLiteral("fraTasks"),
                        QStringLiteral("Tasks Maintenance"))
{
    txtTaskType = makeLineEdit(m_record, QStringLiteral("txtTaskType"));
    txtTaskDescription = makeLineEdit(m_record, QStringLiteral("txtTaskDescription"), 40);
    txtTaskPriority = makeLineEdit(m_record, QStringLiteral("txtTaskPriority"), 2, QStringLiteral("Description"));
    takeNumbersOnly(txtTaskPriority);
    // Type and description identify the task and come from the clicked row; the priority is the
    // one box left open to typing.
    makeReadOnly(txtTaskType);
    makeReadOnly(txtTaskDescription);
    auto *grid = new QGridLayout(m_record);
    addField(grid, 0, 0, QStringLiteral("Task Type"), txtTaskType);
    addField(grid, 1, 0, QStringLiteral("Task Description"), txtTaskDescription);
    addField(grid, 2, 0, QStringLiteral("Task Priority"), txtTaskPriority);
}

// The layout is set once on entry. Load_Task_Priorities replaces just the rows, so the reload
// after a save need not lay the grid out again.
void SysConfigTaskPage::showPage()
{
    layList(QStringLiteral("SYSCONFIGTASK"));
    Load_Task_Priorities();
}

void SysConfigTaskPage::Load_Task_Priorities()
{
    // Drops the old rows but keeps the header, since addRows appends and would otherwise list the
    // tasks twice after a save.
    grdProcedure->setRows(1);
    // The click handler depends on this order: movement type in column 0, task type in 1,
    // description in 2 and priority in 3.
    addRows(grdProcedure, ExecuteSQL(Procedure_Call_Text(QStringLiteral("task_priority_get"))),
            {u"Movement_Type", u"Task_Type", u"task_Description", u"Priority"});
    // With no tasks only the header row is left, and it is then not fixed; one task is enough to
    // give Rows() = 2 and a fixed header.
    grdProcedure->setFixedRows(grdProcedure->Rows() > 1 ? 1 : 0);
}

void SysConfigTaskPage::grdProcedure_Click()
{
    const int row = grdProcedure->Row();
    // Row 0 is the header and holds no task.
    if (grdProcedure->Rows() < 2 || row < 1)
        return;
    m_lastRow = Highlight_Grid_Row(m_lastRow, grdProcedure);
    // The movement type has no box of its own but is sent with the save, so it is kept from the
    // same row as the task type.
    m_movementType = grdProcedure->TextMatrix(row, 0);
    txtTaskType->setText(grdProcedure->TextMatrix(row, 1));
    txtTaskDescription->setText(grdProcedure->TextMatrix(row, 2));
    txtTaskPriority->setText(grdProcedure->TextMatrix(row, 3));
}

void SysConfigTaskPage::Save_Task_Priority()
{
    // The box is read-only, so an empty one means that no row is chosen. This also guards
    // m_movementType, which is set together with the box.
    if (txtTaskType->text().trimmed().isEmpty()) {
        refuseAt(txtTaskType, QStringLiteral("Error! Task Type is required."), Msg::Critical);
        return;
    }
    if (!numberBoxesValid({txtTaskPriority}))
        return;
    // An empty priority goes to the procedure as null rather than as 0; "5" goes as the decimal 5.
    const QString priority = txtTaskPriority->text().trimmed();
    Run_Procedure(Procedure_Call_Text(QStringLiteral("upd_priority"))
                      .arg(txtTaskType->text(), C)
                      .arg(m_movementType, C)
                      .arg(priority.isEmpty() ? QVariant() : To_Decimal(priority).toVariant(), N)
                      .arg(txtTaskDescription->text(), C)
                      .arg(signedOnUserId(), C),
                  true);
    // The list is read again after success and refusal alike, so it shows what the database holds
    // and not what was typed.
    Load_Task_Priorities();
}

// m_movementType keeps its value, which does no harm: with the task type empty the save is
// refused, and the next click sets both again.
void SysConfigTaskPage::clearRecord()
{
    txtTaskType->clear();
    txtTaskDescription->clear();
    txtTaskPriority->clear();
}

// ---------------------------------------------------------------------------
// Units of measure.

SysConfigUomPage::SysConfigUomPage(frmSystemConfig *form)
    : SysConfigListPage(form, QStringLiteral("PRODUCT_UOM"), QStringLiteral("fraProductUOM"),
                        QStringLiteral("Unit of Measurement"))
{
    txtUOMCode = makeLineEdit(m_record, QStringLiteral("txtUOMCode"));
    upperCaseTyping(txtUOMCode);
    txtUOMDescription = makeLineEdit(m_record, QStringLiteral("txtUOMDescription"), 40, QStringLiteral("Packing Description"));
    chkDecimal = makeCheck(m_record, QStringLiteral("chkDecimal"), QStringLiteral("Decimal (3 places)"),
                           QStringLiteral("Enable Unit to accept decimal"));
    auto *grid = new QGridLayout(m_record);
    addField(grid, 0, 0, QStringLiteral("UOM Code"), txtUOMCode);
    addField(grid, 1, 0, QStringLiteral("Description"), txtUOMDescription);
    grid->addWidget(chkDecimal, 2, 1);
}

// The layout must come first, because the load replaces rows and leaves the columns alone.
void SysConfigUomPage::showPage()
{
    layList(QStringLiteral("SYSCONFIGUOM"));
    Load_Units_Of_Measure();
}

// Reads the units again and tries to keep the user's place in the list, as it also runs after each
// save and delete.
void SysConfigUomPage::Load_Units_Of_Measure()
{
    // Both positions are taken before setRows(1) drops the rows they refer to.
    const int topRow = grdProcedure->TopRow();
    const int current = grdProcedure->Row();
    grdProcedure->setRows(1);
    addRows(grdProcedure, ExecuteSQL(Procedure_Call_Text(QStringLiteral("get_uom"))), {u"uom", u"description", u"decimals"});
    grdProcedure->setFixedRows(grdProcedure->Rows() > 1 ? 1 : 0);
    // With the current row below 13 the list goes back to its first unit. Further down, the old
    // top row is restored but limited to the last row: if the top row was 15 and 14 units remain,
    // Rows() is 15 and qMin(15, 14) gives 14.
    if (grdProcedure->Rows() > 1)
        grdProcedure->setTopRow(current < 13 ? 1 : qMin(topRow, grdProcedure->Rows() - 1));
}

void SysConfigUomPage::grdProcedure_Click()
{
    const int row = grdProcedure->Row();
    if (grdProcedure->Rows() < 2 || row < 1)
        return;
    m_lastRow = Highlight_Grid_Row(m_lastRow, grdProcedure);
    txtUOMCode->setText(grdProcedure->TextMatrix(row, 0));
    txtUOMDescription->setText(grdProcedure->TextMatrix(row, 1));
    // The check box is set from the text in column 2; the save turns it back into text with
    // To_Yes_No.
    chkDecimal->setChecked(Is_Y_Or_1(grdProcedure->TextMatrix(row, 2)));
}

// Sends the boxes to upd_uom, empties them when it succeeds and reads the list again in either
// case.
void SysConfigUomPage::Save_Unit_Of_Measure()
{
    Result_Protocol answer;
    Run_Procedure(Procedure_Call_Text(QStringLiteral("upd_uom"))
                      .arg(txtUOMCode->text(), C)
                      .arg(txtUOMDescription->text(), C)
                      .arg(To_Yes_No(chkDecimal->isChecked()), C)
                      .arg(QStringLiteral("N"), C)
                      .arg(signedOnUserId(), C),
                  false, &answer);
    // After a refusal the boxes keep their contents, so the user can correct the entry instead of
    // typing it again.
    if (answer.done())
        clearRecord();
    Load_Units_Of_Measure();
}

// Deletes the unit whose code is in the box, which may have been typed as well as picked from the
// list.
void SysConfigUomPage::Delete_Unit_Of_Measure()
{
    // The tests run from left to right, so the question is not asked when there is no code.
    if (txtUOMCode->text().trimmed().isEmpty() || !askDelete())
        return;
    Result_Protocol answer;
    Run_Procedure(Procedure_Call_Text(QStringLiteral("del_uom")).arg(txtUOMCode->text(), C).arg(signedOnUserId(), C),
                  false, &answer);
    if (answer.done())
        clearRecord();
    Load_Units_Of_Measure();
}

void SysConfigUomPage::clearRecord()
{
    txtUOMCode->clear();
    txtUOMDescription->clear();
    // "N" is neither Y nor 1, so this unchecks the box.
    chkDecimal->setChecked(Is_Y_Or_1(QStringLiteral("N")));
}

// ---------------------------------------------------------------------------
// Devices.

SysConfigDevicePage::SysConfigDevicePage(frmSystemConfig *form)
    : SysConfigListPage(form, QStringLiteral("DEVICE_REGISTRY"), QStringLiteral("fraDevice"),
                        QStringLiteral("Device Registry Maintenance"))
{
    txtDeviceID = makeLineEdit(m_record, QStringLiteral("txtDeviceID"));
    upperCaseTyping(txtDeviceID);
    txtDeviceName = makeLineEdit(m_record, QStringLiteral("txtDeviceName"), 40, QStringLiteral("Description"));
    txtDeviceType = makeLineEdit(m_record, QStringLiteral("txtDeviceType"), 15, QStringLiteral("Description"));
    // New devices start with this type; clearRecord puts the same text back, so the two places
    // must be changed together.
    txtDeviceType->setText(QStringLiteral("RF_PDA"));
    auto *grid = new QGridLayout(m_record);
    addField(grid, 0, 0, QStringLiteral("Device ID"), txtDeviceID);
    addField(grid, 1, 0, QStringLiteral("Device Name"), txtDeviceName);
    addField(grid, 2, 0, QStringLiteral("Device Type"), txtDeviceType);
}

void SysConfigDevicePage::showPage()
{
    Load_Devices();
}

// Unlike the other two lists, this one is laid out again at each load, so the highlight is
// forgotten after a save or delete as well as on entry.
void SysConfigDevicePage::Load_Devices()
{
    layList(QStringLiteral("SYSCONFIGDEVICE"));
    addRows(grdProcedure, ExecuteSQL(Procedure_Call_Text(QStringLiteral("device_registry_get"))), {u"device_id", u"device_name", u"device_type"});
    grdProcedure->setFixedRows(grdProcedure->Rows() > 1 ? 1 : 0);
}

void SysConfigDevicePage::grdProcedure_Click()
{
    const int row = grdProcedure->Row();
    if (grdProcedure->Rows() < 2 || row < 1)
        return;
    m_lastRow = Highlight_Grid_Row(m_lastRow, grdProcedure);
    // The column numbers follow the order of names given to addRows in Load_Devices.
    txtDeviceID->setText(grdProcedure->TextMatrix(row, 0));
    txtDeviceName->setText(grdProcedure->TextMatrix(row, 1));
    txtDeviceType->setText(grdProcedure->TextMatrix(row, 2));
}

void SysConfigDevicePage::Save_Device()
{
    // The arguments go by position: the user comes first in the device calls, while the task and
    // unit calls put it last.
    Run_Procedure(Procedure_Call_Text(QStringLiteral("device_registry_update"))
                      .arg(signedOnUserId(), C)
                      .arg(txtDeviceID->text(), C)
                      .arg(txtDeviceName->text(), C)
                      .arg(txtDeviceType->text(), C),
                  true);
    // The boxes are not cleared here, so the saved device stays on view under the refreshed list.
    Load_Devices();
}

// A deleted device leaves the boxes empty, so a Save right after cannot put
// it back unseen.
void SysConfigDevicePage::Delete_Device()
{
    if (txtDeviceID->text().trimmed().isEmpty() || !askDelete())
        return;
    // Run_Procedure fills this in, and it decides whether the boxes are emptied; a refused delete
    // leaves the device in them.
    Result_Protocol answer;
    Run_Procedure(Procedure_Call_Text(QStringLiteral("device_registry_delete"))
                      .arg(signedOnUserId(), C)
                      .arg(txtDeviceID->text(), C),
                  true, &answer);
    if (answer.done())
        clearRecord();
    Load_Devices();
}

void SysConfigDevicePage::clearRecord()
{
    txtDeviceID->clear();
    txtDeviceName->clear();
    // The type returns to its default instead of becoming empty, so the next device can be entered
    // without filling it in.
    txtDeviceType->setText(QStringLiteral("RF_PDA"));
}

} // namespace wms

#include "moc_SysConfigListPages.cpp"
