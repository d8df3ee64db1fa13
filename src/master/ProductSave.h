#pragma once

#include <QString>

namespace wms::master {

// Asks a second user's authorisation, then has the database carry the item's
// present unit measures over to its transactions history; says what happened.
void correctTransactionsHistory(const QString &client, const QString &item);

} // namespace wms::master
