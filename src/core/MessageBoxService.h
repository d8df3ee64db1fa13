#pragma once

class QMessageBox;

namespace wms {

class MessageService;

// The program's message service: QMessageBox boxes, and sounds and speech
// through the media module when it is installed.
MessageService &windowMessageService();

// Widens a message box so that the window's title shows whole (a box sized
// to a short text would cut "Warehouse Management System").
void fitTitleWidth(QMessageBox &box);
// A box taller than the screen shows the first lines of its text that fit,
// marked with an ellipsis, and the whole text in its details, which scroll.
void fitBoxToScreen(QMessageBox &box);

} // namespace wms
