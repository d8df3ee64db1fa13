#pragma once

#include <QString>

namespace wms {

// The caption a toolbar button has unless the screen in front renames it
// ("Save - F8"); empty for an unknown name. A screen may rename a button
// while it is in front (MainFrame::setButtonCaption; an empty caption gives
// the standard one back): the button keeps its place and width, and the
// next screen in front gets the standard captions again.
QString standardButtonCaption(const QString &name);
// For a screen that takes no function keys (a scanner's keys must never save
// or clear): every toolbar button shows its caption without the key
// ("Save"), so the toolbar offers what the screen takes, clicks. Call after
// each Set_Toolbar of that screen.
void showButtonsWithoutKeys();

} // namespace wms
