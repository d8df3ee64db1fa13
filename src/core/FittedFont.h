#pragma once

#include <QFont>
#include <QString>

namespace wms {

// The font, made smaller as far as it must be, in which text fits width
// pixels on one line: a value drawn into a fixed room (a box, a status label)
// shows whole, never cut or elided.
QFont fontFitting(const QFont &font, const QString &text, double width);

} // namespace wms
