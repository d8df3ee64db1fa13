#include "core/DateBoxes.h"

#include "core/Session.h"

#include <QLineEdit>
#include <QLocale>

namespace wms {

QString shortDateText(const QDate &date)
{
    return date.isValid() ? QLocale::c().toString(date, Program().Short_Date_Format) : QString();
}

QString longDateText(const QDate &date)
{
    return date.isValid() ? QLocale::c().toString(date, Program().Long_Date_Format) : QString();
}

QString shortDateTimeText(const QDateTime &moment)
{
    return moment.isValid() ? shortDateText(moment.date()) + QLocale::c().toString(moment.time(), QStringLiteral(" HH:mm"))
                            : QString();
}

QDate boxDate(const QString &text)
{
    const QString t = text.trimmed();
    if (t.isEmpty())
        return {};
    const QLocale c = QLocale::c();
    for (const QString &format : {Program().Short_Date_Format, Program().Long_Date_Format, ShownDateFormat,
                                  Program().Typed_Date_Format}) {
        const QDate d = c.toDate(t, format);
        if (d.isValid())
            return d;
    }
    return QDate::fromString(t.left(10), Qt::ISODate);
}

QString dateBoxValue(const QString &text)
{
    const QDate d = boxDate(text);
    return d.isValid() ? d.toString(Qt::ISODate) : QString();
}

QString shownDate(const QString &stored)
{
    const QDate d = QDate::fromString(stored.left(10), Qt::ISODate);
    return d.isValid() ? shortDateText(d) : stored;
}

QVariant dateArgument(const QLineEdit *box)
{
    const QDate d = boxDate(box->text());
    return d.isValid() ? QVariant(d) : QVariant();
}

} // namespace wms
