#pragma once

class QWidget;

namespace wms {

// The first box after `from` (page tabs) that Tab reaches inside `form`:
// a box to type in or choose from (never a button, grid or the tabs), shown,
// enabled, not read-only and taking Tab focus. It takes the
// focus; false when the form has none.
bool focusFirstBoxAfter(QWidget *form, QWidget *from);

// A page shown by a click on its tab puts the focus in its first box when the
// screen left it on nothing (a hidden or disabled control, or the tabs),
// so the keys typed next are taken. A screen that puts the focus somewhere
// itself keeps it there. Once installed (every form does it), it holds for
// every tab strip of every screen.
void focusPagesShownByTheirTabs();

// After Clear the keys typed next go to the screen's key box: when the
// screen left the focus on nothing of its own boxes (its tabs, a grid, a
// button, a control the clear hid or disabled, its window frame, another
// screen, nothing),
// the first key box (loadTypedKey) that takes typing takes it, else the
// screen's first box. A screen that put the focus in a box keeps it there.
void focusKeyBoxAfterClear(QWidget *form);

} // namespace wms
