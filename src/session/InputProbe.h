#pragma once

class QString;

namespace wms {

// What a test driving the program by real mouse and keyboard input needs to
// see of it: every few tenths of a second the file at `path` is rewritten
// (whole, by rename) with the window in front, the modal window, the focus,
// the active screen, the open top-level windows, and the global geometry of
// every named control, tab and menu entry that shows. The program starts it
// only when WMS_INPUT_PROBE names such a file.
void startInputProbe(const QString &path);

} // namespace wms
