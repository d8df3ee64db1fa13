#pragma once

class QLineEdit;
class QString;
class QWidget;

namespace wms {

// Boxes of figures and of the IDs users give, beside the number box rule
// (core/NumberBox.h) and the screen kit's boxes (core/ScreenKit.h).

// Marks a text box as one that holds a whole number (a count of days, of
// serials, of copies): a number box whose fraction, typed or pasted, stays
// as typed and is refused by numberBoxesValid at the save.
void takeWholeNumbersOnly(QLineEdit *box);
// True for a text box marked by takeWholeNumbersOnly.
bool isWholeNumberBox(const QWidget *box);

// A figure box left holding no number (a dimension typed "1.2.3", "-" or
// "."): said with the message and kept, selected for correcting (the cursor
// back in it when refocus); nothing typed is thrown away. A box left while
// the message or the focus going back is under way (this one or another bad
// one) is not said over it. A blank box or a number says nothing.
void sayBadFigureAndKeepIt(QLineEdit *box, const QString &message, bool refocus = true);

// A box for a container's number (ISO 6346: four letters and seven digits,
// "MSCU1234565") or a seal's is wide enough for eleven characters of the
// widest letters and digits, so the last character never lies out of sight.
// A text box or a combo box.
void fitContainerNumber(QWidget *box);

} // namespace wms
