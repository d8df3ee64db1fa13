/*
 * Reads the signed-on user's menu tree from the database and answers which options are granted and
 * how the menus nest. Grant_User_Access fills one shared object through load and setEntries, which
 * build a list sorted by seq and a name index holding positions in that list. List and index must
 * change together, so each change replaces or clears both. The lookups read memory only, so the
 * answers stay the same until the next load, setEntries or clear.
 */
#include "session/MenuRights.h"

#include "core/TypeCodes.h"
#include "core/Executor.h"
#include "core/Session.h"
#include "core/SqlValue.h"

#include <algorithm>

namespace wms {

MenuRights &userMenuRights()
{
    static MenuRights rights;
    return rights;
}

bool Grant_User_Access()
{
    MenuRights &rights = userMenuRights();
    const SessionData *session = Current_Login();
    // Without a user the tree loaded before must go, or its options would still count as granted.
    if (!session || session->User_ID.isEmpty()) {
        rights.clear();
        return false;
    }
    return rights.load(session->User_ID, Program().Product_Code);
}

bool MenuRights::load(const QString &userId, const QString &productCode)
{
    // Cleared before the call, so that a failed read leaves no rights instead of the earlier ones.
    clear();
    const auto rows = ExecuteSQL(Procedure_Call_Text(QStringLiteral("user_menu_access_get"))
                                     .arg(userId, TypeCode::C)
                                     .arg(productCode, TypeCode::C));
    if (!rows)
        return false;
    QList<MenuEntry> entries;
    entries.reserve(rows->rowCount());
    for (int r = 0; r < rows->rowCount(); ++r) {
        MenuEntry e;
        e.name = rows->text(r, u"option_name").trimmed();
        e.description = rows->text(r, u"Description");
        e.parent = rows->text(r, u"parent_name").trimmed();
        e.seq = rows->text(r, u"seq").toInt();
        e.isMenu = rows->text(r, u"is_menu") == QLatin1String("Y");
        if (!e.name.isEmpty())
            entries << e;
    }
    setEntries(entries);
    return true;
}

void MenuRights::setEntries(const QList<MenuEntry> &entries)
{
    m_entries = entries;
    // Entries with equal seq keep the order in which they came.
    std::stable_sort(m_entries.begin(), m_entries.end(),
                     [](const MenuEntry &a, const MenuEntry &b) { return a.seq < b.seq; });
    m_byName.clear();
    // Positions are valid only after the sort; of names that differ only in case, the last one is
    // indexed.
    for (int i = 0; i < m_entries.size(); ++i)
        m_byName.insert(m_entries.at(i).name.toLower(), i);
}

void MenuRights::clear()
{
    m_entries.clear();
    m_byName.clear();
}

const MenuEntry *MenuRights::entry(const QString &name) const
{
    const auto it = m_byName.constFind(name.trimmed().toLower());
    // The pointer leads into m_entries and must not be kept across a load, setEntries or clear.
    return it == m_byName.constEnd() ? nullptr : &m_entries.at(*it);
}

bool MenuRights::isGranted(const QString &optionName) const
{
    const MenuEntry *e = entry(optionName);
    return e && !e->isMenu;
}

QList<MenuEntry> MenuRights::topMenus() const
{
    QList<MenuEntry> out;
    for (const MenuEntry &e : m_entries)
        if (e.isMenu && e.parent.isEmpty())
            out << e;
    return out;
}

QList<MenuEntry> MenuRights::children(const QString &menuName) const
{
    QList<MenuEntry> out;
    for (const MenuEntry &e : m_entries)
        if (e.parent.compare(menuName, Qt::CaseInsensitive) == 0)
            out << e;
    return out;
}

QStringList MenuRights::grantedOptions() const
{
    QStringList out;
    for (const MenuEntry &e : m_entries)
        if (!e.isMenu)
            out << e.name;
    return out;
}

} // namespace wms
