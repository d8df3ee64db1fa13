#pragma once

#include "core/FieldCaption.h"

#include <QColor>
#include <QString>

class QKeyEvent;
class QTabBar;
class QWidget;

namespace wms {

// The state of single controls: enabled and locked looks, focus, the key-field
// and date rules.

// Every box that takes no typing (a read-only text, date or spin box, a
// combo whose text is locked) looks read-only: readOnlyLookColour instead of
// the box colour, however it was made read-only, and the box colour again
// once it takes typing. Installed once for the program (every form does it).
void showReadOnlyBoxesAsSuch();
// The back colour of a box that takes no typing: a grey a shade darker than
// the window's background (a box of the window's own colour reads as white
// beside the frames it stands in).
QColor readOnlyLookColour();
// Whether the control is a box that takes typing (text, date, spin box or a
// combo with a text): false for any other control. *readOnly then says
// whether it takes no typing now.
bool typingBoxState(const QWidget *box, bool *readOnly);

// Back colour by state, then Enabled: enabled gives the box colour (the
// read-only look for a locked box); disabled gives the read-only look for
// style 1, button shadow otherwise.
void Set_Control_Enabled(QWidget *control, bool enabled, int style = 0);
// Locked controls show their value but take no change (text boxes read-only,
// combo and check boxes ignore mouse and keys; a locked key box typed into
// says to Clear first). Back colour: the box colour when unlocked; locked:
// button shadow for style 1, the read-only look otherwise.
void Set_Control_Locked(QWidget *control, bool locked, int style = 0);
bool isControlLocked(const QWidget *control);
// Lets pending events run, then focuses the control when it is visible and
// enabled (a control on a form still loading counts as visible). False when
// the control was deleted while the events ran (its screen closed by a click
// waiting in the queue): the caller then touches nothing of that screen.
bool Set_Focus_Safe(QWidget *control);
// Installs the kit's rule that a click lands where the user clicked: the
// leaving steps of the box the click leaves move the focus nowhere else.
void clicksLandWhereClicked();
// A screen's own refusal of one box (left empty or holding what it may not):
// the message as the screen says it, then the cursor in that box with its
// text selected, so the keys typed next (a scanner's code) land there. A box
// on a page not in front brings its page to the front first (the tab of the
// screen's tab strips that shows it). Nothing is focused when the box went
// away while the box was shown. The first form shows a titled box
// (titledBox: the icon, no sound), the second the program's message
// (Show_Message: sound or speech, translation, detail).
void refuseAt(QWidget *box, const QString &text, int icon);
void refuseAt(QWidget *box, const QString &prompt, const QString &detail, int style);
// Brings to the front the page of a screen's tab strip that shows the box
// (nothing when it is shown already or no tab shows it); true when it is shown.
bool showPageOfBox(QWidget *box);
// Lets pending events run (a repaint, the clicks and keys waiting). What they
// do may close and delete any screen or dialog: false when `needed` (the
// screen, dialog or box the caller goes on with) is gone afterwards, and the
// caller then stops without touching it.
bool letEventsRun(const QObject *needed);
// Repaints what waits without taking the user's clicks and keys (they wait
// until the handler in hand ends): for kit helpers whose callers go on with
// their screen, which no click can then close under them.
void letWindowsRepaint();
// The key-field rule for a text or combo box, run on every change: at most
// maxLength characters (0: "KEY FIELD", below 0: no limit) and, in the base
// language, upper case letters, digits, blank and "_()-/&" only.
void Validate_Key_Field(QWidget *control, int maxLength = 0);
// True for a blank text or a date; otherwise "Specified Date INVALD".
bool Validate_Date_Text(const QString &text);

// ---- the rules the kit's upper layers (KeyBox, PageTabFocus, ScreenKit) build on

// The index of the tab with that key (letter case ignored); -1 when none has it.
int tabIndexOfKey(const QTabBar *tabs, const QString &key);

// Selects the whole text of a text box or an editable combo that the
// program gives the focus to (a screen opened, a load done, a refusal), so
// that typing replaces it as after Tab into it.
void selectBoxText(QWidget *box);

// True for a box that loadTypedKey made a key box (tests find every key box
// of a screen through it).
bool isKeyBox(const QWidget *box);

// A key box locked while its document is shown (read-only, or locked by
// Set_Control_Locked) takes no typing: a character typed into it is
// answered with the message to Clear first, instead of nothing at all.
void sayWhenKeyBoxLocked(QWidget *box, const QKeyEvent *press);
QString lockedKeyBoxMessage(const QWidget *box);

// The screen's choice of its opening focus. While `choosing` is set on a
// form (its Form_Load, the kit's steps after it and its first Form_Activate),
// a control given the focus by Set_Focus_Safe is noted as chosen (the last
// one), even while the screen is not shown yet; so is the control its
// Form_Load gave the focus to directly when the form was enabled then (a
// window of its own: FormBase notes the form's focus child the load left).
// The focus Qt hands on by itself is never a choice.
void choosingOpeningFocus(QWidget *form, bool choosing);
void noteOpeningFocusChoice(QWidget *control);
bool isOpeningFocusChoice(const QWidget *control);

// Marks the box as a key box of loadTypedKey (core/KeyBox.h): isKeyBox
// answers true for it.
void noteKeyBox(QWidget *box);

} // namespace wms
