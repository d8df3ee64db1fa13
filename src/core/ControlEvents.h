#pragma once

#include <QPointer>
#include <QWidget>

#include <functional>

class QEvent;

namespace wms {

// Runs a handler whenever the control loses the focus to another control of
// its own form (a box's "leaving" steps: validation, loading what the value
// decides). Switching to another window or screen leaves the box as it is:
// its checks would pull the focus back, and the other window with it. So
// does Clear moving the focus (FormBase::isClearing): what the box holds is
// being dropped, not taken.
// Set on a box while the focus is taken back into it (a code refused as its
// box was left): the box the Tab had reached on the way is not left by the
// user, so its leaving steps do not run.
inline constexpr const char *FocusTakenBackProperty = "wmsFocusTakenBack";

// A box answering its user: its own lookup (its drop-down) or its leaving
// check or steps run, saying what they say and moving the focus where they
// send it. While one lives for a box, the focus those move leaves the box no
// more than a window in front does: its leaving check does not run again
// (what it says is said once) and none of its leaving steps run on what it
// holds (a code typed stays untaken, to be checked when the user leaves the
// box). The kit makes one around each of those; nested ones are fine.
class BoxAnswering
{
public:
    explicit BoxAnswering(QWidget *box);
    ~BoxAnswering();
    BoxAnswering(const BoxAnswering &) = delete;
    BoxAnswering &operator=(const BoxAnswering &) = delete;

private:
    QPointer<QWidget> m_box;
};
bool isBoxAnswering(const QWidget *box);

// A dialog's Cancel drops what its boxes hold and saves nothing: the focus
// a click moves onto it leaves no box (no check of a code typed, no leaving
// steps), so Cancel is never held up by an unknown code it is about to drop.
// A dialog's button captioned "Cancel", a button box's reject button, and a
// button marked so (markCancelButton) are such buttons.
void markCancelButton(QWidget *button);
bool isCancelButton(const QWidget *widget);

void onFocusOut(QWidget *control, std::function<void()> handler);
// True when the event is a focus-out that leaves the box as onFocusOut
// means it (for a screen's own event filter): never Clear, a close or another
// window taking the focus.
bool focusLeavesBox(QWidget *box, QEvent *event);
// Runs a handler whenever the control gains the focus.
void onFocusIn(QWidget *control, std::function<void()> handler);
// Runs a handler when Enter or Return is pressed in the control; the key is
// then consumed.
void onEnterKey(QWidget *control, std::function<void()> handler);
// Runs a handler when a mouse button is released over the control.
void onClick(QWidget *control, std::function<void()> handler);
// A check of what the control holds that comes first whenever the control is
// left inside its form (as onFocusOut, or for the screen's own window, as Tab
// past its last box does) or Enter or Return is pressed in it:
// when it answers false the value is not taken, so none of the control's
// leaving handlers run and the key is consumed (the check says why and puts
// the focus back). It runs once for each leaving, whichever handlers were
// installed before or after it. One check for a control; a later one replaces
// it.
void checkOnLeaving(QWidget *control, std::function<bool()> check);
// True for a control that has such a check (a rule of its own on leaving).
bool hasLeavingCheck(const QWidget *control);
// Runs the control's check now, as leaving it would: for a command given
// with the focus still in the box (F7 pressed straight from it), so that a
// value typed there is taken or refused by the same one check. True when
// the value is taken (or the control has no check); false when refused (the
// check said why and keeps the focus there).
bool leavingCheckTakes(QWidget *control);
// True when the control's check refused the last time the control was left.
bool lastLeavingRefused(const QWidget *control);

} // namespace wms
