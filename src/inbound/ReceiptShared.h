#pragma once

// What the source files of the receipt screen share besides core's kit: the
// receipt statuses they compare, the starter of the label print command and
// the look-up that keeps typed text.

#include "inbound/frmReceipt.h"

#include <QComboBox>
#include <QString>

namespace wms::receipt {

inline const QString kDataEntry = QStringLiteral("DATA ENTRY");
inline const QString kManual = QStringLiteral("MANUAL");

frmReceipt::CommandStarter &commandStarter();

// Runs a look-up into the box; a look-up closed without a choice leaves the
// box as the clerk typed it instead of emptying it.
template <typename Lookup>
void lookupKeepingTyped(QComboBox *box, Lookup &&lookup)
{
    const QString typed = box->currentText();
    lookup();
    if (box->currentText().trimmed().isEmpty() && !typed.trimmed().isEmpty())
        box->setCurrentText(typed);
}

} // namespace wms::receipt
