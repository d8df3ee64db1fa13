/*
 * Cuts a scan into pieces at a one-character start identifier and matches a piece against a list
 * of prefixes. An empty prefix is passed over but keeps its place, so a match's index still refers
 * to the list given.
 */
#include "pickers/QualifiedBarcode.h"

namespace wms {

QString qualifiedPrefix(const QString &start, const QString &code, const QString &end)
{
    return code.isEmpty() ? QString() : start + code + end;
}

QStringList splitQualifiedBarcode(const QString &scan, const QString &start)
{
    if (start.size() != 1 || scan.count(start.at(0)) < 2)
        return {scan};
    QStringList pieces;
    QString rest = scan;
    while (!rest.isEmpty()) {
        // Searching from 1 steps over the identifier that opens the piece: "*A1*B2" gives "*A1",
        // then "*B2".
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

std::optional<QualifiedMatch> matchQualifiedPrefix(const QString &segment, const QStringList &prefixes)
{
    for (int i = 0; i < prefixes.size(); ++i) {
        const QString &prefix = prefixes.at(i);
        if (!prefix.isEmpty() && segment.startsWith(prefix, Qt::CaseSensitive))
            return QualifiedMatch{i, segment.mid(prefix.size())};
    }
    return std::nullopt;
}

} // namespace wms
