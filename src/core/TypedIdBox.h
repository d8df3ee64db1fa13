#pragma once

class QWidget;

namespace wms {

// A box for an ID the user gives or scans (a pallet, lot, batch, serial,
// container, seal or reference number) takes what is typed as it stands: it
// is no code box, whatever list or lookup it offers to choose from (stock
// pallets, serial numbers in stock), so the kit's rules over code boxes
// leave it and nothing says "not found" of a new ID. Where an ID must name
// a stored row, the screen's save and its procedure check it and say so.
void takesTypedId(QWidget *box);
bool isTypedIdBox(const QWidget *box);

} // namespace wms
