/*
 * Maps a parameter to the way its value is picked, and converts billing group flags to words and
 * back. parameterPicker is a chain of tests in which the first match wins: group, then value type,
 * then code. A default-built choice means the value is typed. The functions keep no state, so the
 * calls may come in any order.
 */
#include "master/ParameterPickers.h"

namespace wms::master {

// The order of the tests matters: with value type BOOLEAN, PICK_METHOD in CUSTOMER_PARAMETER gets
// the N/Y picker, not its code list.
ParameterPickerChoice parameterPicker(const QString &group, const QString &code, const QString &valueType)
{
    using P = ParameterPicker;
    if (group == u"BILL GROUP")
        return {P::BillGroupWords, {}};
    if (valueType == u"BOOLEAN")
        return {P::Boolean, {}};
    if (group == u"CUSTOMER_PARAMETER") {
        if (code == u"DEFAULT_SO_GRADE")
            return {P::CodeList, QStringLiteral("GRADE")};
        if (code == u"PICK_METHOD")
            return {P::CodeList, QStringLiteral("PICK METHOD")};
        // Returning here keeps the group's other codes from reaching the general codes below, so
        // LANGUAGE in this group stays typed.
        return {};
    }
    if (group == u"GRADE_ZONE")
        return {P::PopupRow, QStringLiteral("WHSE_ZONE")};
    if (group == u"CLT_REPORT_FLAG") {
        if (code == u"PRINTER_APP_DEFAULT")
            return {P::Printer, {}};
        if (code.startsWith(u"REPORT") || code.startsWith(u"LABEL_") || code.contains(u"TEMPLATE"))
            return {P::Popup, QStringLiteral("REPORT")};
        return {};
    }
    if (group == u"CUST_REPORT_FLAG" || group == u"CLIENT_LABEL")
        return {P::ReportFile, {}};
    if (group == u"CLIENT_INTERFACE") {
        if (code == u"FTP_EXPORT" || code == u"FTP_IMPORT")
            return {P::Folder, {}};
        if (code == u"DESPATCH_OPTION")
            return {P::CodeList, QStringLiteral("DESPATCH_OPTION")};
        return {};
    }
    if (group == u"COMPANY_PARAMETER") {
        if (code == u"RPT_DEBIT_NOTE" || code == u"RPT_CREDIT_NOTE")
            return {P::FullPathFile, {}};
        return {};
    }
    if (valueType != u"TEXT")
        return {};
    // The code doubles as the name of its code list.
    if (code == u"STOCK_OWNER" || code == u"PICK_METHOD_EXTENSION")
        return {P::CodeList, code};
    if (code == u"CLIENT_GROUP")
        return {P::PopupRow, QStringLiteral("ENTITY")};
    if (code == u"DEFAULT_LOCATION_ASSIGN")
        return {P::FixedWords, QStringLiteral("SYSTEM|MANUAL")};
    if (code == u"DEFAULT RCPTTYPE")
        return {P::OrderTypes, QStringLiteral("RECEIPT")};
    if (code == u"INVENTORY_PRICING")
        return {P::ParameterCombo, QStringLiteral("PRICE TYPE")};
    if (code == u"ITEM_PICK_UOM_DEFAULT")
        return {P::AllUnits, {}};
    if (code == u"LANGUAGE")
        return {P::ValidationCodes, QStringLiteral("Language")};
    if (code == u"WHSE_PRIMARY_SO" || code == u"WHSE_PRIMARY_RECEIPT")
        return {P::Popup, QStringLiteral("WHSE_CLT")};
    return {};
}

// Only exact "Y" and "N" count; a blank or lower-case flag reads "Not In Use".
QString billGroupWord(const QString &flag)
{
    if (flag == u"Y")
        return QStringLiteral("Default");
    if (flag == u"N")
        return QStringLiteral("Enabled");
    return QStringLiteral("Not In Use");
}

// An unknown word also gives an empty flag, so the round trip keeps only "Y" and "N".
QString billGroupFlag(const QString &word)
{
    if (word == u"Enabled")
        return QStringLiteral("N");
    if (word == u"Default")
        return QStringLiteral("Y");
    return {};
}

} // namespace wms::master
