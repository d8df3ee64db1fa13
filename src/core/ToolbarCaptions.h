#pragma once

#include <QString>

namespace wms {

// The caption a toolbar button has unless the screen in front renames it
// ("Save - F8"); empty for an unknown name. A screen may rename a button
// while it is in front (MainFrame::setButtonCaption; an empty caption gives
// the standard one back): the button keeps its place and width, and the
// next screen in front gets the standard captions again.
QString standardButtonCaption(const QString &name);

} // namespace wms
