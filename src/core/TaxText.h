#pragma once

#include <QString>

namespace wms {

// How a document's tax is worked out, said where it shows: the tax of the
// whole document is rounded once to the currency's decimals (money_round) and
// each line shows its share of it (money_tax_shares), so what the lines show
// adds up to the document.
inline QString documentTaxToolTip()
{
    return QStringLiteral("The GST of the whole document, rounded once to the currency's decimals; "
                          "the lines' GST are its shares and add up to it.");
}

inline QString lineTaxToolTip()
{
    return QStringLiteral("This line's share of the document's GST, which is rounded once on the whole document; "
                          "the lines' shares add up to it.");
}

} // namespace wms
