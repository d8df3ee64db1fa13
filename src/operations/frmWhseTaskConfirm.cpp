// The task screen's confirmations: one task, the whole works order, the
// completion after the last task, the value-added gate and the dialogs.
#include "operations/frmWhseTask.h"
#include "operations/WhseTaskPages.h"
#include "operations/frmVAService.h"
#include "operations/frmWhseTaskAttribute.h"
#include "output/DirectLabelUtility.h"
#include "core/DialogExchange.h"
#include "core/ScreenKit.h"

#include "core/AccessHelpers.h"
#include "core/ControlState.h"
#include "core/ControlText.h"
#include "core/DateBoxes.h"
#include "core/Decimal.h"
#include "core/ErrorLog.h"
#include "core/Executor.h"
#include "core/FlexGrid.h"
#include "core/FormRouting.h"
#include "core/LookupCombo.h"
#include "core/MainFrame.h"
#include "core/Messages.h"
#include "core/PageTabFocus.h"
#include "core/RecordBinding.h"

#include <QComboBox>
#include <QPointer>
#include "core/ScreenRegistry.h"
#include "core/Session.h"
#include "core/SqlValue.h"
#include "core/Tag.h"
#include "core/TypeCodes.h"
#include "core/ValueHelpers.h"
#include "core/WaitCursor.h"
#include "exchange/InterfaceExport.h"
#include "output/AlertReport.h"
#include "pickers/CodeChecks.h"
#include "pickers/DialogOpeners.h"
#include "pickers/MasterReads.h"
#include "pickers/ProductConfig.h"
#include "session/SessionGlobals.h"

#include <QDialog>
#include <QGroupBox>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QTabBar>
#include <QWidget>

