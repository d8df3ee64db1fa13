// The tool box's SO_CONNOTE: a sales order's consignment number.
#include "setup/UtilityTool.h"
#include "setup/frmUtilityMiscell.h"

#include "core/ControlState.h"
#include "core/LookupCombo.h"
#include "core/Messages.h"
#include "core/Session.h"
#include "core/SqlValue.h"
#include "core/TypeCodes.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>

namespace wms {

namespace {
using TypeCode::C;

// Works on controls shared with the form instead of a frame of its own: setUp shows and labels
// them, and update checks the input and sends it.
class UtilityConsignmentTool : public UtilityTool
{
public:
    explicit UtilityConsignmentTool(frmUtilityMiscell *form)
        : UtilityTool(form, {QStringLiteral("SO_CONNOTE")})
    {
    }

    void setUp() override
    {
        // The frame is a shared one, so the label is set and the consignment label and box are
        // shown each time this tool is set up.
        showFrame(shared().fraUndoOrder);
        setUpdateCaption(QStringLiteral("Update Sales Order Consigment No"));
        shared().lblOrder->setText(QStringLiteral("Sales Order"));
        shared().lblConsignment->show();
        shared().txtConsignment->show();
    }

    void update() override
    {
        const QString order = shared().cboOrder->currentText().trimmed();
        if (codeText().isEmpty() || order.isEmpty()) {
            // When both are missing the refusal goes to the client box, since the client is tested
            // first. The cast gives the two branches of the conditional a common pointer type.
            refuseAt(codeText().isEmpty() ? static_cast<QWidget *>(codeBox()) : shared().cboOrder, QStringLiteral("Please specify Client and Sales Order."), QString(), Msg::Critical);
            return;
        }
        // The consignment number is not checked, so an empty box is sent as an empty text.
        runToolCall(Procedure_Call_Text(QStringLiteral("sales_order_consignment_no_update"))
                        .arg(codeText(), C)
                        .arg(order, C)
                        .arg(shared().txtConsignment->text().trimmed(), C)
                        .arg(signedOnUserId(), C)
                        .text());
    }
};
} // namespace

WMS_REGISTER_UTILITY_TOOL(UtilityConsignmentTool);

} // namespace wms
