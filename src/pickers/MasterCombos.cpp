/*
 * Fills the code boxes of the screens from stored procedures and decides which entry each starts
 * on. A loader usually makes the box accept typed codes, empties it, runs its call, adds one
 * column of the rows and then sets the current entry. Those with an `ok` argument set it to true
 * first and pass it on, so that a failed call or a missing column can be reported. The signed-on
 * user's session supplies the user group, access level, client and warehouse where a call or a
 * choice depends on them, and the client loader also writes the current client back.
 */
#include "pickers/MasterCombos.h"

#include "pickers/ListHelpers.h"
#include "pickers/Lookup.h"
#include "pickers/PickerControls.h"
#include "pickers/PickerErrors.h"
#include "pickers/PickerSession.h"

#include "core/TypeCodes.h"
#include "core/ErrorLog.h"
#include "core/Executor.h"
#include "core/Messages.h"
#include "core/ScreenFramework.h"
#include "core/Session.h"
#include "core/SqlValue.h"

#include <QApplication>
#include <QComboBox>

namespace wms {

namespace {

using TypeCode::C;

// Adds one item for each row, in row order and behind whatever the list already holds; repeated
// values are not dropped. Emptying the list before and choosing an entry afterwards are the
// caller's part.
void appendComboColumn(QWidget *list, const ResultSet &rows, QStringView column)
{
    for (int r = 0; r < rows.rowCount(); ++r)
        addListItem(list, rows.text(r, column));
}

// An empty list gets -1, no current entry, as index 0 would point at nothing.
void selectFirst(QWidget *list) { setListIndex(list, listCount(list) > 0 ? 0 : -1); }

// Runs a loader's call; a failed call or a missing column is reported through ok.
std::optional<ResultSet> runReported(const char *routine, const QString &sql, QStringView column, bool *ok)
{
    auto rows = ExecuteSQL(sql);
    if (!rows) {
        reportFailure(ok, {routine, sql, true, {}});
        return std::nullopt;
    }
    // The column is looked for only when there are rows, so an empty result passes as a success
    // and the caller simply has nothing to add. The caller can thus tell "nothing found" (a result
    // with no rows) from "could not be read" (no result at all).
    if (rows->rowCount() > 0 && !rows->hasColumn(column)) {
        reportFailure(ok, {routine, sql, false, QStringLiteral("Column not found: %1").arg(column)});
        return std::nullopt;
    }
    return rows;
}

} // namespace

void Load_Client_Combo(QComboBox *combo, const QString &userGroup)
{
    if (!combo)
        return;
    // Comes before the list is filled, so the box takes typed codes even when the query fails or
    // lists nothing. Boxes that already take typing are left as they are, which makes loading the
    // same box again harmless.
    codeListTakesTyping(combo);
    clearList(combo);
    // Without a user group the plain client call runs with no arguments; a group of blanks counts
    // as none.
    const QString sql = userGroup.trimmed().isEmpty()
                            ? QStringLiteral("get_client")
                            : Procedure_Call_Text(QStringLiteral("exec get_group_clients")).arg(userGroup, C).text();
    auto rows = ExecuteSQL(sql);
    if (rows && rows->rowCount() > 0)
        appendComboColumn(combo, *rows, u"Client");
    // With no clients the load ends here, so the box's lock and the current client stay as they
    // were.
    const int count = listCount(combo);
    if (count == 0)
        return;
    // A single client leaves nothing to choose, so it is selected and the box locked. The other
    // branch unlocks explicitly, because an earlier load of the same box may have locked it.
    if (count == 1) {
        setListIndex(combo, 0);
        Set_Control_Locked(combo, true);
    } else {
        if (!pickers::currentClient().isEmpty())
            Find_In_List(pickers::currentClient(), combo);
        else
            setListIndex(combo, 0);
        Set_Control_Locked(combo, false);
    }
    // A current client that is not among the clients stays as it was.
    const int index = listIndex(combo);
    // The box and the session are brought into step here. With no current client and the clients A
    // and B, index 0 is chosen above and A becomes the current client. Nothing is written when the
    // two already agree or when no entry is chosen.
    if (index >= 0 && listItem(combo, index) != pickers::currentClient())
        pickers::setCurrentClient(listItem(combo, index));
}

void Load_Customer_Group_Combo(QComboBox *combo, const QString &client)
{
    if (!combo)
        return;
    codeListTakesTyping(combo);
    clearList(combo);
    auto rows = ExecuteSQL(Procedure_Call_Text(QStringLiteral("customer_master_field_get"))
                               .arg(client, C)
                               .literal(QStringLiteral("''"))
                               .literal(QStringLiteral("'customer_group'")));
    if (rows && rows->rowCount() > 0)
        appendComboColumn(combo, *rows, u"customer_group");
    // QComboBox makes the first item added to an empty box its current one, so the choice is taken
    // away again; the user starts with no group chosen.
    setListIndex(combo, -1);
}

void Load_Customer_Combo(QComboBox *combo, const QString &client, bool names)
{
    if (!combo)
        return;
    // Codes with their names are read, not typed.
    if (!names)
        codeListTakesTyping(combo);
    clearList(combo);
    auto rows = ExecuteSQL(Procedure_Call_Text(QStringLiteral("customer_master_field_get"))
                               .arg(client, C)
                               .literal(QStringLiteral("''"))
                               .literal(QStringLiteral("'customer, customer_name'")));
    if (rows && rows->rowCount() > 0) {
        for (int r = 0; r < rows->rowCount(); ++r) {
            QString item = rows->text(r, u"Customer");
            // With names, an item is the code, ten blanks and the name in one text. Whoever reads
            // such a box gets the whole text, not the bare code.
            if (names)
                item += QString(10, u' ') + rows->text(r, u"customer_name");
            addListItem(combo, item);
        }
    }
    setListIndex(combo, -1);
}

void Load_Warehouse_Combo(QComboBox *combo, const QString &client, const QString &item, bool *ok)
{
    if (ok)
        *ok = true;
    if (!combo)
        return;
    codeListTakesTyping(combo);
    clearList(combo);
    // A blank client is no failure: the list has been emptied, no call is made and `ok` stays
    // true.
    if (client.trimmed().isEmpty())
        return;
    const QString sql = Procedure_Call_Text(QStringLiteral("get_client_warehouse"))
                            .arg(client, C)
                            .arg(item, C)
                            .arg(Current_Login()->User_Group, C);
    auto rows = runReported("Load_Warehouse_Combo", sql, u"Warehouse", ok);
    if (!rows)
        return;
    // An answer without rows is told to the user here, but `ok` stays true, since the call itself
    // succeeded.
    if (rows->rowCount() == 0) {
        Show_Message(QStringLiteral("No warehouse valid for client / user"),
                     QStringLiteral("Please verify Product zoning aud user access."), Msg::Critical);
        return;
    }
    appendComboColumn(combo, *rows, u"Warehouse");
    selectFirst(combo);
}

void Load_Delivery_Combo(QComboBox *combo, const QString &client, const QString &customer, bool *ok)
{
    if (ok)
        *ok = true;
    if (!combo)
        return;
    codeListTakesTyping(combo);
    clearList(combo);
    const QString sql = Procedure_Call_Text(QStringLiteral("get_customer_delivery")).arg(client, C).arg(customer, C);
    if (auto rows = runReported("Load_Delivery_Combo", sql, u"delivery", ok))
        appendComboColumn(combo, *rows, u"delivery");
    // Runs after a failed call too, so the box ends with no entry chosen either way.
    setListIndex(combo, -1);
    letWindowsRepaint();
}

void Load_Task_Operator_Combo(QComboBox *combo, const QString &warehouse, const QString &client,
                              const QString &code, const QString &flag, bool *ok)
{
    if (ok)
        *ok = true;
    if (!combo)
        return;
    codeListTakesTyping(combo);
    clearList(combo);
    // Below access level 30 no query is made, and the list then holds only the signed-on user.
    if (Current_Login()->AccessLvl >= 30) {
        // These arguments are joined by "," without a blank, as the call was always sent.
        const QString sql = QStringLiteral("get_task_operator ") + SQL_Value(warehouse, C) + u',' + SQL_Value(client, C)
                            + u',' + SQL_Value(code, C) + u',' + SQL_Value(flag, C) + u','
                            + SQL_Value(Current_Login()->User_Group, C);
        if (auto rows = runReported("Load_Task_Operator_Combo", sql, u"UserID", ok))
            appendComboColumn(combo, *rows, u"UserID");
    }
    const QString self = signedOnUserId();
    // The user's own ID is in the list in every case, even after a failed query. If the rows give
    // U1 and U2 and the user is U9, the list becomes U9, U1, U2 with U9 current.
    if (!Find_In_List(self, combo)) {
        addListItem(combo, self, 0);
        setListIndex(combo, 0);
    }
}

void Load_Product_Owner_Combo(QComboBox *combo, const QString &client, const QString &item)
{
    if (!combo)
        return;
    codeListTakesTyping(combo);
    clearList(combo);
    auto rows = ExecuteSQL(Procedure_Call_Text(QStringLiteral("get_product_owner")).arg(client, C).arg(item, C));
    if (rows && rows->rowCount() > 0)
        appendComboColumn(combo, *rows, u"Customer");
    setListIndex(combo, -1);
}

void Load_Purchase_Order_Combo(QComboBox *combo, const QString &client, const QString &status, const QString &columnName)
{
    if (!combo)
        return;
    // What the user has typed must outlive the reload, since emptying and filling the list can
    // change the edit text. It is put back once before the query, so that it shows during the
    // wait, and once more after the items are added.
    const QString typed = combo->currentText();
    clearList(combo);
    if (combo->isEditable())
        combo->setEditText(typed);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    QString sql = QStringLiteral("extract_purchase_order ") + SQL_Value(client, C) + u',' + SQL_Value(status, C);
    if (!columnName.isEmpty())
        sql += u',' + SQL_Value(columnName, C);
    auto rows = ExecuteSQL(sql);
    // The column name asked for is both sent to the procedure and used to read the rows. A failed
    // call or a result without that column leaves the list empty and the typed text in place, with
    // no message from here.
    if (rows && rows->rowCount() > 0 && rows->hasColumn(columnName)) {
        for (int r = 0; r < rows->rowCount(); ++r) {
            const QVariant value = rows->value(r, columnName);
            if (!value.isNull())
                addListItem(combo, value.toString());
        }
    }
    if (combo->isEditable())
        combo->setEditText(typed);
    QApplication::restoreOverrideCursor();
}

void Load_Container_Combo(QComboBox *combo, const QString &client, const QString &direction,
                          const QString &shipmentNo, bool *ok)
{
    if (ok)
        *ok = true;
    if (!combo)
        return;
    codeListTakesTyping(combo);
    clearList(combo);
    const QString sql = Procedure_Call_Text(QStringLiteral("tms_shipment_container_get"))
                            .arg(client, C)
                            .arg(direction, C)
                            .arg(shipmentNo, C);
    if (auto rows = runReported("Load_Container_Combo", sql, u"Container_No", ok))
        appendComboColumn(combo, *rows, u"Container_No");
    selectFirst(combo);
}

void Load_Shipment_Combo(QComboBox *combo, const QString &direction, const QString &status, const QString &client,
                         bool *ok)
{
    if (ok)
        *ok = true;
    if (!combo)
        return;
    codeListTakesTyping(combo);
    clearList(combo);
    const QString sql = Procedure_Call_Text(QStringLiteral("shipment_no_get"))
                            .arg(direction, C)
                            .arg(status, C)
                            .arg(client, C);
    if (auto rows = runReported("Load_Shipment_Combo", sql, u"shipment_no", ok)) {
        appendComboColumn(combo, *rows, u"shipment_no");
        // A blank entry goes in front and is made current, so no shipment is chosen at first: S1
        // and S2 become blank, S1, S2. It is added for an empty result too, but not after a failed
        // call.
        addListItem(combo, QString(), 0);
        setListIndex(combo, 0);
    }
}

void Load_Station_Combo(QComboBox *combo, const QString &client, const QString &warehouse, bool *ok)
{
    if (ok)
        *ok = true;
    if (!combo)
        return;
    codeListTakesTyping(combo);
    if (client.trimmed().isEmpty() || warehouse.trimmed().isEmpty()) {
        titledBox(QStringLiteral("Please Specify Client."), Msg::Critical);
        return;
    }
    // Qt stacks override cursors, so each one set needs its own restore. There is no return
    // between here and the restore; one added later would leave the wait cursor showing.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    clearList(combo);
    auto rows = ExecuteSQL(Procedure_Call_Text(QStringLiteral("exec get_station2")).arg(client, C).arg(warehouse, C));
    // A failed query only stops the load.
    if (rows && rows->rowCount() > 0) {
        appendComboColumn(combo, *rows, u"station");
        selectFirst(combo);
    }
    QApplication::restoreOverrideCursor();
}

void Load_Supplier_Combo(QComboBox *combo, const QString &client, bool flag)
{
    if (!combo)
        return;
    codeListTakesTyping(combo);
    clearList(combo);
    auto rows = ExecuteSQL(Procedure_Call_Text(QStringLiteral("exec get_supplier"))
                               .arg(client, C)
                               .arg(QString(), C)
                               .arg(flag ? QStringLiteral("Y") : QStringLiteral("N"), C));
    if (rows && rows->rowCount() > 0)
        appendComboColumn(combo, *rows, u"Supplier");
    setListIndex(combo, -1);
}

void Load_User_Combo(QComboBox *combo, const QString &userToSelect)
{
    if (!combo)
        return;
    codeListTakesTyping(combo);
    clearList(combo);
    auto rows = ExecuteSQL(Procedure_Call_Text(QStringLiteral("generic_sp_get"))
                               .arg(QStringLiteral("user_profile"), C)
                               .arg(QStringLiteral("userid"), C));
    if (rows && rows->rowCount() > 0)
        appendComboColumn(combo, *rows, u"UserID");
    // The choice is cleared before the search, so the first user listed does not stand as chosen
    // when no user is asked for.
    setListIndex(combo, -1);
    if (!userToSelect.isEmpty())
        Find_In_List(userToSelect, combo);
}

// Takes a plain widget, not only a combo box, and so works through the list helpers alone; the
// step that makes a combo box take typed codes is not run here.
void Load_Authorised_Group_Combo(QWidget *list, const QString &groupToSelect, bool *ok)
{
    if (ok)
        *ok = true;
    if (!list)
        return;
    clearList(list);
    const QString sql = Procedure_Call_Text(QStringLiteral("user_group_authorised_get")).arg(signedOnUserId(), C);
    if (auto rows = runReported("Load_Authorised_Group_Combo", sql, u"User_Group", ok))
        appendComboColumn(list, *rows, u"User_Group");
    setListIndex(list, -1);
    if (!groupToSelect.isEmpty())
        Find_In_List(groupToSelect, list);
}

void Load_User_Warehouse_Combo(QComboBox *combo, const QString &userId)
{
    if (!combo)
        return;
    codeListTakesTyping(combo);
    clearList(combo);
    auto rows = ExecuteSQL(Procedure_Call_Text(QStringLiteral("get_user_warehouse")).arg(userId, C));
    if (rows && rows->rowCount() > 0)
        appendComboColumn(combo, *rows, u"Warehouse");
    // A single warehouse is filled in and the box locked. A box that takes typing has it written
    // as edit text, a list-only one has it selected by index.
    if (listCount(combo) == 1) {
        if (combo->isEditable())
            combo->setEditText(listItem(combo, 0));
        else
            setListIndex(combo, 0);
        Set_Control_Locked(combo, true);
    } else {
        // The signed-on user's own warehouse, where the user starts; the
        // first one only when the user has none among them.
        const QString mine = pickers::currentWarehouse().trimmed();
        // MatchFixedString compares the whole text without regard to case, so "wh1" finds "WH1"
        // but not "WH10".
        const int own = mine.isEmpty() ? -1 : combo->findText(mine, Qt::MatchFixedString);
        if (own >= 0)
            setListIndex(combo, own);
        else
            selectFirst(combo);
        Set_Control_Locked(combo, false);
    }
}

void Load_Facility_Combo(QComboBox *combo, const QString &facilityType)
{
    if (!combo)
        return;
    codeListTakesTyping(combo);
    clearList(combo);
    auto rows = ExecuteSQL(Procedure_Call_Text(QStringLiteral("get_facility_type"))
                               .arg(facilityType, C)
                               .arg(signedOnUserId(), C));
    // A failed or empty answer stops here, so the lock and the enabled state keep what they had
    // before the load.
    if (!rows || rows->rowCount() == 0)
        return;
    appendComboColumn(combo, *rows, u"Warehouse");
    selectFirst(combo);
    Set_Control_Locked(combo, listCount(combo) == 1);
    // Apart from the lock for a single facility, users below level 30 get the box disabled,
    // however many facilities are listed.
    combo->setEnabled(Current_Login()->AccessLvl >= 30);
}

void Load_WhseStation(QComboBox *combo, const QString &warehouse, const QString &stationType)
{
    if (!combo)
        return;
    codeListTakesTyping(combo);
    clearList(combo);
    const QString sql = Procedure_Call_Text(QStringLiteral("get_whse_station2"))
                            .arg(warehouse, C)
                            .arg(stationType, C);
    auto rows = ExecuteSQL(sql);
    // A failed call ends the load quietly; a result with rows but no station column is logged
    // first. In both cases the list stays empty, as it was cleared above.
    if (!rows || (rows->rowCount() > 0 && !rows->hasColumn(u"station"))) {
        if (rows)
            Log_Runtime_Error(QStringLiteral("Load_WhseStation"), sql, -1, QStringLiteral("Column not found: station"),
                              QStringLiteral("pickers"));
        return;
    }
    appendComboColumn(combo, *rows, u"station");
    if (listCount(combo) > 0)
        addListItem(combo, QString(), 0);
    // Index 1 is the first real station, behind the blank put in front: A and B become blank, A, B
    // and A is chosen. With no stations no blank is added, the count is 0 and nothing is chosen.
    setListIndex(combo, listCount(combo) > 1 ? 1 : -1);
}

void Load_Zone_Combo(QComboBox *combo, const QString &warehouse, bool flag)
{
    if (!combo)
        return;
    codeListTakesTyping(combo);
    clearList(combo);
    auto rows = ExecuteSQL(Procedure_Call_Text(QStringLiteral("get_whse_zone"))
                               .arg(warehouse, C)
                               .arg(flag ? QStringLiteral("Y") : QStringLiteral("N"), C));
    if (rows && rows->rowCount() > 0)
        appendComboColumn(combo, *rows, u"Zone");
    // The flag does two things: it goes to the procedure as Y or N, and it decides whether the
    // first zone is chosen or none.
    if (flag)
        selectFirst(combo);
    else
        setListIndex(combo, -1);
}

void Load_Preferred_Locations(QComboBox *combo, const QString &client, const QString &item)
{
    if (!combo)
        return;
    codeListTakesTyping(combo);
    // The call text keeps its blank before the first argument, also when the
    // client is blank and goes as NULL.
    auto rows = ExecuteSQL(Procedure_Call_Text(QStringLiteral("product_prefer_location_get"))
                               .arg(client, C)
                               .arg(item, C)
                               .arg(pickers::currentWarehouse(), C));
    if (rows && rows->rowCount() > 0)
        appendComboColumn(combo, *rows, u"Location");
    // The first location returned becomes current, so the order of the procedure's rows decides
    // which one the user sees first.
    selectFirst(combo);
}

} // namespace wms
