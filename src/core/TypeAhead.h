#pragma once

namespace wms {

// Keys typed ahead of the program reach what they were typed for, in order:
// - a key the window system sends to a window that a modal dialog blocks (it
//   was typed before the dialog was shown and took the keyboard: a Return
//   typed at once after the key that opens a preview and then a box) goes to
//   the dialog instead of being dropped, also while the window system has not
//   yet handed the dialog the keyboard;
// - once a modal dialog closes, the keys that follow wait until the program
//   waits for the user again (the next box shown and handed the keyboard,
//   or the screen idle), keys the window system sends meanwhile behind them, so a
//   key typed after the one that answered a box answers the box that comes
//   next instead of falling between the two.
// Installed with the program's dialogs; nothing to call.
void installTypeAhead();

// Whether keys are held or on their way to their window: the program has
// not yet taken every key it was sent.
bool typeAheadPending();

} // namespace wms
