#pragma once

#include <QString>
#include <QVariant>

#include <optional>

namespace wms {

// Numbers in the workstation's notation (Program()'s decimal and thousands
// separators): what Decimal and the value helpers read and write.

// The text as a plain number ("-1234.5") when it is numeric by the
// workstation's separators; nothing otherwise.
std::optional<QString> numberText(const QString &text);

// A stored number (a number or its plain text with a "." point) as the
// workstation writes it, so that the field reads back as the same number:
// the point becomes the decimal separator, no grouping. Null gives "", a text
// that is not a plain number comes back as it is.
QString numberShown(const QVariant &value);

} // namespace wms
