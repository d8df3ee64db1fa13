/*
 * Pure rules for a client record, with no screen or database access: they work on the values
 * passed in and keep no state. The two mask functions are a pair, one turning stored text into
 * check boxes and the other turning the boxes back into text.
 */
#include "master/ClientRules.h"

#include "core/ValueHelpers.h"

namespace wms::master {

bool clientSaveAllowed(const QString &accessStatus)
{
    return accessStatus.trimmed().toUpper() != u"N";
}

MaskChecks maskChecks(const QString &mask)
{
    QString m = mask.trimmed();
    if (m.isEmpty())
        m = QStringLiteral("YNNNNNNNNN");
    MaskChecks checks{};
    checks[0] = true;
    // The size test comes first so that a short mask never reads past its end: "YNY" checks
    // positions 1 and 3 only. A lower-case "y" counts as unchecked.
    for (int i = 1; i < MaskPositions; ++i)
        checks[i] = i < m.size() && m.at(i) == u'Y';
    return checks;
}

QString maskFromChecks(const MaskChecks &checks)
{
    QString mask;
    for (int i = 0; i < MaskPositions; ++i)
        mask += (i == 0 || checks[i]) ? u'Y' : u'N';
    return mask;
}

int tabIndexForKey(const QString &value, const QStringList &keys)
{
    const int i = keys.indexOf(value);
    return i < 0 ? 0 : i;
}

bool defaultBillingAddress(const ClientAddress &main, ClientAddress &billing)
{
    // Joining both fields means text in either one stops the copy.
    if (!(billing.name + billing.street).trimmed().isEmpty())
        return false;
    billing.name = main.name;
    billing.street = main.street;
    billing.building = main.building;
    billing.street3 = main.street3;
    billing.town = main.town;
    billing.country = main.country;
    billing.postCode = main.postCode;
    return true;
}

QString relativeToFolder(const QString &path, const QString &folder)
{
    // Only a path inside the folder: "C:\\Rpt2\\A.rpt" does not lie in "C:\\Rpt".
    if (folder.isEmpty() || !path.startsWith(folder) || path.size() <= folder.size() + 1)
        return path;
    if (folder.endsWith(u'/') || folder.endsWith(u'\\'))
        return path.mid(folder.size());
    // The length test above guarantees that this index exists.
    const QChar next = path.at(folder.size());
    return (next == u'/' || next == u'\\') ? path.mid(folder.size() + 1) : path;
}

} // namespace wms::master
