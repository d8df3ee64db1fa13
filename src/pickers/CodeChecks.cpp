/*
 * Answers questions about codes, owners, serial flags, imports and statuses, mostly by running one
 * database call and reading its answer, and rounds quantities to their unit. Checks that take an
 * ok pointer set it true on entry and hand it to the failure report, so a caller can tell a plain
 * refusal from a read that broke; the others fold a failed read into their ordinary result. The
 * count checks go through countIsOne, which builds on readCheck, while quieter lookups use
 * firstText. Get_Change_Status_Mask supplies a mask text of the form that Status_Change_Allowed
 * tests by position.
 */
#include "pickers/CodeChecks.h"

#include "core/Decimal.h"

#include "pickers/MasterReads.h"
#include "pickers/PickerErrors.h"

#include "core/TypeCodes.h"
#include "core/ErrorLog.h"
#include "core/Executor.h"
#include "core/Messages.h"
#include "core/RecordKey.h"
#include "core/Session.h"
#include "core/SqlValue.h"

#include <QLineEdit>
#include <QWidget>

#include <cmath>

namespace wms {

namespace {

using TypeCode::C;

// Runs first in each public check that takes ok, so a value left by an earlier call cannot be
// taken for a failure of this one. A null pointer is accepted from callers that do not need the
// distinction.
void clearOk(bool *ok)
{
    if (ok)
        *ok = true;
}

// A failed call, an empty answer and an absent column all come back as nullopt, and nothing is
// reported here. The callers turn that into empty text, so they cannot tell these cases apart.
std::optional<QString> firstText(const QString &sql, QStringView column)
{
    auto rows = ExecuteSQL(sql);
    if (!rows || rows->isEmpty() || !rows->hasColumn(column))
        return std::nullopt;
    return rows->text(0, column);
}

// A whole number read from a status or count column; nothing when it is not one.
std::optional<long long> wholeNumber(const QString &text)
{
    bool isNumber = false;
    // Parsing as a double lets a count written as "1.00" pass and be rounded to 1 below. Empty
    // text fails the parse and gives nullopt, not 0.
    const double value = text.trimmed().toDouble(&isNumber);
    if (!isNumber)
        return std::nullopt;
    return (long long)std::nearbyint(value);
}

// A raising check's read: the first row's column, or a failure reported.
struct CheckRead
{
    bool failed = false;
    bool hasRow = false;
    QString text;
};
// Has three outcomes: failed, already reported through ok; no row, with both flags false and empty
// text; or a row with its text. Callers must test failed first, because a missing row is not an
// error here and each check decides what it means.
CheckRead readCheck(const char *routine, const QString &sql, QStringView column, bool *ok)
{
    auto rows = ExecuteSQL(sql);
    if (!rows) {
        reportFailure(ok, {routine, sql, true, {}});
        return {true, false, {}};
    }
    // Tested before the column, so an answer without rows is never reported as lacking one.
    if (rows->isEmpty())
        return {};
    if (!rows->hasColumn(column)) {
        reportFailure(ok, {routine, sql, false, QStringLiteral("Column not found: %1").arg(column)});
        return {true, false, {}};
    }
    return {false, true, rows->text(0, column)};
}

// Passes only on a count of exactly 1. A missing row counts as 0, so no row, 0 and 2 all show the
// message and return false without a failure report. Text that is not a number is reported through
// ok instead, and the message is not shown.
bool countIsOne(const char *routine, const QString &sql, const QString &message, bool *ok)
{
    const CheckRead read = readCheck(routine, sql, u"nCount", ok);
    if (read.failed)
        return false;
    std::optional<long long> count = read.hasRow ? wholeNumber(read.text) : std::optional<long long>(0);
    if (!count) {
        reportFailure(ok, {routine, sql, false, QStringLiteral("The count is not a number.")});
        return false;
    }
    if (*count == 1)
        return true;
    titledBox(message, Msg::Information | Msg::OkOnly);
    return false;
}

} // namespace

bool Customer_Exists(const QString &client, const QString &customer)
{
    return anyRow(Procedure_Call_Text(QStringLiteral("get_customer_info")).arg(client, C).arg(customer, C));
}

bool Matching_Product_Exists(const QString &client, const QString &item)
{
    return anyRow(Procedure_Call_Text(QStringLiteral("exec get_matching_product")).arg(client, C).arg(item, C));
}

bool Customer_Code_Valid(const QString &client, const QString &customer, bool *ok)
{
    clearOk(ok);
    return countIsOne("Customer_Code_Valid",
                      Procedure_Call_Text(QStringLiteral("customer_count_check")).arg(client, C).arg(customer, C),
                      QStringLiteral("Invalid Customer Code"), ok);
}

bool Supplier_Code_Valid(const QString &client, const QString &supplier, bool *ok)
{
    clearOk(ok);
    return countIsOne("Supplier_Code_Valid",
                      Procedure_Call_Text(QStringLiteral("supplier_count_check")).arg(client, C).arg(supplier, C),
                      QStringLiteral("Invalid Supplier Code"), ok);
}

bool Item_Code_Valid(const QString &client, const QString &item, bool *ok)
{
    clearOk(ok);
    const QString sql = Procedure_Call_Text(QStringLiteral("get_product_info")).arg(client, C).arg(item, C);
    const CheckRead read = readCheck("Item_Code_Valid", sql, u"Status", ok);
    if (read.failed)
        return false;
    // An unknown item (no row) and an inactive one, in any letter case, share the same message.
    // Any other status passes, a blank one included.
    if (read.hasRow && read.text.toUpper() != u"INACTIVE")
        return true;
    Show_Message(QStringLiteral("Item Code invalid / inactive."), {}, Msg::Critical);
    return false;
}

bool Location_Is_Available(const QString &warehouse, const QString &location)
{
    // A blank location counts as available and costs no database read.
    if (location.trimmed().isEmpty())
        return true;
    // The match is exact, including case. A failed or empty read becomes empty text and so answers
    // false.
    return firstText(Procedure_Call_Text(QStringLiteral("location_status_get")).arg(warehouse, C).arg(location, C),
                     u"Status")
               .value_or(QString())
           == u"AVAIL";
}

bool Stock_Owner_Valid(const QString &client, const QString &customer, const QString &item)
{
    return Result_Protocol::of(
               ExecuteSQL(Procedure_Call_Text(QStringLiteral("check_stock_owner")).arg(client, C).arg(customer, C).arg(item, C)))
        .done();
}

bool Check_Serial_Flag(const QString &client, const QString &item, const QString &mode)
{
    // A failed read leaves the flag empty. In mode T that gives false, since only "T" passes; in
    // mode R it gives true, since everything but "N" passes. Any other mode is false whatever the
    // flag.
    const QString flag =
        firstText(Procedure_Call_Text(QStringLiteral("serial_flag_check")).arg(client, C).arg(item, C), u"Serial_No")
            .value_or(QString());
    if (mode == u"T")
        return flag == u"T";
    if (mode == u"R")
        return flag != u"N";
    return false;
}

bool Check_Serial_WO(const QString &client, const QString &worksOrderNo)
{
    const QString sql = Procedure_Call_Text(QStringLiteral("check_serial_recording")).arg(client, C).arg(worksOrderNo, C);
    const auto rows = ExecuteSQL(sql);
    const Result_Protocol answer = Result_Protocol::of(rows);
    // The tests run from the outermost gap inwards, so the log names the first thing absent, and
    // done() is consulted only once a status column is known to exist.
    QString problem;
    if (!rows)
        problem = QStringLiteral("The call answered nothing.");
    else if (!answer.answered)
        problem = QStringLiteral("The call answered no row.");
    else if (!answer.rows.hasColumn(u"SQLstatus"))
        problem = QStringLiteral("Column not found: SQLstatus");
    if (!problem.isEmpty()) {
        // The call text is passed through redactCallText before it is logged. The caller just sees
        // false, the same as for a negative answer.
        Log_Runtime_Error(QStringLiteral("Check_Serial_WO"), redactCallText(sql), -1, problem, QStringLiteral("pickers"));
        return false;
    }
    return answer.done();
}

bool Check_Value_Add_Activity(const QString &client, bool *ok)
{
    clearOk(ok);
    if (client.trimmed().isEmpty())
        return false;
    const QString sql = Procedure_Call_Text(QStringLiteral("value_add_activity_get")).arg(client, C).arg(QString(), C);
    const auto rows = ExecuteSQL(sql);
    if (!rows) {
        reportFailure(ok, {"Check_Value_Add_Activity", sql, true, {}});
        return false;
    }
    const Result_Protocol answer = Result_Protocol::of(rows);
    // No row is an ordinary "no" and leaves ok alone; only a failed call or an absent status is
    // reported.
    if (!answer.answered)
        return false;
    if (reportMissingStatus({"Check_Value_Add_Activity", sql, false, {}}, answer, ok))
        return false;
    // Status -100 brings its own message for the user; the result is still decided by done(true)
    // below.
    if (answer.SQLstatus == -100)
        Show_Message(answer.sqlmsg, {}, Msg::Critical);
    return answer.done(true);
}

bool Check_WI_Import(const QString &importFile, bool *ok)
{
    clearOk(ok);
    const QString sql = Procedure_Call_Text(QStringLiteral("validate_wi_import")).arg(importFile, C);
    const auto rows = ExecuteSQL(sql);
    if (!rows) {
        reportFailure(ok, {"Check_WI_Import", sql, true, {}});
        return false;
    }
    const Result_Protocol answer = Result_Protocol::of(rows);
    if (!answer.answered)
        return false;
    if (reportMissingStatus({"Check_WI_Import", sql, false, {}}, answer, ok))
        return false;
    // A refusal by the procedure is shown with both of its message texts and leaves ok true,
    // unlike the failures above.
    if (!answer.done()) {
        Show_Message(answer.sqlmsg, answer.sqlmsg2, Msg::Critical);
        return false;
    }
    return true;
}

// True means that zones without locations were found and the user was warned. False covers none
// found, a blank warehouse and a failed read, the last being reported through ok.
bool Check_Zones_Without_Locations(const QString &warehouse, const QString &zone, bool *ok)
{
    clearOk(ok);
    if (warehouse.trimmed().isEmpty())
        return false;
    Procedure_Call_Text call(QStringLiteral("zone_no_location_check"));
    call.arg(warehouse, C);
    // The zone argument is left off entirely when blank, so the procedure is called with the
    // warehouse alone.
    if (!zone.trimmed().isEmpty())
        call.arg(zone, C);
    auto rows = ExecuteSQL(call);
    if (!rows) {
        reportFailure(ok, {"Check_Zones_Without_Locations", call.text(), true, {}});
        return false;
    }
    QStringList zones;
    for (int r = 0; r < rows->rowCount(); ++r)
        zones << rows->text(r, u"Zone");
    // Testing the joined text rather than the row count means rows with blank zone names raise no
    // warning.
    const QString collected = zones.join(u' ');
    if (collected.trimmed().isEmpty())
        return false;
    titledBox(Translate(QStringLiteral("Following Zones have not being assigned locations")) + QStringLiteral("  - ")
                           + collected + QStringLiteral("\r\r")
                           + Translate(QStringLiteral("Please assign locations to zone else delete. Otherwise putaway assign may fail.")), Msg::Critical | Msg::OkOnly);
    return true;
}

// Picks the client field for the document type and returns its text. A failed read, a missing row
// and a blank value all give the default mask, whose only Y is in position 1.
QString Get_Change_Status_Mask(const QString &client, const QString &documentType, bool *ok)
{
    clearOk(ok);
    const QString defaultMask = QStringLiteral("YNNNNNNNNN");
    QString column;
    if (documentType == u"RC")
        column = QStringLiteral("rch_change_cs");
    else if (documentType == u"SO")
        column = QStringLiteral("soh_change_cs");
    else if (documentType == u"PO")
        column = QStringLiteral("poh_change_cs");
    else if (documentType == u"DO")
        column = QStringLiteral("doh_change_cs");
    else if (documentType == u"TO")
        column = QStringLiteral("toh_change_cs");
    // The column name comes from the fixed literals above, so it is quoted by hand; the client is
    // caller data and goes through SQL_Value.
    const QString sql = QStringLiteral("client_master_field_get ") + SQL_Value(client, C) + QStringLiteral(", '")
                        + column + QStringLiteral("' ");
    const CheckRead read = readCheck("Get_Change_Status_Mask", sql, u"data_string", ok);
    if (read.failed)
        return defaultMask;
    return read.text.trimmed().isEmpty() ? defaultMask : read.text;
}

// Turns the status into a 1-based position in the mask and allows the change if a Y stands there.
// With "YNNNNNNNNN", "DATA ENTRY" is position 1 and allowed, while "PICKED" is position 6 and
// refused. Statuses sharing a position, such as "CLOSED" and "CONFIRMED", are switched together.
bool Status_Change_Allowed(const QString &mask, const QString &status)
{
    static const struct
    {
        const char16_t *status;
        int position;
    } table[] = {{u"DATA ENTRY", 1}, {u"WAITING", 2},    {u"BACK ORDER", 3}, {u"PUTAWAY", 4}, {u"IN PROGRESS", 4},
                 {u"PICKING", 5},    {u"PICKED", 6},     {u"DESPATCHED", 7}, {u"DO PRINT", 7}, {u"IN TRANSIT", 7},
                 {u"CLOSED", 8},     {u"CONFIRMED", 8},  {u"DELETED", 9},    {u"CANCELLED", 9}};
    // Statuses not in the table, including ones in other letter case, use position 10.
    int position = 10;
    for (const auto &entry : table) {
        if (status == QStringView(entry.status)) {
            position = entry.position;
            break;
        }
    }
    // The size test comes first, so a mask too short for the position refuses instead of being
    // read past its end.
    return mask.size() >= position && mask.at(position - 1) == u'Y';
}

// Costing "B" shows the control in every mode, "R" only in COSTING and "S" only in PRICING. Any
// other value hides it.
void Show_Costing_Control(QWidget *control, const QString &client, const QString &mode)
{
    if (!control)
        return;
    const QString costing = Get_Client_Field(client, QStringLiteral("costing"));
    bool visible = false;
    if (costing == u"B")
        visible = true;
    else if (costing == u"R")
        visible = mode == u"COSTING";
    else if (costing == u"S")
        visible = mode == u"PRICING";
    control->setVisible(visible);
}

namespace {

// The decimal places a unit's quantities take: 3 when it allows decimals, else 0.
int uomPlaces(const QString &uom)
{
    // A unit that cannot be read is treated as whole-number only, because empty text is not "Y".
    const QString decimals =
        firstText(Procedure_Call_Text(QStringLiteral("get_uom")).arg(uom, C), u"decimals").value_or(QString());
    return decimals == u"Y" ? 3 : 0;
}

} // namespace

// With decimals allowed, 2.3456 becomes 2.346; otherwise it becomes 2. The unit is looked up in
// the database on each call.
Decimal Apply_UOM_Decimals(const QString &uom, const Decimal &quantity)
{
    // Halves round away from zero, as a clerk and the database round: 2.5 whole units are 3.
    return quantity.rounded(uomPlaces(uom));
}

void roundQuantityToUnit(QLineEdit *box, const QString &uom)
{
    if (!box)
        return;
    const std::optional<Decimal> typed = Decimal::fromTyped(box->text());
    // Blank or unparsable text stays as typed, and the unit is not looked up.
    if (box->text().trimmed().isEmpty() || !typed)
        return;
    box->setText(Apply_UOM_Decimals(uom, *typed).shown());
}

} // namespace wms
