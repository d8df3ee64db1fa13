#pragma once

#include "core/ControlState.h"

class QWidget;

namespace wms {

// The first box after `from` (page tabs) that Tab reaches inside `form`:
// a box to type in or choose from (never a button, grid or the tabs), shown,
// enabled, not read-only and taking Tab focus. It takes the
// focus; false when the form has none.
bool focusFirstBoxAfter(QWidget *form, QWidget *from);

// A page shown by a click on its tab puts the focus in its first box (the
// first box to type in among the controls the click showed), so the keys
// typed next are taken there: not in a box of the header above the pages
// the focus was in, nor in a pager below them. A page with no box to type in
// leaves the focus where it was, or on its tab when the page change took it
// away. A screen that puts the focus somewhere itself keeps it there. And Tab
// passes over the boxes that take no typing (a name shown beside its code)
// and over page tabs, to the next control that takes Tab; Tab from a key
// box passes over lists too (a letters list, the codes listed beside the
// record), to the record's next box: a list is picked by a click, or reached
// by Tab from another box. A click on another page's tab while the cursor is
// in a code box (pickers/Lookup.h, takeTypedCode) runs the box's check first:
// a code it refuses is said once and the page stays, the cursor in the box
// with the code. Once installed
// (every form does it), it holds for every tab strip of every screen.
void focusPagesShownByTheirTabs();

// After Clear the keys typed next go to the screen's key box: the first
// empty key box (one made by loadTypedKey or marked by markKeyBox) that takes
// typing takes the focus, unless the screen's own Clear moved the focus to a
// box of its own (`before` is the focus as Clear began: a focus that moved
// only because Clear hid or disabled its box was not moved by the screen).
// With every key box filled the last key box takes it, its key selected (a
// Clear that keeps the keys of a list: the client under its warehouse), so
// the keys typed next change it; after a Clear that said or asked something
// (`answered`: a Clear the user declined) a box the user is in keeps the
// focus, else the first key box. With no key box, the screen's first box.
void focusKeyBoxAfterClear(QWidget *form, QWidget *before, bool answered = false);

// After a screen's own clear that follows a save, a confirmation or a posting
// (not Clear pressed), the keys typed next go to its key box as after Clear:
// the first empty key box takes the focus, else the first key box (never
// the box or button the save was pressed in, which the clear emptied), else
// the screen's first box. When the screen's window is not the active one
// then (a preview or a box shown in front meanwhile), the focus goes there
// once the window is active again, unless the user clicked into it or the
// screen shows a document again by then. The screen calls it after its clear,
// and the kit's steps of every Clear run first (onEveryClear, core/FormSteps.h:
// an emptied code names nothing beside it), as after Clear pressed.
void focusKeyBoxAfterSaveClear(QWidget *form);

// A screen opened (its first activation) puts the cursor in its key box, as
// Clear does: unless the focus is in a box the screen chose itself (below),
// its first empty key box takes it, else its first key box: the focus Qt
// handed it (the first control in the tab order: a list, a tab strip, a
// button, a box, even a key box that holds its key) or a focus outside the
// screen. A box the screen chose keeps it. Checked again once the child
// window's own handing of the focus is done (the key box placed keeps it
// then). A screen without a key box is left as it is.
void focusKeyBoxOnOpening(QWidget *form);


} // namespace wms
