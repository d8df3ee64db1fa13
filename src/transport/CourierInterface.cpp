/*
 * Composes the file name for a package's courier export and asks the database whether a carrier's
 * export procedure may be used.
 */
#include "transport/CourierInterface.h"

#include "exchange/InterfaceExport.h"

#include "core/Executor.h"
#include "core/SqlValue.h"
#include "core/TypeCodes.h"

#include <QRegularExpression>

namespace wms::transport {

QString courierFileName(const QString &salesOrder, const QString &packageKey, const QString &extension)
{
    QString ext = extension.trimmed();
    ext.remove(QRegularExpression(QStringLiteral("[^A-Za-z0-9]")));
    QString name = exchange::safeFileName(QStringLiteral("OU") + salesOrder.trimmed() + packageKey.trimmed());
    // Dots leave the stem before the extension is joined, so the name has a single dot; an
    // extension typed as ".c-sv" has become "csv" by then.
    name.remove(u'.');
    return name + u'.' + ext;
}

QString allowedWaybillProcedure(const QString &procedure)
{
    if (procedure.trimmed().isEmpty())
        return {};
    const Result_Protocol allowed = Result_Protocol::of(ExecuteSQL(Procedure_Call_Text(QStringLiteral("procedure_allowed_check"))
                                                                       .arg(QStringLiteral("WAYBILL_EXPORT"), TypeCode::C)
                                                                       .arg(procedure.trimmed(), TypeCode::C)));
    // Hands back the name the database answered, not the caller's text.
    return allowed.done() ? allowed.text(u"proc_name") : QString();
}

} // namespace wms::transport
