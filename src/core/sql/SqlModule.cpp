// The module wms_sql: the database connections with QtSql and libpq, which the
// program loads on a thread of its own as it starts (core/SqlModule.h).

#include "core/SqlDatabase.h"

extern "C" Q_DECL_EXPORT wms::Database *wms_sql_database_new(const wms::ConnectionSettings &settings)
{
    return new wms::SqlDatabase(settings);
}
