#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QVariant>

class QLineEdit;

namespace wms {

// Dates on screen have two forms, both from the program values: the short
// date format and the long date format. Every screen writes them through
// these helpers.

// A date in the short or the long format; empty for no date.
QString shortDateText(const QDate &date);
QString longDateText(const QDate &date);
// A moment: the short date and the time of day ("HH:mm"); empty for none.
QString shortDateTimeText(const QDateTime &moment);
// The date a box shows: the short or long format, or ISO text as answered;
// invalid when blank or not a date.
QDate boxDate(const QString &text);

// The date a date box shows ("" when blank or not a date) as ISO text, for
// SQL_Value "DATE".
QString dateBoxValue(const QString &text);
// A stored date (ISO text) in the short date format; other texts unchanged.
QString shownDate(const QString &stored);
// A date box as the argument of a "DATE" literal: its date, or Null when blank.
QVariant dateArgument(const QLineEdit *box);

} // namespace wms
