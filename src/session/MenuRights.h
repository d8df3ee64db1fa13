#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

namespace wms {

// One entry of the signed-on user's menu tree: a menu or a menu option.
struct MenuEntry
{
    QString name;        // menu option name (mnuEditSO) or menu name
    QString description;
    QString parent;      // the menu it sits in; empty for a top menu
    int seq = 0;
    bool isMenu = false;
};

// The menu tree of the signed-on user's group, read at sign-on
// ("user_menu_access_get "): only granted options and the menus holding them.
// A change of the group's rights takes effect at the next sign-on.
class MenuRights
{
public:
    // Reads the tree of the user; false when the call failed (the tree is then empty).
    bool load(const QString &userId, const QString &productCode);
    void setEntries(const QList<MenuEntry> &entries);
    void clear();

    bool isEmpty() const { return m_entries.isEmpty(); }
    bool isGranted(const QString &optionName) const;
    const MenuEntry *entry(const QString &name) const;
    QList<MenuEntry> topMenus() const;
    QList<MenuEntry> children(const QString &menuName) const;
    QStringList grantedOptions() const;

private:
    QList<MenuEntry> m_entries;
    QHash<QString, int> m_byName; // lower-cased name -> index
};

MenuRights &userMenuRights();

// Applies the user group's menu rights: loads the signed-on user's tree.
bool Grant_User_Access();

} // namespace wms
