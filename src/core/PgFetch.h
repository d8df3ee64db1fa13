#pragma once

#include "core/Database.h"

#include <QString>
#include <QStringList>

#include <optional>

typedef struct pg_conn PGconn;

namespace wms {

// Runs one statement on a libpq connection and hands its whole answer to a
// result set without copying a value: the types of the columns are read once
// and each cell is decoded when it is read, to the same value the QtSql
// PostgreSQL driver gives (numerics as exact decimal text in their general
// form, dates and times from their ISO text, typed Nulls).
//
// The answer: a result set (empty for a statement without rows or when rows
// are not wanted), or nothing with error filled as the driver would fill it.
// With parameters, sql's $1, $2 ... take their values (as text, of the type
// the server infers) and the values travel apart from the statement: a
// failed statement is logged by the server without them.
std::optional<ResultSet> pgFetch(PGconn *conn, const QString &sql, bool wantRows, DbError *error,
                                 const QStringList &parameters = {});

// The same for one statement only: the server refuses a text of several
// (it goes as a single extended-protocol statement).
std::optional<ResultSet> pgFetchOneStatement(PGconn *conn, const QString &sql, bool wantRows, DbError *error);

// A numeric's decimal text in its general form ("2.244000" -> "2.244").
QString generalDecimalText(QString text);

} // namespace wms
