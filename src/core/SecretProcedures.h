#pragma once

#include <QString>

namespace wms {

// The procedures whose arguments are secrets: what the dialect binds instead
// of writing into the statement text, and what logs and messages mask.

// Adds a procedure whose arguments are never logged or shown, nor written
// into the statement text sent to the server (see CallTextDialect).
void registerSecretProcedure(const QString &name);
// True for a procedure whose arguments carry a password or a key (the
// registered ones, and names of sign-on, password and authorisation calls).
bool isSecretProcedure(const QString &name);

} // namespace wms
