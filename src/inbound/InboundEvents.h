#pragma once

// Small event hooks shared by the purchase order, returns, scanning and
// putaway screens: run a handler when a control loses or gains the focus,
// or when Enter is pressed in it (Enter is then consumed).

#include <functional>

class QWidget;

namespace wms::inbound {

void onFocusOut(QWidget *control, std::function<void()> handler);
void onFocusIn(QWidget *control, std::function<void()> handler);
void onEnterKey(QWidget *control, std::function<void()> handler);
void onClick(QWidget *control, std::function<void()> handler);

} // namespace wms::inbound
