#include "master/CustomerRules.h"

namespace wms::master {

void applyCustomerSaveDefaults(CustomerSaveFields &f)
{
    const QString code = f.customer.trimmed();
    if (f.customerGroup.trimmed().isEmpty())
        f.customerGroup = code;
    if (f.stockOwnerGroup.trimmed().isEmpty())
        f.stockOwnerGroup = code;
    if (f.priceType.trimmed().isEmpty())
        f.priceType = QStringLiteral("NA");
    if (f.paymentTerm.trimmed().isEmpty())
        f.paymentTerm = QStringLiteral("NA");
    if (f.billTo.trimmed().isEmpty()) {
        f.billTo = f.name;
        f.billStreet = f.street;
        f.billBuilding = f.building;
        f.billTown = f.town;
        f.billCountry = f.country;
        f.billPostCode = f.postCode;
    }
}

bool defaultDeliveryAddress(const CustomerMainAddress &main, DeliveryFields &d)
{
    if (!d.code.trimmed().isEmpty())
        return false;
    d.code = main.customer;
    d.name = main.name;
    d.street = main.street;
    d.building = main.building;
    d.town = main.town;
    d.country = main.country;
    d.postCode = main.postCode;
    d.phone = main.phone;
    d.fax = main.fax;
    d.email = main.email;
    return true;
}

} // namespace wms::master
