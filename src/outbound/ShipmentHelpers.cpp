#include "outbound/ShipmentHelpers.h"

#include "outbound/DespatchHelpers.h"
#include "outbound/SOEntryHelpers.h"

#include "core/Executor.h"
#include "core/Messages.h"
#include "core/SqlValue.h"
#include "core/TypeCodes.h"

#include <QLabel>

namespace wms::shipment {

void closeShipmentPacking(const QString &client, const QString &shipmentNo, QLabel *status)
{
    using soentry::col;
    const QString question = Translate(QStringLiteral("Close Shipment Packing?"));
    if (soentry::ask(question, Msg::YesNo | Msg::DefaultButton1) != Msg::Yes)
        return;
    const auto rows = ExecuteSQL(Procedure_Call_Text(QStringLiteral("shipment_packing_close"))
                                     .arg(client, TypeCode::C)
                                     .arg(shipmentNo, TypeCode::C)
                                     .arg(soentry::userId(), TypeCode::C));
    if (!rows || rows->rowCount() == 0)
        return;
    if (const QString answered = col(rows, u"Status"); !answered.isEmpty())
        status->setText(answered);
    const bool refused = rows->hasColumn(u"SQLstatus") && despatch::answerStatus(rows) != 0;
    Show_Message(col(rows, u"sqlmsg"), col(rows, u"sqlmsg2"), refused ? Msg::Critical : Msg::Information);
}

} // namespace wms::shipment
