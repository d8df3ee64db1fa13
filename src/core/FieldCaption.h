#pragma once

#include <QString>

class QWidget;

namespace wms {

// The caption a message gives a field: its label's text, else its tool tip
// when the tip names it ("Product Code"; never a hint on filling it, "Leave
// Blank for all items"), else its name without the "txt", "dtp" or "cbo" of
// its kind, its words apart ("cboBillCode" is "Bill Code"); a label or tip
// padded with blanks to line up is said as its words ("Country  " is "Country").
QString fieldCaption(const QWidget *box);

} // namespace wms
