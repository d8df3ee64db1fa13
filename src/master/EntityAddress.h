#pragma once

#include "pickers/MasterReads.h"

class QComboBox;

namespace wms {

class LookupCombo;
class ResultSet;

namespace master {

// The address of an entity record (client, customer, supplier) from the first
// row of its answer: contact, street lines, town, state, country, postal code,
// telephone and fax, each into its target (left-out targets are skipped).
void showEntityAddress(const EntityAddressTargets &targets, const ResultSet &rows);

// The state box drops down the states of the country box's country.
void pickStateOfCountry(LookupCombo *state, QComboBox *country);

} // namespace master
} // namespace wms
