/*
 * Turns a picker's failure into either a cleared flag or a log entry, never both; the check for a
 * missing status goes the same way.
 */
#include "pickers/PickerErrors.h"

#include "core/ErrorLog.h"
#include "core/Executor.h"

namespace wms {

void reportFailure(bool *ok, const PickerFailure &failure)
{
    if (ok) {
        *ok = false;
        return;
    }
    // Logging here as well would enter the same failure twice.
    if (failure.callFailed)
        return;
    Log_Runtime_Error(QString::fromLatin1(failure.routine), redactCallText(failure.command), -1,
                      failure.description.isEmpty() ? QStringLiteral("The answer could not be read.") : failure.description,
                      QStringLiteral("pickers"));
}

// The failure is taken by value because its description is overwritten here.
bool reportMissingStatus(PickerFailure failure, const Result_Protocol &answer, bool *ok)
{
    if (answer.rows.hasColumn(u"SQLstatus"))
        return false;
    failure.description = QStringLiteral("The status is missing.");
    reportFailure(ok, failure);
    return true;
}

} // namespace wms
