#pragma once

#include <QString>

namespace wms {

// True when the signed-on user may work on the entity ("authorise_user_access_entity ").
bool Authorise_User_Entity(const QString &entityKind, const QString &client, const QString &code);
// True when the zone check answers a row; false for a blank zone.
bool Check_Group_Zone_Access(const QString &firstKey, const QString &zone);
// The group's access level; 10 without a row; a stored 0 gives 50 for the
// configured privileged group ("PRIVILEGED GROUP") and 10 for others.
int Get_Group_Access_Level(const QString &groupId);

QString Get_Language_Description(const QString &languageCode);

struct LanguageFont
{
    QString fontType = QStringLiteral("TAHOMA");
    double fontSize = 8;
    int fontHeight = 255;
    bool dbcs = false;
    int charSet = 3;
};
LanguageFont &languageFont();
// Reads the signed-on user's language font ("get_language "); defaults without a row.
const LanguageFont &Load_Language_Font();

// Eight characters: six capital letters and two digits, from the system's
// cryptographic generator. Passwords are never scrambled on the client: the
// database checks them against salted hashes.
QString Make_Random_Code();

} // namespace wms
