#pragma once

class QAbstractButton;
class QWidget;

namespace wms {

// A picker's button beside its box (a "..." that opens a date picker, a
// list or a status): Tab goes from box to box in reading order past it (the
// keys typed after Tab never land on a button), a click presses it, and F2
// in its box presses it from the keyboard. The screen kit's withButton marks
// every such pair; the focus rules (core/PageTabFocus.h) and the function
// keys read the mark.
void markPickerButton(QWidget *box, QAbstractButton *button);
// The picker button beside the box; null when it has none.
QAbstractButton *pickerButtonOf(const QWidget *box);
// The box a picker button stands beside; null for any other control.
QWidget *pickerBoxOf(const QWidget *control);

} // namespace wms
