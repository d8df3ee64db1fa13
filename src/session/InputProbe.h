#pragma once

class QString;

namespace wms {

// What a test driving the program by real mouse and keyboard input needs to
// see of it: the file at `path` is rewritten (whole, by rename) with whether
// the program waits for the user (its main event loop idle, no modal window,
// nothing left to deliver), the window in front, the modal window, the focus,
// the active screen, the open top-level windows, and the global geometry of
// every named control, tab and menu entry that shows (a text or date box also
// whether its whole text fits it; a grid also its titles, the cells of the
// rows in its view and how many rows lie wholly in view); the last input mark
// handled (a number the driver sets as the root window's _WMS_INPUT_MARK
// after its input: named once every key and click sent before it has been
// handled) and how many closes the window manager asked for; at once after
// input and when the program goes busy or idle, else every tenth of a second.
// The program starts it only when WMS_INPUT_PROBE names such a file.
void startInputProbe(const QString &path);

} // namespace wms
