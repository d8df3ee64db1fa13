#pragma once

#include <QString>

// The type codes of SQL_Value and Procedure_Call_Text, named once.
namespace wms::TypeCode {

inline const QString C = QStringLiteral("C");       // text: N'...'
inline const QString N = QStringLiteral("N");       // a number, or null
inline const QString DATE = QStringLiteral("DATE"); // {d'yyyy-MM-dd'}, or NULL
inline const QString DATETIME = QStringLiteral("DATETIME"); // {ts'yyyy-MM-dd HH:mm:ss'}, or NULL

} // namespace wms::TypeCode
