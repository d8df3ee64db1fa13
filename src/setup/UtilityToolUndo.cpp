// Undo of one document step (UNDO_CLOSED_NOPICK_SO, UNDO_SO_RELEASE,
// UNDO_RECEIPT_CHECKIN, REOPEN_RECEIPT): the order of the shared order frame
// taken back one step.
#include "setup/UtilityOrderLookup.h"
#include "setup/UtilityTool.h"
#include "setup/frmUtilityMiscell.h"

#include "core/Executor.h"
#include "core/FieldLabels.h"
#include "core/LookupCombo.h"
#include "core/Messages.h"
#include "core/Session.h"
#include "core/SqlValue.h"
#include "core/TypeCodes.h"
#include "pickers/DialogOpeners.h"

#include <QGroupBox>
#include <QLabel>

namespace wms {

namespace {

// Sends one of four undo procedures for the order in a frame that the form lends to its tools.
// current() matches the selected tool to a row of undoKinds, which supplies the label, the button
// caption, the procedure and the remark type. setUp dresses the shared frame from that row; update
// asks for a remark or a confirmation, runs the call and empties the order box.
struct UndoKind
{
    // postItType may be null, as for REOPEN_RECEIPT; update must then take the question branch and
    // not ask for a remark.
    const char *tool, *label, *caption, *procedure, *postItType;
};

const UndoKind undoKinds[] = {
    {"UNDO_CLOSED_NOPICK_SO", "Sales Order", "Reactivate Sales Order", "sales_order_close_no_pick_reactivate",
     "SALESORDER"},
    {"UNDO_SO_RELEASE", "Sales Order", "Revert Sales Order Release", "undo_sales_order_pick_release", "SALESORDER"},
    {"UNDO_RECEIPT_CHECKIN", "Receipt No", "Revert Receipt Check In", "undo_receipt_checkin", "RECEIPT"},
    {"REOPEN_RECEIPT", "Receipt No", "Re-open Receipt", "reopen_receipt", nullptr},
};

class UndoTool : public UtilityTool
{
public:
    explicit UndoTool(frmUtilityMiscell *form)
        : UtilityTool(form, {QStringLiteral("UNDO_CLOSED_NOPICK_SO"), QStringLiteral("UNDO_SO_RELEASE"),
                             QStringLiteral("UNDO_RECEIPT_CHECKIN"), QStringLiteral("REOPEN_RECEIPT")})
    {
    }

    // Label and caption are written at each opening, because one object serves four tools and the
    // texts of the previous one would otherwise remain.
    void setUp() override
    {
        const UndoKind &kind = current();
        showFrame(shared().fraUndoOrder);
        shared().lblOrder->setText(Translate(QString::fromLatin1(kind.label)));
        setUpdateCaption(QString::fromLatin1(kind.caption));
    }

    void orderDropDown() override { utility::orderLookup(selectedTool(), codeText(), shared().cboOrder); }

    void update() override
    {
        const UndoKind &kind = current();
        LookupCombo *cboOrder = shared().cboOrder;
        const QString order = cboOrder->currentText();
        // A number of blanks is no number: nothing is asked or sent.
        if (order.trimmed().isEmpty())
            return;
        const QString tool = QString::fromLatin1(kind.tool);
        if (tool == QLatin1String("REOPEN_RECEIPT")) {
            // Re-opening changes the receipt unasked otherwise: it asks first.
            if (askBox(Translate(QStringLiteral("Re-open receipt ")) + order.trimmed() + QStringLiteral("?"),
                       Msg::YesNo | Msg::Question | Msg::DefaultButton2)
                != Msg::Yes)
                return;
        } else if (!Show_PostIt(codeText(), QString::fromLatin1(kind.postItType), order, true)) {
            return;
        }
        const QString call = Procedure_Call_Text(QString::fromLatin1(kind.procedure))
                                 .arg(codeText(), TypeCode::C)
                                 .arg(order, TypeCode::C)
                                 .arg(signedOnUserId(), TypeCode::C);
        // The two sales order undos go through Run_Procedure, and no answer row is examined here.
        // UNDO_RECEIPT_CHECKIN and REOPEN_RECEIPT fall through to the code below, which reads and
        // shows the server's answer.
        if (tool.startsWith(QLatin1String("UNDO_")) && tool != QLatin1String("UNDO_RECEIPT_CHECKIN")) {
            Run_Procedure(call);
            emptyOrder();
            return;
        }
        const Result_Protocol answer = Result_Protocol::of(ExecuteSQL(call));
        // Without an answer the number stays in the box, ready for another try; with one, even a
        // refusal, it is emptied.
        if (!answer.answered)
            return;
        answer.show();
        emptyOrder();
    }

private:
    const UndoKind &current() const
    {
        for (const auto &k : undoKinds)
            if (selectedTool() == QLatin1String(k.tool))
                return k;
        // The constructor registers the same four names the table holds, so this row is just the
        // fallback that keeps the returned reference valid.
        return undoKinds[0];
    }

    // Removes both the listed orders and the typed text, so a second press of the button stops at
    // the blank check in update.
    void emptyOrder()
    {
        shared().cboOrder->clear();
        shared().cboOrder->setEditText(QString());
    }
};

} // namespace

WMS_REGISTER_UTILITY_TOOL(UndoTool);

} // namespace wms
