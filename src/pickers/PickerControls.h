#pragma once

#include "core/ControlText.h"

#include <QString>

class QComboBox;
class QWidget;

namespace wms {

// The control kinds the pickers tell apart, and the list operations of combo
// boxes (QComboBox) and list boxes (QListWidget) as the screens use them.

bool isComboBox(const QWidget *control);
bool isTextBox(const QWidget *control);
bool isLabel(const QWidget *control);

// A combo box's style: 0 drop-down combo (typed text allowed), 1 simple combo,
// 2 drop-down list. Editable boxes are style 0 and the others 2, unless the
// box carries a "Style" property of 1; a list-only box made to take a typed
// code (takeTypedCode, its ListOnlyBoxProperty set) stays style 2.
int comboStyle(const QComboBox *combo);
inline constexpr const char *ListOnlyBoxProperty = "wmsListOnlyBox";

// List operations on a combo box or list box; other controls have no items.
int listCount(const QWidget *list);
QString listItem(const QWidget *list, int index);
// -1 when no item is selected.
int listIndex(const QWidget *list);
// Selects the item (its text shows in a combo box); -1 removes the selection
// and empties a combo box's shown text.
void setListIndex(QWidget *list, int index);
// Removes every item; a combo box then shows no text.
void clearList(QWidget *list);
// Inserts at the index, or appends when the index is -1.
void addListItem(QWidget *list, const QString &text, int index = -1);
void removeListItem(QWidget *list, int index);
// A list box's per-item selection flag.
bool isListItemSelected(const QWidget *list, int index);
void setListItemSelected(QWidget *list, int index, bool selected);

// Queues one Tab key press for the control that has the focus once the
// current event has been handled, so that the focus moves on from a code
// field after a lookup choice. With the box the choice was made for, a Tab
// that waits for the window's activation goes from that box: the cursor
// moves on from it, whichever control of its window the activation gave the
// focus back to (a dialog's first box).
void queueTabKey(QWidget *from = nullptr);
// How many Tab presses have been queued this run (tests read it).
int queuedTabKeys();


} // namespace wms
