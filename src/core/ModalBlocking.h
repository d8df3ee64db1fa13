#pragma once

class QWidget;

namespace wms {

// Whether the modal dialog keeps the user from the top-level `window`: any
// window but the dialog's own children when it is modal to the application,
// else the windows it hangs from.
bool blockedByModal(const QWidget *window, const QWidget *modal);

} // namespace wms
