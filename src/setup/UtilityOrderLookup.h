#pragma once

#include <QString>

class QComboBox;

namespace wms::utility {

// The order lookup of the tool box's order combo (cboOrder) for a tool code:
// sales orders closed (UNDO_CLOSED_NOPICK_SO, SO_CONNOTE) or in picking
// (UNDO_SO_RELEASE), receipts checked in (UNDO_RECEIPT_CHECKIN) or closed
// (REOPEN_RECEIPT), any delivery order (EMAIL_DO_ASN). Nothing without a
// client or for another tool. A sales order or delivery order lookup that is
// cancelled empties the combo; a cancelled receipt lookup keeps its text.
void orderLookup(const QString &tool, const QString &client, QComboBox *cboOrder);

} // namespace wms::utility
