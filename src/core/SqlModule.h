#pragma once

#include "core/ConnectionSettings.h"
#include "core/Database.h"

#include <QString>

#include <memory>

namespace wms {

// The database connections (core/SqlDatabase on QtSql and libpq) live in a
// module of the program (wms_sql), so that the program starts without QtSql,
// libpq and the libraries libpq needs: main() starts loading the module on a
// thread of its own first thing, and the first connection waits for it.

// A new, unopened connection with these settings. Without the module: a
// connection whose open() fails with a message that names the module.
std::unique_ptr<Database> newSqlDatabase(const ConnectionSettings &settings);

// Starts loading the module on a thread of its own (once; later calls do
// nothing). programFolder: the program's own folder, where the module is
// looked for first.
void preloadSqlModule(const QString &programFolder);

// Why the module cannot be loaded; empty when it is (loads it, or waits for
// the preload).
QString sqlModuleError();

// Makes connections with factory instead of the module (a program that links
// the connections in, as the tests do).
using SqlDatabaseFactory = Database *(*)(const ConnectionSettings &settings);
void useLinkedSqlDatabase(SqlDatabaseFactory factory);

} // namespace wms
