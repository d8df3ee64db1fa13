/*
 * Connects the address controls of an entity screen to their record columns and to the state
 * lookup. Binding returns the caller's chain so that further fields can follow.
 */
#include "master/EntityAddress.h"

#include "core/ControlState.h"
#include "core/LookupCombo.h"
#include "core/Messages.h"
#include "core/RecordBinding.h"
#include "master/ClientRules.h"
#include "pickers/Lookup.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPointer>

namespace wms::master {

RecordBinding &bindEntityAddress(RecordBinding &binding, const EntityAddressControls &c)
{
    return binding.bind(c.contactPerson, QStringLiteral("contact_person"))
        .bind(c.street, QStringLiteral("Street"))
        .bind(c.building, QStringLiteral("Building"))
        .bind(c.street3, QStringLiteral("Street3"))
        .bind(c.town, QStringLiteral("Town"))
        .bind(c.state, QStringLiteral("State"))
        .bind(c.country, QStringLiteral("Country"))
        .bind(c.postCode, QStringLiteral("post_code"))
        .bind(c.phone, QStringLiteral("Phone"))
        .bind(c.fax, QStringLiteral("fax"))
        .bind(c.email, QStringLiteral("email"));
}

void pickStateOfCountry(LookupCombo *state, QComboBox *country)
{
    // The handler runs at each drop-down and reads both boxes then, so a country changed later is
    // respected. It holds plain pointers, so the country box must still exist whenever the state
    // list opens.
    state->onDropDown = [state, country] {
        Popup_Select_Row(QStringLiteral("COUNTRY_STATE"), state, {country->currentText(), state->currentText()});
    };
}

} // namespace wms::master
