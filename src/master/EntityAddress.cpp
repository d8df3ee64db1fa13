#include "master/EntityAddress.h"

#include "core/ControlText.h"
#include "core/LookupCombo.h"
#include "core/ResultSet.h"
#include "pickers/Lookup.h"

#include <QComboBox>

namespace wms::master {

void showEntityAddress(const EntityAddressTargets &targets, const ResultSet &rows)
{
    const struct
    {
        QWidget *target;
        const char16_t *column;
    } fields[] = {{targets.contactPerson, u"contact_person"}, {targets.street, u"Street"},
                  {targets.building, u"Building"},           {targets.street3, u"Street3"},
                  {targets.town, u"Town"},                   {targets.state, u"State"},
                  {targets.country, u"Country"},             {targets.postCode, u"post_code"},
                  {targets.phone, u"Phone"},                 {targets.fax, u"fax"}};
    for (const auto &f : fields)
        if (f.target)
            setControlText(f.target, rows.text(0, QStringView(f.column)));
}

void pickStateOfCountry(LookupCombo *state, QComboBox *country)
{
    state->onDropDown = [state, country] {
        Popup_Select_Row(QStringLiteral("COUNTRY_STATE"), state, {country->currentText(), state->currentText()});
    };
}

} // namespace wms::master
