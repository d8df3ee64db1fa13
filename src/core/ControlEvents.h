#pragma once

#include <functional>

class QWidget;

namespace wms {

// Runs a handler whenever the control loses the focus to another control of
// its own form (a box's "leaving" steps: validation, loading what the value
// decides). Switching to another window or screen leaves the box as it is:
// its checks would pull the focus back, and the other window with it.
void onFocusOut(QWidget *control, std::function<void()> handler);
// Runs a handler whenever the control gains the focus.
void onFocusIn(QWidget *control, std::function<void()> handler);
// Runs a handler when Enter or Return is pressed in the control; the key is
// then consumed.
void onEnterKey(QWidget *control, std::function<void()> handler);
// Runs a handler when a mouse button is released over the control.
void onClick(QWidget *control, std::function<void()> handler);

} // namespace wms
