#pragma once

#include <QString>
#include <QStringList>

#include <array>

namespace wms::master {

// Whether a user may save a client: only when the client's access status
// (the user may work on the client, from the group's client rights) is not
// "N", at every access level: the database answers nothing of such a client
// but its code and refuses its changes. Holds however the client was loaded
// (list or Find).
bool clientSaveAllowed(const QString &accessStatus);

// The order amendment mask: ten "Y"/"N", one per status group. A blank mask
// counts as "YNNNNNNNNN".
inline constexpr int MaskPositions = 10;
using MaskChecks = std::array<bool, MaskPositions>;
// The check boxes a mask shows: position 1 ("Data Entry") is always checked,
// the others checked where the mask holds "Y" (missing positions unchecked).
MaskChecks maskChecks(const QString &mask);
// The mask the boxes give: "Y" for a checked box, "N" otherwise, position 1
// always "Y". Exactly ten characters.
QString maskFromChecks(const MaskChecks &checks);

// A stored choice among the keys of a tab strip: the index of the key that
// equals the value exactly, else 0 (the first tab).
int tabIndexForKey(const QString &value, const QStringList &keys);

// The fields of an address, main and billing, as the billing default copies them.
struct ClientAddress
{
    QString name, street, building, street3, town, country, postCode;
};
// The client's billing address is defaulted from the main address only when
// bill-to and billing line 1 are both blank: true when it copied.
bool defaultBillingAddress(const ClientAddress &main, ClientAddress &billing);

// A file chosen in a dialog, as stored: relative to the base folder when the
// path lies inside it (compared case-sensitively), otherwise the full path.
QString relativeToFolder(const QString &path, const QString &folder);

} // namespace wms::master