namespace wms {

namespace {
using TypeCode::C;
using TypeCode::N;
using TypeCode::DATE;

// True for one to nine digits and nothing else: a sign, a point, a blank inside or an empty text
// fails. The longest accepted number, 999999999, still fits a 32-bit integer.
bool wholeNumber(const QString &text)
{
    static const QRegularExpression digits(QStringLiteral("^[0-9]{1,9}$"));
    return digits.match(text).hasMatch();
}

} // namespace

// An empty pallet box gives an empty text, so the suffix is never sent alone as if it were a
// pallet. The closing procedures get this form; the check in cmdConfirmTask_Click sends the box as
// typed, without the suffix.
QString frmWhseTask::palletWithSuffix() const
{
    const QString shown = txtPallet->text().trimmed();
    return shown.isEmpty() ? QString() : shown + Program().Pallet_Check_Suffix;
}

// Both output texts are filled, trimmed, even when the answer is false; a caller must not use them
// then. The closing methods hand them to literal() instead of arg() with a type code, so this test
// has to pass before any such call is built.
bool frmWhseTask::taskKeyValid(QString &task, QString &activity)
{
    task = txtTaskNo->text().trimmed();
    activity = txtActivity->text().trimmed();
    if (wholeNumber(task) && wholeNumber(activity))
        return true;
    Show_Message(QStringLiteral("Error! Task and activity must be whole numbers."), task + QStringLiteral(" / ") + activity,
                 Msg::Critical);
    return false;
}

// The first page that has the column decides, even if its date is empty; later pages are not
// asked. A column that is on no page gives an invalid QVariant, not a date.
QVariant frmWhseTask::fieldDate(const QString &column) const
{
    for (const WhseTaskPage *page : m_pages)
        if (page->hasColumn(column))
            return page->dateValue(column);
    return {};
}

// A location other than the proposed one is checked before the close: the
// operator's zone access, then the location and its check digit.
bool frmWhseTask::locationChangeValid()
{
    // The Tag holds the proposed location. Equal text, blanks at the ends aside, skips both
    // procedure calls and leaves txtArea as it is.
    if (txtLocation->text().trimmed() == Tag(txtLocation).trimmed())
        return true;
    const Result_Protocol area = Result_Protocol::of(
        ExecuteSQL(Procedure_Call_Text(QStringLiteral("exec check_location")).arg(cboClient->currentText(), C)
                       .arg(txtItemNo->text(), C).arg(txtWarehouse->text(), C).arg(txtLocation->text(), C)
                       .arg(txtCheckDigit->text(), C).arg(movement(), C).arg(cboWoNo->currentText(), C)
                       .arg(txtTaskNo->text(), C).arg(txtActivity->text(), C)));
    if (!area.done(true)) {
        if (!area.failed) // (a failed call was said by ExecuteSQL)
            askBox(area.answered ? area.sqlmsg : QStringLiteral("Error! Invalid Location!"), Msg::Critical | Msg::OkOnly);
        return false;
    }
    // The zone comes from the reply of check_location, not from txtArea, which may still show the
    // zone of the proposed location. The operator's access is therefore tested for the place
    // actually typed.
    const QString zone = area.text(u"Area");
    const Result_Protocol access = Result_Protocol::of(ExecuteSQL(
        Procedure_Call_Text(QStringLiteral("exec user_accessible_area")).arg(cboOperator->currentText(), C).arg(zone, C)));
    if (!access.done()) {
        askBox(QStringLiteral("Error! ") + cboOperator->currentText() + QStringLiteral(" is not authorised to access the ")
                + zone + QStringLiteral(" zone."),
            Msg::Critical | Msg::OkOnly);
        return false;
    }
    // Status 1 is an acceptance that still needs the operator's word: the procedure's message is
    // shown with the direction and the place, and any answer but Yes refuses the change. Movements
    // other than S, T, P and R get the question without a direction.
    if (area.SQLstatus == 1) {
        const QString verb = (movement() == u"S" || movement() == u"T")   ? QStringLiteral("Tranfer into ")
                             : (movement() == u"P" || movement() == u"R") ? QStringLiteral("Picking from ")
                                                                          : QString();
        if (askBox(area.sqlmsg + QStringLiteral("\r\rConfirm ") + verb + QStringLiteral("Location (") + txtWarehouse->text()
                    + QStringLiteral(",") + txtLocation->text() + QStringLiteral(") ?"),
                Msg::YesNo | Msg::Question)
            != Msg::Yes)
            return false;
    }
    // The zone is shown only after all checks and the question have passed, so a refused change
    // leaves the old one. The replenish, transfer and transit closes send txtArea, and this line
    // makes them send the zone of the new location. An empty zone in the reply overwrites nothing.
    if (!zone.isEmpty() && zone != txtArea->text())
        txtArea->setText(zone);
    return true;
}

// ---- one task --------------------------------------------------------------------------

void frmWhseTask::cmdConfirmTask_Click()
{
    // Row 0 is the heading, so a grid of one row holds no task. The same test appears further down
    // for "the list is now empty".
    if (Grid->Rows() <= 1) {
        askBox(QStringLiteral("Error! No task activities loaded for confirmation."), Msg::Critical | Msg::OkOnly);
        return;
    }
    const QString mv = movement();
    QString task, activity;
    if (!taskKeyValid(task, activity))
        return;
    // The check reads a plain number ("." point) and refuses any other text.
    const auto typedLoose = Decimal::fromTyped(txtLooseQty->text());
    // A blank box is sent as it stands, and so is text that cannot be read as a number; only a
    // readable quantity is rewritten by toString().
    const QString looseQty = typedLoose && Has_Text(txtLooseQty->text()) ? typedLoose->toString() : txtLooseQty->text();
    const Result_Protocol pre = Result_Protocol::of(ExecuteSQL(QStringLiteral("pre_confirmation_task_check") + SQL_Value(cboWoNo->currentText(), C)
                           + QStringLiteral(", ") + SQL_Value(txtPallet->text(), C) + QStringLiteral(", ")
                           + SQL_Value(task, C) + QStringLiteral(", ") + SQL_Value(activity, C) + QStringLiteral(", ")
                           + SQL_Value(txtLooseUnit->text(), C) + QStringLiteral(", ") + SQL_Value(looseQty, C)
                           + QStringLiteral(", ") + SQL_Value(txtLocation->text(), C)));
    // Only an answer with a negative status stops here. Zero or a positive status goes on, and so
    // does a call that brought no answer; the close itself then decides.
    if (pre.answered && pre.SQLstatus < 0) {
        Show_Message(pre.sqlmsg, pre.sqlmsg2, Msg::Critical);
        return;
    }
    // Kept now because the list is read again after the close, and the selection is to return near
    // the same place.
    const int noted = Grid->Row();
    // Exact: 0.1 confirmed and 0.2 damaged of 0.3 loaded leave no difference.
    const Decimal loaded = Decimal::typed(Tag(txtLooseQty));
    const Decimal confirmed = Decimal::typed(txtLooseQty->text());
    const Decimal damaged = Decimal::typed(field(QStringLiteral("damaged_qty")));
    const Decimal lost = Decimal::typed(field(QStringLiteral("lost_qty")));
    // The three parts must add up to the loaded quantity, or the operator is asked, with No as the
    // default. Loaded 10 with 8 confirmed, 1 damaged and 1 lost adds up and asks nothing; with 0
    // lost the sum is 9 and the question appears.
    if (damaged + confirmed + lost != loaded
        && askBox(QStringLiteral("Confirming quantity differ from original quantity. Continue?"),
               Msg::YesNo | Msg::Question | Msg::DefaultButton2)
               != Msg::Yes)
        return;
    // A separate test from the sum above: 8 confirmed, 1 damaged and 1 lost of 10 balances, yet 8
    // is not 10, so a reason is still required. It holds for more than the loaded quantity as well
    // as for less.
    if (confirmed != loaded && field(QStringLiteral("reason_code")).trimmed().isEmpty()) {
        askBox(QStringLiteral("Please specify reason for variance."), Msg::Information | Msg::OkOnly);
        // The reason's page is brought to the front first, because a field on a hidden tab page
        // cannot take the focus.
        tabAttribute->setCurrentIndex(tabIndexOfKey(tabAttribute, m_reason->key()));
        m_reason->focusReason();
        return;
    }
    if (confirmed > loaded) {
        // The confirmed quantity alone: the whole quantity shown is the task's own in whole units, not more of it.
        const Decimal pallets = Fetch_Equivalent_Qty(cboClient->currentText().trimmed(), txtItemNo->text().trimmed(),
                                                     txtLooseUnit->text().trimmed(), confirmed, QString(), Decimal(),
                                                     QStringLiteral("PALLET"));
        // The limit in the message is worked back from the conversion: 120 confirmed that make 2
        // pallets give 120 / 2 = 60 per pallet. The division runs only when pallets is above 1, so
        // the divisor is never zero. Exactly one pallet or less asks nothing.
        if (pallets > Decimal(1)
            && askBox(QStringLiteral("Warning! Qty specified (") + txtLooseQty->text() + u' ' + txtLooseUnit->text()
                       + QStringLiteral(") exceeds Maximum Pallet Qty (") + confirmed.divided(pallets).toString()
                       + u' ' + txtLooseUnit->text() + QStringLiteral(")!\r\n\r\nContinue ?"),
                   Msg::YesNo | Msg::Question)
                   != Msg::Yes)
            return;
    }
    if (txtLocation->text().trimmed().isEmpty() || txtWarehouse->text().trimmed().isEmpty()) {
        // With both boxes empty the warehouse is the one pointed at, as it comes first; the
        // location is named only when the warehouse is filled.
        refuseAt(txtWarehouse->text().trimmed().isEmpty() ? txtWarehouse : txtLocation,
                 QStringLiteral("Error! Warehouse/Location must be specified!"), Msg::Critical | Msg::OkOnly);
        return;
    }
    // A pick goes on without the location check; for other movements a changed location must pass
    // it before anything is closed. The check may also rewrite txtArea, so it has to come before
    // the closing methods read that box.
    if (mv != u"P" && !locationChangeValid())
        return;
    // From here the commands in the frame stay disabled, so a second click during the calls and
    // message boxes cannot start another confirmation. Each way out below has to enable the frame
    // again; a new early return must do so too.
    fraCommand->setEnabled(false);
    // Client and works order are copied before the fields are cleared and the list is read again,
    // because Complete_Works_Order needs the values of the order just worked on, not what the
    // boxes show later.
    const QString client = cboClient->currentText();
    const QString wo = cboWoNo->currentText();
    auto open = ExecuteSQL(Procedure_Call_Text(QStringLiteral("task_already_confirmed_check")).arg(wo, C).arg(task, C)
                               .arg(activity, C));
    // Another station may have closed the task since the list was loaded. A count of zero, a
    // result without rows and a failed call all leave this false, and then no close is sent.
    const bool stillOpen = open && open->rowCount() > 0 && !Decimal::typed(open->text(0, u"RecCount")).isZero();
    if (stillOpen) {
        // Stays false for a movement that matches none of the branches: no procedure is called,
        // the entries stay and the method ends as after a refusal.
        bool closed = false;
        if (mv == u"S")
            closed = Close_Putaway_Task();
        else if (mv == u"P")
            closed = Close_Pick_Task();
        else if (mv == u"D")
            closed = Close_Transit_Task();
        else if (mv == u"R")
            closed = Close_Replenish_Task();
        else if (mv == u"T")
            closed = Close_Transfer_Task();
        else if (mv == u"I")
            closed = Close_Count_Task();
        if (!closed) {
            // A refused close keeps the operator's entries for a correction.
            fraCommand->setEnabled(true);
            return;
        }
        // Clearing comes only after a successful close. The works order is put back at once, so
        // that its box is filled when the list is read again just below.
        Clear_Task_Fields();
        cboWoNo->setEditText(wo);
    } else {
        askBox(QStringLiteral("Error! Selected task has been confirmed from another station!"), Msg::Critical | Msg::OkOnly);
    }
    // Reached after the operator's own close and also when another station was faster; in both
    // cases the grid is out of date.
    Load_WO_Tasks();
    if (Grid->Rows() > 1) {
        // Once the confirmed task has left the list, the same row number points at the task that
        // followed it. Row 2 of 5 stays 2 when 4 rows remain; row 4 of 5 becomes 3, the last one.
        // Grid_Click then runs as if the operator had chosen that row.
        Grid->setRow(noted < Grid->Rows() - 1 ? noted : Grid->Rows() - 1);
        Grid_Click();
        if (Grid->Row() > 0)
            Grid->setRowSel(Grid->Row());
    }
    fraCommand->setEnabled(true);
    // An empty list after the reload is the sign that the works order is finished. The copies
    // taken earlier are passed, since the boxes may have been cleared by now.
    if (Grid->Rows() <= 1)
        Complete_Works_Order(wo, client, mv);
    // The rows are counted anew because Complete_Works_Order may have brought the next works order
    // into the grid.
    cmdConfirmALL->setEnabled(Grid->Rows() > 1);
    if (Grid->Rows() <= 1)
        closeIfSoInstance();
}

// The shared close for putaway, pick and count. The values are passed by position, so their order
// is the procedure's parameter order; a value inserted or moved in the chain shifts all those
// after it. The pages must be valid before the call is built, and nothing on the screen is cleared
// here: that is left to cmdConfirmTask_Click, after true.
bool frmWhseTask::Close_Task(const QString &procedureText)
{
    QString task, activity;
    if (!taskKeyValid(task, activity))
        return false;
    // The first page that is not valid ends the close before anything is sent.
    for (const WhseTaskPage *page : std::as_const(m_pages))
        if (!page->valid())
            return false;
    Procedure_Call_Text call(procedureText);
    call.arg(cboWoNo->currentText(), C)
        .literal(task)
        .literal(activity)
        .arg(cboClient->currentText(), C)
        .arg(field(QStringLiteral("Item_No")), C)
        .arg(field(QStringLiteral("loose_uom")), C)
        .arg(txtLooseQty->text(), N)
        .arg(field(QStringLiteral("whole_uom")), C)
        .arg(txtWholeQty->text(), N)
        .arg(palletWithSuffix(), C)
        .arg(txtWarehouse->text(), C)
        .arg(txtLocation->text(), C)
        .arg(field(QStringLiteral("area_to")), C)
        .arg(field(QStringLiteral("Lot_No")), C)
        .arg(field(QStringLiteral("Batch_No")), C)
        .arg(fieldDate(QStringLiteral("expiry_date")), DATE)
        .arg(fieldDate(QStringLiteral("Prod_Date")), DATE)
        .arg(fieldDate(QStringLiteral("receipt_date")), DATE)
        .arg(field(QStringLiteral("Item_Size")), C)
        .arg(field(QStringLiteral("Item_Color")), C)
        .arg(field(QStringLiteral("Item_Class")), C)
        .arg(cboGrade->currentText(), C)
        .arg(field(QStringLiteral("Supplier")), C)
        .arg(field(QStringLiteral("Owner")), C)
        .arg(field(QStringLiteral("Item_Weight")), N)
        .arg(field(QStringLiteral("item_height")), N)
        .arg(field(QStringLiteral("item_width")), N)
        .arg(field(QStringLiteral("item_depth")), N)
        .arg(field(QStringLiteral("damaged_qty")), N)
        .arg(field(QStringLiteral("lost_qty")), N)
        .arg(field(QStringLiteral("reason_code")), C)
        .arg(field(QStringLiteral("remark")), C)
        .arg(cboOperator->currentText(), C)
        .arg(QStringLiteral("Y"), C);
    // The pick procedure takes one more value than the other two, and it must come last. It is
    // recognised by its text, trimmed because Close_Pick_Task passes a trailing blank; a change of
    // the name there has to be made here as well, or the weight is left out.
    if (procedureText.trimmed() == u"exec close_pick_task")
        call.arg(field(QStringLiteral("catch_weight")), N);
    SQL_Text = call;
    WaitCursor wait;
    const Result_Protocol a = Result_Protocol::of(ExecuteSQL(SQL_Text));
    if (a.done(true))
        return true;
    // Every refusal is reported, counts too; the entries stay for a correction
    // (a failed call was said by ExecuteSQL).
    if (!a.failed)
        Show_Message(a.answered ? a.sqlmsg : QStringLiteral("Error! The task was not confirmed."), a.sqlmsg2, Msg::Critical);
    return false;
}

// Sends SQL_Text; on success the task list is read again, on a refusal its
// message is shown and the entries stay.
bool frmWhseTask::closeAndReload()
{
    // The statement comes from the member SQL_Text, not from a parameter: the caller must set it
    // directly before this call, or the previous statement is sent again.
    const Result_Protocol a = Result_Protocol::of(ExecuteSQL(SQL_Text));
    if (a.done()) {
        Load_WO_Tasks();
        return true;
    }
    if (!a.failed) // (a failed call was said by ExecuteSQL)
        askBox(a.answered ? a.sqlmsg : QStringLiteral("Error! The task was not confirmed."), Msg::Critical | Msg::OkOnly);
    return false;
}

bool frmWhseTask::Close_Putaway_Task() { return Close_Task(QStringLiteral("exec close_putaway_task ")); }
bool frmWhseTask::Close_Pick_Task() { return Close_Task(QStringLiteral("exec close_pick_task ")); }
bool frmWhseTask::Close_Count_Task() { return Close_Task(QStringLiteral("exec close_count_task ")); }

// Sends the whole unit and quantity before the loose ones, the reverse of Close_Task, and no lot,
// batch or dates. The pages' valid() is not asked here.
bool frmWhseTask::Close_Replenish_Task()
{
    QString task, activity;
    if (!taskKeyValid(task, activity))
        return false;
    SQL_Text = Procedure_Call_Text(QStringLiteral("close_replenish_task")).arg(cboWoNo->currentText(), C).literal(task)
                   .literal(activity).arg(cboClient->currentText(), C).arg(txtItemNo->text(), C).arg(palletWithSuffix(), C)
                   .arg(txtWholeUnit->text(), C).arg(txtWholeQty->text(), N).arg(txtLooseUnit->text(), C)
                   .arg(txtLooseQty->text(), N).arg(txtWarehouse->text(), C).arg(txtLocation->text(), C)
                   .arg(txtArea->text(), C).arg(field(QStringLiteral("damaged_qty")), N).arg(field(QStringLiteral("lost_qty")), N)
                   .arg(field(QStringLiteral("reason_code")), C).arg(field(QStringLiteral("remark")), C).arg(cboOperator->currentText(), C);
    return closeAndReload();
}

// Like the replenish close, but with the loose unit and quantity only; the whole quantity is not
// part of this call.
bool frmWhseTask::Close_Transfer_Task()
{
    QString task, activity;
    if (!taskKeyValid(task, activity))
        return false;
    SQL_Text = Procedure_Call_Text(QStringLiteral("close_transfer_task")).arg(cboWoNo->currentText(), C).literal(task)
                   .literal(activity).arg(cboClient->currentText(), C).arg(txtItemNo->text(), C).arg(palletWithSuffix(), C)
                   .arg(txtLooseUnit->text(), C).arg(txtLooseQty->text(), N).arg(txtWarehouse->text(), C)
                   .arg(txtLocation->text(), C).arg(txtArea->text(), C).arg(field(QStringLiteral("damaged_qty")), N)
                   .arg(field(QStringLiteral("lost_qty")), N).arg(field(QStringLiteral("reason_code")), C).arg(field(QStringLiteral("remark")), C)
                   .arg(cboOperator->currentText(), C);
    return closeAndReload();
}

// The zone is tested first, and a refusal puts the focus on it for a correction. The value order
// is this procedure's own: task and activity lead, and the works order follows the item.
// Warehouse, location, damaged and lost quantities and the reason are not sent.
bool frmWhseTask::Close_Transit_Task()
{
    const QString op = cboOperator->currentText();
    if (!Check_Group_Zone_Access(op, txtArea->text())) {
        askBox(QStringLiteral("Error! ") + op + QStringLiteral(" is not allowed to access the ") + txtArea->text()
                + QStringLiteral(" zone."),
            Msg::Critical | Msg::OkOnly);
        Set_Focus_Safe(txtArea);
        return false;
    }
    QString task, activity;
    if (!taskKeyValid(task, activity))
        return false;
    SQL_Text = Procedure_Call_Text(QStringLiteral("exec close_transit_task")).literal(task).literal(activity)
                   .arg(cboClient->currentText(), C).arg(txtItemNo->text(), C).arg(cboWoNo->currentText(), C)
                   .arg(palletWithSuffix(), C).arg(txtArea->text(), C).arg(txtWholeUnit->text(), C)
                   .arg(txtWholeQty->text(), N).arg(txtLooseUnit->text(), C).arg(txtLooseQty->text(), N).arg(op, C);
    return closeAndReload();
}

// ---- the whole works order --------------------------------------------------------------

void frmWhseTask::cmdConfirmALL_Click()
{
    // Taken before the call, because the fields are cleared both after a refusal and on
    // completion, while the export, the alert and the closing question still need these values.
    const QString client = cboClient->currentText();
    const QString wo = cboWoNo->currentText();
    const QString mv = movement();
    // Missing serial numbers stop the whole order before the grid is looked at and before anything
    // is sent.
    if (!Check_Serial_WO(client, wo)) {
        askBox(QStringLiteral("Please record all serial number first."), Msg::Critical | Msg::OkOnly);
        return;
    }
    if (Grid->Rows() <= 1) {
        // Nothing to confirm: nothing is sent and nothing is reported done.
        Show_Message(QStringLiteral("Error! No task activities loaded for confirmation."), {}, Msg::Critical);
        return;
    }
    {
        // The block limits the wait cursor to the call and its message; it ends before
        // Complete_Works_Order asks about the next works order.
        WaitCursor wait;
        if (mainFrame())
            mainFrame()->setPanelText(2, QStringLiteral("Please Wait. Processing ") + wo + QStringLiteral("..."));
        SQL_Text = Procedure_Call_Text(QStringLiteral("confirm_works_order")).arg(wo, C).arg(signedOnUserId(), C)
                       .arg(QStringLiteral("Y"), C);
        const Result_Protocol a = Result_Protocol::of(ExecuteSQL(SQL_Text));
        // The status panel gets its saved text back before the result is judged, so a refusal and
        // a success both leave it restored.
        if (mainFrame())
            mainFrame()->setPanelText(2, Saved_Status_Text);
        if (!a.done()) {
            if (!a.failed) // (a failed call was said by ExecuteSQL)
                Show_Message(a.answered ? a.sqlmsg : QStringLiteral("Error! The works order was not confirmed."), a.sqlmsg2,
                             Msg::Critical);
            // Unlike a refused single task, a refused whole confirmation clears the task fields;
            // only the works order stays in its box, ready for another try.
            Clear_Task_Fields();
            cboWoNo->setEditText(wo);
            return;
        }
        Show_Message(a.sqlmsg, a.sqlmsg2, Msg::Information);
    }
    Complete_Works_Order(wo, client, mv);
}

// After the last task, or a whole confirmation: the movement export, the
// variance alert, an empty screen and (for the menu's instance) the next
// works order unless "WO_SELF_ASSIGN" is on. Both roads follow this one rule.
void frmWhseTask::Complete_Works_Order(const QString &worksOrder, const QString &client, const QString &movementType)
{
    Export_WO_Movement(worksOrder, client, movementType);
    Alert_Confirm_Variance(client, worksOrder, QStringLiteral("SYSRPT - CONFIRMATION VARIANCE"));
    cmdClear();
    // A message box runs its own event loop, in which this screen can be closed and destroyed. The
    // pointer then turns null, and it is tested after the question, before any member is touched.
    const QPointer<frmWhseTask> self(this);
    // An instance with a Tag was opened for a purpose of its own and is not offered the next
    // order. On Yes the works order box is emptied before cmdGet runs, so the finished number is
    // no longer in it.
    if (Tag(this).isEmpty() && !WO_Self_Assign) {
        if (askBox(QStringLiteral("Work Order ") + worksOrder + QStringLiteral(" completed. \r\n\r\nContinue with next Work Order? "),
                Msg::YesNo | Msg::Question)
                == Msg::Yes
            && self) {
            Clear_Task_Fields();
            cboWoNo->clear();
            cmdGet();
        }
    }
    if (!self)
        return; // closed while it asked
    // No next works order: the next one is typed into the works order box,
    // also once a report preview shown in front meanwhile is closed.
    if (cboWoNo->currentText().trimmed().isEmpty())
        focusKeyBoxAfterSaveClear(this);
    closeIfSoInstance();
}

// Acts only on the instance tagged "(SO)" with no task left; for others it does nothing, so
// callers need not test the tag themselves.
void frmWhseTask::closeIfSoInstance()
{
    if (Tag(this) == u"(SO)" && Grid->Rows() <= 1)
        QMetaObject::invokeMethod(this, [self = QPointer<frmWhseTask>(this)] {
            if (self)
                Close_Screen(self);
        }, Qt::QueuedConnection);
}

void frmWhseTask::Export_WO_Movement(const QString &worksOrder, const QString &client, const QString &movementType)
{
    // The local name hides the method field() within this function; a screen value cannot be read
    // through it here.
    QString field, caller;
    // An export needs both the movement and its own switch: P with the outship switch, S with the
    // inship switch. Any other combination leaves without a look-up or an export. The caller text
    // tells the two cases apart for ExportProcedure.
    if (movementType == u"P" && Outship_Movement_Export) {
        field = QStringLiteral("file_prefix_outship");
        caller = QStringLiteral("frmWhseTask_1");
    } else if (movementType == u"S" && Inship_Movement_Export) {
        field = QStringLiteral("file_prefix_inship");
        caller = QStringLiteral("frmWhseTask_2");
    } else {
        return;
    }
    const QString prefix = Generic_Lookup(client, field, QStringLiteral("client_master"), QStringLiteral("client"));
    ExportProcedure(prefix, QStringLiteral("EXPORT TRX MOVEMENT"), client, worksOrder, QString(), QString(), caller);
}

// ---- value-added services --------------------------------------------------------------

void frmWhseTask::Set_VA_Service_Gate(const QString &client)
{
    Has_VA_Services = Check_Value_Add_Activity(cboClient->currentText());
    cmdVAService->setVisible(Has_VA_Services);
    // A blank client counts as enforced, without reading the parameter; otherwise only the value
    // "Y" enforces.
    const bool enforced = client.trimmed().isEmpty()
                          || Get_Client_Parameter(client, QString(), QStringLiteral("CLIENT_PARAMETER"),
                                                  QStringLiteral("ENFORCE_VASERVICE_ENTRY"))
                                 == u"Y";
    // Closed only when both hold: the entry is enforced and there are services. Enforced without
    // services is open, and so are services without enforcement.
    const bool open = !enforced || !Has_VA_Services;
    for (QWidget *w : {static_cast<QWidget *>(cmdConfirmALL), static_cast<QWidget *>(cmdConfirmTask),
                       static_cast<QWidget *>(cmdAlternatePicks), static_cast<QWidget *>(Grid)})
        w->setEnabled(open);
    cmdPallet->setVisible(cboTaskType->currentText().startsWith(u'P'));
}

void frmWhseTask::cmdVAService_Click()
{
    const QString wo = cboWoNo->currentText().trimmed();
    if (txtStatus->text().isEmpty() && wo.isEmpty()) {
        askBox(QStringLiteral("Error! Please select a Work Order first."), Msg::Critical | Msg::OkOnly);
        return;
    }
    // Receives the dialog's values even when it returns no answer. The saved flag is then read
    // from here, so services already saved still count when the dialog was not left with an
    // answer.
    DialogValues given;
    const std::optional<DialogValues> answer = exchangeWithDialog(
        QStringLiteral("frmVAService"),
        {{vaservice::Client, cboClient->currentText()}, {vaservice::WorksOrder, wo}, {vaservice::Reference, WO_Reference},
         {vaservice::Movement, movement()}, {vaservice::Owner, field(QStringLiteral("Owner"))}},
        &given);
    // The gate opens only when the services were saved (Done or OK), not on Abort.
    if ((answer ? *answer : given).value(vaservice::Saved) != u"Y")
        return;
    // Enables the same four controls that Set_VA_Service_Gate can disable, and the frame with the
    // text boxes besides.
    for (QWidget *w : {static_cast<QWidget *>(cmdConfirmALL), static_cast<QWidget *>(cmdConfirmTask),
                       static_cast<QWidget *>(cmdAlternatePicks), static_cast<QWidget *>(Grid),
                       static_cast<QWidget *>(fraTextBoxes)})
        w->setEnabled(true);
}

// ---- dialogs -------------------------------------------------------------------------

// The location look-up takes the warehouse, the client and the zone and gives
// the location chosen.
void frmWhseTask::cmdLocation_Click()
{
    const std::optional<DialogValues> answer =
        exchangeWithDialog(QStringLiteral("frmLocationHelp"), {{QStringLiteral("warehouse"), txtWarehouse->text()},
                                                               {QStringLiteral("client"), cboClient->currentText()},
                                                               {QStringLiteral("zone"), txtArea->text()}});
    // No answer or an empty location leaves the box alone. Only the text is set, not the Tag, so a
    // location chosen here counts as a change and goes through locationChangeValid when a movement
    // other than P is confirmed.
    if (answer && !answer->value(QStringLiteral("location")).isEmpty())
        txtLocation->setText(answer->value(QStringLiteral("location")));
}

void frmWhseTask::cmdLabelUtility_Click()
{
    if (txtTaskNo->text().trimmed().isEmpty())
        return;
    // The line number joins task and activity with a tilde: task 12, activity 3 gives "12~3". The
    // label count starts from the loose quantity now in the box, including an edit by the
    // operator.
    exchangeWithDialog(QStringLiteral("frmLabelUtility"),
                       {{labelutility::Client, cboClient->currentText()},
                        {labelutility::DocumentType, QStringLiteral("WORKORDER")},
                        {labelutility::OrderNo, cboWoNo->currentText()},
                        {labelutility::LineNo, txtTaskNo->text() + u'~' + txtActivity->text()},
                        {labelutility::ItemNo, txtItemNo->text()},
                        {labelutility::LabelsRequired, txtLooseQty->text()}});
}

// The pallet dimensions dialog takes the client and the sales order (its
// exchange keys "client" and "order_no").
void frmWhseTask::cmdPallet_Click()
{
    // Without a sales order there is no key for the dialog, and the click ends without a message.
    if (txtOrderNo->text().trimmed().isEmpty())
        return;
    exchangeWithDialog(QStringLiteral("frmDespatchPallet"),
                       {{QStringLiteral("client"), cboClient->currentText()}, {QStringLiteral("order_no"), txtOrderNo->text()}});
}

void frmWhseTask::cmdAlternatePicks_Click()
{
    if (txtOrderNo->text().trimmed().isEmpty())
        return;
    // The required quantity is the text now in the loose box, not the loaded quantity kept in its
    // Tag, so an edit made before the click is carried into the dialog.
    exchangeWithDialog(QStringLiteral("frmWhseTaskAttribute"),
                       {{alternatepicks::Client, cboClient->currentText()},
                        {alternatepicks::WorksOrder, cboWoNo->currentText()},
                        {alternatepicks::TaskNo, txtTaskNo->text()},
                        {alternatepicks::Activity, txtActivity->text()},
                        {alternatepicks::ItemNo, txtItemNo->text()},
                        {alternatepicks::Warehouse, txtWarehouse->text()},
                        {alternatepicks::Location, txtLocation->text()},
                        {alternatepicks::RequiredQty, txtLooseQty->text()},
                        {alternatepicks::Unit, txtLooseUnit->text()}});
    // Read again whatever the dialog returned: it records its lines and the close itself, so the
    // task may be gone from the list.
    Load_WO_Tasks();
}

} // namespace wms
