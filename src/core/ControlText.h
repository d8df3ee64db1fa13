#pragma once

#include <QString>

class QWidget;

namespace wms {

// The text a control shows: a text box's or combo box's text, a date box's
// date as shown, a label's or button's caption, a text area's plain text; ""
// for other controls.
QString controlText(const QWidget *control);
// Sets that text. A combo box that takes no typing selects the item with the
// text (adding it first when it is not in the list); "" clears its selection.
// A date box takes the date the text stands for (any form the date reader
// reads); a text that is no date blanks a box that may be blank and leaves
// another one as it is.
// A text box (or typed combo) the user is not in shows the text from its start.
void setControlText(QWidget *control, const QString &text);
// Every text box of the program (and a typed combo's) shows a text the program
// writes into it from its start while the user is not in it, however it was
// written; the box the user types into keeps its cursor. Installed once for
// the program (every form does it).
void showWrittenTextFromStart();
// True for the controls whose text controlText reads.
bool isTextControl(const QWidget *control);

} // namespace wms
