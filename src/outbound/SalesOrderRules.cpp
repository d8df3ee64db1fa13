/*
 * Builds time-based despatch keys and session numbers and finds the field a barcode piece fills.
 * Both builders remember their last stamp in function statics, each behind its own mutex, so calls
 * from several threads take turns.
 */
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

QString despatchSessionNo(const QString &userId)
{
    static QMutex mutex;
    static QDateTime last;
    QDateTime now = QDateTime::currentDateTime();
    // Without milliseconds, starts in the same second compare equal: two at 10:00:05 give 05 and
    // 06.
    now = now.addMSecs(-now.time().msec());
    QMutexLocker lock(&mutex);
    if (last.isValid() && now <= last)
        now = last.addSecs(1);
    last = now;
    return userId + now.toString(QStringLiteral("yyMMddHHmmss"));
}

DataIdentifiers::Field matchBarcodeField(const DataIdentifiers &ids, const QString &piece, QString *value)
{
    // Fields without a code still add their empty prefix, which keeps each list index equal to its
    // Field value for the cast below.
    QStringList prefixes;
    for (int f = 0; f < DataIdentifiers::FieldCount; ++f)
        prefixes << ids.prefix(static_cast<DataIdentifiers::Field>(f));
    const auto match = matchQualifiedPrefix(piece, prefixes);
    if (!match)
        return DataIdentifiers::FieldCount;
    if (value)
        *value = match->value;
    return static_cast<DataIdentifiers::Field>(match->index);
}

} // namespace wms::salesorder
