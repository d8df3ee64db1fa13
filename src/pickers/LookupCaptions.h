#pragma once

#include <QString>
#include <QStringList>

namespace wms {

// The caption of a lookup's list window: what it lists, in the words a user
// knows ("Sales Orders", "Putaway Locations"), never the lookup type it is
// made for ("SALESORDER"). Empty for a type it does not know.
QString lookupCaption(const QString &lookupType);

// The lookup types the list answers with a query of its own (not through the
// general query of the database's lookup table).
const QStringList &ownQueryLookupTypes();

} // namespace wms
