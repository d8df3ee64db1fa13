/*
 * Cuts a comma-separated import line into fields: importLineFields calls Next_Import_Field once
 * per wanted field, and the position, passed by reference, carries each call on from where the
 * last one stopped.
 */
#include "setup/UtilityImportFields.h"

namespace wms::utility {

QString Next_Import_Field(int &position, const QString &line)
{
    const int n = int(line.size());
    int i = position - 1;
    if (i < 0)
        i = 0;
    if (i >= n)
        return {};
    while (i < n && line.at(i) == u' ')
        ++i;
    if (i >= n) {
        position = n + 1;
        return {};
    }
    QString field;
    int end = -1; // index of the comma that ends the field, -1 when none
    if (line.at(i) == u'"') {
        int j = i + 1;
        bool closed = false;
        while (j < n) {
            if (line.at(j) == u'"') {
                if (j + 1 < n && line.at(j + 1) == u'"') {
                    // Both quotes are kept for now; the replace before the return makes them one.
                    field += QStringLiteral("\"\"");
                    j += 2;
                    continue;
                }
                closed = true;
                break;
            }
            field += line.at(j);
            ++j;
        }
        if (closed)
            end = int(line.indexOf(u',', j + 1));
    } else if (line.at(i) == u',') {
        end = i;
    } else {
        end = int(line.indexOf(u',', i));
        field = line.mid(i, end < 0 ? n - i : end - i);
        int keep = int(field.size());
        while (keep > 0 && field.at(keep - 1) == u' ')
            --keep;
        field.truncate(keep);
    }
    // From a 0-based comma to the 1-based character after it: in "ab,c" the comma is at index 2,
    // so the position becomes 4, the "c".
    position = end < 0 ? n + 1 : end + 2;
    field.replace(QStringLiteral("\"\""), QStringLiteral("\""));
    return field;
}

QStringList importLineFields(const QString &line, int count)
{
    QStringList fields;
    int position = 1;
    for (int k = 0; k < count; ++k)
        fields << Next_Import_Field(position, line);
    // Once the line is used up, the remaining calls add empty fields.
    return fields;
}

} // namespace wms::utility
