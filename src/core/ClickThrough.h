#pragma once

namespace wms {

// A click on a button that takes the focus from a box runs the box's
// leaving check first. When that check shows a message box, or runs pending
// events (a list it fills), the mouse release is taken before the press
// reaches the button, which would only have taken the focus: the user's
// click would be lost. Once installed (every form does it), such a click
// goes through when the check passed (the focus on the button, or moved on
// to the next box), and is dropped when the check pulled the focus back to
// its box.
void keepClicksThroughFocusChecks();

} // namespace wms
