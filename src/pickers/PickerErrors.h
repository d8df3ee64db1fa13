#pragma once

#include <QString>

namespace wms {

// The failures of pickers that leave them to the calling screen: they set
// *ok to false; a caller that passes no `ok` gets the failure written to the
// error log under the picker's name instead, so that none passes unseen.
// A failed database call has been logged by ExecuteSQL already and is only
// reported through ok.
struct PickerFailure
{
    const char *routine;
    QString command;
    bool callFailed = false; // ExecuteSQL answered nothing (already logged)
    QString description;
};

void reportFailure(bool *ok, const PickerFailure &failure);

struct Result_Protocol;
// An answer row without a status is the call's failure: reported as above,
// and true. (A status that is no number reads as -1, a refusal.)
bool reportMissingStatus(PickerFailure failure, const Result_Protocol &answer, bool *ok);

} // namespace wms
