#pragma once

#include <QString>
#include <QStringList>

namespace wms::utility {

// The next field of a comma-separated import line, from the character index
// position (from 1; the caller starts every line at 1). The position moves to
// just after the comma that ends the field, or beyond the end of the line when
// none follows, so that every later field is empty.
// A field may be quoted ("..."): two double quotes in a row stand for one and
// a comma inside belongs to the field; what follows the closing quote up to
// the next comma is skipped; a quote never closed runs to the end of the line.
// Spaces before a field are skipped and a plain field loses its trailing
// spaces. Only the space counts as a blank.
QString Next_Import_Field(int &position, const QString &line);

// Exactly count fields of a line: later ones ignored, missing ones empty.
QStringList importLineFields(const QString &line, int count);

} // namespace wms::utility
