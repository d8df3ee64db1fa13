#pragma once

#include "pickers/MasterReads.h"

class QComboBox;
class QString;

namespace wms {

class FlexGrid;
class LookupCombo;
class ResultSet;

namespace master {

// The signed-on user's ID ("" before sign-on), as the calls send it.
QString userId();

// A plain message box under the application's title; answers the button.
int titledBox(const QString &text, int style);

// Keeps the scroll position of a list after it is filled again: the title row
// fixed when the list has rows, and the top row back where it was.
void restoreTop(FlexGrid *grid, int top);

// A lookup's choice as the combo's one item, selected (nothing for a blank one).
void setOnlyItem(QComboBox *combo, const QString &text);

// The address of an entity record (client, customer, supplier) from the first
// row of its answer: contact, street lines, town, state, country, postal code,
// telephone and fax, each into its target (left-out targets are skipped).
void showEntityAddress(const EntityAddressTargets &targets, const ResultSet &rows);

// The state box drops down the states of the country box's country.
void pickStateOfCountry(LookupCombo *state, QComboBox *country);

} // namespace master
} // namespace wms
