#pragma once

#include "core/Executor.h"
#include "core/SqlValue.h"
#include "core/TypeCodes.h"

namespace wms::test {

// An approval of a user's action given on the working connection, as the
// authorisation dialog sends it; answers the status ("authorisation_checks":
// 0 accepted), -99 without an answer.
inline int authoriseAction(const QString &authoriser, const QString &password, const QString &user,
                           const QString &action)
{
    const auto rows = ExecuteSQL(Procedure_Call_Text(QStringLiteral("authorisation_checks"))
                                     .arg(authoriser, TypeCode::C)
                                     .arg(password, TypeCode::C)
                                     .arg(user, TypeCode::C)
                                     .arg(QStringLiteral("N"), TypeCode::C)
                                     .arg(action, TypeCode::C));
    return rows && rows->rowCount() > 0 ? rows->text(0, u"SQLstatus").toInt() : -99;
}

} // namespace wms::test
