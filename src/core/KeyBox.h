#pragma once

#include "core/ControlState.h"

#include <QString>

#include <functional>

class QKeyEvent;
class QLineEdit;
class QWidget;

namespace wms {

// Code boxes (a client, an item, a document number): the first click into
// one selects its code, as Tab into it does, so that a code typed next
// replaces it instead of joining it ("OBROBR"). That holds for a click that
// brings the focus and for the first click into a box that got the focus
// otherwise (a screen opened or cleared with the focus in it); the next click
// places the cursor as usual. LookupCombo and upperCaseTyping give every
// code box this; a text box or combo takes it here.
void selectCodeOnClick(QWidget *box);
// A text box whose whole text is selected whenever it gets the focus (a
// quantity or a pallet to scan over), once the click or key that brought
// the focus is done, and again on the first click after Tab; keys typed
// before that replace the text whole.
void selectTextOnFocus(QLineEdit *box);

// Number and date boxes, program-wide: a text box or spin box that shows a
// number (a default "0", a quantity loaded), a kit date box that takes
// typing and a text box that shows a date (a default date shown) take the
// first typing after they are entered as their whole value, however they
// were entered: by a click, by Tab, by Tab and then a click, or where the
// program put the focus ("100", never "1000" from a "0" shown; "20/12/2026",
// never a second date after the one shown), whatever the box showed when the
// focus came. The whole text shows selected once the click or Tab is done. A
// key that moves the cursor, a second click (the cursor placed) or leaving
// the box ends that: the user edits in place. Installed once for the
// program (every form does it).
void selectNumbersOnEntry();
// A push button that has the focus answers Enter and Return as it answers
// Space (a click), on a screen as in a dialog, where a button is an auto
// default one already. Installed once for the program (every form does it).
void buttonsAnswerEnter();
// True for a number box that rule applies to now: an enabled text box (not
// read-only, not a code box that selects on its own) or spin box whose text
// is a number.
bool isNumberBox(const QWidget *box);
// True for any box that rule applies to now: a number box, an enabled kit
// date box that takes typing, or a text box that shows a date.
bool isWholeValueBox(const QWidget *box);

// Back to the box, its code selected, once the focus has moved on. A message
// said about the code is answered first: the Tab that left the box moves the
// focus on only after the message closes, so the box takes it back after that.
// The events that run on the way may close the box's screen (a click on
// Return): the box is then gone and nothing more is done. A box of a modal
// dialog waits only for a window in front of its dialog (the message), never
// for its own dialog, which stays modal while it is open.
void keepForCorrecting(QWidget *box);

// A document's key box with a list (its drop-down opens the lookup that
// loads the chosen document). A key the user typed, pasted or scanned loads
// its document as choosing it from the list does: on Enter (consumed), or
// when the box is left for another box of its form (Tab, a click). A key the
// program put in (a list choice, a load, a clear) loads nothing again, nor
// does an emptied box. `load` reads the key in the box and shows its
// document; an unknown key is said and leaves nothing of the last document
// (documentFound, core/DocumentFind.h).
void loadTypedKey(QWidget *box, std::function<void()> load);
// A box whose text is the code or key the user typed: a combo box does not
// complete what is typed inline to a longer code of its list ("AC" stays
// "AC", never "ACME"), so the code checked and loaded is the one typed; its
// list and lookup still choose. A combo made editable later keeps the rule.
// Key boxes (loadTypedKey, markKeyBox) and client boxes have it.
void keepTypedText(QWidget *box);

// A box of the screen's key that loads its record the screen's own way (a
// warehouse ID, the client and code of a customer, the client of a key
// typed under it): after Clear the cursor goes to the first empty key box,
// this or one of loadTypedKey's (core/PageTabFocus.h).
void markKeyBox(QWidget *box);
// True for a box of the screen's key: made by loadTypedKey or marked.
bool holdsScreenKey(const QWidget *box);

} // namespace wms
