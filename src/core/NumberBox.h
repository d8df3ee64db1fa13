#pragma once

#include <functional>

class QLineEdit;
class QString;
class QWidget;

namespace wms {

// Number boxes take only a number, program-wide: a text box that holds a
// figure (a count, a quantity, an amount, a rate) refuses a character no
// number is written with (digits, a sign, a decimal point or comma, a
// space) where it is typed: the box keeps what it held, and a tip beside it
// says that it takes a number. The kit knows a number box as one of these:
// a text box shown right-aligned (only figures stand right), the count box
// beside makeUpDown's arrows, a box of a RecordBinding whose answer column
// is numeric, a box given to numberBoxesValid, or one given
// takeNumbersOnly. Spin boxes refuse letters by themselves. Installed once
// for the program (every form does it).
void numberBoxesTakeNumbersOnly();
// Marks a text box as one that holds a number.
void takeNumbersOnly(QLineEdit *box);
// True for a box the rule holds for now (a text box that takes typing).
bool takesNumbersOnly(const QWidget *box);
// True for a text box the kit knows as a number box, whether or not it takes
// typing now (a line's quantity before its product is typed).
bool isMarkedNumberBox(const QWidget *box);
// A box for an amount of money typed: once left it shows the amount to its
// currency's decimals (moneyText; every digit typed kept, none dropped),
// as the amounts read back beside it show. Blank stays blank; a text that is
// no number stays as typed, for the save's check to say.
void showMoneyWhenLeft(QLineEdit *box, std::function<QString()> currency);

} // namespace wms
