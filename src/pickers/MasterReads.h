#pragma once

#include "core/Decimal.h"

#include <QDate>
#include <QHash>
#include <QString>

class QWidget;

namespace wms {

// One-value reads of master data, one stored-procedure call each. Quiet reads
// answer their default on any failure. Reads marked "reports through ok"
// leave a failure (failed call, missing column, unreadable value) to the
// caller: *ok becomes false and the default is answered (without `ok` the
// failure goes to the error log).

QString Get_Company_Name(const QString &client);
// One field of the client master; only the fields the screens read are
// served ("client_name", the default, "costing", "email", "contact_person",
// "currency", "ls_billing_group", "billing_flag" and the change masks).
QString Get_Client_Field(const QString &client, const QString &fieldName = QStringLiteral("client_name"));
// The field names Get_Client_Field accepts.
bool isClientFieldName(const QString &fieldName);
QString Get_Client_Parameter(const QString &client, const QString &secondKey, const QString &parameterGroup,
                             const QString &parameterCode);
// Every parameter of a client (of one group when a group is given), read in
// one call: value() answers what Get_Client_Parameter answers for that group
// and code. Empty when the read failed.
class ClientParameters
{
public:
    QString value(const QString &parameterGroup, const QString &parameterCode) const
    {
        return m_values.value(parameterGroup.trimmed().toUpper() + u'\n' + parameterCode);
    }
    void insert(const QString &parameterGroup, const QString &parameterCode, const QString &value)
    {
        m_values.insert(parameterGroup + u'\n' + parameterCode, value);
    }

private:
    QHash<QString, QString> m_values;
};
ClientParameters Get_Client_Parameters(const QString &client, const QString &secondKey,
                                       const QString &parameterGroup = {});
QString Fetch_Client_Warehouse(const QString &client);
QString Get_Parameter_Description(const QString &parameterGroup, const QString &code);
QString Get_Account_Company_Name(const QString &company);
// A billing company's own (base) currency: the currency of the amounts it
// keeps in its books (vouchers, bank balances, assets); empty when unknown.
QString Get_Account_Company_Currency(const QString &company);
// Reports through ok.
QString Get_Composite_Address(const QString &kind, const QString &client, const QString &secondKey,
                              const QString &thirdKey, bool *ok = nullptr);
QString Get_Customer_Name(const QString &client, const QString &customer);
// Exact, as stored (it applies to money); zero without a rate.
Decimal Fetch_Exchange_Rate(const QString &client, const QString &currency, const QString &localCurrency);
QString Get_Product_Status(const QString &client, const QString &item);
// Reports through ok.
int Get_Equipment_Load_Unit(const QString &equipmentType, const QString &equipmentCode, bool *ok = nullptr);
// The location of a pallet shown without its suffix; empty (after a message)
// when the pallet is recorded in several locations.
QString Get_Pallet_Location(const QString &warehouse, const QString &palletId);
QString Get_Parameter_Desc(const QString &parameterGroup, const QString &code);
QString Get_Parameter_Value(const QString &parameterGroup, const QString &code);
// Reports through ok.
QString Get_Warehouse_Description(const QString &warehouse, bool *ok = nullptr);
// The signed-on user's name, whatever user ID is given; the ID when unknown. Reports through ok.
QString Get_User_Name(const QString &userId, bool *ok = nullptr);
// One column of one of the tables the database serves by key; a blank key
// column reads "client".
QString Generic_Lookup(const QString &keyValue, const QString &columnName, const QString &table,
                       const QString &keyColumn = QStringLiteral("client"));
QString Get_User_Group_Name(const QString &userGroup);
QString Get_Product_Description(const QString &client, const QString &item);
QString Get_Supplier_Name(const QString &client, const QString &supplier);
// Reports through ok.
QString Fetch_User_Warehouse(bool *ok = nullptr);
// Reports through ok (a Null check sum included).
double Get_Order_Checksum(const QString &documentKind, const QString &client, const QString &documentNo,
                          bool *ok = nullptr);
QString Get_User_Parameter(const QString &parameterGroup);
// Exact, as stored (it applies to money). Reports through ok (a Null rate included).
Decimal Get_Tax_Rate(const QString &company, const QDate &date, const QString &billCode, bool *ok = nullptr);
// At least 1. Reports through ok.
qint16 Get_Current_User_Count(bool *ok = nullptr);
// Empty when the call fails; a missing column reports through ok.
QString Get_Delivery_Zone(const QString &country, const QString &postalCode, bool *ok = nullptr);
// Reports through ok.
int Get_Client_Item_Count(const QString &client, bool *ok = nullptr);

// Control-filling reads: each given target takes its column; left-out targets
// are skipped.
struct EntityAddressTargets
{
    QWidget *name = nullptr;
    QWidget *street = nullptr;
    QWidget *building = nullptr;
    QWidget *street3 = nullptr;
    QWidget *town = nullptr;
    QWidget *state = nullptr;
    QWidget *country = nullptr;
    QWidget *postCode = nullptr;
    QWidget *phone = nullptr;
    QWidget *fax = nullptr;
    QWidget *contactPerson = nullptr;
    QWidget *paymentTerm = nullptr;
    QWidget *currency = nullptr;
};
// Building, street 3 and town without targets of their own go as further
// lines of the street target.
// The name of a business entity; empty for an unknown code.
QString Get_Entity_Name(const QString &entityCode);
// The description of a transaction (bill) code as the "TRX_CODE" lookup
// offers it: a code of the company, of the type ("AR", "AP", "%" for any), and
// for a client given, with quotedOnly "Y", only a code on the client's quotation
// in force; a service type keeps codes of that type and of none. Empty for a
// code the lookup would not offer.
QString Get_Trx_Code_Description(const QString &company, const QString &trxType, const QString &code,
                                 const QString &client = {}, const QString &quotedOnly = {},
                                 const QString &serviceType = {});
void Get_Entity_Address(const QString &entityCode, const EntityAddressTargets &targets);
// The business-entity lookup behind a name box: the chosen entity's code goes
// to codeBox, its name to nameBox and its address to the other targets.
void pickEntityWithAddress(QWidget *codeBox, QWidget *nameBox, EntityAddressTargets targets);
// Reports through ok.
void Get_Postal_Street(const QString &country, const QString &postalCode, QWidget *buildingNumber, QWidget *street,
                       QWidget *buildingName = nullptr, bool *ok = nullptr);
// Reports through ok.
void Get_Item_Cost(const QString &client, const QString &supplier, const QString &item, QWidget *currency,
                   QWidget *unitCost, bool *ok = nullptr);
// Reports through ok.
void Fetch_Selling_Price(const QString &client, const QString &customer, const QString &item, QWidget *currency,
                         QWidget *unitPrice, bool *ok = nullptr);

} // namespace wms
