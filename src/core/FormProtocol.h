#pragma once

#include <QDateTime>
#include <QString>

class QWidget;

namespace wms {

// The screen protocol: what Screen and Dialog run for their forms (placing,
// field access rules, language, toolbar, sizing, access log, help). Screens
// call these directly only where they step outside the usual order.

// "CENTRE" centres the form in the main window's client area, "LEFT" or
// "CORNER" moves it to the area's top-left corner, anything else leaves it;
// with captionFromStatusBar the caption becomes status-bar panel 2. Then the
// field access rules of the user's group apply (every form but frmMessage).
// A form's name: its objectName, else its class name.
QString formNameOf(const QWidget *form);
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
// Layouts place the controls; this sizes the form: a screen in the MDI area
// takes the given size in pixels (0: the client area's), a dialog its own
// size hint; then it is centred (the field access rules are not run again)
// and brought to the front.
void Resize_Form(QWidget *form, int width = 0, int height = 0);
// Sizes one control, for the few places that size controls themselves:
// minimum width and height in twips (0 leaves them), font point size (0 leaves it).
// Combo boxes keep their height.
void Resize_Control(QWidget *control, int widthTwips, int heightTwips = 0, int fontSize = 0);
// Records the use of a screen ("user_login_history_update "): its opening and
// closing moments go as time stamps (to the second); no end time marks an
// opening. Nothing is sent while no user is signed on.
void Log_Screen_Access(const QString &caption, const QDateTime &startTime, const QDateTime &endTime);
// Opens the help page of a subject ("help_online_get ") from the help folder
// or address; a missing subject, or a page outside the help folder, gives
// "Requested Help Subject is not available." with the quoting reference. A
// subject without a page of its own opens the user's guide at the section of
// the screen asking (the heading that names its menu entry, the screen's
// caption), else at its top. The help window is titled with that caption.
void Show_Help(const QString &subject, const QWidget *form = nullptr);
// Restores a minimised form and brings it to the front.
void bringFormToFront(QWidget *form);

} // namespace wms
