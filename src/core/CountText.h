#pragma once

#include <QString>

namespace wms {

// A count and its noun as a message says them, the noun agreeing with the
// count: "1 variance", "2 variances", "0 variances"; a noun whose plural is
// not the noun and "s" gives it ("1 entry", "3 entries"). The database's
// messages say counts the same way (count_text).
inline QString countText(qint64 count, const QString &noun, const QString &plural = {})
{
    const QString word = (count == 1 || count == -1) ? noun : (plural.isEmpty() ? noun + u's' : plural);
    return QString::number(count) + u' ' + word;
}

} // namespace wms
