#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>

class QWidget;

namespace wms {

// One SQL literal for a call text, by type code (compared in upper case):
//   "C"            " N'text'"            text; apostrophes become "^"
//   "N"            a number or "null"    locale separators normalised
//   "DATE"         " {d'yyyy-MM-dd'}"    a date, a date text or a date edit
//   "DATETIME"     " {ts'yyyy-MM-dd HH:mm:ss'}"  a moment (a date-time value,
//                  to the second; a date is its midnight); a text is no moment
//   "YYYYMMDD", "DD/MM/YY", ...          interface-file date layouts: the
//                  value is read in that layout, "{d'yyyy-MM-dd'}" (no blank)
//   "N(15,0)".."N(15,7)"                 a digit string with the decimal point
//                                        put that many digits from the right
//   "D", "D(15,0)".."D(15,7)"            the number with its commas removed
//   "PALLET"       the stored pallet ID less its check suffix (display text);
//                  an ID that is not all digits 0-9 gives "NULL"
//   "PALLET_IND"   "N" when the ID ends in "0", else "Y"
// Null or blank gives "NULL" (a Null "PALLET" gives ""); any other code "NULL".
// Apostrophes in the value always become "^": stored data relies on that, and
// no type code can emit text that ends a literal.
QString SQL_Value(const QVariant &value, const QString &typeCode);
// A control counts by its text; a check box by its value (1 ticked, 0 not);
// a date edit by its date (an empty one gives NULL). Defined with the screen
// kit (ControlValue.cpp): the data layer itself never looks at a widget.
QString SQL_Value(const QWidget *control, const QString &typeCode);

// Builds "name arg1, arg2, ...": the procedure name, a blank, and the literals
// joined by ", ", exactly as a hand-built call text would read.
class Procedure_Call_Text
{
public:
    explicit Procedure_Call_Text(const QString &name);

    Procedure_Call_Text &arg(const QVariant &value, const QString &typeCode);
    // A control's value (SQL_Value of the control; defined with the screen kit).
    Procedure_Call_Text &arg(const QWidget *control, const QString &typeCode);
    // A literal already formatted by SQL_Value.
    Procedure_Call_Text &literal(const QString &sqlLiteral);

    QString text() const;
    operator QString() const { return text(); }

private:
    QString m_name;
    QStringList m_args;
};

} // namespace wms
