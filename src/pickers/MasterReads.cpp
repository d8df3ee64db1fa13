/*
 * Runs small database reads and either returns one value (a name, code, rate, count or address) or
 * writes the row into controls of the calling screen. Most functions build a call text and hand it
 * to readText, which folds a failed call, no row and a missing column into "nothing", or to
 * readReported, which keeps a failure apart from an empty result. The public functions with an ok
 * parameter set it to true before anything else, so afterwards it speaks for this call alone. Read
 * results are not kept between calls; the signed-on user, the login company and the program
 * settings come from shared session state.
 */
#include "pickers/MasterReads.h"

#include "pickers/ListHelpers.h"
#include "pickers/Lookup.h"
#include "pickers/PickerControls.h"
#include "pickers/PickerErrors.h"

#include "core/ControlText.h"
#include "core/TypeCodes.h"
#include "core/Executor.h"
#include "core/Messages.h"
#include "core/Session.h"
#include "core/SqlValue.h"
#include "core/UnsavedEdits.h"
#include "core/ValueHelpers.h"

#include <QComboBox>
#include <QRegularExpression>

#include <cmath>

namespace wms {

namespace {

using TypeCode::C;

// The common read: the named column of the first row as text (Null: empty).
// Nothing when the call failed, no row came back or the column is missing.
std::optional<QString> readText(const QString &sql, QStringView column)
{
    // A Null in the column still counts as a value and comes back as empty text. A caller's
    // value_or fallback therefore applies to a failed call, no row or a missing column, but not to
    // Null.
    auto rows = ExecuteSQL(sql);
    if (!rows || rows->isEmpty() || !rows->hasColumn(column))
        return std::nullopt;
    return rows->text(0, column);
}

// The same for reads that report their failures: no row is not a failure.
struct Read
{
    // False inside a filled Read means the call worked but found no row; value has no meaning
    // then.
    bool hasRow = false;
    QVariant value;
};
// An empty optional means the failure has already gone to reportFailure, so the caller only has to
// return its default. The value stays a QVariant so that callers can still tell Null from empty
// text.
std::optional<Read> readReported(const char *routine, const QString &sql, QStringView column, bool *ok)
{
    auto rows = ExecuteSQL(sql);
    if (!rows) {
        // The flag is true for a call that failed as a whole and needs no text; failures found in
        // the returned data pass false with a message of their own.
        reportFailure(ok, {routine, sql, true, {}});
        return std::nullopt;
    }
    if (rows->isEmpty())
        return Read{};
    // Checked only once a row is known to exist, so an empty result never counts as a missing
    // column.
    if (!rows->hasColumn(column)) {
        reportFailure(ok, {routine, sql, false, QStringLiteral("Column not found: %1").arg(column)});
        return std::nullopt;
    }
    return Read{true, rows->value(0, column)};
}

// Must run before the first early return of a function: later code only touches ok to report a
// failure, and a caller's leftover false would otherwise look like one.
void clearReadOk(bool *ok)
{
    if (ok)
        *ok = true;
}

// The number at the start of a text (0 when it does not start with one).
double leadingNumber(const QString &text)
{
    // Takes sign, digits and decimal point and ignores what follows: "12.5 kg" gives 12.5, " -3"
    // gives -3, "abc" gives 0. Exponents are not read, so "1e3" gives 1.
    static const QRegularExpression number(QStringLiteral("^\\s*[-+]?(\\d+\\.?\\d*|\\.\\d+)"));
    const QRegularExpressionMatch match = number.match(text);
    return match.hasMatch() ? match.captured(0).trimmed().toDouble() : 0.0;
}

// A numeric value that must be there: Null or not a number fails.
std::optional<double> requiredNumber(const QVariant &value)
{
    // The whole text must be a number with a decimal point: "12.5" passes, while "12.5 kg" and
    // "1,5" fail. leadingNumber is the lenient counterpart.
    if (value.isNull())
        return std::nullopt;
    bool isNumber = false;
    const double number = value.toString().trimmed().toDouble(&isNumber);
    if (!isNumber)
        return std::nullopt;
    return number;
}

// The list that isClientFieldName checks against. Entries must be in lower case, because the name
// is lowered before the comparison and an entry with capitals would never match.
const QStringList &clientFieldNames()
{
    static const QStringList names = {
        QStringLiteral("client_name"), QStringLiteral("costing"), QStringLiteral("email"),
        QStringLiteral("contact_person"), QStringLiteral("currency"), QStringLiteral("ls_billing_group"),
        QStringLiteral("billing_flag"), QStringLiteral("rch_change_cs"), QStringLiteral("soh_change_cs"),
        QStringLiteral("poh_change_cs"), QStringLiteral("doh_change_cs"), QStringLiteral("toh_change_cs")};
    return names;
}

// A null target means the screen has no box for this value, and the value is dropped.
void setTarget(QWidget *target, const QString &text)
{
    if (target)
        setControlText(target, text);
}

} // namespace

// Ignores case and surrounding blanks, so " Email " is accepted; a blank name is not a field name.
bool isClientFieldName(const QString &fieldName) { return clientFieldNames().contains(fieldName.trimmed().toLower()); }

QString Get_Company_Name(const QString &client)
{
    // Returned for a blank client without a database call, and also when the read brings nothing.
    // A client whose company is Null gets empty text instead.
    const QString fallback = Current_Login()->Company;
    if (client.trimmed().isEmpty())
        return fallback;
    return readText(Procedure_Call_Text(QStringLiteral("get_client_company")).arg(client, C), u"Company").value_or(fallback);
}

QString Get_Client_Field(const QString &client, const QString &fieldName)
{
    if (client.isEmpty())
        return {};
    QString field = fieldName.trimmed();
    // A blank field name asks for the client's name. This has to precede the check below, which
    // would turn a blank name away.
    if (field.isEmpty())
        field = QStringLiteral("client_name");
    // The field name goes into the call text as it stands: only the names the
    // screens read are sent.
    if (!isClientFieldName(field))
        return {};
    // The client is quoted by SQL_Value, but the field name is placed between quotes by hand, so
    // it must have passed the check above.
    const QString sql = QStringLiteral("client_master_field_get ") + SQL_Value(client, C) + QStringLiteral(", '")
                        + field.toLower() + QStringLiteral("' ");
    // The value arrives in data_string whichever field was asked for.
    return readText(sql, u"data_string").value_or(QString());
}

QString Get_Client_Parameter(const QString &client, const QString &secondKey, const QString &parameterGroup,
                             const QString &parameterCode)
{
    return readText(Procedure_Call_Text(QStringLiteral("client_parameter_tbl_get"))
                        .arg(client, C)
                        .arg(secondKey, C)
                        .arg(parameterGroup, C)
                        .arg(parameterCode, C),
                    u"param_value")
        .value_or(QString());
}

// Collects all returned rows under their group and code, where Get_Client_Parameter takes the
// value of the first row only. A failed call or a missing column gives an empty set, which the
// caller cannot tell from a client without parameters.
ClientParameters Get_Client_Parameters(const QString &client, const QString &secondKey, const QString &parameterGroup)
{
    ClientParameters parameters;
    const auto rows = ExecuteSQL(Procedure_Call_Text(QStringLiteral("client_parameter_tbl_get"))
                                     .arg(client, C)
                                     .arg(secondKey, C)
                                     .arg(parameterGroup, C)
                                     .arg(QString(), C));
    if (!rows || !rows->hasColumn(u"param_group") || !rows->hasColumn(u"param_code") || !rows->hasColumn(u"param_value"))
        return parameters;
    for (int r = 0; r < rows->rowCount(); ++r)
        parameters.insert(rows->text(r, u"param_group"), rows->text(r, u"param_code"), rows->text(r, u"param_value"));
    return parameters;
}

QString Fetch_Client_Warehouse(const QString &client)
{
    return readText(Procedure_Call_Text(QStringLiteral("get_client_warehouse")).arg(client, C), u"Warehouse").value_or(QString());
}

// The group is sent in capitals together with the user group of the login. Get_Parameter_Desc asks
// a different procedure and sends the group as given, so the two are not interchangeable.
QString Get_Parameter_Description(const QString &parameterGroup, const QString &code)
{
    return readText(Procedure_Call_Text(QStringLiteral("parameter_get"))
                        .arg(parameterGroup.toUpper(), C)
                        .arg(code, C)
                        .arg(QStringLiteral("Y"), C)
                        .arg(Current_Login()->User_Group, C),
                    u"Param_desc")
        .value_or(QString());
}

QString Get_Account_Company_Name(const QString &company)
{
    return readText(Procedure_Call_Text(QStringLiteral("acc_company_get")).arg(company, C), u"company_name").value_or(QString());
}

// Makes the same call as Get_Account_Company_Name but reads another column. The code is trimmed,
// while the name is returned as it was read.
QString Get_Account_Company_Currency(const QString &company)
{
    if (company.trimmed().isEmpty())
        return {};
    return readText(Procedure_Call_Text(QStringLiteral("acc_company_get")).arg(company, C), u"currency")
        .value_or(QString())
        .trimmed();
}

// A failed call, no row and a Null address all give empty text; only ok tells the failure from the
// other two.
QString Get_Composite_Address(const QString &kind, const QString &client, const QString &secondKey,
                              const QString &thirdKey, bool *ok)
{
    clearReadOk(ok);
    const QString sql = Procedure_Call_Text(QStringLiteral("address_composite_get"))
                            .arg(kind, C)
                            .arg(client, C)
                            .arg(secondKey, C)
                            .arg(thirdKey, C);
    const auto read = readReported("Get_Composite_Address", sql, u"address", ok);
    return read && read->hasRow && !read->value.isNull() ? read->value.toString() : QString();
}

QString Get_Customer_Name(const QString &client, const QString &customer)
{
    // The third argument goes in through literal, so it has to bring its own quotes.
    const QString sql = Procedure_Call_Text(QStringLiteral("customer_master_field_get"))
                            .arg(client, C)
                            .arg(customer, C)
                            .literal(QStringLiteral("'customer_name'"));
    return readText(sql, u"customer_name").value_or(QString());
}

// A failed call, no row and a text that is not a plain number all end in a default Decimal, with
// no ok to tell them apart. A caller that multiplies or divides by the rate must allow for that.
Decimal Fetch_Exchange_Rate(const QString &client, const QString &currency, const QString &localCurrency)
{
    const auto text = readText(Procedure_Call_Text(QStringLiteral("get_exchange_rate"))
                                   .arg(client, C)
                                   .arg(currency, C)
                                   .arg(localCurrency, C),
                               u"exchange_rate");
    if (!text)
        return Decimal();
    return Decimal::fromPlainText(text->trimmed()).value_or(Decimal());
}

QString Get_Product_Status(const QString &client, const QString &item)
{
    return readText(Procedure_Call_Text(QStringLiteral("product_field_get"))
                        .arg(client, C)
                        .arg(item, C)
                        .arg(QStringLiteral("status"), C),
                    u"Status")
        .value_or(QString());
}

int Get_Equipment_Load_Unit(const QString &equipmentType, const QString &equipmentCode, bool *ok)
{
    clearReadOk(ok);
    const QString sql = Procedure_Call_Text(QStringLiteral("get_equipment")).arg(equipmentType, C).arg(equipmentCode, C);
    const auto read = readReported("Get_Equipment_Load_Unit", sql, u"load_unit", ok);
    if (!read || !read->hasRow)
        return 0;
    // Null is turned into empty text before the conversion. In the default rounding mode halves go
    // to the even neighbour: 2.5 gives 2 and 3.5 gives 4.
    return int(std::nearbyint(To_Double(read->value.isNull() ? QString() : read->value.toString())));
}

QString Get_Pallet_Location(const QString &warehouse, const QString &palletId)
{
    if (palletId.trimmed().isEmpty())
        return {};
    // The procedure gets the pallet id with the program's check suffix appended, not the bare id.
    auto rows = ExecuteSQL(Procedure_Call_Text(QStringLiteral("get_exist_pallet_location"))
                               .arg(warehouse, C)
                               .arg(palletId + Program().Pallet_Check_Suffix, C));
    if (!rows || !rows->hasColumn(u"Location"))
        return {};
    // With several locations none is picked: the user gets a message and the caller gets empty
    // text, the same result as for a pallet that was not found.
    if (rows->rowCount() > 1) {
        titledBox(QStringLiteral("ERROR! Multiple locations exist for pallet. ") + u'\r'
                               + QStringLiteral("Please sychronise the pallet's location."), Msg::Critical | Msg::OkOnly);
        return {};
    }
    return rows->rowCount() == 1 ? rows->text(0, u"Location") : QString();
}

QString Get_Parameter_Desc(const QString &parameterGroup, const QString &code)
{
    return readText(Procedure_Call_Text(QStringLiteral("get_parameters")).arg(parameterGroup, C).arg(code, C), u"Param_desc")
        .value_or(QString());
}

QString Get_Parameter_Value(const QString &parameterGroup, const QString &code)
{
    return readText(Procedure_Call_Text(QStringLiteral("get_parameters")).arg(parameterGroup, C).arg(code, C), u"param_value")
        .value_or(QString());
}

QString Get_Warehouse_Description(const QString &warehouse, bool *ok)
{
    clearReadOk(ok);
    const QString sql = Procedure_Call_Text(QStringLiteral("exec get_warehouse")).arg(warehouse, C);
    const auto read = readReported("Get_Warehouse_Description", sql, u"Description", ok);
    return read && read->hasRow && !read->value.isNull() ? read->value.toString() : QString();
}

// userId does not choose the profile; it is the answer when the call fails or brings no row, so
// the screen still has something to show. A profile with a Null name gives empty text.
QString Get_User_Name(const QString &userId, bool *ok)
{
    clearReadOk(ok);
    // Every caller asks for the signed-on user; the profile read is that user's.
    const QString sql = Procedure_Call_Text(QStringLiteral("get_user_profile")).arg(signedOnUserId(), C);
    const auto read = readReported("Get_User_Name", sql, u"UserName", ok);
    if (!read || !read->hasRow)
        return userId;
    return read->value.isNull() ? QString() : read->value.toString();
}

QString Generic_Lookup(const QString &keyValue, const QString &columnName, const QString &table, const QString &keyColumn)
{
    if (columnName.isEmpty())
        return {};
    // A blank key column means the table is searched by "client".
    const QString key = keyColumn.trimmed().isEmpty() ? QStringLiteral("client") : keyColumn;
    auto rows = ExecuteSQL(Procedure_Call_Text(QStringLiteral("generic_sp_get"))
                               .arg(table, C)
                               .arg(columnName, C)
                               .arg(key, C)
                               .arg(keyValue, C));
    if (!rows || rows->isEmpty() || rows->columnCount() == 0)
        return {};
    // Read by position, so the name the procedure gives its result column does not matter.
    return rows->text(0, 0);
}

QString Get_User_Group_Name(const QString &userGroup)
{
    return readText(Procedure_Call_Text(QStringLiteral("user_group_get")).arg(userGroup, C), u"Group_Name").value_or(QString());
}

QString Get_Product_Description(const QString &client, const QString &item)
{
    return readText(Procedure_Call_Text(QStringLiteral("product_description_get")).arg(client, C).arg(item, C),
                    u"Description")
        .value_or(QString());
}

QString Get_Supplier_Name(const QString &client, const QString &supplier)
{
    if (supplier.isEmpty())
        return {};
    return readText(Procedure_Call_Text(QStringLiteral("get_supplier")).arg(client, C).arg(supplier, C), u"supplier_name")
        .value_or(QString());
}

// Makes the same profile call as Get_User_Name and reads the warehouse from it. Empty text with ok
// still true means no profile row or no warehouse in it.
QString Fetch_User_Warehouse(bool *ok)
{
    clearReadOk(ok);
    const QString sql = Procedure_Call_Text(QStringLiteral("get_user_profile")).arg(signedOnUserId(), C);
    const auto read = readReported("Fetch_User_Warehouse", sql, u"Warehouse", ok);
    return read && read->hasRow && !read->value.isNull() ? read->value.toString() : QString();
}

// A result of 0 is ambiguous: it may be the sum itself, a missing row or a failure. Only the
// failure clears ok, so callers comparing check sums need to look at ok as well.
double Get_Order_Checksum(const QString &documentKind, const QString &client, const QString &documentNo, bool *ok)
{
    clearReadOk(ok);
    const QString sql = Procedure_Call_Text(QStringLiteral("order_checksum_get"))
                            .arg(documentKind, C)
                            .arg(client, C)
                            .arg(documentNo, C);
    const auto read = readReported("Get_Order_Checksum", sql, u"check_sum", ok);
    if (!read || !read->hasRow)
        return 0;
    // Null counts as a failure here, while a missing row above does not.
    const auto number = requiredNumber(read->value);
    if (!number) {
        reportFailure(ok, {"Get_Order_Checksum", sql, false, QStringLiteral("The check sum is not a number.")});
        return 0;
    }
    return *number;
}

// Calls the same procedure as Get_Parameter_Description, but with two arguments: the signed-on
// user's id stands where that function sends a code, and the value is read rather than the
// description.
QString Get_User_Parameter(const QString &parameterGroup)
{
    return readText(Procedure_Call_Text(QStringLiteral("parameter_get"))
                        .arg(parameterGroup, C)
                        .arg(signedOnUserId(), C),
                    u"param_value")
        .value_or(QString());
}

Decimal Get_Tax_Rate(const QString &company, const QDate &date, const QString &billCode, bool *ok)
{
    clearReadOk(ok);
    // The procedure takes the bill code before the date, the reverse of this function's own
    // parameters.
    const QString sql = Procedure_Call_Text(QStringLiteral("tax_rate_bill_code_get"))
                            .arg(company, C)
                            .arg(billCode, C)
                            .arg(date, TypeCode::DATE);
    const auto read = readReported("Get_Tax_Rate", sql, u"tax_rate", ok);
    if (!read || !read->hasRow)
        return Decimal();
    // A rate that cannot be converted is reported, while a missing row gives a default Decimal
    // with ok left true.
    const auto rate = Decimal::fromValue(read->value);
    if (!rate) {
        reportFailure(ok, {"Get_Tax_Rate", sql, false, QStringLiteral("The tax rate is not a number.")});
        return Decimal();
    }
    return *rate;
}

// The result is at least 1 on every path, also after a failure, so callers can rely on a positive
// count; ok shows whether it was really read.
qint16 Get_Current_User_Count(bool *ok)
{
    clearReadOk(ok);
    const QString sql = QStringLiteral("user_login_count_get");
    const auto read = readReported("Get_Current_User_Count", sql, u"User_Count", ok);
    if (!read || !read->hasRow)
        return 1;
    const auto number = requiredNumber(read->value);
    if (!number) {
        reportFailure(ok, {"Get_Current_User_Count", sql, false, QStringLiteral("The user count is not a number.")});
        return 1;
    }
    const double rounded = std::nearbyint(*number);
    // Limited before the cast, because converting a double outside the range of qint16 is
    // undefined. A count of 40000 becomes 32767.
    const qint16 count = rounded > 32767 ? qint16(32767) : rounded < -32768 ? qint16(-32768) : qint16(rounded);
    return count > 1 ? count : qint16(1);
}

QString Get_Delivery_Zone(const QString &country, const QString &postalCode, bool *ok)
{
    clearReadOk(ok);
    const QString sql = Procedure_Call_Text(QStringLiteral("delivery_route_postal_default")).arg(country, C).arg(postalCode, C);
    auto rows = ExecuteSQL(sql);
    // A failed call is treated like a postal code without a zone and leaves ok true; only a
    // missing column is reported. readReported would report the failed call too.
    if (!rows || rows->isEmpty())
        return {};
    if (!rows->hasColumn(u"delivery_zone")) {
        reportFailure(ok, {"Get_Delivery_Zone", sql, false, QStringLiteral("Column not found: delivery_zone")});
        return {};
    }
    return rows->text(0, u"delivery_zone");
}

int Get_Client_Item_Count(const QString &client, bool *ok)
{
    clearReadOk(ok);
    if (client.isEmpty())
        return 0;
    const QString sql = Procedure_Call_Text(QStringLiteral("client_item_count")).arg(client, C);
    const auto read = readReported("Get_Client_Item_Count", sql, u"item_count", ok);
    if (!read || !read->hasRow)
        return 0;
    // Read leniently: "12 items" gives 12, and Null or a text without a leading number gives 0
    // without a report.
    return int(std::nearbyint(leadingNumber(read->value.toString())));
}

QString Get_Entity_Name(const QString &entityCode)
{
    const QString code = entityCode.trimmed();
    if (code.isEmpty())
        return {};
    // Only the first row is compared, with case respected: asking for "AB" when "ABC" comes first
    // gives empty text.
    auto rows = ExecuteSQL(Procedure_Call_Text(QStringLiteral("entity_master_get")).arg(code, C));
    // The read takes a short or wildcard key as the start of codes: only the
    // code itself names an entity.
    if (!rows || rows->isEmpty() || rows->text(0, u"entity_code") != code)
        return {};
    return rows->text(0, u"entity_name");
}

QString Get_Trx_Code_Description(const QString &company, const QString &trxType, const QString &code,
                                 const QString &client, const QString &quotedOnly, const QString &serviceType)
{
    const QString key = code.trimmed();
    if (key.isEmpty() || company.trimmed().isEmpty())
        return {};
    // Several rows can match the pattern, so all are searched, ignoring case and outer blanks. For
    // "VAT" with rows "VAT1" and "vat ", the second one supplies the description.
    auto rows = ExecuteSQL(Procedure_Call_Text(QStringLiteral("acc_trx_code_get"))
                               .arg(company, C)
                               .arg(trxType, C)
                               .arg(key, C)
                               .arg(client, C)
                               .arg(quotedOnly, C)
                               .arg(serviceType, C));
    // The read takes the code as a pattern: only the code itself is named.
    if (rows)
        for (int row = 0; row < rows->rowCount(); ++row)
            if (rows->text(row, u"trx_code").trimmed().compare(key, Qt::CaseInsensitive) == 0)
                return rows->text(row, u"trx_descr");
    return {};
}

// A blank code, a failed call or an unknown entity leaves the boxes as they were, so old address
// text stays until a row is found.
void Get_Entity_Address(const QString &entityCode, const EntityAddressTargets &t)
{
    if (entityCode.trimmed().isEmpty())
        return;
    auto rows = ExecuteSQL(Procedure_Call_Text(QStringLiteral("entity_master_get")).arg(entityCode, C));
    if (!rows || rows->isEmpty())
        return;
    // Pairs each box with its column; null boxes and columns absent from the result are skipped,
    // which lets a screen supply only the boxes it has.
    const struct
    {
        QWidget *target;
        const char16_t *column;
    } fields[] = {{t.name, u"entity_name"}, {t.street, u"Street"},         {t.building, u"Building"},
                  {t.street3, u"Street3"},  {t.town, u"Town"},             {t.state, u"State"},
                  {t.country, u"Country"},  {t.postCode, u"post_code"},    {t.phone, u"Phone"},
                  {t.fax, u"fax"},          {t.contactPerson, u"contact_person"}, {t.paymentTerm, u"payment_term"},
                  {t.currency, u"Currency"}};
    for (const auto &field : fields)
        if (field.target && rows->hasColumn(field.column))
            setControlText(field.target, rows->text(0, field.column));
    // Address parts without a target of their own go as lines of the street box.
    if (t.street) {
        // Has to follow the loop above: each line is appended to what the street box holds, and
        // writing Street afterwards would wipe the lines out.
        const struct
        {
            QWidget *target;
            const char16_t *column;
        } lines[] = {{t.building, u"Building"}, {t.street3, u"Street3"}, {t.town, u"Town"}};
        // With a building box but none for Street3 and Town, the street box ends up as Street,
        // Street3 and Town on three lines. An empty part still adds its line break.
        for (const auto &line : lines)
            if (!line.target)
                setControlText(t.street, controlText(t.street) + QStringLiteral("\r\n") + rows->text(0, line.column));
    }
}

// Only values that are not blank are written, so what the user typed stays where the lookup has no
// answer.
void Get_Postal_Street(const QString &country, const QString &postalCode, QWidget *buildingNumber, QWidget *street,
                       QWidget *buildingName, bool *ok)
{
    clearReadOk(ok);
    if (postalCode.trimmed().isEmpty())
        return;
    const QString sql = Procedure_Call_Text(QStringLiteral("crm_postal_street_get")).arg(country, C).arg(postalCode, C);
    auto rows = ExecuteSQL(sql);
    if (!rows) {
        reportFailure(ok, {"Get_Postal_Street", sql, true, {}});
        return;
    }
    if (rows->isEmpty())
        return;
    const QString number = rows->text(0, u"building_number").trimmed();
    const QString streetName = rows->text(0, u"street_name").trimmed();
    const QString name = rows->text(0, u"building_name").trimmed();
    if (!number.isEmpty())
        setTarget(buildingNumber, number);
    if (!streetName.isEmpty() && street) {
        if (isComboBox(street)) {
            // Only a street missing from the list is added, at the top, and then selected there.
            // Without this test, repeated lookups would pile up duplicates.
            if (!Find_In_List(streetName, street)) {
                addListItem(street, streetName, 0);
                setListIndex(street, 0);
            }
        } else {
            setControlText(street, streetName);
        }
    }
    if (!name.isEmpty())
        setTarget(buildingName, name);
}

namespace {
// Shared by the cost and selling price reads; routine is the name that appears in a failure
// report. No row leaves both boxes alone without a report.
void fillPrice(const char *routine, const QString &sql, QWidget *currency, QWidget *price, bool *ok)
{
    clearReadOk(ok);
    auto rows = ExecuteSQL(sql);
    if (!rows) {
        reportFailure(ok, {routine, sql, true, {}});
        return;
    }
    if (rows->isEmpty())
        return;
    // Both columns are checked before either box is written, so a failure never leaves a new
    // currency beside an old price.
    if (!rows->hasColumn(u"Currency") || !rows->hasColumn(u"unit_price")) {
        reportFailure(ok, {routine, sql, false, QStringLiteral("Column not found: Currency or unit_price")});
        return;
    }
    // A blank currency keeps the one on screen, but the price is written even when empty.
    const QString code = rows->text(0, u"Currency");
    if (!code.trimmed().isEmpty())
        setTarget(currency, code);
    setTarget(price, rows->text(0, u"unit_price"));
}
} // namespace

void Get_Item_Cost(const QString &client, const QString &supplier, const QString &item, QWidget *currency,
                   QWidget *unitCost, bool *ok)
{
    fillPrice("Get_Item_Cost",
              Procedure_Call_Text(QStringLiteral("item_cost_get")).arg(client, C).arg(supplier, C).arg(item, C), currency,
              unitCost, ok);
}

void Fetch_Selling_Price(const QString &client, const QString &customer, const QString &item, QWidget *currency,
                         QWidget *unitPrice, bool *ok)
{
    fillPrice("Fetch_Selling_Price",
              Procedure_Call_Text(QStringLiteral("get_selling_price")).arg(client, C).arg(customer, C).arg(item, C),
              currency, unitPrice, ok);
}

} // namespace wms

namespace wms {

// targets is taken by value, so setting its name box here does not change the caller's copy.
void pickEntityWithAddress(QWidget *codeBox, QWidget *nameBox, EntityAddressTargets targets)
{
    // The name the user chose from the name box's list is an edit of the
    // name box, whatever box the list writes its code into.
    if (Popup_Select_Row(QStringLiteral("ENTITY"), codeBox,
                         {controlText(codeBox), QString(), QString(), controlText(nameBox)}))
        noteUserPick(nameBox);
    targets.name = nameBox;
    // Runs whether or not a row was picked, so after a cancelled list the address is read again
    // for the code still in the box. The code is taken from the box after the popup, since the
    // list writes its choice there.
    Get_Entity_Address(controlText(codeBox).trimmed(), targets);
}

} // namespace wms
