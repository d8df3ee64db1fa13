/*
 * Asks the database about the signed-on user's rights, group levels and language, and makes random
 * codes. Each lookup sends one statement through ExecuteSQL and reads row 0, treating a failed
 * call and an empty result alike: access is refused or a default is given. Load_Language_Font also
 * keeps its result in the one object that languageFont hands out, so a user must be signed on
 * before it runs.
 */
#include "core/TypeCodes.h"
#include "core/AccessHelpers.h"

#include "core/Config.h"
#include "core/Executor.h"
#include "core/Messages.h"
#include "core/Session.h"
#include "core/SqlValue.h"

#include <QRandomGenerator>

namespace wms {

bool Authorise_User_Entity(const QString &entityKind, const QString &client, const QString &code)
{
    const auto rows = ExecuteSQL(Procedure_Call_Text(QStringLiteral("authorise_user_access_entity"))
                                     .arg(entityKind, TypeCode::C)
                                     .arg(Current_Login()->User_ID, TypeCode::C)
                                     .arg(client, TypeCode::C)
                                     .arg(code, TypeCode::C));
    if (!rows || rows->isEmpty())
        return false;
    // toInt also gives 0 for text that is not a number, so the flag keeps a blank or unreadable
    // status from counting as permission.
    bool numeric = false;
    const int status = rows->text(0, u"SQLstatus").trimmed().toInt(&numeric);
    if (numeric && status == 0)
        return true;
    // Only a refusal that came with a row is shown to the user; without a row the answer is a
    // silent false.
    Show_Message(rows->text(0, u"sqlmsg"), QString(), Msg::Critical);
    return false;
}

bool Check_Group_Zone_Access(const QString &firstKey, const QString &zone)
{
    if (zone.trimmed().isEmpty())
        return false;
    const auto rows = ExecuteSQL(Procedure_Call_Text(QStringLiteral("user_group_access_zone_check"))
                                     .arg(firstKey, TypeCode::C)
                                     .arg(zone, TypeCode::C));
    return rows && !rows->isEmpty();
}

int Get_Group_Access_Level(const QString &groupId)
{
    const auto rows = ExecuteSQL(QStringLiteral("user_group_get ") + SQL_Value(groupId, TypeCode::C));
    if (!rows || rows->isEmpty())
        return 10;
    // Reading through double accepts a decimal text: "20.00" gives 20. Blank or unreadable text
    // gives 0 and so takes the path for a group without a level.
    const int level = int(rows->text(0, u"access_level").trimmed().toDouble());
    if (level != 0)
        return level;
    // A group without a level: the configured privileged group administers.
    const QString privileged = Read_System_Config(QStringLiteral("PRIVILEGED GROUP"), QStringLiteral("Palomer Quint"));
    return groupId == privileged ? 50 : 10;
}

QString Get_Language_Description(const QString &languageCode)
{
    const auto rows = ExecuteSQL(QStringLiteral("get_language ") + SQL_Value(languageCode, TypeCode::C));
    if (!rows || rows->isEmpty())
        return QString();
    return rows->text(0, u"Description");
}

LanguageFont &languageFont()
{
    static LanguageFont font;
    return font;
}

const LanguageFont &Load_Language_Font()
{
    // Starts from the defaults, not from the stored font, so nothing of an earlier user's language
    // carries over. A number that does not parse leaves its default in place.
    LanguageFont font;
    const auto rows =
        ExecuteSQL(QStringLiteral("get_language ") + SQL_Value(Current_Login()->User_Language, TypeCode::C));
    if (rows && !rows->isEmpty()) {
        const QString type = rows->text(0, u"font_type").trimmed();
        if (!type.isEmpty())
            font.fontType = type;
        bool ok = false;
        const double size = rows->text(0, u"font_size").toDouble(&ok);
        if (ok && size > 0)
            font.fontSize = size;
        const int height = rows->text(0, u"font_height").toInt(&ok);
        if (ok)
            font.fontHeight = height;
        font.dbcs = rows->text(0, u"dbcs_flag").trimmed() == u"Y";
        const int charSet = rows->text(0, u"charSet").toInt(&ok);
        if (ok)
            font.charSet = charSet;
    }
    languageFont() = font;
    return languageFont();
}

QString Make_Random_Code()
{
    QRandomGenerator *random = QRandomGenerator::system();
    QString code;
    for (int i = 0; i < 6; ++i)
        code += QChar(u'A' + random->bounded(26));
    // The sum runs from 100 to 1099, so its last two characters are always digits with the leading
    // zero kept: 107 gives "07".
    code += QString::number(100 + random->bounded(1000)).right(2);
    return code;
}

} // namespace wms
