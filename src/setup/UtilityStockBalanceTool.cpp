// The tool box's stock balance corrections of a client: the booked
// (allocated) stock made to agree with what holds it, the opening balances of
// the movement history, and the despatch loads cleared up to a delivery date.
// Each needs a client (a blank one never means all) and asks first.
#include "setup/UtilityTool.h"
#include "setup/frmUtilityMiscell.h"

#include "core/ControlState.h"
#include "core/DateBoxes.h"
#include "core/FieldLabels.h"
#include "core/Messages.h"
#include "core/Session.h"
#include "core/SqlValue.h"
#include "core/TypeCodes.h"
#include "core/WaitCursor.h"

#include <QDate>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>

namespace wms {

namespace {
using TypeCode::C;
const QString kBooked = QStringLiteral("BOOKED_STOCK_CORRECTION");
const QString kOpening = QStringLiteral("OPEN_BALANCE_ADJUSTMENT");
const QString kDespatch = QStringLiteral("CLR_DESPATCH");

class UtilityStockBalanceTool : public UtilityTool
{
public:
    explicit UtilityStockBalanceTool(frmUtilityMiscell *form)
        : UtilityTool(form, {kBooked, kOpening, kDespatch})
    {
    }

    void setUp() override
    {
        const QString cr = QStringLiteral("\r");
        if (selectedTool() == kDespatch) {
            showFrame(shared().fraClrDespatch);
            shared().lblDate->setText(QStringLiteral("Delivery Date To"));
            return;
        }
        showFrame(shared().fraMiscellaneous);
        setUpdateCaption(selectedToolTitle());
        shared().lblMsg->setText(
            selectedTool() == kBooked
                ? QStringLiteral("This option synchronise the allocated quantities between "
                                 "Stock Movement and Pallet Location tables")
                : QStringLiteral("WARNING: THIS IS RESOURCE INTENSIVE. DO NOT RUN DURING WHILE USERS ARE LOGGED IN ")
                      + cr + cr
                      + QStringLiteral("This option update the opening balance of items of "
                                       "selected client by inserting a transaction in the movement history"));
    }

    void update() override
    {
        if (codeText().isEmpty()) {
            refuseAt(codeBox(), QStringLiteral("Please specify Client."), QString(), Msg::Critical);
            return;
        }
        if (selectedTool() == kBooked)
            Correct_Booked_Stock();
        else if (selectedTool() == kOpening)
            Adjust_Open_Balance();
        else
            Force_Clear_Despatch();
    }

private:
    bool confirmed(const QString &question)
    {
        return askBox(question + QStringLiteral(" ") + codeText() + QStringLiteral("?"),
                      Msg::YesNo | Msg::Question | Msg::DefaultButton2)
               == Msg::Yes;
    }

    void Correct_Booked_Stock()
    {
        if (!confirmed(QStringLiteral("Correct the booked stock of client")))
            return;
        WaitCursor wait;
        runToolCall(Procedure_Call_Text(QStringLiteral("synchronise_pallet_location_booked_qty"))
                        .arg(codeText(), C)
                        .arg(signedOnUserId(), C)
                        .text());
    }

    void Adjust_Open_Balance()
    {
        if (!confirmed(QStringLiteral("Adjust the opening balances of client")))
            return;
        WaitCursor wait;
        runToolCall(Procedure_Call_Text(QStringLiteral("open_balance_check"))
                        .arg(codeText(), C)
                        .arg(signedOnUserId(), C)
                        .arg(QStringLiteral("Y"), C)
                        .text());
    }

    void Force_Clear_Despatch()
    {
        const QDate upTo = boxDate(shared().txtDelivery->text());
        if (!upTo.isValid()) {
            refuseAt(shared().txtDelivery, QStringLiteral("Please specify a valid delivery date."), QString(), Msg::Critical);
            return;
        }
        if (!confirmed(QStringLiteral("Clear the despatch loads up to ") + shortDateText(upTo)
                       + QStringLiteral(" of client")))
            return;
        WaitCursor wait;
        runToolCall(Procedure_Call_Text(QStringLiteral("force_clear_despatch"))
                        .arg(codeText(), C)
                        .arg(upTo, TypeCode::DATE)
                        .arg(signedOnUserId(), C)
                        .text());
    }
};
} // namespace

WMS_REGISTER_UTILITY_TOOL(UtilityStockBalanceTool);

} // namespace wms
