/*
 * Scripts the recording database's answer to the grid layout call; the counting overload builds
 * uniform rows and passes them to the one that takes ready rows.
 */
#include "support/GridLayoutAnswer.h"

#include "support/RecordingDatabase.h"

namespace wms::test {

void answerGridLayout(RecordingDatabase &db, const QList<QVariantList> &columns)
{
    db.answer(QStringLiteral("system_gridtitle_get"),
              {QStringLiteral("form_width"), QStringLiteral("col_title"), QStringLiteral("col_width"),
               QStringLiteral("col_align")},
              columns);
}

void answerGridLayout(RecordingDatabase &db, int count, const QString &titleFormat, int width)
{
    QList<QVariantList> columns;
    // A count of 3 with "C%1" gives C0, C1, C2; the form width is null in every row.
    for (int c = 0; c < count; ++c)
        columns << QVariantList{QVariant(), titleFormat.arg(c), width, QStringLiteral("L")};
    answerGridLayout(db, columns);
}

} // namespace wms::test
