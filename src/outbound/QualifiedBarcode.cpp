/*
 * Cuts a scan of several barcodes run together before each later start character: with "#",
 * "#A1#B2" gives "#A1" and "#B2"; fewer than two leave it whole.
 */
#include "outbound/QualifiedBarcode.h"

namespace wms::outbound {

QStringList splitQualifiedBarcode(const QString &scan, const QString &start)
{
    if (start.size() != 1 || scan.count(start.at(0)) < 2)
        return {scan};
    QStringList pieces;
    QString rest = scan;
    while (!rest.isEmpty()) {
        const qsizetype next = rest.indexOf(start.at(0), 1);
        if (next < 0) {
            pieces << rest;
            break;
        }
        pieces << rest.left(next);
        rest = rest.mid(next);
    }
    return pieces;
}

} // namespace wms::outbound
