#pragma once

#include <QList>
#include <QString>

class QObject;
class QWidget;

namespace wms {

class FlexGrid;

// ---- the Tag every control and form carries --------------------------------
// Kept in the "Tag" dynamic property; an unset Tag reads as "".
QString Tag(const QObject *object);
void setTag(QObject *object, const QString &tag);

// ---- the screen protocol ---------------------------------------------------
// Screen and Dialog run these for their forms; screens call them directly
// only where they step outside the usual order.

// "CENTRE" centres the form in the main window's client area, "LEFT" or
// "CORNER" moves it to the area's top-left corner, anything else leaves it;
// with captionFromStatusBar the caption becomes status-bar panel 2. Then the
// field access rules of the user's group apply (every form but frmMessage).
void Position_Form(QWidget *form, const QString &position = QStringLiteral("CENTRE"), bool captionFromStatusBar = false);
// Disables the controls that the user's group may not use on this form
// ("user_group_field_access_control_get "): rows whose enable is not "Y".
// A form without rows has no restrictions.
void Apply_Field_Access(QWidget *form);
// The first control or action of the form with that name (letter case
// ignored) is enabled or disabled as Set_Control_Enabled style 1 does.
void Enable_Named_Control(QWidget *form, const QString &controlName, bool enabled);
// Translates the captions of buttons, labels, check and option boxes, group
// boxes, tab titles and menu entries; date edits take the short date format.
void Apply_Form_Language(QWidget *form);
// Declares the toolbar of the screen in front: Return's Tag and status-bar
// panel 4 take the form name, panel 2 the caption; each button is enabled
// exactly when its letter is in `letters` (case counts): C Clear, D Delete,
// E Email (also shown only then), G Find, O PostIt, P Print, S Save,
// V Preview. Help and Return are untouched. The menu page goes behind.
void Set_Toolbar(const QString &formName, const QString &caption, const QString &letters);
// The function keys (Qt key codes). With a screen or dialog in front: F1 Help,
// F4 Email, F5 PostIt, F6 Clear, F7 Find, F8 Save, F9 Delete, F10 Print,
// F11 Preview call the method of that name when its toolbar button is
// enabled; F2 drops down the focused combo box; F12 presses Return when it
// is enabled. Those keys answer 0; any other key is answered unchanged.
// While the main window itself is in front the keys do nothing.
int Handle_Function_Key(int keyCode);
// Layouts place the controls; this sizes the form: a screen in the MDI area
// takes the given size in pixels (0: the client area's), a dialog its own
// size hint; then it is centred (the field access rules are not run again)
// and brought to the front.
void Resize_Form(QWidget *form, int width = 0, int height = 0);
// Sizes one control, for the few places that size controls themselves:
// minimum width and height in twips (0 leaves them), font point size (0 leaves it).
// Combo boxes keep their height.
void Resize_Control(QWidget *control, int widthTwips, int heightTwips = 0, int fontSize = 0);
// Closes a form as the user would: its unload steps run (and may refuse).
void Close_Screen(QWidget *form);
// Records the use of a screen ("user_login_history_update "); an empty end
// time marks an opening. Nothing is sent while no user is signed on.
void Log_Screen_Access(const QString &caption, const QString &startTime, const QString &endTime);
// Opens a registered form in the MDI area: an open one is restored and
// brought to the front; otherwise the menu entry's description
// ("menu_option_get ") goes to status-bar panel 2 and becomes the translated
// caption. With a mode tag ("g_f" + mode) there is one instance per tag.
// Answers the form, or nullptr after a message when it is not registered.
QWidget *Open_Screen(const QString &formName, const QString &menuOption, const QString &description = {},
                     const QString &modeTag = {});
// Opens the help page of a subject ("help_online_get ") from the help folder
// or address; a missing subject, or a page outside the help folder, gives
// "Requested Help Subject is not available." with the quoting reference.
void Show_Help(const QString &subject);

// ---- controls --------------------------------------------------------------

// Back colour by state, then Enabled: enabled gives the window background;
// disabled gives the tool-tip background for style 1, button shadow otherwise.
void Set_Control_Enabled(QWidget *control, bool enabled, int style = 0);
// Locked controls show their value but take no change (text boxes read-only,
// combo and check boxes ignore mouse and keys). Back colour: window background
// when unlocked; locked: button shadow for style 1, tool-tip background otherwise.
void Set_Control_Locked(QWidget *control, bool locked, int style = 0);
bool isControlLocked(const QWidget *control);
// Lets pending events run, then focuses the control when it is visible and
// enabled (a control on a form still loading counts as visible).
void Set_Focus_Safe(QWidget *control);
// The key-field rule for a text or combo box, run on every change: at most
// maxLength characters (0: "KEY FIELD", below 0: no limit) and, in the base
// language, upper case letters, digits, blank and "_()-/&" only.
void Validate_Key_Field(QWidget *control, int maxLength = 0);
// True for a blank text or a date; otherwise "Specified Date INVALD".
bool Validate_Date_Text(const QString &text);
// The first data row (from 1) whose cell in the column is exactly the text; 0 when none.
int Index_In_Array(const QString &text, const FlexGrid *grid, int col);

// ---- forms -----------------------------------------------------------------

// The form the user works in: the modal dialog or window in front, else the
// active MDI screen; nullptr while the main window itself is in front.
QWidget *activeForm();
// Calls a toolbar command ("cmdSave" ...) of a form; false when it has none.
bool callFormCommand(QWidget *form, const QString &command);
// What a main-window toolbar button does: stamps the last activity time and
// calls the command of the active form.
void runToolbarCommand(const QString &command);
// Every open form: the MDI screens and the shown top-level screens and dialogs.
QList<QWidget *> openForms();
// An open form of that name that is not a mode instance; nullptr when none.
QWidget *findOpenForm(const QString &formName);
// The open form whose Tag is that mode tag (which begins with "g_f").
QWidget *findFormByTag(const QString &modeTag);
// Restores a minimised form and brings it to the front.
void bringFormToFront(QWidget *form);

} // namespace wms
