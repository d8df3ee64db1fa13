#pragma once

#include <functional>

class QWidget;

namespace wms {

// Runs a handler whenever the control loses the focus (a box's "leaving"
// steps: validation, loading what the value decides).
void onFocusOut(QWidget *control, std::function<void()> handler);

} // namespace wms
