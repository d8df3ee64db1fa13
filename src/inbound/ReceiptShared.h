#pragma once

// What the source files of the receipt screen share besides core's kit: the
// receipt statuses they compare, a location pallet's separator, the starter of the label print command,
// and the opening of other subsystems' forms by name.

#include "core/DialogParent.h"
#include "inbound/frmReceipt.h"

#include <QComboBox>
#include <QString>

#include <memory>

class QWidget;

namespace wms::receipt {

inline const QString kDataEntry = QStringLiteral("DATA ENTRY");
inline const QString kManual = QStringLiteral("MANUAL");
// A location pallet is named by its warehouse and location with this between.
inline const QString kLocationPalletSeparator = QStringLiteral("-");

inline QString trimmedText(const QComboBox *combo)
{
    return combo->currentText().trimmed();
}

frmReceipt::CommandStarter &commandStarter();

// A dialog of another subsystem, made by its form name; nullptr (after a
// message) while it is not part of the program.
OwnedDialog<QWidget> makeDialog(const QString &formName);
// Presets a named box of a form of another subsystem that takes no exchange.
void setChild(QWidget *form, const char *name, const QString &text);
void showModal(QWidget *form);

} // namespace wms::receipt
