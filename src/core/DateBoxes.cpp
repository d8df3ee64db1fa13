/*
 * Turns dates into screen text and reads them back from typed, shown or stored text. Typed text
 * goes through boxDate, which cuts off a time of day and then tries an ordered list of forms until
 * one reads; dateBoxValue passes that result on as ISO text. Values from the database take a
 * stricter path that knows ISO text alone and ends in the same short date writers. Reading and
 * writing both follow the date formats held in Program(), and the form list is rebuilt when one of
 * those formats changes.
 */
#include "core/DateBoxes.h"

#include "core/ResultSet.h"
#include "core/Session.h"

#include <QLocale>
#include <QRegularExpression>
#include <QStringList>

namespace wms {

QString shortDateText(const QDate &date)
{
    // The C locale keeps month names English whatever the default locale is.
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

namespace {

// A form with separators takes one or two digits for its day and month, so
// "3.4.2027" reads by "dd.MM.yyyy" as "03.04.2027" does. A form without
// separators ("yyyyMMdd") needs its fixed widths.
QString dateFormWithShortFields(const QString &format)
{
    static const QRegularExpression separator(QStringLiteral("[^A-Za-z]"));
    if (!format.contains(separator))
        return format;
    // The lookarounds match a run of exactly two letters, so "dd MMM yyyy" becomes "d MMM yyyy"
    // and the month name stays whole.
    static const QRegularExpression twoDigitDay(QStringLiteral("(?<!d)dd(?!d)"));
    static const QRegularExpression twoDigitMonth(QStringLiteral("(?<!M)MM(?!M)"));
    QString relaxed = format;
    relaxed.replace(twoDigitDay, QStringLiteral("d")).replace(twoDigitMonth, QStringLiteral("M"));
    return relaxed;
}

// The forms in the order they are tried. The default locale plays no part:
// month names are English, except in the workstation's own form. Kept while
// the program's forms stay the same.
const QStringList &readableDateForms()
{
    struct Forms {
        QString shortForm, typedForm, longForm;
        QStringList list;
    };
    // Each thread keeps its own list, so no lock is needed; the returned reference holds until a
    // later call on the same thread rebuilds it.
    thread_local Forms forms;
    const ProgramValues &p = Program();
    if (!forms.list.isEmpty() && forms.shortForm == p.Short_Date_Format && forms.typedForm == p.Typed_Date_Format
        && forms.longForm == p.Long_Date_Format)
        return forms.list;
    QString typedTwoDigitYear = p.Typed_Date_Format;
    typedTwoDigitYear.replace(QLatin1String("yyyy"), QLatin1String("yy"));
    // Order decides how an ambiguous text reads, since the first form that fits wins.
    QStringList list = {p.Short_Date_Format,
                        p.Typed_Date_Format,
                        p.Long_Date_Format,
                        ShownDateFormat,
                        QLocale::system().dateFormat(QLocale::ShortFormat),
                        QStringLiteral("yyyy-MM-dd"),
                        QStringLiteral("d/M/yyyy"),
                        QStringLiteral("d-M-yyyy"),
                        QStringLiteral("d.M.yyyy"),
                        QStringLiteral("d MMM yyyy"),
                        QStringLiteral("d-MMM-yyyy"),
                        QStringLiteral("d MMMM yyyy"),
                        QStringLiteral("yyyyMMdd"),
                        typedTwoDigitYear,
                        QStringLiteral("d/M/yy"),
                        QStringLiteral("d-M-yy"),
                        QStringLiteral("d.M.yy")};
    for (QString &form : list)
        form = dateFormWithShortFields(form);
    list.removeAll(QString());
    // Shortening the fields can make two forms equal, as "dd/MM/yyyy" and "d/M/yyyy", so
    // duplicates go only after it.
    list.removeDuplicates();
    forms = {p.Short_Date_Format, p.Typed_Date_Format, p.Long_Date_Format, list};
    return forms.list;
}

// A time of day after the date ("14:30", "2:30 PM", "T14:30:00.5+01:00").
QString withoutTimeOfDay(const QString &text)
{
    static const QRegularExpression timeTail(QStringLiteral(
        "^(.*?)(?:[ T]+\\d{1,2}:\\d{2}(?::\\d{2}(?:\\.\\d+)?)?\\s*(?:[AaPp][Mm]|Z|[+-]\\d{2}(?::?\\d{2})?)?)$"));
    const auto m = timeTail.match(text);
    return m.hasMatch() ? m.captured(1).trimmed() : text;
}

} // namespace

// Qt reads a "yy" year into the 1900s: "30/11/26" by "d/M/yy" gives 1926, and the added 100 years
// make it 2026. A form with "yyyy" is left alone, so a year written as 1926 stays 1926.
QDate twoDigitYears(QDate date, const QString &format)
{
    if (date.isValid() && format.contains(QLatin1String("yy")) && !format.contains(QLatin1String("yyyy"))
        && date.year() < 2000)
        date = date.addYears(100);
    return date;
}

QDate boxDate(const QString &text)
{
    const QString t = withoutTimeOfDay(text.trimmed());
    if (t.isEmpty())
        return {};
    static const QString workstationForm = dateFormWithShortFields(QLocale::system().dateFormat(QLocale::ShortFormat));
    for (const QString &form : readableDateForms()) {
        // The workstation's form is read with the system locale because its month names may not be
        // English.
        const QDate date = twoDigitYears((form == workstationForm ? QLocale::system() : QLocale::c()).toDate(t, form), form);
        if (!date.isValid())
            continue;
        // A year a date literal cannot carry is no date.
        return date.year() >= 1000 && date.year() <= 9999 ? date : QDate();
    }
    return {};
}

QString dateBoxValue(const QString &text)
{
    const QDate d = boxDate(text);
    return d.isValid() ? d.toString(Qt::ISODate) : QString();
}

QVariant isoDateValue(const QString &text)
{
    if (!mayBeIsoDate(text))
        return {};
    // mayBeIsoDate lets through 10 characters or 16 to 32, so 10 means a date without a time.
    if (text.size() == 10) {
        const QDate d = QDate::fromString(text, Qt::ISODate);
        return d.isValid() ? QVariant(d) : QVariant();
    }
    // A fraction and an offset are accepted but not captured: "2026-12-15 21:48:55.25+01:00" gives
    // 21:48:55 as written, with no conversion between zones.
    static const QRegularExpression isoMoment(QStringLiteral(
        "^(\\d{4}-\\d{2}-\\d{2})[ T](\\d{2}:\\d{2}(?::\\d{2})?)(?:\\.\\d+)?(?:[+-]\\d{2}(?::?\\d{2})?|Z)?$"));
    const auto m = isoMoment.match(text);
    if (!m.hasMatch())
        return {};
    const QDateTime moment = QDateTime::fromString(m.captured(1) + u'T' + m.captured(2), Qt::ISODate);
    return moment.isValid() ? QVariant(moment) : QVariant();
}

QString shownIsoText(const QString &text)
{
    // An invalid value matches neither type below, so the text comes back untouched.
    const QVariant value = isoDateValue(text);
    if (value.typeId() == QMetaType::QDate)
        return shortDateText(value.toDate());
    if (value.typeId() == QMetaType::QDateTime)
        return shortDateTimeText(value.toDateTime());
    return text;
}

QDate answeredDate(const ResultSet &rows, QStringView column, int row)
{
    if (row < 0 || row >= rows.rowCount() || !rows.hasColumn(column))
        return {};
    const QVariant value = rows.value(row, column);
    if (value.isNull())
        return {};
    const QDate date = value.toDate();
    // When the value does not convert by itself, its first ten characters are tried as an ISO
    // date, which leaves out a time after them.
    return date.isValid() ? date : QDate::fromString(value.toString().left(10), Qt::ISODate);
}

QString shownDate(const QString &stored)
{
    // Only the first ten characters count, so a stored date and time shows as its date alone,
    // where shownIsoText would keep the time.
    const QDate d = QDate::fromString(stored.left(10), Qt::ISODate);
    return d.isValid() ? shortDateText(d) : stored;
}

} // namespace wms
