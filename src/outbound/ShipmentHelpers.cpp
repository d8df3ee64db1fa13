/*
 * Settles which warehouse a screen uses for a client, and closes a shipment packing. Both
 * functions call stored procedures and keep no state of their own. The first only reads and falls
 * back step by step; the second asks the user before it sends anything.
 */
#include "outbound/ShipmentHelpers.h"
#include "core/FlexGrid.h"
#include "core/ResultSet.h"
#include "core/ScreenKit.h"

#include "core/DateBoxes.h"
#include "core/Executor.h"
#include "core/Messages.h"
#include "core/Session.h"
#include "core/SqlValue.h"
#include "core/TypeCodes.h"
#include "pickers/MasterReads.h"
#include "session/SessionGlobals.h"

#include <QLabel>

namespace wms::shipment {

QString workingWarehouse(const QString &client, const QString &given)
{
    QString own = Fetch_User_Warehouse().trimmed();
    if (own.isEmpty())
        own = Globals().Current_Warehouse.trimmed();
    // The given warehouse goes before the user's own. With "B2" given and "A1" as own, first is
    // "B2"; with blanks given it is "A1".
    const QString first = given.trimmed().isEmpty() ? own : given.trimmed();
    if (client.trimmed().isEmpty())
        return first;
    const auto rows = ExecuteSQL(Procedure_Call_Text(QStringLiteral("get_client_warehouse"))
                                     .arg(client.trimmed(), TypeCode::C)
                                     .arg(QString(), TypeCode::C)
                                     .arg(Current_Login() ? Current_Login()->User_Group : QString(), TypeCode::C));
    // With no answer or no rows there is nothing to check against, so the wish stands unchecked.
    // This also guarantees that row 0 exists for the last return.
    if (!rows || rows->rowCount() == 0)
        return first;
    auto serves = [&](const QString &warehouse) {
        for (int r = 0; r < rows->rowCount(); ++r)
            if (rows->text(r, u"warehouse").trimmed().compare(warehouse, Qt::CaseInsensitive) == 0)
                return true;
        return false;
    };
    if (!first.isEmpty() && serves(first))
        return first;
    if (!own.isEmpty() && serves(own))
        return own;
    // Neither wish serves the client, so the first answered row decides and the order of the
    // procedure's rows matters.
    return rows->text(0, u"warehouse").trimmed();
}

void closeShipmentPacking(const QString &client, const QString &shipmentNo, QLabel *status)
{
    const QString question = Translate(QStringLiteral("Close Shipment Packing?"));
    if (askBox(question, Msg::YesNo | Msg::DefaultButton1) != Msg::Yes)
        return;
    const Result_Protocol answer = Result_Protocol::of(ExecuteSQL(Procedure_Call_Text(QStringLiteral("shipment_packing_close"))
                                                                      .arg(client, TypeCode::C)
                                                                      .arg(shipmentNo, TypeCode::C)
                                                                      .arg(signedOnUserId(), TypeCode::C)));
    if (!answer.answered)
        return;
    // An empty status leaves the label's earlier text standing.
    if (const QString answered = answer.text(u"Status"); !answered.isEmpty())
        status->setText(answered);
    answer.show();
}

} // namespace wms::shipment
