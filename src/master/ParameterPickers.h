#pragma once

#include <QString>

namespace wms::master {

// The picker behind a parameter's value in the parameter table editor.
enum class ParameterPicker {
    None,              // typed
    BillGroupWords,    // "Not In Use", "Enabled", "Default"
    Boolean,           // "N", "Y"
    CodeList,          // Select_Parameter on the code list of `list`
    PopupRow,          // Popup_Select_Row with the lookup type `list`
    Popup,             // Popup_Select with the lookup type `list`
    Printer,           // the printer dialog
    ReportFile,        // a file relative to the report folder
    FullPathFile,      // a file by its full path
    Folder,            // a folder (the interface folders), from the folder dialog
    FixedWords,        // the words in `list`, separated by "|"
    OrderTypes,        // Load_Order_Type_Combo with `list`
    ParameterCombo,    // Load_Parameter_Combo with `list`
    AllUnits,          // Load_All_UOM_Combo
    ValidationCodes,   // Load_Validation_Code_Combo with "Code" and `list`
};

struct ParameterPickerChoice
{
    ParameterPicker kind = ParameterPicker::None;
    QString list;
};

// Which picker a parameter's value has, by group, code and value type. The
// special groups have pickers only for the codes listed for them; elsewhere a
// listed code has its picker only for the value type "TEXT".
ParameterPickerChoice parameterPicker(const QString &group, const QString &code, const QString &valueType);

// The billing group words and flags: "Y" "Default", "N" "Enabled", anything
// else "Not In Use"; and back (the flag of a word, empty for "Not In Use").
QString billGroupWord(const QString &flag);
QString billGroupFlag(const QString &word);

} // namespace wms::master
