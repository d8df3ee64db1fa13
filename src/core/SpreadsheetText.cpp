/*
 * Marks formula-like text so that a spreadsheet shows it as text.
 */
#include "core/SpreadsheetText.h"

#include <QRegularExpression>

namespace wms {

QString spreadsheetSafeText(const QString &text)
{
    // "-5." and "-.5" match; "-1e3" does not and gets the apostrophe.
    static const QRegularExpression plainNumber(QStringLiteral("^[+-]?([0-9]+[.]?[0-9]*|[.][0-9]+)$"));
    if (text.isEmpty() || !QStringView(u"=+-@\t\r").contains(text.front()) || plainNumber.match(text).hasMatch())
        return text;
    return u'\'' + text;
}

} // namespace wms
