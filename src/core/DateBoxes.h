#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>

namespace wms {

// Dates on screen have two forms, both from the program values: the short
// date format and the long date format. Every screen writes them through
// these helpers.

// A date in the short or the long format; empty for no date.
QString shortDateText(const QDate &date);
QString longDateText(const QDate &date);
// A moment: the short date and the time of day ("HH:mm"); empty for none.
QString shortDateTimeText(const QDateTime &moment);

// The one reader of a date written as text, typed or shown: the program's
// short, typed, long and shown forms, the workstation's own short form (a
// month-first workstation reads "3/4/2027" as the 4th of March), ISO, the
// usual day-first forms, month names in English ("5 Dec 2026", "5-Dec-2026",
// "5 December 2026"), "yyyyMMdd", and two-digit years as this century's. A
// time after the date is ignored. Invalid when blank or not a date; the
// default locale plays no part.
QDate boxDate(const QString &text);

// A date read by a form with a two-digit year ("yy") in this century.
QDate twoDigitYears(QDate date, const QString &format);

// The date a date box shows ("" when blank or not a date) as ISO text, for
// SQL_Value "DATE".
QString dateBoxValue(const QString &text);
// A stored date (ISO text) in the short date format; other texts unchanged.
QString shownDate(const QString &stored);

} // namespace wms
