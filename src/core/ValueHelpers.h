#pragma once

#include "core/NumberNotation.h"

#include <QLocale>
#include <QString>
#include <QVariant>
#include <Qt>

#include <optional>

namespace wms {

class Decimal;

// Takes the decimal and thousands separators of a locale into Program().
void loadLocaleSeparators(const QLocale &locale = QLocale::system());
// The thousands and decimal separators and "1234567890-.".
QString Numeric_Chars();

// A text's value: 0 for a blank text, the number of a numeric text, else the
// number its numeric characters make (0 when they make none).
double To_Number(const QString &text);
// As To_Number; the caller's text becomes the plain number with a "." point.
double To_Double(QString &numericText);
double To_Double(const QString &numericText);
// As To_Number, exact: for quantities, amounts and rates.
Decimal To_Decimal(const QString &text);
// The number a typed box means (as To_Decimal reads it) written back exactly,
// as the workstation writes it: "0.1" stays "0.1".
QString typedNumberShown(const QString &text);

// The decimals of money in a currency that sets none, as the database's
// money_round keeps them.
constexpr int MoneyPlaces = 2;
// Amount := quantity times rate, rounded half away from zero to places, as
// the database stores it.
Decimal moneyAmount(const Decimal &qty, const Decimal &rate, int places = MoneyPlaces);
// Tax := rate (percent) of an amount, rounded as the amount.
Decimal moneyPercent(const Decimal &amount, const Decimal &percent, int places = MoneyPlaces);
// A room in cubic metres from its three measures in millimetres, exact to
// nine places (1 x 1 x 1 mm is 0.000000001, never "1e-09").
Decimal cubicMetres(const Decimal &heightMm, const Decimal &widthMm, const Decimal &depthMm);

// A value with a decimal separator is formatted ("#,##0.00", "Standard",
// "Fixed"...); an empty format becomes "#0." and one "0" per decimal and is
// handed back. A whole number is returned as it is; Null gives "".
QString Format_Number(const QVariant &value, QString &format);
QString Format_Number(const QVariant &value, const QString &format);
// A quantity or an amount as Format_Number formats it when the formatted text
// keeps every digit of the value; otherwise the exact value as the
// workstation writes it (a box shows what a save sends and what is stored).
QString Format_Exact_Number(const Decimal &value, const QString &format);

bool Is_Y_Or_1(const QString &text);
bool Is_Yes(const QString &text);
QString To_Yes_No(int checkValue);
QString To_Yes_No(bool checked);
QString To_Yes_No(Qt::CheckState state);
bool Has_Text(const QString &text);

// A file name under a folder or web address. Absolute names stay; local
// folders (absolute or relative) stay paths; addresses keep their scheme and a
// bare host gets "http://".
QString Combine_Path(const QString &fileName, const QString &folder);
// Removes prefix + separator from the front of path (the separator stays).
QString Strip_Path_Prefix(QString &path, const QString &prefix);
QString Strip_Path_Prefix(const QString &path, const QString &prefix);

} // namespace wms
