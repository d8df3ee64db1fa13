#pragma once

#include <QString>

class QWidget;

namespace wms {

// The menu router: opens the screen of a menu option. The option must be
// granted to the signed-on user's group; its form is found by name in the
// screen registry. A single-instance screen goes through Open_Screen; a screen
// kept once per mode is looked up by its mode tag and, when none is open, a
// new instance is made and shown by Show_Screen_Instance. An option whose
// screen is not in this program yet answers so in a message. True when a
// screen is in front afterwards.
bool MenuOptionCall(const QString &optionName, const QString &description = {});

// True when an open form carries the mode tag, and the tag begins with "g_f".
bool Screen_Instance_Exists(const QString &modeTag);

// Shows a new instance of a multi-mode screen: an open form with that tag is
// brought to the front instead; otherwise the option's description goes to
// the status bar and, translated, becomes the caption, the instance takes the
// mode tag (the text when there is no tag) and is shown in the MDI area.
QWidget *Show_Screen_Instance(QWidget *instance, const QString &optionName, const QString &description,
                              const QString &modeTag);

// The description of a menu option ("menu_option_get "); fallback when none.
QString menuOptionDescription(const QString &optionName, const QString &fallback = {});

} // namespace wms
