#pragma once

class QComboBox;
class QLineEdit;
class QString;
class QWidget;

namespace wms {

class LookupCombo;
class RecordBinding;

namespace master {

// The address controls of an entity record (client, customer, supplier).
struct EntityAddressControls
{
    QWidget *contactPerson = nullptr;
    QWidget *street = nullptr;
    QWidget *building = nullptr;
    QWidget *street3 = nullptr;
    QWidget *town = nullptr;
    QWidget *state = nullptr;
    QWidget *country = nullptr;
    QWidget *postCode = nullptr;
    QWidget *phone = nullptr;
    QWidget *fax = nullptr;
    QWidget *email = nullptr;
};

// Binds the address controls to the record's address columns ("contact_person",
// "Street", "Building", "Street3", "Town", "State", "Country", "post_code",
// "Phone", "fax", "email"), in that order; the binding goes on with the
// record's other fields.
RecordBinding &bindEntityAddress(RecordBinding &binding, const EntityAddressControls &controls);

// The state box drops down the states of the country box's country.
void pickStateOfCountry(LookupCombo *state, QComboBox *country);

} // namespace master
} // namespace wms
