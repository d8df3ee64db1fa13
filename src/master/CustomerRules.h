#pragma once

#include <QString>

namespace wms::master {

// What the customer save fills in before it sends the record.
struct CustomerSaveFields
{
    QString customer, name;
    QString street, building, street3, town, state, country, postCode;
    QString customerGroup, stockOwnerGroup, priceType, paymentTerm;
    QString billTo, billStreet, billBuilding, billStreet3, billTown, billState, billCountry, billPostCode;
};

// Blank groups become the customer's own code, blank price type and payment
// term "NA"; a blank Bill To takes the name and main address (lines 1, 2 and
// 4, country and postal code; line 3 and state are not copied).
void applyCustomerSaveDefaults(CustomerSaveFields &f);

// A delivery address as the delivery page shows it.
struct DeliveryFields
{
    QString code, name, contact, street, building, street3, town, state, country, postCode;
    QString phone, fax, email, email2, instruction, mapFile, route, drop;
};
// The customer's main address as the delivery default reads it.
struct CustomerMainAddress
{
    QString customer, name, street, building, town, country, postCode, phone, fax, email;
};
// A blank delivery code takes the customer's code; the blank ones of name,
// line 1, building, town, country, postal code, telephone, fax and e-mail
// take the main address, and every typed field keeps what was typed. True
// when it copied.
bool defaultDeliveryAddress(const CustomerMainAddress &main, DeliveryFields &d);

} // namespace wms::master
