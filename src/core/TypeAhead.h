#pragma once

class QWidget;

namespace wms {

// Keys typed ahead of the program reach what they were typed for, in order:
// - a key the window system sends to a window that a modal dialog blocks (it
//   was typed before the dialog was shown and took the keyboard: a Return
//   typed at once after the key that opens a preview and then a box) goes to
//   the dialog instead of being dropped, also while the window system has not
//   yet handed the dialog the keyboard; so does a key sent to a window the
//   program no longer shows (the box the key before it answered);
// - once a modal dialog closes, the keys that follow wait until the program
//   waits for the user again (the next box shown and handed the keyboard,
//   or the screen idle), keys the window system sends meanwhile behind them, so a
//   key typed after the one that answered a box answers the box that comes
//   next instead of falling between the two.
// Installed with the program's dialogs; nothing to call.
void installTypeAhead();

// Keys typed while a screen opens (its load, its first activation, the
// placing of its opening cursor) wait until the screen has put its cursor
// where it opens, then go there in order: never to the window behind, to a
// control the screen's loading disabled, or to the first control Qt hands
// the focus before the screen places it. A box the screen shows meanwhile
// takes them as after a dialog. The hold ends once screenOpened is called for
// the form, when the form is gone, or at most a few seconds on.
void holdKeysWhileScreenOpens(QWidget *form);
void screenOpened(const QWidget *form);

// Whether keys are held or on their way to their window: the program has
// not yet taken every key it was sent.
bool typeAheadPending();

// A command in hand (a function key's, a toolbar button's): the keys typed
// while it runs wait until the program waits for the user again, then go in
// order to the window then in front: the box the command shows (once the
// window system has handed it the keyboard), else the screen. Never to a
// window the command showed on its way (a preview opening ahead of its box),
// nor to the screen behind the box about to show, when the command lets
// events run. Keys typed once a box of the command waits for the user are
// that box's, as ever.
class CommandInHand
{
public:
    CommandInHand();
    ~CommandInHand();
    CommandInHand(const CommandInHand &) = delete;
    CommandInHand &operator=(const CommandInHand &) = delete;
};

} // namespace wms
