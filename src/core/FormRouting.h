#pragma once

#include <QList>
#include <QString>

class QWidget;

namespace wms {

// The open forms and what reaches them: opening and closing screens, the form
// in front, toolbar commands and function keys.

// The function keys (Qt key codes). With a screen or dialog in front: F1 Help,
// F4 Email, F5 PostIt, F6 Clear, F7 Find, F8 Save, F9 Delete, F10 Print,
// F11 Preview call the method of that name when its toolbar button is
// enabled; F2 drops down the focused combo box; F12 presses Return when it
// is enabled. Those keys answer 0; any other key is answered unchanged.
// While the main window itself is in front the keys do nothing.
int Handle_Function_Key(int keyCode);
// Closes a form as the user would: its unload steps run (and may refuse).
void Close_Screen(QWidget *form);
// Opens a registered form in the MDI area: an open one is restored and
// brought to the front; otherwise the menu entry's description
// ("menu_option_get ") goes to status-bar panel 2 and becomes the translated
// caption. With a mode tag ("g_f" + mode) there is one instance per tag.
// Answers the form, or nullptr after a message when it is not registered.
QWidget *Open_Screen(const QString &formName, const QString &menuOption, const QString &description = {},
                     const QString &modeTag = {});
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

// Routes function keys released inside any form: the form's Form_KeyUp first,
// then Handle_Function_Key with what it did not use. Screen and Dialog
// install it; once per program.
void installFunctionKeyPreview();

} // namespace wms
