/*
 * Fills combo boxes and tab bars from stored procedure answers, and finds, chooses or removes
 * entries in lists. Most combo loaders take one path: they do nothing without a combo, let it take
 * typing, clear it, run the call, append one column and leave nothing chosen, so a failed call
 * ends in an empty list. Load_Bill_Group_Combo and Load_State_Combo choose an entry instead.
 * Find_In_List moves the selection as it searches, and the functions built on it depend on that.
 * Tab positions count from 1 for callers and from 0 inside QTabBar.
 */
#include "pickers/ListHelpers.h"

#include "pickers/Lookup.h"
#include "pickers/PickerControls.h"
#include "pickers/PickerSession.h"

#include "core/ControlState.h"
#include "core/TypeCodes.h"
#include "core/ErrorLog.h"
#include "core/Executor.h"
#include "core/Messages.h"
#include "core/ScreenFramework.h"
#include "core/Session.h"
#include "core/SqlValue.h"

#include <QComboBox>
#include <QTabBar>

namespace wms {

namespace {

using TypeCode::C;

// The loader pattern: append the named column of every row (a Null as an
// empty item unless skipNull).
void appendColumn(QWidget *list, const ResultSet &rows, QStringView column, bool skipNull = false)
{
    for (int r = 0; r < rows.rowCount(); ++r) {
        const QVariant value = rows.value(r, column);
        if (skipNull && value.isNull())
            continue;
        addListItem(list, value.isNull() ? QString() : value.toString());
    }
}

} // namespace

// The flag only picks the third argument, "Y" when set and "DS" when not. The group is sent in
// upper case here, while Load_Parameter_Tabs sends it as given.
void Load_Parameter_Combo(QComboBox *combo, const QString &parameterGroup, bool flag)
{
    if (!combo)
        return;
    codeListTakesTyping(combo);
    clearList(combo);
    auto rows = ExecuteSQL(Procedure_Call_Text(QStringLiteral("parameter_get"))
                               .arg(parameterGroup.toUpper(), C)
                               .arg(QString(), C)
                               .arg(flag ? QStringLiteral("Y") : QStringLiteral("DS"), C)
                               .arg(Current_Login()->User_Group, C));
    if (rows && rows->rowCount() > 0)
        appendColumn(combo, *rows, u"Param_Code");
    setListIndex(combo, -1);
}

// The table name goes to the procedure first, in the reverse order of this function's parameters.
void Load_Generic_Combo(QComboBox *combo, const QString &columnName, const QString &tableName)
{
    if (!combo)
        return;
    codeListTakesTyping(combo);
    clearList(combo);
    auto rows = ExecuteSQL(Procedure_Call_Text(QStringLiteral("generic_sp_get"))
                               .arg(tableName, C)
                               .arg(columnName, C));
    if (rows && rows->rowCount() > 0 && rows->columnCount() > 0) {
        for (int r = 0; r < rows->rowCount(); ++r) {
            // The value is read by position, as the name of the answer's column depends on what
            // was asked for. The check on columnCount above makes sure that there is a column 0.
            const QVariant value = rows->value(r, 0);
            if (!value.isNull())
                addListItem(combo, value.toString().trimmed());
        }
    }
    setListIndex(combo, -1);
}

void Load_Department_Combo(QComboBox *combo, bool *ok)
{
    // Set before the first return, so the caller's flag has a value on every path. It ends false
    // only when the call fails or the answer has no Param_Code column; an answer without rows, or
    // no combo at all, still counts as ok.
    if (ok)
        *ok = true;
    if (!combo)
        return;
    codeListTakesTyping(combo);
    clearList(combo);
    // The call text always has its blank before the first argument, also when
    // that argument is NULL.
    auto rows = ExecuteSQL(Procedure_Call_Text(QStringLiteral("user_group_access_control_get"))
                               .arg(Current_Login()->User_Group, C)
                               .arg(QStringLiteral("DEPARTMENT"), C));
    if (!rows || !rows->hasColumn(u"Param_Code")) {
        if (ok)
            *ok = false;
        return;
    }
    // Codes the group may not use come without Param_Code and are not offered.
    appendColumn(combo, *rows, u"Param_Code", true);
    setListIndex(combo, -1);
}

void Load_Bill_Group_Combo(QComboBox *combo, const QString &client)
{
    if (!combo)
        return;
    codeListTakesTyping(combo);
    clearList(combo);
    // The second argument is the word null as the call has always sent it.
    auto rows = ExecuteSQL(Procedure_Call_Text(QStringLiteral("client_parameter_tbl_get"))
                               .arg(client, C)
                               .literal(QStringLiteral("null"))
                               .arg(QStringLiteral("BILL GROUP"), C));
    // The general list stands in when the client has no codes of its own, and also when the
    // client's call failed.
    if (!rows || rows->rowCount() == 0)
        rows = ExecuteSQL(Procedure_Call_Text(QStringLiteral("get_parameters")).arg(QStringLiteral("BILL GROUP"), C));
    if (!rows || rows->rowCount() == 0) {
        setListIndex(combo, -1);
        return;
    }
    appendColumn(combo, *rows, u"Param_Code");
    // The first code is the choice when no row is flagged. The loop does not stop at a flagged
    // row, so the last one wins: with A, B flagged and C flagged, C is chosen.
    QString chosen = rows->text(0, u"Param_Code");
    for (int r = 0; r < rows->rowCount(); ++r)
        if (rows->text(r, u"default_flag") == u"Y")
            chosen = rows->text(r, u"Param_Code");
    // The code can be found only because the items were appended before this call.
    Find_In_List(chosen, combo);
}

void Load_Order_Type_Combo(QComboBox *combo, const QString &documentType)
{
    if (!combo)
        return;
    codeListTakesTyping(combo);
    clearList(combo);
    auto rows = ExecuteSQL(Procedure_Call_Text(QStringLiteral("order_type_get")).arg(documentType, C));
    if (rows && rows->rowCount() > 0)
        appendColumn(combo, *rows, u"ORDER_TYPE");
    setListIndex(combo, -1);
}

void Load_All_UOM_Combo(QComboBox *combo)
{
    if (!combo)
        return;
    codeListTakesTyping(combo);
    clearList(combo);
    auto rows = ExecuteSQL(QStringLiteral("get_uom "));
    if (rows && rows->rowCount() > 0)
        appendColumn(combo, *rows, u"UOM");
    setListIndex(combo, -1);
}

void Load_UOM_Combo(QComboBox *combo, const QString &client, const QString &item)
{
    if (!combo)
        return;
    codeListTakesTyping(combo);
    clearList(combo);
    Procedure_Call_Text call(QStringLiteral("get_product_uom"));
    call.arg(client, C);
    // Without an item the call goes out with the client alone, and not with an empty second
    // argument.
    if (!item.trimmed().isEmpty())
        call.arg(item, C);
    auto rows = ExecuteSQL(call);
    if (rows && rows->rowCount() > 0) {
        for (int r = 0; r < rows->rowCount(); ++r) {
            const QString uom = rows->text(r, u"UOM");
            // Find_In_List serves as the test for duplicates here: EA, CS, EA in the answer gives
            // the two entries EA and CS.
            if (!Find_In_List(uom, combo))
                addListItem(combo, uom);
        }
    }
    letWindowsRepaint();
}

void Load_Validation_Code_Combo(QComboBox *combo, const QString &codeColumn, const QString &validationGroup)
{
    if (!combo)
        return;
    codeListTakesTyping(combo);
    clearList(combo);
    auto rows = ExecuteSQL(Procedure_Call_Text(QStringLiteral("exec get_validation_code"))
                               .arg(codeColumn, C)
                               .arg(validationGroup, C));
    if (rows && rows->rowCount() > 0)
        appendColumn(combo, *rows, u"Code");
    setListIndex(combo, -1);
}

void Load_State_Combo(QComboBox *combo, const QString &country, const QString &secondKey)
{
    if (!combo)
        return;
    codeListTakesTyping(combo);
    clearList(combo);
    auto rows = ExecuteSQL(Procedure_Call_Text(QStringLiteral("country_state_get"))
                               .arg(country, C)
                               .arg(secondKey, C));
    if (rows && rows->rowCount() > 0)
        appendColumn(combo, *rows, u"state_code");
    // A blank entry goes in front and is chosen, so the list opens on no state and the user can
    // return to that: three states give four entries. A country without states gets no blank
    // entry, and nothing is chosen.
    if (listCount(combo) > 0) {
        addListItem(combo, QString(), 0);
        setListIndex(combo, 0);
    } else {
        setListIndex(combo, -1);
    }
}

void Load_Parameter_Tabs(QTabBar *tabs, const QString &parameterGroup, const QString &option)
{
    if (!tabs)
        return;
    // The tabs behind a removed one move down, so taking index 0 again and again empties the bar.
    while (tabs->count() > 0)
        tabs->removeTab(0);
    // Qt's layouts size the tabs; the strip's minimum tab width needs no setting.
    auto rows = ExecuteSQL(Procedure_Call_Text(QStringLiteral("parameter_get"))
                               .arg(parameterGroup, C)
                               .arg(QString(), C)
                               .arg(option, C)
                               .arg(Current_Login()->User_Group, C));
    if (rows) {
        for (int r = 0; r < rows->rowCount(); ++r) {
            // The tab shows the description, while the code goes into the tab's data, where tabKey
            // and Find_Tab read it.
            const int at = tabs->insertTab(r, rows->text(r, u"Param_desc"));
            tabs->setTabData(at, rows->text(r, u"Param_Code"));
            tabs->setTabToolTip(at, Translate(rows->text(r, u"param_value")));
        }
    }
    // The strip's layout takes its height again now that it has tabs (tabs
    // added while it was hidden leave the old empty size in the layout).
    tabs->updateGeometry();
    letWindowsRepaint();
}

void Load_Form_Control_Tabs(QTabBar *tabs, const QString &menuOption)
{
    if (!tabs)
        return;
    while (tabs->count() > 0)
        tabs->removeTab(0);
    auto rows = ExecuteSQL(Procedure_Call_Text(QStringLiteral("app_form_control_get"))
                               .arg(signedOnUserId(), C)
                               .arg(menuOption, C));
    // The old tabs are gone by now, so a failed or empty answer leaves the bar without tabs.
    if (!rows || rows->rowCount() == 0)
        return;
    for (int r = 0; r < rows->rowCount(); ++r) {
        const int at = tabs->addTab(rows->text(r, u"key_desc"));
        tabs->setTabData(at, rows->text(r, u"key_code"));
        tabs->setTabToolTip(tabs->count() - 1, Translate(rows->text(r, u"tool_tip")));
    }
    tabs->updateGeometry();
}

QString tabKey(const QTabBar *tabs, int position)
{
    // Position 1 is Qt's tab 0. A position outside the bar gives an invalid QVariant and so an
    // empty key.
    return tabs ? tabs->tabData(position - 1).toString() : QString();
}

// Answers 1 both for a match on the first tab and for no match, so the result alone does not tell
// whether the key exists. The comparison is exact, with case and blanks.
int Find_Tab(const QString &key, const QTabBar *tabs)
{
    if (!tabs)
        return 1;
    for (int i = 0; i < tabs->count(); ++i)
        if (tabs->tabData(i).toString() == key)
            return i + 1;
    return 1;
}

// The list is cleared before the text is looked at, so an empty text simply empties the combo.
void Set_Combo_Text(QComboBox *combo, const QString &text)
{
    if (!combo)
        return;
    clearList(combo);
    if (text.isEmpty())
        return;
    // Style 0 has an edit field, which takes the text without a list item. Style 2 gets the text
    // as its only item, which is then chosen. Any other style stays empty.
    switch (comboStyle(combo)) {
    case 0:
        combo->setEditText(text);
        break;
    case 2:
        addListItem(combo, text, 0);
        setListIndex(combo, 0);
        break;
    default:
        break;
    }
}

// Blanks around the text and the items are ignored, but case counts. The first match wins.
bool Find_In_List(const QString &text, QWidget *list)
{
    const QString wanted = text.trimmed();
    // The old selection goes first, so an answer of false means that nothing is chosen any more. A
    // caller that must keep the selection uses Find_In_List_Trimmed, which changes it only on a
    // match and only when select is set.
    setListIndex(list, -1);
    const int count = listCount(list);
    if (count < 1 || wanted.isEmpty())
        return false;
    for (int i = 0; i < count; ++i) {
        if (listItem(list, i).trimmed() == wanted) {
            setListIndex(list, i);
            return true;
        }
    }
    return false;
}

int Find_In_List_Trimmed(const QString &text, QWidget *list, bool select)
{
    const QString wanted = text.trimmed();
    const int count = listCount(list);
    if (count < 1 || wanted.isEmpty())
        return -1;
    for (int i = 0; i < count; ++i) {
        if (listItem(list, i).trimmed() == wanted) {
            if (select)
                setListIndex(list, i);
            return i;
        }
    }
    return -1;
}

void Remove_List_Item(const QString &text, QWidget *list)
{
    if (Find_In_List(text, list)) {
        // Find_In_List has just chosen the match, so the list's current index is the item to
        // remove. Only the first match goes.
        removeListItem(list, listIndex(list));
        letWindowsRepaint();
    }
}

void Clear_List_Selection(QWidget *listBox)
{
    for (int i = 0; i < listCount(listBox); ++i)
        setListItemSelected(listBox, i, false);
}

void Select_List_Items(QWidget *listBox, const QString &text)
{
    for (int i = 0; i < listCount(listBox); ++i) {
        // The item is trimmed but the text is not, so the text must come without outer blanks.
        // Only the first match is selected, and the other items keep their state;
        // Clear_List_Selection resets them.
        if (listItem(listBox, i).trimmed() == text) {
            setListItemSelected(listBox, i, true);
            break;
        }
    }
    letWindowsRepaint();
}

// An empty text passes, so a unit that must be filled in needs its own check. A valid one is also
// chosen in the list as a side effect.
bool Validate_UOM_Combo(QComboBox *combo)
{
    if (!combo)
        return true;
    // The text is read before the search, because Find_In_List drops the selection and the shown
    // text can change with it.
    const QString typed = combo->currentText().trimmed();
    if (!Find_In_List(typed, combo) && !typed.isEmpty()) {
        refuseAt(combo, QStringLiteral("Error! Invalid Unit of Measure."), Msg::Critical);
        return false;
    }
    return true;
}

// The combo is used at once, so unlike in the other loaders it must not be null.
void Load_StoredProcedure(QComboBox *combo, const QString &type, const QString &option, const QString &caller)
{
    combo->clear();
    // The call is kept as text so that the log entry for a failure shows exactly what was sent,
    // under the caller's name.
    const QString sql = Procedure_Call_Text(QStringLiteral("stored_procedure_get")).arg(type, C).arg(option, C);
    auto rows = ExecuteSQL(sql);
    if (!rows) {
        Log_Runtime_Error(caller + QStringLiteral(".LoadStoreProcedure"), sql, -1, QStringLiteral("The list was not read."),
                          QStringLiteral("pickers"));
        return;
    }
    for (int r = 0; r < rows->rowCount(); ++r)
        combo->addItem(rows->text(r, u"Name"));
}

} // namespace wms
