#pragma once

#include "core/Decimal.h"

#include <QHash>
#include <QString>

namespace wms {

class ResultSet;

// Amounts and quantities on screen: one rule for grids and boxes. An amount
// shows with its currency's decimals (the digit of its "CURRENCY" code, as
// the database's money_round rounds it: two where none is set); a quantity
// with its unit's places (a unit whose "decimals" is N: whole numbers, one
// whose "decimals" is Y: three). Only the text changes: values stay Decimal.
struct NumberPlaces
{
    QHash<QString, int> currencies; // upper-case code -> decimals (0-4)
    QHash<QString, int> units;      // upper-case unit -> places (0 or 3)
};

// The places known to the program: read at sign-on ("number_places_get"); empty before.
const NumberPlaces &numberPlaces();
void setNumberPlaces(NumberPlaces places);

// How many digits a number shows: by the rule, or every digit it has.
enum class Digits { Shown, Every };

// The decimals of a currency: its digit, two for a currency without one.
int currencyPlaces(const QString &currency);

// An amount in its currency: rounded half away from zero to the currency's
// decimals (every digit: at least those decimals, and all its own).
QString moneyText(const Decimal &amount, const QString &currency, Digits digits = Digits::Shown);
// A price or rate per unit in its currency: at least the currency's decimals,
// and the places of its own (a unit rate of 0.125) up to six.
QString priceText(const Decimal &price, const QString &currency, Digits digits = Digits::Shown);
// A quantity in its unit: a whole-number unit shows none (a fraction of it,
// as a pro-rata quantity, up to three places), a unit that takes decimals
// three; a unit not known shows its value with up to three places.
QString quantityText(const Decimal &quantity, const QString &unit, Digits digits = Digits::Shown);
// The places quantityText shows a quantity in its unit with: those always
// shown (the unit's) and the most shown (three). Printouts take the same
// (the report engine's unit attribute), so paper and screen agree.
struct QuantityPlaces
{
    int always = 0;
    int most = 3;
};
QuantityPlaces quantityPlaces(const QString &unit);

// What an answer column holds by its name: an amount ("amount", "amt",
// "cost", "charge", "total", "net", "balance", "paid", "received",
// "outstanding", "fee"; a bare "tax",
// "gst" or "discount" may be a per cent), a price per unit ("price", "unit_rate", "unit_cost", "rate" of a
// bill; not a rate in per cent or of exchange), a quantity ("qty",
// "quantity"), or anything else.
enum class NumberRole { Other, Money, Price, Quantity };
NumberRole numberRoleOf(const QString &column);

// The text of a cell of an answer as grids and bound boxes show it: a
// number in an amount column in the currency of its row (its "currency"
// column), in a quantity column in the unit of its row (the unit column
// named as the quantity, else "uom"); a date or a date handed over as ISO
// text in the program's form; anything else as its text. Empty for Null.
// A box whose text a save sends back (RecordBinding) asks for every digit: a
// number the rule would round shows exactly, so the save keeps its value, and
// a text column stays as answered.
QString shownCellText(const ResultSet &rows, int row, int column, Digits digits = Digits::Shown);

} // namespace wms
