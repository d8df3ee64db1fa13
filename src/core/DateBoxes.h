#pragma once

#include <QString>
#include <QVariant>

class QLineEdit;

namespace wms {

// Text boxes that hold a date, shown in the short date format.

// The date a date box shows ("" when blank or not a date), read in the short
// date format or as ISO text, for SQL_Value "DATE".
QString dateBoxValue(const QString &text);
// A stored date (ISO text) in the short date format; other texts unchanged.
QString shownDate(const QString &stored);
// A date box as the argument of a "DATE" literal: its date, or Null when blank.
QVariant dateArgument(const QLineEdit *box);

} // namespace wms
