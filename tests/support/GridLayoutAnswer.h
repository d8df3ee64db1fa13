#pragma once

#include <QList>
#include <QString>
#include <QVariant>

namespace wms::test {

class RecordingDatabase;

// Scripts the grid layout call ("system_gridtitle_get") the grids are set up
// with. Each row is {form width (Null after the first), title, width in
// characters, alignment}.
void answerGridLayout(RecordingDatabase &db, const QList<QVariantList> &columns);
// The same with `count` left-aligned columns titled by `titleFormat` ("%1" is
// the column number from 0), each `width` characters wide.
void answerGridLayout(RecordingDatabase &db, int count, const QString &titleFormat = QStringLiteral("C%1"), int width = 8);

} // namespace wms::test
