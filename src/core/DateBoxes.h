#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringView>
#include <QVariant>

namespace wms {

class ResultSet;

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

// The date of an answer's cell: a date, or a date a procedure hands over as
// ISO text (a time after it ignored); invalid for Null, a missing row or
// column, or no date.
QDate answeredDate(const ResultSet &rows, QStringView column, int row = 0);

// A date read by a form with a two-digit year ("yy") in this century.
QDate twoDigitYears(QDate date, const QString &format);

// The date a date box shows ("" when blank or not a date) as ISO text, for
// SQL_Value "DATE".
QString dateBoxValue(const QString &text);
// A stored date (ISO text) in the short date format; other texts unchanged.
QString shownDate(const QString &stored);
// A text that is a whole ISO date ("2026-11-05") or date and time
// ("2026-12-15 21:48:55", "2026-12-15T21:48") as the program shows it (the
// short date, and the time as shortDateTimeText writes it); any other text
// as it is. For answers whose procedures hand dates over as text.
QString shownIsoText(const QString &text);
// Such a text as its value: a QDate, a QDateTime, or nothing (invalid).
QVariant isoDateValue(const QString &text);
// True when a text may be an ISO date or date and time (a cheap look, before
// shownIsoText reads it).
inline bool mayBeIsoDate(QStringView text)
{
    return (text.size() == 10 || (text.size() >= 16 && text.size() <= 32)) && text.at(4) == u'-' && text.at(7) == u'-'
        && text.at(0).isDigit();
}

} // namespace wms
