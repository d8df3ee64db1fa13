/*
 * Small helpers for master screens: the current user, titled messages, and refilling grids, combos
 * and address controls. They keep no state of their own, but the user and message title come from
 * the session.
 */
#include "master/MasterKit.h"

#include "core/ControlText.h"
#include "core/FlexGrid.h"
#include "core/Messages.h"
#include "core/Session.h"
#include "pickers/PickerControls.h"
#include "core/LookupCombo.h"
#include "core/ResultSet.h"
#include "pickers/Lookup.h"

#include <QComboBox>

namespace wms::master {

QString userId()
{
    // With nobody logged in this gives a null string, so callers need no check of their own.
    return Current_Login() ? Current_Login()->User_ID : QString();
}

int titledBox(const QString &text, int style)
{
    return Messages().showBox(style, Program().App_Title, text);
}

void restoreTop(FlexGrid *grid, int top)
{
    // A grid with one row or none gets no fixed row. The old scroll position is restored only if
    // that row still exists: top 40 in a grid now holding 25 rows is ignored.
    grid->setFixedRows(grid->Rows() > 1 ? 1 : 0);
    if (top > 1 && top < grid->Rows())
        grid->setTopRow(top);
}

void setOnlyItem(QComboBox *combo, const QString &text)
{
    clearList(combo);
    if (!text.isEmpty()) {
        combo->addItem(text);
        combo->setCurrentIndex(0);
    }
}

void showEntityAddress(const EntityAddressTargets &targets, const ResultSet &rows)
{
    // Pairs each control with its column, so a screen lacking one of these boxes leaves that
    // target null and it is skipped. Values come from the first row only.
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
