#include "core/DateBoxes.h"

#include "core/Session.h"

#include <QDate>
#include <QLineEdit>

namespace wms {

QString dateBoxValue(const QString &text)
{
    const QString t = text.trimmed();
    if (t.isEmpty())
        return {};
    QDate d = QDate::fromString(t, Program().Short_Date_Format);
    if (!d.isValid())
        d = QDate::fromString(t, Qt::ISODate);
    if (!d.isValid())
        d = QDate::fromString(t, QStringLiteral("dd MMM yyyy"));
    return d.isValid() ? d.toString(Qt::ISODate) : QString();
}

QString shownDate(const QString &stored)
{
    const QDate d = QDate::fromString(stored.left(10), Qt::ISODate);
    return d.isValid() ? d.toString(Program().Short_Date_Format) : stored;
}

QVariant dateArgument(const QLineEdit *box)
{
    const QString iso = dateBoxValue(box->text());
    return iso.isEmpty() ? QVariant() : QVariant(QDate::fromString(iso, Qt::ISODate));
}

} // namespace wms
