/*
 * Fetches a language's labels through the executor and hands them to the shared lists, unless they
 * hold that language.
 */
#include "core/FieldLabelsLoad.h"

#include "core/Executor.h"
#include "core/FieldLabels.h"
#include "core/SqlValue.h"
#include "core/TypeCodes.h"

namespace wms {

bool loadFieldLabels(const QString &language)
{
    const FieldLabelLists &lists = fieldLabels();
    // A blank Language means nothing is loaded yet, so the call goes ahead.
    if (!lists.Language.isEmpty() && lists.Language.compare(language.trimmed(), Qt::CaseInsensitive) == 0)
        return true;
    const auto rows = ExecuteSQL(Procedure_Call_Text(QStringLiteral("get_field_label"))
                                     .arg(language.trimmed(), TypeCode::C)
                                     .literal(QStringLiteral("NULL"))
                                     .arg(QStringLiteral("N"), TypeCode::C));
    // A failed call leaves the earlier labels in place.
    if (!rows)
        return false;
    takeFieldLabels(language, *rows);
    return true;
}

} // namespace wms
