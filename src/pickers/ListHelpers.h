#pragma once

#include <QString>

class QComboBox;
class QTabBar;
class QWidget;

namespace wms {

// Code-list combo boxes. Each empties the box, calls its procedure, appends
// one item per row and applies its own selection rule; a failed call leaves
// the box empty (Load_Department_Combo reports it through `ok`).
void Load_Parameter_Combo(QComboBox *combo, const QString &parameterGroup, bool flag);
// One column of one of the tables the database serves for combos
// ("last_number_counter"/"seq_group", "tbl_street"/"street_name", "task_priority"/"task_type").
void Load_Generic_Combo(QComboBox *combo, const QString &columnName, const QString &tableName);
// The departments the user's group may use.
void Load_Department_Combo(QComboBox *combo, bool *ok = nullptr);
// The client's bill groups, or the general list when the client has none; the
// default group is selected.
void Load_Bill_Group_Combo(QComboBox *combo, const QString &client);
void Load_Order_Type_Combo(QComboBox *combo, const QString &documentType);
void Load_All_UOM_Combo(QComboBox *combo);
// The units of a client's item (each once); a blank item sends the client alone.
void Load_UOM_Combo(QComboBox *combo, const QString &client, const QString &item);
void Load_Validation_Code_Combo(QComboBox *combo, const QString &codeColumn, const QString &validationGroup);
// The states of a country, with an empty first item when there are any.
void Load_State_Combo(QComboBox *combo, const QString &country, const QString &secondKey);
// The call names of an object type ("P" the call-name procedures, "FN" other
// functions) that "stored_procedure_get " answers for an option ("R": only
// those the report procedure map allows). A failed read is logged under the
// caller's name and leaves the box empty.
void Load_StoredProcedure(QComboBox *combo, const QString &type, const QString &option, const QString &caller);

// Tab strips: tab keys are kept as the tab data, tool tips translated.
void Load_Parameter_Tabs(QTabBar *tabs, const QString &parameterGroup, const QString &option);
void Load_Form_Control_Tabs(QTabBar *tabs, const QString &menuOption);
// The position (from 1) of the first tab with that key; 1 when none has it.
int Find_Tab(const QString &key, const QTabBar *tabs);
// The key of a tab (position from 1).
QString tabKey(const QTabBar *tabs, int position);

// Shows a text in a combo box of any style: typed text for a drop-down combo,
// the only item for a drop-down list, nothing for a simple combo.
void Set_Combo_Text(QComboBox *combo, const QString &text);
// Selects the first item equal to the text (both trimmed, case counts);
// clears the selection first. False when none matches or the text is blank.
bool Find_In_List(const QString &text, QWidget *list);
// The index of that item (-1 when none), selected only when `select`.
int Find_In_List_Trimmed(const QString &text, QWidget *list, bool select);
void Remove_List_Item(const QString &text, QWidget *list);
void Clear_List_Selection(QWidget *listBox);
// Ticks the first item whose trimmed text equals the text as given.
void Select_List_Items(QWidget *listBox, const QString &text);
// A unit typed into the box must be one of its items: "Error! Invalid Unit of Measure." otherwise.
bool Validate_UOM_Combo(QComboBox *combo);

} // namespace wms
