// Customer Maintenance: the customer's delivery instructions listed, saved,
// deleted and cleared.
#include "master/frmCustomer.h"

#include "core/ControlState.h"
#include "core/DateBoxes.h"
#include "core/DocumentFind.h"
#include "core/Executor.h"
#include "core/FlexGrid.h"
#include "core/KeyBox.h"
#include "core/Messages.h"
#include "core/ScreenKit.h"
#include "core/Session.h"
#include "core/SqlValue.h"
#include "pickers/GridFill.h"
#include "pickers/ListFollow.h"
#include "pickers/Lookup.h"
#include "pickers/MasterReads.h"

namespace wms {

using TypeCode::C;
using TypeCode::DATE;

// Refills the grid without losing the user's place: the top row is read before setRows(1) cuts the
// grid to its heading, and is put back once the rows are in again.
void frmCustomer::Load_Delivery_Instructions()
{
    const int top = grdInstruction->TopRow();
    grdInstruction->setRows(1);
    Load_Grid(grdInstruction,
              Procedure_Call_Text(QStringLiteral("delivery_instruction_get")).arg(client(), C).arg(txtCustomer, C));
    restoreTop(grdInstruction, top);
}

// A reference of blanks alone is refused before anything is sent. The list is reread whether or
// not the procedure succeeded, so the grid follows what is stored, and the caller learns the
// outcome from the return value.
bool frmCustomer::Save_Delivery_Instruction()
{
    if (txtReference->text().trimmed().isEmpty()) {
        refuseAt(txtReference, QStringLiteral("Please specify reference."), QString(), Msg::Critical);
        return false;
    }
    const bool saved = Run_Procedure(Procedure_Call_Text(QStringLiteral("delivery_instruction_update"))
                                         .arg(client(), C)
                                         .arg(txtCustomer, C)
                                         .arg(txtReference, C)
                                         .arg(txtRefDate->date(), DATE)
                                         .arg(cboTaskType->currentText(), C)
                                         .arg(txtSpecialInstruction->toPlainText(), C)
                                         .arg(Current_Login()->User_ID, C),
                                     false);
    Load_Delivery_Instructions();
    return saved;
}

// The reference is checked before the question is put, and an answer other than Yes leaves the
// boxes and the list untouched.
void frmCustomer::Delete_Delivery_Instruction()
{
    if (txtReference->text().trimmed().isEmpty()) {
        refuseAt(txtReference, QStringLiteral("Please specify reference."), QString(), Msg::Critical);
        return;
    }
    if (Messages().showBox(Msg::YesNo, Program().App_Title,
                           Translate(QStringLiteral("Confirm closing / deletion of selected instruction?")))
        != Msg::Yes)
        return;
    Run_Procedure(Procedure_Call_Text(QStringLiteral("delivery_instruction_delete"))
                      .arg(client(), C)
                      .arg(txtCustomer, C)
                      .arg(txtReference, C)
                      .arg(Current_Login()->User_ID, C),
                  false);
    Clear_Instruction_Fields();
    Load_Delivery_Instructions();
}

// The date goes to today and the task type to PICKING, so the next instruction starts with both
// filled.
void frmCustomer::Clear_Instruction_Fields()
{
    txtReference->clear();
    txtSpecialInstruction->clear();
    txtRefDate->setDate(QDate::currentDate());
    setOnlyItem(cboTaskType, QStringLiteral("PICKING"));
}

// Takes a clicked row back into the boxes. Columns 0 to 3 hold the reference, its date, the
// instruction text and the task type, so this must keep step with the column order
// delivery_instruction_get fills.
void frmCustomer::grdInstruction_Click()
{
    // Row 0 is the heading: a grid of one row has nothing to pick.
    if (grdInstruction->Rows() < 2 || grdInstruction->Row() < 1)
        return;
    // The row highlighted last time goes in and the new one is kept for the next click.
    m_lastInstructionRow = Highlight_Grid_Row(m_lastInstructionRow, grdInstruction);
    const int row = grdInstruction->Row();
    txtReference->setText(grdInstruction->TextMatrix(row, 0));
    const QString shown = grdInstruction->TextMatrix(row, 1);
    const QDate date = boxDate(shown);
    // A row without a valid date leaves the picker as it was.
    if (date.isValid())
        txtRefDate->setDate(date);
    txtSpecialInstruction->setPlainText(grdInstruction->TextMatrix(row, 2));
    setOnlyItem(cboTaskType, grdInstruction->TextMatrix(row, 3));
}

} // namespace wms
