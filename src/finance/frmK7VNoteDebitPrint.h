#pragma once

#include <QString>

namespace wms::noteprint {

// Prints or previews a debit or credit note from its system report (report
// parameters: company, note number). A blank company or debit note is
// refused with a message; a missing template prints nothing. True when the
// report ran.
bool printNote(const QString &systemReportKey, const QString &company, const QString &debitNote,
               const QString &noteNumber, bool preview);

} // namespace wms::noteprint
