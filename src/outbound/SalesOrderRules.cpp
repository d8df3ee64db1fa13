#include "outbound/SalesOrderRules.h"

#include <QMutex>

namespace wms::salesorder {

QString despatchLoadKey(const QString &userId, const QDateTime &now)
{
    static QMutex mutex;
    static QString lastStamp;
    static int sequence = 0;
    const QString stamp = now.toString(QStringLiteral("yyMMddHHmmss")) + now.toString(QStringLiteral("zzz"));
    QMutexLocker lock(&mutex);
    if (stamp == lastStamp) {
        ++sequence;
    } else {
        lastStamp = stamp;
        sequence = 0;
    }
    const QString key = userId.trimmed().toUpper() + stamp;
    return sequence == 0 ? key : key + u'-' + QString::number(sequence);
}

DataIdentifiers::Field matchBarcodeField(const DataIdentifiers &ids, const QString &piece, QString *value)
{
    for (int f = 0; f < DataIdentifiers::FieldCount; ++f) {
        // A field the client gave no code is never in a scan: start and end
        // identifiers alone would match every piece.
        if (ids.codes[f].isEmpty())
            continue;
        const QString prefix = ids.prefix(static_cast<DataIdentifiers::Field>(f));
        if (piece.startsWith(prefix)) {
            if (value)
                *value = piece.mid(prefix.size());
            return static_cast<DataIdentifiers::Field>(f);
        }
    }
    return DataIdentifiers::FieldCount;
}

} // namespace wms::salesorder
