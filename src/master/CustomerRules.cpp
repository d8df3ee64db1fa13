/*
 * Fills blank customer and delivery fields in place from values already entered, testing blankness
 * on trimmed text so that spaces count as empty. Neither function reports an error or touches a
 * control.
 */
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
    // Bill To alone decides for the whole block: when it is blank, the billing fields below are
    // overwritten even if they hold text.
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
    // A delivery that already has a code is left untouched, including its blank fields, so a
    // second call after a successful default changes nothing.
    if (!d.code.trimmed().isEmpty())
        return false;
    // What was typed stays; only the blank fields take the main address.
    const auto fill = [](QString &field, const QString &value) {
        if (field.trimmed().isEmpty())
            field = value;
    };
    d.code = main.customer;
    fill(d.name, main.name);
    fill(d.street, main.street);
    fill(d.building, main.building);
    fill(d.town, main.town);
    fill(d.country, main.country);
    fill(d.postCode, main.postCode);
    fill(d.phone, main.phone);
    fill(d.fax, main.fax);
    fill(d.email, main.email);
    return true;
}

} // namespace wms::master
