#pragma once

#include <QString>

namespace wms {

// Call texts and error texts fit for a log or a message (the secret
// procedures: core/SecretProcedures.h).

// A call text fit for a log or a message: the arguments of sign-on, password
// and authorisation calls are replaced by "***".
QString redactCallText(const QString &sql);
// The driver's error text for a call, fit for a log or a message: for a
// secret call, the argument values it repeats and any quoted value are masked.
QString redactErrorText(const QString &sql, const QString &text);

} // namespace wms
