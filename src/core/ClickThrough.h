#pragma once

namespace wms {

// A click on a button that takes the focus from a box runs the box's
// leaving check first. When that check shows a message box, the box takes
// the mouse release and the button would only have taken the focus: the
// user's click would be lost. Once installed (every form does it), such a
// click goes through when the check left the focus on the button, and is
// dropped when the check pulled the focus back to its box.
void keepClicksThroughFocusChecks();

} // namespace wms
