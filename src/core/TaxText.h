#pragma once

#include <QString>

namespace wms {

// How a document's tax is worked out, said where it shows: each line's tax is
// rounded to the currency's decimals (money_round) and the document's tax is
// the sum of its lines' taxes, so what the lines show adds up to the document.
inline QString documentTaxToolTip()
{
    return QStringLiteral("The sum of the lines' GST; each line's GST is rounded to the currency's decimals.");
}

inline QString lineTaxToolTip()
{
    return QStringLiteral(
        "This line's GST, rounded to the currency's decimals; the document's GST is the sum of its lines' GST.");
}

} // namespace wms
